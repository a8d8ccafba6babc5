#pragma once

namespace hom {

// Plays a room's ambient effects. The system options' CreateAmbientPlayer makes it. Main thread
// only.
class HOMAmbientPlayer {
 public:
  HOMAmbientPlayer() = default;
  virtual ~HOMAmbientPlayer() = default;
  HOMAmbientPlayer(const HOMAmbientPlayer&) = delete;
  HOMAmbientPlayer& operator=(const HOMAmbientPlayer&) = delete;
};

}  // namespace hom
