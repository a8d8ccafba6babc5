/*
 * Binds the framework's video state to the game's panel file.
 */
#include "game/mf2_video_state.h"

MF2VideoState::MF2VideoState(camera::AbstractCamera* camera) : HOMVideoState(camera, kPanelFile, "", "") {}

MF2VideoState::~MF2VideoState() = default;
