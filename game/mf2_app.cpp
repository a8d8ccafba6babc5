#include "game/mf2_app.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "aids/bonus/hom_ce_states.h"
#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/shell/app_task.h"
#include "app/shell/cmdline_parser.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/shell/window_handler.h"
#include "app/shell/window_cursor.h"
#include "app/shell/window_handler_win32.h"
#include "app/shell/win32_functions.h"
#include "app/screens/ui_popup.h"
#include "audio/audio_manager.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "cutscene/dialog/dialog_data.h"
#include "game/mf2_achievements.h"
#include "game/mf2_credit_state.h"
#include "game/mf2_dev_run.h"
#include "game/mf2_endscene_state.h"
#include "game/mf2_game_rms.h"
#include "game/mf2_game_settings.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_map_state.h"
#include "game/mf2_strategy_guide.h"
#include "game/mf2_video_state.h"
#include "graphics/abstract_camera.h"
#include "graphics/screen.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/states/hom_achievements.h"
#include "platform/win32/win32_end_signal.h"
#include "platform/win32/win32_icon.h"
#include "ui/dev/console.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMainArchive = "mf.arc";
// A game folder without the archive still runs from loose files when it has them (the
// developers' layout); this file tells the two apart.
constexpr const char* kLooseDataProbe = "ui/main_menu.ui";
constexpr const char* kMissingDataTitle = "Unable to start the game";
constexpr const char* kPopupBackdrop = "ui/fade_panel.ui";
constexpr const char* kDialogPanel = "ui/dialog.ui";
// The build version the menu and the credits show.
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 0;

// The shipped "config.ini"'s values (data/config.ini), for a start without a readable one.
constexpr const char* kShippedSettings =
    "Config = { SaveFile = 'kestrix', Language = 'english', ForceLang = false, LogTimestamp = true,\n"
    "           EnableBaby = false, RemapConsole = 0, DisableRenderTargets = false, ForceWidth = 0,\n"
    "           ForceHeight = 0 }\n";

// The switch that opens the developer tools for the run; nothing else turns them on.
constexpr const char* kDeveloperSwitch = "developer";
// An unattended developer task, taken only together with the switch above.
constexpr const char* kDevTaskOption = "devtask";

void ApplyWindowSize(const CmdLineParser& parser, WindowHandler& window) {
  int width = parser.GetInt("size", -1, 0);
  int height = parser.GetInt("size", -1, 1);
  if (width <= 0 || height <= 0) return;
  // The menus and the HUD are laid out for at least this much; a smaller window shows the
  // middle of the menu only.
  if (width < kMinWindowWidth || height < kMinWindowHeight) {
    const int raisedWidth = std::max(width, kMinWindowWidth);
    const int raisedHeight = std::max(height, kMinWindowHeight);
    LOG_WARNING("Window size " << width << "x" << height << " is below the smallest the game is laid out for; using "
                               << raisedWidth << "x" << raisedHeight);
    width = raisedWidth;
    height = raisedHeight;
  }
  window.SetForcedSize(width, height);
}

const char* StartUpTitle() {
  return IsRegularDiskFile(ResolveDiskPath(GameApp::kCollectorsArchive)) ? MF2App::kTitle : MF2App::kStandardTitle;
}

}  // namespace

std::string ApplyCommandLine(const std::string& line, WindowHandler& window, MF2SysOpt* options) {
  if (line.empty()) return std::string();
  CmdLineParser parser;
  parser.AddOption("size", CmdLineParser::kIntOption, 2);
  parser.AddOption(kDeveloperSwitch, CmdLineParser::kFlagOption, 0);
  parser.AddOption(kDevTaskOption, CmdLineParser::kTextOption, 1);
  if (!parser.Parse(line)) parser.ReportErrors();
  const CmdLineParser::CmdLineInfo* developer = parser.FindOption(kDeveloperSwitch);
  const bool developerOn = developer && developer->flag;
  if (options && developerOn) {
    options->SetDeveloperMode(true);
    LOG_INIT("Developer mode is on (command line)");
  }
  std::string task;
  const CmdLineParser::CmdLineInfo* devTask = parser.FindOption(kDevTaskOption);
  if (devTask && !devTask->texts.empty()) {
    // A player's run never turns into a developer's by one option.
    if (developerOn) {
      task = devTask->texts.front();
    } else {
      LOG_WARNING("-devtask needs -developer; ignored");
    }
  }
  ApplyWindowSize(parser, window);
  return task;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 1) line += ' ';
    // The parser splits the line at blanks again; an argument holding one, or an empty one,
    // must come back as one token.
    const bool quoted = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    if (!quoted) {
      line += argument;
      continue;
    }
    const char quote = argument.find('"') == std::string::npos ? '"' : '\'';
    line += quote + argument + quote;
  }
  return line;
}

