// Chapter two opens with its video story, played in the running game: once the chapter has
// started (the tower's START_CHAPTER[ch2], as the bell runs it), the story "bell_night" plays over
// the study; its cutscene video advances, the story's text shows the narration's first line at
// its time and the second later, and the skip button ends it, after which the chapter's card
// shows and the study plays on with chapter two current. Quitting during the story and starting
// again finds chapter two current in the study and no story playing. Without the story's video
// file the page logs its missing video, shows no picture, and its skip button still ends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aids/bonus/hom_ce_states.h"
#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "cutscene/story/story_player.h"
#include "cutscene/story/subtitle.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/data/hint_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "tests/game/bonus_player.h"
#include "tests/game/room_player.h"
#include "tests/game/chapter_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/sample_copy.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bell_night_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kStory = "bell_night";
constexpr const char* kVideoFile = "cutscenes/bell_night.lua";

std::string ChapterNow() {
  const hom::ChapterInfo* chapter = hom::ChapterData::Instance().GetCurrentChapter();
  return chapter ? chapter->name : std::string();
}

bool StoryOverlayOpen() { return hom::HOMPopupManager::Instance().HasOverlayOfTypes({hom::kOverlayStory}, nullptr); }

cutscene::VideoStory* VideoStory() {
  HOMStory& story = HOMStory::Instance();
  if (!story.IsPlaying()) return nullptr;
  auto* player = dynamic_cast<HOMCutsceneStoryPlayer*>(story.GetPlayer());
  return player ? dynamic_cast<cutscene::VideoStory*>(player->GetObject()) : nullptr;
}

// The story video's clock in seconds; -1 without one.
float VideoTime() {
  const cutscene::VideoStory* story = VideoStory();
  return story && story->GetVideo() ? story->GetVideo()->GetTime() : -1.0f;
}

// The story's text widget, found among the loaded panels.
std::string StoryText() {
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
  const ui::UIWidget* text = panel ? panel->FindWidget("story_text") : nullptr;
  return text ? text->GetText() : std::string();
}

const cutscene::SubtitleLine* NarrationLine(size_t index) {
  const cutscene::SubtitleInfo* group = cutscene::SubtitleData::Instance().Find(kStory);
  return group && index < group->lines.size() ? &group->lines[index] : nullptr;
}

// The pixel of the shot at the middle of the study window's lower right pane, where the running
// video has its lit window now (the window's middle is its mullions' cross).
uint32_t StudyWindowPane(const ScreenshotRequest& shot) {
  const cutscene::VideoStory* story = VideoStory();
  const cutscene::VideoObject* window = story && story->GetVideo() ? story->GetVideo()->FindObject("study_window") : nullptr;
  if (!window) return 0;
  const Vec2 pane(0.25f * sample::kLitWindowWidth / sample::kScreenWidth,
                  0.25f * sample::kLitWindowHeight / sample::kScreenHeight);
  return PixelAt(shot, window->position + pane);
}

// Red well above blue: the warm light of the lit window, not the night's blue.
bool Warm(uint32_t rgb) {
  const int red = static_cast<int>((rgb >> 16) & 0xFFu), blue = static_cast<int>(rgb & 0xFFu);
  return red > 180 && red > blue + 60;
}

// Blue above red: the night's dark glass of the manor's picture, neither lit nor the black of
// no picture.
bool NightBlue(uint32_t rgb) {
  const int red = static_cast<int>((rgb >> 16) & 0xFFu), blue = static_cast<int>(rgb & 0xFFu);
  return blue > red + 8;
}

// Whether light letters show inside the widget's box on the shot: the narration's line, light on
// the text frame's dark ground.
bool ShowsLetters(const ScreenshotRequest& shot, const ui::UIWidget& box) {
  const Vec2 corner = box.GetAbsolutePos(), size = box.GetSize();
  const Vec2 step(1.0f / static_cast<float>(shot.width), 1.0f / static_cast<float>(shot.height));
  for (float y = corner.y + size.y * 0.1f; y < corner.y + size.y * 0.9f; y += step.y) {
    for (float x = corner.x + size.x * 0.05f; x < corner.x + size.x * 0.95f; x += 2.0f * step.x) {
      const uint32_t rgb = PixelAt(shot, Vec2(x, y));
      if (((rgb >> 16) & 0xFFu) > 200u && ((rgb >> 8) & 0xFFu) > 200u && (rgb & 0xFFu) > 200u) return true;
    }
  }
  return false;
}

