/*
 * Runs the two kinds of window that lie over a room: the shell's popups, tracked by hook records,
 * and the overlays, which are owned here. A queued overlay moves from the requests to the entries,
 * where index 0 is the front, and after closing it is deleted or parked until it allows deletion.
 * Update drives this in a fixed order: popups, overlay pass, removal of closed ones, placing of
 * requests, parked ones. Drawing, input and the state questions walk the same entries, so their
 * order decides what is seen and who is asked first. The public counts are refreshed by Update and
 * raised in between by OpenPopup and QueuePopup, so that callers notice a new window before the
 * next frame.
 */
#include "hom/popups/hom_popup_manager.h"

#include <algorithm>
#include <utility>

#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/popups/hom_popup_container.h"

namespace hom {

namespace {

bool SameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// False while there is no current application object.
bool IsApplicationShuttingDown() { return GameApp::Current && GameApp::Current->IsShuttingDown(); }

// Set once Instance has built the static manager. ResetInstance tests it so that a shutdown
// without any popup use does not construct the manager just to empty it.
bool built = false;

}  // namespace

HOMPopupManager& HOMPopupManager::Instance() {
  static HOMPopupManager manager(gameflow::UIPopupManager::Instance());
  built = true;
  return manager;
}

void HOMPopupManager::ResetInstance() {
  if (built) Instance().Reset();
}

// The shell is held by reference and used again in the destructor, so it must outlive this
// manager.
HOMPopupManager::HOMPopupManager(gameflow::UIPopupManager& shell) : shell_(shell) {
  shell_.GetShowRequestedEvent().SetListener(this, &HOMPopupManager::OnShowRequested, nullptr);
}

HOMPopupManager::~HOMPopupManager() {
  // The event holds a raw pointer to this manager. Without the removal, a later show request would
  // call into a destroyed object.
  shell_.GetShowRequestedEvent().RemoveListener(this);
  DeleteAllOverlays();
}

// Leaves the attached container and the shell listener in place, so the manager goes on recording
// popups afterwards. The raw pointers in handlerList_ are dropped before handlers_ deletes the
// records they point to.
void HOMPopupManager::Reset() {
  DeleteAllOverlays();
  handlerList_.clear();
  handlers_.Clear();
  pendingPopups = visiblePopups = blockingPopups = 0;
  overlayCount = runningOverlays = 0;
  anyOverlayAnimating = false;
  recountRequested_ = false;
}

void HOMPopupManager::DeleteAllOverlays() {
  entries_.clear();
  requests_.clear();
  parked_.clear();
}

// --- Popups --------------------------------------------------------------------------------------

std::string HOMPopupManager::PopupNameOfFile(const std::string& file) {
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  // Only a dot after the last slash counts as the start of an extension. "ui/gain_item.ui" has its
  // slash at 2 and its dot at 12, so 12 - 2 - 1 = 9 characters from index 3 give "gain_item". A
  // name without a slash, or with its only dot in a folder name, comes back whole.
  if (slash == std::string::npos || slash == 0 || dot == std::string::npos || dot < slash) return file;
  return file.substr(slash + 1, dot - slash - 1);
}

// The named set owns the record, while handlerList_ keeps a plain pointer in order of arrival for
// walks by index. Records live on the heap, so references to them survive growth of the list. A
// name already present yields null and the new record is dropped.
HOMPopupManager::PopupHandlers* HOMPopupManager::AddHandlers(const std::string& name, gameflow::UIPopup* popup) {
  auto record = std::make_unique<PopupHandlers>();
  record->name = name;
  record->popup = popup;
  PopupHandlers* added = record.get();
  if (!handlers_.Insert(name, std::move(record))) return nullptr;
  handlerList_.push_back(added);
  return added;
}

// Also catches popups shown straight through the shell: they get a record without hooks, so that
// CountPopups and IsAnimating include them. The flag tells a running Update that the counts it has
// already taken are out of date.
void HOMPopupManager::OnShowRequested(gameflow::UIPopup* popup, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMPopupManager*>(listener);
  self->recountRequested_ = true;
  if (!self->handlers_.Find(popup->GetName())) self->AddHandlers(popup->GetName(), popup);
}

gameflow::UIPopup* HOMPopupManager::SetPopupHandlers(const std::string& file, PopupCallback update,
                                                     PopupCallback open, PopupCallback close, void* userData) {
  const std::string name = PopupNameOfFile(file);
  PopupHandlers* record = handlers_.Find(name);
  // A record may exist already, for instance one made by OnShowRequested. Its popup is then kept
  // and only its hooks are replaced; the file is not loaded again.
  if (!record) {
    gameflow::UIPopup* popup = shell_.AddPopup(file, std::string());
    // No record is left behind when loading fails, so a later call tries the file again.
    if (!popup) return nullptr;
    record = AddHandlers(name, popup);
  }
  record->update = update;
  record->open = open;
  record->close = close;
  record->userData = userData;
  return record->popup;
}

// The records themselves stay, so their popups are still counted; only the callbacks go. An owner
// must call this before it is destroyed, because the hooks receive its raw pointer.
void HOMPopupManager::ClearPopupHandlers(const void* userData) {
  for (PopupHandlers* record : handlerList_) {
    if (record->userData != userData) continue;
    record->update = record->open = record->close = nullptr;
    record->userData = nullptr;
  }
}

gameflow::UIPopup* HOMPopupManager::OpenPopup(const std::string& name, gameflow::PopupLayer layer,
                                              gameflow::PopupTiming timing) {
  gameflow::UIPopup* popup = shell_.ShowPopup(name, nullptr, timing, layer);
  if (!popup) return nullptr;
  // The hook runs only after the shell has accepted the popup, and before the counts below go up.
  if (const PopupHandlers* record = handlers_.Find(name); record && record->open) record->open(popup, record->userData);
  // Raised by hand so that PopupsUp and the input checks see the popup in this same frame. These
  // are provisional values: CountPopups and RefreshPendingCount assign fresh totals rather than
  // adding to them.
  ++visiblePopups;
  ++pendingPopups;
  if (popup->IsBlocking()) ++blockingPopups;
  return popup;
}

bool HOMPopupManager::ClosePopup(const std::string& name, gameflow::PopupTiming timing) {
  // The close hook comes before the hide request, so the owner reacts while the shell has not yet
  // been told to hide the panel. A popup without a record or hook is simply hidden.
  if (const PopupHandlers* record = handlers_.Find(name); record && record->close) {
    record->close(record->popup, record->userData);
  }
  shell_.HidePopup(name, nullptr, timing);
  return true;
}

gameflow::UIPopup* HOMPopupManager::ShowYesNo(const std::wstring& text, gameflow::UIPopupManager::WidgetCallback yes,
                                              gameflow::UIPopupManager::WidgetCallback no,
                                              gameflow::PopupTiming timing, const std::wstring& yesText,
                                              const std::wstring& noText, gameflow::PopupLayer layer) {
  // The shell's boxes do not pass through OpenPopup: no open hook runs and no count is raised
  // here. They enter pendingPopups when it is next refreshed.
  return shell_.ShowYesNo(text, std::move(yes), std::move(no), timing, yesText, noText, layer,
                          gameflow::PopupBlocking::kBlocking);
}

gameflow::UIPopup* HOMPopupManager::ShowPrompt(const std::wstring& name, const std::wstring& message,
                                               const std::wstring& button,
                                               gameflow::UIPopupManager::WidgetCallback callback,
                                               gameflow::PopupTiming timing, gameflow::PopupLayer layer) {
  return shell_.ShowPrompt(name, message, button, std::move(callback), timing, layer,
                           gameflow::PopupBlocking::kBlocking);
}

void HOMPopupManager::CountPopups(UpdateHooks hooks) {
  visiblePopups = 0;
  blockingPopups = 0;
  // By index: an update hook may show a popup, which adds a record.
  for (size_t i = 0; i < handlerList_.size(); ++i) {
    // This reference stays valid when a hook adds records, since the list stores pointers and only
    // the pointers move.
    const PopupHandlers& record = *handlerList_[i];
    ui::UIWidget* panel = record.popup->GetPanel();
    // A popup still waiting to be shown has no visible panel and is left out here;
    // RefreshPendingCount covers it.
    if (!panel || !panel->IsVisible()) continue;
    ++visiblePopups;
    if (record.popup->IsBlocking()) ++blockingPopups;
    // The top-popup test lets one popup at most be updated at a time, and a panel that is opening
    // or closing gets no update until its animation ends.
    if (hooks == UpdateHooks::kRun && record.update && !panel->IsAnimating() && shell_.GetTopPopup() == record.popup) {
      record.update(record.popup, record.userData);
    }
  }
}

void HOMPopupManager::RefreshPendingCount() {
  // Includes shows that are still waiting. With one popup on screen and one waiting, pendingPopups
  // is 2 while visiblePopups is 1.
  pendingPopups = shell_.GetVisibleCount(gameflow::PendingShows::kInclude);
}

// --- Overlays ------------------------------------------------------------------------------------

bool HOMPopupManager::IsOwned(const HOMOverlay* overlay) const {
  // Compares addresses across all three places an overlay can be held: entries, requests and
  // parked.
  for (const OverlayEntry& entry : entries_) {
    if (entry.overlay.get() == overlay) return true;
  }
  for (const std::unique_ptr<OverlayRequest>& request : requests_) {
    if (request->overlay.get() == overlay) return true;
  }
  for (const std::unique_ptr<HOMOverlay>& parked : parked_) {
    if (parked.get() == overlay) return true;
  }
  return false;
}

void HOMPopupManager::QueuePopup(std::unique_ptr<HOMOverlay> overlay, OverlayPlace place,
                                 const std::string& openAnimation, const std::string& closeAnimation,
                                 const std::string& effect) {
  // A null overlay is ignored without an event or a change to the counts.
  if (!overlay) return;
  if (IsOwned(overlay.get())) {
    // The manager owns it already: taking it again would delete it twice.
    LOG_WARNING("Overlay " << overlay->GetName() << " is already queued or running; not queued again");
    overlay.release();
    return;
  }
  auto request = std::make_unique<OverlayRequest>();
  request->openAnimation = openAnimation;
  request->closeAnimation = closeAnimation;
  request->effect = effect;
  request->place = place;
  // The plain pointer is taken before ownership moves into the request, because the event below
  // still needs it.
  HOMOverlay* queued = overlay.get();
  request->overlay = std::move(overlay);
  requests_.push_back(std::move(request));
  // Both counts run ahead of the actual placing. The overlay pass restarts runningOverlays from 0,
  // and an update with dt > 0 sets overlayCount to the number of entries.
  ++overlayCount;
  if (place == OverlayPlace::kFront) ++runningOverlays;
  // Comes last, so a listener already finds the request stored and the counts raised.
  OnQueued.Notify(queued);
}

// A frame with dt of 0 or less is a paused one: popup hooks do not run and overlays get only their
// idle update, but the pending count and the cursor request are still kept up.
void HOMPopupManager::Update(float dt) {
  const bool active = dt > 0.0f;
  // Cleared before any hook runs, so the check further down reacts only to shows requested during
  // this update.
  recountRequested_ = false;
  if (active) CountPopups(UpdateHooks::kRun);
  RefreshPendingCount();
  if (PopupsUp()) HOMInteractionManager::Instance().RequestDefaultCursor(false, false);
  const bool holdQueue = UpdateOverlays(dt);
  // A popup hook or an overlay has asked for a show during this update. OpenPopup may have raised
  // the totals on top of a count in progress, so they are taken afresh; kSkip keeps the update
  // hooks from running twice in a frame.
  if (recountRequested_) {
    recountRequested_ = false;
    RefreshPendingCount();
    CountPopups(UpdateHooks::kSkip);
  }
  // Nothing is removed and no request taken up on a paused frame.
  if (!active) return;
  // Removal comes before the requests: a request waiting for the overlays it replaces can then
  // take their place in the same update that removes them.
  RemoveClosed();
  // While a fully updated overlay is exclusive, the whole queue waits.
  if (!holdQueue) TakeUpRequests();
  overlayCount = static_cast<int32_t>(entries_.size());
  DeleteParked();
}

// Walks front to back, and each overlay decides whether those behind it run. For entries A, B, C
// where A does not run behind others, B keeps running and C does neither, A and B get a full
// update and C only an idle one. Overlays queued during the walk go to requests_, so they do not
// disturb the entries being visited.
bool HOMPopupManager::UpdateOverlays(float dt) {
  runningOverlays = 0;
  anyOverlayAnimating = false;
  // Read once, so that all overlays in this pass are judged by the same popup state even if one of
  // them opens a popup.
  const bool popupsUp = PopupsUp();
  bool pauseRest = false;
  bool holdQueue = false;
  std::vector<const HOMOverlay*> toFront;
  for (size_t i = 0; i < entries_.size(); ++i) {
    OverlayEntry& entry = entries_[i];
    HOMOverlay& overlay = *entry.overlay;
    // Closed and disabled overlays get no idle update either, and they do not pause the ones
    // behind them.
    if (overlay.IsClosed() || !overlay.IsEnabled()) continue;
    const bool full = dt > 0.0f && (!popupsUp || overlay.TakesInputOverPopups()) && (!pauseRest || overlay.KeepsRunning());
    if (!full) {
      overlay.UpdateIdle();
      if (overlay.StaysInFront()) toFront.push_back(&overlay);
      continue;
    }
    // An overlay placed at the back unstarted begins here, on the first frame in which nothing in
    // front of it pauses it.
    if (!overlay.IsStarted()) StartOverlay(entry);
    overlay.Update(dt);
    ++runningOverlays;
    if (overlay.IsExclusive()) holdQueue = true;
    if (overlay.IsCloseRequested()) {
      // A requested close waits until the overlay's current animation has ended. OnClosing is sent
      // before Close, so listeners see the overlay before its closing begins.
      if (!overlay.IsClosed() && !overlay.IsAnimating()) {
        OnClosing.Notify(&overlay);
        overlay.Close(entry.closeAnimation);
      }
    } else if (overlay.StaysInFront()) {
      toFront.push_back(&overlay);
    }
    // Reached only by fully updated overlays; one that was merely idled does not hold up the rest.
    if (!overlay.RunsBehind()) pauseRest = true;
    if (overlay.IsAnimating()) anyOverlayAnimating = true;
  }
  // Done after the walk, since reordering during it would make the index skip or repeat overlays.
  // Each move goes to index 0, so the last one collected ends up front: from A, B, C with B and C
  // collected, the result is C, B, A.
  for (const HOMOverlay* overlay : toFront) MoveToFront(overlay);
  return holdQueue;
}

void HOMPopupManager::StartOverlay(OverlayEntry& entry) {
  OnStarted.Notify(entry.overlay.get());
  entry.overlay->Start(entry.openAnimation, entry.effect);
}

void HOMPopupManager::MoveToFront(const HOMOverlay* overlay) {
  if (entries_.size() < 2) return;
  // The search starts at the second entry because the first is in front already. The rotation
  // shifts only the entries ahead of the found one and keeps their order: moving C in A, B, C
  // gives C, A, B.
  const auto found = std::find_if(entries_.begin() + 1, entries_.end(),
                                  [overlay](const OverlayEntry& entry) { return entry.overlay.get() == overlay; });
  if (found != entries_.end()) std::rotate(entries_.begin(), found, found + 1);
}

void HOMPopupManager::RemoveClosed() {
  // Runs from the back so that erasing an entry does not shift the ones still to be visited.
  for (size_t i = entries_.size(); i-- > 0;) {
    if (!entries_[i].overlay->IsClosed()) continue;
    OnRemoved.Notify(entries_[i].overlay.get());
    // Ownership is taken out before the entry is erased, so the overlay is destroyed at the end of
    // this step, when the list no longer holds it. One that refuses deletion moves to parked_
    // instead.
    std::unique_ptr<HOMOverlay> overlay = std::move(entries_[i].overlay);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!overlay->CanDelete()) parked_.push_back(std::move(overlay));
  }
}

