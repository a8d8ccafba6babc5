#pragma once

namespace hom {

// What the developers' room data test calls back while it runs, so that a game can add a step
// of its own; the framework's hook does nothing. The system options' CreateRoomTestHook makes it once. Main thread only.
class HOMRoomTestHook {
 public:
  HOMRoomTestHook() = default;
  virtual ~HOMRoomTestHook() = default;
  HOMRoomTestHook(const HOMRoomTestHook&) = delete;
  HOMRoomTestHook& operator=(const HOMRoomTestHook&) = delete;

  // After the report has been written to the test's own log file, before the game's log file
  // comes back.
  virtual void OnRoomTestDone() {}
};

}  // namespace hom
