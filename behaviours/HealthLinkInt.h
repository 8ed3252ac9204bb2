#pragma once
// A health link that hands the field out as a whole number.
#include <cstdint>

#include "behaviours/HealthLink.h"

class HealthLinkInt : public HealthLink {
 public:
  int32_t Read() const { return static_cast<int32_t>(ReadValue()); }
  void Write(int32_t value) const { WriteValue(static_cast<float>(value)); }
};
