#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "script/state_data_abstract.h"

// The steps of the game's tutorial, read once from "infos/tutorial.lua". The runner, the
// conditions and the trigger read the records and never change them; they hold plain pointers
// to records, which live as long as the table. Main thread only.
namespace tutorial {

// One step: one entry of the global Lua table "Tutorial".
struct TutorialInfo {
  // A condition test by registered name, with its argument.
  struct Condition {
    std::string type;
    std::string data;
  };

  std::string name;
  // The event kind, a key of the tutorial event factory.
  std::string type;
  std::string next;
  // UTF-8.
  std::string message;
  std::string image;
  float messageX = -1.0f;
  float messageY = -1.0f;
  std::string customData;
  // Not empty: the step is started by the tutorial trigger when the trigger's test of it holds.
  std::string triggerData;
  // All must hold before the step fires.
  std::vector<Condition> conditions;
  // All must hold before a fired step ends.
  std::vector<Condition> endConditions;
  // Seconds between two tests of the start conditions; below 0.000001 every frame.
  float pollInterval = 0.0f;
  // The step switched to when the repeat interval runs out.
  std::string repeatStep;
  // Above 0: an unfired event starts again (or switches to repeatStep) after so many seconds.
  float repeatInterval = 0.0f;
  std::string actionData;
  std::string actionType;
  std::string actionTarget;
  // Items the player may use while the step runs (empty: all), and items the player may not.
  std::vector<std::string> whiteList;
  std::vector<std::string> blackList;
  num::ParamSet params;
  num::ParamSet triggerParams;
  // The interface level unlocked while the step runs; negative: the level is left alone.
  int uiLevel = -1;
  bool pauseGame = false;
  bool disableGame = false;
  bool disableUI = false;
  bool blockNavigation = false;
  bool disableAbort = false;

  // The white list is empty or names the item (case ignored).
  bool IsWhiteListed(const std::string& item) const;
  // The black list names the item (case ignored).
  bool IsBlackListed(const std::string& item) const;
};

// The tutorial's records by name (the first record of a name, case ignored) and in file order
// (every valid record, a repeated name included).
class TutorialData : public script::StateDataAbstract<TutorialInfo> {
 public:
  static constexpr const char* kFile = "infos/tutorial.lua";
  static constexpr const char* kTable = "Tutorial";

  // The process's table, read on first use and kept until the run's reset, after which the next
  // use reads the file afresh: the next run in the process reads its own game's file.
  static TutorialData& Instance();
  static void ResetInstance();

  TutorialData() = default;

  // Reads the file into the table and lets go of the Lua state. Instance does it once; a table
  // made directly (tests, tools) calls it itself. A missing or broken file leaves it empty.
  void Read();
  void LoadData() override;

  // The first record of the file; null when it had none.
  const TutorialInfo* First() const { return inFileOrder_.empty() ? nullptr : inFileOrder_.front(); }
  const std::vector<const TutorialInfo*>& InFileOrder() const { return inFileOrder_; }
  // Some record has a uiLevel of 0 or more: the runner touches the interface level only then.
  bool HasUILevel() const { return hasUILevel_; }
  // Some record has trigger data: a tutorial trigger is worth making only then.
  bool HasTriggers() const { return hasTriggers_; }

 private:
  void ReadEntry(const script::LuaObject& entry);

  std::vector<const TutorialInfo*> inFileOrder_;
  // Records whose name an earlier record holds: found in the file order alone.
  std::vector<std::unique_ptr<TutorialInfo>> repeated_;
  bool hasUILevel_ = false;
  bool hasTriggers_ = false;
};

}  // namespace tutorial
