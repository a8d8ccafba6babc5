/*
 * Drives a BipedInstance through playback, drawing, sprite loading and picking, and checks its
 * answers against positions worked out by hand in pixels. A test puts animations into the
 * process-wide set, selects one by name with SetAnimation, loads its sprites, and then moves the
 * clock or renders. Rendering goes to a RecordingGraphics, whose list of draws stands in for the
 * screen: textures in list order give the draw order, vertices give place, colour and mirroring.
 * Picking and the sprite bounds rest on what the last render stored, so those tests render first.
 * The fixture resets the process-wide state around each test.
 */
#include "vfx/bones/biped_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/hash_name.h"
#include "core/math_angle.h"
#include "graphics/dd_man.h"
#include "graphics/texture_loading.h"
#include "graphics/vertex.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font_manager.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/run_state.h"

namespace {

using bones::BipedAnimation;
using bones::BipedAnimationSet;
using bones::BipedBone;
using bones::BipedFrame;

// The expected positions assume this screen size. Origins, offsets and bounds are fractions of the
// screen, while poses, images and vertices are in pixels: the origin (0.5, 0.5) is pixel (683,
// 384), and 5 pixels across are 5/1366 of the width.
constexpr float kBipedScreenWidth = 1366.0f;
constexpr float kBipedScreenHeight = 768.0f;

// Axis-aligned and in pixels, with y growing downwards, so top is the smaller number.
struct Box {
  float left, top, right, bottom;
};

Box BoundsOf(const RecordingGraphics::Draw& draw) {
  // Starts inside out, so that the first vertex replaces all four edges. A draw without vertices
  // would give this inverted box back.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const ScreenVertex& v : draw.vertices) {
    box.left = std::min(box.left, v.x);
    box.top = std::min(box.top, v.y);
    box.right = std::max(box.right, v.x);
    box.bottom = std::max(box.bottom, v.y);
  }
  return box;
}

// The quad's centre in pixels: the middle of its first diagonal.
Vec2 CentreOf(const RecordingGraphics::Draw& draw) {
  // Needs at least three vertices, with 0 and 2 at opposite corners. The midpoint of a diagonal
  // stays the centre however the quad is turned.
  return Vec2((draw.vertices[0].x + draw.vertices[2].x) / 2.0f,
              (draw.vertices[0].y + draw.vertices[2].y) / 2.0f);
}

// Keeps the order of the draws, so comparing the result with a list checks the sorting as well as
// which parts were drawn.
std::vector<std::string> TexturesOf(const std::vector<RecordingGraphics::Draw>& draws) {
  std::vector<std::string> names;
  for (const RecordingGraphics::Draw& draw : draws) names.push_back(draw.texture);
  return names;
}

// userData must point to a live int for as long as the callback is set.
void CountCycles(BipedInstance*, const BipedAnimation*, void* userData) {
  ++*static_cast<int*>(userData);
}

// Members are destroyed in reverse order of declaration, so instance_ with anything it still holds
// goes while graphics_ is alive.
class BipedInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vfx::ResetVfxState();
    // Height is twice the width, so a sprite turned by 90° shows in its box: 64 by 128 becomes 128
    // by 64.
    for (const char* name : {"arm.png", "leg.png", "a.png", "b.png", "c.png", "hand.png"}) {
      graphics_.AddImage(name, 64, 128);
    }
    graphics_.AddImage("wide.png", 128, 128);
    instance_.origin = Vec2(0.5f, 0.5f);
  }
  void TearDown() override {
    // The instance points at an animation which the process-wide set owns, so it lets go before
    // the process-wide state is reset.
    instance_.Clear();
    vfx::ResetVfxState();
  }

  static const BipedAnimation* AddAnimation(const std::string& name,
                                            const std::vector<BoneRecord>& records) {
    return AddBipedAnimation(name, records);
  }

  // Moves the clock to a time in frames without counting cycles.
  void StartAt(float frames) {
    // At a rate of 1 a second counts as one frame, so Update takes the number as frames. The step
    // adds to the present time rather than setting it: steps of 12, 1 and 8 end at 21. A callback
    // that is set during the step still fires, so tests that want the step uncounted set theirs
    // afterwards.
    const float rate = instance_.framesPerSecond;
    instance_.framesPerSecond = 1.0f;
    instance_.Update(frames);
    instance_.framesPerSecond = rate;
  }

  const std::vector<RecordingGraphics::Draw>& RenderDraws() {
    // Empties the recorder first, so the list holds one render only. The result is a reference
    // into the recorder: the next call replaces its contents, and a test that compares two renders
    // must copy the first.
    graphics_.Clear();
    instance_.Render(Vec2());
    return graphics_.Draws();
  }

  RecordingGraphics graphics_;
  BipedInstance instance_;
};

// ---------------------------------------------------------------------------------------------
// Playback

