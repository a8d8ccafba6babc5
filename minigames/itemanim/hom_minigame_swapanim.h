#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/notify_event.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// Two pieces trading places along mirrored arcs instead of jumping ("picswap"): both are taken
// out of the room's drawing and drawn by the animation in the mini-game's over pass until they
// arrive. The end of each piece's journey is told through the swap-finished event (GetItemEvent
// (0)), piece A first. The parameter text is not used. Main thread only.
class HOMMinigamePicSwapAnim : public HOMMinigameItemAnim {
 public:
  struct SwapEntry : minigames::WalkedEntry {
    ItemRef itemA;
    ItemRef itemB;
    Vec2 targetB;  // where B ends and A starts
    Vec2 targetA;  // where A ends and B starts
    Vec2 arc;      // the sideways offset half way
    math::Counter counter;
    bool flagA = false;
    bool flagB = false;
  };

  static constexpr float kSwapSeconds = 0.5f;

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigamePicSwapAnim() override;

  void Setup() override {}
  // Drops every swap; the pieces stay hidden where they last stood.
  void Clear() override;
  bool IsBusy() override { return !swaps_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  void FinishAll() override;
  void Update(float dt) override;
  void RenderOver(const Vec2& origin, float scale) override;
  // Starts a swap of two different pieces; false for a missing piece or the same one twice.
  bool MoveItemPair(HOMItem* itemA, HOMItem* itemB, int flagA, int flagB, const Vec2& targetA, const Vec2& targetB,
                    int c, int d) override;
  // Ends the item's first swap for its partner, which is shown at its target; the item itself
  // is left as it is.
  void CancelItem(HOMItem* item, bool flag) override;
  num::NotifyEvent<HOMItem>* GetItemEvent(int kind) override;

  virtual void OnEntryStarted(SwapEntry& /*entry*/) {}
  virtual void OnEntryEnded(SwapEntry& /*entry*/) {}
  // Tells the swap-finished event of the piece (nothing for none).
  virtual void OnSwapDone(HOMItem* item, bool flag);

  // Where the two pieces stand at the swap's progress t: A from targetB to targetA bulging by
  // the arc, B the mirrored way.
  static Vec2 PositionA(const SwapEntry& entry, float t);
  static Vec2 PositionB(const SwapEntry& entry, float t);

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 protected:
  // Whether the room draws the pieces while they travel (itemswap) or the animation does.
  enum class TravelDrawing { kByAnimation, kByRoom };
  explicit HOMMinigamePicSwapAnim(HOMMinigameBase* minigame, TravelDrawing drawing);

  std::vector<std::unique_ptr<SwapEntry>> swaps_;

 private:
  // Places both pieces at their targets, visible, and tells of both arrivals.
  void EndSwap(SwapEntry& entry);

  TravelDrawing drawing_ = TravelDrawing::kByAnimation;
  num::NotifyEvent<HOMItem> swapDone_;
};

// The same journeys with the real pieces moved each frame and drawn by the room ("itemswap").
class HOMMinigameItemSwapAnim : public HOMMinigamePicSwapAnim {
 public:
  explicit HOMMinigameItemSwapAnim(HOMMinigameBase* minigame);
  void RenderOver(const Vec2& /*origin*/, float /*scale*/) override {}

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);
};

// picswap with a flash on every piece the swap brought home with its flag set ("picswaplock"):
// the piece's picture grows from its size to one and a half times it while fading out over one
// second.
class HOMMinigamePicSwapLockAnim : public HOMMinigamePicSwapAnim {
 public:
  struct LockFlash : minigames::WalkedEntry {
    ui::UISprite sprite;
    math::Counter counter;
    Vec2 centre;
    Vec2 size;  // the picture's size fitted to the piece
  };

  static constexpr float kFlashSeconds = 1.0f;

  using HOMMinigamePicSwapAnim::HOMMinigamePicSwapAnim;
  ~HOMMinigamePicSwapLockAnim() override;

  void Update(float dt) override;
  void RenderOver(const Vec2& origin, float scale) override;
  void OnSwapDone(HOMItem* item, bool flag) override;

  const std::vector<std::unique_ptr<LockFlash>>& GetFlashes() const { return flashes_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  std::vector<std::unique_ptr<LockFlash>> flashes_;
};

// Registers "picswap", "picswaplock" and "itemswap".
void RegisterSwapItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
