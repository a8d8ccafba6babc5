#pragma once

namespace hom {

class HOMRoom;

// The running action sequences, kept per room. The scene services install them at start-up (not
// owned); the system options' shutdown takes them out. Without them a room starts and stops
// nothing. Main thread only.
class HOMActionSequences {
 public:
  // Null takes the installed ones out.
  static void Install(HOMActionSequences* sequences);
  // Null while none are installed.
  static HOMActionSequences* Instance();

  HOMActionSequences() = default;
  virtual ~HOMActionSequences() = default;
  HOMActionSequences(const HOMActionSequences&) = delete;
  HOMActionSequences& operator=(const HOMActionSequences&) = delete;

  // Starts the sequences that belong to the room.
  virtual void StartRoom(HOMRoom& room) = 0;
  // Stops and deletes every sequence running in the room.
  virtual void StopRoom(HOMRoom& room) = 0;
};

}  // namespace hom
