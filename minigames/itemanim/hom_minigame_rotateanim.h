#pragma once

#include <memory>
#include <vector>

#include "core/math_angle.h"
#include "core/notify_event.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// A piece turns smoothly to a new angle about a pivot when the mini-game rotates it ("rotate");
// turns asked for faster than they play queue up per piece and play faster, k times the speed
// for k queued turns, or k² times with "rotate_q". The end of a piece's last queued turn is
// told through the rotation-done event (GetItemEvent (1)). Before the game has started (the
// animate-moves option) a turn is set at once. Main thread only.
class HOMMinigameRotateAnim : public HOMMinigameItemAnim {
 public:
  struct RotateStep {
    float fromAngle = 0.0f;
    math::AngleTracker tracker;
    Vec2 offset;  // the piece's centre from the pivot
    bool flag = false;
    bool started = false;
  };
  struct RotateQueue : minigames::WalkedEntry {
    ItemRef item;
    std::vector<RotateStep> steps;
  };
  enum class SpeedUp { kLinear, kQuadratic };

  static constexpr float kTurnSpeed = 360.0f;

  HOMMinigameRotateAnim(HOMMinigameBase* minigame, SpeedUp speedUp);
  ~HOMMinigameRotateAnim() override;

  void Setup() override {}
  // Drops every queue; the pieces stay as they are.
  void Clear() override { queues_.clear(); }
  bool IsBusy() override { return !queues_.empty(); }
  // Never in mode 0 or 2; in any other mode, true while the piece has a queued turn.
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Completes every queued turn in order, each with its orbit about its pivot and its notice.
  void FinishAll() override;
  void Update(float dt) override;
  // Never takes a swap over.
  bool MoveItemPair(HOMItem*, HOMItem*, int, int, const Vec2&, const Vec2&, int, int) override { return false; }
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag, int value) override;
  num::NotifyEvent<HOMItem>* GetItemEvent(int kind) override;

  SpeedUp GetSpeedUp() const { return speedUp_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* MakeQuadratic(HOMMinigameBase* minigame);

 private:
  // Whether a frame turns at the turn's speed or completes the turn at once.
  enum class Pace { kPlay, kComplete };
  void AdvanceAll(float dt, Pace pace);
  // One frame of the queue's first turn; whether the queue goes on.
  bool Advance(RotateQueue& queue, float dt, Pace pace);

  SpeedUp speedUp_;
  std::vector<std::unique_ptr<RotateQueue>> queues_;
  num::NotifyEvent<HOMItem> rotationDone_;
};

// Registers "rotate" and "rotate_q".
void RegisterRotateItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
