/*
 * Finds programs on $PATH, starts them with posix_spawn and collects their exit status. A pid from
 * SpawnProgram should reach WaitForProgram once, since that call reaps the child.
 */
#include "platform/win32/win32_spawn.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace win32 {

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  const std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (end > start) {
      const std::string candidate = folders.substr(start, end - start) + "/" + name;
      struct stat info;
      // Folders can carry the execute permission too, so the regular-file test is needed beside
      // access().
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return "";
}

pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   int outputDescriptor) {
  std::vector<char*> argv;
  // The pointers borrow the caller's strings, which outlive the posix_spawn call; the list must
  // end with a null pointer.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputDescriptor >= 0) posix_spawn_file_actions_adddup2(&actions, outputDescriptor, STDOUT_FILENO);
  pid_t pid = 0;
  const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    // posix_spawn returns its error instead of setting errno. It is stored after the cleanup, so
    // that the cleanup cannot overwrite it.
    errno = result;
    return 0;
  }
  return pid;
}

int WaitForProgram(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait while the child still runs; only other errors give up.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string NotAnOption(const std::string& argument) {
  return !argument.empty() && argument[0] == '-' ? "./" + argument : argument;
}

}  // namespace win32
