/*
 * Runs combination locks whose dials turn instead of changing pictures, a version turned by
 * dragging, and two versions in which one click works whole groups of dials. A click steps the
 * dial's value at once and queues its angle in a spin; the tick plays the spins out, and the game
 * stays busy until none is left. The drag version works backwards, reading the value from the
 * angle at which the item was dropped. The group versions call their own click handler again for
 * each member, with a flag that makes the nested call step a single dial.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/combination.h"
#include "core/math_steps.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "minigames/locks/hom_combination_watcher.h"
#include "minigames/locks/hom_minigame_combi.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// Answers of the click handlers and of ShowHint. Zero means an ignored click in one and no hint in
// the other; the drag lock gives kRotRefused from both.
constexpr int kRotClickIgnored = 0;
constexpr int kRotClickTaken = 1;
constexpr int kRotHintShown = 2;
constexpr int kRotRefused = 3;
constexpr int kRotNoHint = 0;

constexpr float kRotFullTurn = 360.0f;
constexpr float kRotDefaultSpeed = 180.0f;
// Slower turns look stuck, so they take the default.
constexpr float kRotSlowestSpeed = 15.0f;
constexpr float kRotDefaultClickInterval = -1.0f;
// The skip's and the hint's clicks all run on one frame; the spins play them out.
constexpr bool kRotClicksWithoutWaiting = true;
// A dim dial is mid grey.
constexpr bool kRotDim = true;

const char kRotGroupSeparators[] = ",;|:+";

// A missing key reads as -1 and so counts as off, as does 0; a value such as 0.5 or 1 is on.
bool CombiRotSwitchOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// The group names of the entry's Params list, without empty ones.
std::vector<std::string> CombiGroupNames(const ItemListEntry* entry, const char* key) {
  if (!entry) return {};
  return Tokenize(entry->Params.GetString(key, std::string()), kRotGroupSeparators, true);
}

bool CombiInGroup(const HOMMinigameCombi::Dial& dial, const std::string& group) {
  // Both sides are lowered, so "Left" and "left" are the same group.
  const std::string wanted = ToLower(group);
  for (const std::string& name : CombiGroupNames(dial.entry, "group")) {
    if (ToLower(name) == wanted) return true;
  }
  return false;
}

void CollectCombiGroup(const HOMMinigameCombi& game, std::vector<HOMMinigameCombi::Dial*>& list,
                       const std::string& group) {
  for (const std::unique_ptr<HOMMinigameCombi::Dial>& dial : game.GetDials()) {
    if (!dial->item.Get() || !dial->entry) continue;
    // A dial that belongs to two of the named groups is listed, and so clicked, once. The list may
    // already hold dials from an earlier call.
    if (std::find(list.begin(), list.end(), dial.get()) != list.end()) continue;
    if (CombiInGroup(*dial, group)) list.push_back(dial.get());
  }
}

// A cross-trigger lock passes the click to one dial while a group click or the hint runs, once
// the game is stopped and while queued item animations (the hint's auto-clicks) play.
bool CombiClicksOneDial(const HOMMinigameCombi& game, bool inTrigger, bool inHint) {
  return inTrigger || inHint || game.IsStopped() || game.GetQueuedStepCount() != 0;
}

// The dial a click starts a group click from; null for none or a locked correct one.
HOMMinigameCombi::Dial* CombiGroupStarter(const HOMMinigameCombi& game, const HOMItem* item) {
  HOMMinigameCombi::Dial* dial = game.FindDial(item);
  // A locked correct dial starts nothing, even if the groups it names still have wrong dials.
  if (dial && game.IsLockCorrect() && game.IsDialCorrect(*dial)) return nullptr;
  return dial;
}

// Clicks the dials the dial's "trigger" names, each once in dial order, or the dial alone.
// The items are taken first: a click may rebuild the dials.
template <typename Lock>
void ClickCombiGroups(Lock& game, HOMMinigameCombi::Dial& dial, HOMMinigameCombi::DialTurn turn) {
  std::vector<HOMMinigameCombi::Dial*> dials;
  const std::string trigger = dial.entry ? dial.entry->Params.GetString("trigger", std::string()) : std::string();
  if (trigger.empty()) {
    dials.push_back(&dial);
  } else {
    // The clicked dial is not added by itself: with a trigger list it steps only if it belongs to
    // one of the named groups.
    for (const std::string& group : Tokenize(trigger, kRotGroupSeparators, true)) game.CollectGroup(dials, group);
  }
  std::vector<ItemRef> items;
  for (HOMMinigameCombi::Dial* listed : dials) items.emplace_back(listed->item.Get());
  // Each reference is read again just before its click, so an item that an earlier click removed
  // is skipped.
  for (const ItemRef& item : items) {
    if (HOMItem* clicked = item.Get()) game.HandleDialClick(clicked, turn);
  }
}

// The group click of a cross-trigger lock, with its inTrigger flag set for the duration.
template <typename Lock>
int TriggerCombiGroups(Lock& game, bool& inTrigger, HOMMinigameCombi::Dial* dial, HOMMinigameCombi::DialTurn turn) {
  if (!dial || !dial->item.Get()) return kRotClickIgnored;
  // The old value is put back instead of false, so a nested call does not end the outer group
  // click early.
  const bool wasInTrigger = inTrigger;
  inTrigger = true;
  // Each click comes back into the lock's HandleDialClick, where inTrigger now sends it to the
  // single-dial path. Without the flag each member would start its own group click.
  ClickCombiGroups(game, *dial, turn);
  inTrigger = wasInTrigger;
  return kRotClickTaken;
}

}  // namespace

void RegisterCombiRotGames(HOMMinigameFactory& factory) {
  factory.Register("combi_rot", &HOMMinigameFactory::Make<HOMMinigameCombiRot>, false);
  factory.Register("combi_dragrot", &HOMMinigameFactory::Make<HOMMinigameCombiDragRot>, false);
  factory.Register("combi_xtrig", &HOMMinigameFactory::Make<HOMMinigameCombiXTrig>, false);
  factory.Register("combi_xtrigrot", &HOMMinigameFactory::Make<HOMMinigameCombiXTrigRot>, false);
}

// ---- the rotating lock ----

HOMMinigameCombiRot::HOMMinigameCombiRot(HOMRoom* room) : HOMMinigameCombi(room) {}

HOMMinigameCombiRot::~HOMMinigameCombiRot() = default;

void HOMMinigameCombiRot::ReadParameters() {
  HOMMinigameCombi::ReadParameters();
  darkenIncorrect_ = CombiRotSwitchOn(*this, "DarkenIncorrect");
  rotateSpeed_ = std::fabs(GetParamFloat("RotateSpeed", kRotDefaultSpeed));
  // Written as a negated comparison so that a NaN also takes the default. A RotateSpeed of -90
  // becomes 90, while 10 is too slow and becomes 180.
  if (!(rotateSpeed_ >= kRotSlowestSpeed)) rotateSpeed_ = kRotDefaultSpeed;
  // At zero or below, as when the key is missing, the duration is unused and rotateSpeed_ applies.
  rotateDuration_ = GetParamFloat("RotateDuration", -1.0f);
}

float HOMMinigameCombiRot::AngleOf(const Dial& dial, int value) {
  // Divided as floats before scaling: value 2 of 8 gives 0.25 and so 90 degrees. The count must
  // not be zero.
  return static_cast<float>(value) / static_cast<float>(dial.count) * kRotFullTurn;
}

float HOMMinigameCombiRot::SpinSpeed(const Dial& dial) const {
  // The duration is the time for one step, not for a full turn: 0.5 with 8 positions gives 90
  // degrees a second, which covers a 45 degree step in 0.5 seconds. It wins over rotateSpeed_.
  if (rotateDuration_ > 0.0f) return kRotFullTurn / rotateDuration_ / static_cast<float>(dial.count);
  return rotateSpeed_;
}

HOMMinigameCombiRot::Spin* HOMMinigameCombiRot::FindSpin(const HOMItem* item) const {
  // Needed because a spin whose item has gone also reads as null and would match a null argument.
  if (!item) return nullptr;
  for (const std::unique_ptr<Spin>& spin : spins_) {
    if (spin->item.Get() == item) return spin.get();
  }
  return nullptr;
}

// Shows a value as an angle. During a click the angle is queued as a spin target; at other times
// the dial jumps to its place.
void HOMMinigameCombiRot::ShowDialValue(HOMItem* item, const std::string& name, int value) {
  Dial* dial = FindDial(item);
  if (!dial || dial->count < 2) return;
  // The picture is the first one whatever the value, so a dial named "ring" shows "ring_001"; only
  // the angle tells the values apart.
  const std::string image = FormatString("%s_%.3i", name.c_str(), 1);
  if (ToLower(item->GetImage()) != ToLower(image)) {
    HOMMinigameItemAnim* anim = GetItemAnim();
    // The item animation gets the first chance to change the picture; the item is set directly if
    // there is none or it declines.
    if (!anim || !anim->SetItemImage(item, image, 0, 0)) item->SetImage(image);
  }
  // This path shows dial.current and not the value passed in, so a caller outside a click must
  // store the new value first.
  if (IsShuffling() || !inClick_) {
    ShowDialRotation(*dial);
    return;
  }
  QueueTurn(*dial, *item, AngleOf(*dial, value));
}

// Keeps one spin per item. Further clicks append angles to it, so the dial passes through each
// clicked position in order.
void HOMMinigameCombiRot::QueueTurn(const Dial& dial, HOMItem& item, float angle) {
  Spin* spin = FindSpin(&item);
  if (!spin) {
    auto made = std::make_unique<Spin>();
    made->item = &item;
    // The speed is fixed when the spin is made, and the turn starts from where the item stands
    // now.
    made->tracker.Init(SpinSpeed(dial), item.GetRotation());
    // The tracker's target must match the front of the queue, because AdvanceSpin measures the
    // distance to the first and snaps to the second.
    made->tracker.target = angle;
    spin = made.get();
    spins_.push_back(std::move(made));
  }
  spin->targets.push_back(angle);
}

void HOMMinigameCombiRot::ShowDialRotation(Dial& dial) {
  HOMItem* item = dial.item.Get();
  if (!item || dial.count < 1) return;
  // Sets the exact angle of the current value, which also removes any error left by a spin.
  item->SetRotation(AngleOf(dial, dial.current), RotationTarget::kViaState);
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (darkenIncorrect_ && options) options->GetItemTint(item, IsDialCorrect(dial) ? !kRotDim : kRotDim);
  InitUI();
}

// Moves one spin by a frame and returns true once its last target is reached. The queue must not
// be empty, which the callers check beforehand. The rotating switch lock uses it too.
bool HOMMinigameCombiRot::AdvanceSpin(Spin& spin, HOMItem& item, float dt) {
  math::AngleTracker& tracker = spin.tracker;
  tracker.Update(dt);
  // Arrived means that less than one frame's travel is left: at 180 degrees a second and a dt of
  // 0.02 that is under 3.6 degrees. Snapping then keeps the dial from overshooting.
  const bool arrived = tracker.Distance() < dt * tracker.speed;
  item.SetRotation(arrived ? spin.targets.front() : tracker.angle, RotationTarget::kViaState);
  if (!arrived) return false;
  // The next leg starts from the rotation the item reports, so the tracker and the item agree.
  tracker.angle = tracker.target = item.GetRotation();
  spin.targets.pop_front();
  if (spin.targets.empty()) return true;
  tracker.target = spin.targets.front();
  return false;
}

void HOMMinigameCombiRot::Tick(float dt) {
  // Walked from the back, so erasing a spin does not shift those still to be visited.
  for (size_t i = spins_.size(); i-- > 0;) {
    Spin& spin = *spins_[i];
    HOMItem* item = spin.item.Get();
    Dial* dial = FindDial(item);
    // A spin whose dial or item has gone can never finish and would keep the game busy.
    if (!dial || spin.targets.empty()) {
      spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!AdvanceSpin(spin, *item, dt)) continue;
    spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
    // The tint is renewed only now, so a dial does not brighten or darken until it has stopped
    // turning.
    ShowDialRotation(*dial);
  }
  // The base ticks last and so sees this frame's finished spins as gone.
  HOMMinigameCombi::Tick(dt);
}

int HOMMinigameCombiRot::HandleDialClick(HOMItem* item, DialTurn turn) {
  const Dial* dial = FindDial(item);
  const Spin* spin = FindSpin(item);
  // Limits how far clicks can run ahead of the picture: a dial with 8 positions takes clicks until
  // 9 targets wait and ignores the next one.
  if (dial && spin && static_cast<int>(spin->targets.size()) > dial->count) return kRotClickIgnored;
  const bool wasInClick = inClick_;
  // Tells ShowDialValue to queue a spin for the value this click produces instead of jumping to
  // it.
  inClick_ = true;
  const int answer = HOMMinigameCombi::HandleDialClick(item, turn);
  inClick_ = wasInClick;
  return answer;
}

bool HOMMinigameCombiRot::IsBusy() const { return !spins_.empty() || HOMMinigameCombi::IsBusy(); }

bool HOMMinigameCombiRot::CanResetNow() const {
  return spins_.empty() && IsResettable() && !IsEffectRunning(false);
}

void HOMMinigameCombiRot::EndGame() {
  HOMMinigameCombi::EndGame();
  spins_.clear();
}

void HOMMinigameCombiRot::OnWin() {
  // Does nothing while an effect runs, so a repeated call does not queue the same clicks twice.
  if (IsEffectRunning(false)) return;
  std::vector<HOMItem*> clicks;
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    HOMItem* item = dial->item.Get();
    // Dials with a combination are left out here, since clicks alone do not describe their turns;
    // the watcher solves them below.
    if (!item || IsDialCorrect(*dial) || FindCombination(*dial)) continue;
    // One entry per click: a dial three clicks from its solution puts its item in the list three
    // times in a row.
    clicks.insert(clicks.end(), static_cast<size_t>(ClicksToSolution(*dial)), item);
  }
  if (!clicks.empty()) {
    QueueItemAnim(CreateAutoClickStep(this, clicks, kRotDefaultClickInterval, kRotClicksWithoutWaiting));
  }
  if (IsCombinationLock() && GetWatcher()) {
    GetWatcher()->GetCombinations().SolveAll();
    GetWatcher()->RefreshDisplays();
  }
}

// Turns the dial straight to the combination's next target, going round the way its direction asks
// for.
void HOMMinigameCombiRot::HintCombination(Dial& dial, num::Combination& combination) {
  const int target = combination.GetTargetValue();
  int turn = target - dial.current;
  // A negative direction needs a turn that is not negative: with 10 positions, going from 7 to 2
  // gives -5, which becomes 5. The next line mirrors this, so 2 to 7 gives 5 and becomes -5.
  if (combination.GetDirection() < 0 && turn < 0) turn += dial.count;
  if (combination.GetDirection() > 0 && turn > 0) turn -= dial.count;
  const bool wasInClick = inClick_;
  inClick_ = true;
  // dial.current still holds the old value here; that is fine because, within a click, the angle
  // comes from the value passed in.
  ShowDialValue(dial.item.Get(), dial.name, target);
  inClick_ = wasInClick;
  TurnCombination(dial, turn, -1);
  dial.current = target;
}

int HOMMinigameCombiRot::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kRotNoHint;
  std::vector<Dial*> candidates;
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    HOMItem* item = dial->item.Get();
    // A turning dial is passed over, so the hint does not add to a spin that is still playing.
    if (item && !IsDialCorrect(*dial) && !FindSpin(item)) candidates.push_back(dial.get());
  }
  if (candidates.empty()) return kRotNoHint;
  Dial& dial = *candidates[static_cast<size_t>(CRand()) % candidates.size()];
  if (num::Combination* combination = IsCombinationLock() ? FindCombination(dial) : nullptr) {
    HintCombination(dial, *combination);
    // The dial has been turned, but nothing was queued and no item is highlighted, so the answer
    // is that no hint is showing.
    return kRotNoHint;
  }
  HOMItem* item = dial.item.Get();
  QueueItemAnim(CreateAutoClickStep(this, std::vector<HOMItem*>(static_cast<size_t>(ClicksToSolution(dial)), item),
                                    kRotDefaultClickInterval, kRotClicksWithoutWaiting));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
  return kRotHintShown;
}

// ---- the drag lock ----

HOMMinigameCombiDragRot::HOMMinigameCombiDragRot(HOMRoom* room) : HOMMinigameCombiRot(room) {
  // The listeners sit on the shared item registry and carry a plain pointer to this game, so the
  // destructor must take them off.
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDragStarted.SetListener(this, &OnDragStarted, nullptr);
  registry.OnDragEnded.SetListener(this, &OnDragEnded, nullptr);
}

HOMMinigameCombiDragRot::~HOMMinigameCombiDragRot() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDragStarted.RemoveListener(this);
  registry.OnDragEnded.RemoveListener(this);
}

void HOMMinigameCombiDragRot::OnDragStarted(HOMItem* /*sender*/, void* listener, void* /*userData*/) {
  // Set for a drag of any item, not only of a dial.
  static_cast<HOMMinigameCombiDragRot*>(listener)->dragging_ = true;
}

