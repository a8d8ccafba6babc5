#pragma once

#include <array>
#include <string>
#include <vector>

#include "hom/save/hom_save_chunk_store.h"

namespace hom {

class ActionTriggerData;
class HOMRoom;
struct ActionTriggerInfo;

// Whether RequestCheck raises the request count even when a check is already asked for.
enum class CheckForce { kIfIdle, kForce };
// The pass that follows a room's loading fires only the triggers marked for it.
enum class TriggerPass { kNormal, kPostLoad };
// Whether the room is running its update (a frame with time).
enum class RoomReady { kNo, kYes };

// The action triggers of every profile slot: once-firing rules of "infos/action_triggers.lua"
// that an action primes by name into the current profile's list. Every requested check pass
// examines the list in priming order; a trigger whose conditions hold runs its action list and
// leaves the list, one whose removal condition holds leaves it unfired, one that must wait keeps a
// pass asked for. The lists are the save store's action-trigger record (seven slots, by name).
//
// Every operation acts on the save store's current profile and does nothing without a save store
// or with a current index outside 0..6. Primings and removals made while a list is evaluated (by
// the actions that fire) wait in queues applied after the pass. The records belong to the trigger
// table; the lists never own them. Main thread only.
class HOMActionTriggers : public HOMSaveChunkStore {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr uint32_t kTag = 0x48415400;
  static constexpr uint32_t kVersion = 7;
  static constexpr uint32_t kEndTag = 0x48414547;
  // The record keeps a name's length in one byte, and refuses the values from here on.
  static constexpr size_t kMaxNameLength = 249;

  // The process's triggers, built on first use.
  static HOMActionTriggers& Instance();

  // Names are looked up in the table given (which outlives the triggers), else in the process's
  // trigger table when first needed.
  explicit HOMActionTriggers(const ActionTriggerData* table = nullptr);
  HOMActionTriggers(const HOMActionTriggers&) = delete;
  HOMActionTriggers& operator=(const HOMActionTriggers&) = delete;

  // The table names are looked up in from now on; null returns to the process's one.
  void UseTable(const ActionTriggerData* table) { table_ = table; }

  // Appends the named trigger to the current list unless it is unknown, already primed, refused by
  // its version tags, or has a name the save record cannot hold (logged).
  void Prime(const std::string& name);
  // Removes the first occurrence of the named trigger from the current list.
  void Unprime(const std::string& name);
  // Asks for a check pass; unforced only when none is asked for yet.
  void RequestCheck(CheckForce force);
  // One evaluation pass of the current list in the room, when a pass is asked for and none is
  // running (a pass asked for from a firing trigger's actions waits for the next one).
  void Check(HOMRoom* room, TriggerPass pass, RoomReady ready);

  // The current profile's primed triggers, in priming order; empty without a current profile.
  std::vector<const ActionTriggerInfo*> GetPrimed() const;
  // The list of a slot in 0..6.
  const std::vector<const ActionTriggerInfo*>& GetPrimed(int slot) const { return primed_[slot]; }
  int GetChecksRequested() const { return checksRequested_; }

  // Logs the current profile's primed triggers for developers.
  void Dump() const;

  // HOMSaveChunkStore: the action-trigger record.
  bool Save(util::AbstractFile& file) override;
  bool Load(vfs::FileData& data) override;
  void ClearProfile(int slot) override;
  void RemoveProfile(int slot) override { DeleteProfile(slot); }
  void ClearAll() override;
  // Empties the slot's list and moves every later list one slot down.
  void DeleteProfile(int slot);

  // Empties every list and forgets the requests and the table given, for the next run. From the
  // system options' shutdown.
  void Reset();

 private:
  using List = std::vector<const ActionTriggerInfo*>;
  enum class Verdict { kSkip, kWait, kRemove, kFire };

  const ActionTriggerData& Table();
  // The save store's current profile slot; -1 without a store or outside 0..6.
  static int CurrentSlot();
  // The current profile's list; null without one.
  List* CurrentList();
  void Evaluate(List& list, HOMRoom& room, TriggerPass pass, RoomReady ready);
  Verdict Judge(const ActionTriggerInfo& trigger, HOMRoom& room, TriggerPass pass, RoomReady ready);
  void Fire(const ActionTriggerInfo& trigger, HOMRoom& room);
  void WaitForNextPass();
  bool ReadSlot(vfs::FileData& data, List& list);

  const ActionTriggerData* table_;
  std::array<List, kSlotCount> primed_;
  int checksRequested_ = 0;
  List* evaluating_ = nullptr;
  List pendingAdds_;
  List pendingRemoves_;
};

}  // namespace hom
