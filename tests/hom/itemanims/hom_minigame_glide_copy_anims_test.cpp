// "simple_move", "teleport" and the fade swaps: glide times and re-aiming, the arrival event, the
// teleported item's copy fading out and in, and the swapped images fading at their old places.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/hom/itemanims/move_anim_fixture.h"
#include "tests/support/quad_bounds.h"

namespace {

// The items the arrival event named, in order.
void RecordGlideArrival(hom::HOMItem* item, void* listener, void* /*userData*/) {
  // The listener comes in as a bare void pointer, so whoever registers this must pass the address
  // of a vector of item pointers, as the fixture does with arrivals_.
  static_cast<std::vector<hom::HOMItem*>*>(listener)->push_back(item);
}

// Gives each glide test a "simple_move" with animated moves switched on and its event 0 writing
// into arrivals_, so a test can tell both when an item lands and how many landings were told.
class GlideAnimTest : public MoveAnimTest {
 protected:
  GlideAnimTest() {
    anim_ = Make("simple_move");
    // Without this switch a move places the item at once and nothing glides, which the test with
    // its own "simple_move" further down checks.
    anim_->SetAnimateMoves(1);
    anim_->GetItemEvent(0)->SetListener(&arrivals_, &RecordGlideArrival, nullptr);
  }

  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
  std::vector<hom::HOMItem*> arrivals_;
};

TEST_F(GlideAnimTest, AGlideLastsItsLengthAtSevenTenthsOfAUnitASecondAndTellsTheArrival) {
  // Index 0 holds the arrival event; index 1 has none and answers null.
  EXPECT_EQ(anim_->GetItemEvent(1), nullptr);
  // 0.35 units to the right: half a second.
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.45f, 0.2f), nullptr, nullptr));
  EXPECT_TRUE(anim_->IsBusy());
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
  EXPECT_FALSE(anim_->IsItemBusy(bell_, false));
  // Half of the 0.5 s has passed, so the lamp is half way along: 0.1 + 0.35 × 0.5 = 0.275.
  anim_->Update(0.25f);
  ExpectAt(At(lamp_), 0.275f, 0.2f);
  // 0.49 s in total, just short of the end, so no arrival may be told yet. The next step brings it
  // to 0.51 s.
  anim_->Update(0.24f);
  EXPECT_TRUE(arrivals_.empty());
  anim_->Update(0.02f);
  // The last step overshoots the end by 0.01 s, yet the lamp stands exactly on the target and not
  // past it.
  ExpectAt(At(lamp_), 0.45f, 0.2f);
  EXPECT_EQ(arrivals_, std::vector<hom::HOMItem*>{lamp_});
  EXPECT_FALSE(anim_->IsBusy());

  // A glide to where the item stands ends on the next update, however short.
  ASSERT_TRUE(anim_->MoveItem(bell_, At(bell_), nullptr, nullptr));
  anim_->Update(0.0001f);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(arrivals_.back(), bell_);
  EXPECT_FALSE(anim_->MoveItem(nullptr, Vec2(0.5f, 0.5f), nullptr, nullptr));
}

TEST_F(GlideAnimTest, ReAimingStartsOverFromWhereTheItemStandsWithTheFullTime) {
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.45f, 0.2f), nullptr, nullptr));
  anim_->Update(0.25f);
  // 0.35 units down from (0.275, 0.2): half a second again, not what was left of the first.
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.275f, 0.55f), nullptr, nullptr));
  anim_->Update(0.25f);
  // Half of the new half second: 0.2 + 0.35 × 0.5 = 0.375. The x stays at 0.275, where the first
  // glide was broken off.
  ExpectAt(At(lamp_), 0.275f, 0.375f);
  // 0.45 s after the second request but 0.7 s after the first: an arrival here would mean that the
  // first request's clock was still running.
  anim_->Update(0.2f);
  EXPECT_TRUE(arrivals_.empty());
  anim_->Update(0.06f);
  ExpectAt(At(lamp_), 0.275f, 0.55f);
  // One arrival for two requests: the glide that was replaced tells none.
  EXPECT_EQ(arrivals_.size(), 1u);
}

