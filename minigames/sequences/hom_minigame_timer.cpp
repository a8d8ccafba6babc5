/*
 * Lets the player pick the round's correct items only while the timers tied to them are on target.
 * Building the entries turns list items with a timer kind into timers, links the other entries to
 * them by name and shows what belongs to the round. Each tick moves the visible timers after the
 * base has done its round work, and then serves a waiting hint or an early end. A correct pick
 * stops its timers, and a failed round starts them again. The game owns the timers; entries hold
 * plain pointers to them, so both are rebuilt together.
 */
#include "minigames/sequences/hom_minigame_timer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr float kDefaultTurnSeconds = 5.0f;
constexpr float kShortestTurn = 0.1f;
// A whole day per turn is slower than anyone waits; the bound keeps a hostile value finite.
constexpr float kLongestTurn = 86400.0f;

// Gives an angle from 0 to 360: -90 becomes 270, while 360 stays 360 and can close a full circle.
// A missing entry or key gives 0.
float ReadAngle(const ItemListEntry* entry, const char* key) {
  const float angle = std::clamp(static_cast<float>(entry ? entry->Params.GetInt(key, 0) : 0), -360.0f, 360.0f);
  return angle < 0.0f ? angle + 360.0f : angle;
}

bool IsVideoItem(const HOMItem* item) { return item && item->GetTypeName() == "video"; }

// Hidden timers are neither started, stopped nor updated by the game's loops.
bool IsShownTimer(const HOMMinigameTimer::TIMER& timer) {
  const HOMItem* item = timer.item.Get();
  return item && item->IsVisible();
}

}  // namespace

// ---- the timers ----

HOMMinigameTimer::ROTATE_TIMER::ROTATE_TIMER(const ItemListEntry* entry, HOMItem* timerItem) : TIMER(entry, timerItem) {
  float seconds = entry ? entry->Params.GetFloat("Time", 0.0f) : 0.0f;
  // Written as a negated comparison so that a value that is not a number also gets the default.
  // Too short a time is replaced, not raised: 0.05 becomes 5 seconds, not 0.1.
  if (!(seconds >= kShortestTurn)) seconds = kDefaultTurnSeconds;
  seconds = std::min(seconds, kLongestTurn);
  turn = math::Counter(seconds);
  angle1 = ReadAngle(entry, "Angle1");
  angle2 = ReadAngle(entry, "Angle2");
  // Equal angles, such as two missing keys that both read 0, leave no usable arc, so half the dial
  // becomes the target.
  if (std::fabs(angle1 - angle2) < 0.01f) {
    angle1 = 0.0f;
    angle2 = 180.0f;
  }
}

void HOMMinigameTimer::ROTATE_TIMER::Update(float dt) {
  HOMItem* dial = item.Get();
  if (!running || !dial) return;
  turn.Update(dt);
  // Starts the next turn at once; a timer that is not stopped goes round without end.
  if (turn.IsDone()) turn.remaining = turn.duration;
  // A progress of 0.25 turns the dial to 90 degrees. IsOnTarget reads this rotation back from the
  // item, so a stopped dial keeps being judged where it stands.
  dial->SetRotation(turn.GetProgress() * 360.0f, RotationTarget::kViaState);
}

bool HOMMinigameTimer::ROTATE_TIMER::IsOnTarget() const {
  const HOMItem* dial = item.Get();
  if (!dial) return false;
  const float rotation = dial->GetRotation();
  if (angle1 < angle2) return angle1 <= rotation && rotation <= angle2;
  // The arc passes through zero. With angles 300 and 40, rotations 350 and 20 are on target and
  // 180 is not.
  return rotation < angle2 || rotation > angle1;
}

HOMMinigameTimer::VIDEO_TIMER::VIDEO_TIMER(const ItemListEntry* entry, HOMItem* timerItem)
    : TIMER(entry, timerItem), frames(ParseNumberRanges(entry ? entry->Params.GetString("Frames", "") : "")) {}

void HOMMinigameTimer::VIDEO_TIMER::Start() {
  if (HOMItem* video = item.Get(); IsVideoItem(video)) video->SetPaused(false);
  // The running flag is set even when the item is gone or is no video, so the game's checks of it
  // work alike for both kinds.
  running = true;
}

void HOMMinigameTimer::VIDEO_TIMER::Stop() {
  if (HOMItem* video = item.Get(); IsVideoItem(video)) {
    video->SetPaused(true);
    if (resetOnStop) video->ResetToDefaults();
  }
  running = false;
}

