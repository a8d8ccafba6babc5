#pragma once

namespace hom {

// What the developers' room data test calls back while it runs; the framework's hook does
// nothing. The system options' CreateRoomTestHook makes it once. Main thread only.
class HOMRoomTestHook {
 public:
  HOMRoomTestHook() = default;
  virtual ~HOMRoomTestHook() = default;
  HOMRoomTestHook(const HOMRoomTestHook&) = delete;
  HOMRoomTestHook& operator=(const HOMRoomTestHook&) = delete;
};

}  // namespace hom
