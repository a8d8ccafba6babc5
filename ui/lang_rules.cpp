/*
 * Holds the one process-wide Rules object, made on first call.
 */
#include "ui/lang_rules.h"

namespace lang {

Rules& Rules::Instance() {
  static Rules rules;
  return rules;
}

}  // namespace lang
