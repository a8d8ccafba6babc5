/*
 * Tests a savegame store through real files in temporary folders and checks both what it holds in
 * memory and which bytes end up on disk. A subclass of the store records report codes and profile
 * callbacks and can make chunk writes or file moves fail. The fixture hands out stores over one
 * shared folder, so one store can write a save and the next can read it back. Damaged images are
 * built by taking the bytes of a valid save, editing them at fixed offsets and restamping the
 * checksum where the edit has to get past it.
 */
#include "app/save/game_rms.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/file_io.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/app_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/text/lang_rules.h"

namespace {

constexpr uint32_t kBlock = GameRMS::kBlockSize;
// One slot is 750 bytes of text, 2000 records of 12 bytes and 16020 further bytes: 750 + 24000 +
// 16020 = 40770.
constexpr uint32_t kSlotSize = 40770;
constexpr uint32_t kChunkMarker = 0xC0DEC0DE;

// The file checksum as the format defines it, written out independently of the store.
uint32_t ReferenceChecksum(std::string image) {
  // The checksum cannot cover itself, so its four bytes count as zero. The image is a by-value
  // copy, which leaves the caller's bytes alone.
  for (int i = 12; i < 16; ++i) image[i] = 0;
  uint32_t h = 17;
  // Unsigned arithmetic wraps at 32 bits, which is part of the result. For a first byte of 0x74
  // the step gives 17 * 65599 = 0x11042F, xor 0x74 = 0x11045B.
  for (unsigned char b : image) h = (h * 65599u) ^ b;
  return h;
}

uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  // Reads little-endian by starting at the highest byte: 86 00 00 00 gives 134. Without the cast
  // to unsigned char, a byte of 0x80 or more could be sign-extended and spoil the upper bits. The
  // offset is not checked, so callers make sure of the size first.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
  // Stores the low byte first, matching U32At on any host: 133 becomes 85 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

float FloatAt(const std::string& bytes, size_t offset) {
  const uint32_t bits = U32At(bytes, offset);
  float value;
  // Copying the bits with memcpy avoids the undefined behaviour of reading an integer through a
  // float pointer.
  std::memcpy(&value, &bits, 4);
  return value;
}

void PutFloat(std::string& bytes, size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  PutU32(bytes, offset, bits);
}

// Re-stamps the checksum so that a hand-edited image passes it.
std::string Stamped(std::string image) {
  // The old checksum in the image does not matter, since ReferenceChecksum zeroes that field in
  // its own copy. Any other edit must come before this call.
  PutU32(image, 12, ReferenceChecksum(image));
  return image;
}

// Widens byte by byte without decoding, which is right for ASCII keys only.
std::wstring Utf8ToWideKey(const char* key) { return std::wstring(key, key + std::strlen(key)); }

// Follows links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Records report codes and, when asked, writes and checks one marker chunk.
class TestRMS : public GameRMS {
 public:
  using GameRMS::GameRMS;
  // Replaces the base handling instead of adding to it. The order of the codes is kept, so a test
  // can also see that a failure was reported exactly once.
  void ReportError(int code) override { codes.push_back(code); }
  bool LoadChunks(vfs::FileData& data) override {
    // Counts each call, including those with withChunk off, so a test can tell how many files got
    // as far as their chunks.
    ++chunkLoads;
    uint32_t marker = 0;
    // A short read and a wrong marker both fail the load. With withChunk off nothing is read and
    // the load goes on.
    return !withChunk || (data.Read(&marker, 4) && marker == kChunkMarker);
  }
  bool SaveChunks(util::MemoryFile& file) override {
    // The failChunkSave switch works only together with withChunk; with that off, the method
    // succeeds before looking at it.
    return !withChunk || (!failChunkSave && file.Write(&kChunkMarker, 4));
  }
  // A move to a name ending in failMovesTo fails, as a folder that refuses it would make it.
  bool MoveFile(const std::string& source, const std::string& destination) override {
    const size_t n = failMovesTo.size();
    // The length test comes first because compare would throw if the start position wrapped past
    // the end of a shorter name. An empty failMovesTo refuses nothing.
    const bool refused = n > 0 && destination.size() >= n &&
                         destination.compare(destination.size() - n, n, failMovesTo) == 0;
    return !refused && GameRMS::MoveFile(source, destination);
  }
  void OnProfileCleared(int index) override { cleared.push_back(index); }
  void OnProfileDeleted(int index) override { deleted.push_back(index); }

