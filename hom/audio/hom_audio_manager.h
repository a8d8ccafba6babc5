#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "hom/data/sound_data.h"

namespace hom {
class HOMAudioData;
class HOMItem;
class HOMMinigameBase;
class HOMRoom;
struct EffectInfo;
struct ItemInfo;
}  // namespace hom

// The hidden-object framework's face to the engine's audio: starts and stops the audio with the
// framework's audio data, forwards plain sound and music calls, switches music sets, keeps the
// ambient loops that fade in and out and the active loops that sound while an owner (a room or
// an item) holds them, and fades the music volume down and up for muting. Items, rooms,
// mini-games and room effects report their events here: the sound table ("infos/sounds.lua")
// gives each object's sound for the event, an item falls back to its groups, and a missing
// sound falls back to a generic "event" record named after the event.
//
// Start-up and shutdown, in order:
//   1. The system options' second start-up phase calls Init, which makes the audio data and
//      starts the audio manager (and with it the back end), and fills the mini-game registry's
//      sound hook.
//   2. Their third phase calls DeferredPrecache first.
//   3. Update runs once per frame of the game state.
//   4. The system options' last phase calls Shutdown: the hook is emptied, the audio manager
//      lets the audio data go, the music stops and the back end shuts down.
// Without audio data every call does nothing. Main thread only.
class HOMAudioManager {
 public:
  struct ACTIVE_LOOP {
    std::string name;
    // Rooms or items, each at most once; only compared, never used.
    std::vector<const void*> owners;
  };
  struct AMBIENT_LOOP {
    enum State { kFadingIn = 0, kFadingOut = 1, kPlaying = 2 };
    std::string name;
    uint32_t nameHash = 0;
    math::Counter fade;
    State state = kFadingIn;
  };

  // What an event sound came to; callers of the fallbacks go on after kNoRecord.
  enum EventResult : int {
    // Nothing to do: an empty name, a repeated hover, a loop without owner, no generic sound
    // for the object's kind, or no audio data.
    kNothingToDo = 0,
    // The sound table has no record of the object (or the event is unknown).
    kNoRecord = 1,
    // The record has no sound for the event.
    kNoSound = 2,
    kPlayed = 3,
  };
  // Whether the generic sound named after the event may stand in for a missing one.
  enum class GenericSound { kAllowed, kOff };

  static HOMAudioManager& Instance();

  HOMAudioManager();
  ~HOMAudioManager();
  HOMAudioManager(const HOMAudioManager&) = delete;
  HOMAudioManager& operator=(const HOMAudioManager&) = delete;

  // Makes the audio data from the sound map through the system options and starts the audio
  // manager with it; nothing is kept when either fails. A second start stops the first.
  void Init(const std::string& mapFile, bool genericSounds);
  // Loads the sound bank's samples not loaded yet, when the audio data defers precaching
  // (and does not precache at start).
  void DeferredPrecache();
  void Shutdown();
  void Update(float dt);
  // Stops every active loop at once and forgets the last hovered object; with stopAmbient every
  // ambient loop stops too.
  void Reset(bool stopAmbient);

  // A volume of (nearly) 1 plays as authored; a volume of 0 or less plays nothing.
  void PlaySound(const std::string& name, float volume);
  void StopSound(const std::string& name);
  void StopAllSounds();
  // Starts the music again: the main theme with fromDefault, else the current music.
  void StartMusic(bool fromDefault);
  void StopMusic();
  float GetMusicPosition();
  void SetMusicPosition(float seconds);
  float GetMusicLength();
  // Leaves the current music set. With an ambient name that sting plays and the music follows
  // it; without one the music starts at once unless it is already the current music.
  void PlayMusic(const std::string& music, const std::string& ambient);
  void PlaySoundSet(const std::string& name, bool force);

  // Fades the music volume to 0 over a second, or back to the volume it had.
  void SetMusicMuted(bool muted);
  bool IsMusicMuted() const;

