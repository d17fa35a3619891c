/*
 * Checks that components registered for content can be read from JSON prefabs, with nested
 * settings, defaults and errors that say where the fault lies. Read wraps one component entry in a
 * prefab and runs the full prefab reader, while ReadCurve calls the curve codec directly with a
 * made-up context. The names passed in by both helpers are what the error tests expect to get
 * back.
 */
#include "platform/render/RenderRegistration.h"

#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectReader.h"
#include "platform/render/Camera.h"

using namespace platform;
using nlohmann::json;

namespace {

class RenderRegistrationTest : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same components repeatedly in one process must be
  // allowed.
  void SetUp() override { RegisterRenderComponents(); }

  // A prefab whose root carries one component entry.
  static std::unique_ptr<GameObject> Read(const json& component) {
    // json::array is spelled out so that the single entry stays a list of one component.
    return ReadPrefab({{"name", "Fx"}, {"components", json::array({component})}},
                      "effects/test.json");
  }

  static Curve ReadCurve(const json& j) {
    Curve c;
    // The context holds the file, the object path and the field, which
    // BrokenCurvesAreContentErrors looks for in the error.
    FieldCodec<Curve>::Read(j, c, ReadContext("curves.json", "Input", "inputCurve"));
    return c;
  }
};

}  // namespace

TEST_F(RenderRegistrationTest, CameraFieldsLoad) {
  auto go =
      Read({{"type", "Camera"}, {"fieldOfView", 45}, {"farClipPlane", 300}, {"isMain", false}});
  Camera* cam = go->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView, 45);
  EXPECT_EQ(cam->farClipPlane, 300);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);  // left out: the default
  EXPECT_FALSE(cam->isMain);
}

TEST_F(RenderRegistrationTest, ParticleSettingsLoadNestedAndKeepDefaultsOfWhatIsLeftOut) {
  auto go = Read({{"type", "ParticleSystem"},
                  {"duration", 0.5},
                  {"looping", false},
                  {"startColor", {1, 0.5, 0, 1}},
                  {"simulationSpace", "World"},
                  {"maxParticles", 64},
                  {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 30}}}}}},
                  {"shape", {{"angle", 180}}},
                  {"velocityOverLifetime", {{"velocity", {0, 1, 0}}, {"space", "World"}}},
                  {"sizeOverLifetime", {{"enabled", true}, {"size", {{0, 1}, {1, 0}}}}}});
  ParticleSystem* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->duration, 0.5f);
  EXPECT_FALSE(ps->looping);
  EXPECT_TRUE(ps->playOnAwake);
  EXPECT_EQ(ps->startColor, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
  EXPECT_EQ(ps->maxParticles, 64);
  EXPECT_EQ(ps->emission.rateOverTime, 0);
  EXPECT_TRUE(ps->emission.enabled);
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].count, 30);
  EXPECT_EQ(ps->shape.angle, 180);
  EXPECT_EQ(ps->shape.radius, 1);
  EXPECT_EQ(ps->velocityOverLifetime.space, ParticleSpace::World);
  EXPECT_TRUE(ps->sizeOverLifetime.enabled);
  // The two points make a straight line from 1 down to 0, so a quarter of the way along it is
  // 0.75.
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(0.25f), 0.75f);

  // Copies (pools, duplicates) carry every setting.
  auto copy = CloneDetached(*go);
  ParticleSystem* copied = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->emission.bursts[0].count, 30);
  EXPECT_EQ(copied->sizeOverLifetime.size, ps->sizeOverLifetime.size);
  EXPECT_EQ(copied->simulationSpace, ParticleSpace::World);
}

TEST_F(RenderRegistrationTest, BadParticleSettingsNameTheirPlace) {
  try {
    Read({{"type", "ParticleSystem"}, {"emission", {{"rate", 3}}}});
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "effects/test.json");
    EXPECT_EQ(e.field(), "ParticleSystem.emission");
    // The quotes are part of the search; a bare rate would also be found inside "rateOverTime",
    // the valid key that the message must list as well.
    EXPECT_NE(e.message().find("\"rate\""), std::string::npos);
    EXPECT_NE(e.message().find("\"rateOverTime\""), std::string::npos);
  }
  try {
    Read({{"type", "ParticleSystem"}, {"emission", {{"bursts", {{{"time", "soon"}}}}}}});
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // The path must include the index of the list element, so that one bad burst among several can
    // be found.
    EXPECT_NE(e.field().find("bursts[0].time"), std::string::npos) << e.field();
  }
  EXPECT_THROW(Read({{"type", "ParticleSystem"}, {"simulationSpace", "Screen"}}), ContentError);
}

TEST_F(RenderRegistrationTest, CurveForms) {
  // Full keys, with the tangents as given.
  const Curve full = ReadCurve({{"keys", {{0, 0, 0, 2}, {1, 0, 0, 0}}}});
  // The fourth number of a key is the slope leaving it. On a cubic Hermite curve a leaving slope
  // of 2 adds 2 x 0.125 = 0.25 at the middle, and the other terms are zero.
  EXPECT_NEAR(full.Evaluate(0.5f), 0.25f, 1e-6f);
  // A list of [time, value] is a polyline, in time order whatever the order given.
  const Curve poly = ReadCurve({{2, 0}, {0, 0}, {1, 1}});
  // Sorted, the points are (0, 0), (1, 1) and (2, 0), so the curve climbs to 1 and comes back: 0.5
  // and 1.5 both give 0.5.
  EXPECT_FLOAT_EQ(poly.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(poly.Evaluate(1.5f), 0.5f);
  EXPECT_FLOAT_EQ(poly.Evaluate(0.25f), 0.25f);
  // A bare number is a constant curve, the same at any time, and an empty list evaluates to 0.
  EXPECT_EQ(ReadCurve(0.7).Evaluate(12), 0.7f);
  EXPECT_EQ(ReadCurve(json::array()).Evaluate(1), 0.0f);
  // Written in the full form, and read back the same.
  EXPECT_EQ(ReadCurve(FieldCodec<Curve>::Write(poly, WriteContext())), poly);
}

TEST_F(RenderRegistrationTest, BrokenCurvesAreContentErrors) {
  // In order: a key of three numbers, a misspelt "keys", plain text, a value that is text, and an
  // object without keys.
  const json broken[] = {
      {{"keys", {{0, 1, 2}}}}, {{"key", json::array()}}, "linear", {{0, "one"}}, json::object()};
  for (const json& j : broken) {
    try {
      ReadCurve(j);
      // ADD_FAILURE does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << j.dump();
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "curves.json");
      EXPECT_EQ(e.objectPath(), "Input");
      // rfind from position 0 tests for a prefix: the field may go on to a place inside the curve.
      EXPECT_EQ(e.field().rfind("inputCurve", 0), 0u) << e.field();
    }
  }
}
