// The entry's frame clock and the manager's types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video.h"

namespace {

// A video whose frames the test sets.
class FramedVideo : public cutscene::Video {
 public:
  FramedVideo(int count, float frameTime) { SetFrames(count, frameTime); }
  bool Load(const std::string& /*path*/) override { return true; }
  void Tick(float dt, bool /*force*/) override { time_ += dt; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Restart() override { time_ = 0.0f; }
  void GetBounds(Vec2* min, Vec2* max) const override { *min = *max = Vec2(0.0f, 0.0f); }
};

TEST(VFXEntryTest, TheCurrentFrameIsTheCeilingOfTheTimeAndTheEndIsTheLastFrame) {
  FramedVideo video(10, 0.5f);
  const struct {
    float time;
    int frame;
    bool atEnd;
  } cases[] = {{0.0f, 0, false}, {0.1f, 1, false}, {0.5f, 1, false}, {4.6f, 10, true}, {7.0f, 14, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    video.SetTime(c.time);
    EXPECT_EQ(video.GetCurrentFrame(), c.frame);
    EXPECT_EQ(video.IsAtEnd(), c.atEnd);
  }
  // Without frames there is no frame to be at, rather than a division by zero.
  FramedVideo empty(0, 0.0f);
  empty.SetTime(3.0f);
  EXPECT_EQ(empty.GetCurrentFrame(), 0);
}

TEST(VFXEntryManagerTest, KnowsItsFourEntryTypesWhateverTheirCase) {
  EXPECT_EQ(cutscene::VFXEntryManager::GetTypeNames(),
            (std::vector<std::string>{"video", "PartCutscene", "SnowVFX", "P2DVFX"}));
  EXPECT_TRUE(cutscene::VFXEntryManager::IsTypeName("snowvfx"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName("container"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName(""));
}

}  // namespace
