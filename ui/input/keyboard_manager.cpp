#include "ui/input/keyboard_manager.h"

#include <algorithm>

#include "core/frame_timer.h"
#include "core/string_utils.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/input/input_host.h"

namespace input {
namespace {

bool IsKeyCode(int code) { return code >= 0 && code < KeyboardManager::kKeyCount; }

}  // namespace

KeyboardListener::KeyboardListener() : KeyboardListener(KeyboardManager::Instance()) {}

KeyboardListener::KeyboardListener(KeyboardManager& manager) : manager_(&manager) {
  manager.AddListener(this);
}

KeyboardListener::~KeyboardListener() {
  if (manager_) manager_->RemoveListener(this);
}

KeyboardManager& KeyboardManager::Instance() {
  static KeyboardManager manager;
  return manager;
}

KeyboardManager::KeyboardManager() : KeyboardManager(FrameTimer::Instance()) {}

KeyboardManager::KeyboardManager(const FrameTimer& timer) : timer_(timer) {
  for (int code = 0; code < kKeyCount; ++code) keys_[code].code = code;
}

// Listeners that outlive the manager (singletons destroyed after it at exit) must not call it.
KeyboardManager::~KeyboardManager() {
  for (KeyboardListener* listener : listeners_) {
    if (listener) listener->manager_ = nullptr;
  }
}

// Walks the listeners registered when the event began. One that a handler removes (and perhaps
// destroys) is skipped, and the others keep their places, so none misses the event; one added
// meanwhile hears from the next event on.
template <typename Call>
void KeyboardManager::Raise(Call call) {
  ++dispatching_;
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    KeyboardListener* listener = listeners_[i];
    if (listener && listener->IsEnabled()) call(*listener);
  }
  if (--dispatching_ == 0) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr),
                     listeners_.end());
  }
}

KeyState* KeyboardManager::ChangeKey(int code, bool down) {
  if (!IsKeyCode(code)) return nullptr;
  KeyState& key = keys_[code];
  key.changed = key.down != down;
  key.down = down;
  if (!key.changed) return nullptr;
  key.time = timer_.GetTotalTime();
  return &key;
}

void KeyboardManager::KeyDown(int code) {
  ScopedCriticalSection guard(lock_.get());
  // A key already down is the system's auto-repeat: no change, no event.
  KeyState* key = ChangeKey(code, true);
  if (key) Raise([&](KeyboardListener& l) { l.OnKeyDown(*key); });
}

void KeyboardManager::KeyUp(int code) {
  ScopedCriticalSection guard(lock_.get());
  KeyState* key = ChangeKey(code, false);
  if (key) Raise([&](KeyboardListener& l) { l.OnKeyUp(*key); });
}

void KeyboardManager::CharInput(int code) {
  ScopedCriticalSection guard(lock_.get());
  if (code < kFirstCharacter) return;
  Raise([&](KeyboardListener& l) { l.OnChar(code); });
}

bool KeyboardManager::Update() {
  ScopedCriticalSection guard(lock_.get());
  InputHost* host = InputHost::Current();
  if (host && host->IsSleepingInBackground()) {
    for (KeyState& key : keys_) key.changed = key.down = false;
    return false;
  }
  for (KeyState& key : keys_) {
    key.changed = false;
    if (key.down) Raise([&](KeyboardListener& l) { l.OnKeyHeld(key); });
  }
  return true;
}

const KeyState* KeyboardManager::GetKey(int code) const {
  return IsKeyCode(code) ? &keys_[code] : nullptr;
}

bool KeyboardManager::IsKeyDown(int code) const { return IsKeyCode(code) && keys_[code].down; }

void KeyboardManager::AddListener(KeyboardListener* listener) {
  ScopedCriticalSection guard(lock_.get());
  if (!listener) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
}

void KeyboardManager::RemoveListener(KeyboardListener* listener) {
  ScopedCriticalSection guard(lock_.get());
  if (!listener) return;
  const auto entry = std::find(listeners_.begin(), listeners_.end(), listener);
  if (entry == listeners_.end()) return;
  if (dispatching_ > 0) {
    *entry = nullptr;
  } else {
    listeners_.erase(entry);
  }
}

void KeyboardManager::EnableLock(bool on) {
  if (on && !lock_) lock_ = std::make_unique<CriticalSection>();
  if (!on && lock_) {
    // Waits for whoever still holds it before it goes.
    lock_->Enter();
    lock_->Leave();
    lock_.reset();
  }
}

bool IsCtrlDown() { return win32::IsCtrlKeyDown(); }
bool IsShiftDown() { return win32::IsShiftKeyDown(); }
bool IsAltDown() { return win32::IsAltKeyDown(); }

bool GetClipboardText(std::string& text) {
  if (win32::GetClipboardUtf8(&text) == win32::ClipboardRead::kUnavailable) return false;
  return !text.empty();
}

bool SetClipboardText(const std::wstring& text) {
  return win32::SetClipboardUtf8(WideToUtf8(text));
}

}  // namespace input
