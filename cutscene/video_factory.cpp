/*
 * Forwards creation and release to the one VFXEntryManager, fixing the entry kind; the factory
 * itself is a stateless function-local static.
 */
#include "cutscene/video_factory.h"

#include "cutscene/vfx_entry_manager.h"

namespace cutscene {

VideoFactory& VideoFactory::Instance() {
  static VideoFactory factory;
  return factory;
}

VFXEntry* VideoFactory::CreateVideo(const std::string& name) { return VFXEntryManager::Instance().Create("Video", name); }

void VideoFactory::ReleaseVideo(VFXEntry* video) { VFXEntryManager::Instance().Release(video); }

}  // namespace cutscene
