#pragma once

#include <vector>

// One mode of the monitor: size, colour depth and refresh rate (0 when the system does not say).
struct Win32DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
};

// The monitor's current mode; false when there is no display.
bool Win32GetDesktopMode(Win32DisplayMode* mode);
// The monitor's real list of modes, as the system offers them.
std::vector<Win32DisplayMode> Win32GetDisplayModes();
// The monitor's mode is never changed: full screen is a borderless window over the desktop with a
// back buffer of the asked size, so a "change" to any sensible size succeeds without touching the
// monitor, and restoring is a no-op. False only for a size that no back buffer can have.
bool Win32ChangeDisplayMode(int width, int height, int bitsPerPixel);
bool Win32RestoreDisplayMode();
