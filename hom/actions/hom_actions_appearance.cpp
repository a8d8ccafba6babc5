/*
 * Carries out the keywords that fade, scale, glow, hint or flag a scene item. Execute checks the
 * item, reads the duration or flag from the record and prepares the item. For fades and scales,
 * Tick then publishes a value between from and to, and OnStop leaves the item in its final state.
 * Hints and attribute changes need no time and mark themselves done within Execute. The creators
 * at the end fix the from and to values or the attribute, so several keywords share one class.
 */
#include "hom/actions/hom_actions_appearance.h"

#include <cmath>
#include <string>

#include "core/log.h"
#include "hom/actions/hom_actions.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/data_text.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx.h"

namespace hom {
namespace {

// Below this an alpha or a scale counts as nothing.
constexpr float kNothing = 0.001f;

void PlayDropSound(HOMItem& item) {
  HOMRoom* room = item.GetRoom();
  // An item without a room makes no sound, nor does one hidden while its room is still loading.
  if (!room || room->IsLoading()) return;
  HOMAudioManager::Instance().PlayItemSound(&item, kSoundOnDrop, HOMAudioManager::GenericSound::kAllowed);
}

// The item state store remembers the item as not visible before its fade has ended.
void RecordHidden(HOMItem& item) {
  HOMItemStateStore::FlagChange change;
  change.visible = 0;
  HOMItemStateStore::Instance().SetItemFlags(item, change);
}

// Sets the item's own visible flag; the item recomputes its visibility and records the change.
void MakeVisible(HOMItem& item) {
  if (!item.IsVisibleFlagSet()) item.SetVisible(true);
}

bool ReaddsSparkles() {
  const HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->readdsSparkles;
}

}  // namespace

// ---- SHOW_ITEM, HIDE_ITEM, DELETE_ITEM ----

HOMActionShowItem::HOMActionShowItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, float fromAlpha,
                                     float toAlpha, Deletes deletes)
    : HOMAction(target, record, room),
      from(fromAlpha),
      to(toAlpha),
      restoreAlpha(target ? target->GetAlpha() : 1.0f),
      deleteItem(deletes == Deletes::kYes) {}

// The end value alone tells the direction: a fade to 0 hides, a fade to 1 shows.
bool HOMActionShowItem::Hides() const { return to < kNothing; }

void HOMActionShowItem::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  if (!item) {
    done = true;
    LogActionMessage(MSG_BADDATA, record.name + (Hides() ? " Invalid item passed to HIDE_ITEM: "
                                                         : " Invalid item passed to SHOW_ITEM: ") +
                                      record.targetItem);
    return;
  }
  // An empty Var1 gives one second; an explicit 0 or a negative number takes the instant path.
  float duration = StrToFloatDefault(record.value1, 1.0f);
  if (duration <= 0.0f) {
    // An instant fade leaves its final state now but stays pending until its run timer (4 s)
    // ends, blocking the player meanwhile, as the data was written for.
    instant_ = true;
    if (Hides()) {
      PlayDropSound(*item);
    } else {
      BeginShowing();
    }
    // OnStop is called directly to apply the final state, and done stays unset so that the action
    // keeps blocking.
    OnStop();
    return;
  }
  // The takeover must come before BeginShowing, because it reads whether the item is visible, and
  // before from is used below, because it may change from. Deleting ignores Var2.
  if (!deleteItem && !record.value2.empty()) duration = TakeOverRunningFade(duration);
  if (!Hides()) {
    BeginShowing();
    item->SetAlpha(from);
  } else {
    PlayDropSound(*item);
    RecordHidden(*item);
  }
  // The channel starts at from, so the item has the right value even before the first Tick.
  value1 = from;
  runTimer = math::Counter(duration);
}

void HOMActionShowItem::BeginShowing() {
  // A shown item needs its visible flag set and its hidden flag cleared; the visibility is worked
  // out again only after both.
  MakeVisible(*item);
  item->SetHidden(false);
  item->UpdateVisibility(false);
}

