// The hidden-object game state's developer tools: the save-level, editor and debug keys, the
// key bindings, the debug-menu entries, the log reports and screenshots.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "core/file_io.h"
#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/hint_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/input/hom_key_bindings.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/dev/debug_menu.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "vfx/effects/vfx_partgrid.h"

namespace {

using hom::HOMPopupManager;

// The length of one simulated frame, in the same unit as the movement counter that the grid test
// counts down from 10. One frame with the grid editor open must therefore leave 9.9.
constexpr float kDevFrame = 0.1f;
// Letter keys are passed as capital character codes ('X' arrives as 88), so they do not clash with
// 112 and 116, which are also the codes of small 'p' and 't'. A test that passed one of those
// small letters would press a function key instead.
constexpr int kF1 = 112;
constexpr int kF5 = 116;

// A room whose Load notes "room load <name>" and, while the options say so, loads the layout
// "hall_layout", noting "layout <path>" when it loaded.
class EditorRoom : public JournalRoom {
 public:
  // The layout switch is held by reference, not copied, so a room that already exists follows a
  // later change of the option the next time it loads. The journal and the options must outlive
  // the room.
  EditorRoom(StateJournal& journal, const bool& withLayout)
      : JournalRoom(journal, "editor"), journal_(journal), withLayout_(withLayout) {}
  bool Load(const std::string& name) override {
    journal_.push_back("room load " + name);
    // The layout is loaded before the journal asks for its name, because the noted path comes from
    // the layout itself: "hall_layout" is noted as "layouts/hall_layout.lua". With the switch off,
    // the second note appears only if the room already has a layout.
    if (withLayout_) LoadLayout("hall_layout");
    if (GetLayout()) journal_.push_back("layout " + GetLayout()->GetName());
    return true;
  }

 private:
  StateJournal& journal_;
  const bool& withLayout_;
};

// Developer mode on; the debug menus are the test's to switch.
class DeveloperOptions : public GameStateOptions {
 public:
  explicit DeveloperOptions(StateJournal& journal) : GameStateOptions(journal), journal_(journal) {}
  // Each room gets a reference to the member roomLayouts, which ties it to this options object for
  // as long as the room lives.
  std::unique_ptr<hom::HOMRoom> CreateRoom() override { return std::make_unique<EditorRoom>(journal_, roomLayouts); }
  // Tests clear the flag after entry and expect the very next key press to behave differently, so
  // the answer has to come from the current value of the field.
  bool IsDeveloperMode() override { return developer; }
  bool ShowsDebugMenus() override { return debugMenus; }

  bool developer = true;
  // Off by default, so most tests run without the state's menu entries. A test that needs them
  // sets this before Enter, since the entries are added on entry.
  bool debugMenus = false;
  bool roomLayouts = true;

 private:
  StateJournal& journal_;
};

// A recording state whose optional features are plain switches. The two screenshot hooks write to
// the shared journal, so a test can see in which frame a screenshot was taken and in which it
// ended.
class DeveloperState : public RecordingGameState {
 public:
  explicit DeveloperState(StateJournal& journal) : RecordingGameState(journal), journal_(journal) {}
  bool UsesKeyBindings() override { return keyBindings; }
  bool SupportsRoomRun() override { return roomRun; }
  void OnScreenshotTaken(const std::string& fileName) override { journal_.push_back("taken " + fileName); }
  void OnScreenshotDone() override { journal_.push_back("screenshot done"); }

  // Set this before Enter: the bindings are expected to be there after entry and to be gone again
  // after exit.
  bool keyBindings = false;
  bool roomRun = false;

 private:
  StateJournal& journal_;
};

// The state "game", current in the game flow, entered in the room "hall" (its layout
// "hall_layout") with input free, an overlay over it that takes no keys (its calls go to the
// same journal), the developer tools installed and no modifier held.
class HOMGameStateDevTest : public DataTableTest {
 protected:
  // The singletons are reset first, because they live across tests and a leftover popup or binding
  // would change which keys get through. The room is chosen last, once its record and layout files
  // exist, and the state is not entered yet: a test may still change options before it calls
  // Enter.
  HOMGameStateDevTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMKeyBindings::Instance().Reset();
    auto tools = std::make_unique<FakeDevTools>(journal_);
    // The plain pointer is taken before the move, since ownership goes to the installed tools. It
    // lets a test set error counts on the fake, and must not be used once other tools are
    // installed.
    tools_ = tools.get();
    hom::HOMDevTools::Install(std::move(tools));
    // The room's layout holds the waypoint 1, the one named after the room the waypoint 2.
    data_.Write("layouts/hall_layout.lua", "Waypoints = { { UID = 1 } }");
    // The two files differ in their waypoint number, so a test can tell which one was loaded: 1
    // means the record's Layout was used, 2 means its Name was.
    data_.Write("layouts/hall.lua", "Waypoints = { { UID = 2 } }");
    // The flow's entry is a fake of its own; it shares just the name "game" with the state under
    // test. The key binding tests look their bindings up under that same name.
    gameflow::GameFlowManager::Instance().AddState("game", std::make_unique<FakeGameState>(&trace_));
    gameflow::GameFlowManager::Instance().JumpToState("game");
    state_->SetName("game");
    state_->records["hall"].Name = "hall";
    state_->records["hall"].Layout = "hall_layout";
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  }

