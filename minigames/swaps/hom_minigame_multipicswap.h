#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/swaps/hom_minigame_autopicswap.h"

namespace hom {

class HOMMinigameFactory;

// The multi-picture swap ("multipicswap"): one cut picture on every "base" entry of the round,
// each tile to return to its own place; with "AllowXSwap" tiles may cross between pictures of
// equal whole-pixel size. The bases are listed afresh each round. Main thread only.
class HOMMinigameMultiPicSwap : public HOMMinigameAutoPicSwap {
 public:
  struct Base {
    Vec2 position;
    int layer = 0;
    // Home slots of the picture's first and last tile; -1 while the base holds none.
    int firstPiece = -1;
    int lastPiece = -1;
  };

  explicit HOMMinigameMultiPicSwap(HOMRoom* room);
  ~HOMMinigameMultiPicSwap() override;

  std::string GetTypeName() const override { return "multipicswap"; }
  void ReadParameters() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool IsBaseEntry(const ItemListEntry& entry, const std::string& kind, const std::string& inner) override;
  // Empties the bases first, so that a later round lists each base once.
  void SetupRound(int round) override;
  bool SetupBases(const std::vector<const ItemListEntry*>& candidates) override;

  const std::vector<Base>& GetBases() const { return bases_; }
  bool IsAllowCrossSwap() const { return allowCrossSwap_; }

 protected:
  void SetAllowCrossSwap(bool on) { allowCrossSwap_ = on; }
  // The first base whose tiles span the slot; -1 for none.
  int BaseOfSlot(int slot) const;

 private:
  bool AreAllPicturesOneSize();

  std::vector<Base> bases_;
  bool allowCrossSwap_ = false;
};

// The multi-picture group swap ("multipicgroupswap"): tiles always cross between pictures, and
// the board is solved when every base holds one whole picture in order, whichever it is. No tile
// counts as placed until then.
class HOMMinigameMultiPicGroupSwap : public HOMMinigameMultiPicSwap {
 public:
  explicit HOMMinigameMultiPicGroupSwap(HOMRoom* room);
  ~HOMMinigameMultiPicGroupSwap() override;

  std::string GetTypeName() const override { return "multipicgroupswap"; }
  void ReadParameters() override;
  bool AreAllPiecesHome() override;
  void FixRotations() override;
  void SwapPieces(const std::vector<HOMSwapPiece*>& pieces) override;
  void SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) override;
  bool IsPieceHome(HOMSwapPiece* piece, int slot) override;
  void SetupRound(int round) override;

  int GetStride() const { return stride_; }

 private:
  bool IsBaseComplete(const Base& base);
  bool UsesGroupSolving() const { return !IsWon() && stride_ != -1; }

  int stride_ = -1;
  int completeCount_ = -1;
};

void RegisterMultiPicSwapGames(HOMMinigameFactory& factory);

}  // namespace hom
