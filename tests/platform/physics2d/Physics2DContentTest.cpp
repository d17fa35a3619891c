/*
 * Feeds scene JSON with 2D physics components through ReadSceneJson and checks what comes out. On
 * the good path the returned root objects are adopted by an Engine, their component fields are
 * compared with the JSON, and one physics step shows that the joint and colliders really get
 * simulated. On the bad path a table of faulty component lists must each end in a ContentError
 * whose text leads to the mistake. Both paths share a fixture that registers the component types
 * and puts a material file in a temporary content folder before an engine is built on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/DescribeObject.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2DRegistration.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

class Physics2DContent : public ::testing::Test {
 protected:
  // gtest builds the fixture anew for each test, so the registration runs repeatedly in one
  // process and has to tolerate that. The folder is created first because an ofstream does not
  // make missing parent directories.
  Physics2DContent() {
    RegisterPhysics2DComponents();
    std::filesystem::create_directories(content.path / "materials");
    std::ofstream(content.path / "materials" / "rubber2d.json")
        << R"({"friction": 0.9, "bounciness": 0.7})";
  }

  // Material paths in the scenes, such as "materials/rubber2d.json", are relative to this content
  // folder, so an engine built without these options would not be pointed at the file the
  // constructor wrote.
  EngineOptions Options() const {
    EngineOptions o;
    o.contentDir = content.path.string();
    return o;
  }

  static nlohmann::json Scene(const nlohmann::json& objects) { return {{"objects", objects}}; }

  TempDir content;
};

// Anchor takes its material from a file and Bob carries one inline, so both forms are read in one
// scene. Bob's joint refers to its partner by object name.
const nlohmann::json kObjects = nlohmann::json::parse(R"([
  {"name": "Anchor", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                  {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0.1],
                   "material": "materials/rubber2d.json"}]},
  {"name": "Bob", "transform": {"position": [2, 3, 0]},
   "components": [{"type": "Rigidbody2D", "mass": 3, "gravityScale": 0.5, "drag": 0.1,
                   "angularDrag": 0, "freezeRotation": true,
                   "material": {"friction": 0.2, "bounciness": 0.5}},
                  {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
                  {"type": "SpringJoint2D", "connectedBody": "Anchor", "anchor": [0.5, 0],
                   "connectedAnchor": [0, -0.5], "autoConfigureDistance": false,
                   "distance": 1.5, "dampingRatio": 0.4, "frequency": 3}]}
])");

}  // namespace

TEST_F(Physics2DContent, EveryFieldReadsFromAScene) {
  Engine engine(Options());
  auto roots = ReadSceneJson(Scene(kObjects), "scenes/test.json");
  ASSERT_EQ(roots.size(), 2u);
  // ReadSceneJson hands over ownership as unique pointers in scene order, so index 0 is Anchor.
  // Adopt moves them into the engine and returns references that the rest of the test uses.
  GameObject& anchor = engine.Adopt(std::move(roots[0]));
  GameObject& bob = engine.Adopt(std::move(roots[1]));

  const auto& anchorBody = *anchor.GetComponent<Rigidbody2D>();
  EXPECT_EQ(anchorBody.bodyType, RigidbodyType2D::Static);
  const auto& circle = *anchor.GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle.radius, 0.25f);
  EXPECT_EQ(circle.offset, glm::vec2(0, 0.1f));
  ASSERT_TRUE(circle.material);
  EXPECT_EQ(circle.material.path(), "materials/rubber2d.json");
  EXPECT_FLOAT_EQ(circle.material->bounciness, 0.7f);

  const auto& body = *bob.GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(body.mass, 3);
  EXPECT_FLOAT_EQ(body.gravityScale, 0.5f);
  EXPECT_FLOAT_EQ(body.drag, 0.1f);
  EXPECT_FLOAT_EQ(body.angularDrag, 0);
  EXPECT_TRUE(body.freezeRotation);
  ASSERT_TRUE(body.material);
  // An inline material has no file behind it, which shows as an empty path; the circle's material
  // above keeps the path it was loaded from.
  EXPECT_TRUE(body.material.path().empty());
  EXPECT_FLOAT_EQ(body.material->friction, 0.2f);
  EXPECT_EQ(bob.GetComponent<PolygonCollider2D>()->points(),
            (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}}));
  const auto& joint = *bob.GetComponent<SpringJoint2D>();
  // The name "Anchor" in the JSON has to resolve to that object's Rigidbody2D component itself,
  // hence the comparison of addresses.
  EXPECT_EQ(joint.connectedBody(), &anchorBody);
  EXPECT_EQ(joint.anchor, glm::vec2(0.5f, 0));
  EXPECT_EQ(joint.connectedAnchor, glm::vec2(0, -0.5f));
  EXPECT_FALSE(joint.autoConfigureDistance);
  EXPECT_FLOAT_EQ(joint.distance, 1.5f);
  EXPECT_FLOAT_EQ(joint.dampingRatio, 0.4f);
  EXPECT_FLOAT_EQ(joint.frequency, 3);

  // Reading a scene only fills in fields; the joint's simulated state is checked after a step. The
  // two fixtures are Anchor's circle and Bob's triangle.
  engine.StepPhysics();
  EXPECT_TRUE(joint.isSimulated());
  EXPECT_EQ(PhysicsWorld2D::Of(engine).simulatedCounts().fixtures, 2u);

  // Printed back, the inline material is a value and the file's one its path.
  const std::string described = DescribeObject(bob) + DescribeObject(anchor);
  EXPECT_NE(described.find("\"bounciness\": 0.5"), std::string::npos) << described;
  EXPECT_NE(described.find("materials/rubber2d.json"), std::string::npos) << described;
}

TEST_F(Physics2DContent, ADefaultColliderAndBodyNeedNoFields) {
  Engine engine(Options());
  auto roots = ReadSceneJson(Scene(nlohmann::json::parse(R"([{"name": "Plain", "components": [
        {"type": "Rigidbody2D"}, {"type": "PolygonCollider2D"}, {"type": "CircleCollider2D"}]}])")),
                             "scenes/plain.json");
  GameObject& plain = engine.Adopt(std::move(roots[0]));
  // Without "points" the polygon still has a usable shape of four corners, and without "material"
  // the body's reference stays empty instead of pointing at a default one.
  EXPECT_EQ(plain.GetComponent<PolygonCollider2D>()->points().size(), 4u);
  EXPECT_FALSE(plain.GetComponent<Rigidbody2D>()->material);
  EXPECT_FLOAT_EQ(plain.GetComponent<CircleCollider2D>()->radius, 0.5f);
}

// One faulty component list together with the parts of the error text that must point to it.
struct BadField {
  const char* name;
  const char* components;  // the object's component list
  const char* field;       // the field the error names
  const char* message;     // a part of the message
};

// gtest finds this overload through the argument's namespace and uses it when it prints a
// parameter.
void PrintTo(const BadField& c, std::ostream* os) {
  *os << c.name;
}

class Physics2DBadContent : public Physics2DContent,
                            public ::testing::WithParamInterface<BadField> {};

TEST_P(Physics2DBadContent, NamesTheFileObjectAndField) {
  const BadField& c = GetParam();
  Engine engine(Options());
  // The explicit array() keeps the single object wrapped in a list, which is the shape Scene
  // expects.
  const nlohmann::json objects = nlohmann::json::array(
      {{{"name", "Thing"}, {"components", nlohmann::json::parse(c.components)}}});
  try {
    ReadSceneJson(Scene(objects), "scenes/bad.json");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // A fault inside a referenced file names that file first, then where it was referenced.
    const std::string what = e.what();
    // The field is searched with its surrounding quotes, so it has to match in full: an error
    // naming "Rigidbody2D.material.friction" would not satisfy a case that expects
    // "Rigidbody2D.material".
    for (const std::string& part : {std::string("scenes/bad.json"), std::string("\"Thing\""),
                                    "\"" + std::string(c.field) + "\"", std::string(c.message)})
      EXPECT_NE(what.find(part), std::string::npos) << part << " not in: " << what;
  }
}

// Indices in field names count from zero: points[1][0] is the x of the second point, where 1e6
// stands, and the message must print it as 1000000.
INSTANTIATE_TEST_SUITE_P(
    Faults, Physics2DBadContent,
    ::testing::Values(
        BadField{"UnknownMaterialKey", R"([{"type": "Rigidbody2D", "material": {"frictoin": 1}}])",
                 "Rigidbody2D.material", "unknown key \"frictoin\""},
        BadField{"BouncinessPastOne",
                 R"([{"type": "CircleCollider2D", "material": {"bounciness": 2}}])",
                 "CircleCollider2D.material.bounciness", "0 to 1"},
        BadField{"MissingMaterialFile",
                 R"([{"type": "Rigidbody2D", "material": "materials/none.json"}])",
                 "Rigidbody2D.material", "none.json"},
        BadField{"ZeroRadius", R"([{"type": "CircleCollider2D", "radius": 0}])",
                 "CircleCollider2D.radius", "0.001"},
        BadField{"UnknownBodyType", R"([{"type": "Rigidbody2D", "bodyType": "Floating"}])",
                 "Rigidbody2D.bodyType", "Floating"},
        BadField{"NegativeFrequency", R"([{"type": "SpringJoint2D", "frequency": -1}])",
                 "SpringJoint2D.frequency", "-1"},
        BadField{"PointOutOfRange",
                 R"([{"type": "PolygonCollider2D", "points": [[0, 0], [1e6, 0], [0, 1]]}])",
                 "PolygonCollider2D.points[1][0]", "1000000"}),
    [](const auto& info) { return std::string(info.param.name); });
