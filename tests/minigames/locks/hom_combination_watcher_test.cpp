// The combination lock in combination mode and its watcher: the set-up and its messages, a dial
// dialled like a safe, the digit displays (their images, their binding, items that go), the
// registry listeners and the debug text.
#include "minigames/locks/hom_combination_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/combination.h"
#include "core/log.h"
#include "hom/items/hom_item_registry.h"
#include "hom/states/hom_game_state.h"
#include "tests/minigames/locks/combi_lock_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using Watcher = hom::HOMCombinationWatcher;
using Turn = hom::HOMMinigameCombi::DialTurn;

// A game state that draws nothing, entered so that its debug display can be switched on.
class CombiDebugState : public HOMGameState {
 public:
  CombiDebugState() : HOMGameState(nullptr, "", "", "") {}
  // The debug display test enters this state directly and never needs a room, so loading one
  // simply reports failure.
  bool LoadRoom(const std::string&) override { return false; }
  void OnFreeFrame(float, int) override {}
};

// The combination file "combis/safe.lua" and the lock "safe" in combination mode over it.
class CombiModeTest : public CombiLockTest {
 protected:
  // Make never touches CustomData, so this path holds for each lock a test builds until the test
  // assigns another, as the set-up cases do.
  CombiModeTest() { record_.CustomData = "combis/safe.lua"; }

  // Call this before MakeLock: the combinations are read while the lock is set up, so a file
  // written afterwards would not reach that lock.
  void WriteCombinations(const std::string& entries) { data_.Write("combis/safe.lua", "Combinations = { " + entries + " }"); }

  JournalCombi& MakeLock(const std::string& entries, const std::string& parameters = std::string()) {
    // The mode flag goes in front of the caller's parameters with a comma only when there are
    // some: "AlternateDirection" gives "IsCombinationLock,AlternateDirection", and no parameters
    // give the flag alone.
    return Make(entries, "IsCombinationLock" + (parameters.empty() ? std::string() : "," + parameters));
  }

  num::Combination* CombinationOf(const std::string& name) const {
    // Null covers two cases: the lock fell back from combination mode and has no watcher, or the
    // watcher has no combination of that name. Make drops the previous lock before building the
    // next, so look the combination up again after each MakeLock.
    return game_->GetWatcher() ? game_->GetWatcher()->GetCombinations().Find(name) : nullptr;
  }

  // The images of the digit items base1, base2, ... joined with spaces.
  std::string Digits(const std::string& base, int count) const {
    std::string images;
    // Find's result is used unchecked, so the test must have placed all the items from base1 to
    // base<count>. The result reads like "num5 blank blank", one image per digit in order.
    for (int n = 1; n <= count; ++n) images += (n > 1 ? " " : "") + Find(base + std::to_string(n))->GetImage();
    return images;
  }

  // Clicks the dial that way until it shows the value.
  void ClickTo(const std::string& item, Turn turn, int value) {
    // The value is tested before each click, so a dial already showing it is not clicked, and the
    // loop stops on the value without turning past it. Ten positions need at most nine clicks; the
    // limit of 20 ends the loop if the value can't be reached, for instance when Current gives -1
    // for an unknown dial. Nothing is reported then, so the test's own expectations must catch it.
    for (int guard = 0; guard < 20 && Current(item) != value; ++guard) game_->HandleDialClick(Find(item), turn);
  }
};

// ---- set-up ----

