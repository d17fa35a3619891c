/*
 * Walks the active children once, counting cells along the current line and lines across it.
 */
#include "platform/lumo/LumoGrid.h"

#include "platform/core/GameObject.h"

namespace platform {

void LumoGrid::Reposition() {
  int along = 0;   // cell within the line
  int across = 0;  // line
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const bool rows = arrangement == LumoGridArrangement::Horizontal;
    const float x = cellWidth * static_cast<float>(rows ? along : across);
    const float y = -cellHeight * static_cast<float>(rows ? across : along);
    child->SetLocalPosition({x, y, child->localPosition().z});
    // With three cells per line of 200 by 200, the fifth child of a horizontal grid lands at (200,
    // -200). A limit of 0 never wraps.
    if (++along >= maxPerLine && maxPerLine > 0) {
      along = 0;
      ++across;
    }
  }
}

}  // namespace platform