TEST_F(BipedInstanceTest, SetAnimationWithTheCurrentNameNeitherAnswersTrueNorRestarts) {
  // The set knows the animation as "walk", yet a path with folder, extension and capitals finds
  // it. The second argument asks for a restart.
  const BipedAnimation* walk =
      AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("anim/Walk.sbp", false));
  EXPECT_EQ(walk, instance_.GetAnimation());
  instance_.Update(0.1f);
  EXPECT_FLOAT_EQ(3.0f, instance_.GetTime());

  // False here means that nothing changed: the same name in other capitals, and the clock stays at
  // 3.
  EXPECT_FALSE(instance_.SetAnimation("ANIM/WALK.SBP", false));
  EXPECT_FLOAT_EQ(3.0f, instance_.GetTime());
  EXPECT_TRUE(instance_.SetAnimation("anim/walk.sbp", true));
  EXPECT_EQ(0.0f, instance_.GetTime());

  // False also stands for a name that isn't in the set. Unlike the repeat above, this drops the
  // current animation, while the name asked for is kept.
  EXPECT_FALSE(instance_.SetAnimation("missing", false));
  EXPECT_EQ(nullptr, instance_.GetAnimation());
  EXPECT_EQ("missing", instance_.GetAnimationName());
}

TEST_F(BipedInstanceTest, WithoutAnimationDurationIsOneSecondAndThereAreNoFrames) {
  EXPECT_EQ(1.0f, instance_.GetDuration());
  EXPECT_EQ(0, instance_.GetFrameCount());
  // Update and Render must both cope with an instance that has no animation yet.
  EXPECT_TRUE(instance_.Update(0.5f));
  EXPECT_TRUE(RenderDraws().empty());

  AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  instance_.SetAnimation("walk", false);
  EXPECT_FLOAT_EQ(10 * bones::kFrameSeconds, instance_.GetDuration());
  EXPECT_EQ(10, instance_.GetFrameCount());
}

TEST_F(BipedInstanceTest, UpdateAdvancesFramesAndReportsCyclesAndWraps) {
  const BipedAnimation* walk =
      AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  // The answer is false where the frame ends below the one it started from, which is not the same
  // as crossing a cycle. From 0, 0.4 s adds 12 frames: a cycle ends, but frame 2 is not below 0,
  // so the answer is true. From 9, 0.5 s adds 15: 24 is frame 4, below 9, so false.
  struct Case {
    float start;  // frames
    float dt;     // seconds at 30 frames per second
    int frame;
    int cycles;
    bool answer;
  } cases[] = {
      {0.0f, 0.4f, 2, 1, true},   // frame 2 of the second cycle
      {8.0f, 0.1f, 1, 1, false},  // wrapped round within the update
      {0.0f, 0.1f, 3, 0, true},
      {9.0f, 0.5f, 4, 1, false},  // two cycles crossed still call once
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(instance_.SetAnimation("walk", true));
    StartAt(c.start);
    int cycles = 0;
    // Set only after StartAt, so the callback sees nothing but the update under test.
    instance_.cycleUserData = &cycles;
    instance_.cycleCallback = &CountCycles;
    EXPECT_EQ(c.answer, instance_.Update(c.dt)) << c.start << " + " << c.dt;
    EXPECT_EQ(c.frame, instance_.GetFrame()) << c.start << " + " << c.dt;
    EXPECT_EQ(c.cycles, cycles) << c.start << " + " << c.dt;
    // cycles ends with this pass of the loop, so the callback must be gone before the next pass
    // moves the clock again.
    instance_.cycleCallback = nullptr;
  }

  struct Seen {
    BipedInstance* instance = nullptr;
    const BipedAnimation* animation = nullptr;
  } seen;
  instance_.cycleUserData = &seen;
  instance_.cycleCallback = [](BipedInstance* instance, const BipedAnimation* animation,
                               void* data) {
    static_cast<Seen*>(data)->instance = instance;
    static_cast<Seen*>(data)->animation = animation;
  };
  // Thirty frames are sure to cross the end of a ten-frame cycle wherever the last case left the
  // clock.
  instance_.Update(1.0f);
  EXPECT_EQ(&instance_, seen.instance);
  EXPECT_EQ(walk, seen.animation);
}

TEST_F(BipedInstanceTest, TheClockIsSetInSecondsWithTheFrameFollowing) {
  // With no animation there is nothing to set the clock on, and it stays at 0.
  instance_.SetSeconds(0.2f);
  EXPECT_FLOAT_EQ(0.0f, instance_.GetSeconds());
  AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("walk", false));
  const struct {
    float seconds;
    int frame;
  } cases[] = {{0.2f, 6}, {0.0f, 0}, {0.4f, 2}};
  // 0.2 s × 30 is frame 6. 0.4 s is 12 frames, past the end of ten: the frame wraps to 2, but
  // GetSeconds still answers 0.4.
  for (const auto& c : cases) {
    instance_.SetSeconds(c.seconds);
    EXPECT_FLOAT_EQ(c.seconds, instance_.GetSeconds());
    EXPECT_EQ(c.frame, instance_.GetFrame()) << c.seconds;
  }
}

