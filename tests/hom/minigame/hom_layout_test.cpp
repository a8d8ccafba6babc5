// The layout file: reading with its defaults, scaling and UID numbering, the links, paths and
// volumes it names, and writing it back.
#include "hom/minigame/hom_layout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/spline2d.h"
#include "script/state_cache.h"
#include "tests/support/data_folder.h"
#include "tests/support/file_permissions.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMLayout;
using hom::HOMLayoutWaypoint;

// A game folder of the test's own with a layout made for a room-less layout.
class HOMLayoutFileTest : public ::testing::Test {
 protected:
  // The same path is used for each text, so a second call overwrites the file and loads it into
  // the same layout. Messages in the log name this path.
  bool LoadText(const std::string& text) {
    data_.Write("layouts/test.lua", text);
    return layout_.Load("layouts/test.lua");
  }
  // UIDs in list order, so a comparison checks the order as well as the numbers.
  std::vector<int> Uids() const {
    std::vector<int> uids;
    for (const HOMLayoutWaypoint* waypoint : layout_.GetWaypoints()) uids.push_back(waypoint->uid);
    return uids;
  }
  static std::vector<int> PathUids(const hom::HOMLayoutPath& path) {
    std::vector<int> uids;
    for (const HOMLayoutWaypoint* point : path.points) uids.push_back(point->uid);
    return uids;
  }

  DataFolder data_;
  LogCapture log_;
  // Reading and writing the file needs no room, so none is given.
  HOMLayout layout_{nullptr, hom::OwnsRoom::kNo};
};

TEST_F(HOMLayoutFileTest, AFileOfWaypointsAloneLoadsUnscaledWithTheDefaultsOfAbsentKeys) {
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 3, Pos = { 0.2, 0.7 } }, { UID = 4, Pos = { 0.9, 0.1 }, Type = 2, "
                       "Rot = 30, Radius = 0.04, Layer = 6, Alignment = 1, CustomType = 5 } }"));
  // Without a Settings table the authored size stays 0 by 0, which means no scaling. That is why
  // positions can be compared exactly here.
  EXPECT_EQ(layout_.GetOrigWidth(), 0);
  EXPECT_EQ(layout_.GetOrigHeight(), 0);
  // The path passed to Load becomes the layout's name.
  EXPECT_EQ(layout_.GetName(), "layouts/test.lua");
  EXPECT_EQ(layout_.GetTypeName(), "layout");
  ASSERT_EQ(layout_.GetWaypoints().size(), 2u);
  const HOMLayoutWaypoint& plain = *layout_.GetWaypoints()[0];
  EXPECT_EQ(plain.pos, Vec2(0.2f, 0.7f));
  EXPECT_EQ(plain.type, 0);
  EXPECT_EQ(plain.rot, 0.0f);
  EXPECT_EQ(plain.radius, 0.0f);
  // An absent layer or custom type reads as -1, while type, rotation, radius and alignment default
  // to 0.
  EXPECT_EQ(plain.layer, -1);
  EXPECT_EQ(plain.alignment, 0);
  EXPECT_EQ(plain.customType, -1);
  EXPECT_EQ(plain.layout, &layout_);
  const HOMLayoutWaypoint& full = *layout_.GetWaypoints()[1];
  EXPECT_EQ(full.pos, Vec2(0.9f, 0.1f));
  EXPECT_EQ(full.type, 2);
  EXPECT_EQ(full.rot, 30.0f);
  EXPECT_FLOAT_EQ(full.radius, 0.04f);
  EXPECT_EQ(full.layer, 6);
  EXPECT_EQ(full.alignment, 1);
  EXPECT_EQ(full.customType, 5);
  EXPECT_TRUE(layout_.GetLinks().empty());
  EXPECT_TRUE(layout_.GetPaths().empty());
  EXPECT_TRUE(layout_.GetVolumes().empty());
}

