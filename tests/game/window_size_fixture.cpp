#include "tests/game/window_size_fixture.h"

#include <ostream>

#include "app/flow/game_flow_manager.h"
#include "app/shell/window_handler.h"
#include "game/mf2_app.h"

namespace {

std::string SizeText(const WindowSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

void PrintTo(const WindowSize& size, std::ostream* out) { *out << SizeText(size); }

std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info) { return SizeText(info.param); }

std::string SampleGameAtSizeFixture::SizeName() const { return SizeText(GetParam()); }

std::vector<std::string> SampleGameAtSizeFixture::SizeArguments() const {
  return {"-size", std::to_string(GetParam().width), std::to_string(GetParam().height)};
}

std::unique_ptr<MF2App> SampleGameAtSizeFixture::AtSize(std::unique_ptr<MF2App> app) const {
  if (!app) return nullptr;
  const WindowHandler* window = app->GetWindowHandler();
  const int width = window ? window->GetBackBufferWidth() : 0, height = window ? window->GetBackBufferHeight() : 0;
  if (width != GetParam().width || height != GetParam().height) {
    ADD_FAILURE() << "the window is " << width << "x" << height << ", not " << SizeName();
    return nullptr;
  }
  // The display's buffer of a window that changed its size takes the new size at the next frame
  // shown; until then a frame drawn only for a test's screenshot would keep the old size's corner.
  gameflow::GameFlowManager::Instance().ShowNextFrames(1);
  if (!app->Tick()) {
    ADD_FAILURE() << "the game stopped at its first frame shown";
    return nullptr;
  }
  return app;
}

std::unique_ptr<MF2App> SampleGameAtSizeFixture::StartToMenuAtSize() { return AtSize(StartToMenu(SizeArguments())); }

std::unique_ptr<MF2App> SampleGameAtSizeFixture::StartPlayingAtSize(Player player, const char* room) {
  return AtSize(StartPlaying(player, room, SizeArguments()));
}
