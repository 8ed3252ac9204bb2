#pragma once
// The renderer of headless runs: no pictures, but the overlay is still emptied every frame so
// the interface toolkit behaves as it does with a window.
#include "platform/render/Renderer.h"

class NullRenderer : public Renderer {
 public:
  bool RequestScreenshot(const std::string& pngPath) override;
  void EndOfFrame(World& world) override;
};
