#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "flow/EntryFixture.h"
#include "flow/StatsController.h"
#include "flow/UIManager.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "platform/analytics/SocialClient.h"
#include "presentation/ColorschemeController.h"
#include "publisher/PubSDK.h"
#include "publisher/QuorixAdapter.h"
#include "publisher/VantorAdapter.h"
#include "state/GameStateChangeWatcher.h"

namespace flowtest {
namespace {

using EntryScene = EntryTest;

// The game's entry scene brings up the publisher hub, the colour schemes and the statistics
// without a logged error.
TEST_F(EntryScene, BringsUpThePublisherColourSchemesAndStatistics) {
  Load();
  Frames(2);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
  EXPECT_TRUE(Publisher::PubSDK::Initialized());
  EXPECT_EQ(platform::SocialClient::Shared().activations(), 1);
  auto* schemes = SceneTools::FindWithComponent<ColorschemeController>("ColorschemeController");
  ASSERT_NE(schemes, nullptr);
  EXPECT_EQ(schemes->schemes.size(), 4u);
  EXPECT_TRUE(schemes->groundMaterial);
  EXPECT_NE(SceneTools::FindWithComponent<StatsController>("StatsController"), nullptr);
}

// The start-up orders the game relies on come from the execution orders of the types, not
// from where the scene file lists the objects.
TEST_F(EntryScene, StartUpOrdersComeFromExecutionOrders) {
  using namespace Tolvane::GameStateManagement;
  const std::vector<std::pair<std::type_index, int>> table = {
      {typeid(Tolvane::Mediator), -1000},
      {typeid(GameStateManager), -900},
      {typeid(Publisher::PubSDK), -800},
      {typeid(Publisher::Vantor::VantorAdapter), -700},
      {typeid(Publisher::Quorix::QuorixAdapter), -700},
      {typeid(GameStateChangeWatcher), -500},
      {typeid(ColorschemeController), -400},
      {typeid(GamePlayController), -300},
      {typeid(CarController), 0},
  };
  for (const auto& [type, order] : table)
    EXPECT_EQ(platform::GetExecutionOrder(type), order) << type.name();

  Load();
  // Creation steps have run: the state manager came up before every watcher, so each one is
  // watching and the title screen's is in its state.
  ASSERT_NE(GameStateManager::instance(), nullptr);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  auto* title = engine->scenes().FindObject("TitleScreen");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->GetComponent<GameStateChangeWatcher>()->inThisState);
  PublisherRecord record;
  record.Listen(Bus());

  Frames(1);
  // The adapter was subscribed before the controller's first record, which it logged.
  ASSERT_EQ(record.starts.size(), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Level start event"));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "dropped"));
  // The colour table was there for the controller, and "Level" was there for the steering.
  GamePlayController& game = *Game();
  EXPECT_TRUE(game.LevelReady());
  EXPECT_EQ(Steering().Cars().size(), 1u);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(SceneTools::FindWithComponent<UIManager>("UIManager")->levelLabel->text, "#1");
  EXPECT_NE(Tolvane::Helpers::LumoFullscreenInputTarget::instance(), nullptr);
  EXPECT_NE(SceneTools::FindWithComponent<Tolvane::GUI::LumoFullscreenMask>("FullscreenMaskRoot"),
            nullptr);
}

TEST_F(EntryScene, ShowsOnlyTheScreensOfTheCurrentState) {
  Load();
  Seconds(1);
  auto shown = [this](const char* name) {
    platform::GameObject* go = engine->scenes().FindObject(name);
    return go != nullptr;
  };
  EXPECT_TRUE(shown("TitleScreen"));
  EXPECT_TRUE(shown("LevelsButton"));
  for (const char* hidden : {"WaitingScreen", "EndSuccess", "EndFailure", "LevelSelect"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  Tap();
  Seconds(1);
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
  EXPECT_FALSE(shown("TitleScreen"));
  EXPECT_FALSE(shown("LevelsButton"));
  EXPECT_TRUE(shown("LevelLabel"));
}

}  // namespace
}  // namespace flowtest
