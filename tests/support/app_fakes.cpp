#include "tests/support/app_fakes.h"

#include <utility>

#include "app/game_rms.h"

FakeWindowHandler::FakeWindowHandler(int windowWidth, int windowHeight, int desktopWidth,
                                     int desktopHeight) {
  windowWidth_ = backBufferWidth_ = windowWidth;
  windowHeight_ = backBufferHeight_ = windowHeight;
  desktopWidth_ = desktopWidth;
  desktopHeight_ = desktopHeight;
}

int FakeGameApp::GetConfigInt(const char* key, int defaultValue) const {
  auto found = config.find(key);
  return found == config.end() ? defaultValue : found->second;
}

std::string FakeGameApp::GetConfigString(const char* key, const std::string& defaultValue) const {
  auto found = textConfig.find(key);
  return found == textConfig.end() ? defaultValue : found->second;
}

void FakeGameApp::SetGameRMS(std::unique_ptr<GameRMS> store) { gameRMS_ = std::move(store); }

void FakeGameApp::UpdateDrawOffsets(bool fullScreen) {
  ++drawOffsetUpdates;
  GameApp::UpdateDrawOffsets(fullScreen);
}
