#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/gl/GlError.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/Spline.h"

namespace gfxtest {
namespace {

using platform::GameObject;
using platform::Spline;

const glm::vec4 kLine(1, 0, 1, 1);

// Splines seen from -z along +z; a square of side 6 around the origin in the XY plane is
// about 70 pixels across.
class SplineLineTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    LookFrom({0, 0, -10}, {0, 0, 0});
  }

  // Through the corners in order, straight from one to the next (one piece a segment).
  Spline& Square(bool closed, float width = 4) {
    GameObject& go = engine.CreateObject("Outline");
    Spline& s = go.AddComponent<Spline>();
    s.points = {{-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}};
    s.closed = closed;
    s.samplesPerSegment = 1;
    s.width = width;
    s.color = kLine;
    return s;
  }

  bool OnLine(glm::vec3 world) const { return Near(AtWorld(world), kLine); }
  int LineColouredIn(int x0, int x1) const {
    int count = 0;
    for (int y = 0; y < kSize.y; ++y)
      for (int x = x0; x < x1; ++x) count += Near(At(x, y), kLine) ? 1 : 0;
    return count;
  }
};

TEST_F(SplineLineTest, AClosedSplineDrawsALoopAndAnOpenOneStopsAtItsLastPoint) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Spline& s = Square(closed);
    Draw();
    EXPECT_TRUE(OnLine({-3, 0, 0})) << Describe(AtWorld({-3, 0, 0}));
    EXPECT_TRUE(OnLine({0, 3, 0})) << Describe(AtWorld({0, 3, 0}));
    EXPECT_TRUE(OnLine({3, 0, 0})) << Describe(AtWorld({3, 0, 0}));
    // The bottom edge runs from the last point back to the first.
    EXPECT_EQ(OnLine({0, -3, 0}), closed) << Describe(AtWorld({0, -3, 0}));
    EXPECT_FALSE(OnLine({0, 0, 0})) << "a line, not a filled shape";
    EXPECT_EQ(renderer.drawCalls(), 2);  // sky, lines
    EXPECT_NO_THROW(platform::gl::CheckError("drawing a spline"));
    engine.DestroyImmediate(s.gameObject());
  }
}

class SplineWidthTest : public SplineLineTest, public ::testing::WithParamInterface<float> {};

TEST_P(SplineWidthTest, IsAsManyPixelsWideAsItsWidth) {
  Square(true, GetParam());
  Draw();
  // Down the pixel column through the middle of the top edge.
  const int x = static_cast<int>(camera->WorldToScreenPoint({0, 3, 0}, glm::vec2(kSize)).x);
  int covered = 0;
  for (int y = 0; y < kSize.y; ++y) covered += Near(At(x, y), kLine) ? 1 : 0;
  // Twice: the top edge and the bottom edge.
  EXPECT_NEAR(covered, 2 * GetParam(), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Pixels, SplineWidthTest, ::testing::Values(3.0f, 8.0f, 15.0f),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param)) + "Pixels";
                         });

TEST_F(SplineLineTest, IsHiddenByWhatStandsInFrontAndDrawnWholeOverItsOwnShape) {
  renderer.lightDirection = glm::vec3(0, 0, 1);
  // Seen a little from above: across the line's width the shape's depth changes.
  LookFrom({0, 4, -10}, {0, 0, 0});
  Square(true, 6);
  Shape("box", {3, 0, -2}, {2, 2, 1});  // in front of the right edge
  Shape("box", {-3, 0, 2}, {2, 2, 1});  // behind the left edge
  // A shape with a line across it in its own plane, as a shape and its outline are drawn.
  GameObject& fill = engine.CreateObject("Fill");
  fill.AddComponent<platform::MeshHolder>().mesh() = platform::MakeGridMesh(1, {6, 6});
  fill.AddComponent<platform::MeshRenderer>().material = boxMaterial;
  Spline& across = Square(false, 6);
  across.points = {{-2, 0, 0}, {2, 0, 0}};
  Draw();
  EXPECT_FALSE(OnLine({3, 0, 0})) << Describe(AtWorld({3, 0, 0}));
  EXPECT_TRUE(OnLine({-3, 0, 0})) << Describe(AtWorld({-3, 0, 0}));
  EXPECT_TRUE(Near(AtWorld({0, 1.5f, 0}), kBoxLit)) << Describe(AtWorld({0, 1.5f, 0}));
  const glm::vec3 middle = camera->WorldToScreenPoint({0, 0, 0}, glm::vec2(kSize));
  int covered = 0;
  for (int y = static_cast<int>(middle.y) - 10; y < static_cast<int>(middle.y) + 10; ++y)
    covered += Near(At(static_cast<int>(middle.x), y), kLine);
  EXPECT_NEAR(covered, 6, 1.0) << "the line is not half sunk into the shape";
}

TEST_F(SplineLineTest, AnEndBehindTheCameraDrawsThePartInFrontWhole) {
  GameObject& go = engine.CreateObject("Pole");
  Spline& s = go.AddComponent<Spline>();
  s.points = {{-2, 0, 10}, {-2, 0, -30}};  // the camera stands at z = -10
  s.width = 4;
  s.color = kLine;
  Draw();
  // From where it meets the view's centre line out to the screen's left edge, at its row.
  const int row = static_cast<int>(camera->WorldToScreenPoint({-2, 0, 10}, glm::vec2(kSize)).y);
  EXPECT_TRUE(Near(At(1, row), kLine)) << "cut short: " << Describe(At(1, row));
  EXPECT_TRUE(Near(At(kSize.x / 4, row), kLine)) << Describe(At(kSize.x / 4, row));
  EXPECT_EQ(LineColouredIn(kSize.x / 2, kSize.x), 0) << "mirrored across the screen";
}

// Splines with nothing to show cost no draw.
struct NothingCase {
  const char* name;
  std::function<void(Spline&)> change;
};

void PrintTo(const NothingCase& c, std::ostream* os) {
  *os << c.name;
}

class SplineNothingTest : public SplineLineTest,
                          public ::testing::WithParamInterface<NothingCase> {};

TEST_P(SplineNothingTest, DrawsNothing) {
  GetParam().change(Square(true));
  Draw();
  EXPECT_EQ(LineColouredIn(0, kSize.x), 0);
  EXPECT_EQ(renderer.drawCalls(), 1);
  EXPECT_TRUE(renderer.frame().lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineNothingTest,
    ::testing::Values(NothingCase{"Disabled", [](Spline& s) { s.SetEnabled(false); }},
                      NothingCase{"ObjectInactive",
                                  [](Spline& s) { s.gameObject().SetActive(false); }},
                      NothingCase{"NoWidth", [](Spline& s) { s.width = 0; }},
                      NothingCase{"Invisible", [](Spline& s) { s.color.a = 0; }},
                      NothingCase{"OnePoint", [](Spline& s) { s.points.resize(1); }},
                      NothingCase{"NoPoints", [](Spline& s) { s.points.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineLineTest, AllSplinesAreOneDraw) {
  Square(true);
  Spline& inner = Square(false);
  inner.points = {{-1, -1, 0}, {1, 1, 0}};
  Draw();
  EXPECT_EQ(renderer.drawCalls(), 2);
  EXPECT_TRUE(OnLine({0, 0, 0}));
  EXPECT_TRUE(OnLine({0, 3, 0}));
  EXPECT_EQ(renderer.frame().lines().size(), 4u + 1u);
}

}  // namespace
}  // namespace gfxtest
