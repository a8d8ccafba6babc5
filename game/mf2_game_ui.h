#pragma once

#include <string>

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

class HOMGoalManager;
namespace hom {
struct GoalInfo;
}
namespace ui {
class UIWidget;
}

// The game's HUD: the in-game bar "gameui" (loaded hidden at start-up) shown while the game
// screen is, its inventory slots and page arrows run by the current inventory, its hint button
// asking the game screen for a hint (the room's, else the global hint), its help button opening
// the help screen at its first page, its journal button opening the journal, its map button
// opening the map, its menu button opening the in-game menu "pause", and the goal in progress
// named in "current_goal" (the goal's name + "_shortdesc", else "NO_GOALS_TXT"), kept up to date
// through the goal manager's started and completed listeners. Its message tip "panel_tooltip"
// shows the room's messages and the tips of what the player points at for a while, fading in
// and out. Main thread only.
class MF2GameUI : public hom::HOMGameUI {
 public:
  static constexpr const char* kPanel = "gameui";
  static constexpr const char* kHintButton = "hintbtn";
  static constexpr const char* kHelpButton = "helpbtn";
  static constexpr const char* kJournalButton = "journalbtn";
  static constexpr const char* kMapButton = "mapbtn";
  static constexpr const char* kMenuButton = "menubtn";
  static constexpr const char* kGoalText = "current_goal";
  static constexpr const char* kNoGoalsKey = "NO_GOALS_TXT";
  static constexpr const char* kGoalKeySuffix = "_shortdesc";
  static constexpr const char* kTipPanel = "panel_tooltip";
  static constexpr const char* kTipText = "tooltip_text";

  ~MF2GameUI() override;

  // Shows the bar, binds its buttons, puts the inventory on its slots, listens to the goal
  // manager and recomputes the goals.
  void Enter() override;
  // The inventory catches up a deferred refresh; changed goals refresh the goal text.
  void Update(float dt) override;
  // Hides the bar.
  void Exit() override;

  // Replaces the message when there is none, when it keeps no time (duration below 0), when 99 %
  // of its time has passed, or when the priority is at least its priority; otherwise ignored.
  // The text (a string-table key or a shown text) stays for the duration, or until replaced
  // when the duration is 0 or less; an empty text clears the message.
  void ShowMessage(const std::wstring& text, float duration, int priority);
  void ShowMessageUtf8(const std::string& text, float duration, int priority);
  // Whether a message is held (it may still be fading in).
  bool HasMessage() const { return !message_.text.empty(); }
  // The message's text as set; empty when none.
  const std::wstring& GetMessage() const { return message_.text; }

  // The bar while it is loaded; null otherwise.
  ui::UIWidget* GetPanel() const { return panel_.Get(); }

 private:
  // A line of text on the screen for a while: empty text, priority, duration and elapsed time
  // of -1 when there is none; its panel's opacity follows it.
  struct TIP_INFO {
    std::wstring text;
    int priority = -1;
    float duration = -1.0f;
    float elapsed = -1.0f;
    float alpha = 0.0f;
  };

  static void OnGoalsChanged(hom::GoalInfo* goal, void* user);
  // The message's time runs (not while a popup holds the game); it ends after 99 % of its
  // duration, and its panel fades in at 1 and out at 2 per second.
  void UpdateMessage(float dt);
  void RefreshGoalText();
  void StopListening();

  ui::WidgetRef panel_;
  // The goal manager told of this HUD, to be untold; compared only, never called through.
  const HOMGoalManager* listening_ = nullptr;
  bool goalsChanged_ = false;
  TIP_INFO message_;
};

// The help screen at its first page (the HUD's help button and the in-game menu).
void OpenHelpScreen();
