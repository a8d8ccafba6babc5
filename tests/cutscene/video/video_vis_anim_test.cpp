// The alpha biped's render target (held while visible, captured before drawing, drawn as one
// quad) and the vertex-animation visual (placement from the object, seeking in seconds).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_startup.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "cutscene/video/video_vis.h"
#include "graphics/graphics.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/bones/vertex_anim.h"
#include "vfx/run_state.h"

namespace {

using cutscene::CreateVideoVis;
using cutscene::VideoVis;

// The expected pixel positions are worked out from these, so they have to agree with the size
// given to graphics_.
constexpr float kAnimScreenWidth = 1366.0f;
constexpr float kAnimScreenHeight = 768.0f;

// A vertex animation "spin": one 100 × 50 pixel quad of "box.png" standing still for the frames
// given, at 1/30 s each.
std::string StillQuadVa1(int frames) {
  // Indices count from 1 and make two triangles of the four corners. IndexC and VertC state the
  // lengths of those lists and must be changed along with them.
  std::string text =
      "VA1Objects = { { Name = 'quad', Type = 'mesh', Prop = '', IndexC = 6, VertC = 4,\n"
      "  Indices = { 1, 2, 3, 1, 3, 4 }, Frames = {\n";
  // All frames are the same, so the picture does not depend on the time and a test can look at
  // either one alone.
  for (int f = 0; f < frames; ++f) {
    text += "    { Tex = 'box.png', Sort = 0, Vertices = { { Pos = { 0, 0 }, UV = { 0, 0 } }, "
            "{ Pos = { 100, 0 }, UV = { 1, 0 } }, { Pos = { 100, 50 }, UV = { 1, 1 } }, "
            "{ Pos = { 0, 50 }, UV = { 0, 1 } } } },\n";
  }
  return text + "} } }\n";
}

// A video with one object, drawn by a recording renderer whose pool lends the test's targets.
class VideoVisAnimTest : public ::testing::Test {
 protected:
  // Clears effect state left by earlier tests before anything is loaded. No target is lent yet, so
  // the pool refuses until a test sets lent or lendFirst.
  VideoVisAnimTest() {
    vfx::ResetVfxState();
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    pool_ = pool.get();
    graphics_.SetImageCachePool(std::move(pool));
    graphics_.AddImage("box.png", 200, 100);
    // Sized as the screen's 1366 × 768 rounded up to powers of two, because the texture
    // coordinates are worked out from the target's real size.
    firstTarget_.Create(2048, 1024, 32);
    secondTarget_.Create(2048, 1024, 32);
  }
  ~VideoVisAnimTest() override {
    // The visual goes first, while the pool and the animation data it may use are still there;
    // only then is the shared state reset.
    visual_.reset();
    cutscene::ResetCutsceneState();
    vfx::ResetVfxState();
  }

  // Replaces the visual held so far, so a reference from an earlier call dangles after the next
  // one.
  VideoVis& Make(const std::string& kind, const std::string& image) {
    visual_ = CreateVideoVis(kind, object_);
    EXPECT_NE(visual_, nullptr) << kind;
    visual_->SetImage(image);
    return *visual_;
  }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(poolCalls_.begin(), poolCalls_.end(), call));
  }
  // In screen pixels, whatever order the vertices are drawn in.
  static float LeftMost(const RecordingGraphics::Draw& draw) {
    return std::min_element(draw.vertices.begin(), draw.vertices.end(),
                            [](const ScreenVertex& a, const ScreenVertex& b) { return a.x < b.x; })
        ->x;
  }
  // For an upright rectangle the smallest x + y belongs to the top left corner, so the vertex
  // order does not matter.
  static const ScreenVertex& TopLeftVertex(const RecordingGraphics::Draw& draw) {
    return *std::min_element(draw.vertices.begin(), draw.vertices.end(),
                             [](const ScreenVertex& a, const ScreenVertex& b) { return a.x + a.y < b.x + b.y; });
  }

  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  RecordingImageCache firstTarget_{&targetCalls_};
  RecordingImageCache secondTarget_{&targetCalls_};
  RecordingGraphics graphics_{1366, 768};
  FakeImageCachePool* pool_ = nullptr;
  TempDir dir_;
  // Needs dir_ to exist and is destroyed before it, so the order of these two matters.
  ScopedWorkingFolder folder_{dir_.Path()};
  cutscene::Video video_;
  // Built on video_, as visual_ is on object_. The three must stay in this order, so that each is
  // destroyed before what it refers to.
  cutscene::VideoObject object_{video_};
  std::unique_ptr<VideoVis> visual_;
};

