// The zoom item: the room captured into its lens with its hidden items shown and its hide items
// hidden only during the capture, two lenses drawn into each other but never into themselves,
// hidden items that arrive late or die, the lens without render targets, and its record, frame
// and magnifier set up from "infos/zoom.lua".
#include "hom/items/kinds/hom_item_zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_zoom.h"

namespace {

using hom::HOMItemZoom;

constexpr const char* kZoomItems = R"({
  { Name = "lens_a", IsActive = true, IsVisible = true },
  { Name = "lens_b", IsActive = true, IsVisible = true },
  { Name = "secret", IsActive = true, IsVisible = true },
  { Name = "poster", IsActive = true, IsVisible = true },
  { Name = "late", IsActive = true, IsVisible = true },
  { Name = "door", IsActive = true, IsVisible = true },
})";

constexpr const char* kZoomRecords = R"({
  { Name = "lens_a", HiddenItems = "secret", HideItems = "poster, missing", Scale = { 2, 4 } },
  { Name = "lens_b", HiddenItems = "secret|late", Distortion = 0.5, Image = "frames/lens.png" },
  { Name = "glass", Image = "frames/nowhere.png" },
})";

// An item that notes every draw of itself in the fixture's log.
class LoggedItem : public FakeItem {
 public:
  LoggedItem(hom::HOMRoom* room, std::vector<std::string>* log) : FakeItem(room), log_(log) {}
  void Draw(const Vec2&, const Vec2&, float) override { log_->push_back(GetName()); }

 private:
  std::vector<std::string>* log_;
};

// A renderer that cannot make render targets.
class TargetlessGraphics : public RecordingGraphics {
 public:
  TargetlessGraphics() { renderTargetsDisabled_ = true; }
};

// A 1366 × 768 room with the zoom records; the image-cache pool lends the recording targets one
// by one, each showing its name when bound.
class HOMItemZoomTest : public ::testing::Test {
 protected:
  HOMItemZoomTest() : HOMItemZoomTest(std::make_unique<RecordingGraphics>()) {}
  explicit HOMItemZoomTest(std::unique_ptr<RecordingGraphics> graphics) : graphics_(std::move(graphics)) {
    // The items' recorded changes stay with the test.
    hom::HOMItemStateStore::SetCurrent(&store_);
    items_ = data_.Read<hom::ItemData>(kZoomItems);
    hom::HOMItem::UseItemTable(items_.get());
    zooms_ = data_.Read<hom::ZoomData>(kZoomRecords);
    HOMItemZoom::UseZoomTable(zooms_.get());
    room_.SetPixelSize(1366, 768);
    room_.SetBasePath("rooms");
    graphics_->AddImage("rooms/frame.png", 64, 64);
    graphics_->AddImage("frames/lens.png", 64, 64);
    graphics_->AddImage("rooms/door.png", 180, 330);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    pool_ = pool.get();
    graphics_->SetImageCachePool(std::move(pool));
  }
  ~HOMItemZoomTest() override {
    graphics_->SetImageCachePool(nullptr);
    HOMItemZoom::UseZoomTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
  }

  // A target of the pool, its picture named when bound.
  RecordingImageCache* Target(const std::string& name) {
    images_.push_back(std::make_unique<FakeImage>(name, 16, 16));
    targets_.push_back(std::make_unique<RecordingImageCache>(&targetCalls_));
    targets_.back()->boundImage = images_.back().get();
    return targets_.back().get();
  }
  // A lens of 200 × 100 pixels at (x, 300); the pool lends it its two targets.
  HOMItemZoom& AddZoom(const std::string& name, int x, const std::string& image = "",
                       const std::string& params = "") {
    pool_->lendFirst = {Target("source " + name), Target("lens " + name)};
    auto item = std::make_unique<HOMItemZoom>(&room_);
    item->Init(name, image, x, 300, 200, 100, 1, params);
    HOMItemZoom& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }
  LoggedItem& AddItem(const std::string& name, int x, int y) {
    auto item = std::make_unique<LoggedItem>(&room_, &drawn_);
    item->Init(name, "", x, y, 40, 40, 2, "");
    LoggedItem& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }
  // The names of the pictures the renderer drew with, and the items drawn, since the last call.
  std::set<std::string> DrawnTextures() {
    std::set<std::string> textures;
    for (const RecordingGraphics::Draw& draw : graphics_->Draws()) textures.insert(draw.texture);
    graphics_->Clear();
    return textures;
  }
  std::vector<std::string> TakeDrawn() { return std::exchange(drawn_, {}); }

