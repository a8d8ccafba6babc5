/*
 * Stands in for the real window and application in tests. Most window operations append a word to
 * `calls` and report success, so a test can check both what happened and in which order.
 * InitGraphics hands the renderer the answers held at that moment, so they must be set before it
 * runs. Configuration lookups read two separate maps, one for numbers and one for text, and fall
 * back to the caller's default.
 */
#include "tests/support/app_fakes.h"

#include <utility>

#include "app/save/game_rms.h"
#include "core/string_utils.h"
#include "tests/support/recording_graphics.h"

FakeWindowHandler::FakeWindowHandler(int windowWidth, int windowHeight, int desktopWidth,
                                     int desktopHeight) {
  // The back buffer starts at the window's size, and InitGraphics later sizes the renderer from
  // it.
  windowWidth_ = backBufferWidth_ = windowWidth;
  windowHeight_ = backBufferHeight_ = windowHeight;
  desktopWidth_ = desktopWidth;
  desktopHeight_ = desktopHeight;
}

bool FakeWindowHandler::InitGraphics() {
  if (!graphicsStarts) return false;
  graphics = new RecordingGraphics(backBufferWidth_, backBufferHeight_);
  graphics->initWindowAnswers = initWindowAnswers;
  graphics->largeRenderTargets = largeRenderTargets;
  return true;
}

bool FakeWindowHandler::DestroyAppWindow() {
  calls.push_back("destroy");
  quitting_ = true;
  return true;
}

bool FakeWindowHandler::Tick(float) {
  calls.push_back("tick");
  // The count drops before it is compared: with 2, the first tick leaves 1 and the second reaches
  // 0 and closes, recording "tick" and then "destroy". At 0 the decrement is skipped.
  if (closeAfterTicks > 0 && --closeAfterTicks == 0) DestroyAppWindow();
  return true;
}

bool FakeWindowHandler::PaceFrame() {
  calls.push_back("pace");
  return true;
}

bool FakeWindowHandler::PrepareShutdown() {
  calls.push_back("prepare shutdown");
  return true;
}

void FakeWindowHandler::GetFrameSize(int* width, int* height) {
  *width = frameWidth;
  *height = frameHeight;
}

bool FakeWindowHandler::Show() {
  calls.push_back("show");
  return true;
}

void FakeWindowHandler::SetFullscreen(int, int) {
  calls.push_back("full screen");
  fullScreen_ = true;
}

void FakeWindowHandler::SetWindowed(int, int) {
  calls.push_back("windowed");
  fullScreen_ = false;
}

bool FakeWindowHandler::RestoreResolution() {
  calls.push_back("restore resolution");
  return true;
}

void FakeWindowHandler::ShowMessageBox(const std::wstring& caption, const std::wstring& text) {
  calls.push_back("box " + WideToUtf8(caption) + "|" + WideToUtf8(text));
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
  // Counted before the base does the real update, so the offsets still change.
  ++drawOffsetUpdates;
  GameApp::UpdateDrawOffsets(fullScreen);
}
