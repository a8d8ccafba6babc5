#include "cutscene/vfx_entry_factory.h"

namespace cutscene {

VFXEntryFactory& VFXEntryFactory::Instance() {
  static VFXEntryFactory factory;
  return factory;
}

}  // namespace cutscene
