// The mini-game save store: records by profile slot, the section it writes and reads (its byte
// layout and damaged input), profiles removed, records dropped, and the suspended store.
#include "hom/minigame/hom_minigame_save_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/data/minigame_data.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "tests/support/app_fakes.h"
#include "tests/support/byte_image.h"
#include "tests/support/probe_minigame_save.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::AbstractMinigameSave;
using hom::HOMMinigameSaveStore;
using RegisterMode = HOMMinigameSaveStore::RegisterMode;
using ProfileRemoval = HOMMinigameSaveStore::ProfileRemoval;
using RecordDrop = HOMMinigameSaveStore::RecordDrop;

// The default type is the one the fixture registers, so a test names another only when the type
// matters.
hom::MinigameInfo MinigameNamed(const std::string& name, const std::string& type = ProbeMinigameSave::kType) {
  hom::MinigameInfo info;
  info.Name = name;
  info.Type = type;
  return info;
}

std::unique_ptr<AbstractMinigameSave> MakeNoRecord(const std::string&, hom::MinigameSaveReader,
                                                   hom::MinigameSaveWriter) {
  return nullptr;
}

// A second record class, to tell which registration made a record.
class OtherMinigameSave : public AbstractMinigameSave {
 public:
  using AbstractMinigameSave::AbstractMinigameSave;
  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, hom::MinigameSaveReader reader,
                                                      hom::MinigameSaveWriter writer) {
    return std::make_unique<OtherMinigameSave>(type, reader, writer);
  }
};

// One record of a written section, as the test reads it back.
struct WrittenRecord {
  std::string type;
  std::string name;
  int32_t profile;
  int32_t value;
  bool operator<(const WrittenRecord& other) const {
    return std::tie(type, name, profile, value) < std::tie(other.type, other.name, other.profile, other.value);
  }
  bool operator==(const WrittenRecord& other) const {
    return std::tie(type, name, profile, value) == std::tie(other.type, other.name, other.profile, other.value);
  }
};

// Copies the bytes because a field may sit at an unaligned offset. The value comes out in the
// machine's own byte order. The caller must keep at + 4 within the string.
uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof(value));
  return value;
}

// The probe records of a section, sorted: the store's order carries no meaning.
std::vector<WrittenRecord> ProbeRecordsOf(const std::string& section) {
  std::vector<WrittenRecord> records;
  EXPECT_EQ(U32At(section, 0), MinigameSectionImage::kSectionTag);
  const uint32_t count = U32At(section, 4);
  size_t at = 8;
  for (uint32_t i = 0; i < count; ++i) {
    // Both texts are fixed fields of 250 bytes padded with zeros; going through c_str() keeps the
    // part before the first zero.
    const std::string type = section.substr(at, 250).c_str();
    const std::string name = section.substr(at + 250, 250).c_str();
    at += 500;
    const int32_t profile = static_cast<int32_t>(U32At(section, at));
    // From the profile on, the offsets are +4 chunk tag, +8 chunk size, +12 value and +16 end tag,
    // which makes a record 520 bytes. The chunk size counts its own tag and size field: 8 for
    // those, 4 for the value and 4 for the end tag give 16.
    EXPECT_EQ(U32At(section, at + 4), MinigameSectionImage::kChunkTag);
    EXPECT_EQ(U32At(section, at + 8), 16u);
    const int32_t value = static_cast<int32_t>(U32At(section, at + 12));
    EXPECT_EQ(U32At(section, at + 16), MinigameSectionImage::kEndTag);
    at += 20;
    records.push_back({type, name, profile, value});
  }
  EXPECT_EQ(at, section.size());
  std::sort(records.begin(), records.end());
  return records;
}

// Sets up what a store needs to pick a record: a game save store whose header names the current
// profile, and the probe type registered in store_. Tests fill records through Capture, turn the
// store into bytes with Saved and feed bytes back with Load.
class HOMMinigameSaveStoreTest : public ::testing::Test {
 protected:
  HOMMinigameSaveStoreTest() {
    dir_.Write("infos/keywords.lua", "Keywords = {}");
    table_ = std::make_unique<KeywordData>();
    auto rms = std::make_unique<HOMGameRMS>(dir_.Path(), "minigames.rms", *table_);
    rms_ = rms.get();
    app_.SetGameRMS(std::move(rms));
    RegisterProbe(store_);
  }
  // Members go in reverse order, so table_ would be destroyed before app_. Taking the save store
  // out of app_ here ends it while the table it was built on still exists.
  ~HOMMinigameSaveStoreTest() override { app_.SetGameRMS(nullptr); }

