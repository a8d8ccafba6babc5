/*
 * Builds mini-game rules from short texts and passes the game's questions and events on to them.
 * AddRule splits a text, has the creator registered for that kind build the rule, and appends it
 * to one ordered vector unless it refuses a rule already there. Questions walk that vector from
 * the newest rule and stop at the first decisive answer, while events and drawing walk it from the
 * oldest. Creators have to be registered before AddRule runs; rules leave through Tick once they
 * have ended, or through EndAll.
 */
#include "hom/minigame/hom_minigame_rules.h"

#include <strings.h>

#include <utility>

#include "core/log.h"

namespace hom {

// ---- rule ----

HOMMinigameRule::HOMMinigameRule(std::string name, std::string parameters, HOMMinigameBase* minigame)
    : minigame_(minigame), name_(std::move(name)), parameters_(std::move(parameters)) {}

HOMMinigameRule::~HOMMinigameRule() = default;

// ---- factory ----

HOMMinigameRuleFactory& HOMMinigameRuleFactory::Instance() {
  static HOMMinigameRuleFactory factory;
  return factory;
}

void HOMMinigameRuleFactory::Register(const std::string& kind, Creator creator, Present present) {
  if (kind.empty()) return;
  if (creators_.Find(kind)) {
    if (present == Present::kKeep) return;
    // The set refuses a name it already holds, so the old creator has to go before the replacement
    // can be inserted.
    creators_.Remove(kind);
  }
  creators_.Insert(kind, std::make_unique<Creator>(std::move(creator)));
}

std::unique_ptr<HOMMinigameRule> HOMMinigameRuleFactory::Create(const std::string& name, const std::string& parameters,
                                                                HOMMinigameBase* minigame) const {
  const Creator* creator = creators_.Find(name);
  // An empty std::function can be registered like any other, and calling one throws, so it gets
  // the same null as an unknown kind.
  if (!creator || !*creator) return nullptr;
  return (*creator)(name, parameters, minigame);
}

// ---- rule set ----

void HOMMinigameRules::SplitRuleText(const std::string& text, std::string* name, std::string* parameters) {
  // Pairing the first "[" with the last "]" lets parameters hold brackets of their own:
  // "swap[a[1],2]" has open 4 and close 11, giving the name "swap" and the parameters "a[1],2".
  // Text after the last "]" is dropped.
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  // Without a usable pair the whole text is the name; "[x]" also lands here, since splitting it
  // would leave the name empty.
  if (open == std::string::npos || open == 0 || close == std::string::npos || close < open) {
    *name = text;
    parameters->clear();
    return;
  }
  *name = text.substr(0, open);
  *parameters = text.substr(open + 1, close - open - 1);
}

bool HOMMinigameRules::HasRule(const std::string& text) const {
  for (const std::unique_ptr<HOMMinigameRule>& rule : rules_) {
    if (strcasecmp(rule->GetName().c_str(), text.c_str()) == 0) return true;
  }
  return false;
}

void HOMMinigameRules::AddRule(const std::string& text) {
  if (text.empty() || HasRule(text)) return;
  std::string name;
  std::string parameters;
  SplitRuleText(text, &name, &parameters);
  std::unique_ptr<HOMMinigameRule> rule = HOMMinigameRuleFactory::Instance().Create(name, parameters, minigame_);
  if (!rule) {
    LOG_WARNING("Could not create rule '" << text << "' !!");
    return;
  }
  // The new rule alone is asked, not the attached ones. On a refusal it is deleted on return,
  // without a call to End.
  for (const std::unique_ptr<HOMMinigameRule>& attached : rules_) {
    if (rule->IsCompatibleWith(*attached)) continue;
    LOG_WARNING("Could not add rule '" << text << "', not compatible with rule '" << attached->GetName() << "' !!");
    return;
  }
  rules_.push_back(std::move(rule));
}

bool HOMMinigameRules::AnyBackward(const std::function<bool(HOMMinigameRule&)>& ask) const {
  // Rules older than the one that answers yes are not asked. The callback must not add or remove
  // rules, as that would invalidate the iterator.
  for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
    if (ask(**it)) return true;
  }
  return false;
}

