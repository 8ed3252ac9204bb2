// The options screen's link buttons: each opens the address configured for it, and an address
// that is not http or https never leaves the game, whatever the configuration says.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "game/MenuWorld.h"

namespace {

using MenuLinks = MenuWorld;

// The addresses reach the buttons through links.json, so the file is added first, the scenes are
// registered with it next, and the menu is opened last.
TEST_F(MenuLinks, EachLinkButtonOpensItsConfiguredAddress) {
  files.Add("links.json", R"({"links": {"rateUs": "https://store.example/scopeline",
                                        "moreGames": "http://studio.example/games",
                                        "privacy": "https://studio.example/privacy"}})");
  RegisterGameScenes(world, *progress, files);
  OpenMenu();
  ASSERT_EQ(Play("tap Options\nwait 0.5\nexpect Rate us\nexpect More games\nexpect Privacy"), "");
  const struct {
    const char* button;
    const char* address;
  } cases[] = {{"RateUs", "https://store.example/scopeline"},
               {"MoreGames", "http://studio.example/games"},
               {"Privacy", "https://studio.example/privacy"}};
  for (const auto& c : cases) {
    // Emptied before each tap, so the comparison with a single address also fails if a button
    // opens nothing, opens twice or opens another button's link.
    openedLinks.clear();
    ASSERT_EQ(Play(std::string("tap ") + c.button + "\nwait 0.2"), "") << c.button;
    EXPECT_EQ(openedLinks, std::vector<std::string>{c.address}) << c.button;
  }
}

TEST_F(MenuLinks, AFileAddressIsRefused) {
  const struct {
    const char* privacy;
  } cases[] = {{"file:///etc/passwd"}, {"javascript:alert(1)"}, {"ftp://studio.example/privacy"}};
  for (const auto& c : cases) {
    // Only the privacy address is bad; the other two stay valid https.
    files.Add("links.json", std::string(R"({"links": {"rateUs": "https://store.example/a", "moreGames": "https://store.example/b", "privacy": ")") +
                                c.privacy + "\"}}");
    // Registered again on each pass, so that the menu opened next works from the address just
    // written.
    RegisterGameScenes(world, *progress, files);
    openedLinks.clear();
    OpenMenu();
    // The tap itself must succeed, otherwise an empty list of links would prove nothing.
    ASSERT_EQ(Play("tap Options\nwait 0.5\ntap Privacy\nwait 0.2"), "") << c.privacy;
    EXPECT_TRUE(openedLinks.empty()) << c.privacy;
  }
}

}  // namespace
