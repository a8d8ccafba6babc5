// The puzzle visuals: a sprite's states, size and mask, a room item used or made and its layer
// while raised, a biped's size and place on screen, and visuals that do not load.
#include "minigames/puzzle/puzzle_vis.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/recording_rooms.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/run_state.h"

namespace {

// A 1000 × 500 screen with the images "gear.png" (40 × 20, solid but for its 4 × 4 corners) and
// "wheel.png" (20 × 20).
class PuzzleVisTest : public PuzzleFixture {
 protected:
  PuzzleVisTest() {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool corner = (x < 4 || x >= 36) && (y < 4 || y >= 16);
        if (!corner) gearSurface_.SetSolid(x, y);
      }
    }
    graphics_.AddImage("gear.png", 40, 20, &gearSurface_);
    graphics_.AddImage("wheel.png", 20, 20);
  }

  // The system's only object, read from an element's keys.
  PuzObjBase& Read(const std::string& keys) {
    EXPECT_TRUE(LoadText(system_, "vis", "Objects = { { Type = 'probe', " + keys + " } }"));
    return *system_.GetObjects().Items().back();
  }

  FakeSurface gearSurface_{40, 20};
  RecordingGraphics graphics_{1000, 500};
  PuzzleSystem system_;
};

TEST_F(PuzzleVisTest, ASpriteShowsStateZeroAfterReadingAndTakesItsSizeFromTheImage) {
  PuzObjBase& object =
      Read("Pos = { 0.5, 0.5 }, Size = { 0.3, 0.3 }, Vis = 'sprite', idle = 'gear.png', start = 'wheel.png'");
  const auto& visual = static_cast<const PuzzleVisSprite&>(*object.GetVisual());
  EXPECT_EQ(object.GetState(), 2);
  EXPECT_EQ(visual.GetState(), 0);
  EXPECT_EQ(visual.GetSprite().GetFileName(), "gear.png");
  EXPECT_FLOAT_EQ(object.GetSize().x, 0.04f);
  EXPECT_FLOAT_EQ(object.GetSize().y, 0.04f);
  // A state without a name shows state 0's image; one with a name its own.
  object.SetState(3);
  EXPECT_EQ(visual.GetSprite().GetFileName(), "gear.png");
  object.SetState(2);
  EXPECT_EQ(visual.GetSprite().GetFileName(), "wheel.png");
  EXPECT_FLOAT_EQ(object.GetSize().x, 0.02f);
  object.SetState(0);

  // Drawn at the object's place, untouched by the view; the mask decides hits.
  graphics_.Clear();
  system_.Render(Vec2(0.25f, 0.0f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  float left = 1e9f;
  for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) left = std::min(left, vertex.x);
  EXPECT_NEAR(left, 480.0f, 1.0f);
  EXPECT_TRUE(object.HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(object.HitTest(Vec2(0.4855f, 0.5f)));
  EXPECT_FALSE(object.HitTest(Vec2(0.4815f, 0.483f)));  // a transparent corner
}

TEST_F(PuzzleVisTest, ASpriteWithoutNamesLoadsNothingAndLeavesTheSize) {
  PuzObjBase& object = Read("Size = { 0.3, 0.2 }, Vis = 'SPRITE'");
  ASSERT_NE(object.GetVisual(), nullptr);
  EXPECT_EQ(object.GetVisual()->GetKindName(), "SPRITE");
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  EXPECT_FLOAT_EQ(object.GetSize().x, 0.3f);
  EXPECT_FLOAT_EQ(object.GetSize().y, 0.2f);
  EXPECT_FALSE(object.HitTest(Vec2(0.0f, 0.0f)));
  // A name that is no image: the object keeps its size and the puzzle goes on.
  PuzObjBase& missing = Read("Size = { 0.3, 0.2 }, Vis = 'sprite', idle = 'nowhere.png'");
  EXPECT_FLOAT_EQ(missing.GetSize().x, 0.3f);
  EXPECT_EQ(system_.GetObjects().Count(), 2u);
}

TEST_F(PuzzleVisTest, SetAnimNameSwitchesOnlyToTheCurrentStateOrFromOneWithoutName) {
  PuzObjBase& object = Read("Vis = 'sprite'");
  PuzzleVis& visual = *object.GetVisual();
  visual.SetAnimName(6, "wheel.png");  // no such state
  EXPECT_EQ(visual.GetAnimName(6), "");
  visual.SetAnimName(4, "wheel.png");
  EXPECT_EQ(visual.GetState(), 4);
  visual.SetAnimName(0, "gear.png");
  EXPECT_EQ(visual.GetState(), 4);
  EXPECT_EQ(visual.GetAnimName(5), "gear.png");
  visual.SetAnimName(4, "gear.png");
  EXPECT_EQ(static_cast<PuzzleVisSprite&>(visual).GetSprite().GetFileName(), "gear.png");
}

// The current room holds the item "lever" (layer 4); new items of the sprite kind are fakes.
class PuzzleItemVisTest : public PuzzleVisTest {
 protected:
  PuzzleItemVisTest() {
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* owner) { return std::make_unique<FakeItem>(owner); });
    room_ = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked);
    auto lever = std::make_unique<FakeItem>(room_);
    lever->Init("lever", "lever.png", 100, 100, 100, 50, 4, "");
    lever_ = lever.get();
    room_->AddItem(std::move(lever));
  }
  ~PuzzleItemVisTest() override {
    system_.Clear();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }
  static PuzzleVisItem& ItemVis(const PuzObjBase& object) { return static_cast<PuzzleVisItem&>(*object.GetVisual()); }
  size_t Holds(const hom::HOMItem* item) const {
    const std::vector<hom::HOMItem*>& items = room_->GetItems();
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
  }

  hom::HOMSysOpt options_;
  hom::HOMRoom* room_ = nullptr;
  FakeItem* lever_ = nullptr;
};

