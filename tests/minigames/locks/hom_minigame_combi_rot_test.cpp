// The rotating lock and the drag lock: the turn speeds, the queued turns of quick clicks, what
// shows at once, the tint, busy and reset, the skip, the hint in both modes, and the dragged
// dials read when their drag ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/combination.h"
#include "core/math_angle.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "tests/minigames/locks/combi_lock_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "ui/fonts/font_manager.h"

namespace {

using Rot = hom::HOMMinigameCombiRot;
using DragRot = hom::HOMMinigameCombiDragRot;
using JournalRot = JournalLock<Rot>;
using JournalDragRot = JournalLock<DragRot>;

// A fixed frame time: 9 degrees a frame at the default speed.
constexpr float kFrame = 0.05f;

class CombiRotTest : public CombiLockTest {
 protected:
  // A dial item with an item state, so that it can be dragged.
  FakeItem* StateItem(const std::string& name) {
    // Item(name) must come first, because the state is built on the finished item and then handed
    // over to it. Items made with plain Item() have no state, and the drag lock treats those as
    // dials to click.
    FakeItem* item = Item(name);
    item->AdoptItemState(std::make_unique<hom::HOMItemState>(*item));
    return item;
  }
  // The item must be a dial of the running lock, as the result of FindDial is used without a
  // check. Values are 0-based while InitialVariation is 1-based, so a dial entered with
  // InitialVariation = 3 reads 2 here, and 0 is the solution.
  int Value(const std::string& item) const { return lock_->FindDial(Find(item))->current; }
  // Ticks until no spin and no queued step is left; false when that takes too long.
  bool Settle(Rot& game) {
    // The check comes before the tick, so a lock that is already at rest is not ticked at all.
    // 2000 frames of 0.05 seconds allow 100 seconds of game time.
    for (int frame = 0; frame < 2000; ++frame) {
      if (game.GetSpins().empty() && game.GetQueuedStepCount() == 0) return true;
      game.Tick(kFrame);
    }
    // Reporting failure lets the caller's ASSERT_TRUE stop the test where an endless turn would
    // otherwise hang it.
    return false;
  }
};

// ---- turning ----

TEST_F(CombiRotTest, TheTurnSpeedComesFromRotateSpeedOrTheDurationOfOneStep) {
  Item("A_001");
  // Eight positions make a step of 360 / 8 = 45 degrees, so a duration of 0.5 seconds gives 45 /
  // 0.5 = 90 degrees a second, and it wins over a RotateSpeed given beside it. A negative duration
  // is ignored and leaves the 60 in force. Speeds of 10 and 0 fall back to 180, and -90 loses its
  // sign.
  const struct {
    const char* parameters;
    float speed;
  } cases[] = {
      {"", 180.0f},
      {"RotateSpeed[10]", 180.0f},
      {"RotateSpeed[0]", 180.0f},
      {"RotateSpeed[-90]", 90.0f},
      {"RotateDuration[0.5]", 90.0f},
      {"RotateSpeed[45],RotateDuration[0.5]", 90.0f},
      {"RotateSpeed[60],RotateDuration[-2]", 60.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    JournalRot& game = Start<Rot>(Dial("A", "VariationC = 8, InitialVariation = 1"), c.parameters);
    EXPECT_EQ(game.OnItemClicked(Find("A_001")), 1);
    const Rot::Spin* spin = game.FindSpin(Find("A_001"));
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->tracker.speed, c.speed);
    // Targets are absolute angles, not distances: one step from position 0 asks for 45.
    EXPECT_EQ(spin->targets, std::deque<float>{45.0f});
  }
}

TEST_F(CombiRotTest, QuickClicksQueueTheirAnglesAndTheTurnPlaysThemTheShortWayEndingExactly) {
  Item("A_001");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 1"));
  hom::HOMItem* item = Find("A_001");
  ASSERT_EQ(item->GetRotation(), 0.0f);
  // Four clicks on four positions run 1, 2, 3 and back to 0, so the value ends where it began
  // while the picture still has a whole turn to make.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(game.OnItemClicked(item), 1);
  // The values step at once; only the picture follows.
  EXPECT_EQ(Value("A_001"), 0);
  // The last angle is 0 and not 360. The turn from 270 therefore has to go forwards across the
  // wrap; a plain subtraction would send it back by 270 degrees.
  EXPECT_EQ(game.FindSpin(item)->targets, (std::deque<float>{90.0f, 180.0f, 270.0f, 0.0f}));
  EXPECT_EQ(item->GetRotation(), 0.0f);
  std::vector<float> reached;
  float last = item->GetRotation();
  int frames = 0;
  // About 40 frames are needed; the limit of 200 only ends the loop if a spin never finishes.
  while (!game.GetSpins().empty() && frames++ < 200) {
    game.Tick(kFrame);
    const float now = item->GetRotation();
    // The signed difference takes the wrap into account, so a frame from 351 to 0 counts as 9
    // degrees forwards.
    const float turned = math::AngleDiff(last, now);
    EXPECT_GE(turned, 0.0f) << "at " << now;
    // 180 degrees a second for 0.05 seconds is 9 degrees; the small extra covers float rounding.
    EXPECT_LE(turned, 9.0f + 1e-3f) << "at " << now;
    for (float target : {90.0f, 180.0f, 270.0f, 0.0f}) {
      // The comparison is exact on purpose: a turn has to land on its target, not merely pass it
      // within a frame. Checking the previous angle keeps one stop from being counted twice.
      if (now == target && last != target) reached.push_back(target);
    }
    last = now;
  }
  EXPECT_EQ(reached, (std::vector<float>{90.0f, 180.0f, 270.0f, 0.0f}));
  EXPECT_EQ(item->GetRotation(), 0.0f);
  EXPECT_TRUE(game.GetSpins().empty());
  // A full turn of 360 degrees at 180 a second.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 2.0f, 0.1f);
}

TEST_F(CombiRotTest, ADialTakesOneAngleMoreThanItsCountThenDropsClicks) {
  Item("A_001");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 1"));
  hom::HOMItem* item = Find("A_001");
  // The values run 1, 2, 3, 0, 1 while nothing ticks, which fills the queue with five angles, one
  // more than the dial's four positions.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game.OnItemClicked(item), 1);
  ASSERT_EQ(game.FindSpin(item)->targets.size(), 5u);
  // A copy, so that the sixth click can be shown to add nothing to the journal.
  const std::vector<std::string> before = game.journal;
  // A dropped click returns 0 and leaves value, queue and journal alone. If the value stepped
  // without an angle, the picture would end on the wrong position.
  EXPECT_EQ(game.OnItemClicked(item), 0);
  EXPECT_EQ(Value("A_001"), 1);
  EXPECT_EQ(game.FindSpin(item)->targets.size(), 5u);
  EXPECT_EQ(game.journal, before);
}

TEST_F(CombiRotTest, TheShuffleShowsTheRotationAtOnceAndKeepsTheFirstImageWhateverItsCase) {
  // Both items start with an image other than their own name. "a_001" differs from it only in case
  // and is kept, while "other" is replaced by the first image.
  Item("A_001", "a_001");
  Item("B_001", "other");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 2") +
                                Dial("B", "VariationC = 8, InitialVariation = 4"));
  EXPECT_TRUE(game.GetSpins().empty());
  EXPECT_FALSE(game.UsesImageLists());
  // InitialVariation 2 of 4 is value 1, one step of 90 degrees; 4 of 8 is value 3, three steps of
  // 45.
  EXPECT_EQ(Find("A_001")->GetRotation(), 90.0f);
  EXPECT_EQ(Find("B_001")->GetRotation(), 135.0f);
  EXPECT_EQ(Find("A_001")->GetImage(), "a_001");
  EXPECT_EQ(Find("B_001")->GetImage(), "B_001");
}

