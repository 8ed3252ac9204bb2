#pragma once
// Lines up the boxes under it in a row or a column, from the top left, with padding and
// spacing, and grows itself to hold them: the content of a scrolling list of levels or
// weapons. Inactive children take no room. Children's scale does not move their neighbours.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class UiLayoutGroup : public Component {
 public:
  enum class Direction { Horizontal, Vertical };

  Direction direction = Direction::Horizontal;
  float spacing = 0.0f;           // between neighbours, canvas units
  glm::vec4 padding{0.0f};        // left, right, top, bottom
  bool fitContent = true;         // set own size along the direction to what the children need

  void Arrange();                 // the interface system calls it every frame before layout is read
};
