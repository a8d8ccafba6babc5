#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vfs.h"
#include "graphics/render_host.h"

class Achievements;
class AppTask;
class GameRMS;
class GameScript;
class GameSettings;
class WindowHandler;
namespace camera {
class FbCamera;
}
namespace gameflow {
class UIState;
}
namespace script {
class StateHolder;
}

// Set to "1", the terminal shows every line of the log, not only warnings and errors.
constexpr const char* kVerboseTerminalVariable = "RVL_VERBOSE";

// The application object: reads "config.ini", runs the start-up sequence (save store, language,
// renderer and window mode, cursors, audio, fonts, console, loading screen), runs one frame per
// Tick, queues and shows the start-up notices and shuts everything down in a fixed order. The
// game derives its own application from it and supplies the game's parts (fonts, audio, console,
// loading state, archives, save file name).
//
// Life cycle, as the entry point drives it (RunGame does steps 3 to 5):
//   1. The window handler is made, then the application with it (and the log path).
//   2. The window is created (WindowHandler::CreateAppWindow); when that fails the entry point
//      returns -1 without calling Init.
//   3. Init once; a false answer ends the program: Shutdown, then a non-zero exit.
//   4. Tick until it answers false (the window was closed or Quit ran).
//   5. The save store is saved, Shutdown runs, the application is deleted.
// While it lives it is Current, the renderer's and the video streams' host, the audio layer's
// host and the renderer's font maker. Main thread only.
class GameApp : public RenderHost {
 public:
  // Runs when the application shuts down; registered with AddShutdownCallback.
  using ShutdownCallback = void (*)();

  // The one application while it exists; null before it is built and after it is deleted.
  inline static GameApp* Current = nullptr;

  // The developer-profile name when the configuration names none.
  static constexpr const char* kDefaultCheatProfileName = "so_my_trickset";
  static constexpr const char* kConfigFile = "config.ini";
  static constexpr const char* kMainArchive = "mf.arc";
  // Its presence turns the collector's edition on.
  static constexpr const char* kCollectorsArchive = "ce_mf.arc";
  static constexpr int kDefaultLoadingTotal = 1000;
  // The start-up notice for a collector's-edition archive that is there but cannot be mounted.
  static constexpr int kNoticeCollectorsArchiveDamaged = 3;

  // Takes the window handler, loads the string tables of the system's language (English when
  // that language has none) and, with a log path, opens the log there (truncated).
  explicit GameApp(std::unique_ptr<WindowHandler> windowHandler, const std::string& logPath = "");
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // ---- the life cycle ----

  // The start-up sequence; false when the renderer or the window mode could not start.
  virtual bool Init();
  // The ordered shutdown; true.
  virtual bool Shutdown();
  // One frame: the window's messages, the game flow, the cursor, the frame pacing. False once
  // the application is quitting.
  virtual bool Tick();
  // Calls the UI manager's panel-load callback.
  virtual void UpdateLoadingProgress();
  // Stops the developer task and closes the window, which ends the main loop. True.
  virtual bool Quit();
  // Has the window handler rebuild the lost device; false when that failed.
  virtual bool ResetDevice();

  // ---- the game's answers ----

