#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/screen_transitions.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "script/state_holder.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"
#include "ui/widget_ref.h"

// Popups: UI panels (".ui" files) shown above whatever screen is current, animated in and out
// and closed again. One process-wide UIPopupManager owns them all; requests to show or hide one
// are queued and applied once per frame (Update), a dimming backdrop panel is kept just under
// the topmost popup, levels decide which requests may show while other popups are open, and two
// ready-made boxes (yes/no and prompt) are offered. The show and hide animations are data:
// "infos/popup_anim.lua" (UIPopupAnimations).
//
// Typical use by a screen (settings, achievements, the game's dialogs):
//   UIPopup* popup = UIPopupManager::Instance().AddPopup("ui/settings.ui", "close_button");
//   popup->SetWidgetCallback("OK", nullptr, onOk, ui::UIWidget::kEventLmbRelease);
//   UIPopupManager::Instance().ShowPopup("Settings", nullptr, PopupTiming::kAnimated,
//                                        PopupLayer::kTopmost);  // queued
//   ... the next Update shows it with a start animation; a click on "close_button" hides it.
//
// Panels belong to the UI manager; popups hold them (and the widgets of their boxes, navigation
// and bindings) through weak references, so a widget the UI manager or anyone else destroys is
// forgotten. Main thread only:
// requests, the per-frame update, the widget callbacks and the hooks all run on the game loop.
namespace gameflow {

class UIPopupManager;

// How a popup, a box or the backdrop comes and goes: through its animation, or at once.
enum class PopupTiming { kAnimated, kImmediate };
// Whether a shown popup stays above every other popup until it hides.
enum class PopupLayer { kNormal, kTopmost };
// Whether a shown box holds the application's start-up notices back while it is visible.
enum class PopupBlocking { kNonBlocking, kBlocking };
// Whether the game's back key hides a popup.
enum class BackKey { kIgnored, kCloses };
// What GetPopup does with a popup it finds (moves it to the front of the list, or not) and with
// a name it does not find (adds the popup, or answers null).
enum class PopupOrder { kKeep, kBringForward };
enum class MissingPopup { kNull, kCreate };
// Whether a count of popups adds the pending show requests.
enum class PendingShows { kExclude, kInclude };
// Whether an animation leaves its panel shown or hides it once the animation ends.
enum class AnimationEnd { kStayShown, kHide };
// What SetWidgetHighlight does to the named widget, and to the other highlighted widgets first.
enum class Highlight { kOff, kOn };
enum class OtherHighlights { kKeep, kClear };

// The show and hide animations of "infos/popup_anim.lua": its "StartAnimations" and
// "EndAnimations" name lists, and one table per animation, an array of steps with the keys
// "Duration", "Audio", "Pos", "From", "To", "RelativePos", "PartSys", "Anim" and "XFade". A
// missing file leaves both lists empty and Play inert. Main thread only.
class UIPopupAnimations : public script::StateHolder {
 public:
  static constexpr const char* kFile = "infos/popup_anim.lua";

  // Loads the file on first use; lives until program exit.
  static UIPopupAnimations& Instance();

  // Loads the file (through the virtual file system) and reads both name lists.
  explicit UIPopupAnimations(const std::string& file = kFile);

  // A name of the list chosen by the program's C random source; empty for an empty list.
  std::string PickStartAnimation() const;
  std::string PickEndAnimation() const;
  const std::vector<std::string>& GetStartAnimations() const { return startAnimations_; }
  const std::vector<std::string>& GetEndAnimations() const { return endAnimations_; }

  // Queues the animation's movers on the panel, after stopping the movers it has (they run out
  // without their finish actions). The first step places the panel; "Audio" sounds play at
  // once. With AnimationEnd::kHide a hide mover ends the queue; the callback becomes each move's
  // completion. Nothing without a panel, without the file or when the name is not a table.
  void Play(ui::UIWidget* panel, const std::string& name, float delay, AnimationEnd end,
            const ui::UIMover::CompletionCallback& callback) const;

 private:
  std::vector<std::string> ReadNames(const char* global) const;

