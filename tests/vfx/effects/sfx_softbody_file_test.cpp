// Soft-body descriptions (".sbd") and the soft-body cache: the keys and their defaults, the
// values refused, the forces read, the pre-simulation, and the recorded states the cache gives
// back at its screen size only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/param_set.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "tests/support/log_capture.h"
#include "tests/vfx/effects/softbody_fixture.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/effects/sfx_softbody_cache.h"
#include "vfx/effects/sfx_softbody_force.h"

namespace {

using vfx::SFXSoftbody;
using vfx::SFXSoftbodyCache;
using vfx::SFXSoftbodyForceWave;
using vfx::SFXSoftbodyForceWind;

// The fields most tests start from. There are no braces and no trailing comma, so a test adds more
// keys by appending a comma and its own text. Columns and rows run from 0 to 2.
constexpr const char* kCloth = "Image = 'cloth.png', Width = 3, Height = 3";

// Gives null when the force is of another kind, and at() throws when there is no force at that
// index. The pointer belongs to the body and must not outlive it.
const SFXSoftbodyForceWind* WindOf(const SFXSoftbody& body, size_t index) {
  return dynamic_cast<const SFXSoftbodyForceWind*>(body.GetForces().at(index).get());
}

TEST_F(SoftbodyTest, ADescriptionSetsTheKindsTensionAndPhysics) {
  // The letter case of a type makes no difference. Rope and rigid both give 15, which is also what
  // a description without a type gets further down.
  const struct {
    const char* type;
    uint32_t kinds;
  } types[] = {{"paper", 7}, {"PaPeR", 7}, {"cloth", 3}, {"rope", 15}, {"rigid", 15}};
  for (const auto& c : types) {
    SCOPED_TRACE(c.type);
    const auto body = LoadBody(std::string(kCloth) + ", Type = '" + c.type + "'");
    EXPECT_EQ(body->GetSpringKinds(), c.kinds);
  }
  // The first value is held to 0.0001 to 1 and the second to 1 to 2, each on its own: { 2, 5 }
  // becomes (1, 2), while { 0.5, 1.5 } lies inside both ranges and stays.
  const struct {
    const char* tension;
    Vec2 stored;
  } tensions[] = {{"{ 0, 0 }", Vec2(0.0001f, 1.0f)}, {"{ 2, 5 }", Vec2(1.0f, 2.0f)}, {"{ 0.5, 1.5 }", Vec2(0.5f, 1.5f)}};
  for (const auto& c : tensions) {
    SCOPED_TRACE(c.tension);
    const auto body = LoadBody(std::string(kCloth) + ", SpringTension = " + c.tension);
    EXPECT_EQ(body->GetSpringTension(), c.stored);
  }
  // Defaults: the tension rule on, no floor, overlap allowed, rigid springs, nothing pinned.
  bool loaded = false;
  const auto plain = LoadBody(kCloth, &loaded);
  // The load must succeed first, or the checks below would read the state of a body that was never
  // described.
  ASSERT_TRUE(loaded);
  EXPECT_EQ(plain->GetSpringTension(), Vec2(0.0001f, 1.0f));
  EXPECT_FALSE(plain->HasFloor());
  EXPECT_FALSE(plain->IsNoOverlap());
  EXPECT_EQ(plain->GetSpringKinds(), 15u);
  EXPECT_EQ(plain->GetClamping(), 0u);
  EXPECT_EQ(plain->GetGravity(), 1.0f);
  EXPECT_EQ(plain->GetFriction(), 0.2f);
  // The strength, gravity, friction and switches are checked against values other than the
  // defaults, so a key that was ignored would show. CanOverlap is stored the other way round:
  // false turns the no-overlap rule on.
  const auto full = LoadBody(std::string(kCloth) +
                             ", Mass = 2, SpringStrength = 5, Gravity = 0.5, Friction = 0.7, HasFloor = true, "
                             "CanOverlap = false, Tilt = 30, Clamping = 'LEFT'");
  EXPECT_EQ(full->GetPoints()[0].mass, 2.0f);
  EXPECT_EQ(full->GetSpringStrength(), 5.0f);
  EXPECT_EQ(full->GetGravity(), 0.5f);
  EXPECT_EQ(full->GetFriction(), 0.7f);
  EXPECT_TRUE(full->HasFloor());
  EXPECT_TRUE(full->IsNoOverlap());
  EXPECT_EQ(full->GetTilt(), 30.0f);
  EXPECT_EQ(full->GetClamping(), 21u);
  // The middle row of the left column is pinned too, so the clamping takes in more than the
  // corners.
  EXPECT_TRUE(full->GetPoint(0, 1)->pinned);
  // The tilt applies before the mesh is built.
  EXPECT_EQ(full->GetPoint(2, 2)->position, full->GetLayoutPosition(2, 2));
  EXPECT_NE(full->GetPoint(2, 2)->position, full->GetNativeSize());
}

TEST_F(SoftbodyTest, ForcesComeFromForcesElseForceAndClickForces) {
  const auto both = LoadBody(std::string(kCloth) +
                             ", Forces = { 'not a table', { Type = 'bogus' }, { Type = 'WAVE', Amplitude = 0.2 } }, "
                             "Force = { Type = 'wind' }, "
                             "ClickForces = { { Type = 'wind', Smoothening = 0.8 }, { Type = 'wind', Smoothening = 0 } }");
  // One force is left of everything given: the entry that is not a table and the unknown type are
  // skipped, and Force is not read because Forces is there.
  ASSERT_EQ(both->GetForces().size(), 1u);
  const auto* wave = dynamic_cast<const SFXSoftbodyForceWave*>(both->GetForces()[0].get());
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->amplitude, 0.2f);
  // Keys that the description leaves out keep the wave's defaults.
  EXPECT_EQ(wave->horizontalScale, 0.0f);
  EXPECT_EQ(wave->timeScale, 1.0f);
  ASSERT_EQ(both->GetClickForces().size(), 2u);
  // The static casts rely on both click forces being winds, as written above; the size check
  // before them keeps the indices valid.
  const auto& smooth = static_cast<const SFXSoftbodyForceWind&>(*both->GetClickForces()[0]);
  const auto& sharp = static_cast<const SFXSoftbodyForceWind&>(*both->GetClickForces()[1]);
  // Smoothening is limited on reading: 0.8 comes down to 0.5, and 0 is stored as -1.
  EXPECT_EQ(smooth.smoothening, 0.5f);
  EXPECT_EQ(sharp.smoothening, -1.0f);
  // A wind read starts a gust at once, drawn from its ranges (the defaults here).
  EXPECT_TRUE(smooth.active);
  // The gust is random, so only its limits can be checked.
  EXPECT_GE(smooth.counter.duration, 0.1f);
  EXPECT_LE(smooth.counter.duration, 1.0f);
  EXPECT_GE(smooth.force, 0.01f);
  EXPECT_LE(smooth.force, 0.1f);