  std::vector<int> codes;
  std::vector<int> cleared;
  std::vector<int> deleted;
  int chunkLoads = 0;
  bool withChunk = false;
  bool failChunkSave = false;
  std::string failMovesTo;
};

// The stores made in a test body hold a pointer to boxes_, which works because the fixture's
// members outlive everything local to the body.
class GameRmsTest : public ::testing::Test {
 protected:
  // Does not load, so a test can set switches such as withChunk or failMovesTo before the first
  // file is touched. Each call gives a separate store over the same folder.
  std::unique_ptr<TestRMS> NewStore() {
    auto store = std::make_unique<TestRMS>(dir_.Path(), "save.rms");
    store->SetMessageBoxSink(&boxes_);
    return store;
  }
  // A loaded store from a fresh folder.
  std::unique_ptr<TestRMS> FreshStore() {
    auto store = NewStore();
    // With no save present, loading also writes one of the defaults, so save.rms exists from here
    // on. If a test put a file there first, that file is loaded instead.
    store->Load();
    return store;
  }
  // A valid save with one profile of this name, made by another store.
  std::string ValidImage(const std::string& profile) {
    // A folder of its own keeps this helper from disturbing dir_, and the bytes are read before
    // the folder goes away at the end of the function.
    TempDir other;
    TestRMS store(other.Path(), "save.rms");
    store.SetMessageBoxSink(&boxes_);
    store.Load();
    store.AddProfile(profile, "english", "");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(store.Save());
    // The boxes are shared with the test, so anything shown so far is dropped here. Call this
    // before the boxes that the test wants to check.
    boxes_.boxes.clear();
    return ReadFileBytes(other.File("save.rms"));
  }
  void Write(const std::string& path, const std::string& bytes) {
    // Replaces an existing file. The temporary stream is destroyed at the end of the statement, so
    // the bytes are flushed and the file closed before a store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string SavePath() const { return dir_.File("save.rms"); }
  std::string BackupPath() const { return dir_.File("save.rms_"); }

  TempDir dir_;
  LogCapture log_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
};

// ---- the file image ----

TEST_F(GameRmsTest, FreshSaveHasTheDocumentedLayout) {
  auto store = FreshStore();
  const std::string file = ReadFileBytes(SavePath());
  // Must stop the test on failure, as the reads below index into the string without checking its
  // length.
  ASSERT_EQ(file.size(), kBlock);
  EXPECT_EQ(file.substr(0, 4), std::string("\x74\x6C\x66\x64", 4));
  EXPECT_EQ(U32At(file, 4), 134u);
  EXPECT_EQ(U32At(file, 8), 0u);
  EXPECT_EQ(U32At(file, 12), ReferenceChecksum(file));
  // Two bits are set, 0x02 and 0x08. The settings test below shows that 0x02 is the one for
  // fullscreen.
  EXPECT_EQ(U32At(file, 16), 0x0Au);
  EXPECT_EQ(file.substr(20, 16), std::string(16, '\0'));
  EXPECT_EQ(FloatAt(file, 36), 100.0f);
  EXPECT_EQ(FloatAt(file, 40), 100.0f);
  EXPECT_EQ(FloatAt(file, 44), 100.0f);
  EXPECT_EQ(file.substr(48, 250), std::string(250, '\0'));
  EXPECT_EQ(U32At(file, 298), 0u);
  EXPECT_EQ(U32At(file, 302), 0u);
  for (uint32_t slot = 0; slot < 7; ++slot) {
    // The slots follow a header of 306 bytes. Slot 6 starts at 306 + 6 * 40770 = 244926 and ends
    // at 285696.
    const size_t base = 306 + slot * kSlotSize;
    SCOPED_TRACE(slot);
    EXPECT_EQ(file.substr(base, 750), std::string(750, '\0'));
    for (uint32_t r = 0; r < 2000; ++r) {
      // The last record, 1999, starts 750 + 23988 = 24738 bytes into the slot and ends at 24750,
      // where the block checked after the loop begins.
      const size_t record = base + 750 + r * 12;
      ASSERT_EQ(U32At(file, record), 0u);
      ASSERT_EQ(U32At(file, record + 4), 0u);
      // An unused slot holds 10000 in the third number of each record, while AddProfile sets it to
      // 0. ASSERT stops at the first mismatch instead of printing thousands of them.
      ASSERT_EQ(U32At(file, record + 8), 10000u);
    }
    EXPECT_EQ(file.substr(base + 24750, 16020), std::string(16020, '\0'));
  }
}

TEST_F(GameRmsTest, SaveAndLoadRoundTripEveryField) {
  auto store = FreshStore();
  GameRMS::HEADER& header = store->GetHeader();
  // Differs from the default 0x0A in every one of its low four bits, so a load that fell back to
  // the defaults could not pass.
  header.flags = 0x05;
  header.soundVolume = 12.5f;
  header.voiceVolume = 99.0f;
  store->SetMusicVolume(33.0f);
  store->SetLanguage("japanese");
  ASSERT_TRUE(store->AddProfile("Alice", "english", "loc a"));
  ASSERT_TRUE(store->AddProfile("so_my_trickset", "german", "loc b"));
  // Goes to the second profile, because AddProfile makes the new one current. Index 2999 is the
  // last valid value.
  store->SetProfileValue(2999, -7);
  store->SelectProfile(0);
  store->SetProfileValue(0, 42);
  // The last elements of the arrays would show a wrong size or offset. Slots 3 and 6 hold no
  // profile here, which proves that unused slots are stored as well.
  header.profiles[1].records[1999][0] = 5;
  header.profiles[6].reservedInts[999] = 9;
  header.profiles[3].reserved[15] = 1;
  header.reserved1[3] = 4;
  ASSERT_TRUE(store->Save());

  auto loaded = NewStore();
  loaded->Load();
  EXPECT_FALSE(loaded->WasRecreated());
  // Compares the whole block, checksum included, so Save must leave the checksum it wrote in the
  // header in memory too.
  EXPECT_EQ(std::memcmp(&loaded->GetHeader(), &store->GetHeader(), kBlock), 0);
  EXPECT_EQ(loaded->GetCurrentProfileName(), "Alice");
  EXPECT_EQ(loaded->GetProfileValue(0), 42);
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(U32At(ReadFileBytes(SavePath()), 12), ReferenceChecksum(ReadFileBytes(SavePath())));
}

TEST_F(GameRmsTest, ChunksFollowTheBlockAndCountInTheChecksum) {
  auto store = NewStore();
  store->withChunk = true;
  // There is no save yet, so loading writes a new one, and that goes through SaveChunks as well.
  store->Load();
  const std::string file = ReadFileBytes(SavePath());
  ASSERT_EQ(file.size(), kBlock + 4);
  EXPECT_EQ(U32At(file, kBlock), kChunkMarker);
  // The reference runs over the whole file, so this fails if the checksum stops at the end of the
  // block.
  EXPECT_EQ(U32At(file, 12), ReferenceChecksum(file));
  auto loaded = NewStore();
  loaded->withChunk = true;
  loaded->Load();
  // A single call shows that the file was accepted at the first attempt.
  EXPECT_EQ(loaded->chunkLoads, 1);
  EXPECT_FALSE(loaded->WasRecreated());
}

// ---- damaged, missing and foreign files ----

// What a load does with each state of the save file and of its backup: the box shown, the
// files left in the folder and what the store holds afterwards.
enum class FileState { kMissing, kValid, kDamaged, kUnreadable, kOtherVersion };
// The values index the array of box texts in the table test, so both must keep the same order.
enum class Shown { kNone, kRestored, kReset, kOtherVersion, kInterrupted, kOtherVersionRestored };
// What a file of the folder holds after the load.
enum class Held {
  kAbsent,
  kFresh,           // a new save of the defaults
  kSave,            // the valid save as it was
  kBackup,          // the valid backup as it was
  kDamagedSave,
  kDamagedBackup,
  kOtherVersion,
  kUnreadable,      // the folder that stood at the save path
};

// One row of the table: the state of the two files before the load, and everything expected after
// it.
struct LoadCase {
  FileState save;
  FileState backup;  // kMissing, kValid or kDamaged
  Shown box;
  Held atSave, atBackup, crc, crc1, v133;
  // Also decides what WasRecreated must return: true for null, false for a name.
  const char* loaded;  // the first profile's name, or null for the defaults
  // Null leaves the log unchecked for this row.
  const char* logLine;
};

using F = FileState;
using S = Shown;
using H = Held;
// The rows share a few rules. A good save loads whatever the state of its backup here, and a
// damaged backup beside it stays in place without a box. A file that fails is moved to save.crc,
// or to save.crc_1 when that name is taken: with both damaged, the save gets the first name and
// the backup the second. Restoring moves the backup instead of copying it, so save.rms_ is gone
// afterwards.
const LoadCase kLoadCases[] = {
    // save, backup, box; then save.rms, save.rms_, save.crc, save.crc_1, save.rms.v133 after the
    // load; the profile loaded; a line of the log
    {F::kMissing, F::kMissing, S::kNone, H::kFresh, H::kAbsent, H::kAbsent, H::kAbsent, H::kAbsent, nullptr,
     "Savegame doesn't exist. Recreating!: "},
    // An interrupted save: the backup is all there is, and the player is told so.
    {F::kMissing, F::kValid, S::kInterrupted, H::kBackup, H::kAbsent, H::kAbsent, H::kAbsent, H::kAbsent, "Backed",
     "Savegame doesn't exist. Restoring from backup: "},
    {F::kMissing, F::kDamaged, S::kReset, H::kFresh, H::kAbsent, H::kDamagedBackup, H::kAbsent, H::kAbsent, nullptr,
     "Restoring savegame from backup failed"},
    {F::kValid, F::kMissing, S::kNone, H::kSave, H::kAbsent, H::kAbsent, H::kAbsent, H::kAbsent, "Saved",
     nullptr},
    {F::kValid, F::kValid, S::kNone, H::kSave, H::kBackup, H::kAbsent, H::kAbsent, H::kAbsent, "Saved",
     nullptr},
    {F::kValid, F::kDamaged, S::kNone, H::kSave, H::kDamagedBackup, H::kAbsent, H::kAbsent, H::kAbsent, "Saved",
     nullptr},
    {F::kDamaged, F::kMissing, S::kReset, H::kFresh, H::kAbsent, H::kDamagedSave, H::kAbsent, H::kAbsent, nullptr,
     "Cannot find backup file"},
    {F::kDamaged, F::kValid, S::kRestored, H::kBackup, H::kAbsent, H::kDamagedSave, H::kAbsent, H::kAbsent, "Backed",
     "Savegame successfully restored from backup"},
    {F::kDamaged, F::kDamaged, S::kReset, H::kFresh, H::kAbsent, H::kDamagedSave, H::kDamagedBackup, H::kAbsent, nullptr,
     "Restoring savegame from backup failed"},
    {F::kUnreadable, F::kMissing, S::kReset, H::kFresh, H::kAbsent, H::kUnreadable, H::kAbsent, H::kAbsent, nullptr,
     "Unable to read savegame "},
    {F::kUnreadable, F::kValid, S::kRestored, H::kBackup, H::kAbsent, H::kUnreadable, H::kAbsent, H::kAbsent, "Backed",
     "Unable to read savegame "},
    {F::kUnreadable, F::kDamaged, S::kReset, H::kFresh, H::kAbsent, H::kUnreadable, H::kDamagedBackup, H::kAbsent, nullptr,
     "Restoring savegame from backup failed"},
    // A save of another version is kept aside; a good backup of this version loads in its place,
    // a damaged one is kept aside too.
    {F::kOtherVersion, F::kMissing, S::kOtherVersion, H::kFresh, H::kAbsent, H::kAbsent, H::kAbsent, H::kOtherVersion, nullptr,
     "Unable to load RMS.. invalid version# or Magic#"},
    {F::kOtherVersion, F::kValid, S::kOtherVersionRestored, H::kBackup, H::kAbsent, H::kAbsent, H::kAbsent, H::kOtherVersion,
     "Backed", "Savegame restored from the backup of this version"},
    {F::kOtherVersion, F::kDamaged, S::kOtherVersion, H::kFresh, H::kAbsent, H::kDamagedBackup, H::kAbsent, H::kOtherVersion,
     nullptr, "Unable to load RMS.. invalid version# or Magic#"},
};

std::string Describe(const LoadCase& c) {
  // Indexed by the value of FileState, so the order must follow that enum. A row with kDamaged and
  // kValid reads "save damaged, backup valid".
  const char* const saves[] = {"missing", "valid", "damaged", "unreadable", "other version"};
  return std::string("save ") + saves[static_cast<int>(c.save)] + ", backup " + saves[static_cast<int>(c.backup)];
}

TEST_F(GameRmsTest, EveryStateOfTheSaveAndItsBackupLoadsAsTheTableSays) {
  std::string damagedSave = ValidImage("Damaged");
  // Offset 1000 lies in the text of the first slot (306 to 1055), so magic and version stay intact
  // and the file counts as damaged, not as one of another version.
  damagedSave[1000] ^= 0x01;  // fails the checksum
  std::string damagedBackup = ValidImage("Two");
  // A second kind of damage: the header is whole, but the file ends before the block does.
  damagedBackup.resize(kBlock - 10);  // too short
  std::string otherVersion = ValidImage("Old");
  PutU32(otherVersion, 4, 133);
  // The checksum covers the version field, so it is restamped to leave the version as the only
  // thing wrong.
  otherVersion = Stamped(otherVersion);
  const std::string save = ValidImage("Saved");
  const std::string backup = ValidImage("Backed");

  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(Describe(c));
    // A new folder for each row, since a save.crc left by an earlier row would push the next
    // damaged file to save.crc_1.
    TempDir folder;
    const std::string savePath = folder.File("save.rms");
    switch (c.save) {
      case FileState::kValid: Write(savePath, save); break;
      case FileState::kDamaged: Write(savePath, damagedSave); break;
      case FileState::kOtherVersion: Write(savePath, otherVersion); break;
      case FileState::kUnreadable:
        // A folder stands in for a save that exists but cannot be read (tests run as root, so
        // file permissions cannot make one).
        ASSERT_EQ(mkdir(savePath.c_str(), 0755), 0);
        // The file inside shows later that the folder was moved with its contents and neither
        // emptied nor replaced.
        Write(savePath + "/inside", "player data");
        break;
      case FileState::kMissing: break;
    }
    if (c.backup == FileState::kValid) Write(folder.File("save.rms_"), backup);
    if (c.backup == FileState::kDamaged) Write(folder.File("save.rms_"), damagedBackup);

    boxes_.boxes.clear();
    log_.Clear();
    TestRMS store(folder.Path(), "save.rms");
    store.SetMessageBoxSink(&boxes_);
    store.Load();

    // In the order of Shown. Each text is only a part of the message, enough to tell the boxes
    // apart.
    const std::wstring texts[] = {L"", L"successfully restored from backup", L"is being reset",
                                  L"another version", L"The last save was interrupted before it was complete",
                                  L"continues from its backup of this version"};
    if (c.box == Shown::kNone) {
      EXPECT_TRUE(boxes_.boxes.empty());
    } else {
      ASSERT_EQ(boxes_.boxes.size(), 1u);
      EXPECT_NE(boxes_.boxes[0].text.find(texts[static_cast<int>(c.box)]), std::wstring::npos);
    }
    // A failed ASSERT in here leaves only the lambda, so the other names of the row are still
    // checked.
    const auto expectHeld = [&](const char* name, Held held) {
      SCOPED_TRACE(name);
      const std::string path = folder.File(name);
      switch (held) {
        case Held::kAbsent: EXPECT_FALSE(Exists(path)); return;
        case Held::kSave: EXPECT_EQ(ReadFileBytes(path), save); return;
        case Held::kBackup: EXPECT_EQ(ReadFileBytes(path), backup); return;
        case Held::kDamagedSave: EXPECT_EQ(ReadFileBytes(path), damagedSave); return;
        case Held::kDamagedBackup: EXPECT_EQ(ReadFileBytes(path), damagedBackup); return;
        case Held::kOtherVersion: EXPECT_EQ(ReadFileBytes(path), otherVersion); return;
        case Held::kUnreadable: EXPECT_EQ(ReadFileBytes(path + "/inside"), "player data"); return;
        case Held::kFresh: {
          const std::string fresh = ReadFileBytes(path);
          ASSERT_EQ(fresh.size(), kBlock);
          EXPECT_EQ(U32At(fresh, 12), ReferenceChecksum(fresh));
          EXPECT_EQ(U32At(fresh, 298), 0u);  // no profiles
          return;
        }
      }
    };
    expectHeld("save.rms", c.atSave);
    expectHeld("save.rms_", c.atBackup);
    expectHeld("save.crc", c.crc);
    expectHeld("save.crc_1", c.crc1);
    expectHeld("save.rms.v133", c.v133);

    EXPECT_TRUE(store.IsLoaded());
    EXPECT_EQ(store.WasRecreated(), c.loaded == nullptr);
    if (c.loaded) {
      EXPECT_EQ(store.GetProfileName(0), c.loaded);
    } else {
      EXPECT_EQ(store.GetProfileCount(), 0);
    }
    if (c.logLine) {
      EXPECT_TRUE(log_.Contains(c.logLine)) << c.logLine;
    }
  }
}

// Works on the one StrMan instance of the process and clears it at the end, because other tests
// expect the built-in texts that are used when a key is absent.
TEST_F(GameRmsTest, BoxTextsComeFromTheStringTable) {
  const std::string good = ValidImage("Backed");
  lang::StrMan& strings = lang::StrMan::Instance();
  const auto restoreWithTexts = [&](std::initializer_list<const char*> keys) {
    strings.Clear();
    for (const char* key : keys) {
      // Each text equals its key, so the box itself shows which entry was looked up.
      strings.Insert(key, std::make_unique<lang::StrEntry>(lang::StrEntry{Utf8ToWideKey(key), key}));
    }
    boxes_.boxes.clear();
    // Ten bytes cannot be a save, so the load falls back to the good backup.
    Write(SavePath(), good.substr(0, 10));
    Write(BackupPath(), good);
    NewStore()->Load();
    // Takes away the set-aside file so that the second round starts from the same folder as the
    // first.
    unlink(dir_.File("save.crc").c_str());
    // Returns a blank box unless exactly one was shown, so the comparisons below fail instead of
    // indexing an empty vector.
    return boxes_.boxes.size() == 1 ? boxes_.boxes[0] : FakeMessageBox::Box{};
  };
  const FakeMessageBox::Box general = restoreWithTexts({"CORRUPT_SAVE_HEADER", "CORRUPT_SAVE_MSG"});
  EXPECT_EQ(general.title, L"CORRUPT_SAVE_HEADER");
  EXPECT_EQ(general.text, L"CORRUPT_SAVE_MSG");
  // Both pairs of keys are present now, and the more specific pair must win.
  const FakeMessageBox::Box specific =
      restoreWithTexts({"CORRUPT_SAVE_HEADER", "CORRUPT_SAVE_MSG", "CORRUPT_SAVE_RECOVERED_HEADER",
                        "CORRUPT_SAVE_RECOVERED_MSG"});
  EXPECT_EQ(specific.title, L"CORRUPT_SAVE_RECOVERED_HEADER");
  EXPECT_EQ(specific.text, L"CORRUPT_SAVE_RECOVERED_MSG");
  strings.Clear();
}

TEST_F(GameRmsTest, SaveOfAnotherVersionIsKeptAsideAndNeverOverwritten) {
  const std::string valid = ValidImage("Old");
  std::string version133 = valid;
  PutU32(version133, 4, 133);
  std::string otherMagic = valid;
  otherMagic[0] = 'X';
  const struct {
    std::string image;
    // The suffix comes from the version field even if the magic is the part that differs, hence
    // v134 for the second case.
    std::string keptAs;
  } cases[] = {{Stamped(version133), "save.rms.v133"}, {Stamped(otherMagic), "save.rms.v134"}};
  // Both cases use dir_, so the second starts with the backup the first one left, a save without
  // profiles. Its profile count is therefore 0 as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keptAs);
    boxes_.boxes.clear();
    Write(SavePath(), c.image);
    auto store = NewStore();
    store->Load();
    EXPECT_EQ(store->codes, std::vector<int>{5});
    EXPECT_TRUE(log_.Contains("Unable to load RMS.. invalid version# or Magic#"));
    EXPECT_EQ(store->GetProfileCount(), 0);
    EXPECT_EQ(ReadFileBytes(dir_.File(c.keptAs)), c.image);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_NE(boxes_.boxes[0].text.find(L"another version"), std::wstring::npos);
    // Saving again touches neither the kept file nor takes it as the backup.
    ASSERT_TRUE(store->AddProfile("New", "", ""));
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadFileBytes(dir_.File(c.keptAs)), c.image);
    // The backup must come from the save that the load put in place, not from the file of the
    // other version.
    EXPECT_NE(ReadFileBytes(BackupPath()), c.image);
  }
}

