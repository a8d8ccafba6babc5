// The jigsaw in play: the pointer through the drag tracker (hover, hold, drag, drop, click),
// the reports, the drag return, the item states, removing a piece, hints, the win, the outside
// win and the topmost drag.
#include "minigames/jigsaws/hom_minigame_jigsaw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/quad_builder.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

// Each test drives the game through Frame, which takes the pointer position, the name of the item
// under it, the button state and, in some calls, a time step. gtest builds a new fixture for every
// test, so the laid pieces are fresh and a test can move them or change the record before Start
// makes the game.
class JigsawPlayTest : public JigsawFixture {
 protected:
  JigsawPlayTest() { LayFive(); }
  // Moves the piece's item away from home (loose) before the game is made.
  void Away(const std::string& name, const Vec2& position) {
    // Only the item moves. The piece's own flags stay as they were, so a test that calls this
    // after Start must place the piece or set its state itself. The name must exist, as the result
    // of Find is used unchecked.
    Find(name)->SetPosition(position, hom::Placement::kAbsolute);
  }
  static bool Glows(const hom::HOMItem* item) { return item->IsGlowForced(); }
};

TEST_F(JigsawPlayTest, HoverPressDragAndADropAtHomePlaceThePiece) {
  Away("p1", Px(600, 500));
  Start();
  WithUI();
  Frame(Centre("p1"), "p1", false);
  EXPECT_EQ(game_->GetDragSlot(0).hovered, PieceOf("p1"));
  EXPECT_TRUE(Glows(Find("p1")));
  // The button goes down over the hovered piece and stays down for two frames without any
  // movement. That is enough to hold it, and the slot then gives up its hover.
  Frame(Centre("p1"), "p1", true);
  Frame(Centre("p1"), "p1", true);
  ASSERT_EQ(game_->GetDragSlot(0).held, PieceOf("p1"));
  EXPECT_EQ(game_->GetDragSlot(0).hovered, nullptr);
  // Held pieces lie two below the lowest data layer. With data layers from 5 to 8 that is 3, clear
  // of the loose layers, which are each one below the piece's own.
  EXPECT_EQ(Find("p1")->GetLayer(), game_->GetLayerMin() - 2);
  EXPECT_EQ(std::count(uiJournal_.begin(), uiJournal_.end(), "ui pickup p1"), 1);
  EXPECT_TRUE(ui_->locked);
  uint32_t flags = 0;
  EXPECT_TRUE(game_->GetItemState(Find("p1"), &flags));
  // The bits as these tests read them: 1 a loose piece, 2 a placed one, 4 a decoy, 8 held. A loose
  // piece in the hand gives 1 | 8 = 9.
  EXPECT_EQ(flags, 1u | 8u);

  // The press was made by hand above, so the test fills in the press point and the item's start,
  // the two values that other tests read after Press.
  pressPoint_ = Centre("p1");
  pressStart_ = Where(Find("p1"));
  // Six pixels off on both axes lies within the snap distance of 10, so the drop counts as home
  // although the item isn't exactly there yet.
  DragTo("p1", PieceOf("p1")->home + Px(6, -6));
  EXPECT_TRUE(PieceOf("p1")->placed);
  EXPECT_FALSE(Find("p1")->IsActive());
  EXPECT_EQ(game_->GetDragSlot(0).held, nullptr);
  EXPECT_FALSE(ui_->locked);
  // The report and the exact snap come with the next update.
  EXPECT_EQ(CountJournal("correct p1"), 0);
  // The pointer rests in a corner over no item with the button up, so this frame only lets the
  // game advance and send what is pending.
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct p1"), 1);
  EXPECT_FLOAT_EQ(Where(Find("p1")).x, PieceOf("p1")->home.x);
  EXPECT_EQ(Find("p1")->GetLayer(), game_->GetLayerMax());
  // Zeroed again so that bits left from the first reading can't pass for part of the new answer.
  flags = 0;
  EXPECT_TRUE(game_->GetItemState(Find("p1"), &flags));
  EXPECT_EQ(flags, 2u);
  // A further frame shows that the pending report was used up and isn't sent twice.
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct p1"), 1);
}

