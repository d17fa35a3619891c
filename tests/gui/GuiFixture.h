#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "gui/GuiRegistration.h"
#include "messaging/Mediator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace guitest {

// A headless engine with frames of 1/8 s (exact sums, so fade values are exact fractions)
// and the scene's bus on the object "Mediator".
class GuiTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  GuiTest() {
    RegisterGuiComponents();
    bus = &engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  }

  // An object built detached and then taken into the scene, so that every component is in
  // place before the first creation step runs (as when a scene loads).
  template <class Build>
  platform::GameObject& Spawn(const std::string& name, Build&& build) {
    auto go = platform::GameObject::CreateDetached(name);
    std::forward<Build>(build)(*go);
    return engine.Adopt(std::move(go));
  }

  platform::Engine engine{platform::EngineOptions{.frameTime = kFrame}};
  Tolvane::Mediator* bus = nullptr;
};

}  // namespace guitest
