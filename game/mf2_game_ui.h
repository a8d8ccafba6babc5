#pragma once

#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

// The game's HUD in its first form: the in-game bar "gameui" (loaded hidden at start-up) shown
// while the game screen is, its inventory slots and page arrows run by the current inventory,
// its hint button asking the current room for a hint, and its help button opening the help
// screen at its first page. Main thread only.
class MF2GameUI : public hom::HOMGameUI {
 public:
  static constexpr const char* kPanel = "gameui";
  static constexpr const char* kHintButton = "hintbtn";
  static constexpr const char* kHelpButton = "helpbtn";

  // Shows the bar, binds its hint and help buttons and puts the inventory on its slots.
  void Enter() override;
  // The inventory catches up a deferred refresh.
  void Update(float dt) override;
  // Hides the bar.
  void Exit() override;

  // The bar while it is loaded; null otherwise.
  ui::UIWidget* GetPanel() const { return panel_.Get(); }

 private:
  ui::WidgetRef panel_;
};
