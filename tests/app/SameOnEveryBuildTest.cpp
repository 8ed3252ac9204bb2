// The same seed plays the same game on the desktop and in the browser only while the game
// computes nothing that the two builds' libraries compute differently: the C library's sines,
// exponentials and powers (glibc and musl round them apart), glm's turns built on them, and the
// standard library's random distributions (libstdc++ and libc++ draw them apart). The game's
// sources use platform/engine/PortableMath.h and NormalPair instead; this holds them to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Rule {
  const char* what;
  std::regex pattern;
};

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"a C library function that rounds differently on each build: use Portable:: from platform/engine/PortableMath.h",
       std::regex(R"(\bstd::(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot)\s*\()")},
      {"a C library function that rounds differently on each build: use Portable:: from platform/engine/PortableMath.h",
       std::regex(R"((^|[^\w:.])(sinf?|cosf?|tanf?|asinf?|acosf?|atanf?|atan2f?|expf?|logf?|powf?|exp2f?|log2f?|log10f?)\s*\()")},
      {"a glm turn built on the C library's sines: use Portable::AngleAxis, Rotate, Slerp, Angle or Perspective",
       std::regex(R"(\bglm::(angleAxis|rotate|slerp|perspective|angle|eulerAngles|eulerAngle\w*|extractEulerAngle\w*|yaw|pitch|roll|sin|cos|tan|asin|acos|atan|exp|log|pow|quatLookAt\w*|orientedAngle)\s*\()")},
      {"glm's turn from Euler angles, built on the C library's sines: use Transform::FromEuler",
       std::regex(R"(\bglm::quat\s*\(\s*glm::(vec3|radians)\b)")},
      {"a standard random distribution, which each standard library draws differently: use Random or NormalPair",
       std::regex(R"(\bstd::\w+_distribution\b)")},
  };
  return rules;
}

// The folders the game is built from.
const char* const kFolders[] = {"ads", "app", "autoplay", "behaviours", "content", "menus", "mission", "platform", "progress", "teammatch", "types"};

bool Exempt(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name == "PortableMath.cpp" || name == "PortableMath.h";
}

std::string WithoutComment(const std::string& line) {
  const auto at = line.find("//");
  return at == std::string::npos ? line : line.substr(0, at);
}

TEST(SameOnEveryBuild, TheGameComputesNothingTheBuildsLibrariesComputeApart) {
  const std::filesystem::path root(SCOPELINE_SOURCE_DIR);
  int files = 0;
  for (const char* folder : kFolders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") || Exempt(entry.path())) continue;
      ++files;
      std::ifstream in(entry.path());
      bool inText = false;  // inside a raw string: a shader's GLSL or a help text, not C++
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::string code = WithoutComment(line);
        if (inText) {
          const auto end = line.find(")\"");
          if (end == std::string::npos) continue;
          inText = false;
          code = WithoutComment(line.substr(end + 2));
        }
        if (const auto start = code.find("R\"("); start != std::string::npos && code.find(")\"", start) == std::string::npos) {
          inText = true;
          code = code.substr(0, start);
        }
        for (const Rule& rule : Rules())
          EXPECT_FALSE(std::regex_search(code, rule.pattern))
              << std::filesystem::relative(entry.path(), root).string() << ":" << number << ": " << rule.what << "\n    " << line;
      }
    }
  EXPECT_GT(files, 100) << "the game's sources are not where the test looks: " << root;
}

}  // namespace
