/*
 * Finds the row of a music track, sting, event or loop by name, each lookup handing its own count
 * and name getter to one shared linear search.
 */
#include "hom/hom_audio.h"

#include <strings.h>

namespace hom {

HOMAudioProvider::~HOMAudioProvider() = default;

// Scans upwards from row 0, so the lowest row wins among equal names, and a count of 0 gives -1.
template <typename NameOf>
int HOMAudioProvider::FindRow(const std::string& name, int count, NameOf nameOf) {
  for (int row = 0; row < count; ++row) {
    if (strcasecmp(nameOf(row).c_str(), name.c_str()) == 0) return row;
  }
  return -1;
}

int HOMAudioProvider::FindMusic(const std::string& name) {
  return FindRow(name, GetMusicCount(), [this](int row) { return GetMusicName(row); });
}

int HOMAudioProvider::FindSting(const std::string& name) {
  return FindRow(name, GetStingCount(), [this](int row) { return GetStingName(row); });
}

int HOMAudioProvider::FindEvent(const std::string& name) {
  return FindRow(name, GetEventCount(), [this](int row) { return GetEventName(row); });
}

int HOMAudioProvider::FindLoop(const std::string& name) {
  return FindRow(name, GetLoopCount(), [this](int row) { return GetLoopName(row); });
}

}  // namespace hom
