/*
 * Runs locks whose dials cannot be clicked: the player presses trigger items, and each press moves
 * the dials of the groups that the trigger names. A press steps the trigger at once but only
 * counts as pending; the tick applies it to the dials when the trigger's own blocking animation is
 * over. Dials are solved at 0, and the shuffle moves them away by pretending that the triggers
 * were pressed, so bringing the triggers back to 0 opens the lock. Hint and skip therefore work on
 * the triggers. Two variants show a dial's value as an angle or as a place in the layout.
 */
#include "minigames/locks/hom_minigame_combi_switch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/combination.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// Answers of the click handler and of ShowHint; zero means an ignored click in one and no hint in
// the other.
constexpr int kSwitchClickIgnored = 0;
constexpr int kSwitchClickTaken = 1;
constexpr int kSwitchHintShown = 2;
constexpr int kSwitchNoHint = 0;

constexpr float kSwitchFullTurn = 360.0f;
// The shuffle looks this many more times for a start in which no dial is correct.
constexpr int kSwitchShuffleRetries = 4;
// The rotating lock's hint and skip press nearly at once.
constexpr float kSwitchRotClickInterval = 0.001f;
constexpr float kSwitchDefaultSpeed = 180.0f;
// Slower turns look stuck, so they take the default.
constexpr float kSwitchSlowestSpeed = 15.0f;
// Asked of the item animation: any work on the item, not only its blocking work.
constexpr bool kSwitchAnyAnimation = false;
// Asked before a trigger's pending presses are applied: the item's blocking work.
constexpr bool kSwitchBlockingWork = true;
constexpr int kSwitchPrimaryButton = 0;
const char kSwitchWaypointSeparators[] = ":,;";

// A true modulo, also for negative values, in 64 bits so that no sum of data numbers overflows.
int SwitchWrapValue(int64_t value, int count) {
  const int64_t wrapped = value % count;
  // With 8 positions -1 gives 7 and 10 gives 2. The count must be above zero.
  return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}

// Triggers are passed here as well as dials: value 1 of 4 gives 90 degrees.
float SwitchAngleOf(const HOMMinigameCombi::Dial& dial, int value) {
  return static_cast<float>(value) / static_cast<float>(dial.count) * kSwitchFullTurn;
}

// "B:2, C" → {B, 2}, {C, 1}; an amount that is no number reads as 0.
std::vector<HOMMinigameCombiSwitch::TriggerTarget> SwitchParseTargets(const std::string& text) {
  std::vector<HOMMinigameCombiSwitch::TriggerTarget> targets;
  for (const std::string& piece : Tokenize(text, ",", true)) {
    HOMMinigameCombiSwitch::TriggerTarget target;
    const size_t colon = piece.find(':');
    // With no colon the position is npos, so the whole piece becomes the group and the amount
    // keeps its default.
    target.group = Trim(piece.substr(0, colon));
    if (colon != std::string::npos) target.amount = ReadInt(Trim(piece.substr(colon + 1)));
    targets.push_back(std::move(target));
  }
  return targets;
}

// Listed while on, so that the item's IsGlowing tells.
void SwitchTriggerGlow(HOMItem& item, bool on) {
  item.SetGlowing(on, on ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
}

bool SwitchInGroup(const HOMMinigameCombi::Dial& dial, const std::string& group) {
  // The whole CustomData is one group name, so a dial belongs to a single group.
  return dial.entry && ToLower(dial.entry->CustomData) == ToLower(group);
}

// The start value of a trigger: the lock's InitialVariation, else the entry's, else at random
// off its first position.
int SwitchTriggerStartValue(const HOMMinigameCombi::Dial& trigger, int lockInitial) {
  // InitialVariation counts from 1 and values from 0, so a setting of 3 starts at 2. A number
  // outside the trigger's range is passed over.
  if (lockInitial > 0 && lockInitial <= trigger.count) return lockInitial - 1;
  const int own = trigger.entry ? trigger.entry->InitialVariation : -1;
  if (own > 0 && own <= trigger.count) return own - 1;
  // With 4 positions this gives 1 to 3 and never 0, which would leave the targets unmoved. It
  // needs a count of at least 2, which CollectDialEntries makes sure of.
  return CRand() % (trigger.count - 1) + 1;
}

// The waypoint UIDs of a dial's "wp": tokens that are no numbers and negative ones dropped.
std::vector<int32_t> SwitchReadWaypointList(const ItemListEntry* entry) {
  std::vector<int32_t> uids;
  if (!entry) return uids;
  for (const std::string& token : Tokenize(entry->Params.GetString("wp", std::string()), kSwitchWaypointSeparators,
                                           true)) {
    if (!IsNumber(token, true, false)) continue;
    const int uid = ReadInt(token);
    // A UID's place in the list is the dial value it stands for, so a dropped token moves the
    // later ones down: "5,x,7" gives 5 for value 0 and 7 for value 1.
    if (uid >= 0) uids.push_back(uid);
  }
  return uids;
}

}  // namespace

