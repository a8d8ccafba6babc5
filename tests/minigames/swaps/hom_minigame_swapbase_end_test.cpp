// The swap base's hints, its win, the self-solve after an outside win, and its snapshot.
#include "minigames/swaps/hom_minigame_swapbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/swaps/swap_fixture.h"
#include "tests/support/app_fakes.h"

namespace swap_test {
namespace {

using SwapHintTest = SwapFixture;

// In these tests an answer of 2 goes with a hint that was given, and 0 with none.
int Hint(hom::HOMMinigameSwapBase& game) { return game.ShowHint(nullptr); }

TEST_F(SwapHintTest, ATurnedPieceIsClickedHomeInClickModeAndTurnedAtOnceInDragMode) {
  LayFour();
  Make("EnableRotate[1]");
  // The step is set directly, so the piece stands in its own slot and only its turn keeps it from
  // being home.
  PieceOf("a")->rotationStep = 1;
  EXPECT_EQ(Hint(*game_), 2);
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint a"});
  // The whole series of clicks counts as one queued step.
  EXPECT_EQ(game_->GetQueuedStepCount(), 1u);
  // The four clicks: the first selects, three turn it from step 1 to 0.
  for (int frame = 0; frame < 20 && game_->GetQueuedStepCount() > 0; ++frame) game_->Tick(0.01f);
  EXPECT_EQ(PieceOf("a")->rotationStep, 0);
  EXPECT_TRUE(game_->IsPieceHome(PieceOf("a"), -1));

  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make("EnableRotate[1],DragItems");
  PieceOf("a")->rotationStep = 1;
  // Clears what building the game may have recorded, so that the count below belongs to the hint.
  ProbeItemAnims().calls.clear();
  EXPECT_EQ(Hint(*game_), 2);
  EXPECT_EQ(CountAnim("probe rotate a"), 1);
  EXPECT_EQ(PieceOf("a")->rotationStep, 0);
  EXPECT_EQ(game_->GetQueuedStepCount(), 0u);
}

TEST_F(SwapHintTest, AMisplacedPieceIsHintedWithThePieceWhoseHomeItHolds) {
  LayFour();
  Make();
  // a in b's slot, b in c's, c in a's; d home.
  game_->SwapPieces({At(0), At(1), At(2)});
  // The checks read the chosen pair from the journal rather than naming it, because any of the
  // three misplaced pieces may be hinted.
  CRandSeed(3);
  ASSERT_EQ(Hint(*game_), 2);
  ASSERT_EQ(room_.journal.size(), 2u);
  EXPECT_EQ(game_->GetQueuedStepCount(), 1u);
  // A journal line is "hint " and the name, so dropping five characters leaves the name.
  const std::string hinted = room_.journal[0].substr(5);
  const std::string partner = room_.journal[1].substr(5);
  hom::HOMSwapPiece* p = PieceOf(hinted);
  hom::HOMSwapPiece* q = PieceOf(partner);
  // A piece's index in the list is its home slot. If a is hinted, it stands in slot 1, which is
  // b's home, so b must be the partner.
  EXPECT_EQ(p->slot, game_->GetSlotIndex(q));

  // Drag mode: swapped at once, which sends the partner home.
  Make("DragItems");
  game_->SwapPieces({At(0), At(1), At(2)});
  room_.journal.clear();
  ASSERT_EQ(Hint(*game_), 2);
  ASSERT_EQ(room_.journal.size(), 2u);
  EXPECT_EQ(game_->GetQueuedStepCount(), 0u);
  // In a ring of three, one exchange brings only the partner home. Trading a with b puts b in slot
  // 1 but a in slot 2, which is c's home, so the hinted piece is not checked.
  EXPECT_TRUE(game_->IsPieceHome(PieceOf(room_.journal[1].substr(5)), -1));
}

TEST_F(SwapHintTest, NoHintForASingleMisplacedCandidateOrWhileAnEndEffectRuns) {
  LayFour();
  Make();
  game_->SwapPair(At(0), At(1));
  RegisterProbeItemAnim("probe");
  // b busy: only a is a candidate, and it cannot be hinted alone.
  record_.ItemAnim = "probe";
  Make();
  game_->SwapPair(At(0), At(1));
  ProbeItemAnims().answersTrue.insert("probe itembusy b");
  EXPECT_EQ(Hint(*game_), 0);
  ProbeItemAnims().answersTrue.clear();
  // With b idle again the same board has two candidates, which shows that the refusal came from
  // the busy item alone.
  EXPECT_EQ(Hint(*game_), 2);

  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  Make();
  // This exchange leaves a hint to give, so the 0 below can only come from the running effect.
  game_->SwapPair(At(0), At(1));
  game_->PlayWinEffect(false);
  ASSERT_TRUE(game_->IsEffectRunning(false));
  EXPECT_EQ(Hint(*game_), 0);
  // The presentation and the factory are shared and would carry their state into later tests. The
  // game is ended and freed before they are reset.
  game_->EndGame();
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(SwapHintTest, TheWinEndsTheRoundHidesThePiecesAndPlaysTheEffectOnceIdle) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  LayFour();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  record_.ClickContinue = true;
  Make();
  game_->SwapPair(At(0), At(1));
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
  // Clicking a and then b exchanges them back, which makes the board right.
  ASSERT_EQ(Click("a"), 1);
  ASSERT_EQ(Click("b"), 1);
  ProbeItemAnims().calls.clear();
  // A busy animation holds the win back: the board is right, yet the round must not end.
  ProbeItemAnims().answersTrue.insert("probe busy");
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
  ProbeItemAnims().answersTrue.clear();
  // The call that notices the win still answers false. It ends the round and starts the effect;
  // true comes only after the end delay is done.
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsRoundEnded());
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(CountAnim(std::string("probe hide ") + name), 1) << name;
  EXPECT_TRUE(game_->IsEffectRunning(false));
  EXPECT_TRUE(game_->IsLockCorrect());
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_FALSE(Find(name)->IsActive()) << name;
  // The end-delay effect shows the click-to-continue message as well.
  EXPECT_NE(std::find(room_.journal.begin(), room_.journal.end(), "message CLICK_TO_CONTINUE 4.000000"),
            room_.journal.end());
  EXPECT_FALSE(game_->CheckGameOver());
  game_->SkipActiveEffect(true);
  for (int tick = 0; tick < 50 && !game_->IsEndDelayDone(); ++tick) game_->Tick(0.1f);
  ASSERT_TRUE(game_->IsEndDelayDone());
  EXPECT_TRUE(game_->CheckGameOver());
  game_->EndGame();
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(SwapHintTest, AfterAnOutsideWinTheBoardSolvesItselfPieceByPiece) {
  std::vector<std::string> names;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      names.push_back("t" + std::to_string(column) + std::to_string(row));
      AddItem(names.back(), 80 + 120 * column, 60 + 120 * row, 80, 80);
    }
  }
  ListItems(names);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    Make("EnableRotate[1]");
    CRandSeed(seed);
    game_->ShufflePieces();
    game_->Win();
    EXPECT_TRUE(game_->IsFinishing());
    EXPECT_TRUE(game_->IsBusy());
    EXPECT_FALSE(game_->TryHint());
    auto homeCount = [this] {
      int home = 0;
      for (const auto& piece : game_->GetPieces()) home += game_->IsPieceHome(piece.get(), -1) ? 1 : 0;
      return home;
    };
    int ticks = 0;
    // Nine pieces with at least one more home per tick need about nine ticks, so the limit of 20
    // only stops a solve that hangs.
    while (game_->IsFinishing() && ticks < 20) {
      const int before = homeCount();
      game_->Tick(0.01f);
      ++ticks;
      // The tick that ends the self-solve may find nothing left to place, so progress is asked for
      // only while it goes on.
      if (game_->IsFinishing()) {
        EXPECT_GT(homeCount(), before);
      }
    }
    EXPECT_EQ(homeCount(), 9);
    EXPECT_FALSE(game_->IsFinishing());
    for (const auto& piece : game_->GetPieces()) EXPECT_FLOAT_EQ(piece->item.Get()->GetRotation(), 0.0f);
  }
}