TEST_F(CombiRotTest, WithDarkenIncorrectADialTurnsWhiteOnlyWhenItsTurnEndsOnTheSolution) {
  Item("A_001");
  Item("B_001");
  JournalRot& game = Start<Rot>(
      Dial("A", "VariationC = 4, InitialVariation = 4") + Dial("B", "VariationC = 4, InitialVariation = 1"),
      "DarkenIncorrect");
  ASSERT_TRUE(game.IsDarkenIncorrect());
  EXPECT_EQ(Find("A_001")->GetColor().x, 0.5f);
  EXPECT_EQ(Find("B_001")->GetColor().x, 1.0f);
  // The click takes A from 3 to 0, its solution, at once. After one tick the picture has made only
  // 9 of its 90 degrees, so the dial is still dim although its value is already right.
  game.OnItemClicked(Find("A_001"));
  ASSERT_EQ(Value("A_001"), 0);
  game.Tick(kFrame);
  EXPECT_EQ(Find("A_001")->GetColor().x, 0.5f);
  ASSERT_TRUE(Settle(game));
  EXPECT_EQ(Find("A_001")->GetColor().x, 1.0f);
  EXPECT_EQ(Find("A_001")->GetColor().w, 1.0f);
  // Turning away dims it again once that turn ends.
  game.OnItemClicked(Find("B_001"));
  // The other way round: B's value is wrong from the click on, yet it stays white until the turn
  // is over.
  EXPECT_EQ(Find("B_001")->GetColor().x, 1.0f);
  ASSERT_TRUE(Settle(game));
  EXPECT_EQ(Find("B_001")->GetColor().x, 0.5f);
}