// --- Alpha biped -------------------------------------------------------------------------------

TEST_F(VideoVisAnimTest, AnAlphaBipedHoldsAScreenSizedTargetOnlyWhileItsObjectIsVisible) {
  AddBipedAnimation("wave", {{"arm", "box.png", 0, 0, Hold(30, Pose(0.0f, 0.0f, 0.0f))}});
  // Two different targets, lent in turn, tell a target that was kept from one that was acquired
  // anew.
  pool_->lendFirst = {&firstTarget_, &secondTarget_};
  object_.size = Vec2(0.3f, 0.2f);
  VideoVis& visual = Make("alpha_biped", "wave");
  const auto& alpha = dynamic_cast<cutscene::VideoVisAlphaBiped&>(visual);
  EXPECT_FLOAT_EQ(object_.size.x, 0.3f) << "the object keeps its size";
  EXPECT_EQ(alpha.GetTarget(), nullptr);

  visual.Reset();
  EXPECT_EQ(alpha.GetTarget(), &firstTarget_);
  // Position 0 means that the recorded request begins with this size: 1366 × 768 rounded up to
  // powers of two.
  EXPECT_EQ(pool_->lastAcquire.find("2048x1024x32 "), 0u) << pool_->lastAcquire;
  EXPECT_NE(pool_->lastAcquire.find(" cutscene::VideoVisAlphaBiped::Renew "), std::string::npos);
  visual.Reset();
  EXPECT_EQ(Count("Acquire"), 1) << "a held target is kept";

  visual.SetVisible(false);
  EXPECT_EQ(alpha.GetTarget(), nullptr);
  EXPECT_EQ(Count("Release"), 1);
  // Showing the object again acquires by itself, with no Reset in between.
  visual.SetVisible(true);
  EXPECT_EQ(alpha.GetTarget(), &secondTarget_);
  EXPECT_EQ(Count("Acquire"), 2);
  visual_.reset();
  EXPECT_EQ(Count("Release"), 2) << "the target goes back with the visual";
}

