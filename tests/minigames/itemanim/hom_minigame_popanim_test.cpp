// The pop item animation: pieces growing in with a springy pop, shrinking out, spinning, and
// waiting for the game's start.
#include "minigames/itemanim/hom_minigame_popanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "tests/minigames/itemanim/item_anim_room.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigamePopAnim;

// The pop kind built from the text, the game started unless the test says otherwise.
class HOMMinigamePopAnimTest : public ItemAnimRoomTest {
 protected:
  HOMMinigamePopAnimTest() { hom::RegisterPopItemAnim(hom::HOMMinigameItemAnimFactory::Instance()); }

  HOMMinigamePopAnim* MakePop(const std::string& text, bool started = true) {
    anim_ = Make(text);
    anim_->SetAnimateMoves(started ? 1 : 0);
    return dynamic_cast<HOMMinigamePopAnim*>(anim_.get());
  }
  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }

  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

// A phase ends at the first update after its time has run out; the next phase starts then.
constexpr float kPopTick = 0.0001f;

TEST_F(HOMMinigamePopAnimTest, AShownPieceGrowsThenPopsToAQuarterMoreAndSettles) {
  HOMMinigamePopAnim* pop = MakePop("popanim");
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->ShowItem(cup(), 0, 0));
  EXPECT_TRUE(pop->IsBusy());
  EXPECT_TRUE(pop->IsItemBusy(cup(), false));
  EXPECT_FALSE(pop->IsItemBusy(jug(), false));
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.5f);
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  pop->Update(kPopTick);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  pop->Update(0.1f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.25f);
  pop->Update(0.1f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  EXPECT_TRUE(pop->IsBusy());
  pop->Update(kPopTick);
  EXPECT_FALSE(pop->IsBusy());
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  EXPECT_TRUE(cup()->IsVisible());
}

TEST_F(HOMMinigamePopAnimTest, TheParametersSetTimesTurnsAndTheStart) {
  const struct {
    const char* text;
    float time;
    float pop;
    int spin;
    bool playsOnStart;
  } cases[] = {
      {"popanim", 0.5f, 0.2f, 0, true},
      {"popanim[time[0.3], pop[0.25], spin[2], nostart]", 0.3f, 0.25f, 2, false},
      // Unknown, mistyped and malformed entries keep their defaults.
      {"popanim[time['slow'], pop, spin[(1, 2)], speed[3], nostart[1]]", 0.5f, 0.2f, 0, true},
      {"popanim[time[0.4]", 0.5f, 0.2f, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HOMMinigamePopAnim* pop = MakePop(c.text);
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->GetTime(), c.time);
    EXPECT_FLOAT_EQ(pop->GetPop(), c.pop);
    EXPECT_EQ(pop->GetSpin(), c.spin);
    EXPECT_EQ(pop->PlaysOnStart(), c.playsOnStart);
  }
}

// A spin of 2^31 turns would have the angle brought back into one turn 360° at a time for ever,
// and a time that is not finite would keep its piece busy for ever: each is held to its bound
// (times that are not finite keep their default) with one BADDATA line, and the piece arrives.
TEST_F(HOMMinigamePopAnimTest, AHostileSpinOrTimeIsHeldWithOneLineAndThePieceArrives) {
  HOMMinigamePopAnim* pop = MakePop("popanim[spin[2147483647], time[nan.0], pop[1e30.]]");
  ASSERT_EQ(pop->GetSpin(), minigames::kMaxItemAnimTurns) << "the turn is not walked before it is bounded";
  EXPECT_FLOAT_EQ(pop->GetTime(), 0.5f);
  EXPECT_FLOAT_EQ(pop->GetPop(), minigames::kMaxItemAnimSeconds);
  for (const char* key : {"spin", "time", "pop"}) {
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string(" popanim: \"") + key + "\""), 1) << key;
  }
  ASSERT_TRUE(pop->ShowItem(cup(), 0, 0));
  pop->Update(0.3f);
  EXPECT_GE(cup()->GetRotation(), 0.0f);
  EXPECT_LE(cup()->GetRotation(), 360.0f);
}

