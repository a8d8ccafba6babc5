/*
 * Turns the sound bank, the sound map and the music folder into numbered rows of music, stings,
 * events and loops, and runs music sets on top of them. The constructor does all the reading;
 * afterwards the rows stay fixed. The map pass strikes names from the bank and disk lists, and
 * what is left becomes events and extra music. SelectMusicSet then sends a set's sting and track
 * to the audio manager, while NextMusic moves on through the same set by the shared track index.
 */
#include "hom/audio/hom_audio.h"

#include <strings.h>

#include <algorithm>
#include <functional>

#include "audio/audio_manager.h"
#include "core/directory_list.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "script/state_holder.h"

namespace hom {
namespace {

constexpr const char* kBankTable = "SoundBank";
constexpr const char* kMapTable = "SoundMap";
constexpr const char* kSetSeparators = ",/;|";

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return SameName(n, name); });
}

// Removes the first entry of the name ignoring case; false when there was none.
bool RemoveName(std::vector<std::string>& names, const std::string& name) {
  auto it = std::find_if(names.begin(), names.end(), [&name](const std::string& n) { return SameName(n, name); });
  if (it == names.end()) return false;
  names.erase(it);
  return true;
}

// Runs the Lua file and visits each table of its global array; false (logged) when the file
// cannot be run.
bool ForEachEntry(const std::string& file, const char* arrayName,
                  const std::function<void(const script::LuaObject&)>& visit) {
  script::StateHolder script;
  if (!script.Load(file)) {
    LOG_ERROR("Unable to load script " << file << "!");
    return false;
  }
  const script::LuaObject array = script.FindObject(arrayName);
  // A global that is missing or no table counts as zero entries, and the result is still true:
  // false means only that the file did not load.
  const int count = array.IsTable() ? array.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = array.RawGetAt(i);
    if (entry.IsTable()) visit(entry);
  }
  return true;
}

}  // namespace

HOMAudioProvider::~HOMAudioProvider() = default;

template <typename NameOf>
int HOMAudioProvider::FindRow(const std::string& name, int count, NameOf nameOf) {
  for (int row = 0; row < count; ++row) {
    if (SameName(nameOf(row), name)) return row;
  }
  return -1;
}

int HOMAudioProvider::FindMusic(const std::string& name) {
  return FindRow(name, GetMusicCount(), [this](int row) { return GetMusicName(row); });
}

int HOMAudioProvider::FindSting(const std::string& name) {
  return FindRow(name, GetStingCount(), [this](int row) { return GetStingName(row); });
}

int HOMAudioProvider::FindEvent(const std::string& name) {
  return FindRow(name, GetEventCount(), [this](int row) { return GetEventName(row); });
}

int HOMAudioProvider::FindLoop(const std::string& name) {
  return FindRow(name, GetLoopCount(), [this](int row) { return GetLoopName(row); });
}

// ---- rows ----

HOMAudioData::Row& HOMAudioData::RowTable::Add(const std::string& name) {
  if (const int* index = indexByName_.Find(name)) return rows_[*index];
  // Count() is read before the row is pushed, so it is the new row's index: the third name gets 2.
  indexByName_.Insert(name, std::make_unique<int>(Count()));
  rows_.push_back(Row{name});
  // The reference lasts until the next new name, since growing rows_ can move the rows.
  return rows_.back();
}

const HOMAudioData::Row* HOMAudioData::RowTable::At(int row) const {
  return row >= 0 && row < Count() ? &rows_[row] : nullptr;
}

std::string HOMAudioData::RowTable::NameAt(int row) const {
  const Row* found = At(row);
  return found ? found->name : std::string();
}

int HOMAudioData::RowTable::Find(const std::string& name) const {
  const int* index = indexByName_.Find(name);
  return index ? *index : -1;
}

// ---- building ----

HOMAudioData::HOMAudioData(const std::string& soundMapFile) {
  // The bank and disk lists come first because ReadSoundMap strikes names from both. These reads
  // run inside the constructor, so a subclass's folder overrides do not take effect here.
  std::vector<std::string> bankNames = ReadBankNames();
  std::vector<std::string> unmappedMusic = ListMusicFiles();
  // Without a map no event or music row is made, even for names already listed, and both themes
  // stay -1.
  if (!ReadSoundMap(soundMapFile, bankNames, unmappedMusic)) return;
  // Runs after the map, when loops have left bankNames and the flag lists are complete. With a
  // bank of a, b, c and b mapped as a loop, a becomes event 0 and c event 1.
  for (const std::string& name : bankNames) {
    Row& row = events_.Add(name);
    row.unique = Contains(uniqueNames_, name);
    row.interrupt = Contains(interruptNames_, name);
  }
  if (!unmappedMusic.empty()) {
    LOG_COMMENT("Adding unmapped music streams:");
    for (const std::string& name : unmappedMusic) {
      LOG_COMMENT("    + " << name);
      music_.Add(name);
    }
  }
  // Looked up after the unmapped files are added, so a theme present only on disk is found too.
  mainTheme_ = music_.Find("theme_main");
  loadingTheme_ = music_.Find("theme_loading");
}

HOMAudioData::~HOMAudioData() = default;

std::vector<std::string> HOMAudioData::ReadBankNames() {
  std::vector<std::string> names;
  ForEachEntry(GetSoundFolder() + GetBankFileName(), kBankTable, [&names](const script::LuaObject& entry) {
    const std::string name = script::GetString(entry, "Name", "");
    if (!name.empty() && !Contains(names, name)) names.push_back(name);
  });
  return names;
}