  // The state leaves and is destroyed before the singletons are reset, so its exit still finds the
  // managers it registered with. The inside_ flag prevents a second OnExit when the test has
  // already called Exit.
  ~HOMGameStateDevTest() override {
    if (inside_) state_->OnExit();
    state_.reset();
    SDL_SetModState(KMOD_NONE);
    // A screenshot without the interface switches it off, and a test may end before the frame that
    // brings it back. Later tests would then start with a hidden interface.
    ui::UIManager::Instance().SetUIActive(true);
    // The debug menu is shared by all tests, so categories are removed by name. A new category
    // used by the state has to be added here as well as in the entry and exit test.
    for (const char* category : {"System", "Goals and hints", "Data Tests", "Achievements"}) {
      dd::DebugMenu::Instance().RemoveCategory(category);
    }
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMKeyBindings::Instance().Reset();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMDevTools::Reset();
    HOMGameState::ResetGlobals();
  }

  // Enters the state, queues the overlay and runs one frame before clearing the journal and the
  // log. What a test reads afterwards therefore comes from its own steps and not from the entry.
  // Options that matter on entry must be set before this call.
  void Enter() {
    state_->OnEnter();
    inside_ = true;
    auto overlay = std::make_unique<FakeOverlay>("over", hom::kOverlayMinigame, &journal_);
    overlay->answers.pausesGame = false;
    // The overlay notes "over Key" but does not take the key. That note is the sign PassesThrough
    // looks for, and the state can go on to handle the key itself.
    overlay->answers.takesInput = false;
    HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
    state_->Update(kDevFrame);
    journal_.clear();
    log_.Clear();
  }

  void Exit() {
    state_->OnExit();
    inside_ = false;
  }

  // A press of the key with the modifiers held; what reached the journal.
  StateJournal Press(int key, SDL_Keymod held) {
    // The journal is cleared first and returned as a copy, so the result holds this press alone
    // and stays unchanged when later steps write to the journal. The modifiers are set through SDL
    // because the key state passed on has no field filled with them here; they are released again
    // so that the next press starts without any.
    journal_.clear();
    SDL_SetModState(held);
    state_->OnKeyDown(input::KeyState{key, true, true, 0.0f});
    SDL_SetModState(KMOD_NONE);
    return journal_;
  }

  // Whether the key pressed with the modifiers reached the popups (the rest of the routing).
  bool PassesThrough(int key, SDL_Keymod held) {
    // True does not mean that the state ignored the key. Opening an editor, for example, notes
    // "over Key" first and then acts, so tests of an ignored key also check the state afterwards.
    const StateJournal seen = Press(key, held);
    return std::find(seen.begin(), seen.end(), "over Key") != seen.end();
  }

  std::vector<std::string> MenuLabels(const std::string& category) const {
    std::vector<std::string> labels;
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      // The menu's own exit entry is left out, as it can stand in a category beside the state's
      // entries and would make an otherwise empty category look filled.
      if (item->category == category && item->label != dd::DebugMenu::kExitLabel) labels.push_back(item->label);
    }
    return labels;
  }

  // Declared ahead of the options and the state because both are constructed with a reference to
  // it. Members are destroyed in reverse order, so the journal also outlives them.
  StateJournal journal_;
  FlowTrace trace_;
  DeveloperOptions options_{journal_};
  FakeDevTools* tools_ = nullptr;
  std::unique_ptr<DeveloperState> state_ = std::make_unique<DeveloperState>(journal_);
  bool inside_ = false;
};

// ---- keys ----

TEST_F(HOMGameStateDevTest, CtrlAltDigitsSetTheSaveLevelsInDeveloperModeAndOtherChordsPassThrough) {
  Enter();
  const struct {
    int key;
    int level;
    const char* message;
  } cases[] = {
      {'1', 0, "Save level set to default"},
      {'2', 1, "Save level set to per main room load"},
      {'3', 2, "Save level set to per room load"},
      {'4', 3, "Save level set to minigame completion mode"},
      {'5', 4, "Save level set to per inventory mode"},
      {'6', 5, "Save level set to paranoid mode"},
  };
  // Each digit sets the level one below it: '1' gives level 0 and '6' gives level 5. The log is
  // cleared per round so that a message from an earlier digit cannot satisfy the check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_.Clear();
    EXPECT_FALSE(PassesThrough(c.key, static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT)));
    EXPECT_EQ(HOMGameState::GetSaveLevel(), c.level);
    EXPECT_TRUE(log_.Contains(MSG_COMMENT, c.message));
  }
  // A known level is set after the loop left level 5 behind. The chords that follow must pass
  // through and leave this value as it is.
  HOMGameState::SetSaveLevel(HOMGameState::kSavePerMainRoom);
  EXPECT_TRUE(PassesThrough('1', KMOD_LCTRL));
  EXPECT_TRUE(PassesThrough('7', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT)));
  EXPECT_EQ(HOMGameState::GetSaveLevel(), HOMGameState::kSavePerMainRoom);
  // Outside developer mode the chord is not taken either.
  options_.developer = false;
  EXPECT_TRUE(PassesThrough('1', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT)));
  EXPECT_EQ(HOMGameState::GetSaveLevel(), HOMGameState::kSavePerMainRoom);
}

TEST_F(HOMGameStateDevTest, TheDebugKeyTogglesDebugRenderingInDeveloperModeAndTheCheatKeyIsNeverTaken) {
  Enter();
  // PassesThrough presses the key as well as reporting on it, so these two calls switch debug
  // rendering on and then off again.
  EXPECT_FALSE(PassesThrough('D', KMOD_NONE));
  EXPECT_TRUE(state_->IsDebugRendering());
  EXPECT_FALSE(PassesThrough('D', KMOD_NONE));
  EXPECT_FALSE(state_->IsDebugRendering());
  EXPECT_TRUE(PassesThrough('C', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT)));
  options_.developer = false;
  EXPECT_TRUE(PassesThrough('D', KMOD_NONE));
  // Rendering was off before this press, so a toggle that ignored the developer option would show
  // up as true here.
  EXPECT_FALSE(state_->IsDebugRendering());
}