// What the text frame's pixels are drawn from: the frame's and its texts' places, sizes,
// colours, visibility, texts and fonts, and the colours and visibility of what holds the frame.
std::string TextFrameLook(const ui::UIWidget& box) {
  std::ostringstream look;
  for (const ui::UIWidget* holder = box.GetParent(); holder; holder = holder->GetParent()) {
    look << holder->IsVisible() << ' ' << holder->GetColor() << ';';
  }
  std::vector<const ui::UIWidget*> widgets = {&box};
  for (size_t i = 0; i < widgets.size(); ++i) {
    const ui::UIWidget& widget = *widgets[i];
    const Vec2 place = widget.GetAbsolutePos(), size = widget.GetSize();
    look << '|' << widget.IsVisible() << ' ' << place.x << ' ' << place.y << ' ' << size.x << ' ' << size.y << ' '
         << widget.GetRotation() << ' ' << widget.GetColor() << ' ' << widget.GetTextBox().GetColour() << ' '
         << widget.GetFontName() << ' ' << widget.GetFontScale() << ' ' << widget.GetText();
    std::vector<ui::UIWidget*> children;
    widget.GetChildren(children);
    widgets.insert(widgets.end(), children.begin(), children.end());
  }
  return look.str();
}

std::unique_ptr<ScreenshotRequest> g_frameShot;

void KeepFrameShot(ScreenshotRequest* request) {
  g_frameShot = std::make_unique<ScreenshotRequest>();
  g_frameShot->width = request->width;
  g_frameShot->height = request->height;
  g_frameShot->pixelBytes = request->pixelBytes;
  g_frameShot->pixels = std::move(request->pixels);
}

// Frames of the story watched until the condition holds: how many showed its text frame, and
// how many of those showed it empty. The program's screenshot is taken of each frame whose text
// frame, as it is about to be drawn, looks other than in the frame shot last (its first frame, a
// new line, a gap between lines, a fade); a frame that looks as the one shot last shows what that
// one showed.
struct TextFrameWatch {
  int shown = 0;
  int empty = 0;
  int shot = 0;
  std::string lastLook;
  bool lastEmpty = false;
};
bool WatchTheTextFrame(GameApp& app, TextFrameWatch* watch, const std::function<bool()>& until) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (until()) return true;
    bool showsTextFrame = false;
    bool shoots = false;
    std::string look;
    g_frameShot.reset();
    flow.SetFrameLook([&] {
      const ui::UIWidget* box = HOMStory::Instance().GetTextContainer();
      showsTextFrame = HOMStory::Instance().IsPlaying() && box && box->IsVisible();
      if (!showsTextFrame || !Graphics::Instance()) return false;
      look = TextFrameLook(*box);
      shoots = watch->shot == 0 || look != watch->lastLook;
      if (shoots) Graphics::Instance()->RequestScreenshot("shot", ScreenshotRequest::kKeepPixels, &KeepFrameShot, 0);
      return shoots;
    });
    const bool ticked = app.Tick();
    flow.SetFrameLook(nullptr);
    if (!ticked) return false;
    if (!showsTextFrame) continue;
    ++watch->shown;
    if (shoots) {
      const ui::UIWidget* box = HOMStory::Instance().GetTextContainer();
      if (!g_frameShot || !box) return false;
      ++watch->shot;
      watch->lastLook = look;
      watch->lastEmpty = !ShowsLetters(*g_frameShot, *box);
    }
    watch->empty += watch->lastEmpty;
  }
  return until();
}

bool ChapterCardOpen() {
  return hom::HOMPopupManager::Instance().FindPopup("ch2", hom::kOverlayChapter, nullptr) != nullptr;
}