  // True when the collector's-edition archive mounted.
  virtual bool IsCollectorsEdition() const { return collectorsEdition_; }
  virtual bool IsDeluxeEdition() const { return false; }
  // Shutdown saves the loaded save store again.
  virtual bool SavesOnShutdown() const { return true; }
  // LoadConfig makes the achievements.
  virtual bool UsesAchievements() const { return true; }
  // Gives the window the first of: the localised title key + "_CE" (collector's edition) or
  // "_SE", the localised title key, the localised fallback, the fallback itself.
  virtual void GetWindowTitle(const std::string& fallback);
  virtual std::string GetTitleKey() const { return "GAME_TITLE"; }
  // The font manager's default font ("arial", 12 wide, 24 high), then the save store's language
  // (SetupLanguage).
  virtual void InitFonts();
  // Starts the game's audio; nothing here.
  virtual void InitAudio() {}
  // Decides whether the developer console may open; nothing here.
  virtual void EnableConsole() {}
  // Makes the loading state ("loading"), gives the game flow the camera and makes the state
  // pending, entered on the first frame.
  virtual void CreateLoadingState();
  // The save file's name in the user folder: the save name + ".rms".
  virtual std::string GetSaveFileName() const;
  // "mf.arc"; only when it mounted: "ce_mf.arc" (collector's edition), then every other ".arc" of
  // the game folder (the language archives among them), in name order. Without "mf.arc" the game
  // reads its files from the game folder. False when the game's files cannot be read, which
  // stops the start-up: the engine answers false for an "mf.arc" that is there but unreadable
  // or damaged (GetMainArchiveResult says which).
  virtual bool MountArchives();
  // What mounting "mf.arc" found; kAbsent before MountArchives.
  vfs::ArchiveOpenResult GetMainArchiveResult() const { return mainArchive_; }
  // When loading has ended: queues the start-up notices and (unless the first state shows them)
  // shows the first one; the start-up sequence is over.
  virtual void UpdateDisplayMode();
  // The game's screens. While UsesDefaultMenu, the main menu "MainMenu" over "ui/main_menu.ui"
  // (unless a state of that name exists already) with its buttons bound; and the credits
  // "credits" (unless a state of that name exists), whose return goes to the state "MainMenu".
  virtual void CreateStates();
  // Writes "Build version <major>.<minor>" into the widget "Version" of the panels "main_menu"
  // and "credits", where they are loaded.
  virtual void GetVersionText(int major, int minor);
  virtual bool UsesDefaultMenu() const { return true; }
  // Asked by the default menu's quit button; true when the game handled it.
  virtual bool HandleQuitButton() { return false; }
  // Shows the first pending start-up notice in the prompt box, unless a blocking popup is shown.
  virtual void ShowPendingMessage();
  // True: the start-up notices wait for the first game state entered after start-up.
  virtual bool ShowsNoticesOnFirstState() const { return false; }
  // True: a missing sound device is a start-up notice.
  virtual bool ReportsMissingSound() const { return false; }
  virtual bool AllowsFullscreen() const { return true; }
  // The window always starts in full screen.
  virtual bool StartsFullscreen() const { return false; }
  // The window handler's frame pacing may sleep while the window is in the background.
  virtual bool SleepInBackground() const { return true; }
  // A new profile whose name begins with this one (ignoring case) is a developer profile; the
  // configuration's "CheatProfileName", where an empty text turns developer profiles off.
  virtual std::string GetCheatProfileName() const;
  // True without a save store; otherwise whether the current profile is a developer profile.
  virtual bool IsCheatProfile() const;
  // Init switches the auto-reload hotkeys on.
  virtual bool UsesAutoReload() const { return false; }
  // The string-table file of a language: "localization/" + language + ".bin".
  virtual std::string GetLanguageFile(const std::string& language) const;
  virtual std::string GetDefaultLanguage() const { return "english"; }
  virtual std::string GetFontsFile() const { return "fonts/fonts.lua"; }
  // Alt+Enter: while running, the settings screens apply the full-screen setting when they
  // allow a display change now. Nothing until the settings screens exist.
  virtual void UpdateSettings();
  // The desktop turned while in full screen: the settings screens apply the display mode
  // again. Nothing until they exist.
  virtual void ReapplyDisplayMode();
  // Whether LocalizePath rewrites paths.
  virtual bool UsesLocalizedPaths() const { return true; }
  // Outside English, "dir/name" becomes "dir_<language>/name" (the UI's language; "./" is the
  // folder of a bare name).
  virtual void LocalizePath(std::string& path) const;
  // Stops a running task, makes one with CreateServerObject and starts it; a task that is
  // finished once started is stopped again at once.
  virtual void StartServer(const std::string& argument);
  // Stops and deletes the task, when there is one.
  virtual void StopServer();
  // The process's exit code after a normal run, which RunGame answers: 0 unless set (an
  // unattended developer task says so whether it passed).
  void SetExitStatus(int status) { exitStatus_ = status; }
  int GetExitStatus() const { return exitStatus_; }
  // The window handler's quit flag.
  virtual bool IsQuitting() const;
  // Init sets the edition tags, and loaded panels are changed by them.
  virtual bool UsesVersionReplacer() const { return true; }
  // The edition tags include "arc" (an archive is mounted) and "pc".
  virtual bool UsesPlatformTags() const { return UsesVersionReplacer(); }
  // The start-up work of Init after the archives: configuration, renderer and window mode,
  // language, cursors, console, audio, fonts, loading panel, camera. False when it cannot go on.
  virtual bool OnStartUp();

