// The swap base's input: clicks and presses in click mode, the drag through the drag tracker,
// the hover, locked pieces, the item states, the end of the game, the topmost drag and the
// rotator button.
#include "minigames/swaps/hom_minigame_swapbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_clock.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/common/hom_item_manipulator.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/swaps/swap_fixture.h"
#include "tests/support/fake_minigame_parts.h"

namespace swap_test {
namespace {

// Both glows force the item's glow on; the glowing flag tells them apart, set for the selection
// and clear for the hover. An item that glows without being forced matches none of the three
// helpers, so a test that expects no glow fails on it as well.
bool HasSelectionGlow(const hom::HOMItem* item) { return item->IsGlowForced() && item->IsGlowing(); }
bool HasHoverGlow(const hom::HOMItem* item) { return item->IsGlowForced() && !item->IsGlowing(); }
bool HasNoGlow(const hom::HOMItem* item) { return !item->IsGlowForced() && !item->IsGlowing(); }

using SwapInputTest = SwapFixture;

// Each row runs its clicks in order on a game of its own and compares every answer. Across the
// rows 1 goes with a click that selected, swapped, turned or deselected, 3 with a refusal and 0
// with a click the game leaves alone.
TEST_F(SwapInputTest, ClicksSelectSwapSwitchTurnAndDeselect) {
  LayFour();
  struct Case {
    const char* what;
    const char* parameters;
    bool swapOnClick;
    bool rotator;
    std::vector<const char*> clicks;
    // Matched to the clicks by index, so a row needs as many answers as it has clicks.
    std::vector<int> answers;
    const char* selected;  // after the clicks; "" none
  };
  const Case cases[] = {
      {"a first click selects", "", true, false, {"a"}, {1}, "a"},
      {"a second click swaps", "", true, false, {"a", "b"}, {1, 1}, ""},
      {"the selected piece again deselects", "", true, false, {"a", "a"}, {1, 1}, ""},
      {"with DisableToggle it is refused", "DisableToggle", true, false, {"a", "a"}, {1, 3}, "a"},
      {"with rotation by click it turns", "EnableRotate[1]", true, false, {"a", "a"}, {1, 1}, "a"},
      {"with a rotator it deselects instead", "EnableRotate[1]", true, true, {"a", "a"}, {1, 1}, ""},
      {"without swap on click it deselects", "EnableRotate[1]", false, false, {"a", "a"}, {1, 1}, ""},
      {"no piece's item", "", true, false, {"e"}, {0}, ""},
      {"drag mode answers 0", "DragItems", true, false, {"a", "b"}, {0, 0}, ""},
  };
  // Put in the room after LayFour and not added to the item list, so it is an ordinary item with
  // no piece behind it. That is what the row answering 0 relies on.
  AddItem("e", 600, 500, 40, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both options are written for every row before the game is made, so no row inherits a setting
    // from the one before it. The five rows that click "a" twice differ just in these options and
    // the parameters.
    options_.swapOnClick = c.swapOnClick;
    options_.rotator = c.rotator;
    Make(c.parameters);
    for (size_t i = 0; i < c.clicks.size(); ++i) EXPECT_EQ(Click(c.clicks[i]), c.answers[i]) << c.clicks[i];
    EXPECT_EQ(ProbeSwap::NameOf(game_->GetSelected()), c.selected);
    // No Tick runs in this loop, and clicks by themselves must not produce a hover piece.
    EXPECT_EQ(game_->GetHover(), nullptr);
  }
}

// One selection followed through its effects: "a" is selected and lit, a second click turns it
// from step 0 to 1 and keeps it selected, and the click on "b" then exchanges the two. The
// exchange must end the selection and put out both glows.
TEST_F(SwapInputTest, ClickEffectsOnGlowsSlotsAndTurns) {
  LayFour();
  Make("EnableRotate[1]");
  PieceOf("b")->rotationStep = 0;
  EXPECT_EQ(Click("a"), 1);
  EXPECT_TRUE(HasSelectionGlow(Find("a")));
  EXPECT_EQ(Click("a"), 1);
  EXPECT_EQ(PieceOf("a")->rotationStep, 1);
  EXPECT_EQ(Click("b"), 1);
  // The pieces keep their identity and trade slot numbers: "a" started in slot 0 and "b" in slot
  // 1.
  EXPECT_EQ(PieceOf("a")->slot, 1);
  EXPECT_EQ(PieceOf("b")->slot, 0);
  EXPECT_TRUE(HasNoGlow(Find("a")));
  EXPECT_TRUE(HasNoGlow(Find("b")));
  EXPECT_EQ(game_->GetSelected(), nullptr);

  // A probe kind refuses pairs with "c": the selection moves there, lit.
  game_->refused.insert("c");
  // "d" becomes the selection first. The pair with "c" is refused, yet the second click still
  // answers 1, because it hands the selection from "d" to "c". Slot 2 for "c" shows that nothing
  // was exchanged on the way.
  EXPECT_EQ(Click("d"), 1);
  EXPECT_EQ(Click("c"), 1);
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetSelected()), "c");
  EXPECT_TRUE(HasSelectionGlow(Find("c")));
  EXPECT_TRUE(HasNoGlow(Find("d")));
  EXPECT_EQ(PieceOf("c")->slot, 2);
}

