#include "graphics/dd_man.h"

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace dd {

namespace {

// Texture-stage state kinds and values of Graphics::SetTextureStageOp.
constexpr int kStageColourArg1 = 0;
constexpr int kStageColourArg2 = 1;
constexpr int kStageAlphaArg1 = 2;
constexpr int kStageAlphaArg2 = 3;
constexpr int kStageColourOp = 4;
constexpr int kStageAlphaOp = 5;
constexpr int kOpSelectArg1 = 3;
constexpr int kOpDisable = 5;
constexpr int kArgDiffuse = 6;
constexpr int kArgTexture = 8;
constexpr int kTransformWorld = 0;

bool BothBelow(float a, float b, float limit) { return a < limit && b < limit; }
bool BothAbove(float a, float b, float limit) { return a > limit && b > limit; }

bool IsOffScreen(Vec2 a, Vec2 b) {
  return BothBelow(a.x, b.x, 0.0f) || BothAbove(a.x, b.x, 1.0f) || BothBelow(a.y, b.y, 0.0f) ||
         BothAbove(a.y, b.y, 1.0f);
}

}  // namespace

DDMan& DDMan::Instance() {
  static DDMan manager;
  return manager;
}

DDMan::DDMan() : lines_(kLinePoolSize) {}

void DDMan::AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow) {
  if (lineCount_ >= kLinePoolSize) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  if (IsOffScreen(from, to)) return;
  Line2D& line = lines_[lineCount_++];
  line.colour = colour;
  line.from = from;
  line.to = to;
  line.arrow = arrow;
  if (arrow) {
    const Vec2 d = to - from;
    const Vec2 p(d.y, -d.x);
    line.barb1 = to - d * 0.2f + p * 0.1f;
    line.barb2 = to - d * 0.2f - p * 0.1f;
  }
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
  // The shapes show their vertex colours, blended by their alpha.
  graphics->SetTextureStageOp(0, kStageColourOp, kOpSelectArg1);
  graphics->SetTextureStageOp(0, kStageColourArg1, kArgDiffuse);
  graphics->SetTextureStageOp(0, kStageColourArg2, kArgTexture);
  graphics->SetTextureStageOp(0, kStageAlphaOp, kOpSelectArg1);
  graphics->SetTextureStageOp(0, kStageAlphaArg1, kArgDiffuse);
  graphics->SetTextureStageOp(0, kStageAlphaArg2, kArgTexture);
  graphics->SetTextureStageOp(1, kStageColourOp, kOpDisable);
}

bool DDMan::Render() {
  Graphics* graphics = Graphics::Instance();
  if (graphics && lineCount_ > 0) {
    if (batch_.empty()) batch_.resize(kBatchCapacity);
    LineBatch batch{graphics,
                    batch_.data(),
                    kBatchCapacity,
                    0,
                    static_cast<float>(g_screen.width),
                    static_cast<float>(g_screen.height)};
    SetDrawStates();
    for (int i = 0; i < lineCount_; ++i) {
      const Line2D& line = lines_[i];
      AppendBatchLine(line.colour, &batch, line.from, line.to);
      if (line.arrow) {
        AppendBatchLine(line.colour, &batch, line.to, line.barb1);
        AppendBatchLine(line.colour, &batch, line.to, line.barb2);
      }
    }
    if (batch.used > 0) graphics->DrawVertices(batch.vertices, batch.used, kPrimitiveLines);
  }
  lineCount_ = 0;
  return true;
}

}  // namespace dd
