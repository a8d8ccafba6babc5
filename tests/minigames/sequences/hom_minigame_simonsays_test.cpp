// The repeat-the-pattern game: the demonstration's timing, clicks during and after it, rounds,
// the progress, the wrong reaction, hints, the toggle form and an empty sequence.
#include "minigames/sequences/hom_minigame_simonsays.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/sequences/selection_fixture.h"

namespace selection_test {
namespace {

// One frame of the tests. Run and DemoTimes advance the game in these steps, so Run(0.55f) makes
// eleven ticks.
constexpr float kStep = 0.05f;

// Tests build a game with Play, let the demonstration pass with SkipDemo or time it with
// DemoTimes, and then click. The game lives in sim_ and shares the record, room, UI and holder of
// the fixture, so values set on record_ before Play last until Play overwrites them.
class SimonSaysTest : public SelectionFixture {
 protected:
  // The body runs before the members and the base are destroyed, so the game is detached from the
  // UI and ended while the room it was built over still exists.
  ~SimonSaysTest() override {
    if (sim_) {
      sim_->SetUI(nullptr);
      sim_->EndGame();
    }
  }
  // Four chimes a … d and the decoy e; a sequence of three in the first round.
  hom::HOMMinigameSimonSays& Play(const std::string& parameters = std::string(), bool toggle = false) {
    ListEntries({"Item = \"a\"", "Item = \"b\"", "Item = \"c\"", "Item = \"d\"", "Item = \"e\", Params = \"decoy\""});
    record_.ItemC = 3;
    record_.Rounds = 2;
    record_.Parameters.Parse(parameters, true);
    // Some tests call Play in a loop, so a game still running is ended before its successor
    // replaces it.
    if (sim_) sim_->EndGame();
    sim_ = toggle ? std::make_unique<hom::HOMMinigameSimonSaysToggle>(&room_)
                  : std::make_unique<hom::HOMMinigameSimonSays>(&room_);
    holder_.game = sim_.get();
    sim_->SetHolder(&holder_);
    sim_->SetUI(&ui_);
    sim_->Setup(&record_);
    sim_->StartGame();
    return *sim_;
  }
  std::vector<std::string> Sequence() const { return NamesOf(sim_->GetCorrectSet()); }
  std::vector<std::string> Chosen() const { return NamesOf(sim_->GetSelected()); }
  int ClickOn(const std::string& name) { return sim_->OnItemClicked(Find(name)); }
  void Run(float seconds) {
    // The small margin keeps the rounding of the summed steps from adding a tick when the sum
    // lands just under the wanted time.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) sim_->Tick(kStep);
  }
  // The times (from the start) at which the demonstration lit each item, and whether the items
  // were inactive meanwhile.
  std::vector<float> DemoTimes(float seconds, bool* inactive = nullptr) {
    std::vector<float> times;
    size_t lit = 0;
    // The time starts at one step because it is read after the tick, so it is the time that the
    // game has really run.
    for (float t = kStep; t < seconds + 1e-4f; t += kStep) {
      sim_->Tick(kStep);
      const bool running = sim_->IsDemoRunning();
      // The flag is only ever cleared, so the caller must pass it in as true.
      if (running && inactive && Find("a")->IsActive()) *inactive = false;
      // The index is -1 before the first item, so adding one gives the number of items shown so
      // far. A time is noted only when that number grows, which gives one time per item however
      // many frames it stays lit.
      const size_t shown = static_cast<size_t>(sim_->GetDemoIndex() + 1);
      if (running && shown > lit) {
        times.push_back(t);
        lit = shown;
      }
    }
    return times;
  }
  // Runs the demonstration out.
  void SkipDemo() {
    // Highlights may outlast the demonstration, so they are waited for too. The limit of 200
    // ticks, ten seconds of play, lets a demonstration that never ends fail a check instead of
    // hanging the test.
    for (int i = 0; i < 200 && (sim_->IsDemoPending() || sim_->IsDemoRunning() || !sim_->GetTimedHighlights().empty()); ++i) {
      sim_->Tick(kStep);
    }
  }
  // An item that is not the sequence's next, nor the one excepted.
  std::string WrongFor(size_t position, const std::string& except = std::string()) const {
    // The decoy "e" is not offered. With four names and at most two ruled out there is always one
    // left to return.
    for (const char* name : {"a", "b", "c", "d"}) {
      if (Sequence()[position] != name && except != name) return name;
    }
    return std::string();
  }

