#pragma once
// The picture-quality row of the options screen: each tap steps Low, Medium, High and round
// again, sets the device's quality level at once (the renderer reads it every frame) and keeps
// the choice under "QualityLevel", which the next start reads unless `--quality` is given.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "progress/SavedKeys.h"

class UiText;

class QualitySetting : public Component {
 public:
  static constexpr int kLevels = 3;  // the levels that draw differently: 0 Low, 1 Medium, 2 High
  Ref<UiText> label;                 // says the level in words

  static std::string NameOf(int level);  // "Low", "Medium", "High" (any higher level draws as High)

  void ChangeState();  // the next level, saved at once
  void OnStarted() override;

 private:
  void Show(int level) const;
};
