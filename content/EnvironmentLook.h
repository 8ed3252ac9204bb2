#pragma once
// How one environment looks and feels on top of its layout: ground colours, the palette that
// tints its props, sky, ambient light, fog, sun, weather, night lamps and water.
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "types/EnvironmenName.h"

enum class Weather { Clear, Rain, Snow };

struct EnvironmentLook {
  EnvironmenName name = EnvironmenName::Snow;  // also the scene's name
  std::string layout;                          // which layout it dresses
  glm::vec3 groundLow{0.55f, 0.62f, 0.30f};    // valley colour
  glm::vec3 groundHigh{0.72f, 0.70f, 0.52f};   // hill-top colour
  glm::vec3 groundSlope{0.52f, 0.46f, 0.38f};  // steep faces
  float groundHighHeight = 12.0f;              // metres at which the ground is all groundHigh
  std::map<std::string, glm::vec3> tints;      // palette colours the layout's props name
  glm::vec3 skyTop{0.24f, 0.45f, 0.78f};       // straight up
  glm::vec3 skyHorizon{0.72f, 0.80f, 0.88f};   // at eye level
  glm::vec3 skyBottom{0.50f, 0.50f, 0.48f};    // below the horizon
  float sunGlow = 1.0f;                        // disc and halo strength
  glm::vec3 ambientSky{0.42f, 0.50f, 0.62f};   // cool light from above
  glm::vec3 ambientGround{0.26f, 0.24f, 0.20f};// bounce light from below
  glm::vec3 fogColor{0.70f, 0.78f, 0.86f};     // what distance fades into
  float fogDensity = 0.004f;                   // per metre
  glm::vec3 sunColor{1.0f, 0.93f, 0.80f};      // warm
  float sunIntensity = 1.0f;                   // multiplies the colour
  float sunPitch = -45.0f;                     // degrees below the horizon it shines down at
  float sunYaw = 30.0f;                        // degrees round from -Z
  Weather weather = Weather::Clear;            // what falls from the sky
  bool lampsLit = false;                       // lamp posts shine (night)
  glm::vec3 lampColor{1.0f, 0.85f, 0.55f};     // sodium orange
  float lampIntensity = 1.6f;                  // multiplies the colour
  float lampRange = 18.0f;                     // metres a lamp reaches
  bool hasWater = false;                       // a sea or lake plane
  float waterLevel = 0.0f;                     // metres
  glm::vec3 waterColor{0.16f, 0.34f, 0.46f};   // its surface
};
