#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/familybases/hom_minigame_sliderbase.h"

namespace hom {

class HOMGameItem;
class HOMMinigameFactory;
struct ItemListEntry;

// The sliding-block puzzle ("unblock"): rectangular blocks lie on a board of cells, long blocks
// slide only along their length, and the exit block must be brought onto the exit cell outside
// the board through a corridor whose other cells hold item-less blockers. The layout is the
// puzzle, so nothing is scrambled; each round has its own blocks (the item list's round range)
// and its own exit (an entry whose "X" and "Y" params, 1-based, name the exit cell). Nothing of
// it is saved. Main thread only.
class HOMMinigameUnblock : public HOMMinigameSliderBase {
 public:
  explicit HOMMinigameUnblock(HOMRoom* room);
  ~HOMMinigameUnblock() override;

  std::string GetTypeName() const override { return "unblock"; }
  // The record's layout (the hint waypoints live there), then the slider base's set-up.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // The round's blocks shown at home and its exit found; from the second round on the board is
  // laid again. Then the base's start.
  void StartGame() override;
  void EndGame() override;
  void OnWin() override;
  // Every shown block home and snapped.
  void ResetGame(int flag) override;
  bool IsResettable() const override { return true; }
  void RenderDebug(const Vec2& origin, float scale) override;
  // 2 when a block was taken away ("HintRemove"), 1 when the hint effect plays, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Before another round: the blockers go and the round's blocks are hidden.
  void OnRoundOver(bool last, bool playSound) override;

  void InitEntries() override;
  void ShuffleEntries() override {}
  // The exit block covers the exit cell.
  bool IsSolved() override;
  bool IsEntryCorrect(SliderEntry* /*entry*/) override { return false; }
  bool CanMoveHorizontally(const SliderEntry* entry) const override;
  bool CanMoveVertically(const SliderEntry* entry) const override;
  // The cell from the shown blocks' sizes (or "GridSizeX"/"GridSizeY"), the blocks' spans, and
  // the exit corridor.
  void SetupGrid() override;

  SliderEntry* GetExitBlock() const { return exitBlock_; }
  int GetExitColumn() const { return exitColumn_; }
  int GetExitRow() const { return exitRow_; }
  const Vec2& GetBoardExtent() const { return boardExtent_; }
  const std::vector<int>& GetHintWaypoints() const { return hintWaypoints_; }
  const std::vector<SliderEntry*>& GetExitCandidates() const { return exitCandidates_; }
  bool IsPlacing() const { return placing_; }

 private:
  const ItemListEntry* ListEntryOf(const SliderEntry* entry) const;
  // Whether the block's list entry takes part in the current round.
  bool IsInRound(const SliderEntry* entry) const;
  // The exit cell the block's entry names, 0-based; false when it names none.
  bool ReadExit(const SliderEntry* entry, int* column, int* row) const;
  // Every shown block back on its home cell, placed without the rules of the drag.
  void PlaceShownBlocksHome(bool cascade);
  void AddBlocker(int column, int row);
  // Blockers beside the exit row (or column) on the cells between the board and the exit.
  void AddExitCorridor(int* columns, int* rows);
  int RemoveRandomBlock();
  int PlayHintEffect();

  bool placing_ = false;
  int exitColumn_ = -1;
  int exitRow_ = -1;
  SliderEntry* exitBlock_ = nullptr;
  bool freeMove_ = false;
  bool exitItemFreeMove_ = false;
  int gridSizeX_ = -1;
  int gridSizeY_ = -1;
  Vec2 boardExtent_;
  std::vector<int> hintWaypoints_;
  bool hintRemove_ = false;
  // Pieces of the base's list (not owned).
  std::vector<SliderEntry*> exitCandidates_;
};

void RegisterUnblockGame(HOMMinigameFactory& factory);

}  // namespace hom
