#include "hom/rooms/hom_minigame_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_minigame.h"

namespace {

using hom::HOMMinigameBase;
using hom::HOMMinigameManager;
using Search = HOMMinigameManager::Search;
using Lines = std::vector<std::string>;

// Distinct records of the mini-game table, only compared.
const hom::MinigameInfo* Record(int index) {
  static const hom::MinigameInfo records[4];
  return &records[index];
}

// The process's registry with its resume sound and its removed and resumed events written into
// the fake mini-games' trace: "sound <name> <event>", "removed <name>", "resumed <name> after
// <other>".
class HOMMinigameManagerTest : public ::testing::Test {
 protected:
  HOMMinigameManagerTest() {
    manager_.SetSoundHook([this](HOMMinigameBase* minigame, int event) {
      Write("sound " + Name(minigame) + " " + std::to_string(event));
    });
    manager_.GetEvent(HOMMinigameManager::kRemoved).SetListener(this, &OnRemoved, nullptr);
    manager_.GetEvent(HOMMinigameManager::kResumed).SetListenerEx(this, &OnResumed, nullptr);
  }
  ~HOMMinigameManagerTest() override {
    minigames_.clear();
    manager_.GetEvent(HOMMinigameManager::kRemoved).RemoveListener(this);
    manager_.GetEvent(HOMMinigameManager::kResumed).RemoveListener(this);
    manager_.Reset();
  }

  static void OnRemoved(HOMMinigameBase* minigame, void* listener, void*) {
    auto* test = static_cast<HOMMinigameManagerTest*>(listener);
    test->Write("removed " + test->Name(minigame));
  }
  static void OnResumed(HOMMinigameBase* minigame, HOMMinigameBase* removed, void* listener, void*) {
    auto* test = static_cast<HOMMinigameManagerTest*>(listener);
    test->Write("resumed " + test->Name(minigame) + " after " + test->Name(removed));
  }

  void Write(const std::string& line) { trace_.lines.push_back(line); }
  std::string Name(const HOMMinigameBase* minigame) const { return trace_.NameOf(minigame); }

  HOMMinigameBase* Open(const std::string& name, int room = 0, const hom::MinigameInfo* record = nullptr) {
    minigames_[name] = std::make_unique<FakeMinigame>(name, &trace_, Room(room), record);
    return minigames_[name].get();
  }
  HOMMinigameBase* Get(const std::string& name) { return minigames_[name].get(); }
  void Close(const std::string& name) { minigames_.erase(name); }
  Lines Take() { return std::exchange(trace_.lines, {}); }

  // Closes "b" on the first removal it hears. A member, so that its listener key comes after
  // the fixture's and the trace hears each removal first.
  struct Closer {
    HOMMinigameManagerTest* test;
    bool done = false;
    static void OnRemoved(HOMMinigameBase*, void* listener, void*) {
      Closer* closer = static_cast<Closer*>(listener);
      if (!std::exchange(closer->done, true)) closer->test->Close("b");
    }
  };

  // Empty rooms, only compared: a mini-game holds its room through a weak reference, which needs
  // a room.
  hom::HOMRoom* Room(int index) { return &rooms_[index]; }

