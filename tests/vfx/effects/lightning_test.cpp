// Lightning bolts: the subdivision depth by length, the shape as one unbroken path with its
// branches, the strike timeline (delay, holds, re-strikes, the callback's counts), the fading
// strips and the batches they are drawn in.
#include "vfx/effects/lightning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/random.h"
#include "graphics/vertex.h"
#include "tests/support/recording_graphics.h"
#include "vfx/effects/vfx_lighting.h"
#include "vfx/run_state.h"

namespace {

using vfx::Lightning;

// Hundredth-of-a-second updates: ten of them cover the 0.1 s hold in the fade test, and five match
// the second bolt's 0.05 s wait.
constexpr float kBoltStep = 0.01f;

// Collects the strike callback's reports. Both lists grow by one entry per call, so the same index
// in each belongs to the same call. Its address travels as the callback's data, so it must stay
// alive while updates can still call back.
struct StrikeRecord {
  std::vector<int> counts;
  std::vector<std::pair<Vec2, Vec2>> ends;

  // Static, so that it fits a plain function pointer; data must be the StrikeRecord itself,
  // because the cast checks nothing.
  static void Heard(const Vec2& from, const Vec2& to, int strikesDone, void* data) {
    auto* self = static_cast<StrikeRecord*>(data);
    self->counts.push_back(strikesDone);
    self->ends.emplace_back(from, to);
  }
};

// The main line's points in order (every segment's start, then the last end).
std::vector<Vec2> PathOf(const Lightning::BOLT& bolt) {
  // n segments give n + 1 points, and a bolt without segments gives none. Every segment is walked,
  // so branches, where there are any, add their starts too.
  std::vector<Vec2> points;
  for (const Lightning::SEGMENT& segment : bolt.segments) points.push_back(segment.from);
  if (!bolt.segments.empty()) points.push_back(bolt.segments.back().to);
  return points;
}

// Compares floats exactly, since an unchanged shape repeats the very same values. The size check
// comes first and keeps b[i] in range.
bool SamePath(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

// The top byte of the colour: 0x80FF0000 gives 128.
int Alpha(uint32_t argb) { return static_cast<int>(argb >> 24); }

// A 1366 × 768 screen with the bolt image, and every random source seeded.
class LightningTest : public ::testing::Test {
 protected:
  LightningTest() {
    // The reset runs before the seeding, so each test starts from these seeds whatever the reset
    // touches. The image must be there before a test draws, as a bolt without it draws nothing.
    vfx::ResetVfxState();
    Random::Instance().Seed(11);
    vfx::LightingRandom().Seed(12);
    CRandSeed(13);
    graphics_.AddImage(Lightning::kDefaultImage, 64, 16);
  }
  ~LightningTest() override { vfx::ResetVfxState(); }

  // Draws, and answers the vertices drawn in all.
  size_t RenderedVertices(Lightning& lightning) {
    // Clearing first makes the total cover this render alone. The draws stay in graphics_
    // afterwards, where tests look at them more closely.
    graphics_.Clear();
    lightning.Render(Vec2(0.0f, 0.0f), 1.0f);
    size_t total = 0;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) total += draw.vertices.size();
    return total;
  }

  RecordingGraphics graphics_{1366, 768};
};

TEST_F(LightningTest, TheDepthFollowsTheLengthAndAnUnbranchedBoltHasTwoToTheDepthSegments) {
  // Lengths sit on and just below the thresholds 0.1, 0.2 and 0.4, so a comparison that is off at
  // the boundary shows. A length of 0 still gets depth 3, and 1.2 gets no more than 6.
  const struct {
    float length;
    int depth;
  } cases[] = {{0.0f, 3}, {0.099f, 3}, {0.1f, 4}, {0.199f, 4}, {0.2f, 5}, {0.3f, 5}, {0.399f, 5}, {0.4f, 6}, {1.2f, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(Lightning::DepthFor(c.length), c.depth) << c.length;
    Lightning lightning(0);
    lightning.branchChance = 0;
    const Lightning::BOLT* bolt = lightning.AddBolt(Vec2(0.2f, 0.3f), Vec2(0.2f + c.length, 0.3f));
    // Each level splits every segment in two: depth 3 gives 8 segments and depth 6 gives 64. A
    // single branch would break the count, hence the zero branch chance.
    EXPECT_EQ(bolt->segments.size(), size_t{1} << c.depth) << c.length;
  }
}

TEST_F(LightningTest, TheMainLineRunsUnbrokenFromEndToEndAndBranchesAreFainter) {
  Lightning lightning(0);
  lightning.branchChance = 0;
  const Vec2 from(0.1f, 0.2f);
  const Vec2 to(0.5f, 0.6f);
  const Lightning::BOLT* plain = lightning.AddBolt(from, to);
  const std::vector<Vec2> path = PathOf(*plain);
  EXPECT_EQ(path.front().x, from.x);
  EXPECT_EQ(path.front().y, from.y);
  EXPECT_EQ(path.back().x, to.x);
  EXPECT_EQ(path.back().y, to.y);
  // Joints are compared exactly because both neighbours must hold the same point; a tiny
  // difference would already be a gap. The normals get a tolerance, since normalising rounds.
  for (size_t i = 1; i < plain->segments.size(); ++i) {
    EXPECT_EQ(plain->segments[i].from.x, plain->segments[i - 1].to.x);
    EXPECT_EQ(plain->segments[i].from.y, plain->segments[i - 1].to.y);
    EXPECT_NEAR(plain->segments[i].normal.Length(), 1.0f, 1e-5f);
  }
  bool jagged = false;
  // The ends lie 0.4 apart in both x and y, so a point on the straight line has equal offsets from
  // the start. One point that breaks this is enough.
  for (const Vec2& p : path) jagged = jagged || std::fabs((p.x - from.x) - (p.y - from.y)) > 1e-4f;
  EXPECT_TRUE(jagged) << "the midpoints leave the straight line";

  lightning.branchChance = 100;
  const Lightning::BOLT* branched = lightning.AddBolt(from, to);
  // Every subdivision of the main line (63 at depth 6) queues a branch, and branches branch.
  EXPECT_GT(branched->segments.size(), size_t{64 + 63});
  std::set<float> intensities;
  for (const Lightning::SEGMENT& segment : branched->segments) intensities.insert(segment.intensity);
  EXPECT_EQ(*intensities.rbegin(), 1.0f);
  EXPECT_TRUE(intensities.count(0.3f)) << "first-level branches at the branch intensity";
  // Each branch level multiplies the intensity by 0.3, so the number of distinct values fixes the
  // faintest: three values end at 0.09. A skipped level would break this.
  EXPECT_NEAR(*intensities.begin(), std::pow(0.3f, static_cast<float>(intensities.size() - 1)), 1e-6f);
}

TEST_F(LightningTest, AStrikeShowsTwoShapesAndOnlyTheFirstBoltCallsBackThreeTimes) {
  Lightning lightning(0);
  StrikeRecord heard;
  const Vec2 from(0.2f, 0.1f);
  const Vec2 to(0.4f, 0.7f);
  // Strike hands back the second of its two bolts; the first is taken from the front of the list.
  const Lightning::BOLT* second = lightning.Strike(from, to, &StrikeRecord::Heard, &heard);
  ASSERT_EQ(lightning.GetBolts().size(), 2u);
  const Lightning::BOLT* first = lightning.GetBolts().front().get();
  EXPECT_FALSE(SamePath(PathOf(*first), PathOf(*second)));
  EXPECT_TRUE(lightning.HasVisibleBolts());
  EXPECT_EQ(RenderedVertices(lightning), 6 * first->segments.size()) << "the first bolt only";

  // Five steps only just reach the second bolt's delay and it must still be hidden; the sixth
  // brings it out.
  for (int step = 0; step < 5; ++step) lightning.Update(kBoltStep);
  EXPECT_EQ(RenderedVertices(lightning), 6 * first->segments.size()) << "the second waits 0.05 s";
  lightning.Update(kBoltStep);
  EXPECT_EQ(RenderedVertices(lightning), 6 * (first->segments.size() + second->segments.size()));

  std::vector<Vec2> shape = PathOf(*first);
  // Six updates have already run above. The limit of 100 ends the loop if the bolts are never
  // removed.
  int updates = 6;
  while (!lightning.GetBolts().empty() && updates < 100) {
    const size_t before = heard.counts.size();
    lightning.Update(kBoltStep);
    ++updates;
    // A new shape is due only when a callback has just come and strikes remain, so the third
    // report is left out. The list is checked before front() is used, because the update may have
    // emptied it.
    if (heard.counts.size() != before && !lightning.GetBolts().empty() && heard.counts.back() < 3) {
      EXPECT_FALSE(SamePath(shape, PathOf(*lightning.GetBolts().front()))) << "a re-strike takes a new shape";
      shape = PathOf(*lightning.GetBolts().front());
    }
  }
  EXPECT_EQ(heard.counts, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(lightning.GetBolts().empty());
  for (const auto& ends : heard.ends) {
    EXPECT_EQ(ends.first.x, from.x);
    EXPECT_EQ(ends.second.y, to.y);
  }
}

TEST_F(LightningTest, ABoltFadesLinearlyOverEachHold) {
  Lightning lightning(0);
  lightning.branchChance = 0;
  lightning.colour = Vec4(1.0f, 0.5f, 0.0f, 1.0f);
  // A negative remaining delay shows the bolt at once, without an update that would also use up
  // some of its hold.
  lightning.AddBolt(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.1f))->delay.remaining = -1.0f;
  // Eleven renders, each before its update, so step 0 sees full alpha and step 10 a progress of
  // about 1.
  for (int step = 0; step <= 10; ++step) {
    RenderedVertices(lightning);
    ASSERT_FALSE(graphics_.Draws().empty());
    const float progress = lightning.GetBolts().front()->hold.GetProgress();
    for (const ScreenVertex& vertex : graphics_.Draws().front().vertices) {
      // The tolerance allows for rounding to a byte: half way, 127.5 may become 127 or 128.
      EXPECT_NEAR(Alpha(vertex.colour), (1.0f - progress) * 255.0f, 1.01f) << step;
      // The mask drops alpha, which fades, and green, whose 0.5 depends on rounding. Red must stay
      // at 255 and blue at 0.
      EXPECT_EQ(vertex.colour & 0xFF00FFu, 0xFF0000u) << "red and blue of the colour";
    }
    EXPECT_NEAR(progress, step * kBoltStep / 0.1f, 1e-3f);
    lightning.Update(kBoltStep);
  }
}

TEST_F(LightningTest, NeighbouringStripsShareTheirEndsSoTheBoltHasNoCracks) {
  Lightning lightning(0);
  lightning.branchChance = 0;
  lightning.width = 4.0f;
  lightning.AddBolt(Vec2(0.1f, 0.1f), Vec2(0.6f, 0.5f))->delay.remaining = -1.0f;
  RenderedVertices(lightning);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& vertices = graphics_.Draws().front().vertices;
  // A segment is six vertices, two triangles with a common diagonal; the set reduces them to the
  // distinct corners.
  const auto corners = [&vertices](size_t quad) {
    std::set<std::pair<float, float>> points;
    for (size_t i = 6 * quad; i < 6 * quad + 6; ++i) points.emplace(vertices[i].x, vertices[i].y);
    return points;
  };
  for (size_t quad = 1; quad < vertices.size() / 6; ++quad) {
    const auto previous = corners(quad - 1);
    const auto current = corners(quad);
    int shared = 0;
    for (const auto& point : current) shared += static_cast<int>(previous.count(point));
    // The two common corners are the edge at the joint. They are matched exactly, so both strips
    // must arrive at identical coordinates there.
    EXPECT_EQ(shared, 2) << quad;
  }
}

TEST_F(LightningTest, ManySegmentsAreDrawnInBatchesBelowTheScratchSize) {
  Lightning lightning(0);
  Lightning::BOLT* bolt = lightning.AddBolt(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f));
  bolt->delay.remaining = -1.0f;
  // Taken as a copy, because assign replaces the vector's contents and a reference into it would
  // dangle.
  const Lightning::SEGMENT segment = bolt->segments.front();
  bolt->segments.assign(3400, segment);
  // 3400 segments make 20,400 vertices, more than one batch of 19,999 can hold.
  EXPECT_EQ(RenderedVertices(lightning), size_t{3400 * 6});
  ASSERT_GE(graphics_.Draws().size(), 2u);
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
    EXPECT_LE(draw.vertices.size(), 19999u);
    // No segment is split between draws: the largest batch within the limit is 3333 segments, or
    // 19,998 vertices.
    EXPECT_EQ(draw.vertices.size() % 6, 0u);
    EXPECT_EQ(draw.texture, Lightning::kDefaultImage);
    EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  }
}

TEST_F(LightningTest, WithoutItsImageABoltStillStrikesButDrawsNothing) {
  Lightning lightning(0);
  lightning.sprite.Release();
  StrikeRecord heard;
  lightning.Strike(Vec2(0.1f, 0.1f), Vec2(0.3f, 0.3f), &StrikeRecord::Heard, &heard);
  EXPECT_EQ(RenderedVertices(lightning), 0u);
  // Half a second of updates, enough for all three strikes; the timeline and the callback go on
  // without a picture.
  for (int step = 0; step < 50; ++step) lightning.Update(kBoltStep);
  EXPECT_EQ(heard.counts, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(lightning.GetBolts().empty());
}

}  // namespace
