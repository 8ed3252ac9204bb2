#pragma once
// Sits beside the damage indicator and shows every arrow posted to the hub while it is on;
// it takes itself off the hub when switched off, since the hub outlives the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class DamageIndicator;

class DamageIndicatorLink : public Component {
 public:
  Ref<DamageIndicator> indicator;  // the package's indicator; the one on this object if empty

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  ListenerId listener_;  // on the hub while enabled
};
