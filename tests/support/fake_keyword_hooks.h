#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"

// Fills the keyword store's slots with recorders for the length of a scope and empties them
// after. The fresh check and the "keyword" event go to events as "check" and "keyword:<text>",
// so that tests can add their own listeners' lines to the same sequence.
class FakeKeywordHooks {
 public:
  FakeKeywordHooks() {
    hom::KeywordHooks& hooks = hom::KeywordHooks::Instance();
    hooks.evaluateComplexLogic = [this](const std::string& expression, hom::HOMRoom* room) {
      complexLogic.emplace_back(expression, room);
      return complexAnswer;
    };
    hooks.currentRoom = [this] { return currentRoom; };
    hooks.markTriggersForCheck = [this] { events.push_back("check"); };
    hooks.fireKeywordEvent = [this](const std::string& text) { events.push_back("keyword:" + text); };
    hooks.autosaveLevel = [this] { return autosaveLevel; };
  }
  ~FakeKeywordHooks() { hom::KeywordHooks::Reset(); }
  FakeKeywordHooks(const FakeKeywordHooks&) = delete;
  FakeKeywordHooks& operator=(const FakeKeywordHooks&) = delete;

  std::vector<std::pair<std::string, hom::HOMRoom*>> complexLogic;
  bool complexAnswer = true;
  hom::HOMRoom* currentRoom = nullptr;
  std::vector<std::string> events;
  int autosaveLevel = 1;
};

// A framework store that counts its saves instead of writing the file.
class SaveCountingRMS : public HOMGameRMS {
 public:
  using HOMGameRMS::HOMGameRMS;
  bool Save() override {
    ++saves;
    savedPaths.push_back(GetSavePath());
    return true;
  }
  int saves = 0;
  // The file each save was asked to write.
  std::vector<std::string> savedPaths;
};
