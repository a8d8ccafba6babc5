/*
 * Plays music, stings, loops, sound events and voice lines, with a provider naming the rows and
 * their traits and the backend making the sound. Init fills the row tables; until then, and after
 * Release, requests by name do nothing. A play request starts a channel or queues one and notes it
 * in its row, and Update, which has to run regularly, notices the channels that ended: it replays
 * loops, moves the music on and forgets finished events. Music and stings share one channel, and a
 * voice line may share its channel with an event row, so stopping one must keep the other's record
 * right.
 */
#include "audio/audio_manager.h"

#include <strings.h>

#include <algorithm>

#include "audio/audio_host.h"
#include "audio/audio_provider.h"
#include "audio/bass_audio.h"
#include "core/directory_list.h"
#include "core/log.h"

namespace audio {
namespace {

// BassAudio is named only here; the rest works through the Audio interface.
Audio& Backend() { return BassAudio::Instance(); }

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

AudioManager& AudioManager::Instance() {
  static AudioManager instance;
  return instance;
}

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() { Release(); }

bool AudioManager::Init(AudioProvider* provider, ProviderOwnership ownership, bool startMusic) {
  // A second Init drops the earlier provider and tables first.
  if (provider_) Release();
  musicEnabled_ = startMusic;
  if (!provider) return false;
  // Stored before the backend starts, because a failed start calls Release: a provider handed over
  // with kManagerDeletes is deleted there, and the caller must not use it after false.
  providerOwnership_ = ownership;
  provider_ = provider;
  precacheMusic_ = provider->ShouldPrecacheMusic();
  precacheSfx_ = provider->ShouldPrecacheSFX();
  musicCount_ = provider->GetMusicCount();
  stingCount_ = provider->GetStingCount();
  const int eventCount = provider->GetEventCount();
  const int loopCount = provider->GetLoopCount();

  Audio& backend = Backend();
  // Folder and file name are joined as they are, so the provider's folders must end with a
  // separator.
  backend.Init(provider->GetSoundFolder() + provider->GetBankFileName(), precacheSfx_);
  if (!backend.available) {
    LOG_WARNING("Audio failed to initialize; skipping audio manager precache sequence");
    Release();
    return false;
  }
  AudioHost::Volumes volumes;
  AudioHost* host = AudioHost::Current();
  // Without a host or a save store the backend keeps the volumes it has. The casts cut off
  // fractions: 79.9 becomes 79.
  if (host && host->GetStoredVolumes(volumes)) {
    backend.SetMusicVolume(static_cast<int>(volumes.music));
    backend.SetSoundVolume(static_cast<int>(volumes.sound));
    backend.SetVoiceVolume(static_cast<int>(volumes.voice));
    LOG_INIT("Audio Manager Init");
  }
  // Needed before the precaching below, whose ResolvePath calls look in this map first.
  BuildMusicMap();
  if (precacheMusic_) {
    // Samples are added in row order, one for each row, since playback indexes these lists by row.
    for (int i = 0; i < musicCount_; ++i) {
      musicSamples_.push_back(
          backend.LoadSound(ResolvePath(provider->GetMusicName(i), true), provider->IsMusicLooped(i)));
    }
    for (int i = 0; i < stingCount_; ++i) {
      stingSamples_.push_back(backend.LoadSound(ResolvePath(provider->GetStingName(i), true), false));
    }
  }
  // A negative count would turn into a huge size in resize, hence the floor of 0.
  eventRows_.resize(std::max(eventCount, 0));
  for (int i = 0; i < eventCount; ++i) {
    eventRows_[i].unique = provider->IsEventUnique(i);
    eventRows_[i].interrupt = provider->IsEventInterrupting(i);
  }
  loopRows_.resize(std::max(loopCount, 0));
  if (backend.UsesStreams()) EnumerateStreamedVO();
  if (musicCount_ > 0 && musicEnabled_) {
    const int row = provider->GetStartMusicIndex();
    // A start row of -1 means that the provider wants no music at the start.
    if (row != -1) {
      PlayMusicIndex(row, false);
      currentMusic_ = row;
    }
  }
  LOG_INIT("Audio Manager Cache Complete");
  return true;
}

// Also the way out of a failed Init. A provider the manager does not own is only forgotten. The
// counts go to 0 with the tables, so that no row outlives its data, and currentVO_ is reset
// because it points into streamedVO_.
void AudioManager::Release() {
  if (providerOwnership_ == ProviderOwnership::kManagerDeletes) delete provider_;
  provider_ = nullptr;
  musicSamples_.clear();
  stingSamples_.clear();
  musicCount_ = stingCount_ = 0;
  loopRows_.clear();
  eventRows_.clear();
  streamedVO_.Clear();
  currentVO_ = nullptr;
  voChannel_ = 0;
}

// The fraction is cut off before the comparison: with a threshold of 1, a setting of 0.9 counts as
// 0 and fails.
bool AudioManager::SettingOk(float setting) const { return static_cast<int>(setting) >= threshold_; }

std::string AudioManager::ResolvePath(const std::string& name, bool isMusic) {
  if (isMusic) {
    // A file found by the scan wins; the path built from folder, name and extension serves titles
    // that the scan did not find.
    if (const MUSIC_MAP* found = musicMap_.Find(name)) return found->path;
    return provider_->GetMusicFolder() + name + provider_->GetMusicExtension();
  }
  return provider_->GetSoundFolder() + name + provider_->GetMusicExtension();
}

void AudioManager::BuildMusicMap() {
  const std::string folder = provider_->GetMusicFolder();
  const std::string pattern = "*" + provider_->GetMusicExtension();
  util::DirectoryList files;
  files.Scan(folder + pattern);
  files.Scan("ce_" + folder + pattern);
  const std::string extra = provider_->GetExtraMusicFolder();
  if (!extra.empty()) files.Scan(extra + pattern);
  for (int i = 0; i < files.GetCount(); ++i) {
    const std::string title = files.GetTitle(i);
    // The first path of a title stays.
    musicMap_.Insert(title, std::make_unique<MUSIC_MAP>(MUSIC_MAP{title, files.GetPath(i)}));
  }
}

// Init calls this only for a backend that uses streams. Otherwise the table stays empty and PlayVO
// plays its lines as sound events.
void AudioManager::EnumerateStreamedVO() {
  LOG_COMMENT("Enumerating streamed VO files...");
  const std::string folder = provider_->GetVOFolder();
  const std::string pattern = "*" + provider_->GetVOExtension();
  util::DirectoryList files;
  files.Scan(folder + pattern);
  files.Scan("ce_" + folder + pattern);
  for (int i = 0; i < files.GetCount(); ++i) {
    const std::string title = files.GetTitle(i);
    const std::string path = files.GetPath(i);
    streamedVO_.Insert(title, std::make_unique<VO_DATA>(VO_DATA{title, path}));
    LOG_COMMENT("    + added " << title << " (" << path << ", " << files.GetEntry(i)->size << ") successfully!!");
  }
  LOG_COMMENT("Added " << streamedVO_.Count() << " files!!");
}

// A sting sounds on musicChannel_ too and counts as music here, which is how UpdateMusic waits for
// its end.
bool AudioManager::IsMusicPlaying() {
  return musicEnabled_ && musicChannel_ != 0 && Backend().IsChannelPlaying(musicChannel_);
}

void AudioManager::SetMusicChannelVolume(float volume) {
  if (musicChannel_) Backend().SetChannelVolume(musicChannel_, volume);
}

void AudioManager::PlayMusic(const std::string& name, bool startNow) {
  if (provider_) SetMusicIndex(provider_->FindMusic(name), startNow);
}

void AudioManager::PlaySting(const std::string& name) {
  if (provider_) PlayStingIndex(provider_->FindSting(name));
}

// Starts a row at once, or leaves it to the transition when fades are set and the row is not the
// current one. With row 2 current and fadeOutOld_ set, a request for row 5 only fills
// pendingMusic_, and UpdateTransition starts it when the fade is over. force skips the transition,
// and so does the return from a sting. currentMusic_ is not changed here; that is the callers'
// part.
void AudioManager::PlayMusicIndex(int row, bool force) {
  if (!IsMusicRow(row)) return;
  Audio& backend = Backend();
  const bool transitions = fadeInNew_ || fadeOutOld_;
  if (!force && !resumeAfterSting_ && row != currentMusic_ && transitions) {
    if (currentMusic_ == -1) {
      PlayMusicIndex(row, true);
      // The forced call has just set remaining to -1, so the fade-in must be armed after it.
      if (fadeInNew_) {
        SetMusicChannelVolume(0.0f);
        transition_.remaining = transition_.duration;
      }
      pendingMusic_ = -1;
    } else if (fadeOutOld_) {
      // A transition under way keeps its remaining time; a newer request only replaces the pending
      // row.
      if (transition_.IsDone()) transition_.remaining = transition_.duration;
      pendingMusic_ = row;  // the update fades the current music out, then starts this row
    } else {
      PlayMusicIndex(row, true);
    }
  } else {
    const bool looped = provider_->IsMusicLooped(row);
    if (precacheMusic_ && !musicSamples_.empty()) {
      musicChannel_ = backend.PlayMusicSample(musicSamples_[row], 1.0f, looped);
    } else {
      const std::string path = ResolvePath(provider_->GetMusicName(row), true);
      if (backend.SupportsMusicFade()) {
        musicChannel_ = backend.PlayMusicFade(path, provider_->GetMusicFadeOutTime(),
                                              provider_->GetMusicFadeInTime(), 1.0f, looped);
      } else {
        musicChannel_ = backend.PlayMusic(path, 1.0f, looped);
      }
      // The position is saved when the sting starts but counts only once UpdateMusic has seen the
      // sting end and set the flag.
      if (resumePositionBytes_ > 0 && resumeAfterSting_) backend.SetMusicPositionBytes(resumePositionBytes_);
    }
    // For one second UpdateMusic does not ask whether the channel plays, so a track slow to start
    // is not taken for a finished one.
    musicCheckDelay_ = 1.0f;
    transition_.remaining = -1.0f;
    pendingMusic_ = -1;
  }
  // Reached by a row that was merely queued as well, so a saved position is used up in either
  // case.
  musicEnabled_ = true;
  resumeAfterSting_ = false;
  resumePositionBytes_ = 0;
}

void AudioManager::SetMusicIndex(int row, bool startNow) {
  // The current row is ignored even while the music is stopped; ResumeMusic is the call that
  // starts it again.
  if (!IsMusicRow(row) || row == currentMusic_) return;
  currentMusic_ = row;
  musicEnabled_ = true;
  // Without startNow, or with the music volume below the threshold, the row is noted but no
  // channel is started here.
  if (startNow && SettingOk(Backend().musicVolume)) {
    // The new track takes the sting's channel; with the flag left on, its end would be reported as
    // the end of a sting.
    stingPlaying_ = false;
    PlayMusicIndex(row, false);
  }
}

void AudioManager::PlayStingIndex(int row) {
  if (!IsStingRow(row)) return;
  Audio& backend = Backend();
  // Read before the sting takes over the music channel, as the position is the music's only until
  // then.
  if (musicChannel_ && provider_->IsPausingSting(row)) resumePositionBytes_ = backend.GetMusicPositionBytes();
  // A sample that failed to load is 0, and the sting is then played from its file.
  if (!stingSamples_.empty() && stingSamples_[row] != 0) {
    musicChannel_ = backend.PlayMusicSample(stingSamples_[row], 1.0f, false);
  } else {
    const std::string path = ResolvePath(provider_->GetStingName(row), true);
    // The music fades out while the sting starts at full volume.
    musicChannel_ = backend.SupportsMusicFade()
                        ? backend.PlayMusicFade(path, provider_->GetMusicFadeOutTime(), -1.0f, 1.0f, false)
                        : backend.PlayMusic(path, 1.0f, false);
  }
  if (musicChannel_) {
    stingPlaying_ = true;
    resumeAfterSting_ = false;
  }
  musicCheckDelay_ = 1.0f;
  // A transition left running would change the volume of musicChannel_, which now belongs to the
  // sting.
  transition_.remaining = -1.0f;
  pendingMusic_ = -1;
}

// currentMusic_ is kept, so that ResumeMusic can start the same row again. Clearing musicEnabled_
// keeps Update from moving on to another track.
void AudioManager::StopMusic() {
  if (!provider_) return;
  if (musicEnabled_ && Backend().IsChannelPlaying(musicChannel_)) {
    Backend().StopMusic();
    musicChannel_ = 0;
    stingPlaying_ = false;
    resumeAfterSting_ = false;
  }
  musicEnabled_ = false;
}

// Does nothing while music is enabled. currentMusic_ is set after the play call because
// PlayMusicIndex compares the row with the old value to decide on a transition.
void AudioManager::ResumeMusic(bool mainTheme) {
  if (!provider_ || musicEnabled_) return;
  const int row = mainTheme ? provider_->GetMainThemeIndex() : currentMusic_;
  if (row == -1) return;
  PlayMusicIndex(row, false);
  currentMusic_ = row;
  musicEnabled_ = true;
}

// A duration of 0 or less switches both fades off. In either case a transition under way ends and
// its pending row is forgotten.
void AudioManager::SetMusicTransition(float duration, bool fadeInNew, bool fadeOutOld) {
  if (!provider_) return;
  if (duration > 0.0f) {
    transition_.duration = duration;
    fadeInNew_ = fadeInNew;
    fadeOutOld_ = fadeOutOld;
  } else {
    fadeInNew_ = fadeOutOld_ = false;
  }
  transition_.remaining = -1.0f;
  pendingMusic_ = -1;
}

float AudioManager::GetMusicPosition() { return provider_ ? Backend().GetMusicPosition() : 0.0f; }

void AudioManager::SetMusicPosition(float seconds) {
  if (provider_) Backend().SetMusicPosition(seconds);
}

float AudioManager::GetMusicLength() { return provider_ ? Backend().GetMusicLength() : 0.0f; }

void AudioManager::Update(float dt) {
  if (!provider_) return;
  AudioHost* host = AudioHost::Current();
  // With the window inactive or the backend paused nothing advances: timers stand still, and a
  // channel silent for that reason is not taken for a finished one.
  if (!host || !host->IsWindowActive()) return;
  Audio& backend = Backend();
  if (backend.paused) return;
  const bool soundOk = SettingOk(backend.soundVolume);
  if (musicEnabled_) {
    UpdateMusic(dt);
  } else {
    musicChannel_ = 0;
  }
  UpdateLoops(soundOk);
  if (voChannel_ && !backend.IsChannelPlaying(voChannel_)) {
    voChannel_ = 0;
    currentVO_ = nullptr;
  }
  // Queued events start before UpdateEvents runs, so a new event's retrigger timer already loses
  // this frame's dt.
  ProcessSoundEvents();
  UpdateEvents(dt);
}

// Once the check delay has run out, a silent channel means that a sting or a track ended. A sting
// takes two updates: the first reports its end and sets resumeAfterSting_, a later one starts the
// music.
void AudioManager::UpdateMusic(float dt) {
  if (musicCheckDelay_ > 0.0f) musicCheckDelay_ -= dt;
  if (musicCheckDelay_ <= 0.0f && !IsMusicPlaying()) {
    if (stingPlaying_) {
      provider_->OnStingFinished(currentMusic_);
      stingPlaying_ = false;
      resumeAfterSting_ = true;  // the music starts on a later frame
    } else if (SettingOk(Backend().musicVolume)) {
      // A track interrupted by a pausing sting goes on as the same row; in other cases the
      // provider is asked for the next one.
      if (!(resumeAfterSting_ && resumePositionBytes_ > 0)) provider_->NextMusic(currentMusic_);
      // Forced, since nothing sounds that could be faded out.
      PlayMusicIndex(currentMusic_, true);
    } else {
      // This branch is taken again on later updates, so music starts once the volume reaches the
      // threshold.
      musicChannel_ = 0;
    }
  } else if (!transition_.IsDone()) {
    UpdateTransition(dt);
  }
}

void AudioManager::UpdateTransition(float dt) {
  transition_.Update(dt);
  if (transition_.IsDone()) {
    if (pendingMusic_ == -1) {
      // Sets full volume outright, as the last fade step may have stopped short of it.
      SetMusicChannelVolume(1.0f);
    } else {
      const int row = pendingMusic_;
      PlayMusicIndex(row, !fadeInNew_);
      pendingMusic_ = -1;
    }
  } else {
    const float progress = transition_.GetProgress();
    // The pending row gives the direction: at a progress of 0.25 a fade-in has volume 0.25 and a
    // fade-out 0.75.
    SetMusicChannelVolume(pendingMusic_ == -1 ? progress : 1.0f - progress);
  }
}

void AudioManager::UpdateLoops(bool soundOk) {
  if (loopRows_.empty() || !loopsActive_) return;
  Audio& backend = Backend();
  // Cleared here and set again by any loop with a channel, so that later updates skip the scan
  // when no loop sounds.
  loopsActive_ = false;
  for (size_t i = 0; i < loopRows_.size(); ++i) {
    LOOP_DATA& loop = loopRows_[i];
    // StopLoopIndex zeroes the channel with the last reference, so a loop that still has one is
    // wanted and is played again.
    const bool ended = loop.channel && !backend.IsChannelPlaying(loop.channel);
    const bool wanted = !loop.channel && loop.refCount > 0;
    if (ended || wanted) {
      loop.channel = soundOk ? backend.PlaySound(provider_->GetLoopName(static_cast<int>(i)), loop.volume) : 0;
    }
    // A loop given a channel here is watched from now on like every sounding loop.
    if (loop.channel) loopsActive_ = true;
  }
}

void AudioManager::PlayLoop(const std::string& name) {
  if (provider_) PlayLoopIndex(provider_->FindLoop(name), 1.0f);
}

void AudioManager::StopLoop(const std::string& name, bool all) {
  if (provider_) StopLoopIndex(provider_->FindLoop(name), all, true);
}

// References are counted: a loop started three times sounds until it is stopped three times, or
// once with all. The volume of the call that started it stays while it sounds.
void AudioManager::PlayLoopIndex(int row, float volume) {
  if (!IsLoopRow(row)) return;
  LOOP_DATA& loop = loopRows_[row];
  loopsActive_ = true;
  ++loop.refCount;
  if (loop.channel) return;  // a sounding loop only gains a reference
  loop.volume = volume;
  // If no channel comes back the reference still stands, and the next UpdateLoops tries again when
  // sound is on.
  loop.channel = Backend().PlaySound(provider_->GetLoopName(row), volume);
}

void AudioManager::StopLoopIndex(int row, bool all, bool stopChannel) {
  if (!IsLoopRow(row)) return;
  LOOP_DATA& loop = loopRows_[row];
  loopsActive_ = true;
  if (all) {
    loop.refCount = 0;
  } else if (loop.refCount > 0) {
    // Surplus stops leave the count at 0, so they cannot cancel a later start.
    --loop.refCount;
  }
  if (loop.refCount < 1 && loop.channel) {
    // Without a stop the channel sounds to its end and is not replayed.
    if (stopChannel) Backend().StopChannel(loop.channel);
    loop.channel = 0;
  }
}

void AudioManager::SetLoopVolume(const std::string& name, float factor) {
  if (!provider_) return;
  const int row = provider_->FindLoop(name);
  if (!IsLoopRow(row) || !loopRows_[row].channel) return;
  loopsActive_ = true;
  // The factor applies to the stored volume, which does not change: 0.5 on a loop of 0.8 gives
  // 0.4, and a later 1.0 gives 0.8 again.
  Backend().SetChannelVolume(loopRows_[row].channel, factor * loopRows_[row].volume);
}

void AudioManager::ReapplyLoopVolumes() { MuteLoops(false); }

// Muted loops keep their channels and references, and unmuting puts back each stored volume.
void AudioManager::MuteLoops(bool mute) {
  if (!provider_) return;
  for (const LOOP_DATA& loop : loopRows_) {
    if (!loop.channel) continue;
    loopsActive_ = true;
    Backend().SetChannelVolume(loop.channel, mute ? 0.0f : loop.volume);
  }
}

const AudioManager::LOOP_DATA* AudioManager::GetLoopData(int row) const {
  return IsLoopRow(row) ? &loopRows_[row] : nullptr;
}

void AudioManager::PlaySound(const std::string& name, bool immediate) {
  if (provider_) QueueSoundEvent(provider_->FindEvent(name), immediate, 1.0f);
}

void AudioManager::PlaySoundVolume(const std::string& name, float volume, bool immediate) {
  // A volume of 0 or less queues nothing.
  if (provider_ && volume > 0.0f) QueueSoundEvent(provider_->FindEvent(name), immediate, volume);
}

void AudioManager::StopSound(const std::string& name) {
  if (provider_) StopSoundEvent(provider_->FindEvent(name));
}

bool AudioManager::IsSoundPlaying(const std::string& name) {
  if (!provider_) return false;
  const int row = provider_->FindEvent(name);
  if (!IsEventRow(row)) return false;
  // True from the request on, before a channel exists, and until UpdateEvents has dropped the last
  // finished channel.
  return eventRows_[row].pending > 0 || !eventRows_[row].channels.empty();
}

bool AudioManager::HasSound(const std::string& name) { return provider_ && provider_->FindEvent(name) != -1; }

// Requests for a row collect until ProcessSoundEvents turns them into one play. While the row
// sounds, a unique event refuses a further request, and other events refuse it until the retrigger
// time is over; immediate passes both checks.
void AudioManager::QueueSoundEvent(int row, bool immediate, float volume) {
  if (!IsEventRow(row)) return;
  EVENT_DATA& event = eventRows_[row];
  if (!immediate && !event.channels.empty()) {
    if (event.unique || (eventRetrigger_ > 0.0f && event.timer > 0.0f)) return;
  }
  if (event.interrupt && !event.channels.empty()) StopEventChannels(event);
  ++event.pending;
  // The first request sets the volume and later ones can only raise it: 0.4 and then 0.7 before
  // the next update give one play at 0.7.
  event.volume = event.pending == 1 ? volume : std::max(event.volume, volume);
  eventsPending_ = true;
  // Starts everything queued so far, other rows included.
  if (immediate) ProcessSoundEvents();
}

void AudioManager::ProcessSoundEvents() {
  if (!eventsPending_) return;
  eventsPending_ = false;
  eventsActive_ = true;
  Audio& backend = Backend();
  for (size_t i = 0; i < eventRows_.size(); ++i) {
    EVENT_DATA& event = eventRows_[i];
    if (event.pending <= 0) continue;
    const Channel channel = backend.PlaySound(provider_->GetEventName(static_cast<int>(i)), event.volume);
    // The request is used up and the timer started even when the backend gave no channel.
    event.pending = 0;
    event.timer = eventRetrigger_;
    if (channel) event.channels.push_back({channel, event.volume});
  }
}

void AudioManager::StopEventChannels(EVENT_DATA& event) {
  const bool holdsVO = std::any_of(event.channels.begin(), event.channels.end(),
                                   [this](const EVENT_DATA::Play& play) { return play.channel == voChannel_; });
  // The voice line must be let go before the channels are cleared, or voChannel_ would still name
  // a channel stopped here.
  if (voChannel_ && holdsVO) StopVO();
  Audio& backend = Backend();
  for (const EVENT_DATA::Play& play : event.channels) {
    if (backend.IsChannelPlaying(play.channel)) backend.StopChannel(play.channel);
  }
  event.channels.clear();
  eventsActive_ = true;
}

void AudioManager::StopSoundEvent(int row) {
  if (IsEventRow(row)) StopEventChannels(eventRows_[row]);
}

// Stops events and the voice line; music and loops go on. A streamed line has no event row, so its
// channel is stopped separately.
void AudioManager::StopAllSounds() {
  if (!provider_) return;
  Audio& backend = Backend();
  for (EVENT_DATA& event : eventRows_) {
    for (const EVENT_DATA::Play& play : event.channels) {
      if (backend.IsChannelPlaying(play.channel)) backend.StopChannel(play.channel);
    }
    event.channels.clear();
    eventsActive_ = true;
  }
  if (voChannel_) {
    backend.StopChannel(voChannel_);
    voChannel_ = 0;
    currentVO_ = nullptr;
  }
}

void AudioManager::UpdateEvents(float dt) {
  if (eventRows_.empty() || !eventsActive_) return;
  Audio& backend = Backend();
  eventsActive_ = false;
  for (EVENT_DATA& event : eventRows_) {
    if (!event.channels.empty()) {
      eventsActive_ = true;
      // Goes backwards, because an erase shifts only the entries already visited.
      for (size_t i = event.channels.size(); i-- > 0;) {
        if (!backend.IsChannelPlaying(event.channels[i].channel)) event.channels.erase(event.channels.begin() + i);
      }
    }
    // Timers run down even for rows without channels, and keep the updates going until they do.
    if (event.timer > 0.0f) {
      eventsActive_ = true;
      event.timer -= dt;
    }
  }
}

float AudioManager::GetSoundEventPosition(int row) {
  if (!IsEventRow(row) || eventRows_[row].channels.empty()) return 0.0f;
  // The last entry is the play started most recently.
  return Backend().GetChannelPosition(eventRows_[row].channels.back().channel);
}

const AudioManager::EVENT_DATA* AudioManager::GetEventData(int row) const {
  return IsEventRow(row) ? &eventRows_[row] : nullptr;
}

// One voice line sounds at a time: a request for the line that holds the channel returns that
// channel, and another name stops it first. Streamed files are tried before event rows. channelOut
// gets the channel, or 0 on failure.
bool AudioManager::PlayVO(const std::string& name, float volume, Channel* channelOut) {
  if (!provider_) {
    if (channelOut) *channelOut = 0;
    return false;
  }
  if (voChannel_) {
    if (channelOut) *channelOut = voChannel_;
    if (currentVO_ && SameName(currentVO_->title, name)) return true;  // the same line already plays
    // A line played as an event has no currentVO_ and is recognised by its channel being in the
    // event's row.
    if (!currentVO_) {
      const int row = provider_->FindEvent(name);
      if (IsEventRow(row)) {
        const auto& channels = eventRows_[row].channels;
        const Channel current = voChannel_;
        if (std::any_of(channels.begin(), channels.end(),
                        [current](const EVENT_DATA::Play& play) { return play.channel == current; })) {
          return true;
        }
      }
    }
    StopVO();
  }
  currentVO_ = streamedVO_.Find(name);
  if (currentVO_) {
    voChannel_ = Backend().PlayVoice(currentVO_->path, volume);
    // A failed stream leaves no line noted, and the event rows are not tried instead.
    if (!voChannel_) currentVO_ = nullptr;
  } else if (!eventRows_.empty()) {
    const int row = provider_->FindEvent(name);
    if (IsEventRow(row)) {
      // Immediate, because the channel is read from the row right below; a queued event would have
      // none before the next Update.
      QueueSoundEvent(row, true, volume);
      const auto& channels = eventRows_[row].channels;
      voChannel_ = channels.empty() ? 0 : channels.back().channel;
    }
  }
  if (channelOut) *channelOut = voChannel_;
  return voChannel_ != 0;
}

// For a line played as an event the row keeps its entry until UpdateEvents finds the channel
// silent.
void AudioManager::StopVO() {
  if (!provider_ || !voChannel_) return;
  Backend().StopChannel(voChannel_);
  voChannel_ = 0;
  currentVO_ = nullptr;
}

// Asks the backend as well, because voChannel_ stays set after the line's end until the next
// Update.
bool AudioManager::IsVOPlaying() { return voChannel_ != 0 && Backend().IsChannelPlaying(voChannel_); }

bool AudioManager::HasStreamedVO(const std::string& name) { return streamedVO_.HasEntry(name); }

}  // namespace audio
