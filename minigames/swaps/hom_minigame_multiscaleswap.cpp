/*
 * Turns the pan weights summed by the scale swap into gauge readings. BuildPieces lets the base
 * build pans and weights, then picks the indicator and adds up the total that serves as the
 * fallback divisor. An exchange between pans ends in RecomputeGroups, which either redraws the
 * gauges at once or sets refreshPending_, leaving the redraw to the first Tick that finds no
 * piece's item busy. A redraw runs from RefreshIndicators through ShowGroupWeight, which divides
 * each pan's weight by WeightDivisor and hands the result to the gauge.
 */
#include "minigames/swaps/hom_minigame_multiscaleswap.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

// Far above any sum of the scale swap's weights, and safe to turn into an integer.
constexpr int kMaxWeightLimit = 1000000000;

}  // namespace

void RegisterMultiScaleSwapGame(HOMMinigameFactory& factory) {
  factory.Register("multiscaleswap", &HOMMinigameFactory::Make<HOMMinigameMultiScaleSwap>, false);
}

HOMMinigameMultiScaleSwap::HOMMinigameMultiScaleSwap(HOMRoom* room) : HOMMinigameScaleSwap(room) {}

HOMMinigameMultiScaleSwap::~HOMMinigameMultiScaleSwap() = default;

void HOMMinigameMultiScaleSwap::ReadParameters() {
  HOMMinigameScaleSwap::ReadParameters();
  maxWeight_ = GetParamInt("MaxWeight", -1, -1, kMaxWeightLimit, num::OutOfRange::kClamp);
  // Normalize counts only with UnbalancedGroups, where each pan has its own target to be measured
  // against, so the base must have read its options first.
  normalize_ = IsUnbalancedGroups() && GetParamFloat("Normalize", -1.0f) > 0.0f;
  ForceSameGroupSwap();
  if (normalize_ && maxWeight_ > 0) {
    LOG_BADDATA("MaxWeight and Normalize parameters do not work together!!");
    // Normalize wins the conflict. At 0 the limit is off, and a pan without a positive target is
    // measured against the total weight.
    maxWeight_ = 0;
  }
}

void HOMMinigameMultiScaleSwap::Tick(float dt) {
  HOMMinigameScaleSwap::Tick(dt);
  if (!refreshPending_ || IsAnyPieceAnimated()) return;
  RefreshIndicators();
  refreshPending_ = false;
}

bool HOMMinigameMultiScaleSwap::IsAnyPieceAnimated() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return false;
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (item && anim->IsItemBusy(item, false)) return true;
  }
  return false;
}

void HOMMinigameMultiScaleSwap::BuildPieces() {
  HOMMinigameScaleSwap::BuildPieces();
  FindIndicator();
  totalWeight_ = 0;
  for (int32_t weight : GetWeights()) totalWeight_ += weight;
  // With no pieces, or only pieces that weigh 0, the fallback divisor would be zero; with 1 each
  // pan simply reads 0.
  if (totalWeight_ <= 0) totalWeight_ = 1;
}

void HOMMinigameMultiScaleSwap::FindIndicator() {
  indicator_ = nullptr;
  indicatorSet_ = false;
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    // An entry with CustomData describes pieces, so only the bare ones are candidates. A bare
    // entry that names no room item or one of the wrong kind does not use up the place: a later
    // one can still become the indicator.
    if (!entry.CustomData.empty()) continue;
    if (indicator_) {
      LOG_BADDATA("Warning: More than one indicator item '" << entry.Item << "' exists in itemlist data!!");
      continue;
    }
    HOMItem* item = FindLatestRoomItem(entry.Item);
    if (!item) {
      LOG_BADDATA("Warning: Could not find itemlist item '" << entry.Item << "' in room!!");
      continue;
    }
    const std::string kind = ToLower(item->GetTypeName());
    if (kind != "widget" && kind != "indicatorset") {
      LOG_BADDATA("Warning: Item '" << entry.Item
                                    << "' is not a correct indicator object, should be 'widget' or 'indicatorset' only!!");
      continue;
    }
    indicator_ = item;
    indicatorSet_ = kind == "indicatorset";
  }
}

void HOMMinigameMultiScaleSwap::RecomputeGroups() {
  HOMMinigameScaleSwap::RecomputeGroups();
  // The flag only says that a redraw is due, so several exchanges made before the items come to
  // rest share one redraw with the latest sums.
  if (GetItemAnim()) {
    refreshPending_ = true;
    return;
  }
  RefreshIndicators();
}

void HOMMinigameMultiScaleSwap::RefreshIndicators() {
  for (const auto& named : GetGroups()) {
    if (named.second) ShowGroupWeight(named.second->name, named.second->current);
  }
}

// With Normalize a pan at its target reads one half: target 30 gives the divisor 60, and 30 / 60
// is 0.5. Otherwise a weight of 20 reads 0.4 with MaxWeight 50, or 0.25 without a limit when all
// pieces together weigh 80.
float HOMMinigameMultiScaleSwap::WeightDivisor(const std::string& name) const {
  const Group* group = normalize_ ? GetGroups().Find(name) : nullptr;
  if (group && 2 * group->target >= 1) return static_cast<float>(2 * group->target);
  if (maxWeight_ > 0) return static_cast<float>(maxWeight_);
  return static_cast<float>(totalWeight_);
}

void HOMMinigameMultiScaleSwap::ShowGroupWeight(const std::string& name, int32_t weight) {
  HOMItem* item = indicator_.Get();
  if (!item || name.empty()) return;
  const float divisor = WeightDivisor(name);
  // The value is not capped here: a pan of 60 with MaxWeight 50 passes on 1.2.
  const float value = divisor > 0.0f ? static_cast<float>(weight) / divisor : 0.0f;
  if (indicatorSet_) {
    if (auto* set = dynamic_cast<HOMItemIndicatorSet*>(item)) set->SetValue(name, value, IsShuffling());
    return;
  }
  auto* widgetItem = dynamic_cast<HOMItemWidget*>(item);
  ui::UIWidget* panel = widgetItem ? widgetItem->GetPanel() : nullptr;
  ui::UIWidget* gauge = panel ? panel->FindWidget(name) : nullptr;
  if (!gauge) return;
  switch (gauge->GetType()) {
    case ui::UIWidget::kKindProgress:
      static_cast<ui::UIProgress*>(gauge)->SetProgress(value, false);
      break;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider: {
      auto* slider = static_cast<ui::UISliderBase*>(gauge);
      // The slider only displays a weight, so the player must not be able to drag it.
      slider->SetEnableInput(false);
      slider->SetValue(value);
      break;
    }
    case ui::UIWidget::kKindDial:
      static_cast<ui::UIDialWidget*>(gauge)->SetValue(value, IsShuffling());
      break;
    default:
      break;
  }
}

}  // namespace hom
