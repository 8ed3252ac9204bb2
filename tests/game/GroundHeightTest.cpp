// A place's ground answers the same height whether it is baked or not, bit for bit. A mission
// stands the marks of every place's levels on their grounds, and only the place played bakes its
// whole grid (for the collider and the drawn mesh), so a mark must land where the baked ground
// would have put it, and the baked grid must hold what the recipe gives at each sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "content/EnvironmentCatalog.h"
#include "platform/engine/Engine.h"

namespace {

uint32_t Bits(float f) {
  uint32_t out;
  std::memcpy(&out, &f, sizeof out);
  return out;
}

// Points that matter: every mark the data stands on the ground, the corners and edges of the
// grid and past them (clamped), samples exactly and the diagonal each cell is cut along.
std::vector<glm::vec2> PointsOn(const EnvironmentCatalog& catalog, const std::string& layoutId, const TerrainShape& ground) {
  std::vector<glm::vec2> points;
  for (const PresetLayout& preset : catalog.presets()) {
    if (preset.layout != layoutId) continue;
    for (const PresetLayout::Spawn& spawn : preset.playerSpawns) points.push_back(spawn.position);
    points.push_back(preset.enemyArea);
    for (const glm::vec2& at : preset.enemySpawns) points.push_back(at);
    for (const PresetLayout::Emplacement& gun : preset.emplacements) points.push_back(gun.position);
  }
  const float half = ground.size * 0.5f, step = ground.cellSize();
  for (const float x : {-half - 5.0f, -half, -half + step * 0.5f, -step, 0.0f, 0.3f, step * 2.5f, half - 1e-3f, half, half + 9.0f})
    for (const float z : {-half - 2.0f, -half, -step * 0.25f, 0.0f, step * 7.0f, step * 7.75f, half - step * 0.5f, half, half + 1.0f})
      points.push_back({x, z});
  points.push_back({step * 3.5f, step * 4.5f});  // on a cell's diagonal
  return points;
}

class GroundHeight : public testing::TestWithParam<std::string> {
 protected:
  static const EnvironmentCatalog& Catalog() {
    static const RecordFiles files = [] {
      RecordFiles f;
      f.LoadFolder(Paths::Data());
      return f;
    }();
    static const EnvironmentCatalog catalog(files);
    return catalog;
  }
};

TEST_P(GroundHeight, IsTheSameBakedOrNotAndTheGridHoldsTheRecipe) {
  const WorldLayout* layout = Catalog().FindLayout(GetParam());
  ASSERT_NE(layout, nullptr);
  const TerrainShape& ground = layout->terrain;
  const std::vector<glm::vec2> points = PointsOn(Catalog(), GetParam(), ground);
  const std::vector<float> baked = ground.Bake();
  for (const glm::vec2& at : points)
    EXPECT_EQ(Bits(ground.HeightAtUnbaked(at.x, at.y)), Bits(ground.HeightAt(baked, at.x, at.y))) << at.x << ", " << at.y;
  const int n = ground.samplesPerSide();
  for (int j = 0; j < n; j += 7)
    for (int i = 0; i < n; i += 3)
      EXPECT_EQ(Bits(baked[static_cast<size_t>(j * n + i)]), Bits(ground.Sample(i, j))) << i << ", " << j;
  // The layout itself (this catalog's own, baked by nothing before) answers from the recipe
  // until something bakes it, then from the grid.
  std::vector<uint32_t> before, after;
  for (const glm::vec2& at : points) before.push_back(Bits(layout->GroundAt(at.x, at.y)));
  layout->heights();
  for (const glm::vec2& at : points) after.push_back(Bits(layout->GroundAt(at.x, at.y)));
  EXPECT_EQ(before, after);
}

std::vector<std::string> ShippedLayouts() {
  RecordFiles files;
  files.LoadFolder(Paths::Data());
  const EnvironmentCatalog catalog(files);
  std::set<std::string> ids;
  for (const EnvironmentLook& look : catalog.environments()) ids.insert(look.layout);
  return {ids.begin(), ids.end()};
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, GroundHeight, testing::ValuesIn(ShippedLayouts()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
