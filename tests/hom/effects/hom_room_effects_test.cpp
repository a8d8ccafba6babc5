// The framework's room effects: the kinds by keyword, the blur's looks and fade, the lighting and
// light scene at the pointer switched by the held item, the alpha grid's options, the page turn,
// snow started ahead, the fade around a story, the shake and the water over the room's layers.
#include "hom/effects/hom_room_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/water_data.h"
#include "hom/effects/hom_room_alpha_grid.h"
#include "hom/effects/hom_room_blur.h"
#include "hom/effects/hom_room_fade_story.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/effects/hom_room_light_scene.h"
#include "hom/effects/hom_room_lighting.h"
#include "hom/effects/hom_room_page_flip.h"
#include "hom/effects/hom_room_shake.h"
#include "hom/effects/hom_room_snow.h"
#include "hom/effects/hom_room_water.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/story/hom_story_board_element.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/queued_overlays.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/recording_rooms.h"
#include "tests/support/water_table.h"
#include "ui/input/mouse_manager.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMRoomFX;

// The key and the coin can be carried, so one can switch a light while the other shows that a
// different held item does not. The door is no inventory item.
constexpr const char* kEffectItems = R"({
  { Name = "key", IsActive = true, IsVisible = true, IsInventory = true },
  { Name = "coin", IsActive = true, IsVisible = true, IsInventory = true },
  { Name = "door", IsActive = true, IsVisible = true },
})";

// The two records differ where it matters: "flurry" sets every value and names two sprites, while
// "still" leaves out the intensity to get the default flake count and has a start time of 0, so it
// is not run ahead.
constexpr const char* kEffectSnow = R"({
  { Name = "flurry", Sprites = "flake.png,flake.png", Intensity = 30, Speed = 0.5, StartTime = 2.0,
    WindDirectionX = 0.2 },
  { Name = "still", Sprites = "flake.png", StartTime = 0 },
})";

// A scene item that writes each draw into the journal as "<name>", with " captured" while its
// room is being captured by an effect.
class JournalItem : public FakeItem {
 public:
  JournalItem(hom::HOMRoom* room, std::vector<std::string>* journal) : FakeItem(room), journal_(journal) {}
  // Writes only to the journal and draws nothing, so the draws recorded by the graphics come from
  // the effects alone and can be counted exactly.
  void Draw(const Vec2&, const Vec2&, float) override {
    journal_->push_back(GetName() + (GetRoom()->IsCapturing() ? " captured" : ""));
  }

 private:
  // Not owned. The journal has to outlive the item, which the fixture ensures by declaring it
  // before the room.
  std::vector<std::string>* journal_;
};

// A render target whose passes leave a valid picture, as the renderer's do.
class PictureCache : public RecordingImageCache {
 public:
  using RecordingImageCache::RecordingImageCache;
  // The flag is set after the base class has ended its pass. Without a valid picture a capture
  // would look lost, and effects would take it again.
  void EndRender() override {
    RecordingImageCache::EndRender();
    contentValid_ = true;
  }
};

// A page of a page turn that writes "page <label>" into the journal when drawing into it begins.
class JournalPage : public PictureCache {
 public:
  JournalPage(std::string label, std::vector<std::string>* journal, std::vector<std::string>* calls)
      : PictureCache(calls), label_(std::move(label)), journal_(journal) {}
  bool BeginRender() override {
    // Written before the pass begins, so that every item drawn into the page follows this line in
    // the shared journal.
    journal_->push_back("page " + label_);
    return PictureCache::BeginRender();
  }

 private:
  std::string label_;
  std::vector<std::string>* journal_;
};

// Lets a test choose between the opaque and the see-through blur. Set the flag before starting the
// blur that should follow it.
class EffectOptions : public hom::HOMSysOpt {
 public:
  bool UsesOpaqueRoomBlur() override { return opaqueBlur; }
  bool opaqueBlur = true;
};

