#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;
class Scene;

// A named node of a scene: a layer, an active flag, a transform and an ordered list of
// components. An object owns its children and its components. A detached object (made by
// CreateDetached, for templates and objects being built) belongs to no engine and none of
// its hooks run until Engine::Adopt takes it into a scene.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Engine* engine() const { return engine_; }
  Scene* scene() const { return scene_; }
  bool destroying() const { return destroying_; }

  // Adds a new T. On an object active in a running engine, its OnCreate and OnEnable run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->SetHooks(HooksOf<T>());
    T& ref = *component;
    AttachComponent(std::move(component), std::type_index(typeid(T)));
    return ref;
  }
  // Adds a component made elsewhere (the content loader); `type` is its dynamic type.
  Component& AttachComponent(std::unique_ptr<Component> component, std::type_index type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Components of type T on this object and its descendants, in pre-order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  // The same, appended to a list the caller keeps (no allocation once it has grown).
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    CollectInChildren<T>(*this, includeInactive, out);
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The contact hooks (HookBits) that some component of this object listens for: contacts
  // with an object that has none cost no delivery.
  uint8_t contactHooks() const { return contactHooks_; }
  // Whether components()[i] may override a contact hook; false only when it does not. A
  // delivery reads just the components that listen.
  bool MayHearContacts(size_t i) const {
    return (contactListeners_ >> std::min<size_t>(i, kListenerBits - 1)) & 1u;
  }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class Component;

  template <class T>
  static void CollectInChildren(GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (const auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : go.transform_.children())
      CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }

  void NoteContactHooks(size_t componentIndex);
  void RefreshContactHooks();
  void BeforeReparent(GameObject* newParent);
  void AfterReparent();

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool pendingDestroy_ = false;
  bool wasActiveBeforeReparent_ = false;
  uint8_t contactHooks_ = 0;
  // Bit i: component i overrides a contact hook; the last bit stands for all from there on.
  static constexpr size_t kListenerBits = 32;
  uint32_t contactListeners_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace platform
