/*
 * Turns game events on items, rooms, mini-games and effects into sounds, and keeps loops and the
 * muting of music in step with the game. The calls for each kind of object lead to PlayEvent,
 * which looks up a record and passes its sound to PlayTypedSound; a kNoRecord answer alone sends
 * callers on to groups, game types or generic sounds. Init must succeed before these events play,
 * since provider_ guards them. Fades move only when Update is called. Active loops are tracked by
 * owner address, so owners must be released before they die.
 */
#include "hom/audio/hom_audio_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr float kAmbientStartLevel = 0.01f;
// Shorter fades, and the -1 that Reset passes, stop an ambient loop at once.
constexpr float kImmediateFade = 0.00001f;
constexpr float kPlainVolumeTolerance = 0.000005f;

audio::AudioManager& Manager() { return audio::AudioManager::Instance(); }
audio::BassAudio& Backend() { return audio::BassAudio::Instance(); }
int MusicVolume() { return static_cast<int>(Backend().musicVolume); }

using hom::SoundEventId;
using hom::SoundTargetKind;

// The generic "event" record that stands in for a missing sound of an object kind's event.
struct GenericEvent {
  SoundTargetKind kind;
  SoundEventId event;
  const char* record;
};
constexpr GenericEvent kGenericEvents[] = {
    {hom::kSoundTargetItem, hom::kSoundOnPickup, "GENERIC_ITEM_PICKUP"},
    {hom::kSoundTargetItem, hom::kSoundOnPickupFromUI, "GENERIC_ITEM_PICKUP_FROM_UI"},
    {hom::kSoundTargetItem, hom::kSoundOnUse, "GENERIC_ITEM_USE"},
    {hom::kSoundTargetItem, hom::kSoundOnInventory, "GENERIC_ITEM_INVENTORY"},
    {hom::kSoundTargetItem, hom::kSoundOnDrop, "GENERIC_ITEM_DROP"},
    {hom::kSoundTargetItem, hom::kSoundOnHint, "GENERIC_ITEM_HINT"},
    {hom::kSoundTargetItem, hom::kSoundOnCorrect, "GENERIC_ITEM_CORRECT"},
    {hom::kSoundTargetItem, hom::kSoundOnWrong, "GENERIC_ITEM_WRONG"},
    {hom::kSoundTargetRoom, hom::kSoundOnActivate, "GENERIC_ROOM_ACTIVATE"},
    {hom::kSoundTargetRoom, hom::kSoundOnDeactivate, "GENERIC_ROOM_DEACTIVATE"},
    {hom::kSoundTargetRoom, hom::kSoundOnEnter, "GENERIC_ROOM_ENTER"},
    {hom::kSoundTargetMinigame, hom::kSoundOnActivate, "GENERIC_MINIGAME_ACTIVATE"},
    {hom::kSoundTargetMinigame, hom::kSoundOnDeactivate, "GENERIC_MINIGAME_DEACTIVATE"},
    {hom::kSoundTargetMinigame, hom::kSoundOnCorrect, "GENERIC_MINIGAME_COMPLETE"},
};

// Groups share the generic sounds of items, game types those of mini-games; other kinds have
// none.
bool GenericKindOf(SoundTargetKind kind, SoundTargetKind& generic) {
  switch (kind) {
    case hom::kSoundTargetItem:
    case hom::kSoundTargetGroup:
      generic = hom::kSoundTargetItem;
      return true;
    case hom::kSoundTargetRoom:
      generic = hom::kSoundTargetRoom;
      return true;
    case hom::kSoundTargetMinigame:
    case hom::kSoundTargetGameType:
      generic = hom::kSoundTargetMinigame;
      return true;
    default:
      return false;
  }
}

bool IsLeavingEvent(SoundEventId event) {
  return event == hom::kSoundOnDrop || event == hom::kSoundOnHide || event == hom::kSoundOnDeactivate;
}

