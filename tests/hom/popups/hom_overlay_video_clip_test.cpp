// The video overlay playing a real Theora clip, encoded by the video tool's encoder, through the
// renderer's video stream on a real window: its pictures cover the screen, and the overlay
// closes itself once the clip has played to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "graphics/theora_stream.h"
#include "hom/popups/hom_overlay_video.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_manager.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMOverlayVideo;

constexpr float kVideoClipStep = 0.05f;
constexpr uint32_t kVideoClipBackground = 0xFF0000FFu;
// Every picture of the clip: one colour the encoder keeps within a few levels.
constexpr uint32_t kVideoClipColour = 0x0030C0E0u;
constexpr int kVideoClipTolerance = 24;

bool NearVideoClipColour(uint32_t pixel) {
  for (int shift : {0, 8, 16}) {
    const int got = static_cast<int>((pixel >> shift) & 0xFFu);
    const int want = static_cast<int>((kVideoClipColour >> shift) & 0xFFu);
    if (std::abs(got - want) > kVideoClipTolerance) return false;
  }
  return true;
}

// "video/intro.ogv" (32 × 32, 10 pictures a second, 1 s) in a game folder of its own.
class VideoOverlayClipTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    theora::TheoraEncodeSettings clip;
    clip.width = 32;
    clip.height = 32;
    clip.framesPerSecond = 10;
    clip.frameCount = 10;
    clip.drawFrame = [](int, std::vector<uint32_t>* pixels) { pixels->assign(pixels->size(), kVideoClipColour); };
    dir_.Write("video/intro.ogv", "");  // makes the folder
    std::string error;
    ASSERT_TRUE(theora::EncodeTheoraClip(dir_.File("video/intro.ogv"), clip, &error)) << error;
    ForgetStreamInfo();  // the video folder is this test's
    HOMOverlayVideo::SetMaker(&HOMOverlayVideo::Make);
  }
  void TearDown() override {
    HOMOverlayVideo::SetMaker(nullptr);
    delete theora::VideoManager::GetCurrent();
    ForgetStreamInfo();
    Log::Instance().EnableLock(false);
    Dx9Fixture::TearDown();
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
};

TEST_F(VideoOverlayClipTest, TheClipCoversTheScreenAndTheOverlayClosesAtItsEnd) {
  std::unique_ptr<HOMOverlayVideo> overlay = HOMOverlayVideo::Create();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->Load("intro", HOMOverlayVideo::kStreamKind));
  overlay->Start("", "");
  // The decoder runs on worker threads: frames are given real time to arrive, the clock does not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int coveredFrames = 0;
  while (std::chrono::steady_clock::now() < deadline && !overlay->IsClosed()) {
    UpdateVideoPlayer(kVideoClipStep);
    overlay->Update(kVideoClipStep);
    BeginFrame(kVideoClipBackground);
    overlay->Render(Vec2(0.0f, 0.0f), 1.0f);
    const std::vector<uint32_t> frame = ReadFrame();
    graphics_->EndScene();
    int covered = 0;
    for (const uint32_t pixel : frame) covered += NearVideoClipColour(pixel) ? 1 : 0;
    if (covered == kFixtureSize * kFixtureSize) ++coveredFrames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GT(coveredFrames, 0) << "the clip's pictures covered the screen";
  EXPECT_TRUE(overlay->IsClosed()) << "a clip that has played to its end closes the overlay";
}

}  // namespace