  std::vector<std::string> startAnimations_;
  std::vector<std::string> endAnimations_;
};

// One popup: a panel, its close widget, its flags, the widgets keyboard navigation steps
// through, and optional hooks that replace the show and hide animations. Made by the manager
// only (AddPopup, GetPopup); owned by it.
class UIPopup {
 public:
  // Handed to Show and Hide; the popup's own versions accept it and do not call it.
  using Callback = std::function<void(UIPopup* popup)>;
  // Runs in place of the show (or hide) animation; true: nothing is animated.
  using Hook = bool (*)(UIPopup* popup, uint32_t userData);

  // Name and file both start as the given name; the panel is loaded (LoadPanel) and, when one
  // was obtained, the name becomes the panel's name. The popup starts hidden.
  UIPopup(UIPopupManager& manager, const std::string& name, const std::string& closeWidgetName);
  virtual ~UIPopup() = default;
  UIPopup(const UIPopup&) = delete;
  UIPopup& operator=(const UIPopup&) = delete;

  // Shows the panel on top, with the start animation (or the show hook), or placed at (0, 0)
  // when immediate; clears the highlights and the navigation index; notifies the manager's
  // shown event. Nothing without a panel.
  virtual void Show(const Callback& callback, PopupTiming timing);
  // Hides the panel at once when immediate, else through the hide hook or an end animation
  // ending with a hide mover (no end animation: at once); notifies the manager's hidden event.
  // Nothing without a panel or when it is hidden already.
  virtual void Hide(const Callback& callback, PopupTiming timing);
  // Hides a visible panel at once: no animation, no event.
  virtual void HidePanel();
  // Moves the navigation focus by vertical (wrapping), presses the focused widget with action
  // 1 and sends "left_key"/"right_key" to it for horizontal -1/1, with the button sounds.
  virtual void NavigateFocus(int horizontal, int vertical, int action);

