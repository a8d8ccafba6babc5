// The application's window mode, start-up, frames, notices and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/flow/ui_state.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "core/random.h"
#include "graphics/abstract_camera.h"
#include "graphics/graphics.h"
#include "platform/luaplus/lua_object.h"
#include "platform/luaplus/lua_state.h"
#include "script/state_cache.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/startup_app.h"
#include "tests/support/widget_fixture.h"
#include "ui/dev/console.h"
#include "ui/ui_manager.h"
#include "ui/dev/ui_notify_panel.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

// The renderer's mode calls: "init window ...", "widescreen mode", "4x3 mode".
std::vector<std::string> ModeCalls(const RecordingGraphics& graphics) {
  std::vector<std::string> calls;
  for (const std::string& call : graphics.Calls()) {
    // Keeps calls that begin with "init window" (the search is anchored at position 0) or hold
    // "mode" anywhere, in recorded order, so comparing the result also checks the order.
    if (call.rfind("init window", 0) == 0 || call.find("mode") != std::string::npos) calls.push_back(call);
  }
  return calls;
}

// The index of the first log line containing the text; -1 when none does.
int LineIndex(const LogCapture& log, const std::string& text) {
  const auto& lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
  }
  // The order checks below start from a previous index of -1 and demand a greater one, so a line
  // that was never logged fails them just like one out of place.
  return -1;
}

using GameAppStartupTest = GameFolderTest;

