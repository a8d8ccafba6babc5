// The physics-puzzle mini-game opened by its holder over a room of puzzle items, played with the
// scripted mouse: gathering the items, the round held open while a piece is held, the win, hints
// and skips past pieces that cannot be solved, the object editors passed from system to system,
// and rooms or records that lack what the game needs.
#include "minigames/puzzle/hom_minigame_puzzlebase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "minigames/minigame_editors.h"
#include "minigames/puzzle/puzobj_kinds.h"
#include "minigames/puzzle/puzzle.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace holder_test {
namespace {

using hom::HOMMinigameHolder;
using hom::HOMMinigamePuzzleBase;

constexpr float kFrame = 0.1f;

constexpr const char* kPuzzleRecords = R"({
  { Name = "knobs", Type = "puzzle", ClickContinue = true },
  { Name = "listed", Type = "puzzle", ItemList = "nolist" },
  { Name = "animated", Type = "puzzle", ItemAnim = "probe" },
})";

// A pivot at x that belongs a quarter turn on.
std::string PivotAt(float x) {
  return "Objects = { { Type = 'pivot', Pos = { " + std::to_string(x) +
         ", 0.5 }, Size = { 0.2, 0.2 }, InitialRotation = 0, TargetRotation = 90, SnapAngle = 90 } }";
}

// The holder's room with puzzle items on a square screen, the real kinds, the scripted mouse, and
// a probe item whose kind name is "Puzzle".
class PuzzleGameTest : public HolderTest {
 protected:
  PuzzleGameTest() {
    RegisterPuzObjKinds(PuzObjFactory::Instance());
    hom::HOMItemPuzzle::SetSystemMaker(&PuzzleSystem::Make);
    hom::RegisterPuzzleGame(hom::HOMMinigameFactory::Instance());
    puzzleRecords_ = data_.Read<hom::MinigameData>(kPuzzleRecords);
    HOMMinigameHolder::UseMinigameTable(puzzleRecords_.get());
    data_.Write("puzzle/left.lua", PivotAt(0.3f));
    data_.Write("puzzle/right.lua", PivotAt(0.7f));
    // A slider on no path, then a pivot: the slider cannot be solved.
    data_.Write("puzzle/rail.lua", "Objects = { { Type = 'slider', Pos = { 0.5, 0.2 }, Path = { ID = 4 } }, " +
                                       PivotAt(0.5f).substr(std::string("Objects = { ").size()));
    data_.Write("puzzle/wheel.lua", "Objects = { { Type = 'spin', Pos = { 0.5, 0.8 }, Size = { 0.2, 0.2 } } }");
    auto probe = std::make_unique<FakeItem>(own_, "Puzzle");
    probe->Init("probe", std::string(), 0, 0, 10, 10, 0, std::string());
    own_->AddItem(std::move(probe));
  }
  ~PuzzleGameTest() override {
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(0.0f, 0.0f));
    holders_.clear();
    hom::HOMItemPuzzle::SetSystemMaker(nullptr);
    PuzObjFactory::Instance().Clear();
    minigames::MinigameEditors::Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  hom::HOMItemPuzzle& AddPuzzle(const std::string& name) {
    auto item = std::make_unique<hom::HOMItemPuzzle>(own_);
    item->Init(name, std::string(), 0, 0, 100, 100, 5, std::string());
    hom::HOMItemPuzzle& added = *item;
    puzzles_.push_back(&added);
    own_->AddItem(std::move(item));
    return added;
  }
  static PuzzleSystem& System(const hom::HOMItemPuzzle& item) { return dynamic_cast<PuzzleSystem&>(*item.GetPuzzle()); }
  static PuzObjPivot& PivotOf(const hom::HOMItemPuzzle& item) {
    for (PuzObjBase* object : System(item).GetObjects()) {
      if (auto* pivot = dynamic_cast<PuzObjPivot*>(object)) return *pivot;
    }
    throw std::runtime_error("no pivot");
  }
  HOMMinigameHolder& Playing(const std::string& name) {
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_TRUE(holder.Open(name)) << name;
    holder.Start();
    return holder;
  }
  static HOMMinigamePuzzleBase& Game(const HOMMinigameHolder& holder) {
    return dynamic_cast<HOMMinigamePuzzleBase&>(*holder.GetMinigame());
  }
  // The room runs the items' frames, the holder the game's.
  void Frames(HOMMinigameHolder& holder, int count) {
    for (int frame = 0; frame < count; ++frame) {
      for (hom::HOMItemPuzzle* item : puzzles_) item->Update(kFrame);
      if (holder.GetMinigame()) holder.Tick(kFrame);
    }
  }
  // A quarter turn dragged round the pivot at the centre, then let go.
  void TurnQuarter(HOMMinigameHolder& holder, const Vec2& centre) {
    Mouse().MouseMove(0, centre + math::AngleToVector(0.0f) * 0.05f);
    Frames(holder, 1);
    Mouse().ButtonDown(0, 0);
    Frames(holder, 1);
    for (int step = 0; step <= 9; ++step) {
      Mouse().MouseMove(0, centre + math::AngleToVector(10.0f * static_cast<float>(step)) * 0.2f);
      Frames(holder, 1);
    }
    Mouse().ButtonUp(0, 0);
    Frames(holder, 5);
  }
  // The holder was told the game is over.
  bool Ended(const std::string& name) const {
    return std::find(events_.lines.begin(), events_.lines.end(), "ended " + name) != events_.lines.end();
  }