TEST_F(CombiRotTest, SpinsKeepTheGameBusyAndUnresettableAndGoWithTheEnd) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  Item("A_001");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 2"));
  EXPECT_FALSE(game.IsBusy());
  EXPECT_TRUE(game.CanResetNow());
  game.OnItemClicked(Find("A_001"));
  EXPECT_TRUE(game.IsBusy());
  EXPECT_FALSE(game.CanResetNow());
  ASSERT_TRUE(Settle(game));
  EXPECT_FALSE(game.IsBusy());
  EXPECT_TRUE(game.CanResetNow());
  // With the spins gone, the running effect is all that is left to refuse the reset here.
  game.PlayWinEffect(false);
  ASSERT_TRUE(game.IsEffectRunning(false));
  EXPECT_FALSE(game.CanResetNow());

  JournalRot& ended = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 2"));
  ended.OnItemClicked(Find("A_001"));
  ASSERT_FALSE(ended.GetSpins().empty());
  // The spin is still under way when the game ends, so an empty list shows that the end drops it
  // and does not wait for it.
  ended.EndGame();
  EXPECT_TRUE(ended.GetSpins().empty());
  EXPECT_FALSE(ended.IsBusy());
}

TEST_F(CombiRotTest, ASpinWhoseItemHasGoneIsDroppedByTheTick) {
  Item("A_001");
  Item("B_001");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 2") +
                                Dial("B", "VariationC = 4, InitialVariation = 2"));
  game.OnItemClicked(Find("A_001"));
  game.OnItemClicked(Find("B_001"));
  ASSERT_EQ(game.GetSpins().size(), 2u);
  // The item goes while its spin is in the list. The tick has to notice this through the spin's
  // item handle, drop that spin alone and go on turning B from 90 to 180 degrees.
  ASSERT_TRUE(room_.RemoveItem(Find("A_001")));
  game.Tick(kFrame);
  ASSERT_EQ(game.GetSpins().size(), 1u);
  EXPECT_EQ(game.GetSpins().front()->item.Get(), Find("B_001"));
  EXPECT_TRUE(Settle(game));
  EXPECT_EQ(Find("B_001")->GetRotation(), 180.0f);
}

// ---- skip and hint ----

