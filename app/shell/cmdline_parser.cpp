/*
 * Turns a command line into values stored in the declared options and a queue of errors. Options
 * must be declared with AddOption before Parse, which matches tokens against them and gives each
 * the fixed number of tokens that follow it. Errors wait in the order found until PopError or
 * ReportErrors takes them out.
 */
#include "app/shell/cmdline_parser.h"

#include <memory>

#include "core/log.h"
#include "core/string_utils.h"

namespace {

constexpr char kBlanks[] = " \t";
// Open and close characters: a section in double or single quotes stays one token.
constexpr char kQuotePairs[] = "\"\"''";

// A value without its enclosing quotes. Only quotes around at least one character come off: a
// pair with nothing between them, or a lone quote character, stays as it is.
std::string Unquoted(const std::string& value) {
  // Both ends must be the same quote character, so "800' keeps its quotes while '800' becomes 800.
  const bool quoted = value.size() >= 3 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

const char* ErrorText(int code) {
  switch (code) {
    case CmdLineParser::kUnrecognizedParameter: return "Unrecognized parameter";
    case CmdLineParser::kNotEnoughArguments: return "Not enough arguments";
    case CmdLineParser::kInvalidArgument: return "Invalid argument";
    default: return "Unknown error";
  }
}

}  // namespace

bool CmdLineParser::AddOption(const std::string& name, int kind, int argumentCount) {
  if (kind != kTextOption && kind != kIntOption && kind != kFlagOption) return false;
  auto option = std::make_unique<CmdLineInfo>();
  option->name = name;
  option->kind = kind;
  option->argumentCount = argumentCount;
  return options_.Insert(name, std::move(option));
}

// At most one prefix comes off, and a token without one is looked up as it stands, so "size" finds
// the same option as "/size". A lone "/" or "-" is kept whole, and "--" falls through to the last
// branch and becomes "-".
CmdLineParser::CmdLineInfo* CmdLineParser::OptionOf(const std::string& token) const {
  std::string name = TrimLeft(token);
  if (name.size() > 1 && name[0] == '/') {
    name.erase(0, 1);
  } else if (name.size() > 2 && name.compare(0, 2, "--") == 0) {
    name.erase(0, 2);
  } else if (name.size() >= 2 && name[0] == '-') {
    name.erase(0, 1);
  }
  return name.empty() ? nullptr : options_.Find(name);
}

bool CmdLineParser::Parse(const std::string& commandLine) {
  const std::vector<std::string> tokens = Tokenize(commandLine, kBlanks, true, kQuotePairs);
  if (tokens.empty()) {
    AddError(kNoArguments, std::string(), -1);
    return false;
  }
  const int count = static_cast<int>(tokens.size());
  for (int i = 0; i < count; ++i) {
    CmdLineInfo* option = OptionOf(tokens[i]);
    if (!option) {
      AddError(kUnrecognizedParameter, tokens[i], i);
      continue;
    }
    const int wanted = option->argumentCount > 0 ? option->argumentCount : 0;
    // The last value would sit at i + wanted, which must be a valid index. With "/size 800" and
    // two values wanted, 0 + 2 >= 2 records the error; 800 is then read as an option name of its
    // own.
    if (wanted > 0 && i + wanted >= count) {
      AddError(kNotEnoughArguments, tokens[i], i);
      continue;
    }
    for (int k = i + 1; k <= i + wanted; ++k) {
      const std::string value = Unquoted(tokens[k]);
      if (value.empty()) {
        AddError(kInvalidArgument, value, k);
        return false;
      }
      if (option->kind == kTextOption) {
        option->texts.push_back(value);
      } else if (option->kind == kIntOption) {
        const bool number = IsNumber(value, false, false);
        // A value that is not a number still takes its place as 0, so later values keep their
        // index: "/size abc 600" stores 0 and 600, and GetInt at index 0 gives 0, not the default.
        option->ints.push_back(number ? ReadInt(value) : 0);
        if (!number) AddError(kInvalidArgument, value, -1);
      }
    }
    if (option->kind == kFlagOption) option->flag = true;
    // Steps over the values just taken, so they are not read as options.
    i += wanted;
  }
  // Errors left from an earlier Parse count too, since the list is not cleared here.
  return errors_.empty();
}

int CmdLineParser::GetInt(const std::string& name, int defaultValue, int index) const {
  const CmdLineInfo* option = options_.Find(name);
  if (!option || option->kind != kIntOption || index < 0) return defaultValue;
  if (static_cast<size_t>(index) >= option->ints.size()) return defaultValue;
  return option->ints[index];
}

void CmdLineParser::AddError(int code, const std::string& token, int position) {
  errors_.push_back({code, token, position});
}

bool CmdLineParser::PopError(std::string& text) {
  if (errors_.empty()) return false;
  // Copied, because the erase below destroys the element.
  const CmdLineError error = errors_.front();
  errors_.erase(errors_.begin());
  if (error.code == kNoArguments) {
    text = "No command line arguments";
    return true;
  }
  text = ErrorText(error.code);
  if (!error.token.empty()) text += " '" + error.token + "'";
  if (error.position >= 0) text += FormatString(" at position %d", error.position);
  return true;
}

bool CmdLineParser::ReportErrors() {
  if (errors_.empty()) return false;
  LOG_WARNING("Invalid command line parameters!!");
  std::string text;
  while (PopError(text)) LOG_WARNING("  * " << text);
  return true;
}
