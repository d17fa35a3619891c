#include "platform/analytics/SocialClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::SocialClient;

// Initialising completes on a later frame, never inside the call; every callback handed in
// while it was on its way hears of it once.
TEST(SocialClient, InitCompletesOnALaterFrameForEveryCaller) {
  platform::Engine engine;
  SocialClient client;
  int first = 0;
  int second = 0;
  client.Init([&] { ++first; });
  client.Init([&] { ++second; });
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_TRUE(client.initPending());
  EXPECT_EQ(first, 0);

  engine.RunFrames(1);
  EXPECT_TRUE(client.IsInitialized());
  EXPECT_FALSE(client.initPending());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  engine.RunFrames(3);
  EXPECT_EQ(first, 1);
}

// A callback that fails is logged and does not keep the others from running.
TEST(SocialClient, AFailingCallbackDoesNotStopTheOthers) {
  platform::Engine engine;
  SocialClient client;
  bool ran = false;
  client.Init([] { throw std::runtime_error("boom"); });
  client.Init([&] { ran = true; });
  platform::LogCapture log;
  engine.RunFrames(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
}

// Without a running engine nothing would ever complete the initialisation: refused loudly.
// A client that is reset (or gone) before the frame completes nothing.
TEST(SocialClient, NeedsAnEngineAndForgetsWhatAResetDropped) {
  {
    SocialClient alone;
    EXPECT_THROW(alone.Init({}), std::logic_error);
    EXPECT_FALSE(alone.initPending());
  }
  platform::Engine engine;
  SocialClient client;
  bool called = false;
  client.Init([&] { called = true; });
  client.Reset();
  {
    SocialClient gone;
    gone.Init([&] { called = true; });
  }
  engine.RunFrames(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(client.IsInitialized());
}

TEST(SocialClient, ActivationsAreCountedAndLoggedAtDebugLevel) {
  SocialClient client;
  platform::LogCapture log;
  client.ActivateApp();
  client.ActivateApp();
  EXPECT_EQ(client.activations(), 2);
  EXPECT_EQ(
      log.Lines(platform::LogLevel::Debug),
      (std::vector<std::string>{"social client: app activated", "social client: app activated"}));
}
