#include "tests/support/game_player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler_win32.h"
#include "platform/win32/win32_window.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "tests/support/dummy_video.h"
#include "tests/support/log_capture.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"

namespace {

// A bound on a hung start, in frames; the boot pages take a few seconds.
constexpr int kMaxFrames = 100000;
// The quit question's yes ends the frame loop within these.
constexpr int kQuitFrames = 100;
// Game time after a click for the popups' show and hide animations (0.3 s at most) and the
// backdrop's fade to end.
constexpr float kClickSettleSeconds = 0.5f;

std::unique_ptr<ScreenshotRequest> g_shot;

void KeepShot(ScreenshotRequest* request) {
  g_shot = std::make_unique<ScreenshotRequest>();
  g_shot->width = request->width;
  g_shot->height = request->height;
  g_shot->pixelBytes = request->pixelBytes;
  g_shot->pixels = std::move(request->pixels);
}

void PressLeftButton(GameApp& app) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
}

}  // namespace

void NoSleep(uint32_t /*milliseconds*/) {}

bool Settled(const char* state) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetCurrentStateName() == state && !flow.GetPendingState() && !(transitions && transitions->IsRunning());
}

bool TickUntilSettled(GameApp& app, const char* state) {
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    if (Settled(state)) return true;
    if (!app.Tick()) return false;
  }
  return Settled(state);
}

void TickFrames(GameApp& app, int frames) {
  for (int i = 0; i < frames; ++i) ASSERT_TRUE(app.Tick());
}

void PointTo(GameApp& app, const Vec2& point) {
  const auto& handler = dynamic_cast<const WindowHandlerWin32&>(*app.GetWindowHandler());
  SDL_Window* window = SDL_GetWindowFromID(handler.GetWindowHandle()->GetId());
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_WarpMouseInWindow(window, static_cast<int>(point.x * static_cast<float>(width)),
                        static_cast<int>(point.y * static_cast<float>(height)));
  // The warp reaches the program as a move event some frames later, and a press takes the place
  // of the last move: under load, pressing at once would press where the pointer was before.
  const float pixel = 1.5f / static_cast<float>(std::max(1, std::min(width, height)));
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const Vec2 reported = input::MouseManager::Instance().GetPointer(0)->position;
    if (std::fabs(reported.x - point.x) <= pixel && std::fabs(reported.y - point.y) <= pixel) return;
    ASSERT_TRUE(app.Tick());
  }
  ADD_FAILURE() << "the pointer never reached " << point.x << ", " << point.y;
}

void PointAt(GameApp& app, const ui::UIWidget& widget) {
  PointTo(app, widget.GetAbsolutePos() + widget.GetSize() * 0.5f);
}

void Click(GameApp& app, const ui::UIWidget* widget) {
  ASSERT_NE(widget, nullptr);
  PointAt(app, *widget);
  TickFrames(app, 3);
  PressLeftButton(app);
  // Popups come and go over a few tenths of a second of game time; on a fast machine 60 frames
  // are less than that.
  const float pressed = FrameTimer::Instance().GetTotalTime();
  TickFrames(app, 60);
  while (FrameTimer::Instance().GetTotalTime() - pressed < kClickSettleSeconds) ASSERT_TRUE(app.Tick());
}

const ui::UIWidget* PopupWidget(const char* popup, const char* widget) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return screen ? screen->FindWidget(widget) : nullptr;
}

bool PopupVisible(const char* popup) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return screen && screen->IsVisible();
}

std::unique_ptr<ScreenshotRequest> TakeScreenshot(GameApp& app) {
  if (!Graphics::Instance()) return nullptr;
  g_shot.reset();
  Graphics::Instance()->RequestScreenshot("shot", ScreenshotRequest::kKeepPixels, &KeepShot, 0);
  if (!app.Tick()) return nullptr;
  return std::move(g_shot);
}

size_t DistinctColours(const ScreenshotRequest& shot) {
  std::set<uint32_t> colours;
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  for (uint32_t i = 0; i < shot.pixelBytes / 4; i += 7) colours.insert(pixels[i] & 0x00FFFFFFu);
  return colours.size();
}

void ExpectNoErrors(const LogCapture& log) {
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != MSG_ERROR && line.level != MSG_FATAL) continue;
    EXPECT_NE(line.text.find(kFreshSaveLine), std::string::npos) << line.text;
  }
}

bool QuitThroughMenu(GameApp& app, const ui::UIWidget* quitButton) {
  Click(app, quitButton);
  const ui::UIWidget* yes = PopupWidget(gameflow::UIPopupManager::kYesNoName, "YesWidget");
  if (!yes) return false;
  PointAt(app, *yes);
  TickFrames(app, 3);
  PressLeftButton(app);
  for (int frame = 0; frame < kQuitFrames; ++frame) {
    if (!app.Tick()) return true;
  }
  return false;
}
