#include "tests/support/startup_app.h"

#include <algorithm>

#include "app/shell/auto_reload.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "ui/dev/console.h"
#include "ui/fonts/font_manager.h"
#include "ui/text/lang_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_version_replacer.h"
#include "vfx/pack_folder.h"

namespace {

// A store that takes the test's language once loaded.
class PresetStore : public GameRMS {
 public:
  PresetStore(const std::string& folder, const std::string& file, std::string language)
      : GameRMS(folder, file), language_(std::move(language)) {}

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

GameFolderTest::GameFolderTest() { RescanLanguages(); }

GameFolderTest::~GameFolderTest() {
  gameflow::GameFlowManager::Instance().Shutdown();
  gameflow::GameFlowManager::Instance().SetCamera(nullptr);
  FontManager::Instance().Shutdown();
  console::Console::Instance().Shutdown();
  ShutdownRenderer();
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  vfs::VFS::Instance().UnmountAll();
  UIVersionReplacer::Instance().AddTag("", true);
  ui::UIManager::Instance().SetLanguage("English");
  ui::UIManager::Instance().SetPanelLoadCallback(nullptr, nullptr);
  AutoReload::Instance().SetEnabled(false);
  Log::Instance().SetTimestamp(false);
  vfx::SetPackFolder("");
  lang::StrMan::Instance().Clear();
  ui::SpriteSet::Instance().Reset();
}

void GameFolderTest::AddLanguage(const std::string& language,
                                 const std::vector<std::pair<std::string, std::wstring>>& entries) {
  folder_.Write("localization/.keep", "");
  ASSERT_TRUE(lang::WriteStringTable(folder_.File("localization/" + language + ".bin"), entries));
}

void GameFolderTest::RescanLanguages() { lang::LangManager::Rescan(); }

FakeWindowHandler* GameFolderTest::MakeHandler(int desktopWidth, int desktopHeight) {
  auto* handler = new FakeWindowHandler(1366, 768, desktopWidth, desktopHeight);
  handler->userFolder = folder_.Path() + "/user/";
  folder_.Write("user/.keep", "");
  return handler;
}

int GameFolderTest::IndexOf(const std::string& line) const {
  const auto found = std::find(trace_.begin(), trace_.end(), line);
  return found == trace_.end() ? -1 : static_cast<int>(found - trace_.begin());
}
