#pragma once

#include <cstdint>
#include <string>

// The machine facts the adapter survey writes to the log, in the shape Windows reports them.
struct Win32SystemInfo {
  // Windows version numbers; this system is not Windows, so they stay 0 and the name of the
  // running system goes into the service-pack text, which the survey prints beside it.
  int osMajor = 0;
  int osMinor = 0;
  int suiteMask = 0;
  std::string servicePack;
  int processorCount = 0;
  // The Windows processor-type number: 586 for x86, 8664 for x86-64, 0 for others.
  int processorType = 0;
  bool network = false;
  bool memoryKnown = false;
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;
  uint64_t totalPageFile = 0;
  uint64_t availablePageFile = 0;
  uint64_t totalVirtual = 0;
  uint64_t availableVirtual = 0;
  // Ticks per second of the high-resolution clock.
  uint64_t performanceFrequency = 0;
};

Win32SystemInfo Win32GetSystemInfo();

// The primary language of the user's interface as a lower-case ISO 639 code ("de" for
// "de_DE.UTF-8"), from the first of LC_ALL, LC_MESSAGES and LANG that is set; "" for the "C"
// and "POSIX" locales or when none is set.
std::string Win32GetUserLanguage();