TEST_F(HOMGameStateDevTest, TheEditorKeyOpensTheLayoutEditorOnTheRoomAndClosesItReloadingTheRoomsLayout) {
  Enter();
  // The exact order matters: the popups see the key first, the room is loaded next, and the editor
  // opens last, when there is a layout to work on.
  EXPECT_EQ(Press(kF1, KMOD_NONE), (StateJournal{"over Key", "room load hall", "layout layouts/hall_layout.lua",
                                                "open layout editor"}));
  EXPECT_TRUE(state_->IsLayoutEditorOpen());
  ASSERT_NE(state_->GetEditedLayout(), nullptr);
  // Waypoint 1 shows that the edited layout came from the record's Layout and not from the file
  // named after the room.
  EXPECT_NE(state_->GetEditedLayout()->FindWaypoint(1), nullptr);
  EXPECT_NE(state_->GetEditedLayout()->GetEditor(), nullptr);
  EXPECT_TRUE(state_->IsBlocked());
  // While open the editor takes the other keys and runs in place of the room.
  EXPECT_EQ(Press('X', KMOD_NONE), (StateJournal{"layout editor key 88"}));
  journal_.clear();
  state_->Update(kDevFrame);
  // Entries are counted instead of comparing the whole journal, because other parts of the frame
  // may write to it too. The room's own update must be missing while the editor runs.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "layout editor update"), 1);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "update hall"), 0);
  // The second press closes the editor; the room reloads its own layout, saved meanwhile.
  data_.Write("layouts/hall_layout.lua", "Waypoints = { { UID = 7 } }");
  // There is no "over Key" this time: with the editor open, the closing key is handled before the
  // popups get it.
  EXPECT_EQ(Press(kF1, KMOD_NONE), (StateJournal{"layout editor closed"}));
  EXPECT_FALSE(state_->IsLayoutEditorOpen());
  ASSERT_NE(state_->GetRoom()->GetLayout(), nullptr);
  // Waypoint 7 exists only in the file written while the editor was open, so finding it proves
  // that the layout was read again from disk.
  EXPECT_NE(state_->GetRoom()->GetLayout()->FindWaypoint(7), nullptr);
  // The layout just edited is still there right after closing; its deletion is left to the
  // following frame. Code that runs on the closing key press can still reach it.
  ASSERT_NE(state_->GetEditedLayout(), nullptr);
  // The next frame deletes the edited layout.
  state_->Update(kDevFrame);
  EXPECT_EQ(state_->GetEditedLayout(), nullptr);
  state_->Update(kDevFrame);
  EXPECT_EQ(state_->GetInputBlock(), HOMGameState::InputBlock::kFree);
}

TEST_F(HOMGameStateDevTest, ARoomWithoutALayoutGetsANewOneLoadedFromItsRecordsName) {
  // Set before Enter, so that the room loaded on entry has no layout either. The press then notes
  // the room load without a layout line.
  options_.roomLayouts = false;
  Enter();
  EXPECT_EQ(Press(kF1, KMOD_NONE),
            (StateJournal{"over Key", "room load hall", "open layout editor"}));
  ASSERT_NE(state_->GetEditedLayout(), nullptr);
  // The path is built from the record's Name, "hall", although the record also has a Layout,
  // "hall_layout". Waypoint 2 confirms that the content came from the matching file.
  EXPECT_EQ(state_->GetEditedLayout()->GetName(), "layouts/hall.lua");
  EXPECT_NE(state_->GetEditedLayout()->FindWaypoint(2), nullptr);
  // The room's own layout is another one: closing reloads nothing.
  EXPECT_EQ(Press(kF1, KMOD_NONE), (StateJournal{"layout editor closed"}));
}

TEST_F(HOMGameStateDevTest, WithoutDeveloperToolsOrEditorsTheEditorKeysDoNothing) {
  // Replaces the fake tools with none before entry, while developer mode stays on. The keys must
  // then pass on to the popups and leave no editor open.
  hom::HOMDevTools::Install(nullptr);
  Enter();
  EXPECT_TRUE(PassesThrough(kF1, KMOD_NONE));
  EXPECT_FALSE(state_->IsLayoutEditorOpen());
  // The failed opening must not leave an additional room on the manager's stack; the one entered
  // with "hall" is the whole stack.
  EXPECT_EQ(hom::HOMRoomManager::Instance().GetStackSize(), 1u);
  EXPECT_TRUE(PassesThrough(kF5, KMOD_NONE));
  EXPECT_FALSE(state_->IsGridEditorOpen());
}

TEST_F(HOMGameStateDevTest, F5TogglesTheGridEditorWhichTakesTheOtherKeysMeanwhile) {
  Enter();
  EXPECT_EQ(Press(kF5, KMOD_NONE), (StateJournal{"over Key", "open grid editor"}));
  EXPECT_TRUE(state_->IsGridEditorOpen());
  // 'Q' is 81 in the journal. The exact comparison also shows that the overlay did not see the
  // key, since "over Key" would stand beside it.
  EXPECT_EQ(Press('Q', KMOD_NONE), (StateJournal{"grid editor key 81"}));
  EXPECT_EQ(Press(kF5, KMOD_NONE), (StateJournal{"grid editor closed"}));
  EXPECT_FALSE(state_->IsGridEditorOpen());
  // Editors stay shut outside developer mode.
  options_.developer = false;
  EXPECT_TRUE(PassesThrough(kF5, KMOD_NONE));
  EXPECT_FALSE(state_->IsGridEditorOpen());
}

