#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneFile.h"
#include "publisher/PublisherFixture.h"
#include "publisher/QuorixAdapter.h"
#include "publisher/QuorixMessages.h"
#include "publisher/VantorAdapter.h"
#include "publisher/VantorMessages.h"

using publishertest::PublisherFixture;
namespace Quorix = Publisher::Quorix::Messages;
namespace Vantor = Publisher::Vantor::Messages;

namespace {

class Adapters : public PublisherFixture {
 protected:
  Adapters() {
    AddHub();
    log.Clear();
  }
  void StartUps() { engine.RunFrames(1); }
};

Vantor::LevelFinish Finish(int level, const char* result, int time, int progress) {
  Vantor::LevelFinish m;
  m.level = level;
  m.result = result;
  m.time = time;
  m.progress = progress;
  return m;
}

}  // namespace

// A level start becomes one event with the level alone, sent at once: one line in the
// outbox per record, one flush per record.
TEST_F(Adapters, VantorLevelStartIsOneEventAndOneFlush) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Analytics");
  Vantor::LevelStart start;
  start.level = 3;
  bus->Post(start);

  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Level start event"}));
  EXPECT_EQ(Flushes(), 1u);
  const auto lines = Outbox();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":3})");
  EXPECT_EQ(lines[0]["userId"], Publisher::PubSDK::UserId());
}

TEST_F(Adapters, VantorLevelFinishCarriesItsFourParametersInOrder) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Analytics");
  bus->Post(Finish(2, "win", 41, 1));

  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Level finish event"}));
  EXPECT_EQ(Flushes(), 1u);
  const auto lines = Outbox();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_finish");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":2,"result":"win","time":41,"progress":1})");
}

// Fields are passed on unchecked: an empty result and negative numbers arrive as they are.
TEST_F(Adapters, VantorPassesFieldsOnUnchecked) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Analytics");
  bus->Post(Finish(-1, "", -5, 0));
  const auto lines = Outbox();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":-1,"result":"","time":-5,"progress":0})");
}

TEST_F(Adapters, TwoVantorAdaptersGiveTwoEventsPerRecord) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Analytics");
  AddComponentObject<Publisher::Vantor::VantorAdapter>("MoreAnalytics");
  Vantor::LevelStart start;
  start.level = 0;
  bus->Post(start);
  EXPECT_EQ(Outbox().size(), 2u);
  EXPECT_EQ(Flushes(), 2u);
}

// The two publishers' records are distinct types: each reaches only its own adapter.
TEST_F(Adapters, QuorixAndVantorRecordsDoNotCross) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Vantor");
  AddComponentObject<Publisher::Quorix::QuorixAdapter>("Quorix");
  StartUps();  // the Quorix adapter subscribes in its start-up step

  Quorix::LevelStart quorixStart;
  quorixStart.levelId = "7";
  bus->Post(quorixStart);
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"level_start"}));
  EXPECT_TRUE(Outbox().empty());

  log.Clear();
  Vantor::LevelStart vantorStart;
  vantorStart.level = 7;
  bus->Post(vantorStart);
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Level start event"}));
  EXPECT_EQ(Outbox().size(), 1u);
}

// Each subscribed Quorix record becomes one event of its own name on the second service,
// which logs the name alone; a Tutorial record has no subscription and yields nothing.
TEST_F(Adapters, QuorixRecordsBecomeTheirNamedEvents) {
  AddComponentObject<Publisher::Quorix::QuorixAdapter>("Quorix");
  StartUps();
  bus->Post(Quorix::AdShown{});
  bus->Post(Quorix::AdWatched{});
  bus->Post(Quorix::Consumable{});
  bus->Post(Quorix::LevelFinished{});
  bus->Post(Quorix::LevelStart{});
  bus->Post(Quorix::Unlock{});
  bus->Post(Quorix::Tutorial{});
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ad_shown", "ad_watched", "consumable",
                                                   "level_finished", "level_start", "unlock"}));
  EXPECT_TRUE(Outbox().empty());
  EXPECT_EQ(Flushes(), 0u);
}

TEST_F(Adapters, QuorixSubscribesAtStartUpAndTutorialIsADirectCallOnly) {
  auto& quorix = AddComponentObject<Publisher::Quorix::QuorixAdapter>("Quorix");
  bus->Post(Quorix::LevelStart{});  // before its start-up step: nobody listens yet
  EXPECT_TRUE(InfoLines().empty());
  StartUps();
  bus->Post(Quorix::Tutorial{});
  EXPECT_TRUE(InfoLines().empty());
  quorix.LogTutorial(1.5f, "swipe");
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"tutorial"}));
}

// A record posted before any hub has initialised is dropped with a warning naming the event,
// instead of failing on an absent facade.
TEST_F(PublisherFixture, RecordsBeforeTheHubAreDroppedWithAWarning) {
  AddComponentObject<Publisher::Vantor::VantorAdapter>("Vantor");
  auto& quorix = AddComponentObject<Publisher::Quorix::QuorixAdapter>("Quorix");
  engine.RunFrames(1);
  bus->Post(Vantor::LevelStart{});
  quorix.LogLevelStart("1");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "analytics event \"level_start\" dropped: the publisher hub has not "
                           "initialised"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  EXPECT_TRUE(Outbox().empty());
}

namespace {

// Posts the level start from its start-up step, as the game's level controller does.
class StartPoster : public Tolvane::MediatorKinetra {
 public:
  void OnStart() override {
    Vantor::LevelStart start;
    start.level = 5;
    mediator->Post(start);
  }
};

}  // namespace

// Loaded from a scene file, in whatever order the file lists them: the hub comes up first,
// the Vantor adapter subscribes in its creation step, and so a record posted from another
// component's start-up step is reported.
TEST(PublisherScene, ARecordPostedAtStartUpIsReported) {
  PublisherFixture::ResetProcess();
  RegisterPublisherComponents();
  platform::RegisterComponent<Tolvane::Mediator>("Mediator");
  platform::RegisterComponent<StartPoster>("StartPoster");
  TempDir data;
  TempDir content;
  platform::EventClient::Shared().SetDataFolder(data.path);
  std::filesystem::create_directories(content.path / "scenes");
  std::ofstream(content.path / "scenes" / "Game.json") << R"({"objects": [
    {"name": "Poster", "components": [{"type": "StartPoster"}]},
    {"name": "Analytics", "components": [{"type": "VantorAdapter"}]},
    {"name": "Mediator", "components": [{"type": "Mediator"}]},
    {"name": "PubSDK", "components": [{"type": "PubSDK", "appsFlyerDevKey": "k1",
                                       "appsFlyerAppID": "k2", "appLovinSdkKey": "k3"}]}]})";
  platform::UseContentScenes();
  platform::EngineOptions options;
  options.contentDir = content.path.string();
  platform::LogCapture log;
  {
    platform::Engine game(options);
    game.scenes().LoadSceneNow("Game");
    game.RunFrames(1);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
  const auto lines = testsupport::ReadOutbox(data.path / "analytics" / "outbox.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":5})");
  PublisherFixture::ResetProcess();
}
