// The tutorial progress record: the current slot, deleting slots and the saved record with its
// damaged input.
#include "hom/tutorial/hom_tutorial_progress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/vfs.h"
#include "tests/support/byte_image.h"
#include "tests/support/app_fakes.h"
#include "tests/support/temp_dir.h"

namespace {

using hom::HOMTutorialProgress;
using Trigger = HOMTutorialProgress::Trigger;

class HOMTutorialProgressTest : public ::testing::Test {
 protected:
  // The app takes over the GameRMS, so a plain pointer is kept beforehand for changing the header
  // later.
  HOMTutorialProgressTest() {
    auto rms = std::make_unique<GameRMS>(dir_.Path(), "tutorial.rms");
    rms_ = rms.get();
    app_.SetGameRMS(std::move(rms));
  }
  ~HOMTutorialProgressTest() override { app_.SetGameRMS(nullptr); }

  // Record and Find take no slot; they work on the profile named in this header, so a test calls
  // this before them to choose the block.
  void UseSlot(int slot) { rms_->GetHeader().currentProfile = slot; }
  // The whole record as bytes, so two records can be compared completely, including what no getter
  // shows.
  static std::string Saved(const HOMTutorialProgress& progress) {
    util::MemoryFile file;
    file.Open();
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(progress.Save(file));
    return WrittenBytes(file);
  }
  static bool Load(HOMTutorialProgress& progress, const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return progress.Load(data);
  }

  TempDir dir_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  GameRMS* rms_ = nullptr;
  HOMTutorialProgress progress_;
};

TEST_F(HOMTutorialProgressTest, RecordAndFindInTheCurrentSlot) {
  UseSlot(2);
  progress_.Record("HallState", "step3", Trigger::kPending);
  const HOMTutorialProgress::Block* found = progress_.Find("hallstate");
  ASSERT_NE(found, nullptr);
  // Find ignores case in the state name and returns the record's own block, not a copy.
  EXPECT_EQ(found, &progress_.GetBlock(2));
  EXPECT_STREQ(found->eventName, "step3");
  EXPECT_EQ(found->flags, HOMTutorialProgress::kTriggerPending);
  EXPECT_EQ(progress_.Find("AtticState"), nullptr);

  UseSlot(3);
  // A state recorded in slot 2 is not found from slot 3, even under the same name.
  EXPECT_EQ(progress_.Find("HallState"), nullptr);

  // Stopped: both names empty, no flag.
  UseSlot(2);
  progress_.Record("", "step4", Trigger::kPending);
  EXPECT_STREQ(progress_.GetBlock(2).stateName, "");
  EXPECT_STREQ(progress_.GetBlock(2).eventName, "");
  EXPECT_EQ(progress_.GetBlock(2).flags, 0u);

  // No slot to record in.
  UseSlot(7);
  progress_.Record("HallState", "", Trigger::kIdle);
  // Slots run from 0 to 6, so 7 is one too many and nothing is written. Equality with a fresh
  // record also shows that the stop in slot 2 left no old bytes behind its empty names.
  EXPECT_EQ(Saved(progress_), Saved(HOMTutorialProgress()));
}

TEST_F(HOMTutorialProgressTest, DeletingSlots) {
  for (int slot = 0; slot < HOMTutorialProgress::kSlotCount; ++slot) {
    UseSlot(slot);
    progress_.Record("state" + std::to_string(slot), "", Trigger::kIdle);
  }
  // Deleting closes the gap: slot 0 now holds "state1", slot 5 holds "state6", and the last slot
  // is zeroed.
  progress_.DeleteProfile(0);
  for (int slot = 0; slot < HOMTutorialProgress::kSlotCount - 1; ++slot) {
    EXPECT_EQ(progress_.GetBlock(slot).stateName, "state" + std::to_string(slot + 1));
  }
  const HOMTutorialProgress::Block zero{};
  // Comparing the whole block catches old bytes left behind the terminating zeros, which a string
  // comparison would miss.
  EXPECT_EQ(std::memcmp(&progress_.GetBlock(6), &zero, sizeof(zero)), 0);

  progress_.ClearProfile(2);
  // Clearing empties a slot without moving the others, so slot 1 keeps "state2"; a negative slot
  // is ignored.
  progress_.ClearProfile(-1);
  EXPECT_STREQ(progress_.GetBlock(2).stateName, "");
  EXPECT_STREQ(progress_.GetBlock(1).stateName, "state2");
}

TEST_F(HOMTutorialProgressTest, SavedRecord) {
  const std::string untouched = Saved(progress_);
  // 4 bytes of tag, 4 of version, 7 blocks of 512 bytes and 4 of end tag: 8 + 3584 + 4 = 3596. The
  // end tag therefore starts at 3592.
  ASSERT_EQ(untouched.size(), 3596u);
  uint32_t tag = 0, version = 0, end = 0;
  std::memcpy(&tag, untouched.data(), 4);
  std::memcpy(&version, untouched.data() + 4, 4);
  std::memcpy(&end, untouched.data() + 3592, 4);
  EXPECT_EQ(tag, HOMTutorialProgress::kTag);
  EXPECT_EQ(version, 7u);
  EXPECT_EQ(end, HOMTutorialProgress::kEndTag);
  EXPECT_EQ(untouched.substr(8, 3584), std::string(3584, '\0'));

  UseSlot(4);
  progress_.Record("HallState", "step3", Trigger::kPending);
  const std::string saved = Saved(progress_);
  HOMTutorialProgress loaded;
  ASSERT_TRUE(Load(loaded, saved));
  EXPECT_EQ(Saved(loaded), saved);
}

TEST_F(HOMTutorialProgressTest, DamagedRecords) {
  UseSlot(0);
  progress_.Record("HallState", "", Trigger::kIdle);
  const std::string good = Saved(progress_);
  // Overwrites as many bytes as it is given, so the length stays right and only the content is
  // damaged.
  auto changed = [&good](size_t offset, const std::string& bytes) {
    std::string copy = good;
    copy.replace(offset, bytes.size(), bytes);
    return copy;
  };
  // Blocks start at offset 8, so 8 + 512 is slot 1, and its event name starts 250 bytes further
  // on. Filling all 250 bytes leaves no room for the terminating zero.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"short tag", good.substr(0, 3)},
      {"wrong tag", changed(0, std::string("\x01", 1))},
      {"other version", changed(4, std::string("\x06", 1))},
      {"short blocks", good.substr(0, 3000)},
      {"wrong end tag", changed(3592, std::string("\x01", 1))},
      {"event name without its zero", changed(8 + 512 + 250, std::string(250, 'e'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HOMTutorialProgress loaded;
    EXPECT_FALSE(Load(loaded, c.bytes));
  }
  HOMTutorialProgress loaded;
  // A failed load is not rolled back: slot 0, read before the damage, keeps its name, while the
  // unterminated state name of slot 1 ends up empty.
  EXPECT_FALSE(Load(loaded, changed(8 + 512, std::string(250, 's'))));
  EXPECT_STREQ(loaded.GetBlock(0).stateName, "HallState");
  EXPECT_STREQ(loaded.GetBlock(1).stateName, "");
}

}  // namespace
