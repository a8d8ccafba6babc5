// The game's application: the game cannot start without its data, and says why; its start
// starts the sound, and its loading's end sets up the game's screens and the framework's services
// with the game's settings, and attaches the framework's console command table to the console.
#include "game/mf2_app.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "audio/bass_audio.h"
#include "core/archive_writer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "script/state_holder.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "editor/sub_editor.h"
#include "editor/sub_editor_registry.h"
#include "app/flow/game_flow_manager.h"
#include "app/shell/cmdline_parser.h"
#include "app/save/game_rms.h"
#include "app/shell/run_state.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_credit_state.h"
#include "game/mf2_endscene_state.h"
#include "game/mf2_sys_opt.h"
#include "game/mf2_video_state.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "hom/hom_console.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_letterbox.h"
#include "hom/story/hom_story.h"
#include "ui/dev/console.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "platform/win32/win32_message_box.h"
#include "vfx/vfx_drop.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/app_fakes.h"
#include "tests/support/dummy_video.h"
#include "tests/support/fake_editors.h"
#include "tests/support/file_permissions.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

// Writes a valid archive holding one file and answers its bytes.
std::string ValidArchive(const TempDir& dir) {
  vfs::ArchiveWriter writer;
  const std::string text = "Panel = { Name = 'main_menu' }";
  writer.AddFile("ui/main_menu.ui", text.data(), static_cast<uint32_t>(text.size()));
  const std::string path = dir.File("whole.arc");
  EXPECT_TRUE(writer.Write(path));
  return ReadFileBytes(path);
}

void PressKey(int scancode, int sym) {
  PushKeyEvent(SDL_KEYDOWN, scancode, sym, KMOD_NONE);
  PushKeyEvent(SDL_KEYUP, scancode, sym, KMOD_NONE);
}

// Presses the console's key (F11), types the line and confirms it with Enter, as a developer
// would at an open console.
void TypeAtConsole(GameApp& app, const char* line) {
  PressKey(SDL_SCANCODE_F11, SDLK_F11);
  TickFrames(app, 1);
  PushTextInput(line);
  PressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  TickFrames(app, 1);
}

TEST(MF2AppTest, TheGameStartsOnlyWithItsDataAndSaysWhatIsWrong) {
  struct Case {
    const char* what;
    int archiveBytes;  // -1: no archive; 0: the whole archive; above 0: only that many bytes
    bool locked;       // the archive's mode lets nobody read it
    bool looseData;
    bool mounts;
    const char* fatal;
  };
  const Case cases[] = {
      {"whole archive", 0, false, false, true, nullptr},
      {"loose files only", -1, false, true, true, nullptr},
      {"nothing", -1, false, false, false, "\"mf.arc\" is missing from the game folder"},
      {"truncated archive", 40, false, true, false, "\"mf.arc\" is damaged"},
      {"archive nobody may read", 0, true, true, false, "\"mf.arc\" cannot be read"},
  };
  // Root reads any file unless its overriding capabilities are set aside.
  ScopedFilePermissions permissions;
  bool lockedCaseSkipped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ScopedWorkingFolder folder(dir.Path());
    const std::string archive = ValidArchive(dir);
    if (c.archiveBytes == 0) dir.Write("mf.arc", archive);
    if (c.archiveBytes > 0) dir.Write("mf.arc", archive.substr(0, c.archiveBytes));
    if (c.locked) {
      ASSERT_EQ(chmod(dir.File("mf.arc").c_str(), 0), 0);
      if (!permissions.IsActive() || std::ifstream(dir.File("mf.arc")).is_open()) {
        lockedCaseSkipped = true;
        continue;
      }
    }
    if (c.looseData) dir.Write("ui/main_menu.ui", "Panel = { Name = 'main_menu' }");
    LogCapture log;
    auto* handler = new FakeWindowHandler(1366, 768, 1920, 1080);
    {
      MF2App app{std::unique_ptr<WindowHandler>(handler), ""};
      EXPECT_EQ(app.MountArchives(), c.mounts);
      if (c.fatal) {
        EXPECT_TRUE(log.Contains(MSG_FATAL, c.fatal));
        ASSERT_FALSE(handler->calls.empty());
        EXPECT_NE(handler->calls.back().find(c.fatal), std::string::npos) << handler->calls.back();
      } else {
        EXPECT_TRUE(vfs::VFS::Instance().FileExists("ui/main_menu.ui"));
      }
    }
    app::ResetRunState();
  }
  if (lockedCaseSkipped) GTEST_SKIP() << "this process reads files whatever their permissions";
}