// A 1000 × 500 screen whose pool lends one 1024 × 512 target, a room with the items "left"
// (layer 6) and "right" (layer 2) over the screen's two halves, and a player who may hold items.
class HOMRoomEffectsTest : public ::testing::Test {
 protected:
  // Sets up the shared managers as well as the members. What is installed here by pointer or in a
  // singleton is taken out again in the destructor, because it would otherwise stay behind for the
  // next test.
  HOMRoomEffectsTest() {
    target_.Create(1024, 512, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    // The graphics take over the pool further down, so a plain pointer is kept for the tests to
    // inspect it. It is valid only until the destructor removes the pool.
    pool_ = pool.get();
    pool_->lent = &target_;
    graphics_.SetImageCachePool(std::move(pool));
    graphics_.AddImage("glow.png", 100, 50);
    graphics_.AddImage("flake.png", 10, 10);
    graphics_.AddImage("decals/spr_glow_007.png", 64, 64);
    items_ = data_.Read<hom::ItemData>(kEffectItems);
    // The table is installed by plain pointer and stays owned by items_, so the destructor has to
    // withdraw it before items_ goes. It is in place before the inventory is filled by item name.
    hom::HOMItem::UseItemTable(items_.get());
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
    inventory_->Add("coin", hom::HOMInventory::Arrival::kArrived, 1);
    AddItem("left", Vec2(0.0f, 0.0f), 6);
    AddItem("right", Vec2(0.5f, 0.0f), 2);
    // Lights and grids start at the pointer, so this is the first position that their tests
    // expect.
    Point(Vec2(0.25f, 0.5f));
    // A fixed seed makes the random gusts and shake swings the same on each run.
    Random::Instance().Seed(3);
  }
  // The order matters. The room goes first, so its effects can still give their targets back to
  // the pool and leave the popup manager, and the pool and the item table are withdrawn only after
  // that.
  ~HOMRoomEffectsTest() override {
    room_.Unload();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMDragItem::ResetInstance();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    hom::HOMItem::UseItemTable(nullptr);
    // Some tests register makers that refer to a table local to the test body. The reset replaces
    // them with the built-in ones, so no later test can call a maker whose table is gone.
    hom::HOMRoomFXFactory::Instance().Reset();
    graphics_.SetImageCachePool(nullptr);
    vfx::ResetVfxState();
  }

  // Puts a journal item of half the screen's width and its full height into the room. The size
  // given to Init is replaced by SetSize. The room owns the item; the returned pointer lasts as
  // long as the item stays there.
  JournalItem* AddItem(const std::string& name, const Vec2& position, int layer) {
    auto item = std::make_unique<JournalItem>(&room_, &journal_);
    item->Init(name, "", 0, 0, 10, 10, layer, "");
    item->SetPositionUnrecorded(position, hom::Placement::kAbsolute);
    item->SetSize(Vec2(0.5f, 1.0f));
    // Taken before the move, which leaves the unique pointer empty.
    JournalItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // The mouse manager is shared, so the position stays until the next call. Effects pick it up
  // when they start or are updated.
  static void Point(const Vec2& at) { input::MouseManager::Instance().MouseMove(0, at); }
  void Hold(const std::string& name) { hom::HOMDragItem::Instance().Take(items_->Find(name)); }
  template <typename Kind>
  Kind* Start(const std::string& request) {
    // Null both when the room refuses the request and when the effect is of another kind, so one
    // null check covers the two.
    return dynamic_cast<Kind*>(room_.StartEffect(request));
  }

  EffectOptions options_;
  RecordingGraphics graphics_{1000, 500};
  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  PictureCache target_{&targetCalls_};
  FakeImageCachePool* pool_ = nullptr;
  LogCapture log_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<FakeInventory> inventory_;
  RecordingItemStore store_;
  // Declared before the room, and therefore destroyed after it: the room's items hold a pointer to
  // this list.
  std::vector<std::string> journal_;
  MessageLineRoom room_;
};

// --- the kinds -----------------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, EveryKeywordMakesItsKindAndResetKeepsThem) {
  struct Case {
    const char* request;
    const std::type_info& type;
  };
  const Case cases[] = {{"water[pond]", typeid(hom::HOMRoomWater)},   {"BLUR", typeid(hom::HOMRoomBlur)},
                        {"lighting", typeid(hom::HOMRoomLighting)},  {"AlphaGrid", typeid(hom::HOMRoomAlphaGrid)},
                        {"lightscene", typeid(hom::HOMRoomLightScene)}, {"pageflip", typeid(hom::HOMRoomPageFlip)},
                        {"snow[x]", typeid(hom::HOMRoomSnow)},       {"fadestory", typeid(hom::HOMRoomFadeStory)},
                        {"shake", typeid(hom::HOMRoomShake)}};
  // The first pass uses the factory as it is, the second after a reset, which must leave the same
  // nine keywords.
  for (bool reset : {false, true}) {
    if (reset) hom::HOMRoomFXFactory::Instance().Reset();
    for (const Case& c : cases) {
      std::unique_ptr<HOMRoomFX> effect = hom::HOMRoomFXFactory::Instance().Create(c.request, &room_);
      ASSERT_NE(effect, nullptr) << c.request;
      // Applied to a reference to a polymorphic object, typeid gives the type of the actual
      // object. The unique pointer's element type would say only HOMRoomFX.
      const HOMRoomFX& made = *effect;
      EXPECT_EQ(typeid(made), c.type) << c.request;
    }
  }
  // An unknown keyword yields null and not some default kind.
  EXPECT_EQ(hom::HOMRoomFXFactory::Instance().Create("rain", &room_), nullptr);

  // The room finds effects by name without regard to case.
  HOMRoomFX* lighting = room_.StartEffect("Lighting[glow.png]");
  ASSERT_NE(lighting, nullptr);
  EXPECT_EQ(room_.FindEffect("lighting"), lighting);
}

TEST_F(HOMRoomEffectsTest, ARoomWithoutItemsCannotBeBlurredOrShaken) {
  // Has no items, unlike the fixture's room, so there is no area for these two effects to cover.
  hom::HOMRoom empty;
  for (const char* request : {"blur", "shake[time=1]"}) {
    EXPECT_EQ(empty.StartEffect(request), nullptr);
    EXPECT_TRUE(log_.Contains(MSG_ERROR, std::string("Unable to start room effect ") + request));
  }
  Vec2 position;
  Vec2 size;
  // The left item spans 0 to 0.5 and the right one 0.5 to 1, both at full height, so together they
  // measure the whole screen.
  ASSERT_TRUE(hom::MeasureRoomItems(room_, &position, &size));
  EXPECT_EQ(position, Vec2(0.0f, 0.0f));
  EXPECT_EQ(size, Vec2(1.0f, 1.0f));
}

// --- blur ----------------------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, TheBlurLookDecidesScaleKernelAndHowOpaqueItGets) {
  struct Case {
    const char* request;
    float scale;
    int kernel;
    float maxAlpha;
  };
  const Case cases[] = {{"blur", 0.25f, 5, 0.67f},    {"blur[1]", 0.25f, 3, 0.67f}, {"blur[2]", 0.25f, 5, 0.67f},
                        {"blur[3x]", 0.125f, 5, 0.88f}, {"blur[9]", 0.25f, 5, 0.67f}};
  for (bool opaque : {false, true}) {
    // Set before the blur is started, so that the look and its maximum alpha are worked out with
    // this option.
    options_.opaqueBlur = opaque;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.request) + (opaque ? " opaque" : ""));
      auto* blur = Start<hom::HOMRoomBlur>(c.request);
      ASSERT_NE(blur, nullptr);
      EXPECT_FLOAT_EQ(blur->GetCaptureScale(), c.scale);
      EXPECT_EQ(blur->GetKernelSize(), c.kernel);
      EXPECT_FLOAT_EQ(blur->GetMaxAlpha(), opaque ? 1.0f : c.maxAlpha);
      EXPECT_TRUE(blur->HoldsRoomWork());
      // The alpha rises by one a second: 0.5 after this step. The next would take it to 1.1, and
      // it stops at the maximum, such as 0.67 for the plain blur or 1 for the opaque one.
      blur->Update(0.5f);
      EXPECT_FLOAT_EQ(blur->GetAlpha(), 0.5f);
      blur->Update(0.6f);
      EXPECT_FLOAT_EQ(blur->GetAlpha(), opaque ? 1.0f : c.maxAlpha);
      // The room may skip its items only when the blur hides them completely. At 0.67 or 0.88 they
      // still show through and have to be drawn.
      EXPECT_EQ(blur->LetsRoomDrawItems(), !opaque);
      // The update of zero length that follows lets the room remove the stopped effect, so the
      // next case starts with a new blur at alpha 0.
      room_.StopEffectsNamed("blur", hom::EffectEnd::kNow);
      room_.Update(0.0f);
    }
  }
}