TEST_F(BipedInstanceTest, WithLoopOffThePoseHoldsButVisibilityWraps) {
  std::vector<BipedFrame> frames;
  // Each frame has its own x, ten times its index, so a drawn position tells which pose was used.
  // Frame 2 alone is hidden.
  for (int i = 0; i < 10; ++i) frames.push_back(Pose(10.0f * i, 0, 0, i != 2));
  AddAnimation("wave", {{"arm", "arm.png", 0, 0, frames}});
  ASSERT_TRUE(instance_.SetAnimation("wave", false));
  ASSERT_TRUE(instance_.LoadSprites());
  instance_.loop = false;
  int cycles = 0;
  instance_.cycleUserData = &cycles;
  instance_.cycleCallback = &CountCycles;

  StartAt(12.0f);  // frame 12 looks up the visibility of frame 2
  EXPECT_TRUE(RenderDraws().empty());
  // The clock is now at 13: visibility comes from frame 3, which is shown, while the pose stays at
  // frame 9 with x = 90.
  StartAt(1.0f);
  ASSERT_EQ(1u, RenderDraws().size());
  EXPECT_NEAR(kBipedScreenWidth / 2.0f + 90.0f, CentreOf(RenderDraws()[0]).x, 0.01f);  // the last pose
  // From 13 to 21. Together with the step to 12 this passes 10 and 20, so cycles are counted even
  // with looping off.
  StartAt(8.0f);
  EXPECT_EQ(2, cycles);

  instance_.loop = true;
  EXPECT_NEAR(kBipedScreenWidth / 2.0f + 10.0f, CentreOf(RenderDraws()[0]).x, 0.01f);  // frame 21 → 1
}

