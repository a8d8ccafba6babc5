#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"

namespace hom {
class HOMAudioData;
}

// The hidden-object framework's face to the engine's audio: starts and stops the audio with the
// framework's audio data, forwards plain sound and music calls, switches music sets, keeps the
// ambient loops that fade in and out and the active loops that sound while an owner (a room or
// an item) holds them, and fades the music volume down and up for muting.
//
// Start-up and shutdown, in order:
//   1. The system options' second start-up phase calls Init, which makes the audio data and
//      starts the audio manager (and with it the back end).
//   2. Update runs once per frame of the game state.
//   3. The system options' last phase calls Shutdown: the audio manager lets the audio data go,
//      the music stops and the back end shuts down.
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

  static HOMAudioManager& Instance();

  HOMAudioManager();
  ~HOMAudioManager();
  HOMAudioManager(const HOMAudioManager&) = delete;
  HOMAudioManager& operator=(const HOMAudioManager&) = delete;

  // Makes the audio data from the sound map through the system options and starts the audio
  // manager with it; nothing is kept when either fails. A second start stops the first.
  void Init(const std::string& mapFile, bool genericSounds);
  void Shutdown();
  void Update(float dt);
  // Stops every active loop at once; with stopAmbient every ambient loop too.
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

  hom::HOMAudioData* GetProvider() const { return provider_; }
  bool UsesGenericSounds() const { return genericSounds_; }
  const ACTIVE_LOOP* FindActiveLoop(const std::string& name) const { return activeLoops_.Find(name); }
  const std::vector<AMBIENT_LOOP>& GetAmbientLoops() const { return ambientLoops_; }

 private:
  void UpdateAmbientLoops(float dt);
  void UpdateMuteFade(float dt);
  void StartMuteFade(int volume);
  // Writes the FATAL assert line for a missing owner; true when there is one.
  static bool CheckOwner(const void* owner);

  hom::HOMAudioData* provider_ = nullptr;
  bool genericSounds_ = false;
  num::NamedSet<ACTIVE_LOOP> activeLoops_;
  std::vector<AMBIENT_LOOP> ambientLoops_;
  math::Counter muteFade_{1.0f, -1.0f};
  // Music volumes as the back end keeps them, 0 to 100.
  int fadeStartVolume_ = 0;
  int fadeTargetVolume_ = 0;
  int lastVolumeSet_ = 0;
  int rememberedVolume_ = 0;
};