void HOMPopupManager::TakeUpRequests() {
  // Only the requests made before this walk: one queued by an overlay starting now waits for
  // the next update.
  size_t left = requests_.size();
  // The index advances only past requests that must wait, while left falls on every step. With two
  // requests, the first waiting and the second placed, i goes to 1, the second is erased there,
  // and left reaches 0.
  for (size_t i = 0; left > 0 && i < requests_.size(); --left) {
    // Read beforehand, because a successful PlaceRequest moves the overlay out of the request.
    const bool exclusive = requests_[i]->overlay->IsExclusive();
    if (!PlaceRequest(*requests_[i])) {
      ++i;
      continue;
    }
    // Overlays started by PlaceRequest add their own requests at the end, so index i still names
    // the one just placed.
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    // Requests behind an exclusive overlay stay queued once it is placed.
    if (exclusive) break;
  }
}

// Returns false with the request untouched when it has to wait, so it can be tried again. On true
// the overlay has been moved out and the caller must erase the emptied request. The request lives
// on the heap, so this reference survives growth of the queue while an overlay starts.
bool HOMPopupManager::PlaceRequest(OverlayRequest& request) {
  const HOMOverlay& incoming = *request.overlay;
  if (incoming.IsExclusive() || incoming.ReplacesSameType()) {
    bool replaced = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
      HOMOverlay& overlay = *entries_[i].overlay;
      // An exclusive overlay displaces every live one; otherwise only those of the same type go.
      // An incoming overlay of type 3 that replaces its own type closes a live type 3 and leaves a
      // type 5 alone.
      if (!overlay.IsLive() || (!incoming.IsExclusive() && overlay.GetType() != incoming.GetType())) continue;
      replaced = true;
      if (overlay.IsStarted()) {
        OnClosing.Notify(&overlay);
        overlay.CloseNow();
      } else {
        // An overlay that never started has nothing to wind down, so it is marked closed without
        // the OnClosing event.
        overlay.MarkClosed();
      }
    }
    // It waits until the overlays it replaces have gone.
    if (replaced) return false;
  }
  OverlayEntry entry{std::move(request.overlay), request.openAnimation, request.closeAnimation, request.effect};
  if (request.place == OverlayPlace::kFront) {
    entries_.insert(entries_.begin(), std::move(entry));
    StartOverlay(entries_.front());
  } else {
    entries_.push_back(std::move(entry));
    // At the back, only an overlay that runs behind others, or the sole entry, starts at once. Any
    // other waits for UpdateOverlays to reach it unpaused.
    if (entries_.back().overlay->RunsBehind() || entries_.size() == 1) StartOverlay(entries_.back());
  }
  return true;
}

