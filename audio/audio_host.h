#pragma once

#include <string>

namespace audio {

// What the audio layer reads of the running application: the save store's volume settings and
// language, the edition tags and the state of the window. The application, which is built on
// the audio layer, installs its own host; while none is installed there is no application.
class AudioHost {
 public:
  struct Volumes {
    float sound = 0.0f;
    float music = 0.0f;
    float voice = 0.0f;
  };

  virtual ~AudioHost() = default;

  // False while the application has no save store.
  virtual bool GetStoredVolumes(Volumes& out) = 0;
  // The current language's name; false while the application has no save store.
  virtual bool GetLanguage(std::string& out) = 0;
  // True when at least one tag of the list (separated by any of ",;|+") is an active edition tag.
  virtual bool MatchVersion(const std::string& tags) = 0;
  // The window exists, has the focus and is not closing.
  virtual bool IsWindowActive() = 0;

  // The installed host, or null.
  static AudioHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(AudioHost* host) { current_ = host; }

 private:
  inline static AudioHost* current_ = nullptr;
};

}  // namespace audio
