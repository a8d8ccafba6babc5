#pragma once

#include <string>

namespace cutscene {

// Release by name of what the cutscene caches keep between uses: the entry manager's idle
// entries (videos) and the dialog characters. Those caches come with the entry and character
// kinds and install their calls here at start-up; until then nothing is kept, so nothing is
// released. Main thread only.
class CacheRelease {
 public:
  using ReleaseFunction = void (*)(const std::string& name);

  // Null takes a call out.
  static void Install(ReleaseFunction video, ReleaseFunction character) {
    video_ = video;
    character_ = character;
  }
  // Only the character call; the video call stays as it is.
  static void InstallCharacter(ReleaseFunction character) { character_ = character; }
  static void ReleaseVideo(const std::string& name) {
    if (video_) video_(name);
  }
  static void ReleaseCharacter(const std::string& name) {
    if (character_) character_(name);
  }

 private:
  inline static ReleaseFunction video_ = nullptr;
  inline static ReleaseFunction character_ = nullptr;
};

}  // namespace cutscene
