#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hom/items/hom_item.h"

namespace hom {

class HOMEffect;
class HOMItemFactory;
class HOMOverlay;

// The item kind "effect": a scene item whose only visual is a room effect made by name from the
// effect table, owned by the item and updated and drawn through it. It may follow another item
// of its room: it then ends when that item is clicked, dragged, combined or hidden, lets its
// effect fade, and flags itself for removal once the effect has finished. It is never picked.
// Main thread only.
class HOMItemEffect : public HOMItem {
 public:
  // The target is handed to the effect as its owner item (hint sparkles circle it); not owned.
  HOMItemEffect(HOMRoom* room, HOMItem* target);
  ~HOMItemEffect() override;

  // After the common set-up the effect is made from the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Replaces the effect with a new, started one of that name on the item's rectangle and layer;
  // a name the effect table lacks logs a warning and leaves the item without an effect.
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  void SetPosition(const Vec2& position, Placement placement) override;
  // Following with the rectangle, the followed item's size stands for the item's.
  void GetRect(Vec2* position, Vec2* size) const override;
  std::string GetTypeName() const override { return "effect"; }
  bool IsKindOf(const std::string& kind) const override;
  void* GetEffectObject() override;

  HOMEffect* GetEffect() const { return effect_.get(); }
  HOMItem* GetFollowedItem() const { return followed_; }
  // An item caught while it is being hidden (visible and hidden at once) keeps the following
  // through that hiding.
  void SetFollowedItem(HOMItem* item);
  // Whether the item takes the followed item's rectangle every frame.
  void SetFollowsRect(bool on) { followsRect_ = on; }
  // Listens for clicks, drags and combinations of the followed item and for overlays starting;
  // on needs a followed item and a room.
  void SetListening(bool on);
  // Called once when the effect has finished, before the item flags itself for removal.
  void SetFinishCallback(std::function<void()> callback) { onFinished_ = std::move(callback); }
  // The effect's rectangle becomes the item's (position relative to its parent).
  void UpdateLayout();
  // Ends the following and asks the effect to fade out.
  void StopFollowing();
  // Ends the following without touching the effect.
  void Detach();

 private:
  static void OnItemEvent(HOMItem* item, void* listener, void* userData);
  static void OnOverlayStarted(HOMOverlay* overlay, void* listener, void* userData);
  // Whether the followed item still holds the effect; see Update.
  bool FollowedItemHolds();
  void FinishEffect();

  std::unique_ptr<HOMEffect> effect_;
  ItemRef target_;
  ItemRef followed_;
  std::optional<Vec2> followedSize_;
  bool keepWhileHiding_ = false;
  bool followsRect_ = false;
  bool listening_ = false;
  bool triggered_ = false;
  std::function<void()> onFinished_;
};

void RegisterEffectItemKind(HOMItemFactory& factory);

}  // namespace hom