bool IsMusicKind(hom::SoundKind kind) { return kind == hom::kSoundMusic || kind == hom::kSoundSet; }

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
  // Kept because release() empties data: the audio manager owns the object from then on, and
  // provider_ merely borrows it.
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
  // Set only once the audio manager has started, so after a failed Init the calls that test
  // provider_ do nothing.
  provider_ = provider;
  genericSounds_ = genericSounds;
  if (provider->ShouldPrecacheSFX()) {
    LOG_WARNING("Warning: bad practice, use DeferredPrecaching instead of ShouldPrecacheSFX for HOM projects");
  }
  hom::HOMMinigameManager::Instance().SetSoundHook([this](hom::HOMMinigameBase* minigame, int event) {
    PlayMinigameSound(minigame, static_cast<SoundEventId>(event));
  });
}

void HOMAudioManager::DeferredPrecache() {
  if (provider_ && !provider_->ShouldPrecacheSFX() && provider_->DeferredPrecaching()) {
    Backend().PrecacheSoundBank();
  }
}

void HOMAudioManager::Shutdown() {
  // A fade of the run that ended would mute the next run's music; a video can start one even in
  // a run whose audio never started.
  muteFade_.remaining = -1.0f;
  // Zero in rememberedVolume_ means that there is nothing to restore, so unmuting does nothing
  // until a mute has stored a volume.
  fadeStartVolume_ = fadeTargetVolume_ = lastVolumeSet_ = rememberedVolume_ = 0;
  if (!provider_) return;
  hom::HOMMinigameManager::Instance().SetSoundHook(nullptr);
  Manager().Release();
  Backend().StopAllMusic();
  Backend().Shutdown();
  // The audio manager owned the provider, so the pointer must not be used after Release.
  provider_ = nullptr;
}

void HOMAudioManager::Update(float dt) {
  UpdateAmbientLoops(dt);
  UpdateMuteFade(dt);
}

void HOMAudioManager::Reset(bool stopAmbient) {
  lastHoverOwner_ = nullptr;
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
    // Without music only the sting is asked for, and the current music set stays chosen.
    if (!ambient.empty()) manager.PlaySting(ambient);
    return;
  }
  // Leaving the set stops NextMusic from later replacing this music with one of the set's tracks.
  if (provider_->HasMusicSet()) provider_->SelectMusicSet("", true);
  if (!ambient.empty()) {
    manager.PlaySting(ambient);
    manager.PlayMusic(music, false);  // the music follows the sting
    return;
  }
  // Music that is already current is not started over, though by now its set has been left.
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
    // While a fade runs the volume is only a passing value, so rememberedVolume_ keeps the true
    // one. Muting at 80 stores 80; unmuting at 30 on the way down aims back at 80; muting again at
    // 50 still keeps 80.
    if (fading) {
      if (fadeTargetVolume_ < 1) return;
    } else if (!(volume == 0 && rememberedVolume_ >= 1)) {
      rememberedVolume_ = volume;
    }
    fadeTargetVolume_ = 0;
  } else {
    // A fade already rising is left to finish; with no fade running, a stored volume is needed to
    // return to.
    if (fading ? fadeTargetVolume_ > fadeStartVolume_ : rememberedVolume_ < 1) return;
    fadeTargetVolume_ = rememberedVolume_;
  }
  StartMuteFade(volume);
}

// True as soon as a fade to silence begins, and also when the player has set the volume to 0.
bool HOMAudioManager::IsMusicMuted() const {
  return MusicVolume() < 1 || (!muteFade_.IsDone() && fadeTargetVolume_ < 1);
}

