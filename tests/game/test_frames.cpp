// The whole-program tests drive the game by a fixed frame step, with the sound mixed by the same
// frames, and draw only the frames they look at: a frame then costs the game's update, not the
// software renderer's full-screen drawing, and game time no longer depends on what a frame costs.
// RVL_DRAW_EVERY_FRAME=1 draws every frame as the program does for a player, which must give the
// same results. Every start draws from the same random seed, so that a test's shuffles, deals
// and effects do not change with the time of day or the tests before it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/flow/game_flow_manager.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/random.h"

namespace {

// About what a drawn frame lasted under the sanitizers, so that the tests' frame bounds keep
// the game time they were written for.
constexpr float kTestFrameStep = 1.0f / 30.0f;
constexpr uint32_t kTestStartSeed = 20261220;

bool DrawsEveryFrame() {
  const char* value = std::getenv("RVL_DRAW_EVERY_FRAME");
  return value && std::strcmp(value, "1") == 0;
}

class TestFrames : public ::testing::Environment {
 public:
  void SetUp() override {
    using Drawing = gameflow::GameFlowManager::FrameDrawing;
    FrameTimer::Instance().SetFixedStep(kTestFrameStep);
    SetFixedStartSeed(kTestStartSeed);
    audio::BassAudio::Instance().SetOutputClock(audio::BassAudio::OutputClock::kFrames);
    gameflow::GameFlowManager::Instance().SetFrameDrawing(DrawsEveryFrame() ? Drawing::kEveryFrame
                                                                            : Drawing::kWhenAsked);
  }
};

// The test framework owns its environments.
::testing::Environment* const g_testFrames = ::testing::AddGlobalTestEnvironment(new TestFrames);

}  // namespace