TEST_F(PuzzleItemVisTest, AnItemOfTheRoomIsUsedAndNeverDeleted) {
  PuzObjBase& object = Read("Pos = { 0.5, 0.5 }, Vis = 'item', idle = 'lever'");
  PuzzleVisItem& visual = ItemVis(object);
  ASSERT_EQ(visual.GetItem(), lever_);
  EXPECT_FALSE(visual.OwnsItem());
  EXPECT_EQ(object.GetSize(), lever_->GetSize());
  // Moved and turned with the object, its centre on the object's position.
  object.SetPosition(Vec2(0.3f, 0.4f));
  Vec2 position;
  Vec2 size;
  lever_->GetRect(&position, &size);
  EXPECT_FLOAT_EQ(position.x + size.x * 0.5f, 0.3f);
  EXPECT_FLOAT_EQ(position.y + size.y * 0.5f, 0.4f);
  // Raised, it goes to layer 0 until it is lowered.
  object.Raise();
  EXPECT_EQ(lever_->GetLayer(), 0);
  object.Lower();
  EXPECT_EQ(lever_->GetLayer(), 4);
  system_.Clear();
  EXPECT_EQ(Holds(lever_), 1u);
}

TEST_F(PuzzleItemVisTest, AMissingItemIsMadeAndDeletedWhenTheVisualGoesOrRebinds) {
  PuzObjBase& object = Read("Pos = { 0.5, 0.25 }, Vis = 'item', idle = 'crank'");
  PuzzleVisItem& visual = ItemVis(object);
  hom::ItemRef crank = visual.GetItem();
  ASSERT_NE(crank.Get(), nullptr);
  EXPECT_EQ(crank->GetName(), "crank");
  EXPECT_TRUE(visual.OwnsItem());
  EXPECT_EQ(Holds(crank.Get()), 1u);
  EXPECT_EQ(crank->GetLayer(), 1);
  object.Raise();
  EXPECT_EQ(crank->GetLayer(), 0);
  object.Lower();
  EXPECT_EQ(crank->GetLayer(), 1);
  // Binding the room's own item deletes the one the visual made.
  visual.BindItem("lever");
  EXPECT_EQ(crank.Get(), nullptr);
  EXPECT_EQ(visual.GetItem(), lever_);

  visual.BindItem("handle");
  hom::ItemRef handle = visual.GetItem();
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_EQ(Holds(lever_), 1u);
  system_.Clear();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(Holds(lever_), 1u);
}

