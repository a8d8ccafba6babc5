#pragma once

#include <string>

struct SDL_Window;

// A top-level window in the shape the renderer places it: an outer rectangle that includes the
// caption and border (when the window has them) and a client area inside it.
class Win32Window {
 public:
  // Opens SDL's video subsystem once; false when no display can be had.
  static bool InitVideo();

  // A hidden window with a caption and a client area of width x height, ready for a GL context;
  // null when there is no display.
  static Win32Window* Create(const std::string& title, int width, int height);
  ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  SDL_Window* GetSdlWindow() const { return window_; }

  // The decoration sizes Windows reports as system metrics: caption height, the border and the
  // dialog frame on each side. All zero for a bare window or without a window manager.
  struct FrameMetrics {
    int captionHeight = 0;
    int borderWidth = 0;
    int borderHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
  };
  FrameMetrics GetFrameMetrics() const;

  // With the caption and border, or a bare client area.
  void SetCaption(bool on);
  bool HasCaption() const { return caption_; }
  // Places the outer rectangle; false when the window refused the size.
  bool SetOuterRect(int x, int y, int width, int height);
  void GetOuterRect(int* x, int* y, int* width, int* height) const;
  void GetClientSize(int* width, int* height) const;
  void SetTopmost(bool on);
  void Show();
  bool IsShown() const;
  // Borderless full screen on the window's current display, or back to a normal window.
  bool SetDesktopFullscreen(bool on);
  bool IsDesktopFullscreen() const;

 private:
  explicit Win32Window(SDL_Window* window) : window_(window) {}
  void GetBorders(int* left, int* top, int* right, int* bottom) const;

  SDL_Window* window_;
  bool caption_ = true;
};

// Windows spells the window handle HWND; ours is the window object itself.
using HWND = Win32Window*;
