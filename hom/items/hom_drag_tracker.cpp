/*
 * Turns mouse and touch input into drag gestures on scene items. A caller registers a handle for a
 * room or for one item, then polls it by id; each poll returns a drag state with the item
 * concerned and a position. The tracker owns the handles, and each handle keeps a record per
 * pointer that carries the gesture from one poll to the next. Room, item and popup events,
 * subscribed to at startup, remove handles, make them forget lost items or cancel their gestures.
 * A cancel is only a mark, which takes effect at the handle's next poll.
 */
#include "hom/items/hom_drag_tracker.h"

#include <algorithm>
#include <utility>

#include "app/screens/ui_popup.h"
#include "core/frame_timer.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/keyword_hooks.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// The room manager's released-room listener key of the tracker.
constexpr uint64_t kRoomListenerId = 0x4452414754524B52ull;  // "DRAGTRKR"

// Not owned. While it is null GetFrameTimer falls back to FrameTimer::Instance(), so a timer set
// here must stay alive until it is replaced or set back to null.
const FrameTimer* frameTimer = nullptr;
// Ids count up from 1, which leaves 0 to mean no handle. Shutdown does not reset the count, so an
// id kept from before it finds nothing afterwards.
int32_t lastHandleId = 0;

// Multi-touch wins over single touch, and missing options mean the mouse. The mode is read when a
// handle is made, so a later change of the options reaches only new handles.
DragMode ModeFromOptions() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (options && options->UsesMultiTouch()) return kDragMultiTouch;
  if (options && options->UsesTouchInput()) return kDragSingleTouch;
  return kDragMouse;
}

float SquaredLength(const Vec2& v) { return v.x * v.x + v.y * v.y; }

}  // namespace

// The grab offset, press position and refusal timer are left as they were. The item references are
// emptied, so callers read the dragged item before clearing.
void HOMDragPointer::Clear() {
  dragged = nullptr;
  candidate = nullptr;
  refused = nullptr;
  pressed = false;
  waitForRelease = false;
  cancel = false;
}

// Outside multi-touch only the first record is counted by the busy and cancel queries, while
// Reset, CancelAll and ForgetItem still walk all of them.
HOMDragHandle::HOMDragHandle(int32_t id, HOMRoom* room, HOMItem* item, ReleaseLookup lookup, DragMode mode)
    : id_(id),
      room_(room),
      item_(item),
      lookup_(lookup),
      mode_(mode),
      activePointers_(mode == kDragMultiTouch ? kPointerCount : 1) {}

void HOMDragHandle::Reset() {
  for (HOMDragPointer& record : pointers_) record.Clear();
}

// Nothing ends here: the next poll sees the mark and reports a dragged item as kDragDropped, so
// the caller still learns where it was let go.
void HOMDragHandle::CancelAll() {
  for (HOMDragPointer& record : pointers_) record.cancel = true;
}

namespace {

// A dying item reads null already when its destroyed event fires, so every dead reference goes too.
bool Names(const ItemRef& ref, const HOMItem* item) { return ref.IsExpired() || (item && ref.Get() == item); }

}  // namespace

// A lost dragged item is cleared along with the cancel mark, so the next poll ends the gesture
// with no item and no drop. If the lost item was being pressed, the pointer must be released
// first, or the button still held could grab whatever lies beneath.
void HOMDragHandle::ForgetItem(const HOMItem* item) {
  for (HOMDragPointer& record : pointers_) {
    if (Names(record.dragged, item)) {
      record.dragged = nullptr;
      record.cancel = true;
    }
    if (Names(record.candidate, item)) {
      record.candidate = nullptr;
      record.waitForRelease = record.pressed;
      record.pressed = false;
    }
    if (Names(record.refused, item)) record.refused = nullptr;
  }
}

// The busy pointer and the marked one need not be the same, because a cancel found on one pointer
// in UpdatePress resets the records of all of them.
bool HOMDragHandle::IsCancelPending() const {
  bool busy = false;
  bool cancel = false;
  for (int i = 0; i < activePointers_; ++i) {
    busy = busy || pointers_[i].IsBusy();
    cancel = cancel || pointers_[i].cancel;
  }
  return busy && cancel;
}

