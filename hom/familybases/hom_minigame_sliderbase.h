#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

// The base of the sliding-piece games (picture slides, match slides, sliding blocks): the player
// grabs a piece with the left mouse button and drags it along one axis at a time inside a board
// of cells; it stops at other pieces or pushes them, and snaps to the nearest cell when released.
// The base owns the pieces, the board, the drag, the collision and snapping rules, the win
// sequence and the UI list; a family supplies the pieces, the scramble, the solved test and the
// per-piece rules. Distances on screen are multiples of the screen's pixel. Main thread only.
class HOMMinigameSliderBase : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 10;
  static constexpr uint32_t kDebugPieceColour = 0x80FFFF00u;
  static constexpr uint32_t kDebugCellColour = 0xC8FF00FFu;
  static constexpr uint32_t kDebugBoardColour = 0xC80000FFu;

  // One piece.
  struct SliderEntry {
    ItemRef item;
    int data = 0;
    // The cell of the piece's top-left corner, as last computed.
    int column = 0;
    int row = 0;
    int height = 1;
    int width = 1;
    // In its right place, as of its last release.
    bool correct = false;
  };

  explicit HOMMinigameSliderBase(HOMRoom* room);
  ~HOMMinigameSliderBase() override;

  // ---- the family's part ----
  virtual void InitEntries() = 0;
  virtual void ShuffleEntries() = 0;
  virtual bool IsSolved() = 0;
  virtual bool IsEntryCorrect(SliderEntry* entry) = 0;
  // With false, piece sizes come from the items and pieces have no cells.
  virtual bool UsesCellGrid() const { return true; }
  // Pieces kept on the board and snapped to cells.
  virtual bool UsesCellBounds() const { return UsesCellGrid(); }
  virtual bool CanMoveHorizontally(const SliderEntry* /*entry*/) const { return true; }
  virtual bool CanMoveVertically(const SliderEntry* /*entry*/) const { return true; }
  // A pushing piece moves others out of its way instead of stopping at them.
  virtual bool CanPush(const SliderEntry* /*entry*/) const { return false; }
  // Drags move along both axes at once.
  virtual bool AllowsFreeMovement() const { return false; }
  // The board from the pieces: the largest piece is the cell. Sets setupFailed when it cannot.
  virtual void SetupGrid();
  virtual SliderEntry* AddEntry(HOMItem* item, int data);
  // Moves the piece onto its nearest cell; with cascade a pushing piece's neighbours follow.
  virtual void SnapEntry(SliderEntry* entry, bool cascade);
  // Moves the piece by delta within the bounds, stopped by other pieces or pushing them.
  virtual void MoveEntry(SliderEntry* entry, const Vec2& delta, bool push, bool pushed);

  // ---- base operations ----
  bool CanResetNow() const override;
  // Record, item list, rules, options and item animation; a restored save ends it, otherwise
  // the pieces and the board are made.
  void Setup(const MinigameInfo* record) override;
  void StartGame() override;
  // Hover, grab, drag and release from the mouse's left button.
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void EndGame() override;
  void InitUI() override;
  void OnWin() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // Ignored while a piece is held.
  void RequestExit() override;
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- services ----
  // The cell under the position: the nearest one, or the one holding it (with a hair's
  // tolerance).
  void PositionToCell(const Vec2& position, int* column, int* row, bool nearest) const;
  Vec2 CellToPosition(int column, int row) const;
  void UpdateEntryCell(SliderEntry* entry, bool nearest) const;
  // Whether the pieces overlap with an area; separation is how far a moves to leave b.
  bool PiecesOverlap(const SliderEntry* a, const SliderEntry* b, Vec2* separation) const;

  const std::vector<std::unique_ptr<SliderEntry>>& GetEntries() const { return entries_; }
  SliderEntry* GetHeld() const { return held_; }
  SliderEntry* GetHovered() const { return hovered_; }
  bool IsDragging() const { return dragging_; }
  bool IsLockCorrect() const { return lockCorrect_; }
  bool IsNoLastRoundAnim() const { return noLastRoundAnim_; }
  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  const Vec2& GetOrigin() const { return origin_; }
  const Vec2& GetCellSize() const { return cellSize_; }

 protected:
  void SetBoard(int columns, int rows, const Vec2& origin, const Vec2& cellSize);
  // Takes the piece off the board for good (a family's hole or a cleared piece); it is let go
  // first when hovered or held.
  void RemoveEntry(const SliderEntry* entry);
  // Lets go of the hovered and the held piece, their glow off.
  void DropHoverAndHold();

 private:
  // The piece's rectangle: the item's place and the cells it spans (or the item's size).
  void GetPieceBox(const SliderEntry* entry, Vec2* min, Vec2* max) const;
  bool CollidesAt(const SliderEntry* entry, const Vec2& target, const Vec2& delta) const;
  void PushOthers(SliderEntry* entry, bool lockX, bool lockY);
  SliderEntry* FindEntry(const HOMItem* item) const;
  SliderEntry* PieceUnderMouse(const Vec2& mouse) const;
  void SetHovered(SliderEntry* entry);
  void Drag(const Vec2& mouse);
  void Release();

  std::vector<std::unique_ptr<SliderEntry>> entries_;
  Vec2 lastMouse_;
  Vec2 grabPos_;
  SliderEntry* held_ = nullptr;
  SliderEntry* hovered_ = nullptr;
  bool dragging_ = false;
  bool lockVertical_ = false;
  bool lockHorizontal_ = false;
  bool lockCorrect_ = false;
  bool noLastRoundAnim_ = false;
  int columns_ = 0;
  int rows_ = 0;
  Vec2 origin_;
  Vec2 cellSize_;
};

}  // namespace hom
