// The room's hint button, sparkles, tooltips and combination tips.
#include <string>
#include <vector>

#include "core/localize.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/checkpoints/hom_checkpoint_hint.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/items/hom_item_state_logic.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"
#include "hom/tutorial/hom_tutorial.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// How long tips stay.
constexpr float kTipSeconds = 4.0f;
// The item-state use kind whose switch lets dropped items and combination targets through the
// item-state logic, and the one for a held item used on a scene item.
constexpr int kHintItemStateUseKind = 0;
// CollectCombinationTargets and OnItemDropped test this kind, while UseHeldItemOn tests the other,
// so the two can be switched separately.
constexpr int kItemStateDropKind = 1;
// Above this autosave level a use of a held item saves the game.
constexpr int kUseAutosaveLevel = 3;

// The only entry, or one drawn at random.
template <typename T>
const T& ChooseOne(const std::vector<T>& list) {
  // The list must not be empty, or the modulo divides by zero; the callers check first. A single
  // entry is returned without drawing a random number.
  return list.size() == 1 ? list.front() : list[static_cast<size_t>(CRand()) % list.size()];
}

bool SameHintText(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// Asks quietly, because callers run it over many items merely to find candidates.
bool PassesPrerequisitesQuietly(HOMItem* item) {
  return HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
}

bool TutorialAllows(const std::string& name) {
  const HOMTutorial* running = HOMTutorial::GetCurrent();
  return !running || running->IsItemAllowed(name);
}

// The hintable items of the highest priority, from a best of 0; the item hinted last counts 0.
std::vector<HOMItem*> HighestPriorityItems(const std::vector<HOMItem*>& items, HintKind kind,
                                           const std::string& last) {
  std::vector<HOMItem*> kept;
  int best = 0;
  for (HOMItem* item : items) {
    if (!item->IsHintable(kind)) continue;
    // If the last hinted item has priority 5 and another has 3, the other wins, because the last
    // one counts 0. When nothing ranks above 0 the last item can be drawn again.
    const int priority = item->GetName() == last ? 0 : item->GetHintPriority();
    // Since the best starts at 0, items with a negative priority are never kept.
    if (priority < best) continue;
    // A higher priority throws out the items gathered so far, while an equal one joins them:
    // priorities 2, 5, 5 leave the two items with 5.
    if (priority > best) kept.clear();
    best = priority;
    kept.push_back(item);
  }
  return kept;
}

}  // namespace

// The last hint is kept per room name. The lookup uses find, so asking does not add an entry.
std::string HOMRoom::GetLastHintedItem() const {
  const auto found = lastHinted_.find(name_);
  return found != lastHinted_.end() ? found->second : std::string();
}

// Items designated by the checkpoint go first, without regard to priority; the room's own items
// are ranked only when none of those is left. One candidate is drawn, then shown as a combination,
// a place or a plain hint. Returns false, with the last hint unchanged, when there is no
// candidate.
bool HOMRoom::ShowHint(HintKind kind) {
  const std::string last = GetLastHintedItem();
  std::vector<HOMItem*> candidates;
  if (HOMCheckpointHint* checkpoint = HOMCheckpointHint::Instance()) {
    std::vector<HOMItem*> designated;
    checkpoint->CollectItems(designated, *this);
    for (HOMItem* item : designated) {
      // Skipping the last hinted item means that a checkpoint with only that item falls through to
      // the room's own ranking.
      if (item && item->GetName() != last) candidates.push_back(item);
    }
  }
  if (candidates.empty()) candidates = HighestPriorityItems(GetItems(), kind, last);
  if (candidates.empty()) {
    ShowHintOnItem(nullptr, 0);
    return false;
  }
  HOMItem* chosen = ChooseOne(candidates);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool combinationHints = (info_ && info_->EnableCombiHints) || (options && options->UsesCombinationHints(this));
  std::vector<HintTarget> targets;
  // When the chosen item has no target to combine with or move to, the plain hint below is used.
  if (combinationHints && CollectCombinationTargets(chosen, &targets)) {
    const HintTarget& target = ChooseOne(targets);
    if (target.partner) {
      ShowCombinationHint(chosen, target.partner);
    } else {
      ShowPositionHint(chosen, target.place1, target.place2);
    }
  } else {
    ShowHintOnItem(chosen, static_cast<int>(kind));
  }
  // Stored so that the next call passes over this item in the checkpoint's list and ranks it 0 in
  // the room's.
  lastHinted_[name_] = chosen->GetName();
  return true;
}

