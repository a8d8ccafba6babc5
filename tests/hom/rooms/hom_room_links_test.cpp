// Room-links files: which subgame a file belongs to, what a faulty file keeps, and the exit and
// incoming-room lookups.

#include "hom/rooms/hom_room_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/room_link_tables.h"

namespace {

using hom::ExitScope;
using hom::HOMRoomLinks;
using hom::LinkPresence;
using hom::RoomLinkInfo;
using Names = std::vector<std::string>;

// Writes small Lua tables to one file in a test folder, has a single HOMRoomLinks read them, and
// checks the records through its lookups. Load replaces whatever was held before, so one test can
// go through many files. Records point at rooms and items of the shared tables, so the checks
// compare addresses rather than names.
constexpr const char* kFile = "precache/room_links_test.lua";

class HOMRoomLinksTest : public ::testing::Test {
 protected:
  // Loads the file holding the text as its "RoomLinks" table.
  bool Load(const std::string& table) {
    tables_.folder.Write(kFile, "RoomLinks = " + table);
    return links_.Load(kFile);
  }
  const hom::RoomInfo* Room(const std::string& name) const { return tables_.Room(name); }
  // The list comes in by value and goes back with the targets appended. The count is that of the
  // names added, not of the whole list: {"Cellar"} with one added returns two names.
  Names Exits(const std::string& room, Names names, ExitScope scope, int expectedCount) const {
    EXPECT_EQ(links_.GetExits(Room(room), names, scope), expectedCount) << room;
    return names;
  }

  // Must stay above links_, which is built from references to these tables and so has to be
  // destroyed first.
  RoomLinkTables tables_;
  HOMRoomLinks links_{*tables_.rooms, *tables_.items};
};

// DefaultSubgame = true wins over any id. Otherwise the id decides: "MAIN" counts as the main game
// whatever its case but keeps its spelling, a missing id becomes "main", and an empty one stays
// empty and is not the default.
TEST_F(HOMRoomLinksTest, AFileBelongsToTheSubgameItNamesOrToTheMainGame) {
  struct Case {
    const char* header;
    const char* subgame;
    bool isDefault;
  };
  const Case cases[] = {
      {"DefaultSubgame = true, SubgameID = 'bonus'", "main", true},  // the id is not read
      {"DefaultSubgame = false, SubgameID = 'MAIN'", "MAIN", true},
      {"SubgameID = 'bonus'", "bonus", false},
      {"", "main", true},
      {"SubgameID = ''", "", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(std::string("{ ") + c.header + " }")) << c.header;
    EXPECT_EQ(links_.GetSubgameId(), c.subgame) << c.header;
    EXPECT_EQ(links_.IsDefaultSubgame(), c.isDefault) << c.header;
    EXPECT_TRUE(links_.IsLoaded());
  }
}

TEST_F(HOMRoomLinksTest, FilesThatDoNotLoadOrLackTheTableAreRefused) {
  // Loads a good file first, so there is a record that the failed load can be seen to drop.
  ASSERT_TRUE(Load("{ { Name = 'Hall' } }"));
  EXPECT_FALSE(links_.Load("precache/room_links_missing.lua"));
  EXPECT_FALSE(links_.IsLoaded());
  EXPECT_EQ(links_.Count(), 0u);  // the earlier file's records went
  tables_.folder.Write(kFile, "Links = { { Name = 'Hall' } }");
  EXPECT_FALSE(links_.Load(kFile));
  // The name is right but the value is a string, and only a table is accepted.
  tables_.folder.Write(kFile, "RoomLinks = 'Hall'");
  EXPECT_FALSE(links_.Load(kFile));
}

TEST_F(HOMRoomLinksTest, UnknownRoomsAndSecondEntriesAreSkippedAndUnknownItemsLeaveNoItem) {
  ASSERT_TRUE(Load(
      "{ { Name = 'Nowhere', Exits = { { Name = 'Hall' } } },"
      "  'not a room', { Name = '' },"
      "  { Name = 'hall', Exits = { { Name = 'Cellar', FromItem = 'Door' }, { Name = 'Attic' },"
      "                             { Name = 'Cellar', FromItem = 'Window' }, { Name = 'Cellar' } } },"
      "  { Name = 'Hall', Exits = { { Name = 'Tower' } } } }"));
  // Of five entries one remains: 'Nowhere' is no known room, one is a string, one has an empty
  // name, and the last is Hall again, since case is ignored. Its exit to the tower is lost with
  // it.
  EXPECT_EQ(links_.Count(), 1u);
  const RoomLinkInfo* hall = links_.Find("HALL");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->room, Room("Hall"));
  ASSERT_EQ(hall->exits.size(), 3u);  // the first entry's exits, without the unknown room
  for (const RoomLinkInfo::Exit& exit : hall->exits) EXPECT_EQ(exit.room, Room("Cellar"));
  EXPECT_EQ(hall->exits[0].item, tables_.items->Find("Door"));
  // 'Window' is not a known item. The exit is kept all the same, with no item, just like the one
  // that names none.
  EXPECT_EQ(hall->exits[1].item, nullptr);
  EXPECT_EQ(hall->exits[2].item, nullptr);
}