TEST_F(JigsawPlayTest, TheReportWaitsForTheItemToBeIdle) {
  record_.ItemAnim = "jigsawrec";
  Away("p2", Px(600, 500));
  Start();
  // Moved again after Start, to three pixels from home, so that the placing below finds the piece
  // correct and leaves its report pending.
  Away("p2", PieceOf("p2")->home + Px(3, 3));
  game_->PlacePieceInSlot(PieceOf("p2"), 0);
  ASSERT_TRUE(PieceOf("p2")->correctPending);
  // While the item animation calls the item busy, the pending report is held back. It goes out
  // with the first frame after the item is idle, not at the moment the busy mark is taken away.
  Anim().busyItems.insert("p2");
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct p2"), 0);
  Anim().busyItems.clear();
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct p2"), 1);
}

// An effect that notes its record's name when it starts and then runs the base start. The journal
// is borrowed, so it must outlive each effect made with it.
class JournaledEffect : public hom::HOMEffect {
 public:
  JournaledEffect(const hom::EffectInfo* info, std::vector<std::string>* journal) : HOMEffect(info), journal_(journal) {}
  void Start() override {
    journal_->push_back("effect " + GetRecord()->Name);
    HOMEffect::Start();
  }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(JigsawPlayTest, EnableFXPlaysTheCorrectEffectWithTheReport) {
  std::vector<std::string> effects;
  // The creator captures the local journal by reference, so this registration must be gone before
  // the test's locals are destroyed.
  hom::HOMEffectFactory::Instance().Register(
      "journaled",
      [&effects](const hom::EffectInfo* info) {
        return std::unique_ptr<hom::HOMEffect>(std::make_unique<JournaledEffect>(info, &effects));
      },
      hom::HOMEffectFactory::Present::kReplace);
  const auto table = data_.Read<hom::EffectData>(R"({ { Name = "puzzle_oncorrect", Type = "journaled" } })");
  // The manager is handed a plain pointer to the local table, which therefore has to be withdrawn
  // before the test returns.
  hom::HOMEffectManager::Instance().UseEffectTable(table.get());
  for (const bool fx : {false, true}) {
    SCOPED_TRACE(fx);
    effects.clear();
    Start(fx ? "EnableFX" : "");
    game_->PlacePieceInSlot(PieceOf("p1"), 0);
    // Placing the piece alone starts no effect; it comes with the report in the next frame, and
    // only in the pass with EnableFX.
    EXPECT_TRUE(effects.empty());
    Frame(Vec2(0.99f, 0.99f), "", false);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect puzzle_oncorrect"), fx ? 1 : 0);
  }
  // The game is ended and destroyed first, while the effect classes it used are still registered.
  // Then the manager lets go of its effects and the table, and the factory of the creator, since
  // these singletons outlast the locals they refer to.
  game_->EndGame();
  game_.reset();
  hom::HOMEffectManager::Instance().Reset();
  hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
  hom::HOMEffectFactory::Instance().Reset();
}

TEST_F(JigsawPlayTest, TheDragOffsetEasesInAndABusyItemCancelsTheDrag) {
  record_.ItemAnim = "jigsawrec";
  Away("p1", Px(600, 500));
  Start();
  Press("p1");
  Vec2 anchor;
  hom::HOMDragItem::Instance().GetAnchorOffset(&anchor);
  // Right after the press the piece is held but not offset. A null output pointer is accepted, as
  // the offset is also returned.
  EXPECT_EQ(game_->GetDragOffset(nullptr, 0).y, 0.0f);
  // The pointer movement starts the drag, and after 0.075 seconds half of the anchor offset
  // applies. The next frame brings the total to 0.175 seconds, where the offset equals the anchor
  // and doesn't run past it.
  Frame(pressPoint_ + Vec2(0.1f, 0.0f), "p1", true, 0.075f);
  ASSERT_TRUE(game_->GetDragSlot(0).dragging);
  Vec2 out;
  EXPECT_NEAR(game_->GetDragOffset(&out, 0).y, anchor.y * 0.5f, 1e-6f);
  EXPECT_NEAR(out.y, anchor.y * 0.5f, 1e-6f);
  Frame(pressPoint_ + Vec2(0.1f, 0.0f), "p1", true, 0.1f);
  EXPECT_NEAR(game_->GetDragOffset(nullptr, 0).y, anchor.y, 1e-6f);
  // The item stands at its pick-up place plus the pointer's travel plus the full offset, so it
  // isn't centred on the pointer.
  EXPECT_NEAR(Where(Find("p1")).x, pressStart_.x + 0.1f + anchor.x, 1e-5f);

  // Once the item is busy, two more pointer moves with the button still down must leave it where
  // it was.
  Anim().busyItems.insert("p1");
  const Vec2 held = Where(Find("p1"));
  Frame(pressPoint_ + Vec2(0.2f, 0.0f), "p1", true);
  Frame(pressPoint_ + Vec2(0.3f, 0.0f), "p1", true);
  EXPECT_FLOAT_EQ(Where(Find("p1")).x, held.x);
}

TEST_F(JigsawPlayTest, AWrongDropIsReportedAndReturnsAsAsked) {
  record_.ItemAnim = "jigsawrec";
  LayBoard();
  // One wrong drop. The expected place depends on the return option and on whether the item
  // animation takes the move over from the game.
  struct Case {
    const char* parameters;
    bool animMoves;
    Vec2 drop;       // where the item is let go
    Vec2 expected;   // where it ends; (-1, -1) the pick-up place
  };
  // In the last case the item is 100 pixels wide and must end with its right edge on the volume's
  // border at 0.5, so its left edge goes to 0.5 - 100 / 1366, about 0.427. Its height on the
  // screen is already inside and stays 0.5. In the third case the animation accepts the return but
  // moves nothing here, so the item is still at the drop.
  const Case cases[] = {
      {"", false, Px(300, 600), Px(300, 600)},
      {"EnableDragReturn", false, Px(300, 600), Vec2(-1, -1)},
      {"EnableDragReturn", true, Px(300, 600), Px(300, 600)},
      // Inside the volume (the left half) it stays; outside it is pushed into it.
      {"ConstrainDragReturn", false, Px(300, 600), Px(300, 600)},
      {"ConstrainDragReturn", false, Vec2(0.6f, 0.5f), Vec2(0.5f - 100.0f / 1366.0f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + (c.animMoves ? " anim" : ""));
    // The recorder's settings carry over from one game to the next, so what the previous case took
    // is cleared first.
    Anim().takes.clear();
    if (c.animMoves) Anim().takes.insert("move");
    // A single angle switches rotation off, so the piece can only be wrong by its place. With
    // empty parameters the text starts with a comma, which the parser accepts.
    Start(c.parameters + std::string(",RotateAngles[1]"));
    // The scatter put it on a waypoint; a drop far from home is wrong.
    Press("p3");
    const Vec2 start = pressStart_;
    DragTo("p3", c.drop);
    EXPECT_FALSE(PieceOf("p3")->placed);
    EXPECT_TRUE(PieceOf("p3")->wrongPending);
    Frame(Vec2(0.99f, 0.99f), "", false);
    EXPECT_EQ(CountJournal("wrong p3"), 1);
    journal_.clear();
    // A negative x isn't a place on the screen, so it can stand for the pick-up place, which is
    // known only after the scatter.
    const Vec2 expected = c.expected.x < 0 ? start : c.expected;
    EXPECT_NEAR(Where(Find("p3")).x, expected.x, 1e-4f);
    EXPECT_NEAR(Where(Find("p3")).y, expected.y, 1e-4f);
    if (c.animMoves) {
      // The game still chose the pick-up place as the target; it only left the movement to the
      // animation.
      EXPECT_NEAR(Anim().lastTarget.x, start.x, 1e-5f);
    }
    // The wrong drop takes the piece out of the held layer and back to its loose one.
    EXPECT_EQ(Find("p3")->GetLayer(), PieceOf("p3")->layer - 1);
  }
}

TEST_F(JigsawPlayTest, AClickTurnsThePieceBackAboutThePointerAndEvaluatesItInPlace) {
  // One step forward at home: the room shows a puzzle in progress, which is kept.
  Find("p2")->SetRotation(90.0f, hom::RotationTarget::kItem);
  // Four angles make steps of 90 degrees, so the item's 90 reads as step 1. The piece is at home
  // but turned, which keeps it loose.
  Start("RotateAngles[4]");
  ASSERT_EQ(PieceOf("p2")->rotation, 1);
  ASSERT_FALSE(PieceOf("p2")->placed);
  Press("p2");
  // Letting go where the button went down is a click, not a drop. It turns the piece one step
  // back, from 1 to 0, and the piece is then judged where it stands.
  Frame(pressPoint_, "p2", false);
  EXPECT_EQ(PieceOf("p2")->rotation, 0);
  EXPECT_FLOAT_EQ(Find("p2")->GetRotation(), 0.0f);
  EXPECT_TRUE(PieceOf("p2")->placed);
  EXPECT_FLOAT_EQ(Where(Find("p2")).x, PieceOf("p2")->home.x);

  // Clicked off its centre: the centre turns a quarter about the pointer, with the screen's
  // aspect (the same length in pixels, at right angles).
  const Vec2 before = Centre("p3");
  // The pivot lies 30 pixels left of the centre, so the arm from pivot to centre is (30, 0) in
  // pixels.
  const Vec2 pivot = before + Px(-30, 0);
  const Vec2 pivotCopy = pivot;
  // One step back from 0 wraps round to 3, which is 270 degrees.
  game_->RotatePiece(PieceOf("p3"), &pivotCopy, -1);
  EXPECT_EQ(PieceOf("p3")->rotation, 3);
  const Vec2 armBefore = (before - pivot);
  const Vec2 armAfter = (Centre("p3") - pivot);
  // Positions are fractions of a 1366 by 768 screen, so lengths are compared in pixels. A quarter
  // turn on the bare fractions would shrink the 30 pixel arm to about 17.
  const float lengthBefore = std::hypot(armBefore.x * 1366.0f, armBefore.y * 768.0f);
  const float lengthAfter = std::hypot(armAfter.x * 1366.0f, armAfter.y * 768.0f);
  EXPECT_NEAR(lengthAfter, lengthBefore, 0.01f);
  // The dot product of the two arms is 0 at a right angle. For arms of 30 pixels, 0.5 out of 900
  // allows an error of about 0.03 degrees.
  EXPECT_NEAR(armBefore.x * 1366.0f * armAfter.x * 1366.0f + armBefore.y * 768.0f * armAfter.y * 768.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(Find("p3")->GetRotation(), 270.0f);
}

TEST_F(JigsawPlayTest, AnItemAnimationTakingTheTurnLeavesTheItemInPlace) {
  record_.ItemAnim = "jigsawrec";
  Anim().takes.insert("rotate");
  Start("RotateAngles[4]");
  const Vec2 before = Where(Find("p3"));
  const Vec2 pivot = Centre("p3") + Px(-30, 0);
  // Set by hand to the last step, so that one step forward has to wrap to 0.
  PieceOf("p3")->rotation = 3;
  game_->RotatePiece(PieceOf("p3"), &pivot, 1);
  EXPECT_EQ(PieceOf("p3")->rotation, 0);
  // Since the animation takes the turn, the game doesn't move the item about the pivot itself. It
  // passes on the pivot and both angles, and the target after 270 is 0, not 360.
  EXPECT_FLOAT_EQ(Where(Find("p3")).x, before.x);
  EXPECT_NEAR(Anim().lastPivot.x, pivot.x, 1e-6f);
  EXPECT_FLOAT_EQ(Anim().lastFrom, 270.0f);
  EXPECT_FLOAT_EQ(Anim().lastTo, 0.0f);
}

TEST_F(JigsawPlayTest, DecoysNeverCountAndTheItemStatesSayWhatEachPieceIs) {
  Start();
  uint32_t flags = 0;
  EXPECT_TRUE(game_->GetItemState(Find("d"), &flags));
  EXPECT_EQ(flags, 4u);
  // The decoy is dropped exactly where it was laid and still isn't placed.
  game_->PlacePieceInSlot(PieceOf("d"), 0);
  EXPECT_FALSE(PieceOf("d")->placed);
  flags = 0;
  EXPECT_TRUE(game_->GetItemState(Find("p1"), &flags));
  EXPECT_EQ(flags, 1u);
  // An item that belongs to no piece gets false as its answer. A known item gets true even when
  // the caller passes no place for the flags.
  auto extra = std::make_unique<FakeItem>(&room_);
  extra->Init("other", "", 0, 0, 10, 10, 1, "");
  EXPECT_FALSE(game_->GetItemState(extra.get(), &flags));
  EXPECT_TRUE(game_->GetItemState(Find("p1"), nullptr));
  for (const char* name : {"p1", "p2", "p3", "p4"}) game_->PlacePieceInSlot(PieceOf(name), 0);
  Frame(Vec2(0.99f, 0.99f), "", false);
  // The check that finds the puzzle solved ends the round but still answers false. The four real
  // pieces are enough for that; the decoy stays loose.
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsRoundEnded());
}

TEST_F(JigsawPlayTest, HasSaveDataFollowsAlwaysReshuffle) {
  Start();
  EXPECT_TRUE(game_->HasSaveData());
  // With this option the pieces are scattered at each start, so the game reports no arrangement to
  // keep.
  Start("AlwaysReshuffle");
  EXPECT_FALSE(game_->HasSaveData());
}

TEST_F(JigsawPlayTest, RemovingTheHeldPieceLeavesAGameThatCanStillBeWon) {
  Away("p1", Px(600, 500));
  Start();
  WithUI();
  // The find list must be switched on before InitUI, which fills it. All five names are listed,
  // the decoy's among them.
  ui_->hasFindList = true;
  game_->InitUI();
  EXPECT_EQ(ui_->names.size(), 5u);
  Press("p1");
  ASSERT_EQ(game_->GetDragSlot(0).held, PieceOf("p1"));
  // The small movement turns the hold into a drag, so the piece is removed at the busiest moment.
  Frame(pressPoint_ + Vec2(0.05f, 0.0f), "p1", true);
  ASSERT_TRUE(game_->GetDragSlot(0).dragging);
  // Removing the piece takes its item out of the room and its name off the list and empties the
  // drag slot.
  game_->RemovePiece(PieceOf("p1"));
  EXPECT_EQ(Find("p1"), nullptr);
  EXPECT_EQ(game_->GetDragSlot(0).held, nullptr);
  EXPECT_FALSE(game_->GetDragSlot(0).dragging);
  EXPECT_EQ(game_->GetPieces().size(), 4u);
  EXPECT_EQ(ui_->names.size(), 4u);
  // Two idle frames run after the removal to show that neither the tracker nor the slot still
  // needs the piece.
  Frame(Vec2(0.99f, 0.99f), "", false);
  Frame(Vec2(0.99f, 0.99f), "", false);
  for (const char* name : {"p2", "p3", "p4"}) game_->PlacePieceInSlot(PieceOf(name), 0);
  Frame(Vec2(0.99f, 0.99f), "", false);
  // Only the round's end matters here. Three placed pieces now win, as the removed one no longer
  // counts.
  game_->CheckGameOver();
  EXPECT_TRUE(game_->IsRoundEnded());
}

TEST_F(JigsawPlayTest, WhileAPieceIsHeldNoHintNoWinAndTheButtonsAreLocked) {
  Away("p1", Px(600, 500));
  Start();
  WithUI();
  for (const char* name : {"p2", "p3", "p4"}) game_->PlacePieceInSlot(PieceOf(name), 0);
  Press("p1");
  ASSERT_TRUE(game_->IsAnyPieceHeld());
  EXPECT_TRUE(ui_->locked);
  // The held piece is put home and marked placed by hand. All four now look solved, so the hold
  // alone is what stops the hint and the win.
  Away("p1", PieceOf("p1")->home);
  PieceOf("p1")->placed = true;
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  EXPECT_FALSE(game_->TryHint());
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
}

TEST_F(JigsawPlayTest, AHintGlidesOnePieceHomeAndPlacesItWhenTheGlideEnds) {
  Away("p3", Px(600, 500));
  Start();
  // With the others placed, p3 is the only piece a hint can choose, so the test doesn't depend on
  // how one is picked.
  for (const char* name : {"p1", "p2", "p4"}) game_->PlacePieceInSlot(PieceOf(name), 0);
  // This only answers whether a hint is possible. Had it begun the glide, the next call would
  // return 0.
  EXPECT_TRUE(game_->TryHint());
  EXPECT_EQ(game_->ShowHint(nullptr), 2);
  EXPECT_EQ(game_->GetHintPiece(), PieceOf("p3"));
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint p3"});
  EXPECT_EQ(game_->GetQueuedStepCount(), 1u);
  // The item is inactive during the glide, before the piece counts as placed.
  EXPECT_FALSE(Find("p3")->IsActive());
  EXPECT_FALSE(game_->TryHint());
  // No other candidate while it glides.
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  // The loop stops after 300 frames of 0.05 seconds, 15 seconds in all, so a glide that doesn't
  // end fails the test instead of hanging it.
  for (int i = 0; i < 300 && game_->GetQueuedStepCount() > 0; ++i) Frame(Vec2(0.99f, 0.99f), "", false, 0.05f);
  EXPECT_EQ(game_->GetQueuedStepCount(), 0u);
  EXPECT_EQ(game_->GetHintPiece(), nullptr);
  EXPECT_TRUE(PieceOf("p3")->placed);
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct p3"), 1);
  // Only the decoy is still loose, and it gets no hint.
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
}

TEST_F(JigsawPlayTest, TheWinHidesThePlacedPiecesAndAsksForAClick) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  record_.ItemAnim = "jigsawrec";
  record_.ClickContinue = true;
  Start();
  // Three of four pieces are placed first to show that the round goes on until the last real one
  // is in.
  for (const char* name : {"p1", "p2", "p3"}) game_->PlacePieceInSlot(PieceOf(name), 0);
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
  game_->PlacePieceInSlot(PieceOf("p4"), 0);
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsRoundEnded());
  // Each placed piece is handed to the animation to be hidden exactly once; the decoy, which isn't
  // part of the picture, is left out.
  for (const char* name : {"p1", "p2", "p3", "p4"}) EXPECT_EQ(CountAnim(std::string("hide ") + name + " 1"), 1) << name;
  EXPECT_EQ(CountAnim("hide d 1"), 0);
  EXPECT_NE(std::find(room_.journal.begin(), room_.journal.end(), "message CLICK_TO_CONTINUE 4.000000"),
            room_.journal.end());
  ASSERT_TRUE(game_->IsEffectRunning(false));
  // The round has ended, but the game isn't over while the end delay runs. CheckGameOver answers
  // true only after the effect has been skipped and the delay reports that it is done.
  EXPECT_FALSE(game_->CheckGameOver());
  game_->SkipActiveEffect(true);
  for (int tick = 0; tick < 50 && !game_->IsEndDelayDone(); ++tick) game_->Tick(0.1f);
  ASSERT_TRUE(game_->IsEndDelayDone());
  EXPECT_TRUE(game_->CheckGameOver());
  // The game goes before the presentation and the delay factory are reset, as both are shared and
  // would otherwise carry this test's set-up into the next.
  game_->EndGame();
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(JigsawPlayTest, AnOutsideWinGlidesTheLoosePiecesHomeOrPutsThemThereAtOnce) {
  // The probe lets the test choose between the two ways of finishing: pieces that glide home and
  // pieces that are put there at once.
  struct Probe : ProbeJigsaw {
    using ProbeJigsaw::ProbeJigsaw;
    bool AnimatesFinish() override { return animates; }
    bool animates = true;
  };
  LayBoard();
  for (bool animates : {true, false}) {
    SCOPED_TRACE(animates);
    record_.Parameters.Parse("RotateAngles[4]", true);
    // The first pass has no game yet. In the second, the old one is ended before the assignment
    // below destroys it.
    if (game_) game_->EndGame();
    auto probe = std::make_unique<Probe>(&room_, &journal_);
    probe->animates = animates;
    game_ = std::move(probe);
    game_->Setup(&record_);
    game_->StartGame();
    journal_.clear();
    game_->Win();
    for (const char* name : {"p1", "p2", "p3", "p4"}) {
      SCOPED_TRACE(name);
      // The state changes at once in both ways: even while the items still glide, their pieces are
      // placed, upright and inactive.
      EXPECT_TRUE(PieceOf(name)->placed);
      EXPECT_EQ(PieceOf(name)->rotation, 0);
      EXPECT_FALSE(Find(name)->IsActive());
      EXPECT_EQ(PieceOf(name)->correctPending, animates);
    }
    EXPECT_FALSE(PieceOf("d")->placed);
    // One queued step carries all the gliding pieces together; without animation nothing is
    // queued.
    EXPECT_EQ(game_->GetQueuedStepCount(), animates ? 1u : 0u);
    if (!animates) {
      EXPECT_FLOAT_EQ(Where(Find("p2")).x, PieceOf("p2")->home.x);
    }
    for (int i = 0; i < 300 && game_->GetQueuedStepCount() > 0; ++i) Frame(Vec2(0.99f, 0.99f), "", false, 0.05f);
    Frame(Vec2(0.99f, 0.99f), "", false);
    EXPECT_FLOAT_EQ(Where(Find("p2")).x, PieceOf("p2")->home.x);
    // Only pieces that glide home are reported afterwards. Those put there at once leave no report
    // pending.
    EXPECT_EQ(CountJournal("correct p2"), animates ? 1 : 0);
  }
}

TEST_F(JigsawPlayTest, ATopmostHeldPieceIsDrawnAfterTheUIUnlessAPopupIsOpen) {
  Away("p1", Px(600, 500));
  Start("DragTopmost");
  Press("p1");
  ASSERT_NE(game_->GetDragSlot(0).held, nullptr);
  // The scene pass leaves the held item hidden and the UI pass shows it again, so the two must run
  // in this order in each frame. The other pieces aren't touched.
  game_->Render(Vec2(), 1.0f);
  EXPECT_FALSE(Find("p1")->IsVisible());
  EXPECT_TRUE(Find("p2")->IsVisible());
  game_->RenderUI(Vec2(), 1.0f);
  EXPECT_TRUE(Find("p1")->IsVisible());
  // A popup shown (or waiting) keeps it in the scene.
  for (int32_t hom::HOMPopupManager::*count :
       {&hom::HOMPopupManager::pendingPopups, &hom::HOMPopupManager::visiblePopups}) {
    // Each counter alone, waiting or visible, must be enough to keep the item in the scene pass.
    hom::HOMPopupManager::Instance().*count = 1;
    game_->Render(Vec2(), 1.0f);
    EXPECT_TRUE(Find("p1")->IsVisible());
    game_->RenderUI(Vec2(), 1.0f);
    EXPECT_TRUE(Find("p1")->IsVisible());
    // The popup manager is shared between tests, so the counter goes back to 0.
    hom::HOMPopupManager::Instance().*count = 0;
  }
}

TEST_F(JigsawPlayTest, TheGameClosesCleanlyWhileAPieceIsHeld) {
  Away("p1", Px(600, 500));
  Start();
  Press("p1");
  Frame(pressPoint_ + Vec2(0.05f, 0.0f), "p1", true);
  ASSERT_TRUE(game_->GetDragSlot(0).dragging);
  // Ending in the middle of a drag clears the slot, gives up the tracker and takes the forced glow
  // off the item, which belongs to the room and lives on after the game.
  game_->EndGame();
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(game_->GetTrackerId(), 0);
  EXPECT_EQ(game_->GetDragSlot(0).held, nullptr);
  EXPECT_FALSE(Glows(Find("p1")));
  game_.reset();
}

}  // namespace
}  // namespace jigsaw_test
