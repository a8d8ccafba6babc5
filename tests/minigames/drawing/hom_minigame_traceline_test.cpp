// The trace-line game: paths built from the item list, their sampling (spline paths along their
// length, links end to end), the brush sizes, the segment scoring with its ratios, stroke limit
// and closing test, the pause between paths, the outside win, hints, the debug drawing, the
// "traceline" snapshot and the data faults it logs.
#include "minigames/drawing/hom_minigame_traceline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/minigames/drawing/draw_game_fixture.h"
#include "tests/support/byte_image.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_minigame_save.h"
#include "vfx/particles/particle.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMMinigameTraceLine;

// The sampling step of the 4-pixel brush on the 1366-pixel screen: 8 pixels.
constexpr float kStep = 8.0f / 1366.0f;

// Four decimals are fine enough to tell neighbouring targets apart: a step is about 0.0059 and the
// shortest link 0.004, so the text can stand in for a position when calls are compared.
std::string At(const Vec2& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f,%.4f", p.x, p.y);
  return text;
}

// What the recording item animation was asked, as "command <name>[ <x,y>]", "showat <item>" and
// "hideat <item>"; it takes over no item.
Lines& TraceAnimCalls() {
  // One list lives for the whole process and is shared by all game instances, so it carries over
  // from test to test unless emptied. The fixture's constructor empties it, and tests empty it
  // again just before the calls they want to count.
  static Lines calls;
  return calls;
}

class RecordingTraceAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new RecordingTraceAnim(game); }
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool ShowItemAt(hom::HOMItem* item, const Vec2*) override {
    TraceAnimCalls().push_back("showat " + item->GetName());
    return false;
  }
  bool HideItemAt(hom::HOMItem* item, const Vec2*) override {
    TraceAnimCalls().push_back("hideat " + item->GetName());
    return false;
  }
  bool Command(const std::string& command, int, void* data) override {
    // Any data pointer is read as a Vec2, whatever the command. A command that passed another type
    // here would be misread, so this double fits only as long as positions are the sole data sent.
    TraceAnimCalls().push_back("command " + command + (data ? " " + At(*static_cast<const Vec2*>(data)) : ""));
    return true;
  }
};

// The game journalling its wrong reports and round ends as "wrong <item|none>" and
// "round over <last> <sound>".
class JournalTraceLine : public HOMMinigameTraceLine {
 public:
  // The journal is borrowed, not owned, and is written from virtual calls, so it has to outlive
  // the game.
  JournalTraceLine(hom::HOMRoom* room, Lines* journal) : HOMMinigameTraceLine(room), journal_(journal) {}
  // The entry is written before the call goes on to the base class, so that anything the base call
  // triggers is journalled after its cause.
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + (item ? item->GetName() : std::string("none")));
    HOMMinigameTraceLine::OnItemWrong(item);
  }
  void OnRoundOver(bool last, bool playSound) override {
    journal_->push_back("round over " + std::to_string(last) + " " + std::to_string(playSound));
    HOMMinigameTraceLine::OnRoundOver(last, playSound);
  }

 private:
  Lines* journal_;
};

// A layout of one link holding count target points, sloping down from (0.05, 0.05) so that up to
// about 220 of them stay on the screen.
std::string LinkLayout(int count) {
  // The extra half step keeps the count away from a rounding edge. For 30 points the link is 29.5
  // steps long, which is cut into 29 whole parts and so gives 30 points; a length of exactly 29
  // steps could fall to 28 parts through float error.
  const float length = (static_cast<float>(count) - 0.5f) * kStep;
  const float dx = std::min(length, 0.9f);
  // Up to 0.9 the link is level; beyond that the rest of the length goes into the drop. For 220
  // points the length is about 1.286, so dy is about 0.918 and the end lies at y = 0.968. For 1000
  // points the end is far below the screen, which is harmless where just the counts are read. The
  // max keeps the root's argument from going below zero.
  const float dy = std::sqrt(std::max(0.0f, length * length - dx * dx));
  char text[256];
  std::snprintf(text, sizeof text,
                "Waypoints = { { UID = 1, Pos = { 0.05, 0.05 } }, { UID = 2, Pos = { %.7f, %.7f } } }\n"
                "Links = { { LinkFrom = 1, LinkTo = 2 } }",
                0.05f + dx, 0.05f + dy);
  return text;
}

