#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/data/hom_data.h"
#include "hom/scenes/ho_slave_activators.h"

namespace hom {

class HOMMinigameHO;

// One scene item of a find-list game's room that opens a close-up running a slave game.
struct SlaveActivatorInfo {
  // The scene item in the parent's room.
  std::string item;
  // The slave mini-game's record name; an activator without it is ignored.
  std::string minigame;
  // A hint text shown together with the item hint; empty for none.
  std::string hintId;
};

// Every activator of one parent mini-game (its record's "Name", compared without case), in file
// order.
struct SlaveActivatorGroupInfo {
  std::string name;
  std::vector<SlaveActivatorInfo> activators;
};

// The table "SlaveActivators" of "infos/slave_activators.lua": entries without a "Name" are
// skipped, entries sharing one form its group.
class SlaveActivatorData : public HOMDataTable<SlaveActivatorData, SlaveActivatorGroupInfo> {
 public:
  SlaveActivatorData();
  void ParseEntry(const script::LuaObject& entry) override;
};

// The activators a find-list game's hint asks for: the table is read on the first question of a
// run and dropped by the run reset (the system options' shutdown), which also uninstalls it.
// Main thread only.
class SlaveActivators : public HOSlaveActivators {
 public:
  // The process's activators, installed at start-up.
  static SlaveActivators& Process();

  // The game's activators whose item is visible, active and passes its prerequisites and whose
  // close-up still holds an item the game needs (the developer tools' room test; without tools
  // none qualifies). False without a record, a room or activators of the game's name.
  bool FindSlaveActivators(const HOMMinigameHO& game, std::vector<SlaveActivatorHint>* out) override;

  // Uses the table given in place of the file's (tests).
  void UseTable(std::unique_ptr<SlaveActivatorData> table) { table_ = std::move(table); }
  // Forgets the table; the next question reads the file again.
  void Reset() { table_.reset(); }

 private:
  const SlaveActivatorData& Table();

  std::unique_ptr<SlaveActivatorData> table_;
};

}  // namespace hom