// A range includes both its ends: 10 to 20 accepts frames 10 and 20. Without ranges, or without a
// video item, the timer is never on target.
bool HOMMinigameTimer::VIDEO_TIMER::IsOnTarget() const {
  const auto* video = IsVideoItem(item.Get()) ? dynamic_cast<const HOMItemVFXEntry*>(item.Get()) : nullptr;
  if (!video) return false;
  const int frame = video->GetCurrentFrame();
  return std::any_of(frames.begin(), frames.end(),
                     [frame](const std::pair<int, int>& range) { return range.first <= frame && frame <= range.second; });
}

// Gives the constructors of both kinds one signature, so that the table can hold them as plain
// function pointers.
template <typename Timer>
std::unique_ptr<HOMMinigameTimer::TIMER> MakeTimer(const ItemListEntry* entry, HOMItem* item) {
  return std::make_unique<Timer>(entry, item);
}

// The keys must be in lower case, because Create lowers the name before it looks it up.
HOMMinigameTimer::TIMER_KINDS::TIMER_KINDS()
    : creators_{{"rotate", &MakeTimer<ROTATE_TIMER>}, {"video", &MakeTimer<VIDEO_TIMER>}} {}

const HOMMinigameTimer::TIMER_KINDS& HOMMinigameTimer::TIMER_KINDS::Instance() {
  // Built at the first call and shared by all games from then on.
  static const TIMER_KINDS kinds;
  return kinds;
}

std::unique_ptr<HOMMinigameTimer::TIMER> HOMMinigameTimer::TIMER_KINDS::Create(const std::string& kind,
                                                                               const ItemListEntry* entry,
                                                                               HOMItem* item) const {
  const auto it = creators_.find(ToLower(kind));
  // An unknown kind gives null, and TakeListItem then leaves the item to the base as an ordinary
  // one.
  return it != creators_.end() ? it->second(entry, item) : nullptr;
}

// ---- the game ----

HOMMinigameTimer::HOMMinigameTimer(HOMRoom* room) : HOMMinigameSelectionBase(room) { SetWalkFlags(0); }

HOMMinigameTimer::~HOMMinigameTimer() = default;

// These must be read before the entries are built: TakeListItem copies resetOnStop_ into each new
// timer and uses activeTimers_ for its answer.
void HOMMinigameTimer::ReadParameters() {
  ordered_ = GetParamFloat("Ordered", -1.0f) > 0.0f;
  activeTimers_ = GetParamFloat("ActiveTimers", -1.0f) > 0.0f;
  resetOnStop_ = GetParamFloat("ResetOnStop", -1.0f) > 0.0f;
}

std::string HOMMinigameTimer::GetStartMessage() const {
  return startMessage_.empty() ? "TIMER_START_MSG" : startMessage_;
}

std::string HOMMinigameTimer::GetNextRoundMessage() const {
  return nextRoundMessage_.empty() ? "TIMER_CORRECT_MSG" : nextRoundMessage_;
}

std::string HOMMinigameTimer::GetFailMessage() const {
  return failMessage_.empty() ? "TIMER_WRONG_MSG" : failMessage_;
}

bool HOMMinigameTimer::TakeListItem(const std::string& name, const ItemListEntry* listEntry) {
  const std::string kind = listEntry ? listEntry->Params.GetString("Timer", "") : std::string();
  HOMRoom* room = GetRoom();
  HOMItem* item = !kind.empty() && room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) return false;
  std::unique_ptr<TIMER> timer = TIMER_KINDS::Instance().Create(kind, listEntry, item);
  if (!timer) return false;
  timer->resetOnStop = resetOnStop_;
  ShowEntryItem(item);
  timers_.push_back(std::move(timer));
  // With active timers the answer is false although a timer was made, so the base also makes an
  // entry and the timer itself can be clicked.
  return !activeTimers_;
}

void HOMMinigameTimer::BuildEntries() {
  // A rebuild (a restored round) makes the timers again with the entries that point at them.
  timers_.clear();
  HOMMinigameSelectionBase::BuildEntries();
  if (timers_.empty()) {
    LOG_BADDATA("No timers found!");
  } else {
    // Linking waits until the whole list has been read, because an entry may name a timer that
    // comes after it.
    LinkTimers();
  }
  ApplyRoundItems(GetRoundIndex());
}

// An entry may name several timers, separated by commas, and then needs all of them on target. A
// name that fits no timer is passed over. The pointers stay good as long as timers_ keeps its
// elements.
void HOMMinigameTimer::LinkTimers() {
  for (const auto& owned : GetEntries()) {
    auto* entry = dynamic_cast<TIMER_ENTRY*>(owned.get());
    if (!entry || !entry->listEntry) continue;
    const std::string names = entry->listEntry->Params.GetString("UseTimer", "");
    for (const std::string& name : Tokenize(names, ",", true)) {
      for (const auto& timer : timers_) {
        const HOMItem* item = timer->item.Get();
        if (item && item->GetName() == name) entry->timers.push_back(timer.get());
      }
    }
  }
}