float HOMActionShowItem::TakeOverRunningFade(float duration) {
  bool found = false;
  for (const auto& action : item->GetActionRunner().GetPending()) {
    // This action may itself be in the pending list and must not finish itself; actions that drive
    // no alpha are left running.
    if (action.get() == this || !action->HasValue1()) continue;
    action->Finish();
    found = true;
  }
  if (!found) return duration;
  // Read after the other fades have finished, so it sees the state they left. An invisible item
  // counts as alpha 0, whatever alpha it has stored.
  const float newFrom = item->IsVisible() ? item->GetAlpha() : 0.0f;
  const float oldDistance = std::fabs(to - from);
  done = false;
  // Keeps the speed of the full fade over the shorter way. A 2 s show from 0 to 1 that finds the
  // item visible at 0.4 has 0.6 left and takes 1.2 s. Equal from and to would divide by zero, so
  // the duration then stays as it is.
  if (oldDistance > 0.0f) duration *= std::fabs(to - newFrom) / oldDistance;
  from = newFrom;
  return duration;
}

void HOMActionShowItem::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Linear between the two ends: at progress 0.25 a hide from 1 to 0 publishes 0.75.
  value1 = from + runTimer.GetProgress() * (to - from);
}

void HOMActionShowItem::OnStop() {
  if (!item) return;
  if (Hides()) {
    // The alpha is given back once the item is invisible, so a later SET_VISIBLE, which does not
    // touch alpha, shows it as it was when this action was built.
    item->SetVisible(false);
    item->SetAlpha(restoreAlpha);
  } else {
    item->SetAlpha(to);
  }
  // An instant delete has killed the item already when its timer ends.
  if (deleteItem && !item->IsDeleted()) item->SetDeleted(true);
}

// ---- GROW_ITEM, SHRINK_ITEM ----

void HOMActionScaleItem::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  if (!item) {
    done = true;
    LogActionMessage(MSG_ERROR, "No valid item passed to Action_Scale " + record.value1);
    return;
  }
  const float duration = StrToFloatDefault(record.value1, 1.0f);
  if (duration <= 0.0f) {
    if (to < kNothing) PlayDropSound(*item);
    OnStop();
    return;
  }
  // A growing item must be visible from the start. A shrinking one keeps its visible flag until
  // OnStop, while the state store already has it as hidden.
  if (to > kNothing) {
    MakeVisible(*item);
  } else {
    PlayDropSound(*item);
    RecordHidden(*item);
  }
  // Set before the first Tick, so a growing item does not begin with another scale.
  value3 = from;
  runTimer = math::Counter(duration);
}

void HOMActionScaleItem::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Halfway through, both a grow from 0 to 1 and a shrink from 1 to 0 publish 0.5.
  value3 = from + runTimer.GetProgress() * (to - from);
}

void HOMActionScaleItem::OnStop() {
  // Only shrinking has something to finish; a grown item stays as it is. The flag test avoids
  // hiding an item that is hidden already.
  if (item && to <= kNothing && item->IsVisibleFlagSet()) item->SetVisible(false);
}

// ---- GLOW_ITEM, DEMO_GLOW ----

void HOMActionGlowItem::Execute() {
  if (!item) {
    LogActionMessage(MSG_ERROR, "No valid item to glow!");
    done = true;
    return;
  }
  const std::string& seconds = ActionRecord(*this).value1;
  // Glow times are whole seconds: 2.5 glows for 2.
  const int whole = seconds.empty() ? 0 : StrToIntDefault(seconds, 0);
  // Zero, a negative number or an empty Var1 leaves the run timer as it was, such as the one
  // second that CreateDemoGlowAction sets.
  if (whole > 0) runTimer = math::Counter(static_cast<float>(whole));
  item->SetGlowing(true, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
}

void HOMActionGlowItem::OnStop() {
  // The item is tested again because it may be null here too: Execute also finishes an action that
  // has no item.
  if (item) item->SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
}

// ---- HINT_ITEM, HINT_ITEM_TUTORIAL ----

void HOMActionHintItem::Execute() {
  // Without an item or a room the action stays pending until its run timer ends.
  if (!item) {
    LogActionMessage(MSG_ERROR, "No valid item to hint!");
    return;
  }
  if (!room) {
    LogActionMessage(MSG_ERROR, "No valid room to hint item!");
    return;
  }
  room->ShowHintOnItem(item, 0);
  // Without a running effect the tutorial variant does the same as the plain hint.
  HOMTutorialFXBase* spotlight = tutorial ? HOMTutorial::CurrentEffect() : nullptr;
  if (spotlight) FocusOnItem(*spotlight, *item);
  done = true;
}

// ---- the item attributes ----

void HOMActionItemAttribute::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (!item) {
    LogActionMessage(MSG_BADDATA, record.name + " Set Item Attribute cannot find item " + record.targetItem + "!");
    return;
  }
  // Only the first character counts: "1" is true and "0" is false, but "false" is true as well.
  const bool value = !record.value1.empty() && record.value1[0] != '0';
  switch (attribute) {
    case Attribute::kActive:
      if (value != item->IsActive()) item->SetActive(value);
      // Called even when the flag did not change, so repeating SET_ACTIVE on a sparkling item can
      // bring its sparkle back.
      ReaddSparkle();
      break;
    case Attribute::kVisible:
      if (value != item->IsVisible()) {
        item->SetVisible(value);
        // The hidden flag always goes opposite to the visible one here, and both are set before
        // the visibility is updated.
        item->SetHidden(!value);
        item->UpdateVisibility(false);
      }
      ReaddSparkle();
      break;
    case Attribute::kKill:
      item->SetDeleted(true);
      break;
    case Attribute::kHinting:
      // State is recorded only for a real change; setting the same value again writes nothing.
      if (value != item->HasHint()) {
        item->SetHintEnabled(value);
        item->RecordState();
      }
      break;
    case Attribute::kSparkling:
      if (value == item->IsSparkling()) break;
      item->SetSparkling(value);
      item->RecordState();
      // Switching on shows the sparkle only if ReaddSparkle's conditions hold. Switching off ends
      // the running effect, which needs a room and an effect name in the item's data. The flag
      // itself is recorded in either case.
      if (value) {
        ReaddSparkle();
      } else if (room && item->GetInfo() && !item->GetInfo()->SparkleFX.empty()) {
        room->StopEffectItems(item->GetInfo()->SparkleFX, item, EffectEnd::kFinish);
      }
      break;
    case Attribute::kGlowing:
      if (value != item->GlowsOnHover()) {
        item->SetGlowsOnHover(value);
        item->RecordState();
      }
      break;
  }
}

