#pragma once

#include "core/named_set.h"
#include "ui/input/keyboard_manager.h"

// Developer hotkeys: key codes mapped to callbacks that run when the key goes down while Ctrl
// and Alt are held. The registry starts with F (every font rebuilds) and I (every resource of
// the releasable class unloads, to load again on its next use). It listens only once switched
// on (SetEnabled), which the application does when it uses auto-reload. Main thread only.
class AutoReload : public input::KeyboardListener {
 public:
  using Callback = void (*)(int userValue);

  struct ReloadData {
    int key;
    Callback callback;
    int userValue;
  };

  static AutoReload& Instance();
  // Registers with the keyboard manager, switched off.
  explicit AutoReload(input::KeyboardManager& keyboard = input::KeyboardManager::Instance());

  // A key that already has an entry keeps it.
  void Register(int key, Callback callback, int userValue);
  void OnKeyDown(const input::KeyState& key) override;

 private:
  num::NamedSet<ReloadData> entries_;
};
