/*
 * Turns hexadecimal colour text into four floats: the number of digits picks the short or long
 * form, and HexDigit's -1 for a bad character makes the whole parse give nullopt.
 */
#include "platform/render/HtmlColor.h"

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  const size_t n = digits.size();
  // Settling the length here keeps the indexing below within the digits.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  glm::vec4 color(0, 0, 0, 1);
  for (size_t c = 0; c < channels; ++c) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(digits[c]);
      if (d < 0) return std::nullopt;
      // Times 17 repeats the digit, as d * 16 + d: "8" gives 136, the same as "88".
      value = d * 17;
    } else {
      const int hi = HexDigit(digits[2 * c]);
      const int lo = HexDigit(digits[2 * c + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      value = hi * 16 + lo;
    }
    color[static_cast<glm::length_t>(c)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

}  // namespace platform
