#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RecordingGraphics;

namespace fuzz {

// The stage of the targets that read game data: the process log on /dev/null, a scratch working
// folder, a recording renderer (1366 × 768) that answers the images "spark.png", "tile.png",
// "arm.png" and "body.png", and the animated sprite-set sprite "spark_anim" of four frames on
// "anim.png". Made once; each input starts with the sprite set holding "spark_anim" alone and no
// recorded draws.
RecordingGraphics& EnterDataStage(const char* name);

}  // namespace fuzz
