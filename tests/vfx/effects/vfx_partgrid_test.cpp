// Particle grids and grid sets: the grid-set file written byte for byte and read back, the bad
// files, the point along the path, the emissions per update (at the moving point or spread over
// the path) with the delay and the pass, the editing within 10 pixels and the set's controls.
#include "vfx/effects/vfx_partgrid.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/geometry.h"
#include "core/log.h"
#include "core/random.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "vfx/particles/particle.h"
#include "vfx/particles/particle_system.h"
#include "vfx/run_state.h"

namespace {

using vfx::LineJoin;
using vfx::VFXGridSet;
using vfx::VFXPartGrid;

// Both sizes must match the fixture's graphics_, since Pixels divides by them to get normalised
// positions. Ten pixels are about 0.0073 of the width but 0.0130 of the height, so a pixel
// distance is not one fixed normalised distance.
constexpr float kGridWidth = 1366.0f;
constexpr float kGridHeight = 768.0f;

// The set of GridFileTest::TwoGridSet as the editor writes it.
constexpr const char* kGoldenGridSet = R"(SFXGridData = 
{ 
   Looping = 0,
   SpawnContinuousC = 4,
}

SFXGrid = 
{ 
   { 
      ParticleSystem = "glow.p2d",
      Delay = 0.500000,
      Progress = 2.000000,
      Lines = 
      { 
         { 
            From = { 0.100000, 0.200000 },
            To = { 0.300000, 0.200000 },
         }, 
         { 
            From = { 0.300000, 0.200000 },
            To = { 0.300000, 0.500000 },
         }, 
      }, 
   }, 
   { 
      ParticleSystem = "",
      Delay = 0.000000,
      Progress = 1.250000,
      Lines = 
      { 
         { 
            From = { 0.500000, 0.500000 },
            To = { 0.900000, 0.100000 },
         }, 
      }, 
   }, 
}

)";

// One resting group of 500 on "spark.png", each particle living 5 s.
constexpr const char* kGlowSystem =
    "Part2D = { { Image = 'spark.png', MaxC = 500, Lifespan = { 5, 5 }, MaxSpeed = { 0, 0 }, GenRate = 0.1 } }";

// Where the emitter of a grid put its particles, in order.
struct EmissionRecord {
  // The emitter takes a plain function and an untyped pointer, so Born is static and casts the
  // pointer back. It must be registered with the address of an EmissionRecord that outlives the
  // emitter's use of it. The position is stored at birth, before any movement.
  std::vector<Vec2> points;
  static void Born(part2d::Part2DParticle* particle, void* data) {
    static_cast<EmissionRecord*>(data)->points.push_back(particle->position);
  }
  // Returns the collected points and leaves the list empty, so the next call gives just the births
  // since this one.
  std::vector<Vec2> Take() { return std::exchange(points, {}); }
};

Vec2 Pixels(float x, float y) { return Vec2(x / kGridWidth, y / kGridHeight); }

