#pragma once

#include "graphics/render_host.h"

// The application's window handler: the sizes it hands to the renderer, the flags the two share,
// and the display changes the renderer asks of it. The Win32 handler completes it with those
// display changes.
class WindowHandler : public RenderWindow {
 public:
  int GetBackBufferWidth() const override { return backBufferWidth_; }
  int GetBackBufferHeight() const override { return backBufferHeight_; }
  void SetBackBufferSize(int width, int height) {
    backBufferWidth_ = width;
    backBufferHeight_ = height;
  }
  int GetWindowWidth() const override { return windowWidth_; }
  int GetWindowHeight() const override { return windowHeight_; }
  int GetDesktopWidth() const override { return desktopWidth_; }
  int GetDesktopHeight() const override { return desktopHeight_; }
  int GetDesktopBpp() const override { return desktopBpp_; }

  bool IsDesktopWide() const override { return desktopWide_; }
  bool IsWindowWide() const override { return windowWide_; }
  bool IsPortraitDesktop() const override { return portraitNow_; }
  bool OrientationChanged() const override { return portraitNow_ != portraitAtStart_; }
  bool IsWideModeChosen() const override { return wideModeChosen_; }
  void SetWideModeChosen(bool on) override { wideModeChosen_ = on; }
  bool IsQuitting() const override { return quitting_; }
  bool IsActive() const override { return active_; }
  bool IsMinimised() const override { return minimised_; }
  // The frame pacing lets the application sleep while the window is out of focus.
  bool IsSleepingInBackground() const { return backgroundSleep_; }
  bool IsFullScreen() const { return fullScreen_; }
  // The system sleeps or the session is locked.
  bool IsSuspended() const { return suspended_; }

  // Rebuilds the renderer's device at the back-buffer size in the current mode after it was
  // lost; false when there is no renderer or the reset failed.
  virtual bool ResetDevice();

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
