#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"

namespace platform {

// A colour in content: HTML text ("#RRGGBB", "#RRGGBBAA", see ParseHtmlColor) or a list of
// three or four channels from 0 to 1 ([r, g, b] has alpha 1). Anything else is a content
// error at `ctx`.
glm::vec4 ReadColor(const nlohmann::json& j, const ReadContext& ctx);
// Written as [r, g, b, a].
nlohmann::json WriteColor(const glm::vec4& color);

}  // namespace platform