void HOMPopupManager::DeleteParked() {
  // Asks every parked overlay again at the end of each update with dt > 0, including those parked
  // moments before; backwards, so erasing is harmless to the index.
  for (size_t i = parked_.size(); i-- > 0;) {
    if (parked_[i]->CanDelete()) parked_.erase(parked_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- Drawing -------------------------------------------------------------------------------------

void HOMPopupManager::Render(const Vec2& origin, float scale) {
  const auto drawable = [](const HOMOverlay& overlay) {
    return !overlay.IsClosed() && overlay.IsStarted() && overlay.IsEnabled();
  };
  // Needed before the subtraction below, which would wrap around to a huge index on an empty list.
  if (entries_.empty()) return;
  size_t back = entries_.size() - 1;
  // Finds the front-most opaque overlay; whatever lies behind it is hidden and not drawn. With
  // see-through A, opaque B and then C, back becomes 1 and B is drawn before A, while C is
  // skipped. With no opaque one, drawing starts from the last entry.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const HOMOverlay& overlay = *entries_[i].overlay;
    if (drawable(overlay) && !overlay.IsSeeThrough()) {
      back = i;
      break;
    }
  }
  // Counts down with an unsigned index: the test compares before decrementing, so index 0 is still
  // drawn and the loop then ends.
  for (size_t i = back + 1; i-- > 0;) {
    HOMOverlay& overlay = *entries_[i].overlay;
    if (!drawable(overlay)) continue;
    // The effect is drawn first and so lies beneath its own overlay.
    overlay.RenderEffect(origin, scale);
    overlay.Render(origin, scale);
  }
}

void HOMPopupManager::RenderUI(const Vec2& origin, float scale) {
  for (OverlayEntry& entry : entries_) {
    if (entry.overlay->IsClosed() || !entry.overlay->IsStarted()) continue;
    entry.overlay->RenderUI(origin, scale);
    return;
  }
}

void HOMPopupManager::RenderDebug(const Vec2& origin, float scale) {
  for (OverlayEntry& entry : entries_) {
    if (entry.overlay->IsClosed() || !entry.overlay->IsStarted()) continue;
    entry.overlay->RenderDebug(origin, scale);
    return;
  }
}

// --- Input ---------------------------------------------------------------------------------------

bool HOMPopupManager::TakesInput(const HOMOverlay& overlay) const {
  return overlay.IsStarted() && overlay.IsEnabled() && (pendingPopups <= 0 || overlay.TakesInputOverPopups());
}

// Offers the event from front to back until an overlay takes it; true means the caller should not
// pass it on to the room. An overlay that takes no part in input is passed over.
bool HOMPopupManager::Dispatch(const InputHandler& handler, SkipOnAnimation skip) {
  // An overlay about to be placed would have been the one to get it.
  if (!requests_.empty()) return true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    HOMOverlay& overlay = *entries_[i].overlay;
    if (!TakesInput(overlay)) continue;
    if (overlay.IsAnimating()) {
      // An animating overlay swallows the event in either case, and nothing behind it is asked.
      // Clicks also cut its animation short; keys, presses and moves do not.
      if (skip == SkipOnAnimation::kYes) overlay.SkipAnimation();
      return true;
    }
    if (handler(overlay)) return true;
  }
  // Popups swallow whatever no overlay took.
  return pendingPopups > 0;
}

bool HOMPopupManager::OnKeyDown(int key) {
  return Dispatch([key](HOMOverlay& overlay) { return overlay.OnKeyDown(key); }, SkipOnAnimation::kNo);
}

bool HOMPopupManager::OnMouseDown(const Vec2& position, PointerButton button) {
  return Dispatch([&](HOMOverlay& overlay) { return overlay.OnMouseDown(position, button); }, SkipOnAnimation::kNo);
}

bool HOMPopupManager::OnClick(const Vec2& position, PointerButton button) {
  return Dispatch([&](HOMOverlay& overlay) { return overlay.OnClick(position, button); }, SkipOnAnimation::kYes);
}

bool HOMPopupManager::OnClickIndexed(int pointer, const Vec2& position, PointerButton button) {
  return Dispatch([&](HOMOverlay& overlay) { return overlay.OnClickIndexed(pointer, position, button); },
                  SkipOnAnimation::kYes);
}

bool HOMPopupManager::OnUIClick(const Vec2& position, PointerButton button) {
  return Dispatch([&](HOMOverlay& overlay) { return overlay.OnUIClick(position, button); }, SkipOnAnimation::kYes);
}

bool HOMPopupManager::OnMouseMove(int /*pointer*/, const Vec2& position) {
  return Dispatch([&](HOMOverlay& overlay) { return overlay.OnMouseMove(position); }, SkipOnAnimation::kNo);
}

// Goes through the same dispatch as input, so waiting requests, an animating overlay and pending
// popups hold back the refresh as well.
bool HOMPopupManager::BlocksRoomRefresh() {
  return Dispatch([](HOMOverlay& overlay) { return overlay.HandlesRoomRefresh(); }, SkipOnAnimation::kNo);
}

int HOMPopupManager::RequestHint(int kind) {
  // A waiting request means no overlay is asked at all, and the answer is 0 even if popups are
  // pending.
  if (!requests_.empty()) return 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    HOMOverlay& overlay = *entries_[i].overlay;
    if (!TakesInput(overlay)) continue;
    if (overlay.IsAnimating()) return 2;
    // The first answer other than 0 ends the search; 0 passes the question to the next overlay
    // behind.
    if (const int answer = overlay.RequestHint(kind)) return answer;
  }
  return pendingPopups > 0 ? 2 : 0;
}

