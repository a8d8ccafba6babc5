// The click penalty in the running program's cabinet scene: four clicks on the scene's bare
// shelves count up without a penalty; the fifth darkens the play area (the rule's shade over the
// picture, the "noclick" cursor) and a thing on the list then cannot be found; once the shade clip
// has run its course, three seconds on easy and on normal alike, the cursor is the default again
// and the same thing is found. A hint asked for during the penalty is refused: the companion in
// the hint button plays "nohint".
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/window_cursor.h"
#include "core/frame_timer.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_game_state.h"
#include "game/mf2_hint_meter.h"
#include "game/mf2_pella.h"
#include "game/mf2_profile.h"
#include "game/minigames/mf2_rule_clickpenalty.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kPenaltyScene = "cabinet_scene";
// The room record the scene plays in.
constexpr const char* kPenaltySceneRoom = "cabinet_scene";
// The wrong clicks in a row that start a penalty ("HO_MAX_MISCLICK_COUNT_EASY" and "_MEDIUM"): a click
// of the mouse on no item counts once, though its press and its release each reach the scene's
// holder, so that five clicks start it, as the game tells.
constexpr int kPenaltyLimit = 5;
constexpr int kPenaltyClicks = 5;
// The shade clip's length: 90 frames of 1/30 s.
constexpr float kShadeClipSeconds = 3.0f;
// A frame or two either side of the penalty's end.
constexpr float kPenaltyTimeSlack = 0.1f;
// A point of the scene's shelves, in its pixels, that holds no thing and none of the shade
// clip's smoke.
constexpr float kBareShelfX = 700.0f;
constexpr float kBareShelfY = 230.0f;
// The rule's darkening while it is held: black at half strength, as the quad's alpha byte takes it.
constexpr float kHeldShade = 127.0f / 255.0f;
// What filtering and the shelves' own grain may change of a darkened pixel.
constexpr int kShadeChannelSlack = 6;

hom::HOMMinigameBase* PenaltyScene() { return hom::HOMMinigameManager::Instance().FindByName(kPenaltyScene); }

MF2RuleClickPenalty* PenaltyRule() {
  hom::HOMMinigameBase* scene = PenaltyScene();
  hom::HOMMinigameRules* rules = scene ? scene->GetRules() : nullptr;
  if (!rules) return nullptr;
  for (const std::unique_ptr<hom::HOMMinigameRule>& rule : rules->GetRules()) {
    if (auto* penalty = dynamic_cast<MF2RuleClickPenalty*>(rule.get())) return penalty;
  }
  return nullptr;
}

hom::HOMItem* PenaltySceneThing(const char* name) {
  hom::HOMMinigameBase* scene = PenaltyScene();
  hom::HOMRoom* room = scene ? scene->GetRoom() : nullptr;
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

// The name of the cursor the window shows now.
std::string PenaltyShownCursor() {
  const WindowCursorManager* cursors = WindowCursorManager::Current();
  const WindowCursorMap* map = cursors ? cursors->GetEntryMap(cursors->GetCurrentIndex()) : nullptr;
  return map ? map->name : std::string();
}

std::string PenaltyCompanionAction() {
  const MF2PellaWidget* widget = MF2GameUI::Instance().GetPellaWidget();
  const pet::Pet* pet = widget ? widget->GetPet() : nullptr;
  return pet && pet->GetAction() ? pet->GetAction()->GetName() : std::string("(none)");
}

bool PenaltyFlying() { return hom::HOMItemTransitionManager::Instance().HasActive(); }

int PenaltyChannel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFFu); }

// The pixel is the earlier one darkened by the held shade.
void ExpectPenaltyShaded(uint32_t shaded, uint32_t earlier) {
  for (const int shift : {16, 8, 0}) {
    const float expected = static_cast<float>(PenaltyChannel(earlier, shift)) * (1.0f - kHeldShade);
    EXPECT_NEAR(PenaltyChannel(shaded, shift), expected, kShadeChannelSlack) << "channel at bit " << shift;
  }
}

