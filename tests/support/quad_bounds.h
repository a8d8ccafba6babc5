#pragma once

#include <cstddef>
#include <vector>

#include "graphics/vertex.h"

// The rectangle six quad vertices span.
struct QuadBox {
  float left, top, right, bottom;
};

// The bounds of the six vertices from first: in pixels, or with uv in texture space.
QuadBox QuadBoundsOf(const std::vector<ScreenVertex>& vertices, size_t first, bool uv);

// Each edge within the tolerance of the one given.
void ExpectQuadBox(const QuadBox& box, float left, float top, float right, float bottom,
                   float tolerance);
