#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starting the desktop's helper programs (document opener, wallpaper tools, file dialogs) with an
// argument vector, never through a command shell, so that no character of an argument can
// change what runs. Any thread.
namespace win32 {

// The executable of that name in a folder of $PATH, or "". Empty entries (the working folder)
// are skipped: the game folder is no place to pick up programs from.
std::string FindProgram(const std::string& name);

// Starts the program with the arguments (the first is the program's name); with an output
// descriptor, the program's standard output goes there. 0, with errno set, when it could not be
// started.
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   int outputDescriptor = -1);

// Waits for the child to end: its exit status, or -1 when it did not exit normally.
int WaitForProgram(pid_t pid);

// A name or path that begins with '-' would be read as an option: it gets "./" in front.
std::string NotAnOption(const std::string& argument);

}  // namespace win32
