// The multi-round jigsaw over the jigsaw fixture: the backgrounds "bg1" (stage 1) and "bg2"
// (stage 2), the stage-1 pieces p1 and p2, the stage-2 pieces p3 and p4 (p4 blocked by p3 of its
// own stage and by p1 of the first), all at home unless moved; "HIDE_ITEM" and "SHOW_ITEM" are
// recorded with the item they ran on, and hide or show it at once.
#include "minigames/jigsaws/hom_minigame_multiround_jigsaw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"
#include "tests/support/probe_actions.h"

namespace jigsaw_test {
namespace {

// Takes the place of the room's HIDE_ITEM action. The line is journaled before the visibility
// changes, a null target is written as "none", and a probe action is returned in either case.
std::unique_ptr<hom::HOMAction> RecordHide(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  ProbeJournal().push_back("HIDE_ITEM " + (target ? target->GetName() : std::string("none")));
  if (target) target->SetVisible(false);
  return CreateProbeNow(target, record, room);
}

std::unique_ptr<hom::HOMAction> RecordShow(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  ProbeJournal().push_back("SHOW_ITEM " + (target ? target->GetName() : std::string("none")));
  if (target) target->SetVisible(true);
  return CreateProbeNow(target, record, room);
}

// The actions recorded since the last call, the probes' own lines left out.
std::vector<std::string> TakeShownAndHidden() {
  std::vector<std::string> ran;
  for (const std::string& line : ProbeJournal()) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test: "HIDE_ITEM bg1" is kept, while a line with those words further in is not.
    if (line.rfind("HIDE_ITEM ", 0) == 0 || line.rfind("SHOW_ITEM ", 0) == 0) ran.push_back(line);
  }
  ProbeJournal().clear();
  return ran;
}

// The multi-round jigsaw with its reports journaled as the probe jigsaw does.
class ProbeMultiRound : public hom::HOMMinigameMultiRoundJigsaw {
 public:
  // The journal is borrowed, not owned: it must outlive the game, which writes to it on each
  // report.
  ProbeMultiRound(hom::HOMRoom* room, std::vector<std::string>* journal)
      : HOMMinigameMultiRoundJigsaw(room), journal_(journal) {}
  // The line is written before the base class acts, so whatever the base class reports in turn is
  // journaled after it.
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName());
    HOMMinigameMultiRoundJigsaw::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameMultiRoundJigsaw::OnItemWrong(item);
  }

 private:
  std::vector<std::string>* journal_;
};

class MultiRoundJigsawTest : public JigsawFixture {
 protected:
  MultiRoundJigsawTest() {
    hom::HOMActionFactory& actions = hom::HOMActionFactory::Instance();
    // kReplace puts the recorders over anything already registered under these two names, so the
    // game under test reaches them by its usual action names.
    actions.Register("HIDE_ITEM", &RecordHide, hom::HOMActionFactory::Replace::kReplace);
    actions.Register("SHOW_ITEM", &RecordShow, hom::HOMActionFactory::Replace::kReplace);
    ProbeJournal().clear();
  }
  ~MultiRoundJigsawTest() override {
    // The game ends before the resets, so whatever ending it still runs finds the recorders
    // registered. The resets then keep them out of the tests that follow, as both registries are
    // shared by the whole process.
    EndCurrent();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
  }

