/*
 * Holds the skip button back behind a countdown and carries that countdown from one visit to the
 * next. Setup restores the stored time or starts a full delay, Update feeds UpdateSkip, and
 * Release stores what is left. skipTimer_ is the shared state behind CanSkip, the progress bar and
 * the saved text, while skipUsed_, timerStopped_ and resetPressed_ are flags that Setup clears.
 * OnReset has to come before the next Setup, which otherwise loads or restarts the timer.
 */
#include "hom/minigame/hom_minigame_genui2.h"

#include <charconv>
#include <cmath>

#include "app/save/gen_string_data.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/save/hom_game_rms.h"
#include "ui/widgets/ui_progress.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"
#include "vfx/ui_particle_widget.h"

namespace hom {

namespace {

// GenStringData::GetString mode that takes the entry out as it is read.
constexpr int kTakeSkipTimerEntry = 1;

// Fixed six decimals with a point, whatever the locale.
std::string FormatSkipSeconds(float seconds) {
  // Room enough for any finite float: a sign, up to 39 whole digits, the point and six decimals.
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof(text), seconds, std::chars_format::fixed, 6);
  return std::string(text, end.ptr);
}

// Not a number at all reads as 0; "nan" reads as NaN.
float ParseSkipSeconds(const std::string& text) {
  float value = 0.0f;
  // Reading stops at the first character that does not fit, so "12.5x" gives 12.5.
  const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0f;
}

}  // namespace

HOMGenUI2::HOMGenUI2(HOMRoom* room, ui::UIWidget* panel) : HOMGenUI(room, panel) {}

HOMGenUI2::~HOMGenUI2() { part2d::Part2DCache::Instance().Release(std::move(skipParticles_)); }

void HOMGenUI2::Setup() {
  HOMGenUI::Setup();
  LoadSkipFX();
  // A reset keeps the timer that runs.
  if (usesTimer && !resetPressed_ && !LoadSkipState()) {
    // LoadSkipState stands last in the test because it takes the entry out of the store, so a
    // reset leaves that entry alone. The full delay starts only when nothing usable was stored.
    skipTimer_.duration = GetSkipDelay();
    skipTimer_.remaining = skipTimer_.duration;
  }
  timerStopped_ = false;
  resetPressed_ = false;
  skipUsed_ = false;
  if (ui::UIWidget* panel = GetPanel()) {
    skipProgress_ = static_cast<ui::UIProgress*>(panel->FindProgress("skip_progress"));
    if (skipProgress_) {
      skipProgress_->SetProgress(skipTimer_.GetProgress(), true);
      skipProgress_->SetVisible(true);
    }
    // Off for now; the UpdateSkip call at the end turns it on at once if the timer is already done
    // and CanSkip agrees.
    if (GetSkipButton()) GetSkipButton()->SetActive(false);
    skipFXWidget_ = static_cast<ui::UIPart2DWidget*>(panel->FindPart2D("SkipFX"));
    if (skipFXWidget_) {
      skipFXWidget_->SetVisible(true);
      // It only bursts when the button becomes available.
      skipFXWidget_->emissionPaused = true;
    }
  }
  UpdateSkip(0.0f);
}

void HOMGenUI2::UpdateSkip(float dt) {
  // The step on which the timer runs out only plays the announcement. The next call takes this
  // branch, hides the bar and enables the button.
  if (skipTimer_.IsDone()) {
    if (skipProgress_) skipProgress_->SetVisible(false);
    if (GetSkipButton()) GetSkipButton()->SetActive(CanSkip());
  } else {
    if (!SkipTimerRuns()) {
      skipTimer_.remaining = skipTimer_.duration;
    } else if (!timerStopped_) {
      skipTimer_.Update(dt);
    }
    if (skipProgress_) skipProgress_->SetProgress(skipTimer_.GetProgress(), true);
    // Tested again after the update, so the effects and sound belong to the step that crosses the
    // end.
    if (skipTimer_.IsDone()) {
      PlaySkipReadyFX();
      std::string sound;
      GetSkipReadySound(&sound);
      if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
    }
  }
  if (skipParticles_) skipParticles_->Update(dt);
}

void HOMGenUI2::Update(float dt) {
  HOMGenUI::Update(dt);
  UpdateSkip(dt);
}

