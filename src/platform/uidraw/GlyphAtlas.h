#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/uidraw/FontFace.h"
#include "platform/uidraw/ShelfPacker.h"

namespace platform {

enum class FontWeight { Regular, Bold };

// Where one rasterised glyph sits in the atlas, in atlas pixels (rows from the top).
struct AtlasGlyph {
  glm::ivec2 atlasMin{0};  // the bitmap's top-left pixel
  glm::ivec2 size{0};      // 0 x 0 for glyphs without ink (the space)
  glm::ivec2 offset{0};    // the bitmap's top-left from the pen on the baseline, y down
};

// The coverage of every glyph the UI has drawn, in one single-channel image, so text of any
// size and weight shares one texture (and one draw call with the flat colours, which sample
// the white block in the corner). Glyphs are rasterised the first time they are asked for,
// at a size class near the line height they are drawn at: text is crisp at its pixel size
// without an atlas for every size a tween passes through.
class GlyphAtlas {
 public:
  static constexpr glm::ivec2 kDefaultSize{2048, 2048};
  // Class line heights are whole pixels up to 32, then step by 2^(1/8) (about 9 %) up to
  // this; larger text is scaled up.
  static constexpr int kLargestClass = 256;

  // A face may be null (its font file could not be read): that weight then has no glyphs,
  // and the white block still serves the flat colours.
  GlyphAtlas(std::shared_ptr<const FontFace> regular, std::shared_ptr<const FontFace> bold,
             glm::ivec2 size = kDefaultSize);

  // Null when that weight has no face.
  const FontFace* face(FontWeight weight) const;
  // The line height in pixels of the class that text `lineHeight` pixels high is drawn from.
  static int SizeClassFor(float lineHeight);

  // The glyph of `face(weight)` at that size class, rasterised on first use. Null when the
  // atlas has no room for it (full() is true from then until Clear()) or the weight has no
  // face.
  const AtlasGlyph* Glyph(FontWeight weight, int sizeClass, int glyphIndex);
  // Forgets every glyph (the white block stays); glyphs handed out before are invalid.
  void Clear();

  bool full() const { return full_; }
  glm::ivec2 size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // The rows whose pixels changed since the last call, as [first, end) (empty when none),
  // so the drawer uploads only those.
  glm::ivec2 TakeDirtyRows();
  // A texel inside the fully covered block; flat-coloured quads sample it.
  glm::vec2 whitePixel() const { return glm::vec2(kWhiteBlock) * 0.5f; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  static constexpr int kWhiteBlock = 4;
  static constexpr int kPadding = 1;  // empty texels between glyphs: no bleed when filtered

  void MarkDirty(int first, int end);

  glm::ivec2 size_;
  std::shared_ptr<const FontFace> faces_[2];
  std::vector<uint8_t> pixels_;
  ShelfPacker packer_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  glm::ivec2 dirtyRows_{0, 0};
  bool full_ = false;
};

}  // namespace platform