// PreRender draws the figure into the target and remembers the view; Render then draws the
// captured rectangle as one quad, moved and scaled from that view to its own. Overlapping parts of
// a half-transparent figure thus fade as a whole.
TEST_F(VideoVisAnimTest, AnAlphaBipedCapturesItsFigureAndDrawsItAsOneQuadInTheObjectsColour) {
  AddBipedAnimation("wave", {{"arm", "box.png", 0, 0, Hold(30, Pose(0.0f, 0.0f, 0.0f))}});
  pool_->lent = &firstTarget_;
  object_.position = Vec2(0.5f, 0.5f);
  object_.colour = 0x80204060u;
  VideoVis& visual = Make("alpha_biped", "wave");
  const BipedInstance& biped = dynamic_cast<cutscene::VideoVisAlphaBiped&>(visual).GetBiped();
  visual.Reset();

  video_.Render(Vec2(0.0f, 0.0f), 1.0f);  // the view the figure is captured in
  EXPECT_TRUE(visual.PreRender(0.01f));
  EXPECT_EQ(targetCalls_, (std::vector<std::string>{"begin", "clear 00000000", "end"}));
  ASSERT_EQ(graphics_.Draws().size(), 1u) << "the figure into the target";
  // The figure is captured in opaque white. Tinted here and again by the quad, it would get the
  // object's colour and alpha twice.
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0xFFFFFFFFu) << "plain, so the colour applies once";
  const Vec2 capturedMin = biped.GetBoundsMin();
  const Vec2 capturedMax = biped.GetBoundsMax();
  // An empty rectangle would let the comparisons below pass without proving anything.
  ASSERT_LT(capturedMin.x, capturedMax.x);
  EXPECT_EQ(object_.drawnMin.x, capturedMin.x);
  EXPECT_EQ(object_.drawnMax.y, capturedMax.y);

  // Where it was captured: the captured rectangle, its texture the screen's part of the target.
  graphics_.Clear();
  visual.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& still = graphics_.Draws()[0];
  EXPECT_EQ(still.vertices.size(), 6u);
  EXPECT_EQ(still.vertices[0].colour, 0x80204060u);
  EXPECT_FALSE(still.additive);
  const ScreenVertex& corner = TopLeftVertex(still);
  // Quads sit half a pixel up and left, on the texel grid.
  EXPECT_NEAR(corner.x, capturedMin.x * kAnimScreenWidth - 0.5f, 0.01f);
  // The target is wider than the screen, so u is the pixel position over 2048, not over 1366.
  EXPECT_NEAR(corner.u, capturedMin.x * kAnimScreenWidth / 2048.0f, 1e-5f);
  EXPECT_NEAR(corner.v, capturedMin.y * kAnimScreenHeight / 1024.0f, 1e-5f);
  EXPECT_EQ(targetCalls_.back(), "bind 0");

  // The view moved and zoomed: the quad follows by k = 2 / 1 from the capture's place.
  struct Case {
    Vec2 origin;
    float scale;
    float left;
  };
  // The first case only moves the view. The second is a scale that differs from 1 by rounding
  // alone and must not shift the quad. The third moves first and then scales: the left edge lies
  // at (left - 0.1) × 2.
  const Case cases[] = {{Vec2(0.1f, 0.0f), 1.0f, capturedMin.x - 0.1f},
                        {Vec2(0.0f, 0.0f), 1.000001f, capturedMin.x},
                        {Vec2(0.1f, 0.0f), 2.0f, (capturedMin.x - 0.1f) * 2.0f}};
  for (const Case& c : cases) {
    graphics_.Clear();
    visual.Render(c.origin, c.scale);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_NEAR(LeftMost(graphics_.Draws()[0]), c.left * kAnimScreenWidth - 0.5f, 0.05f) << c.scale;
  }

  object_.additive = true;
  graphics_.Clear();
  visual.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  object_.additive = false;
  visual.Render(Vec2(0.0f, 0.0f), 1.0f);
  // back() is this last quad; the additive one drawn before it is still in the list.
  EXPECT_FALSE(graphics_.Draws().back().additive) << "the blending is put back after the quad";
}

// The target is an improvement, not a condition: when none can be had, the figure is drawn
// straight to the screen, and the object's colour goes onto its vertices instead of onto a quad.
TEST_F(VideoVisAnimTest, AnAlphaBipedWithoutTargetDrawsItsFigureDirectly) {
  AddBipedAnimation("wave", {{"arm", "box.png", 0, 0, Hold(30, Pose(0.0f, 0.0f, 0.0f))}});
  object_.position = Vec2(0.5f, 0.5f);
  object_.colour = 0x80204060u;
  VideoVis& visual = Make("alpha_biped", "wave");
  visual.Reset();  // the pool refuses
  EXPECT_EQ(dynamic_cast<cutscene::VideoVisAlphaBiped&>(visual).GetTarget(), nullptr);
  // Having nothing to capture is no failure, so the answer is still true.
  EXPECT_TRUE(visual.PreRender(0.01f));
  EXPECT_TRUE(graphics_.Draws().empty());
  visual.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "box.png");
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x80204060u);

  // A target whose render pass fails is not captured into.
  pool_->lent = &firstTarget_;
  // The target is granted this time but its pass cannot begin. Drawing anyway would put the figure
  // on whatever target is current.
  firstTarget_.beginSucceeds = false;
  visual.Reset();
  graphics_.Clear();
  EXPECT_TRUE(visual.PreRender(0.01f));
  EXPECT_TRUE(graphics_.Draws().empty());
}

// --- Vertex animation --------------------------------------------------------------------------