void HOMMinigameCombiDragRot::OnDragEnded(HOMItem* sender, void* listener, void* /*userData*/) {
  auto* game = static_cast<HOMMinigameCombiDragRot*>(listener);
  // Cleared before the drop is handled; otherwise a win or busy check made during the drop would
  // still see a drag.
  game->dragging_ = false;
  game->DropDial(sender);
}

void HOMMinigameCombiDragRot::DropDial(HOMItem* item) {
  Dial* dial = FindDial(item);
  if (!dial || dial->count < 2) return;
  float angle = item->GetRotation();
  math::SnapToSteps(angle, dial->count, 0.0f, kRotFullTurn);
  // The remainder covers an angle snapped to a full turn: with 8 positions 360 gives 8, which
  // wraps to 0, while 90 gives 2.
  const int value = static_cast<int>(angle / (kRotFullTurn / static_cast<float>(dial->count))) % dial->count;
  const int old = dial->current;
  // Must be stored before the value is shown: a drop is no click, so ShowDialValue uses
  // dial->current.
  dial->current = value;
  ShowDialValue(item, dial->name, value);
  int change = value - old;
  const HOMItemState* state = item->GetItemState();
  const int sign = state ? state->GetRotationDirection() : 0;
  // Puts back the way the player turned: with 10 positions, going from 8 to 1 in the positive
  // direction gives -7, which becomes 3. The next line does the same for the negative direction.
  if (sign > 0 && change < 0) change += dial->count;
  if (sign < 0 && change > 0) change -= dial->count;
  TurnCombination(*dial, change, old);
  if (IsDialCorrect(*dial)) {
    ReportCorrect(item, true);
  } else {
    OnItemWrong(item);
  }
}

