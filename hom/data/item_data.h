#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "hom/data/hom_data.h"

namespace hom {

// How the inventory shows an item's icon.
enum class ItemIconType { Image = 0, Biped = 1, Video = 2 };

// The keyword conditions of an item record, in the order of their "Keyword_" keys.
enum class ItemKeywordKind {
  Visible,
  Hide,
  Done,
  Delete,
  Hint,
  Unhint,
  Sparkle,
  Unsparkle,
  Active
};
inline constexpr int kItemKeywordKindCount = 9;

// One named item of "infos/items.lua": a scene object, inventory item, hidden-object find or
// click zone. Never changed after loading.
struct ItemInfo {
  std::string Name;
  std::string Description;
  bool IsInventory = false;
  // A stack of like units used one at a time.
  bool IsMultiItem = false;
  // The inventory icon is picked by the shown count.
  bool UseIndexedIcon = false;
  // The inventory's count limit; above 1 without IsMultiItem, the count completing a
  // multi-part item.
  int MaxQuantity = 1;
  bool ShowFindMessage = false;
  bool IsGlowing = false;
  bool ShowHint = false;
  bool ShowExplicitHint = false;
  bool IsVisible = false;
  bool IsActive = false;
  // Above 1, the number of uses before the item loses a unit.
  int ReuseQuantity = 1;
  bool IsSparkling = false;
  bool CombinationClickThru = false;
  bool DisableGenericSound = false;
  bool IsMask = false;
  // Hint priority; -1 when not given.
  int Priority = -1;
  float IconOffsetX = 0.0f;
  float IconOffsetY = 0.0f;
  // Extra hit margin, a fraction of the item's size.
  float ClickTolerance = 0.0f;
  bool ReturnOnCombineFail = false;
  bool DisableCombiTooltip = false;
  bool DisableInteraction = false;
  // The item state store neither saves nor restores the item.
  bool ResetItem = false;
  std::string AddInventory;
  // Cursor names: 0 "Cursor", 1 "CursorInvOk", 2 "CursorInvNo", 3 "CursorInvDrag".
  std::array<std::string, 4> Cursors;
  // Action strings.
  std::string OnPickup;
  std::string OnUse;
  std::string OnDiscard;
  std::string OnDragAndDrop;
  std::string OnMinigameCorrect;
  std::string OnMinigameWrong;
  std::string OnMinigameClick;
  std::string CombineFailed;
  // Effect names.
  std::string HintFX;
  std::string SparkleFX;
  std::string FlyInFX;
  std::string GlowFX;
  std::string SelectedFX;
  std::string HOFoundFX;
  std::string Tooltip;
  // The item state a scene item of this record starts in.
  std::string State;
  std::string Hotspot;
  int Difficulty = 0;
  std::string HintID;
  // Keyword conditions indexed by ItemKeywordKind.
  std::array<std::string, kItemKeywordKindCount> KeywordHooks;
  ItemIconType IconType = ItemIconType::Image;
  // "Group" then "MetaData".
  std::vector<std::string> Groups;
  std::vector<std::string> Connections;
  // Edition tags, each with an optional leading "!".
  std::vector<std::string> Version;
  num::ParamSet Properties;

  const std::string& KeywordHook(ItemKeywordKind kind) const {
    return KeywordHooks[static_cast<int>(kind)];
  }
};

// The item table, "infos/items.lua", records by Name.
class ItemData : public HOMDataTable<ItemData, ItemInfo> {
 public:
  ItemData() : HOMDataTable(tables::kItems) {}
  void LoadData() override;
};

}  // namespace hom