TEST_F(HOMLayoutFileTest, AFileAuthoredForAnotherSizeIsScaledAboutTheCentreExceptItsRadii) {
  ASSERT_TRUE(LoadText(R"(
Settings = { OrigWidth = 1024, OrigHeight = 768 }
Waypoints = { { UID = 1, Pos = { 0.1, 0.3 }, Radius = 0.05 } }
Volumes = { { From = { 0.0, 0.2 }, To = { 1.0, 0.6 }, Type = 2 } })"));
  EXPECT_EQ(layout_.GetOrigWidth(), 1024);
  EXPECT_EQ(layout_.GetOrigHeight(), 768);
  // Only the width differs from the 1366 by 768 reference, by a factor of about 0.75. An x of 0.1
  // moves towards the centre, 0.5 - 0.4 * 0.75, to about 0.2, and y stays. A volume over the full
  // width shrinks to about 0.125 to 0.875.
  const float e = 1024.0f / 1366.0f;
  const auto scaled = [e](float x) { return 0.5f + (x - 0.5f) * e; };
  const HOMLayoutWaypoint& waypoint = *layout_.GetWaypoints()[0];
  EXPECT_NEAR(waypoint.pos.x, scaled(0.1f), 1e-6f);
  EXPECT_NEAR(waypoint.pos.y, 0.3f, 1e-6f);
  // A radius is taken over as written.
  EXPECT_FLOAT_EQ(waypoint.radius, 0.05f);
  ASSERT_EQ(layout_.GetVolumes().size(), 1u);
  const hom::HOMLayoutVolume& volume = *layout_.GetVolumes()[0];
  EXPECT_NEAR(volume.min.x, scaled(0.0f), 1e-6f);
  EXPECT_NEAR(volume.max.x, scaled(1.0f), 1e-6f);
  EXPECT_NEAR(volume.min.y, 0.2f, 1e-6f);
  EXPECT_NEAR(volume.max.y, 0.6f, 1e-6f);
  EXPECT_EQ(volume.type, 2);
  // The reference size itself scales nothing.
  ASSERT_TRUE(LoadText("Settings = { OrigWidth = 1366, OrigHeight = 768 } Waypoints = { { Pos = { 0.1, 0.3 } } }"));
  EXPECT_EQ(layout_.GetWaypoints()[0]->pos, Vec2(0.1f, 0.3f));
}

TEST_F(HOMLayoutFileTest, ZeroUidsAreNumberedAfterTheHighestAndLayerZeroReadsAsNone) {
  // The highest UID given is 5, so the waypoints with a zero or absent UID get 6 and 7 in file
  // order. This needs the whole list to be known first: numbering while reading could hand out a
  // UID that a later entry uses.
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 5, Layer = 0 }, { UID = 0, Layer = 2 }, { UID = 2 }, {} }"));
  EXPECT_EQ(Uids(), (std::vector<int>{5, 6, 2, 7}));
  // Despite its name this is the last UID handed out; the next new waypoint gets one more.
  EXPECT_EQ(layout_.GetNextUID(), 7);
  // A layer written as 0 is treated like an absent one and becomes -1.
  EXPECT_EQ(layout_.GetWaypoints()[0]->layer, -1);
  EXPECT_EQ(layout_.GetWaypoints()[1]->layer, 2);
  EXPECT_EQ(layout_.GetWaypoints()[2]->layer, -1);
}

TEST_F(HOMLayoutFileTest, UidsBeyondTheBoundAreRefusedAndNumberedAnewWithOneLineEach) {
  const struct {
    const char* waypoints;
    std::vector<int> uids;
    int lines;
  } cases[] = {
      // The next unnumbered waypoint would have overflowed past the largest int.
      {"{ UID = 2147483647 }, {}", {1, 2}, 1},
      {"{ UID = -2147483648 }, { UID = 4 }", {5, 4}, 1},
      {"{ UID = 1e300 }, { UID = 16777216 }, {}", {16777217, 16777216, 16777218}, 1},
      {"{ UID = 3 }, {}", {3, 4}, 0},
  };
  // A refused UID is treated as zero and numbered after the highest accepted one, so -2147483648
  // beside 4 becomes 5. The bound itself is accepted, and numbering goes on past it from 16777216
  // to 16777217. The last row starts again from 3 in the same layout, so the counter comes from
  // the file and not from the load before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waypoints);
    // A capture for each row, so that the counts do not include lines from earlier rows.
    LogCapture log;
    ASSERT_TRUE(LoadText(std::string("Waypoints = { ") + c.waypoints + " }"));
    EXPECT_EQ(Uids(), c.uids);
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), c.lines);
    // The message names the waypoint by its place in the file, counted from 1, since its UID is
    // the very value refused.
    EXPECT_EQ(log.Count(MSG_BADDATA, "layouts/test.lua: waypoint 1: \"UID\""), c.lines);
  }
}

