// The sample game's second chapter, begun in the running game by a player's mouse. First start: a
// new player in the tower clicks the bell and skips the scene it plays, whose end starts the
// chapter (START_CHAPTER[ch2]); the chapter manager makes the second chapter current and the
// save records it with the one before it; the game slides from the tower to the study, and the
// frame halfway through the slide shows both rooms, each where the transition's progress puts it;
// the chapter card shows, fades out and closes, the bar shows the chapter's message and the
// chapter's end actions run; the bell's checkpoint is reached. Second start: the chapter, its
// record and the checkpoint are found again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "graphics/graphics.h"
#include "hom/data/hint_data.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_overlay_chapter.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/story/hom_chapter.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The slide is caught once its progress (1 at its start, 0 at its end) has come down this far.
constexpr float kHalfway = 0.55f;
// How far a pixel of a slid room may lie outside the colours of the picture's pixels around the
// point it shows (blending, rounding).
constexpr int kSlideTolerance = 12;

std::string SavedChapter(const char* key) {
  std::string value;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store) store->GetStringData().GetString("chapter_info", key, value, nullptr, nullptr, 2);
  return value;
}

std::string CurrentChapter() {
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance().GetCurrentChapter();
  return chapter ? chapter->name : std::string();
}

hom::HOMOverlay* ChapterCard() {
  return hom::HOMPopupManager::Instance().FindPopup("ch2", hom::kOverlayChapter, nullptr);
}

// The incoming half of the slide into the study, while it runs.
hom::HOMGameTransitionPan* Slide() {
  MF2GameState* game = GameScreen();
  if (!game || game->GetFromTransition() || !game->GetRoom() || game->GetRoom()->GetName() != "study") return nullptr;
  return dynamic_cast<hom::HOMGameTransitionPan*>(game->GetToTransition());
}

const sample::Canvas* FindPicture(const std::vector<sample::Picture>& pictures, const char* path) {
  for (const sample::Picture& picture : pictures) {
    if (picture.path == path) return &picture.canvas;
  }
  return nullptr;
}

int Channel(uint32_t rgb, int channel) { return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFFu); }
int Channel(const sample::Colour& colour, int channel) {
  const float values[3] = {colour.r, colour.g, colour.b};
  return static_cast<int>(values[channel] * 255.0f + 0.5f);
}

// The pixel shows the picture at the point (in the picture's pixels, their centres at .5): each
// channel lies within what the picture's pixels around the point span, give or take the
// tolerance, as a filtered draw of the picture mixes neighbours.
bool ShowsPictureAt(uint32_t rgb, const sample::Canvas& picture, float x, float y) {
  const int left = std::max(0, static_cast<int>(std::floor(x - 1.0f)));
  const int right = std::min(picture.Width() - 1, static_cast<int>(std::ceil(x)));
  const int top = std::max(0, static_cast<int>(std::floor(y - 1.0f)));
  const int bottom = std::min(picture.Height() - 1, static_cast<int>(std::ceil(y)));
  if (left > right || top > bottom) return false;
  for (int channel = 0; channel < 3; ++channel) {
    int low = 255, high = 0;
    for (int py = top; py <= bottom; ++py) {
      for (int px = left; px <= right; ++px) {
        low = std::min(low, Channel(picture.At(px, py), channel));
        high = std::max(high, Channel(picture.At(px, py), channel));
      }
    }
    const int value = Channel(rgb, channel);
    if (value < low - kSlideTolerance || value > high + kSlideTolerance) return false;
  }
  return true;
}

// The slide's frame: the tower has moved left by (1 − progress) of the screen and the study
// follows it from the right, so the two meet at progress. Points across the wall and the floor,
// some just beside the meeting line, must each show the room on its side, shifted so.
void ExpectBothRooms(const ScreenshotRequest& shot, float progress, const sample::Canvas& tower,
                     const sample::Canvas& study) {
  const float width = static_cast<float>(sample::kScreenWidth);
  const float height = static_cast<float>(sample::kScreenHeight);
  // Above the bell and the door, and the floor above the bar (the tower has stone where the
  // study has boards).
  for (const float row : {40.0f / height, 600.0f / height}) {
    for (const float column : {0.05f, progress / 2.0f, progress - 0.03f, progress - 0.01f, progress + 0.01f,
                               progress + 0.03f, (progress + 1.0f) / 2.0f, 0.95f}) {
      // The middle of the shot's pixel at the point.
      const float x = (std::floor(column * static_cast<float>(shot.width)) + 0.5f) / static_cast<float>(shot.width);
      const float y = (std::floor(row * static_cast<float>(shot.height)) + 0.5f) / static_cast<float>(shot.height);
      const uint32_t rgb = PixelAt(shot, Vec2(x, y));
      const bool towerSide = x < progress;
      const sample::Canvas& room = towerSide ? tower : study;
      const float roomX = (towerSide ? x + (1.0f - progress) : x - progress) * width;
      EXPECT_TRUE(ShowsPictureAt(rgb, room, roomX - 0.5f, y * height - 0.5f))
          << (towerSide ? "the tower" : "the study") << " at (" << x << ", " << y << "): shot 0x" << std::hex << rgb;
    }
  }
}

