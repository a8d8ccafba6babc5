#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/vec.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/drawing/hom_inkblot_splash_item.h"
#include "minigames/drawing/hom_minigame_colorblot.h"
#include "minigames/drawing/hom_minigame_inkblot.h"
#include "tests/minigames/drawing/draw_game_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/graphics_fakes.h"
#include "vfx/effects/vfx_splashtrans.h"

// A room that journals the items it is asked to hint.
class InkRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) hinted.push_back(item ? item->GetName() : std::string("none"));
  }
  std::vector<std::string> hinted;
};

// The drawing fixture's screen and mouse with an ink-blot room: 64 × 64 pictures "from_pic" and
// "to_pic" at (100, 100) on layers 5 and 6, the pens "pen_a" (volume 1), "pen_b" (volume 2)
// and "pen_c" (volume 7, which the layout lacks), a plain item "fake", a sprite "blank" whose
// picture does not load and a second to picture "to2"; the blot image "blots/blot.png" is 64 × 64
// and "blots/big.png" 128 × 128. The layout "two" holds a volume of type 0 on the left and one
// of type 1 on the right. Render targets come from a recording pool; Random is seeded.
class InkblotGameTest : public DrawGameTest {
 protected:
  InkblotGameTest() : cache_(&calls_) {
    cache_.Create(1024, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
    for (const char* picture : {"rooms/from.png", "rooms/to.png", "rooms/to2.png", "rooms/pen.png"}) {
      graphics_.AddImage(picture, 64, 64);
    }
    graphics_.AddImage("blots/blot.png", 64, 64);
    graphics_.AddImage("blots/big.png", 128, 128);
    graphics_.AddImage("blots/tiny.png", 8, 8);
    graphics_.AddImage("blots/dot.png", 1, 1);
    inkRoom_.SetBasePath("rooms");
    AddSprite("from_pic", "from.png", 100, 100, 5);
    AddSprite("to_pic", "to.png", 100, 100, 6);
    AddSprite("to2", "to2.png", 100, 100, 6);
    AddSprite("blank", "gone.png", 300, 300, 6);
    for (const char* pen : {"pen_a", "pen_b", "pen_c"}) AddSprite(pen, "pen.png", 900, 600, 1);
    auto fake = std::make_unique<FakeItem>(&inkRoom_);
    fake->Init("fake", std::string(), 10, 10, 20, 20, 0, std::string());
    inkRoom_.AddItem(std::move(fake));
    data_.Write("layouts/two.lua",
                "Volumes = { { From = { 0.05, 0.05 }, To = { 0.25, 0.45 }, Type = 0 },"
                " { From = { 0.55, 0.05 }, To = { 0.95, 0.45 }, Type = 1 } }");
    lists_ = data_.Read<hom::ItemListData>(
        "{ { Name = 'pair', Item = 'from_pic', CustomData = 'from' }, { Name = 'pair', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'pens', Item = 'from_pic', CustomData = 'From' }, { Name = 'pens', Item = 'to_pic', CustomData = 'TO' },"
        " { Name = 'pens', Item = 'pen_a', Params = 'vol[1]' }, { Name = 'pens', Item = 'pen_b', Params = 'vol[2]' },"
        " { Name = 'pens', Item = 'pen_c', Params = 'vol[7]' },"
        " { Name = 'onepen', Item = 'from_pic', CustomData = 'from' }, { Name = 'onepen', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'onepen', Item = 'pen_a', Params = 'vol[1]' },"
        " { Name = 'one', Item = 'from_pic', CustomData = 'from' },"
        " { Name = 'nocustom', Item = 'from_pic' }, { Name = 'nocustom', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'missing', Item = 'gone', CustomData = 'from' }, { Name = 'missing', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'notsprite', Item = 'fake', CustomData = 'from' }, { Name = 'notsprite', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'noimage', Item = 'blank', CustomData = 'from' }, { Name = 'noimage', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'middle', Item = 'from_pic', CustomData = 'middle' }, { Name = 'middle', Item = 'to_pic', CustomData = 'to' },"
        " { Name = 'noto', Item = 'from_pic', CustomData = 'from' }, { Name = 'noto', Item = 'to_pic', CustomData = 'FROM' },"
        " { Name = 'later', Item = 'from_pic', CustomData = 'FROM' }, { Name = 'later', Item = 'to_pic', CustomData = 'To' },"
        " { Name = 'later', Item = 'to2', CustomData = 'to' } }");
    hom::RoomTables::UseItemLists(lists_.get());
    record_ = hom::MinigameInfo();
    record_.Name = "ink1";
    record_.Type = "inkblot";
    record_.ItemList = "pair";
    record_.CustomData = "blots/blot.png";
    Random::Instance().Seed(11);
  }
  ~InkblotGameTest() override {
    ink_.reset();
    playing_ = nullptr;
    hom::RoomTables::UseItemLists(nullptr);
    graphics_.SetImageCachePool(nullptr);
  }

  void AddSprite(const std::string& name, const std::string& image, int x, int y, int layer) {
    auto item = std::make_unique<hom::HOMItemSprite>(&inkRoom_);
    item->Init(name, image, x, y, 64, 64, layer, std::string());
    inkRoom_.AddItem(std::move(item));
  }
  hom::HOMItem* Item(const std::string& name) { return inkRoom_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // The game of the type made on the ink room and set up with the record and parameters.
  template <typename Game = hom::HOMMinigameInkblot, typename... Args>
  Game& Make(const std::string& parameters = std::string(), Args... args) {
    SetParameters(parameters);
    ink_ = std::make_unique<Game>(&inkRoom_, args...);
    playing_ = ink_.get();
    ink_->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    ink_->Setup(&record_);
    return static_cast<Game&>(*ink_);
  }
  template <typename Game = hom::HOMMinigameInkblot, typename... Args>
  Game& Start(const std::string& parameters = std::string(), Args... args) {
    Game& game = Make<Game>(parameters, args...);
    game.StartGame();
    return game;
  }
  hom::HOMInkblotSplashItem* Splash() const { return ink_->GetSplashItem(); }
  size_t Blots() const { return Splash() ? Splash()->GetSplash()->GetPrimitives().size() : 0u; }

  // One frame of the splash item as its room runs it: the blots are painted where they stand.
  void Frame(float dt = 0.0f) {
    hom::HOMInkblotSplashItem* splash = Splash();
    ASSERT_NE(splash, nullptr);
    splash->Update(dt);
    splash->Render(Vec2(0.0f, 0.0f), 1.0f);
  }

  // A shape whose hit rectangle spans from..to (screen units, from the splash's corner): the
  // splash's shapes hit twice their size about their middle.
  void CoverRect(const Vec2& from, const Vec2& to) {
    const Vec2 half = (to - from) * 0.5f;
    vfx::VFXSplashPrimitive* shape = Splash()->GetSplash()->AddPrimitive("sprite");
    ASSERT_TRUE(shape->Load("blots/dot.png"));
    static_cast<vfx::VFXSplashSprite*>(shape)->SetStretch(Vec2(half.x * 1366.0f, half.y * 768.0f));
    shape->SetPosition(from + half * 0.5f);
    shape->Setup(1.0f, 1.0f, 1.0f);
  }
  // Covers the sample points of the grid cells first..last (inclusive) of step size.
  void CoverCells(float step, int firstColumn, int lastColumn, int firstRow, int lastRow) {
    const Vec2 corner = Splash()->GetPosition(hom::Placement::kAbsolute);
    CoverRect(Vec2((static_cast<float>(firstColumn) - 0.4f) * step, (static_cast<float>(firstRow) - 0.4f) * step) - corner,
              Vec2((static_cast<float>(lastColumn) + 0.4f) * step, (static_cast<float>(lastRow) + 0.4f) * step) - corner);
  }

  hom::HOMSysOpt options_;
  std::vector<std::string> calls_;
  RecordingImageCache cache_;
  InkRoom inkRoom_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::HOMMinigameInkblot> ink_;
};
