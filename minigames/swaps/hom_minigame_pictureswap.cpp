/*
 * Builds a board of freely exchangeable picture pieces and picks the image each one shows. Setup
 * reads the two image options that UpdatePieceRotation consults whenever a piece's display is
 * renewed, and OnPuzzleSolved renews every piece once more when the images were held back until
 * the end.
 */
#include "minigames/swaps/hom_minigame_pictureswap.h"

#include <cstdio>
#include <string>

#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

std::string SwapVariationName(const std::string& base, int index) {
  if (HOMSysOpt* options = HOMSysOpt::Instance()) return options->FormatIndexedName(base, -1, index);
  char suffix[16];
  // Pads to at least three digits: 7 gives "_007" and 1234 gives "_1234". The buffer holds any
  // int.
  std::snprintf(suffix, sizeof(suffix), "_%.3i", index);
  return base + suffix;
}

void RegisterPictureSwapGame(HOMMinigameFactory& factory) {
  factory.Register("pictureswap", &HOMMinigameFactory::Make<HOMMinigamePictureSwap>, false);
}

HOMMinigamePictureSwap::HOMMinigamePictureSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigamePictureSwap::~HOMMinigamePictureSwap() = default;

void HOMMinigamePictureSwap::Setup(const MinigameInfo* record) {
  HOMMinigameSwapBase::Setup(record);
  customCorrectSprite_ = GetParamFloat("CustomCorrectSprite", -1.0f) > 0.0f;
  correctAfterComplete_ = GetParamFloat("CorrectAfterComplete", -1.0f) > 0.0f;
}

void HOMMinigamePictureSwap::BuildPieces() {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (SkipsListEntry(entry)) continue;
    if (entry.VariationC < 2) {
      AddPiece(entry.Item, &entry);
      continue;
    }
    for (int i = 1; i <= entry.VariationC; ++i) AddPiece(SwapVariationName(entry.Item, i), &entry);
  }
}

void HOMMinigamePictureSwap::UpdatePieceRotation(HOMSwapPiece* piece) {
  HOMMinigameSwapBase::UpdatePieceRotation(piece);
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!customCorrectSprite_ || !item) return;
  const bool home = IsPieceHome(piece, -1);
  const bool showCorrect = home && piece->entry && (!correctAfterComplete_ || IsEffectRunning(false));
  // Both cases set an image, so a piece that leaves its home gets the plain one back. Item
  // "pic_003" with CustomData "_ok" shows "pic_003_ok" at home.
  const std::string image = showCorrect ? item->GetName() + piece->entry->CustomData : item->GetName();
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The item animation gets the first chance to change the image; the item is set directly when
  // there is none or it declines.
  if (!anim || !anim->SetItemImage(item, image, home ? 1 : 0, 0)) item->SetImage(image);
}

void HOMMinigamePictureSwap::OnPuzzleSolved() {
  if (!correctAfterComplete_) return;
  for (const auto& piece : GetPieces()) {
    if (piece->item.Get()) UpdatePieceRotation(piece.get());
  }
}

}  // namespace hom
