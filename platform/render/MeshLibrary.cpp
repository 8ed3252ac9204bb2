/*
 * Models the game's shapes in code and hands them out as shared meshes. Small helpers give
 * colours, placements and repeatable noise; a function per prop or weapon fills a MeshBuilder, and
 * the public methods keep the result in function statics so that later calls return the same
 * pointer, and with it the same serial. Terrain is the exception: it is built anew on each call,
 * from a height function or a grid of heights, through one shared routine. Weapons draw their
 * grips from the same WeaponHandle boxes the held arms use, so changing a box moves both.
 */
#include "platform/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/PortableMath.h"
#include "platform/render/FigureMesh.h"
#include "platform/render/HeldArms.h"
#include "platform/render/MeshBuilder.h"

namespace {
using MeshPtr = std::shared_ptr<const Mesh>;
// White leaves the material's tint unchanged when the two are multiplied, so the basic shapes can
// be painted any colour by their renderer.
constexpr glm::vec4 kWhite{1, 1, 1, 1};

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
// Scales the colour but leaves alpha alone, so shading never makes a part see-through. Factors
// above 1 brighten.
glm::vec4 Shade(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }
glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 Turn(float degrees, glm::vec3 axis) { return Portable::Rotate(glm::mat4(1.0f), glm::radians(degrees), axis); }
// Cylinders stand along +Y; a barrel lies along -Z.
glm::mat4 AlongForward(glm::vec3 muzzleEnd) { return At(muzzleEnd) * Turn(-90.0f, {1, 0, 0}); }

// Cheap repeatable noise so rocks and terrain vary the same way every run.
float Hash(float x, float y) {
  // The large factor leaves only the scrambled low digits of the sine in the fraction. Subtracting
  // the floor keeps the result between 0 and 1 for negative values too: -3.25 gives -3.25 + 4 =
  // 0.75.
  const float h = Portable::Sin(x * 127.1f + y * 311.7f) * 43758.5453f;
  return h - std::floor(h);
}

// Each model gets a fresh builder, so no placement or vertex carries over from the one before.
template <class Build>
MeshPtr Built(Build build) {
  MeshBuilder b;
  build(b);
  return b.Build();
}

// ---- props: origin at the middle of the base, +Y up ----
MeshPtr Crate() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 wood = Rgb(168, 124, 72), frame = Rgb(120, 84, 46);
    b.AddBox({0, 0.5f, 0}, {0.96f, 0.96f, 0.96f}, wood);
    // The posts reach out to 0.51 while the panels stop at 0.48, so the frame stands 3 cm proud of
    // the wood and the two never share a plane.
    for (const float x : {-0.46f, 0.46f})
      for (const float z : {-0.46f, 0.46f}) b.AddBox({x, 0.5f, z}, {0.1f, 1.0f, 0.1f}, frame);
    for (const float y : {0.05f, 0.95f}) {
      b.AddBox({0, y, -0.46f}, {1.0f, 0.1f, 0.1f}, frame);
      b.AddBox({0, y, 0.46f}, {1.0f, 0.1f, 0.1f}, frame);
      b.AddBox({-0.46f, y, 0}, {0.1f, 0.1f, 1.0f}, frame);
      b.AddBox({0.46f, y, 0}, {0.1f, 0.1f, 1.0f}, frame);
    }
  });
}

MeshPtr Barrel() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 paint = Rgb(178, 52, 40), rim = Rgb(120, 40, 32);
    b.AddCylinder({0, 0, 0}, 0.3f, 0.9f, 10, paint);
    // The hoops are 1.5 cm wider than the drum but have the same ten sides, so their edges line
    // up. The last one runs from 0.86 to 0.90, flush with the drum's top.
    for (const float y : {0.0f, 0.3f, 0.6f, 0.86f}) b.AddCylinder({0, y, 0}, 0.315f, 0.04f, 10, rim);
  });
}

MeshPtr Wall() {
  return Built([](MeshBuilder& b) {
    b.AddBox({0, 1.25f, 0}, {4.0f, 2.5f, 0.3f}, Rgb(176, 168, 150));
    b.AddBox({0, 2.55f, 0}, {4.1f, 0.1f, 0.4f}, Rgb(140, 134, 122));
  });
}

MeshPtr House() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 plaster = Rgb(214, 196, 160), roof = Rgb(150, 70, 50), dark = Rgb(58, 50, 44);
    b.AddBox({0, 1.5f, 0}, {6.0f, 3.0f, 5.0f}, plaster);
    // A pitched roof: two slopes and two gables.
    const float eave = 3.0f, ridge = 4.6f, hx = 3.3f, hz = 2.8f;
    b.AddQuad({-hx, eave, hz}, {hx, eave, hz}, {hx, ridge, 0}, {-hx, ridge, 0}, roof);
    b.AddQuad({hx, eave, -hz}, {-hx, eave, -hz}, {-hx, ridge, 0}, {hx, ridge, 0}, roof);
    b.AddTriangle({3.0f, eave, 2.5f}, {3.0f, eave, -2.5f}, {3.0f, ridge - 0.1f, 0}, plaster);
    b.AddTriangle({-3.0f, eave, -2.5f}, {-3.0f, eave, 2.5f}, {-3.0f, ridge - 0.1f, 0}, plaster);
    // Doors and windows are thin boxes sunk 1 cm into the wall and standing 5 cm out: this one
    // spans z 2.49 to 2.55 against a wall at 2.5. Laid exactly on the wall they would flicker
    // against it.
    b.AddBox({0.8f, 1.0f, 2.52f}, {1.0f, 2.0f, 0.06f}, Rgb(110, 72, 42));  // door
    for (const float x : {-1.8f, 2.3f}) b.AddBox({x, 1.8f, 2.52f}, {0.9f, 0.8f, 0.06f}, dark);
    for (const float x : {-1.5f, 1.5f}) b.AddBox({x, 1.8f, -2.52f}, {0.9f, 0.8f, 0.06f}, dark);
    for (const float z : {-1.2f, 1.2f}) b.AddBox({3.02f, 1.8f, z}, {0.06f, 0.8f, 0.9f}, dark);
  });
}

