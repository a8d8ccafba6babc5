#pragma once

#include <functional>
#include <string>

namespace hom {

// How chapters are started from a game state. The chapter manager installs its starter at
// start-up; without one a start is refused with a log line. Main thread only.
class HOMChapter {
 public:
  // Whether the chapter was reached by playing into it, or by loading a saved game.
  enum class Reached { kByLoad, kByPlay };
  // Whether starting the chapter loads its first room.
  enum class RoomLoad { kKeep, kLoad };
  using Starter = std::function<bool(const std::string& name, Reached reached, RoomLoad load)>;

  // Null takes the installed starter out.
  static void SetStarter(Starter starter);
  // False, with a log line, without a starter or for an empty name.
  static bool StartChapter(const std::string& name, Reached reached, RoomLoad load);
};

}  // namespace hom
