#include "cutscene/vfx_entry_factory.h"

#include <strings.h>

#include <algorithm>

#include "cutscene/particles/p2d_vfx.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/snow_vfx.h"
#include "cutscene/video/video.h"

namespace cutscene {

VFXEntryFactory& VFXEntryFactory::Instance() {
  static VFXEntryFactory factory;
  return factory;
}

// The kinds register here in the order "video", "PartCutscene", "SnowVFX", "P2DVFX", each as
// its class joins the library.
VFXEntryFactory::VFXEntryFactory() { RegisterLibraryKinds(); }

void VFXEntryFactory::RegisterLibraryKinds() {
  Register(&Make<Video>, Video::kTypeKey);
  Register(&Make<ParticleCutscene>, ParticleCutscene::kTypeKey);
  Register(&Make<SnowVFX>, SnowVFX::kTypeKey);
  Register(&Make<P2DVFX>, P2DVFX::kTypeKey);
}

void VFXEntryFactory::Register(Creator creator, const char* name, bool replace) {
  const std::string kind = name ? name : "";
  const bool known = std::any_of(order_.begin(), order_.end(),
                                 [&kind](const std::string& listed) { return strcasecmp(listed.c_str(), kind.c_str()) == 0; });
  if (!known) order_.push_back(kind);
  num::MetaFactory0<VFXEntry>::Register(creator, name, replace);
}

void VFXEntryFactory::ListKinds(std::vector<std::string>& kinds) const {
  // A kind taken out since (tests do) is no longer listed.
  for (const std::string& kind : order_) {
    if (Find(kind)) kinds.push_back(kind);
  }
}

}  // namespace cutscene
