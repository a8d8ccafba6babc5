// The framework save store's progress chunks (order, missing and damaged chunks, failed writers)
// and its profile hooks across every per-profile store.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/save/keyword_data.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "tests/support/app_fakes.h"
#include "tests/support/byte_image.h"
#include "tests/support/rms_chunk_image.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_save_chunk_store.h"
#include "tests/support/item_state_chunk.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/probe_actions.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMTutorialProgress;
using hom::SaveChunkSlot;
using Storage = HOMGameRMS::KeywordStorage;
using Notify = HOMGameRMS::KeywordNotify;

// A store that can write its keywords chunk with a tag no reader takes, in an otherwise sound file.
class DamagingRMS : public HOMGameRMS {
 public:
  using HOMGameRMS::HOMGameRMS;
  // Lets the real writer finish, then overwrites the four bytes of the keywords tag in place.
  // Lengths and offsets stay as they were, so only the reader of that chunk has a reason to
  // object.
  bool SaveChunks(util::MemoryFile& file) override {
    // The file may already hold data before the chunks, so the search for the tag covers only what
    // this call wrote.
    const uint32_t start = file.Tell();
    if (!HOMGameRMS::SaveChunks(file)) return false;
    if (!damageKeywords) return true;
    const uint32_t end = file.Tell();
    const std::string written(reinterpret_cast<const char*>(file.GetBuffer()) + start, end - start);
    const uint32_t tag = Keywords::kTag;
    // The tag is searched for as the bytes it has in memory. The offset found is relative to the
    // chunks, hence the added start.
    file.Seek(start + static_cast<uint32_t>(written.find(std::string(reinterpret_cast<const char*>(&tag), 4))));
    const uint32_t foreign = 0x6B7764FF;
    file.Write(&foreign, 4);
    // Back to the end, so that whatever is written next follows the chunks instead of overwriting
    // them.
    file.Seek(end);
    return true;
  }
  bool damageKeywords = false;
};