  // Without Forces the single Force is used. A range with equal ends leaves nothing to chance, so
  // the gust's force is exactly 3.
  const auto single = LoadBody(std::string(kCloth) + ", Force = { Type = 'wind', Acceleration = { 3, 3 } }");
  ASSERT_EQ(single->GetForces().size(), 1u);
  EXPECT_EQ(WindOf(*single, 0)->force, 3.0f);
}

TEST_F(SoftbodyTest, WrittenForcesReadBackAsTheSameForces) {
  auto body = MakeBody(2, 2, 0);
  SFXSoftbodyForceWind wind(body.get());
  wind.durationRange = Vec2(0.5f, 2.0f);
  wind.smoothening = 0.3f;
  SFXSoftbodyForceWave wave(body.get());
  wave.amplitude = 0.25f;
  wave.horizontalScale = 0.5f;
  WriteLua writer;
  ASSERT_TRUE(writer.Open("forces.lua"));
  writer.BeginTable("F");
  // Each force goes into an unnamed table inside F, which gives the same list form that Forces has
  // in a description.
  writer.BeginTable("");
  wind.Write(writer);
  writer.EndTable(true);
  writer.BeginTable("");
  wave.Write(writer);
  writer.EndTable(true);
  writer.EndTable(false);
  // The file has to be closed before its text is read back below.
  ASSERT_TRUE(writer.Close());
  const std::string text = ReadFileBytes(dir_.File("forces.lua"));
  // Cutting the text at its first brace drops the name F, so the table can stand as the value of
  // Forces. Without a brace, substr would throw and the test would fail.
  const auto read = LoadBody(std::string(kCloth) + ", Forces = " + text.substr(text.find('{')));
  ASSERT_EQ(read->GetForces().size(), 2u);
  const SFXSoftbodyForceWind* windRead = WindOf(*read, 0);
  ASSERT_NE(windRead, nullptr);
  EXPECT_EQ(windRead->durationRange, Vec2(0.5f, 2.0f));
  EXPECT_FLOAT_EQ(windRead->smoothening, 0.3f);
  const auto* waveRead = dynamic_cast<const SFXSoftbodyForceWave*>(read->GetForces()[1].get());
  ASSERT_NE(waveRead, nullptr);
  EXPECT_FLOAT_EQ(waveRead->amplitude, 0.25f);
  EXPECT_FLOAT_EQ(waveRead->horizontalScale, 0.5f);
}

