// The tri-peaks layout and movement tables: keys of name and round, the first of a key kept,
// defaults, numbers of decks, entries dropped, and files that cannot be read.
#include "minigames/tabletop/tripeaks_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/data_folder.h"

namespace {

// Feeds Lua table text through a DataFolder into the tri-peaks layout and movement tables and
// checks what Count and Find then report. Each test has its own fixture, and so its own folder
// object. The well-formed texts mix good entries with duplicates, nameless ones and wrong types,
// so the counts show what was dropped and the lookups show which entry won. The last test writes
// its broken files by hand and reads them back through the static Read.
class TripeaksDataTest : public ::testing::Test {
 protected:
  DataFolder data_;
};

TEST_F(TripeaksDataTest, LayoutsAreFoundByNameAndRoundAndTheFirstOfAKeyStays) {
  const std::unique_ptr<TripeaksData> table = data_.Read<TripeaksData>(R"({
    { Name = "Hall", Round = 1, File = "boards/hall.lua", BGScene = "bg/hall.png", Layer = 3, DeckC = 2, PileC = 3,
      CardBack = "cards/back.png", CardFace = "cards/face_", CardShadow = "cards/shadow.png",
      CardSelection = "cards/glow.png", ShadowX = 7, ShadowY = 2.5, DeckOffsetX = 1, DeckOffsetY = 2,
      PileOffsetX = 3, PileOffsetY = 4, PileSpacing = 0 },
    { Name = "Hall", Round = 2, File = "boards/hall2.lua" },
    { Name = "HALL", Round = 1, File = "boards/other.lua" },
    { Name = "Tower", File = "boards/tower.lua" },
    { Name = 12, Round = 1, File = "boards/number.lua" },
    { Round = 3, File = "boards/nameless.lua" },
    "not a table",
  })");
  // Seven entries go in and three stay: Hall round 1, Hall round 2 and Tower. The second "HALL" 1
  // repeats a key, and the numeric name, the missing name and the bare string give no key at all.
  EXPECT_EQ(table->Count(), 3);
  // KeyOf keeps the case it is given, while Find ignores it: "Hall_1" is also reached as "hall_1".
  EXPECT_EQ(TripeaksData::KeyOf("Hall", 1), "Hall_1");
  ASSERT_NE(table->Find("hall_1"), nullptr);
  const TripeaksInfo* hall = table->Find("Hall", 1);
  // Both forms of Find must give the same record, so the field checks below hold for either.
  ASSERT_EQ(hall, table->Find("hall_1"));
  EXPECT_EQ(hall->File, "boards/hall.lua");
  EXPECT_EQ(hall->BGScene, "bg/hall.png");
  EXPECT_EQ(hall->Layer, 3);
  EXPECT_EQ(hall->DeckC, 2);
  EXPECT_EQ(hall->PileC, 3);
  EXPECT_EQ(hall->CardBack, "cards/back.png");
  EXPECT_EQ(hall->CardFace, "cards/face_");
  EXPECT_EQ(hall->CardShadow, "cards/shadow.png");
  EXPECT_EQ(hall->CardSelection, "cards/glow.png");
  EXPECT_FLOAT_EQ(hall->ShadowX, 7.0f);
  EXPECT_FLOAT_EQ(hall->ShadowY, 2.5f);
  EXPECT_EQ(hall->DeckOffsetX, 1);
  EXPECT_EQ(hall->DeckOffsetY, 2);
  EXPECT_EQ(hall->PileOffsetX, 3);
  EXPECT_EQ(hall->PileOffsetY, 4);
  // An explicit 0 differs from the default of 1 checked on Tower, so this shows that a written
  // zero is kept.
  EXPECT_EQ(hall->PileSpacing, 0);
  ASSERT_NE(table->Find("Hall", 2), nullptr);
  EXPECT_EQ(table->Find("Hall", 2)->File, "boards/hall2.lua");
  EXPECT_EQ(table->Find("Hall", 3), nullptr);