// Without a readable "config.ini" the game runs as shipped: its defaults are the shipped file's
// values, key by key.
TEST(MF2AppTest, TheDefaultSettingsAreTheShippedFilesValues) {
  const char* data = std::getenv("RVL_SAMPLE_DATA");
  if (!data || !*data) GTEST_SKIP() << "RVL_SAMPLE_DATA names no game data (run through CTest)";
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  script::StateHolder shipped;
  ASSERT_TRUE(shipped.LoadText(ReadFileBytes(std::string(data) + "/config.ini"), "config.ini"));
  MF2App app{std::unique_ptr<WindowHandler>(new FakeWindowHandler(1366, 768, 1920, 1080)), ""};
  script::StateHolder defaults;
  ASSERT_TRUE(defaults.LoadText(app.GetDefaultSettings(), "defaults"));
  const script::LuaObject table = shipped.FindObject("Config");
  ASSERT_TRUE(table.IsTable());
  const char* const keys[] = {"SaveFile",   "Language",     "ForceLang",            "LogTimestamp", "EnableBaby",
                              "RemapConsole", "DisableRenderTargets", "ForceWidth", "ForceHeight"};
  // A key the shipped file gains must be added to the defaults too.
  EXPECT_EQ(table.GetCount(), static_cast<int>(std::size(keys)));
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const script::LuaObject value = table.RawGet(key);
    if (value.IsBoolean()) {
      EXPECT_EQ(defaults.GetObjectBool(!value.GetBoolean(), "Config", key), value.GetBoolean());
    } else if (value.IsNumber()) {
      EXPECT_EQ(defaults.GetObjectInt(-12345, "Config", key), value.GetInteger());
    } else {
      ASSERT_TRUE(value.IsString());
      EXPECT_EQ(defaults.GetObjectString("<none>", "Config", key), value.GetString());
    }
  }
}

TEST(MF2AppTest, TheSaveFileIsNamedAfterTheGameAndTheSetting) {
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  MF2App app{std::unique_ptr<WindowHandler>(new FakeWindowHandler(1366, 768, 1920, 1080)), ""};
  EXPECT_EQ(app.GetSaveFileName(), "morrowfane2_kestrix.rms");
}

