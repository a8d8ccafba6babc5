// The landed puzzle item with this library's systems: it loads its file, refuses names outside
// the game folder, and sounds right or wrong on each release as the puzzle stands.
#include "hom/items/kinds/hom_item_puzzle.h"

#include <gtest/gtest.h>

#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "minigames/puzzle/puzzle.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"

namespace {

// The generic item sounds: correct sounds "chime", wrong "door". The file "puzzle/gears.lua"
// holds one probe over the middle of the screen.
class PuzzleItemSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({"rain"});
    dir_.Write("infos/sounds.lua", R"(Sounds = {
      { Name = "GENERIC_ITEM_CORRECT", Type = "event", OnActivate = "chime" },
      { Name = "GENERIC_ITEM_WRONG", Type = "event", OnActivate = "door" },
    })");
    dir_.Write("puzzle/gears.lua", "Objects = { { Type = 'probe', ID = 3, Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 } } }");
    // rooms_ gets only a raw pointer to the table, so sounds_ keeps it alive for the whole test
    // and TearDown takes the pointer back before the member is destroyed.
    sounds_ = DataFolder::Read<hom::SoundData>();
    rooms_.UseSoundTable(sounds_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    // Drops whatever was recorded during setup, so the lists compared later hold only the item's
    // own sounds.
    TakeSounds();
    PuzObjFactory::Instance().Register(&PuzObjFactory::Make<PuzzleProbe>, "probe");
    // System() casts the item's puzzle without a check, which holds because this maker is in place
    // before any item is made.
    hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make);
    room_.SetName("Hall");
    input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.5f));
  }
  // The mouse manager and the factory are shared by the whole test program, so a held button, the
  // pointer's place or the probe kind would otherwise carry over into the next test.
  void TearDown() override {
    input::MouseManager::Instance().ButtonUp(0, 0);
    input::MouseManager::Instance().MouseMove(0, Vec2());
    rooms_.UseSoundTable(nullptr);
    PuzObjFactory::Instance().Clear();
    HOMAudioWorld::TearDown();
  }
  hom::HOMItemPuzzle& Place(const std::string& params) {
    auto item = std::make_unique<hom::HOMItemPuzzle>(&room_);
    item->Init("gears", "", 0, 0, 100, 100, 5, params);
    item->SetActive(true);
    // Taken before the move: the room then owns the item, but its address stays the same.
    hom::HOMItemPuzzle& placed = *item;
    room_.AddItem(std::move(item));
    return placed;
  }
  static PuzzleSystem& System(const hom::HOMItemPuzzle& item) { return static_cast<PuzzleSystem&>(*item.GetPuzzle()); }
  // The press and the release each get an update of their own, so the item sees the button down
  // once and up once.
  static void Click(hom::HOMItemPuzzle& item) {
    input::MouseManager::Instance().ButtonDown(0, 0);
    item.Update(0.1f);
    input::MouseManager::Instance().ButtonUp(0, 0);
    item.Update(0.1f);
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(PuzzleItemSoundTest, TheItemLoadsItsFileAndSoundsWrongUntilThePuzzleIsSolved) {
  hom::HOMItemPuzzle& item = Place("");
  PuzzleSystem& system = System(item);
  ASSERT_EQ(system.GetObjects().Count(), 1u);
  auto& probe = static_cast<PuzzleProbe&>(*system.GetObjects().Items()[0]);
  EXPECT_EQ(probe.GetID(), 3);
  EXPECT_TRUE(item.HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(item.HitTest(Vec2(0.8f, 0.8f)));

  input::MouseManager::Instance().ButtonDown(0, 0);
  item.Update(0.1f);
  EXPECT_EQ(system.GetHeldObject(), &probe);
  EXPECT_TRUE(item.IsHoldingObject());
  EXPECT_TRUE(TakeSounds().empty());
  input::MouseManager::Instance().ButtonUp(0, 0);
  item.Update(0.1f);
  EXPECT_EQ(system.GetHeldObject(), nullptr);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"door"});
  // Set by hand instead of through Solve(), so the next release finds the puzzle solved and plays
  // the other sound.
  probe.correct = true;
  Click(item);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"chime"});
  EXPECT_TRUE(item.IsSolved());

  // The item's reset loads the file again.
  item.ResetPuzzle(false);
  // The reload has replaced the objects, so the probe is fetched again and the old reference must
  // not be used from here on.
  ASSERT_EQ(system.GetObjects().Count(), 1u);
  EXPECT_FALSE(static_cast<PuzzleProbe&>(*system.GetObjects().Items()[0]).correct);
}

TEST_F(PuzzleItemSoundTest, APuzzleNameOutsideTheGameFolderIsRefused) {
  // Seen from "puzzle/", the name "../gears" leads to this real file, so the zero count below is
  // not merely a missing file.
  dir_.Write("gears.lua", "Objects = { { Type = 'probe' } }");
  for (const char* name : {"../gears", "/etc/gears"}) {
    SCOPED_TRACE(name);
    hom::HOMItemPuzzle& item = Place(name);
    // A refused name still leaves the item with a system, only an empty one; it does not fall back
    // on "puzzle/gears.lua" either, though the item itself is named "gears".
    ASSERT_NE(item.GetPuzzle(), nullptr);
    EXPECT_EQ(System(item).GetObjects().Count(), 0u);
  }
}

}  // namespace
