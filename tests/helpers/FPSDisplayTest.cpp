/*
 * Checks the board of named debug values that FPSDisplay keeps for the whole process, and the
 * smoothed frame time each display component holds for itself. Values are added as text with a
 * time stamp and a duration, expired ones are dropped by an explicit update, and the rest are
 * joined into lines. Entries survive from one test to the next, so most tests use names of their
 * own.
 */
#include <gtest/gtest.h>

#include "helpers/FPSDisplay.h"
#include "platform/core/Engine.h"

using Tolvane::Helpers::FPSDisplay;

namespace {

platform::EngineOptions Frames(float frameTime) {
  platform::EngineOptions options;
  options.frameTime = frameTime;
  return options;
}

}  // namespace

TEST(FPSDisplay, ReplacingKeepsOneEntryPerName) {
  platform::Engine engine(Frames(0.25f));
  engine.RunFrame();
  FPSDisplay::AddOrReplaceValue("replace-me", 1, 0.5f);
  engine.RunFrames(2);
  // Replacing renews the whole entry: text, duration and time stamp. Three frames have passed by
  // now, so the stamp is 0.75 and not the 0.25 of the first call.
  FPSDisplay::AddOrReplaceValue("replace-me", std::string("two"), 2);
  ASSERT_EQ(FPSDisplay::customValues().count("replace-me"), 1u);
  const FPSDisplay::CustomValue& entry = FPSDisplay::customValues().at("replace-me");
  EXPECT_EQ(entry.value, "two");
  EXPECT_FLOAT_EQ(entry.duration, 2);
  EXPECT_FLOAT_EQ(entry.timestamp, 0.75f);
}

TEST(FPSDisplay, ValuesUseTheirShortestTextForm) {
  platform::Engine engine;
  struct Case {
    const char* name;
    std::string expected;
  };
  FPSDisplay::AddOrReplaceValue("text-float", 0.1f);
  FPSDisplay::AddOrReplaceValue("text-half", 12.5f);
  FPSDisplay::AddOrReplaceValue("text-int", 3);
  FPSDisplay::AddOrReplaceValue("text-bool", true);
  FPSDisplay::AddOrReplaceValue("text-chars", "abc");
  for (const Case& c : {Case{"text-float", "0.1"}, Case{"text-half", "12.5"}, Case{"text-int", "3"},
                        Case{"text-bool", "true"}, Case{"text-chars", "abc"}})
    EXPECT_EQ(FPSDisplay::customValues().at(c.name).value, c.expected) << c.name;
}

TEST(FPSDisplay, UpdateDropsOnlyEntriesWhoseTimeIsUp) {
  platform::Engine engine(Frames(0.25f));
  engine.RunFrame();
  // The three entries are stamped at 0.25 and checked at 0.5. Their end times are 0.25, 0.5 and
  // 1.25, so one lies in the past, one is exactly now and one is ahead.
  FPSDisplay::AddOrReplaceValue("expire-drop", 1, 0);
  FPSDisplay::AddOrReplaceValue("expire-edge", 1, 0.25f);
  FPSDisplay::AddOrReplaceValue("expire-keep", 1, 1);
  engine.RunFrame();
  FPSDisplay::UpdateCustomValues();
  const auto& values = FPSDisplay::customValues();
  EXPECT_EQ(values.count("expire-drop"), 0u);
  EXPECT_EQ(values.count("expire-edge"), 1u) << "timestamp + duration equal to now stays";
  EXPECT_EQ(values.count("expire-keep"), 1u);
}

TEST(FPSDisplay, TextIsOneLinePerEntry) {
  // One very long frame: everything earlier on the process-wide board has expired.
  platform::Engine engine(Frames(1e6f));
  engine.RunFrame();
  FPSDisplay::UpdateCustomValues();
  EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "");
  // Added in reverse to show that the lines come out in name order. The newline stands between
  // entries, with none after the last.
  FPSDisplay::AddOrReplaceValue("b", 2);
  FPSDisplay::AddOrReplaceValue("a", 1);
  EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "a: 1\nb: 2");
}

TEST(FPSDisplay, SmoothsTheUnscaledFrameTime) {
  platform::Engine engine(Frames(0.25f));
  // With time stopped, scaled frame time would stay 0, so a rising value proves that the unscaled
  // one is used. Each frame closes a tenth of the gap: 0 + 0.1 * 0.25 = 0.025, then 0.025 + 0.1 *
  // 0.225 = 0.0475.
  engine.SetTimeScale(0);
  auto& display = engine.CreateObject("Display").AddComponent<FPSDisplay>();
  EXPECT_FLOAT_EQ(display.deltaTime(), 0);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(display.deltaTime(), 0.025f);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(display.deltaTime(), 0.0475f);
}