MeshPtr Container() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 steel = Rgb(44, 104, 150), rib = Shade(steel, 0.8f);
    b.AddBox({0, 1.3f, 0}, {6.06f, 2.6f, 2.44f}, steel);
    for (int i = 0; i < 15; ++i) {  // corrugation along both long sides
      // Fifteen ribs at 0.4 m steps run from -2.8 to 2.8, evenly about the middle. A change in
      // their number needs a new start or step to stay centred.
      const float x = -2.8f + 0.4f * static_cast<float>(i);
      b.AddBox({x, 1.3f, 1.24f}, {0.18f, 2.4f, 0.06f}, rib);
      b.AddBox({x, 1.3f, -1.24f}, {0.18f, 2.4f, 0.06f}, rib);
    }
    b.AddBox({3.05f, 1.3f, 0}, {0.06f, 2.5f, 2.3f}, Shade(steel, 0.7f));  // doors
  });
}

MeshPtr Rock() {
  MeshBuilder b;
  const int rings = 5, segments = 7;
  // Gives a point of a dented, stretched sphere. The column wraps round, so column 7 is column 0
  // with the same noise and the seam closes. The radius varies from about 0.775 to 1.225, and the
  // 0.7 lift leaves the lowest points roughly 0.2 to 0.3 below the origin, sunk into the ground.
  auto point = [&](int i, int j) {
    const float phi = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / rings;
    const float theta = glm::two_pi<float>() * static_cast<float>(j % segments) / segments;
    const float r = 1.0f + (Hash(static_cast<float>(i), static_cast<float>(j % segments)) - 0.5f) * 0.45f;
    return glm::vec3(Portable::Cos(phi) * Portable::Cos(theta) * r * 1.2f, (Portable::Sin(phi) + 0.7f) * r * 0.8f,
                     -Portable::Cos(phi) * Portable::Sin(theta) * r);
  };
  const glm::vec4 stone = Rgb(128, 122, 114);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // The noise arguments are swapped against those of the radius, so a face's tint, within a
      // tenth of the base colour, doesn't simply follow its dents.
      const glm::vec4 c = Shade(stone, 0.9f + 0.2f * Hash(static_cast<float>(j), static_cast<float>(i)));
      b.AddQuad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j), c);
    }
  return b.Build();
}

MeshPtr Tree() {
  return Built([](MeshBuilder& b) {
    b.AddCylinder({0, 0, 0}, 0.18f, 1.6f, 6, Rgb(104, 72, 44));
    const glm::vec4 needles = Rgb(52, 104, 56);
    // The cones overlap: they span 1.2 to 3.4, 2.4 to 4.3 and 3.5 to 5.2, and the trunk ends at
    // 1.6 inside the lowest, so no cone's base shows a gap above the one below.
    b.AddCone({0, 1.2f, 0}, 1.6f, 2.2f, 7, needles);
    b.AddCone({0, 2.4f, 0}, 1.25f, 1.9f, 7, Shade(needles, 1.1f));
    b.AddCone({0, 3.5f, 0}, 0.85f, 1.7f, 7, Shade(needles, 1.2f));
  });
}

MeshPtr Palm() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 bark = Rgb(140, 108, 70), frond = Rgb(70, 140, 60);
    glm::vec3 p{0, 0, 0};
    for (int i = 0; i < 6; ++i) {  // a trunk that leans as it grows
      // Each step goes 0.9 up but the pieces are 0.95 long, so they overlap by 5 cm and the bends
      // stay closed. The sideways step grows by 0.036 a piece, putting the crown at x 0.54, y 5.4.
      // Each piece also starts at the radius the last one ended with.
      const glm::vec3 next = p + glm::vec3(0.12f * static_cast<float>(i) * 0.3f, 0.9f, 0);
      b.SetPlacement(At(p) * Turn(-6.0f * static_cast<float>(i) * 0.5f, {0, 0, 1}));
      b.AddFrustum({0, 0, 0}, 0.2f - 0.015f * i, 0.185f - 0.015f * i, 0.95f, 6, Shade(bark, i % 2 ? 0.9f : 1.0f));
      p = next;
    }
    b.ResetPlacement();
    for (int k = 0; k < 7; ++k) {  // fronds radiate from the crown and droop at the tips
      const glm::mat4 m = At(p) * Turn(360.0f / 7.0f * static_cast<float>(k), {0, 1, 0});
      const glm::vec3 root = m * glm::vec4(0, 0, 0, 1), mid = m * glm::vec4(1.4f, 0.35f, 0, 1);
      const glm::vec3 tip = m * glm::vec4(2.6f, -0.6f, 0, 1);
      // A w of 0 turns the vector without moving it, as this is a half-width to add to points, not
      // a place. The root, tip and points are positions and use 1.
      const glm::vec3 side = glm::vec3(m * glm::vec4(0, 0, 0.45f, 0));
      // The quad is cut from root to tip, so the frond folds along its middle. It is drawn twice
      // in opposite corner orders to be visible from above and below.
      b.AddQuad(root, mid - side, tip, mid + side, frond);
      b.AddQuad(root, mid + side, tip, mid - side, Shade(frond, 0.8f));  // the underside
    }
  });
}

