// The study's curiosities played in the running game: a click in the aquarium ripples its water
// and the fish swim from waypoint to waypoint and rest there; the magnifier shows the map's mark
// in its lens and nowhere else; the ledger turns its pages with the page-turn effect, gives up its
// pressed flower to the journal, whose story tab then turns from the letter to the flower; after
// a restart the ledger opens on the page it was left on, without the flower.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "graphics/graphics.h"
#include "hom/effects/hom_water_surface.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_water_fx.h"
#include "hom/items/kinds/hom_item_animsprite.h"
#include "hom/items/kinds/hom_item_book.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_story_tab_flip_ui.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/minigame/hom_layout.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/study_artwork.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_book.h"
#include "vfx/effects/vfx_water.h"

namespace {

// The middle of a screen pixel, in fractions of the screen.
Vec2 StudyPixel(float x, float y) { return Vec2((x + 0.5f) / sample::kScreenWidth, (y + 0.5f) / sample::kScreenHeight); }

int LargestChannelGap(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {16, 8, 0}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
  }
  return largest;
}

// How many of a grid of points over the place, one every step pixels, differ by more than a
// blend's rounding between two shots.
constexpr int kPixelChange = 24;
int ChangedPoints(const ScreenshotRequest& a, const ScreenshotRequest& b, const sample::ItemPlace& place,
                  int step = 8) {
  int changed = 0;
  for (int y = place.y + step / 2; y < place.y + place.height; y += step) {
    for (int x = place.x + step / 2; x < place.x + place.width; x += step) {
      const Vec2 point = StudyPixel(static_cast<float>(x), static_cast<float>(y));
      if (LargestChannelGap(PixelAt(a, point), PixelAt(b, point)) > kPixelChange) ++changed;
    }
  }
  return changed;
}

// Columns of the tank where the sand's edge shows, and the rows it runs between: the gaps
// between the weed and the stones, less the few pixels the waves may carry a stone's or a
// stem's picture sideways into them.
constexpr int kSandColumns[][2] = {{409, 421}, {501, 515}, {568, 584}};
constexpr int kSandTop = 320;
constexpr int kSandBottom = 363;
// How far the ripples may bend the sand's edge, and how much more than the calm edge's own slope
// it may step from one column to the next.
constexpr int kSandBend = 12;
constexpr int kSandStep = 2;

bool IsSand(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFFu, g = (rgb >> 8) & 0xFFu;
  return r > 110u && g * 100u > r * 66u;
}

// The top row of the sand in a column of the tank, in screen pixels; -1 without sand.
int SandEdge(const ScreenshotRequest& shot, int x) {
  for (int y = kSandTop; y < kSandBottom; ++y) {
    const auto at = [&](int row) { return PixelAt(shot, StudyPixel(static_cast<float>(x), static_cast<float>(row))); };
    if (IsSand(at(y)) && IsSand(at(y + 1))) return y;
  }
  return -1;
}

// The screen columns a fish covers near the sand, noted when a shot is taken (a fish's own
// colours may pass for sand), with a margin for its bobbing, a frame's swim and the ripples'
// bend: it lies behind the water, so the waves move its picture as they move the sand's.
constexpr float kFishMargin = 16.0f;
using FishColumns = std::vector<std::pair<float, float>>;
FishColumns FishNearTheSand() {
  FishColumns columns;
  auto* fish = dynamic_cast<hom::HOMItemAnimSprite*>(RoomItem("fish"));
  if (!fish) return columns;
  for (const auto& object : fish->GetObjects()) {
    // A fish's position is its picture's centre.
    const Vec2 at(object->position.x * sample::kScreenWidth, object->position.y * sample::kScreenHeight);
    const Vec2 half(object->size.x * sample::kScreenWidth * 0.5f, object->size.y * sample::kScreenHeight * 0.5f);
    if (at.y + half.y + kFishMargin >= kSandTop) {
      columns.emplace_back(at.x - half.x - kFishMargin, at.x + half.x + kFishMargin);
    }
  }
  return columns;
}