TEST_F(GameAppStartupTest, TheWindowModeFollowsTheDesktopTheSettingsAndTheRenderer) {
  // One row per start. A command-line width of 0 means no size was forced, initAnswers are the
  // window's scripted replies in turn, and a null expectedNotice means no prompt may appear.
  struct Case {
    const char* label;
    int desktopWidth, desktopHeight;
    bool startsFullscreen;
    int commandLineWidth, commandLineHeight;
    const char* config;
    bool largeRenderTargets;
    std::vector<bool> initAnswers;
    bool expectedResult;
    std::vector<std::string> expectedCalls;
    bool expectedFullScreen;
    const char* expectedNotice;
  };
  // With the 10x40 frame set below, a 1366x768 window needs a 1376x808 desktop: 808 high stays
  // windowed, 807 turns to full screen with a notice. A size forced in both dimensions gives a
  // window even where full screen was asked for, while a width alone is ignored. A second init
  // call is expected only after full screen fails.
  const Case cases[] = {
      {"desktop exactly window + frame", 1376, 808, false, 0, 0, "", false, {}, true,
       {"init window 1366 768 0"}, false, nullptr},
      {"one pixel short", 1376, 807, false, 0, 0, "", false, {}, true,
       {"init window 1366 768 1"}, true, "|RESOLUTION_TOO_SMALL_TXT|OK_TXT"},
      {"portrait without large targets", 768, 1366, false, 0, 0, "", false, {}, true,
       {"init window 1366 768 0"}, false, "|PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT|OK_TXT"},
      {"portrait with large targets", 1080, 1920, false, 0, 0, "", true, {}, true,
       {"init window 1366 768 1"}, true, "|RESOLUTION_TOO_SMALL_TXT|OK_TXT"},
      {"command line beats the configuration", 1920, 1080, true, 1024, 600,
       "Config = { ForceWidth = 800, ForceHeight = 600 }", false, {}, true,
       {"init window 1024 600 0"}, false, nullptr},
      {"configured size", 1920, 1080, true, 0, 0, "Config = { ForceWidth = 800, ForceHeight = 600 }",
       false, {}, true, {"init window 800 600 0"}, false, nullptr},
      // A size beyond the desktop is brought down to it.
      {"command line beyond the desktop", 1920, 1080, false, 100000, 100000, "", false, {}, true,
       {"init window 1920 1080 0"}, false, nullptr},
      {"configured size beyond the desktop", 1920, 1080, false, 0, 0,
       "Config = { ForceWidth = 100000, ForceHeight = 600 }", false, {}, true, {"init window 1920 600 0"}, false,
       nullptr},
      {"half a configured size", 1920, 1080, true, 0, 0, "Config = { ForceWidth = 800 }", false, {},
       true, {"init window 1366 768 1"}, true, nullptr},
      {"full screen fails once", 1920, 1080, true, 0, 0, "", false, {false, true}, true,
       {"init window 1366 768 1", "init window 1366 768 0"}, false, nullptr},
      {"full screen fails twice", 1920, 1080, true, 0, 0, "", false, {false, false}, false,
       {"init window 1366 768 1", "init window 1366 768 0"}, false, nullptr},
      {"windowed fails", 1920, 1080, false, 0, 0, "", false, {false}, false, {"init window 1366 768 0"},
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case writes its own configuration, empty text included, so that no forced size is left
    // over from the case before.
    AddFile("config.ini", c.config);
    FakeWindowHandler* handler = MakeHandler(c.desktopWidth, c.desktopHeight);
    handler->frameWidth = 10;
    handler->frameHeight = 40;
    handler->largeRenderTargets = c.largeRenderTargets;
    handler->initWindowAnswers = c.initAnswers;
    // With the resolution marked as changed, "restore resolution" is expected as the first handler
    // call in the fall-back cases and not in the others.
    handler->SetResolutionChanged(true);
    if (c.commandLineWidth) handler->SetForcedSize(c.commandLineWidth, c.commandLineHeight);
    TracedGameApp app(handler, &trace_);
    app.startsFullscreen = c.startsFullscreen;
    app.LoadConfig(GameApp::kConfigFile);
    ASSERT_TRUE(handler->InitGraphics());
    // Drops what loading the configuration and starting the graphics logged, so the log checks
    // below see just the lines of SetupWindowMode.
    log_.Clear();
    EXPECT_EQ(app.SetupWindowMode(), c.expectedResult);
    EXPECT_EQ(ModeCalls(*handler->graphics), c.expectedCalls);
    // Two scripted answers are given only where full screen fails first, so the length of the list
    // tells the fall-back cases apart.
    const bool fellBack = c.initAnswers.size() == 2;
    EXPECT_EQ(log_.Contains(MSG_ERROR, "**** UNABLE TO START FULLSCREEN ****"), fellBack);
    EXPECT_EQ(log_.Contains(MSG_ERROR, "**** Forcing windowed mode ****"), fellBack);
    EXPECT_EQ(handler->calls.size() > 0 && handler->calls[0] == "restore resolution", fellBack);
    // When the last attempt fails, the message box must be the final handler call, so "show" never
    // follows it. The checks further down need a working window, hence the early continue.
    if (!c.expectedResult) {
      EXPECT_TRUE(log_.Contains(MSG_ERROR, "Failed again. I'm giving up"));
      EXPECT_EQ(handler->calls.back(),
                "box Unable to init DX8|We had a problem initializing the window. It looks like we won't be "
                "able to start the game. ");
      ShutdownRenderer();
      continue;
    }
    EXPECT_EQ(app.IsFullScreen(), c.expectedFullScreen);
    EXPECT_EQ(handler->IsFullScreen(), c.expectedFullScreen);
    EXPECT_EQ(handler->calls.back(), "show");
    const std::vector<std::string> calls = ModeCalls(*handler->graphics);
    // The expected warning hangs on the wording of the label: a new case that gets capped needs
    // "beyond the desktop" in its label, or this check fails.
    const bool capped = std::string(c.label).find("beyond the desktop") != std::string::npos;
    EXPECT_EQ(log_.Contains(MSG_WARNING, "is larger than the desktop (1920x1080)"), capped);
    // Where a size was forced, the handler must hold the size really used, after capping:
    // 100000x600 on a 1920x1080 desktop becomes 1920x600. The case with only ForceWidth has no
    // "ForceHeight" in its text and is passed over.
    if (std::string(c.config).find("ForceHeight") != std::string::npos || c.commandLineWidth) {
      int width = 0, height = 0;
      ASSERT_EQ(std::sscanf(calls.back().c_str(), "init window %d %d", &width, &height), 2);
      EXPECT_EQ(handler->GetForcedWidth(), width);
      EXPECT_EQ(handler->GetForcedHeight(), height);
    }
    gameflow::UIPopupManager::Instance().Reset();  // the previous case's prompt goes
    // SetupWindowMode only notes what has to be told; this call brings up the prompt and ends the
    // initialising phase, so the prompts are read after it.
    app.UpdateDisplayMode();
    EXPECT_FALSE(app.IsInitialising());
    if (c.expectedNotice) {
      EXPECT_EQ(PromptTexts(), c.expectedNotice);
      // In the cases with a notice, the store must also agree with the mode that was really taken,
      // whatever was asked for.
      EXPECT_EQ(app.GetGameRMS()->IsFullscreen(), c.expectedFullScreen);
    } else {
      EXPECT_EQ(PromptTexts(), "");
    }
    // The renderer goes before the next case makes a handler and starts graphics of its own.
    ShutdownRenderer();
  }
}

TEST_F(GameAppStartupTest, AWideDesktopTakesAWidescreenModeInFullScreen) {
  FakeWindowHandler* handler = MakeHandler(1920, 1080);
  handler->SetWide(true, false);
  TracedGameApp app(handler, &trace_);
  app.startsFullscreen = true;
  ASSERT_TRUE(handler->InitGraphics());
  // The recording renderer is reached through the handler after InitGraphics, and its chosen mode
  // must be set before SetupWindowMode asks for one.
  handler->graphics->chosenModeWidth = 1920;
  handler->graphics->chosenModeHeight = 1080;
  ASSERT_TRUE(app.SetupWindowMode());
  // The widescreen choice has to come before the window is made, because the window takes its size
  // from it: 1920x1080 in place of the usual 1366x768.
  EXPECT_EQ(ModeCalls(*handler->graphics),
            (std::vector<std::string>{"widescreen mode", "init window 1920 1080 1"}));
  EXPECT_EQ(handler->GetBackBufferWidth(), 1920);
}

TEST_F(GameAppStartupTest, TheSmallScreenLinesAppearOncePerRun) {
  FakeWindowHandler* handler = MakeHandler();
  handler->SetBackBufferSize(1024, 600);
  TracedGameApp app(handler, &trace_);
  RecordingGraphics graphics;
  // The second call repeats the correction with the other argument; the counts of 1 below show
  // that it logs nothing more.
  app.UpdateDrawOffsets(true);
  app.UpdateDrawOffsets(false);
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Small screen detected; performing correction for 1024x600 on a 1366x768 game!!"), 1);
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Final offsets result: -171, -84"), 1);
  int x, y;
  // Each offset is half the difference between the back buffer and the game size: (1024 - 1366) /
  // 2 = -171 and (600 - 768) / 2 = -84.
  graphics.GetDrawOffset(&x, &y);
  EXPECT_EQ(x, -171);
  EXPECT_EQ(y, -84);
  EXPECT_FALSE(app.IsFullScreen());
}

// A game folder with the data the start-up reads: a console script that notes the calls made
// of it, a language whose name would break Lua source, its string table, and the loading panel
// "loading" with its progress bar.
class GameAppRunTest : public GameFolderTest {
 protected:
  // Pasted between single quotes in a Lua call, this name would close the string, end the call and
  // run the assignment injected = ('yes'). Handed over as a value it stays one string, and the
  // global "injected" stays unset.
  static constexpr const char* kLanguage = "x') injected = ('yes";

  GameAppRunTest() {
    AddFile("ui/loading.ui",
            "Panel = { Name = 'loading', Children = { { Name = 'LoadingProgress', Type = 'progress' } } }");
    // Each function appends its name to one global string, so a single comparison checks which
    // calls were made, in which order and with which argument.
    AddFile("scripts/console.lua",
            "calls = ''\n"
            "function OnStartUp() calls = calls .. 'OnStartUp;' end\n"
            "function SetupLanguage(name) calls = calls .. 'SetupLanguage(' .. name .. ');' end\n"
            "function ReloadGame() calls = calls .. 'ReloadGame;' end\n");
    // The name stands in double quotes here, so its single quotes reach the configuration
    // unchanged.
    AddFile("config.ini", std::string("Config = { Language = \"") + kLanguage + "\", RemapConsole = 120 }");
    AddLanguage("english", {{"HELLO", L"Hello"}});
    // GAME_TITLE exists in this table and not in the English one, so a window title of "The Title"
    // proves that the configured language was loaded.
    AddLanguage(kLanguage, {{"HELLO", L"Odd"}, {"GAME_TITLE", L"The Title"}});
    // Both language tables must be in the folder before this scan, and the scan must come before a
    // test starts its application.
    RescanLanguages();
  }

  // The loading panel's bar, while the panel is loaded.
  static ui::UIProgress* LoadingBar() {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("loading");
    // Gives null both when the panel is not loaded and when the widget found is not a progress
    // bar, so callers check the result before using it.
    return panel ? dynamic_cast<ui::UIProgress*>(panel->FindProgress("LoadingProgress")) : nullptr;
  }

  std::string ConsoleGlobal(const char* name) const {
    luaplus::LuaState* state = console::Console::Instance().GetLuaState();
    // A closed console answers "<no state>", which keeps it apart from a global that is unset and
    // reads as empty text.
    return state ? state->GetGlobal(name).ToText() : "<no state>";
  }
};

TEST_F(GameAppRunTest, StartUpRunsInOrderAndHandsTheLanguageToLuaAsAValue) {
  ScopedWidgetKinds kinds;
  const int effectKinds[] = {ui::UIWidget::kKindBiped, ui::UIWidget::kKindPart2D, ui::UIWidget::kKindBanner};
  // The three effect kinds get a null creator before Init. The widgets made after it can then
  // carry the right type names only because the start-up registered the kinds itself.
  for (int kind : effectKinds) kinds.Register(kind, nullptr);
  TracedGameApp app(MakeHandler(), &trace_);
  ASSERT_TRUE(app.Init());
  for (const char* kind : {"biped", "part2d", "banner"}) {
    EXPECT_STREQ(ui::UIManager::Instance().CreateWidget(nullptr, kind)->GetTypeName(), kind);
  }
  EXPECT_TRUE(app.IsRunning());
  EXPECT_TRUE(app.IsInitialising());
  // The language is set between OnStartUp and ReloadGame, so the reload already runs with it. The
  // odd name arrives whole, as one argument.
  EXPECT_EQ(ConsoleGlobal("calls"), std::string("OnStartUp;SetupLanguage(") + kLanguage + ");ReloadGame;");
  EXPECT_EQ(ConsoleGlobal("injected"), "");
  EXPECT_EQ(console::Console::Instance().GetToggleKey(), 120);
  EXPECT_EQ(app.GetGameRMS()->GetLanguage(), kLanguage);
  EXPECT_EQ(ui::UIManager::Instance().GetLanguage(), kLanguage);
  EXPECT_EQ(app.Handler().GetTitle(), "The Title");

  const std::vector<std::string> order = {"game mount archives", "game audio", "game fonts", "game console",
                                          "game loading state"};
  // Every step must be found later in the trace than the one before; a missing step has index -1
  // and fails even as the first.
  int previous = -1;
  for (const std::string& step : order) {
    const int index = IndexOf(step);
    EXPECT_GT(index, previous) << step;
    previous = index;
  }
  ASSERT_NE(LoadingBar(), nullptr);
  // The start-up loads the loading panel but leaves it hidden.
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel("loading")->IsVisible());
  previous = -1;
  for (const char* line : {"Console initialized", "Input initializes", "Font manager initialized"}) {
    const int index = LineIndex(log_, line);
    EXPECT_GT(index, previous) << line;
    previous = index;
  }
  ASSERT_NE(app.GetCamera(), nullptr);
  EXPECT_EQ(app.GetCamera()->GetClearColour(), 0xFF000000u);
  EXPECT_FLOAT_EQ(app.GetCamera()->GetAspect(), 4.0f / 3.0f);
  EXPECT_FLOAT_EQ(app.GetCamera()->GetFarClip(), 4000.0f);
  EXPECT_TRUE(app.Shutdown());
}

