#pragma once

#include <deque>
#include <string>

#include "core/named_set.h"
#include "ui/widget_ref.h"

namespace gameflow {
class UIPopup;
}

namespace hom {

class HOMPopupContainer;
class HOMPopupManager;

// A popup of the framework or the game (pause menu, story summary, difficulty choice …): one UI
// panel file that knows how it opens and closes. The popup container registers it (Init), which
// hooks it into the popup manager: from then on the manager updates it while it is the
// front-most popup and runs its open and close hooks.
//
// A popup is open from a successful Open until the shell hides it or its closing ends (after
// its panel's last animation unless ClosesImmediately). Its panel and close button belong to the
// shell and are held weakly; the destructor unhooks what Init hooked. Main thread only.
class HOMUIPopup {
 public:
  HOMUIPopup() = default;
  virtual ~HOMUIPopup();
  HOMUIPopup(const HOMUIPopup&) = delete;
  HOMUIPopup& operator=(const HOMUIPopup&) = delete;

  // The popup's name: its panel file is "ui/" + name + ".ui" (or the name itself, NameIsPath).
  virtual std::string GetName() const = 0;
  // A release of this child of the panel closes the popup.
  virtual std::string GetCloseButtonName() const { return "close_btn"; }
  // Shown topmost over the dimmed screen.
  virtual bool IsModal() const { return false; }
  virtual bool ClosesImmediately() const { return false; }
  virtual bool OpensImmediately() const { return false; }
  // An open request made while it is open waits and is carried out once it has closed.
  virtual bool QueuesOpenRequests() const { return false; }
  virtual bool NameIsPath() const { return false; }
  // Counted by the popup manager as a blocking popup.
  virtual bool IsBlocking() const { return false; }
  // The Escape key closes it.
  virtual bool ClosesOnEscape() const { return true; }
  // Opens it through the popup manager when CanOpen agrees.
  virtual void Open(const std::string& text, void* argument);
  // Closes it through the popup manager, which runs OnClosing.
  virtual void Close();
  virtual void OnClosed() { isOpen_ = false; }
  // Loads the panel file through the popup manager with this popup's hooks; the shell's popup,
  // null when it cannot be loaded.
  virtual gameflow::UIPopup* RegisterHandlers();
  // Finds and hooks the popup's own widgets.
  virtual void BindWidgets(ui::UIWidget* panel) = 0;
  // Whether to open now.
  virtual bool CanOpen(const std::string& text, void* argument) = 0;
  virtual void OnOpened() {}
  // Closed at once when ClosesImmediately; otherwise once the panel's animations have ended and
  // it is hidden, when the next queued open request is carried out.
  virtual void OnClosing();
  // Every frame while it is the front-most popup and its panel is still.
  virtual void Update(float /*dt*/) {}
  // The shell has hidden it.
  virtual void OnHidden() {}

  // Hooks it into the manager (logged when its file does not load or has no panel: it then
  // never opens). Run once, by the container that registers it.
  void Init(HOMPopupManager& manager, HOMPopupContainer& container);
  bool IsOpen() const { return isOpen_; }
  gameflow::UIPopup* GetPopup() const { return popup_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  ui::UIWidget* GetCloseButton() const { return closeButton_; }

 protected:
  // The manager it was registered with; null before Init.
  HOMPopupManager* GetManager() const { return manager_; }

 private:
  static void OnUpdateHook(gameflow::UIPopup* popup, void* userData);
  static void OnOpenHook(gameflow::UIPopup* popup, void* userData);
  static void OnCloseHook(gameflow::UIPopup* popup, void* userData);
  static void OnPopupHidden(gameflow::UIPopup* popup, void* listener, void* userData);
  void OnPanelAnimationsEnded();

  HOMPopupManager* manager_ = nullptr;
  HOMPopupContainer* container_ = nullptr;
  gameflow::UIPopup* popup_ = nullptr;
  ui::WidgetRef panel_;
  ui::WidgetRef closeButton_;
  bool isOpen_ = false;
};

// Every framework and game popup by name (ignoring case), so that actions, game states and the
// story open a popup by its name with an argument, without knowing its class. The popups are not
// owned. One container over the process's popup manager, built on first use; the system
// options' shutdown calls Reset, as the game's popups go with them. Main thread only.
class HOMPopupContainer {
 public:
  static HOMPopupContainer& Instance();
  // Empties the process's container when it was built; nothing otherwise.
  static void ResetInstance();

  // Attaches itself to the manager, whose immediate CloseAll resets its popups' open flags.
  explicit HOMPopupContainer(HOMPopupManager& manager);
  ~HOMPopupContainer();
  HOMPopupContainer(const HOMPopupContainer&) = delete;
  HOMPopupContainer& operator=(const HOMPopupContainer&) = delete;

  // Adds the popup and hooks it into the manager; a popup whose name is registered already is
  // ignored.
  void Register(HOMUIPopup* popup);
  // Opens the popup of that name; an open one keeps the request when it queues requests,
  // else the request is dropped. An unknown name is logged.
  void OpenPopup(const std::string& name, const std::string& text, void* argument);
  // Opens the popup with its oldest queued request; false when there is none.
  bool OpenNextQueued(const std::string& name);
  // Every registered popup counts as closed.
  void ResetOpenFlags();
  HOMUIPopup* Find(const std::string& name) const;
  size_t GetQueuedCount(const std::string& name) const;
  // Forgets every popup and request.
  void Reset();

 private:
  struct OpenRequest {
    std::string text;
    void* argument = nullptr;
  };
  struct Record {
    HOMUIPopup* popup = nullptr;
    std::deque<OpenRequest> queue;
  };

  HOMPopupManager& manager_;
  num::NamedSet<Record> records_;
};

// The base of the in-game HUD. The hidden-object game state calls Enter when it is entered,
// Update every frame and Exit when it is left, while a HUD exists. The one HUD is the current
// HUD from its construction to its destruction. Main thread only.
class HOMGameUI {
 public:
  // The current HUD, or null.
  static HOMGameUI* Instance() { return current_; }

  HOMGameUI();
  virtual ~HOMGameUI();
  HOMGameUI(const HOMGameUI&) = delete;
  HOMGameUI& operator=(const HOMGameUI&) = delete;

  virtual void Enter() = 0;
  virtual void Update(float dt) = 0;
  virtual void Exit() {}

  // Set by the bonus-menu states while they run.
  bool suspended = false;

 private:
  inline static HOMGameUI* current_ = nullptr;
};

}  // namespace hom