// Neither file of another version is ever saved over: each is kept under a name of its own,
// named in the one box by its file name only, and later saves leave them as they are.
TEST_F(GameRmsTest, FilesOfOtherVersionsBesideTheSaveAreKeptByteForByte) {
  std::string older = ValidImage("Older");
  PutU32(older, 4, 133);
  older = Stamped(older);
  std::string newer = ValidImage("Newer");
  PutU32(newer, 4, 135);
  newer = Stamped(newer);
  const std::string current = ValidImage("Current");
  struct Case {
    const char* what;
    const std::string& save;
    const std::string& backup;
    // The pointers and the references above refer to the images declared before the table, which
    // must outlive it.
    std::vector<std::pair<std::string, const std::string*>> kept;
    const char* loaded;  // the first profile, or null for a new game
    // The newline in front pins the start of the list. With two files the save is named first,
    // then the backup after a comma.
    const wchar_t* named;
  };
  const Case cases[] = {
      {"both of other versions", newer, older, {{"save.rms.v135", &newer}, {"save.rms_.v133", &older}}, nullptr,
       L"\nsave.rms.v135, save.rms_.v133\n"},
      {"a save of this version, a backup of another", current, older, {{"save.rms_.v133", &older}}, "Current",
       L"\nsave.rms_.v133"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    Write(folder.File("save.rms"), c.save);
    Write(folder.File("save.rms_"), c.backup);
    boxes_.boxes.clear();
    TestRMS store(folder.Path(), "save.rms");
    store.SetMessageBoxSink(&boxes_);
    store.Load();
    if (c.loaded) {
      EXPECT_EQ(store.GetProfileName(0), c.loaded);
    } else {
      EXPECT_EQ(store.GetProfileCount(), 0);
    }
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    // The box text is wide and is converted so that a failure prints it readably.
    EXPECT_NE(boxes_.boxes[0].text.find(c.named), std::wstring::npos) << WideToUtf8(boxes_.boxes[0].text);
    EXPECT_EQ(boxes_.boxes[0].text.find(Utf8ToWide(folder.Path())), std::wstring::npos) << "no folder in the box";
    // The first save makes the loaded file the backup and the second overwrites that backup, so a
    // file left under either name would be lost within these rounds.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(store.AddProfile("New" + std::to_string(i), "", ""));
      ASSERT_TRUE(store.Save());
    }
    for (const auto& [name, bytes] : c.kept) EXPECT_EQ(ReadFileBytes(folder.File(name)), *bytes) << name;
    // The notice belongs to the load; the saves after it add no box.
    EXPECT_EQ(boxes_.boxes.size(), 1u);
  }
}

