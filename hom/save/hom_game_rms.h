#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/save/game_rms.h"
#include "app/save/gen_string_data.h"
#include "app/save/keywords.h"
#include "core/named_set.h"
#include "hom/save/hom_profile_data.h"

class KeywordData;
namespace hom {
class HOMRoom;
}

// The framework's save store. This half keeps the keywords, the framework's progress flags:
// permanent ones in the engine's Keywords (saved with the profiles), temporary ones in memory
// until they are committed or dropped, levels of progress from "infos/keywords.lua", the text
// syntax the data uses to set and test them, and the listeners told of every change. Everything
// runs on the main thread; a listener must not add or remove listeners from its callback.
//
// Text syntax. Set: "name", "name[n]" (a value below 1 sets 1) and "name[+n]" (adds n); lists
// split at ",", ";", "/" and "&". Test: "name", "name[n]" (level at least n), "!name",
// "!name[n]"; "%" + keyword logic; "%c:" + complex logic.
class HOMGameRMS : public GameRMS {
 public:
  enum class KeywordStorage { Permanent, Temporary };
  enum class KeywordNotify { Silent, Notify };
  enum class KeywordMatch { All, Any };
  enum class LevelCombine { Greatest, Sum };
  enum class TemporaryDrop { Unforced, Forced };
  enum class ModeChange { Keep, CommitFirst };
  enum class ListenerReplace { Keep, Replace };

  // Keyword modes are thresholds: each behaviour holds from its mode upwards.
  static constexpr int kModeAllTemporary = 1;
  static constexpr int kModeNoCommit = 2;
  static constexpr int kModeTemporaryOnly = 3;
  static constexpr int kModeFrozen = 4;
  // The autosave level at which every keyword change saves the store.
  static constexpr int kParanoidAutosaveLevel = 5;

  // A room record the game renamed after saves were written under its earlier name.
  struct RoomRename {
    std::string from;
    std::string to;
  };

  struct TEMP_KEYWORD {
    std::string name;
    int32_t level = 0;
    // Set as explicitly temporary, rather than sent here by the keyword mode.
    bool temporary = false;
    // The last setter's id (a room's address for the keyword actions), 0 for none.
    int32_t owner = 0;
  };

  using KeywordCallback = void (*)(void* listener, const char* text, void* userData);
  struct KEYWORD_LISTENER {
    KeywordCallback callback = nullptr;
    void* listener = nullptr;
    void* userData = nullptr;
  };

  // The keyword table is KeywordData::Instance, read when first needed.
  HOMGameRMS(const std::string& userFolder, const std::string& saveFileName);
  // Uses the given keyword table, which must outlive the store.
  HOMGameRMS(const std::string& userFolder, const std::string& saveFileName,
             const KeywordData& table);
  ~HOMGameRMS() override;

  // The application's store when it is the framework's; null otherwise, and every caller
  // checks.
  static HOMGameRMS* Instance();

  // Sets every entry of the list (or the whole text without list syntax); nothing in mode 4.
  void SetKeywords(const std::string& text, KeywordStorage storage, int32_t owner,
                   KeywordNotify notify);
  void SetKeyword(const std::string& entry, KeywordStorage storage, int32_t owner,
                  KeywordNotify notify);
  // An empty text is false. room is the complex-logic context; null is the current room.
  bool TestKeywords(const std::string& text, KeywordMatch match, hom::HOMRoom* room);
  bool TestKeyword(const std::string& entry);
  // The expression after "%"; a syntax error is logged and false.
  bool TestKeywordLogic(const std::string& expression);
  // The permanent level plus the temporary one, never below 0.
  int32_t GetKeywordLevel(const std::string& name);
  // Sum subtracts "!name" entries; Greatest ignores them.
  int32_t GetKeywordLevels(const std::string& text, LevelCombine combine);

  // Writes the owner's temporary keywords (all for owner 0) permanently and drops the rest.
  void CommitTemporaryKeywords(int32_t owner);
  void ClearTemporaryKeywords(int32_t owner, KeywordNotify notify, TemporaryDrop drop);
  void SetKeywordMode(int mode, ModeChange change);
  int GetKeywordMode() const { return keywordMode_; }