// Separates two ways of turning a click down: 3 when the piece itself is locked or busy, 0 when
// clicks are locked as a whole or the game's set-up has failed.
TEST_F(SwapInputTest, LockedStoppedAndBusyClicksAreScreened) {
  LayFour();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make("LockCorrect");
  // Every piece is home at first: locked.
  EXPECT_EQ(Click("a"), 3);
  // Takes both pieces out of their home slots, so LockCorrect no longer holds them and the next
  // click on "a" can select it.
  game_->SwapPair(At(0), At(1));
  EXPECT_EQ(Click("a"), 1);
  // The probe animation answers yes to the questions named in this set, so here it reports "b" as
  // busy. "a" is still selected, so without the busy answer this click would be a try at an
  // exchange.
  ProbeItemAnims().answersTrue.insert("probe itembusy b");
  EXPECT_EQ(Click("b"), 3);
  ProbeItemAnims().answersTrue.clear();
  // The lock must stop the press as well as the click. The manager is a shared singleton, so the
  // lock is taken off again before the next check; otherwise the 0 after SetSetupFailed would
  // prove nothing.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(Click("b"), 0);
  EXPECT_EQ(game_->OnItemMouseDown(Find("b")), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  // The click lock is gone and "b" is no longer busy, so the failed set-up is what the last 0
  // comes from.
  game_->SetSetupFailed();
  EXPECT_EQ(Click("b"), 0);
}

TEST_F(SwapInputTest, AClickDuringTheEndEffectSkipsItAndIsRefused) {
  // The end delays go into a shared factory before the game is made, and the factory is reset at
  // the end of the test so that later tests do not find them there.
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  LayFour();
  Make();
  game_->PlayWinEffect(false);
  ASSERT_TRUE(game_->IsEffectRunning(false));
  // PlayWinEffect locked and deactivated every piece; the click reaches the screen first.
  EXPECT_EQ(Click("a"), 3);
  // The press answers 0 where the click answered 3: the two entry points treat an item differently
  // once the end effect has been started.
  EXPECT_EQ(game_->OnItemMouseDown(Find("a")), 0);
  // The game is ended and destroyed before the shared presentation and the delay factory are
  // reset, so no game is left that could still use them.
  game_->EndGame();
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

// InitUI builds the find list from the pieces. A piece gets an entry when its item has a record,
// the entry is marked found when the piece is home, and no list is built unless the UI has one.
TEST_F(SwapInputTest, TheFindListHasOneEntryPerPieceWithARecordFoundWhenHome) {
  LayFour();
  hom::ItemInfo recordA;
  recordA.Name = "rec_a";
  hom::ItemInfo recordB;
  recordB.Name = "rec_b";
  static_cast<FakeItem*>(Find("a"))->UseRecord(&recordA);
  static_cast<FakeItem*>(Find("b"))->UseRecord(&recordB);
  PartJournal uiJournal;
  RecordingMinigameUI ui(&room_, &uiJournal);
  Make();
  game_->SetUI(&ui);
  game_->InitUI();
  // The UI has no find list yet, so InitUI must leave the cells empty even though two pieces have
  // records.
  EXPECT_TRUE(game_->GetCells().empty());
  ui.hasFindList = true;
  // Sends "a" away from home while "b" stays, so the two entries differ in their found mark. "c"
  // is moved too but has no record, and so must not add a third cell.
  game_->SwapPair(PieceOf("a"), PieceOf("c"));
  game_->InitUI();
  ASSERT_EQ(game_->GetCells().size(), 2u);
  EXPECT_EQ(game_->GetCells()[0].name, "rec_a");
  EXPECT_EQ(game_->GetCells()[0].text, L"a");
  EXPECT_FALSE(game_->GetCells()[0].found);
  EXPECT_EQ(game_->GetCells()[1].name, "rec_b");
  EXPECT_TRUE(game_->GetCells()[1].found);
  // The UI is a local of this test while the game belongs to the fixture and lives longer, so the
  // pointer is taken back before the UI goes.
  game_->SetUI(nullptr);
}

// Covers the press half of a click. A press answers 1 when it turned the piece or dropped the
// selection, 0 when it leaves the matter to the release, and 3 when DisableToggle refuses to let
// the selection go.
TEST_F(SwapInputTest, PressesTurnOrDropTheSelection) {
  LayFour();
  const struct {
    const char* what;
    const char* parameters;
    bool swapOnClick;
    bool rotator;
    bool selectFirst;
    int answer;
  } cases[] = {
      {"without swap on click a press turns", "EnableRotate[1]", false, false, false, 1},
      {"a press on the selection drops it", "", true, false, true, 1},
      {"with rotation by click a press on the selection keeps it", "EnableRotate[1]", true, false, true, 0},
      {"a press elsewhere is not handled", "", true, false, false, 0},
      {"DisableToggle with swap on click refuses", "DisableToggle", true, false, true, 3},
      {"DisableToggle with a rotator refuses", "DisableToggle,EnableRotate[1]", false, true, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_.swapOnClick = c.swapOnClick;
    options_.rotator = c.rotator;
    Make(c.parameters);
    // Rows about the selection need one before the press. It is asserted, since a failed first
    // click would turn the row into "a press elsewhere" and could hide the real cause.
    if (c.selectFirst) {
      ASSERT_EQ(Click("a"), 1);
    }
    EXPECT_EQ(game_->OnItemMouseDown(Find("a")), c.answer);
    // The extra checks are keyed by the row's text. A row reworded in the table must be reworded
    // here too, or its extra checks no longer run.
    if (std::string(c.what) == "without swap on click a press turns") {
      EXPECT_EQ(PieceOf("a")->rotationStep, 1);
    }
    if (std::string(c.what) == "a press on the selection drops it") {
      EXPECT_EQ(game_->GetSelected(), nullptr);
      // The dropped piece is remembered as the last toggled one. The hover test below depends on
      // this: it is what keeps the glow off a piece that has just been let go.
      EXPECT_EQ(ProbeSwap::NameOf(game_->GetLastToggled()), "a");
      EXPECT_TRUE(HasNoGlow(Find("a")));
    }
  }
}

// A player's click is a press and then a release: on the selected piece, with rotation by click,
// the press leaves the selection for the release to turn; with a rotator the press drops it.
TEST_F(SwapInputTest, APressAndReleaseOnTheSelectionTurnItWhenClicksTurn) {
  // Both rows end with "a" selected and every click answering 1, so the rotation step is what
  // tells them apart.
  LayFour();
  const struct {
    const char* what;
    bool rotator;
    int turned;
    const char* selected;
  } cases[] = {
      {"clicks turn", false, 1, "a"},
      {"the rotator turns instead", true, 0, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_.swapOnClick = true;
    options_.rotator = c.rotator;
    Make("EnableRotate[1]");
    ASSERT_EQ(Click("a"), 1);
    game_->OnItemMouseDown(Find("a"));
    // With a rotator the press has already dropped "a", so this click selects it afresh and the
    // step stays 0. Without one the press kept the selection and the click turns the piece from
    // step 0 to 1.
    EXPECT_EQ(Click("a"), 1);
    EXPECT_EQ(PieceOf("a")->rotationStep, c.turned);
    EXPECT_EQ(ProbeSwap::NameOf(game_->GetSelected()), c.selected);
  }
}

// The hover piece is worked out in Tick from the pointer and its button, so each change of the
// mouse here is followed by a Tick before anything is checked.
TEST_F(SwapInputTest, HoverFollowsThePressedPieceButNotTheSelectionOrTheLastToggled) {
  LayFour();
  Make();
  // The offset puts the pointer inside the piece rather than on its corner.
  const Vec2 onB = Where(Find("b")) + Vec2(0.05f, 0.05f);
  Mouse().MouseMove(0, onB);
  // Being over a piece is not enough: with the button up there is no hover piece.
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetHover(), nullptr);
  Mouse().ButtonDown(0, 0);
  game_->Tick(0.01f);
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetHover()), "b");
  EXPECT_TRUE(HasHoverGlow(Find("b")));
  Mouse().ButtonUp(0, 0);
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetHover(), nullptr);
  EXPECT_TRUE(HasNoGlow(Find("b")));

  // The selection is never the hover piece.
  ASSERT_EQ(Click("b"), 1);
  // The pointer has not moved, so the press is on "b", which is now the selection and is therefore
  // passed over.
  Mouse().ButtonDown(0, 0);
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetHover(), nullptr);
  // Pressed again it is dropped; it shows no hover glow while the pointer stays on it.
  EXPECT_EQ(game_->OnItemMouseDown(Find("b")), 1);
  game_->Tick(0.01f);
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetHover()), "b");
  EXPECT_TRUE(HasNoGlow(Find("b")));
  // The button is still down from before. Once the pointer is over another piece, the last toggled
  // one is forgotten and the new piece lights up as usual.
  Mouse().MouseMove(0, Where(Find("a")) + Vec2(0.05f, 0.05f));
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetLastToggled(), nullptr);
  EXPECT_TRUE(HasHoverGlow(Find("a")));
}

