#pragma once
// On every bot of a team match: links it to the pool that made it, tells the pool of its death
// once, and removes the body three seconds later, or at once when the match ends while the bot
// still stands.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class MultiplayerPool;

class MultiplayerPoolIdentifier : public Component {
 public:
  static constexpr float kBodyStays = 3.0f;  // game seconds a body lies before it goes

  Ref<MultiplayerPool> referencePool;        // the pool that made this bot

  MultiplayerPoolIdentifier();

  void OnNpcDeath();   // bound to the bot's death on the template
  void DestroySelf();

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void LeaveMatchEnd();

  ListenerId matchEndListener_;  // on the scoreboard's match-end notification
};
