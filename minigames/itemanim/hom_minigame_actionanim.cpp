/*
 * Answers a mini-game's item events by running action strings from a data table in place of a
 * built-in movement. Setup picks the record, RunPieceEvent finds the item's entry and its string
 * for the event, and RunEvent tests the condition, notes any block and starts the actions. Blocks
 * stay in blocks_, with gameBlocks_ counting those that hold up the whole game, until Update finds
 * the item's action queue empty or CancelItem drops them. The methods for two items go through
 * RunPairEvent, which runs the event for each of them in turn.
 */
#include "minigames/itemanim/hom_minigame_actionanim.h"

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action_complexlogic.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// The keys of the events' action strings, in the order of MinigameActionEvent.
constexpr const char* kMinigameActionKeys[kMinigameActionEventCount] = {
    "OnStart",   "OnEnd",         "OnReveal",      "OnRemove", "OnMoveTo",  "OnCorrect",    "OnWrong",
    "OnSwap",    "OnChangeImage", "OnToggleImage", "OnRotate", "OnConnect", "OnDisconnect", "OnReset",
};

}  // namespace

// ---- table ----

const MinigameActionAnimInfo::ActionEntry* MinigameActionAnimInfo::EntryFor(const std::string& itemName) const {
  if (!itemName.empty()) {
    // Both names are lowered, so an item "Key" finds an entry written "KEY". An item without an
    // entry of its own, or with an empty name, falls through to the default entry, and the result
    // is null when there is none.
    const std::string wanted = ToLower(itemName);
    for (const ActionEntry& entry : entries) {
      if (ToLower(entry.Item) == wanted) return &entry;
    }
  }
  return defaultEntry ? &*defaultEntry : nullptr;
}

void MinigameActionAnimData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  MinigameActionAnimInfo::ActionEntry read;
  read.Item = script::GetString(entry, "Item", "");
  read.Condition = script::GetString(entry, "Condition", "");
  for (size_t i = 0; i < kMinigameActionEventCount; ++i) {
    // The loop index doubles as the event's number, so the key table and MinigameActionEvent have
    // to change together.
    read.actions[i] = script::GetString(entry, kMinigameActionKeys[i], "");
  }
  read.BlockItem = script::GetBool(entry, "BlockItem", false);
  read.BlockGame = script::GetBool(entry, "BlockGame", false);
  read.BlockAnim = script::GetBool(entry, "BlockAnim", false);
  read.RunOnce = script::GetBool(entry, "RunOnce", false);
  // Rows with the same Name collect in one record, and each adds either one item entry or the
  // default entry, which is the row without an Item.
  MinigameActionAnimInfo& group = FindOrAddRecord(name, &MinigameActionAnimInfo::Name);
  if (read.Item.empty()) {
    // The first default entry stays and a later one is logged and dropped.
    if (group.defaultEntry) {
      LOG_BADDATA("Minigame action anim '" << group.Name << "' has more than one default entry!!");
      return;
    }
    group.defaultEntry = read;
    return;
  }
  const std::string item = ToLower(read.Item);
  const bool known = std::any_of(group.entries.begin(), group.entries.end(),
                                 [&item](const MinigameActionAnimInfo::ActionEntry& e) { return ToLower(e.Item) == item; });
  // The first entry for an item wins here too, but a repeat is dropped without a message; names
  // that differ just in case count as the same item.
  if (!known) group.entries.push_back(read);
}

// ---- animation ----

HOMMinigameActionAnim::~HOMMinigameActionAnim() = default;

HOMMinigameItemAnim* HOMMinigameActionAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameActionAnim(minigame);
}

void RegisterActionItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameActionAnim::Make, "actionanim", false);
}

