#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMEffect;
class HOMMinigameItemAnimFactory;

// "match_move": a moved piece flies in a straight line to its target at 0.5 screen units a
// second, making one whole turn, perhaps meeting a partner half way and going on to a waypoint;
// with the match-effect option on, the game's "_onbegin", "_onfollow" and "_onmatch" effects
// frame the flight. The animation draws the flying pieces in its over pass and never touches
// their hidden flags; Clear and FinishAll leave the flights alone. Main thread only.
class HOMMinigameMatchAnim : public HOMMinigameItemAnim {
 public:
  // Seconds a piece takes for one screen unit.
  static constexpr float kSecondsPerUnit = 2.0f;

  // One flying piece.
  struct MatchMover {
    ItemRef item;
    Vec2 start;
    Vec2 end;
    float startRotation = 0.0f;
    float endRotation = 0.0f;
    // Whole turns added over the flight.
    int32_t turns = 1;
    math::Counter flight{0.0f};
    bool removeWhenDone = true;
    // The leg that starts when this one ends; it is a mover of the list too.
    MatchMover* next = nullptr;
    bool active = true;
    // A partner's arrival plays the game's "_onmatch" effect.
    bool playMatchEffect = false;
    // Owned by the effect manager; it may have deleted it.
    HOMEffect* followEffect = nullptr;
  };

  // Whether an effect made for a piece follows it.
  enum class EffectAttach { kStay, kFollow };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameMatchAnim() override;

  void Setup() override {}
  void Clear() override {}
  // While a mover is active.
  bool IsBusy() override;
  void Update(float dt) override;
  // The pieces of the active movers.
  void RenderOver(const Vec2& origin, float scale) override;
  // Drops the piece's first mover; false for no piece or no mover.
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  void CancelItem(HOMItem* item, bool flag) override;
  // The flight to the target, or with a partner to their midpoint (and on to the waypoint on a
  // second leg), or to the waypoint; false only for no piece.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* partner, HOMLayoutWaypoint* waypoint) override;
  bool SetItemImage(HOMItem*, const std::string&, int, int) override { return false; }

  // The game's effect named with the suffix, made at the position with the piece's size,
  // started and owned by the piece; none without the game's record or room, or for a name the
  // effect table lacks.
  HOMEffect* StartFollowEffect(const std::string& suffix, HOMItem& piece, const Vec2& position,
                               EffectAttach attach);

  const std::vector<std::unique_ptr<MatchMover>>& GetMovers() const { return movers_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  // A mover for the piece from where it stands, its flight timed for the way to end.
  std::unique_ptr<MatchMover> NewMover(HOMItem& piece) const;
  // The "_onbegin" effect and the follow effect of a piece taking off, with the option on.
  void FrameTakeOff(MatchMover& mover, HOMItem& piece);
  // The end of a mover's flight; whether it leaves the list.
  bool EndFlight(MatchMover& mover, HOMItem& piece);
  // Deletes the mover, and the link of a first leg leading to it.
  void Forget(std::vector<std::unique_ptr<MatchMover>>::iterator it);

  std::vector<std::unique_ptr<MatchMover>> movers_;
};

// Registers "match_move".
void RegisterMatchItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
