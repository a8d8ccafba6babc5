#pragma once

#include <string>

namespace cutscene {

class VFXEntry;

// The entry manager as hosts that only play layered videos see it. Main thread only.
class VideoFactory {
 public:
  static VideoFactory& Instance();

  // The manager's entry of kind "Video" for that name; null when it does not load.
  VFXEntry* CreateVideo(const std::string& name);
  // Hands the video back to the manager.
  void ReleaseVideo(VFXEntry* video);
};

}  // namespace cutscene
