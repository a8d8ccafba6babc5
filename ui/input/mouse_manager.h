#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"

class CriticalSection;

// Threads: input arrives and updates run on the main thread. While the loading state's worker
// thread builds objects that register or unregister listeners, the loading state gives the
// manager a lock (EnableLock); every operation, registration and update included, then holds it
// for its whole duration, events too. The lock is recursive, so a handler may register or
// unregister listeners. EnableLock itself is called on the main thread while no worker runs.

namespace input {

// One mouse button of one pointer.
struct ButtonState {
  int button = 0;  // 0 left, 1 right, 2 middle
  // Whether the last press or release changed the button's state; every update clears it.
  bool changed = false;
  bool down = false;
  // Seconds the button has been held still since its press; -1 while no hold is pending.
  float holdTimer = -1.0f;
};

// One pointer: the mouse is pointer 0.
struct PointerState {
  Vec2 position;          // normalised 0..1 of the client area, as last reported by a move
  Vec2 previousPosition;  // the position at the end of the last update
  ButtonState buttons[3];
  float stillTime = 0.0f;  // seconds of moving less than the still distance per update
  bool dragging = false;
  // From the first update that finds the left button down until the one that finds it up.
  bool tracking = false;
  Vec2 dragStart;
};

class MouseManager;

// Receives the mouse manager's events while enabled; registers on construction and unregisters
// on destruction. The plain form of each event is raised for pointer 0 only, before the indexed
// form (ending in N), which every pointer raises with its index first. Every body is empty.
class MouseListener {
 public:
  // Registers with the process-wide manager.
  MouseListener();
  explicit MouseListener(MouseManager& manager);
  virtual ~MouseListener();
  MouseListener(const MouseListener&) = delete;
  MouseListener& operator=(const MouseListener&) = delete;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // A press, whether or not it changed the button.
  virtual void OnButtonDown(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnButtonDownN(int /*index*/, const ButtonState& /*button*/,
                             const PointerState& /*pointer*/) {}
  // Part of the interface for the widgets; the manager never raises it.
  virtual void OnDoubleClick(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnDoubleClickN(int /*index*/, const ButtonState& /*button*/,
                              const PointerState& /*pointer*/) {}
  // A release, whether or not it changed the button.
  virtual void OnButtonUp(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnButtonUpN(int /*index*/, const ButtonState& /*button*/,
                           const PointerState& /*pointer*/) {}
  // Every update, for each button that is down.
  virtual void OnButtonHeld(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnButtonHeldN(int /*index*/, const ButtonState& /*button*/,
                             const PointerState& /*pointer*/) {}
  // Part of the interface for the widgets; the manager never raises it.
  virtual void OnButtonRepeat(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnButtonRepeatN(int /*index*/, const ButtonState& /*button*/,
                               const PointerState& /*pointer*/) {}
  // Once per press, after the button was held still for the hold time.
  virtual void OnButtonHold(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnButtonHoldN(int /*index*/, const ButtonState& /*button*/,
                             const PointerState& /*pointer*/) {}
  // step is -1, 0 or +1.
  virtual void OnWheel(int /*step*/, const PointerState& /*pointer*/) {}
  virtual void OnWheelN(int /*index*/, int /*step*/, const PointerState& /*pointer*/) {}
  // Every update while the pointer has rested longer than the hover time.
  virtual void OnHover(const PointerState& /*pointer*/) {}
  virtual void OnHoverN(int /*index*/, const PointerState& /*pointer*/) {}
  // Old and new position.
  virtual void OnMove(const Vec2& /*from*/, const Vec2& /*to*/) {}
  virtual void OnMoveN(int /*index*/, const Vec2& /*from*/, const Vec2& /*to*/) {}
  // Updates that find a drag under way and the pointer moving; the drag start first.
  virtual void OnDrag(const Vec2& /*dragStart*/, const PointerState& /*pointer*/) {}
  virtual void OnDragN(int /*index*/, const Vec2& /*dragStart*/, const PointerState& /*pointer*/) {}
  // The first update after the release that ends a drag.
  virtual void OnDrop(const Vec2& /*dragStart*/, const PointerState& /*pointer*/) {}
  virtual void OnDropN(int /*index*/, const Vec2& /*dragStart*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseEnter(const PointerState& /*pointer*/) {}
  virtual void OnMouseEnterN(int /*index*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseLeave(const PointerState& /*pointer*/) {}
  virtual void OnMouseLeaveN(int /*index*/, const PointerState& /*pointer*/) {}

 private:
  friend class MouseManager;
  bool enabled_ = true;
  MouseManager* manager_;
};

// Turns the window's mouse messages into listener events and derives holds, hovers, drags and
// drops once per frame; the receivers decide what a click is. Every enabled listener receives
// every event, in list order.
class MouseManager {
 public:
  static constexpr int kPointerCount = 11;
  static constexpr int kButtonCount = 3;
  static constexpr float kHoverTime = 0.2f;
  // Movement per update below which a pointer counts as still and a held button as holding.
  static constexpr float kHoldStillDistance = 0.001f;
  static constexpr float kHoldTime = 1.0f;
  // Distance from the drag start at which a drag begins.
  static constexpr float kDragDistance = 0.001f;

  static MouseManager& Instance();
  MouseManager();
  ~MouseManager();
  MouseManager(const MouseManager&) = delete;
  MouseManager& operator=(const MouseManager&) = delete;

  // The window handler's entry points. Pointers outside 0..10 and buttons outside 0..2 are
  // ignored. The position is stored as given: the caller clamps it to 0..1.
  void MouseMove(int pointer, const Vec2& position);
  void ButtonDown(int pointer, int button);
  void ButtonUp(int pointer, int button);
  // The delta is reduced to its sign.
  void MouseWheel(int pointer, int delta);
  void MouseEnter(int pointer);
  void MouseLeave(int pointer);

  // Once per frame: hovers, holds, held buttons, drags and drops of every pointer. True.
  bool Update(float dt);

  // A listener already in the list is not added twice. A new listener takes the first vacant
  // entry; removing one leaves its entry vacant.
  void AddListener(MouseListener* listener);
  void RemoveListener(MouseListener* listener);

  // Null outside 0..10.
  PointerState* GetPointer(int index);
  const PointerState* GetPointer(int index) const;
  // While the window is active, the system cursor in normalised client units clamped to 0..1;
  // otherwise, or when the system cannot say, the pointer's stored position.
  Vec2 GetCursorPos(int pointer) const;

  // Creates the lock (when there is none), or takes and releases it once and removes it.
  void EnableLock(bool on);
  bool HasLock() const { return lock_ != nullptr; }

 private:
  // Sets the button's down and changed flags; null outside the tables.
  ButtonState* SetButton(int pointer, int button, bool down);
  void UpdatePointer(int index, float dt);

  std::vector<MouseListener*> listeners_;
  PointerState pointers_[kPointerCount];
  std::unique_ptr<CriticalSection> lock_;
};

}  // namespace input