// --- Questions -----------------------------------------------------------------------------------

background::BGScene* HOMPopupManager::GetFrontScene() const {
  for (const OverlayEntry& entry : entries_) {
    const HOMOverlay& overlay = *entry.overlay;
    if (!overlay.IsLive() || overlay.IsAnimating() || !overlay.IsStarted()) continue;
    if (background::BGScene* scene = overlay.GetScene()) return scene;
  }
  return nullptr;
}

// Searches placed overlays only: one still in the request queue is not found until an update has
// placed it.
HOMOverlay* HOMPopupManager::FindPopup(const std::string& name, int type, const HOMOverlay* except) const {
  for (const OverlayEntry& entry : entries_) {
    HOMOverlay* overlay = entry.overlay.get();
    if (!overlay->IsLive() || overlay == except) continue;
    if (type >= 0 && overlay->GetType() != type) continue;
    if (name.empty() || SameName(overlay->GetName(), name)) return overlay;
  }
  return nullptr;
}

bool HOMPopupManager::IsOverlayOpen(const std::string& name, StartedOnly startedOnly) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const OverlayEntry& entry) {
    const HOMOverlay& overlay = *entry.overlay;
    return overlay.IsLive() && (startedOnly == StartedOnly::kNo || overlay.IsStarted()) &&
           SameName(overlay.GetName(), name);
  });
}

