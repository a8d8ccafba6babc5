#include "hom/audio/hom_audio_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/hom_sys_opt.h"

namespace {

constexpr float kAmbientStartLevel = 0.01f;
constexpr float kImmediateFade = 0.00001f;
constexpr float kPlainVolumeTolerance = 0.000005f;

audio::AudioManager& Manager() { return audio::AudioManager::Instance(); }
audio::BassAudio& Backend() { return audio::BassAudio::Instance(); }
int MusicVolume() { return static_cast<int>(Backend().musicVolume); }

}  // namespace

HOMAudioManager& HOMAudioManager::Instance() {
  static HOMAudioManager instance;
  return instance;
}

HOMAudioManager::HOMAudioManager() = default;

HOMAudioManager::~HOMAudioManager() = default;

// ---- start-up and shutdown ----

void HOMAudioManager::Init(const std::string& mapFile, bool genericSounds) {
  if (provider_) Shutdown();
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (!options) return;
  std::unique_ptr<hom::HOMAudioData> data = options->CreateAudioData(mapFile);
  if (!data) return;
  hom::HOMAudioData* provider = data.get();
  audio::AudioManager& manager = Manager();
  if (!manager.Init(data.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes,
                    options->StartsMusicAtStartUp())) {
    return;
  }
  // The audio manager takes transitions only once it has a provider.
  if (provider->UsesMusicTransitions()) {
    manager.SetMusicTransition(provider->GetMusicTransitionTime(), provider->FadesNewMusicIn(),
                               provider->FadesOldMusicOut());
  }
  provider_ = provider;
  genericSounds_ = genericSounds;
  if (provider->ShouldPrecacheSFX()) {
    LOG_WARNING("Warning: bad practice, use DeferredPrecaching instead of ShouldPrecacheSFX for HOM projects");
  }
}

void HOMAudioManager::Shutdown() {
  if (!provider_) return;
  Manager().Release();
  Backend().StopAllMusic();
  Backend().Shutdown();
  provider_ = nullptr;
}

void HOMAudioManager::Update(float dt) {
  UpdateAmbientLoops(dt);
  UpdateMuteFade(dt);
}

void HOMAudioManager::Reset(bool stopAmbient) {
  for (const auto& entry : activeLoops_) Manager().StopLoop(entry.second->name, true);
  activeLoops_.Clear();
  if (stopAmbient) StopAmbientLoop("", -1.0f);
}

// ---- plain calls ----

void HOMAudioManager::PlaySound(const std::string& name, float volume) {
  if (std::fabs(volume - 1.0f) <= kPlainVolumeTolerance) {
    Manager().PlaySound(name, false);
  } else {
    Manager().PlaySoundVolume(name, volume, false);
  }
}

void HOMAudioManager::StopSound(const std::string& name) { Manager().StopSound(name); }

void HOMAudioManager::StopAllSounds() { Manager().StopAllSounds(); }

void HOMAudioManager::StartMusic(bool fromDefault) { Manager().ResumeMusic(fromDefault); }

void HOMAudioManager::StopMusic() { Manager().StopMusic(); }

float HOMAudioManager::GetMusicPosition() { return Manager().GetMusicPosition(); }

void HOMAudioManager::SetMusicPosition(float seconds) { Manager().SetMusicPosition(seconds); }

float HOMAudioManager::GetMusicLength() { return Manager().GetMusicLength(); }

void HOMAudioManager::PlayMusic(const std::string& music, const std::string& ambient) {
  if (!provider_) return;
  audio::AudioManager& manager = Manager();
  if (music.empty()) {
    if (!ambient.empty()) manager.PlaySting(ambient);
    return;
  }
  if (provider_->HasMusicSet()) provider_->SelectMusicSet("", true);
  if (!ambient.empty()) {
    manager.PlaySting(ambient);
    manager.PlayMusic(music, false);  // the music follows the sting
    return;
  }
  if (manager.GetCurrentMusic() == provider_->FindMusic(music)) return;
  manager.PlayMusic(music, true);
}

void HOMAudioManager::PlaySoundSet(const std::string& name, bool force) {
  if (provider_) provider_->SelectMusicSet(name, force);
}

// ---- muting ----

void HOMAudioManager::SetMusicMuted(bool muted) {
  const int volume = MusicVolume();
  const bool fading = !muteFade_.IsDone();
  if (muted) {
    if (fading) {
      if (fadeTargetVolume_ < 1) return;
    } else if (!(volume == 0 && rememberedVolume_ >= 1)) {
      rememberedVolume_ = volume;
    }
    fadeTargetVolume_ = 0;
  } else {
    if (fading ? fadeTargetVolume_ > fadeStartVolume_ : rememberedVolume_ < 1) return;
    fadeTargetVolume_ = rememberedVolume_;
  }
  StartMuteFade(volume);
}

bool HOMAudioManager::IsMusicMuted() const {
  return MusicVolume() < 1 || (!muteFade_.IsDone() && fadeTargetVolume_ < 1);
}

void HOMAudioManager::StartMuteFade(int volume) {
  fadeStartVolume_ = volume;
  muteFade_.remaining = muteFade_.duration;
  lastVolumeSet_ = volume;
  Backend().SetMusicVolume(volume);
}

