// The hall's item kinds and effects in the running program: the coin throbs under the pointer and
// is taken only inside its circle, the locked box shakes without the key and hints at it with the
// key, the hearth smokes, the lever is stuck until the key has opened the box and, once the lever
// is turned, the hearth cross-fades to a smoulder, which a second start finds again. Without its
// smoke file the hearth logs it and stays clear.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_glow.h"
#include "hom/items/hom_item_state.h"
#include "hom/items/kinds/hom_smoke.h"
#include "hom/save/hom_game_rms.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/game/effect_watch.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/hearth_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_widget.h"

namespace {

// Seconds of game time any one effect is given to show what it must.
constexpr float kEffectBound = 10.0f;
// The lit smoke's colour and the smoulder's, as "effects/hearth_smoke.lua" gives them.
const Vec4 kLitColour(0.85f, 0.84f, 0.88f, 0.9f);
const Vec4 kSmoulderColour(0.45f, 0.42f, 0.4f, 0.6f);
// The box's shake: "wiggle_lr" of "infos/action_effects.lua" lasts half a second.
constexpr float kWiggleSeconds = 0.5f;

hom::HOMSmoke* HearthSmoke() { return dynamic_cast<hom::HOMSmoke*>(RoomItem("hearth_smoke")); }

const hom::HOMSmokeGenerator* CurrentSmoke() {
  const hom::HOMSmoke* smoke = HearthSmoke();
  return smoke && smoke->GetController() ? smoke->GetController()->GetCurrent() : nullptr;
}

const hom::HOMSmokeGenerator* NextSmoke() {
  const hom::HOMSmoke* smoke = HearthSmoke();
  return smoke && smoke->GetController() ? smoke->GetController()->GetNext() : nullptr;
}

std::string SmokeStateOf(const hom::HOMSmokeGenerator* generator) {
  return generator ? generator->GetState().Name : std::string();
}

// The smoke settled in one state: its generator shows it and no cross-fade runs.
bool SmokesAs(const std::string& state) { return SmokeStateOf(CurrentSmoke()) == state && !NextSmoke(); }

// The column above the hearth the smoke rises through.
std::vector<Vec2> SmokeColumn() {
  return GridPoints(sample::kHearthSmokePlace.x - 10, 200, sample::kHearthSmokePlace.x + 110, sample::kHearthPlace.y,
                    8);
}

// The smoke's puffs move: the column looks different a second later.
void ExpectTheColumnMoves(GameApp& app) {
  const std::unique_ptr<ScreenshotRequest> first = TakeScreenshot(app);
  ASSERT_NE(first, nullptr);
  TickFor(app, 1.0f);
  const std::unique_ptr<ScreenshotRequest> later = TakeScreenshot(app);
  ASSERT_NE(later, nullptr);
  EXPECT_GT(ChangedPoints(*first, *later, SmokeColumn(), kEffectPixelChange), 5) << "the smoke above the hearth moves";
}

// Pixels on the coin's diagonals, `reach` pixels across and down from its middle (which lies
// between pixels), clear of the glint's rays along its middle row and column.
std::vector<Vec2> CoinDiagonals(int reach) {
  const int cx = sample::kCoinPlace.x + sample::kCoinPlace.width / 2;
  const int cy = sample::kCoinPlace.y + sample::kCoinPlace.height / 2;
  const float left = cx - reach + 0.5f, right = cx + reach - 0.5f, top = cy - reach + 0.5f, bottom = cy + reach - 0.5f;
  return {RoomPixel(left, top), RoomPixel(right, top), RoomPixel(left, bottom), RoomPixel(right, bottom)};
}

// The coin's gold face reaches 26 pixels from its middle, its dark rim 29. Swollen by a tenth, the
// gold covers the pixels 26.2 pixels out on the diagonals, where the rim lay; the rim stays within
// 32 pixels, short of those 34.6 pixels out.
constexpr int kRimReach = 19;
constexpr int kBeyondSwellReach = 25;

int PointsLike(const ScreenshotRequest& shot, const ScreenshotRequest& other, const std::vector<Vec2>& points) {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const Vec2& point) {
    return ChannelDistance(PixelAt(shot, point), PixelAt(other, point)) <= kEffectPixelChange;
  }));
}

