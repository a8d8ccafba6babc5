#include "vfx/snow.h"

namespace vfx {

void VFXSnowPart::SetupColourCurves() {
  ClearColourCurves();
  // Red and green fall together, so the flake keeps its blue.
  AddColourKey(1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
  AddColourKey(0.5f, 0.5f, 1.0f, 1.0f, 0.75f);
  AddColourKey(0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  BuildColourCurves();
}

}  // namespace vfx