TEST_F(GameAppRunTest, WithAFixedStartSeedEveryStartDrawsTheSameNumbers) {
  // The seed is set once, ahead of both starts. Each Init has to apply it again to both
  // generators, the C one and the Random instance, for the two lists of eight numbers to match.
  SetFixedStartSeed(4242);
  std::vector<uint32_t> draws[2];
  for (std::vector<uint32_t>& drawn : draws) {
    TracedGameApp app(MakeHandler(), &trace_);
    ASSERT_TRUE(app.Init());
    for (int i = 0; i < 4; ++i) drawn.push_back(static_cast<uint32_t>(CRand()));
    for (int i = 0; i < 4; ++i) drawn.push_back(Random::Instance().Next());
    // Draws between the starts must not carry over into the next one.
    CRand();
    Random::Instance().Next();
    EXPECT_TRUE(app.Shutdown());
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(GameAppRunTest, TicksRunUntilQuitAndShutdownGoesInItsOrder) {
  TracedGameApp app(MakeHandler(), &trace_);
  ASSERT_TRUE(app.Init());
  FakeWindowHandler& handler = app.Handler();
  // Forgets the handler calls of the start-up, so that the comparison covers exactly one tick: the
  // window's messages, then the frame pacing.
  handler.calls.clear();
  EXPECT_TRUE(app.Tick());
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"tick", "pace"}));
  EXPECT_TRUE(app.Quit());
  // After Quit the next Tick answers false, which is what ends a loop built on it.
  EXPECT_FALSE(app.Tick());

  log_.Clear();
  EXPECT_TRUE(app.Shutdown());
  EXPECT_FALSE(app.IsRunning());
  EXPECT_TRUE(app.IsShuttingDown());
  int previous = -1;
  // Users go before what they use: the server connection and the game flow stop first, the console
  // and the UI later, and the graphics last.
  for (const char* line : {"Server connection shutdown", "Gameflow manager shutdown", "Font manager shutdown",
                           "Console shutdown", "UI shutdown", "Graphics shutdown"}) {
    const int index = LineIndex(log_, line);
    EXPECT_GT(index, previous) << line;
    previous = index;
  }
  // After the shutdown these accessors answer null, so code that may run late has to test them, as
  // QuitMarkingState does with the store.
  EXPECT_EQ(Graphics::Instance(), nullptr);
  EXPECT_EQ(app.GetCamera(), nullptr);
  EXPECT_EQ(app.GetGameRMS(), nullptr);
  EXPECT_EQ(app.GetGameScript(), nullptr);
  EXPECT_EQ(console::Console::Instance().GetLuaState(), nullptr);
  // The shutdown itself writes the save file; nothing in this test asks for a save.
  EXPECT_TRUE(IsRegularDiskFile(folder_.File("user/kestrix.rms")));
}

