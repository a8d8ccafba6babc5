#pragma once

// The application's window as the renderer sees it: the sizes it hands over, the flags the two
// share, and the display changes the renderer asks of it. The window handler implements it.
class RenderWindow {
 public:
  virtual ~RenderWindow() = default;

  // The size handed to the renderer as its back buffer.
  virtual int GetBackBufferWidth() const = 0;
  virtual int GetBackBufferHeight() const = 0;
  // The logical screen: the size the window was created with.
  virtual int GetWindowWidth() const = 0;
  virtual int GetWindowHeight() const = 0;
  virtual int GetDesktopWidth() const = 0;
  virtual int GetDesktopHeight() const = 0;
  virtual int GetDesktopBpp() const = 0;

  virtual bool IsDesktopWide() const = 0;
  virtual bool IsWindowWide() const = 0;
  virtual bool IsPortraitDesktop() const = 0;
  // The desktop was turned between portrait and landscape since start-up.
  virtual bool OrientationChanged() const = 0;
  virtual bool IsWideModeChosen() const = 0;
  virtual void SetWideModeChosen(bool on) = 0;
  virtual bool IsQuitting() const = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsMinimised() const = 0;

  // Switches the display for full screen; false when the display refused.
  virtual bool ChangeResolution(int width, int height, int bitsPerPixel) = 0;
  // Puts the desktop's own mode back.
  virtual bool RestoreResolution() = 0;
  // Destroys the window and sets the quitting flags, which end the main loop.
  virtual bool DestroyAppWindow() = 0;
};

// What the renderer reads of the running application, which is built on the graphics layer: its
// window, its configuration, its full-screen flag and the draw offsets it keeps. The application
// installs itself at start-up. While none is installed there is no window to ask: the renderer
// keeps its own back-buffer size, configuration values are their defaults and no draw offsets are
// computed. Called on the render thread only.
class RenderHost {
 public:
  virtual ~RenderHost() = default;

  // Null while the application has no window.
  virtual RenderWindow* GetRenderWindow() = 0;
  // The integer of the key in the configuration's "Config" table, or the default.
  virtual int GetConfigInt(const char* key, int defaultValue) const = 0;
  // The switch of the key (true, false, or a number other than 0), or the default. Hosts that
  // keep numbers only answer through GetConfigInt.
  virtual bool GetConfigBool(const char* key, bool defaultValue) const {
    return GetConfigInt(key, defaultValue ? 1 : 0) != 0;
  }
  virtual bool IsFullScreen() const = 0;
  // Stores the full-screen flag and centres the logical screen in the back buffer.
  virtual void UpdateDrawOffsets(bool fullScreen) = 0;

  // The installed host, or null.
  static RenderHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(RenderHost* host) { current_ = host; }

  // The installed host's window, or null.
  static RenderWindow* CurrentWindow() { return current_ ? current_->GetRenderWindow() : nullptr; }
  // The installed host's configuration value, or the default while none is installed.
  static int CurrentConfigInt(const char* key, int defaultValue) {
    return current_ ? current_->GetConfigInt(key, defaultValue) : defaultValue;
  }
  static bool CurrentConfigBool(const char* key, bool defaultValue) {
    return current_ ? current_->GetConfigBool(key, defaultValue) : defaultValue;
  }

 private:
  inline static RenderHost* current_ = nullptr;
};
