#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

// A colour in HTML notation: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", hexadecimal digits
// in either case; each channel is its value divided by 255 (a single digit counts twice, so
// "#F" is 255), alpha 1 when not given. Nullopt for anything else, including a missing "#",
// surrounding spaces and stray characters.
std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

}  // namespace platform
