#include "platform/math/Triangulate.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Outline = std::vector<glm::vec2>;

// Twice the signed area of a triangle: positive counter-clockwise.
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct SimpleOutline {
  const char* name;
  Outline points;
};

void PrintTo(const SimpleOutline& c, std::ostream* os) {
  *os << c.name;
}

const Outline kSquareCcw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

// Every simple outline, in either winding, convex or not, is cut into n - 2 triangles that
// cover exactly its area, each wound clockwise (facing a camera that looks along +z), each
// index naming one of its points.
class TriangulateSimple : public ::testing::TestWithParam<SimpleOutline> {};

TEST_P(TriangulateSimple, CoversTheAreaWithClockwiseTriangles) {
  const Outline& points = GetParam().points;
  const std::vector<int> indices = Triangulate(points);
  ASSERT_EQ(indices.size(), 3 * (points.size() - 2));
  float covered = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      ASSERT_GE(indices[i + k], 0);
      ASSERT_LT(indices[i + k], static_cast<int>(points.size()));
    }
    const float turn = Turn(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
    EXPECT_LT(turn, 0) << "triangle " << i / 3 << " is not clockwise";
    covered -= turn / 2;
  }
  EXPECT_NEAR(covered, std::abs(PolygonArea(points)), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateSimple,
    ::testing::Values(SimpleOutline{"SquareCounterClockwise", kSquareCcw},
                      SimpleOutline{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                      SimpleOutline{"Triangle", {{0, 0}, {2, 0}, {0, 1}}},
                      SimpleOutline{"ConcaveL", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      SimpleOutline{"ConcaveArrowClockwise", {{0, 0}, {1, 3}, {2, 0}, {1, 1}}},
                      SimpleOutline{"PointOnAnEdge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      SimpleOutline{"Decagon",
                                    {{0, 1},
                                     {0.5878f, 0.809f},
                                     {0.9511f, 0.309f},
                                     {0.9511f, -0.309f},
                                     {0.5878f, -0.809f},
                                     {0, -1},
                                     {-0.5878f, -0.809f},
                                     {-0.9511f, -0.309f},
                                     {-0.9511f, 0.309f},
                                     {-0.5878f, 0.809f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulate, ACounterClockwiseSquareGivesTwoTrianglesInTheOrderTheEarsWereCut) {
  // The last corner is cut first (from v = n - 1), then the remaining triangle; the list
  // is reversed at the end.
  EXPECT_EQ(Triangulate(kSquareCcw), (std::vector<int>{3, 2, 1, 1, 0, 3}));
}

TEST(Triangulate, FewerThanThreePointsOrNoAreaGiveNoTriangles) {
  EXPECT_TRUE(Triangulate({}).empty());
  EXPECT_TRUE(Triangulate({{0, 0}}).empty());
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
  // No corner of a straight line turns, so the countdown ends the search.
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 0}, {2, 0}}).empty());
}

// Outlines that cross themselves run out of ears: the countdown stops the search and the
// triangles found so far come back as they were found, without the final reversal.
TEST(Triangulate, AnOutlineThatCrossesItselfStopsAndKeepsWhatItFound) {
  // A bow tie has zero area, so it is walked backwards (3, 2, 1, 0); one ear is found.
  EXPECT_EQ(Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), (std::vector<int>{3, 2, 1}));
  // A figure eight has no ear at all.
  EXPECT_TRUE(Triangulate({{0, 0}, {2, 2}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}).empty());
  // A repeated point lies on the edges of every ear that would remove its twin.
  EXPECT_EQ(Triangulate({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 3u);
}

TEST(PolygonArea, IsSignedByTheWinding) {
  EXPECT_FLOAT_EQ(PolygonArea(kSquareCcw), 1);
  EXPECT_FLOAT_EQ(PolygonArea({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1);
  EXPECT_FLOAT_EQ(PolygonArea({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3);
  EXPECT_FLOAT_EQ(PolygonArea({}), 0);
}

TEST(InsideTriangle, PointsOnTheEdgesAndCornersCountAsInside) {
  const glm::vec2 a{0, 0}, b{2, 0}, c{0, 2};
  struct Case {
    glm::vec2 p;
    bool inside;
  };
  for (const Case& k :
       {Case{{0.5f, 0.5f}, true}, Case{{1, 0}, true}, Case{{1, 1}, true}, Case{{0, 1}, true},
        Case{{0, 0}, true}, Case{{2, 0}, true}, Case{{1.01f, 1.01f}, false},
        Case{{-0.01f, 1}, false}, Case{{1, -0.01f}, false}})
    EXPECT_EQ(InsideTriangle(a, b, c, k.p), k.inside) << k.p.x << ", " << k.p.y;
}

TEST(Snip, AnEarTurnsLeftAndHoldsNoOtherPoint) {
  const std::vector<int> order{0, 1, 2, 3, 4, 5};
  const Outline l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(Snip(l, 0, 1, 2, 6, order));   // a convex corner with nothing inside
  EXPECT_FALSE(Snip(l, 2, 3, 4, 6, order));  // the reflex corner of the L
  // Convex, but the L's inner corner (1, 1) lies on its long edge.
  EXPECT_FALSE(Snip(l, 5, 0, 1, 6, order));
  // A corner that does not turn at all is no ear, however small.
  const Outline line{{0, 0}, {1, 0}, {2, 0}};
  EXPECT_FALSE(Snip(line, 0, 1, 2, 3, {0, 1, 2}));
  // The smallest positive turn still counts as turning left.
  const float tiny = std::numeric_limits<float>::denorm_min();
  EXPECT_TRUE(Snip({{0, 0}, {1, 0}, {0, tiny}}, 0, 1, 2, 3, {0, 1, 2}));
}