TEST_F(CombiRotTest, TheSkipClicksEveryWrongDialToItsSolutionInOneStepWithoutWaiting) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  for (const char* name : {"A_001", "B_001", "C_001"}) Item(name);
  // The dials start at 2, 0 and 3. A needs two clicks, C one and B none, which gives the three
  // reports below.
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 3") +
                                Dial("B", "VariationC = 4, InitialVariation = 1") +
                                Dial("C", "VariationC = 4, InitialVariation = 4"));
  game.OnWin();
  EXPECT_EQ(game.GetQueuedStepCount(), 1u);
  // Without waiting, every click lands on the first frame.
  game.Tick(kFrame);
  EXPECT_TRUE(game.AreAllDialsCorrect());
  EXPECT_EQ(Reports(game.journal), (std::vector<std::string>{"wrong A_001", "correct A_001", "correct C_001"}));
  ASSERT_TRUE(Settle(game));
  for (const char* name : {"A_001", "B_001", "C_001"}) EXPECT_EQ(Find(name)->GetRotation(), 0.0f) << name;

  JournalRot& running = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 3"));
  running.PlayWinEffect(false);
  ASSERT_TRUE(running.IsEffectRunning(false));
  // While the effect runs the skip queues nothing, and A stays at 2.
  running.OnWin();
  EXPECT_EQ(running.GetQueuedStepCount(), 0u);
  EXPECT_EQ(Value("A_001"), 2);
}

TEST_F(CombiRotTest, TheHintClicksAWrongDialWithoutASpinAndHintsItInTheRoom) {
  Item("A_001");
  Item("B_001");
  JournalRot& game = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 3") +
                                Dial("B", "VariationC = 4, InitialVariation = 1"));
  // A stands at 2 and B at 0, so A is the only wrong dial and the choice is certain.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, std::vector<std::string>{"A_001"});
  ASSERT_EQ(game.GetQueuedStepCount(), 1u);
  // Its two clicks run without waiting: both land on the first frame.
  game.Tick(kFrame);
  EXPECT_EQ(Value("A_001"), 0);
  ASSERT_TRUE(Settle(game));
  // Still 0 after the turn: no further click carries the dial past its solution.
  EXPECT_EQ(Value("A_001"), 0);
  EXPECT_EQ(Find("A_001")->GetRotation(), 0.0f);

  // A dial that is turning is no candidate.
  JournalRot& turning = Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = 3") +
                                   Dial("B", "VariationC = 4, InitialVariation = 1"));
  // The click takes A from 2 to 3, still wrong but now turning, and B is right, so no candidate is
  // left and the hint returns 0.
  turning.OnItemClicked(Find("A_001"));
  room_.hinted.clear();
  EXPECT_EQ(turning.ShowHint(nullptr), 0);
  EXPECT_EQ(turning.GetQueuedStepCount(), 0u);
  EXPECT_TRUE(room_.hinted.empty());
}

// Combination mode over the one dial A_001 of four positions.
class CombiRotModeTest : public CombiRotTest {
 protected:
  // Set before any Start, because the lock reads the combination file named in its record.
  CombiRotModeTest() { record_.CustomData = "combis/safe.lua"; }
  JournalRot& StartSafe(const std::string& values, int initialVariation) {
    // A test may start the lock several times over the same item; a second item of that name must
    // not be added.
    if (!Find("A_001")) Item("A_001");
    data_.Write("combis/safe.lua",
                "Combinations = { { Name = \"A_001\", Positions = 4, Combination = { " + values + " } } }");
    return Start<Rot>(Dial("A", "VariationC = 4, InitialVariation = " + std::to_string(initialVariation)),
                      "IsCombinationLock");
  }
  // Only for use after StartSafe, since neither the watcher nor the search result is checked. The
  // reference belongs to the running lock and has to be fetched again after another start.
  num::Combination& Safe() { return *lock_->GetWatcher()->GetCombinations().Find("A_001"); }
};

