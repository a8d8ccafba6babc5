#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

namespace hom {

struct HOMMinigameLayerItemRequest;

// An item of a room that draws nothing of its own: when the room updates or draws it, or takes
// it out, it calls back into its owner (a mini-game drawing its item animation between the
// room's layers). It is never hit and has no record, so it never glows. The removed callback runs
// once: at the first update after the room flagged the item as removed, else when the item is
// deleted; ClearCallbacks silences it. Main thread only.
class HOMMinigameRenderHelper : public HOMItem {
 public:
  using UpdateCallback = std::function<void(HOMMinigameRenderHelper* helper, float dt, void* userData)>;
  using DrawCallback =
      std::function<void(HOMMinigameRenderHelper* helper, const Vec2& origin, float scale, void* userData)>;
  using RemovedCallback = std::function<void(HOMMinigameRenderHelper* helper, void* userData)>;

  static constexpr const char* kTypeName = "renderhelper";

  explicit HOMMinigameRenderHelper(HOMRoom* room);
  // Fires the removed callback when it has not fired.
  ~HOMMinigameRenderHelper() override;

  void SetUpdateCallback(UpdateCallback callback, void* userData);
  void SetDrawCallback(DrawCallback callback, void* userData);
  void SetRemovedCallback(RemovedCallback callback, void* userData);
  // Forgets all three callbacks and their user data.
  void ClearCallbacks();

  // The item's own update; then, until the removed callback has fired, the update callback and,
  // once the item is flagged as removed, the removed callback.
  void Update(float dt) override;
  // The draw callback, with the item standing at the drawing position for the call only.
  void Draw(const Vec2& position, const Vec2& origin, float scale) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  std::string GetTypeName() const override { return kTypeName; }

  bool HasRemovedFired() const { return removedFired_; }

 private:
  void FireRemoved();

  UpdateCallback update_;
  void* updateUserData_ = nullptr;
  DrawCallback draw_;
  void* drawUserData_ = nullptr;
  RemovedCallback removed_;
  void* removedUserData_ = nullptr;
  bool removedFired_ = false;
};

// The mini-games' layer item: a helper named and placed as the request says, drawing through
// the request's draw function.
std::unique_ptr<HOMItem> CreateMinigameLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request);

}  // namespace hom