// Three pictures over three paths ("paths": a spline path of 200 target points, three links, the
// spline again), and lists of one path each; the game is "trace", its item animation records.
class TraceLineTest : public DrawGameTest {
 protected:
  TraceLineTest() {
    record_ = hom::MinigameInfo();
    record_.Name = "trace";
    record_.Type = "traceline";
    record_.CustomData = "lines/ink.png";
    record_.ItemList = "paths";
    record_.ItemAnim = "trace_anim";
    hom::HOMMinigameItemAnimFactory::Instance().Register(&RecordingTraceAnim::Make, "trace_anim", true);
    TraceAnimCalls().clear();
    // The spline: 0.8 across, then down, 199.5 steps long in all.
    const float down = 199.5f * kStep - 0.8f;
    char spline[512];
    std::snprintf(spline, sizeof spline,
                  "Waypoints = { { UID = 1, Pos = { 0.1, 0.2 } }, { UID = 2, Pos = { 0.9, 0.2 } },"
                  " { UID = 3, Pos = { 0.9, %.7f } } }\n"
                  "Paths = { { PathPoints = { 1, 2, 3 }, Linear = 1 } }\n"
                  "Volumes = { { From = { 0, 0 }, To = { 0.5, 1 }, Type = 1 } }",
                  0.2f + down);
    data_.Write("layouts/spline.lua", spline);
    // Links of 0.004 (shorter than the step), 0.1 and 0.2.
    data_.Write("layouts/links.lua",
                "Waypoints = { { UID = 1, Pos = { 0.1, 0.8 } }, { UID = 2, Pos = { 0.104, 0.8 } },"
                " { UID = 3, Pos = { 0.2, 0.8 } }, { UID = 4, Pos = { 0.3, 0.8 } }, { UID = 5, Pos = { 0.5, 0.8 } } }\n"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 3, LinkTo = 4 }, { LinkFrom = 4, LinkTo = 5 } }");
    for (int count : {30, 215, 220, 1000}) {
      data_.Write("layouts/line" + std::to_string(count) + ".lua", LinkLayout(count));
    }
    data_.Write("layouts/huge.lua",
                "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 } }, { UID = 2, Pos = { 1e30, 0.5 } } }\n"
                "Links = { { LinkFrom = 1, LinkTo = 2 } }");
    data_.Write("layouts/empty.lua", "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 } } }");
    data_.Write("layouts/point.lua",
                "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 } }, { UID = 2, Pos = { 0.5, 0.5 } } }\n"
                "Links = { { LinkFrom = 1, LinkTo = 2 } }");
    // Entries sharing a Name form one list. "paths" has three, "broken" has four with a different
    // fault in each, and the loop below adds a list of one entry per layout, named after that
    // layout and showing pic_a.
    std::string lists = "{ { Name = 'paths', Item = 'pic_a', CustomData = 'spline' },"
                        " { Name = 'paths', Item = 'pic_b', CustomData = 'links' },"
                        " { Name = 'paths', Item = 'pic_c', CustomData = 'spline' },"
                        " { Name = 'broken', Item = 'pic_a' },"
                        " { Name = 'broken', Item = 'pic_gone', CustomData = 'spline' },"
                        " { Name = 'broken', Item = 'pic_b', CustomData = 'nowhere' },"
                        " { Name = 'broken', Item = 'pic_c', CustomData = 'empty' },";
    for (const char* layout : {"line30", "line215", "line220", "line1000", "links", "point", "huge"}) {
      lists += std::string(" { Name = '") + layout + "', Item = 'pic_a', CustomData = '" + layout + "' },";
    }
    lists_ = data_.Read<hom::ItemListData>(lists + " }");
    // The room tables get a plain pointer to data owned by lists_, so the destructor has to take
    // it back before lists_ goes away.
    hom::RoomTables::UseItemLists(lists_.get());
    // No item is made for 'pic_gone': the "broken" list depends on its absence.
    for (const char* name : {"pic_a", "pic_b", "pic_c"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
      room_.AddItem(std::move(item));
    }
    // A fixed seed makes random choices, such as where hints burst, repeat from run to run.
    CRandSeed(3);
  }
  ~TraceLineTest() override {
    // The game goes first, while the room, the journal and the item lists it was built on still
    // exist. playing_ is a bare pointer to the same game and is cleared with it. The debug drawing
    // is a shared instance, so its circles are dropped to keep them out of the next test.
    trace_.reset();
    playing_ = nullptr;
    hom::RoomTables::UseItemLists(nullptr);
    dd::DDMan::Instance().Clear();
  }

  // Builds and sets up a game without starting it. The former game is destroyed by the assignment,
  // so references from an earlier Make or Start must not be used afterwards. Tests that loop over
  // cases reset record_.Parameters first, so that no case inherits the parameters of the one
  // before.
  JournalTraceLine& Make(const std::string& parameters = std::string()) {
    SetParameters(parameters);
    trace_ = std::make_unique<JournalTraceLine>(&room_, &journal_);
    playing_ = trace_.get();
    // With the unit square as play area, positions in the layouts and positions in the game are
    // the same numbers, which the tests rely on when they compare targets with waypoints.
    trace_->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    trace_->Setup(&record_);
    return *trace_;
  }
  JournalTraceLine& Start(const std::string& parameters = std::string()) {
    Make(parameters).StartGame();
    return *trace_;
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // Reads the path loaded at the moment of the call, so the same index means another place once
  // the game has moved on. The index is not checked and must be below the number of path points.
  Vec2 Target(int index) const {
    const HOMMinigameTraceLine::PATH_POINT& point = trace_->GetPathPoints()[static_cast<size_t>(index)];
    return Vec2(point.x, point.y);
  }
  // One stroke through the target points first..last-1, then through the extra positions.
  void DrawOver(int first, int last, const std::vector<Vec2>& extra = {}) {
    std::vector<Vec2> at;
    for (int i = first; i < last; ++i) at.push_back(Target(i));
    at.insert(at.end(), extra.begin(), extra.end());
    trace_->StartStroke(at.front());
    for (size_t i = 1; i < at.size(); ++i) trace_->AddPoint(at[i], 0.0f);
    trace_->EndStroke(at.back());
  }
  // The whole path drawn with the mouse through the game's ticks, released at the end.
  void TraceWithTheMouse() {
    const int count = static_cast<int>(trace_->GetPathPoints().size());
    Press(Target(0));
    for (int i = 1; i < count; ++i) MoveTo(Target(i));
    Release();
  }
  int Covered() const {
    const auto& points = trace_->GetPathPoints();
    return static_cast<int>(std::count_if(points.begin(), points.end(), [](const auto& p) { return p.covered != 0; }));
  }
  // Prefixes are passed with their trailing space where a position follows, so that one command
  // name cannot match a longer one that begins the same way.
  static int CountCalls(const std::string& prefix) {
    const Lines& calls = TraceAnimCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      return call.compare(0, prefix.size(), prefix) == 0;
    }));
  }
  // Hands over the entries and leaves the journal empty, so that the next check sees just what
  // happened since this one.
  Lines TakeJournal() {
    Lines taken;
    taken.swap(journal_);
    return taken;
  }

  std::unique_ptr<hom::ItemListData> lists_;
  // Declared before trace_, so it is destroyed after the game that holds a pointer to it.
  Lines journal_;
  std::unique_ptr<JournalTraceLine> trace_;
};

