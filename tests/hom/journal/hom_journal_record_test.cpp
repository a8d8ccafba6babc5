// The journal record: its byte layout, loading it back into a table that changed, damaged
// records, failed writes, and the profile chunk that carries one record per profile mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/hom_sys_opt.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/save/hom_profile_data.h"
#include "tests/hom/journal/journal_fixture.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/full_memory_file.h"
#include "tests/support/log_capture.h"

namespace {

using Select = HOMJournal::Select;
using States = std::vector<int32_t>;

constexpr const char* kMismatch = "Warning: Current and total page mismatch after loading Journal data!!!";

// Spells out the whole warning with the entry's ID, so a count of it belongs to that entry alone.
std::string ChangedCount(const std::string& id) {
  return "Warning: Number of journal entries for entry " + id + " has changed since last load!";
}

// A journal record as the format lays it out.
class JournalBytes : public ByteWriter<JournalBytes> {
 public:
  // Text fields have a fixed width in the record, whatever the length of the text, so everything
  // after them stays at a known offset.
  JournalBytes& Field(const std::string& text) { return ByteWriter::Field(text, HOMJournal::kFieldSize); }
  // The count is written as given, without regard to the entries that follow, so a test can make
  // it negative, too large or otherwise wrong.
  JournalBytes& Header(int32_t current, const std::string& filter, int32_t count) {
    return U32(HOMJournal::kChunkTag).I32(current).Field(filter).I32(count);
  }
  // An entry's ID and its chunk, the page count being the number of states unless given.
  JournalBytes& Entry(const std::string& id, int32_t page, const States& states) {
    return Entry(id, page, states, static_cast<uint32_t>(states.size()));
  }
  JournalBytes& Entry(const std::string& id, int32_t page, const States& states, uint32_t count) {
    // The chunk size counts its own 8-byte header, 12 bytes for tag, page and count, and 4 for
    // each state: three states give 8 + 12 + 12 = 32. It follows the states really written, not
    // the count argument, so a test can make the two disagree.
    Field(id).Raw("KNHC").U32(static_cast<uint32_t>(8 + 12 + 4 * states.size()));
    U32(HOMJournalEntry::kChunkTag).I32(page).U32(count);
    for (int32_t state : states) I32(state);
    return *this;
  }
};

// A journal of the tests' table, with the journal switched off: no screen is made.
class JournalRecordTest : public ::testing::Test {
 protected:
  // The data stays in data_ after the read, so a test can check with Remaining() that the record
  // was consumed to its end.
  bool Load(HOMJournal& journal, const std::string& bytes) {
    FillFileData(data_, bytes);
    return journal.Read(data_);
  }
  // The writing is expected to succeed; tests of failing writes call Write themselves with a file
  // that fills up.
  static std::string Written(const HOMJournal& journal) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(journal.Write(file));
    return WrittenBytes(file);
  }
  static std::vector<std::string> Ids(const HOMJournal& journal) {
    std::vector<std::string> ids;
    for (const auto& entry : journal.GetEntries()) ids.push_back(entry->GetId());
    return ids;
  }

  // The table is written into this folder, so the folder has to be declared first and outlives it.
  DataFolder folder_;
  ScopedJournalTable table_{folder_};
  vfs::FileData data_;
  LogCapture log_;
};