TEST_F(PuzzleItemVisTest, WithoutACurrentRoomNoItemIsBound) {
  hom::HOMRoomManager::Instance().ReleaseRoom(room_);
  room_ = nullptr;
  PuzObjBase& object = Read("Size = { 0.1, 0.1 }, Vis = 'item', idle = 'crank'");
  EXPECT_EQ(ItemVis(object).GetItem(), nullptr);
  EXPECT_FALSE(object.HitTest(Vec2(0.5f, 0.5f)));
  object.Update(0.1f);
  object.Raise();
}

// A biped "wave" of one arm bone carrying "arm.png" (64 × 128).
class PuzzleBipedVisTest : public PuzzleVisTest {
 protected:
  PuzzleBipedVisTest() {
    vfx::ResetVfxState();
    graphics_.AddImage("arm.png", 64, 128);
    AddBipedAnimation("wave", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  }
  ~PuzzleBipedVisTest() override {
    system_.Clear();
    vfx::ResetVfxState();
  }
  // The middle of the first draw, in pixels.
  Vec2 DrawnCentre(const Vec2& origin, float scale) {
    graphics_.Clear();
    system_.GetObjects().Items()[0]->Render(origin, scale);
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    if (graphics_.Draws().empty()) return Vec2();
    Vec2 sum;
    for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) sum = sum + Vec2(vertex.x, vertex.y);
    return sum / static_cast<float>(graphics_.Draws()[0].vertices.size());
  }
};

TEST_F(PuzzleBipedVisTest, ABipedTakesItsBoxAsTheSizeAndDrawsThroughTheView) {
  PuzObjBase& object = Read("Pos = { 0.5, 0.5 }, Size = { 0.3, 0.3 }, Vis = 'biped', idle = 'wave'");
  const auto& visual = static_cast<const PuzzleVisBiped&>(*object.GetVisual());
  Vec2 min;
  Vec2 max;
  ASSERT_TRUE(visual.GetBiped().GetBoundingBox(&min, &max));
  EXPECT_EQ(object.GetSize(), max - min);
  EXPECT_GT(object.GetSize().x, 0.0f);
  const Vec2 plain = DrawnCentre(Vec2(0.0f, 0.0f), 1.0f);
  // A view origin of (0.1, 0.2) moves it by (−100, −100) pixels; scale 2 doubles its distance
  // from the screen's corner.
  const Vec2 moved = DrawnCentre(Vec2(0.1f, 0.2f), 1.0f);
  EXPECT_NEAR(moved.x - plain.x, -100.0f, 0.5f);
  EXPECT_NEAR(moved.y - plain.y, -100.0f, 0.5f);
  EXPECT_EQ(visual.GetBiped().origin, Vec2(0.4f, 0.3f));
  DrawnCentre(Vec2(0.1f, 0.2f), 2.0f);
  EXPECT_FLOAT_EQ(visual.GetBiped().origin.x, 0.8f);
  EXPECT_FLOAT_EQ(visual.GetBiped().origin.y, 0.6f);
  EXPECT_FLOAT_EQ(visual.GetBiped().scale, 2.0f);
}

TEST_F(PuzzleBipedVisTest, ABipedThatDoesNotLoadLeavesTheObjectAsItIs) {
  PuzObjBase& object = Read("Pos = { 0.5, 0.5 }, Size = { 0.3, 0.2 }, Vis = 'biped', idle = 'nobody'");
  EXPECT_FLOAT_EQ(object.GetSize().x, 0.3f);
  EXPECT_FLOAT_EQ(object.GetSize().y, 0.2f);
  EXPECT_FALSE(object.HitTest(Vec2(0.5f, 0.5f)));
  system_.Update(0.1f);
  system_.Render(Vec2(), 1.0f);
}

}  // namespace
