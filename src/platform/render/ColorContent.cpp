/*
 * Converts colours between content JSON and glm vectors: text goes through ParseHtmlColor, arrays
 * are checked channel by channel, and writing gives a four-number array that ReadColor takes back
 * when its channels lie in 0 to 1.
 */
#include "platform/render/ColorContent.h"

#include <string>

#include "platform/render/HtmlColor.h"

namespace platform {

glm::vec4 ReadColor(const nlohmann::json& j, const ReadContext& ctx) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    if (auto color = ParseHtmlColor(text)) return *color;
    ctx.Fail("\"" + text + "\" is not an HTML colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
  }
  // ctx.Fail must not return: what follows assumes an array of three or four.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    ctx.Fail(std::string("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or "
                         "[r, g, b, a]), got ") +
             j.type_name());
  }
  glm::vec4 color(0, 0, 0, 1);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("a colour's channels are numbers");
    const float value = j[i].get<float>();
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0f && value <= 1.0f))
      ctx.Fail("a colour channel is from 0 to 1, got " + j[i].dump());
    color[static_cast<glm::length_t>(i)] = value;
  }
  return color;
}

nlohmann::json WriteColor(const glm::vec4& color) {
  return nlohmann::json::array({color.r, color.g, color.b, color.a});
}

}  // namespace platform
