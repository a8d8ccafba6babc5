#pragma once

#include <string>

#include "hom/familybases/hom_minigame_layerbase.h"

namespace hom {

class HOMMinigameFactory;

// The layer group ("layergroup"): overlapping items (cards, leaves, papers) lie stacked in the
// room; a click sends one to layer 0 while the pieces it passes step back one layer. Each piece
// belongs to the group its item-list entry's CustomData names (letter case ignored); the puzzle
// is solved when the pieces of every group lie together in the stacking order. Nothing of it is
// saved. Main thread only.
class HOMMinigameLayerGroup : public HOMMinigameLayerBase {
 public:
  explicit HOMMinigameLayerGroup(HOMRoom* room);
  ~HOMMinigameLayerGroup() override;

  std::string GetTypeName() const override { return "layergroup"; }
  // Every piece back on the layer it had in the room's data.
  void OnWin() override;

  // One piece per item name valid for the round (groups expanded), each entry needing CustomData.
  void InitEntries() override;
  // Pieces still on their own layer exchange layers with a later piece.
  void ShuffleLayers() override;
  bool IsEntryActive(const LayerEntry* /*entry*/) const override { return true; }
  // 1 while the piece's item is on the layer it had in the room's data.
  int IsEntryCorrect(const LayerEntry* entry) const override;
  // Judged once after each change of layers: every group together in the stacking order.
  bool IsSolved() override;
  void MoveToLayer(LayerEntry* entry, int layer) override;

  // A change of layers waits for the solved test.
  bool IsDirty() const { return dirty_; }

 private:
  // The piece's group, lower case.
  std::string GroupOf(const LayerEntry* entry) const;

  bool dirty_ = false;
};

void RegisterLayerGroupGame(HOMMinigameFactory& factory);

}  // namespace hom
