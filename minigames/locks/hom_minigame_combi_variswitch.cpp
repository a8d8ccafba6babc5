/*
 * A press on a button is matched to its trigger, writes the trigger's value into the dial at
 * step_, and moves step_ on. Setting the last dial with a wrong code arms a timer; Tick runs it
 * down and then starts the entry over through Revert. step_ and revertPending_ tie this together:
 * the click handler, the win test, the hint and the busy test read one or both of them. step_
 * equal to the dial count means the entry is finished, whether the lock is waiting to revert or is
 * solved.
 */
#include "minigames/locks/hom_minigame_combi_variswitch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kVariClickIgnored = 0;
constexpr int kVariClickTaken = 1;
constexpr int kVariHintShown = 2;
constexpr int kVariRefused = 3;
constexpr int kVariNoHint = 0;

constexpr float kVariDefaultRevertSeconds = 1.0f;
// RevertNow's remaining time: already run out, so the next tick reverts.
constexpr float kVariRevertAtOnce = -1.0f;

// Searches this room only, not its neighbours. A missing room and a missing item end the same way,
// logged and null, so callers test just the result.
HOMItem* VariFindRoomItem(const HOMMinigameBase& game, const std::string& name) {
  HOMRoom* room = game.GetRoom();
  HOMItem* item = room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) LOG_BADDATA("Could not find itemlist item '" << name << "' in room!!");
  return item;
}

}  // namespace

void RegisterCombiVariSwitchGame(HOMMinigameFactory& factory) {
  factory.Register("combi_variswitch", &HOMMinigameFactory::Make<HOMMinigameCombiVariSwitch>, false);
}

HOMMinigameCombiVariSwitch::HOMMinigameCombiVariSwitch(HOMRoom* room) : HOMMinigameCombi(room) {}

HOMMinigameCombiVariSwitch::~HOMMinigameCombiVariSwitch() = default;

void HOMMinigameCombiVariSwitch::ReadParameters() {
  // The base reads its own parameters first, so the two settings forced off below win over
  // whatever it read.
  HOMMinigameCombi::ReadParameters();
  SetLockCorrect(false);
  SetCombinationLock(false);
  float seconds = GetParamFloat("RevertCounter", kVariDefaultRevertSeconds);
  // A wait that is no number would never run out and keep the lock busy for good.
  if (std::isnan(seconds)) seconds = kVariDefaultRevertSeconds;
  revertTimer_ = math::Counter(seconds);
}

// Fills triggers_ in entry order. That order matters when several buttons carry the same value,
// because ShowHint picks the first match.
bool HOMMinigameCombiVariSwitch::IsSpecialEntry(const ItemListEntry& entry) {
  if (entry.CustomData.empty()) return false;
  const auto [name, bracket] = SplitBrackets(entry.CustomData, '[', ']');
  const std::string kind = ToLower(name);
  if (kind == "trigger") {
    if (bracket.empty()) {
      LOG_BADDATA("Trigger for itemlist entry '" << entry.Item << "' does not contain valid index!!");
      return false;
    }
    HOMItem* item = VariFindRoomItem(*this, entry.Item);
    if (!item) return false;
    auto trigger = std::make_unique<Trigger>();
    trigger->item = item;
    // The number is stored without a range check, since one button may serve dials with different
    // counts. SetDialFromTrigger checks it against the dial at hand.
    trigger->value = ReadInt(bracket);
    triggers_.push_back(std::move(trigger));
    return true;
  }
  if (kind == "reset") {
    // A later reset entry replaces an earlier one. If the item is not found, resetItem_ stays null
    // and the lock works without a reset button.
    resetItem_ = VariFindRoomItem(*this, entry.Item);
    return true;
  }
  return false;
}

// ---- entry ----

int HOMMinigameCombiVariSwitch::HandleDialClick(HOMItem* item, DialTurn /*turn*/) {
  // Refuses presses from the moment the last dial is set, both during the wait and once solved. It
  // also keeps step_ within range for the dial lookup further down, and with no dials it refuses
  // at once.
  if (step_ >= DialCount()) return kVariRefused;
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  if (item && item == resetItem_.Get()) return PressReset();
  const auto found = std::find_if(triggers_.begin(), triggers_.end(),
                                  [item](const std::unique_ptr<Trigger>& trigger) { return trigger->item.Get() == item; });
  if (!item || found == triggers_.end()) return kVariClickIgnored;
  // A refused value leaves step_ alone, so the same dial still waits for a valid press.
  if (!SetDialFromTrigger(**found, *GetDials()[static_cast<size_t>(step_)])) return kVariRefused;
  // The order of the tests matters: step_ grows only if the set did not already start a revert.
  // With 3 dials, the third good press takes step_ from 2 to 3, which equals the count and arms
  // the revert; ArmRevert itself declines if the code is right.
  if (!revertPending_ && AdvancesAfterSet() && ++step_ == DialCount()) ArmRevert();
  InitUI();
  return kVariClickTaken;
}

