// The game's two tables as read from their Lua files: an ink-blot record's defaults, repeated
// names and records without blots; the journal's characters gathered from their rows in order;
// missing files; and the run reset that has both read again.
#include "game/mf2_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

// Each test writes Lua text into data_ first and makes a table afterwards, then checks the records
// by Find and the complaints through log_. The order matters: a table made before its file is
// written comes out empty.
class MF2DataTest : public ::testing::Test {
 protected:
  // The tables behind Instance() outlive a single test, so they are dropped here; otherwise a
  // later test could find this one's records. The body runs before the members are destroyed, so
  // data_ and log_ still exist during the reset.
  ~MF2DataTest() override { ResetGameData(); }

  // The entries are a whole Lua table constructor, braces included, which is assigned to the
  // global the file is expected to set. A second call replaces the earlier text.
  void WriteInkblots(const std::string& entries) const {
    data_.Write(MF2InkblotTransitionData::kFile, std::string("InkblotTransition = ") + entries);
  }
  void WriteCharacters(const std::string& rows) const {
    data_.Write(JournalCharactersData::kFile, std::string("JournalCharacters = ") + rows);
  }
  // The name goes into the expected text as given, so pass it in the spelling the record uses.
  bool Warned(const std::string& name) const {
    return log_.HasMessage(MSG_BADDATA, "mf2_data",
                           "Warning!! Inkblot data " + name + " does not contain any valid inkblots!!");
  }

  DataFolder data_;
  // Declared after data_, so it is constructed after the folder and destroyed before it.
  LogCapture log_;
};

TEST_F(MF2DataTest, AnInkblotRecordReadsItsKeysAndTheDefaultsOfWhatItLeavesOut) {
  WriteInkblots(R"({
    { Name = "hall_door", Video = "ink_front", VideoBg = "ink_back", VideoDelay = 0.5, VideoBgDelay = 0.25,
      FadeDelay = 1.5, Duration = 3,
      Inkblots = {
        { Item = "door", Type = "inkblot2", Inkblot = "blot_a.png", Effect = "drips", Scale = { 2, 3 },
          Time = 0.75, Delay = 0.2 },
        { Item = "window" },
      } },
    { Name = "bare", Inkblots = { { Item = "chair" } } },
  })");
  MF2InkblotTransitionData table;
  // Asked for in capitals while the file says hall_door: the lookup ignores case.
  const MF2InkblotTransitionInfo* full = table.Find("HALL_DOOR");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->Video, "ink_front");
  EXPECT_EQ(full->VideoBg, "ink_back");
  EXPECT_FLOAT_EQ(full->VideoDelay, 0.5f);
  EXPECT_FLOAT_EQ(full->VideoBgDelay, 0.25f);
  EXPECT_FLOAT_EQ(full->FadeDelay, 1.5f);
  EXPECT_FLOAT_EQ(full->Duration, 3.0f);
  ASSERT_EQ(full->Inkblots.size(), 2u);
  const MF2InkblotInfo& given = full->Inkblots[0];
  EXPECT_EQ(given.Item, "door");
  EXPECT_EQ(given.Type, "inkblot2");
  EXPECT_EQ(given.Inkblot, "blot_a.png");
  EXPECT_EQ(given.Effect, "drips");
  EXPECT_FLOAT_EQ(given.Scale.x, 2.0f);
  EXPECT_FLOAT_EQ(given.Scale.y, 3.0f);
  EXPECT_FLOAT_EQ(given.Time, 0.75f);
  EXPECT_FLOAT_EQ(given.Delay, 0.2f);
  // This blot gives an Item and nothing else, so the values below are the defaults: scale 1 on
  // both axes and a Time of 1, but a Delay of 0.
  const MF2InkblotInfo& plain = full->Inkblots[1];
  EXPECT_EQ(plain.Item, "window");
  EXPECT_EQ(plain.Type, "inkblot");
  EXPECT_EQ(plain.Inkblot, "");
  EXPECT_EQ(plain.Effect, "");
  EXPECT_FLOAT_EQ(plain.Scale.x, 1.0f);
  EXPECT_FLOAT_EQ(plain.Scale.y, 1.0f);
  EXPECT_FLOAT_EQ(plain.Time, 1.0f);
  EXPECT_FLOAT_EQ(plain.Delay, 0.0f);

  const MF2InkblotTransitionInfo* bare = table.Find("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Video, "");
  EXPECT_EQ(bare->VideoBg, "");
  EXPECT_FLOAT_EQ(bare->VideoDelay, 0.0f);
  EXPECT_FLOAT_EQ(bare->VideoBgDelay, 0.0f);
  EXPECT_FLOAT_EQ(bare->FadeDelay, 0.0f);
  // Duration is the one time of a transition that defaults to 1; the delays default to 0.
  EXPECT_FLOAT_EQ(bare->Duration, 1.0f);
  // Both records hold at least one blot table, so the warning about missing blots must not appear
  // for either name.
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "Inkblot data"));
}