// The stores of later subsystems as tagged stubs, four profiles "a" to "d" and, in each
// profile's slot i, progress i + 1 in every per-profile store.
class HOMGameRMSChunksTest : public ::testing::Test {
 protected:
  // The keyword and popup files are written first, since the objects made afterwards read from
  // this folder. The stubs are registered before Load, so that every chunk slot has a store from
  // the start.
  HOMGameRMSChunksTest() {
    dir_.Write("infos/keywords.lua", R"(Keywords = { { Name = "mine", Global = true } })");
    WritePopupBoxes(dir_);
    table_ = std::make_unique<KeywordData>();
    auto rms = std::make_unique<DamagingRMS>(".", "chunks.rms", *table_);
    // The app takes ownership of the store; rms_ is only a borrowed pointer and is valid until the
    // app's store is replaced in the destructor.
    rms_ = rms.get();
    app_.SetGameRMS(std::move(rms));
    for (int i = 0; i < hom::kSaveChunkSlotCount; ++i) hom::SetSaveChunkStore(static_cast<SaveChunkSlot>(i), &stubs_[i]);
    rms_->Load();
    // Tutorial progress lives in a singleton and would otherwise carry over from an earlier test.
    for (int i = 0; i < HOMTutorialProgress::kSlotCount; ++i) tutorial().ClearProfile(i);
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
      // Adding a profile also makes it the current one, which is why the keyword, string and
      // tutorial calls below need no slot. The stubs are filled by index. For i = 2 this gives
      // profile "c", mine at level 3, chapter "c", "state_c" and 3 in each stub.
      EXPECT_TRUE(rms_->AddProfile(names[i], "en", ""));
      rms_->SetKeyword("mine[" + std::to_string(i + 1) + "]", Storage::Permanent, 0, Notify::Silent);
      rms_->GetStringData().SetString("chapter", "name", names[i]);
      tutorial().Record(std::string("state_") + names[i], "", HOMTutorialProgress::Trigger::kIdle);
      for (FakeSaveChunkStore& stub : stubs_) stub.values[i] = i + 1;
    }
  }
  // The registered chunk stores are members of this fixture, so their pointers are withdrawn
  // before the members go. The save store is let go here as well: table_ is declared after app_
  // and would otherwise be destroyed while the app still held a store built on it.
  ~HOMGameRMSChunksTest() override {
    for (int i = 0; i < hom::kSaveChunkSlotCount; ++i) hom::SetSaveChunkStore(static_cast<SaveChunkSlot>(i), nullptr);
    HOMProfileData::Instance().Clear();
    app_.SetGameRMS(nullptr);
    // The framework's popup records point into the shell's popups: they go first.
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();  // the name errors' prompt goes with its panels
  }

  static HOMTutorialProgress& tutorial() { return HOMTutorialProgress::Instance(); }
  std::string Image() { return SavedChunkImage(*rms_); }
  bool Load(const std::string& image, vfs::FileData* data) { return LoadChunkImage(*rms_, image, data); }
  // What slot i holds in every per-profile store, as one line.
  std::string Slot(int i) {
    // The level and string lookups work on the current profile, so the index is moved directly,
    // without the clearing that SelectProfile does. It is not put back: after Slot(3), slot 3 is
    // the current one.
    rms_->GetHeader().currentProfile = i;
    std::string chapter;
    rms_->GetStringData().GetString("chapter", "name", chapter, nullptr, nullptr, 2);
    HOMProfileData::Profile* profile = HOMProfileData::Instance().Get(i);
    // Empty parts keep their separating spaces. A slot without a profile reads "- 0   0 0 0 0",
    // with three spaces around the missing chapter and tutorial state.
    std::string line = (profile ? profile->GetName() : "-") + " " + std::to_string(rms_->GetKeywordLevel("mine")) +
                       " " + chapter + " " + tutorial().GetBlock(i).stateName;
    for (const FakeSaveChunkStore& stub : stubs_) line += " " + std::to_string(stub.values[i]);
    return line;
  }
  // Gives the offset of the first match of the tag's bytes as they lie in memory, or npos when
  // there is none.
  static size_t Find(const std::string& image, uint32_t tag) {
    return image.find(std::string(reinterpret_cast<const char*>(&tag), 4));
  }

  TempDir dir_;
  // Declared after dir_, whose path it needs, and before the members that work with relative
  // paths: the store's "." and the infos/ files are then looked up in the temporary folder.
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  FakeKeywordHooks hooks_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
  DamagingRMS* rms_ = nullptr;
  // Indexed by SaveChunkSlot: minigames, action triggers, checkpoints, action sequences. Each stub
  // has its own tag, so its chunk can be found in a saved image.
  FakeSaveChunkStore stubs_[hom::kSaveChunkSlotCount] = {
      FakeSaveChunkStore(0x484D4701), FakeSaveChunkStore(0x48415400), FakeSaveChunkStore(0x63687074),
      FakeSaveChunkStore(0x51455153)};
};

TEST_F(HOMGameRMSChunksTest, RoundTripInOrder) {
  const std::string image = Image();
  // The order the chunks must have in the file. The tag before the last one opens the frame that
  // wraps the sequences' payload, so the two follow each other.
  const uint32_t tags[] = {HOMProfileData::kTag, Keywords::kTag, 0x484D4701, HOMTutorialProgress::kTag,
                           GenStringData::kTag, 0x48415400, 0x63687074, 0x43484E4B, 0x51455153};
  size_t previous = 0;
  for (uint32_t tag : tags) {
    const size_t at = Find(image, tag);
    ASSERT_NE(at, std::string::npos) << std::hex << tag;
    // The first chunk may sit at offset 0, which is also where previous starts, so equality has to
    // be allowed.
    EXPECT_GE(at, previous) << std::hex << tag;
    previous = at;
  }
  // Without achievements the string data follows the tutorial data directly.
  EXPECT_EQ(Find(image, GenStringData::kTag), Find(image, HOMTutorialProgress::kEndTag) + 4);

  const std::vector<std::string> before = {Slot(0), Slot(1), Slot(2), Slot(3)};
  vfs::FileData data;
  ASSERT_TRUE(Load(image, &data));
  // Nothing left over means that each reader took as many bytes as its writer had put there.
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ(HOMProfileData::Instance().GetCurrent()->GetName(), "c");
  // The checkpoints store must have been told the same slot as the profile data: index 2 is "c".
  EXPECT_EQ(stubs_[static_cast<int>(SaveChunkSlot::kCheckpoints)].selected, 2);
  EXPECT_EQ((std::vector<std::string>{Slot(0), Slot(1), Slot(2), Slot(3)}), before);
}

