#include "ui/input/mouse_manager.h"

#include <algorithm>

#include "platform/win32/critical_section.h"
#include "platform/win32/win32_pointer.h"
#include "ui/input/input_host.h"

namespace input {
namespace {

bool IsPointer(int index) { return index >= 0 && index < MouseManager::kPointerCount; }
bool IsButton(int button) { return button >= 0 && button < MouseManager::kButtonCount; }

// Raises one event on every enabled listener in list order: the plain form for pointer 0, then
// the indexed form. The list is re-read at every step, so a listener that a handler removed (and
// perhaps destroyed) is not called again, not even for the indexed form.
template <typename Plain, typename Indexed>
void Raise(const std::vector<MouseListener*>& listeners, int pointer, Plain plain,
           Indexed indexed) {
  for (size_t i = 0; i < listeners.size(); ++i) {
    MouseListener* listener = listeners[i];
    if (!listener || !listener->IsEnabled()) continue;
    if (pointer == 0) {
      plain(*listener);
      if (listeners[i] != listener || !listener->IsEnabled()) continue;
    }
    indexed(*listener);
  }
}

}  // namespace

MouseListener::MouseListener() : MouseListener(MouseManager::Instance()) {}

MouseListener::MouseListener(MouseManager& manager) : manager_(&manager) {
  manager.AddListener(this);
}

MouseListener::~MouseListener() {
  if (manager_) manager_->RemoveListener(this);
}

MouseManager& MouseManager::Instance() {
  static MouseManager manager;
  return manager;
}

MouseManager::MouseManager() {
  for (PointerState& pointer : pointers_) {
    for (int b = 0; b < kButtonCount; ++b) pointer.buttons[b].button = b;
  }
}

// Listeners that outlive the manager (singletons destroyed after it at exit) must not call it.
MouseManager::~MouseManager() {
  for (MouseListener* listener : listeners_) {
    if (listener) listener->manager_ = nullptr;
  }
}

void MouseManager::MouseMove(int pointer, const Vec2& position) {
  ScopedCriticalSection guard(lock_.get());
  if (!IsPointer(pointer)) return;
  const Vec2 from = pointers_[pointer].position;
  pointers_[pointer].position = position;
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnMove(from, position); },
      [&](MouseListener& l) { l.OnMoveN(pointer, from, position); });
}

ButtonState* MouseManager::SetButton(int pointer, int button, bool down) {
  if (!IsPointer(pointer) || !IsButton(button)) return nullptr;
  ButtonState& record = pointers_[pointer].buttons[button];
  record.changed = record.down != down;
  record.down = down;
  return &record;
}

// Passed on whether or not the press changed the button.
void MouseManager::ButtonDown(int pointer, int button) {
  ScopedCriticalSection guard(lock_.get());
  const ButtonState* record = SetButton(pointer, button, true);
  if (!record) return;
  const PointerState& state = pointers_[pointer];
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnButtonDown(*record, state); },
      [&](MouseListener& l) { l.OnButtonDownN(pointer, *record, state); });
}

void MouseManager::ButtonUp(int pointer, int button) {
  ScopedCriticalSection guard(lock_.get());
  const ButtonState* record = SetButton(pointer, button, false);
  if (!record) return;
  const PointerState& state = pointers_[pointer];
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnButtonUp(*record, state); },
      [&](MouseListener& l) { l.OnButtonUpN(pointer, *record, state); });
}

void MouseManager::MouseWheel(int pointer, int delta) {
  ScopedCriticalSection guard(lock_.get());
  if (!IsPointer(pointer)) return;
  const int step = (delta > 0) - (delta < 0);
  const PointerState& state = pointers_[pointer];
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnWheel(step, state); },
      [&](MouseListener& l) { l.OnWheelN(pointer, step, state); });
}

void MouseManager::MouseEnter(int pointer) {
  ScopedCriticalSection guard(lock_.get());
  if (!IsPointer(pointer)) return;
  const PointerState& state = pointers_[pointer];
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnMouseEnter(state); },
      [&](MouseListener& l) { l.OnMouseEnterN(pointer, state); });
}

void MouseManager::MouseLeave(int pointer) {
  ScopedCriticalSection guard(lock_.get());
  if (!IsPointer(pointer)) return;
  const PointerState& state = pointers_[pointer];
  Raise(
      listeners_, pointer, [&](MouseListener& l) { l.OnMouseLeave(state); },
      [&](MouseListener& l) { l.OnMouseLeaveN(pointer, state); });
}

