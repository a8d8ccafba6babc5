#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_lists.h"
#include "hom/data/file_ordered_table.h"
#include "hom/data/hom_data.h"
#include "hom/save/hom_game_rms.h"

// What the scene does: named action lists, one-shot triggers, timed sequences and the actions
// the hint system performs on an item. Main thread only, like every data table.
namespace hom {

class HOMItem;

// One action of a named list.
struct ActionInfo {
  std::string name;
  // The action factory's key; "none" and "nil" stand for no action.
  std::string action;
  // The scene item the action works on; empty: the caller's target.
  std::string targetItem;
  // Seconds before the action starts; 0 or less (-1 when not given) starts it at once.
  float delay = -1.0f;
  std::string value1;
  std::string value2;
  std::string value3;
};

// Every "Actions" entry of one name (compared without case), in file order.
struct ActionGroupInfo {
  std::string name;
  std::vector<std::unique_ptr<ActionInfo>> actions;
};

class ActionData : public HOMDataTable<ActionData, ActionGroupInfo> {
 public:
  ActionData();
  void ParseEntry(const script::LuaObject& entry) override;
};

// A one-shot conditional action, primed by name at run time.
struct ActionTriggerInfo {
  std::string name;
  std::string action;
  // The trigger fires only while this room is the current room.
  std::string room;
  // A scene item that must exist and be visible; the action runs on it.
  std::string item;
  // With a room: the trigger waits while this item of the room is visible.
  std::string hiddenItem;
  // Keyword conditions, with the "@" prefix of ParseTriggerKeywords.
  std::string activeKeywords;
  std::string removeKeywords;
  // Version tags ("!" negates) deciding whether the trigger may be primed.
  std::string versionInclude;
  std::string versionExclude;
  bool postLoad = false;
  bool waitForPopups = false;
  bool waitForRoom = false;
};

// A trigger's keyword condition as the keyword store tests it.
struct TriggerKeywordTest {
  std::string keywords;
  HOMGameRMS::KeywordMatch match = HOMGameRMS::KeywordMatch::All;
};
// A leading "@" is dropped and asks for any entry to hold; without it every entry must.
TriggerKeywordTest ParseTriggerKeywords(const std::string& condition);

// Triggers need both "Name" and "Action". A later trigger of a name already stored is never found
// by name (the first stays), but it keeps its place in the file-order list.
class ActionTriggerData : public FileOrderedTable<ActionTriggerData, ActionTriggerInfo> {
 public:
  ActionTriggerData();
  void ParseEntry(const script::LuaObject& entry) override;
};

struct ActionSequenceStep {
  std::string action;
  // Seconds the step waits before its action runs; 0 or less: no wait.
  float delay = 0.0f;
  // The next step starts in the same update, without waiting for this step's actions.
  bool instant = false;
  // Saved while this is the last step run, the position points back at it, so it runs again.
  bool repeat = false;
};

// Every "ActionSequence" entry of one name, one step each in file order; an entry without an
// action makes the sequence but adds no step.
struct ActionSequenceInfo {
  std::string name;
  std::vector<ActionSequenceStep> steps;
};

class ActionSequenceData : public HOMDataTable<ActionSequenceData, ActionSequenceInfo> {
 public:
  ActionSequenceData();
  void ParseEntry(const script::LuaObject& entry) override;
};

// An action text the hint system runs on an item while the record's test passes.
struct HintActionInfo {
  std::string item;
  std::string actions;
  // Keyword condition that must hold.
  std::string keyword;
  // The state the item must be in.
  std::string state;
  // The 1-based layout volume the item must lie in; see TestsStateVolume.
  int32_t stateVolume = -1;
  bool correctState = false;
  bool correctVolume = false;
  // Other room items with the state each must be in: "name[state]".
  num::HashedPairList itemStates;
  // Other room items with the volume each must lie in: "name[volume]".
  num::HashedValueList itemVolumes;
  // The item's own hint effect is not played with this record's actions.
  bool disableHintEffect = false;

  // Only a negative volume switches the volume test off: 0 is still tested, and since the
  // layout's volumes are numbered from 1 it never holds.
  bool TestsStateVolume() const { return stateVolume >= 0; }
};

// Every "HintActions" entry of one item, in file order; the first that passes is used.
struct HintActionGroupInfo {
  std::string item;
  std::vector<std::unique_ptr<HintActionInfo>> actions;
};

class HintActionData : public HOMDataTable<HintActionData, HintActionGroupInfo> {
 public:
  HintActionData();
  void ParseEntry(const script::LuaObject& entry) override;

  // The actions of the item's first record whose test passes, with that record's "DisableHintFX"
  // in disableEffect (cleared first); "" for no item, no record of its name or none passing.
  std::string GetHintAction(const HOMItem* item, bool* disableEffect) const;
  // The record's test on the item: keyword, own state and volumes, then the other items' states
  // and volumes. Needs the save store. An "ItemStates" or "ItemVolumes" entry naming an item the
  // room lacks is logged and fails the record.
  virtual bool CheckHintAction(const HintActionInfo* record, const HOMItem* item) const;
};

}  // namespace hom
