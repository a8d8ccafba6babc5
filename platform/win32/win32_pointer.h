#pragma once

class Win32Window;

// The system cursor in the shape Windows offers it: a desktop position, then turned into a
// window's client pixels.
namespace win32 {

// The cursor's desktop position: over (or captured by) one of the program's windows, as its latest
// motion event put it; elsewhere as the system reports it. False when there is no display.
bool GetCursorPos(int* x, int* y);
// Desktop coordinates to the window's client pixels; false without a window.
bool ScreenToClient(const Win32Window* window, int* x, int* y);

}  // namespace win32