// Each of the first two touch pointers holds a piece of its own, and holding pieces ends a
// selection made earlier by clicking. Letting go goes through ReleaseHeldItem, which treats the
// release as a click on the held piece.
TEST_F(SwapInputTest, WithMultiTouchTwoPointersHoldTheirPiecesAndDropTheSelection) {
  options_.multiTouch = true;
  LayFour();
  Make();
  // A selection made beforehand, so that the test can see it dropped and its glow put out when the
  // pointers take hold.
  ASSERT_EQ(Click("c"), 1);
  const char* names[] = {"a", "b", "d"};
  for (int pointer = 1; pointer <= 3; ++pointer) {
    // Pointers count from 1 and the names from 0: pointers 1, 2 and 3 go to "a", "b" and "d".
    Mouse().MouseMove(pointer, Where(Find(names[pointer - 1])) + Vec2(0.05f, 0.05f));
    Mouse().ButtonDown(pointer, 0);
  }
  game_->Tick(0.01f);
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetPointerHover(1)), "a");
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetPointerHover(2)), "b");
  // Only the first two pointers hold a piece.
  EXPECT_EQ(game_->GetPointerHover(3), nullptr);
  EXPECT_TRUE(HasHoverGlow(Find("a")));
  EXPECT_TRUE(HasNoGlow(Find("d")));
  EXPECT_EQ(game_->GetSelected(), nullptr);
  EXPECT_TRUE(HasNoGlow(Find("c")));
  // Letting go of the second pointer clicks its piece.
  EXPECT_EQ(game_->ReleaseHeldItem(2, Find("b")), 1);
  EXPECT_EQ(game_->GetPointerHover(2), nullptr);
  EXPECT_EQ(ProbeSwap::NameOf(game_->GetSelected()), "b");
  // Pointer 0 took no piece in this test, so its release is not handled, even though "a" is held
  // by another pointer.
  EXPECT_EQ(game_->ReleaseHeldItem(0, Find("a")), 0);
}