TEST_F(CombiModeTest, EachSetUpProblemIsReportedWithItsOutcome) {
  // The dials are listed as "A" and "B" while the items, and the names in the combination file,
  // are "A_001" and "B_001". The messages follow suit: the missing combination is reported for the
  // item B_001, the position mismatch for the data B. Entry numbers differ too: the unreadable
  // second entry is index 2, counted from one, while the mismatched second entry is index 1,
  // counted from zero.
  Item("A_001");
  Item("B_001");
  const std::string dials = Dial("A", "VariationC = 10") + Dial("B", "VariationC = 4");
  const struct {
    const char* what;
    const char* customData;
    const char* file;  // null: none written
    int level;
    const char* line;
    bool combinationMode;
  } cases[] = {
      {"no custom data", "", nullptr, MSG_BADDATA,
       "Warning!! Minigame safe requires CustomData in order to use combination lock properly!!", false},
      {"missing file", "combis/none.lua", nullptr, MSG_BADDATA,
       "Warning!! Minigame safe unable to load combination combis/none.lua !!", false},
      {"not Lua", "combis/safe.lua", "Combinations = { {", MSG_BADDATA,
       "Warning!! Minigame safe unable to load combination combis/safe.lua !!", false},
      {"no table", "combis/safe.lua", "Other = {}", MSG_WARNING,
       "Could not find table header 'Combinations' from file combis/safe.lua !!", false},
      {"only bad entries", "combis/safe.lua",
       "Combinations = { { Name = \"A_001\", Positions = 1, Combination = { 1 } }, { Name = \"B_001\", Positions = 4 } }",
       MSG_WARNING, "Could not read combination index 2 !!", false},
      {"absolute path", "/tmp/safe.lua", nullptr, MSG_BADDATA,
       "Warning!! Minigame safe unable to load combination /tmp/safe.lua !!", false},
      {"climbing path", "../safe.lua", nullptr, MSG_BADDATA,
       "Warning!! Minigame safe unable to load combination ../safe.lua !!", false},
      {"count mismatch", "combis/safe.lua",
       "Combinations = { { Name = \"A_001\", Positions = 10, Combination = { 3, 7 } } }", MSG_ERROR,
       "Warning!! Number of switches and combination locks for minigame safe do not match!!", true},
      {"unnamed dial", "combis/safe.lua",
       "Combinations = { { Name = \"A_001\", Positions = 10, Combination = { 3 } }, { Name = \"X\", Positions = 4, "
       "Combination = { 1 } } }",
       MSG_BADDATA, "Warning!! Could not find combination data for item B_001 !!", true},
      {"position mismatch", "combis/safe.lua",
       "Combinations = { { Name = \"A_001\", Positions = 10, Combination = { 3 } }, { Name = \"B_001\", Positions = 6, "
       "Combination = { 5, 2 } } }",
       MSG_BADDATA, "Warning!! Number of positions for combination index 1 does not math data B that has 4 variations!!",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases expect messages about the same path, so lines left from an earlier case could
    // satisfy a later one.
    log_.Clear();
    record_.CustomData = c.customData;
    // The file is written before MakeLock reads it. A case without a file of its own must name
    // another path, because what an earlier case wrote to combis/safe.lua is still there.
    if (c.file) data_.Write("combis/safe.lua", c.file);
    JournalCombi& game = MakeLock(dials, "AlternateDirection");
    EXPECT_TRUE(log_.Contains(c.level, c.line)) << c.line;
    EXPECT_EQ(game.IsCombinationLock(), c.combinationMode);
    EXPECT_EQ(game.GetWatcher() != nullptr, c.combinationMode);
    // The record asks for AlternateDirection in each case. Combination mode overrides it and turns
    // alternate clicks on instead; when the combinations can't be used, the lock keeps the
    // requested setting and works as an ordinary one, still with both dials.
    EXPECT_EQ(game.IsAlternateDirection(), !c.combinationMode);
    EXPECT_EQ(game.IsAltClick(), c.combinationMode);
    ASSERT_EQ(game.GetDials().size(), 2u);
    // The cases are picked by the word "path" in their description, so a new case whose
    // description contains it must also expect the refusal in the log.
    if (std::string(c.what).find("path") != std::string::npos) {
      EXPECT_TRUE(log_.Contains("Refusing to read"));
    }
  }
  // The mismatched combination takes the dial's count, its targets kept within it.
  const num::Combination* b = CombinationOf("B_001");
  // This reads the lock left by the last case, so the position mismatch has to stay at the end of
  // the table. Its combination asked for 6 positions and the targets 5 and 2, but the dial has 4,
  // numbered 0 to 3. The 5 is clamped to 3, not wrapped to 1, and the 2 already fits.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPositions(), 4);
  EXPECT_EQ(b->GetValue(0), 3);
  EXPECT_EQ(b->GetValue(1), 2);
}

// ---- a dial dialled like a safe ----

TEST_F(CombiModeTest, TheDialIsTurnedToEachNumberAndReversedThereUntilTheLastSolvesIt) {
  Item("A_001");
  WriteCombinations(R"({ Name = "A_001", Positions = 10, Combination = { 3, 7, 1 } })");
  JournalCombi& game = MakeLock(Dial("A", "VariationC = 10, InitialVariation = 6"));
  game.StartGame();
  num::Combination* combination = CombinationOf("A_001");
  ASSERT_NE(combination, nullptr);
  // The shuffle leaves the combination at the dial's value with nothing dialled.
  EXPECT_EQ(Current("A_001"), 5);
  EXPECT_EQ(combination->GetCurrent(), 5);
  EXPECT_EQ(combination->GetProgress(), 0);
  // The hint has nothing to say in combination mode.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);

  // Back and forth is free before the first number.
  game.HandleDialClick(Find("A_001"), Turn::kOtherWay);
  game.HandleDialClick(Find("A_001"), Turn::kPlain);
  EXPECT_EQ(combination->GetProgress(), 0);
  game.journal.clear();
  // A plain click adds one and wraps after 9, so this takes eight clicks: 6, 7, 8, 9, 0, 1, 2, 3.
  // Reaching 3 is not enough to be reported as correct; the number counts only once the dial is
  // reversed there.
  ClickTo("A_001", Turn::kPlain, 3);
  EXPECT_EQ(combination->GetCurrent(), 3);
  EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "correct A_001"), 0);

  // The reversal on 3 advances.
  game.journal.clear();
  game.HandleDialClick(Find("A_001"), Turn::kOtherWay);
  EXPECT_EQ(combination->GetProgress(), 1);
  // One click leaves two reports: "correct" from the turn, which passed a target, then "wrong"
  // from the click, because the dial as a whole is not solved yet. The same click moves the dial
  // on from 3 to 2.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"correct A_001", "wrong A_001", "ui"}));
  // The other way subtracts one and wraps below 0: from 2 it goes 1, 0, 9, 8, 7. The plain click
  // that follows reverses on 7, the second target, and leaves the dial at 8.
  ClickTo("A_001", Turn::kOtherWay, 7);
  game.journal.clear();
  game.HandleDialClick(Find("A_001"), Turn::kPlain);
  EXPECT_EQ(combination->GetProgress(), 2);
  EXPECT_EQ(game.journal.front(), "correct A_001");
  EXPECT_FALSE(game.IsDialCorrect(*game.GetDials().front()));
  game.journal.clear();
  ClickTo("A_001", Turn::kPlain, 1);
  EXPECT_TRUE(combination->IsSolved());
  // Landing on the last number solves it: the turn reports it, and so does the click.
  ASSERT_GE(game.journal.size(), 3u);
  // Going from 8 to 1 takes three clicks, 9, 0 and 1, and the earlier ones write reports of their
  // own, so only the tail of the journal belongs to the solving click. No reversal is needed on
  // the last target.
  EXPECT_EQ(std::vector<std::string>(game.journal.end() - 3, game.journal.end()),
            (std::vector<std::string>{"correct A_001", "correct A_001", "ui"}));
  EXPECT_TRUE(game.IsDialCorrect(*game.GetDials().front()));
  // CheckGameOver answers false even for this solved lock, so its result alone does not tell
  // whether the lock is finished; IsStopped does.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(CombiModeTest, AReversalOffTheNumberStartsTheCombinationOverWhereTheDialIs) {
  Item("A_001");
  WriteCombinations(R"({ Name = "A_001", Positions = 10, Combination = { 3, 7, 1 } })");
  JournalCombi& game = MakeLock(Dial("A", "VariationC = 10, InitialVariation = 6"));
  game.StartGame();
  num::Combination* combination = CombinationOf("A_001");
  ClickTo("A_001", Turn::kPlain, 3);
  game.HandleDialClick(Find("A_001"), Turn::kOtherWay);
  // Stopping at 8 leaves the dial one short of the second target, 7, so the next plain click
  // reverses in the wrong place.
  ClickTo("A_001", Turn::kOtherWay, 8);
  ASSERT_EQ(combination->GetProgress(), 1);
  game.journal.clear();
  game.HandleDialClick(Find("A_001"), Turn::kPlain);
  EXPECT_EQ(combination->GetProgress(), 0);
  // The failed reversal still turns the dial, from 8 to 9. Only the progress is lost, and the
  // combination and the dial must agree on the new position or later clicks would be judged
  // against the wrong number.
  EXPECT_EQ(combination->GetCurrent(), 9);
  EXPECT_EQ(Current("A_001"), 9);
  // The turn reports the lost progress as wrong, and the click then reports the unsolved dial as
  // wrong again.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"wrong A_001", "wrong A_001", "ui"}));
  // A failed trigger clears the progress where the dial stands.
  ClickTo("A_001", Turn::kPlain, 3);
  game.HandleDialClick(Find("A_001"), Turn::kOtherWay);
  ASSERT_EQ(combination->GetProgress(), 1);
  game.OnTriggerFailed(nullptr);
  EXPECT_EQ(combination->GetProgress(), 0);
  EXPECT_EQ(combination->GetCurrent(), 2);
  EXPECT_EQ(Current("A_001"), 2);
  // The skip solves the set; a reset starts it over.
  game.OnWin();
  EXPECT_TRUE(combination->IsSolved());
  EXPECT_TRUE(game.AreAllDialsCorrect());
  game.ResetGame(0);
  EXPECT_FALSE(combination->IsSolved());
  EXPECT_EQ(combination->GetProgress(), 0);
}

