#include "debugtools/InspectorLayout.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {
namespace {

// The share of the screen's height the tree may take; the details have the rest.
constexpr float kTreeShare = 0.6f;

}  // namespace

InspectorLayout InspectorLayout::For(glm::ivec2 screen) {
  const glm::vec2 size = glm::max(glm::vec2(screen), glm::vec2(1.0f));
  InspectorLayout l;
  l.scale = std::clamp(size.y / 960.0f, 0.75f, 4.0f);
  l.padding = std::round(6 * l.scale);
  l.rowHeight = std::round(22 * l.scale);
  l.rowFont = static_cast<int>(std::round(15 * l.scale));
  l.indent = std::round(12 * l.scale);
  l.toggleWidth = std::round(14 * l.scale);
  l.lineHeight = std::round(18 * l.scale);
  l.lineFont = static_cast<int>(std::round(14 * l.scale));
  // Under half a phone-shaped window, so a tap in the middle of the screen (where the game's
  // screens want it) still reaches the game; on a wide one no wider than its text needs.
  l.paneWidth = std::round(std::min(size.x * 0.46f, 420 * l.scale));
  l.paneWidth = std::max(l.paneWidth, std::min(size.x, 160 * l.scale));
  l.treeTop = l.rowHeight;
  l.treeRows = std::max(1, static_cast<int>((size.y * kTreeShare - l.treeTop) / l.rowHeight));
  l.detailLines = l.DetailLinesBelow(1, size.y);
  return l;
}

float InspectorLayout::DetailsTop(int shownRows) const {
  return treeTop + static_cast<float>(std::max(shownRows, 1)) * rowHeight + padding;
}

int InspectorLayout::DetailLinesBelow(int shownRows, float screenHeight) const {
  const float room = screenHeight - DetailsTop(shownRows) - 2 * padding;
  return std::max(0, static_cast<int>(room / lineHeight));
}

}  // namespace Tolvane
