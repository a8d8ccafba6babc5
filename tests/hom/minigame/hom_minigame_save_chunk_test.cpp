// The mini-game save store as the framework save's mini-game chunk: its place in the chunk order,
// saves written before any kind was registered, a damaged section, and the profile hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/save/keyword_data.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "tests/support/app_fakes.h"
#include "tests/support/byte_image.h"
#include "tests/support/rms_chunk_image.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_minigame_save.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMMinigameSaveStore;
using hom::HOMTutorialProgress;
using hom::SaveChunkSlot;
using Storage = HOMGameRMS::KeywordStorage;
using Notify = HOMGameRMS::KeywordNotify;

// Four profiles "a" to "d"; profile i has keyword level i + 1 and, once captured, the probe
// mini-game "gate" at 10 × (i + 1).
class HOMMinigameSaveChunkTest : public ::testing::Test {
 protected:
  HOMMinigameSaveChunkTest() {
    dir_.Write("infos/keywords.lua", R"(Keywords = { { Name = "mine", Global = true } })");
    table_ = std::make_unique<KeywordData>();
    auto rms = std::make_unique<HOMGameRMS>(".", "minigames.rms", *table_);
    // The raw pointer is taken before ownership moves to the app; after the move the local
    // unique_ptr is empty.
    rms_ = rms.get();
    app_.SetGameRMS(std::move(rms));
    hom::SetSaveChunkStore(SaveChunkSlot::kMinigames, &store_);
    rms_->Load();
    // The tutorial progress is reached through a shared instance, so what an earlier test left in
    // it has to be cleared or it would get into this test's images.
    for (int i = 0; i < HOMTutorialProgress::kSlotCount; ++i) HOMTutorialProgress::Instance().ClearProfile(i);
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(rms_->AddProfile(names[i], "en", ""));
      // The keyword goes to the current profile, so this relies on AddProfile() having made the
      // new one current. For i = 2 the text is "mine[3]", which gives profile "c" level 3.
      rms_->SetKeyword("mine[" + std::to_string(i + 1) + "]", Storage::Permanent, 0, Notify::Silent);
    }
  }
  ~HOMMinigameSaveChunkTest() override {
    // The slot holds a plain pointer to store_, a member of this fixture, so it has to be emptied
    // before the store is destroyed.
    hom::SetSaveChunkStore(SaveChunkSlot::kMinigames, nullptr);
    HOMProfileData::Instance().Clear();
    // The save was built on *table_, and table_ is destroyed before app_ because it is declared
    // after it. Taking the save away from the app here keeps it from outliving its keyword table.
    // From here on rms_ must not be used.
    app_.SetGameRMS(nullptr);
  }

  // Kept out of the constructor because one test has to write its save before any kind is
  // registered.
  void RegisterProbe() {
    store_.Register(ProbeMinigameSave::kType, &ProbeMinigameSave::Create, &ProbeMinigameSave::Read,
                    &ProbeMinigameSave::Write, HOMMinigameSaveStore::RegisterMode::kKeep);
  }
  void CaptureEveryProfile() {
    hom::MinigameInfo gate;
    gate.Name = "gate";
    gate.Type = ProbeMinigameSave::kType;
    for (int i = 0; i < 4; ++i) {
      // GetRecord() files the record under the header's current profile, so the header is switched
      // first. Profile 2 thus gets the value 30. The loop leaves profile 3 current.
      rms_->GetHeader().currentProfile = i;
      auto* record = static_cast<ProbeMinigameSave*>(store_.GetRecord(&gate));
      ASSERT_NE(record, nullptr);
      record->value = 10 * (i + 1);
      record->empty = false;
    }
  }
  // Each slot's keyword level and probe value ("-" for none).
  std::string Slots() {
    std::string line;
    for (int i = 0; i < 4; ++i) {
      // The keyword level is read for the current profile, while the record is looked up with the
      // slot in its key; both have to use the same i. This also leaves profile 3 current.
      rms_->GetHeader().currentProfile = i;
      const auto* record =
          static_cast<const ProbeMinigameSave*>(store_.FindRecord(HOMMinigameSaveStore::RecordKey("probe", "gate", i)));
      const std::string value = record ? std::to_string(record->value) : "-";
      line += std::to_string(rms_->GetKeywordLevel("mine")) + ":" + value + " ";
    }
    return line;
  }
  std::string Image() { return SavedChunkImage(*rms_); }
  bool Load(const std::string& image, vfs::FileData* data) { return LoadChunkImage(*rms_, image, data); }
  static size_t Find(const std::string& image, uint32_t tag) {
    // Looks for the tag's four bytes as they lie in memory and returns the first match, or npos
    // when the image does not hold them.
    return image.find(std::string(reinterpret_cast<const char*>(&tag), 4));
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
  HOMGameRMS* rms_ = nullptr;
  HOMMinigameSaveStore store_;
};

