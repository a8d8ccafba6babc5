/*
 * Runs a room's scripted steps one after another, waiting after a step that is not instant until
 * the actions and overlays it brought about are gone. RunStep opens a capture window, the created
 * and queued events fill the pending lists during it, and the destroyed and removed events empty
 * them. Start or Resume deals with the first step, and Update carries on from there.
 * HOMActionSequences creates the sequences, turns a destroyed one into a saved state for the
 * current profile slot, and rebuilds sequences from those states when asked. Save and Load move
 * the states to and from a binary record.
 */
#include "hom/actions/hom_action_sequence.h"

#include <algorithm>
#include <utility>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/room_data.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"

namespace hom {
namespace {

template <typename T>
bool ReadValue(vfs::FileData& data, T& value) {
  return data.Read(&value, sizeof(value));
}

// The raw bytes of T are written, so the argument's type sets the field's width; callers cast to
// fixed-size types to match what ReadState reads.
template <typename T>
bool WriteValue(util::AbstractFile& file, T value) {
  return file.Write(&value, sizeof(value));
}

// Only addresses are compared, so the entry may already be in its destructor. An entry that is not
// listed is ignored.
template <typename T>
void RemoveFirst(std::vector<T*>& list, const T* entry) {
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
}

// The overlays a step waits for: dialogs, stories and videos.
bool IsAwaitedOverlay(const HOMOverlay& overlay) {
  const int type = overlay.GetType();
  return type == kOverlayDialog || type == kOverlayStory || type == kOverlayVideo;
}

// The save store's current profile slot; -1 without a store or outside 0..6.
int CurrentSlot() {
  const HOMGameRMS* store = HOMGameRMS::Instance();
  const int slot = store ? store->GetCurrentProfileIndex() : -1;
  return slot >= 0 && slot < HOMActionSequences::kSlotCount ? slot : -1;
}

// Whether the reader takes the name back: its length with the zero lies within the limit.
bool NameFitsRecord(const std::string& name) { return name.size() + 1 <= HOMActionSequences::kMaxNameLength; }

// A name and its zero byte, after their length.
bool WriteName(util::AbstractFile& file, const std::string& name) {
  // The stored length counts the zero byte: "ab" is written as 3 and three bytes, and an empty
  // name as 1. The cast to 16 bits relies on NameFitsRecord having been checked.
  return WriteValue(file, static_cast<uint16_t>(name.size() + 1)) &&
         file.Write(name.c_str(), static_cast<uint32_t>(name.size() + 1));
}

bool ReadName(vfs::FileData& data, std::string* name) {
  uint16_t length = 0;
  if (!ReadValue(data, length) || length < 1 || length > HOMActionSequences::kMaxNameLength) return false;
  // The buffer holds the zero byte too; going through c_str below cuts the name at its first zero.
  std::string bytes(length, '\0');
  if (!data.Read(&bytes[0], length)) return false;
  *name = bytes.c_str();
  return true;
}

}  // namespace

// ---- HOMActionSequence ----

HOMActionSequence::HOMActionSequence(HOMActionSequences& registry, HOMRoom& room, const ActionSequenceInfo& info)
    : registry_(registry), room_(room), info_(info) {
  registry_.running_.push_back(this);
}

// The events and running_ hold raw pointers to this sequence, so both must let go of it before it
// dies.
HOMActionSequence::~HOMActionSequence() {
  StopListening();
  RemoveFirst(registry_.running_, this);
}

// The flag keeps registration and removal paired, so repeated calls have no effect.
void HOMActionSequence::Listen() {
  if (listening_) return;
  listening_ = true;
  HOMActionRegistry& actions = HOMActionRegistry::Instance();
  actions.OnCreated.SetListener(this, &HOMActionSequence::OnActionCreated, nullptr);
  actions.OnDestroyed.SetListener(this, &HOMActionSequence::OnActionDestroyed, nullptr);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnQueued.SetListener(this, &HOMActionSequence::OnOverlayQueued, nullptr);
  popups.OnRemoved.SetListener(this, &HOMActionSequence::OnOverlayRemoved, nullptr);
}

void HOMActionSequence::StopListening() {
  if (!listening_) return;
  listening_ = false;
  HOMActionRegistry& actions = HOMActionRegistry::Instance();
  actions.OnCreated.RemoveListener(this);
  actions.OnDestroyed.RemoveListener(this);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  popups.OnQueued.RemoveListener(this);
  popups.OnRemoved.RemoveListener(this);
}

// The event reports every action created anywhere; capturing_ narrows that to those made while a
// step that is not instant runs.
void HOMActionSequence::OnActionCreated(HOMAction* action, void* listener, void*) {
  auto* sequence = static_cast<HOMActionSequence*>(listener);
  if (sequence->capturing_) sequence->pendingActions_.push_back(action);
}

void HOMActionSequence::OnActionDestroyed(HOMAction* action, void* listener, void*) {
  // capturing_ is not tested here, since captured actions usually end long after their step has
  // run.
  RemoveFirst(static_cast<HOMActionSequence*>(listener)->pendingActions_, action);
}

void HOMActionSequence::OnOverlayQueued(HOMOverlay* overlay, void* listener, void*) {
  auto* sequence = static_cast<HOMActionSequence*>(listener);
  if (sequence->capturing_ && IsAwaitedOverlay(*overlay)) sequence->pendingOverlays_.push_back(overlay);
}

void HOMActionSequence::OnOverlayRemoved(HOMOverlay* overlay, void* listener, void*) {
  RemoveFirst(static_cast<HOMActionSequence*>(listener)->pendingOverlays_, overlay);
}

void HOMActionSequence::Start() {
  // Listening must begin before Reset, which may run the first step at once; its actions would
  // otherwise go unnoticed and the sequence would not wait for them.
  Listen();
  Reset(0, -1.0f);
}

void HOMActionSequence::Resume(int step, float remaining) {
  Listen();
  Reset(step, remaining);
}

bool HOMActionSequence::IsFinished() const { return nextStep_ >= static_cast<int>(info_.steps.size()); }

bool HOMActionSequence::HasNextStep() const { return nextStep_ >= 0 && !IsFinished(); }

void HOMActionSequence::Reset(int step, float remaining) {
  repeatLast_ = false;
  lastInstant_ = false;
  // A negative remaining time means that no delay is running; Update relies on this.
  delayTimer_.remaining = -1.0f;
  nextStep_ = std::max(step, 0);
  if (IsFinished()) return;
  const float delay = info_.steps[nextStep_].delay;
  // A saved rest counts only when it lies strictly inside the step's delay. With a delay of 5, a
  // rest of 2 continues the countdown, while -1, 0 or 5 goes to StepDue, which starts the full
  // delay.
  if (remaining > 0.0f && remaining < delay) {
    delayTimer_ = math::Counter(delay, remaining);
  } else {
    StepDue();
  }
}

// Needs an unfinished sequence, because the step is indexed unchecked. Either the delay starts and
// nextStep_ stays, or the step runs and nextStep_ advances; Update tells the two apart by that.
void HOMActionSequence::StepDue() {
  const float delay = info_.steps[nextStep_].delay;
  if (delay > 0.0f) {
    delayTimer_ = math::Counter(delay);
    return;
  }
  RunStep();
}

void HOMActionSequence::RunStep() {
  const ActionSequenceStep& step = info_.steps[nextStep_];
  const bool wasCapturing = capturing_;
  // An instant step captures nothing, so the sequence does not wait for what it starts.
  capturing_ = !step.instant;
  // While this is set, Create refuses, so a step's own actions cannot create another sequence.
  registry_.stepRunning_ = true;
  room_.RunActions(step.action, nullptr, ActionTiming::kNow, std::string());
  registry_.stepRunning_ = false;
  ++nextStep_;
  repeatLast_ = step.repeat;
  lastInstant_ = step.instant;
  capturing_ = wasCapturing;
}

void HOMActionSequence::Update(float dt) {
  // A delay does not count down while captured work is pending; the wait for the work and the wait
  // for the delay follow each other.
  if (IsFinished() || GetPendingCount() > 0) return;
  // Whether a step ran in this round: a step that only started its delay ends the update.
  bool ran = false;
  if (delayTimer_.remaining >= 0.0f) {
    delayTimer_.Update(dt);
    if (!delayTimer_.IsDone()) return;
    delayTimer_.remaining = -1.0f;
    RunStep();
    ran = true;
  } else {
    const int before = nextStep_;
    StepDue();
    ran = nextStep_ != before;
  }
  // Instant steps chain within one update. With two instant steps and a normal one, all without
  // delay, all three run here and the normal one ends the loop. If the second had a delay, the
  // loop would end once that delay started. Pending work needs no new check, since instant steps
  // capture none.
  while (ran && lastInstant_ && HasNextStep()) {
    const int before = nextStep_;
    StepDue();
    ran = nextStep_ != before;
  }
}

// ---- HOMActionSequences ----

HOMActionSequences& HOMActionSequences::Instance() {
  static HOMActionSequences sequences;
  return sequences;
}

HOMActionSequences::HOMActionSequences(const ActionSequenceData* table) : table_(table) {}

// The table is chosen on each call, so clearing table_ in Reset brings back the shared one.
const ActionSequenceData& HOMActionSequences::Table() {
  return table_ ? *table_ : ActionSequenceData::Instance();
}

std::vector<HOMActionSequences::SavedState>::iterator HOMActionSequences::FindState(
    const ActionSequenceInfo* sequence, const RoomInfo* room) {
  const int slot = CurrentSlot();
  // Sequence and room are matched by address, so a state belongs to the table entries it was made
  // from. States are added with slots 0 to 6, so a current slot of -1 does not match them.
  return std::find_if(savedStates_.begin(), savedStates_.end(), [&](const SavedState& state) {
    return state.slot == slot && state.sequence == sequence && state.room == room;
  });
}

std::unique_ptr<HOMActionSequence> HOMActionSequences::Create(const std::string& name, HOMRoom* room) {
  if (!room || name.empty() || stepRunning_) return nullptr;
  const ActionSequenceInfo* info = Table().Find(name);
  if (!info || info->steps.empty()) return nullptr;
  // A saved state counts as an active sequence, which is why RestoreAll removes the state before
  // it calls this. A room without info skips the test.
  if (room->GetInfo() && FindState(info, room->GetInfo()) != savedStates_.end()) {
    LOG_BADDATA("Action sequence '" << name << "' is already active in room " << room->GetName() << " !!");
    return nullptr;
  }
  return std::make_unique<HOMActionSequence>(*this, *room, *info);
}

void HOMActionSequences::SaveState(const HOMActionSequence& sequence) {
  const RoomInfo* room = sequence.GetRoom().GetInfo();
  const auto state = FindState(&sequence.GetInfo(), room);
  if (sequence.IsFinished()) {
    if (state != savedStates_.end()) savedStates_.erase(state);
    return;
  }
  int step = sequence.GetNextStep();
  // A step marked as repeating runs again after a restore: with step 2 just run and nextStep_ at
  // 3, the state stores 2.
  if (sequence.RepeatsLastStep() && step > 0) --step;
  const float remaining = sequence.GetRemainingDelay();
  if (state != savedStates_.end()) {
    state->step = step;
    state->remaining = remaining;
    return;
  }
  const int slot = CurrentSlot();
  // Without room info or a valid profile slot there is no key to find the state by later, so
  // nothing is stored.
  if (room && slot >= 0) savedStates_.push_back({&sequence.GetInfo(), room, slot, step, remaining});
}

void HOMActionSequences::Destroy(std::unique_ptr<HOMActionSequence> sequence) {
  if (!sequence) return;
  // The state must be taken while the sequence still exists.
  SaveState(*sequence);
  sequence.reset();
}

void HOMActionSequences::DestroyAll(ActionSequenceList& list) {
  ActionSequenceList taken;
  // The caller's list is emptied first, so code reached while the sequences are destroyed does not
  // meet half-destroyed entries in it.
  taken.swap(list);
  for (std::unique_ptr<HOMActionSequence>& sequence : taken) Destroy(std::move(sequence));
}

void HOMActionSequences::RestoreAll(HOMRoom& room, ActionSequenceList& list) {
  const RoomInfo* roomInfo = room.GetInfo();
  const int slot = CurrentSlot();
  if (!roomInfo || slot < 0) return;
  // The matching states are copied because the loop below erases from savedStates_ and resumed
  // steps may change it as well.
  std::vector<SavedState> resumed;
  for (const SavedState& state : savedStates_) {
    if (state.slot == slot && state.room == roomInfo) resumed.push_back(state);
  }
  for (const SavedState& state : resumed) {
    // The state has to go first, or Create would refuse the sequence as already active. If Create
    // still fails, the state is lost.
    savedStates_.erase(FindState(state.sequence, roomInfo));
    std::unique_ptr<HOMActionSequence> sequence = Create(state.sequence->name, &room);
    if (!sequence) continue;
    HOMActionSequence& added = *sequence;
    // The sequence joins the list before it resumes, since Resume may run a step at once. The
    // reference stays valid because only ownership moves.
    list.push_back(std::move(sequence));
    added.Resume(state.step, state.remaining);
  }
}

bool HOMActionSequences::Save(util::AbstractFile& file) {
  // A name the reader refuses would make the whole record unreadable: its state is left out.
  std::vector<const SavedState*> kept;
  for (const SavedState& state : savedStates_) {
    if (NameFitsRecord(state.sequence->name) && NameFitsRecord(state.room->Name)) {
      kept.push_back(&state);
    } else {
      LOG_ERROR("Unable to save action sequence " << state.sequence->name << "," << state.room->Name
                                                  << ", name too long!!");
    }
  }
  if (!WriteValue(file, kTag) || !WriteValue(file, uint32_t{0}) ||
      !WriteValue(file, static_cast<uint32_t>(kept.size()))) {
    return false;
  }
  for (const SavedState* state : kept) {
    // The order and widths of these fields must stay in step with ReadState.
    if (!WriteName(file, state->sequence->name) || !WriteName(file, state->room->Name) ||
        !WriteValue(file, static_cast<int32_t>(state->slot)) || !WriteValue(file, static_cast<int32_t>(state->step)) ||
        !WriteValue(file, state->remaining)) {
      return false;
    }
  }
  return true;
}

// False means the data could not be read and ends the load. A record that was read whole but names
// unknown data or a bad slot is dropped with true, as the next record still begins in the right
// place. Step and remaining are taken as they come; HOMActionSequence::Reset copes with values out
// of range.
bool HOMActionSequences::ReadState(vfs::FileData& data) {
  std::string sequenceName;
  std::string roomName;
  int32_t slot = 0;
  int32_t step = 0;
  float remaining = 0.0f;
  if (!ReadName(data, &sequenceName) || !ReadName(data, &roomName) || !ReadValue(data, slot) ||
      !ReadValue(data, step) || !ReadValue(data, remaining)) {
    return false;
  }
  if (sequenceName.empty() || roomName.empty() || slot < 0 || slot >= kSlotCount) {
    LOG_ERROR("Failed to restore action sequence " << sequenceName << "," << roomName << " !!");
    return true;
  }
  const ActionSequenceInfo* sequence = Table().Find(sequenceName);
  const RoomInfo* room = HOMRoom::GetRoomTable().Find(roomName);
  if (!sequence || !room) {
    LOG_WARNING("Failed to restore action sequence " << sequenceName << "," << roomName
                                                     << " due to data that may no longer exist!!");
    return true;
  }
  savedStates_.push_back({sequence, room, slot, step, remaining});
  return true;
}

bool HOMActionSequences::Load(vfs::FileData& data) {
  // Old states go before anything is read, so a failed load leaves just the records read up to the
  // failure.
  savedStates_.clear();
  if (data.Remaining() < sizeof(uint32_t)) {
    // Too few bytes remain even for the tag, so they are skipped.
    data.position = data.size;
    return false;
  }
  uint32_t tag = 0;
  uint32_t reserved = 0;
  uint32_t count = 0;
  if (!ReadValue(data, tag) || tag != kTag || !ReadValue(data, reserved) || reserved != 0 ||
      !ReadValue(data, count)) {
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!ReadState(data)) return false;
  }
  return true;
}

void HOMActionSequences::ClearProfile(int slot) {
  savedStates_.erase(std::remove_if(savedStates_.begin(), savedStates_.end(),
                                    [slot](const SavedState& state) { return state.slot == slot; }),
                     savedStates_.end());
}

// Slots above the deleted one move down: after deleting 2, states of slot 3 belong to 2 and those
// of 5 to 4. Clearing must come first, or the states moved into the slot would be erased too.
void HOMActionSequences::DeleteProfile(int slot) {
  ClearProfile(slot);
  for (SavedState& state : savedStates_) {
    if (state.slot > slot) --state.slot;
  }
}

// running_ is left alone, because each sequence takes itself out in its destructor.
void HOMActionSequences::Reset() {
  savedStates_.clear();
  stepRunning_ = false;
  table_ = nullptr;
}

}  // namespace hom
