#pragma once

#include <map>
#include <memory>
#include <string>

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/recording_rooms.h"

// The mini-games fake holders can open: a record per name added, and the trace of the fake
// mini-games they make.
struct MinigameCatalogue {
  std::map<std::string, hom::MinigameInfo> records;
  MinigameTrace trace;

  void Add(const std::string& name) { records[name].Name = name; }
};

// A holder that opens a catalogue's mini-game as a fake mini-game in its room, and refuses a name
// the catalogue lacks or a mini-game already open, as the holder does. Clicks reach nothing.
class FakeMinigameHolder : public hom::HOMMinigameHolder {
 public:
  FakeMinigameHolder(hom::HOMRoom* room, MinigameCatalogue* catalogue) : room_(room), catalogue_(catalogue) {}

  bool Open(const std::string& name) override {
    const auto it = catalogue_->records.find(name);
    if (it == catalogue_->records.end() || hom::HOMMinigameManager::Instance().IsOpen(&it->second)) return false;
    minigame_ = std::make_unique<FakeMinigame>(name, &catalogue_->trace, room_, &it->second);
    return true;
  }
  void OnClick(const Vec2&) override {}
  void OnClickPointer(int, const Vec2&) override {}
  hom::HOMMinigameBase* GetMinigame() const override { return minigame_.get(); }
  hom::HOMRoom* GetRoom() const { return room_; }

 private:
  hom::HOMRoom* room_;
  MinigameCatalogue* catalogue_;
  std::unique_ptr<FakeMinigame> minigame_;
};

// A holder of the test's mini-game (not owned), opening nothing.
class GameHolder : public hom::HOMMinigameHolder {
 public:
  hom::HOMMinigameBase* GetMinigame() const override { return game; }
  hom::HOMMinigameBase* game = nullptr;
};

// Recording-room options whose mini-game holders are fake holders over their catalogue.
class MinigameHolderOptions : public RoomMakingOptions {
 public:
  std::unique_ptr<hom::HOMMinigameHolder> CreateMinigameHolder(hom::HOMRoom* room) override {
    return std::make_unique<FakeMinigameHolder>(room, &catalogue);
  }

  MinigameCatalogue catalogue;
};
