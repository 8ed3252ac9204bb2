#pragma once
// Where a health bar reads the health it shows. Whatever knows the health (a link into a
// game component, a test's stand-in) implements it beside Component.
class HealthBarFeed {
 public:
  virtual ~HealthBarFeed() = default;

  virtual float HealthBarValue() const = 0;  // current health; 0 or less is empty
};