// The program's arguments joined into the line the command-line parser reads: each argument
// comes back as one value, blanks and all.
TEST(MF2AppTest, JoinedArgumentsParseBackIntoTheSameValues) {
  struct Case {
    std::vector<std::string> arguments;  // after the program's name
    std::vector<std::string> names;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {{"-name", "Ada Lovelace"}, {"Ada Lovelace"}, {}},
      {{"-size", "1024", "600", "-name", "tab\there"}, {"tab\there"}, {1024, 600}},
      {{"-name", "say \"hi\" now"}, {"say \"hi\" now"}, {}},
      {{"-name", " padded"}, {" padded"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = {"morrowfane2"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    const std::string line = JoinArguments(static_cast<int>(argv.size()), argv.data());
    CmdLineParser parser;
    parser.AddOption("name", CmdLineParser::kTextOption, 1);
    parser.AddOption("size", CmdLineParser::kIntOption, 2);
    EXPECT_TRUE(parser.Parse(line)) << line;
    EXPECT_EQ(parser.FindOption("name")->texts, c.names) << line;
    EXPECT_EQ(parser.FindOption("size")->ints, c.sizes) << line;
  }
}

// The size option forces the window; a size the screens are not laid out for is raised to the
// smallest they are, with a warning, and a missing or broken one forces nothing.
TEST(MF2AppTest, TheSizeOptionForcesTheWindowNoSmallerThanTheGameIsLaidOutFor) {
  struct Case {
    const char* line;
    int width, height;  // forced; 0 x 0 for none
    bool warned;
  };
  const Case cases[] = {
      {"-size 1280 720", 1280, 720, false},
      {"-size 800 600", 800, 600, false},
      {"-size 100 50", kMinWindowWidth, kMinWindowHeight, true},
      {"-size 1920 50", 1920, kMinWindowHeight, true},
      {"-size 0 600", 0, 0, false},
      {"-size 1024", 0, 0, false},
      {"-name Ada", 0, 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    FakeWindowHandler window(1366, 768, 1920, 1080);
    ApplyCommandLine(c.line, window);
    EXPECT_EQ(window.GetForcedWidth(), c.width) << c.line;
    EXPECT_EQ(window.GetForcedHeight(), c.height) << c.line;
    EXPECT_EQ(log.Contains(MSG_WARNING, "below the smallest the game is laid out for"), c.warned) << c.line;
  }
}

class MF2AppPlayTest : public SampleGameFixture {};

TEST_F(MF2AppPlayTest, TheStartStartsTheSoundWithTheMainThemeAndTheEndStopsIt) {
  audio::BassAudio& backend = audio::BassAudio::Instance();
  audio::AudioManager& manager = audio::AudioManager::Instance();
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    EXPECT_TRUE(backend.available);
    ASSERT_NE(manager.GetProvider(), nullptr);
    EXPECT_EQ(manager.GetProvider()->GetMusicName(manager.GetCurrentMusic()), "theme_main");
    EXPECT_TRUE(backend.IsChannelPlaying(backend.musicChannel));
    EXPECT_NE(manager.GetProvider()->FindEvent("button_press"), -1);
    EXPECT_TRUE(app->Tick());
    EndGame(*app);
    // The system options outlive the application's shutdown: the sound goes with them.
    EXPECT_TRUE(backend.available);
  }
  EXPECT_FALSE(backend.available);
  EXPECT_EQ(manager.GetProvider(), nullptr);
  EXPECT_EQ(hom::HOMSysOpt::Instance(), nullptr);
}

// A caller returning early (a failed check, say) drops the game without its ending; the renderer
// and the screens must go with it, or the next run finds them pointing into the dropped game.
TEST_F(MF2AppPlayTest, AGameDroppedWithoutItsEndingIsShutDown) {
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    ASSERT_TRUE(app->Tick());
    ASSERT_NE(Graphics::Instance(), nullptr);
  }
  EXPECT_EQ(Graphics::Instance(), nullptr);
  EXPECT_EQ(gameflow::GameFlowManager::Instance().GetCurrentState(), nullptr);
  EXPECT_EQ(GameApp::Current, nullptr);
}

editor::SubEditor* MakeProbeSubEditor(editor::EditorMain* parent, editor::GameBase* edited) {
  return new editor::SubEditor(parent, edited);
}

// The program's entry hands the game the editor library's tools: the start-up installs both of
// their halves, the developer tools the game state opens and the drop effect's brush, and the end
// of the run takes them out, so that a run without tools finds none left over; the editor
// library's own reset, when handed over, empties its sub-editor makers after the run.
TEST_F(MF2AppPlayTest, TheStartUpInstallsTheDeveloperToolsItIsGivenForThatRunOnly) {
  struct Case {
    MF2App::DevToolsInstaller installer;
    MF2App::DevToolsReset reset;
    bool installed;
  };
  const Case cases[] = {{&editor::InstallEditorTools, &editor::ResetEditorState, true}, {nullptr, nullptr, false}};
  for (const Case& c : cases) {
    FakeBackgroundEditor backgroundEditor(nullptr);
    {
      std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep, c.installer, c.reset);
      editor::SubEditorRegistry::Register("probe", &MakeProbeSubEditor);
      ASSERT_NE(app, nullptr);
      EXPECT_EQ(hom::HOMDevTools::Instance(), nullptr) << "not before the start-up";
      ASSERT_TRUE(app->Init());
      EXPECT_EQ(dynamic_cast<editor::EditorDevTools*>(hom::HOMDevTools::Instance()) != nullptr, c.installed);
      EXPECT_EQ(vfx::CreateDropBrush(&backgroundEditor) != nullptr, c.installed);
      ASSERT_TRUE(app->Tick());
      EndGame(*app);
    }
    EXPECT_EQ(hom::HOMDevTools::Instance(), nullptr);
    EXPECT_EQ(vfx::CreateDropBrush(&backgroundEditor), nullptr);
    EXPECT_EQ(editor::SubEditorRegistry::Has("probe"), c.reset == nullptr) << "emptied by the reset handed over";
    editor::ResetEditorState();
  }
}

// Without a sound device the game runs silent and tells the player so once the main menu shows,
// in a popup over the dimmed menu: on a first start once the player asked for has been named.
TEST_F(MF2AppPlayTest, WithoutASoundDeviceTheMainMenuSaysSo) {
  ScopedEnv noDevice("SDL_AUDIODRIVER", "no_such_driver");
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    EXPECT_FALSE(audio::BassAudio::Instance().available);
    ASSERT_TRUE(TickUntilMenuShown(*app));
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
    for (int frame = 0; frame < 120; ++frame) ASSERT_TRUE(app->Tick());
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::Instance().FindPopup(gameflow::UIPopupManager::kPromptName);
    ASSERT_NE(prompt, nullptr);
    ui::UIWidget* message = prompt->FindWidget("messagebox");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_EQ(message->GetText(), "No sound device was found. The game plays without\u00b7sound.");
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    EXPECT_TRUE(gameflow::UIPopupManager::IsLevelMode());
    ASSERT_NE(popups.GetBackdrop(), nullptr);
    EXPECT_TRUE(popups.GetBackdrop()->IsVisible());
    // Its button puts it away.
    ui::UIWidget* ok = prompt->FindWidget("btn_ok");
    ASSERT_NE(ok, nullptr);
    ok->FireEvent(ui::UIWidget::kEventLmbRelease);
    for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(app->Tick());
    EXPECT_FALSE(prompt->IsVisible());
    EndGame(*app);
  }
}

