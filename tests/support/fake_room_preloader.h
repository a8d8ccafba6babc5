#pragma once

#include <string>
#include <vector>

#include "hom/rooms/hom_room_loader.h"

// A room preloader that writes each call as a line: "drop all", "keep A,B", "queue A: f1 f2".
// Calls while it does not run are recorded too, so a test sees that none came.
class FakeRoomPreloader : public hom::RoomPreloader {
 public:
  bool IsRunning() const override { return running; }
  void DropAll() override { calls.push_back("drop all"); }
  void KeepRooms(const std::vector<std::string>& rooms) override {
    std::string line = "keep ";
    for (const std::string& room : rooms) line += (line.size() > 5 ? "," : "") + room;
    calls.push_back(line);
  }
  void Queue(const std::string& room, const std::vector<std::string>& files) override {
    std::string line = "queue " + room + ":";
    for (const std::string& file : files) line += " " + file;
    calls.push_back(line);
  }

  bool running = true;
  std::vector<std::string> calls;
};
