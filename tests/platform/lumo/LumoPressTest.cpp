/*
 * Checks which element receives a pointer press, and which press, release and click events follow
 * from it. A test queues pointer actions, then runs one engine frame, and compares the ordered
 * list of strings that the handlers wrote during that frame. The shared fixture supplies a
 * fullscreen target behind a central button, so a press that the button does not take shows up as
 * an event of the target. Parameterized suites reuse that scene to vary depths and to switch parts
 * off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/QueuedPointer.h"

using namespace platform;
using testsupport::QueuedPointer;

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};
// The exact centre of the screen, where widgets left at their default position lie; the other
// point is covered only by the fullscreen target.
constexpr glm::vec2 kOnButton{540, 960};
constexpr glm::vec2 kElsewhere{100, 100};

using Events = std::vector<std::string>;

// A widget root with, first, an invisible fullscreen touch target in a panel of depth 0
// and then a 400 x 200 button in the middle in a panel of depth 1; every handler writes
// what happened into `events`.
class LumoPressTest : public ::testing::Test {
 public:
  // The members are public because the captureless lambdas of TakeCase change the scene from
  // outside the class.
  void SetUp() override {
    root = &engine.CreateObject("UIRoot");
    root->AddComponent<LumoRoot>();

    GameObject& input = Panel("InputPanel", 0);
    // Zero alpha hides the target without stopping its presses, which the tests that expect
    // "Target.press" depend on.
    input.GetComponent<LumoPanel>()->alpha = 0;
    target = &Interactive(input, "Target");
    target->GetComponent<LumoWidget>()->anchorToScreen = true;

    GameObject& menu = Panel("MenuPanel", 1);
    button = &Interactive(menu, "Button");
    button->GetComponent<LumoWidget>()->size = {400, 200};
    // Clicks come from this component, while press and release come from LumoEvents, so the tests
    // can disable either one separately.
    button->AddComponent<LumoButton>().AddClickListener(
        [this] { events.push_back("Button.click"); });
  }

  GameObject& Panel(const std::string& name, int depth) {
    GameObject& go = Child(*root, name);
    go.AddComponent<LumoPanel>().depth = depth;
    return go;
  }

  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }

  // A widget with press and release handlers, as the fullscreen touch target sets them.
  GameObject& Interactive(GameObject& parent, const std::string& name, int depth = 0) {
    GameObject& go = Child(parent, name);
    go.AddComponent<LumoWidget>().depth = depth;
    auto& e = go.AddComponent<LumoEvents>();
    // The name is captured by value: the parameter may refer to a temporary string, and the
    // handler runs long after this call has returned.
    e.onPress = {[this, name] { events.push_back(name + ".press"); }};
    e.onRelease = {[this, name] { events.push_back(name + ".release"); }};
    return go;
  }

  // Queue pointer actions before calling this. The list is cleared first, so the returned copy
  // holds the events of this one frame, and an empty result means that nothing fired.
  Events Frame() {
    events.clear();
    engine.RunFrame();
    return events;
  }

  // Must be declared before `pointer`: members are initialised in declaration order, and Install
  // needs a constructed engine.
  Engine engine;
  QueuedPointer& pointer = QueuedPointer::Install(engine, kScreen);
  GameObject* root = nullptr;
  GameObject* target = nullptr;
  GameObject* button = nullptr;
  Events events;
};

// A tap delivers its press and release within a single frame, with the click last. The exact
// comparison also proves that the target heard nothing of the first tap.
TEST_F(LumoPressTest, APressOnTheButtonNeverReachesTheFullscreenTargetBehindIt) {
  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.press", "Button.release", "Button.click"}));
  pointer.Tap(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Target.press", "Target.release"}));
}

// The element that took the press keeps the pointer until it is released. Letting go elsewhere
// still gives the button its release but no click, and a release over the button after pressing
// the target brings the button nothing. The idle frame between shows that holding does not repeat
// the press.
TEST_F(LumoPressTest, TheReleaseGoesToThePressedElementAndClicksOnlyOverIt) {
  pointer.Down(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.press"}));
  pointer.Up(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Button.release"}));

  pointer.Down(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Target.press"}));
  EXPECT_EQ(Frame(), Events{});
  pointer.Up(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Target.release"}));
}

// The poller writes into the same list as the handlers, so the order of the strings is the order
// within the frame: a per-frame step already sees the effects of that frame's press.
TEST_F(LumoPressTest, PressesArriveBeforeThePerFrameSteps) {
  struct Poller : Component {
    Events* events = nullptr;
    void OnFrame() override { events->push_back("OnFrame"); }
  };
  target->AddComponent<Poller>().events = &events;
  pointer.Down(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Target.press", "OnFrame"}));
}

// ---------------------------------------------------------------- topmost by depth

struct DepthCase {
  std::string name;
  int panelA, widgetA;  // A comes first in the hierarchy
  int panelB, widgetB;
  std::string winner;
};
void PrintTo(const DepthCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds a parameter to the plain fixture, so its SetUp and helpers serve here unchanged.
class LumoDepthOrder : public LumoPressTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(LumoDepthOrder, ThePressGoesToTheTopmostByPanelDepthThenWidgetDepth) {
  const DepthCase& c = GetParam();
  Interactive(Panel("PanelA", c.panelA), "A", c.widgetA).GetComponent<LumoWidget>()->size = {50,
                                                                                             50};
  Interactive(Panel("PanelB", c.panelB), "B", c.widgetB).GetComponent<LumoWidget>()->size = {50,
                                                                                             50};
  // The button's panel has depth 1 and would win the cases where both panels are at 0. The
  // fullscreen target stays active beneath A and B.
  button->SetActive(false);
  pointer.Down(kOnButton);
  EXPECT_EQ(Frame(), (Events{c.winner + ".press"}));
}

// The panel depth is compared first, so 1 with widget 0 beats 0 with widget 100. Widget depth
// decides only between equal panel depths, even across two separate panels, as with 5 against 1.
// In the last case the fullscreen target ties at 0 and 0 as well, and B wins as the latest of the
// three.
INSTANTIATE_TEST_SUITE_P(
    Cases, LumoDepthOrder,
    ::testing::Values(DepthCase{"PanelDepthBeatsWidgetDepth", 1, 0, 0, 100, "A"},
                      DepthCase{"LowerPanelLosesWhateverItsWidgets", 0, 9, 2, -5, "B"},
                      DepthCase{"InOnePanelDepthHigherWidgetWins", 3, 5, 3, 1, "A"},
                      DepthCase{"EqualDepthsGoToTheLaterInHierarchy", 0, 0, 0, 0, "B"}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- what takes presses

struct TakeCase {
  std::string name;
  // Runs after SetUp and before the press is queued. A plain function pointer suffices, since the
  // lambdas capture nothing and get the fixture as their argument.
  void (*change)(LumoPressTest&);
  std::string receiver;  // who gets a press on the button's spot
};
void PrintTo(const TakeCase& c, std::ostream* os) {
  *os << c.name;
}

class LumoWhoTakes : public LumoPressTest, public ::testing::WithParamInterface<TakeCase> {};

// Only a press is queued, so the list must hold exactly one entry: no second element may hear the
// same press.
TEST_P(LumoWhoTakes, OnlyActiveEnabledInteractiveElementsTakePresses) {
  GetParam().change(*this);
  pointer.Down(kOnButton);
  EXPECT_EQ(Frame(), (Events{GetParam().receiver + ".press"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LumoWhoTakes,
    ::testing::Values(
        TakeCase{"TheButton", [](LumoPressTest&) {}, "Button"},
        TakeCase{"InactiveObjectTakesNothing", [](LumoPressTest& t) { t.button->SetActive(false); },
                 "Target"},
        TakeCase{"DisabledWidgetTakesNothing",
                 [](LumoPressTest& t) { t.button->GetComponent<LumoWidget>()->SetEnabled(false); },
                 "Target"},
        TakeCase{"DisabledHandlersTakeNothing",
                 [](LumoPressTest& t) {
                   // Both must go, because a LumoButton takes presses even when the handlers
                   // beside it are disabled.
                   t.button->GetComponent<LumoEvents>()->SetEnabled(false);
                   t.button->GetComponent<LumoButton>()->SetEnabled(false);
                 },
                 "Target"},
        TakeCase{
            "ADisabledPanelHidesItsWidgets",
            [](LumoPressTest& t) {
              // The button's parent is the menu panel, so the widget and its handlers stay enabled
              // themselves.
              t.button->transform().parent()->gameObject().GetComponent<LumoPanel>()->SetEnabled(
                  false);
            },
            "Target"},
        TakeCase{
            "AWidgetWithoutHandlersDoesNotBlock",
            [](LumoPressTest& t) {
              // The caption covers the whole screen at panel depth 9, above the button's 1, yet
              // the press passes through it.
              t.Child(t.Panel("Captions", 9), "Caption").AddComponent<LumoLabel>().anchorToScreen =
                  true;
            },
            "Button"},
        TakeCase{"AnInvisiblePanelStillTakesPresses",
                 [](LumoPressTest& t) {
                   GameObject& cover = t.Panel("Cover", 8);
                   cover.GetComponent<LumoPanel>()->alpha = 0;
                   t.Interactive(cover, "Shield").GetComponent<LumoWidget>()->anchorToScreen = true;
                 },
                 "Shield"}),
    [](const auto& info) { return info.param.name; });

// With the handlers off, the button still keeps the press from the target and reports its click.
TEST_F(LumoPressTest, AButtonWithoutHandlersStillTakesAndClicks) {
  button->GetComponent<LumoEvents>()->SetEnabled(false);
  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.click"}));
}

// `interactable` holds back only the click; the press is still taken and does not fall through to
// the target.
TEST_F(LumoPressTest, AButtonThatIsNotInteractableTakesThePressButDoesNotClick) {
  button->GetComponent<LumoButton>()->interactable = false;
  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.press", "Button.release"}));
}

// ---------------------------------------------------------------- both UIs

TEST_F(LumoPressTest, TheEngineUiIsOverTheWidgetToolkit) {
  GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& engineButton = engine.CreateObject("EngineButton");
  engineButton.transform().SetParent(&canvas.transform(), false);
  engineButton.AddComponent<UiRect>().sizeDelta = {100, 100};
  engineButton.AddComponent<Button>().AddClickListener(
      [this] { events.push_back("EngineButton.click"); });

  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"EngineButton.click"}));
  // The engine button reaches 50 from its centre and the widget button 200, so an offset of 150
  // hits only the latter. This shows that the canvas blocks just where it has an element.
  pointer.Tap(kOnButton + glm::vec2(150, 0));  // off the engine button, still on the widget
  EXPECT_EQ(Frame(), (Events{"Button.press", "Button.release", "Button.click"}));
}

}  // namespace