TEST_F(GameAppRunTest, LoadingFramesDrawThePanelWhileTheWindowIsActive) {
  TracedGameApp app(MakeHandler(), &trace_);
  ASSERT_TRUE(app.Init());
  RecordingGraphics& graphics = *app.Handler().graphics;
  graphics.Clear();
  ui::UIProgress* bar = LoadingBar();
  ASSERT_NE(bar, nullptr);
  // The load callback draws a loading frame at once and leaves the bar at a sliver of 0.001 rather
  // than at zero.
  ui::UIManager::Instance().CallPanelLoadCallback();
  EXPECT_NEAR(bar->GetProgress(false), 0.001f, 1e-6f);
  EXPECT_EQ(graphics.Calls().front(), "filter 1");
  // Four steps are announced and one is taken, so the bar stands at 1 / 4 = 0.25 and the count at
  // 1.
  app.ResetLoadingProgress(4);
  app.UpdateLoadingProgress();
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.25f);
  EXPECT_EQ(app.GetLoadingCount(), 1);

  graphics.Clear();
  // An inactive window and switched-off loading frames are tried in turn. In both cases the update
  // neither draws nor counts, so the bar stays at 0.25 and the count at 1.
  app.Handler().SetActive(false, false);
  app.UpdateLoadingProgress();
  app.Handler().SetActive(true, false);
  app.SetLoadingFramesOff(true);
  app.UpdateLoadingProgress();
  EXPECT_TRUE(graphics.Calls().empty());
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.25f);
  EXPECT_EQ(app.GetLoadingCount(), 1);
  app.Shutdown();
}

