#include "hom/items/hom_item_frame.h"

#include "hom/data/room_presentation_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_frame.h"

namespace hom {

HOMItemFrame::HOMItemFrame(HOMRoom* room, HOMRoomFrame& frame) : HOMItem(room), frame_(frame) {
  SetSavesState(false);
  SetRestoresState(false);
  frame.SetFrameItem(this);
}

HOMItemFrame::~HOMItemFrame() = default;

void HOMItemFrame::InitFromFrame() {
  Vec2 min;
  Vec2 max;
  frame_.GetPictureRect(&min, &max);
  const float width = static_cast<float>(HOMRoom::kReferenceWidth);
  const float height = static_cast<float>(HOMRoom::kReferenceHeight);
  const std::string name = frame_.GetInfo() ? frame_.GetInfo()->Name : std::string();
  Init(name + "_ROOM_FRAME_OBJ", std::string(), static_cast<int>(min.x * width), static_cast<int>(min.y * height),
       static_cast<int>((max.x - min.x) * width), static_cast<int>((max.y - min.y) * height), frame_.GetLayer(),
       std::string());
  // Whole reference pixels come back exactly only on a screen or room of the reference size;
  // the frame is drawn from the item's position, so that must be the picture area's corner.
  SetPosition(min, Placement::kAbsolute);
}

// None of the base item's update runs: the frame has no actions, glow or keywords of its own.
void HOMItemFrame::Update(float dt) { frame_.Update(dt); }

void HOMItemFrame::Draw(const Vec2& position, const Vec2& offset, float zoom) { frame_.RenderAt(position, offset, zoom); }

bool HOMItemFrame::HitTest(const Vec2& /*point*/) { return false; }

void HOMItemFrame::SetImage(const std::string& /*name*/) {}

void* HOMItemFrame::GetEffectObject() { return &frame_; }

bool HOMItemFrame::IsHintable(HintKind /*kind*/) { return false; }

}  // namespace hom