void HOMMinigameActionAnim::Setup() {
  std::string name = GetParameterText();
  const HOMMinigameBase* minigame = GetMinigame();
  // The parameter text goes first, and the mini-game's own name is used when it is empty.
  if (name.empty() && minigame && minigame->GetInfo()) name = minigame->GetInfo()->Name;
  info_ = name.empty() ? nullptr : MinigameActionAnimData::Instance().Find(name);
  // Without a record EntryOf finds nothing for any item, so each event answers false and the
  // caller carries on as if there were no animation.
  if (!info_) SetFinished();
}

void HOMMinigameActionAnim::Clear() {
  blocks_.clear();
  // The count must always equal the number of blocks whose entry has BlockGame, so it is reset
  // together with the list.
  gameBlocks_ = 0;
}

bool HOMMinigameActionAnim::IsItemBusy(HOMItem* item, int) {
  const auto it = std::find_if(blocks_.begin(), blocks_.end(),
                               [item](const BlockEntry& block) { return item && block.item.Get() == item; });
  // A block may exist for BlockGame alone, so finding one does not yet make the item busy.
  return it != blocks_.end() && it->entry->BlockItem;
}

void HOMMinigameActionAnim::DropBlock(std::vector<BlockEntry>::iterator it) {
  // This balances the increment in RunEvent and has to come before the erase, after which the
  // iterator is no longer valid.
  if (it->entry->BlockGame) --gameBlocks_;
  blocks_.erase(it);
}