void ExpectPoint(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// A 1366 × 768 screen with "spark.png" (32 × 32 pixels), a game folder holding "glow.p2d", and
// the random sources seeded.
class GridFileTest : public ::testing::Test {
 protected:
  GridFileTest() {
    // Global state is reset before the seeds are set. Both generators get a fixed seed, so
    // emission places are the same on each run.
    vfx::ResetVfxState();
    Random::Instance().Seed(21);
    CRandSeed(22);
    graphics_.AddImage("spark.png", 32, 32);
    dir_.Write("glow.p2d", kGlowSystem);
    // From here on, relative names such as "glow.p2d" and "set.lua" resolve inside the temporary
    // folder. The optional lets the folder be entered after the file is written and left
    // explicitly in the destructor.
    folder_.emplace(dir_.Path());
  }
  ~GridFileTest() override {
    folder_.reset();
    vfx::ResetVfxState();
  }

  // Two grids with lines (the second without emitter) and a third without.
  static void TwoGridSet(VFXGridSet& set) {
    set.SetLooping(false);
    set.SetSpawnCount(4);
    VFXPartGrid* first = set.AddGrid();
    first->SetParticleSystem("glow.p2d");
    first->GetDelay() = math::Counter(0.5f);
    first->GetMovement() = math::Counter(2.0f);
    first->AddLine(Vec2(0.1f, 0.2f), Vec2(0.3f, 0.2f), LineJoin::kAppend);
    first->AddLine(Vec2(0.3f, 0.2f), Vec2(0.3f, 0.5f), LineJoin::kAppend);
    // The shares are computed from the finished path, so this follows the last AddLine. Lengths of
    // 0.2 and 0.3 give shares of 0.4 and 0.6.
    first->ComputeLengths();
    VFXPartGrid* second = set.AddGrid();
    second->GetMovement() = math::Counter(1.25f);
    second->AddLine(Vec2(0.5f, 0.5f), Vec2(0.9f, 0.1f), LineJoin::kAppend);
    second->ComputeLengths();
    // This grid has no lines, so saving leaves it out. It comes last, which keeps the indices of
    // the other two the same after loading.
    set.AddGrid()->GetMovement() = math::Counter(3.0f);
  }

  // A grid of two lines, 0.4 and 0.4 long (from (0.1, 0.5) right, then down), emitting from
  // "glow.p2d" into the record, with a pass of a second and the delay given.
  VFXPartGrid* CornerGrid(VFXGridSet& set, float delay = 0.0f) {
    VFXPartGrid* grid = set.AddGrid();
    grid->SetParticleSystem("glow.p2d");
    grid->GetDelay() = math::Counter(delay);
    grid->GetMovement() = math::Counter(1.0f);
    grid->AddLine(Vec2(0.1f, 0.5f), Vec2(0.5f, 0.5f), LineJoin::kAppend);
    grid->AddLine(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.9f), LineJoin::kAppend);
    // Two lines of equal length get a share of 0.5 each, so the corner is reached at half the
    // pass.
    grid->ComputeLengths();
    // A fatal assertion cannot be used in a function that returns a value, so the check is
    // followed by a guard against a null emitter. The record is a fixture member and outlives the
    // sets declared in the tests.
    EXPECT_NE(grid->GetParticleSystem(), nullptr);
    if (grid->GetParticleSystem()) grid->GetParticleSystem()->SetSpawnCallback(&EmissionRecord::Born, &emitted_);
    return grid;
  }

  RecordingGraphics graphics_{1366, 768};
  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  LogCapture log_;
  EmissionRecord emitted_;
};

// --- the grid-set file ---------------------------------------------------------------------------

TEST_F(GridFileTest, SaveWritesTheGoldenLayoutAndLoadReadsItBack) {
  VFXGridSet set;
  TwoGridSet(set);
  ASSERT_TRUE(set.Save("set.lua"));
  EXPECT_EQ(ReadFileBytes(dir_.File("set.lua")), kGoldenGridSet);

  VFXGridSet loaded;
  ASSERT_TRUE(loaded.Load("set.lua"));
  EXPECT_FALSE(loaded.IsLooping());
  EXPECT_EQ(loaded.GetSpawnCount(), 4);
  ASSERT_EQ(loaded.GetGridCount(), 2) << "the grid without lines is left out";
  for (int index = 0; index < 2; ++index) {
    const VFXPartGrid* expected = set.GetGrid(index);
    const VFXPartGrid* actual = loaded.GetGrid(index);
    EXPECT_EQ(actual->GetParticleSystemFile(), expected->GetParticleSystemFile());
    // The emitter itself is not saved, just its file name. Loading must open it again for the
    // first grid and leave the second without one.
    EXPECT_EQ(actual->GetParticleSystem() != nullptr, expected->GetParticleSystem() != nullptr);
    EXPECT_FLOAT_EQ(actual->GetDelay().duration, expected->GetDelay().duration);
    // The loaded counter is compared with the saved duration, since loading starts it full.
    EXPECT_FLOAT_EQ(actual->GetDelay().remaining, expected->GetDelay().duration);
    EXPECT_FLOAT_EQ(actual->GetMovement().duration, expected->GetMovement().duration);
    EXPECT_FLOAT_EQ(actual->GetMovement().remaining, expected->GetMovement().duration);
    ASSERT_EQ(actual->GetLines().size(), expected->GetLines().size());
    for (size_t i = 0; i < actual->GetLines().size(); ++i) {
      ExpectPoint(actual->GetLines()[i].from, expected->GetLines()[i].from, "from");
      ExpectPoint(actual->GetLines()[i].to, expected->GetLines()[i].to, "to");
      // The file holds no shares, so this shows that loading computes the lengths itself.
      EXPECT_FLOAT_EQ(actual->GetLines()[i].share, expected->GetLines()[i].share);
    }
  }
  // The first line is 0.2 of a path 0.5 long.
  EXPECT_FLOAT_EQ(loaded.GetGrid(0)->GetLines()[0].share, 0.4f);
}

