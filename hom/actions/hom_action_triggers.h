#pragma once

namespace hom {

class HOMRoom;

// The current profile's primed action triggers as rooms reach them. The scene services install
// them at start-up (not owned); the system options' shutdown takes them out. Without them a room
// tells nobody. Main thread only.
class HOMActionTriggers {
 public:
  // Null takes the installed ones out.
  static void Install(HOMActionTriggers* triggers);
  // Null while none are installed.
  static HOMActionTriggers* Instance();

  HOMActionTriggers() = default;
  virtual ~HOMActionTriggers() = default;
  HOMActionTriggers(const HOMActionTriggers&) = delete;
  HOMActionTriggers& operator=(const HOMActionTriggers&) = delete;

  // Checks the primed triggers again in the room (after a keyword change or on re-entry).
  virtual void Reevaluate(HOMRoom& room) = 0;
  // The room finished loading and is running.
  virtual void OnRoomLoaded(HOMRoom& room) = 0;
};

}  // namespace hom
