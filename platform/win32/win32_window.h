#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

// A window icon: ARGB pixels, rows from the top.
struct Win32Icon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// A top-level window in the shape the renderer places it: an outer rectangle that includes the
// caption and border (when the window has them) and a client area inside it.
class Win32Window {
 public:
  // Opens SDL's video subsystem once; false when no display can be had. From then on closing a
  // window makes its close event only, never a quit event as well.
  static bool InitVideo();

  // A hidden window with a caption and a client area of width x height, ready for a GL context;
  // null when there is no display. Where the video driver has no OpenGL (SDL's dummy driver)
  // the window has none either: its messages work, and a renderer fails to start on it.
  static Win32Window* Create(const std::string& title, int width, int height);
  // The window system's text for the last failure of a window call; "" when it gave none.
  static std::string LastErrorText();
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
  void Hide();
  bool IsShown() const;
  // Raises the window and asks for the keyboard focus.
  void Activate();
  void Minimize();
  void Restore();
  void SetTitle(const std::string& utf8);
  void SetIcon(const Win32Icon& icon);
  // The window's id in the system's event records.
  uint32_t GetId() const;

  // The mouse stays with the window while a button is held, also outside it.
  void SetCapture(bool on);
  bool HasCapture() const { return captured_; }

  // Whether the window has the keyboard focus and whether it is minimised, as of the last
  // window message the message pump took (Win32PeekMessage keeps them).
  bool IsForeground() const { return foreground_; }
  bool IsIconic() const { return iconic_; }
  void NoteForeground(bool on) { foreground_ = on; }
  void NoteIconic(bool on) { iconic_ = on; }
  // Borderless full screen on the window's current display, or back to a normal window.
  bool SetDesktopFullscreen(bool on);
  bool IsDesktopFullscreen() const;

 private:
  explicit Win32Window(SDL_Window* window) : window_(window) {}
  void GetBorders(int* left, int* top, int* right, int* bottom) const;

  SDL_Window* window_;
  bool caption_ = true;
  bool captured_ = false;
  bool foreground_ = false;
  bool iconic_ = false;
};

// The largest rectangle of an inner aspect (innerWidth x innerHeight) that fits an outer area,
// centred in it: where a full-screen back buffer is shown, with black bars around it.
struct Win32FitRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
Win32FitRect Win32FitAspect(int outerWidth, int outerHeight, int innerWidth, int innerHeight);

// Windows spells the window handle HWND; ours is the window object itself.
using HWND = Win32Window*;
