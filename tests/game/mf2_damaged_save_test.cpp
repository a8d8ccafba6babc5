// The sample game started on a save whose journal record is cut short. A first start plays a new
// player through the hall into the study, where the letter shows and is collected (its
// checkpoint writes it into the journal), and quits. The test then cuts the save file inside the
// journal record, and the next start finds the damage: the damaged file is kept aside under the
// store's name for it, the backup loads with the player and the progress it holds, and the game
// plays on and saves again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/journal/hom_journal.h"
#include "hom/save/hom_profile_data.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/game/save_files.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/chapter_artwork.h"

namespace {

// The journal record's head: its tag, the current entry, the group filter and the entry count.
constexpr size_t kJournalHead = 2 * sizeof(uint32_t) + HOMJournal::kFieldSize + sizeof(int32_t);
// An inventory record's entry: the item's name field, its units, its uses and a reserved word.
constexpr size_t kInventoryEntry = hom::HOMInventory::kNameFieldSize + 3 * sizeof(int32_t);

// Reads a save image's records in the order the store writes them.
class SaveReader {
 public:
  SaveReader(const std::string& image, size_t position) : image_(image), position_(position) {}

  template <typename T>
  bool Read(T* value) {
    if (!Fits(sizeof(T))) return false;
    std::memcpy(value, image_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    return true;
  }
  // A text field of that size, up to its first zero.
  bool ReadField(size_t size, std::string* text) {
    if (!Fits(size)) return false;
    const char* field = image_.data() + position_;
    *text = std::string(field, strnlen(field, size));
    position_ += size;
    return true;
  }
  bool Skip(size_t bytes) {
    if (!Fits(bytes)) return false;
    position_ += bytes;
    return true;
  }
  size_t Position() const { return position_; }

 private:
  bool Fits(size_t bytes) const { return bytes <= image_.size() - position_; }

  const std::string& image_;
  size_t position_;
};

// What a save image holds of its first profile and that profile's first mode.
struct SaveRecords {
  std::string profile;
  std::string currentRoom;
  // Where the mode's journal record starts; 0 when the image does not hold one.
  size_t journal = 0;
  // The ID of the journal's first entry; empty without entries.
  std::string firstEntry;
};

// Walks the profile record that follows the settings block: its tag and profile count, the
// profile's name and mode count, the mode's name and rooms, its inventory record, then the
// journal record's head and first entry.
SaveRecords ReadSaveRecords(const std::string& image) {
  SaveRecords records;
  if (image.size() < GameRMS::kBlockSize) return records;
  SaveReader reader(image, GameRMS::kBlockSize);
  uint32_t tag = 0;
  int32_t count = 0;
  std::string modeName;
  std::string previousRoom;
  if (!reader.Read(&tag) || tag != HOMProfileData::kTag || !reader.Read(&count) || count < 1 ||
      !reader.ReadField(HOMProfileData::kFieldSize, &records.profile) || !reader.Read(&count) || count < 1 ||
      !reader.ReadField(HOMProfileData::kFieldSize, &modeName) ||
      !reader.ReadField(HOMProfileData::kFieldSize, &previousRoom) ||
      !reader.ReadField(HOMProfileData::kFieldSize, &records.currentRoom)) {
    return records;
  }
  uint32_t items = 0;
  if (!reader.Read(&tag) || tag != hom::HOMInventory::kRecordTag || !reader.Read(&items) ||
      !reader.Skip(items * kInventoryEntry)) {
    return records;
  }
  const size_t journal = reader.Position();
  if (!reader.Read(&tag) || tag != HOMJournal::kChunkTag) return records;
  records.journal = journal;
  int32_t current = 0;
  std::string filter;
  if (reader.Read(&current) && reader.ReadField(HOMJournal::kFieldSize, &filter) && reader.Read(&count) &&
      count > 0) {
    reader.ReadField(HOMJournal::kFieldSize, &records.firstEntry);
  }
  return records;
}

struct SaveFiles {
  std::string save;
  std::string backup;
};

void PlayToTheLetter(SaveFiles* files) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    files->save = GameRMS::Instance()->GetSavePath();
    files->backup = GameRMS::Instance()->GetBackupName();
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_GE(WaitForShown(*app, "letter"), 0.0f) << "the letter shows";
    ASSERT_TRUE(WaitForFadeIn(*app, *RoomItem("letter")));
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "letter", sample::kLetterPlace));
    ASSERT_TRUE(Reached("ch1_letter"));
    ASSERT_TRUE(HasJournalEntry("letter")) << "the letter's checkpoint writes it into the journal";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

