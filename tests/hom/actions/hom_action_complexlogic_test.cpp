/*
 * Checks the small expression language of COMPLEX_LOGIC and the action that branches on it. Most
 * tests pass a string through Holds to the static Evaluate, which reads keywords, chapters,
 * inventory, a room or hooks and yields true or false. The action tests instead fill a record,
 * execute it and look at which runner received the branch. Tables, hooks, inventory and the
 * factory are shared by the process, so the fixture installs them before each test and withdraws
 * them afterwards. A wrong expression shows up only as false plus log lines, which is why the log
 * is checked next to the result.
 */
#include "hom/actions/hom_action_complexlogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMActionComplexLogic;

// Chapter "three" is current once "third" is set.
constexpr const char* kChapters = R"({ { Name = "one" }, { Name = "two" }, { Name = "three", Keywords = "third" } })";

// A keyword store with profile 0 current, the tables of the test (chapters; items of which
// "coin" takes three), the process's inventory empty, and a room holding a "wheel" and a hidden
// "ghost". The probe actions stand for the actions that COMPLEX_LOGIC runs.
class ComplexLogicTest : public ::testing::Test {
 protected:
  // The tables are read first, because the static users below are handed plain pointers into them.
  // The journal, registry and inventory are emptied as well, since an earlier test in the same
  // process may have filled them.
  ComplexLogicTest() {
    chapters_ = data_.Read<hom::ChapterData>(kChapters);
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "coin", MaxQuantity = 3 } })");
    hom::HOMItem::UseItemTable(items_.get());
    HOMActionComplexLogic::UseTables({chapters_.get(), nullptr, nullptr});
    hom::HOMInventory::ResetProcessState();
    wheel_.SetName("wheel");
    ghost_.SetName("ghost");
    ghost_.SetVisible(false);
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  // This body runs before the members are destroyed, so the table pointers are withdrawn while the
  // tables still exist. Resetting the hooks drops the lambdas a test installed, which may hold
  // pointers to that test's locals.
  ~ComplexLogicTest() override {
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMInventory::ResetProcessState();
    HOMActionComplexLogic::UseTables({});
    hom::HOMItem::UseItemTable(nullptr);
    hom::ComplexLogicHooks::Reset();
  }

  bool Holds(const std::string& expression, hom::HOMRoom* room = nullptr) {
    return HOMActionComplexLogic::Evaluate(expression, room);
  }
  int Faults() const {
    int count = 0;
    // Lower level values are more serious, so this counts warnings and everything above them, bad
    // data included.
    for (const LogCapture::Line& line : log_.Lines()) count += line.level <= MSG_WARNING ? 1 : 0;
    return count;
  }

  DataFolder data_;
  ScopedKeywordStore store_;
  LogCapture log_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::ItemData> items_;
  // Declared before the two items, which are built with its address and are destroyed before it.
  hom::HOMRoom room_;
  FakeItem wheel_{&room_};
  FakeItem ghost_{&room_};
};

