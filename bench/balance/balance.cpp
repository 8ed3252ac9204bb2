// The balance table: every level played by the autoplay with each weapon over several seeds, in
// parallel processes of the real game, so a designer sees what a change to the level or weapon
// data does to a player before it lands. With --progression it plays the campaign in menu order
// instead, each seed carrying the best weapon its earlier wins could have bought.
//
//   balance [--scopeline PATH] [--skill S|all] [--seeds N] [--jobs J] [--levels a,b] [--weapons a,b]
//           [--progression] [--csv FILE] [--markdown FILE]
//
// Each run is `scopeline --headless --autoplay --level L --weapon W --seed N` in a save folder of
// its own; the table is built from the one "result:" line each run prints.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The command line's choices, with the defaults that hold when an option is left out. Parse fills
// it once, and after that the worker threads only read it.
struct Options {
  std::string scopeline = "build/release/scopeline";
  std::vector<std::string> skills{"average"};
  int seeds = 10;
  // hardware_concurrency may return 0 when the number is unknown; the max keeps at least one
  // worker.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> levels;   // empty: every level
  std::vector<std::string> weapons;  // empty: every weapon
  bool progression = false;
  std::string csv;
  std::string markdown;
  // Handed to the game in whole seconds: 90.7 goes out as 90.
  double maxGameSeconds = 900;
};

// One row of the game's level list. `number` comes from atoi, so a cell that doesn't start with a
// number gives 0.
struct Level {
  std::string id;
  std::string environment;
  std::string mode;
  int number = 0;
};

// One row of the game's weapon list. main sorts these by price, and PlayProgression depends on
// that order.
struct Weapon {
  std::string name;
  int price = 0;
};

// One finished run: what its result line said.
struct Run {
  std::string level, weapon, skill;
  int seed = 0;
  bool ran = false;  // a result line was printed
  bool won = false;
  std::map<std::string, std::string> fields;
  // Reads the leading number of a field: "+12" gives 12 and "5/6" gives 5. A missing field, or one
  // that doesn't begin with a number, gives `otherwise`, so a caller can tell "absent" from 0 by
  // passing a value the field can't hold, as Summarise does with -1.
  double Number(const std::string& key, double otherwise = 0) const {
    const auto it = fields.find(key);
    if (it == fields.end()) return otherwise;
    std::string text = it->second;
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    const size_t slash = text.find('/');  // kills=5/6
    if (slash != std::string::npos) text.resize(slash);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start when it read nothing, which tells a real "0" from text that
    // is no number.
    return end == text.c_str() ? otherwise : value;
  }
};

// Empty parts are dropped: "a,,b" gives a and b, and an empty text gives no parts at all. A column
// read by its index therefore needs every cell before it to be filled.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Runs a command and gives back what it printed on standard output.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  // Only a failure of pclose itself counts as no output. A command that ends with an error code
  // still hands back what it printed, and the callers judge it by that text.
  if (status == -1) return std::nullopt;
  return text;
}

// Wraps a text in single quotes for the shell that popen starts, so spaces and special characters
// reach the program unchanged. A single quote can't stand inside such quotes, so it closes them,
// adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// `scopeline levels` and `scopeline weapons` print tab-separated tables with a heading row.
std::vector<std::vector<std::string>> Table(const Options& options, const char* what) {
  // The listing call gets a save folder of its own under the temporary directory. If the command
  // can't be run the table comes back empty, which main reports as no levels or no weapons.
  const auto text = Output(Quoted(options.scopeline) + " " + what + " --save-dir " + Quoted(fs::temp_directory_path() / "scopeline-balance-list"));
  std::vector<std::vector<std::string>> rows;
  if (!text) return rows;
  std::stringstream in(*text);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) rows.push_back(Split(line, '\t'));
  return rows;
}

