// Fading, scaling, glowing and the flag keywords on a scene item.
#include "hom/actions/hom_actions_appearance.h"

#include <gtest/gtest.h>

#include <string>

#include "hom/tutorial/hom_tutorial_fx_base.h"
#include "tests/hom/actions/item_actions_fixture.h"
#include "tests/support/aimed_spotlight.h"
#include "tutorial/tutorial_data.h"

namespace {

using HOMActionsAppearanceTest = ItemActionsTest;

TEST_F(HOMActionsAppearanceTest, AnInstantFadeEndsAtOnceButBlocksThePlayerForFourSeconds) {
  lamp_->SetVisible(false);
  Run("SHOW_ITEM[$lamp|0]");
  EXPECT_TRUE(lamp_->IsVisible());
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 1.0f);
  // The fade is over, but its action stays pending: at 3.9 seconds it still blocks, at 4.1 it is
  // gone.
  lamp_->UpdateActions(3.9f);
  EXPECT_TRUE(lamp_->GetActionRunner().HasBlockingActions());
  lamp_->UpdateActions(0.2f);
  EXPECT_EQ(Pending(*lamp_), 0u);

  // A value other than 1 shows that the hide puts back the alpha it found and not simply full
  // opacity.
  lamp_->SetAlpha(0.6f);
  Run("HIDE_ITEM[$lamp|0]");
  EXPECT_FALSE(lamp_->IsVisible());
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 0.6f);  // the alpha it had when the action was built
  EXPECT_TRUE(lamp_->GetActionRunner().HasBlockingActions());
  // The end of the timer must not change the item a second time.
  lamp_->UpdateActions(4.1f);
  EXPECT_FALSE(lamp_->IsVisible());
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 0.6f);
}

