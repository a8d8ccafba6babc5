#pragma once

#include <cstddef>
#include <string>

namespace luaplus {

// Our scripts may use `continue` in loops and the integer operators `&`, `|`, `^^` (exclusive
// or), `<<` and `>>`, binding as in Lua 5.3 (`|` loosest, then `^^`, `&`, the shifts; all tighter
// than comparisons and looser than `..`). The translation turns them into standard Lua 5.1 that
// keeps every token on its original line, so Lua's error messages name the right line.
struct DialectTranslation {
  // False: the source has none of the forms and is to be loaded as it is.
  bool changed = false;
  // The translated chunk reads the operator functions from its arguments (PushBitOperators).
  bool usesBitOperators = false;
  std::string text;
  // A syntax error in Lua's own wording, with the original line number; empty when none.
  std::string error;
};

DialectTranslation TranslateDialect(const char* source, size_t size);

}  // namespace luaplus
