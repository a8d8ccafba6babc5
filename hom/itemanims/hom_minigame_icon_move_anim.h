#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"

namespace ui {
class UISprite;
}

namespace hom {

class HOMEffect;

// "icon_move": a moved item flies as its small icon, turning once on the way, and the icon then
// stands at the destination in place of the item, which stays hidden. A move with another item
// (a match) first flies both items' images to their midpoint, where they fade into icons, with
// the effects named after the mini-game plus "_onbegin" (at both items), "_onfollow" (trailing
// the icon) and "_onmatch" (where the item's flight ends), then flies the item's icon on to the
// waypoint. Effects without a record start nothing. Busy while any active flight moves; Clear,
// CancelItem and FinishAll leave the flights alone. Main thread only.
class HOMMinigameIconMoveAnim : public HOMMinigameItemAnim {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr uint32_t kDebugLineColour = 0xFFFF0033u;

  // One icon's flight between two centres.
  struct Flight {
    Flight();
    ~Flight();
    Vec2 startCentre;
    Vec2 endCentre;
    math::Counter flightTimer;
    math::Counter fadeTimer{kFadeSeconds};
    std::unique_ptr<ui::UISprite> icon;
    // Empty for a flight without the item's image.
    std::unique_ptr<ui::UISprite> image;
    float startAngle = 0.0f;
    int32_t turns = 1;
    bool active = true;
    bool removeWhenDone = true;
    bool matchEffectAtEnd = false;
    // Held by the room effect manager; checked there before each use.
    HOMEffect* followEffect = nullptr;
    // The flight of the same list that starts when this one ends.
    Flight* next = nullptr;
    // The layer the flight's effects play on: its item's.
    int effectLayer = 0;
  };

  explicit HOMMinigameIconMoveAnim(HOMMinigameBase* minigame);
  // Stops the follow effects still running.
  ~HOMMinigameIconMoveAnim() override;

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return busy_; }
  void Update(float dt) override;
  // Every active flight, last first: its image, then its icon, in screen units.
  void RenderOver(const Vec2& origin, float scale) override;
  // One line from start to end centre per active flight.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Before animated moves are on, places the items at once. False for a null item otherwise.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  bool MoveItemPair(HOMItem* /*item1*/, HOMItem* /*item2*/, int /*a*/, int /*b*/, const Vec2& /*target1*/,
                    const Vec2& /*target2*/, int /*c*/, int /*d*/) override {
    return false;
  }
  bool SetItemImage(HOMItem* /*item*/, const std::string& /*image*/, int /*a*/, int /*b*/) override { return false; }
  bool CanCancelItems() override { return false; }

  const std::vector<std::unique_ptr<Flight>>& GetFlights() const { return flights_; }

 private:
  // Whether the flight shows the item's image until it fades into the icon.
  enum class WithImage { kNo, kYes };

  // A flight of the item's icon (and image) from start to end (top-left corners), appended.
  Flight* AddFlight(HOMItem& item, const Vec2& start, const Vec2& end, WithImage image);
  // The effect named after the mini-game plus the suffix; null without a record or a mini-game.
  HOMEffect* StartEffect(const std::string& suffix, const Vec2& position, const Vec2& size, int layer) const;
  void PlaceAtOnce(HOMItem* item, const Vec2& target, HOMItem* other, const HOMLayoutWaypoint* waypoint);
  // Ends the flight; true when it is to leave the list.
  bool Land(Flight& flight);
  void Fly(Flight& flight, float dt);

  std::vector<std::unique_ptr<Flight>> flights_;
  bool busy_ = false;
};

// Registers "icon_move", keeping a kind already registered under it.
void RegisterIconMoveItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
