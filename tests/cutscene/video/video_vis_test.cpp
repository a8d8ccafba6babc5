// The visuals of video objects: the factory's kinds, the sprite's placement, flip rule, hit test
// and debug drawing, the particle visual's system from the cache, and content that does not
// load leaving its visual empty.
#include "cutscene/video/video_vis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/log.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tests/vfx/biped_fixture.h"
#include "ui/run_state.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

namespace {

using cutscene::CreateVideoVis;
using cutscene::VideoVis;

// Positions and sizes in these tests are fractions of the screen, so a pixel size is divided by
// these to compare. They must match the 1366 × 768 given to graphics_.
constexpr float kVisScreenWidth = 1366.0f;
constexpr float kVisScreenHeight = 768.0f;

// One group of "spark.png" particles, born at rest every 0.01 s and living the seconds given.
std::string SparkSystem(const std::string& life) {
  // Both ends of the lifespan range get the same text, so a caller chooses one lifetime, not a
  // spread. The particle test's loop bound relies on that.
  return "Part2D = { { Image = 'spark.png', MaxC = 5, Lifespan = { " + life + ", " + life +
         " }, MaxSpeed = { 0, 0 }, GenRate = 0.01 } }";
}

// A video and one object in a folder of its own, drawn by a recording renderer with a
// 200 × 100 picture "box.png" and a 32 × 32 "spark.png".
class VideoVisTest : public ::testing::Test {
 protected:
  // The state is emptied before anything is registered. The images and the working folder are in
  // place before a test makes a visual, because contents are asked for by relative names such as
  // "spark.p2d".
  VideoVisTest() {
    vfx::ResetVfxState();
    graphics_.AddImage("box.png", 200, 100);
    graphics_.AddImage("spark.png", 32, 32);
    folder_.emplace(dir_.Path());
    dir_.Write("spark.p2d", SparkSystem("0.5"));
  }
  // The visual goes first: it refers to object_, and a particle visual hands its system back to
  // the cache, which has to happen before the run states are reset.
  ~VideoVisTest() override {
    visual_.reset();
    folder_.reset();
    cutscene::ResetCutsceneState();
    vfx::ResetVfxState();
  }

  // Replaces the visual of an earlier call, so a reference from that call is dead afterwards.
  // Setting the image may overwrite object_.size, so tests that want a size of their own set it
  // after this call.
  VideoVis& Make(const std::string& kind, const std::string& image) {
    visual_ = CreateVideoVis(kind, object_);
    EXPECT_NE(visual_, nullptr) << kind;
    visual_->SetImage(image);
    return *visual_;
  }

  // The x and u of the draw's left-most and right-most vertices.
  struct Edges {
    float leftU;
    float rightU;
  };
  // Needs at least one recorded draw. The u at the left exceeds the u at the right exactly when
  // the picture was drawn mirrored. Vertices sharing an x on an upright quad share their u too, so
  // it does not matter which of them is found.
  Edges EdgesOfLastDraw() const {
    const auto& vertices = graphics_.Draws().back().vertices;
    const auto [left, right] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const ScreenVertex& a, const ScreenVertex& b) { return a.x < b.x; });
    return {left->u, right->u};
  }

  RecordingGraphics graphics_{1366, 768};
  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  cutscene::Video video_;
  // Built from video_, which therefore has to be declared before it; the visual that refers to
  // this object comes last and is destroyed before both.
  cutscene::VideoObject object_{video_};
  std::unique_ptr<VideoVis> visual_;
};

