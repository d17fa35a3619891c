#include "race/TrackPath.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/RaceFixture.h"

namespace {

using racetest::ExpectVecNear;
using racetest::RaceFixture;

// An L: 10 m along +x, then 10 m along +z (a left turn: right of +x is -z, right of +z is +x).
struct LineCase {
  const char* name;
  std::vector<float> offsets;
  float distance;
  glm::vec3 expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class TrackPathLine : public RaceFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TrackPathLine, LiesItsOffsetToTheRightOfTheCentreLine) {
  auto& path = engine.CreateObject("Track").AddComponent<TrackPath>();
  path.transform().SetPosition({100, 0, 0});
  path.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  path.offsets = GetParam().offsets;
  ExpectVecNear(path.LinePointAt(GetParam().distance), GetParam().expected, 1e-4f);
}

const LineCase kLines[] = {
    {"NoOffsetsIsTheCentreLine", {}, 5, {105, 0, 0}},
    {"ConstantOffsetOnTheFirstLeg", {2, 2, 2}, 5, {105, 0, -2}},
    {"InterpolatedAlongALeg", {0, 4, 4}, 5, {105, 0, -2}},
    {"OnTheSecondLegRightIsPlusX", {0, 3, 3}, 15, {113, 0, 5}},
    {"LeftOfTheLineIsNegative", {-2, -2, -2}, 15, {108, 0, 5}},
    {"PastTheEndStaysAtTheLastPoint", {0, 0, 1}, 50, {111, 0, 10}},
    // A list that does not match the points is no racing line (the layout check reports it).
    {"MismatchedCountIsTheCentreLine", {3, 3}, 5, {105, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Lines, TrackPathLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