// Plays one level in one process of the game and waits for it to end. The four identifying fields
// are set before anything can fail, so a run without a result line still lands in the right row;
// it comes back with `ran` false and no fields. It touches nothing shared, so many threads may
// call it at once, provided each has a save folder that no other is using.
Run Play(const Options& options, const std::string& level, const std::string& weapon, const std::string& skill, int seed,
         const fs::path& saveDir) {
  Run run;
  run.level = level;
  run.weapon = weapon;
  run.skill = skill;
  run.seed = seed;
  std::string command = Quoted(options.scopeline) + " --headless --autoplay --quiet --ads off --no-bullet-camera --level " + Quoted(level) +
                        " --weapon " + Quoted(weapon) + " --seed " + std::to_string(seed) + " --save-dir " + Quoted(saveDir.string()) +
                        " --max-game-seconds " + std::to_string(static_cast<int>(options.maxGameSeconds));
  if (skill != "expert") command += " --skill " + Quoted(skill);  // the autoplay's own default
  // The game's error output is dropped; a run that failed shows up here as a missing result line.
  command += " 2>/dev/null";
  const auto text = Output(command);
  if (!text) return run;
  std::stringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    // The prefix is eight characters long, the space included, which is what substr(8) below cuts
    // off.
    if (line.rfind("result: ", 0) != 0) continue;
    const auto words = Split(line.substr(8), ' ');
    if (words.empty()) continue;
    run.ran = true;
    // The first word is the outcome and the rest are name=value pairs: "won kills=5/6 game_s=80"
    // sets `won` and the fields kills and game_s. Words without an equals sign are skipped.
    run.won = words[0] == "won";
    for (size_t i = 1; i < words.size(); ++i) {
      const size_t eq = words[i].find('=');
      if (eq != std::string::npos) run.fields[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
  }
  return run;
}

// Works through jobs on a fixed number of threads, each job one process of the game.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work) {
  // The shared counter hands out each index exactly once, and a thread that finishes early simply
  // takes the next. `work` runs on several threads at the same time, so it may write only to what
  // belongs to its index.
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  // Never more threads than work: 8 jobs for 3 items start 3, and a count of 0 starts none. The
  // lambda borrows locals of this function, so the joins below must come before it returns.
  for (int t = 0; t < std::min(jobs, count); ++t)
    threads.emplace_back([&] {
      for (int i; (i = next++) < count;) work(i);
    });
  for (auto& thread : threads) thread.join();
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5));
  return values[index];
}

// One row of the table: a level played with a weapon at a skill over every seed.
struct Row {
  // The has... flags tell a figure that is truly 0 from one that no run reported; for the win
  // times `wins` does that job.
  std::string level, weapon, skill;
  int runs = 0, wins = 0, unfinished = 0;
  double winMedian = 0, winP90 = 0, damageMedian = 0, kitsMedian = 0, headShare = 0, deathsMedian = 0, firstHitToDeath = 0;
  bool hasDamage = false, hasKits = false, hasDeaths = false, hasFirstHit = false;
};

