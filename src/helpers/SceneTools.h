#pragma once

#include <functional>
#include <regex>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

// Queries over the scene hierarchy: how components find each other (an object's name plus a
// component type, or a search below a known object), bounds, paths and layers.
class SceneTools {
 public:
  SceneTools() = delete;

  using Comparator = std::function<bool(platform::Transform&)>;

  // Breadth first from `root` (root itself first, then its children in order, then theirs),
  // inactive objects included; the first match, or null.
  static platform::Transform* FindRecursive(platform::Transform& root,
                                            const Comparator& comparator);
  // The same, matching the exact name.
  static platform::Transform* FindRecursive(platform::Transform& root, const std::string& name);
  // The same, matching when `rx` matches somewhere in the name.
  static platform::Transform* FindRecursive(platform::Transform& root, const std::regex& rx);

  // The T on the active object named `name`; null when there is no such object or no T.
  template <class T>
  static T* FindWithComponent(const std::string& name) {
    platform::GameObject* go = platform::Engine::Get().scenes().FindObject(name);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Calls action(*t) when `t` is live (not null, not destroyed); returns `t` either way.
  template <class T, class Action>
  static T* ApplyToMaybeComponent(T* t, Action&& action) {
    if (platform::IsLive(t)) std::forward<Action>(action)(*t);
    return t;
  }
  template <class T, class Action>
  static platform::Ref<T> ApplyToMaybeComponent(const platform::Ref<T>& t, Action&& action) {
    if (T* live = t.get()) std::forward<Action>(action)(*live);
    return t;
  }

  // World-space box of the renderer on `objeto`; centre 0, size 0 when it has none.
  static platform::Bounds GetRenderBounds(const platform::GameObject& objeto);
  // The renderer's box; when that is flat along x (or missing), the union of the object's
  // position and its children's boxes (their renderers', or their own GetBounds).
  static platform::Bounds GetBounds(const platform::GameObject& objeto);
  // "Top->Middle->t": the names from the top of the hierarchy down to `t`.
  static std::string GetPathInScene(const platform::Transform& t);
  // Sets the layer of `obj` and of everything below it, writing each name to the debug log.
  static void SetLayerRecursively(platform::GameObject& obj, int newLayer);
};