TEST_F(GameAppRunTest, AFailedStartShutsDownAndEndsWithAnError) {
  FakeWindowHandler* handler = MakeHandler();
  // With graphics refusing to start, Init fails early: the audio step is never reached, yet the
  // shutdown still runs in full and RunGame returns 1.
  handler->graphicsStarts = false;
  TracedGameApp app(handler, &trace_);
  EXPECT_EQ(RunGame(app), 1);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "The game could not start"));
  EXPECT_TRUE(log_.Contains(MSG_INIT, "Graphics shutdown"));
  EXPECT_FALSE(app.IsRunning());
  EXPECT_EQ(IndexOf("game audio"), -1);
}

TEST_F(GameAppRunTest, ARunEndsWhenTheWindowClosesAndSavesTheStore) {
  FakeWindowHandler* handler = MakeHandler();
  // The fake window closes itself after three ticks, which is the only thing that ends RunGame
  // here. Without it the loop would have no reason to stop.
  handler->closeAfterTicks = 3;
  TracedGameApp app(handler, &trace_);
  EXPECT_EQ(RunGame(app), 0);
  EXPECT_EQ(std::count(handler->calls.begin(), handler->calls.end(), "tick"), 3);
  EXPECT_EQ(std::count(handler->calls.begin(), handler->calls.end(), "destroy"), 1);
  EXPECT_TRUE(log_.Contains(MSG_INIT, "Graphics shutdown"));
  EXPECT_TRUE(IsRegularDiskFile(folder_.File("user/kestrix.rms")));
}

