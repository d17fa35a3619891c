/*
 * Checks that a component remembers where its object stood and can put it back, either in world
 * space or relative to its parent. The extension functions read the same remembered values through
 * a Transform, and throw when the object has no such component.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "helpers/RememberInitialPosition.h"
#include "platform/core/Engine.h"

using Tolvane::Helpers::RememberInitialPosition;
using Tolvane::Helpers::RememberInitialPositionExtensions;

TEST(RememberInitialPosition, PutsTheObjectBackWorldOrLocal) {
  platform::Engine engine;
  auto& parent = engine.CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  auto& child = engine.CreateObject("Child");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({1, 2, 3});
  // The child is placed before the component is added, because the remembered values are read
  // straight afterwards, with no frame in between.
  auto& remembered = child.AddComponent<RememberInitialPosition>();
  EXPECT_EQ(remembered.initialLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(remembered.initialPosition(), glm::vec3(11, 2, 3));
  EXPECT_EQ(RememberInitialPositionExtensions::GetInitialPos(child.transform()),
            glm::vec3(11, 2, 3));
  EXPECT_EQ(RememberInitialPositionExtensions::GetInitialLocalPos(child.transform()),
            glm::vec3(1, 2, 3));

  // The parent moves away: world and local resets now disagree.
  parent.transform().SetPosition({20, 0, 0});
  child.transform().SetLocalPosition({0, 0, 0});
  // The world reset ignores the parent's move and returns to x = 11, while the local one puts 1 on
  // top of the parent's 20 and gives 21.
  remembered.ResetPosition();
  EXPECT_EQ(child.transform().position(), glm::vec3(11, 2, 3));
  remembered.ResetLocalPosition();
  EXPECT_EQ(child.transform().position(), glm::vec3(21, 2, 3));
}

TEST(RememberInitialPosition, ExtensionsNameTheObjectWithoutTheComponent) {
  platform::Engine engine;
  auto& bare = engine.CreateObject("Bare");
  try {
    RememberInitialPositionExtensions::GetInitialPos(bare.transform());
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "missing component RememberInitialPosition on object \"Bare\"");
  }
  EXPECT_THROW(RememberInitialPositionExtensions::GetInitialLocalPos(bare.transform()),
               std::logic_error);
}
