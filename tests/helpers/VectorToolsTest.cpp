/*
 * Pins the results of the vector helpers for component edits, clamping, interpolation and nearest
 * points. Comparison is by exact equality with no tolerance, so reordering the arithmetic inside a
 * helper can break a test even where the result is mathematically the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "helpers/VectorTools.h"

TEST(VectorTools, ComponentEdits) {
  const glm::vec3 v(1, 2, 3);
  EXPECT_EQ(VectorTools::SetX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(VectorTools::SetY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(VectorTools::SetZ(v, 9), glm::vec3(1, 2, 9));
  EXPECT_EQ(VectorTools::SetXY(v, 7, 8), glm::vec3(7, 8, 3));
  EXPECT_EQ(VectorTools::SetXZ(v, 7, 8), glm::vec3(7, 2, 8));
  EXPECT_EQ(VectorTools::SetYZ(v, 7, 8), glm::vec3(1, 7, 8));
  EXPECT_EQ(VectorTools::xy(v), glm::vec2(1, 2));
  EXPECT_EQ(VectorTools::xz(v), glm::vec2(1, 3));
  EXPECT_EQ(VectorTools::yz(v), glm::vec2(2, 3));
  const glm::vec2 w(1, 2);
  EXPECT_EQ(VectorTools::SetX(w, 5), glm::vec2(5, 2));
  EXPECT_EQ(VectorTools::SetY(w, 5), glm::vec2(1, 5));
  EXPECT_EQ(VectorTools::SetXY(w, 5, 6), glm::vec2(5, 6));
}

TEST(VectorTools, ClampChecksTheLowerBoundFirst) {
  struct Case {
    float value, a, b, expected;
  };
  // The last two cases have crossed bounds, a = 3 and b = 1. The value 5 is not below 3, then
  // exceeds 1 and becomes 1; the value 2 is below 3 and becomes 3 with no further check. A chain
  // of min and max would give one answer for both.
  const Case cases[] = {{-1, 0, 2, 0}, {3, 0, 2, 2}, {1, 0, 2, 1}, {5, 3, 1, 1}, {2, 3, 1, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(VectorTools::ClampX({c.value, 7, 7}, c.a, c.b), glm::vec3(c.expected, 7, 7));
    EXPECT_EQ(VectorTools::ClampY({7, c.value, 7}, c.a, c.b), glm::vec3(7, c.expected, 7));
    EXPECT_EQ(VectorTools::ClampZ({7, 7, c.value}, c.a, c.b), glm::vec3(7, 7, c.expected));
  }
}

TEST(VectorTools, LerpToClampsT) {
  const glm::vec3 v(0, 0, 0), other(4, -2, 8);
  EXPECT_EQ(VectorTools::LerpTo(v, other, 2), other);
  EXPECT_EQ(VectorTools::LerpTo(v, other, -1), v);
  EXPECT_EQ(VectorTools::LerpTo(v, other, 0.25f), glm::vec3(1, -0.5f, 2));
  EXPECT_EQ(VectorTools::LerpTo(glm::vec2(0, 0), glm::vec2(2, 4), 0.5f), glm::vec2(1, 2));
  EXPECT_EQ(VectorTools::LerpTo(glm::vec2(0, 0), glm::vec2(2, 4), 3), glm::vec2(2, 4));
}

TEST(VectorTools, NearestPoints) {
  const glm::vec3 point(3, 4, 5);
  EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 2, 0}, point), glm::vec3(0, 4, 0));
  EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 0, 0}, point), glm::vec3(0));
  // A length of 1e-6 counts as zero; normalising it would give (0, 0, 5).
  EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 0, 1e-6f}, point), glm::vec3(0));
  // A direction said to be normalised is used as it is.
  EXPECT_EQ(VectorTools::NearestPointOnAxis({0, 2, 0}, point, true), glm::vec3(0, 16, 0));

  const glm::vec3 onLine(1, 1, 1);
  // The offset from onLine to point is (2, 3, 4); its part along x is 2, which gives onLine + (2,
  // 0, 0).
  EXPECT_EQ(VectorTools::NearestPointOnLine({5, 0, 0}, point, onLine), glm::vec3(3, 1, 1));
  EXPECT_EQ(VectorTools::NearestPointOnLine({0, 0, 0}, point, onLine), onLine);
}

TEST(VectorTools, ClosestPoint) {
  const glm::vec3 far(1000, -1000, 50);
  EXPECT_EQ(VectorTools::GetClosestPoint(far, {}), glm::vec3(0));
  const std::vector<glm::vec3> others = {{5, 0, 0}, {0, 2, 0}, {0, -2, 0}, {1, 1, 1}};
  // The squared distances are 25, 4, 4 and 3, so the last element wins.
  EXPECT_EQ(VectorTools::GetClosestPoint({0, 0, 0}, others), glm::vec3(1, 1, 1));
  // A tie goes to the earlier element.
  EXPECT_EQ(VectorTools::GetClosestPoint({0, 0.5f, 0}, others), glm::vec3(0, 2, 0));
  EXPECT_EQ(VectorTools::GetClosestPoint({0, 0, 5}, std::vector<glm::vec3>{{0, 2, 5}, {0, -2, 5}}),
            glm::vec3(0, 2, 5));
}
