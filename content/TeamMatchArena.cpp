/*
 * Turns the team-match JSON into checked arena records. Load walks the document from the top,
 * handing each arena to ReadArena, which builds its sides and patrol paths out of the same
 * point-list reader. A bad value ends the load through Fail at the first problem, so a caller gets
 * complete data or an exception. CheckLevels is a separate step for after loading, since it needs
 * the levels and the layout catalogue as well.
 */
#include "content/TeamMatchArena.h"

#include <cmath>
#include <set>

#include "content/EnvironmentCatalog.h"
#include "platform/engine/Records.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
using Json = nlohmann::json;

constexpr size_t kMinNames = 10;  // five slots a team, drawn without repeats
// Arenas are a few hundred metres across; a point beyond this is a slip that would send bots
// walking for ever.
constexpr float kFarthest = 10000.0f;

glm::vec2 Point(const RecordReader& r, const std::string& field, const Json& v) {
  // The order matters: the array and size tests guard the indexing, and the number tests guard the
  // conversions. Finiteness is tested after narrowing to float, the type that is stored.
  const bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                  std::isfinite(v[0].get<float>()) && std::isfinite(v[1].get<float>());
  if (!ok) r.Fail(field, "expected [x, z] in metres");
  // Reached only with two finite numbers, because Fail above does not return. The limit itself is
  // allowed: 10000 passes.
  if (std::abs(v[0].get<float>()) > kFarthest || std::abs(v[1].get<float>()) > kFarthest)
    r.Fail(field, "is out of range: each of x and z from -10000 to 10000 metres");
  return {v[0].get<float>(), v[1].get<float>()};
}

std::vector<glm::vec2> Points(const RecordReader& r, const std::string& field, const Json& list) {
  if (!list.is_array() || list.empty()) r.Fail(field, "expected a list of at least one [x, z]");
  std::vector<glm::vec2> points;
  // The index goes into the field name, so a bad third spawn of the player is reported as
  // "player.spawns[2]".
  for (size_t i = 0; i < list.size(); ++i) points.push_back(Point(r, field + "[" + std::to_string(i) + "]", list[i]));
  return points;
}

TeamMatchArena::Side ReadSide(const RecordReader& arena, const char* field) {
  // Shares the arena's file and record, so errors inside the side still name the arena they belong
  // to.
  const RecordReader side(arena.file(), arena.record(), arena.Object(field));
  TeamMatchArena::Side out;
  out.spawns = Points(arena, std::string(field) + ".spawns", side.Array("spawns"));
  out.yaw = side.Float("yaw", 0.0f);
  return out;
}

std::vector<std::vector<glm::vec2>> ReadPaths(const RecordReader& arena, const Json& paths, const char* team) {
  const std::string field = std::string("paths.") + team;
  // Test for the key first: indexing a const JSON object with a missing key is undefined
  // behaviour.
  if (!paths.contains(team) || !paths[team].is_array() || paths[team].empty()) arena.Fail(field, "expected at least one path");
  std::vector<std::vector<glm::vec2>> out;
  for (size_t i = 0; i < paths[team].size(); ++i) out.push_back(Points(arena, field + "[" + std::to_string(i) + "]", paths[team][i]));
  return out;
}

TeamMatchArena ReadArena(const Json& object, size_t index) {
  // Two readers over one object: until the id is known, errors can only give a position such as
  // "arenas[2]"; after that they carry the id.
  const RecordReader probe(TeamMatchData::kFile, "arenas[" + std::to_string(index) + "]", object);
  const RecordReader r(TeamMatchData::kFile, probe.String("id"), object);
  TeamMatchArena arena;
  arena.id = r.String("id");
  arena.layout = r.String("layout");
  // The fallback is the struct's own initial value, so defaults are kept in one place.
  arena.targetDeaths = r.Int("targetDeaths", arena.targetDeaths);
  arena.initialStream = r.Int("initialStream", arena.initialStream);
  if (arena.targetDeaths < 1) r.Fail("targetDeaths", "must be at least 1");
  if (arena.initialStream < 1) r.Fail("initialStream", "must be at least 1");
  arena.player = ReadSide(r, "player");
  arena.teamA = ReadSide(r, "teamA");
  arena.teamB = ReadSide(r, "teamB");
  const Json& paths = r.Object("paths");
  arena.pathsA = ReadPaths(r, paths, "teamA");
  arena.pathsB = ReadPaths(r, paths, "teamB");
  return arena;
}
}  // namespace

TeamMatchData TeamMatchData::Load(const RecordFiles& files) {
  const RecordReader top(kFile, "", files.Get(kFile));
  TeamMatchData data;
  const RecordReader matchmaking(kFile, "matchmaking", top.Object("matchmaking"));
  const Json& names = matchmaking.Array("names");
  std::set<std::string> distinct;
  for (const Json& name : names) {
    if (!name.is_string() || name.get<std::string>().empty()) matchmaking.Fail("names", "every name must be a non-empty text");
    // Repeats stay in the list but count once towards the minimum: twelve entries of which three
    // are repeats give nine distinct names and are refused.
    data.names.push_back(name.get<std::string>());
    distinct.insert(data.names.back());
  }
  if (distinct.size() < kMinNames)
    matchmaking.Fail("names", "needs at least " + std::to_string(kMinNames) + " distinct names, has " + std::to_string(distinct.size()));
  const Json& arenas = top.Array("arenas");
  for (size_t i = 0; i < arenas.size(); ++i) {
    TeamMatchArena arena = ReadArena(arenas[i], i);
    // Looked up before the push, or the arena would find itself and every load would fail.
    if (data.FindArena(arena.id)) RecordReader(kFile, arena.id, arenas[i]).Fail("id", "a second arena with this id");
    data.arenas.push_back(std::move(arena));
  }
  return data;
}

void TeamMatchData::CheckLevels(const std::vector<LevelDataFile*>& levels, const EnvironmentCatalog& catalog) const {
  for (const TeamMatchArena& arena : arenas)
    if (!catalog.FindLayout(arena.layout)) throw DataError(kFile, arena.id, "layout", "no layout \"" + arena.layout + "\"");
  for (const LevelDataFile* level : levels) {
    if (level->modeType != ModesTypes::Multiplayer) continue;
    // The environment's name is the link between a level and its arena, so it must equal an arena
    // id exactly.
    const std::string place = NameOf(level->environment);
    if (!FindArena(place))
      throw DataError(ProgressCatalog::LevelsFile, level->id, "environment", "no team-match arena for \"" + place + "\" in " + kFile);
  }
}

// The pointer leads into the arenas vector, so adding or removing arenas can invalidate it. Null
// means no match.
const TeamMatchArena* TeamMatchData::FindArena(const std::string& id) const {
  for (const TeamMatchArena& arena : arenas)
    if (arena.id == id) return &arena;
  return nullptr;
}
