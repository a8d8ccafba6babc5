#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/game_app.h"
#include "app/flow/loading_state.h"
#include "app/shell/window_handler_win32.h"
#include "game/mf2_dev_run.h"
#include "game/mf2_sys_opt.h"

// Holds the game's system options for the application. It is the application's first base, so
// the options are made before the engine's application and shut down and deleted after it.
class MF2SysOptHolder {
 protected:
  explicit MF2SysOptHolder(std::unique_ptr<MF2SysOpt> sysOpt) : sysOpt_(std::move(sysOpt)) {}
  // Runs the options' last phase, then deletes them.
  ~MF2SysOptHolder();

 private:
  std::unique_ptr<MF2SysOpt> sysOpt_;
};

// The game's application object: the engine's application with the game's file names and its
// archive rule. The game cannot run without its data: an "mf.arc" it may not read, a damaged
// one, or no "mf.arc" and no loose data in the game folder stops the start-up with a FATAL line
// and a message box that say which.
class MF2App : private MF2SysOptHolder, public GameApp {
 public:
  // Installs the developer tools (the editors and the data checks), which live in the editor
  // library above the game: the program's entry hands it over, the game calls it at each start.
  using DevToolsInstaller = void (*)();
  // Empties what the developer tools' library filled in a run: the program's entry hands it over
  // beside the installer, the game calls it after its own shutdown.
  using DevToolsReset = void (*)();

  // The window's first title and class, before the string table names the edition: the
  // collector's edition's only where its archive stands in the game folder.
  static constexpr const char* kTitle = "Morrowfane 2: Veil of Embers Collector's Edition";
  static constexpr const char* kStandardTitle = "Morrowfane 2: Veil of Embers";
  static constexpr const char* kLogFile = "morrowfane2.log";
  static constexpr int kWindowWidth = 1366;
  static constexpr int kWindowHeight = 768;

  // The system options, when given, live as long as the application and a little longer. The
  // start-up's panel loads draw no loading frames.
  MF2App(std::unique_ptr<WindowHandler> windowHandler, const std::string& logPath,
         std::unique_ptr<MF2SysOpt> sysOpt = nullptr, DevToolsInstaller installDevTools = nullptr,
         DevToolsReset resetDevTools = nullptr);
  // A game dropped without its ending (a caller that returned early) is shut down here: the
  // window, the renderer and the run's registries must not outlive it.
  ~MF2App() override;

  // The engine's frame; once loading has started, the cursor manager's decision while the
  // window uses its own cursors and the strategy guide's update while the window is awake and
  // the guide shows a page; then the audio manager's frame; then, once loading is over, the
  // developer task's step.
  bool Tick() override;
  // The unattended developer task of that name, run on the game (the application's own when
  // none is given) and the clock (the real one when none) once loading is over; its frames are
  // not shown. The program quits with its status when it ends, and with 2 when it ends first.
  void StartDevTask(const std::string& task, std::unique_ptr<MF2DevRun::Game> game = nullptr,
                    MF2DevRun::Clock clock = nullptr);
  // The developer task, or null.
  const MF2DevRun* GetDevRun() const { return devRun_.get(); }

  bool MountArchives() override;
  // The engine's start-up, then the developer tools installed, when given; the run's reset at
  // shutdown takes them out again, so each run installs its own.
  bool OnStartUp() override;
  // The engine's shutdown, then the developer tools' reset, when given.
  bool Shutdown() override;
  // "morrowfane2_" + the "SaveFile" setting + ".rms".
  std::string GetSaveFileName() const override;
  // The game's loading screen, registered as "loading" and made pending; from then on screen
  // quads snap to whole pixels.
  void CreateLoadingState() override;
  // Until the loading screen exists.
  bool IsLoadingPending() const { return !loadingStarted_; }
  // Loading has finished: the engine's step, the system options' third phase, the dialog
  // tables read, the game's screens registered and set up, the build version shown, then a fade
  // to the main menu.
  void UpdateDisplayMode() override;
  // The engine's screens (the game's own credits stand in for the engine's), the dialog panel
  // loaded hidden, the popups' dimming backdrop, and the main menu's settings, player, quit and
  // achievements buttons bound when "mainmenu" exists.
  void CreateStates() override;
  // The game's own main menu stands in for the engine's.
  bool UsesDefaultMenu() const override { return false; }
  // The console stops echoing its commands; the system options' second phase starts the audio.
  void InitAudio() override;
  // After the start-up reload: the console is locked, outside developer mode.
  void EnableConsole() override;
  // The console's key no longer opens it and it is never drawn; commands given to
  // console::Console::Execute still run. The run's reset unlocks it again.
  void LockConsole();
  // The start-up notices (among them the one for a missing sound device) wait for the first
  // screen after loading, the main menu.
  bool ShowsNoticesOnFirstState() const override { return true; }
  bool ReportsMissingSound() const override { return true; }
  // The "CheatProfileName" setting of "config.ini"; without it (or empty) no name, and no
  // profile is a developer profile.
  std::string GetCheatProfileName() const override;
  // The values of the "config.ini" the game ships with.
  std::string GetDefaultSettings() const override;
  // Paths are never rewritten into language folders.
  bool UsesLocalizedPaths() const override { return false; }
  void LocalizePath(std::string& /*path*/) const override {}

