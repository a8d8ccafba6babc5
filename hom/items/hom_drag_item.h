#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "cutscene/vfx_entry_manager.h"

class BipedInstance;

namespace ui {
class UISprite;
}

namespace hom {

class HOMItem;
class HOMRoom;
struct InventoryEntry;
struct ItemInfo;

// Whether a drop sends the held item back to its slot in a flight, and whether it spins there.
enum class DropFlight { kNone, kFlyBack };
enum class FlightSpin { kNone, kSpin };
// Whether a pick hands the hit on to the nearest of the item's connected items.
enum class PickScope { kHitOnly, kFull };
// Whether a pick point is moved by the anchor offset of the held item.
enum class PickAnchor { kAtPoint, kAnchored };

// The held item's look: a picture, a skeletal animation or an effect; at most one is set.
struct HOMDragVisual {
  HOMDragVisual();
  ~HOMDragVisual();
  HOMDragVisual(HOMDragVisual&&) noexcept;
  HOMDragVisual& operator=(HOMDragVisual&&) noexcept;

  bool IsEmpty() const { return !picture && !animation && !effect; }

  std::unique_ptr<ui::UISprite> picture;
  std::unique_ptr<BipedInstance> animation;
  cutscene::VFXEntryHandle effect;
  // Where the animation's or effect's bounds begin relative to its origin.
  Vec2 boundsMin;
};

// An item flying back to its inventory slot: the held visual, taken over from the cursor, from
// the cursor to the slot, turning and scaling over its timer.
struct HOMDragFlight {
  HOMDragFlight();
  ~HOMDragFlight();
  HOMDragFlight(const HOMDragFlight&) = delete;
  HOMDragFlight& operator=(const HOMDragFlight&) = delete;

  HOMDragVisual visual;
  const ItemInfo* item = nullptr;
  Vec2 start;
  Vec2 end;
  Vec2 size;
  int spins = 0;
  float turn = 360.0f;
  float startScale = 1.0f;
  float endScale = 1.0f;
  float startAlpha = 1.0f;
  float endAlpha = 1.0f;
  math::Counter timer;
};

// The held item: the inventory item the player has taken onto the cursor, drawn there, and sent
// back to its slot in a short flight when it is put away; it tells which inventory item lies
// under a point, and Pick is the one routine that finds the scene item under a point. One
// exists, made through the system options' CreateDragItem on first use; the game derives its
// own. The held item is shown by its icon: a picture, a skeletal animation or an effect (a
// particle cutscene entry). Main thread only.
class HOMDragItem {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kFlightTurn = 360.0f;
  // The cutscene entry kind of effect icons.
  static constexpr const char* kEffectKind = "PartCutscene";

  // The process's held item, made on first use.
  static HOMDragItem& Instance();
  // Deletes the process's held item (the system options' shutdown).
  static void ResetInstance();

  HOMDragItem();
  virtual ~HOMDragItem();
  HOMDragItem(const HOMDragItem&) = delete;
  HOMDragItem& operator=(const HOMDragItem&) = delete;

  // Every flight ends at once; the lock is cleared.
  virtual void Release();
  // The flights and the held visual; true while a locked item is held.
  virtual bool Update(float dt);
  // The flights, then the held visual at the cursor.
  virtual void Render(const Vec2& cameraPosition, float zoom);
  // Puts the item on the cursor, sending the one held back to its slot; the item's entry is
  // hidden in its slot. Nothing without a player profile or for the item already held.
  virtual void Take(const ItemInfo* item);
  // Puts the held item away; refused while a mini-game locks it and the inventory still holds it.
  virtual void Drop(DropFlight flight, FlightSpin spin);
  // The scene item under the point in the room: a queued click first; else the topmost active
  // item of pick type 0 whose hit test succeeds; with the full scope its connected items decide.
  HOMItem* Pick(const Vec2& point, HOMRoom* room, PickScope scope, PickAnchor anchor);
  // The connected item hit at the point, else the one whose outline is nearest (the first wins
  // ties), else the item itself.
  virtual HOMItem* PickConnected(const Vec2& point, HOMItem* item);
  // The item of the inventory slot under the point, when a unit of it can be taken.
  virtual const ItemInfo* GetInventoryItemAt(const Vec2& point, InventoryEntry** entry);
  virtual bool DrawsOverPopups() { return false; }
  // Where a visual of that size at the point is drawn in an anchor mode (0 centred, 1 top-left
  // corner, 2 and 3 centred and moved by the anchor distance up and left or right).
  virtual void GetDrawPosition(Vec2* position, const Vec2& point, const Vec2& size, int anchorMode);
  virtual void UpdateFlights(float dt);
  virtual void UpdateFlight(HOMDragFlight& flight, float dt);
  virtual void RenderFlights(const Vec2& cameraPosition, float zoom);
  virtual void RenderFlight(HOMDragFlight& flight, const Vec2& cameraPosition, float zoom);
  // Sends the held item back to its slot; a flight that would not show ends at the next update.
  virtual void StartFlight(FlightSpin spin);
  // The item appears in its slot again, with its "OnInventory" sound.
  virtual void OnFlightFinished(HOMDragFlight& flight);
  virtual float GetFlightDuration() { return kFlightSeconds; }
  virtual float GetFlightTurn() { return kFlightTurn; }
  virtual void OnFlightStarted(HOMDragFlight& /*flight*/, FlightSpin /*spin*/) {}
  virtual void OnTaken() {}

  // Mini-games subtract it from the cursor to find the point that picks.
  void GetAnchorOffset(Vec2* offset) const;
  // The record's icon offset in normalised units; null asks about the held item.
  void GetIconOffset(Vec2* offset, const ItemInfo* item) const;

  const ItemInfo* GetItem() const { return item_; }
  // Set by the mini-game holder while a mini-game keeps its item on the cursor.
  void SetLocked(bool locked) { locked_ = locked; }
  bool IsLocked() const { return locked_; }
  void SetAnchor(int mode, float distance);
  // Set while a room's drop handling takes a dragged scene item.
  void SetDroppingSceneItem(bool on) { droppingSceneItem_ = on; }
  bool IsDroppingSceneItem() const { return droppingSceneItem_; }
  const std::vector<std::unique_ptr<HOMDragFlight>>& GetFlights() const { return flights_; }
  const Vec2& GetVisualSize() const { return size_; }

  // Fired with the new item on Take and with the old item on Drop.
  num::NotifyEvent<const ItemInfo> OnChanged;

 protected:
  // Draws the visual of that size with its top-left corner at the position; an effect is drawn
  // at the zoom, still shown there. A game's flight draws its own turn through it.
  void DrawVisual(HOMDragVisual& visual, const Vec2& position, const Vec2& size, float zoom) const;

 private:
  HOMItem* PickAt(const Vec2& point, HOMRoom* room, PickScope scope);
  // The held picture, animation or effect by the item's icon kind.
  void BuildVisual();
  void BuildEffect(const std::string& icon);
  void ReleaseVisual();
  bool HasVisual() const { return !visual_.IsEmpty(); }
  // Shows the item in its slot again.
  static void ShowEntry(const ItemInfo* item);
  bool IsFlying(const ItemInfo* item) const;

  const ItemInfo* item_ = nullptr;
  HOMDragVisual visual_;
  Vec2 size_;
  int anchorMode_ = 0;
  float anchorDistance_ = 0.0f;
  bool locked_ = false;
  bool anchoredPick_ = false;
  bool droppingSceneItem_ = false;
  std::vector<std::unique_ptr<HOMDragFlight>> flights_;
};

}  // namespace hom
