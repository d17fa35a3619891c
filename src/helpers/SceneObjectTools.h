#pragma once

#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Get-or-add and has-component shortcuts on a scene object.
class SceneObjectTools {
 public:
  SceneObjectTools() = delete;

  template <class T>
  static T& GetOrAddComponent(platform::GameObject& go) {
    if (T* existing = go.GetComponent<T>()) return *existing;
    return go.AddComponent<T>();
  }

  template <class T>
  static bool HasComponent(const platform::GameObject& go) {
    return go.GetComponent<T>() != nullptr;
  }

  // The first active object, in the engine's enumeration order, whose name `regex` matches
  // somewhere; null when none does.
  static platform::GameObject* FindByRegex(const std::regex& regex) {
    platform::GameObject* found = nullptr;
    platform::Engine::Get().scenes().ForEachActiveObject([&](platform::GameObject& go) {
      if (!found && std::regex_search(go.name(), regex)) found = &go;
    });
    return found;
  }
};
