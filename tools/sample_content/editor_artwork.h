#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

namespace sample {

// The colour wheel's size and ring: hue 0 straight up and growing clockwise, full saturation at
// half lightness, on a ring whose middle lies kColorWheelRingRadius from the centre.
constexpr int kColorWheelSize = 195;
constexpr float kColorWheelRingRadius = 87.0f;
constexpr int kColorSquareSize = 101;

// The hue of a point of the wheel picture, 0..1 clockwise from straight up.
float ColorWheelHue(float x, float y);

// The editors' pictures ("framework"): the colour wheel, the overlay of its saturation and
// lightness square (saturation growing to the right, lightness falling downward over the hue's
// colour), the alpha bar (alpha growing downward), the white swatch and the marker.
std::vector<Picture> DrawEditorPictures();

}  // namespace sample
