#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;
struct ItemListEntry;

// The automatic picture swap ("autopicswap"): each round takes one picture of the item list,
// cuts it into Width × Height tiles (with an optional frame of "Border") that become new room
// items, and scrambles them. The tile in column c and row r is at home in slot r × width + c.
// An entry whose "CustomData" kind is "base" places the picture at its item instead of being
// one. The game plays its own "Rounds", so the holder finishes it after the last. It keeps no
// save record: a restarted game cuts its pictures anew. Main thread only.
class HOMMinigameAutoPicSwap : public HOMMinigameSwapBase {
 public:
  explicit HOMMinigameAutoPicSwap(HOMRoom* room);
  ~HOMMinigameAutoPicSwap() override;

  std::string GetTypeName() const override { return "autopicswap"; }
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  // Builds the pending round once nothing is busy.
  void Tick(float dt) override;
  bool CheckGameOver() override;
  // Declined: the game plays its rounds itself.
  bool StartRound(int /*round*/) override { return false; }
  bool IsRoundInRange(int from, int to) const override;
  int GetRound() const override { return round_ + 1; }
  void EndRound() override;
  // Only takes the round count: the pictures are cut when a round starts.
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* /*a*/, HOMSwapPiece* /*b*/) override { return true; }

  // ---- the kind's operations, in order ----
  virtual bool IsBaseEntry(const ItemListEntry& entry, const std::string& kind, const std::string& inner);
  virtual void BuildPicture(const ItemListEntry& entry);
  // Flags every tile and frame item for removal and drops the pieces.
  virtual void ClearPieces();
  virtual void SetupRound(int round);
  // False: one random candidate becomes the picture.
  virtual bool SetupBases(const std::vector<const ItemListEntry*>& /*candidates*/) { return false; }

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  float GetBorder() const { return border_; }
  const Vec2& GetBasePosition() const { return basePosition_; }
  int GetBaseLayer() const { return baseLayer_; }
  int GetRoundCount() const { return roundCount_; }
  bool IsNextRoundPending() const { return nextRoundPending_; }

 protected:
  void SetBasePlace(const Vec2& position, int layer) {
    basePosition_ = position;
    baseLayer_ = layer;
  }

 private:
  // A frame or tile item of the picture, added to the room.
  HOMItem* AddPictureItem(const std::string& name, const std::string& image, const Vec2& position, const Vec2& size,
                          int layer, const Vec2& uv1, const Vec2& uv2);

  int width_ = 4;
  int height_ = 4;
  float border_ = 0.0f;
  Vec2 basePosition_{0.1f, 0.1f};
  int baseLayer_ = 0;
  int round_ = 0;
  int roundCount_ = 0;
  bool nextRoundPending_ = false;
};

void RegisterAutoPicSwapGame(HOMMinigameFactory& factory);

}  // namespace hom
