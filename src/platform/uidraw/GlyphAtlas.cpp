/*
 * Bakes glyphs on demand into one coverage image and remembers where each one lies. A caller turns
 * its line height into a class with SizeClassFor, asks Glyph for the entry, and uploads the rows
 * TakeDirtyRows reports. Once a glyph finds no room, new ones are refused until Clear, while those
 * already baked are still served.
 */
#include "platform/uidraw/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

constexpr int kSmallestClass = 4;
constexpr float kStepsPerOctave = 8;
constexpr float kExactBelow = 32;  // small text, where a pixel shows, is baked at its own size

// The weight sits from bit 56, the class from bit 32 and the glyph in the low 32 bits. The
// unsigned cast keeps a negative index from spreading its sign over the other two.
uint64_t GlyphKey(FontWeight weight, int sizeClass, int glyphIndex) {
  return (static_cast<uint64_t>(weight) << 56) | (static_cast<uint64_t>(sizeClass) << 32) |
         static_cast<uint32_t>(glyphIndex);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const FontFace> regular,
                       std::shared_ptr<const FontFace> bold, glm::ivec2 size)
    : size_(size),
      faces_{std::move(regular), std::move(bold)},
      pixels_(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), 0),
      // Glyphs go below the white block's rows.
      packer_(size - glm::ivec2(0, kWhiteBlock + kPadding), kPadding) {
  if (size.x < 64 || size.y < 64) throw std::invalid_argument("GlyphAtlas size");
  MarkDirty(0, size.y);
  for (int y = 0; y < kWhiteBlock; ++y)
    std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * size.x, kWhiteBlock, uint8_t{255});
}

const FontFace* GlyphAtlas::face(FontWeight weight) const {
  return faces_[weight == FontWeight::Bold ? 1 : 0].get();
}

int GlyphAtlas::SizeClassFor(float lineHeight) {
  // Written as a negated test so that NaN also comes here and ends up in the smallest class. A
  // height of 20.4 gives 20, and 2 gives 4.
  if (!(lineHeight > kExactBelow))
    return std::max(kSmallestClass,
                    static_cast<int>(std::lround(std::isnan(lineHeight) ? 0 : lineHeight)));
  // For a height of 50, 8 * log2(50 / 32) is about 5.15, so step 5 is taken and the class is 49.
  const float step = std::round(kStepsPerOctave * std::log2(lineHeight / kExactBelow));
  const float cls = std::round(kExactBelow * std::exp2(step / kStepsPerOctave));
  return static_cast<int>(std::min(cls, static_cast<float>(kLargestClass)));
}

const AtlasGlyph* GlyphAtlas::Glyph(FontWeight weight, int sizeClass, int glyphIndex) {
  const uint64_t key = GlyphKey(weight, sizeClass, glyphIndex);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const FontFace* f = face(weight);
  if (full_ || !f) return nullptr;

  const float scale = static_cast<float>(sizeClass) / static_cast<float>(f->lineAdvance());
  const glm::ivec4 box = f->BitmapBox(glyphIndex, scale);
  AtlasGlyph glyph;
  glyph.size = {std::max(0, box.z - box.x), std::max(0, box.w - box.y)};
  glyph.offset = {box.x, box.y};
  // A glyph without ink takes no room but is still stored below, so it is measured only once.
  if (glyph.size.x > 0 && glyph.size.y > 0) {
    // One shelf height per class (a little over the line), so a class's glyphs pack together.
    const auto at = packer_.Insert(glyph.size, sizeClass + sizeClass / 4);
    if (!at) {
      full_ = true;
      return nullptr;
    }
    // The packer counts from below the white block, so its row 0 is row 5 of the image.
    glyph.atlasMin = *at + glm::ivec2(0, kWhiteBlock + kPadding);
    uint8_t* out =
        pixels_.data() + static_cast<size_t>(glyph.atlasMin.y) * size_.x + glyph.atlasMin.x;
    f->Rasterize(glyphIndex, scale, out, glyph.size.x, glyph.size.y, size_.x);
    MarkDirty(glyph.atlasMin.y, glyph.atlasMin.y + glyph.size.y);
  }
  // Map entries stay at their address when the map grows, so returned pointers hold until Clear.
  return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  packer_.Reset();
  full_ = false;
  const size_t firstGlyphRow = kWhiteBlock + kPadding;
  // Old coverage has to be wiped: Rasterize writes only the glyph's own box, and leftovers in the
  // padding would bleed into its edges when filtered.
  std::fill(pixels_.begin() + static_cast<ptrdiff_t>(firstGlyphRow * size_.x), pixels_.end(),
            uint8_t{0});
  MarkDirty(0, size_.y);
}

glm::ivec2 GlyphAtlas::TakeDirtyRows() {
  const glm::ivec2 rows = dirtyRows_;
  // The range is forgotten here, so the caller must upload the returned rows or their changes are
  // lost to it.
  dirtyRows_ = {0, 0};
  return rows;
}

void GlyphAtlas::MarkDirty(int first, int end) {
  // Equal ends mean nothing is pending. Otherwise one range spans both: 5..20 and 100..110 become
  // 5..110, including the unchanged rows between.
  if (dirtyRows_.x == dirtyRows_.y)
    dirtyRows_ = {first, end};
  else
    dirtyRows_ = {std::min(dirtyRows_.x, first), std::max(dirtyRows_.y, end)};
}

}  // namespace platform
