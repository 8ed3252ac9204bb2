#pragma once
// The picture through a rifle scope, drawn over the whole screen: black everywhere but one
// round opening in the middle, its edge sharp (a pixel of smoothing, no blur), and the reticle
// over the opening: fine cross hairs, heavy posts coming in from the rim, and range marks
// every tenth of the opening's radius along the horizontal and the lower vertical hair. Put it
// in a box that fills its canvas; the opening follows the screen's shorter side, so it is round
// and whole at any shape of window.
#include "platform/ui/UiGraphic.h"

class ScopeMask : public UiGraphic {
 public:
  float opening = 0.92f;  // the opening's diameter, as a share of the box's shorter side

  void Draw(UiDrawContext& context, const UiPlacement& placement, float opacity) override;
};