void HOMAudioManager::UpdateMuteFade(float dt) {
  if (muteFade_.IsDone()) return;
  // The player moved the music volume meanwhile: the fade ends where it is.
  if (MusicVolume() != lastVolumeSet_) {
    muteFade_.remaining = -1.0f;
    return;
  }
  muteFade_.Update(dt);
  const float progress = muteFade_.GetProgress();
  lastVolumeSet_ = muteFade_.IsDone()
                       ? fadeTargetVolume_
                       : fadeStartVolume_ + static_cast<int>((fadeTargetVolume_ - fadeStartVolume_) * progress);
  Backend().SetMusicVolume(lastVolumeSet_);
}

// ---- ambient loops ----

bool HOMAudioManager::IsAmbientLoop(const std::string& name) const {
  if (name.empty()) return false;
  const uint32_t hash = HashName(name, true);
  return std::any_of(ambientLoops_.begin(), ambientLoops_.end(),
                     [hash](const AMBIENT_LOOP& loop) { return loop.nameHash == hash; });
}

void HOMAudioManager::StartAmbientLoop(const std::string& name, float fadeTime) {
  if (name.empty() || IsAmbientLoop(name)) return;
  ambientLoops_.push_back(AMBIENT_LOOP{name, HashName(name, true), math::Counter(fadeTime), AMBIENT_LOOP::kFadingIn});
  Manager().PlayLoop(name);
  Manager().SetLoopVolume(name, kAmbientStartLevel);
}

void HOMAudioManager::StopAmbientLoop(const std::string& name, float fadeTime) {
  const uint32_t hash = name.empty() ? 0 : HashName(name, true);
  for (size_t i = ambientLoops_.size(); i-- > 0;) {
    AMBIENT_LOOP& loop = ambientLoops_[i];
    if (!name.empty() && loop.nameHash != hash) continue;
    math::Counter& fade = loop.fade;
    if (fadeTime < kImmediateFade) {
      Manager().StopLoop(loop.name, false);
      ambientLoops_.erase(ambientLoops_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (loop.state == AMBIENT_LOOP::kPlaying) {
      loop.state = AMBIENT_LOOP::kFadingOut;
      fade.duration = fade.remaining = fadeTime;
    } else {
      // A loop still fading in fades out from the level it reached.
      if (loop.state == AMBIENT_LOOP::kFadingIn) {
        fade.remaining = fade.duration - fade.remaining;
        loop.state = AMBIENT_LOOP::kFadingOut;
      }
      if (fade.duration > fadeTime) {
        fade.duration = fadeTime;
        fade.remaining = std::min(fade.remaining, fadeTime);
      }
    }
    if (!name.empty()) return;
  }
}

void HOMAudioManager::UpdateAmbientLoops(float dt) {
  for (size_t i = ambientLoops_.size(); i-- > 0;) {
    AMBIENT_LOOP& loop = ambientLoops_[i];
    if (loop.state == AMBIENT_LOOP::kPlaying) continue;
    loop.fade.Update(dt);
    const bool fadingIn = loop.state == AMBIENT_LOOP::kFadingIn;
    if (!loop.fade.IsDone()) {
      const float progress = loop.fade.GetProgress();
      Manager().SetLoopVolume(loop.name, fadingIn ? progress : 1.0f - progress);
    } else if (fadingIn) {
      loop.state = AMBIENT_LOOP::kPlaying;
      Manager().SetLoopVolume(loop.name, 1.0f);
    } else {
      Manager().StopLoop(loop.name, false);
      ambientLoops_.erase(ambientLoops_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- active loops ----

bool HOMAudioManager::CheckOwner(const void* owner) {
  if (!owner) LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return owner != nullptr;
}

void HOMAudioManager::StartActiveLoop(const std::string& name, const void* owner) {
  if (!CheckOwner(owner)) return;
  if (IsAmbientLoop(name)) {
    LOG_WARNING("Sound " << name << " is being used as ambient loop; ignoring this EVENT_ACTIVELOOP event!!!");
    return;
  }
  ACTIVE_LOOP* loop = activeLoops_.Find(name);
  if (!loop) {
    auto added = std::make_unique<ACTIVE_LOOP>(ACTIVE_LOOP{name, {}});
    loop = added.get();
    activeLoops_.Insert(name, std::move(added));
  }
  if (std::find(loop->owners.begin(), loop->owners.end(), owner) != loop->owners.end()) return;
  loop->owners.push_back(owner);
  Manager().PlayLoop(name);
}

void HOMAudioManager::StopActiveLoop(const std::string& name, const void* owner) {
  if (!CheckOwner(owner)) return;
  ACTIVE_LOOP* loop = activeLoops_.Find(name);
  if (!loop) return;
  auto it = std::find(loop->owners.begin(), loop->owners.end(), owner);
  if (it == loop->owners.end()) return;
  Manager().StopLoop(name, false);
  loop->owners.erase(it);
}

void HOMAudioManager::ReleaseOwner(const void* owner, bool stopSound) {
  std::vector<uint32_t> ownerless;
  for (const auto& entry : activeLoops_) {
    std::vector<const void*>& owners = entry.second->owners;
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
    if (owners.empty()) ownerless.push_back(entry.first);
  }
  for (uint32_t hash : ownerless) {
    if (stopSound) Manager().StopLoop(activeLoops_.FindHash(hash)->name, true);
    activeLoops_.RemoveHash(hash);
  }
}
