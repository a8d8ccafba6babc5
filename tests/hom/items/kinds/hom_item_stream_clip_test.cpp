// The stream item playing a real Theora clip, encoded by the video tool's encoder, through the
// renderer's video stream on a real window: its frames show in the item's rectangle and nowhere
// else, a clip without "NoLoop" ends once, and seeking is held to the clip.
#include "hom/items/kinds/hom_item_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "graphics/theora_stream.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_item_state_store.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_manager.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItemStream;

constexpr float kStepSeconds = 0.05f;
constexpr uint32_t kBackground = 0xFF0000FFu;
// Every picture of the clip: one colour the encoder keeps within a few levels.
constexpr uint32_t kClipColour = 0x00E0C020u;
constexpr int kChannelTolerance = 24;
// The item's rectangle in pixels of the 64 × 64 screen and room.
constexpr int kLeft = 16;
constexpr int kTop = 20;
constexpr int kWidth = 32;
constexpr int kHeight = 24;

bool NearClipColour(uint32_t pixel) {
  for (int shift : {0, 8, 16}) {
    const int got = static_cast<int>((pixel >> shift) & 0xFFu);
    const int want = static_cast<int>((kClipColour >> shift) & 0xFFu);
    if (std::abs(got - want) > kChannelTolerance) return false;
  }
  return true;
}

// A room of 64 × 64 pixels on the fixture's window, with "video/glow.ogv" (48 × 32, 10 pictures a
// second, 2 s) in the game folder; the record "once" says "NoLoop".
class HOMItemStreamClipTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    theora::TheoraEncodeSettings clip;
    clip.width = 48;
    clip.height = 32;
    clip.framesPerSecond = 10;
    clip.frameCount = 20;
    clip.drawFrame = [](int, std::vector<uint32_t>* pixels) { pixels->assign(pixels->size(), kClipColour); };
    folder_.Write("video/glow.ogv", "");  // makes the folder
    std::string error;
    ASSERT_TRUE(theora::EncodeTheoraClip(folder_.File("video/glow.ogv"), clip, &error)) << error;
    ForgetStreamInfo();  // the video folder is this test's
    // The items' recorded changes stay with the test.
    hom::HOMItemStateStore::SetCurrent(&store_);
    items_ = WriteAndReadTable<hom::ItemData>(
        folder_, "{ { Name = 'glow', IsVisible = true }, { Name = 'once', IsVisible = true, Properties = 'NoLoop' } }");
    hom::HOMItem::UseItemTable(items_.get());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(kFixtureSize, kFixtureSize);
    hom::HOMItemRegistry::Instance().OnAnimationEnded.SetListener(this, &CountEnd, nullptr);
  }
  void TearDown() override {
    hom::HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(this);
    room_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    delete theora::VideoManager::GetCurrent();
    ForgetStreamInfo();
    Log::Instance().EnableLock(false);
    Dx9Fixture::TearDown();
  }

  HOMItemStream& Add(const std::string& name) {
    auto item = std::make_unique<HOMItemStream>(room_.get());
    item->Init(name, "", kLeft, kTop, kWidth, kHeight, 1, "glow");
    HOMItemStream& added = *item;
    room_->AddItem(std::move(item));
    return added;
  }
  // One game frame: the clips' clocks, the item's update, and the item drawn over the background.
  std::vector<uint32_t> RunFrame(HOMItemStream& item) {
    UpdateVideoPlayer(kStepSeconds);
    item.Update(kStepSeconds);
    BeginFrame(kBackground);
    item.Render(Vec2(0.0f, 0.0f), 1.0f);
    std::vector<uint32_t> frame = ReadFrame();
    graphics_->EndScene();
    return frame;
  }
  static bool InsideItem(int x, int y) { return x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight; }
  static void CountEnd(hom::HOMItem*, void* listener, void*) { ++static_cast<HOMItemStreamClipTest*>(listener)->ends_; }

  hom::HOMSysOpt options_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMItemStateStore store_;
  std::unique_ptr<hom::HOMRoom> room_;
  int ends_ = 0;
};

TEST_F(HOMItemStreamClipTest, TheClipsFramesShowInTheItemsRectangleAndANoLoopClipEndsOnce) {
  HOMItemStream& once = Add("once");
  // The decoder runs on worker threads: frames are given real time to arrive, the clock does not.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int shownFrames = 0;
  int framesAfterEnd = 0;
  while (std::chrono::steady_clock::now() < deadline && framesAfterEnd < 20) {
    const std::vector<uint32_t> frame = RunFrame(once);
    if (ends_ > 0) ++framesAfterEnd;
    if (!once.GetStream() || !once.GetStream()->HasFrame()) continue;
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kFixtureSize; ++y) {
      for (int x = 0; x < kFixtureSize; ++x) {
        const uint32_t pixel = At(frame, x, y);
        if (InsideItem(x, y)) {
          inside += NearClipColour(pixel);
        } else {
          outside += (pixel | 0xFF000000u) != kBackground;
        }
      }
    }
    ASSERT_EQ(outside, 0) << "the clip drew outside the item";
    if (inside == kWidth * kHeight) ++shownFrames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(once.GetStream(), nullptr);
  EXPECT_GT(shownFrames, 0) << "the clip's pictures filled the item's rectangle";
  EXPECT_EQ(ends_, 1) << "a clip that does not loop ends once";
  EXPECT_TRUE(once.GetStream()->IsFinished());
}

TEST_F(HOMItemStreamClipTest, SeekingIsHeldToTheClip) {
  HOMItemStream& glow = Add("glow");
  float length = 0.0f;
  float time = -1.0f;
  ASSERT_TRUE(glow.GetPlayTime(length, time)) << "the query opens the clip";
  EXPECT_NEAR(length, 2.0f, 0.11f);
  EXPECT_TRUE(glow.GetStream()->IsLooping());

  struct Case {
    float asked;
    float low;
    float high;
  };
  // Held at its end, a looping clip may already have wrapped to its start: past the end only
  // promises a time within the clip.
  const Case cases[] = {{5.0f, 0.0f, length}, {-3.0f, 0.0f, 0.11f}, {1.0f, 0.89f, 1.0f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(glow.SetPlayTime(c.asked));
    ASSERT_TRUE(glow.GetPlayTime(length, time));
    EXPECT_GE(time, c.low) << c.asked;
    EXPECT_LE(time, c.high) << c.asked;
  }
}

}  // namespace
