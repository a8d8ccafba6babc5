#pragma once

#include <string>

#include "app/shell/message_box_sink.h"
#include "graphics/render_host.h"

// The platform window interface of the engine: the sizes and flags the renderer, the input
// managers and the shell read, and the window's operations. WindowHandlerWin32 implements it
// over the system's window; the game derives its own handler from that one.
//
// The operations, in slot order (defaults are what the base answers):
//   1 destructor           12 ApplyTitle          23 GetFullscreenMode   34 SetForcedSize
//   2 CreateAppWindow      13 GetFrameSize        24 GetDesktopMode      35 CanToggleFullscreen
//   3 InitGraphics         14 Minimize            25 ChangeResolution    36 OpenWithShell
//   4 DestroyAppWindow     15 Show                26 RestoreResolution   37 SetWallpaper
//   5 Tick                 16 SetFullscreen       27 DetectResolution    38 ShowMessageBox
//   6 RenderOverlay        17 SetWindowed         28 GetViewport         39 GetQuitText
//   7 ResetDevice          18 GetSystemLanguage   29 IsActive            40 GetSubFolder
//   8 OnFocusGained        19 GetUserFolder       30 SetTitleWide        41 ConfirmsQuit
//   9 OnFocusLost          20 GetDocumentsSubFolder 31 SetTitle
//  10 PaceFrame            21 SetSaveFolder       32 GetBaseWidth
//  11 PrepareShutdown      22 AddCursor           33 GetBaseHeight
// WindowHandlerWin32 adds 42 to 47.
//
// Main thread only.
class WindowHandler : public RenderWindow, public MessageBoxSink {
 public:
  ~WindowHandler() override = default;