TEST_F(HOMGameStateDevTest, TheStatesEffectGridsRunOnlyWhileTheGridEditorIsOpen) {
  Enter();
  vfx::VFXGridSet& grids = state_->GetGridSet();
  EXPECT_EQ(grids.GetGridCount(), 0) << "made empty with the state";
  vfx::VFXPartGrid* grid = grids.AddGrid();
  // A counter of 10 makes running time visible: it stays at 10 while the editor is closed and
  // drops by one frame length, to 9.9, during the single frame with the editor open.
  grid->GetMovement() = math::Counter(10.0f);
  grid->AddLine(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.1f), vfx::LineJoin::kAppend);
  state_->Update(kDevFrame);
  // Compared exactly because nothing may have been subtracted yet. The later checks allow for
  // rounding, as they follow a subtraction.
  EXPECT_EQ(grid->GetMovement().remaining, 10.0f);
  Press(kF5, KMOD_NONE);
  state_->Update(kDevFrame);
  EXPECT_FLOAT_EQ(grid->GetMovement().remaining, 10.0f - kDevFrame);
  Press(kF5, KMOD_NONE);
  state_->Update(kDevFrame);
  EXPECT_FLOAT_EQ(grid->GetMovement().remaining, 10.0f - kDevFrame);
}

// Feeds one event of each kind through the state and compares the whole journal. An entry from the
// room or the overlay, or an event reaching the editor twice, would break the equality.
TEST_F(HOMGameStateDevTest, AnOpenEditorTakesThePointerAndHeldKeysAndDrawsAlone) {
  Enter();
  Press(kF5, KMOD_NONE);
  input::PointerState pointer;
  pointer.position = Vec2(0.5f, 0.5f);
  const input::ButtonState left{0, true, true, -1.0f};
  journal_.clear();
  state_->OnButtonDown(left, pointer);
  state_->OnButtonHeld(left, pointer);
  state_->OnMove(Vec2(0.5f, 0.5f), Vec2(0.6f, 0.5f));
  state_->OnButtonHeld(left, pointer);
  state_->OnButtonUp(left, pointer);
  state_->OnWheel(2, pointer);
  state_->OnKeyHeld(input::KeyState{65, true, true, 0.0f});
  // Both drawing passes are called, yet the journal expects one "grid editor render" in total, so
  // the editor must draw in just one of them.
  state_->RenderUnderUI();
  state_->RenderOverUI();
  EXPECT_EQ(journal_, (StateJournal{"grid editor press", "grid editor held down", "grid editor move",
                                    "grid editor held down", "grid editor release", "grid editor wheel 2",
                                    "grid editor held 65", "grid editor render"}));
}

// ---- key bindings ----

TEST_F(HOMGameStateDevTest, TheCtrlBindingsFireOnlyForAStateThatUsesKeyBindings) {
  // The first half runs with bindings off: Ctrl+K must write no report and the binding table must
  // stay empty. The state is then left and entered again, because changing the switch while inside
  // would come too late for the entry.
  Enter();
  Press('K', KMOD_LCTRL);
  EXPECT_FALSE(log_.Contains("CURRENT STATE: "));
  EXPECT_EQ(hom::HOMKeyBindings::Instance().GetCount(), 0u);
  Exit();

  state_->keyBindings = true;
  // The probe journal and the action registry are shared between tests, so both are emptied before
  // the probe is registered. The probe must be known under "test_cheat3" before Ctrl+3 is pressed.
  ProbeJournal().clear();
  hom::HOMActionRegistry::Instance().Reset();
  hom::HOMActionFactory::Instance().Register("test_cheat3", &CreateProbeNow,
                                             hom::HOMActionFactory::Replace::kKeepFirst);
  state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  Enter();
  Press('K', KMOD_LCTRL);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "CURRENT STATE: game"));
  log_.Clear();
  Press('P', KMOD_LCTRL);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Mouse pos: ("));
  Press('P', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
  EXPECT_TRUE(state_->ShowsProfiling());
  Press('P', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
  EXPECT_FALSE(state_->ShowsProfiling());
  Press('T', KMOD_LCTRL);
  EXPECT_NE(state_->GetTutorial(), nullptr);
  Press('3', KMOD_LCTRL);
  // One press both starts and ends the action, in that order, without a frame being run in
  // between.
  EXPECT_EQ(ProbeJournal(), (StateJournal{"execute test_cheat3", "stop test_cheat3"}));
  hom::HOMKeyBindings& bindings = hom::HOMKeyBindings::Instance();
  // Find returns an index of zero or more for a binding that exists and a negative number for one
  // that does not. The digit is added to '0' to get its key code.
  for (int digit = 0; digit <= 9; ++digit) EXPECT_GE(bindings.Find('0' + digit, hom::kCtrl, "game"), 0) << digit;
  EXPECT_GE(bindings.Find('J', hom::kCtrl, "game"), 0);
  // Without an application that uses achievements there is nothing to clear.
  EXPECT_LT(bindings.Find('A', hom::kCtrl | hom::kShift, "game"), 0);
  // Leaving takes every binding back.
  Exit();
  EXPECT_EQ(bindings.GetCount(), 0u);
  hom::HOMActionFactory::Instance().Reset();
  hom::HOMActionRegistry::Instance().Reset();
}

TEST_F(HOMGameStateDevTest, ABindingCallbackWithoutAStateReportsAProgrammerErrorAndDoesNothing) {
  state_->keyBindings = true;
  Enter();
  hom::HOMKeyBindings& bindings = hom::HOMKeyBindings::Instance();
  for (int key : {'K', 'T', 'P', '5'}) {
    SCOPED_TRACE(key);
    log_.Clear();
    const int index = bindings.Find(key, hom::kCtrl, "game");
    ASSERT_GE(index, 0);
    // Calls the callback directly with no state; 5 is merely an argument. Exactly one fatal
    // assertion is expected per key, and no state report, so the check must come before any use of
    // the state.
    bindings.GetCallback(index)(nullptr, 5);
    EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
    EXPECT_FALSE(log_.Contains("CURRENT STATE: "));
  }
  // Ctrl+T normally creates a tutorial. Its absence shows that the callback did not fall back on
  // the state that is current.
  EXPECT_EQ(state_->GetTutorial(), nullptr);
}

// ---- the debug menu ----

struct MenuRow {
  std::string category;
  std::string label;
  int order;
  bool closes;
  // All four fields count, so a changed order number or a changed closing behaviour fails the test
  // as surely as a wrong label.
  bool operator==(const MenuRow& other) const {
    return category == other.category && label == other.label && order == other.order && closes == other.closes;
  }
};

// Lets the test framework print a row readably when a comparison fails, for example "System/Save
// Game/9001/closes". It must be visible beside MenuRow for the framework to find it.
std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
  return out << row.category << "/" << row.label << "/" << row.order << (row.closes ? "/closes" : "");
}

// Picks out the state's entries by their order numbers, so entries that others put in the shared
// menu do not disturb the comparison. The rows are sorted, which makes the result independent of
// the order of registration. A new entry numbered outside 9001 to 9018 would go unnoticed here.
std::vector<MenuRow> StateMenuRows() {
  std::vector<MenuRow> rows;
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    if (item->order >= 9001 && item->order <= 9018) {
      rows.push_back({item->category, item->label, item->order, item->closesMenu});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const MenuRow& a, const MenuRow& b) { return a.order < b.order; });
  return rows;
}

