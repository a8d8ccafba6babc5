/*
 * Grows pieces from nothing and shrinks them away, with optional turns and a short swell after
 * growing. Setup reads the times and turns; showing or hiding a piece puts an entry in the list,
 * and Update runs the entries through Advance, which derives scale and angle from the counter's
 * progress. A new entry replaces the piece's earlier one, so two never work on the same piece. The
 * first hide also ends the hold that "nostart" places on shows.
 */
#include "minigames/itemanim/hom_minigame_popanim.h"

#include <algorithm>

#include "core/bounded_number.h"
#include "core/param_set.h"
#include "hom/data/hom_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

namespace {

// Brings an angle into [0, 360] by whole turns.
float PopAngleInTurn(float degrees) {
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees > 360.0f) degrees -= 360.0f;
  // 0 and 360 both pass unchanged. -450 becomes -90 and then 270; 725 becomes 365 and then 5.
  return degrees;
}

}  // namespace

HOMMinigamePopAnim::~HOMMinigamePopAnim() = default;

HOMMinigameItemAnim* HOMMinigamePopAnim::Make(HOMMinigameBase* minigame) { return new HOMMinigamePopAnim(minigame); }

void RegisterPopItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigamePopAnim::Make, "popanim", false);
}

void HOMMinigamePopAnim::Setup() {
  if (GetParameterText().empty()) return;
  // Entries of another type or malformed ones are not found, so their defaults stay.
  const num::ParamSet params(GetParameterText());
  // A time that is not finite would keep its piece busy for ever.
  const HOMMinigameBase* minigame = GetMinigame();
  const MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  const num::DataPlace place{tables::kMinigames.file, (record ? record->Name : std::string()) + " popanim"};
  // The present member value serves as the default, so a missing "time" keeps 0.5 seconds.
  time_ = num::ClampFloat(params.GetFloat("time", time_), -minigames::kMaxItemAnimSeconds,
                          minigames::kMaxItemAnimSeconds, time_, place, "time");
  // Negative values are let through on purpose of the range: Advance takes 0 or less as no pop.
  pop_ = num::ClampFloat(params.GetFloat("pop", pop_), -minigames::kMaxItemAnimSeconds, minigames::kMaxItemAnimSeconds,
                         pop_, place, "pop");
  spin_ = num::ClampInt(params.GetInt("spin", spin_), -minigames::kMaxItemAnimTurns, minigames::kMaxItemAnimTurns,
                        place, "spin");
  if (params.GetBool("nostart", false)) playsOnStart_ = false;
}

bool HOMMinigamePopAnim::IsItemBusy(HOMItem* item, int) {
  return item && minigames::FindEntry(entries_, item) != nullptr;
}

// The zero-length update carries each expired entry through its end step. A grow with a pop gets a
// fresh counter there and is still busy afterwards. With the animate-moves option off, the expired
// entries wait until Update may run.
void HOMMinigamePopAnim::FinishAll() {
  minigames::ExpireCounters(entries_, &PopEntry::counter);
  Update(0.0f);
}

bool HOMMinigamePopAnim::Show(HOMItem* item) {
  // False means no entry was made and the piece was left as it is.
  if (!item || (beforeFirstHide_ && !playsOnStart_)) return false;
  AddEntry(item, PopKind::kShow);
  return true;
}

bool HOMMinigamePopAnim::Hide(HOMItem* item) {
  if (!item) return false;
  // Nothing in this class sets the flag back, so one hide opens the way for shows from then on.
  beforeFirstHide_ = false;
  AddEntry(item, PopKind::kHide);
  return true;
}

// The numbers and positions are ignored in these four calls: a piece animates where it stands.
bool HOMMinigamePopAnim::ShowItem(HOMItem* item, int, int) { return Show(item); }
bool HOMMinigamePopAnim::HideItem(HOMItem* item, int, int) { return Hide(item); }
bool HOMMinigamePopAnim::ShowItemAt(HOMItem* item, const Vec2*) { return Show(item); }
bool HOMMinigamePopAnim::HideItemAt(HOMItem* item, const Vec2*) { return Hide(item); }

void HOMMinigamePopAnim::AddEntry(HOMItem* item, PopKind kind) {
  // Dropping the earlier entry first keeps a grow and a shrink from setting the same piece's scale
  // in turn.
  CancelItem(item, false);
  auto entry = std::make_unique<PopEntry>();
  entry->item = item;
  entry->baseRotation = item->GetRotation();
  entry->counter = math::Counter(time_);
  entry->show = kind == PopKind::kShow;
  entries_.push_back(std::move(entry));
}

void HOMMinigamePopAnim::CancelItem(HOMItem* item, bool) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [item](const std::unique_ptr<PopEntry>& entry) { return entry->item.Get() == item; });
  // The item test matters: for null, the search can hit an entry whose piece is gone.
  if (item && it != entries_.end()) entries_.erase(it);
}

void HOMMinigamePopAnim::Update(float dt) {
  // While the option is off time stands still for the entries, yet they remain listed and count as
  // busy.
  if (!GetAnimateMoves()) return;
  minigames::UpdateEntries(entries_, [&](PopEntry& entry) {
    return Advance(entry, dt) ? minigames::EntryFate::kRunning : minigames::EntryFate::kEnded;
  });
}

bool HOMMinigamePopAnim::Advance(PopEntry& entry, float dt) {
  HOMItem* item = entry.item.Get();
  if (!item) return false;
  entry.counter.Update(dt);
  if (entry.counter.IsDone()) {
    // The turns end on a whole number, so going back to the base angle shows no jump.
    item->SetRotation(entry.baseRotation, RotationTarget::kViaState);
    if (!entry.show) {
      // The shrink ends hidden at the scale it reached.
      minigames::HidePiece(item);
      return false;
    }
    item->SetScale(1.0f);
    // A grow passes here twice when it has a pop: once to start the pop, once when the pop is
    // over.
    if (entry.popPhase || pop_ <= 0.0f) return false;
    entry.popPhase = true;
    entry.counter = math::Counter(pop_);
    return true;
  }
  const float t = entry.counter.GetProgress();
  float angle = 0.0f;
  float scale = 1.0f;
  if (!entry.show) {
    // Hiding turns the opposite way to showing. With one turn, a quarter of the way gives -90
    // degrees at scale 0.75; a base angle of 30 then makes -60, which is set as 300.
    angle = -360.0f * spin_ * t;
    scale = 1.0f - t;
  } else if (entry.popPhase) {
    // A rise and fall in straight lines: 1.1 at t = 0.2, the peak of 1.25 at t = 0.5, and back to
    // 1 at the end.
    scale = 1.0f + 0.5f * std::min(t, 1.0f - t);
  } else {
    angle = 360.0f * spin_ * t;
    scale = t;
  }
  item->SetScale(scale);
  item->SetRotation(PopAngleInTurn(entry.baseRotation + angle), RotationTarget::kViaState);
  return true;
}

}  // namespace hom