void RegisterCombiSwitchGames(HOMMinigameFactory& factory) {
  factory.Register("combi_switch", &HOMMinigameFactory::Make<HOMMinigameCombiSwitch>, false);
  factory.Register("combi_switchrot", &HOMMinigameFactory::Make<HOMMinigameCombiSwitchRot>, false);
  factory.Register("combi_switchmove", &HOMMinigameFactory::Make<HOMMinigameCombiSwitchMove>, false);
}

// ---- the switch lock ----

HOMMinigameCombiSwitch::HOMMinigameCombiSwitch(HOMRoom* room) : HOMMinigameCombi(room) { SetHintByAutoClick(false); }

HOMMinigameCombiSwitch::~HOMMinigameCombiSwitch() = default;

void HOMMinigameCombiSwitch::ReadParameters() {
  HOMMinigameCombi::ReadParameters();
  rotateTriggers_ = IsSwitchOn("RotateTriggers");
  staticTriggers_ = IsSwitchOn("StaticTriggers");
  // Static triggers never show where they stand, so with them the hint and the skip always work on
  // the dials.
  hintSkipItems_ = staticTriggers_ || IsSwitchOn("HintSkipItems");
  itemAnimBlocksTrigger_ = IsSwitchOn("ItemAnimBlocksTrigger");
  useSelectedFX_ = IsSwitchOn("UseSelectedFX");
}

// Sorts the item list into triggers, kept here, and dials, handed to the caller. Brackets in
// CustomData decide: "[B:2, C]" makes a trigger that moves groups B and C, while a plain "B" makes
// a dial of group B.
void HOMMinigameCombiSwitch::CollectDialEntries(std::vector<const ItemListEntry*>& out) {
  // Cleared before the list is checked, so a lock without an item list has no old triggers left.
  triggers_.clear();
  useInitParams_ = false;
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (entry.VariationC < 2) {
      LOG_BADDATA("Item " << entry.Item << " does not have enough variations for combination minigame!!!");
      continue;
    }
    if (entry.CustomData.empty()) {
      LOG_BADDATA("Item " << entry.Item << " does not have valid CustomData for switched combination minigame!!!");
      continue;
    }
    const std::string targets = SplitBrackets(entry.CustomData, '[', ']').second;
    if (!targets.empty()) {
      AddTrigger(entry, targets);
      continue;
    }
    out.push_back(&entry);
    // One dial with a non-zero "init" switches the whole lock to fixed starts. Triggers do not
    // count, as they have left the loop above.
    if (!useInitParams_ && entry.Params.GetInt("init", 0) != 0) useInitParams_ = true;
  }
}

// Only an item found in this very room becomes a trigger. An entry without one is logged and
// dropped; it does not become a dial instead.
bool HOMMinigameCombiSwitch::AddTrigger(const ItemListEntry& entry, const std::string& targets) {
  const std::string itemName = entry.Item + "_001";
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(itemName, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) {
    LOG_BADDATA("Warning! Could not find trigger item " << itemName << " in room!!!");
    return false;
  }
  Trigger trigger;
  trigger.item = item;
  // The trigger points into the item list, so that list must outlive it.
  trigger.entry = &entry;
  trigger.name = entry.Item;
  trigger.count = entry.VariationC;
  trigger.targets = SwitchParseTargets(targets);
  // Triggers are stored by value, so a pointer from FindTrigger holds only until the list is next
  // filled or cleared.
  triggers_.push_back(std::move(trigger));
  return true;
}

