#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/cursor_file.h"

struct SDL_Cursor;

// The mouse cursor in the shape Windows offers it: cursors loaded from cursor files, the stock
// system cursors, one current cursor for the whole process and a display counter that shows
// the cursor while it is 0 or more. Drawn by SDL as colour cursors; SDL does not animate them,
// so AnimateCursor steps an animated cursor's frames. Without a display (SDL's video not
// started) every call keeps its bookkeeping and shows nothing. Main thread only.

namespace win32 {

// The stock cursors Windows offers by id.
enum class SystemCursor {
  kArrow,
  kIBeam,
  kCross,
  kHand,
  kWait,
  kNo,
  kUpArrow,
  kSizeNS,
  kSizeWE,
  kSizeNWSE,
  kSizeNESW,
  kSizeAll,
};

// A cursor read from a cursor file. Its SDL cursors are made on first show, once a display
// exists; destroying the cursor while it is current makes the arrow current.
class Cursor {
 public:
  explicit Cursor(CursorFile file);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  const CursorFile& GetFile() const { return file_; }
  // Two or more steps.
  bool IsAnimated() const { return file_.steps.size() > 1; }
  // The frame shown at a step (the only frame of a still cursor).
  int FrameOfStep(size_t step) const;
  // Null without a display or when SDL refused the picture.
  SDL_Cursor* GetSdlCursor(int frame);

 private:
  CursorFile file_;
  std::vector<SDL_Cursor*> sdlCursors_;
};

// Reads a cursor file's bytes; null, with the reason in `error` when given, for a damaged file.
std::unique_ptr<Cursor> LoadCursorFromMemory(const uint8_t* bytes, size_t size, CursorFileError* error);

// Makes the cursor current from its first step; null makes the arrow current.
void SetCursor(Cursor* cursor);
void SetSystemCursor(SystemCursor kind);
// The cursor file's cursor that is current, or null while a system cursor is.
Cursor* GetCurrentCursor();
SystemCursor GetCurrentSystemCursor();
// The step of the current animated cursor being shown.
size_t GetCurrentCursorStep();
// Moves the current animated cursor on by dt seconds; once per frame.
void AnimateCursor(float dt);

// Windows' ShowCursor: raises or lowers the display counter by one and answers it; the cursor
// shows while the counter is 0 or more. It starts at 0.
int ShowCursor(bool show);
// The counter as it stands.
int GetCursorDisplayCount();

// Whether cursor files made for large displays ("_xl") may be used. Windows 2000 could not
// show them; every system this runs on can.
bool LargeCursorsAllowed();

// The arrow current, no animation, the counter at 0; for tests that start over in one process.
void ResetCursorState();

}  // namespace win32
