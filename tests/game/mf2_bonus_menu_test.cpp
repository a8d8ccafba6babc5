// The collector's edition's extras in the running program, reached from the title's "bonus"
// button: a wallpaper chosen in the list and confirmed in its viewer is handed to the desktop's
// setting tool (a recording stand-in first on PATH) as the wide file at 1366 x 768, which the
// player is told; the soundtrack plays the title music, pauses it where it was, goes on from
// there and seeks where its slider is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "hom/audio/hom_audio_manager.h"
#include "platform/d3dx9/d3dx9.h"
#include "tests/game/bonus_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/bonus_artwork.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"

namespace {

// The stand-in for the desktop's tool (the one a desktop without a known name gets): it writes
// its arguments, one a line, into the file $RVL_WALLPAPER_RECORD names.
constexpr const char* kStandInTool = "feh";
constexpr const char* kStandInScript = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$RVL_WALLPAPER_RECORD\"\n";

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class MF2BonusMenuTest : public SampleGameFixture {
 protected:
  // A first start: the new player named, the menu settled.
  std::unique_ptr<MF2App> StartWithAPlayer() {
    std::unique_ptr<MF2App> app = StartToMenu();
    if (!app) return nullptr;
    CreateProfile(*app, *MainMenu(), "Ada");
    return ::testing::Test::HasFatalFailure() ? nullptr : std::move(app);
  }
};

TEST_F(MF2BonusMenuTest, AConfirmedWallpaperIsHandedToTheDesktopsToolAsTheWideFile) {
  TempDir desktop;
  desktop.Write(std::string("bin/") + kStandInTool, kStandInScript);
  ASSERT_EQ(chmod(desktop.File(std::string("bin/") + kStandInTool).c_str(), 0755), 0);
  const std::string record = desktop.File("record.txt");
  const std::string path = desktop.File("bin") + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  ScopedEnv tools("PATH", path);
  ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", nullptr);
  ScopedEnv recorded("RVL_WALLPAPER_RECORD", record);
  // The copy for the desktop goes into the documents of a home of the test's own.
  ScopedEnv home("HOME", desktop.File("home"));
  ScopedEnv config("XDG_CONFIG_HOME", desktop.File("home/.config"));
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartWithAPlayer();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheExtras(*app));
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "wallpaper_btn", "wallpaper_ce"));
    ui::UIScrollList* list = ExtraList("wallpaper_ce", "scroll_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 2) << "two wallpapers";
    const ui::UIWidget* first = ExtraCell("wallpaper_ce", "scroll_list", 0);
    ASSERT_NE(first, nullptr);
    // The virtual display is wide: the previews are the wide ones.
    EXPECT_EQ(ui::UIWidget::GetImageName(first->GetImage(0)), "bonus/wallpaper_manor_dusk_16x9.png");
    Click(*app, first);
    ASSERT_TRUE(WaitForStillPopup(*app, "wallpaper_popup")) << "the chosen wallpaper opens large";
    Click(*app, PopupWidget("wallpaper_popup", "wallpaper_confirm"));
    ASSERT_TRUE(WaitForStillPopup(*app, gameflow::UIPopupManager::kPromptName));
    const ui::UIWidget* told = PopupWidget(gameflow::UIPopupManager::kPromptName, "messagebox");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->GetSourceText(), "txt_wallpaper_confirmed");

    const std::vector<std::string> arguments = ReadLines(record);
    ASSERT_EQ(arguments.size(), 2u) << "the tool ran once with the scaling and the file";
    EXPECT_EQ(arguments[0], "--bg-scale");
    EXPECT_EQ(FileName(arguments[1]), FileName(sample::kManorWallpaperWide));
    EXPECT_TRUE(EndsWith(arguments[1], "/My games/Veil of Embers/manor_dusk_16x9.jpg")) << arguments[1];
    const std::string picture = ReadFileBytes(arguments[1]);
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(picture.data(), static_cast<uint32_t>(picture.size()), &info), D3D_OK);
    EXPECT_EQ(info.Width, static_cast<uint32_t>(sample::kWideWallpaperWidth));
    EXPECT_EQ(info.Height, static_cast<uint32_t>(sample::kWideWallpaperHeight));

    Click(*app, PopupWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    Click(*app, PopupWidget("wallpaper_popup", "exit_btn"));
    ASSERT_TRUE(WaitForStillPopup(*app, "wallpaper_ce")) << "closing the viewer goes back to the list";
    Click(*app, PopupWidget("wallpaper_ce", "exit_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

// Without any desktop tool for a wallpaper the player is told that the picture was not set, and
// the log holds no fault of the game.
TEST_F(MF2BonusMenuTest, WithoutADesktopToolTheWallpaperIsNotSetAndThePlayerIsToldSo) {
  TempDir desktop;
  ScopedEnv tools("PATH", desktop.File("bin"));
  ScopedEnv noDesktop("XDG_CURRENT_DESKTOP", nullptr);
  ScopedEnv home("HOME", desktop.File("home"));
  ScopedEnv config("XDG_CONFIG_HOME", desktop.File("home/.config"));
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartWithAPlayer();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheExtras(*app));
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "wallpaper_btn", "wallpaper_ce"));
    Click(*app, ExtraCell("wallpaper_ce", "scroll_list", 0));
    ASSERT_TRUE(WaitForStillPopup(*app, "wallpaper_popup"));
    Click(*app, PopupWidget("wallpaper_popup", "wallpaper_confirm"));
    ASSERT_TRUE(WaitForStillPopup(*app, gameflow::UIPopupManager::kPromptName)) << "the player is told";
    const ui::UIWidget* told = PopupWidget(gameflow::UIPopupManager::kPromptName, "messagebox");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->GetSourceText(), "txt_wallpaper_failed");
    Click(*app, PopupWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    Click(*app, PopupWidget("wallpaper_popup", "exit_btn"));
    ASSERT_TRUE(WaitForStillPopup(*app, "wallpaper_ce"));
    Click(*app, PopupWidget("wallpaper_ce", "exit_btn"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Fail to get active desktop"));
  EXPECT_TRUE(log.LinesAt(MSG_FATAL).empty()) << "a missing tool is no fault";
  ExpectNoErrors(log);
}

// ---- the soundtrack ----

int CurrentMusic() { return audio::AudioManager::Instance().GetCurrentMusic(); }
int MusicRow(const char* name) {
  audio::AudioProvider* provider = audio::AudioManager::Instance().GetProvider();
  return provider ? provider->FindMusic(name) : -1;
}

ui::UIWidget* TrackWidget(int track, const char* name) {
  ui::UIWidget* cell = ExtraCell("soundtrack_ce", "scroll_list", track);
  return cell ? cell->FindWidget(name) : nullptr;
}

// Real time for the mixer to play on, with frames meanwhile.
void LetTheMusicPlay(GameApp& app) {
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TickFrames(app, 1);
  }
}

// Frames past the player's half-second hold-off.
constexpr int kPastHoldOff = 60;
// What the music may play on in the few frames of a short click, in seconds.
constexpr float kFewFramesOfMusic = 0.3f;

TEST_F(MF2BonusMenuTest, TheSoundtrackPlaysPausesGoesOnAndSeeksTheTitleMusic) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartWithAPlayer();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenTheExtras(*app));
    ASSERT_NO_FATAL_FAILURE(OpenExtra(*app, "soundtrack_btn", "soundtrack_ce"));
    ASSERT_EQ(ExtraList("soundtrack_ce", "scroll_list")->GetItemCount(), 2) << "two tracks";
    EXPECT_EQ(TrackWidget(0, "soundtrack_title")->GetSourceText(), "TRACK_THEME_MAIN");
    ASSERT_GE(MusicRow("hall_air"), 0) << "the hall's air is a music of the game";

    // The hall's air first, so that the title music the menu plays starts again from the list.
    Click(*app, TrackWidget(1, "soundtrack_play"));
    EXPECT_EQ(CurrentMusic(), MusicRow("hall_air"));
    TickFrames(*app, kPastHoldOff);
    Click(*app, TrackWidget(0, "soundtrack_play"));
    EXPECT_EQ(CurrentMusic(), MusicRow("theme_main")) << "the title music plays";
    ui::UIWidget* pause = TrackWidget(0, "soundtrack_stop");
    auto* slider = dynamic_cast<ui::UISlider*>(TrackWidget(0, "soundtrack_slider"));
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_TRUE(slider->IsVisible());
    EXPECT_FALSE(TrackWidget(1, "soundtrack_stop")->IsVisible()) << "the other track stopped";
    HOMAudioManager& music = HOMAudioManager::Instance();
    const float length = music.GetMusicLength();
    ASSERT_GT(length, 1.0f);
    LetTheMusicPlay(*app);
    EXPECT_GT(music.GetMusicPosition(), 0.0f) << "the music goes on";
    EXPECT_GT(slider->GetValue(), 0.0f) << "the slider follows it";

    // Paused, the slider stays where the music was; going on starts from there.
    Click(*app, pause);
    EXPECT_EQ(ui::UIWidget::GetImageName(pause->GetImage(0)), "btn_stop");
    const float pausedAt = slider->GetValue();
    LetTheMusicPlay(*app);
    EXPECT_FLOAT_EQ(slider->GetValue(), pausedAt) << "a paused track stands still";
    // A short click, so that little music plays before the position is read.
    ClickAt(*app, pause->GetAbsolutePos() + pause->GetSize() * 0.5f);
    EXPECT_EQ(ui::UIWidget::GetImageName(pause->GetImage(0)), "btn_play");
    EXPECT_EQ(CurrentMusic(), MusicRow("theme_main"));
    EXPECT_NEAR(music.GetMusicPosition(), pausedAt * length, kFewFramesOfMusic) << "it goes on where it stood";
    // Paused again, its play button goes on with it too.
    TickFrames(*app, kPastHoldOff);
    Click(*app, pause);
    EXPECT_EQ(ui::UIWidget::GetImageName(pause->GetImage(0)), "btn_stop");
    const float pausedAgainAt = slider->GetValue();
    ui::UIWidget* play = TrackWidget(0, "soundtrack_play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->IsActive()) << "a paused track's play button answers";
    ClickAt(*app, play->GetAbsolutePos() + play->GetSize() * 0.5f);
    EXPECT_EQ(ui::UIWidget::GetImageName(pause->GetImage(0)), "btn_play");
    EXPECT_FALSE(play->IsActive());
    EXPECT_EQ(CurrentMusic(), MusicRow("theme_main"));
    EXPECT_NEAR(music.GetMusicPosition(), pausedAgainAt * length, kFewFramesOfMusic) << "play goes on where it stood";

    // Let go at three quarters of the slider, the music seeks there.
    TickFrames(*app, kPastHoldOff);
    const Vec2 threeQuarters = slider->GetAbsolutePos() + Vec2(slider->GetSize().x * 0.75f, slider->GetSize().y * 0.5f);
    ClickAt(*app, threeQuarters);
    EXPECT_NEAR(music.GetMusicPosition(), 0.75f * length, kFewFramesOfMusic) << "the slider seeks";

    Click(*app, PopupWidget("soundtrack_ce", "exit_btn"));
    EXPECT_FALSE(pause->IsVisible()) << "closing stops the track";
    ASSERT_NO_FATAL_FAILURE(LeaveTheExtrasAndQuit(*app));
  }
  ExpectNoErrors(log);
}

}  // namespace
