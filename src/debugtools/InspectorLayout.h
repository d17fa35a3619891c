#pragma once

#include <glm/glm.hpp>

namespace Tolvane {

// Where the inspector's parts sit on a screen, in pixels from the top-left corner: a title
// bar, the object tree below it and the selected object's details below the tree, all in a
// pane down the left side, so the game stays in view to its right. Sizes grow with the
// window's height, so the text keeps its share of a larger screen.
struct InspectorLayout {
  float scale = 1;  // 1 on a window 960 pixels high
  float paneWidth = 0;
  float padding = 0;
  float rowHeight = 0;    // title bar and tree rows
  int rowFont = 0;        // line height of a row's text
  float indent = 0;       // per level of depth
  float toggleWidth = 0;  // the fold mark before a name
  int treeRows = 0;       // rows the tree can show at once
  float treeTop = 0;
  float lineHeight = 0;  // detail lines
  int lineFont = 0;
  int detailLines = 0;  // lines below the tree when it shows all its rows

  static InspectorLayout For(glm::ivec2 screen);
  // Detail lines that fit below a tree showing `shownRows` rows.
  int DetailLinesBelow(int shownRows, float screenHeight) const;
  float DetailsTop(int shownRows) const;
};

}  // namespace Tolvane
