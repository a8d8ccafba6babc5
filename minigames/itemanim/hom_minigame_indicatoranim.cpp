/*
 * Lights and hides lamp items in a mini-game's room as its pieces are flagged or come to stand on
 * waypoints. Table entries are parsed into groups, and Setup picks the group named like the
 * mini-game and resolves its names and numbers into indicators. Notifications only edit the flag
 * list and mark the state dirty. The next Update then recomputes which lamps should show and
 * queues show or hide actions on those that differ. Setup has to run before Update has anything to
 * light, and a piece that moves without a notification goes unnoticed until something else marks
 * the state dirty.
 */
#include "minigames/itemanim/hom_minigame_indicatoranim.h"

#include <algorithm>

#include "core/hashed_lists.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// A piece whose top-left is this close (squared) to a waypoint's aligned place stands on it.
constexpr float kIndicatorOnWaypoint = 0.001f;
// The mini-game's item state bit of a piece it ignores.
constexpr uint32_t kIndicatorIgnoredState = 4;

// Negative durations pass the table's bounds, so they are turned into one second here: 0.5 stays
// 0.5, while 0 and -3 both become 1.
float IndicatorDuration(float seconds) { return seconds > 0.0f ? seconds : 1.0f; }

void LogMissingIndicatorItem(const std::string& name, const std::string& group) {
  LOG_BADDATA("Could not find item '" << name << "' for indicator anim '" << group << "' !!");
}

}  // namespace

// ---- table ----

void IndicatorAnimData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  // Has to be asked before FindOrAddRecord, which creates the record and would make every name
  // look known.
  const bool firstOfName = Find(name) == nullptr;
  IndicatorAnimInfo& group = FindOrAddRecord(name, &IndicatorAnimInfo::Name);
  // Later entries of the same name cannot change the group's settings. With ShowDuration 0.5 in
  // the first entry and 2 in the second, the group keeps 0.5 and gains both indicators.
  if (firstOfName) {
    const num::DataPlace place{kSource.file, name};
    group.ShowDuration = script::GetBoundedFloat(entry, "ShowDuration", group.ShowDuration,
                                                 -minigames::kMaxItemAnimSeconds, minigames::kMaxItemAnimSeconds, place);
    group.HideDuration = script::GetBoundedFloat(entry, "HideDuration", group.HideDuration,
                                                 -minigames::kMaxItemAnimSeconds, minigames::kMaxItemAnimSeconds, place);
    group.BlockAll = script::GetBool(entry, "BlockAll", group.BlockAll);
    group.BlockItems = script::GetBool(entry, "BlockItems", group.BlockItems);
    group.ProximityOnly = script::GetBool(entry, "ProximityOnly", group.ProximityOnly);
  }
  IndicatorAnimInfo::IndicatorEntry read;
  read.Item = script::GetString(entry, "Item", "");
  // An entry without an item still leaves its group and settings in the table; it just adds no
  // indicator.
  if (read.Item.empty()) return;
  num::IntList waypoints;
  waypoints.Parse(script::GetString(entry, "WaypointSet", ""));
  read.waypoints.assign(waypoints.begin(), waypoints.end());
  // "set[a, b|c]": only the bracketed names count.
  const std::string itemSet = SplitBrackets(script::GetString(entry, "ItemSet", ""), '[', ']').second;
  read.items = num::SplitListItems(itemSet);
  group.entries.push_back(read);
}

// ---- animation ----

HOMMinigameIndicatorAnim::~HOMMinigameIndicatorAnim() = default;

HOMMinigameItemAnim* HOMMinigameIndicatorAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameIndicatorAnim(minigame);
}

void RegisterIndicatorItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameIndicatorAnim::Make, "indicatoranim", false);
}

void HOMMinigameIndicatorAnim::Setup() {
  const HOMMinigameBase* minigame = GetMinigame();
  const MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!record) {
    SetFinished();
    return;
  }
  // The record is borrowed from the table, and each indicator later points into its entries, so
  // the table must outlive them unchanged.
  info_ = IndicatorAnimData::Instance().Find(record->Name);
  if (info_ && !info_->entries.empty()) {
    BuildIndicators();
    return;
  }
  LOG_BADDATA("Indicator anim data for minigame '" << (info_ ? info_->Name : "unknown") << "' does not exist!!");
  SetFinished();
}

