// "rotscale": an item spun while it grows or shrinks over one second, the turns its parameter
// text asks for, a spin started again while it runs, and a spin stopped where it is.
#include "hom/itemanims/hom_minigame_rotscale_anim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/hom/itemanims/item_action_anim_fixture.h"

namespace {

constexpr float kSpinTolerance = 1e-3f;

TEST_F(ItemActionAnimTest, ASpinTurnsTheItemItsTurnsWhileItGrowsAndEndsUnturnedAtFullScale) {
  // The item's rotation in degrees at a quarter and at half of the second; then past its end.
  const struct {
    const char* name;
    float quarterTurn;
    float halfTurn;
  } cases[] = {
      {"rotscale[3]", 270.0f, 180.0f},  // three turns: 0.75 and 1.5 turns
      {"rotscale[2]", 180.0f, 0.0f},    {"rotscale", 90.0f, 180.0f},    {"rotscale[0]", 90.0f, 180.0f},
      {"rotscale[-2]", 90.0f, 180.0f},  {"rotscale[many]", 90.0f, 180.0f},
      {"rotscale[99999999999999999999]", 90.0f, 180.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make(c.name);
    ASSERT_NE(anim, nullptr);
    lamp_->SetScale(0.7f);
    lamp_->SetRotation(45.0f, hom::RotationTarget::kViaState);
    EXPECT_TRUE(anim->ShowItem(lamp_, 0, 0));
    EXPECT_FLOAT_EQ(lamp_->GetScale(), 0.0f);
    EXPECT_FLOAT_EQ(lamp_->GetRotation(), 0.0f);
    anim->Update(0.25f);
    EXPECT_NEAR(lamp_->GetScale(), 0.25f, kSpinTolerance);
    EXPECT_NEAR(lamp_->GetRotation(), c.quarterTurn, kSpinTolerance);
    anim->Update(0.25f);
    EXPECT_NEAR(lamp_->GetScale(), 0.5f, kSpinTolerance);
    EXPECT_NEAR(lamp_->GetRotation(), c.halfTurn, kSpinTolerance);
    anim->Update(0.6f);
    EXPECT_FLOAT_EQ(lamp_->GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(lamp_->GetRotation(), 0.0f);
    // The spin is over: further updates leave the item alone.
    lamp_->SetScale(0.4f);
    anim->Update(0.25f);
    EXPECT_FLOAT_EQ(lamp_->GetScale(), 0.4f);
    EXPECT_FALSE(anim->IsBusy());
  }
}

TEST_F(ItemActionAnimTest, AHideSpinShrinksTheItemToNothing) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("rotscale[1]");
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->HideItemAt(bell_, nullptr));
  EXPECT_FLOAT_EQ(bell_->GetScale(), 1.0f);
  anim->Update(0.75f);
  EXPECT_NEAR(bell_->GetScale(), 0.25f, kSpinTolerance);
  EXPECT_NEAR(bell_->GetRotation(), 270.0f, kSpinTolerance);
  anim->Update(0.5f);
  EXPECT_FLOAT_EQ(bell_->GetScale(), 0.0f);
  EXPECT_FLOAT_EQ(bell_->GetRotation(), 0.0f);
}

TEST_F(ItemActionAnimTest, ASecondRequestWhileSpinningRestartsTheSpinFromItsNewStartKeepingItsTurns) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("rotscale[2]");
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->ShowItem(lamp_, 0, 0));
  anim->Update(0.5f);
  EXPECT_NEAR(lamp_->GetScale(), 0.5f, kSpinTolerance);
  // The parameter text changed meanwhile does not change the turns of the spin that runs.
  anim->SetParameterText("5");
  ASSERT_TRUE(anim->ShowItem(lamp_, 0, 0));
  // The restart itself leaves the item as it was; the next update starts from the beginning.
  EXPECT_NEAR(lamp_->GetScale(), 0.5f, kSpinTolerance);
  anim->Update(0.125f);
  EXPECT_NEAR(lamp_->GetScale(), 0.125f, kSpinTolerance);
  EXPECT_NEAR(lamp_->GetRotation(), 90.0f, kSpinTolerance);
  // A hide request turns it round from full scale towards nothing, still with two turns.
  ASSERT_TRUE(anim->HideItem(lamp_, 1, 0));
  anim->Update(0.25f);
  EXPECT_NEAR(lamp_->GetScale(), 0.75f, kSpinTolerance);
  EXPECT_NEAR(lamp_->GetRotation(), 180.0f, kSpinTolerance);
}

TEST_F(ItemActionAnimTest, ACancelledSpinLeavesItsItemWhereItWasWhileOthersPlayOn) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("rotscale");
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->ShowItem(lamp_, 0, 0));
  ASSERT_TRUE(anim->ShowItem(bell_, 0, 0));
  anim->Update(0.25f);
  anim->CancelItem(lamp_, false);
  anim->Update(0.25f);
  EXPECT_NEAR(lamp_->GetScale(), 0.25f, kSpinTolerance);
  EXPECT_NEAR(lamp_->GetRotation(), 90.0f, kSpinTolerance);
  EXPECT_NEAR(bell_->GetScale(), 0.5f, kSpinTolerance);
  // Clear and FinishAll leave a spin to play to its end.
  anim->Clear();
  anim->FinishAll();
  anim->Update(0.25f);
  EXPECT_NEAR(bell_->GetScale(), 0.75f, kSpinTolerance);
}

TEST_F(ItemActionAnimTest, ASpinOfANullOrDeletedItemDoesNothing) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make("rotscale");
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->ShowItem(nullptr, 0, 0));
  EXPECT_TRUE(anim->HideItemAt(nullptr, nullptr));
  ASSERT_TRUE(anim->ShowItem(lamp_, 0, 0));
  ASSERT_TRUE(room_.RemoveItem(lamp_));
  anim->Update(0.5f);
  anim->Update(0.6f);
  EXPECT_FLOAT_EQ(bell_->GetScale(), 1.0f);
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