// Boils the runs of one group down to a row. The list must not be empty, since level, weapon and
// skill are taken from its first run. Win times come from won runs only, while the other figures
// use every run that reported them. A run without a result counts in both `runs` and `unfinished`
// and adds nothing else.
Row Summarise(const std::vector<const Run*>& runs) {
  Row row;
  row.level = runs.front()->level;
  row.weapon = runs.front()->weapon;
  row.skill = runs.front()->skill;
  std::vector<double> winSeconds, damage, kits, deaths, firstHit;
  double kills = 0, heads = 0;
  for (const Run* run : runs) {
    ++row.runs;
    if (!run->ran) ++row.unfinished;
    if (run->won) {
      ++row.wins;
      winSeconds.push_back(run->Number("game_s"));
    }
    kills += run->Number("kills");
    heads += run->Number("headkills");
    // The comma joins both steps into one statement, so the flag is set only when a value was
    // added.
    if (run->fields.count("damage")) damage.push_back(run->Number("damage")), row.hasDamage = true;
    if (run->fields.count("kits")) kits.push_back(run->Number("kits")), row.hasKits = true;
    if (run->fields.count("deaths")) deaths.push_back(run->Number("deaths")), row.hasDeaths = true;
    // A field that is negative or not a number is left out; otherwise it would become the minimum
    // taken below.
    if (run->fields.count("first_hit_to_death_s") && run->Number("first_hit_to_death_s", -1) >= 0)
      firstHit.push_back(run->Number("first_hit_to_death_s")), row.hasFirstHit = true;
  }
  row.winMedian = Quantile(winSeconds, 0.5);
  row.winP90 = Quantile(winSeconds, 0.9);
  row.damageMedian = Quantile(damage, 0.5);
  row.kitsMedian = Quantile(kits, 0.5);
  row.deathsMedian = Quantile(deaths, 0.5);
  // The fastest death of any run, not a median, so a single quick one shows.
  row.firstHitToDeath = firstHit.empty() ? 0 : *std::min_element(firstHit.begin(), firstHit.end());
  // Head shots are pooled over all runs, not averaged per run: 3 of 10 and 1 of 2 give 4 / 12 =
  // 0.33. Without kills the share is 0, which avoids a division by zero.
  row.headShare = kills > 0 ? heads / kills : 0;
  return row;
}

// Text with a fixed number of decimals, rounded: 45.6 becomes "46" with none and "45.6" with one.
std::string Fixed(double value, int digits = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// One line per row, in the order given. A figure nobody reported prints as "-", because its stored
// 0 would read as a measured value; a level never won has no win times for the same reason.
std::string MarkdownTable(const std::vector<Row>& rows, const char* weaponHeading) {
  std::ostringstream out;
  out << "| level | " << weaponHeading << " | won | win s (median) | win s (p90) | damage taken | kits | head shots | deaths | fastest death after first hit (s) |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows) {
    out << "| " << r.level << " | " << r.weapon << " | " << r.wins << "/" << r.runs << (r.unfinished ? " (" + std::to_string(r.unfinished) + " no result)" : "")
        << " | " << (r.wins ? Fixed(r.winMedian) : "-") << " | " << (r.wins ? Fixed(r.winP90) : "-") << " | "
        << (r.hasDamage ? Fixed(r.damageMedian) : "-") << " | " << (r.hasKits ? Fixed(r.kitsMedian) : "-") << " | "
        << Fixed(100 * r.headShare) << " % | " << (r.hasDeaths ? Fixed(r.deathsMedian) : "-") << " | "
        << (r.hasFirstHit ? Fixed(r.firstHitToDeath, 1) : "-") << " |\n";
  }
  return out.str();
}

// The columns must stay in the order of the heading that main writes. Unlike in the Markdown
// table, a figure without data is written as its stored 0, so a reader must check the wins column
// before using the win times.
void WriteCsv(std::ostream& out, const std::vector<Row>& rows, const char* table) {
  for (const Row& r : rows)
    out << table << ',' << r.skill << ',' << r.level << ',' << r.weapon << ',' << r.runs << ',' << r.wins << ',' << r.unfinished << ','
        << Fixed(r.winMedian, 1) << ',' << Fixed(r.winP90, 1) << ',' << Fixed(r.damageMedian, 1) << ',' << Fixed(r.kitsMedian, 1) << ','
        << Fixed(r.headShare, 3) << ',' << Fixed(r.deathsMedian, 1) << ',' << Fixed(r.firstHitToDeath, 2) << '\n';
}