HOMMinigameCombiSwitch::Trigger* HOMMinigameCombiSwitch::FindTrigger(const HOMItem* item) {
  // Needed because a trigger whose item has gone also reads as null and would match a null
  // argument.
  if (!item) return nullptr;
  for (Trigger& trigger : triggers_) {
    if (trigger.item.Get() == item) return &trigger;
  }
  return nullptr;
}

HOMMinigameCombi::DialPlace HOMMinigameCombiSwitch::PlaceOf(const Trigger& trigger) const {
  // The place comes from the address, so the argument must be an element of triggers_ and not a
  // copy. The first trigger has index 0 and is even.
  const std::ptrdiff_t index = &trigger - triggers_.data();
  return index % 2 == 1 ? DialPlace::kOdd : DialPlace::kEven;
}

// ---- the shuffle ----

void HOMMinigameCombiSwitch::ShuffleDials() {
  // While this is set, ApplyTrigger reports no right or wrong dials and the rotating lock jumps to
  // its angles instead of spinning.
  SetShuffling(true);
  if (useInitParams_) {
    StartFromInitParams();
  } else {
    // The triggers count from the dials' solution, so a reshuffle starts from there too:
    // otherwise pressing every trigger home would no longer open the lock.
    ZeroDials();
    ShuffleTriggers();
    // Up to five starts are tried in all. If none leaves all the dials wrong, the last one stands,
    // and only a fully solved one is logged.
    for (int retry = 0; retry < kSwitchShuffleRetries && !AreNoDialsCorrect(); ++retry) {
      ZeroDials();
      ShuffleTriggers();
    }
    if (!GetDials().empty() && AreAllDialsCorrect()) {
      LOG_BADDATA("Cannot shuffle items to non-correct combination!");
    }
  }
  SetShuffling(false);
}

void HOMMinigameCombiSwitch::StartFromInitParams() {
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    const int init = dial->entry ? dial->entry->Params.GetInt("init", 0) : 0;
    // "init" counts from 1 and is clamped: with 4 positions 3 gives 2, 9 gives 3, and a missing or
    // zero one gives 0.
    dial->current = init - 1 < 0 ? 0 : std::min(init - 1, dial->count - 1);
    ShowDialValue(dial->item.Get(), dial->name, dial->current);
    if (num::Combination* combination = FindCombination(*dial)) combination->SetPosition(dial->current);
  }
  for (Trigger& trigger : triggers_) {
    // Fixed starts leave the triggers at 0, so their values do not tell how far the dials are from
    // the solution.
    trigger.current = 0;
    if (trigger.item.Get()) ShowTriggerAt(trigger);
  }
}

void HOMMinigameCombiSwitch::ZeroDials() {
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    const int old = dial->current;
    // Dials already at 0 are skipped, which spares them a needless redraw and combination turn.
    if (old == 0) continue;
    dial->current = 0;
    ShowDialValue(dial->item.Get(), dial->name, 0);
    TurnCombination(*dial, 0, old);
  }
}

void HOMMinigameCombiSwitch::ShowTriggerAt(Trigger& trigger) {
  HOMItem* item = trigger.item.Get();
  // A static trigger still counts its presses in current; only its looks stay the same.
  if (!item || staticTriggers_) return;
  if (rotateTriggers_) {
    item->SetRotation(SwitchAngleOf(trigger, trigger.current), RotationTarget::kViaState);
  } else {
    ShowDialValue(item, trigger.name, trigger.current);
  }
}

void HOMMinigameCombiSwitch::ShuffleTriggers() {
  for (Trigger& trigger : triggers_) {
    HOMItem* item = trigger.item.Get();
    if (!item) continue;
    trigger.current = SwitchTriggerStartValue(trigger, GetInitialVariation());
    item->SetActive(true);
    ShowTriggerAt(trigger);
    // The targets as if the trigger had been pressed from 0 into its value; a trigger stepping
    // down gets there the other way round.
    const bool stepsDown = IsReverseDirection();
    // With alternating directions, every second trigger steps the other way.
    const bool odd = IsAlternateDirection() && PlaceOf(trigger) == DialPlace::kOdd;
    for (const TriggerTarget& target : trigger.targets) {
      // Below the trigger's count in size, so the turned-round value still fits an int.
      int moved = static_cast<int>(static_cast<int64_t>(target.amount) * trigger.current % trigger.count);
      // Stepping down reaches 3 of 4 in one press instead of three, so a move of 3 becomes 1. If
      // the trigger is odd as well, the two reversals cancel out and 3 stays 3.
      if (stepsDown) moved = trigger.count - moved;
      if (odd) moved = trigger.count - moved;
      ApplyTrigger(target.group, moved);
    }
  }
}