TEST_F(SwapHintTest, TheSelfSolveTurnsPiecesBackThroughTheAnimation) {
  LayFour();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make("EnableRotate[1]");
  PieceOf("c")->rotationStep = 2;
  ProbeItemAnims().calls.clear();
  game_->Win();
  game_->Tick(0.01f);
  // c is two steps from home, but the animation is asked to rotate it once, not once per step.
  EXPECT_EQ(CountAnim("probe rotate c"), 1);
  EXPECT_EQ(PieceOf("c")->rotationStep, 0);
}

// The snapshot store over a profile save, "pictureswap" registered as the framework registers it.
class SwapSaveTest : public SwapFixture {
 protected:
  SwapSaveTest() {
    // The profile save lives in the fixture's data folder, the working folder.
    data_.Write("infos/keywords.lua", "Keywords = {}");
    table_ = std::make_unique<KeywordData>();
    app_.SetGameRMS(std::make_unique<HOMGameRMS>(".", "minigames.rms", *table_));
    hom::HOMMinigameSaveKinds kinds;
    hom::AddFamilySaveKinds(kinds);
    kinds.RegisterWith("pictureswap", hom::HOMMinigameSaveStore::Instance());
    LayFour();
  }
  ~SwapSaveTest() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMMinigameSaveStore::Instance().Reset();
    // The profile save was built on *table_, and table_, declared after app_, is destroyed first.
    // Dropping the save here keeps it from outliving its table.
    app_.SetGameRMS(nullptr);
  }
  // The pointer leads to the store's own record: what SaveFour writes through it is what the next
  // Make reads. It is null if the record is of another kind.
  hom::HOMSwapSaveData* Snapshot() {
    return dynamic_cast<hom::HOMSwapSaveData*>(hom::HOMMinigameSaveStore::Instance().GetRecord(&record_));
  }
  // A snapshot of the four pieces at home but for the entries' changes.
  void SaveFour(const std::vector<hom::HOMSwapSaveData::SwapEntry>& entries) {
    hom::HOMSwapSaveData* save = Snapshot();
    ASSERT_NE(save, nullptr);
    save->entries = entries;
    save->empty = false;
  }
  static std::vector<hom::HOMSwapSaveData::SwapEntry> HomeEntries() {
    // The two numbers running from 0 to 3 are the index in the item list and the slot held; they
    // agree because each piece is at home.
    return {{"a", Vec2(0.1f, 0.1f), 0, -1, 0.0f, 0, 0},
            {"b", Vec2(0.4f, 0.1f), 1, -1, 0.0f, 0, 1},
            {"c", Vec2(0.1f, 0.5f), 2, -1, 0.0f, 0, 2},
            {"d", Vec2(0.4f, 0.5f), 3, -1, 0.0f, 0, 3}};
  }
  // Each item stands in exactly one piece, and a shuffle still leaves none home.
  void ExpectFreshGame() {
    ASSERT_EQ(game_->GetPieces().size(), 4u);
    for (const char* name : {"a", "b", "c", "d"}) {
      int holders = 0;
      // Pieces left over from a restore that broke off halfway would show up here as an item held
      // twice, or above as more than four pieces.
      for (const auto& piece : game_->GetPieces()) holders += piece->item.Get() == Find(name) ? 1 : 0;
      EXPECT_EQ(holders, 1) << name;
    }
    EXPECT_TRUE(game_->IsInactive());
    game_->StartGame();
    // The shuffle must leave no piece in its own slot, so a single match means the fresh game was
    // not set up properly.
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(At(i)->slot, static_cast<int>(i));
    game_->Win();
    for (int tick = 0; tick < 10 && game_->IsFinishing(); ++tick) game_->Tick(0.01f);
    EXPECT_TRUE(game_->AreAllPiecesHome());
  }

  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::unique_ptr<KeywordData> table_;
};

