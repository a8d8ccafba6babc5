// A mini-game's rules: the rule texts, the kinds' factory, the walks over the rule set and the
// rules that end themselves.
#include "hom/minigame/hom_minigame_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMMinigameRule;
using hom::HOMMinigameRuleFactory;
using hom::HOMMinigameRules;
using Lines = std::vector<std::string>;

// A probe rule kind: its answers are set by its parameters ("veto" refuses items, exit and input,
// "consume" takes clicks and keeps the game busy, "self_incompatible" refuses a rule of its own
// kind, "ends_itself" ends in its first tick, "below" draws before the game). Every call it gets
// is written to the journal as "<name>[<parameters>] <call>".
class ProbeRuleKind : public HOMMinigameRule {
 public:
  ProbeRuleKind(const std::string& name, const std::string& parameters, hom::HOMMinigameBase* minigame, Lines* journal)
      : HOMMinigameRule(name, parameters, minigame), journal_(journal) {}
  // Deletion is journaled as well, so a test can tell a rule that was ended and then deleted from
  // one that was only deleted. Note() can still read the name and parameters here because the base
  // part is destroyed after this body.
  ~ProbeRuleKind() override { Note("deleted"); }
  void OnStart() override { Note("start"); }
  // The line is written before the base class ends the rule, so in the journal "end" stands ahead
  // of the "deleted" line that follows when the set drops the rule.
  void End() override {
    Note("end");
    HOMMinigameRule::End();
  }
  // The tick is journaled before the rule ends itself. SetEnded() does not come through End(), so
  // such a rule leaves "tick" and then "deleted" with no "end" between them.
  void Tick(float) override {
    Note("tick");
    if (GetName() == "ends_itself") SetEnded();
  }
  void Render(const Vec2&, float) override { Note("render"); }
  void RenderUI(const Vec2&, float) override { Note("render ui"); }
  bool AllowsItem(hom::HOMItem*) override { return Asked("allows item", GetName() != "veto"); }
  bool AllowsExit() override { return Asked("allows exit", GetName() != "veto"); }
  bool AllowsInput() override { return Asked("allows input", GetName() != "veto"); }
  bool IsBusy() override { return Asked("busy", GetName() == "consume"); }
  bool ConsumesItemClick(hom::HOMItem*) override { return Asked("consumes", GetName() == "consume"); }
  void OnWin() override { Note("win"); }
  void OnReset(int value) override { Note("reset " + std::to_string(value)); }
  // This answer is not journaled, so the drawing test sees the render lines alone. Every kind but
  // "below" draws on top.
  bool RendersOnTop() override { return GetName() != "below"; }
  // Only the names count: "self_incompatible[b]" is refused beside "self_incompatible[a]" although
  // the parameters differ. The question leaves no journal line, which is why a refused rule shows
  // up only by its deletion.
  bool IsCompatibleWith(const HOMMinigameRule& other) override {
    return !(GetName() == "self_incompatible" && other.GetName() == GetName());
  }

 private:
  void Note(const std::string& call) {
    // The journal may be null: the factory test makes rules that write nowhere.
    if (journal_) journal_->push_back(GetName() + "[" + GetParameters() + "] " + call);
  }
  // Writes the question down before answering it, so the journal shows how far a walk over the
  // rules got and which rules were never asked.
  bool Asked(const std::string& call, bool answer) {
    Note(call);
    return answer;
  }
  Lines* journal_;
};

// The probe kinds registered, a fake mini-game and its rule set.
class HOMMinigameRulesTest : public ::testing::Test {
 protected:
  HOMMinigameRulesTest() {
    for (const char* kind : {"veto", "consume", "self_incompatible", "ends_itself", "below", "plain"}) {
      factory().Register(kind, Probe(), HOMMinigameRuleFactory::Present::kKeep);
    }
  }
  // The registered creators hold this fixture's address, while the factory is shared through
  // Instance(). They must be dropped here, or a later test could call a creator whose fixture is
  // gone.
  ~HOMMinigameRulesTest() override { factory().Reset(); }

  static HOMMinigameRuleFactory& factory() { return HOMMinigameRuleFactory::Instance(); }
  HOMMinigameRuleFactory::Creator Probe() {
    return [this](const std::string& name, const std::string& parameters, hom::HOMMinigameBase* minigame) {
      return std::make_unique<ProbeRuleKind>(name, parameters, minigame, &journal_);
    };
  }
  Lines Names() const {
    Lines names;
    for (const auto& rule : rules_.GetRules()) names.push_back(rule->GetName() + "[" + rule->GetParameters() + "]");
    return names;
  }
  // Swapping leaves the journal empty, so each expectation sees only the calls made since the
  // previous Take().
  Lines Take() {
    Lines taken;
    taken.swap(journal_);
    return taken;
  }

  // The journal has to stay declared before rules_: members are destroyed in reverse order, and
  // rules still attached at the end of a test write their "deleted" line into it. The mini-game
  // the rules point to stands before them for the same reason.
  Lines journal_;
  LogCapture log_;
  MinigameTrace trace_;
  FakeMinigame minigame_{"lock", &trace_};
  HOMMinigameRules rules_{&minigame_};
};