TEST_F(HOMLayoutFileTest, HostileWaypointNumbersAreClampedWithOneLineEach) {
  const struct {
    const char* keys;
    int type, layer, customType;
    Vec2 pos;
    float rot;
    const char* line;
  } cases[] = {
      // The links and node-path games draw their lines and paths one layer above a waypoint's.
      {"Layer = 2147483647", 0, num::kMaxDataId, -1, Vec2(), 0.0f,
       "layouts/test.lua: waypoint 1: \"Layer\" 2147483647 is outside -16777216 to 16777216; using 16777216"},
      {"Layer = -2147483648", 0, -num::kMaxDataId, -1, Vec2(), 0.0f, "\"Layer\" -2147483648 is outside"},
      {"Type = 2147483647", num::kMaxDataId, -1, -1, Vec2(), 0.0f, "\"Type\" 2147483647 is outside"},
      {"CustomType = -1e300", 0, -1, -num::kMaxDataId, Vec2(), 0.0f, "\"CustomType\""},
      {"Pos = { 1e30, -1e30 }", 0, -1, -1, Vec2(1.0e4f, -1.0e4f), 0.0f,
       "\"Pos\" (1e+30, -1e+30) is outside -10000 to 10000; using (10000, -10000)"},
      {"Rot = 1/0", 0, -1, -1, Vec2(), 0.0f, "\"Rot\" inf is outside"},
  };
  // Finite numbers are pulled to the nearer bound, unlike UIDs, which are refused. An infinite
  // rotation has no useful bound and reads as 0. The keys not named in a row keep their defaults,
  // so one bad value does not spoil the rest of the waypoint.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    LogCapture log;
    ASSERT_TRUE(LoadText(std::string("Waypoints = { { UID = 1, ") + c.keys + " } }"));
    ASSERT_EQ(layout_.GetWaypoints().size(), 1u);
    const HOMLayoutWaypoint& waypoint = *layout_.GetWaypoints()[0];
    EXPECT_EQ(waypoint.type, c.type);
    EXPECT_EQ(waypoint.layer, c.layer);
    EXPECT_EQ(waypoint.customType, c.customType);
    EXPECT_EQ(waypoint.pos, c.pos);
    EXPECT_EQ(waypoint.rot, c.rot);
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log.Count(MSG_BADDATA, c.line), 1);
  }
}

TEST_F(HOMLayoutFileTest, AHostileAuthoredSizeIsClampedSoThatTheScaleStaysFinite) {
  LogCapture log;
  ASSERT_TRUE(LoadText("Settings = { OrigWidth = 2147483647, OrigHeight = 768 }\n"
                       "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 } } }"));
  // The width is clamped to 65536, which makes the scale about 48. The waypoint sits on the
  // centre, which a finite scale leaves in place: 0.5 + 0 * 48 is 0.5. With an infinite scale the
  // product would not be a number.
  EXPECT_EQ(layout_.GetOrigWidth(), 65536);
  EXPECT_EQ(log.Count(MSG_BADDATA, "layouts/test.lua: Settings: \"OrigWidth\" 2147483647 is outside 0 to 65536"), 1);
  EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
  EXPECT_EQ(layout_.GetWaypoints()[0]->pos, Vec2(0.5f, 0.5f));
}

TEST_F(HOMLayoutFileTest, APathAcrossTenThousandScreensSamplesItsSplineWithinTheCachesBound) {
  LogCapture log;
  // 10000 is the bound for positions and still accepted, so this is the longest straight path
  // along one axis from the origin that a file can ask for.
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 1, Pos = { 0, 0 } }, { UID = 2, Pos = { 10000, 0 } } }\n"
                       "Paths = { { PathPoints = { 1, 2 } } }"));
  ASSERT_EQ(layout_.GetPaths().size(), 1u);
  math::SplineCache2D* spline = layout_.GetPaths()[0]->spline.get();
  ASSERT_NE(spline, nullptr);
  // The sample count is held at the cache's limit instead of growing with the length of the path,
  // and the cut is reported once.
  EXPECT_LE(spline->GetSampleCount(), math::SplineCache2D::kMaxCacheSamples);
  EXPECT_EQ(log.Count(MSG_BADDATA, "Spline cache"), 1);
}