// A negative pointer asks about all active pointers; one past the active count is never busy.
bool HOMDragHandle::IsBusy(int pointer) const {
  if (pointer >= 0) return pointer < activePointers_ && pointers_[pointer].IsBusy();
  return std::any_of(pointers_, pointers_ + activePointers_, [](const HOMDragPointer& r) { return r.IsBusy(); });
}

// Gives the raw cursor movement since the pointer was last polled, without room zoom or scroll.
// The item must not be null, as the empty reference of an idle pointer would match it; the
// tracker's GetDragDelta filters that out.
bool HOMDragHandle::GetDragDelta(const HOMItem* item, Vec2* delta) const {
  for (int i = 0; i < kPointerCount; ++i) {
    if (pointers_[i].dragged != item) continue;
    *delta = input::MouseManager::Instance().GetCursorPos(i) - pointers_[i].lastRawPosition;
    return true;
  }
  return false;
}

// Also stores the raw position, which ShouldCancel and GetDragDelta rely on, so it has to run
// before ShouldCancel in a poll. With zoom 0.5 and room position (0.2, 0.1), a raw point (0.5,
// 0.25) becomes (0.45, 0.225).
Vec2 HOMDragHandle::GetPointerPosition(int pointer) {
  const Vec2 raw = input::MouseManager::Instance().GetCursorPos(pointer);
  pointers_[pointer].lastRawPosition = raw;
  // The current game state scrolls its room: a screen point lies at zoom and scroll position.
  const HOMRoom* shown = KeywordHooks::Instance().CurrentRoom();
  return shown ? raw * shown->GetZoom() + shown->GetPosition() : raw;
}

// A pointer without a state reads as released, so a drag on it ends as a drop.
bool HOMDragHandle::IsButtonDown(int pointer) const {
  const input::PointerState* state = input::MouseManager::Instance().GetPointer(pointer);
  return state && state->buttons[0].down;
}

// A detached room counts as live whatever room the manager currently returns.
bool HOMDragHandle::IsRoomLive() const {
  return room_->IsDetached() || HOMRoomManager::Instance().GetRoom(nullptr) == room_;
}

// Remembers the last refused item so that the filter is not asked about it at every poll. Only one
// item is remembered, and Update forgets it when the refusal timer runs out.
bool HOMDragHandle::AcceptItem(HOMItem* item, HOMDragPointer& record, DragFilter filter, void* filterData) const {
  if (item == record.refused) return false;
  if (!filter || filter(item, filterData)) return true;
  record.refused = item;
  return false;
}

bool HOMDragHandle::ShouldCancel(const HOMDragPointer& record, bool offItemCancels) const {
  // An item handle watches its own item even when idle; a room handle has nothing to watch until
  // something is dragged.
  const HOMItem* watched = item_ ? item_ : record.dragged;
  if (watched && (!watched->IsVisible() || !watched->IsActive() || watched->IsBusy())) return true;
  const HOMInteractionManager& input = HOMInteractionManager::Instance();
  if (input.IsInputLocked(kLockMouse) || input.IsInputLocked(kLockClicks)) return true;
  // The hit test takes screen points: the raw position of the pointer.
  return offItemCancels && record.dragged && !record.dragged->HitTest(record.lastRawPosition);
}

HOMItem* HOMDragHandle::GetHoveredItem(int pointer) const { return room_->GetPointerItem(pointer); }

// The room keeps one item per pointer, found whatever the pointer's button: it stands for both
// the hovered item and the item under a touch point.
HOMItem* HOMDragHandle::GetReleaseItem(int pointer) const { return GetHoveredItem(pointer); }

void HOMDragHandle::Press(HOMDragPointer& record, HOMItem* item, const Vec2& position) {
  record.candidate = item;
  record.pressPosition = position;
  // Adding this offset to the pointer keeps the item from jumping under it. An item at (0.40,
  // 0.30) pressed at (0.42, 0.35) gives (-0.02, -0.05), so a pointer at (0.60, 0.50) puts the item
  // at (0.58, 0.45).
  record.grabOffset = item->GetPosition(Placement::kAbsolute) - position;
  record.pressTime = HOMDragTracker::GetFrameTimer().GetTotalTime();
  record.pressed = true;
}

void HOMDragHandle::StartDrag(HOMDragPointer& record, HOMItem* item) {
  record.dragged = item;
  record.dragStart = item->GetPosition(Placement::kRelative);
  record.pressed = false;
}

