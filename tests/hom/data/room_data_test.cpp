/*
 * Checks how room entries are read, repaired and looked up. An enter keyword is repaired first,
 * and the first-time actions are then kept or dropped depending on what is left of it, with a
 * bad-data line for each repair and each dropped action. The builders below give the expected
 * messages, and BadData() cuts the logged ones down to the same form. Two results depend on state
 * outside the table: the default Subgame on the system options, and the ambient set on the keyword
 * store.
 */
#include "hom/data/room_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::RoomData;
using hom::RoomInfo;
using Strings = std::vector<std::string>;

// The message quotes the keyword as it was before the tag was cut off, such as "visited_hall[2]".
std::string Tags(const std::string& keyword) {
  return "Room enter keyword '" + keyword + "' should not contain value tags!!";
}
std::string Singular(const std::string& keyword) {
  return "Room enter keyword '" + keyword + "' should be singular!!";
}
// Quotes what earlier repairs have left: for "!a[2], b" it names "!a".
std::string Qualifier(const std::string& keyword) {
  return "Room enter keyword '" + keyword + "' should not contain '!' qualifier!!";
}
std::string NoKeyword(const std::string& room, const std::string& key) {
  return "Room '" + room + "' must have a valid EnterKeyword in order to have " + key +
         " actions!!";
}

class RoomDataTest : public SysOptDataTableTest {
 protected:
  // The messages of the BADDATA lines logged, in order; a line reads
  // "<source>(<line>)> <message>  [<tag>]".
  Strings BadData() const {
    Strings messages;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.level != MSG_BADDATA) continue;
      // The message starts after the first "> " and ends before the last pair of blanks with a
      // bracket. Searching from the end matters because a quoted keyword can contain brackets of
      // its own, as "visited_hall[2]" does.
      const size_t start = line.text.find("> ") + 2;
      messages.push_back(line.text.substr(start, line.text.rfind("  [") - start));
    }
    return messages;
  }
};

TEST_F(RoomDataTest, EveryKeyReachesItsFieldAndOnlyANameTakesTheDefaults) {
  const auto table = data_.Read<RoomData>(R"({
    { Name = "hall", File = "rooms/hall", Layout = "hall_layout", OnLoad = "OnLoad",
      OnEnter = "OnEnter", Music = "Music", Ambient = "Ambient", Footstep = "Footstep",
      Subgame = "bonus", Frame = "Frame", EnterKeyword = "visited_hall",
      OnFirstLoad = "OnFirstLoad", OnFirstEnter = "OnFirstEnter",
      UnmanagedAssets = true, DisableGenericSound = true, Localized = true, CanScroll = true,
      CanMouseScroll = true, EnableFailMsg = true, EnableCombiHints = 1,
      ScrollSpeed = 3, ScrollThreshold = 0.25, Precache = "attic" },
    { Name = "attic" },
  })");
  const RoomInfo* hall = table->Find("HALL");
  ASSERT_NE(hall, nullptr);
  // The pairs refer to the fields in the record and copy nothing, so table must stay alive until
  // the loop has compared them.
  const std::pair<const std::string&, const char*> strings[] = {
      {hall->File, "rooms/hall"},   {hall->Layout, "hall_layout"},
      {hall->OnLoad, "OnLoad"},     {hall->OnEnter, "OnEnter"},
      {hall->Music, "Music"},       {hall->Ambient, "Ambient"},
      {hall->Footstep, "Footstep"}, {hall->Subgame, "bonus"},
      {hall->Frame, "Frame"},       {hall->EnterKeyword, "visited_hall"},
      {hall->OnFirstLoad, "OnFirstLoad"}, {hall->OnFirstEnter, "OnFirstEnter"},
  };
  for (const auto& [field, value] : strings) EXPECT_EQ(field, value);
  // EnableCombiHints is written as the number 1 and must read as true like the others.
  EXPECT_TRUE(hall->UnmanagedAssets && hall->DisableGenericSound && hall->Localized &&
              hall->CanScroll && hall->CanMouseScroll && hall->EnableFailMsg &&
              hall->EnableCombiHints);
  // 3 and 0.25 have exact float forms, so plain equality is enough.
  EXPECT_EQ(hall->ScrollSpeed, 3.0f);
  EXPECT_EQ(hall->ScrollThreshold, 0.25f);
  EXPECT_EQ(hall->Precache, Strings{"attic"});

  const RoomInfo* attic = table->Find("attic");
  ASSERT_NE(attic, nullptr);
  EXPECT_EQ(attic->Subgame, "main");
  EXPECT_EQ(attic->ScrollSpeed, 1.5f);
  EXPECT_EQ(attic->ScrollThreshold, 0.1f);
  EXPECT_FALSE(attic->UnmanagedAssets || attic->DisableGenericSound || attic->Localized ||
               attic->CanScroll || attic->CanMouseScroll || attic->EnableFailMsg ||
               attic->EnableCombiHints);
  EXPECT_EQ(attic->File, "");
  EXPECT_EQ(attic->EnterKeyword, "");
  EXPECT_TRUE(attic->Precache.empty());
  EXPECT_TRUE(attic->AmbientSet.Entries().empty());
  EXPECT_EQ(attic->AmbientSet.DefaultValue(), "");
  EXPECT_TRUE(BadData().empty());
}

