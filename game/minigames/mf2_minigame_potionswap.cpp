/*
 * Adds a bottle to the picture-swap puzzle, into which pieces are poured by weight. SkipsListEntry
 * takes the bottle, its levels and the reset item out of the item list, and BuildPieces then hangs
 * the levels on the bottle. A click on the bottle with a piece selected, or a drop of the dragged
 * piece on it, goes through Pour, which keeps poured_ sorted, and then RefreshLayers, which draws
 * it. Changes to poured_ do not show until RefreshLayers runs.
 */
#include "game/minigames/mf2_minigame_potionswap.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr const char* kBottleKind = "indicator";
constexpr const char* kWeightKind = "weight";
constexpr const char* kResetText = "reset";
constexpr const char* kLevelText = "layer";

void ShowLevel(hom::HOMItem* item, bool shown) {
  item->SetHidden(!shown);
  item->UpdateVisibility(false);
}

}  // namespace

MF2MinigamePotionSwap::MF2MinigamePotionSwap(hom::HOMRoom* room) : HOMMinigamePictureSwap(room) {}

MF2MinigamePotionSwap::~MF2MinigamePotionSwap() = default;

hom::HOMItem* MF2MinigamePotionSwap::GetLevel(int level) const {
  // Levels count from 1 and the array from 0, so level 1 is levels_[0].
  if (level < 1 || level > static_cast<int>(kLevels)) return nullptr;
  return levels_[static_cast<size_t>(level - 1)].Get();
}

// ---- set-up ----

bool MF2MinigamePotionSwap::SkipsListEntry(const hom::ItemListEntry& entry) {
  if (entry.CustomData.empty()) return false;
  const std::pair<std::string, std::string> parts = SplitBrackets(entry.CustomData, '[', ']');
  const std::string kind = ToLower(parts.first);
  if (kind == kBottleKind) {
    ReadIndicator(entry, ToLower(parts.second));
    return true;
  }
  // A weight entry remains an ordinary piece, so the answer below is false even for a bad weight.
  // That is only logged here, and Pour later turns the piece away.
  if (kind == kWeightKind && (parts.second.empty() || ReadInt(parts.second) <= 0)) {
    LOG_BADDATA("Potionswap item " << entry.Item << " contains invalid weight argument " << entry.CustomData
                                   << " !!");
  }
  return false;
}

// The text in brackets picks the role: none is the bottle, "reset" the reset item, and "layer2"
// the level kept in levels_[1]. The caller has already put it in lower case.
void MF2MinigamePotionSwap::ReadIndicator(const hom::ItemListEntry& entry, const std::string& text) {
  if (text.empty()) {
    ReadRole(&bottle_, entry, "Already one indicator base declared, ignoring additional ",
             "to use as indicator base!!");
    return;
  }
  if (text == kResetText) {
    ReadRole(&reset_, entry, "Already one indicator reset declared, ignoring additional ",
             "to use as indicator reset!!");
    return;
  }
  for (size_t i = 0; i < kLevels; ++i) {
    const int level = static_cast<int>(i) + 1;
    if (text != kLevelText + std::to_string(level)) continue;
    ReadRole(&levels_[i], entry, "Already one indicator (level " + std::to_string(level) + ") declared, ignoring additional ",
             "to use as indicator level!!");
    // Levels start hidden because the bottle starts empty.
    if (hom::HOMItem* item = levels_[i].Get()) ShowLevel(item, false);
    return;
  }
  LOG_BADDATA("Unrecognized custom appdata " << entry.CustomData << " in potionswap game!!");
}

// The first item found keeps the role. An entry whose item is not found leaves the role empty, so
// a later entry can still fill it.
void MF2MinigamePotionSwap::ReadRole(hom::ItemRef* role, const hom::ItemListEntry& entry, const std::string& taken,
                                     const std::string& missing) {
  if (role->Get()) {
    LOG_BADDATA(taken << entry.Item << " !!");
    return;
  }
  *role = FindLatestRoomItem(entry.Item);
  if (!role->Get()) LOG_WARNING("Could not find item " << entry.Item << " " << missing);
}

void MF2MinigamePotionSwap::BuildPieces() {
  // A missing bottle, level or reset item only brings a warning; the methods below test each one
  // for null before using it.
  HOMMinigamePictureSwap::BuildPieces();
  if (hom::HOMItem* bottle = bottle_.Get()) {
    for (size_t i = 0; i < kLevels; ++i) {
      if (hom::HOMItem* level = levels_[i].Get()) {
        bottle->AddChild(level);
      } else {
        LOG_WARNING("No indicator potion layer " << i + 1 << " was setup!!");
      }
    }
  } else {
    LOG_WARNING("No base indicator item was setup!!");
  }
  if (!reset_.Get()) LOG_WARNING("No indicator reset item was setup!!");
}

