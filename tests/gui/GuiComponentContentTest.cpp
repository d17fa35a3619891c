/*
 * Builds objects from JSON prefabs and checks the fields of the GUI components, once with values
 * given and once with the components named by type alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gui/FullscreenInputTarget.h"
#include "gui/FullscreenMask.h"
#include "gui/GuiRegistration.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "gui/PanelAutoStack.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"

using Tolvane::GUI::FullscreenMask;
using Tolvane::GUI::LumoFullscreenMask;
using Tolvane::GUI::PanelAutoStack;
using Tolvane::Helpers::FullscreenInputTarget;
using Tolvane::Helpers::LumoFullscreenInputTarget;

// The designer fields load under their own names; left out, they keep their defaults.
TEST(GuiComponentContent, DesignerFieldsLoadByName) {
  platform::Engine engine;
  // Has to come before ReadPrefab, which finds the component classes by the "type" names in the
  // JSON.
  RegisterGuiComponents();
  // The values differ from the defaults, for example 0.25 against 0.5 for a mask's duration and 2
  // against 1 for the stack's increment. A field that failed to load would therefore show up
  // below.
  auto set = platform::ReadPrefab(nlohmann::json::parse(R"({
    "name": "Screen",
    "components": [
      {"type": "FullscreenMask", "defaultDuration": 0.25},
      {"type": "LumoFullscreenMask", "defaultDuration": 0.75},
      {"type": "FullscreenInputTarget", "isDown": true},
      {"type": "LumoFullscreenInputTarget", "isJustUp": true},
      {"type": "PanelAutoStack", "restackOnStart": false, "startFromWhenNoWidget": 5,
       "increment": 2}
    ]
  })"),
                                  "inline.json");
  EXPECT_FLOAT_EQ(set->GetComponent<FullscreenMask>()->defaultDuration, 0.25f);
  EXPECT_FLOAT_EQ(set->GetComponent<LumoFullscreenMask>()->defaultDuration, 0.75f);
  EXPECT_TRUE(set->GetComponent<FullscreenInputTarget>()->isDown);
  EXPECT_TRUE(set->GetComponent<LumoFullscreenInputTarget>()->isJustUp);
  const auto* stack = set->GetComponent<PanelAutoStack>();
  EXPECT_FALSE(stack->restackOnStart);
  EXPECT_EQ(stack->startFromWhenNoWidget, 5);
  EXPECT_EQ(stack->increment, 2);

  // No fields are given here, so the checks read the initial values: fades of 0.5 s, restacking on
  // start, and steps of 1.
  auto plain = platform::ReadPrefab(nlohmann::json::parse(R"({
    "name": "Plain",
    "components": [{"type": "LumoFullscreenMask"}, {"type": "PanelAutoStack"}]
  })"),
                                    "inline.json");
  EXPECT_FLOAT_EQ(plain->GetComponent<LumoFullscreenMask>()->defaultDuration, 0.5f);
  EXPECT_TRUE(plain->GetComponent<PanelAutoStack>()->restackOnStart);
  EXPECT_EQ(plain->GetComponent<PanelAutoStack>()->increment, 1);
}