TEST_F(HOMGameStateDevTest, TheStatesDebugMenuEntriesLiveFromEntryToExitWhileTheOptionsShowDebugMenus) {
  Enter();
  EXPECT_TRUE(StateMenuRows().empty());
  Exit();
  options_.debugMenus = true;
  state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  Enter();
  // The numbering jumps from 9015 to 9018. The collected range covers 9016 and 9017 too, so an
  // entry with either number would make the lists differ.
  const std::vector<MenuRow> expected = {
      {"System", "Save Game", 9001, true},
      {"System", "Save Snapshot", 9002, true},
      {"System", "Take Screenshot", 9003, true},
      {"System", "Take Screenshot (No UI)", 9004, true},
      {"System", "Toggle FPS", 9005, false},
      {"System", "Toggle Profiler", 9006, false},
      {"System", "Toggle Memory Profile", 9007, false},
      {"System", "Toggle Debug Rendering", 9008, false},
      {"System", "Output Log", 9009, true},
      {"System", "Output MemLog", 9010, true},
      {"System", "Console", 9011, true},
      {"Goals and hints", "Force update global hint", 9012, true},
      {"Data Tests", "Test data", 9013, true},
      {"Data Tests", "Test assets", 9014, true},
      {"Data Tests", "Test keywords", 9015, true},
      {"Data Tests", "Run all rooms", 9018, true},
  };
  // Without an application's achievements there are no achievement entries.
  EXPECT_EQ(StateMenuRows(), expected);
  Exit();
  EXPECT_TRUE(StateMenuRows().empty());
  // Looks at the categories by name as well, which also catches a leftover entry whose order
  // number lies outside the range checked above.
  for (const char* category : {"System", "Goals and hints", "Data Tests", "Achievements"}) {
    EXPECT_EQ(MenuLabels(category), std::vector<std::string>{}) << category;
  }
}