TEST_F(HOMRoomEffectsTest, TheBlurCapturesTheRoomOnceAndAgainAfterLosingIt) {
  auto* blur = Start<hom::HOMRoomBlur>("blur");
  ASSERT_NE(blur, nullptr);
  // Both items drawn into the quarter-size capture of the whole screen.
  EXPECT_EQ(journal_, (std::vector<std::string>{"left captured", "right captured"}));
  // A quarter of the 1000 × 500 screen is 250 × 125, for which a target of 256 × 128 is requested.
  // Only the size, up to the first space of the recorded request, is compared.
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "256x128x32");
  EXPECT_FALSE(blur->GetBlur().IsStale());
  // With a valid picture an update only advances the fade. An entry in the journal here would mean
  // that the room is captured on every frame.
  journal_.clear();
  blur->Update(0.1f);
  EXPECT_TRUE(journal_.empty());

  target_.SetContentValid(false);  // lost with the device
  graphics_.Clear();
  // Between the loss and the next update there is nothing valid to show, so rendering draws
  // nothing at all. The update then captures both items again.
  blur->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  blur->Update(0.1f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"left captured", "right captured"}));
  blur->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);

  // Stopped, it fades out and ends.
  blur->Stop();
  // Two updates of 0.1 s raised the alpha to about 0.2, so three more are enough to bring it down
  // to nothing.
  for (int i = 0; i < 3; ++i) blur->Update(0.1f);
  EXPECT_TRUE(blur->IsFinished());
}