TEST_F(GameAppRunTest, ANormalRunEndsWithTheExitStatusSetDuringIt) {
  FakeWindowHandler* handler = MakeHandler();
  handler->closeAfterTicks = 3;
  TracedGameApp app(handler, &trace_);
  EXPECT_EQ(app.GetExitStatus(), 0) << "0 unless set";
  // Set before RunGame, so the test also shows that the start-up does not put the status back to
  // 0.
  app.SetExitStatus(2);
  EXPECT_EQ(RunGame(app), 2);
}

// A state that keeps part of the profile apart while it runs gives it back when the program quits:
// here it leaves a mark in the save store. The count outlives the state, which the shutdown deletes.
class QuitMarkingState : public FakeGameState {
 public:
  // The counter belongs to the test and must outlive this state; the state only keeps a pointer to
  // it.
  QuitMarkingState(FlowTrace* trace, int* quits) : FakeGameState(trace), quits_(quits) {}
  void OnQuitting() override {
    ++*quits_;
    // The quit is counted even without a store. The volume of 42 is a mark that the test looks for
    // in the written file.
    if (GameRMS* store = GameApp::Current->GetGameRMS()) store->SetMusicVolume(42.0f);
  }

 private:
  int* quits_;
};

// Writes no save of its own at the shutdown: the save on the way out is the only one.
class NoShutdownSaveApp : public TracedGameApp {
 public:
  using TracedGameApp::TracedGameApp;
  bool SavesOnShutdown() const override { return false; }
};

TEST_F(GameAppRunTest, TheCurrentStateHearsOfTheQuitBeforeTheStoreIsSavedOnTheWayOut) {
  int quits = 0;
  std::string userFolder;
  std::string saveFile;
  {
    // With the shutdown's own save switched off, the mark can reach the file only through the save
    // made by EndGame after the state was told of the quit.
    NoShutdownSaveApp app(MakeHandler(), &trace_);
    ASSERT_TRUE(app.Init());
    ASSERT_NE(app.GetGameRMS(), nullptr);
    // Folder and file name are copied while the store exists; the shutdown takes the store away,
    // and the check after this block needs both.
    userFolder = app.GetGameRMS()->GetUserFolder();
    saveFile = app.GetSaveFileName();
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    // The flow manager takes ownership of the state, so the test keeps no pointer to it and reads
    // the result through the counter.
    flow.AddState("marking", std::make_unique<QuitMarkingState>(&trace_, &quits));
    flow.JumpToState("marking");
    EXPECT_TRUE(app.Quit());
    EndGame(app);
  }
  EXPECT_EQ(quits, 1);
  // A fresh store reads the file back from disk, which tells a value that was really saved from
  // one merely set in memory. Had the save come before OnQuitting, 42 would be missing.
  GameRMS written(userFolder, saveFile);
  written.Load();
  EXPECT_FLOAT_EQ(written.GetHeader().musicVolume, 42.0f);
}