TEST_F(GlideAnimTest, BeforeAnimatedMovesAreOnAMovePlacesTheItemAtOnce) {
  // A fresh animation is needed because the fixture has already switched animated moves on in
  // anim_.
  std::unique_ptr<hom::HOMMinigameItemAnim> still = Make("simple_move");
  ASSERT_TRUE(still->MoveItem(lamp_, Vec2(0.7f, 0.1f), nullptr, nullptr));
  ExpectAt(At(lamp_), 0.7f, 0.1f);
  EXPECT_FALSE(still->IsBusy());
}

TEST_F(GlideAnimTest, APairGlidesNextToARunningGlideAndBothMoveTheItemUntilEachEnds) {
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.1f, 0.9f), nullptr, nullptr));
  // Lamp to (0.45, 0.2), 0.35 away (0.5 s), bell to (0.5, 0.6), where it stands.
  ASSERT_TRUE(anim_->MoveItemPair(lamp_, bell_, 0, 0, Vec2(0.45f, 0.2f), Vec2(0.5f, 0.6f), 0, 0));
  // The bell has no distance to cover, so its half of the pair ends on this first update, while
  // the lamp is still under way.
  anim_->Update(0.1f);
  EXPECT_EQ(arrivals_, std::vector<hom::HOMItem*>{bell_});
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
  // 0.55 s since both requests: past the pair's 0.5 s, short of the first glide's 1 s.
  anim_->Update(0.45f);
  // The pair's glide ended; the first one (0.7 units, 1 s) still moves the lamp.
  ASSERT_EQ(arrivals_.size(), 2u);
  EXPECT_EQ(arrivals_[1], lamp_);
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
  anim_->Update(0.2f);
  // 0.75 s into the first glide. The x is back at 0.1, though the pair's glide had ended at 0.45,
  // because each glide works out the position from its own start and target.
  ExpectAt(At(lamp_), 0.1f, 0.2f + 0.7f * 0.75f);
  // 1.05 s: the first glide ends too and tells the lamp's second arrival, the third in all.
  anim_->Update(0.3f);
  EXPECT_EQ(arrivals_.size(), 3u);
  EXPECT_FALSE(anim_->IsBusy());
}

TEST_F(GlideAnimTest, HidingAtAPlaceDropsTheGlideAndLeavesTheItemToTheGame) {
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.45f, 0.2f), nullptr, nullptr));
  anim_->Update(0.25f);
  // The answer false means that the game still has to hide the item itself; the animation has only
  // let go of it.
  EXPECT_FALSE(anim_->HideItemAt(lamp_, nullptr));
  EXPECT_FALSE(anim_->IsBusy());
  // Long enough for the rest of the glide, so a glide that was still held would move the lamp to
  // 0.45 and tell an arrival.
  anim_->Update(0.5f);
  ExpectAt(At(lamp_), 0.275f, 0.2f);
  EXPECT_TRUE(arrivals_.empty());
}

class TeleportAnimTest : public MoveAnimTest {
 protected:
  TeleportAnimTest() { anim_ = Make("teleport"); }