// The action triggers and sequences in their own chunk slots, over tables of the test's own:
// profile i primes its own trigger and leaves its own sequence unfinished in the hall.
class HOMGameRMSScriptChunksTest : public HOMGameRMSChunksTest {
 protected:
  // Builds on the four profiles of the base fixture and replaces two of its stubs with the real
  // trigger and sequence stores; minigames and checkpoints stay stubs. The files have to be
  // written before the tables are read, and the tables put in use before anything is primed or
  // started.
  HOMGameRMSScriptChunksTest() {
    dir_.Write("infos/action_triggers.lua", R"(ActionTriggers = {
      { Name = "t0", Action = "PROBE_NOW[t0]" }, { Name = "t1", Action = "PROBE_NOW[t1]" },
      { Name = "t2", Action = "PROBE_NOW[t2]" }, { Name = "t3", Action = "PROBE_NOW[t3]" } })");
    dir_.Write("infos/action_sequence.lua", R"(ActionSequence = {
      { Name = "walk", Action = "PROBE_NOW[step1]" }, { Name = "walk", Action = "PROBE_NOW[step2]", Delay = 3 } })");
    dir_.Write("infos/room.lua", R"(Room = { { Name = "Hall", File = "hall.lua" } })");
    triggerTable_.Read();
    sequenceTable_.Read();
    roomTable_.Read();
    hom::HOMRoom::UseRoomTable(&roomTable_);
    hom::HOMItem::UseItemTable(&itemTable_);
    triggers_.UseTable(&triggerTable_);
    sequences_.UseTable(&sequenceTable_);
    hom::SetSaveChunkStore(SaveChunkSlot::kActionTriggers, &triggers_);
    hom::SetSaveChunkStore(SaveChunkSlot::kActionSequences, &sequences_);
    RegisterProbes(hom::HOMActionFactory::Instance());
    hall_.SetName("Hall");
    hall_.SetInfo(roomTable_.Find("Hall"));
    for (int i = 0; i < 4; ++i) {
      rms_->GetHeader().currentProfile = i;
      triggers_.Prime("t" + std::to_string(i));
      EXPECT_TRUE(hall_.AddActionSequence("walk"));
      // Deactivating the hall while slot i is current leaves the unfinished sequence remembered
      // under that slot. Nothing updates the hall, so the second step's delay of 3 does not run
      // out and the remembered step is 1. The hall is then free to start the same sequence for the
      // next profile.
      hall_.Deactivate();
    }
  }
  // Runs before the base destructor. The stores are singletons while their tables are members
  // here, so both are reset before the tables go. The hall is unloaded first, while its tables are
  // still in use.
  ~HOMGameRMSScriptChunksTest() override {
    hall_.Unload();
    triggers_.Reset();
    sequences_.Reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMRoom::UseRoomTable(nullptr);
  }

  // Slot i's primed triggers and remembered sequence steps, as one line.
  std::string Scripts(int i) {
    // The primed triggers are those of the current profile, so the index is moved, and left, at
    // slot i. The saved states cover all profiles and carry their slot, hence the filter below.
    rms_->GetHeader().currentProfile = i;
    std::string line;
    for (const hom::ActionTriggerInfo* trigger : triggers_.GetPrimed()) line += trigger->name + " ";
    for (const HOMActionSequences::SavedState& state : sequences_.GetSavedStates()) {
      if (state.slot == i) line += state.sequence->name + "@" + state.room->Name + ":" + std::to_string(state.step);
    }
    return line;
  }

  using HOMActionSequences = hom::HOMActionSequences;
  hom::ActionTriggerData triggerTable_;
  hom::ActionSequenceData sequenceTable_;
  hom::RoomData roomTable_;
  hom::ItemData itemTable_;
  RecordingItemStore itemStore_;
  hom::HOMActionTriggers& triggers_ = hom::HOMActionTriggers::Instance();
  HOMActionSequences& sequences_ = HOMActionSequences::Instance();
  hom::HOMRoom hall_;
};

