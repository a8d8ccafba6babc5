/*
 * Keeps one set of slots, built on first use; a reset assigns over it, so references stay valid.
 */
#include "hom/sys_opt_hooks.h"

namespace hom {

SysOptHooks& SysOptHooks::Instance() {
  static SysOptHooks hooks;
  return hooks;
}

void SysOptHooks::Reset() { Instance() = SysOptHooks(); }

void SysOptHooks::RegisterMinigameSaveKind(const std::string& kind) const {
  if (registerMinigameSaveKind) registerMinigameSaveKind(kind);
}

}  // namespace hom
