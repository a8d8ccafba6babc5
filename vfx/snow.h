#pragma once

#include "vfx/cyclic_fx.h"

namespace vfx {

// One layer of falling snow: a cyclic effect of flakes. Main thread only.
class VFXSnowPart : public CyclicFX {
 public:
  explicit VFXSnowPart(int flakeCount) : CyclicFX(flakeCount) {}

  // A flake turns from white towards blue over its life and fades out in its last quarter.
  void SetupColourCurves();
};

}  // namespace vfx
