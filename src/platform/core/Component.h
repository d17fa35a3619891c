#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace platform {

class Collider;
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

 private:
  friend class Engine;
  friend class GameObject;
  friend struct SortKey;

  GameObject* owner_ = nullptr;
  int order_ = 0;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableHookRan_ = false;
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace platform
