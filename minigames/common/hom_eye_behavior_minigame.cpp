/*
 * Makes a pair of eyes take an interest in the minigame played in their own room. Each behaviour
 * listens to the minigame manager from construction to destruction, adopts a game when it starts
 * in the room holding its eyes, and lets it go when that game is closed or removed. While it has a
 * game, the items variant lets the eyes glance at a random piece or at the pointer each time its
 * counter runs out. A shared list of living behaviours guards the callbacks, which receive their
 * listener as a bare pointer.
 */
#include "minigames/common/hom_eye_behavior_minigame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/param_set.h"
#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eyes.h"

namespace hom {
namespace {

constexpr const char* kEyesKind = "eyes";
// The item-state bit of a game's pieces.
constexpr uint32_t kPieceMask = 1;
// A game may raise both; the first one clears the followed game, and the second then finds no
// match.
constexpr HOMMinigameManager::MinigameEvent kGoneEvents[] = {HOMMinigameManager::kClosed,
                                                             HOMMinigameManager::kRemoved};

// The registry goes on calling a listener removed during a notification until that notification
// ends, so a behaviour deleted by an earlier listener of the same event would still be called:
// the callbacks reach only behaviours listed here.
std::vector<const HOMEyeBehaviorMinigameBase*>& LiveBehaviors() {
  static std::vector<const HOMEyeBehaviorMinigameBase*> live;
  return live;
}

// Compares the address only and does not touch the object until it is found in the list. The cast
// relies on the pointer having been registered as this very base class, as the constructor does.
HOMEyeBehaviorMinigameBase* FindLive(void* listener) {
  auto* behavior = static_cast<HOMEyeBehaviorMinigameBase*>(listener);
  const std::vector<const HOMEyeBehaviorMinigameBase*>& live = LiveBehaviors();
  return std::find(live.begin(), live.end(), behavior) == live.end() ? nullptr : behavior;
}

}  // namespace

HOMEyeBehaviorMinigameBase::HOMEyeBehaviorMinigameBase() : VFXEyeBehavior(math::Counter(kInterval)) {
  // Listed before it is registered, so a callback finds it from the first event on.
  LiveBehaviors().push_back(this);
  HOMMinigameManager& minigames = HOMMinigameManager::Instance();
  minigames.GetEvent(HOMMinigameManager::kStarted).SetListener(this, &OnMinigameStarted, nullptr);
  for (auto event : kGoneEvents) minigames.GetEvent(event).SetListener(this, &OnMinigameGone, nullptr);
}

HOMEyeBehaviorMinigameBase::~HOMEyeBehaviorMinigameBase() {
  HOMMinigameManager& minigames = HOMMinigameManager::Instance();
  minigames.GetEvent(HOMMinigameManager::kStarted).RemoveListener(this);
  for (auto event : kGoneEvents) minigames.GetEvent(event).RemoveListener(this);
  std::vector<const HOMEyeBehaviorMinigameBase*>& live = LiveBehaviors();
  // After ForgetLiveBehaviors there is nothing to find here, and the erase does nothing.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Behaviours that still exist stay registered, but their callbacks no longer reach them.
void HOMEyeBehaviorMinigameBase::ForgetLiveBehaviors() { LiveBehaviors().clear(); }

void HOMEyeBehaviorMinigameBase::OnMinigameStarted(HOMMinigameBase* game, void* listener, void* /*userData*/) {
  if (HOMEyeBehaviorMinigameBase* behavior = FindLive(listener)) behavior->FollowIfInEyesRoom(game);
}

void HOMEyeBehaviorMinigameBase::OnMinigameGone(HOMMinigameBase* game, void* listener, void* /*userData*/) {
  HOMEyeBehaviorMinigameBase* behavior = FindLive(listener);
  // Games other than the followed one end without effect; the test for null keeps a null game from
  // matching a behaviour that follows none.
  if (behavior && game && behavior->game_ == game) behavior->SetMinigame(nullptr);
}

// The first matching game is kept: while one is followed, another start is ignored, even in the
// same room.
void HOMEyeBehaviorMinigameBase::FollowIfInEyesRoom(HOMMinigameBase* game) {
  const vfx::VFXEyes* eyes = GetEyes();
  HOMRoom* room = game ? game->GetRoom() : nullptr;
  // Unattached eyes would match every item without an effect object.
  if (game_ || !room || !eyes) return;
  std::vector<HOMItem*> items;
  // Hidden eyes count too, so a game is also adopted while they are out of sight.
  room->FindItemsOfKind(kEyesKind, &items, VisibleOnly::kNo);
  const bool inRoom = std::any_of(items.begin(), items.end(),
                                  [eyes](HOMItem* item) { return item->GetEffectObject() == eyes; });
  if (inRoom) SetMinigame(game);
}

// The base constructor has already set the counter; this replaces it with the interval as this
// class sees it.
HOMEyeBehaviorMinigameItems::HOMEyeBehaviorMinigameItems() { GetCounter() = math::Counter(kInterval); }

vfx::VFXEyes* HOMEyeBehaviorMinigameItems::Init(vfx::VFXEyes* eyes) {
  HOMEyeBehaviorMinigameBase::Init(eyes);
  if (!GetParams().empty()) {
    const num::ParamSet params(GetParams());
    math::Counter& counter = GetCounter();
    // "rate" is the time between two glances, not a frequency: 2 means one every 2 seconds.
    // Without the key the duration stays, and setting both fields makes the first wait a full one.
    counter.duration = counter.remaining = params.GetFloat("rate", counter.duration);
  }
  return eyes;
}

// The counter stands still while there is no game or no eyes, so a wait goes on where it stopped.
void HOMEyeBehaviorMinigameItems::Update(float dt) {
  HOMMinigameBase* game = GetMinigame();
  vfx::VFXEyes* eyes = GetEyes();
  if (!game || !eyes) return;
  math::Counter& counter = GetCounter();
  counter.Update(dt);
  if (!counter.IsDone()) return;
  std::vector<HOMItem*> items;
  game->CollectItems(items, kPieceMask, VisibleItems::kAll, 0);
  // One chance more than there are items: the last is the pointer.
  const size_t pick = static_cast<size_t>(CRand()) % (items.size() + 1);
  const Vec2 target = pick < items.size() ? items[pick]->GetCenter(Placement::kAbsolute)
                                          : input::MouseManager::Instance().GetPointer(0)->position;
  // The place is taken once per glance; a piece that moves on is not followed until it is picked
  // again.
  eyes->LookAt(target, vfx::VFXEyes::LookMode::kEased);
  counter.remaining = counter.duration;
}

void RegisterMinigameEyeBehaviors(vfx::VFXEyeBehaviorFactory& factory) {
  factory.Register(HOMEyeBehaviorMinigameItems::kName, [] { return std::make_unique<HOMEyeBehaviorMinigameItems>(); });
}

}  // namespace hom
