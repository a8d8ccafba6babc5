#pragma once

#include <memory>
#include <string>
#include <vector>

class CriticalSection;
class FrameTimer;

// Threads: as for the mouse manager (ui/input/mouse_manager.h): input and updates on the main thread;
// while the loading state has given the manager a lock (EnableLock), every operation holds it,
// events included. The lock is recursive.

namespace input {

// One key, indexed by its Windows virtual-key number.
struct KeyState {
  int code = 0;
  // Whether the last down or up event changed the key; every update clears it.
  bool changed = false;
  bool down = false;
  // The frame timer's total running time, in seconds, at the key's last change.
  float time = 0.0f;
};

class KeyboardManager;

// Receives the keyboard manager's events while enabled; registers on construction and
// unregisters on destruction. Every body is empty.
class KeyboardListener {
 public:
  // Registers with the process-wide manager.
  KeyboardListener();
  explicit KeyboardListener(KeyboardManager& manager);
  virtual ~KeyboardListener();
  KeyboardListener(const KeyboardListener&) = delete;
  KeyboardListener& operator=(const KeyboardListener&) = delete;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // A key went down (the system's repeats of a held key raise nothing).
  virtual void OnKeyDown(const KeyState& /*key*/) {}
  virtual void OnKeyUp(const KeyState& /*key*/) {}
  // A typed character, 32 and above.
  virtual void OnChar(int /*code*/) {}
  // Every update, for each key that is down.
  virtual void OnKeyHeld(const KeyState& /*key*/) {}
  // Part of the interface for the UI; the manager never raises it.
  virtual void OnKeyRepeat(const KeyState& /*key*/) {}

 private:
  friend class KeyboardManager;
  bool enabled_ = true;
  KeyboardManager* manager_;
};

// Keeps the state of every key and turns the window's key messages into listener events.
// Every enabled listener receives every event, in the order they registered.
class KeyboardManager {
 public:
  static constexpr int kKeyCount = 512;
  static constexpr int kFirstCharacter = 32;

  static KeyboardManager& Instance();
  // Stamps key changes with the process's frame timer.
  KeyboardManager();
  explicit KeyboardManager(const FrameTimer& timer);
  ~KeyboardManager();
  KeyboardManager(const KeyboardManager&) = delete;
  KeyboardManager& operator=(const KeyboardManager&) = delete;

  // The window handler's entry points; codes outside the key table are ignored.
  void KeyDown(int code);
  void KeyUp(int code);
  // Characters below 32 are ignored.
  void CharInput(int code);

  // Once per frame: raises OnKeyHeld for every key down, in code order, and answers true. While
  // the game sleeps in the background, every key is cleared silently and the answer is false.
  bool Update();

  // Null outside the key table.
  const KeyState* GetKey(int code) const;
  bool IsKeyDown(int code) const;

  // A listener already in the list is not added twice.
  void AddListener(KeyboardListener* listener);
  void RemoveListener(KeyboardListener* listener);

  // Creates the lock (when there is none), or takes and releases it once and removes it.
  void EnableLock(bool on);
  bool HasLock() const { return lock_ != nullptr; }

 private:
  // Sets the key's state; the key, stamped with the time, when that changed it, else null.
  KeyState* ChangeKey(int code, bool down);
  template <typename Call>
  void Raise(Call call);

  const FrameTimer& timer_;
  KeyState keys_[kKeyCount];
  std::vector<KeyboardListener*> listeners_;
  // Dispatches under way; while there are any, removed listeners leave a vacant entry that is
  // closed when the outermost dispatch ends.
  int dispatching_ = 0;
  std::unique_ptr<CriticalSection> lock_;
};

// The system's modifier state at the time of the call (not the key table): true while the left
// or the right key is down.
bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

// Replaces text with the clipboard's text (UTF-8) when it holds any. False when the clipboard
// cannot be opened; otherwise whether text is non-empty afterwards.
bool GetClipboardText(std::string& text);
// Puts the text on the clipboard as Unicode; false when the clipboard cannot be opened.
bool SetClipboardText(const std::wstring& text);

}  // namespace input