  static void RegisterProbe(HOMMinigameSaveStore& store) {
    store.Register(ProbeMinigameSave::kType, &ProbeMinigameSave::Create, &ProbeMinigameSave::Read,
                   &ProbeMinigameSave::Write, RegisterMode::kKeep);
  }
  // Slots count from zero. GetRecord takes the current profile from this header, so the slot has
  // to be set before asking for a record. app_ owns what rms_ points at, so this works only while
  // app_ holds that save store.
  void UseSlot(int slot) { rms_->GetHeader().currentProfile = slot; }
  // The slot's record of the mini-game, captured with the value.
  ProbeMinigameSave* Capture(const std::string& name, int slot, int32_t value) {
    UseSlot(slot);
    const hom::MinigameInfo info = MinigameNamed(name);
    auto* record = static_cast<ProbeMinigameSave*>(store_.GetRecord(&info));
    EXPECT_NE(record, nullptr);
    if (!record) return nullptr;
    record->value = value;
    // A fresh record is empty and Save passes over empty ones, so clearing the flag is what lets
    // the value reach the section.
    record->empty = false;
    return record;
  }
  ProbeMinigameSave* Find(const std::string& key) const {
    return static_cast<ProbeMinigameSave*>(store_.FindRecord(key));
  }
  static std::string Saved(HOMMinigameSaveStore& store) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(store.Save(file));
    return WrittenBytes(file);
  }
  bool Load(const std::string& bytes, vfs::FileData* data) {
    FillFileData(*data, bytes);
    return store_.Load(*data);
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
  HOMGameRMS* rms_ = nullptr;
  HOMMinigameSaveStore store_;
};

TEST_F(HOMMinigameSaveStoreTest, OneRecordByteForByte) {
  Capture("gate", 0, 0x01020304);
  // The tags are spelled out as numbers rather than taken from MinigameSectionImage, so a change
  // to its constants cannot change this expectation along with it.
  const std::string expected = ByteImage()
                                   .U32(0x484D4701)
                                   .U32(1)
                                   .Field("probe", 250)
                                   .Field("gate", 250)
                                   .I32(0)
                                   .U32(0x43484E4B)
                                   .U32(16)
                                   .U32(0x01020304)
                                   .U32(0x454F4301)
                                   .Bytes();
  EXPECT_EQ(Saved(store_), expected);
}

TEST_F(HOMMinigameSaveStoreTest, LongTextsAreCutToLeaveTheirZero) {
  const std::string longType(300, 't');
  store_.Register(longType, &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write,
                  RegisterMode::kKeep);
  // length is what the name has, kept is what the 250-byte field holds of it. The edge is 249: a
  // name of 249 fits whole with one zero after it, and one of 250 loses its last character to that
  // zero.
  const struct {
    size_t length;
    size_t kept;
  } cases[] = {{1, 1}, {248, 248}, {249, 249}, {250, 249}, {300, 249}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // Drops the last pass's record but keeps the registrations, so longType stays known.
    store_.Clear();
    const hom::MinigameInfo info = MinigameNamed(std::string(c.length, 'n'), longType);
    AbstractMinigameSave* record = store_.GetRecord(&info);
    ASSERT_NE(record, nullptr);
    record->empty = false;
    const std::string section = Saved(store_);
    // Tag and count, two texts, profile, chunk tag and size, value, end tag: 528 bytes whatever
    // the text lengths.
    ASSERT_EQ(section.size(), 8u + 500 + 4 + 8 + 4 + 4);
    EXPECT_EQ(section.substr(8, 250), std::string(249, 't') + std::string(1, '\0'));
    EXPECT_EQ(section.substr(258, 250), std::string(c.kept, 'n') + std::string(250 - c.kept, '\0'));
  }
}

