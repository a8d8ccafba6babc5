/*
 * Loads the mini-games' side tables, each record built from script entries and stored through
 * AddRecord. Item lists and layout links merge: entries with the same key add to one record, found
 * with Find or created on first sight. The other tables keep one record per key, except that a
 * two-way transition is stored under two. Index and UID ranges pass through CheckNumberedSeries
 * before use, which keeps one entry from growing into an unbounded number of items.
 */
#include "hom/data/minigame_side_data.h"

#include <cstdint>
#include <utility>

#include "core/bounded_number.h"
#include "core/numbered_range.h"
#include "core/string_utils.h"
#include "hom/data/data_text.h"
#include "script/bounded_read.h"

namespace hom {

namespace {

// Reads everything but the index range, which ReadEntry handles itself. The item name comes in as
// an argument because the caller has already read it and checked that it is not empty.
ItemListEntry ReadItemListEntry(const script::LuaObject& entry, const std::string& item) {
  ItemListEntry read;
  read.Item = item;
  read.CustomData = script::GetString(entry, "CustomData", "");
  read.AppData = script::GetString(entry, "AppData", "");
  // Matching an item formats one name per variation.
  read.VariationC =
      num::BoundNumberedCount(script::GetInt(entry, "VariationC", 0), "Item list " + item + " VariationC");
  read.InitialVariation = script::GetInt(entry, "InitialVariation", -1);
  read.RoundMin = script::GetInt(entry, "RoundMin", -1);
  read.RoundMax = script::GetInt(entry, "RoundMax", -1);
  read.GroupC = script::GetInt(entry, "GroupC", -1);
  read.IsGroup = script::GetBool(entry, "IsGroup", false);
  read.IsExternal = script::GetBool(entry, "IsExternal", false);
  read.IsStatic = script::GetBool(entry, "IsStatic", false);
  read.HideIfUnused = script::GetBool(entry, "HideIfUnused", false);
  read.Params.Parse(script::GetString(entry, "Params", ""), false);
  read.ImageSet.Parse(script::GetString(entry, "ImageSet", ""), true);
  return read;
}

// Sprite and item lists: parts split at "," and "|", trimmed, empty ones dropped.
std::vector<std::string> ReadNameList(const script::LuaObject& entry, const char* key) {
  return Tokenize(script::GetString(entry, key, ""), ",|", true);
}

}  // namespace

void ItemListData::LoadData() {
  ForEachEntry([this](const script::LuaObject& entry) { ReadEntry(entry); });
}

void ItemListData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  const std::string item = script::GetString(entry, "Item", "");
  if (name.empty() || item.empty()) return;
  ItemListInfo* list = Find(name);
  if (!list) {
    auto created = std::make_unique<ItemListInfo>();
    created->Name = name;
    // The plain pointer is taken before ownership moves to the table and is used for the rest of
    // the call. Find has just missed and the name is not empty, so AddRecord has no taken or empty
    // key to refuse.
    list = created.get();
    AddRecord(name, std::move(created));
  }
  ItemListEntry read = ReadItemListEntry(entry, item);
  // Both missing gives -1 and -1, which is no series: the entry is stored once under its plain
  // Item. FromIdx 3 with ToIdx 5 gives three entries, for the indices 3, 4 and 5. The list is
  // registered before this check, so a name whose only series is refused still has a list, with no
  // entries.
  const int from = script::GetInt(entry, "FromIdx", -1);
  const int to = script::GetInt(entry, "ToIdx", -1);
  switch (num::CheckNumberedSeries(from, to, 1, "Item list " + name + " entry " + item)) {
    case num::NumberedSeries::kNone:
      list->Entries.push_back(std::move(read));
      return;
    case num::NumberedSeries::kRefused:
      return;
    case num::NumberedSeries::kSeries:
      break;
  }
  // A 64-bit counter: a series may end at the top of the int range.
  for (int64_t index = from; index <= to; ++index) {
    // Built from the unchanged item on each pass; read.Item already carries the previous index,
    // and building on it would pile the numbers up.
    read.Item = IndexedName(item, static_cast<int>(index), -1);
    // Copied, not moved as in the single case, because the next pass needs the same data again.
    list->Entries.push_back(read);
  }
}

void ItemAnimData::LoadData() {
  ForEachEntry([this](const script::LuaObject& entry) {
    auto info = std::make_unique<ItemAnimInfo>();
    info->Name = script::GetString(entry, "Name", "");
    info->RandomMoveSpeed = script::GetFloat(entry, "RandomMoveSpeed", 0.0f);
    info->MoveToFoundSlotSpeed = script::GetFloat(entry, "MoveToFoundSlotSpeed", 0.0f);
    info->RotationSpeed = script::GetFloat(entry, "RotationSpeed", 0.0f);
    info->HoverTime = script::GetFloat(entry, "HoverTime", 0.0f);
    info->HoverMouse = script::GetBool(entry, "HoverMouse", false);
    info->DisableFacing = script::GetBool(entry, "DisableFacing", false);
    // These two are on unless the entry switches them off, unlike the flags above.
    info->ProcessOnStart = script::GetBool(entry, "ProcessOnStart", true);
    info->ProcessOnMove = script::GetBool(entry, "ProcessOnMove", true);
    const std::string name = info->Name;
    AddRecord(name, std::move(info));
  });
}

