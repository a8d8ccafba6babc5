#pragma once

#include <string>
#include <vector>

#include "hom/familybases/hom_minigame_sliderbase.h"

namespace hom {

class HOMMinigameFactory;

// The vertical match slide ("vertmatchslide"): the pieces lie in horizontal rows, each row
// scrambled so that no piece keeps its column; the player drags whole rows sideways within the
// play area. A column whose piece in every row belongs there is cleared and the pieces to its
// right close the gap; the game is won when a row has been emptied. The board is built and
// scrambled each time the game opens; nothing of it is saved. Main thread only.
class HOMMinigameVertMatchSlide : public HOMMinigameSliderBase {
 public:
  // One board row that holds pieces (not owned), sorted by column once scrambled.
  struct SlideRow {
    std::vector<SliderEntry*> pieces;
    int row = 0;
  };

  explicit HOMMinigameVertMatchSlide(HOMRoom* room);
  ~HOMMinigameVertMatchSlide() override;

  std::string GetTypeName() const override { return "vertmatchslide"; }
  // Clears a column found complete, then tests the columns again (clearing one can complete
  // another); then the base's mouse handling, after which a row just let go is tested.
  void Tick(float dt) override;
  void EndGame() override;

  void InitEntries() override;
  void ShuffleEntries() override;
  bool IsSolved() override;
  bool IsEntryCorrect(SliderEntry* /*entry*/) override { return false; }
  // Rows move within the play area and stay where they are let go.
  bool UsesCellBounds() const override { return false; }
  bool CanMoveVertically(const SliderEntry* /*entry*/) const override { return false; }
  // The base's snap; with cascade, once scrambled, the columns are tested.
  void SnapEntry(SliderEntry* entry, bool cascade) override;
  // The whole row moves, its leading piece first, unless the board is being laid or a flag is set.
  void MoveEntry(SliderEntry* entry, const Vec2& delta, bool push, bool pushed) override;

  // Whether some column shows, in every row, a piece of one home column; it becomes the pending
  // column.
  bool TestColumns();
  const std::vector<SlideRow>& GetSlideRows() const { return rows_; }
  int GetPendingColumn() const { return pendingColumn_; }
  bool IsLocked() const { return locked_; }

 private:
  int HomeColumn(const SliderEntry* entry) const;
  bool TestColumn(const SliderEntry* piece);
  SlideRow* FindRow(const SliderEntry* entry);
  void RemoveColumn(int column);
  void DerangeRow(SlideRow* row);

  std::vector<SlideRow> rows_;
  int pendingColumn_ = -1;
  // While the board is being laid: no column tests and no row moves.
  bool locked_ = true;
};

void RegisterVertMatchSlideGame(HOMMinigameFactory& factory);

}  // namespace hom