TEST_F(HOMMinigameSaveStoreTest, WhatAStoreWithoutFilledRecordsWrites) {
  HOMMinigameSaveStore unregistered;
  // An empty type text does not count as a registration, so this store still has none and writes
  // no bytes at all, not even the header.
  unregistered.Register("", &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write,
                        RegisterMode::kReplace);
  EXPECT_EQ(Saved(unregistered), "") << "no registrations, no section";

  const std::string header = ByteImage().U32(0x484D4701).U32(0).Bytes();
  EXPECT_EQ(Saved(store_), header) << "registrations, no records";
  UseSlot(0);
  const hom::MinigameInfo gate = MinigameNamed("gate");
  ASSERT_NE(store_.GetRecord(&gate), nullptr);
  EXPECT_EQ(Saved(store_), header) << "a record made but never captured";
}

TEST_F(HOMMinigameSaveStoreTest, RecordKeysEndInTheSlotPlusOne) {
  const hom::MinigameInfo gate = MinigameNamed("gate");
  UseSlot(0);
  // Type, name and slot plus one are joined by underscores, so slot 0 gives probe_gate_1.
  AbstractMinigameSave* first = store_.GetRecord(&gate);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(store_.FindRecord("probe_gate_1"), first);
  EXPECT_EQ(store_.FindRecord("PROBE_Gate_1"), first) << "keys ignore letter case";
  EXPECT_EQ(first->type, "probe");
  EXPECT_EQ(first->name, "gate");
  EXPECT_EQ(first->profile, 0);
  EXPECT_TRUE(first->empty);
  EXPECT_EQ(store_.GetRecord(&gate), first);

  UseSlot(6);
  AbstractMinigameSave* last = store_.GetRecord(&gate);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(last, first);
  EXPECT_EQ(store_.FindRecord("probe_gate_7"), last);
  EXPECT_EQ(last->profile, 6);
  EXPECT_EQ(store_.GetRecordCount(), 2u);
}

TEST_F(HOMMinigameSaveStoreTest, WhenThereIsNoRecordToGet) {
  store_.Register("nothing", &MakeNoRecord, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write, RegisterMode::kKeep);
  const hom::MinigameInfo stranger = MinigameNamed("gate", "stranger");
  const hom::MinigameInfo untyped = MinigameNamed("gate", "");
  const hom::MinigameInfo nothing = MinigameNamed("gate", "nothing");
  const hom::MinigameInfo gate = MinigameNamed("gate");
  const struct {
    const char* what;
    const hom::MinigameInfo* info;
    bool suspended;
  } cases[] = {
      {"no data record", nullptr, false},     {"a type nobody registered", &stranger, false},
      {"no type", &untyped, false},           {"a creator that makes none", &nothing, false},
      {"a suspended store", &gate, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store_.SetSuspended(c.suspended);
    EXPECT_EQ(store_.GetRecord(c.info), nullptr);
    EXPECT_EQ(store_.GetRecordCount(), 0u);
  }
  // The last row leaves the store suspended; without this the next check would get null for that
  // reason.
  store_.SetSuspended(false);
  // With no save store in app_ there is no current profile to form a key from. rms_ must not be
  // used from here on.
  app_.SetGameRMS(nullptr);
  EXPECT_EQ(store_.GetRecord(&gate), nullptr) << "before the framework's save store";
  EXPECT_EQ(store_.GetRecordCount(), 0u);
}

TEST_F(HOMMinigameSaveStoreTest, ARecordNeverCapturedIsNotWrittenAndDoesNotComeBack) {
  Capture("gate", 0, 7);
  UseSlot(0);
  const hom::MinigameInfo door = MinigameNamed("door");
  ASSERT_NE(store_.GetRecord(&door), nullptr);
  const std::string section = Saved(store_);
  EXPECT_EQ(ProbeRecordsOf(section), (std::vector<WrittenRecord>{{"probe", "gate", 0, 7}}));

  vfs::FileData data;
  ASSERT_TRUE(Load(section, &data));
  ProbeMinigameSave* gate = Find("probe_gate_1");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->empty) << "loaded records are filled";
  EXPECT_EQ(gate->value, 7);
  EXPECT_EQ(store_.FindRecord("probe_door_1"), nullptr);
  AbstractMinigameSave* fresh = store_.GetRecord(&door);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->empty) << "nothing to restore";
}