bool UnderAFish(const FishColumns& fish, int x) {
  for (const auto& span : fish) {
    if (x >= span.first && x <= span.second) return true;
  }
  return false;
}

// Columns where the rippled sand's edge has broken away from the calm one: bent too far, or
// stepping from the column before it like a saw's tooth; each is told in where. Columns a fish
// may cover in either shot are passed over.
int BrokenSandColumns(const ScreenshotRequest& calm, const ScreenshotRequest& rippled, const FishColumns& fish,
                      int* checked, std::string* where) {
  int broken = 0;
  for (const auto& span : kSandColumns) {
    int calmBefore = -1, rippledBefore = -1;
    for (int x = span[0]; x <= span[1]; ++x) {
      if (UnderAFish(fish, x)) {
        calmBefore = rippledBefore = -1;
        continue;
      }
      ++*checked;
      const int calmEdge = SandEdge(calm, x), rippledEdge = SandEdge(rippled, x);
      EXPECT_GE(calmEdge, 0) << "the calm tank shows its sand in column " << x;
      const bool bent = rippledEdge < 0 || std::abs(rippledEdge - calmEdge) > kSandBend;
      const bool tooth = calmBefore >= 0 && rippledBefore >= 0 &&
                         std::abs((rippledEdge - rippledBefore) - (calmEdge - calmBefore)) > kSandStep;
      if (bent || tooth) {
        ++broken;
        *where += " column " + std::to_string(x) + ": " + std::to_string(calmEdge) + " calm, " +
                  std::to_string(rippledEdge) + " rippled;";
      }
      calmBefore = calmEdge;
      rippledBefore = rippledEdge;
    }
  }
  return broken;
}

// Frames until the condition holds; false when it never does or the game stops.
bool StudyTickUntil(GameApp& app, const std::function<bool()>& done) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (done()) return true;
    if (!app.Tick()) return false;
  }
  return done();
}

// A press and a release where the pointer is, with one frame between, so that what follows the
// click can be watched from its first frames.
void ClickHere(GameApp& app) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 1);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 1);
}

void QuickClickAt(GameApp& app, const Vec2& point) {
  MoveTo(app, point);
  ClickHere(app);
}

hom::HOMItemBook* Ledger() { return dynamic_cast<hom::HOMItemBook*>(RoomItem("ledger")); }

// The ledger's page-turn effect is running.
bool Turning(hom::HOMItemBook& ledger) {
  const auto* flip = static_cast<const vfx::VFXBook*>(ledger.GetEffectObject());
  return flip && flip->IsRunning();
}

// The top-right corner of the ledger's right-hand page, away from the flower: a click there
// turns forward.
Vec2 LedgerTopRight() {
  const sample::ItemPlace& place = sample::kLedgerPlace;
  return StudyPixel(place.x + place.width * 0.92f, place.y + place.height * 0.12f);
}

// The ledger's left half, where a click turns back.
Vec2 LedgerLeftHalf() {
  const sample::ItemPlace& place = sample::kLedgerPlace;
  return StudyPixel(place.x + place.width * 0.25f, place.y + place.height * 0.5f);
}

// A petal of the pressed flower on the ledger's flower page.
Vec2 FlowerPetal() {
  const sample::ItemPlace& flower = sample::kFlowerOnPage;
  return StudyPixel(static_cast<float>(sample::kLedgerPlace.x + flower.x + flower.width / 2 + 10),
                    static_cast<float>(sample::kLedgerPlace.y + flower.y + 20));
}

bool FlowerTaken() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->GetKeywordLevel("found_flower") > 0;
}