// ---- building and sampling ----

TEST_F(TraceLineTest, TheItemListGivesOnePathEachAndTheFirstStartsWithItsPictureAndTargets) {
  JournalTraceLine& game = Start();
  EXPECT_EQ(game.GetPathCount(), 3);
  EXPECT_EQ(game.GetPathIndex(), 0);
  EXPECT_EQ(game.GetRound(), 1);
  EXPECT_FALSE(game.IsLastRound());
  EXPECT_FALSE(game.StartRound(2));
  EXPECT_TRUE(game.IsResettable());
  ASSERT_EQ(game.GetPathPoints().size(), 200u);
  EXPECT_TRUE(Item("pic_a")->IsVisible());
  EXPECT_FALSE(Item("pic_b")->IsVisible());
  EXPECT_FALSE(Item("pic_c")->IsVisible());
  // Every target is announced with its position after the animation's reset.
  EXPECT_EQ(CountCalls("command add "), 200);
  const auto reset = std::find(TraceAnimCalls().begin(), TraceAnimCalls().end(), "command reset_all");
  const auto firstAdd = std::find(TraceAnimCalls().begin(), TraceAnimCalls().end(), "command add " + At(Target(0)));
  // The iterators compare by place in the call list. A missing reset would be end(), which is
  // below nothing, so the check would fail in that case too.
  EXPECT_LT(reset, firstAdd);
  EXPECT_EQ(game.GetMaxPoints(), 1000);
  EXPECT_EQ(game.GetLoopSoundName(), "");
  // Make replaces the first game, so the reference `game` is dead from here on.
  EXPECT_EQ(Make("EnableLoop").GetLoopSoundName(), "trace_loop");
}

TEST_F(TraceLineTest, SplinePointsLieOneStepApartAlongTheCurve) {
  JournalTraceLine& game = Start();
  EXPECT_FLOAT_EQ(game.GetSamplingStep(), kStep);
  EXPECT_EQ(Target(0), Vec2(0.1f, 0.2f));
  // Along the first leg the chord is the distance along the curve; across the corner the two
  // pieces add up to one step.
  for (int i = 1; i < 200; ++i) {
    const Vec2 a = Target(i - 1);
    const Vec2 b = Target(i);
    // The first leg is level, so its points keep y at exactly 0.2 and the second leg keeps x at
    // 0.9, which sorts each pair by leg. The corner comes after 0.8 / kStep = 136.6 steps: target
    // 136 lies 0.6 of a step before it and target 137 lies 0.4 of a step below it, which is the
    // pair handled by the last branch.
    if (b.y == 0.2f) {
      EXPECT_NEAR(b.x - a.x, kStep, 1e-5f) << i;
    } else if (a.x == 0.9f) {
      EXPECT_NEAR(b.y - a.y, kStep, 1e-5f) << i;
    } else {
      EXPECT_NEAR((0.9f - a.x) + (b.y - 0.2f), kStep, 1e-5f) << i;
    }
  }
}

TEST_F(TraceLineTest, ALinkShorterThanTwoBrushWidthsGivesItsEndsAndALongerOneEvenSteps) {
  record_.ItemList = "links";
  JournalTraceLine& game = Start();
  // 0.004 → its two ends; 0.1 → 17 parts; 0.2 → 34 parts.
  ASSERT_EQ(game.GetPathPoints().size(), 2u + 18u + 35u);
  EXPECT_EQ(Target(0), Vec2(0.1f, 0.8f));
  EXPECT_EQ(Target(1), Vec2(0.104f, 0.8f));
  EXPECT_EQ(Target(2), Vec2(0.2f, 0.8f));
  EXPECT_NEAR(Target(19).x, 0.3f, 1e-6f);
  for (int i = 3; i < 20; ++i) EXPECT_NEAR(Target(i).x - Target(i - 1).x, 0.1f / 17.0f, 1e-6f) << i;
  EXPECT_NEAR(Target(20).x, 0.3f, 1e-6f);
  EXPECT_NEAR(Target(54).x, 0.5f, 1e-6f);
  for (int i = 21; i < 55; ++i) EXPECT_NEAR(Target(i).x - Target(i - 1).x, 0.2f / 34.0f, 1e-6f) << i;
}