  RecordingGraphics graphics_{1000, 1000};
  std::unique_ptr<hom::MinigameData> puzzleRecords_;
  std::vector<hom::HOMItemPuzzle*> puzzles_;
};

TEST_F(PuzzleGameTest, TurningBothPivotsIntoPlaceWithTheMouseWinsTheRound) {
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  hom::HOMItemPuzzle& right = AddPuzzle("right");
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  // The probe's kind name differs in case only: it is no puzzle of this game.
  ASSERT_EQ(game.GetEntries().size(), 2u);
  EXPECT_EQ(game.GetEntries()[0]->item.Get(), &left);
  EXPECT_EQ(game.GetEntries()[1]->item.Get(), &right);
  EXPECT_EQ(game.GetSystem(*game.GetEntries()[1]), &System(right));
  EXPECT_TRUE(left.IsActive());
  EXPECT_TRUE(game.HasEditor());

  TurnQuarter(holder, Vec2(0.3f, 0.5f));
  EXPECT_TRUE(PivotOf(left).IsCorrect());
  EXPECT_FALSE(game.IsRoundEnded());
  TurnQuarter(holder, Vec2(0.7f, 0.5f));
  EXPECT_TRUE(PivotOf(right).IsCorrect());
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_NE(std::find(catalogue_.journal.begin(), catalogue_.journal.end(), "Hall message 'CLICK_TO_CONTINUE' 4 0"),
            catalogue_.journal.end());
  EXPECT_FALSE(Ended("knobs"));
  ASSERT_FALSE(presentation_.effects.empty());
  presentation_.effects.back()->EndNow();
  Frames(holder, 1);
  EXPECT_TRUE(Ended("knobs"));
}

