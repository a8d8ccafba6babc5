#pragma once

#include <string>

namespace bass {

// The calling thread's last error code (what ErrorGetCode answers).
void SetError(int code);
// Sends a line to the log callback, when one is set.
void LogMessage(int level, const std::string& text);

}  // namespace bass
