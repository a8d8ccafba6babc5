#pragma once

#include "graphics/video_host.h"

// The video streams' view of this application: the audio back end's available flag, the
// window's state and the save store's sound volume. Installed while the application exists.
class GameVideoHost : public VideoHost {
 public:
  static GameVideoHost& Instance();

  bool IsAudioAvailable() override;
  bool IsWindowPlaying() override;
  float GetSoundVolume() override;
};
