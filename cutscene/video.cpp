#include "cutscene/video.h"

namespace cutscene {

VideoObject* Video::FindObject(const std::string& name) const {
  for (const std::unique_ptr<VideoObject>& object : objects) {
    if (object->name == name) return object.get();
  }
  return nullptr;
}

}  // namespace cutscene
