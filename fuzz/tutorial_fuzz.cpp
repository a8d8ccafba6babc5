// libFuzzer target: the tutorial data with its runner. With the first byte even the rest is the
// tutorial file as written (passed over unless it runs briefly as Lua); with it odd the rest is
// turned into steps of the keys the tutorial reads set to hostile values (GenerateHostileLua).
// A fresh table is read, and a runner starts every step in file order, runs a few frames of it
// with the popups' requests, moves on to the next step and stops.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/string_utils.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tutorial/run_state.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_data.h"

namespace {

const std::vector<std::string>& TutorialKeys() {
  static const std::vector<std::string> keys = Tokenize(
      "ActionData ActionTarget ActionType BlackList BlockNavigation ConditionData ConditionSet "
      "ConditionType CustomData DisableAbort DisableGame DisableUI EndConditionData EndConditionSet "
      "EndConditionType Image Message MessageX MessageY Name Next NoWidget Params PauseGame "
      "PollInterval Repeat RepeatInterval TriggerData TriggerParams Type UILevel WhiteList YesWidget",
      " ", true);
  return keys;
}

void RunTutorialSteps(const tutorial::TutorialData& data) {
  tutorial::Tutorial runner(data);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (const tutorial::TutorialInfo* step : data.InFileOrder()) {
    runner.Start(step->name);
    for (int frame = 0; frame < 4; ++frame) {
      runner.Update(0.25f);
      popups.Update(0.0f);
    }
    runner.GoToNext();
    runner.Update(0.25f);
  }
  runner.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("tutorial_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("tutorial_fuzz");
  const bool generated = bytes[0] % 2 == 1;
  ++bytes;
  --size;
  if (generated) {
    const std::string lua =
        fuzz::GenerateHostileLua(tutorial::TutorialData::kTable, TutorialKeys(), bytes, size);
    fuzz::PutFile(tutorial::TutorialData::kFile, lua.data(), lua.size());
  } else {
    if (!fuzz::RunsBriefly(bytes, size)) return 0;
    fuzz::PutFile(tutorial::TutorialData::kFile, bytes, size);
  }
  {
    tutorial::TutorialData data;
    data.Read();
    RunTutorialSteps(data);
  }
  tutorial::ResetTutorialState();
  gameflow::UIPopupManager::Instance().Reset();
  std::remove(tutorial::TutorialData::kFile);
  return 0;
}
