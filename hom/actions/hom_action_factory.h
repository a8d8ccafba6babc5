#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace hom {

class ActionData;
class HOMAction;
class HOMItem;
class HOMRoom;
struct ActionInfo;

// Makes one action of a keyword's class for the target item (may be null), the record the
// action reads its parameters from, and the room; null when it makes none.
using ActionCreator = std::unique_ptr<HOMAction> (*)(HOMItem* target, const ActionInfo* record,
                                                     HOMRoom* room);

using ActionList = std::vector<std::unique_ptr<HOMAction>>;

// The tokens of an action string, in string order: split at blanks, commas and semicolons, a
// bracketed section ("[]", "{}" or "()") keeping its separators, each token trimmed.
std::vector<std::string> SplitActionString(const std::string& text);

// Turns the tokens of action strings into actions: a token names a list of the actions table or
// is one inline action KEYWORD[$ItemID|Var1|Var2|Var3]. Keywords are found without regard to
// case. The framework's keywords are listed by the constructor; the game adds its own from its
// registration phase. Faults in the data are log lines; nothing is thrown. Main thread only.
class HOMActionFactory {
 public:
  // Whether Register replaces a keyword already registered.
  enum class Replace { kKeepFirst, kReplace };

  // Built on first use with the process's actions table.
  static HOMActionFactory& Instance();

  // Holds the framework's keywords. Lists come from the table given (which outlives the
  // factory), or from ActionData::Instance when first needed when none is given.
  explicit HOMActionFactory(const ActionData* table = nullptr);
  HOMActionFactory(const HOMActionFactory&) = delete;
  HOMActionFactory& operator=(const HOMActionFactory&) = delete;

  // A keyword already registered keeps its first creator unless asked to replace it.
  void Register(const std::string& keyword, ActionCreator creator, Replace replace);
  void Unregister(const std::string& keyword);
  void Clear();
  // Back to the framework's own keywords, so that the next run's game registers its own anew.
  // From the system options' shutdown.
  void Reset();
  // Whether the keyword has an entry, with or without a creator.
  bool HasKeyword(const std::string& keyword) const;
  // The framework's keywords in registration order: the families', then the logic tests
  // (RegisterLogicActions), the version test and complex logic.
  static std::vector<std::string> FrameworkKeywords();

  // Appends the actions of one token to the list and returns it; the caller owns them. A list
  // of the table builds one action per record in table order, each with its own target (found
  // in the room or its neighbours) and delay; an inline action owns its record. Records whose
  // keyword has no creator build nothing ("none" and "nil" silently).
  ActionList& CreateActions(ActionList& out, const std::string& token, HOMRoom* room,
                            HOMItem* defaultItem);
  // The record of an inline token; never delayed. Null for an empty token.
  static std::unique_ptr<ActionInfo> ParseAction(const std::string& token);
  // Appends copies of the records the token stands for and answers their number.
  int ExpandActionInfos(const std::string& token, std::vector<ActionInfo>& out);

 private:
  struct Entry {
    std::string keyword;
    ActionCreator creator;
  };

  void RegisterFrameworkKeywords();
  const ActionData& Table();
  // Builds one record's action; null (with its log line) when it builds none.
  std::unique_ptr<HOMAction> CreateAction(const ActionInfo& record, HOMRoom* room,
                                          HOMItem* defaultItem);

  const ActionData* table_;
  num::NamedSet<Entry> entries_;
};

}  // namespace hom