TEST_F(HOMActionsAppearanceTest, FadesRunOverVar1SecondsOrOneSecond) {
  const struct {
    const char* token;
    float seconds;
    float halfwayAlpha;
    bool visibleAfter;
  } cases[] = {
      {"SHOW_ITEM[$lamp]", 1.0f, 0.5f, true},
      {"SHOW_ITEM[$lamp|2]", 2.0f, 0.5f, true},
      {"HIDE_ITEM[$lamp|0.5]", 0.5f, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    lamp_->SetVisible(true);
    // The show cases start from a fully opaque lamp and still expect 0.5 halfway, so a show fades
    // up from 0 whatever the alpha was.
    lamp_->SetAlpha(1.0f);
    Run(c.token);
    lamp_->UpdateActions(c.seconds * 0.5f);
    EXPECT_NEAR(lamp_->GetAlpha(), c.halfwayAlpha, 1e-4f);
    // The three steps add up to 0.99 and then 1.01 of the duration, so the action must end between
    // them. For two seconds that is 1.98 and 2.02.
    lamp_->UpdateActions(c.seconds * 0.49f);
    EXPECT_EQ(Pending(*lamp_), 1u);
    lamp_->UpdateActions(c.seconds * 0.02f);
    EXPECT_EQ(Pending(*lamp_), 0u);
    EXPECT_EQ(lamp_->IsVisible(), c.visibleAfter);
  }
}

// An item that starts hidden and transparent, as a scene item waiting for a sequence to show it.
TEST_F(HOMActionsAppearanceTest, AHiddenItemShownByAFadeTakesClicksOnceTheFadeHasEnded) {
  lamp_->SetActive(true);
  lamp_->SetVisible(false);
  lamp_->SetHidden(true);
  lamp_->SetAlpha(0.0f);
  const Vec2 centre = lamp_->GetPosition(hom::Placement::kAbsolute) + lamp_->GetSize() * 0.5f;
  // The raw test already hits the hidden lamp, so the refusals below come from its state and not
  // from a point that misses it.
  ASSERT_TRUE(lamp_->HitTestRaw(centre));
  EXPECT_FALSE(lamp_->HitTest(centre));
  Run("SHOW_ITEM[$lamp]");
  EXPECT_TRUE(lamp_->IsVisible());
  EXPECT_FALSE(lamp_->HitTest(centre)) << "all transparent as the fade starts";
  EXPECT_TRUE(lamp_->GetActionRunner().HasBlockingActions()) << "the fade holds the player back";
  lamp_->UpdateActions(0.5f);
  EXPECT_TRUE(lamp_->GetActionRunner().HasBlockingActions());
  // Brings the total to 1.01 seconds, just past the default of one second.
  lamp_->UpdateActions(0.51f);
  EXPECT_FALSE(lamp_->GetActionRunner().HasBlockingActions());
  EXPECT_FLOAT_EQ(lamp_->GetAlpha(), 1.0f);
  EXPECT_TRUE(lamp_->HitTest(centre));
}

TEST_F(HOMActionsAppearanceTest, AHideTakingOverAHalfDoneShowFadesFromTheCurrentAlphaInTheTimeLeft) {
  lamp_->SetVisible(false);
  Run("SHOW_ITEM[$lamp|2]");
  lamp_->UpdateActions(1.0f);
  ASSERT_NEAR(lamp_->GetAlpha(), 0.5f, 1e-4f);
  // The show has one second left, and the hide takes that over in place of its own two: from 0.5
  // the alpha reaches 0.25 after half a second. Over two full seconds it would still be at 0.375.
  Run("HIDE_ITEM[$lamp|2|r]");
  lamp_->UpdateActions(0.5f);
  EXPECT_NEAR(lamp_->GetAlpha(), 0.25f, 1e-4f);
  lamp_->UpdateActions(0.51f);
  EXPECT_EQ(Pending(*lamp_), 0u);
  EXPECT_FALSE(lamp_->IsVisible());
}

TEST_F(HOMActionsAppearanceTest, DeleteAndKillLeaveTheItemKilledWithItsStateCaptured) {
  Run("DELETE_ITEM[$lamp|0]");
  EXPECT_FALSE(lamp_->IsVisible());
  EXPECT_TRUE(lamp_->IsDeleted());
  // Runs past the four seconds for which an instant fade stays pending.
  lamp_->UpdateActions(4.1f);
  EXPECT_EQ(lamp_->deletions, 1);  // killed once, not again when its timer ends
  EXPECT_EQ(store_.lines.back(), "record lamp");

  FakeItem* vase = Add("vase");
  store_.lines.clear();
  Run("KILL_ITEM[$vase|0]");
  EXPECT_TRUE(vase->IsDeleted());
  EXPECT_EQ(vase->deletions, 1);
  EXPECT_EQ(store_.lines, std::vector<std::string>{"record vase"});
  // Unlike DELETE_ITEM, KILL_ITEM leaves no timer behind on the item.
  EXPECT_EQ(Pending(*vase), 0u);
}

// The first character decides, not the number: "0.5" counts as false and "yes" as true. A missing
// value is false.
TEST_F(HOMActionsAppearanceTest, AttributeValuesAreTrueUnlessEmptyOrStartingWithZero) {
  const struct {
    const char* token;
    bool on;
  } cases[] = {
      {"SET_ACTIVE[$lamp]", false}, {"SET_ACTIVE[$lamp|0]", false}, {"SET_ACTIVE[$lamp|0.5]", false},
      {"SET_ACTIVE[$lamp|1]", true}, {"SET_ACTIVE[$lamp|yes]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // Starts from the opposite state, so the action has to change the flag to pass.
    lamp_->SetActive(!c.on);
    Run(c.token);
    EXPECT_EQ(lamp_->IsActive(), c.on);
  }
  const struct {
    const char* token;
    bool (hom::HOMItem::*flag)() const;
  } flags[] = {
      {"ENABLE_HINTING[$lamp|1]", &hom::HOMItem::HasHint},
      {"ENABLE_SPARKLING[$lamp|1]", &hom::HOMItem::IsSparkling},
      {"ENABLE_GLOWING[$lamp|1]", &hom::HOMItem::GlowsOnHover},
      {"SET_VISIBLE[$lamp|1]", &hom::HOMItem::IsVisible},
  };
  lamp_->SetVisible(false);
  for (const auto& f : flags) {
    SCOPED_TRACE(f.token);
    store_.lines.clear();
    Run(f.token);
    EXPECT_TRUE((lamp_->*f.flag)());
    EXPECT_EQ(store_.lines, std::vector<std::string>{"record lamp"});
    // The value is the last character but one, in front of the bracket: "[$lamp|1]" becomes
    // "[$lamp|0]".
    Run(std::string(f.token).replace(std::string(f.token).size() - 2, 1, "0"));
    EXPECT_FALSE((lamp_->*f.flag)());
  }
}

TEST_F(HOMActionsAppearanceTest, GlowsLastWholeSecondsAndNeitherGlowsNorHintsBlock) {
  // The fraction is dropped: 2.5 glows for 2 seconds, so it is pending at 1.95 and gone at 2.05.
  // Without a value GLOW_ITEM takes 4 seconds and DEMO_GLOW 1.
  const struct {
    const char* token;
    float seconds;
  } cases[] = {{"GLOW_ITEM[$lamp|2.5]", 2.0f}, {"GLOW_ITEM[$lamp]", 4.0f}, {"DEMO_GLOW[$lamp]", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    Run(c.token);
    EXPECT_FALSE(lamp_->GetActionRunner().HasBlockingActions());
    lamp_->UpdateActions(c.seconds - 0.05f);
    EXPECT_EQ(Pending(*lamp_), 1u);
    lamp_->UpdateActions(0.1f);
    EXPECT_EQ(Pending(*lamp_), 0u);
  }
  Run("HINT_ITEM[$lamp]");
  EXPECT_EQ(Pending(*lamp_), 0u);
  Run("HINT_ITEM[$ghost]");  // waits for its run timer without a target
  // With no item to run on, the action is pending on the room's own runner, so it is the room that
  // has to be updated.
  ASSERT_EQ(room_->GetActionRunner().GetPending().size(), 1u);
  EXPECT_FALSE(room_->GetActionRunner().HasBlockingActions());
  room_->UpdateActions(4.1f);
  EXPECT_TRUE(room_->GetActionRunner().GetPending().empty());
}

TEST_F(HOMActionsAppearanceTest, TheTutorialHintItemAlsoPointsTheTutorialsSpotlightAtTheItem) {
  // Without a tutorial the hint goes alone.
  Run("HINT_ITEM_TUTORIAL[$lamp]");
  EXPECT_EQ(Pending(*lamp_), 0u);

  const tutorial::TutorialData noSteps;
  AimedTutorial running(noSteps);
  running.Start(std::string());
  ASSERT_NE(running.GetEffect(), nullptr);
  Run("HINT_ITEM[$lamp]");
  Run("HINT_ITEM_TUTORIAL[$ghost]");
  // Neither the plain hint nor a tutorial hint for an item that is not there may move the
  // spotlight.
  EXPECT_TRUE(running.Spotlight().aims.empty());
  // An offset other than zero shows that the aim takes the scroll position into account.
  room_->SetPosition(Vec2(0.1f, 0.1f));
  Run("HINT_ITEM_TUTORIAL[$lamp]");
  EXPECT_EQ(Pending(*lamp_), 0u);
  ASSERT_EQ(running.Spotlight().aims.size(), 1u);
  const AimedSpotlight::Aim& aim = running.Spotlight().aims.front();
  // The lamp covers the top left quarter of the room, seen through the room's scroll position.
  EXPECT_NEAR(aim.centre.x, 0.15f, 1e-5f);
  // The lamp's centre lies at 0.25 on both axes, less the scroll of 0.1 gives 0.15.
  EXPECT_NEAR(aim.centre.y, 0.15f, 1e-5f);
  EXPECT_NEAR(aim.radius, 0.5f, 1e-5f);
  EXPECT_EQ(aim.zoom, hom::HOMTutorialFXBase::Zoom::kIn);
}

TEST_F(HOMActionsAppearanceTest, GrowAndShrinkDriveTheScale) {
  Run("SHRINK_ITEM[$lamp|2]");
  // A quarter of the two seconds takes a quarter off the scale, which leaves 0.75. The next step
  // goes past the end, where the lamp is hidden.
  lamp_->UpdateActions(0.5f);
  EXPECT_NEAR(lamp_->GetScale(), 0.75f, 1e-4f);
  lamp_->UpdateActions(1.6f);
  EXPECT_FALSE(lamp_->IsVisible());
  Run("GROW_ITEM[$lamp]");
  EXPECT_TRUE(lamp_->IsVisible());
  // Without a value growing takes one second from scale 0, so 0.25 seconds give 0.25.
  lamp_->UpdateActions(0.25f);
  EXPECT_NEAR(lamp_->GetScale(), 0.25f, 1e-4f);
}

}  // namespace
