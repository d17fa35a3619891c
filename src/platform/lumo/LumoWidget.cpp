/*
 * Works out a widget's drawn alpha and its pixel rectangle, both by looking up the hierarchy on
 * each call: the nearest panel fades it, the nearest root sets its scale. Both ways of placing end
 * in root units before one shared conversion to pixels.
 */
#include "platform/lumo/LumoWidget.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"

namespace platform {

float LumoWidget::FinalAlpha() const {
  const float own = std::clamp(color.a, 0.0f, 1.0f);
  const LumoPanel* p = panel();
  return p ? own * p->FinalAlpha() : own;
}

LumoPanel* LumoWidget::panel() const {
  return LumoPanel::NearestTo(gameObject());
}

LumoRoot* LumoWidget::root() const {
  return LumoRoot::NearestTo(gameObject());
}

std::optional<ScreenRect> LumoWidget::PixelRect(glm::ivec2 screenSize) const {
  const LumoRoot* r = root();
  if (!r) return std::nullopt;
  glm::vec2 low;
  glm::vec2 high;
  if (anchorToScreen) {
    const glm::vec2 screen = r->ScreenSizeInUnits(screenSize);
    // Root units start at the screen's centre, hence the 0.5: on a screen of 1080 by 1920 units,
    // anchorMin 0 0 gives -540 -960.
    low = screen * (anchorMin - 0.5f) + offsetMin;
    high = screen * (anchorMax - 0.5f) + offsetMax;
  } else {
    // The corners through the transforms below the root; a rotated widget gets the box
    // around its turned corners.
    const glm::mat4 toRoot =
        glm::inverse(r->transform().localToWorldMatrix()) * transform().localToWorldMatrix();
    // Size 100 with pivot 0.5 spans -50 to 50; with pivot 0 it spans 0 to 100.
    const glm::vec2 a = -pivot * size;
    const glm::vec2 b = (1.0f - pivot) * size;
    low = glm::vec2(std::numeric_limits<float>::max());
    high = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {a, b, glm::vec2(a.x, b.y), glm::vec2(b.x, a.y)}) {
      const glm::vec2 p(toRoot * glm::vec4(corner, 0.0f, 1.0f));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  return ScreenRect::FromCorners(r->UnitsToPixels(low, screenSize),
                                 r->UnitsToPixels(high, screenSize));
}

}  // namespace platform
