#include "hom/transitions/hom_transition_shatter.h"

#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "vfx/effects/shatter_fx.h"

namespace hom {

namespace {

// Screen units per second, seconds, and degrees per second (either sign).
const Vec2 kShardSpeed(0.25f, 0.5f);
const Vec2 kShardLife(0.5f, 1.0f);
const Vec2 kShardSpin(90.0f, 360.0f);
// The shards fade as they go, as the room's shatter effect's do by default.
constexpr bool kShardsFade = true;

}  // namespace

HOMItemTransitionShatter::HOMItemTransitionShatter(HOMItem& item, HOMRoom* room) : HOMItemTransition(&item, room) {}

HOMItemTransitionShatter::~HOMItemTransitionShatter() = default;

void HOMItemTransitionShatter::Start() {
  timer_ = math::Counter(kDuration);
  if (LoadItemSprite(sprite_, *item_)) {
    shatter_ = std::make_unique<vfx::VFXShatterRectFX>(kShardsFade);
    shatter_->AddSprite(sprite_, kGrid, kGrid);
    shatter_->SetPosition(item_->GetPosition(Placement::kAbsolute));
    shatter_->Launch(kShardSpeed, kShardLife, kShardSpin, Vec2(0.0f, 0.0f));
  }
  HideItem();
}

void HOMItemTransitionShatter::Tick(float dt) {
  timer_.Update(dt);
  if (timer_.IsDone()) Arrive();
  if (shatter_) shatter_->Update(dt);
}

void HOMItemTransitionShatter::Render(const Vec2& offset, float scale) {
  if (shatter_) shatter_->Render(offset, scale);
}

}  // namespace hom
