/*
 * Collects machine facts from uname, sysconf, sysinfo and /sys, and reads the user's language from
 * the environment. Each source is asked on its own, so one that fails leaves its fields at their
 * defaults or a fallback and the rest are still filled in.
 */
#include "platform/win32/win32_system_info.h"

#include <dirent.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ratio>

namespace {

int ProcessorType(const char* machine) {
  if (std::strcmp(machine, "x86_64") == 0) return 8664;
  // The second character is free, so "i386" and "i686" both give 586.
  if (machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0) return 586;
  return 0;
}

// A network is enabled when any interface other than the loopback exists.
bool HasNetwork() {
  DIR* dir = opendir("/sys/class/net");
  if (!dir) return false;
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.' && std::strcmp(entry->d_name, "lo") != 0) found = true;
  }
  closedir(dir);
  return found;
}

}  // namespace

Win32SystemInfo Win32GetSystemInfo() {
  Win32SystemInfo info;
  utsname names;
  if (uname(&names) == 0) {
    info.servicePack = std::string(names.sysname) + " " + names.release;
    info.processorType = ProcessorType(names.machine);
  }
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  // A failed query returns -1; the count never drops below 1.
  info.processorCount = processors > 0 ? static_cast<int>(processors) : 1;
  info.network = HasNetwork();
  struct sysinfo memory;
  if (sysinfo(&memory) == 0) {
    // The kernel counts memory in units of mem_unit bytes; the 64-bit type keeps the products from
    // overflowing where long has 32 bits.
    const uint64_t unit = memory.mem_unit;
    info.memoryKnown = true;
    info.totalPhysical = memory.totalram * unit;
    info.availablePhysical = (memory.freeram + memory.bufferram) * unit;
    info.totalPageFile = (memory.totalram + memory.totalswap) * unit;
    info.availablePageFile = (memory.freeram + memory.bufferram + memory.freeswap) * unit;
    info.totalVirtual = info.totalPageFile;
    info.availableVirtual = info.availablePageFile;
  }
  using Period = std::chrono::steady_clock::period;
  // The period is seconds per tick as a fraction, so its inverse is the rate: 1/1000000000 gives
  // 1000000000.
  info.performanceFrequency = static_cast<uint64_t>(Period::den / Period::num);
  return info;
}

std::string Win32GetUserLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset and the next one is tried.
    if (!value || !value[0]) continue;
    std::string code;
    for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c) {
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    // The first variable with a value decides, even when it yields "": LC_ALL=C hides LANG=de_DE.
    // Letters are taken up to the first other character, so "en_US.UTF-8" gives "en".
    return code == "c" || code == "posix" ? "" : code;
  }
  return "";
}
