// The whole game in this process on a copy of the sample game the build made: start, boot pages,
// loading, the main menu and its program-made screenshot, the settings opened and closed, quit,
// and the save it wrote loaded again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/game_app.h"
#include "app/game_flow_manager.h"
#include "app/game_rms.h"
#include "app/game_settings.h"
#include "app/screen_transitions.h"
#include "app/ui_popup.h"
#include "app/ui_state.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/copy_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/ui_widget.h"

namespace {

// A first start has no save yet: the store says so at ERROR level and makes a new one.
constexpr const char* kFreshSaveLine = "Savegame doesn't exist. Recreating!";
// A bound on a hung start, in frames; the boot pages take a few seconds.
constexpr int kMaxFrames = 100000;

void NoSleep(uint32_t /*milliseconds*/) {}

bool InMainMenu() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetCurrentStateName() == "MainMenu" && !flow.GetPendingState() &&
         !(transitions && transitions->IsRunning());
}

std::unique_ptr<ScreenshotRequest> g_shot;
void KeepShot(ScreenshotRequest* request) {
  g_shot = std::make_unique<ScreenshotRequest>();
  g_shot->width = request->width;
  g_shot->height = request->height;
  g_shot->pixelBytes = request->pixelBytes;
  g_shot->pixels = std::move(request->pixels);
}

size_t DistinctColours(const ScreenshotRequest& shot) {
  std::set<uint32_t> colours;
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  for (uint32_t i = 0; i < shot.pixelBytes / 4; i += 7) colours.insert(pixels[i] & 0x00FFFFFFu);
  return colours.size();
}

TEST(MF2SmokeTest, TheGameBootsToItsMenuOpensTheSettingsAndQuitsWithItsSaveWritten) {
  const char* sample = std::getenv("RVL_SAMPLE_GAME");
  if (!sample || !*sample) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
  TempDir dir;
  ASSERT_TRUE(CopyFolder(sample, dir.File("game")));
  ScopedEnv user("XDG_DATA_HOME", dir.File("user"));
  ScopedWorkingFolder folder(dir.File("game"));
  Win32SetMessageBoxQuiet(true);
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    int frames = 0;
    while (!InMainMenu() && ++frames < kMaxFrames) ASSERT_TRUE(app->Tick());
    ASSERT_TRUE(InMainMenu());

    ASSERT_NE(Graphics::Instance(), nullptr);
    Graphics::Instance()->RequestScreenshot("menu", ScreenshotRequest::kKeepPixels, &KeepShot, 0);
    ASSERT_TRUE(app->Tick());
    ASSERT_NE(g_shot, nullptr);
    EXPECT_GT(DistinctColours(*g_shot), 50u) << "the menu is drawn, not a flat colour";
    g_shot.reset();

    // The settings button opens the settings screen; hiding it closes it.
    auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("MainMenu"));
    ASSERT_NE(menu, nullptr);
    ui::UIWidget* settings = menu->FindWidget("SETTINGS");
    ASSERT_NE(settings, nullptr);
    settings->FireEvent(ui::UIWidget::kEventLmbRelease);
    for (int i = 0; i < 60; ++i) app->Tick();
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    gameflow::UIPopup* screen = popups.FindPopup(GameSettings::kSettingsPopup);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsVisible());
    popups.HidePopup(GameSettings::kSettingsPopup, nullptr, true);
    for (int i = 0; i < 60; ++i) app->Tick();
    EXPECT_FALSE(screen->IsVisible());

    // The window is closed, as by its close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frames = 0;
    while (app->Tick() && ++frames < 100) {
    }
    EXPECT_LT(frames, 100);
    EndGame(*app);
  }
  Win32SetMessageBoxQuiet(false);
  vfs::VFS::Instance().UnmountAll();
  EXPECT_TRUE(log.Contains("Entering game state MainMenu"));
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != MSG_ERROR && line.level != MSG_FATAL) continue;
    EXPECT_NE(line.text.find(kFreshSaveLine), std::string::npos) << line.text;
  }
  LogCapture reload;
  GameRMS store(dir.File("user/Kestrix/"), "morrowfane2_kestrix.rms");
  store.Load();
  EXPECT_TRUE(store.IsLoaded());
  EXPECT_EQ(reload.Count(MSG_ERROR, ""), 0);
}

}  // namespace
