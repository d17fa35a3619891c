/*
 * Runs the engine-UI and the widget-UI input targets through one set of typed tests, so both must
 * answer mouse-style polling alike. Presses and releases go in through the UI component on the
 * target's object, then a frame runs, and a Poller writes down what `Target::instance()` reports
 * in that frame. The tests compare these per-frame records, so the order of delivery and frame
 * matters. Further tests cover which target stays registered, what remains after a removal, and
 * how creation hooks into the UI or fails without it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/FullscreenInputTarget.h"
#include "gui/GuiFixture.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/PointerEvents.h"

namespace {

using Tolvane::Helpers::FullscreenInputTarget;
using Tolvane::Helpers::LumoFullscreenInputTarget;

// What differs between the two kinds of target: the UI components they sit on and how the
// UI delivers a press to them.
struct EngineUiTarget {
  using Target = FullscreenInputTarget;
  static void AddUi(platform::GameObject& go) {
    go.AddComponent<platform::AlphaGroup>();
    go.AddComponent<platform::PointerEvents>();
  }
  static void Press(platform::GameObject& go) {
    go.GetComponent<platform::PointerEvents>()->PointerDown();
  }
  static void Release(platform::GameObject& go) {
    go.GetComponent<platform::PointerEvents>()->PointerUp();
  }
};
struct WidgetUiTarget {
  using Target = LumoFullscreenInputTarget;
  static void AddUi(platform::GameObject& go) { go.AddComponent<platform::LumoEvents>(); }
  static void Press(platform::GameObject& go) { go.GetComponent<platform::LumoEvents>()->Press(); }
  static void Release(platform::GameObject& go) {
    go.GetComponent<platform::LumoEvents>()->Release();
  }
};

// What game code polling in its per-frame step sees, one entry per frame:
// "B" for GetMouseButton, "D" for GetMouseButtonDown, "U" for GetMouseButtonUp.
template <class Target>
class Poller : public platform::Component {
 public:
  // Looks the instance up anew in every frame, because tests remove the registered target between
  // frames. "none" marks a frame without a target, while an empty string means a target that
  // reports nothing.
  void OnFrame() override {
    std::string seen;
    if (Target* t = Target::instance()) {
      if (t->GetMouseButton(0)) seen += "B";
      if (t->GetMouseButtonDown(0)) seen += "D";
      if (t->GetMouseButtonUp(0)) seen += "U";
    } else {
      seen = "none";
    }
    // Idle frames are recorded too, so an entry's index is the number of frames run before it.
    frames.push_back(seen);
  }
  std::vector<std::string> frames;
};

template <class Kind>
class InputTargetTest : public guitest::GuiTest {
 protected:
  using Target = typename Kind::Target;

  // The base class has already built `engine` and registered the GUI components when this
  // initializer runs. The poller exists before the first target, so its record begins with the
  // first frame a test runs.
  InputTargetTest() : poller(&engine.CreateObject("Poller").AddComponent<Poller<Target>>()) {}

  // The UI components go on before the target and all within the builder, so the target finds them
  // when its creation step runs.
  platform::GameObject& SpawnTarget(const std::string& name) {
    return Spawn(name, [](platform::GameObject& g) {
      Kind::AddUi(g);
      g.AddComponent<Target>();
    });
  }
  // One frame whose UI delivery step brings `presses` ("P" press, "R" release) in order;
  // delivery comes before the per-frame steps, as the engine's input step does.
  void Frame(platform::GameObject& target, const std::string& presses = "") {
    // Any character other than 'P' counts as a release. The events are sent before RunFrame, so
    // the poller sees their result in that same frame.
    for (char c : presses) c == 'P' ? Kind::Press(target) : Kind::Release(target);
    engine.RunFrame();
  }

  Poller<Target>* poller;
};

// Gives the typed suites readable names in place of the type's index.
struct KindNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, EngineUiTarget> ? "EngineUi" : "WidgetUi";
  }
};
using TargetKinds = ::testing::Types<EngineUiTarget, WidgetUiTarget>;
TYPED_TEST_SUITE(InputTargetTest, TargetKinds, KindNames);

// The press in the second frame reads "BD", the two held frames read "B", and the release reads
// "U" without "B". The last, empty entry shows that the up flag also lasts for a single frame.
TYPED_TEST(InputTargetTest, PressHeldOverFramesIsDownInTheFirstFrameOnly) {
  platform::GameObject& go = this->SpawnTarget("Touch");
  this->Frame(go);
  this->Frame(go, "P");
  this->Frame(go);
  this->Frame(go);
  this->Frame(go, "R");
  this->Frame(go);
  EXPECT_EQ(this->poller->frames, (std::vector<std::string>{"", "BD", "B", "B", "U", ""}));
}

// The later event in a frame wins. After "PR" the button is up again, so code that polls only
// GetMouseButtonDown does not see this tap; after "RP" the press clears the up flag and reads
// "BD".
TYPED_TEST(InputTargetTest, PressAndReleaseInOneFrameReadAsUpOnly) {
  platform::GameObject& go = this->SpawnTarget("Touch");
  this->Frame(go, "PR");
  this->Frame(go);
  // A tap that ends in the same frame and a new press right after it.
  this->Frame(go, "RP");
  EXPECT_EQ(this->poller->frames, (std::vector<std::string>{"U", "", "BD"}));
}

TYPED_TEST(InputTargetTest, SecondTargetRemovesItsOwnObjectAndTheFirstStaysRegistered) {
  using Target = typename TestFixture::Target;
  platform::GameObject& first = this->SpawnTarget("First");
  // Held through a Ref, which turns false once its object is destroyed, so it can still be tested
  // after the removal.
  platform::Ref<platform::GameObject> second = &this->SpawnTarget("Second");
  // The second target is still in the scene here, yet it has not taken over the registration.
  EXPECT_EQ(Target::instance(), first.GetComponent<Target>());
  this->engine.RunFrame();  // the removal is deferred to the end of the frame
  EXPECT_FALSE(second);
  EXPECT_EQ(Target::instance(), first.GetComponent<Target>());

  // Once the registered one is gone, nothing is registered until a new target comes.
  this->engine.DestroyImmediate(first);
  EXPECT_EQ(Target::instance(), nullptr);
  platform::GameObject& third = this->SpawnTarget("Third");
  // Running a frame gives a deferred removal the chance to happen; without it the IsAlive check
  // below would prove nothing.
  this->engine.RunFrame();
  EXPECT_EQ(Target::instance(), third.GetComponent<Target>());
  EXPECT_TRUE(third.IsAlive());
}

// A target whose component is removed while its UI object stays must not be reached through
// the handlers it left there.
TYPED_TEST(InputTargetTest, HandlersLeftByARemovedTargetDoNothing) {
  using Target = typename TestFixture::Target;
  platform::GameObject& go = this->SpawnTarget("Touch");
  // Only the component is destroyed. The object keeps its UI component, so the press and release
  // below still arrive there.
  this->engine.DestroyImmediate(*go.GetComponent<Target>());
  platform::LogCapture log;
  this->Frame(go, "PR");
  EXPECT_EQ(this->poller->frames, (std::vector<std::string>{"none"}));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

class InputTargetSetupTest : public guitest::GuiTest {};

TEST_F(InputTargetSetupTest, EngineUiTargetTurnsInvisibleAndHooksItsPointerEvents) {
  platform::GameObject& go = Spawn("Touch", [](platform::GameObject& g) {
    g.AddComponent<platform::AlphaGroup>();
    // Stands for an entry made in the scene; it accounts for one of the two press entries expected
    // below.
    g.AddComponent<platform::PointerEvents>().AddPointerDown([] {});
    g.AddComponent<FullscreenInputTarget>();
  });
  auto* target = go.GetComponent<FullscreenInputTarget>();
  auto* events = go.GetComponent<platform::PointerEvents>();
  EXPECT_EQ(go.GetComponent<platform::AlphaGroup>()->alpha, 0.0f);
  EXPECT_EQ(target->trigger, events);
  // Added after what was there: the scene's own entries keep running.
  EXPECT_EQ(events->onPointerDown.size(), 2u);
  EXPECT_EQ(events->onPointerUp.size(), 1u);
}

// Unlike the engine-UI kind, which adds to the entries it finds, this target leaves only its own
// handler in each list. `stale` staying 0 proves that the earlier handlers no longer run.
TEST_F(InputTargetSetupTest, WidgetUiTargetReplacesThePressAndReleaseHandlers) {
  int stale = 0;
  platform::GameObject& go = Spawn("Touch", [&](platform::GameObject& g) {
    auto& events = g.AddComponent<platform::LumoEvents>();
    events.onPress.push_back([&] { ++stale; });
    events.onRelease.push_back([&] { ++stale; });
    g.AddComponent<LumoFullscreenInputTarget>();
  });
  auto* events = go.GetComponent<platform::LumoEvents>();
  EXPECT_EQ(events->onPress.size(), 1u);
  EXPECT_EQ(events->onRelease.size(), 1u);
  events->Press();
  // The flag is set by the press itself; no frame has run since.
  EXPECT_TRUE(LumoFullscreenInputTarget::instance()->isDown);
  events->Release();
  EXPECT_EQ(stale, 0);
}

// `build` is a plain function pointer, so the lambdas in the cases cannot capture anything.
// PrintTo makes failure output show the case's name.
struct MissingUiCase {
  std::string name;
  void (*build)(platform::GameObject&);
  std::string error;
  friend void PrintTo(const MissingUiCase& c, std::ostream* out) { *out << c.name; }
};

class InputTargetMissingUi : public guitest::GuiTest,
                             public ::testing::WithParamInterface<MissingUiCase> {};

// The failure of the creation step reaches the log and not the caller of Spawn, so the test looks
// for it there.
TEST_P(InputTargetMissingUi, CreationNamesTheMissingComponent) {
  platform::LogCapture log;
  Spawn("Touch", GetParam().build);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, GetParam().error)) << GetParam().error;
}

// Each case leaves out one required component. The case names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTargetMissingUi,
    ::testing::Values(
        MissingUiCase{"EngineUiWithoutAlphaGroup",
                      [](platform::GameObject& g) {
                        g.AddComponent<platform::PointerEvents>();
                        g.AddComponent<FullscreenInputTarget>();
                      },
                      "missing component \"AlphaGroup\" on scene object \"Touch\""},
        MissingUiCase{"EngineUiWithoutPointerEvents",
                      [](platform::GameObject& g) {
                        g.AddComponent<platform::AlphaGroup>();
                        g.AddComponent<FullscreenInputTarget>();
                      },
                      "missing component \"PointerEvents\" on scene object \"Touch\""},
        MissingUiCase{"WidgetUiWithoutEvents",
                      [](platform::GameObject& g) { g.AddComponent<LumoFullscreenInputTarget>(); },
                      "missing component \"LumoEvents\" on scene object \"Touch\""}),
    [](const ::testing::TestParamInfo<MissingUiCase>& info) { return info.param.name; });

}  // namespace