// How the damage is found.
enum class Seal { kAsCut, kResealed };
struct DamageCase {
  const char* name;
  Seal seal;
  // The store's line for the damage it found.
  const char* foundLine;
};

const DamageCase kDamageCases[] = {
    {"cut short", Seal::kAsCut, "Invalid CRC32! Trying to restore from backup"},
    {"cut short and resealed", Seal::kResealed, "Unable to load savegame chunks! Trying to restore from backup"},
};

void StartOnTheDamagedSave(const SaveFiles& files, const SaveRecords& backup, const DamageCase& damage,
                           const std::string& damaged) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game starts";
    GameRMS* store = GameRMS::Instance();
    EXPECT_FALSE(store->WasRecreated()) << "the backup loaded";
    EXPECT_EQ(store->GetCurrentProfileName(), backup.profile) << "with its player";
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, backup.currentRoom)) << "who goes on in the backup's room";
    EXPECT_TRUE(HasJournalEntry(backup.firstEntry.c_str())) << "with the backup's journal";
    EXPECT_TRUE(Reached("ch1_letter")) << "and its progress";
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("letter"), 1);
    // The game plays on.
    GameScreen()->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  const std::string keptAs = DamagedSaveName(files.save);
  EXPECT_TRUE(log.Contains(MSG_ERROR, damage.foundLine));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Savegame kept as " + keptAs));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Savegame successfully restored from backup"));
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
  EXPECT_EQ(ReadFileBytes(keptAs), damaged) << "the damaged file is kept as it was";
  const SaveRecords saved = ReadSaveRecords(ReadFileBytes(files.save));
  EXPECT_EQ(saved.profile, backup.profile) << "the game saved on";
  EXPECT_EQ(saved.firstEntry, backup.firstEntry);
  EXPECT_EQ(saved.currentRoom, "hall");
  std::remove(keptAs.c_str());
}

class MF2DamagedSaveTest : public SampleGameFixture {};

TEST_F(MF2DamagedSaveTest, ASaveWithItsJournalRecordCutShortLoadsTheBackupAndKeepsTheDamagedFile) {
  SaveFiles files;
  ASSERT_NO_FATAL_FAILURE(PlayToTheLetter(&files));
  const std::string good = ReadFileBytes(files.save);
  const std::string backupImage = ReadFileBytes(files.backup);
  const SaveRecords records = ReadSaveRecords(good);
  ASSERT_NE(records.journal, 0u) << "the save holds a journal record";
  ASSERT_EQ(records.firstEntry, "letter");
  const SaveRecords backup = ReadSaveRecords(backupImage);
  ASSERT_EQ(backup.profile, "Ada");
  ASSERT_EQ(backup.firstEntry, "letter") << "the backup holds the letter's journal entry";

  for (const DamageCase& damage : kDamageCases) {
    SCOPED_TRACE(damage.name);
    // The cut falls inside the journal's first entry's ID.
    std::string damaged = good.substr(0, records.journal + kJournalHead + HOMJournal::kFieldSize / 2);
    if (damage.seal == Seal::kResealed) ResealSave(damaged);
    ASSERT_TRUE(WriteSaveFile(files.save, damaged));
    ASSERT_TRUE(WriteSaveFile(files.backup, backupImage)) << "each case starts from the same backup";
    ASSERT_NO_FATAL_FAILURE(StartOnTheDamagedSave(files, backup, damage, damaged));
  }
}

}  // namespace