TEST_F(HOMGameRMSScriptChunksTest, TriggersAndSequencesRoundTripInTheirChunks) {
  const std::string image = Image();
  const size_t triggers = Find(image, hom::HOMActionTriggers::kTag);
  const size_t sequences = Find(image, HOMActionSequences::kTag);
  ASSERT_NE(triggers, std::string::npos);
  ASSERT_NE(sequences, std::string::npos);
  // The trigger chunk must keep its place ahead of the checkpoints stub, whose tag this is, as it
  // did when a stub filled the slot.
  EXPECT_LT(triggers, Find(image, 0x63687074));
  // The sequences' payload sits inside the last chunk, after its header.
  EXPECT_EQ(Find(image, 0x43484E4B) + 8, sequences);

  const std::vector<std::string> before = {Scripts(0), Scripts(1), Scripts(2), Scripts(3)};
  // Pins one line in full, so that comparing before with after cannot pass on empty lines: profile
  // 2 primed "t2" and has its walk waiting at step 1 in the hall.
  EXPECT_EQ(before[2], "t2 walk@Hall:1");
  vfs::FileData data;
  ASSERT_TRUE(Load(image, &data));
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ((std::vector<std::string>{Scripts(0), Scripts(1), Scripts(2), Scripts(3)}), before);
}

// With profile 1 gone, "t2" and "t3" move to slots 1 and 2 together with their sequences. The
// empty last line shows that slot 3 was cleared and does not keep a second copy of "t3".
TEST_F(HOMGameRMSScriptChunksTest, DeletingAProfileMovesTheTriggersAndSequencesDown) {
  rms_->DeleteProfile(1);
  EXPECT_EQ(Scripts(0), "t0 walk@Hall:1");
  EXPECT_EQ(Scripts(1), "t2 walk@Hall:1");
  EXPECT_EQ(Scripts(2), "t3 walk@Hall:1");
  EXPECT_EQ(Scripts(3), "");
}

TEST_F(HOMGameRMSChunksTest, FileEndingAfterTheTutorialData) {
  const std::string image = Image();
  vfs::FileData data;
  // The cut falls right behind the four bytes of the tutorial's end tag, so the file ends cleanly
  // between two chunks, which is accepted.
  ASSERT_TRUE(Load(image.substr(0, Find(image, HOMTutorialProgress::kEndTag) + 4), &data));
  // What comes before the cut is there: the name, the level, the minigame stub's 2 and the
  // tutorial state. The chapter and the three later stubs are empty.
  EXPECT_EQ(Slot(1), "b 2  state_b 2 0 0 0");
}

TEST_F(HOMGameRMSChunksTest, DeletingASlotMovesTheLaterOnesDown) {
  rms_->DeleteProfile(1);
  EXPECT_EQ(Slot(0), "a 1 a state_a 1 1 1 1");
  EXPECT_EQ(Slot(1), "c 3 c state_c 3 3 3 3");
  EXPECT_EQ(Slot(2), "d 4 d state_d 4 4 4 4");
  // The freed last slot is emptied in every store; a store that only copied downwards would still
  // show the values of "d" here.
  EXPECT_EQ(Slot(3), "- 0   0 0 0 0");
}

