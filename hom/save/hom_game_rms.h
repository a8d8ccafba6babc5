#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/save/game_rms.h"
#include "app/save/gen_string_data.h"
#include "app/save/keywords.h"
#include "core/named_set.h"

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

  Keywords keywords_;
  GenStringData stringData_;
  int32_t reachedLevel_ = 0;
  int keywordMode_ = 0;
  num::NamedSet<TEMP_KEYWORD> temporaryKeywords_;
  std::map<int64_t, KEYWORD_LISTENER> listeners_;
  const KeywordData* table_ = nullptr;
};