// ---- digit displays ----

TEST_F(CombiModeTest, TheDigitsShowTheTargetsPassedTheCurrentPositionAndBlanks) {
  Item("A_001");
  for (const char* name : {"digit1", "digit2", "digit3"}) Item(name);
  WriteCombinations(R"({ Name = "A_001", Positions = 10, Combination = { 3, 7 } })");
  JournalCombi& game = MakeLock(Dial("A", "VariationC = 10, InitialVariation = 6"));
  game.StartGame();
  // ShowCurrent: the current digit follows every click.
  EXPECT_EQ(Digits("digit", 3), "num5 blank blank");
  game.HandleDialClick(Find("A_001"), Turn::kPlain);
  EXPECT_EQ(Digits("digit", 3), "num6 blank blank");
  ClickTo("A_001", Turn::kPlain, 3);
  game.HandleDialClick(Find("A_001"), Turn::kOtherWay);
  // The reversal on 3 fixes the first digit at its target, and the current position, now 2, moves
  // to the second digit.
  EXPECT_EQ(Digits("digit", 3), "num3 num2 blank");
  ClickTo("A_001", Turn::kOtherWay, 7);
  EXPECT_TRUE(CombinationOf("A_001")->IsSolved());
  // Solved, every target shows; the third digit lies beyond the combination.
  EXPECT_EQ(Digits("digit", 3), "num3 num7 blank");
}

