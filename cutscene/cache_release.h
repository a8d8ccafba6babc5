#pragma once

#include <string>

namespace cutscene {

// Release by name of what the cutscene caches keep between uses: the entry manager's idle
// entries (videos) and the dialog characters. The cutscene library installs its calls here at
// start-up; without a call nothing is released. Main thread only.
class CacheRelease {
 public:
  using ReleaseFunction = void (*)(const std::string& name);

  // Null takes a call out.
  static void Install(ReleaseFunction video, ReleaseFunction character) {
    video_ = video;
    character_ = character;
  }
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
