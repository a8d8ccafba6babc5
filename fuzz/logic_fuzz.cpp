// libFuzzer target: any text as a logic expression; with terms that answer -1, 0 or 1, the
// result is always one of those.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/evaluate_logic.h"

namespace {

// A term's answer follows from its text, so that runs repeat.
int Term(const std::string& left, int op, const std::string& right, void*) {
  const size_t mix = left.size() * 3 + right.size() + static_cast<size_t>(op);
  return static_cast<int>(mix % 3) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the character replacements.
  static const char* const kReplacements[] = {"", "^|", "+&", "^|+&"};
  const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const int result = util::EvaluateLogic(text, Term, nullptr, kReplacements[bytes[0] % 4]);
  if (result < -1 || result > 1) std::abort();
  return 0;
}
