// What loading a room tells the per-room resource manager: the pictures of its sprite items and
// its background scene, recorded while the room loads and when an item's picture changes, and
// released through their caches when the fourth other room has finished loading after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/resman.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_bg_scene.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/background/bg_scene_cache.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using hom::HOMRoomResMan;

constexpr const char* kRooms = R"({
  { Name = "Study", File = "house/study.lua" },
  { Name = "Hall", File = "house/hall.lua" },
  { Name = "Attic", File = "house/attic.lua" },
  { Name = "Cellar", File = "house/cellar.lua" },
  { Name = "Porch", File = "house/porch.lua" },
  { Name = "Shed", File = "house/shed.lua", UnmanagedAssets = true },
})";

// The study: a back picture, a lamp the porch shows too, and a background scene.
constexpr const char* kStudyFile = R"(
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "back", Image = "back.png", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 9 },
  { Name = "lamp", Image = "lamp.png", X = 100, Y = 100, Width = 16, Height = 16, LayerID = 5 },
  { Name = "$forest", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 10 },
})";

constexpr const char* kPorchFile = R"(
Layers = { { Name = "lamp", Image = "lamp.png", X = 0, Y = 0, Width = 16, Height = 16, LayerID = 1 } })";

constexpr const char* kEmptyFile = "Layers = {}";

constexpr const char* kScene =
    "BGScene = { Info = { Min = { 0, 0 }, Max = { 1, 1 } }, Background = { "
    "{ Type = 'decal', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, SpriteImg = 'leaf.png' } } }";

constexpr const char* kForest = "backgrounds/forest.lua";

// Rooms of the house made by the item factory's sprite and background-scene kinds, their
// pictures made by the resource manager (so that releasing them by name reaches them), and a
// resource manager of the test's own installed on a clock the test holds.
class HOMRoomResourcesTest : public ::testing::Test {
 protected:
  HOMRoomResourcesTest() {
    vfx::ResetVfxState();
    rooms_ = data_.Read<hom::RoomData>(kRooms);
    items_ = data_.Read<hom::ItemData>("{}");
    HOMRoom::UseRoomTable(rooms_.get());
    HOMItem::UseItemTable(items_.get());
    data_.Write("house/study.lua", kStudyFile);
    data_.Write("house/porch.lua", kPorchFile);
    data_.Write("house/shed.lua", kPorchFile);
    for (const char* room : {"hall", "attic", "cellar"}) data_.Write(std::string("house/") + room + ".lua", kEmptyFile);
    data_.Write(kForest, kScene);
    graphics_.AddImage("leaf.png", 16, 16);
    back_ = graphics_.AddManagedImage("house/back.png");
    lamp_ = graphics_.AddManagedImage("house/lamp.png");
    graphics_.AddManagedImage("house/open.png");
    hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
    factory.Reset();
    hom::RegisterSpriteItemKinds(factory);
    hom::RegisterBGSceneItemKind(factory);
    HOMRoomResMan::Install(&manager_);
  }
  ~HOMRoomResourcesTest() override {
    room_.reset();
    HOMRoomResMan::Install(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    HOMGoalManager::DestroyInstance();
    HOMItem::UseItemTable(nullptr);
    HOMRoom::UseRoomTable(nullptr);
    vfx::ResetVfxState();
    res::ResMan::Instance().Reset();
  }

  // Leaves the room loaded before, then loads this one, as a room change does.
  HOMRoom& Enter(const std::string& name) {
    room_.reset();
    room_ = std::make_unique<HOMRoom>();
    EXPECT_TRUE(room_->Load(name)) << name;
    return *room_;
  }

  // The record's entries as "kind name".
  std::vector<std::string> Entries(const std::string& room) const {
    std::vector<std::string> entries;
    const hom::RoomResourceRecord* record = manager_.FindRecord(room);
    if (!record) return entries;
    for (const auto [hash, entry] : record->resources) {
      entries.push_back(std::string(hom::ResourceKindName(entry->kind)) + " " + entry->name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  hom::HOMSysOpt options_;
  LogCapture log_;
  RecordingGraphics graphics_{1366, 768};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  FakeClock clock_;
  HOMRoomResMan manager_{clock_};
  FakeSurface* back_ = nullptr;
  FakeSurface* lamp_ = nullptr;
  std::unique_ptr<HOMRoom> room_;
};

TEST_F(HOMRoomResourcesTest, ALoadRecordsItsItemsPicturesAndSceneAndAPictureChangeAddsTheNewOne) {
  HOMRoom& study = Enter("Study");
  EXPECT_EQ(Entries("Study"),
            (std::vector<std::string>{"bgscene backgrounds/forest.lua", "sprite house/back.png", "sprite house/lamp.png"}));
  HOMItem* lamp = study.FindItem("lamp", hom::NeighbourSearch::kThisRoom);
  ASSERT_NE(lamp, nullptr);
  lamp->SetImage("open.png");
  EXPECT_EQ(Entries("Study"), (std::vector<std::string>{"bgscene backgrounds/forest.lua", "sprite house/back.png",
                                                        "sprite house/lamp.png", "sprite house/open.png"}));

  // A room whose assets are not managed records nothing.
  Enter("Shed");
  EXPECT_EQ(manager_.FindRecord("Shed"), nullptr);
}

TEST_F(HOMRoomResourcesTest, TheFourthLaterLoadReleasesThePicturesAndSceneThroughTheirCachesButNotWhatItShows) {
  Enter("Study");
  Enter("Hall");
  // The study's scene went back to the pool when the study was left.
  EXPECT_EQ(background::BGSceneCache::Instance().GetFreeCount(kForest), 1);
  Enter("Attic");
  Enter("Cellar");
  EXPECT_EQ(back_->unloads, 0);
  EXPECT_EQ(background::BGSceneCache::Instance().GetFreeCount(kForest), 1);

  Enter("Porch");
  EXPECT_EQ(back_->unloads, 1);
  EXPECT_EQ(lamp_->unloads, 0);
  EXPECT_EQ(background::BGSceneCache::Instance().GetFreeCount(kForest), 0);
  EXPECT_EQ(manager_.FindRecord("Study"), nullptr);
  EXPECT_EQ(Entries("Porch"), std::vector<std::string>{"sprite house/lamp.png"});
}

}  // namespace