TEST_F(HOMMinigameSaveStoreTest, TheBaseRecordNeitherRestoresNorCaptures) {
  // Built directly, not through the store: it belongs to no slot, hence -1, and its empty flag
  // starts false, whereas a probe record fresh from GetRecord is empty.
  AbstractMinigameSave record("probe", &ProbeMinigameSave::Read, &ProbeMinigameSave::Write);
  EXPECT_EQ(record.profile, -1);
  EXPECT_FALSE(record.empty);
  EXPECT_FALSE(record.Restore(nullptr));
  EXPECT_FALSE(record.Capture(nullptr));
}

TEST_F(HOMMinigameSaveStoreTest, TwoProfilesOfOneMinigameAreTwoRecords) {
  Capture("gate", 1, 10);
  Capture("gate", 4, 40);
  const std::string section = Saved(store_);
  EXPECT_EQ(ProbeRecordsOf(section), (std::vector<WrittenRecord>{{"probe", "gate", 1, 10}, {"probe", "gate", 4, 40}}));
  vfs::FileData data;
  ASSERT_TRUE(Load(section, &data));
  ASSERT_NE(Find("probe_gate_2"), nullptr);
  ASSERT_NE(Find("probe_gate_5"), nullptr);
  EXPECT_EQ(Find("probe_gate_2")->value, 10);
  EXPECT_EQ(Find("probe_gate_5")->value, 40);
  EXPECT_EQ(Find("probe_gate_5")->profile, 4);
}

TEST_F(HOMMinigameSaveStoreTest, ARecordOfAnUnregisteredTypeIsSkippedByItsChunk) {
  // The stranger's payload is seven bytes, so the loader finds b only by stepping on by the
  // chunk's own size; a fixed or rounded step would land off the next record.
  const std::string section = MinigameSectionImage()
                                  .Header(3)
                                  .Probe("a", 0, 1)
                                  .Record("stranger", "x", 0, "seven b")
                                  .Probe("b", 1, 2)
                                  .Bytes();
  vfs::FileData data;
  ASSERT_TRUE(Load(section, &data));
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ(store_.GetRecordCount(), 2u);
  ASSERT_NE(Find("probe_a_1"), nullptr);
  ASSERT_NE(Find("probe_b_2"), nullptr);
  EXPECT_EQ(Find("probe_a_1")->value, 1);
  EXPECT_EQ(Find("probe_b_2")->value, 2);
}

