#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

namespace platform {

// One TrueType font file held in memory: its metrics in font units and the rasterising of
// single glyphs. Loading throws std::runtime_error naming the file when it is missing or
// not a font.
class FontFace {
 public:
  static std::shared_ptr<const FontFace> Load(const std::filesystem::path& file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Font units from the top of one line to the top of the next.
  int lineAdvance() const { return ascent_ - descent_ + lineGap_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // negative: below the baseline

  // The glyph of a code point; 0 (the font's "missing" glyph) when it has none.
  int GlyphIndex(char32_t codePoint) const;
  int AdvanceWidth(int glyph) const;
  int Kerning(int left, int right) const;

  // The glyph's bitmap box at `scale` pixels per font unit: x0, y0, x1, y1 in pixels from
  // the pen position on the baseline, y growing downward (image rows).
  glm::ivec4 BitmapBox(int glyph, float scale) const;
  // Renders the glyph's coverage (0..255) into `out`, a w x h region with rows `stride`
  // bytes apart, the box's top-left at out[0].
  void Rasterize(int glyph, float scale, uint8_t* out, int w, int h, int stride) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  int ascent_ = 0;
  int descent_ = 0;
  int lineGap_ = 0;
};

}  // namespace platform
