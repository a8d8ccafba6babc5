// "toggle_sprite": the transition sprite played over an item whose image changes, a sprite that
// is missing or not animated, a second toggle of the same item, and where the sprites draw.
#include "hom/itemanims/hom_minigame_toggle_sprite_anim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/hom/itemanims/item_action_anim_fixture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

namespace {

// The transition sprites by frame count: "lamp_to_on" plays 4 frames at 10 a second (0.4 s),
// "bell_to_off" 2 frames (0.2 s), "lamp_to_off" is a single picture; "bell_to_on" is missing.
class ToggleSpriteAnimTest : public ItemActionAnimTest {
 protected:
  ToggleSpriteAnimTest() {
    graphics_.AddImage("anim/lamp_on.png", 400, 50);
    graphics_.AddImage("anim/lamp_off.png", 100, 50);
    graphics_.AddImage("anim/bell_off.png", 400, 100);
    ui::SpriteSet& sprites = ui::SpriteSet::Instance();
    sprites.AddSprite(MakeSpriteDesc("lamp_to_on", "anim/lamp_on.png", 4));
    sprites.AddSprite(MakeSpriteDesc("lamp_to_off", "anim/lamp_off.png", 1));
    sprites.AddSprite(MakeSpriteDesc("bell_to_off", "anim/bell_off.png", 2));
    anim_ = Make("toggle_sprite");
  }
  ~ToggleSpriteAnimTest() override {
    anim_.reset();
    ui::SpriteSet::Instance().Reset();
  }

  // The updates of dt the item's sprite plays for before it is gone, at most 100.
  int UpdatesWhileBusy(hom::HOMItem* item, float dt) {
    int updates = 0;
    while (anim_->IsItemBusy(item, false) && updates < 100) {
      anim_->Update(dt);
      ++updates;
    }
    return updates;
  }

  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(ToggleSpriteAnimTest, ASwitchSetsTheImageAtOnceAndPlaysTheSwitchesSpriteOnce) {
  ASSERT_NE(anim_, nullptr);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_TRUE(anim_->SetItemImageEx(lamp_, "lamp_lit.png", false, 0, 0));
  EXPECT_EQ(lamp_->GetImage(), "lamp_lit.png");
  EXPECT_TRUE(anim_->IsBusy());
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
  EXPECT_FALSE(anim_->IsItemBusy(bell_, false));
  // Four frames at ten a second: done on the third update of 0.15 s.
  EXPECT_EQ(UpdatesWhileBusy(lamp_, 0.15f), 3);
  EXPECT_FALSE(anim_->IsBusy());

  EXPECT_TRUE(anim_->SetItemImageEx(bell_, "bell_dark.png", true, 0, 0));
  EXPECT_EQ(bell_->GetImage(), "bell_dark.png");
  EXPECT_EQ(UpdatesWhileBusy(bell_, 0.15f), 2);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ToggleSpriteAnimTest, AMissingSpriteOnlyChangesTheImageAndAStillOneShowsForOneUpdate) {
  ASSERT_NE(anim_, nullptr);
  EXPECT_TRUE(anim_->SetItemImageEx(bell_, "bell_lit.png", false, 0, 0));
  EXPECT_EQ(bell_->GetImage(), "bell_lit.png");
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_TRUE(log_.Lines().empty());

  EXPECT_TRUE(anim_->SetItemImageEx(lamp_, "lamp_dark.png", true, 0, 0));
  EXPECT_EQ(lamp_->GetImage(), "lamp_dark.png");
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Sprite 'lamp_to_off' is not an animated sprite!!"));
  EXPECT_EQ(log_.Lines().size(), 1u);
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(UpdatesWhileBusy(lamp_, 0.01f), 1);

  EXPECT_FALSE(anim_->SetItemImageEx(nullptr, "x.png", false, 0, 0));
  EXPECT_FALSE(anim_->IsBusy());
}

TEST_F(ToggleSpriteAnimTest, ASecondSwitchOfAnItemReplacesItsSpriteAndACancelDropsIt) {
  ASSERT_NE(anim_, nullptr);
  ASSERT_TRUE(anim_->SetItemImageEx(lamp_, "lamp_lit.png", false, 0, 0));
  ASSERT_TRUE(anim_->SetItemImageEx(bell_, "bell_dark.png", true, 0, 0));
  anim_->Update(0.1f);
  // Switched off again at once: the running "on" sprite gives way to the still "off" one.
  ASSERT_TRUE(anim_->SetItemImageEx(lamp_, "lamp_dark.png", true, 0, 0));
  EXPECT_EQ(lamp_->GetImage(), "lamp_dark.png");
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "anim/bell_off.png");
  EXPECT_EQ(graphics_.Draws()[1].texture, "anim/lamp_off.png");
  anim_->CancelItem(bell_, false);
  EXPECT_FALSE(anim_->IsItemBusy(bell_, false));
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
}

TEST_F(ToggleSpriteAnimTest, SpritesDrawAtTheItemsPlaceAndSizeWhenSwitchedMovedByTheOriginAndScaled) {
  ASSERT_NE(anim_, nullptr);
  ASSERT_TRUE(anim_->SetItemImageEx(lamp_, "lamp_lit.png", false, 0, 0));
  // Where the item goes afterwards does not move its sprite.
  lamp_->SetPosition(Vec2(0.8f, 0.8f), hom::Placement::kAbsolute);
  const struct {
    Vec2 origin;
    float scale;
    QuadBox pixels;
  } cases[] = {
      {Vec2(0.0f, 0.0f), 1.0f, {100.0f, 200.0f, 200.0f, 250.0f}},
      {Vec2(0.05f, 0.1f), 1.0f, {50.0f, 100.0f, 150.0f, 150.0f}},
      {Vec2(0.05f, 0.1f), 2.0f, {100.0f, 200.0f, 300.0f, 300.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    graphics_.Clear();
    anim_->RenderOver(c.origin, c.scale);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].texture, "anim/lamp_on.png");
    ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), c.pixels.left, c.pixels.top,
                  c.pixels.right, c.pixels.bottom, 1.0f);
  }
}

}  // namespace