  // Opens the one application window, width x height client pixels; false when it cannot.
  // The two middle values are not used.
  virtual bool CreateAppWindow(const std::string& /*className*/, const std::string& /*title*/, int,
                               int, int /*width*/, int /*height*/) {
    return false;
  }
  // Creates the renderer on the window; false when it cannot start.
  virtual bool InitGraphics() { return false; }
  // Destroys the window and sets the quitting flags, which end the main loop.
  bool DestroyAppWindow() override = 0;
  // Once per frame: the window's messages and focus. True.
  virtual bool Tick(float /*dt*/) { return true; }
  // Called by the screens while they draw; nothing by default.
  virtual void RenderOverlay(int /*layer*/) {}
  // Rebuilds the renderer's device at the back-buffer size in the current mode after it was
  // lost; false when there is no renderer or the reset failed.
  virtual bool ResetDevice();
  virtual bool OnFocusGained() { return true; }
  virtual bool OnFocusLost() { return true; }
  // Ends the frame with a short sleep. True.
  virtual bool PaceFrame() { return true; }
  // Called when the application starts to shut down. True.
  virtual bool PrepareShutdown() { return true; }
  // Gives the window the stored title.
  virtual void ApplyTitle() { SetTitle(title_); }
  // The size the window's frame adds to the client area; nothing by default.
  virtual void GetFrameSize(int* /*width*/, int* /*height*/) {}
  virtual bool Minimize() { return false; }
  virtual bool Show() { return false; }
  // Switch the window to full screen or back; the two values are not used.
  virtual void SetFullscreen(int, int) {}
  virtual void SetWindowed(int, int) {}
  // The name of the user's language ("english", "german", ...).
  virtual std::string GetSystemLanguage() { return "english"; }
  // The folder of the log, the save file and the loading calibration, ending in '/'; "" when
  // it cannot be had.
  virtual std::string GetUserFolder() { return ""; }
  // The game's folder below the user's documents, for copies of wallpapers; "" for none.
  virtual std::string GetDocumentsSubFolder() { return ""; }
  // The sub-folder of the user folder.
  virtual void SetSaveFolder(const std::string& name) { saveFolder_ = name; }
  // Loads the cursor file (once) and makes it the window's cursor. True.
  virtual bool AddCursor(const std::string& /*fileName*/) { return true; }
  // The desktop mode recorded at start-up. True.
  virtual bool GetFullscreenMode(int* width, int* height, int* bitsPerPixel);
  // The display's mode now.
  virtual bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) = 0;
  bool ChangeResolution(int width, int height, int bitsPerPixel) override = 0;
  bool RestoreResolution() override = 0;
  // Records the desktop mode; answers whether the desktop is wide. False by default.
  virtual bool DetectResolution() { return false; }
  // The visible part of the game area in normalised units; all of it by default.
  virtual void GetViewport(float* left, float* top, float* right, float* bottom);
  // Not quitting, active, not minimised and not suspended.
  bool IsActive() const override { return !quitting_ && active_ && !minimised_ && !suspended_; }
  virtual void SetTitleWide(const std::wstring& title);
  virtual void SetTitle(const std::string& utf8);
  virtual int GetBaseWidth() const { return windowWidth_; }
  virtual int GetBaseHeight() const { return windowHeight_; }
  // The window size asked for on the command line or in the configuration; 0 x 0 for none.
  virtual void SetForcedSize(int width, int height) {
    forcedWidth_ = width;
    forcedHeight_ = height;
  }
  // Asked by the settings before they offer the display-mode switch.
  virtual bool CanToggleFullscreen() { return true; }
  // Opens a document or an address with the desktop's handler; nothing by default.
  virtual void OpenWithShell(const std::string& /*target*/) {}
  // Makes the image the desktop wallpaper; false (with the reason in *error when given) when
  // it cannot. False by default.
  virtual bool SetWallpaper(const std::string& /*imagePath*/, std::string* /*error*/) { return false; }
  // A modal message box with an OK button; nothing by default.
  void ShowMessageBox(const std::wstring& /*caption*/, const std::wstring& /*text*/) override {}
  // The string-table key of the quit question.
  virtual std::wstring GetQuitText() { return L"QUIT_YES_NO"; }
  // The sub-folder of the user folder: the save folder name.
  virtual std::string GetSubFolder() { return saveFolder_; }
  // Closing the window asks the player first.
  virtual bool ConfirmsQuit() { return false; }

  // The size handed to the renderer as its back buffer: the window's client size, and the
  // back buffer's in full screen.
  int GetBackBufferWidth() const override { return backBufferWidth_; }
  int GetBackBufferHeight() const override { return backBufferHeight_; }
  void SetBackBufferSize(int width, int height) {
    backBufferWidth_ = width;
    backBufferHeight_ = height;
  }
  // The base size: the size the window was created with.
  int GetWindowWidth() const override { return windowWidth_; }
  int GetWindowHeight() const override { return windowHeight_; }
  int GetDesktopWidth() const override { return desktopWidth_; }
  int GetDesktopHeight() const override { return desktopHeight_; }
  int GetDesktopBpp() const override { return desktopBpp_; }
  int GetForcedWidth() const { return forcedWidth_; }
  int GetForcedHeight() const { return forcedHeight_; }
  const std::string& GetTitle() const { return title_; }
  const std::string& GetClassName() const { return className_; }

  bool IsDesktopWide() const override { return desktopWide_; }
  bool IsWindowWide() const override { return windowWide_; }
  bool IsPortraitDesktop() const override { return portraitNow_; }
  bool OrientationChanged() const override { return portraitNow_ != portraitAtStart_; }
  bool IsWideModeChosen() const override { return wideModeChosen_; }
  void SetWideModeChosen(bool on) override { wideModeChosen_ = on; }
  bool IsResolutionChanged() const { return resolutionChanged_; }
  bool IsQuitting() const override { return quitting_; }
  bool IsMinimised() const override { return minimised_; }
  // The frame pacing lets the application sleep while the window is out of focus.
  bool IsSleepingInBackground() const { return backgroundSleep_; }
  bool IsFullScreen() const { return fullScreen_; }
  // The mode the renderer's device was created in, set by the application's window set-up.
  void SetFullScreenFlag(bool on) { fullScreen_ = on; }
  // The system sleeps or the session is locked.
  bool IsSuspended() const { return suspended_; }

  // The mouse over the game area in normalised units (0..1), its last client pixel, and whether
  // it is inside the game area.
  float GetMouseX() const { return mouseX_; }
  float GetMouseY() const { return mouseY_; }
  int GetMousePixelX() const { return mousePixelX_; }
  int GetMousePixelY() const { return mousePixelY_; }
  bool IsMouseInside() const { return mouseInside_; }

 protected:
  std::string saveFolder_;
  std::string className_;
  std::string title_;
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int desktopWidth_ = 0;
  int desktopHeight_ = 0;
  int desktopBpp_ = 32;
  int forcedWidth_ = 0;
  int forcedHeight_ = 0;
  bool backgroundSleep_ = false;
  bool quitting_ = false;
  bool fullScreen_ = false;
  bool desktopWide_ = false;
  bool wideModeChosen_ = false;
  bool resolutionChanged_ = false;
  bool windowWide_ = false;
  bool portraitNow_ = false;
  bool portraitAtStart_ = false;
  bool active_ = true;
  bool minimised_ = false;
  bool suspended_ = false;
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
  int mousePixelX_ = 0;
  int mousePixelY_ = 0;
  bool mouseInside_ = true;
};
