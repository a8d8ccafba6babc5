/*
 * Passes level changes to the process-wide unlock list, turning the notice into its flag.
 */
#include "ui/ui_level_gate.h"

namespace ui {

UILevelGate& UILevelGate::Instance() {
  static UILevelGate gate(UIUnlockList::Instance());
  return gate;
}

void UILevelGate::SetLevel(int level, UnlockNotice notice) { list_.Update(level, notice == UnlockNotice::kNotify); }

}  // namespace ui
