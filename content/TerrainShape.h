#pragma once
// The ground of one layout: a recipe of rolling waves, hills, flattened yards and a raised rim
// that closes the world off, baked into a grid of heights. The same grid feeds the drawn mesh
// and the height-field collider, and HeightAt answers where the ground is for placing things.
#include <glm/glm.hpp>
#include <vector>

class TerrainShape {
 public:
  struct Wave {
    float amplitude = 1.0f;    // metres up and down
    float wavelength = 30.0f;  // metres from crest to crest
    float angle = 0.0f;        // degrees the crests run across, from +X towards +Z
    float phase = 0.0f;        // degrees along the wave
  };
  struct Hill {
    glm::vec2 centre{0.0f};    // x and z in metres
    float radius = 10.0f;      // metres to where it has fallen to about a third
    float height = 1.0f;       // metres; negative digs a hollow
  };
  struct Flat {
    glm::vec2 centre{0.0f};    // x and z in metres
    float radius = 10.0f;      // fully flat inside, blending out over a further half radius
    float height = 0.0f;       // metres it is levelled to
  };

  float size = 360.0f;         // metres along x and z, centred on the origin
  int cells = 90;              // quads along each side
  float base = 0.0f;           // metres of the open ground
  float rimStart = 110.0f;     // metres from the centre where the rim begins to rise
  float rimHeight = 25.0f;     // metres the rim reaches at the edge
  std::vector<Wave> waves;     // summed over the whole ground
  std::vector<Hill> hills;     // added on top
  std::vector<Flat> flats;     // levelled last, for yards, roads and quays

  // Heights at the grid's samples, row after row along +Z, (cells + 1) per row, from (-size/2, -size/2).
  std::vector<float> Bake() const;
  float cellSize() const { return size / static_cast<float>(cells); }
  int samplesPerSide() const { return cells + 1; }
  // The recipe's height at any point, before baking.
  float Evaluate(float x, float z) const;
  // The height the baked grid holds at column i, row j, worked out on its own.
  float Sample(int i, int j) const;
  // Where the baked ground is, split into triangles the way the collider splits them, so a
  // thing placed here stands on what the player walks on.
  float HeightAt(const std::vector<float>& baked, float x, float z) const;
  // The same, from the four samples around the point alone, bit for bit: a place whose ground
  // is not baked yet needs only these to stand a few marks on it.
  float HeightAtUnbaked(float x, float z) const;

 private:
  // What a wave's crest direction and phase come to, the same for every point of the ground.
  struct WaveTurn {
    float cosine, sine, phase;
  };
  std::vector<WaveTurn> WaveTurns() const;
  float Evaluate(const std::vector<WaveTurn>& turns, float x, float z) const;
  template <class Height>
  float Interpolate(float x, float z, Height height) const;
};
