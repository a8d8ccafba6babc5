#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "core/string_set.h"
#include "hom/data/hom_data.h"

// The small tables that feed the mini-games, the layouts' item links and the proximity
// indicators. Each is read on first use and kept until exit; main thread only.
namespace hom {

class ItemData;

// One entry of an item list: an item (or a group of items), with the data a mini-game kind
// reads from it.
struct ItemListEntry {
  // After an index range, the item name with the index appended.
  std::string Item;
  std::string CustomData;
  std::string AppData;
  // Above 1, the entry stands for the items Item_001 .. Item_<VariationC>; held at
  // num::kMaxNumberedCount when read (logged).
  int VariationC = 0;
  // -1 when not given.
  int InitialVariation = -1;
  // The rounds in which the entry takes part; -1 for no limit.
  int RoundMin = -1;
  int RoundMax = -1;
  // For a group entry: how many members to take; 0 or less for all.
  int GroupC = -1;
  // Item names a group, not an item.
  bool IsGroup = false;
  bool IsExternal = false;
  bool IsStatic = false;
  bool HideIfUnused = false;
  num::ParamSet Params;
  num::StringSet ImageSet;

  // Whether the entry covers the item: a group entry any item whose record lists the group among
  // its Groups; an entry with variations the names Item_001 .. Item_<VariationC> (not Item
  // itself); any other entry the name Item. Letter case is ignored. Defined with the item table,
  // whose records the group case reads: the process's table, or the one given.
  bool MatchesItem(const std::string& itemName) const;
  bool MatchesItem(const std::string& itemName, const ItemData& items) const;
};

// A named item list: every entry of "infos/itemlist.lua" with that Name, in file order.
struct ItemListInfo {
  std::string Name;
  std::vector<ItemListEntry> Entries;
};

// "infos/itemlist.lua". An entry with FromIdx and ToIdx (FromIdx at least 0, ToIdx not below
// it) stands for one entry per index, its Item followed by the index in three digits; a series
// of more than num::kMaxNumberedCount indices is refused whole (logged).
class ItemListData : public HOMDataTable<ItemListData, ItemListInfo> {
 public:
  ItemListData() : HOMDataTable(tables::kItemList) {}

  void LoadData() override;

 private:
  void ReadEntry(const script::LuaObject& entry);
};

// The settings of one mini-game item animation ("move" looks its own up by name).
struct ItemAnimInfo {
  std::string Name;
  float RandomMoveSpeed = 0.0f;
  float MoveToFoundSlotSpeed = 0.0f;
  float RotationSpeed = 0.0f;
  // Above 0, how long an item waits at a point it has reached.
  float HoverTime = 0.0f;
  // An item stands still while the mouse is over it.
  bool HoverMouse = false;
  // The items do not turn towards their direction of travel.
  bool DisableFacing = false;
  bool ProcessOnStart = true;
  bool ProcessOnMove = true;
};

// "infos/itemanim.lua", by Name.
class ItemAnimData : public HOMDataTable<ItemAnimData, ItemAnimInfo> {
 public:
  ItemAnimData() : HOMDataTable(tables::kItemAnim) {}

  void LoadData() override;
};

// How the mini-game From hands over to the mini-game To.
struct MinigameTransitionInfo {
  std::string From;
  std::string To;
  // Given to the following game.
  std::string StartAnim;
  // Given to the ending game.
  std::string CloseAnim;
  // The ending game is made to close.
  bool ForceClose = false;
  // The record also serves the way back.
  bool IsTwoWay = false;
};

// "infos/minigame_transition.lua", by From followed by To (joined with nothing between). A
// two-way entry is stored a second time, From and To exchanged, unless that key is taken.
class MinigameTransitionData : public HOMDataTable<MinigameTransitionData, MinigameTransitionInfo> {
 public:
  MinigameTransitionData() : HOMDataTable(tables::kMinigameTransitions) {}

  void ParseEntry(const script::LuaObject& entry) override;
};

// The digit display of a combination lock.
struct CombiLockDisplayInfo {
  std::string Name;
  // The display's positions are the room items BaseItem1, BaseItem2 ... as many as exist.
  std::string BaseItem;
  // A position showing digit d shows BaseImage followed by d (the digit alone when empty).
  std::string BaseImage;
  // The image of a position without a digit yet ("0" when empty).
  std::string EmptyImage;
  // The position being entered shows the value being chosen.
  bool ShowCurrent = false;
};

// "infos/combilockdisplay.lua", by Name.
class CombiLockDisplayData : public HOMDataTable<CombiLockDisplayData, CombiLockDisplayInfo> {
 public:
  CombiLockDisplayData() : HOMDataTable(tables::kCombiLockDisplay) {}

  void ParseEntry(const script::LuaObject& entry) override;
};

// A room item linked to a range of layout UIDs.
struct LayoutItemLink {
  std::string Item;
  // Counted from 1 in the file, stored minus one: -1 for no type.
  int Type = -1;
  // -1 for no link.
  int UIDFrom = -1;
  int UIDTo = -1;
};

// The item links of one layout in one room: every entry with that Name and Room.
struct LayoutItemLinkInfo {
  std::string Name;
  std::string Room;
  // Every link in file order; the list owns them.
  std::vector<std::unique_ptr<LayoutItemLink>> Links;
  // The first link of each item, by item name (any letter case).
  num::NamedSet<LayoutItemLink> LinksByItem{num::EntryOwnership::kBorrowed};
};

// "infos/layout_itemlinks.lua", by Name followed by Room (joined with nothing between).
class LayoutItemLinkData : public HOMDataTable<LayoutItemLinkData, LayoutItemLinkInfo> {
 public:
  LayoutItemLinkData() : HOMDataTable(tables::kLayoutItemLinks) {}

  void ParseEntry(const script::LuaObject& entry) override;
};

// A proximity indicator: sprites that change as the cursor nears the watched room items.
struct MinigameIndicatorInfo {
  std::string Name;
  // One sprite per distance step, the nearest first.
  std::vector<std::string> SpriteSet;
  // The room items whose distance to the cursor the indicator follows.
  std::vector<std::string> ItemSet;
  // Blends from one sprite to the next as the distance shrinks.
  bool FadeIn = false;
  // "min" and "max": the scale at MaxDistance and at distance 0; an empty set leaves the scale.
  num::ParamSet ScaleIn;
  // Screen units (0.01 to 1) at which the indicator starts to react.
  float MaxDistance = 1.0f;
};

// "infos/minigame_indicators.lua", by Name.
class MinigameIndicatorData : public HOMDataTable<MinigameIndicatorData, MinigameIndicatorInfo> {
 public:
  MinigameIndicatorData() : HOMDataTable(tables::kMinigameIndicators) {}

  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