// --- lights --------------------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, LightsWithoutSpriteTakeTheDefaultGlowAndFollowThePointer) {
  auto* lighting = Start<hom::HOMRoomLighting>("lighting");
  ASSERT_NE(lighting, nullptr);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT,
                            "No sprite specified for room lighting; defaulting to 'decals/spr_glow_007.png'!!"));
  ASSERT_NE(lighting->GetLight(), nullptr);
  EXPECT_EQ(lighting->GetLight()->spriteFile, "decals/spr_glow_007.png");
  EXPECT_EQ(lighting->GetLight()->position, Vec2(0.25f, 0.5f));
  Point(Vec2(0.7f, 0.2f));
  // The light takes the pointer's new position in the update, not at the moment the mouse moves.
  lighting->Update(0.1f);
  EXPECT_EQ(lighting->GetLight()->position, Vec2(0.7f, 0.2f));
  // The 1000 × 500 screen is covered by a light map of 1024 × 512.
  EXPECT_EQ(lighting->GetScene().GetWidth(), 1024);
  EXPECT_EQ(lighting->GetScene().GetHeight(), 512);

  auto* scene = Start<hom::HOMRoomLightScene>("lightscene");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT,
                            "No sprite specified for room light scene; defaulting to 'decals/spr_glow_007.png'!!"));
  // With a pool the light scene is the light map.
  auto* map = dynamic_cast<vfx::VFXLightSceneDefault*>(scene->GetScene());
  ASSERT_NE(map, nullptr);
  Point(Vec2(0.1f, 0.9f));
  scene->Update(0.1f);
  EXPECT_EQ(map->GetLighting().GetLights().front()->position, Vec2(0.1f, 0.9f));
}

TEST_F(HOMRoomEffectsTest, ALightNamingAnItemShinesOnlyWhileThatItemIsHeld) {
  // The brackets nest: the outer ones hold the sprite and the inner ones the item that switches
  // the light on. Both kinds of light read the same form.
  auto* lighting = Start<hom::HOMRoomLighting>("lighting[glow.png[key]]");
  auto* scene = Start<hom::HOMRoomLightScene>("lightscene[glow.png[key]]");
  ASSERT_NE(lighting, nullptr);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(lighting->GetLight()->spriteFile, "glow.png");
  EXPECT_EQ(lighting->GetSwitchItem(), items_->Find("key"));
  auto* map = static_cast<vfx::VFXLightSceneDefault*>(scene->GetScene());
  struct Case {
    const char* held;
    bool on;
  };
  for (const Case& c : {Case{"", false}, Case{"coin", false}, Case{"key", true}}) {
    SCOPED_TRACE(c.held);
    // The empty name leaves the hand empty. The coin stays held until the key takes its place, so
    // the three cases build on each other and their order matters.
    if (*c.held) Hold(c.held);
    lighting->Update(0.1f);
    scene->Update(0.1f);
    // Holding something is not enough: with the coin the light stays off, because the held item
    // has to be the very one named.
    EXPECT_EQ(lighting->GetLight()->enabled, c.on);
    EXPECT_EQ(map->GetLighting().GetLights().front()->enabled, c.on);
  }
  // A sprite that does not load lights nothing, and nothing breaks.
  auto* missing = Start<hom::HOMRoomLighting>("lighting[gone.png]");
  ASSERT_NE(missing, nullptr);
  // Without a picture there are no dimensions to take, so the light is zero in size. Updating and
  // rendering it must still work.
  EXPECT_EQ(missing->GetLight()->size, Vec2(0.0f, 0.0f));
  missing->Update(0.1f);
  missing->Render(Vec2(0.0f, 0.0f), 1.0f);
}

