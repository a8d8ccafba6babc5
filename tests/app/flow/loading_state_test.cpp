/*
 * Drives a loading state frame by frame through its numbered phases (0 before entry, 1 boot pages,
 * 2 units, 3, then 5 at the end) and checks what the worker thread and the main thread each do.
 * The fixture writes a loading panel into a temporary working folder and registers a progress bar
 * that notes its values and calling thread. FakeLoadingState replaces the loading of a unit with a
 * short sleep and counted steps, while the soft-body tests run the plain state with a recording
 * loader. The remaining tests call the readers of the unit list, the script entries and the
 * calibration file directly.
 */
#include "app/flow/loading_state.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "platform/luaplus/lua_object.h"
#include "platform/luaplus/lua_state.h"
#include "tests/support/app_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/working_folder.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"
#include "ui/widgets/ui_progress.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {
namespace {

// The progress-bar values shown, and whether each was set on the test's (main) thread.
struct BarRecord {
  std::vector<float> values;
  bool offMainThread = false;
  // Taken when the record is constructed, so the record has to be built on the thread that later
  // calls Update; as a fixture member it is.
  std::thread::id main = std::this_thread::get_id();
};
// The widget factory passes only a parent, so the bar finds its record through this global. While
// it is null, bars still work but record nothing.
BarRecord* g_bar = nullptr;

// A progress bar that records the values it is given.
class RecordingProgressBar : public ui::UIProgress {
 public:
  explicit RecordingProgressBar(ui::UIWidget* parent) : UIProgress(parent) {}
  void SetProgress(float value, bool immediate) override {
    UIProgress::SetProgress(value, immediate);
    if (!g_bar) return;
    g_bar->values.push_back(value);
    if (std::this_thread::get_id() != g_bar->main) g_bar->offMainThread = true;
  }
};

// A loading state whose units take a little time and report `stepsPerUnit` progress steps each
// from the worker, through the UI manager's panel-load callback as the sprite sets do.
class FakeLoadingState : public LoadingState {
 public:
  FakeLoadingState() : LoadingState(nullptr) {}
  // The worker runs this class's LoadUnit and touches its members, so loading must stop here. By
  // the time the base destructor runs, those members are gone and the virtual call no longer
  // reaches the override.
  ~FakeLoadingState() override { StopLoading(); }
  void LoadUnit(const LoadingUnit& unit) override {
    // Written without a lock from the worker; the tests read it only after the units phase has
    // ended.
    loaded.push_back(unit.name);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 0; i < stepsPerUnit; ++i) ui::UIManager::Instance().CallPanelLoadCallback();
  }
  // The total used for the bar when no calibration has been read.
  int GetExpectedUnitCount() override { return 53; }
  float GetFadeInTime() override { return fadeIn; }
  bool UsesLoadingCalibration() override { return true; }

  std::vector<std::string> loaded;
  // Read by the worker, so set it before the first unit starts.
  int stepsPerUnit = 0;
  float fadeIn = 1.0f;
};

// Each test gets its own folder, bar record and run state. The run state is reset on both sides of
// a test, because an earlier finished load changes what OnEnter does.
class LoadingStateTest : public ::testing::Test {
 protected:
  LoadingStateTest() : folder_(dir_.Path()) {
    app::ResetRunState();
    g_bar = &bar_;
    // Must precede OnEnter: the panel's 'progress' child is built through this registration, which
    // is how the recording bar gets into the loading screen.
    kinds_.Register(ui::UIWidget::kKindProgress, &ui::UIManager::MakeWidget<RecordingProgressBar>);
    dir_.Write("ui/loading.ui",
               "Panel = { Name = 'loading', Children = { { Name = 'LoadingProgress', Type = 'progress' },"
               " { Name = 'Disclaimer_txt' } } }\n");
  }
  ~LoadingStateTest() override {
    // Cleared in the destructor body, before bar_ is destroyed, so a late SetProgress finds null
    // rather than a dangling pointer.
    g_bar = nullptr;
    app::ResetRunState();
  }

  void WriteUnits(const std::string& text) { dir_.Write("infos/spritelist.lua", text); }

