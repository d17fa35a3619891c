/*
 * Feeds the content loader input at and just past its limits and checks that the excess ends in a
 * ContentError saying where the fault is. Single values go through ReadObject into a probe
 * component, which has to be registered first; raw text goes through ParseJsonText, and chains of
 * prefabs through LoadAsset with real files in a temporary directory. Several tests also read
 * something exactly at the limit, so a bound that is one too strict fails as well. The expected
 * messages spell out numbers such as 64, 32 and 8, so changing a limit means changing them too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ContentTestTypes.h"
#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ReferenceScope.h"
#include "platform/core/Engine.h"

using namespace platform;
using nlohmann::json;

namespace {

// Holds one field for each kind of value whose limits are tested: whole number, float, vector,
// list of vectors, box and enum.
class LimitProbe : public Component {
 public:
  int count = 0;
  float speed = 0;
  // Starts inside the range of 0.5 to 100 it is registered with; zero would not be.
  float size = 1;
  glm::vec3 offset{0};
  std::vector<glm::vec3> points;
  Bounds box;
  content_test::MoverMode mode = content_test::MoverMode::SLOW;
};

// Must run before a LimitProbe is read. Tests call it again and again, so registering the same
// type twice has to be harmless. A range on a vector or a list of vectors holds for each number in
// it: an offset of [0, 11, 0] fails at offset[1]. Fields without a range, such as count and speed,
// are bounded by their C++ type alone.
void RegisterLimitProbe() {
  content_test::RegisterContentTestTypes();
  RegisterComponent<LimitProbe>("LimitProbe")
      .Field("count", &LimitProbe::count)
      .Field("speed", &LimitProbe::speed)
      .Field("size", &LimitProbe::size, 0.5, 100)
      .Field("offset", &LimitProbe::offset, -10, 10)
      .Field("points", &LimitProbe::points, -10, 10)
      .Field("box", &LimitProbe::box)
      .Field("mode", &LimitProbe::mode);
}

// Reads an entry as a prefab's root object under the file name the error checks expect. The
// context keeps a pointer to the scope, so the scope has to be declared first and live through the
// read. The caller owns the result.
std::unique_ptr<GameObject> Read(const json& entry) {
  ReferenceScope scope(ReferenceScope::Kind::Prefab);
  return ReadObject(entry, ReadContext("limits.json", "", "", &scope));
}

// An object "Probe" with one LimitProbe whose fields are `fields`.
json ProbeWith(const std::string& fields) {
  // The fields are pasted in as raw text after a comma, so there must be at least one; several are
  // separated by commas.
  return json::parse(R"({"name": "Probe", "components": [{"type": "LimitProbe", )" + fields +
                     "}]}");
}

struct BadValue {
  // Also the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* object;  // JSON text of the object entry, or a LimitProbe's fields
  // True wraps the text with ProbeWith; false parses it as the whole object, as the transform
  // cases need.
  bool fieldsOnly;
  // Compared whole, index included, while the fragment only has to occur in the message.
  const char* field;
  const char* fragment;
};

// gtest finds this through the argument's type, so it has to stay in the same namespace as
// BadValue.
void PrintTo(const BadValue& c, std::ostream* os) {
  *os << c.name;
}

// The field path leads to the single number at fault: in points, -30 is the third number of the
// second vector, hence points[1][2]. The value 1e300 fits a double, so it parses and is refused
// only when stored as a float. A scale of 0 and one of -1 both fail the same lower bound, 0.001.
const BadValue kBadValues[] = {
    // 4294967298 is 2 once wrapped to 32 bits, 4294967296 the enum's 0.
    {"IntAboveItsType", R"("count": 4294967298)", true, "LimitProbe.count",
     "expected an integer from -2147483648 to 2147483647, got 4294967298"},
    {"IntBelowItsType", R"("count": -4294967298)", true, "LimitProbe.count",
     "expected an integer from -2147483648 to 2147483647, got -4294967298"},
    {"EnumNumberAboveInt", R"("mode": 4294967296)", true, "LimitProbe.mode",
     "expected an integer from"},
    {"FloatPastFloat", R"("speed": 1e300)", true, "LimitProbe.speed",
     "a number too large for a float, got 1e+300"},
    {"BelowTheRange", R"("size": -1)", true, "LimitProbe.size",
     "expected a value from 0.5 to 100, got -1"},
    {"ZeroBelowTheRange", R"("size": 0)", true, "LimitProbe.size", "expected a value from 0.5"},
    {"AboveTheRange", R"("size": 1e20)", true, "LimitProbe.size", "got 1e+20"},
    {"VectorElement", R"("offset": [0, 11, 0])", true, "LimitProbe.offset[1]",
     "expected a value from -10 to 10, got 11"},
    {"ElementOfAListOfVectors", R"("points": [[0, 0, 0], [1, 2, -30]])", true,
     "LimitProbe.points[1][2]", "got -30"},
    {"NegativeBoxSize", R"("box": {"center": [0, 0, 0], "size": [1, -1, 1]})", true,
     "LimitProbe.box.size", "a box's size cannot be negative"},
    {"ZeroScale", R"({"name": "Probe", "transform": {"scale": [1, 0, 1]}})", false,
     "transform.scale[1]", "expected a value from 0.001 to 1000, got 0"},
    {"NegativeScale", R"({"name": "Probe", "transform": {"scale": [-1, 1, 1]}})", false,
     "transform.scale[0]", "got -1"},
    {"FarPosition", R"({"name": "Probe", "transform": {"position": [0, 1e9, 0]}})", false,
     "transform.position[1]", "expected a value from -100000 to 100000"},
    {"RotationOfManyTurns", R"({"name": "Probe", "transform": {"rotation": [0, 1e7, 0]}})", false,
     "transform.rotation[1]", "expected a value from -3600 to 3600"},
};

class ContentBadValues : public ::testing::TestWithParam<BadValue> {
 protected:
  void SetUp() override { RegisterLimitProbe(); }
};

}  // namespace

// The entry is built with the JSON library directly, so the error has to come from the object
// reader and not from ParseJsonText. FAIL returns from the test and throws no ContentError, so the
// handler cannot mistake it for the expected one. Another type of exception leaves the test and
// counts as a failure.
TEST_P(ContentBadValues, AreErrorsNamingFileObjectAndField) {
  const BadValue& c = GetParam();
  const json entry = c.fieldsOnly ? ProbeWith(c.object) : json::parse(c.object);
  try {
    Read(entry);
    FAIL() << "read without an error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "limits.json");
    EXPECT_EQ(e.objectPath(), "Probe");
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.message().find(c.fragment), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, ContentBadValues, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ends of a range belong to it: size 100 and offsets of -10 and 10 are accepted. 3.4e38 lies
// just under the largest float.
TEST(ContentLimits, ValuesAtTheEndsOfTheirRangesAndTypesRead) {
  RegisterLimitProbe();
  auto go = Read(ProbeWith(R"("count": -2147483648, "size": 100, "offset": [-10, 10, 0],
                               "speed": 3.4e38, "points": [[10, -10, 0]])"));
  const LimitProbe* probe = go->GetComponent<LimitProbe>();
  ASSERT_NE(probe, nullptr);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  EXPECT_EQ(probe->count, -2147483647 - 1);
  EXPECT_FLOAT_EQ(probe->size, 100);
  EXPECT_FLOAT_EQ(probe->speed, 3.4e38f);
  EXPECT_EQ(probe->points.at(0), glm::vec3(10, -10, 0));
}

// These exceed even a double, so the parser itself gives up before any field is known and only the
// file can be named. The last check keeps the JSON library's own message prefix out of the text
// the user sees.
TEST(ContentLimits, NumbersTooLargeForTheFormatNameTheFile) {
  for (const char* text : {R"({"speed": 1e999})", R"({"speed": -1e999})", "[1e400]"}) {
    try {
      ParseJsonText(text, "levels/huge.json");
      FAIL() << text << " parsed";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "levels/huge.json");
      EXPECT_NE(e.message().find("JSON number out of range"), std::string::npos) << e.what();
      EXPECT_EQ(e.message().find("[json.exception"), std::string::npos) << e.what();
    }
  }
}

// Deep input once overflowed the reader's stack: 10,000 nested objects crashed it, 5,000
// under AddressSanitizer. Now the depth is bounded before anything recurses.
TEST(ContentLimits, DeepNestingIsAnErrorAtAnyDepth) {
  // The first depth is one past the limit. Both texts close what they open, so depth is their only
  // fault; the objects text nests two levels a step, an object and its children array.
  for (int depth : {kMaxJsonDepth + 1, 10000, 200000}) {
    std::string objects;
    for (int i = 0; i < depth; ++i) objects += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) objects += "]}";
    std::string arrays(static_cast<size_t>(depth), '[');
    arrays += std::string(static_cast<size_t>(depth), ']');
    for (const std::string& text : {objects, arrays}) {
      try {
        ParseJsonText(text, "deep.json");
        FAIL() << "parsed " << depth << " levels";
      } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "deep.json");
        EXPECT_NE(e.message().find("nest deeper than 64 levels"), std::string::npos) << e.what();
      }
    }
  }
  // The deepest nesting allowed still parses.
  EXPECT_NO_THROW(ParseJsonText(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'),
                                "deep.json"));
}

// JSON built in memory never went through the parser's limit: the object reader bounds its
// own depth.
TEST(ContentLimits, TheObjectReaderBoundsItsDepthItself) {
  RegisterLimitProbe();
  // Counts the root as level 1, so the loop adds depth - 1 children. It walks down with a pointer
  // instead of recursing, which lets it build 20000 levels without using up the stack.
  auto nested = [](int depth) {
    json root = {{"name", "N"}};
    json* at = &root;
    for (int i = 1; i < depth; ++i) {
      (*at)["children"] = json::array({json{{"name", "N"}}});
      at = &(*at)["children"][0];
    }
    return root;
  };
  EXPECT_NO_THROW(Read(nested(kMaxObjectDepth)));
  for (int depth : {kMaxObjectDepth + 1, 20000}) {
    try {
      Read(nested(depth));
      FAIL() << "read " << depth << " levels";
    } catch (const ContentError& e) {
      EXPECT_NE(e.message().find("objects nest deeper than 32 levels"), std::string::npos)
          << e.what();
      // The field is relative to the object whose child is one too deep, so it reads the same for
      // 33 levels and for 20000.
      EXPECT_EQ(e.field(), "children[0]");
    }
  }
}

TEST(ContentLimits, AChainOfIncludesIsBounded) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("peloton_chain_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  // chain_i includes chain_i+1; the last one is a plain object.
  const int files = static_cast<int>(kMaxAssetNesting) + 2;
  for (int i = 0; i < files; ++i) {
    // Closed at the end of each pass, so the text is on disk before the engine loads it.
    std::ofstream out(dir / ("chain_" + std::to_string(i) + ".json"));
    if (i + 1 < files) {
      out << R"({"name": "C", "children": [{"prefab": "chain_)" << i + 1 << R"(.json"}]})";
    } else {
      out << R"({"name": "End"})";
    }
  }
  EngineOptions options;
  options.headless = true;
  options.contentDir = dir.string();
  Engine engine(options);
  ClearAssetCache();
  // A chain of exactly the limit loads: it starts that many files from the end.
  EXPECT_NO_THROW(
      LoadAsset<GameObject>("chain_" + std::to_string(files - kMaxAssetNesting) + ".json"));
  // Drops what the first load brought in, so the second has to follow the chain from the files
  // again.
  ClearAssetCache();
  try {
    LoadAsset<GameObject>("chain_0.json");
    FAIL() << "a chain past the limit loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("assets include one another more than 8 deep"),
              std::string::npos)
        << e.what();
  }
  // Keeps assets of the directory about to be deleted from reaching later tests.
  ClearAssetCache();
  std::filesystem::remove_all(dir);
}

// A key given twice in one object is an error naming the file, where the object is and the
// key (the parser would keep the last one silently); a name over the cap and a file of too
// many objects are refused before anything is built.
TEST(ContentLimits, DuplicateKeysLongNamesAndTooManyObjectsAreNamed) {
  struct Case {
    const char* name;
    std::string text;
    // Looked for in what(), which holds the file and the object's place as well as the message.
    const char* said;
  };
  std::string many = "{\"name\": \"Level\", \"children\": [";
  // The loop includes the limit itself, making 50001 children, one too many even without counting
  // the root.
  for (size_t i = 0; i <= platform::kMaxObjectsPerFile; ++i) many += (i ? ",{}" : "{}");
  many += "]}";
  const Case cases[] = {
      {"top level", R"({"name": "A", "layer": "Default", "name": "B"})",
       R"x(levels/dup.json, object "(the top level) ("A")", field "name": the key is given twice)x"},
      {"nested",
       R"({"children": [{"name": "X", "components": [{"type": "T"}, {"size": 1, "size": 2}]}]})",
       R"(object "children[0].components[1]", field "size": the key is given twice)"},
      {"long name", "{\"name\": \"" + std::string(300, 'n') + "\"}",
       "the name is 300 bytes long; names are at most 256 bytes"},
      {"many objects", many, "more than 50000 objects in one file"},
  };
  // Parsing and reading sit in one expression, so either step may be the one that refuses. An
  // object is pointed to by its path, as in children[0].components[1] for the second component of
  // the first child.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      platform::ReadPrefab(platform::ParseJsonText(c.text, "levels/dup.json"), "levels/dup.json");
      // Unlike FAIL this does not return, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
  // Keys repeated in different objects are no fault.
  EXPECT_NO_THROW(platform::ParseJsonText(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])", "ok.json"));
}