TEST_F(RoomDataTest, AFaultyEnterKeywordIsRepairedWithOneLinePerRepair) {
  // The tag is cut first, together with all that follows it, so in "a[1],b" the comma goes too and
  // no line about a singular keyword appears. A list is then cut to its first name. The "!" is
  // tested last and empties the keyword, so "!a, b" logs two lines and ends as nothing.
  const struct {
    const char* keyword;
    const char* repaired;
    Strings lines;
  } cases[] = {
      {"visited_hall", "visited_hall", {}},
      {"visited_hall[2]", "visited_hall", {Tags("visited_hall[2]")}},
      {"a, b", "a", {Singular("a, b")}},
      {"a;b|c", "a", {Singular("a;b|c")}},
      {"a[1],b", "a", {Tags("a[1],b")}},  // the bracket runs to the last "]"
      {"!seen", "", {Qualifier("!seen")}},
      {"!a[2], b", "", {Tags("!a[2], b"), Qualifier("!a")}},
      {"!a, b", "", {Singular("!a, b"), Qualifier("!a")}},
      {"[x]", "[x]", {}},  // a bracket at the start is no value tag
      {"a[]", "a[]", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    // Lines of the previous case would otherwise be compared with those of this one.
    log_.Clear();
    const auto table = data_.Read<RoomData>(std::string(R"({ {Name = "hall", File = "f", )") +
                                              "EnterKeyword = \"" + c.keyword + "\"} }");
    const RoomInfo* room = table->Find("hall");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->EnterKeyword, c.repaired);
    // Repairing the keyword must not cost the entry its other fields.
    EXPECT_EQ(room->File, "f");
    EXPECT_EQ(BadData(), c.lines);
  }
}

TEST_F(RoomDataTest, FirstTimeActionsNeedAValidEnterKeyword) {
  const auto table = data_.Read<RoomData>(R"({
    { Name = "hall", OnFirstLoad = "load_actions", OnEnter = "enter_actions" },
    { Name = "attic", OnFirstEnter = "enter_once", OnFirstLoad = "load_once" },
    { Name = "cellar", EnterKeyword = "!seen", OnFirstEnter = "enter_once" },
    { Name = "tower", EnterKeyword = "tower_seen", OnFirstLoad = "l", OnFirstEnter = "e" },
  })");
  const RoomInfo* hall = table->Find("hall");
  EXPECT_EQ(hall->OnFirstLoad, "");
  // OnEnter runs without an enter keyword, so it survives where OnFirstLoad is dropped.
  EXPECT_EQ(hall->OnEnter, "enter_actions");
  EXPECT_EQ(table->Find("attic")->OnFirstLoad, "");
  EXPECT_EQ(table->Find("attic")->OnFirstEnter, "");
  EXPECT_EQ(table->Find("cellar")->OnFirstEnter, "");
  EXPECT_EQ(table->Find("tower")->OnFirstLoad, "l");
  EXPECT_EQ(table->Find("tower")->OnFirstEnter, "e");
  // For attic the load line comes before the enter line although the entry writes them the other
  // way round, so the keys are checked in a fixed order. For cellar the repair empties "!seen"
  // first, and the action is then dropped for want of a keyword.
  EXPECT_EQ(BadData(), (Strings{NoKeyword("hall", "OnFirstLoad"),
                                NoKeyword("attic", "OnFirstLoad"),
                                NoKeyword("attic", "OnFirstEnter"), Qualifier("!seen"),
                                NoKeyword("cellar", "OnFirstEnter")}));
  // BadData() strips the tag, so the tag is checked once here.
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "room_data", NoKeyword("hall", "OnFirstLoad")));
}

