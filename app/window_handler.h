#pragma once

// A width ÷ height ratio counts as wide above 1.5 and, for tall portrait screens, below 0.7.
inline bool IsWideAspect(float ratio) { return ratio > 1.5f || ratio < 0.7f; }

// The application's window handler as the renderer sees it: the sizes it hands over, the flags
// the two share, and the display changes the renderer asks of it. The Win32 handler completes it.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;

  // The size handed to the renderer as its back buffer.
  int GetBackBufferWidth() const { return backBufferWidth_; }
  int GetBackBufferHeight() const { return backBufferHeight_; }
  void SetBackBufferSize(int width, int height) {
    backBufferWidth_ = width;
    backBufferHeight_ = height;
  }
  // The logical screen: the size the window was created with.
  int GetWindowWidth() const { return windowWidth_; }
  int GetWindowHeight() const { return windowHeight_; }
  int GetDesktopWidth() const { return desktopWidth_; }
  int GetDesktopHeight() const { return desktopHeight_; }
  int GetDesktopBpp() const { return desktopBpp_; }

  bool IsDesktopWide() const { return desktopWide_; }
  bool IsWindowWide() const { return windowWide_; }
  bool IsPortraitDesktop() const { return portraitNow_; }
  // The desktop was turned between portrait and landscape since start-up.
  bool OrientationChanged() const { return portraitNow_ != portraitAtStart_; }
  bool IsWideModeChosen() const { return wideModeChosen_; }
  void SetWideModeChosen(bool on) { wideModeChosen_ = on; }
  bool IsQuitting() const { return quitting_; }
  bool IsActive() const { return active_; }
  bool IsMinimised() const { return minimised_; }
  // The frame pacing lets the application sleep while the window is out of focus.
  bool IsSleepingInBackground() const { return backgroundSleep_; }
  bool IsFullScreen() const { return fullScreen_; }
  // The system sleeps or the session is locked.
  bool IsSuspended() const { return suspended_; }

  // Rebuilds the renderer's device at the back-buffer size in the current mode after it was
  // lost; false when there is no renderer or the reset failed.
  virtual bool ResetDevice();

  // Switches the display for full screen; false when the display refused.
  virtual bool ChangeResolution(int width, int height, int bitsPerPixel) = 0;
  // Puts the desktop's own mode back.
  virtual bool RestoreResolution() = 0;
  // Destroys the window and sets the quitting flags, which end the main loop.
  virtual bool DestroyAppWindow() = 0;

 protected:
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int desktopWidth_ = 0;
  int desktopHeight_ = 0;
  int desktopBpp_ = 32;
  bool desktopWide_ = false;
  bool windowWide_ = false;
  bool portraitNow_ = false;
  bool portraitAtStart_ = false;
  bool wideModeChosen_ = false;
  bool resolutionChanged_ = false;
  bool quitting_ = false;
  bool active_ = true;
  bool minimised_ = false;
  bool backgroundSleep_ = false;
  bool fullScreen_ = false;
  bool suspended_ = false;
};