// Ticks until the slide is about halfway, then the program's own screenshot of the next frame;
// the progress that frame was drawn at is answered.
std::unique_ptr<ScreenshotRequest> ShootTheSlide(GameApp& app, float* progress) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    const hom::HOMGameTransitionPan* slide = Slide();
    if (slide && slide->GetProgress() <= kHalfway) break;
    if (!app.Tick()) return nullptr;
  }
  if (!Slide()) return nullptr;
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  const hom::HOMGameTransitionPan* slide = Slide();
  if (!slide) return nullptr;
  *progress = slide->GetProgress();
  return shot;
}

void RingTheBell() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "tower"));
    EXPECT_EQ(CurrentChapter(), "ch1") << "the bell has not rung";
    EXPECT_FALSE(Reached("ch2_begun"));

    const Vec2 bell = PlaceCentre(sample::kBellPlace);
    ASSERT_TRUE(HoverOver(*app, "tower_bell", bell));
    ClickAt(*app, bell);
    // The bell's scene plays over the tower; a click skips it to its end, which starts the chapter.
    const hom::HOMItem* scene = RoomItem("bell_scene");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsVisible()) << "the bell shows its scene";
    ClickAt(*app, Vec2(0.3f, 0.5f));
    for (int frame = 0; frame < kChapterWaitFrames && !hom::HOMChapter::Instance().GetCurrent(); ++frame) {
      ASSERT_TRUE(app->Tick());
    }
    ASSERT_NE(hom::HOMChapter::Instance().GetCurrent(), nullptr) << "the bell starts a chapter";
    EXPECT_EQ(hom::HOMChapter::Instance().GetCurrent()->name, "ch2");
    EXPECT_EQ(CurrentChapter(), "ch2");
    EXPECT_EQ(SavedChapter("current"), "ch2");
    EXPECT_EQ(SavedChapter("prev"), "ch1");
    EXPECT_TRUE(Holds("bell_rung")) << "the chapter stands on the rung bell";

    // The slide from the tower to the study, caught halfway.
    float progress = -1.0f;
    const std::unique_ptr<ScreenshotRequest> shot = ShootTheSlide(*app, &progress);
    ASSERT_NE(shot, nullptr) << "the study slides in";
    EXPECT_GT(progress, 0.3f);
    EXPECT_LT(progress, kHalfway);
    const std::vector<sample::Picture> rooms = sample::DrawRoomPictures();
    const std::vector<sample::Picture> chapter = sample::DrawChapterPictures();
    const sample::Canvas* tower = FindPicture(chapter, "rooms/tower_back.png");
    const sample::Canvas* study = FindPicture(rooms, "rooms/study_back.png");
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(study, nullptr);
    ExpectBothRooms(*shot, progress, *tower, *study);

    // The card over the study: shown, then faded out and closed; its end actions run.
    bool cardShown = false;
    for (int frame = 0; frame < kChapterWaitFrames && ChapterCard(); ++frame) {
      const ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(hom::HOMOverlayChapter::kPanelName);
      cardShown = cardShown || (panel && panel->IsVisible());
      ASSERT_TRUE(app->Tick());
    }
    EXPECT_TRUE(cardShown) << "the chapter card showed";
    EXPECT_EQ(ChapterCard(), nullptr) << "and closed";
    // Once the card has gone, the bar shows the chapter's message (the game is on easy).
    EXPECT_EQ(MF2GameUI::Instance().GetMessage(), L"CHAPTER_2");
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(hom::HOMOverlayChapter::kPanelName);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(panel->FindWidget("title_text")->GetText(), "Chapter Two");
    EXPECT_TRUE(Holds("ch2_card_seen")) << "the chapter's end actions ran";
    EXPECT_EQ(hom::HOMChapter::Instance().GetCurrent(), nullptr) << "the presentation has ended";
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    EXPECT_TRUE(Reached("ch2_begun")) << "the rung bell is the second chapter's checkpoint";
    EXPECT_EQ(GoalState("ring_bell"), 3);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FindChapterTwoAgain() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr) << "the player goes on in the study";
    EXPECT_EQ(CurrentChapter(), "ch2");
    EXPECT_EQ(SavedChapter("current"), "ch2");
    EXPECT_EQ(SavedChapter("prev"), "ch1");
    EXPECT_TRUE(Reached("ch2_begun"));
    EXPECT_TRUE(Holds("ch2_card_seen"));
    EXPECT_EQ(hom::HOMChapter::Instance().GetCurrent(), nullptr) << "no chapter starts again";
    EXPECT_EQ(ChapterCard(), nullptr);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2ChapterTwoTest : public SampleGameFixture {};

TEST_F(MF2ChapterTwoTest, TheTowersBellBeginsTheSecondChapterWithTheSlideToTheStudyAndItsCard) {
  ASSERT_NO_FATAL_FAILURE(RingTheBell());
  ASSERT_NO_FATAL_FAILURE(FindChapterTwoAgain());
}

}  // namespace
