// The switch locks: which entries are triggers and dials, a press and the later move of its
// groups, the trigger's look, the shuffle that pressing home undoes, the blocking and glowing
// options, hint and skip, and the rotating and moving forms' dials.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/minigame/hom_layout.h"
#include "minigames/locks/hom_minigame_combi_switch.h"
#include "tests/minigames/locks/combi_lock_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/room_layout_file.h"
#include "ui/input/mouse_manager.h"

namespace {

using Switch = hom::HOMMinigameCombiSwitch;
using SwitchRot = hom::HOMMinigameCombiSwitchRot;
using SwitchMove = hom::HOMMinigameCombiSwitchMove;
using Target = hom::HOMMinigameCombiSwitch::TriggerTarget;

// Five of these frames make up the quarter second that the plain lock waits between hinted
// presses.
constexpr float kSwitchFrame = 0.05f;

// A trigger's targets as "group:amount".
std::vector<std::string> TargetsOf(const hom::HOMMinigameCombiSwitch::Trigger& trigger) {
  std::vector<std::string> targets;
  for (const Target& target : trigger.targets) targets.push_back(target.group + ":" + std::to_string(target.amount));
  return targets;
}

// Dials P and Q of group "B" (Q's written "b") and R of group "C", four positions each; the
// triggers S ("A[B:2,C]") and T ("Z[C]"), four positions each; the probe item animation
// "switchprobe", which a test gives the lock through the record.
class CombiSwitchTest : public CombiLockTest {
 protected:
  CombiSwitchTest() {
    // The probe writes down each call and answers true only to calls listed in answersTrue, which
    // lets a test play an animation that takes over or is busy.
    RegisterProbeItemAnim("switchprobe");
    for (const char* name : {"P_001", "Q_001", "R_001", "S_001", "T_001"}) Item(name);
  }
  ~CombiSwitchTest() override {
    // The mouse manager is shared by all tests, and a button left down would still be held in the
    // next one. The lock goes here as well, while the room and the record it was given still
    // exist.
    input::MouseManager::Instance().ButtonUp(0, 0);
    lock_.reset();
  }