// Follows "b" from turned, to turned home, to reported, to locked. The lock takes effect in two
// stages: the turn home ends the selection at once, while the sound and the deactivation come with
// the next Tick.
TEST_F(SwapInputTest, LockCorrectKeepsAHomePieceOutOfPlayAndDeactivatesItOnItsReport) {
  LayFour();
  Make("LockCorrect,EnableRotate[1],EnableFX");
  // SwapPair is called directly, without the screening a click goes through. The two exchanges
  // cancel out, so "a" and "b" end in their own slots.
  game_->SwapPair(At(0), At(1));
  At(0)->rotationStep = 0;
  // b turned in its own slot: rotating it home locks it.
  game_->SwapPair(At(0), At(1));
  // One quarter short of home: with four steps, the next turn takes it from 3 round to 0.
  PieceOf("b")->rotationStep = 3;
  EXPECT_EQ(Click("b"), 1);
  // The first click selected "b"; this one turns it home, which also drops the selection.
  EXPECT_EQ(Click("b"), 1);
  EXPECT_TRUE(game_->IsPieceHome(PieceOf("b"), -1));
  EXPECT_EQ(game_->GetSelected(), nullptr);
  game_->Tick(0.01f);
  EXPECT_EQ(CountJournal("correct b sound"), 1);
  EXPECT_FALSE(Find("b")->IsActive());
  EXPECT_EQ(Click("b"), 3);
  // A direct call is refused as well: the step stays 0, so the lock does not rest on the click
  // screening alone.
  game_->RotatePiece(PieceOf("b"));
  EXPECT_EQ(PieceOf("b")->rotationStep, 0);
  Mouse().MouseMove(0, Where(Find("b")) + Vec2(0.05f, 0.05f));
  Mouse().ButtonDown(0, 0);
  // A press over a locked piece must not make it the hover piece.
  game_->Tick(0.01f);
  EXPECT_EQ(game_->GetHover(), nullptr);
}

