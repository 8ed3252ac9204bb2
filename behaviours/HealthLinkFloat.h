#pragma once
// A health link that hands the field out as a float.
#include "behaviours/HealthLink.h"

class HealthLinkFloat : public HealthLink {
 public:
  float Read() const { return ReadValue(); }
  void Write(float value) const { WriteValue(value); }
};
