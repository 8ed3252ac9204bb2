#pragma once
// The clocks the game reads. Game time is scaled by `timeScale`; real time is not. The world
// advances them once per frame; everything else only reads them. The scale and the physics step
// are set through GameSpeed alone.

class Time {
 public:
  static float deltaTime();              // scaled seconds since the previous frame
  static float unscaledDeltaTime();      // real seconds since the previous frame
  static float time();                   // scaled seconds since start
  static float timeSinceLevelLoad();     // scaled seconds since the last replacing scene load
  static float realtimeSinceStartup();   // real seconds since start
  static float fixedDeltaTime();         // game seconds per physics step
  static float timeScale();
  static int frameCount();               // frames completed

  // Precise clocks for the engine's own bookkeeping (timers, routine waits).
  static double timeExact();
  static double realtimeExact();

 private:
  friend class World;
  friend class GameSpeed;
  static void SetTimeScale(float scale);         // clamped to >= 0
  static void SetFixedDeltaTime(float seconds);  // clamped to >= 0.0001
  static void Reset();
  static void Advance(double realSeconds);  // one frame
  static void MarkLevelLoad();
};
