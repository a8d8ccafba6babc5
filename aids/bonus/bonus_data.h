#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/state_data_abstract.h"

// The bonus content's five "infos" tables: the soundtrack's tracks, the desktop wallpapers, the
// concept art, the cutscenes and the mini-games that can be replayed. Each is read the first time
// it is asked for and kept, unchanged, until the run reset (aids::ResetAidsState). Records are
// kept by Name (letter case ignored); an entry without a Name is dropped. Main thread only.

struct SoundtrackInfo {
  // The music the player plays.
  std::string Name;
  std::string ImageOff;
  std::string ImageOn;
  std::string Title;
};

struct WallpaperInfo {
  std::string Name;
  std::string Icon4x3;
  std::string Icon16x9;
  std::string Image4x3;
  std::string Image16x9;

  // Aspect 0 is a regular desktop ("4x3"), 1 a wide one ("16x9"); other values read as 0.
  static const char* AspectSuffix(int aspect);
  const std::string& GetIcon(int aspect) const { return aspect == 1 ? Icon16x9 : Icon4x3; }
  const std::string& GetImage(int aspect) const { return aspect == 1 ? Image16x9 : Image4x3; }
};

struct ConceptArtInfo {
  std::string Name;
  std::string IconOff;
  std::string IconOn;
  std::string ImageOff;
  std::string ImageOn;
};

// What the two replay lists show of an entry.
struct BonusReplayEntry {
  std::string Name;
  std::string Image;
  // Under the mouse and pressed; empty means Image.
  std::string ImageOn;
  std::string Title;
  // The lists show entries in ascending order.
  int32_t order = 0;

  const std::string& GetImageOn() const { return ImageOn.empty() ? Image : ImageOn; }
};

// Name: the story the cutscene state plays; it may carry a "[...]" suffix. order: the entry's
// place among the file's entries with a Name, from 0.
struct CutsceneListInfo : BonusReplayEntry {
  // Read and kept; the bonus screens do not consult it.
  bool ce = false;
};

// Name: the mini-game's record in "infos/minigames.lua". order: the records the table held when
// this one was added.
struct MinigameReplayInfo : BonusReplayEntry {
  // The room the game is replayed in; empty means the mini-game's own Room.
  std::string Room;
};

// A table whose screens show its records in file order. A Name that repeats an earlier one is
// logged at BADDATA and left out of both the index and the file order, so that every record on a
// screen is a distinct, owned one and Count covers the whole list.
template <typename Info>
class FileOrderBonusTable : public script::StateDataAbstract<Info> {
 public:
  size_t Count() const { return inFileOrder_.size(); }
  // Null for an index outside the list.
  Info* GetItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= inFileOrder_.size()) return nullptr;
    return inFileOrder_[static_cast<size_t>(index)];
  }

 protected:
  // Reads the file; the Lua state is let go afterwards.
  void Read(const char* file, const char* table);
  // Adds a record read from the file, or logs and drops a repeat.
  void Keep(std::unique_ptr<Info> record, const char* table);

 private:
  std::vector<Info*> inFileOrder_;
};

class SoundtrackData : public FileOrderBonusTable<SoundtrackInfo> {
 public:
  static SoundtrackData& Instance();
  static void DestroyInstance();
  SoundtrackData();
  void ParseEntry(const script::LuaObject& entry) override;
};

class WallpaperData : public FileOrderBonusTable<WallpaperInfo> {
 public:
  static WallpaperData& Instance();
  static void DestroyInstance();
  WallpaperData();
  void ParseEntry(const script::LuaObject& entry) override;
};

class ConceptArtData : public FileOrderBonusTable<ConceptArtInfo> {
 public:
  static ConceptArtData& Instance();
  static void DestroyInstance();
  ConceptArtData();
  void ParseEntry(const script::LuaObject& entry) override;
};

// The lists sort these by their order; the table itself is walked through Records().
class CutsceneListData : public script::StateDataAbstract<CutsceneListInfo> {
 public:
  static CutsceneListData& Instance();
  static void DestroyInstance();
  CutsceneListData();
  void ParseEntry(const script::LuaObject& entry) override;
  size_t Count() const { return records_.Count(); }

  // The keyword that unlocks a cutscene: its name before any "[" followed by "_unlocked".
  static std::string UnlockKeyword(const std::string& name);
  // Whether the current profile holds that keyword; false without a save store.
  static bool IsUnlocked(const std::string& name);

 private:
  int32_t nextOrder_ = 0;
};

class MinigameReplayData : public script::StateDataAbstract<MinigameReplayInfo> {
 public:
  static MinigameReplayData& Instance();
  static void DestroyInstance();
  MinigameReplayData();
  void ParseEntry(const script::LuaObject& entry) override;
  size_t Count() const { return records_.Count(); }
};
