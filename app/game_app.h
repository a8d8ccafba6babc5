#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/render_host.h"

class GameRMS;
class WindowHandler;
class AppTask;

// The process-wide application object as the engine's lower layers see it: its window handler,
// its full-screen flag, its configuration and its save store. It installs itself as the
// renderer's host (and the video streams' host and the renderer's font maker) while it lives.
// The application shell completes it.
class GameApp : public RenderHost {
 public:
  // The one application while it exists; null before it is built and after it is deleted.
  inline static GameApp* Current = nullptr;

  // The developer-profile name when the configuration names none.
  static constexpr const char* kDefaultCheatProfileName = "so_my_trickset";

  explicit GameApp(std::unique_ptr<WindowHandler> windowHandler);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  WindowHandler* GetWindowHandler() const { return windowHandler_.get(); }
  RenderWindow* GetRenderWindow() override;
  bool IsFullScreen() const override { return fullScreen_; }
  // The save store; null until the application has made one.
  GameRMS* GetGameRMS() const { return gameRMS_.get(); }

  // The integer of the key in the configuration's "Config" table, or the default.
  int GetConfigInt(const char* key, int defaultValue) const override = 0;
  // The text of the key in the configuration's "Config" table, or the default.
  virtual std::string GetConfigString(const char* key, const std::string& defaultValue) const = 0;
  // A new profile whose name begins with this one (ignoring case) is a developer profile; the
  // configuration's "CheatProfileName", where an empty text turns developer profiles off.
  virtual std::string GetCheatProfileName() const;

  // The developer task, or null.
  AppTask* GetTask() const { return task_.get(); }
  // Stops a running task, makes one with CreateServerObject and starts it; a task that is
  // finished once started is stopped again at once.
  virtual void StartServer(const std::string& argument);
  // Stops and deletes the task, when there is one.
  virtual void StopServer();
  // Has the window handler rebuild the lost device; false when that failed.
  virtual bool ResetDevice();
  // True: the start-up notices wait for the first game state entered after start-up.
  virtual bool ShowsNoticesOnFirstState() const { return false; }
  // Shows the first pending start-up notice in the prompt box, unless a blocking popup is shown.
  virtual void ShowPendingMessage();
  // Appends a start-up notice code unless it is already pending.
  void QueueNotice(int code);
  bool HasPendingNotices() const { return !pendingNotices_.empty(); }
  // The string-table key that shows a start-up notice code.
  static std::wstring GetNoticeKey(int code);
  // The start-up sequence runs: from Init until the loading state has updated the display mode.
  bool IsInitialising() const { return initialising_; }

  // Stores the full-screen flag and centres the logical screen in the back buffer.
  void UpdateDrawOffsets(bool fullScreen) override;

  // The window handler's frame pacing may sleep while the window is in the background.
  virtual bool SleepInBackground() const { return true; }
  // The string-table file of a language: "localization/" + language + ".bin".
  virtual std::string GetLanguageFile(const std::string& language) const;
  virtual std::string GetDefaultLanguage() const { return "english"; }
  // Alt+Enter: the settings screens apply the full-screen setting when they allow a display
  // change now. Nothing until the settings screens exist.
  virtual void UpdateSettings() {}
  // The desktop turned while in full screen: the settings screens apply the display mode
  // again. Nothing until they exist.
  virtual void ReapplyDisplayMode() {}
  // Whether LocalizePath rewrites paths.
  virtual bool UsesLocalizedPaths() const { return true; }
  // Outside English, "dir/name" becomes "dir_<language>\name" (the UI's language; "./" is the
  // folder of a bare name).
  virtual void LocalizePath(std::string& path) const;
  // Shutdown has started.
  bool IsShuttingDown() const { return shuttingDown_; }

 protected:
  // The developer task for the argument; none by default.
  virtual std::unique_ptr<AppTask> CreateServerObject(const std::string& argument);

  std::unique_ptr<WindowHandler> windowHandler_;
  std::unique_ptr<GameRMS> gameRMS_;
  bool fullScreen_ = false;
  bool smallScreenLogged_ = false;
  std::unique_ptr<AppTask> task_;
  std::vector<int> pendingNotices_;
  bool initialising_ = false;
  bool shuttingDown_ = false;
};