// Every load starts from a store holding an older record, which the load deletes.
TEST_F(HOMMinigameSaveStoreTest, LoadingSectionsSoundAndDamaged) {
  using Image = MinigameSectionImage;
  // A payload with no chunk around it. The registered type's reader can still read it, but for an
  // unknown type there is no size to skip by, so that load fails.
  const std::string probe5 = ByteImage().I32(5).Bytes();
  // A record's text fields and profile, up to its chunk tag.
  const auto fieldsOfA = [] { return Image().Header(1).Field("probe", 250).Field("a", 250).I32(0).U32(0x43484E4B); };
  // Fills the whole field with no zero in it, and the reader must stop at 250 characters rather
  // than run into the profile.
  const std::string longName(250, 'n');
  // 8 + 520 + 520 = 1048 bytes. A cut at 8 + 520 + 502 leaves the first record whole and two bytes
  // of the second's profile; a cut at 8 + 100 ends inside the first type text.
  const Image twoRecords = Image().Header(2).Probe("a", 0, 1).Probe("b", 0, 2);
  // Expected positions are -1 for the end of the data, -2 for anywhere inside it, and zero or more
  // for that exact offset.
  constexpr int64_t kAtEnd = -1;
  // Records read before the damage are kept, though the load reports failure. A wrong end tag
  // still keeps its record, while a payload its reader refuses adds none and ends the load. Counts
  // are signed: 0xFFFFFFFF is negative and loads like zero, stopping at 8, whereas 0x7FFFFFFF runs
  // out of data and fails. A foreign first tag is left unread, at position 0, and counts as
  // success. Of two records with one key, the first wins.
  const struct {
    const char* what;
    std::string bytes;
    bool loaded;
    std::vector<std::string> records;  // "key=value"
    int64_t position;
  } cases[] = {
      {"a record without a chunk, of a registered type", Image().Header(1).Bare("probe", "gate", 0, probe5).Bytes(),
       true, {"probe_gate_1=5"}, kAtEnd},
      {"a record without a chunk, of an unregistered type",
       Image().Header(2).Probe("a", 0, 1).Bare("stranger", "x", 0, "abcd").Probe("b", 0, 2).Bytes(), false,
       {"probe_a_1=1"}, -2},
      {"cut inside the second record's profile", Image(twoRecords).Cut(8 + 520 + 502).Bytes(), false, {"probe_a_1=1"},
       kAtEnd},
      {"cut inside the second record's chunk", Image(twoRecords).Cut(twoRecords.Size() - 3).Bytes(), false,
       {"probe_a_1=1"}, -2},
      {"cut inside a text field", Image(twoRecords).Cut(8 + 100).Bytes(), false, {}, kAtEnd},
      {"a count far beyond the data", Image().Header(0x7FFFFFFF).U16(0).Bytes(), false, {}, kAtEnd},
      {"a negative count", Image().Header(0xFFFFFFFF).Probe("a", 0, 1).Bytes(), true, {}, 8},
      {"a zero count", Image().Header(0).Probe("a", 0, 1).Bytes(), true, {}, 8},
      {"a chunk size past the data",
       fieldsOfA().U32(1000).I32(1).U32(0x454F4301).Bytes(),
       false, {}, -2},
      {"a chunk size below its header",
       fieldsOfA().U32(4).I32(1).U32(0x454F4301).Bytes(),
       false, {}, -2},
      {"a wrong end tag", Image().Header(1).Probe("a", 0, 1).Cut(8 + 500 + 16).U32(0x454F4302).Bytes(), false,
       {"probe_a_1=1"}, kAtEnd},
      {"a payload its reader refuses", Image().Header(2).Probe("a", 0, -1).Probe("b", 0, 2).Bytes(), false, {}, -2},
      {"a second record under a key already read", Image().Header(2).Probe("a", 3, 1).Probe("A", 3, 2).Bytes(), true,
       {"probe_a_4=1"}, kAtEnd},
      {"a name field without its zero", Image().Header(1).Probe(longName, 0, 3).Bytes(), true,
       {"probe_" + longName + "_1=3"}, kAtEnd},
      {"fewer than four bytes", ByteImage().U16(0x4701).Bytes(), false, {}, kAtEnd},
      {"no section: the next chunk starts here", ByteImage().U32(0x484D4702).U32(1).Bytes(), true, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a record in the store on each pass, so a load that fails early or finds no section
    // still has to delete it.
    Capture("old", 0, 9);
    vfs::FileData data;
    EXPECT_EQ(Load(c.bytes, &data), c.loaded);
    EXPECT_EQ(store_.GetRecordCount(), c.records.size());
    for (const std::string& expected : c.records) {
      const size_t equals = expected.rfind('=');
      const ProbeMinigameSave* record = Find(expected.substr(0, equals));
      ASSERT_NE(record, nullptr) << expected;
      EXPECT_EQ(std::to_string(record->value), expected.substr(equals + 1));
      EXPECT_FALSE(record->empty);
    }
    // -2: the position only has to stay inside the data.
    if (c.position == kAtEnd) {
      EXPECT_EQ(data.position, data.size);
    } else if (c.position >= 0) {
      EXPECT_EQ(data.position, static_cast<uint32_t>(c.position));
    }
    EXPECT_LE(data.position, data.size);
  }
}

TEST_F(HOMMinigameSaveStoreTest, RemovingAProfileSlot) {
  constexpr int kNone = -1;
  // Slot 2 is removed from slots holding 100 to 106. kShift moves the later records down one, so
  // 103 lands in slot 2 and slot 6 is left without one; kReset deletes slot 2's record and leaves
  // the others where they are.
  const struct {
    ProfileRemoval removal;
    int values[7];  // by slot, after the removal
  } cases[] = {
      {ProfileRemoval::kShift, {100, 101, 103, 104, 105, 106, kNone}},
      {ProfileRemoval::kReset, {100, 101, kNone, 103, 104, 105, 106}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removal == ProfileRemoval::kShift ? "deleted" : "reset");
    store_.Clear();
    for (int slot = 0; slot < 7; ++slot) Capture("gate", slot, 100 + slot);
    // Records below the removed slot must stay the same objects, so pointers to them remain valid.
    ProbeMinigameSave* const first = Find("probe_gate_1");
    ProbeMinigameSave* const second = Find("probe_gate_2");
    store_.RemoveProfile(2, c.removal);
    EXPECT_EQ(Find("probe_gate_1"), first);
    EXPECT_EQ(Find("probe_gate_2"), second);
    for (int slot = 0; slot < 7; ++slot) {
      SCOPED_TRACE(slot);
      const ProbeMinigameSave* record = Find(HOMMinigameSaveStore::RecordKey("probe", "gate", slot));
      if (c.values[slot] == kNone) {
        EXPECT_EQ(record, nullptr);
        continue;
      }
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->value, c.values[slot]);
      // The profile has to move along with the key, because it is what a section stores: 103 was
      // captured in slot 3 and must now say 2.
      EXPECT_EQ(record->profile, slot);
    }
  }
}