// Shutdown callbacks: early ones before the subsystems stop, the rest last; each group last
// registered first; registering again moves a callback; none may join once shutdown started.
void EarlyA() { LOG_COMMENT("callback early A"); }
void EarlyB() { LOG_COMMENT("callback early B"); }
void Moved() { LOG_COMMENT("callback moved"); }
void Removed() { LOG_COMMENT("callback removed"); }
void Latecomer() { LOG_COMMENT("callback latecomer"); }
void LateA() {
  LOG_COMMENT("callback late A");
  // Registers from inside a running late callback, the last moment at which a newcomer could still
  // slip in. The test expects it to be refused.
  GameApp::Current->AddShutdownCallback(&Latecomer, false);
}

TEST_F(GameAppStartupTest, ShutdownCallbacksRunInReverseInTheirGroups) {
  TracedGameApp app(MakeHandler(), &trace_);
  // Traced through: the early group ends as A, B because Moved leaves it, and the late one as
  // LateA, Moved once Removed is taken out. Each runs from its end, giving B, A, then the
  // subsystems, then Moved, LateA.
  app.AddShutdownCallback(&EarlyA, true);
  app.AddShutdownCallback(&Moved, true);
  app.AddShutdownCallback(&LateA, false);
  app.AddShutdownCallback(&EarlyB, true);
  app.AddShutdownCallback(&Removed, false);
  app.AddShutdownCallback(&Moved, false);
  // A null callback must be ignored; were it stored, the shutdown would call through it.
  app.AddShutdownCallback(nullptr, true);
  app.RemoveShutdownCallback(&Removed);
  log_.Clear();
  app.Shutdown();
  int previous = -1;
  for (const char* line : {"callback early B", "callback early A", "Server connection shutdown", "Graphics shutdown",
                           "callback moved", "callback late A"}) {
    const int index = LineIndex(log_, line);
    EXPECT_GT(index, previous) << line;
    previous = index;
  }
  // Moved was registered twice, in different groups, yet runs once: the later registration
  // replaces the earlier one.
  EXPECT_EQ(log_.Count("callback moved"), 1);
  EXPECT_FALSE(log_.Contains("callback removed"));
  EXPECT_FALSE(log_.Contains("callback latecomer"));
}

TEST_F(GameAppStartupTest, TheScriptCacheIsClearedByALateShutdownCallback) {
  AddFile("data/a.lua", "x = 1");
  script::StateCache& cache = script::StateCache::Instance();
  // The cache is a shared instance, so it is emptied and switched on here and reset again at the
  // end, to keep other tests out of this one and this one out of them.
  cache.Reset();
  cache.Enable();
  {
    TracedGameApp app(MakeHandler(), &trace_);
    script::LuaState* state = cache.GetState("data/a.lua");
    ASSERT_NE(state, nullptr);
    // A released state stays in the cache for reuse, hence the count of 1. It is the application's
    // shutdown that empties the cache.
    cache.Release(state);
    EXPECT_EQ(cache.Entries().Count(), 1u);
    app.Shutdown();
    EXPECT_EQ(cache.Entries().Count(), 0u);
  }
  cache.Reset();
}

// The notification panel starts only while an application exists, and the application's
// shutdown takes its panel away (the panel stays started until stopped).
TEST_F(GameAppStartupTest, TheNotificationPanelHooksIntoTheApplicationsShutdown) {
  UINotifyPanel& notify = UINotifyPanel::Instance();
  // The panel object is shared by the whole process and may have been left started, so it is
  // stopped before the first check.
  notify.Stop();
  notify.Start();
  EXPECT_FALSE(notify.IsStarted());
  {
    TracedGameApp app(MakeHandler(), &trace_);
    notify.Start();
    ASSERT_TRUE(notify.IsStarted());
    ASSERT_NE(notify.GetPanel(), nullptr);
    EXPECT_EQ(ui::UIManager::Instance().FindPanel(UINotifyPanel::kPanelName), notify.GetPanel());
    app.Shutdown();
    EXPECT_EQ(notify.GetPanel(), nullptr);
    EXPECT_EQ(ui::UIManager::Instance().FindPanel(UINotifyPanel::kPanelName), nullptr);
    // Started and having a panel are separate things: the shutdown removes the panel but leaves
    // the started flag, so code must test GetPanel for null even when IsStarted is true.
    EXPECT_TRUE(notify.IsStarted());
    // Needed for the last check: without this stop the flag would still be set, and the Start
    // below could not show that it does nothing without an application.
    notify.Stop();
  }
  notify.Start();
  EXPECT_FALSE(notify.IsStarted());
}