// An invalid pointer leaves the position untouched. Otherwise the position must not be null, while
// the item may be. Click-to-carry ignores the pointer number and follows pointer 0.
int HOMDragHandle::Update(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData,
                          int pointer) {
  if (pointer < 0 || pointer >= kPointerCount) {
    if (item) *item = nullptr;
    return kDragIdle;
  }
  HOMDragPointer& record = pointers_[pointer];
  record.refusalTimer.Update(HOMDragTracker::GetFrameTimer().GetDeltaTime());
  // The timer runs whether or not an item is refused, so an item refused shortly before it ends is
  // soon put to the filter again.
  if (record.refusalTimer.IsDone()) {
    record.refusalTimer.remaining = record.refusalTimer.duration;
    record.refused = nullptr;
  }
  if (flags & kDragClickToCarry) return UpdateCarry(position, item, flags, filter, filterData);
  return UpdatePress(position, item, flags, filter, filterData, pointer);
}

// The branches are tried in order: cancel, room not live, button up, button down. A mouse drag
// over successive polls runs: hover makes the item the candidate, button down gives kDragPressed,
// enough time or distance gives kDragStarted, then kDragMoving until the release gives
// kDragDropped.
int HOMDragHandle::UpdatePress(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData,
                               int pointer) {
  if (mode_ != kDragMultiTouch && pointer > 0) {
    if (item) *item = nullptr;
    return kDragIdle;
  }
  HOMDragPointer& record = pointers_[pointer];
  const Vec2 pos = GetPointerPosition(pointer);
  const bool down = IsButtonDown(pointer);
  int state = kDragIdle;
  Vec2 out = pos;
  HOMItem* result = nullptr;
  bool cancelled = false;

  // A mark set earlier by CancelAll or ForgetItem must survive, so the test runs only when none is
  // pending.
  if (!record.cancel) record.cancel = ShouldCancel(record, (flags & kDragCancelsOffItem) != 0);
  if (record.cancel) {
    result = record.dragged;
    if (record.dragged) {
      state = kDragDropped;
      out = pos + record.grabOffset;
    }
    Reset();
    // A button still held after a cancel must be released before it can begin another gesture.
    record.waitForRelease = down;
    cancelled = true;
  } else if (!IsRoomLive()) {
    // The room lies under another: a drag is dropped at the next update.
    if (record.dragged) record.cancel = true;
    record.candidate = nullptr;
    record.waitForRelease = down;
    record.pressed = false;
  } else if (!down && record.dragged) {
    state = kDragDropped;
    out = pos + record.grabOffset;
    result = record.dragged;
    record.Clear();
  } else if (!down) {
    HOMItem* released = GetReleaseItem(pointer);
    // A press that never became a drag and is let go over the item it began on is a click,
    // reported at the point of the press rather than of the release.
    if (released && released == record.candidate && record.pressed) {
      state = kDragClicked;
      out = record.pressPosition;
      result = released;
      record.Clear();
    } else {
      // A mouse press only takes an item that was already the candidate while the button was up. A
      // refused item, or one foreign to an item handle, therefore leaves no candidate and cannot
      // be pressed.
      if (mode_ == kDragMouse) {
        record.candidate = released;
        if (released && ((item_ && item_ != released) || !AcceptItem(released, record, filter, filterData))) {
          record.candidate = nullptr;
        }
      }
      result = record.candidate;
    }
    record.waitForRelease = false;
    record.pressed = false;
  } else if (record.dragged) {
    state = kDragMoving;
    out = pos + record.grabOffset;
    result = record.dragged;
  } else if (record.waitForRelease || !record.candidate) {
    // A press that began off any item never grabs an item the pointer is then moved over.
    record.candidate = GetHoveredItem(pointer);
    // Where no wait is set, the candidate just found can be pressed at the next poll, so a touch
    // that lands straight on an item needs one poll more than a hovering mouse.
    if (WaitsAsMouse()) record.waitForRelease = true;
  } else if (record.pressed) {
    result = item_ && item_ != record.candidate ? nullptr : record.candidate;
    out = pos + record.grabOffset;
    const float held = HOMDragTracker::GetFrameTimer().GetTotalTime() - record.pressTime;
    // Either condition is enough, so an item held still for longer than kDragTime is dragged too,
    // and its release is then a drop and not a click.
    if (held > HOMDragTracker::kDragTime ||
        SquaredLength(pos - record.pressPosition) > HOMDragTracker::GetDragDistanceSquared()) {
      StartDrag(record, record.candidate);
      state = kDragStarted;
    } else {
      state = kDragPressed;
    }
  } else {
    HOMItem* hovered = GetHoveredItem(pointer);
    if (hovered && !AcceptItem(hovered, record, filter, filterData)) hovered = nullptr;
    HOMItem* pressed = nullptr;
    // In the touch modes an item handle takes its own item as soon as the pointer is over it, even
    // if the candidate was another; otherwise the item must also have been the candidate at the
    // poll before.
    if (mode_ != kDragMouse && item_ && hovered == item_) {
      pressed = item_;
    } else if (hovered && hovered == record.candidate && (!item_ || item_ == hovered)) {
      pressed = hovered;
    }
    if (pressed) {
      Press(record, pressed, pos);
      out = pos + record.grabOffset;
      state = kDragPressed;
      result = pressed;
    } else {
      record.candidate = hovered;
      if (mode_ == kDragMouse) record.waitForRelease = true;
    }
  }

  // A cancel with the button held sets the wait as well, but its dropped item must still reach the
  // caller.
  if (record.waitForRelease && !cancelled) result = nullptr;
  if (flags & kDragReportsPointer) out = pos;
  if (result && !(flags & kDragSilent)) PlayDragSound(result, state);
  *position = out;
  if (item) *item = result;
  return state;
}

