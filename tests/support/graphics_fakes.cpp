#include "tests/support/graphics_fakes.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/log.h"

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

std::string MakeTestFolder() {
  const char* root = std::getenv("RVL_TEST_TMP");
  std::error_code ignored;
  if (root) std::filesystem::create_directories(root, ignored);
  std::string pattern = std::string(root ? root : "/tmp") + "/rvlXXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? made : "/tmp";
}

LogCapture::LogCapture() {
  Log& log = Log::Instance();
  if (!log.IsOpen()) log.Open((MakeTestFolder() + "/test.log").c_str(), false);
  log.AddListener(&LogCapture::OnLine, this);
}

LogCapture::~LogCapture() { Log::Instance().RemoveListener(&LogCapture::OnLine); }

void LogCapture::OnLine(int, const char* line, void* self) {
  static_cast<LogCapture*>(self)->lines_.push_back(line);
}

bool LogCapture::Contains(const std::string& text) const { return Find(text) >= 0; }

int LogCapture::Count(const std::string& text) const {
  int count = 0;
  for (const std::string& line : lines_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

int LogCapture::Find(const std::string& text, int from) const {
  for (int i = from; i < static_cast<int>(lines_.size()); ++i) {
    if (lines_[i].find(text) != std::string::npos) return i;
  }
  return -1;
}
