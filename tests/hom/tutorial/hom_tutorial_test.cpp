// The framework's tutorial: item white and black lists, what freezes it, its end of chain in the
// progress store, its spotlight hooks, and its six conditions and its action.
#include "hom/tutorial/hom_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_complexlogic.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/save/hom_profile_data.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/tutorial/hom_tutorial_progress.h"
#include "hom/tutorial/hom_tutorial_trigger.h"
#include "tests/hom/tutorial/hom_tutorial_fixture.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/probe_actions.h"
#include "tutorial/tutorial_conditions.h"

namespace {

using hom::HOMTutorial;

// A spotlight that writes what the tutorial asks of it into a journal.
class NotedEffect : public hom::HOMTutorialFXBase {
 public:
  // The journal belongs to the tutorial that makes the effect and is only borrowed here.
  explicit NotedEffect(std::vector<std::string>* journal) : journal_(journal) {}
  void Init() override { journal_->push_back("init"); }
  void Reset() override {}
  // A zero step is noted differently, so a test can tell a spotlight held still from one that was
  // not updated at all.
  void Update(float dt) override { journal_->push_back(dt > 0.0f ? "update" : "update 0"); }
  void Render(const Vec2&, float) override { journal_->push_back("render"); }
  bool IsShowing() const override { return showing; }
  bool PausesGame() const override { return pauses; }
  bool UpdatesDuringOverlayAnimation() const override { return keepsMoving; }
  void Focus(const Vec2&, float, Zoom) override {}
  void FadeOut() override { journal_->push_back("fade out"); }

  // Set by the tests to steer the three answers above; nothing in this class changes them.
  bool showing = false;
  bool pauses = false;
  bool keepsMoving = false;

 private:
  std::vector<std::string>* journal_;
};

// A tutorial whose spotlight is a noted effect.
class SpotTutorial : public HOMTutorial {
 public:
  using HOMTutorial::HOMTutorial;
  // Counts its calls, so a test can see whether a spotlight was made at all and whether a restart
  // made another.
  std::unique_ptr<hom::HOMTutorialFXBase> CreateEffect() override {
    ++made;
    return std::make_unique<NotedEffect>(&journal);
  }
  // Null until an effect has been made. The cast holds because CreateEffect makes only
  // NotedEffect.
  NotedEffect* Effect() const { return static_cast<NotedEffect*>(GetEffect()); }

  // The effect is held by the base class, which is destroyed after this member, so NotedEffect
  // must not write to the journal from a destructor.
  std::vector<std::string> journal;
  int made = 0;
};

class HOMTutorialTest : public HOMTutorialFixture {
 protected:
  // The hooks are shared by the whole process; left installed, they would go on answering in later
  // tests.
  ~HOMTutorialTest() override { hom::ComplexLogicHooks::Reset(); }

  // The registered test's answer for the data, asked by the running step.
  bool Holds(const std::string& type, const std::string& data) const {
    // Test takes the data before the type, the other way round from Holds. Only the fixture's own
    // tutorial_ supplies the running step; a tutorial started by the game state is not asked, and
    // the event is then null.
    return tutorial::TutorialConditionSet::Instance().Test(data, type, tutorial_ ? tutorial_->GetEvent() : nullptr,
                                                           false);
  }
};

TEST_F(HOMTutorialTest, AWhiteListAllowsOnlyItsItemsAndABlackListAloneBlocksExactlyItsOwn) {
  Load(R"({
    { Name = "white", Type = "wait", WhiteList = "box, lamp", BlackList = "box" },
    { Name = "black", Type = "wait", BlackList = "key" },
    { Name = "free", Type = "wait" },
  })");
  struct Case {
    const char* step;
    const char* item;
    bool allowed;
  };
  // "box" is on both lists of "white" and still allowed. "LAMP" and "Key" show that names are
  // matched without regard to case.
  const std::vector<Case> cases = {
      // The white list wins over the black list.
      {"white", "box", true}, {"white", "LAMP", true}, {"white", "key", false}, {"white", "", true},
      {"black", "key", false}, {"black", "Key", false}, {"black", "box", true}, {"free", "key", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + c.item);
    // Every case starts a new tutorial, so the disabling below does not carry over to the next
    // one.
    HOMTutorial& running = Start(c.step);
    EXPECT_EQ(running.IsItemAllowed(c.item), c.allowed);
    // A disabled tutorial still answers from its step.
    running.SetDisabled(true);
    EXPECT_EQ(running.IsItemAllowed(c.item), c.allowed);
  }
  // Without a running step every item is allowed.
  HOMTutorial idle(state_.get(), *steps_);
  // This tutorial is constructed but never started, so it has no step whose lists could apply.
  EXPECT_TRUE(idle.IsItemAllowed("key"));
}