// The progression: per seed, the campaign in menu order, each level with the best weapon that
// seed's earlier wins could have paid for (weapons are bought with diamonds).
std::vector<Run> PlayProgression(const Options& options, const std::vector<Level>& levels, const std::vector<Weapon>& weapons,
                                 const std::string& skill, const fs::path& scratch) {
  // One slot per seed, made before the threads start, so each thread appends only to its own list
  // and no lock is needed.
  std::vector<std::vector<Run>> perSeed(options.seeds);
  // Only the seeds run side by side. Within a seed the levels must follow one another, since each
  // win decides which weapon the next level is played with.
  ParallelFor(options.seeds, options.jobs, [&](int s) {
    const int seed = s + 1;
    const fs::path save = scratch / ("progression-" + skill + "-" + std::to_string(seed));
    // Every seed starts from an empty folder, then keeps it through the whole campaign, so what
    // the game saves in one level is there in the next.
    fs::remove_all(save);
    double earned = 0, spent = 0;
    size_t best = 0;  // the free starting weapon
    for (const Level& level : levels) {
      // Tries the dearest weapon first and stops above the one in hand, so a seed only ever trades
      // up, at most once before each level. With four weapons and best = 1 it tries 3, then 2.
      // With prices 0, 100 and 300 and 350 diamonds in hand it buys the 300 one and keeps 50. This
      // needs the weapons sorted by rising price.
      for (size_t w = weapons.size(); w-- > best + 1;)
        if (weapons[w].price <= earned - spent) {
          spent += weapons[w].price;
          best = w;
          break;
        }
      Run run = Play(options, level.id, weapons[best].name, skill, seed, save);
      // Only a won level pays, and the amount is what its result line gave as diamonds.
      if (run.won) earned += run.Number("diamonds");
      perSeed[s].push_back(std::move(run));
    }
  });
  std::vector<Run> all;
  for (auto& runs : perSeed)
    for (auto& run : runs) all.push_back(std::move(run));
  return all;
}