TEST_F(HOMRoomEffectsTest, TheAlphaGridTakesItsOptionsWithSaneCellCountsAndFollowsThePointer) {
  graphics_.AddImage("ui_img/black_bg.png", 16, 16);
  graphics_.AddImage("fog.png", 16, 16);
  struct Case {
    const char* request;
    uint32_t columns, rows;
    float radius, inner;
    const char* image;
  };
  const Case cases[] = {
      {"alphagrid", 51, 51, 0.2f, 0.0f, "ui_img/black_bg.png"},
      {"alphagrid[width[-40]]", 51, 51, 0.2f, 0.0f, "ui_img/black_bg.png"},
      {"alphagrid[width[0],height[7]]", 51, 8, 0.2f, 0.0f, "ui_img/black_bg.png"},
      {"alphagrid[rad[0],fallout[0.5],image['fog.png']]", 51, 51, 0.00001f, 0.5f, "fog.png"},
  };
  // A side has one more grid point than cells: a height of 7 gives 8 rows and the default of 50
  // gives 51. Zero and negative counts fall back to the default, and a radius of 0 becomes
  // 0.00001, so it is never zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    auto* grid = Start<hom::HOMRoomAlphaGrid>(c.request);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGrid().GetColumns(), c.columns);
    EXPECT_EQ(grid->GetGrid().GetRows(), c.rows);
    ASSERT_NE(grid->GetZone(), nullptr);
    EXPECT_FLOAT_EQ(grid->GetZone()->radius, c.radius);
    EXPECT_FLOAT_EQ(grid->GetZone()->inner, c.inner);
    EXPECT_EQ(grid->GetZone()->position, Vec2(0.25f, 0.5f));
    EXPECT_EQ(grid->GetSprite().GetFileName(), c.image);
  }
  auto* grid = Start<hom::HOMRoomAlphaGrid>("alphagrid");
  // Rendering brings the grid up to date and clears its dirty mark. An update with the pointer at
  // rest must leave it clean; only a move marks it for another rebuild.
  grid->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(grid->GetGrid().IsDirty());
  grid->Update(0.1f);
  EXPECT_FALSE(grid->GetGrid().IsDirty());
  Point(Vec2(0.6f, 0.4f));
  grid->Update(0.1f);
  EXPECT_EQ(grid->GetZone()->position, Vec2(0.6f, 0.4f));
  EXPECT_TRUE(grid->GetGrid().IsDirty());
}

// --- page turn, snow -----------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, APageFlipTurnsTheItemToItsNewPictureAndEndsWithTheTurn) {
  hom::HOMItem* left = room_.FindItem("left", hom::NeighbourSearch::kThisRoom);
  // In turn: an item the room does not have, no picture, an empty picture, and no parameters at
  // all.
  for (const char* request : {"pageflip[gate,gate.png]", "pageflip[left]", "pageflip[left,]", "pageflip"}) {
    EXPECT_EQ(room_.StartEffect(request), nullptr) << request;
  }
  // The refused requests must leave the item's picture alone, including the one that named this
  // item.
  EXPECT_NE(left->GetImage(), "left_open.png");
  journal_.clear();
  // Here a semicolon separates item and picture; the test after this one uses a comma, and both
  // are accepted.
  auto* flip = Start<hom::HOMRoomPageFlip>("pageflip[left;left_open.png]");
  ASSERT_NE(flip, nullptr);
  // Captured before and after the change of picture, with the visible item after it in the list.
  EXPECT_EQ(journal_, (std::vector<std::string>{"left", "right", "left", "right"}));
  EXPECT_EQ(left->GetImage(), "left_open.png");
  EXPECT_TRUE(flip->GetFlip()->GetBook().IsRunning());
  // The turn lasts one second, so it is still running at 0.6 s and over at 1.1 s.
  flip->Update(0.6f);
  EXPECT_FALSE(flip->IsFinished());
  flip->Update(0.5f);
  EXPECT_TRUE(flip->GetFlip()->HasEnded());
  EXPECT_TRUE(flip->IsFinished());
}

