#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;

// The trigger swap ("triggerswap"): the pieces are never picked up; trigger items, whose
// entries' "CustomData" reads "trig[first,second]" (or "trigger[...]"), exchange whatever pieces
// stand in the two slots of the pieces with those identifiers. The other pieces' "CustomData" is
// their identifier. Shuffled by random trigger uses, so that every start can be solved by
// triggers. "LockCorrect" and "DragItems" have no effect. Main thread only.
class HOMMinigameTriggerSwap : public HOMMinigameSwapBase {
 public:
  struct Trigger {
    HOMSwapPiece* trigger = nullptr;
    // Slots, not pieces: a use exchanges whichever pieces stand in them.
    int32_t slotA = 0;
    int32_t slotB = 0;
  };

  explicit HOMMinigameTriggerSwap(HOMRoom* room);
  ~HOMMinigameTriggerSwap() override;

  std::string GetTypeName() const override { return "triggerswap"; }
  void Setup(const MinigameInfo* record) override;
  // The swap base's options, then "EnableHint".
  void ReadParameters() override;
  // 1 a trigger was used, 0 not a trigger or its pieces are busy, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  // The swap base's hint with "EnableHint", else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* /*a*/, HOMSwapPiece* /*b*/) override { return true; }
  // Only triggers, so that only they glow under a pressed pointer.
  bool CanMovePiece(HOMSwapPiece* piece) override;
  void ShufflePieces() override;
  bool CanHintPiece(HOMSwapPiece* piece) override { return HOMMinigameSwapBase::CanMovePiece(piece); }
  // A hint exchanges the two pieces itself.
  bool HintsByAutoClick() override { return false; }

  // The list index of the first piece with an item whose entry's "CustomData" is the text (any
  // case); -1 for none.
  int FindPieceByData(const std::string& text) const;
  // The piece standing in the slot; null for none.
  HOMSwapPiece* GetPieceInSlot(int slot) const;
  const std::vector<Trigger>& GetTriggers() const { return triggers_; }
  bool IsEnableHint() const { return enableHint_; }

 protected:
  // After a shuffle: every piece with an item shown at its rotation, and the item animation told
  // whether it stands home.
  void ShowShuffledPieces();

 private:
  void AddPieceNames(const ItemListEntry& entry);
  // Reads a trigger's wiring; false for an ordinary piece.
  void ReadPieceData(HOMSwapPiece* piece);
  const Trigger* FindTrigger(const HOMItem* item) const;

  std::vector<Trigger> triggers_;
  bool enableHint_ = false;
};

void RegisterTriggerSwapGame(HOMMinigameFactory& factory);

}  // namespace hom