TEST_F(HOMMinigamePopAnimTest, NostartLetsTheFirstPiecesAppearAtOnceUntilTheFirstHide) {
  HOMMinigamePopAnim* pop = MakePop("popanim[nostart]");
  EXPECT_FALSE(pop->ShowItem(cup(), 0, 0));
  EXPECT_FALSE(pop->ShowItemAt(cup(), nullptr));
  EXPECT_FALSE(pop->IsBusy());
  EXPECT_TRUE(pop->HideItem(jug(), 1, 0));
  EXPECT_TRUE(pop->ShowItem(cup(), 0, 0));
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.5f);
}

TEST_F(HOMMinigamePopAnimTest, SpinTurnsForwardWhileGrowingAndBackWhileShrinkingAboutTheBase) {
  HOMMinigamePopAnim* pop = MakePop("popanim[spin[1], pop[0]]");
  cup()->SetRotation(30.0f, hom::RotationTarget::kItem);
  ASSERT_TRUE(pop->ShowItem(cup(), 0, 0));
  pop->Update(0.125f);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 120.0f);
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 300.0f);
  pop->Update(0.125f + kPopTick);
  // No pop: the grow ends the entry, back at the base rotation and full size.
  EXPECT_FALSE(pop->IsBusy());
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 30.0f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);

  ASSERT_TRUE(pop->HideItem(cup(), 1, 0));
  pop->Update(0.125f);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 300.0f);  // 30 − 90, a whole turn added
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 120.0f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.25f);
  // The shrink ends hidden at the size it reached.
  pop->Update(0.125f + kPopTick);
  EXPECT_FALSE(pop->IsBusy());
  EXPECT_TRUE(cup()->IsHidden());
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.25f);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 30.0f);
}

TEST_F(HOMMinigamePopAnimTest, NothingMovesBeforeTheStartAndAShowReplacesAShrink) {
  HOMMinigamePopAnim* pop = MakePop("popanim", false);
  ASSERT_TRUE(pop->HideItem(cup(), 1, 0));
  pop->Update(1.0f);
  EXPECT_TRUE(pop->IsBusy());
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  EXPECT_TRUE(cup()->IsVisible());

  pop->SetAnimateMoves(1);
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.5f);
  // Shown while shrinking: a grow from nothing takes the shrink's place.
  ASSERT_TRUE(pop->ShowItem(cup(), 0, 0));
  pop->Update(0.1f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.2f);

  // The hurry takes the grow into its pop, which still plays.
  pop->FinishAll();
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);
  EXPECT_TRUE(pop->IsBusy());
  pop->Update(0.1f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.25f);
  pop->FinishAll();
  EXPECT_FALSE(pop->IsBusy());
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);

  EXPECT_FALSE(pop->ShowItem(nullptr, 0, 0));
  EXPECT_FALSE(pop->HideItem(nullptr, 0, 0));
  EXPECT_FALSE(pop->IsBusy());
}

TEST_F(HOMMinigamePopAnimTest, ClearAndCancelDropEntriesLeavingThePiecesAsTheyAre) {
  HOMMinigamePopAnim* pop = MakePop("popanim");
  ASSERT_TRUE(pop->ShowItem(cup(), 0, 0));
  ASSERT_TRUE(pop->HideItem(jug(), 0, 0));
  pop->Update(0.25f);
  pop->CancelItem(jug(), false);
  EXPECT_FALSE(pop->IsItemBusy(jug(), false));
  EXPECT_TRUE(pop->IsItemBusy(cup(), false));
  pop->Clear();
  EXPECT_FALSE(pop->IsBusy());
  pop->Update(0.25f);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 0.5f);
  EXPECT_FLOAT_EQ(jug()->GetScale(), 0.5f);
  EXPECT_TRUE(jug()->IsVisible());
}

}  // namespace