// Moves each dial of the group by the amount, which may be negative or larger than the count. It
// serves both the shuffle and real presses.
void HOMMinigameCombiSwitch::ApplyTrigger(const std::string& group, int amount) {
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    HOMItem* item = dial->item.Get();
    if (!item || !SwitchInGroup(*dial, group) || dial->count < 1) continue;
    // Kept because TurnCombination, called last, needs the value from before the move.
    const int old = dial->current;
    dial->current = SwitchWrapValue(static_cast<int64_t>(dial->current) + amount, dial->count);
    ShowDialValue(item, dial->name, dial->current);
    // The shuffle only sets up the start, so it must not count as right or wrong moves by the
    // player.
    if (!IsShuffling()) {
      if (IsDialCorrect(*dial)) {
        ReportCorrect(item, true);
      } else {
        OnItemWrong(item);
      }
    }
    // Gets the amount before wrapping, so the combination still sees the direction and the full
    // length of the turn.
    TurnCombination(*dial, amount, old);
  }
}

void HOMMinigameCombiSwitch::ResetGame(int flag) {
  // Dropped before the base resets; a press still waiting from the old round would otherwise move
  // the new round's dials on a later tick.
  for (Trigger& trigger : triggers_) trigger.pending = 0;
  HOMMinigameCombi::ResetGame(flag);
}

// ---- presses ----

int HOMMinigameCombiSwitch::HandleDialClick(HOMItem* item, DialTurn turn) {
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  Trigger* trigger = FindTrigger(item);
  // Covers clicks on the dials too, which have no effect in this lock.
  if (!trigger) return kSwitchClickIgnored;
  // With ItemAnimBlocksTrigger on, a press is dropped, not delayed, while a dial it would move is
  // still animating.
  if (itemAnimBlocksTrigger_ && TargetsAnimating(*trigger)) return kSwitchClickIgnored;
  PressTrigger(*trigger, PlaceOf(*trigger), turn);
  return kSwitchClickTaken;
}

bool HOMMinigameCombiSwitch::TargetsAnimating(const Trigger& trigger) const {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return false;
  for (const TriggerTarget& target : trigger.targets) {
    for (const std::unique_ptr<Dial>& dial : GetDials()) {
      HOMItem* item = dial->item.Get();
      if (item && SwitchInGroup(*dial, target.group) && anim->IsItemBusy(item, kSwitchAnyAnimation)) return true;
    }
  }
  return false;
}

// Steps and redraws the trigger alone and leaves its dials untouched. Whoever calls this must see
// that the pending press is applied, either by Tick or directly as the moving lock's hint does.
void HOMMinigameCombiSwitch::PressTrigger(Trigger& trigger, DialPlace place, DialTurn turn) {
  // Read before the step, as the animation needs the angle to turn from.
  const float oldAngle = SwitchAngleOf(trigger, trigger.current);
  StepDial(trigger, place, turn);
  HOMItem* item = trigger.item.Get();
  if (item && !staticTriggers_) {
    HOMMinigameItemAnim* anim = GetItemAnim();
    const float newAngle = SwitchAngleOf(trigger, trigger.current);
    if (!rotateTriggers_) {
      ShowDialValue(item, trigger.name, trigger.current);
    } else if (!anim || !anim->RotateItem(item, oldAngle, newAngle, item->GetCenter(Placement::kAbsolute), false, 0)) {
      item->SetRotation(newAngle, RotationTarget::kViaState);
    }
  }
  // Counted instead of flagged, so several quick presses during one animation each move the dials
  // later.
  ++trigger.pending;
}