TEST_F(CombiModeTest, WithoutShowCurrentADigitStaysBlankUntilItsTargetIsPassedAndAFailureBlanksAll) {
  // Q_001 has three targets but just two digit items, while P_001 has two targets and three digit
  // items, so a display and its combination may differ in length either way.
  for (const char* name : {"Q_001", "P_001", "qd1", "qd2", "bd1", "bd2", "bd3"}) Item(name);
  WriteCombinations(R"({ Name = "Q_001", Positions = 10, Combination = { 3, 7, 1 } },
                       { Name = "P_001", Positions = 10, Combination = { 4, 2 } })");
  JournalCombi& game = MakeLock(Dial("Q", "VariationC = 10, InitialVariation = 1") +
                                Dial("P", "VariationC = 10, InitialVariation = 1"));
  game.StartGame();
  EXPECT_EQ(Digits("qd", 2), "blank blank");
  // The zeros have two sources: the first is the current position, which starts at 0, and the
  // other two stand for the empty image.
  EXPECT_EQ(Digits("bd", 3), "0 0 0");
  ClickTo("Q_001", Turn::kPlain, 3);
  EXPECT_EQ(Digits("qd", 2), "blank blank");
  game.HandleDialClick(Find("Q_001"), Turn::kOtherWay);
  EXPECT_EQ(Digits("qd", 2), "num3 blank");
  // A reversal off the target: every digit blank again, the position kept.
  game.HandleDialClick(Find("Q_001"), Turn::kPlain);
  EXPECT_EQ(CombinationOf("Q_001")->GetProgress(), 0);
  EXPECT_EQ(CombinationOf("Q_001")->GetCurrent(), 3);
  EXPECT_EQ(Digits("qd", 2), "blank blank");
  // An empty BaseImage shows the numbers alone, an empty EmptyImage "0".
  ClickTo("P_001", Turn::kPlain, 4);
  EXPECT_EQ(Digits("bd", 3), "4 0 0");
  game.HandleDialClick(Find("P_001"), Turn::kOtherWay);
  EXPECT_EQ(Digits("bd", 3), "4 3 0");
}