TEST_F(HOMRoomEffectsTest, APageFlipKeepsTheOldLookOnTheBackPageAndTurnsTheVisibleItemsAfterTheItemWithIt) {
  // The lid has layer 7 and "right" has layer 2, yet both turn with the item, since their place
  // after it in the list counts and not their layer.
  AddItem("lid", Vec2(0.1f, 0.2f), 7);
  AddItem("hidden", Vec2(0.1f, 0.2f), 7)->SetHidden(true);
  JournalPage front("A", &journal_, &targetCalls_);
  JournalPage back("B", &journal_, &targetCalls_);
  // The pages are lent in this order, so "A" becomes the front page of the book and "B" the back
  // page.
  pool_->lendFirst = {&front, &back};
  journal_.clear();
  auto* flip = Start<hom::HOMRoomPageFlip>("pageflip[left,left_open.png]");
  ASSERT_NE(flip, nullptr);
  // Each draw lands in the page whose drawing began last.
  std::vector<std::string> pages;
  // Holds the label of the page begun last. A draw before any page began would come out as ":left"
  // and fail the comparison.
  std::string page;
  for (const std::string& line : journal_) {
    // A search from the end that may match only at position 0 is a test for the prefix. The label
    // starts after its five characters.
    if (line.rfind("page ", 0) == 0) {
      page = line.substr(5);
    } else {
      pages.push_back(page + ":" + line);
    }
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"B:left", "B:right", "B:lid", "A:left", "A:right", "A:lid"}))
      << "the old look first, on the back page; the new one on the front";
  vfx::VFXBook& book = flip->GetFlip()->GetBook();
  EXPECT_EQ(book.GetTurn(), vfx::VFXBook::Turn::kReverse);
  EXPECT_FLOAT_EQ(book.GetCounter().duration, 1.0f);
  EXPECT_EQ(book.GetPosition(), Vec2(0.0f, 0.0f)) << "the item's place relative to its parent";
  EXPECT_EQ(book.GetSize(), Vec2(0.5f, 1.0f));
  flip->Update(1.01f);
  EXPECT_TRUE(flip->IsFinished());
  // The pages go back to the pool before they go out of scope.
  room_.Unload();
}

TEST_F(HOMRoomEffectsTest, SnowStartsAheadByItsStartTimeAndRunsOutWhenStopped) {
  std::unique_ptr<hom::SnowData> table = data_.Read<hom::SnowData>(kEffectSnow);
  const hom::SnowData& snowTable = *table;
  // "snow" already has a maker, hence the explicit replacement. The new one keeps only a reference
  // to the table, which has to live while snow is created from it.
  hom::HOMRoomFXFactory::Instance().Register(
      "snow", [&snowTable](hom::HOMRoom* room) { return std::make_unique<hom::HOMRoomSnow>(room, snowTable); },
      hom::HOMRoomFXFactory::Present::kReplace);
  // A name that is not in the table starts nothing.
  EXPECT_EQ(room_.StartEffect("snow[blizzard]"), nullptr);

  auto* flurry = Start<hom::HOMRoomSnow>("snow[flurry]");
  ASSERT_NE(flurry, nullptr);
  vfx::VFXSnow& snow = flurry->GetSnow();
  // The record lists two sprite names, and each makes a layer of its own, even though both name
  // the same file.
  ASSERT_EQ(snow.GetLayers().size(), 2u);
  EXPECT_EQ(snow.GetLayers()[0]->GetParticleCount(), 30);
  EXPECT_FLOAT_EQ(snow.GetDensity(), 0.5f);
  EXPECT_FLOAT_EQ(snow.GetLayers()[0]->GetMinSize(), 0.5f);
  EXPECT_EQ(flurry->GetEffectObject(), &snow);
  // Twenty steps of 0.1 s: the first drew the gust, nineteen more ran it down.
  const math::Counter& gust = snow.GetWind().GetGust();
  EXPECT_NEAR(gust.duration - gust.remaining, 1.9f, 1e-4f);

  auto* still = Start<hom::HOMRoomSnow>("snow[still]");
  ASSERT_NE(still, nullptr);
  EXPECT_LT(still->GetSnow().GetWind().GetGust().remaining, 0.0f);  // not a single step yet
  EXPECT_EQ(still->GetSnow().GetLayers()[0]->GetParticleCount(), vfx::VFXSnow::kDefaultFlakeCount);

  // Ending this way stops new flakes but lets the present ones fall out, so the effect is not
  // finished at once.
  room_.StopEffectsNamed("snow", hom::EffectEnd::kFinish);
  EXPECT_FALSE(flurry->IsFinished());
  EXPECT_FALSE(snow.IsCycling());
  int frames = 0;
  // Runs until no effect named "snow" is left, which includes both "flurry" and "still". The limit
  // of 200 steps, or 20 s, keeps a snow that never ends from hanging the test.
  while (room_.FindEffect("snow") && frames < 200) {
    room_.Update(0.1f);
    ++frames;
  }
  EXPECT_EQ(room_.FindEffect("snow"), nullptr);
  EXPECT_GT(frames, 1);
}

