#pragma once

namespace hom {

class HOMRoom;

// The per-room resource manager: between BeginRoom and EndRoom the resources that are loaded are
// noted as the room's, so that they can go with it. The scene services install it at start-up
// (not owned); the system options' shutdown takes it out. Without one nothing is tracked. Main
// thread only.
class HOMRoomResMan {
 public:
  // Null takes the installed one out.
  static void Install(HOMRoomResMan* manager);
  // Null while none is installed.
  static HOMRoomResMan* Instance();

  HOMRoomResMan() = default;
  virtual ~HOMRoomResMan() = default;
  HOMRoomResMan(const HOMRoomResMan&) = delete;
  HOMRoomResMan& operator=(const HOMRoomResMan&) = delete;

  // The room's images are tracked only while its managed-assets flag is set.
  virtual void BeginRoom(HOMRoom& room) = 0;
  virtual void EndRoom(HOMRoom& room) = 0;
};

}  // namespace hom
