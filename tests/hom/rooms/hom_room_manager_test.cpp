// The room manager: the pool's order, the stack with owners and references, detached rooms,
// per-owner lookups, the room events and the room-links files.

#include "hom/rooms/hom_room_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "hom/rooms/hom_room_links.h"
#include "hom/data/room_data.h"
#include "platform/luaplus/lua_state.h"
#include "hom/minigame/hom_layout.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_rooms.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_room_seams.h"
#include "tests/support/recording_rooms.h"
#include "tests/support/room_link_tables.h"

namespace {

using hom::HOMRoom;
using hom::HOMRoomManager;
using hom::RoomOwnerMode;
using hom::RoomPlacement;
using Journal = std::vector<std::string>;

// Rooms are named in the order they are made, R1, R2 and so on, so the journal lines the tests
// expect depend on how many rooms were acquired before. A room handed out again from the pool
// keeps its name.
class HOMRoomManagerTest : public ::testing::Test {
 protected:
  HOMRoomManagerTest() {
    // The listener captures nothing. The journal reaches it as the user pointer, so that pointer
    // has to stay valid for as long as the manager may release rooms.
    manager_.SetRoomListener(7, [](HOMRoom* room, void*, void* journal) {
      static_cast<Journal*>(journal)->push_back("released " + room->GetName());
    }, &options_.journal);
    hom::RoomManagerHooks hooks;
    // Reads current_ at the time of the call. A stacked room acquired with a null state gets its
    // owner from here.
    hooks.currentState = [this] { return current_; };
    // State 1 is "Play" and any other state is "Map". The text of the unreleased-room warning is
    // checked against this.
    hooks.stateName = [](const HOMGameState* state) { return state == FakeState(1) ? "Play" : "Map"; };
    hooks.playRoomSound = [this](HOMRoom& room, hom::SoundEventId event) {
      options_.journal.push_back("sound " + std::to_string(event) + " " + room.GetName());
    };
    manager_.SetHooks(hooks);
  }

  HOMRoom* Acquire(int state) { return manager_.AcquireRoom(FakeState(state), RoomPlacement::kStacked); }
  // The journal since the last call.
  Journal Take() {
    // Swapping leaves the journal empty, so a test can drop the lines of its own setup by calling
    // this and ignoring the result.
    Journal taken;
    taken.swap(options_.journal);
    return taken;
  }

