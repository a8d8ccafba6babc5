#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/named_set.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

// The strategy guide's engine: pages on UI panels, which of them are open, and the hooks a
// derived guide changes (how a page shows, what a link in a body does). Main thread only: the
// application's tick, the widgets' event callbacks and the layouts' link event all run there.
namespace guide {

class GuideManager;
struct GuideBodyItem;
struct GuideEntry;

// Binds buttons' release events to actions and unbinds those still alive when it goes: the
// panels outlive the pages and strips that bind them (the UI manager keeps them).
class GuideButtonBindings {
 public:
  GuideButtonBindings() = default;
  ~GuideButtonBindings();
  GuideButtonBindings(const GuideButtonBindings&) = delete;
  GuideButtonBindings& operator=(const GuideButtonBindings&) = delete;

  // Nothing for a null button; the action receives the event and the widget.
  void Bind(ui::UIWidget* button, std::function<void(int event, ui::UIWidget* widget)> action);

 private:
  std::vector<ui::WidgetRef> bound_;
};

// One page of the guide on its own panel. A page is open while its guide lists it; it asks to
// close by RequestClose and is hidden by the guide's next Update.
class GuidePage {
 public:
  // The panel belongs to the UI manager; the page holds it weakly.
  GuidePage(GuideManager* guide, ui::UIWidget* panel);
  virtual ~GuidePage() = default;
  GuidePage(const GuidePage&) = delete;
  GuidePage& operator=(const GuidePage&) = delete;

  // "toc", "page" or "popup".
  virtual std::string GetTypeName() const = 0;
  // Binds "exit_btn" to RequestClose.
  virtual void Init();
  // Reset, then Open; shown (true) only when Open took the argument.
  virtual bool Show(const std::string& argument);
  virtual void Hide();
  virtual void Update(float dt);
  virtual void Refresh();
  virtual void ScrollUp(int step);
  virtual void ScrollDown(int step);
  virtual void RequestClose();
  // Applies the argument; whether the page can show.
  virtual bool Open(const std::string& argument) = 0;
  virtual void Reset();

  GuideManager* GetGuide() const { return guide_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  bool IsCloseRequested() const { return closeRequested_; }

 protected:
  // The button's release calls the action.
  void BindButton(ui::UIWidget* button, std::function<void(int event, ui::UIWidget* widget)> action) {
    bindings_.Bind(button, std::move(action));
  }

  GuideManager* guide_;
  ui::WidgetRef panel_;
  ui::WidgetRef exitButton_;
  bool closeRequested_ = false;

 private:
  // CloseAll marks every open page closing without the pages' own RequestClose.
  friend class GuideManager;
  GuideButtonBindings bindings_;
};

// The page kinds by name: "toc", "page" and "popup", entered when the factory is first used. A
// name registered again keeps its first creator unless replacing is asked. The run's reset takes
// the factory back to its own three kinds.
class GuidePageFactory : public num::MetaFactory2<GuidePage, GuideManager*, ui::UIWidget*> {
 public:
  static GuidePageFactory& Instance();
  // Forgets the kinds a run registered and replaced.
  void Reset();

 private:
  GuidePageFactory();
};

// Runs the guide: owns its pages by panel name (letter case ignored), lists the open ones in the
// order they were last shown (the last is the most recent), starts and stops, updates the open
// pages each frame, and passes a clicked body link to HandleLink while a page is open. Built
// inactive and without pages; Init makes the three pages, Shutdown deletes them.
class GuideManager {
 public:
  GuideManager();
  // Stops listening to the link event when Shutdown did not; deletes the pages.
  virtual ~GuideManager();
  GuideManager(const GuideManager&) = delete;
  GuideManager& operator=(const GuideManager&) = delete;

  virtual std::string GetTocPanelName() const { return "guide_toc"; }
  virtual std::string GetPagePanelName() const { return "guide_page"; }
  virtual std::string GetPopupPanelName() const { return "guide_popup"; }
  // The content page fills a list body from the entry's pieces.
  virtual bool UsesBodyItems() const { return true; }
  // The content page gets a thumbnail strip.
  virtual bool UsesThumbnails() const { return true; }
  // The three pages (through CreatePage), the layouts' link event listened to, active.
  virtual void Init();
  // Inactive, no longer listening, every page closed and deleted.
  virtual void Shutdown();
  // The open pages from the last to the first: each one's Update, then Hide when it asks to
  // close. A page opened meanwhile is first updated in the next frame.
  virtual void Update(float dt);
  // Shows the page registered under the panel name with the argument; nothing for another name.
  virtual void OpenPage(const std::string& panel, const std::string& argument);
  // While the application runs, every open page, the last first, is marked closing and hidden;
  // the open list is emptied in every case (pages are not touched while the program shuts down).
  virtual void CloseAll();
  // Visible: the panel to the front, shown, the page listed last. Else hidden and unlisted.
  // Nothing for a null page or one without panel.
  virtual void SetPageVisible(GuidePage* page, bool visible);
  // The widget's colour and text colour white, or grey (0.5) when disabled; nothing without it.
  virtual void SetButtonEnabled(GuidePage* page, ui::UIWidget* widget, bool enabled);
  // What a link of a body does: nothing here.
  virtual void HandleLink(const std::string& kind, const std::string& target);
  // The entry's neighbours within its chapter.
  virtual GuideEntry* GetNextEntry(const GuideEntry* entry);
  virtual GuideEntry* GetPrevEntry(const GuideEntry* entry);
  // Before and after a content page moves to another entry.
  virtual void OnPageLeaving(GuidePage* page);
  virtual void OnPageChanged(GuidePage* page);
  // The page of that kind on the panel, initialised and registered under the panel's name; null
  // for a name already registered (that page stays), a panel that does not load, or an unknown
  // kind (the panel stays loaded and hidden).
  virtual GuidePage* CreatePage(const std::string& panel, const std::string& kind);

  bool HasOpenPages() const { return !openPages_.empty(); }
  // Listed last, once.
  void AddOpenPage(GuidePage* page);
  // Its first listing goes.
  void RemoveOpenPage(GuidePage* page);
  // The listener of the layouts' link event (the listener is the guide).
  static void OnLinkClicked(const GuideBodyItem* item, void* listener, void* userData);

  bool IsActive() const { return active_; }
  const std::vector<GuidePage*>& GetOpenPages() const { return openPages_; }
  // The page registered under the panel name, or null.
  GuidePage* FindPage(const std::string& panel) const { return pages_.Find(panel); }

 protected:
  // The loaded top-level panel of that name, else "ui/" + name + ".ui" loaded; null when it
  // cannot be.
  virtual ui::UIWidget* LoadPanel(const std::string& name);

 private:
  void StopListening();

  num::NamedSet<GuidePage> pages_;
  std::vector<GuidePage*> openPages_;
  bool active_ = false;
  bool listening_ = false;
};

}  // namespace guide
