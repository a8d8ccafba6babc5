/*
 * Exercises the kinds of background element: decals and their moving variants, bipeds, soft bodies
 * and particle systems. Most tests read an element from a script table, advance it with Update and
 * inspect the quads that a recording graphics object collects from Render. Update comes first
 * because it is what loads a decal's image, and an element drawn before that yields no draws.
 * Expected positions are normalised screen coordinates worked out from position, camera and zoom,
 * while recorded vertices are in pixels. The scene belongs to the fixture and outlives the
 * elements that point to it.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frame_timer.h"
#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/texture_loading.h"
#include "script/write_lua.h"
#include "tests/support/fake_clock.h"
#include "tests/support/quad_bounds.h"
#include "tests/vfx/bg_fixture.h"
#include "vfx/background/bg_biped.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_element_factory.h"
#include "vfx/background/bg_partsys.h"
#include "vfx/background/bg_softbody.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/particles/particle_group.h"

namespace {

using background::BGBiped;
using background::BGDecal;
using background::BGElement;
using background::BGPartSys;
using background::BGScene;
using background::BGSoftbody;

// Pixels divided by these give normalised coordinates; an image 128 pixels wide is 128 / 1366,
// about 0.094 of the screen.
constexpr float kW = 1366.0f;
constexpr float kH = 768.0f;

class BGKindsTest : public BGTest {
 protected:
  // The element's table as written, between the braces of "E = { ... }".
  std::string Written(const BGElement& element) {
    WriteLua writer;
    EXPECT_TRUE(writer.Open("element.lua"));
    writer.BeginTable("E");
    element.Write(writer);
    writer.EndTable(false);
    // The file is closed before it is read back, so that the whole table is in it.
    EXPECT_TRUE(writer.Close());
    return ReadFileBytes(dir_.File("element.lua"));
  }

  // The draws of one Render of the element.
  const std::vector<RecordingGraphics::Draw>& RenderDraws(BGElement& element, Vec2 camera,
                                                          float zoom) {
    // Clearing first limits the list to this one call. The result is a reference and not a copy,
    // so it has to be read before the next call changes it.
    graphics_.Clear();
    element.Render(camera, zoom);
    return graphics_.Draws();
  }

  // The centre of the last draw's quad, normalised.
  Vec2 LastCentre() const {
    // Needs at least one recorded draw, since back() on an empty list is undefined.
    const QuadBox box = QuadBoundsOf(graphics_.Draws().back().vertices, 0, false);
    return Vec2((box.left + box.right) * 0.5f / kW, (box.top + box.bottom) * 0.5f / kH);
  }

  // Alpha sits in the top byte of the colour; the first vertex stands for the whole quad.
  uint32_t LastAlphaByte() const { return graphics_.Draws().back().vertices[0].colour >> 24; }

  BGScene scene_;
};

// ---------------------------------------------------------------------------------------------
// Decals

TEST_F(BGKindsTest, ADecalReadWithASizeKeepsItOthersTakeTheImagesNativeSize) {
  const Vec2 native(128.0f / kW, 64.0f / kH);
  BGDecal read(&scene_);
  ReadElement(&read, "{ Pos = { 0.1, 0.1 }, Size = { 0.3, 0.2 }, SpriteImg = 'decal.png' }");
  BGDecal unsized(&scene_);
  ReadElement(&unsized, "{ Pos = { 0.1, 0.1 }, SpriteImg = 'decal.png' }");
  auto made = background::CreateElementByName(&scene_, "decal");
  static_cast<BGDecal&>(*made).SetImage("decal.png");
  // The clone is taken from the decal that was read with a size, yet it ends up with the native
  // size: that the size was given in a table is not carried over.
  auto copied = background::CloneElement(read, &scene_);

  // The size is checked after an update, since the image, and with it the native size, arrives
  // there.
  for (BGElement* element : {static_cast<BGElement*>(&read), static_cast<BGElement*>(&unsized),
                             made.get(), copied.get()}) {
    element->Update(0.1f);
  }
  EXPECT_EQ(read.GetSize(), Vec2(0.3f, 0.2f));
  // Both components are half of the width 0.3, although the height is 0.2.
  EXPECT_EQ(read.GetRadius(), Vec2(0.15f, 0.15f));
  EXPECT_EQ(unsized.GetSize(), native);
  EXPECT_EQ(made->GetSize(), native);
  EXPECT_EQ(copied->GetSize(), native);
}

TEST_F(BGKindsTest, TheImageWaitsWhileTextureLoadingIsSuspended) {
  BGDecal decal(&scene_);
  decal.SetImage("decal.png");
  // The flag is global, so it has to be false again by the end or later tests would load no
  // images. An update made while it is set does not use up the attempt: the next one loads the
  // image.
  g_textureLoadingSuspended.bulkLoading = true;
  decal.Update(0.1f);
  EXPECT_TRUE(RenderDraws(decal, Vec2(), 1.0f).empty());
  g_textureLoadingSuspended.bulkLoading = false;
  decal.Update(0.1f);
  EXPECT_EQ(RenderDraws(decal, Vec2(), 1.0f).size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "decal.png");
}

TEST_F(BGKindsTest, ADecalIsDrawnAtItsCentreScaledWithTheLowByteOfItsAlpha) {
  BGDecal decal(&scene_);
  ReadElement(&decal,
              "{ Pos = { 0.2, 0.3 }, Size = { 0.2, 0.1 }, SpriteImg = 'decal.png', "
              "Alpha = 1.2, Additive = 1 }");
  EXPECT_TRUE(RenderDraws(decal, Vec2(), 1.0f).empty());  // not loaded before its first update
  decal.Update(0.0f);
  // The centre is position plus half the size, (0.3, 0.35); less the camera it is (0.2, 0.25), and
  // zoom 2 makes it (0.4, 0.5). The size 0.2 by 0.1 doubles to 0.4 by 0.2.
  ASSERT_EQ(RenderDraws(decal, Vec2(0.1f, 0.1f), 2.0f).size(), 1u);
  // 1.2 * 255 = 306, and 306 - 256 = 50: an alpha above 1 wraps round and is not clamped.
  EXPECT_EQ(LastAlphaByte(), 50u);  // 306 keeps its low 8 bits
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  const QuadBox box = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  EXPECT_NEAR(box.right - box.left, 0.4f * kW, 0.5f);
  EXPECT_NEAR(box.bottom - box.top, 0.2f * kH, 0.5f);
  EXPECT_NEAR(LastCentre().x, 0.4f, 1.0f / kW);
  EXPECT_NEAR(LastCentre().y, 0.5f, 1.0f / kH);

  decal.SetAlpha(0.5f);
  decal.SetAdditive(false);
  RenderDraws(decal, Vec2(), 1.0f);
  // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
  EXPECT_EQ(LastAlphaByte(), 127u);
  EXPECT_FALSE(graphics_.Draws()[0].additive);
  // Reset goes back to the values read from the table, undoing both setters.
  decal.Reset();
  EXPECT_EQ(decal.GetAlpha(), 1.2f);
  EXPECT_TRUE(decal.IsAdditive());
}

TEST_F(BGKindsTest, AGlowingDecalPulsesBetweenHalfAndFullOpacityAlwaysAdditive) {
  background::BGGlowDecal glow(&scene_);
  ReadElement(&glow, "{ Size = { 0.1, 0.1 }, SpriteImg = 'decal.png', Alpha = 0.1 }");
  // Starting at the opposite ends makes the first frame set both values.
  uint32_t lowest = 255, highest = 0;
  for (int frame = 0; frame < 200; ++frame) {  // 10 s: two and a half pulses
    glow.Update(0.05f);
    ASSERT_EQ(RenderDraws(glow, Vec2(), 1.0f).size(), 1u);
    EXPECT_TRUE(graphics_.Draws()[0].additive);
    lowest = std::min(lowest, LastAlphaByte());
    highest = std::max(highest, LastAlphaByte());
  }
  // The pulse replaces the alpha of 0.1 from the table: the range is half of 255 up to 255. Reset
  // brings the 0.1 back.
  EXPECT_NEAR(static_cast<float>(lowest), 127.0f, 1.0f);
  EXPECT_NEAR(static_cast<float>(highest), 255.0f, 1.0f);
  glow.Reset();
  EXPECT_EQ(glow.GetAlpha(), 0.1f);
}

TEST_F(BGKindsTest, ABobbingDecalSwingsByATenthOfTheZoomAlongItsDirection) {
  background::BGBobDecal bob(&scene_);
  ReadElement(&bob,
              "{ Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Dir = { 0, 1 }, "
              "SpriteImg = 'decal.png' }");
  float top = 1e9f, bottom = -1e9f;
  for (int frame = 0; frame < 160; ++frame) {  // 8 s: more than one swing
    bob.Update(0.05f);
    RenderDraws(bob, Vec2(), 2.0f);
    // The direction has no x part, so x stays at (0.2 + 0.05) * 2 = 0.5 throughout.
    EXPECT_NEAR(LastCentre().x, 0.5f, 1.0f / kW);
    top = std::min(top, LastCentre().y);
    bottom = std::max(bottom, LastCentre().y);
  }
  // Half the distance between the extremes is the swing, 0.1 * zoom 2 = 0.2, and their mean is the
  // resting centre. Sampling every 0.05 s can miss the exact turning points, hence the tolerance
  // of two pixels.
  EXPECT_NEAR((bottom - top) / 2.0f, 0.2f, 2.0f / kH);
  EXPECT_NEAR((bottom + top) / 2.0f, 0.5f, 2.0f / kH);
}

TEST_F(BGKindsTest, ARotatingDecalTurnsBy300DegreesPerSecondPerUnitOfDirection) {
  struct Case {
    Vec2 dir;
    float degreesPerSecond;
  } cases[] = {{{0.1f, 0.1f}, 60.0f}, {{0.5f, 0.5f}, 300.0f}, {{0.2f, -0.3f}, -30.0f}};
  // The speed is 300 times the sum of both components: 0.1 + 0.1 gives 60, and 0.2 - 0.3 gives
  // -30, so components of opposite sign work against each other.
  for (const Case& c : cases) {
    background::BGRotDecal rot(&scene_);
    rot.SetDir(c.dir);
    // Four quarter seconds make one second, so the angle reached equals the speed.
    for (int i = 0; i < 4; ++i) rot.Update(0.25f);
    EXPECT_NEAR(rot.GetRotation(), c.degreesPerSecond, 1e-3f) << c.dir.x << "," << c.dir.y;
  }
}

TEST_F(BGKindsTest, AUVDecalScrollsWithTheFrameTimeAndDropsByThreePastThree) {
  FakeClock clock;
  FrameTimer timer(clock);
  // Without smoothing the frame time follows the 0.1 s steps of the fake clock directly.
  timer.SetSmoothing(0.0f);
  background::BGUVDecal uv(&scene_, &timer);
  ReadElement(&uv, "{ Size = { 0.1, 0.1 }, Dir = { 0.5, 0 }, SpriteImg = 'decal.png' }");
  // This single update loads the image. The loop below does not call Update again: the scrolling
  // happens while drawing and takes its time from the timer.
  uv.Update(0.0f);
  std::vector<float> lefts;
  for (int frame = 0; frame < 31; ++frame) {
    clock.now += 0.1;
    timer.Update();
    RenderDraws(uv, Vec2(), 1.0f);
    lefts.push_back(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true).left);
  }
  // Index 9 is the tenth frame, at 1.0 s. With a direction of 0.5 the offset is then 1.0, so the
  // texture moves at twice the direction per second. Index 29 would stand at about 3.0, where
  // float rounding decides whether the drop has happened, which makes it a poor place for a check.
  EXPECT_NEAR(lefts[9], 1.0f, 1e-4f);  // one texture width after a second
  EXPECT_NEAR(lefts[28], 2.9f, 1e-4f);
  EXPECT_NEAR(lefts[30], 0.1f, 1e-4f);  // 3.1 dropped by 3
  EXPECT_NEAR(uv.GetUVOffset().x, 0.1f, 1e-4f);
  EXPECT_EQ(uv.GetUVOffset().y, 0.0f);
  // The sprite's own corners are back after each draw.
  EXPECT_EQ(uv.GetSprite().GetUV1(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(uv.GetSprite().GetUV2(), Vec2(1.0f, 1.0f));
}

TEST_F(BGKindsTest, APanningDecalReentersOppositeItsMotionAtItsHomeCoordinate) {
  scene_.SetGrid(4, 4, Vec2(0.5f, 0.5f));
  struct Case {
    Vec2 camera;
    Vec2 dir;
    Vec2 start;
    Vec2 expected;
  } cases[] = {
      {{0.0f, 0.0f}, {0.1f, 0.0f}, {1.2f, 0.6f}, {-0.2f, 0.3f}},    // right: in at the left
      {{0.0f, 0.0f}, {-0.1f, 0.02f}, {-0.5f, 0.6f}, {1.0f, 0.3f}},  // left: in at the right
      {{0.0f, 0.0f}, {0.0f, 0.1f}, {0.6f, 1.2f}, {0.4f, -0.2f}},    // down: in at the top
      {{0.0f, 0.0f}, {0.02f, -0.1f}, {0.6f, -0.5f}, {0.4f, 1.0f}},  // up: in at the bottom
      {{0.5f, 0.25f}, {0.1f, 0.0f}, {1.8f, 0.6f}, {0.3f, 0.3f}},    // the view follows the camera
      {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.5f, 0.6f}, {0.51f, 0.6f}},    // in view: it just moves
  };
  // Re-entry is measured from the view, which is one unit wide and starts at the camera. Moving
  // right with the camera at x 0.5, the decal comes in at 0.5 - 0.2 (its width) = 0.3; moving left
  // with the camera at 0 it comes in at 0 + 1. The other coordinate becomes the home one, 0.3
  // instead of the 0.6 it had. In view it moves by direction times time: 0.5 + 0.1 * 0.1 = 0.51.
  for (const Case& c : cases) {
    scene_.SetCameraPos(c.camera);
    background::BGPanDecal pan(&scene_);
    pan.SetSize(Vec2(0.2f, 0.2f));
    pan.SetHome(Vec2(0.4f, 0.3f));
    pan.SetDir(c.dir);
    pan.SetPos(c.start);
    // Has to follow SetSize, from which the radius is derived.
    pan.UpdateRadius();
    pan.Update(0.1f);
    EXPECT_EQ(pan.GetPos(), c.expected)
        << c.dir.x << "," << c.dir.y << " from " << c.start.x << "," << c.start.y;
  }
}

TEST_F(BGKindsTest, DecalsNameTheirImageAsTheirResource) {
  BGDecal decal(&scene_);
  decal.SetImage("rooms/decal.png");
  // The match is made on the bare name, without folder and extension, while GetResourceName gives
  // the name as it was set.
  EXPECT_TRUE(decal.UsesResource("decal"));
  EXPECT_FALSE(decal.UsesResource("sky"));
  EXPECT_EQ(decal.GetResourceName(), "rooms/decal.png");
  BGBiped biped(&scene_);
  biped.SetAnimation("walk");
  // A biped names its animation as its resource but does not claim to use it.
  EXPECT_FALSE(biped.UsesResource("walk"));
  EXPECT_EQ(biped.GetResourceName(), "walk");

  decal.SetImage("decal.png");
  decal.Update(0.0f);
  // Counting from here separates the one request of the reload from those made earlier.
  const size_t loads = graphics_.LoadRequests().size();
  decal.ReloadResources();
  EXPECT_EQ(graphics_.LoadRequests().size(), loads + 1);
  EXPECT_EQ(graphics_.LoadRequests().back(), "decal.png");
}

// ---------------------------------------------------------------------------------------------
// Bipeds

TEST_F(BGKindsTest, ABipedWithoutAnimationHasNoInstanceAndWritesNoFlippedKey) {
  BGBiped empty(&scene_);
  ReadElement(&empty, "{ Pos = { 0.2, 0.2 }, Flipped = 1 }");
  EXPECT_EQ(empty.GetInstance(), nullptr);
  // With nothing to take bounds from, the size stays at 0.1 by 0.1.
  EXPECT_EQ(empty.GetSize(), Vec2(0.1f, 0.1f));
  empty.Update(0.1f);
  EXPECT_TRUE(RenderDraws(empty, Vec2(), 1.0f).empty());
  const std::string text = Written(empty);
  EXPECT_NE(text.find("Biped = \"\""), std::string::npos) << text;
  // The table did ask for flipping, but without an instance that setting is lost when the element
  // is written.
  EXPECT_EQ(text.find("Flipped"), std::string::npos) << text;
}

TEST_F(BGKindsTest, ABipedPlaysItsAnimationAtItsCentreAndTakesItsBounds) {
  BGBiped biped(&scene_);
  ReadElement(&biped, "{ Pos = { 0.2, 0.3 }, Biped = 'walk', Flipped = true }");
  BipedInstance* instance = biped.GetInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(instance->IsFlipped());
  EXPECT_EQ(instance->GetAnimationName(), "walk");
  // The size comes from the animation's bounds of 400 by 400 pixels, and the radius is half of it.
  EXPECT_EQ(biped.GetSize(), Vec2(400.0f / kW, 400.0f / kH));
  EXPECT_EQ(biped.GetRadius(), Vec2(200.0f / kW, 200.0f / kH));
  EXPECT_NE(Written(biped).find("Flipped = 1"), std::string::npos);

  biped.Update(0.1f);
  EXPECT_GT(instance->GetTime(), 0.0f);
  EXPECT_FALSE(RenderDraws(biped, Vec2(0.1f, 0.0f), 2.0f).empty());
  // Rendering hands the instance its screen position and zoom, so these two are checked after the
  // draw.
  EXPECT_EQ(instance->origin, biped.ScreenPos(Vec2(0.1f, 0.0f), 2.0f));
  EXPECT_EQ(instance->scale, 2.0f);
  biped.Reset();
  // Reset rewinds the existing instance; the pointer taken above stays valid.
  EXPECT_EQ(instance->GetTime(), 0.0f);

  // An empty name is refused and the current instance is kept.
  EXPECT_FALSE(biped.SetAnimation(""));
  EXPECT_EQ(biped.GetInstance(), instance);
}

// ---------------------------------------------------------------------------------------------
// Soft bodies

TEST_F(BGKindsTest, ASoftBodyFollowsItsElementAndTakesItsSizeAndTilt) {
  FakeSurface* picture = graphics_.AddManagedImage("jelly.tga");
  scene_.SetGrid(4, 4, Vec2(0.5f, 0.5f));
  scene_.SetCameraPos(Vec2(0.1f, 0.2f));
  BGSoftbody body(&scene_);
  ReadElement(&body, "{ Pos = { 0.3, 0.4 }, Softbody = 'jelly.sbd', Alpha = 1.2, Additive = 1 }");
  vfx::SFXSoftbody* softbody = body.GetSoftbody();
  ASSERT_NE(softbody, nullptr);
  ASSERT_TRUE(softbody->IsBuilt());
  EXPECT_TRUE(softbody->IsLocal());
  EXPECT_EQ(softbody->GetColumns() * softbody->GetRows(), 9);
  EXPECT_EQ(body.GetSize(), Vec2(16.0f / kW, 16.0f / kH));

  // At 0.004 s a step, 62 steps use 0.248 s of the 0.25 and leave 0.002 in the accumulator.
  body.Update(0.25f);
  // The centre on screen: (0.3, 0.4) − camera + half the size.
  EXPECT_EQ(softbody->GetPosition(), Vec2(0.2f, 0.2f) + body.GetSize() * 0.5f);
  EXPECT_EQ(body.GetRotation(), 15.0f);
  EXPECT_NEAR(softbody->GetAccumulator(), 0.002f, 1e-4f);  // 62 whole steps ran

  // Update had put the body at its centre on screen. Render moves it to the element's plain
  // corner, and camera and zoom go into the vertices instead.
  const auto& draws = RenderDraws(body, Vec2(0.1f, 0.2f), 2.0f);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(softbody->GetPosition(), Vec2(0.3f, 0.4f));  // its corner, without camera or zoom
  EXPECT_EQ(draws[0].texture, "jelly.tga");
  EXPECT_EQ(draws[0].vertices.size(), 9u);
  // Nine points in a 3 by 3 grid enclose four cells, each of two triangles: 4 * 2 * 3 = 24
  // indices.
  EXPECT_EQ(draws[0].indices.size(), 24u);
  EXPECT_TRUE(draws[0].additive);
  EXPECT_EQ(draws[0].vertices[0].colour >> 24, 50u);
  // The pinned top-left point, at the corner less the camera, doubled.
  const Vec2 topLeft = softbody->GetPoint(0, 0)->position;
  EXPECT_NEAR(draws[0].vertices[0].x, (0.3f - 0.1f + topLeft.x) * 2.0f * kW, 0.01f);
  EXPECT_NEAR(draws[0].vertices[0].y, (0.4f - 0.2f + topLeft.y) * 2.0f * kH, 0.01f);

  // The debug manager is a singleton, so boxes left from before are cleared to make the count
  // exact.
  dd::DDMan::Instance().Clear();
  body.RenderDebug(Vec2(), 1.0f);
  EXPECT_EQ(dd::DDMan::Instance().GetBoxes().size(), 2u);  // the element's box and the body's bounds
  body.Touch(Vec2(0.35f, 0.45f));
  EXPECT_FALSE(softbody->GetClickCounter().IsDone());
  body.ReloadResources();
  EXPECT_EQ(picture->unloads, 1);
}

TEST_F(BGKindsTest, ResettingASoftBodyLoadsAFreshOneAndItsReadLook) {
  BGSoftbody body(&scene_);
  ReadElement(&body, "{ Softbody = 'jelly.sbd', Alpha = 0.5 }");
  body.Update(0.01f);
  body.Touch(Vec2());
  body.Reset();
  // The body is asked for again after Reset, as the one from before has been replaced. An empty
  // accumulator and an idle click counter show that the update and the touch left no trace.
  ASSERT_NE(body.GetSoftbody(), nullptr);
  EXPECT_TRUE(body.GetSoftbody()->IsBuilt());
  EXPECT_EQ(body.GetSoftbody()->GetAccumulator(), 0.0f);
  EXPECT_TRUE(body.GetSoftbody()->GetClickCounter().IsDone());
  EXPECT_EQ(body.GetAlpha(), 0.5f);
  EXPECT_FALSE(body.IsAdditive());
}

TEST_F(BGKindsTest, ASoftBodyThatDoesNotLoadAnswersFalseAndShowsNothing) {
  // Two different failures: one file does not exist, the other is there but names a picture that
  // cannot be found.
  dir_.Write("nopicture.sbd", "Softbody = { Image = 'none.png', Type = 'cloth', Width = 3, Height = 3 }");
  for (const char* file : {"missing.sbd", "nopicture.sbd"}) {
    SCOPED_TRACE(file);
    BGSoftbody body(&scene_);
    EXPECT_FALSE(body.SetFile(file));
    ASSERT_NE(body.GetSoftbody(), nullptr);  // the unloaded body stays
    EXPECT_FALSE(body.GetSoftbody()->IsBuilt());
    EXPECT_EQ(body.GetSize(), Vec2(0.1f, 0.1f));
    EXPECT_EQ(body.GetResourceName(), file);
    // Updating, touching and drawing have to cope with a body that was never built.
    body.Update(0.1f);
    body.Touch(Vec2());
    EXPECT_TRUE(RenderDraws(body, Vec2(), 1.0f).empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Particle systems

// Seconds the oldest particle of the element's system has lived.
float OldestAge(BGPartSys& element) {
  // Looks at the first group alone and needs a loaded system. With no live particle the result is
  // 0, the same as for one born just now.
  part2d::Part2DGroup* group = element.GetSystem()->GetGroup(0);
  float oldest = 0.0f;
  for (int i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Part2DParticle& particle = group->GetParticle(i);
    // Age is the full life less what remains of it: 2 s with 1.5 s left means 0.5 s lived.
    if (particle.alive) oldest = std::max(oldest, particle.life.duration - particle.life.remaining);
  }
  return oldest;
}

TEST_F(BGKindsTest, AStartTimeOfHalfASecondPreWarmsFiftyOneStepsOnTheFirstUpdate) {
  BGPartSys particles(&scene_);
  ReadElement(&particles, "{ Pos = { 0.2, 0.2 }, PartSys = 'fire.p2d', StartTime = 0.5 }");
  ASSERT_NE(particles.GetSystem(), nullptr);
  particles.Update(0.0f);  // a still frame does not pre-warm
  EXPECT_EQ(OldestAge(particles), 0.0f);
  // The tolerance of 0.003 is smaller than one step of 0.01, so a single step too many or too few
  // fails the check.
  particles.Update(0.001f);
  // The particle born in the first step aged through the other 50 and this frame's update.
  EXPECT_NEAR(OldestAge(particles), 0.501f, 0.003f);
  // The age grows by just this frame's 0.001, which shows that the pre-warm is not repeated.
  particles.Update(0.001f);
  EXPECT_NEAR(OldestAge(particles), 0.502f, 0.003f);
  // For this kind the radius is the full size and not half of it.
  EXPECT_EQ(particles.GetRadius(), particles.GetSize());

  // Reset removes the live particles and makes the pre-warm due again.
  particles.Reset();
  EXPECT_FALSE(particles.GetSystem()->HasLiveParticles());
  particles.Update(0.001f);
  EXPECT_NEAR(OldestAge(particles), 0.501f, 0.003f);
}

TEST_F(BGKindsTest, WithoutAPositiveStartTimeThereIsNoPreWarm) {
  // In Lua 0/0 is NaN, which is not greater than zero and so counts as no start time.
  for (const char* startTime : {"", "StartTime = 0,", "StartTime = -1,", "StartTime = 0/0,"}) {
    BGPartSys particles(&scene_);
    ReadElement(&particles, std::string("{ ") + startTime + " PartSys = 'fire.p2d' }");
    particles.Update(0.01f);
    // A particle was born in this update and has not aged yet, so age 0 together with a live
    // particle means that no earlier steps ran.
    EXPECT_EQ(OldestAge(particles), 0.0f) << startTime;
    EXPECT_TRUE(particles.GetSystem()->HasLiveParticles()) << startTime;
  }
}

TEST_F(BGKindsTest, AHugeStartTimeIsCappedWithOneBadDataLine) {
  // In Lua 1/0 is infinity. Uncapped, 1e9 seconds would take 1e11 steps of 0.01 s, and infinity
  // would never finish.
  for (const char* startTime : {"1e9", "1/0"}) {
    log_.Clear();
    BGPartSys particles(&scene_);
    ReadElement(&particles, std::string("{ PartSys = 'fire.p2d', StartTime = ") + startTime + " }");
    particles.Update(0.001f);
    // 10000 steps of 0.01 s (the particle's float life drifts a little over so many).
    EXPECT_NEAR(OldestAge(particles), 100.0f, 0.5f) << startTime;
    EXPECT_EQ(log_.Count(MSG_BADDATA, "StartTime"), 1) << startTime;
    EXPECT_EQ(log_.Count(MSG_BADDATA, "fire.p2d"), 1) << startTime;
    // The message belongs to the pre-warm, so a further update does not add another.
    particles.Update(0.001f);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "StartTime"), 1) << startTime;
  }
}

TEST_F(BGKindsTest, AParticleElementWhoseFileIsInvalidDrawsAndUpdatesNothing) {
  // The outer brace is left unclosed, so the file does not parse.
  dir_.Write("broken.p2d", "Part2D = { { Image = 'spark.png' }\n");
  BGPartSys particles(&scene_);
  ReadElement(&particles, "{ PartSys = 'broken.p2d', StartTime = 2 }");
  EXPECT_EQ(particles.GetSystem(), nullptr);
  particles.Update(0.1f);
  EXPECT_TRUE(RenderDraws(particles, Vec2(), 1.0f).empty());
  // The file name and the start time survive the failed load, so writing the element back does not
  // lose them.
  EXPECT_NE(Written(particles).find("PartSys = \"broken.p2d\""), std::string::npos);
  EXPECT_EQ(particles.GetStartTime(), 2.0f);
}

TEST_F(BGKindsTest, AParticleElementEmitsInsideItsRectangleAndDrawsItsSystem) {
  BGPartSys particles(&scene_);
  ReadElement(&particles, "{ Pos = { 0.4, 0.2 }, Size = { 0.1, 0.05 }, PartSys = 'fire.p2d' }");
  particles.Update(0.01f);
  const part2d::Part2DParticle& born = particles.GetSystem()->GetGroup(0)->GetParticle(0);
  ASSERT_TRUE(born.alive);
  // The rectangle runs from Pos to Pos + Size: x from 0.4 to 0.5, y from 0.2 to 0.25.
  EXPECT_TRUE(born.position.x >= 0.4f && born.position.x <= 0.5f) << born.position.x;
  EXPECT_TRUE(born.position.y >= 0.2f && born.position.y <= 0.25f) << born.position.y;
  EXPECT_FALSE(RenderDraws(particles, Vec2(), 1.0f).empty());
  // The system itself stands at the rectangle's centre: 0.4 + 0.05 and 0.2 + 0.025.
  EXPECT_EQ(particles.GetSystem()->GetPosition(), Vec2(0.45f, 0.225f));
}

TEST_F(BGKindsTest, AParticleElementGivesItsSystemBackToTheCache) {
  {
    // The inner scope destroys the element before the last check, and that is when the system goes
    // back to the cache.
    BGPartSys particles(&scene_);
    particles.SetSystemFile("fire.p2d");
    EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fire.p2d"), 0);
    // Naming the same file again must not add a second system; otherwise more than one could be
    // free at the end.
    particles.SetSystemFile("fire.p2d");
    EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fire.p2d"), 0);
  }
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("fire.p2d"), 1);
}

}  // namespace