MF2SysOptHolder::~MF2SysOptHolder() {
  if (sysOpt_) sysOpt_->OnShutdown();
}

MF2App::MF2App(std::unique_ptr<WindowHandler> windowHandler, const std::string& logPath,
               std::unique_ptr<MF2SysOpt> sysOpt, DevToolsInstaller installDevTools, DevToolsReset resetDevTools)
    : MF2SysOptHolder(std::move(sysOpt)),
      GameApp(std::move(windowHandler), logPath),
      installDevTools_(installDevTools),
      resetDevTools_(resetDevTools) {
  SetLoadingFramesOff(true);
}

MF2App::~MF2App() {
  if (!IsShuttingDown()) Shutdown();
}

bool MF2App::Tick() {
  const bool running = GameApp::Tick();
  const float dt = FrameTimer::Instance().GetDeltaTime();
  if (loadingStarted_) {
    auto* window = dynamic_cast<WindowHandlerWin32*>(GetWindowHandler());
    WindowCursorManager* cursors = WindowCursorManager::Current();
    // Requests made after the game state's frame (by the panels it drew) are decided here.
    if (window && window->HasCursors() && cursors) cursors->Update(false);
    MF2StrategyGuide& guide = MF2StrategyGuide::Instance();
    if (window && !window->IsSleepingInBackground() && guide.HasOpenPage()) guide.Update(dt);
  }
  audio::AudioManager::Instance().Update(dt);
  // The developer's unattended task plays once loading is over.
  if (devRun_ && running && loadingStarted_ && !IsInitialising()) devRun_->Tick();
  return running && !IsQuitting();
}

void MF2App::StartDevTask(const std::string& task, std::unique_ptr<MF2DevRun::Game> game, MF2DevRun::Clock clock) {
  if (!game) game = MF2DevRun::MakeAppGame(*this);
  if (!clock) clock = MF2DevRun::MakeRealClock();
  devRun_ = std::make_unique<MF2DevRun>(task, std::move(game), std::move(clock));
  // A run that ends before its task does (the window closed, a terminating signal) has not
  // passed: the task's end sets its own status.
  SetExitStatus(MF2DevRun::kNotRun);
  // Nobody looks at an unattended run: its frames run whole with the screen's output dropped.
  gameflow::GameFlowManager::Instance().SetFrameDrawing(gameflow::GameFlowManager::FrameDrawing::kWhenAsked);
}

std::unique_ptr<GameSettings> MF2App::CreateSettings() {
  return std::make_unique<MF2GameSettings>(gameflow::UIPopupManager::Instance());
}

std::unique_ptr<GameRMS> MF2App::CreateRMS() {
  WindowHandler* window = GetWindowHandler();
  const std::string folder = window ? window->GetUserFolder() : "";
  if (auto* own = dynamic_cast<MF2WindowHandler*>(window); own && !folder.empty()) {
    MoveEarlierSave(own->GetMakerFolder(), folder, GetSaveFileName());
  }
  return std::make_unique<MF2GameRMS>(folder, GetSaveFileName());
}

std::string MF2App::GetDefaultSettings() const { return kShippedSettings; }

std::string MF2App::GetCheatProfileName() const { return GetConfigString("CheatProfileName", ""); }

void MF2App::LoadConfig(const std::string& path) {
  GameApp::LoadConfig(path);
  if (GameRMS* store = GetGameRMS()) ResetRunProfileValues(*store);
}

void MF2App::RegisterStates() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  camera::AbstractCamera* camera = GetCamera();
  if (!flow.Find(MF2MainMenuState::kName)) {
    flow.AddState(MF2MainMenuState::kName, std::make_unique<MF2MainMenuState>(camera));
  }
  if (!flow.Find(MF2GameState::kName)) {
    // The HUD is made, over the game screen's panel, once that panel is loaded.
    auto game = std::make_unique<MF2GameState>(camera);
    MF2GameUI::Instance();
    flow.AddState(MF2GameState::kName, std::move(game));
  }
  if (!flow.Find(MF2MapState::kName)) flow.AddState(MF2MapState::kName, std::make_unique<MF2MapState>(camera));
  if (!flow.Find(MF2CreditState::kName)) {
    flow.AddState(MF2CreditState::kName, std::make_unique<MF2CreditState>(camera));
  }
  if (!flow.Find(MF2EndSceneState::kName)) {
    flow.AddState(MF2EndSceneState::kName, std::make_unique<MF2EndSceneState>(camera));
  }
  // The bonus menu's replays come with the collector's-edition content.
  if (IsCollectorsEdition()) hom::RegisterReplayStates(camera);
  // The sample's PLAY_VIDEO plays its clips here.
  if (!flow.Find(MF2VideoState::kName)) {
    flow.AddState(MF2VideoState::kName, std::make_unique<MF2VideoState>(camera));
  }
}