// In "a[b]]" the first "[" is at 1 and the last "]" at 4, which leaves "b]" as parameters. A text
// with nothing before the bracket, with one bracket missing, or with the closing one first stays
// whole as the name, with empty parameters.
TEST_F(HOMMinigameRulesTest, RuleTextsSplitAtTheFirstOpeningAndTheLastClosingBracket) {
  const struct {
    const char* text;
    const char* name;
    const char* parameters;
  } cases[] = {
      {"a[b]", "a", "b"},     {"a[b]]", "a", "b]"},   {"a[]", "a", ""},     {"a[b", "a[b", ""},
      {"[b]", "[b]", ""},     {"a]b[", "a]b[", ""},   {"plain", "plain", ""}, {"a[b[c]d]", "a", "b[c]d"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both outputs start as "x", so the cases that expect an empty string prove that the split
    // writes both of them and does not just leave them alone.
    std::string name = "x";
    std::string parameters = "x";
    HOMMinigameRules::SplitRuleText(c.text, &name, &parameters);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(parameters, c.parameters);
  }
}

TEST_F(HOMMinigameRulesTest, UnknownAndIncompatibleRulesAreLoggedAndLeftOut) {
  // This rule is accepted because the set is still empty; it is the one that the second rule of
  // its kind is later measured against.
  rules_.AddRule("self_incompatible[a]");
  rules_.AddRule("nosuch[1]");
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_minigame_rules", "Could not create rule 'nosuch[1]' !!"));
  rules_.AddRule("self_incompatible[b]");
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_minigame_rules",
                              "Could not add rule 'self_incompatible[b]', not compatible with rule 'self_incompatible' !!"));
  // The refused rule was made and deleted at once.
  EXPECT_EQ(Take(), Lines{"self_incompatible[b] deleted"});
  // The same bracketed text twice is attached twice; a plain name once, whatever its case.
  rules_.AddRule("veto[boss]");
  rules_.AddRule("veto[boss]");
  rules_.AddRule("plain");
  rules_.AddRule("PLAIN");
  rules_.AddRule("");
  EXPECT_EQ(Names(), (Lines{"self_incompatible[a]", "veto[boss]", "veto[boss]", "plain[]"}));
  // Lookup goes by the name alone and ignores case. The full text "veto[boss]" is not a name, so
  // it finds nothing although two such rules are attached.
  EXPECT_TRUE(rules_.HasRule("Veto"));
  EXPECT_FALSE(rules_.HasRule("veto[boss]"));
  EXPECT_EQ(rules_.GetRules()[0]->GetMinigame(), &minigame_);
  // A creator that makes nothing gives no rule and no crash.
  factory().Register("void", [](const std::string&, const std::string&, hom::HOMMinigameBase*) {
    return std::unique_ptr<HOMMinigameRule>();
  }, HOMMinigameRuleFactory::Present::kKeep);
  rules_.AddRule("void");
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_minigame_rules", "Could not create rule 'void' !!"));
  // Still the four rules listed above: neither the empty text nor the creator that returned null
  // left an entry behind.
  EXPECT_EQ(rules_.GetRules().size(), 4u);
}

TEST_F(HOMMinigameRulesTest, TheFactoryKeepsTheFirstCreatorUnlessAskedToReplaceAndIgnoresCase) {
  // Counts the calls to the second creator, which tells the two creators apart although both make
  // the same class.
  int replaced = 0;
  const HOMMinigameRuleFactory::Creator other = [&replaced](const std::string& name, const std::string& parameters,
                                                            hom::HOMMinigameBase* minigame) {
    ++replaced;
    return std::make_unique<ProbeRuleKind>(name, parameters, minigame, nullptr);
  };
  // "veto" already has the fixture's creator, so kKeep leaves that one in place and the counter is
  // still 0 after the first Create().
  factory().Register("veto", other, HOMMinigameRuleFactory::Present::kKeep);
  // An empty kind is ignored even with kReplace; the last check of this test gets null for it.
  factory().Register("", other, HOMMinigameRuleFactory::Present::kReplace);
  EXPECT_NE(factory().Create("VETO", "x", &minigame_), nullptr);
  EXPECT_EQ(replaced, 0);
  Take();
  // "Veto" replaces the entry made as "veto", since kinds are compared without regard to case. The
  // next Create() therefore runs the counting creator once.
  factory().Register("Veto", other, HOMMinigameRuleFactory::Present::kReplace);
  std::unique_ptr<HOMMinigameRule> made = factory().Create("veto", "y", &minigame_);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(made->GetParameters(), "y");
  EXPECT_EQ(factory().Create("nosuch", "", &minigame_), nullptr);
  EXPECT_EQ(factory().Create("", "", &minigame_), nullptr);
}

