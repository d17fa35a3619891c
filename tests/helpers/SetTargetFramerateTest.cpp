/*
 * Checks that adding the component sets the engine's target frame rate, to 60 unless its field
 * says otherwise.
 */
#include <gtest/gtest.h>

#include "helpers/SetTargetFramerate.h"
#include "platform/core/Engine.h"

using Tolvane::Helpers::SetTargetFramerate;

TEST(SetTargetFramerate, SetsTheRateWhenCreated) {
  platform::Engine engine;
  EXPECT_EQ(engine.time().targetFrameRate, -1);
  engine.CreateObject("Default").AddComponent<SetTargetFramerate>();
  EXPECT_EQ(engine.time().targetFrameRate, 60);

  // Content sets the field before the object enters the scene.
  auto detached = platform::GameObject::CreateDetached("Thirty");
  detached->AddComponent<SetTargetFramerate>().targetFrameRate = 30;
  EXPECT_EQ(engine.time().targetFrameRate, 60) << "a detached object runs no hooks";
  // Adopting the object is what runs the component's hook, so the 30 set beforehand takes effect
  // only now.
  engine.Adopt(std::move(detached));
  EXPECT_EQ(engine.time().targetFrameRate, 30);
}