// Appends to the indicators already held, so building again needs Clear first. A missing lamp item
// skips its whole indicator, while a missing piece or waypoint is logged and dropped from an
// indicator that otherwise works.
void HOMMinigameIndicatorAnim::BuildIndicators() {
  const HOMMinigameBase* minigame = GetMinigame();
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room || !info_) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  const HOMLayout* layout = minigame->GetLayout();
  for (const IndicatorAnimInfo::IndicatorEntry& entry : info_->entries) {
    HOMItem* item = room->FindItem(entry.Item, NeighbourSearch::kThisRoom);
    if (!item) {
      LogMissingIndicatorItem(entry.Item, info_->Name);
      continue;
    }
    Indicator indicator;
    indicator.item = item;
    indicator.entry = &entry;
    for (const std::string& name : entry.items) {
      HOMItem* listed = room->FindItem(name, NeighbourSearch::kThisRoom);
      if (listed) {
        indicator.items.emplace_back(listed);
      } else {
        LogMissingIndicatorItem(name, info_->Name);
      }
    }
    // Without a layout the loop does not run, and the lamp can be lit by flagged pieces only.
    for (size_t w = 0; layout && w < entry.waypoints.size(); ++w) {
      const int uid = entry.waypoints[w];
      HOMLayoutWaypoint* waypoint = layout->FindWaypoint(uid);
      if (waypoint) {
        indicator.waypoints.push_back(waypoint);
      } else {
        LOG_BADDATA("Could not find waypoint " << uid << " for indicator anim '" << info_->Name << "' !!");
      }
    }
    // Lamps start hidden, which agrees with the initial shown value of false; the dirty mark below
    // lets the first Update light those that already qualify.
    if (item->IsVisible()) item->SetVisible(false);
    indicators_.push_back(indicator);
  }
  dirty_ = true;
}

bool HOMMinigameIndicatorAnim::IsFlagged(const HOMItem* item) const {
  return item && std::any_of(flagged_.begin(), flagged_.end(), [item](const ItemRef& ref) { return ref.Get() == item; });
}

// Marks the state dirty even for a null item, so any such notification also has the waypoints
// tested again. Flagging twice keeps one reference, so a single unflag is enough.
void HOMMinigameIndicatorAnim::SetFlag(HOMItem* item, Flag flag) {
  dirty_ = true;
  if (!item) return;
  if (flag == Flag::kOn) {
    if (!IsFlagged(item)) flagged_.emplace_back(item);
    return;
  }
  flagged_.erase(std::remove_if(flagged_.begin(), flagged_.end(), [item](const ItemRef& ref) { return ref.Get() == item; }),
                 flagged_.end());
}

bool HOMMinigameIndicatorAnim::ShowItem(HOMItem* item, int value, int) {
  SetFlag(item, value ? Flag::kOn : Flag::kOff);
  return false;
}

// The value decides here too, not the call's name: a nonzero value flags the piece even though it
// is being hidden.
bool HOMMinigameIndicatorAnim::HideItem(HOMItem* item, int value, int extra) { return ShowItem(item, value, extra); }

bool HOMMinigameIndicatorAnim::NotifyItem(HOMItem* item, int) {
  SetFlag(item, Flag::kOn);
  return false;
}

bool HOMMinigameIndicatorAnim::HideItemAt(HOMItem* item, const Vec2*) {
  SetFlag(item, Flag::kOff);
  return false;
}

bool HOMMinigameIndicatorAnim::OnItemWrong(HOMItem* item, int) { return HideItemAt(item, nullptr); }

void HOMMinigameIndicatorAnim::ReleaseItem(HOMItem* item, bool) { SetFlag(item, Flag::kOff); }

bool HOMMinigameIndicatorAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2&, const Vec2&,
                                            int, int) {
  SetFlag(item1, a ? Flag::kOn : Flag::kOff);
  SetFlag(item2, b ? Flag::kOn : Flag::kOff);
  return false;
}

// No flag changes, but a piece may have arrived at or left a waypoint, so occupancy has to be
// worked out again.
bool HOMMinigameIndicatorAnim::ShowItemAt(HOMItem*, const Vec2*) {
  dirty_ = true;
  return false;
}

bool HOMMinigameIndicatorAnim::MoveItem(HOMItem*, Vec2, HOMItem*, HOMLayoutWaypoint*) {
  dirty_ = true;
  return false;
}

void HOMMinigameIndicatorAnim::SetItemList(std::vector<HOMItem*>&) {
  flagged_.clear();
  dirty_ = true;
}

