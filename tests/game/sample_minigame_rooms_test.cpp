// The sample's mini-games as the run-all-rooms test finds them: it opens a mini-game only when a
// room record carries the game's name, and travels to every room record no mini-game names. So
// every mini-game of the sample has the room it plays in named after it, and the rooms left to
// travel to are the ones a player walks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using SampleMinigameRoomsTest = GameTablesTest;

TEST_F(SampleMinigameRoomsTest, EveryMinigamePlaysInARoomOfItsOwnName) {
  const hom::RoomData& rooms = hom::RoomData::Instance();
  const hom::MinigameData& minigames = hom::MinigameData::Instance();
  ASSERT_GT(minigames.Count(), 0) << "the sample's mini-games are read";
  std::set<std::string> minigameNames;
  for (const auto& slot : minigames.Records()) {
    const hom::MinigameInfo& minigame = *slot.second;
    SCOPED_TRACE(minigame.Name);
    minigameNames.insert(minigame.Name);
    const hom::RoomInfo* room = rooms.Find(minigame.Name);
    ASSERT_NE(room, nullptr) << "no room record carries the mini-game's name";
    EXPECT_EQ(minigame.Room, room->Name) << "the game plays in the room of its name";
    EXPECT_FALSE(room->File.empty());
  }
  std::set<std::string> travelled;
  for (const auto& slot : rooms.Records()) {
    if (!minigameNames.count(slot.second->Name)) travelled.insert(slot.second->Name);
  }
  EXPECT_EQ(travelled, (std::set<std::string>{"hall", "study", "tower", "worldmap"}));
  // The two rooms that once carried other names than their games'.
  EXPECT_EQ(rooms.Find("cabinet"), nullptr);
  EXPECT_EQ(rooms.Find("cardtable"), nullptr);
}

}  // namespace
