#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Places rectangles in a fixed area row by row ("shelves"). Each shelf holds rectangles of
// one height class: glyphs of one font size share a shelf height however tall each glyph
// is, so their shelves fill up side by side and a placement is one pass over the shelves.
class ShelfPacker {
 public:
  ShelfPacker(glm::ivec2 size, int padding) : size_(size), padding_(padding) {}

  // The top-left corner given to a rectangle of `size` on a shelf `shelfHeight` high (the
  // rectangle's own height when that is more), with `padding` empty pixels kept to its right
  // and below it; none when the area is full.
  std::optional<glm::ivec2> Insert(glm::ivec2 size, int shelfHeight = 0);
  void Reset() { shelves_.clear(); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int usedWidth = 0;
  };

  glm::ivec2 size_;
  int padding_;
  std::vector<Shelf> shelves_;
};

}  // namespace platform
