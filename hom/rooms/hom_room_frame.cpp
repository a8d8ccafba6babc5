#include "hom/rooms/hom_room_frame.h"

#include <utility>

namespace hom {

namespace {

HOMRoomFrame::Maker& FrameMaker() {
  static HOMRoomFrame::Maker maker;
  return maker;
}

}  // namespace

void HOMRoomFrame::SetMaker(Maker maker) { FrameMaker() = std::move(maker); }

std::unique_ptr<HOMRoomFrame> HOMRoomFrame::Create(HOMRoom& room) {
  return FrameMaker() ? FrameMaker()(room) : nullptr;
}

}  // namespace hom