TEST_F(HOMMinigameSaveStoreTest, ASuspendedStoreLeavesTheRecordsAlone) {
  ProbeMinigameSave* gate = Capture("gate", 2, 5);
  const hom::MinigameInfo info = MinigameNamed("gate");
  EXPECT_TRUE(store_.HasRegistration(&info));
  store_.SetSuspended(true);
  EXPECT_TRUE(store_.IsSuspended());
  EXPECT_EQ(store_.GetRecord(&info), nullptr);
  EXPECT_FALSE(store_.HasRegistration(&info));
  // While suspended, both ways of dropping do nothing: the record stays and keeps its filled
  // state. FindRecord still answers, unlike GetRecord.
  store_.DropRecord(&info, RecordDrop::kRemove);
  store_.DropRecord(&info, RecordDrop::kMarkEmpty);
  EXPECT_EQ(Find("probe_gate_3"), gate);
  EXPECT_FALSE(gate->empty);
  store_.SetSuspended(false);
  EXPECT_EQ(store_.GetRecord(&info), gate);
}

TEST_F(HOMMinigameSaveStoreTest, DroppingTheCurrentProfilesRecord) {
  const hom::MinigameInfo info = MinigameNamed("gate");
  const struct {
    RecordDrop drop;
    bool kept;
  } cases[] = {{RecordDrop::kRemove, false}, {RecordDrop::kMarkEmpty, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept ? "marked" : "removed");
    store_.Clear();
    ProbeMinigameSave* other = Capture("gate", 1, 1);
    // Captured last, so slot 3 is the current profile and the one DropRecord acts on.
    ProbeMinigameSave* current = Capture("gate", 3, 3);
    store_.DropRecord(&info, c.drop);
    // After kRemove, current points at a deleted record, so it is read only in the kept case.
    EXPECT_EQ(Find("probe_gate_4"), c.kept ? current : nullptr);
    if (c.kept) {
      EXPECT_TRUE(current->empty);
    }
    EXPECT_EQ(Find("probe_gate_2"), other);
    EXPECT_FALSE(other->empty);
    EXPECT_EQ(ProbeRecordsOf(Saved(store_)), (std::vector<WrittenRecord>{{"probe", "gate", 1, 1}}));
  }
}

TEST_F(HOMMinigameSaveStoreTest, ARegistrationIsReplacedOnlyWhenAsked) {
  const hom::MinigameInfo info = MinigameNamed("gate", "PROBE");
  EXPECT_TRUE(store_.HasRegistration(&info)) << "types ignore letter case";
  UseSlot(0);
  // The type is already registered, so kKeep ignores the new creator and the record is still a
  // probe.
  store_.Register("probe", &OtherMinigameSave::Create, nullptr, nullptr, RegisterMode::kKeep);
  EXPECT_NE(dynamic_cast<ProbeMinigameSave*>(store_.GetRecord(&info)), nullptr);
  // Without this GetRecord would return the probe record already stored, whatever the registration
  // says.
  store_.Clear();
  store_.Register("probe", &OtherMinigameSave::Create, nullptr, nullptr, RegisterMode::kReplace);
  AbstractMinigameSave* record = store_.GetRecord(&info);
  EXPECT_NE(dynamic_cast<OtherMinigameSave*>(record), nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, "probe") << "the registration keeps its type text";
  // Rules out the empty flag as the reason the record is missing from the section; the null writer
  // is what keeps it out.
  record->empty = false;
  EXPECT_EQ(Saved(store_), ByteImage().U32(0x484D4701).U32(0).Bytes()) << "a record without a writer is not written";
}

}  // namespace
