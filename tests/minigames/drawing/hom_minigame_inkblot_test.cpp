// The ink-blot games: their parameter limits, the splash item over the from picture, the sample
// grid over the room or the layout's volumes, the coverage test and the fade, the blots a stroke
// grows, the line games and the data faults the set-up logs.
#include "minigames/drawing/hom_minigame_inkblot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "minigames/drawing/hom_inkblot_splash_item.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/minigames/drawing/inkblot_game_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_graphics.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

using hom::HOMMinigameInkblot;
using hom::HOMMinigameInkblotLine;

// One pixel across a 1366-wide screen, in screen units. The grid steps use it on both axes, so 32
// pixels is 0.0234 units, which spans 32 pixels across but about 18 down a 768-high screen.
constexpr float kPixel = 1.0f / 1366.0f;
// A 64-pixel blot image is too small for the grid: its spacing falls back to 32 pixels.
constexpr float kFallbackStep = 32.0f * kPixel;

// ---- parameters ----

TEST_F(InkblotGameTest, ParametersKeepTheirLimits) {
  using Getter = std::function<float(const HOMMinigameInkblot&)>;
  // The getters are held as member pointers so that one table can check them all; std::function
  // calls each on the game it is given. HasSound returns a flag, so a lambda turns it into 1 or 0
  // to fit the float column.
  const Getter minTime = &HOMMinigameInkblot::GetMinTime;
  const Getter maxTime = &HOMMinigameInkblot::GetMaxTime;
  const Getter minScale = &HOMMinigameInkblot::GetMinScale;
  const Getter maxScale = &HOMMinigameInkblot::GetMaxScale;
  const Getter variance = &HOMMinigameInkblot::GetScaleVariance;
  const Getter ratio = &HOMMinigameInkblot::GetCorrectRatio;
  const Getter proximity = &HOMMinigameInkblot::GetProximityFactor;
  const Getter sound = [](const HOMMinigameInkblot& game) { return game.HasSound() ? 1.0f : 0.0f; };
  // Rows with empty parameters pin the defaults, the others the limits. A maximum below its
  // minimum is raised to it: MinTime 0.5 with MaxTime 0.2 gives a MaxTime of 0.5. Times and scales
  // of zero become 0.01.
  const struct {
    const char* parameters;
    Getter value;
    float expected;
  } cases[] = {
      {"", minTime, 0.5f},
      {"", maxTime, 1.0f},
      {"", minScale, 1.0f},
      {"", maxScale, 2.0f},
      {"", variance, 0.1f},
      {"", ratio, 0.8f},
      {"", proximity, 1.0f},
      {"", sound, 0.0f},
      {"ScaleVariance[0.95]", variance, 0.9f},
      {"ScaleVariance[-0.5]", variance, 0.0f},
      {"ProximityFactor[0.05]", proximity, 0.1f},
      {"ProximityFactor[3]", proximity, 1.0f},
      {"MinTime[0.5], MaxTime[0.2]", maxTime, 0.5f},
      {"MinTime[0]", minTime, 0.01f},
      {"MinScale[0]", minScale, 0.01f},
      {"MinScale[1.5], MaxScale[1.2]", maxScale, 1.5f},
      {"CorrectRatio[0.5]", ratio, 0.5f},
      {"EnableSound[1]", sound, 1.0f},
      {"EnableSound[0]", sound, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    EXPECT_FLOAT_EQ(c.value(Make(c.parameters)), c.expected);
  }
}

// ---- the splash item ----

TEST_F(InkblotGameTest, TheSplashStandsOnTheFromPictureAndHidesIt) {
  HOMMinigameInkblot& game = Start();
  hom::HOMInkblotSplashItem* splash = Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(game.GetFromItem(), Item("from_pic"));
  EXPECT_EQ(game.GetToItem(), Item("to_pic"));
  EXPECT_EQ(Item("from_pic_splashfx"), splash) << "the room holds it";
  EXPECT_EQ(splash->GetTypeName(), "mg_inkblot_vx");
  // The type name is matched without regard to case: the item calls itself mg_inkblot_vx in lower
  // case just above.
  EXPECT_TRUE(splash->IsKindOf("MG_Inkblot_VX"));
  EXPECT_EQ(splash->GetImage(), Item("from_pic")->GetImage());
  EXPECT_EQ(splash->GetLayer(), 5);
  const Vec2 at = splash->GetPosition(hom::Placement::kAbsolute);
  // Positions and sizes are fractions of the screen, x of 1366 pixels and y of 768, so the same
  // 100 pixels gives different values on the two axes. The splash's own width and height below are
  // whole pixels.
  EXPECT_NEAR(at.x, 100.0f / 1366.0f, 1e-6f);
  EXPECT_NEAR(at.y, 100.0f / 768.0f, 1e-6f);
  EXPECT_NEAR(splash->GetSize().x, 64.0f / 1366.0f, 1e-6f);
  EXPECT_NEAR(splash->GetSize().y, 64.0f / 768.0f, 1e-6f);
  EXPECT_EQ(splash->GetSplash()->GetWidth(), 64);
  EXPECT_EQ(splash->GetSplash()->GetHeight(), 64);
  EXPECT_FALSE(Item("from_pic")->IsVisible());
  EXPECT_TRUE(Item("to_pic")->IsVisible());
  EXPECT_TRUE(splash->GetSoundName().empty()) << "silent without EnableSound";
}

TEST_F(InkblotGameTest, TheSplashCoversBothPicturesWhereverTheyLie) {
  // From at (100, 120), 64 × 48; to at (90, 130), 80 × 40: from x 90 and y 120, 80 × 48.
  Item("from_pic")->SetInitialRect(100, 120, 64, 48);
  // The pictures are moved before Start, because the splash takes its corner and size from them
  // when the game is set up.
  Item("to_pic")->SetInitialRect(90, 130, 80, 40);
  Start();
  ASSERT_NE(Splash(), nullptr);
  // The corner takes the smaller value on each axis separately: x 90 comes from the to picture, y
  // 120 from the from picture.
  const Vec2 at = Splash()->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(at.x * 1366.0f, 90.0f, 1e-3f);
  EXPECT_NEAR(at.y * 768.0f, 120.0f, 1e-3f);
  // Width and height are likewise chosen separately, each the larger of the two pictures' own: 80
  // out of 64 and 80, 48 out of 48 and 40.
  EXPECT_EQ(Splash()->GetSplash()->GetWidth(), 80);
  EXPECT_EQ(Splash()->GetSplash()->GetHeight(), 48);
}

TEST_F(InkblotGameTest, FromAndToAreReadWithoutCaseAndALaterEntryWins) {
  record_.ItemList = "later";
  HOMMinigameInkblot& game = Start();
  EXPECT_EQ(game.GetFromItem(), Item("from_pic"));
  // A second to entry is not refused as a duplicate: it replaces the one read before it, so to2
  // stands here and not to_pic.
  EXPECT_EQ(game.GetToItem(), Item("to2"));
  EXPECT_NE(Splash(), nullptr);
}

// ---- the sample grid ----

TEST_F(InkblotGameTest, TheSampleGridSpansTheScrollLimitsRowByRow) {
  // The blot's size, and from it the spacing, mixes its width with its height stretched by the
  // screen's aspect. A 64 × 64 image gives 44.5 pixels and so a spacing of 22.2, which the game
  // turns down with a warning in favour of 32.
  const struct {
    const char* blot;
    float step;  // screen units
    bool warned;
  } cases[] = {
      // (128 + 128 × 1366 / 768) × 0.25 = 88.9 pixels of blot, half of it between points.
      {"blots/big.png", (128.0f + 128.0f * 1366.0f / 768.0f) * 0.125f * kPixel, false},
      {"blots/blot.png", kFallbackStep, true},
      {"blots/tiny.png", kFallbackStep, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blot);
    // Without this, the warning logged for one row would still be there for the next and could
    // satisfy its check.
    log_.Clear();
    record_.CustomData = c.blot;
    HOMMinigameInkblot& game = Make();
    EXPECT_EQ(log_.Contains(MSG_BADDATA, "Warning!! Grid size too small -- please use a larger inkblot texture!!"),
              c.warned);
    // The blot size stays twice the spacing in the fallback too: it reads 64 whatever the image
    // measures, so the distance kept between blots follows the grid and not the small picture.
    EXPECT_NEAR(game.GetBlotSize(), c.warned ? 64.0f : 2.0f * c.step * 1366.0f, 1e-2f);
    Vec2 low, high;
    inkRoom_.GetScrollLimits(&low, &high);
    // Rounding up counts every point that starts below the high limit. A span of 1 at 32 pixels is
    // 42.7 steps, so 43 columns, the last at 42 × 32 = 1344 pixels, still short of the edge at
    // 1366.
    const int columns = static_cast<int>(std::ceil((high.x - low.x) / c.step));
    const int rows = static_cast<int>(std::ceil((high.y - low.y) / c.step));
    const std::vector<Vec2>& grid = game.GetSampleGrid();
    ASSERT_EQ(static_cast<int>(grid.size()), columns * rows);
    EXPECT_EQ(game.GetGridTotal(), columns * rows);
    // Points run along x first: the neighbour in the list is one step to the right, and the point
    // a whole row of columns later is one step down.
    EXPECT_NEAR(grid[1].x - grid[0].x, c.step, 1e-5f);
    EXPECT_NEAR(grid[static_cast<size_t>(columns)].y - grid[0].y, c.step, 1e-5f) << "one spacing for both axes";
    EXPECT_NEAR(grid.back().x, low.x + static_cast<float>(columns - 1) * c.step, 1e-4f);
    EXPECT_LT(grid.back().x, high.x);
    EXPECT_LT(grid.back().y, high.y);
  }
}

TEST_F(InkblotGameTest, ALayoutWithVolumesKeepsOnlyThePointsInsideThem) {
  record_.Layout = "two";
  HOMMinigameInkblot& game = Make();
  ASSERT_NE(game.GetLayout(), nullptr);
  // The count is worked out again from the layout's two rectangles, independently of the game.
  // Columns 3 to 10 and 24 to 40 fall inside, 25 in all, over rows 3 to 19, so 25 × 17 = 425
  // points.
  int inside = 0;
  for (int j = 0; j * kFallbackStep < 1.0f; ++j) {
    for (int i = 0; i * kFallbackStep < 1.0f; ++i) {
      const float x = static_cast<float>(i) * kFallbackStep, y = static_cast<float>(j) * kFallbackStep;
      const bool left = x >= 0.05f && x <= 0.25f && y >= 0.05f && y <= 0.45f;
      const bool right = x >= 0.55f && x <= 0.95f && y >= 0.05f && y <= 0.45f;
      inside += left || right ? 1 : 0;
    }
  }
  // Guards against a hollow pass, where an empty grid would agree with a count of zero.
  EXPECT_GT(inside, 0);
  EXPECT_EQ(static_cast<int>(game.GetSampleGrid().size()), inside);
  EXPECT_EQ(game.GetGridTotal(), inside);
  for (const Vec2& point : game.GetSampleGrid()) EXPECT_TRUE(game.GetLayout()->IsPointInVolume(point, -1));
}

TEST_F(InkblotGameTest, WithoutABlotImageThereIsNoGridAndTheTestPassesAtOnce) {
  record_.CustomData = "blots/none.png";
  HOMMinigameInkblot& game = Start();
  EXPECT_EQ(game.GetGridTotal(), 0);
  EXPECT_TRUE(game.GetSampleGrid().empty());
  Press(Vec2(0.3f, 0.3f));
  EXPECT_EQ(Blots(), 0u) << "no image, no blot";
  // With a total of zero there is no point left to cover, so the test passes. That differs from a
  // game whose pictures were not found, which stays unsolved.
  EXPECT_TRUE(game.CheckSolved());
}

// ---- the coverage test ----

// A layout volume holding 40 × 25 = 1000 sample points from the room's corner.
class InkblotCoverageTest : public InkblotGameTest {
 protected:
  InkblotCoverageTest() {
    char layout[256];
    // The far edges lie half a step beyond the last point wanted, and the near ones just below
    // zero, so rounding in the printed numbers can't add or drop a row or column.
    std::snprintf(layout, sizeof layout, "Volumes = { { From = { -0.001, -0.001 }, To = { %.6f, %.6f }, Type = 0 } }",
                  39.5f * kFallbackStep, 24.5f * kFallbackStep);
    data_.Write("layouts/thousand.lua", layout);
    record_.Layout = "thousand";
  }
};

TEST_F(InkblotCoverageTest, EightyPercentOfAThousandPointsSolvesWithTwoHundredLeftNotTwoHundredAndOne) {
  HOMMinigameInkblot& game = Start();
  ASSERT_EQ(game.GetGridTotal(), 1000);
  // Cell ranges include both ends: 31 columns by 25 rows.
  CoverCells(kFallbackStep, 0, 30, 0, 24);  // 775 points
  CoverCells(kFallbackStep, 31, 31, 0, 23);  // 24 more
  Frame();
  EXPECT_FALSE(game.CheckSolved());
  // After the check the grid holds just the points still uncovered: 1000 − 775 − 24 = 201. The
  // default ratio of 0.8 asks for 800 covered, and 799 are.
  EXPECT_EQ(game.GetSampleGrid().size(), 201u);
  EXPECT_FALSE(Splash()->IsFading());
  CoverCells(kFallbackStep, 31, 31, 24, 24);
  Frame();
  EXPECT_TRUE(game.CheckSolved());
  EXPECT_EQ(game.GetSampleGrid().size(), 200u);
  EXPECT_EQ(game.GetGridTotal(), 1000) << "the total stays that of the set-up";
}

TEST_F(InkblotCoverageTest, OnSolvingTheSplashFadesOverASecondAndTheRoundEnds) {
  HOMMinigameInkblot& game = Start();
  // 32 columns by 25 rows is exactly the 800 points needed, yet the cover stays whole: the game is
  // not solved until a check runs.
  CoverCells(kFallbackStep, 0, 31, 0, 24);
  Frame();
  EXPECT_EQ(Splash()->GetSplash()->GetCover(), 1.0f) << "covered until solved";
  // A stroke's end runs the test.
  Press(Vec2(0.8f, 0.3f));
  Release();
  EXPECT_TRUE(game.IsSolved());
  ASSERT_TRUE(Splash()->IsFading());
  // The cover falls evenly with time, by 0.5 in half a second, so two such frames complete the
  // fade.
  Frame(0.5f);
  EXPECT_NEAR(Splash()->GetSplash()->GetCover(), 0.5f, 1e-5f);
  Frame(0.5f);
  EXPECT_NEAR(Splash()->GetSplash()->GetCover(), 0.0f, 1e-5f) << "the to picture shows whole";
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

// ---- blots ----

TEST_F(InkblotGameTest, BlotsComeAtTheFirstPressThenEveryFifteenHundredthsAndBeyondTheBlotSize) {
  HOMMinigameInkblot& game = Start("MinScale[1], MaxScale[2], ScaleVariance[0.2], MinTime[0.3], MaxTime[0.6]");
  // In pixels: the blot size of 64 times the default proximity factor of 1.
  ASSERT_FLOAT_EQ(game.GetMinPointSpacing(), 64.0f);
  const Vec2 start(0.5f, 0.5f);
  Press(start, 0.0f);
  EXPECT_EQ(Blots(), 1u) << "the first press always adds one";
  // 100 pixels is beyond the spacing of 64, so here the time alone holds the blot back. The second
  // 0.1 at the same place brings the wait to 0.2, past 0.15, and the blot comes.
  MoveTo(start - Vec2(100.0f * kPixel, 0.0f), 0.1f);
  EXPECT_EQ(Blots(), 1u) << "before the interval";
  MoveTo(start - Vec2(100.0f * kPixel, 0.0f), 0.1f);
  EXPECT_EQ(Blots(), 2u);
  // Now the wait of 0.2 is long enough and the distance alone refuses the point. At 170 the gap
  // from the last blot, at 100, is 70 pixels and both conditions hold.
  MoveTo(start - Vec2(150.0f * kPixel, 0.0f), 0.2f);
  EXPECT_EQ(Blots(), 2u) << "50 pixels from the last blot: too near";
  MoveTo(start - Vec2(170.0f * kPixel, 0.0f), 0.2f);
  EXPECT_EQ(Blots(), 3u);
  Release();

  const Vec2 corner = Splash()->GetPosition(hom::Placement::kAbsolute);
  const std::vector<float> xs = {0.0f, -100.0f, -170.0f};
  for (size_t i = 0; i < Blots(); ++i) {
    SCOPED_TRACE(i);
    const vfx::VFXSplashPrimitive& blot = *Splash()->GetSplash()->GetPrimitives()[i];
    EXPECT_NE(dynamic_cast<const vfx::VFXSplashInkBlob*>(&blot), nullptr);
    EXPECT_NEAR(blot.GetPosition().x, start.x + xs[i] * kPixel - corner.x, 1e-5f) << "from the splash's corner";
    EXPECT_NEAR(blot.GetPosition().y, start.y - corner.y, 1e-5f);
    // Scales are random, so ranges are checked. The variance of 0.2 is a share of the scale: 1
    // gives 0.8 to 1.2, and 2 gives 1.6 to 2.4. The duration is held between MinTime and MaxTime
    // with no variance added.
    EXPECT_GE(blot.GetStartScale(), 0.8f);
    EXPECT_LE(blot.GetStartScale(), 1.2f);
    EXPECT_GE(blot.GetEndScale(), 1.6f);
    EXPECT_LE(blot.GetEndScale(), 2.4f);
    EXPECT_GE(blot.GetCounter().duration, 0.3f);
    EXPECT_LE(blot.GetCounter().duration, 0.6f);
  }
}

TEST_F(InkblotGameTest, ABlotIsNotStartedOnAPlaceAlreadyCovered) {
  HOMMinigameInkblot& game = Start();
  const Vec2 corner = Splash()->GetPosition(hom::Placement::kAbsolute);
  // The covered rectangle is measured from the splash's corner, while AcceptsPoint takes a screen
  // position, hence the corner added below.
  CoverRect(Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f));
  Frame();
  EXPECT_FALSE(game.AcceptsPoint(corner + Vec2(0.1f, 0.1f)));
  EXPECT_TRUE(game.AcceptsPoint(corner + Vec2(0.3f, 0.3f)));
}

TEST_F(InkblotGameTest, WithSoundEveryBlotNamesTheGamesSplashSound) {
  Start("EnableSound[1]");
  ASSERT_NE(Splash(), nullptr);
  // The sound's name is the game record's name with _splash appended, so a sound bank has to carry
  // an entry of that name for each game.
  EXPECT_EQ(Splash()->GetSoundName(), "ink1_splash");
}

TEST_F(InkblotGameTest, TheDebugPassShowsEachPointLeftAsAPixelToTheLowerRight) {
  HOMMinigameInkblot& game = Start();
  CoverCells(kFallbackStep, 0, 9, 0, 9);
  Frame();
  // The check takes the covered points out of the grid; it has to run before the debug pass for
  // the lines to show just what is left.
  game.CheckSolved();
  dd::DDMan& dd = dd::DDMan::Instance();
  // The line list is a shared singleton, so it is emptied before the pass to count this game's
  // lines alone, and again at the end to leave none for other tests.
  dd.Clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(dd.GetLines().size(), game.GetSampleGrid().size());
  ASSERT_LT(game.GetSampleGrid().size(), static_cast<size_t>(game.GetGridTotal())) << "the covered ones are gone";
  for (size_t i = 0; i < dd.GetLines().size(); ++i) {
    const auto& line = dd.GetLines()[i];
    EXPECT_EQ(line.colour, 0x7fff0000u);
    EXPECT_EQ(line.from.x, game.GetSampleGrid()[i].x);
    EXPECT_NEAR((line.to.x - line.from.x) * 1366.0f, 1.0f, 1e-3f);
    EXPECT_NEAR((line.to.y - line.from.y) * 768.0f, 1.0f, 1e-3f);
  }
  dd.Clear();
}

// ---- the line games ----

TEST_F(InkblotGameTest, TheLineGamesKeepAStrokeOnItsStartingHeightOrX) {
  for (const auto axis : {HOMMinigameInkblotLine::Axis::kHorizontal, HOMMinigameInkblotLine::Axis::kVertical}) {
    const bool vertical = axis == HOMMinigameInkblotLine::Axis::kVertical;
    SCOPED_TRACE(vertical ? "inkblot_v" : "inkblot_h");
    HOMMinigameInkblotLine& game = Start<HOMMinigameInkblotLine>("", axis);
    EXPECT_EQ(game.GetBlotKind(), "sprite");
    const Vec2 start(0.6f, 0.6f);
    Press(start, 0.0f);
    // Every move leaves the starting point on both axes, so a stroke that was not held to its line
    // would fail in either game. Each lasts 0.2, longer than the interval between blots.
    for (const Vec2& to : {Vec2(0.5f, 0.45f), Vec2(0.4f, 0.5f), Vec2(0.45f, 0.3f)}) MoveTo(to, 0.2f);
    Release();
    ASSERT_GE(game.GetPoints().size(), 3u);
    for (const auto& point : game.GetPoints()) {
      if (vertical) {
        EXPECT_FLOAT_EQ(point.position.x, start.x);
      } else {
        EXPECT_FLOAT_EQ(point.position.y, start.y);
      }
    }
    ASSERT_GE(Blots(), 3u);
    for (const auto& blot : Splash()->GetSplash()->GetPrimitives()) {
      EXPECT_EQ(dynamic_cast<const vfx::VFXSplashInkBlob*>(blot.get()), nullptr) << "plain sprites";
    }
  }
}

// ---- bad data ----

TEST_F(InkblotGameTest, EachFaultOfTheItemListIsLoggedAndTheGameStaysClosable) {
  // Each row names a faulty list and the message it must log. Faults in a single entry also leave
  // a picture missing, so the general FROM/TO error follows; the list that is too short is not
  // held to that.
  const struct {
    const char* list;
    const char* logged;
  } cases[] = {
      {"one", "Error: Inkblot minigame ink1 requires valid ItemList with at least 2 items to specify sprites!!"},
      {"nocustom", "Item in list from_pic does not have any CustomData for inkblot!!"},
      {"missing", "Could not find item gone in room!!"},
      {"notsprite", "Invalid item specified, expecting item fake to be a sprite!!"},
      {"noimage", "Item blank does not have a valid sprite loaded!!"},
      {"middle", "Unrecognized CustomData middle, expecting either 'from' or 'to' !!"},
      {"noto", "Error: Could not find a complete FROM and/or TO image to use for inkblot game!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    log_.Clear();
    record_.ItemList = c.list;
    HOMMinigameInkblot& game = Start();
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.logged)) << c.logged;
    if (std::string(c.list) != "one") {
      EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error: Could not find a complete FROM and/or TO image"));
    }
    EXPECT_EQ(Splash(), nullptr);
    // The from picture may be hidden only once the splash can stand in for it; otherwise a bad
    // list would leave a hole in the room.
    EXPECT_TRUE(Item("from_pic")->IsVisible()) << "nothing hidden";
    Press(Vec2(0.5f, 0.5f));
    Release();
    EXPECT_FALSE(game.IsSolved()) << "nothing can be covered";
    EXPECT_FALSE(game.CheckSolved());
    // Ending the game must leave no UI lock behind even though it never had a splash, or the
    // player would be stuck.
    game.EndGame();
    EXPECT_EQ(UILocks(), 0);
  }
}

}  // namespace

