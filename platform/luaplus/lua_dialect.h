#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
  // Locals of `repeat` bodies that the text declares under another name: (text's, source's).
  std::vector<std::pair<std::string, std::string>> renamedLocals;
};

DialectTranslation TranslateDialect(const char* source, size_t size);

// Whether the bytes are a precompiled chunk (Lua's "\033Lua" mark) rather than source text.
bool IsPrecompiledChunk(const char* source, size_t size);

// Lua's message about the translated text with each renamed local named as in the source.
std::string RestoreLocalNames(const DialectTranslation& translation, std::string message);

}  // namespace luaplus
