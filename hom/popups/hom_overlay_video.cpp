#include "hom/popups/hom_overlay_video.h"

#include <utility>

namespace hom {

namespace {

HOMOverlayVideo::Maker& VideoOverlayMaker() {
  static HOMOverlayVideo::Maker maker;
  return maker;
}

}  // namespace

void HOMOverlayVideo::SetMaker(Maker maker) { VideoOverlayMaker() = std::move(maker); }

std::unique_ptr<HOMOverlayVideo> HOMOverlayVideo::Create() {
  return VideoOverlayMaker() ? VideoOverlayMaker()() : nullptr;
}

}  // namespace hom