  // Replaces the panel by the one of file: "name" means "ui/name.ui"; a panel already loaded
  // under the text as given is taken instead. The close widget closes the popup on release.
  void LoadPanel(const std::string& file);
  // Hides through the manager's queue when it has a backdrop, else at once by Hide.
  void Close();
  bool IsVisible() const;
  // The panel has movers queued.
  bool IsAnimating() const;
  // A widget of the panel; null without a panel.
  ui::UIWidget* FindWidget(const std::string& name) const;
  // Binds the callback to the event of the named widget; a missing widget is skipped. The user
  // data is for the callback's author: the callback captures what it needs.
  void SetWidgetCallback(const std::string& widgetName, void* userData, ui::UIWidget::EventCallback callback,
                         int event);
  // Sets the named widget's text; with a suffix and a widget name + suffix inside it, the text
  // goes to that label and the widget's own text is emptied. A missing widget is skipped.
  void SetWidgetText(const std::string& widgetName, const std::wstring& text, const std::string& labelSuffix);
  // Appends the named widget to the navigation list; a missing one is skipped.
  void AddNavigationWidget(const std::string& widgetName);
  void ClearNavigationWidgets();
  // Shows the named widget as moused over or not, after removing every other highlight when
  // asked.
  void SetWidgetHighlight(const std::string& widgetName, Highlight highlight, OtherHighlights others);
  // A release on the named widget closes the popup and switches to the target state through a
  // random screen transition. Logs an error when the widget is missing.
  void AttachTransition(const std::string& widgetName, const std::string& targetState,
                        const TransitionCallback& completion);
  const std::string& GetName() const { return name_; }
  const std::string& GetFile() const { return file_; }
  const std::string& GetCloseWidgetName() const { return closeWidgetName_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  bool GetBlockAll() const { return blockAll_; }
  void SetBlockAll(bool on) { blockAll_ = on; }
  bool GetBackKeyCloses() const { return backKeyCloses_; }
  void SetBackKey(BackKey backKey) { backKeyCloses_ = backKey == BackKey::kCloses; }
  // A popup allowed to show while a state switch is pending or a covering screen transition
  // runs, when every other show request is refused.
  bool ShowsDuringSwitch() const { return showsDuringSwitch_; }
  void SetShowsDuringSwitch(bool on) { showsDuringSwitch_ = on; }
  // A visible blocking popup holds the application's start-up notices back.
  bool IsBlocking() const { return blocking_; }
  void SetBlocking(PopupBlocking blocking) { blocking_ = blocking == PopupBlocking::kBlocking; }
  // Level mode: the level, and the mode (kModeWait, kModeDrop or kModeIgnoreLevels).
  int GetLevel() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  // The living ones, in order.
  std::vector<ui::UIWidget*> GetNavigationWidgets() const;
  int GetNavigationIndex() const { return navigationIndex_; }
  std::vector<ui::UIWidget*> GetHighlightedWidgets() const;
  // When not empty they replace the manager-wide lists for this popup.
  std::vector<std::string>& ShowAnimations() { return showAnimations_; }
  std::vector<std::string>& HideAnimations() { return hideAnimations_; }
  void SetShowHook(Hook hook, uint32_t userData) {
    showHook_ = hook;
    showHookData_ = userData;
  }
  void SetHideHook(Hook hook, uint32_t userData) {
    hideHook_ = hook;
    hideHookData_ = userData;
  }

  static constexpr int kModeWait = 0;
  static constexpr int kModeDrop = 1;
  static constexpr int kModeIgnoreLevels = 2;

 private:
  // The hook runs while an application runs and is not shutting down; whether it answered true.
  bool RunHook(Hook hook, uint32_t userData);
  // One of the popup's own names at random, else the manager-wide pick.
  std::string PickAnimation(const std::vector<std::string>& own, bool start) const;
  void ClearHighlights();
  static void SetForcedOver(ui::UIWidget* widget, bool on);

  UIPopupManager& manager_;
  std::string name_;
  std::string file_;
  std::string closeWidgetName_;
  ui::WidgetRef panel_;
  bool blockAll_ = true;
  bool backKeyCloses_ = false;
  bool blocking_ = false;
  bool showsDuringSwitch_ = false;
  std::vector<ui::WidgetRef> navigation_;
  int navigationIndex_ = 0;
  std::vector<ui::WidgetRef> highlighted_;
  std::vector<std::string> showAnimations_;
  std::vector<std::string> hideAnimations_;
  Hook showHook_ = nullptr;
  uint32_t showHookData_ = 0;
  Hook hideHook_ = nullptr;
  uint32_t hideHookData_ = 0;
  int level_ = 0;
  int mode_ = kModeWait;
};

// The owner of every popup: queued show and hide requests applied once per frame, the backdrop,
// levels, the yes/no and prompt boxes, widgets bound to open popups and the back key. The
// process's popups are the instance Instance answers.
//
// Requests: ShowPopup and HidePopup queue at most one request per name and kind (names ignore
// case); Update performs them. Show requests are refused while a state switch is pending or a
// covering screen transition runs, unless the popup shows during switches. In level mode a request below the highest visible level
// waits (mode 0), is dropped with the hidden event (mode 1) or shows anyway (mode 2).
class UIPopupManager {
 public:
  // A widget callback of the boxes: the event and the widget.
  using WidgetCallback = ui::UIWidget::EventCallback;
  // Runs with 0 when a bound widget is released, before its popup is requested.
  using ClickCallback = std::function<void(int)>;

  // The backdrop fades in and out over this many seconds.
  static constexpr float kBackdropFadeSeconds = 0.5f;
  static constexpr const char* kYesNoName = "YesNo";
  static constexpr const char* kPromptName = "Prompt";

  // One queued request, keyed by the requested name.
  struct PopupData {
    std::string name;
    UIPopup::Callback callback;
    PopupTiming timing = PopupTiming::kAnimated;
    // Show requests: the popup becomes the topmost popup when shown.
    PopupLayer layer = PopupLayer::kNormal;
    // The requests already pending in the same set when this one was added.
    int order = 0;
    int level = 0;
    int mode = 0;
  };

  // One widget whose release opens a popup.
  struct PopupBinding {
    std::string popupName;
    ui::WidgetRef widget;
    ClickCallback click;
    UIPopup::Callback popupCallback;
  };

  // Created on first use; destroyed at program exit.
  static UIPopupManager& Instance();

  // Animations: the ones Play uses; null takes UIPopupAnimations::Instance at first use.
  explicit UIPopupManager(UIPopupAnimations* animations = nullptr);
  // Deletes the popups, their panels and the backdrop, and unbinds the bound widgets.
  virtual ~UIPopupManager();
  // Forgets every popup, binding and request and removes their panels, and turns level mode
  // off: the popups belong to one run of the application, whose shutdown calls this.
  void Reset();
  UIPopupManager(const UIPopupManager&) = delete;
  UIPopupManager& operator=(const UIPopupManager&) = delete;