TEST_F(SoftbodyTest, ADescriptionFailingItsRequiredValuesLoadsNothing) {
  bool loaded = false;
  // This body is loaded properly first and must survive every failure below. Its 2 x 4 grid
  // differs from the 3 x 3 of the bad descriptions, so a load that failed half way would leave a
  // trace.
  auto body = LoadBody("Image = 'cloth.png', Width = 2, Height = 4, Clamping = 'top'", &loaded);
  ASSERT_TRUE(loaded);
  const struct {
    const char* name;
    std::string text;  // the file's whole text
  } cases[] = {
      {"no table", "Other = {}"},
      {"not Lua", "Softbody = {"},
      {"empty image", "Softbody = { Image = '', Width = 3, Height = 3 }"},
      {"empty type", "Softbody = { Image = 'cloth.png', Type = '', Width = 3, Height = 3 }"},
      {"no width", "Softbody = { Image = 'cloth.png', Height = 3 }"},
      {"no height", "Softbody = { Image = 'cloth.png', Width = 3, Height = -1 }"},
      {"no mass", "Softbody = { Image = 'cloth.png', Width = 3, Height = 3, Mass = 0 }"},
      {"no strength", "Softbody = { Image = 'cloth.png', Width = 3, Height = 3, SpringStrength = -2 }"},
      {"no friction", "Softbody = { Image = 'cloth.png', Width = 3, Height = 3, Friction = 0 }"},
  };
  // The same body takes every bad file in turn and is checked after each one, so the case that
  // damaged it is the one named.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("effects/bad.sbd", c.text);
    EXPECT_FALSE(body->LoadFromFile("effects/bad.sbd", vfx::SoftbodyCacheUse::kApply));
    EXPECT_TRUE(body->IsBuilt());
    EXPECT_EQ(body->GetColumns(), 2);
    EXPECT_EQ(body->GetRows(), 4);
    // 67 is what the 'top' clamping gave; a failed load must not clear it.
    EXPECT_EQ(body->GetClamping(), 67u);
  }
  EXPECT_FALSE(body->LoadFromFile("effects/missing.sbd", vfx::SoftbodyCacheUse::kApply));
  EXPECT_EQ(body->GetColumns(), 2);
  // A picture that does not load: the load fails and leaves nothing to draw.
  const auto unpictured = LoadBody("Image = 'none.png', Width = 3, Height = 3", &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(unpictured->IsBuilt());
  // A grid beyond the renderer's arrays is refused.
  LogCapture log;
  LoadBody("Image = 'cloth.png', Width = 1000, Height = 1000", &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Soft body grid 1000 x 1000 of cloth.png is out of range"));
}

TEST_F(SoftbodyTest, AStartTimePreSimulatesWhenNoCachedStateApplies) {
  const std::string waving = std::string(kCloth) + ", Forces = { { Type = 'wave', Amplitude = 0.1, HorzScale = 1 } }";
  const auto idle = LoadBody(waving);
  // Loading alone does not move the wave's clock, so any time found on the next body comes from
  // the pre-simulation.
  EXPECT_EQ(static_cast<const SFXSoftbodyForceWave&>(*idle->GetForces()[0]).time, 0.0f);
  // Equal ends fix the start time at 2 s, and 2 / 0.004 makes the 500 steps.
  const auto started = LoadBody(waving + ", StartTime = { 2, 2 }");
  EXPECT_EQ(started->GetStartTime(), Vec2(2.0f, 2.0f));
  // About 500 steps of 0.004 s.
  const float ran = static_cast<const SFXSoftbodyForceWave&>(*started->GetForces()[0]).time;
  // The wave's time scale is 1, so its clock divided by the fixed step counts the steps. The
  // tolerance allows one step more or less, since adding 0.004 as a float drifts.
  EXPECT_NEAR(ran / SFXSoftbody::kFixedStep, 500.0f, 1.01f);
}

TEST_F(SoftbodyTest, HostileSizesAndStartTimesAreRefusedOrClampedWithOneLine) {
  // A bad size stops the load, while a bad start time is pulled into 0 to 300 and the load goes
  // on. Each end of the range is clamped by itself: (-5, 1) becomes (0, 1).
  const struct {
    const char* name;
    std::string fields;
    bool loads;
    Vec2 startTime;     // when it loads
    const char* line;   // the BADDATA line's text
  } cases[] = {
      // 65,536 squared wraps an int to 0, below any bound.
      {"a 65536 x 65536 grid", "Width = 65536, Height = 65536", false, Vec2(), "\"Width\" 65536 is outside"},
      {"a height at the largest int", "Width = 4, Height = 2147483647", false, Vec2(), "\"Height\" 2147483647 is outside"},
      {"a product past the arrays", "Width = 1000, Height = 1000", false, Vec2(), "Soft body grid 1000 x 1000"},
      {"a start time of 1e30", "Width = 3, Height = 3, StartTime = { 1e30, 1e30 }", true,
       Vec2(num::kMaxWarmUpSeconds, num::kMaxWarmUpSeconds), "\"StartTime\" (1e+30, 1e+30) is outside 0 to 300; using (300, 300)"},
      {"a negative start time", "Width = 3, Height = 3, StartTime = { -5, 1 }", true, Vec2(0.0f, 1.0f),
       "\"StartTime\" (-5, 1) is outside 0 to 300; using (0, 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count below starts from zero.
    LogCapture log;
    bool loaded = false;
    const auto body = LoadBody("Image = 'cloth.png', " + c.fields, &loaded, "effects/hostile.sbd");
    EXPECT_EQ(loaded, c.loads);
    // Exactly one line in all: a bad value must be neither passed over in silence nor reported
    // twice.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, c.line));
    if (c.loads) {
      EXPECT_EQ(body->GetStartTime(), c.startTime);
    }
  }
  LogCapture log;
  LoadBody("Image = 'cloth.png', Width = 3, Height = 3", nullptr, "effects/plain.sbd");
  EXPECT_FALSE(log.Contains(MSG_BADDATA, "")) << "an honest file logs nothing";
}

// A cache file of the screen size given, with its entries' text.
std::string CacheFile(int width, int height, const std::string& entries) {
  // The entries are pasted in as they are, so the caller writes the commas between them.
  return "SoftbodyCache = { Width = " + std::to_string(width) + ", Height = " + std::to_string(height) +
         ", Entries = { " + entries + " } }";
}

// FixedData serves a body in its local frame and UnfixedData a placed one. The record at (1, 1)
// means a move of (0.1, -0.1), the one at (0, 0) falls on a corner the flag pins, and the one at
// column -1 is invalid. There is one fixed force state but two unfixed ones, so only the first
// list fits a body with a single force.
constexpr const char* kFlagEntry = R"({ Name = "effects/flag.sbd",
  FixedData = { { x = 1, y = 1, LastPos = { 0.5, 0.5 }, Pos = { 0.6, 0.4 }, Speed = { 0.1, -0.2 } },
                { x = 0, y = 0, LastPos = { 0, 0 }, Pos = { 1, 1 }, Speed = { 1, 1 } },
                { x = -1, y = 2, Pos = { 9, 9 } } },
  UnfixedData = { { x = 2, y = 2, LastPos = { 0, 0 }, Pos = { 0.01, 0.02 } } },
  FixedForces = { "Force[0.7], Progress[(0.25, 0.5)]" },
  UnfixedForces = { "", "Force[0.9]" } })";