int HOMMinigameCombiDragRot::HandleDialClick(HOMItem* item, DialTurn turn) {
  // An item with a state is dragged, so a direct click on it is refused. Clicks from the hint or
  // the skip pass, because their step is still queued.
  if (GetQueuedStepCount() == 0 && FindDial(item) && item->GetItemState()) return kRotRefused;
  return HOMMinigameCombiRot::HandleDialClick(item, turn);
}

void HOMMinigameCombiDragRot::ShuffleDials() {
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    HOMItem* item = dial->item.Get();
    HOMItemState* state = item ? item->GetItemState() : nullptr;
    // A zero-time update lets a pending state be handled before the shuffle turns the item through
    // its state.
    if (state && !state->GetPendingName().empty()) state->Update(0.0f);
  }
  HOMMinigameCombiRot::ShuffleDials();
}

bool HOMMinigameCombiDragRot::IsBusy() const { return dragging_ || HOMMinigameCombiRot::IsBusy(); }

void HOMMinigameCombiDragRot::OnWin() {
  // A call made in mid-drag is dropped, not kept for later.
  if (!dragging_) HOMMinigameCombiRot::OnWin();
}

int HOMMinigameCombiDragRot::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (dragging_) return kRotRefused;
  return HOMMinigameCombiRot::ShowHint(target);
}