TEST_F(CombiModeTest, DigitItemsRunFromOneToTheFirstMissingAndANameKeepsItsFirstBinding) {
  // There is no digit3, so the search for A_001's digits ends after digit2 and digit4 is never
  // bound.
  for (const char* name : {"digit1", "digit2", "digit4", "zd1", "ad1", "ad2"}) Item(name);
  Watcher watcher(&room_);
  num::CombinationSet& set = watcher.GetCombinations();
  set.Add(10, "z")->SetValues({1});
  set.Add(10, "A_001")->SetValues({1});
  set.Add(10, "a")->SetValues({1});
  set.Add(10, "A_001")->SetValues({2});
  set.Add(10, "unshown")->SetValues({1});
  set.Add(10, "nodigits")->SetValues({1});
  watcher.BindDisplays();
  const std::vector<const Watcher::DisplayBinding*> bindings = watcher.GetBindings();
  // Six combinations give four bindings: the second A_001 is dropped as a duplicate, and "unshown"
  // has no entry in the display table. "nodigits" has an entry without a base item, so it is bound
  // with an empty digit list.
  ASSERT_EQ(bindings.size(), 4u);
  std::vector<std::string> order;
  for (const Watcher::DisplayBinding* binding : bindings) order.push_back(binding->record->Name);
  // The bindings follow the order in which the combinations were added, not the order of the
  // display table, which begins with A_001.
  EXPECT_EQ(order, (std::vector<std::string>{"z", "A_001", "a", "nodigits"}));
  // The lower-case name finds A_001, so the lookup ignores case, yet it matches the whole name and
  // is not confused with the binding "a".
  const Watcher::DisplayBinding* digits = watcher.FindBinding("a_001");
  ASSERT_NE(digits, nullptr);
  ASSERT_EQ(digits->digits.size(), 2u);
  EXPECT_EQ(digits->digits[1].Get(), Find("digit2"));
  EXPECT_TRUE(watcher.FindBinding("nodigits")->digits.empty());
  EXPECT_EQ(watcher.FindBinding("unshown"), nullptr);
  // Binding again starts afresh.
  watcher.BindDisplays();
  // Were the old bindings kept, the second pass would add to them or find them all taken; the
  // count stays at four because the list is rebuilt.
  EXPECT_EQ(watcher.GetBindings().size(), 4u);
}

