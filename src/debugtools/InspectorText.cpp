#include "debugtools/InspectorText.h"

#include <algorithm>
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

std::string Encode(std::u32string_view chars) {
  std::string out;
  for (const char32_t cp : chars) AppendUtf8(cp, out);
  return out;
}

// Measures text set in the UI's typeface, or estimates it without one.
class Measure {
 public:
  Measure(float lineHeight, bool bold) : face_(FaceOrNone(bold)), lineHeight_(lineHeight) {}
  float operator()(std::u32string_view s) const {
    return face_ ? platform::LineWidth(*face_, s, lineHeight_)
                 : static_cast<float>(s.size()) * lineHeight_ * kTypicalGlyphWidth;
  }

 private:
  std::shared_ptr<const platform::FontFace> face_;
  float lineHeight_;
};

// How many of the first characters fit in `width` after `prefix` (and before `suffix`).
size_t FittingCount(const Measure& measure, std::u32string_view prefix, std::u32string_view chars,
                    std::u32string_view suffix, float width) {
  size_t low = 0;
  size_t high = chars.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    std::u32string candidate(prefix);
    candidate += chars.substr(0, mid);
    candidate += suffix;
    if (measure(candidate) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

}  // namespace

std::string FitToWidth(std::string_view text, float lineHeight, float width, bool bold) {
  const std::u32string chars = platform::DecodeUtf8(text);
  const Measure measure(lineHeight, bold);
  if (measure(chars) <= width) return std::string(text);
  const std::u32string ellipsis(1, kEllipsis);
  return Encode(chars.substr(0, FittingCount(measure, U"", chars, ellipsis, width))) +
         Encode(ellipsis);
}

std::vector<std::string> WrapToWidth(std::string_view text, float lineHeight, float width,
                                     bool bold, std::string_view continuation, int maxLines) {
  const Measure measure(lineHeight, bold);
  const std::u32string indent = platform::DecodeUtf8(continuation);
  const std::u32string ellipsis(1, kEllipsis);
  std::u32string rest = platform::DecodeUtf8(text);
  std::vector<std::string> lines;
  while (static_cast<int>(lines.size()) < std::max(maxLines, 1)) {
    const std::u32string prefix = lines.empty() ? U"" : indent;
    if (measure(prefix + rest) <= width) {
      lines.push_back(Encode(prefix + rest));
      return lines;
    }
    if (static_cast<int>(lines.size()) + 1 == std::max(maxLines, 1)) {
      lines.push_back(
          Encode(prefix + rest.substr(0, FittingCount(measure, prefix, rest, ellipsis, width))) +
          Encode(ellipsis));
      return lines;
    }
    size_t count = std::max<size_t>(FittingCount(measure, prefix, rest, U"", width), 1);
    // Back to the last space or comma in the line's latter half, so a value breaks between
    // its parts rather than inside a name.
    for (size_t i = count; i > count / 2; --i) {
      if (rest[i - 1] == U' ' || rest[i - 1] == U',') {
        count = i;
        break;
      }
    }
    lines.push_back(Encode(prefix + rest.substr(0, count)));
    rest.erase(0, count);
    while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
    if (rest.empty()) break;
  }
  return lines;
}

}  // namespace Tolvane
