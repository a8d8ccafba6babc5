// The sprite item kind: which picture it takes, how it is placed, drawn and hit, its play time,
// and the UV sprite's texture rectangle.
#include "hom/items/hom_item_sprite_kind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItemSprite;
using hom::HOMItemUVSprite;

// An 800 × 600 screen; the room's images lie in "rooms"; a 200 × 100 picture without a surface
// (hit by its rectangle), a 16 × 16 one whose corners are transparent (hit by its mask) and a
// sheet of four 32 × 32 frames side by side.
class HOMItemSpriteKindTest : public ::testing::Test {
 protected:
  HOMItemSpriteKindTest() {
    ui::ResetUIState();
    for (int y = 4; y < 12; ++y) {
      for (int x = 4; x < 12; ++x) corners_.SetSolid(x, y);
    }
    graphics_.AddImage("rooms/wide.png", 200, 100);
    graphics_.AddImage("rooms/corners.png", 16, 16, &corners_);
    graphics_.AddImage("rooms/sheet.png", 128, 32);
    room_.SetPixelSize(800, 600);
    room_.SetBasePath("rooms");
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "plain", IsActive = 1, IsVisible = 1 },
      { Name = "tolerant", IsActive = 1, IsVisible = 1, ClickTolerance = 0.5 },
      { Name = "shaped", IsActive = 1, IsVisible = 1, Hotspot = "circle" },
      { Name = "maskonly", IsActive = 1, IsVisible = 1, IsMask = 1, DisableInteraction = 1 },
      { Name = "untouchable", IsActive = 1, IsVisible = 1, DisableInteraction = 1 },
      { Name = "kept", IsActive = 1, IsVisible = 1, Properties = "PersistentUV" },
      { Name = "lifted", IsActive = 1, IsVisible = 1, IsGlowing = 1, GlowFX = "float" } })");
    hom::HOMItem::UseItemTable(table_.get());
  }
  ~HOMItemSpriteKindTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  void AddSheet(const std::string& name, int frames, bool localised) {
    ui::SpriteDesc desc = MakeSpriteDesc(name, "rooms/sheet.png", frames);
    desc.localised = localised;
    ASSERT_NE(ui::SpriteSet::Instance().AddSprite(desc), nullptr);
  }

  std::unique_ptr<HOMItemSprite> Make(const std::string& name, const std::string& image, int x, int y, int width,
                                      int height) {
    auto item = std::make_unique<HOMItemSprite>(&room_);
    item->Init(name, image, x, y, width, height, 1, "");
    return item;
  }

  FakeSurface corners_{16, 16};
  hom::HOMSysOpt options_;
  LogCapture log_;
  RecordingGraphics graphics_{800, 600};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemSpriteKindTest, TheParamsFileWinsThenAFlaggedSheetSpriteThenTheImageFolder) {
  const struct {
    const char* what;
    const char* image;
    const char* params;
    bool localisedItem;
    const char* sheet;  // the sprite set's entry, "" for none
    bool sheetLocalised;
    const char* sprite;  // the sheet sprite taken, "" for a file
    const char* file;    // the file loaded, "" for a sheet sprite
    const char* logged;  // a line of the log, "" for none
  } cases[] = {
      {"params file", "lamp.png", "rooms/wide.png", false, "lamp", true, "", "rooms/wide.png", ""},
      {"flagged sheet", "lamp.png", "", false, "lamp", true, "lamp", "",
       "   - item : Preferring sprite 'lamp' over image 'lamp.png'..."},
      {"unflagged sheet", "wide.png", "", false, "wide", false, "", "rooms/wide.png", ""},
      {"no sheet", "wide.png", "", false, "", false, "", "rooms/wide.png", ""},
      {"localised, unflagged sheet", "wide.png", "", true, "wide", false, "", "lang/images/wide.png",
       "ERROR!! Item 'item' is localized, but sprite 'wide' isn't localized!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetUIState();
    ui::UIManager::Instance().SetLanguage("Lang");
    ui::UIManager::Instance().SetImageFolder("Lang/Images");
    graphics_.AddImage("lang/images/wide.png", 200, 100);
    graphics_.AddImage("Lang/sheet.png", 128, 32);
    if (*c.sheet) AddSheet(c.sheet, 1, c.sheetLocalised);
    log_.Clear();
    HOMItemSprite item(&room_);
    item.SetLocalised(c.localisedItem);
    item.Init("item", c.image, 0, 0, 0, 0, 1, c.params);
    ui::UISprite& picture = item.GetPicture();
    ASSERT_TRUE(picture.HasImage());
    if (*c.sprite) {
      ASSERT_NE(picture.GetInstance(), nullptr);
      EXPECT_EQ(picture.GetInstance()->GetName(), c.sprite);
    } else {
      EXPECT_EQ(picture.GetInstance(), nullptr);
      EXPECT_EQ(graphics_.LoadRequests().back(), c.file);
    }
    if (*c.logged) {
      EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
    } else {
      EXPECT_FALSE(log_.Contains("Preferring sprite"));
      EXPECT_FALSE(log_.Contains("isn't localized"));
    }
  }
}

// A preview load places the item from its layout but touches no picture.
TEST_F(HOMItemSpriteKindTest, APreviewLoadLoadsNoPictureButStillPlacesTheItem) {
  hom::HOMItem::SetPreviewLoad(true);
  std::unique_ptr<HOMItemSprite> item = Make("plain", "corners.png", 400, 300, 80, 60);
  hom::HOMItem::SetPreviewLoad(false);
  EXPECT_FALSE(item->GetPicture().HasImage());
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  EXPECT_FALSE(corners_.IsItemUse());
  EXPECT_EQ(item->GetName(), "plain");
  EXPECT_FLOAT_EQ(item->GetSize().x, 80.0f / 800.0f);
}

// A loaded picture marks its surface as an item's; a tiling picture repeats its texture over the
// item (a 200 × 100 picture over 400 × 300 shows it 2 × 3 times); the keep-mask flag follows the
// record's "IsMask", also across a new image.
TEST_F(HOMItemSpriteKindTest, ThePictureMarksItsSurfaceTilesWhenAskedAndKeepsTheRecordsMaskFlag) {
  std::unique_ptr<HOMItemSprite> marked = Make("plain", "corners.png", 0, 0, 16, 16);
  EXPECT_TRUE(corners_.IsItemUse());
  EXPECT_FALSE(marked->GetPicture().GetKeepMask());
  EXPECT_FLOAT_EQ(marked->GetPicture().GetUV2().x, 1.0f);

  auto tiled = std::make_unique<HOMItemSprite>(&room_);
  tiled->GetPicture().SetTiling(true);
  tiled->Init("plain", "wide.png", 0, 0, 400, 300, 1, "");
  EXPECT_FLOAT_EQ(tiled->GetPicture().GetUV1().x, 0.0f);
  EXPECT_FLOAT_EQ(tiled->GetPicture().GetUV2().x, 2.0f);
  EXPECT_FLOAT_EQ(tiled->GetPicture().GetUV2().y, 3.0f);

  std::unique_ptr<HOMItemSprite> mask = Make("maskonly", "corners.png", 0, 0, 16, 16);
  EXPECT_TRUE(mask->GetPicture().GetKeepMask());
  mask->SetImage("wide.png");
  EXPECT_TRUE(mask->GetPicture().GetKeepMask());
  std::unique_ptr<HOMItemSprite> unlisted = Make("nobody", "wide.png", 0, 0, 16, 16);
  unlisted->GetPicture().SetKeepMask(true);
  unlisted->SetImage("corners.png");
  EXPECT_FALSE(unlisted->GetPicture().GetKeepMask()) << "no record, no mask picture";
}

TEST_F(HOMItemSpriteKindTest, AMissingSizeTakesTheNativeOneAndALargerSizeIsKeptWithWarnings) {
  const struct {
    int width, height;
    Vec2 size;
    int warnings;
  } cases[] = {
      {0, 300, Vec2(200.0f / 800.0f, 100.0f / 600.0f), 0},
      {0, 0, Vec2(200.0f / 800.0f, 100.0f / 600.0f), 0},
      {100, 50, Vec2(100.0f / 800.0f, 50.0f / 600.0f), 0},
      {400, 300, Vec2(400.0f / 800.0f, 300.0f / 600.0f), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    log_.Clear();
    auto item = Make("plain", "wide.png", 80, 60, c.width, c.height);
    EXPECT_NEAR(item->GetSize().x, c.size.x, 1e-5f);
    EXPECT_NEAR(item->GetSize().y, c.size.y, 1e-5f);
    EXPECT_NEAR(item->GetPosition(hom::Placement::kAbsolute).x, 0.1f, 1e-5f);
    EXPECT_EQ(log_.Count(MSG_WARNING, "defined in the lua file"), c.warnings);
  }
  EXPECT_TRUE(
      log_.Contains(MSG_WARNING, "rooms/wide.png: Image width(200) is less than Width(400) defined in the lua file"));
  EXPECT_TRUE(
      log_.Contains(MSG_WARNING, "rooms/wide.png: Image height(100) is less than Height(300) defined in the lua file"));
}

TEST_F(HOMItemSpriteKindTest, SetImageTakesSheetNamesAsTheyAreAndFilesWithTheirCornersKept) {
  AddSheet("lamp", 1, false);
  auto item = Make("plain", "wide.png", 80, 60, 200, 100);
  const size_t before = graphics_.LoadRequests().size();
  item->SetImage("lamp");
  ASSERT_NE(item->GetPicture().GetInstance(), nullptr);
  EXPECT_EQ(item->GetPicture().GetInstance()->GetName(), "lamp");
  for (size_t i = before; i < graphics_.LoadRequests().size(); ++i) {
    EXPECT_EQ(graphics_.LoadRequests()[i].find("rooms/lamp"), std::string::npos);
  }

  item->GetPicture().SetUV(Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f));
  item->SetImage("corners.png");
  EXPECT_EQ(graphics_.LoadRequests().back(), "rooms/corners.png");
  EXPECT_EQ(item->GetPicture().GetUV1(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(item->GetPicture().GetUV2(), Vec2(0.75f, 1.0f));
  EXPECT_EQ(item->GetPicture().GetSize(), item->GetSize());
  // Active and interactive: the mask is there for the hit test.
  EXPECT_NE(item->GetPicture().GetMask(), nullptr);

  auto untouchable = Make("untouchable", "wide.png", 0, 0, 0, 0);
  untouchable->SetImage("corners.png");
  EXPECT_EQ(untouchable->GetPicture().GetMask(), nullptr);
}

TEST_F(HOMItemSpriteKindTest, TheItemDrawsInItsColourAndTheGlowPassInTheGlowsColour) {
  RecordingGlowFactory glows;
  glows.colour = static_cast<int>(0x80FF4020u);
  glows.additive = false;
  auto item = Make("plain", "wide.png", 80, 60, 200, 100);
  item->SetColor(Vec4(1.0f, 0.5f, 0.25f, 0.5f));
  item->SetAlpha(0.5f);
  graphics_.Clear();
  item->Draw(item->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  item->DrawOverlay(item->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, MakeColorARGB(1.0f, 0.5f, 0.25f, 0.25f));
  EXPECT_EQ(graphics_.Draws()[1].vertices[0].colour,
            MakeColorARGB(1.0f, 0.5f * 0x40 / 255.0f, 0.25f * 0x20 / 255.0f, 0.5f * 0x80 / 255.0f));
  EXPECT_FALSE(graphics_.Draws()[1].additive);

  // An opaque white glow leaves the item's colour, still without the item's alpha.
  glows.colour = -1;
  glows.additive = true;
  auto white = Make("plain", "wide.png", 80, 60, 200, 100);
  white->SetColor(Vec4(1.0f, 0.5f, 0.25f, 0.5f));
  white->SetAlpha(0.5f);
  graphics_.Clear();
  white->DrawOverlay(white->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, MakeColorARGB(1.0f, 0.5f, 0.25f, 0.5f));
  EXPECT_TRUE(graphics_.Draws()[0].additive);
}

TEST_F(HOMItemSpriteKindTest, HitsFollowTheRectangleTheMaskTheRotationAndTheHotspot) {
  // The wide picture covers the pixels (200, 150) to (400, 250); the mask picture (400, 300) to
  // (416, 316), solid from 4 to 11 in both directions.
  const struct {
    const char* what;
    const char* name;
    const char* image;
    int x, y;
    float rotation;
    Vec2 pixel;
    bool hit;
  } cases[] = {
      {"rectangle inside", "plain", "wide.png", 200, 150, 0.0f, Vec2(210, 160), true},
      {"rectangle outside", "plain", "wide.png", 200, 150, 0.0f, Vec2(410, 160), false},
      {"tolerance widens", "tolerant", "wide.png", 200, 150, 0.0f, Vec2(410, 160), true},
      {"rotated: above the rectangle", "plain", "wide.png", 200, 150, 90.0f, Vec2(300, 120), true},
      {"rotated: its old left end", "plain", "wide.png", 200, 150, 90.0f, Vec2(210, 200), false},
      {"mask solid", "plain", "corners.png", 400, 300, 0.0f, Vec2(408, 308), true},
      {"mask corner", "plain", "corners.png", 400, 300, 0.0f, Vec2(400.5f, 300.5f), false},
      {"rotated mask solid", "plain", "corners.png", 400, 300, 180.0f, Vec2(408, 308), true},
      {"rotated mask corner", "plain", "corners.png", 400, 300, 180.0f, Vec2(415.5f, 315.5f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = Make(c.name, c.image, c.x, c.y, 0, 0);
    item->SetRotation(c.rotation, hom::RotationTarget::kItem);
    EXPECT_EQ(item->HitTest(Vec2(c.pixel.x / 800.0f, c.pixel.y / 600.0f)), c.hit);
  }
}

TEST_F(HOMItemSpriteKindTest, AGlowDrawingTheItemLiftedLeavesItsHitsWhereTheItemLies) {
  // The float glow draws the mask picture a few pixels up and left and a little larger. The
  // pointer resting on the item must keep hitting it where it lies, or the glow flickers and a
  // click meant for the item misses it.
  auto item = Make("lifted", "corners.png", 400, 300, 0, 0);
  room_.SetPointerItem(0, item.get());
  for (int frame = 0; frame < 10; ++frame) {
    item->UpdateGlow(0.1f);
    item->PrepareDraw(Vec2(), 1.0f);
    item->Render(Vec2(), 1.0f);
  }
  ASSERT_NE(item->GetCurrentGlow(), nullptr);
  ASSERT_TRUE(item->GetCurrentGlow()->IsRunning());
  EXPECT_TRUE(item->HitTest(Vec2(410.0f / 800.0f, 310.0f / 600.0f)));
  EXPECT_FALSE(item->HitTest(Vec2(401.5f / 800.0f, 301.5f / 600.0f)));
  room_.SetPointerItem(0, nullptr);
}

TEST_F(HOMItemSpriteKindTest, AHotspotThatDecidesAloneHitsEvenWithoutAPicture) {
  RecordingHotspotFactory hotspots;
  const Vec2 outside(0.9f, 0.9f);
  for (const bool decides : {false, true}) {
    SCOPED_TRACE(decides);
    hotspots.decidesAlone = decides;
    auto item = Make("shaped", "wide.png", 200, 150, 0, 0);
    auto missing = Make("shaped", "none.png", 200, 150, 100, 100);
    EXPECT_EQ(item->HitTest(outside), decides);
    EXPECT_EQ(missing->HitTest(Vec2(0.3f, 0.3f)), decides);
  }
  EXPECT_TRUE(log_.Contains("rooms/none.png"));
}

TEST_F(HOMItemSpriteKindTest, AMaskItemWithoutInteractionIsNeverHitByItsPicture) {
  auto item = Make("maskonly", "corners.png", 400, 300, 0, 0);
  EXPECT_EQ(item->GetPicture().GetMask(), nullptr);
  EXPECT_FALSE(item->HitTestRaw(Vec2(408.0f / 800.0f, 308.0f / 600.0f)));
  // The same picture without the record's flags is hit there.
  auto plain = Make("plain", "corners.png", 400, 300, 0, 0);
  EXPECT_TRUE(plain->HitTestRaw(Vec2(408.0f / 800.0f, 308.0f / 600.0f)));
}

TEST_F(HOMItemSpriteKindTest, ThePlayTimeIsClampedToTheAnimationAndMissingWithoutAPicture) {
  AddSheet("anim", 4, false);  // 4 frames at 10 per second
  auto item = Make("plain", "wide.png", 0, 0, 0, 0);
  item->SetImage("anim");
  ASSERT_NE(item->GetPicture().GetInstance(), nullptr);
  float length = 0.0f;
  float time = 1.0f;
  EXPECT_TRUE(item->SetPlayTime(-1.0f));
  ASSERT_TRUE(item->GetPlayTime(length, time));
  EXPECT_FLOAT_EQ(length, 0.4f);
  EXPECT_FLOAT_EQ(time, 0.0f);
  EXPECT_TRUE(item->SetPlayTime(0.25f));
  item->GetPlayTime(length, time);
  EXPECT_FLOAT_EQ(time, 0.25f);
  EXPECT_EQ(item->GetPicture().GetFrameIndex(), 2);
  EXPECT_TRUE(item->SetPlayTime(7.0f));
  item->GetPlayTime(length, time);
  EXPECT_FLOAT_EQ(time, 0.4f);

  auto missing = Make("plain", "none.png", 0, 0, 10, 10);
  EXPECT_FALSE(missing->GetPlayTime(length, time));
  EXPECT_FALSE(missing->SetPlayTime(0.1f));
  graphics_.Clear();
  missing->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(HOMItemSpriteKindTest, TheAnimationRunsUnlessPausedAndTheFileNamesThePicture) {
  AddSheet("anim", 4, false);
  auto item = Make("plain", "wide.png", 0, 0, 0, 0);
  std::vector<std::string> resources;
  item->CollectResources(resources);
  bool isSprite = true;
  EXPECT_EQ(item->GetImageFile(&isSprite), "rooms/wide.png");
  EXPECT_FALSE(isSprite);
  item->SetImage("anim");
  item->CollectResources(resources);
  EXPECT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0], "rooms/wide.png");
  float length = 0.0f;
  float time = 0.0f;
  item->Update(0.1f);
  item->GetPlayTime(length, time);
  EXPECT_NEAR(time, 0.1f, 1e-5f);
  item->SetPaused(true);
  item->Update(0.1f);
  item->GetPlayTime(length, time);
  EXPECT_NEAR(time, 0.1f, 1e-5f);

  // Without a picture the record's name stands for the image.
  auto missing = Make("plain", "none.png", 0, 0, 10, 10);
  resources.clear();
  missing->CollectResources(resources);
  EXPECT_TRUE(resources.empty());
  EXPECT_EQ(missing->GetImageFile(&isSprite), "plain");
  EXPECT_TRUE(isSprite);
}

TEST_F(HOMItemSpriteKindTest, OnlyALocalisedItemReloadsItsPictureFromTheResolvedPath) {
  ui::UIManager::Instance().SetImageFolder("Lang/Images");
  graphics_.AddImage("lang/images/wide.png", 200, 100);
  for (const bool localised : {false, true}) {
    SCOPED_TRACE(localised);
    HOMItemSprite item(&room_);
    item.SetLocalised(localised);
    item.Init("plain", "wide.png", 0, 0, 0, 0, 1, "");
    const size_t before = graphics_.LoadRequests().size();
    item.OnLoaded();
    EXPECT_EQ(graphics_.LoadRequests().size(), before + (localised ? 1u : 0u));
    if (localised) {
      EXPECT_EQ(graphics_.LoadRequests().back(), "rooms/wide.png");
    }
  }
}

TEST_F(HOMItemSpriteKindTest, TheUVSpriteKeepsOrRecapturesItsRectangle) {
  AddSheet("anim", 4, false);
  for (const bool persistent : {false, true}) {
    SCOPED_TRACE(persistent);
    HOMItemUVSprite item(&room_);
    item.Init(persistent ? "kept" : "plain", "wide.png", 0, 0, 0, 0, 1, "");
    EXPECT_EQ(item.IsPersistentUV(), persistent);
    EXPECT_EQ(item.GetFrame(), 1);
    // The item's rectangle and the picture's corners differ before the image changes.
    item.SetUV(Vec2(0.25f, 0.25f), Vec2(0.5f, 0.5f));
    item.GetPicture().SetUV(Vec2(0.5f, 0.0f), Vec2(1.0f, 0.5f));
    item.SetImage("corners.png");
    const Vec2 expected1 = persistent ? Vec2(0.25f, 0.25f) : Vec2(0.5f, 0.0f);
    const Vec2 expected2 = persistent ? Vec2(0.5f, 0.5f) : Vec2(1.0f, 0.5f);
    EXPECT_EQ(item.GetUV1(), expected1);
    EXPECT_EQ(item.GetUV2(), expected2);
    EXPECT_EQ(item.GetPicture().GetUV1(), expected1);
    EXPECT_EQ(item.GetPicture().GetUV2(), expected2);
    EXPECT_EQ(item.GetFrame(), 1);
  }

  HOMItemUVSprite sheet(&room_);
  sheet.Init("plain", "wide.png", 0, 0, 0, 0, 1, "");
  sheet.SetImage("anim");
  EXPECT_EQ(sheet.GetFrame(), 4);
  Vec2 frame1;
  Vec2 frame2;
  sheet.GetPicture().GetInstance()->GetFrameUV(0, &frame1, &frame2);
  EXPECT_EQ(sheet.GetUV1(), frame1);
  EXPECT_EQ(sheet.GetUV2(), frame2);
  // Laying out twice without a frame step leaves the rectangle as it was.
  sheet.PrepareDraw(Vec2(), 1.0f);
  const Vec2 laidOut = sheet.GetPicture().GetUV2();
  sheet.PrepareDraw(Vec2(), 1.0f);
  EXPECT_EQ(sheet.GetPicture().GetUV2(), laidOut);

  EXPECT_EQ(sheet.GetVariable("UV1"), static_cast<const void*>(&sheet.GetUV1()));
  ASSERT_NE(sheet.GetVariable("Frame"), nullptr);
  EXPECT_EQ(*static_cast<const int32_t*>(sheet.GetVariable("Frame")), 4);
  EXPECT_EQ(sheet.GetVariable("uvsprite"), static_cast<void*>(&sheet));
  EXPECT_EQ(sheet.GetVariable("nothing"), nullptr);
  EXPECT_TRUE(sheet.IsKindOf("UVSprite"));
  EXPECT_FALSE(sheet.IsKindOf("sprite"));
}

TEST_F(HOMItemSpriteKindTest, TheFactoryBuildsSpritesForTheirKindAndAsTheFallback) {
  hom::HOMItemFactory factory;
  hom::RegisterSpriteItemKinds(factory);
  hom::ItemDescriptor descriptor;
  for (const char* text : {"door[sprite]", "door", "door[unknown]"}) {
    std::unique_ptr<hom::HOMItem> item = factory.CreateItem(text, &room_, &descriptor);
    ASSERT_NE(dynamic_cast<HOMItemSprite*>(item.get()), nullptr) << text;
    EXPECT_EQ(item->GetTypeName(), "sprite");
  }
}

}  // namespace