// One click picks the item up and the next puts it down, with the button free in between.
// Everything turns on the release: the first gives kDragStarted, later polls kDragMoving, and the
// second release kDragDropped. kDragPressed and kDragClicked are not returned here.
int HOMDragHandle::UpdateCarry(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData) {
  HOMDragPointer& record = pointers_[0];
  const Vec2 pos = GetPointerPosition(0);
  const bool down = IsButtonDown(0);
  const bool released = record.lastDown && !down;
  int state = kDragIdle;
  Vec2 out = pos;
  HOMItem* result = nullptr;

  if (!record.cancel) record.cancel = ShouldCancel(record, false);
  if (record.cancel) {
    result = record.dragged;
    if (record.dragged) {
      state = kDragDropped;
      out = pos + record.grabOffset;
    }
    record.Clear();
  } else if (!IsRoomLive()) {
    if (record.dragged) record.cancel = true;
    record.candidate = nullptr;
    record.pressed = false;
  } else if (!released) {
    if (record.dragged) {
      state = kDragMoving;
      out = pos + record.grabOffset;
      result = record.dragged;
    } else {
      // This also runs while the button is held, so the item that can be picked up is the one
      // under the pointer at the last poll before the release, not the one the press began on.
      HOMItem* hovered = GetHoveredItem(0);
      if ((item_ && hovered != item_) || hovered == record.refused) hovered = nullptr;
      if (hovered && filter && !filter(hovered, filterData)) {
        record.refused = hovered;
        hovered = nullptr;
      }
      record.candidate = hovered;
      record.waitForRelease = false;
      result = hovered;
    }
  } else if (record.dragged) {
    state = kDragDropped;
    out = pos + record.grabOffset;
    result = record.dragged;
    record.Clear();
  } else if (record.waitForRelease || !record.candidate) {
    record.candidate = GetHoveredItem(0);
    if (WaitsAsMouse()) record.waitForRelease = true;
  } else if (record.candidate == GetHoveredItem(0) && (!item_ || item_ == record.candidate)) {
    StartDrag(record, record.candidate);
    state = kDragStarted;
    out = pos + record.grabOffset;
    result = record.dragged;
  } else {
    record.candidate = GetHoveredItem(0);
    record.waitForRelease = true;
  }
  // Stored whichever branch ran, since the next poll finds the release by comparing with it; a
  // skipped store would miss a release or see it twice.
  record.lastDown = down;

  if (record.waitForRelease) result = nullptr;
  if (flags & kDragReportsPointer) out = pos;
  if (result && !(flags & kDragSilent)) PlayDragSound(result, state);
  *position = out;
  if (item) *item = result;
  return state;
}