// Left at the save path, the file would become the backup at the next save and be overwritten
// at the one after: the store runs on defaults instead and saves nothing.
TEST_F(GameRmsTest, SaveOfAnotherVersionThatCannotBeMovedIsLeftAlone) {
  std::string version133 = ValidImage("Old");
  PutU32(version133, 4, 133);
  version133 = Stamped(version133);
  Write(SavePath(), version133);
  // The second run meets the same file and the same refusal, which shows that the first left
  // nothing behind that changes the outcome.
  for (const char* run : {"first run", "restart"}) {
    SCOPED_TRACE(run);
    boxes_.boxes.clear();
    log_.Clear();
    auto store = NewStore();
    // Only the move that sets the file aside is refused; moves to other names still go through to
    // the base.
    store->failMovesTo = ".v133";
    store->Load();
    EXPECT_TRUE(log_.Contains("Unable to keep " + SavePath() + " as " + SavePath() + ".v133"));
    EXPECT_TRUE(log_.Contains("Savegame of another version left at " + SavePath() +
                              "; nothing is saved in this session"));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_NE(boxes_.boxes[0].text.find(L"another version"), std::wstring::npos);
    EXPECT_NE(boxes_.boxes[0].text.find(L"nothing is saved"), std::wstring::npos);
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->GetProfileCount(), 0);
    // Profiles can still be added in memory; only writing is off.
    ASSERT_TRUE(store->AddProfile("New", "", ""));
    EXPECT_FALSE(store->Save());
    // Asked twice because the refusal has to last for the whole session, not just for the first
    // attempt.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ReadFileBytes(SavePath()), version133);
    EXPECT_FALSE(Exists(BackupPath()));
    EXPECT_FALSE(Exists(dir_.File("save.tmp")));
  }
  // Once the move works, the file is kept aside as it was.
  NewStore()->Load();
  EXPECT_EQ(ReadFileBytes(dir_.File("save.rms.v133")), version133);
}

