#include "app/game_app.h"

#include "app/game_rms.h"
#include "app/game_video_host.h"
#include "app/window_handler.h"
#include "core/log.h"
#include "core/strman.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "ui/dx9_freetype_font.h"
#include "ui/font.h"

GameApp::GameApp(std::unique_ptr<WindowHandler> windowHandler) : windowHandler_(std::move(windowHandler)) {
  Current = this;
  RenderHost::Install(this);
  VideoHost::Install(&GameVideoHost::Instance());
  Dx9Graphics::SetFreetypeFontMaker(&DX9FreetypeFont::Make);
  // Installed before any string table loads, so that the longest text sizes the font scratch.
  lang::StrMan::SetTextCapacityHook(&Font::ReserveTextScratch);
}

GameApp::~GameApp() {
  if (Current != this) return;
  Current = nullptr;
  if (RenderHost::Current() == this) RenderHost::Install(nullptr);
  if (VideoHost::Current() == &GameVideoHost::Instance()) VideoHost::Install(nullptr);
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
