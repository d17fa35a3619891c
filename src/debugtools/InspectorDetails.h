#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}

namespace Tolvane {

// The selected object as the inspector lists it, one line each: its path (and whether it is
// inactive), its layer and local placement, then every component's type followed by its
// registered fields in their registered order, indented, as the content format writes them
// (references as paths from the object). Unregistered components show their type only.
std::vector<std::string> InspectorDetailLines(const platform::GameObject& go);

// JSON on one line, numbers in their shortest exact form: a float field's 0.76 shows as 0.76
// rather than the 0.7599999904632568 of the double it is stored in.
std::string CompactJson(const nlohmann::json& value);

}  // namespace Tolvane
