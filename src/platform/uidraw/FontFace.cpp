/*
 * Reads a font file into memory and answers metric and bitmap queries through stb_truetype. Load
 * checks the table directory before the library parses the bytes, and the constructor reads the
 * line metrics only after that has succeeded. The bytes and the parsed info live together in Impl,
 * because later queries still read the file data.
 */
#include "platform/uidraw/FontFace.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

// Kept to this file: the rest of the drawer sees only FontFace.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform {
namespace {

// The caller must make sure that `count` bytes exist at `at`, and `count` may be at most 4 to fit
// the result. The bytes 0x01 0x02 give 258.
uint32_t ReadBigEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

// stb_truetype trusts the offsets it reads. A file whose table directory points past its
// end (a truncated download, a file that is no font) is refused here, before it reads them.
bool TablesLieInside(const std::vector<unsigned char>& bytes) {
  constexpr size_t kHeader = 12;
  constexpr size_t kRecord = 16;
  if (bytes.size() < kHeader) return false;
  const size_t tables = ReadBigEndian(bytes, 4, 2);
  // The directory itself must fit before its records are read: 10 tables need 12 + 160 = 172
  // bytes.
  if (tables == 0 || kHeader + tables * kRecord > bytes.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = kHeader + i * kRecord;
    // Held in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits and pass
    // the test.
    const uint64_t offset = ReadBigEndian(bytes, record + 8, 4);
    const uint64_t length = ReadBigEndian(bytes, record + 12, 4);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

}  // namespace

// `info` keeps a pointer into `bytes`, so the vector must not be resized or replaced once the font
// is initialised.
struct FontFace::Impl {
  std::vector<unsigned char> bytes;  // stb_truetype reads from here for the face's lifetime
  stbtt_fontinfo info{};
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<const FontFace> FontFace::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("font file not found: " + file.string());
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = impl->bytes.data();
  // The order matters, as the directory check guards the library calls after it. A nonzero offset
  // means either no recognised font or a font collection, whose first font does not start at byte
  // 0.
  if (!TablesLieInside(impl->bytes) || stbtt_GetFontOffsetForIndex(data, 0) != 0 ||
      !stbtt_InitFont(&impl->info, data, 0))
    throw std::runtime_error("not a TrueType font: " + file.string());
  auto face = std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
  // GlyphAtlas divides by this value to get its scale, so zero or less cannot be let through.
  if (face->lineAdvance() <= 0)
    throw std::runtime_error("font without line metrics: " + file.string());
  return face;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
}

int FontFace::AdvanceWidth(int glyph) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return advance;
}

int FontFace::Kerning(int left, int right) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
}

glm::ivec4 FontFace::BitmapBox(int glyph, float scale) const {
  glm::ivec4 box{0};
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &box.x, &box.y, &box.z, &box.w);
  return box;
}

void FontFace::Rasterize(int glyph, float scale, uint8_t* out, int w, int h, int stride) const {
  stbtt_MakeGlyphBitmap(&impl_->info, out, w, h, stride, scale, scale, glyph);
}

}  // namespace platform
