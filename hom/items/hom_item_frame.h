#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMRoomFrame;

// The scene item of kind "frame" that a room frame lies on: it updates and draws the frame at
// the item's place, is never hit, hinted nor glowing, takes no image and keeps nothing in the
// item state store. The room owns it; the frame is the room's and outlives it.
class HOMItemFrame : public HOMItem {
 public:
  // Tells the frame of the item.
  HOMItemFrame(HOMRoom* room, HOMRoomFrame& frame);
  ~HOMItemFrame() override;

  // Named after the frame's record ("Name" + "_ROOM_FRAME_OBJ"), over the frame's picture area in
  // whole reference pixels, on the frame's layer.
  void InitFromFrame();

  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "frame"; }
  void* GetEffectObject() override;
  bool IsHintable(HintKind kind) override;
  bool CanHint() override { return false; }
  // The frame's reach is its outer rectangle, which the room adds to its bounds itself.
  bool ContributesToBounds() override { return false; }

 private:
  HOMRoomFrame& frame_;
};

}  // namespace hom
