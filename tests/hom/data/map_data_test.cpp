/*
 * Feeds small Lua tables through data_.Read and checks what the map, area and task tables built
 * from them answer. Lookups ignore case, and for a repeated map or area name the file order keeps
 * both entries while Find yields the first. kAreas serves two tests, so the order and spelling of
 * its entries decide the positions and lookup winners expected in both. Whether a task is open
 * also depends on state outside the tables: a keyword store, the open checkpoints and the cursor
 * of the hint table, which the tests set before they call HasOpenTask.
 */
#include "hom/data/map_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hash_name.h"
#include "hom/data/hint_data.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_checkpoint_hooks.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::MapAreaInfo;
using Strings = std::vector<std::string>;

// Two maps; areas on them, with a repeated name (cellar) and entries that lack a required key.
constexpr const char* kAreas = R"({
  {Name = "village", Map = "Valley", Item = "map_village", ItemLocked = "map_village_locked",
   ItemCurrent = "map_village_here", ItemTasks = "map_village_tasks", ItemText = "map_village_text",
   StartRoom = "square, inn[night]", Rooms = "Square | Inn, smithy"},
  {Name = "nameless", Map = "valley"},
  {Name = "forest", Map = "VALLEY", Item = "map_forest", ItemLocked = "map_forest_locked",
   StartRoom = "glade, smithy[burnt]", Icon = "forest.png", Unlock = "bridge_fixed"},
  {Name = "no_map", Item = "map_nowhere"},
  {Name = "no_item", Map = "valley"},
  {Name = "cellar", Map = "castle", Item = "map_cellar", Rooms = "cellar"},
  {Name = "CELLAR", Map = "castle", Item = "map_cellar2", Rooms = "vault"} })";

class MapDataTest : public DataTableTest {
 protected:
  // Turns a null pointer into "(none)", so a failed lookup is compared like a hit and an expected
  // miss can stand in the same case table as the hits.
  static Strings Names(const std::vector<const MapAreaInfo*>& areas) {
    Strings names;
    for (const MapAreaInfo* area : areas) names.push_back(area ? area->name : "(none)");
    return names;
  }
};

TEST_F(MapDataTest, MapsNeedNameAndRoomAndSplitTheirChapters) {
  const auto table = data_.Read<hom::MapData>(R"({
    {Name = "valley", Room = "map_valley", Chapter = "a; b|c ,, ", Keywords = "k",
     Subgame = "bonus"},
    {Name = "roomless"},
    {Room = "nameless_room"},
    {Name = "castle", Room = "map_castle"},
    {Name = "VALLEY", Room = "map_valley2"} })");
  // Of five entries three remain: "roomless" has no Room and the third entry has no Name.
  const std::vector<const hom::MapInfo*>& maps = table->InFileOrder();
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ((Strings{maps[0]->room, maps[1]->room, maps[2]->room}),
            (Strings{"map_valley", "map_castle", "map_valley2"}));
  // The repeated name stays in the file order, but lookups find the first.
  EXPECT_EQ(table->Count(), 2);
  // Comparing addresses shows that the lookup hands out the very record of the file order, not an
  // equal one.
  EXPECT_EQ(table->Find("valley"), maps[0]);
  // "a; b|c ,, " is cut at semicolon, bar and comma; blanks around a piece are trimmed and empty
  // pieces dropped, so three chapters remain.
  EXPECT_EQ(maps[0]->chapters, (Strings{"a", "b", "c"}));
  EXPECT_EQ(maps[0]->keywords, "k");
  EXPECT_EQ(maps[0]->subgame, "bonus");
  EXPECT_TRUE(maps[1]->chapters.empty());
  EXPECT_EQ(table->Find("roomless"), nullptr);
}

TEST_F(MapDataTest, AreasNeedNameMapAndItemAndCountTheirPositionsInTheFileOrder) {
  const auto table = data_.Read<hom::MapAreaData>(kAreas);
  const std::vector<const MapAreaInfo*>& areas = table->InFileOrder();
  // "nameless" and "no_item" fall out for want of an Item and "no_map" for want of a Map, which
  // leaves four of the seven entries.
  EXPECT_EQ(Names(areas), (Strings{"village", "forest", "cellar", "CELLAR"}));
  // Positions number the kept areas without holes: forest is the third entry in kAreas but has
  // position 1, because the dropped "nameless" before it takes no number.
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_EQ(areas[i]->position, static_cast<int>(i));
  EXPECT_EQ(table->FirstArea(), areas[0]);
  EXPECT_EQ(table->Count(), 3);
  EXPECT_EQ(table->Find("Cellar"), areas[2]);
  // The repeated area lives on in the file order with its own fields.
  EXPECT_EQ(areas[3]->item, "map_cellar2");

  const MapAreaInfo* forest = table->Find("forest");
  ASSERT_NE(forest, nullptr);
  // forest spells its map "VALLEY", yet its hash equals the one taken of "valley", so areas match
  // their map however it is spelled.
  EXPECT_EQ(forest->mapHash, static_cast<int32_t>(HashName("valley", true)));
  EXPECT_EQ(forest->icon, "forest.png");
  EXPECT_EQ(forest->unlock, "bridge_fixed");
  // In "glade, smithy[burnt]" the value without brackets becomes the default and the bracketed one
  // a guarded entry, so Entries() holds a single element.
  EXPECT_EQ(forest->startRoom.DefaultValue(), "glade");
  ASSERT_EQ(forest->startRoom.Entries().size(), 1u);
  EXPECT_EQ(forest->startRoom.Entries()[0].condition, "burnt");
  EXPECT_EQ(table->Find("village")->rooms, (Strings{"Square", "Inn", "smithy"}));
  EXPECT_EQ(FaultLines(), 0);
}

