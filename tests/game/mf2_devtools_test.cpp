// The developer's tools in a developer's run of the sample game, on the player "dev": the layout
// editor in the hall places a waypoint and saves the hall's layout; the console takes the game to
// the study and opens a cutscene video there with its editor; the debug menu's data test writes
// its report and the run of every room refuses the developer's own player; and without the
// developer switch the same keys and lines change nothing a player sees.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vec.h"
#include "editor/editor_dev_tools.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/dev_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/palette.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/dev/console.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace mf2_devtools_test {

constexpr const char* kDeveloper = "dev";
constexpr const char* kLayoutFile = "layouts/hall.lua";
constexpr const char* kRoomTestLog = "test_room.log";
constexpr const char* kDataTests = "Data Tests";
constexpr const char* kRunAllRoomsWarning =
    "The run-all-rooms test plays only on the player \"runallrooms\", whose progress it resets";
// A spot of the hall's floor between the tapestry and the hearth where no item lies.
constexpr float kFreeSpotX = 240.0f;
constexpr float kFreeSpotY = 236.0f;
// The hall's keyword of its first visit, kept by the progress.
constexpr const char* kHallVisits = "hall_visits";

// The screen's pixels of a room pixel's neighbourhood, in the room's 1366 x 768 pixels.
Vec2 ScreenPoint(float x, float y) { return RoomPixel(x + 0.5f, y + 0.5f); }

// The green of a waypoint of the first type, as the layout draws its mark: the box round it,
// the heading line to its right and its caption beside it.
bool IsMarkGreen(uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFFu);
  const int g = static_cast<int>((rgb >> 8) & 0xFFu);
  const int b = static_cast<int>(rgb & 0xFFu);
  return g >= 200 && r <= 60 && b <= 60;
}

// The green pixels of the mark's box and heading, which lie within 5 pixels above and below the
// waypoint and from 5 pixels left to 25 pixels right of it.
int GreenMarkPixels(const ScreenshotRequest& shot, const Vec2& waypoint) {
  const float x0 = waypoint.x * sample::kScreenWidth;
  const float y0 = waypoint.y * sample::kScreenHeight;
  int green = 0;
  for (int dy = -6; dy <= 6; ++dy) {
    for (int dx = -6; dx <= 26; ++dx) {
      green += IsMarkGreen(PixelAt(shot, ScreenPoint(x0 + static_cast<float>(dx), y0 + static_cast<float>(dy)))) ? 1 : 0;
    }
  }
  return green;
}

// The bar's gold edge along its top, sampled across the middle of the screen, where no button
// covers it: the share of the samples that show it.
float BarEdgeShown(const ScreenshotRequest& shot) {
  const ui::UIWidget* bar = BarWidget("panel_bottomcenter");
  if (!bar) return 0.0f;
  const float edge = bar->GetAbsolutePos().y * sample::kScreenHeight + 2.0f;
  int shown = 0, samples = 0;
  for (float x = 420.0f; x < 940.0f; x += 20.0f, ++samples) {
    // The edge is a few pixels high; the screen's scaling blurs it over its neighbours.
    bool gold = false;
    for (float dy = -2.0f; dy <= 2.0f && !gold; dy += 0.5f) {
      gold = CloseTo(PixelAt(shot, RoomPixel(x, edge + dy)), sample::kGold);
    }
    shown += gold ? 1 : 0;
  }
  return static_cast<float>(shown) / static_cast<float>(samples);
}

bool BarShows(const ScreenshotRequest& shot) { return BarEdgeShown(shot) > 0.9f; }
bool BarGone(const ScreenshotRequest& shot) { return BarEdgeShown(shot) < 0.1f; }

std::string WorkingFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof(buffer)) ? buffer : ".";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The folder of the game's log file, with its separator.
std::string LogFolder() {
  const std::string& log = Log::Instance().GetFileName();
  const size_t separator = log.find_last_of('/');
  return separator == std::string::npos ? std::string() : log.substr(0, separator + 1);
}

bool KnowsHallVisits() {
  MF2GameState* game = GameScreen();
  HOMGameRMS* store = HOMGameRMS::Instance();
  return game && store && store->TestKeywords(kHallVisits, HOMGameRMS::KeywordMatch::All, game->GetRoom());
}

// What the player sees of the hall, and the developer's tools all shut.
void ExpectThePlayersHall(GameApp& app, const Vec2& spot) {
  EXPECT_FALSE(console::Console::Instance().IsOpen()) << "the console stays shut";
  EXPECT_FALSE(dd::DebugMenu::Instance().IsOpen()) << "no debug menu";
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->IsLayoutEditorOpen()) << "no editor";
  EXPECT_EQ(game->GetEditedLayout(), nullptr);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  ASSERT_NE(game->GetRoom(), nullptr);
  EXPECT_EQ(game->GetRoom()->GetName(), "hall") << "the game stays in the hall";
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(BarShows(*shot)) << "the bar shows";
  EXPECT_EQ(GreenMarkPixels(*shot, spot), 0) << "no waypoint's mark";
}