bool MouseManager::Update(float dt) {
  ScopedCriticalSection guard(lock_.get());
  for (int index = 0; index < kPointerCount; ++index) UpdatePointer(index, dt);
  return true;
}

void MouseManager::UpdatePointer(int index, float dt) {
  PointerState& state = pointers_[index];
  const float moved = Vec2::Subtract(state.previousPosition, state.position).Length();
  const bool still = moved < kHoldStillDistance;
  if (still) {
    state.stillTime += dt;
    if (state.stillTime > kHoverTime) {
      Raise(
          listeners_, index, [&](MouseListener& l) { l.OnHover(state); },
          [&](MouseListener& l) { l.OnHoverN(index, state); });
    }
  } else {
    state.stillTime = 0.0f;
    if (state.dragging) {
      const Vec2 start = state.dragStart;
      Raise(
          listeners_, index, [&](MouseListener& l) { l.OnDrag(start, state); },
          [&](MouseListener& l) { l.OnDragN(index, start, state); });
    }
  }

  for (ButtonState& button : state.buttons) {
    if (button.down && button.holdTimer >= 0.0f && still) {
      button.holdTimer += dt;
      if (button.holdTimer > kHoldTime) {
        Raise(
            listeners_, index, [&](MouseListener& l) { l.OnButtonHold(button, state); },
            [&](MouseListener& l) { l.OnButtonHoldN(index, button, state); });
        button.holdTimer = -1.0f;
      }
    } else {
      button.holdTimer = -1.0f;
    }
    // Pressed since the last update: the hold starts counting now.
    if (button.down && button.changed) button.holdTimer = 0.0f;
  }

  for (ButtonState& button : state.buttons) {
    button.changed = false;
    if (!button.down) continue;
    Raise(
        listeners_, index, [&](MouseListener& l) { l.OnButtonHeld(button, state); },
        [&](MouseListener& l) { l.OnButtonHeldN(index, button, state); });
  }

  const ButtonState& left = state.buttons[0];
  if (left.down) {
    if (!state.tracking) {
      state.tracking = true;
      state.dragging = false;
      state.dragStart = state.position;
    }
    if (!state.dragging) {
      const Vec2 offset = Vec2::Subtract(state.position, state.dragStart);
      state.dragging = Vec2::Dot(offset, offset) >= kDragDistance * kDragDistance;
    }
  } else if (state.tracking) {
    if (state.dragging) {
      const Vec2 start = state.dragStart;
      Raise(
          listeners_, index, [&](MouseListener& l) { l.OnDrop(start, state); },
          [&](MouseListener& l) { l.OnDropN(index, start, state); });
    }
    state.dragging = false;
    state.tracking = false;
  }

  state.previousPosition = state.position;
}

void MouseManager::AddListener(MouseListener* listener) {
  ScopedCriticalSection guard(lock_.get());
  if (!listener) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  const auto vacant = std::find(listeners_.begin(), listeners_.end(), nullptr);
  if (vacant != listeners_.end()) {
    *vacant = listener;
  } else {
    listeners_.push_back(listener);
  }
}

void MouseManager::RemoveListener(MouseListener* listener) {
  ScopedCriticalSection guard(lock_.get());
  if (!listener) return;
  const auto entry = std::find(listeners_.begin(), listeners_.end(), listener);
  if (entry != listeners_.end()) *entry = nullptr;
}

PointerState* MouseManager::GetPointer(int index) {
  return IsPointer(index) ? &pointers_[index] : nullptr;
}

const PointerState* MouseManager::GetPointer(int index) const {
  return IsPointer(index) ? &pointers_[index] : nullptr;
}

Vec2 MouseManager::GetCursorPos(int pointer) const {
  ScopedCriticalSection guard(lock_.get());
  if (!IsPointer(pointer)) return Vec2();
  const Vec2 stored = pointers_[pointer].position;
  InputHost* host = InputHost::Current();
  if (!host || !host->IsWindowActive()) return stored;
  int x, y;
  if (!win32::GetCursorPos(&x, &y) || !win32::ScreenToClient(host->GetWindow(), &x, &y)) {
    return stored;
  }
  const Vec2 position = host->ClientToNormalised(x, y);
  return Vec2(std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f));
}

void MouseManager::EnableLock(bool on) {
  if (on && !lock_) lock_ = std::make_unique<CriticalSection>();
  if (!on && lock_) {
    // Waits for whoever still holds it before it goes.
    lock_->Enter();
    lock_->Leave();
    lock_.reset();
  }
}

}  // namespace input