// With a null output this is only a test and returns at the first partner found. With a list it
// appends each target without clearing, which lets PickHintTarget gather over several items. A
// target with a partner is a combination; one without is a place in the layout.
bool HOMRoom::CollectCombinationTargets(HOMItem* item, std::vector<HintTarget>* out) {
  if (!item) return false;
  bool found = false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMItemStateLogic* logic = HOMItemStateLogic::Instance();
  const CombinationItemInfo* combinations = RoomTables::Combinations().FindItem(item->GetName());
  if (options && options->IsKindEnabled(kItemStateDropKind) && logic && combinations) {
    for (const CombinationInfo* record : combinations->combinations) {
      // A record may name the item on either side, so the other side is the partner. The
      // comparison ignores case: for the pair "Key" and "Lock", an item named "key" gets "Lock".
      const std::string& other = SameHintText(record->itemA, item->GetName()) ? record->itemB : record->itemA;
      HOMItem* partner = FindItem(other, NeighbourSearch::kThisRoom);
      // The test drop is evaluated last, after the partner is known to exist and to be visible,
      // active and past its prerequisites.
      if (!partner || !partner->IsVisible() || !partner->IsActive() || !PassesPrerequisitesQuietly(partner) ||
          !logic->Drop(item, partner, *this, DropMode::kTestOnly)) {
        continue;
      }
      found = true;
      if (!out) return true;
      out->push_back({item, partner, Vec2(), Vec2()});
    }
  }
  const HOMItemState* state = item->GetItemState();
  if (layout_ && state && state->HasCorrectVolume() && !state->IsInCorrectVolume()) {
    std::vector<HOMLayoutVolume*> volumes;
    if (layout_->CollectVolumes(volumes, state->GetCorrectVolumeIndex()) > 0) found = true;
    if (out) {
      // The volume's far corner is turned into a size. Corners (0.2, 0.3) and (0.5, 0.7) give the
      // place (0.2, 0.3) with size (0.3, 0.4).
      for (const HOMLayoutVolume* volume : volumes) out->push_back({item, nullptr, volume->min, volume->max - volume->min});
    }
  }
  return found;
}

// The draw is over targets, not items, so an item with three targets is three times as likely as
// one with a single target. Given an output the target is only handed back; without one its hint
// is shown. Neither way updates the last hinted item.
bool HOMRoom::PickHintTarget(HintCandidates candidates, HintTarget* out) {
  std::vector<HintTarget> targets;
  for (HOMItem* item : GetItems()) {
    const bool qualifies = candidates == HintCandidates::kHintable
                               ? item->CanHint()
                               : item->IsVisible() && item->IsActive() && PassesPrerequisitesQuietly(item);
    if (qualifies) CollectCombinationTargets(item, &targets);
  }
  if (targets.empty()) return false;
  const HintTarget& target = ChooseOne(targets);
  if (out) {
    *out = target;
  } else if (target.item) {
    if (target.partner) {
      ShowCombinationHint(target.item, target.partner);
    } else {
      ShowPositionHint(target.item, target.place1, target.place2);
    }
  }
  return true;
}

// Plays the sound, runs the hint actions and then creates the effect. Null is accepted and does
// nothing, which ShowHint relies on when it has no candidate.
void HOMRoom::ShowHintOnItem(HOMItem* item, int /*arg*/) {
  if (!item) return;
  HOMAudioManager::Instance().PlayItemSound(item, kSoundOnHint, HOMAudioManager::GenericSound::kAllowed);
  bool disableEffect = false;
  const std::string actions = RoomTables::HintActions().GetHintAction(item, &disableEffect);
  if (!actions.empty()) item->RunActions(actions);
  const ItemInfo* record = item->GetInfo();
  // The flag set by the action lookup holds back the effect only; the sound and the actions have
  // run by then.
  if (!disableEffect && record && !record->HintFX.empty()) {
    CreateItemFromItem(record->HintFX, item, item, kHintEffectLayers);
  }
}

void HOMRoom::ShowHintOnItems(const std::vector<HOMItem*>& items) {
  for (HOMItem* item : items) {
    if (item) ShowHintOnItem(item, 0);
  }
}

void HOMRoom::ShowCombinationHint(HOMItem* item, HOMItem* partner) {
  if (item) ShowHintOnItem(item, 0);
  if (partner) ShowHintOnItems({partner});
}

void HOMRoom::ShowPositionHint(HOMItem* item, const Vec2& place1, const Vec2& place2) {
  if (item) ShowHintOnItem(item, 0);
  OnPositionHint(place1, place2);
}

// Does nothing when no item passes. The tutorial is asked here rather than in CanSparkle, so a
// direct call of CanSparkle ignores it.
void HOMRoom::SparkleRandomItem() {
  std::vector<HOMItem*> candidates;
  for (HOMItem* item : GetItems()) {
    if (CanSparkle(item) && TutorialAllows(item->GetName())) candidates.push_back(item);
  }
  if (!candidates.empty()) ShowSparkle(ChooseOne(candidates));
}

bool HOMRoom::CanSparkle(HOMItem* item) {
  return item && item->GetInfo() && item->IsSparkling() && item->IsVisible() && item->IsActive() &&
         PassesPrerequisitesQuietly(item);
}

void HOMRoom::ShowSparkle(HOMItem* item) {
  const ItemInfo* record = item ? item->GetInfo() : nullptr;
  if (record && !record->SparkleFX.empty()) CreateItemFromItem(record->SparkleFX, item, item, kSparkleLayers);
}