  // Without a Round the layout is round 1, with every default.
  const TripeaksInfo* tower = table->Find("tower", 1);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->Round, 1);
  EXPECT_EQ(tower->Layer, -1);
  EXPECT_EQ(tower->DeckC, 1);
  EXPECT_EQ(tower->PileC, 1);
  EXPECT_FLOAT_EQ(tower->ShadowX, 5.0f);
  EXPECT_FLOAT_EQ(tower->ShadowY, 5.0f);
  EXPECT_EQ(tower->DeckOffsetX, 0);
  EXPECT_EQ(tower->PileOffsetY, 0);
  EXPECT_EQ(tower->PileSpacing, 1);
  EXPECT_EQ(tower->CardFace, "");
  // A numeric name counts as missing.
  EXPECT_EQ(table->Find("12", 1), nullptr);
}

TEST_F(TripeaksDataTest, FewerThanOneDeckCountsAsOne) {
  const std::unique_ptr<TripeaksData> table = data_.Read<TripeaksData>(R"({
    { Name = "Zero", DeckC = 0 }, { Name = "Negative", DeckC = -2 }, { Name = "Text", DeckC = "3" },
    { Name = "Three", DeckC = 3 },
  })");
  // "Text" holds 3 as a string, which is not converted and ends as 1. "Three" shows that a real
  // number above one passes unchanged.
  const struct {
    const char* name;
    int decks;
  } cases[] = {{"Zero", 1}, {"Negative", 1}, {"Text", 1}, {"Three", 3}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    ASSERT_NE(table->Find(entry.name, 1), nullptr);
    EXPECT_EQ(table->Find(entry.name, 1)->DeckC, entry.decks);
  }
}

TEST_F(TripeaksDataTest, MovementsAreFoundByNameWithTheirDefaults) {
  const std::unique_ptr<TripeaksAnimData> table = data_.Read<TripeaksAnimData>(R"({
    { Name = "deal", Duration = 0.4, Delay = 0.05, RotateC = 2, RenderDelay = true },
    { Name = "DEAL", Duration = 9 },
    { Name = "slide" },
    { Duration = 2 },
  })");
  // "DEAL" falls on the key of "deal" and the nameless entry is dropped, so two of four remain;
  // the duration 0.4 rather than 9 proves the first won.
  EXPECT_EQ(table->Count(), 2);
  const TripeaksAnimInfo* deal = table->Find("Deal");
  ASSERT_NE(deal, nullptr);
  EXPECT_FLOAT_EQ(deal->Duration, 0.4f);
  EXPECT_FLOAT_EQ(deal->Delay, 0.05f);
  EXPECT_EQ(deal->RotateC, 2);
  EXPECT_TRUE(deal->RenderDelay);
  const TripeaksAnimInfo* slide = table->Find("slide");
  ASSERT_NE(slide, nullptr);
  EXPECT_FLOAT_EQ(slide->Duration, 1.0f);
  EXPECT_FLOAT_EQ(slide->Delay, 0.0f);
  EXPECT_EQ(slide->RotateC, 0);
  EXPECT_FALSE(slide->RenderDelay);
}

TEST_F(TripeaksDataTest, MissingOrBrokenFilesGiveEmptyTables) {
  // Nothing has been written yet, so these two reads must come before the writes below to cover
  // the missing files.
  EXPECT_EQ(DataFolder::Read<TripeaksData>()->Count(), 0);
  EXPECT_EQ(DataFolder::Read<TripeaksAnimData>()->Count(), 0);
  // The unclosed table is a Lua syntax error, so not even its Hall entry arrives. The anim file is
  // valid Lua, but its global is a number instead of a table.
  data_.Write(TripeaksData::kSource.file, "Tripeaks = { { Name = 'Hall' ");
  data_.Write(TripeaksAnimData::kSource.file, "Anim = 4");
  EXPECT_EQ(DataFolder::Read<TripeaksData>()->Find("Hall", 1), nullptr);
  EXPECT_EQ(DataFolder::Read<TripeaksAnimData>()->Count(), 0);
}

}  // namespace
