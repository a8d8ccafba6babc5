#pragma once

#include <string>

namespace util {

// Operator codes handed to a term callback.
enum LogicOperator {
  LOGIC_NONE = 0,           // a bare term; the right operand is empty
  LOGIC_EQUAL = 1,          // =
  LOGIC_GREATER = 2,        // >
  LOGIC_LESS = 3,           // <
  LOGIC_GREATER_EQUAL = 4,  // >=
  LOGIC_LESS_EQUAL = 5,     // <=
  LOGIC_NOT_EQUAL = 6,      // !=
};

// Answers 1 (true), 0 (false) or -1 (error) for one term.
using LogicTermCallback = int (*)(const std::string& left, int op, const std::string& right,
                                  void* userData);

// Evaluates a logic text such as "KEY1 & !(KEY2 | COUNT>=3)" strictly left to right (no
// precedence between & and |), short-circuiting terms that cannot change the result.
// replacements holds (from, to) character pairs applied first, e.g. "^|".
// Returns 1, 0, or -1 for a syntax error; a single term's value is passed through.
int EvaluateLogic(const std::string& expression, LogicTermCallback callback, void* userData,
                  const std::string& replacements = "");

}  // namespace util