void HOMAudioManager::StartMuteFade(int volume) {
  fadeStartVolume_ = volume;
  muteFade_.remaining = muteFade_.duration;
  // The first update compares against this value, and a stale one would look like a move by the
  // player and end the fade.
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
  // From 80 to 0 at progress 0.25 this is 80 - 80 * 0.25 = 60. The last step takes the target
  // itself, so rounding cannot leave a remainder.
  lastVolumeSet_ = muteFade_.IsDone()
                       ? fadeTargetVolume_
                       : static_cast<int>(fadeStartVolume_ + (fadeTargetVolume_ - fadeStartVolume_) * progress);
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
  // Keeps one entry for each name; StopAmbientLoop relies on it by returning after the first
  // match.
  if (name.empty() || IsAmbientLoop(name)) return;
  ambientLoops_.push_back(AMBIENT_LOOP{name, HashName(name, true), math::Counter(fadeTime), AMBIENT_LOOP::kFadingIn});
  Manager().PlayLoop(name);
  Manager().SetLoopVolume(name, kAmbientStartLevel);
}

void HOMAudioManager::StopAmbientLoop(const std::string& name, float fadeTime) {
  const uint32_t hash = name.empty() ? 0 : HashName(name, true);
  // Goes backwards so that erasing entry i does not shift those still to be visited. The test
  // comes before the decrement, so the unsigned index is never used below 0.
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
        // With duration 2 and remaining 0.5 the level is 0.75. Remaining becomes 1.5, so progress
        // drops to 0.25 and the falling level 1 - 0.25 starts at the same 0.75.
        fade.remaining = fade.duration - fade.remaining;
        loop.state = AMBIENT_LOOP::kFadingOut;
      }
      // A request for a quicker stop shortens the fade, so that at most fadeTime is left; a slower
      // request does not stretch it.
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
  // Callers back out on false, so a null owner never enters an owner list.
  return owner != nullptr;
}

void HOMAudioManager::StartActiveLoop(const std::string& name, const void* owner) {
  if (!CheckOwner(owner)) return;
  // Both kinds drive a loop by its name alone, so sharing one would let the ambient fade change or
  // stop the owners' sound.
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
  // An owner counts once, so PlayLoop runs once for each owner and StopActiveLoop can match it
  // with one StopLoop.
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
  // The entry stays when its last owner leaves; the next ReleaseOwner or Reset drops it.
  loop->owners.erase(it);
}

void HOMAudioManager::ReleaseOwner(const void* owner, bool stopSound) {
  // Collected first, since removing entries would disturb the walk over activeLoops_.
  std::vector<uint32_t> ownerless;
  for (const auto& entry : activeLoops_) {
    std::vector<const void*>& owners = entry.second->owners;
    owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
    // Loops that still have another owner play on. Entries already emptied by StopActiveLoop are
    // swept up here too, whichever owner is being released.
    if (owners.empty()) ownerless.push_back(entry.first);
  }
  for (uint32_t hash : ownerless) {
    if (stopSound) Manager().StopLoop(activeLoops_.FindHash(hash)->name, true);
    activeLoops_.RemoveHash(hash);
  }
}

void HOMAudioManager::ReleaseRoomOwners(const hom::HOMRoom* room) {
  if (!room || activeLoops_.Count() == 0) return;
  ReleaseOwner(room, true);
  for (const hom::HOMItem* item : hom::HOMItemRegistry::Instance().GetItems()) {
    if (activeLoops_.Count() == 0) return;
    if (item->GetRoom() == room) ReleaseOwner(item, true);
  }
}

// ---- event sounds ----

const hom::SoundData& HOMAudioManager::SoundTable() const {
  return soundTable_ ? *soundTable_ : hom::SoundData::Instance();
}

