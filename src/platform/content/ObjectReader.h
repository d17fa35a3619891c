#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"
#include "platform/core/GameObject.h"

namespace platform {

// How many objects may nest in one file, the top one included. The deepest shipped file
// nests 5.
constexpr int kMaxObjectDepth = 32;

// Builds a detached object tree from one object entry of a file: an object
//   {"name", "layer", "active", "transform", "components", "children"}
// or a prefab instance {"prefab": "cars/car_red.json", "name", "active", "transform"}.
// `parent` names the file and the parent's object path ("" at the top of the file) and
// carries the file's reference scope; the references read stay waiting in that scope until
// the caller resolves it. Throws ContentError on broken content, and on objects nested
// deeper than kMaxObjectDepth.
std::unique_ptr<GameObject> ReadObject(const nlohmann::json& entry, const ReadContext& parent);

// A whole prefab file (one object entry), with its references resolved against its root.
std::unique_ptr<GameObject> ReadPrefab(const nlohmann::json& json, const std::string& file);

}  // namespace platform
