#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"

class KeywordData;

namespace hom {

class ActionSequenceData;
class ActionTriggerData;
class ChapterData;
class CombinationData;
class FindingSink;
class HOMActionFactory;
class ItemData;
class ItemStateData;
class MinigameData;
class RecipeData;
class RoomData;

// The tables the keyword check reads, and the factory that expands action texts into their
// actions. All outlive the check.
struct KeywordCheckTables {
  const RoomData& rooms;
  const MinigameData& minigames;
  const ChapterData& chapters;
  const ItemData& items;
  const ItemStateData& itemStates;
  const CombinationData& combinations;
  const RecipeData& recipes;
  const ActionTriggerData& triggers;
  const ActionSequenceData& sequences;
  const KeywordData& keywords;
  HOMActionFactory& actions;

  // The process's tables and action factory.
  static KeywordCheckTables Process();
};

// What the keyword check makes of each action keyword's three operands: ignored, a keyword it
// sets, a keyword it tests, or an action text it may run (followed in turn). The table is
// fixed; the visited action names are shared by one top-level call, so that a list reached
// twice from one field is examined once and a list that runs itself ends the walk. Main thread
// only.
class HOMKeywordActionRoles {
 public:
  enum Role { kIgnored = 0, kSets = 1, kTests = 2, kRuns = 3 };
  // Whether the visited names are forgotten first (a new field) or kept (a nested text).
  enum class Visited { kClear, kKeep };

  static HOMKeywordActionRoles& Instance();
  HOMKeywordActionRoles();

  // Appends the keyword texts that the action text sets to set and those it tests to tested.
  void Follow(HOMActionFactory& actions, const std::string& text, std::vector<std::string>& set,
              std::vector<std::string>& tested, Visited visited);
  // For the run reset.
  void ForgetVisited() { visited_.Clear(); }

 private:
  struct ActionRoles {
    std::string keyword;
    Role roles[3];
  };

  void FollowAt(HOMActionFactory& actions, const std::string& text, std::vector<std::string>& set,
                std::vector<std::string>& tested, int depth);

  num::NamedSet<ActionRoles> roles_;
  num::NamedSet<std::string> visited_;
};

// The developers' keyword check: every keyword that the data sets or tests, followed through
// the action texts into the actions they run, compared. Construction runs the whole check;
// Report writes what it found. It reads data only. Main thread only.
class HOMKeywordsCheck {
 public:
  struct KeywordRecord {
    std::string name;
    int level = 1;
  };
  struct Error {
    std::string keyword;
    std::string message;
  };

  explicit HOMKeywordsCheck(const KeywordCheckTables& tables);

  // Writes the errors (BADDATA with badData, else WARNING), each also to the sink when given
  // ("keywords: " + keyword + " :: " + message), and consumes them; answers how many were
  // written.
  int Report(bool badData, FindingSink* sink = nullptr);

  void RecordSetKeyword(const std::string& text);
  void RecordTestKeyword(const std::string& text);
  void ScanActions(const std::string& text);

  const std::vector<Error>& GetErrors() const { return errors_; }
  // The highest level that something sets or tests the keyword to; 0 when nothing does.
  int GetSetLevel(const std::string& name) const;
  int GetTestedLevel(const std::string& name) const;

 private:
  void ScanTables();
  void Compare();

  const KeywordCheckTables tables_;
  std::vector<Error> errors_;
  num::NamedSet<KeywordRecord> setKeywords_;
  num::NamedSet<KeywordRecord> testedKeywords_;
  // Into testedKeywords_, in the order of the first mention.
  std::vector<KeywordRecord*> testedOrder_;
};

}  // namespace hom
