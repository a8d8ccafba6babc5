/*
 * Scores a jigsaw whose pieces belong in areas of the layout instead of at fixed spots. Reading
 * the custom data leaves a volume number on each piece or turns it into a decoy. Showing the
 * pieces then points their homes at a volume and marks those already inside as placed, using the
 * same test that judges a piece later. Volume numbers are 1-based in the data and 0-based in
 * layout calls, where -1 stands for any volume.
 */
#include "minigames/jigsaws/hom_minigame_jigsaw_sort.h"

#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

// The unchecked cast relies on CreatePiece building the pieces as HOMJigsawSortPiece.
HOMJigsawSortPiece* AsSorted(HOMJigsawPiece* piece) { return static_cast<HOMJigsawSortPiece*>(piece); }

// The layout's volume index for the piece's number; -1 (any volume) for 0 or less.
int32_t VolumeIndex(const HOMJigsawPiece* piece) {
  const int number = ReadInt(static_cast<const HOMJigsawSortPiece*>(piece)->volume);
  // A volume text of "3" gives index 2, and "0" gives -1.
  return number <= 0 ? -1 : number - 1;
}

Vec2 VolumeCentre(const HOMLayoutVolume& volume) { return (volume.min + volume.max) * 0.5f; }

const std::string& EntryItem(const HOMJigsawPiece* piece) {
  // Static, so the returned reference stays valid for a piece without an entry.
  static const std::string kNone;
  return piece->entry ? piece->entry->Item : kNone;
}

}  // namespace

void RegisterJigsawSortGame(HOMMinigameFactory& factory) {
  factory.Register("jigsaw_sort", &HOMMinigameFactory::Make<HOMMinigameJigsawSort>, false);
}

std::unique_ptr<HOMJigsawPiece> HOMMinigameJigsawSort::CreatePiece() { return std::make_unique<HOMJigsawSortPiece>(); }

void HOMMinigameJigsawSort::ReadParameters() {
  // The base reads first, so the fixed settings below have the last word.
  HOMMinigameJigsaw::ReadParameters();
  looseVolume_ = GetParamFloat("LooseVolume", -1.0f) > 0.0f;
  SetEnableDragReturn(false);
  SetConstrainDragReturn(false);
  SetRotateAngles(-1);
  SetAlwaysReshuffle(true);
}

void HOMMinigameJigsawSort::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameJigsaw::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

void HOMMinigameJigsawSort::SetupPieces() {
  HOMMinigameJigsaw::SetupPieces();
  // The jigsaw reads only entries with custom data; an entry without any has no volume either.
  for (const auto& piece : GetPieces()) {
    // Two empty strings lead to the decoy branch of ReadPieceData.
    if (piece->entry && piece->entry->CustomData.empty()) ReadPieceData(piece.get(), std::string(), std::string());
  }
}

void HOMMinigameJigsawSort::ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) {
  HOMMinigameJigsaw::ReadPieceData(piece, name, inner);
  if (piece->decoy) return;
  std::string& volume = AsSorted(piece)->volume;
  volume = inner;
  // With a custom correct sprite the outer name is the sprite suffix, so it must not be taken for
  // a volume number.
  if (volume.empty() && !IsCustomCorrectSprite()) volume = name;
  if (!volume.empty()) return;
  piece->decoy = true;
  LOG_BADDATA("Minigame item '" << EntryItem(piece)
                                << "' does not have any volume data for Jigsaw Sort!! We're making it a decoy...");
}

bool HOMMinigameJigsawSort::IsPieceCorrect(HOMJigsawPiece* piece) {
  // A piece the base jigsaw accepts needs no volume test.
  if (HOMMinigameJigsaw::IsPieceCorrect(piece)) return true;
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  HOMLayout* layout = GetLayout();
  if (!item || piece->decoy || !layout) return false;
  const int32_t index = VolumeIndex(piece);
  const Vec2 from = item->GetPosition(Placement::kAbsolute);
  const Vec2 to = from + item->GetSize();
  if (layout->IsRectInVolume(from, to, index)) return true;
  return looseVolume_ && layout->IsPointInVolume((from + to) * 0.5f, index);
}

void HOMMinigameJigsawSort::RefreshPieces(PieceRefresh refresh) {
  HOMMinigameJigsaw::RefreshPieces(refresh);
  if (refresh != PieceRefresh::kShowAndClamp) return;
  HOMLayout* layout = GetLayout();
  std::vector<HOMLayoutVolume*> all;
  if (layout) layout->CollectVolumes(all, -1);
  if (all.empty()) {
    if (const MinigameInfo* record = GetInfo()) LOG_BADDATA("No volumes found in minigame '" << record->Name << "' !!");
    return;
  }
  for (const auto& piece : GetPieces()) {
    if (piece->decoy || !piece->item.Get() || !piece->entry) continue;
    // Written both ways: a piece found outside its volume loses an earlier placed mark.
    if (AimAtVolume(piece.get(), all)) piece->placed = IsPieceCorrect(piece.get());
  }
}

bool HOMMinigameJigsawSort::AimAtVolume(HOMJigsawPiece* piece, const std::vector<HOMLayoutVolume*>& all) {
  const int32_t index = VolumeIndex(piece);
  const HOMLayoutVolume* target = nullptr;
  if (index < 0) {
    // The cast keeps the remainder from going negative, and RefreshPieces has already returned if
    // the list is empty.
    target = all[static_cast<size_t>(static_cast<unsigned>(CRand())) % all.size()];
  } else {
    std::vector<HOMLayoutVolume*> ofIndex;
    GetLayout()->CollectVolumes(ofIndex, index);
    // Several volumes may share an index; the home uses the first, though IsPieceCorrect asks the
    // layout by index.
    if (!ofIndex.empty()) target = ofIndex.front();
  }
  if (!target) {
    piece->decoy = true;
    LOG_BADDATA("Could not find volume " << index + 1 << " for item '" << EntryItem(piece)
                                          << "'; making it a decoy...");
    return false;
  }
  // Home is a top-left corner: a volume from 100 to 200 and an item 40 wide give 150 - 20 = 130.
  piece->home = VolumeCentre(*target) - piece->item.Get()->GetSize() * 0.5f;
  return true;
}

}  // namespace hom