// With only "a" set, the first row runs as (1|0)&0 = 0, while the brackets of the second make it
// 1|(0&0) = 1. A word on the right of a comparison is converted too: keyword_b stands for its own
// count, so a[3] gives 3>=2 and a[1] gives 1>=2. An unknown chapter or an item not held is plain
// false, not a fault.
TEST_F(ComplexLogicTest, ExpressionsRunLeftToRightOverTheOperands) {
  const struct {
    const char* keywords;
    const char* expression;
    bool holds;
  } cases[] = {
      // No precedence: (a|b)&c.
      {"a", "keyword[a]|keyword[b]&keyword[c]", false},
      {"a", "keyword[a]|(keyword[b]&keyword[c])", true},
      {"a", "keyword[a]^keyword[b]", true},
      {"a, b", "(keyword[a]>0)&keyword[b]", true},
      {"a[3], keyword_b[2], c", "keyword[a]>=keyword_b & keyword[c]", true},
      {"a[1], keyword_b[2], c", "keyword[a]>=keyword_b & keyword[c]", false},
      {"a[2]", "keyword[a] = 2", true},
      {"a[2]", "keyword[a]!=2", false},
      {"a", "Keyword[a] & KEYLOGIC[a]", true},
      {"", "!keyword[a]", true},
      // The current chapter is the last before the first whose keywords are not all reached.
      {"", "chapter = 2 & chapter[] = 2 & chapter[one] = 1", true},
      {"", "chapter = 3 | chapter[three] = 2", false},
      {"third", "chapter>=3", true},
      {"", "chapter[nowhere]", false},
      {"", "found[coin] | inventory[coin]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    // Keywords of the previous row would otherwise still count in this one.
    store_.Clear();
    store_.Set(c.keywords);
    // Cleared after the keywords are set, so that the fault count covers the evaluation alone.
    log_.Clear();
    EXPECT_EQ(Holds(c.expression), c.holds);
    EXPECT_EQ(Faults(), 0);
  }
}

// keyword[x] is 0, so the "&" term cannot change the result and the unknown "nosuch" goes
// unreported. Only that term is skipped: the "|" after it is still evaluated, and keyword[z] turns
// the first expression true.
TEST_F(ComplexLogicTest, ATermAfterADecidedResultIsNotEvenLookedUp) {
  store_.Set("z");
  EXPECT_TRUE(Holds("keyword[x] & !nosuch[y] | keyword[z]"));
  EXPECT_FALSE(Holds("keyword[x] & nosuch[y]"));
  EXPECT_EQ(Faults(), 0);
}

TEST_F(ComplexLogicTest, TheInventoryIsComparedWithTheItemsMaximum) {
  hom::HOMInventory& inventory = hom::HOMInventory::Instance();
  ASSERT_TRUE(inventory.Add("coin", hom::HOMInventory::Arrival::kArrived, 2));
  EXPECT_TRUE(Holds("found[coin] & inventory[coin]=2"));
  // Two coins are held and "max" stands for the table's MaxQuantity of 3, so equality has to wait
  // for the third coin added below.
  EXPECT_FALSE(Holds("inventory[coin]=max"));
  ASSERT_TRUE(inventory.Add("coin", hom::HOMInventory::Arrival::kArrived, 1));
  EXPECT_TRUE(Holds("inventory[COIN]=Max"));
  EXPECT_FALSE(Holds("inventory[coin]<max"));
}

TEST_F(ComplexLogicTest, RoomOperandsLookAtTheRoomAndAreFalseWithoutOne) {
  EXPECT_TRUE(Holds("exist[wheel] & exist[ghost] & visible[wheel] & !visible[ghost] & room[Hall]", nullptr) == false);
  room_.SetName("hall");
  // The ghost exists although it is hidden, so exist and visible must differ for it. The room's
  // name matches without regard to case.
  EXPECT_TRUE(Holds("exist[wheel] & exist[ghost] & visible[wheel] & !visible[ghost] & room[Hall]", &room_));
  EXPECT_FALSE(Holds("exist[lamp] | visible[lamp] | correct[wheel] | volume[wheel[1]] | room[yard]", &room_));
  const char* roomOperands[] = {"exist[wheel]", "visible[wheel]", "correct[wheel]", "volume[wheel]",
                                "rotation[wheel[0:10]]", "room[hall]"};
  // Each operand is tried alone, because in a joined expression one false term could hide another
  // that wrongly holds. A room that is absent is no fault either, as the count below shows.
  for (const char* operand : roomOperands) EXPECT_FALSE(Holds(operand, nullptr)) << operand;
  EXPECT_EQ(Faults(), 0);
}

// A range whose start is greater than its end passes through zero: 350:10 takes 355 and 5 but not
// 180. Angles are brought into one turn first, so -5 counts as 355 and 725 as 5. Both ends belong
// to the range, which lets 45:45 match exactly 45.
TEST_F(ComplexLogicTest, ARotationRangeMayRunThroughZero) {
  const struct {
    float angle;
    const char* range;
    bool holds;
  } cases[] = {
      {355.0f, "350:10", true}, {5.0f, "350:10", true}, {180.0f, "350:10", false}, {-5.0f, "350:10", true},
      {90.0f, "80:100", true},  {70.0f, "80:100", false}, {45.0f, "45:45", true},  {725.0f, "0 : 10", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " in " + c.range);
    wheel_.SetRotation(c.angle, hom::RotationTarget::kItem);
    EXPECT_EQ(Holds(std::string("rotation[wheel[") + c.range + "]]", &room_), c.holds);
  }
  // An item that the room does not have gives false for any range.
  EXPECT_FALSE(Holds("rotation[lamp[0:10]]", &room_));
}

TEST_F(ComplexLogicTest, TheTutorialAndMiniGameOperandsAskWhatIsRunning) {
  // With no hook installed, nothing counts as running.
  EXPECT_FALSE(Holds("tutorial"));
  hom::ComplexLogicHooks& hooks = hom::ComplexLogicHooks::Instance();
  hooks.hasTutorial = [] { return true; };
  EXPECT_TRUE(Holds("tutorial"));
  // A running tutorial is not enough for the form with a name; that one needs the event name hook,
  // whose answer is compared ignoring case.
  EXPECT_FALSE(Holds("tutorial[find_key]"));
  hooks.tutorialEventName = [] { return std::string("Find_Key"); };
  EXPECT_TRUE(Holds("tutorial[find_key]"));
  EXPECT_FALSE(Holds("minigame | minigame[lockbox] | globalhint | achievement[finder]"));
}

TEST_F(ComplexLogicTest, TheGlobalHintOperandGivesTheCurrentHintsPosition) {
  const auto hints = data_.Read<hom::GlobalHintData>(R"({ { Hint = "look" }, { Hint = "search" } })", *chapters_);
  // The chapter table is passed again because the call hands over the whole set of tables.
  HOMActionComplexLogic::UseTables({chapters_.get(), nullptr, hints.get()});
  // The table alone makes no hint current; that answer comes from the hook set below.
  EXPECT_FALSE(Holds("globalhint"));
  const hom::GlobalHintInfo* current = hints->Find("search");
  hom::ComplexLogicHooks::Instance().currentGlobalHint = [current] { return current; };
  // Positions count from 1, so "search" is 2 and "look" is 1. The names on the right are turned
  // into positions as well, which makes the last term 2 > 1.
  EXPECT_TRUE(Holds("globalhint = 2 & globalhint[search] = search & globalhint > look"));
  EXPECT_FALSE(Holds("globalhint[look] | globalhint = unknown"));
}

// An unknown operand or a malformed range logs its own line and then the general syntax error, so
// those rows expect two. The empty expression is false without a word.
TEST_F(ComplexLogicTest, BadExpressionsAreFalseWithTheirLogLines) {
  const struct {
    const char* expression;
    std::vector<std::string> lines;
  } cases[] = {
      {"keyword[a] & ()", {"Syntax error in expression: keyword[a] & ()"}},
      {"keyword[a] &", {"Syntax error in expression: keyword[a] &"}},
      {"keyword[a] | ", {"Syntax error in expression: keyword[a] | "}},
      {"nosuch[a]", {"Unknown logic type 'nosuch' !!", "Syntax error in expression: nosuch[a]"}},
      {"rotation[wheel[90]]",
       {"Bad data from expression: rotation[wheel[90]]", "Syntax error in expression: rotation[wheel[90]]"}},
      {"", {}},
  };
  // With "a" set the left side is true, so "&" really needs its right side, and the false result
  // of "keyword[a] | " can come only from the syntax error.
  store_.Set("a");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    log_.Clear();
    EXPECT_FALSE(Holds(c.expression, &room_));
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_complexlogic", line)) << line;
    }
    // The exact count also rules out additional lines that the loop above would not notice.
    EXPECT_EQ(Faults(), static_cast<int>(c.lines.size()));
  }
}