TEST_F(MF2DataTest, ARepeatedNameKeepsTheFirstRecordAndOnlyRecordsWithBlotsAreStored) {
  // Eight values go in. "a" repeats "A", three records have no usable blot, one has an empty name
  // and one is a plain string, which leaves "A" and "mixed".
  WriteInkblots(R"({
    { Name = "A", Duration = 2, Inkblots = { { Item = "first" } } },
    { Name = "a", Duration = 5, Inkblots = { { Item = "second" } } },
    { Name = "empty", Inkblots = {} },
    { Name = "no_tables", Inkblots = { "door", 4, true } },
    { Name = "no_list" },
    { Name = "", Inkblots = { { Item = "nameless" } } },
    "not a record",
    { Name = "mixed", Inkblots = { "skipped", { Item = "kept" }, 7 } },
  })");
  MF2InkblotTransitionData table;
  const MF2InkblotTransitionInfo* kept = table.Find("a");
  ASSERT_NE(kept, nullptr);
  // The stored spelling is the first record's, although the lookup used the lower-case name that
  // the second record carries.
  EXPECT_EQ(kept->Name, "A");
  EXPECT_FLOAT_EQ(kept->Duration, 2.0f);
  ASSERT_EQ(kept->Inkblots.size(), 1u);
  EXPECT_EQ(kept->Inkblots[0].Item, "first");

  // Three ways to end up without blots: an empty list, a list whose values are not tables, and no
  // list at all. Each gives the same warning.
  for (const char* dropped : {"empty", "no_tables", "no_list"}) {
    SCOPED_TRACE(dropped);
    EXPECT_EQ(table.Find(dropped), nullptr);
    EXPECT_TRUE(Warned(dropped));
  }
  // A record without a name is dropped before its blots are read: nothing is said of it.
  EXPECT_FALSE(log_.Contains("Inkblot data  does"));
  const MF2InkblotTransitionInfo* mixed = table.Find("mixed");
  ASSERT_NE(mixed, nullptr);
  // Values that are not tables are passed over one by one, so the text and the number around the
  // good blot do not cost the record its place.
  ASSERT_EQ(mixed->Inkblots.size(), 1u);
  EXPECT_EQ(mixed->Inkblots[0].Item, "kept");
  EXPECT_EQ(table.Records().Count(), 2u);
}

