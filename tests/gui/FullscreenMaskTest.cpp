/*
 * Checks the two fullscreen masks, one fading an AlphaGroup and the other a LumoPanel, with shared
 * typed tests. Fades are started by direct calls or by a Message_FadeMaskTo posted on the bus, and
 * advance with the fixture's frames of 1/8 s, so durations are picked as whole numbers of frames.
 * The lookup tests cover creation without a bus and Apply, which hands a mask found by object name
 * to a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/FullscreenMask.h"
#include "gui/GuiFixture.h"
#include "gui/LumoFullscreenMask.h"
#include "gui/Message_FadeMaskTo.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/AlphaGroup.h"

namespace {

using Tolvane::GUI::FullscreenMask;
using Tolvane::GUI::LumoFullscreenMask;
using Tolvane::GUI::Message_FadeMaskTo;

// What differs between the two kinds of mask: the component that holds the opacity.
struct EngineUiMask {
  using Mask = FullscreenMask;
  static void AddOpacity(platform::GameObject& go) { go.AddComponent<platform::AlphaGroup>(); }
  // Returns a reference so that tests can set the opacity as well as read it. The object must
  // already carry the component.
  static float& Opacity(platform::GameObject& go) {
    return go.GetComponent<platform::AlphaGroup>()->alpha;
  }
};
struct WidgetUiMask {
  using Mask = LumoFullscreenMask;
  static void AddOpacity(platform::GameObject& go) { go.AddComponent<platform::LumoPanel>(); }
  static float& Opacity(platform::GameObject& go) {
    return go.GetComponent<platform::LumoPanel>()->alpha;
  }
};

template <class Kind>
class MaskTest : public guitest::GuiTest {
 protected:
  using Mask = typename Kind::Mask;

  // The opacity is written after Spawn, so the starting value is the given one whatever the
  // creation step did to it.
  platform::GameObject& SpawnMask(const std::string& name, float opacity) {
    platform::GameObject& go = Spawn(name, [](platform::GameObject& g) {
      Kind::AddOpacity(g);
      g.AddComponent<Mask>();
    });
    Kind::Opacity(go) = opacity;
    return go;
  }
  static Mask& MaskOn(platform::GameObject& go) { return *go.GetComponent<Mask>(); }
  static float& Opacity(platform::GameObject& go) { return Kind::Opacity(go); }
  void Post(float target, float duration) {
    Message_FadeMaskTo m;
    m.targetValue = target;
    m.duration = duration;
    bus->Post(m);
  }
};

struct KindNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, EngineUiMask> ? "EngineUi" : "WidgetUi";
  }
};
using MaskKinds = ::testing::Types<EngineUiMask, WidgetUiMask>;
TYPED_TEST_SUITE(MaskTest, MaskKinds, KindNames);

// The first fade takes 0.25 s, which is two frames: after one the opacity lies between 0.5 and 1,
// after the second it is exactly 1. FadeOut without an argument takes `defaultDuration`, here
// 0.375 s or three frames.
TYPED_TEST(MaskTest, FadesInAndOutFromTheCurrentOpacityOverTheGivenDuration) {
  platform::GameObject& go = this->SpawnMask("Mask", 0.5f);
  platform::TweenPtr in = this->MaskOn(go).FadeIn(0.25f);
  this->engine.RunFrame();
  EXPECT_GT(this->Opacity(go), 0.5f);
  EXPECT_LT(this->Opacity(go), 1.0f);
  this->engine.RunFrame();
  EXPECT_EQ(this->Opacity(go), 1.0f);
  EXPECT_TRUE(in->IsComplete());

  this->MaskOn(go).defaultDuration = 0.375f;
  platform::TweenPtr out = this->MaskOn(go).FadeOut();
  EXPECT_FLOAT_EQ(out->Duration(), 0.375f);
  this->engine.RunFrames(3);
  EXPECT_EQ(this->Opacity(go), 0.0f);
  EXPECT_EQ(out->ease(), platform::Tweens::DefaultEase());
}

// A message without a usable duration falls back to each mask's own default, and every
// subscribed mask of either kind reacts to one post.
TYPED_TEST(MaskTest, MessageWithoutDurationUsesEachMasksDefault) {
  // Zero and a negative duration must both count as "not given".
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    platform::GameObject& byDefault = this->SpawnMask("Default", 0);
    platform::GameObject& quick = this->SpawnMask("Quick", 0);
    this->MaskOn(quick).defaultDuration = 0.25f;
    // Carries both kinds of mask on one object, so a single post has to reach each of them
    // whichever kind the typed test runs for.
    platform::GameObject& other = this->Spawn("OtherKind", [](platform::GameObject& g) {
      g.AddComponent<platform::AlphaGroup>();
      g.AddComponent<FullscreenMask>();
      g.AddComponent<platform::LumoPanel>().alpha = 0;
      g.AddComponent<LumoFullscreenMask>();
    });
    other.GetComponent<platform::AlphaGroup>()->alpha = 0;

    // With the default durations, `quick` needs two frames and the others four, so the check after
    // two frames tells them apart.
    this->Post(1, duration);
    this->engine.RunFrames(2);  // 0.25 s
    EXPECT_EQ(this->Opacity(quick), 1.0f);
    EXPECT_LT(this->Opacity(byDefault), 1.0f);
    this->engine.RunFrames(2);  // 0.5 s, the default
    EXPECT_EQ(this->Opacity(byDefault), 1.0f);
    EXPECT_EQ(other.GetComponent<platform::AlphaGroup>()->alpha, 1.0f);
    EXPECT_EQ(other.GetComponent<platform::LumoPanel>()->alpha, 1.0f);

    // Removes this round's masks so that the next round's post reaches only fresh ones, with
    // opacity 0.
    for (platform::GameObject* go : {&byDefault, &quick, &other})
      this->engine.DestroyImmediate(*go);
  }
}

// A duration of 0.125 s is a single frame. Had the mask used its 0.5 s default, the opacity would
// still be above 0 after it.
TYPED_TEST(MaskTest, MessageWithADurationUsesIt) {
  platform::GameObject& go = this->SpawnMask("Mask", 1);
  this->Post(0, 0.125f);
  this->engine.RunFrame();
  EXPECT_EQ(this->Opacity(go), 0.0f);
}

// A second fade does not stop the first: both write until each has ended, so the value is
// the one of whichever ends last.
TYPED_TEST(MaskTest, ANewFadeLeavesTheRunningOneToFinish) {
  // The slow fade lasts eight frames and the quick one two. The quick one starts after the first
  // frame and ends with the third; the five frames left let the slow one reach 1, although the
  // quick one had gone to 0.
  platform::GameObject& go = this->SpawnMask("Mask", 0);
  platform::TweenPtr slow = this->MaskOn(go).FadeTo(1, 1.0f);
  this->engine.RunFrame();
  platform::TweenPtr quick = this->MaskOn(go).FadeTo(0, 0.25f);
  this->engine.RunFrames(2);
  EXPECT_TRUE(quick->IsComplete());
  EXPECT_TRUE(slow->IsActive());
  this->engine.RunFrames(5);
  EXPECT_TRUE(slow->IsComplete());
  EXPECT_EQ(this->Opacity(go), 1.0f);
}

// A mask that goes away before the bus neither receives later posts nor keeps its fades.
TYPED_TEST(MaskTest, DestroyedMaskLeavesTheBusAndItsFadesStop) {
  platform::GameObject& go = this->SpawnMask("Mask", 0);
  platform::TweenPtr fade = this->MaskOn(go).FadeIn(1);
  this->engine.RunFrame();
  // Establishes that the mask was subscribed, so that the 0 after its removal means it left the
  // bus. `template` is needed because the type of `this->bus` depends on the test's type
  // parameter.
  EXPECT_EQ(this->bus->template SubscriberCount<Message_FadeMaskTo>(), 1u);
  this->engine.DestroyImmediate(go);
  EXPECT_EQ(this->bus->template SubscriberCount<Message_FadeMaskTo>(), 0u);
  platform::LogCapture log;
  this->Post(1, 0.125f);
  this->engine.RunFrames(2);
  // Neither active nor complete: the fade was cut off, not run to its end.
  EXPECT_FALSE(fade->IsActive());
  EXPECT_FALSE(fade->IsComplete());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

// The mask can be created without its opacity component; the error comes only when a fade needs
// it.
TYPED_TEST(MaskTest, FadeWithoutItsOpacityComponentNamesWhatIsMissing) {
  using Mask = typename TestFixture::Mask;
  platform::GameObject& go =
      this->Spawn("Bare", [](platform::GameObject& g) { g.AddComponent<Mask>(); });
  const std::string wanted = std::is_same_v<Mask, FullscreenMask> ? "AlphaGroup" : "LumoPanel";
  try {
    go.GetComponent<Mask>()->FadeIn();
    // FAIL returns from the test and by default throws nothing, so the handler below does not
    // catch it.
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "missing component \"" + wanted + "\" on scene object \"Bare\"");
  }
}

class MaskLookupTest : public guitest::GuiTest {};

TEST_F(MaskLookupTest, MaskWithoutABusFailsItsCreationWithTheBusError) {
  // `bus` points to a destroyed component from here on, so this test must not post.
  engine.DestroyImmediate(bus->gameObject());
  platform::LogCapture log;
  Spawn("Mask", [](platform::GameObject& g) {
    g.AddComponent<platform::AlphaGroup>();
    g.AddComponent<FullscreenMask>();
  });
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Add Mediator object to scene before using MediatorKinetra"));
}

// Apply finds the mask by its object's name and stays quiet when there is nothing to act on.
TEST_F(MaskLookupTest, ApplyActsOnlyOnAnActiveNamedObjectWithTheRightMask) {
  std::vector<std::string> calledOn;
  auto engineUi = [&](FullscreenMask& m) { calledOn.push_back(m.gameObject().name()); };
  auto widgetUi = [&](LumoFullscreenMask& m) { calledOn.push_back(m.gameObject().name()); };

  // Called without a name, FullscreenMask::Apply looks for an object named "Mask", as the last
  // step of this test shows.
  FullscreenMask::Apply(engineUi);
  LumoFullscreenMask::Apply(widgetUi, "FullscreenMaskRoot");
  EXPECT_TRUE(calledOn.empty());  // no such objects

  platform::GameObject& mask = Spawn("Mask", [](platform::GameObject& g) {
    g.AddComponent<platform::LumoPanel>();
    g.AddComponent<LumoFullscreenMask>();  // the wrong kind for FullscreenMask::Apply
  });
  platform::GameObject& root = Spawn("FullscreenMaskRoot", [](platform::GameObject& g) {
    g.AddComponent<platform::LumoPanel>();
    g.AddComponent<LumoFullscreenMask>();
  });
  // "Mask" exists now but carries the other kind, so the callback is skipped without an error.
  FullscreenMask::Apply(engineUi);
  EXPECT_TRUE(calledOn.empty());

  LumoFullscreenMask::Apply(widgetUi, "FullscreenMaskRoot");
  LumoFullscreenMask::Apply(widgetUi, "Mask");
  EXPECT_EQ(calledOn, (std::vector<std::string>{"FullscreenMaskRoot", "Mask"}));

  // An inactive object counts as absent, even though its mask component is still there.
  root.SetActive(false);
  calledOn.clear();
  LumoFullscreenMask::Apply(widgetUi, "FullscreenMaskRoot");
  EXPECT_TRUE(calledOn.empty());

  // The opacity component goes on first. "Mask" then carries both kinds, and Apply picks the one
  // it was called for.
  mask.AddComponent<platform::AlphaGroup>();
  mask.AddComponent<FullscreenMask>();
  FullscreenMask::Apply(engineUi);
  EXPECT_EQ(calledOn, (std::vector<std::string>{"Mask"}));
}

}  // namespace
