#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// How a game program run as a process of its own ended.

// Waits up to the bound for the process to end; when it has not, kills it and answers false.
// Its wait status is in *status either way.
bool WaitForEnd(pid_t pid, std::chrono::seconds bound, int* status);

// Fails the test when the process's standard error shows a crash or a sanitizer's report.
void ExpectNoCrashReport(const std::string& stderrText);

// The last line of the text that is not empty.
std::string LastLine(const std::string& text);