  // ---- services ----

  // A callback registered again loses its earlier entry; none and callbacks registered once
  // shutdown has started are ignored. Early callbacks run first in Shutdown, the others last;
  // each group last registered first.
  void AddShutdownCallback(ShutdownCallback callback, bool early);
  // Removes the first entry of the callback.
  void RemoveShutdownCallback(ShutdownCallback callback);
  // Appends a start-up notice code unless it is already pending.
  void QueueNotice(int code);
  bool HasPendingNotices() const { return !pendingNotices_.empty(); }
  // The string-table key that shows a start-up notice code.
  static std::wstring GetNoticeKey(int code);
  // The loading frames count from 0 again, towards the total when it is above 0.
  void ResetLoadingProgress(int total);
  // Picks full screen or windowed and creates the renderer's device for it; false (with a
  // message box) when neither mode starts.
  bool SetupWindowMode();
  // Stores the full-screen flag and centres the reference-size game area in the back buffer.
  void UpdateDrawOffsets(bool fullScreen) override;

  // The configuration's "Config" table; a missing file or key gives the default.
  int GetConfigInt(const char* key, int defaultValue) const override;
  virtual std::string GetConfigString(const char* key, const std::string& defaultValue) const;
  bool GetConfigBool(const char* key, bool defaultValue) const override;

  WindowHandler* GetWindowHandler() const { return windowHandler_.get(); }
  RenderWindow* GetRenderWindow() override;
  bool IsFullScreen() const override { return fullScreen_; }
  // The save store; null until the configuration made one.
  GameRMS* GetGameRMS() const { return gameRMS_.get(); }
  GameScript* GetGameScript() const { return gameScript_.get(); }
  Achievements* GetAchievements() const { return achievements_.get(); }
  // The running application's achievements; null without an application or achievements.
  static Achievements* CurrentAchievements() { return Current ? Current->GetAchievements() : nullptr; }
  // The settings screens; null until StartSettings made them.
  GameSettings* GetSettings() const { return settings_.get(); }
  // Makes the settings screens through CreateSettings, keeps them and has them register and bind
  // their panels (GameSettings::Init) with the popup manager, after start-up. Answers them, or
  // null when CreateSettings made none. Called once by the game's state set-up (CreateStates);
  // then GetSettings()->ShowSettings(), ShowProfiles(), ShowCreateProfile() open the screens.
  GameSettings* StartSettings();
  // Null until OnStartUp made it.
  camera::FbCamera* GetCamera() const { return camera_.get(); }
  // The developer task, or null.
  AppTask* GetTask() const { return task_.get(); }
  // The save name: "kxt" until the configuration's "SaveFile" replaces it; always a plain file
  // name (a "SaveFile" that is not one leaves the default).
  const std::string& GetSaveName() const { return saveName_; }
  // The configuration's "SaveFile" when it is a plain file name, else the default "kestrix".
  std::string GetConfiguredSaveName() const;
  int GetLoadingCount() const { return loadingCount_; }
  int GetLoadingTotal() const { return loadingTotal_; }
  // The start-up sequence runs: from Init until the loading state has updated the display mode.
  bool IsInitialising() const { return initialising_; }
  // From the end of Init until Shutdown starts.
  bool IsRunning() const { return running_; }
  // Shutdown has started.
  bool IsShuttingDown() const { return shuttingDown_; }

