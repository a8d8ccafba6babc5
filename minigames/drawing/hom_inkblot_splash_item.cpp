#include "minigames/drawing/hom_inkblot_splash_item.h"

#include <algorithm>
#include <cmath>

#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/items/hom_item_sprite.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace hom {

namespace {

// A size that is a whole number of pixels gives back a hair more after the trip through screen
// units; only what lies past that is rounded up.
constexpr float kWholePixelSlack = 0.001f;

int PixelsRoundedUp(float pixels) { return static_cast<int>(std::ceil(pixels - kWholePixelSlack)); }

int PixelsRounded(float pixels) { return static_cast<int>(std::lround(pixels)); }

}  // namespace

HOMInkblotSplashItem::HOMInkblotSplashItem(HOMRoom* room) : HOMItem(room) {}

HOMInkblotSplashItem::~HOMInkblotSplashItem() = default;

bool HOMInkblotSplashItem::IsKindOf(const std::string& kind) const { return ToLower(kind) == kTypeName; }

void HOMInkblotSplashItem::SetupSplash(HOMItem* from, HOMItem* to) {
  if (!from || !to) return;
  const Vec2 fromAt = from->GetPosition(Placement::kAbsolute);
  const Vec2 toAt = to->GetPosition(Placement::kAbsolute);
  const Vec2 topLeft(std::min(fromAt.x, toAt.x), std::min(fromAt.y, toAt.y));
  const Vec2 size(std::max(from->GetSize().x, to->GetSize().x), std::max(from->GetSize().y, to->GetSize().y));
  const Vec2 unit = GetInitialRectUnit();
  const int width = PixelsRoundedUp(size.x * unit.x);
  const int height = PixelsRoundedUp(size.y * unit.y);

  LoadItemSprite(fromPicture_, *from);
  LoadItemSprite(toPicture_, *to);
  splash_ = vfx::CreateSplash(width, height);
  splash_->SetSprites(&fromPicture_, &toPicture_);
  Init(from->GetName() + "_splashfx", from->GetImage(), PixelsRounded(topLeft.x * unit.x),
       PixelsRounded(topLeft.y * unit.y), width, height, from->GetLayer(), std::string());

  from->SetHidden(true);
  from->UpdateVisibility(false);
}

vfx::VFXSplashPrimitive* HOMInkblotSplashItem::AddBlot(const std::string& kind, const std::string& image,
                                                       const Vec2& position, float startScale, float endScale,
                                                       float duration) {
  if (!splash_) return nullptr;
  vfx::VFXSplashPrimitive* blot = splash_->AddPrimitive(kind);
  if (!blot) return nullptr;
  blot->Load(image);
  blot->SetPosition(position);
  blot->Setup(startScale, endScale, duration);
  if (!soundName_.empty()) HOMAudioManager::Instance().PlaySound(soundName_, 1.0f);
  return blot;
}

void HOMInkblotSplashItem::StartFade() {
  fade_ = math::Counter(kFadeSeconds);
  fading_ = true;
}

void HOMInkblotSplashItem::Update(float dt) {
  HOMItem::Update(dt);
  if (!splash_) return;
  if (fading_) fade_.Update(dt);
  splash_->SetCover(fading_ ? 1.0f - fade_.GetProgress() : vfx::VFXSplash::kCoverAll);
  // The splash's target holds the item's rectangle from its own top-left corner.
  toPicture_.SetPosition(Vec2(0.0f, 0.0f));
  toPicture_.SetSize(GetSize());
  splash_->Update(dt);
}

void HOMInkblotSplashItem::PlacePictures(const Vec2& position, const Vec2& size) {
  for (ui::UISprite* picture : {&fromPicture_, &toPicture_}) {
    picture->SetPosition(position);
    picture->SetSize(size);
  }
}

void HOMInkblotSplashItem::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  if (!splash_) return;
  const Vec2 screen = (position - offset) * zoom;
  const Vec2 size = GetSize() * zoom;
  PlacePictures(screen, size);
  splash_->SetPlacement(screen, size);
  // The blots are drawn from the item's corner: the placement puts them on screen.
  splash_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

bool HOMInkblotSplashItem::HitTest(const Vec2& point) {
  return splash_ && splash_->HitTest(point - GetPosition(Placement::kAbsolute));
}

}  // namespace hom