TEST_F(HOMGameStateDevTest, TheDebugMenuEntriesRunTheirActionsOnTheState) {
  options_.debugMenus = true;
  Enter();
  // Runs the first entry with the given label, with the arguments stored in it, as a choice from
  // the menu would. It returns at once after the action; falling out of the loop means that no
  // entry matched, and fails the test.
  auto run = [](const std::string& label) {
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      if (item->label == label) {
        item->action(item->argument1, item->argument2);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << label;
  };
  run("Toggle Debug Rendering");
  EXPECT_TRUE(state_->IsDebugRendering());
  run("Toggle FPS");
  EXPECT_TRUE(state_->ShowsFrameRate());
  run("Toggle FPS");
  EXPECT_FALSE(state_->ShowsFrameRate());
  run("Take Screenshot (No UI)");
  // Phase 1 is a request waiting for its frame. The interface is already off at this point, before
  // an update has run, so that the coming frame is drawn without it.
  EXPECT_EQ(state_->GetScreenshotPhase(), 1);
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  journal_.clear();
  run("Test data");
  EXPECT_EQ(journal_, (StateJournal{"room data test"}));
  run("Output Log");
  EXPECT_TRUE(log_.Contains("CURRENT STATE: game"));
  // The run of every room is the application's task: the entry starts it.
  FlowTrace trace;
  FlowApp app;
  app.nextTask = std::make_unique<FakeTask>(&trace);
  run("Run all rooms");
  EXPECT_EQ(trace, FlowTrace{"task start"});
  EXPECT_NE(app.GetTask(), nullptr);
}

// The menu the developer key opens is drawn in the state's pass over the interface, and only
// while the options show debug menus.
TEST_F(HOMGameStateDevTest, TheOpenDebugMenuIsDrawnOverTheRoomWhileTheOptionsShowDebugMenus) {
  FontManager& fonts = FontManager::Instance();
  fonts.Insert("SmallFont", std::make_unique<RecordingFont>("SmallFont", 30));
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "debug menus shown" : "no debug menus");
    options_.debugMenus = shown;
    Enter();
    menu.Open();
    // Drawing the prints also empties the queue, so the list read below holds just what
    // RenderOverUI adds. The second call empties it again for the next round.
    fonts.RenderPrints();
    state_->RenderOverUI();
    std::vector<std::string> texts;
    for (const FontManager::PrintEntry& entry : fonts.GetPrints()) texts.push_back(entry.text);
    fonts.RenderPrints();
    // The system category's title stands for the menu as a whole. The "Data Tests" check below
    // adds that the state's own entries are drawn, not merely the menu's frame.
    const bool titled = std::find(texts.begin(), texts.end(), dd::DebugMenu::kSystemCategory) != texts.end();
    EXPECT_EQ(titled, shown);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Data Tests") != texts.end(), shown);
    menu.Close();
    Exit();
  }
  options_.debugMenus = true;
  state_->RenderOverUI();
  EXPECT_TRUE(fonts.GetPrints().empty()) << "a closed menu draws nothing";
}

// The application's developer task hears of the room the state enters with and of each room it
// changes to.
TEST_F(HOMGameStateDevTest, TheApplicationsTaskIsToldOfEveryRoomEntered) {
  FlowTrace trace;
  FlowApp app;
  app.nextTask = std::make_unique<FakeTask>(&trace);
  // The task is set up before Enter, so that it can hear of the entry room too. Its notes go to
  // the local trace, which Enter does not clear.
  app.StartServer("");
  Enter();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "task room homroom"), 1);
  state_->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  // A room change takes several frames. The limit of 200 frames turns a change that never finishes
  // into a failed assertion below instead of an endless loop.
  for (int frame = 0; frame < 200 && state_->IsChangePending(); ++frame) state_->Update(kDevFrame);
  ASSERT_FALSE(state_->IsChangePending());
  // Both rooms are reported with the same text, so the second report shows as the count going from
  // 1 to 2.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "task room homroom"), 2);
}

TEST_F(HOMGameStateDevTest, TheAssetAndKeywordChecksSummariseTheirErrorsAsBadData) {
  options_.debugMenus = true;
  Enter();
  const struct {
    int errors;
    bool reported;
  } cases[] = {{0, false}, {1, true}, {3, true}};
  // The case with three errors shows that the summary is logged once per check and not once per
  // error; with no errors it must be missing. The log is cleared in each round, or the counts
  // would add up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errors);
    tools_->assetErrors = c.errors;
    tools_->keywordErrors = c.errors;
    log_.Clear();
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      if (item->label == "Test assets" || item->label == "Test keywords") item->action(item->argument1, item->argument2);
    }
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Asset check found errors; check log"), c.reported ? 1 : 0);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Keywords check found errors; check log"), c.reported ? 1 : 0);
  }
}

// With a keyword store as the application's save store.
class HOMGameStateDevStoreTest : public HOMGameStateDevTest {
 protected:
  bool Holds(const std::string& keyword) {
    return store_.Store().TestKeywords(keyword, HOMGameRMS::KeywordMatch::All, nullptr);
  }

  ScopedKeywordStore store_;
  hom::ChapterData chapters_;
};

TEST_F(HOMGameStateDevStoreTest, ForcingTheGlobalHintSetsItsBlockingKeywordsAndMovesOnWhileHintsRemain) {
  // Two hints, each with the keyword that rules it out. Forcing an update sets that keyword, which
  // is how the current hint is made to count as done.
  std::unique_ptr<hom::GlobalHintData> hints = data_.Read<hom::GlobalHintData>(R"({
      { Hint = "find_key", ExcludeKeywords = "has_key" },
      { Hint = "open_door", ExcludeKeywords = "door_open" },
    })",
                                                                              chapters_);
  state_->SetGlobalHintTable(hints.get());
  Enter();
  state_->ForceGlobalHintUpdate();
  EXPECT_TRUE(Holds("has_key"));
  EXPECT_FALSE(Holds("door_open"));
  // The cursor moves from the first hint, 0, to the second, 1. The next call finds no further hint
  // and must leave it at 1, the last valid index of a table of two.
  EXPECT_EQ(hints->GetCursor(), 1);
  // The last hint's keywords are set; the cursor stays inside the table.
  state_->ForceGlobalHintUpdate();
  EXPECT_TRUE(Holds("door_open"));
  EXPECT_EQ(hints->GetCursor(), 1);
}

