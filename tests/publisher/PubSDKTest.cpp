#include "publisher/PubSDK.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/analytics/SocialClient.h"
#include "platform/core/Random.h"
#include "publisher/PublisherFixture.h"

using Publisher::PubSDK;
using publishertest::PublisherFixture;

namespace {

class Hub : public PublisherFixture {};

}  // namespace

TEST_F(Hub, FacadesAreAbsentBeforeTheFirstHub) {
  EXPECT_FALSE(PubSDK::Initialized());
  EXPECT_EQ(PubSDK::Facebook(), nullptr);
  EXPECT_EQ(PubSDK::Firebase(), nullptr);
  EXPECT_EQ(PubSDK::AppsFlyer(), nullptr);
  EXPECT_EQ(PubSDK::AppLovin(), nullptr);
  EXPECT_EQ(PubSDK::AppsMetrica(), nullptr);
  EXPECT_EQ(PubSDK::GameAnalytics(), nullptr);
  EXPECT_EQ(PubSDK::UserId(), "");
}

// The first hub makes every facade with this run's id; a second hub (another scene load, or
// two in one scene) changes nothing, so each facade announces itself once, in order.
TEST_F(Hub, ASecondHubChangesNothing) {
  AddHub();
  ASSERT_TRUE(PubSDK::Initialized());
  const std::string id = PubSDK::UserId();
  Publisher::FacebookFacade* facebook = PubSDK::Facebook();
  Publisher::AppsMetricaFacade* metrica = PubSDK::AppsMetrica();
  ASSERT_NE(PubSDK::Firebase(), nullptr);
  ASSERT_NE(PubSDK::AppsFlyer(), nullptr);
  ASSERT_NE(PubSDK::AppLovin(), nullptr);
  ASSERT_NE(PubSDK::GameAnalytics(), nullptr);
  EXPECT_EQ(facebook->userId, id);
  EXPECT_EQ(PubSDK::Firebase()->userId, id);
  EXPECT_EQ(PubSDK::AppLovin()->userId, id);
  EXPECT_EQ(PubSDK::GameAnalytics()->userId, "");  // takes the id and keeps nothing
  EXPECT_FALSE(PubSDK::Firebase()->inited);
  EXPECT_FALSE(PubSDK::AppLovin()->Ready());
  EXPECT_EQ(platform::EventClient::Shared().userProfileId(), id);

  AddHub();
  engine.scenes().CreateScene("Second");
  AddHub("other", "other", "other");
  EXPECT_EQ(PubSDK::UserId(), id);
  EXPECT_EQ(PubSDK::Facebook(), facebook);
  EXPECT_EQ(PubSDK::AppsMetrica(), metrica);
  EXPECT_EQ(InfoLines(),
            (std::vector<std::string>{"Facebook Facade Enabled", "AppMetrica Facade Enabled"}));
}

// Every start of the app gets a new id of the version-4 text form, even with the game's
// generator seeded the same each time.
TEST_F(Hub, EveryStartHasANewUserId) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::vector<std::string> ids;
  for (int start = 0; start < 2; ++start) {
    ResetProcess();
    platform::Random::Seed(1);
    AddHub();
    ids.push_back(PubSDK::UserId());
    EXPECT_EQ(ids.back().size(), 36u);
    EXPECT_TRUE(std::regex_match(ids.back(), form)) << ids.back();
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(ids.back()[at], '-');
  }
  EXPECT_NE(ids[0], ids[1]);
}

// The keys go to the facades and nowhere else: no log line of any level shows them.
TEST_F(Hub, KeysAreNeverLogged) {
  AddHub("DEVKEY-4711", "APPID-0815", "SDKKEY-1234");
  engine.RunFrames(3);  // the social client completes and activates
  for (const platform::LogEntry& entry : log.entries()) {
    for (const char* key : {"DEVKEY-4711", "APPID-0815", "SDKKEY-1234"})
      EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
  }
}

// The social client is started by the hub and told of the activation once it reports that
// it is ready, on a later frame.
TEST_F(Hub, TheSocialClientActivatesTheAppOnceReady) {
  platform::SocialClient& social = platform::SocialClient::Shared();
  AddHub();
  EXPECT_TRUE(social.initPending());
  EXPECT_EQ(social.activations(), 0);
  engine.RunFrames(1);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(social.activations(), 1);
  engine.RunFrames(2);
  EXPECT_EQ(social.activations(), 1);
}

// A client already running is neither started again nor told of an activation.
TEST_F(Hub, ARunningSocialClientIsLeftAlone) {
  platform::SocialClient& social = platform::SocialClient::Shared();
  social.Init({});
  engine.RunFrames(1);
  ASSERT_TRUE(social.IsInitialized());
  Publisher::FacebookFacade facade("id", social);
  EXPECT_FALSE(social.initPending());
  engine.RunFrames(2);
  EXPECT_EQ(social.activations(), 0);
  EXPECT_EQ(facade.userId, "id");
}

TEST_F(Hub, FirebaseLogsTheEventNameAloneAndQueuesUntilReady) {
  Publisher::FirebaseFacade firebase("id");
  firebase.LogFromDict("level_start", {{"level_id", "7"}, {"extra", 3}});
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"level_start"}));

  std::vector<int> ran;
  firebase.LogWhenReady([&] { ran.push_back(1); });
  firebase.LogWhenReady([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(firebase.queue.size(), 2u);

  // Once ready (nothing in the game makes it so), the queue runs first, in order.
  firebase.inited = true;
  firebase.LogWhenReady([&] { ran.push_back(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(firebase.queue.empty());
}
