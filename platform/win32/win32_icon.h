#pragma once

#include <string>

#include "platform/win32/win32_window.h"

// The largest icon side and file taken: a window icon is small, and the file comes from outside.
constexpr int kMaxIconSide = 256;
constexpr size_t kMaxIconFileBytes = 1u << 20;

// A window icon read from a picture file (PNG, or another format the image decoder reads): its
// pixels as ARGB, rows from the top. False, with the icon untouched, for a missing, unreadable or
// undecodable file, one larger than kMaxIconFileBytes, or sides outside 1..kMaxIconSide.
bool Win32LoadIconFile(const std::string& path, Win32Icon* icon);