  // Updates, letting a running unit finish between frames; the number of updates the phase took.
  int RunPhase(LoadingState& state) {
    const int phase = state.GetPhase();
    int frames = 0;
    // The frame limit turns a stuck phase into a failed expectation in the caller instead of a
    // hang. Waiting for the worker before each update makes the frame count independent of thread
    // timing, but no update happens during that wait, so units that need the main thread have
    // their own loop.
    while (state.GetPhase() == phase && frames < 1000) {
      while (state.IsWorkerBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      state.Update(0.1f);
      ++frames;
    }
    return frames;
  }

  // Declared before folder_, which is built from its path; destruction in reverse order also ends
  // folder_ first.
  TempDir dir_;
  ScopedWorkingFolder folder_;
  RecordingGraphics graphics_{1366, 768};
  BarRecord bar_;
  ScopedWidgetKinds kinds_;
};

TEST_F(LoadingStateTest, ThePhasesTakeOneFrameEachAndOneMorePerUnit) {
  WriteUnits("Sprites = { 'a/sprites.lua', 'b/sprites.lua' }\nSkins = { 'ui/skin.lua' }\n");
  FakeLoadingState state;
  EXPECT_EQ(state.GetPhase(), 0);
  state.OnEnter();
  EXPECT_EQ(state.GetPhase(), 1);
  EXPECT_EQ(RunPhase(state), 1);  // no boot pages: done on the first tick
  EXPECT_EQ(state.GetPhase(), 2);
  EXPECT_EQ(RunPhase(state), 4);  // one frame per unit, then the frame that finds none left
  EXPECT_EQ(state.GetPhase(), 3);
  // The phase number goes from 3 straight to 5 in this one update.
  EXPECT_EQ(RunPhase(state), 1);
  EXPECT_EQ(state.GetPhase(), 5);
  EXPECT_EQ(state.loaded, (std::vector<std::string>{"a/sprites.lua", "b/sprites.lua", "ui/skin.lua"}));
}

TEST_F(LoadingStateTest, TheLogAndInputLocksLiveExactlyAsLongAsTheUnitsLoad) {
  WriteUnits("Sprites = { 'a/sprites.lua' }\n");
  FakeLoadingState state;
  state.OnEnter();
  RunPhase(state);
  // No update has run in the units phase yet, so the locks are taken on entering it, before the
  // first worker starts.
  EXPECT_TRUE(Log::Instance().HasLock());
  EXPECT_TRUE(input::MouseManager::Instance().HasLock());
  EXPECT_TRUE(input::KeyboardManager::Instance().HasLock());
  RunPhase(state);
  EXPECT_FALSE(Log::Instance().HasLock());
  EXPECT_FALSE(input::MouseManager::Instance().HasLock());
  EXPECT_FALSE(input::KeyboardManager::Instance().HasLock());
}

TEST_F(LoadingStateTest, LeavingDuringTheUnitsWaitsForTheWorkerAndDropsTheLocks) {
  WriteUnits("Sprites = { 'a/sprites.lua', 'b/sprites.lua' }\n");
  FakeLoadingState state;
  state.OnEnter();
  RunPhase(state);
  state.Update(0.1f);
  // The first unit sleeps only about 2 ms and may already be done here, so the test asks for the
  // worker's existence, not whether it is busy.
  EXPECT_TRUE(state.HasWorker());
  state.OnExit();
  EXPECT_FALSE(state.HasWorker());
  EXPECT_FALSE(state.IsWorkerBusy());
  EXPECT_FALSE(Log::Instance().HasLock());
  EXPECT_FALSE(input::MouseManager::Instance().HasLock());
}

// The threads the soft-body loader ran on: its units belong to the main thread.
std::vector<std::thread::id>* g_softbodyThreads = nullptr;
void RecordSoftbodyLoad(const std::string& /*name*/) { g_softbodyThreads->push_back(std::this_thread::get_id()); }

// Installs the recording soft-body loader for a test.
class ScopedSoftbodyRecorder {
 public:
  ScopedSoftbodyRecorder() {
    // The pointer is set before the loader is installed and cleared after it is removed, so the
    // loader cannot be called through the state while the pointer is null.
    g_softbodyThreads = &threads;
    LoadingState::SetSoftbodyCacheLoader(&RecordSoftbodyLoad);
  }
  ~ScopedSoftbodyRecorder() {
    LoadingState::SetSoftbodyCacheLoader(nullptr);
    g_softbodyThreads = nullptr;
  }
  std::vector<std::thread::id> threads;
};

TEST_F(LoadingStateTest, UnitsOfMainThreadLoadersLoadThereWhileTheWorkerWaits) {
  WriteUnits("SoftbodyCache = { LoadAll = false, 'a.lua', 'b.lua' }\n");
  // Declared before the state so that it outlives it: a unit loaded while the state is being torn
  // down still has a vector to write to.
  ScopedSoftbodyRecorder recorder;
  LoadingState state(nullptr);
  state.OnEnter();
  // Only the main thread's updates move the units on: the worker waits for them.
  for (int frame = 0; frame < 5000 && state.GetPhase() < 3; ++frame) {
    state.Update(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(state.GetPhase(), 3);
  // Compares the count and the threads together: two entries, both the test's own thread.
  EXPECT_EQ(recorder.threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(LoadingStateTest, LeavingWhileTheWorkerWaitsForTheMainThreadLoadsItsUnitAndEnds) {
  WriteUnits("SoftbodyCache = { LoadAll = false, 'a.lua', 'b.lua' }\n");
  ScopedSoftbodyRecorder recorder;
  LoadingState state(nullptr);
  state.OnEnter();
  state.Update(0.1f);  // no boot pages: on to the units
  state.Update(0.1f);  // the worker of the first unit starts
  ASSERT_TRUE(state.HasWorker());
  // OnExit runs on the main thread, the one the worker is waiting for. It has to load the pending
  // unit itself, or waiting for the worker would not end.
  state.OnExit();
  EXPECT_FALSE(state.HasWorker());
  EXPECT_FALSE(state.IsWorkerBusy());
  // One entry only: 'a.lua' was pending and is loaded, 'b.lua' is not started.
  EXPECT_EQ(recorder.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(LoadingStateTest, WorkerProgressReachesTheBarOnTheMainThreadOnlyAndEndsAtOne) {
  WriteUnits("Sprites = { 'a/sprites.lua', 'b/sprites.lua', 'c/sprites.lua' }\n");
  FakeLoadingState state;
  // Three units give 600 steps against an expected 53, so the bar is pushed far past its total and
  // must still neither fall back nor end anywhere but at 1.
  state.stepsPerUnit = 200;
  state.OnEnter();
  ASSERT_NE(state.GetProgressBar(), nullptr);
  ASSERT_NE(state.GetLoadingPanel(), nullptr);
  while (state.GetPhase() < 5) RunPhase(state);
  EXPECT_FALSE(bar_.offMainThread);
  ASSERT_FALSE(bar_.values.empty());
  EXPECT_FLOAT_EQ(bar_.values.back(), 1.0f);
  // Equal neighbours are allowed, since several steps may show the same value.
  for (size_t i = 1; i < bar_.values.size(); ++i) EXPECT_GE(bar_.values[i], bar_.values[i - 1]);
}

TEST_F(LoadingStateTest, TheTotalIs53WithoutCalibrationAndTheLastRunsStepsAfterIt) {
  FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
  // Gives the state a user folder, where the first run leaves its calibration for the second. It
  // has to be in place before OnEnter.
  app.SetGameRMS(std::make_unique<GameRMS>(dir_.Path() + "/", "save.rms"));
  WriteUnits("Sprites = { 'a/sprites.lua' }\n");
  {
    FakeLoadingState first;
    // 118 steps from the unit, one after it, one when loading is done.
    first.stepsPerUnit = 118;
    first.OnEnter();
    EXPECT_EQ(first.GetTotalSteps(), 53);
    while (first.GetPhase() < 5) RunPhase(first);
    EXPECT_FLOAT_EQ(bar_.values.back(), 1.0f);
  }
  FakeLoadingState second;
  second.OnEnter();
  // 118 + 1 + 1 = 120, the first run's count. The second state reports no steps from its units, so
  // the number can only come from that run.
  EXPECT_EQ(second.GetTotalSteps(), 120);
}

TEST_F(LoadingStateTest, TheCalibrationFileIsReadAsDataOnly) {
  // Zero stands for no usable calibration: negative, fractional, string and out-of-range values
  // all give it. The chunks calling os, io or dofile must fail before their assignment to Loading
  // counts. The last two need limits on running time and memory: one loops forever, the other
  // doubles a string 40 times, to 2^40 characters.
  const struct {
    const char* text;
    int units;
  } cases[] = {
      {"Loading = { Units = 77 }", 77},
      {"Loading = { Units = 0 }", 0},
      {"Loading = { Units = -5 }", 0},
      {"Loading = { Units = 2.5 }", 0},
      {"Loading = { Units = '12' }", 0},
      {"Loading = { Units = 1e12 }", 0},
      {"Loading = 12", 0},
      {"Loading = {", 0},
      {"os.execute('touch escaped') Loading = { Units = 5 }", 0},
      {"io.open('escaped', 'w') Loading = { Units = 5 }", 0},
      {"dofile('x.lua') Loading = { Units = 5 }", 0},
      {"while true do end", 0},
      {"local s = 'x' for i = 1, 40 do s = s .. s end Loading = { Units = 5 }", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadLoadingCalibration(dir_.Write("loading.lua", c.text)), c.units);
  }
  EXPECT_EQ(ReadFileBytes(dir_.File("escaped")), "");
  EXPECT_EQ(ReadLoadingCalibration(dir_.File("none.lua")), 0);
  ASSERT_TRUE(WriteLoadingCalibration(dir_.File("loading.lua"), 120));
  EXPECT_EQ(ReadLoadingCalibration(dir_.File("loading.lua")), 120);
}

// The calibration lives in the user folder, which holds text; Lua 5.1 would run bytecode there
// unverified.
TEST_F(LoadingStateTest, APrecompiledCalibrationFileIsRefused) {
  luaplus::LuaState* lua = luaplus::LuaState::Create(true);
  ASSERT_TRUE(lua->DoString("B = string.dump(loadstring('Loading = { Units = 9 }'))"));
  const luaplus::LuaObject dumped = lua->GetGlobal("B");
  // The length is passed because bytecode contains zero bytes, at which a plain C string would
  // end. The copy is made before Destroy, since the Lua state owns the original.
  const std::string bytecode(dumped.GetString(), dumped.GetStringLength());
  luaplus::LuaState::Destroy(lua);
  // Precompiled Lua chunks begin with the escape character; this confirms that the test really
  // holds one before the refusal is checked.
  ASSERT_EQ(bytecode[0], '\033');
  LogCapture log;
  const std::string path = dir_.Write("loading.lua", bytecode);
  EXPECT_EQ(ReadLoadingCalibration(path), 0);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Refusing the loading calibration in " + path + ": it is precompiled"));
  // The same table as text is read.
  EXPECT_EQ(ReadLoadingCalibration(dir_.Write("loading.lua", "Loading = { Units = 9 }")), 9);
}

TEST_F(LoadingStateTest, ScriptsEntriesSplitIntoFolderAndExtension) {
  // Accepted entries name an extension after a slash, a backslash or in brackets; a leading slash,
  // the star and the dot are dropped. Without an extension the entry is refused, as with 'a/b/c'
  // and 'scripts/'.
  const struct {
    const char* entry;
    bool ok;
    const char* folder;
    const char* extension;
  } cases[] = {
      {"scripts/*.lua", true, "scripts", "lua"},
      {"scripts[lua]", true, "scripts", "lua"},
      {"scripts\\.luac", true, "scripts", "luac"},
      {"/scripts[*.lua]", true, "scripts", "lua"},
      {"scripts", false, "", ""},
      {"a/b/c", false, "", ""},
      {"scripts/", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string folder, extension;
    EXPECT_EQ(SplitScriptsEntry(c.entry, &folder, &extension), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(extension, c.extension);
  }
}

TEST_F(LoadingStateTest, AScriptsEntryOfAFolderAloneWarnsAndLoadsNothing) {
  LogCapture log;
  LoadingState state(nullptr);
  state.LoadUnit({"scripts", LoadingUnit::kScripts});
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Failed to load spritelist Scripts entry 'scripts' !!"));
}

using Units = std::vector<std::pair<std::string, int>>;

// Turns units into pairs that gtest can compare and print, with the kind as a plain number.
Units Flatten(const std::vector<LoadingUnit>& units) {
  Units out;
  for (const LoadingUnit& unit : units) out.emplace_back(unit.name, unit.kind);
  return out;
}

TEST_F(LoadingStateTest, TheUnitFileGivesUnitsInOrder) {
  // Units come back in ascending kind, whatever the order in the text: the last row lists
  // Particles first, yet Skins (1) lead and Particles (5) end. Empty names and repeats ignoring
  // case are dropped, the first spelling staying. SpritesCE counts only with ce set. An empty
  // table can still give a unit: '_all', '_default' or, for Bipeds, one with an empty name.
  const struct {
    const char* text;
    bool ce;
    Units units;
  } cases[] = {
      {"Masks = { LoadAll = false, 'rooms', 'items' }", false, {{"rooms", 6}, {"items", 6}}},
      {"Masks = {}", false, {{"_all", 6}}},
      {"SoftbodyCache = {}", false, {{"_default", 7}}},
      {"Bipeds = {}", false, {{"", 2}}},
      {"Bipeds = { LoadMegaPak = false }", false, {}},
      {"Sprites = { 'a.lua', 'A.LUA', '' } SpritesCE = { 'ce.lua', 'a.lua' }", false, {{"a.lua", 0}}},
      {"Sprites = { 'a.lua' } SpritesCE = { 'ce.lua', 'a.lua' }", true, {{"a.lua", 0}, {"ce.lua", 0}}},
      {"Particles = { 'p' } Scripts = { 's/*.lua' } SpriteBin = { 'b.bin' } Skins = { 'k' }", false,
       {{"k", 1}, {"b.bin", 3}, {"s/*.lua", 4}, {"p", 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteUnits(c.text);
    EXPECT_EQ(Flatten(ReadLoadingUnits("infos/spritelist.lua", c.ce, nullptr)), c.units);
  }
}

TEST_F(LoadingStateTest, FoundSpriteFoldersAndListedFilesMergeIgnoringCase) {
  dir_.Write("Pack/sprites.lua", "Sprites = {}\n");
  dir_.Write("empty/other.lua", "\n");
  // 'pack/SPRITES.lua' matches the found 'Pack/sprites.lua' and keeps the spelling on disk.
  // 'ui/sprites.lua' does not exist here but is still returned, so listed files are not checked at
  // this point.
  WriteUnits("Config = { FindSprites = true } Sprites = { 'pack/SPRITES.lua', 'ui/sprites.lua' }");
  EXPECT_EQ(Flatten(ReadLoadingUnits("infos/spritelist.lua", false, nullptr)),
            (Units{{"Pack/sprites.lua", 0}, {"ui/sprites.lua", 0}}));
  // A unit stays when the filter returns true. This one refuses kind 0, the kind of Sprites
  // entries, so both units go and the list is empty.
  auto noSkins = [](const std::string&, int kind) { return kind != 0; };
  EXPECT_TRUE(ReadLoadingUnits("infos/spritelist.lua", false, noSkins).empty());
}

TEST_F(LoadingStateTest, AMissingUnitFileWarnsTwiceAndEndsThePhase) {
  LogCapture log;
  FakeLoadingState state;
  state.OnEnter();
  // This runs only the boot phase, and both warnings are already there afterwards: the unit file
  // is read by the time phase 2 begins. The next update finds no unit and moves on.
  RunPhase(state);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Error loading script infos/spritelist.lua"));
  EXPECT_TRUE(log.Contains(MSG_WARNING, "No sprite files to load from infos/spritelist.lua!!"));
  EXPECT_EQ(RunPhase(state), 1);
  EXPECT_EQ(state.GetPhase(), 3);
}

TEST_F(LoadingStateTest, EnteringAgainAfterTheEndDoesNotReplayTheBootPages) {
  dir_.Write("distro/distro.lua", "Pages = { { Image = 'distro/logo.png' } }\n");
  graphics_.AddImage("distro/logo.png", 64, 64);
  FakeLoadingState state;
  state.OnEnter();
  EXPECT_NE(state.GetBootLoader(), nullptr);
  while (state.GetPhase() < 5) RunPhase(state);
  state.OnExit();
  // A state that has reached the end stays in phase 5 on entry instead of returning to phase 1,
  // and creates no boot loader.
  state.OnEnter();
  EXPECT_EQ(state.GetPhase(), 5);
  EXPECT_EQ(state.GetBootLoader(), nullptr);
}

TEST_F(LoadingStateTest, TheFadeInQuadIsDrawnOnlyWithAFadeInTime) {
  for (const float fadeIn : {1.0f, 0.0f, -1.0f}) {
    SCOPED_TRACE(fadeIn);
    FakeLoadingState state;
    state.fadeIn = fadeIn;
    state.OnEnter();
    RunPhase(state);
    ASSERT_EQ(state.GetPhase(), 2);
    graphics_.Clear();
    // Drawn before any update in phase 2, so the fade is still at its start: with a time of 1.0
    // the quad is fully opaque black, 0xFF000000. Zero and negative times draw nothing.
    state.RenderOverUI();
    EXPECT_EQ(graphics_.Draws().size(), fadeIn > 0.0f ? 1u : 0u);
    if (fadeIn > 0.0f) {
      EXPECT_EQ(graphics_.Draws().front().vertices.front().colour, 0xFF000000u);
    }
    // Leaves phase 2 properly, which drops the log and input locks before the next round enters a
    // new state.
    state.OnExit();
  }
}

TEST_F(LoadingStateTest, TheApplicationStartsInTheLoadingState) {
  FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
  GameFlowManager& flow = GameFlowManager::Instance();
  app.CreateLoadingState();
  // The state is only pending here; no update of the flow has made it current.
  ASSERT_NE(flow.GetPendingState(), nullptr);
  EXPECT_EQ(flow.GetPendingState()->GetName(), "loading");
  EXPECT_NE(dynamic_cast<LoadingState*>(flow.GetPendingState()), nullptr);
  // The manager is a shared instance that outlives this test, so it is shut down here while the
  // application still exists.
  flow.Shutdown();
}

}  // namespace
}  // namespace gameflow