void HOMMinigameTimer::RestoreTimerRound(int32_t round) {
  // The round is set first, since both the building of the entries and the choice of the set
  // depend on it.
  SetRoundIndex(round);
  BuildEntries();
  ChooseCorrectSet();
}

void HOMMinigameTimer::StartGame() {
  HOMMinigameSelectionBase::StartGame();
  for (const auto& timer : timers_) {
    if (IsShownTimer(*timer)) timer->Start();
  }
}

void HOMMinigameTimer::EndGame() {
  HOMMinigameSelectionBase::EndGame();
  for (const auto& timer : timers_) {
    if (IsShownTimer(*timer)) timer->Stop();
  }
}

void HOMMinigameTimer::Tick(float dt) {
  HOMMinigameSelectionBase::Tick(dt);
  for (const auto& timer : timers_) {
    if (IsShownTimer(*timer)) timer->Update(dt);
  }
  // Runs after the timers have moved, so the targets are judged by this tick's positions. A hint
  // stays pending and is tried again each tick until an entry can be taken.
  if (hintPending_ || IsEndedEarly()) WalkCorrectEntries();
}

// Picks entries in the player's place. A hint takes the first one that is correct now and ends
// there; an early end takes every one that passes in this walk and advances the round once
// afterwards.
void HOMMinigameTimer::WalkCorrectEntries() {
  const bool hint = hintPending_;
  bool selected = false;
  for (const auto& owned : GetEntries()) {
    SELECTION_ENTRY* entry = owned.get();
    HOMItem* item = entry->item.Get();
    // IsCorrectEntry has to come last: it stops the timers on success, which must not happen for
    // an entry that is hidden or already selected.
    if (!item || !item->IsVisible() || IsSelected(entry) || !IsCorrectEntry(entry, TimerStop::kStop)) continue;
    ReportCorrect(item, true);
    SelectItem(entry);
    selected = true;
    if (hint) {
      hintPending_ = false;
      AdvanceRound();
      return;
    }
  }
  if (selected) AdvanceRound();
}

void HOMMinigameTimer::OnWin() {
  // While an effect runs, the call only skips that effect; the game is moved past its last round
  // by a later call.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
    return;
  }
  SetRoundIndex(GetRoundCount());
  hintPending_ = false;
}

int HOMMinigameTimer::OnItemClicked(HOMItem* item) {
  // After an early end the walk in Tick does the picking, so clicks are no longer judged.
  if (IsEndedEarly()) return kNotHandled;
  return HOMMinigameSelectionBase::OnItemClicked(item);
}

int HOMMinigameTimer::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsRoundChangePending() || GetRoundIndex() >= GetRoundCount() || IsEndedEarly()) {
    return kNotHandled;
  }
  // Only a request: the item is picked in Tick once its timers are on target.
  hintPending_ = true;
  return kHintGiven;
}

void HOMMinigameTimer::OnRoundOver(bool last, bool won) {
  hintPending_ = false;
  // After a failed round the timers stopped by correct picks start again, each with its effect.
  // Those still running are left alone.
  if (!last && !won) {
    for (const auto& timer : timers_) {
      HOMItem* item = timer->item.Get();
      if (!IsShownTimer(*timer) || timer->running) continue;
      PlayItemEffect("_onresettimer", item, item->GetPosition(Placement::kAbsolute));
      timer->Start();
    }
  }
  HOMMinigameSelectionBase::OnRoundOver(last, won);
  // After the last round the items stay as they are, since no further round needs others.
  if (won && !last) {
    PlayWinRoundFX();
    ApplyRoundItems(GetRoundIndex());
  }
}

void HOMMinigameTimer::InitUI() {
  // While this flag is set, IsCorrect only asks and leaves the timers running, so drawing up the
  // UI cannot stop one.
  listing_ = true;
  HOMMinigameSelectionBase::InitUI();
  listing_ = false;
}

void HOMMinigameTimer::ShowItemsInItemAnim() {
  HOMMinigameSelectionBase::ShowItemsInItemAnim();
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  // Without active timers these items have no entries, so they are handed to the item animation
  // here.
  for (const auto& timer : timers_) {
    if (IsShownTimer(*timer)) anim->ShowItem(timer->item.Get(), 0, 0);
  }
}

void HOMMinigameTimer::HideItemsInItemAnim() {
  HOMMinigameSelectionBase::HideItemsInItemAnim();
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (const auto& timer : timers_) {
    if (IsShownTimer(*timer)) anim->HideItem(timer->item.Get(), 1, 0);
  }
}

