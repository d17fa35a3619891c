#include "debugtools/InspectorText.h"

#include <exception>
#include <memory>

#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiFonts.h"

namespace Tolvane {
namespace {

constexpr char32_t kEllipsis = U'\u2026';
// A glyph of DejaVu Sans is about this share of the line height wide, on average.
constexpr float kTypicalGlyphWidth = 0.55f;

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::shared_ptr<const platform::FontFace> FaceOrNone(bool bold) {
  try {
    return platform::UiFont(bold ? platform::FontWeight::Bold : platform::FontWeight::Regular);
  } catch (const std::exception&) {
    return nullptr;  // the drawer says so once; here the text is only cut by estimate
  }
}

}  // namespace

std::string FitToWidth(std::string_view text, float lineHeight, float width, bool bold) {
  const std::u32string chars = platform::DecodeUtf8(text);
  const auto face = FaceOrNone(bold);
  const auto widthOf = [&](std::u32string_view s) {
    return face ? platform::LineWidth(*face, s, lineHeight)
                : static_cast<float>(s.size()) * lineHeight * kTypicalGlyphWidth;
  };
  if (widthOf(chars) <= width) return std::string(text);
  // The longest start that still fits with the ellipsis after it.
  size_t low = 0;
  size_t high = chars.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    std::u32string candidate = chars.substr(0, mid);
    candidate += kEllipsis;
    if (widthOf(candidate) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  std::string out;
  for (size_t i = 0; i < low; ++i) AppendUtf8(chars[i], out);
  AppendUtf8(kEllipsis, out);
  return out;
}

}  // namespace Tolvane