// A new player in the tower, where chapter two begins, and the chapter started as the bell starts
// it; true once the story plays.
bool BeginChapterTwo(GameApp& app) {
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  if (!WaitForRoom(app, "tower")) return false;
  GameScreen()->GetRoom()->RunActions("START_CHAPTER[ch2]", nullptr, hom::ActionTiming::kNow, std::string());
  return TickUntilTrue(app, [] { return HOMStory::Instance().IsPlaying(); });
}

// The story's skip button pressed once the bars it rides on have come to rest; true once the
// story has ended.
bool SkipTheStory(GameApp& app) {
  HOMStory& story = HOMStory::Instance();
  ui::UIWidget* skip = story.GetSkipButton();
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
  ui::UIWidget* bar = panel ? panel->FindWidget("panel_bottom") : nullptr;
  EXPECT_TRUE(skip && bar) << "the story panel has its skip button and bottom bar";
  if (!skip || !bar) return false;
  const bool ready = TickUntilTrue(app, [skip, bar] { return skip->IsVisible() && bar->GetMoverCount() == 0; });
  EXPECT_TRUE(ready) << "skip visible " << skip->IsVisible() << ", bar moving " << bar->GetMoverCount();
  if (!ready) return false;
  Click(app, skip);
  return TickUntilTrue(app, [] { return !StoryOverlayOpen() && !HOMStory::Instance().IsPlaying(); });
}

class MF2ChapterStoryTest : public SampleGameFixture {};

TEST_F(MF2ChapterStoryTest, TheNightOfTheBellIsToldOverTheStudyWithItsNarrationAndSkipped) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(BeginChapterTwo(*app)) << "the chapter's story starts";
    EXPECT_EQ(HOMStory::Instance().GetStoryType(), "video");
    EXPECT_EQ(ChapterNow(), "ch2");
    ASSERT_TRUE(TickUntilTrue(*app, [] { return GameScreen()->GetRoom() && GameScreen()->GetRoom()->GetName() == "study"; }))
        << "it plays over the study";

    // The video runs, and the narration's lines follow its clock. Every frame of it that shows the
    // text frame shows a line in it, between the lines too.
    const cutscene::SubtitleLine* first = NarrationLine(0);
    const cutscene::SubtitleLine* second = NarrationLine(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TextFrameWatch watch;
    // The video's clock starts with the change to the study, whose room transition covers the
    // first frames; the picture is looked at once the transition has ended.
    ASSERT_TRUE(WatchTheTextFrame(*app, &watch, [first] {
      return VideoTime() > first->start + 0.2f && !GameScreen()->GetFromTransition() && !GameScreen()->GetToTransition();
    })) << "the story's video advances";
    EXPECT_LT(VideoTime(), first->end);
    EXPECT_EQ(StoryText(), first->text);
    const std::unique_ptr<ScreenshotRequest> dark = TakeScreenshot(*app);
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(NightBlue(StudyWindowPane(*dark))) << "the manor's study window is dark at first: 0x" << std::hex
                                                    << StudyWindowPane(*dark);
    const float early = VideoTime();
    ASSERT_TRUE(WatchTheTextFrame(*app, &watch, [second] { return VideoTime() > second->start + 0.2f; }));
    EXPECT_GT(VideoTime(), early);
    EXPECT_EQ(StoryText(), second->text) << "the second line follows";
    // The window lights up as the pan ends (fully lit from 4.5 s of the video).
    ASSERT_TRUE(WatchTheTextFrame(*app, &watch, [] { return VideoTime() > 4.7f; }));
    const std::unique_ptr<ScreenshotRequest> lit = TakeScreenshot(*app);
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(Warm(StudyWindowPane(*lit))) << "then lit: 0x" << std::hex << StudyWindowPane(*lit);
    // On to the video's last frames.
    ASSERT_TRUE(WatchTheTextFrame(*app, &watch, [] { return VideoTime() > 5.9f; }));
    EXPECT_GT(watch.shown, 0);
    EXPECT_EQ(watch.empty, 0) << "of " << watch.shown << " frames showing the text frame, " << watch.shot << " shot";

    // Skipped, the story ends; the chapter's card follows and the study plays on.
    ASSERT_TRUE(SkipTheStory(*app));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return !ChapterCardOpen() && !hom::HOMChapter::Instance().GetCurrent(); }))
        << "the card shows and goes";
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    EXPECT_EQ(ChapterNow(), "ch2");
    EXPECT_FALSE(HOMStory::Instance().IsPlaying());
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