// With 3 buttons and 5 dials, a reset is taken at steps 1 and 2 and refused at 0 and from 3 on.
int HOMMinigameCombiVariSwitch::PressReset() {
  // Counted against the buttons, not the dials: with fewer buttons than dials the last dials
  // cannot be reset, and their entry ends in the automatic revert instead, so nothing is lost.
  if (step_ == 0 || step_ >= static_cast<int>(triggers_.size())) return kVariRefused;
  RevertNow();
  InitUI();
  return kVariClickTaken;
}

// True means the dial took the value, not that the value is right: a wrong but valid one also
// returns true, and entry moves on. For a dial with a count of 4, values 0 to 3 are accepted.
bool HOMMinigameCombiVariSwitch::SetDialFromTrigger(const Trigger& trigger, Dial& dial) {
  HOMItem* item = dial.item.Get();
  // A negative value would leave the dial on a variation it does not have, as a too large one.
  if (trigger.value < 0 || trigger.value >= dial.count) {
    OnItemWrong(item);
    return false;
  }
  dial.current = trigger.value;
  // The value is already stored, so a dial whose item has gone still counts in the entry; there is
  // just nothing to show or report.
  if (!item) return true;
  ShowDialValue(item, dial.name, dial.current);
  if (IsDialCorrect(dial)) {
    ReportCorrect(item, true);
  } else {
    OnItemWrong(item);
    if (RevertsOnWrongSet()) ArmRevert();
  }
  return true;
}

// ---- the revert ----

bool HOMMinigameCombiVariSwitch::ArmRevert() {
  // A solved lock must not be shuffled, so nothing is armed and the entry stays finished for
  // CheckGameOver to accept.
  if (AreAllDialsCorrect()) return false;
  revertTimer_.remaining = revertTimer_.duration;
  revertPending_ = true;
  return true;
}

// Unlike ArmRevert, this does not look at the dials, so a reset works even if those set so far are
// right. The shuffle itself is left to Tick, which also puts step_ back.
void HOMMinigameCombiVariSwitch::RevertNow() {
  revertTimer_.remaining = kVariRevertAtOnce;
  revertPending_ = true;
}

// Leaves step_ and revertPending_ alone; Tick clears both before calling, and an override can rely
// on that.
void HOMMinigameCombiVariSwitch::Revert() {
  ShuffleDials();
  InitUI();
}

void HOMMinigameCombiVariSwitch::Tick(float dt) {
  HOMMinigameCombi::Tick(dt);
  if (!revertPending_) return;
  revertTimer_.Update(dt);
  if (!revertTimer_.IsDone()) return;
  // Cleared before Revert runs, so that the interface is rebuilt for a lock that is no longer
  // waiting and stands at its first dial.
  revertPending_ = false;
  step_ = 0;
  Revert();
}

bool HOMMinigameCombiVariSwitch::IsBusy() const { return revertPending_ || HOMMinigameCombi::IsBusy(); }

// ---- the end ----

bool HOMMinigameCombiVariSwitch::CheckGameOver() {
  // A shuffle may leave dials on their solution by chance, so a matching code does not count until
  // the player has entered all of it.
  if (step_ < DialCount()) return false;
  return HOMMinigameCombi::CheckGameOver();
}

void HOMMinigameCombiVariSwitch::OnWin() {
  HOMMinigameCombi::OnWin();
  // Marks the entry as finished. Without it CheckGameOver would return false for a lock solved
  // partway through the entry, and buttons would still be taken.
  step_ = DialCount();
  // A revert still waiting would shuffle the solved dials again.
  revertPending_ = false;
}

// Looks back before it looks ahead. With two dials set and the second wrong, the next button would
// not help, so the hint goes to the reset button.
int HOMMinigameCombiVariSwitch::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsBusy()) return kVariNoHint;
  HOMRoom* room = GetRoom();
  const std::vector<std::unique_ptr<Dial>>& dials = GetDials();
  for (int i = 0; i < step_ && i < DialCount(); ++i) {
    const Dial& dial = *dials[static_cast<size_t>(i)];
    if (!dial.item.Get() || IsDialCorrect(dial)) continue;
    HOMItem* reset = resetItem_.Get();
    // Without a reset button the player can only finish the entry and wait for the revert, so no
    // hint is given.
    if (!reset) return kVariNoHint;
    if (room) room->ShowHintOnItems({reset});
    return kVariHintShown;
  }
  if (step_ >= DialCount()) return kVariNoHint;
  const int wanted = dials[static_cast<size_t>(step_)]->correct;
  for (const std::unique_ptr<Trigger>& trigger : triggers_) {
    HOMItem* item = trigger->item.Get();
    // A button whose item has gone is passed over, and a later one with the same value can still
    // be hinted.
    if (!item || trigger->value != wanted) continue;
    if (room) room->ShowHintOnItems({item});
    return kVariHintShown;
  }
  return kVariNoHint;
}

}  // namespace hom