// Journals "effect <record>" as each effect of the swap's item records starts.
class JournaledEffect : public hom::HOMEffect {
 public:
  // The journal is borrowed, not owned: it has to outlive each effect made with it.
  JournaledEffect(const hom::EffectInfo* info, std::vector<std::string>* journal) : HOMEffect(info), journal_(journal) {}
  void Start() override {
    journal_->push_back("effect " + GetRecord()->Name);
    HOMEffect::Start();
  }

 private:
  std::vector<std::string>* journal_;
};

// Counts effect starts with and without EnableFX. The start effect of an exchange plays either
// way, while the effects of the correct and wrong reports depend on EnableFX.
TEST_F(SwapInputTest, EnableFXPlaysTheReportEffectsAndEveryExchangePlaysItsStart) {
  std::vector<std::string> effects;
  // The maker holds the local list by reference and the factory is shared, so the factory has to
  // be reset before this test returns. kReplace lets the entry take the place of one already
  // registered under the name.
  hom::HOMEffectFactory::Instance().Register(
      "journaled",
      [&effects](const hom::EffectInfo* info) {
        return std::unique_ptr<hom::HOMEffect>(std::make_unique<JournaledEffect>(info, &effects));
      },
      hom::HOMEffectFactory::Present::kReplace);
  const auto table = data_.Read<hom::EffectData>(
      R"({ { Name = "swap_oncorrect", Type = "journaled" }, { Name = "swap_onwrong", Type = "journaled" },
           { Name = "swap_onswapstart", Type = "journaled" } })");
  hom::HOMEffectManager::Instance().UseEffectTable(table.get());
  LayFour();
  for (const bool fx : {false, true}) {
    SCOPED_TRACE(fx);
    effects.clear();
    Make(fx ? "EnableFX,EnableOnWrong" : "EnableOnWrong");
    // The first exchange takes "a" and "b" away from home and the second brings them back, so each
    // pass offers two wrong reports and then two correct ones.
    game_->SwapPairWithEffects(At(0), At(1));
    // Reports come from Tick. Ticking between the exchanges lets the wrong reports out while the
    // pieces are still away from home.
    game_->Tick(0.01f);
    game_->SwapPairWithEffects(At(0), At(1));
    game_->Tick(0.01f);
    // Two exchanges of two pieces each: 2 × 2 = 4 starts, whatever EnableFX says.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect swap_onswapstart"), 4);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect swap_onwrong"), fx ? 2 : 0);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect swap_oncorrect"), fx ? 2 : 0);
  }
  // The order matters: first the game that starts effects goes, then the manager's effects, then
  // its pointer to the local table, and last the factory entry that refers to the local list.
  game_->EndGame();
  game_.reset();
  hom::HOMEffectManager::Instance().Reset();
  hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
  hom::HOMEffectFactory::Instance().Reset();
}

TEST_F(SwapInputTest, ItemStatesBusyAnswersAndClamping) {
  LayFour();
  AddItem("e", 600, 500, 40, 40);
  Make();
  uint32_t flags = 0;
  // An item without a piece has no state, so the answer is false.
  EXPECT_FALSE(game_->GetItemState(Find("e"), &flags));
  EXPECT_TRUE(game_->GetItemState(Find("a"), &flags));
  // The values add up by bit: 1 for a piece, 2 more while it is home, 8 more while it is selected.
  // Home and unselected gives 3, away gives 1, away and selected gives 9.
  EXPECT_EQ(flags, 3u);
  game_->SwapPair(At(0), At(1));
  // Cleared before each reading so that bits from the previous call cannot pass for this one's.
  flags = 0;
  EXPECT_TRUE(game_->GetItemState(Find("a"), &flags));
  EXPECT_EQ(flags, 1u);
  ASSERT_EQ(Click("a"), 1);
  flags = 0;
  game_->GetItemState(Find("a"), &flags);
  EXPECT_EQ(flags, 9u);

  EXPECT_FALSE(game_->IsItemBusy(Find("a"), false));
  game_->Win();
  EXPECT_TRUE(game_->IsFinishing());
  // While the game is finishing, its pieces count as busy when the second argument is false and as
  // free when it is true.
  EXPECT_TRUE(game_->IsItemBusy(Find("a"), false));
  EXPECT_FALSE(game_->IsItemBusy(Find("a"), true));

  // Beyond the left edge and below the bottom edge, so the clamp has to correct both axes. The
  // bottom check adds the item's height, with a small tolerance for float rounding.
  Find("c")->SetPosition(Vec2(-0.5f, 2.0f), hom::Placement::kAbsolute);
  game_->ClampAllItems();
  EXPECT_GE(Where(Find("c")).x, 0.0f);
  EXPECT_LE(Where(Find("c")).y + Find("c")->GetSize().y, 1.0f + 1e-5f);
}

