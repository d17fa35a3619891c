#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ReferenceScope.h"

namespace {

// Types that tests register for themselves live in anonymous or test namespaces (their
// mangled names say so).
bool IsTestType(const platform::ComponentType& type) {
  const std::string mangled = type.type().name();
  return mangled.find("_GLOBAL__N_") != std::string::npos ||
         mangled.find("content_test") != std::string::npos;
}

}  // namespace

// A field of numbers without a declared range lets a file put any value there: a negative
// size, a gate that spawns a million cars. Every field the game registers declares one.
TEST(ContentRanges, EveryNumberFieldOfTheGameDeclaresARange) {
  RegisterGameComponents();
  std::vector<std::string> unranged;
  for (const platform::ComponentType* type : platform::RegisteredComponentTypes()) {
    if (IsTestType(*type)) continue;
    for (const auto& field : type->fields())
      if (field.takesRange && !field.range) unranged.push_back(type->name() + "." + field.name);
  }
  std::string list;
  for (const std::string& name : unranged) list += "\n  " + name;
  EXPECT_TRUE(unranged.empty()) << "fields of numbers without a range:" << list;
}

namespace {

struct GameBadValue {
  const char* name;
  const char* component;  // JSON text of one component entry
  const char* field;
  const char* fragment;
};

void PrintTo(const GameBadValue& c, std::ostream* os) {
  *os << c.name;
}

const GameBadValue kGameBadValues[] = {
    // Played as a multiplier of 2 once, when the reader wrapped it to 32 bits.
    {"GateMultiplierPastInt", R"({"type": "MultiplyTrigger", "multiplier": 4294967298})",
     "MultiplyTrigger.multiplier", "expected a value from 1 to 10, got 4294967298"},
    // Thousands of cars from one gate froze the game for minutes.
    {"GateMultiplierPastTheSaneRange", R"({"type": "MultiplyTrigger", "multiplier": 11})",
     "MultiplyTrigger.multiplier", "expected a value from 1 to 10, got 11"},
    {"GateMultiplierZero", R"({"type": "MultiplyTrigger", "multiplier": 0})",
     "MultiplyTrigger.multiplier", "got 0"},
    {"FlatBox", R"({"type": "BoxCollider", "size": [0, 1, 1]})", "BoxCollider.size[0]",
     "expected a value from 0.001 to 100000, got 0"},
    {"NegativeRadius", R"({"type": "SphereCollider", "radius": -1})", "SphereCollider.radius",
     "got -1"},
    {"AbsurdCapsule", R"({"type": "CapsuleCollider", "height": 1e12})", "CapsuleCollider.height",
     "expected a value from 0 to 100000"},
    {"CapsuleAlongAFourthAxis", R"({"type": "CapsuleCollider", "direction": 3})",
     "CapsuleCollider.direction", "expected a value from 0 to 2, got 3"},
    {"MasslessBody", R"({"type": "Rigidbody", "mass": 0})", "Rigidbody.mass", "got 0"},
    // A step of zero would place objects along the spline without end.
    {"SplineStepZero", R"({"type": "SplineSpawner", "step": 0})", "SplineSpawner.step", "got 0"},
    {"NegativeMoney", R"({"type": "MoneyPickup", "amount": -5})", "MoneyPickup.amount", "got -5"},
    {"ParticleBurstOfBillions",
     R"({"type": "ParticleSystem", "emission": {"bursts": [{"time": 0, "count": 2000000000}]}})",
     "ParticleSystem.emission.bursts[0].count", "got 2000000000"},
    // The state machine would wait days between two states.
    {"StateHideTimeoutOfDays",
     R"({"type": "GameStateManager",
         "stateConfigs": [{"state": "GAME__PLAYING", "hideTimeout": 1e6}]})",
     "GameStateManager.stateConfigs[0].hideTimeout", "hideTimeout must be 600 seconds or less"},
};

class GameContentBadValues : public ::testing::TestWithParam<GameBadValue> {
 protected:
  void SetUp() override { RegisterGameComponents(); }
};

}  // namespace

TEST_P(GameContentBadValues, AreErrorsNamingFileObjectAndField) {
  const GameBadValue& c = GetParam();
  const nlohmann::json entry = nlohmann::json::parse(
      std::string(R"({"name": "Gate", "components": [)") + c.component + "]}");
  platform::ReferenceScope scope(platform::ReferenceScope::Kind::Prefab);
  try {
    platform::ReadObject(entry, platform::ReadContext("levels/bad.json", "", "", &scope));
    FAIL() << "read without an error";
  } catch (const platform::ContentError& e) {
    EXPECT_EQ(e.file(), "levels/bad.json");
    EXPECT_EQ(e.objectPath(), "Gate");
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.message().find(c.fragment), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Game, GameContentBadValues, ::testing::ValuesIn(kGameBadValues),
                         [](const auto& info) { return std::string(info.param.name); });