// "Save Game" writes the save; "Save Snapshot" first writes a numbered copy beside it (the
// first free "<save>_<n>"), then the save itself.
TEST_F(HOMGameStateDevStoreTest, TheSaveEntriesWriteTheStoreAndTheSnapshotANumberedCopyFirst) {
  options_.debugMenus = true;
  Enter();
  const std::string save = store_.Store().GetSavePath();
  struct SaveCase {
    const char* label;
    std::vector<std::string> written;
  };
  // The cases build on each other and must run in this order: the second snapshot is numbered 2
  // because the one before it took "_1".
  const SaveCase cases[] = {
      {"Save Game", {save}},
      {"Save Snapshot", {save + "_1", save}},
      {"Save Snapshot", {save + "_2", save}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The list of saved paths grows over the whole test. Remembering its length before the action
    // lets each round compare just the paths it added, in the order they were written.
    const size_t before = store_.SavedPaths().size();
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      if (item->label == c.label) item->action(item->argument1, item->argument2);
    }
    const std::vector<std::string> written(store_.SavedPaths().begin() + static_cast<std::ptrdiff_t>(before),
                                           store_.SavedPaths().end());
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(store_.Store().GetSavePath(), save) << "the save's own name again";
  }
}

TEST_F(HOMGameStateDevStoreTest, AnApplicationThatUsesAchievementsGetsTheBindingThatClearsThem) {
  state_->keyBindings = true;
  Enter();
  hom::HOMKeyBindings& bindings = hom::HOMKeyBindings::Instance();
  // With this fixture the binding is found, while the test without the store expects a negative
  // result for the same chord.
  EXPECT_GE(bindings.Find('A', hom::kCtrl | hom::kShift, "game"), 0);
  // The application has no achievements object: the press does nothing.
  Press('A', static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
  Exit();
  EXPECT_EQ(bindings.GetCount(), 0u);
}

// ---- reports ----

// The report lines of the log as logged: without the line end and the space the log puts
// before the level tag, which is left out.
std::vector<std::string> Texts(const LogCapture& log) {
  std::vector<std::string> texts;
  for (const LogCapture::Line& line : log.Lines()) {
    std::string text = line.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Removes one space at most. A report line that is itself a single space must survive as " ",
    // which the framing tests rely on; trimming all spaces would turn it into an empty string.
    if (!text.empty() && text.back() == ' ') text.pop_back();
    texts.push_back(text);
  }
  return texts;
}

TEST_F(HOMGameStateDevTest, DumpInfoFramesTheStateAndRoomWithoutLevelTagsAndSwitchesThemOnAgain) {
  Enter();
  // Tags are switched on beforehand, so the check at the end shows that the report put them back
  // after writing its lines without them.
  Log::Instance().SetTags(true);
  state_->DumpInfo();
  // Each frame row is 80 characters wide. The title row adds up the same way: 24 characters of "+
  // START DEBUG LOG OUTPUT", 55 spaces and the closing plus make 80.
  const std::string plus(80, '+');
  const std::string blankFrame = "+" + std::string(78, ' ') + "+";
  const std::vector<std::string> texts = Texts(log_);
  // Guards the fixed positions and iterator ranges below, which would otherwise reach past the end
  // of a short report.
  ASSERT_GE(texts.size(), 10u);
  const std::vector<std::string> opening(texts.begin(), texts.begin() + 7);
  EXPECT_EQ(opening, (std::vector<std::string>{plus, blankFrame,
                                               "+ START DEBUG LOG OUTPUT" + std::string(55, ' ') + "+", blankFrame,
                                               plus, " ", " "}));
  EXPECT_EQ(texts[7], "CURRENT STATE: game");
  EXPECT_EQ(texts[8], "STATE TYPE:    hom_game_state");
  // Searched for instead of indexed, since the number of lines between the state part and the room
  // part is not fixed by this test.
  const auto room = std::find(texts.begin(), texts.end(), "CURRENT ROOM:  hall");
  ASSERT_NE(room, texts.end());
  EXPECT_EQ(*(room + 1), "ROOM FILE:     ");
  const std::vector<std::string> closing(texts.end() - 5, texts.end());
  EXPECT_EQ(closing, (std::vector<std::string>{plus, blankFrame,
                                               "+ END DEBUG LOG OUTPUT" + std::string(57, ' ') + "+", blankFrame,
                                               plus}));
  EXPECT_TRUE(Log::Instance().GetTags());
}

TEST_F(HOMGameStateDevTest, TheMemoryReportIsFramedAndSwitchesTheTagsOnAgain) {
  Enter();
  state_->DumpMemoryReport();
  const std::vector<std::string> texts = Texts(log_);
  // The opening frame takes rows 0 to 4 with its title in row 2, followed by a blank row 5. The
  // end mirrors this: the title is third from last and the blank row sixth from last.
  ASSERT_GE(texts.size(), 14u);
  EXPECT_EQ(texts[2], "+ START MEMREPORT OUTPUT" + std::string(55, ' ') + "+");
  EXPECT_EQ(texts[5], " ");
  EXPECT_EQ(texts[texts.size() - 3], "+ END MEMREPORT OUTPUT" + std::string(57, ' ') + "+");
  EXPECT_EQ(texts[texts.size() - 6], " ");
  EXPECT_TRUE(Log::Instance().GetTags());
}

TEST_F(HOMGameStateDevTest, LogPositionInfoWritesTheMousePositionInScreenUnitsAndPixels) {
  Enter();
  const uint32_t width = g_screen.width;
  const uint32_t height = g_screen.height;
  // A width and height that differ make a mix-up of the axes visible: (0.25, 0.5) becomes 0.25 *
  // 1000 = 250 and 0.5 * 500 = 250 pixels, whereas swapped sizes would give 125 and 500.
  g_screen.width = 1000;
  g_screen.height = 500;
  input::MouseManager::Instance().MouseMove(0, Vec2(0.25f, 0.5f));
  state_->LogPositionInfo();
  // The screen size is global, so it is restored before the first assertion. An assertion that
  // ends the test early then cannot leave the changed size to later tests.
  g_screen.width = width;
  g_screen.height = height;
  const std::vector<std::string> texts = Texts(log_);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], std::string(97, '-'));
  EXPECT_EQ(texts[1], "-------------------------------------- POSITION INFO---------------------------------------------");
  EXPECT_EQ(texts[2], std::string(97, '-'));
  EXPECT_EQ(texts[3], "Mouse pos: (0.250000, 0.500000) ~ (250, 250)");
  const std::vector<std::string> closing(texts.end() - 4, texts.end());
  EXPECT_EQ(closing, (std::vector<std::string>{
                         std::string(97, '-'),
                         "------------------------------------ POSITION INFO END-------------------------------------------",
                         std::string(97, '-'), ""}));
}

