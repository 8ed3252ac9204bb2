/*
 * Puts the scripted player into the world and turns its state and the frame costs into one line of
 * text. Start stores the pointer that ended and Summary read; while it is null, ended stays false
 * and Summary writes a plain run line. With bench on, AfterFrame hands each frame's costs to the
 * figures, and Summary puts their text at the end.
 */
#include "app/AutoplayRun.h"

#include <cstdio>

#include "content/AutoPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

void AutoplayRun::Start(World& world) {
  GameObject* object = world.Create("AutoPlayer");
  world.KeepAcrossLoads(object);
  player_ = object->AddComponent<AutoPlayer>();
}

bool AutoplayRun::ended() const { return player_ && player_->outcome() != AutoPlayer::Outcome::Playing; }

void AutoplayRun::AfterFrame(const World& world) {
  if (!bench_) return;
  const double physics = world.SecondsIn(world.system<PhysicsWorld>());
  const double draw = world.SecondsIn(world.system<Renderer>());
  // What physics and drawing did not take counts as logic: a 10 ms frame with 3 ms of physics and
  // 4 ms of drawing leaves 3 ms.
  const double logic = world.lastFrameSeconds() - physics - draw;
  const NpcRegistry* npcs = world.system<NpcRegistry>();
  figures_.Add(logic * 1e3, physics * 1e3, draw * 1e3, npcs ? npcs->count() : 0);
  const Renderer* renderer = world.system<Renderer>();
  const RenderStats drawn = renderer ? renderer->stats() : RenderStats{};
  figures_.AddFrame(world.lastFrameSeconds() * 1e3, drawn.drawCalls, drawn.triangles);
}

std::string AutoplayRun::Summary(int frames, double wallSeconds) const {
  const double game = Time::timeExact();
  char text[256];
  if (!player_) {  // a timed run without the scripted player: only the frames and their cost
    // Speed is game seconds per wall second, so 120 in 10 gives 12.0; a zero wall time gives 0.0
    // instead of a division.
    std::snprintf(text, sizeof text, "run: frames=%d game_s=%.2f wall_s=%.2f speed=%.1f", frames, game, wallSeconds,
                  wallSeconds > 0 ? game / wallSeconds : 0.0);
    // Added here with or without bench; a run that gathered no frames shows zero spreads.
    return text + figures_.Summary();
  }
  const char* result = !ended() ? "unfinished" : player_->outcome() == AutoPlayer::Outcome::Won ? "won" : "lost";
  if (player_->teamMatch()) {
    std::snprintf(text, sizeof text, "result: %s teamA=%d teamB=%d target=%d deaths=%d frames=%d game_s=%.2f wall_s=%.2f speed=%.1f",
                  result, player_->teamALosses(), player_->teamBLosses(), player_->lossTarget(), player_->deaths(), frames, game,
                  wallSeconds, wallSeconds > 0 ? game / wallSeconds : 0.0);
    return bench_ ? text + figures_.Summary() : text;
  }
  std::snprintf(text, sizeof text, "result: %s kills=%d/%d headkills=%d waves=%d frames=%d game_s=%.2f wall_s=%.2f speed=%.1f",
                result, player_->kills(), player_->killTarget(), player_->headKills(), player_->waves(), frames, game, wallSeconds,
                wallSeconds > 0 ? game / wallSeconds : 0.0);
  return bench_ ? text + figures_.Summary() : text;
}
