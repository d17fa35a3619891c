/*
 * Checks where LumoGrid::Reposition puts the children of a grid for both arrangements, with and
 * without a line limit. Each case builds the same six children, switches one off, repositions once
 * and compares the x and y of the active ones with a list in sibling order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoGrid.h"

using namespace platform;

namespace {

struct GridCase {
  std::string name;
  LumoGridArrangement arrangement;
  // The number of cells before a new row or column starts; 0 means no limit.
  int maxPerLine;
  std::vector<glm::vec2> placed;  // the active children's positions, in sibling order
};
void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name;
}

class LumoGridReposition : public ::testing::TestWithParam<GridCase> {};

// Six children, the third inactive: it keeps its place and takes no cell.
TEST_P(LumoGridReposition, PlacesTheActiveChildrenCellByCellInSiblingOrder) {
  const GridCase& c = GetParam();
  Engine engine;
  GameObject& gridObject = engine.CreateObject("Grid");
  auto& grid = gridObject.AddComponent<LumoGrid>();
  grid.arrangement = c.arrangement;
  grid.cellWidth = 100;
  grid.cellHeight = 50;
  grid.maxPerLine = c.maxPerLine;
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) {
    GameObject& child = engine.CreateObject("Cell" + std::to_string(i));
    child.transform().SetParent(&gridObject.transform(), false);
    // A start position that is no cell of the grid, so a child left unmoved is noticed, and a z
    // that Reposition must keep.
    child.transform().SetLocalPosition({7, 7, 3});
    children.push_back(&child);
  }
  // With Cell2 off, Cell3 takes the third cell, so each case lists five positions.
  children[2]->SetActive(false);

  grid.Reposition();

  std::vector<glm::vec2> placed;
  for (GameObject* child : children) {
    const glm::vec3 p = child->transform().localPosition();
    EXPECT_EQ(p.z, 3) << child->name() << " keeps its depth along z";
    if (child->activeSelf()) placed.emplace_back(p.x, p.y);
  }
  EXPECT_EQ(placed, c.placed);
  EXPECT_EQ(children[2]->transform().localPosition(), glm::vec3(7, 7, 3));
}

// Cells are 100 wide and 50 high, and rows go down towards negative y. In rows of three, the
// fourth active child wraps to (0, -50); in columns of two, the third starts the next column at
// (100, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, LumoGridReposition,
    ::testing::Values(GridCase{"HorizontalRowsOfThree",
                               LumoGridArrangement::Horizontal,
                               3,
                               {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}},
                      GridCase{"VerticalColumnsOfTwo",
                               LumoGridArrangement::Vertical,
                               2,
                               {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
                      GridCase{"NoLimitMakesOneRow",
                               LumoGridArrangement::Horizontal,
                               0,
                               {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
                      GridCase{"NoLimitMakesOneColumn",
                               LumoGridArrangement::Vertical,
                               0,
                               {{0, 0}, {0, -50}, {0, -100}, {0, -150}, {0, -200}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
