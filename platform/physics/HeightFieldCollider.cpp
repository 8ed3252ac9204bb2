#include "platform/physics/HeightFieldCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/physics/ColliderShape.h"

bool HeightFieldCollider::SetHeights(int columns, int rows, std::vector<float> heights, float cellSize) {
  const auto error = [](const std::string& why) {
    Log::Error("HeightFieldCollider: " + why + "; keeping the old heights");
    return false;
  };
  if (columns < 2 || rows < 2) return error("a grid needs at least 2 by 2 samples");
  if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    return error(std::to_string(heights.size()) + " heights given for " + std::to_string(columns) + " by " +
                 std::to_string(rows) + " samples");
  if (!(cellSize > 0) || !std::isfinite(cellSize)) return error("the cell size must be above 0");
  if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
    return error("every height must be a finite number");
  columns_ = columns;
  rows_ = rows;
  heights_ = std::move(heights);
  cellSize_ = cellSize;
  ShapeChanged();
  return true;
}

float HeightFieldCollider::SampleAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0.0f;
  return heights_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}

ColliderShape HeightFieldCollider::BuildShape(const glm::vec3& scale) const {
  ColliderShape out;
  const glm::vec3 s = glm::abs(scale);
  if (heights_.empty()) {
    out.error = "a height field without heights";
    return out;
  }
  if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
    out.error = "a height field scaled flat to nothing";
    return out;
  }
  const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
  const float minHeight = *low;
  const float maxHeight = *high;
  // Bullet reads the samples in place, so they live in the shape record, not in this component.
  out.heights = heights_;
  auto field = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, out.heights.data(), minHeight, maxHeight, 1, false);
  field->setLocalScaling(btVector3(cellSize_ * s.x, s.y, cellSize_ * s.z));
  // Height bounds per block of cells let a long sniper ray skip terrain it passes high above.
  field->buildAccelerator();
  // Bullet centres a height field on its bounds; shift it so the first sample sits at the origin.
  out.offset = glm::vec3(static_cast<float>(columns_ - 1) * cellSize_ * s.x * 0.5f,
                         (minHeight + maxHeight) * 0.5f * s.y,
                         static_cast<float>(rows_ - 1) * cellSize_ * s.z * 0.5f);
  out.shape = std::move(field);
  return out;
}
