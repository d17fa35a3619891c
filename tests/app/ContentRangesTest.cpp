#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "platform/content/ComponentRegistry.h"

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