TEST_F(SoftbodyTest, TheCacheReadsOnlyAFileOfThePresentScreenSize) {
  SFXSoftbodyCache& cache = SFXSoftbodyCache::Instance();
  dir_.Write("precache/sbd_cache.lua", CacheFile(1366, 768, std::string(kFlagEntry) + R"(,
    { Name = "EFFECTS/FLAG.SBD", FixedData = { { x = 2, y = 2, Pos = { 5, 5 } } } },
    { Name = "", FixedData = { { x = 1, y = 1 } } },
    { Name = "effects/empty.sbd", FixedData = { { x = -1, y = -1 } } },
    { Name = "effects/broken.sbd", FixedData = { { x = 1, y = 1 }, 7, { x = 2, y = 2 } },
      UnfixedData = { { x = 0, y = 1 } } },
    "not an entry")"));
  vfx::LoadSoftbodyCacheUnit(SFXSoftbodyCache::kDefaultUnit);
  // Only flag and broken are kept. The repeat of flag in capitals, the entry whose sole record has
  // a negative column and the bare string add nothing.
  EXPECT_EQ(cache.Count(), 2u);
  // Names are found whatever their letter case.
  const SFXSoftbodyCache::SbdCacheInfo* flag = cache.Find("Effects/Flag.sbd");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->name, "effects/flag.sbd");  // the first entry of the name
  ASSERT_EQ(flag->fixedData.size(), 2u);      // the record without a column is left out
  // The order of the records is kept, so the first one is still the move of the middle point.
  EXPECT_EQ(flag->fixedData[0].position, Vec2(0.6f, 0.4f));
  EXPECT_EQ(flag->fixedForces.size(), 1u);
  EXPECT_EQ(flag->unfixedForces.size(), 2u);
  // A value that is not a record empties its array; the other array stays.
  const SFXSoftbodyCache::SbdCacheInfo* broken = cache.Find("effects/broken.sbd");
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->fixedData.empty());
  EXPECT_EQ(broken->unfixedData.size(), 1u);

  // Another size: the cache stays empty.
  dir_.Write("precache/other.lua", CacheFile(1024, 768, kFlagEntry));
  vfx::LoadSoftbodyCacheUnit("precache/other.lua");
  // The two entries from before are gone as well: loading replaces the contents, even when the new
  // file is turned down.
  EXPECT_EQ(cache.Count(), 0u);
  // A table without a screen size, a file without the table and text that is not valid Lua all
  // leave the cache empty.
  for (const char* text : {"SoftbodyCache = { Entries = {} }", "Nothing = 1", "SoftbodyCache = "}) {
    dir_.Write("precache/sbd_cache.lua", text);
    cache.Load("precache/sbd_cache.lua");
    EXPECT_EQ(cache.Count(), 0u) << text;
  }
  // The run reset empties it.
  dir_.Write("precache/sbd_cache.lua", CacheFile(1366, 768, kFlagEntry));
  cache.Load("precache/sbd_cache.lua");
  // The cache must hold something here, or the zero after the reset would prove nothing.
  EXPECT_EQ(cache.Count(), 1u);
  vfx::ResetVfxState();
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(SoftbodyTest, ACachedStateMovesTheFreePointsAndRestoresMatchingForces) {
  // The cache has to be loaded before the body, because the body looks up its state by file name
  // while it loads.
  dir_.Write("precache/sbd_cache.lua", CacheFile(1366, 768, kFlagEntry));
  SFXSoftbodyCache::Instance().Load(SFXSoftbodyCache::kDefaultFile);
  const std::string flag = std::string(kCloth) + ", Clamping = 'flag_left', StartTime = { 2, 2 }, ";
  // Equal range ends make a newly started gust predictable, with force 0.05 and duration 3. That
  // sets it apart from the recorded 0.7 and 0.5.
  const std::string oneWind = flag + "Forces = { { Type = 'wind', Duration = { 3, 3 }, Acceleration = { 0.05, 0.05 } } }";
  const auto body = LoadBody(oneWind, nullptr, "effects/flag.sbd", vfx::SoftbodyFrame::kLocal,
                             vfx::SoftbodyCacheUse::kApply);
  // The recorded point moved by Pos − LastPos from its start and took its speed; the pinned
  // corner kept its place; nothing was pre-simulated.
  const SFXSoftbody::POINT* middle = body->GetPoint(1, 1);
  // The record is applied as a move and not as a place: 0.6 - 0.5 is added to x and 0.4 - 0.5 to
  // y.
  EXPECT_NEAR(middle->position.x, middle->startPosition.x + 0.1f, 1e-6f);
  EXPECT_NEAR(middle->position.y, middle->startPosition.y - 0.1f, 1e-6f);
  EXPECT_EQ(middle->velocity, Vec2(0.1f, -0.2f));
  // The record for this corner asks for a move of (1, 1), which the pin overrules.
  EXPECT_EQ(body->GetPoint(0, 0)->position, Vec2());
  // This point is free but has no fixed record. It is still at its start, so the 2 s start time
  // did not run on top of the cached state.
  EXPECT_EQ(body->GetPoint(2, 2)->position, body->GetPoint(2, 2)->startPosition);
  const SFXSoftbodyForceWind* wind = WindOf(*body, 0);
  EXPECT_FLOAT_EQ(wind->force, 0.7f);
  // The recorded progress pair holds the time remaining first and the duration second.
  EXPECT_EQ(wind->counter.remaining, 0.25f);
  EXPECT_EQ(wind->counter.duration, 0.5f);

  // A force list one shorter than the body's forces: the points are restored, the forces keep
  // their own state.
  const auto placed = LoadBody(oneWind, nullptr, "effects/flag.sbd", vfx::SoftbodyFrame::kPlaced,
                               vfx::SoftbodyCacheUse::kApply);
  const SFXSoftbody::POINT* corner = placed->GetPoint(2, 2);
  // The unfixed record starts from (0, 0), so its position is the whole move: 0.02 in y.
  EXPECT_NEAR(corner->position.y, corner->startPosition.y + 0.02f, 1e-6f);
  EXPECT_EQ(WindOf(*placed, 0)->force, 0.05f);
  EXPECT_EQ(WindOf(*placed, 0)->counter.duration, 3.0f);

  // Without the cache, or for a name it does not hold, the start time runs instead.
  const auto ignored = LoadBody(oneWind, nullptr, "effects/flag.sbd", vfx::SoftbodyFrame::kLocal,
                                vfx::SoftbodyCacheUse::kIgnore);
  // With the cache ignored, the 2 s are simulated: the middle point does not have the recorded
  // speed, and the free corner has left its start.
  EXPECT_NE(ignored->GetPoint(1, 1)->velocity, Vec2(0.1f, -0.2f));
  EXPECT_NE(ignored->GetPoint(2, 2)->position, ignored->GetPoint(2, 2)->startPosition);
  // Apply reports false for a name that has no entry, which is how a caller can tell that nothing
  // was restored.
  EXPECT_FALSE(SFXSoftbodyCache::Instance().Apply(*ignored, "effects/other.sbd"));
}

