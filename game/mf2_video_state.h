#pragma once

#include "hom/states/hom_video_state.h"

namespace camera {
class AbstractCamera;
}

// The game's full-screen video state, registered as "video": the framework's video state on the
// game's video screen, whose area takes the whole screen, with a skip button and subtitles.
// Main thread only.
class MF2VideoState : public HOMVideoState {
 public:
  static constexpr const char* kName = "video";
  static constexpr const char* kPanelFile = "ui/video.ui";

  explicit MF2VideoState(camera::AbstractCamera* camera);
  ~MF2VideoState() override;
};