TEST_F(JournalRecordTest, TheRecordHoldsOneChunkPerEntryAndReadsBackAsWritten) {
  HOMJournal journal;
  journal.SetGroupFilter("story");
  journal.AddEntry("letter", "", Select::kNo);
  journal.AddEntry("map", "2", Select::kYes);
  // Adding the letter a second time makes no new entry and does not move the current one: the
  // header below still has two entries with the map, index 1, as current.
  journal.AddEntry("letter", "", Select::kNo);
  const std::string written = Written(journal);
  // The length is passed because the tag begins with a zero byte, at which a plain C string would
  // end.
  EXPECT_EQ(written.substr(0, 4), std::string("\x00\x52\x4A\x48", 4));
  // The empty page text made both pages of the letter new, while "2" opened only the second of the
  // map's three pages, index 1, and left its neighbours locked. kYes made that entry and that page
  // the current ones.
  EXPECT_EQ(written, JournalBytes()
                         .Header(1, "story", 2)
                         .Entry("letter", 0, {kPageNew, kPageNew})
                         .Entry("map", 1, {kPageLocked, kPageNew, kPageLocked})
                         .Bytes());

  HOMJournal loaded;
  ASSERT_TRUE(Load(loaded, written));
  EXPECT_EQ(data_.Remaining(), 0u);
  EXPECT_EQ(Ids(loaded), (std::vector<std::string>{"letter", "map"}));
  EXPECT_EQ(loaded.GetCurrentEntryIndex(), 1);
  EXPECT_EQ(loaded.GetGroupFilter(), "story");
  EXPECT_EQ(loaded.GetCurrentEntry()->GetCurrentPage(), 1);
  EXPECT_EQ(loaded.GetCurrentEntry()->GetPageStates(), (States{kPageLocked, kPageNew, kPageLocked}));
  // Writing the loaded journal again must give the same bytes, which also covers fields that have
  // no check of their own here.
  EXPECT_EQ(Written(loaded), written);
  EXPECT_EQ(log_.Count(MSG_WARNING, ""), 0);
}

TEST_F(JournalRecordTest, ACurrentEntryOutsideTheEntriesIsPutBackInsideThem) {
  struct Case {
    int32_t saved;
    int32_t entries;
    int32_t loaded;
    bool warned;
  };
  // An index past the end becomes the last entry, 5 of 3 giving 2, and a negative one becomes 0.
  // With no entries the result is 0 rather than -1; a saved 0 is then accepted silently, while a
  // saved 5 is still warned about.
  const Case cases[] = {{5, 3, 2, true},  {3, 3, 2, true},       {2, 3, 2, false}, {0, 0, 0, false},
                        {-4, 3, 0, true}, {INT_MIN, 3, 0, true}, {5, 0, 0, true}};
  const char* ids[] = {"letter", "map", "diary"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saved) + " of " + std::to_string(c.entries));
    JournalBytes bytes;
    bytes.Header(c.saved, "", c.entries);
    // The IDs must be in the table, or the entries would be skipped and the expected indices would
    // no longer hold.
    for (int32_t i = 0; i < c.entries; ++i) bytes.Entry(ids[i], 0, {kPageNew});
    log_.Clear();
    HOMJournal journal;
    ASSERT_TRUE(Load(journal, bytes.Bytes()));
    EXPECT_EQ(journal.GetCurrentEntryIndex(), c.loaded);
    // Only the mismatch warning is counted. The letter and the map are saved here with one state
    // instead of two and three, so page count warnings may be logged as well.
    EXPECT_EQ(log_.Count(MSG_WARNING, kMismatch), c.warned ? 1 : 0);
  }
}