TEST_F(SwapSaveTest, AGameInProgressComesBackInListOrderAndIsNotShuffled) {
  Make("EnableRotate[1]");
  game_->StartGame();
  std::vector<int> slots;
  std::vector<int> steps;
  std::vector<Vec2> places;
  for (size_t i = 0; i < 4; ++i) {
    slots.push_back(At(i)->slot);
    steps.push_back(At(i)->rotationStep);
    places.push_back(Where(At(i)->item.Get()));
  }
  // The capture has to come before EndGame, while the pieces still hold their slots and turns.
  ASSERT_TRUE(game_->CaptureSave(&record_));
  game_->EndGame();
  // Moves the items away, so that matching places later can only come from the snapshot.
  for (const char* name : {"a", "b", "c", "d"}) Find(name)->SetPosition(Vec2(0.9f, 0.9f), hom::Placement::kAbsolute);
  Make("EnableRotate[1]");
  // A restored game is already active, and the StartGame that follows must keep the arrangement
  // instead of shuffling it.
  EXPECT_FALSE(game_->IsInactive());
  game_->StartGame();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ProbeSwap::NameOf(At(i)), std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(At(i)->slot, slots[i]);
    EXPECT_EQ(At(i)->rotationStep, steps[i]);
    EXPECT_FLOAT_EQ(Where(At(i)->item.Get()).x, places[i].x);
    EXPECT_FLOAT_EQ(Where(At(i)->item.Get()).y, places[i].y);
  }
}

TEST_F(SwapSaveTest, ASnapshotThatCannotBeRestoredStartsAFreshGame) {
  struct Case {
    const char* what;
    const char* logged;
    void (*spoil)(std::vector<hom::HOMSwapSaveData::SwapEntry>& entries);
  };
  // As the messages show, slot is checked against the item list, where 9 is past four entries, and
  // homeSlot against the pieces, where no two may share a slot. Most cases spoil a later entry, so
  // earlier ones may already have been read when the restore fails.
  const Case cases[] = {
      {"a missing second item", "Failed to resume minigame due to missing item 'gone' !!",
       [](auto& entries) { entries[1].name = "gone"; }},
      {"a missing waypoint", "Failed to resume minigame due to missing waypoint 5 !!",
       [](auto& entries) { entries[1].waypoint = 5; }},
      {"an entry index past the list", "Failed to resume minigame due to invalid itemlist node index 9 !!",
       [](auto& entries) { entries[2].slot = 9; }},
      {"slot 7 of 4 pieces", "Failed to resume minigame swap", [](auto& entries) { entries[0].homeSlot = 7; }},
      {"two pieces in slot 0", "Failed to resume minigame swap", [](auto& entries) { entries[1].homeSlot = 0; }},
      {"step 9 of 4", "Failed to resume minigame swap", [](auto& entries) { entries[3].rotationStep = 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps one spoiled value from reaching the next.
    auto entries = HomeEntries();
    c.spoil(entries);
    SaveFour(entries);
    log_.Clear();
    Make("EnableRotate[1]");
    EXPECT_EQ(log_.Count(MSG_ERROR, c.logged), 1);
    ExpectFreshGame();
    game_->EndGame();
    game_.reset();
  }
}

}  // namespace
}  // namespace swap_test