TEST_F(GridFileTest, AFileWithoutItsSettingsKeepsTheSetsOwnAndSkipsEntriesThatAreNotTables) {
  // The number 7 and the string 'y' are skipped, while the empty table counts as a grid, which
  // makes two. Inside Lines the string 'x' is skipped in the same way, leaving one line.
  dir_.Write("plain.lua",
             "SFXGrid = { 7, { Progress = 1, Lines = { { From = { 0, 0 }, To = { 1, 0 } }, 'x' } }, 'y', { } }");
  VFXGridSet fresh;
  ASSERT_TRUE(fresh.Load("plain.lua"));
  EXPECT_TRUE(fresh.IsLooping());
  EXPECT_EQ(fresh.GetSpawnCount(), -1);
  ASSERT_EQ(fresh.GetGridCount(), 2);
  EXPECT_EQ(fresh.GetGrid(0)->GetLines().size(), 1u);
  EXPECT_TRUE(fresh.GetGrid(1)->GetLines().empty());
  EXPECT_EQ(fresh.GetGrid(1)->GetMovement().duration, 0.0f) << "missing keys take their defaults";

  // The file has no settings table, so the values given before loading survive.
  VFXGridSet tuned;
  tuned.SetLooping(false);
  tuned.SetSpawnCount(9);
  ASSERT_TRUE(tuned.Load("plain.lua"));
  EXPECT_FALSE(tuned.IsLooping());
  EXPECT_EQ(tuned.GetSpawnCount(), 9);

  // Once the settings table exists, a key missing from it takes its default: the spawn count falls
  // back to -1 and does not stay at 9.
  dir_.Write("numbers.lua", "SFXGridData = { Looping = 2 } SFXGrid = { }");
  ASSERT_TRUE(tuned.Load("numbers.lua"));
  EXPECT_TRUE(tuned.IsLooping()) << "a number other than 0 loops";
  EXPECT_EQ(tuned.GetSpawnCount(), -1);
}

TEST_F(GridFileTest, BadFilesAreLoggedAndLeaveTheSetWithoutGrids) {
  dir_.Write("broken.lua", "SFXGrid = { {");
  // A folder with the target's name cannot be replaced by a file, which makes the save fail
  // although its parent folder exists.
  ASSERT_EQ(0, ::mkdir(dir_.File("folder.lua").c_str(), 0755));
  for (const char* file : {"missing.lua", "broken.lua"}) {
    VFXGridSet set;
    // The set is filled first to show that a failed load also drops the grids it held before.
    TwoGridSet(set);
    log_.Clear();
    EXPECT_FALSE(set.Load(file)) << file;
    EXPECT_EQ(set.GetGridCount(), 0) << file;
    EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "vfx_partgrid", std::string("\t Error loading Grid ") + file)) << file;
  }
  VFXGridSet set;
  TwoGridSet(set);
  log_.Clear();
  EXPECT_FALSE(set.Save("folder.lua"));
  EXPECT_FALSE(set.Save("no_such_folder/set.lua"));
  // Both saves fail, but just the one into the missing folder logs this message.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to open file!"), 1) << "the folder in the way fails at the end";
  // A failed save leaves the set as it was, including the grid without lines that saving would
  // skip.
  EXPECT_EQ(set.GetGridCount(), 3);
}

// --- the path ------------------------------------------------------------------------------------