 protected:
  // The run of every room, made by the installed developer tools; none without them.
  std::unique_ptr<AppTask> CreateServerObject(const std::string& argument) override;
  // The game's save store in the user folder, after an earlier build's save was moved there
  // (MoveEarlierSave) when the window is the game's own.
  std::unique_ptr<GameRMS> CreateRMS() override;
  // The engine's, then the values of a program run go back to 0 in every profile slot.
  void LoadConfig(const std::string& path) override;
  // The game's settings screens.
  std::unique_ptr<GameSettings> CreateSettings() override;
  // The game's achievements, which pop their notices only when the game state allows.
  std::unique_ptr<Achievements> CreateAchievements() override;

 private:
  // The game's screens, each with the camera, in this order: "mainmenu", "game" (with its HUD),
  // "map", "credits", "endscene", with the collector's-edition content the bonus replays
  // "ce_cutscene" and "ce_minigame", then "video"; a name already registered is kept.
  void RegisterStates();
  // The menu's settings, player, quit and achievements buttons, on their release.
  void BindMenuButtons(gameflow::UIState& menu);
  // Logs the reason at FATAL and shows it in a message box.
  void ReportMissingData(const std::string& text);

  DevToolsInstaller installDevTools_;
  DevToolsReset resetDevTools_;
  std::unique_ptr<MF2DevRun> devRun_;
  // Set once the loading screen exists: the frame's cursor and guide steps wait for it.
  bool loadingStarted_ = false;
};

// The game's window handler: the user folder is the game's own folder in the maker's folder,
// "Kestrix/Morrowfane2_VeilOfEmbersCE/" (the "SaveFolder" setting has no say), copies for the
// desktop go to the documents folder's "My games/Veil of Embers", and the window shows the
// game's icon picture beside the program.
class MF2WindowHandler : public WindowHandlerWin32 {
 public:
  static constexpr const char* kSubFolder = "Morrowfane2_VeilOfEmbersCE";
  static constexpr const char* kDocumentsSubFolder = "My games\\Veil of Embers";
  static constexpr const char* kIconFile = "morrowfane2.png";

  explicit MF2WindowHandler(SleepFunction sleep = nullptr, ClockFunction clock = nullptr);
  ~MF2WindowHandler() override;

  std::string GetSubFolder() override { return kSubFolder; }
  std::string GetDocumentsSubFolder() override { return kDocumentsSubFolder; }
  // Both the game's icon picture, read once; null without a readable one (logged), and the
  // window keeps the system's icon.
  const Win32Icon* GetAppIcon() override;
  const Win32Icon* GetSmallIcon() override { return GetAppIcon(); }
  // The maker's folder itself, where earlier builds kept their files, ending in '/'; "" when it
  // cannot be made (logged).
  std::string GetMakerFolder();

 private:
  std::unique_ptr<Win32Icon> icon_;
  bool iconRead_ = false;
};

// Players of earlier builds keep their progress: when the game's folder holds no save (nor its
// backup) and the maker's folder does, the save, its backup ("_" added) and the loading
// calibration ("loading.lua") are moved from the maker's folder into the game's folder, each
// only where the game's folder lacks it, and an INIT line names them. The names moved; none
// when there was nothing to move, a folder is missing or the save's name is not a plain file
// name.
std::vector<std::string> MoveEarlierSave(const std::string& makerFolder, const std::string& gameFolder,
                                         const std::string& saveFileName);

// The game's loading screen: 53 units expected, a one-second fade from black once the sprite
// list is read, and the count of the last run kept in the user folder.
class MF2LoadingState : public gameflow::LoadingState {
 public:
  using LoadingState::LoadingState;

  int GetExpectedUnitCount() override { return 53; }
  float GetFadeInTime() override { return 1.0f; }
  bool UsesLoadingCalibration() override { return true; }
};

// The program's arguments (after its name) as one command line: blanks between them, and an
// argument that holds a blank, or is empty, in quotes so that it stays one value.
std::string JoinArguments(int argc, char** argv);

// The smallest window the game's screens are laid out for.
constexpr int kMinWindowWidth = 800;
constexpr int kMinWindowHeight = 600;

// Applies the command line's "size" option: the windowed size it forces, raised (with a warning)
// to the smallest the game is laid out for; with options, the flag "developer" turns their
// developer mode on for the run. Answers the developer task the text option "devtask" names,
// taken only together with "developer" (alone it is ignored with a warning); empty for none.
// Anything else on the line is only reported.
std::string ApplyCommandLine(const std::string& line, WindowHandler& window, MF2SysOpt* options = nullptr);

// The game's window handler, system options (their first phase run) and application, with the
// log in the user folder (on standard error only when there is none) and the command line's
// "size" option applied, and the window opened. Null when another copy runs (said in a message
// box; nothing in the user folder is written) or the window could not be opened. Sleep is the
// frame pacing's (the platform's when null); the developer tools are installed at the start-up
// when an installer is given.
std::unique_ptr<MF2App> StartMorrowfane(int argc, char** argv, WindowHandlerWin32::SleepFunction sleep = nullptr,
                                        MF2App::DevToolsInstaller installDevTools = nullptr,
                                        MF2App::DevToolsReset resetDevTools = nullptr);

// The program: StartMorrowfane with the developer tools, then the game runs. The process's exit
// code: 0 after a normal run, non-zero when another copy runs or the window or the start-up
// failed.
int RunMorrowfane(int argc, char** argv, MF2App::DevToolsInstaller installDevTools, MF2App::DevToolsReset resetDevTools);
