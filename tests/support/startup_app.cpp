/*
 * Runs an application's start-up inside a temporary game folder and traces its steps. Archive
 * mounting and fonts go on to GameApp after their trace line, while audio, console and loading
 * state stop at the trace. The save store is built from the fake handler's user folder, so saves
 * stay within the test's folder.
 */
#include "tests/support/startup_app.h"

#include <algorithm>

#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "app/shell/run_state.h"
#include "core/strman.h"
#include "graphics/graphics.h"
#include "tests/support/popup_boxes.h"
#include "ui/text/lang_manager.h"

namespace {

// A store that takes the test's language once loaded.
class PresetStore : public GameRMS {
 public:
  PresetStore(const std::string& folder, const std::string& file, std::string language)
      : GameRMS(folder, file), language_(std::move(language)) {}

  // The language is set after the base load, so it wins over whatever that load set; an empty one
  // leaves the loaded state alone.
  void Load() override {
    GameRMS::Load();
    if (!language_.empty()) SetLanguage(language_);
  }

 private:
  std::string language_;
};

}  // namespace

bool TracedGameApp::MountArchives() {
  trace_->push_back("game mount archives");
  return GameApp::MountArchives();
}

void TracedGameApp::InitAudio() { trace_->push_back("game audio"); }

void TracedGameApp::InitFonts() {
  trace_->push_back("game fonts");
  GameApp::InitFonts();
}

void TracedGameApp::EnableConsole() { trace_->push_back("game console"); }

void TracedGameApp::CreateLoadingState() { trace_->push_back("game loading state"); }

std::unique_ptr<GameRMS> TracedGameApp::CreateRMS() {
  return std::make_unique<PresetStore>(Handler().GetUserFolder(), GetSaveFileName(), storedLanguage);
}

GameFolderTest::GameFolderTest() {
  WritePopupBoxes(folder_);
  RescanLanguages();
}

// This body runs before the members are destroyed, so the game folder still exists during
// shutdown.
GameFolderTest::~GameFolderTest() {
  // The test's application made the renderer and may not have shut down.
  ShutdownRenderer();
  app::ResetRunState();
}

// Does not rescan: call RescanLanguages after adding tables.
void GameFolderTest::AddLanguage(const std::string& language,
                                 const std::vector<std::pair<std::string, std::wstring>>& entries) {
  folder_.Write("localization/.keep", "");
  ASSERT_TRUE(lang::WriteStringTable(folder_.File("localization/" + language + ".bin"), entries));
}

void GameFolderTest::RescanLanguages() { lang::LangManager::Rescan(); }

// The caller owns the raw pointer until a TracedGameApp takes it into its unique_ptr.
FakeWindowHandler* GameFolderTest::MakeHandler(int desktopWidth, int desktopHeight) {
  auto* handler = new FakeWindowHandler(1366, 768, desktopWidth, desktopHeight);
  handler->userFolder = folder_.Path() + "/user/";
  folder_.Write("user/.keep", "");
  return handler;
}

// With a trace of "game audio", "game fonts", asking for "game fonts" gives 1.
int GameFolderTest::IndexOf(const std::string& line) const {
  const auto found = std::find(trace_.begin(), trace_.end(), line);
  return found == trace_.end() ? -1 : static_cast<int>(found - trace_.begin());
}
