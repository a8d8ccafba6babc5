/*
 * Keeps one process-wide maker function and routes the creation of soft bodies through it.
 */
#include "vfx/sfx_softbody.h"

namespace vfx {

namespace {
SFXSoftbody::Maker g_maker = nullptr;
}  // namespace

void SFXSoftbody::SetMaker(Maker maker) { g_maker = maker; }

std::unique_ptr<SFXSoftbody> SFXSoftbody::Create(int mode) {
  return g_maker ? g_maker(mode) : nullptr;
}

}  // namespace vfx