void HOMActionItemAttribute::ReaddSparkle() {
  // The flag is read from the item at this moment, so callers must set it before they call.
  if (item->IsSparkling() && room && ReaddsSparkles()) room->ShowSparkle(item);
}

// ---- creators ----

std::unique_ptr<HOMAction> CreateShowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionShowItem>(target, record, room, 0.0f, 1.0f, HOMActionShowItem::Deletes::kNo);
}
std::unique_ptr<HOMAction> CreateHideItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionShowItem>(target, record, room, 1.0f, 0.0f, HOMActionShowItem::Deletes::kNo);
}
// The same fade as HIDE_ITEM; only the kYes makes OnStop delete the item at the end.
std::unique_ptr<HOMAction> CreateDeleteItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionShowItem>(target, record, room, 1.0f, 0.0f, HOMActionShowItem::Deletes::kYes);
}
std::unique_ptr<HOMAction> CreateGrowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionScaleItem>(target, record, room, 0.0f, 1.0f);
}
std::unique_ptr<HOMAction> CreateShrinkItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionScaleItem>(target, record, room, 1.0f, 0.0f);
}
std::unique_ptr<HOMAction> CreateGlowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionGlowItem>(target, record, room);
}
std::unique_ptr<HOMAction> CreateDemoGlowAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  auto action = std::make_unique<HOMActionGlowItem>(target, record, room);
  // Set before Execute runs, so a positive whole number in Var1 still replaces this second.
  action->runTimer = math::Counter(1.0f);
  return action;
}
std::unique_ptr<HOMAction> CreateHintItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionHintItem>(target, record, room, HOMActionHintItem::Tutorial::kNo);
}
std::unique_ptr<HOMAction> CreateHintItemTutorialAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionHintItem>(target, record, room, HOMActionHintItem::Tutorial::kYes);
}

namespace {

// Taking the attribute as a template argument leaves the three parameters that every creator has,
// and the compiler makes one function per attribute.
template <HOMActionItemAttribute::Attribute kWhich>
std::unique_ptr<HOMAction> CreateAttribute(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionItemAttribute>(target, record, room, kWhich);
}

}  // namespace

std::unique_ptr<HOMAction> CreateSetActiveAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kActive>(target, record, room);
}
std::unique_ptr<HOMAction> CreateSetVisibleAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kVisible>(target, record, room);
}
std::unique_ptr<HOMAction> CreateKillItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kKill>(target, record, room);
}
std::unique_ptr<HOMAction> CreateEnableHintingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kHinting>(target, record, room);
}
std::unique_ptr<HOMAction> CreateEnableSparklingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kSparkling>(target, record, room);
}
std::unique_ptr<HOMAction> CreateEnableGlowingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return CreateAttribute<HOMActionItemAttribute::Attribute::kGlowing>(target, record, room);
}

}  // namespace hom