bool HOMGenUI2::CanSkip() const {
  return skipTimer_.IsDone() && !timerStopped_ && !skipUsed_ && SkipTimerRuns();
}

void HOMGenUI2::LoadSkipFX() {
  std::string name;
  GetSkipFXName(&name);
  // Particles already held are kept, so a repeated Setup acquires no second system.
  if (name.empty() || skipParticles_) return;
  skipParticles_ = part2d::Part2DCache::Instance().Acquire(name, 0);
}

void HOMGenUI2::PlaySkipReadyFX() {
  if (skipFXWidget_) skipFXWidget_->Burst(GetSkipBurstCount());
  ui::UIWidget* button = GetSkipButton();
  if (!skipParticles_ || !button) return;
  const Vec2 tl = button->GetAbsolutePos();
  const Vec2 br = tl + button->GetSize();
  // Each round bursts along the four edges of the button, hence the quarter: a limit of 200 gives
  // 50 rounds, a limit below 4 gives none.
  const int rounds = skipParticles_->GetParticleLimit(part2d::Part2DSystem::Limit::kLargest) / 4;
  for (int i = 0; i < rounds; ++i) {
    skipParticles_->BurstAlongLine(tl, Vec2(br.x, tl.y));
    skipParticles_->BurstAlongLine(Vec2(br.x, tl.y), br);
    skipParticles_->BurstAlongLine(br, Vec2(tl.x, br.y));
    skipParticles_->BurstAlongLine(Vec2(tl.x, br.y), tl);
  }
}

void HOMGenUI2::RenderTop() {
  if (skipParticles_) skipParticles_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void HOMGenUI2::OnGameFinished() {
  // Stops the countdown and makes CanSkip false, whatever time is left.
  timerStopped_ = true;
  if (usesTimer) skipTimer_.remaining = -1.0f;
}

void HOMGenUI2::ClearSkipFXParticles() {
  if (skipFXWidget_) skipFXWidget_->ResetParticles();
}

void HOMGenUI2::OnSkip() {
  ClearSkipFXParticles();
  skipUsed_ = true;
}

void HOMGenUI2::OnReset() { resetPressed_ = true; }

void HOMGenUI2::Release() {
  ClearSkipFXParticles();
  SaveSkipState();
  HOMGenUI::Release();
}

std::string HOMGenUI2::SkipEntryName() const {
  HOMMinigameBase* game = GetMinigame();
  const MinigameInfo* record = game ? game->GetInfo() : nullptr;
  if (!record || !HOMGameRMS::Instance()) return std::string();
  return record->Name;
}

void HOMGenUI2::SaveSkipState() {
  const std::string entry = SkipEntryName();
  // An ended game stores no timer. A filled entry also proves that both game and store exist, so
  // neither is tested again below.
  if (entry.empty() || GetMinigame()->IsEndedEarly() || GetMinigame()->IsStopped()) return;
  std::string key;
  GetSkipSaveKey(&key);
  if (key.empty()) return;
  // The remaining time comes first: 12.5 of 30 seconds is stored as "12.500000|30.000000".
  HOMGameRMS::Instance()->GetStringData().SetString(
      key, entry, FormatSkipSeconds(skipTimer_.remaining) + "|" + FormatSkipSeconds(skipTimer_.duration));
}

bool HOMGenUI2::LoadSkipState() {
  const std::string entry = SkipEntryName();
  std::string key;
  GetSkipSaveKey(&key);
  if (entry.empty() || key.empty()) return false;
  std::string text;
  if (!HOMGameRMS::Instance()->GetStringData().GetString(key, entry, text, nullptr, nullptr, kTakeSkipTimerEntry)) {
    return false;
  }
  // Exactly two parts: one bar, and only one.
  const size_t bar = text.find('|');
  if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos) return false;
  const float remaining = ParseSkipSeconds(text.substr(0, bar));
  const float duration = ParseSkipSeconds(text.substr(bar + 1));
  // Text that is no number reads as 0, so a broken duration is turned down here, while a remaining
  // time of 0 or less is accepted.
  if (std::isnan(remaining) || std::isnan(duration) || !(duration > 0.0f)) return false;
  skipTimer_.duration = duration;
  skipTimer_.remaining = remaining;
  return true;
}

}  // namespace hom
