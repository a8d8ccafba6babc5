#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/vec.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace num {
template <typename T>
class NotifyEvent;
}

namespace hom {

class HOMMinigameFactory;

// The pipe board of the swap-links game. A cell's data holds its tile's openings before the
// tile is turned (side bits: up 1, right 2, down 4, left 8) and its correct flag says whether
// every opening of the tile meets an opening of its neighbour. The board is solved when a chain
// of linked tiles joins the start tile to the stop tile (the first and second cells, in cell
// order, with a single opening); with link-all, every tile must be connected as well. While
// updates are suspended, a cell's update leaves the solved flag alone.
class HOMSwapLinkGrid : public HOMMinigameItemGrid {
 public:
  static constexpr int kSides = 4;
  static constexpr int kSideBits[kSides] = {1, 2, 4, 8};

  // The cells, and the solved flag with them.
  void Clear() override;
  // A circle at every opening of every tile (answered or not) and one at its centre
  // (connected or not).
  void RenderDebug() override;
  // The tile's connected flag; unless suspended, the solved flag from the start-to-stop search.
  void RefreshItem(HOMItem* item) override;
  bool IsSolved() override;
  // The cell size, then the four opening points.
  void SetCellSize(const Vec2& size) override;

  // The cell and the cells next to it.
  void RefreshAround(HOMItem* item);
  // Whether a chain of linked tiles joins the start tile to the stop tile; true without both.
  bool IsPathConnected();
  // The items of the cells the start-to-stop search went through, then of the stop tile; none
  // when the search does not reach it.
  std::vector<HOMItem*> CollectPath();
  // The side bits open towards each world side once the cell's tile stands as it is turned.
  int GetWorldOpenings(const GridCell& cell) const;
  // Whole quarter turns of a rotation in degrees (0-3): truncated, but rounded up within
  // 0.00001 of the next turn.
  static int QuarterTurns(float degrees);

  void SetLinkAll(bool on) { linkAll_ = on; }
  void SetSuspended(bool on) { suspended_ = on; }
  bool IsSuspended() const { return suspended_; }
  // The offset of the side's opening from a cell's top-left corner.
  const Vec2& GetOpeningPoint(int side) const { return openingPoints_[side]; }

 private:
  // Whether the cell's tile meets its neighbour's across that side.
  bool IsLinked(const GridCell& cell, const GridCell& neighbour, int side) const;
  // The breadth-first search from the start tile; closed receives the cells it went through.
  bool SearchPath(std::vector<const GridCell*>* closed);

  Vec2 openingPoints_[kSides];
  bool solved_ = false;
  bool linkAll_ = false;
  bool suspended_ = false;
};

// A swap-links tile: the swap piece, then its kind, the cell and turn it has on the solved
// board, and whether it is locked (never moved nor turned).
struct HOMSwapLinkPiece : HOMSwapPiece {
  int kind = 4;
  int homeColumn = 0;
  int homeRow = 0;
  int homeRotation = 0;
  bool locked = false;
};

// The swap-links game ("linkswap"): tiles of nine kinds on a grid, each with openings on some of
// its sides, which the player exchanges and turns in quarter turns until a chain of matching
// openings joins the start tile to the stop tile ("LinkAll": and no opening is left unanswered).
// "NoSwap" makes a click turn the tile; "NoRotate" forbids turning; "UseLockSprite" shows a
// locked tile's kind sprite + "_lock". The board is the round's layout file
// "layouts/<Name>_<round, three digits>.lua", which holds the solved board and which the
// developer editor (through the library's editor slot) writes. Every start loads it afresh,
// collects the hint path on the solved board and shuffles. The tile items are the game's own:
// it makes them and takes them out of the room. Main thread only.
class HOMMinigameSwapLinks : public HOMMinigamePictureSwap {
 public:
  enum Kind { kLine, kTurn, kTCross, kCross, kBlock, kStart, kStop, kCustom1, kCustom2, kKindCount };

  explicit HOMMinigameSwapLinks(HOMRoom* room);
  ~HOMMinigameSwapLinks() override;

  std::string GetTypeName() const override { return "linkswap"; }
  // The layout file from the board as it stands; false without a grid or when it cannot be
  // written (the old file then stays).
  bool Save(const std::string& path) override;
  // Adds the file's tiles to the board (logged, false, when the file or its block sprite is
  // unusable).
  bool Load(const std::string& path) override;
  // Every tile leaves the room; the pieces and cells go.
  bool Clear() override;
  // The picture swap's, then the item animation's events 0 and 1 update the item's cell.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  int OnItemClicked(HOMItem* item) override;
  // One corrective move, answered 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void ToggleEditor(bool open) override;
  bool HasEditor() const override { return true; }
  void OnEditorClosed() override;