 protected:
  // Makes the game script services' object.
  virtual void CreateGameScript();
  // A plain save store for GetSaveFileName in the user folder.
  virtual std::unique_ptr<GameRMS> CreateRMS();
  // The engine's own achievements; the framework and the game make their subclasses.
  virtual std::unique_ptr<Achievements> CreateAchievements();
  // Takes the achievements in place of those the configuration made (tests of their users).
  void AdoptAchievements(std::unique_ptr<Achievements> achievements);
  // A plain GameSettings over the process's popup manager; the framework and the game make
  // their subclasses.
  virtual std::unique_ptr<GameSettings> CreateSettings();
  // The developer task for the argument; none by default.
  virtual std::unique_ptr<AppTask> CreateServerObject(const std::string& argument);
  // Reads the configuration file, makes and loads the save store, chooses the language and
  // loads its string tables, and sets the window title. The file runs within bounds; when it is
  // missing or damaged, the game's default settings stand in for it.
  virtual void LoadConfig(const std::string& path);
  // The settings the game ships with, as the text of a configuration file: they stand in for a
  // missing or damaged one. Empty by default: each key then takes its own default.
  virtual std::string GetDefaultSettings() const { return std::string(); }
  // The edition tag ("ce", "deluxe" or "se") and, with platform tags, "arc" and "pc".
  virtual void SetupEditionTags();

  // While on, panel loads draw no loading frame.
  void SetLoadingFramesOff(bool on) { loadingFramesOff_ = on; }

  std::unique_ptr<WindowHandler> windowHandler_;
  std::unique_ptr<GameRMS> gameRMS_;
  bool fullScreen_ = false;
  std::unique_ptr<AppTask> task_;
  std::vector<int> pendingNotices_;
  bool initialising_ = false;
  bool shuttingDown_ = false;

 private:
  // Binds the default menu's buttons to the settings screens, the quit question and the
  // achievements list.
  void BindMainMenu(gameflow::UIState& menu);

  struct ShutdownEntry {
    ShutdownCallback callback;
    bool early;
  };

  // The panel-load callback: one frame of the loading screen.
  static void DrawLoadingFrame(void* userData);
  void LoadStringTables(const std::string& language);
  void ChooseLanguage();
  void ReadSaveName();
  void UseDefaultSettings(const std::string& path);
  bool StartWindow();
  void CapForcedSize(int* width, int* height, int desktopWidth, int desktopHeight, int largestTarget);
  // InitWindow in the chosen mode, then once windowed when full screen failed.
  bool InitWindowOrFallBack(int width, int height);
  void StartConsole();
  void CreateCamera();
  // Runs the early or the late callbacks, last registered first, each removed before it runs.
  void RunShutdownCallbacks(bool early);

  std::unique_ptr<script::StateHolder> config_;
  std::unique_ptr<camera::FbCamera> camera_;
  std::unique_ptr<GameScript> gameScript_;
  std::unique_ptr<Achievements> achievements_;
  std::unique_ptr<GameSettings> settings_;
  std::string saveName_ = "kxt";
  int loadingCount_ = 0;
  int loadingTotal_ = kDefaultLoadingTotal;
  bool loadingFramesOff_ = false;
  double lastLoadingFrameTime_ = 0.0;
  bool collectorsEdition_ = false;
  vfs::ArchiveOpenResult mainArchive_ = vfs::ArchiveOpenResult::kAbsent;
  // The windowed mode did not fit the desktop, so full screen was taken.
  bool fellBackToFullScreen_ = false;
  // The desktop is portrait and the renderer cannot serve it in full screen.
  bool portraitDesktop_ = false;
  bool smallScreenLogged_ = false;
  std::vector<ShutdownEntry> shutdownCallbacks_;
  bool running_ = false;
  int exitStatus_ = 0;
};

// The entry point's part once the window exists: Init, Tick until it answers false, save the
// store, Shutdown. A failed Init shuts down at once. The exit code: the application's exit status
// (0 unless set), or 1 when Init failed.
int RunGame(GameApp& app);
// The entry point's part once the frames have ended: the current state is told the program is
// quitting, the save store is saved, then Shutdown.
void EndGame(GameApp& app);