TEST_F(HOMRoomLinksTest, ARoomWithoutExitsIsHeldButLeadsNowhere) {
  ASSERT_TRUE(Load("{ { Name = 'Hall' } }"));
  EXPECT_TRUE(links_.ContainsRoom(Room("Hall"), LinkPresence::kRecord));
  // A record alone is not enough here: kWithExits also asks for at least one exit.
  EXPECT_FALSE(links_.ContainsRoom(Room("Hall"), LinkPresence::kWithExits));
  EXPECT_FALSE(links_.ContainsRoom(Room("Cellar"), LinkPresence::kRecord));
  EXPECT_FALSE(links_.ContainsRoom(nullptr, LinkPresence::kRecord));
  EXPECT_EQ(Exits("Hall", {}, ExitScope::kAll, 0), Names{});
  // A room without a record adds nothing and leaves the names already in the list alone.
  EXPECT_EQ(Exits("Cellar", {"Hall"}, ExitScope::kAll, 0), Names{"Hall"});
}

TEST_F(HOMRoomLinksTest, ExitsAppendTargetsInFileOrderAndSkipNamesAListHeldBefore) {
  ASSERT_TRUE(Load("{ { Name = 'Hall', Exits = { { Name = 'Cellar' }, { Name = 'Tower' }, { Name = 'Cellar' } } } }"));
  // An empty list takes every exit, a shared target twice.
  EXPECT_EQ(Exits("Hall", {}, ExitScope::kAll, 3), (Names{"Cellar", "Tower", "Cellar"}));
  // A list that held names gets only new ones; names are compared exactly.
  EXPECT_EQ(Exits("Hall", {"Cellar"}, ExitScope::kAll, 1), (Names{"Cellar", "Tower"}));
  // As the list was not empty, the second Cellar is skipped once the first has been appended: two
  // names added, where the empty list took three.
  EXPECT_EQ(Exits("Hall", {"cellar"}, ExitScope::kAll, 2), (Names{"cellar", "Cellar", "Tower"}));
  // Within the subgame, the bonus room is left out of the main game's file.
  EXPECT_EQ(Exits("Hall", {}, ExitScope::kSubgame, 2), (Names{"Cellar", "Cellar"}));
}

TEST_F(HOMRoomLinksTest, TheSubgameScopeKeepsExitsIntoTheFilesOwnSubgame) {
  // The records keep its address, so it stands outside the loop and outlives every use of them.
  hom::RoomInfo plain;  // a room without a "Subgame"
  plain.Name = "Plain";
  struct Case {
    const char* subgame;
    Names exits;
  };
  // The file's id is matched against each target's subgame without regard to case. An empty id
  // finds only the room that has no subgame, and that room does not count as part of the main
  // game.
  const Case cases[] = {
      {"BONUS", {"Tower"}},
      {"Main", {"Hall", "Cellar"}},
      {"", {"Plain"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(std::string("{ SubgameID = '") + c.subgame + "' }"));
    auto record = std::make_unique<RoomLinkInfo>();
    record->room = Room("Tower");
    const hom::RoomInfo* targets[] = {Room("Hall"), Room("Tower"), &plain, Room("Cellar")};
    for (const hom::RoomInfo* target : targets) {
      record->exits.push_back({target, nullptr});
    }
    ASSERT_TRUE(links_.Insert(*Room("Tower"), std::move(record)));
    // A second record for the same room is refused and the first stays, as the four exits counted
    // below show.
    EXPECT_FALSE(links_.Insert(*Room("Tower"), std::make_unique<RoomLinkInfo>()));
    EXPECT_EQ(Exits("Tower", {}, ExitScope::kSubgame, static_cast<int>(c.exits.size())), c.exits) << c.subgame;
    EXPECT_EQ(Exits("Tower", {}, ExitScope::kAll, 4).size(), 4u);
  }
}

TEST_F(HOMRoomLinksTest, EachRoomLeadingToAnotherIsRecordedThereOnce) {
  ASSERT_TRUE(Load(
      "{ { Name = 'Hall', Exits = { { Name = 'Cellar' }, { Name = 'Cellar', FromItem = 'Door' }, { Name = 'Tower' } } },"
      "  { Name = 'Cellar', Exits = { { Name = 'Hall' }, { Name = 'Hall' } } } }"));
  const RoomLinkInfo* hall = links_.Find("Hall");
  const RoomLinkInfo* cellar = links_.Find("Cellar");
  ASSERT_TRUE(hall && cellar);
  // The cellar has two exits into the hall but is listed once: enteredFrom names rooms, not exits.
  EXPECT_EQ(hall->enteredFrom, std::vector<const hom::RoomInfo*>{Room("Cellar")});
  EXPECT_EQ(cellar->enteredFrom, std::vector<const hom::RoomInfo*>{Room("Hall")});
  EXPECT_TRUE(HOMRoomLinks::HasIncoming(*cellar, Room("Hall")));
  EXPECT_FALSE(HOMRoomLinks::HasIncoming(*hall, Room("Hall")));
  // The tower has no entry of its own: the exit stays, no record is made for it.
  EXPECT_EQ(hall->exits.back().room, Room("Tower"));
  EXPECT_EQ(links_.Find("Tower"), nullptr);
  // Asking again adds nothing.
  links_.AddIncomingLinks(*hall);
  EXPECT_EQ(cellar->enteredFrom.size(), 1u);
}

}  // namespace