TEST_F(HOMTutorialTest, TheNewestTutorialIsCurrentUntilItGoes) {
  Load(R"({ { Name = "a", Type = "wait" } })");
  auto older = std::make_unique<HOMTutorial>(state_.get(), *steps_);
  auto newer = std::make_unique<HOMTutorial>(state_.get(), *steps_);
  // Construction alone makes a tutorial current; neither of the two is started.
  EXPECT_EQ(HOMTutorial::GetCurrent(), newer.get());
  // The destructor of an older tutorial must leave the current pointer alone, as it already points
  // at the newer one.
  older.reset();
  EXPECT_EQ(HOMTutorial::GetCurrent(), newer.get());
  newer.reset();
  EXPECT_EQ(HOMTutorial::GetCurrent(), nullptr);
}

TEST_F(HOMTutorialTest, ComplexLogicsTutorialOperandAsksTheCurrentTutorialAndItsRunningStep) {
  // The operand is answered through installed hooks, so they have to be in place before the first
  // Evaluate.
  HOMTutorial::InstallComplexLogicHooks();
  Load(R"({ { Name = "Find_Key", Type = "wait" } })");
  const auto holds = [](const std::string& expression) {
    return hom::HOMActionComplexLogic::Evaluate(expression, nullptr);
  };
  // Load has only made the table. No tutorial exists yet, so both forms are false.
  EXPECT_FALSE(holds("tutorial"));
  EXPECT_FALSE(holds("tutorial[find_key]"));
  HOMTutorial& running = Start("Find_Key");
  // The bare operand asks whether a tutorial exists; the bracketed one compares the name of its
  // running step, ignoring case.
  EXPECT_TRUE(holds("tutorial"));
  EXPECT_TRUE(holds("tutorial[FIND_KEY]"));
  EXPECT_FALSE(holds("tutorial[open_door]"));
  // A stopped tutorial still exists, but runs no step.
  running.Stop();
  EXPECT_TRUE(holds("tutorial"));
  EXPECT_FALSE(holds("tutorial[find_key]"));
  tutorial_.reset();
  EXPECT_FALSE(holds("tutorial"));
}