MeshPtr Car() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 paint = Rgb(196, 60, 48), glass = Rgb(60, 76, 92), tyre = Rgb(30, 30, 32);
    b.AddBox({0, 0.6f, 0}, {1.8f, 0.6f, 4.2f}, paint);
    b.AddBox({0, 1.15f, 0.2f}, {1.6f, 0.5f, 2.2f}, glass);
    b.AddBox({0, 1.42f, 0.2f}, {1.5f, 0.06f, 2.0f}, paint);
    for (const float x : {-0.85f, 0.85f})
      for (const float z : {-1.35f, 1.4f}) {
        // The sign test moves the wheels outwards on both sides, to x 0.97 and -0.97, and the
        // quarter turn lays the cylinder across the car. The tyre then spans 0.85 to 1.09, biting
        // 5 cm into the body, and its height equals its radius so it touches y 0.
        b.SetPlacement(At({x - 0.12f * (x > 0 ? -1.0f : 1.0f), 0.36f, z}) * Turn(90.0f, {0, 0, 1}));
        b.AddCylinder({0, -0.12f, 0}, 0.36f, 0.24f, 10, tyre);
        b.ResetPlacement();
      }
    b.AddBox({0, 0.62f, -2.12f}, {1.4f, 0.16f, 0.06f}, Rgb(240, 230, 180));  // headlights
  });
}

MeshPtr Crane() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 yellow = Rgb(230, 176, 40), dark = Rgb(60, 60, 64);
    b.AddBox({0, 0.5f, 0}, {4.0f, 1.0f, 4.0f}, Shade(dark, 1.5f));
    // The posts run from the base's top at y 1 to the jib's underside at 23, and the cable hangs
    // from there down to 13, just inside the hook block. Changing the tower's height means moving
    // the jib, cab, counterweight, cable and hook as well.
    for (const float x : {-0.8f, 0.8f})
      for (const float z : {-0.8f, 0.8f}) b.AddBox({x, 12.0f, z}, {0.2f, 22.0f, 0.2f}, yellow);
    for (int i = 0; i < 11; ++i) {  // lattice rungs
      const float y = 2.0f + 2.0f * static_cast<float>(i);
      b.AddBox({0, y, 0.8f}, {1.8f, 0.12f, 0.12f}, yellow);
      b.AddBox({0, y, -0.8f}, {1.8f, 0.12f, 0.12f}, yellow);
      b.AddBox({0.8f, y, 0}, {0.12f, 0.12f, 1.8f}, yellow);
      b.AddBox({-0.8f, y, 0}, {0.12f, 0.12f, 1.8f}, yellow);
    }
    b.AddBox({0, 23.4f, -8.0f}, {1.2f, 0.8f, 20.0f}, yellow);  // jib
    b.AddBox({0, 23.4f, 5.0f}, {1.2f, 0.8f, 6.0f}, yellow);    // counter-jib
    b.AddBox({0, 22.6f, 7.0f}, {2.0f, 1.6f, 2.0f}, dark);      // counterweight
    b.AddBox({1.2f, 22.4f, 0}, {1.4f, 1.6f, 1.6f}, Rgb(200, 200, 190));  // cab
    b.AddBox({0, 18.0f, -15.0f}, {0.04f, 10.0f, 0.04f}, dark);  // cable
    b.AddBox({0, 12.8f, -15.0f}, {0.6f, 0.5f, 0.6f}, dark);     // hook block
  });
}

MeshPtr ShipHull() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 hull = Rgb(52, 58, 70), band = Rgb(150, 44, 36), deck = Rgb(130, 120, 104);
    const float len = 30.0f, w = 5.0f, h = 6.0f;
    // Stern square, bow pointed at -Z.
    const glm::vec3 s0{-w, 0, len}, s1{w, 0, len}, s2{w, h, len}, s3{-w, h, len};
    const glm::vec3 m0{-w, 0, -len * 0.5f}, m1{w, 0, -len * 0.5f}, m2{w, h, -len * 0.5f}, m3{-w, h, -len * 0.5f};
    const glm::vec3 bowTop{0, h + 1.0f, -len}, bowLow{0, 0, -len + 2.0f};
    b.AddQuad(m1, s1, s2, m2, hull);
    b.AddQuad(s0, m0, m3, s3, hull);
    b.AddQuad(s1, s0, s3, s2, hull);
    // The last corner is repeated on purpose: the second half has no area and is dropped, leaving
    // one triangle.
    b.AddQuad(m0, m1, bowLow, bowLow, band);
    b.AddTriangle(m0, bowLow, bowTop, hull);
    b.AddTriangle(m0, bowTop, m3, hull);
    b.AddTriangle(bowLow, m1, bowTop, hull);
    b.AddTriangle(m1, m2, bowTop, hull);
    b.AddQuad(m3, m2, s2, s3, deck);
    b.AddTriangle(m2, m3, bowTop, deck);
    b.AddQuad(s0, s1, m1, m0, band);
    // The stripe is 5 cm wider than the hull, so it shows 2.5 cm on either side. It is 45 m long
    // about z 7.5, from the stern at 30 to -15, where the bow begins to narrow.
    b.AddBox({0, 0.6f, len * 0.25f}, {2.0f * w + 0.05f, 1.2f, len * 1.5f}, band);  // waterline stripe
    b.AddBox({0, h + 3.0f, len * 0.7f}, {7.0f, 6.0f, 6.0f}, Rgb(222, 222, 214));    // bridge
    b.AddBox({0, h + 5.0f, len * 0.7f - 3.05f}, {6.0f, 0.8f, 0.1f}, Rgb(40, 50, 60)); // bridge windows
    b.AddCylinder({0, h + 6.0f, len * 0.8f}, 0.9f, 3.5f, 8, band);                    // funnel
  });
}

