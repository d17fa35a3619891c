/*
 * Packs rectangles first-fit onto shelves stacked downwards from y 0.
 */
#include "platform/uidraw/ShelfPacker.h"

#include <algorithm>

namespace platform {

std::optional<glm::ivec2> ShelfPacker::Insert(glm::ivec2 size, int shelfHeight) {
  if (size.x < 0 || size.y < 0) return std::nullopt;
  const int width = size.x + padding_;
  const int height = std::max(size.y, shelfHeight) + padding_;
  if (width > size_.x) return std::nullopt;
  for (Shelf& shelf : shelves_) {
    // Heights must match exactly. With padding 1, a 5x7 glyph on shelf height 12 takes 6 pixels of
    // a 13-high shelf, the same shelf as a 5x9 one.
    if (shelf.height == height && shelf.usedWidth + width <= size_.x) {
      const glm::ivec2 at{shelf.usedWidth, shelf.y};
      shelf.usedWidth += width;
      return at;
    }
  }
  const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  if (y + height > size_.y) return std::nullopt;
  shelves_.push_back({y, height, width});
  return glm::ivec2{0, y};
}

}  // namespace platform