TEST_F(MF2DataTest, RowsOfOneNameMakeOneCharacterWithItsDescriptionsNumberedOverTheTable) {
  WriteCharacters(R"({
    { CharName = "Ada", Image = "ada_1", Description = "ADA_1", Keyword = "met_ada" },
    { CharName = "ada", Image = "ada_2", Description = "ADA_2", Keyword = "ada_two" },
    { CharName = "Ada", Description = "ADA_3" },
    { CharName = "Bram", Image = "bram", Description = "BRAM_1", Keyword = "met_bram" },
    { CharName = "Ada", Image = "ada_5", Description = "ADA_4", Keyword = "ada_four" },
  })");
  JournalCharactersData table;
  const JournalCharactersInfo* ada = table.Find("ADA");
  const JournalCharactersInfo* bram = table.Find("bram");
  ASSERT_NE(ada, nullptr);
  ASSERT_NE(bram, nullptr);
  EXPECT_EQ(ada->name, "Ada");
  // The image comes from the character's first row; ada_2 and ada_5 in the later rows do not
  // replace it.
  EXPECT_EQ(ada->image, "ada_1");
  EXPECT_EQ(ada->order, 0);
  // Characters are numbered among themselves by first appearance: Bram's row is the fourth, yet he
  // is character 1.
  EXPECT_EQ(bram->order, 1);
  EXPECT_EQ(bram->image, "bram");
  struct Expected {
    const char* description;
    const char* keyword;
    int order;
  };
  // An entry's order counts rows across all characters. Ada's go 0, 1, 2 and then 4, because
  // Bram's row between them takes 3. Her third row has no Keyword, which reads as an empty string.
  const std::vector<Expected> adaEntries = {
      {"ADA_1", "met_ada", 0}, {"ADA_2", "ada_two", 1}, {"ADA_3", "", 2}, {"ADA_4", "ada_four", 4}};
  ASSERT_EQ(ada->entries.size(), adaEntries.size());
  for (size_t i = 0; i < adaEntries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ada->entries[i].description, adaEntries[i].description);
    EXPECT_EQ(ada->entries[i].keyword, adaEntries[i].keyword);
    EXPECT_EQ(ada->entries[i].order, adaEntries[i].order);
  }
  ASSERT_EQ(bram->entries.size(), 1u);
  EXPECT_EQ(bram->entries[0].description, "BRAM_1");
  EXPECT_EQ(bram->entries[0].order, 3);
  ASSERT_EQ(table.InOrder().size(), 2u);
  // These compare pointers, so InOrder must hand out the same records that Find does, not copies.
  EXPECT_EQ(table.InOrder()[0], ada);
  EXPECT_EQ(table.InOrder()[1], bram);
}

TEST_F(MF2DataTest, RowsWithoutANameAndValuesThatAreNoRowsAreSkipped) {
  WriteCharacters(R"({
    { Image = "ghost", Description = "GHOST" },
    "a text",
    { CharName = "", Description = "NOBODY" },
    { CharName = "Cleo", Image = "cleo", Description = "CLEO_1" },
  })");
  JournalCharactersData table;
  ASSERT_EQ(table.InOrder().size(), 1u);
  const JournalCharactersInfo* cleo = table.InOrder()[0];
  EXPECT_EQ(cleo->name, "Cleo");
  // Cleo is the fourth value in the list, but the skipped ones use up no number, so both her own
  // order and her entry's are 0.
  EXPECT_EQ(cleo->order, 0);
  ASSERT_EQ(cleo->entries.size(), 1u);
  EXPECT_EQ(cleo->entries[0].order, 0);
}

TEST_F(MF2DataTest, MissingOrBrokenFilesLeaveTheTablesEmpty) {
  {
    MF2InkblotTransitionData inkblots;
    JournalCharactersData characters;
    EXPECT_EQ(inkblots.Records().Count(), 0u);
    EXPECT_EQ(characters.Records().Count(), 0u);
    EXPECT_TRUE(characters.InOrder().empty());
  }
  // Two kinds of damage: this text stops inside an open table, so it does not parse and the global
  // is never set, while the next is valid Lua that sets the global to a string.
  data_.Write(MF2InkblotTransitionData::kFile, "InkblotTransition = { { Name = 'cut', Inkblots = {");
  data_.Write(JournalCharactersData::kFile, "JournalCharacters = 'not a table'");
  MF2InkblotTransitionData inkblots;
  JournalCharactersData characters;
  EXPECT_EQ(inkblots.Records().Count(), 0u);
  EXPECT_TRUE(characters.InOrder().empty());
}