// kNoRecord tells callers to try a fallback, while kNoSound means that a record exists and is
// silent on this event. A record with an empty sound thus switches off the group and generic
// sounds for its object.
HOMAudioManager::EventResult HOMAudioManager::PlayEvent(const std::string& name, SoundTargetKind kind,
                                                        SoundEventId event, const void* owner) {
  if (!provider_ || name.empty()) return kNothingToDo;
  if (event == hom::kSoundOnHover && owner) {
    // A hover sound is not repeated while the pointer stays on one object.
    if (owner == lastHoverOwner_) return kNothingToDo;
    lastHoverOwner_ = owner;
  }
  const hom::SoundInfo* record = SoundTable().FindSound(name, kind);
  // The mini-game hook casts plain numbers to SoundEventId, so the range is checked before it
  // indexes Events. An event out of range is answered like a missing record, which lets callers
  // try their fallbacks.
  if (!record || event < 0 || event > hom::kSoundActiveLoop) return kNoRecord;
  hom::SoundKind soundKind = hom::kSoundInstant;
  const std::string sound = record->Events[event].Select(&soundKind);

  // Leaving ends loops of the owner. With a leaving sound only the loop named by this record is
  // given up; without one the owner is taken off every active loop.
  if (IsLeavingEvent(event)) {
    if (owner) {
      const std::string loop = record->Events[hom::kSoundActiveLoop].Select();
      if (!loop.empty()) StopActiveLoop(loop, owner);
    }
    if (!sound.empty()) {
      PlayTypedSound(sound, soundKind, owner);
      return kPlayed;
    }
    if (owner) ReleaseOwner(owner, true);
    return kNoSound;
  }
  if (event == hom::kSoundActiveLoop) {
    if (sound.empty()) return kNoSound;
    // Answered here so that a missing owner does not reach CheckOwner's fatal log.
    if (!owner) return kNothingToDo;
    StartActiveLoop(sound, owner);
    return kPlayed;
  }
  // The loop begun by the drag start ends here, before the empty-sound return, so it stops even
  // when the release itself is silent. Other kinds are not tracked by owner and need no stop.
  if (event == hom::kSoundDragRelease || event == hom::kSoundDragClick) {
    hom::SoundKind dragKind = hom::kSoundInstant;
    const std::string drag = record->Events[hom::kSoundDragStart].Select(&dragKind);
    if (!drag.empty() && dragKind == hom::kSoundLoop) StopActiveLoop(drag, owner);
  }
  if (sound.empty()) return kNoSound;
  PlayTypedSound(sound, soundKind, owner);
  return kPlayed;
}

void HOMAudioManager::PlayTypedSound(const std::string& name, hom::SoundKind kind, const void* owner) {
  if (name.empty()) return;
  switch (kind) {
    case hom::kSoundLoop:
      // A loop without an owner could not be stopped through StopActiveLoop, so it is not started.
      // This covers records played by PlayNamedEvent, which passes no owner.
      if (owner) StartActiveLoop(name, owner);
      break;
    case hom::kSoundSting:
      Manager().PlaySting(name);
      break;
    case hom::kSoundMusic:
      Manager().PlayMusic(name, true);
      break;
    case hom::kSoundSet:
      // Not forced, so the set that is already current carries on.
      if (provider_) provider_->SelectMusicSet(name, false);
      break;
    default:
      Manager().PlaySound(name, false);
      break;
  }
}

HOMAudioManager::EventResult HOMAudioManager::PlayGenericSound(SoundTargetKind kind, SoundEventId event) {
  SoundTargetKind generic = hom::kSoundTargetItem;
  if (!genericSounds_ || !GenericKindOf(kind, generic)) return kNothingToDo;
  for (const GenericEvent& entry : kGenericEvents) {
    // Whatever the event, the generic record is played through its kSoundOnActivate slot. A group
    // with kSoundOnUse is first turned into an item by GenericKindOf and then plays
    // GENERIC_ITEM_USE.
    if (entry.kind == generic && entry.event == event) return PlayNamedEvent(entry.record, hom::kSoundOnActivate);
  }
  return kNoRecord;
}

HOMAudioManager::EventResult HOMAudioManager::PlayNamedEvent(const std::string& name, SoundEventId event) {
  return PlayEvent(name, hom::kSoundTargetEvent, event, nullptr);
}