// ---- the bottle ----

int MF2MinigamePotionSwap::ParseWeight(const std::string& text, bool plain) {
  if (text.empty()) return 0;
  if (plain) return ReadInt(text);
  const std::pair<std::string, std::string> parts = SplitBrackets(text, '[', ']');
  return ReadInt(parts.second.empty() ? parts.first : parts.second);
}

void MF2MinigamePotionSwap::Pour(hom::HOMSwapPiece* piece) {
  hom::HOMItem* item = piece ? piece->item.Get() : nullptr;
  // A piece carries the entry of the slot it stands in: the weight belongs to the place.
  const hom::ItemListEntry* placeEntry = item ? piece->entry : nullptr;
  // A full bottle ignores further pieces until the reset.
  if (!placeEntry || poured_.size() >= kLevels) return;
  const bool known = std::any_of(poured_.begin(), poured_.end(),
                                 [item](const std::unique_ptr<MF2PouredPotion>& potion) { return potion->item.Get() == item; });
  // A piece can be in the bottle only once, even if it has since moved to a slot of another
  // weight.
  if (known) return;
  const int weight = ParseWeight(placeEntry->CustomData, false);
  if (weight <= 0) return;
  auto potion = std::make_unique<MF2PouredPotion>();
  potion->item = item;
  potion->weight = weight;
  poured_.push_back(std::move(potion));
  // Heaviest first, as RefreshLayers expects: weights poured as 2, 5, 3 end as 5, 3, 2. The stable
  // sort keeps equal weights in the order they were poured.
  std::stable_sort(poured_.begin(), poured_.end(),
                   [](const std::unique_ptr<MF2PouredPotion>& a, const std::unique_ptr<MF2PouredPotion>& b) {
                     return a->weight > b->weight;
                   });
}

void MF2MinigamePotionSwap::RefreshLayers() {
  // The heaviest settles at the bottom, level 3, the next ones above it.
  for (size_t i = 0; i < kLevels; ++i) {
    hom::HOMItem* level = levels_[kLevels - 1 - i].Get();
    if (!level) continue;
    if (i < poured_.size()) {
      ShowLevel(level, true);
      // The image name joins the level's own name and the weight: a level named "potion" showing
      // weight 5 uses "potion_5". With only 5 and 3 poured, level 3 shows 5, level 2 shows 3 and
      // level 1 is hidden.
      level->SetImage(level->GetName() + "_" + std::to_string(poured_[i]->weight));
    } else {
      ShowLevel(level, false);
    }
  }
}

void MF2MinigamePotionSwap::EmptyBottle() { poured_.clear(); }

// The item must not be null, since null would match a bottle or level that was never set up;
// OnBottleClicked rules it out first.
bool MF2MinigamePotionSwap::IsBottleItem(const hom::HOMItem* item) const {
  if (item == bottle_.Get()) return true;
  return std::any_of(levels_.begin(), levels_.end(), [item](const hom::ItemRef& level) { return level.Get() == item; });
}

bool MF2MinigamePotionSwap::OnBottleClicked(hom::HOMItem* item) {
  if (!item) return false;
  if (item == reset_.Get()) {
    EmptyBottle();
    // EmptyBottle only clears the list, so the levels are hidden here.
    RefreshLayers();
    return true;
  }
  if (!IsBottleItem(item)) return false;
  hom::HOMSwapPiece* selected = GetSelected();
  if (selected && selected->item.Get()) {
    Pour(selected);
    RefreshLayers();
  }
  // The click is used up even when no piece was selected and nothing was poured.
  return true;
}

int MF2MinigamePotionSwap::OnItemClicked(hom::HOMItem* item) {
  // Clicks on the bottle, its levels and the reset item stop here, so the swap game does not see
  // them.
  if (OnBottleClicked(item)) return 1;
  return HOMMinigamePictureSwap::OnItemClicked(item);
}

void MF2MinigamePotionSwap::DropPiece(hom::HOMSwapPiece* piece) {
  hom::HOMItem* bottle = bottle_.Get();
  // The pour comes before the base drop, so the weight is read from the slot the piece was dragged
  // from, ahead of any swap. The base drop then runs whether or not the piece was poured.
  if (piece && piece == GetSelected() && IsDragItems() && bottle &&
      bottle->HitTest(input::MouseManager::Instance().GetCursorPos(0))) {
    Pour(piece);
    RefreshLayers();
  }
  HOMMinigamePictureSwap::DropPiece(piece);
}
