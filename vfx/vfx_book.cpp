/*
 * Draws two pages once into render targets of their own, then shows a timed fold between them with
 * quads cut from those pictures. Render samples just the stored pictures, so a page whose content
 * changes has to be handed over again. Start sets the direction and a fresh counter, Update moves
 * the counter on, and the fold's place follows from its progress.
 */
#include "vfx/vfx_book.h"

#include <algorithm>

#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The fold's shadow: its width in parts of the book and its darkest alpha.
constexpr float kShadowWidth = 0.08f;
constexpr uint32_t kShadowColour = 0x80000000u;

int PageSide(uint32_t pixels) { return NextPowerOfTwo(std::max<int32_t>(2, static_cast<int32_t>(pixels))); }

// Targets have power-of-two sides, so the screen's picture fills just a part of them: 1280 by 720
// in a 2048 by 1024 target uses 0.625 of the width and about 0.703 of the height.
Vec2 UsedPart(const ImageCache* cache) {
  return Vec2(static_cast<float>(g_screen.width) / static_cast<float>(std::max<uint32_t>(1, cache->GetWidth())),
              static_cast<float>(g_screen.height) / static_cast<float>(std::max<uint32_t>(1, cache->GetHeight())));
}

}  // namespace

VFXBook::~VFXBook() {
  for (ImageCache*& page : pages_) {
    if (page) ReleaseImageCache(page);
    page = nullptr;
  }
}

bool VFXBook::DrawPage(int index, VFXBookPage& page) {
  ImageCache*& cache = pages_[index];
  // A page handed over again reuses its target; the clear below wipes the old picture.
  if (!cache) {
    cache = AcquireImageCache(PageSide(g_screen.width), PageSide(g_screen.height), 32, "vfx_book",
                              "VFXBook::DrawPage", __LINE__);
  }
  if (!cache) return false;
  cache->Clear(0xFF000000u);
  if (cache->BeginRender()) {
    page.Draw();
    cache->EndRender();
  }
  return true;
}

void VFXBook::Start(float seconds, Turn turn) {
  counter_ = math::Counter(seconds);
  turn_ = turn;
  started_ = true;
}

void VFXBook::Update(float dt) {
  if (started_) counter_.Update(dt);
}

float VFXBook::GetProgress() const { return started_ ? counter_.GetProgress() : 0.0f; }

void VFXBook::Render(const Vec2& offset, float zoom) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !started_) return;
  const bool forward = turn_ == Turn::kForward;
  ImageCache* leaving = pages_[forward ? 0 : 1];
  ImageCache* shown = pages_[forward ? 1 : 0];
  const Vec2 corner = offset + position_ * zoom;
  const Vec2 size = size_ * zoom;
  const float t = GetProgress();
  // The leaving page keeps the part the fold has not reached: forward its left part, in reverse
  // its right part.
  const float from = forward ? 0.0f : t;
  // At t = 0.25 the leaving page spans 0 to 0.75 forward and 0.25 to 1 in reverse; at t = 1 the
  // span is empty either way.
  const float to = forward ? 1.0f - t : 1.0f;
  ScreenVertex* out = GetScratchVertices();
  if (shown) {
    shown->Bind(0);
    graphics->DrawVertices(out, MakeQuad(corner, size, Vec2(0.0f, 0.0f), UsedPart(shown), kWhite, out),
                           kPrimitiveTriangles);
  }
  if (leaving && to > from) {
    const Vec2 uv = UsedPart(leaving);
    leaving->Bind(0);
    // Position and uv are cut by the same fractions, so the page is uncovered in place and not
    // squeezed.
    const int count = MakeQuad(Vec2(corner.x + from * size.x, corner.y), Vec2((to - from) * size.x, size.y),
                               Vec2(from * uv.x, 0.0f), Vec2(to * uv.x, uv.y), kWhite, out);
    graphics->DrawVertices(out, count, kPrimitiveTriangles);
  }
  if (t <= 0.0f || t >= 1.0f) return;
  // The shadow falls on the uncovered page beside the fold.
  const float fold = forward ? to : from;
  const float width = kShadowWidth * size.x;
  const float x = forward ? corner.x + fold * size.x : corner.x + fold * size.x - width;
  const uint32_t dark = kShadowColour;
  const uint32_t clear = kShadowColour & 0x00FFFFFFu;
  // Without this the shadow would be drawn with the page bound last.
  graphics->SetTexture(0, nullptr);
  const int count = MakeGradientQuad(Vec2(x, corner.y), Vec2(width, size.y), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                                     forward ? dark : clear, forward ? clear : dark, forward ? clear : dark,
                                     forward ? dark : clear, out);
  graphics->DrawVertices(out, count, kPrimitiveTriangles);
}

}  // namespace vfx
