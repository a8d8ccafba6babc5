#pragma once

#include <string>

namespace ui {

class UITextBox;

// The owner of the loaded panels. So far it holds what the sprite sets ask of it: the UI language
// (the folder of localised images) and the hook that moves the loading screen on, and the text
// element that has the keyboard text focus. Main thread, except that a loading unit on the
// loading worker reads the language and the hook while the main thread draws.
class UIManager {
 public:
  using PanelLoadCallback = void (*)(void* userData);

  static UIManager& Instance();
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // "English" until the game's language setting replaces it.
  const std::string& GetLanguage() const { return language_; }
  void SetLanguage(const std::string& language) { language_ = language; }

  // Installed by the application; null removes it.
  void SetPanelLoadCallback(PanelLoadCallback callback, void* userData);
  // Calls the panel-load callback with its user data, when one is installed.
  void CallPanelLoadCallback() const;

  // The text element that takes typed characters and editing keys, or null; not owned (a text
  // element gives the focus up when it is destroyed).
  UITextBox* GetFocusedText() const { return focusedText_; }
  void SetFocusedText(UITextBox* text) { focusedText_ = text; }

 private:
  UIManager() = default;

  std::string language_ = "English";
  PanelLoadCallback panelLoadCallback_ = nullptr;
  void* panelLoadUserData_ = nullptr;
  UITextBox* focusedText_ = nullptr;
};

}  // namespace ui
