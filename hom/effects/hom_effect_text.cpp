/*
 * Shows the effect's params as a line of rising text, with the record's File as the font. Start
 * checks record, font and text in that order and finishes the effect when one is missing;
 * otherwise it creates the text object that Update and Render pass their calls to.
 */
#include "hom/effects/hom_effect_text.h"

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "vfx/effects/simple_text_sfx.h"

namespace hom {

namespace {

constexpr uint32_t kTextColour = 0xFFFFFFFFu;

}  // namespace

HOMTextEffect::HOMTextEffect(const EffectInfo* record) : HOMEffect(record) {}

HOMTextEffect::~HOMTextEffect() = default;

void HOMTextEffect::Start() {
  const EffectInfo* record = GetRecord();
  if (!record) {
    Finish();
    return;
  }
  if (record->File.empty()) {
    LOG_WARNING("Effect " << record->Name << " needs to have valid font!!");
    Finish();
    return;
  }
  // The whole params string is the text, not a list of settings. The effect manager fills in
  // DefaultParams when it is given none, so the record can supply a standard text.
  const std::string& text = GetParams();
  if (text.empty()) {
    LOG_WARNING("Effect " << record->Name << " does not have any text to show!!");
    Finish();
    return;
  }
  // One value goes to both the effect's timer and the text object, so the two run for the same
  // time.
  const float duration = record->Duration > 0.0f ? record->Duration : 1.0f;
  SetDuration(duration);
  text_ = std::make_unique<vfx::SimpleTextSFX>(0, record->File, duration, static_cast<int>(text.size()) + 1,
                                               vfx::SimpleTextSFX::Motion::kRising,
                                               vfx::SimpleTextSFX::Spacing::kOverlap);
  text_->AddText(text, GetPosition() + GetSize() * 0.5f, kTextColour);
  HOMEffect::Start();
}

void HOMTextEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  // The pointer stays null when Start gave up, hence the check here and in Render.
  if (text_) text_->Update(deltaTime);
}

void HOMTextEffect::Render(Vec2 origin, float scale) {
  if (text_) text_->Render(origin, scale);
}

}  // namespace hom
