#pragma once

#include <string>

// System error codes as the Windows error calls hand them out: the code of the last failed
// system call on this thread, and its text.

int Win32GetLastError();
// The system's message for the code in the user's language; "Unknown error <code>" when the
// system has none.
std::string Win32GetErrorText(int code);