  // The one copy drawn now: its box in pixels and its alpha byte.
  void ExpectCopy(float left, float top, uint32_t alpha) {
    // Earlier draws are dropped first, so the count below covers this one render.
    graphics_.Clear();
    anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
    EXPECT_EQ(draw.texture, "items/lamp.png");
    // With the view at the origin and scale 1, the box has the lamp's own 100 × 50 pixels.
    ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), left, top, left + 100.0f, top + 50.0f, 1.0f);
    // The byte is truncated from a computed alpha: within one of the exact value.
    EXPECT_NEAR(static_cast<double>(AlphaOf(draw)), static_cast<double>(alpha), 1.0);
  }

  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(TeleportAnimTest, TheItemJumpsHiddenWhileItsCopyFadesOutAtTheStartAndInAtTheTarget) {
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.6f, 0.6f), nullptr, nullptr));
  // The item is at its target before any update; only its copy shows the journey.
  ExpectAt(At(lamp_), 0.6f, 0.6f);
  EXPECT_TRUE(lamp_->IsHidden());
  EXPECT_TRUE(anim_->IsItemBusy(lamp_, false));
  // t 0.2 of the first phase's 0.5: p 0.4, alpha 0.6 at the start.
  anim_->Update(0.1f);
  ExpectCopy(100.0f, 200.0f, static_cast<uint32_t>(0.6f * 255.0f));
  // t 0.8: p 0.6 of the second phase, at the target.
  anim_->Update(0.3f);
  ExpectCopy(600.0f, 600.0f, static_cast<uint32_t>(0.6f * 255.0f));
  // 0.51 s in total, past the half second that both phases take together, so the item is shown
  // again and its copy is gone.
  anim_->Update(0.11f);
  EXPECT_FALSE(lamp_->IsHidden());
  EXPECT_FALSE(anim_->IsBusy());
  graphics_.Clear();
  anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(TeleportAnimTest, ASecondRequestOnlyChangesTheTargetAndTheCopyArrivesThere) {
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.6f, 0.6f), nullptr, nullptr));
  // 0.2 s of 0.5 is t 0.4, still in the first phase, so the copy has not yet appeared at any
  // target.
  anim_->Update(0.2f);
  ASSERT_TRUE(anim_->MoveItem(lamp_, Vec2(0.3f, 0.7f), nullptr, nullptr));
  ExpectAt(At(lamp_), 0.3f, 0.7f);
  // 0.4 s since the first request gives t 0.8 and alpha 0.6 at the new target. A restarted clock
  // would still be fading out at (100, 200).
  anim_->Update(0.2f);
  ExpectCopy(300.0f, 700.0f, static_cast<uint32_t>(0.6f * 255.0f));
  // Still the first request's half second.
  anim_->Update(0.11f);
  EXPECT_FALSE(anim_->IsBusy());
}

TEST_F(TeleportAnimTest, AnItemWhoseImageDoesNotLoadIsLeftToTheGame) {
  // The refusal comes before anything is changed: the ghost is neither moved nor hidden, so the
  // game can place it as usual.
  EXPECT_FALSE(anim_->MoveItem(ghost_, Vec2(0.6f, 0.6f), nullptr, nullptr));
  ExpectAt(At(ghost_), 0.0f, 0.0f);
  EXPECT_FALSE(ghost_->IsHidden());
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_FALSE(anim_->MoveItem(nullptr, Vec2(0.6f, 0.6f), nullptr, nullptr));
  EXPECT_FALSE(anim_->MoveItemPair(nullptr, nullptr, 0, 0, Vec2(), Vec2(), 0, 0));
}

TEST_F(TeleportAnimTest, ClearShowsEveryItemAgainWhileACancelLeavesItsItemHidden) {
  ASSERT_TRUE(anim_->MoveItemPair(lamp_, bell_, 0, 0, Vec2(0.5f, 0.6f), Vec2(0.1f, 0.2f), 0, 0));
  ExpectAt(At(bell_), 0.1f, 0.2f);
  // Cancelling forgets the lamp's teleport without undoing the hiding; showing the lamp again is
  // then up to the caller.
  anim_->CancelItem(lamp_, false);
  EXPECT_FALSE(anim_->IsItemBusy(lamp_, false));
  EXPECT_TRUE(lamp_->IsHidden());
  anim_->Clear();
  EXPECT_FALSE(anim_->IsBusy());
  // Clear shows the items it still holds. The bell was still teleporting, but the lamp had been
  // dropped by the cancel and stays hidden.
  EXPECT_FALSE(bell_->IsHidden());
  EXPECT_TRUE(lamp_->IsHidden());
}

class FadeSwapAnimTest : public MoveAnimTest {};