  hom::HOMSysOpt options_;
  std::unique_ptr<RecordingGraphics> graphics_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ZoomData> zooms_;
  hom::HOMItemStateStore store_;
  hom::HOMRoom room_;
  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  FakeImageCachePool* pool_ = nullptr;
  std::vector<std::unique_ptr<FakeImage>> images_;
  std::vector<std::unique_ptr<RecordingImageCache>> targets_;
  std::vector<std::string> drawn_;
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(HOMItemZoomTest, EachLensDrawsTheOtherAndTheHiddenItemIntoItsCaptureButNeverItself) {
  LogCapture log;
  HOMItemZoom& a = AddZoom("lens_a", 100);
  HOMItemZoom& b = AddZoom("lens_b", 800);
  LoggedItem& secret = AddItem("secret", 150, 320);
  LoggedItem& poster = AddItem("poster", 850, 320);
  hom::HOMRoomManager::Instance().OnRoomLoaded(&room_);
  EXPECT_EQ(a.GetOtherZooms(), std::vector<hom::HOMItem*>{&b});
  EXPECT_EQ(b.GetOtherZooms(), std::vector<hom::HOMItem*>{&a});
  EXPECT_EQ(a.GetHiddenItems(), std::vector<hom::HOMItem*>{&secret});
  EXPECT_EQ(a.GetHideItems(), std::vector<hom::HOMItem*>{&poster});
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Item named 'missing' was not found in room! Item will not hide."));
  EXPECT_TRUE(log.Contains(MSG_COMMENT, "Hidden item named 'late' not found in room now, added to pending list"));
  EXPECT_FALSE(secret.IsVisible()) << "seen only through the lens";
  EXPECT_TRUE(poster.IsVisible());

  // A's capture: the room drawn into A's source, B and the secret in it, the poster not, and
  // A's own lens never.
  DrawnTextures();
  TakeDrawn();
  a.Update(0.016f);
  std::set<std::string> textures = DrawnTextures();
  EXPECT_TRUE(textures.count("lens lens_b")) << "the other lens is drawn into the capture";
  EXPECT_FALSE(textures.count("lens lens_a")) << "a lens never draws itself into its own capture";
  EXPECT_TRUE(textures.count("source lens_a")) << "and the capture is composed into the lens";
  std::vector<std::string> drawn = TakeDrawn();
  EXPECT_TRUE(Contains(drawn, "secret"));
  EXPECT_FALSE(Contains(drawn, "poster"));
  EXPECT_FALSE(a.IsCapturing());
  EXPECT_FALSE(b.IsVisible()) << "the other lens is hidden again after the capture";
  EXPECT_FALSE(secret.IsVisible());
  EXPECT_TRUE(poster.IsVisible());
  EXPECT_TRUE(secret.IsHiddenByZoom()) << "a hidden item keeps running";

  b.Update(0.016f);
  textures = DrawnTextures();
  EXPECT_TRUE(textures.count("lens lens_a"));
  EXPECT_FALSE(textures.count("lens lens_b"));
  EXPECT_FALSE(a.IsVisible());

  // The room's own frame shows neither lens nor the secret.
  TakeDrawn();
  room_.Render(Vec2(0.0f, 0.0f), 1.0f);
  textures = DrawnTextures();
  EXPECT_FALSE(textures.count("lens lens_a"));
  EXPECT_FALSE(textures.count("lens lens_b"));
  EXPECT_EQ(TakeDrawn(), std::vector<std::string>{"poster"});
}

// An item that notes where on the target it is drawn, in pixels from the left.
class PlaceProbe : public FakeItem {
 public:
  PlaceProbe(hom::HOMRoom* room, float* x) : FakeItem(room), x_(x) {}
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override {
    *x_ = (position.x - offset.x) * zoom * 1366.0f;
  }

