/*
 * Supplies the default behaviour of item animations, the factory that builds them by name, and
 * helpers the kinds share. By default a change is applied at once if the instant flag is set and
 * otherwise refused, which leaves it to the game. Create splits a name into key and parameter,
 * builds the kind and then hands it the parameter.
 */
#include "hom/itemanims/hom_minigame_itemanim.h"

#include <algorithm>

#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"

namespace hom {

namespace {

// Read once per animation, in the constructor, so a later change of the option does not reach
// animations that exist already. Without options the flag is off.
uint8_t InstantPlacementOption() {
  const HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->instantItemPlacement : 0;
}

}  // namespace

// ---- base ----

HOMMinigameItemAnim::HOMMinigameItemAnim(HOMMinigameBase* minigame)
    : minigame_(minigame), instant_(InstantPlacementOption()) {}

HOMMinigameItemAnim::~HOMMinigameItemAnim() = default;

bool HOMMinigameItemAnim::SwapItems(HOMItem* item1, HOMItem* item2, int a, int b, const HOMLayoutWaypoint* waypoint1,
                                    const HOMLayoutWaypoint* waypoint2, const Vec2& offset1, const Vec2& offset2, int c,
                                    int d) {
  if (!item1 || !item2 || !waypoint1 || !waypoint2) return false;
  const Vec2 target1 = waypoint1->GetAlignedPos(item1->GetSize()) + offset1;
  const Vec2 target2 = waypoint2->GetAlignedPos(item2->GetSize()) + offset2;
  // A virtual call, so a kind that overrides only MoveItemPair handles swaps too.
  return MoveItemPair(item1, item2, a, b, target1, target2, c, d);
}

bool HOMMinigameItemAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int /*a*/, int /*b*/, const Vec2& target1,
                                       const Vec2& target2, int /*c*/, int /*d*/) {
  // Everything is tested before the first SetPosition, so a refusal never leaves one item moved
  // and the other not.
  if (!instant_ || !item1 || !item2) return false;
  item1->SetPosition(target1, Placement::kAbsolute);
  item2->SetPosition(target2, Placement::kAbsolute);
  return true;
}

bool HOMMinigameItemAnim::SetItemImage(HOMItem* item, const std::string& image, int /*a*/, int /*b*/) {
  if (!instant_ || !item || image.empty()) return false;
  item->SetImage(image);
  return true;
}

// ---- factory ----

HOMMinigameItemAnimFactory& HOMMinigameItemAnimFactory::Instance() {
  static HOMMinigameItemAnimFactory factory;
  return factory;
}

void HOMMinigameItemAnimFactory::Register(Creator creator, const std::string& key, bool replace) {
  if (!creator || key.empty()) return;
  kinds_.Register(creator, key.c_str(), replace);
}

void HOMMinigameItemAnimFactory::SplitName(const std::string& name, std::string* key, std::string* parameter) {
  const size_t open = name.find('[');
  const size_t close = name.rfind(']');
  // "move[a[1]]" gives key "move" and parameter "a[1]", as the first "[" pairs with the last "]".
  // Text after that "]" is dropped. "[a]" has no key before the bracket, so it stays whole as the
  // key.
  if (open != std::string::npos && open > 0 && close != std::string::npos && close > open) {
    *key = name.substr(0, open);
    *parameter = name.substr(open + 1, close - open - 1);
    return;
  }
  *key = name;
  // Clears whatever the caller's string held before.
  parameter->clear();
}

std::unique_ptr<HOMMinigameItemAnim> HOMMinigameItemAnimFactory::Create(const std::string& name,
                                                                        HOMMinigameBase* minigame) const {
  std::string key;
  std::string parameter;
  SplitName(name, &key, &parameter);
  std::unique_ptr<HOMMinigameItemAnim> anim(kinds_.Create(key, minigame));
  // Set after construction, so a kind's constructor cannot read its parameter yet.
  if (anim) anim->SetParameterText(parameter);
  return anim;
}

// ---- helpers ----

void AddListItemsToItemAnim(const std::vector<HOMItem*>& items, HOMMinigameItemAnim* anim, ListItemsTo what,
                            ItemAnimValue value, void* valueContext, ItemAnimFilter filter, void* filterContext) {
  if (!anim) return;
  const HOMItemRegistry& registry = HOMItemRegistry::Instance();
  for (HOMItem* item : items) {
    // The registry check must come first: the list may hold pointers to items that are gone, and
    // IsVisible would dereference them. The filter and value callbacks below thus get live items.
    if (!registry.Contains(item) || !item->IsVisible()) continue;
    if (filter && !filter(item, filterContext)) continue;
    if (what == ListItemsTo::kShow) {
      anim->ShowItem(item, value ? value(item, valueContext) : 0, 0);
    } else {
      anim->HideItem(item, value ? value(item, valueContext) : 1, 0);
    }
  }
}

void SetItemHiddenByAnim(HOMItem& item, bool hidden) {
  // The flag is set before the refresh so that the refresh can take it into account.
  item.SetHidden(hidden);
  item.UpdateVisibility(false);
}

uint32_t WhiteWithAlpha(float alpha) {
  // Clamping comes before the cast because converting a negative float to unsigned is undefined.
  // An alpha of 0.5 gives 127.5, cut to 127, so the colour is 0x7FFFFFFF.
  return (static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24) | 0x00FFFFFFu;
}

}  // namespace hom