// ---- judging ----

bool HOMMinigameTimer::IsCorrect(SELECTION_ENTRY* entry) {
  return IsCorrectEntry(entry, listing_ ? TimerStop::kKeep : TimerStop::kStop);
}

// Judges the entry's place in the set first, then its timers. With kStop a success also stops the
// timers that were asked, so the call is more than a question.
bool HOMMinigameTimer::IsCorrectEntry(SELECTION_ENTRY* entry, TimerStop stop) {
  if (!entry || entry->decoy) return false;
  if (ordered_) {
    const std::vector<SELECTION_ENTRY*>& correct = GetCorrectSet();
    const size_t next = GetSelected().size();
    if (next >= correct.size() || correct[next] != entry) return false;
  } else if (!IsInCorrectSet(entry)) {
    return false;
  }
  if (activeTimers_) {
    for (const auto& timer : timers_) {
      // A clicked timer is judged by its own target alone; timers linked to its entry are not
      // asked.
      if (!IsShownTimer(*timer) || timer->item.Get() != entry->item.Get()) continue;
      if (!timer->IsOnTarget()) return false;
      if (stop == TimerStop::kStop) timer->Stop();
      return true;
    }
  }
  const auto* timed = dynamic_cast<const TIMER_ENTRY*>(entry);
  // An entry without timers is right at any moment.
  if (!timed) return true;
  // All timers are asked before one is stopped: if the first is on target and the second is not,
  // both keep running.
  for (const TIMER* timer : timed->timers) {
    if (!timer->IsOnTarget()) return false;
  }
  if (stop == TimerStop::kStop) {
    for (TIMER* timer : timed->timers) timer->Stop();
  }
  return true;
}

bool HOMMinigameTimer::IsRoundDone() {
  const std::vector<SELECTION_ENTRY*>& selected = GetSelected();
  const std::vector<SELECTION_ENTRY*>& correct = GetCorrectSet();
  if (selected.size() != correct.size()) return false;
  // For the correct set A B, the selection B A finishes an unordered round but not an ordered one.
  if (ordered_) return selected == correct;
  return std::all_of(selected.begin(), selected.end(),
                     [this](const SELECTION_ENTRY* entry) { return IsInCorrectSet(entry); });
}

// ---- the round's items ----

bool HOMMinigameTimer::BelongsToRound(const SELECTION_ENTRY* entry, int round) const {
  // Round values of the entry take precedence over the round range in the item list, which counts
  // only when there are none.
  if (!entry->roundValues.empty()) {
    return std::any_of(entry->roundValues.begin(), entry->roundValues.end(),
                       [round](const ROUND_VALUE& value) { return value.round == -1 || value.round == round; });
  }
  return entry->listEntry && IsRoundInRange(entry->listEntry->RoundMin, entry->listEntry->RoundMax);
}

// Returns whether anything changed; a flag that already has the wanted value is not set again.
bool HOMMinigameTimer::SetShown(HOMItem* item, bool shown) {
  if (item->IsVisibleFlagSet() == shown) return false;
  item->SetVisible(shown);
  item->UpdateVisibility(false);
  return true;
}

void HOMMinigameTimer::ApplyRoundItems(int round) {
  for (const auto& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (!item) continue;
    const bool belongs = BelongsToRound(entry.get(), round);
    // The first round sets its items directly, while later rounds let the item animation bring
    // them in or take them out.
    if (round == 0) {
      SetShown(item, belongs);
    } else {
      ApplyLaterRoundItem(item, belongs, nullptr);
    }
  }
  for (const auto& timer : timers_) {
    HOMItem* item = timer->item.Get();
    if (!item) continue;
    const bool belongs = timer->listEntry && IsRoundInRange(timer->listEntry->RoundMin, timer->listEntry->RoundMax);
    if (round == 0) {
      SetShown(item, belongs);
      if (belongs && !timer->running) timer->Start();
    } else {
      ApplyLaterRoundItem(item, belongs, timer.get());
    }
  }
}

void HOMMinigameTimer::ApplyLaterRoundItem(HOMItem* item, bool belongs, TIMER* timer) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!belongs) {
    // The flag is cleared here only when no item animation takes over the hiding.
    if (item->IsVisible() && !(anim && anim->HideItemAt(item, nullptr))) SetShown(item, false);
    return;
  }
  if (item->IsVisible()) return;
  if (anim && anim->ShowItemAt(item, nullptr)) return;
  SetShown(item, true);
  if (timer && !timer->running) timer->Start();
}

void RegisterTimerGame(HOMMinigameFactory& factory) {
  factory.Register("timer", &HOMMinigameFactory::Make<HOMMinigameTimer>, false);
}

}  // namespace hom
