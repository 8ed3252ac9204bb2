// The options of the command line are listed in one table; the usage text, the parser and the
// page a player reads (docs/command-line.md) must all name the same ones.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"

namespace {

std::set<std::string> TableNames() {
  std::set<std::string> names;
  for (const CommandLineFlag& flag : CommandLineFlags()) names.insert(flag.name);
  return names;
}

// The options named in the first column of the page's option table.
std::set<std::string> DocumentedNames() {
  std::ifstream file(std::string(SCOPELINE_SOURCE_DIR) + "/docs/command-line.md");
  EXPECT_TRUE(file.good()) << "docs/command-line.md";
  std::set<std::string> names;
  const std::regex option("`(--[a-z0-9-]+)");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("| `--", 0) != 0) continue;
    const std::string first = line.substr(0, line.find(" |", 2));
    for (std::sregex_iterator m(first.begin(), first.end(), option), end; m != end; ++m) names.insert((*m)[1]);
  }
  return names;
}

TEST(CommandLineDocs, ThePageTheUsageTextAndTheParserNameTheSameOptions) {
  const std::set<std::string> table = TableNames();
  const std::set<std::string> documented = DocumentedNames();
  for (const std::string& name : table) EXPECT_TRUE(documented.count(name)) << name << " is missing from docs/command-line.md";
  for (const std::string& name : documented) EXPECT_TRUE(table.count(name)) << name << " is documented but the program does not know it";

  const std::string usage = UsageText();
  for (const CommandLineFlag& flag : CommandLineFlags()) {
    EXPECT_NE(usage.find(std::string("  ") + flag.name), std::string::npos) << flag.name << " is missing from --help";
    // Each option is understood: with a value where it takes one, an unknown option is not.
    std::vector<std::string> args{flag.name};
    if (flag.value) args.push_back("x");
    const ParseResult parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << flag.name;
  }
}

}  // namespace