TEST_F(HOMMinigameSaveChunkTest, TheSectionRoundTripsBetweenTheKeywordsAndTheTutorialData) {
  RegisterProbe();
  CaptureEveryProfile();
  const std::string image = Image();
  const size_t section = Find(image, HOMMinigameSaveStore::kSectionTag);
  ASSERT_NE(section, std::string::npos);
  EXPECT_GT(section, Find(image, Keywords::kTag));
  // 8 bytes of header, tag included, and 4 × 520 = 2080 bytes of records put the tutorial tag 2088
  // bytes after the section's start, with nothing in between.
  EXPECT_EQ(Find(image, HOMTutorialProgress::kTag), section + 8 + 4 * 520) << "four records of 520 bytes";

  const std::string before = Slots();
  EXPECT_EQ(before, "1:10 2:20 3:30 4:40 ");
  vfs::FileData data;
  ASSERT_TRUE(Load(image, &data));
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ(Slots(), before);
}

// Every save written before a kind was registered holds no section: the tutorial data follows
// the keywords directly. Such a save must keep the player's progress once kinds are registered.
TEST_F(HOMMinigameSaveChunkTest, ASaveWithoutTheSectionKeepsItsProgress) {
  // The image and the saved file are both made before RegisterProbe(), so neither holds the
  // section; moving the registration up would defeat the test.
  const std::string image = Image();
  EXPECT_EQ(Find(image, HOMMinigameSaveStore::kSectionTag), std::string::npos);
  ASSERT_TRUE(rms_->Save());
  RegisterProbe();

  vfs::FileData data;
  ASSERT_TRUE(Load(image, &data));
  // Nothing may remain unread: the missing section must not use up or skip bytes of the tutorial
  // data that stands in its place.
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ(Slots(), "1:- 2:- 3:- 4:- ");

  // The second load reads the saved file. The log is cleared so that the error counts below belong
  // to this load alone.
  log_.Clear();
  rms_->Load();
  EXPECT_FALSE(rms_->WasRecreated());
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading"), 0);
  EXPECT_EQ(log_.Count(MSG_ERROR, "backup"), 0);
  EXPECT_EQ(rms_->GetProfileCount(), 4);
  EXPECT_EQ(Slots(), "1:- 2:- 3:- 4:- ");
}

TEST_F(HOMMinigameSaveChunkTest, ASectionCutShortFailsTheLoad) {
  RegisterProbe();
  CaptureEveryProfile();
  const std::string image = Image();
  const size_t section = Find(image, HOMMinigameSaveStore::kSectionTag);
  const size_t tutorial = Find(image, HOMTutorialProgress::kTag);
  ASSERT_NE(section, std::string::npos);
  // The section breaks off after its first record of four; the tutorial data follows.
  const std::string cut = image.substr(0, section + 8 + 520) + image.substr(tutorial);
  log_.Clear();
  vfs::FileData data;
  // The cut image keeps 8 + 520 = 528 of the section's 2088 bytes, so the tutorial tag stands
  // where the second record should begin, and the load has to report failure.
  EXPECT_FALSE(Load(cut, &data));
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading Minigame Data!"), 1);
  // Together with the count above, this shows that the mini-game section is the only chunk
  // reported as failed.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Error loading"), 1);
  // Four records were in the store before the load, so the load also dropped those and did not
  // merge the file into them.
  EXPECT_EQ(store_.GetRecordCount(), 1u) << "the record read before the damage stays";
}

TEST_F(HOMMinigameSaveChunkTest, TheProfileHooksReachTheStore) {
  RegisterProbe();
  const struct {
    const char* what;
    std::function<void(HOMGameRMS&)> change;
    // Deleting profile 1 moves the later ones down a slot: 30 and 40 go to slots 1 and 2, and slot
    // 3 is left empty. Resetting it empties slot 1 and moves nothing.
    std::vector<std::string> values;  // by slot
  } cases[] = {
      {"deleting profile 1", [](HOMGameRMS& rms) { rms.DeleteProfile(1); }, {"10", "30", "40", "-"}},
      {"resetting profile 1", [](HOMGameRMS& rms) { rms.ResetProfileKeepingMarked(1); }, {"10", "-", "30", "40"}},
      {"clearing everything", [](HOMGameRMS& rms) { rms.Reset(); }, {"-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store and each changes its records, so every case starts again from 10,
    // 20, 30 and 40.
    store_.Clear();
    CaptureEveryProfile();
    c.change(*rms_);
    for (int slot = 0; slot < 4; ++slot) {
      const auto* record = static_cast<const ProbeMinigameSave*>(
          store_.FindRecord(HOMMinigameSaveStore::RecordKey("probe", "gate", slot)));
      EXPECT_EQ(record ? std::to_string(record->value) : "-", c.values[slot]) << slot;
    }
  }
}

}  // namespace
