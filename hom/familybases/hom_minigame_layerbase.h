#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

// The base of the layering games (the layer groups): a stack of overlapping pieces in the room,
// where clicking a piece sends it to another place in the drawing order (the stack's lowest
// layer number unless the family says otherwise) and the pieces between close up. A piece's
// layer is its item's layer; the room draws its items sorted by layer. The base keeps the
// pieces, their layer range, the hover glow, the click rule, the reordering and the win
// sequence; a family builds the pieces, scrambles them and decides which pieces may be clicked,
// which are correct and when the game is solved. Main thread only.
class HOMMinigameLayerBase : public HOMMinigameBase {
 public:
  static constexpr int kFamilyKind = 11;

  // One piece.
  struct LayerEntry {
    ItemRef item;
    // The family's datum for the piece.
    int data = 0;
    // The item's layer when the piece was added.
    int initialLayer = 0;
  };

  explicit HOMMinigameLayerBase(HOMRoom* room);
  ~HOMMinigameLayerBase() override;

  // ---- the family's part ----
  // Builds the pieces with AddEntry.
  virtual void InitEntries() = 0;
  // Scrambles the layers at a fresh start.
  virtual void ShuffleLayers() = 0;
  // Whether the piece reacts to the mouse (hover glow and clicks).
  virtual bool IsEntryActive(const LayerEntry* entry) const = 0;
  // Non-zero when the piece is in its right place.
  virtual int IsEntryCorrect(const LayerEntry* entry) const = 0;
  virtual bool IsSolved() = 0;
  // minLayer and maxLayer over the pieces with items; both 0 (logged) when none has one.
  virtual void ComputeLayerRange();
  // A piece for the room item of that name, its item made active; null (logged) without one.
  virtual LayerEntry* AddEntry(const std::string& name, int data);
  // The layer a clicked piece goes to: the stack's lowest.
  virtual int GetTargetLayer(LayerEntry* entry);
  // Gives the piece the layer; the pieces from its old layer down to the target each take the
  // layer of the piece above them in the stack.
  virtual void MoveToLayer(LayerEntry* entry, int layer);

  // ---- base operations ----
  // Record, item list, rules and item animation; with an item list a restored save ends it,
  // otherwise the family builds the pieces.
  void Setup(const MinigameInfo* record) override;
  void StartGame() override;
  void EndGame() override;
  // The glow follows the topmost active piece under the mouse.
  void Tick(float dt) override;
  bool CheckGameOver() override;
  int OnItemClicked(HOMItem* item) override;
  void InitUI() override;
  // 2 for a correct piece, 1 for an active one.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  const std::vector<std::unique_ptr<LayerEntry>>& GetEntries() const { return entries_; }
  LayerEntry* GetHovered() const { return hovered_; }
  int GetMinLayer() const { return minLayer_; }
  int GetMaxLayer() const { return maxLayer_; }

 private:
  LayerEntry* FindEntry(const HOMItem* item) const;
  // The first active piece holding the room's topmost item under the mouse.
  LayerEntry* PieceUnderMouse() const;
  void SetHovered(LayerEntry* entry);
  // The room draws its items again in layer order at its next update.
  void SortRoomLater();

  std::vector<std::unique_ptr<LayerEntry>> entries_;
  LayerEntry* hovered_ = nullptr;
  int minLayer_ = 0;
  int maxLayer_ = 1;
};

}  // namespace hom