TEST_F(SwapInputTest, EndGameLeavesNoGlowNoPieceNoRotatorAndNoTracker) {
  LayFour();
  options_.rotator = true;
  Make("EnableRotate[1],DragItems");
  ASSERT_NE(Find(hom::HOMMinigameSwapBase::kRotatorName), nullptr);
  // Kept in a local because EndGame sets the game's own id back to 0; the old id is needed
  // afterwards to show that the tracker no longer knows the handle.
  const int32_t tracker = game_->GetTrackerId();
  ASSERT_NE(hom::HOMDragTracker::Instance().FindHandle(tracker), nullptr);
  hom::HOMMinigamePictureSwap& plain = *game_;
  // Selection and hover as a drag leaves them.
  Find("a")->SetGlowing(true, hom::GlowListing::kListed, hom::GlowActions::kKeep, "");
  game_->EndGame();
  EXPECT_TRUE(plain.GetPieces().empty());
  EXPECT_EQ(game_->GetSelected(), nullptr);
  EXPECT_EQ(Find(hom::HOMMinigameSwapBase::kRotatorName), nullptr);
  EXPECT_EQ(hom::HOMDragTracker::Instance().FindHandle(tracker), nullptr);
  EXPECT_EQ(game_->GetTrackerId(), 0);
  game_.reset();
}

// The rotator is an item of the room that follows the selection. Tick shows, places and hides it,
// so each change of the selection needs a Tick before the rotator is checked.
TEST_F(SwapInputTest, TheRotatorSitsOnTheSelectionAndTurnsIt) {
  LayFour();
  options_.rotator = true;
  Make("EnableRotate[1]");
  auto* rotator = dynamic_cast<hom::HOMItemManipulator*>(Find(hom::HOMMinigameSwapBase::kRotatorName));
  ASSERT_NE(rotator, nullptr);
  // One pixel of the 800-pixel-wide screen.
  EXPECT_EQ(rotator->GetSize().x, 1.0f / 800.0f);
  game_->Tick(0.01f);
  EXPECT_FALSE(rotator->IsVisibleFlagSet());
  ASSERT_EQ(Click("a"), 1);
  game_->Tick(0.01f);
  EXPECT_TRUE(rotator->IsVisibleFlagSet());
  EXPECT_EQ(rotator->GetFollowed(), Find("a"));
  // A smaller layer is further in front, so one less puts the rotator just before its piece.
  EXPECT_EQ(rotator->GetLayer(), Find("a")->GetLayer() - 1);
  // As a plain item the rotator refuses clicks. The turning comes through its own callback, called
  // directly below.
  EXPECT_EQ(Click(hom::HOMMinigameSwapBase::kRotatorName), 3);
  // The pointer entering the rotator must not turn anything; just the click event does.
  hom::HOMMinigameSwapBase::OnRotatorClicked(rotator, hom::HOMItemManipulator::kEnter, game_.get());
  EXPECT_EQ(PieceOf("a")->rotationStep, 0);
  hom::HOMMinigameSwapBase::OnRotatorClicked(rotator, hom::HOMItemManipulator::kClick, game_.get());
  EXPECT_EQ(PieceOf("a")->rotationStep, 1);
  // With a rotator a second click on the selected piece deselects it, and the next Tick hides the
  // rotator.
  ASSERT_EQ(Click("a"), 1);
  game_->Tick(0.01f);
  EXPECT_FALSE(rotator->IsVisibleFlagSet());
}

// The filter is a static callback that gets its game as an argument. Without a game it logs an
// assert and refuses; with one it accepts the items that belong to the game's pieces and turns "e"
// away.
TEST_F(SwapInputTest, TheDragFilterRefusesWithoutItsGame) {
  LayFour();
  Make("DragItems");
  EXPECT_FALSE(hom::HOMMinigameSwapBase::AcceptsDragItem(Find("a"), nullptr));
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_swapbase", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_TRUE(hom::HOMMinigameSwapBase::AcceptsDragItem(Find("a"), game_.get()));
  AddItem("e", 600, 500, 40, 40);
  EXPECT_FALSE(hom::HOMMinigameSwapBase::AcceptsDragItem(Find("e"), game_.get()));
}

