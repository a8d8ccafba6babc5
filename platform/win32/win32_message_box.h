#pragma once

#include <string>

// Where message boxes are reported besides the screen: the platform layer cannot reach the log,
// so the application hands it a writer.
using Win32MessageLog = void (*)(const char* title, const char* text);
void Win32SetMessageBoxLog(Win32MessageLog log);

// Quiet message boxes only log: for unattended runs, where a modal box would wait for ever.
// The environment variable below, set to anything but "" or "0", makes them quiet as well.
void Win32SetMessageBoxQuiet(bool quiet);
constexpr const char* kQuietMessageBoxVariable = "RVL_QUIET_MESSAGE_BOXES";

// Shows a modal message box with an OK button. The text always goes to the message log and to
// stderr as well, so that it is seen when no display can be had.
void Win32MessageBox(const std::string& text, const std::string& title);