TEST_F(GameRmsTest, FailedChunkLoadCountsAsDamaged) {
  auto maker = NewStore();
  maker->withChunk = true;
  maker->Load();
  maker->AddProfile("Good", "", "");
  // This save turns the file without a profile into the backup, so a second one is needed before
  // the backup holds "Good".
  ASSERT_TRUE(maker->Save());
  ASSERT_TRUE(maker->Save());  // the good file is now also the backup
  std::string badChunk = ReadFileBytes(SavePath());
  PutU32(badChunk, kBlock, 0xBAD);
  // With a matching checksum the file passes every check before the chunks, and only the wrong
  // marker can fail it.
  badChunk = Stamped(badChunk);
  Write(SavePath(), badChunk);

  auto store = NewStore();
  store->withChunk = true;
  store->Load();
  // Reported once: the backup loads without a report of its own.
  EXPECT_EQ(store->codes, std::vector<int>{5});
  EXPECT_EQ(store->GetProfileName(0), "Good");
  EXPECT_FALSE(store->WasRecreated());
  EXPECT_EQ(ReadFileBytes(dir_.File("save.crc")), badChunk);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  // The full built-in text, as this test puts no entry in the string table.
  EXPECT_EQ(boxes_.boxes[0].text,
            L"Your profile has been corrupted and successfully restored from backup.");
}

