/*
 * Punishes a run of wrong clicks with a timed lockout. Wrong items and skipped effects feed
 * CountWrongClick, which starts the timer when the limit is reached; while it runs, items and
 * hints are refused, Tick keeps a special cursor requested and Render darkens the game's area
 * under the optional shade video. A correct item clears both the count and the timer. OnStart must
 * come first, as it sets the limit and the duration, and OnFinish rewards a game that ended
 * without a penalty.
 */
#include "game/minigames/mf2_rule_clickpenalty.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video_factory.h"
#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_base.h"

namespace {

// The darkening comes in over the first phase, holds and goes over the last.
constexpr float kShadeIn = 0.15f;
constexpr float kShadeOut = 0.75f;
constexpr float kShadeStrength = 0.5f;
constexpr bool kForced = true;
constexpr bool kImmediate = true;

}  // namespace

MF2RuleClickPenalty::MF2RuleClickPenalty(std::string name, std::string parameters, hom::HOMMinigameBase* minigame)
    : HOMMinigameRule(std::move(name), std::move(parameters), minigame), phases_(0.0f, 1.0f) {
  // The two breaks cut the range 0 to 1 into three phases, which ShadeAlpha tells apart by number.
  phases_.AddBreak(kShadeIn);
  phases_.AddBreak(kShadeOut);
}

MF2RuleClickPenalty::~MF2RuleClickPenalty() {
  if (shade_) cutscene::VideoFactory::Instance().ReleaseVideo(shade_);
}

void MF2RuleClickPenalty::OnStart() {
  wrongClicks_ = 0;
  penalties_ = 0;
  limit_ = GetHOMaxMisclickCount();
  // The shade is optional: a game without it punishes with the darkening alone.
  if (!shade_ && cutscene::VFXEntryManager::Instance().HasEntryFile(kShadeVideo)) {
    // Made once and kept for later starts; the destructor gives it back to the factory.
    shade_ = cutscene::VideoFactory::Instance().CreateVideo(kShadeVideo);
  }
  if (shade_) {
    shade_->Restart();
    shade_->loop = false;
    // The lockout lasts exactly one run of the video: 50 frames of 0.04 seconds make 2 seconds.
    timer_.duration = static_cast<float>(shade_->GetFrameCount()) * shade_->GetFrameTime();
  } else {
    timer_.duration = GetHOPenalty();
  }
  timer_.remaining = -1.0f;
}

void MF2RuleClickPenalty::Tick(float dt) {
  if (!IsPenaltyRunning()) {
    // Held on a whole frame, so that the next penalty starts from a clean picture.
    if (shade_) {
      shade_->Tick(0.0f, false);
      const float frameTime = shade_->GetFrameTime();
      // Rounds up to a frame boundary: with frames of 0.04, a time of 0.05 becomes 0.08. The test
      // before it keeps a zero frame time out of the division.
      if (frameTime > 0.0f) shade_->SetTime(std::ceil(shade_->GetTime() / frameTime) * frameTime);
    }
    return;
  }
  timer_.Update(dt);
  hom::HOMInteractionManager& cursors = hom::HOMInteractionManager::Instance();
  if (!IsPenaltyRunning()) {
    // Clicks made during the lockout were counted as well; dropping them means the next penalty
    // needs the full number again.
    wrongClicks_ = 0;
    cursors.RequestDefaultCursor(!kForced, !kImmediate);
  } else {
    cursors.RequestCursorByName(kNoClickCursor, kForced, !kImmediate);
  }
  if (shade_) shade_->Tick(dt, false);
}

// At progress 0.075, half way through the first phase, the result is 0.25; it stays at 0.5 from
// 0.15 to 0.75 and is back at 0.25 at 0.875.
float MF2RuleClickPenalty::ShadeAlpha() const {
  const float progress = timer_.GetProgress();
  const float within = phases_.PhaseProgress(progress);
  switch (phases_.FindPhase(progress)) {
    case 1:
      return kShadeStrength * within;
    case 2:
      return kShadeStrength;
    default:
      return kShadeStrength * (1.0f - within);
  }
}

void MF2RuleClickPenalty::Render(const Vec2& origin, float scale) {
  if (!IsPenaltyRunning()) return;
  hom::HOMMinigameBase* game = GetMinigame();
  Graphics* graphics = Graphics::Instance();
  if (game && graphics) {
    Vec2 min;
    Vec2 max;
    game->GetLayoutBounds(&min, &max);
    min = (min - origin) * scale;
    max = (max - origin) * scale;
    const uint32_t alpha = static_cast<uint32_t>(ShadeAlpha() * 255.0f);
    const Vec2 noUV(0.0f, 0.0f);
    ScreenVertex* vertices = GetScratchVertices();
    // The alpha goes into the top byte and the colour bits stay zero, giving black: full strength
    // is 0.5 * 255, cut to 127.
    const int count = MakeQuad(min, max - min, noUV, noUV, alpha << 24, vertices);
    graphics->SetTexture(0, nullptr);
    graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  }
  if (shade_) shade_->Render(origin, scale);
}

bool MF2RuleClickPenalty::AllowsItem(hom::HOMItem* /*item*/) { return !IsPenaltyRunning(); }

bool MF2RuleClickPenalty::AllowsHint() { return !IsPenaltyRunning(); }

void MF2RuleClickPenalty::OnItemCorrect(hom::HOMItem* /*item*/) {
  // Only an unbroken run reaches the limit: with a limit of 5, four wrong clicks, a right one and
  // four more wrong bring no penalty.
  wrongClicks_ = 0;
  timer_.remaining = -1.0f;
}

void MF2RuleClickPenalty::OnItemWrong(hom::HOMItem* /*item*/) { CountWrongClick(); }

void MF2RuleClickPenalty::SkipEffects() { CountWrongClick(); }

void MF2RuleClickPenalty::CountWrongClick() {
  ++wrongClicks_;
  if (wrongClicks_ < limit_) return;
  // A further wrong click during the lockout neither extends it nor restarts the video.
  if (!IsPenaltyRunning()) {
    timer_.remaining = timer_.duration;
    if (shade_) shade_->Restart();
  }
  // Equality, not "at least", records each penalty once: with a limit of 3 the third click counts
  // it, and a fourth during the lockout does not.
  if (wrongClicks_ == limit_) {
    AddProfileValue(profile::kClickPenalties, 1);
    ++penalties_;
  }
}

void MF2RuleClickPenalty::OnFinish() {
  if (penalties_ > 0) return;
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->IncCounter(kAchievement);
}

void MF2RegisterClickPenalty(hom::HOMMinigameRuleFactory& factory) {
  factory.Register(
      MF2RuleClickPenalty::kKind,
      [](const std::string& name, const std::string& parameters,
         hom::HOMMinigameBase* minigame) -> std::unique_ptr<hom::HOMMinigameRule> {
        return std::make_unique<MF2RuleClickPenalty>(name, parameters, minigame);
      },
      hom::HOMMinigameRuleFactory::Present::kReplace);
}