// Groups the runs into rows, by level and weapon, or by level alone when `byWeapon` is false. The
// rows follow the order of `levels`, and within a level the order in which the weapons first
// appear. The groups hold pointers into `runs`, which stays untouched until the function returns.
std::vector<Row> Rows(const std::vector<Run>& runs, const std::vector<Level>& levels, bool byWeapon) {
  std::vector<Row> rows;
  std::map<std::pair<std::string, std::string>, std::vector<const Run*>> groups;
  std::vector<std::pair<std::string, std::string>> order;
  for (const Level& level : levels)
    for (const Run& run : runs) {
      if (run.level != level.id) continue;
      const auto key = std::make_pair(run.level, byWeapon ? run.weapon : std::string());
      // Must come before the next line, which creates the group; `order` keeps the first-seen
      // order that the sorted map would lose.
      if (!groups.count(key)) order.push_back(key);
      groups[key].push_back(&run);
    }
  for (const auto& key : order) {
    Row row = Summarise(groups[key]);
    if (!byWeapon) {  // the progression's weapons change with the seed: name the most used
      std::map<std::string, int> used;
      for (const Run* run : groups[key]) ++used[run->weapon];
      // max_element keeps the first of equals and the map is sorted by name, so of two weapons
      // used by 5 seeds each the alphabetically first is named.
      row.weapon = std::max_element(used.begin(), used.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    }
    rows.push_back(row);
  }
  return rows;
}

// The first row for a level, of any weapon when none is given, or nullptr. The pointer leads into
// `rows` and lasts only as long as that vector is left unchanged.
const Row* Find(const std::vector<Row>& rows, const std::string& level, const std::string& weapon = "") {
  for (const Row& r : rows)
    if (r.level == level && (weapon.empty() || r.weapon == weapon)) return &r;
  return nullptr;
}

// The targets the campaign is tuned to, each said met or not with the figures behind it.
std::string Targets(const std::map<std::string, std::vector<Row>>& bySkill, const std::vector<Row>& progression, const std::vector<Level>& levels,
                    int seeds) {
  std::ostringstream out;
  const auto line = [&](bool met, const std::string& what, const std::string& detail) {
    out << "- " << (met ? "met" : "**not met**") << ": " << what << (detail.empty() ? "" : " (" + detail + ")") << "\n";
  };
  // The targets are worded for ten seeds and scaled to the number played: with 20 seeds "at least
  // 8" asks for 16 wins, with 5 seeds for 4.
  const double scale = seeds / 10.0;
  if (const auto average = bySkill.find("average"); average != bySkill.end() && !average->second.empty()) {
    std::string misses;
    // A level that has no row for this weapon, for instance because a filter left it out, is
    // passed over and not listed as a miss.
    for (const Level& level : levels)
      if (level.number == 1 && level.mode == "Campaign")
        if (const Row* r = Find(average->second, level.id, "DesertEagle"); r && r->wins < 8 * scale)
          misses += level.id + " " + std::to_string(r->wins) + "/" + std::to_string(r->runs) + " ";
    line(misses.empty(), "level 1 of every place won on at least 8 of 10 seeds with the starting pistol at average", misses);
    std::string slow, fast;
    for (const Row& r : average->second)
      if (r.weapon == "KochMS590" && r.wins && r.winMedian < 45) fast += r.level + " " + Fixed(r.winMedian) + " s ";
    line(fast.empty(), "no won level under a median of 45 s with the KochMS590", fast);
  }
  if (const auto novice = bySkill.find("novice"); novice != bySkill.end()) {
    // Here a missing row does count as not met, with "not played" as the detail.
    const Row* r = Find(novice->second, "desert-1", "DesertEagle");
    line(r && r->wins >= 5 * scale, "desert-1 won on at least 5 of 10 seeds at novice",
         r ? std::to_string(r->wins) + "/" + std::to_string(r->runs) : "not played");
  }
  if (!progression.empty()) {
    std::string low, easier, quick, zombie;
    // The last row seen for each environment and mode. The rows come in menu order, so this is the
    // level before the current one on its chain; the first of a chain finds a null pointer and is
    // not compared. With ten seeds, 7 wins after 5 are listed, 6 after 5 are not.
    std::map<std::string, const Row*> lastOfChain;
    for (const Row& r : progression) {
      const Level* level = nullptr;
      for (const Level& l : levels)
        if (l.id == r.level) level = &l;
      if (!level) continue;
      if (r.wins < 6 * scale) low += r.level + " " + std::to_string(r.wins) + "/" + std::to_string(r.runs) + " ";
      const std::string chain = level->environment + "/" + level->mode;
      if (const Row* before = lastOfChain[chain]; before && r.wins > before->wins + 1 * scale)
        easier += r.level + " " + std::to_string(r.wins) + " after " + std::to_string(before->wins) + " ";
      lastOfChain[chain] = &r;
      if (r.wins && (r.winMedian < 60 || r.winMedian > 180) && level->mode != "Multiplayer") quick += r.level + " " + Fixed(r.winMedian) + " s ";
      // These lines are written during the loop, so they stand above the ones collected over all
      // rows and printed after it.
      if (level->mode == "Multiplayer") {
        line(r.wins >= 4 * scale && r.wins <= 7 * scale, "the team match won by Team A on 4 to 7 of 10 seeds",
             std::to_string(r.wins) + "/" + std::to_string(r.runs));
        line(r.hasDeaths && r.deathsMedian >= 1, "the player dies at least once in a median team match", Fixed(r.deathsMedian) + " deaths");
      }
    }
    line(low.empty(), "every level won on at least 6 of 10 seeds with the progression's weapon", low);
    line(easier.empty(), "no level easier than the one before it on its chain by more than 1 seed in 10", easier);
    line(quick.empty(), "a won level takes a median of 60 to 180 game seconds with the progression's weapon", quick);
    // Plain win counts can be compared because every level of the progression is played by the
    // same number of seeds.
    const Row* opener = Find(progression, "industry-5");
    for (const Row& r : progression)
      if (r.level.rfind("zombie-", 0) == 0 && opener && r.wins < opener->wins) zombie += r.level + " " + std::to_string(r.wins) + " ";
    line(zombie.empty(), "zombie levels won by the progression at least as often as the level that opens them (industry-5)", zombie);
    std::string brutal;
    for (const Row& r : progression)
      if (r.hasFirstHit && r.firstHitToDeath < 8) brutal += r.level + " " + Fixed(r.firstHitToDeath, 1) + " s ";
    line(brutal.empty(), "no player taken from full health to dead in under 8 s from the first hit", brutal);
  }
  return out.str();
}

// Fills the options from the command line, where a later flag overrides an earlier one. Bad input
// leaves by exception, which main turns into a message and exit code 2, so the return value
// carries nothing.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Takes the next argument and moves `i` past it, so each branch may call it only once.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
      return argv[++i];
    };
    if (flag == "--scopeline") options.scopeline = value();
    else if (flag == "--skill") {
      const std::string skill = value();
      // "all" stands for the three named skills; anything else is read as a comma-separated list.
      options.skills = skill == "all" ? std::vector<std::string>{"novice", "average", "expert"} : Split(skill, ',');
    } else if (flag == "--seeds") options.seeds = std::max(1, std::atoi(value().c_str()));
    else if (flag == "--jobs") options.jobs = std::max(1, std::atoi(value().c_str()));
    else if (flag == "--levels") options.levels = Split(value(), ',');
    else if (flag == "--weapons") options.weapons = Split(value(), ',');
    else if (flag == "--progression") options.progression = true;
    else if (flag == "--csv") options.csv = value();
    else if (flag == "--markdown") options.markdown = value();
    else if (flag == "--max-game-seconds") options.maxGameSeconds = std::atof(value().c_str());
    else throw std::runtime_error("unknown option " + flag);
  }
  return true;
}