TEST_F(CombiRotModeTest, TheHintTurnsTheCombinationByTheDistanceItsLastDirectionAsks) {
  const struct {
    const char* what;
    const char* values;
    int initialVariation;
    int firstTarget;
    int firstDirection;
    // The second hint's angle queued and the turn's direction.
    int secondTarget;
    int secondDirection;
  } cases[] = {
      // From 3 down to 1, then up the long way round to 0.
      {"after a turn down", "1, 0", 4, 1, -1, 0, 1},
      // From 1 up to 2, then down the long way round to 3.
      {"after a turn up", "2, 3", 2, 2, 1, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JournalRot& game = StartSafe(c.values, c.initialVariation);
    ASSERT_TRUE(game.IsCombinationLock());
    // In combination mode the hint returns 0 and hints nothing in the room, although it does turn
    // the dial.
    EXPECT_EQ(game.ShowHint(nullptr), 0);
    EXPECT_EQ(Value("A_001"), c.firstTarget);
    // The whole distance is queued as one angle, not one for each step: from 3 to 1 the only
    // target is 90.
    EXPECT_EQ(game.FindSpin(Find("A_001"))->targets, std::deque<float>{90.0f * static_cast<float>(c.firstTarget)});
    EXPECT_EQ(Safe().GetCurrent(), c.firstTarget);
    EXPECT_EQ(Safe().GetDirection(), c.firstDirection);
    EXPECT_TRUE(room_.hinted.empty());
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(game.ShowHint(nullptr), 0);
    EXPECT_EQ(Value("A_001"), c.secondTarget);
    EXPECT_EQ(Safe().GetDirection(), c.secondDirection);
    EXPECT_TRUE(Safe().IsSolved());
    // Two hints but one report: reaching the first number says nothing, and "correct" comes once
    // the whole combination is solved.
    EXPECT_EQ(Reports(game.journal), std::vector<std::string>{"correct A_001"});
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(Find("A_001")->GetRotation(), 90.0f * static_cast<float>(c.secondTarget));
  }
}

TEST_F(CombiRotModeTest, TheSkipSolvesTheSetAndClicksNoDialThatHasACombination) {
  JournalRot& game = StartSafe("3, 1", 2);
  game.OnWin();
  // The dial's clicks would normally wait in a queued step. Its combination is set straight to
  // solved, so none is needed.
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_TRUE(Safe().IsSolved());
  EXPECT_TRUE(game.AreAllDialsCorrect());
}

// ---- the drag lock ----

TEST_F(CombiRotTest, ADroppedDialSnapsToTheNearestStepAndTakesItsValue) {
  // With steps of 90 degrees, 100 goes back to 90, 200 to 180, and 350 on across the wrap to
  // position 0. An angle of 45 lies exactly halfway and goes up to 90.
  const struct {
    float dropped;
    int value;
    float rotation;
    const char* report;
  } cases[] = {
      {100.0f, 1, 90.0f, "wrong A_001"},
      {350.0f, 0, 0.0f, "correct A_001"},
      {45.0f, 1, 90.0f, "wrong A_001"},
      {200.0f, 2, 180.0f, "wrong A_001"},
  };
  StateItem("A_001");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropped);
    JournalDragRot& game = Start<DragRot>(Dial("A", "VariationC = 4, InitialVariation = 4"));
    hom::HOMItem* item = Find("A_001");
    ASSERT_EQ(item->GetRotation(), 270.0f);
    // The lock follows drags only through these two registry signals, so the test sends them
    // itself and turns the item in between.
    hom::HOMItemRegistry::Instance().OnDragStarted.Notify(item);
    EXPECT_TRUE(game.IsDragging());
    item->SetRotation(c.dropped, hom::RotationTarget::kViaState);
    hom::HOMItemRegistry::Instance().OnDragEnded.Notify(item);
    EXPECT_FALSE(game.IsDragging());
    EXPECT_EQ(Value("A_001"), c.value);
    EXPECT_EQ(item->GetRotation(), c.rotation);
    // The snap sets the rotation at once; a spin here would turn the picture after the value was
    // taken.
    EXPECT_TRUE(game.GetSpins().empty());
    EXPECT_EQ(Reports(game.journal), std::vector<std::string>{c.report});
  }
}