TEST_F(PuzzleGameTest, TheItemAnimationShowsThePuzzlesAndAtTheWinHidesTheVisibleOnes) {
  RegisterProbeItemAnim("probe");
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  hom::HOMItemPuzzle& right = AddPuzzle("right");
  for (hom::HOMItemPuzzle* item : {&left, &right}) PivotOf(*item).GetTurn().angle = PivotOf(*item).GetTurn().target = 90;
  right.SetVisible(false);
  HOMMinigameHolder& holder = Playing("animated");
  const std::vector<std::string>& calls = ProbeItemAnims().calls;
  const auto has = [&calls](const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
  EXPECT_TRUE(has("probe show left"));
  EXPECT_TRUE(has("probe show right"));
  Frames(holder, 1);
  EXPECT_TRUE(Game(holder).IsRoundEnded());
  EXPECT_TRUE(has("probe hide left"));
  EXPECT_FALSE(has("probe hide right"));
}

TEST_F(PuzzleGameTest, TheRoundStaysOpenWhileAPieceIsHeldEvenWithEverySystemSolved) {
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  hom::HOMItemPuzzle& right = AddPuzzle("right");
  for (hom::HOMItemPuzzle* item : {&left, &right}) PivotOf(*item).GetTurn().angle = PivotOf(*item).GetTurn().target = 90;
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  // Held: the first check, in the frame of the press, finds a piece in hand.
  Mouse().MouseMove(0, Vec2(0.3f, 0.5f));
  Mouse().ButtonDown(0, 0);
  Frames(holder, 3);
  EXPECT_TRUE(System(left).IsSolved());
  EXPECT_TRUE(System(right).IsSolved());
  EXPECT_NE(System(left).GetSelected(), nullptr);
  EXPECT_FALSE(game.IsSolved());
  EXPECT_FALSE(game.IsRoundEnded());
  Mouse().ButtonUp(0, 0);
  Frames(holder, 1);
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(PuzzleGameTest, AHintSolvesOnePiecePassingOverSlidersAndSpinners) {
  hom::HOMItemPuzzle& rail = AddPuzzle("rail");
  AddPuzzle("wheel");
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  hom::HOMItemPuzzle& right = AddPuzzle("right");
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  // The rail's first unsolved piece is its slider, the wheel's its spinner: the left pivot is
  // the first that can be put right.
  EXPECT_EQ(game.ShowHint(nullptr), HOMMinigamePuzzleBase::kHintGiven);
  Frames(holder, 10);
  EXPECT_TRUE(PivotOf(left).IsCorrect());
  EXPECT_FALSE(PivotOf(right).IsCorrect());
  EXPECT_FALSE(PivotOf(rail).IsCorrect());
  EXPECT_EQ(game.ShowHint(nullptr), HOMMinigamePuzzleBase::kHintGiven);
  Frames(holder, 10);
  EXPECT_TRUE(PivotOf(right).IsCorrect());
  EXPECT_EQ(game.ShowHint(nullptr), HOMMinigamePuzzleBase::kNoHint);
  EXPECT_FALSE(game.IsRoundEnded());
}

TEST_F(PuzzleGameTest, ASkipWinsWithASpinnerLeftAsItWas) {
  hom::HOMItemPuzzle& wheel = AddPuzzle("wheel");
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  PuzObjBase& spinner = *System(wheel).GetObjects().Items()[0];
  spinner.GetTurn().angle = spinner.GetTurn().target = 33.0f;
  game.SkipGame();
  // The skip solved what could be: the pivot turns, the spinner not; the win waits for the end
  // delay alone.
  EXPECT_FLOAT_EQ(PivotOf(left).GetTurn().target, 90.0f);
  ASSERT_FALSE(presentation_.effects.empty());
  EXPECT_TRUE(presentation_.effects.back()->IsRunning());
  Frames(holder, 2);
  EXPECT_FALSE(Ended("knobs"));
  presentation_.effects.back()->EndNow();
  Frames(holder, 1);
  EXPECT_FLOAT_EQ(spinner.GetTurn().angle, 33.0f);
  EXPECT_FALSE(System(wheel).IsSolved());
  EXPECT_TRUE(Ended("knobs"));
}

TEST_F(PuzzleGameTest, ARoomWithoutPuzzlesEndsAtTheFirstCheckAndAMissingListIsLogged) {
  HOMMinigameHolder& holder = Playing("knobs");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning!!! No puzzle objects found in room of minigame knobs !!!"));
  HOMMinigamePuzzleBase& game = Game(holder);
  EXPECT_TRUE(game.GetEntries().empty());
  EXPECT_EQ(game.ShowHint(nullptr), HOMMinigamePuzzleBase::kNoHint);
  Frames(holder, 1);
  EXPECT_TRUE(game.IsRoundEnded());
  holders_.clear();

  AddPuzzle("left");
  HOMMinigameHolder& listed = Playing("listed");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist nolist for minigame listed !!!"));
  EXPECT_EQ(Game(listed).GetEntries().size(), 1u);
  Frames(listed, 2);
  EXPECT_FALSE(Game(listed).IsRoundEnded());
}

TEST_F(PuzzleGameTest, EntriesAreKeptOncePerItemAndOnlyPuzzleEntriesWithItemsHaveSystems) {
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  game.AddEntry(&left, 7, true);
  ASSERT_EQ(game.GetEntries().size(), 1u);
  EXPECT_EQ(game.GetEntries()[0]->value, 7);
  HOMMinigamePuzzleBase::PUZZLE_ENTRY other;
  other.item = hom::ItemRef(&left);
  other.isPuzzle = false;
  EXPECT_EQ(game.GetSystem(other), nullptr);
  HOMMinigamePuzzleBase::PUZZLE_ENTRY empty;
  EXPECT_EQ(game.GetSystem(empty), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(PuzzleGameTest, TheObjectEditorPassesFromSystemToSystemWrappingRound) {
  hom::HOMItemPuzzle& left = AddPuzzle("left");
  hom::HOMItemPuzzle& right = AddPuzzle("right");
  int deletions = 0;
  minigames::MinigameEditors::InstallPuzzleEditor([&deletions](PuzzleSystem& system) {
    return std::unique_ptr<PuzzleSystemEditor>(std::make_unique<FakePuzzleObjectEditor>(system, deletions));
  });
  HOMMinigameHolder& holder = Playing("knobs");
  HOMMinigamePuzzleBase& game = Game(holder);
  // Without the editor library's maker no editor opens.
  game.ToggleEditor(false);
  EXPECT_EQ(game.GetEditor(), nullptr);

  // The holder of the object editor adopts the next before it lets go of the last, as the
  // puzzle editor does.
  std::unique_ptr<PuzzleSystemEditor> open = game.NextObjectEditor();
  EXPECT_EQ(System(left).GetEditor(), open.get());
  const PuzzleSystem* expected[] = {&System(right), &System(left), &System(right)};
  for (const PuzzleSystem* system : expected) {
    std::unique_ptr<PuzzleSystemEditor> next = game.NextObjectEditor();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(system->GetEditor(), next.get());
    open = std::move(next);
  }
  EXPECT_EQ(System(left).GetEditor(), nullptr);
  EXPECT_EQ(deletions, 3);
  game.OnEditorClosed();
  EXPECT_EQ(System(right).GetEditor(), nullptr);
}

}  // namespace
}  // namespace holder_test