void MinigameTransitionData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<MinigameTransitionInfo>();
  info->From = script::GetString(entry, "From", "");
  info->To = script::GetString(entry, "To", "");
  info->StartAnim = script::GetString(entry, "StartAnim", "");
  info->CloseAnim = script::GetString(entry, "CloseAnim", "");
  info->ForceClose = script::GetBool(entry, "ForceClose", false);
  info->IsTwoWay = script::GetBool(entry, "IsTwoWay", false);
  if (info->From.empty() || info->To.empty()) return;
  std::unique_ptr<MinigameTransitionInfo> back;
  if (info->IsTwoWay) {
    // Copied while info still holds the record, as the AddRecord call below moves it away. The
    // copy keeps both animations, ForceClose and IsTwoWay; only the ends change places. From "A"
    // and To "B" are thus stored under "AB" and "BA".
    back = std::make_unique<MinigameTransitionInfo>(*info);
    std::swap(back->From, back->To);
  }
  const std::string key = info->From + info->To;
  // A dropped duplicate takes its way back with it; a way back whose key is taken (From and To
  // equal, for one) is dropped alone.
  if (AddRecord(key, std::move(info)) && back) {
    const std::string backKey = back->From + back->To;
    AddRecord(backKey, std::move(back));
  }
}

void CombiLockDisplayData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<CombiLockDisplayInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->BaseItem = script::GetString(entry, "BaseItem", "");
  info->BaseImage = script::GetString(entry, "BaseImage", "");
  info->EmptyImage = script::GetString(entry, "EmptyImage", "");
  info->ShowCurrent = script::GetBool(entry, "ShowCurrent", false);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void LayoutItemLinkData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  const std::string room = script::GetString(entry, "Room", "");
  if (name.empty() || room.empty()) return;
  // Entries sharing Name and Room collect in one record. It is created before the link's Item is
  // checked, so a first entry without an Item leaves a record with no links.
  const std::string key = name + room;
  LayoutItemLinkInfo* info = Find(key);
  if (!info) {
    auto created = std::make_unique<LayoutItemLinkInfo>();
    created->Name = name;
    created->Room = room;
    info = created.get();
    AddRecord(key, std::move(created));
  }
  auto link = std::make_unique<LayoutItemLink>();
  link->Item = script::GetString(entry, "Item", "");
  // Type 3 in the file is stored as 2. A missing Type reads as 0 and so ends as -1.
  const int type = script::GetInt(entry, "Type", 0);
  const num::DataPlace place{tables::kLayoutItemLinks.file, name + " " + room + " " + link->Item};
  link->UIDFrom = script::GetBoundedInt(entry, "UIDFrom", -1, -1, num::kMaxDataId, place);
  // The fallback is the UIDFrom just read, so the order of these two lines matters: an entry
  // giving only UIDFrom 12 links UID 12 alone.
  link->UIDTo = script::GetBoundedInt(entry, "UIDTo", link->UIDFrom, -1, num::kMaxDataId, place);
  if (link->Item.empty()) return;
  // The layout links the item to every UID of the series, one by one.
  if (num::CheckNumberedSeries(link->UIDFrom, link->UIDTo, 1, place.file + ": " + place.record) ==
      num::NumberedSeries::kRefused) {
    // Only the range is given up: the link is still listed with its Item and Type, but covers no
    // UID.
    link->UIDFrom = link->UIDTo = -1;
  }
  // Types count from 1 in the file; 0 and below are no type.
  link->Type = type >= 1 ? type - 1 : -1;
  // A second link of the same item is only listed: the by-item set keeps the first.
  info->LinksByItem.InsertBorrowed(link->Item, link.get());
  // Moving the unique_ptr leaves the link itself in place, so the pointer borrowed by LinksByItem
  // stays valid, also when Links grows. Removing a link from Links would leave that pointer
  // dangling.
  info->Links.push_back(std::move(link));
}

void MinigameIndicatorData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<MinigameIndicatorInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->FadeIn = script::GetBool(entry, "FadeIn", false);
  info->ScaleIn.Parse(script::GetString(entry, "ScaleIn", ""), false);
  // A missing value gives 1, the upper bound. A written 2.5 is stored as 1, and 0 as 0.01, so
  // MaxDistance is never zero or negative.
  const float distance = script::GetFloat(entry, "MaxDistance", 1.0f);
  // Written so that a NaN ends at the lower bound too.
  info->MaxDistance = !(distance >= 0.01f) ? 0.01f : distance > 1.0f ? 1.0f : distance;
  // A text such as "a, b||c" gives the three names a, b and c.
  info->SpriteSet = ReadNameList(entry, "SpriteSet");
  info->ItemSet = ReadNameList(entry, "ItemSet");
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
