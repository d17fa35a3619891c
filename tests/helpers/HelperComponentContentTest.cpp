/*
 * Loads helper components from JSON held in memory and checks that their fields arrive by name,
 * that omitted fields keep their defaults, and that a loaded object acts once an engine adopts it.
 * The component types have to be registered before the reader can match the type names in the
 * content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "helpers/FPSCounter.h"
#include "helpers/FPSDisplay.h"
#include "helpers/HelperRegistration.h"
#include "helpers/RememberInitialPosition.h"
#include "helpers/SetTargetFramerate.h"
#include "helpers/SmoothedTransform.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"

using namespace Tolvane::Helpers;

// The designer fields load under their own names, and content that leaves them out keeps the
// constructor defaults.
TEST(HelperComponentContent, DesignerFieldsLoadByName) {
  platform::Engine engine;
  RegisterHelperComponents();
  const auto entry = nlohmann::json::parse(R"({
    "name": "Debug",
    "components": [
      {"type": "SetTargetFramerate", "targetFrameRate": 30},
      {"type": "FPSCounter", "measureInterval": 0.5, "skipFirstMeasures": 1},
      {"type": "FPSDisplay"},
      {"type": "RememberInitialPosition"},
      {"type": "SmoothedTransform", "positionHistoryLength": 8, "quaternionHistoryLength": 4}
    ]
  })");
  auto root = platform::ReadPrefab(entry, "inline.json");
  EXPECT_EQ(root->GetComponent<SetTargetFramerate>()->targetFrameRate, 30);
  EXPECT_FLOAT_EQ(root->GetComponent<FPSCounter>()->measureInterval, 0.5f);
  EXPECT_EQ(root->GetComponent<FPSCounter>()->skipFirstMeasures, 1);
  // These two entries give nothing but a type, so their presence is what gets checked.
  EXPECT_NE(root->GetComponent<FPSDisplay>(), nullptr);
  EXPECT_NE(root->GetComponent<RememberInitialPosition>(), nullptr);
  EXPECT_EQ(root->GetComponent<SmoothedTransform>()->positionHistoryLength, 8);
  EXPECT_EQ(root->GetComponent<SmoothedTransform>()->quaternionHistoryLength, 4);

  // Both components are listed without fields here, so 60 and 30 come from the components
  // themselves and not from the first object's content.
  const auto defaults = nlohmann::json::parse(R"({
    "name": "Defaults",
    "components": [{"type": "SetTargetFramerate"}, {"type": "SmoothedTransform"}]
  })");
  auto plain = platform::ReadPrefab(defaults, "inline.json");
  EXPECT_EQ(plain->GetComponent<SetTargetFramerate>()->targetFrameRate, 60);
  EXPECT_EQ(plain->GetComponent<SmoothedTransform>()->positionHistoryLength, 30);

  // Ownership moves to the engine, so the reads through root come before this line. Adoption alone
  // is enough for the component's rate of 30 to reach the engine's time settings; no frame is run.
  engine.Adopt(std::move(root));
  EXPECT_EQ(engine.time().targetFrameRate, 30);
}
