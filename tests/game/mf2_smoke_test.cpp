// The whole game in this process on a copy of the sample game the build made, driven by the
// events a player's mouse and keyboard make: start, boot pages, loading, the main menu and its
// program-made screenshot, a profile created, a setting changed, the credits seen from the
// settings, quit through the menu's question, and the save it wrote loaded again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "app/flow/screen_transitions.h"
#include "app/screens/ui_popup.h"
#include "app/flow/ui_state.h"
#include "app/shell/window_handler_win32.h"
#include "platform/win32/win32_window.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/dummy_video.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// A first start has no save yet: the store says so at ERROR level and makes a new one.
constexpr const char* kFreshSaveLine = "Savegame doesn't exist. Recreating!";
// A bound on a hung start, in frames; the boot pages take a few seconds.
constexpr int kMaxFrames = 100000;

void NoSleep(uint32_t /*milliseconds*/) {}

// The state is on show, with no switch or transition under way.
bool Settled(const char* state) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetCurrentStateName() == state && !flow.GetPendingState() && !(transitions && transitions->IsRunning());
}

bool InMainMenu() { return Settled("MainMenu"); }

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

void TickFrames(MF2App& app, int frames) {
  for (int i = 0; i < frames; ++i) ASSERT_TRUE(app.Tick());
}

// The system's pointer moved to the middle of the widget: the UI reads the pointer of the
// system as well as the window's events. Widgets are placed in fractions of the screen, which
// the window shows whole (full screen, it fills the virtual display).
void PointAt(MF2App& app, const ui::UIWidget& widget) {
  const auto& handler = dynamic_cast<const WindowHandlerWin32&>(*app.GetWindowHandler());
  SDL_Window* window = SDL_GetWindowFromID(handler.GetWindowHandle()->GetId());
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const Vec2 centre = widget.GetAbsolutePos() + widget.GetSize() * 0.5f;
  SDL_WarpMouseInWindow(window, static_cast<int>(centre.x * static_cast<float>(width)),
                        static_cast<int>(centre.y * static_cast<float>(height)));
}

// A left click on the widget, as the player's mouse makes it, and the frames after it.
void Click(MF2App& app, const ui::UIWidget* widget) {
  ASSERT_NE(widget, nullptr);
  PointAt(app, *widget);
  TickFrames(app, 3);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  // Long enough for a popup's show or hide animation to end.
  TickFrames(app, 60);
}

const ui::UIWidget* PopupWidget(const char* popup, const char* widget) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return screen ? screen->FindWidget(widget) : nullptr;
}

bool HintsOn() { return (GameRMS::Instance()->GetHeader().flags & GameRMS::SETTING_HINTS) != 0; }

bool PopupVisible(const char* popup) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return screen && screen->IsVisible();
}

TEST(MF2SmokeTest, APlayerCreatesAProfileVisitsTheSettingsAndQuitsWithEverythingSaved) {
  SampleGameFolder game;
  if (!game.IsNamed()) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
  ASSERT_TRUE(game.IsReady());
  Win32SetMessageBoxQuiet(true);
  LogCapture log;
  bool hintsBefore = false;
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

    auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("MainMenu"));
    ASSERT_NE(menu, nullptr);
    const ui::UIWidget* menuVersion = menu->FindWidget("Version");
    ASSERT_NE(menuVersion, nullptr);
    EXPECT_EQ(menuVersion->GetText(), "Build version 0.0");

    // Without a profile, changing the player asks for a new one: a typed name and OK make it.
    Click(*app, menu->FindWidget("CHANGE_USER"));
    ASSERT_TRUE(PopupVisible(GameSettings::kCreateProfilePopup));
    PushTextInput("Ada");
    TickFrames(*app, 3);
    const ui::UIWidget* playerName = menu->FindWidget("PlayerName");
    ASSERT_NE(playerName, nullptr);
    EXPECT_EQ(playerName->GetText(), "");
    Click(*app, PopupWidget(GameSettings::kCreateProfilePopup, "OKWidget"));
    EXPECT_FALSE(PopupVisible(GameSettings::kCreateProfilePopup));
    EXPECT_EQ(playerName->GetText(), "Ada") << "the menu greets the new player by name";

    // The settings: the hints switched over; the credits open from there and return to them.
    Click(*app, menu->FindWidget("SETTINGS"));
    EXPECT_TRUE(PopupVisible(GameSettings::kSettingsPopup));
    hintsBefore = HintsOn();
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "HintsOn"));
    EXPECT_NE(HintsOn(), hintsBefore);
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Credits"));
    frames = 0;
    while (!Settled("credits") && ++frames < kMaxFrames) ASSERT_TRUE(app->Tick());
    ui::UIWidget* creditsPanel = ui::UIManager::Instance().FindPanel("credits");
    ASSERT_NE(creditsPanel, nullptr);
    const ui::UIWidget* creditsVersion = creditsPanel->FindWidget("Version");
    ASSERT_NE(creditsVersion, nullptr);
    EXPECT_EQ(creditsVersion->GetText(), "Build version 0.0");
    Click(*app, ui::UIManager::Instance().FindWidget("ReturnWidget"));
    frames = 0;
    while (!InMainMenu() && ++frames < kMaxFrames) ASSERT_TRUE(app->Tick());
    TickFrames(*app, 60);
    EXPECT_TRUE(PopupVisible(GameSettings::kSettingsPopup));
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Resume"));
    EXPECT_FALSE(PopupVisible(GameSettings::kSettingsPopup));

    // Quitting asks first; yes ends the frame loop.
    Click(*app, menu->FindWidget("QUIT_GAME"));
    const ui::UIWidget* yes = PopupWidget(gameflow::UIPopupManager::kYesNoName, "YesWidget");
    ASSERT_NE(yes, nullptr);
    PointAt(*app, *yes);
    TickFrames(*app, 3);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    TickFrames(*app, 3);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    frames = 0;
    while (app->Tick() && ++frames < 100) {
    }
    EXPECT_LT(frames, 100) << "the quit question's yes ends the game";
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
  GameRMS store(game.UserData() + "/Kestrix/", "morrowfane2_kestrix.rms");
  store.Load();
  EXPECT_TRUE(store.IsLoaded());
  EXPECT_EQ(reload.Count(MSG_ERROR, ""), 0);
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileName(0), "Ada");
  EXPECT_NE((store.GetHeader().flags & GameRMS::SETTING_HINTS) != 0, hintsBefore) << "the hints stay switched over";
}

}  // namespace
