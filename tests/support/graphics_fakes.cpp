#include "tests/support/graphics_fakes.h"

#include <string>

#include "app/game_rms.h"

FakeWindowHandler::FakeWindowHandler(int windowWidth, int windowHeight, int desktopWidth,
                                     int desktopHeight) {
  windowWidth_ = backBufferWidth_ = windowWidth;
  windowHeight_ = backBufferHeight_ = windowHeight;
  windowWide_ = IsWideAspect(static_cast<float>(windowWidth) / static_cast<float>(windowHeight));
  SetDesktop(desktopWidth, desktopHeight, 32);
}

void FakeWindowHandler::SetDesktop(int width, int height, int bpp) {
  desktopWidth_ = width;
  desktopHeight_ = height;
  desktopBpp_ = bpp;
  portraitNow_ = portraitAtStart_ = width < height;
  desktopWide_ = portraitNow_ ? height > 800
                              : IsWideAspect(static_cast<float>(width) / static_cast<float>(height)) && width > 800;
}

bool FakeWindowHandler::ChangeResolution(int width, int height, int bitsPerPixel) {
  calls.push_back("ChangeResolution " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                  std::to_string(bitsPerPixel));
  return changeSucceeds;
}

bool FakeWindowHandler::RestoreResolution() {
  calls.push_back("RestoreResolution");
  return true;
}

bool FakeWindowHandler::DestroyAppWindow() {
  calls.push_back("DestroyAppWindow");
  quitting_ = true;
  return true;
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

ImageCache* FakeImageCachePool::Acquire(int, int, int, const char*, const char*, int) {
  calls_->push_back("Acquire");
  return nullptr;
}

void FakeImageCachePool::Reserve(int count, int width, int height, int depth) {
  calls_->push_back("Reserve " + std::to_string(count) + " " + std::to_string(width) + "x" +
                    std::to_string(height) + "x" + std::to_string(depth));
}
