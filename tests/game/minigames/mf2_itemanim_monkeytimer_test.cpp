// The monkey timer: a found piece goes under its "_correct" animation, a wrongly clicked one is
// held hidden for two seconds under its "_wrong" one, one at a time; shows and hides asked for
// while an animation plays wait for its end; missing pictures and deleted pieces.
#include "game/minigames/mf2_itemanim_monkeytimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItem;
using hom::Placement;

// The fixture's four pieces, with animation pictures for the cup and the jug alone: the tray and
// the vase have none.
class MF2MonkeyTimerAnimTest : public ItemAnimRoomTest {
 protected:
  MF2MonkeyTimerAnimTest() {
    effects_ = folder_.Read<hom::EffectData>(
        "{ { Name = 'cup_correct', Type = 'monkey_probe' }, { Name = 'cup_wrong', Type = 'monkey_probe' },"
        "  { Name = 'jug_correct', Type = 'monkey_probe' }, { Name = 'jug_wrong', Type = 'monkey_probe' } }");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    hom::HOMEffectFactory::Instance().Register(
        "monkey_probe", [](const hom::EffectInfo* record) { return std::make_unique<hom::HOMEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    anim_.Setup();
  }
  ~MF2MonkeyTimerAnimTest() override {
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  HOMItem* tray() const { return items_[2]; }
  HOMItem* vase() const { return items_[3]; }
  HOMItem* Spawned(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // Ends the playing animation item as its effect does when it has finished.
  void EndAnimation() {
    ASSERT_NE(anim_.GetAnimationItem(), nullptr);
    anim_.GetAnimationItem()->SetRemoved(true);
  }

  DataFolder folder_;
  std::unique_ptr<hom::EffectData> effects_;
  MF2MonkeyTimerAnim anim_{&minigame_};
};

TEST_F(MF2MonkeyTimerAnimTest, AFoundPieceGoesUnderItsCorrectAnimationOverItsOwnRectangle) {
  cup()->SetLayer(7);
  store_.lines.clear();
  EXPECT_TRUE(anim_.NotifyItem(cup(), 0));
  HOMItem* played = Spawned("cup_correct");
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(anim_.GetAnimationItem(), played);
  // Made from pixels of the reference screen, so within a pixel of the piece.
  constexpr float kPixel = 1.0f / 700.0f;
  EXPECT_NEAR(played->GetPosition(Placement::kAbsolute).x, cup()->GetPosition(Placement::kAbsolute).x, kPixel);
  EXPECT_NEAR(played->GetPosition(Placement::kAbsolute).y, cup()->GetPosition(Placement::kAbsolute).y, kPixel);
  EXPECT_NEAR(played->GetSize().x, cup()->GetSize().x, kPixel);
  EXPECT_NEAR(played->GetSize().y, cup()->GetSize().y, kPixel);
  EXPECT_EQ(played->GetLayer(), 7);
  EXPECT_FALSE(cup()->IsVisibleFlagSet());
  EXPECT_EQ(store_.lines, std::vector<std::string>{"record cup"});
  EXPECT_TRUE(anim_.IsBusy());
  EXPECT_TRUE(anim_.IsItemBusy(vase(), false)) << "busy whatever the piece";

  EndAnimation();
  anim_.Update(0.1f);
  EXPECT_FALSE(anim_.IsBusy());
  EXPECT_EQ(anim_.GetAnimationItem(), nullptr);
}

// Shows and hides asked for during the animation wait, whichever way it ends, and take effect
// on the first update after it has gone: every show, then every hide.
TEST_F(MF2MonkeyTimerAnimTest, ShowsAndHidesDuringAnAnimationTakeEffectOnTheFirstUpdateAfterItHasGone) {
  const struct {
    const char* end;
    bool deleted;
  } cases[] = {{"flagged for removal", false}, {"deleted", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    jug()->SetVisible(false);
    tray()->SetVisible(true);
    ASSERT_TRUE(anim_.NotifyItem(cup(), 0));
    store_.lines.clear();
    EXPECT_TRUE(anim_.ShowItemAt(jug(), nullptr));
    EXPECT_TRUE(anim_.HideItem(tray(), 0, 0));
    anim_.Update(5.0f);
    EXPECT_FALSE(jug()->IsVisibleFlagSet()) << "waits while the animation item plays";
    EXPECT_TRUE(tray()->IsVisibleFlagSet());

    HOMItem* played = anim_.GetAnimationItem();
    ASSERT_NE(played, nullptr);
    if (c.deleted) {
      ASSERT_TRUE(room_.RemoveItem(played));
    } else {
      played->SetRemoved(true);
    }
    EXPECT_FALSE(jug()->IsVisibleFlagSet()) << "not before the update";
    anim_.Update(0.0f);
    EXPECT_TRUE(jug()->IsVisibleFlagSet());
    EXPECT_FALSE(tray()->IsVisibleFlagSet());
    EXPECT_EQ(store_.lines, (std::vector<std::string>{"record jug", "record tray"}));
    cup()->SetVisible(true);
  }
  // Without an animation a show is applied at once.
  EXPECT_TRUE(anim_.ShowItemAt(tray(), nullptr));
  EXPECT_TRUE(tray()->IsVisibleFlagSet());
  EXPECT_FALSE(anim_.ShowItemAt(nullptr, nullptr));
}

TEST_F(MF2MonkeyTimerAnimTest, ASecondWrongPieceWhileOneIsHeldIsRefusedAndTheFirstComesBackAfterTwoSeconds) {
  // The tray has no "_wrong" picture: nothing plays over it, it is held all the same.
  EXPECT_TRUE(anim_.OnItemWrong(tray(), 0));
  EXPECT_EQ(anim_.GetAnimationItem(), nullptr);
  EXPECT_EQ(anim_.GetHeldItem(), tray());
  EXPECT_TRUE(tray()->IsHidden());
  EXPECT_TRUE(tray()->IsVisibleFlagSet()) << "held hidden, not made invisible";
  EXPECT_TRUE(anim_.IsItemBusy(cup(), false));
  EXPECT_FALSE(anim_.IsBusy());

  anim_.Update(1.5f);
  log_.Clear();
  EXPECT_FALSE(anim_.OnItemWrong(jug(), 0));
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "mf2_itemanim_monkeytimer", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_FALSE(jug()->IsHidden());
  EXPECT_EQ(Spawned("jug_wrong"), nullptr);
  EXPECT_EQ(anim_.GetHeldItem(), tray());

  anim_.Update(0.4f);
  EXPECT_TRUE(tray()->IsHidden()) << "1.9 s";
  anim_.Update(0.2f);
  EXPECT_FALSE(tray()->IsHidden()) << "2.1 s";
  EXPECT_EQ(anim_.GetHeldItem(), nullptr);
  EXPECT_FALSE(anim_.IsItemBusy(cup(), false));
  // Once the first is back, the next wrong piece plays its own animation.
  EXPECT_TRUE(anim_.OnItemWrong(jug(), 0));
  EXPECT_NE(Spawned("jug_wrong"), nullptr);
  EXPECT_TRUE(jug()->IsHidden());
}

// A wrong piece during an animation is held without a second animation item; a null piece and
// the animation item itself are taken without anything happening.
TEST_F(MF2MonkeyTimerAnimTest, AWrongPieceDuringAnAnimationIsHeldWithoutAnotherAnimationItem) {
  ASSERT_TRUE(anim_.OnItemWrong(cup(), 0));
  HOMItem* played = Spawned("cup_wrong");
  ASSERT_NE(played, nullptr);
  anim_.CancelItem(cup(), false);
  EXPECT_EQ(anim_.GetHeldItem(), nullptr);

  EXPECT_TRUE(anim_.OnItemWrong(nullptr, 0));
  EXPECT_TRUE(anim_.OnItemWrong(played, 0));
  EXPECT_EQ(anim_.GetHeldItem(), nullptr);
  EXPECT_FALSE(played->IsHidden());

  EXPECT_TRUE(anim_.OnItemWrong(jug(), 0));
  EXPECT_EQ(anim_.GetHeldItem(), jug());
  EXPECT_EQ(Spawned("jug_wrong"), nullptr);
  EXPECT_EQ(anim_.GetAnimationItem(), played);
  // The hold counts once the animation item has gone.
  anim_.Update(3.0f);
  EXPECT_TRUE(jug()->IsHidden());
  played->SetRemoved(true);
  anim_.Update(1.0f);
  EXPECT_TRUE(jug()->IsHidden());
  anim_.Update(1.5f);
  EXPECT_FALSE(jug()->IsHidden());
}

// A picture that makes no item: the piece is still made invisible, and nothing waits.
TEST_F(MF2MonkeyTimerAnimTest, AFoundPieceWithoutACorrectPictureIsStillMadeInvisible) {
  const size_t count = room_.GetItems().size();
  EXPECT_TRUE(anim_.NotifyItem(vase(), 0));
  EXPECT_EQ(room_.GetItems().size(), count);
  EXPECT_FALSE(vase()->IsVisibleFlagSet());
  EXPECT_FALSE(anim_.IsBusy());
  EXPECT_TRUE(anim_.HideItemAt(jug(), nullptr));
  EXPECT_FALSE(jug()->IsVisibleFlagSet()) << "applied at once";
  EXPECT_FALSE(anim_.NotifyItem(nullptr, 0));
}

// Pieces deleted while held or waiting are dropped and never touched again (the sanitizer
// watches); Clear gives back a held piece.
TEST_F(MF2MonkeyTimerAnimTest, PiecesDeletedWhileHeldOrWaitingAreNeverTouchedAgain) {
  ASSERT_TRUE(anim_.NotifyItem(cup(), 0));
  EXPECT_TRUE(anim_.ShowItemAt(jug(), nullptr));
  EXPECT_TRUE(anim_.HideItemAt(vase(), nullptr));
  ASSERT_TRUE(anim_.OnItemWrong(tray(), 0));
  ASSERT_TRUE(room_.RemoveItem(tray()));
  ASSERT_TRUE(room_.RemoveItem(jug()));
  anim_.CancelItem(vase(), false);
  EXPECT_EQ(anim_.GetHeldItem(), nullptr) << "read null once deleted";
  EndAnimation();
  store_.lines.clear();
  anim_.Update(3.0f);
  EXPECT_TRUE(vase()->IsVisibleFlagSet()) << "cancelled, its hide dropped";
  EXPECT_TRUE(store_.lines.empty());
  EXPECT_TRUE(anim_.OnItemWrong(vase(), 0)) << "no piece is held any more";

  anim_.Clear();
  EXPECT_FALSE(vase()->IsHidden());
  EXPECT_EQ(anim_.GetHeldItem(), nullptr);
}

}  // namespace