TEST_F(GridFileTest, PointAtWalksThePathByLength) {
  VFXGridSet set;
  VFXPartGrid* grid = set.AddGrid();
  // A path without lines has no point to give and yields the origin.
  ExpectPoint(grid->PointAt(0.5f), Vec2(0.0f, 0.0f), "no lines");
  grid->AddLine(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.1f), LineJoin::kAppend);  // 0.1 long
  grid->AddLine(Vec2(0.2f, 0.1f), Vec2(0.2f, 0.4f), LineJoin::kAppend);  // 0.3 long
  grid->ComputeLengths();
  // The lines take 0.25 and 0.75 of the path. For t = 0.5 the second line is entered by (0.5 -
  // 0.25) / 0.75, a third, which gives y = 0.1 + 0.3 / 3 = 0.2. Values above 1 stay at the path's
  // end.
  const struct {
    float t;
    Vec2 point;
  } cases[] = {
      {0.0f, {0.1f, 0.1f}},  {0.125f, {0.15f, 0.1f}}, {0.25f, {0.2f, 0.1f}},
      {0.5f, {0.2f, 0.2f}},  // a third of the second line
      {1.0f, {0.2f, 0.4f}},  {1.5f, {0.2f, 0.4f}},
  };
  for (const auto& c : cases) ExpectPoint(grid->PointAt(c.t), c.point, "t = " + std::to_string(c.t));
}

// --- emission ------------------------------------------------------------------------------------

TEST_F(GridFileTest, AtMostZeroEmitsOncePerUpdateAtTheMovingPoint) {
  // A particle is born up to three pixels right of and below the moving point, so the checks reach
  // in one direction only.
  const Vec2 area = Pixels(3.0f, 3.0f);
  // The count goes straight to the grid's Update, and -1 and 0 must behave alike.
  for (int spawnCount : {-1, 0}) {
    VFXGridSet set;
    VFXPartGrid* grid = CornerGrid(set);
    // The path is 0.8 long and the pass takes a second, so a step of 0.1 s moves the point by
    // 0.08. Five steps end exactly at the corner (0.5, 0.5). A sixth would turn down and no longer
    // fit the expected formula.
    for (int step = 1; step <= 5; ++step) {
      grid->Update(0.1f, false, spawnCount);
      const std::vector<Vec2> points = emitted_.Take();
      ASSERT_EQ(points.size(), 1u) << spawnCount;
      // The emission uses the progress reached after the step, so the point can be read back once
      // Update has returned: 0.18 after the first step.
      const Vec2 moving = grid->PointAt(grid->GetMovement().GetProgress());
      ExpectPoint(moving, Vec2(0.1f + 0.8f * 0.1f * step, 0.5f), "the point moves along the first line");
      EXPECT_GE(points[0].x, moving.x);
      EXPECT_LE(points[0].x, moving.x + area.x);
      EXPECT_GE(points[0].y, moving.y);
      EXPECT_LE(points[0].y, moving.y + area.y);
    }
  }
}

TEST_F(GridFileTest, APositiveSpawnCountEmitsOneMoreTimesAllOverThePath) {
  VFXGridSet set;
  set.SetSpawnCount(4);
  VFXPartGrid* grid = CornerGrid(set);
  // The diagonal of the three-pixel area, about 0.0045, is the farthest a particle can lie from
  // the path point it was born at.
  const float reach = Pixels(3.0f, 3.0f).Length();
  bool onBothLines[2] = {false, false};
  for (int step = 0; step < 5; ++step) {
    set.Update(0.1f);
    const std::vector<Vec2> points = emitted_.Take();
    // A count of 4 gives 4 + 1 particles in one update.
    ASSERT_EQ(points.size(), 5u);
    for (const Vec2& p : points) {
      const float first = math::DistanceToSegment(grid->GetLines()[0].from, grid->GetLines()[0].to, p);
      const float second = math::DistanceToSegment(grid->GetLines()[1].from, grid->GetLines()[1].to, p);
      EXPECT_LE(std::min(first, second), reach);
      // The nearer line is credited with the point, the first one on a tie. Over five steps 25
      // points are sorted this way, and both lines must get some.
      onBothLines[first <= second ? 0 : 1] = true;
    }
  }
  EXPECT_TRUE(onBothLines[0] && onBothLines[1]) << "random places all along the path";
}

