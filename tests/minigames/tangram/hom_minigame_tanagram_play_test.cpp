// Playing the tangram with the scripted mouse: a click (also a tap between two frames) turns a
// piece, a drag drops it (snapped onto the layout or left where it fell), the progress, the layers
// and buttons while a piece is held, the turn through the item animation, hints, the win and the
// effects.
#include "minigames/tangram/hom_minigame_tanagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "tests/minigames/tangram/tangram_game_fixture.h"

namespace tangram_test {
namespace {

using hom::HOMTanagramPiece;

class TangramPlayTest : public TangramGameFixture {
 protected:
  // Every piece turned upright and dragged onto its solution by the mouse.
  void SolveByMouse() {
    for (HOMTanagramPiece* piece : game_->GetPieces()) {
      TurnTo(piece, 0);
      DragTo(piece, piece->GetHomePosition());
    }
  }
};

TEST_F(TangramPlayTest, AShortMoveTurnsThePieceAndALongerOneDropsIt) {
  struct Case {
    Vec2 moved;
    bool turns;
  };
  // The threshold is 4 pixels of the width on both axes, so 3 pixels down already drop.
  const Case cases[] = {
      {Px(3, 0), true}, {Px(-3, 0), true}, {Px(0, 2), true}, {Px(5, 0), false}, {Px(0, 3), false}, {Px(3, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.moved.x * 1366.0f) + "," + std::to_string(c.moved.y * 768.0f));
    Start();
    HOMTanagramPiece* piece = Piece(1);
    const int step = piece->GetRotationStep();
    const Vec2 before = Where(piece);
    Click(piece, c.moved);
    EXPECT_EQ(game_->GetHeldPiece(), nullptr);
    EXPECT_EQ(piece->GetRotationStep(), c.turns ? (step + 1) % 8 : step);
    EXPECT_FLOAT_EQ(piece->GetRotation(), piece->GetRotationStep() * 360.0f / 8.0f);
    // The piece follows the pointer either way.
    EXPECT_NEAR(Where(piece).x, before.x + c.moved.x, 1e-5f);
    EXPECT_NEAR(Where(piece).y, before.y + c.moved.y, 1e-5f);
    EXPECT_FALSE(piece->IsPlaced());
  }
}

TEST_F(TangramPlayTest, ATapPressedAndReleasedBetweenTwoFramesTurnsThePiece) {
  Start();
  HOMTanagramPiece* piece = Piece(1);
  const int step = piece->GetRotationStep();
  const Vec2 at = Grip(piece);
  // A press on the backdrop is no tap on a piece.
  Mouse().MouseMove(0, at);
  game_->OnItemMouseDown(room_.FindItem("backdrop", hom::NeighbourSearch::kThisRoom));
  Frame(at, false);
  EXPECT_EQ(game_->GetHeldPiece(), nullptr);
  // The holder hands the press on; the button is up again before the game's next frame.
  game_->OnItemMouseDown(piece);
  Frame(at, false);
  EXPECT_EQ(game_->GetHeldPiece(), piece) << "the tap takes the piece";
  Frame(at, false);
  EXPECT_EQ(game_->GetHeldPiece(), nullptr);
  EXPECT_EQ(piece->GetRotationStep(), (step + 1) % 8) << "and turns it";
  Frame(at, false);
  EXPECT_EQ(piece->GetRotationStep(), (step + 1) % 8) << "once";
}

TEST_F(TangramPlayTest, TheProgressIsTheShareOfCellsCoveredOnceAndTheBarFollowsEachPickUpAndDrop) {
  Start();
  WithUI();
  const auto expectShare = [this](int covered, int cells, const char* when) {
    int done = -1;
    int total = -1;
    const float share = static_cast<float>(covered) / static_cast<float>(cells);
    EXPECT_FLOAT_EQ(game_->GetProgress(&done, &total), share) << when;
    EXPECT_EQ(done, covered) << when;
    EXPECT_EQ(total, cells) << when;
    EXPECT_FLOAT_EQ(ui_->bar, share) << when << ": the bar refreshed";
  };
  game_->InitUI();
  expectShare(0, 3, "scattered");
  // The square covers one cell of three, the piece of two elements the other two.
  TurnTo(Piece(1), 0);
  DragTo(Piece(1), Piece(1)->GetHomePosition());
  expectShare(1, 3, "the square placed");
  TurnTo(Piece(0), 0);
  DragTo(Piece(0), Piece(0)->GetHomePosition());
  expectShare(3, 3, "both placed");
  Press(Grip(Piece(1)));
  expectShare(2, 3, "the square taken up again");
  Frame(Px(1200, 150), false);
  expectShare(2, 3, "the square dropped where nothing fits");

  // Two squares on one cell cover it twice: neither counts.
  record_.CustomData = "Trio";
  Start();
  WithUI();
  for (HOMTanagramPiece* piece : game_->GetPieces()) TurnTo(piece, 0);
  DragTo(Piece(0), Piece(1)->GetHomePosition());
  expectShare(1, 3, "one square on another's cell");
  DragTo(Piece(1), Piece(1)->GetHomePosition());
  expectShare(0, 3, "two squares on one cell");
}

TEST_F(TangramPlayTest, DraggingEveryPieceOntoItsSolutionWinsAtTheNextCheck) {
  Start();
  WithUI();
  SolveByMouse();
  for (const HOMTanagramPiece* piece : game_->GetPieces()) {
    EXPECT_TRUE(piece->IsPlaced()) << piece->GetName();
  }
  EXPECT_FALSE(game_->IsRoundEnded());
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsRoundEnded());