MeshPtr LampPost() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 iron = Rgb(54, 58, 62);
    b.AddCylinder({0, 0, 0}, 0.16f, 0.4f, 8, iron);
    b.AddCylinder({0, 0, 0}, 0.07f, 5.0f, 8, iron);
    b.AddBox({0, 4.95f, -0.5f}, {0.08f, 0.08f, 1.0f}, iron);
    b.AddBox({0, 4.85f, -1.0f}, {0.4f, 0.16f, 0.5f}, iron);
    // This is just pale paint on a box under the lamp head; the mesh itself gives off no light.
    b.AddBox({0, 4.74f, -1.0f}, {0.32f, 0.06f, 0.4f}, Rgb(255, 236, 170));  // the lamp itself
  });
}

// ---- weapons: grip at the origin, barrel to -Z ----

// A grip, fore-end or pump: the boxes the player's hands close round.
void AddHandle(MeshBuilder& b, const WeaponHandle& h, glm::vec4 color) {
  // The turn is about the weapon's origin, not the box's middle, so the centre swings too. The
  // pistol grip's -14 degrees carries its bottom, 7 cm down, about 1.7 cm towards the rear. The
  // placement is reset afterwards, so a caller must set its own again after this call.
  b.SetPlacement(Turn(h.rake, {1, 0, 0}));
  b.AddBox(h.centre, h.size, color);
  b.ResetPlacement();
}

MeshPtr Pistol() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 steel = Rgb(150, 150, 156), dark = Rgb(40, 40, 44);
    b.AddBox({0, 0.075f, -0.07f}, {0.034f, 0.036f, 0.22f}, steel);  // slide
    b.AddBox({0, 0.05f, -0.06f}, {0.03f, 0.02f, 0.18f}, dark);      // frame
    b.AddBox({0, 0.1f, -0.175f}, {0.008f, 0.012f, 0.01f}, dark);    // front sight
    b.AddBox({0, 0.098f, 0.03f}, {0.03f, 0.01f, 0.01f}, dark);       // rear sight
    b.AddBox({0, 0.088f, 0.05f}, {0.012f, 0.02f, 0.012f}, dark);     // hammer
    for (int i = 0; i < 4; ++i) b.AddBox({0, 0.08f, 0.0f + 0.008f * i}, {0.036f, 0.028f, 0.003f}, Shade(steel, 0.7f));  // serrations
    // AlongForward puts a shape's base at the given point and lets its height run towards -Z. Here
    // the base starts 2 mm behind that point, so the dark disc begins inside the slide and ends 3
    // mm in front of it.
    b.SetPlacement(AlongForward({0, 0.075f, -0.181f}));
    b.AddCylinder({0, -0.002f, 0}, 0.007f, 0.004f, 8, Rgb(12, 12, 12));  // the bore
    b.ResetPlacement();
    AddHandle(b, WeaponHandles::kPistolGrip, dark);
    b.AddBox({0, 0.025f, -0.045f}, {0.008f, 0.02f, 0.03f}, dark);   // trigger guard
  });
}

// A telescopic sight on two rings, its tube along the bore at `height`, centred at `z`.
void Scope(MeshBuilder& b, float height, float z, float length, glm::vec4 steel) {
  const glm::vec4 glass = Rgb(90, 150, 190);
  // The extra half turn makes the tube run backwards from its front end. The bell leaves the same
  // point without it and runs forwards, while the eyepiece uses it again from the rear end. For z
  // -0.07 and length 0.26 the tube spans -0.20 to 0.06, the bell reaches -0.27 and the eyepiece
  // 0.11.
  b.SetPlacement(AlongForward({0, height, z - length * 0.5f}) * Turn(180.0f, {1, 0, 0}));
  b.AddCylinder({0, 0, 0}, 0.019f, length, 12, steel);                           // tube
  b.SetPlacement(AlongForward({0, height, z - length * 0.5f}));
  b.AddFrustum({0, 0, 0}, 0.021f, 0.028f, 0.07f, 12, steel);                      // objective bell
  b.SetPlacement(AlongForward({0, height, z + length * 0.5f}) * Turn(180.0f, {1, 0, 0}));
  b.AddFrustum({0, 0, 0}, 0.02f, 0.024f, 0.05f, 12, steel);                       // eyepiece
  b.SetPlacement(At({0, height + 0.018f, z}));
  b.AddCylinder({0, 0, 0}, 0.012f, 0.018f, 8, steel);                             // elevation turret
  b.SetPlacement(At({0.018f, height, z}) * Turn(-90.0f, {0, 0, 1}));
  b.AddCylinder({0, 0, 0}, 0.011f, 0.016f, 8, steel);                             // windage turret
  b.ResetPlacement();
  b.AddBox({0, height, z - length * 0.5f - 0.071f}, {0.04f, 0.04f, 0.002f}, glass);  // front lens
  // The rings are spaced by a share of the tube's length, so they stay under it for either scope.
  // Their tops reach 3.5 mm into the tube.
  for (const float dz : {-0.3f, 0.3f}) b.AddBox({0, height - 0.028f, z + dz * length}, {0.03f, 0.025f, 0.018f}, steel);  // rings
}

