#pragma once

#include "platform/core/Component.h"

namespace platform {

enum class LumoGridArrangement {
  Horizontal,  // fill a row left to right, then the next row below
  Vertical,    // fill a column top to bottom, then the next column to the right
};

// Lays its children out in cells of `cellWidth` by `cellHeight` UI units. The first cell is
// at the grid's own origin; lines hold `maxPerLine` cells (0: one endless line).
class LumoGrid : public Component {
 public:
  LumoGridArrangement arrangement = LumoGridArrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;

  // Places the active children in sibling order by their local x and y (z is kept).
  // Inactive children keep their place and take no cell.
  void Reposition();
};

}  // namespace platform