TEST_F(FadeSwapAnimTest, EachKeyFadesTheSwappedImagesOverItsOwnTime) {
  const struct {
    const char* key;
    float seconds;
  } cases[] = {{"fadeswap", 1.0f}, {"fadeswap_f", 0.5f}, {"fadeswap_f2", 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make(c.key);
    ASSERT_NE(anim, nullptr);
    // The answer is false because the game has to swap the items, but the fade is running all the
    // same, so false does not mean that nothing was started.
    EXPECT_FALSE(anim->MoveItemPair(lamp_, bell_, 0, 0, At(bell_), At(lamp_), 0, 0));
    EXPECT_TRUE(anim->IsItemBusy(lamp_, false));
    EXPECT_TRUE(anim->IsItemBusy(bell_, false));
    // The two steps stand 0.01 s on either side of the key's time, which pins it down without
    // relying on exact float sums.
    anim->Update(c.seconds - 0.01f);
    EXPECT_TRUE(anim->IsBusy());
    anim->Update(0.02f);
    EXPECT_FALSE(anim->IsBusy());
  }
}

TEST_F(FadeSwapAnimTest, WithoutTheInstantFlagTheGameSwapsWhileBothImagesFadeAtTheirOldPlaces) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("fadeswap_f2");
  ASSERT_FALSE(anim->MoveItemPair(lamp_, bell_, 0, 0, At(bell_), At(lamp_), 0, 0));
  ExpectAt(At(lamp_), 0.1f, 0.2f);
  // The game swaps them.
  lamp_->SetPosition(Vec2(0.5f, 0.6f), hom::Placement::kAbsolute);
  bell_->SetPosition(Vec2(0.1f, 0.2f), hom::Placement::kAbsolute);
  anim->Update(0.1f);
  graphics_.Clear();
  // View origin (0.05, 0.1) at scale 2: the lamp's copy starts at (0.1 − 0.05) × 2 × 1000 = 100
  // and (0.2 − 0.1) × 2 × 1000 = 200, and its size doubles to 200 × 100. The bell's copy starts at
  // 900 and 1000.
  anim->RenderOver(Vec2(0.05f, 0.1f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  const RecordingGraphics::Draw& lampCopy = graphics_.Draws()[0];
  const RecordingGraphics::Draw& bellCopy = graphics_.Draws()[1];
  EXPECT_EQ(lampCopy.texture, "items/lamp.png");
  ExpectQuadBox(QuadBoundsOf(lampCopy.vertices, 0, false), 100.0f, 200.0f, 300.0f, 300.0f, 1.0f);
  EXPECT_EQ(bellCopy.texture, "items/bell.png");
  ExpectQuadBox(QuadBoundsOf(bellCopy.vertices, 0, false), 900.0f, 1000.0f, 1300.0f, 1200.0f, 1.0f);
  // 0.1 of 0.25 s: alpha 0.6, its byte truncated from the computed value.
  EXPECT_NEAR(static_cast<double>(AlphaOf(lampCopy)), 153.0, 1.0);
  EXPECT_EQ(AlphaOf(bellCopy), AlphaOf(lampCopy));
}

TEST_F(FadeSwapAnimTest, WithTheInstantFlagBothItemsArePlacedAndTheAnswerIsTrue) {
  options_.instantItemPlacement = 1;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("fadeswap_f2");
  ASSERT_TRUE(anim->MoveItemPair(lamp_, bell_, 0, 0, Vec2(0.5f, 0.6f), Vec2(0.1f, 0.2f), 0, 0));
  ExpectAt(At(lamp_), 0.5f, 0.6f);
  ExpectAt(At(bell_), 0.1f, 0.2f);
  // The items already stand at their targets, but the copies go on fading, so the animation stays
  // busy.
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_FALSE(anim->MoveItemPair(lamp_, nullptr, 0, 0, Vec2(), Vec2(), 0, 0));
}

TEST_F(FadeSwapAnimTest, ACancelDropsEverySwapTheItemTakesPartIn) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("fadeswap");
  anim->MoveItemPair(lamp_, bell_, 0, 0, At(bell_), At(lamp_), 0, 0);
  anim->MoveItemPair(ghost_, bell_, 0, 0, At(bell_), At(ghost_), 0, 0);
  anim->MoveItemPair(ghost_, lamp_, 0, 0, At(lamp_), At(ghost_), 0, 0);
  // Drops the lamp–bell and ghost–bell swaps. The ghost–lamp swap does not involve the bell and
  // keeps both of its items busy.
  anim->CancelItem(bell_, false);
  EXPECT_FALSE(anim->IsItemBusy(bell_, false));
  EXPECT_TRUE(anim->IsItemBusy(lamp_, false));
  EXPECT_TRUE(anim->IsItemBusy(ghost_, false));
  // The ghost's image does not load: only the lamp's copy draws.
  graphics_.Clear();
  anim->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
  anim->CancelItem(lamp_, false);
  EXPECT_FALSE(anim->IsBusy());
}

}  // namespace
