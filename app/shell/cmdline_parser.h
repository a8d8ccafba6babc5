#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"

// Reads the program's command line against declared options ("/size 800 600", "-size",
// "--size") and collects readable errors instead of stopping at the first.
class CmdLineParser {
 public:
  enum OptionKind { kTextOption = 0, kIntOption = 1, kFlagOption = 2 };
  enum ErrorCode {
    kNoArguments = 0,
    kUnrecognizedParameter = 1,
    kNotEnoughArguments = 2,
    kInvalidArgument = 3,
  };

  // A declared option and the values it received.
  struct CmdLineInfo {
    std::string name;
    int kind = kTextOption;
    int argumentCount = 0;
    std::vector<std::string> texts;  // a text option's values
    std::vector<int> ints;           // an integer option's values
    bool flag = false;               // a flag option: seen
  };

  struct CmdLineError {
    int code = kNoArguments;
    std::string token;
    int position = -1;  // the token's index, -1 when none
  };

  // Declares an option of kind 0 (texts), 1 (integers) or 2 (a flag) taking argumentCount values;
  // false for any other kind or a name already declared.
  bool AddOption(const std::string& name, int kind, int argumentCount);

  // True when no error was recorded. An empty value stops the parse at once with false; other
  // errors are collected and the rest of the line still parses.
  bool Parse(const std::string& commandLine);

  // The option's value at that index when it is an integer option that received more than
  // index values; otherwise the default.
  int GetInt(const std::string& name, int defaultValue, int index) const;
  // Null for an undeclared name; names ignore case.
  const CmdLineInfo* FindOption(const std::string& name) const { return options_.Find(name); }

  // Takes the first error out and writes its text; false when none is left.
  bool PopError(std::string& text);
  // Logs every error as a WARNING line, after a heading line; whether there was any.
  bool ReportErrors();

 private:
  void AddError(int code, const std::string& token, int position);
  // The option a token names, after its "/", "--" or "-" prefix; null when none.
  CmdLineInfo* OptionOf(const std::string& token) const;

  num::NamedSet<CmdLineInfo> options_;
  std::vector<CmdLineError> errors_;
};