  // --- Popups ----------------------------------------------------------------------------------

  // The popup of that name or file, else a new one appended to the list.
  UIPopup* AddPopup(const std::string& file, const std::string& closeWidgetName);
  // The first popup whose name or file is the text, ignoring case.
  UIPopup* FindPopup(const std::string& name) const;
  // FindPopup, moved to the front of the list when asked. When absent and asked to create, a
  // popup of "ui/" + name + ".ui" is added (and shown, unqueued, when asked to bring it forward).
  UIPopup* GetPopup(const std::string& name, PopupOrder order, MissingPopup missing);
  // The topmost popup, else the visible popup whose panel is highest in the UI manager's list.
  UIPopup* GetTopPopup() const;
  UIPopup* FindPopupByPanel(const ui::UIWidget* panel) const;
  // Visible popups, plus the pending show requests when asked.
  int GetVisibleCount(PendingShows pending) const;
  // Popups with movers queued, plus the pending show requests when asked.
  int GetAnimatingCount(PendingShows pending) const;
  // From the most recently requested.
  const std::vector<std::unique_ptr<UIPopup>>& GetPopups() const { return popups_; }

  // --- Requests --------------------------------------------------------------------------------

  // Queues a show request; the popup, or null when it has no panel or the request is refused. A
  // visible popup or one with a request pending queues nothing.
  UIPopup* ShowPopup(const std::string& name, const UIPopup::Callback& callback, PopupTiming timing,
                     PopupLayer layer);
  // Queues a hide request for a visible popup whose movers do not block input.
  void HidePopup(const std::string& name, const UIPopup::Callback& callback, PopupTiming timing);
  // Animated: every visible, still popup hides through its animation and the backdrop fades;
  // immediate: every panel and the backdrop hide at once. Pending requests are kept.
  void HideAll(PopupTiming timing, const UIPopup::Callback& callback);
  // Whether a request of that name is pending.
  bool IsShowPending(const std::string& name) const { return pendingShows_.HasEntry(name); }
  bool IsHidePending(const std::string& name) const { return pendingHides_.HasEntry(name); }
  size_t GetPendingShowCount() const { return pendingShows_.Count(); }

  // --- Per frame and input ---------------------------------------------------------------------

  // Performs the requests, keeps the topmost popup on top and the backdrop under the top popup,
  // and fades the backdrop out once no popup is visible. dt is not used.
  void Update(float dt);
  // The game's back key: hides the top popup when its back-key flag is set and it is still;
  // otherwise whether popups animate or wait to show (the key is swallowed then).
  bool HandleBack();
  // Brings the backdrop and the popup panels (shown, or hidden with a show request pending) to
  // the front in their order, after the game changed the order of the panels.
  void RaisePopups();
  // The first visible popup of the list gets NavigateFocus.
  virtual void Navigate(int horizontal, int vertical, int action);

  // --- Backdrop --------------------------------------------------------------------------------

  // Only while none is set: the panel of the file becomes the hidden backdrop, its colour the
  // backdrop colour.
  void SetBackdrop(const std::string& panelFile);
  ui::UIWidget* GetBackdrop() const { return backdrop_; }
  // Red, green, blue and alpha, 0 to 1.
  const Vec4& GetBackdropColour() const { return backdropColour_; }

  // --- Boxes -----------------------------------------------------------------------------------

  // The popup "Yesno" with its widgets "YesWidget", "NoWidget" (labels "*_txt" inside) and
  // "YesNoText"; its buttons call the callbacks and hide it. Null (with an error for a missing
  // box or widget) when it cannot show.
  UIPopup* ShowYesNo(const std::wstring& text, WidgetCallback yes, WidgetCallback no, PopupTiming timing,
                     const std::wstring& yesText, const std::wstring& noText, PopupLayer layer,
                     PopupBlocking blocking);
  // The popup "Prompt" with "namebox", "messagebox" and the button "btn_ok" (label
  // "btn_ok_txt"), whose release calls the callback and hides it.
  UIPopup* ShowPrompt(const std::wstring& name, const std::wstring& message, const std::wstring& button,
                      WidgetCallback callback, PopupTiming timing, PopupLayer layer, PopupBlocking blocking);