// Once loading has ended the video screen exists, the bars over non-interactive scenes have the
// game's timings, the letterbox panels follow the story, the chapter card fades in from black
// with its text in step, and the console's one handler is the system options' command table.
// The console is locked: its key opens nothing and nothing typed reaches the table, while a
// command line given to the console's Execute still does. A second run starts from the
// framework's settings again, and the console holds no handler and is usable once the run is
// over.
TEST_F(MF2AppPlayTest, AfterLoadingTheGameSetsUpItsScreensAndTheFrameworkServicesWithItsSettings) {
  // Reached only once the game has mounted its data: the manager reads the game's tables once.
  hom::HOMChapter* chapters = nullptr;
  const console::Console& console = console::Console::Instance();
  {
    LogCapture startLog;
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->IsLoadingPending());
    ASSERT_TRUE(app->Init());
    EXPECT_FALSE(app->IsLoadingPending()) << "the loading screen exists once the start-up is over";
    EXPECT_TRUE(console.GetCommandHandlers().empty()) << "the start-up's own lines go to Lua";
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    for (int frame = 0; frame < 100000 && flow.GetCurrentStateName() != "mainmenu"; ++frame) ASSERT_TRUE(app->Tick());
    auto* options = dynamic_cast<MF2SysOpt*>(hom::HOMSysOpt::Instance());
    ASSERT_NE(options, nullptr);
    hom::HOMConsole* table = options;
    ASSERT_EQ(console.GetCommandHandlers().size(), 1u);
    EXPECT_EQ(console.GetCommandHandlers().front().owner, table);
    EXPECT_EQ(console.GetCommandHandlers().front().userData, table);
    std::vector<std::string> heard;
    const hom::HOMConsole::CommandHandler note = [](const std::string& argument, void* lines) {
      static_cast<std::vector<std::string>*>(lines)->push_back(argument);
    };
    table->SetCommand("debug", note, &heard, hom::HOMConsole::DeveloperOnly::kNo);
    TypeAtConsole(*app, ":debug typed");
    EXPECT_FALSE(console.IsOpen());
    EXPECT_TRUE(console.IsDisabled()) << "never drawn";
    EXPECT_TRUE(heard.empty());
    console::Console::Instance().Execute(":debug fps");
    EXPECT_EQ(heard, std::vector<std::string>{"fps"});
    EXPECT_NE(dynamic_cast<MF2VideoState*>(flow.Find("video")), nullptr);
    for (const char* name : {"mainmenu", "game", "map", "credits", "endscene"}) {
      EXPECT_NE(flow.Find(name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<MF2CreditState*>(flow.Find("credits")), nullptr) << "in place of the engine's";
    EXPECT_NE(dynamic_cast<MF2EndSceneState*>(flow.Find("endscene")), nullptr);
    EXPECT_FALSE(app->IsLoadingPending());
    EXPECT_EQ(g_screen.pixelSnap, 1) << "screen quads snap to whole pixels";
    const ui::UIWidget* dialog = ui::UIManager::Instance().FindPanel("dialog");
    ASSERT_NE(dialog, nullptr) << "loaded before the first screen";
    EXPECT_FALSE(dialog->IsVisible());
    const std::string folder = app->GetWindowHandler()->GetUserFolder();
    EXPECT_EQ(folder, game_.UserData() + "/Kestrix/Morrowfane2_VeilOfEmbersCE/");
    auto* window = dynamic_cast<MF2WindowHandler*>(app->GetWindowHandler());
    ASSERT_NE(window, nullptr) << "the game's own handler";
    EXPECT_NE(window->GetAppIcon(), nullptr) << "the icon picture the sample game carries";
    EXPECT_TRUE(startLog.Contains(MSG_INIT, "Font manager initialized"));
    EXPECT_NE(FontManager::Instance().GetDefaultFont(), nullptr);
    ASSERT_NE(app->GetGameRMS(), nullptr);
    EXPECT_EQ(app->GetGameRMS()->GetSavePath(), folder + "morrowfane2_kestrix.rms");
    // The sample game is a collector's edition: its extras replay in states of their own.
    EXPECT_NE(flow.Find("ce_minigame"), nullptr);
    EXPECT_NE(flow.Find("ce_cutscene"), nullptr);
    const hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    EXPECT_TRUE(bars.hideCursor);
    EXPECT_FLOAT_EQ(bars.fadeSpeed, 2.0f);
    EXPECT_FLOAT_EQ(bars.holdTime, 0.1f);
    EXPECT_TRUE(HOMStory::Instance().OnStoryStarted().HasListener(&HOMLetterboxPanels::Instance()));
    EXPECT_TRUE(HOMStory::Instance().OnStoryStopped().HasListener(&HOMLetterboxPanels::Instance()));
    chapters = &hom::HOMChapter::Instance();
    EXPECT_TRUE(chapters->fadeTextWithCard);
    EXPECT_TRUE(chapters->syncFades);
    EXPECT_TRUE(chapters->fadeInFromBlack);
    EXPECT_FALSE(chapters->clickSpeedsFade);
    EndGame(*app);
  }
  const hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  EXPECT_FALSE(bars.hideCursor) << "the shutdown put the framework's settings back";
  EXPECT_FLOAT_EQ(bars.fadeSpeed, 1.0f);
  EXPECT_FLOAT_EQ(bars.holdTime, 0.0f);
  EXPECT_FALSE(chapters->fadeTextWithCard || chapters->syncFades || chapters->fadeInFromBlack);
  EXPECT_TRUE(console.GetCommandHandlers().empty());
  EXPECT_FALSE(console.IsDisabled());
}

// The files an earlier build kept in the maker's folder itself: a save with its player, its
// backup and the loading count move into the game's folder on the first start, which loads the
// player; a start after that moves nothing. A damaged one moves the same way and is kept aside
// by the save store, which starts afresh.
TEST_F(MF2AppPlayTest, AnEarlierBuildsSaveInTheMakersFolderIsMovedIntoTheGamesFolderOnceAndLoads) {
  const std::string maker = game_.UserData() + "/Kestrix/";
  const std::string folder = maker + MF2WindowHandler::kSubFolder + "/";
  const std::string save = "morrowfane2_kestrix.rms";
  const auto start = [](LogCapture& log) {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    EXPECT_NE(app, nullptr);
    if (!app) return app;
    EXPECT_TRUE(app->Init());
    EXPECT_TRUE(TickUntilMenuShown(*app));
    EXPECT_FALSE(log.Contains(MSG_FATAL, ""));
    return app;
  };
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = start(log);
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
    EndGame(*app);
  }
  // The earlier build's layout: everything in the maker's folder itself.
  std::vector<std::string> earlier;
  for (const std::string& name : {save, save + "_", std::string("loading.lua")}) {
    if (!std::filesystem::exists(folder + name)) continue;
    std::filesystem::rename(folder + name, maker + name);
    earlier.push_back(name);
  }
  ASSERT_TRUE(std::count(earlier.begin(), earlier.end(), save) == 1) << "the first start saved its player";
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = start(log);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(log.Contains(MSG_INIT, "Moved the files of an earlier version"));
    for (const std::string& name : earlier) {
      EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
      EXPECT_FALSE(std::filesystem::exists(maker + name)) << name;
      EXPECT_TRUE(log.Contains(MSG_INIT, name)) << "named: " << name;
    }
    ASSERT_NE(app->GetGameRMS(), nullptr);
    EXPECT_EQ(app->GetGameRMS()->GetCurrentProfileName(), "Ada") << "the player carries on";
    EndGame(*app);
  }
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = start(log);
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(log.Contains("Moved the files of an earlier version")) << "moved once";
    EndGame(*app);
  }
  // A damaged save left behind by an earlier build.
  for (const std::string& name : {save, save + "_"}) std::filesystem::remove(folder + name);
  std::ofstream(maker + save, std::ios::binary) << "not a save at all";
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = start(log);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(log.Contains(MSG_INIT, "Moved the files of an earlier version"));
    EXPECT_FALSE(std::filesystem::exists(maker + save));
    EXPECT_TRUE(std::filesystem::exists(folder + "morrowfane2_kestrix.crc")) << "kept aside by the save store";
    ASSERT_NE(app->GetGameRMS(), nullptr);
    const int players = app->GetGameRMS()->GetHeader().profileCount;  // a packed field
    EXPECT_EQ(players, 0) << "a fresh start";
    EndGame(*app);
  }
}

