#pragma once

#include <string>

#include "minigames/tangram/hom_tanagram_grid.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// The shapes of a tangram grid in a test, on a 10000 × 8000 screen (aspect 1.25): the square
// "shapes/square.png" (40 × 40 pixels, all solid), the right triangle "shapes/triangle.png"
// (20 × 20, solid on and below its diagonal from top-left to bottom-right, the top-right corner
// transparent) and the dot "shapes/dot.png" (one pixel, no mask). The test folder is the working
// folder; "grids/two.lua" holds a grid of two bases (counts 2 and 8) in an 8-step grid. A test
// that needs another screen gives its size (the size helpers then do not apply).
class TangramGridFixture {
 public:
  static constexpr int kScreenWidth = 10000;
  static constexpr int kScreenHeight = 8000;

  explicit TangramGridFixture(int width = kScreenWidth, int height = kScreenHeight) : graphics(width, height) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) square.SetSolid(x, y);
    }
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x <= y; ++x) triangle.SetSolid(x, y);
    }
    graphics.AddImage("shapes/square.png", 40, 40, &square);
    graphics.AddImage("shapes/triangle.png", 20, 20, &triangle);
    graphics.AddImage("shapes/dot.png", 1, 1);
    dir.Write("grids/two.lua", kTwoBaseGrid);
  }

  // Sizes in normalised screen units.
  static Vec2 SquareSize() { return Vec2(40.0f / kScreenWidth, 40.0f / kScreenHeight); }
  static Vec2 TriangleSize() { return Vec2(20.0f / kScreenWidth, 20.0f / kScreenHeight); }

  static constexpr const char* kTwoBaseGrid = R"(TangramGrid = {
  RotationCount = 8,
  ElementBases = {
    { Image = "shapes/square.png", RotationCount = 2 },
    { Image = "shapes/triangle.png", RotationCount = 8 },
  },
  Elements = {
    { ElementBase = 0, Rotation = 1, Pos = { 0.3, 0.4 },
      Displacements = { { x = 0.125, y = 0 }, { x = 0, y = -0.25 } } },
    { ElementBase = 1, Rotation = 6, Pos = { 0.5, 0.625 }, Displacements = { } },
    { ElementBase = 0, Rotation = 2, Pos = { 0.75, 0.5 }, Displacements = { { x = 0.5, y = 0.5 } } },
  },
})";

  FakeSurface square{40, 40};
  FakeSurface triangle{20, 20};
  RecordingGraphics graphics;
  TempDir dir;
  ScopedWorkingFolder folder{dir.Path()};
  LogCapture log;
};
