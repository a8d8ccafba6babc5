#include "core/evaluate_logic.h"

#include <climits>

#include "core/string_utils.h"

namespace util {

namespace {

constexpr int kNoValue = INT_MIN;  // an empty term or group: contributes nothing
constexpr int kError = -1;
// Groups nest at most this deep; deeper texts are refused rather than risk the stack.
constexpr int kMaxDepth = 256;

enum class Op { None, And, Or };

// Splits one term at its first operator and asks the callback; kNoValue for an empty term.
int EvaluateTerm(const std::string& term, LogicTermCallback callback, void* userData) {
  if (term.empty()) return kNoValue;
  int code = LOGIC_NONE;
  size_t opPos = std::string::npos;
  size_t opLen = 0;
  for (size_t i = 0; i < term.size(); ++i) {
    const char c = term[i];
    const bool nextIsEqual = i + 1 < term.size() && term[i + 1] == '=';
    if (c == '<' || c == '>') {
      code = nextIsEqual ? (c == '<' ? LOGIC_LESS_EQUAL : LOGIC_GREATER_EQUAL)
                         : (c == '<' ? LOGIC_LESS : LOGIC_GREATER);
      opLen = nextIsEqual ? 2 : 1;
    } else if (c == '!') {
      if (!nextIsEqual) return kError;
      code = LOGIC_NOT_EQUAL;
      opLen = 2;
    } else if (c == '=') {
      code = LOGIC_EQUAL;
      opLen = 1;
    } else {
      continue;
    }
    opPos = i;
    break;
  }
  std::string left = term;
  std::string right;
  if (opPos != std::string::npos) {
    right = term.substr(opPos + opLen);
    if (right.empty()) return kError;
    if (opPos > 0) left = term.substr(0, opPos);
  }
  left = Trim(left);
  right = Trim(right);
  if (left.empty()) return kNoValue;
  return callback(left, code, right, userData);
}

class Evaluator {
 public:
  Evaluator(const std::string& text, LogicTermCallback callback, void* userData)
      : text_(text), callback_(callback), userData_(userData) {}

  // Evaluates one level from the current position; nested levels share the position.
  int EvaluateLevel(int depth);

 private:
  struct Level {
    int result = kNoValue;
    Op pending = Op::None;
    Op next = Op::None;
    bool negate = false;
    size_t termStart = 0;
  };

  bool ShortCircuits(const Level& level) const {
    return (level.result == 0 && level.pending == Op::And) ||
           (level.result == 1 && level.pending == Op::Or);
  }
  static void Combine(Level& level, int value);
  // Ends the term that runs to pos_; false on an error. allowEmpty marks the places where an
  // empty term is fine (before a closing ')' and right after a group).
  bool EndTerm(Level& level, bool allowEmpty);
  // The text ended at pos_ inside the current term: ends it and answers the level's value.
  int EndOfText(Level& level, bool nested, bool afterGroup);
  bool SkipGroup();
  bool SkipSection(char open, char close);

  const std::string& text_;
  LogicTermCallback callback_;
  void* userData_;
  size_t pos_ = 0;
};

void Evaluator::Combine(Level& level, int value) {
  if (level.negate) {
    if (value == 0 || value == 1) value = 1 - value;
    level.negate = false;
  }
  switch (level.pending) {
    case Op::And:
      level.result = (level.result == 1 && value == 1) ? 1 : 0;
      break;
    case Op::Or:
      level.result = (level.result == 1 || value == 1) ? 1 : 0;
      break;
    case Op::None:
      level.result = value;
      break;
  }
}

bool Evaluator::EndTerm(Level& level, bool allowEmpty) {
  if (ShortCircuits(level)) {
    level.negate = false;
  } else {
    const std::string term = text_.substr(level.termStart, pos_ - level.termStart);
    const int value = EvaluateTerm(term, callback_, userData_);
    if (value == kError) return false;
    if (value == kNoValue) {
      if (!allowEmpty) return false;
    } else {
      Combine(level, value);
    }
  }
  ++pos_;
  level.pending = level.next;
  level.termStart = pos_;
  return true;
}

int Evaluator::EndOfText(Level& level, bool nested, bool afterGroup) {
  if (nested) return kError;  // the group is not closed
  if (!EndTerm(level, afterGroup)) return kError;
  return level.result;
}

// Moves past a section that began at pos_ - 1; false when the text ends inside it.
bool Evaluator::SkipSection(char open, char close) {
  int depth = 1;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == open) ++depth;
    if (c == close && --depth == 0) return true;
    ++pos_;
  }
  return false;
}

// pos_ is at a '('; moves to its matching ')'.
bool Evaluator::SkipGroup() {
  int depth = 0;
  for (; pos_ < text_.size(); ++pos_) {
    if (text_[pos_] == '(') ++depth;
    if (text_[pos_] == ')' && --depth == 0) return true;
  }
  return false;
}

int Evaluator::EvaluateLevel(int depth) {
  if (depth > kMaxDepth) return kError;
  const bool nested = depth > 0;
  Level level;
  level.termStart = pos_;
  bool afterGroup = false;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    const bool last = pos_ + 1 == text_.size();
    if (c == '[' || c == '{') {
      if (last) return kError;
      ++pos_;
      if (!SkipSection(c, c == '[' ? ']' : '}')) return kError;
      ++pos_;
      // A section closing on the last character ends the term there.
      if (pos_ == text_.size()) return EndOfText(level, nested, afterGroup);
      continue;
    }
    if (c == '!' && !last && text_[pos_ + 1] == '=') {
      pos_ += 2;
      if (pos_ == text_.size()) return EndOfText(level, nested, afterGroup);
      continue;
    }
    if (c == '!') {
      if (last || level.negate) return kError;
      level.negate = true;
      ++pos_;
      level.termStart = pos_;
      continue;
    }
    if (c == '&' || c == '|') {
      level.next = c == '&' ? Op::And : Op::Or;
      if (!EndTerm(level, afterGroup)) return kError;
      afterGroup = false;
      continue;
    }
    if (c == '(') {
      if (last) return kError;
      if (ShortCircuits(level)) {
        if (!SkipGroup()) return kError;
        level.negate = false;
      } else {
        ++pos_;
        const int value = EvaluateLevel(depth + 1);
        if (value == kError || value == kNoValue) return kError;
        Combine(level, value);
      }
      // pos_ is now on the group's ')'.
      ++pos_;
      level.pending = level.next;
      level.termStart = pos_;
      afterGroup = true;
      continue;
    }
    if (c == ')') {
      if (!nested) return kError;
      if (!EndTerm(level, true)) return kError;
      --pos_;  // leave the ')' for the caller
      return level.result;
    }
    ++pos_;
    if (last) return EndOfText(level, nested, afterGroup);
  }
  return nested ? kError : level.result;
}

}  // namespace

int EvaluateLogic(const std::string& expression, LogicTermCallback callback, void* userData,
                  const std::string& replacements) {
  if (expression.empty() || !callback) return kError;
  std::string text = expression;
  for (size_t i = 0; i + 1 < replacements.size(); i += 2) {
    for (char& c : text) {
      if (c == replacements[i]) c = replacements[i + 1];
    }
  }
  Evaluator evaluator(text, callback, userData);
  const int result = evaluator.EvaluateLevel(0);
  return result == kNoValue ? kError : result;
}

}  // namespace util