TEST_F(HOMTutorialTest, NothingAdvancesWhileAChangeIsPendingPopupsAnimateOrItemsFly) {
  Load(R"({ { Name = "first", Type = "default", Next = "second" }, { Name = "second", Type = "wait" } })");
  EnterIn("hall");
  // "first" is of a kind that is done at the first update that gets through. Any leak in the
  // freezes below would therefore show as a move to "second".
  SpotTutorial& running = Start<SpotTutorial>("first");
  ASSERT_EQ(running.journal, (std::vector<std::string>{"init"}));
  // Starting has made the spotlight and noted its "init"; cleared so that the checks below see
  // updates only.
  running.journal.clear();

  // A room change waiting for its delay.
  state_->GoToRoom("attic", 5.0f, HOMGameState::ClosePopups::kNo);
  // A frozen update reaches neither the step nor the spotlight, not even with a zero step, so the
  // journal stays empty.
  running.Update(kFrame);
  EXPECT_EQ(Step(), "first");
  EXPECT_TRUE(running.journal.empty());
  // Leaves no change pending, so the next part tests the overlay as the only cause of the freeze.
  state_.get()->GoToRoom("", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_FALSE(state_->IsChangePending());

  // An overlay in its opening animation.
  std::vector<std::string> overlays;
  auto opening = std::make_unique<FakeOverlay>("story", hom::kOverlayStory, &overlays);
  opening->answers.opensAnimated = true;
  FakeOverlay* overlay = opening.get();
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::move(opening), hom::OverlayPlace::kFront, "", "", "");
  // The manager has to run once to place the overlay, and only then does its opening animation
  // count.
  popups.Update(kFrame);
  ASSERT_TRUE(popups.IsAnimating());
  running.Update(kFrame);
  EXPECT_EQ(Step(), "first");
  EXPECT_TRUE(running.journal.empty());
  overlay->Animate(hom::OverlayAnimState::kNone);
  // Closed and then removed by the update below. That also matters for lifetime: the overlay
  // writes into a vector local to this test, while the manager lives on.
  overlay->MarkClosed();
  popups.Update(kFrame);
  ASSERT_FALSE(popups.IsAnimating());

  // An item on its way.
  ScopedProbeTransitions probes;
  hom::HOMItem* key = Place("key");
  ASSERT_TRUE(hom::HOMItemTransitionManager::Instance().StartForItem("probe", key, state_->GetRoom(), 0));
  running.Update(kFrame);
  EXPECT_EQ(Step(), "first");
  EXPECT_TRUE(running.journal.empty());
  // Ends the flight, then lets the manager run for zero seconds, so that nothing is in the air
  // when the tutorial is updated again.
  hom::HOMItemTransitionManager::Instance().FinishAll(nullptr, nullptr);
  hom::HOMItemTransitionManager::Instance().Update(0.0f);

  // With all three causes gone, one frame both finishes "first" and moves the spotlight.
  running.Update(kFrame);
  EXPECT_EQ(Step(), "second");
  EXPECT_EQ(running.journal, (std::vector<std::string>{"update"}));
}

TEST_F(HOMTutorialTest, TheSpotlightStandsStillWhileOverlaysAnimateUnlessItPausesOrKeepsMoving) {
  Load(R"({ { Name = "a", Type = "wait" } })");
  SpotTutorial& running = Start<SpotTutorial>("a");
  NotedEffect* effect = running.Effect();
  ASSERT_NE(effect, nullptr);
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  struct Case {
    bool animating;
    bool pauses;
    bool keepsMoving;
    float dt;
    const char* update;
  };
  // While overlays animate, the spotlight gets a step of zero unless it pauses the game or asks to
  // keep moving. The last row shows that the frame's own zero is passed on unchanged.
  const std::vector<Case> cases = {
      {false, false, false, kFrame, "update"}, {true, false, false, kFrame, "update 0"},
      {true, true, false, kFrame, "update"},   {true, false, true, kFrame, "update"},
      {false, false, false, 0.0f, "update 0"},
  };
  for (const Case& c : cases) {
    running.journal.clear();
    // Set straight on the manager. Nothing updates the manager during this loop, so the value
    // stands until the tutorial reads it.
    popups.anyOverlayAnimating = c.animating;
    effect->pauses = c.pauses;
    effect->keepsMoving = c.keepsMoving;
    running.Update(c.dt);
    EXPECT_EQ(running.journal, (std::vector<std::string>{c.update}));
    // A spotlight that pauses the game pauses it, whatever the step says.
    EXPECT_EQ(running.IsGamePaused(), c.pauses);
  }
  // The manager is shared, so the flag is put back before the tutorial goes on.
  popups.anyOverlayAnimating = false;
  // Made once, drawn under the step, faded out with a showing step's end.
  running.Start("a");
  // A second start on the same tutorial keeps the spotlight made by the first.
  EXPECT_EQ(running.made, 1);
  running.journal.clear();
  running.Render(Vec2(), 1.0f);
  // The spotlight is not showing at this first end of a step, so no fade is asked for. The second
  // call comes with showing set and adds the only "fade out".
  running.OnEventDone(running.GetEvent());
  effect->showing = true;
  running.OnEventDone(running.GetEvent());
  EXPECT_EQ(running.journal, (std::vector<std::string>{"render", "fade out"}));
}