TEST_F(BipedInstanceTest, AnimationsAndBonesWithoutFramesShowNothing) {
  // A bone without frames leaves the animation with a frame count of 0, so there is no cycle to
  // advance through and the clock must stay at 0.
  AddAnimation("still", {{"arm", "arm.png", 0, 0, {}}});
  ASSERT_TRUE(instance_.SetAnimation("still", false));
  instance_.LoadSprites();
  EXPECT_TRUE(instance_.Update(1.0f));
  EXPECT_EQ(0.0f, instance_.GetTime());
  EXPECT_TRUE(RenderDraws().empty());

  AddAnimation("half",
               {{"arm", "arm.png", 0, 0, Hold(3, Pose(0, 0, 0))}, {"leg", "leg.png", 1, 1, {}}});
  ASSERT_TRUE(instance_.SetAnimation("half", false));
  instance_.LoadSprites();
  // 1.5 frames on, inside the arm's three. The leg has a sprite but no pose to place it with, so
  // it is passed over without stopping the arm.
  instance_.Update(0.05f);
  EXPECT_EQ(std::vector<std::string>{"arm.png"}, TexturesOf(RenderDraws()));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(BipedInstanceTest, SpritesHangFromTheirJointAlongTheBone) {
  AddAnimation("up", {{"arm", "arm.png", 0, 0, Hold(2, Pose(100, 50, 0))}});
  AddAnimation("left", {{"arm", "arm.png", 0, 0, Hold(2, Pose(100, 50, 90))}});
  // The joint is the origin plus the pose: (683 + 100, 384 + 50) = (783, 434).
  const float jointX = kBipedScreenWidth / 2.0f + 100.0f;
  const float jointY = kBipedScreenHeight / 2.0f + 50.0f;
  instance_.colour = 0x80FF0000u;

  ASSERT_TRUE(instance_.SetAnimation("up", false));
  ASSERT_TRUE(instance_.LoadSprites());
  ASSERT_EQ(1u, RenderDraws().size());
  const RecordingGraphics::Draw& up = RenderDraws()[0];
  EXPECT_EQ("arm.png", up.texture);
  EXPECT_EQ(kPrimitiveTriangles, up.primitiveKind);
  EXPECT_EQ(0x80FF0000u, up.vertices[0].colour);
  // Quads turn with the program's own quarter turn (1.57079), so corners sit a little off.
  const Box upBox = BoundsOf(up);
  // The joint is the middle of the sprite's lower edge: 64 by 128 pixels give x from 751 to 815
  // and y from 306 to 434.
  EXPECT_NEAR(jointX - 32.0f, upBox.left, 0.25f);
  EXPECT_NEAR(jointX + 32.0f, upBox.right, 0.25f);
  EXPECT_NEAR(jointY - 128.0f, upBox.top, 0.25f);
  EXPECT_NEAR(jointY, upBox.bottom, 0.25f);
  EXPECT_LT(up.vertices[0].u, up.vertices[1].u);

  // Bones point along their rotation: 90° is to the left, the sprite turned with it.
  ASSERT_TRUE(instance_.SetAnimation("left", false));
  // No LoadSprites is needed after the change, as the arm part keeps its sprite for the bone of
  // the same name. The box now runs from 655 to 783 across and from 402 to 466 down.
  const Box leftBox = BoundsOf(RenderDraws()[0]);
  EXPECT_NEAR(jointX - 128.0f, leftBox.left, 0.25f);
  EXPECT_NEAR(jointX, leftBox.right, 0.25f);
  EXPECT_NEAR(jointY - 32.0f, leftBox.top, 0.25f);
  EXPECT_NEAR(jointY + 32.0f, leftBox.bottom, 0.25f);

  // Drawn bounds are kept while tracking is on, in normalised units of whole pixels.
  ASSERT_TRUE(instance_.SetAnimation("up", false));
  instance_.trackBounds = true;
  // The bounds are gathered while drawing, so a render must follow switching the tracking on.
  RenderDraws();
  EXPECT_NEAR((jointX - 32.0f) / kBipedScreenWidth, instance_.GetBoundsMin().x, 1.0f / kBipedScreenWidth);
  EXPECT_NEAR((jointY - 128.0f) / kBipedScreenHeight, instance_.GetBoundsMin().y, 1.0f / kBipedScreenHeight);
  EXPECT_NEAR((jointX + 32.0f) / kBipedScreenWidth, instance_.GetBoundsMax().x, 1.0f / kBipedScreenWidth);
  EXPECT_NEAR(jointY / kBipedScreenHeight, instance_.GetBoundsMax().y, 1.0f / kBipedScreenHeight);

  // Scale and the fit scale both move the joint; the bone is the sprite's height × both long.
  instance_.scale = 2.0f;
  // Set through the class and not on the instance, so it isn't undone by changing or clearing
  // instance_.
  BipedInstance::SetFitScale(0.5f);
  const RecordingGraphics::Draw& scaled = RenderDraws()[0];
  // 2 × 0.5 = 1 leaves the joint in place and the bone 128 pixels long, so the centre is 64 above
  // the joint. The quad itself takes only the scale: 128 × 2 = 256 high, so it reaches 64 pixels
  // below the joint.
  EXPECT_NEAR(jointX, CentreOf(scaled).x, 0.25f);
  EXPECT_NEAR(jointY - 64.0f, CentreOf(scaled).y, 0.25f);
  EXPECT_NEAR(256.0f, BoundsOf(scaled).bottom - BoundsOf(scaled).top, 0.25f);
}

// Under the process-wide debug switch: the red origin box once, and per drawn part a yellow line
// along its bone with the bone's angle printed at the joint; with the switch off nothing.
TEST_F(BipedInstanceTest, TheDebugSwitchAddsTheOriginBoxAndABoneLineWithItsAnglePerDrawnPart) {
  BoneRecord arm{"arm", "arm.png", 0, 0, Hold(2, Pose(100, 50, 0))};
  // Not the image's height of 128, so the length of the debug line shows that it follows the bone
  // and not the sprite.
  arm.height = 120.0f;
  BoneRecord leg{"leg", "leg.png", 1, 1, Hold(2, Pose(-100, 0, 90))};
  leg.height = 60.0f;
  BoneRecord hidden{"hand", "hand.png", 2, 2, Hold(2, Pose(0, 0, 0, false))};
  AddAnimation("debug", {arm, leg, hidden});
  ASSERT_TRUE(instance_.SetAnimation("debug", false));
  ASSERT_TRUE(instance_.LoadSprites());
  FontManager& fonts = FontManager::Instance();
  // The printed texts wait in the font manager's queue for the frame's text pass.
  const auto printed = [&fonts] {
    std::vector<std::string> texts;
    for (const auto& print : fonts.GetPrints()) texts.push_back(print.text);
    // Run for its effect of emptying the queue: each call of printed then answers only the texts
    // added since the call before.
    fonts.RenderPrints();
    return texts;
  };
  // The font manager and the debug queue are process-wide, so leftovers are dropped before
  // anything is counted.
  printed();
  dd::DDMan& queue = dd::DDMan::Instance();
  queue.Clear();
  EXPECT_FALSE(BipedInstance::IsDebugDraw()) << "off at start";
  RenderDraws();
  EXPECT_TRUE(queue.GetBoxes().empty());
  EXPECT_TRUE(queue.GetLines().empty());
  EXPECT_TRUE(printed().empty());

  BipedInstance::SetDebugDraw(true);
  RenderDraws();
  ASSERT_EQ(queue.GetBoxes().size(), 1u);
  const dd::Box2D& box = queue.GetBoxes()[0];
  EXPECT_EQ(box.colour, 0xFFFF0000u);
  EXPECT_NEAR(box.a.x, 0.5f - 5.0f / kBipedScreenWidth, 1e-6f);
  EXPECT_NEAR(box.a.y, 0.5f - 5.0f / kBipedScreenHeight, 1e-6f);
  EXPECT_NEAR(box.b.x, 0.5f + 5.0f / kBipedScreenWidth, 1e-6f);
  EXPECT_NEAR(box.b.y, 0.5f + 5.0f / kBipedScreenHeight, 1e-6f);
  // The hidden hand draws nothing, so it has no line either.
  ASSERT_EQ(queue.GetLines().size(), 2u);
  const Vec2 armJoint((kBipedScreenWidth / 2 + 100) / kBipedScreenWidth, (kBipedScreenHeight / 2 + 50) / kBipedScreenHeight);
  const dd::Line2D& armLine = queue.GetLines()[0];
  EXPECT_EQ(armLine.colour, 0xFFFFFF00u);
  EXPECT_NEAR(armLine.from.x, armJoint.x, 1e-5f);
  EXPECT_NEAR(armLine.from.y, armJoint.y, 1e-5f);
  // Straight up, the bone's 120 pixels long.
  EXPECT_NEAR(armLine.to.x, armJoint.x, 1e-5f);
  EXPECT_NEAR(armLine.to.y, armJoint.y - 120.0f / kBipedScreenHeight, 1e-5f);
  EXPECT_EQ(queue.GetLines()[1].colour, 0xFFFFFF00u);
  EXPECT_NEAR(queue.GetLines()[1].from.x, (kBipedScreenWidth / 2 - 100) / kBipedScreenWidth, 1e-5f);
  const std::vector<std::string> texts = printed();
  ASSERT_EQ(texts.size(), 2u);
  char up[32];
  char left[32];
  std::snprintf(up, sizeof up, "%0.2f", math::VectorAngle(Vec2(0.0f, -1.0f)));
  std::snprintf(left, sizeof left, "%0.2f", math::VectorAngle(Vec2(-1.0f, 0.0f)));
  EXPECT_EQ(texts[0], up);
  // The program's own quarter turn (1.57079) leaves the left-pointing bone a little off 90°.
  EXPECT_NEAR(std::stof(texts[1]), std::stof(left), 0.05f);
  // The count includes the point itself: in "90.00" the size 5 less position 2 is 3.
  EXPECT_EQ(texts[1].size() - texts[1].find('.'), 3u) << "two decimals";

  // The run reset turns the switch off again.
  vfx::ResetVfxState();
  EXPECT_FALSE(BipedInstance::IsDebugDraw());
  queue.Clear();
}

TEST_F(BipedInstanceTest, MirroredInstancesSortBySortRightAndSwapU) {
  // Listed out of order, with sortLeft and sortRight running opposite ways, so neither the list
  // order nor the wrong key could give the expected result.
  AddAnimation("three", {{"c", "c.png", 3, 1, Hold(2, Pose(100, 0, 0))},
                         {"a", "a.png", 1, 3, Hold(2, Pose(100, 0, 0))},
                         {"b", "b.png", 2, 2, Hold(2, Pose(100, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("three", false));
  ASSERT_TRUE(instance_.LoadSprites());
  // Copied, not held by reference, because the mirrored render below reuses the recorder's list.
  const std::vector<RecordingGraphics::Draw> plain = RenderDraws();
  EXPECT_EQ((std::vector<std::string>{"a.png", "b.png", "c.png"}), TexturesOf(plain));

  instance_.SetFlipped(true);
  const std::vector<RecordingGraphics::Draw> mirrored = RenderDraws();
  EXPECT_EQ((std::vector<std::string>{"c.png", "b.png", "a.png"}), TexturesOf(mirrored));
  // The first draw is a.png in one list and c.png in the other. Their u values can be compared
  // because both images have the same size.
  EXPECT_EQ(plain[0].vertices[1].u, mirrored[0].vertices[0].u);
  EXPECT_EQ(plain[0].vertices[0].u, mirrored[0].vertices[1].u);
  EXPECT_GT(mirrored[0].vertices[0].u, mirrored[0].vertices[1].u);
  EXPECT_NEAR(kBipedScreenWidth / 2.0f - 100.0f, CentreOf(mirrored[0]).x, 0.01f);

  instance_.SetFlipped(false);
  EXPECT_EQ((std::vector<std::string>{"a.png", "b.png", "c.png"}), TexturesOf(RenderDraws()));
}

TEST_F(BipedInstanceTest, ChildInstancesAreDrawnBeforeTheirPart) {
  AddAnimation("body", {{"arm", "arm.png", 0, 0, Hold(2, Pose(100, 0, 0))}});
  AddAnimation("grip", {{"hand", "hand.png", 0, 0, Hold(2, Pose(0, 0, 0))}});
  BipedInstance child;
  ASSERT_TRUE(child.SetAnimation("grip", false));
  ASSERT_TRUE(child.LoadSprites());
  ASSERT_TRUE(instance_.SetAnimation("body", false));
  ASSERT_TRUE(instance_.LoadSprites());
  BipedPart* arm = instance_.FindPart(HashName("ARM", true));
  ASSERT_NE(nullptr, arm);
  arm->child = &child;
  arm->childOffset = Vec2(0.01f, 0.02f);

  EXPECT_EQ((std::vector<std::string>{"hand.png", "arm.png"}), TexturesOf(RenderDraws()));
  // Rendering the parent writes the child's origin: the joint as a fraction of the screen, plus
  // childOffset, which is a fraction too and not pixels.
  EXPECT_NEAR(0.5f + 100.0f / kBipedScreenWidth + 0.01f, child.origin.x, 1e-6f);
  EXPECT_NEAR(0.5f + 0.02f, child.origin.y, 1e-6f);

  struct Case {
    bool flipped, invert, childFlipped;
  } cases[] = {
      {false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
  // The child is mirrored when exactly one of the two flags is set; both together cancel out.
  for (const Case& c : cases) {
    instance_.SetFlipped(c.flipped);
    instance_.invertChildFlip = c.invert;
    RenderDraws();
    EXPECT_EQ(c.childFlipped, child.IsFlipped()) << c.flipped << c.invert;
  }

  // A part without a sprite still carries its child.
  instance_.SetFlipped(false);
  instance_.ReleasePartSprite("arm");
  EXPECT_EQ(std::vector<std::string>{"hand.png"}, TexturesOf(RenderDraws()));
  // child is a local and dies before TearDown clears instance_, so the part must not keep pointing
  // at it.
  arm->child = nullptr;
}

TEST_F(BipedInstanceTest, AdditivePartsBlendAdditivelyAndSwitchItOffAgain) {
  AddAnimation("glow", {{"a", "a.png", 0, 0, Hold(2, Pose(0, 0, 0))},
                        {"b", "b.png", 1, 1, Hold(2, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("glow", false));
  ASSERT_TRUE(instance_.LoadSprites());
  instance_.FindPart(HashName("a", true))->additive = true;
  const std::vector<RecordingGraphics::Draw> draws = RenderDraws();
  // The first part drawn is the additive one, so the second shows whether its blending leaks into
  // the next part.
  ASSERT_EQ(2u, draws.size());
  EXPECT_TRUE(draws[0].additive);
  EXPECT_FALSE(draws[1].additive);

  instance_.additive = true;
  instance_.FindPart(HashName("b", true))->enabled = false;
  const std::vector<RecordingGraphics::Draw> all = RenderDraws();
  ASSERT_EQ(1u, all.size());
  EXPECT_TRUE(all[0].additive);
  // The only draw left was additive, so this state shows that the render put normal blending back
  // after its last part.
  EXPECT_EQ(kBlendInverseSourceAlpha, graphics_.RenderState(kRenderDestBlend));
}

// ---------------------------------------------------------------------------------------------
// Parts and sprites

TEST_F(BipedInstanceTest, LoadSpritesNeedsThreeSpritesOrAllParts) {
  struct Case {
    int parts;
    int withImage;
    bool answer;
  } cases[] = {{2, 2, true}, {5, 2, false}, {5, 3, true}, {1, 0, false}};
  // Numbers the animations, as each must enter the set under a name of its own.
  int index = 0;
  for (const Case& c : cases) {
    std::vector<BoneRecord> records;
    for (int i = 0; i < c.parts; ++i) {
      records.push_back({"bone" + std::to_string(i), i < c.withImage ? "arm.png" : "", 0, 0,
                       Hold(1, Pose(0, 0, 0))});
    }
    const std::string name = "case" + std::to_string(index++);
    AddAnimation(name, records);
    // Parts outlive a change of animation, so without this the parts and sprites of one case would
    // count in the next.
    instance_.Clear();
    ASSERT_TRUE(instance_.SetAnimation(name, false));
    EXPECT_EQ(c.answer, instance_.LoadSprites()) << c.parts << " parts, " << c.withImage;
  }
}

TEST_F(BipedInstanceTest, ImageNamesTakePrefixAndSuffixAndTheDataCheckLoadsNone) {
  graphics_.AddImage("hero_torso.png", 32, 32);
  graphics_.AddImage("hero_head_b.png", 32, 32);
  AddAnimation("hero", {{"torso", "torso", 0, 0, Hold(1, Pose(0, 0, 0))},
                        {"head", "head", 1, 1, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("hero", false));
  instance_.imagePrefix = "hero_";
  instance_.imageSuffix = ".png";
  // A part's own suffix replaces the common one and isn't added to it: "hero_" + "head" +
  // "_b.png". The part is found whatever the capitals.
  instance_.SetPartSuffix("HEAD", "_b.png");

  g_textureLoadingSuspended.dataCheck = true;
  EXPECT_FALSE(instance_.LoadSprites());
  EXPECT_TRUE(graphics_.LoadRequests().empty());

  // The flag is global. The checks above are EXPECT, which goes on after a failure, so this line
  // is reached and the flag is put back.
  g_textureLoadingSuspended.dataCheck = false;
  EXPECT_TRUE(instance_.LoadSprites());
  EXPECT_EQ((std::vector<std::string>{"hero_torso.png", "hero_head_b.png"}),
            graphics_.LoadRequests());
  std::vector<std::string> names;
  instance_.CollectImageNames(names);
  // Sorted so that the test doesn't depend on the order in which names are collected.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"hero_head_b.png", "hero_torso.png"}), names);

  instance_.SetPartImage("torso", "head_b");
  EXPECT_EQ("hero_head_b.png", graphics_.LoadRequests().back());
}

TEST_F(BipedInstanceTest, ReloadSpritesReadsEveryPartsImageAgain) {
  AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0))},
                        {"leg", "leg.png", 0, 0, Hold(1, Pose(0, 0, 0))},
                        {"hand", "hand.png", 0, 0, Hold(1, Pose(0, 0, 0))},
                        {"tail", "", 0, 0, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("walk", false));
  ASSERT_TRUE(instance_.LoadSprites());
  // The request list only grows here, so its present length marks where the reload's own requests
  // begin. The tail has no image and must add none.
  const size_t before = graphics_.LoadRequests().size();
  instance_.ReloadSprites();
  std::vector<std::string> reloaded(graphics_.LoadRequests().begin() + before,
                                    graphics_.LoadRequests().end());
  std::sort(reloaded.begin(), reloaded.end());
  EXPECT_EQ((std::vector<std::string>{"arm.png", "hand.png", "leg.png"}), reloaded);
  EXPECT_TRUE(instance_.FindPart(HashName("arm", true))->HasPicture());
  EXPECT_FALSE(instance_.FindPart(HashName("tail", true))->HasPicture());
}

TEST_F(BipedInstanceTest, ReleasePartSpriteAnswersMinusOneForAnUnknownPart) {
  EXPECT_EQ(-1, instance_.ReleasePartSprite("arm"));
  AddAnimation("walk", {{"arm", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("walk", false));
  ASSERT_TRUE(instance_.LoadSprites());
  EXPECT_EQ(-1, instance_.ReleasePartSprite("leg"));
  // Releasing drops the picture only: the part itself can still be found afterwards.
  EXPECT_EQ(0, instance_.ReleasePartSprite("ARM"));
  EXPECT_FALSE(instance_.FindPart(HashName("arm", true))->HasPicture());
}

TEST_F(BipedInstanceTest, PartsOfBonesANewAnimationLacksKeepTheirSpriteButAreNotDrawn) {
  AddAnimation("both", {{"arm", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0))},
                        {"leg", "leg.png", 1, 1, Hold(1, Pose(0, 0, 0))}});
  AddAnimation("armonly", {{"arm", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("both", false));
  ASSERT_TRUE(instance_.LoadSprites());
  ASSERT_TRUE(instance_.SetAnimation("armonly", false));
  BipedPart* leg = instance_.FindPart(HashName("leg", true));
  ASSERT_NE(nullptr, leg);
  EXPECT_TRUE(leg->HasPicture());
  // A null bone marks a part the current animation doesn't use. It stays in the list, so code that
  // walks GetParts must expect it.
  EXPECT_EQ(nullptr, leg->bone);
  EXPECT_EQ(std::vector<std::string>{"arm.png"}, TexturesOf(RenderDraws()));
  EXPECT_EQ(2u, instance_.GetParts().size());
}

// ---------------------------------------------------------------------------------------------
// Bounds and picking

TEST_F(BipedInstanceTest, PickPartAnswersTheFirstPartInDrawOrder) {
  AddAnimation("pair", {{"front", "wide.png", 1, 1, Hold(1, Pose(0, 0, 0))},
                        {"back", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("pair", false));
  ASSERT_TRUE(instance_.LoadSprites());
  RenderDraws();

  // All three points are measured from the joint. At 64 pixels up both sprites are hit; 48 to the
  // side is past the back's half width of 32 but within the front's 64; below the joint there is
  // no sprite.
  const Vec2 inBoth = instance_.origin + Vec2(0.0f, -64.0f / kBipedScreenHeight);
  const Vec2 inFrontOnly = instance_.origin + Vec2(48.0f / kBipedScreenWidth, -64.0f / kBipedScreenHeight);
  const Vec2 outside = instance_.origin + Vec2(0.0f, 64.0f / kBipedScreenHeight);
  ASSERT_NE(nullptr, instance_.PickPart(inBoth, 0.0f));
  // The back has the lower sort value, is drawn first and so wins, although the front is painted
  // over it.
  EXPECT_EQ("back", instance_.PickPart(inBoth, 0.0f)->name);
  ASSERT_NE(nullptr, instance_.PickPart(inFrontOnly, 0.0f));
  EXPECT_EQ("front", instance_.PickPart(inFrontOnly, 0.0f)->name);
  EXPECT_EQ(nullptr, instance_.PickPart(outside, 0.0f));
}

// The back part's image is solid in its lower half only.
class BipedMaskTest : public BipedInstanceTest {
 protected:
  void SetUp() override {
    BipedInstanceTest::SetUp();
    for (int y = 64; y < 128; ++y) {
      for (int x = 0; x < 64; ++x) surface_.SetSolid(x, y);
    }
    graphics_.AddImage("masked.png", 64, 128, &surface_);
  }
  void TearDown() override {
    instance_.Clear();  // the images go before their surface
    BipedInstanceTest::TearDown();
  }

  // A member of the derived class, so it is destroyed before the fixture's graphics_ and
  // instance_. That is why TearDown must clear the instance first.
  FakeSurface surface_{64, 128};
};

TEST_F(BipedMaskTest, WithMasksAMissGoesOnToTheNextPart) {
  AddAnimation("pair", {{"front", "wide.png", 1, 1, Hold(1, Pose(0, 0, 0))},
                        {"back", "masked.png", 0, 0, Hold(1, Pose(0, 0, 0))}});
  ASSERT_TRUE(instance_.SetAnimation("pair", false));
  ASSERT_TRUE(instance_.LoadSprites());
  instance_.scale = 2.0f;
  RenderDraws();
  // At scale 2 the picture reaches 256 pixels up from the joint. 240 up is image row (256 − 240) /
  // 2 = 8, in the clear half; 16 up is row 120, in the solid half.
  const Vec2 nearTop = instance_.origin + Vec2(0.0f, -240.0f / kBipedScreenHeight);
  const Vec2 nearJoint = instance_.origin + Vec2(0.0f, -16.0f / kBipedScreenHeight);
  EXPECT_EQ("back", instance_.PickPart(nearTop, 0.0f)->name);

  // Takes effect on sprites that are already loaded; no second LoadSprites is needed.
  instance_.SetUseMasks(true, false);
  ASSERT_NE(nullptr, instance_.FindPart(HashName("back", true))->sprite.GetMask());
  // The front part has no mask: its rectangle decides.
  EXPECT_EQ("front", instance_.PickPart(nearTop, 0.0f)->name);
  EXPECT_EQ("back", instance_.PickPart(nearJoint, 0.0f)->name);
  // Picking leaves the size the last draw stored, so a second pick measures the same.
  EXPECT_EQ("back", instance_.PickPart(nearJoint, 0.0f)->name);
  // The stored size is the unscaled 64 by 128 pixels, although the instance is drawn at scale 2.
  EXPECT_EQ(Vec2(64.0f / kBipedScreenWidth, 128.0f / kBipedScreenHeight),
            instance_.FindPart(HashName("back", true))->sprite.GetSize());

  instance_.SetUseMasks(false, false);
  EXPECT_EQ("back", instance_.PickPart(nearTop, 0.0f)->name);
}

TEST_F(BipedInstanceTest, PickBoneAndBoundingBoxFollowTheBones) {
  AddAnimation("stick", {{"arm", "arm.png", 0, 0, Hold(1, Pose(0, 0, 0)), 100.0f}});
  ASSERT_TRUE(instance_.SetAnimation("stick", false));
  Vec2 min, max;
  EXPECT_FALSE(instance_.GetBoundingBox(&min, &max));  // no sprites yet: the animation's bounds
  EXPECT_NEAR(-200.0f / kBipedScreenWidth, min.x, 1e-6f);
  EXPECT_NEAR(200.0f / kBipedScreenHeight, max.y, 1e-6f);

  // Bones can be picked before any sprite is loaded. The bone reaches 100 pixels up from the
  // joint: 50 up lies on it, 60 to the side is too far off, and 300 up is past its end.
  EXPECT_EQ("arm", instance_.PickBone(instance_.origin + Vec2(0.0f, -50.0f / kBipedScreenHeight))->name);
  EXPECT_EQ(nullptr,
            instance_.PickBone(instance_.origin + Vec2(60.0f / kBipedScreenWidth, -50.0f / kBipedScreenHeight)));
  EXPECT_EQ(nullptr, instance_.PickBone(instance_.origin + Vec2(0.0f, -300.0f / kBipedScreenHeight)));

  ASSERT_TRUE(instance_.LoadSprites());
  RenderDraws();
  ASSERT_TRUE(instance_.GetBoundingBox(&min, &max));
  // The joint and the sprite's far end, widened by a quarter of its width and height.
  const float girth = (64.0f / kBipedScreenWidth + 128.0f / kBipedScreenHeight) / 4.0f;
  // The box is relative to the origin. The far end is the sprite's 128 pixels, not the bone's 100,
  // and girth is about 0.053. The left, top and right edges are widened by it; the lower edge
  // stays at the joint.
  EXPECT_NEAR(-girth, min.x, 1e-5f);
  EXPECT_NEAR(-128.0f / kBipedScreenHeight - girth, min.y, 1e-5f);
  EXPECT_NEAR(girth, max.x, 1e-5f);
  EXPECT_NEAR(0.0f, max.y, 1e-5f);
}

}  // namespace
