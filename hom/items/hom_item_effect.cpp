/*
 * Runs an effect as a scene item: makes it by name, advances it each frame and retires the item
 * once the effect reports that it is finished. SetImage builds and starts the effect; Update
 * advances it, then checks the followed item. Losing that item only expires the effect, so
 * FinishEffect waits for a later Update to see IsFinished. Item events do not end the following on
 * the spot: they set triggered_, which the next Update reads through FollowedItemHolds.
 * SetFollowedItem has to come before SetListening(true), which does nothing without a followed
 * item.
 */
#include "hom/items/hom_item_effect.h"

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMItemEffect::HOMItemEffect(HOMRoom* room, HOMItem* target) : HOMItem(room), target_(target) {}

// The listeners are registered under this raw pointer, so they must go before the object does.
HOMItemEffect::~HOMItemEffect() { SetListening(false); }

void HOMItemEffect::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  // The base set-up comes first because SetImage reads the item's size, position and layer.
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  const std::string& effectName = !params.empty() ? params : !image.empty() ? image : name;
  SetImage(effectName);
}

void HOMItemEffect::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // The old effect goes first, so a failed creation leaves effect_ null, the state that Update,
  // Draw and UpdateLayout test for.
  effect_.reset();
  Vec2 size;
  GetRect(nullptr, &size);
  effect_ = HOMEffectManager::Instance().CreateUnstartedEffectByName(name, GetPosition(Placement::kRelative), size,
                                                                      target_);
  if (!effect_) {
    LOG_WARNING("Unable to create item effect " << name << " !!!");
    return;
  }
  // The effect arrives unstarted so that its layer is in place before Start.
  effect_->SetLayer(GetLayer());
  effect_->Start();
}

void HOMItemEffect::SetFollowedItem(HOMItem* item) {
  followed_ = item;
  // The size copied from an earlier item must not stand for the new one; until Update copies
  // again, GetRect gives the item's own size.
  followedSize_.reset();
  keepWhileHiding_ = item && item->IsVisibleFlagSet() && item->IsHidden();
}

void HOMItemEffect::SetListening(bool on) {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  if (on) {
    if (listening_ || !followed_ || !room_) return;
    registry.OnClicked.SetListener(this, &HOMItemEffect::OnItemEvent, nullptr);
    registry.OnDragStarted.SetListener(this, &HOMItemEffect::OnItemEvent, nullptr);
    registry.OnCombined.SetListener(this, &HOMItemEffect::OnItemEvent, nullptr);
    HOMPopupManager::Instance().OnStarted.SetListener(this, &HOMItemEffect::OnOverlayStarted, nullptr);
    listening_ = true;
    return;
  }
  // Only an item that listens touches the popup manager, so that items dying at exit do not
  // build it again.
  if (!listening_) return;
  registry.OnClicked.RemoveListener(this);
  registry.OnDragStarted.RemoveListener(this);
  registry.OnCombined.RemoveListener(this);
  HOMPopupManager::Instance().OnStarted.RemoveListener(this);
  listening_ = false;
}

void HOMItemEffect::OnItemEvent(HOMItem* item, void* listener, void*) {
  auto* self = static_cast<HOMItemEffect*>(listener);
  // The registry reports events of other items too, hence the comparison. The null test matters
  // because an expired reference reads null and would otherwise equal a null item.
  if (item && item == self->followed_) self->triggered_ = true;
}

// A mini-game or a story starting over a used item takes the player elsewhere: its sparkle must
// not linger until the effect fades.
void HOMItemEffect::OnOverlayStarted(HOMOverlay* overlay, void* listener, void*) {
  auto* self = static_cast<HOMItemEffect*>(listener);
  // Only an overlay that starts after the followed item's own click, drag or combination cuts the
  // effect short; any other leaves it running.
  if (!self->triggered_ || !self->effect_ || !overlay) return;
  const int type = overlay->GetType();
  if (type == kOverlayMinigame || type == kOverlayStory) self->effect_->Kill();
}

void HOMItemEffect::Update(float dt) {
  HOMItem::Update(dt);
  if (effect_) {
    effect_->Update(dt);
    if (effect_->IsFinished()) {
      FinishEffect();
      return;
    }
  }
  // A followed item that died reads null, and ends the following like one that left.
  if (!followed_ && !followed_.IsExpired()) return;
  // This must pass before GetRect is called on the followed item below.
  if (!FollowedItemHolds()) {
    StopFollowing();
    return;
  }
  if (!followsRect_) return;
  Vec2 position, size;
  followed_->GetRect(&position, &size);
  // The size is stored before the move, so a GetRect call made during it already gives the
  // followed item's size.
  followedSize_ = size;
  SetPositionUnrecorded(position, Placement::kAbsolute);
}

// The followed item is looked up in the room before it is touched: it may have left the room
// since the last frame.
bool HOMItemEffect::FollowedItemHolds() {
  if (!room_ || !followed_) return false;
  const std::vector<HOMItem*>& items = room_->GetItems();
  if (std::find(items.rbegin(), items.rend(), followed_.Get()) == items.rend()) return false;
  if (followed_->IsRemoved() || triggered_) return false;
  // Once the item has been properly visible the allowance is used up: the next time it hides, the
  // following ends.
  if (followed_->IsVisible()) {
    keepWhileHiding_ = false;
    return true;
  }
  return keepWhileHiding_ && followed_->IsVisibleFlagSet() && followed_->IsHidden();
}

void HOMItemEffect::FinishEffect() {
  SetListening(false);
  if (onFinished_) {
    // The callback is moved out before the call, so it runs once and may set a new one without
    // destroying itself while running. The effect still exists at this point and is released only
    // afterwards.
    std::function<void()> callback = std::move(onFinished_);
    onFinished_ = nullptr;
    callback();
  }
  effect_->Stop();
  effect_.reset();
  SetRemoved(true);
  // Recorded after the removed flag is set, so that the recorded state includes it.
  RecordState();
}

void HOMItemEffect::StopFollowing() {
  // With the reference set to null rather than expired, later Updates skip the following and only
  // wait for the effect to finish.
  Detach();
  if (effect_) effect_->Expire();
}

void HOMItemEffect::Detach() {
  SetListening(false);
  followed_ = nullptr;
  followedSize_.reset();
}

void HOMItemEffect::SetPosition(const Vec2& position, Placement placement) {
  HOMItem::SetPosition(position, placement);
  // The effect keeps a rectangle of its own, which would stay behind if only the item moved.
  UpdateLayout();
}

void HOMItemEffect::GetRect(Vec2* position, Vec2* size) const {
  HOMItem::GetRect(position, size);
  if (size && followedSize_) *size = *followedSize_;
}

void HOMItemEffect::UpdateLayout() {
  if (!effect_) return;
  Vec2 size;
  GetRect(nullptr, &size);
  effect_->Place(GetPosition(Placement::kRelative), size);
}

void HOMItemEffect::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  if (!effect_) return;
  // The drawing position is lent to the effect for one Render; its own position comes back
  // afterwards, so the next Update works from the layout position.
  const Vec2 kept = effect_->GetPosition();
  effect_->Place(position, effect_->GetSize());
  effect_->Render(offset, zoom);
  effect_->Place(kept, effect_->GetSize());
}

bool HOMItemEffect::IsKindOf(const std::string& kind) const { return HashName(kind, true) == HashName("effect", true); }

void* HOMItemEffect::GetEffectObject() { return effect_.get(); }

void RegisterEffectItemKind(HOMItemFactory& factory) {
  factory.Register("effect", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemEffect>(room, nullptr);
  });
}

}  // namespace hom