  // Declared before manager_ and therefore destroyed after it: the rooms the manager still holds
  // write to this journal.
  RoomMakingOptions options_;
  HOMGameState* current_ = FakeState(1);
  HOMRoomManager manager_;
};

// The pool is first in, first out. Releasing a, b, c gives back a, b, c, where a last-in pool
// would give c first. The made count staying at 3 shows that no fourth room was built.
TEST_F(HOMRoomManagerTest, RoomsReleasedInTurnAreHandedOutAgainInTheSameTurn) {
  HOMRoom* a = Acquire(1);
  HOMRoom* b = Acquire(1);
  HOMRoom* c = Acquire(1);
  EXPECT_EQ(manager_.GetStackSize(), 3u);
  manager_.ReleaseRoom(a);
  manager_.ReleaseRoom(b);
  manager_.ReleaseRoom(c);
  EXPECT_EQ(manager_.GetStackSize(), 0u);
  EXPECT_EQ(manager_.GetPoolSize(), 3u);
  EXPECT_EQ(Acquire(1), a);
  EXPECT_EQ(Acquire(1), b);
  EXPECT_EQ(Acquire(1), c);
  EXPECT_EQ(options_.made, 3);
}

// A layout name is resolved to a file under layouts, so "hall_layout" is read from
// layouts/hall_layout.lua. The reload goes by owner, and here it is asked for state 1, which owns
// the played room.
TEST_F(HOMRoomManagerTest, AnOwnersRoomsReadTheirLayoutsAgainAndTheFreeRoomsGoWhenFlushed) {
  RecordingRoomSeams seams;
  const DataFolder folder;
  folder.Write("layouts/hall_layout.lua", "Waypoints = { { UID = 2 } }");
  hom::RoomInfo hall;
  hall.Name = "hall";
  hall.Layout = "hall_layout";
  hom::RoomInfo map = hall;
  map.Layout = "map_layout";
  HOMRoom* played = Acquire(1);
  played->SetInfo(&hall);
  Acquire(2)->SetInfo(&map);
  // Acquired and released at once, just to put one free room in the pool. The two rooms above stay
  // stacked, which is why flushing leaves a stack of 2.
  manager_.ReleaseRoom(Acquire(1));
  manager_.ReloadLayouts(FakeState(1));
  ASSERT_NE(played->GetLayout(), nullptr);
  EXPECT_EQ(played->GetLayout()->GetName(), "layouts/hall_layout.lua");

  ASSERT_EQ(manager_.GetPoolSize(), 1u);
  manager_.FlushFreeRooms();
  EXPECT_EQ(manager_.GetPoolSize(), 0u);
  EXPECT_EQ(manager_.GetStackSize(), 2u);
}

// Acquiring counts as the first reference, so AddReference answers 2 and it takes two releases to
// let the room go. A room that is not on the stack has no count to raise and answers 0.
TEST_F(HOMRoomManagerTest, ASharedRoomLeavesOnItsLastReleaseAndTheRoomBeneathIsEntered) {
  HOMRoom* lowest = Acquire(1);
  Acquire(2);  // another state's room lies between
  HOMRoom* top = Acquire(1);
  EXPECT_EQ(manager_.AddReference(top), 2);
  EXPECT_EQ(manager_.AddReference(FakeRoom(0)), 0);
  Take();

  manager_.ReleaseRoom(top);
  // The first release takes the count from 2 to 1 and has no other effect: no listener call, no
  // sound, no entering.
  EXPECT_EQ(Take(), Journal{});
  EXPECT_EQ(manager_.GetReferenceCount(top), 1);

  manager_.ReleaseRoom(top);
  // The order matters to listeners: they are told first, then the sound plays, then the next room
  // is entered, and the leaving room is unloaded last. R1 is entered and not R2, because R2
  // belongs to state 2.
  EXPECT_EQ(Take(), (Journal{"released R3", "sound 10 R3", "enter R1", "unload R3"}));
  EXPECT_EQ(manager_.FindEntry(top), nullptr);
  EXPECT_EQ(manager_.GetReferenceCount(lowest), 1);
  // The pool holds R3, which was unloaded but not destroyed.
  EXPECT_EQ(manager_.GetPoolSize(), 1u);
}

TEST_F(HOMRoomManagerTest, TheRoomOpenedFromTheLeavingOneIsEnteredInsteadOfTheOneBeneath) {
  Acquire(1);
  HOMRoom* child = Acquire(1);
  HOMRoom* top = Acquire(1);
  child->SetParentRoom(top);
  Take();
  manager_.ReleaseRoom(top);
  EXPECT_EQ(Take(), (Journal{"released R3", "sound 10 R3", "enter R2", "unload R3"}));
}

// With nothing beneath, the sequence is the usual one without its "enter" line.
TEST_F(HOMRoomManagerTest, ReleasingTheLastStackedRoomEntersNothing) {
  HOMRoom* only = Acquire(1);
  Take();
  manager_.ReleaseRoom(only);
  EXPECT_EQ(Take(), (Journal{"released R1", "sound 10 R1", "unload R1"}));
  manager_.ReleaseRoom(nullptr);
  manager_.ReleaseRoom(only);  // already pooled: not destroyed, not pooled twice
  // One line for two calls: releasing null adds nothing, while releasing a pooled room still
  // reaches the listener but brings no sound, no unload and no second place in the pool.
  EXPECT_EQ(Take(), Journal{"released R1"});
  EXPECT_EQ(manager_.GetPoolSize(), 1u);
}

// A detached room may have no owner. It gets no stack entry, so the stack stays at 1.
TEST_F(HOMRoomManagerTest, ADetachedRoomIsNotStackedAndIsDestroyedOnRelease) {
  Acquire(1);
  HOMRoom* detached = manager_.AcquireRoom(nullptr, RoomPlacement::kDetached);
  EXPECT_TRUE(detached->IsDetached());
  EXPECT_EQ(manager_.FindEntry(detached), nullptr);
  EXPECT_EQ(manager_.GetStackSize(), 1u);
  Take();
  manager_.ReleaseRoom(detached);
  // The release listener still hears of a detached room, but no sound is played and no room is
  // entered. Being destroyed, it does not come back through the pool.
  EXPECT_EQ(Take(), (Journal{"released R2", "destroy R2"}));
  EXPECT_EQ(manager_.GetPoolSize(), 0u);
}

// Acquiring a stacked room makes it current, and so does uncovering it again. R1 is therefore told
// twice, at its own acquiring and when R2 above it goes.
TEST_F(HOMRoomManagerTest, TheRoomChangeTellsOfEachNewCurrentRoomButNeverOfADetachedOne) {
  Journal changes;
  manager_.GetChangedEvent().SetListener(&changes, [](HOMRoom* room, void* journal, void*) {
    static_cast<Journal*>(journal)->push_back("current " + room->GetName());
  }, nullptr);
  Acquire(1);
  HOMRoom* top = Acquire(1);
  // Acquiring and releasing the detached room falls between the two checks and must add no line to
  // either.
  manager_.ReleaseRoom(manager_.AcquireRoom(nullptr, RoomPlacement::kDetached));
  EXPECT_EQ(changes, (Journal{"current R1", "current R2"}));
  manager_.ReleaseRoom(top);
  EXPECT_EQ(changes, (Journal{"current R1", "current R2", "current R1"}));
  // The address of the local journal is the listener's key and its target. The manager belongs to
  // the fixture and outlives the journal, so the listener is taken off while the journal still
  // exists.
  manager_.GetChangedEvent().RemoveListener(&changes);
}

// The same stack is asked first without and then with per-owner mode. The mode is switched while
// rooms are already stacked, so the owners must have been recorded before it was on.
TEST_F(HOMRoomManagerTest, PerOwnerModeAnswersEachStatesHighestRoomAndWarnsOfRoomsLeft) {
  HOMRoom* play = Acquire(1);
  HOMRoom* map = Acquire(2);
  HOMRoom* current = manager_.AcquireRoom(nullptr, RoomPlacement::kStacked);  // the current state's
  EXPECT_EQ(manager_.FindEntry(current)->owner, FakeState(1));
  // State 2 has a room of its own, yet the answer is state 1's, because the owner asked for is
  // ignored in this mode.
  EXPECT_EQ(manager_.GetRoom(FakeState(2)), current);  // the top room without per-owner mode
  LogCapture log;
  manager_.WarnUnreleasedRooms(FakeState(1));
  // State 1 holds two rooms here, but no warning is due until per-owner mode is on.
  EXPECT_EQ(log.Count("Found allocated room"), 0);

  manager_.SetOwnerMode(RoomOwnerMode::kPerOwner);
  manager_.ReleaseRoom(current);
  EXPECT_EQ(manager_.GetRoom(FakeState(1)), play);
  // Null stands for the current state, which is state 1.
  EXPECT_EQ(manager_.GetRoom(nullptr), play);
  EXPECT_EQ(manager_.GetRoom(FakeState(2)), map);
  EXPECT_EQ(manager_.GetRoom(FakeState(3)), nullptr);
  manager_.WarnUnreleasedRooms(FakeState(1));
  // One room of state 1 is left after the release above, so there is one warning. The second
  // count, taken over all message types, shows that it was not repeated under another type.
  EXPECT_EQ(log.Count(MSG_WARNING, "Found allocated room not deallocated before destroying state Play !!!"), 1);
  EXPECT_EQ(log.Count("Found allocated room"), 1);
}

// Leaving the current state's highest room while another state's room lies above enters the
// leaving room's own state's room beneath, never the other state's.
TEST_F(HOMRoomManagerTest, PerOwnerReleaseEntersARoomOfTheLeavingRoomsOwnState) {
  manager_.SetOwnerMode(RoomOwnerMode::kPerOwner);
  Acquire(2);
  Acquire(1);
  HOMRoom* leaving = Acquire(1);
  Acquire(2);
  // From the bottom the stack is now R1 of state 2, R2 and R3 of state 1, and R4 of state 2. When
  // R3 leaves, R2 is the nearest room beneath with the same owner.
  Take();
  manager_.ReleaseRoom(leaving);
  EXPECT_EQ(Take(), (Journal{"released R3", "sound 10 R3", "enter R2", "unload R3"}));
}

// The lookup goes through the room's record, ignores case and starts at the bottom of the stack.
// Two rooms share one record here to show which one wins.
TEST_F(HOMRoomManagerTest, RoomsAreFoundByTheirRecordsName) {
  RoomLinkTables tables;
  HOMRoom* unnamed = Acquire(1);
  HOMRoom* hall = Acquire(1);
  HOMRoom* second = Acquire(2);
  hall->SetInfo(tables.Room("Hall"));
  second->SetInfo(tables.Room("Hall"));
  EXPECT_EQ(manager_.FindRoomByName("HALL"), hall);  // the lowest
  EXPECT_TRUE(manager_.HasRoomNamed("hall"));
  EXPECT_EQ(manager_.FindRoomByName("Cellar"), nullptr);
  // R1 has no record at all, and an empty name must not match it.
  EXPECT_EQ(manager_.FindRoomByName(""), nullptr);
  EXPECT_EQ(unnamed->GetInfo(), nullptr);
}

TEST_F(HOMRoomManagerTest, IdleRoomsOfAStateUpdateWithoutTimeAndLoadsAreToldBeneath) {
  HOMRoom* lowest = Acquire(1);
  Acquire(2);
  HOMRoom* top = Acquire(1);
  std::vector<HOMRoom*> loaded;
  manager_.GetLoadedEvent().SetListener(&loaded, [](HOMRoom* room, void* listener, void*) {
    static_cast<std::vector<HOMRoom*>*>(listener)->push_back(room);
  }, nullptr);
  Take();
  manager_.OnRoomLoaded(top);
  EXPECT_EQ(loaded, std::vector<HOMRoom*>{top});
  // The load is told to R1, the room of the same state beneath. R2 lies between them but belongs
  // to state 2 and hears nothing.
  EXPECT_EQ(Take(), Journal{"loaded above by R3 in R1"});

  top->SetUpdated(true);
  lowest->SetUpdated(true);
  manager_.UpdateIdleRooms(nullptr);
  // Null takes in rooms of any state. R1 and R3 are marked as updated already, so R2 is the one
  // left.
  EXPECT_EQ(Take(), Journal{"idle update R2"});
  // Clears the marks of R1 and R3, which makes them idle again. The update that follows is limited
  // to state 1 and runs from the bottom up.
  manager_.ClearUpdateMarks(FakeState(1));
  manager_.UpdateIdleRooms(FakeState(1));
  EXPECT_EQ(Take(), (Journal{"idle update R1", "idle update R3"}));
  manager_.NotifyLanguageChanged(FakeState(2));
  EXPECT_EQ(Take(), Journal{"language R2"});
}

class HOMRoomManagerLinksTest : public ::testing::Test {
 protected:
  void WriteLinks(const std::string& file, const std::string& table) const {
    tables_.folder.Write("precache/" + file, "RoomLinks = " + table);
  }
  // Writes the text compiled to bytecode.
  void WriteCompiledLinks(const std::string& file, const std::string& table) const {
    luaplus::LuaState* lua = luaplus::LuaState::Create(true);
    const std::string source = "RoomLinks = " + table;
    // The source is wrapped in level-two long brackets, so quotes and plain double brackets in the
    // table text need no escaping.
    ASSERT_TRUE(lua->DoString(("B = string.dump(loadstring([==[" + source + "]==]))").c_str()));
    const luaplus::LuaObject dumped = lua->GetGlobal("B");
    // Bytecode can contain zero bytes, so the string is built with its explicit length. The copy
    // is made before the state that owns the bytes is destroyed.
    tables_.folder.Write("precache/" + file, std::string(dumped.GetString(), dumped.GetStringLength()));
    luaplus::LuaState::Destroy(lua);
  }
  std::vector<std::string> Files(const std::string& subgame) const {
    std::vector<std::string> files;
    // A subgame without a group gives an empty list.
    if (const HOMRoomManager::ROOM_LINK_GROUP* group = manager_.FindLinkGroup(subgame)) {
      for (const auto& links : group->files) files.push_back(links->GetFile());
    }
    return files;
  }
  std::vector<std::string> Linked(const std::string& room, int expectedCount) const {
    std::vector<std::string> names;
    EXPECT_EQ(manager_.GetLinkedRooms(tables_.Room(room), names), expectedCount) << room;
    return names;
  }

