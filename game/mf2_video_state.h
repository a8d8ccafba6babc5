#pragma once

#include "hom/states/hom_video_state.h"

namespace camera {
class AbstractCamera;
}

// The game's full-screen video state, registered as "video": the framework's video state as it
// is. The sample game has no video screen panel yet, so the state has none: a video covers the
// screen, without a skip button or subtitles. Main thread only.
class MF2VideoState : public HOMVideoState {
 public:
  static constexpr const char* kName = "video";

  explicit MF2VideoState(camera::AbstractCamera* camera);
  ~MF2VideoState() override;
};
