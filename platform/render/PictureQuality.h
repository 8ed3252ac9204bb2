#pragma once
// What a device's quality level changes in how the picture is made. Never what is in it: every
// object is drawn at every level, and the interface is always drawn at the window's own size.
// Each level down is meant to cost clearly less than the one above (a fifth of a frame or more
// on a two-thread software renderer), so the ladder is mostly resolution; the features a level
// turns on are what the world pass's mesh shader is built with (see docs/design.md).
struct PictureQuality {
  float renderScale = 1.0f;  // the world's resolution, as a share of the window's on each axis (above 1 smooths edges)
  float fogCut = 0.01f;      // the world is drawn out to where fog leaves this share of a colour
  int lamps = 8;             // the most point lights that light one mesh
  int shadowMap = 0;         // texels a side of the sun's depth map; 0 draws no sun shadows
  int textureDetail = 2;     // surface textures: 0 none (vertex colours alone), 1 half size, 2 full

  bool sunShadows() const { return shadowMap > 0; }
  bool drawsAtWindowSize() const { return renderScale == 1.0f; }  // straight into the window
  static constexpr int kLevels = 6;
  static PictureQuality ForLevel(int level);  // clamped to the levels there are
};
