#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/game_base.h"

// An edited object that journals its calls ("save <path>", "load <path>", "clear"). A save
// writes the object's content (its count of loads and a tag) to the path, so that a snapshot is
// a real file; Save and Load answer as told.
class RecordingGameBase : public editor::GameBase {
 public:
  bool Save(const std::string& path) override {
    calls.push_back("save " + path);
    if (!saveSucceeds) return false;
    std::ofstream(path) << tag;
    return true;
  }
  bool Load(const std::string& path) override {
    calls.push_back("load " + path);
    return loadSucceeds;
  }
  bool Clear() override {
    calls.push_back("clear");
    return true;
  }
  std::string GetTypeName() const override { return "recording"; }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<std::string> calls;
  std::string tag = "content";
  bool saveSucceeds = true;
  bool loadSucceeds = true;
};
