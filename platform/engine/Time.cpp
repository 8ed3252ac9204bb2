/*
 * Keeps one process-wide set of clocks, moved on one frame at a time by Advance and otherwise only
 * read. Real seconds go to the real clock as they are and to the game clock times the scale, so a
 * scale of 0 freezes game time while real time runs on.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace {
struct Clocks {
  // Totals are doubles so that small frame steps still count after hours of play; the float
  // getters narrow them on reading.
  double time = 0;             // game time
  double real = 0;             // real time
  double levelLoadAt = 0;      // game time of the last replacing load
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  float fixedStep = 0.02f;
  int frames = 0;
} g_clocks;
}  // namespace

float Time::deltaTime() { return g_clocks.delta; }
float Time::unscaledDeltaTime() { return g_clocks.unscaledDelta; }
float Time::time() { return static_cast<float>(g_clocks.time); }
float Time::timeSinceLevelLoad() { return static_cast<float>(g_clocks.time - g_clocks.levelLoadAt); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_clocks.real); }
float Time::fixedDeltaTime() { return g_clocks.fixedStep; }
float Time::timeScale() { return g_clocks.scale; }
int Time::frameCount() { return g_clocks.frames; }
double Time::timeExact() { return g_clocks.time; }
double Time::realtimeExact() { return g_clocks.real; }

void Time::SetTimeScale(float scale) { g_clocks.scale = std::max(0.0f, scale); }
void Time::SetFixedDeltaTime(float seconds) { g_clocks.fixedStep = std::max(0.0001f, seconds); }

void Time::Reset() { g_clocks = Clocks{}; }

void Time::Advance(double realSeconds) {
  g_clocks.unscaledDelta = static_cast<float>(realSeconds);
  // With 0.02 real seconds at scale 0.5, delta is 0.01.
  g_clocks.delta = static_cast<float>(realSeconds * g_clocks.scale);
  g_clocks.real += realSeconds;
  g_clocks.time += realSeconds * g_clocks.scale;
  ++g_clocks.frames;
}

void Time::MarkLevelLoad() { g_clocks.levelLoadAt = g_clocks.time; }
