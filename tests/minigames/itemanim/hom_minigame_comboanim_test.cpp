// The combo item animation: its children built from the "+"-separated text, and every request
// forwarded to them in its own order.
#include "minigames/itemanim/hom_minigame_comboanim.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/itemanim/item_anim_room.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameComboAnim;
using hom::HOMMinigameItemAnim;
using Lines = std::vector<std::string>;

// The combo kind and probe kinds under the keys the tests' texts name.
class HOMMinigameComboAnimTest : public ItemAnimRoomTest {
 protected:
  // The keys have to be registered before Make runs, because a part of the text becomes a child
  // only if its key names a registered kind. The keys here are lower case, yet the case
  // "COMBO[picswap+Fly_Top]" is expected to find them, so the lookup must ignore case.
  HOMMinigameComboAnimTest() {
    hom::RegisterComboItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    for (const char* key : {"fly_top", "fly_left", "picswap", "popanim", "video", "probe"}) RegisterProbeItemAnim(key);
  }

  // The fixture owns the animation, and the returned pointer is only borrowed: the next MakeCombo
  // replaces anim_ and leaves earlier pointers dangling. The cast gives null when the text built
  // something other than a combo, which is why tests assert the result before using it.
  HOMMinigameComboAnim* MakeCombo(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameComboAnim*>(anim_.get());
  }
  // Each child's key and parameter text, "key(parameter)", and its index.
  static Lines Children(const HOMMinigameComboAnim& combo) {
    // A child that is no probe shows as "?", so a wrong kind fails the comparison with readable
    // text instead of crashing. A second child built from "popanim[spin[1]]" reads
    // "popanim(spin[1]) 1".
    Lines children;
    for (const auto& child : combo.GetChildren()) {
      const auto* probe = dynamic_cast<const ProbeItemAnim*>(child.get());
      children.push_back((probe ? probe->GetKey() : "?") + "(" + child->GetParameterText() + ") " +
                         std::to_string(child->GetIndex()));
    }
    return children;
  }
  // Call this only after MakeCombo gave a combo, as the cast is not checked here. The index is the
  // current position, which shifts when an earlier child is dropped; one past the end makes at()
  // throw.
  ProbeItemAnim* Child(size_t index) {
    auto* combo = dynamic_cast<HOMMinigameComboAnim*>(anim_.get());
    return dynamic_cast<ProbeItemAnim*>(combo->GetChildren().at(index).get());
  }

  // Being a member of the derived fixture, it is destroyed before the members of the base fixture,
  // such as the items the tests hand to it.
  std::unique_ptr<HOMMinigameItemAnim> anim_;
};

// Every request a combo answers with a bool, by the name its probes record it under.
struct BoolRequest {
  // The text without the leading probe key: "swap cup" is recorded by the picswap probe as
  // "picswap swap cup". "cup" is fixed here, so the tests must ask with items_[0].
  const char* recorded;
  std::function<bool(HOMMinigameItemAnim&, HOMItem*)> ask;
};