// Selecting a profile drops what belonged to the session before: the temporary keyword, the frozen
// mode and the keyword set waiting for the hall. Run returning false shows that no such set is
// left.
TEST_F(HOMGameRMSChunksTest, SelectingAProfile) {
  rms_->SetKeyword("hint", Storage::Temporary, 0, Notify::Silent);
  rms_->SetKeywordMode(HOMGameRMS::kModeFrozen, HOMGameRMS::ModeChange::Keep);
  hom::HOMStrKeywordSets::Instance().Add("hall", "open", "door", hom::HOMStrKeywordSets::AddMode::kReplace);
  rms_->SelectProfile(1);
  EXPECT_EQ(rms_->FindTemporaryKeyword("hint"), nullptr);
  EXPECT_EQ(rms_->GetKeywordMode(), 0);
  EXPECT_FALSE(hom::HOMStrKeywordSets::Instance().Run("hall", nullptr, hom::HOMStrKeywordSets::RunMode::kKeep));
  EXPECT_EQ(HOMProfileData::Instance().GetCurrent()->GetName(), "b");
  EXPECT_EQ(stubs_[static_cast<int>(SaveChunkSlot::kCheckpoints)].selected, 1);
}

TEST_F(HOMGameRMSChunksTest, AnEmptyNameIsRefusedByBothStores) {
  EXPECT_FALSE(rms_->AddProfile("", "en", ""));
  EXPECT_EQ(rms_->GetProfileCount(), 4);
  EXPECT_EQ(rms_->GetCurrentProfileIndex(), 3);
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 4);
  // The next profile takes the slot the refused one would have had, in step in both stores.
  EXPECT_TRUE(rms_->AddProfile("e", "en", ""));
  EXPECT_EQ(rms_->GetProfileName(4), "e");
  EXPECT_EQ(HOMProfileData::Instance().Get(4)->GetName(), "e");
}

TEST_F(HOMGameRMSChunksTest, AFailingWriterStopsTheChunks) {
  for (int failing = 0; failing < hom::kSaveChunkSlotCount; ++failing) {
    SCOPED_TRACE(failing);
    log_.Clear();
    // The count of saves starts again each round, since the stores behind the failing one were
    // written in earlier rounds.
    for (FakeSaveChunkStore& stub : stubs_) stub.saves = 0;
    stubs_[failing].failSave = true;
    util::MemoryFile file;
    file.Open();
    EXPECT_FALSE(rms_->SaveChunks(file));
    // Without this the store would fail in the next round too, and stop the chunks before the one
    // under test.
    stubs_[failing].failSave = false;
    const char* messages[] = {"Error saving Minigame Data!", "Error saving action trigger data!",
                              "Error saving checkpoint data!", "Error saving action sequence data!"};
    EXPECT_EQ(log_.Count(MSG_ERROR, messages[failing]), 1);
    // The shared beginning of the messages occurs once, so no other writer reported an error. With
    // failing = 1 only the trigger message appears, and stubs 2 and 3 are not asked to save.
    EXPECT_EQ(log_.Count(MSG_ERROR, "Error saving"), 1);
    for (int later = failing + 1; later < hom::kSaveChunkSlotCount; ++later) EXPECT_EQ(stubs_[later].saves, 0);
  }
}