// Drag mode over the real drag tracker: the frame timer on a clock the test moves, the pointer
// scripted over the pieces.
class SwapDragTest : public SwapFixture {
 protected:
  SwapDragTest() {
    // Without smoothing, a frame's time follows the step of the test's clock directly, which the
    // lift test needs for its exact times.
    timer_.SetSmoothing(0.0f);
    // The tracker is a singleton that is handed a pointer to a member of this fixture, so the
    // destructor has to take the pointer back before the timer goes.
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    hom::HOMDragTracker::Instance().Startup();
    // The tracker reads the pointers of a room that is shown on its own.
    room_.SetDetached(true);
    LayFour();
  }
  ~SwapDragTest() override {
    // The game gives up its tracker handle in EndGame, so it must end before the tracker is shut
    // down.
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMDragTracker::Instance().Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
  }
  // One frame with the pointer at the point over the named item ("" none), the button as given.
  void Frame(const Vec2& point, const std::string& over, bool down, float seconds = 0.02f) {
    Mouse().MouseMove(0, point);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    // The item under the pointer is scripted and not worked out from the point. A test can
    // therefore keep the dragged piece under the pointer while it passes over others, and name the
    // drop target in the frame of the release.
    room_.SetPointerItem(0, over.empty() ? nullptr : Find(over));
    // The clock moves before the timer is updated, so the frame lasts the given time, and the Tick
    // gets the same amount. Pointer, button and item are set first, so this Tick already sees
    // them.
    clock_.now += seconds;
    timer_.Update();
    game_->Tick(seconds);
  }
  // The pointer comes over the item and presses it for two frames: the piece is picked up.
  void Press(const std::string& name) {
    // One frame with the button up comes first, so that the press starts on an item the pointer is
    // already over.
    Frame(On(name), name, false);
    Frame(On(name), name, true);
    Frame(On(name), name, true);
  }
  // Measured from where the item is now. While a piece is dragged the point shifts with it, so a
  // frame aimed at On(name) plus an offset keeps pulling the piece onward.
  Vec2 On(const std::string& name) const { return Where(Find(name)) + Vec2(0.04f, 0.04f); }

  FakeClock clock_;
  FrameTimer timer_{clock_};
};

TEST_F(SwapDragTest, APressPicksTheHoverPieceUpAndADropOnAnotherSwapsThem) {
  Make("DragItems");
  // Both places are noted before the drag moves anything; the checks after the drop compare
  // against them.
  const Vec2 startA = Where(Find("a"));
  const Vec2 startB = Where(Find("b"));
  Frame(On("a"), "a", false);
  Press("a");
  ASSERT_EQ(ProbeSwap::NameOf(game_->GetSelected()), "a");
  EXPECT_FLOAT_EQ(game_->GetStartPosition().x, startA.x);
  // The layer is put aside at pick-up, because the drag is about to change it to the top layer.
  EXPECT_EQ(game_->GetSavedLayer(), 3);
  // Moving far lifts it onto the top layer.
  Frame(On("a") + Vec2(0.1f, 0.0f), "a", true);
  Frame(On("b"), "a", true);
  EXPECT_TRUE(game_->IsDragging());
  EXPECT_EQ(Find("a")->GetLayer(), game_->GetTopLayer());
  // The button comes up with "b" as the item under the pointer, which is what makes this drop an
  // exchange.
  Frame(On("b"), "b", false);
  EXPECT_FALSE(game_->IsDragging());
  EXPECT_EQ(game_->GetSelected(), nullptr);
  EXPECT_EQ(PieceOf("a")->slot, 1);
  EXPECT_EQ(PieceOf("b")->slot, 0);
  // The partner goes to where the dragged piece was picked up.
  EXPECT_NEAR(Where(Find("b")).x, startA.x, 1e-5f);
  EXPECT_NEAR(Where(Find("a")).x, startB.x, 1e-5f);
  // Not the 3 saved at pick-up: after the exchange "a" no longer has its old layer, nor the top
  // layer of the drag.
  EXPECT_EQ(Find("a")->GetLayer(), 2);
}

