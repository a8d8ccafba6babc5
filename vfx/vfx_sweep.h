#pragma once

#include <cstdint>

#include "core/vec.h"

class ImageCache;

namespace vfx {

// The direction a sweep's soft edge travels.
enum class SweepDirection { kLeft = 0, kRight = 1 };

// The sweep quad: the bound texture's part (uvMin to uvMax) over the rectangle, with a soft edge
// that crosses it in the direction given as the amount goes from 0 (all shown) to 1 (all swept
// away). Main thread only.
void DrawSweepQuad(SweepDirection direction, float amount, const Vec2& position, const Vec2& size,
                   const Vec2& uvMin, const Vec2& uvMax, uint32_t colour);
// The sweep quad of a render target's picture (the page-turn sweep); nothing without one.
void DrawSweepWipe(ImageCache* texture, SweepDirection direction, float amount, const Vec2& position,
                   const Vec2& size, const Vec2& uvMin, const Vec2& uvMax, uint32_t colour);

// The width of the soft edge, in parts of the rectangle's width.
constexpr float kSweepSoftness = 0.2f;

}  // namespace vfx
