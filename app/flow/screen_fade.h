#pragma once

// Draws an untextured black quad over the whole screen with the alpha (0..1); nothing without a
// renderer or at alpha 0 or less. Main thread only.
void DrawBlackScreenQuad(float alpha);