void HOMMinigameCombiDragRot::EndRound() {
  HOMMinigameCombiRot::EndRound();
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    if (HOMItem* item = dial->item.Get()) item->SetActive(false);
  }
}

void HOMMinigameCombiDragRot::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameCombiRot::RenderDebug(origin, scale);
  FontManager& fonts = FontManager::Instance();
  for (const std::unique_ptr<Dial>& dial : GetDials()) {
    if (const HOMItem* item = dial->item.Get()) {
      fonts.Print(item->GetCenter(Placement::kAbsolute), "%i : %i", dial->current, dial->correct);
    }
  }
}

// ---- the cross-trigger locks ----

HOMMinigameCombiXTrig::HOMMinigameCombiXTrig(HOMRoom* room) : HOMMinigameCombi(room) {}

HOMMinigameCombiXTrig::~HOMMinigameCombiXTrig() = default;

int HOMMinigameCombiXTrig::HandleDialClick(HOMItem* item, DialTurn turn) {
  if (CombiClicksOneDial(*this, inTrigger_, inHint_)) return HOMMinigameCombi::HandleDialClick(item, turn);
  // The clicked item is screened once, before its group starts; the members' own clicks take the
  // path above.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  // With no starter, TriggerGroups gets null and answers that the click was ignored.
  return TriggerGroups(CombiGroupStarter(*this, item), turn);
}

