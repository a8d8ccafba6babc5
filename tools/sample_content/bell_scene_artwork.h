#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tower's bell scene, drawn by code: the night sky, the tower with its
// belfry arch open onto it, the moon, the swinging bell, the warm glow behind it and the arch's
// mask that cuts the glow to the opening, the embers and sparks it strikes off and the bats that
// leave the belfry. The scene's file ("data/cutscenes/bell_scene.lua") places them on the
// 1366 x 768 screen as below.
namespace sample {

// The belfry's opening: straight sides from kBelfryArchSpring down to kBelfryArchBottom, a half
// circle of the half width above, its centre on kBelfryArchSpring.
constexpr float kBelfryArchCentreX = 684.0f;
constexpr float kBelfryArchHalfWidth = 124.0f;
constexpr float kBelfryArchSpring = 214.0f;
constexpr float kBelfryArchBottom = 340.0f;
// The tower's stone body, left and right edges; its top lies above the arch.
constexpr float kBellTowerLeft = 460.0f;
constexpr float kBellTowerRight = 908.0f;
// The glow's picture, larger than the arch: the mask cuts it to the opening.
constexpr ItemPlace kBellGlowPlace{520, 50, 328, 330};
// The point the bell swings about, at the top of its yoke; its picture is twice the bell's
// height so that this point is the picture's centre.
constexpr float kBellPivotX = 684.0f;
constexpr float kBellPivotY = 118.0f;
constexpr int kSceneBellWidth = 128;
constexpr int kSceneBellHeight = 320;

// "effects/bell_sky.png", "effects/bell_tower.png", "effects/bell_moon.png",
// "effects/bell_swing.png", "effects/bell_glow.png", "effects/bell_arch_mask.png",
// "effects/bell_ember.png", "effects/bell_spark.png" and "effects/bell_bat.png".
std::vector<Picture> DrawBellScenePictures();

// Whether a screen point lies inside the belfry's opening.
bool InsideBelfryArch(float x, float y);

}  // namespace sample