TEST_F(HOMTutorialTest, AStoppedTutorialMakesNoSpotlightAndTheFrameworkMakesNone) {
  Load(R"({ { Name = "a", Type = "unknown_kind" }, { Name = "b", Type = "wait" } })");
  // An unknown kind stops the tutorial at its start.
  EXPECT_EQ(Start<SpotTutorial>("a").made, 0);
  HOMTutorial& plain = Start("b");
  // The framework's own CreateEffect makes nothing, even for a step that runs, so IsGamePaused has
  // to manage with a null effect.
  EXPECT_EQ(plain.GetEffect(), nullptr);
  EXPECT_FALSE(plain.IsGamePaused());
}

TEST_F(HOMTutorialTest, TheEndOfTheChainStopsAndRecordsWhetherTriggerStepsArePending) {
  Load(R"({
    { Name = "first", Type = "default", Next = "second" },
    { Name = "second", Type = "default" },
    { Name = "later", Type = "wait", TriggerData = "never_set" },
  })");
  EnterIn("hall");
  // A reference into the process's progress record: the same block is read again after each update
  // and shows what the tutorial has just written.
  const hom::HOMTutorialProgress::Block& block = hom::HOMTutorialProgress::Instance().GetBlock(0);
  // "later" carries TriggerData that is never set, so it waits in the trigger's list throughout.
  // The second pass empties that list by hand to get the other ending.
  for (bool pending : {true, false}) {
    SCOPED_TRACE(pending ? "trigger pending" : "no trigger");
    state_->StartTutorial("first");
    hom::HOMTutorialTrigger* trigger = state_->GetTutorialTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->GetPending().size(), 1u);
    if (!pending) trigger->ClearPending();
    HOMTutorial* running = StateTutorial();
    // The first update finishes "first" and records the move. The second finishes "second", which
    // has no next step, and records the end.
    running->Update(kFrame);
    // A move to a next step records the step.
    EXPECT_EQ(Step(), "second");
    EXPECT_STREQ(block.eventName, "second");
    EXPECT_STREQ(block.stateName, state_->GetName().c_str());
    running->Update(kFrame);
    EXPECT_TRUE(running->IsStopped());
    EXPECT_STREQ(block.eventName, "");
    EXPECT_EQ(block.flags, pending ? hom::HOMTutorialProgress::kTriggerPending : 0u);
    // With steps pending, the state's name stays in the record and Find still returns the block.
    // Without them the name is gone too, so there is nothing left to resume for this state.
    EXPECT_EQ(hom::HOMTutorialProgress::Instance().Find(state_->GetName()) != nullptr, pending);
    // Frees the state for the StartTutorial of the next pass.
    state_->StopTutorial();
  }
}

TEST_F(HOMTutorialTest, AnUnknownStepStartsNothingAndLeavesTheStateFreeForTheNextTutorial) {
  Load(R"({ { Name = "a", Type = "wait" } })");
  EnterIn("hall");
  state_->StartTutorial("no_such_step");
  // The tutorial that failed to start is not kept; otherwise the next StartTutorial would find the
  // place taken.
  EXPECT_EQ(StateTutorial(), nullptr);
  state_->StartTutorial("a");
  ASSERT_NE(StateTutorial(), nullptr);
  EXPECT_EQ(Step(), "a");
  state_->StopTutorial();
}

