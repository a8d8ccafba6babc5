// A masked layer of a cutscene video as it reaches the screen: drawn by the real renderer under
// the virtual display and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_startup.h"
#include "cutscene/video/video.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/fake_video_vis.h"

namespace {

constexpr uint32_t kLayerColour = 0xFFFF0000u;
constexpr uint32_t kBackdrop = 0xFF0000FFu;
constexpr int kDiscSegments = 48;

// A disc of the object's size in the object's colour: the round cut-out of the test.
class DiscVis : public cutscene::VideoVis {
 public:
  explicit DiscVis(cutscene::VideoObject& object) : cutscene::VideoVis(object) {}
  static cutscene::VideoVis* Make(cutscene::VideoObject* object) { return new DiscVis(*object); }

  void Render(const Vec2& origin, float scale) override {
    const cutscene::VideoObject& object = GetObject();
    const Vec2 centre = (object.position - origin) * scale;
    const Vec2 radius = object.size * object.keyframeScale * scale * 0.5f;
    std::vector<ScreenVertex> fan;
    ScreenVertex quad[6];
    // Each segment is a thin triangle of the centre and two rim points, built from a corner quad.
    for (int i = 0; i < kDiscSegments; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / kDiscSegments;
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / kDiscSegments;
      const Vec2 corners[4] = {centre, centre, centre + Vec2(std::cos(a0) * radius.x, std::sin(a0) * radius.y),
                               centre + Vec2(std::cos(a1) * radius.x, std::sin(a1) * radius.y)};
      const uint32_t colours[4] = {object.colour, object.colour, object.colour, object.colour};
      MakeCornerQuad(quad, nullptr, corners, colours);
      fan.insert(fan.end(), quad, quad + 6);
    }
    Graphics::Instance()->SetTexture(0, nullptr);
    Graphics::Instance()->DrawVertices(fan.data(), static_cast<int>(fan.size()), kPrimitiveTriangles);
  }
  void RenderDebug(const Vec2&, float) override {}
  bool Update(float) override { return false; }
  bool HitTest(const Vec2&) const override { return false; }
};

class VideoMaskPixelsTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    cutscene::VideoVisFactory::Instance().Register(&DiscVis::Make, "disc", true);
  }
  void TearDown() override {
    cutscene::VideoVisFactory::Instance().Remove("disc");
    cutscene::ResetCutsceneState();
    Dx9Fixture::TearDown();
  }

  ScopedFakeVideoVisKind squares_;
};

TEST_F(VideoMaskPixelsTest, ALayerCutByARoundMaskShowsOnlyInsideTheCircle) {
  const std::string still = "Pos = { 0.5, 0.5 }, Color = { 1, 0, 0, 1 }";
  const std::string keyframe = "Timeline = { { Frame = 0, " + still + " }, { Frame = 9, " + still + " } }";
  folder_.Write("cutscenes/masked.lua",
                "VideoSettings = { TotalMin = { 0, 0 }, TotalMax = { 1, 1 } }\n"
                "VideoObjects = {\n"
                "  { Type = 'sprite', ID = 1, Vis = 'disc', Mask = 1, Size = { 0.5, 0.5 }, " + keyframe + " },\n"
                "  { Type = 'sprite', ID = 2, Vis = 'fake', Size = { 1, 1 }, " + keyframe + " },\n"
                "}\n");
  cutscene::Video video;
  ASSERT_TRUE(video.Load("cutscenes/masked.lua"));
  video.Tick(0.05f, false);
  ASSERT_NE(video.GetMaskTarget(), nullptr);

  BeginFrame(kBackdrop);
  video.Render(Vec2(0.0f, 0.0f), 1.0f);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();

  // The disc has a radius of 16 pixels about the centre (32, 32).
  const int centre = kFixtureSize / 2;
  const float radius = kFixtureSize * 0.25f;
  for (int y = 2; y < kFixtureSize; y += 5) {
    for (int x = 2; x < kFixtureSize; x += 5) {
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
      if (std::fabs(distance - radius) < 2.0f) continue;  // the rim's pixels are the rasteriser's
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(At(frame, x, y) | 0xFF000000u, distance < radius ? kLayerColour : kBackdrop);
    }
  }
}

}  // namespace