TEST_F(CombiRotTest, WhileDraggingTheLockIsBusyGivesNoHintAndIgnoresTheSkip) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  StateItem("A_001");
  FakeItem* stranger = Item("lamp");
  JournalDragRot& game = Start<DragRot>(Dial("A", "VariationC = 4, InitialVariation = 3"));
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  // The lamp is no dial of the lock, but a drag of any item in the room makes the lock busy.
  registry.OnDragStarted.Notify(stranger);
  EXPECT_TRUE(game.IsBusy());
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  game.OnWin();
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_EQ(Value("A_001"), 2);
  registry.OnDragEnded.Notify(stranger);
  EXPECT_FALSE(game.IsDragging());
  EXPECT_FALSE(game.IsBusy());
  // The end of a foreign drag must not be read as a dropped dial: nothing is reported and no value
  // changes.
  EXPECT_TRUE(game.journal.empty());
  EXPECT_EQ(Value("A_001"), 2);
}

TEST_F(CombiRotTest, ADraggedDialRefusesDirectClicksButTheHintStillTurnsIt) {
  StateItem("A_001");
  Item("B_001");
  JournalDragRot& game = Start<DragRot>(Dial("A", "VariationC = 4, InitialVariation = 3") +
                                        Dial("B", "VariationC = 4, InitialVariation = 3"));
  // The refusal, 3, differs from the 0 of a dropped click. A has an item state and can be turned
  // by hand, so clicks are left to B.
  EXPECT_EQ(game.OnItemClicked(Find("A_001")), 3);
  EXPECT_EQ(Value("A_001"), 2);
  // A dial without an item state still clicks.
  EXPECT_EQ(game.OnItemClicked(Find("B_001")), 1);
  EXPECT_EQ(Value("B_001"), 3);
  ASSERT_TRUE(Settle(game));
  room_.hinted.clear();
  // Both dials are wrong and the hint may take either. If it takes B first, A is the only one
  // left, so two rounds are enough.
  for (int i = 0; i < 2 && room_.hinted != std::vector<std::string>{"A_001"}; ++i) {
    ASSERT_EQ(game.ShowHint(nullptr), 2);
    ASSERT_TRUE(Settle(game));
  }
  ASSERT_EQ(room_.hinted.back(), "A_001");
  EXPECT_EQ(Value("A_001"), 0);
  EXPECT_EQ(Find("A_001")->GetRotation(), 0.0f);
}

TEST_F(CombiRotTest, TheDragLockEntersPendingStatesBeforeTheShuffleAndFreezesItsDialsAtTheEnd) {
  FakeItem* item = StateItem("A_001");
  UseList(Dial("A", "VariationC = 4, InitialVariation = 3"));
  // The lock is built by hand because the pending state has to be set after Setup and before
  // StartGame.
  JournalDragRot game(&room_);
  game.Setup(&record_);
  // The state waits for the next update. Were it still pending after the shuffle, it could take
  // effect over the rotation just set.
  item->GetItemState()->SetStateByName("missing", hom::StateTiming::kNextUpdate);
  ASSERT_EQ(item->GetItemState()->GetPendingName(), "missing");
  game.StartGame();
  EXPECT_EQ(item->GetItemState()->GetPendingName(), "");
  EXPECT_EQ(item->GetRotation(), 180.0f);
  ASSERT_TRUE(item->IsActive());
  game.EndRound();
  EXPECT_FALSE(item->IsActive());

  FontManager& fonts = FontManager::Instance();
  // The font manager is shared and may hold earlier prints, so only those added after this count
  // are compared.
  const size_t before = fonts.GetPrints().size();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  std::vector<std::string> texts;
  for (size_t i = before; i < fonts.GetPrints().size(); ++i) texts.push_back(fonts.GetPrints()[i].text);
  EXPECT_EQ(texts, std::vector<std::string>{"2 : 0"});
  game.EndGame();
}

}  // namespace