void HOMMinigameCombiSwitch::ApplyTargets(const Trigger& trigger) {
  // By index: a report may reach code that reads the targets.
  for (size_t i = 0; i < trigger.targets.size(); ++i) {
    // Copied, so the group name stays valid even if a report changes the list.
    const TriggerTarget target = trigger.targets[i];
    ApplyTrigger(target.group, target.amount);
  }
}

void HOMMinigameCombiSwitch::Tick(float dt) {
  HOMMinigameCombi::Tick(dt);
  if (useSelectedFX_) UpdateSelection();
  for (Trigger& trigger : triggers_) {
    HOMItem* item = trigger.item.Get();
    // The dials wait until the trigger's blocking work is done, so they move after the trigger has
    // finished its own turn.
    if (!item || trigger.pending <= 0 || IsItemBusy(item, kSwitchBlockingWork)) continue;
    const int presses = trigger.pending;
    // Cleared before the targets are applied, so a press that arrives meanwhile is kept for the
    // next tick and not wiped out.
    trigger.pending = 0;
    for (int press = 0; press < presses; ++press) ApplyTargets(trigger);
  }
}

void HOMMinigameCombiSwitch::UpdateSelection() {
  const Vec2 point = GetPointerInRoom();
  HOMItem* hovered = nullptr;
  for (const Trigger& trigger : triggers_) {
    HOMItem* item = trigger.item.Get();
    // Where triggers overlap, the first in the list wins.
    if (item && item->HitTest(point)) {
      hovered = item;
      break;
    }
  }
  if (hovered != selected_.Get()) {
    // The glow must be taken off the old trigger here, since nothing below touches it once another
    // is selected.
    if (HOMItem* old = selected_.Get()) SwitchTriggerGlow(*old, false);
    selected_ = hovered;
  }
  HOMItem* selected = selected_.Get();
  if (!selected) return;
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  const bool held = mouse && mouse->buttons[kSwitchPrimaryButton].down;
  // The trigger under the pointer glows only while the button is held. Comparing first avoids
  // setting the glow again every frame.
  if (held != selected->IsGlowing()) SwitchTriggerGlow(*selected, held);
}

// ---- hint and skip ----

HOMMinigameCombiSwitch::Trigger* HOMMinigameCombiSwitch::PickHintTrigger() {
  std::vector<Trigger*> candidates;
  for (Trigger& trigger : triggers_) {
    // A trigger at 0 is home and has nothing to hint at.
    if (trigger.item.Get() && trigger.current != 0) candidates.push_back(&trigger);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(CRand()) % candidates.size()];
}

int HOMMinigameCombiSwitch::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  // The base's hint then works on a dial itself and passes the triggers by.
  if (hintSkipItems_) return HOMMinigameCombi::ShowHint(target);
  if (IsEffectRunning(false)) return kSwitchNoHint;
  Trigger* trigger = PickHintTrigger();
  if (!trigger) return kSwitchNoHint;
  HOMItem* item = trigger->item.Get();
  // The presses that bring this trigger back to 0, which depend on its place when directions
  // alternate. Each becomes one entry in the click list.
  const auto presses = static_cast<size_t>(ClicksToSolution(*trigger, PlaceOf(*trigger)));
  QueueItemAnim(CreateAutoClickStep(this, std::vector<HOMItem*>(presses, item), hintClickInterval_, false));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
  return kSwitchHintShown;
}

void HOMMinigameCombiSwitch::OnWin() {
  if (hintSkipItems_) {
    HOMMinigameCombi::OnWin();
    return;
  }
  if (IsEffectRunning(false)) {
    // A call during a running effect cuts that effect short instead of queuing more presses.
    SkipActiveEffect(true);
    return;
  }
  std::vector<HOMItem*> presses;
  for (const Trigger& trigger : triggers_) {
    HOMItem* item = trigger.item.Get();
    if (!item || trigger.current == 0) continue;
    // All presses of one trigger come before those of the next. The order does not change the
    // result, since the moves simply add up.
    presses.insert(presses.end(), static_cast<size_t>(ClicksToSolution(trigger, PlaceOf(trigger))), item);
  }
  if (!presses.empty()) QueueItemAnim(CreateAutoClickStep(this, presses, hintClickInterval_, false));
}

