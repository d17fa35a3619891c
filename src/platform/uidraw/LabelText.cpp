/*
 * Turns a label's font settings into the pixel line height used for drawing and the text extent
 * used for layout.
 */
#include "platform/uidraw/LabelText.h"

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiFonts.h"

namespace platform {

FontWeight LabelWeight(const LumoLabel& label) {
  return label.bold ? FontWeight::Bold : FontWeight::Regular;
}

float LabelLineHeight(const LumoLabel& label, glm::ivec2 screenSize) {
  const LumoRoot* root = label.root();
  // A label outside any root has height 0, for which LayoutText places no glyphs.
  if (!root) return 0;
  float scale = 1;
  if (!label.anchorToScreen) {
    // The length of the label's up axis seen from the root: the scale of everything between.
    const glm::mat4 toRoot = glm::inverse(root->transform().localToWorldMatrix()) *
                             label.transform().localToWorldMatrix();
    // With a parent scaled by 2, the length is 2, so font size 20 counts as 40 units.
    scale = glm::length(glm::vec3(toRoot[1]));
  }
  return static_cast<float>(label.fontSize) * root->PixelsPerUnit(screenSize) * scale;
}

glm::vec2 MeasureLabel(const LumoLabel& label) {
  return MeasureText(*UiFont(LabelWeight(label)), label.text, static_cast<float>(label.fontSize));
}

}  // namespace platform