TEST_F(GameAppStartupTest, NoticesAreDistinctShownOneAtATimeAndWaitForBlockingPopups) {
  AddFile("ui/blocker.ui", "Panel = { Name = 'blocker' }");
  TracedGameApp app(MakeHandler(), &trace_);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  popups.AddPopup("ui/blocker.ui", "")->SetBlocking(gameflow::PopupBlocking::kBlocking);
  popups.ShowPopup("blocker", nullptr, gameflow::PopupTiming::kImmediate, gameflow::PopupLayer::kNormal);
  // A zero-length update lets the popup manager act on the request to show the blocker before any
  // notice is queued.
  popups.Update(0.0f);
  app.reportsMissingSound = true;
  // 7 is queued twice but kept once, at its first place, and shows the unknown-warning text. The
  // order is therefore 7, 1 and then the missing-sound notice.
  app.QueueNotice(7);
  app.QueueNotice(1);
  app.QueueNotice(7);
  app.UpdateDisplayMode();
  // The notices are pending, but the blocking popup holds them back until it is hidden.
  EXPECT_EQ(PromptTexts(), "");
  popups.HidePopup("blocker", nullptr, gameflow::PopupTiming::kImmediate);
  popups.Update(0.0f);
  for (const char* expected : {"|UNKNOWN_APPWARNING_ERROR|OK_TXT", "|PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT|OK_TXT",
                               "|NO_SOUND_DETECTED_TXT|OK_TXT"}) {
    EXPECT_TRUE(app.HasPendingNotices());
    // Each call takes one notice off the queue and shows it, so three calls empty it.
    app.ShowPendingMessage();
    EXPECT_EQ(PromptTexts(), expected);
  }
  EXPECT_FALSE(app.HasPendingNotices());
  // With nothing pending the call changes nothing, and the last prompt stays up.
  app.ShowPendingMessage();
  EXPECT_EQ(PromptTexts(), "|NO_SOUND_DETECTED_TXT|OK_TXT");
}

// The default screens: the main menu with its buttons bound and the credits; without the
// default menu the settings and the credits, whose return finds the game's own menu.
TEST_F(GameAppRunTest, TheDefaultScreensAreTheMainMenuAndTheCredits) {
  AddFile("ui/main_menu.ui",
          "Panel = { Name = 'main_menu', Children = { { Name = 'HIGHSCORE' }, { Name = 'SETTINGS' },"
          " { Name = 'CHANGE_USER' }, { Name = 'QUIT_GAME' }, { Name = 'ACHIEVEMENTS' } } }");
  AddFile("ui/credits.ui", "Panel = { Name = 'credits', Children = { { Name = 'Credits0' } } }");
  for (const bool defaultMenu : {true, false}) {
    SCOPED_TRACE(defaultMenu);
    TracedGameApp app(MakeHandler(), &trace_);
    app.defaultMenu = defaultMenu;
    ASSERT_TRUE(app.Init());
    // The states are made after Init, once the subsystems they use are running.
    app.CreateStates();
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    EXPECT_NE(app.GetSettings(), nullptr);
    EXPECT_EQ(flow.Find("MainMenu") != nullptr, defaultMenu);
    EXPECT_NE(flow.Find("credits"), nullptr);
    if (defaultMenu) {
      // The cast is unchecked: it relies on the default main menu being a UIState.
      auto* menu = static_cast<gameflow::UIState*>(flow.Find("MainMenu"));
      for (const char* button : {"SETTINGS", "CHANGE_USER", "QUIT_GAME", "ACHIEVEMENTS"}) {
        EXPECT_TRUE(menu->FindWidget(button)->HasEventCallback(ui::UIWidget::kEventLmbRelease)) << button;
      }
      // Binding a button that the panel lacks would log this error, so the panel file above has to
      // name each widget the menu binds.
      EXPECT_FALSE(log_.Contains(MSG_ERROR, "No ui Widget"));
    }
    // The first application must be shut down before the second pass, which would otherwise find
    // its MainMenu state in the shared flow manager.
    EXPECT_TRUE(app.Shutdown());
  }
}

}  // namespace