// ---- the rotating switch lock ----

HOMMinigameCombiSwitchRot::HOMMinigameCombiSwitchRot(HOMRoom* room) : HOMMinigameCombiSwitch(room) {
  SetHintClickInterval(kSwitchRotClickInterval);
}

HOMMinigameCombiSwitchRot::~HOMMinigameCombiSwitchRot() = default;

void HOMMinigameCombiSwitchRot::Setup(const MinigameInfo* record) {
  HOMMinigameCombiSwitch::Setup(record);
  rotateSpeed_ = std::fabs(GetParamFloat("RotateSpeed", kSwitchDefaultSpeed));
  // The negated comparison also catches a NaN: 10 and NaN become 180, while 90 stays.
  if (!(rotateSpeed_ >= kSwitchSlowestSpeed)) rotateSpeed_ = kSwitchDefaultSpeed;
}

HOMMinigameCombiSwitchRot::Spin* HOMMinigameCombiSwitchRot::FindSpin(const HOMItem* item) const {
  // Needed because a spin whose item has gone also reads as null and would match a null argument.
  if (!item) return nullptr;
  for (const std::unique_ptr<Spin>& spin : spins_) {
    if (spin->item.Get() == item) return spin.get();
  }
  return nullptr;
}

void HOMMinigameCombiSwitchRot::ShowDialValue(HOMItem* item, const std::string& name, int value) {
  // Triggers keep the base's picture change; only the dials show their value as an angle.
  if (FindTrigger(item)) {
    HOMMinigameCombi::ShowDialValue(item, name, value);
    return;
  }
  const Dial* dial = FindDial(item);
  if (!dial || dial->count < 2) return;
  // The dial keeps its first picture for all values, for example "ring_001".
  const std::string image = FormatString("%s_%.3i", name.c_str(), 1);
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (ToLower(item->GetImage()) != ToLower(image) && (!anim || !anim->SetItemImage(item, image, 0, 0))) {
    item->SetImage(image);
  }
  const float angle = SwitchAngleOf(*dial, value);
  // A shuffle jumps to the angle. Otherwise the item animation is asked to turn the dial, and the
  // lock's own spin is used only if it does not.
  if (IsShuffling()) {
    item->SetRotation(angle, RotationTarget::kViaState);
  } else if (!anim || !anim->RotateItem(item, item->GetRotation(), angle, item->GetCenter(Placement::kAbsolute), false,
                                        0)) {
    QueueTurn(*item, angle);
  }
}

void HOMMinigameCombiSwitchRot::QueueTurn(HOMItem& item, float angle) {
  Spin* spin = FindSpin(&item);
  if (!spin) {
    auto made = std::make_unique<Spin>();
    made->item = &item;
    made->tracker.Init(rotateSpeed_, item.GetRotation());
    // Matches the front of the queue once the angle is added below, as AdvanceSpin expects. Later
    // angles wait behind it.
    made->tracker.target = angle;
    spin = made.get();
    spins_.push_back(std::move(made));
  }
  spin->targets.push_back(angle);
}

