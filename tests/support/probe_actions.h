#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"

// Actions that record what happens to them, for tests of the factory and the runners. Each
// Execute and OnStop appends "execute NAME" or "stop NAME" to ProbeJournal (NAME is the
// record's Var1, else its keyword, else "probe"); tests clear the journal themselves.
inline std::vector<std::string>& ProbeJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// The labels of the probes executed since the journal was last cleared, in order; the journal is
// then cleared.
inline std::vector<std::string> TakeExecutedProbes() {
  std::vector<std::string> ran;
  for (const std::string& line : ProbeJournal()) {
    if (line.rfind("execute ", 0) == 0) ran.push_back(line.substr(8));
  }
  ProbeJournal().clear();
  return ran;
}

class ProbeAction : public hom::HOMAction {
 public:
  ProbeAction(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room)
      : HOMAction(target, record, room) {}

  void Execute() override {
    ++executes;
    ProbeJournal().push_back("execute " + Label());
    if (finishOnExecute) done = true;
    if (finishesOther) finishesOther->Finish();
  }
  void OnStop() override {
    ++stops;
    ProbeJournal().push_back("stop " + Label());
  }
  bool HasValue1() const override { return alphaChannel; }
  bool HasValue2() const override { return rotationChannel; }
  bool HasValue3() const override { return scaleChannel; }
  bool HasOffset() const override { return offsetChannel; }
  Vec2 GetOffset() const override { return offset; }
  bool BlocksPlayer() const override { return blocks; }

  std::string Label() const {
    if (info && !info->value1.empty()) return info->value1;
    return keyword.empty() ? "probe" : keyword;
  }

  int executes = 0;
  int stops = 0;
  bool finishOnExecute = false;
  // Another action this one finishes when it executes.
  hom::HOMAction* finishesOther = nullptr;
  bool alphaChannel = false;
  bool rotationChannel = false;
  bool scaleChannel = false;
  bool offsetChannel = false;
  bool blocks = true;
  Vec2 offset;
};

// "PROBE" runs until its timer ends; "PROBE_NOW" is done inside Execute.
inline std::unique_ptr<hom::HOMAction> CreateProbe(hom::HOMItem* target,
                                                   const hom::ActionInfo* record,
                                                   hom::HOMRoom* room) {
  return std::make_unique<ProbeAction>(target, record, room);
}

inline std::unique_ptr<hom::HOMAction> CreateProbeNow(hom::HOMItem* target,
                                                      const hom::ActionInfo* record,
                                                      hom::HOMRoom* room) {
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->finishOnExecute = true;
  return probe;
}

inline void RegisterProbes(hom::HOMActionFactory& factory) {
  factory.Register("PROBE", &CreateProbe, hom::HOMActionFactory::Replace::kKeepFirst);
  factory.Register("PROBE_NOW", &CreateProbeNow, hom::HOMActionFactory::Replace::kKeepFirst);
}