  // p1 and p2 carry no data and so fall into stage 1. The two backgrounds name Bg and Round in
  // opposite order, and both orders must be read alike.
  void LayStages(const std::string& p4Data = "Round[2]|BlockedBy[p3,p1]") {
    Lay({"bg1|CustomData = \"Bg|Round[1]\"", "bg2|CustomData = \"Round[2]|Bg\"", "p1", "p2",
         "p3|CustomData = \"Round[2]\"", "p4|CustomData = \"" + p4Data + "\""});
  }
  // The cast holds because the game handed to MakeKind is a ProbeMultiRound. Parameters must be
  // given here, since they go in before StartGame.
  hom::HOMMinigameMultiRoundJigsaw& StartStages(const std::string& parameters = std::string()) {
    auto& game = static_cast<hom::HOMMinigameMultiRoundJigsaw&>(
        MakeKind(std::make_unique<ProbeMultiRound>(&room_, &journal_), parameters));
    game.StartGame();
    return game;
  }
  int StageOf(const std::string& name) const {
    // PieceOf gives null for a background or an unknown name, so this may be asked only for names
    // that became pieces.
    return static_cast<hom::HOMMultiRoundJigsawPiece*>(PieceOf(name))->stage;
  }
  // Drops the piece where its item stands; nothing is moved first. The frame afterwards is needed
  // because the report comes with it, not with the placing call.
  void Drop(const std::string& name) {
    Game()->PlacePieceInSlot(PieceOf(name), 0);
    Frame(Vec2(0.99f, 0.99f), "", false);
  }
  std::vector<std::string> Blockers(const std::string& name) const {
    return static_cast<hom::HOMOrderedJigsawPiece*>(PieceOf(name))->blockedBy;
  }
  void Away(const std::string& name, const Vec2& position) { Find(name)->SetPosition(position, hom::Placement::kAbsolute); }
};

TEST_F(MultiRoundJigsawTest, BackgroundEntriesAreTakenAndShownOnlyInTheFirstStage) {
  // Three entries carry the exact key Bg but two backgrounds come out: "missing" adds neither a
  // background nor a piece.
  Lay({"bg1|CustomData = \"Bg|Round[1]\"", "bg2|CustomData = \"Round[2]|Bg\"", "bg3|CustomData = \"bg|Round[2]\"",
       "missing|CustomData = \"Bg\"", "p1", "p3|CustomData = \"Round[2]\""});
  // Cleared after laying the room, so the count further down sees just what setting up and
  // starting the game stored.
  store_.lines.clear();
  hom::HOMMinigameMultiRoundJigsaw& game = StartStages();
  ASSERT_EQ(game.GetBackgrounds().size(), 2u);
  EXPECT_EQ(game.GetBackgrounds()[0].item.Get(), Find("bg1"));
  EXPECT_EQ(game.GetBackgrounds()[0].stage, 1);
  EXPECT_EQ(game.GetBackgrounds()[1].item.Get(), Find("bg2"));
  EXPECT_EQ(game.GetBackgrounds()[1].stage, 2);
  EXPECT_EQ(PieceOf("bg1"), nullptr);
  EXPECT_TRUE(Find("bg1")->IsVisible());
  EXPECT_FALSE(Find("bg2")->IsVisible());
  // Only the item whose flag changed is stored.
  EXPECT_EQ(std::count(store_.lines.begin(), store_.lines.end(), "record bg2"), 1);
  // The key is compared exactly: "bg" makes a piece of stage 2, left as the room shows it.
  ASSERT_NE(PieceOf("bg3"), nullptr);
  EXPECT_EQ(StageOf("bg3"), 2);
  EXPECT_TRUE(Find("bg3")->IsVisible());
  EXPECT_EQ(game.GetStage(), 1);
  // The three are bg3, p1 and p3.
  EXPECT_EQ(game.GetPieces().size(), 3u);
}

