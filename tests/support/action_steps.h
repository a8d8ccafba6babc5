#pragma once

#include <memory>
#include <string>

#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"

// What the tests of the action keywords share: the record of a step "Step" that a test builds by
// hand, the action a keyword's creator makes over it started, and the row of a table of bad input.

// The record "Step" with the values (and target item) given. The action made over it keeps a
// pointer to it, so it must outlive the action.
inline hom::ActionInfo StepRecord(const std::string& var1, const std::string& var2 = std::string(),
                                  const std::string& var3 = std::string(), const std::string& itemId = std::string()) {
  hom::ActionInfo record;
  record.name = "Step";
  record.value1 = var1;
  record.value2 = var2;
  record.value3 = var3;
  record.targetItem = itemId;
  return record;
}

// The keyword's action over the record, started.
inline std::unique_ptr<hom::HOMAction> StartedAction(hom::ActionCreator create, const hom::ActionInfo& record,
                                                     hom::HOMItem* target, hom::HOMRoom* room) {
  std::unique_ptr<hom::HOMAction> action = create(target, &record, room);
  action->Start();
  return action;
}

// A keyword given bad input: over the target, in the test's room or none, and the one line it
// must log.
struct BadActionInput {
  hom::ActionCreator create;
  hom::HOMItem* target;
  bool withRoom;
  const char* var1;
  const char* var2;
  const char* message;
};

// The same with the level of the line, and a second line at that level when the keyword logs two.
struct LoggedBadActionInput {
  hom::ActionCreator create;
  hom::HOMItem* target;
  bool withRoom;
  const char* var1;
  const char* var2;
  int level;
  const char* message;
  const char* then = nullptr;
};
