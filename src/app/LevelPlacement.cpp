/*
 * Copies a level template into the current scene and connects it to the ObjectsController found
 * there, so the scene must be loaded first.
 */
#include "app/LevelPlacement.h"

#include <stdexcept>

#include "helpers/SceneTools.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "race/Deactivatable.h"
#include "race/LevelLayout.h"
#include "race/ObjectsController.h"

void PlaceLevel(const std::string& path) {
  const auto level = platform::LoadAsset<platform::GameObject>(path);
  platform::GameObject& placed = platform::Instantiate(*level);
  placed.SetName("Level");
  placed.transform().SetPosition(glm::vec3(0));
  // The check needs the placed copy, so a throw leaves that copy in the scene; the race sandbox
  // then ends its run.
  if (const std::string fault = LevelLayoutFault(placed); !fault.empty())
    throw std::runtime_error(path + ": " + fault);
  // Without a controller the level is still placed and only the hand-over is skipped.
  if (auto* objects = SceneTools::FindWithComponent<ObjectsController>("ObjectsController")) {
    std::vector<platform::Ref<Deactivatable>> list;
    for (Deactivatable* d : placed.GetComponentsInChildren<Deactivatable>(true))
      list.emplace_back(d);
    objects->SetObjects(std::move(list));
  }
}
