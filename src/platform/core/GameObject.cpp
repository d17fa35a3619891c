/*
 * Keeps an object's tree links, active state and component list in step, and tells the engine when
 * the effective active state flips. SetActive and the reparenting pair both compare
 * activeInHierarchy before and after a change. BeforeReparent must run while the old parent is
 * still linked, and AfterReparent once the new one is, because the second reads the flag the first
 * stored.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  MarkDead();
  // Children first, so that nothing below us outlives its parent.
  std::vector<Transform*> children;
  // Emptying the member list and clearing each parent_ first means a dying child finds no link
  // back into this half-destroyed object.
  children.swap(transform_.children_);
  for (Transform* child : children) {
    child->parent_ = nullptr;
    delete &child->gameObject();
  }
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  if (!engine_) return;
  for (const auto& c : components_)
    if (c->created_ && !c->destroying_) c->OnLayerChanged();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent, a change of activeSelf_ leaves both values false, so the engine
  // hears nothing.
  if (engine_ && was != now) engine_->ActivationChanged(*this, now);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, std::type_index type) {
  Component& c = *component;
  c.owner_ = this;
  c.order_ = GetExecutionOrder(type);
  components_.push_back(std::move(component));
  // Reads the component's hooks(), so those must be set before attaching, as AddComponent does.
  NoteContactHooks(components_.size() - 1);
  if (engine_) {
    engine_->RegisterComponent(c);
    if (activeInHierarchy()) engine_->RunEnableHooks(c);
  }
  return c;
}

void GameObject::NoteContactHooks(size_t i) {
  const uint8_t hooks = components_[i]->hooks() & kAllContactHooks;
  contactHooks_ |= hooks;
  // Component 40 sets bit 31, which it shares with every component from index 31 on.
  if (hooks) contactListeners_ |= 1u << std::min(i, kListenerBits - 1);
}

void GameObject::RefreshContactHooks() {
  contactHooks_ = 0;
  contactListeners_ = 0;
  for (size_t i = 0; i < components_.size(); ++i) NoteContactHooks(i);
}

void GameObject::BeforeReparent(GameObject*) {
  wasActiveBeforeReparent_ = activeInHierarchy();
  if (!transform_.parent() && scene_) scene_->RemoveRoot(this);
}

void GameObject::AfterReparent() {
  Scene* newScene = transform_.parent() ? transform_.parent()->gameObject().scene_ : scene_;
  if (!transform_.parent() && scene_) scene_->AddRoot(this);
  // Moving to the top level keeps the current scene; a parent in another scene passes its scene to
  // the whole subtree.
  if (newScene != scene_) {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      go->scene_ = newScene;
      for (Transform* child : go->transform_.children()) stack.push_back(&child->gameObject());
    }
  }
  const bool now = activeInHierarchy();
  if (engine_ && now != wasActiveBeforeReparent_) engine_->ActivationChanged(*this, now);
}

}  // namespace platform
