#pragma once

#include <string>
#include <vector>

#include "core/param_set.h"
#include "hom/data/hom_data.h"

// A keyword condition and the item state it forces.
struct ItemKeywordState {
  std::string Keyword;
  std::string State;
};

// One look and behaviour of a scene item, from "infos/itemstates.lua". Never changed after
// loading.
struct ItemStateInfo {
  static constexpr int kNotGiven = -9999;

  // The full state name.
  std::string Name;
  // An image name; "+" and more names the item's default image with the rest appended.
  std::string Image;
  // Degrees; kNotGiven keeps the item's rotation.
  int Rotation = kNotGiven;
  // Offsets from the item's position; kNotGiven counts as 0.
  int OffsetX = kNotGiven;
  int OffsetY = kNotGiven;
  // Seconds the change into this state takes; only a value above 0 takes effect.
  float Duration = 0.5f;
  bool IsCorrect = false;
  bool CanHint = false;
  bool DisableHint = false;
  bool CanDragX = false;
  bool CanDragY = false;
  bool CanShakeAcc = false;
  // The states entered after a left click, a right click and the end of the animation.
  std::string LeftClick;
  std::string RightClick;
  std::string AnimationEnd;
  // Action strings.
  std::string OnLeftClick;
  std::string OnChangeTo;
  std::string OnDragDone;
  std::string OnDragRotate;
  std::string OnAnimEnd;
  // A click the state handles still lets the item's own use go on.
  bool PassiveState = false;
  bool LinkRotation = false;
  bool LinkRotatePos = false;
  int CorrectVolume = 0;
  bool AllowMinigameClick = false;
  bool DisableCombination = false;
  num::ParamSet DragParams;
  num::ParamSet CanDragPath;
  num::ParamSet CanDragRotate;
  num::ParamSet CanShake;
  num::ParamSet DragConstrains;
  num::ParamSet OnDragToVolumeDone;
  num::ParamSet SignalTransitions;
  num::ParamSet SignalActions;
  // Tried in file order: the first keyword that holds switches to its state.
  std::vector<ItemKeywordState> KeywordStates;
  std::vector<std::string> Children;
  // Read only for a state with Children.
  num::ParamSet ChildRotation;
};

// The item state table, "infos/itemstates.lua", records by full state name. A malformed
// "Keywords" pair is logged (BADDATA) and skipped; the rest of its entry loads.
class ItemStateData : public hom::HOMDataTable<ItemStateData, ItemStateInfo> {
 public:
  ItemStateData() : HOMDataTable(hom::tables::kItemStates) {}
  void LoadData() override;
};
