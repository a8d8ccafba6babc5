#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"

class HOMGameState;

// Distinct game states for code that only compares them (0 to 7); never dereferenced.
inline HOMGameState* FakeState(int index) {
  static char states[8];
  return reinterpret_cast<HOMGameState*>(&states[index]);
}

// A room that writes what is asked of it into a journal shared with its maker, as
// "<what> <room name>": enter, unload, update, language, loaded-above, destroy.
class RecordingRoom : public hom::HOMRoom {
 public:
  RecordingRoom(std::vector<std::string>& journal, const std::string& name) : journal_(journal) { SetName(name); }
  ~RecordingRoom() override { Note("destroy"); }

  void OnEnter(hom::HOMRoom* /*previousRoom*/) override { Note("enter"); }
  void Unload() override { Note("unload"); }
  void Update(float seconds) override { Note(seconds == 0.0f ? "idle update" : "update"); }
  void OnLanguageChanged() override { Note("language"); }
  void OnRoomLoadedAbove(hom::HOMRoom* room) override { Note("loaded above by " + room->GetName() + " in"); }

 private:
  void Note(const std::string& what) { journal_.push_back(what + " " + GetName()); }
  std::vector<std::string>& journal_;
};

// A room writing its message line's calls as "<text>|<seconds>|<number>".
class MessageLineRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int arg) override {
    char line[64];
    std::snprintf(line, sizeof line, "|%g|%d", seconds, arg);
    messages.push_back(text + line);
  }
  std::vector<std::string> messages;
};

// System options whose rooms are recording rooms named "R1", "R2", … in the order made.
class RoomMakingOptions : public hom::HOMSysOpt {
 public:
  std::unique_ptr<hom::HOMRoom> CreateRoom() override {
    return std::make_unique<RecordingRoom>(journal, "R" + std::to_string(++made));
  }

  std::vector<std::string> journal;
  int made = 0;
};
