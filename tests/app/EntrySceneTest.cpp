#include <gtest/gtest.h>

#include "app/GameRegistration.h"
#include "flow/StatsController.h"
#include "helpers/SceneTools.h"
#include "platform/analytics/EventClient.h"
#include "platform/analytics/SocialClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "presentation/ColorschemeController.h"
#include "publisher/PubSDK.h"

namespace {

void ForgetPublisher() {
  Publisher::PubSDK::ResetForTests();
  platform::EventClient::Shared().Reset();
  platform::SocialClient::Shared().Reset();
}

}  // namespace

// The game's entry scene brings up the publisher hub, the colour schemes and the statistics
// without a logged error.
TEST(EntryScene, BringsUpThePublisherColourSchemesAndStatistics) {
  ForgetPublisher();
  RegisterGameComponents();
  platform::LogCapture log;
  {
    platform::Engine engine;
    engine.scenes().LoadSceneNow("Entry");
    engine.RunFrames(2);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(Publisher::PubSDK::Initialized());
    EXPECT_EQ(platform::SocialClient::Shared().activations(), 1);
    auto* schemes = SceneTools::FindWithComponent<ColorschemeController>("ColorschemeController");
    ASSERT_NE(schemes, nullptr);
    EXPECT_EQ(schemes->schemes.size(), 4u);
    EXPECT_TRUE(schemes->groundMaterial);
    EXPECT_NE(SceneTools::FindWithComponent<StatsController>("StatsController"), nullptr);
  }
  ForgetPublisher();
}
