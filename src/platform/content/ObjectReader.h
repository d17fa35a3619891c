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
// Longest object name, in bytes: names are for people and paths, and every error path holds
// them.
constexpr size_t kMaxNameBytes = 256;
// Most objects one content file (a level, a prefab, a scene) may hold. The largest shipped
// level holds a few hundred; the limit keeps a load well under ten seconds, and a file
// beyond it is refused before anything is built.
constexpr size_t kMaxObjectsPerFile = 50000;

// Counts the objects of `entries` (object entries, their children included) and throws
// ContentError at `ctx` when there are more than kMaxObjectsPerFile. Walks the JSON alone.
void CheckObjectCount(const nlohmann::json& entries, const ReadContext& ctx);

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