TEST_F(ComplexLogicTest, OperandsAreReplacedSlotBySlotAndRemovedWithoutAnEvaluator) {
  HOMActionComplexLogic table;
  // An operand without a name is refused, even though it has an evaluator.
  table.RegisterOperand("", [](const std::string&) { return 1; }, nullptr);
  EXPECT_EQ(table.Find(""), nullptr);
  // Adds only the room evaluator. The built-in plain evaluator and right-side conversion of
  // "keyword" must stay, and passing null for the conversion does not erase the old one.
  table.RegisterRoomOperand("keyword", [](const std::string&, hom::HOMRoom*) { return 5; }, nullptr);
  const HOMActionComplexLogic::Operand* keyword = table.Find("KEYWORD");
  ASSERT_NE(keyword, nullptr);
  EXPECT_NE(keyword->evaluate, nullptr);
  EXPECT_NE(keyword->convertRight, nullptr);
  // With a room the room evaluator answers; without one the plain one.
  EXPECT_TRUE(table.EvaluateExpression("keyword[a]=5", &room_));
  // The keyword store is empty, so the plain evaluator gives 0, not 5.
  EXPECT_FALSE(table.EvaluateExpression("keyword[a]=5", nullptr));
  table.RegisterOperand("blank", nullptr, nullptr);
  EXPECT_EQ(table.Find("blank"), nullptr);
}