TEST_F(HOMTutorialTest, StoppingOrAbortingEmptiesTheTriggersPendingSteps) {
  Load(R"({ { Name = "a", Type = "wait" }, { Name = "later", Type = "wait", TriggerData = "never_set" } })");
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "abort" : "set stopped");
    state_->StartTutorial("a");
    // "later" is waiting for its trigger. Without this check an empty list at the end would prove
    // nothing.
    ASSERT_EQ(state_->GetTutorialTrigger()->GetPending().size(), 1u);
    if (abort) {
      StateTutorial()->Abort();
    } else {
      StateTutorial()->SetStopped();
    }
    // Both ways leave the tutorial object with the state, so it can still be asked; only
    // StopTutorial below lets it go.
    EXPECT_TRUE(StateTutorial()->IsStopped());
    EXPECT_TRUE(state_->GetTutorialTrigger()->GetPending().empty());
    // Aborting ends the step; a tutorial set stopped keeps it.
    EXPECT_EQ(Step(), abort ? "" : "a");
    state_->StopTutorial();
  }
}

TEST_F(HOMTutorialTest, InventoryWaitsForTheFlightUnlessTheStepPausesTheGame) {
  Load(R"({ { Name = "calm", Type = "wait" }, { Name = "paused", Type = "wait", PauseGame = true } })");
  EnterIn("hall");
  auto items = data_.Read<hom::ItemData>(R"({ { Name = "key", IsActive = true, IsVisible = true } })");
  // The table is borrowed from the local items, so it is taken out again at the end of the test,
  // before items is destroyed.
  hom::HOMItem::UseItemTable(items.get());
  // Starts from an empty store, so nothing an earlier test left in a profile can answer for this
  // one.
  HOMProfileData::Instance().Clear();
  HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
  {
    // The inner scope ends the inventory and the probe transitions before the profiles and the
    // item table are taken away.
    FakeInventory inventory;
    Start("calm");
    EXPECT_FALSE(Holds("inventory", "key"));
    ASSERT_TRUE(inventory.Add("key", hom::HOMInventory::Arrival::kArrived, 1));
    EXPECT_TRUE(Holds("inventory", "key"));
    EXPECT_FALSE(Holds("inventory", "coin"));

    ScopedProbeTransitions probes;
    hom::HOMItem* key = Place("key");
    ASSERT_TRUE(hom::HOMItemTransitionManager::Instance().StartForItem("probe", key, state_->GetRoom(), 0));
    // The key is still in the inventory. What makes the answer false is the flight of the room's
    // item, a separate object of the same name.
    EXPECT_FALSE(Holds("inventory", "key"));
    Start("paused");
    // The same flight no longer counts: Holds passes the running step along, and this one has
    // PauseGame set.
    EXPECT_TRUE(Holds("inventory", "key"));
    Start("calm");
    // Two seconds outlast the probe's flight, which the next line confirms.
    hom::HOMItemTransitionManager::Instance().Update(2.0f);
    ASSERT_FALSE(hom::HOMItemTransitionManager::Instance().HasActive());
    EXPECT_TRUE(Holds("inventory", "key"));
  }
  HOMProfileData::Instance().Clear();
  hom::HOMItem::UseItemTable(nullptr);
}

TEST_F(HOMTutorialTest, RoomItemTurnsTrueWhenTheItemIsHiddenOrRemoved) {
  Load(R"({ { Name = "calm", Type = "wait" } })");
  Start("calm");
  // Without a room every room-based test is false.
  EXPECT_FALSE(Holds("roomitem", "key"));
  EXPECT_FALSE(Holds("room", "hall"));
  EnterIn("hall");
  hom::HOMItem* key = Place("key");
  // The test holds when the room shows no such item, so a visible one makes it false.
  EXPECT_FALSE(Holds("roomitem", "key"));
  key->SetVisible(false);
  EXPECT_TRUE(Holds("roomitem", "key"));
  // Made visible again first, so that the true answer after the removal cannot come from the
  // hidden state.
  key->SetVisible(true);
  state_->GetRoom()->RemoveItem(key);
  EXPECT_TRUE(Holds("roomitem", "key"));
  // An item the room never had counts as gone, so a misspelt name in a step is true at once
  // instead of waiting forever.
  EXPECT_TRUE(Holds("roomitem", "never_there"));
}

