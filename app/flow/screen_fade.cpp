/*
 * Builds one quad from (0, 0) to (1, 1) in scratch vertices and draws it at once, keeping nothing
 * between calls.
 */
#include "app/flow/screen_fade.h"

#include "core/vec.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

void DrawBlackScreenQuad(float alpha) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || alpha <= 0.0f) return;
  const Vec2 origin(0.0f, 0.0f);
  const Vec2 whole(1.0f, 1.0f);
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(origin, whole, origin, whole, MakeColorARGB(0.0f, 0.0f, 0.0f, alpha), vertices);
  // A texture left bound by an earlier draw must not affect the quad.
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}