// Clicks the ledger's top-right corner and follows the turn: its frames are shot while it turns, and
// the page it ends on once it has; the ledger then shows the next page.
struct Turn {
  std::unique_ptr<ScreenshotRequest> midway;
  std::unique_ptr<ScreenshotRequest> after;
};
void TurnLedgerForward(GameApp& app, Turn* turn) {
  hom::HOMItemBook* ledger = Ledger();
  ASSERT_NE(ledger, nullptr);
  const int page = ledger->GetCurrentPage();
  QuickClickAt(app, LedgerTopRight());
  ASSERT_TRUE(Turning(*ledger)) << "the click starts a turn";
  EXPECT_EQ(ledger->GetCurrentPage(), page + 1);
  // A third of the way through the turn.
  const float start = FrameTimer::Instance().GetTotalTime();
  ASSERT_TRUE(StudyTickUntil(app, [&] { return FrameTimer::Instance().GetTotalTime() - start > 0.25f; }));
  ASSERT_TRUE(Turning(*ledger));
  turn->midway = TakeScreenshot(app);
  ASSERT_TRUE(StudyTickUntil(app, [&] { return !Turning(*ledger); })) << "the turn ends";
  turn->after = TakeScreenshot(app);
  ASSERT_NE(turn->midway, nullptr);
  ASSERT_NE(turn->after, nullptr);
}

class MF2StudyTest : public SampleGameFixture {
 protected:
  // A new player in the study.
  std::unique_ptr<MF2App> EnterStudy() {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    if (!app) return nullptr;
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    if (!WaitForRoom(*app, "study")) {
      ADD_FAILURE() << "the study never shows";
      return nullptr;
    }
    return app;
  }
};

TEST_F(MF2StudyTest, TheAquariumRipplesUnderAClickAndItsFishRestOnWaypoints) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = EnterStudy();
    ASSERT_NE(app, nullptr);

    // The water: the room's water effect over a grid whose cell under a press rises.
    auto* water = dynamic_cast<hom::HOMItemWaterFX*>(RoomItem("aquarium_water"));
    ASSERT_NE(water, nullptr);
    auto* surface = dynamic_cast<hom::HOMWaterSurface*>(static_cast<hom::HOMWaterObject*>(water->GetEffectObject()));
    ASSERT_NE(surface, nullptr) << "the aquarium's water runs";
    ASSERT_TRUE(surface->IsReady());
    const vfx::VFXWater& grid = *surface->GetGrid();
    // Away from the fish's waypoints, in the glass.
    const Vec2 splash = StudyPixel(480, 330);
    const float cellWidth = 1.1f / grid.GetColumns(), cellHeight = 1.1f / grid.GetRows();
    const int column = static_cast<int>(splash.x / cellWidth), row = static_cast<int>(splash.y / cellHeight);
    const auto highestNearSplash = [&] {
      int highest = 0;
      for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) highest = std::max(highest, std::abs(grid.GetHeight(c, r)));
      }
      return highest;
    };
    MoveTo(*app, splash);
    const std::unique_ptr<ScreenshotRequest> calm = TakeScreenshot(*app);
    ASSERT_NE(calm, nullptr);
    const FishColumns calmFish = FishNearTheSand();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    TickFrames(*app, 1);
    // A press (4) rises higher than the pointer's idle stirring (2) ever sets a cell.
    EXPECT_GE(highestNearSplash(), 3) << "the press raises the cell under it";
    TickFrames(*app, 4);
    const std::unique_ptr<ScreenshotRequest> rippled = TakeScreenshot(*app);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    ASSERT_NE(rippled, nullptr);
    // Every second pixel: the low waves bend the tank's picture by a few pixels only.
    EXPECT_GT(ChangedPoints(*calm, *rippled, sample::ItemPlace{450, 300, 60, 60}, 2), 0)
        << "the water under the click refracts the tank differently";
    // The rings spreading from the press, and the pointer's stirring, bend the sand's edge a
    // little and never break it into teeth.
    int checked = 0;
    for (int shot = 1; shot <= 10; ++shot) {
      TickFrames(*app, 3);
      const std::unique_ptr<ScreenshotRequest> spreading = TakeScreenshot(*app);
      ASSERT_NE(spreading, nullptr);
      FishColumns fish = FishNearTheSand();
      fish.insert(fish.end(), calmFish.begin(), calmFish.end());
      std::string where;
      EXPECT_EQ(BrokenSandColumns(*calm, *spreading, fish, &checked, &where), 0)
          << "shot " << shot << " after the press:" << where;
    }
    EXPECT_GE(checked, 30) << "the sand's edge is seen clear of the fish";
    EXPECT_FALSE(log.Contains(MSG_WARNING, "more than one draw can hold")) << "the water's mesh is drawn in one draw";

    // The fish: one that sets off heads for a waypoint, arrives on it and rests there.
    auto* fish = dynamic_cast<hom::HOMItemAnimSprite*>(RoomItem("fish"));
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(fish->GetLayout(), nullptr);
    ASSERT_EQ(fish->GetLayout()->GetWaypoints().size(), 5u);
    const hom::HOMItemAnimSprite::Objects& objects = fish->GetObjects();
    ASSERT_EQ(objects.size(), 3u);
    const auto onWaypoint = [&](const Vec2& point, const Vec2& size) {
      for (const hom::HOMLayoutWaypoint* waypoint : fish->GetLayout()->GetWaypoints()) {
        const Vec2 at = waypoint->GetAlignedPos(size);
        if (std::fabs(at.x - point.x) < 1e-4f && std::fabs(at.y - point.y) < 1e-4f) return true;
      }
      return false;
    };
    hom::HOMAnimSpriteObject* swimmer = nullptr;
    ASSERT_TRUE(StudyTickUntil(*app, [&] {
      for (const auto& object : objects) {
        if (object->position.x != object->target.x || object->position.y != object->target.y) swimmer = object.get();
      }
      return swimmer != nullptr;
    })) << "a fish sets off";
    EXPECT_TRUE(onWaypoint(swimmer->target, swimmer->size)) << "towards a waypoint";
    ASSERT_TRUE(StudyTickUntil(*app, [&] {
      return swimmer->position.x == swimmer->target.x && swimmer->position.y == swimmer->target.y;
    })) << "and arrives";
    EXPECT_TRUE(onWaypoint(swimmer->position, swimmer->size)) << "on the waypoint";
    EXPECT_GT(swimmer->rest, 0.0f) << "where it rests";
    const Vec2 restingAt = swimmer->position;
    TickFrames(*app, 2);
    EXPECT_EQ(swimmer->position.x, restingAt.x);
    EXPECT_EQ(swimmer->position.y, restingAt.y);

    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