void HOMMinigameIndicatorAnim::CancelItem(HOMItem* item, bool) {
  SetFlag(item, Flag::kOff);
  // Stops here because a null item would match references that no longer hold an item and remove
  // their indicators.
  if (!item) return;
  indicators_.erase(std::remove_if(indicators_.begin(), indicators_.end(),
                                   [item](const Indicator& indicator) { return indicator.item.Get() == item; }),
                    indicators_.end());
  for (Indicator& indicator : indicators_) {
    indicator.items.erase(std::remove_if(indicator.items.begin(), indicator.items.end(),
                                         [item](const ItemRef& ref) { return ref.Get() == item; }),
                          indicator.items.end());
  }
}

// The pointers lead into indicators_ and are good only until that vector changes. A null item
// finds nothing.
std::vector<HOMMinigameIndicatorAnim::Indicator*> HOMMinigameIndicatorAnim::FindIndicators(const HOMItem* item) {
  std::vector<Indicator*> found;
  for (Indicator& indicator : indicators_) {
    const bool lists = std::any_of(indicator.items.begin(), indicator.items.end(),
                                   [item](const ItemRef& ref) { return item && ref.Get() == item; });
    if (lists) found.push_back(&indicator);
  }
  return found;
}

bool HOMMinigameIndicatorAnim::IsBusy() {
  if (!info_ || !info_->BlockAll) return false;
  return std::any_of(indicators_.begin(), indicators_.end(),
                     [](const Indicator& indicator) { return minigames::HasQueuedActions(indicator.item.Get()); });
}

bool HOMMinigameIndicatorAnim::IsItemBusy(HOMItem* item, int) {
  if (!info_) return false;
  // BlockAll outranks BlockItems: one running lamp then makes every piece busy, listed or not.
  if (info_->BlockAll) return IsBusy();
  if (!info_->BlockItems) return false;
  const std::vector<Indicator*> listing = FindIndicators(item);
  return std::any_of(listing.begin(), listing.end(),
                     [](const Indicator* indicator) { return minigames::HasQueuedActions(indicator->item.Get()); });
}

bool HOMMinigameIndicatorAnim::Occupies(HOMItem& piece, const HOMLayoutWaypoint& waypoint) const {
  if (info_ && info_->ProximityOnly) return piece.HitTest(waypoint.GetPos());
  // Compares squared distances, which avoids a root. An offset of (0.02, 0.02) gives 0.0008 and
  // counts as standing there; (0.03, 0.02) gives 0.0013 and does not.
  const Vec2 d = piece.GetPosition(Placement::kAbsolute) - waypoint.GetAlignedPos(piece.GetSize());
  return d.x * d.x + d.y * d.y <= kIndicatorOnWaypoint;
}

void HOMMinigameIndicatorAnim::UpdateShown() {
  std::vector<HOMItem*> candidates;
  // Only visible pieces without the ignored state can occupy a waypoint. Flagged pieces are not
  // filtered this way.
  if (const HOMMinigameBase* minigame = GetMinigame()) {
    minigame->CollectItems(candidates, ~0u, VisibleItems::kOnly, kIndicatorIgnoredState);
  }
  for (Indicator& indicator : indicators_) {
    indicator.shown = std::any_of(indicator.items.begin(), indicator.items.end(),
                                  [this](const ItemRef& ref) { return IsFlagged(ref.Get()); });
    // Skipped when a flagged piece already lights the lamp, and left at the first occupied
    // waypoint.
    for (size_t w = 0; w < indicator.waypoints.size() && !indicator.shown; ++w) {
      for (HOMItem* piece : candidates) {
        if (!Occupies(*piece, *indicator.waypoints[w])) continue;
        indicator.shown = true;
        break;
      }
    }
  }
}

void HOMMinigameIndicatorAnim::Present(Indicator& indicator) {
  HOMItem* item = indicator.item.Get();
  // An item still playing its last change is asked again once it has ended.
  if (!item || minigames::HasQueuedActions(item) || indicator.shown == item->IsVisible()) return;
  if (indicator.shown) {
    // The duration travels as text with two decimals, padded to five characters: 0.5 gives
    // "show_item[ 0.50]".
    item->RunActions(FormatString("show_item[%5.2f]", IndicatorDuration(info_ ? info_->ShowDuration : 1.0f)));
  } else {
    item->RunActions(FormatString("hide_item[%5.2f]", IndicatorDuration(info_ ? info_->HideDuration : 1.0f)));
  }
}

void HOMMinigameIndicatorAnim::Update(float) {
  if (dirty_) {
    dirty_ = false;
    UpdateShown();
  }
  // Runs each time, not only after a change, because a lamp that was still playing when its state
  // changed must be asked again later.
  for (Indicator& indicator : indicators_) Present(indicator);
}

}  // namespace hom