TEST_F(HOMMinigameRulesTest, BackwardWalksStopAtTheFirstRefusalOrTheFirstYes) {
  // A set without rules allows everything, is not busy and consumes nothing, so a game without
  // rules is never blocked by them.
  HOMMinigameRules none(&minigame_);
  EXPECT_TRUE(none.AllowsItem(nullptr));
  EXPECT_TRUE(none.AllowsExit());
  EXPECT_TRUE(none.AllowsInput());
  EXPECT_FALSE(none.IsBusy());
  EXPECT_FALSE(none.ConsumesItem(nullptr));
  EXPECT_FALSE(none.IsItemBusy(nullptr));

  // The order decides what the journals below show. Walking from the last rule, a permission
  // question passes "plain[2]" and "consume" and stops at "veto", so "plain[1]" is never asked. A
  // busy question stops one rule earlier, at "consume". The null items are fine here because the
  // probe ignores the item.
  for (const char* text : {"plain[1]", "veto", "consume", "plain[2]"}) rules_.AddRule(text);
  Take();
  EXPECT_FALSE(rules_.AllowsItem(nullptr));
  EXPECT_EQ(Take(), (Lines{"plain[2] allows item", "consume[] allows item", "veto[] allows item"}));
  EXPECT_FALSE(rules_.AllowsExit());
  EXPECT_EQ(Take(), (Lines{"plain[2] allows exit", "consume[] allows exit", "veto[] allows exit"}));
  EXPECT_FALSE(rules_.AllowsInput());
  Take();
  EXPECT_TRUE(rules_.IsBusy());
  EXPECT_EQ(Take(), (Lines{"plain[2] busy", "consume[] busy"}));
  EXPECT_TRUE(rules_.ConsumesItem(nullptr));
  EXPECT_EQ(Take(), (Lines{"plain[2] consumes", "consume[] consumes"}));
  // An item a rule refuses is busy for it.
  EXPECT_TRUE(rules_.IsItemBusy(nullptr));
  EXPECT_EQ(Take(), (Lines{"plain[2] allows item", "consume[] allows item", "veto[] allows item"}));
  // The events go forward to every rule.
  rules_.OnWin();
  EXPECT_EQ(Take(), (Lines{"plain[1] win", "veto[] win", "consume[] win", "plain[2] win"}));
  // Only the last line is checked: it shows both that the value 3 is handed on and that the walk
  // ends with the last rule.
  rules_.OnReset(3);
  EXPECT_EQ(Take().back(), "plain[2] reset 3");
  rules_.OnStart();
  EXPECT_EQ(Take(), (Lines{"plain[1] start", "veto[] start", "consume[] start", "plain[2] start"}));
}

TEST_F(HOMMinigameRulesTest, ARuleThatEndsItselfGoesInThatTickAndTheRulesBeforeItStillTick) {
  for (const char* text : {"plain[1]", "ends_itself", "plain[2]"}) rules_.AddRule(text);
  Take();
  // Rules tick from last to first, so removing one moves only rules that have already ticked. Here
  // the middle rule goes in its own tick, and "plain[1]" still gets exactly one tick.
  rules_.Tick(0.1f);
  EXPECT_EQ(Take(), (Lines{"plain[2] tick", "ends_itself[] tick", "ends_itself[] deleted", "plain[1] tick"}));
  EXPECT_EQ(Names(), (Lines{"plain[1]", "plain[2]"}));
}

TEST_F(HOMMinigameRulesTest, EachDrawingPassReachesOnlyTheRulesThatDrawInIt) {
  for (const char* text : {"plain", "below", "veto"}) rules_.AddRule(text);
  Take();
  // Each pass filters by RendersOnTop() and keeps the order of adding among the rules left, so
  // "plain" comes before "veto" on top, although "below" stands between them in the set.
  rules_.Render(Vec2(), 1.0f, hom::RulePass::kBelow);
  EXPECT_EQ(Take(), Lines{"below[] render"});
  rules_.Render(Vec2(), 1.0f, hom::RulePass::kOnTop);
  EXPECT_EQ(Take(), (Lines{"plain[] render", "veto[] render"}));
  rules_.RenderUI(Vec2(), 1.0f, hom::RulePass::kBelow);
  EXPECT_EQ(Take(), Lines{"below[] render ui"});
  rules_.RenderUI(Vec2(), 1.0f, hom::RulePass::kOnTop);
  EXPECT_EQ(Take(), (Lines{"plain[] render ui", "veto[] render ui"}));
}

TEST_F(HOMMinigameRulesTest, EndingAllEndsAndDeletesEveryRuleLastFirst) {
  for (const char* text : {"plain", "veto"}) rules_.AddRule(text);
  Take();
  // Each rule is ended and deleted before the one ahead of it is touched, so "veto" is gone by the
  // time "plain" ends.
  rules_.EndAll();
  EXPECT_EQ(Take(), (Lines{"veto[] end", "veto[] deleted", "plain[] end", "plain[] deleted"}));
  EXPECT_TRUE(rules_.GetRules().empty());
  // Rules left at the set's end are deleted with it, without being ended.
  rules_.AddRule("plain");
  Take();
  {
    // This inner set dies at the closing brace, while the "plain" rule in rules_ lives on, so the
    // only line expected is the deletion of "veto".
    HOMMinigameRules owned(&minigame_);
    owned.AddRule("veto");
  }
  EXPECT_EQ(Take(), (Lines{"veto[] deleted"}));
}

}  // namespace
