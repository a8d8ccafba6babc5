/*
 * Draws one textured quad whose corners, colours and rhw can differ. Load fills at most one of two
 * image sources, a counted sprite-set entry or an owned texture, and GetImage hides from the
 * drawing code which one it is. The setters only store values; Render and RenderPerspective differ
 * just in the rhw they hand to Draw, which turns the normalised corners into pixels in the shared
 * scratch vertices and issues the draw call.
 */
#include "ui/ui_trsprite.h"

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

// Graphics::SetTextureStageOp: the stage's mip filter, linear or none.
constexpr int kStageMipFilter = 6;
constexpr int kMipFilterLinear = 10;
constexpr int kMipFilterNone = 11;

// The same rhw at all four corners cancels out of perspective-correct interpolation, so the
// texture is spread evenly over each triangle.
constexpr float kFlatRhw = 0.5f;
constexpr const char* kLanguagePlaceholder = "###";

}  // namespace

TrSprite::TrSprite() = default;

TrSprite::~TrSprite() { Release(); }

// Takes back the AddUse made by Load; clearing the pointer keeps a second call, such as the one
// from the destructor, from giving the use back twice.
void TrSprite::Release() {
  if (spriteSetImage_) {
    spriteSetImage_->RemoveUse();
    spriteSetImage_ = nullptr;
  }
  texture_.reset();
}

Image* TrSprite::GetImage() const {
  return spriteSetImage_ ? spriteSetImage_->GetImage() : texture_.get();
}

bool TrSprite::Load(const std::string& name) {
  Release();
  if (name.empty()) {
    fileName_.clear();
    return false;
  }
  // Only this copy gets the language; fileName_ later keeps the name with its placeholder, so
  // passing it to Load again picks up a changed language.
  std::string resolved = name;
  const size_t placeholder = resolved.find(kLanguagePlaceholder);
  if (placeholder != std::string::npos) {
    resolved.replace(placeholder, 3, ui::UIManager::Instance().GetLanguage());
  }
  if (ui::SpriteInstance* entry = ui::SpriteSet::Instance().Find(resolved)) {
    if (!entry->GetImage()) entry->LoadTexture();
    entry->AddUse();
    spriteSetImage_ = entry;
    nativeSize_ = entry->GetFrameSize();
  } else {
    Graphics* graphics = Graphics::Instance();
    texture_.reset(graphics ? graphics->LoadTexture(resolved) : nullptr);
    if (!texture_) {
      LOG_ERROR("Unable to load image " << resolved << " into the TrSprite");
      return false;
    }
    nativeSize_ = Vec2(static_cast<float>(texture_->GetWidth()) * g_screen.inverseWidth,
                       static_cast<float>(texture_->GetHeight()) * g_screen.inverseHeight);
  }
  fileName_ = name;
  languagePlaceholder_ = placeholder != std::string::npos;
  return true;
}

void TrSprite::SetRect(Vec2 position, Vec2 size) {
  corners_[kCornerA] = position;
  corners_[kCornerB] = Vec2(position.x + size.x, position.y);
  corners_[kCornerC] = position + size;
  corners_[kCornerD] = Vec2(position.x, position.y + size.y);
}

void TrSprite::SetCentred(Vec2 halfSize, Vec2 centre) {
  SetCorners(centre - halfSize, centre + halfSize);
}

void TrSprite::SetCorners(Vec2 first, Vec2 third) {
  corners_[kCornerA] = first;
  corners_[kCornerB] = Vec2(third.x, first.y);
  corners_[kCornerC] = third;
  corners_[kCornerD] = Vec2(first.x, third.y);
}

void TrSprite::SetColour(uint32_t argb) {
  for (uint32_t& colour : colours_) colour = argb;
}

void TrSprite::Setup(const std::string& name, bool additive, bool mipFiltering, bool enabled,
                     bool alphaTest, uint32_t colour, Vec2 uvMin, Vec2 uvMax) {
  Load(name);
  additive_ = additive;
  mipFiltering_ = mipFiltering;
  enabled_ = enabled;
  alphaTest_ = alphaTest;
  SetColour(colour);
  SetTextureRange(uvMin, uvMax);
}

void TrSprite::Render() { Draw({kFlatRhw, kFlatRhw, kFlatRhw, kFlatRhw}); }

void TrSprite::RenderPerspective(float referenceHeight) {
  if (referenceHeight <= 0.0f) {
    Render();
    return;
  }
  // With a reference height of 0.5, a left edge 0.5 high gives rhw 1 and a right edge 0.25 high
  // gives 0.5, so the right side looks twice as far away.
  const float left = (corners_[kCornerD].y - corners_[kCornerA].y) / referenceHeight;
  const float right = (corners_[kCornerC].y - corners_[kCornerB].y) / referenceHeight;
  Draw({left, right, right, left});
}

void TrSprite::Draw(const float (&rhw)[4]) {
  Graphics* graphics = Graphics::Instance();
  Image* image = GetImage();
  if (!enabled_ || !image || !graphics) return;
  const Vec2 uv[4] = {uvMin_, Vec2(uvMax_.x, uvMin_.y), uvMax_, Vec2(uvMin_.x, uvMax_.y)};
  ScreenVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    // Direct3D puts pixel centres on whole coordinates; the quad's edges go half a pixel back.
    corners[i] = ScreenVertex{
        corners_[i].x * static_cast<float>(g_screen.width) - 0.5f + static_cast<float>(g_screen.drawOffsetX),
        corners_[i].y * static_cast<float>(g_screen.height) - 0.5f + static_cast<float>(g_screen.drawOffsetY),
        0.0f, rhw[i], colours_[i], uv[i].x, uv[i].y};
  }
  ScreenVertex* vertices = GetScratchVertices();
  // The triangles D A B and B C D share the diagonal from B to D, so the colours of A and C each
  // reach only one triangle.
  const int order[6] = {kCornerD, kCornerA, kCornerB, kCornerB, kCornerC, kCornerD};
  for (int i = 0; i < 6; ++i) vertices[i] = corners[order[i]];

  graphics->SetTexture(0, image);
  if (additive_) graphics->SetAdditive(true);
  if (mipFiltering_) graphics->SetTextureStageOp(0, kStageMipFilter, kMipFilterLinear);
  graphics->SetRenderState(kRenderAlphaTest, alphaTest_ ? 1 : 0);
  graphics->DrawVertices(vertices, 6, kPrimitiveTriangles);
  // Additive blending and mip filtering were switched on for this quad alone; resetting them keeps
  // them from carrying over into the next draw.
  graphics->ResetBlend();
  graphics->SetTextureStageOp(0, kStageMipFilter, kMipFilterNone);
}
