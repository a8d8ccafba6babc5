#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/popups/hom_overlay.h"

namespace background {
class BGScene;
}

namespace hom {

class HOMPopupContainer;

// Whether CloseAll lets popups and overlays go through their closing animations.
enum class CloseMode { kAnimated, kImmediate };
// Whether an overlay request goes to the front of the list, started at once, or to the back.
enum class OverlayPlace { kBack, kFront };
// Whether IsOverlayOpen counts overlays that have not started yet.
enum class StartedOnly { kNo, kYes };

// The windows over a room while the player is in a game state. Popups are UI panels of the
// application shell's popup manager: this manager keeps a hook record per popup, counts the
// visible and blocking ones and runs the hooks of the front-most. Overlays (HOMOverlay) are
// scene layers: it owns the running ones (index 0 is the front-most), the requests waiting to
// run and the closed overlays that refused deletion, decides each frame which overlays run,
// pause, start and go, draws them back to front, offers them input before the room, and answers
// the game state's questions (paused, hint, room visible).
//
// Per frame: the game state calls Update(dt), Render, RenderUI (and RenderDebug), and hands
// every input to the On... operations first. Queued overlays are taken up, and closed ones
// removed, only by an update with dt > 0.
//
// Life cycle: one manager over the shell's process-wide popup manager, built on first use;
// the system options' shutdown calls Reset, so that the next run starts with no records and no
// overlays. Main thread only; the four overlay events defer listener changes made while they
// notify, and an overlay may queue others or ask to close from inside its own calls.
class HOMPopupManager {
 public:
  // (popup, user data).
  using PopupCallback = void (*)(gameflow::UIPopup* popup, void* userData);

  // The hooks of one popup, keyed by its name.
  struct PopupHandlers {
    std::string name;
    gameflow::UIPopup* popup = nullptr;
    // Every frame while it is the front-most visible popup and its panel is still.
    PopupCallback update = nullptr;
    // After OpenPopup has shown it.
    PopupCallback open = nullptr;
    // When ClosePopup closes it, and by an animated CloseAll.
    PopupCallback close = nullptr;
    void* userData = nullptr;
  };

  // A placed overlay and the names it starts and closes with.
  struct OverlayEntry {
    std::unique_ptr<HOMOverlay> overlay;
    std::string openAnimation;
    std::string closeAnimation;
    std::string effect;
  };

  // An overlay waiting to be placed.
  struct OverlayRequest {
    std::unique_ptr<HOMOverlay> overlay;
    std::string openAnimation;
    std::string closeAnimation;
    std::string effect;
    OverlayPlace place = OverlayPlace::kBack;
  };

  // Over the shell's process-wide popup manager.
  static HOMPopupManager& Instance();
  // Resets the process's manager when it was built; nothing otherwise.
  static void ResetInstance();

  // Listens to the shell's show requests from now on.
  explicit HOMPopupManager(gameflow::UIPopupManager& shell);
  // Deletes every overlay it owns, without events.
  ~HOMPopupManager();
  HOMPopupManager(const HOMPopupManager&) = delete;
  HOMPopupManager& operator=(const HOMPopupManager&) = delete;

  // Forgets every record and deletes every overlay without events; the counts start again at 0.
  void Reset();

  gameflow::UIPopupManager& GetShell() const { return shell_; }
  // The container whose popups CloseAll forces closed.
  void AttachContainer(HOMPopupContainer* container) { container_ = container; }
  // Detaches the container when it is the attached one.
  void DetachContainer(const HOMPopupContainer* container) {
    if (container_ == container) container_ = nullptr;
  }

  // --- Popups ----------------------------------------------------------------------------------

  // "ui/gain_item.ui" and "gain_item" both name "gain_item".
  static std::string PopupNameOfFile(const std::string& file);
  // The popup of the file, with its record's hooks set; the shell loads it when no record of
  // its name exists. Null when it cannot be loaded.
  gameflow::UIPopup* SetPopupHandlers(const std::string& file, PopupCallback update, PopupCallback open,
                                      PopupCallback close, void* userData);
  // Asks the shell to show the popup (a modal one topmost, over the dimmed screen); null when
  // it refuses. Runs the open hook and counts the popup at once.
  gameflow::UIPopup* OpenPopup(const std::string& name, gameflow::PopupLayer layer, gameflow::PopupTiming timing);
  // Runs the close hook, then asks the shell to hide the popup. Always true.
  bool ClosePopup(const std::string& name, gameflow::PopupTiming timing);
  // The shell's boxes, always blocking.
  gameflow::UIPopup* ShowYesNo(const std::wstring& text, gameflow::UIPopupManager::WidgetCallback yes,
                               gameflow::UIPopupManager::WidgetCallback no, gameflow::PopupTiming timing,
                               const std::wstring& yesText, const std::wstring& noText, gameflow::PopupLayer layer);
  gameflow::UIPopup* ShowPrompt(const std::wstring& name, const std::wstring& message, const std::wstring& button,
                                gameflow::UIPopupManager::WidgetCallback callback, gameflow::PopupTiming timing,
                                gameflow::PopupLayer layer);
  // Drops the hooks of every record with that user data (its owner is going).
  void ClearPopupHandlers(const void* userData);
  bool HasNoPopups() const { return pendingPopups <= 0; }
  // A popup is shown or waiting to be.
  bool PopupsUp() const { return pendingPopups > 0 || visiblePopups > 0; }
  // The record of that name, or null.
  const PopupHandlers* FindHandlers(const std::string& name) const { return handlers_.Find(name); }