// The game in the hall for a player, the developer's or another, with the game folder's copy
// holding a developer's "layouts" folder of loose files.
class MF2DevtoolsTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(CreateDiskDirectory("layouts"));
  }
  void TearDown() override {
    if (app_) LeaveAndQuit(*app_);
    SampleGameFixture::TearDown();
  }
  static Vec2 FreeSpot() { return RoomPixel(kFreeSpotX, kFreeSpotY); }

  std::unique_ptr<MF2App> app_;
};

TEST_F(MF2DevtoolsTest, TheLayoutEditorPlacesAWaypointInTheHallAndSavesTheHallsLayout) {
  app_ = StartDeveloping(kDeveloper, "hall");
  ASSERT_NE(app_, nullptr);
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  const Vec2 spot = FreeSpot();
  std::unique_ptr<ScreenshotRequest> before = TakeScreenshot(*app_);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(BarShows(*before));
  ASSERT_EQ(GreenMarkPixels(*before, spot), 0) << "the hall has no green of its own there";

  PressKey(*app_, SDL_SCANCODE_F1, SDLK_F1);
  ASSERT_TRUE(game->IsLayoutEditorOpen()) << "F1 opens the layout editor";
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive()) << "the game's interface is off";
  hom::HOMLayout* layout = game->GetEditedLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->GetWaypoints().empty()) << "the hall has no layout yet";
  PressKey(*app_, SDL_SCANCODE_1, SDLK_1);
  ClickAt(*app_, spot);
  // The next waypoint of the kind follows the pointer away from the one placed.
  MoveTo(*app_, RoomPixel(kFreeSpotX + 300.0f, kFreeSpotY + 200.0f));
  std::unique_ptr<ScreenshotRequest> editing = TakeScreenshot(*app_);
  ASSERT_NE(editing, nullptr);
  EXPECT_TRUE(BarGone(*editing)) << "the bar is gone";
  EXPECT_GE(GreenMarkPixels(*editing, spot), 20) << "the waypoint's mark shows in green at the click";

  // The save dialog answers the hall's layout file in the game folder.
  std::vector<std::string> asked;
  const std::string chosen = WorkingFolder() + "/" + kLayoutFile;
  auto* host = dynamic_cast<editor::DevEditorHost*>(layout->GetEditor());
  ASSERT_NE(host, nullptr);
  host->GetEditor().SetFileDialogs(
      [&](const std::string& extension, const std::string& title, const std::string& folder) {
        asked.push_back(title + " | " + folder + " | " + extension);
        return chosen;
      },
      [&](const std::string&, const std::string& title, const std::string&) {
        asked.push_back(title);
        return std::string();
      });
  PressKey(*app_, SDL_SCANCODE_F9, SDLK_F9);
  EXPECT_EQ(asked, (std::vector<std::string>{"Save level File | layouts | lua"}));
  EXPECT_TRUE(DiskFileExists(kLayoutFile)) << "F9 saves the layout into the game folder";

  PressKey(*app_, SDL_SCANCODE_F1, SDLK_F1);
  EXPECT_FALSE(game->IsLayoutEditorOpen()) << "F1 closes the editor";
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  std::unique_ptr<ScreenshotRequest> after = TakeScreenshot(*app_);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(BarShows(*after)) << "the bar is back";
  EXPECT_EQ(GreenMarkPixels(*after, spot), 0) << "the room shows without the layout's marks";

  hom::HOMLayout saved(nullptr, hom::OwnsRoom::kNo);
  ASSERT_TRUE(saved.Load(kLayoutFile));
  ASSERT_EQ(saved.GetWaypoints().size(), 1u) << "the waypoint placed, not the one following the pointer";
  const hom::HOMLayoutWaypoint& waypoint = *saved.GetWaypoints()[0];
  EXPECT_EQ(waypoint.type, 0);
  const float pixel = 1.0f / sample::kScreenWidth;
  EXPECT_NEAR(waypoint.GetPos().x, spot.x, 2.0f * pixel);
  EXPECT_NEAR(waypoint.GetPos().y, spot.y, 2.0f * pixel * sample::kScreenWidth / sample::kScreenHeight);
}