  // --- Bindings --------------------------------------------------------------------------------

  // A release of the widget runs the click callback and requests the popup; one per widget.
  void AttachPopupToWidget(const std::string& popupName, ClickCallback click, UIPopup::Callback popupCallback,
                           ui::UIWidget* widget);
  // The bindings of living widgets (the others are dropped first).
  const std::vector<std::unique_ptr<PopupBinding>>& GetBindings();

  // --- The shell's short forms -----------------------------------------------------------------

  // A shown popup has the blocking flag, which holds the start-up notices back.
  bool IsBlockingPopupShown();
  // The prompt box, animated and non-blocking, with a title, a message and a button text
  // (string-table keys) and no callback.
  void ShowPrompt(const std::wstring& title, const std::wstring& message, const std::wstring& button);
  // The yes/no box, animated and non-blocking, with a message and two button texts; onYes runs
  // when the player picks the first. False when no box could be shown.
  bool ShowYesNo(const std::wstring& message, const std::wstring& yes, const std::wstring& no,
                 std::function<void()> onYes);

  // --- Events and settings ---------------------------------------------------------------------

  // Each notified with the popup concerned.
  num::NotifyEvent<UIPopup>& GetShownEvent() { return shownEvent_; }
  num::NotifyEvent<UIPopup>& GetHiddenEvent() { return hiddenEvent_; }
  num::NotifyEvent<UIPopup>& GetShowRequestedEvent() { return showRequestedEvent_; }
  num::NotifyEvent<UIPopup>& GetHideRequestedEvent() { return hideRequestedEvent_; }
  UIPopup* GetTopmostPopup() const { return topmost_; }
  // Level mode is one switch for the process, off until the game's start-up turns it on; setting
  // it makes no manager.
  static bool IsLevelMode() { return levelMode_; }
  static void SetLevelMode(bool on) { levelMode_ = on; }
  UIPopupAnimations& Animations();

 private:
  // A state switch is pending or a covering screen transition runs: no popup may show.
  static bool IsFlowSwitching();
  void ProcessRequests();
  void ProcessShowRequests();
  void ProcessHideRequests();
  void PerformShow(const PopupData& request);
  void PerformHide(const PopupData& request);
  void FadeBackdropIn(PopupTiming timing);
  void FadeBackdropOut();
  bool IsBackdropShown() const;
  // The visible popup whose panel is highest in the UI manager's list (first on a tie).
  UIPopup* HighestVisiblePopup() const;
  UIPopup* FirstVisiblePopup() const;
  void BringForward(size_t index);
  // The request, keyed by its name, with the order the set gives it.
  void AddRequest(num::NamedSet<PopupData>& set, const std::string& name, const UIPopup::Callback& callback,
                  PopupTiming timing, PopupLayer layer, const UIPopup& popup);
  void OnYesNoReleased(ui::UIWidget* widget, int event);
  void OnPromptReleased(ui::UIWidget* widget, int event);
  void OnBoundWidgetReleased(ui::UIWidget* widget);
  // Unbinds the bound widgets and removes the popups' panels and the backdrop from the UI.
  void RemovePanels();

  UIPopupAnimations* animations_;
  num::NotifyEvent<UIPopup> shownEvent_;
  num::NotifyEvent<UIPopup> hiddenEvent_;
  num::NotifyEvent<UIPopup> showRequestedEvent_;
  num::NotifyEvent<UIPopup> hideRequestedEvent_;
  num::NamedSet<PopupData> pendingShows_;
  num::NamedSet<PopupData> pendingHides_;
  std::vector<std::unique_ptr<PopupBinding>> bindings_;
  std::vector<std::unique_ptr<UIPopup>> popups_;
  ui::WidgetRef yesButton_;
  ui::WidgetRef noButton_;
  WidgetCallback yesCallback_;
  WidgetCallback noCallback_;
  WidgetCallback promptCallback_;
  ui::WidgetRef backdrop_;
  Vec4 backdropColour_{1.0f, 1.0f, 1.0f, 1.0f};
  UIPopup* topmost_ = nullptr;
  inline static bool levelMode_ = false;
};

}  // namespace gameflow
