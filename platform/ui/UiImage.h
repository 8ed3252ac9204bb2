#pragma once
// A picture in a box: a solid colour (with rounded corners if asked) or one of the interface's
// icons, and a fill amount that shows only part of it: from one side (health and reload bars)
// or as a clockwise sweep round the centre (cool-down dials).
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiIcon.h"
#include "platform/ui/UiRect.h"

class UiImage : public UiGraphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 top, 1 right, 2 bottom, 3 left.
  UiIcon sprite = UiIcon::None;      // None: a plain rectangle
  float cornerRadius = 0.0f;         // canvas units; plain rectangles only
  bool preserveAspect = false;       // an icon keeps its square shape inside the box
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;           // 0..1, read only with a fill method
  int fillOrigin = 0;                // see above
  bool fillClockwise = true;         // Radial360 only

  void Draw(UiDrawContext& context, const UiPlacement& placement, float opacity) override;

  // The part of `rect` a side fill shows (the whole rect without a side fill).
  UiRect FilledRect(const UiRect& rect) const;

 private:
  void DrawBody(UiDrawContext& context, const UiRect& rect, float radius, const glm::vec4& color) const;
  void DrawRounded(UiDrawContext& context, const UiRect& rect, float radius, const glm::vec4& color) const;
  void DrawRadial(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
  UiRect SpriteRect(const UiRect& rect) const;
};