std::vector<BoolRequest> BoolRequests() {
  // The lambdas copy this point because they outlive the function. Where &at is passed, it points
  // to the copy inside the stored closure, which lives as long as the returned list.
  const Vec2 at(0.5f, 0.5f);
  return {
      {"busy", [](HOMMinigameItemAnim& a, HOMItem*) { return a.IsBusy(); }},
      {"show cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.ShowItem(i, 1, 2); }},
      {"hide cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.HideItem(i, 1, 2); }},
      {"showat cup", [at](HOMMinigameItemAnim& a, HOMItem* i) { return a.ShowItemAt(i, &at); }},
      {"hideat cup", [at](HOMMinigameItemAnim& a, HOMItem* i) { return a.HideItemAt(i, &at); }},
      {"move cup", [at](HOMMinigameItemAnim& a, HOMItem* i) { return a.MoveItem(i, at, nullptr, nullptr); }},
      {"notify cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.NotifyItem(i, 0); }},
      {"wrong cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.OnItemWrong(i, 0); }},
      {"swap cup",
       [](HOMMinigameItemAnim& a, HOMItem* i) { return a.SwapItems(i, i, 0, 0, nullptr, nullptr, Vec2(), Vec2(), 0, 0); }},
      {"pair cup",
       [at](HOMMinigameItemAnim& a, HOMItem* i) { return a.MoveItemPair(i, i, 0, 0, at, at, 0, 0); }},
      {"image cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.SetItemImage(i, "x.png", 0, 0); }},
      {"imageex cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.SetItemImageEx(i, "x.png", true, 0, 0); }},
      {"rotate cup", [at](HOMMinigameItemAnim& a, HOMItem* i) { return a.RotateItem(i, 0.0f, 90.0f, at, false, 0); }},
      {"link cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.LinkItems(i, i); }},
      {"unlink cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.UnlinkItems(i, i); }},
      {"paircommand join",
       [](HOMMinigameItemAnim& a, HOMItem*) { return a.PairCommand("join", "cup", "jug", true, false, 1, 2); }},
      {"itemcommand glow", [](HOMMinigameItemAnim& a, HOMItem*) { return a.ItemCommand("glow", "cup", true, 1); }},
      {"extended cup", [](HOMMinigameItemAnim& a, HOMItem* i) { return a.ExtendedRequest(i, i, 0, 0, 0, 0, 0); }},
      {"command go", [](HOMMinigameItemAnim& a, HOMItem*) { return a.Command("go", 1, nullptr); }},
  };
}

// Empty parts and unknown kinds take up no index: "++probe+" and "nothing+probe" both give the
// probe index 0. Only a part's outer brackets are stripped, so "popanim[spin[1]]" keeps "spin[1]"
// as its parameter.
TEST_F(HOMMinigameComboAnimTest, TheTextBuildsOneChildPerPartThatNamesAKind) {
  const struct {
    const char* text;
    Lines children;
  } cases[] = {
      {"combo", {}},
      {"combo[]", {}},
      {"combo[+]", {}},
      {"combo[++probe+]", {"probe() 0"}},
      {"combo[nothing+probe]", {"probe() 0"}},
      {"combo[fly_left[slow]+popanim[spin[1]]]", {"fly_left(slow) 0", "popanim(spin[1]) 1"}},
      {"COMBO[picswap+Fly_Top]", {"picswap() 0", "fly_top() 1"}},
      // Every "+" splits: the inner combo's halves ("combo[fly_top", "picswap]") name no kind.
      {"combo[probe+combo[fly_top+picswap]]", {"probe() 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HOMMinigameComboAnim* combo = MakeCombo(c.text);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Children(*combo), c.children);
  }
  // Each child was set up once, as it was built, with its own parameter text.
  EXPECT_NE(std::find(ProbeItemAnims().calls.begin(), ProbeItemAnims().calls.end(), "popanim setup spin[1]"),
            ProbeItemAnims().calls.end());
  // Parts that name no kind, such as "nothing", are skipped without a log line.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(HOMMinigameComboAnimTest, AComboWithoutChildrenTakesNothingOverAndLetsItemsGo) {
  for (const char* text : {"combo", "combo[]", "combo[+]"}) {
    SCOPED_TRACE(text);
    HOMMinigameComboAnim* combo = MakeCombo(text);
    ASSERT_NE(combo, nullptr);
    for (const BoolRequest& request : BoolRequests()) {
      EXPECT_FALSE(request.ask(*combo, items_[0])) << request.recorded;
    }
    // Asked apart from the list above because this question goes through the children in the
    // opposite order.
    EXPECT_FALSE(combo->IsItemBusy(items_[0], false));
    EXPECT_FALSE(combo->WantsItemList());
    // This answer needs the agreement of all children, so with none of them it is true, while the
    // requests that look for one yes are false.
    EXPECT_TRUE(combo->CanCancelItems());
    EXPECT_EQ(combo->GetItemEvent(0), nullptr);
    combo->Update(0.1f);
    combo->FinishAll();
    // Having no children does not finish a combo, not even after an update.
    EXPECT_FALSE(combo->IsFinished());
  }
}

TEST_F(HOMMinigameComboAnimTest, BoolRequestsAskTheLastChildFirstAndStopAtTheFirstYes) {
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+picswap]");
  ASSERT_NE(combo, nullptr);
  HOMItem* cup = items_[0];
  for (const BoolRequest& request : BoolRequests()) {
    SCOPED_TRACE(request.recorded);
    const std::string picswap = std::string("picswap ") + request.recorded;
    const std::string flyTop = std::string("fly_top ") + request.recorded;
    // Drops what was recorded before this request; in the first round that includes the setup
    // calls of the build.
    TakeCalls();
    ProbeItemAnims().answersTrue.clear();
    EXPECT_FALSE(request.ask(*combo, cup));
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as one between macro arguments.
    EXPECT_EQ(TakeCalls(), (Lines{picswap, flyTop}));

    // Only the child asked last says yes, so the combo has to carry on past the no of picswap to
    // answer true.
    ProbeItemAnims().answersTrue = {flyTop};
    EXPECT_TRUE(request.ask(*combo, cup));
    EXPECT_EQ(TakeCalls(), (Lines{picswap, flyTop}));

    // Both would say yes, so the result alone proves nothing; the missing fly_top call shows that
    // the combo stopped at picswap.
    ProbeItemAnims().answersTrue = {picswap, flyTop};
    EXPECT_TRUE(request.ask(*combo, cup));
    EXPECT_EQ(TakeCalls(), Lines{picswap});
  }
  // The one bool question asked the other way round: the first child first.
  ProbeItemAnims().answersTrue = {"fly_top itembusy cup", "picswap itembusy cup"};
  EXPECT_TRUE(combo->IsItemBusy(cup, true));
  EXPECT_EQ(TakeCalls(), Lines{"fly_top itembusy cup"});
  ProbeItemAnims().answersTrue = {"picswap itembusy cup"};
  EXPECT_TRUE(combo->IsItemBusy(cup, true));
  EXPECT_EQ(TakeCalls(), (Lines{"fly_top itembusy cup", "picswap itembusy cup"}));
}

// These requests return nothing that could stop the round, so both children get each one before
// the next begins. Clear keeps the children: all the later requests still reach them.
TEST_F(HOMMinigameComboAnimTest, DropsPassesAndTheHurryReachEveryChildLastFirst) {
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+picswap]");
  ASSERT_NE(combo, nullptr);
  TakeCalls();
  combo->Clear();
  combo->FinishAll();
  combo->Render(Vec2(), 1.0f);
  combo->RenderOver(Vec2(), 1.0f);
  combo->RenderDebug(Vec2(), 1.0f);
  combo->CancelItem(items_[1], false);
  combo->ReleaseItem(items_[2], true);
  combo->Update(0.25f);
  EXPECT_EQ(TakeCalls(), (Lines{"picswap clear", "fly_top clear", "picswap finish", "fly_top finish",
                                "picswap render", "fly_top render", "picswap renderover", "fly_top renderover",
                                "picswap renderdebug", "fly_top renderdebug", "picswap cancel jug",
                                "fly_top cancel jug", "picswap release tray", "fly_top release tray",
                                "picswap update", "fly_top update"}));
}

TEST_F(HOMMinigameComboAnimTest, AChildFinishedInSetupIsClearedAndDroppedAtTheFirstUpdate) {
  // Must be set before MakeCombo, since the children run their setup while the combo is being
  // built.
  ProbeItemAnims().finishInSetup = {"video"};
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+video+picswap]");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(Children(*combo), (Lines{"fly_top() 0", "video() 1", "picswap() 2"}));
  TakeCalls();
  combo->Update(0.1f);
  // The finished child still gets its update, then is cleared before it is dropped. As the round
  // goes from last to first, removing index 1 does not move fly_top, which is still to come.
  EXPECT_EQ(TakeCalls(), (Lines{"picswap update", "video update", "video clear", "fly_top update"}));
  // The children behind the dropped one are renumbered: picswap goes from 2 to 1.
  EXPECT_EQ(Children(*combo), (Lines{"fly_top() 0", "picswap() 1"}));
  EXPECT_FALSE(combo->IsFinished());
  // Only the finished child goes; the others carry on.
  combo->Update(0.1f);
  EXPECT_EQ(TakeCalls(), (Lines{"picswap update", "fly_top update"}));
}

TEST_F(HOMMinigameComboAnimTest, TheItemListGoesLastFirstToChildrenThatWantItUntilItIsEmpty) {
  // How many items each probe takes from the list. With three items, picswap takes cup and jug,
  // fly_left takes tray, and nothing is left for fly_top.
  ProbeItemAnims().takesItems = {{"picswap", 2}, {"fly_left", 1}, {"fly_top", 2}};
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+fly_left+probe+picswap]");
  ASSERT_NE(combo, nullptr);
  TakeCalls();
  EXPECT_TRUE(combo->WantsItemList());
  // This question runs from the first child and stops at the first yes, unlike handing out the
  // list, which starts at the last.
  EXPECT_EQ(TakeCalls(), Lines{"fly_top wants"});

  std::vector<HOMItem*> list(items_.begin(), items_.begin() + 3);
  combo->SetItemList(list);
  // The list is changed in place: what the children took is gone from the caller's vector.
  EXPECT_TRUE(list.empty());
  // The probe does not want the list; fly_top is never offered what is already gone.
  EXPECT_EQ(TakeCalls(), (Lines{"picswap wants", "picswap list cup jug tray", "probe wants", "fly_left wants",
                                "fly_left list tray"}));

  // With an empty list the children are not even asked whether they want it.
  std::vector<HOMItem*> none;
  combo->SetItemList(none);
  EXPECT_TRUE(TakeCalls().empty());

  ProbeItemAnims().takesItems.clear();
  EXPECT_FALSE(combo->WantsItemList());
}

TEST_F(HOMMinigameComboAnimTest, OptionsReachEveryChildFirstToLastAndLeaveTheCombosOwn) {
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+picswap]");
  ASSERT_NE(combo, nullptr);
  TakeCalls();
  combo->SetMatchEffects(1);
  combo->SetAnimateMoves(1);
  combo->SetGameFlag(0);
  EXPECT_EQ(TakeCalls(), (Lines{"fly_top matcheffects 1", "picswap matcheffects 1", "fly_top animatemoves 1",
                                "picswap animatemoves 1", "fly_top gameflag 0", "picswap gameflag 0"}));
  // The combo's own values stay at 0, 0 and 1. The test sets the opposite of each, so a value
  // stored in the combo by mistake would show.
  EXPECT_EQ(combo->GetMatchEffects(), 0);
  EXPECT_EQ(combo->GetAnimateMoves(), 0);
  EXPECT_EQ(combo->GetGameFlag(), 1);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Child(i)->GetMatchEffects(), 1);
    EXPECT_EQ(Child(i)->GetAnimateMoves(), 1);
    EXPECT_EQ(Child(i)->GetGameFlag(), 0);
  }
}

TEST_F(HOMMinigameComboAnimTest, ItemsMayBeCancelledOnlyWhenEveryChildAgrees) {
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+probe+picswap]");
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->CanCancelItems());
  for (const char* keeper : {"fly_top", "probe", "picswap"}) {
    SCOPED_TRACE(keeper);
    // The assignment replaces the previous keeper, so exactly one child refuses in each round,
    // whether first, middle or last.
    ProbeItemAnims().keepsItems = {keeper};
    EXPECT_FALSE(combo->CanCancelItems());
  }
}

TEST_F(HOMMinigameComboAnimTest, AnEventComesFromTheFirstChildHavingItAskedASecondTime) {
  ProbeItemAnims().withEvents = {"picswap", "probe"};
  HOMMinigameComboAnim* combo = MakeCombo("combo[fly_top+picswap+probe]");
  ASSERT_NE(combo, nullptr);
  TakeCalls();
  EXPECT_EQ(combo->GetItemEvent(0), Child(1)->GetEvent(1));
  // The first question to picswap finds out that it has an event and the second fetches it. The
  // probe has events too but is never reached.
  EXPECT_EQ(TakeCalls(), (Lines{"fly_top event 0", "picswap event 0", "picswap event 0"}));
  ProbeItemAnims().withEvents.clear();
  // When no child has an event, each is asked once and the result is null.
  EXPECT_EQ(combo->GetItemEvent(1), nullptr);
  EXPECT_EQ(TakeCalls(), (Lines{"fly_top event 1", "picswap event 1", "probe event 1"}));
}

}  // namespace