// The lever turned by dragging its knob down, past the lever's end.
class MF2HallEffectsTest : public SampleGameFixture {};

TEST_F(MF2HallEffectsTest, TheCoinThrobsTheBoxShakesAndTheHearthSmouldersAfterTheLever) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);

    // The hearth smokes from the start: the file's lead time has already made puffs.
    ASSERT_NE(HearthSmoke(), nullptr) << "the hall's layer makes a smoke item";
    ASSERT_NE(CurrentSmoke(), nullptr);
    EXPECT_EQ(SmokeStateOf(CurrentSmoke()), "lit");
    EXPECT_TRUE(CurrentSmoke()->HasPuffs());
    ASSERT_NO_FATAL_FAILURE(ExpectTheColumnMoves(*app));

    // The coin at rest, then throbbing under the pointer.
    const std::unique_ptr<ScreenshotRequest> rest = TakeScreenshot(*app);
    ASSERT_NE(rest, nullptr);
    hom::HOMItem* coin = RoomItem("coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(HoverOver(*app, "coin", PlaceCentre(sample::kCoinPlace)));
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound,
                                [coin] { return coin->GetCurrentGlow() && coin->GetCurrentGlow()->IsRunning(); }));
    EXPECT_EQ(coin->GetCurrentGlow()->GetName(), "throb");
    ASSERT_NE(dynamic_cast<const hom::HOMItemGlowThrob*>(coin->GetCurrentGlow()), nullptr);
    // The glow is read again on every frame: the coin may hand its glow over while it runs.
    std::unique_ptr<ScreenshotRequest> swollen;
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [&] {
      swollen = TakeScreenshot(*app);
      const auto* throb = dynamic_cast<const hom::HOMItemGlowThrob*>(coin->GetCurrentGlow());
      return swollen && throb && throb->GetPhase() > 0.95f;
    })) << "the throb swells the coin";

    // Clicked in its picture's corner, outside its circle, the coin stays; at its middle it is taken.
    ClickAt(*app, RoomPixel(sample::kCoinPlace.x + 4.0f, sample::kCoinPlace.y + 4.0f));
    TickFrames(*app, 10);
    EXPECT_TRUE(coin->IsVisible()) << "a click outside the coin's circle does not take it";
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("coin"), 0);
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    const std::unique_ptr<ScreenshotRequest> bare = TakeScreenshot(*app);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(PointsLike(*rest, *bare, CoinDiagonals(kBeyondSwellReach)), 4) << "the coin at rest";
    EXPECT_LE(PointsLike(*swollen, *rest, CoinDiagonals(kRimReach)), 1) << "swollen, its gold covers its rim's place";
    EXPECT_EQ(PointsLike(*swollen, *bare, CoinDiagonals(kBeyondSwellReach)), 4)
        << "but it grows by no more than a tenth";

    // Without the key the locked box shakes sideways and comes back to exactly its place.
    hom::HOMItem* box = RoomItem("box");
    ASSERT_NE(box, nullptr);
    const Vec2 home = box->GetPosition(hom::Placement::kRelative);
    ASSERT_TRUE(HoverOver(*app, "box", PlaceCentre(sample::kBoxPlace)));
    ClickAt(*app, PlaceCentre(sample::kBoxPlace));
    float widest = 0.0f;
    const float clicked = FrameTimer::Instance().GetTotalTime();
    TickUntilWithin(*app, kEffectBound, [&] {
      widest = std::max(widest, std::fabs(box->GetPosition(hom::Placement::kRelative).x - home.x));
      return FrameTimer::Instance().GetTotalTime() - clicked > kWiggleSeconds + 0.5f;
    });
    EXPECT_GT(widest, 0.002f) << "the box moved sideways";
    EXPECT_LE(widest, 0.0101f) << "by at most 1 % of the screen";
    EXPECT_EQ(box->GetPosition(hom::Placement::kRelative).x, home.x) << "and is back at exactly its place";
    EXPECT_EQ(box->GetPosition(hom::Placement::kRelative).y, home.y);
    EXPECT_TRUE(box->IsActive()) << "the shake gives the box back its activity";

    // The key lifts under the pointer, and a click where it lies still takes it.
    hom::HOMItem* key = RoomItem("key");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(HoverOver(*app, "key", PlaceCentre(sample::kKeyPlace)));
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [key] {
      const auto* lift = dynamic_cast<const hom::HOMItemGlowFloat*>(key->GetCurrentGlow());
      return lift && lift->GetIntensity() > 0.99f;
    })) << "the key floats under the pointer";

    // With the key the box stays still and the hint line names the key.
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
    ASSERT_TRUE(HoverOver(*app, "box", PlaceCentre(sample::kBoxPlace)));
    ClickAt(*app, PlaceCentre(sample::kBoxPlace));
    TickFrames(*app, 10);
    EXPECT_EQ(box->GetPosition(hom::Placement::kRelative).x, home.x);
    ASSERT_NE(GameScreen()->GetHUD(), nullptr);
    EXPECT_EQ(GameScreen()->GetHUD()->GetMessage(), L"BOX_USE_KEY") << "the hint line tells of the key";

    // The lever is stuck while the box is shut: a drag leaves it up and the hearth lit.
    ASSERT_NO_FATAL_FAILURE(TurnTheLever(*app));
    TickFrames(*app, 30);
    EXPECT_EQ(RoomItem("lever")->GetItemState()->GetStateName(), "lever_up") << "the shut box holds the lever";
    EXPECT_TRUE(SmokesAs("lit"));
    EXPECT_EQ(HOMGameRMS::Instance()->GetKeywordLevel("hearth_damped"), 0);

    // The key opens the box; the gem it gives is taken.
    ASSERT_NO_FATAL_FAILURE(UseOn(*app, "key", "box", sample::kBoxPlace));
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [] {
      return RoomItem("box")->GetItemState()->GetStateName() == "box_open";
    }));
    ASSERT_NO_FATAL_FAILURE(TakeTheReward(*app));

    // The turned lever damps the hearth: the lit puffs fade toward the smoulder's colour while the
    // smoulder already spawns, and the old generator goes once its puffs have died.
    ASSERT_NO_FATAL_FAILURE(TurnTheLever(*app));
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [] { return SmokeStateOf(NextSmoke()) == "smoulder"; }))
        << "the lever starts the cross-fade";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->GetKeywordLevel("hearth_damped"), 0);
    const hom::HOMSmokeGenerator* old = CurrentSmoke();
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->IsFadingOut());
    EXPECT_FLOAT_EQ(old->GetFadeColour().x, kSmoulderColour.x);
    TickFor(*app, 0.3f);
    if (CurrentSmoke() == old) {
      for (const auto& puff : old->GetPuffs()) {
        EXPECT_LT(puff->GetColour().x, kLitColour.x - 0.01f) << "an old puff darkens toward the smoulder";
      }
    }
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [] { return SmokesAs("smoulder"); }))
        << "the lit generator goes with its last puff";
    ASSERT_NO_FATAL_FAILURE(ExpectTheColumnMoves(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    // A second start enters the hall with the hearth damped: its entry repeats the smoulder.
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(TickUntilWithin(*app, kEffectBound, [] { return SmokesAs("smoulder"); }))
        << "the hearth smoulders after a restart";
    EXPECT_EQ(RoomItem("lever")->GetItemState()->GetStateName(), "lever_down");
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST(MF2HallEffectsBadDataTest, WithoutTheSmokeFileTheHearthLogsItAndTheHallPlays) {
  SampleGameFolder game;
  if (!game.IsNamed() || !RepackedGame::SourcesNamed()) {
    GTEST_SKIP() << "RVL_SAMPLE_GAME, RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample game (run through CTest)";
  }
  ASSERT_TRUE(game.IsReady());
  RepackedGame repacked;
  std::string error;
  ASSERT_TRUE(repacked.PackWithout({"effects/hearth_smoke.lua"}, &error)) << error;

  Win32SetMessageBoxQuiet(true);
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Smoke file effects/hearth_smoke.lua does not exist!"));
    ASSERT_NE(HearthSmoke(), nullptr);
    EXPECT_EQ(CurrentSmoke(), nullptr) << "the hearth shows no smoke";
    TickFrames(*app, 60);
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("coin"), 1) << "the hall still plays";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  Win32SetMessageBoxQuiet(false);
}

}  // namespace