// Tries the item's own record, then its groups in list order, then the generic sound; the first
// record found decides, even if silent.
HOMAudioManager::EventResult HOMAudioManager::PlayItemEvent(const std::string& name, const hom::ItemInfo* info,
                                                            SoundEventId event, const void* owner,
                                                            GenericSound generic) {
  EventResult result = PlayEvent(name, hom::kSoundTargetItem, event, owner);
  if (result != kNoRecord) return result;
  // Only worth trying when the table holds group records at all.
  if (info && SoundTable().HasGroupSounds()) {
    for (const std::string& group : info->Groups) {
      result = PlayEvent(group, hom::kSoundTargetGroup, event, owner);
      if (result != kNoRecord) return result;
    }
  }
  if (generic == GenericSound::kAllowed && !(info && info->DisableGenericSound)) {
    return PlayGenericSound(hom::kSoundTargetItem, event);
  }
  return kNoRecord;
}

HOMAudioManager::EventResult HOMAudioManager::PlayItemSound(hom::HOMItem* item, SoundEventId event,
                                                            GenericSound generic) {
  if (!item) return kNothingToDo;
  return PlayItemEvent(item->GetName(), item->GetInfo(), event, item, generic);
}

HOMAudioManager::EventResult HOMAudioManager::PlayItemInfoSound(const hom::ItemInfo* info, SoundEventId event) {
  if (!info) return kNothingToDo;
  // The info itself is the owner here, so a loop started this way must be ended with the same
  // info; ReleaseRoomOwners does not look for it.
  return PlayItemEvent(info->Name, info, event, info, GenericSound::kAllowed);
}

HOMAudioManager::EventResult HOMAudioManager::PlayRoomSound(hom::HOMRoom* room, SoundEventId event) {
  const hom::RoomInfo* info = room ? room->GetInfo() : nullptr;
  if (!info) return kNothingToDo;
  const EventResult result = PlayEvent(info->Name, hom::kSoundTargetRoom, event, room);
  if (result != kNoRecord || info->DisableGenericSound) return result;
  return PlayGenericSound(hom::kSoundTargetRoom, event);
}

HOMAudioManager::EventResult HOMAudioManager::PlayMinigameSound(hom::HOMMinigameBase* minigame, SoundEventId event) {
  const hom::MinigameInfo* info = minigame ? minigame->GetInfo() : nullptr;
  if (!info) return kNothingToDo;
  EventResult result = PlayEvent(info->Name, hom::kSoundTargetMinigame, event, minigame);
  // The record for this mini-game's name goes before the one shared by its type.
  if (result == kNoRecord) result = PlayEvent(info->Type, hom::kSoundTargetGameType, event, minigame);
  if (result != kNoRecord || info->DisableGenericSound) return result;
  return PlayGenericSound(hom::kSoundTargetMinigame, event);
}

HOMAudioManager::EventResult HOMAudioManager::PlayEffectSound(const hom::EffectInfo* effect, SoundEventId event) {
  if (!effect) return kNothingToDo;
  const EventResult result = PlayEvent(effect->Name, hom::kSoundTargetEffect, event, effect);
  // GenericKindOf knows no effects, so a missing record turns into kNothingToDo here.
  return result == kNoRecord ? PlayGenericSound(hom::kSoundTargetEffect, event) : result;
}

HOMAudioManager::EventResult HOMAudioManager::PlayRoomMusic(hom::HOMRoom* room) {
  const hom::RoomInfo* info = room ? room->GetInfo() : nullptr;
  if (!provider_ || !info) return kNothingToDo;
  const hom::SoundInfo* record = SoundTable().FindSound(info->Name, hom::kSoundTargetRoom);
  if (!record) return kNoRecord;
  // The enter event goes before activate, and sounds that are not music are passed over: with an
  // instant sound on enter and music on activate, the music plays.
  for (SoundEventId event : {hom::kSoundOnEnter, hom::kSoundOnActivate}) {
    hom::SoundKind kind = hom::kSoundInstant;
    const std::string sound = record->Events[event].Select(&kind);
    if (!sound.empty() && IsMusicKind(kind)) {
      PlayTypedSound(sound, kind, room);
      return kPlayed;
    }
  }
  return kNoSound;
}