  // Two squares on each other's solutions win as well: only the cells count.
  record_.CustomData = "Trio";
  Start();
  const Vec2 first = Piece(0)->GetHomePosition();
  const Vec2 second = Piece(1)->GetHomePosition();
  for (HOMTanagramPiece* piece : game_->GetPieces()) TurnTo(piece, 0);
  DragTo(Piece(0), second);
  DragTo(Piece(1), first);
  DragTo(Piece(2), Piece(2)->GetHomePosition());
  game_->CheckGameOver();
  EXPECT_TRUE(game_->IsRoundEnded());
}

TEST_F(TangramPlayTest, AHeldPieceLocksTheButtonsAndComesToTheFrontLayer) {
  Start("EnableFX");
  WithUI();
  SolveByMouse();
  HOMTanagramPiece* piece = Piece(1);
  Press(Grip(piece));
  ASSERT_EQ(game_->GetHeldPiece(), piece);
  EXPECT_TRUE(ui_->locked);
  EXPECT_EQ(piece->GetLayer(), -4);
  EXPECT_EQ(Piece(0)->GetLayer(), -2);
  EXPECT_EQ(game_->GetTangramLayout()->GetLayer(), -1);
  // Taken off the layout.
  EXPECT_FALSE(piece->IsPlaced());
  EXPECT_FALSE(game_->IsComplete());

  // Dropped where nothing fits: it stays there, unplaced, and the buttons come back.
  const Vec2 far = Px(1200, 150);
  Frame(far, true);
  Frame(far, false);
  EXPECT_EQ(game_->GetHeldPiece(), nullptr);
  EXPECT_FALSE(ui_->locked);
  EXPECT_FALSE(piece->IsPlaced());
  EXPECT_NEAR(Grip(piece).x, far.x, 1e-5f);
  EXPECT_NEAR(Grip(piece).y, far.y, 1e-5f);
  game_->CheckGameOver();
  EXPECT_FALSE(game_->IsRoundEnded());

  // Dropped out of the play area, it is clamped back in.
  Press(Grip(piece));
  Frame(Px(1365, 767), true);
  Frame(Px(1365, 767), false);
  EXPECT_LE(Where(piece).x + piece->GetSize().x, 1.0f + 1e-5f);
  EXPECT_LE(Where(piece).y + piece->GetSize().y, 1.0f + 1e-5f);
}

// An effect that notes its start.
class NotedEffect : public hom::HOMEffect {
 public:
  NotedEffect(const hom::EffectInfo* info, std::vector<std::string>* journal) : HOMEffect(info), journal_(journal) {}
  void Start() override {
    journal_->push_back(GetRecord()->Name);
    HOMEffect::Start();
  }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(TangramPlayTest, WithEnableFXTheLinkEffectPlaysAtEveryDropAndTheDetachEffectAtEveryPickUp) {
  std::vector<std::string> effects;
  hom::HOMEffectFactory::Instance().Register(
      "noted",
      [&effects](const hom::EffectInfo* info) {
        return std::unique_ptr<hom::HOMEffect>(std::make_unique<NotedEffect>(info, &effects));
      },
      hom::HOMEffectFactory::Present::kReplace);
  const auto table = WriteAndReadTable<hom::EffectData>(
      dir, R"({ { Name = "tg_onlink", Type = "noted" }, { Name = "tg_ondetach", Type = "noted" } })");
  hom::HOMEffectManager::Instance().UseEffectTable(table.get());
  for (const bool fx : {false, true}) {
    SCOPED_TRACE(fx);
    effects.clear();
    Start(fx ? "EnableFX" : "");
    EXPECT_EQ(game_->AreEffectsOn(), fx);
    HOMTanagramPiece* piece = Piece(1);
    // A drop that fits nowhere, then one onto the solution.
    DragTo(piece, Px(1100, 150));
    EXPECT_FALSE(piece->IsPlaced());
    TurnTo(piece, 0);
    DragTo(piece, piece->GetHomePosition());
    EXPECT_TRUE(piece->IsPlaced());
    const auto count = [&](const std::string& name) { return std::count(effects.begin(), effects.end(), name); };
    // Every drop and every turn ends in a drop.
    EXPECT_EQ(count("tg_onlink"), fx ? count("tg_ondetach") : 0);
    EXPECT_GE(count("tg_ondetach"), fx ? 2 : 0);
  }
  End();
  hom::HOMEffectManager::Instance().Reset();
  hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
  hom::HOMEffectFactory::Instance().Reset();
}

TEST_F(TangramPlayTest, WithTheItemAnimationAClickTurnsAboutThePointerAndTheEndingAngleGivesTheStep) {
  record_.ItemAnim = "tangramrec";
  Turns().takes.insert("rotate");
  Start();
  HOMTanagramPiece* piece = Piece(1);
  piece->SetRotation(2);
  const Vec2 at = Grip(piece);
  Click(piece);
  EXPECT_EQ(Turns().calls.back(), "rotate tg_piece002");
  EXPECT_FLOAT_EQ(Turns().from, 90.0f);
  EXPECT_FLOAT_EQ(Turns().to, 135.0f);
  EXPECT_EQ(Turns().pivot, at);
  // The animation turns the item; until it ends the piece keeps the angle it had.
  EXPECT_FLOAT_EQ(piece->GetRotation(), 90.0f);
  piece->SetRotation(140.0f, hom::RotationTarget::kItem);
  Turns().events[1].Notify(piece);
  EXPECT_EQ(piece->GetRotationStep(), 3);
  EXPECT_FLOAT_EQ(piece->GetRotation(), 135.0f);

  // Turned onto its solution by the animation, it is placed when the turn ends.
  piece->SetRotation(7);
  piece->SetPosition(piece->GetHomePosition(), hom::Placement::kAbsolute);
  Click(piece);
  EXPECT_FALSE(piece->IsPlaced());
  piece->SetRotation(360.0f, hom::RotationTarget::kItem);
  Turns().events[1].Notify(piece);
  EXPECT_EQ(piece->GetRotationStep(), 0);
  EXPECT_TRUE(piece->IsPlaced());

  // An animation that refuses leaves the turn to the game.
  Turns().takes.clear();
  Click(piece);
  EXPECT_EQ(piece->GetRotationStep(), 1);
  EXPECT_FLOAT_EQ(piece->GetRotation(), 45.0f);
}

TEST_F(TangramPlayTest, TheHintSendsAMisplacedPieceHomeAndAnswersNothingOnceAllAreHome) {
  record_.CustomData = "Trio";
  Start();
  for (HOMTanagramPiece* piece : game_->GetPieces()) TurnTo(piece, 0);
  // The first square on the second's solution: placed, but elsewhere; the others at home.
  DragTo(Piece(0), Piece(1)->GetHomePosition());
  DragTo(Piece(2), Piece(2)->GetHomePosition());
  ASSERT_TRUE(Piece(0)->IsPlaced());
  // Only the first two can be hinted; whichever is taken ends placed at home.
  std::vector<std::string> hinted;
  for (int i = 0; i < 2; ++i) {
    std::vector<Vec2> before;
    for (const HOMTanagramPiece* piece : game_->GetPieces()) before.push_back(Where(piece));
    EXPECT_EQ(game_->ShowHint(nullptr), 2);
    for (size_t p = 0; p < 3; ++p) {
      if (Where(Piece(p)) == before[p]) continue;
      hinted.push_back(Piece(p)->GetName());
      EXPECT_TRUE(Piece(p)->IsPlaced());
      EXPECT_NEAR(Where(Piece(p)).x, Piece(p)->GetHomePosition().x, 1.0f / 1366.0f);
    }
  }
  std::sort(hinted.begin(), hinted.end());
  EXPECT_EQ(hinted, std::vector<std::string>({"tg_piece001", "tg_piece002"}));
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  game_->CheckGameOver();
  EXPECT_TRUE(game_->IsRoundEnded());
}

TEST_F(TangramPlayTest, TheWinSendsEveryPieceHomeAtOnceOrThroughTheAnimationsEvents) {
  Start();
  game_->OnWin();
  for (const HOMTanagramPiece* piece : game_->GetPieces()) {
    EXPECT_TRUE(piece->IsPlaced());
    EXPECT_EQ(piece->GetRotationStep(), 0);
  }
  EXPECT_TRUE(game_->IsComplete());

  record_.ItemAnim = "tangramrec";
  Turns().takes = {"move", "rotate"};
  Start();
  game_->OnWin();
  EXPECT_EQ(std::count(Turns().calls.begin(), Turns().calls.end(), "move tg_piece001"), 1);
  EXPECT_EQ(Turns().target, Piece(1)->GetHomePosition());
  EXPECT_FALSE(game_->IsComplete());
  // The animation brings each piece home and upright; their events place them.
  for (HOMTanagramPiece* piece : game_->GetPieces()) {
    // The move ends while the turn still runs: nothing is placed yet.
    Turns().busy.insert(piece->GetName());
    piece->SetPosition(piece->GetHomePosition(), hom::Placement::kAbsolute);
    Turns().events[0].Notify(piece);
    piece->SetRotation(0.0f, hom::RotationTarget::kItem);
    EXPECT_FALSE(piece->IsPlaced());
    Turns().busy.clear();
    Turns().events[1].Notify(piece);
    EXPECT_TRUE(piece->IsPlaced());
  }
  EXPECT_TRUE(game_->IsComplete());
}

// A drop asks the animation in mode 3: a piece it animates in that mode alone is not placed.
TEST_F(TangramPlayTest, ADropAsksTheAnimationInModeThree) {
  record_.ItemAnim = "tangramrec";
  Turns().takes = {"move"};
  Start();
  game_->OnWin();
  HOMTanagramPiece* piece = Piece(1);
  piece->SetPosition(piece->GetHomePosition(), hom::Placement::kAbsolute);
  piece->SetRotation(0.0f, hom::RotationTarget::kItem);
  Turns().busy.insert(piece->GetName());
  Turns().busyModes = {3};
  Turns().events[0].Notify(piece);
  EXPECT_FALSE(piece->IsPlaced());
  Turns().busyModes = {1};
  Turns().events[0].Notify(piece);
  EXPECT_TRUE(piece->IsPlaced());
}

TEST_F(TangramPlayTest, TheHoveredPieceGlowsUntilThePointerLeavesItAndTheFinishPutsItOut) {
  Start();
  HOMTanagramPiece* piece = Piece(0);
  Frame(Grip(piece), false);
  EXPECT_EQ(game_->GetHoveredPiece(), piece);
  EXPECT_TRUE(piece->IsGlowForced());
  EXPECT_EQ(game_->OnItemClicked(piece), 1);
  EXPECT_EQ(game_->OnItemClicked(Piece(1)), 0);
  Frame(Px(5, 5), false);
  EXPECT_EQ(game_->GetHoveredPiece(), nullptr);
  EXPECT_FALSE(piece->IsGlowForced());
  Frame(Grip(piece), false);
  // A stopped round takes no clicks.
  game_->Stop();
  EXPECT_EQ(game_->OnItemClicked(piece), 0);
  game_->FinishGame();
  EXPECT_FALSE(piece->IsGlowForced());
  EXPECT_FALSE(piece->IsHighlighted());
}

TEST_F(TangramPlayTest, LeavingAndOpeningAgainScattersAnew) {
  Start();
  SolveByMouse();
  End();
  Start();
  for (const HOMTanagramPiece* piece : game_->GetPieces()) EXPECT_FALSE(piece->IsPlaced());
  EXPECT_FALSE(game_->IsComplete());
}

}  // namespace
}  // namespace tangram_test