TEST_F(JournalRecordTest, ARecordWhosePageCountChangedKeepsThePagesItStillHas) {
  struct Case {
    const char* name;
    States saved;
    States loaded;
    bool warned;
  };
  // The map has three pages now.
  const Case cases[] = {
      {"fewer saved", {kPageRead, kPageNew}, {kPageRead, kPageNew, kPageLocked}, true},
      {"more saved", {kPageNew, kPageRead, kPageNew, kPageRead, kPageRead}, {kPageNew, kPageRead, kPageNew}, true},
      {"none saved", {}, {kPageLocked, kPageLocked, kPageLocked}, true},
      {"as many", {kPageRead, kPageLocked, kPageNew}, {kPageRead, kPageLocked, kPageNew}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    HOMJournal journal;
    ASSERT_TRUE(
        Load(journal, JournalBytes().Header(0, "", 2).Entry("map", 0, c.saved).Entry("diary", 0, {kPageRead}).Bytes()));
    ASSERT_EQ(Ids(journal), (std::vector<std::string>{"map", "diary"}));
    EXPECT_EQ(journal.GetEntries()[0]->GetPageStates(), c.loaded);
    EXPECT_EQ(log_.Count(MSG_WARNING, ChangedCount("map")), c.warned ? 1 : 0);
    // The diary follows the map's chunk, so it reads correctly only if the reader moved past all
    // the saved states, including the two it did not keep.
    EXPECT_EQ(journal.GetEntries()[1]->GetPageStates(), (States{kPageRead}));
  }
}

TEST_F(JournalRecordTest, AnEntryWhoseRecordLeftTheTableIsSkipped) {
  HOMJournal journal;
  ASSERT_TRUE(Load(journal, JournalBytes()
                                .Header(1, "", 3)
                                .Entry("letter", 1, {kPageRead, kPageRead})
                                .Entry("postcard", 0, {kPageNew, kPageNew, kPageNew, kPageNew})
                                .Entry("diary", 0, {kPageNew})
                                .Bytes()));
  // The postcard is not in the table. Its chunk of four states is stepped over by its size, so the
  // diary after it still loads and becomes the second entry.
  EXPECT_EQ(Ids(journal), (std::vector<std::string>{"letter", "diary"}));
  EXPECT_EQ(journal.GetEntries()[1]->GetPageStates(), (States{kPageNew}));
  EXPECT_EQ(data_.Remaining(), 0u);
}

// A map entry's chunk whose page count is the one given, followed by a diary entry.
JournalBytes MapWithCount(uint32_t count) {
  // The chunk holds three states, 12 bytes, whatever count is claimed. The diary behind it
  // provides bytes that a reader trusting the count would wrongly take as states.
  return JournalBytes()
      .Header(0, "", 2)
      .Entry("map", 0, {kPageNew, kPageNew, kPageNew}, count)
      .Entry("diary", 0, {kPageRead});
}

TEST_F(JournalRecordTest, ADamagedRecordFailsWithItsErrorAndAllocatesNothingFromItsCounts) {
  struct Case {
    const char* name;
    JournalBytes bytes;
    const char* logged;
  };
  // The count is logged as a signed number, hence -1 for 2^32-1. A count of 4 needs 16 bytes where
  // the chunk has 12. After the ID without a chunk only 4 bytes are left, fewer than the 8 of a
  // chunk header, and the last chunk claims 4096 bytes but has 4.
  const Case cases[] = {
      {"a page count of 2^32-1", MapWithCount(0xFFFFFFFFu), "Journal entry map claims -1 page states"},
      {"a page count of 2^31-1", MapWithCount(0x7FFFFFFFu), "Journal entry map claims 2147483647 page states"},
      // The fourth state would be read from the diary's ID.
      {"a page count one past its chunk", MapWithCount(4),
       "Journal entry map claims 4 page states; its chunk holds 12"},
      {"a negative entry count", JournalBytes().Header(0, "", -1), "negative entry count: -1"},
      {"an ID without its chunk", JournalBytes().Header(0, "", 1).Field("map").U32(7),
       "Journal entry map has no readable chunk"},
      {"a chunk running past the data",
       JournalBytes().Header(0, "", 1).Field("map").Raw("KNHC").U32(4096).U32(HOMJournalEntry::kChunkTag),
       "Journal entry map has no readable chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    HOMJournal journal;
    EXPECT_FALSE(Load(journal, c.bytes.Bytes()));
    EXPECT_TRUE(log_.Contains(MSG_ERROR, c.logged));
  }
}

TEST_F(JournalRecordTest, ARecordCutShortOrOfAnotherKindFails) {
  // The postcard is missing from the table, so some of the cuts below fall inside an entry that
  // would be skipped; those must fail too.
  const std::string whole = JournalBytes()
                                .Header(1, "story", 3)
                                .Entry("letter", 1, {kPageRead, kPageRead})
                                .Entry("postcard", 0, {kPageNew})
                                .Entry("map", 2, {kPageRead, kPageNew, kPageNew})
                                .Bytes();
  // Runs over all the shorter lengths, from no bytes to one byte short, so a cut inside any field,
  // header or state is covered.
  for (size_t size = 0; size < whole.size(); ++size) {
    HOMJournal journal;
    EXPECT_FALSE(Load(journal, whole.substr(0, size))) << size << " bytes";
  }
  // An entry count far past the data is read until the data ends.
  HOMJournal journal;
  // The letter loads, then the second entry finds no bytes left and the read fails.
  EXPECT_FALSE(Load(journal, JournalBytes().Header(0, "", INT_MAX).Entry("letter", 0, {kPageNew, kPageNew}).Bytes()));

  std::string foreign = whole;
  // The first byte of the journal's tag is zero, so a 1 makes it another tag.
  foreign[0] = 1;
  EXPECT_FALSE(Load(journal, foreign));
  std::string foreignEntry = whole;
  // Steps over tag, current entry, filter, count, the first ID and the chunk header: 4 + 4 + 250 +
  // 4 + 250 + 8 = 520, the first byte of the letter's own tag. A change to the record's layout has
  // to be carried over here.
  foreignEntry[4 + 4 + 250 + 4 + 250 + 8] = 1;
  EXPECT_FALSE(Load(journal, foreignEntry));
}

TEST_F(JournalRecordTest, DamagedPagesAndEntriesLoadPutBackInsideTheBook) {
  struct Case {
    const char* name;
    int32_t savedEntry;
    int32_t savedPage;
    int32_t loadedPage;
  };
  // The map has three pages, so a page is brought into 0 to 2: INT_MAX and 3 become 2, -7 becomes
  // 0. The last case damages the entry index and leaves the page at 1.
  const Case cases[] = {{"page INT_MAX", 0, INT_MAX, 2},
                        {"page 3 of 3", 0, 3, 2},
                        {"a negative page", 0, -7, 0},
                        {"a negative entry", -1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HOMJournal journal;
    ASSERT_TRUE(Load(
        journal,
        JournalBytes().Header(c.savedEntry, "", 1).Entry("map", c.savedPage, {kPageRead, kPageNew, kPageNew}).Bytes()));
    ASSERT_EQ(journal.GetCurrentEntryIndex(), 0);
    HOMJournalEntry* map = journal.GetCurrentEntry();
    EXPECT_EQ(map->GetCurrentPage(), c.loadedPage);
    // Leafing starts from a page of the record.
    journal.NextPage();
    // Leafing forward stops at the last page: from 0 it goes to 1, from 2 it stays at 2. None of
    // the pages is locked, so nothing else holds it back.
    EXPECT_EQ(map->GetCurrentPage(), std::min(c.loadedPage + 1, 2));
    journal.PreviousPage();
    EXPECT_GE(map->GetCurrentPage(), 0);
  }
}

TEST_F(JournalRecordTest, TextFieldsWithoutTheirZeroEndAtTheirLastByte) {
  // Fills the field completely, leaving no room for the ending zero. The reader gives up the last
  // byte for it, so 249 of the 250 letters come back.
  const std::string unended(HOMJournal::kFieldSize, 'x');
  HOMJournal journal;
  ASSERT_TRUE(Load(journal, JournalBytes()
                                .U32(HOMJournal::kChunkTag)
                                .I32(1)
                                .Raw(unended)
                                .I32(2)
                                .Entry(unended, 0, {kPageNew})
                                .Entry("diary", 0, {kPageNew})
                                .Bytes()));
  EXPECT_EQ(journal.GetGroupFilter(), std::string(HOMJournal::kFieldSize - 1, 'x'));
  // The unended ID names no record: its chunk is skipped and the diary follows.
  EXPECT_EQ(Ids(journal), (std::vector<std::string>{"diary"}));
  // The record named entry 1 as current, but the skipped entry leaves only the diary, so the index
  // comes down to 0.
  EXPECT_EQ(journal.GetCurrentEntryIndex(), 0);
}

TEST_F(JournalRecordTest, WritingStopsAtTheFirstFailedWrite) {
  HOMJournal journal;
  journal.AddEntry("letter", "", Select::kNo);
  journal.AddEntry("map", "1", Select::kNo);
  const std::string whole = Written(journal);
  // The loop leaves out the full length, where the record would fit. Each smaller limit makes some
  // write fail, and Write has to report it wherever in the record it happens.
  for (uint32_t limit = 0; limit < whole.size(); ++limit) {
    FullMemoryFile file(limit);
    EXPECT_FALSE(journal.Write(file)) << limit;
  }
}

// System options that make no journal screen, so that adding entries opens no panel.
class ScreenlessOptions : public hom::HOMSysOpt {
 public:
  // Gives no screen, so journals can be switched on and filled without a panel file in the test's
  // folder.
  std::unique_ptr<hom::HOMJournalUI> CreateJournalUI() override { return nullptr; }
};

// The profile data emptied, the journal switched on and the tests' table in place.
class JournalProfileTest : public ::testing::Test {
 protected:
  JournalProfileTest() {
    // The profile data belongs to the process, so it is emptied here as well as in the destructor,
    // and no test sees another's profiles.
    profiles().Clear();
    HOMJournal::SetEnabled(true);
  }
  // The body runs before the members are destroyed, so the journals held by the profiles go while
  // their table still exists.
  ~JournalProfileTest() override { profiles().Clear(); }

  static HOMProfileData& profiles() { return HOMProfileData::Instance(); }
  static std::string Written() {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(profiles().Write(file));
    return WrittenBytes(file);
  }
  static bool Read(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    // True only if the profile data reads and nothing is left over. The order of the operands
    // matters, since Remaining() means something only after the read.
    return profiles().Read(data) && data.Remaining() == 0;
  }

  DataFolder folder_;
  ScopedJournalTable table_{folder_};
  ScreenlessOptions options_;
};

TEST_F(JournalProfileTest, EachModeSavesItsOwnJournalWhileTheJournalIsOn) {
  HOMProfileData::Profile* ann = profiles().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
  ASSERT_NE(HOMJournal::GetCurrent(), nullptr);
  // The current journal is the one owned by the current profile's current mode, so it changes with
  // the mode.
  EXPECT_EQ(HOMJournal::GetCurrent(), ann->GetCurrentMode()->journal.get());
  HOMJournal::GetCurrent()->AddEntry("letter", "2", Select::kYes);
  // From here on the current journal is the attic's, so the diary goes there and the letter stays
  // with "main".
  ann->SetMode("attic");
  HOMJournal::GetCurrent()->AddEntry("diary", "", Select::kNo);
  const std::string withJournals = Written();

  ASSERT_TRUE(Read(withJournals));
  // Reading replaces the profiles, so the old pointer must not be used any more and is fetched
  // again.
  ann = profiles().GetCurrent();
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetCurrentMode()->name, "attic");
  const HOMJournal* main = ann->FindMode("main")->journal.get();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->GetEntries().size(), 1u);
  // Page "2" of the letter's two pages was opened, so the first is locked and the second new.
  EXPECT_EQ(main->GetEntries()[0]->GetPageStates(), (States{kPageLocked, kPageNew}));
  ASSERT_NE(HOMJournal::GetCurrent(), nullptr);
  EXPECT_EQ(HOMJournal::GetCurrent()->GetEntries()[0]->GetId(), "diary");

  // Off: no journal is current, saved or read.
  HOMJournal::SetEnabled(false);
  EXPECT_EQ(HOMJournal::GetCurrent(), nullptr);
  const std::string withoutJournals = Written();
  EXPECT_LT(withoutJournals.size(), withJournals.size());
  EXPECT_TRUE(Read(withoutJournals));
  // With the journal off its chunks are not expected. The helper gives false whether the read
  // itself fails or bytes are left over.
  EXPECT_FALSE(Read(withJournals));
}

TEST_F(JournalProfileTest, AModeMadeBeforeTheJournalCameOnGetsOneWhenItIsNeeded) {
  HOMJournal::SetEnabled(false);
  profiles().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
  // A mode made while the journal is off has no journal object at all, so code that reaches for it
  // directly has to allow for null.
  EXPECT_EQ(profiles().GetCurrent()->GetCurrentMode()->journal, nullptr);
  HOMJournal::SetEnabled(true);
  // The journal is switched on while the mode still has none. Saving and reading back must work
  // from that state and leave the current mode with a journal.
  ASSERT_TRUE(Read(Written()));
  EXPECT_NE(HOMJournal::GetCurrent(), nullptr);
}

}  // namespace
