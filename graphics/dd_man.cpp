#include "graphics/dd_man.h"

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace dd {

namespace {

// The renderer's transform and texture-stage codes (Graphics::SetTransform,
// Graphics::SetTextureStageOp).
constexpr int kTransformWorld = 0;
constexpr int kStageColourArg1 = 0;
constexpr int kStageColourArg2 = 1;
constexpr int kStageAlphaArg1 = 2;
constexpr int kStageAlphaArg2 = 3;
constexpr int kStageColourOp = 4;
constexpr int kStageAlphaOp = 5;
constexpr int kStageSelectArg1 = 3;
constexpr int kStageDisable = 5;
constexpr int kStageDiffuse = 6;
constexpr int kStageTexture = 8;

// Both points beyond the same edge of the screen.
bool OffScreen(Vec2 a, Vec2 b) {
  return (a.x < 0.0f && b.x < 0.0f) || (a.x > 1.0f && b.x > 1.0f) ||
         (a.y < 0.0f && b.y < 0.0f) || (a.y > 1.0f && b.y > 1.0f);
}

// False, with the FATAL line, when the pool holds its limit.
template <typename Shape>
bool HasRoom(const std::vector<Shape>& pool, size_t limit) {
  if (pool.size() < limit) return true;
  LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return false;
}

}  // namespace

DDMan& DDMan::Instance() {
  static DDMan manager;
  return manager;
}

DDMan::DDMan() {
  lines_.reserve(kLinePool);
  boxes_.reserve(kBoxPool);
  circles_.reserve(kCirclePool);
}

void DDMan::AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow) {
  if (!HasRoom(lines_, kLinePool) || OffScreen(from, to)) return;
  Line2D line;
  line.colour = colour;
  line.from = from;
  line.to = to;
  line.arrow = arrow;
  if (arrow) {
    const Vec2 d = to - from;
    const Vec2 side(d.y, -d.x);
    line.barb1 = to - d * 0.2f + side * 0.1f;
    line.barb2 = to - d * 0.2f - side * 0.1f;
  }
  lines_.push_back(line);
}

void DDMan::AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled) {
  if (!HasRoom(boxes_, kBoxPool) || OffScreen(a, b)) return;
  boxes_.push_back(Box2D{colour, a, b, filled});
}

void DDMan::AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale) {
  if (!HasRoom(circles_, kCirclePool)) return;
  const float rx = radius * scale.x;
  const float ry = radius * scale.y;
  if (centre.x + rx < 0.0f || centre.y + ry < 0.0f || centre.x - rx > 1.0f ||
      centre.y - ry > 1.0f) {
    return;
  }
  circles_.push_back(Circle2D{colour, centre, radius, scale.x, scale.y, filled});
}

void DDMan::Clear() {
  lines_.clear();
  boxes_.clear();
  circles_.clear();
}


void DDMan::SetDrawStates() {
  Graphics* graphics = Graphics::Instance();
  Matrix4 identity;
  identity.SetIdentity();
  graphics->SetTransform(kTransformWorld, identity);
  graphics->SetTexture(0, nullptr);
  graphics->SetRenderState(kRenderDepthTest, 0);
  graphics->SetRenderState(kRenderDepthWrite, 0);
  graphics->SetRenderState(kRenderLighting, 0);
  graphics->SetRenderState(kRenderAlphaBlend, 1);
  graphics->SetRenderState(kRenderSourceBlend, kBlendSourceAlpha);
  graphics->SetRenderState(kRenderDestBlend, kBlendInverseSourceAlpha);
  graphics->SetTextureStageOp(0, kStageColourOp, kStageSelectArg1);
  graphics->SetTextureStageOp(0, kStageColourArg1, kStageDiffuse);
  graphics->SetTextureStageOp(0, kStageColourArg2, kStageTexture);
  graphics->SetTextureStageOp(0, kStageAlphaOp, kStageSelectArg1);
  graphics->SetTextureStageOp(0, kStageAlphaArg1, kStageDiffuse);
  graphics->SetTextureStageOp(0, kStageAlphaArg2, kStageTexture);
  graphics->SetTextureStageOp(1, kStageColourOp, kStageDisable);
}

bool DDMan::Render() {
  Graphics* graphics = Graphics::Instance();
  if (batch_.empty()) batch_.assign(kBatchVertices, ScreenVertex{});
  if (graphics) {
    LineBatch batch;
    batch.graphics = graphics;
    batch.vertices = batch_.data();
    batch.capacity = kBatchVertices;
    batch.scaleX = static_cast<float>(g_screen.width);
    batch.scaleY = static_cast<float>(g_screen.height);
    SetDrawStates();
    for (const Line2D& line : lines_) {
      AppendBatchLine(line.colour, &batch, line.from, line.to);
      if (line.arrow) {
        AppendBatchLine(line.colour, &batch, line.to, line.barb1);
        AppendBatchLine(line.colour, &batch, line.to, line.barb2);
      }
    }
    if (batch.used > 0) graphics->DrawVertices(batch.vertices, batch.used, kPrimitiveLines);
  }
  Clear();
  return true;
}

}  // namespace dd
