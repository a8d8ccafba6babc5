#include "vfx/vfx_sweep.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

// The colour with its alpha scaled by the factor.
uint32_t Faded(uint32_t colour, float factor) {
  const float alpha = static_cast<float>(colour >> 24) * std::clamp(factor, 0.0f, 1.0f);
  return static_cast<uint32_t>(alpha + 0.5f) << 24 | (colour & 0x00FFFFFFu);
}

}  // namespace

void DrawSweepWipe(ImageCache* texture, SweepDirection direction, float amount, const Vec2& position,
                   const Vec2& size, const Vec2& uvMin, const Vec2& uvMax, uint32_t colour) {
  if (!texture) return;
  texture->Bind(0);
  DrawSweepQuad(direction, amount, position, size, uvMin, uvMax, colour);
}

void DrawSweepQuad(SweepDirection direction, float amount, const Vec2& position, const Vec2& size,
                   const Vec2& uvMin, const Vec2& uvMax, uint32_t colour) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  // In the rectangle's own 0..1 across: the shown part ends where the soft edge begins, and the
  // edge fades out over its width. A right sweep is the left one mirrored.
  const float travel = amount * (1.0f + kSweepSoftness);
  const float edge = 1.0f - travel;
  // Shown alpha at t across, for a left sweep.
  auto shown = [&](float t) { return 1.0f - (t - edge) / kSweepSoftness; };
  // The shown part and the soft edge; beyond the edge nothing is drawn.
  const float stops[] = {0.0f, std::clamp(edge, 0.0f, 1.0f), std::clamp(edge + kSweepSoftness, 0.0f, 1.0f)};
  ScreenVertex* out = GetScratchVertices();
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    float a = stops[i];
    float b = stops[i + 1];
    if (b <= a) continue;
    const float alphaA = shown(a);
    const float alphaB = shown(b);
    if (alphaA <= 0.0f && alphaB <= 0.0f) continue;
    uint32_t left = Faded(colour, alphaA);
    uint32_t right = Faded(colour, alphaB);
    if (direction == SweepDirection::kRight) {
      std::swap(left, right);
      const float mirroredA = 1.0f - b;
      b = 1.0f - a;
      a = mirroredA;
    }
    const Vec2 quadPosition(position.x + a * size.x, position.y);
    const Vec2 quadSize((b - a) * size.x, size.y);
    const Vec2 uv1(uvMin.x + a * (uvMax.x - uvMin.x), uvMin.y);
    const Vec2 uv2(uvMin.x + b * (uvMax.x - uvMin.x), uvMax.y);
    count += MakeGradientQuad(quadPosition, quadSize, uv1, uv2, left, right, right, left, out + count);
  }
  if (count > 0) graphics->DrawVertices(out, count, kPrimitiveTriangles);
}

}  // namespace vfx
