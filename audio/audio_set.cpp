/*
 * Fills a set of named sound groups from a Lua bank script and plays a random file of a group on
 * request. Load builds the groups and may load samples at once; otherwise Play or PrecacheSubset
 * loads them on first need. The sound handle kept in each entry links these steps: zero means not
 * loaded, and ResetLocalized puts it back to zero so that the path is worked out again.
 */
#include "audio/audio_set.h"

#include "audio/audio_host.h"
#include "audio/base_audio.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "script/state_holder.h"

namespace audio {
namespace {

constexpr const char* kBankTable = "SoundBank";

AudioSet::ENTRY ReadEntry(const script::LuaObject& table) {
  AudioSet::ENTRY entry;
  entry.fileName = script::GetString(table, "Filename", "");
  entry.bias = script::GetFloat(table, "SoundBias", 1.0f);
  entry.pitchRand = script::GetFloat(table, "PitchRand", 0.0f);
  entry.pitchRandMin = script::GetFloat(table, "PitchRandMin", 0.0f);
  entry.pitchRandMax = script::GetFloat(table, "PitchRandMax", 0.0f);
  entry.forceCache = script::GetInt(table, "ForceCache", -1);
  entry.localized = script::GetBool(table, "Localized", false);
  entry.title = GetFileTitle(entry.fileName);
  return entry;
}

// A row without a version fits every build. A row with one needs a current host to confirm it, so
// without a host it is left out.
bool VersionMatches(const std::string& version) {
  if (version.empty()) return true;
  AudioHost* host = AudioHost::Current();
  return host && host->MatchVersion(version);
}

}  // namespace

AudioSet::AudioSet(Audio& owner) : owner_(owner) {}

AudioSet::~AudioSet() = default;

// The language is asked for on each call, so a localized entry follows the language in force when
// its sample is loaded. If there is no host or it gives no language, the listed path is used as it
// stands.
std::string AudioSet::EntryPath(const ENTRY& entry) {
  std::string language;
  AudioHost* host = AudioHost::Current();
  if (entry.localized && host && host->GetLanguage(language)) {
    return language + "/" + GetFileName(entry.fileName);
  }
  return entry.fileName;
}

void AudioSet::Load(const std::string& file, bool precache) {
  script::StateHolder script;
  if (!script.Load(file)) {
    LOG_ERROR("Unable to load audio-set " << file << "!");
    return;
  }
  const script::LuaObject bank = script.FindObject(kBankTable);
  const int count = bank.GetCount();
  // Lua arrays count from 1, hence the inclusive upper bound.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject table = bank.RawGetAt(i);
    if (!table.IsTable()) continue;
    const std::string name = script::GetString(table, "Name", "");
    const std::string version = script::GetString(table, "Version", "");
    if (!VersionMatches(version)) continue;
    // Rows that share a name become variants of one group, which keeps the version of the first
    // row accepted.
    AudioSubset* group = Find(name);
    if (!group) {
      auto added = std::make_unique<AudioSubset>(AudioSubset{name, version, {}});
      group = added.get();
      Insert(name, std::move(added));
    }
    ENTRY entry = ReadEntry(table);
    // ForceCache above 0 loads now, 0 waits for first use, and a negative value, the default,
    // follows precache.
    if (entry.forceCache > 0 || (precache && entry.forceCache < 0)) {
      const std::string path = EntryPath(entry);
      entry.soundHandle = owner_.LoadSound(path, false);
      if (entry.soundHandle == 0) LOG_WARNING("SFX: error loading sample " << path);
      entry.length = owner_.GetSampleLength(entry.soundHandle);
    }
    group->entries.push_back(std::move(entry));
  }
  int entries = 0;
  uint32_t bytes = 0;
  owner_.GetSoundBankStats(entries, bytes);
  LOG_WARNING("Audio files " << entries << "(" << bytes / 1024 << "kb)");
}

void AudioSet::PrecacheSubset(AudioSubset& group) {
  for (ENTRY& entry : group.entries) {
    if (entry.broken || entry.soundHandle != 0) continue;
    const std::string path = EntryPath(entry);
    entry.soundHandle = owner_.LoadSound(path, false);
    if (entry.soundHandle != 0) {
      entry.length = owner_.GetSampleLength(entry.soundHandle);
    } else {
      LOG_WARNING("SFX: error loading sample " << path);
      entry.broken = true;
      entry.length = 0;
    }
  }
}

// Returns a rate factor, or 0 for no change. A min/max pair wins over the symmetric spread;
// PitchRand 0.1 gives 0.9 to 1.1.
float AudioSet::PitchFactor(const ENTRY& entry) {
  if (entry.pitchRandMax > entry.pitchRandMin) {
    return Random::Instance().RangeFloat(entry.pitchRandMin, entry.pitchRandMax);
  }
  // A symmetric spread around the file's own rate.
  if (entry.pitchRand > 0.0f) {
    return Random::Instance().RangeFloat(1.0f - entry.pitchRand, 1.0f + entry.pitchRand);
  }
  return 0.0f;
}

int64_t AudioSet::Play(const std::string& name) {
  AudioSubset* group = Find(name);
  // The empty check also protects the modulo below from a zero divisor.
  if (!group || group->entries.empty()) return kUnknownName;
  // Taken by reference so that a handle loaded here stays in the set for later plays.
  ENTRY& entry = group->entries[CRand() % group->entries.size()];
  if (entry.soundHandle == 0) {
    // An earlier failed load is not tried again.
    if (entry.broken) return kUnknownName;
    const std::string path = EntryPath(entry);
    entry.soundHandle = owner_.LoadSound(path, false);
    if (entry.soundHandle == 0) {
      entry.broken = true;
      LOG_WARNING("SFX: error playing sample " << name << ", couldn't find file " << path);
    }
  }
  const Channel channel = owner_.PlaySample(entry.soundHandle, entry.bias);
  const float factor = PitchFactor(entry);
  if (factor > 0.0f) owner_.SetChannelFrequency(channel, factor);
  return channel;
}

void AudioSet::ResetLocalized() {
  for (const auto& slot : *this) {
    for (ENTRY& entry : slot.second->entries) {
      if (!entry.localized || entry.soundHandle == 0) continue;
      owner_.FreeSample(entry.soundHandle);
      // Zero makes the next Play or PrecacheSubset load the file anew, and keeps a second reset
      // from freeing the same handle twice.
      entry.soundHandle = 0;
    }
  }
}

}  // namespace audio
