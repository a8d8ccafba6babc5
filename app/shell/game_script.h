#pragma once

#include <string>

// The game script services: loading a language's string tables and its fonts from the fonts
// file, switching between windowed and full screen on request, and the Save/Load file dialogs
// the editors use. The services are the free functions below; the application owns the module's
// object (made by GameApp::CreateGameScript). Main thread only.
class GameScript {
 public:
  virtual ~GameScript() = default;

  // The application's object; null without one.
  static GameScript* Instance();
};

namespace gamescript {

// The window handler's full-screen flag; false without application or handler.
bool IsFullscreen();
// Switches to full screen and stores the setting; false without application or handler.
bool GoFullscreen();
// Switches to a window and stores the setting when the desktop holds the window with its frame;
// otherwise shows the "RESOLUTION_TOO_SMALL" prompt and answers false.
bool GoWindowed();

// The system's save (or open) file dialog, leaving full screen while it is shown: the chosen
// path, or "" when the player cancelled or no dialog could be shown. Empty arguments take the
// defaults: the title "Save Level" (or "Load Level") and the folder ".".
std::string SaveFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder);
std::string LoadFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder);

// Loads the string tables of a language name (a text without '/', '\' or '.': its language
// file) or of a path; on success the panels' texts refresh and the game states reload.
bool LoadLanguageFile(const std::string& nameOrPath);
// Loads the application's default language the same way; answers its name.
std::string LoadDefaultLanguage();
// Makes the language current: its string tables (the default language's when they do not
// load), the save store's setting, the fonts' language, the UI's language applied to the
// panels (localised fonts, text scales and images), the sound bank's samples and the fonts of
// the fonts file.
void SetupLanguage(const std::string& language);
// Replaces the fonts named in the fonts file's entry for the language (through "MapTo" where it
// has one); errors are logged and leave the fonts as they were.
void LoadFontData(const std::string& file, const std::string& language);
// The language whose fonts are in use: the language manager's base language of the last one
// set up.
const std::string& GetFontLanguage();

}  // namespace gamescript
