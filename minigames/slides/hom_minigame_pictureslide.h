#pragma once

#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_sliderbase.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMGameItem;
class HOMMinigameFactory;

// The sliding tile puzzle ("pictureslide"): the tiles of a picture lie on the board around one
// empty cell, the hole; the player slides a tile next to the hole into it. Solved when every tile
// is on its home cell, the tile taken out for the hole (with "RandomHole") then coming back. The
// board is built and scrambled each time the game opens; nothing of it is saved. Main thread only.
class HOMMinigamePictureSlide : public HOMMinigameSliderBase {
 public:
  explicit HOMMinigamePictureSlide(HOMRoom* room);
  ~HOMMinigamePictureSlide() override;

  std::string GetTypeName() const override { return "pictureslide"; }
  // The slider base's set-up, then "RandomHole".
  void Setup(const MinigameInfo* record) override;
  // Every tile home and correct; the base's win effect is not played.
  void OnWin() override;
  // 2 when a tile was moved towards its home and hinted; 0 on boards other than 4 × 4, on a board
  // that cannot be solved, or when every tile is home.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  void InitEntries() override;
  // Every tile home, the hole chosen, then random moves of tiles into the hole.
  void ShuffleEntries() override;
  // Every tile correct; the hole's tile then goes home and is shown.
  bool IsSolved() override;
  bool IsEntryCorrect(SliderEntry* entry) override;

  // The parity test of a board of even width: a board that fails it cannot be solved by slides.
  bool IsSolvable() const;
  bool IsRandomHole() const { return randomHole_; }
  HOMItem* GetHoleItem() const { return holeItem_.Get(); }
  int GetHoleHomeRow() const { return holeHomeRow_; }

 private:
  void GetHomeCell(const SliderEntry* entry, int* column, int* row) const;
  int HomeIndex(const SliderEntry* entry) const;
  int CellIndex(const SliderEntry* entry) const { return entry->row * GetColumns() + entry->column; }
  // The hole's cell, taking a tile out for it with "RandomHole"; false when there is none.
  bool PickHole(int* column, int* row);
  // One random tile next to the hole slides into it, tiles on their home cells first.
  bool MoveTileIntoHole(int* holeColumn, int* holeRow);
  void SwapTiles(SliderEntry* a, SliderEntry* b);
  // Swaps two neighbouring tiles, two incorrect ones by preference, to undo a parity the hint's
  // own swap broke.
  void RepairParity(const SliderEntry* hinted);

  bool randomHole_ = false;
  ItemRef holeItem_;
  int holeHomeRow_ = 0;
};

void RegisterPictureSlideGame(HOMMinigameFactory& factory);

}  // namespace hom
