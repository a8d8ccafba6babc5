#include "hom/transitions/hom_room_transition_crossfade.h"

#include <cmath>
#include <cstdint>

#include "audio/audio_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

constexpr uint32_t kCrossfadeGround = 0xFF000000u;
const Vec2 kCrossfadeScreen(1.0f, 1.0f);

uint32_t WhiteWithAlpha(float alpha) {
  return static_cast<uint32_t>(alpha * 255.0f) << 24 | 0x00FFFFFFu;
}

}  // namespace

HOMGameTransitionCrossfade::HOMGameTransitionCrossfade(const TransitionInfo& record, const std::string& roomName,
                                                       HOMGameState* state)
    : HOMRoomTransition(record, roomName, state) {
  motion_ = math::Counter(kOutgoingSeconds);
}

HOMGameTransitionCrossfade::~HOMGameTransitionCrossfade() = default;

void HOMGameTransitionCrossfade::OnFromCompleted() {
  if (ready_) return;
  // The picture is as large as the snapshots of every other kind, not a fixed 1024 × 1024: on a
  // window wider or taller than that the rest of the old scene would vanish at once.
  if (CaptureScene(&oldScene_, kCrossfadeGround, "HOMGameTransitionCrossfade::OnFromCompleted", __LINE__)) {
    LoadSprite();
    if (!GetRecord().Sound.empty()) audio::AudioManager::Instance().PlaySound(GetRecord().Sound, false);
    motion_ = math::Counter(kFadeSeconds);
    ready_ = true;
  }
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionCrossfade::LoadSprite() {
  const std::string& image = GetRecord().IntermediateSprite;
  if (image.empty()) return;
  sprite_ = std::make_unique<ui::UISprite>();
  if (sprite_->Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) {
    sprite_->SetSize(kCrossfadeScreen);
  } else {
    sprite_.reset();
  }
}

void HOMGameTransitionCrossfade::Render() {
  if (!IsSecondHalf() || !ready_) return;
  const float x = GetProgress();
  oldScene_.Draw(Vec2(0.0f, 0.0f), kCrossfadeScreen, WhiteWithAlpha(x));
  if (!sprite_) return;
  sprite_->SetColour(WhiteWithAlpha(0.5f - std::fabs(x - 0.5f)));
  sprite_->Render();
}

}  // namespace hom