// A one-sprite cutscene of a second, written for the end scene, and its page among the video
// stories.
constexpr const char* kEndFixtureCutscene = R"(
VideoSettings = { NativeWidth = 1366, NativeHeight = 768 }
local Picture = "cutscenes/bell_night/manor_night.png"
VideoObjects = {
  { Type = "sprite", Name = "manor", ID = 1, Vis = "sprite", VisImage = Picture,
    Timeline = {
      { Frame = 0, Image = Picture, Pos = { 0.5, 0.5 } },
      { Frame = 29, Image = Picture, Pos = { 0.5, 0.5 } },
    } },
}
)";
constexpr const char* kEndFixturePage = R"(
VideoStoryboard[#VideoStoryboard + 1] =
  { Name = "end_fixture", Video = "end_fixture", FadeIn = 0.2, FadeOut = 0.2, AutoAdvance = true, UIPanel = "story" }
)";

class MF2EndScenePlayTest : public RepackedGameTest {};

// The end of the game from the hall: the end scene plays its cutscene, the credits follow, and
// their return button leads to the main menu.
TEST_F(MF2EndScenePlayTest, TheEndSceneStartedInTheHallPlaysItsCutsceneAndTheCreditsAndTheirReturnFollow) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithAdded({{"cutscenes/end_fixture.lua", kEndFixtureCutscene},
                                       {"infos/video_storyboard.lua", kEndFixturePage}},
                                      &error))
      << error;
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  StartEndScene("end_fixture[video]");
  ASSERT_TRUE(TickUntilSettled(*app, MF2EndSceneState::kName));
  EXPECT_FALSE(log.Contains(MSG_WARNING, "non-HOM-based")) << "left from the game screen";
  EXPECT_TRUE(HOMStory::Instance().IsPlaying());
  ASSERT_TRUE(TickUntilSettled(*app, MF2CreditState::kName));
  EXPECT_FALSE(log.Contains(MSG_BADDATA, "end_fixture"));
  ui::UIWidget* credits = ui::UIManager::Instance().FindPanel("credits");
  ASSERT_NE(credits, nullptr);
  TickFrames(*app, 10);
  Click(*app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilMenuShown(*app));
  EndGame(*app);
}

}  // namespace
