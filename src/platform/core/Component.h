#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

class Collider;
class Component;

// The hooks a component type overrides. The engine keeps one list per step hook, so a frame
// never visits components that would do nothing in it; contacts are delivered only to the
// components that listen for them.
enum HookBits : uint8_t {
  kPhysicsStepHook = 1,
  kFrameHook = 2,
  kLateFrameHook = 4,
  kAllStepHooks = 7,
  kContactBeginHook = 8,
  kContactEndHook = 16,
  kTriggerEnterHook = 32,
  kAllContactHooks = 56,
  kAllHooks = 63,
};
class Engine;
class GameObject;
class Transform;
struct Contact;

// Behaviour attached to a game object. The engine calls the hooks below; a hook that throws
// is logged at error level and the rest of that hook's work is skipped.
//
// Order of calls: OnCreate once, the first time the object is active in the hierarchy;
// OnEnable after it and on every later activation; OnStart once, after the creation steps
// of everything loaded with the component and before its first OnPhysicsStep or OnFrame;
// OnDisable on every deactivation and before OnDestroy. Within one phase, components run by
// execution order of their type (lower first), then by creation order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return enableHookRan_; }

  int executionOrder() const { return order_; }
  // Registration order with the engine; within one execution order, hooks run in this order.
  uint64_t creationSequence() const { return sequence_; }

  template <class T>
  T* GetComponent() const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnDestroy() {}
  // The object's layer changed (physics colliders refresh their collision filter).
  virtual void OnLayerChanged() {}

  // Which hooks this component's type overrides (HookBits; all of them unless known).
  uint8_t hooks() const { return hooks_; }
  void SetHooks(uint8_t hooks);

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  int order_ = 0;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableHookRan_ = false;
  bool started_ = false;
  bool destroying_ = false;
  // In the engine's list of running components waiting to join the hook lists.
  bool joining_ = false;
  uint8_t hooks_ = kAllHooks;
  // The hook lists that hold this component (HookBits).
  uint8_t listedHooks_ = 0;
};

// The hooks T overrides, found at compile time: naming &T::OnFrame gives a member of the
// class that declares the overrider, which is Component itself when nobody overrides.
template <class T>
constexpr uint8_t HooksOf() {
  using Step = void (Component::*)();
  uint8_t hooks = 0;
  if (!std::is_same_v<decltype(&T::OnPhysicsStep), Step>) hooks |= kPhysicsStepHook;
  if (!std::is_same_v<decltype(&T::OnFrame), Step>) hooks |= kFrameHook;
  if (!std::is_same_v<decltype(&T::OnLateFrame), Step>) hooks |= kLateFrameHook;
  using OnContact = void (Component::*)(const Contact&);
  if (!std::is_same_v<decltype(&T::OnContactBegin), OnContact>) hooks |= kContactBeginHook;
  if (!std::is_same_v<decltype(&T::OnContactEnd), OnContact>) hooks |= kContactEndHook;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
    hooks |= kTriggerEnterHook;
  return hooks;
}

}  // namespace platform