// --- fade around a story -------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, AFadeStoryNeedsParametersAndAScene) {
  EXPECT_EQ(room_.StartEffect("fadestory"), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Room effect 'fadestory' requires a valid parameters!!"));
  // Parameters alone are not enough: without a scene there is no story to open, and the warning
  // differs from the one for missing parameters.
  EXPECT_EQ(room_.StartEffect("fadestory[action[x]]"), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Room effect 'fadestory' requires a valid cutscene name!!"));
}

TEST_F(HOMRoomEffectsTest, AFadeStoryDarkensOpensTheStoryAndLightensAfterItCloses) {
  QueuedOverlays queued;
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  // Counted before the effect starts, so that the later checks measure only what the effect adds,
  // whatever else is listening.
  const size_t listeners = popups.OnClosing.ListenerCount();
  auto* fade = Start<hom::HOMRoomFadeStory>("fadestory[scene['intro'],action['PROBE']]");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->GetScene(), "intro");
  EXPECT_EQ(fade->GetAction(), "PROBE");
  EXPECT_FALSE(fade->IsTransparent());
  EXPECT_TRUE(fade->HoldsRoomWork());
  // Darkness rises by one a second: 0.5 here, and the next step would make 1.1 but stops at 1. The
  // story opens only when full darkness is reached, so none is queued yet.
  fade->Update(0.5f);
  EXPECT_FLOAT_EQ(fade->GetDarkness(), 0.5f);
  EXPECT_TRUE(fade->LetsRoomDrawItems());
  EXPECT_TRUE(queued.overlays.empty());
  fade->Update(0.6f);
  EXPECT_FLOAT_EQ(fade->GetDarkness(), 1.0f);
  // At full darkness nothing of the room can be seen, so its items need not be drawn.
  EXPECT_FALSE(fade->LetsRoomDrawItems());
  ASSERT_EQ(queued.overlays.size(), 1u);
  EXPECT_EQ(fade->GetStory(), queued.overlays.front());
  auto* story = dynamic_cast<hom::HOMStoryBoardElement*>(queued.overlays.front());
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->GetStorySpec(), "intro");
  EXPECT_EQ(story->GetEndActions(), "PROBE");
  EXPECT_EQ(room_.messages, (std::vector<std::string>{"|0.1|9999"}));
  fade->Update(1.0f);
  EXPECT_FLOAT_EQ(fade->GetDarkness(), 1.0f) << "lightened while the story is open";

  graphics_.Clear();
  fade->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // Opaque black: the alpha byte is FF and the three colour bytes are zero.
  EXPECT_EQ(graphics_.Draws().front().vertices.front().colour, 0xFF000000u);

  EXPECT_EQ(popups.OnClosing.ListenerCount(), listeners + 1);
  // Plays the part of the popup manager reporting that the story closes. The effect has to forget
  // the story and take itself off the list while this very notification is running.
  popups.OnClosing.Notify(story);
  EXPECT_EQ(fade->GetStory(), nullptr);
  EXPECT_EQ(popups.OnClosing.ListenerCount(), listeners);
  // It lightens three times as fast as it darkened: 1 - 0.2 × 3 = 0.4, and another 0.2 s goes
  // below zero and ends the effect.
  fade->Update(0.2f);
  EXPECT_NEAR(fade->GetDarkness(), 0.4f, 1e-5f);
  EXPECT_FALSE(fade->IsFinished());
  fade->Update(0.2f);
  EXPECT_TRUE(fade->IsFinished());
}

TEST_F(HOMRoomEffectsTest, AFadeStoryDeletedWithItsStoryOpenStopsListening) {
  QueuedOverlays queued;
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  const size_t listeners = popups.OnClosing.ListenerCount();
  // One update of a full second reaches complete darkness, so the story opens and the effect
  // starts to listen.
  Start<hom::HOMRoomFadeStory>("fadestory[scene['intro']]")->Update(1.0f);
  ASSERT_EQ(queued.overlays.size(), 1u);
  EXPECT_EQ(popups.OnClosing.ListenerCount(), listeners + 1);
  // The request ends the effect, and the room's next update removes it; a step of zero time is
  // enough.
  room_.StopEffectsNamed("fadestory", hom::EffectEnd::kNow);
  room_.Update(0.0f);
  EXPECT_EQ(room_.FindEffect("fadestory"), nullptr);
  EXPECT_EQ(popups.OnClosing.ListenerCount(), listeners);
  // The story closes after its effect is gone. A listener left behind would be called here on a
  // deleted object.
  popups.OnClosing.Notify(queued.overlays.front());
}