void MF2App::CreateStates() {
  GameApp::CreateStates();
  if (ui::UIWidget* dialog = ui::UIManager::Instance().LoadPanel(kDialogPanel)) dialog->SetVisible(false);
  gameflow::UIPopupManager::Instance().SetBackdrop(kPopupBackdrop);
  auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find(MF2MainMenuState::kName));
  if (!menu) return;
  BindMenuButtons(*menu);
}

void MF2App::BindMenuButtons(gameflow::UIState& menu) {
  struct Binding {
    const char* button;
    void (GameSettings::*screen)();
  };
  const Binding screens[] = {{"SETTINGS", &GameSettings::ShowSettings},
                             {"CHANGE_USER", &GameSettings::ShowProfiles},
                             {"QUIT_GAME", &GameSettings::ConfirmQuit}};
  const int release = ui::UIWidget::kEventLmbRelease;
  for (const Binding& binding : screens) {
    const auto screen = binding.screen;
    menu.SetWidgetCallback(
        binding.button,
        [this, screen](int, ui::UIWidget*) {
          if (GameSettings* settings = GetSettings()) (settings->*screen)();
        },
        release);
  }
  menu.SetWidgetCallback(
      "ACHIEVEMENTS",
      [this](int, ui::UIWidget*) {
        if (Achievements* achievements = GetAchievements()) achievements->ShowList();
      },
      release);
}

std::unique_ptr<Achievements> MF2App::CreateAchievements() { return std::make_unique<MF2Achievements>(); }

void MF2App::InitAudio() {
  console::Console::Instance().SetEcho(false);
  if (hom::HOMSysOpt* options = hom::HOMSysOpt::Instance()) options->OnStartUp2();
}

void MF2App::EnableConsole() {
  // A developer's run keeps the console for the commands; a player's never opens it.
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (!options || !options->IsDeveloperMode()) LockConsole();
}

std::unique_ptr<AppTask> MF2App::CreateServerObject(const std::string& /*argument*/) {
  // The run of every room lives with the developer tools, above the game.
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  return tools ? tools->CreateRunAllRoomsTest() : nullptr;
}

void MF2App::LockConsole() {
  console::Console& console = console::Console::Instance();
  console.SetOpen(false);
  console.SetDisabled(true);
}

bool MF2App::OnStartUp() {
  if (!GameApp::OnStartUp()) return false;
  if (installDevTools_) installDevTools_();
  return true;
}

bool MF2App::Shutdown() {
  const bool done = GameApp::Shutdown();
  // The tools' registries go after those of every library below them.
  if (resetDevTools_) resetDevTools_();
  return done;
}

bool MF2App::MountArchives() {
  const bool mounted = GameApp::MountArchives();
  switch (GetMainArchiveResult()) {
    case vfs::ArchiveOpenResult::kOpened:
      return mounted;
    case vfs::ArchiveOpenResult::kUnreadable:
      ReportMissingData("The game's data file \"mf.arc\" cannot be read. Please check that the game folder "
                        "and its files may be read by you.");
      return false;
    case vfs::ArchiveOpenResult::kDamaged:
      ReportMissingData("The game's data file \"mf.arc\" is damaged. Please build or install the game again.");
      return false;
    case vfs::ArchiveOpenResult::kAbsent:
      break;
  }
  if (vfs::VFS::Instance().FileExists(kLooseDataProbe)) return true;
  ReportMissingData("The game's data was not found: \"mf.arc\" is missing from the game folder.");
  return false;
}

void MF2App::ReportMissingData(const std::string& text) {
  LOG_FATAL(text);
  if (WindowHandler* window = GetWindowHandler()) {
    window->ShowMessageBox(Utf8ToWide(kMissingDataTitle), Utf8ToWide(text));
  }
}

std::string MF2App::GetSaveFileName() const {
  return "morrowfane2_" + GetConfiguredSaveName() + ".rms";
}

void MF2App::CreateLoadingState() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.SetCamera(GetCamera());
  g_screen.pixelSnap = 1;
  if (!flow.AddState("loading", std::make_unique<MF2LoadingState>(GetCamera()))) return;
  loadingStarted_ = true;
  flow.GoToState("loading", 0.0f);
}

void MF2App::UpdateDisplayMode() {
  GameApp::UpdateDisplayMode();
  if (hom::HOMSysOpt* options = hom::HOMSysOpt::Instance()) options->OnStartUp3();
  // Read before the first screen, which may open a dialog at once.
  cutscene::DialogData::Instance();
  cutscene::DialogAnimData::Instance();
  RegisterStates();
  CreateStates();
  GetVersionText(kVersionMajor, kVersionMinor);
  gameflow::GameFlowManager::Instance().SwitchState("fade", MF2MainMenuState::kName, "", nullptr);
}

