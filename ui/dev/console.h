#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/input/keyboard_manager.h"

class Font;
class Image;
namespace luaplus {
class LuaState;
}

namespace console {

// The developer's command console: a translucent strip across the top of the screen showing
// the newest log lines and an input line. A line is offered to the command handlers first and
// otherwise runs as Lua in the console's own state (standard libraries opened, set up by the
// console script). The rest of the program runs its script texts through Execute as well, so
// the console always exists; only its overlay is a developer feature, and a disabled console
// neither toggles nor draws while Execute keeps working.
//
// Life cycle: the first Instance builds it, registers it with the keyboard manager and makes
// it the log's first hook output; the application calls Init once at start-up and Shutdown
// once at its end (before exit, while the renderer's resources still exist); the destructor
// (at process exit) takes the log hook back and unregisters.
// Main thread only.
class Console : public input::KeyboardListener {
 public:
  static constexpr int kDefaultToggleKey = 122;  // F11
  static constexpr size_t kMaxLines = 50;
  // A log text ending in a newline is shown only when shorter than this without it.
  static constexpr size_t kMaxLineLength = 1024;
  static constexpr uint32_t kStripColour = 0x32000096u;

  // Takes a line; true when it handled it, which ends Execute.
  using CommandHandler = bool (*)(const std::string& line, void* userData);
  // Reads the clipboard's text for Shift+Insert; false when there is none.
  using ClipboardReader = bool (*)(std::string& text);
  // One command handler, under the owner it was registered for (compared by address only).
  struct HandlerRecord {
    const void* owner;
    CommandHandler handler;
    void* userData;
  };

  // Built on first use, destroyed at process exit.
  static Console& Instance();
  // True while a console exists and is open: other keyboard clients ignore keys then.
  static bool IsConsoleOpen();

  // Registers with the process-wide keyboard manager and becomes the console the log hook
  // feeds and IsConsoleOpen asks (the newest one, where more than one is made).
  Console();
  ~Console() override;

  // Creates the Lua state with the standard libraries and runs the script in it (a failure
  // logs a WARNING and keeps the defaults), loads the unused background texture, reads
  // "TextHeight" and "BackgroundHeight" of the global table "Console" and keeps the font name.
  void Init(const std::string& scriptFile, const std::string& fontName);
  // Closes and enables the console, deletes the background texture and destroys the Lua state.
  void Shutdown();

  // Runs one line: "/q" (any case) closes the console; else the first command handler that
  // takes it; else Lua in the state (when there is one), echoed to the shown lines when echo
  // is on. True when a command handler took it.
  bool Execute(const std::string& line);
  // Adds a text to the shown lines, keeping the newest 50. Empty texts are ignored; a text
  // ending in a newline loses it.
  void AddLine(const std::string& text);
  // Draws the strip, the shown lines and the input line while open and not disabled.
  void Render();

  // An owner registered again keeps its place and gets the new handler and user data.
  void AddCommandHandler(const void* owner, CommandHandler handler, void* userData);
  // Removes the first record of the owner.
  void RemoveCommandHandler(const void* owner);

  void OnKeyDown(const input::KeyState& key) override;
  void OnChar(int code) override;

  bool IsOpen() const { return open_; }
  void SetOpen(bool on) { open_ = on; }
  bool IsDisabled() const { return disabled_; }
  void SetDisabled(bool on) { disabled_ = on; }
  int GetToggleKey() const { return toggleKey_; }
  void SetToggleKey(int code) { toggleKey_ = code; }
  bool GetEcho() const { return echo_; }
  void SetEcho(bool on) { echo_ = on; }
  // Null outside Init … Shutdown.
  luaplus::LuaState* GetLuaState() const { return luaState_; }
  // input::GetClipboardText unless replaced.
  void SetClipboardReader(ClipboardReader reader) { clipboardReader_ = reader; }

  // In the order of first registration.
  const std::vector<HandlerRecord>& GetCommandHandlers() const { return commandHandlers_; }
  const std::vector<std::string>& GetLines() const { return lines_; }
  const std::vector<std::string>& GetHistory() const { return history_; }
  const std::string& GetInput() const { return input_; }
  float GetTextHeight() const { return textHeight_; }
  float GetBackgroundHeight() const { return backgroundHeight_; }

 private:
  // The log's first hook output: the text goes to the console the hook feeds.
  static void LogHook(const char* text);
  void EnterInput();
  void DrawStrip() const;
  void DrawLines(Font* font) const;

  std::string fontName_;
  std::string quitCommand_ = "/q";
  int toggleKey_ = kDefaultToggleKey;
  bool open_ = false;
  bool disabled_ = false;
  bool echo_ = true;
  std::unique_ptr<Image> backgroundTexture_;
  std::vector<std::string> lines_;
  std::string input_;
  luaplus::LuaState* luaState_ = nullptr;
  float textHeight_ = 0.35f;
  float backgroundHeight_ = 0.45f;
  std::vector<std::string> history_;
  int historyIndex_ = 0;
  std::vector<HandlerRecord> commandHandlers_;
  ClipboardReader clipboardReader_;

  // The console the log hook feeds and IsConsoleOpen asks; null when none exists.
  inline static Console* current_ = nullptr;
};

}  // namespace console
