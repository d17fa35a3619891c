#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "debugtools/Inspector.h"
#include "debugtools/InspectorView.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyEvents.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiRect.h"
#include "support/QueuedPointer.h"

using platform::Engine;
using platform::GameObject;
using platform::Key;
using Tolvane::Inspector;
using Tolvane::InspectorRow;

namespace {

constexpr glm::ivec2 kScreen{540, 960};
constexpr glm::vec2 kOnTheGame{480, 480};  // right of the inspector's pane

// A game scene with a player (which has a child), a fullscreen touch target of the widget
// toolkit and an engine-UI press area in the top-left corner, both counting their presses;
// the inspector installed hidden.
class InspectorTest : public ::testing::Test {
 protected:
  InspectorTest() {
    engine.SetScreenSize(kScreen);
    player = &Add("Player");
    Add("Wheel", player);

    GameObject& ui = Add("UI");
    ui.AddComponent<platform::LumoRoot>();
    GameObject& input = Add("Input", &ui);
    input.AddComponent<platform::LumoPanel>();
    GameObject& target = Add("TouchTarget", &input);
    target.AddComponent<platform::LumoWidget>().anchorToScreen = true;
    target.AddComponent<platform::LumoEvents>().onPress = {[this] { ++gamePresses; }};

    GameObject& overlay = Add("Overlay");
    overlay.AddComponent<platform::Canvas>().sortOrder = 10;
    GameObject& corner = Add("Corner", &overlay);
    auto& rect = corner.AddComponent<platform::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.sizeDelta = {400, 400};
    corner.AddComponent<platform::PointerEvents>().AddPointerDown([this] { ++gamePresses; });
  }

  GameObject& Add(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = engine.CreateObject(name, &game);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }

  void Press(platform::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) keys.Post(key, i > 0);
    engine.RunFrame();
  }

  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const InspectorRow& row : inspector.rows()) names.push_back(row.name);
    return names;
  }
  // The slot showing `name`, or -1.
  int SlotOf(const std::string& name) const {
    for (int i = 0; i < inspector.view().rowSlots(); ++i)
      if (inspector.view().RowRect(i, kScreen) && inspector.view().RowText(i) == name) return i;
    return -1;
  }
  void TapRow(const std::string& name) {
    const auto rect = inspector.view().RowRect(SlotOf(name), kScreen);
    ASSERT_TRUE(rect) << name << " is not in view";
    pointer.Tap(rect->center());
    engine.RunFrame();
  }
  bool InspectorSceneLoaded() const {
    return engine.scenes().GetSceneByName("(inspector)") != nullptr;
  }

  Engine engine;
  testsupport::QueuedPointer& pointer = testsupport::QueuedPointer::Install(engine, kScreen);
  platform::Scene& game = engine.scenes().CreateScene("Game");
  Inspector& inspector = Inspector::Install(engine, false);
  platform::KeyEvents& keys = platform::KeyEvents::Of(engine);
  GameObject* player = nullptr;
  int gamePresses = 0;
};