TEST_F(GridFileTest, TheDelayIsWaitedBeforeEveryPassAndAPassOfNoLengthNeverEmits) {
  VFXGridSet set;
  set.SetLooping(true);
  CornerGrid(set, 0.25f);
  // Counts the births over a number of equal updates, emptying the record after each of them.
  const auto emissions = [&](int updates, float dt) {
    size_t count = 0;
    for (int i = 0; i < updates; ++i) {
      set.Update(dt);
      count += emitted_.Take().size();
    }
    return count;
  };
  // Steps of an eighth of a second add up exactly.
  EXPECT_EQ(emissions(2, 0.125f), 0u) << "the delay is over only once below zero";
  // This update takes the delay to -0.125 and already starts the pass, so it emits at once and
  // leaves 0.875 s. Seven more bring the pass to 0 and still emit, which makes eight emissions for
  // one second.
  EXPECT_EQ(emissions(1, 0.125f), 1u);
  EXPECT_EQ(emissions(7, 0.125f), 7u) << "down to a pass time of exactly 0";
  // The pass time falls below zero here. This update just ends the pass and refills the delay, so
  // a full round takes eleven updates: two waiting, eight emitting and one ending.
  EXPECT_EQ(emissions(1, 0.125f), 0u) << "the pass ended: the delay starts again";
  EXPECT_FALSE(set.IsFinished());
  EXPECT_EQ(emissions(2, 0.125f), 0u);
  EXPECT_EQ(emissions(1, 0.125f), 1u);

  VFXGridSet still;
  still.SetLooping(false);
  VFXPartGrid* grid = still.AddGrid();
  grid->SetParticleSystem("glow.p2d");
  grid->GetParticleSystem()->SetSpawnCallback(&EmissionRecord::Born, &emitted_);
  grid->AddLine(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), LineJoin::kAppend);
  grid->ComputeLengths();
  // With a pass of 0 s the first update already takes the time below zero, so the pass ends before
  // anything is emitted.
  grid->GetMovement() = math::Counter(0.0f);
  // Finishing is noticed during an update, so a pass of no length still counts as running before
  // the first one.
  EXPECT_FALSE(still.IsFinished());
  still.Update(0.1f);
  EXPECT_TRUE(still.IsFinished());
  // Looping starts the empty pass again and again. The record was never emptied since the first
  // update of this set, so the last check covers all six.
  still.SetLooping(true);
  for (int i = 0; i < 5; ++i) still.Update(0.1f);
  EXPECT_TRUE(emitted_.Take().empty());
}