  // With S and T starting at their InitialVariation (1-based; -1 for none).
  static std::string Entries(const std::string& sStart = "2", const std::string& tStart = "2") {
    // P, Q and R have no start of their own: where they stand after the shuffle follows from the
    // triggers. Custom data sits in single quotes, and the starts are strings so that values such
    // as -1 can be written into the list.
    return Dial("P", "VariationC = 4, CustomData = 'B'") + Dial("Q", "VariationC = 4, CustomData = 'b'") +
           Dial("R", "VariationC = 4, CustomData = 'C'") +
           Dial("S", "VariationC = 4, CustomData = 'A[B:2,C]', InitialVariation = " + sStart) +
           Dial("T", "VariationC = 4, CustomData = 'Z[C]', InitialVariation = " + tStart);
  }
  // The cast throws if a test has started some other kind of lock, so a wrong setup fails at once.
  Switch& Lock() const { return dynamic_cast<Switch&>(*lock_); }
  std::vector<int> Values() const {
    std::vector<int> values;
    // In list order, so with Entries() the three values are P, Q and R.
    for (const auto& dial : lock_->GetDials()) values.push_back(dial->current);
    return values;
  }
  std::vector<int> TriggerValues() const {
    std::vector<int> values;
    // Here the order is S, then T, which also decides which trigger counts as the second for
    // AlternateDirection.
    for (const Switch::Trigger& trigger : Lock().GetTriggers()) values.push_back(trigger.current);
    return values;
  }
  // The name must be that of a trigger; a dial's name finds nothing, and the result is used
  // unchecked.
  const Switch::Trigger& TriggerOf(const std::string& item) const { return *Lock().FindTrigger(Find(item)); }
  // Presses every trigger until it stands at 0, each press followed by a tick.
  void PressHome(Switch& game) {
    for (const Switch::Trigger& trigger : Lock().GetTriggers()) {
      hom::HOMItem* item = trigger.item.Get();
      // Four positions need at most three presses in either direction, so eight is only a guard.
      // The trigger is held by reference, and its position changes within the click itself, so the
      // condition sees each press.
      for (int press = 0; press < 8 && trigger.current != 0; ++press) {
        EXPECT_EQ(game.OnItemClicked(item), 1);
        // Applies the press to the dials. Without the tick the presses would pile up as pending
        // and the dials would lag behind.
        game.Tick(kSwitchFrame);
      }
    }
  }
  // The probe's journal and answers emptied, its key kept.
  static void ClearProbe() {
    // The registered key stays, so a lock started afterwards can still be given the probe.
    ProbeItemAnims().calls.clear();
    ProbeItemAnims().answersTrue.clear();
  }
  static int Calls(const std::string& call) {
    const std::vector<std::string>& calls = ProbeItemAnims().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // Ticks until no queued step and no spin is left; false when that takes too long.
  bool Settle(Switch& game, float dt = kSwitchFrame) {
    // Null for the plain and the moving form, which have no spins to wait for.
    const auto* rot = dynamic_cast<SwitchRot*>(&game);
    for (int frame = 0; frame < 2000; ++frame) {
      // Pending presses are not looked at. After the last queued press its groups may not have
      // moved yet, so callers that check the dials tick once more.
      if (game.GetQueuedStepCount() == 0 && (!rot || rot->GetSpins().empty())) return true;
      game.Tick(dt);
    }
    return false;
  }
};

// ---- entries ----

TEST_F(CombiSwitchTest, BracketedCustomDataMakesTriggersOtherTextDialsAndBadEntriesAreSkipped) {
  // M gets no item on purpose, which leads to the warning about a trigger missing from the room.
  for (const char* name : {"V_001", "E_001", "W_001", "Y_001", "N_001"}) Item(name);
  Start<Switch>(Dial("V", "VariationC = 1, CustomData = 'A[B]'") + Dial("E", "VariationC = 4") +
                Dial("M", "VariationC = 4, CustomData = 'A[B]'") + Dial("W", "VariationC = 4, CustomData = '[B]'") +
                Dial("Y", "VariationC = 4, CustomData = 'Y[]'") +
                Dial("N", "VariationC = 3, CustomData = 'name[ B : 2 ,, C:x , D ]'") + Entries());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item V does not have enough variations for combination minigame!!!"));
  EXPECT_TRUE(
      log_.Contains(MSG_BADDATA, "Item E does not have valid CustomData for switched combination minigame!!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find trigger item M_001 in room!!!"));
  // A bracket at the very start or an empty bracket part makes a dial of the whole text.
  std::vector<std::string> dials;
  for (const auto& dial : lock_->GetDials()) dials.push_back(dial->item.Get()->GetName() + " " + dial->entry->CustomData);
  // V, with a single variation, and E, without custom data, are left out; the other entries keep
  // their list order.
  EXPECT_EQ(dials, (std::vector<std::string>{"W_001 [B]", "Y_001 Y[]", "P_001 B", "Q_001 b", "R_001 C"}));
  std::vector<std::string> triggers;
  for (const Switch::Trigger& trigger : Lock().GetTriggers()) triggers.push_back(trigger.item.Get()->GetName());
  EXPECT_EQ(triggers, (std::vector<std::string>{"N_001", "S_001", "T_001"}));
  // Spaces are cut off and the empty part between the two commas is dropped. "C:x" has an amount
  // that is no number and becomes 0, while "D" without any amount counts as 1.
  EXPECT_EQ(TargetsOf(TriggerOf("N_001")), (std::vector<std::string>{"B:2", "C:0", "D:1"}));
  EXPECT_EQ(TargetsOf(TriggerOf("S_001")), (std::vector<std::string>{"B:2", "C:1"}));
  EXPECT_EQ(TriggerOf("S_001").count, 4);
}

// ---- presses ----

TEST_F(CombiSwitchTest, APressStepsTheTriggerAtOnceAndItsGroupsFollowOnTheNextTick) {
  JournalLock<Switch>& game = Start<Switch>(Entries());
  // S at 1 moved B by 2 and C by 1, T at 1 moved C by 1.
  ASSERT_EQ(Values(), (std::vector<int>{2, 2, 2}));
  // InitialVariation 2 is position 1, one press away from home at 0, and the dials stand as if
  // that press had been made.
  ASSERT_EQ(TriggerValues(), (std::vector<int>{1, 1}));
  EXPECT_EQ(Find("S_001")->GetImage(), "S_002");
  std::vector<std::string>& journal = game.journal;

  // Dials take no clicks.
  EXPECT_EQ(game.OnItemClicked(Find("P_001")), 0);
  // Only the trigger steps here. The press is noted in pending, and neither dials nor reports
  // change until a tick finds the trigger at rest.
  EXPECT_EQ(game.OnItemClicked(Find("S_001")), 1);
  EXPECT_EQ(TriggerOf("S_001").current, 2);
  EXPECT_EQ(TriggerOf("S_001").pending, 1);
  EXPECT_EQ(Find("S_001")->GetImage(), "S_003");
  EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
  EXPECT_TRUE(Reports(journal).empty());

  game.Tick(kSwitchFrame);
  // B moves by 2, from 2 to 4, which wraps to 0; C moves by 1, from 2 to 3. Q follows although its
  // group is written "b", so case does not matter.
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 3}));
  EXPECT_EQ(TriggerOf("S_001").pending, 0);
  EXPECT_EQ(Reports(journal), (std::vector<std::string>{"correct P_001", "correct Q_001", "wrong R_001"}));
  EXPECT_EQ(Find("P_001")->GetImage(), "P_001");
  // Images count from 1, so value 3 shows R_004.
  EXPECT_EQ(Find("R_001")->GetImage(), "R_004");

  journal.clear();
  EXPECT_EQ(game.OnItemClicked(Find("T_001")), 1);
  // T moves C by 1, from 3 on to 0, and R was the last wrong dial.
  game.Tick(kSwitchFrame);
  EXPECT_EQ(Reports(journal), (std::vector<std::string>{"correct R_001"}));
  EXPECT_TRUE(game.AreAllDialsCorrect());
}