// Fields that would lead outside an array or a string reject the file, while a volume out of range
// is only pulled back and the rest of the save is kept.
TEST_F(GameRmsTest, OutOfRangeFieldsAreRejectedOrClamped) {
  const std::string valid = ValidImage("Someone");
  std::string countEight = valid;
  // One more than the seven slots of the block.
  PutU32(countEight, 298, 8);
  std::string negativeCount = valid;
  // Reads as -1 when taken as a signed number, so a check of the upper limit alone would let it
  // through.
  PutU32(negativeCount, 298, 0xFFFFFFFF);
  std::string longName = valid;
  // Fills the 250 bytes of the field completely and so leaves no terminator; the language below
  // gets the same treatment.
  std::memset(&longName[306], 'A', 250);
  std::string longLanguage = valid;
  std::memset(&longLanguage[48], 'e', 250);
  for (const std::string& image : {countEight, negativeCount, longName, longLanguage}) {
    boxes_.boxes.clear();
    Write(SavePath(), Stamped(image));
    // Here the helper loads the image just written. There is no backup in the folder, so each
    // rejection ends in a reset.
    auto store = FreshStore();
    EXPECT_EQ(store->codes, std::vector<int>{6});
    EXPECT_TRUE(store->WasRecreated());
    EXPECT_EQ(store->GetProfileCount(), 0);
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    unlink(dir_.File("save.crc").c_str());
  }
  std::string loud = valid;
  PutFloat(loud, 36, 250.0f);
  PutFloat(loud, 40, -3.0f);
  // NaN compares false with both limits, so an ordinary pair of comparisons would pass it on. It
  // has to come out as 0.
  PutFloat(loud, 44, std::numeric_limits<float>::quiet_NaN());
  Write(SavePath(), Stamped(loud));
  auto store = FreshStore();
  EXPECT_FALSE(store->WasRecreated());
  EXPECT_EQ(store->GetHeader().soundVolume, 100.0f);
  EXPECT_EQ(store->GetHeader().musicVolume, 0.0f);
  EXPECT_EQ(store->GetHeader().voiceVolume, 0.0f);
}

// ---- saving ----

TEST_F(GameRmsTest, SaveRotatesThePreviousFileToTheBackup) {
  auto store = FreshStore();
  // This is the save of defaults that loading wrote, and the next Save must keep it as the backup
  // byte for byte.
  const std::string first = ReadFileBytes(SavePath());
  store->AddProfile("Later", "", "");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFileBytes(BackupPath()), first);
  EXPECT_FALSE(Exists(dir_.File("save.tmp")));
}

// Goes through four ways a save can fail and checks after each that neither the save nor its
// backup was touched. Code 9 is reported when the temporary file cannot be opened and code 10 when
// its content cannot be written.
TEST_F(GameRmsTest, FailedTemporaryWriteLeavesThePreviousSave) {
  auto store = FreshStore();
  store->AddProfile("Kept", "", "");
  ASSERT_TRUE(store->Save());
  const std::string saved = ReadFileBytes(SavePath());
  const std::string backup = ReadFileBytes(BackupPath());
  store->AddProfile("Lost", "", "");
  const auto expectKept = [&] {
    EXPECT_EQ(ReadFileBytes(SavePath()), saved);
    EXPECT_EQ(ReadFileBytes(BackupPath()), backup);
  };

  // The temporary file cannot be opened.
  ASSERT_EQ(mkdir(dir_.File("save.tmp").c_str(), 0700), 0);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->codes, std::vector<int>{9});
  expectKept();
  // Frees the name again; otherwise the link below could not be created.
  rmdir(dir_.File("save.tmp").c_str());

  // A link in its place is refused, never followed to the file it names.
  const std::string target = dir_.File("elsewhere.txt");
  Write(target, "not the game's");
  ASSERT_EQ(symlink(target.c_str(), dir_.File("save.tmp").c_str()), 0);
  // Cleared before each attempt so that the comparison sees the codes of that attempt alone.
  store->codes.clear();
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->codes, std::vector<int>{9});
  EXPECT_EQ(ReadFileBytes(target), "not the game's");
  EXPECT_EQ(log_.Count(MSG_WARNING, "Refusing to write " + dir_.File("save.tmp") + ": a symbolic link"), 1);
  expectKept();
  unlink(dir_.File("save.tmp").c_str());

  // The temporary file opens but the disk takes only part of it.
  {
    // A limit of 1000 bytes is far below the block, so the file opens and the write then breaks
    // off. The braces end the limit before the checks that follow.
    ScopedFileSizeLimit full(1000);
    ASSERT_TRUE(full.Applied());
    store->codes.clear();
    EXPECT_FALSE(store->Save());
  }
  EXPECT_EQ(store->codes, std::vector<int>{10});
  expectKept();
  EXPECT_FALSE(Exists(dir_.File("save.tmp")));

  // The chunks cannot be written.
  store->withChunk = true;
  // Takes effect because withChunk is on as well. The block is written normally and the failure
  // comes only after it.
  store->failChunkSave = true;
  store->codes.clear();
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->codes, std::vector<int>{10});
  expectKept();

  // A new store reads from disk, so "Lost", which was only ever in memory, must not appear.
  auto reloaded = NewStore();
  reloaded->Load();
  EXPECT_EQ(reloaded->GetProfileCount(), 1);
  EXPECT_EQ(reloaded->GetProfileName(0), "Kept");
}

// The player hears of a failing disk once, with where and why; a save that works in between makes
// the next failure heard again. Every save point tries.
TEST_F(GameRmsTest, AFailedSaveIsToldOnceUntilASaveWorkedInBetween) {
  auto store = FreshStore();
  const std::string tmp = dir_.File("save.tmp");
  // A folder at the path of the temporary file makes opening it fail with EISDIR, and removing it
  // lets the next save work again.
  const auto failTwice = [&] {
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    rmdir(tmp.c_str());
  };
  failTwice();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, L"Savegame Error");
  // The box names the path and the system's reason, joined as "path: reason".
  const std::wstring why = Utf8ToWide(tmp + ": " + std::strerror(EISDIR));
  EXPECT_NE(boxes_.boxes[0].text.find(L"Your progress could not be saved!\n" + why + L"\n"), std::wstring::npos)
      << WideToUtf8(boxes_.boxes[0].text);
  // Both attempts reach the log, though only the first showed a box.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to open " + tmp), 2);
  // The success in between shows nothing itself, but it makes the next failure count as new.
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  failTwice();
  EXPECT_EQ(boxes_.boxes.size(), 2u);
}