TEST_F(HOMTutorialTest, KeywordRoomAndMinigameTestsReadTheStoreTheRoomAndTheRunningMinigame) {
  Load(R"({ { Name = "calm", Type = "wait" } })");
  Start("calm");
  EnterIn("hall");
  keywords_->Set("door_open");
  // The record is declared before the minigame that points at it, and so outlives it.
  hom::MinigameInfo record;
  record.Name = "Lockpick";
  record.Type = "puzzle";
  MinigameTrace trace;
  // Constructing it for the current room is all it takes here to become the running minigame.
  FakeMinigame minigame("lockpick", &trace, state_->GetRoom(), &record);
  struct Case {
    const char* type;
    const char* data;
    bool holds;
  };
  // A list of keywords needs all of them: only "door_open" is set, so adding "lid_open" makes the
  // answer false. The room's name is matched without regard to case.
  const std::vector<Case> cases = {
      {"keyword", "door_open", true},   {"keyword", "door_open, lid_open", false}, {"keyword", "lid_open", false},
      {"room", "HALL", true},           {"room", "attic", false},                  {"minigame", "Lockpick", true},
      {"minigame", "Other", false},     {"minigame_type", "puzzle", true},         {"minigame_type", "hidden", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Holds(c.type, c.data), c.holds) << c.type << " " << c.data;
  // Without a keyword store the keyword test is false.
  keywords_.reset();
  EXPECT_FALSE(Holds("keyword", "door_open"));
}

TEST_F(HOMTutorialTest, RegisteringKeepsTestsAGameRegisteredFirst) {
  // The fixture's constructor has already registered the framework's tests. They are removed so
  // that the test below can be the first under its name.
  tutorial::TutorialConditionSet::Instance().Reset();
  tutorial::TutorialConditionSet::Instance().Register(
      "room", [](const std::string&, tutorial::TutorialEvent*) { return true; }, tutorial::RegisterMode::kKeep);
  hom::HOMTutorialConditions::Register();
  // No room has been entered, so the framework's own "room" test would be false; a true answer can
  // only come from the one registered first.
  EXPECT_TRUE(Holds("room", "anything"));
  for (const char* name : {"keyword", "inventory", "roomitem", "minigame", "minigame_type"}) {
    // Names that were still free are filled in by the same call.
    EXPECT_NE(tutorial::TutorialConditionSet::Instance().Find(name), nullptr) << name;
  }
  EXPECT_NE(tutorial::TutorialActionSet::Instance().Find("action"), nullptr);
}

TEST_F(HOMTutorialTest, TheActionRunsOnTheNamedItemOrTheRoomAndNothingWithoutARoom) {
  // The probes' journal and the action factory are shared by the process, so the journal is
  // emptied before and after and the factory is reset at the end.
  ProbeJournal().clear();
  RegisterProbes(hom::HOMActionFactory::Instance());
  tutorial::TutorialActionSet& actions = tutorial::TutorialActionSet::Instance();
  // Without a room nothing runs.
  actions.Run("action", "PROBE_NOW[none]", "", nullptr);
  EnterIn("hall");
  Place("lamp");
  actions.Run("action", "PROBE_NOW[room]", "", nullptr);
  actions.Run("action", "PROBE_NOW[lamp]", "lamp", nullptr);
  // An unknown item does not fall back to the room: the action is dropped and leaves no line in
  // the journal.
  actions.Run("action", "PROBE_NOW[missing]", "no_such_item", nullptr);
  // Gives the room a frame, so that an action merely queued by one of the calls would show in the
  // journal as well.
  state_->GetRoom()->Update(kFrame);
  // Of the four calls only two leave lines, and the room's action has stopped before the lamp's
  // begins.
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute room", "stop room", "execute lamp", "stop lamp"}));
  ProbeJournal().clear();
  hom::HOMActionFactory::Instance().Reset();
}

}  // namespace