// Only the start, the drop and the click have sounds; other states return before the event is
// read.
void HOMDragHandle::PlayDragSound(HOMItem* item, int state) {
  SoundEventId event;
  switch (state) {
    case kDragStarted:
      event = kSoundDragStart;
      break;
    case kDragDropped:
      event = kSoundDragRelease;
      break;
    case kDragClicked:
      event = kSoundDragClick;
      break;
    default:
      return;
  }
  HOMAudioManager::Instance().PlayItemSound(item, event, HOMAudioManager::GenericSound::kAllowed);
}

HOMDragTracker& HOMDragTracker::Instance() {
  static HOMDragTracker tracker;
  return tracker;
}

HOMDragTracker::HOMDragTracker() = default;

HOMDragTracker::~HOMDragTracker() = default;

// Drag positions are in normalised units, so the pixel threshold is divided by the reference
// width; 10 pixels on a width of 1000 would give 0.01. The square is returned to match
// SquaredLength without a root.
float HOMDragTracker::GetDragDistanceSquared() {
  const float distance = kDragPixels / static_cast<float>(HOMRoom::kReferenceWidth);
  return distance * distance;
}

void HOMDragTracker::UseFrameTimer(const FrameTimer* timer) { frameTimer = timer; }

const FrameTimer& HOMDragTracker::GetFrameTimer() { return frameTimer ? *frameTimer : FrameTimer::Instance(); }

// The handle is told lastHandleId + 1 because Add raises the count by one when storing it; the two
// must stay in step. A null room yields 0.
int32_t HOMDragTracker::AddRoomHandle(HOMRoom* room, ReleaseLookup lookup) {
  if (!room) return 0;
  return Add(std::make_unique<HOMDragHandle>(lastHandleId + 1, room, nullptr, lookup, ModeFromOptions()));
}

// An item outside any room gets no handle, as the room supplies the item under the pointer and
// decides whether the handle is live.
int32_t HOMDragTracker::AddItemHandle(HOMItem* item, ReleaseLookup lookup) {
  if (!item || !item->GetRoom()) return 0;
  return Add(std::make_unique<HOMDragHandle>(lastHandleId + 1, item->GetRoom(), item, lookup, ModeFromOptions()));
}

int32_t HOMDragTracker::Add(std::unique_ptr<HOMDragHandle> handle) {
  // A new handle ends the gestures of the others, except those of the items of its own room.
  for (auto& [id, other] : handles_) {
    // Only the other handle's kind matters: adding an item handle in a room spares that room's
    // item handles but cancels a handle made for the room itself. Cancelled handles stay
    // registered.
    if (!(other->GetItem() && other->GetRoom() == handle->GetRoom())) other->CancelAll();
  }
  const int32_t id = ++lastHandleId;
  handles_[id] = std::move(handle);
  return id;
}

HOMDragHandle* HOMDragTracker::Find(int32_t id) const {
  const auto it = handles_.find(id);
  return it == handles_.end() ? nullptr : it->second.get();
}

const HOMDragHandle* HOMDragTracker::FindHandle(int32_t id) const { return Find(id); }

// The caller's id is zeroed at once, even when the erasure has to wait. Erasing during an update
// could destroy the handle whose method is still running, for instance when its filter asks for
// the removal.
void HOMDragTracker::RemoveHandle(int32_t& id) {
  const int32_t removed = id;
  id = 0;
  if (!Find(removed)) return;
  if (iterating_) {
    pendingRemovals_.push_back(removed);
  } else {
    handles_.erase(removed);
  }
}

// Matching handles are reset immediately and erased after the loop, because erasing the current
// entry would break the walk over the map. Only the outermost caller ends the iteration.
template <typename Match>
void HOMDragTracker::RemoveWhere(Match match) {
  // Inside an update the removals wait for its end.
  const bool nested = iterating_;
  iterating_ = true;
  for (auto& [id, handle] : handles_) {
    if (!match(*handle)) continue;
    handle->Reset();
    pendingRemovals_.push_back(id);
  }
  if (!nested) EndIteration();
}

void HOMDragTracker::EndIteration() {
  iterating_ = false;
  std::vector<int32_t> removals;
  // Swapping the list out first means the loop walks a local copy that no later request can
  // change. An id listed twice does no harm, as erasing an absent key does nothing.
  removals.swap(pendingRemovals_);
  for (int32_t id : removals) handles_.erase(id);
}