TEST_F(HOMLayoutFileTest, LinksNamingUnknownOrTheSameWaypointAreSkippedWithAWarning) {
  ASSERT_TRUE(LoadText(R"(
Waypoints = { { UID = 1 }, { UID = 2 }, { UID = 3 } }
Links = {
  { LinkFrom = 1, LinkTo = 2, OneWay = 1, IsTagged = 1 },
  { LinkFrom = 2, LinkTo = 2 },
  { LinkFrom = 3, LinkTo = 9 },
  { LinkFrom = 0, LinkTo = 3 },
  { LinkFrom = 3, LinkTo = 1, OneWay = false },
  "not a table",
})"));
  // The first and the fifth entry survive, in file order. A flag may be a number or a boolean, and
  // an absent one is false. The text entry is passed over and the reading goes on after it.
  ASSERT_EQ(layout_.GetLinks().size(), 2u);
  const hom::HOMLayoutLink& first = *layout_.GetLinks()[0];
  EXPECT_EQ(first.from->uid, 1);
  EXPECT_EQ(first.to->uid, 2);
  EXPECT_TRUE(first.oneWay);
  EXPECT_TRUE(first.tagged);
  const hom::HOMLayoutLink& second = *layout_.GetLinks()[1];
  EXPECT_EQ(second.from->uid, 3);
  EXPECT_FALSE(second.oneWay);
  EXPECT_FALSE(second.tagged);
  // One message serves both reasons: a link from a waypoint to itself, and one to a UID that is
  // not in the file.
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_layout", "Could not load links 2, 2 from layout layouts/test.lua !!!"));
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_layout", "Could not load links 3, 9 from layout layouts/test.lua !!!"));
  // The zero UID is skipped without a word.
  EXPECT_EQ(log_.Count("Could not load links"), 2);
}

TEST_F(HOMLayoutFileTest, PathsKeepTheirKnownPointsOnceAndDropWhatIsLeftTooShort) {
  ASSERT_TRUE(LoadText(R"(
Waypoints = { { UID = 1, Pos = { 0.1, 0.1 } }, { UID = 2, Pos = { 0.5, 0.1 } }, { UID = 3, Pos = { 0.5, 0.5 } } }
Paths = {
  { PathPoints = { 1, 2, 1, 9 }, Linear = 1, Closed = 1 },
  { PathPoints = { 3, 9 } },
  { 3, 2, "x", 0 },
  { PathPoints = "none" },
})"));
  // The repeated 1 and the unknown 9 leave the first path with two points. The second keeps just
  // one point and is dropped. The last has no table under PathPoints, so the entry itself is read
  // as the array, and it holds no points.
  ASSERT_EQ(layout_.GetPaths().size(), 2u);
  const hom::HOMLayoutPath& first = *layout_.GetPaths()[0];
  EXPECT_EQ(PathUids(first), (std::vector<int>{1, 2}));
  EXPECT_TRUE(first.linear);
  EXPECT_TRUE(first.closed);
  // An entry without a PathPoints table is the array itself.
  const hom::HOMLayoutPath& bare = *layout_.GetPaths()[1];
  EXPECT_EQ(PathUids(bare), (std::vector<int>{3, 2}));
  EXPECT_FALSE(bare.linear);
  // The splines are built once the file is read.
  ASSERT_NE(first.spline, nullptr);
  // The spline takes its kind and its closed state from the path's flags; a path without Linear
  // gets a Catmull-Rom curve.
  EXPECT_EQ(first.spline->kind, math::SPLINE_LINEAR);
  EXPECT_TRUE(first.spline->closed);
  EXPECT_EQ(bare.spline->kind, math::SPLINE_CATMULL_ROM);
}

TEST_F(HOMLayoutFileTest, BrokenOrMissingFilesAndBrokenEntriesGiveDefaultsOrAnEmptyLayout) {
  // A good file first, so that the cases below also show that a load that fails empties the layout
  // instead of leaving the old content.
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 1 }, { UID = 2 } } Volumes = { { From = { 0, 0 }, To = { 1, 1 } } }"));
  ASSERT_EQ(layout_.GetWaypoints().size(), 2u);
  const struct {
    const char* what;
    const char* text;
    bool loads;
    size_t waypoints;
    size_t volumes;
  } cases[] = {
      {"missing file", nullptr, false, 0, 0},
      {"broken Lua", "Waypoints = { {", false, 0, 0},
      {"tables of the wrong kind", "Settings = 4 Waypoints = 'x' Links = 1 Paths = true Volumes = 'y'", true, 0, 0},
      {"positions that are not two numbers", "Waypoints = { { UID = 1, Pos = { 'a' } }, { Pos = 7, Rot = 'r' } }",
       true, 2, 0},
      {"a volume of zero size", "Volumes = { { From = { 0.3, 0.3 }, To = { 0.3, 0.3 } }, { From = 2 } }", true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A null text stands for the missing file: nothing is written and a path that does not exist
    // is loaded.
    if (c.text) {
      EXPECT_EQ(LoadText(c.text), c.loads);
    } else {
      EXPECT_FALSE(layout_.Load("layouts/none.lua"));
    }
    EXPECT_EQ(layout_.GetWaypoints().size(), c.waypoints);
    EXPECT_EQ(layout_.GetVolumes().size(), c.volumes);
    // A position or rotation of the wrong kind costs only that value; the waypoint stays, with
    // zero in its place. A volume whose From is a number has both corners at zero, so it has no
    // size and is dropped.
    for (const HOMLayoutWaypoint* waypoint : layout_.GetWaypoints()) {
      EXPECT_EQ(waypoint->pos, Vec2());
      EXPECT_EQ(waypoint->rot, 0.0f);
    }
  }
  // Names that climb out of the game folder are refused.
  for (const char* path : {"../layouts/test.lua", "/tmp/test.lua", "layouts/../../test.lua"}) {
    // A path with a parent step is refused even when the step comes in the middle, and so is an
    // absolute one.
    EXPECT_FALSE(layout_.Load(path)) << path;
    EXPECT_TRUE(layout_.GetWaypoints().empty());
  }
}

// Two waypoints (one with a radius), a one-way tagged link, a linear closed path through both and
// a volume.
void FillSample(HOMLayout& layout) {
  // In a layout that has handed out no UIDs yet, these two become 1 and 2, the numbers the
  // expected text uses. The arguments after the position are type, rotation, layer and custom
  // type.
  HOMLayoutWaypoint* a = layout.CreateWaypoint(Vec2(0.25f, 0.5f), 2, 45.0f, 3, -1);
  a->alignment = 1;
  HOMLayoutWaypoint* b = layout.CreateWaypoint(Vec2(0.75f, 0.5f), 0, 0.0f, -1, 4);
  b->radius = 0.05f;
  layout.AddLink(a, b, true)->tagged = true;
  hom::HOMLayoutPath* path = layout.CreatePath(a);
  layout.AddWaypointToPath(path, b);
  path->linear = true;
  path->closed = true;
  // The splines depend on the two flags, so they are rebuilt after the flags are set.
  layout.RebuildPathSplines(nullptr);
  // The corners are passed in the wrong order on purpose of the check: the volume sorts them, so
  // its minimum is (0.1, 0.2) and its maximum (0.6, 0.9).
  layout.AddVolume(Vec2(0.6f, 0.9f), Vec2(0.1f, 0.2f), 1);
}

// The exact bytes Save writes for FillSample, including the blanks after braces. Numbers have six
// decimals, the size is the reference size, and paths and links name waypoints by UID. The Radius
// line appears only for the waypoint that has one. A change to the format in Save has to be made
// here too.
constexpr const char* kSampleText =
    "Settings = \n"
    "{ \n"
    "   OrigWidth = 1366,\n"
    "   OrigHeight = 768,\n"
    "}\n\n"
    "Waypoints = \n"
    "{ \n"
    "   { \n"
    "      UID = 1,\n"
    "      Pos = { 0.250000, 0.500000 },\n"
    "      Type = 2,\n"
    "      Rot = 45.000000,\n"
    "      Layer = 3,\n"
    "      Alignment = 1,\n"
    "      CustomType = -1,\n"
    "   }, \n"
    "   { \n"
    "      UID = 2,\n"
    "      Pos = { 0.750000, 0.500000 },\n"
    "      Type = 0,\n"
    "      Rot = 0.000000,\n"
    "      Layer = -1,\n"
    "      Alignment = 0,\n"
    "      CustomType = 4,\n"
    "      Radius = 0.050000,\n"
    "   }, \n"
    "}\n\n"
    "Links = \n"
    "{ \n"
    "   { \n"
    "      LinkFrom = 1,\n"
    "      LinkTo = 2,\n"
    "      OneWay = 1,\n"
    "      IsTagged = 1,\n"
    "   }, \n"
    "}\n\n"
    "Paths = \n"
    "{ \n"
    "   { \n"
    "      Linear = 1,\n"
    "      Closed = 1,\n"
    "      PathPoints = \n"
    "      { \n"
    "         1,\n"
    "         2,\n"
    "      }, \n"
    "   }, \n"
    "}\n\n"
    "Volumes = \n"
    "{ \n"
    "   { \n"
    "      From = { 0.100000, 0.200000 },\n"
    "      To = { 0.600000, 0.900000 },\n"
    "      Type = 1,\n"
    "   }, \n"
    "}\n\n";

TEST_F(HOMLayoutFileTest, SaveWritesTheFiveTablesExactly) {
  FillSample(layout_);
  // A path too short to write.
  layout_.CreatePath(layout_.GetWaypoints()[0]);
  // Save does not create folders, so the target folder has to exist first.
  std::filesystem::create_directories("layouts");
  ASSERT_TRUE(layout_.Save("layouts/sample.lua"));
  // Saving under a path renames the layout to it, as loading does.
  EXPECT_EQ(layout_.GetName(), "layouts/sample.lua");
  // The path of one point leaves no trace in the text; a file with it would lose it on reading
  // anyway.
  EXPECT_EQ(ReadFileBytes("layouts/sample.lua"), kSampleText);
}

TEST_F(HOMLayoutFileTest, ASavedLayoutReadsBackTheSameEvenUnderADecimalCommaLocale) {
  std::filesystem::create_directories("layouts");
  FillSample(layout_);
  // A radius too small to write reads back as none.
  layout_.CreateWaypoint(Vec2(0.5f, 0.125f), 7, -90.0f, 0, 2)->radius = 0.000005f;
  // A null locale only asks for the current one. The result is copied into a string because later
  // setlocale calls may overwrite the buffer it points to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // Null means that the locale is not installed; the current one then stays in force and the test
  // goes on with it.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // Only the save runs under the comma. A position written as 0,250000 would be read by Lua as two
  // numbers, so Save has to write points whatever the locale is.
  const bool saved = layout_.Save("layouts/round.lua");
  // Restored before the result is asserted, because a failed ASSERT leaves the test at once and
  // would carry the locale into the tests that follow.
  std::setlocale(LC_NUMERIC, previous.c_str());
  ASSERT_TRUE(saved);
  if (!comma) std::printf("no decimal-comma locale here: the round trip runs in the C locale\n");

  // A second layout, so that nothing compared below can be left over from the one that was saved.
  HOMLayout read(nullptr, hom::OwnsRoom::kNo);
  ASSERT_TRUE(read.Load("layouts/round.lua"));
  ASSERT_EQ(read.GetWaypoints().size(), layout_.GetWaypoints().size());
  for (size_t i = 0; i < read.GetWaypoints().size(); ++i) {
    SCOPED_TRACE(i);
    const HOMLayoutWaypoint& was = *layout_.GetWaypoints()[i];
    const HOMLayoutWaypoint& is = *read.GetWaypoints()[i];
    EXPECT_EQ(is.uid, was.uid);
    EXPECT_EQ(is.type, was.type);
    EXPECT_NEAR(is.pos.x, was.pos.x, 1e-6f);
    EXPECT_NEAR(is.pos.y, was.pos.y, 1e-6f);
    EXPECT_FLOAT_EQ(is.rot, was.rot);
    // The one asymmetry: a layer of 0 is written as 0 and read as none.
    EXPECT_EQ(is.layer, was.layer == 0 ? -1 : was.layer);
    EXPECT_EQ(is.alignment, was.alignment);
    EXPECT_EQ(is.customType, was.customType);
  }
  EXPECT_FLOAT_EQ(read.GetWaypoints()[1]->radius, 0.05f);
  EXPECT_EQ(read.GetWaypoints()[2]->radius, 0.0f);
  // The counter is not in the file; it follows from the highest UID read, which is 3.
  EXPECT_EQ(read.GetNextUID(), 3);
  ASSERT_EQ(read.GetLinks().size(), 1u);
  EXPECT_TRUE(read.GetLinks()[0]->oneWay);
  EXPECT_TRUE(read.GetLinks()[0]->tagged);
  // Compared by address: the link refers to the waypoint object of the layout that was read, not
  // to a copy.
  EXPECT_EQ(read.GetLinks()[0]->from, read.FindWaypoint(1));
  ASSERT_EQ(read.GetPaths().size(), 1u);
  EXPECT_EQ(PathUids(*read.GetPaths()[0]), (std::vector<int>{1, 2}));
  EXPECT_TRUE(read.GetPaths()[0]->linear);
  EXPECT_TRUE(read.GetPaths()[0]->closed);
  ASSERT_EQ(read.GetVolumes().size(), 1u);
  // The file carries the reference size, so reading it back does not scale the volume.
  EXPECT_EQ(read.GetVolumes()[0]->min, Vec2(0.1f, 0.2f));
  EXPECT_EQ(read.GetVolumes()[0]->max, Vec2(0.6f, 0.9f));
  EXPECT_EQ(read.GetVolumes()[0]->type, 1);
}

TEST_F(HOMLayoutFileTest, TheNextLoadAfterASaveSeesTheNewTextEvenWithTheScriptCacheOn) {
  script::StateCache& cache = script::StateCache::Instance();
  cache.Enable();
  // This load puts the script for the path into the cache. If Save left that entry alone, the load
  // after it would give the old text with UID 9 and nothing else.
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 9 } }"));
  ASSERT_EQ(Uids(), std::vector<int>{9});
  layout_.CreateWaypoint(Vec2(0.5f, 0.5f), 0, 0.0f, -1, -1);
  ASSERT_TRUE(layout_.Save("layouts/test.lua"));
  ASSERT_TRUE(layout_.Load("layouts/test.lua"));
  EXPECT_EQ(Uids(), (std::vector<int>{9, 10}));
  // The cache is shared by the whole process, so it is put back before other tests use it.
  cache.Reset();
}