// On easy and on normal alike (hard takes the hint away, not the penalty).
class MF2CabinetPenaltyTest : public SampleGameFixture, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(MF2CabinetPenaltyTest, FiveWrongClicksDarkenTheCabinetSceneUntilTheShadeHasRunItsCourse) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlayingOn(GetParam());
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  ASSERT_TRUE(HoverOver(*app, "study_cabinet", PlaceCentre(sample::kStudyCabinetPlace)));
  ClickAt(*app, PlaceCentre(sample::kStudyCabinetPlace));
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return PenaltyRule() != nullptr && !MF2GameUI::Instance().IsAnyPanelMoving(); }))
      << "the scene opens with its click penalty";
  EXPECT_EQ(PenaltyScene()->GetRoom()->GetName(), kPenaltySceneRoom);
  MF2RuleClickPenalty& rule = *PenaltyRule();
  ASSERT_EQ(rule.GetLimit(), kPenaltyLimit);
  ASSERT_NE(rule.GetShadeVideo(), nullptr) << "the shade clip loaded";
  EXPECT_NEAR(rule.GetTimer().duration, kShadeClipSeconds, 1e-4f) << "the penalty lasts as long as its clip";

  const Vec2 bareShelf = RoomPixel(kBareShelfX, kBareShelfY);
  const std::unique_ptr<ScreenshotRequest> before = TakeScreenshot(*app);
  ASSERT_NE(before, nullptr);
  for (int click = 1; click < kPenaltyClicks; ++click) {
    ClickAt(*app, bareShelf);
    ASSERT_EQ(rule.GetWrongClicks(), click) << "a click on the bare shelf is one wrong one";
    ASSERT_FALSE(rule.IsPenaltyRunning());
  }
  EXPECT_EQ(GetProfileValue(profile::kClickPenalties), 0);
  ClickAt(*app, bareShelf);
  ASSERT_TRUE(rule.IsPenaltyRunning()) << "the fifth wrong click starts the penalty";
  const float penaltyStart = FrameTimer::Instance().GetTotalTime() - rule.GetTimer().GetProgress() * kShadeClipSeconds;
  EXPECT_EQ(GetProfileValue(profile::kClickPenalties), 1);
  EXPECT_EQ(PenaltyShownCursor(), MF2RuleClickPenalty::kNoClickCursor);

  // While the shade is held at full strength, the shelf is drawn darkened.
  ASSERT_TRUE(TickUntilPuzzle(*app, [&rule] { return rule.GetTimer().GetProgress() > 0.3f; }));
  ASSERT_LT(rule.GetTimer().GetProgress(), 0.6f);
  const std::unique_ptr<ScreenshotRequest> shaded = TakeScreenshot(*app);
  ASSERT_NE(shaded, nullptr);
  ExpectPenaltyShaded(PixelAt(*shaded, bareShelf), PixelAt(*before, bareShelf));

  // A thing on the list cannot be found meanwhile.
  const sample::CabinetThing& thing = sample::kCabinetFinds[2];
  hom::HOMItem* item = PenaltySceneThing(thing.name);
  ASSERT_NE(item, nullptr);
  ClickAt(*app, ItemCentre(*item));
  EXPECT_FALSE(PenaltyFlying()) << "no find during the penalty";
  TickFrames(*app, 3);
  EXPECT_TRUE(item->IsVisible());
  EXPECT_TRUE(rule.IsPenaltyRunning());
  EXPECT_EQ(PenaltyShownCursor(), MF2RuleClickPenalty::kNoClickCursor);

  // Nor is a hint given: the meter stays full, the bar says so and the companion shakes its head.
  ASSERT_TRUE(MF2GameUI::Instance().GetHintMeter().IsReady());
  ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kHintButton));
  EXPECT_EQ(PenaltyCompanionAction(), MF2GameUI::kNoHintAction) << "the companion plays the refused hint";
  EXPECT_TRUE(MF2GameUI::Instance().GetHintMeter().IsReady()) << "a refused hint costs nothing";
  EXPECT_EQ(GetProfileValue(profile::kTotalHints), 0);
  ASSERT_TRUE(rule.IsPenaltyRunning()) << "the refusal came while the penalty ran";

  ASSERT_TRUE(TickUntilPuzzle(*app, [&rule] { return !rule.IsPenaltyRunning(); })) << "the penalty ends";
  EXPECT_NEAR(FrameTimer::Instance().GetTotalTime() - penaltyStart, kShadeClipSeconds, kPenaltyTimeSlack)
      << "the penalty lasts the three seconds the game tells";
  TickFrames(*app, 2);
  EXPECT_EQ(rule.GetWrongClicks(), 0);
  EXPECT_NE(PenaltyShownCursor(), MF2RuleClickPenalty::kNoClickCursor);
  ClickAt(*app, ItemCentre(*item));
  EXPECT_TRUE(PenaltyFlying()) << "the thing is found once the penalty is over";
  ASSERT_TRUE(WaitForFlights(*app));
  TickFrames(*app, 3);
  EXPECT_FALSE(item->IsVisible());
  EXPECT_EQ(GetProfileValue(profile::kClickPenalties), 1);

  ui::UIWidget* panel = PenaltyScene()->GetUI() ? PenaltyScene()->GetUI()->GetPanel() : nullptr;
  ASSERT_NE(panel, nullptr);
  Click(*app, panel->FindWidget("minigame_close"));
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return PenaltyScene() == nullptr; })) << "the scene closes";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MF2CabinetPenaltyTest, ::testing::Values(Difficulty::kEasy, Difficulty::kNormal),
                         [](const ::testing::TestParamInfo<Difficulty>& info) {
                           return std::string(DifficultyButton(info.param));
                         });

}  // namespace