// Builds the body both rifles share; barrel length, colours and the kind of sight are what differ.
// The barrel starts at the handguard's front face, z -0.44, and the flash hider where the barrel
// ends, so 0.18 puts the tip at -0.67 and 0.24 at -0.73. Moving the handguard means moving both
// starting points.
void RifleBody(MeshBuilder& b, glm::vec4 body, glm::vec4 furniture, float barrelLength, bool scoped) {
  const glm::vec4 dark = Rgb(34, 34, 36);
  b.AddBox({0, 0.05f, -0.08f}, {0.05f, 0.07f, 0.36f}, body);          // receiver
  b.AddBox({0.026f, 0.06f, -0.06f}, {0.004f, 0.022f, 0.07f}, dark);   // ejection port
  b.AddBox({0, 0.088f, 0.08f}, {0.014f, 0.012f, 0.04f}, dark);        // charging handle
  AddHandle(b, WeaponHandles::kRifleHandguard, furniture);
  for (int i = 0; i < 4; ++i)
    b.AddBox({0, 0.045f, -0.27f - 0.045f * i}, {0.058f, 0.014f, 0.02f}, Shade(furniture, 0.7f));  // cooling slots
  b.SetPlacement(AlongForward({0, 0.055f, -0.44f}));
  b.AddCylinder({0, 0, 0}, 0.011f, barrelLength, 10, dark);
  b.SetPlacement(AlongForward({0, 0.055f, -0.44f - barrelLength}));
  b.AddCylinder({0, 0, 0}, 0.016f, 0.05f, 8, dark);                   // flash hider
  b.ResetPlacement();
  b.AddBox({0, 0.1f, -0.4f}, {0.01f, 0.04f, 0.01f}, dark);            // front post
  if (scoped) {
    Scope(b, 0.135f, -0.07f, 0.26f, dark);
  } else {
    b.AddBox({0, 0.1f, -0.06f}, {0.02f, 0.03f, 0.12f}, dark);         // carry sight
    b.AddBox({0, 0.12f, -0.03f}, {0.02f, 0.012f, 0.02f}, dark);       // its aperture
  }
  // Both magazine boxes turn about the weapon's origin, so the angle shifts them as well as
  // tilting them. The second one's centre, given as y -0.07, z -0.16, lands near y -0.005, z
  // -0.175. Adjust angle and centre together.
  b.SetPlacement(Turn(8.0f, {1, 0, 0}));
  b.AddBox({0, -0.02f, -0.12f}, {0.028f, 0.09f, 0.06f}, dark);        // magazine, curving forward
  b.ResetPlacement();
  b.SetPlacement(Turn(22.0f, {1, 0, 0}));
  b.AddBox({0, -0.07f, -0.16f}, {0.028f, 0.07f, 0.058f}, dark);
  b.ResetPlacement();
  AddHandle(b, WeaponHandles::kRifleGrip, furniture);
  b.AddBox({0, 0.035f, 0.2f}, {0.04f, 0.08f, 0.22f}, furniture);      // stock
}

MeshPtr Carbine() {
  return Built([](MeshBuilder& b) { RifleBody(b, Rgb(46, 46, 50), Rgb(30, 30, 32), 0.18f, false); });
}

MeshPtr BattleRifle() {
  return Built([](MeshBuilder& b) {
    RifleBody(b, Rgb(176, 150, 108), Rgb(60, 56, 50), 0.24f, true);
    // The rail's top at 0.1 lies above the scope rings' undersides at 0.0945, so the rings sit in
    // it rather than float.
    b.AddBox({0, 0.094f, -0.16f}, {0.03f, 0.012f, 0.42f}, Rgb(40, 40, 42));  // top rail
  });
}

