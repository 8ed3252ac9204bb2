#pragma once
// Terrain: a grid of heights. Sample (column, row) stands at local (column * cellSize,
// height, row * cellSize), so the grid's first corner is at the object's origin (plus the
// collider's centre) and it spreads along +X and +Z. Each cell is split into two triangles
// along the diagonal from (column + 1, row) to (column, row + 1); a terrain mesh drawn for the
// same heights should split its quads the same way.
#include <vector>

#include "platform/physics/Collider.h"

class HeightFieldCollider : public Collider {
 public:
  // `heights` holds rows * columns samples, row after row. Wrong sizes log an error and keep
  // the heights this collider had.
  bool SetHeights(int columns, int rows, std::vector<float> heights, float cellSize);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cellSize_; }
  float SampleAt(int column, int row) const;  // 0 outside the grid

 protected:
  ColliderShape BuildShape(const glm::vec3& scale) const override;

 private:
  int columns_ = 0;              // samples along X
  int rows_ = 0;                 // samples along Z
  float cellSize_ = 1.0f;        // metres between neighbouring samples
  std::vector<float> heights_;   // rows_ * columns_ heights in metres, row after row
};