std::vector<std::string> HOMAudioData::ListMusicFiles() {
  util::DirectoryList files;
  files.Scan(GetMusicFolder() + "*" + GetMusicExtension());
  std::vector<std::string> titles;
  for (int i = 0; i < files.GetCount(); ++i) titles.push_back(files.GetTitle(i));
  return titles;
}

bool HOMAudioData::ReadSoundMap(const std::string& file, std::vector<std::string>& bankNames,
                                std::vector<std::string>& unmappedMusic) {
  return ForEachEntry(file, kMapTable, [&](const script::LuaObject& entry) {
    const std::string name = script::GetString(entry, "Name", "");
    if (name.empty()) return;
    const std::string type = ToLower(script::GetString(entry, "Type", ""));
    if (type == "music") {
      music_.Add(name);
      RemoveName(unmappedMusic, name);
    } else if (type == "sting" || type == "sting_pause") {
      stings_.Add(name);
      // A sting's file may turn up in the music folder; left in the list, it would also become a
      // music row.
      RemoveName(unmappedMusic, name);
      if (type == "sting_pause") pausingStings_.push_back(name);
    } else if (type == "loop") {
      // Taking the name out of the bank list proves it exists there and keeps it from becoming an
      // event as well. A second loop entry for the same name finds it gone and gets the warning.
      if (RemoveName(bankNames, name)) {
        loops_.Add(name);
      } else {
        LOG_WARNING("Loop sound " << name << " does not exist in SoundBank!!!");
      }
    } else if (type == "unique") {
      uniqueNames_.push_back(name);
    } else if (type == "interrupt") {
      interruptNames_.push_back(name);
    } else {
      LOG_WARNING("Unknown type " << script::GetString(entry, "Type", "") << " for sound " << name << " !!!");
      return;
    }
    AddToSets(script::GetString(entry, "Set", ""), name, type == "sting");
  });
}

void HOMAudioData::AddToSets(const std::string& setText, const std::string& name, bool isSting) {
  // With "forest,night" the name joins both sets, each made at its first mention. Repeats are
  // kept, so a track entered twice is twice as likely to be drawn.
  for (const std::string& setName : Tokenize(setText, kSetSeparators, true)) {
    MusicSet* set = sets_.Find(setName);
    if (!set) {
      auto added = std::make_unique<MusicSet>();
      set = added.get();
      sets_.Insert(setName, std::move(added));
    }
    (isSting ? set->stings : set->tracks).push_back(name);
  }
}

// ---- answers ----

int HOMAudioData::GetMainThemeIndex() { return mainTheme_ != -1 ? mainTheme_ : 0; }

int HOMAudioData::GetStartMusicIndex() { return loadingTheme_ != -1 ? loadingTheme_ : GetMainThemeIndex(); }

bool HOMAudioData::IsEventUnique(int row) {
  const Row* found = events_.At(row);
  return found && found->unique;
}

bool HOMAudioData::IsEventInterrupting(int row) {
  const Row* found = events_.At(row);
  return found && found->interrupt;
}

bool HOMAudioData::IsPausingSting(int row) {
  const Row* found = stings_.At(row);
  return found && Contains(pausingStings_, found->name);
}

// ---- music sets ----

int HOMAudioData::GetNextTrackIndex() {
  if (!currentSet_ || currentSet_->tracks.empty()) return -1;
  return (trackIndex_ + 1) % static_cast<int>(currentSet_->tracks.size());
}

int HOMAudioData::GetRandomTrackIndex() {
  if (!currentSet_ || currentSet_->tracks.empty()) return -1;
  return CRand() % static_cast<int>(currentSet_->tracks.size());
}

void HOMAudioData::RememberTrack() {
  if (!RemembersSetTrack()) return;
  rememberedSet_ = currentSet_;
  rememberedIndex_ = trackIndex_;
}

void HOMAudioData::NextMusic(int& row) {
  if (!currentSet_ || currentSet_->tracks.empty()) return;
  // The index moves even when the track's name has no music row, so the next call tries the
  // following track instead of sticking.
  trackIndex_ = GetNextTrackIndex();
  row = music_.Find(currentSet_->tracks[trackIndex_]);
  RememberTrack();
}

void HOMAudioData::SelectMusicSet(const std::string& name, bool force) {
  MusicSet* set = name.empty() ? nullptr : sets_.Find(name);
  if (!force && set == currentSet_) return;
  currentSet_ = set;
  trackIndex_ = 0;
  if (!set) return;
  audio::AudioManager& manager = audio::AudioManager::Instance();
  const int trackCount = static_cast<int>(set->tracks.size());
  // Resuming plays no sting. With three tracks and track 1 remembered, the set resumes at 1, or at
  // 2 when AdvancesSetTrack is true. Only the last set is kept: A, none, A resumes, but A, B, A
  // draws anew once B has played a track.
  if (RemembersSetTrack() && set == rememberedSet_) {
    trackIndex_ = rememberedIndex_;
    if (AdvancesSetTrack() && trackCount > 0) {
      trackIndex_ = GetNextTrackIndex();
      rememberedIndex_ = trackIndex_;
    }
    if (trackIndex_ >= 0 && trackIndex_ < trackCount) manager.PlayMusic(set->tracks[trackIndex_], true);
    return;
  }
  if (!set->stings.empty()) {
    manager.PlaySting(set->stings[CRand() % static_cast<int>(set->stings.size())]);
  }
  if (trackCount > 0) {
    trackIndex_ = GetRandomTrackIndex();
    // With a sting just started, false makes the music follow it; without one the music starts at
    // once.
    manager.PlayMusic(set->tracks[trackIndex_], set->stings.empty());
    RememberTrack();
  }
}

}  // namespace hom
