/*
 * Wires the application object into the engine's process-wide hooks and supplies default behaviour
 * that subclasses may replace. Construction publishes the object as Current and installs the
 * hosts, the font maker and the text hook; destruction withdraws them. In between, the window and
 * back-buffer sizes become the draw offsets of the logical screen, at most one developer task is
 * held, and start-up notices wait in a queue that is shown one box at a time.
 */
#include "app/game_app.h"

#include <strings.h>

#include <algorithm>

#include "app/app_task.h"
#include "app/game_flow_services.h"
#include "app/game_rms.h"
#include "app/game_scrolling_host.h"
#include "app/game_video_host.h"
#include "app/window_handler.h"
#include "core/log.h"
#include "core/strman.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "ui/dx9_freetype_font.h"
#include "ui/font.h"
#include "ui/ui_manager.h"

GameApp::GameApp(std::unique_ptr<WindowHandler> windowHandler) : windowHandler_(std::move(windowHandler)) {
  Current = this;
  RenderHost::Install(this);
  VideoHost::Install(&GameVideoHost::Instance());
  math::ScrollingHost::Install(&GameScrollingHost::Instance());
  Dx9Graphics::SetFreetypeFontMaker(&DX9FreetypeFont::Make);
  // Installed before any string table loads, so that the longest text sizes the font scratch.
  lang::StrMan::SetTextCapacityHook(&Font::ReserveTextScratch);
}

GameApp::~GameApp() {
  // An application that a later one has replaced as Current leaves the hooks alone, because they
  // now serve the later one.
  if (Current != this) return;
  Current = nullptr;
  if (RenderHost::Current() == this) RenderHost::Install(nullptr);
  if (VideoHost::Current() == &GameVideoHost::Instance()) VideoHost::Install(nullptr);
  if (math::ScrollingHost::Current() == &GameScrollingHost::Instance()) {
    math::ScrollingHost::Install(nullptr);
  }
  lang::StrMan::SetTextCapacityHook(nullptr);
  if (Dx9Graphics::GetFreetypeFontMaker() == &DX9FreetypeFont::Make) {
    Dx9Graphics::SetFreetypeFontMaker(nullptr);
  }
}

RenderWindow* GameApp::GetRenderWindow() { return windowHandler_.get(); }

std::string GameApp::GetCheatProfileName() const {
  return GetConfigString("CheatProfileName", kDefaultCheatProfileName);
}

void GameApp::UpdateDrawOffsets(bool fullScreen) {
  fullScreen_ = fullScreen;
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !windowHandler_) return;
  const float scale = graphics->GetScale();
  const int scaledWidth = static_cast<int>(windowHandler_->GetWindowWidth() * scale);
  const int scaledHeight = static_cast<int>(windowHandler_->GetWindowHeight() * scale);
  // Half of the unused pixels goes on each side, and the division by the scale turns them into
  // logical units. With a back buffer 1920 wide, a window width of 1024 and a scale of 1.5, 1536
  // pixels are used, 384 are left, 192 lie on the left and x is 128.
  const int x = static_cast<int>((windowHandler_->GetBackBufferWidth() - scaledWidth) / 2 / scale);
  const int y = static_cast<int>((windowHandler_->GetBackBufferHeight() - scaledHeight) / 2 / scale);
  if (y < 0 && !smallScreenLogged_) {
    smallScreenLogged_ = true;
    LOG_COMMENT("Small screen detected; performing correction for "
                << windowHandler_->GetBackBufferWidth() << "x" << windowHandler_->GetBackBufferHeight());
    LOG_COMMENT("Final offsets result: " << x << ", " << y);
  }
  g_screen.drawOffsetX = x;
  g_screen.drawOffsetY = y;
  graphics->SetDrawOffset(x, y);
}

void GameApp::StartServer(const std::string& argument) {
  StopServer();
  // The default factory returns null, so without an override this method only stops the task that
  // was there.
  task_ = CreateServerObject(argument);
  if (!task_) return;
  task_->Start();
  if (task_->IsFinished()) StopServer();
}

void GameApp::StopServer() {
  if (!task_) return;
  task_->Stop();
  task_.reset();
}

std::unique_ptr<AppTask> GameApp::CreateServerObject(const std::string& /*argument*/) { return nullptr; }

bool GameApp::ResetDevice() { return windowHandler_ && windowHandler_->ResetDevice(); }

void GameApp::QueueNotice(int code) {
  // The first request keeps its place: queuing 2, 0, 2 leaves 2, 0.
  if (std::find(pendingNotices_.begin(), pendingNotices_.end(), code) == pendingNotices_.end()) {
    pendingNotices_.push_back(code);
  }
}

void GameApp::ShowPendingMessage() {
  gameflow::PopupService* popups = gameflow::PopupService::Current();
  if (!popups || popups->IsBlockingPopupShown() || pendingNotices_.empty()) return;
  const int code = pendingNotices_.front();
  // One call shows one notice, so three pending codes need three calls. The code leaves the queue
  // before the prompt opens, and a blocked call returns earlier with the queue unchanged.
  pendingNotices_.erase(pendingNotices_.begin());
  popups->ShowPrompt(L"", GetNoticeKey(code), L"OK_TXT");
}

std::wstring GameApp::GetNoticeKey(int code) {
  switch (code) {
    case 0:
      return L"RESOLUTION_TOO_SMALL_TXT";
    case 1:
      return L"PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT";
    case 2:
      return L"NO_SOUND_DETECTED_TXT";
    default:
      return L"UNKNOWN_APPWARNING_ERROR";
  }
}

std::string GameApp::GetLanguageFile(const std::string& language) const {
  return "localization/" + language + ".bin";
}

void GameApp::LocalizePath(std::string& path) const {
  if (!UsesLocalizedPaths()) return;
  const std::string& language = ui::UIManager::Instance().GetLanguage();
  if (strcasecmp(language.c_str(), "english") == 0) return;
  // Either separator ends the folder. In German, "ui/menu.ui" becomes "ui_german\menu.ui" and the
  // bare "menu.ui" becomes "./_german\menu.ui".
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  path = folder + "_" + language + "\\" + name;
}
