/*
 * Reads the layouts, environments, presets and enemy numbers of one JSON document into a catalog
 * and throws a DataError at the first thing that does not fit. Layouts are loaded first, because
 * environments and presets name them and are checked against them on the spot. Nested parts are
 * read through Within, which builds up the path of a bad field as the error travels outwards.
 * Afterwards the catalog answers lookups by linear search, with null for what it lacks.
 * CheckLevels is a separate step that holds the finished catalog against the game's levels.
 */
#include "content/EnvironmentCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/engine/PortableMath.h"
#include "platform/engine/Records.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
using Json = nlohmann::json;
const char* const kFile = EnvironmentCatalog::File;

// The size is written out by hand. An entry added without raising it does not compile; a size
// raised without an entry leaves a null name, which ReadShape would then compare with a string.
constexpr std::array<std::pair<PropShape, const char*>, 19> kShapeNames{{
    {PropShape::Crate, "Crate"},     {PropShape::Barrel, "Barrel"},   {PropShape::Wall, "Wall"},
    {PropShape::House, "House"},     {PropShape::Container, "Container"}, {PropShape::Rock, "Rock"},
    {PropShape::Tree, "Tree"},       {PropShape::Palm, "Palm"},       {PropShape::Car, "Car"},
    {PropShape::Crane, "Crane"},     {PropShape::ShipHull, "ShipHull"}, {PropShape::LampPost, "LampPost"},
    {PropShape::Block, "Block"},     {PropShape::Column, "Column"},   {PropShape::Building, "Building"},
    {PropShape::Sandbags, "Sandbags"}, {PropShape::Fence, "Fence"},     {PropShape::Mine, "Mine"},       {PropShape::AmmoBox, "AmmoBox"},
}};

// The list of roles in ReadRole's last error message is typed separately and has to follow a
// change here.
constexpr std::array<std::pair<PropRole, const char*>, 7> kRoleNames{{
    {PropRole::Cover, "Cover"},       {PropRole::Explosive, "Explosive"}, {PropRole::Breakable, "Breakable"},
    {PropRole::Falling, "Falling"},   {PropRole::Mine, "Mine"},           {PropRole::Ammo, "Ammo"},
    {PropRole::Climb, "Climb"},
}};

// Runs a read of a nested part and, when it fails, puts the part's place in front of the field,
// so "props[3].model" says exactly which line of the file to look at.
template <class F>
auto Within(const std::string& place, F read) {
  try {
    return read();
  } catch (const DataError& e) {
    // Each level of nesting adds its own part: a bad "wavelength" becomes "waves[2].wavelength"
    // and then "terrain.waves[2].wavelength". An empty field stands for the place itself, so no
    // dot is added.
    throw DataError(e.file, e.record, e.field.empty() ? place : place + "." + e.field, e.problem);
  }
}

void RefuseUnknownFields(const RecordReader& r, const Json& object, const std::set<std::string>& known) {
  for (const auto& [key, value] : object.items())
    if (!known.count(key)) r.Fail(key, "unknown field");
}

float Number(const RecordReader& r, const char* field, const Json& v) {
  if (!v.is_number()) r.Fail(field, std::string("expected a number, found ") + v.type_name());
  const float f = v.get<float>();
  if (!std::isfinite(f)) r.Fail(field, "not a finite number");
  return f;
}

// The second component of the result is the world's z, not a height.
glm::vec2 Point(const RecordReader& r, const char* field, const Json& v) {
  if (!v.is_array() || v.size() != 2) r.Fail(field, "expected [x, z] in metres");
  return {Number(r, field, v[0]), Number(r, field, v[1])};
}

glm::vec2 PointField(const RecordReader& r, const char* field) { return Point(r, field, r.Array(field)); }

// Gives -1 for a character that is no hex digit; Colour tests for it before using the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

