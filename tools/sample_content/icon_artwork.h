#pragma once

#include "tools/sample_content/artwork.h"

namespace sample {

// The window's icon beside the program ("morrowfane2.png", kIconSide square): an ember rising
// from a gold-edged violet tablet.
constexpr int kIconSide = 64;
Picture DrawGameIcon();

}  // namespace sample