TEST_F(MapDataTest, LookupsByRoomItemAndMapFollowTheFileOrder) {
  const auto table = data_.Read<hom::MapAreaData>(kAreas);
  const struct {
    const char* room;
    const char* area;
  } rooms[] = {
      {"SQUARE", "village"},  // the StartRoom default
      {"inn", "village"},     // a guarded StartRoom entry and a Rooms entry
      // In village's Rooms and in forest's StartRoom: the earlier area wins.
      {"Smithy", "village"},
      {"glade", "forest"},
      {"vault", "CELLAR"},  // only the repeated area holds it
      {"attic", "(none)"},
      {"", "(none)"},
  };
  for (const auto& c : rooms) {
    SCOPED_TRACE(c.room);
    EXPECT_EQ(Names({table->FindByRoom(c.room)}), Strings{c.area});
  }
  // The empty name must find nothing although forest leaves ItemCurrent, ItemTasks and ItemText
  // unset. "map_nowhere" belongs to an entry dropped for its missing Map.
  const struct {
    const char* item;
    const char* area;
  } items[] = {
      {"map_village", "village"},     {"MAP_VILLAGE_HERE", "village"},
      {"map_village_locked", "village"}, {"map_village_tasks", "village"},
      {"map_village_text", "village"},   {"map_forest_locked", "forest"},
      {"map_cellar2", "CELLAR"},         {"", "(none)"},
      {"map_nowhere", "(none)"},
  };
  for (const auto& c : items) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Names({table->FindByItem(c.item)}), Strings{c.area});
  }
  // The null placed in the vector beforehand shows that CollectByMap appends and does not clear:
  // it returns 2, the number added, while the vector then holds three.
  std::vector<const MapAreaInfo*> collected{nullptr};
  EXPECT_EQ(table->CollectByMap("vALLEY", collected), 2);
  EXPECT_EQ(Names(collected), (Strings{"(none)", "village", "forest"}));
  collected.clear();
  EXPECT_EQ(table->CollectByMap("castle", collected), 2);
  // A map without areas adds nothing, so the vector still holds the two castle areas, the repeated
  // one included.
  EXPECT_EQ(table->CollectByMap("nowhere", collected), 0);
  EXPECT_EQ(Names(collected), (Strings{"cellar", "CELLAR"}));
}

TEST_F(MapDataTest, ContainsRoomMatchesEveryStartRoomValueAndTheRoomsList) {
  MapAreaInfo area;
  // No keyword store exists in this test, so tower and Cave match although nothing makes their
  // conditions k1 and k2 hold.
  area.startRoom.Parse("hall, tower[k1], cave[k2]", hom::HOMStrKeywordSet::ParseMode::Replace);
  area.rooms = {"Kitchen", "garden"};
  for (const char* room : {"HALL", "tower", "Cave", "kitchen", "GARDEN"}) {
    EXPECT_TRUE(area.ContainsRoom(room)) << room;
  }
  // A condition is no room name, and neither is an entry's text with its brackets.
  for (const char* room : {"k1", "hall[k1]", "", "cellar"}) {
    EXPECT_FALSE(area.ContainsRoom(room)) << room;
  }
}

TEST_F(MapDataTest, TasksOfOneNameMergeInFileOrder) {
  const auto table = data_.Read<hom::MapTaskData>(R"({
    {Name = "village", ActiveKeyword = "a1", DoneKeyword = "d1"},
    {ActiveKeyword = "orphan"},
    {Name = "forest", Checkpoint = "cp"},
    {Name = "VILLAGE", GlobalHint = "h2", Checkpoint = "cp2"} })");
  EXPECT_EQ(table->Count(), 2);
  const hom::MapTaskInfo* village = table->Find("Village");
  ASSERT_NE(village, nullptr);
  // The group keeps the spelling of its first entry, and the entry without a Name joins no group.
  EXPECT_EQ(village->name, "village");
  ASSERT_EQ(village->tasks.size(), 2u);
  EXPECT_EQ((Strings{village->tasks[0].activeKeyword, village->tasks[0].doneKeyword}),
            (Strings{"a1", "d1"}));
  EXPECT_EQ((Strings{village->tasks[1].globalHint, village->tasks[1].checkpoint}),
            (Strings{"h2", "cp2"}));
}

