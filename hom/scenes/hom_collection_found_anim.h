#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMEffect;
class HOMItem;
class HOMLayoutWaypoint;
class HOMMinigameCollection;

// The flight of a matched collection item: the two pieces of a pair first move together (0.3 s),
// pause (0.4 s), then one copy flies with a spin to the found slot (0.7 s). The game draws it
// from RenderOver and finishes it once its travel counter has run out. The item is drawn by the
// animation while it runs and stays hidden in the room meanwhile; the animation adopts it only
// when it has left the room and there is no found slot to put it on. With fx the game's named effects play:
// Name + "_onbegin" where a piece starts, "_onfollow" trailing each piece, "_onmatch" where the
// pieces meet and "_onend" where the flight ends.
class HOMCollectionFoundAnim {
 public:
  // One drawn copy of the item, moving from `from` to `to` in its phase.
  struct Segment {
    // The trailing effect, held while the effect manager still runs it; not owned.
    HOMEffect* effect = nullptr;
    Vec2 from;
    Vec2 to;
    // Degrees.
    float angleFrom = 0.0f;
    float angleTo = 0.0f;
    // 0 the pieces meeting, 1 the flight.
    uint8_t phase = 0;
  };

  static constexpr float kMeetSeconds = 0.3f;
  static constexpr float kPauseSeconds = 0.4f;
  static constexpr float kTravelSeconds = 0.7f;

  // target and fromB may be null.
  HOMCollectionFoundAnim(HOMMinigameCollection* game, HOMItem* item, HOMLayoutWaypoint* target,
                         HOMLayoutWaypoint* fromA, HOMLayoutWaypoint* fromB);
  virtual ~HOMCollectionFoundAnim();
  HOMCollectionFoundAnim(const HOMCollectionFoundAnim&) = delete;
  HOMCollectionFoundAnim& operator=(const HOMCollectionFoundAnim&) = delete;

  // Builds the segments, plays the starting effects and hides the item in the room.
  virtual void Start();
  // Shows the item on its found slot, plays "_onend" and ends the trailing effects.
  virtual void Finish();
  virtual void Update(float dt);
  virtual void Render(const Vec2& origin, float scale);

  bool IsDone() const { return travel.IsDone(); }
  // The item while it lives: a room unloaded under the flight takes its item along.
  HOMItem* GetItem() const { return item.Get(); }
  // Makes the flight the last holder of its item, which then dies with the flight.
  void AdoptItem(std::unique_ptr<HOMItem> owned);
  bool OwnsItem() const { return ownedItem != nullptr; }

  HOMMinigameCollection* game;
  ItemRef item;
  HOMLayoutWaypoint* target;
  HOMLayoutWaypoint* fromA;
  HOMLayoutWaypoint* fromB;
  math::Counter travel{kTravelSeconds};
  math::Counter meet{kMeetSeconds};
  math::Counter pause{kPauseSeconds};
  int32_t spins = 1;
  bool fx = false;
  std::vector<Segment> segments;

 private:
  void AddFlight();
  void AddMeeting();
  // Plays the game's effect Name + suffix at the position; the effect, or null.
  HOMEffect* PlayEffect(const std::string& suffix, const Vec2& position);
  Vec2 AlignedPos(const HOMLayoutWaypoint* waypoint) const;

  // Set only when adopted; `item` reads it like any other.
  std::unique_ptr<HOMItem> ownedItem;
};

}  // namespace hom