TEST_F(VideoVisTest, TheFactoryMakesEachKindUnderItsNameAndRefusesOthersWithAnError) {
  // "SPRITE" shows that the lookup ignores case, while GetKind still answers the spelling that was
  // asked for.
  for (const char* kind : {"sprite", "biped", "p2d", "alpha_biped", "softbody", "vanim", "SPRITE"}) {
    std::unique_ptr<VideoVis> visual = CreateVideoVis(kind, object_);
    ASSERT_NE(visual, nullptr) << kind;
    EXPECT_EQ(visual->GetKind(), kind);
    EXPECT_EQ(&visual->GetObject(), &object_);
  }
  EXPECT_NE(dynamic_cast<cutscene::VideoVisP2D*>(CreateVideoVis("p2d", object_).get()), nullptr);
  for (const char* kind : {"", "spirte"}) {
    // A fresh capture for each name, so the error logged for one cannot satisfy the check of the
    // next.
    LogCapture log;
    EXPECT_EQ(CreateVideoVis(kind, object_), nullptr);
    EXPECT_TRUE(log.Contains(MSG_ERROR, std::string("unable to create visual object ") + kind)) << kind;
  }
}

TEST_F(VideoVisTest, ASpriteTakesItsPicturesSizeAndDrawsItScaledAboutItsPlace) {
  // A size that the picture must replace: 200 / 1366 is about 0.146 and 100 / 768 about 0.130.
  object_.size = Vec2(0.5f, 0.5f);
  VideoVis& visual = Make("sprite", "box.png");
  EXPECT_NEAR(object_.size.x, 200.0f / kVisScreenWidth, 1e-5f);
  EXPECT_NEAR(object_.size.y, 100.0f / kVisScreenHeight, 1e-5f);
  const auto& sprite = dynamic_cast<cutscene::VideoVisSprite&>(visual).GetSprite();
  EXPECT_FALSE(sprite.IsAdditive());

  // Set only now, because loading the picture has just overwritten the size. Scale and additive
  // mode are read from the object at layout or drawing, not at loading.
  object_.size = Vec2(0.2f, 0.1f);
  object_.position = Vec2(0.5f, 0.4f);
  object_.keyframeScale = 0.5f;
  object_.colour = 0x80102030u;
  object_.additive = true;
  const Vec2 origin(0.1f, 0.1f);
  visual.Layout(origin, 2.0f);
  EXPECT_TRUE(graphics_.Draws().empty()) << "the layout draws nothing";
  // Centre (0.5 − 0.1) × 2 = 0.8, 0.6; size 0.2 × 2 × 0.5 = 0.2 by 0.1.
  EXPECT_NEAR(object_.drawnMin.x, 0.7f, 1e-5f);
  EXPECT_NEAR(object_.drawnMin.y, 0.55f, 1e-5f);
  EXPECT_NEAR(object_.drawnMax.x, 0.9f, 1e-5f);
  EXPECT_NEAR(object_.drawnMax.y, 0.65f, 1e-5f);
  // Wipes the rectangle the layout left, so the values checked after Render can only come from
  // Render itself.
  object_.drawnMin = object_.drawnMax = Vec2();

  visual.Render(origin, 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_NEAR(object_.drawnMin.x, 0.7f, 1e-5f);
  EXPECT_NEAR(object_.drawnMax.y, 0.65f, 1e-5f);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x80102030u);
  EXPECT_TRUE(sprite.IsAdditive());
  // The hit test is the drawn rectangle's, without margin.
  EXPECT_TRUE(visual.HitTest(Vec2(0.8f, 0.6f)));
  EXPECT_TRUE(visual.HitTest(Vec2(0.89f, 0.64f)));
  // The right edge is at 0.9, so 0.89 is still inside and 0.92 is out.
  EXPECT_FALSE(visual.HitTest(Vec2(0.92f, 0.6f)));
}

TEST_F(VideoVisTest, ASpriteDrawsMirroredWhenItsFlipDiffersFromTheVideosAndKeepsItsCorners) {
  struct Case {
    bool flipped;
    bool videoMirrored;
    bool drawnMirrored;
  };
  // All four combinations: the draw is mirrored when exactly one of the two flags is set, and two
  // mirrorings cancel out.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
  VideoVis& visual = Make("sprite", "box.png");
  const auto& sprite = dynamic_cast<cutscene::VideoVisSprite&>(visual).GetSprite();
  // Remembered before the first draw, to show that mirroring does not stay in the sprite. If the
  // corners stayed swapped after the first case, the following cases would start from the wrong
  // side.
  const Vec2 uv1 = sprite.GetUV1();
  const Vec2 uv2 = sprite.GetUV2();
  object_.position = Vec2(0.5f, 0.5f);
  for (const Case& c : cases) {
    object_.flipped = c.flipped;
    video_.mirrored = c.videoMirrored;
    visual.Render(Vec2(), 1.0f);
    const Edges edges = EdgesOfLastDraw();
    EXPECT_EQ(edges.leftU > edges.rightU, c.drawnMirrored) << c.flipped << c.videoMirrored;
    EXPECT_NEAR(object_.drawnMin.x, 0.5f - object_.size.x / 2, 1e-5f) << "the same rectangle";
    EXPECT_EQ(sprite.GetUV1().x, uv1.x);
    EXPECT_EQ(sprite.GetUV2().x, uv2.x);
  }
}