glm::vec3 Colour(const RecordReader& r, const char* field, const std::string& text) {
  const auto bad = [&] { r.Fail(field, "expected a colour like \"#a0b4c8\", found \"" + text + "\""); };
  // The length test comes first and bad() throws, so the indexing below stays within the seven
  // characters.
  if (text.size() != 7 || text[0] != '#') bad();
  glm::vec3 c;
  for (int k = 0; k < 3; ++k) {
    // Channel k sits at characters 1 + 2k and 2 + 2k. In "#a0b4c8" red is a0, 10 * 16 + 0 = 160,
    // and 160 / 255 gives about 0.63.
    const int hi = HexDigit(text[static_cast<size_t>(1 + 2 * k)]), lo = HexDigit(text[static_cast<size_t>(2 + 2 * k)]);
    if (hi < 0 || lo < 0) bad();
    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return c;
}

glm::vec3 ColourField(const RecordReader& r, const char* field) { return Colour(r, field, r.String(field)); }
// This overload makes the colour optional, but one that is given still has to be well formed.
glm::vec3 ColourField(const RecordReader& r, const char* field, glm::vec3 fallback) {
  return r.Has(field) ? ColourField(r, field) : fallback;
}

float Positive(const RecordReader& r, const char* field, float value) {
  // Written as a negated comparison so that a NaN, which is not above 0 either, is refused too.
  if (!(value > 0.0f)) r.Fail(field, "must be above 0");
  return value;
}

// ---------------------------------------------------------------- terrain

TerrainShape ReadTerrain(const RecordReader& outer) {
  const Json& object = outer.Object("terrain");
  return Within("terrain", [&] {
    // Keeps the layout as the record and changes only the object being read, so an error still
    // names the layout while Within supplies the path inside it.
    const RecordReader r(outer.file(), outer.record(), object);
    RefuseUnknownFields(r, object, {"size", "cells", "base", "rimStart", "rimHeight", "waves", "hills", "flats"});
    TerrainShape t;
    t.size = Positive(r, "size", r.Float("size"));
    t.cells = r.Int("cells");
    if (t.cells < 4 || t.cells > 256) r.Fail("cells", "must be between 4 and 256");
    t.base = r.Float("base", 0.0f);
    // The default depends on the size, which therefore has to be read first: a size of 200 gives
    // 70.
    t.rimStart = r.Float("rimStart", t.size * 0.35f);
    t.rimHeight = r.Float("rimHeight", 0.0f);
    if (r.Has("waves")) {
      const Json& list = r.Array("waves");
      for (size_t i = 0; i < list.size(); ++i)
        t.waves.push_back(Within("waves[" + std::to_string(i) + "]", [&] {
          const RecordReader w(r.file(), r.record(), list[i]);
          RefuseUnknownFields(w, list[i], {"amplitude", "wavelength", "angle", "phase"});
          // Only the wavelength must be above 0; the amplitude may have either sign, and angle and
          // phase may be left out.
          return TerrainShape::Wave{w.Float("amplitude"), Positive(w, "wavelength", w.Float("wavelength")),
                                    w.Float("angle", 0.0f), w.Float("phase", 0.0f)};
        }));
    }
    if (r.Has("hills")) {
      const Json& list = r.Array("hills");
      for (size_t i = 0; i < list.size(); ++i)
        t.hills.push_back(Within("hills[" + std::to_string(i) + "]", [&] {
          const RecordReader h(r.file(), r.record(), list[i]);
          RefuseUnknownFields(h, list[i], {"at", "radius", "height"});
          // A hill must state its height, while a flat further down falls back to 0.
          return TerrainShape::Hill{PointField(h, "at"), Positive(h, "radius", h.Float("radius")), h.Float("height")};
        }));
    }
    if (r.Has("flats")) {
      const Json& list = r.Array("flats");
      for (size_t i = 0; i < list.size(); ++i)
        t.flats.push_back(Within("flats[" + std::to_string(i) + "]", [&] {
          const RecordReader f(r.file(), r.record(), list[i]);
          RefuseUnknownFields(f, list[i], {"at", "radius", "height"});
          return TerrainShape::Flat{PointField(f, "at"), Positive(f, "radius", f.Float("radius")), f.Float("height", 0.0f)};
        }));
    }
    return t;
  });
}

// ---------------------------------------------------------------- props

// Repeatable scatter without touching the game's random sequence.
float Scramble(uint32_t seed, uint32_t index, uint32_t salt) {
  // Unsigned arithmetic wraps in a defined way, so the same three inputs give the same bits on
  // every machine. The salt lets one piece have several unrelated draws.
  uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps 24 bits, which a float holds exactly, and divides by 2 to the 24th. The result is in [0,
  // 1): the largest is 16777215 / 16777216 and 1 is not reached.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

PropShape ReadShape(const RecordReader& r) {
  const std::string name = r.String("model");
  for (const auto& [shape, text] : kShapeNames)
    if (name == text) return shape;
  // Fail throws, which is why no return follows it here or at the end of the other readers of
  // names.
  r.Fail("model", "unknown model \"" + name + "\"");
}

// A mine or an ammunition box is what it is; everything else is cover unless the data says more.
PropRole ReadRole(const RecordReader& r, PropShape shape) {
  // The shape's own role, used when the data gives none. It is binding only for a mine and an
  // ammunition box.
  const PropRole natural = shape == PropShape::Mine ? PropRole::Mine : shape == PropShape::AmmoBox ? PropRole::Ammo : PropRole::Cover;
  if (!r.Has("role")) return natural;
  const std::string name = r.String("role");
  for (const auto& [role, text] : kRoleNames)
    if (name == text) {
      // A Mine marked "Cover" is refused and one marked "Mine" passes. A Crate's natural role is
      // Cover, so it gets past this test with any known role and only the shape tests below can
      // stop it.
      if (natural != PropRole::Cover && role != natural) r.Fail("role", "a " + r.String("model") + " cannot be \"" + name + "\"");
      if (role == PropRole::Climb && shape != PropShape::Block && shape != PropShape::Container && shape != PropShape::Wall &&
          shape != PropShape::Building)
        r.Fail("role", "only a Block, Building, Container or Wall has a top to climb onto");
      // A falling body needs a box round it; a house's or a rock's exact shape cannot tumble.
      if (role == PropRole::Falling && shape != PropShape::Crate && shape != PropShape::Barrel && shape != PropShape::Block &&
          shape != PropShape::Container)
        r.Fail("role", "only a Crate, Barrel, Block or Container can fall");
      return role;
    }
  r.Fail("role", "unknown role \"" + name + "\" (Cover, Explosive, Breakable, Falling, Mine, Ammo or Climb)");
}

void ReadProps(const RecordReader& outer, WorldLayout& layout) {
  if (!outer.Has("props")) return;
  const Json& list = outer.Array("props");
  for (size_t i = 0; i < list.size(); ++i) {
    Within("props[" + std::to_string(i) + "]", [&] {
      const RecordReader r(outer.file(), outer.record(), list[i]);
      RefuseUnknownFields(r, list[i], {"model", "at", "row", "count", "scatter", "yaw", "scale", "lift", "height", "tint", "collide", "role"});
      // Holds what the entry's placements have in common. A row or a scatter copies it for each
      // piece and changes the copy, so one entry can add many props.
      PropPlacement base;
      base.shape = ReadShape(r);
      base.role = ReadRole(r, base.shape);
      base.yaw = r.Float("yaw", 0.0f);
      base.lift = r.Float("lift", 0.0f);
      if (r.Has("height")) base.height = r.Float("height");
      // An empty tint means none. Whether a named one exists is checked in LoadEnvironments, since
      // the colours belong to the environment and not to the layout.
      base.tint = r.String("tint", "");
      base.collide = r.Bool("collide", true);
      if (!base.collide && base.role != PropRole::Cover) r.Fail("collide", "a prop with a role needs its collider");
      if (r.Has("scale")) {
        // The const [] requires the key to exist, so it must stay behind the Has test.
        const Json& s = list[i]["scale"];
        if (s.is_number()) {
          // One number scales the three axes alike; the list form sets each by itself. Either way
          // a 0 or negative factor is refused, as it would flatten or mirror the prop.
          base.scale = glm::vec3(Positive(r, "scale", Number(r, "scale", s)));
        } else if (s.is_array() && s.size() == 3) {
          for (int k = 0; k < 3; ++k) base.scale[k] = Positive(r, "scale", Number(r, "scale", s[static_cast<size_t>(k)]));
        } else {
          r.Fail("scale", "expected a number or [x, y, z]");
        }
      }
      // Counts the ways given: none gives 0 and "at" together with "row" gives 2, and both are
      // refused under the name "at".
      const int ways = int(r.Has("at")) + int(r.Has("row")) + int(r.Has("scatter"));
      if (ways != 1) r.Fail("at", "give exactly one of \"at\", \"row\" or \"scatter\"");
      if (r.Has("at")) {
        base.position = PointField(r, "at");
        layout.props.push_back(base);
        // Leaves the lambda for this entry only, and the loop goes on to the next prop. The 0 is
        // discarded.
        return 0;
      }
      if (r.Has("row")) {
        const Json& ends = r.Array("row");
        if (ends.size() != 2) r.Fail("row", "expected [[x, z], [x, z]]");
        const glm::vec2 from = Point(r, "row", ends[0]), to = Point(r, "row", ends[1]);
        const int count = r.Int("count");
        if (count < 1) r.Fail("count", "must be at least 1");
        for (int k = 0; k < count; ++k) {
          PropPlacement p = base;
          // Both ends get a piece: 4 pieces from x = 0 to x = 12 stand at 0, 4, 8 and 12. A single
          // piece goes to the first end, which also avoids dividing 0 by 0.
          p.position = count == 1 ? from : glm::mix(from, to, static_cast<float>(k) / static_cast<float>(count - 1));
          layout.props.push_back(p);
        }
        return 0;
      }
      const Json& scatter = r.Object("scatter");
      // A second Within inside the first, so an error reads "props[3].scatter.outer".
      Within("scatter", [&] {
        const RecordReader s(r.file(), r.record(), scatter);
        RefuseUnknownFields(s, scatter, {"count", "inner", "outer", "seed", "centre", "sizeJitter"});
        const int count = s.Int("count");
        if (count < 1) s.Fail("count", "must be at least 1");
        // Without an inner radius the ring is a full disc round the centre.
        const float inner = s.Float("inner", 0.0f), outer = s.Float("outer");
        if (outer <= inner) s.Fail("outer", "must be beyond inner");
        const glm::vec2 centre = s.Has("centre") ? PointField(s, "centre") : glm::vec2(0.0f);
        // Two scatters with the same ring and the same seed get the same pattern round their
        // centres, and that includes two that both leave the seed at 1. Give each its own seed to
        // make them differ.
        const uint32_t seed = static_cast<uint32_t>(s.Int("seed", 1));
        const float jitter = s.Float("sizeJitter", 0.3f);
        // A piece depends on the seed, its index and the salt, not on the count. Raising the count
        // from 10 to 12 adds two pieces and leaves the first ten where they were.
        for (int k = 0; k < count; ++k) {
          const uint32_t idx = static_cast<uint32_t>(k);
          PropPlacement p = base;
          const float angle = glm::radians(360.0f) * Scramble(seed, idx, 1);
          // Even over the ring's area, not bunched at its inner edge.
          const float radius = std::sqrt(glm::mix(inner * inner, outer * outer, Scramble(seed, idx, 2)));
          p.position = centre + radius * glm::vec2(Portable::Cos(angle), Portable::Sin(angle));
          // The yaw draw covers a full turn, so a yaw in the data only shifts where each piece's
          // turn starts.
          p.yaw = base.yaw + 360.0f * Scramble(seed, idx, 3);
          // Maps the draw from [0, 1) to [-1, 1) before applying the jitter. At 0.3 the factor
          // runs from 0.7 up to just under 1.3, the same on each axis, so the proportions are
          // kept.
          p.scale = base.scale * (1.0f + jitter * (2.0f * Scramble(seed, idx, 4) - 1.0f));
          layout.props.push_back(p);
        }
        return 0;
      });
      return 0;
    });
  }
}

// ---------------------------------------------------------------- environments

Weather ReadWeather(const RecordReader& r) {
  const std::string text = r.String("weather", "Clear");
  if (text == "Clear") return Weather::Clear;
  if (text == "Rain") return Weather::Rain;
  if (text == "Snow") return Weather::Snow;
  r.Fail("weather", "unknown weather \"" + text + "\" (Clear, Rain or Snow)");
}

template <class F>
void Section(const RecordReader& outer, const char* field, const std::set<std::string>& known, F read) {
  // An absent section leaves the look's own defaults standing. One that is present must be
  // complete in the fields its reader takes without a fallback.
  if (!outer.Has(field)) return;
  const Json& object = outer.Object(field);
  Within(field, [&] {
    const RecordReader r(outer.file(), outer.record(), object);
    RefuseUnknownFields(r, object, known);
    read(r);
    return 0;
  });
}

EnvironmentLook ReadLook(const RecordReader& r, EnvironmenName name) {
  EnvironmentLook e;
  e.name = name;
  e.layout = r.String("layout");
  Section(r, "ground", {"low", "high", "slope", "highHeight"}, [&](const RecordReader& g) {
    e.groundLow = ColourField(g, "low");
    e.groundHigh = ColourField(g, "high");
    e.groundSlope = ColourField(g, "slope", e.groundSlope);
    e.groundHighHeight = g.Float("highHeight", e.groundHighHeight);
  });
  if (r.Has("tints")) {
    const Json& tints = r.Object("tints");
    // The keys are names chosen by the data, so there is no list of known ones to hold them
    // against. A colour that no prop asks for is accepted.
    for (const auto& [key, value] : tints.items()) {
      const std::string field = "tints." + key;
      if (!value.is_string()) r.Fail(field, std::string("expected a colour text, found ") + value.type_name());
      e.tints[key] = Colour(r, field.c_str(), value.get<std::string>());
    }
  }
  Section(r, "sky", {"top", "horizon", "bottom", "sunGlow"}, [&](const RecordReader& s) {
    e.skyTop = ColourField(s, "top");
    e.skyHorizon = ColourField(s, "horizon");
    e.skyBottom = ColourField(s, "bottom", e.skyBottom);
    e.sunGlow = s.Float("sunGlow", e.sunGlow);
  });
  Section(r, "ambient", {"sky", "ground"}, [&](const RecordReader& a) {
    e.ambientSky = ColourField(a, "sky");
    e.ambientGround = ColourField(a, "ground");
  });
  Section(r, "fog", {"color", "density"}, [&](const RecordReader& f) {
    e.fogColor = ColourField(f, "color");
    e.fogDensity = f.Float("density");
    // Both ends are allowed; 0 is the least fog that can be given.
    if (e.fogDensity < 0.0f || e.fogDensity > 0.2f) f.Fail("density", "must be between 0 and 0.2 per metre");
  });
  Section(r, "sun", {"color", "intensity", "pitch", "yaw"}, [&](const RecordReader& s) {
    e.sunColor = ColourField(s, "color");
    e.sunIntensity = s.Float("intensity", e.sunIntensity);
    e.sunPitch = s.Float("pitch", e.sunPitch);
    e.sunYaw = s.Float("yaw", e.sunYaw);
  });
  e.weather = ReadWeather(r);
  Section(r, "lamps", {"color", "intensity", "range"}, [&](const RecordReader& l) {
    // The section's presence is the switch: an empty "lamps" object lights them with the default
    // colour, intensity and range.
    e.lampsLit = true;
    e.lampColor = ColourField(l, "color", e.lampColor);
    e.lampIntensity = l.Float("intensity", e.lampIntensity);
    e.lampRange = Positive(l, "range", l.Float("range", e.lampRange));
  });
  Section(r, "water", {"level", "color"}, [&](const RecordReader& w) {
    e.hasWater = true;
    // Water has no default level, so a section that gives only a colour is refused.
    e.waterLevel = w.Float("level");
    e.waterColor = ColourField(w, "color", e.waterColor);
  });
  return e;
}

}  // namespace

EnvironmentCatalog::EnvironmentCatalog(const RecordFiles& files) {
  // The order matters: the next two calls look layouts up by id and would refuse each record if
  // none were loaded yet. An exception from any of the four leaves no catalog behind.
  LoadLayouts(files);
  LoadEnvironments(files);
  LoadPresets(files);
  enemies_ = EnemyRoster::Load(files);
}

void EnvironmentCatalog::LoadLayouts(const RecordFiles& files) {
  const Json& doc = files.Get(kFile);
  const RecordReader top(kFile, "", doc);
  // The document is shared with EnemyRoster::Load, so "enemies" has to be listed although it is
  // not read here.
  RefuseUnknownFields(top, doc, {"layouts", "environments", "presets", "enemies"});
  const Json& list = top.Array("layouts");
  for (size_t i = 0; i < list.size(); ++i) {
    // Names the record by its position until the id is known; a missing id can then still be
    // located. The reader after it uses the id.
    const RecordReader named(kFile, "layouts[" + std::to_string(i) + "]", list[i]);
    const std::string id = named.String("id");
    const RecordReader r(kFile, id, list[i]);
    RefuseUnknownFields(r, list[i], {"id", "terrain", "props"});
    // Only layouts already stored are searched, and this one is stored last, so it cannot clash
    // with itself.
    if (FindLayout(id)) r.Fail("id", "a second layout with this id");
    auto layout = std::make_unique<WorldLayout>();
    layout->id = id;
    layout->terrain = ReadTerrain(r);
    ReadProps(r, *layout);
    // Held by pointer, so a layout keeps its address while the vector grows.
    layouts_.push_back(std::move(layout));
  }
}

void EnvironmentCatalog::LoadEnvironments(const RecordFiles& files) {
  const RecordReader top(kFile, "", files.Get(kFile));
  const Json& list = top.Array("environments");
  for (size_t i = 0; i < list.size(); ++i) {
    const RecordReader named(kFile, "environments[" + std::to_string(i) + "]", list[i]);
    const std::string id = named.String("id");
    const RecordReader r(kFile, id, list[i]);
    RefuseUnknownFields(r, list[i], {"id", "layout", "ground", "tints", "sky", "ambient", "fog", "sun", "weather", "lamps", "water"});
    const EnvironmenName name = r.Enum<EnvironmenName>("id");
    if (Find(name)) r.Fail("id", "a second environment with this name");
    EnvironmentLook look = ReadLook(r, name);
    const WorldLayout* layout = FindLayout(look.layout);
    if (!layout) r.Fail("layout", "no layout \"" + look.layout + "\"");
    // Checked per environment because several may share a layout: if a prop is tinted "roof", each
    // environment on that layout must define its own "roof". An untinted prop needs nothing.
    for (size_t k = 0; k < layout->props.size(); ++k) {
      const std::string& tint = layout->props[k].tint;
      if (!tint.empty() && !look.tints.count(tint))
        r.Fail("tints", "no colour \"" + tint + "\", which layout \"" + layout->id + "\" paints its props with");
    }
    environments_.push_back(std::move(look));
  }
  // Runs after the loop, when the set is complete: a value of the enum without a record stops the
  // load, so Find succeeds for every name in the table.
  for (const auto& [name, text] : EnumTable<EnvironmenName>::values)
    if (!Find(name)) throw DataError(kFile, std::string(text), "", "no environment record for this scene");
}

void EnvironmentCatalog::LoadPresets(const RecordFiles& files) {
  const RecordReader top(kFile, "", files.Get(kFile));
  const Json& list = top.Array("presets");
  for (size_t i = 0; i < list.size(); ++i) {
    const RecordReader named(kFile, "presets[" + std::to_string(i) + "]", list[i]);
    // A preset has no id of its own; the value it is for serves as its name in errors and, once
    // parsed, as its key.
    const std::string id = named.String("controllerSet");
    const RecordReader r(kFile, id, list[i]);
    RefuseUnknownFields(r, list[i], {"controllerSet", "layout", "playerSpawns", "enemyArea", "enemySpawns", "emplacements"});
    PresetLayout p;
    p.controllerSet = r.Enum<ControllerScene>("controllerSet");
    if (FindPreset(p.controllerSet)) r.Fail("controllerSet", "a second preset for this value");
    p.layout = r.String("layout");
    if (!FindLayout(p.layout)) r.Fail("layout", "no layout \"" + p.layout + "\"");
    const Json& spawns = r.Array("playerSpawns");
    if (spawns.empty()) r.Fail("playerSpawns", "a preset needs at least one spawn point");
    for (size_t k = 0; k < spawns.size(); ++k)
      p.playerSpawns.push_back(Within("playerSpawns[" + std::to_string(k) + "]", [&] {
        const RecordReader s(r.file(), r.record(), spawns[k]);
        RefuseUnknownFields(s, spawns[k], {"at", "yaw"});
        PresetLayout::Spawn spawn;
        spawn.position = PointField(s, "at");
        // The yaw is written only when given, so a spawn without one keeps the struct's initial
        // value.
        if (s.Has("yaw")) spawn.yaw = s.Float("yaw");
        return spawn;
      }));
    p.enemyArea = PointField(r, "enemyArea");
    const Json& enemies = r.Array("enemySpawns");
    if (enemies.empty()) r.Fail("enemySpawns", "a preset needs at least one enemy spawn point");
    // The points are bare [x, z] pairs without a field name, so Point gets an empty one and Within
    // reports just "enemySpawns[2]".
    for (size_t k = 0; k < enemies.size(); ++k)
      p.enemySpawns.push_back(Within("enemySpawns[" + std::to_string(k) + "]", [&] { return Point(r, "", enemies[k]); }));
    // A missing list is read as an empty one. It is a named local so that guns has something to
    // refer to for the rest of this pass.
    const Json none = Json::array();
    const Json& guns = r.Has("emplacements") ? r.Array("emplacements") : none;
    for (size_t k = 0; k < guns.size(); ++k)
      p.emplacements.push_back(Within("emplacements[" + std::to_string(k) + "]", [&] {
        const RecordReader g(r.file(), r.record(), guns[k]);
        RefuseUnknownFields(g, guns[k], {"at", "fromLevel"});
        PresetLayout::Emplacement gun;
        gun.position = PointField(g, "at");
        // Without a level the gun counts from the first one.
        gun.fromLevel = g.Int("fromLevel", 1);
        if (gun.fromLevel < 1) g.Fail("fromLevel", "levels count from 1");
        return gun;
      }));
    presets_.push_back(std::move(p));
  }
}

// The pointer leads into the catalog's own vector, so it is good only as long as the catalog is.
const EnvironmentLook* EnvironmentCatalog::Find(EnvironmenName name) const {
  for (const EnvironmentLook& e : environments_)
    if (e.name == name) return &e;
  return nullptr;
}

const WorldLayout* EnvironmentCatalog::FindLayout(const std::string& id) const {
  for (const auto& l : layouts_)
    if (l->id == id) return l.get();
  return nullptr;
}

const PresetLayout* EnvironmentCatalog::FindPreset(ControllerScene preset) const {
  for (const PresetLayout& p : presets_)
    if (p.controllerSet == preset) return &p;
  return nullptr;
}

// Not called by the constructor, since it needs the level list as well. It stops at the first
// level that does not fit and names the levels file, because that is where the choice was made.
void EnvironmentCatalog::CheckLevels(const ProgressCatalog& progress) const {
  for (const LevelDataFile* level : progress.levels()) {
    // A team match brings its own scene logic and stands on no preset.
    if (level->modeType == ModesTypes::Multiplayer) continue;
    const PresetLayout* preset = FindPreset(level->controllerScene);
    if (!preset)
      throw DataError(ProgressCatalog::LevelsFile, level->id, "controllerScene",
                      "no preset \"" + NameOf(level->controllerScene) + "\" in " + kFile);
    const EnvironmentLook* look = Find(level->environment);
    // A preset's spawns and guns are points on its own layout, so a level whose environment uses a
    // different one would set them down on the wrong ground.
    if (look && look->layout != preset->layout)
      throw DataError(ProgressCatalog::LevelsFile, level->id, "controllerScene",
                      "preset " + NameOf(level->controllerScene) + " stands on layout \"" + preset->layout + "\" but " +
                          NameOf(level->environment) + " is laid out as \"" + look->layout + "\"");
  }
}