void HOMMinigameActionAnim::Update(float) {
  // Going backwards keeps the index right: dropping block i shifts just the blocks behind it,
  // which have been looked at already.
  for (size_t i = blocks_.size(); i-- > 0;) {
    if (!minigames::HasQueuedActions(blocks_[i].item.Get())) DropBlock(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameActionAnim::CancelItem(HOMItem* item, bool) {
  if (!item) return;
  for (size_t i = blocks_.size(); i-- > 0;) {
    // The loop does not stop at the first match, because an item gets one block for each event
    // that ran on it.
    if (blocks_[i].item.Get() == item) DropBlock(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

const MinigameActionAnimInfo::ActionEntry* HOMMinigameActionAnim::EntryOf(const HOMItem* item) const {
  if (!info_) return nullptr;
  // A null item looks up the empty name and so gets the default entry, whose actions RunEvent then
  // runs on the room.
  return info_->EntryFor(item ? item->GetName() : std::string());
}

bool HOMMinigameActionAnim::RunEvent(const MinigameActionAnimInfo::ActionEntry& entry, HOMItem* item,
                                     const std::string& action) {
  const HOMMinigameBase* minigame = GetMinigame();
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) return false;
  // A condition that does not hold ends the event before any block is noted, so the answer is
  // false and nothing waits.
  if (!entry.Condition.empty() && !HOMActionComplexLogic::Evaluate(entry.Condition, room)) return false;
  // A block is released by watching an item's queue, so without an item the block flags have no
  // effect.
  if (!item) {
    room->RunActions(action, nullptr, ActionTiming::kNow, std::string());
    return true;
  }
  if (entry.BlockItem || entry.BlockGame) {
    // The block goes in before the actions start, so the item already counts as busy while they
    // are being started. It keeps a pointer to the entry, so the record's entries must not move or
    // go away while blocks exist.
    blocks_.push_back(BlockEntry{ItemRef(item), &entry});
    if (entry.BlockGame) ++gameBlocks_;
  }
  item->RunActions(action);
  return true;
}

bool HOMMinigameActionAnim::RunPieceEvent(HOMItem* item, MinigameActionEvent event) {
  const MinigameActionAnimInfo::ActionEntry* entry = EntryOf(item);
  if (!entry || entry->ActionFor(event).empty()) return false;
  // True needs both: the actions ran and the entry has BlockAnim. Without BlockAnim the actions
  // still run, but the caller is told false and makes its own change as well.
  return RunEvent(*entry, item, entry->ActionFor(event)) && entry->BlockAnim;
}

bool HOMMinigameActionAnim::RunPairEvent(HOMItem* first, HOMItem* second, MinigameActionEvent event) {
  // The first answer is stored so that a true one does not keep the second item's event from
  // running, as a direct || would.
  const bool firstAnswer = RunPieceEvent(first, event);
  const MinigameActionAnimInfo::ActionEntry* entry = EntryOf(second);
  // RunOnce applies when both items lead to the very same entry, as two items that fall back on
  // the default do. Items with entries of their own each run theirs. The second is left out even
  // if the first ran nothing, for example because its condition failed.
  if (entry && entry->RunOnce && entry == EntryOf(first)) return firstAnswer;
  const bool secondAnswer = RunPieceEvent(second, event);
  return firstAnswer || secondAnswer;
}

bool HOMMinigameActionAnim::ShowItem(HOMItem* item, int, int) { return RunPieceEvent(item, MinigameActionEvent::kStart); }

bool HOMMinigameActionAnim::HideItem(HOMItem* item, int, int) { return RunPieceEvent(item, MinigameActionEvent::kEnd); }

bool HOMMinigameActionAnim::ShowItemAt(HOMItem* item, const Vec2*) {
  return RunPieceEvent(item, MinigameActionEvent::kReveal);
}

bool HOMMinigameActionAnim::HideItemAt(HOMItem* item, const Vec2*) {
  return RunPieceEvent(item, MinigameActionEvent::kRemove);
}

bool HOMMinigameActionAnim::MoveItem(HOMItem* item, Vec2, HOMItem* other, HOMLayoutWaypoint*) {
  return RunPairEvent(item, other, MinigameActionEvent::kMoveTo);
}

bool HOMMinigameActionAnim::NotifyItem(HOMItem* item, int) { return RunPieceEvent(item, MinigameActionEvent::kCorrect); }

bool HOMMinigameActionAnim::OnItemWrong(HOMItem* item, int) { return RunPieceEvent(item, MinigameActionEvent::kWrong); }

bool HOMMinigameActionAnim::SwapItems(HOMItem* item1, HOMItem* item2, int, int, const HOMLayoutWaypoint*,
                                      const HOMLayoutWaypoint*, const Vec2&, const Vec2&, int, int) {
  return RunPairEvent(item1, item2, MinigameActionEvent::kSwap);
}

bool HOMMinigameActionAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int, int, const Vec2&, const Vec2&, int,
                                         int) {
  // Moving a pair has no event of its own and runs the same OnSwap string as SwapItems.
  return RunPairEvent(item1, item2, MinigameActionEvent::kSwap);
}

bool HOMMinigameActionAnim::SetItemImage(HOMItem* item, const std::string&, int, int) {
  // The new image's name is not passed on. With BlockAnim set, the caller leaves the image alone,
  // so the actions have to change it.
  return RunPieceEvent(item, MinigameActionEvent::kChangeImage);
}

bool HOMMinigameActionAnim::SetItemImageEx(HOMItem* item, const std::string&, bool, int, int) {
  return RunPieceEvent(item, MinigameActionEvent::kToggleImage);
}

bool HOMMinigameActionAnim::RotateItem(HOMItem* item, float, float, const Vec2&, bool, int) {
  return RunPieceEvent(item, MinigameActionEvent::kRotate);
}

bool HOMMinigameActionAnim::LinkItems(HOMItem* item1, HOMItem* item2) {
  return RunPairEvent(item1, item2, MinigameActionEvent::kConnect);
}

bool HOMMinigameActionAnim::UnlinkItems(HOMItem* item1, HOMItem* item2) {
  return RunPairEvent(item1, item2, MinigameActionEvent::kDisconnect);
}

// There is no answer to give here, so BlockAnim has no effect on OnReset.
void HOMMinigameActionAnim::ReleaseItem(HOMItem* item, bool) { RunPieceEvent(item, MinigameActionEvent::kReset); }

}  // namespace hom
