/*
 * Feeds colour texts to the parser and compares the returned channels with hex values divided by
 * 255. A table drives the accepted forms, while separate tests cover neighbouring values and
 * rejected texts, which must give an empty optional.
 */
#include "platform/render/HtmlColor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GoodColor {
  const char* name;
  const char* text;
  glm::vec4 expected;
};

// GoogleTest prints parameters through this, so a failure shows the case name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const GoodColor& c) {
  return out << c.name;
}

class HtmlColorGood : public ::testing::TestWithParam<GoodColor> {};

constexpr float k255 = 255.0f;

}  // namespace

TEST_P(HtmlColorGood, ParsesEachChannelOver255) {
  const auto color = platform::ParseHtmlColor(GetParam().text);
  ASSERT_TRUE(color.has_value()) << GetParam().text;
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ((*color)[i], GetParam().expected[i]) << i;
}

// Short forms double each digit: in "#F0A", A becomes 0xAA, or 170/255. Without alpha digits the
// expected alpha is 1. The names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlColorGood,
    ::testing::Values(GoodColor{"SixDigits", "#2271E9", {0x22 / k255, 0x71 / k255, 0xE9 / k255, 1}},
                      GoodColor{"LowerCase", "#66ffff", {0x66 / k255, 1, 1, 1}},
                      GoodColor{"EightDigitsWithAlpha",
                                "#F8A9E080",
                                {0xF8 / k255, 0xA9 / k255, 0xE0 / k255, 0x80 / k255}},
                      GoodColor{"Black", "#000000", {0, 0, 0, 1}},
                      GoodColor{"ThreeDigitsCountTwice", "#F0A", {1, 0, 0xAA / k255, 1}},
                      GoodColor{"FourDigitsWithAlpha", "#0F08", {0, 1, 0, 0x88 / k255}}),
    [](const auto& info) { return std::string(info.param.name); });

// Near-identical texts stay distinct values: one digit is one 255th of the channel.
TEST(HtmlColor, OneDigitApartIsOneStepApart) {
  // Only green differs: 0x9B is 155 and 0x9A is 154.
  const glm::vec4 a = *platform::ParseHtmlColor("#869BFF");
  const glm::vec4 b = *platform::ParseHtmlColor("#869AFF");
  EXPECT_FLOAT_EQ(a.g - b.g, 1 / k255);
  EXPECT_EQ(a.r, b.r);
}

TEST(HtmlColor, BadTextGivesNothing) {
  // Covers wrong digit counts, a missing hash, non-hex letters, surrounding spaces and an inner
  // minus sign, which a lenient number parser could accept.
  for (const char* bad : {"", "#", "2271E9", "#2271E", "#2271E9F", "#2271E9FF00", "#GG0000",
                          " #2271E9", "#2271E9 ", "#22-1E9", "red", "0x2271E9"}) {
    EXPECT_FALSE(platform::ParseHtmlColor(bad).has_value()) << '"' << bad << '"';
  }
}