  // --- Overlays --------------------------------------------------------------------------------

  // Takes the overlay; the next update with dt > 0 places it. An overlay this manager already
  // holds (queued, placed or parked) is not queued again (logged) and stays owned once.
  void QueuePopup(std::unique_ptr<HOMOverlay> overlay, OverlayPlace place, const std::string& openAnimation,
                  const std::string& closeAnimation, const std::string& effect);
  void Update(float dt);
  // Draws the started overlays back to front, from the first opaque one.
  void Render(const Vec2& origin, float scale);
  // The front-most started overlay's passes after the room.
  void RenderUI(const Vec2& origin, float scale);
  void RenderDebug(const Vec2& origin, float scale);

  // --- Input: whether it was handled -----------------------------------------------------------

  bool OnKeyDown(int key);
  // A press away from the widgets, offered like the releases.
  bool OnMouseDown(const Vec2& position, PointerButton button);
  bool OnClick(const Vec2& position, PointerButton button);
  // Pointers other than the primary one.
  bool OnClickIndexed(int pointer, const Vec2& position, PointerButton button);
  // A click whose press or release was over a widget.
  bool OnUIClick(const Vec2& position, PointerButton button);
  bool OnMouseMove(int pointer, const Vec2& position);
  // Whether the room skips its own refresh.
  bool BlocksRoomRefresh();

  // --- Questions -------------------------------------------------------------------------------

  // The scene of the front-most live, still, started overlay that has one.
  background::BGScene* GetFrontScene() const;
  // The front-most live overlay other than except, of that type (any when negative) and name
  // (ignoring case; any when empty).
  HOMOverlay* FindPopup(const std::string& name, int type, const HOMOverlay* except) const;
  bool IsOverlayOpen(const std::string& name, StartedOnly startedOnly) const;
  bool HasOverlayOfTypes(const std::vector<int>& types, const HOMOverlay* except) const;
  bool IsGamePaused() const;
  bool IsSceneVisible() const;
  // True when every live overlay agrees (true with none).
  bool AllowsHUDInput() const;
  bool ShowsHUD() const;
  // The HUD's goals panel may show: no popup is shown or waiting and no overlay is held.
  bool AllowsGoalsPanel() const;
  bool AllowsRoomAudio() const;
  // Some live overlay animates or holds the tutorial triggers.
  bool IsOverlayBusy() const;
  // Some popup panel or some overlay animates.
  bool IsAnimating() const;
  // 0 the overlays have no hint, 1 a hint was given, 2 no hint now.
  int RequestHint(int kind);
  void CloseAll(CloseMode mode);
  // Logs the running overlays.
  void DumpOverlays() const;

  // The entries, front first.
  const std::vector<OverlayEntry>& GetEntries() const { return entries_; }
  size_t GetRequestCount() const { return requests_.size(); }
  size_t GetParkedCount() const { return parked_.size(); }

  // Read by the game state, the HUD, the cutscene bars and the tutorial.
  // Popups visible or waiting to show, as the shell counts them.
  int32_t pendingPopups = 0;
  // Popups whose panel is visible, and those of them that block.
  int32_t visiblePopups = 0;
  int32_t blockingPopups = 0;
  // Entries after the last update (plus requests queued since).
  int32_t overlayCount = 0;
  // Overlays fully updated by the last update (plus front requests queued since).
  int32_t runningOverlays = 0;
  bool anyOverlayAnimating = false;

  // Fired with the overlay.
  num::NotifyEvent<HOMOverlay> OnQueued;
  num::NotifyEvent<HOMOverlay> OnStarted;
  num::NotifyEvent<HOMOverlay> OnClosing;
  num::NotifyEvent<HOMOverlay> OnRemoved;

 private:
  // How an input event reaches one overlay; true when it took it.
  using InputHandler = std::function<bool(HOMOverlay& overlay)>;
  enum class SkipOnAnimation { kNo, kYes };
  enum class UpdateHooks { kSkip, kRun };

  static void OnShowRequested(gameflow::UIPopup* popup, void* listener, void* userData);
  PopupHandlers* AddHandlers(const std::string& name, gameflow::UIPopup* popup);
  // Counts the visible and blocking popups; runs the front-most one's update hook when asked.
  void CountPopups(UpdateHooks hooks);
  void RefreshPendingCount();
  // The overlay pass; whether an exclusive overlay holds the queue.
  bool UpdateOverlays(float dt);
  void StartOverlay(OverlayEntry& entry);
  void MoveToFront(const HOMOverlay* overlay);
  void RemoveClosed();
  void TakeUpRequests();
  bool PlaceRequest(OverlayRequest& request);
  void DeleteParked();
  // The overlay takes part in input: started, enabled, and popups are down or it takes input
  // over them.
  bool TakesInput(const HOMOverlay& overlay) const;
  bool Dispatch(const InputHandler& handler, SkipOnAnimation skip);
  bool IsOwned(const HOMOverlay* overlay) const;
  // Every live overlay answers true.
  bool AllLive(bool (HOMOverlay::*question)() const) const;
  void DeleteAllOverlays();

  gameflow::UIPopupManager& shell_;
  HOMPopupContainer* container_ = nullptr;
  bool recountRequested_ = false;
  num::NamedSet<PopupHandlers> handlers_;
  std::vector<PopupHandlers*> handlerList_;
  std::vector<OverlayEntry> entries_;
  std::vector<std::unique_ptr<OverlayRequest>> requests_;
  std::vector<std::unique_ptr<HOMOverlay>> parked_;
};

}  // namespace hom
