// The drawing base's strokes: started by a press in the allowed area and ended by the release,
// the spacing and interval of points, the lone point, the point limit, the point search, the
// constraining volume and the UI, the held item's offset, the particle systems, the continuous
// check, popups, the end of the game, hints, and the input lock on every way out.
#include "minigames/drawing/hom_minigame_drawbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "tests/minigames/drawing/draw_game_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/probe_item_anim.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using DrawBaseTest = DrawGameTest;

// The flag is read through the MouseListener base, where the input lock's effect on the UI shows;
// the lock count alone would not prove that the UI stopped listening.
bool UIInputEnabled() { return static_cast<input::MouseListener&>(ui::UIManager::Instance()).IsEnabled(); }

// A null system counts as no particles, because the loop's condition tests the pointer before each
// use. Tests can pass a system whose file was never written.
int LiveParticles(const part2d::Part2DSystem* system) {
  int live = 0;
  for (int i = 0; system && i < system->GetGroupCount(); ++i) live += system->GetGroup(i)->GetLiveCount();
  return live;
}

// The stroke number of each point in list order, so one comparison checks the number of points,
// their grouping and which strokes were removed.
std::vector<int> StrokesOf(const hom::HOMMinigameDrawBase& game) {
  std::vector<int> strokes;
  for (const auto& point : game.GetPoints()) strokes.push_back(point.stroke);
  return strokes;
}

// A particle file of one resting group of `most` particles, born every 0.01 s while emitting.
std::string ParticleFile(int most) {
  // Zero speed keeps each particle where it was born and a life of 5 seconds outlasts the short
  // ticks, so tests can compare positions exactly and count particles without losing some to age.
  return "Part2D = { { Image = 'spark.png', MaxC = " + std::to_string(most) +
         ", GenRate = 0.01, Lifespan = { 5, 5 }, MaxSpeed = { 0, 0 } } }";
}

TEST_F(DrawBaseTest, APressStartsAStrokeUnderTheLockAndTheReleaseEndsAndJudgesIt) {
  ProbeDrawGame& game = Start();
  const Vec2 press(0.5f, 0.5f);
  Press(press);
  ASSERT_TRUE(game.IsDrawing());
  ASSERT_EQ(game.GetPoints().size(), 1u);
  EXPECT_EQ(game.GetPoints()[0].position, press);
  EXPECT_EQ(game.GetPoints()[0].stroke, 0);
  EXPECT_EQ(game.GetStrokeCounter(), 0);
  // While a stroke is drawn the game holds one UI lock, which turns the UI's mouse input off and
  // makes the game itself refuse other interaction.
  EXPECT_EQ(UILocks(), 1);
  EXPECT_FALSE(UIInputEnabled());
  EXPECT_FALSE(game.CanInteract());

  // 12 pixels is not enough; 13 from the last point is.
  MoveTo(Vec2(0.5f + 12.0f * kPixel, 0.5f));
  EXPECT_EQ(game.GetPoints().size(), 1u);
  MoveTo(Vec2(0.5f + 13.0f * kPixel, 0.5f));
  EXPECT_EQ(game.GetPoints().size(), 2u);
  // The distance is measured from the last point added, not from the last pointer position: 20 is
  // only 7 pixels past the point at 13, while 26.5 is 13.5 past it.
  MoveTo(Vec2(0.5f + 20.0f * kPixel, 0.5f));
  EXPECT_EQ(game.GetPoints().size(), 2u);
  MoveTo(Vec2(0.5f + 26.5f * kPixel, 0.5f));
  EXPECT_EQ(game.GetPoints().size(), 3u);
  // Without the continuous check, moving never judges the drawing; the release does so once.
  EXPECT_EQ(journal_.checks, 0);

  Release();
  EXPECT_FALSE(game.IsDrawing());
  EXPECT_EQ(game.GetCurrentPoint(), -1);
  EXPECT_EQ(journal_.checks, 1);
  EXPECT_EQ(UILocks(), 0);
  EXPECT_TRUE(UIInputEnabled());
  EXPECT_EQ(StrokesOf(game), (std::vector<int>{0, 0, 0}));

  // The next press starts stroke 1.
  Press(Vec2(0.3f, 0.3f));
  // The counter goes up when a stroke starts, not when it ends, so it names the stroke being
  // drawn.
  EXPECT_EQ(game.GetStrokeCounter(), 1);
  EXPECT_EQ(StrokesOf(game), (std::vector<int>{0, 0, 0, 1}));
  Release();
}

