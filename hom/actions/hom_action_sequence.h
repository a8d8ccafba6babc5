#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/save/hom_save_chunk_store.h"

namespace hom {

class ActionSequenceData;
class HOMAction;
class HOMActionSequences;
class HOMOverlay;
class HOMRoom;
struct ActionSequenceInfo;
struct ActionSequenceStep;
struct RoomInfo;

// One running action sequence: a named, timed script of steps of "infos/action_sequence.lua" in
// one room. Each step runs an action list, after its delay when it has one; unless the step is
// instant, the next one waits until every action the step started (and every dialog, story or
// video overlay it queued) has gone. The room updates its sequences every frame and hands them
// back to HOMActionSequences when they finish or it is left. Main thread only.
class HOMActionSequence {
 public:
  // Joins the registry's running sequences; it listens to nothing until Start or Resume.
  HOMActionSequence(HOMActionSequences& registry, HOMRoom& room, const ActionSequenceInfo& info);
  // Stops listening and leaves the running sequences.
  ~HOMActionSequence();
  HOMActionSequence(const HOMActionSequence&) = delete;
  HOMActionSequence& operator=(const HOMActionSequence&) = delete;

  // Listens, then begins at the first step.
  void Start();
  // Listens, then goes on from a stored step and remaining delay.
  void Resume(int step, float remaining);
  // Goes on from the step (0 when negative): a remaining time strictly between 0 and the step's
  // delay resumes the delay; otherwise the step is due at once.
  void Reset(int step, float remaining);
  // The room's frame: waits for the last step's work, runs down a delay, and runs due steps (all
  // instant steps in a row in one call).
  void Update(float dt);
  bool IsFinished() const;

  HOMRoom& GetRoom() const { return room_; }
  const ActionSequenceInfo& GetInfo() const { return info_; }
  int GetNextStep() const { return nextStep_; }
  bool RepeatsLastStep() const { return repeatLast_; }
  // Below 0 while no delay runs.
  float GetRemainingDelay() const { return delayTimer_.remaining; }
  // The actions and overlays the last step started and not yet gone.
  size_t GetPendingCount() const { return pendingActions_.size() + pendingOverlays_.size(); }

 private:
  static void OnActionCreated(HOMAction* action, void* listener, void* userData);
  static void OnActionDestroyed(HOMAction* action, void* listener, void* userData);
  static void OnOverlayQueued(HOMOverlay* overlay, void* listener, void* userData);
  static void OnOverlayRemoved(HOMOverlay* overlay, void* listener, void* userData);
  void Listen();
  void StopListening();
  bool HasNextStep() const;
  // The step at nextStep starts its delay, or runs when it has none.
  void StepDue();
  void RunStep();

  HOMActionSequences& registry_;
  HOMRoom& room_;
  const ActionSequenceInfo& info_;
  math::Counter delayTimer_{0.0f, -1.0f};
  int nextStep_ = -1;
  std::vector<HOMAction*> pendingActions_;
  std::vector<HOMOverlay*> pendingOverlays_;
  bool capturing_ = false;
  bool repeatLast_ = false;
  bool listening_ = false;
  bool lastInstant_ = false;
};

// A room's running sequences, in the order they were added.
using ActionSequenceList = std::vector<std::unique_ptr<HOMActionSequence>>;

// The running action sequences and the remembered progress of those whose room was left before
// they finished, per profile slot and room; the remembered states are the save store's
// action-sequence record (inside a chunk). A sequence is made by Create, kept in its room's list,
// and given back through Destroy, which remembers its progress; a room resumes its remembered
// sequences when it is entered (RestoreAll).
//
// Every operation on remembered states acts on the save store's current profile. The sequences
// and rooms refer to records of the sequence and room tables, which outlive them. Main thread
// only; while a step's actions start, no sequence may be made.
class HOMActionSequences : public HOMSaveChunkStore {
 public:
  static constexpr uint32_t kTag = 0x41534551;
  static constexpr int kSlotCount = 7;
  // A stored name's length (with its zero) must lie in 1..kMaxNameLength.
  static constexpr uint16_t kMaxNameLength = 1023;

  // A sequence left unfinished in a room of a profile.
  struct SavedState {
    const ActionSequenceInfo* sequence = nullptr;
    const RoomInfo* room = nullptr;
    int slot = 0;
    int step = 0;
    // Below 0 when no delay was running.
    float remaining = -1.0f;
  };

  // The process's sequences, built on first use.
  static HOMActionSequences& Instance();

  // Sequences are looked up in the table given (which outlives the registry), else in the
  // process's sequence table when first needed; rooms in the room table the rooms load from.
  explicit HOMActionSequences(const ActionSequenceData* table = nullptr);
  HOMActionSequences(const HOMActionSequences&) = delete;
  HOMActionSequences& operator=(const HOMActionSequences&) = delete;

  // The table sequences are looked up in from now on; null returns to the process's one.
  void UseTable(const ActionSequenceData* table) { table_ = table; }

  // A new sequence of that name for the room, not yet started; null without a room, for an empty
  // or unknown name or one without steps, while a step runs, and (logged) while the room has a
  // remembered state of it for the current profile.
  std::unique_ptr<HOMActionSequence> Create(const std::string& name, HOMRoom* room);
  // Remembers the sequence's progress (or forgets it once finished) and deletes it.
  void Destroy(std::unique_ptr<HOMActionSequence> sequence);
  // Destroy for every sequence of the room's list, which ends empty.
  void DestroyAll(ActionSequenceList& list);
  // Resumes the current profile's remembered sequences of the room into its list.
  void RestoreAll(HOMRoom& room, ActionSequenceList& list);

  // Set while a sequence runs a step's actions.
  bool IsStepRunning() const { return stepRunning_; }
  const std::vector<HOMActionSequence*>& GetRunning() const { return running_; }
  const std::vector<SavedState>& GetSavedStates() const { return savedStates_; }

  // HOMSaveChunkStore: the 'ASEQ' payload of the action-sequence chunk.
  bool Save(util::AbstractFile& file) override;
  bool Load(vfs::FileData& data) override;
  void ClearProfile(int slot) override;
  void RemoveProfile(int slot) override { DeleteProfile(slot); }
  void ClearAll() override { savedStates_.clear(); }
  // Forgets the slot's states and moves those of later slots one slot down.
  void DeleteProfile(int slot);

  // Forgets the remembered states and the table given, for the next run. From the system
  // options' shutdown, after the rooms have gone.
  void Reset();

 private:
  friend class HOMActionSequence;

  const ActionSequenceData& Table();
  void SaveState(const HOMActionSequence& sequence);
  // The current profile's remembered state of the sequence in the room; end() when none.
  std::vector<SavedState>::iterator FindState(const ActionSequenceInfo* sequence, const RoomInfo* room);
  bool ReadState(vfs::FileData& data);

  const ActionSequenceData* table_;
  std::vector<HOMActionSequence*> running_;
  bool stepRunning_ = false;
  std::vector<SavedState> savedStates_;
};

}  // namespace hom
