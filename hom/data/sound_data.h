#pragma once

#include <array>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"

namespace hom {

// How a sound is played; the numbers are stored in the records and passed between modules.
enum SoundKind : int {
  kSoundInstant = 0,
  kSoundLoop = 1,
  kSoundSting = 2,
  kSoundMusic = 3,
  kSoundSet = 4,
};

// What a sound record belongs to.
enum SoundTargetKind : int {
  kSoundTargetItem = 0,
  kSoundTargetGroup = 1,
  kSoundTargetRoom = 2,
  kSoundTargetMinigame = 3,
  kSoundTargetGameType = 4,
  kSoundTargetEffect = 5,
  kSoundTargetEvent = 6,
};

// The events of a sound record; each event's word is also its key in "infos/sounds.lua".
enum SoundEventId : int {
  kSoundOnPickup = 0,
  kSoundOnPickupFromUI = 1,
  kSoundOnUse = 2,
  kSoundOnInventory = 3,
  kSoundOnDrop = 4,
  kSoundOnShow = 5,
  kSoundOnHide = 6,
  kSoundOnHint = 7,
  kSoundOnHover = 8,
  kSoundOnActivate = 9,
  kSoundOnDeactivate = 10,
  kSoundOnEndRound = 11,
  kSoundOnCorrect = 12,
  kSoundOnWrong = 13,
  kSoundOnEnter = 14,
  kSoundDragStart = 15,
  kSoundDragRelease = 16,
  kSoundDragClick = 17,
  kSoundActiveLoop = 18,
};
inline constexpr int kSoundEventCount = 19;

// The kind of a word ("loop", any letter case); any other word is instant.
SoundKind SoundKindFromName(const std::string& word);
// The word of a target kind; a number outside the kinds gives "item".
const char* SoundTargetKindName(int kind);
// The target kind of a word (any letter case); any other word is item.
SoundTargetKind SoundTargetKindFromName(const std::string& word);
// The word of an event; a number outside the events gives "invalid".
const char* SoundEventName(int event);

// One sound of an event: played when its condition holds, or as the event's fallback when it
// has none.
struct SoundEventEntry {
  std::string Sound;
  // A keyword condition; empty means unconditional.
  std::string Condition;
  SoundKind Kind = kSoundInstant;
};

// The sounds of one event of a sound record.
struct SoundEventSlot {
  std::vector<SoundEventEntry> Entries;
  // The entry used when no condition holds; -1 for none.
  int DefaultIndex = -1;

  // The sound to play and its kind: the last entry whose condition holds in the keyword store,
  // else the default entry, else an empty name and instant. Without a keyword store the
  // conditions are not tested.
  std::string Select(SoundKind* kind = nullptr) const;
};

// The sounds of one thing (an item, a group, a room, a mini-game ...), one slot per event.
struct SoundInfo {
  std::string Name;
  SoundTargetKind Kind = kSoundTargetItem;
  std::array<SoundEventSlot, kSoundEventCount> Events;
};

// "infos/sounds.lua": sound records kept under name, "_" and the word of their target kind. An
// entry with FromIdx and ToIdx stands for a numbered series of names (the system options'
// indexed names), each stored with a copy of the entry's sounds; a series of more names (indices
// times variations) than num::kMaxNumberedCount is refused whole (logged). Main thread only.
class SoundData : public HOMDataTable<SoundData, SoundInfo> {
 public:
  SoundData() : HOMDataTable(tables::kSounds) {}

  // The record of a thing by its name (any letter case) and target kind; null when none.
  const SoundInfo* FindSound(const std::string& name, SoundTargetKind kind) const;
  // True when the file held a group record: only then is it worth trying an item's groups.
  bool HasGroupSounds() const { return hasGroupSounds_; }

  void LoadData() override;

 private:
  void ReadEntry(const script::LuaObject& entry);
  void Store(const SoundInfo& info, const std::string& name);

  bool hasGroupSounds_ = false;
};

// A room's ambient: its loop, its footsteps after the room starts and its random one-shot
// effects, each optionally bound to a keyword condition in square brackets after its name.
struct AmbientSFXInfo {
  std::string Name;
  std::string AmbientLoop;
  std::string Footstep;
  int FootstepC = 0;
  float FootstepInterval = 0.0f;
  // Bounds, in seconds, of the random pause before each one-shot effect.
  float IntervalMin = 5.0f;
  float IntervalMax = 10.0f;
  // A parent room showing the same ambient keeps its ambient player updated under this room.
  bool UpdateParent = false;
  std::vector<std::string> SFX;
  int SFXCount = 0;
};

// "infos/ambientsfx.lua", and whether the next room's ambient starts without its footsteps.
// Main thread only.
class AmbientSFXData : public HOMDataTable<AmbientSFXData, AmbientSFXInfo> {
 public:
  AmbientSFXData() : HOMDataTable(tables::kAmbientSFX) {}

  // The next ambient started plays no footsteps (the game state asks it on each entry).
  void SkipFootsteps() { skipFootsteps_ = true; }
  // Whether the ambient being started may play its footsteps; ends a pending skip.
  bool TakeFootstepsAllowed();

  void LoadData() override;

 private:
  void ReadEntry(const script::LuaObject& entry);

  bool skipFootsteps_ = false;
};

}  // namespace hom
