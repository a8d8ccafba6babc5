#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/scene_refs.h"
#include "minigames/locks/hom_minigame_combi.h"

namespace hom {

// The unique-value lock (type "combi_unique"): a Latin square. The dials and some fixed items
// lie in a grid, each carrying the value of the picture it shows, and the lock is open when no
// row and no column holds a value twice. Dials (entries with two or more variations) are
// clicked through their pictures as in the combination lock; every other entry is a fixed item
// that never changes, valued by its CustomData when it has one. A dial at its first value
// always counts as correct. Combination mode and LockCorrect are always off.
//
// "GridW" and "GridH" fix the grid's counts (below 1: derived from the items); with
// "GlobalRefresh" every report re-reports all dials by their uniqueness.
//
// Ownership: the lock owns its grid; the fixed items belong to the room and are held weakly.
// Main thread only.
class HOMMinigameCombiUnique : public HOMMinigameCombi {
 public:
  // The grid of dial and fixed items; its debug drawing marks the lines that hold a value twice.
  class UniqueGrid : public HOMMinigameGridSet {
   public:
    // Each cell a rectangle, yellow when unique in its row and column, half-transparent red
    // otherwise, with its column and row.
    void RenderDebug() override;
  };

  struct FixedCell {
    ItemRef item;
    uint32_t value = 0;
  };

  explicit HOMMinigameCombiUnique(HOMRoom* room);
  ~HOMMinigameCombiUnique() override;

  // The case-insensitive hash of the file title of the picture the item shows (the sprite's
  // image file for a "sprite" item, the image name for any other); 0 for an empty title.
  static uint32_t ImageValue(HOMItem* item);
  // The case-insensitive hash of the text; 0 for an empty text.
  static uint32_t TextValue(const std::string& text);

  void ReadParameters() override;
  // The base's pass, then the grid's own.
  void RenderDebug(const Vec2& origin, float scale) override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void OnItemWrong(HOMItem* item) override;

  // ---- the family's operations ----
  // The dials and fixed items, then the grid over them; GridW and GridH take its counts.
  void BuildDials() override;
  // Takes every entry with fewer than two variations as a fixed item.
  bool IsSpecialEntry(const ItemListEntry& entry) override;
  // The base's shuffle, then every dial's and fixed item's value into its cell.
  void ShuffleDials() override;
  // Every dial correct, or else the whole grid unique.
  bool AreAllDialsCorrect() const override;
  bool AreNoDialsCorrect() const override { return !AreAllDialsCorrect(); }
  // Refreshes the dial's cell value: correct at its first value or when unique in its row and
  // column; never without a grid.
  bool IsDialCorrect(const Dial& dial) const override;

  // Reports every dial in the grid by its uniqueness, with sound only for the given item when
  // playSound is set.
  virtual void RefreshAll(HOMItem* item, bool playSound);

  // ---- state ----
  UniqueGrid* GetGrid() const { return grid_.get(); }
  int GetGridW() const { return gridW_; }
  int GetGridH() const { return gridH_; }
  bool IsGlobalRefresh() const { return globalRefresh_; }
  const std::vector<FixedCell>& GetFixedCells() const { return fixedCells_; }

 private:
  std::unique_ptr<UniqueGrid> grid_;
  int gridW_ = -1;
  int gridH_ = -1;
  bool globalRefresh_ = false;
  std::vector<FixedCell> fixedCells_;
};

// The lock's type key, "combi_unique".
void RegisterCombiUniqueGame(HOMMinigameFactory& factory);

}  // namespace hom
