/*
 * Keeps one process-wide current cursor, custom or stock, and mirrors it to SDL. Setting either
 * kind restarts the animation state; AnimateCursor then advances it by elapsed time and shows a
 * new frame only when the step has changed. SDL cursors are made on first use and cached. Without
 * a display the state still changes and only the SDL calls are skipped. The state is shared
 * without a lock and holds custom cursors by plain pointer, which the Cursor destructor withdraws.
 */
#include "platform/win32/win32_cursor.h"

#include <SDL2/SDL.h>

#include <utility>

namespace win32 {

namespace {

// Sizes an array indexed by the enum value, so kSizeAll has to stay the last kind.
constexpr int kSystemCursorCount = static_cast<int>(SystemCursor::kSizeAll) + 1;

struct CursorState {
  // Borrowed, and null while a stock cursor is in use.
  Cursor* current = nullptr;
  // Keeps the last stock kind even while a custom cursor is shown.
  SystemCursor system = SystemCursor::kArrow;
  size_t step = 0;
  float stepTime = 0.0f;
  // The cursor is visible at 0 or above, so two hides need two shows.
  int displayCount = 0;
  // SDL's stock cursors, made on first use; SDL frees them when its video stops.
  SDL_Cursor* stock[kSystemCursorCount] = {};
};

CursorState& State() {
  static CursorState state;
  return state;
}

bool HasDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

SDL_SystemCursor ToSdl(SystemCursor kind) {
  switch (kind) {
    case SystemCursor::kArrow:
      return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::kIBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::kCross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::kHand:
      return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::kWait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::kNo:
      return SDL_SYSTEM_CURSOR_NO;
    // SDL has no up arrow; the vertical sizing arrow is the nearest shape.
    case SystemCursor::kUpArrow:
    case SystemCursor::kSizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::kSizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::kSizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::kSizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::kSizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

void ShowSdlCursor(SDL_Cursor* cursor) {
  if (cursor) SDL_SetCursor(cursor);
}

void ShowSystem(SystemCursor kind) {
  if (!HasDisplay()) return;
  // A reference to the slot, so the new cursor is cached. A failed creation leaves it null and is
  // tried again next time.
  SDL_Cursor*& stock = State().stock[static_cast<int>(kind)];
  if (!stock) stock = SDL_CreateSystemCursor(ToSdl(kind));
  ShowSdlCursor(stock);
}

void ShowCurrentStep() {
  CursorState& state = State();
  if (state.current) ShowSdlCursor(state.current->GetSdlCursor(state.current->FrameOfStep(state.step)));
}

}  // namespace

// The second initialiser reads file_ after the move into it, so file_ has to be declared before
// sdlCursors_ in the class.
Cursor::Cursor(CursorFile file) : file_(std::move(file)), sdlCursors_(file_.frames.size(), nullptr) {}

Cursor::~Cursor() {
  // Done before the handles are freed, so that neither the shared state nor SDL keeps using this
  // cursor.
  if (State().current == this) SetSystemCursor(SystemCursor::kArrow);
  // Once SDL's video has stopped it has freed every cursor itself.
  if (!HasDisplay()) return;
  for (SDL_Cursor* cursor : sdlCursors_) {
    if (cursor) SDL_FreeCursor(cursor);
  }
}

int Cursor::FrameOfStep(size_t step) const {
  // A still cursor has no steps and shows frame 0.
  return step < file_.steps.size() ? file_.steps[step].frame : 0;
}

SDL_Cursor* Cursor::GetSdlCursor(int frame) {
  if (!HasDisplay() || frame < 0 || static_cast<size_t>(frame) >= sdlCursors_.size()) return nullptr;
  SDL_Cursor*& cursor = sdlCursors_[frame];
  if (cursor) return cursor;
  CursorImage& image = file_.frames[frame];
  // The surface borrows the pixels without copying them. It is needed only until SDL has built the
  // cursor, and is freed right after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
  SDL_FreeSurface(surface);
  return cursor;
}

std::unique_ptr<Cursor> LoadCursorFromMemory(const uint8_t* bytes, size_t size, CursorFileError* error) {
  CursorFile file;
  const CursorFileError result = ReadCursorFile(bytes, size, &file);
  if (error) *error = result;
  if (result != CursorFileError::kNone) return nullptr;
  return std::make_unique<Cursor>(std::move(file));
}

void SetCursor(Cursor* cursor) {
  if (!cursor) {
    SetSystemCursor(SystemCursor::kArrow);
    return;
  }
  CursorState& state = State();
  state.current = cursor;
  state.step = 0;
  state.stepTime = 0.0f;
  ShowCurrentStep();
}

void SetSystemCursor(SystemCursor kind) {
  CursorState& state = State();
  state.current = nullptr;
  state.system = kind;
  state.step = 0;
  state.stepTime = 0.0f;
  ShowSystem(kind);
}

Cursor* GetCurrentCursor() { return State().current; }

SystemCursor GetCurrentSystemCursor() { return State().system; }

size_t GetCurrentCursorStep() { return State().step; }

void AnimateCursor(float dt) {
  CursorState& state = State();
  if (!state.current || !state.current->IsAnimated() || dt <= 0.0f) return;
  const std::vector<CursorStep>& steps = state.current->GetFile().steps;
  const size_t before = state.step;
  // Time left over carries into the next step: with steps of 0.1 s, a dt of 0.25 advances two
  // steps and keeps 0.05.
  state.stepTime += dt;
  // Every step lasts at least a jiffy, so this ends.
  while (state.stepTime >= steps[state.step].seconds) {
    state.stepTime -= steps[state.step].seconds;
    state.step = (state.step + 1) % steps.size();
  }
  if (state.step != before) ShowCurrentStep();
}

int ShowCursor(bool show) {
  CursorState& state = State();
  const bool wasShown = state.displayCount >= 0;
  state.displayCount += show ? 1 : -1;
  const bool shown = state.displayCount >= 0;
  // SDL is told only when the count crosses between -1 and 0. From 0, hide, hide, show gives -1,
  // -2, -1, and the cursor stays hidden after the first call.
  if (shown != wasShown && HasDisplay()) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  return state.displayCount;
}

int GetCursorDisplayCount() { return State().displayCount; }

bool LargeCursorsAllowed() { return true; }

void ResetCursorState() {
  CursorState& state = State();
  SetSystemCursor(SystemCursor::kArrow);
  state.displayCount = 0;
  // Called whatever the count was, so the cursor is visible again to match the count of 0.
  if (HasDisplay()) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace win32