// --- shake ---------------------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, TheShakeEndsWithItsTimeAndSwingsACopyOfTheRoom) {
  auto* shake = Start<hom::HOMRoomShake>("shake[time[0.5],amp[10]]");
  ASSERT_NE(shake, nullptr);
  // The amplitude is given in thousandths, so 10 becomes 0.01 of the screen.
  EXPECT_FLOAT_EQ(shake->GetAmplitude(), 0.01f);
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "1024x512x32");
  graphics_.Clear();
  shake->Update(0.3f);
  // The alpha grows by one a second. At 0.3 it gives 0.3 × 255 = 76.5, cut to the 76 found below
  // in the top byte of the vertex colour.
  EXPECT_FLOAT_EQ(shake->GetAlpha(), 0.3f);
  // The first update draws a swing from rest to a target within the amplitude.
  EXPECT_EQ(shake->GetSwingStart(), Vec2(0.0f, 0.0f));
  const Vec2 target = shake->GetSwingTarget();
  EXPECT_GE(target.x, 0.0f);
  EXPECT_LE(target.x, 0.01f);
  // Twice the limit for x: on the 1000 × 500 screen 0.01 of the width and 0.02 of the height are
  // both 10 pixels.
  EXPECT_LE(target.y, 0.02f);
  // The room was captured, and the shake did not draw itself into its copy.
  EXPECT_EQ(journal_, (std::vector<std::string>{"left captured", "right captured"}));
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(shake->LetsRoomDrawItems());
  shake->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws().front().vertices.front().colour >> 24, 76u);

  // The updates add up to 0.55 s, past the requested 0.5 s, while the alpha has only come to 0.55
  // of its maximum of 0.8.
  shake->Update(0.25f);
  EXPECT_TRUE(shake->IsFinished()) << "its 0.5 s are over before the fade-in to 0.8";
  EXPECT_LT(shake->GetAlpha(), hom::HOMRoomShake::kMaxAlpha);
}

// --- water ---------------------------------------------------------------------------------------

TEST_F(HOMRoomEffectsTest, TheWaterCapturesTheItemsBehindItAndDrawsThoseInFront) {
  std::unique_ptr<hom::WaterData> table = data_.Read<hom::WaterData>(kWaterTableText);
  graphics_.AddImage("pond.png", 64, 64);
  graphics_.AddImage("old.png", 64, 64);
  const hom::WaterData& waterTable = *table;
  // Replaces the built-in maker so that the water reads the table of this test. The table is
  // captured by reference and has to outlive the effects' creation.
  hom::HOMRoomFXFactory::Instance().Register(
      "water", [&waterTable](hom::HOMRoom* room) { return std::make_unique<hom::HOMRoomWater>(room, waterTable); },
      hom::HOMRoomFXFactory::Present::kReplace);
  auto* water = Start<hom::HOMRoomWater>("water[pond]");
  ASSERT_NE(water, nullptr);
  // Puts the surface between the two items. Higher layers lie further back, so 6 is behind the
  // water and 2 in front of it.
  water->GetSurface()->SetLayer(4);
  EXPECT_EQ(water->GetWater(), water->GetSurface());
  EXPECT_EQ(water->GetEffectObject(), water->GetSurface());
  EXPECT_FALSE(water->LetsRoomDrawItems());
  // Starting the effect may already have drawn items, so the journal is emptied to see the update
  // alone.
  journal_.clear();
  water->Update(0.1f);
  EXPECT_TRUE(water->IsDrawn());
  EXPECT_EQ(journal_, (std::vector<std::string>{"left"}));  // layer 6, behind the water
  journal_.clear();
  water->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"right"}));  // layer 2, in front
  journal_.clear();
  // The water draws the front item as part of its own rendering. If the room drew its items too,
  // "left" would appear and "right" would be listed twice.
  room_.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"right"})) << "the room drew its items itself";

  // A grid too small to ripple cannot start; without render targets the faint picture needs none.
  EXPECT_EQ(room_.StartEffect("water[tiny]"), nullptr);
  // Switched off before the effect is started, because the kind of picture is chosen then.
  graphics_.SetRenderTargetsDisabled(true);
  auto* faint = Start<hom::HOMRoomWater>("water[pond]");
  ASSERT_NE(faint, nullptr);
  // The faint picture holds no copy of the items behind it, so the room has to go on drawing them
  // itself.
  EXPECT_TRUE(faint->LetsRoomDrawItems());
  faint->Update(0.1f);
  EXPECT_TRUE(faint->IsDrawn());
}

}  // namespace