// The screen pixel that shows the map mark's own pixel (x, y) through the magnifier: the lens
// draws its source, centred on its middle, magnified.
Vec2 MarkThroughLens(float x, float y) {
  const sample::ItemPlace& lens = sample::kMagnifierPlace;
  const sample::ItemPlace& mark = sample::kMapMarkPlace;
  const Vec2 middle(lens.x + lens.width * 0.5f, lens.y + lens.height * 0.5f);
  return StudyPixel(middle.x + (mark.x + x - middle.x) * sample::kMagnifierScale,
                    middle.y + (mark.y + y - middle.y) * sample::kMagnifierScale);
}

// The water draws its mesh only over the cells that can show the tank, and the lens draws only
// what falls inside it: the picture must be the one every cell of the mesh makes. The game is held
// still under an overlay that draws nothing, so that both shots show the same moment, with the
// rings of a press still spreading.
TEST_F(MF2StudyTest, TheWaterDrawnWhereTheTankShowsMakesThePictureOfTheWholeMesh) {
  std::unique_ptr<MF2App> app = EnterStudy();
  ASSERT_NE(app, nullptr);
  auto* water = dynamic_cast<hom::HOMItemWaterFX*>(RoomItem("aquarium_water"));
  ASSERT_NE(water, nullptr);
  auto* surface = dynamic_cast<hom::HOMWaterSurface*>(static_cast<hom::HOMWaterObject*>(water->GetEffectObject()));
  ASSERT_TRUE(surface && surface->GetGrid());
  vfx::VFXWater& grid = *surface->GetGrid();
  ASSERT_FALSE(grid.HasBackground()) << "the deep water is an item of the tank, not a picture over the screen";
  MoveTo(*app, StudyPixel(480, 330));
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(*app, 6);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(*app, 6);

  std::vector<std::string> journal;
  auto still = std::make_unique<FakeOverlay>("still", hom::kOverlayMinigame, &journal);
  still->answers.takesInput = false;
  const FakeOverlay* held = still.get();
  hom::HOMPopupManager::Instance().QueuePopup(std::move(still), hom::OverlayPlace::kBack, "", "", "");
  ASSERT_TRUE(StudyTickUntil(*app, [held] { return held->IsStarted(); }));
  TickFrames(*app, 2);
  const std::unique_ptr<ScreenshotRequest> shown = TakeScreenshot(*app);
  grid.SetMesh(vfx::WaterMesh::kEveryCell);
  const std::unique_ptr<ScreenshotRequest> whole = TakeScreenshot(*app);
  grid.SetMesh(vfx::WaterMesh::kCellsThatShow);
  ASSERT_TRUE(shown && whole);
  int compared = 0;
  int largest = 0;
  for (const sample::ItemPlace& place : {sample::kAquariumPlace, sample::ItemPlace{750, 130, 120, 120}}) {
    for (int y = place.y; y < place.y + place.height; y += 2) {
      for (int x = place.x; x < place.x + place.width; x += 2) {
        const Vec2 point = StudyPixel(static_cast<float>(x), static_cast<float>(y));
        largest = std::max(largest, LargestChannelGap(PixelAt(*shown, point), PixelAt(*whole, point)));
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 10000);
  EXPECT_LE(largest, 2) << "the tank and the lens as the whole mesh draws them";
  hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  EndGame(*app);
}

TEST_F(MF2StudyTest, TheMagnifierShowsTheMapsMarkInItsLensAndNowhereElse) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = EnterStudy();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(RoomItem("magnifier"), nullptr);
    EXPECT_FALSE(RoomItem("map_mark")->IsVisible()) << "the room itself hides the mark";
    MoveTo(*app, PlaceCentre(sample::kWallMapPlace));
    TickFrames(*app, 2);
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);

    // The cross's middle and the ends of its strokes, twice as far apart as on the map: the
    // ends lie beyond the mark's own place.
    const float side = static_cast<float>(sample::kMapMarkPlace.width);
    for (const Vec2& at : {Vec2(side / 2, side / 2), Vec2(6, 6), Vec2(side - 6, side - 6)}) {
      const uint32_t pixel = PixelAt(*shot, MarkThroughLens(at.x, at.y));
      EXPECT_TRUE(CloseTo(pixel, sample::MapMarkColour()))
          << "the mark's pixel " << at.x << "," << at.y << " shows in the lens: " << std::hex << pixel;
    }

    // Around the lens's ring, the map holds no mark ink.
    const sample::ItemPlace& lens = sample::kMagnifierPlace;
    const float middleX = lens.x + lens.width * 0.5f, middleY = lens.y + lens.height * 0.5f;
    const sample::ItemPlace& map = sample::kWallMapPlace;
    int outside = 0, marked = 0;
    for (int y = map.y + 2; y < map.y + map.height; y += 4) {
      for (int x = map.x + 2; x < map.x + map.width; x += 4) {
        if (std::hypot(x - middleX, y - middleY) < lens.width * 0.5f + 2.0f) continue;
        ++outside;
        if (CloseTo(PixelAt(*shot, StudyPixel(static_cast<float>(x), static_cast<float>(y))), sample::MapMarkColour())) {
          ++marked;
        }
      }
    }
    EXPECT_GT(outside, 1000);
    EXPECT_EQ(marked, 0) << "the mark shows only through the lens";

    // The study's door back to the hall still answers the pointer beside the lens.
    EXPECT_TRUE(HoverOver(*app, "hall_door", PlaceCentre(sample::kHallDoorPlace)));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2StudyTest, TheLedgerTurnsGivesItsFlowerToTheJournalAndOpensAgainOnItsPage) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = EnterStudy();
    ASSERT_NE(app, nullptr);
    hom::HOMItemBook* ledger = Ledger();
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(ledger->GetBookInfo(), nullptr) << "the ledger found its book";
    EXPECT_EQ(ledger->GetCurrentPage(), 0);
    EXPECT_FALSE(FlowerTaken());

    // The letter first, so that the journal has a page before the flower's.
    ASSERT_GE(WaitForShown(*app, "letter"), 0.0f);
    ASSERT_TRUE(WaitForFadeIn(*app, *RoomItem("letter")));
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "letter", sample::kLetterPlace));
    ASSERT_TRUE(CloseAchievementNotices(*app));
    ASSERT_TRUE(HasJournalEntry("letter"));

    // The right half turns to the flower's page; midway the ledger shows neither page whole.
    MoveTo(*app, PlaceCentre(sample::kWallMapPlace));
    const std::unique_ptr<ScreenshotRequest> first = TakeScreenshot(*app);
    ASSERT_NE(first, nullptr);
    Turn turn;
    ASSERT_NO_FATAL_FAILURE(TurnLedgerForward(*app, &turn));
    EXPECT_EQ(ledger->GetCurrentPage(), 1);
    const sample::ItemPlace& place = sample::kLedgerPlace;
    EXPECT_GT(ChangedPoints(*first, *turn.after, place), 20) << "the second page is another picture";
    EXPECT_GT(ChangedPoints(*first, *turn.midway, place), 10) << "midway the turn has left the first page";
    EXPECT_GT(ChangedPoints(*turn.after, *turn.midway, place), 10) << "and not yet reached the second";
    EXPECT_TRUE(CloseTo(PixelAt(*turn.after, FlowerPetal()), sample::FlowerColour()))
        << std::hex << PixelAt(*turn.after, FlowerPetal());

    // A click on the page away from the flower, in its top-right corner, turns on and leaves the
    // flower; one on the left half turns back to it.
    QuickClickAt(*app, LedgerTopRight());
    EXPECT_TRUE(Turning(*ledger)) << "a click beside the flower turns the page";
    EXPECT_EQ(ledger->GetCurrentPage(), 2);
    EXPECT_FALSE(FlowerTaken());
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return !Turning(*ledger); })) << "the turn ends";
    QuickClickAt(*app, LedgerLeftHalf());
    EXPECT_EQ(ledger->GetCurrentPage(), 1);
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return !Turning(*ledger); })) << "the turn back ends";
    EXPECT_FALSE(FlowerTaken());

    // A click on the flower takes it: its keyword, the journal's page, the empty picture.
    QuickClickAt(*app, FlowerPetal());
    EXPECT_FALSE(Turning(*ledger)) << "the flower is taken, not turned past";
    EXPECT_EQ(ledger->GetCurrentPage(), 1);
    EXPECT_TRUE(FlowerTaken());
    EXPECT_TRUE(HasJournalEntry("flower"));
    EXPECT_EQ(RoomItem("ledger_page")->GetImage(), "ledger_page002_empty");
    ASSERT_TRUE(CloseAchievementNotices(*app));
    MoveTo(*app, PlaceCentre(sample::kWallMapPlace));
    const std::unique_ptr<ScreenshotRequest> taken = TakeScreenshot(*app);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(CloseTo(PixelAt(*taken, FlowerPetal()), sample::FlowerColour())) << "the flower has gone";

    // The journal's story tab turns from the letter to the flower with a page flip.
    ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kJournalButton));
    hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(StudyTickUntil(*app, [&] {
      return journal->IsPanelVisible() && journal->GetRoot() && !journal->GetRoot()->IsAnimating();
    })) << "the journal opens";
    auto* tab = dynamic_cast<hom::HOMJournalStoryTabFlipUI*>(journal->GetCurrentTab());
    ASSERT_NE(tab, nullptr) << "the story tab turns its pages with a flip";
    ui::UIWidget* root = journal->GetRoot();
    const auto current = [] {
      const HOMJournalEntry* entry = HOMJournal::GetCurrent()->GetCurrentEntry();
      return entry ? entry->GetId() : std::string();
    };
    if (current() != "letter") {
      ASSERT_NE(root->FindWidget("left_arrow"), nullptr);
      PointAt(*app, *root->FindWidget("left_arrow"));
      ClickHere(*app);
    }
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return !tab->IsBusy() && current() == "letter"; }));
    const std::unique_ptr<ScreenshotRequest> letterPage = TakeScreenshot(*app);
    ASSERT_NE(letterPage, nullptr);
    ui::UIWidget* next = root->FindWidget("right_arrow");
    ASSERT_NE(next, nullptr);
    PointAt(*app, *next);
    ClickHere(*app);
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return tab->IsBusy(); })) << "the right arrow starts a flip";
    // A third of the way through the flip.
    const float flipStart = FrameTimer::Instance().GetTotalTime();
    ASSERT_TRUE(StudyTickUntil(*app, [&] {
      return FrameTimer::Instance().GetTotalTime() - flipStart > tab->GetFlipDuration() / 3.0f;
    }));
    ASSERT_TRUE(tab->IsBusy());
    const std::unique_ptr<ScreenshotRequest> flipping = TakeScreenshot(*app);
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return !tab->IsBusy(); })) << "the flip ends";
    EXPECT_EQ(current(), "flower");
    const std::unique_ptr<ScreenshotRequest> flowerPage = TakeScreenshot(*app);
    ASSERT_NE(flipping, nullptr);
    ASSERT_NE(flowerPage, nullptr);
    const sample::ItemPlace panel{363, 104, 640, 560};
    // The letter's page is the first, the flower's the last: each shows only the arrow that
    // leads to the other.
    ui::UIWidget* back = root->FindWidget("left_arrow");
    EXPECT_FALSE(ArrowShows(*letterPage, back)) << "no arrow back on the first page";
    EXPECT_TRUE(ArrowShows(*letterPage, next));
    EXPECT_TRUE(ArrowShows(*flowerPage, back));
    EXPECT_FALSE(ArrowShows(*flowerPage, next)) << "no arrow on from the last page";
    EXPECT_GT(ChangedPoints(*letterPage, *flowerPage, panel), 10) << "the flower's page is another page";
    EXPECT_GT(ChangedPoints(*letterPage, *flipping, panel), 10) << "midway the flip has left the letter";
    EXPECT_GT(ChangedPoints(*flowerPage, *flipping, panel), 10) << "and not yet shows the flower's page whole";
    Click(*app, root->FindWidget("close_btn"));
    ASSERT_TRUE(StudyTickUntil(*app, [&] { return !journal->IsPanelVisible(); }));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);

  // Started again, the ledger opens on the flower's page, the flower gone.
  LogCapture again;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    TickFrames(*app, 2);
    hom::HOMItemBook* ledger = Ledger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->GetCurrentPage(), 1) << "the ledger opens where it was left";
    EXPECT_TRUE(FlowerTaken());
    EXPECT_EQ(RoomItem("ledger_page")->GetImage(), "ledger_page002_empty");
    MoveTo(*app, PlaceCentre(sample::kWallMapPlace));
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(CloseTo(PixelAt(*shot, FlowerPetal()), sample::FlowerColour())) << "the flower stays gone";
    // With no flower to take, a click on the page turns on.
    Turn turn;
    ASSERT_NO_FATAL_FAILURE(TurnLedgerForward(*app, &turn));
    EXPECT_EQ(ledger->GetCurrentPage(), 2);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(again);
}

}  // namespace
