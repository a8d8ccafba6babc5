/*
 * Turns the live state of a find-list game into names, flags and counts, and back. On saving,
 * Capture fills the record and Write puts it in the file; on loading, Read fills the record and
 * Restore rebuilds the game from it. Restore looks items and groups up by name, so one whose table
 * record is gone drops out while the others go on. The subset record runs the find-list step first
 * and then handles its own two lists. Readers and writers must walk the same fields in the same
 * order, because the payload carries no field tags.
 */
#include "hom/scenes/ho_save_data.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/save_fields.h"

namespace hom {

namespace {

// Names are written with this width but read through the store's ReadTextField, so the size comes
// from the store's constant; a different width would shift all fields that follow.
constexpr size_t kHOSaveNameField = HOMMinigameSaveStore::kTextFieldSize;

bool ReadHOSaveI32(vfs::FileData& data, int32_t* value) { return data.Read(value, sizeof(*value)); }

bool WriteHOSaveI32(util::AbstractFile& file, int32_t value) { return file.Write(&value, sizeof(value)); }

// Written as 0 or 1; any byte of 1 to 127 reads as set.
bool ReadHOSaveFlag(vfs::FileData& data, bool* flag) {
  // Signed on purpose for the test below: a byte of 0x01 gives 1 and reads as set, while 0x80
  // gives -128 and reads as unset.
  int8_t value = 0;
  if (!data.Read(&value, sizeof(value))) return false;
  *flag = value > 0;
  return true;
}

bool WriteHOSaveFlag(util::AbstractFile& file, bool flag) {
  const uint8_t value = flag ? 1 : 0;
  return file.Write(&value, sizeof(value));
}

bool WriteHOSaveName(util::AbstractFile& file, const std::string& name) {
  return save_fields::WriteField(file, name, kHOSaveNameField, "Find list save name");
}

bool ReadHOSaveName(vfs::FileData& data, std::string* name) {
  return HOMMinigameSaveStore::ReadTextField(data, name);
}

bool ReadHOSaveNames(vfs::FileData& data, std::vector<std::string>* names) {
  return save_fields::ReadCountedEntries(data, names, &ReadHOSaveName);
}

bool WriteHOSaveNames(util::AbstractFile& file, const std::vector<std::string>& names) {
  // The count goes first because ReadCountedEntries uses it to know how many names follow.
  if (!WriteHOSaveI32(file, static_cast<int32_t>(names.size()))) return false;
  return std::all_of(names.begin(), names.end(), [&file](const std::string& name) { return WriteHOSaveName(file, name); });
}

bool ReadHOSaveItemEntry(vfs::FileData& data, HOSaveData::ItemEntry* entry) {
  // The order of the operands is the order of the bytes in the file, and the first failed read
  // skips the others.
  return HOMMinigameSaveStore::ReadTextField(data, &entry->name) && ReadHOSaveFlag(data, &entry->found) &&
         ReadHOSaveFlag(data, &entry->noItem);
}

bool ReadHOSaveGroupEntry(vfs::FileData& data, HOSaveData::GroupEntry* entry) {
  return HOMMinigameSaveStore::ReadTextField(data, &entry->name) && ReadHOSaveI32(data, &entry->found) &&
         ReadHOSaveI32(data, &entry->required) && ReadHOSaveI32(data, &entry->total) &&
         ReadHOSaveNames(data, &entry->itemNames) && ReadHOSaveNames(data, &entry->foundNames);
}

bool ReadHOSaveSubsetEntry(vfs::FileData& data, HOSubsetSaveData::SubsetEntry* entry) {
  return HOMMinigameSaveStore::ReadTextField(data, &entry->name) && ReadHOSaveFlag(data, &entry->isGroup) &&
         ReadHOSaveFlag(data, &entry->drawn);
}

bool HOSaveNamesHave(const std::vector<std::string>& names, const std::string& name) {
  return StringVectorContainsNoCase(names, name.c_str());
}

const std::string& HOSaveGroupName(const HOFindGroup& group) {
  // The static empty string lets the function return a reference even for a group without a
  // record; Capture takes the empty name as the sign to skip it.
  static const std::string none;
  return group.group ? group.group->name : none;
}

const std::string& HOSaveItemName(const HOFindEntry& entry) {
  static const std::string none;
  return entry.info ? entry.info->Name : none;
}

HOSaveData::GroupEntry CaptureHOSaveGroup(const HOFindGroup& group) {
  HOSaveData::GroupEntry saved;
  // Requires group.group to be set. Capture guarantees this by passing only groups whose name is
  // not empty.
  saved.name = group.group->name;
  saved.found = group.found;
  saved.required = group.required;
  saved.total = group.total;
  for (const ItemRef& member : group.items) {
    // A member that has been destroyed reads null and leaves no name, while the saved total still
    // comes from the group itself.
    if (const HOMItem* item = member.Get()) saved.itemNames.push_back(item->GetName());
  }
  for (const ItemInfo* info : group.foundInfos) {
    if (info) saved.foundNames.push_back(info->Name);
  }
  // Pending names join the found ones unless already there, ignoring case: found "Key" with
  // pending "key" and "Coin" is saved as "Key", "Coin".
  for (const std::string& pending : group.pendingFound) {
    if (!HOSaveNamesHave(saved.foundNames, pending)) saved.foundNames.push_back(pending);
  }
  return saved;
}

void RestoreHOSaveGroup(HOMMinigameHO& game, HOMRoom& room, const HOSaveData::GroupEntry& saved) {
  const GroupInfo* info = RoomTables::Groups().Find(saved.name);
  if (!info) return;
  HOFindGroup& group = game.AddGroupEntry(info, saved.required);
  group.found = saved.found;
  group.total = saved.total;
  // With itemNames A, B and foundNames B, C, and both A and B present in the room with their
  // records, A and B become members, B is also marked found, and C goes to pendingFound in the
  // loop below.
  for (const std::string& name : saved.itemNames) {
    HOMItem* item = room.FindItem(name, NeighbourSearch::kThisRoom);
    if (!item) continue;
    group.items.push_back(item);
    if (item->GetInfo() && HOSaveNamesHave(saved.foundNames, name)) group.foundInfos.push_back(item->GetInfo());
  }
  // Found members of another room wait for the slave game of that room.
  for (const std::string& name : saved.foundNames) {
    if (!HOSaveNamesHave(saved.itemNames, name)) group.pendingFound.push_back(name);
  }
}

}  // namespace

// ---- find list ----

std::unique_ptr<AbstractMinigameSave> HOSaveData::Create(const std::string& type, MinigameSaveReader reader,
                                                         MinigameSaveWriter writer) {
  return std::make_unique<HOSaveData>(type, reader, writer);
}

bool HOSaveData::ReadFindList(vfs::FileData& data, HOSaveData& record) {
  int32_t counts[4] = {0, 0, 0, 0};
  // A failure part-way returns false but leaves the lists read so far in the record, so its
  // contents count only after a true result.
  if (!save_fields::ReadCountedEntries(data, &record.items, &ReadHOSaveItemEntry) ||
      !save_fields::ReadCountedEntries(data, &record.groups, &ReadHOSaveGroupEntry) ||
      !data.Read(counts, sizeof(counts))) {
    return false;
  }
  // The positions must match the array that WriteFindList builds from the named counts.
  record.counts = HOFindListCounts{counts[0], counts[1], counts[2], counts[3]};
  return true;
}

bool HOSaveData::WriteFindList(util::AbstractFile& file, const HOSaveData& record) {
  if (!WriteHOSaveI32(file, static_cast<int32_t>(record.items.size()))) return false;
  for (const ItemEntry& entry : record.items) {
    if (!WriteHOSaveName(file, entry.name) || !WriteHOSaveFlag(file, entry.found) ||
        !WriteHOSaveFlag(file, entry.noItem)) {
      return false;
    }
  }
  if (!WriteHOSaveI32(file, static_cast<int32_t>(record.groups.size()))) return false;
  for (const GroupEntry& entry : record.groups) {
    if (!WriteHOSaveName(file, entry.name) || !WriteHOSaveI32(file, entry.found) ||
        !WriteHOSaveI32(file, entry.required) || !WriteHOSaveI32(file, entry.total) ||
        !WriteHOSaveNames(file, entry.itemNames) || !WriteHOSaveNames(file, entry.foundNames)) {
      return false;
    }
  }
  const HOFindListCounts& c = record.counts;
  const int32_t counts[4] = {c.extendedGroups, c.externalCount, c.groupsAnnounced, c.groupSlots};
  return file.Write(counts, sizeof(counts));
}

bool HOSaveData::Read(vfs::FileData& data, AbstractMinigameSave& record) {
  // The cast is unchecked: the record must come from the Create function registered beside this
  // reader. It holds for a HOSubsetSaveData too, which derives from HOSaveData.
  return ReadFindList(data, static_cast<HOSaveData&>(record));
}

bool HOSaveData::Write(util::AbstractFile& file, AbstractMinigameSave& record) {
  return WriteFindList(file, static_cast<const HOSaveData&>(record));
}

bool HOSaveData::Capture(HOMMinigameBase* minigame) {
  const HOMMinigameHO* game = dynamic_cast<const HOMMinigameHO*>(minigame);
  // Returning before the lists are cleared keeps the record's earlier contents when the game is of
  // another kind. A null minigame ends here too, as dynamic_cast passes null through.
  if (!game) return false;
  items.clear();
  groups.clear();
  for (const auto& entry : game->GetItemEntries()) {
    const std::string& name = HOSaveItemName(*entry);
    // The no-item flag records whether the entry pointed at an item at the time of capture.
    // Entries without a name are left out, since a restore could not look them up.
    if (!name.empty()) items.push_back({name, entry->found, entry->item.Get() == nullptr});
  }
  for (const auto& group : game->GetGroupEntries()) {
    if (!HOSaveGroupName(*group).empty()) groups.push_back(CaptureHOSaveGroup(*group));
  }
  counts = game->GetListCounts();
  return true;
}

bool HOSaveData::Restore(HOMMinigameBase* minigame) {
  HOMMinigameHO* game = dynamic_cast<HOMMinigameHO*>(minigame);
  HOMRoom* room = game ? game->GetRoom() : nullptr;
  if (!room) return false;
  // Cleared only once the game and its room are known, so a refused restore leaves the current
  // list alone, and restored entries do not join those already built.
  game->ClearFindList();
  for (const ItemEntry& saved : items) {
    const ItemInfo* info = HOMItem::GetItemTable().Find(saved.name);
    if (!info) continue;
    HOMItem* item = room->FindItem(saved.name, NeighbourSearch::kThisRoom);
    // The entry is made even when the room lacks the item, so its name and found state survive. An
    // entry saved without an item gets null even if this room has an item of that name, though
    // that item is still hidden or made findable below.
    game->AddItemEntry(saved.noItem ? nullptr : item, info).found = saved.found;
    if (!item) continue;
    if (saved.found) {
      game->HideFoundItem(item);
    } else {
      game->MakeItemFindable(item);
    }
  }
  for (const GroupEntry& saved : groups) RestoreHOSaveGroup(*game, *room, saved);
  // Put back as saved rather than counted from the entries, some of which may have been skipped
  // above.
  game->SetListCounts(counts);
  return true;
}

// ---- subset ----

std::unique_ptr<AbstractMinigameSave> HOSubsetSaveData::Create(const std::string& type, MinigameSaveReader reader,
                                                               MinigameSaveWriter writer) {
  return std::make_unique<HOSubsetSaveData>(type, reader, writer);
}

bool HOSubsetSaveData::Read(vfs::FileData& data, AbstractMinigameSave& record) {
  auto& subsetRecord = static_cast<HOSubsetSaveData&>(record);
  // The find list comes first in the payload, so the subset count can be located only after it has
  // been read completely.
  return ReadFindList(data, subsetRecord) &&
         save_fields::ReadCountedEntries(data, &subsetRecord.subset, &ReadHOSaveSubsetEntry);
}

bool HOSubsetSaveData::Write(util::AbstractFile& file, AbstractMinigameSave& record) {
  const auto& subsetRecord = static_cast<const HOSubsetSaveData&>(record);
  if (!WriteFindList(file, subsetRecord) ||
      !WriteHOSaveI32(file, static_cast<int32_t>(subsetRecord.subset.size()))) {
    return false;
  }
  return std::all_of(subsetRecord.subset.begin(), subsetRecord.subset.end(), [&file](const SubsetEntry& entry) {
    return WriteHOSaveName(file, entry.name) && WriteHOSaveFlag(file, entry.isGroup) &&
           WriteHOSaveFlag(file, entry.drawn);
  });
}

bool HOSubsetSaveData::Capture(HOMMinigameBase* minigame) {
  // A cast across to an interface that is not related to HOMMinigameBase by inheritance, hence
  // dynamic_cast. It is tested before the base capture, so a game without subset lists leaves the
  // record unchanged.
  const HOSubsetLists* lists = dynamic_cast<const HOSubsetLists*>(minigame);
  if (!lists || !HOSaveData::Capture(minigame)) return false;
  subset.clear();
  // The pool is saved before the drawn entries, each in its list's own order. As Restore appends
  // in the saved order, both lists come back in the same sequence.
  for (const HOSubsetLists::SubsetList list : {HOSubsetLists::SubsetList::kPool, HOSubsetLists::SubsetList::kDrawn}) {
    const bool drawn = list == HOSubsetLists::SubsetList::kDrawn;
    for (const HOSubsetLists::Entry& entry : lists->GetSubsetEntries(list)) {
      if (entry.item) {
        subset.push_back({HOSaveItemName(*entry.item), false, drawn});
      } else if (entry.group) {
        subset.push_back({HOSaveGroupName(*entry.group), true, drawn});
      }
    }
  }
  return true;
}

bool HOSubsetSaveData::Restore(HOMMinigameBase* minigame) {
  HOSubsetLists* lists = dynamic_cast<HOSubsetLists*>(minigame);
  // The base restore must run first: the subset lists hold pointers to find-list entries, and
  // those are looked up below among the entries it has just rebuilt.
  if (!lists || !HOSaveData::Restore(minigame)) return false;
  // The unchecked cast holds because the base restore succeeds only for a HOMMinigameHO.
  const HOMMinigameHO& game = static_cast<const HOMMinigameHO&>(*minigame);
  // The old subset entries stood for the find list that was just replaced, so they are removed
  // before new ones are added.
  lists->ClearSubsetEntries();
  for (const SubsetEntry& saved : subset) {
    const std::string wanted = ToLower(saved.name);
    const auto named = [&wanted](const std::string& name) { return ToLower(name) == wanted; };
    const HOSubsetLists::SubsetList list =
        saved.drawn ? HOSubsetLists::SubsetList::kDrawn : HOSubsetLists::SubsetList::kPool;
    // The flag picks which list to search, which keeps an item and a group of the same name apart.
    // A saved "Key" with isGroup set and drawn unset matches a group named "KEY" and goes to the
    // pool as that group.
    if (saved.isGroup) {
      const auto& groups = game.GetGroupEntries();
      const auto found = std::find_if(groups.begin(), groups.end(),
                                      [&named](const auto& group) { return named(HOSaveGroupName(*group)); });
      // A saved entry whose group was not rebuilt is dropped, so the subset lists receive no null
      // pointers in its place.
      if (found != groups.end()) lists->AppendSubsetEntry(list, nullptr, found->get());
    } else {
      const auto& entries = game.GetItemEntries();
      const auto found = std::find_if(entries.begin(), entries.end(),
                                      [&named](const auto& entry) { return named(HOSaveItemName(*entry)); });
      if (found != entries.end()) lists->AppendSubsetEntry(list, found->get(), nullptr);
    }
  }
  return true;
}

void AddHOSaveKinds(HOMMinigameSaveKinds& kinds) {
  for (const char* kind : {"ho_normal", "ho_extgroups", "ho_pair", "ho_reverse", "ho_reverse_uiset", "ho_slave"}) {
    // The three functions must come from one class, as Read and Write cast the record to the type
    // that Create makes.
    kinds.Add(kind, &HOSaveData::Create, &HOSaveData::Read, &HOSaveData::Write);
  }
  // These kinds carry the subset lists after the find list, so a kind moved between the two loops
  // would read and write a different payload.
  for (const char* kind : {"ho_subset", "ho_sequence"}) {
    kinds.Add(kind, &HOSubsetSaveData::Create, &HOSubsetSaveData::Read, &HOSubsetSaveData::Write);
  }
}

}  // namespace hom
