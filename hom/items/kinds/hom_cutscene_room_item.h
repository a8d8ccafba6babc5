#pragma once

#include <string>

#include "core/vec.h"
#include "cutscene/actors/cutscene.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItem;
class HOMRoom;

// The cutscene actor kind "roomitem": it stands for an item already lying in the current room,
// named by the actor's "FromData", so that a cutscene can test clicks on it and change its picture
// without making a copy. The item draws itself with the room; the actor updates itself, so its
// cutscene neither updates nor draws it. The actor is only a handle: the cutscene deletes it with
// itself, while the item stays its room's. It forgets the item
// once the item has left the room (at its next update) and both room and item when the room is
// given back to the room manager, whose room event it follows from construction to destruction.
// Main thread only.
class HOMCutsceneRoomItem : public cutscene::Actor {
 public:
  static constexpr const char* kKind = "roomitem";

  explicit HOMCutsceneRoomItem(cutscene::ActorCutscene* owner);
  ~HOMCutsceneRoomItem() override;

  // Forgets the item when it is no longer in its room's item list.
  void Update(float dt) override;
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  // Takes the current room when it has none, then the room's item of that name (none when the room
  // has none). An actor without item is never hit and ignores pictures.
  void SetCharacter(const std::string& fromData) override;
  // The item's hit test; false without item.
  bool HitTest(const Vec2& point) override;
  bool UpdatesItself() const override { return true; }
  // Gives the item that image; nothing without item.
  void PlayAnimation(const std::string& name) override;

  HOMRoom* GetRoom() const { return room_; }
  HOMItem* GetItem() const { return item_; }

 private:
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  uint64_t ListenerId() const;

  RoomRef room_;
  ItemRef item_;
};

// Registers the "roomitem" kind with the cutscene actor factory.
void RegisterRoomItemActor();

}  // namespace hom