// An empty filter lets every name through, which is how leaving out --levels or --weapons means
// all of them.
bool Wanted(const std::vector<std::string>& filter, const std::string& name) {
  return filter.empty() || std::find(filter.begin(), filter.end(), name) != filter.end();
}

}  // namespace

// Lists the levels and weapons, plays every combination for each skill, prints the tables as they
// are ready, then judges the targets and writes the Markdown file. It exits with 2 for a bad
// command line and 1 when the game lists nothing to play; a missed target still ends with 0.
int main(int argc, char** argv) {
  Options options;
  try {
    Parse(argc, argv, options);
  } catch (const std::exception& e) {
    std::cerr << "balance: " << e.what() << "\n";
    return 2;
  }
  std::vector<Level> levels;
  for (const auto& row : Table(options, "levels"))
    if (row.size() >= 5 && Wanted(options.levels, row[0])) levels.push_back({row[0], row[1], row[2], std::atoi(row[4].c_str())});
  std::vector<Weapon> weapons;
  for (const auto& row : Table(options, "weapons"))
    if (row.size() >= 3) weapons.push_back({row[0], std::atoi(row[2].c_str())});
  // Cheapest first: PlayProgression starts with index 0 and looks for upgrades from the far end.
  std::sort(weapons.begin(), weapons.end(), [](const Weapon& a, const Weapon& b) { return a.price < b.price; });
  if (levels.empty() || weapons.empty()) {
    std::cerr << "balance: " << options.scopeline << " listed no levels or no weapons\n";
    return 1;
  }
  // The process id in the name keeps two balance runs on one machine out of each other's folders.
  const fs::path scratch = fs::temp_directory_path() / ("scopeline-balance-" + std::to_string(::getpid()));
  fs::create_directories(scratch);

  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, std::vector<Row>> bySkill;
  std::map<std::string, std::vector<Row>> progressionBySkill;
  std::ofstream csv;
  if (!options.csv.empty()) {
    csv.open(options.csv);
    csv << "table,skill,level,weapon,runs,wins,no_result,win_s_median,win_s_p90,damage_median,kits_median,head_share,deaths_median,"
           "fastest_death_after_first_hit_s\n";
  }
  for (const std::string& skill : options.skills) {
    std::vector<Weapon> chosen;
    for (const Weapon& w : weapons)
      if (Wanted(options.weapons, w.name)) chosen.push_back(w);
    // Sized in full beforehand, so each thread assigns its own element and the vector never moves.
    // If the filter leaves no weapon the size is 0, and the divisions by chosen.size() below are
    // never reached.
    std::vector<Run> runs(levels.size() * chosen.size() * options.seeds);
    std::atomic<int> done{0};
    ParallelFor(static_cast<int>(runs.size()), options.jobs, [&](int i) {
      // Unpacks one index into three, seeds turning fastest. With 10 seeds and 3 weapons, 47 is
      // seed index 7, weapon 4 % 3 = 1 and level 4 / 3 = 1; back again, 1 * 30 + 1 * 10 + 7 = 47.
      // The game gets seed 8, since its seeds count from 1.
      const size_t seed = i % options.seeds, weapon = (i / options.seeds) % chosen.size(), level = i / options.seeds / chosen.size();
      runs[i] = Play(options, levels[level].id, chosen[weapon].name, skill, static_cast<int>(seed) + 1, scratch / ("run-" + std::to_string(i)));
      // Removed straight after the run, so the number of save folders on disk stays near the
      // number of jobs.
      fs::remove_all(scratch / ("run-" + std::to_string(i)));
      // Each thread gets a different count from the atomic increment, so every fiftieth run is
      // reported exactly once.
      if (const int n = ++done; n % 50 == 0) std::cerr << "balance: " << skill << " " << n << "/" << runs.size() << "\n";
    });
    bySkill[skill] = Rows(runs, levels, true);
    std::cout << "## " << skill << "\n\n" << MarkdownTable(bySkill[skill], "weapon") << "\n";
    if (csv) WriteCsv(csv, bySkill[skill], "levels");
    if (options.progression) {
      // Gets the full weapon list, not `chosen`: --weapons narrows the table above but not what a
      // seed can buy.
      const auto progressionRuns = PlayProgression(options, levels, weapons, skill, scratch);
      progressionBySkill[skill] = Rows(progressionRuns, levels, false);
      std::cout << "## " << skill << ", the campaign in menu order\n\n" << MarkdownTable(progressionBySkill[skill], "weapon (most seeds)") << "\n";
      if (csv) WriteCsv(csv, progressionBySkill[skill], "progression");
    }
  }
  fs::remove_all(scratch);
  const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
  // The progression targets are judged at the average skill alone; if it was not played, the list
  // is empty and Targets leaves that part out.
  const auto progression = progressionBySkill.count("average") ? progressionBySkill["average"] : std::vector<Row>{};
  const std::string targets = Targets(bySkill, progression, levels, options.seeds);
  std::cout << "## Targets\n\n" << targets;

  if (!options.markdown.empty()) {
    std::ofstream md(options.markdown);
    const std::time_t now = std::time(nullptr);
    char date[32];
    // The date is in UTC, so it doesn't depend on the machine's time zone.
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    md << "# The balance table\n\n"
       << "Every level played by the autoplay with each weapon, " << options.seeds << " seeds each (seed 1 to " << options.seeds
       << "), measured on " << date << " in " << Fixed(minutes, 1) << " minutes with " << options.jobs << " processes at a time. "
       << "Made by `make balance` (`build/release/bench/balance`); run it before any change to the level or weapon data lands. "
       << "\"won\" counts seeds; seconds are game seconds of the won runs; damage, kits and deaths are medians over all runs; "
       << "head shots are the share of kills; the last column is the shortest time from the first hit taken to death in any run.\n\n"
       << "## Targets (at the average skill)\n\n" << targets << "\n";
    // The map is sorted by name, so the sections come as average, expert, novice, whatever order
    // --skill gave.
    for (const auto& [skill, rows] : bySkill) {
      md << "## " << skill << "\n\n" << MarkdownTable(rows, "weapon") << "\n";
      if (progressionBySkill.count(skill))
        md << "## " << skill << ": the campaign in menu order, with the best weapon earlier wins paid for\n\n"
           << MarkdownTable(progressionBySkill[skill], "weapon (most seeds)") << "\n";
    }
  }
  return 0;
}