TEST_F(MapDataTest, ATaskIsOpenByItsCheckpointElseItsGlobalHintElseItsKeywords) {
  // "h" stands at position 1 of the global hints; a later hint of its name at position 2.
  const auto hints = data_.Read<hom::GlobalHintData>(R"({
    {Hint = "other"}, {Hint = "h"}, {Hint = "H"} })");
  // One area per case, each with the task of its case.
  const auto tasks = data_.Read<hom::MapTaskData>(R"({
    {Name = "checkpoint", Checkpoint = "cp", GlobalHint = "h", ActiveKeyword = "a"},
    {Name = "hint", GlobalHint = "h", ActiveKeyword = "a"},
    {Name = "unknown_hint", GlobalHint = "missing"},
    {Name = "keywords", ActiveKeyword = "a", DoneKeyword = "d"},
    {Name = "done_only", DoneKeyword = "d"},
    {Name = "two", ActiveKeyword = "a", DoneKeyword = "d"},
    {Name = "two", ActiveKeyword = "b"} })", *hints);
  ScopedKeywordStore store;
  FakeCheckpointHooks checkpoints;
  // Rows are built so that a lower rule would give the other answer. In the first, the cursor
  // stands on "h" and keyword "a" holds, yet the closed checkpoint keeps the task shut. In the
  // last "two" row, "d" closes the first task and the second lacks its "b".
  const struct {
    const char* area;
    const char* keywords;
    std::set<std::string> openCheckpoints;
    int hintCursor;
    bool open;
  } cases[] = {
      // The checkpoint decides alone.
      {"checkpoint", "a", {}, 1, false},
      {"checkpoint", "", {"cp"}, 0, true},
      // Then the global hint: the one stored under its name must stand at the cursor.
      {"hint", "a", {}, 0, false},
      {"hint", "", {}, 1, true},
      {"hint", "", {}, 2, false},
      {"unknown_hint", "", {}, 1, false},
      // Then the keywords: DoneKeyword closes the task even while ActiveKeyword holds.
      {"keywords", "a", {}, 0, true},
      {"keywords", "a, d", {}, 0, false},
      {"keywords", "", {}, 0, false},
      // Without ActiveKeyword the task is never open.
      {"done_only", "", {}, 0, false},
      // Any open task of the group will do.
      {"two", "a, d, b", {}, 0, true},
      {"two", "a, d", {}, 0, false},
      {"no_such_group", "a", {"cp"}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " with " + c.keywords);
    // Keywords left from the row before would change the answer: "keywords" with "a, d" is
    // followed by a row that expects an empty store.
    store.Clear();
    if (*c.keywords) store.Set(c.keywords);
    checkpoints.open = c.openCheckpoints;
    // tasks was read with *hints, so moving the cursor here changes the answer for the hint rows
    // without reading the tasks again.
    hints->SetCursor(c.hintCursor);
    MapAreaInfo area;
    area.name = c.area;
    EXPECT_EQ(tasks->HasOpenTask(area), c.open);
  }
}

TEST_F(MapDataTest, MissingFilesAndAMissingStoreAnswerNothing) {
  hom::MapData maps;
  maps.Read();
  hom::MapAreaData areas;
  areas.Read();
  EXPECT_TRUE(maps.InFileOrder().empty());
  EXPECT_EQ(areas.FirstArea(), nullptr);
  EXPECT_EQ(areas.FindByRoom("hall"), nullptr);
  EXPECT_EQ(areas.FindByItem("map_hall"), nullptr);
  std::vector<const MapAreaInfo*> collected;
  EXPECT_EQ(areas.CollectByMap("valley", collected), 0);

  MapAreaInfo area;
  area.name = "village";
  hom::MapTaskData missing;
  missing.Read();
  FakeCheckpointHooks checkpoints;
  // The checkpoint is open before the first question, so the false answer below comes from the
  // absent store alone.
  checkpoints.open = {"cp"};
  // A group whose checkpoint is open counts only once a save store exists.
  const auto tasks = data_.Read<hom::MapTaskData>(R"({ {Name = "village", Checkpoint = "cp"} })");
  EXPECT_FALSE(tasks->HasOpenTask(area));
  // Has to stay below the first HasOpenTask check; declared earlier, it would turn that answer to
  // true.
  ScopedKeywordStore store;
  EXPECT_TRUE(tasks->HasOpenTask(area));
  EXPECT_FALSE(missing.HasOpenTask(area));
}

}  // namespace
