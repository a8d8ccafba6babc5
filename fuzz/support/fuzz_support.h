#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Helpers shared by the libFuzzer targets in fuzz/.
namespace fuzz {

// An in-memory file rewritten for every input, for the readers that take a path; no disk file
// is touched.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name);
  // Replaces the contents; answers the path that opens them ("" when the write failed).
  std::string Write(const void* bytes, size_t size);

 private:
  int descriptor_;
};

// A fresh folder of this process under /dev/shm (else /tmp), for readers that take a folder.
std::string ScratchFolder(const char* name);
// Removes the files directly in the folder.
void EmptyFolder(const std::string& folder);

// Opens the process log on /dev/null once, so that lines are not queued for a log file forever.
void OpenQuietLog();

// Whether the text runs as a Lua chunk within a bounded count of instructions and memory. Data
// files are trusted to end: the targets that read Lua pass on inputs that would only measure
// how long a loop or a doubling string takes.
bool RunsBriefly(const uint8_t* bytes, size_t size);

// Makes the process's working folder a fresh scratch folder (once) and answers it: the readers
// of data files take names relative to the game folder.
const std::string& EnterScratchFolder(const char* name);
// Writes a file of the working folder, its folders made first.
void PutFile(const std::string& name, const void* bytes, size_t size);

}  // namespace fuzz
