#pragma once

#include <string>
#include <vector>

#include "audio/audio_provider.h"
#include "core/named_set.h"

namespace hom {

// The audio data provider of the hidden-object framework: the audio manager's provider with the
// framework's folders, files and switches, and names found in the lists ignoring case. The game
// completes it with its lists.
class HOMAudioProvider : public audio::AudioProvider {
 public:
  HOMAudioProvider() = default;
  ~HOMAudioProvider() override;
  HOMAudioProvider(const HOMAudioProvider&) = delete;
  HOMAudioProvider& operator=(const HOMAudioProvider&) = delete;

  int GetMainThemeIndex() override { return 0; }
  int GetStartMusicIndex() override { return GetMainThemeIndex(); }
  std::string GetSoundFolder() override { return "sounds/"; }
  std::string GetMusicFolder() override { return GetSoundFolder(); }
  std::string GetExtraMusicFolder() override { return std::string(); }
  std::string GetVOFolder() override { return "vo/"; }
  std::string GetBankFileName() override { return "soundbank.lua"; }
  std::string GetMusicExtension() override { return ".ogg"; }
  std::string GetVOExtension() override { return GetMusicExtension(); }
  float GetMusicFadeInTime() override { return 2.0f; }
  float GetMusicFadeOutTime() override { return 2.0f; }
  bool IsMusicLooped(int /*row*/) override { return false; }
  bool ShouldPrecacheMusic() override { return false; }
  bool ShouldPrecacheSFX() override { return false; }
  bool IsEventUnique(int /*row*/) override { return false; }
  bool IsEventInterrupting(int /*row*/) override { return false; }
  void NextMusic(int& /*row*/) override {}
  void OnStingFinished(int& /*row*/) override {}
  bool IsPausingSting(int /*row*/) override { return false; }
  // The first row whose name equals the name ignoring case, or -1.
  int FindMusic(const std::string& name) override;
  int FindSting(const std::string& name) override;
  int FindEvent(const std::string& name) override;
  int FindLoop(const std::string& name) override;

 private:
  template <typename NameOf>
  static int FindRow(const std::string& name, int count, NameOf nameOf);
};

// The framework's audio data, built once from three sources: the sound bank ("sounds/" +
// "soundbank.lua"; every name that is not a loop is a sound event), the sound map (a Lua file
// whose table "SoundMap" names music, stings, loops, unique and interrupting sound events and
// the music sets each belongs to) and the music files found on disk in "music/" (those the map
// does not name become music rows after the mapped ones). It also plays music sets, named
// groups of stings and tracks, for the room audio manager. Main thread only.
class HOMAudioData : public HOMAudioProvider {
 public:
  struct MusicSet {
    std::vector<std::string> stings;
    std::vector<std::string> tracks;
  };

  // Builds every row; files that cannot be read are logged and leave their rows out.
  explicit HOMAudioData(const std::string& soundMapFile);
  ~HOMAudioData() override;

  // The music row named "theme_main", or 0.
  int GetMainThemeIndex() override;
  // The music row named "theme_loading", else the main theme.
  int GetStartMusicIndex() override;
  std::string GetMusicFolder() override { return "music/"; }
  // The sound event row's flags; false out of range.
  bool IsEventUnique(int row) override;
  bool IsEventInterrupting(int row) override;
  int GetMusicCount() override { return music_.Count(); }
  int GetStingCount() override { return stings_.Count(); }
  int GetEventCount() override { return events_.Count(); }
  int GetLoopCount() override { return loops_.Count(); }
  std::string GetMusicName(int row) override { return music_.NameAt(row); }
  std::string GetStingName(int row) override { return stings_.NameAt(row); }
  std::string GetEventName(int row) override { return events_.NameAt(row); }
  std::string GetLoopName(int row) override { return loops_.NameAt(row); }
  // With a current set that has tracks, the row of its next track (-1 when that name has no
  // music row); otherwise the row stays.
  void NextMusic(int& row) override;
  // True for the stings mapped as "sting_pause".
  bool IsPausingSting(int row) override;
  int FindMusic(const std::string& name) override { return music_.Find(name); }
  int FindSting(const std::string& name) override { return stings_.Find(name); }
  int FindEvent(const std::string& name) override { return events_.Find(name); }
  int FindLoop(const std::string& name) override { return loops_.Find(name); }

  // The track after the current one of the current set, wrapping; -1 without tracks.
  virtual int GetNextTrackIndex();
  // A random track of the current set; -1 without tracks.
  virtual int GetRandomTrackIndex();
  // A set chosen again goes on with the track it had.
  virtual bool RemembersSetTrack() { return false; }
  // A set chosen again goes on with the track after the one it had.
  virtual bool AdvancesSetTrack() { return false; }
  // The room audio manager hands the three answers below to the audio manager's transitions.
  virtual bool UsesMusicTransitions() { return false; }
  virtual bool FadesNewMusicIn() { return false; }
  virtual bool FadesOldMusicOut() { return UsesMusicTransitions(); }
  virtual float GetMusicTransitionTime() { return 1.0f; }
  // The room audio loads the sound bank's samples in the third start-up phase rather than at
  // start, unless ShouldPrecacheSFX already did.
  virtual bool DeferredPrecaching() { return false; }

  // Makes the named set current and starts a random sting and track of it; an empty or unknown
  // name leaves the current set. Choosing the current set again does nothing without force.
  void SelectMusicSet(const std::string& name, bool force);
  bool HasMusicSet() const { return currentSet_ != nullptr; }
  // Null for a name that no sound map entry puts in a set.
  const MusicSet* FindMusicSet(const std::string& name) const { return sets_.Find(name); }

 private:
  struct Row {
    std::string name;
    bool unique = false;
    bool interrupt = false;
  };
  // Rows in the order they were added, found by name ignoring case; a name has one row.
  class RowTable {
   public:
    Row& Add(const std::string& name);
    int Count() const { return static_cast<int>(rows_.size()); }
    const Row* At(int row) const;
    std::string NameAt(int row) const;
    int Find(const std::string& name) const;

   private:
    std::vector<Row> rows_;
    num::NamedSet<int> indexByName_;
  };

  // The names of the sound bank, each once, in file order.
  std::vector<std::string> ReadBankNames();
  // The titles of the music files on disk.
  std::vector<std::string> ListMusicFiles();
  // False (logged) when the sound map cannot be run.
  bool ReadSoundMap(const std::string& file, std::vector<std::string>& bankNames,
                    std::vector<std::string>& unmappedMusic);
  void AddToSets(const std::string& setText, const std::string& name, bool isSting);
  // Keeps the current set and track index when the data remembers set tracks.
  void RememberTrack();

  RowTable music_;
  RowTable stings_;
  RowTable events_;
  RowTable loops_;
  std::vector<std::string> pausingStings_;
  std::vector<std::string> uniqueNames_;
  std::vector<std::string> interruptNames_;
  num::NamedSet<MusicSet> sets_;
  int mainTheme_ = -1;
  int loadingTheme_ = -1;
  MusicSet* currentSet_ = nullptr;
  MusicSet* rememberedSet_ = nullptr;
  int trackIndex_ = 0;
  int rememberedIndex_ = 0;
};

}  // namespace hom
