// The puzzle item: what reaches its physics-puzzle system and when, its hit test, the sounds of
// a release, and GEN_FX's start sounds, which go the same way.
#include "hom/items/kinds/hom_item_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_genfx.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_puzzle_system.h"
#include "tests/support/log_capture.h"
#include "ui/input/mouse_manager.h"

namespace {

using Calls = std::vector<std::string>;
using hom::HOMItemPuzzle;

// Moves the mouse and sets its left button; the mouse is put back at the end of the scope.
class PuzzleMouseDriver {
 public:
  ~PuzzleMouseDriver() {
    Release();
    Move(Vec2());
  }
  void Move(const Vec2& point) { input::MouseManager::Instance().MouseMove(0, point); }
  void Press() { input::MouseManager::Instance().ButtonDown(0, 0); }
  void Release() { input::MouseManager::Instance().ButtonUp(0, 0); }
};

// A puzzle item "gears" in the room "Hall", its system a recording fake.
class PuzzleItemTest : public ::testing::Test {
 protected:
  PuzzleItemTest() {
    room_.SetName("Hall");
    mouse_.Move(Vec2(0.5f, 0.5f));
  }

  HOMItemPuzzle* Place(const std::string& name, const std::string& image, const std::string& params) {
    auto item = std::make_unique<HOMItemPuzzle>(&room_);
    item->Init(name, image, 0, 0, 100, 100, 5, params);
    item->SetActive(true);  // an item without a record starts inactive
    HOMItemPuzzle* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  FakePuzzleSystem& System(HOMItemPuzzle& item) { return *static_cast<FakePuzzleSystem*>(item.GetPuzzle()); }

  LogCapture log_;
  RecordingItemStore store_;
  ScopedPuzzleMaker maker_;
  PuzzleMouseDriver mouse_;
  hom::HOMRoom room_;
};

TEST_F(PuzzleItemTest, ThePuzzleFileComesFromTheParamsTheImageOrTheName) {
  const struct {
    const char* image;
    const char* params;
    const char* file;
  } cases[] = {
      {"pic", "cogs", "load puzzle/cogs.lua"},
      {"pic", "", "load puzzle/pic.lua"},
      {"", "", "load puzzle/gears.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    HOMItemPuzzle* item = Place("gears", c.image, c.params);
    EXPECT_EQ(System(*item).Take(), Calls{c.file});
    EXPECT_EQ(item->GetTypeName(), "puzzle");
    EXPECT_EQ(item->GetEffectObject(), item->GetPuzzle());
  }
  // A second SetImage loads into the same system; the image name stays.
  HOMItemPuzzle* item = Place("gears", "pic", "");
  FakePuzzleSystem* first = &System(*item);
  item->SetImage("other");
  EXPECT_EQ(item->GetPuzzle(), first);
  EXPECT_EQ(first->Take(), (Calls{"load puzzle/pic.lua", "load puzzle/other.lua"}));
  EXPECT_EQ(item->GetImage(), "pic");
  // A name leading out of the game folder is refused.
  item->SetImage("../../etc/passwd");
  EXPECT_TRUE(first->Take().empty());
}

TEST_F(PuzzleItemTest, WithoutAMakerOrOnALookOnlyLoadTheItemHasNoPuzzle) {
  hom::HOMItem::SetPreviewLoad(true);
  HOMItemPuzzle* preview = Place("gears", "", "");
  hom::HOMItem::SetPreviewLoad(false);
  EXPECT_EQ(preview->GetPuzzle(), nullptr);
  HOMItemPuzzle::SetSystemMaker(nullptr);
  HOMItemPuzzle* bare = Place("gears", "", "");
  EXPECT_EQ(bare->GetPuzzle(), nullptr);
  bare->Update(0.1f);
  EXPECT_FALSE(bare->HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(bare->IsSolved());
  EXPECT_FALSE(bare->IsHoldingObject());
}

TEST_F(PuzzleItemTest, PressMoveAndReleaseReachTheSystemInOrder) {
  HOMItemPuzzle* item = Place("gears", "", "");
  FakePuzzleSystem& system = System(*item);
  system.Take();
  mouse_.Press();
  item->Update(0.1f);
  mouse_.Move(Vec2(0.6f, 0.5f));
  item->Update(0.1f);
  item->Update(0.1f);  // nothing new: only the update
  mouse_.Release();
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), (Calls{"down 0.50,0.50", "update", "move 0.50,0.50>0.60,0.50", "update", "update",
                                  "up 0.60,0.50", "update"}));
  // Paused: the mouse still goes in, the system does not move.
  item->SetPaused(true);
  mouse_.Press();
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), Calls{"down 0.60,0.50"});
}

TEST_F(PuzzleItemTest, AnItemNotVisibleIgnoresEverythingAndAnInactiveOneLetsGo) {
  HOMItemPuzzle* item = Place("gears", "", "");
  FakePuzzleSystem& system = System(*item);
  system.Take();
  item->SetVisible(false);
  mouse_.Press();
  item->Update(0.1f);
  EXPECT_TRUE(system.Take().empty());
  item->SetVisible(true);
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), (Calls{"down 0.50,0.50", "update"}));
  // Inactive with the button held: one release, then nothing while it stays so.
  item->SetActive(false);
  item->Update(0.1f);
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), Calls{"up 0.50,0.50"});
  // Active again with the button still down: the press comes anew.
  item->SetActive(true);
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), (Calls{"down 0.50,0.50", "update"}));
}

