#pragma once

#include <string>
#include <vector>

#include "hom/actions/hom_action.h"

namespace hom {

class HOMActionFactory;
class HOMItem;
class HOMRoom;
struct ActionInfo;

// The TEST_ keywords: each tests the condition its Var1 names and runs one of two lists of
// actions, Var2 when it holds and Var3 when it does not (Var1 and Var2 for the tests without an
// operand). The branch runs through the action's item when it has one, else through its room.
// A test finishes in the frame it starts, unless a tested item has a state change pending; it
// then evaluates again on each tick. Bad data is a BADDATA line beginning with the action's Name,
// and no branch runs. Main thread only.
class HOMActionLogic : public HOMAction {
 public:
  using HOMAction::HOMAction;
  ~HOMActionLogic() override;

  void Execute() override;
  void Tick(float seconds) override;

  // One entry of the operand.
  virtual bool TestEntry(const std::string& entry) = 0;
  // The tests without an operand; their branches move down one variable.
  virtual bool HasNoOperand() const { return false; }
  // Var1 is a list of entries separated by any of ",;|".
  virtual bool SplitsOperand() const { return false; }
  // One true entry makes the test true; otherwise every entry must be true.
  virtual bool MatchesAny() const { return false; }

  // Set by TestEntry for bad data: no branch runs.
  bool error = false;
  // Set by the state tests while a tested item's state change is pending.
  bool retry = false;

 protected:
  // The room the named items are looked for in: the action's, else its item's; null for neither.
  HOMRoom* SearchRoom() const;
  // The search room's latest item of that name; null when there is none or no room.
  HOMItem* FindRoomItem(const std::string& name) const;
  const std::string& Var1() const;
  const std::string& Var2() const;
  const std::string& Var3() const;

 private:
  // Tests the entries in order, stopping at the first whose answer decides.
  bool Evaluate(const std::string& operand);
  void RunBranch(const std::string& actions);
};

// TEST_KEYWORD, TEST_KEYWORD_OR: the keyword store's condition test of the whole Var1.
class HOMActionTestKeyword : public HOMActionLogic {
 public:
  HOMActionTestKeyword(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool any)
      : HOMActionLogic(target, record, room), anyFlag(any) {}
  bool TestEntry(const std::string& entry) override;
  bool anyFlag;
};

// TEST_ITEM, TEST_ITEM_OR: the named items exist in the room.
class HOMActionTestItem : public HOMActionLogic {
 public:
  HOMActionTestItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool any)
      : HOMActionLogic(target, record, room), anyFlag(any) {}
  bool TestEntry(const std::string& entry) override;
  bool SplitsOperand() const override { return true; }
  bool MatchesAny() const override { return anyFlag; }
  bool anyFlag;
};

// TEST_INVENTORY, TEST_INVENTORY_OR: entries "Name" or "Name[count]", the count a range "2-3", a
// comparison "<2", ">2", "=2" or a least count "2"; a bare name asks for the item's MaxQuantity.
class HOMActionTestInventory : public HOMActionLogic {
 public:
  HOMActionTestInventory(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool any)
      : HOMActionLogic(target, record, room), anyFlag(any) {}
  bool TestEntry(const std::string& entry) override;
  bool SplitsOperand() const override { return true; }
  bool MatchesAny() const override { return anyFlag; }
  bool anyFlag;
};

// TEST_PUZZLE: the named puzzle item's puzzle is solved.
class HOMActionTestPuzzle : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
};

// TEST_STATE (mode 0): every named item is in a correct state or lies in its correct volume.
// TEST_STATE_VOLUME (mode 1): every named item is in a correct state naming a correct volume
// and lies in it.
class HOMActionTestState : public HOMActionLogic {
 public:
  HOMActionTestState(HOMItem* target, const ActionInfo* record, HOMRoom* room, int testMode)
      : HOMActionLogic(target, record, room), mode(testMode) {}
  ~HOMActionTestState() override;
  bool TestEntry(const std::string& entry) override;
  // Whether every listed item passes.
  bool CheckStates();

  int mode;
  // The items found for the current evaluation (the room's).
  std::vector<HOMItem*> items;
};

// TEST_VOLUME: the action's own item lies in the room layout's volume Var1 (1-based).
class HOMActionTestVolume : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
  int volume = 0;
};

// TEST_ACHIEV: "Name" or "Name[level]" (level 1 without one) has been reached.
class HOMActionTestAchievement : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
};

// TEST_VISIBLE, TEST_VISIBLE_OR: the named items are visible with all their parents.
class HOMActionTestVisible : public HOMActionLogic {
 public:
  HOMActionTestVisible(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool any)
      : HOMActionLogic(target, record, room), anyFlag(any) {}
  bool TestEntry(const std::string& entry) override;
  bool SplitsOperand() const override { return true; }
  bool MatchesAny() const override { return anyFlag; }
  bool anyFlag;
};

// TEST_ROTATION: "Item[angle]" or "Item[angle:tolerance]" (degrees; tolerance 0.00001).
class HOMActionTestRotation : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
};

// TEST_CE: the collector's-edition content is present.
class HOMActionTestCE : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
  bool HasNoOperand() const override { return true; }
};

// TEST_TUTORIAL: a tutorial is running.
class HOMActionTestTutorial : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
  bool HasNoOperand() const override { return true; }
};

// TEST_CHECKPOINT_DONE, TEST_CHECKPOINT_COMPLETE: the checkpoint, or a later milestone of its
// group, is reached.
class HOMActionTestCheckpoint : public HOMActionLogic {
 public:
  using HOMActionLogic::HOMActionLogic;
  bool TestEntry(const std::string& entry) override;
  // Always clear; its negation asks for both later milestones and the checkpoint's group.
  bool strict = false;
};

// Registers the TEST_ keywords above with their creators, in their documented order.
void RegisterLogicActions(HOMActionFactory& factory);
// Those keywords in registration order.
std::vector<std::string> LogicActionKeywords();

}  // namespace hom
