#include "app/shell/game_script.h"

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/save/game_rms.h"
#include "app/shell/window_handler.h"
#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/vec.h"
#include "platform/win32/win32_file_dialog.h"
#include "script/scripthelper.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_manager.h"

GameScript* GameScript::Instance() { return GameApp::Current ? GameApp::Current->GetGameScript() : nullptr; }

namespace gamescript {
namespace {

constexpr const char* kDefaultFontName = "Default";

std::string& FontLanguage() {
  static std::string language;
  return language;
}

WindowHandler* Window() { return GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr; }

std::string LanguageFile(const std::string& name) {
  return GameApp::Current ? GameApp::Current->GetLanguageFile(name) : "localization/" + name + ".bin";
}

bool LoadStringTable(const std::string& file) {
  if (!lang::StrMan::Instance().Load(file)) return false;
  ui::UIManager::Instance().RefreshTexts();
  gameflow::GameFlowManager::Instance().ReloadStates();
  return true;
}

void SetFontLanguage(const std::string& language) {
  FontLanguage() = lang::LangManager::Instance().GetBaseLanguage(language);
}

uint32_t ColourOf(const script::LuaObject& value, const Vec4& defaultColour) {
  const Vec4 colour = script::ToVec4(value, defaultColour);
  return MakeColorARGB(colour.x, colour.y, colour.z, colour.w);
}

// A FreeType font from the entry, with the font language's character set and line space.
Font* CreateFreetypeFont(const script::LuaObject& entry, const std::string& name) {
  const lang::LangManager::LangInfo* info = lang::LangManager::Instance().Find(FontLanguage());
  // A language without an entry, or one whose entry names no character set, uses set 1.
  const int charSet = info && info->charSet >= 0 ? info->charSet : 1;
  const std::string face = script::GetString(entry, "Face", "");
  Font* font = FontManager::Instance().CreateFont(
      name, script::GetString(entry, "File", face), script::GetInt(entry, "Width", 0),
      script::GetInt(entry, "Height", 20), script::GetBool(entry, "HasDropShadow", false),
      script::GetInt(entry, "Weight", 500), charSet);
  if (!font) return nullptr;
  font->SetLineSpacing(info ? info->lineSpace : 0);
  font->SetOutline(script::GetBool(entry, "Border", false));
  font->SetColourMultiplier(script::GetVec4(entry, "Color", Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
  const int preOffset = script::GetInt(entry, "LinePreOffset", 0);
  if (preOffset != 0) font->SetLinePreOffset(preOffset);
  return font;
}

void LoadFontEntry(const script::LuaObject& entry) {
  FontManager& fonts = FontManager::Instance();
  const std::string name = script::GetString(entry, "Name", "");
  fonts.RemoveFont(name);
  // Fonts for other scripts than the default one are of no use with a single language.
  if (script::GetBool(entry, "IsLocFont", false) && lang::LangManager::Instance().GetCount() < 2) return;
  const std::string bitmap = script::GetString(entry, "Bitmap", "");
  Font* font = bitmap.empty() ? CreateFreetypeFont(entry, name) : fonts.CreateBitmapFont(name, bitmap);
  if (!font) return;
  font->SetHighlightColour(ColourOf(script::GetField(entry, "Highlight"), Vec4(1.0f, 1.0f, 0.0f, 1.0f)));
  const script::LuaObject highlights = script::GetField(entry, "Highlights");
  for (int i = 1; highlights.RawGetAt(i).IsTable(); ++i) {
    font->AddColour(ColourOf(highlights.RawGetAt(i), Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
  }
}

// The table of the key, else of the key's base language; a "MapTo" in it names the key to use.
script::LuaObject FindLanguageFonts(const script::LuaObject& fonts, std::string& key) {
  script::LuaObject table = script::GetField(fonts, key.c_str());
  if (!table.IsTable()) {
    table = script::GetField(fonts, lang::LangManager::Instance().GetBaseLanguage(key).c_str());
  }
  const std::string mapTo = script::GetString(table, "MapTo", "");
  if (!mapTo.empty()) {
    key = mapTo;
    table = script::GetField(fonts, key.c_str());
  }
  return table;
}

void ApplyFonts(const script::LuaObject& table, const std::string& language) {
  SetFontLanguage(language);
  FontManager& fonts = FontManager::Instance();
  fonts.SetDefaultFont(nullptr);
  for (int i = 1; table.RawGetAt(i).IsTable(); ++i) LoadFontEntry(table.RawGetAt(i));
  if (Font* font = fonts.GetFont(kDefaultFontName)) fonts.SetDefaultFont(font);
  ui::UIManager::Instance().ApplyFonts();
}

std::string ShowFileDialog(bool save, const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder) {
  Win32FileDialogRequest request;
  request.save = save;
  request.title = !title.empty() ? title : save ? "Save Level" : "Load Level";
  request.initialFolder = initialFolder.empty() ? "." : initialFolder;
  request.defaultExtension = defaultExtension;
  if (defaultExtension.empty()) request.initialName = "Title";
  const bool wasFullscreen = IsFullscreen();
  if (wasFullscreen) GoWindowed();
  std::string path, error;
  const Win32FileDialogResult result = Win32FileDialog(request, &path, &error);
  if (result == Win32FileDialogResult::kNoHelper || result == Win32FileDialogResult::kFailed) {
    LOG_WARNING("Unable to show the file dialog \"" << request.title << "\": " << error);
  }
  if (wasFullscreen) GoFullscreen();
  return path;
}

}  // namespace

bool IsFullscreen() {
  const WindowHandler* window = Window();
  return window && window->IsFullScreen();
}

bool GoFullscreen() {
  WindowHandler* window = Window();
  if (!window) return false;
  window->SetFullscreen(0, 0);
  if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(true);
  return true;
}

bool GoWindowed() {
  WindowHandler* window = Window();
  if (!window) return false;
  int desktopWidth = 0, desktopHeight = 0, bits = 0;
  window->GetFullscreenMode(&desktopWidth, &desktopHeight, &bits);
  int frameWidth = 0, frameHeight = 0;
  window->GetFrameSize(&frameWidth, &frameHeight);
  if (desktopWidth >= window->GetBackBufferWidth() + frameWidth &&
      desktopHeight >= window->GetBackBufferHeight() + frameHeight) {
    window->SetWindowed(0, 0);
    if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(false);
    return true;
  }
  gameflow::UIPopupManager::Instance().ShowPrompt(L"RESOLUTION_TOO_SMALL", L"RESOLUTION_TOO_SMALL_TXT", L"OK_TXT");
  return false;
}

std::string SaveFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder) {
  return ShowFileDialog(true, defaultExtension, title, initialFolder);
}

std::string LoadFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder) {
  return ShowFileDialog(false, defaultExtension, title, initialFolder);
}

bool LoadLanguageFile(const std::string& nameOrPath) {
  const bool isName = nameOrPath.find_first_of("/\\.") == std::string::npos;
  return LoadStringTable(isName ? LanguageFile(nameOrPath) : nameOrPath);
}

std::string LoadDefaultLanguage() {
  const std::string language = GameApp::Current ? GameApp::Current->GetDefaultLanguage() : "english";
  LoadStringTable(LanguageFile(language));
  return language;
}

void SetupLanguage(const std::string& requested) {
  std::string language = requested;
  if (!LoadLanguageFile(language)) {
    LOG_WARNING("Could not load language " << language << " !!! File corrupt?");
    language = LoadDefaultLanguage();
    LOG_COMMENT("Defaulting to default language " << language);
  }
  if (GameRMS* store = GameRMS::Instance()) store->SetLanguage(language);
  SetFontLanguage(language);
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.SetLanguage(language);
  manager.ApplyLanguage();
  if (auto& bank = audio::BassAudio::Instance().soundBank) bank->ResetLocalized();
  LoadFontData(GameApp::Current ? GameApp::Current->GetFontsFile() : "fonts/fonts.lua", language);
}

void LoadFontData(const std::string& file, const std::string& language) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load font data " << file << "!");
    script::DestroyState(state);
    return;
  }
  {
    std::string key = language.empty() ? "default" : language;
    const script::LuaObject fonts = script::GetGlobal(state, "FONTS");
    const script::LuaObject table = fonts.IsTable() ? FindLanguageFonts(fonts, key) : script::LuaObject();
    if (!fonts.IsTable()) {
      LOG_ERROR("Unable to load font data " << file << ". No active FONTS object!");
    } else if (!table.IsTable()) {
      LOG_ERROR("Unable to load font data " << file << ". No active language " << key << "!");
    } else {
      ApplyFonts(table, language);
    }
  }
  script::DestroyState(state);
}

const std::string& GetFontLanguage() { return FontLanguage(); }

}  // namespace gamescript
