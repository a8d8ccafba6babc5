#include "hom/effects/hom_effect_images.h"

#include "hom/data/room_presentation_data.h"

namespace hom {

namespace {

// A record "Duration" below this is none: the effect is endless.
constexpr float kLeastDuration = 0.00001f;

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
  if (GetRecord()->Items.empty()) {
    if (IsEndless()) Finish();
    return;
  }
  if (!NextImage()) Finish();
}

void HOMSpriteEffect::Render(Vec2 origin, float scale) {
  Vec2 size;
  sprite_.GetNativeSize(&size, scale);
  const Vec2 centre = (GetPosition() + GetOffset() + GetSize() * 0.5f - origin) * scale;
  sprite_.SetPosition(centre - size * 0.5f);
  sprite_.SetSize(size);
  sprite_.Render();
}

}  // namespace hom