TEST_F(MF2DataTest, TheProcessTablesAreReadOnFirstUseAndAgainAfterTheRunReset) {
  WriteInkblots("{ { Name = 'first', Inkblots = { { Item = 'door' } } } }");
  WriteCharacters("{ { CharName = 'Ada', Description = 'ADA_1' } }");
  EXPECT_NE(MF2InkblotTransitionData::Instance().Find("first"), nullptr);
  // This call has the characters read while the file still names Ada, so finding Bram at the end
  // proves a second reading.
  EXPECT_NE(JournalCharactersData::Instance().Find("Ada"), nullptr);
  WriteInkblots("{ { Name = 'second', Inkblots = { { Item = 'door' } } } }");
  WriteCharacters("{ { CharName = 'Bram', Description = 'BRAM_1' } }");
  // The file already says "second", but the table in memory still answers with "first": rewriting
  // a file changes nothing until the reset.
  EXPECT_NE(MF2InkblotTransitionData::Instance().Find("first"), nullptr);
  ResetGameData();
  // The reset discards the old records; the new reading is not merged into them.
  EXPECT_EQ(MF2InkblotTransitionData::Instance().Find("first"), nullptr);
  EXPECT_NE(MF2InkblotTransitionData::Instance().Find("second"), nullptr);
  EXPECT_NE(JournalCharactersData::Instance().Find("Bram"), nullptr);
}

// A transition's times held to an hour either way, a blot's scale to a thousand, a number that is
// not finite as the default, each with one BADDATA line naming the file, the record and the key.
TEST_F(MF2DataTest, HostileTimesAndScalesAreHeldToTheirRangeWithOneLineEach) {
  // In Lua 1/0 is infinity and 0/0 is not a number, while 1e30 and 3e9 are finite. The finite ones
  // are pulled to the nearest limit, the others fall back to the key's default.
  WriteInkblots(R"({
    { Name = "storm", VideoDelay = 1e30, VideoBgDelay = -1/0, FadeDelay = 0/0, Duration = 3e9,
      Inkblots = { { Item = "door", Scale = { 1e30, 0/0 }, Time = -1e30, Delay = 1/0 } } },
  })");
  log_.Clear();
  MF2InkblotTransitionData table;
  const MF2InkblotTransitionInfo* storm = table.Find("storm");
  ASSERT_NE(storm, nullptr);
  EXPECT_FLOAT_EQ(storm->VideoDelay, 3600.0f);
  // Minus infinity becomes the default 0, not the lower limit of -3600.
  EXPECT_FLOAT_EQ(storm->VideoBgDelay, 0.0f);
  EXPECT_FLOAT_EQ(storm->FadeDelay, 0.0f);
  EXPECT_FLOAT_EQ(storm->Duration, 3600.0f);
  ASSERT_EQ(storm->Inkblots.size(), 1u);
  const MF2InkblotInfo& blot = storm->Inkblots[0];
  // The two parts of a scale are judged separately: 1e30 is held to 1000, and 0/0 becomes the
  // default 1.
  EXPECT_FLOAT_EQ(blot.Scale.x, 1000.0f);
  EXPECT_FLOAT_EQ(blot.Scale.y, 1.0f);
  EXPECT_FLOAT_EQ(blot.Time, -3600.0f);
  EXPECT_FLOAT_EQ(blot.Delay, 0.0f);
  for (const char* key : {"VideoDelay", "VideoBgDelay", "FadeDelay", "Duration", "Scale", "Time", "Delay"}) {
    // Scale has two bad parts but still gets one line. The opening quote right before the key
    // keeps "Delay" from also counting the lines for VideoDelay, VideoBgDelay and FadeDelay.
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/inkblot_transition.lua: storm: \"") + key + "\""), 1) << key;
  }
}

}  // namespace