TEST_F(CombiSwitchTest, ThreePressesOfAThreePositionTriggerComeBackAndMoveItsTargetsThreeTimes) {
  // P has five positions and S three, so the two do not come round together. With "B" P goes from
  // 1 to 1 + 3 = 4; with "B:2" from 2 to 2 + 6 = 8, which wraps to 3; with -1 it starts at -1,
  // wrapped to 4, and ends at 4 - 3 = 1.
  const struct {
    const char* targets;
    int start;
    int after;
  } cases[] = {
      {"B", 1, 4},
      {"B:2", 2, 3},
      // Negative sums wrap into the dial's count.
      {" B : -1 ", 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targets);
    Switch& game = Start<Switch>(Dial("P", "VariationC = 5, CustomData = 'B'") +
                                 Dial("S", std::string("VariationC = 3, InitialVariation = 2, CustomData = 'A[") +
                                               c.targets + "]'"));
    ASSERT_EQ(Values(), std::vector<int>{c.start});
    // No tick between the presses, so all three are pending together and one tick applies them.
    // The trigger itself runs 1, 2, 0, 1.
    for (int press = 0; press < 3; ++press) EXPECT_EQ(game.OnItemClicked(Find("S_001")), 1);
    EXPECT_EQ(TriggerOf("S_001").pending, 3);
    game.Tick(kSwitchFrame);
    EXPECT_EQ(TriggerOf("S_001").current, 1);
    EXPECT_EQ(Values(), std::vector<int>{c.after});
  }
}

TEST_F(CombiSwitchTest, TriggersStepByTheDirectionRulesAndPressingEachHomeSolvesTheLockAlsoAfterAReset) {
  for (const char* parameters : {"", "ReverseDirection", "AlternateDirection", "ReverseDirection,AlternateDirection"}) {
    SCOPED_TRACE(parameters);
    Switch& game = Start<Switch>(Entries("-1", "-1"), parameters);
    EXPECT_TRUE(game.AreNoDialsCorrect());
    const std::string text = parameters;
    const bool reverse = text.find("Reverse") != std::string::npos;
    const bool alternate = text.find("Alternate") != std::string::npos;
    // T is the second trigger: AlternateDirection turns its steps round.
    const int sStep = reverse ? 3 : 1;
    // A step of 3 on four positions is one step back. For the second trigger the two options
    // cancel each other out, so with both given T steps forwards again.
    const int tStep = (reverse != alternate) ? 3 : 1;
    const std::vector<int> before = Values();
    const int s = TriggerOf("S_001").current;
    const int t = TriggerOf("T_001").current;
    game.OnItemClicked(Find("S_001"));
    game.OnItemClicked(Find("T_001"));
    EXPECT_EQ(TriggerOf("S_001").current, (s + sStep) % 4);
    EXPECT_EQ(TriggerOf("T_001").current, (t + tStep) % 4);
    game.Tick(kSwitchFrame);
    // The dials move up by the amounts whichever way the triggers step.
    EXPECT_EQ(Values(), (std::vector<int>{(before[0] + 2) % 4, (before[1] + 2) % 4, (before[2] + 2) % 4}));
    // This holds for triggers that step down as well. From 3 such a trigger needs three presses
    // home, each moving its groups up, so the shuffle has to place the dials by the presses still
    // to come and not by the position alone.
    PressHome(game);
    EXPECT_TRUE(game.AreAllDialsCorrect());

    // A press still pending goes with the reset.
    game.OnItemClicked(Find("T_001"));
    // The press of T has not reached its group yet. If it outlived the reset, the next tick would
    // move C by 1 and pressing home would no longer solve the lock.
    game.ResetGame(0);
    EXPECT_EQ(TriggerOf("T_001").pending, 0);
    game.Tick(kSwitchFrame);
    EXPECT_TRUE(game.AreNoDialsCorrect());
    PressHome(game);
    EXPECT_TRUE(game.AreAllDialsCorrect());
  }
}