// Once told in the game, the night of the bell is in the extras' story list, and told again from
// there with its film: the manor's dark study window shows behind the narration, then lit.
TEST_F(MF2ChapterStoryTest, TheNightOfTheBellIsReplayedFromTheExtrasWithItsFilm) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(BeginChapterTwo(*app));
    ASSERT_TRUE(SkipTheStory(*app));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return !ChapterCardOpen() && !hom::HOMChapter::Instance().GetCurrent(); }));
    ASSERT_TRUE(WaitForRoom(*app, "study"));

    GameScreen()->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
    ASSERT_TRUE(TickUntilMenuShown(*app));
    ASSERT_NO_FATAL_FAILURE(OpenTheExtras(*app));
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "cutscene_btn", "cutscene_list"));
    ui::UIWidget* entry = ExtraCell("cutscene_list", "scrolllist", 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FindWidget("video_title")->GetSourceText(), "REPLAY_BELL_NIGHT");
    Click(*app, entry);
    ASSERT_TRUE(TickUntilSettled(*app, hom::HOMCECutsceneState::kName));
    const cutscene::SubtitleLine* first = NarrationLine(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(TickUntilTrue(*app, [first] { return VideoTime() > first->start + 0.2f; })) << "the film runs";
    const std::unique_ptr<ScreenshotRequest> dark = TakeScreenshot(*app);
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(NightBlue(StudyWindowPane(*dark))) << "the manor shows, not black: 0x" << std::hex << StudyWindowPane(*dark);
    ASSERT_TRUE(TickUntilTrue(*app, [] { return VideoTime() > 4.7f; }));
    const std::unique_ptr<ScreenshotRequest> lit = TakeScreenshot(*app);
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(Warm(StudyWindowPane(*lit))) << "then the lit window: 0x" << std::hex << StudyWindowPane(*lit);
    ASSERT_TRUE(SkipTheStory(*app));
    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu")) << "the story's end goes back to the title";
    ASSERT_TRUE(WaitForStillPopup(*app, "cutscene_list"));
    Click(*app, PopupWidget("cutscene_list", "cancel_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2ChapterStoryTest, QuitDuringTheStoryFindsChapterTwoInTheStudyWithoutTheStory) {
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(BeginChapterTwo(*app));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return VideoTime() > 1.0f; }));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    ExpectNoErrors(log);
  }
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr) << "the player goes on in the study";
    EXPECT_EQ(ChapterNow(), "ch2");
    TickFrames(*app, 60);
    EXPECT_FALSE(HOMStory::Instance().IsPlaying()) << "the story is not told again";
    EXPECT_FALSE(StoryOverlayOpen());
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2ChapterStoryTest, WithoutItsVideoTheStoryShowsNoPictureAndIsSkippedToTheChapter) {
  if (!RepackedGame::SourcesNamed()) GTEST_SKIP() << "no sample data and media are named (run through CTest)";
  std::string error;
  RepackedGame repacked;
  ASSERT_TRUE(repacked.PackWithout({kVideoFile}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(BeginChapterTwo(*app));
    ASSERT_TRUE(TickUntilTrue(*app, [&log] { return log.Contains(MSG_ERROR, "Next video isn't valid! : bell_night"); }))
        << "the missing video is logged";
    const HOMStory& story = HOMStory::Instance();
    ASSERT_NE(story.GetPlayer(), nullptr);
    ASSERT_NE(VideoStory(), nullptr);
    EXPECT_EQ(VideoStory()->GetVideo(), nullptr) << "the page has no picture";
    ASSERT_TRUE(SkipTheStory(*app));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return !ChapterCardOpen() && !hom::HOMChapter::Instance().GetCurrent(); }));
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    EXPECT_EQ(ChapterNow(), "ch2") << "the chapter goes on";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
}

}  // namespace