TEST_F(SoftbodyTest, AWindStateIsWrittenOnlyDuringAGust) {
  // The calls in this test need no body, so both winds are made without one.
  SFXSoftbodyForceWind wind(nullptr);
  wind.durationRange = Vec2(2.0f, 2.0f);
  wind.accelerationRange = Vec2(0.3f, 0.3f);
  // Draws the gust from the ranges, so these must be set first. With equal ends it is 2 s long
  // with a force of 0.3.
  wind.Reset();
  wind.Update(0.5f);
  // Starts with an entry of its own, as a set that is used again would.
  num::ParamSet state("stale[1]");
  wind.WriteState(state);
  SFXSoftbodyForceWind copy(nullptr);
  copy.ReadState(state);
  EXPECT_TRUE(copy.active);
  EXPECT_FLOAT_EQ(copy.force, 0.3f);
  // 2 s less the 0.5 s already run leaves 1.5 s.
  EXPECT_FLOAT_EQ(copy.counter.remaining, 1.5f);
  EXPECT_FLOAT_EQ(copy.counter.duration, 2.0f);
  // In a pause nothing is written, and an empty state changes nothing.
  wind.Update(2.0f);
  ASSERT_FALSE(wind.active);
  wind.WriteState(state);
  // The set still held the gust written earlier, so a count of zero shows that WriteState empties
  // it even when it has nothing to write.
  EXPECT_EQ(state.Count(), 0u);
  // A value that neither the wind nor the state has, so any change made by the read would show.
  copy.force = 0.9f;
  copy.ReadState(state);
  EXPECT_EQ(copy.force, 0.9f);
  // A force that is not a number is kept.
  copy.ReadState(num::ParamSet("Force['x'], Progress[(0.1, 0.2)]"));
  EXPECT_EQ(copy.force, 0.9f);
  EXPECT_FLOAT_EQ(copy.counter.remaining, 0.1f);
}

}  // namespace