  // Event sounds. Each answers as PlayEvent. The item is the owner of its loops; a record
  // played without its scene item, and an effect record, is its own owner.
  EventResult PlayItemSound(hom::HOMItem* item, hom::SoundEventId event, GenericSound generic);
  EventResult PlayItemInfoSound(const hom::ItemInfo* info, hom::SoundEventId event);
  EventResult PlayRoomSound(hom::HOMRoom* room, hom::SoundEventId event);
  // Falls back from the mini-game's record to its "Type" as a "gametype" record.
  EventResult PlayMinigameSound(hom::HOMMinigameBase* minigame, hom::SoundEventId event);
  // Effects have no generic sounds.
  EventResult PlayEffectSound(const hom::EffectInfo* effect, hom::SoundEventId event);
  // The "event" record of that name, without an owner.
  EventResult PlayNamedEvent(const std::string& name, hom::SoundEventId event);
  // The music or music set of the room's "OnEnter" sound, else of its "OnActivate" sound.
  EventResult PlayRoomMusic(hom::HOMRoom* room);
  // The common step: the sound of the named object of that kind for the event. Leaving (drop,
  // hide, deactivate) stops the owner's active loop; a drag's end stops a looping drag sound.
  EventResult PlayEvent(const std::string& name, hom::SoundTargetKind kind, hom::SoundEventId event,
                        const void* owner);

  // A loop that fades in over fadeTime; nothing for an empty or listed name.
  void StartAmbientLoop(const std::string& name, float fadeTime);
  // Fades the named ambient loop (the last started first), or all for an empty name, out over
  // fadeTime; below 0.00001 they stop at once.
  void StopAmbientLoop(const std::string& name, float fadeTime);
  bool IsAmbientLoop(const std::string& name) const;
  // The owner takes one reference on the looping sound; refused for ambient loops.
  void StartActiveLoop(const std::string& name, const void* owner);
  void StopActiveLoop(const std::string& name, const void* owner);
  // Takes the owner off every loop and drops the loops left without owners, stopping their
  // sounds with stopSound.
  void ReleaseOwner(const void* owner, bool stopSound);
  // Releases the room's loops, then its items', stopping their sounds; for a room being left.
  void ReleaseRoomOwners(const hom::HOMRoom* room);

  // The sound table the event sounds read; null puts back the process's table.
  void UseSoundTable(const hom::SoundData* table) { soundTable_ = table; }

  hom::HOMAudioData* GetProvider() const { return provider_; }
  bool UsesGenericSounds() const { return genericSounds_; }
  const ACTIVE_LOOP* FindActiveLoop(const std::string& name) const { return activeLoops_.Find(name); }
  const std::vector<AMBIENT_LOOP>& GetAmbientLoops() const { return ambientLoops_; }

 private:
  void UpdateAmbientLoops(float dt);
  void UpdateMuteFade(float dt);
  void StartMuteFade(int volume);
  const hom::SoundData& SoundTable() const;
  // An item's own record, then its groups' records, then the generic sound.
  EventResult PlayItemEvent(const std::string& name, const hom::ItemInfo* info, hom::SoundEventId event,
                            const void* owner, GenericSound generic);
  // The "OnActivate" sound of the generic "event" record named after the event.
  EventResult PlayGenericSound(hom::SoundTargetKind kind, hom::SoundEventId event);
  void PlayTypedSound(const std::string& name, hom::SoundKind kind, const void* owner);
  // Writes the FATAL assert line for a missing owner; true when there is one.
  static bool CheckOwner(const void* owner);

  hom::HOMAudioData* provider_ = nullptr;
  bool genericSounds_ = false;
  const hom::SoundData* soundTable_ = nullptr;
  // The object whose hover sound played last; only compared.
  const void* lastHoverOwner_ = nullptr;
  num::NamedSet<ACTIVE_LOOP> activeLoops_;
  std::vector<AMBIENT_LOOP> ambientLoops_;
  math::Counter muteFade_{1.0f, -1.0f};
  // Music volumes as the back end keeps them, 0 to 100.
  int fadeStartVolume_ = 0;
  int fadeTargetVolume_ = 0;
  int lastVolumeSet_ = 0;
  int rememberedVolume_ = 0;
};