TEST_F(HOMGameRMSChunksTest, UnreadableSequencesWithoutAChunkFrame) {
  // The sequences store's bytes written bare, with a tag it does not read.
  FakeSaveChunkStore& sequences = stubs_[static_cast<int>(SaveChunkSlot::kActionSequences)];
  // With no store in the slot the image gets no sequence data, so the bare bytes can be appended
  // at its end. The stub is put back before loading, so that there is a reader to turn them down.
  hom::SetSaveChunkStore(SaveChunkSlot::kActionSequences, nullptr);
  std::string image = Image();
  hom::SetSaveChunkStore(SaveChunkSlot::kActionSequences, &sequences);
  const uint32_t foreign = 0x12345678;
  // 4 bytes of tag and 28 zeros make 32 bytes. They must be used up although they cannot be read,
  // which the check for remaining bytes confirms.
  image.append(reinterpret_cast<const char*>(&foreign), 4).append(28, '\0');

  vfs::FileData data;
  EXPECT_TRUE(Load(image, &data));
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading action sequence data!"), 1);
  EXPECT_EQ(data.Remaining(), 0u);
  // Only the last value, that of the sequences, is lost. Unlike a damaged keywords chunk, this one
  // does not fail the load.
  EXPECT_EQ(Slot(3), "d 4 d state_d 4 4 4 0");
}

TEST_F(HOMGameRMSChunksTest, ADamagedChunkFailsTheLoad) {
  std::string image = Image();
  // One changed byte of the tag is enough: the keywords reader refuses the chunk, the load fails,
  // and the single error shows that no further chunk is reported.
  image[Find(image, Keywords::kTag)] = 0x7F;
  vfs::FileData data;
  EXPECT_FALSE(Load(image, &data));
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading Keywords!"), 1);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading"), 1);
}

TEST_F(HOMGameRMSChunksTest, SaveFilesWithDamagedOrUnwritableChunks) {
  // Four profiles saved, then five with damaged keywords: the four become the backup.
  ASSERT_TRUE(rms_->Save());
  ASSERT_TRUE(rms_->AddProfile("e", "en", ""));
  rms_->damageKeywords = true;
  ASSERT_TRUE(rms_->Save());
  rms_->damageKeywords = false;
  // The messages of the two saves are dropped, so the counts below speak of the load alone.
  log_.Clear();
  rms_->Load();
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading Keywords!"), 1);
  // Four and not five: the damaged file with "e" is given up for the backup, and both stores must
  // agree on the count.
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 4);
  EXPECT_EQ(rms_->GetProfileCount(), 4);
  EXPECT_EQ(Slot(3), "d 4 d state_d 4 4 4 4");
  // The damaged file is kept aside.
  EXPECT_FALSE(ReadFileBytes(dir_.File("chunks.crc")).empty());

  // A chunk that cannot be written leaves the file as it was.
  const std::string before = ReadFileBytes(dir_.File("chunks.rms"));
  ASSERT_TRUE(rms_->AddProfile("f", "en", ""));
  // The first stub refuses, so Save fails part of the way through its chunks. The bytes on disk
  // must not change, although the new profile "f" already exists in memory.
  stubs_[0].failSave = true;
  EXPECT_FALSE(rms_->Save());
  EXPECT_EQ(ReadFileBytes(dir_.File("chunks.rms")), before);
}

// A record that fails its checks (here a use count that would overflow on the next use) fails
// the load, and the store turns to its backup rather than starting afresh.
TEST_F(HOMGameRMSChunksTest, AnInventoryUseCountOutOfRangeRestoresTheBackup) {
  dir_.Write("infos/items.lua", "Items = { { Name = 'rope', IsInventory = true, ReuseQuantity = 3 } }");
  auto items = std::make_unique<hom::ItemData>();
  items->Read();
  // Takes the item table out of use on every way out, including the early return of a failed
  // ASSERT. It is declared after items, so it is destroyed first and the table is not freed while
  // in use.
  struct ItemTableInUse {
    explicit ItemTableInUse(const hom::ItemData* table) { hom::HOMItem::UseItemTable(table); }
    ~ItemTableInUse() { hom::HOMItem::UseItemTable(nullptr); }
  } itemTable(items.get());
  ASSERT_TRUE(rms_->Save());
  ASSERT_TRUE(rms_->AddProfile("e", "en", ""));
  // The current profile is the newly added "e", so the bad record is only in the second save; the
  // backup with four profiles does not have it.
  hom::HOMInventory& inventory = *HOMProfileData::Instance().GetCurrent()->GetCurrentMode()->inventory;
  ASSERT_TRUE(inventory.Add("rope", hom::HOMInventory::Arrival::kArrived, 1));
  // Set directly on the entry, past the inventory's own counting. ReuseQuantity = 3 makes 0-3 the
  // accepted range.
  inventory.FindEntry("rope")->uses = INT32_MAX;
  ASSERT_TRUE(rms_->Save());
  log_.Clear();
  rms_->Load();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Inventory entry rope: use count 2147483647 lies outside 0-3; record damaged"), 1);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading HOMProfileData!"), 1);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Savegame successfully restored from backup"), 1);
  EXPECT_EQ(rms_->GetProfileCount(), 4);
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 4);
  EXPECT_EQ(Slot(3), "d 4 d state_d 4 4 4 4");
}