// An empty list of types matches nothing and gives false.
bool HOMPopupManager::HasOverlayOfTypes(const std::vector<int>& types, const HOMOverlay* except) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const OverlayEntry& entry) {
    const HOMOverlay* overlay = entry.overlay.get();
    return overlay->IsLive() && overlay != except &&
           std::find(types.begin(), types.end(), overlay->GetType()) != types.end();
  });
}

bool HOMPopupManager::IsGamePaused() const {
  // Asks the shell directly instead of using pendingPopups, so the answer is current between
  // updates too. Every entry is asked, whether or not it is live.
  return shell_.GetVisibleCount(gameflow::PendingShows::kInclude) > 0 ||
         std::any_of(entries_.begin(), entries_.end(),
                     [](const OverlayEntry& entry) { return entry.overlay->PausesGame(); });
}

bool HOMPopupManager::IsSceneVisible() const {
  return std::none_of(entries_.begin(), entries_.end(), [](const OverlayEntry& entry) {
    const HOMOverlay& overlay = *entry.overlay;
    // An opaque overlay hides the room only once it has started; until then the room counts as
    // visible.
    return overlay.IsLive() && overlay.IsStarted() && !overlay.IsSeeThrough();
  });
}

bool HOMPopupManager::AllLive(bool (HOMOverlay::*question)() const) const {
  return std::all_of(entries_.begin(), entries_.end(), [question](const OverlayEntry& entry) {
    // Overlays that are no longer live have no vote, so one on its way out cannot keep the HUD or
    // the room audio blocked.
    return !entry.overlay->IsLive() || (entry.overlay.get()->*question)();
  });
}