TEST_F(TraceLineTest, TheBrushIsTheLineSpritesSizeOnTheScreenOnlyWhenAsked) {
  const struct {
    const char* parameters;
    float width, halfHeight;
  } cases[] = {
      {"", 4.0f, 4.0f},
      {"UseSpriteSize", 16.0f, 8.0f},
      {"UseSpriteSize, CorrectThreshold[5]", 16.0f, 8.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    record_.Parameters = num::ParamSet();
    JournalTraceLine& game = Make(c.parameters);
    EXPECT_FLOAT_EQ(game.GetMinPointSpacing(), c.width);
    EXPECT_FLOAT_EQ(game.GetLineHalfWidth(), c.halfHeight);
    EXPECT_FLOAT_EQ(game.GetSamplingStep(), 2.0f * c.width / 1366.0f);
    // The radius is a quarter of the half width plus the threshold, in pixels. With the 4-pixel
    // brush, CorrectThreshold[3] gives 1 + 3 = 4 pixels, half the 8 between targets. Many tests
    // here use that value so that a point drawn on a target covers that target and not its
    // neighbours, making the covered counts exact.
    EXPECT_FLOAT_EQ(game.GetMatchingRadius(), (c.halfHeight * 0.25f + game.GetCorrectThreshold()) / 1366.0f);
  }
}

TEST_F(TraceLineTest, SegmentsHoldFortyPointsATenthOfALongPathOrTheCountAsked) {
  // Without SegmentC the length is the larger of 40 and a tenth of the points, but no more than
  // the points there are: 1000 gives 100, 200 gives 40 rather than 20, and 30 gives 30.
  // SegmentC[n] divides instead: 200 / 4 = 50, while 30 / 100 would be 0 and is raised to 1, so a
  // segment is never empty.
  const struct {
    const char* list;
    const char* parameters;
    size_t points;
    int segment;
  } cases[] = {
      {"line1000", "", 1000u, 100}, {"paths", "", 200u, 40},           {"line30", "", 30u, 30},
      {"paths", "SegmentC[4]", 200u, 50}, {"line30", "SegmentC[100]", 30u, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.parameters);
    record_.ItemList = c.list;
    record_.Parameters = num::ParamSet();
    JournalTraceLine& game = Make(c.parameters);
    EXPECT_EQ(game.GetPathPoints().size(), c.points);
    EXPECT_EQ(game.GetSegmentLength(), c.segment);
  }
}

// ---- scoring ----

TEST_F(TraceLineTest, ATailOfLessThanHalfASegmentIsNotJudgedOnItsOwn) {
  const struct {
    const char* list;
    bool accepted;
  } cases[] = {
      // 200 of 215 covered, a tail of 15: enough overall.
      {"line215", true},
      // 200 of 220, a tail of 20 judged (and wholly uncovered).
      {"line220", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    record_.ItemList = c.list;
    record_.Parameters = num::ParamSet();
    JournalTraceLine& game = Start("CorrectThreshold[3]");
    ASSERT_EQ(game.GetSegmentLength(), 40);
    DrawOver(0, 200);
    EXPECT_EQ(game.CheckSolved(), c.accepted);
    EXPECT_EQ(Covered(), 200);
    // Falling short does not by itself clear the drawing; with no DrawCount given it stays on the
    // screen even for the rejected path.
    EXPECT_FALSE(game.GetPoints().empty());
  }
}

// The limit counts strokes from 0, so the counter reads 1 after the second one. The first
// shortfall, 100 of 200, reports nothing and keeps both points and covering. The second stroke
// brings it to 120, still short with no stroke left, and that is when the mistake is reported and
// all is cleared.
TEST_F(TraceLineTest, WithTwoStrokesAllowedTheFirstShortfallStaysAndTheSecondFails) {
  JournalTraceLine& game = Start("DrawCount[2], CorrectThreshold[3]");
  DrawOver(0, 100);
  EXPECT_FALSE(game.CheckSolved());
  EXPECT_EQ(game.GetPoints().size(), 100u);
  EXPECT_EQ(Covered(), 100);
  EXPECT_TRUE(TakeJournal().empty());

  TraceAnimCalls().clear();
  DrawOver(100, 120);
  EXPECT_EQ(game.GetStrokeCounter(), 1);
  EXPECT_FALSE(game.CheckSolved());
  // The failed round ends with last and playSound both false, which sets it apart from the "0 1"
  // of an accepted path.
  EXPECT_EQ(TakeJournal(), (Lines{"wrong none", "round over 0 0"}));
  EXPECT_TRUE(game.GetPoints().empty());
  EXPECT_EQ(Covered(), 0);
  EXPECT_EQ(CountCalls("command reset_all"), 1);
  // A fresh drawing starts from stroke 0 again.
  DrawOver(0, 200);
  EXPECT_TRUE(game.CheckSolved());
}

TEST_F(TraceLineTest, TheWrongRatiosFailTooMuchDrawingOffThePathOrTooLittleOnASegment) {
  // Drawn points along the bottom, far from the path.
  const auto offPath = [](int count) {
    std::vector<Vec2> points;
    // The row runs from x = 0.05 to at most 0.74 at y = 0.9, while the spline's lowest point is at
    // about y = 0.57, so no point comes near a target. The points are 0.01, nearly 14 pixels,
    // apart, well over the brush's 4-pixel spacing, so each is kept.
    for (int i = 0; i < count; ++i) points.emplace_back(0.05f + 0.01f * static_cast<float>(i), 0.9f);
    return points;
  };
  const struct {
    const char* what;
    const char* parameters;
    int covered;
    int offPoints;
    bool fails;
  } cases[] = {
      {"30 % off the path against 0.2", "DrawnWrongRatio[0.2]", 7, 3, true},
      {"30 % off the path against 0.4", "DrawnWrongRatio[0.4]", 7, 3, false},
      {"a first segment 40 % uncovered against 0.3", "WrongRatio[0.3]", 24, 0, true},
      {"a single segment 25 % uncovered against 0.3", "WrongRatio[0.3], SegmentC[1], CorrectRatio[0.1]", 150, 0,
       false},
      {"every target covered, 26 % off the path against 0.25", "WrongRatio[0.25]", 200, 70, true},
      {"every target covered, 23 % off the path against 0.25", "WrongRatio[0.25]", 200, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Parameters = num::ParamSet();
    JournalTraceLine& game = Start(std::string(c.parameters) + ", CorrectThreshold[3]");
    DrawOver(0, c.covered, offPath(c.offPoints));
    const auto& drawn = game.GetPoints();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(c.covered + c.offPoints));
    // The flags have to be read before CheckSolved, because a failure empties the drawing. A flag
    // of 0 marks a drawn point that lies off the path.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.flag == 0; }), c.offPoints);
    game.CheckSolved();
    EXPECT_EQ(game.GetPoints().empty(), c.fails);
    EXPECT_EQ(TakeJournal(), c.fails ? (Lines{"wrong none", "round over 0 0"}) : Lines{});
  }
}

TEST_F(TraceLineTest, AClosedDrawingMustCrossItselfNearItsEnds) {
  // 50 drawn points: three segments along y = 0.5 from x = 0.3, a detour round above, a segment
  // down across the third (at x = 0.35) and a tail of `tail` points below it. At a ratio of 0.9
  // the first three segments are compared with the last three.
  const auto drawing = [](int tail) {
    std::vector<Vec2> points;
    for (int i = 0; i < 4; ++i) points.emplace_back(0.3f + 0.02f * static_cast<float>(i), 0.5f);
    const std::vector<Vec2> corners = {Vec2(0.38f, 0.5f), Vec2(0.6f, 0.5f), Vec2(0.6f, 0.3f), Vec2(0.35f, 0.3f),
                                       Vec2(0.35f, 0.43f)};
    // The sum is fixed at 50: 4 points at the start, 44 - tail on the detour, 2 for the crossing
    // segment and tail after it. A longer tail thus moves the crossing away from the end without
    // changing the size of the drawing.
    const int detour = 44 - tail;
      float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).Length();
    for (int i = 0; i < detour; ++i) {
      // Spreads the points evenly over the detour's length of 0.8, both ends included. The loop
      // below takes off whole legs until the rest falls within one, and it stays on the last leg
      // even if rounding leaves a little too much. The detour ends at y = 0.43, above the first
      // row, so it does not cross that row itself.
      float along = length * static_cast<float>(i) / static_cast<float>(detour - 1);
      size_t leg = 1;
      while (leg + 1 < corners.size() && along > (corners[leg] - corners[leg - 1]).Length()) {
        along -= (corners[leg] - corners[leg - 1]).Length();
        ++leg;
      }
      const Vec2 from = corners[leg - 1];
      const Vec2 to = corners[leg];
      points.push_back(from + (to - from) * (along / (to - from).Length()));
    }
    // These two points form the crossing segment: it passes y = 0.5 at x = 0.35, inside the third
    // segment, which runs from 0.34 to 0.36. With a tail of 2 it is third from the end; with a
    // tail of 3 it is fourth and out of reach of the comparison.
    points.emplace_back(0.35f, 0.45f);
    points.emplace_back(0.35f, 0.55f);
    for (int i = 1; i <= tail; ++i) points.emplace_back(0.35f, 0.55f + 0.02f * static_cast<float>(i));
    return points;
  };
  JournalTraceLine& game = Start();
  const struct {
    const char* what;
    int tail;
    bool closed;
  } cases[] = {
      {"the crossing is the third segment from the end", 2, true},
      {"the crossing is the fourth segment from the end", 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away the whole drawing, so one game serves both cases; the count of 50 asserted below
    // would be wrong if points were left from the case before.
    game.RemoveStroke(-1);
    const std::vector<Vec2> points = drawing(c.tail);
    game.StartStroke(points.front());
    for (size_t i = 1; i < points.size(); ++i) game.AddPoint(points[i], 0.0f);
    game.EndStroke(points.back());
    ASSERT_EQ(game.GetPoints().size(), 50u);
    EXPECT_EQ(game.IsClosed(0.9f), c.closed);
  }
  // Too few points to have ends.
  game.RemoveStroke(-1);
  game.StartStroke(Vec2(0.2f, 0.2f));
  game.AddPoint(Vec2(0.3f, 0.2f), 0.0f);
  game.EndStroke(Vec2(0.3f, 0.2f));
  EXPECT_FALSE(game.IsClosed(0.9f));
}

TEST_F(TraceLineTest, MustCloseFailsACoveringDrawingWhoseEndsDoNotCross) {
  JournalTraceLine& game = Start("MustClose, CorrectThreshold[3]");
  DrawOver(0, 200);
  EXPECT_FALSE(game.CheckSolved());
  EXPECT_EQ(TakeJournal(), (Lines{"wrong none", "round over 0 0"}));
  // Back from the end across the start.
  DrawOver(0, 200, {Vec2(0.13f, 0.25f), Vec2(0.13f, 0.15f)});
  EXPECT_TRUE(game.CheckSolved());
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(TraceLineTest, CoveringAnnouncesEachNewlyCoveredPointOnceAndTheClearingResetsIt) {
  // A radius of 12 pixels reaches one target beyond the last drawn point.
  JournalTraceLine& game = Start("CorrectThreshold[11]");
  TraceAnimCalls().clear();
  DrawOver(0, 10);
  EXPECT_FALSE(game.CheckSolved());
  Lines expected;
  // The radius is 1 + 11 = 12 pixels and the targets are 8 apart, so the last point drawn, on
  // target 9, also covers target 10 but not target 11 at 16 pixels. The expected list also fixes
  // the order, from the start of the path onwards.
  for (int i = 0; i < 11; ++i) expected.push_back("command correct " + At(Target(i)));
  EXPECT_EQ(TraceAnimCalls(), expected);
  EXPECT_EQ(Covered(), 11);
  game.CheckSolved();
  // A second judging of the same drawing adds no calls, since targets already covered are not
  // announced again.
  EXPECT_EQ(TraceAnimCalls(), expected);
  game.ResetGame(0);
  EXPECT_EQ(TraceAnimCalls().back(), "command reset_all");
  EXPECT_EQ(Covered(), 0);
  EXPECT_TRUE(game.GetPoints().empty());
}

// ---- paths in turn ----

TEST_F(TraceLineTest, AnAcceptedPathPausesThenTheNextStartsAndTheLastEndsTheGame) {
  JournalTraceLine& game = Start();
  TraceWithTheMouse();
  EXPECT_EQ(TakeJournal(), Lines{"round over 0 1"});
  EXPECT_FALSE(game.IsSolved());
  EXPECT_TRUE(game.IsPausing());
  // The index stays on the finished path until the pause has run out, so picture and targets do
  // not change while it lasts.
  EXPECT_EQ(game.GetPathIndex(), 0);
  // No stroke starts during the pause.
  Press(Vec2(0.5f, 0.5f));
  EXPECT_FALSE(game.IsDrawing());
  Release(0.5f);
  EXPECT_EQ(game.GetPathIndex(), 0);
  EXPECT_FALSE(game.CheckGameOver());
  TraceAnimCalls().clear();
  game.Tick(0.5f);
  EXPECT_FALSE(game.IsPausing());
  EXPECT_EQ(game.GetPathIndex(), 1);
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_TRUE(game.GetPoints().empty());
  EXPECT_EQ(game.GetPathPoints().size(), 55u);
  EXPECT_FALSE(Item("pic_a")->IsVisible());
  EXPECT_TRUE(Item("pic_b")->IsVisible());
  EXPECT_EQ(CountCalls("showat pic_b"), 1);
  EXPECT_EQ(CountCalls("hideat pic_a"), 1);

  TraceWithTheMouse();
  EXPECT_EQ(TakeJournal(), Lines{"round over 0 1"});
  // A little over a second in one tick is enough to end the pause, so the test need not depend on
  // its exact edge.
  game.Tick(1.01f);
  ASSERT_EQ(game.GetPathIndex(), 2);
  EXPECT_TRUE(Item("pic_c")->IsVisible());
  EXPECT_FALSE(Item("pic_b")->IsVisible());

  TraceWithTheMouse();
  // After the last path the index moves on at once, to 3, the number of paths, with no pause and
  // no OnRoundOver call. The finished state is thus an index one past the last path, and
  // CheckGameOver is what then stops the game.
  EXPECT_EQ(game.GetPathIndex(), 3);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_FALSE(game.IsPausing());
  EXPECT_TRUE(TakeJournal().empty());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(TraceLineTest, AGameThatEndedEarlyDoesNotAdvanceWhileAPauseRuns) {
  JournalTraceLine& game = Start();
  TraceWithTheMouse();
  ASSERT_TRUE(game.IsPausing());
  game.SkipGame();
  EXPECT_EQ(game.GetPathIndex(), 3);
  EXPECT_EQ(Covered(), 200);
  EXPECT_TRUE(game.IsSolved());
  // Two seconds would be enough to end the pause. If the pause still advanced the game, the index
  // would leave 3 or another path would be loaded; the 200 targets show that the first one is
  // still there.
  game.Tick(2.0f);
  EXPECT_EQ(game.GetPathIndex(), 3);
  EXPECT_EQ(game.GetPathPoints().size(), 200u);
}

TEST_F(TraceLineTest, TheOutsideWinCoversEveryTargetAndDoneIsEveryPath) {
  JournalTraceLine& game = Start();
  DrawOver(0, 10);
  game.CheckSolved();
  // How many targets ten points cover depends on the default threshold, so the number is measured
  // instead of assumed. The win then announces just the remaining ones.
  const int before = Covered();
  ASSERT_GT(before, 0);
  TraceAnimCalls().clear();
  game.OnWin();
  EXPECT_EQ(Covered(), 200);
  EXPECT_EQ(CountCalls("command correct "), 200 - before);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(game.GetPathIndex(), 3);
  EXPECT_TRUE(game.IsLastRound());

  // Not while a stroke is being drawn.
  JournalTraceLine& drawing = Start();
  drawing.StartStroke(Target(0));
  drawing.OnWin();
  EXPECT_EQ(Covered(), 0);
  EXPECT_EQ(drawing.GetPathIndex(), 0);
  drawing.EndStroke(Target(0));
}

// The layout has one volume of Type 1 over the left half. The parameter counts one higher than the
// type: 2 selects that volume, 3 asks for a type the layout lacks and so forbids both sides, and 0
// means no constraint, the same as leaving it out.
TEST_F(TraceLineTest, StrokesStayInTheConstrainingVolumeOnlyWhenATypeIsGiven) {
  const struct {
    const char* parameters;
    bool left, right;
  } cases[] = {
      {"", true, true},
      {"ConstrainVolumeType[0]", true, true},
      {"ConstrainVolumeType[2]", true, false},
      {"ConstrainVolumeType[3]", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    record_.Parameters = num::ParamSet();
    JournalTraceLine& game = Make(c.parameters);
    EXPECT_EQ(game.IsPointAllowed(Vec2(0.3f, 0.5f)), c.left);
    EXPECT_EQ(game.IsPointAllowed(Vec2(0.7f, 0.5f)), c.right);
  }
}

// ---- hints and the debug drawing ----

class TraceHintTest : public TraceLineTest {
 protected:
  TraceHintTest() {
    // MaxC = 12 is the number of births the tests expect. With no speed and a life of five seconds
    // the particles stay where they are born and do not make room for new ones during a test.
    data_.Write("effects/trace_draw_hint.p2d",
                "Part2D = { { Image = 'spark.png', MaxC = 12, GenRate = 0.01, Lifespan = { 5, 5 },"
                " MaxSpeed = { 0, 0 } } }");
  }
  // The hint system made to write each birth's position.
  void RecordBirths() {
    part2d::Part2DSystem* hint = trace_->GetHintSystem();
    ASSERT_NE(hint, nullptr);
    hint->SetSpawnCallback(
        [](part2d::Part2DParticle* particle, void* births) {
          static_cast<std::vector<Vec2>*>(births)->push_back(particle->position);
        },
        &births_);
  }
  ~TraceHintTest() override {
    // births_ is destroyed before the base fixture lets go of the game, so the callback is removed
    // first; otherwise a late birth would write to a dead vector.
    if (trace_ && trace_->GetHintSystem()) trace_->GetHintSystem()->SetSpawnCallback(nullptr, nullptr);
  }
  std::vector<Vec2> births_;
};

TEST_F(TraceHintTest, WithThreeLinksEachGetsAQuarterOfTheLimitInBurstsAlongIt) {
  record_.ItemList = "links";
  JournalTraceLine& game = Start("DrawFX");
  ASSERT_NO_FATAL_FAILURE(RecordBirths());
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(births_.size(), 12u);
  const float ends[3][2] = {{0.1f, 0.104f}, {0.2f, 0.3f}, {0.3f, 0.5f}};
  for (size_t i = 0; i < births_.size(); ++i) {
    // Births come link by link, four for each: 0 to 3 on the first link, 4 to 7 on the second and
    // 8 to 11 on the third. The short link gets as many as the long ones.
    const float* link = ends[i / 4];
    EXPECT_FLOAT_EQ(births_[i].y, 0.8f) << i;
    EXPECT_GE(births_[i].x, link[0] - 1e-6f) << i;
    EXPECT_LE(births_[i].x, link[1] + 1e-6f) << i;
  }
}

TEST_F(TraceHintTest, OnASplinePathTheLimitsWorthOfUncoveredTargetsBurstOnce) {
  JournalTraceLine& game = Start("DrawFX, CorrectThreshold[3]");
  ASSERT_NO_FATAL_FAILURE(RecordBirths());
  // Leaves 50 of the 200 targets uncovered, more than the twelve births, so the limit decides the
  // number and not the supply.
  DrawOver(0, 150);
  game.CheckSolved();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(births_.size(), 12u);
  std::set<std::string> places;
  for (const Vec2& birth : births_) {
    const auto& points = game.GetPathPoints();
    const auto target =
        std::find_if(points.begin(), points.end(), [&](const auto& p) { return Vec2(p.x, p.y) == birth; });
    ASSERT_NE(target, points.end());
    EXPECT_EQ(target->covered, 0);
    places.insert(At(birth));
  }
  // Twelve different places show that no target was picked twice.
  EXPECT_EQ(places.size(), 12u);
}

TEST_F(TraceHintTest, WithoutTheHintSystemOrAnythingLeftToShowThereIsNoHint) {
  EXPECT_EQ(Start().ShowHint(nullptr), 0);
  JournalTraceLine& covered = Start("DrawFX");
  covered.OnWin();
  EXPECT_EQ(covered.ShowHint(nullptr), 0);
}

TEST_F(TraceLineTest, TheDebugDrawingRingsTargetsAndDrawnPointsByTheirState) {
  JournalTraceLine& game = Start("CorrectThreshold[3]");
  // At a radius of 4 pixels the forty drawn points cover exactly their own targets, and the two
  // extra points lie far from the path. That fixes the ring counts below: 40 covered and 160
  // uncovered targets, 40 drawn points on the path and 2 off it, 242 in all.
  DrawOver(0, 40, {Vec2(0.5f, 0.9f), Vec2(0.6f, 0.9f)});
  game.CheckSolved();
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  std::multiset<std::string> rings;
  for (const auto& circle : dd.GetCircles()) {
    char ring[32];
    // Radii are stored as fractions of the screen width and are turned back into pixels here.
    // Rounded text makes rings easy to count, and a multiset is used because many of them are
    // equal.
    std::snprintf(ring, sizeof ring, "%08X %.0f", circle.colour, circle.radius * 1366.0f);
    rings.insert(ring);
  }
  EXPECT_EQ(rings.count("FFFFFF00 5"), 40u);
  EXPECT_EQ(rings.count("FFFF0000 5"), 160u);
  EXPECT_EQ(rings.count("FF00FF00 3"), 40u);
  EXPECT_EQ(rings.count("FF000000 3"), 2u);
  EXPECT_EQ(rings.size(), 242u);
}

// ---- the snapshot ----

// The snapshot store with "traceline" registered as the framework registers it.
class TraceSnapshotTest : public TraceLineTest {
 protected:
  TraceSnapshotTest() {
    // The family's kinds are gathered in a local set first, and just "traceline" is passed on to
    // the store.
    hom::HOMMinigameSaveKinds kinds;
    hom::AddFamilySaveKinds(kinds);
    kinds.RegisterWith("traceline", saves_);
  }
  // The store is shared by the whole process, so what was registered and loaded here must not
  // reach other tests.
  ~TraceSnapshotTest() override { saves_.Reset(); }

  // Reads a mini-game section holding one "traceline" record of the payload for the game.
  bool LoadSection(const std::string& payload) {
    // Cleared first, so that a refused section cannot leave a record of an earlier call behind for
    // the next game to pick up. The record's kind and name, "traceline" and "trace", match the
    // Type and Name in record_.
    saves_.Clear();
    vfs::FileData data;
    MinigameSectionImage().Header(1).Record("traceline", "trace", 0, payload).Into(data);
    return saves_.Load(data);
  }

  ScopedKeywordStore keywords_;
  hom::HOMMinigameSaveStore& saves_ = hom::HOMMinigameSaveStore::Instance();
};

TEST_F(TraceSnapshotTest, ASavedPathComesBackWithItsTargetsAndAnEmptyDrawing) {
  JournalTraceLine& game = Start();
  TraceWithTheMouse();
  game.Tick(1.01f);
  ASSERT_EQ(game.GetPathIndex(), 1);
  DrawOver(0, 10);
  ASSERT_TRUE(game.CaptureSave(&record_));
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(saves_.Save(file));
  // With the game destroyed and the store emptied, whatever the next game restores can have come
  // just from the written bytes.
  trace_.reset();
  saves_.Clear();
  vfs::FileData data;
  FillFileData(data, WrittenBytes(file));
  ASSERT_TRUE(saves_.Load(data));

  JournalTraceLine& restored = Start();
  EXPECT_EQ(restored.GetPathIndex(), 1);
  EXPECT_EQ(restored.GetPathCount(), 3);
  // The targets are those of the second path, sampled again from its layout: 2 + 18 + 35. The ten
  // points drawn before saving are not brought back.
  EXPECT_EQ(restored.GetPathPoints().size(), 55u);
  EXPECT_TRUE(restored.GetPoints().empty());
  EXPECT_EQ(Covered(), 0);
  EXPECT_TRUE(Item("pic_b")->IsVisible());
}

TEST_F(TraceSnapshotTest, AShortPayloadIsRefusedAndAnIndexPastThePathsCountsAsAllDone) {
  // Three bytes are no path index: the section is refused, and the save's backup is read next.
  EXPECT_FALSE(LoadSection(ByteImage().U8(2).U8(0).U8(0).Bytes()));
  ASSERT_TRUE(LoadSection(ByteImage().I32(2).Bytes()));
  EXPECT_EQ(Start().GetPathIndex(), 2);
  EXPECT_TRUE(Item("pic_c")->IsVisible());

  // With three paths, 3 is the index a finished game holds, while 7 and 1000000 are past anything
  // play reaches. They are kept as read rather than clamped, so code using the index has to
  // compare it with the path count before looking up a path.
  for (int32_t index : {3, 7, 1000000}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(LoadSection(ByteImage().I32(index).Bytes()));
    // Emptied for each index, so that the message found below was logged by this game and not by
    // the one before.
    log_.Clear();
    JournalTraceLine& game = Start();
    EXPECT_EQ(game.GetPathIndex(), index);
    EXPECT_TRUE(game.IsLastRound());
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! No layout loaded for minigame trace !!"));
    EXPECT_TRUE(game.GetPathPoints().empty());
    // Nothing to cover: any drawing is accepted and the game ends.
    DrawOver(0, 0, {Vec2(0.2f, 0.2f), Vec2(0.3f, 0.2f)});
    EXPECT_TRUE(game.CheckSolved());
    game.OnSolved();
    EXPECT_TRUE(game.IsLastRound());
  }
}

// ---- data faults ----

TEST_F(TraceLineTest, EntriesWithoutTheirLayoutOrItemAreSkippedAndPathsWithoutTargetsSaySo) {
  record_.ItemList = "broken";
  JournalTraceLine& game = Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item pic_a requires layout in itemlist CustomData for minigame trace !!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning: Could not find item pic_gone in room for minigame trace !!"));
  // Two of the four entries make no path: one names no layout, the other an item the room lacks. A
  // layout that is named but cannot be loaded still counts, and so does one with no links or
  // paths, which is why two remain.
  ASSERT_EQ(game.GetPathCount(), 2);
  // The first path's layout is missing.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! No layout loaded for minigame trace !!"));
  EXPECT_TRUE(game.GetPathPoints().empty());
  EXPECT_TRUE(Item("pic_b")->IsVisible());
  EXPECT_FALSE(Item("pic_c")->IsVisible());
  // Nothing to cover counts as covered.
  DrawOver(0, 0, {Vec2(0.2f, 0.2f), Vec2(0.3f, 0.2f)});
  EXPECT_TRUE(game.CheckSolved());
  // DrawOver involves no mouse release, so the acceptance is passed on by hand; the tick then runs
  // out the pause and loads the second path.
  game.OnSolved();
  game.Tick(1.01f);
  ASSERT_EQ(game.GetPathIndex(), 1);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! No spline paths found in layout layouts/empty.lua !!"));
  EXPECT_TRUE(game.GetPathPoints().empty());
  EXPECT_EQ(game.ShowHint(nullptr), 0);
}

TEST_F(TraceLineTest, ALinkOfNoLengthGivesItsEndsTwice) {
  record_.ItemList = "point";
  JournalTraceLine& game = Start();
  ASSERT_EQ(game.GetPathPoints().size(), 2u);
  EXPECT_EQ(Target(0), Target(1));
  DrawOver(0, 0, {Vec2(0.5f, 0.5f), Vec2(0.51f, 0.5f)});
  // Both targets share one place, so a single point drawn there covers them together, and the zero
  // length must not be divided by.
  EXPECT_TRUE(game.CheckSolved());
}

TEST_F(TraceLineTest, ALinkOfAnyLengthSamplesNoMoreThanTheLimit) {
  // The second waypoint is 1e30 screen widths away, about 1.7e32 steps. That is far beyond any
  // integer type's range, so the number of parts has to be limited while it is still a float;
  // converting it first would be undefined.
  record_.ItemList = "huge";
  JournalTraceLine& game = Start();
  EXPECT_EQ(game.GetPathPoints().size(), static_cast<size_t>(HOMMinigameTraceLine::kMaxPathPoints));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Paths of layout layouts/huge.lua reach the limit of 100000 target points"));
}

TEST_F(TraceLineTest, WithoutAnItemListThereIsNoPathAndNothingBreaks) {
  record_.ItemList.clear();
  JournalTraceLine& game = Start();
  // With no paths the index is -1 and the round number, one above it, is 0. The game already
  // counts as being in its last round, and solving it leaves the index where it is.
  EXPECT_EQ(game.GetPathIndex(), -1);
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_TRUE(game.StartRound(1));
  EXPECT_EQ(game.GetRound(), 0);
  DrawOver(0, 0, {Vec2(0.2f, 0.2f), Vec2(0.3f, 0.2f)});
  EXPECT_TRUE(game.CheckSolved());
  game.OnSolved();
  EXPECT_EQ(game.GetPathIndex(), -1);
}

}  // namespace
