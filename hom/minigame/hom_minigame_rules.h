#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMMinigameBase;

// Which drawing pass a rule set serves: the one before the mini-game's own drawing or the one on
// top of it.
enum class RulePass { kBelow, kOnTop };

// A small object attached to a running mini-game that may veto or take over what the game does,
// react to its events and draw over it. The kinds come from the game layer through the rule
// factory. A rule that sets its ended flag is removed by the next tick. Main thread only.
class HOMMinigameRule {
 public:
  // The mini-game is not owned; the rule lives within its life.
  HOMMinigameRule(std::string name, std::string parameters, HOMMinigameBase* minigame);
  virtual ~HOMMinigameRule();
  HOMMinigameRule(const HOMMinigameRule&) = delete;
  HOMMinigameRule& operator=(const HOMMinigameRule&) = delete;

  // Every kind says what it does when its game starts.
  virtual void OnStart() = 0;
  // Marks the rule ended; called just before the rule set deletes it.
  virtual void End() { ended_ = true; }
  virtual void Tick(float /*dt*/) {}
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderUI(const Vec2& /*origin*/, float /*scale*/) {}
  virtual bool AllowsItem(HOMItem* /*item*/) { return true; }
  virtual bool AllowsExit() { return true; }
  virtual bool AllowsInput() { return true; }
  // Whether the player may take a hint now; the mini-game refuses hints while a rule says no.
  virtual bool AllowsHint() { return true; }
  virtual bool IsBusy() { return false; }
  virtual bool IsItemBusy(HOMItem* item) { return !AllowsItem(item); }
  virtual bool ConsumesItemClick(HOMItem* /*item*/) { return false; }
  virtual void OnItemCorrect(HOMItem* /*item*/) {}
  virtual void OnItemWrong(HOMItem* /*item*/) {}
  virtual void SkipEffects() {}
  virtual void OnFinish() {}
  virtual void OnWin() {}
  virtual void OnReset(int /*value*/) {}
  virtual void OnRestore() {}
  virtual void OnRoundOver() {}
  // Whether the rule draws in the pass after the mini-game's own drawing.
  virtual bool RendersOnTop() { return true; }
  // Whether the rule may join a set that already holds the other one.
  virtual bool IsCompatibleWith(const HOMMinigameRule& /*other*/) { return true; }

  HOMMinigameBase* GetMinigame() const { return minigame_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetParameters() const { return parameters_; }
  bool IsEnded() const { return ended_; }

 protected:
  void SetEnded() { ended_ = true; }

 private:
  HOMMinigameBase* minigame_;
  std::string name_;
  std::string parameters_;
  bool ended_ = false;
};

// The rule kinds by name, letter case ignored. The framework registers none; the game layer
// registers its kinds at start-up and the run-reset path empties the factory. Main thread only.
class HOMMinigameRuleFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMMinigameRule>(const std::string& name, const std::string& parameters,
                                                                 HOMMinigameBase* minigame)>;
  enum class Present { kKeep, kReplace };

  // Built on first use, destroyed at exit.
  static HOMMinigameRuleFactory& Instance();

  HOMMinigameRuleFactory() = default;
  virtual ~HOMMinigameRuleFactory() = default;
  HOMMinigameRuleFactory(const HOMMinigameRuleFactory&) = delete;
  HOMMinigameRuleFactory& operator=(const HOMMinigameRuleFactory&) = delete;

  // Nothing for an empty kind; a present kind keeps its creator unless asked to replace it.
  void Register(const std::string& kind, Creator creator, Present present);
  // Null for an unknown kind or a creator that makes nothing.
  std::unique_ptr<HOMMinigameRule> Create(const std::string& name, const std::string& parameters,
                                          HOMMinigameBase* minigame) const;
  // Forgets every kind.
  void Reset() { creators_.Clear(); }

 private:
  num::NamedSet<Creator> creators_;
};

// The rules of one mini-game, in the order they were added (owned). The backward walks answer
// from the last rule first. Main thread only.
class HOMMinigameRules {
 public:
  explicit HOMMinigameRules(HOMMinigameBase* minigame) : minigame_(minigame) {}
  HOMMinigameRules(const HOMMinigameRules&) = delete;
  HOMMinigameRules& operator=(const HOMMinigameRules&) = delete;

  // Attaches the rule a text names ("kind" or "kind[parameters]"), unless one of that name is
  // attached already; an unknown kind or one that refuses an attached rule is logged and left out.
  void AddRule(const std::string& text);
  // Whether an attached rule's name is the text, letter case ignored.
  bool HasRule(const std::string& text) const;
  // Splits a rule text at its first "[" and its last "]".
  static void SplitRuleText(const std::string& text, std::string* name, std::string* parameters);

  void OnStart();
  // Ticks from the last rule to the first, deleting each that ends itself at once.
  void Tick(float dt);
  void Render(const Vec2& origin, float scale, RulePass pass);
  void RenderUI(const Vec2& origin, float scale, RulePass pass);
  bool AllowsItem(HOMItem* item) const;
  bool AllowsExit() const;
  bool AllowsInput() const;
  bool AllowsHint() const;
  bool IsBusy() const;
  bool IsItemBusy(HOMItem* item) const;
  bool ConsumesItem(HOMItem* item) const;
  void OnItemCorrect(HOMItem* item);
  void OnItemWrong(HOMItem* item);
  void SkipEffects();
  void OnFinish();
  void OnWin();
  void OnReset(int value);
  void OnRestore();
  void OnRoundOver();
  // Ends and deletes every rule, the last first.
  void EndAll();

  const std::vector<std::unique_ptr<HOMMinigameRule>>& GetRules() const { return rules_; }

 private:
  // Whether some rule, walked from the last, answers yes.
  bool AnyBackward(const std::function<bool(HOMMinigameRule&)>& ask) const;
  void EachForward(const std::function<void(HOMMinigameRule&)>& tell);

  HOMMinigameBase* minigame_;
  std::vector<std::unique_ptr<HOMMinigameRule>> rules_;
};

}  // namespace hom