// ---- the splash sound, on the room audio ----

namespace {

// A sound bank naming "ink1_splash", the audio of the room started, and the two pictures of the
// splash in a room of their own.
class InkblotSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    dir_.Write("sounds/soundbank.lua", R"(SoundBank = { { Name = "ink1_splash", Filename = "sounds/hum.wav" } })");
    ForestMusicAndLoops({});
    dir_.Write("infos/sounds.lua", "Sounds = { }");
    sounds_ = DataFolder::Read<hom::SoundData>();
    // The table is put in use before Init, and the audio manager gets a bare pointer to it: the
    // fixture keeps ownership.
    audio_.UseSoundTable(sounds_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(audio_.GetProvider(), nullptr);
    graphics_.AddImage("rooms/from.png", 64, 64);
    graphics_.AddImage("blots/blot.png", 16, 16);
    room_.SetBasePath("rooms");
    for (auto* picture : {&from_, &to_}) picture->Init("pic", "from.png", 100, 100, 64, 64, 1, std::string());
    splash_.SetupSplash(&from_, &to_);
    // Throws away whatever was played during the set-up, so that the test sees the blots' sounds
    // alone.
    TakeSounds();
  }
  void TearDown() override {
    // The audio manager is a singleton that outlives the fixture, so it must let go of the table
    // before sounds_ is destroyed.
    audio_.UseSoundTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  RecordingGraphics graphics_{1366, 768};
  RecordingItemStore store_;
  // Declared before the pictures and the splash, which are built with its address: members are
  // destroyed in reverse order, so the room outlasts them.
  hom::HOMRoom room_;
  hom::HOMItemSprite from_{&room_};
  hom::HOMItemSprite to_{&room_};
  hom::HOMInkblotSplashItem splash_{&room_};
};

TEST_F(InkblotSoundTest, EachBlotPlaysTheSplashSoundOnlyWhenOneIsNamed) {
  ASSERT_NE(splash_.AddBlot("sprite", "blots/blot.png", Vec2(0.0f, 0.0f), 1.0f, 2.0f, 0.5f), nullptr);
  EXPECT_TRUE(TakeSounds().empty()) << "no sound named";
  splash_.SetSoundName("ink1_splash");
  ASSERT_NE(splash_.AddBlot("sprite", "blots/blot.png", Vec2(0.01f, 0.0f), 1.0f, 2.0f, 0.5f), nullptr);
  // TakeSounds hands over the sounds gathered since its last call and empties the list, so each
  // check covers one blot.
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ink1_splash"});
  // The sound's name is still set here, so the silence comes from the unknown kind: the blot is
  // refused before anything is played.
  EXPECT_EQ(splash_.AddBlot("star", "blots/blot.png", Vec2(0.0f, 0.0f), 1.0f, 2.0f, 0.5f), nullptr);
  EXPECT_TRUE(TakeSounds().empty()) << "a kind the splash lacks adds nothing and plays nothing";
}

}  // namespace