MeshPtr Shotgun() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 steel = Rgb(50, 50, 54), wood = Rgb(132, 84, 48);
    b.AddBox({0, 0.05f, -0.05f}, {0.05f, 0.065f, 0.24f}, steel);
    b.SetPlacement(AlongForward({0, 0.07f, -0.17f}));
    b.AddCylinder({0, 0, 0}, 0.014f, 0.5f, 8, steel);               // barrel
    b.SetPlacement(AlongForward({0, 0.04f, -0.17f}));
    b.AddCylinder({0, 0, 0}, 0.013f, 0.42f, 8, Shade(steel, 0.8f)); // tube magazine
    b.ResetPlacement();
    AddHandle(b, WeaponHandles::kShotgunPump, wood);
    // The grooves are darker bands 2 mm proud of the pump on each side, from z -0.31 to -0.41,
    // inside its span of -0.29 to -0.43. They don't follow the handle box if that moves.
    for (int i = 0; i < 5; ++i) b.AddBox({0, 0.04f, -0.31f - 0.025f * i}, {0.052f, 0.049f, 0.008f}, Shade(wood, 0.7f));  // its grooves
    b.AddSphere({0, 0.088f, -0.66f}, 0.005f, 3, 6, Rgb(200, 190, 150));  // bead sight
    b.AddBox({0.026f, 0.06f, -0.06f}, {0.004f, 0.03f, 0.08f}, Rgb(20, 20, 22));  // ejection port
    b.AddBox({0, 0.005f, -0.03f}, {0.008f, 0.025f, 0.04f}, steel);  // trigger guard
    AddHandle(b, WeaponHandles::kShotgunGrip, wood);
    b.AddBox({0, 0.02f, 0.22f}, {0.044f, 0.09f, 0.28f}, wood);      // stock
  });
}

MeshPtr SniperRifle() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 stock = Rgb(84, 96, 64), steel = Rgb(38, 38, 42);
    AddHandle(b, WeaponHandles::kSniperForeEnd, stock);
    b.AddBox({0, 0.025f, 0.26f}, {0.046f, 0.1f, 0.26f}, stock);        // butt
    b.AddBox({0, 0.09f, 0.3f}, {0.03f, 0.03f, 0.16f}, stock);          // cheek rest
    b.AddBox({0, 0.07f, -0.02f}, {0.04f, 0.04f, 0.22f}, steel);        // action
    b.SetPlacement(AlongForward({0, 0.07f, -0.13f}));
    b.AddFrustum({0, 0, 0}, 0.014f, 0.01f, 0.62f, 8, steel);           // long barrel
    // The brake starts at -0.72 while the barrel runs on to -0.75, so the thin end of the taper is
    // hidden inside it.
    b.SetPlacement(AlongForward({0, 0.07f, -0.72f}));
    b.AddCylinder({0, 0, 0}, 0.02f, 0.06f, 8, steel);                  // muzzle brake
    b.ResetPlacement();
    Scope(b, 0.135f, -0.05f, 0.3f, steel);
    b.AddBox({0, 0.1f, -0.1f}, {0.014f, 0.04f, 0.02f}, steel);         // mounts
    b.AddBox({0, 0.1f, 0.04f}, {0.014f, 0.04f, 0.02f}, steel);
    AddHandle(b, WeaponHandles::kSniperGrip, stock);
    b.AddBox({0, -0.005f, -0.06f}, {0.03f, 0.04f, 0.07f}, steel);      // box magazine
    b.AddBox({0, 0.028f, 0.39f}, {0.05f, 0.11f, 0.02f}, Rgb(30, 30, 30));  // recoil pad
    b.SetPlacement(At({0.035f, 0.075f, 0.06f}) * Turn(-90.0f, {0, 0, 1}));
    b.AddCylinder({0, 0, 0}, 0.006f, 0.04f, 6, steel);                 // bolt handle
    b.ResetPlacement();
    // The knob is placed in the weapon's axes after the reset. The handle ends at x 0.075 and the
    // ball begins at 0.068, so they join.
    b.AddSphere({0.078f, 0.075f, 0.06f}, 0.01f, 3, 6, steel);
    b.AddBox({0, 0.0f, 0.04f}, {0.008f, 0.02f, 0.03f}, steel);         // trigger guard
  });
}

MeshPtr Knife() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 blade = Rgb(196, 200, 206), handle = Rgb(40, 36, 32);
    AddHandle(b, WeaponHandles::kKnifeHandle, handle);
    b.AddBox({0, 0, -0.02f}, {0.05f, 0.012f, 0.012f}, Shade(blade, 0.6f));  // guard
    // A flat blade tapering to a point, as two thin wedges.
    const glm::vec3 heel0{-0.004f, 0.014f, -0.025f}, heel1{0.004f, 0.014f, -0.025f};
    const glm::vec3 edge0{0, -0.012f, -0.025f}, tip{0, 0.004f, -0.19f};
    b.AddTriangle(heel0, edge0, tip, blade);
    b.AddTriangle(edge0, heel1, tip, Shade(blade, 0.85f));
    b.AddTriangle(heel1, heel0, tip, Shade(blade, 0.7f));
    b.AddTriangle(heel0, heel1, edge0, blade);
  });
}

MeshPtr Grenade() {
  return Built([](MeshBuilder& b) {
    const glm::vec4 olive = Rgb(78, 92, 52), metal = Rgb(150, 150, 140);
    // The ball is drawn by itself; the kGrenadeBody box round it isn't drawn and only tells the
    // hands where to close, so the two must be kept in step by hand.
    b.AddSphere({0, 0.04f, 0}, 0.035f, 5, 8, olive);
    b.AddCylinder({0, 0.07f, 0}, 0.013f, 0.022f, 6, metal);
    b.AddBox({0.015f, 0.06f, 0}, {0.008f, 0.05f, 0.016f}, metal);  // spoon
    b.SetPlacement(At({-0.02f, 0.085f, 0}) * Turn(90.0f, {0, 0, 1}));
    b.AddFrustum({0, -0.003f, 0}, 0.012f, 0.012f, 0.006f, 8, metal);  // pin ring
    b.ResetPlacement();
  });
}

