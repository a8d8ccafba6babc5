#pragma once

#include <string>

// Where the helpers say why they refused a file, for the program's log (as errors). The renderer
// installs the function once at start-up; files are read on the loading thread too, so the
// function is read atomically and must itself be safe to call from any thread.
using D3DXErrorLog = void (*)(const char* line);
void D3DXSetErrorLog(D3DXErrorLog log);

// Sends the line to the installed function; dropped when there is none.
void D3DXReportError(const std::string& line);
