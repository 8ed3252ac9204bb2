#pragma once
// The web addresses the menu's link buttons open ("Rate us", "More games", "Privacy"), read
// from links.json so a store build sets its own. Only what the device agrees to open (http
// and https) ever leaves the game; anything else is refused when tapped, with a log line.
#include <string>

class RecordFiles;

struct LinkAddresses {
  static constexpr const char* File = "links.json";

  std::string rateUs;     // the game's store page
  std::string moreGames;  // the studio's page of games
  std::string privacy;    // the privacy policy

  // Each address must be there as text; a missing file or field is a DataError naming it.
  static LinkAddresses Load(const RecordFiles& files);
};
