#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace platform {

// Reads a scene file into detached top-level objects, ready for Engine::Adopt.
// Throws ContentError naming the file, the object path and the field on bad content.
std::vector<std::unique_ptr<GameObject>> ReadSceneFile(const std::filesystem::path& file);
// The same for a scene file's JSON ({"objects": [...]}); `name` is how errors name the file.
std::vector<std::unique_ptr<GameObject>> ReadSceneJson(const nlohmann::json& json,
                                                       const std::string& name);

// Makes every engine of this process load scene "<name>" from
// <content dir>/scenes/<name>.json.
void UseContentScenes();

}  // namespace platform