TEST_F(RoomDataTest, PrecacheScrollSpeedAndAmbientSetAreReadFromTheirTexts) {
  // Starts without keywords, so the guarded ambient value is closed until "night" is set below.
  ScopedKeywordStore keywords;
  const auto table = data_.Read<RoomData>(R"({
    { Name = "hall", Precache = " a , ,b,", ScrollSpeed = "3",
      AmbientSet = "hall_day, hall_night[night]" } })");
  const RoomInfo* hall = table->Find("hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->Precache, (Strings{"a", "b"}));
  // The speed is given as a text, which is not taken as a number and leaves the default of 1.5.
  EXPECT_EQ(hall->ScrollSpeed, 1.5f);
  EXPECT_EQ(hall->AmbientSet.GetValue(), "hall_day");
  keywords.Set("night");
  // The same record now answers differently without being read again: conditions are tested when
  // the value is asked for, not when the file is read.
  EXPECT_EQ(hall->AmbientSet.GetValue(), "hall_night");
}

TEST_F(RoomDataTest, SubgameDefaultsToTheSystemOptionsMainMode) {
  class StoryOptions : public hom::HOMSysOpt {
   public:
    std::string GetMainModeName() override { return "story"; }
  };
  const std::string rooms = R"({ {Name = "hall"}, {Name = "attic", Subgame = "bonus"} })";
  const struct {
    // A factory puts off building the options until the loop reaches the case, so those of
    // different cases do not exist side by side.
    std::function<std::unique_ptr<hom::HOMSysOpt>()> make;
    const char* subgame;
  } cases[] = {
      {[] { return std::make_unique<hom::HOMSysOpt>(); }, "main"},
      {[] { return std::make_unique<StoryOptions>(); }, "story"},
      {[] { return nullptr; }, ""},  // a table read outside a game
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subgame);
    // Without this reset the next line would build the new options before the assignment destroys
    // the old ones, and two would exist for a moment.
    options_.reset();
    options_ = c.make();
    const auto table = data_.Read<RoomData>(rooms);
    EXPECT_EQ(table->Find("hall")->Subgame, c.subgame);
    // A written Subgame stands whatever the options say, even when there are none.
    EXPECT_EQ(table->Find("attic")->Subgame, "bonus");
  }
}

TEST_F(RoomDataTest, TheDefaultRoomIsTheFirstStoredEntry) {
  // Entries that are not stored do not count: in the first row one has no Name and one a number
  // for it, so "cellar" is the default. In the second the repeated "hall" does not displace
  // "Hall". A file that yields 5 instead of a table stores nothing.
  const struct {
    const char* rooms;
    const char* defaultRoom;  // null: none
  } cases[] = {
      {R"({ {File = "x"}, {Name = 4}, {Name = "cellar"}, {Name = "attic"}, {Name = "hall"} })",
       "cellar"},
      {R"({ {Name = "Hall", File = "first"}, {Name = "hall", File = "second"} })", "Hall"},
      {R"({ {File = "x"}, {Name = ""} })", nullptr},
      {R"(5)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rooms);
    const auto table = data_.Read<RoomData>(c.rooms);
    const RoomInfo* room = table->GetDefaultRoom();
    if (!c.defaultRoom) {
      EXPECT_EQ(room, nullptr);
      EXPECT_EQ(table->Count(), 0);
      // Without a default room there is no record to compare, so the checks below are skipped.
      continue;
    }
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Name, c.defaultRoom);
    // The default is the stored record itself, the same address a lookup by its name gives.
    EXPECT_EQ(room, table->Find(c.defaultRoom));
  }
}

TEST_F(RoomDataTest, AMissingFileLeavesTheTableEmptyWithoutADefaultRoom) {
  // Called without a text, so there is no file to load and the error is logged once.
  const auto table = DataFolder::Read<RoomData>();
  EXPECT_EQ(table->Count(), 0);
  EXPECT_EQ(table->Find("hall"), nullptr);
  EXPECT_EQ(table->GetDefaultRoom(), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/room.lua!"), 1);
}

}  // namespace
