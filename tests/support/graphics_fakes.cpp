#include "tests/support/graphics_fakes.h"

#include <string>

#include "graphics/graphics.h"
#include "graphics/window_resolution.h"

FakeRenderWindow::FakeRenderWindow(int windowWidth, int windowHeight, int desktopWidth,
                                   int desktopHeight)
    : backBufferWidth(windowWidth),
      backBufferHeight(windowHeight),
      windowWidth(windowWidth),
      windowHeight(windowHeight),
      desktopWidth(desktopWidth),
      desktopHeight(desktopHeight),
      windowWide(IsWideAspect(static_cast<float>(windowWidth) / static_cast<float>(windowHeight))),
      portraitNow(desktopWidth < desktopHeight),
      portraitAtStart(portraitNow) {
  desktopWide = portraitNow ? desktopHeight > 800
                            : IsWideAspect(static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight)) &&
                                  desktopWidth > 800;
}

bool FakeRenderWindow::ChangeResolution(int width, int height, int bitsPerPixel) {
  calls.push_back("ChangeResolution " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                  std::to_string(bitsPerPixel));
  return true;
}

bool FakeRenderWindow::RestoreResolution() {
  calls.push_back("RestoreResolution");
  return true;
}

bool FakeRenderWindow::DestroyAppWindow() {
  calls.push_back("DestroyAppWindow");
  quitting = true;
  return true;
}

int FakeRenderHost::GetConfigInt(const char* key, int defaultValue) const {
  auto found = config.find(key);
  return found == config.end() ? defaultValue : found->second;
}

void FakeRenderHost::UpdateDrawOffsets(bool fullScreen) {
  ++drawOffsetUpdates;
  fullScreenFlagsSeen.push_back(fullScreen);
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDrawOffset(offsetX, offsetY);
}

ImageCache* FakeImageCachePool::Acquire(int, int, int, const char*, const char*, int) {
  calls_->push_back("Acquire");
  return nullptr;
}

void FakeImageCachePool::Reserve(int count, int width, int height, int depth) {
  calls_->push_back("Reserve " + std::to_string(count) + " " + std::to_string(width) + "x" +
                    std::to_string(height) + "x" + std::to_string(depth));
}
