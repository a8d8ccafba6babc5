// The video state playing a real Theora clip, encoded by the video tool's encoder, through the
// renderer's video stream on a real window: its frames are decoded and drawn over the screen, it
// plays to its end, and the game flow goes back to the state the video was started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "hom/audio/hom_audio_manager.h"
#include "graphics/theora_stream.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_video_state.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_manager.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "ui/run_state.h"

namespace {

using hom::HOMPopupManager;

constexpr float kClipFrame = 0.05f;
constexpr uint32_t kBackground = 0xFFFF00FFu;

// The flow holds "room" and "video"; the clip "video/ending.ogv" (64 × 48, 10 frames a second,
// 6 frames) lies in the game folder.
class VideoStateClipTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    // The UI's reset also forgets the resource manager's loaders, which the renderer registers.
    ui::ResetUIState();
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    theora::TheoraEncodeSettings clip;
    clip.width = 64;
    clip.height = 48;
    clip.framesPerSecond = 10;
    clip.frameCount = 6;
    clip.keyframeInterval = 8;
    folder_.Write("video/ending.ogv", "");  // makes the folder
    std::string error;
    ASSERT_TRUE(theora::EncodeTheoraClip(folder_.File("video/ending.ogv"), clip, &error)) << error;
    ForgetStreamInfo();  // the video folder is this test's
    folder_.Write("ui/video.ui", "Panel = { Name = 'video_panel', Size = { 1, 1 }, Children = {"
                                 "  { Name = 'skip_btn', Pos = { 0.9, 0.9 }, Size = { 0.05, 0.05 } } } }");
    flow_.SetTransitions(nullptr);
    room_ = flow_.AddState("room", std::make_unique<FakeGameState>(&trace_));
    video_ = static_cast<HOMVideoState*>(
        flow_.AddState("video", std::make_unique<HOMVideoState>(nullptr, "ui/video.ui", "", "")));
    ASSERT_NE(video_, nullptr);
    video_->onFinished.SetListener(this, &VideoStateClipTest::CountAnnouncement, nullptr);
    flow_.EnterState(room_);
  }
  void TearDown() override {
    app::ResetRunState();
    HOMAudioManager::Instance().Shutdown();  // the clip muted the music
    HOMPopupManager::ResetInstance();
    HOMGameState::ResetGlobals();
    delete theora::VideoManager::GetCurrent();
    ForgetStreamInfo();
    ui::ResetUIState();
    Dx9Fixture::TearDown();
  }

  // One game frame: the clips' clocks, the current state's update, and the state drawn.
  void RunFrame() {
    UpdateVideoPlayer(kClipFrame);
    flow_.GetCurrentState()->Update(kClipFrame);
    if (flow_.GetCurrentState() != video_) return;
    BeginFrame(kBackground);
    video_->RenderUnderUI();
    lastFrame_ = ReadFrame();
    graphics_->EndScene();
  }

  // Pixels of the last frame drawn that are not the background.
  int Covered() const {
    int covered = 0;
    for (uint32_t pixel : lastFrame_) covered += (pixel | 0xFF000000u) != kBackground;
    return covered;
  }

  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  FlowTrace trace_;
  gameflow::GameState* room_ = nullptr;
  HOMVideoState* video_ = nullptr;
  std::vector<uint32_t> lastFrame_;
  int announced_ = 0;

 private:
  static void CountAnnouncement(HOMGameState*, void* listener, void*) {
    ++static_cast<VideoStateClipTest*>(listener)->announced_;
  }
};

TEST_F(VideoStateClipTest, AGeneratedClipPlaysToItsEndAndTheFlowReturnsToTheRoom) {
  // As the video action starts a video: loaded, the return state named, then switched to.
  ASSERT_TRUE(video_->LoadRoom("ending"));
  const auto* player = dynamic_cast<const HOMTheoraPlayer*>(video_->GetPlayer());
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->GetStream(), nullptr);
  EXPECT_EQ(player->GetStream()->GetWidth(), 64u);
  EXPECT_EQ(player->size, Vec2(1.0f, 1.0f)) << "without a video area the clip covers the screen";
  video_->SetReturnState("room");
  flow_.SwitchState("", "video", "", nullptr);
  ASSERT_EQ(flow_.GetCurrentState(), video_);

  // The decoder runs on worker threads: frames are given real time to arrive, the clock does not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  float latestTime = 0.0f;
  int mostCovered = 0;
  int frames = 0;
  while (flow_.GetCurrentState() == video_ && std::chrono::steady_clock::now() < deadline) {
    RunFrame();
    ++frames;
    if (flow_.GetCurrentState() == video_) {
      latestTime = std::max(latestTime, video_->GetVideoTime());
      mostCovered = std::max(mostCovered, Covered());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(flow_.GetCurrentState(), room_) << "the video did not end within the time given";
  EXPECT_EQ(announced_, 1);
  EXPECT_TRUE(video_->IsFinished());
  EXPECT_TRUE(video_->GetReturnState().empty());
  // The sixth frame is due at 0.5 s: the clip was shown to its last frame, not cut off.
  EXPECT_GE(latestTime, 0.5f - 1e-4f) << frames << " frames";
  EXPECT_EQ(mostCovered, kFixtureSize * kFixtureSize) << "the decoded frames covered the screen";
  EXPECT_EQ(video_->GetPlayer(), nullptr) << "leaving the state let the clip go";
}

// The screen switch into the video state takes frames of its own; a clip whose clock ran during
// them began part-way through, its first lines and pictures never shown.
TEST_F(VideoStateClipTest, TheClipsClockWaitsForTheStatesFirstFrame) {
  ASSERT_TRUE(video_->LoadRoom("ending"));
  flow_.SwitchState("", "video", "", nullptr);
  for (int frame = 0; frame < 4; ++frame) UpdateVideoPlayer(kClipFrame);
  RunFrame();
  EXPECT_LT(video_->GetVideoTime(), kClipFrame) << "the clock started with the state's first frame";
  RunFrame();
  RunFrame();
  EXPECT_GT(video_->GetVideoTime(), 0.0f) << "and runs from there";
}

}  // namespace