// COMPLEX_LOGIC's branches run on its target item, else its room.
class ComplexLogicActionTest : public ComplexLogicTest {
 protected:
  // Executes the action directly instead of through a runner, so the branch has been handed over
  // by the time this returns. The name "check" is what the expected log lines begin with.
  void Run(hom::HOMItem* target, hom::HOMRoom* room) {
    record_.name = "check";
    hom::CreateComplexLogicAction(target, &record_, room)->Execute();
  }
  static size_t Pending(hom::HOMActionRunner& runner) { return runner.GetPending().size(); }

  hom::ActionInfo record_;
};

TEST_F(ComplexLogicActionTest, TheBranchOfTheResultRunsOnTheTargetOrTheRoom) {
  record_.value1 = "keyword[open]";
  record_.value2 = "PROBE[yes]";
  record_.value3 = "PROBE[no]";
  // "open" is not set, so VAR3 is taken. Both a target and a room are given, and the target's
  // runner must get the action.
  Run(&wheel_, &room_);
  ASSERT_EQ(Pending(wheel_.GetActionRunner()), 1u);
  EXPECT_EQ(static_cast<ProbeAction&>(*wheel_.GetActionRunner().GetPending()[0]).Label(), "no");
  store_.Set("open");
  Run(nullptr, &room_);
  // Exactly one here also proves that the first run queued nothing on the room.
  ASSERT_EQ(Pending(room_.GetActionRunner()), 1u);
  EXPECT_EQ(static_cast<ProbeAction&>(*room_.GetActionRunner().GetPending()[0]).Label(), "yes");
  // An empty branch does nothing.
  record_.value2.clear();
  // The result is still true, but VAR2 is now empty. VAR3 remains set, so the record is valid and
  // nothing may be logged.
  Run(nullptr, &room_);
  EXPECT_EQ(Pending(room_.GetActionRunner()), 1u);
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "Complex logic"));
}

// The keyword store is empty, so "!keyword[open]" is true and "keyword[open]" is false; the last
// two rows thus reach each branch with nowhere to run it.
TEST_F(ComplexLogicActionTest, MissingVariablesAndAMissingTargetAreReported) {
  const struct {
    const char* var1;
    const char* var2;
    const char* var3;
    const char* line;
  } cases[] = {
      {"", "PROBE[yes]", "", "check Complex logic must have VAR1 set!!"},
      {"keyword[open]", "", "", "check Complex logic must have at least VAR2 or VAR3 set!!"},
      {"!keyword[open]", "PROBE[yes]", "", "check Complex logic result is TRUE, but no valid item or room for action!!"},
      {"keyword[open]", "", "PROBE[no]", "check Complex logic result is FALSE, but no valid item or room for action!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    record_.value1 = c.var1;
    record_.value2 = c.var2;
    record_.value3 = c.var3;
    log_.Clear();
    Run(nullptr, nullptr);
    EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_complexlogic", c.line));
    // The journal must stay empty, as a reported fault may not let a probe run.
    EXPECT_TRUE(ProbeJournal().empty());
  }
}

TEST_F(ComplexLogicActionTest, TheFactoryBuildsTheActionFromItsKeyword) {
  // The keyword is registered in capitals, so this lookup also relies on case being ignored.
  EXPECT_TRUE(hom::HOMActionFactory::Instance().HasKeyword("complex_logic"));
}

}  // namespace