TEST_F(InspectorTest, HiddenItBuildsNothingAndF1ShowsAndHidesIt) {
  engine.RunFrames(3);
  EXPECT_FALSE(inspector.shown());
  EXPECT_TRUE(inspector.rows().empty());
  EXPECT_FALSE(InspectorSceneLoaded());

  Press(Key::F1);
  ASSERT_TRUE(inspector.shown());
  EXPECT_TRUE(InspectorSceneLoaded());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Game", "Player", "UI", "Overlay"}));
  EXPECT_EQ(inspector.view().RowText(0), "Game");
  Press(Key::F1, 2);  // a press and its repeat: one toggle
  EXPECT_FALSE(inspector.shown());
  Press(Key::F1);
  EXPECT_TRUE(inspector.shown());

  Press(Key::F1);
  EXPECT_FALSE(inspector.shown());
  EXPECT_FALSE(inspector.view().RowRect(0, kScreen));
  Add("LateComer");
  engine.RunFrame();
  EXPECT_TRUE(inspector.rows().empty());  // no tree is walked while hidden
  pointer.Tap({40, 900});                 // where the tree was: the game's corner now
  engine.RunFrame();
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(InspectorTest, APressOnARowSelectsItsObjectAndNeverReachesTheGame) {
  inspector.SetShown(true);
  engine.RunFrame();
  TapRow("Player");
  EXPECT_EQ(inspector.selected(), player);
  EXPECT_EQ(gamePresses, 0);  // neither the corner press area nor the touch target below
  ASSERT_FALSE(inspector.view().ShownDetailLines().empty());
  EXPECT_EQ(inspector.view().ShownDetailLines()[0], "Player");

  TapRow("Game");  // a scene's header selects nothing
  EXPECT_EQ(inspector.selected(), player);
  pointer.Tap(kOnTheGame);
  engine.RunFrame();
  EXPECT_EQ(gamePresses, 1);
  EXPECT_EQ(inspector.selected(), player);
}

TEST_F(InspectorTest, TheFoldMarkAndEnterUnfoldAndFoldARow) {
  inspector.SetShown(true);
  engine.RunFrame();
  const auto mark = inspector.view().ToggleRect(SlotOf("Player"), kScreen);
  ASSERT_TRUE(mark);
  EXPECT_FALSE(inspector.view().ToggleRect(SlotOf("Overlay") + 1, kScreen));  // a free slot
  pointer.Tap(mark->center());
  engine.RunFrame();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Game", "Player", "Wheel", "UI", "Overlay"}));
  EXPECT_EQ(inspector.selected(), nullptr);  // folding is not selecting

  inspector.Select(player);
  Press(Key::Enter);
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Game", "Player", "UI", "Overlay"}));
  EXPECT_EQ(gamePresses, 0);
}

TEST_F(InspectorTest, UpAndDownWalkTheObjectsAndPagesAndTheWheelScroll) {
  for (int i = 0; i < 60; ++i) Add("Obj" + std::to_string(i));
  inspector.SetShown(true);
  engine.RunFrame();
  const size_t rows = inspector.rows().size();
  const size_t visible = static_cast<size_t>(inspector.view().rowSlots());
  ASSERT_GT(rows, visible);

  Press(Key::Down);  // nothing selected: the first object in view
  EXPECT_EQ(inspector.selected(), player);
  Press(Key::Down, 3);  // a held key repeats
  EXPECT_EQ(inspector.selected()->name(), "Obj0");
  Press(Key::Up);
  EXPECT_EQ(inspector.selected()->name(), "Overlay");
  Press(Key::Up, 10);  // the first object is as far as it goes; the scene's header is no stop
  EXPECT_EQ(inspector.selected(), player);

  Press(Key::PageDown);
  EXPECT_EQ(inspector.firstRow(), visible);
  Press(Key::PageDown, 5);
  EXPECT_EQ(inspector.firstRow(), rows - visible);  // the last page is full
  keys.PostWheel(1);
  engine.RunFrame();
  EXPECT_EQ(inspector.firstRow(), rows - visible - Inspector::kWheelRows);
  Press(Key::PageUp, 5);
  EXPECT_EQ(inspector.firstRow(), 0u);

  // Walking past the bottom of the view scrolls it along.
  Press(Key::Down, static_cast<int>(visible) + 4);
  const std::string name = inspector.selected()->name();
  size_t index = 0;
  while (inspector.rows()[index].name != name) ++index;
  EXPECT_GE(index, inspector.firstRow());
  EXPECT_LT(index, inspector.firstRow() + visible);
  EXPECT_GE(SlotOf(name), 0);
}

TEST_F(InspectorTest, ADestroyedSelectionReadsAbsentAndASceneChangeRebuildsTheInspector) {
  inspector.SetShown(true);
  engine.RunFrame();
  inspector.Select(player);
  engine.RunFrame();
  engine.DestroyImmediate(*player);
  EXPECT_EQ(inspector.selected(), nullptr);
  engine.RunFrame();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Game", "UI", "Overlay"}));
  EXPECT_EQ(inspector.view().ShownDetailLines().at(0).rfind("Press a row", 0), 0u);

  // What a single scene load does: every scene goes, the inspector's too, and new ones come.
  engine.scenes().DestroyAll();
  platform::Scene& next = engine.scenes().CreateScene("Next");
  engine.CreateObject("Start", &next);
  EXPECT_FALSE(InspectorSceneLoaded());
  engine.RunFrame();
  EXPECT_TRUE(InspectorSceneLoaded());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Next", "Start"}));
  EXPECT_EQ(inspector.view().RowText(1), "Start");
}

}  // namespace
