#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// Where an element of the engine UI sits inside its parent's rectangle, in canvas units.
// `anchorMin` and `anchorMax` pick a region of the parent (0..1 on each axis); the element
// is that region grown by `sizeDelta`, its `pivot` point placed `anchoredPosition` away
// from the same point of the region. With both anchors at one point this is a plain size
// and position; with anchors apart the element stretches with its parent and `sizeDelta`
// holds how much larger than the region it is (negative: inset).
//
// The object's transform adds to this, so tweens of position and scale move UI elements
// too: its local x and y shift the element, its local x and y scale grow it about the pivot
// (and everything below it). Rotation is not applied.
class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // The element's lower-left and upper-right corners relative to the anchor region's
  // corners; setting one keeps the opposite edge where it is.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Anchors over the whole parent and no offsets: the element covers its parent.
  void Stretch();
};

}  // namespace platform
