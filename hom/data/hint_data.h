#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_lists.h"
#include "core/named_set.h"
#include "hom/data/file_ordered_table.h"
#include "hom/data/hom_data.h"

// The story's structure and the help the player can ask for: hint texts, the global hints with
// their cursor, the goals and the chapters. Keyword conditions are tested with
// HOMGameRMS::TestKeywords, each list entry on its own. Main thread only, like every data table.
namespace hom {

// Up to three keyword-chosen and three room-chosen texts of one hint name.
struct HintTextInfo {
  static constexpr int kChoices = 3;

  std::string name;
  std::string defaultText;
  // Preferred while the player's hint request runs.
  std::string activeText;
  std::string keywords[kChoices];
  std::string texts[kChoices];
  std::string rooms[kChoices];
  std::string roomTexts[kChoices];
  // The pairs read: reading stops at the first empty "Keyword%i" (or "Room%i").
  int32_t keywordCount = 0;
  int32_t roomCount = 0;
};

// Whether the player's hint request is running, which makes "ActiveHint" the text.
enum class HintRequest { Idle, Running };

class HintTextData : public HOMDataTable<HintTextData, HintTextInfo> {
 public:
  HintTextData();
  void ParseEntry(const script::LuaObject& entry) override;

  // The text key of a hint: the name itself without a record; "ActiveHint" while a request
  // runs; else the text of the highest-numbered keyword condition that holds (with a save
  // store); else the text of the lowest-numbered room key naming roomName, the name of the
  // asking room's record (empty when it has none); else "DefaultDesc".
  std::string GetHintText(const std::string& name, HintRequest request,
                          const std::string& roomName) const;
};

// One step of the game's next-step hints.
struct GlobalHintInfo {
  // The base of the text key, and the record's name.
  std::string hint;
  // Inventory item shown with the text while the player holds it.
  std::string item;
  std::string actions;
  // Active only in this chapter.
  std::string chapter;
  // Version tag list that must match the active tags.
  std::string version;
  // Complex-logic expression that must hold in the current room.
  std::string condition;
  // The checkpoint that alone decides the hint's activity.
  std::string checkpoint;
  // The entry's position in the Lua table from 0, entries dropped before it counted.
  int32_t index = 0;
  // Keyword conditions that must all hold; once any excluding one holds, the hint is finished.
  std::vector<std::string> includeKeywords;
  std::vector<std::string> excludeKeywords;
  // Rooms in which "Actions" run; empty: any room.
  std::vector<std::string> actionRooms;
};

class ChapterData;

// The global hints in file order with a cursor on the current step. A later hint of a name
// already stored is in the list only.
class GlobalHintData : public FileOrderedTable<GlobalHintData, GlobalHintInfo> {
 public:
  // The current chapter comes from ChapterData::Instance, asked when first needed.
  GlobalHintData();
  // Asks the given chapter table, which must outlive this one.
  explicit GlobalHintData(const ChapterData& chapters);

  void LoadData() override;

  // The hint at position i of the file-order list, or null outside it.
  const GlobalHintInfo* GetByIndex(int i) const;
  // Moves the cursor to i when it lies in the list; answers the list's length.
  int SetCursor(int i);
  int GetCursor() const { return cursor_; }
  int ListCount() const { return static_cast<int>(InFileOrder().size()); }
  // Whether any loaded hint names a chapter.
  bool UsesChapters() const { return usesChapters_; }

  // The first active hint from the cursor to the end of the list; the cursor then moves to its
  // index when that lies in the list. Null when none is active;
  // a call made while a walk runs logs FATAL and finds nothing.
  const GlobalHintInfo* FindActive();
  // The activity test of one hint: version, then checkpoint (whose answer is final), chapter,
  // condition, and the keyword lists when a save store exists. A finished hint (its checkpoint
  // answering no, or an excluding keyword holding) moves a cursor standing at it one past it.
  bool IsActive(const GlobalHintInfo& hint);

 private:
  const ChapterData& Chapters() const;
  bool CheckpointActive(const GlobalHintInfo& hint);
  void PassFinished(const GlobalHintInfo& hint);