MF2WindowHandler::MF2WindowHandler(SleepFunction sleep, ClockFunction clock) : WindowHandlerWin32(sleep, clock) {}

MF2WindowHandler::~MF2WindowHandler() = default;

const Win32Icon* MF2WindowHandler::GetAppIcon() {
  if (iconRead_) return icon_.get();
  iconRead_ = true;
  auto icon = std::make_unique<Win32Icon>();
  if (Win32LoadIconFile(kIconFile, icon.get())) {
    icon_ = std::move(icon);
  } else {
    LOG_COMMENT("No window icon: " << kIconFile << " is missing or no picture of at most " << kMaxIconSide << " x "
                                   << kMaxIconSide);
  }
  return icon_.get();
}

std::string MF2WindowHandler::GetMakerFolder() { return BuildUserFolder(""); }

std::vector<std::string> MoveEarlierSave(const std::string& makerFolder, const std::string& gameFolder,
                                         const std::string& saveFileName) {
  std::vector<std::string> moved;
  if (makerFolder.empty() || gameFolder.empty() || makerFolder == gameFolder) return moved;
  // The name comes from the configuration: it names a file of the folder, nothing beyond it.
  if (saveFileName.empty() || saveFileName.find_first_of("/\\") != std::string::npos) {
    return moved;
  }
  const std::string backup = saveFileName + "_";
  const auto inGame = [&gameFolder](const std::string& name) { return DiskFileExists((gameFolder + name).c_str()); };
  const auto inMaker = [&makerFolder](const std::string& name) { return DiskFileExists((makerFolder + name).c_str()); };
  if (inGame(saveFileName) || inGame(backup)) return moved;
  if (!inMaker(saveFileName) && !inMaker(backup)) return moved;
  for (const std::string& name : {saveFileName, backup, std::string(gameflow::LoadingState::kCalibrationFile)}) {
    if (!inMaker(name) || inGame(name)) continue;
    const std::string from = makerFolder + name;
    const std::string to = gameFolder + name;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      LOG_WARNING("Unable to move " << from << " to " << to << ": " << std::strerror(errno));
      continue;
    }
    moved.push_back(name);
  }
  if (moved.empty()) return moved;
  SyncDiskDirectory(gameFolder.c_str());
  SyncDiskDirectory(makerFolder.c_str());
  std::string names;
  for (const std::string& name : moved) names += (names.empty() ? "" : ", ") + name;
  LOG_INIT("Moved the files of an earlier version from " << makerFolder << " into " << gameFolder << ": " << names);
  return moved;
}

std::unique_ptr<MF2App> StartMorrowfane(int argc, char** argv, WindowHandlerWin32::SleepFunction sleep,
                                        MF2App::DevToolsInstaller installDevTools, MF2App::DevToolsReset resetDevTools) {
  auto handler = std::make_unique<MF2WindowHandler>(sleep);
  WindowHandler& window = *handler;
  const std::string userFolder = window.GetUserFolder();
  // Refused before the log opens: opening it would cut the log the running copy writes.
  if (!handler->ClaimSingleInstance()) return nullptr;
  // Without a user folder there is no place for the log: its lines go to standard error, never
  // into the game folder.
  Log::Instance().SetQueueWhileClosed(!userFolder.empty());
  const std::string logPath = userFolder.empty() ? "" : userFolder + MF2App::kLogFile;
  auto sysOpt = std::make_unique<MF2SysOpt>();
  // Before the options' first phase: developer mode shapes what they set up.
  const std::string devTask = ApplyCommandLine(JoinArguments(argc, argv), window, sysOpt.get());
  sysOpt->OnStartUp1();
  auto app = std::make_unique<MF2App>(std::move(handler), logPath, std::move(sysOpt), installDevTools, resetDevTools);
  if (!devTask.empty()) app->StartDevTask(devTask);
  const char* title = StartUpTitle();
  if (!window.CreateAppWindow(title, title, 0, 0, MF2App::kWindowWidth, MF2App::kWindowHeight)) {
    return nullptr;
  }
  return app;
}

int RunMorrowfane(int argc, char** argv, MF2App::DevToolsInstaller installDevTools, MF2App::DevToolsReset resetDevTools) {
  // From the first moment: a terminal closed during the start still ends it through a save.
  Win32CatchEndSignals();
  std::unique_ptr<MF2App> app = StartMorrowfane(argc, argv, nullptr, installDevTools, resetDevTools);
  if (!app) return 255;
  return RunGame(*app);
}
