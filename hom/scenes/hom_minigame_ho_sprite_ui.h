#pragma once

#include <string>
#include <vector>

#include "hom/scenes/hom_minigame_ho_ui.h"

namespace hom {

// A find-list UI showing each entry as its item's small icon instead of its name ("ui_hosprite"):
// in the list form the icons fill the list's one row, in the scroll-list form the sprite scroll
// list "ho_sprite_scrolllist" keeps one item per listed entry, in step with the entries rather
// than rebuilt. The icon an item is flying to stays transparent until the flight has landed.
class HOMHOSpriteUI : public HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;

  bool LoadPanel() override;
  // Only the scroll list's touch-scroll control follows the lock.
  void LockButtons(bool locked) override;
  bool UsesEntryColours() const override { return false; }
  void SetupEntryWidget(ui::UIWidget* itemWidget, const HOMMinigameListEntry* entry) override;
  void FillListWidget(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
  void FillScrollList(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;

 protected:
  // The icon's packed colour: transparent while its item flies to it (unless found entries
  // stay shown), else the entry's.
  uint32_t IconColour(const HOMMinigameListEntry& entry);
};

// The sprite UI whose entries are clicked to select them in the reverse find-list game
// ("ui_horeverse").
class HOMHOReverseUI : public HOMHOSpriteUI {
 public:
  using HOMHOSpriteUI::HOMHOSpriteUI;

  void Setup() override;
  void Release() override;
  bool ProvidesListClicks() const override { return true; }

  // Selects the entry in the game.
  virtual void OnEntryClicked(const HOMMinigameListEntry* entry);

 private:
  static void OnScrollItemSelected(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
  static void OnScrollItemReleased(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* userData);
};

// Puts "ui_hosprite" and "ui_horeverse" into the factory (kinds already there stay).
void RegisterSpriteFindListUIs(HOMMinigameUIFactory& factory);

}  // namespace hom
