#pragma once

namespace hom {

// A room of the game: its scene items, backgrounds and effects. The room manager fills its
// pool from the system options' CreateRoom. Main thread only.
class HOMRoom {
 public:
  HOMRoom() = default;
  virtual ~HOMRoom() = default;
  HOMRoom(const HOMRoom&) = delete;
  HOMRoom& operator=(const HOMRoom&) = delete;
};

}  // namespace hom
