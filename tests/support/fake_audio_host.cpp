/*
 * Answers the audio layer from the test's fields; with no store, the out values stay untouched.
 */
#include "tests/support/fake_audio_host.h"

#include <strings.h>

#include <algorithm>

bool FakeAudioHost::GetStoredVolumes(Volumes& out) {
  if (hasStore) out = volumes;
  return hasStore;
}

bool FakeAudioHost::GetLanguage(std::string& out) {
  if (hasStore) out = language;
  return hasStore;
}

bool FakeAudioHost::MatchVersion(const std::string& tags) {
  size_t start = 0;
  // Splits at any of the four separators: "a;b" gives "a", then "b", and start 4 ends the loop.
  while (start <= tags.size()) {
    const size_t end = std::min(tags.find_first_of(",;|+", start), tags.size());
    const std::string tag = tags.substr(start, end - start);
    for (const std::string& active : editionTags) {
      if (strcasecmp(active.c_str(), tag.c_str()) == 0) return true;
    }
    start = end + 1;
  }
  return false;
}
