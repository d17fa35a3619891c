/*
 * Runs platform::FitWindow over a table of screens and compares size and position exactly, so the
 * rounding down of odd halves and of scaled widths is part of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowFit.h"

// The phone-shaped window on the screens players have: it keeps its shape, never grows, and
// sits whole inside the usable area, frame and all, centred.
TEST(WindowFit, TheWindowKeepsItsShapeAndSitsWholeInTheUsableArea) {
  struct Case {
    const char* name;
    glm::ivec2 wanted, areaPosition, areaSize, frameTopLeft, frameBottomRight;
    // The position is that of the content inside the frame. With the title bar, 728 - 29 - 1
    // leaves a height of 698, 698 * 9 / 16 = 392.6 gives width 392, and x is 1 + (1366 - 1 - 1 -
    // 392) / 2 = 487.
    glm::ivec2 position, size;
  };
  const Case cases[] = {
      {"fits as asked", {540, 960}, {0, 0}, {1280, 1024}, {0, 0}, {0, 0}, {370, 32}, {540, 960}},
      {"a laptop's 1366x768",
       {540, 960},
       {0, 0},
       {1366, 768},
       {0, 0},
       {0, 0},
       {467, 0},
       {432, 768}},
      {"a title bar and a panel",
       {540, 960},
       {0, 0},
       {1366, 728},
       {1, 29},
       {1, 1},
       {487, 29},
       {392, 698}},
      {"a second monitor under a top panel",
       {540, 960},
       {1920, 27},
       {1080, 1893},
       {0, 0},
       {0, 0},
       {2190, 493},
       {540, 960}},
      {"a remembered size too big for this screen",
       {1080, 1920},
       {0, 0},
       {1920, 1080},
       {0, 0},
       {0, 0},
       {656, 0},
       {607, 1080}},
  };
  for (const Case& c : cases) {
    const platform::WindowPlace place = platform::FitWindow(c.wanted, c.areaPosition, c.areaSize,
                                                            c.frameTopLeft, c.frameBottomRight);
    EXPECT_EQ(place.size, c.size) << c.name;
    EXPECT_EQ(place.position, c.position) << c.name;
  }
}