TEST_F(CombiSwitchTest, ATriggerShowsItsPositionByImageOrRotationUnlessStatic) {
  // S starts at 1 and is pressed to 2: image S_003, or two steps of 90 degrees. If the animation
  // takes the turn, the lock leaves the rotation alone and the item keeps the 90 of its start. The
  // one rotate call comes from the press, as the shuffle turns without asking. StaticTriggers wins
  // over RotateTriggers.
  const struct {
    const char* what;
    const char* parameters;
    bool animationRotates;
    const char* image;
    float rotation;
    int rotateCalls;
  } cases[] = {
      {"image", "", false, "S_003", 0.0f, 0},
      {"rotation at once", "RotateTriggers", false, "S_001", 180.0f, 1},
      {"rotation by the animation", "RotateTriggers", true, "S_001", 90.0f, 1},
      {"static", "StaticTriggers,RotateTriggers", false, "S_001", 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearProbe();
    // The item outlives each lock, so the look left by the previous case has to be undone, or the
    // static case would compare against it.
    Find("S_001")->SetImage("S_001");
    Find("S_001")->SetRotation(0.0f, hom::RotationTarget::kViaState);
    record_.ItemAnim = "switchprobe";
    if (c.animationRotates) ProbeItemAnims().answersTrue = {"switchprobe rotate S_001"};
    Switch& game = Start<Switch>(Entries(), c.parameters);
    EXPECT_EQ(game.OnItemClicked(Find("S_001")), 1);
    EXPECT_EQ(Find("S_001")->GetImage(), c.image);
    EXPECT_EQ(Find("S_001")->GetRotation(), c.rotation);
    EXPECT_EQ(Calls("switchprobe rotate S_001"), c.rotateCalls);
    // The dials follow one frame later in every form.
    EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
    game.Tick(kSwitchFrame);
    EXPECT_EQ(Values(), (std::vector<int>{0, 0, 3}));
  }
}

TEST_F(CombiSwitchTest, PendingPressesWaitUntilTheTriggerIsNoLongerBusyThenAllApply) {
  record_.ItemAnim = "switchprobe";
  Switch& game = Start<Switch>(Entries());
  game.OnItemClicked(Find("S_001"));
  game.OnItemClicked(Find("S_001"));
  // As long as the animation calls the trigger busy, ticks leave its presses pending.
  ProbeItemAnims().answersTrue = {"switchprobe itembusy S_001"};
  game.Tick(kSwitchFrame);
  EXPECT_EQ(TriggerOf("S_001").pending, 2);
  EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
  ProbeItemAnims().answersTrue.clear();
  game.Tick(kSwitchFrame);
  EXPECT_EQ(TriggerOf("S_001").pending, 0);
  // Both presses apply together: B moves by 4 and comes back to 2, so only C shows them, going
  // from 2 by 2 to 0.
  EXPECT_EQ(Values(), (std::vector<int>{2, 2, 0}));
}

TEST_F(CombiSwitchTest, ItemAnimBlocksTriggerRefusesATriggerWhileOneOfItsDialsIsAnimated) {
  record_.ItemAnim = "switchprobe";
  ProbeItemAnims().answersTrue = {"switchprobe itembusy P_001"};
  Switch& blocking = Start<Switch>(Entries(), "ItemAnimBlocksTrigger");
  // P belongs to group B, which S moves, so one animated dial is enough to refuse the press. It
  // returns 0 and the trigger does not step.
  EXPECT_EQ(blocking.OnItemClicked(Find("S_001")), 0);
  EXPECT_EQ(TriggerOf("S_001").current, 1);
  // T moves only C.
  EXPECT_EQ(blocking.OnItemClicked(Find("T_001")), 1);

  Switch& plain = Start<Switch>(Entries());
  // P is still busy here, so it is the option that makes the difference.
  EXPECT_EQ(plain.OnItemClicked(Find("S_001")), 1);
}

TEST_F(CombiSwitchTest, WithUseSelectedFXTheTriggerUnderThePointerGlowsWhileThePrimaryButtonIsHeld) {
  input::MouseManager& mouse = input::MouseManager::Instance();
  hom::HOMItem* s = Find("S_001");
  hom::HOMItem* t = Find("T_001");
  Switch& game = Start<Switch>(Entries(), "UseSelectedFX");
  mouse.MouseMove(0, s->GetCenter(hom::Placement::kAbsolute));
  // Selection and glow are brought up to date by the tick, which is why each move or button change
  // is followed by one before anything is checked.
  game.Tick(kSwitchFrame);
  EXPECT_EQ(game.GetSelected(), s);
  EXPECT_FALSE(s->IsGlowing());
  mouse.ButtonDown(0, 0);
  game.Tick(kSwitchFrame);
  EXPECT_TRUE(s->IsGlowing());
  mouse.ButtonUp(0, 0);
  game.Tick(kSwitchFrame);
  EXPECT_FALSE(s->IsGlowing());
  // From here on the button stays down, so the glow has to pass from S to T and then go out over
  // the dial through pointer moves alone.
  mouse.ButtonDown(0, 0);
  game.Tick(kSwitchFrame);
  mouse.MouseMove(0, t->GetCenter(hom::Placement::kAbsolute));
  game.Tick(kSwitchFrame);
  EXPECT_FALSE(s->IsGlowing());
  EXPECT_TRUE(t->IsGlowing());
  // A dial never glows.
  mouse.MouseMove(0, Find("P_001")->GetCenter(hom::Placement::kAbsolute));
  game.Tick(kSwitchFrame);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_FALSE(t->IsGlowing());
  EXPECT_FALSE(Find("P_001")->IsGlowing());

  Switch& off = Start<Switch>(Entries());
  // The button is still held and the pointer is on a trigger, so the missing glow is due to the
  // missing option.
  mouse.MouseMove(0, s->GetCenter(hom::Placement::kAbsolute));
  off.Tick(kSwitchFrame);
  EXPECT_FALSE(s->IsGlowing());
}

// ---- the shuffle ----

TEST_F(CombiSwitchTest, ATriggerStartsAtTheLocksInitialVariationElseItsOwnElseAtRandom) {
  // The lock's value goes before the entries' own: both triggers stand at 2 - 1 = 1 although S
  // asks for 3.
  Start<Switch>(Entries("3", "2"), "InitialVariation[2]");
  EXPECT_EQ(TriggerValues(), (std::vector<int>{1, 1}));
  // 5 lies beyond the four positions and is ignored, so the entries' own 3 and 2 count, giving
  // positions 2 and 1.
  Start<Switch>(Entries("3", "2"), "InitialVariation[5]");
  EXPECT_EQ(TriggerValues(), (std::vector<int>{2, 1}));
  for (int run = 0; run < 20; ++run) {
    // Neither -1 nor 9 is a usable start. The random one leaves out 0, since a trigger at home
    // would have nothing to undo; twenty runs make a stray 0 likely to show.
    Start<Switch>(Entries("-1", "9"));
    for (int value : TriggerValues()) {
      EXPECT_GE(value, 1);
      EXPECT_LE(value, 3);
    }
  }
}

TEST_F(CombiSwitchTest, TheShuffleRetriesFourTimesWhileADialIsCorrectAndSaysSoWhenItCannotHelpIt) {
  Item("U_001");
  record_.ItemAnim = "switchprobe";
  // Every shuffle of the triggers shows S once.
  Start<Switch>(Entries());
  EXPECT_EQ(Calls("switchprobe image S_001"), 1);

  ClearProbe();
  Start<Switch>(Dial("U", "VariationC = 4, CustomData = 'nobody'") + Entries());
  // No trigger moves the group "nobody", so U stays at 0, which is correct, and no shuffle can
  // change that: one first try and four more make five.
  EXPECT_EQ(Calls("switchprobe image S_001"), 5);
  EXPECT_EQ(Values(), (std::vector<int>{0, 2, 2, 2}));
  // The message is kept for a lock whose dials are all correct. Here P, Q and R are wrong and the
  // lock can be played.
  EXPECT_FALSE(log_.Contains("Cannot shuffle"));

  ClearProbe();
  // S moves only a group without dials, so U stays solved whatever the triggers do. The lock logs
  // this and starts solved.
  Start<Switch>(Dial("U", "VariationC = 4, CustomData = 'nobody'") +
                Dial("S", "VariationC = 4, CustomData = 'A[elsewhere]'"));
  EXPECT_EQ(Calls("switchprobe image S_001"), 5);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot shuffle items to non-correct combination!"));
  EXPECT_TRUE(lock_->AreAllDialsCorrect());
}

TEST_F(CombiSwitchTest, AnInitOnAnyDialStartsEveryDialThereWithoutAShuffle) {
  record_.ItemAnim = "switchprobe";
  const std::string entries = Dial("P", R"(VariationC = 4, CustomData = 'B', Params = "init[3]")") +
                              Dial("Q", "VariationC = 4, CustomData = 'B'") +
                              Dial("R", R"(VariationC = 4, CustomData = 'C', Params = "init[-2]")") +
                              Dial("S", "VariationC = 4, CustomData = 'A[B:2,C]', InitialVariation = 3") +
                              Dial("T", "VariationC = 4, CustomData = 'Z[C]'");
  Switch& game = Start<Switch>(entries, "InitialVariation[2]");
  ASSERT_TRUE(game.IsUseInitParams());
  // init counts from 1, so P stands at 2. Q has none and R's is negative, and both start at 0.
  EXPECT_EQ(Values(), (std::vector<int>{2, 0, 0}));
  // The triggers stay at home although the lock and S both give a start, and no press is worked
  // into the dials.
  EXPECT_EQ(TriggerValues(), (std::vector<int>{0, 0}));
  EXPECT_EQ(Find("S_001")->GetImage(), "S_001");
  EXPECT_EQ(Find("P_001")->GetImage(), "P_003");
  // The reset starts there again.
  game.OnItemClicked(Find("S_001"));
  game.Tick(kSwitchFrame);
  game.ResetGame(0);
  EXPECT_EQ(Values(), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(TriggerValues(), (std::vector<int>{0, 0}));
}

// ---- hint and skip ----

TEST_F(CombiSwitchTest, TheHintQueuesPressesThatBringARandomTriggerHomeWaitingBetweenThem) {
  Switch& game = Start<Switch>(Entries("2", "3"));
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 1u);
  // The trigger is chosen at random, so the test reads its name from the room and works from
  // wherever that trigger stands.
  const std::string hinted = room_.hinted.front();
  const int start = TriggerOf(hinted).current;
  EXPECT_EQ(game.GetQueuedStepCount(), 1u);
  // A quarter second between presses.
  game.Tick(0.2f);
  // 0.2 seconds are short of the pause; the next tick brings the sum to 0.3 and lets exactly one
  // press through.
  EXPECT_EQ(TriggerOf(hinted).current, start);
  game.Tick(0.1f);
  EXPECT_EQ(TriggerOf(hinted).current, (start + 1) % 4);
  ASSERT_TRUE(Settle(game));
  EXPECT_EQ(TriggerOf(hinted).current, 0);
  // Settle ends with the last queued press, whose groups may still be waiting for this tick.
  game.Tick(kSwitchFrame);

  // The other trigger is the only one left.
  room_.hinted.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_NE(room_.hinted, std::vector<std::string>{hinted});
  ASSERT_TRUE(Settle(game));
  game.Tick(kSwitchFrame);
  EXPECT_TRUE(game.AreAllDialsCorrect());
  // With every trigger at home there is nothing to press, so the hint returns 0.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
}

TEST_F(CombiSwitchTest, WithHintSkipItemsOrStaticTriggersTheHintAndSkipSetTheDialsAtOnce) {
  for (const char* parameters : {"HintSkipItems", "StaticTriggers"}) {
    SCOPED_TRACE(parameters);
    room_.hinted.clear();
    Switch& game = Start<Switch>(Entries(), parameters);
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    EXPECT_EQ(game.GetQueuedStepCount(), 0u);
    ASSERT_EQ(room_.hinted.size(), 1u);
    // The hinted name is that of a dial here, not of a trigger, because the lock sets the dials
    // themselves.
    EXPECT_EQ(game.FindDial(Find(room_.hinted.front()))->current, 0);
    const std::vector<int> values = Values();
    // All three dials started at 2, so a single 0 shows that only the hinted one was set.
    EXPECT_EQ(std::count(values.begin(), values.end(), 0), 1);
    game.OnWin();
    EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
    // The triggers stay at 1 while the dials are solved; in these modes their position says
    // nothing about the dials any more.
    EXPECT_EQ(TriggerValues(), (std::vector<int>{1, 1}));
  }
}

TEST_F(CombiSwitchTest, TheSkipPressesEveryTriggerHomeInOneStepUnlessAnEffectRuns) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  Switch& game = Start<Switch>(Entries("2", "3"));
  game.OnWin();
  // The presses of both triggers share one queued step.
  EXPECT_EQ(game.GetQueuedStepCount(), 1u);
  ASSERT_TRUE(Settle(game));
  game.Tick(kSwitchFrame);
  EXPECT_EQ(TriggerValues(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(game.AreAllDialsCorrect());

  Switch& running = Start<Switch>(Entries());
  running.PlayWinEffect(false);
  ASSERT_TRUE(running.IsEffectRunning(false));
  running.OnWin();
  EXPECT_EQ(running.GetQueuedStepCount(), 0u);
  // A running effect makes the skip do nothing, so the triggers keep their start.
  EXPECT_EQ(TriggerValues(), (std::vector<int>{1, 1}));
}

// ---- the rotating form ----

TEST_F(CombiSwitchTest, TheRotatingFormTurnsItsDialsBySpinsEndingExactlyOnTheirValue) {
  SwitchRot& game = Start<SwitchRot>(Entries(), "RotateSpeed[-90]");
  EXPECT_EQ(game.GetRotateSpeed(), 90.0f);
  // The shuffle turns at once.
  EXPECT_TRUE(game.GetSpins().empty());
  EXPECT_EQ(Find("R_001")->GetRotation(), 180.0f);
  // The dials are shown by rotation alone, so R keeps its first image although its value is 2.
  EXPECT_EQ(Find("R_001")->GetImage(), "R_001");
  // Triggers change their image as in the plain lock.
  EXPECT_EQ(Find("S_001")->GetImage(), "S_002");
  game.OnItemClicked(Find("T_001"));
  game.Tick(kSwitchFrame);
  const SwitchRot::Spin* spin = game.FindSpin(Find("R_001"));
  ASSERT_NE(spin, nullptr);
  // T moves R from 2 to 3, and 3 steps of 90 degrees give 270. The spin begins with the tick that
  // moves the dial, not with the press.
  EXPECT_EQ(spin->targets.front(), 270.0f);
  EXPECT_FALSE(game.CheckGameOver());
  // At 90 degrees a second a frame turns 4.5 degrees, so the quarter turn takes 20 frames.
  int frames = 0;
  while (!game.GetSpins().empty() && frames++ < 100) game.Tick(kSwitchFrame);
  EXPECT_EQ(Find("R_001")->GetRotation(), 270.0f);
  // A quarter turn at 90 degrees a second.
  EXPECT_NEAR(static_cast<float>(frames) * kSwitchFrame, 1.0f, 0.1f);

  for (const auto& c : {std::make_pair("", 180.0f), std::make_pair("RotateSpeed[10]", 180.0f)}) {
    EXPECT_EQ(Start<SwitchRot>(Entries(), c.first).GetRotateSpeed(), c.second) << c.first;
  }
}

TEST_F(CombiSwitchTest, TheRotatingFormHandsTurnsToTheItemAnimationAndDropsSpinsAtTheEnd) {
  record_.ItemAnim = "switchprobe";
  ProbeItemAnims().answersTrue = {"switchprobe rotate P_001"};
  SwitchRot& game = Start<SwitchRot>(Entries());
  game.OnItemClicked(Find("S_001"));
  game.Tick(kSwitchFrame);
  // Only the press asks the animation; the shuffle has turned P without it. As the animation takes
  // P's turn, the lock must not start a spin of its own, which would turn the item twice, while Q
  // is refused and gets one.
  EXPECT_EQ(Calls("switchprobe rotate P_001"), 1);
  EXPECT_EQ(game.FindSpin(Find("P_001")), nullptr);
  EXPECT_NE(game.FindSpin(Find("Q_001")), nullptr);
  game.EndGame();
  EXPECT_TRUE(game.GetSpins().empty());
}

TEST_F(CombiSwitchTest, TheRotatingFormsHintPressesOnEveryFrame) {
  // Both triggers start at 1, so the sequence below holds whichever one the hint picks.
  SwitchRot& game = Start<SwitchRot>(Entries("2", "2"));
  ASSERT_EQ(game.ShowHint(nullptr), 2);
  const std::string hinted = room_.hinted.front();
  // Three presses bring it from 1 home, one a frame.
  for (int frame = 1; frame <= 3; ++frame) {
    game.Tick(kSwitchFrame);
    EXPECT_EQ(TriggerOf(hinted).current, (1 + frame) % 4) << frame;
  }
}

// ---- the moving form ----

// Six waypoints, UIDs 10 to 15, at (0.1 × (i + 1), 0.5) turned by 15 × i degrees.
class CombiSwitchMoveTest : public CombiSwitchTest {
 protected:
  CombiSwitchMoveTest() {
    RoomLayoutFile file;
    for (int i = 0; i < 6; ++i) {
      hom::HOMLayoutWaypoint* waypoint =
          file.layout.CreateWaypoint(Vec2(0.1f * static_cast<float>(i + 1), 0.5f), 0, 15.0f * static_cast<float>(i), -1, -1);
      // The tests name waypoints by UID, so the ones given at creation are replaced by known
      // numbers.
      waypoint->uid = 10 + i;
    }
    // The folder has to exist before the layout is saved into it.
    std::filesystem::create_directories("layouts");
    EXPECT_TRUE(file.layout.Save("layouts/switchwp.lua"));
    // The record gives the bare name; folder and extension are not part of it.
    record_.Layout = "switchwp";
  }
  // P on 11, 12, 13; Q on 10 and 14 (the other tokens dropped); R without waypoints.
  static std::string MoveEntries() {
    // Colon, comma and semicolon all separate waypoints; "x" and "-3" are no usable UIDs. P's list
    // is one shorter than its four positions and Q's two shorter, so some values have no waypoint.
    return Dial("P", R"(VariationC = 4, CustomData = 'B', Params = "wp['11:12;13']")") +
           Dial("Q", R"(VariationC = 4, CustomData = 'B', Params = "wp['10, x,-3;14']")") +
           Dial("R", "VariationC = 4, CustomData = 'C'") +
           Dial("S", "VariationC = 4, CustomData = 'A[B:2,C]', InitialVariation = 2") +
           Dial("T", "VariationC = 4, CustomData = 'Z[C]', InitialVariation = 2");
  }
  Vec2 AlignedOn(int uid, const std::string& item) const {
    // The place depends on the item's size as well as on the waypoint. The lock must be running
    // with its layout loaded, since neither layout nor waypoint is checked.
    return lock_->GetLayout()->FindWaypoint(uid)->GetAlignedPos(Find(item)->GetSize());
  }
  static void ExpectAt(const hom::HOMItem* item, const Vec2& at) {
    const Vec2 position = item->GetPosition(hom::Placement::kAbsolute);
    EXPECT_NEAR(position.x, at.x, 1e-5f) << item->GetName();
    EXPECT_NEAR(position.y, at.y, 1e-5f) << item->GetName();
  }
};

TEST_F(CombiSwitchMoveTest, ADialStandsOnTheWaypointOfItsValueTakingItsRotation) {
  // Read before the start, because the shuffle already moves the dials.
  const Vec2 qAt = Find("Q_001")->GetPosition(hom::Placement::kAbsolute);
  const Vec2 rAt = Find("R_001")->GetPosition(hom::Placement::kAbsolute);
  SwitchMove& game = Start<SwitchMove>(MoveEntries());
  EXPECT_EQ(game.GetWaypointLists(), (std::vector<std::vector<int32_t>>{{11, 12, 13}, {10, 14}, {}}));
  // P and Q at 2: P on 13, Q beyond its list where it stood; R has no list.
  ExpectAt(Find("P_001"), AlignedOn(13, "P_001"));
  // Waypoint 13 is the fourth, i = 3, so its rotation is 3 × 15 = 45 degrees.
  EXPECT_EQ(Find("P_001")->GetRotation(), 45.0f);
  ExpectAt(Find("Q_001"), qAt);
  ExpectAt(Find("R_001"), rAt);
  game.OnItemClicked(Find("S_001"));
  game.Tick(kSwitchFrame);
  ExpectAt(Find("P_001"), AlignedOn(11, "P_001"));
  EXPECT_EQ(Find("P_001")->GetRotation(), 15.0f);
  // The press takes P and Q from 2 to 0, the first entry of each list. Q has a waypoint again and
  // leaves the place where it had been standing.
  ExpectAt(Find("Q_001"), AlignedOn(10, "Q_001"));
  EXPECT_EQ(Find("P_001")->GetImage(), "P_001");
}

TEST_F(CombiSwitchMoveTest, TheItemAnimationMovesTheDialsAndTurnsThemOnlyWithUseLayoutRotate) {
  record_.ItemAnim = "switchprobe";
  ProbeItemAnims().answersTrue = {"switchprobe move P_001", "switchprobe rotate P_001"};
  const Vec2 pAt = Find("P_001")->GetPosition(hom::Placement::kAbsolute);
  Start<SwitchMove>(MoveEntries());
  ExpectAt(Find("P_001"), pAt);
  // Unlike the turns of the rotating form, the move is offered to the animation during the shuffle
  // too. Once it accepts, the lock leaves the position alone.
  EXPECT_EQ(Calls("switchprobe move P_001"), 1);
  EXPECT_EQ(Calls("switchprobe rotate P_001"), 0);
  // Without UseLayoutRotate the lock takes over the waypoint's rotation itself and does not ask
  // the animation.
  EXPECT_EQ(Find("P_001")->GetRotation(), 45.0f);

  ClearProbe();
  ProbeItemAnims().answersTrue = {"switchprobe rotate P_001"};
  // P still has the 45 degrees of the first start; without this a rotation left to the animation
  // would look the same as one set by the lock.
  Find("P_001")->SetRotation(0.0f, hom::RotationTarget::kViaState);
  Start<SwitchMove>(MoveEntries(), "UseLayoutRotate");
  EXPECT_EQ(Calls("switchprobe rotate P_001"), 1);
  EXPECT_EQ(Find("P_001")->GetRotation(), 0.0f);
  ExpectAt(Find("P_001"), AlignedOn(13, "P_001"));
}

TEST_F(CombiSwitchMoveTest, ALayoutThatDoesNotLoadLeavesTheDialsWhereTheyStand) {
  record_.Layout = "missing";
  const Vec2 pAt = Find("P_001")->GetPosition(hom::Placement::kAbsolute);
  Switch& game = Start<SwitchMove>(MoveEntries());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Failed to load layout missing for minigame!!!"));
  // The lock goes on without its layout: values are shuffled and presses count as usual, only the
  // items stay where they are.
  EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
  ExpectAt(Find("P_001"), pAt);
  game.OnItemClicked(Find("S_001"));
  game.Tick(kSwitchFrame);
  ExpectAt(Find("P_001"), pAt);
}

TEST_F(CombiSwitchMoveTest, TheMovingFormsHintPressesATriggerHomeAtOnce) {
  SwitchMove& game = Start<SwitchMove>(MoveEntries());
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  ASSERT_EQ(room_.hinted.size(), 1u);
  const Switch::Trigger& trigger = TriggerOf(room_.hinted.front());
  EXPECT_EQ(trigger.current, 0);
  // ShowHint has moved the groups as well, so no tick is needed before the dials are compared.
  EXPECT_EQ(trigger.pending, 0);
  // Three presses of S move B by 6 and C by 3, or of T C by 3.
  const std::vector<int> expected =
      room_.hinted.front() == "S_001" ? std::vector<int>{0, 0, 1} : std::vector<int>{2, 2, 1};
  EXPECT_EQ(Values(), expected);
}

}  // namespace
