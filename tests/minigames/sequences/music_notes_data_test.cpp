// The melody table: records by name (the first of a name stays), the steps a melody keeps and the
// ones it leaves out with their lines, the defaults, and files that cannot be read.
#include "minigames/sequences/music_notes_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using hom::MusicNotesData;
using hom::MusicNotesInfo;

// Feeds Lua text to the melody table and checks what survives loading. Each test puts its text in
// the data folder, reads a fresh table from it, then checks the count, lookups by name and, where
// records are rejected, the lines caught by the log capture.
class MusicNotesDataTest : public ::testing::Test {
 protected:
  DataFolder data_;
  LogCapture log_;
};

TEST_F(MusicNotesDataTest, MelodiesAreKeptByNameWithTheirStepsAndTheFirstOfANameStays) {
  const std::unique_ptr<MusicNotesData> table = data_.Read<MusicNotesData>(R"({
    { Name = "Garden", CorrectAction = "NOTE_OK", CloseAction = "NOTE_NEAR", WrongAction = "NOTE_BAD",
      Sequence = { { Guide = "g2", Time = 0.25 }, { Guide = "g4" }, { Time = 1 }, { Guide = "g1", Time = -1 },
                   { Guide = "g5", Time = 0 }, "g3", { Guide = "g3", Time = 2 } } },
    { Name = "garden", Sequence = { { Guide = "other" } } },
    { Sequence = { { Guide = "nameless" } } },
    { Name = "Plain", Sequence = { { Guide = "g1" } } },
  })");
  // Four records leave two: "garden" repeats "Garden" when case is ignored, and the third has no
  // name to be found by.
  ASSERT_EQ(table->Count(), 2);
  const MusicNotesInfo* garden = table->Find("GARDEN");
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(garden->Name, "Garden");
  EXPECT_EQ(garden->CorrectAction, "NOTE_OK");
  EXPECT_EQ(garden->CloseAction, "NOTE_NEAR");
  EXPECT_EQ(garden->WrongAction, "NOTE_BAD");
  // Must stop the test on a mismatch, since the loop below indexes the three expected steps by
  // this size.
  ASSERT_EQ(garden->Sequence.size(), 3u);
  // The guide g4 gives no Time and gets the default 0.1; the kept steps stay in file order, closed
  // up over the rejected ones.
  const struct {
    const char* guide;
    float time;
  } steps[] = {{"g2", 0.25f}, {"g4", 0.1f}, {"g3", 2.0f}};
  for (size_t at = 0; at < garden->Sequence.size(); ++at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(garden->Sequence[at].Guide, steps[at].guide);
    EXPECT_FLOAT_EQ(garden->Sequence[at].Time, steps[at].time);
  }
  // No guide, a time of -1, a time of 0 and a step that is not a table: four lines.
  EXPECT_EQ(log_.Count("Error!! Invalid sequence entry in 'Garden' !!"), 4);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! Invalid sequence entry in 'Garden' !!"));

  // Actions left out of a record read as empty strings, and the record is still kept.
  const MusicNotesInfo* plain = table->Find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->CorrectAction, "");
  EXPECT_EQ(plain->CloseAction, "");
  EXPECT_EQ(plain->WrongAction, "");
}

TEST_F(MusicNotesDataTest, AMelodyLeftWithoutStepsIsDroppedWithALine) {
  const std::unique_ptr<MusicNotesData> table = data_.Read<MusicNotesData>(R"({
    { Name = "Silent", Sequence = { { Time = 1 }, { Guide = "g1", Time = -2 } } },
    { Name = "Empty", Sequence = {} },
    { Name = "Missing" },
    { Name = "Endless", Sequence = { { Guide = "g1", Time = 1e999 } } },
    { Name = "Kept", Sequence = { { Guide = "g1" } } },
  })");
  // Only "Kept" has a usable step. "Silent" loses one step for its missing guide and the other for
  // its time of -2, so it ends as empty as "Empty" and "Missing".
  EXPECT_EQ(table->Count(), 1);
  EXPECT_NE(table->Find("Kept"), nullptr);
  for (const char* name : {"Silent", "Empty", "Missing", "Endless"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table->Find(name), nullptr);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("Error!! MusicNotes entry '") + name + "' has no entries!!"));
  }
  // A time that never runs out would hold the melody (and the player's input) for ever.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! Invalid sequence entry in 'Endless' !!"));
}

TEST_F(MusicNotesDataTest, AFileThatIsBrokenOrHoldsNoTableLeavesTheTableEmpty) {
  // The third text holds a valid melody under another global's name, so it shows that the name
  // matters; the fourth has the right global but no usable entry.
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"broken Lua", "MusicNotes = { { Name = \"Garden\", Sequence = { { Guide = "},
      {"not a table", "MusicNotes = 7"},
      {"another global", "Melodies = { { Name = \"Garden\", Sequence = { { Guide = \"g1\" } } } }"},
      {"entries that are not tables", "MusicNotes = { 1, \"two\", true }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These texts are whole files that spell out their own global, so they are written as they
    // stand and then read without a text argument.
    data_.Write(MusicNotesData::kSource.file, c.text);
    const std::unique_ptr<MusicNotesData> table = DataFolder::Read<MusicNotesData>();
    EXPECT_EQ(table->Count(), 0);
  }
  // An empty file.
  data_.Write(MusicNotesData::kSource.file, "");
  EXPECT_EQ(DataFolder::Read<MusicNotesData>()->Count(), 0);
}

}  // namespace