TEST_F(DrawBaseTest, AClickWithoutMovementLeavesNoPointUnlessItIsTheOnlyOneAndKept) {
  // Keeping a lone point matters only when the list is otherwise empty. After the stroke {0, 0}
  // the click's point is dropped with either setting, so both of those rows expect the same list.
  const struct {
    const char* what;
    bool keeps;
    bool strokeBefore;
    std::vector<int> strokes;
  } cases[] = {
      {"a lone point", false, false, {}},
      {"a lone point kept", true, false, {0}},
      {"a point after a stroke, kept or not", true, true, {0, 0}},
      {"a point after a stroke", false, true, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    configure_ = [&](ProbeDrawGame& probe) { probe.keepsLonePoint = c.keeps; };
    ProbeDrawGame& game = Start();
    if (c.strokeBefore) {
      Press(Vec2(0.2f, 0.2f));
      MoveTo(Vec2(0.3f, 0.2f));
      Release();
    }
    Press(Vec2(0.6f, 0.6f));
    Release();
    EXPECT_EQ(StrokesOf(game), c.strokes);
    // A dropped stroke gives its number back: the counter returns to -1 with nothing left, or to 0
    // when the earlier stroke remains, so stroke numbers have no gaps.
    EXPECT_EQ(game.GetStrokeCounter(), c.strokes.empty() ? -1 : 0);
    EXPECT_EQ(UILocks(), 0);
  }
}

TEST_F(DrawBaseTest, TheOldestStrokeMakesRoomSoThatTheListNeverPassesTheLimit) {
  ProbeDrawGame& game = Start();
  // 600 and 400 points fill the default limit of 1000 exactly. DrawStroke leaves its stroke open,
  // so the first has to be ended here, while the second is still being drawn when the limit is
  // met.
  DrawStroke(600, 0.3f, 0.3f);
  game.EndStroke(game.GetPoints().back().position);
  DrawStroke(400, 0.3f, 0.5f);
  ASSERT_EQ(game.GetPoints().size(), 1000u);
  // The 1001st point: the whole of stroke 0 goes, the stroke being drawn keeps its points.
  game.AddPoint(Vec2(0.6f, 0.5f), 0.0f);
  // 1000 less the 600 points of stroke 0, plus the new one, gives 401. Removing from the front
  // moves every index down, so the current point has to move too and ends at 400.
  EXPECT_EQ(game.GetPoints().size(), 401u);
  EXPECT_EQ(StrokesOf(game), std::vector<int>(401, 1));
  EXPECT_TRUE(game.IsDrawing());
  EXPECT_EQ(game.GetCurrentPoint(), 400);
  EXPECT_EQ(game.GetPoints().back().position, Vec2(0.6f, 0.5f));
  game.EndStroke(game.GetPoints().back().position);

  // A new stroke over a full list takes the oldest stroke away before its first point.
  DrawStroke(599, 0.3f, 0.7f);
  // The 401 points of stroke 1 and 599 of stroke 2 fill the list again. Starting stroke 3 removes
  // the 401 and adds one, which leaves 600.
  ASSERT_EQ(game.GetPoints().size(), 1000u);
  game.EndStroke(game.GetPoints().back().position);
  game.StartStroke(Vec2(0.5f, 0.2f));
  EXPECT_EQ(game.GetPoints().size(), 600u);
  EXPECT_EQ(game.GetStrokeCounter(), 3);
  EXPECT_EQ(game.GetPoints().front().stroke, 2);
  EXPECT_EQ(game.GetPoints().back().stroke, 3);
  // The count is noted whenever a point is added, so this proves that room is made first and the
  // list never exceeds the limit even for a moment.
  EXPECT_EQ(journal_.mostPoints, 1000u);
}

TEST_F(DrawBaseTest, AStrokeAloneLosesOnlyItsOldestPointAndNoLimitKeepsEverything) {
  ProbeDrawGame& game = Start();
  DrawStroke(1000, 0.3f, 0.3f);
  // Taken before the limit is passed: with no older stroke to give up, the list drops just its
  // first point, and this one must become the new front.
  const Vec2 second = game.GetPoints()[1].position;
  game.AddPoint(Vec2(0.6f, 0.5f), 0.0f);
  ASSERT_EQ(game.GetPoints().size(), 1000u);
  EXPECT_EQ(game.GetPoints().front().position, second);
  EXPECT_EQ(game.GetCurrentPoint(), 999);
  EXPECT_EQ(game.GetPoints().back().position, Vec2(0.6f, 0.5f));
  EXPECT_EQ(journal_.mostPoints, 1000u);
  game.EndStroke(game.GetPoints().back().position);

  game_.reset();
  // A limit of 0 means no limit, so 1500 points stay where the default would have kept 1000.
  configure_ = [](ProbeDrawGame& probe) { probe.maxPoints = 0; };
  ProbeDrawGame& unlimited = Start();
  DrawStroke(1500, 0.3f, 0.3f);
  EXPECT_EQ(unlimited.GetPoints().size(), 1500u);
  unlimited.EndStroke(unlimited.GetPoints().back().position);
}

TEST_F(DrawBaseTest, FindPointNearSearchesItsRangeForTheStrokeStrictlyWithinTheRadius) {
  ProbeDrawGame& game = Start();
  // Points 0 and 1 of stroke 0 at x 0.25 and 0.5, points 2 and 3 of stroke 1 likewise; the
  // distances below are exact in binary.
  const Vec2 left(0.25f, 0.5f);
  const Vec2 right(0.5f, 0.5f);
  const Vec2 middle(0.375f, 0.5f);
  for (int stroke = 0; stroke < 2; ++stroke) {
    game.StartStroke(left);
    game.AddPoint(right, 0.0f);
    game.EndStroke(right);
  }
  ASSERT_EQ(StrokesOf(game), (std::vector<int>{0, 0, 1, 1}));
  // The lowest matching index in the range wins, and stroke -1 stands for any stroke. From index
  // 1, the left position skips point 0, passes point 1 at the right and is found at 2. Indices
  // outside the list are replaced by its ends instead of failing the search.
  const struct {
    const char* what;
    Vec2 at;
    float radius;
    int stroke, first, last;
    int found;
  } cases[] = {
      {"any stroke from the start", left, 0.01f, -1, 0, 3, 0},
      {"a first index below 1 means 0", left, 0.01f, -1, -5, 3, 0},
      {"a first index past the list means 0", right, 0.01f, -1, 9, 3, 1},
      {"from the second point", left, 0.01f, -1, 1, 3, 2},
      {"a last index past the list means the last point", right, 0.01f, -1, 2, 40, 3},
      {"a last index before the first means the last point", right, 0.01f, -1, 2, 1, 3},
      {"the range ends before the match", right, 0.01f, -1, 2, 2, -1},
      {"only stroke 1", left, 0.01f, 1, 0, 3, 2},
      {"a stroke without points", left, 0.01f, 7, 0, 3, -1},
      {"a distance equal to the radius does not match", middle, 0.125f, -1, 0, 3, -1},
      {"just inside the radius", middle, 0.126f, -1, 0, 3, 0},
      {"nothing near", Vec2(0.8f, 0.1f), 0.05f, -1, 0, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game.FindPointNear(c.at, c.radius, c.stroke, c.first, c.last), c.found);
  }
}

// A layout of two volumes: type 1 from (0.2, 0.2) to (0.6, 0.6), type 0 from (0.7, 0.7) to
// (0.9, 0.9).
class DrawVolumeTest : public DrawBaseTest {
 protected:
  DrawVolumeTest() {
    // The file and the layout name are in place before any test calls Start, because the layout is
    // taken from the record when the game is set up.
    data_.Write("layouts/drawarea.lua",
                "Volumes = { { From = { 0.2, 0.2 }, To = { 0.6, 0.6 }, Type = 1 },"
                "            { From = { 0.7, 0.7 }, To = { 0.9, 0.9 }, Type = 0 } }");
    record_.Layout = "drawarea";
  }
};

TEST_F(DrawVolumeTest, OnlyTheVolumeOfTheTypeTakesAStrokeAndADraggedPointStaysInIt) {
  // The parameter is one higher than the layout's type: 2 selects type 1, the volume from 0.2 to
  // 0.6. The getter still reports the 2 as written.
  SetParameters("ConstrainVolumeType[2]");
  ProbeDrawGame& game = Start();
  EXPECT_EQ(game.GetConstrainVolumeType(), 2);
  // In the type-0 volume and outside both: nothing starts.
  Press(Vec2(0.8f, 0.8f));
  EXPECT_FALSE(game.IsDrawing());
  // The button stays down from the first press to the release at the end, so each move is another
  // chance for a stroke to start, and this one lies outside both volumes.
  MoveTo(Vec2(0.65f, 0.4f));
  EXPECT_FALSE(game.IsDrawing());
  EXPECT_EQ(UILocks(), 0);
  // The held button moved into the volume starts the stroke there.
  MoveTo(Vec2(0.4f, 0.4f));
  ASSERT_TRUE(game.IsDrawing());
  EXPECT_EQ(game.GetPoints()[0].position, Vec2(0.4f, 0.4f));
  // Dragged out, the point stays on the volume's edge.
  MoveTo(Vec2(0.8f, 0.45f));
  // Only the coordinate that left the volume is pulled back: x goes from 0.8 to the edge at 0.6
  // and y stays 0.45. The constraint blocks the start of a stroke but merely clamps one under way.
  ASSERT_EQ(game.GetPoints().size(), 2u);
  EXPECT_NEAR(game.GetPoints()[1].position.x, 0.6f, 1e-5f);
  EXPECT_NEAR(game.GetPoints()[1].position.y, 0.45f, 1e-5f);
  Release();
}

TEST_F(DrawVolumeTest, AVolumeTypeTheLayoutLacksOrAMissingLayoutAllowsNoPoint) {
  // A constraint that cannot be met refuses every point instead of being ignored. Type 5 would
  // need a layout volume of type 4, and the second row has no layout at all.
  const struct {
    const char* what;
    const char* parameters;
    const char* layout;
  } cases[] = {
      {"a type the layout lacks", "ConstrainVolumeType[5]", "drawarea"},
      {"no layout file", "ConstrainVolumeType[2]", "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty set for each row, so that no parameter of the row before carries over.
    record_.Parameters = num::ParamSet();
    SetParameters(c.parameters);
    record_.Layout = c.layout;
    ProbeDrawGame& game = Start();
    EXPECT_FALSE(game.IsPointAllowed(Vec2(0.4f, 0.4f)));
    Press(Vec2(0.4f, 0.4f));
    MoveTo(Vec2(0.5f, 0.5f));
    EXPECT_FALSE(game.IsDrawing());
    EXPECT_TRUE(game.GetPoints().empty());
    Release();
  }
}

TEST_F(DrawVolumeTest, AVolumeTypePastTheIntegersTurnsTheConstraintOff) {
  // The number does not fit a 32-bit integer and ends up negative, which means no constraint. The
  // point tested below lies outside both volumes and is still allowed.
  SetParameters("ConstrainVolumeType[90000000000]");
  ProbeDrawGame& game = Start();
  EXPECT_LT(game.GetConstrainVolumeType(), 0);
  EXPECT_TRUE(game.IsPointAllowed(Vec2(0.65f, 0.1f)));
}

TEST_F(DrawBaseTest, APressOverTheUIStartsNoStrokeUntilThePointerLeavesIt) {
  ProbeDrawGame& game = Start();
  ui::UIWidget grabber;
  // A widget holding the capture makes the pointer count as over the UI wherever it is. The
  // capture is given back before the local widget goes out of scope, so the manager is not left
  // pointing at it.
  ui::UIManager::Instance().SetCapture(&grabber);
  Press(Vec2(0.5f, 0.5f));
  EXPECT_FALSE(game.IsDrawing());
  ui::UIManager::Instance().SetCapture(nullptr);
  MoveTo(Vec2(0.52f, 0.5f));
  ASSERT_TRUE(game.IsDrawing());
  // The stroke begins where the pointer is once the UI lets go, not where the button went down.
  EXPECT_EQ(game.GetPoints()[0].position, Vec2(0.52f, 0.5f));
  Release();
}

TEST_F(DrawBaseTest, WithAnIntervalPointsComeNoMoreOftenThanItAllows) {
  configure_ = [](ProbeDrawGame& probe) { probe.interval = 0.15f; };
  ProbeDrawGame& game = Start();
  Press(Vec2(0.2f, 0.5f), 0.05f);
  std::vector<int> addedAtTick;
  size_t count = game.GetPoints().size();
  for (int tick = 1; tick <= 24; ++tick) {
    MoveTo(Vec2(0.2f + 0.02f * static_cast<float>(tick), 0.5f), 0.05f);
    if (game.GetPoints().size() != count) addedAtTick.push_back(tick);
    count = game.GetPoints().size();
  }
  Release(0.05f);
  // Every 0.05 s tick moves 27 pixels, so the interval alone holds points back.
  ASSERT_GE(addedAtTick.size(), 5u);
  EXPECT_LE(addedAtTick.size(), 8u);
  EXPECT_GE(addedAtTick.front(), 3);
  for (size_t i = 1; i < addedAtTick.size(); ++i) EXPECT_GE(addedAtTick[i] - addedAtTick[i - 1], 3) << i;
}

TEST_F(DrawBaseTest, DrawFXLoadsTheFourSystemsAndARejectedPointEmitsOnlyWhenAsked) {
  data_.Write("effects/draw1_draw.p2d", ParticleFile(50));
  data_.Write("effects/draw1_draw_correct.p2d", ParticleFile(7));
  data_.Write("effects/draw1_draw_wrong.p2d", ParticleFile(5));
  data_.Write("effects/draw1_draw_hint.p2d", ParticleFile(3));
  // The flag alone turns the systems on; their file names come from the record's name "draw1" with
  // a suffix for each purpose. The files must exist before Start, which loads them.
  SetParameters("DrawFX");
  for (const bool emits : {false, true}) {
    SCOPED_TRACE(emits ? "emitting when rejected" : "silent when rejected");
    configure_ = [&](ProbeDrawGame& probe) { probe.emitsWhenRejected = emits; };
    ProbeDrawGame& game = Start();
    ASSERT_NE(game.GetDrawSystem(), nullptr);
    ASSERT_NE(game.GetCorrectSystem(), nullptr);
    ASSERT_NE(game.GetWrongSystem(), nullptr);
    ASSERT_NE(game.GetHintSystem(), nullptr);
    EXPECT_EQ(game.GetDrawSystem()->GetName(), "effects/draw1_draw.p2d");
    EXPECT_EQ(game.GetCorrectSystem()->GetName(), "effects/draw1_draw_correct.p2d");
    EXPECT_EQ(game.GetWrongSystem()->GetName(), "effects/draw1_draw_wrong.p2d");
    EXPECT_EQ(game.GetHintSystem()->GetName(), "effects/draw1_draw_hint.p2d");

    Press(Vec2(0.3f, 0.5f));
    game.accepts = false;
    // The result tells whether particles were emitted, not whether the point was taken: in the
    // second round it is true although the list still holds one point.
    EXPECT_EQ(game.AddPoint(Vec2(0.4f, 0.5f), 0.1f), emits);
    EXPECT_EQ(LiveParticles(game.GetDrawSystem()) > 0, emits);
    EXPECT_EQ(game.GetPoints().size(), 1u);
    game.accepts = true;
    EXPECT_TRUE(game.AddPoint(Vec2(0.4f, 0.5f), 0.1f));
    EXPECT_EQ(game.GetPoints().size(), 2u);
    Release();
  }
}

TEST_F(DrawBaseTest, ACorrectReportBurstsTheCorrectSystemOncePerParticleOfItsLimit) {
  data_.Write("effects/draw1_draw_correct.p2d", ParticleFile(7));
  data_.Write("effects/draw1_draw_wrong.p2d", ParticleFile(5));
  SetParameters("DrawFX");
  ProbeDrawGame& game = Start();
  // A system whose file is missing stays null while the others load, so each of the four is
  // optional by itself.
  EXPECT_EQ(game.GetDrawSystem(), nullptr);
  EXPECT_EQ(game.GetHintSystem(), nullptr);
  // One point is not a drawing yet.
  game.StartStroke(Vec2(0.3f, 0.5f));
  game.ReportCorrect(nullptr, true);
  EXPECT_EQ(LiveParticles(game.GetCorrectSystem()), 0);
  game.AddPoint(Vec2(0.5f, 0.5f), 0.0f);
  game.EndStroke(Vec2(0.5f, 0.5f));
  game.ReportCorrect(nullptr, true);
  EXPECT_EQ(LiveParticles(game.GetCorrectSystem()), 7);
  EXPECT_EQ(LiveParticles(game.GetWrongSystem()), 0);
  // Both reports are in the journal, the one without a burst too, because the probe writes its
  // line before the base decides whether there is a drawing to burst on.
  EXPECT_EQ(journal_.reports, (std::vector<std::string>{"none with sound", "none with sound"}));
  // Every burst lies on a point of the drawing.
  part2d::Part2DGroup& group = *game.GetCorrectSystem()->GetGroup(0);
  // The group's capacity is its limit of 7 and all 7 are alive, so every slot read here holds a
  // real particle and none an unused default.
  for (int i = 0; i < group.GetCapacity(); ++i) {
    const Vec2 at = group.GetParticle(i).position;
    EXPECT_TRUE(at == Vec2(0.3f, 0.5f) || at == Vec2(0.5f, 0.5f)) << at.x << " " << at.y;
  }
  // A missing hint or draw file emits nothing.
  Press(Vec2(0.3f, 0.3f));
  // The point is acceptable, yet the result is false since there is no draw system to emit from.
  EXPECT_FALSE(game.AddPoint(Vec2(0.4f, 0.3f), 0.1f));
  Release();
}

TEST_F(DrawBaseTest, ReportsOnAnItemBurstTheirSystemAndThenReachTheBase) {
  data_.Write("effects/draw1_draw_correct.p2d", ParticleFile(7));
  data_.Write("effects/draw1_draw_wrong.p2d", ParticleFile(5));
  SetParameters("DrawFX");
  auto made = std::make_unique<FakeItem>(&room_);
  made->Init("goal", "", 100, 100, 50, 50, 1, "");
  // The plain pointer is kept because the room takes ownership on the next line; it stays good as
  // long as the room holds the item.
  hom::HOMItem* goal = made.get();
  room_.AddItem(std::move(made));
  PartJournal journal;
  RecordingMinigameUI ui(&room_, &journal);
  ProbeDrawGame& game = Start();
  game.SetUI(&ui);
  game.StartStroke(Vec2(0.3f, 0.5f));
  game.AddPoint(Vec2(0.5f, 0.5f), 0.0f);
  game.EndStroke(Vec2(0.5f, 0.5f));
  // Clears what setting up wrote, so that the journal compared below holds only the two reports.
  journal.clear();
  game.OnItemWrong(goal);
  // Each kind of report bursts its own system up to that file's limit, 5 for wrong and 7 for
  // correct, and leaves the other alone. Switching the sound off does not hold back the burst.
  EXPECT_EQ(LiveParticles(game.GetWrongSystem()), 5);
  EXPECT_EQ(LiveParticles(game.GetCorrectSystem()), 0);
  game.ReportCorrect(goal, false);
  EXPECT_EQ(LiveParticles(game.GetCorrectSystem()), 7);
  EXPECT_EQ(journal, (PartJournal{"ui wrong goal", "ui correct goal"}));
  // The UI is a local of this test and is destroyed before the fixture deletes the game, so the
  // game must let go of it here.
  game.SetUI(nullptr);
}

TEST_F(DrawBaseTest, ApplyOffsetMovesTheDrawPositionByTheHeldItemsAnchor) {
  hom::HOMDragItem::Instance().SetAnchor(2, 0.05f);
  for (const bool offset : {false, true}) {
    SCOPED_TRACE(offset ? "with the offset" : "without");
    record_.Parameters = num::ParamSet();
    if (offset) SetParameters("ApplyOffset");
    ProbeDrawGame& game = Start();
    EXPECT_EQ(game.AppliesOffset(), offset);
    Press(Vec2(0.5f, 0.5f));
    ASSERT_EQ(game.GetPoints().size(), 1u);
    // The anchor's 0.05 is taken off both coordinates, so the point lands at 0.45 although the
    // pointer is at 0.5.
    const Vec2 expected = offset ? Vec2(0.45f, 0.45f) : Vec2(0.5f, 0.5f);
    EXPECT_NEAR(game.GetPoints()[0].position.x, expected.x, 1e-6f);
    EXPECT_NEAR(game.GetPoints()[0].position.y, expected.y, 1e-6f);
    Release();
  }
}

TEST_F(DrawBaseTest, TheContinuousCheckJudgesEveryTwoSecondsAndASolvedCheckEndsTheStroke) {
  SetParameters("ContinuousCheck");
  ProbeDrawGame& game = Start();
  EXPECT_TRUE(game.HasContinuousCheck());
  Press(Vec2(0.2f, 0.5f));
  // 19 ticks of 0.1 s make 1.9 s, under two seconds even with the press's 0.01 s. The next tick of
  // 0.11 s passes the mark and brings the first check, which leaves an unsolved stroke running.
  for (int tick = 1; tick <= 19; ++tick) MoveTo(Vec2(0.2f + 0.01f * static_cast<float>(tick), 0.5f), 0.1f);
  EXPECT_EQ(journal_.checks, 0);
  MoveTo(Vec2(0.41f, 0.5f), 0.11f);
  EXPECT_EQ(journal_.checks, 1);
  EXPECT_TRUE(game.IsDrawing());
  EXPECT_EQ(journal_.solvedCalls, 0);
  EXPECT_TRUE(journal_.reports.empty());

  game.solvedAnswer = true;
  const size_t before = game.GetPoints().size();
  // Up to 2.1 s of ticks covers one more full period, and the loop stops at the solving tick so
  // that the state right after it can be examined.
  for (int tick = 1; tick <= 21 && journal_.solvedCalls == 0; ++tick) {
    MoveTo(Vec2(0.41f, 0.5f + 0.01f * static_cast<float>(tick)), 0.1f);
  }
  // Ending the stroke from a solved check does not judge it again, so the total is 2 and not 3.
  EXPECT_EQ(journal_.checks, 2);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(journal_.solvedCalls, 1);
  EXPECT_EQ(journal_.reports, std::vector<std::string>{"none with sound"});
  // Stroke 0 ended there; the button still held starts the next stroke in the same tick.
  EXPECT_GT(game.GetPoints().size(), before);
  EXPECT_EQ(game.GetPoints().back().stroke, 1);
  EXPECT_EQ(game.GetPoints()[game.GetPoints().size() - 2].stroke, 0);
  EXPECT_EQ(game.GetCurrentPoint(), static_cast<int>(game.GetPoints().size()) - 1);
  Release();
  EXPECT_EQ(UILocks(), 0);
}

TEST_F(DrawBaseTest, APopupEndsTheStrokeAndJudgesItAndReachesNoDeletedGame) {
  ProbeDrawGame& game = Start();
  Press(Vec2(0.2f, 0.5f));
  MoveTo(Vec2(0.3f, 0.5f));
  game.solvedAnswer = true;
  gameflow::UIPopupManager::Instance().GetShownEvent().Notify(nullptr);
  EXPECT_FALSE(game.IsDrawing());
  EXPECT_EQ(UILocks(), 0);
  EXPECT_EQ(game.GetPoints().size(), 2u);
  // The popup ends the stroke as a release would, with one check. The real release that follows
  // finds no stroke and adds none, which is why the count below goes from 1 to 2 only through the
  // next event.
  EXPECT_EQ(journal_.checks, 1);
  EXPECT_EQ(journal_.solvedCalls, 1);
  EXPECT_EQ(journal_.reports, std::vector<std::string>{"none with sound"});
  Release();

  // After EndGame the event is handled as any other; once deleted, the game hears nothing.
  game.EndGame();
  gameflow::UIPopupManager::Instance().GetShownEvent().Notify(nullptr);
  EXPECT_EQ(journal_.checks, 2);
  // Deleting the game has to take its handler off the event; otherwise the next notification would
  // call into freed memory.
  game_.reset();
  gameflow::UIPopupManager::Instance().GetShownEvent().Notify(nullptr);
  EXPECT_EQ(journal_.checks, 2);
}

TEST_F(DrawBaseTest, TheInputLockIsNeverLeftHeld) {
  const struct {
    const char* what;
    // The pointer is passed by reference so that the deletion row can empty the fixture's own
    // game_.
    void (*end)(std::unique_ptr<ProbeDrawGame>& game);
  } cases[] = {
      {"EndGame", [](std::unique_ptr<ProbeDrawGame>& game) { game->EndGame(); }},
      {"ResetGame", [](std::unique_ptr<ProbeDrawGame>& game) { game->ResetGame(0); }},
      {"deletion", [](std::unique_ptr<ProbeDrawGame>& game) { game.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Press(Vec2(0.2f, 0.5f));
    MoveTo(Vec2(0.3f, 0.5f));
    ASSERT_EQ(UILocks(), 1);
    c.end(game_);
    EXPECT_EQ(UILocks(), 0);
    EXPECT_TRUE(UIInputEnabled());
    // The button is let up on the mouse directly. Release would also tick the game through
    // playing_, which dangles after the deletion row.
    Mouse().ButtonUp(0, 0);
    game_.reset();
  }
}

TEST_F(DrawBaseTest, ASolvedGameEndsItsRoundOnceNotDrawingAndHidesItsTargets) {
  RegisterProbeItemAnim("drawprobe");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "drawprobe";
  record_.ClickContinue = true;
  record_.EndDelayFX = "drawend";
  auto target = std::make_unique<FakeItem>(&room_);
  target->Init("goal", "", 100, 100, 50, 50, 1, "");
  hom::HOMItem* goal = target.get();
  room_.AddItem(std::move(target));
  // The targets are given before Setup, since BuildTargets turns them into entries during the
  // start, each with the value 1 and the extra 2 checked below.
  configure_ = [&](ProbeDrawGame& probe) { probe.targetItems = {goal}; };
  ProbeDrawGame& game = Start();
  ASSERT_EQ(game.GetTargets().size(), 1u);
  EXPECT_EQ(game.GetTargets()[0]->value, 1);
  EXPECT_EQ(game.GetTargets()[0]->extra, 2);
  const std::vector<std::string>& calls = ProbeItemAnims().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "drawprobe show goal"), calls.end());

  // While drawing: no hint, and a win does not count as solved.
  Press(Vec2(0.2f, 0.5f));
  EXPECT_FALSE(game.TryHint());
  // A win reported in the middle of a stroke is ignored, and so is a solved answer: the round
  // cannot end until the stroke has been released and judged.
  game.OnWin();
  EXPECT_FALSE(game.IsSolved());
  game.solvedAnswer = true;
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  MoveTo(Vec2(0.3f, 0.5f));
  Release();
  ASSERT_TRUE(game.IsSolved());

  ProbeItemAnims().calls.clear();
  // This call is what ends the round, though it answers false; the end shows in IsStopped, in the
  // hidden target and in the message.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  EXPECT_EQ(ProbeItemAnims().calls, (std::vector<std::string>{"drawprobe busy", "drawprobe hide goal"}));
  EXPECT_EQ(room_.messages, std::vector<std::string>{"CLICK_TO_CONTINUE 4"});
  // The win effect runs: no stroke starts under it, and a win skips it.
  ASSERT_TRUE(game.IsEffectRunning(false));
  EXPECT_EQ(effects.back(), "effect drawend start");
  Press(Vec2(0.5f, 0.5f));
  EXPECT_FALSE(game.IsDrawing());
  Release();
  // A win while the end effect runs does not start another round's end but forces the running
  // effect to skip.
  game.OnWin();
  EXPECT_EQ(effects.back(), "effect drawend skip forced");
  // The game goes first, while the item animation's factory and the local presentation and journal
  // it may still use exist. The fixture's destructor would delete it only after those locals are
  // gone.
  game.EndGame();
  game_.reset();
  hom::HOMMinigameItemAnimFactory::Instance().Reset();
  ResetProbeItemAnims();
}

TEST_F(DrawBaseTest, AWinWhileNotDrawingSolvesAndAHintIsAskedOfTheBase) {
  ProbeDrawGame& game = Start();
  // With no stroke under way the hint passes on to the base, which marks it used, and a win solves
  // the game at once; both were refused while drawing.
  EXPECT_TRUE(game.TryHint());
  EXPECT_TRUE(game.IsHintUsed());
  game.OnWin();
  EXPECT_TRUE(game.IsSolved());
}

TEST_F(DrawBaseTest, TheLoopSoundIsHeldByTheGameOnlyWhileItDraws) {
  configure_ = [](ProbeDrawGame& probe) { probe.loopSound = "drawscratch"; };
  ProbeDrawGame& game = Start();
  HOMAudioManager& audio = HOMAudioManager::Instance();
  // Returns a copy of the owners, empty when the loop is not active, so it can be asked again
  // after the game has been deleted.
  const auto owners = [&audio]() {
    const HOMAudioManager::ACTIVE_LOOP* loop = audio.FindActiveLoop("drawscratch");
    return loop ? loop->owners : std::vector<const void*>();
  };
  Press(Vec2(0.2f, 0.5f));
  EXPECT_TRUE(game.IsLoopSoundPlaying());
  MoveTo(Vec2(0.3f, 0.5f));
  // The loop is held under the game's own address, once, however many ticks the stroke lasts.
  EXPECT_EQ(owners(), std::vector<const void*>{&game});
  Release();
  EXPECT_FALSE(game.IsLoopSoundPlaying());
  EXPECT_TRUE(owners().empty());
  // Deleted while drawing, the game lets the loop go.
  Press(Vec2(0.2f, 0.5f));
  EXPECT_EQ(owners().size(), 1u);
  game_.reset();
  EXPECT_TRUE(owners().empty());
}

TEST_F(DrawBaseTest, AMissingItemListIsLoggedAndTheGameStillDraws) {
  record_.ItemList = "missing";
  // A list that cannot be found is only reported: setup goes on without its items, and a stroke of
  // two points is drawn as usual.
  ProbeDrawGame& game = Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist missing for minigame draw1 !!!"));
  Press(Vec2(0.2f, 0.5f));
  MoveTo(Vec2(0.3f, 0.5f));
  Release();
  EXPECT_EQ(game.GetPoints().size(), 2u);
}

}  // namespace