// Without a user folder the save path would name a file in the working folder, the game's own:
// the store keeps the session in memory and writes nowhere.
TEST_F(GameRmsTest, WithoutAUserFolderNothingIsReadOrWritten) {
  // Makes dir_ the working folder, where a bare "save.rms" would resolve to the file written
  // below.
  ScopedWorkingFolder game(dir_.Path());
  Write(dir_.File("save.rms"), ValidImage("Someone else's"));
  const std::string before = ReadFileBytes(dir_.File("save.rms"));
  TestRMS store("", "save.rms");
  store.SetMessageBoxSink(&boxes_);
  store.Load();
  EXPECT_TRUE(store.IsLoaded());
  EXPECT_EQ(store.GetProfileCount(), 0);
  EXPECT_TRUE(store.AddProfile("Ada", "english", ""));
  EXPECT_FALSE(store.Save());
  std::string copy;
  EXPECT_FALSE(store.SaveSnapshot(&copy));
  EXPECT_EQ(ReadFileBytes(dir_.File("save.rms")), before);
  // These are the names that a save or a snapshot would have created beside save.rms.
  for (const char* name : {"save.rms_", "save.tmp", "save.rms_1"}) EXPECT_FALSE(Exists(dir_.File(name))) << name;
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Savegame not written: there is no user folder"));
  // In contrast to a failing disk, this case is only logged.
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(GameRmsTest, SaveSnapshotSkipsExistingNames) {
  auto store = FreshStore();
  // Occupies the first number, so the snapshot has to move on to _2 and the one after it to _3.
  Write(SavePath() + "_1", "taken");
  const std::string saved = ReadFileBytes(SavePath());
  store->AddProfile("Copied", "", "");
  std::string name;
  ASSERT_TRUE(store->SaveSnapshot(&name));
  EXPECT_EQ(name, SavePath() + "_2");
  // A snapshot must not change where later saves go.
  EXPECT_EQ(store->GetSavePath(), SavePath());
  EXPECT_EQ(ReadFileBytes(SavePath() + "_1"), "taken");
  // The new profile goes into the copy only; the save on disk stays as it was.
  EXPECT_EQ(ReadFileBytes(SavePath()), saved);
  EXPECT_EQ(ReadFileBytes(name).size(), kBlock);
  ASSERT_TRUE(store->SaveSnapshot(&name));
  EXPECT_EQ(name, SavePath() + "_3");
}

// ---- profiles ----

TEST_F(GameRmsTest, AnEighthProfileIsRefusedAndChangesNothing) {
  auto store = FreshStore();
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(store->AddProfile("P" + std::to_string(i), "", ""));
  // Selects a profile that is not the last one added, so that a change of the current index would
  // show in the comparison.
  store->SelectProfile(2);
  std::vector<char> before(kBlock);
  // A copy of the whole block catches any field that a refused call writes before it gives up.
  std::memcpy(before.data(), &store->GetHeader(), kBlock);
  EXPECT_FALSE(store->AddProfile("Eighth", "", ""));
  EXPECT_TRUE(log_.Contains("Unable to add a profile.. delete one first!"));
  EXPECT_EQ(std::memcmp(before.data(), &store->GetHeader(), kBlock), 0);
}

TEST_F(GameRmsTest, ARefusedLongNameChangesNothing) {
  auto store = FreshStore();
  ASSERT_TRUE(store->AddProfile("First", "", ""));
  // Adding "First" already recorded a clear, which would hide whether the refused calls cause one.
  store->cleared.clear();
  std::vector<char> before(kBlock);
  std::memcpy(before.data(), &store->GetHeader(), kBlock);
  // A field has 250 bytes, one of them for the terminator, so 249 characters is the longest text
  // that fits.
  EXPECT_FALSE(store->AddProfile(std::string(250, 'n'), "", ""));
  // The name is fine and only the last argument is too long, so every argument must be checked
  // before the slot is cleared or filled.
  EXPECT_FALSE(store->AddProfile("Fine", "", std::string(250, 'l')));
  EXPECT_EQ(std::memcmp(before.data(), &store->GetHeader(), kBlock), 0);
  EXPECT_TRUE(store->cleared.empty());
  EXPECT_EQ(store->GetCurrentProfileName(), "First");
  EXPECT_TRUE(store->AddProfile(std::string(249, 'n'), "", ""));
}

TEST_F(GameRmsTest, AddProfileFillsTheSlot) {
  auto store = FreshStore();
  store->GetHeader().profiles[0].values[5] = 77;  // stale bytes of an earlier profile
  ASSERT_TRUE(store->AddProfile("Alice", "english", "LOC"));
  // The callback for a cleared slot is told its index, so a derived store can clear data of its
  // own for that slot.
  EXPECT_EQ(store->cleared, std::vector<int>{0});
  EXPECT_TRUE(log_.Contains("Adding profile Alice [ english] to index 0"));
  const GameRMS::PROFILE_DATA* profile = store->GetCurrentProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_STREQ(profile->language, "english");
  EXPECT_STREQ(profile->locText, "LOC");
  EXPECT_EQ(profile->values[5], 0);
  // In an empty slot this number is 10000, so adding a profile does more than fill in the three
  // texts.
  EXPECT_EQ(profile->records[0][2], 0);
}

// Checks a name without adding it. Length, visible content and duplicates have a code each, and a
// valid name reports nothing.
TEST_F(GameRmsTest, CheckProfileNameCodes) {
  auto store = FreshStore();
  ASSERT_TRUE(store->AddProfile("Alice", "", ""));
  // A name of spaces and control characters, or of bytes that are not UTF-8, gives 13. Duplicates
  // are compared without regard to case or surrounding blanks, so "  alice" with a tab clashes
  // with "Alice" and gives 14.
  const struct {
    std::string name;
    int code;
  } cases[] = {
      {"", 11},
      {std::string(249, 'x'), 12},
      {"   ", 13},
      {" \t\r\n\v\f", 13},
      {"\xFF\xFF", 13},
      {"aLiCe", 14},
      {"  alice\t", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->codes.clear();
    EXPECT_FALSE(store->CheckProfileName(c.name));
    EXPECT_EQ(store->codes, std::vector<int>{c.code});
  }
  store->codes.clear();
  // The limit here is 248 characters, one less than AddProfile itself accepts.
  EXPECT_TRUE(store->CheckProfileName(std::string(248, 'x')));
  EXPECT_TRUE(store->CheckProfileName("Bob"));
  EXPECT_TRUE(store->CheckProfileNameWide(L"B\u00f6b"));
  EXPECT_TRUE(store->codes.empty());
}

// The current profile counts as a developer's when its name begins with the configured one,
// whatever the case. "SO_MY_TRICKSET_2" matches, while "so_my_trick" is too short to.
TEST_F(GameRmsTest, DeveloperProfileNameIsASetting) {
  auto store = FreshStore();
  EXPECT_EQ(app_.GetCheatProfileName(), "so_my_trickset");
  const struct {
    std::string name;
    bool cheat;
  } cases[] = {{"so_my_trickset", true}, {"SO_MY_TRICKSET_2", true}, {"so_my_trick", false},
               {"player", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(store->AddProfile(c.name, "", ""));
    EXPECT_EQ(store->IsCheatProfile(), c.cheat);
    // Removes the profile again so that each case starts empty and uses slot 0.
    store->DeleteProfile(0);
  }
  // The setting is looked up at each call, so the old name stops matching at once.
  app_.textConfig["CheatProfileName"] = "tester";
  ASSERT_TRUE(store->AddProfile("so_my_trickset", "", ""));
  EXPECT_FALSE(store->IsCheatProfile());
  ASSERT_TRUE(store->AddProfile("Tester1", "", ""));
  EXPECT_TRUE(store->IsCheatProfile());
  app_.textConfig["CheatProfileName"] = "";
  ASSERT_TRUE(store->AddProfile("tester", "", ""));
  EXPECT_FALSE(store->IsCheatProfile());
  EXPECT_FALSE(store->SetCheatFlag(true));  // the base store never toggles it
}

// Deleting closes the gap by moving later slots down, and the current index has to follow the
// profile it pointed to.
TEST_F(GameRmsTest, DeletingProfilesMovesSlotsAndTheCurrentIndex) {
  auto store = FreshStore();
  for (const char* name : {"A", "B", "C", "D"}) ASSERT_TRUE(store->AddProfile(name, "", ""));
  store->SelectProfile(3);
  store->SetProfileValue(1, 4);
  // Slot 3 moves to slot 2, so the index goes from 3 to 2 and still means "D", whose values move
  // along with it.
  store->DeleteProfile(2);
  EXPECT_EQ(store->deleted, std::vector<int>{2});
  EXPECT_EQ(store->GetProfileCount(), 3);
  EXPECT_EQ(store->GetCurrentProfileIndex(), 2);
  EXPECT_EQ(store->GetCurrentProfileName(), "D");
  EXPECT_EQ(store->GetProfileValue(1), 4);
  EXPECT_TRUE(log_.Contains("Deleting profile 2, 3 profiles left"));

  store->SelectProfile(0);
  // Deleting the current profile selects no other: the index becomes -1, even though "B" now
  // stands in slot 0.
  store->DeleteProfile(0);
  EXPECT_EQ(store->GetCurrentProfileIndex(), -1);
  EXPECT_EQ(store->GetCurrentProfile(), nullptr);
  EXPECT_EQ(store->GetCurrentProfileName(), "");
  EXPECT_EQ(store->GetProfileName(0), "B");

  // Two profiles are left, so the valid indexes are 0 and 1. Both 5 and 2 are refused with a log
  // line and change nothing.
  store->DeleteProfile(5);
  store->SelectProfile(2);
  EXPECT_EQ(log_.Count("Invalid profile ID "), 2);
  EXPECT_EQ(store->GetProfileCount(), 2);
}

TEST_F(GameRmsTest, ProfileValuesAndVolumesStayInRange) {
  auto store = FreshStore();
  EXPECT_EQ(store->GetProfileValue(0), 0);  // no profile yet
  // Without a profile the write is dropped; the last check of value 0 would show it if it had got
  // into the slot.
  store->SetProfileValue(0, 1);
  ASSERT_TRUE(store->AddProfile("V", "", ""));
  store->SetProfileValue(2999, 11);
  // One past the last index. Writes outside 0 to 2999 are ignored and reads there give 0.
  store->SetProfileValue(3000, 12);
  store->SetProfileValue(-1, 5);
  EXPECT_EQ(store->GetProfileValue(2999), 11);
  EXPECT_EQ(store->GetProfileValue(3000), 0);
  EXPECT_EQ(store->GetProfileValue(-1), 0);
  EXPECT_EQ(store->GetProfileValue(0), 0);

  const struct {
    float in;
    // The setter applies the same limits as loading a file: 0 to 100, with NaN stored as 0.
    float stored;
  } volumes[] = {{-3.0f, 0.0f}, {250.0f, 100.0f}, {42.5f, 42.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& v : volumes) {
    store->SetMusicVolume(v.in);
    EXPECT_EQ(store->GetHeader().musicVolume, v.stored);
  }
}

// The store belongs to the application, so Instance gives null until the application has been
// handed one.
TEST_F(GameRmsTest, InstanceIsTheApplicationsStore) {
  EXPECT_EQ(GameRMS::Instance(), nullptr);
  app_.SetGameRMS(NewStore());
  EXPECT_EQ(GameRMS::Instance(), app_.GetGameRMS());
}

TEST_F(GameRmsTest, ProfilesNeedALoadedStore) {
  auto store = NewStore();
  store->Reset();
  // The count makes slot 0 look taken, so what refuses access is that Load has not run.
  store->GetHeader().profileCount = 1;
  EXPECT_EQ(store->GetCurrentProfile(), nullptr);
  EXPECT_EQ(store->GetProfileName(0), "");
}

TEST_F(GameRmsTest, SettingsFlagsAndLanguage) {
  auto store = FreshStore();
  EXPECT_TRUE(store->IsFullscreen());
  EXPECT_FALSE(store->UsesSystemCursor());
  store->SetFullscreen(false);
  EXPECT_FALSE(store->IsFullscreen());
  // The default 0x0A without the fullscreen bit 0x02 leaves 0x08; the other bit must survive.
  EXPECT_EQ(store->GetHeader().flags, 0x08u);
  store->SetLanguage(std::string(300, 'z'));
  // The header keeps the 249 characters that fit beside the terminator. A long language is cut,
  // unlike a long profile name, which is refused.
  EXPECT_EQ(store->GetLanguage(), std::string(249, 'z'));
  // The language rules receive the name uncut, so the two can differ for a name this long.
  EXPECT_EQ(lang::Rules::Instance().GetLanguage(), std::string(300, 'z'));
}

}  // namespace