TEST_F(HOMGameRMSChunksTest, DumpInfo) {
  HOMProfileData::Instance().GetCurrent()->SetCurrentRoom("hall", HOMProfileData::RoomChange::kUnlessSame);
  rms_->SetKeyword("hint[2]", Storage::Temporary, 0, Notify::Silent);
  log_.Clear();
  rms_->DumpInfo();
  // Only one room has been entered, so the previous one is printed empty. The temporary keyword is
  // listed with its level, as "hint[2]".
  for (const char* line : {"RMS INFO :", "    Current Profile Idx : 3", "    Current Profile     : d",
                           "    Game Difficulty     : 0", "    SubGame\t\t\t : main", "    Current Room        : hall",
                           "    Prev Room           : ", "    Inventory Items     : ", "    Temporary keywords     : ",
                           "        1) hint[2]"}) {
    EXPECT_TRUE(log_.Contains(MSG_COMMENT, line)) << line;
  }
}

// 248 characters pass and 249 are too many. A name of blanks and tabs has its own message,
// different from the empty one. " B " counts as a duplicate of "b", so outer spaces and case make
// no difference.
TEST_F(HOMGameRMSChunksTest, NameErrorsShowThePrompt) {
  const struct {
    std::string name;
    const char* text;  // the prompt's message key, or null when the name passes
  } cases[] = {
      {"", "ERROR_NAME_EMPTY"},
      {std::string(249, 'n'), "ERROR_NAME_TOO_LONG"},
      {std::string(248, 'n'), nullptr},
      {" \t ", "ERROR_NAME_ALLSPACE"},
      {" B ", "ERROR_NAME_DUPLICATE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    // The prompt of the previous case is still there, so a name that passes is recognised by the
    // texts staying as they were; the 248-character name leaves ERROR_NAME_TOO_LONG in place.
    const std::string before = PromptTexts();
    EXPECT_EQ(rms_->CheckProfileName(c.name), c.text == nullptr);
    EXPECT_EQ(PromptTexts(), c.text ? std::string("NAME_ERROR|") + c.text + "|OK_TXT" : before);
  }
  // Other codes show nothing.
  rms_->ReportError(15);
  EXPECT_EQ(PromptTexts(), "NAME_ERROR|ERROR_NAME_DUPLICATE|OK_TXT");
}

// The item states of one profile as "key@room=state" entries, in key order.
std::vector<std::string> RoomRenameEntries(int profile) {
  std::vector<std::string> entries;
  // Asks for the earlier and the new keys alike. A record that was copied instead of moved would
  // show up twice, and keys without a record are skipped.
  for (const char* key : {"cellar_barrel", "wine_cellar_barrel", "den_card", "card_den_card", "hall_cellar"}) {
    const auto* record = HOMProfileData::Instance().Get(profile)->GetItemStates().Find(key);
    if (record) entries.push_back(record->key + "@" + record->roomName + "=" + record->stateText);
  }
  return entries;
}

// A save written before the game renamed two rooms: what each profile keeps under the earlier
// names (item states, the mode's rooms) is read under the new ones, told once; the rest of the
// save is as it was, and the save written afterwards holds only the new names.
TEST_F(HOMGameRMSChunksTest, ASaveOfRenamedRoomsIsReadUnderTheNewNamesOnce) {
  for (int profile : {0, 2}) {
    ItemStateChunkBytes bytes;
    // The number after the tag is the count of records and must match the three written below.
    bytes.U32(hom::HOMItemStateStore::kTag).U32(3);
    bytes.Record("cellar_barrel", "cellar", "tapped").Record("den_card", "den", "turned");
    bytes.Record("hall_cellar", "hall", "shut");
    vfs::FileData data;
    bytes.Into(data);
    ASSERT_TRUE(HOMProfileData::Instance().Get(profile)->GetItemStates().ReadChunk(data));
  }
  HOMProfileData::ProfileMode* mode = HOMProfileData::Instance().Get(1)->GetCurrentMode();
  mode->previousRoom = "hall";
  // Written in capitals on purpose: the rename of "den" has to find it regardless of case. The
  // previous room "hall" is not renamed and must stay.
  mode->currentRoom = "DEN";
  const std::string earlier = Image();
  const std::vector<std::string> slots = {Slot(0), Slot(1), Slot(2), Slot(3)};

  // The framework alone renames nothing.
  vfs::FileData unrenamed;
  // The same image is loaded first without renames, which shows that the later changes come from
  // SetRoomRenames and not from loading.
  ASSERT_TRUE(Load(earlier, &unrenamed));
  EXPECT_EQ(RoomRenameEntries(0), (std::vector<std::string>{"cellar_barrel@cellar=tapped", "den_card@den=turned",
                                                     "hall_cellar@hall=shut"}));
  EXPECT_FALSE(log_.Contains(MSG_INIT, "renamed rooms"));

  // The room's part at the front of a key changes with the room: "cellar_barrel" becomes
  // "wine_cellar_barrel". "hall_cellar" merely ends in a renamed word and belongs to the hall, so
  // it is left alone.
  rms_->SetRoomRenames({{"cellar", "wine_cellar"}, {"den", "card_den"}});
  vfs::FileData data;
  ASSERT_TRUE(Load(earlier, &data));
  EXPECT_EQ(log_.Count(MSG_INIT, "Saved progress moved to the renamed rooms: cellar -> wine_cellar, den -> card_den"), 1);
  const std::vector<std::string> moved = {"wine_cellar_barrel@wine_cellar=tapped", "card_den_card@card_den=turned",
                                          "hall_cellar@hall=shut"};
  EXPECT_EQ(RoomRenameEntries(0), moved);
  EXPECT_EQ(RoomRenameEntries(2), moved);
  EXPECT_TRUE(RoomRenameEntries(1).empty());
  // Fetched again, because the loads in between may have replaced the profile the old pointer led
  // to.
  mode = HOMProfileData::Instance().Get(1)->GetCurrentMode();
  EXPECT_EQ(mode->currentRoom, "card_den");
  EXPECT_EQ(mode->previousRoom, "hall");
  EXPECT_EQ((std::vector<std::string>{Slot(0), Slot(1), Slot(2), Slot(3)}), slots) << "nothing else changes";

  const std::string later = Image();
  vfs::FileData again;
  ASSERT_TRUE(Load(later, &again));
  // The log was not cleared, so the 1 is the message of the first renaming load. The new name
  // "wine_cellar" contains the earlier one, yet it must not be renamed again.
  EXPECT_EQ(log_.Count(MSG_INIT, "renamed rooms"), 1) << "the second load has nothing to move";
  EXPECT_EQ(RoomRenameEntries(2), moved);
  EXPECT_EQ(HOMProfileData::Instance().Get(1)->GetCurrentMode()->currentRoom, "card_den");
}

}  // namespace
