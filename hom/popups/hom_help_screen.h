#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/reading_data.h"
#include "ui/widget_ref.h"

namespace gameflow {
class UIPopup;
}
namespace ui {
class UILayouts;
}

namespace hom {

class HOMPopupManager;

// The game's paged help: the popup panel "ui/help.ui" shows one page of the table "Help" of
// "infos/help.lua" at a time (its title, text and image) with arrows to the next and previous
// pages and a close button. A page may name a layout of its own (loaded into the panel's child
// "Layouts"), whose numbered text and image widgets ("text1", "image1", …) show the page's entry
// and its extra entries of the same title. The popup is registered blocking, so the popup
// manager counts it while it shows.
//
// One screen per process, made on first use through the system options' CreateHelpScreen, loaded
// then and kept until the system options' shutdown deletes it. A panel that does not load leaves
// the screen without widgets: pages still turn, nothing shows. Main thread only.
class HOMHelpScreen {
 public:
  // The screen, made and loaded now when there is none; null without system options.
  static HOMHelpScreen* Instance();
  // Deletes the process's screen.
  static void ResetInstance();

  // Over the process's popup manager and help table, fetched when first needed.
  HOMHelpScreen();
  // Over that popup manager and table, which must outlive the screen.
  HOMHelpScreen(HOMPopupManager& popups, const HelpData& table);
  // Unhooks the panel's buttons and the popup manager.
  virtual ~HOMHelpScreen();
  HOMHelpScreen(const HOMHelpScreen&) = delete;
  HOMHelpScreen& operator=(const HOMHelpScreen&) = delete;

  // Registers the popup, finds its widgets, hooks its buttons and loads the table's layouts.
  void Load();
  // The pages become a copy of the table's.
  void ResetPages();

  // The page of that record (matched by its entry), else the current page.
  void ShowPageOf(const HelpInfo& page);
  // The page of that title (case as the table compares), else the current page.
  void ShowPageNamed(const std::string& title);
  // Opens the popup on the page of that index, clamped to the pages.
  void ShowPage(int index);
  void ShowFirst() { ShowPage(0); }
  void ShowCurrent() { ShowPage(current_); }
  // With wrap on, the next arrow turns from the last page to the first; previous still stops.
  void SetWrap(bool on) { wrap_ = on; }
  void Close();
  void NextPage();
  void PreviousPage();
  // Shows the current page in the panel; nothing when the index is outside the pages.
  void Refresh();

  virtual std::string GetPanelName() const { return "help"; }
  virtual std::string GetNextArrowName() const { return "rightarrow"; }
  virtual std::string GetPreviousArrowName() const { return "leftarrow"; }
  virtual std::string GetCloseButtonName() const { return "close_button"; }
  virtual std::string GetTitleName() const { return "title"; }
  virtual std::string GetTextName() const { return "text"; }
  virtual std::string GetImageName() const { return "image"; }

  int GetCurrentIndex() const { return current_; }
  size_t GetPageCount() const { return pages_.size(); }
  bool GetWrap() const { return wrap_; }
  ui::UIWidget* GetRoot() const { return root_; }
  ui::UILayouts* GetLayouts() const { return layouts_.get(); }

 private:
  HOMPopupManager& Popups();
  const HelpData& Table();
  void HookButtons();
  // Fills the shown layout's numbered widgets from the page and its extra entries; whether any
  // of them exists.
  bool FillNumberedWidgets(const HelpInfo& page);

  HOMPopupManager* popups_ = nullptr;
  const HelpData* table_ = nullptr;
  gameflow::UIPopup* popup_ = nullptr;
  std::unique_ptr<ui::UILayouts> layouts_;
  ui::WidgetRef root_;
  ui::WidgetRef nextArrow_;
  ui::WidgetRef previousArrow_;
  ui::WidgetRef closeButton_;
  ui::WidgetRef title_;
  ui::WidgetRef text_;
  ui::WidgetRef image_;
  int current_ = 0;
  bool wrap_ = false;
  std::vector<HelpInfo> pages_;
};

}  // namespace hom
