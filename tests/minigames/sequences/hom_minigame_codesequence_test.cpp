// The keypad game: keys shown on the displays, wrong and full codes, the trigger's flash and its
// failed check, duplicates, the skip and bad data.
#include "minigames/sequences/hom_minigame_codesequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/items/hom_item_registry.h"
#include "tests/minigames/sequences/selection_fixture.h"

namespace selection_test {
namespace {

// The game with its code open to the test.
class OpenCodeSequence : public hom::HOMMinigameCodeSequence {
 public:
  using HOMMinigameCodeSequence::HOMMinigameCodeSequence;
  using HOMMinigameSelectionBase::MutableCorrectSet;
};

// Each string holds the fields of one list entry. Nothing in the "go" entry marks it as the
// trigger: it becomes one only through the record's TriggerItem, and without that name it counts
// as a key.
const std::vector<std::string> kKeypad = {
    "Item = \"k1\", Params = \"Key['glyph1']\"",       "Item = \"k2\", Params = \"Key['glyph2']\"",
    "Item = \"k3\", Params = \"Key['glyph3']\"",       "Item = \"k4\"",
    "Item = \"d1\", Params = \"Display['blank1']\"",   "Item = \"d2\", Params = \"Display['blank2']\"",
    "Item = \"d3\", Params = \"Display['blank3']\"",   "Item = \"go\""};

// A keypad room of four keys (k4 without a "Key" image), three displays and the trigger "go".
class CodeSequenceTest : public SelectionFixture {
 protected:
  CodeSequenceTest() {
    // Every item the list names has to be in the room before Play, because an entry whose item is
    // not found is logged and left out.
    for (const char* name : {"k1", "k2", "k3", "k4", "d1", "d2", "d3", "go"}) AddItem(name);
    record_.ItemC = 3;
    record_.Rounds = 1;
    // The item itself is called "go", so the tests that expect one trigger also rely on the name
    // being matched without regard to case.
    record_.TriggerItem = "GO";
  }
  // Runs while the fixture's room, UI and holder still exist. The UI is detached first, so EndGame
  // runs without it. A test may already have called EndGame itself, so a second call has to be
  // harmless.
  ~CodeSequenceTest() override {
    if (code_) {
      code_->SetUI(nullptr);
      code_->EndGame();
    }
  }
  // Started with the code given (keys by name).
  OpenCodeSequence& Play(const std::vector<std::string>& code, const std::vector<std::string>& entries = kKeypad,
                         const std::string& parameters = "DisableDemo") {
    ListEntries(entries);
    record_.Parameters.Parse(parameters, true);
    code_ = std::make_unique<OpenCodeSequence>(&room_);
    // Needed after each Play: a second one in the same test replaces the game, and the holder
    // would otherwise keep pointing at the old one.
    holder_.game = code_.get();
    code_->SetHolder(&holder_);
    code_->SetUI(&ui_);
    code_->Setup(&record_);
    code_->StartGame();
    code_->Tick(0.01f);
    // Set last, so that it overwrites whatever code the game holds after its start and first tick.
    SetCode(code);
    return *code_;
  }
  void SetCode(const std::vector<std::string>& code) {
    auto& set = code_->MutableCorrectSet();
    set.clear();
    for (const std::string& name : code) set.push_back(code_->FindEntry(Find(name)));
  }
  int Press(const std::string& name) { return code_->OnItemClicked(Find(name)); }
  std::vector<std::string> Displays() const {
    std::vector<std::string> images;
    for (const char* name : {"d1", "d2", "d3"}) images.push_back(Find(name)->GetImage());
    return images;
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding of the summed steps: Run(0.9f) makes 18 ticks, even if
    // t ends just below 0.9.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) code_->Tick(0.05f);
  }

