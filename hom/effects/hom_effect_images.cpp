/*
 * Plays effects made of images: a sequence of them, or one picture that swells while it fades.
 * Start loads the image and sets the timer before calling the base Start, and calls Finish instead
 * when it cannot go on. Update then advances the base timer before the sprite's frames, and Render
 * maps the effect's rectangle to the screen by subtracting the origin and multiplying by the
 * scale. StartPicture is the shared first step of picture effects, so a derived Start may go on
 * only when it returns true.
 */
#include "hom/effects/hom_effect_images.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_sprite.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// A record "Duration" below this is none: the effect is endless.
constexpr float kLeastDuration = 0.00001f;
// A picture effect lasts at least this long, so its progress is defined.
constexpr float kLeastPictureDuration = 0.01f;
// The size a fading picture reaches at its end, in rectangles.
constexpr float kFadeEndScale = 1.5f;

}  // namespace

HOMSpriteEffect::HOMSpriteEffect(const EffectInfo* record) : HOMEffect(record) {}

bool HOMSpriteEffect::LoadImage(const std::string& name) {
  return sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMSpriteEffect::Start() {
  const EffectInfo* record = GetRecord();
  if (!record || !LoadImage(record->File)) {
    Finish();
    return;
  }
  if (!IsEndless()) SetDuration(record->Duration);
  HOMEffect::Start();
}

bool HOMSpriteEffect::IsEndless() const { return !GetRecord() || GetRecord()->Duration < kLeastDuration; }

// With Items {a, b} the index runs -1 (File), 0, 1. A timed effect then wraps to -1, while an
// endless one gets false and is finished by Update.
bool HOMSpriteEffect::NextImage() {
  const std::vector<std::string>& items = GetRecord()->Items;
  if (itemIndex_ + 1 < static_cast<int>(items.size())) {
    ++itemIndex_;
    LoadImage(items[static_cast<size_t>(itemIndex_)]);
    return true;
  }
  if (IsEndless()) return false;
  itemIndex_ = -1;
  LoadImage(GetRecord()->File);
  return true;
}

void HOMSpriteEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (IsFinished() || sprite_.UpdateFrame(deltaTime)) return;
  // Without Items there is nothing to move on to: a timed effect waits for its timer, an endless
  // one has no other end than this.
  if (GetRecord()->Items.empty()) {
    if (IsEndless()) Finish();
    return;
  }
  if (!NextImage()) Finish();
}

void HOMSpriteEffect::Render(Vec2 origin, float scale) {
  Vec2 size;
  sprite_.GetNativeSize(&size, scale);
  // A rectangle 0.1 wide at x 0.2, with no offset or origin and scale 1000, has its centre at 250;
  // an image 64 wide is then placed at 218.
  const Vec2 centre = (GetPosition() + GetOffset() + GetSize() * 0.5f - origin) * scale;
  sprite_.SetPosition(centre - size * 0.5f);
  sprite_.SetSize(size);
  sprite_.Render();
}

HOMPictureEffect::HOMPictureEffect(const EffectInfo* record) : HOMEffect(record) {}

bool HOMPictureEffect::LoadOwnerImage() {
  if (ui::UIWidget* widget = GetOwnerWidget()) {
    const ui::UISprite& image = widget->GetImage(ui::UIWidget::kImageOff);
    return sprite_.Load(ui::UIWidget::GetImageName(image), image.GetUV1(), image.GetUV2(), false);
  }
  if (HOMItem* item = GetOwnerItem()) return LoadItemSprite(sprite_, *item);
  return false;
}

bool HOMPictureEffect::StartPicture() {
  const EffectInfo* record = GetRecord();
  if (!record) {
    Finish();
    return false;
  }
  params_ = num::ParamSet(GetParams());
  // The param wins, then a positive record value, then 1 s; a param of 0 is raised to 0.01.
  const float duration = params_.GetFloat("duration", record->Duration > 0.0f ? record->Duration : 1.0f);
  SetDuration(std::max(duration, kLeastPictureDuration));
  const std::string image = params_.GetString("image", record->File);
  if (!image.empty()) {
    sprite_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  } else if (!GetOwnerWidget() && !GetOwnerItem()) {
    LOG_WARNING("Effect " << record->Name << " needs to have valid image or target item!!");
    Finish();
    return false;
  } else {
    // The result is not passed on: true from StartPicture means that the effect may run, not that
    // a picture was loaded.
    LoadOwnerImage();
  }
  return true;
}

HOMFadeImageEffect::HOMFadeImageEffect(const EffectInfo* record) : HOMPictureEffect(record) {}

void HOMFadeImageEffect::Start() {
  if (StartPicture()) HOMEffect::Start();
}

void HOMFadeImageEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  Sprite().UpdateFrame(deltaTime);
}

void HOMFadeImageEffect::GetFrame(Vec2* position, Vec2* size, uint32_t* alpha) const {
  // At progress 0.5 a rectangle 0.2 wide at x 0.4 is drawn 0.25 wide at x 0.375, with alpha 127.
  const float progress = GetTimer().GetProgress();
  *size = GetSize() * (1.0f + (kFadeEndScale - 1.0f) * progress);
  *position = GetPosition() + (GetSize() - *size) * 0.5f;
  *alpha = static_cast<uint32_t>((1.0f - progress) * 255.0f);
}

void HOMFadeImageEffect::Render(Vec2 origin, float scale) {
  Vec2 position, size;
  uint32_t alpha = 0;
  GetFrame(&position, &size, &alpha);
  ui::UISprite& sprite = Sprite();
  sprite.SetPosition((position - origin) * scale);
  sprite.SetSize(size * scale);
  sprite.SetColour((alpha << 24) | 0x00FFFFFFu);
  sprite.Render();
}

}  // namespace hom
