#pragma once

#include <memory>

class WindowHandler;

// The process-wide application object as the engine's lower layers see it: its window handler,
// its full-screen flag and its configuration. The application shell completes it.
class GameApp {
 public:
  // The one application while it exists; null before it is built and after it is deleted.
  inline static GameApp* Current = nullptr;

  // Takes ownership of the window handler.
  explicit GameApp(WindowHandler* windowHandler);
  virtual ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  WindowHandler* GetWindowHandler() const { return windowHandler_.get(); }
  bool IsFullScreen() const { return fullScreen_; }

  // The integer of the key in the configuration's "Config" table, or the default.
  virtual int GetConfigInt(const char* key, int defaultValue) const = 0;
  // Stores the full-screen flag and centres the logical screen in the back buffer.
  virtual void UpdateDrawOffsets(bool fullScreen);

 protected:
  std::unique_ptr<WindowHandler> windowHandler_;
  bool fullScreen_ = false;
  bool smallScreenLogged_ = false;
};
