/*
 * Reduces a quad's six vertices to their bounding rectangle and compares such a rectangle edge by
 * edge.
 */
#include "tests/support/quad_bounds.h"

#include <algorithm>

#include <gtest/gtest.h>

QuadBox QuadBoundsOf(const std::vector<ScreenVertex>& vertices, size_t first, bool uv) {
  // Starts inside out, so the first vertex sets all four edges.
  QuadBox box{1e9f, 1e9f, -1e9f, -1e9f};
  // The caller must ensure six vertices exist from first; nothing checks it here.
  for (size_t i = first; i < first + 6; ++i) {
    const float x = uv ? vertices[i].u : vertices[i].x;
    const float y = uv ? vertices[i].v : vertices[i].y;
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
           std::max(box.bottom, y)};
  }
  return box;
}

void ExpectQuadBox(const QuadBox& box, float left, float top, float right, float bottom,
                   float tolerance) {
  EXPECT_NEAR(box.left, left, tolerance);
  EXPECT_NEAR(box.top, top, tolerance);
  EXPECT_NEAR(box.right, right, tolerance);
  EXPECT_NEAR(box.bottom, bottom, tolerance);
}