// An unknown or zero id returns kDragNoHandle and leaves the position and item untouched.
int HOMDragTracker::Update(int32_t id, Vec2* position, HOMItem** item, int flags, DragFilter filter,
                           void* filterData, int pointer) {
  HOMDragHandle* handle = Find(id);
  if (!handle) return kDragNoHandle;
  // The filter, the sounds and the item events may ask for removals: they wait for the update.
  iterating_ = true;
  const int state = handle->Update(position, item, flags, filter, filterData, pointer);
  EndIteration();
  return state;
}

// Unlike a cancel this ends the gesture silently: the next poll reports no drop for the item that
// was dragged.
void HOMDragTracker::ResetHandle(int32_t id) {
  if (HOMDragHandle* handle = Find(id)) handle->Reset();
}

bool HOMDragTracker::IsHandleCancelled(int32_t id) const {
  const HOMDragHandle* handle = Find(id);
  return handle && handle->IsCancelPending();
}

bool HOMDragTracker::IsPointerBusy(int pointer) const {
  return std::any_of(handles_.begin(), handles_.end(), [pointer](const auto& entry) { return entry.second->IsBusy(pointer); });
}

bool HOMDragTracker::IsAnyHandleBusy() const { return IsPointerBusy(-1); }

bool HOMDragTracker::GetDragDelta(const HOMItem* item, Vec2* delta) const {
  if (!item) return false;
  // An item state that reports its own drag offset takes precedence; the handles are searched only
  // without one.
  if (const HOMItemState* state = item->GetItemState(); state && state->GetDragOffset(delta)) return true;
  for (const auto& [id, handle] : handles_) {
    if (handle->GetDragDelta(item, delta)) return true;
  }
  return false;
}

// Repeated calls do nothing until Shutdown. The listeners are registered under this object or the
// room key, and Shutdown needs the same keys to remove them.
void HOMDragTracker::Startup() {
  if (subscribed_) return;
  subscribed_ = true;
  HOMRoomManager::Instance().SetRoomListener(kRoomListenerId, &HOMDragTracker::OnRoomReleased, this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnRemoved.SetListener(this, &HOMDragTracker::OnItemGone, nullptr);
  registry.OnDestroyed.SetListener(this, &HOMDragTracker::OnItemGone, nullptr);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  popups.GetShownEvent().SetListener(this, &HOMDragTracker::OnPopup, nullptr);
  popups.GetHiddenEvent().SetListener(this, &HOMDragTracker::OnPopup, nullptr);
}

void HOMDragTracker::Shutdown() {
  if (subscribed_) {
    HOMRoomManager::Instance().RemoveRoomListener(kRoomListenerId);
    HOMItemRegistry& registry = HOMItemRegistry::Instance();
    registry.OnRemoved.RemoveListener(this);
    registry.OnDestroyed.RemoveListener(this);
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    popups.GetShownEvent().RemoveListener(this);
    popups.GetHiddenEvent().RemoveListener(this);
    subscribed_ = false;
  }
  // The ids callers still hold become unknown from here on, so polling them returns kDragNoHandle.
  handles_.clear();
  pendingRemovals_.clear();
  iterating_ = false;
}

// Handles use their room without a null check, so they must go with it. The tracker arrives as
// user data here, whereas the item and popup events pass it as the listener.
void HOMDragTracker::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  static_cast<HOMDragTracker*>(userData)->RemoveWhere([room](const HOMDragHandle& handle) { return handle.GetRoom() == room; });
}

void HOMDragTracker::OnItemGone(HOMItem* item, void* listener, void* /*userData*/) {
  HOMDragTracker& tracker = *static_cast<HOMDragTracker*>(listener);
  // LostItem is asked as well because a dying item may already read null, and comparing pointers
  // alone would then miss its handle. The handles that remain may still refer to the item in a
  // pointer record, so each is told to forget it.
  tracker.RemoveWhere([item](const HOMDragHandle& handle) { return handle.LostItem() || handle.GetItem() == item; });
  for (auto& [id, handle] : tracker.handles_) handle->ForgetItem(item);
}

// Runs both when a popup is shown and when it is hidden, so no gesture carries over either change;
// the handles themselves remain.
void HOMDragTracker::OnPopup(gameflow::UIPopup* /*popup*/, void* listener, void* /*userData*/) {
  for (auto& [id, handle] : static_cast<HOMDragTracker*>(listener)->handles_) handle->CancelAll();
}

}  // namespace hom