// ---- screenshots ----

// A renderer the screenshot requests go to; a test writes the requested file as the renderer's
// screenshot writer would.
class ScreenshotGraphics : public RecordingGraphics {
 public:
  // Makes itself the current renderer for its lifetime and clears the pointer when destroyed, so
  // later code cannot reach a renderer that is gone.
  ScreenshotGraphics() { SetInstance(this); }
  ~ScreenshotGraphics() override { SetInstance(nullptr); }
  // Writes the file of the request made and forgets it; false when none was made.
  bool WriteRequested() {
    ScreenshotRequest* request = GetScreenshotRequest();
    if (!request) return false;
    // The request's name has no extension, so ".bmp" is added here. The file stays empty, as the
    // search for a free number needs only its existence. The path is relative and depends on the
    // working folder being set. A file that cannot be opened also gives false.
    FILE* file = fopen((request->baseName + ".bmp").c_str(), "wb");
    if (!file) return false;
    fclose(file);
    return true;
  }
};

class HOMGameStateScreenshotTest : public HOMGameStateDevTest {
 protected:
  // The order of these members matters: the working folder is set from the path of the temporary
  // one, and on destruction it is given up before that folder goes away.
  TempDir folder_;
  ScopedWorkingFolder working_{folder_.Path()};
  ScreenshotGraphics graphics_;
};

TEST_F(HOMGameStateScreenshotTest, TwoRequestsInAFrameTakeOneScreenshotUnderTheFirstFreeNumber) {
  folder_.Write("screenshots/screenshot_0.bmp", "old");
  folder_.Write("screenshots/screenshot_1.bmp", "old");
  Enter();
  // The first request hides the interface and the second does not ask for that. The second must
  // neither bring the interface back nor lead to another screenshot.
  state_->RequestScreenshot(HOMGameState::kScreenshotHideUI);
  state_->RequestScreenshot(0);
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  journal_.clear();
  state_->Update(kDevFrame);
  // Numbers 0 and 1 are taken by the files written above, so 2 is the first free one. The hook is
  // called in the frame that makes the request, before the file itself has been written.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "taken screenshots/screenshot_2.bmp"), 1);
  ASSERT_NE(graphics_.GetScreenshotRequest(), nullptr);
  EXPECT_EQ(graphics_.GetScreenshotRequest()->baseName, "screenshots/screenshot_2");
  EXPECT_EQ(graphics_.GetScreenshotRequest()->flags, 8);
  EXPECT_TRUE(graphics_.WriteRequested());
  EXPECT_EQ(ReadFileBytes(folder_.File("screenshots/screenshot_0.bmp")), "old");
  // The interface stays hidden after the requesting frame, because the renderer still has to draw
  // the picture without it.
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  // The next frame brings the interface back and ends the screenshot.
  journal_.clear();
  state_->Update(kDevFrame);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "screenshot done"), 1);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  EXPECT_EQ(state_->GetScreenshotPhase(), 0);
  // The next screenshot goes on from the number after.
  state_->RequestScreenshot(0);
  journal_.clear();
  state_->Update(kDevFrame);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "taken screenshots/screenshot_3.bmp"), 1);
}

TEST_F(HOMGameStateScreenshotTest, AScreenshotFolderThatCannotBeMadeIsReportedAndTriedAgainNextFrame) {
  // A plain file with the folder's name makes creating the folder fail.
  folder_.Write("screenshots", "a file where the folder should be");
  Enter();
  state_->RequestScreenshot(0);
  state_->Update(kDevFrame);
  state_->Update(kDevFrame);
  // Two frames give two messages, one per attempt. The phase stays at 1, so the request remains
  // pending, and nothing is passed to the renderer.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Failed to create folder 'screenshots' !!"), 2);
  EXPECT_EQ(state_->GetScreenshotPhase(), 1);
  EXPECT_EQ(graphics_.GetScreenshotRequest(), nullptr);
  // With the obstacle gone, the next frame completes the pending request without a new call. The
  // folder is new and empty, so numbering starts at 0.
  ASSERT_EQ(remove(folder_.File("screenshots").c_str()), 0);
  journal_.clear();
  state_->Update(kDevFrame);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "taken screenshots/screenshot_0.bmp"), 1);
}

// ---- the run-all-rooms seam ----

TEST_F(HOMGameStateDevTest, TheRunAllRoomsTaskMayStartOnlyOnACurrentStateThatSupportsIt) {
  // The answer is no before the state is entered and also after entry while it does not support
  // the run. The switch is then set without entering again, so the state must be asked at the time
  // of the call.
  EXPECT_FALSE(hom::CanRunAllRooms());
  Enter();
  EXPECT_FALSE(hom::CanRunAllRooms());
  state_->roomRun = true;
  EXPECT_TRUE(hom::CanRunAllRooms());
}

}  // namespace