 private:
  float* x_;
};

TEST_F(HOMItemZoomTest, ACaptureCentresTheMagnifiedAreaOnTheLensOrWhereItWasPut) {
  HOMItemZoom& a = AddZoom("lens_a", 100);
  // Scale (2, 4): the source is 100 × 25 pixels around the lens's middle (200, 350).
  ASSERT_NE(a.GetZoom(), nullptr);
  EXPECT_NEAR(a.GetZoom()->GetSourceSize().x * 1366.0f, 100.0f, 0.01f);
  EXPECT_NEAR(a.GetZoom()->GetSourceSize().y * 768.0f, 25.0f, 0.01f);
  EXPECT_EQ(a.GetZoom()->GetGrid(), nullptr) << "no distortion, no grid";
  float drawnX = -1.0f;
  auto probe = std::make_unique<PlaceProbe>(&room_, &drawnX);
  probe->Init("secret", "", 150, 340, 10, 10, 3, "");
  room_.AddItem(std::move(probe));
  hom::HOMRoomManager::Instance().OnRoomLoaded(&room_);
  a.Update(0.0f);
  EXPECT_NEAR(drawnX, 0.0f, 0.05f) << "the source's left edge lies at 200 − 50";
  a.SetZoomCenter(Vec2(160.0f / 1366.0f, 0.5f));
  a.Update(0.0f);
  EXPECT_NEAR(drawnX, 40.0f, 0.05f) << "centred on 160: the left edge at 110";
}

// A sprite picks where it was last drawn: the capture, which draws the room where the lens's
// source lies, must not leave the door across the room picked off the screen.
TEST_F(HOMItemZoomTest, ACaptureLeavesTheRoomsItemsPickedWhereTheScreenShowsThem) {
  HOMItemZoom& lens = AddZoom("lens_a", 600);
  auto made = std::make_unique<hom::HOMItemSprite>(&room_);
  made->Init("door", "door.png", 90, 170, 180, 330, 3, "");
  hom::HOMItemSprite& door = *made;
  room_.AddItem(std::move(made));
  hom::HOMRoomManager::Instance().OnRoomLoaded(&room_);
  const Vec2 onDoor(180.0f / 1366.0f, 335.0f / 768.0f);
  const Vec2 offDoor(400.0f / 1366.0f, 335.0f / 768.0f);
  hom::HOMDragItem& picker = hom::HOMDragItem::Instance();
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "before the lens was drawn on the screen" : "after");
    lens.Update(0.016f);
    EXPECT_TRUE(door.HitTest(onDoor));
    EXPECT_FALSE(door.HitTest(offDoor));
    EXPECT_EQ(picker.Pick(onDoor, &room_, hom::PickScope::kHitOnly, hom::PickAnchor::kAtPoint), &door);
    room_.Render(Vec2(0.0f, 0.0f), 1.0f);
  }
}

TEST_F(HOMItemZoomTest, AHiddenItemMadeLaterJoinsTheListAndADestroyedOneLeavesIt) {
  HOMItemZoom& b = AddZoom("lens_b", 800);
  EXPECT_NE(b.GetZoom()->GetGrid(), nullptr) << "Distortion 0.5 bends the lens through a grid";
  EXPECT_EQ(b.GetZoom()->GetGrid()->GetVertexCount(), 36u);
  hom::HOMRoomManager::Instance().OnRoomLoaded(&room_);
  EXPECT_EQ(b.GetPendingNames(), (std::vector<std::string>{"secret", "late"}));

  auto late = std::make_unique<LoggedItem>(&room_, &drawn_);
  late->Init("latecomer", "", 850, 320, 40, 40, 2, "");
  EXPECT_TRUE(b.GetHiddenItems().empty()) << "another name is not taken";
  late.reset();
  late = std::make_unique<LoggedItem>(&room_, &drawn_);
  late->Init("LATE", "", 850, 320, 40, 40, 2, "");
  ASSERT_EQ(b.GetHiddenItems(), std::vector<hom::HOMItem*>{late.get()}) << "names match whatever their case";
  EXPECT_TRUE(late->IsHidden());
  EXPECT_TRUE(late->IsHiddenByZoom());

  late.reset();
  EXPECT_TRUE(b.GetHiddenItems().empty()) << "a destroyed item leaves the list";
}

