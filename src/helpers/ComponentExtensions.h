/*
 * Header-only static templates that forward each request to the game object behind the given
 * component, so a lookup or an addition concerns that object's whole set of components.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Get-or-add and has-component shortcuts on a component, acting on its object.
class ComponentExtensions {
 public:
  ComponentExtensions() = delete;

  template <class T>
  static T& AddComponent(platform::Component& component) {
    return component.gameObject().AddComponent<T>();
  }

  template <class T>
  static T& GetOrAddComponent(platform::Component& component) {
    // An existing T wins, so repeated calls do not add a second one.
    if (T* existing = component.gameObject().GetComponent<T>()) return *existing;
    return AddComponent<T>(component);
  }

  template <class T>
  static bool HasComponent(const platform::Component& component) {
    return component.gameObject().GetComponent<T>() != nullptr;
  }
};
