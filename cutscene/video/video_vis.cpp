#include "cutscene/video/video_vis.h"

#include "core/log.h"

namespace cutscene {

VideoVisFactory& VideoVisFactory::Instance() {
  static VideoVisFactory factory;
  return factory;
}

std::unique_ptr<VideoVis> CreateVideoVis(const std::string& kind, VideoObject& object) {
  std::unique_ptr<VideoVis> visual(VideoVisFactory::Instance().Create(kind, &object));
  if (!visual) {
    LOG_ERROR("unable to create visual object " << kind);
    return nullptr;
  }
  visual->SetKind(kind);
  return visual;
}

}  // namespace cutscene
