/*
 * Checks the rules that turn a level number into a template and play time into whole seconds, then
 * plays the entry scene from start-up to a win, a loss or a refusal to open. LoadWith puts test
 * templates into the loaded scene, the first frame runs the start-ups, a tap starts the race, and
 * a posted FinishReached or an emptied peloton ends it. Stored progress and the collection have to
 * be in place before that first frame, because the level is chosen there. Results are read from
 * the controller, the bus messages gathered in record, the prefs store and the log.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>

#include "flow/EntryFixture.h"
#include "flow/SaveFailureNotice.h"
#include "flow/UIManager.h"
#include "messaging/GameMessages.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/prefs/PrefsStore.h"
#include "support/SqlExec.h"

namespace flowtest {
namespace {

// One row of the table: with this many templates in the collection, the zero-based level is
// expected to use the template at index expected.
struct TemplateCase {
  const char* name;
  int level;
  int templates;
  int expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.name;
}

class TemplateIndex : public ::testing::TestWithParam<TemplateCase> {};

// While level is below the template count the index is the level itself. After that the cycle runs
// over the other templates, 1 + (level - templates) % (templates - 1), so template 0 appears just
// once.
TEST_P(TemplateIndex, FirstPassInOrderThenCyclesWithoutTemplateZero) {
  const TemplateCase& c = GetParam();
  EXPECT_EQ(GamePlayController::TemplateIndexFor(c.level, c.templates), c.expected);
}

// With 5 templates, level 8 gives 1 + 3 % 4 = 4 and level 9 gives 1 + 4 % 4 = 1, the start of the
// second cycle. With a single template the cycle length would be 0, so index 0 has to be answered
// without that division.
INSTANTIATE_TEST_SUITE_P(
    Levels, TemplateIndex,
    ::testing::Values(TemplateCase{"Fresh", 0, 5, 0}, TemplateCase{"LastOfFirstPass", 4, 5, 4},
                      TemplateCase{"FirstCycled", 5, 5, 1}, TemplateCase{"Cycled6", 6, 5, 2},
                      TemplateCase{"Cycled7", 7, 5, 3}, TemplateCase{"Cycled8", 8, 5, 4},
                      TemplateCase{"SecondCycle", 9, 5, 1}, TemplateCase{"TenOf10", 10, 10, 1},
                      TemplateCase{"EighteenOf10", 18, 10, 9},
                      TemplateCase{"NineteenOf10", 19, 10, 1},
                      TemplateCase{"OneTemplateFirst", 0, 1, 0},
                      TemplateCase{"OneTemplateAlways", 7, 1, 0}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

TEST(TemplateIndexErrors, NoTemplatesOrANegativeLevelAreClearErrors) {
  // Caught by hand because the wording matters here as well as the type. FAIL() leaves the test if
  // nothing is thrown.
  try {
    GamePlayController::TemplateIndexFor(0, 0);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No levels in level collection");
  }
  // out_of_range is a logic_error, so a handler for the runtime_error above would not catch a
  // negative level.
  EXPECT_THROW(GamePlayController::TemplateIndexFor(-1, 3), std::out_of_range);
}

// Plain rounding away from zero would turn 40.5 into 41 and 2.5 into 3. Here both go down to the
// even number, while 41.5 goes up to 42; values off the half, such as 40.49 and 40.51, go to the
// nearest second.
TEST(WholeSeconds, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(GamePlayController::WholeSeconds(41.5), 42);
  EXPECT_EQ(GamePlayController::WholeSeconds(40.5), 40);
  EXPECT_EQ(GamePlayController::WholeSeconds(0.5), 0);
  EXPECT_EQ(GamePlayController::WholeSeconds(2.5), 2);
  EXPECT_EQ(GamePlayController::WholeSeconds(40.49), 40);
  EXPECT_EQ(GamePlayController::WholeSeconds(40.51), 41);
  EXPECT_EQ(GamePlayController::WholeSeconds(0), 0);
}

// The real entry scene with a collection of marked copies of the test track: template k
// carries a child "Template<k>", so a test can tell which one was placed.
class GamePlayTest : public EntryTest {
 protected:
  using Template = std::unique_ptr<platform::GameObject>;

  // Works on a detached clone, so the loaded track asset stays unmarked and each call can start
  // from it again.
  static Template MarkedTrack(int k) {
    const auto track = platform::LoadAsset<platform::GameObject>("levels/test_track.json");
    Template copy = platform::CloneDetached(*track);
    auto marker = platform::GameObject::CreateDetached("Template" + std::to_string(k));
    // release() takes the marker out of its smart pointer, which would otherwise destroy it on
    // return, and the parent link keeps it in the copy.
    marker.release()->transform().SetParent(&copy->transform(), false);
    return copy;
  }
  // The object called from must exist somewhere under the level, as the search result is
  // dereferenced directly.
  static void Rename(platform::GameObject& level, const std::string& from, const std::string& to) {
    SceneTools::FindRecursive(level.transform(), from)->gameObject().SetName(to);
  }

  // Loads "Entry" with these templates as the release collection; start-ups are still owed.
  void LoadWith(std::vector<Template> templates) {
    // The scene comes first, since Game() is looked up in it. The collection is replaced and the
    // listener attached before any frame runs, so the start-up sees these templates and its level
    // start message is recorded.
    Load();
    auto collection = std::make_shared<LevelCollection>();
    for (Template& t : templates)
      collection->levels.emplace_back(std::shared_ptr<const platform::GameObject>(std::move(t)),
                                      "test");
    Game()->releaseLevelCollection = platform::Asset<LevelCollection>(collection, "test.json");
    record.Listen(Bus());
  }
  // Template k sits at index k of the collection, so Placed(k) checks the index the controller
  // chose.
  void LoadWithMarked(int count) {
    std::vector<Template> templates;
    for (int k = 0; k < count; ++k) templates.push_back(MarkedTrack(k));
    LoadWith(std::move(templates));
  }

  // Null until a level has been placed, which is why Placed tests it before searching for the
  // marker.
  platform::GameObject* PlacedLevel() const { return engine->scenes().FindObject("Level"); }
  bool Placed(int k) const {
    return PlacedLevel() && PlacedLevel()->transform().Find("Template" + std::to_string(k));
  }
  std::string LevelLabel() const {
    return SceneTools::FindWithComponent<UIManager>("UIManager")->levelLabel->text;
  }

  // Null if the scene has no notice, so callers assert on it before reading the text or the active
  // state.
  static platform::LumoLabel* NoticeLabel() {
    auto* notice = SceneTools::FindWithComponent<SaveFailureNotice>("SaveFailureNotice");
    return notice ? notice->label.get() : nullptr;
  }

  // Gathers the level start and finish messages posted after Listen, in order, for the tests to
  // count.
  PublisherRecord record;
};

// With nothing stored the game opens level 0. The player's label counts from one, so index 0 reads
// "#1", while messages and stored keys keep the zero-based number.
TEST_F(GamePlayTest, FreshInstallPlaysLevelZeroFromTemplateZero) {
  LoadWithMarked(3);
  Frames(1);
  GamePlayController& game = *Game();
  EXPECT_TRUE(game.LevelReady());
  EXPECT_EQ(game.currentLevelIndex, 0);
  EXPECT_TRUE(Placed(0));
  EXPECT_EQ(PlacedLevel()->transform().position(), glm::vec3(0));
  EXPECT_EQ(LevelLabel(), "#1");
  ASSERT_EQ(record.starts.size(), 1u);
  EXPECT_EQ(record.starts[0].level, 0);
  EXPECT_TRUE(Persist::IsPlayingLevel());
  EXPECT_EQ(StoredInt("Release2_LevelStartsAmount_0"), 1);
  EXPECT_EQ(Steering().Cars().size(), 1u) << "the steering found \"Level/Track\" at its start-up";
  // The streamed text is evaluated only when the check fails, so index 0 is not read from an empty
  // list.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << log.Lines(platform::LogLevel::Error)[0];
}

TEST_F(GamePlayTest, PastTheCollectionItCyclesButLabelsTheGameWideLevel) {
  // Level 8 won makes 9 the next level. With 5 templates it uses 1 + (9 - 5) % 4 = 1, but the
  // label, the start message and the stored counter all keep the game-wide number.
  platform::Prefs::SetInt("Release2_MaxFinishedLevel", 8);
  LoadWithMarked(5);
  Frames(1);
  EXPECT_EQ(Game()->currentLevelIndex, 9);
  EXPECT_TRUE(Placed(1));
  EXPECT_EQ(LevelLabel(), "#10");
  ASSERT_EQ(record.starts.size(), 1u);
  EXPECT_EQ(record.starts[0].level, 9);
  EXPECT_EQ(StoredInt("Release2_LevelStartsAmount_9"), 1);
}

// finish and track say whether the level keeps the object of that name; error is the text the log
// must then contain.
struct BrokenCase {
  const char* name;
  bool finish;
  bool track;
  const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

// GamePlayTest already brings in the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class BrokenLevel : public GamePlayTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevel, StopsTheStartUpAndRecordsNothing) {
  const BrokenCase& c = GetParam();
  Template level = MarkedTrack(0);
  if (!c.finish) Rename(*level, "Finish", "Goal");
  if (!c.track) Rename(*level, "Track", "Road");
  std::vector<Template> templates;
  templates.push_back(std::move(level));
  LoadWith(std::move(templates));
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.error));
  // Just one problem is reported. If both objects are missing, the finish is named and the track
  // is not mentioned.
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, c.finish ? "No Finish" : "No Track"));
  EXPECT_NE(PlacedLevel(), nullptr) << "the copy stays in the scene";
  EXPECT_FALSE(Game()->LevelReady());
  EXPECT_TRUE(record.starts.empty());
  EXPECT_FALSE(Persist::IsPlayingLevel());
  // An empty store shows that neither a start counter nor a playing flag was written before the
  // level was rejected.
  EXPECT_TRUE(platform::Prefs::Store().Entries().empty());
  // A tap does not start a race on a level that never opened, and nothing is judged.
  Tap();
  // Gives the per-frame checks time to run: a level that never opened must not turn into a loss.
  Seconds(2);
  EXPECT_FALSE(Game()->started);
  EXPECT_FALSE(Game()->failed);
  EXPECT_TRUE(platform::Prefs::Store().Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BrokenLevel,
    ::testing::Values(BrokenCase{"NoFinish", false, true, "No Finish in level"},
                      BrokenCase{"NoTrack", true, false, "No Track in level"},
                      BrokenCase{"NeitherReportsTheFinish", false, false, "No Finish in level"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// A level that could not start is not left as a dimmed race that never starts: once the
// race is asked for, an error screen says why, and its button goes back to the title.
TEST_F(GamePlayTest, AFailedStartUpShowsAnErrorScreenThatGoesBackToTheTitle) {
  Template level = MarkedTrack(0);
  Rename(*level, "Finish", "Goal");
  std::vector<Template> templates;
  templates.push_back(std::move(level));
  LoadWith(std::move(templates));
  Seconds(1);
  EXPECT_FALSE(Shown("ErrorScreen")) << "the title stays until the player asks for the race";
  Tap();
  Seconds(1);
  platform::GameObject* screen = engine->scenes().FindObject("ErrorScreen");
  ASSERT_NE(screen, nullptr);
  const auto* message =
      screen->transform().Find("Message")->gameObject().GetComponent<platform::LumoLabel>();
  EXPECT_NE(message->text.find("No Finish in level"), std::string::npos) << message->text;
  Tap();  // the screen's blocker keeps taps from the touch target
  Seconds(1);
  EXPECT_TRUE(Shown("ErrorScreen"));
  screen->transform()
      .Find("MenuButton")
      ->gameObject()
      .GetComponent<platform::LumoButton>()
      ->Click();
  // Leaves time for the transition and the reload. The new scene has its own controller, so the
  // broken collection put into the old one no longer applies.
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  EXPECT_FALSE(Shown("ErrorScreen"));
  EXPECT_TRUE(Game()->LevelReady()) << "the reloaded scene plays the release collection";
}

// The controller needs exactly one Finish: with a second, which one ends the race would
// depend on the file's order.
TEST_F(GamePlayTest, ALevelWithTwoFinishesNeverOpens) {
  Template level = MarkedTrack(0);
  // The track already has its own Finish, so this one makes two of the same name.
  auto second = platform::GameObject::CreateDetached("Finish");
  second.release()->transform().SetParent(&level->transform(), false);
  std::vector<Template> templates;
  templates.push_back(std::move(level));
  LoadWith(std::move(templates));
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "More than one Finish in level"));
  EXPECT_FALSE(Game()->LevelReady());
  EXPECT_TRUE(record.starts.empty());
  EXPECT_TRUE(platform::Prefs::Store().Entries().empty());
}

TEST_F(GamePlayTest, TheFirstTapStartsTheRaceOnceLaterTapsDoNothing) {
  LoadWithMarked(2);
  Frames(1);
  int raceStarts = 0;
  Bus().Subscribe<GameMessages::RaceStarted>(
      {&raceStarts, [&raceStarts](const GameMessages::RaceStarted&) { ++raceStarts; }});
  // A second without a tap shows that the race does not start by itself.
  Seconds(1);
  EXPECT_FALSE(Game()->started);
  Tap();
  EXPECT_TRUE(Game()->started);
  EXPECT_EQ(raceStarts, 1);
  // started is set with the tap itself, but the state is checked only after time for the screen
  // transition.
  Seconds(1);
  EXPECT_EQ(State(), GameState::GAME__PLAYING);
  Tap();
  Tap();
  EXPECT_EQ(raceStarts, 1);
}

TEST_F(GamePlayTest, LosingTheLastCarRecordsOneLossAndOneSwitch) {
  LoadWithMarked(2);
  Frames(1);
  Tap();
  Seconds(1);
  int failureEntries = 0;
  // Counts the switches instead of reading just the final state, so a loss judged again in a later
  // frame would show as 2.
  GameStateManager::instance()->onEnter.Add([&](GameState now, GameState) {
    if (now == GameState::GAME__END__FAILURE) ++failureEntries;
  });
  LoseAllCars();
  Seconds(3);
  EXPECT_TRUE(Game()->failed);
  EXPECT_EQ(State(), GameState::GAME__END__FAILURE);
  EXPECT_EQ(failureEntries, 1);
  EXPECT_EQ(StoredInt("Release2_LevelLossesAmount_0"), 1);
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), -100) << "a loss never counts as won";
  EXPECT_TRUE(record.finishes.empty()) << "nothing is posted for a loss";
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(GamePlayTest, TheFinishWinsReportsWholeSecondsAndLaterLossesAreIgnored) {
  LoadWithMarked(2);
  Frames(1);
  Tap();
  Seconds(4);
  Bus().Post(GameMessages::FinishReached{});
  GamePlayController& game = *Game();
  EXPECT_TRUE(game.winner);
  ASSERT_EQ(record.finishes.size(), 1u);
  const auto& finish = record.finishes[0];
  EXPECT_EQ(finish.level, 0);
  EXPECT_EQ(finish.result, "win");
  EXPECT_EQ(finish.progress, 1);
  // The first check ties the message to the stored play time through the same rounding. The second
  // compares it with the four seconds played, allowing 3 to 5, so a clock that is wrong in both
  // places is still noticed.
  EXPECT_EQ(finish.time, GamePlayController::WholeSeconds(Persist::LevelPlayTime()));
  EXPECT_NEAR(finish.time, 4, 1);
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), 0);
  EXPECT_EQ(StoredInt("Release2_LevelFinishesAmount_0"), 1);

  // A second report changes nothing; emptying the peloton afterwards is no loss.
  Bus().Post(GameMessages::FinishReached{});
  LoseAllCars();
  Seconds(2);
  EXPECT_EQ(record.finishes.size(), 1u);
  EXPECT_FALSE(game.failed);
  EXPECT_EQ(State(), GameState::GAME__END__SUCCESS);
  EXPECT_EQ(StoredInt("Release2_LevelLossesAmount_0"), -100);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

// A win the store cannot take (here refused by a trigger; a full disk in the kill test) is
// still a win on screen: the finish is reported, the player is told why nothing was kept,
// nothing half-written lands, and the next level starts.
TEST_F(GamePlayTest, AWinTheStoreCannotTakeIsShownToldAndTheNextLevelStarts) {
  LoadWithMarked(2);
  Frames(1);
  Tap();
  Seconds(2);
  // Taken before writes are refused, so an entry that slipped in during the failed win would
  // change the count compared below.
  const auto before = platform::Prefs::Store().Entries();
  // The triggers live in the database file, so they also act on the game's own writes. Inserts and
  // updates each need one, as either could carry the win; ABORT undoes the statement and fails it
  // with the text looked for in the log.
  testsupport::ExecSql(
      platform::PrefsStore::StorePath(data.path),
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END; CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN "
      "SELECT RAISE(ABORT, 'refused'); END;");
  std::vector<std::string> notices;
  Bus().Subscribe<GameMessages::ProgressNotSaved>(
      {&notices, [&](const GameMessages::ProgressNotSaved& m) { notices.push_back(m.reason); }});
  Bus().Post(GameMessages::FinishReached{});
  Frames(2);

  GamePlayController& game = *Game();
  EXPECT_TRUE(game.winner);
  EXPECT_EQ(State(), GameState::GAME__END__SUCCESS);
  EXPECT_EQ(record.finishes.size(), 1u);
  // An assertion, because the checks that follow read the first notice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(game.saveFailure, notices[0]);
  EXPECT_NE(notices[0].find("cannot be written"), std::string::npos) << notices[0];
  const platform::LumoLabel* notice = NoticeLabel();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->gameObject().activeInHierarchy());
  EXPECT_EQ(notice->text, "Progress not saved: " + notices[0]);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "refused"));
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(platform::Prefs::Store().Entries().size(), before.size());
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), -100);

  // With the store writable again, the next level opens (it is level 0 again: the win was
  // not kept) and its end is stored.
  testsupport::ExecSql(platform::PrefsStore::StorePath(data.path),
                       "DROP TRIGGER refuse; DROP TRIGGER refuse_update;");
  // The request is static and outlives the scene, so the controller of the next load picks it up.
  GamePlayController::requestedLevelIndex = 0;
  LoadWithMarked(2);
  Frames(1);
  EXPECT_TRUE(Game()->LevelReady());
  ASSERT_TRUE(NoticeLabel());
  EXPECT_FALSE(NoticeLabel()->gameObject().activeInHierarchy());
  // The win counts here although no tap started the race. An empty saveFailure and the stored
  // level show that the earlier failure was not carried over.
  Bus().Post(GameMessages::FinishReached{});
  EXPECT_TRUE(Game()->saveFailure.empty());
  EXPECT_EQ(StoredInt("Release2_MaxFinishedLevel"), 0);
}

}  // namespace
}  // namespace flowtest
