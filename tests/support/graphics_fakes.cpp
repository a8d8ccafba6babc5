#include "tests/support/graphics_fakes.h"

#include <cstdio>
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

ImageCache* FakeImageCachePool::Acquire(int width, int height, int depth, const char* source,
                                        const char* function, int line) {
  calls_->push_back("Acquire");
  lastAcquire = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) + " " +
                source + " " + function + " " + std::to_string(line);
  if (lendFirst.empty()) return lent;
  ImageCache* cache = lendFirst.front();
  lendFirst.pop_front();
  return cache;
}

bool RecordingImageCache::Create(uint32_t width, uint32_t height, uint32_t depth) {
  width_ = width;
  height_ = height;
  depth_ = depth;
  return true;
}

void RecordingImageCache::Clear(uint32_t colour) {
  char text[32];
  std::snprintf(text, sizeof(text), "clear %08X", colour);
  calls_->push_back(text);
}

bool RecordingImageCache::BeginRender() {
  calls_->push_back("begin");
  if (!beginSucceeds || !ImageCache::BeginRender()) return false;
  EnterRendering();
  return true;
}

void RecordingImageCache::EndRender() {
  calls_->push_back("end");
  LeaveRendering();
  ImageCache::EndRender();
}

void RecordingImageCache::Bind(int stage) {
  calls_->push_back("bind " + std::to_string(stage));
  if (boundImage && Graphics::Instance()) Graphics::Instance()->SetTexture(stage, boundImage);
}

void FakeImageCachePool::Reserve(int count, int width, int height, int depth) {
  calls_->push_back("Reserve " + std::to_string(count) + " " + std::to_string(width) + "x" +
                    std::to_string(height) + "x" + std::to_string(depth));
}

FakeTheoraStream::FakeTheoraStream(const std::string& file, uint32_t width, uint32_t height,
                                   Vec2 scale) {
  name_ = file;
  width_ = width;
  height_ = height;
  uScale_ = scale.x;
  vScale_ = scale.y;
  hasClip = true;
  hasFrame = true;
}
