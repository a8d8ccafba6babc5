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
bool OffScreen(const Vec2& a, const Vec2& b) {
  return (a.x < 0.0f && b.x < 0.0f) || (a.x > 1.0f && b.x > 1.0f) || (a.y < 0.0f && b.y < 0.0f) ||
         (a.y > 1.0f && b.y > 1.0f);
}

}  // namespace

DDMan& DDMan::Instance() {
  static DDMan manager;
  return manager;
}

DDMan::DDMan() { lines_.reserve(kMaxLines); }

void DDMan::AddLine2D(const Vec2& from, const Vec2& to, uint32_t colour, bool arrow) {
  if (GetLineCount() >= kMaxLines) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  if (OffScreen(from, to)) return;
  Line2D line{colour, from, to, arrow, Vec2(), Vec2()};
  if (arrow) {
    const Vec2 d = to - from;
    const Vec2 across(d.y, -d.x);
    line.barb1 = to - d * 0.2f + across * 0.1f;
    line.barb2 = to - d * 0.2f - across * 0.1f;
  }
  lines_.push_back(line);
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
  lines_.clear();
  return true;
}

}  // namespace dd
