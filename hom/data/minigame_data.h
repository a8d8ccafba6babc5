#pragma once

#include <memory>
#include <string>

#include "core/param_set.h"
#include "hom/data/hom_data.h"

namespace hom {

// One mini-game the player can meet, hidden-object scenes included: which mini-game class plays
// it ("Type", a key of the mini-game factory), where, with which layout, UI and item list, what
// runs on its events and how it ends. Only the mini-game framework interprets the fields; the
// names of item animations, end delays and overlay effects are kept as texts.
struct MinigameInfo {
  std::string Name;
  std::string Type;
  std::string Room;
  std::string Layout;
  std::string UIType;
  std::string UIPanel;
  std::string ItemList;
  int ItemC = 0;
  int Rounds = 1;
  std::string StartAnim;
  std::string CloseAnim;
  std::string ItemAnim;
  std::string ItemAnimLayer;
  std::string ShadowFX;
  std::string RewardItem;
  std::string NextGame;
  // Action strings.
  std::string OnStart;
  std::string OnHint;
  std::string OnWinGame;
  std::string OnSkipGame;
  std::string OnWinNoHint;
  std::string OnResetGame;
  std::string OnComplete;
  std::string OnClose;
  // -9999 when not given.
  int ClearTooltip = -9999;
  std::string CompletionKeyword;
  std::string CompletedMessage;
  std::string CompletedKeyword;
  std::string HintID;
  std::string HintVideo;
  std::string BlackList;
  std::string CustomData;
  std::string AppData;
  std::string Rules;
  std::string EndDelayFX = "default";
  std::string WinRoundFX;
  // Seconds of the end delay after a win; below 0 the delay keeps its own.
  float WinDelay = -1.0f;
  bool ClickContinue = false;
  bool FastSkip = false;
  bool ClearMouseItem = false;
  std::string TriggerItem;
  std::string OnTriggerFailed;
  std::string ExitItem;
  std::string ExitCursor;
  std::string ForceCursor;
  std::string LockMouseItem;
  std::string ResetItem;
  std::string BGItems;
  std::string StatusItem;
  bool DisableGenericSound = false;
  bool DisableTouchScroll = false;
  bool DisableSaveData = false;
  // The game's own parameters: the "Parameters" text, then the pairs Param1/Value1,
  // Param2/Value2 ... up to the first missing name; a name already given keeps its value.
  // Numbers take their integer form by truncation.
  num::ParamSet Parameters{"", num::ParamSet::ROUND_TRUNCATE};
};

// "infos/minigames.lua": the mini-games by Name. An entry without a Name or a Type is dropped.
// Main thread only.
class MinigameData : public HOMDataTable<MinigameData, MinigameInfo> {
 public:
  MinigameData() : HOMDataTable(tables::kMinigames) {}

  void ParseEntry(const script::LuaObject& entry) override;
  // A record made at run time (a developer tool's copy of a scene) stored under its Name; null,
  // the record dropped, for an empty or taken name.
  const MinigameInfo* Add(std::unique_ptr<MinigameInfo> record);
};

}  // namespace hom