TEST_F(MultiRoundJigsawTest, PieceDataGivesStagesAndHandsTheRestToTheOrderedJigsaw) {
  // One row of piece data with the results expected from it. The sprite is the text before the
  // first bracket, so "Decoy|BlockedBy[p1]" gives "Decoy|BlockedBy". Without a stage key the stage
  // is 1; "Round[x]" has the key but no number and gives 0; "round[2]" is not the key, because its
  // case counts. The last two rows show that keys are also found inside nested brackets.
  struct Case {
    const char* data;
    const char* parameters;
    int stage;
    std::vector<std::string> blockers;
    bool decoy;
    const char* sprite;
  } const cases[] = {
      {"Round[2]", "", 2, {}, false, "Round"},
      {"Round[x]", "", 0, {}, false, "Round"},
      {"round[2]", "", 1, {}, false, "round"},
      {"BlockedBy[p1,p2]|Round[3]", "", 3, {"p1", "p2"}, false, "BlockedBy"},
      {"Decoy|BlockedBy[p1]", "", 1, {"p1"}, true, "Decoy|BlockedBy"},
      {"Decoy[Round[2]]", "", 2, {}, true, "Decoy"},
      {"_done[Round[2]|q[BlockedBy[p1]]]", "CustomCorrectSprite[1]", 2, {"p1"}, false, "_done"},
  };
  Lay({"p1"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Each row gets a game of its own, because the parameters differ between rows and are taken
    // when the game is made.
    hom::HOMMinigameJigsaw& game = MakeKind(std::make_unique<ProbeMultiRound>(&room_, &journal_), c.parameters);
    hom::ItemListEntry entry;
    entry.Item = "p1";
    entry.CustomData = c.data;
    std::unique_ptr<hom::HOMJigsawPiece> piece = game.CreatePiece();
    // The piece keeps a plain pointer to the entry. The entry is declared before the piece, so it
    // is destroyed after it.
    piece->entry = &entry;
    std::string name;
    std::string inner;
    hom::SplitCustomData(entry.CustomData, &name, &inner);
    game.ReadPieceData(piece.get(), name, inner);
    // The cast relies on CreatePiece of this game making the multi-round piece, which carries the
    // ordered jigsaw's blockers as well as its own stage.
    const auto* staged = static_cast<hom::HOMMultiRoundJigsawPiece*>(piece.get());
    EXPECT_EQ(staged->stage, c.stage);
    EXPECT_EQ(staged->blockedBy, c.blockers);
    EXPECT_EQ(piece->decoy, c.decoy);
    EXPECT_EQ(piece->correctSprite, c.sprite);
  }
}

TEST_F(MultiRoundJigsawTest, StagesArePlayedInTurnAndTheBackgroundsFollow) {
  LayStages();
  hom::HOMMinigameMultiRoundJigsaw& game = StartStages();
  EXPECT_TRUE(game.IsAlwaysReshuffle());
  // p3 has no blockers, so it is its stage alone that keeps it from being hinted.
  EXPECT_FALSE(game.CanHintPiece(PieceOf("p3")));
  // The item stands at its home, yet the drop is wrong while stage 1 is being played.
  Drop("p3");
  EXPECT_EQ(journal_, std::vector<std::string>{"wrong p3"});
  EXPECT_FALSE(PieceOf("p3")->placed);
  Drop("p1");
  EXPECT_EQ(CountJournal("correct p1"), 1);
  // p2 of stage 1 is still loose, so the stage holds and no background is touched.
  EXPECT_EQ(game.GetStage(), 1);
  EXPECT_TRUE(TakeShownAndHidden().empty());

  // This places the last loose piece of stage 1, which moves the game to stage 2 and swaps the
  // backgrounds, the old one hidden before the new one is shown.
  Drop("p2");
  EXPECT_EQ(game.GetStage(), 2);
  const std::vector<std::string> swapped{"HIDE_ITEM bg1", "SHOW_ITEM bg2"};
  EXPECT_EQ(TakeShownAndHidden(), swapped);
  EXPECT_FALSE(Find("bg1")->IsVisible());
  EXPECT_TRUE(Find("bg2")->IsVisible());
  // The blocker of the first stage is gone; the one of its own stage holds p4 back.
  EXPECT_EQ(Blockers("p4"), std::vector<std::string>{"p3"});
  // The same question was answered with no in stage 1; only the stage has changed since. p4 stays
  // out because p3 is not placed yet.
  EXPECT_TRUE(game.CanHintPiece(PieceOf("p3")));
  EXPECT_FALSE(game.CanHintPiece(PieceOf("p4")));
  Drop("p4");
  EXPECT_EQ(CountJournal("wrong p4"), 1);

  // The order matters: placing p3 takes it off p4's list, and then the drop of p4 that was wrong
  // before is correct.
  Drop("p3");
  Drop("p4");
  EXPECT_EQ(CountJournal("correct p3"), 1);
  EXPECT_EQ(CountJournal("correct p4"), 1);
  // No piece belongs to a stage 3, so finishing stage 2 changes neither the stage nor the
  // backgrounds.
  EXPECT_EQ(game.GetStage(), 2);
  EXPECT_TRUE(TakeShownAndHidden().empty());
  EXPECT_FALSE(game.IsRoundEnded());
  // The last drop and its frame leave the round open; it is this call that finds every piece
  // placed and ends it.
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(MultiRoundJigsawTest, DecoysDoNotHoldTheirStage) {
  Lay({"bg1|CustomData = \"Bg\"", "p1", "d", "p3|CustomData = \"Round[2]\""});
  hom::HOMMinigameMultiRoundJigsaw& game = StartStages();
  // The test rests on this: if "d" were an ordinary piece, it would be a loose piece of stage 1
  // and would hold the stage.
  ASSERT_TRUE(PieceOf("d")->decoy);
  Drop("p1");
  EXPECT_EQ(game.GetStage(), 2);
  // bg1 names no stage and is hidden with stage 1, so a background falls into the first stage by
  // default. Stage 2 has no background, hence no SHOW_ITEM line.
  EXPECT_EQ(TakeShownAndHidden(), std::vector<std::string>{"HIDE_ITEM bg1"});
}

TEST_F(MultiRoundJigsawTest, AStageWithoutPiecesIsNeverLeft) {
  Lay({"bg1|CustomData = \"Bg|Round[1]\"", "bg2|CustomData = \"Bg|Round[2]\"", "p1", "p2",
       "p3|CustomData = \"Round[3]\"", "p4|CustomData = \"Round[3]\""});
  hom::HOMMinigameMultiRoundJigsaw& game = StartStages();
  Drop("p1");
  Drop("p2");
  // Stage 1 is complete and the game goes on to the next number, 2, though no piece belongs to it;
  // it does not skip ahead to 3.
  EXPECT_EQ(game.GetStage(), 2);
  // p3 is at home and unblocked but belongs to stage 3. With no piece in stage 2 to place, nothing
  // moves the game on, so stages in the data must follow one another without an empty one.
  Drop("p3");
  EXPECT_EQ(CountJournal("wrong p3"), 1);
  EXPECT_FALSE(PieceOf("p3")->placed);
  EXPECT_EQ(game.GetStage(), 2);
  // p3 and p4 are still loose, so asking again does not end the round either.
  game.CheckGameOver();
  EXPECT_FALSE(game.IsRoundEnded());
}

TEST_F(MultiRoundJigsawTest, TheWinEndsTheRoundWithThePiecesWhereTheyAre) {
  LayStages();
  // With an item animation set, moves made by the win would show up in its calls, so the empty
  // list below means something.
  record_.ItemAnim = "jigsawrec";
  hom::HOMMinigameMultiRoundJigsaw& game = StartStages();
  for (const char* name : {"p2", "p3", "p4"}) Away(name, Px(900, 600));
  Drop("p1");
  Anim().calls.clear();
  // Unlike the ordered jigsaw's win, this one queues no glides and places nothing; it just ends
  // the round.
  game.OnWin();
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_TRUE(Anim().calls.empty());
  for (const char* name : {"p2", "p3", "p4"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PieceOf(name)->placed);
    EXPECT_EQ(Where(Find(name)), Px(900, 600));
  }
  // p2 was loose when the win came, so stage 1 was not complete, and the win does not advance it.
  EXPECT_EQ(game.GetStage(), 1);
}

}  // namespace
}  // namespace jigsaw_test