TEST_F(CombiModeTest, ADigitThatIsDestroyedOrLeavesTheRoomLeavesEveryBindingAndIsNeverTouchedAgain) {
  for (const char* name : {"digit1", "digit2", "digit3"}) Item(name);
  auto watcher = std::make_unique<Watcher>(&room_);
  watcher->GetCombinations().Add(10, "A_001")->SetValues({3, 7});
  watcher->BindDisplays();
  // This pointer is read again after each event below, which relies on the watcher dropping digits
  // from the binding in place.
  const Watcher::DisplayBinding* binding = watcher->FindBinding("A_001");
  ASSERT_EQ(binding->digits.size(), 3u);
  hom::HOMItem* second = Find("digit2");
  hom::HOMItem* third = Find("digit3");

  // Removed from the room (the registry's removal event): the item lives on, untouched.
  third->SetImage("kept");
  // Only the event is raised; the item itself stays in the room, so its image can still be read at
  // the end to show that the refresh passed it by.
  hom::HOMItemRegistry::Instance().OnRemoved.Notify(third);
  ASSERT_EQ(binding->digits.size(), 2u);
  EXPECT_EQ(binding->digits[1].Get(), second);
  // Destroyed: the remaining digits shift down.
  std::unique_ptr<hom::HOMItem> doomed = room_.TakeItem(second);
  ASSERT_NE(doomed, nullptr);
  doomed.reset();
  ASSERT_EQ(binding->digits.size(), 1u);
  EXPECT_EQ(binding->digits[0].Get(), Find("digit1"));
  watcher->RefreshDisplays();
  // Nothing has been dialled, so A_001 stands at 0 and its first digit shows the current position.
  EXPECT_EQ(Find("digit1")->GetImage(), "num0");
  EXPECT_EQ(third->GetImage(), "kept");

  // A deleted watcher listens no more.
  const size_t destroyedListeners = hom::HOMItemRegistry::Instance().OnDestroyed.ListenerCount();
  const size_t removedListeners = hom::HOMItemRegistry::Instance().OnRemoved.ListenerCount();
  watcher.reset();
  EXPECT_EQ(hom::HOMItemRegistry::Instance().OnDestroyed.ListenerCount(), destroyedListeners - 1);
  EXPECT_EQ(hom::HOMItemRegistry::Instance().OnRemoved.ListenerCount(), removedListeners - 1);
  // Destroying a digit that was bound until the end would call into the deleted watcher if it had
  // left a listener behind.
  std::unique_ptr<hom::HOMItem> last = room_.TakeItem(Find("digit1"));
  last.reset();
}

TEST_F(CombiModeTest, ARefreshLeavesADisplayWhoseCombinationIsGoneUnchanged) {
  Item("digit1");
  Watcher watcher(&room_);
  watcher.GetCombinations().Add(10, "A_001")->SetValues({3});
  watcher.BindDisplays();
  // This binding is built by hand for Q_001, which has a display record but no combination in this
  // watcher. It shares digit1 with the real A_001 binding, so the one image shows which of the two
  // refreshes wrote to it.
  Watcher::DisplayBinding stray;
  stray.record = hom::CombiLockDisplayData::Instance().Find("Q_001");
  stray.digits.emplace_back(Find("digit1"));
  Find("digit1")->SetImage("untouched");
  watcher.RefreshDisplay(stray);
  EXPECT_EQ(Find("digit1")->GetImage(), "untouched");
  watcher.RefreshDisplays();
  EXPECT_EQ(Find("digit1")->GetImage(), "num0");
}

// ---- debug text ----

TEST_F(CombiModeTest, WithTheDebugDisplayOnEachDialShowsItsCombinationsState) {
  Item("A_001");
  WriteCombinations(R"({ Name = "A_001", Positions = 10, Combination = { 3, 7, 1 } })");
  JournalCombi& game = MakeLock(Dial("A", "VariationC = 10, InitialVariation = 6"));
  game.StartGame();
  FontManager& fonts = FontManager::Instance();
  // The font manager is a single shared instance, so the test compares print counts and looks only
  // at the entry added after them.
  size_t before = fonts.GetPrints().size();
  game.RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(fonts.GetPrints().size(), before);

  CombiDebugState state;
  // The lock is never handed this state; entering it and switching its debug display on is enough
  // for RenderOver to notice.
  state.OnEnter();
  state.SetDebugRendering(true);
  before = fonts.GetPrints().size();
  game.RenderOver(Vec2(), 1.0f);
  ASSERT_EQ(fonts.GetPrints().size(), before + 1);
  const FontManager::PrintEntry& print = fonts.GetPrints()[before];
  // The step is counted from one, so no progress reads as step 1 of the three targets. The status
  // line starts with the current position, 5, and ends with the number of positions, 10.
  EXPECT_EQ(print.text, "Combi Lock: A_001\nStatus: 5 / 3 / 10\nWe're at step 1 / 3");
  EXPECT_EQ(print.position, Find("A_001")->GetPosition(hom::Placement::kAbsolute));
  // The state is a local variable that was entered as the game's state, so the globals are cleared
  // before it goes out of scope and before another test runs.
  HOMGameState::ResetGlobals();
}

}  // namespace