  RoomLinkTables tables_;
  HOMRoomManager manager_;
};

TEST_F(HOMRoomManagerLinksTest, SourcesAreReadWhenNoCompiledFileExistsAndOnlyOnce) {
  WriteLinks("room_links_b.lua", "{ { Name = 'Hall', Exits = { { Name = 'Cellar' } } } }");
  WriteLinks("room_links_a.lua", "{ { Name = 'Hall', Exits = { { Name = 'Tower' } } }, { Name = 'Cellar' } }");
  WriteLinks("room_links_bonus.lua", "{ SubgameID = 'bonus', { Name = 'Tower', Exits = { { Name = 'Tower' } } } }");
  WriteLinks("room_links_none.lua", "{ SubgameID = '' }");
  WriteLinks("room_links_broken.lua", "{ { Name = ");
  tables_.folder.Write("precache/other_links.lua", "RoomLinks = { SubgameID = 'other' }");
  manager_.LoadRoomLinks(*tables_.rooms, *tables_.items);
  EXPECT_EQ(Files("MAIN"), (std::vector<std::string>{"precache/room_links_a.lua", "precache/room_links_b.lua"}));
  EXPECT_EQ(Files("bonus"), std::vector<std::string>{"precache/room_links_bonus.lua"});
  EXPECT_EQ(manager_.FindLinkGroup(""), nullptr);
  EXPECT_EQ(manager_.FindLinkGroup("other"), nullptr);

  // The last file in which the room has an exit answers; a room without a "Subgame" is the
  // main game's.
  EXPECT_EQ(Linked("Hall", 1), std::vector<std::string>{"Cellar"});
  // File a lists the Cellar without exits, which counts as no links.
  EXPECT_EQ(Linked("Cellar", 0), std::vector<std::string>{});
  EXPECT_EQ(Linked("Tower", 1), std::vector<std::string>{"Tower"});
  std::vector<std::string> none;
  EXPECT_EQ(manager_.GetLinkedRooms(nullptr, none), 0);

  // This file would add a third entry to the main group if the second call read the folder again.
  WriteLinks("room_links_c.lua", "{ { Name = 'Cellar', Exits = { { Name = 'Hall' } } } }");
  manager_.LoadRoomLinks(*tables_.rooms, *tables_.items);
  EXPECT_EQ(Files("main").size(), 2u);
}

TEST_F(HOMRoomManagerLinksTest, CompiledFilesTakeThePlaceOfEverySource) {
  WriteLinks("room_links_a.lua", "{ { Name = 'Hall', Exits = { { Name = 'Cellar' } } } }");
  WriteCompiledLinks("room_links_z.luac", "{ { Name = 'Hall', Exits = { { Name = 'Hall' } } } }");
  manager_.LoadRoomLinks(*tables_.rooms, *tables_.items);
  EXPECT_EQ(Files("main"), std::vector<std::string>{"precache/room_links_z.luac"});
  EXPECT_EQ(Linked("Hall", 1), std::vector<std::string>{"Hall"});
}

}  // namespace