TEST_F(MF2DevtoolsTest, TheConsoleTakesTheGameToTheStudyAndOpensAVideoWithItsTimelineThere) {
  app_ = StartDeveloping(kDeveloper, "hall");
  ASSERT_NE(app_, nullptr);
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  TypeAtTheConsole(*app_, ":room study");
  ASSERT_TRUE(WaitForRoom(*app_, "study")) << "the room command takes the game to the study";

  TypeAtTheConsole(*app_, ":edit video bell_night");
  ASSERT_TRUE(game->IsGridEditorOpen()) << "the video opens with its editor over the study";
  ui::UIWidget* timeline = ui::UIManager::Instance().FindPanel("editor_timeline");
  ASSERT_NE(timeline, nullptr);
  EXPECT_TRUE(timeline->IsVisible()) << "the video's timeline panel shows";
  const ui::UIWidget* frame = timeline->FindWidget("ScrubTxt");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetText(), "Frame: 0");
  PressKey(*app_, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  EXPECT_EQ(frame->GetText(), "Frame: 1") << "Right steps one frame on";
  PressKey(*app_, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(game->IsGridEditorOpen()) << "F4 closes the video";
  EXPECT_FALSE(timeline->IsVisible());

  // The study takes clicks again: its door leads back into the hall.
  ASSERT_TRUE(HoverOver(*app_, "hall_door", PlaceCentre(sample::kHallDoorPlace)));
  ClickAt(*app_, PlaceCentre(sample::kHallDoorPlace));
  EXPECT_TRUE(WaitForRoom(*app_, "hall"));
}

TEST_F(MF2DevtoolsTest, TheDataTestWritesItsReportAndTheRunOfEveryRoomRefusesTheDevelopersPlayer) {
  // The game opens its log in the user folder unless a log is open already, as an earlier test
  // of the process may have left one.
  Log::Instance().Close();
  app_ = StartDeveloping(kDeveloper, "hall");
  ASSERT_NE(app_, nullptr);
  ASSERT_TRUE(KnowsHallVisits()) << "the player's progress holds the hall's visit";
  const std::string gameLog = Log::Instance().GetFileName();
  const std::string report = LogFolder() + kRoomTestLog;
  ASSERT_EQ(report.rfind(game_.UserData(), 0), 0u) << "the log lies in the user folder: " << report;

  PressKey(*app_, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  ASSERT_TRUE(dd::DebugMenu::Instance().IsOpen()) << "Ctrl+D opens the debug menu";
  ASSERT_NO_FATAL_FAILURE(ChooseMenuEntry(*app_, kDataTests, "Test data"));
  EXPECT_FALSE(dd::DebugMenu::Instance().IsOpen()) << "the entry closes the menu";
  const std::vector<std::string> lines = Lines(ReadFile(report));
  ASSERT_FALSE(lines.empty()) << "the report is written into " << report;
  auto at = [&lines](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  const int started = at("-----------------------Testing started---------------------------");
  const int finished = at("-----------------------Testing finished--------------------------");
  EXPECT_GE(at("SESSION STARTING"), 0) << "the report's file opens with the log's header";
  ASSERT_GE(started, 0);
  EXPECT_GT(finished, started);
  EXPECT_EQ(lines[static_cast<size_t>(started)].find("[MSG_"), std::string::npos) << "the report's lines carry no tags";

  // The game's log goes on in its own file, with its tags, once the report is written.
  LogCapture log;
  const size_t logBefore = ReadFile(gameLog).size();
  PressKey(*app_, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  ASSERT_NO_FATAL_FAILURE(ChooseMenuEntry(*app_, kDataTests, "Run all rooms"));
  TickFrames(*app_, 30);
  EXPECT_EQ(log.Count(MSG_WARNING, kRunAllRoomsWarning), 1);
  const std::string added = ReadFile(gameLog).substr(logBefore);
  const std::string tagged = std::string(kRunAllRoomsWarning) + Log::LevelTag(MSG_WARNING);
  EXPECT_NE(added.find(tagged), std::string::npos) << "the warning in the game's log with its level tag:\n" << added;
  EXPECT_NE(added.find("hom_run_all_rooms_test.cpp("), std::string::npos) << "and its source";
  EXPECT_EQ(app_->GetTask(), nullptr) << "no run is left running";
  EXPECT_TRUE(KnowsHallVisits()) << "the developer's progress is kept";
  ASSERT_TRUE(WaitForRoom(*app_, "hall")) << "the game stays in the hall and takes input";
  EXPECT_FALSE(dd::DebugMenu::Instance().IsOpen());
}

TEST_F(MF2DevtoolsTest, WithoutTheDeveloperSwitchTheDevelopersKeysAndLinesChangeNothing) {
  app_ = StartPlaying(Player::kNew, "hall", {}, nullptr, nullptr, kDeveloper);
  ASSERT_NE(app_, nullptr);
  const Vec2 spot = FreeSpot();
  PressKey(*app_, SDL_SCANCODE_F1, SDLK_F1);
  PressKey(*app_, SDL_SCANCODE_1, SDLK_1);
  ClickAt(*app_, spot);
  PressKey(*app_, SDL_SCANCODE_F9, SDLK_F9);
  TypeAtTheConsole(*app_, ":room study");
  PressKey(*app_, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  TickFrames(*app_, 30);
  ASSERT_NO_FATAL_FAILURE(ExpectThePlayersHall(*app_, spot));
  EXPECT_FALSE(DiskFileExists(kLayoutFile)) << "nothing is saved";
  EXPECT_TRUE(WaitForRoom(*app_, "hall")) << "the hall takes input";
}

}  // namespace mf2_devtools_test
