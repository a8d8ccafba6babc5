/*
 * Runs a puzzle of overlapping pieces that is solved when the pieces of each group lie together in
 * the stack. InitEntries gives each piece the index of its item-list entry, and GroupOf turns that
 * index back into the group's name. MoveToLayer raises dirty_, which lets the next IsSolved judge
 * the stack once.
 */
#include "minigames/slides/hom_minigame_layergroup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void RegisterLayerGroupGame(HOMMinigameFactory& factory) {
  factory.Register("layergroup", &HOMMinigameFactory::Make<HOMMinigameLayerGroup>, false);
}

HOMMinigameLayerGroup::HOMMinigameLayerGroup(HOMRoom* room) : HOMMinigameLayerBase(room) {}

HOMMinigameLayerGroup::~HOMMinigameLayerGroup() = default;

// ---- the pieces ----

void HOMMinigameLayerGroup::InitEntries() {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  const ItemListEntry* first = list->Entries.data();
  const std::string gameName = GetInfo() ? GetInfo()->Name : std::string();
  VisitItemListNames(
      *this, list->Entries,
      [&](const std::string& name, const ItemListEntry& entry) {
        if (name.empty()) return;
        if (entry.CustomData.empty()) {
          LOG_BADDATA("Warning! layergroup minigame " << gameName << " requires item " << name
                                                      << " to have CustomData!!!");
          return;
        }
        // The index is the distance from the first element, so it holds only while entry refers
        // into list->Entries itself.
        AddEntry(name, static_cast<int>(&entry - first));
      },
      kListThisRound | kListGroups | kListExpandGroups);
}

std::string HOMMinigameLayerGroup::GroupOf(const LayerEntry* entry) const {
  const ItemListInfo* list = GetItemList();
  // An index outside the list gives the empty name, so such pieces would share one nameless group.
  if (!list || entry->data < 0 || static_cast<size_t>(entry->data) >= list->Entries.size()) return std::string();
  return ToLower(list->Entries[static_cast<size_t>(entry->data)].CustomData);
}

void HOMMinigameLayerGroup::ShuffleLayers() {
  const std::vector<std::unique_ptr<LayerEntry>>& entries = GetEntries();
  if (entries.size() < 2) return;
  // Layers 3, 2, 1 may become 1, 2, 3 and then 1, 3, 2. The last piece has no later partner, so it
  // leaves its layer only when an earlier piece picks it. The layers are set on the items
  // directly, which leaves dirty_ alone.
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    const LayerEntry& piece = *entries[i];
    HOMItem* item = piece.item.Get();
    if (!item || item->GetLayer() != piece.initialLayer) continue;
    std::vector<HOMItem*> partners;
    for (size_t j = i + 1; j < entries.size(); ++j) {
      HOMItem* other = entries[j]->item.Get();
      if (other && other->GetLayer() != piece.initialLayer) partners.push_back(other);
    }
    if (partners.empty()) continue;
    HOMItem* partner = partners[static_cast<size_t>(CRand()) % partners.size()];
    const int layer = item->GetLayer();
    item->SetLayer(partner->GetLayer());
    partner->SetLayer(layer);
  }
}

// The solved test does not use this, since the pieces of a group may lie in any order among
// themselves.
int HOMMinigameLayerGroup::IsEntryCorrect(const LayerEntry* entry) const {
  const HOMItem* item = entry ? entry->item.Get() : nullptr;
  return item && item->GetLayer() == entry->initialLayer ? 1 : 0;
}

void HOMMinigameLayerGroup::MoveToLayer(LayerEntry* entry, int layer) {
  HOMMinigameLayerBase::MoveToLayer(entry, layer);
  dirty_ = true;
}

// ---- the end ----

bool HOMMinigameLayerGroup::IsSolved() {
  if (!dirty_) return false;
  // Cleared before judging, so an unsolved stack is not sorted again until the next move.
  dirty_ = false;
  // The stack as it stands now, in drawing order: the base keeps its pieces in the order they
  // were made, which says nothing about where the clicks have put them.
  std::vector<const LayerEntry*> stack;
  for (const std::unique_ptr<LayerEntry>& entry : GetEntries()) {
    if (entry->item.Get()) stack.push_back(entry.get());
  }
  // Highest layer first; pieces on the same layer keep the order they were made in. The comparison
  // needs no null test because the loop above left out pieces without an item.
  std::stable_sort(stack.begin(), stack.end(), [](const LayerEntry* a, const LayerEntry* b) {
    return a->item.Get()->GetLayer() > b->item.Get()->GetLayer();
  });
  // Holds the groups whose run has ended. For a, b, a the change to b puts a in here, so the
  // second a is found and the puzzle is unsolved; a, a, b passes.
  std::vector<std::string> finished;
  std::string current;
  for (size_t i = 0; i < stack.size(); ++i) {
    const std::string group = GroupOf(stack[i]);
    if (i > 0 && group == current) continue;
    if (std::find(finished.begin(), finished.end(), group) != finished.end()) return false;
    if (i > 0) finished.push_back(current);
    current = group;
  }
  return true;
}

void HOMMinigameLayerGroup::OnWin() {
  for (const std::unique_ptr<LayerEntry>& entry : GetEntries()) {
    if (HOMItem* item = entry->item.Get()) item->SetLayer(entry->initialLayer);
  }
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
  // The layers were set without MoveToLayer, so the flag is raised by hand for the next IsSolved
  // to look at the restored stack.
  dirty_ = true;
}

}  // namespace hom
