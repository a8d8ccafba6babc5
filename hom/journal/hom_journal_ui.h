#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widget_ref.h"

namespace gameflow {
class UIPopup;
}

namespace hom {

class HOMJournalUI;
class HOMPopupManager;

// One tab of the journal screen: a page widget shown while the tab is current, a tab button
// that selects it and a close button that closes the journal, all found by name in the journal
// panel (any may be missing). Owned by its screen; the callbacks it sets on its buttons go with
// it. Main thread only.
class HOMJournalTabUI {
 public:
  // Whether the tab told of a hiding is the screen's current tab.
  enum class WasCurrent { kNo, kYes };

  // root: the journal panel (may be null).
  HOMJournalTabUI(HOMJournalUI& screen, ui::UIWidget* root);
  virtual ~HOMJournalTabUI();
  HOMJournalTabUI(const HOMJournalTabUI&) = delete;
  HOMJournalTabUI& operator=(const HOMJournalTabUI&) = delete;

  // The page widget shows; the tab button hides while the tab has one.
  virtual void Show(const std::string& id, int page);
  // OnHide as the current tab; the page widget hides and the tab button shows.
  virtual void Hide();
  virtual void OnHide(WasCurrent /*wasCurrent*/) {}
  virtual void Update(float /*dt*/) {}
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOver(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderEffect(const Vec2& /*origin*/, float /*scale*/) {}
  // Finds the page widget, the tab button and the close button, and hooks the buttons' left
  // button release. Nothing without a root.
  virtual void BindWidgets();
  // A busy tab holds tab switches and its close button back (a page flipping, say).
  virtual bool IsBusy() { return false; }
  virtual std::string GetJournalName() const { return "journal"; }
  virtual std::string GetPanelName() const { return "journal"; }
  virtual std::string GetTabName() const = 0;
  virtual std::string GetButtonName() const = 0;
  virtual std::string GetPageName() const = 0;
  virtual bool HasTabButton() const { return true; }
  // Selects this tab on the screen.
  virtual void OnTabClicked();
  // Closes the journal unless the screen's current tab is busy.
  virtual void OnCloseClicked();

  HOMJournalUI& GetScreen() const { return screen_; }
  ui::UIWidget* GetRoot() const { return root_; }
  ui::UIWidget* GetPage() const { return page_; }
  ui::UIWidget* GetTabButton() const { return tabButton_; }
  ui::UIWidget* GetCloseButton() const { return closeButton_; }

 private:
  void ShowTabButton(bool on);

  HOMJournalUI& screen_;
  ui::WidgetRef root_;
  ui::WidgetRef page_;
  ui::WidgetRef tabButton_;
  ui::WidgetRef closeButton_;
};

// The journal screen: the popup panel "ui/journal.ui" that shows the journal as a book with
// tabs. It owns the tabs (the first added is the default one), opens and closes the popup
// through the popup manager, switches tabs (a tab selected while the current one is busy, or
// while the journal is closed, waits as the pending tab) and hands the per-frame update and
// drawing to the current tab.
//
// One screen per process, made on first use through the system options' CreateJournalUI and
// initialised then; it exists only while the journal is switched on (HOMJournal::SetEnabled).
// The system options' shutdown deletes it. A panel that does not load leaves the screen inert:
// no tabs, opening and closing skip the popup, updates do nothing. Main thread only.
class HOMJournalUI {
 public:
  // The screen, made now when the journal is on and there is none; null while the journal is
  // off or without system options.
  static HOMJournalUI* Instance();
  // Deletes the process's screen.
  static void ResetInstance();

  // Over the process's popup manager, fetched when first needed.
  HOMJournalUI();
  // Over that popup manager, which must outlive the screen.
  explicit HOMJournalUI(HOMPopupManager& popups);
  // Deletes the tabs and unhooks the panel and the popup manager.
  virtual ~HOMJournalUI();
  HOMJournalUI(const HOMJournalUI&) = delete;
  HOMJournalUI& operator=(const HOMJournalUI&) = delete;

  // Opens the popup on the pending tab, else the first (see ReselectsOnOpen), showing the
  // entry's page there; the other tabs hide. With touch scrolling the room's scroller is frozen
  // until Close.
  virtual void Open(const std::string& id, int page);
  // Tells every tab it hides and closes the popup; the current tab stays current.
  virtual void Close();
  // While the panel is visible: a pending tab becomes current once the current one is not busy;
  // then the current tab's update.
  virtual void Update(float dt);
  // The current tab's drawing, while the panel is visible.
  virtual void Render(const Vec2& origin, float scale);
  virtual void RenderOver(const Vec2& origin, float scale);
  // A tab other than the current one becomes the pending tab.
  virtual void SelectTab(HOMJournalTabUI* tab);
  // Whether the popup opens topmost over the dimmed screen.
  virtual void SetModal(bool modal) { modal_ = modal; }
  virtual std::string GetPanelName() const { return "journal"; }
  // Played when the journal closes; none when empty.
  virtual std::string GetCloseSoundName() const { return std::string(); }
  // A click on the panel itself (not on a widget of it) closes the journal.
  virtual bool ClosesOnPanelClick() const { return true; }
  // Registers the popup, makes the tabs and binds their widgets.
  virtual void Init();
  // The story tab (turning its pages with a flip when the system options say so), then the
  // goals tab when the system options have one.
  virtual void CreateTabs();
  virtual void OnTabChanged(HOMJournalTabUI* /*tab*/) {}
  // Every opening selects the pending or the first tab.
  virtual bool ReselectsOnOpen() const { return true; }
  // Opening sets the current journal's new pages to read.
  virtual bool ReadsAllOnOpen() const { return true; }

  // The back key: while the journal is the popup in front and has stopped moving, it closes as a
  // click on its panel closes it (held while the current tab is busy), so that its tabs let go of
  // their pages. Whether the key was taken; false leaves it to the other popups.
  bool HandleBack();
  // Appends a tab; null is ignored.
  void AddTab(std::unique_ptr<HOMJournalTabUI> tab);
  // Every record of the journal table goes into the current journal, then the journal opens.
  void AddAllEntries();

  // The journal panel; null before Init or when it did not load.
  ui::UIWidget* GetRoot() const { return root_; }
  bool IsPanelVisible() const;
  gameflow::UIPopup* GetPopup() const { return popup_; }
  HOMJournalTabUI* GetCurrentTab() const { return currentTab_; }
  HOMJournalTabUI* GetPendingTab() const { return pendingTab_; }
  const std::vector<std::unique_ptr<HOMJournalTabUI>>& GetTabs() const { return tabs_; }
  bool IsModal() const { return modal_; }

 private:
  static void OnPopupUpdate(gameflow::UIPopup* popup, void* userData);
  HOMPopupManager& Popups();
  void OnPanelClicked();
  void AddDebugMenu();
  void RemoveDebugMenu();
  bool ShowsDebugMenu() const;
  // With touch scrolling, the scroller is frozen while the journal is up.
  enum class TouchScrollHold { kHeld, kReleased };
  static void HoldTouchScroll(TouchScrollHold hold);

  HOMPopupManager* popups_ = nullptr;
  gameflow::UIPopup* popup_ = nullptr;
  ui::WidgetRef root_;
  HOMJournalTabUI* currentTab_ = nullptr;
  HOMJournalTabUI* pendingTab_ = nullptr;
  bool modal_ = false;
  std::vector<std::unique_ptr<HOMJournalTabUI>> tabs_;
};

}  // namespace hom