glm::vec4 TerrainColor(const TerrainDesc& d, float height, float normalY, float jitter) {
  // The floor on the span avoids dividing by zero when both heights are equal, and the clamp gives
  // ground outside the range the nearer end colour.
  const float span = std::max(d.highHeight - d.lowHeight, 1e-3f);
  const float t = glm::clamp((height - d.lowHeight) / span, 0.0f, 1.0f);
  glm::vec4 c = glm::mix(d.lowColor, d.highColor, t);
  // A flat face has a normalY of 1. With a steepness of 0.8 the slope colour starts below 0.8 and
  // has taken over fully at 0.65.
  const float steep = glm::clamp((d.steepness - normalY) / 0.15f, 0.0f, 1.0f);
  c = glm::mix(c, d.slopeColor, steep);
  // A jitter of 0.5 changes nothing; with colorJitter 0.1, 0 darkens to 0.9 and 1 brightens to
  // 1.1.
  return Shade(c, 1.0f + (jitter - 0.5f) * 2.0f * d.colorJitter);
}

MeshPtr TerrainFrom(const TerrainDesc& d, const std::function<float(int, int)>& heightAt) {
  MeshBuilder b;
  const int cx = std::max(d.cells.x, 1), cz = std::max(d.cells.y, 1);
  const glm::vec2 step = d.size / glm::vec2(static_cast<float>(cx), static_cast<float>(cz));
  // The grid is centred on the origin and has one more point than cells each way. Neighbouring
  // cells ask for the same point again, so heightAt must give the same answer each time or cracks
  // open between them.
  auto point = [&](int i, int j) {
    return glm::vec3(-d.size.x * 0.5f + step.x * i, heightAt(i, j), -d.size.y * 0.5f + step.y * j);
  };
  // The colour depends on the slope, so the normal is worked out here before AddTriangle computes
  // its own. One colour per triangle, from its mean height, keeps the facets flat.
  auto addTriangle = [&](glm::vec3 a, glm::vec3 bb, glm::vec3 c, float jitter) {
    const glm::vec3 n = glm::normalize(glm::cross(bb - a, c - a));
    b.AddTriangle(a, bb, c, TerrainColor(d, (a.y + bb.y + c.y) / 3.0f, n.y, jitter));
  };
  for (int j = 0; j < cz; ++j)
    for (int i = 0; i < cx; ++i) {
      const glm::vec3 p00 = point(i, j), p10 = point(i + 1, j), p01 = point(i, j + 1), p11 = point(i + 1, j + 1);
      // Counter-clockwise seen from above (+Y), so the faces point up. Each cell is cut along
      // the diagonal from (i+1, j) to (i, j+1), as the height-field collider cuts it, so the
      // ground drawn is the ground walked on.
      addTriangle(p00, p01, p10, Hash(static_cast<float>(i), static_cast<float>(j)));
      // Swapping and offsetting the noise arguments gives the cell's second triangle a shade of
      // its own.
      addTriangle(p10, p01, p11, Hash(static_cast<float>(j) + 0.5f, static_cast<float>(i)));
    }
  return b.Build();
}

template <class Key, size_t N>
const MeshPtr& Cached(std::array<MeshPtr, N>& cache, Key key, MeshPtr (*make)(Key)) {
  // An enum value is the index, so the values must run from 0 without passing Count. at() throws
  // for Count or beyond, before anything is made. Slots are filled without a lock, so calls must
  // not overlap between threads.
  MeshPtr& slot = cache.at(static_cast<size_t>(key));
  if (!slot) slot = make(key);
  return slot;
}
}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Box() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) { b.AddBox({0, 0, 0}, {1, 1, 1}, kWhite); });
  return mesh;
}
std::shared_ptr<const Mesh> MeshLibrary::Sphere() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) { b.AddSphere({0, 0, 0}, 0.5f, 6, 10, kWhite); });
  return mesh;
}
// Stands on y 0 and reaches to 2, as do the cylinder and cone to 1, while the box and sphere are
// centred on the origin. Whoever places one must allow for that.
std::shared_ptr<const Mesh> MeshLibrary::Capsule() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) { b.AddCapsule({0, 0, 0}, 0.5f, 2.0f, 6, 10, kWhite); });
  return mesh;
}
std::shared_ptr<const Mesh> MeshLibrary::Cylinder() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) { b.AddCylinder({0, 0, 0}, 0.5f, 1.0f, 12, kWhite); });
  return mesh;
}
std::shared_ptr<const Mesh> MeshLibrary::Cone() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) { b.AddCone({0, 0, 0}, 0.5f, 1.0f, 12, kWhite); });
  return mesh;
}
std::shared_ptr<const Mesh> MeshLibrary::Plane() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) {
    // The corners run counter-clockwise seen from +Y, so the one face looks up; Quad's looks along
    // +Z.
    b.AddQuad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, kWhite);
  });
  return mesh;
}
std::shared_ptr<const Mesh> MeshLibrary::Quad() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) {
    b.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, kWhite);
  });
  return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::Terrain(const TerrainDesc& desc) {
  const int cx = std::max(desc.cells.x, 1), cz = std::max(desc.cells.y, 1);
  // This must match the cell clamp and step in TerrainFrom, so that the height function is asked
  // at exactly the x and z where the vertex is put. Without a height function the ground is flat
  // at 0.
  const glm::vec2 step = desc.size / glm::vec2(static_cast<float>(cx), static_cast<float>(cz));
  return TerrainFrom(desc, [&](int i, int j) {
    if (!desc.height) return 0.0f;
    return desc.height(-desc.size.x * 0.5f + step.x * i, -desc.size.y * 0.5f + step.y * j);
  });
}