  // The listener's address is its id; listeners are told in ascending id order.
  void AddKeywordListener(void* listener, KeywordCallback callback, void* userData,
                          ListenerReplace replace);
  void RemoveKeywordListener(void* listener);
  // Tells the listeners, then the action triggers, that keywords changed.
  void NotifyKeywordChanged(const std::string& text);
  void UpdateReachedLevel();
  int32_t GetReachedLevel() const { return reachedLevel_; }

  // The progress chunks after the engine's block, in their fixed order. A chunk that cannot be
  // written or read logs its message and answers false, writing or reading nothing after it.
  bool SaveChunks(util::MemoryFile& file) override;
  bool LoadChunks(vfs::FileData& data) override;
  // The profile hooks keep every per-profile store in step with the engine's slots. An added
  // profile without a name is refused.
  bool OnProfileAdded(int index) override;
  void OnProfileSelected(int index) override;
  void OnProfileCleared(int index) override;
  void OnProfileDeleted(int index) override;
  void OnReset() override;
  // Shows the profile-name errors (codes 11 to 14) in the prompt box; other codes show nothing.
  void ReportError(int code) override;
  // Gives the create-profile panel's name box the text focus again, once a name error is read.
  virtual void RefocusProfileName();
  // Clears the profile's progress but keeps the keywords marked to be kept.
  void ResetProfileKeepingMarked(int index);
  float GetDefaultMusicVolume() override { return 75.0f; }
  float GetDefaultSoundVolume() override { return 75.0f; }
  float GetDefaultVoiceVolume() override { return 75.0f; }
  // Notifies OnProfileChanged when the flag changed.
  bool SetCheatFlag(bool on) override;
  // The developer's dump of the profile, its modes, inventory and keywords, at level COMMENT.
  virtual void DumpInfo();
  // The current profile or its flags changed.
  virtual void OnProfileChanged() {}
  virtual int GetDifficulty() { return 0; }

  // The current profile's current mode's name, else the main mode's.
  static std::string GetCurrentModeName();
  // Without a current profile, the given answer. An empty name stands for the main mode; a mode
  // the profile lacks matches a profile without a current mode.
  static bool IsCurrentMode(const std::string& name, bool answerWithoutProfile);
  // The current profile switched from one of its modes to another (the game refreshes its HUD).
  virtual void OnModeChanged(HOMProfileData::ProfileMode* /*oldMode*/, HOMProfileData::ProfileMode* /*newMode*/) {}

  // The game's renamed rooms. Every save loaded afterwards has what its profiles keep under an
  // earlier name read under the new one, told once at INIT level; the next save holds only the
  // new names, so that a later load finds nothing to move.
  void SetRoomRenames(std::vector<RoomRename> renames) { roomRenames_ = std::move(renames); }
  const std::vector<RoomRename>& GetRoomRenames() const { return roomRenames_; }

  // The list-syntax switch.
  virtual bool UsesKeywordLists() { return true; }

  Keywords& GetKeywords() { return keywords_; }
  // Free-form named texts per profile, such as the current chapter.
  GenStringData& GetStringData() { return stringData_; }
  // Null when the name is not a temporary keyword.
  const TEMP_KEYWORD* FindTemporaryKeyword(const std::string& name) const {
    return temporaryKeywords_.Find(name);
  }

 private:
  // The operand callback of keyword logic; userData is the store.
  static int CompareKeyword(const std::string& left, int op, const std::string& right,
                            void* userData);
  const KeywordData& Table() const;
  bool StoresInProfileSet(const std::string& name) const;
  void SaveWhenParanoid();
  // A profile change leaves no temporary keyword behind, whatever the keyword mode.
  void DropTemporaryKeywords();
  // Moves what the loaded profiles keep under the renamed rooms' earlier names.
  void RenameSavedRooms();

  Keywords keywords_;
  GenStringData stringData_;
  int32_t reachedLevel_ = 0;
  int keywordMode_ = 0;
  // Set while a profile is cleared keeping its marked keywords.
  bool keepMarked_ = false;
  num::NamedSet<TEMP_KEYWORD> temporaryKeywords_;
  std::map<int64_t, KEYWORD_LISTENER> listeners_;
  const KeywordData* table_ = nullptr;
  std::vector<RoomRename> roomRenames_;
};
