#pragma once

#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_gridset.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace hom {

class HOMMinigameFactory;

// The unique swap's board: a cell holds a piece's item (or none, for a fixed cell) and its group
// values as tags; a cell is correct when neither its column nor its row holds a group value twice.
class HOMUniqueSwapGrid : public HOMMinigameItemGrid {
 public:
  // Every cell of the item's column and of its row is judged again.
  void RefreshItem(HOMItem* item) override;
  // Cells holding an item that are correct.
  int CountCorrect();
};

// A unique-swap piece: the swap piece, then whether its cell is correct and the name its correct
// and plain images are made from.
struct HOMUniqueSwapPiece : HOMSwapPiece {
  bool correct = false;
  std::string spriteBase;
};

// The unique swap ("uniqueswap"): a Latin-square swap puzzle. The pieces stand in a grid, each
// carrying the group values of its item-list entry's Params "groups" (for example
// "color[1]|shape[2]"); the player exchanges pieces until no row and no column holds a value of
// any group twice. A "static" entry is a fixed cell (Params "col" and "row", from 1) with group
// values and no piece item. "CorrectPostcat" is appended to a correct piece's image (its item's
// name); "NoEmptySwap" forbids exchanging two pieces without groups; "CustomWidth" and
// "CustomHeight" (both above 0) size the grid, which is otherwise laid out by the items'
// positions. The game owns its grid from set-up to EndGame. Main thread only.
class HOMMinigameSwapUnique : public HOMMinigamePictureSwap {
 public:
  explicit HOMMinigameSwapUnique(HOMRoom* room);
  ~HOMMinigameSwapUnique() override;

  std::string GetTypeName() const override { return "uniqueswap"; }
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // Queues the two clicks of an exchange that makes a wrong piece's partner right: 2, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // One exchange per tick after an outside win: one that raises the number of correct cells or,
  // once none does, one that brings a piece back to its set-up slot; then the game is done.
  void FixRotations() override;
  // Also true once the self-solve has brought every piece back to its set-up slot.
  bool AreAllPiecesHome() override;
  // The picture swap's pieces, then the grid from their items, their groups and the fixed cells.
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  // The grid's exchange, the swap base's, then the images of the correct pieces.
  void SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) override;
  // A fixed cell's piece, or a piece whose cell is correct.
  bool IsPieceHome(HOMSwapPiece* piece, int slot) override;
  std::unique_ptr<HOMSwapPiece> CreatePiece() override;
  void OnPieceAdded(HOMSwapPiece* piece) override;
  // A static entry becomes a piece without item (no room item is looked up).
  bool SkipsListEntry(const ItemListEntry& entry) override;

  // Every piece takes its cell's correct flag and, with "CorrectPostcat", the image for it.
  void RefreshCorrectSprites();

  HOMUniqueSwapGrid* GetGrid() const { return grid_.get(); }
  const std::string& GetCorrectPostcat() const { return correctPostcat_; }
  bool IsNoEmptySwap() const { return noEmptySwap_; }
  int GetCustomWidth() const { return customWidth_; }
  int GetCustomHeight() const { return customHeight_; }

 private:
  bool BuildGrid();
  void PlaceStaticCell(const ItemListEntry& entry);
  // Whether the piece's item carries group values.
  bool HasGroups(const HOMSwapPiece* piece) const;
  bool IsWrong(HOMSwapPiece* piece);
  // Exchanges the two items' cells and judges them.
  void ExchangeCells(HOMItem* a, HOMItem* b);
  // Tried on the grid and undone: whether piece would be correct in the other's cell.
  bool WouldBeHomeAt(HOMSwapPiece* piece, HOMSwapPiece* other);
  // Tried on the grid and undone: whether the exchange raises the number of correct cells.
  bool RaisesCorrect(HOMSwapPiece* a, HOMSwapPiece* b);
  // The self-solve's steps; each true when it made an exchange or waits for a busy piece.
  bool SolveStep();
  bool RestoreStep();
  void SwapAndFlagHome(HOMSwapPiece* a, HOMSwapPiece* b);

  std::unique_ptr<HOMUniqueSwapGrid> grid_;
  std::string correctPostcat_;
  bool noEmptySwap_ = false;
  int customWidth_ = -1;
  int customHeight_ = -1;
  // The self-solve gave up exchanging for more correct cells and brings pieces back instead.
  bool restoring_ = false;
  // Every piece is back in its set-up slot: the self-solve is done.
  bool restored_ = false;
};

void RegisterUniqueSwapGame(HOMMinigameFactory& factory);

}  // namespace hom