TEST_F(HOMLayoutFileTest, AFileThatCannotBeWrittenIsAnErrorAndKeepsTheLayout) {
  FillSample(layout_);
  // The folder is missing and is not created. The layout in memory is kept, so the caller can try
  // again under another path.
  EXPECT_FALSE(layout_.Save("no_such_folder/sample.lua"));
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "hom_layout", "Unable to save layout file no_such_folder/sample.lua!"));
  EXPECT_EQ(layout_.GetWaypoints().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists("no_such_folder/sample.lua"));
}

TEST_F(HOMLayoutFileTest, ClearEmptiesEverythingButKeepsTheNameAndTheLastUid) {
  ASSERT_TRUE(LoadText("Waypoints = { { UID = 4 }, { UID = 6 } } Links = { { LinkFrom = 4, LinkTo = 6 } }"));
  EXPECT_TRUE(layout_.Clear());
  EXPECT_TRUE(layout_.GetWaypoints().empty());
  EXPECT_TRUE(layout_.GetLinks().empty());
  // The counter survives, so the next waypoint gets 7 and a UID used before Clear does not come
  // back for a different waypoint.
  EXPECT_EQ(layout_.GetNextUID(), 6);
  EXPECT_EQ(layout_.GetName(), "layouts/test.lua");
  EXPECT_EQ(layout_.CreateWaypoint(Vec2(), 0, 0.0f, -1, -1)->uid, 7);
}

}  // namespace
