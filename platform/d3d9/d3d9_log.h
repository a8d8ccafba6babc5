#pragma once

#include <string>

// Where the device layer and the image helpers say what went wrong, for the program's log (as
// errors). The renderer installs the function once at start-up; files are read on the loading
// thread too, so the function is read atomically and must itself be safe to call from any thread.
using D3DErrorLog = void (*)(const char* line);
void D3DSetErrorLog(D3DErrorLog log);

// Sends the line to the installed function; dropped when there is none.
void D3DReportError(const std::string& line);