void HOMMinigameRules::EachForward(const std::function<void(HOMMinigameRule&)>& tell) {
  for (const std::unique_ptr<HOMMinigameRule>& rule : rules_) tell(*rule);
}

void HOMMinigameRules::OnStart() {
  EachForward([](HOMMinigameRule& rule) { rule.OnStart(); });
}

void HOMMinigameRules::Tick(float dt) {
  // The test comes before the decrement because size_t cannot go below zero: three rules give i =
  // 2, 1, 0, and an empty set skips the body. Erasing at i shifts just the rules already ticked,
  // so none is missed or ticked twice.
  for (size_t i = rules_.size(); i-- > 0;) {
    rules_[i]->Tick(dt);
    if (rules_[i]->IsEnded()) rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigameRules::Render(const Vec2& origin, float scale, RulePass pass) {
  EachForward([&](HOMMinigameRule& rule) {
    // The comparison holds when both sides are true or both false, so a rule whose RendersOnTop is
    // false draws in the kBelow pass and is passed over in kOnTop.
    if (rule.RendersOnTop() == (pass == RulePass::kOnTop)) rule.Render(origin, scale);
  });
}

void HOMMinigameRules::RenderUI(const Vec2& origin, float scale, RulePass pass) {
  EachForward([&](HOMMinigameRule& rule) {
    if (rule.RendersOnTop() == (pass == RulePass::kOnTop)) rule.RenderUI(origin, scale);
  });
}

bool HOMMinigameRules::AllowsItem(HOMItem* item) const {
  // The double negation turns the walk into a search for a veto: one refusal is enough to forbid
  // the item, and a set without rules allows it.
  return !AnyBackward([item](HOMMinigameRule& rule) { return !rule.AllowsItem(item); });
}

bool HOMMinigameRules::AllowsExit() const {
  return !AnyBackward([](HOMMinigameRule& rule) { return !rule.AllowsExit(); });
}

bool HOMMinigameRules::AllowsInput() const {
  return !AnyBackward([](HOMMinigameRule& rule) { return !rule.AllowsInput(); });
}

bool HOMMinigameRules::AllowsHint() const {
  return !AnyBackward([](HOMMinigameRule& rule) { return !rule.AllowsHint(); });
}

bool HOMMinigameRules::IsBusy() const {
  // Here a yes from one rule decides, so an empty set is not busy.
  return AnyBackward([](HOMMinigameRule& rule) { return rule.IsBusy(); });
}

bool HOMMinigameRules::IsItemBusy(HOMItem* item) const {
  return AnyBackward([item](HOMMinigameRule& rule) { return rule.IsItemBusy(item); });
}

bool HOMMinigameRules::ConsumesItem(HOMItem* item) const {
  return AnyBackward([item](HOMMinigameRule& rule) { return rule.ConsumesItemClick(item); });
}

void HOMMinigameRules::OnItemCorrect(HOMItem* item) {
  EachForward([item](HOMMinigameRule& rule) { rule.OnItemCorrect(item); });
}

void HOMMinigameRules::OnItemWrong(HOMItem* item) {
  EachForward([item](HOMMinigameRule& rule) { rule.OnItemWrong(item); });
}

void HOMMinigameRules::SkipEffects() {
  EachForward([](HOMMinigameRule& rule) { rule.SkipEffects(); });
}

void HOMMinigameRules::OnFinish() {
  EachForward([](HOMMinigameRule& rule) { rule.OnFinish(); });
}

void HOMMinigameRules::OnWin() {
  EachForward([](HOMMinigameRule& rule) { rule.OnWin(); });
}

void HOMMinigameRules::OnReset(int value) {
  EachForward([value](HOMMinigameRule& rule) { rule.OnReset(value); });
}

void HOMMinigameRules::OnRestore() {
  EachForward([](HOMMinigameRule& rule) { rule.OnRestore(); });
}

void HOMMinigameRules::OnRoundOver() {
  EachForward([](HOMMinigameRule& rule) { rule.OnRoundOver(); });
}

void HOMMinigameRules::EndAll() {
  while (!rules_.empty()) {
    // End runs while the rule is still alive and in the set; the newer rules are already gone by
    // then.
    rules_.back()->End();
    rules_.pop_back();
  }
}

}  // namespace hom