  std::unique_ptr<OpenCodeSequence> code_;
};

using Images = std::vector<std::string>;

TEST_F(CodeSequenceTest, TheListSplitsIntoKeysDisplaysAndTheTrigger) {
  Play({"k1", "k2", "k3"});
  // The eight list entries split into four keys, three displays and one trigger; k4 counts as a
  // key although it has no image.
  EXPECT_EQ(code_->GetEntries().size(), 4u);
  EXPECT_EQ(code_->GetDisplays().size(), 3u);
  ASSERT_EQ(code_->GetTriggers().size(), 1u);
  EXPECT_EQ(NameOf(code_->GetTriggers()[0].get()), "go");
  EXPECT_EQ(Displays(), (Images{"blank1", "blank2", "blank3"}));
  EXPECT_TRUE(code_->AllowsDuplicates());
}

TEST_F(CodeSequenceTest, KeysFillTheDisplaysAndARightCodeEndsTheRound) {
  Play({"k2", "k1", "k3"});
  EXPECT_EQ(Press("k2"), 1);
  // The first display takes the first key pressed, whatever the key's number.
  EXPECT_EQ(Displays(), (Images{"glyph2", "blank2", "blank3"}));
  EXPECT_EQ(Press("k1"), 1);
  EXPECT_EQ(Press("k3"), 1);
  EXPECT_EQ(Displays(), (Images{"glyph2", "glyph1", "glyph3"}));
  // No tick runs after the third press, so the round index has to move within the click itself.
  EXPECT_EQ(code_->GetRoundIndex(), 1);
  EXPECT_TRUE(code_->IsLastRound());
}

TEST_F(CodeSequenceTest, AWrongKeyIsEnteredAndAFullCodeTakesNoMore) {
  Play({"k1", "k2", "k3"});
  // The answer 1 means that the key was entered, not that it was right: the code starts with k1.
  EXPECT_EQ(Press("k3"), 1);
  EXPECT_EQ(Displays(), (Images{"glyph3", "blank2", "blank3"}));
  EXPECT_EQ(NamesOf(code_->GetSelected()), (Images{"k3"}));
  EXPECT_FALSE(code_->IsRoundChangePending());
  Press("k2");
  Press("k3");
  // Three keys are in, k3 k2 k3 against k1 k2 k3, so the code is full and the fourth press answers
  // 0 and changes nothing.
  EXPECT_EQ(Press("k1"), 0);
  EXPECT_EQ(code_->GetSelected().size(), 3u);
  EXPECT_EQ(code_->GetRoundIndex(), 0);
  EXPECT_FALSE(code_->IsRoundChangePending());
}

TEST_F(CodeSequenceTest, AFailedTriggerClearsTheDisplaysAndDrawsANewCode) {
  Play({"k1", "k2", "k3"});
  Press("k3");
  Press("k3");
  code_->OnTriggerFailed(Find("go"));
  EXPECT_EQ(Displays(), (Images{"blank1", "blank2", "blank3"}));
  // The displays are blank at once, while the entered keys are checked only after this wait.
  Run(0.9f);
  EXPECT_TRUE(code_->GetSelected().empty());
  EXPECT_EQ(code_->GetCorrectSet().size(), 3u);
  // The new code is not known here, but a wrong key answers 1 as well, so this shows only that
  // input is taken again.
  EXPECT_EQ(Press("k1") + 0, 1);
}

TEST_F(CodeSequenceTest, EveryClickOnTheTriggerFlashesIt) {
  Play({"k1", "k2", "k3"});
  // Goes through the registry instead of Press, since the flash hangs on the registry's click
  // event.
  hom::HOMItemRegistry::Instance().OnClicked.Notify(Find("go"));
  ASSERT_EQ(code_->GetTimedHighlights().size(), 1u);
  EXPECT_EQ(NameOf(code_->GetTimedHighlights()[0].first), "go");
  EXPECT_FLOAT_EQ(code_->GetTimedHighlights()[0].second, 0.75f);
  // Sixteen ticks of 0.05 pass the 0.75 seconds of the flash.
  Run(0.8f);
  EXPECT_TRUE(code_->GetTimedHighlights().empty());
  hom::HOMItemRegistry::Instance().OnClicked.Notify(Find("k1"));
  EXPECT_TRUE(code_->GetTimedHighlights().empty());
  // After the game ended the trigger's clicks reach it no more.
  code_->EndGame();
  hom::HOMItemRegistry::Instance().OnClicked.Notify(Find("go"));
  EXPECT_TRUE(code_->GetTimedHighlights().empty());
}

TEST_F(CodeSequenceTest, TheSameKeyTwiceExtraKeysAndKeysWithoutImage) {
  Play({"k1", "k1", "k4"});
  EXPECT_EQ(Press("k1"), 1);
  EXPECT_EQ(Press("k1"), 1);
  EXPECT_EQ(Press("k4"), 1);
  // k4 has no image, so the third display stays blank, yet the key counts and completes the code.
  EXPECT_EQ(Displays(), (Images{"glyph1", "glyph1", "blank3"}));
  EXPECT_TRUE(code_->IsLastRound());
  // A code longer than the displays: the fourth key shows nowhere.
  record_.ItemC = 4;
  Play({"k1", "k2", "k3", "k2"});
  for (const char* key : {"k1", "k2", "k3", "k2"}) EXPECT_EQ(Press(key), 1);
  EXPECT_EQ(Displays(), (Images{"glyph1", "glyph2", "glyph3"}));
  EXPECT_TRUE(code_->IsLastRound());
}

TEST_F(CodeSequenceTest, TheSkipEntersTheWholeCodeAndAnEmptySlotIsReported) {
  Play({"k3", "k1", "k2"});
  code_->OnWin();
  EXPECT_EQ(Displays(), (Images{"glyph3", "glyph1", "glyph2"}));
  EXPECT_TRUE(code_->IsLastRound());
  Play({"k3", "k1"});
  // The code becomes k3, null, k1. The empty slot is logged and uses up no display, so glyph1
  // lands on the second one and the third stays blank.
  code_->MutableCorrectSet().insert(code_->MutableCorrectSet().begin() + 1, nullptr);
  code_->OnWin();
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(Displays(), (Images{"glyph3", "glyph1", "blank3"}));
}

TEST_F(CodeSequenceTest, MissingItemsMakeNoEntryAndNoTriggerNameMeansNoTrigger) {
  std::vector<std::string> entries = kKeypad;
  entries.push_back("Item = \"ghost\", Params = \"Display['blank9']\"");
  // Has to be cleared before Play, which hands the record to Setup.
  record_.TriggerItem.clear();
  Play({"k1", "k2", "k3"}, entries);
  EXPECT_TRUE(log_.Contains("Could not find item ghost in room!!!"));
  EXPECT_EQ(code_->GetDisplays().size(), 3u);
  EXPECT_TRUE(code_->GetTriggers().empty());
  // "go" is an ordinary key now.
  EXPECT_EQ(code_->GetEntries().size(), 5u);
  for (const char* key : {"k1", "k2", "k3"}) EXPECT_EQ(Press(key), 1);
  EXPECT_TRUE(code_->IsLastRound());
}

}  // namespace
}  // namespace selection_test
