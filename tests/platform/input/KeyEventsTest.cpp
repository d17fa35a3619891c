/*
 * Checks that posted keys and wheel steps become visible at the next RunFrame and last for one
 * frame. Key presses stay separate and ordered, with their repeat flag, while wheel steps are
 * summed.
 */
#include "platform/input/KeyEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::Key;
using platform::KeyEvents;
using platform::KeyPress;

namespace {

TEST(KeyEventsFrame, PostedKeysAndWheelAreTheNextFramesAndLastOneFrame) {
  Engine engine;
  KeyEvents& keys = KeyEvents::Of(engine);
  keys.Post(Key::Down);
  keys.Post(Key::Down, true);
  keys.Post(Key::F1);
  keys.PostWheel(1);
  // The steps add up with their signs: 1 - 3 = -2.
  keys.PostWheel(-3);
  EXPECT_TRUE(keys.thisFrame().empty());  // not before the frame's input step
  EXPECT_EQ(keys.wheelThisFrame(), 0);

  engine.RunFrame();
  EXPECT_EQ(keys.thisFrame(),
            (std::vector<KeyPress>{{Key::Down, false}, {Key::Down, true}, {Key::F1, false}}));
  EXPECT_EQ(keys.CountThisFrame(Key::Down), 2);
  EXPECT_TRUE(keys.PressedThisFrame(Key::F1));
  EXPECT_FALSE(keys.PressedThisFrame(Key::Up));
  EXPECT_EQ(keys.wheelThisFrame(), -2);

  engine.RunFrame();
  EXPECT_TRUE(keys.thisFrame().empty());
  EXPECT_EQ(keys.CountThisFrame(Key::Down), 0);
  EXPECT_EQ(keys.wheelThisFrame(), 0);
}

TEST(KeyEventsFrame, ARepeatAloneIsNoNewPress) {
  Engine engine;
  KeyEvents& keys = KeyEvents::Of(engine);
  // The flag marks a repeat from a held key. It adds to CountThisFrame but does not make
  // PressedThisFrame true.
  keys.Post(Key::F1, true);
  engine.RunFrame();
  EXPECT_FALSE(keys.PressedThisFrame(Key::F1));
  EXPECT_EQ(keys.CountThisFrame(Key::F1), 1);
}

}  // namespace
