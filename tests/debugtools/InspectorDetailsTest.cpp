/*
 * Checks the text shown for a selected object. One test builds a small hierarchy and compares its
 * detail lines with what the component registry writes for the same components, then spells out
 * some lines literally. The parameterised test covers CompactJson, which turns each of those
 * values into a single line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "debugtools/DebugToolsRegistration.h"
#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/InspectorDetails.h"
#include "debugtools/SimpleCameraController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"

using platform::GameObject;
using Tolvane::CompactJson;
using Tolvane::InspectorDetailLines;

namespace {

// Registered with none of the content types: shows by its C++ name alone.
struct UnlistedGadget : platform::Component {};

// The expected layout is three lines for the object (path, position, then rotation and scale), the
// components in the order they were added, each followed by its fields, and finally the
// unregistered gadget.
TEST(InspectorDetails, ComponentsAndTheirFieldsReadAsTheContentWritesThem) {
  RegisterDebugToolComponents();
  platform::Engine engine;
  GameObject& root = engine.CreateObject("Rig");
  GameObject& rigged = engine.CreateObject("Camera Rig");
  rigged.transform().SetParent(&root.transform(), false);
  rigged.transform().SetLocalPosition({1, 2.5f, -3});
  GameObject& car = engine.CreateObject("Car");
  car.transform().SetParent(&rigged.transform(), false);
  auto& highlighter =
      rigged.AddComponent<Tolvane::Helpers::HierarchyHighlighter>(glm::vec4(0.5f, 0.25f, 1, 1));
  auto& follow = rigged.AddComponent<Tolvane::SimpleCameraController>();
  follow.target = &car;
  follow.SetEnabled(false);
  rigged.AddComponent<UnlistedGadget>();

  const std::vector<std::string> lines = InspectorDetailLines(rigged);
  // Stops the test when the object's own lines are missing, because the checks below index them
  // directly.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Rig/Camera Rig");
  EXPECT_NE(lines[1].find("position [1, 2.5, -3]"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "rotation [0, 0, 0], scale [1, 1, 1]");

  // Every registered field in its registered order, each value as WriteFields gives it.
  std::vector<std::string> expected;
  // The vector's type is spelt out because the two pointers differ in type, and a bare braced list
  // would not deduce a common one.
  for (const platform::Component* c :
       std::vector<const platform::Component*>{&highlighter, &follow}) {
    const platform::ComponentType& type = *platform::FindComponentType(typeid(*c));
    expected.push_back(type.name() + (c->enabled() ? "" : " (disabled)"));
    // The context names the object that references are written from, so the child is written as
    // "Car" and not by its full path.
    const nlohmann::json written = type.WriteFields(*c, platform::WriteContext(&rigged));
    for (const auto& field : type.fields())
      expected.push_back("  " + field.name + ": " + CompactJson(written.at(field.name)));
  }
  // Cuts off the three lines about the object and the gadget's closing line, leaving just the
  // registered components.
  const std::vector<std::string> components(lines.begin() + 3, lines.end() - 1);
  EXPECT_EQ(components, expected);
  EXPECT_NE(lines.back().find("(not registered)"), std::string::npos) << lines.back();

  // A few of them spelt out: short numbers, references as paths from the object.
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The expected list above uses WriteFields and CompactJson itself, so an error in either could
  // cancel out. These literal lines pin the actual text.
  EXPECT_TRUE(has("  Background_Color: [0.5, 0.25, 1, 1]"));
  EXPECT_TRUE(has("  Text_Color: [0, 0, 0, 1]"));
  EXPECT_TRUE(has("  TextStyle: \"NORMAL\""));
  EXPECT_TRUE(has("  target: \"Car\""));
  EXPECT_TRUE(has("  camera: null"));
  EXPECT_TRUE(has("  lerpAmount: 0.1"));

  // Only the parent is switched off, yet the child has to read as inactive too.
  rigged.SetActive(false);
  EXPECT_EQ(InspectorDetailLines(car)[0], "Rig/Camera Rig/Car (inactive)");
}

struct JsonCase {
  const char* name;
  nlohmann::json value;
  const char* text;
};
void PrintTo(const JsonCase& c, std::ostream* os) {
  *os << c.name;
}

class CompactJsonText : public ::testing::TestWithParam<JsonCase> {};

TEST_P(CompactJsonText, OneLineWithNumbersInTheirShortestExactForm) {
  EXPECT_EQ(CompactJson(GetParam().value), GetParam().text);
}

// JSON stores 0.76f as a double near 0.75999999, so the text must be the shortest that gives the
// same float back, while 0.123456789012 is no exact float and keeps its double digits. Negative
// zero loses its sign. nlohmann::json sorts object keys, which puts "component" before "object".
// The stray byte 0xFF becomes the replacement character U+FFFD, where the library's default dump
// would throw.
INSTANTIATE_TEST_SUITE_P(
    Values, CompactJsonText,
    ::testing::Values(JsonCase{"FloatField", 0.76f, "0.76"}, JsonCase{"Double", 0.1, "0.1"},
                      JsonCase{"DoubleBeyondFloat", 0.123456789012, "0.123456789012"},
                      JsonCase{"Integer", -42, "-42"}, JsonCase{"NegativeZero", -0.0f, "0"},
                      JsonCase{"Null", nullptr, "null"},
                      JsonCase{"Text", "say \"hi\"", "\"say \\\"hi\\\"\""},
                      JsonCase{"Vector", nlohmann::json::array({1.5f, 0.2f, 3}), "[1.5, 0.2, 3]"},
                      JsonCase{"Reference",
                               nlohmann::json{{"object", "A/B"}, {"component", "Camera"}},
                               "{\"component\": \"Camera\", \"object\": \"A/B\"}"},
                      JsonCase{"BrokenUtf8", std::string("a\xff"), "\"a\xEF\xBF\xBD\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
