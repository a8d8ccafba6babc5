#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/notify_event.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"
#include "minigames/itemanim/item_anim_conventions.h"

// "multiswap" and "multiswap_c": the pieces of one exchange travel together, each along a
// circular arc from where it stands to where it goes. An exchange the mini-game hands over sends
// each of its two pieces to its own target, as every swap game of the framework asks; its two
// moves form one group with one timer, which a later exchange of either piece joins. With
// "multiswap" a group takes the distance of its first move × speed × 5 seconds, with
// "multiswap_c" speed seconds; speed is the parameter text as a number (1 when empty or not
// above 0.00001). Each arrival is told through the arrival event (GetItemEvent (2)). The moves
// only run while the mini-game animates moves (SetAnimateMoves). Main thread only.
class MF2MultiSwapAnim : public hom::HOMMinigameItemAnim {
 public:
  // Whether every group takes the same time or one by its distance.
  enum class Duration { kByDistance, kConstant };

  struct Move : minigames::WalkedEntry {
    hom::ItemRef item;
    Vec2 from;
    Vec2 to;
    uint8_t flag = 0;
    // Degrees turned about the arc centre from "from" to "to".
    float sweep = 0.0f;
    Vec2 centre;
  };
  struct Group : minigames::WalkedEntry {
    math::Counter counter;
    std::vector<std::unique_ptr<Move>> moves;
  };

  static constexpr int kArrivalEvent = 2;

  MF2MultiSwapAnim(hom::HOMMinigameBase* minigame, Duration duration);
  ~MF2MultiSwapAnim() override;

  // Reads the speed from the parameter text.
  void Setup() override;
  // Drops every group and move where the pieces stand.
  void Clear() override { groups_.clear(); }
  // While any move runs, as the fly kinds.
  bool IsBusy() override;
  // A move of the piece exists.
  bool IsItemBusy(hom::HOMItem* item, int mode) override;
  // Groups and moves from the last to the first: an arrived piece is placed at its target, told
  // and its move dropped; a running one is placed on its arc. An empty group is dropped.
  void Update(float dt) override;
  // A small red box about each arc centre, shifted by half its piece's size.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Moves item1 to target1 and item2 to target2, each from where it stands, in the group of
  // either piece's move (a new group when neither has one); a piece already on its way turns to
  // its new target. Flags a and b are kept with the moves. False for a missing piece or while
  // moves are not animated.
  bool MoveItemPair(hom::HOMItem* item1, hom::HOMItem* item2, int a, int b, const Vec2& target1,
                    const Vec2& target2, int c, int d) override;
  // The arrival event for kArrivalEvent; none for another.
  num::NotifyEvent<hom::HOMItem>* GetItemEvent(int kind) override;

  float GetSpeed() const { return speed_; }
  const std::vector<std::unique_ptr<Group>>& GetGroups() const { return groups_; }

  static hom::HOMMinigameItemAnim* MakeByDistance(hom::HOMMinigameBase* minigame);
  static hom::HOMMinigameItemAnim* MakeConstant(hom::HOMMinigameBase* minigame);

 private:
  Group* FindGroupOf(const hom::HOMItem* item) const;
  Group& AddGroup(const Vec2& from, const Vec2& to);
  // The piece's move into the group, from where it stands, replacing a move it had.
  void AddMove(Group& group, hom::HOMItem* item, const Vec2& to, int flag);
  // Each move's arc: its centre a quarter of the way out sideways from the middle of its path,
  // and the angle between its two ends seen from there.
  static void ShapeArcs(Group& group);
  static Vec2 PointOnArc(const Move& move, float progress);

  Duration duration_;
  float speed_ = 1.0f;
  std::vector<std::unique_ptr<Group>> groups_;
  num::NotifyEvent<hom::HOMItem> arrived_;
};