TEST_F(VideoVisAnimTest, AVertexAnimationSeeksInSecondsLikeItsPlayAndAnimatesOnlyWhenShown) {
  // 60 frames at 1/30 s make a loop of 2 seconds.
  dir_.Write("vanim/spin.va1", StillQuadVa1(60));
  bones::VAnimSet::Instance().ReadVa1("vanim/spin.va1");
  VideoVis& visual = Make("vanim", "spin");
  const bones::VAnimInstance& vanim = dynamic_cast<cutscene::VideoVisVAnim&>(visual).GetAnimation();
  ASSERT_NE(vanim.GetAnimation(), nullptr);

  // The video's clock is in seconds: one second in shows the frame a second of play shows.
  visual.Seek(1.0f);
  EXPECT_FLOAT_EQ(vanim.GetTime(), 1.0f);
  // 2.5 s is one full loop of 2.0 s and 0.5 s of the next.
  visual.Seek(2.5f);
  EXPECT_NEAR(vanim.GetTime(), 0.5f, 1e-4f) << "a looping animation wraps";
  visual.Rewind();
  EXPECT_FLOAT_EQ(vanim.GetTime(), 0.0f);

  struct Case {
    bool visible;
    bool animating;
    bool stepped;
  };
  // Time advances only for an object that is both visible and animating; either flag alone is not
  // enough.
  for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    object_.visible = c.visible;
    object_.animating = c.animating;
    const float before = vanim.GetTime();
    // Update answers true when it did not step and false when it did, hence the negation.
    EXPECT_EQ(visual.Update(0.1f), !c.stepped) << c.visible << c.animating;
    EXPECT_NEAR(vanim.GetTime() - before, c.stepped ? 0.1f : 0.0f, 1e-5f) << c.visible << c.animating;
  }

  // Without animation data the visual stays at rest and draws nothing.
  VideoVis& empty = Make("vanim", "missing");
  empty.Seek(1.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<cutscene::VideoVisVAnim&>(empty).GetAnimation().GetTime(), 0.0f);
  graphics_.Clear();
  empty.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_FALSE(empty.HitTest(Vec2(0.5f, 0.5f)));
}

TEST_F(VideoVisAnimTest, AVertexAnimationDrawsFromTheObjectsStateWithTheFlipRule) {
  dir_.Write("vanim/spin.va1", StillQuadVa1(2));
  bones::VAnimSet::Instance().ReadVa1("vanim/spin.va1");
  object_.position = Vec2(0.5f, 0.5f);
  object_.keyframeScale = 2.0f;
  object_.colour = 0x80102030u;
  object_.additive = true;
  // The object's state is set before the visual is made and read again on each Render, which is
  // why the changes further down need no new visual.
  VideoVis& visual = Make("vanim", "spin");
  const bones::VAnimInstance& vanim = dynamic_cast<cutscene::VideoVisVAnim&>(visual).GetAnimation();

  visual.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.vertices[0].colour, 0x80102030u);
  EXPECT_TRUE(draw.additive);
  EXPECT_EQ(draw.texture, "box.png");
  // Render has copied the object's scale and position into the animation; they are read back here
  // after the draw.
  EXPECT_FLOAT_EQ(vanim.scale.x, 2.0f);
  EXPECT_FLOAT_EQ(vanim.position.x, 0.5f);
  // The quad spans 200 px at scale 2, reaching from the position to the left while not facing.
  EXPECT_NEAR(LeftMost(draw), 0.5f * kAnimScreenWidth - 200.0f, 1.0f);
  // At scale 2 the quad is 200 × 100 pixels, so 100 left and 50 down is its middle. The same point
  // on the right side lies outside.
  EXPECT_TRUE(visual.HitTest(Vec2(0.5f - 100.0f / kAnimScreenWidth, 0.5f + 50.0f / kAnimScreenHeight)));
  EXPECT_FALSE(visual.HitTest(Vec2(0.5f + 100.0f / kAnimScreenWidth, 0.5f + 50.0f / kAnimScreenHeight)));

  struct Case {
    bool flipped;
    bool videoMirrored;
    bool turned;
  };
  // The two flags cancel out: the quad turns when exactly one of the object's flip and the video's
  // mirroring is set.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    object_.flipped = c.flipped;
    video_.mirrored = c.videoMirrored;
    graphics_.Clear();
    visual.Render(Vec2(), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    // Turned, the quad starts at the position and reaches to the right; otherwise its left edge is
    // 200 pixels further left. The half pixel allows for the shift onto the texel grid.
    EXPECT_EQ(LeftMost(graphics_.Draws()[0]) >= 0.5f * kAnimScreenWidth - 0.5f, c.turned)
        << c.flipped << c.videoMirrored;
  }

  // Textures given back load again when next drawn.
  visual.ReleaseResources();
  graphics_.Clear();
  visual.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "box.png");
}

}  // namespace
