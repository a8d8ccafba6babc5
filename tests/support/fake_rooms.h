#pragma once

namespace hom {
class HOMRoom;
}

// Distinct rooms for code that only compares rooms (0 to 7); never dereferenced.
inline hom::HOMRoom* FakeRoom(int index) {
  static char rooms[8];
  return reinterpret_cast<hom::HOMRoom*>(&rooms[index]);
}