std::shared_ptr<const Mesh> MeshLibrary::TerrainFromGrid(TerrainDesc desc, const std::vector<float>& heights) {
  // Clamped before the row width is taken, so indexing and mesh agree. Heights go row by row along
  // x: 4 by 3 cells need 5 times 4 = 20 values, and point (2, 1) reads index 1 * 5 + 2 = 7.
  desc.cells = glm::max(desc.cells, glm::ivec2(1));
  const size_t columns = static_cast<size_t>(desc.cells.x) + 1;
  return TerrainFrom(desc, [&](int i, int j) {
    const size_t index = static_cast<size_t>(j) * columns + static_cast<size_t>(i);
    return index < heights.size() ? heights[index] : 0.0f;  // a short grid reads as flat, not as a crash
  });
}

std::shared_ptr<const Mesh> MeshLibrary::Prop(PropModel model) {
  static std::array<MeshPtr, static_cast<size_t>(PropModel::Count)> cache;
  // The plus turns the lambda into a plain function pointer, without which the template couldn't
  // deduce Key from it.
  return Cached(cache, model, +[](PropModel m) -> MeshPtr {
    switch (m) {
      case PropModel::Crate: return Crate();
      case PropModel::Barrel: return Barrel();
      case PropModel::Wall: return Wall();
      case PropModel::House: return House();
      case PropModel::Container: return Container();
      case PropModel::Rock: return Rock();
      case PropModel::Tree: return Tree();
      case PropModel::Palm: return Palm();
      case PropModel::Car: return Car();
      case PropModel::Crane: return Crane();
      case PropModel::ShipHull: return ShipHull();
      case PropModel::LampPost: return LampPost();
      case PropModel::Count: break;
    }
    // Gives the function a result on every path; Count itself doesn't get this far, as Cached
    // throws on it first.
    return Crate();
  });
}

std::shared_ptr<const Mesh> MeshLibrary::Weapon(WeaponModel model) {
  static std::array<MeshPtr, static_cast<size_t>(WeaponModel::Count)> cache;
  return Cached(cache, model, +[](WeaponModel m) -> MeshPtr {
    switch (m) {
      case WeaponModel::Pistol: return Pistol();
      case WeaponModel::Carbine: return Carbine();
      case WeaponModel::BattleRifle: return BattleRifle();
      case WeaponModel::Shotgun: return Shotgun();
      case WeaponModel::SniperRifle: return SniperRifle();
      case WeaponModel::Knife: return Knife();
      case WeaponModel::Grenade: return Grenade();
      case WeaponModel::Count: break;
    }
    return Pistol();
  });
}

std::shared_ptr<const Mesh> MeshLibrary::HeldArms(WeaponModel model) {
  static std::array<MeshPtr, static_cast<size_t>(WeaponModel::Count)> cache;
  // A name before :: is looked up among types and namespaces, so this finds the HeldArms class and
  // not the method of the same name around it.
  return Cached(cache, model, +[](WeaponModel m) { return HeldArms::Build(m); });
}

std::shared_ptr<const Mesh> MeshLibrary::MuzzleFlash() {
  static const MeshPtr mesh = Built([](MeshBuilder& b) {
    // A cone of flame forward and four petals round it, each seen from both sides.
    b.SetPlacement(AlongForward({0, 0, 0}));
    b.AddCone({0, 0, 0}, 0.45f, 1.0f, 8, kWhite);
    b.ResetPlacement();
    for (int i = 0; i < 4; ++i) {
      // The petals sit at 45, 135, 225 and 315 degrees about the barrel. Each is a flat triangle
      // reaching 0.9 outwards, given twice in opposite corner orders because a single face has
      // just one front.
      const glm::mat4 turn = Turn(45.0f + 90.0f * static_cast<float>(i), {0, 0, 1});
      const glm::vec3 a = glm::vec3(turn * glm::vec4(0, 0.1f, 0, 1)), tip = glm::vec3(turn * glm::vec4(0, 0.9f, -0.35f, 1));
      const glm::vec3 c = glm::vec3(turn * glm::vec4(0, 0.1f, -0.5f, 1));
      b.AddTriangle(a, tip, c, kWhite);
      b.AddTriangle(a, c, tip, kWhite);
    }
  });
  return mesh;
}

std::shared_ptr<const SkinnedMesh> MeshLibrary::Humanoid(const HumanoidLook& look) {
  // A handful of looks in a run: a list searched in order is all the cache needs.
  static std::vector<std::pair<HumanoidLook, std::shared_ptr<const SkinnedMesh>>> made;
  // Looks are compared by value, so equal ones share a mesh. Entries stay for the whole run, and a
  // look that changes constantly would make this list and its search grow with every new value.
  for (const auto& [known, mesh] : made)
    if (known == look) return mesh;
  made.emplace_back(look, FigureMesh::Build(look));
  return made.back().second;
}

// Goes through the same list, so the default figure is shared with anyone asking for an equal
// look.
std::shared_ptr<const SkinnedMesh> MeshLibrary::DefaultHumanoid() { return Humanoid(HumanoidLook{}); }