  int32_t cursor_ = 0;
  bool usesChapters_ = false;
  bool walking_ = false;
  const ChapterData* chapters_ = nullptr;
};

// A goal shown in the journal, started and done by checkpoints or by keywords.
struct GoalInfo {
  static constexpr int32_t kNoDifficulty = 4;

  std::string name;
  std::string group;
  std::string image;
  // "easy" 0, "medium" 1, "hard" 2, "insane" 3, any other word 0; kNoDifficulty when not given.
  int32_t difficulty = kNoDifficulty;
  // The goal manager's: 0 not available, 1 available (after loading), 2 started, 3 done.
  int32_t state = 1;
  std::string subgame;
  std::string chapter;
  std::vector<std::string> startCheckpoints;
  std::vector<std::string> doneCheckpoints;
  std::vector<std::string> includeKeywords;
  std::vector<std::string> excludeKeywords;
  // Started and done by checkpoints rather than by keywords.
  bool usesCheckpoints = false;
};

// The goals of one group name (compared without case), in file order.
struct GoalGroupInfo {
  std::string name;
  // 0, 1, 2 ... in the order in which groups first appear in the file.
  int32_t id = 0;
  // The goal manager's, from its goals; 1 after loading.
  int32_t state = 1;
  std::vector<std::unique_ptr<GoalInfo>> goals;
};

// Goal groups by name; the goals themselves by name through FindGoal.
class GoalData : public HOMDataTable<GoalData, GoalGroupInfo> {
 public:
  GoalData();
  void LoadData() override;

  // A goal by name (the first of a name); Find answers a group.
  GoalInfo* FindGoal(const std::string& name) const { return goals_.Find(name); }
  // Whether any goal uses checkpoints.
  bool UsesCheckpoints() const { return usesCheckpoints_; }

 private:
  void ReadGoal(const script::LuaObject& entry);

  num::NamedSet<GoalInfo> goals_{num::EntryOwnership::kBorrowed};
  int32_t nextGroupId_ = 0;
  bool usesCheckpoints_ = false;
};

struct ChapterInfo {
  std::string name;
  std::string description;
  std::string image;
  std::string video;
  std::string sound;
  std::string cutscene;
  std::string room;
  // Global hint made current when the chapter starts.
  std::string globalHint;
  std::string goal;
  std::string actions;
  std::string endActions;
  std::string cheatActions;
  std::string group;
  // Items with counts the player must hold on reaching the chapter: "name[count]".
  num::HashedValueList gainItems;
  // Items that must be used up on reaching the chapter.
  num::StringList usedItems;
  // Keywords with the levels that reach the chapter: "name[level]".
  num::HashedValueList keywords;
  bool collectorsEdition = false;
  // The group's case-insensitive name hash; 0 without a group.
  uint32_t groupHash = 0;
  // The position in the file-order list.
  int32_t index = 0;
};

// How IsCurrentChapter compares: the chapter itself, or any chapter of its group too.
enum class ChapterMatch { Exact, SameGroup };

// A later chapter of a name already stored is dropped whole.
class ChapterData : public FileOrderedTable<ChapterData, ChapterInfo> {
 public:
  ChapterData();
  void ParseEntry(const script::LuaObject& entry) override;

  // Null without a save store or chapters. The profile's string "chapter_info"/"current" when
  // it names a chapter; else, walking in file order, the last chapter before the first whose
  // "Keywords" are not all reached (the first chapter when that is it; the last when all are).
  const ChapterInfo* GetCurrentChapter() const;
  // The chapter the profile's string "chapter_info"/"current" names; null without a save store,
  // before any chapter was recorded or when the name is no chapter's.
  const ChapterInfo* GetRecordedChapter() const;
  // False for an unknown name; true for the current chapter and, with SameGroup, for a chapter
  // sharing the current one's non-empty group.
  bool IsCurrentChapter(const std::string& name, ChapterMatch match) const;
  // Both chapters exist and their groups are one; two chapters without a group count as one.
  bool SameGroup(const std::string& nameA, const std::string& nameB) const;
};

}  // namespace hom
