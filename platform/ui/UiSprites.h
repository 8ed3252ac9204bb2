#pragma once
// Paints every UiIcon, and the soft disc that rounds rectangle corners, into one texture atlas
// with smooth edges, and tells where each sits. The texture is made once per overlay.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiIcon.h"

class Overlay;

class UiSprites {
 public:
  static constexpr int kCell = 64;     // pixels per icon
  static constexpr int kColumns = 8;
  static constexpr int kRows = 3;

  UiSprites() = default;
  // The atlas texture in this overlay, made on first use (and the atlas painted then, so an
  // interface that is never drawn, as in a headless run, never paints it).
  uint32_t Texture(Overlay& overlay);
  // Texture coordinates of an icon's cell: top-left and bottom-right, as the image is stored.
  void IconUv(UiIcon icon, glm::vec2& topLeft, glm::vec2& bottomRight) const;
  void DiscUv(glm::vec2& topLeft, glm::vec2& bottomRight) const;  // for rounded corners
  const std::vector<uint8_t>& pixels();  // the atlas, painted on first use

 private:
  void CellUv(int cell, glm::vec2& topLeft, glm::vec2& bottomRight) const;
  void Paint(int cell, float (*shape)(glm::vec2));

  std::vector<uint8_t> rgba_;          // the atlas, white with coverage in alpha; empty until painted
  const Overlay* overlay_ = nullptr;   // which overlay holds our texture
  uint32_t texture_ = 0;               // its id there
};