bool HOMPopupManager::AllowsHUDInput() const { return AllLive(&HOMOverlay::AllowsHUDInput); }

bool HOMPopupManager::ShowsHUD() const { return AllLive(&HOMOverlay::ShowsHUD); }

bool HOMPopupManager::AllowsGoalsPanel() const {
  return !PopupsUp() && entries_.empty() && requests_.empty();
}

bool HOMPopupManager::AllowsRoomAudio() const { return AllLive(&HOMOverlay::AllowsRoomAudio); }

bool HOMPopupManager::IsOverlayBusy() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const OverlayEntry& entry) {
    const HOMOverlay& overlay = *entry.overlay;
    return overlay.IsLive() && (overlay.IsAnimating() || overlay.HoldsTutorialTriggers());
  });
}

bool HOMPopupManager::IsAnimating() const {
  const bool popupAnimates = std::any_of(handlerList_.begin(), handlerList_.end(), [](const PopupHandlers* record) {
    const ui::UIWidget* panel = record->popup->GetPanel();
    return panel && panel->IsAnimating();
  });
  return popupAnimates || std::any_of(entries_.begin(), entries_.end(),
                                      [](const OverlayEntry& entry) { return entry.overlay->IsAnimating(); });
}

// The animated mode starts the closings and leaves removal to later updates, while the immediate
// mode empties the entries before returning. Requests still queued and parked overlays are
// untouched in both.
void HOMPopupManager::CloseAll(CloseMode mode) {
  const bool animated = mode == CloseMode::kAnimated;
  if (animated) {
    // By index, since a close hook may show another popup and so add a record.
    for (size_t i = 0; i < handlerList_.size(); ++i) {
      const PopupHandlers& record = *handlerList_[i];
      const ui::UIWidget* panel = record.popup->GetPanel();
      if (panel && panel->IsVisible() && record.close) record.close(record.popup, record.userData);
    }
  }
  shell_.HideAll(animated ? gameflow::PopupTiming::kAnimated : gameflow::PopupTiming::kImmediate, nullptr);
  // The immediate mode runs no close hooks, so the popups do not learn from them that they are
  // closed; the container resets their open flags instead.
  if (!animated && container_) container_->ResetOpenFlags();
  const bool shuttingDown = IsApplicationShuttingDown();
  for (size_t i = 0; i < entries_.size(); ++i) {
    OverlayEntry& entry = entries_[i];
    HOMOverlay& overlay = *entry.overlay;
    // Overlays not yet started or in mid-animation get no Close call. In the immediate mode they
    // still leave with the rest when the entries are cleared.
    if (!overlay.IsStarted() || overlay.IsAnimating()) continue;
    if (animated) OnClosing.Notify(&overlay);
    // During application shutdown the entry's own closing animation is not used.
    overlay.Close(shuttingDown ? std::string() : entry.closeAnimation);
  }
  if (animated) return;
  // All listeners are told while every overlay still exists; only then are they deleted together.
  for (OverlayEntry& entry : entries_) OnRemoved.Notify(entry.overlay.get());
  entries_.clear();
}

void HOMPopupManager::DumpOverlays() const {
  std::string title = " START OVERLAY DEBUG INFO";
  // Pads the title with blanks to a fixed width of 83 characters.
  title.resize(83, ' ');
  LOG_COMMENT(std::string(80, '-'));
  LOG_COMMENT(title);
  LOG_COMMENT(" ");
  LOG_COMMENT("ACTIVE OVERLAYS : " << static_cast<int>(entries_.size()));
  for (const OverlayEntry& entry : entries_) {
    entry.overlay->DebugPrint();
    LOG_COMMENT(" ");
  }
  LOG_COMMENT(" ");
}

}  // namespace hom