void HOMMinigameCombiSwitchRot::Tick(float dt) {
  // Walked from the back, so erasing a spin does not shift those still to be visited.
  for (size_t i = spins_.size(); i-- > 0;) {
    Spin& spin = *spins_[i];
    HOMItem* item = spin.item.Get();
    const Dial* dial = FindDial(item);
    // A spin whose dial or item has gone can never finish and would hold the end back.
    if (!dial || spin.targets.empty()) {
      spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!HOMMinigameCombiRot::AdvanceSpin(spin, *item, dt)) continue;
    // Ends on the angle of the dial's present value, whatever the last queued angle was.
    item->SetRotation(SwitchAngleOf(*dial, dial->current), RotationTarget::kViaState);
    spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Comes after the spins, so a spin started by a press applied here first moves on the next tick.
  HOMMinigameCombiSwitch::Tick(dt);
}

bool HOMMinigameCombiSwitchRot::CheckGameOver() {
  // The values may be right already while a dial still turns; the end waits until the player has
  // seen it arrive.
  if (!spins_.empty()) return false;
  return HOMMinigameCombiSwitch::CheckGameOver();
}

int HOMMinigameCombiSwitchRot::HandleDialClick(HOMItem* item, DialTurn turn) {
  // Spins belong to dials, so triggers can still be pressed while the dials turn.
  if (FindSpin(item)) return kSwitchClickIgnored;
  return HOMMinigameCombiSwitch::HandleDialClick(item, turn);
}

void HOMMinigameCombiSwitchRot::EndGame() {
  HOMMinigameCombiSwitch::EndGame();
  spins_.clear();
}

// ---- the moving switch lock ----

HOMMinigameCombiSwitchMove::HOMMinigameCombiSwitchMove(HOMRoom* room) : HOMMinigameCombiSwitch(room) {}

HOMMinigameCombiSwitchMove::~HOMMinigameCombiSwitchMove() = default;

void HOMMinigameCombiSwitchMove::Setup(const MinigameInfo* record) {
  // Loaded before the rest of the setup, because ShowDialValue cannot place a dial without a
  // layout.
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  HOMMinigameCombiSwitch::Setup(record);
}

void HOMMinigameCombiSwitchMove::ReadParameters() {
  HOMMinigameCombiSwitch::ReadParameters();
  useLayoutRotate_ = IsSwitchOn("UseLayoutRotate");
}

void HOMMinigameCombiSwitchMove::BuildDials() {
  // Cleared first, so a value shown while the dials are being built finds no waypoint and moves
  // nothing.
  waypoints_.clear();
  HOMMinigameCombiSwitch::BuildDials();
  // Each dial gets an entry, even an empty one, because ShowDialValue uses the dial's index to
  // find its list.
  for (const std::unique_ptr<Dial>& dial : GetDials()) waypoints_.push_back(SwitchReadWaypointList(dial->entry));
}

void HOMMinigameCombiSwitchMove::ShowDialValue(HOMItem* item, const std::string& name, int value) {
  if (FindTrigger(item)) {
    HOMMinigameCombi::ShowDialValue(item, name, value);
    return;
  }
  const Dial* dial = FindDial(item);
  HOMLayout* layout = GetLayout();
  if (!dial || dial->count < 2 || !layout || value < 0) return;
  const std::vector<std::unique_ptr<Dial>>& dials = GetDials();
  size_t index = 0;
  while (index < dials.size() && dials[index].get() != dial) ++index;
  // A dial with fewer waypoints than positions stays where it is for the values that have none.
  if (index >= waypoints_.size() || static_cast<size_t>(value) >= waypoints_[index].size()) return;
  HOMLayoutWaypoint* waypoint = layout->FindWaypoint(waypoints_[index][static_cast<size_t>(value)]);
  if (!waypoint) return;
  const Vec2 target = waypoint->GetAlignedPos(item->GetSize());
  HOMMinigameItemAnim* anim = GetItemAnim();
  // Without an animation to carry the move, the item is put at the waypoint at once.
  if (!anim || !anim->MoveItem(item, target, nullptr, waypoint)) item->SetPosition(target, Placement::kAbsolute);
  const float angle = waypoint->GetRotation();
  // The turn is animated only with UseLayoutRotate on; otherwise the dial takes the waypoint's
  // rotation immediately, even while it is still moving.
  if (!useLayoutRotate_ || !anim ||
      !anim->RotateItem(item, item->GetRotation(), angle, item->GetCenter(Placement::kAbsolute), false, 0)) {
    item->SetRotation(angle, RotationTarget::kViaState);
  }
}

// Carries out all the presses within this call instead of queuing auto-clicks, so the trigger is
// home and its dials have their new values on return.
int HOMMinigameCombiSwitchMove::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kSwitchNoHint;
  Trigger* trigger = PickHintTrigger();
  if (!trigger) return kSwitchNoHint;
  const DialPlace place = PlaceOf(*trigger);
  const int presses = ClicksToSolution(*trigger, place);
  for (int press = 0; press < presses; ++press) {
    PressTrigger(*trigger, place, DialTurn::kPlain);
    // The targets are applied directly on the next line; a press left pending would be applied a
    // second time by Tick.
    trigger->pending = 0;
    ApplyTargets(*trigger);
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({trigger->item.Get()});
  return kSwitchHintShown;
}

}  // namespace hom