  HOMMinigameManager& manager_ = HOMMinigameManager::Instance();
  MinigameTrace trace_;
  hom::HOMRoom rooms_[4];
  std::map<std::string, std::unique_ptr<FakeMinigame>> minigames_;
  Closer closer_{this};
};

TEST_F(HOMMinigameManagerTest, OnlyClosingTheActiveMiniGameResumesTheOneBelowIt) {
  const struct {
    const char* what;
    std::vector<const char*> open;
    const char* closed;
    Lines heard;
    const char* active;  // null: none
  } cases[] = {
      {"the active one", {"a", "b", "c"}, "c",
       {"removed c", "sound b 9", "refresh b after c", "resumed b after c"}, "b"},
      {"one below the active one", {"a", "b", "c"}, "b", {"removed b"}, "c"},
      {"the first", {"a", "b", "c"}, "a", {"removed a"}, "c"},
      {"the only one", {"a"}, "a", {"removed a"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : c.open) Open(name);
    EXPECT_EQ(manager_.GetActive(), Get(c.open.back()));
    Close(c.closed);
    EXPECT_EQ(Take(), c.heard);
    EXPECT_EQ(manager_.GetActive(), c.active ? Get(c.active) : nullptr);
    minigames_.clear();
    Take();
    EXPECT_EQ(manager_.GetActive(), nullptr);
  }
}

TEST_F(HOMMinigameManagerTest, AMiniGameClosedByTheRemovalOfTheOneOverItIsNotResumed) {
  Open("a");
  Open("b");
  Open("c");
  // The holder of "b" closes it when "c" goes: "a" is resumed instead, once.
  manager_.GetEvent(HOMMinigameManager::kRemoved).SetListener(&closer_, &Closer::OnRemoved, nullptr);
  minigames_["c"].reset();
  manager_.GetEvent(HOMMinigameManager::kRemoved).RemoveListener(&closer_);
  EXPECT_EQ(Take(), (Lines{"removed c", "removed b", "sound a 9", "refresh a after b", "resumed a after b"}));
  EXPECT_EQ(manager_.GetMinigames(), (std::vector<HOMMinigameBase*>{Get("a")}));
}

TEST_F(HOMMinigameManagerTest, NeighboursAndLookupsFollowTheOrderOfRegistration) {
  HOMMinigameBase* a = Open("a", 1, Record(0));
  HOMMinigameBase* b = Open("b", 2, Record(1));
  HOMMinigameBase* c = Open("c", 1, Record(0));
  HOMMinigameBase* d = Open("d", 1);
  b->SetTag(1);
  d->SetTag(1);

  EXPECT_EQ(manager_.GetPrevious(a), nullptr);
  EXPECT_EQ(manager_.GetNext(d), nullptr);
  EXPECT_EQ(manager_.GetNext(b), c);
  EXPECT_EQ(manager_.GetPrevious(b), a);
  EXPECT_EQ(manager_.GetNext(nullptr), nullptr);
  EXPECT_EQ(manager_.GetPrevious(nullptr), nullptr);

  const struct {
    const char* what;
    HOMMinigameBase* found;
    HOMMinigameBase* expected;
  } cases[] = {
      {"room 1, latest", manager_.FindInRoom(Room(1), Search::kFromLast, nullptr), d},
      {"room 1, latest but d", manager_.FindInRoom(Room(1), Search::kFromLast, d), c},
      {"room 1, earliest", manager_.FindInRoom(Room(1), Search::kFromFirst, nullptr), a},
      {"room 2 but b", manager_.FindInRoom(Room(2), Search::kFromFirst, b), nullptr},
      {"room 3", manager_.FindInRoom(Room(3), Search::kFromLast, nullptr), nullptr},
      {"tag 1, latest", manager_.FindByTag(1, Search::kFromLast, nullptr), d},
      {"tag 1, earliest", manager_.FindByTag(1, Search::kFromFirst, nullptr), b},
      {"tag 0, latest", manager_.FindByTag(0, Search::kFromLast, nullptr), c},
      {"tag 2", manager_.FindByTag(2, Search::kFromFirst, nullptr), nullptr},
      {"any tag, latest", manager_.FindByTag(-1, Search::kFromLast, nullptr), d},
      {"any tag, earliest but a", manager_.FindByTag(-1, Search::kFromFirst, a), b},
      {"record 0", manager_.FindByRecord(Record(0)), a},
      {"record 2", manager_.FindByRecord(Record(2)), nullptr},
      {"no record", manager_.FindByRecord(nullptr), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
  EXPECT_TRUE(manager_.IsOpen(Record(1)));
  Close("b");
  EXPECT_FALSE(manager_.IsOpen(Record(1)));
}

TEST_F(HOMMinigameManagerTest, AResetForgetsTheMiniGamesListedAndTheSoundButKeepsTheListeners) {
  Open("leaked");
  manager_.Reset();
  EXPECT_EQ(manager_.GetActive(), nullptr);
  Open("a");
  Open("b");
  Close("b");
  EXPECT_EQ(Take(), (Lines{"removed b", "refresh a after b", "resumed a after b"}));
}

}  // namespace
