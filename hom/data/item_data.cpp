/*
 * Reads the item table from Lua into ItemInfo records and decides whether an item list entry
 * covers a given item name. Tables of key and member pointer drive the reading: LoadData passes
 * each entry through ReadItem and stores the result under its name. Matching compares names
 * directly for plain entries, while group entries look the item up among the loaded records and
 * search its groups.
 */
#include "hom/data/item_data.h"

#include <strings.h>

#include <memory>
#include <utility>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/data_text.h"
#include "hom/data/minigame_side_data.h"

namespace hom {

namespace {

// A Lua key with the ItemInfo member it fills, so that one loop in ReadItem serves all fields of a
// type.
template <typename T>
using Field = std::pair<const char*, T ItemInfo::*>;

// A text field is read only if it has a row here or its own line in ReadItem; a missing key gives
// an empty string.
const Field<std::string> kStrings[] = {
    {"Description", &ItemInfo::Description},
    {"AddInventory", &ItemInfo::AddInventory},
    {"OnPickup", &ItemInfo::OnPickup},
    {"OnUse", &ItemInfo::OnUse},
    {"OnDiscard", &ItemInfo::OnDiscard},
    {"OnDragAndDrop", &ItemInfo::OnDragAndDrop},
    {"OnMinigameCorrect", &ItemInfo::OnMinigameCorrect},
    {"OnMinigameWrong", &ItemInfo::OnMinigameWrong},
    {"OnMinigameClick", &ItemInfo::OnMinigameClick},
    {"CombineFailed", &ItemInfo::CombineFailed},
    {"HintFX", &ItemInfo::HintFX},
    {"SparkleFX", &ItemInfo::SparkleFX},
    {"FlyInFX", &ItemInfo::FlyInFX},
    {"GlowFX", &ItemInfo::GlowFX},
    {"SelectedFX", &ItemInfo::SelectedFX},
    {"HOFoundFX", &ItemInfo::HOFoundFX},
    {"Tooltip", &ItemInfo::Tooltip},
    {"State", &ItemInfo::State},
    {"Hotspot", &ItemInfo::Hotspot},
    {"HintID", &ItemInfo::HintID},
};

const Field<bool> kFlags[] = {
    {"IsInventory", &ItemInfo::IsInventory},
    {"IsMultiItem", &ItemInfo::IsMultiItem},
    {"UseIndexedIcon", &ItemInfo::UseIndexedIcon},
    {"ShowFindMessage", &ItemInfo::ShowFindMessage},
    {"IsGlowing", &ItemInfo::IsGlowing},
    {"ShowExplicitHint", &ItemInfo::ShowExplicitHint},
    {"ShowHint", &ItemInfo::ShowHint},
    {"IsVisible", &ItemInfo::IsVisible},
    {"IsActive", &ItemInfo::IsActive},
    {"IsSparkling", &ItemInfo::IsSparkling},
    {"DisableGenericSound", &ItemInfo::DisableGenericSound},
    {"IsMask", &ItemInfo::IsMask},
    {"CombinationClickThru", &ItemInfo::CombinationClickThru},
    {"ReturnOnCombineFail", &ItemInfo::ReturnOnCombineFail},
    {"DisableCombiTooltip", &ItemInfo::DisableCombiTooltip},
    {"DisableInteraction", &ItemInfo::DisableInteraction},
    {"ResetItem", &ItemInfo::ResetItem},
};

// Missing numbers keep the initializers of ItemInfo, for example MaxQuantity 1 and Priority -1, so
// those defaults are changed in the struct.
const Field<int> kInts[] = {
    {"MaxQuantity", &ItemInfo::MaxQuantity},
    {"ReuseQuantity", &ItemInfo::ReuseQuantity},
    {"Difficulty", &ItemInfo::Difficulty},
    {"Priority", &ItemInfo::Priority},
};

const Field<float> kFloats[] = {
    {"IconOffsetX", &ItemInfo::IconOffsetX},
    {"IconOffsetY", &ItemInfo::IconOffsetY},
    {"ClickTolerance", &ItemInfo::ClickTolerance},
};

// The position here is the index in ItemInfo::Cursors, and ReadItem loops over that array's size,
// so both must keep the same length.
constexpr const char* kCursorKeys[] = {"Cursor", "CursorInvOk", "CursorInvNo", "CursorInvDrag"};

// Must follow the order of ItemKeywordKind, because KeywordHook indexes by the enum value: Hint is
// 4 and has to find the text of "Keyword_Hint". Swapping two keys would compile and silently
// exchange their conditions.
constexpr const char* kKeywordHookKeys[kItemKeywordKindCount] = {
    "Keyword_Visible", "Keyword_Hide",      "Keyword_Done",
    "Keyword_Delete",  "Keyword_Hint",      "Keyword_Unhint",
    "Keyword_Sparkle", "Keyword_Unsparkle", "Keyword_Active"};

// An absent or unknown word falls back to Image.
ItemIconType ReadIconType(const std::string& text) {
  if (strcasecmp(text.c_str(), "biped") == 0) return ItemIconType::Biped;
  if (strcasecmp(text.c_str(), "video") == 0) return ItemIconType::Video;
  return ItemIconType::Image;
}

std::unique_ptr<ItemInfo> ReadItem(const script::LuaObject& entry) {
  auto info = std::make_unique<ItemInfo>();
  ItemInfo& item = *info;
  item.Name = script::GetString(entry, "Name", "");
  for (const auto& [key, field] : kStrings) item.*field = script::GetString(entry, key, "");
  for (const auto& [key, field] : kFlags) item.*field = script::GetBool(entry, key, false);
  // The field's present value is passed as the default, unlike the texts and flags above, which
  // have fixed ones.
  for (const auto& [key, field] : kInts) item.*field = script::GetInt(entry, key, item.*field);
  for (const auto& [key, field] : kFloats) item.*field = script::GetFloat(entry, key, item.*field);
  for (size_t i = 0; i < item.Cursors.size(); ++i) {
    item.Cursors[i] = script::GetString(entry, kCursorKeys[i], "");
  }
  for (int i = 0; i < kItemKeywordKindCount; ++i) {
    item.KeywordHooks[i] = script::GetString(entry, kKeywordHookKeys[i], "");
  }
  item.IconType = ReadIconType(script::GetString(entry, "IconType", ""));

  // "," is a separator, so joining the two texts lists the Group names, then the MetaData ones.
  const std::string groups =
      script::GetString(entry, "Group", "") + "," + script::GetString(entry, "MetaData", "");
  // With Group "tools.metal" and MetaData "sharp" the joined text is "tools.metal,sharp", giving
  // tools, metal and sharp.
  item.Groups = Tokenize(groups, " ,.|", true);
  // A semicolon separates here but not in the groups: "a;b" is two connections, yet would be a
  // single group name.
  item.Connections = Tokenize(script::GetString(entry, "Connections", ""), " ,;.|", true);
  // A blank does not split an edition tag: "Collector Edition" is one.
  item.Version = Tokenize(script::GetString(entry, "Version", ""), ",;.|", true);
  item.Properties.Parse(script::GetString(entry, "Properties", ""), true);
  return info;
}

// An entry that is not a group: its Item, or with variations only the numbered names.
bool MatchesName(const ItemListEntry& entry, const std::string& itemName) {
  // An empty name matches nothing, not even an entry whose Item is empty.
  if (itemName.empty()) return false;
  if (entry.VariationC <= 0) return strcasecmp(itemName.c_str(), entry.Item.c_str()) == 0;
  // With VariationC 3 the names numbered 1, 2 and 3 are tried; the bare Item is not among them.
  for (int variation = 1; variation <= entry.VariationC; ++variation) {
    const std::string name = IndexedName(entry.Item, -1, variation);
    if (strcasecmp(itemName.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

void ItemData::LoadData() {
  ForEachEntry([this](const script::LuaObject& entry) {
    std::unique_ptr<ItemInfo> item = ReadItem(entry);
    // The key is copied first because the order in which call arguments are evaluated is
    // unspecified: reading item->Name beside the move could meet a pointer already emptied.
    const std::string name = item->Name;
    AddRecord(name, std::move(item));
  });
}

// Only a group needs the item table, so a plain entry is answered without Instance, whose first
// call would read the file.
bool ItemListEntry::MatchesItem(const std::string& itemName) const {
  if (!IsGroup) return MatchesName(*this, itemName);
  return MatchesItem(itemName, ItemData::Instance());
}

// For a group, Item holds the group's name and VariationC plays no part. An item without a record
// belongs to no group, so the answer is false.
bool ItemListEntry::MatchesItem(const std::string& itemName, const ItemData& items) const {
  if (!IsGroup) return MatchesName(*this, itemName);
  const ItemInfo* item = itemName.empty() ? nullptr : items.Find(itemName);
  return item && StringVectorContainsNoCase(item->Groups, Item.c_str());
}

}  // namespace hom