int HOMMinigameCombiXTrig::TriggerGroups(Dial* dial, DialTurn turn) {
  return TriggerCombiGroups(*this, inTrigger_, dial, turn);
}

void HOMMinigameCombiXTrig::CollectGroup(std::vector<Dial*>& list, const std::string& group) const {
  CollectCombiGroup(*this, list, group);
}

int HOMMinigameCombiXTrig::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  const bool wasInHint = inHint_;
  // Covers clicks made inside the hint call itself. Clicks it queues for later are recognised by
  // the queued step count.
  inHint_ = true;
  const int answer = HOMMinigameCombi::ShowHint(target);
  inHint_ = wasInHint;
  return answer;
}

HOMMinigameCombiXTrigRot::HOMMinigameCombiXTrigRot(HOMRoom* room) : HOMMinigameCombiRot(room) {}

HOMMinigameCombiXTrigRot::~HOMMinigameCombiXTrigRot() = default;

int HOMMinigameCombiXTrigRot::HandleDialClick(HOMItem* item, DialTurn turn) {
  // The single-dial path goes through the rotating lock's handler, so each member of the group
  // gets its own spin and its own limit on waiting turns.
  if (CombiClicksOneDial(*this, inTrigger_, inHint_)) return HOMMinigameCombiRot::HandleDialClick(item, turn);
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  return TriggerGroups(CombiGroupStarter(*this, item), turn);
}

int HOMMinigameCombiXTrigRot::TriggerGroups(Dial* dial, DialTurn turn) {
  return TriggerCombiGroups(*this, inTrigger_, dial, turn);
}

void HOMMinigameCombiXTrigRot::CollectGroup(std::vector<Dial*>& list, const std::string& group) const {
  CollectCombiGroup(*this, list, group);
}

int HOMMinigameCombiXTrigRot::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  const bool wasInHint = inHint_;
  inHint_ = true;
  const int answer = HOMMinigameCombiRot::ShowHint(target);
  inHint_ = wasInHint;
  return answer;
}

}  // namespace hom
