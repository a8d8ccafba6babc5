/*
 * Turns an ambient record into sound. Play looks the record up by name, sets up the one-shot pause
 * and the entry footsteps, swaps the loop if asked and works out which one-shots may play. Update
 * then counts both timers down and plays what falls due through HOMAudioManager. The one-shot list
 * is parsed once per Play, and active_ holds indexes into it, so Refresh can test the conditions
 * again without parsing.
 */
#include "hom/items/hom_ambient_player.h"

#include "core/random.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"

namespace hom {
namespace {

constexpr float kLoopFadeOut = 2.0f;
constexpr float kLoopFadeIn = 5.0f;
constexpr float kFullVolume = 1.0f;

}  // namespace

HOMAmbientPlayer::HOMAmbientPlayer() = default;

HOMAmbientPlayer::HOMAmbientPlayer(AmbientSFXData& table) : table_(&table) {}

HOMAmbientPlayer::~HOMAmbientPlayer() = default;

AmbientSFXData& HOMAmbientPlayer::Table() {
  if (!table_) table_ = &AmbientSFXData::Instance();
  return *table_;
}

void HOMAmbientPlayer::Play(const std::string& name, AmbientStart start) {
  name_ = name;
  stopped_ = false;
  // Comes before the lookup: an empty name skips Find and must leave no record, and ParseSounds
  // would keep the old list if it were not emptied.
  Clear();
  if (!name.empty()) record_ = Table().Find(name);
  if (record_) {
    if (record_->IntervalMax >= record_->IntervalMin) RestartInterval();
    StartFootsteps();
  }
  // Runs without a record too, so a restart with an unknown name still fades the old loop out.
  if (start == AmbientStart::kRestart) StartLoop();
  RebuildActive();
}

void HOMAmbientPlayer::StartFootsteps() {
  const AmbientSFXInfo& record = *record_;
  const bool single = record.FootstepC == 1;
  // One footstep needs no interval to qualify; several do, so a count of 3 with an interval of 0
  // starts nothing.
  if (record.Footstep.empty() || !(single || (record.FootstepC > 0 && record.FootstepInterval > 0.0f))) return;
  footstepTimer_ = math::Counter(record.FootstepInterval);
  if (!Table().TakeFootstepsAllowed()) {
    // The first room after entering the game state comes in without footsteps.
    footstepsPlayed_ = record.FootstepC;
    return;
  }
  // The count survives Clear, so a second Play does not begin the entry again; it only leaves the
  // remaining footsteps to Update.
  if (footstepsPlayed_ != 0) return;
  // Already run out, so the first Update plays at once. Three footsteps at 0.5 s sound at about 0,
  // 0.5 and 1 s.
  footstepTimer_.remaining = -1.0f;
  if (single && HOMPopupManager::Instance().HasNoPopups()) {
    HOMAudioManager::Instance().PlaySound(record.Footstep, kFullVolume);
    footstepsPlayed_ = 1;
  }
}

void HOMAmbientPlayer::StartLoop() {
  HOMAudioManager& audio = HOMAudioManager::Instance();
  if (!record_ || record_->AmbientLoop.empty()) {
    audio.StopAmbientLoop(std::string(), kLoopFadeOut);
    return;
  }
  if (audio.IsAmbientLoop(record_->AmbientLoop)) return;
  audio.StopAmbientLoop(std::string(), kLoopFadeOut);
  audio.StartAmbientLoop(record_->AmbientLoop, kLoopFadeIn);
}

void HOMAmbientPlayer::Stop() {
  StopSounds();
  stopped_ = true;
}

void HOMAmbientPlayer::StopSounds() {
  if (!record_) return;
  ParseSounds();
  HOMAudioManager& audio = HOMAudioManager::Instance();
  // Goes through the whole list, not just the active part, as a one-shot may still sound after its
  // condition lapsed.
  for (const AmbientSound& sound : sounds_) audio.StopSound(sound.name);
  if (!record_->Footstep.empty()) audio.StopSound(record_->Footstep);
}

void HOMAmbientPlayer::Refresh() { RebuildActive(); }

void HOMAmbientPlayer::RebuildActive() {
  active_.clear();
  if (!record_) return;
  ParseSounds();
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a save store not even the one-shots without a condition become active.
  if (!store) return;
  for (size_t i = 0; i < sounds_.size(); ++i) {
    const std::string& condition = sounds_[i].condition;
    if (condition.empty() || store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr)) {
      active_.push_back(i);
    }
  }
}

void HOMAmbientPlayer::ParseSounds() {
  if (!sounds_.empty()) return;
  for (const std::string& entry : record_->SFX) {
    auto [name, condition] = SplitBrackets(entry, '[', ']');
    sounds_.push_back(AmbientSound{Trim(name), Trim(condition)});
  }
}

void HOMAmbientPlayer::Clear() {
  sounds_.clear();
  active_.clear();
  record_ = nullptr;
}

void HOMAmbientPlayer::RestartInterval() {
  const float seconds = Random::Instance().RangeFloat(record_->IntervalMin, record_->IntervalMax);
  interval_ = math::Counter(seconds);
}

void HOMAmbientPlayer::Update(float seconds) {
  if (!record_ || stopped_) return;
  UpdateOneShots(seconds);
  UpdateFootsteps(seconds);
}

void HOMAmbientPlayer::UpdateOneShots(float seconds) {
  // The pause stands still while nothing may play: 4 s left are still 4 s left when Refresh brings
  // a one-shot back. The modulo below also needs a list that is not empty.
  if (active_.empty()) return;
  interval_.Update(seconds);
  if (!interval_.IsDone()) return;
  // The draw picks a place in active_, not in sounds_: with active_ {0, 2} a draw of 5 gives place
  // 1 and so sounds_[2].
  const size_t chosen = active_[static_cast<size_t>(CRand()) % active_.size()];
  HOMAudioManager::Instance().PlaySound(sounds_[chosen].name, kFullVolume);
  RestartInterval();
}

void HOMAmbientPlayer::UpdateFootsteps(float seconds) {
  const AmbientSFXInfo& record = *record_;
  if (footstepsPlayed_ >= record.FootstepC || record.Footstep.empty() || record.FootstepInterval <= 0.0f) return;
  footstepTimer_.Update(seconds);
  if (!footstepTimer_.IsDone()) return;
  HOMAudioManager::Instance().PlaySound(record.Footstep, kFullVolume);
  // Starts a full interval whatever the overshoot, so a long frame plays one footstep and not
  // several.
  footstepTimer_.remaining = footstepTimer_.duration;
  ++footstepsPlayed_;
}

bool HOMAmbientPlayer::UpdatesParent() const { return record_ && record_->UpdateParent; }

bool HOMAmbientPlayer::HasSameRecord(const HOMAmbientPlayer& other) const {
  // Two players without a name do not match. Names are compared, not records, so the same unknown
  // name on both sides does.
  return !name_.empty() && ToLower(name_) == ToLower(other.name_);
}

void HOMAmbientPlayer::SkipFootsteps() {
  if (record_) footstepsPlayed_ = record_->FootstepC;
}

std::vector<std::string> HOMAmbientPlayer::GetActiveSounds() const {
  std::vector<std::string> names;
  for (size_t index : active_) names.push_back(sounds_[index].name);
  return names;
}

}  // namespace hom
