/*
 * Checks a camera's look-at frame, aspect, controller updates and log lines, then its begin, end
 * and present calls on a Direct3D 9 device. The first two tests compare values only; the
 * fixture-based one reads transforms and pixels back from the device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/abstract_camera.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using camera::AbstractCamera;
using camera::FbCamera;

void ExpectVec(const Vec3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Records the last camera it was updated with and the sum of the time steps, so a test can tell a
// forwarded Update from one that did nothing.
class CountingController : public camera::CameraController {
 public:
  void Update(AbstractCamera* camera, float deltaTime) override {
    seen = camera;
    total += deltaTime;
  }
  AbstractCamera* seen = nullptr;
  float total = 0.0f;
};

TEST(CameraTest, LookAtFrameAndLogLines) {
  LogCapture log;
  {
    // The up vector has length 2 and the target is 5 units away, so the unit vectors below show
    // that the frame is normalised. Right is up × direction: (0, 1, 0) × (0, 0, 1) = (1, 0, 0).
    FbCamera camera(Vec3(0, 0, 0), Vec3(0, 0, 5), Vec3(0, 2, 0), 1.0f, 100.0f, 45.0f, 2.0f);
    EXPECT_TRUE(log.Contains("Camera created"));
    ExpectVec(camera.GetDirection(), 0, 0, 1);
    ExpectVec(camera.GetRight(), 1, 0, 0);
    ExpectVec(camera.GetUp(), 0, 1, 0);
    EXPECT_EQ(camera.GetClearColour(), 0xFF000000u);

    // An up vector leaning toward the direction comes back perpendicular and of unit length.
    camera.SetLookAt(Vec3(1, 1, 1), Vec3(1, 1, 3), Vec3(0, 1, 1));
    EXPECT_NEAR(Dot(camera.GetUp(), camera.GetDirection()), 0.0f, 1e-5f);
    EXPECT_NEAR(camera.GetUp().Length(), 1.0f, 1e-5f);
    // Taking the part along (0, 0, 1) out of (0, 1, 1) leaves (0, 1, 0).
    ExpectVec(camera.GetUp(), 0, 1, 0);
    // i % 5 == 0 picks elements 0, 5, 10 and 15, the diagonal. The view is the identity although
    // the camera stands at (1, 1, 1).
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera.GetView().m[i], i % 5 == 0 ? 1.0f : 0.0f);

    // Starts with another position, direction and far clip, so the matches below can only come
    // from CopyFrom.
    FbCamera copy(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), 2.0f, 3.0f, 4.0f, 5.0f);
    copy.CopyFrom(camera);
    ExpectVec(copy.GetPosition(), 1, 1, 1);
    ExpectVec(copy.GetDirection(), 0, 0, 1);
    EXPECT_EQ(copy.GetFarClip(), 100.0f);

    copy.Update(0.5f);  // without a controller: nothing
    auto controller = std::make_unique<CountingController>();
    // Taken before the move, which leaves the unique_ptr null.
    CountingController* watch = controller.get();
    copy.SetController(std::move(controller));
    copy.Update(0.25f);
    EXPECT_EQ(watch->seen, &copy);
    // 0.25 and not 0.75: the step made before there was a controller is not saved up.
    EXPECT_EQ(watch->total, 0.25f);
  }
  // Both cameras are destroyed at the closing brace; the log is declared outside it to outlive
  // them.
  EXPECT_EQ(log.Count("Camera Destroyed"), 2);
}

// The screen's size is all the camera reads of the renderer here: no window is needed.
TEST(CameraTest, AspectFromTheScreen) {
  RecordingGraphics graphics(1366, 768);
  FbCamera camera(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 1.0f, 10.0f, 60.0f, 1.0f);
  EXPECT_EQ(camera.GetAspect(), 1366.0f / 768.0f);
  EXPECT_EQ(camera.GetScreenWidth(), 1366u);
}

using FbCameraTest = Dx9Fixture;

TEST_F(FbCameraTest, BeginSetsIdentityTransformsAndClearsOnlyWhenAsked) {
  FbCamera camera(Vec3(3, 4, 5), Vec3(-2, 0, 9), Vec3(1, 1, 0), 1.0f, 10.0f, 60.0f, 1.0f);
  camera.SetClearColour(0xFF00FF00u);
  D3DMATRIX junk{};
  // Sevens in both matrices mean that an identity read back later was written by Begin.
  for (float& e : junk.m) e = 7.0f;
  device_->SetTransform(D3DTS_VIEW, &junk);
  device_->SetTransform(D3DTS_PROJECTION, &junk);

  // Lays down a red frame, which Begin(false) must leave standing. This scene is ended first
  // because Direct3D 9 scenes cannot nest.
  BeginFrame(0xFFFF0000u);
  graphics_->EndScene();
  ASSERT_TRUE(camera.Begin(false));
  D3DMATRIX view, projection;
  device_->GetTransform(D3DTS_VIEW, &view);
  device_->GetTransform(D3DTS_PROJECTION, &projection);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(view.m[i], i % 5 == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(projection.m[i], i % 5 == 0 ? 1.0f : 0.0f);
  }
  EXPECT_TRUE(camera.End());
  EXPECT_EQ(At(ReadFrame(), 5, 5), 0xFFFF0000u);

  auto viewport = std::make_unique<Viewport>();
  viewport->width = viewport->height = 16;
  camera.SetViewport(std::move(viewport));
  ASSERT_TRUE(camera.Begin(true));
  EXPECT_TRUE(camera.End());
  const std::vector<uint32_t> frame = ReadFrame();
  EXPECT_EQ(At(frame, 5, 5), 0xFF00FF00u);
  EXPECT_EQ(At(frame, 30, 30), 0xFFFF0000u);  // outside the camera's viewport
  EXPECT_TRUE(camera.Present());

  D3DInjectFault(D3DCall::kTestCooperativeLevel, D3DERR_DEVICELOST, 1);
  EXPECT_FALSE(camera.Begin(true));
}

}  // namespace
