#pragma once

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
// through the goal manager's started and completed listeners. Main thread only.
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

  ~MF2GameUI() override;

  // Shows the bar, binds its buttons, puts the inventory on its slots, listens to the goal
  // manager and recomputes the goals.
  void Enter() override;
  // The inventory catches up a deferred refresh; changed goals refresh the goal text.
  void Update(float dt) override;
  // Hides the bar.
  void Exit() override;

  // The bar while it is loaded; null otherwise.
  ui::UIWidget* GetPanel() const { return panel_.Get(); }

 private:
  static void OnGoalsChanged(hom::GoalInfo* goal, void* user);
  void RefreshGoalText();
  void StopListening();

  ui::WidgetRef panel_;
  // The goal manager told of this HUD, to be untold; compared only, never called through.
  const HOMGoalManager* listening_ = nullptr;
  bool goalsChanged_ = false;
};

// The help screen at its first page (the HUD's help button and the in-game menu).
void OpenHelpScreen();