TEST_F(PuzzleItemTest, ObjectsDecideHitsUnlessOneIsHeld) {
  HOMItemPuzzle* item = Place("gears", "", "");
  FakePuzzleSystem& system = System(*item);
  system.boxes = {{Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f)}};
  EXPECT_TRUE(item->HitTest(Vec2(0.15f, 0.15f)));
  EXPECT_FALSE(item->HitTest(Vec2(0.8f, 0.8f)));
  EXPECT_EQ(system.searches.back(), hom::HOMPuzzleSystem::SearchOrder::kLastToFirst);
  system.holding = true;
  EXPECT_TRUE(item->HitTest(Vec2(0.8f, 0.8f)));
  EXPECT_TRUE(item->IsHoldingObject());
  // A file that does not load leaves an empty system: never hit.
  system.holding = false;
  system.missingFile = "puzzle/none.lua";
  item->SetImage("none");
  EXPECT_FALSE(item->HitTest(Vec2(0.15f, 0.15f)));
  // Reset clears the held press too.
  mouse_.Press();
  item->Update(0.1f);
  system.Take();
  item->ResetPuzzle(true);
  mouse_.Release();
  item->Update(0.1f);
  EXPECT_EQ(system.Take(), (Calls{"reset", "update"}));  // no release after the reset
}

TEST_F(PuzzleItemTest, TheKindIsRegisteredAndDrawsThroughItsSystem) {
  hom::HOMItemFactory factory;
  hom::RegisterPuzzleItemKind(factory);
  EXPECT_TRUE(factory.HasKind("PUZZLE"));
  hom::ItemDescriptor descriptor;
  std::unique_ptr<hom::HOMItem> made = factory.CreateItem("wheel[puzzle:cogs]", &room_, &descriptor);
  ASSERT_NE(dynamic_cast<HOMItemPuzzle*>(made.get()), nullptr);
  HOMItemPuzzle* item = Place("gears", "", "");
  System(*item).Take();
  item->Draw(Vec2(0.3f, 0.3f), Vec2(), 1.0f);
  item->RenderDebugInfo(Vec2(), 1.0f, hom::HOMItem::DebugDetail::kFull);
  EXPECT_EQ(System(*item).Take(), (Calls{"render", "debug"}));
}

// The room audio on the generic item sounds: "GENERIC_ITEM_CORRECT" sounds "chime" and
// "GENERIC_ITEM_WRONG" "door"; the items have no records of their own.
class PuzzleSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({"rain"});
    dir_.Write("infos/sounds.lua", R"(Sounds = {
      { Name = "GENERIC_ITEM_CORRECT", Type = "event", OnActivate = "chime" },
      { Name = "GENERIC_ITEM_WRONG", Type = "event", OnActivate = "door" },
    })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    rooms_.UseSoundTable(sounds_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    TakeSounds();
    room_.SetName("Hall");
  }
  void TearDown() override {
    item_ = nullptr;
    rooms_.UseSoundTable(nullptr);
    hom::HOMActionGenFX::UseCurveTable(nullptr);
    hom::HOMActionRegistry::Instance().Reset();
    HOMAudioWorld::TearDown();
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  // The items' changes stay out of the process's store.
  RecordingItemStore store_;
  ScopedPuzzleMaker maker_;
  PuzzleMouseDriver mouse_;
  hom::HOMRoom room_;
  HOMItemPuzzle* item_ = nullptr;
};

TEST_F(PuzzleSoundTest, EveryReleasePlaysTheCorrectOrTheWrongSound) {
  auto item = std::make_unique<HOMItemPuzzle>(&room_);
  item->Init("gears", "", 0, 0, 100, 100, 5, "");
  item->SetActive(true);
  item_ = item.get();
  room_.AddItem(std::move(item));
  FakePuzzleSystem& system = *maker_.made.back();
  mouse_.Press();
  item_->Update(0.1f);
  EXPECT_TRUE(TakeSounds().empty());
  mouse_.Release();
  item_->Update(0.1f);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"door"});
  system.solved = true;
  mouse_.Press();
  item_->Update(0.1f);
  mouse_.Release();
  item_->Update(0.1f);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"chime"});
}

TEST_F(PuzzleSoundTest, GenFXPlaysEachItemsStartSounds) {
  std::unique_ptr<hom::ActionEffectData> curves = WriteAndReadTable<hom::ActionEffectData>(
      dir_, R"({ { Name = "both", TriggerCorrect = true, TriggerWrong = true } })");
  hom::HOMActionGenFX::UseCurveTable(curves.get());
  auto lamp = std::make_unique<FakeItem>(&room_);
  lamp->Init("lamp", "", 0, 0, 100, 100, 5, "");
  room_.AddItem(std::move(lamp));
  hom::ActionInfo record;
  record.name = "feedback";
  record.value1 = "lamp";
  record.value2 = "jiggle";
  record.value3 = "both";
  hom::HOMActionGenFX action(nullptr, &record, &room_);
  action.Start();
  std::vector<std::string> played = TakeSounds();
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, (std::vector<std::string>{"chime", "door"}));
  action.Stop();
}

}  // namespace