TEST_F(HOMItemZoomTest, TheParamsNameTheRecordAndAMissingRecordLeavesTheLensDead) {
  LogCapture log;
  HOMItemZoom& byParams = AddZoom("whatever", 100, "frame.png", "lens_b");
  ASSERT_NE(byParams.GetRecord(), nullptr);
  EXPECT_EQ(byParams.GetRecord()->Name, "lens_b") << "the params win over the name";
  EXPECT_TRUE(byParams.GetLensFrame().HasImage()) << "the frame from the room's folder";
  EXPECT_EQ(graphics_->LoadRequests().front(), "rooms/frame.png");
  EXPECT_FALSE(log.Contains(MSG_BADDATA, "Cannot load zoom image"));

  poolCalls_.clear();
  HOMItemZoom& dead = AddZoom("nothing", 600, "frame.png");
  EXPECT_TRUE(poolCalls_.empty()) << "no magnifier, no targets";
  EXPECT_TRUE(dead.GetLensFrame().HasImage());
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "nothing entry doesn't exist in infos/zoom.lua"));
  EXPECT_EQ(dead.GetZoom(), nullptr);
  EXPECT_EQ(dead.GetEffectObject(), nullptr);
  graphics_->Clear();
  dead.Update(0.016f);
  dead.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_->Draws().empty()) << "not even its frame";
}

TEST_F(HOMItemZoomTest, LensPicturesThatDoNotLoadAreNamedAndNoPictureIsWarnedOf) {
  LogCapture log;
  AddZoom("glass", 100, "gone.png");
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "glass: Cannot load zoom image rooms/gone.png"));
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "glass: Cannot load zoom image frames/nowhere.png"));
  EXPECT_FALSE(log.Contains(MSG_WARNING, "no zoom image set."));
  HOMItemZoom& plain = AddZoom("lens_a", 600);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "lens_a: no zoom image set."));
  EXPECT_FALSE(plain.GetLensFrame().HasImage());
}

class HOMItemZoomWithoutTargetsTest : public HOMItemZoomTest {
 protected:
  HOMItemZoomWithoutTargetsTest() : HOMItemZoomTest(std::make_unique<TargetlessGraphics>()) {}
};

TEST_F(HOMItemZoomWithoutTargetsTest, HiddenItemsShowUnderThePointerAndHideItemsStayVisible) {
  pool_->lent = nullptr;
  auto item = std::make_unique<HOMItemZoom>(&room_);
  item->Init("lens_a", "", 100, 300, 200, 100, 1, "");
  HOMItemZoom& a = *item;
  room_.AddItem(std::move(item));
  ASSERT_NE(a.GetZoom(), nullptr);
  EXPECT_EQ(a.GetZoom()->GetSourceTarget(), nullptr);
  // The secret lies under the pointer, wherever the pointer is.
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  LoggedItem& secret = AddItem("secret", static_cast<int>(pointer.x * 1366.0f) - 20,
                               static_cast<int>(pointer.y * 768.0f) - 20);
  LoggedItem& poster = AddItem("poster", static_cast<int>(pointer.x * 1366.0f) - 20,
                               static_cast<int>(pointer.y * 768.0f) - 20);
  hom::HOMRoomManager::Instance().OnRoomLoaded(&room_);
  a.Update(0.016f);
  EXPECT_TRUE(secret.IsVisible()) << "the hidden item shows under the pointer";
  EXPECT_TRUE(poster.IsVisible()) << "a hide item stays visible";
  secret.SetPosition(Vec2(pointer.x > 0.5f ? 0.0f : 0.9f, pointer.y > 0.5f ? 0.0f : 0.9f), hom::Placement::kAbsolute);
  a.Update(0.016f);
  EXPECT_FALSE(secret.IsVisible()) << "and hides once the pointer is off it";
  EXPECT_TRUE(graphics_->Draws().empty());
}

TEST_F(HOMItemZoomTest, TheKindIsRegisteredAndHintsButDoesNotGlow) {
  hom::HOMItemFactory factory;
  hom::RegisterZoomItemKind(factory);
  hom::ItemDescriptor descriptor;
  pool_->lendFirst = {Target("source x"), Target("lens x")};
  std::unique_ptr<hom::HOMItem> built = factory.CreateItem("glass_x[zoom:lens_a]", &room_, &descriptor);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetTypeName(), "zoom");
  EXPECT_EQ(descriptor.params, "lens_a");
  EXPECT_TRUE(built->CanHint());
  EXPECT_FALSE(built->GlowsOnHover());
}

}  // namespace
