#pragma once

#include "core/meta_factory.h"
#include "cutscene/vfx_entry.h"

namespace cutscene {

// Makes cutscene entries by kind name (case-insensitive); each kind registers itself. An unknown
// kind gives null. Main thread only.
class VFXEntryFactory : public num::MetaFactory0<VFXEntry> {
 public:
  // Made on first use, destroyed at exit.
  static VFXEntryFactory& Instance();
};

}  // namespace cutscene
