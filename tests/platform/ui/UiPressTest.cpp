/*
 * Runs a whole engine on queued pointer input and checks which UI element hears the press, the
 * release and the click. The fixture lays a button over a fullscreen target on one canvas, and
 * listeners on both append strings to a shared log. A test queues pointer changes first, then runs
 * a frame and compares what that frame alone logged. A parameterised suite rearranges the scene
 * before a single press to find the topmost element, and the last test builds its own scene to
 * check that the order of set-up does not matter.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PressRouter.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiRect.h"
#include "support/QueuedPointer.h"

using namespace platform;
using testsupport::QueuedPointer;

namespace {

// The button spans 340..740 across and 860..1060 up or down, so {540, 960} is its centre, while
// {100, 100} lies outside it and meets just the fullscreen target.
constexpr glm::ivec2 kScreen{1080, 1920};
constexpr glm::vec2 kOnButton{540, 960};
constexpr glm::vec2 kElsewhere{100, 100};

// A canvas (one unit per pixel) holding an invisible fullscreen touch target and, after
// it, a 400 x 200 button in the middle; every entry writes what happened into `events`.
class UiPressTest : public ::testing::Test {
 public:
  void SetUp() override {
    canvasObject = &engine.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();

    // Made before the button because, among siblings, the later one is on top. Swapping the two
    // would let the target take the presses meant for the button.
    target = &Element("Target");
    target->GetComponent<UiRect>()->Stretch();
    // Alpha 0 hides the target but does not keep presses from it; the tests count on its events.
    target->AddComponent<AlphaGroup>().alpha = 0;
    Record(*target);

    button = &Element("Button");
    button->GetComponent<UiRect>()->sizeDelta = {400, 200};
    Record(*button);
    // The click goes into the same log as down and up, so a comparison also checks that the click
    // comes after the release.
    button->AddComponent<Button>().AddClickListener([this] { events.push_back("Button.click"); });
  }

  GameObject& Element(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&(parent ? *parent : *canvasObject).transform(), false);
    go.AddComponent<UiRect>();
    return go;
  }

  // A second canvas, created after the first, covered by one fullscreen element.
  Canvas& Overlay(int sortOrder) {
    GameObject& root = engine.CreateObject("OverlayCanvas");
    auto& c = root.AddComponent<Canvas>();
    // Compared with the first canvas, which keeps its default order: 0 ties with it and -1 puts
    // the overlay below.
    c.sortOrder = sortOrder;
    GameObject& cover = Element("Overlay", &root);
    cover.GetComponent<UiRect>()->Stretch();
    Record(cover);
    return c;
  }

  // The name is copied into both listeners, since they run long after this function has returned.
  // An object named "Icon" logs "Icon.down" and "Icon.up".
  void Record(GameObject& go) {
    auto& e = go.AddComponent<PointerEvents>();
    const std::string name = go.name();
    e.AddPointerDown([this, name] { events.push_back(name + ".down"); });
    e.AddPointerUp([this, name] { events.push_back(name + ".up"); });
  }

  // Emptying the log first means the result holds this frame's events alone. It is returned as a
  // copy, so a later frame cannot change it.
  std::vector<std::string> Frame() {
    events.clear();
    engine.RunFrame();
    return events;
  }

  using Events = std::vector<std::string>;
  // Declared ahead of `pointer`, whose initialiser installs the queued pointer into this engine;
  // members are initialised in the order of declaration.
  Engine engine;
  QueuedPointer& pointer = QueuedPointer::Install(engine, kScreen);
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* target = nullptr;
  GameObject* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(UiPressTest, APressOnTheButtonReachesOnlyTheButtonAndElsewhereTheTarget) {
  // A tap puts both press and release into one frame, which is why a single Frame() yields all
  // three events.
  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.down", "Button.up", "Button.click"}));
  pointer.Tap(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Target.down", "Target.up"}));
}

TEST_F(UiPressTest, TheReleaseGoesToThePressedElementAndClicksOnlyOverIt) {
  pointer.Down(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.down"}));
  EXPECT_EQ(Frame(), Events{});  // held: nothing new
  pointer.Up(kElsewhere);
  EXPECT_EQ(Frame(), (Events{"Button.up"}));  // slid off: no click, the target sees nothing

  // Down and Up each fill a frame of their own, so these two queued changes need two calls of
  // Frame() to play out.
  pointer.Down(kElsewhere);
  pointer.Up(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Target.down"}));
  EXPECT_EQ(Frame(), (Events{"Target.up"}));  // released over the button: not its press
}

TEST_F(UiPressTest, AReleaseAndANewPressInOneFrameEndTheOldPressFirst) {
  pointer.Down(kElsewhere);
  Frame();
  // Here both changes belong to one frame: `false` is the release that ends the held press, `true`
  // the new press. They are handled in list order.
  pointer.Frame({{false, kElsewhere}, {true, kOnButton}});
  EXPECT_EQ(Frame(), (Events{"Target.up", "Button.down"}));
}

struct TopCase {
  std::string name;
  // A plain function pointer, so the cases can use lambdas without captures. They reach the scene
  // through the fixture argument, which is why the fixture's members are public.
  void (*change)(UiPressTest&);
  std::string receiver;  // who gets the press on the button's spot
};
// GoogleTest finds this by argument lookup and shows the case's name in its messages instead of
// the raw bytes.
void PrintTo(const TopCase& c, std::ostream* os) {
  *os << c.name;
}

class UiTopmost : public UiPressTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(UiTopmost, ThePressGoesToTheTopmostElementThatTakesPresses) {
  // The change is made after SetUp and before the first frame, so the press meets a scene that is
  // already rearranged.
  GetParam().change(*this);
  pointer.Down(kOnButton);
  const Events got = Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], GetParam().receiver + ".down");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiTopmost,
    ::testing::Values(
        TopCase{"LaterSiblingIsOnTop", [](UiPressTest&) {}, "Button"},
        TopCase{"ALaterFullscreenElementCoversTheButton",
                [](UiPressTest& t) {
                  // Taking the target out and putting it back makes it the last child of the
                  // canvas, and so the topmost.
                  t.target->transform().SetParent(nullptr);
                  t.target->transform().SetParent(&t.canvasObject->transform(), false);
                },
                "Target"},
        TopCase{"AChildIsOverItsParent",
                [](UiPressTest& t) { t.Record(t.Element("Icon", t.button)); }, "Icon"},
        TopCase{"InactiveObjectTakesNothing", [](UiPressTest& t) { t.button->SetActive(false); },
                "Target"},
        TopCase{"DisabledComponentsTakeNothing",
                [](UiPressTest& t) {
                  // Both have to be off: a Button takes presses even without PointerEvents, as the
                  // last test shows.
                  t.button->GetComponent<PointerEvents>()->SetEnabled(false);
                  t.button->GetComponent<Button>()->SetEnabled(false);
                },
                "Target"},
        TopCase{"AnInvisibleElementStillTakesPresses",
                [](UiPressTest& t) { t.button->AddComponent<AlphaGroup>().alpha = 0; }, "Button"},
        TopCase{"ALaterCanvasOfEqualOrderIsOnTop", [](UiPressTest& t) { t.Overlay(0); }, "Overlay"},
        TopCase{"ACanvasOfLowerOrderIsBelow", [](UiPressTest& t) { t.Overlay(-1); }, "Button"},
        TopCase{"ADisabledCanvasTakesNothing",
                [](UiPressTest& t) { t.Overlay(0).SetEnabled(false); }, "Button"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiPressTest, AButtonThatIsNotInteractableTakesThePressButDoesNotClick) {
  // The button still stands in the way: the press must not fall through to the target behind it.
  button->GetComponent<Button>()->interactable = false;
  pointer.Tap(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.down", "Button.up"}));
}

TEST_F(UiPressTest, AThrowingEntryIsLoggedAndTheNextPressStillArrives) {
  // Added after the recording entry, so "Button.down" is already logged when this one throws. The
  // press stays held despite the error, and the release below still clicks.
  button->GetComponent<PointerEvents>()->AddPointerDown(
      [] { throw std::runtime_error("entry failed"); });
  LogCapture log;
  pointer.Down(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.down"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "entry failed (in press of \"Button\")"));
  pointer.Up(kOnButton);
  EXPECT_EQ(Frame(), (Events{"Button.up", "Button.click"}));
}

TEST_F(UiPressTest, AnElementDestroyedWhileHeldGetsNoRelease) {
  pointer.Down(kOnButton);
  Frame();
  // From here on `button` must not be used. A full frame passes before the release, so the router
  // meets it with the pressed element already gone.
  engine.Destroy(*button);
  Frame();
  pointer.Up(kOnButton);
  EXPECT_EQ(Frame(), Events{});
  EXPECT_EQ(engine.FindService<PressRouter>()->pressedObject(), nullptr);
}

// The first canvas brings the router in, and the router brings the pointer in before
// itself, so a press is routed in the frame it was polled in.
TEST(PressRouter, ACanvasMadeBeforeAnyInputStillGetsPressesInTheirOwnFrame) {
  Engine engine;
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& go = engine.CreateObject("Button");
  go.transform().SetParent(&root.transform(), false);
  go.AddComponent<UiRect>().Stretch();
  int clicks = 0;
  go.AddComponent<Button>().AddClickListener([&] { ++clicks; });

  // Installed after the canvas, the reverse of the fixture, where the pointer is there before
  // SetUp creates anything.
  QueuedPointer& pointer = QueuedPointer::Install(engine, kScreen);
  pointer.Tap(kOnButton);
  engine.RunFrame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