void HOMRoom::ShowMessageWide(const std::wstring& text, float seconds, int arg) {
  ShowMessage(WideToUtf8(text), seconds, arg);
}

void HOMRoom::ShowCombineTip(const ItemInfo* held, const ItemInfo* record) {
  if (!held || !record || held->DisableCombiTooltip || record->DisableCombiTooltip) return;
  if (held->Description.empty() || record->Description.empty()) return;
  const std::string key = GetCombineTipKey();
  // Without a text under the key there is no tip. The held item's description fills the first
  // parameter and the target's the second.
  if (!lang::StrMan::Instance().Find(key)) return;
  ShowMessageWide(LocalizeNumberedParams(key, {held->Description, record->Description}), kTipSeconds, -1);
}

void HOMRoom::ShowHoverInfo(const ItemInfo* record, HOMItem* item) {
  if (record && !TutorialAllows(record->Name)) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const ItemInfo* held = HOMDragItem::Instance().GetItem();
  if ((record || item) && held && options && options->UsesHeldItemHover()) {
    // The item's own record is preferred to the one passed in. The return follows even when
    // ShowCombineTip shows nothing, so the plain description does not appear in its place.
    ShowCombineTip(held, item && item->GetInfo() ? item->GetInfo() : record);
    return;
  }
  if (!record) return;
  const std::string text = item ? item->GetDescription() : record->Description;
  // An inventory item is not described while pick-ups are locked.
  const bool pickupsLocked = HOMInteractionManager::Instance().IsInputLocked(kLockInventoryTake);
  if (text.empty() || (item && record->IsInventory && pickupsLocked)) return;
  ShowMessage(text, kTipSeconds, -1);
}

bool HOMRoom::CanCombine(HOMItem* item, const ItemInfo* held) {
  if (!item || !held || !item->GetInfo()) return false;
  const CombinationInfo* record = RoomTables::Combinations().Find(held->Name, item->GetInfo()->Name);
  if (!record) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A pair without a prerequisite can be combined, and so can any listed pair while there is no
  // store to test keywords against.
  if (record->prerequisite.empty() || !store) return true;
  return store->TestKeywords(record->prerequisite, HOMGameRMS::KeywordMatch::All, this);
}

std::string HOMRoom::GetCombineFailedText() const {
  constexpr int kDefaultTexts = 5;
  // Picks a suffix from 1 to 5: a random 12 leaves 2 modulo 5, so the key ends in "_3".
  return GetCombineFailedKey() + "_" + std::to_string(CRand() % kDefaultTexts + 1);
}

bool HOMRoom::UseHeldItemOn(HOMItem* item, const ItemInfo* held, ClickThrough through) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMItemStateLogic* logic = HOMItemStateLogic::Instance();
  if (!options || !options->IsKindEnabled(kHintItemStateUseKind) || !logic) return false;
  if (!logic->ApplyHeldItem(held, item, *this, through)) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Reached only after the logic has accepted the item, so a refused use does not save.
  if (store && KeywordHooks::Instance().AutosaveLevel() > kUseAutosaveLevel) store->Save();
  return true;
}

void HOMRoom::OnItemDropped(HOMItem* item) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMItemStateLogic* logic = HOMItemStateLogic::Instance();
  if (!item || !options || !options->IsKindEnabled(kItemStateDropKind) || !logic) return;
  const HOMItemState* state = item->GetItemState();
  if (state && state->BlocksDrop()) return;
  HOMDragItem& held = HOMDragItem::Instance();
  Vec2 point;
  PickAnchor anchor = PickAnchor::kAtPoint;
  // The state's snap point takes precedence over the cursor. The anchored pick is considered only
  // when the cursor supplies the point.
  if (!state || !state->GetSnapPoint(&point)) {
    point = input::MouseManager::Instance().GetCursorPos(0);
    if (held.GetItem() && options->PicksWithHeldItem()) anchor = PickAnchor::kAnchored;
  }
  // The dropped item must not find itself under the point.
  item->SetHidden(true);
  item->UpdateVisibility(true);
  HOMItem* target = held.Pick(point, this, PickScope::kFull, anchor);
  // Undone right after the pick and before any return, so the item cannot stay hidden and is shown
  // again by the time the logic handles the drop.
  item->SetHidden(false);
  item->UpdateVisibility(true);
  const DropMode mode = info_ && info_->EnableFailMsg ? DropMode::kWithMessages : DropMode::kQuiet;
  if (target && target->GetInfo() && logic->Drop(item, target, *this, mode)) return;
  // Reached when there is no usable target or the logic refuses the drop. The item goes home only
  // if its record asks for it; otherwise this method leaves it where it was dropped.
  if (item->GetInfo() && item->GetInfo()->ReturnOnCombineFail) {
    item->SetPosition(item->GetHomePosition(), Placement::kAbsolute);
  }
}

}  // namespace hom