  std::unique_ptr<HOMSwapPiece> CreatePiece() override;
  // The swap base's, then the tile's cell.
  void UpdatePieceRotation(HOMSwapPiece* piece) override;
  // The grid's answer.
  bool AreAllPiecesHome() override;
  // One step of bringing every tile home after an outside win.
  void FixRotations() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool AllowsPieceRotation() override { return !noRotate_; }
  bool CanMovePiece(HOMSwapPiece* piece) override;
  // The swap base's, then the grid exchanges the cells and updates them and their neighbours.
  void SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) override;
  void RotatePiece(HOMSwapPiece* piece) override;
  // Both: the tile's cell is connected; neither its cell nor its turn enters.
  bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) override;
  bool IsPieceHome(HOMSwapPiece* piece, int slot) override;

  // ---- the board, for the layout and the editor ----
  // A block tile in the empty cell under the point; false on a taken cell or outside.
  bool AddPieceAt(const Vec2& point);
  bool RemovePieceAt(const Vec2& point);
  // The tile under the point becomes the next kind that has a sprite.
  bool CycleKindAt(const Vec2& point);
  // A tile item in the room, of the kind's sprite, at position and size (normalised), and its
  // piece; null (logged) when none could be made.
  HOMSwapLinkPiece* CreatePieceItem(const Vec2& position, const Vec2& size, int layer, int kind);
  void SetPieceKind(HOMSwapLinkPiece* piece, int kind);
  // A new, empty grid in place of the old.
  void CreateGrid();
  // Empty without a record or a holder.
  std::string GetLayoutFileName() const;
  bool ToggleLockAt(const Vec2& point);
  // Adds the step to the value of the cell under the point; false without a tile there.
  bool StepCellValue(const Vec2& point, int step);
  // The kind's sprite; for the block tile the cell size follows it (false, the sprite kept, when
  // it cannot be drawn).
  bool SetKindSprite(int kind, const std::string& name);
  void ApplyKindSprite(HOMItem* item, int kind, bool locked);

  // The side bits of the kind's openings before turning; none outside the kinds.
  static int KindOpenings(int kind);
  // "block" for an index outside the kinds.
  static const char* KindName(int kind);
  // Any letter case; "block" for a name that is none of them.
  static int KindOfName(const std::string& name);

  HOMSwapLinkGrid* GetGrid() const { return grid_.get(); }
  HOMSwapLinkPiece* GetTile(HOMItem* item) const;
  const std::string& GetKindSprite(int kind) const { return sprites_[kind]; }
  // The kind's sprite; "" outside the kinds.
  std::string GetSprite(int kind) const;
  // The items of the hint path; an item that left the room reads null.
  const std::vector<ItemRef>& GetHintList() const { return hintList_; }
  bool IsNoSwap() const { return noSwap_; }
  bool IsNoRotate() const { return noRotate_; }
  bool IsLinkAll() const { return linkAll_; }
  bool IsUseLockSprite() const { return useLockSprite_; }

 private:
  bool ReadGridTable(const luaplus::LuaObject& table, const std::string& path);
  void ReadTile(const luaplus::LuaObject& entry, const num::DataPlace& place);
  // The sprite's native size; false (logged) when it cannot give one.
  static bool BlockSpriteSize(const std::string& name, Vec2* size);
  HOMSwapLinkPiece* TileAtPoint(const Vec2& point) const;
  bool IsInHintList(const HOMItem* item) const;
  bool IsInHomeCell(HOMSwapLinkPiece* tile) const;
  // The tile's step becomes its home turn, shown through the item animation when there is one.
  void TurnToHome(HOMSwapLinkPiece* tile);
  void ListenToItemEvents();
  void StopListening();
  static void OnItemEvent(HOMItem* item, void* listener, void* userData);

  bool noSwap_ = false;
  bool noRotate_ = false;
  bool linkAll_ = false;
  bool useLockSprite_ = false;
  std::unique_ptr<HOMSwapLinkGrid> grid_;
  std::string sprites_[kKindCount];
  std::vector<ItemRef> hintList_;
  // The item animation's two events while listened to; the animation owns them.
  num::NotifyEvent<HOMItem>* itemEvents_[2] = {nullptr, nullptr};
};

void RegisterSwapLinksGame(HOMMinigameFactory& factory);

}  // namespace hom