  std::unique_ptr<hom::HOMMinigameSimonSays> sim_;
};

void ExpectNear(const std::vector<float>& times, const std::vector<float>& expected) {
  // Stops this helper before the loop could index past the shorter list; the calling test goes on.
  ASSERT_EQ(times.size(), expected.size());
  // A counter runs out a frame after its time, and the frames add up over the items.
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 3 * kStep + 1e-3f) << i;
}

TEST_F(SimonSaysTest, TheDemonstrationShowsEachItemAfterItsPause) {
  // The first item comes after 0.5 seconds in each case. By default the following ones come 1.25
  // seconds apart (0.5, 1.75, 3.0), while ResetTimerOff and the toggle form space them by 0.5.
  const struct {
    const char* parameters;
    bool toggle;
    std::vector<float> times;
  } cases[] = {{"", false, {0.5f, 1.75f, 3.0f}},
               {"ResetTimerOff", false, {0.5f, 1.0f, 1.5f}},
               {"", true, {0.5f, 1.0f, 1.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + (c.toggle ? " toggle" : ""));
    Play(c.parameters, c.toggle);
    ASSERT_EQ(Sequence().size(), 3u);
    journal_.clear();
    bool inactive = true;
    ExpectNear(DemoTimes(4.5f, &inactive), c.times);
    EXPECT_TRUE(inactive);
    EXPECT_FALSE(sim_->IsDemoRunning());
    EXPECT_TRUE(Find("a")->IsActive());
    EXPECT_TRUE(sim_->GetTimedHighlights().empty());
  }
}

TEST_F(SimonSaysTest, ShownItemsAreReportedCorrectAndLitWithTheirSuffixImage) {
  ListEntries({"Item = \"a\", CustomData = \"_on\"", "Item = \"b\", CustomData = \"_on\""});
  // Play would overwrite the entries, so the game is built by hand here, with a sequence of one
  // item.
  record_.ItemC = 1;
  record_.Parameters.Parse("CustomSprite", true);
  sim_ = std::make_unique<hom::HOMMinigameSimonSays>(&room_);
  sim_->SetHolder(&holder_);
  sim_->SetUI(&ui_);
  sim_->Setup(&record_);
  sim_->StartGame();
  const std::string first = Sequence().at(0);
  // One tick past the first pause of 0.5 seconds, when the item has just been lit.
  Run(0.55f);
  EXPECT_EQ(Find(first)->GetImage(), first + "_on");
  // At 1.3 seconds in all the highlight has run out and the plain image must be back.
  Run(0.75f);
  EXPECT_EQ(Find(first)->GetImage(), first);
}

TEST_F(SimonSaysTest, ClicksDuringTheDemonstrationAreNotHandled) {
  Play();
  Run(0.55f);
  ASSERT_TRUE(sim_->IsDemoRunning());
  // The same click gives 0 here and 1 after the demonstration, so the refusal comes from the
  // timing and not from the item.
  EXPECT_EQ(ClickOn(Sequence()[0]), 0);
  EXPECT_TRUE(Chosen().empty());
  SkipDemo();
  EXPECT_EQ(ClickOn(Sequence()[0]), 1);
  EXPECT_EQ(Chosen(), (std::vector<std::string>{Sequence()[0]}));
}

TEST_F(SimonSaysTest, WithDisableDemoNothingIsShownAndClicksAreTakenAtOnce) {
  Play("DisableDemo");
  bool inactive = true;
  // Two seconds is well past the first pause, so an empty list means that no demonstration ran at
  // all.
  EXPECT_TRUE(DemoTimes(2.0f, &inactive).empty());
  EXPECT_TRUE(Find("a")->IsActive());
  EXPECT_EQ(ClickOn(Sequence()[0]), 1);
}

TEST_F(SimonSaysTest, CorrectClicksFinishTheRoundsWithALongerSequence) {
  Play("RoundScaling[1],MaxScaling[4]");
  SkipDemo();
  ui_.messages.clear();
  // Sequence returns a copy, which lives as long as the loop. The last click may therefore finish
  // the round and change the game's set without disturbing the names being walked.
  for (const std::string& name : Sequence()) EXPECT_EQ(ClickOn(name), 1);
  // The round index moves on with the last correct click, while the message and the new sequence
  // still wait.
  EXPECT_EQ(sim_->GetRoundIndex(), 1);
  EXPECT_EQ(sim_->GetPendingMessage(), "SIMONSAYS_CORRECT_MSG");
  // The last item's highlight holds the message back.
  Run(0.7f);
  EXPECT_TRUE(ui_.messages.empty());
  Run(0.8f);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|SIMONSAYS_CORRECT_MSG"}));
  // Round two has 3 + 1 = 4 items, which is also the maximum.
  EXPECT_EQ(Sequence().size(), 4u);
  EXPECT_TRUE(sim_->IsDemoPending() || sim_->IsDemoRunning());
  SkipDemo();
  for (const std::string& name : Sequence()) EXPECT_EQ(ClickOn(name), 1);
  EXPECT_EQ(sim_->GetRoundIndex(), 2);
  // Either state will do: the game is over by its rounds, or it has already stopped itself.
  EXPECT_TRUE(sim_->CheckGameOver() || sim_->IsStopped());
}

// The UI as the game last refreshed its progress.
class ProgressUI : public MessageUI {
 public:
  using MessageUI::MessageUI;
  void RefreshNoList() override { bar = GetMinigame()->GetProgress(nullptr, nullptr); }
  // Starts outside the range of a progress value, so a bar that was never refreshed cannot match
  // an expected share.
  float bar = -1.0f;
};

TEST_F(SimonSaysTest, TheProgressCountsTheNotesRungBackAndAWrongClickLosesOnlyTheRunningRound) {
  // Sequences of three and four: seven notes in all.
  Play("RoundScaling[1],MaxScaling[4]");
  ProgressUI ui(&room_);
  ui.SetMinigame(sim_.get());
  sim_->SetUI(&ui);
  SkipDemo();
  // Checks the share twice, once asked from the game directly and once as the bar last stored it.
  // The second check fails if a click changes the progress without refreshing the UI.
  const auto expectShare = [this, &ui](int rung, const char* when) {
    int done = -1;
    int total = -1;
    EXPECT_FLOAT_EQ(sim_->GetProgress(&done, &total), static_cast<float>(rung) / 7.0f) << when;
    EXPECT_EQ(done, rung) << when;
    EXPECT_EQ(total, 7) << when;
    EXPECT_FLOAT_EQ(ui.bar, static_cast<float>(rung) / 7.0f) << when << ": the bar refreshed";
  };
  // Refreshes the bar without a click, so that it can be compared before any note is rung.
  sim_->InitUI();
  expectShare(0, "before a note");
  ClickOn(Sequence()[0]);
  expectShare(1, "the first note");
  ClickOn(Sequence()[1]);
  ClickOn(Sequence()[2]);
  expectShare(3, "the first round rung back");
  // Long enough for the held round change to happen, after which the sequence of four is
  // demonstrated.
  Run(1.5f);
  SkipDemo();
  ASSERT_EQ(Sequence().size(), 4u);
  sim_->InitUI();
  expectShare(3, "the next round's sequence shown");
  ClickOn(Sequence()[0]);
  ClickOn(Sequence()[1]);
  expectShare(5, "two notes of the second round");
  // The one chime not rung yet, rung before its turn.
  ClickOn(Sequence()[3]);
  // The two notes of the running round are lost and the three of the finished round stay, so the
  // count falls from 5 to 3 and not to 0.
  expectShare(3, "a wrong note");
  Run(1.5f);
  SkipDemo();
  EXPECT_EQ(sim_->GetRoundIndex(), 1) << "still the second round";
  sim_->InitUI();
  expectShare(3, "the new sequence of the second round shown");
  for (const std::string& name : Sequence()) ClickOn(name);
  expectShare(7, "every round rung back");
  // The local UI is destroyed at the end of this body, before the fixture's destructor runs, so
  // the game is handed back the longer-lived one first.
  sim_->SetUI(&ui_);
}

TEST_F(SimonSaysTest, AWrongClickDrawsANewSequenceWithTheWrongMessage) {
  for (const char* parameters : {"", "ResetAllRounds"}) {
    SCOPED_TRACE(parameters);
    Play(parameters);
    // The game is put in the second round by hand, since in the first one could not tell staying
    // in the round from going back to the start.
    sim_->SetRoundIndex(1);
    SkipDemo();
    ui_.messages.clear();
    EXPECT_EQ(ClickOn(WrongFor(0)), 1);
    EXPECT_EQ(sim_->GetPendingMessage(), "SIMONSAYS_WRONG_MSG");
    Run(1.0f);
    EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|SIMONSAYS_WRONG_MSG"}));
    // Without parameters the round index stays 1, and with ResetAllRounds it falls to 0.
    EXPECT_EQ(sim_->GetRoundIndex(), std::string(parameters).empty() ? 1 : 0);
    EXPECT_EQ(Sequence().size(), 3u);
    EXPECT_TRUE(Chosen().empty());
    EXPECT_TRUE(sim_->IsDemoPending() || sim_->IsDemoRunning());
  }
}

TEST_F(SimonSaysTest, WithEnableWrongTheItemShowsItsWrongImageThenTheRoundRestarts) {
  Play("EnableWrong");
  SkipDemo();
  ui_.messages.clear();
  const std::string wrong = WrongFor(0);
  // A second item that is wrong too, and different from the first, for the click during the
  // reaction.
  const std::string second = WrongFor(0, wrong);
  const std::string right = Sequence()[0];
  EXPECT_EQ(ClickOn(wrong), 1);
  EXPECT_EQ(Find(wrong)->GetImage(), wrong + "_wrong");
  EXPECT_TRUE(sim_->IsWrongPending());
  Run(0.3f);
  // A second wrong click inside the reaction changes nothing.
  const std::string secondImage = Find(second)->GetImage();
  ClickOn(second);
  EXPECT_EQ(sim_->GetWrongItem(), Find(wrong));
  EXPECT_EQ(Find(second)->GetImage(), secondImage);
  EXPECT_TRUE(Chosen().empty());
  // At 0.6 seconds the wrong image is gone and the item forgotten, but the restart of the round is
  // still to come, so the wrong state outlives the item's reaction.
  Run(0.3f);
  EXPECT_EQ(Find(wrong)->GetImage(), wrong);
  EXPECT_EQ(sim_->GetWrongItem(), nullptr);
  EXPECT_TRUE(sim_->IsWrongPending());
  // A correct click is still taken.
  EXPECT_EQ(ClickOn(right), 1);
  EXPECT_EQ(Chosen(), (std::vector<std::string>{right}));
  Run(0.8f);
  Run(0.5f);
  EXPECT_FALSE(sim_->IsWrongPending());
  Run(0.2f);
  // The restart also throws away the correct click made while it was pending, and the round index
  // stays at 0.
  EXPECT_TRUE(Chosen().empty());
  EXPECT_EQ(sim_->GetRoundIndex(), 0);
  // In this mode the changed image tells the player of the mistake, and the wrong message is not
  // sent.
  EXPECT_NE(sim_->GetPendingMessage(), "SIMONSAYS_WRONG_MSG");
  for (const std::string& message : ui_.messages) EXPECT_NE(message, "|SIMONSAYS_WRONG_MSG");
}

TEST_F(SimonSaysTest, AWrongItemDeletedWhileItShowsIsForgotten) {
  Play("EnableWrong");
  SkipDemo();
  const std::string wrong = WrongFor(0);
  ClickOn(wrong);
  ASSERT_NE(sim_->GetWrongItem(), nullptr);
  // The item goes while the game still refers to it, so the game must give null at once. The run
  // afterwards shows that the pending restart finishes without the item.
  room_.RemoveItem(Find(wrong));
  EXPECT_EQ(sim_->GetWrongItem(), nullptr);
  Run(1.2f);
  EXPECT_FALSE(sim_->IsWrongPending());
}

TEST_F(SimonSaysTest, TheHintAutoClicksTheNextExpectedItem) {
  Play();
  SkipDemo();
  ClickOn(Sequence()[0]);
  room_.journal.clear();
  EXPECT_EQ(sim_->ShowHint(nullptr), 2);
  // The room only notes the hint in its journal, so the test makes the click itself afterwards.
  EXPECT_EQ(room_.journal, (std::vector<std::string>{"hint " + Sequence()[1]}));
  ClickOn(Sequence()[1]);
  ClickOn(Sequence()[2]);
  // The finished sequence has no next item while the round change is pending, so the hint gives 0.
  EXPECT_TRUE(sim_->IsRoundChangePending());
  EXPECT_EQ(sim_->ShowHint(nullptr), 0);
  // Index 2 lies past the last of the two rounds, where there is nothing left to hint at.
  sim_->SetRoundIndex(2);
  EXPECT_EQ(sim_->ShowHint(nullptr), 0);
}

TEST_F(SimonSaysTest, TheToggleFormTakesASelectedItemBack) {
  Play("", true);
  SkipDemo();
  const std::string first = Sequence()[0];
  EXPECT_EQ(ClickOn(first), 1);
  uint32_t flags = 0;
  ASSERT_TRUE(sim_->GetItemState(Find(first), &flags));
  // The selected item keeps flag 1, unlike in the plain game, because it can be clicked again to
  // take it back.
  EXPECT_EQ(flags & 1u, 1u);
  journal_.clear();
  EXPECT_EQ(ClickOn(first), 1);
  EXPECT_TRUE(Chosen().empty());
  // Taken back, it is the next expected item again, so the take-back counts as wrong.
  EXPECT_FALSE(sim_->IsRoundChangePending());
}

TEST_F(SimonSaysTest, AnEmptySequenceLeavesTheDemonstrationPending) {
  // Only decoys are listed, so no item can be drawn for the sequence.
  ListEntries({"Item = \"a\", Params = \"decoy\"", "Item = \"b\", Params = \"decoy\""});
  record_.ItemC = 2;
  sim_ = std::make_unique<hom::HOMMinigameSimonSays>(&room_);
  sim_->SetHolder(&holder_);
  sim_->SetUI(&ui_);
  sim_->Setup(&record_);
  sim_->StartGame();
  EXPECT_TRUE(log_.Contains("Correct set is empty!!!"));
  sim_->StartDemo();
  // Even a direct start shows nothing: the index stays -1, before the first item.
  EXPECT_EQ(sim_->GetDemoIndex(), -1);
  Run(2.0f);
  EXPECT_TRUE(sim_->IsDemoPending());
  // The demonstration never ends, so the items are never made active again.
  EXPECT_FALSE(Find("a")->IsActive());
  EXPECT_EQ(sim_->GetRoundIndex(), 0);
}

}  // namespace
}  // namespace selection_test