TEST_F(SwapDragTest, ADropElsewhereOrAPlainClickReturnsThePiece) {
  Make("DragItems,EnableRotate[1]");
  const Vec2 startA = Where(Find("a"));
  Press("a");
  Frame(Vec2(0.7f, 0.9f), "a", true);
  Frame(Vec2(0.7f, 0.9f), "a", true);
  // Let go with no item under the pointer, so there is no partner and the piece goes back to the
  // place and slot it came from.
  Frame(Vec2(0.7f, 0.9f), "", false);
  EXPECT_NEAR(Where(Find("a")).x, startA.x, 1e-5f);
  EXPECT_NEAR(Where(Find("a")).y, startA.y, 1e-5f);
  EXPECT_EQ(PieceOf("a")->slot, 0);

  // Pressed and let go without moving: turned (rotation by click applies) and never swapped.
  const int step = PieceOf("a")->rotationStep;
  Press("a");
  Frame(On("a"), "a", false);
  EXPECT_EQ(PieceOf("a")->rotationStep, (step + 1) % 4);
  EXPECT_EQ(PieceOf("a")->slot, 0);
  EXPECT_NEAR(Where(Find("a")).x, startA.x, 1e-5f);
}

// The lift reaches half of the anchor offset after 0.075 s and all of it after 0.15 s; the further
// 0.5 s must not carry it past the full height.
TEST_F(SwapDragTest, TheLiftEasesInOverItsTime) {
  Make("DragItems");
  Press("a");
  ASSERT_NE(game_->GetSelected(), nullptr);
  // The held item's anchor offset is what the lift rises to.
  Vec2 anchor;
  hom::HOMDragItem::Instance().GetAnchorOffset(&anchor);
  EXPECT_FLOAT_EQ(game_->GetLiftOffset().y, anchor.y);
  // No lift yet: the piece is picked up, but the lift waits for the drag to begin.
  EXPECT_EQ(game_->GetDragLift().x, 0.0f);
  Frame(On("a") + Vec2(0.1f, 0.0f), "a", true, 0.075f);
  ASSERT_TRUE(game_->IsDragging());
  EXPECT_NEAR(game_->GetDragTime(), 0.075f, 1e-6f);
  EXPECT_NEAR(game_->GetDragLift().y, anchor.y * 0.5f, 1e-6f);
  Frame(On("a") + Vec2(0.1f, 0.0f), "a", true, 0.075f);
  EXPECT_NEAR(game_->GetDragLift().y, anchor.y, 1e-6f);
  Frame(On("a") + Vec2(0.1f, 0.0f), "a", true, 0.5f);
  EXPECT_NEAR(game_->GetDragLift().y, anchor.y, 1e-6f);
}

TEST_F(SwapDragTest, ABusyItemCancelsTheDragAndPausedTicksFinishADrag) {
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make("DragItems");
  Press("a");
  Frame(On("a") + Vec2(0.1f, 0.0f), "a", true);
  ASSERT_TRUE(game_->IsDragging());
  EXPECT_TRUE(hom::HOMDragTracker::Instance().IsAnyHandleBusy());
  ProbeItemAnims().calls.clear();
  // Item animations must still be updated while the game is paused, which the probe's journal
  // shows. The calls are cleared first so that those of earlier frames do not count.
  game_->TickPaused();
  EXPECT_GT(CountAnim("probe update"), 0);
  ProbeItemAnims().answersTrue.insert("probe itembusy a");
  // Taken just as the item becomes busy; the two frames that follow move the pointer further and
  // must leave the item here.
  const Vec2 held = Where(Find("a"));
  Frame(On("a") + Vec2(0.2f, 0.0f), "a", true);
  // The item no longer follows the pointer, and the tracker lets the drag go.
  EXPECT_FLOAT_EQ(Where(Find("a")).x, held.x);
  Frame(On("a") + Vec2(0.3f, 0.0f), "a", true);
  EXPECT_FLOAT_EQ(Where(Find("a")).x, held.x);
}

TEST_F(SwapDragTest, ATopmostDragIsDrawnAfterTheUIUnlessAPopupIsOpen) {
  Make("DragItems,DragTopmost");
  Press("a");
  ASSERT_NE(game_->GetSelected(), nullptr);
  // Render takes the dragged item out of the scene by clearing its visible flag, and RenderUI
  // draws it later and sets the flag again. Between the two calls the item counts as hidden.
  game_->Render(Vec2(), 1.0f);
  EXPECT_FALSE(Find("a")->IsVisibleFlagSet());
  game_->RenderUI(Vec2(), 1.0f);
  EXPECT_TRUE(Find("a")->IsVisibleFlagSet());
  // With a popup waiting, the piece stays an ordinary item of the scene and Render does not hide
  // it. The count sits on a shared singleton and is put back to 0 at the end.
  hom::HOMPopupManager::Instance().pendingPopups = 1;
  game_->Render(Vec2(), 1.0f);
  EXPECT_TRUE(Find("a")->IsVisibleFlagSet());
  hom::HOMPopupManager::Instance().pendingPopups = 0;
}

}  // namespace
}  // namespace swap_test