TEST_F(VideoVisTest, ASpriteDrawsItsDebugViewOnlyAsAMaskAndInTranslucentRed) {
  VideoVis& visual = Make("sprite", "box.png");
  visual.RenderDebug(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // The same call now draws, so the mask flag alone decides; the colour is the debug view's own,
  // not the object's.
  visual.isMask = true;
  visual.RenderDebug(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0xA0FF0000u);
}

TEST_F(VideoVisTest, ASpriteWithoutPictureDrawsNothingIsNotHitAndKeepsTheObjectsSize) {
  object_.size = Vec2(0.3f, 0.2f);
  object_.position = Vec2(0.5f, 0.5f);
  LogCapture log;
  VideoVis& visual = Make("sprite", "missing.png");
  EXPECT_FLOAT_EQ(object_.size.x, 0.3f);
  visual.Render(Vec2(), 1.0f);
  // Made a mask so that the missing picture, not the mask rule, is what keeps the debug view
  // empty.
  visual.isMask = true;
  visual.RenderDebug(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // The object's own centre, which any loaded picture would cover.
  EXPECT_FALSE(visual.HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(visual.Update(0.1f)) << "a picture has no frames to step";
}

TEST_F(VideoVisTest, ABipedTakesItsFiguresBoxDrawsItWhereTheObjectIsAndSeeksInSeconds) {
  AddBipedAnimation("wave", {{"arm", "box.png", 0, 0, Hold(30, Pose(0.0f, 0.0f, 0.0f))}});
  // Set before the visual is made, since the drawn rectangle is checked straight after loading,
  // before any Render.
  object_.position = Vec2(0.5f, 0.5f);
  VideoVis& visual = Make("biped", "wave");
  const BipedInstance& biped = dynamic_cast<cutscene::VideoVisBiped&>(visual).GetBiped();
  Vec2 min;
  Vec2 max;
  ASSERT_TRUE(biped.GetBoundingBox(&min, &max));
  EXPECT_NEAR(object_.size.x, (max - min).x, 1e-5f);
  // Rules out an empty box, which would satisfy the comparison above with zero on both sides.
  EXPECT_GT(object_.size.x, 0.0f);
  // The figure's box is relative to its own origin, so the object's position is added to get the
  // place on screen.
  EXPECT_NEAR(object_.drawnMin.x, 0.5f + min.x, 1e-5f);
  EXPECT_NEAR(object_.drawnMax.y, 0.5f + max.y, 1e-5f);

  object_.colour = 0x80FFFFFFu;
  visual.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x80FFFFFFu);
  EXPECT_EQ(object_.drawnMin.x, biped.GetBoundsMin().x) << "the figure's drawn bounds";
  EXPECT_EQ(object_.drawnMax.y, biped.GetBoundsMax().y);
  EXPECT_TRUE(visual.HitTest(Vec2(0.5f * (object_.drawnMin.x + object_.drawnMax.x),
                                  0.5f * (object_.drawnMin.y + object_.drawnMax.y))));
  EXPECT_FALSE(visual.HitTest(Vec2(0.01f, 0.01f)));

  // Hidden or frozen, the figure keeps its time; shown and animating, it moves on.
  visual.Seek(0.5f);
  // The object's time is in seconds and the figure's in frames: at 30 frames per second, 0.5 s
  // would be frame 15.
  EXPECT_FLOAT_EQ(biped.GetTime(), 0.5f * biped.framesPerSecond);
  object_.visible = false;
  EXPECT_TRUE(visual.Update(0.1f));
  object_.visible = true;
  object_.animating = false;
  EXPECT_TRUE(visual.Update(0.1f));
  EXPECT_FLOAT_EQ(biped.GetTime(), 0.5f * biped.framesPerSecond);
  object_.animating = true;
  visual.Update(0.1f);
  // Only this last of three updates counts: 0.5 s + 0.1 s = 0.6 s. Had the hidden or the frozen
  // one counted, the time would be past that.
  EXPECT_FLOAT_EQ(biped.GetTime(), 0.6f * biped.framesPerSecond);
  visual.Rewind();
  EXPECT_FLOAT_EQ(biped.GetTime(), 0.0f);

  graphics_.Clear();
  visual.RenderDebug(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty()) << "only a mask has a debug drawing";
  visual.isMask = true;
  visual.RenderDebug(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x96FF0000u);
}

TEST_F(VideoVisTest, AParticleVisualEmitsOverItsObjectWhileVisibleAndEndsWhenItsParticlesDie) {
  object_.position = Vec2(0.5f, 0.5f);
  object_.size = Vec2(0.2f, 0.2f);
  object_.keyframeScale = 2.0f;
  {
    VideoVis& visual = Make("p2d", "spark.p2d");
    const part2d::Part2DSystem* system = dynamic_cast<cutscene::VideoVisP2D&>(visual).GetSystem();
    ASSERT_NE(system, nullptr);
    // Hidden, the system runs but nothing is born.
    EXPECT_TRUE(visual.Update(0.1f));
    // Nothing has set visible yet, so the object is still in its initial hidden state.
    EXPECT_FALSE(system->HasLiveParticles());

    object_.visible = true;
    // False means the visual still has something to play; hidden without live particles it
    // answered true.
    EXPECT_FALSE(visual.Update(0.1f));
    EXPECT_TRUE(system->HasLiveParticles());
    // The area starts at position − size / 2 and spans size × keyframe scale.
    EXPECT_NEAR(object_.drawnMin.x, 0.4f, 1e-5f);
    EXPECT_NEAR(object_.drawnMax.x, 0.8f, 1e-5f);
    // The hit box is not the emission area: it is centred on the position, 0.5 ± 0.2 × 2 / 2, so
    // it runs from 0.3 to 0.7. The point 0.71 misses although the area reaches to 0.8.
    EXPECT_TRUE(visual.HitTest(Vec2(0.7f, 0.3f))) << "the box about the position, scaled";
    EXPECT_FALSE(visual.HitTest(Vec2(0.71f, 0.5f)));

    object_.visible = false;
    bool ended = false;
    // Hidden, it bears no more particles and the last live 0.5 s, so ten steps of 0.1 s leave
    // ample time; the bound keeps a visual that never ends from hanging the test.
    for (int step = 0; step < 10 && !ended; ++step) ended = visual.Update(0.1f);
    EXPECT_TRUE(ended) << "the last particles died";
    // An ended system still belongs to its visual; only destroying the visual gives it back.
    EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("spark.p2d"), 0);
  }
  visual_.reset();
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("spark.p2d"), 1) << "the system went back to the cache";
}

TEST_F(VideoVisTest, ContentThatDoesNotLoadLeavesTheVisualEmpty) {
  object_.size = Vec2(0.3f, 0.2f);
  object_.visible = true;
  for (const char* kind : {"p2d", "softbody"}) {
    VideoVis& visual = Make(kind, std::string("missing.") + kind);
    EXPECT_FLOAT_EQ(object_.size.x, 0.3f) << kind;
    visual.Update(0.1f);
    visual.Render(Vec2(), 1.0f);
    // A point off the screen, away from the object's own box.
    EXPECT_FALSE(visual.HitTest(Vec2(2.0f, 2.0f))) << kind;
  }
  EXPECT_TRUE(graphics_.Draws().empty());
}

}  // namespace
