#pragma once

#include "ui/ui_unlock_list.h"

namespace ui {

// Whether raising the level tells the unlock list's callbacks of the widgets it unlocks.
enum class UnlockNotice { kSilent, kNotify };

// The interface's level filter as the tutorial sees it: widgets registered with the level from
// which they unlock, and one current level. The widgets and the level live in the process's
// unlock list (UIUnlockList), which the gate fronts, so the tutorial and the list never disagree
// and the UI's run reset, which empties the list, leaves no gated widget behind. Main thread only.
class UILevelGate {
 public:
  // The gate over the process's unlock list.
  static UILevelGate& Instance();
  explicit UILevelGate(UIUnlockList& list) : list_(list) {}
  UILevelGate(const UILevelGate&) = delete;
  UILevelGate& operator=(const UILevelGate&) = delete;

  // The widget is gated from the entry's level on, locked and unlocked as the entry says (greyed,
  // deactivated, hidden). Ignored without a widget.
  void Register(const UIUnlockList::Entry& entry) { list_.Add(entry); }
  // Unlocks every widget registered at the level or below (all of them for -1) and locks the
  // others; with kNotify the list's callbacks hear of each widget unlocked while the level rises.
  // The level becomes the current one, but -1 replaces only a current level of -1.
  void SetLevel(int level, UnlockNotice notice);
  int GetLevel() const { return list_.GetCurrentLevel(); }

 private:
  UIUnlockList& list_;
};

}  // namespace ui
