#pragma once
// A health bar's source of the current health: a component and the name of one of its number
// fields. A missing component, or a name the component has no field for, reads 0 and takes no
// writes. The integer and float variants differ only in the value type they hand out.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/packages/HealthBarFeed.h"

class HealthLink : public Component, public HealthBarFeed {
 public:
  Ref<Component> target;  // whose field is read
  std::string fieldName;  // which one, spelled as the component's type lists it

  float HealthBarValue() const override { return ReadValue(); }

 protected:
  float ReadValue() const;
  void WriteValue(float value) const;
};