TEST_F(GridFileTest, WithoutItsEmitterAGridStillMovesItsSprite) {
  VFXGridSet set;
  VFXPartGrid* grid = set.AddGrid();
  grid->SetParticleSystem("missing.p2d");
  // The failed emitter stays null, and Update and Render must work without it.
  EXPECT_EQ(grid->GetParticleSystem(), nullptr);
  grid->SetSprite("spark.png");
  grid->GetMovement() = math::Counter(1.0f);
  grid->AddLine(Vec2(0.2f, 0.5f), Vec2(0.6f, 0.5f), LineJoin::kAppend);
  grid->ComputeLengths();
  set.Update(0.5f);
  graphics_.Clear();
  set.Render(Vec2(0.1f, 0.0f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // The middle of the line (0.4, 0.5), moved by the origin and scaled: (0.6, 1.0) of the screen,
  // 64 pixels wide at scale 2.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0.6f * kGridWidth - 32.0f,
                kGridHeight - 32.0f, 0.6f * kGridWidth + 32.0f, kGridHeight + 32.0f, 0.6f);
  // Render enlarges the sprite for the draw and then restores it. Otherwise the sprite would
  // double in size with each render at scale 2.
  EXPECT_FLOAT_EQ(grid->GetSprite().GetSize().x, 32.0f / kGridWidth) << "the size is put back";
  grid->SetSprite("");
  graphics_.Clear();
  set.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// --- editing -------------------------------------------------------------------------------------

struct LineCase {
  const char* what;
  Vec2 from;
  Vec2 to;
  LineJoin join;
  // The complete path after the new line was added, in order, each pair holding a line's start and
  // end.
  std::vector<std::pair<Vec2, Vec2>> expected;
};

TEST_F(GridFileTest, AddLineJoinsThePathWithinTenPixels) {
  // The path: A (0.1, 0.1) to B (0.3, 0.1), then a gap, C (0.5, 0.1) to D (0.5, 0.4).
  const Vec2 a(0.1f, 0.1f), b(0.3f, 0.1f), c(0.5f, 0.1f), d(0.5f, 0.4f), e(0.7f, 0.7f), z(0.9f, 0.9f);
  // Nine and eleven pixels lie on either side of the snapping limit of ten. They are taken
  // vertically, where nine pixels are about 0.0117.
  const Vec2 near = Pixels(0.0f, 9.0f);
  const Vec2 far = Pixels(0.0f, 11.0f);
  // A snapped end takes over the path's own point, which is why d is expected where d + near was
  // given. A line whose far end fits is turned round, so e to d becomes d to e. Plain appending
  // keeps the given points even within the limit.
  const std::vector<LineCase> cases = {
      {"appended at the end", d + near, e, LineJoin::kJoin, {{a, b}, {c, d}, {d, e}}},
      {"inserted at the front", z, a - near, LineJoin::kJoin, {{z, a}, {a, b}, {c, d}}},
      {"inserted between", b + near, c - near, LineJoin::kJoin, {{a, b}, {b, c}, {c, d}}},
      {"reversed to fit the end", e, d - near, LineJoin::kJoin, {{a, b}, {c, d}, {d, e}}},
      {"too far to snap", d + far, e, LineJoin::kJoin, {{a, b}, {c, d}, {d + far, e}}},
      {"not joined", d + near, e, LineJoin::kAppend, {{a, b}, {c, d}, {d + near, e}}},
  };
  for (const LineCase& test : cases) {
    VFXGridSet set;
    VFXPartGrid* grid = set.AddGrid();
    // The path is built with plain appending, so its gap between b and c stays open for the line
    // inserted between them.
    grid->AddLine(a, b, LineJoin::kAppend);
    grid->AddLine(c, d, LineJoin::kAppend);
    grid->AddLine(test.from, test.to, test.join);
    ASSERT_EQ(grid->GetLines().size(), test.expected.size()) << test.what;
    for (size_t i = 0; i < test.expected.size(); ++i) {
      ExpectPoint(grid->GetLines()[i].from, test.expected[i].first, std::string(test.what) + " from");
      ExpectPoint(grid->GetLines()[i].to, test.expected[i].second, std::string(test.what) + " to");
    }
  }
}

TEST_F(GridFileTest, PointsAndLinesAreTakenWithinTenPixels) {
  VFXGridSet set;
  VFXPartGrid* grid = set.AddGrid();
  const Vec2 a(0.1f, 0.1f), b(0.3f, 0.1f), c(0.3f, 0.5f);
  grid->AddLine(a, b, LineJoin::kAppend);
  grid->AddLine(b, c, LineJoin::kAppend);
  const Vec2 place(0.35f, 0.2f);

  // The tested point lies beside the middle of the first line, so the hit depends on the distance
  // to the line and not on its ends.
  EXPECT_TRUE(grid->HitTest(Vec2(0.2f, 0.1f) + Pixels(0.0f, 9.0f)));
  EXPECT_FALSE(grid->HitTest(Vec2(0.2f, 0.1f) + Pixels(0.0f, 11.0f)));

  grid->MovePoint(b + Pixels(0.0f, 11.0f), place);
  ExpectPoint(grid->GetLines()[0].to, b, "too far to move");
  // Both lines have an end at b, so one call moves both and the corner stays closed. The ends land
  // exactly on the given place, and the nine-pixel offset of the grip is not carried over.
  grid->MovePoint(b + Pixels(0.0f, 9.0f), place);
  ExpectPoint(grid->GetLines()[0].to, place, "the first line's end");
  ExpectPoint(grid->GetLines()[1].from, place, "the second line's start");
  ExpectPoint(grid->GetLines()[0].from, a, "the other ends stay");

  // The return value tells whether any line was near enough to be deleted.
  EXPECT_FALSE(grid->DeleteLinesAt(Vec2(0.9f, 0.9f)));
  // Both lines are within ten pixels of this point, so a single call removes the two of them.
  EXPECT_TRUE(grid->DeleteLinesAt(place + Pixels(5.0f, 0.0f)));
  EXPECT_TRUE(grid->GetLines().empty()) << "both lines meet at the point";
}

// --- the set -------------------------------------------------------------------------------------

TEST_F(GridFileTest, TheSetStopsRestartsAndHandsOverItsGrids) {
  VFXGridSet set;
  // A set without grids has nothing to wait for.
  EXPECT_TRUE(set.IsFinished()) << "an empty set";
  TwoGridSet(set);
  EXPECT_FALSE(set.IsFinished());
  set.Stop();
  EXPECT_TRUE(set.IsFinished());
  // A delay below zero stands for one that has run out. Restart must refill it to its duration of
  // 0.5 s and also make the stopped set run again.
  set.GetGrid(0)->GetDelay().remaining = -1.0f;
  set.Restart();
  EXPECT_FALSE(set.IsFinished());
  EXPECT_FLOAT_EQ(set.GetGrid(0)->GetDelay().remaining, 0.5f);
  EXPECT_FLOAT_EQ(set.GetGrid(1)->GetMovement().remaining, 1.25f);

  // Selecting one grid leaves the other deselected.
  set.SelectGrid(set.GetGrid(1));
  EXPECT_FALSE(set.GetGrid(0)->IsSelected());
  EXPECT_TRUE(set.GetGrid(1)->IsSelected());
  // With three grids the valid indices are 0 to 2. An index outside them gives null, and removing
  // such an index takes nothing out.
  EXPECT_EQ(set.GetGrid(3), nullptr);
  EXPECT_EQ(set.GetGrid(-1), nullptr);
  EXPECT_EQ(set.RemoveGrid(3), nullptr);
  VFXPartGrid* second = set.GetGrid(1);
  // Removal hands ownership to the caller, so the same grid object lives on in taken while the set
  // closes the gap.
  std::unique_ptr<VFXPartGrid> taken = set.RemoveGrid(1);
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(set.GetGridCount(), 2);

  VFXPartGrid copy;
  // The copy takes the file name and both counters and gets an emitter of its own accord even
  // outside a set, but the path is not copied.
  copy.CopyFrom(*set.GetGrid(0));
  EXPECT_EQ(copy.GetParticleSystemFile(), "glow.p2d");
  EXPECT_NE(copy.GetParticleSystem(), nullptr);
  EXPECT_FLOAT_EQ(copy.GetDelay().remaining, 0.5f);
  EXPECT_FLOAT_EQ(copy.GetMovement().duration, 2.0f);
  EXPECT_TRUE(copy.GetLines().empty());
  EXPECT_TRUE(set.Clear());
  EXPECT_EQ(set.GetGridCount(), 0);
  EXPECT_EQ(set.GetTypeName(), "gamebase");
}

TEST_F(GridFileTest, AHostileContinuousSpawnCountIsHeldToAParticlePool) {
  // The upper limit is one below the particle pool, because a positive count emits one more than
  // its value. Numbers beyond an int, such as 1e300, are held to the same limit, and anything
  // below -1 becomes -1.
  const struct {
    const char* count;
    int read;
    int lines;
  } cases[] = {{"2147483647", num::kMaxParticles - 1, 1}, {"-2147483648", -1, 1}, {"1e300", num::kMaxParticles - 1, 1},
               {"12", 12, 0}, {"-1", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    dir_.Write("spawning.lua", std::string("SFXGridData = { SpawnContinuousC = ") + c.count + " }");
    // A capture created anew for each case keeps its count apart from the messages of earlier
    // cases. A corrected value logs one line, an accepted one none.
    LogCapture log;
    VFXGridSet set;
    // The file has settings but no table of grids, and loading still succeeds.
    ASSERT_TRUE(set.Load("spawning.lua"));
    EXPECT_EQ(set.GetSpawnCount(), c.read);
    EXPECT_EQ(log.Count(MSG_BADDATA, "spawning.lua: SFXGridData: \"SpawnContinuousC\""), c.lines);
  }
}

}  // namespace
