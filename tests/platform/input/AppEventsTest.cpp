/*
 * Checks that posted app events wait until the next RunFrame, are visible for that one frame in
 * posting order, and are gone after the following one. Focus differs: it is a lasting state, which
 * starts as true and changes only when a focus event is taken in.
 */
#include "platform/input/AppEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

using platform::AppEvent;
using platform::AppEvents;
using platform::Engine;

namespace {

TEST(AppEventsFrame, PostedEventsAreTheNextFramesInOrderAndLastOneFrame) {
  Engine engine;
  AppEvents& events = AppEvents::Of(engine);
  events.Post(AppEvent::EscapePressed);
  events.Post(AppEvent::FocusLost);
  EXPECT_TRUE(events.thisFrame().empty());  // not before the frame's input step

  engine.RunFrame();
  EXPECT_EQ(events.thisFrame(),
            (std::vector<AppEvent>{AppEvent::EscapePressed, AppEvent::FocusLost}));
  EXPECT_TRUE(events.HappenedThisFrame(AppEvent::EscapePressed));
  EXPECT_FALSE(events.HappenedThisFrame(AppEvent::FocusGained));

  engine.RunFrame();
  EXPECT_TRUE(events.thisFrame().empty());
  EXPECT_FALSE(events.HappenedThisFrame(AppEvent::EscapePressed));
}

TEST(AppEventsFrame, FocusFollowsTheLastChangeOfTheFrame) {
  Engine engine;
  AppEvents& events = AppEvents::Of(engine);
  EXPECT_TRUE(events.focused());
  events.Post(AppEvent::FocusLost);
  engine.RunFrame();
  EXPECT_FALSE(events.focused());
  engine.RunFrame();
  EXPECT_FALSE(events.focused());  // stays lost until it is gained again

  // Three changes within one frame: the last one decides, so the loss in the middle leaves no
  // trace in focused().
  events.Post(AppEvent::FocusGained);
  events.Post(AppEvent::FocusLost);
  events.Post(AppEvent::FocusGained);
  engine.RunFrame();
  EXPECT_TRUE(events.focused());
}

}  // namespace
