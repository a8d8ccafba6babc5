// The game's action keywords as a room runs them, from records of "infos/actions.lua" the tests
// write: every keyword's missing inputs, the map's question and its answers, the areas' states
// and the map button's glow, the map and locket buttons enabled once, the locket effect's
// count, the end of the game with its achievements, its play time and its end scene, the NPC
// hint and the hint button's style; and the companion in the hint button.
#include "game/mf2_actions.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "app/save/gen_string_data.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_endscene_state.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pella.h"
#include "game/mf2_popups.h"
#include "game/mf2_profile.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "game/pet/pet_data.h"
#include "graphics/texture_loading.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/data/action_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/game/pet/pet_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/panel_text.h"
#include "tests/support/probe_actions.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/ui_part_mover.h"
#include "vfx/vfx_widget_kinds.h"

namespace {

// The HUD's bottom bar with the hint, map and locket buttons and the two buttons' video glows,
// and the NPC panel.
const std::string kActionsScreen = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, { Children = {
    W("HintBtn", 0.0, 0.0, 0.05, 0.1),
    W("MapBtn", 0.7, 0.0, 0.05, 0.1),
    W("MapBtn_fx", 0.7, 0.0, 0.05, 0.1, { Type = "video" }),
    W("LocketBtn", 0.6, 0.0, 0.05, 0.1),
    W("LocketBtn_fx", 0.6, 0.0, 0.05, 0.1, { Type = "video" }),
  } }),
  W("panel_npchint", 0.7, 0.4, 0.3, 0.1, { Children = {
    W("npchint_text", 0.1, 0, 0.2, 0.1),
    W("npchint_portrait", 0, 0, 0.1, 0.1),
  } }),
} })
)");

// One list per case; the lists without Var1 are the keyword's name in lower case.
constexpr const char* kActionsTable = R"(Actions = {
  { Name = "go_map", Action = "GO_MAP" },
  { Name = "ask_map", Action = "GO_MAP", Var1 = "GO_MAP_QUESTION_TXT" },
  { Name = "go_area", Action = "GO_AREA" },
  { Name = "go_tower", Action = "GO_AREA", Var1 = "tower_area" },
  { Name = "open_area", Action = "OPEN_AREA" },
  { Name = "open_tower", Action = "OPEN_AREA", Var1 = "tower_area" },
  { Name = "open_tower_told", Action = "OPEN_AREA", Var1 = "tower_area", Var2 = "MAP_UNLOCKED_TXT" },
  { Name = "close_area", Action = "CLOSE_AREA" },
  { Name = "close_tower", Action = "CLOSE_AREA", Var1 = "tower_area", Var2 = "MAP_UNLOCKED_TXT" },
  { Name = "enable_gamemap", Action = "ENABLE_GAMEMAP" },
  { Name = "enable_locket", Action = "ENABLE_LOCKET" },
  { Name = "disable_locket", Action = "DISABLE_LOCKET" },
  { Name = "collectible_fx", Action = "COLLECTIBLE_FX" },
  { Name = "collect_coin", Action = "COLLECTIBLE_FX", Var1 = "achiev_coin" },
  { Name = "start_locket_fx", Action = "START_LOCKET_FX" },
  { Name = "stop_locket_fx", Action = "STOP_LOCKET_FX" },
  { Name = "end_game", Action = "END_GAME" },
  { Name = "the_end", Action = "END_GAME", Var1 = "no_such_ending", Var2 = "closing_words" },
  { Name = "closing_words", Action = "PROBE_NOW", Var1 = "closing" },
  { Name = "npc_hint", Action = "NPC_HINT" },
  { Name = "npc_says", Action = "NPC_HINT", Var1 = "ASK_THE_COOK_TXT", Var2 = "ui_img/cook.png" },
  { Name = "set_hint_state", Action = "SET_HINT_STATE" },
  { Name = "hint_style_2", Action = "SET_HINT_STATE", Var1 = "2" },
  { Name = "hint_style_word", Action = "SET_HINT_STATE", Var1 = "gold" },
  { Name = "hint_style_huge", Action = "SET_HINT_STATE", Var1 = "99999999999" },
  { Name = "hint_style_negative", Action = "SET_HINT_STATE", Var1 = "-3" },
  { Name = "set_pella", Action = "SET_PELLA" },
  { Name = "pella_action", Action = "PELLA_ACTION" },
})";

// The value that belongs to "tower_area" in the tests' action lists: the area tests write it, run
// a list naming that area and read the result back here. It is the slot right after the first map
// area's, so the tests depend on the order of areas in the sample's tables.
constexpr int kTowerAreaValue = profile::kFirstMapArea + 1;
// Marks a case that expects silence. Line() turns it into an empty list, so such a case fails on
// any line the actions log.
constexpr int kNoLine = -1;

// The developer mode answers as the test says.
class ActionsOptions : public hom::HOMSysOpt {
 public:
  // Read anew at each call, so a test can switch the mode between two runs of the same keyword.
  bool IsDeveloperMode() override { return developer; }
  bool developer = false;
};

// The process's action table read from the text while it lives, and afterwards from the file that
// was there again, or, in a folder that had none, from the sample game's: the process reads the
// table once, and the whole-program tests that follow play the sample with it. The file is named
// from the working folder.
class ActionTableScope {
 public:
  // The old text is read while the members are initialised, before the body overwrites the file.
  // This needs file_ declared above before_, because members are initialised in the order of their
  // declaration and TableBefore uses the name.
  explicit ActionTableScope(const std::string& text)
      : file_(hom::ActionData::Instance().Source().file), before_(TableBefore(file_)) {
    WriteText(text);
  }
  // Puts the text back and makes the process read it again, so the table in memory and the file
  // agree. The file is not removed where there was none: it stays with the sample's text, or empty
  // if RVL_SAMPLE_DATA is not set either.
  ~ActionTableScope() { WriteText(before_); }
  ActionTableScope(const ActionTableScope&) = delete;
  ActionTableScope& operator=(const ActionTableScope&) = delete;

 private:
  void WriteText(const std::string& text) const {
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // Read below finds the whole text. A named stream still open at that point could leave part of
    // it in its buffer.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    hom::ActionData::Instance().Read();
  }
  static std::string TableBefore(const std::string& file) {
    // Only asks whether the file can be opened. A file that is there but empty counts as the table
    // before and is put back empty, without a look at the sample's.
    if (std::ifstream(file)) return ReadFileBytes(file);
    const char* sample = std::getenv("RVL_SAMPLE_DATA");
    return sample ? ReadFileBytes(std::string(sample) + "/" + file) : std::string();
  }

  std::string file_;
  std::string before_;
};

// The game's keywords (and the probes) in the process's factory, run by a runner of the test's as
// a room runs its actions; gone again afterwards.
class KeywordRunner {
 public:
  // The factory belongs to the process, so the keywords stay registered for whoever uses it until
  // the destructor resets it. Only one runner of this kind should therefore live at a time.
  KeywordRunner() {
    MF2RegisterActions();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  ~KeywordRunner() {
    // Left to the member's own destruction, the runner would go after the factory was emptied.
    // Done here, actions still waiting, such as an open map question, end while their keywords are
    // still registered.
    runner_.reset();
    hom::HOMActionFactory::Instance().Reset();
  }
  KeywordRunner(const KeywordRunner&) = delete;
  KeywordRunner& operator=(const KeywordRunner&) = delete;

  // The list's actions for the item in the room (either may be null), started now; whether any
  // is left running.
  bool Run(const std::string& list, hom::HOMItem* item, hom::HOMRoom* room) {
    // A misspelt list name would make no actions and return false, which reads just like "done at
    // once". The check on the empty list keeps such a test from passing for the wrong reason.
    hom::ActionList made;
    hom::HOMActionFactory::Instance().CreateActions(made, list, room, item);
    EXPECT_FALSE(made.empty()) << list;
    bool running = false;
    for (std::unique_ptr<hom::HOMAction>& action : made) {
      // The call stands on the left of the "or" on purpose: with "running" first, the actions
      // after one that keeps running would be skipped and never started.
      running = runner_->Run(std::move(action), hom::ActionStart::kNow, hom::RoomPresence::kStaying) || running;
    }
    return running;
  }
  hom::HOMActionRunner& Runner() { return *runner_; }

 private:
  std::unique_ptr<hom::HOMActionRunner> runner_ = std::make_unique<hom::HOMActionRunner>();
};

// What the action log says: the lines written from the actions' source, as "<level> <message>".
std::vector<std::string> ActionLines(const LogCapture& log) {
  // Keeps the lines whose text names the actions' source file and cuts the message out between the
  // first "> " and the last "  [". A text ending in "mf2_actions.cpp(40)> Map already enabled
  // [x]" at level 2 becomes "2 Map already enabled". Lines of other sources are passed over, so a
  // test can compare the whole result without knowing what else was logged.
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find("\\mf2_actions.cpp(") == std::string::npos) continue;
    const size_t start = line.text.find("> ");
    const size_t end = line.text.rfind("  [");
    if (start == std::string::npos || end == std::string::npos || end < start) continue;
    lines.push_back(std::to_string(line.level) + " " + line.text.substr(start + 2, end - start - 2));
  }
  return lines;
}

// Gives the expected side of a comparison with ActionLines. As a whole list is compared, a test
// checks that the line was written exactly once and that no other came with it.
std::vector<std::string> Line(int level, const std::string& message) {
  if (level == kNoLine) return {};
  return {std::to_string(level) + " " + message};
}

// The wall clock in seconds, moved by hand. It is a global because the clock is handed over as a
// plain function, which cannot carry a fixture's member with it.
int64_t g_actionsNow = 0;
int64_t ActionsClock() { return g_actionsNow; }

// Over the sample's tables, with a player: the HUD of the screen above (not yet entered), the
// flow's states "mainmenu" (a fake, current), "map", "endscene" and "credits" (a fake), the
// achievements, item flights that only note their name and parameters, and the scene item "ring"
// in the room "hall".
class MF2ActionsTest : public GameTablesTest {
 protected:
  // The base may skip the test; then nothing below is set up, and TearDown leaves by the same
  // question. The order matters further down: the screen file is written before the HUD is first
  // asked for, and the action table before any action is made from it.
  void SetUp() override {
    GameTablesTest::SetUp();
    if (IsSkipped()) return;
    ui::UIManager::Instance().Reset();
    g_textureLoadingSuspended.dataCheck = true;
    vfx::RegisterWidgetKinds();
    Write(MF2GameUI::kRootFile, kActionsScreen);
    // The table comes before the runner and goes after it in TearDown, so the lists a test runs
    // are there for as long as actions can be made.
    table_ = std::make_unique<ActionTableScope>(kActionsTable);
    keywords_run_ = std::make_unique<KeywordRunner>();
    hom::HOMItemTransitionFactory& flights = hom::HOMItemTransitionFactory::Instance();
    for (const char* kind : {"go_map", "go_locket", "collectible"}) {
      // Replaces the flight of each kind with a plain transition that notes its kind. The kind is
      // captured by value as a pointer to a literal, so it stays valid after this loop ends. A
      // test can thus tell which flight was started without a HUD target or an animation.
      flights.Register(
          kind,
          [this, kind](hom::HOMItem* item, hom::HOMRoom* room) {
            flights_.push_back(kind);
            return std::make_unique<hom::HOMItemTransition>(item, room);
          },
          nullptr, hom::HOMItemTransitionFactory::Present::kReplace);
    }
    // The hint button's pictures end in 3 because the style test sets style 2 and the HUD adds one
    // to it.
    for (const char* sprite : {MF2GameUI::kMapOnImage, MF2GameUI::kMapOffImage, "hint_btn_off_3", "hint_btn_on_3"}) {
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(sprite, std::string("ui_img/") + sprite + ".png"));
    }
    app_.AdoptAchievements(std::make_unique<Achievements>());
    AddPlayer("ada");
    gameflow::GameFlowManager& flow = Flow();
    // Switches enter their state at once.
    flow.SetTransitions(nullptr);
    flow.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    flow.AddState(MF2MapState::kName, std::make_unique<MF2MapState>(nullptr));
    endScene_ = static_cast<MF2EndSceneState*>(
        flow.AddState(MF2EndSceneState::kName, std::make_unique<MF2EndSceneState>(nullptr)));
    flow.AddState("credits", std::make_unique<FakeGameState>(&trace_));
    // Each test starts off the map. That matters because GO_MAP declines when the map is already
    // the current state, while GO_AREA needs it to be.
    flow.JumpToState("mainmenu");
    room_.SetName("hall");
    ring_ = std::make_unique<FakeItem>(&room_);
    ring_->SetName("ring");
  }

  // Taken down from the users to the used: first the runner with its waiting actions, then the
  // flow's states, the flights, the item they point to, and last the windows and sprites. Nearly
  // everything here is a process-wide instance, so what is left over would reach the next test.
  void TearDown() override {
    if (IsSkipped()) return;
    keywords_run_.reset();
    // The game screen is entered by hand in EnterGameScreen, so it is also left by hand, but only
    // if it was entered and is still the current game state.
    if (game_ && game_->WasEntered() && HOMGameState::GetCurrent() == game_) game_->OnExit();
    Flow().Shutdown();
    // SetUp took the transitions away to make switches immediate. The flow outlives the test, so
    // it gets a fresh manager back.
    Flow().SetTransitions(std::make_unique<gameflow::TransitionManager>(Flow()));
    // The map's room is kept by the room manager once the map was entered.
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    MF2GameState::SetWallClock(nullptr);
    // The flights were made with a pointer to the ring, so they go before ring_ is reset below.
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    ring_.reset();
    MF2GameUI::ResetInstance();
    MF2MapUnlockPopup::ResetInstance();
    table_.reset();
    app_.AdoptAchievements(nullptr);
    hom::HOMPopupManager::Instance().Reset();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    g_textureLoadingSuspended.dataCheck = false;
    // The modifier state is SDL's own and outlasts the test; a Ctrl left down would act as the
    // developer's key in later tests.
    SDL_SetModState(KMOD_NONE);
  }

  static gameflow::GameFlowManager& Flow() { return gameflow::GameFlowManager::Instance(); }
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  static Achievements& TheAchievements() { return *GameApp::CurrentAchievements(); }
  bool Run(const std::string& list, hom::HOMItem* item, hom::HOMRoom* room) {
    return keywords_run_->Run(list, item, room);
  }
  bool Run(const std::string& list) { return Run(list, ring_.get(), &room_); }
  hom::HOMActionRunner& Runner() { return keywords_run_->Runner(); }
  // The popups' requests taken up, without their animations.
  static void Settle() {
    // Ten rounds give the popups one second and the widgets ten in all. Showing or hiding a popup
    // is only a request until the popup manager updates, so tests call this between asking for a
    // popup and looking at it.
    for (int frame = 0; frame < 10; ++frame) {
      Popups().Update(0.1f);
      ui::UIManager::Instance().Update(1.0f);
    }
  }
  // A popup the manager does not find counts as not shown, so this can be asked before the popup
  // was ever opened.
  static bool Shown(const char* popup) {
    const gameflow::UIPopup* found = Popups().FindPopup(popup);
    return found && found->IsVisible();
  }
  static ui::UIWidget* PopupWidget(const char* popup, const char* widget) {
    const gameflow::UIPopup* found = Popups().FindPopup(popup);
    return found ? found->FindWidget(widget) : nullptr;
  }
  static ui::UIWidget* HudWidget(const char* name) { return MF2GameUI::Instance().GetRoot()->FindWidget(name); }
  static std::string ImageOf(const char* widget) {
    // Reads the picture of the button's resting state; the glow of the map button is told by this
    // picture, on or off.
    return ui::UIWidget::GetImageName(HudWidget(widget)->GetImage(ui::UIWidget::kImageOff));
  }
  // The HUD entered, and time passed until its bar stands still.
  static void EnterHud() {
    MF2GameUI& hud = MF2GameUI::Instance();
    hud.Enter();
    for (int frame = 0; frame < 7; ++frame) hud.Update(0.1f);
  }
  // The game screen, current in the flow and entered at the wall clock's time.
  void EnterGameScreen() {
    // The clock is set before the screen is entered, because the play time booked at the end of
    // the game is counted from the entry. With the real time at entry and the test's time
    // afterwards, the difference would be meaningless.
    MF2GameState::SetWallClock(&ActionsClock);
    game_ = static_cast<MF2GameState*>(Flow().AddState(MF2GameState::kName, std::make_unique<MF2GameState>(nullptr)));
    ASSERT_NE(game_, nullptr);
    ASSERT_TRUE(game_->OnEnter());
  }
  // The keywords of the end of the game that the achievements hold.
  static std::vector<std::string> EndGameKeywords() {
    std::vector<std::string> held;
    // The result follows the order of this list, not the order in which the keywords were earned.
    // Expected lists in the tests must be written in the same order or the comparison fails.
    for (const char* keyword : {"achiev_endgame", "achiev_finish_hardcore", "achiev_nohint_chapter", "achiev_nohint_all",
                                "achiev_all_straight", "achiev_finish_6hours"}) {
      if (TheAchievements().TestKeyword(keyword)) held.push_back(keyword);
    }
    return held;
  }

  ActionsOptions options_;
  FlowTrace trace_;
  std::unique_ptr<ActionTableScope> table_;
  std::unique_ptr<KeywordRunner> keywords_run_;
  std::vector<std::string> flights_;
  hom::HOMRoom room_;
  std::unique_ptr<FakeItem> ring_;
  MF2EndSceneState* endScene_ = nullptr;
  MF2GameState* game_ = nullptr;
};

// Where a case's action runs.
enum class On { kNothing, kItemWithoutRoom, kItemInRoom };

// One row of the table test below: the profile before, the list to run and where, then the single
// log line, the profile and the flights expected afterwards. A row lists only the values it cares
// about; those it leaves out are not checked.
struct KeywordCase {
  const char* list;
  On on;
  // Profile values written before.
  std::vector<std::pair<int, int>> before;
  // The level of the one expected line, or kNoLine when the keyword must stay silent; the message
  // is then ignored.
  int level;
  const char* message;
  // Profile values expected after.
  std::vector<std::pair<int, int>> after;
  // The item flights started, as "<kind>|<parameters>".
  std::vector<std::string> flights;
};

TEST_F(MF2ActionsTest, EveryKeywordAndMissingInputLogsItsLineAndIsDoneAtOnce) {
  // Rows of one keyword belong together and show the order of its checks. ENABLE_GAMEMAP without
  // an item warns and still leaves the map value at 1, so the value is written before the item is
  // looked at; only the flight is lost. With the value already at 3 it comments, starts no flight
  // and keeps the 3 instead of writing 1.
  const KeywordCase cases[] = {
      {"go_area", On::kNothing, {}, MSG_WARNING, "Cannot go area because we don't have a valid item!!", {}, {}},
      {"go_area", On::kItemInRoom, {}, MSG_WARNING, "Cannot go area because we are not in map!!", {}, {}},
      {"open_area", On::kItemInRoom, {}, MSG_WARNING, "Open/Close area action requires Var1 to be set!!", {}, {}},
      {"close_area", On::kItemInRoom, {}, MSG_WARNING, "Open/Close area action requires Var1 to be set!!", {}, {}},
      {"enable_gamemap", On::kNothing, {}, MSG_WARNING, "Enable map action requires a valid item!!",
       {{profile::kMapEnabled, 1}}, {}},
      {"enable_gamemap", On::kItemWithoutRoom, {}, MSG_WARNING, "Enable map action requires a valid room!!",
       {{profile::kMapEnabled, 1}}, {}},
      {"enable_gamemap", On::kItemInRoom, {}, kNoLine, "", {{profile::kMapEnabled, 1}}, {"go_map|"}},
      {"enable_gamemap", On::kItemInRoom, {{profile::kMapEnabled, 3}}, MSG_COMMENT,
       "Map already enabled, ignoring another Enable Map action", {{profile::kMapEnabled, 3}}, {}},
      {"enable_locket", On::kNothing, {}, MSG_WARNING, "Enable locket action requires a valid item!!",
       {{profile::kLocketEnabled, 1}}, {}},
      {"enable_locket", On::kItemWithoutRoom, {}, MSG_WARNING, "Enable locket action requires a valid room!!",
       {{profile::kLocketEnabled, 1}}, {}},
      {"enable_locket", On::kItemInRoom, {}, kNoLine, "", {{profile::kLocketEnabled, 1}}, {"go_locket|"}},
      {"enable_locket", On::kItemInRoom, {{profile::kLocketEnabled, 1}}, MSG_COMMENT,
       "Locket already enabled, ignoring another Enable Locket action", {{profile::kLocketEnabled, 1}}, {}},
      {"disable_locket", On::kNothing, {{profile::kLocketEnabled, 2}}, kNoLine, "", {{profile::kLocketEnabled, 0}}, {}},
      {"disable_locket", On::kNothing, {}, MSG_COMMENT, "Locket already disabled, ignoring another Disable Locket action",
       {{profile::kLocketEnabled, 0}}, {}},
      {"collectible_fx", On::kNothing, {}, MSG_WARNING, "Collectible fx action requires a valid item!!", {}, {}},
      {"collectible_fx", On::kItemWithoutRoom, {}, MSG_WARNING, "Collectible fx action requires a valid room!!", {}, {}},
      {"collectible_fx", On::kItemInRoom, {}, MSG_WARNING,
       "Collectible fx action should have the actual achievement action declared in VAR1", {}, {"collectible|"}},
      {"collect_coin", On::kItemInRoom, {}, kNoLine, "", {}, {"collectible|achiev_coin"}},
      {"start_locket_fx", On::kNothing, {{profile::kLocketEffects, 2}}, kNoLine, "", {{profile::kLocketEffects, 3}}, {}},
      {"stop_locket_fx", On::kNothing, {{profile::kLocketEffects, 2}}, kNoLine, "", {{profile::kLocketEffects, 1}}, {}},
      {"stop_locket_fx", On::kNothing, {}, kNoLine, "", {{profile::kLocketEffects, 0}}, {}},
      {"end_game", On::kItemInRoom, {}, MSG_WARNING, "End game action requires Var1 to be set!!",
       {{profile::kMainFinished, 0}, {profile::kPlayTime, 0}}, {}},
      {"npc_hint", On::kItemInRoom, {}, MSG_WARNING, "NPC Hint action requires Var1 to be set!!", {}, {}},
      {"set_hint_state", On::kItemInRoom, {{profile::kHintButtonStyle, 2}}, MSG_WARNING,
       "Hint State action requires Var1 to be set!!", {{profile::kHintButtonStyle, 2}}, {}},
      {"hint_style_word", On::kItemInRoom, {{profile::kHintButtonStyle, 2}}, kNoLine, "",
       {{profile::kHintButtonStyle, 0}}, {}},
      {"set_pella", On::kItemInRoom, {}, MSG_BADDATA, "set_pella Set Pella action requires Var1 to be set!!", {}, {}},
      {"pella_action", On::kItemInRoom, {}, MSG_BADDATA, "pella_action Pella Action requires Var1 to be set!!", {}, {}},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.message);
    for (const int index : {profile::kMapEnabled, profile::kLocketEnabled, profile::kLocketEffects,
                            profile::kMainFinished, profile::kHintButtonStyle}) {
      // The rows share one player, so the values the keywords change are set to 0 first. Without
      // this, the second ENABLE_GAMEMAP row would find the map already enabled by the first and
      // log another line.
      SetProfileValue(index, 0);
    }
    for (const auto& [index, value] : c.before) SetProfileValue(index, value);
    // Cleared after the profile was prepared, so that what is compared below comes from the run
    // alone.
    log_.Clear();
    flights_.clear();
    hom::HOMItem* item = c.on == On::kNothing ? nullptr : ring_.get();
    // The room is passed only for kItemInRoom. With kItemWithoutRoom the item is given but the
    // room is null, which reaches the "valid room" warnings rather than the "valid item" ones.
    hom::HOMRoom* room = c.on == On::kItemInRoom ? &room_ : nullptr;
    EXPECT_FALSE(Run(c.list, item, room)) << "done inside Execute";
    EXPECT_EQ(ActionLines(log_), Line(c.level, c.message));
    for (const auto& [index, value] : c.after) EXPECT_EQ(GetProfileValue(index), value) << "value " << index;
    std::vector<std::string> flights;
    for (const hom::HOMItemTransition* flight : hom::HOMItemTransitionManager::Instance().GetTransitions()) {
      // Pairs each running flight with the kind noted when it was made, by position: the first
      // flight takes flights_[0], and so on. The number of entries collected so far serves as the
      // index. A flight the fakes did not make has no note, and at() throws. The coin's row gives
      // "collectible|achiev_coin", a flight without parameters ends at the bar.
      flights.push_back(flights_.at(flights.size()) + "|" + flight->GetParams());
    }
    EXPECT_EQ(flights, c.flights);
    // Ends this row's flights, so the next row's list starts empty and the positions match again.
    hom::HOMItemTransitionManager::Instance().Reset();
  }
  EXPECT_EQ(Flow().GetCurrentStateName(), "mainmenu") << "no keyword here changes the screen";
}

// The hint button's style names its pictures and the HUD adds one to it: a style beyond the
// int or below 0 is held to 0..1000 with one BADDATA line naming the action.
TEST_F(MF2ActionsTest, AHostileHintButtonStyleIsHeldToItsRangeWithOneLine) {
  // The first number is beyond a 32-bit int, whose largest value is 2147483647, so it must be
  // caught while the text is read; the second fits an int but lies below the range. They end at
  // the nearer limit, 1000 and 0.
  const struct {
    const char* action;
    int style;
    const char* line;
  } cases[] = {{"hint_style_huge", 1000, "infos/actions.lua: hint_style_huge: \"Var1\" 99999999999 is outside 0 to 1000; using 1000"},
               {"hint_style_negative", 0, "infos/actions.lua: hint_style_negative: \"Var1\" -3 is outside 0 to 1000; using 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Starts from 2, a valid style that neither case expects, so a 0 or 1000 afterwards was really
    // written by the action.
    SetProfileValue(profile::kHintButtonStyle, 2);
    log_.Clear();
    EXPECT_FALSE(Run(c.action, ring_.get(), &room_));
    EXPECT_EQ(GetProfileValue(profile::kHintButtonStyle), c.style);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
  }
}

TEST_F(MF2ActionsTest, TheMapQuestionWaitsForTheAnswerAndOnlyYesOpensTheMap) {
  // Without a question the map opens at once.
  EXPECT_FALSE(Run("go_map"));
  EXPECT_EQ(Flow().GetCurrentStateName(), MF2MapState::kName);
  // On the map it stays as it is.
  log_.Clear();
  // Run from the map itself. GO_MAP with a question gives the same warning as without one, which
  // shows that the map is checked before the question is opened.
  EXPECT_FALSE(Run("go_map"));
  EXPECT_FALSE(Run("ask_map"));
  const std::string warning = Line(MSG_WARNING, "Cannot go map because we are already in map!!").front();
  EXPECT_EQ(ActionLines(log_), (std::vector<std::string>{warning, warning})) << "with a question or without";
  EXPECT_FALSE(Shown("YesNo")) << "no question on the map";
  EXPECT_EQ(Flow().GetPendingState(), nullptr);

  struct Answer {
    const char* button;
    const char* then;
  };
  // "No" is tried before "Yes", and each round goes back to the main menu first. The second round
  // needs this as much as the first, which follows the map opened at the top of the test; on the
  // map no question would appear.
  for (const Answer& answer : {Answer{"NoWidget", "mainmenu"}, Answer{"YesWidget", MF2MapState::kName}}) {
    SCOPED_TRACE(answer.button);
    Flow().JumpToState("mainmenu");
    ASSERT_TRUE(Run("ask_map")) << "the question waits for the player";
    Settle();
    ASSERT_TRUE(Shown("YesNo"));
    EXPECT_EQ(PopupWidget("YesNo", "YesNoText")->GetSourceText(), "GO_MAP_QUESTION_TXT");
    EXPECT_EQ(PopupWidget("YesNo", "YesWidget")->GetSourceText(), "YES_TXT");
    EXPECT_EQ(PopupWidget("YesNo", "NoWidget")->GetSourceText(), "NO_TXT");
    // Ten seconds go by without an answer. The action has no time limit: it must still be pending
    // and the screen unchanged.
    Runner().UpdateRoomActions(10.0f);
    ASSERT_EQ(Runner().GetPending().size(), 1u) << "however long the player takes";
    EXPECT_EQ(Flow().GetCurrentStateName(), "mainmenu");
    // Stands in for the player's click by firing the release of the left button on the widget. The
    // action's answer is then looked at after one more update of the runner.
    PopupWidget("YesNo", answer.button)->FireEvent(ui::UIWidget::kEventLmbRelease);
    Runner().UpdateRoomActions(0.1f);
    EXPECT_TRUE(Runner().GetPending().empty()) << "done at either answer";
    EXPECT_EQ(Flow().GetCurrentStateName(), answer.then);
    // Lets the answered popup finish closing, so the next round's check for "YesNo" sees the new
    // question and not the old one.
    Settle();
  }
}

TEST_F(MF2ActionsTest, StoppedWhileTheQuestionIsOpenTheActionTakesTheQuestionAway) {
  ASSERT_TRUE(Run("ask_map"));
  Settle();
  ASSERT_TRUE(Shown("YesNo"));
  // Stops the action as leaving a room would, while its popup is open. The action has to ask for
  // the popup's hiding itself; a question left behind would have nobody to take its answer.
  Runner().StopRoomActions();
  EXPECT_TRUE(Popups().IsHidePending("yesno"));
  Settle();
  EXPECT_FALSE(Shown("YesNo"));
  // Destroys the stopped action as well. Neither the stop nor the destruction may count as a
  // "yes", so the main menu is still the current state.
  keywords_run_.reset();
  EXPECT_EQ(Flow().GetCurrentStateName(), "mainmenu");
}

TEST_F(MF2ActionsTest, AreasOnlyRiseWhenOpenedOrTravelledToAndCloseFromAnyStateWithTheGlowFollowing) {
  MF2GameUI::Instance();
  // GO_AREA works only on the map, so the map is opened first; the rows on opening and closing run
  // there too.
  EXPECT_FALSE(Run("go_map"));
  ASSERT_EQ(Flow().GetCurrentStateName(), MF2MapState::kName);
  const struct {
    const char* list;
    int before;
    int after;
    // The map button's picture expected after the run; null leaves it unchecked.
    const char* glow;
  } cases[] = {
      // Travelling leaves the glow to the map screen's own refresh.
      {"go_tower", 1, 2, nullptr},
      {"go_tower", 2, 2, nullptr},
      {"open_tower", 0, 1, MF2GameUI::kMapOnImage},
      {"open_tower", 2, 2, MF2GameUI::kMapOffImage},
      {"close_tower", 2, 0, MF2GameUI::kMapOffImage},
      {"close_tower", 1, 0, MF2GameUI::kMapOffImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " from " + std::to_string(c.before));
    SetProfileValue(kTowerAreaValue, c.before);
    // Brings the glow in line with the value just written, so a change seen below is the action's.
    // The rows show that only an area at 1 lights the button: opening from 0 gives 1 and the glow,
    // while opening at 2 keeps 2 and stays dark.
    MF2GameUI::Instance().RefreshMapGlow();
    EXPECT_FALSE(Run(c.list));
    EXPECT_EQ(GetProfileValue(kTowerAreaValue), c.after);
    if (c.glow) {
      EXPECT_EQ(ImageOf(MF2GameUI::kMapButton), c.glow);
    }
  }
  Settle();
  // CLOSE_AREA has the same Var2 text as the list run next, so the missing popup shows that
  // closing ignores the text rather than that none was given.
  EXPECT_FALSE(Shown(MF2MapUnlockPopup::kName)) << "closing tells nothing";

  // Set back to 0 so that this run really opens the area; it is the list with a message, and the
  // popup must carry that text and the tower's own picture.
  SetProfileValue(kTowerAreaValue, 0);
  EXPECT_FALSE(Run("open_tower_told"));
  Settle();
  ASSERT_TRUE(Shown(MF2MapUnlockPopup::kName));
  EXPECT_EQ(PopupWidget(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kMessageText)->GetSourceText(),
            "MAP_UNLOCKED_TXT");
  const ui::UIWidget* icon = PopupWidget(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kMapIcon);
  EXPECT_EQ(ui::UIWidget::GetImageName(icon->GetImage(ui::UIWidget::kImageOff)), "ui_img/map_unlock_tower.png");
  EXPECT_EQ(ImageOf(MF2GameUI::kMapButton), MF2GameUI::kMapOnImage);
}

TEST_F(MF2ActionsTest, TheMapIsEnabledOnceAndItsButtonZoomsInEvenWithoutAnItemToFly) {
  ui::UIWidget* button = HudWidget(MF2GameUI::kMapButton);
  SetProfileValue(profile::kMapEnabled, 0);
  SetProfileValue(profile::kEpilogueMapEnabled, 0);
  // Applies the two cleared values to the HUD. The button has to be hidden at first, or its being
  // visible later would prove nothing.
  MF2GameUI::Instance().RefreshMapButton(true);
  ASSERT_FALSE(button->IsVisible());
  // A room but no item: there is nothing to fly to the button, yet the value is set and the button
  // shown.
  EXPECT_FALSE(Run("enable_gamemap", nullptr, &room_));
  EXPECT_EQ(GetProfileValue(profile::kMapEnabled), 1);
  EXPECT_TRUE(button->IsVisible());
  ASSERT_GE(button->GetMoverCount(), 1u);
  // The zoom is looked for as the last mover, the one added most recently, because the button may
  // carry others from before.
  EXPECT_NE(dynamic_cast<vfx::UIPartZoom*>(button->GetMover(button->GetMoverCount() - 1)), nullptr);
  EXPECT_TRUE(flights_.empty());

  // The count is kept to compare after the second run. A repeated ENABLE_GAMEMAP must not zoom the
  // button again.
  const size_t movers = button->GetMoverCount();
  log_.Clear();
  EXPECT_FALSE(Run("enable_gamemap"));
  EXPECT_EQ(ActionLines(log_), Line(MSG_COMMENT, "Map already enabled, ignoring another Enable Map action"));
  EXPECT_TRUE(flights_.empty()) << "no second flight";
  EXPECT_EQ(button->GetMoverCount(), movers) << "no second zoom";

  // The epilogue keeps a map value of its own.
  HOMProfileData::Instance().GetCurrent()->SetMode("epilogue");
  // The main game's map value is still 1 from above. That the keyword works again here, with a
  // flight this time, shows that it asks the epilogue's value and not the main one.
  ASSERT_TRUE(IsEpilogueMode());
  EXPECT_FALSE(Run("enable_gamemap"));
  EXPECT_EQ(GetProfileValue(profile::kEpilogueMapEnabled), 1);
  EXPECT_EQ(flights_, std::vector<std::string>{"go_map"});
}

TEST_F(MF2ActionsTest, TheLocketGlowsAfterTheHudsNextUpdateWhileStartsOutnumberStops) {
  ui::UIWidget* glow = HudWidget(MF2GameUI::kLocketEffect);
  EnterHud();
  ASSERT_FALSE(glow->IsVisible());
  // Two starts and one stop leave a count of 1, so the glow is still due. With a plain on/off
  // flag, that one stop would have put it out.
  EXPECT_FALSE(Run("start_locket_fx"));
  EXPECT_FALSE(Run("start_locket_fx"));
  EXPECT_FALSE(Run("stop_locket_fx"));
  EXPECT_EQ(GetProfileValue(profile::kLocketEffects), 1);
  EXPECT_FALSE(glow->IsVisible()) << "the HUD applies it in its update";
  MF2GameUI::Instance().Update(0.1f);
  EXPECT_TRUE(glow->IsVisible());

  EXPECT_FALSE(Run("stop_locket_fx"));
  // The first of these two stops takes the count from 1 to 0 and the second finds it at 0 already.
  // It must stay there: at -1, the next start would only bring it back to 0 and the locket would
  // stay dark.
  EXPECT_FALSE(Run("stop_locket_fx"));
  EXPECT_EQ(GetProfileValue(profile::kLocketEffects), 0);
  MF2GameUI::Instance().Update(0.1f);
  EXPECT_FALSE(glow->IsVisible());
}

TEST_F(MF2ActionsTest, TheFirstEndOfTheGameEarnsItsAchievementsAndRunsItsActionsAndEveryOneStartsTheEndScene) {
  ProbeJournal().clear();
  // One play so far, which the "all straight" achievement asks for. Hardcore is missing from the
  // expected list because no hard difficulty is set here.
  SetProfileValue(profile::kMainPlays, 1);
  // Var2 of this list names another list, "closing_words", whose probe notes "closing" in the
  // journal. That is how the test sees that the closing actions were run.
  EXPECT_FALSE(Run("the_end"));
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"closing"});
  EXPECT_TRUE(TheAchievements().IsHeld()) << "the notices wait for the main menu";
  EXPECT_EQ(EndGameKeywords(), (std::vector<std::string>{"achiev_endgame", "achiev_nohint_chapter", "achiev_nohint_all",
                                                         "achiev_all_straight", "achiev_finish_6hours"}));
  EXPECT_EQ(GetProfileValue(profile::kMainFinished), 1);
  EXPECT_EQ(Flow().GetCurrentStateName(), MF2EndSceneState::kName) << "the end scene started";

  // A second time: nothing earned and nothing run, but the end scene again.
  for (const char* keyword : {"achiev_endgame", "achiev_nohint_chapter", "achiev_nohint_all", "achiev_all_straight",
                              "achiev_finish_6hours"}) {
    // Takes the earned keywords away again, and the hold below with them, while the finished value
    // stays at 1. Whatever the second run earned would then show up, and the finished value is
    // what marks this end as a repeated one.
    TheAchievements().DropKeyword(keyword);
  }
  TheAchievements().SetHeld(false);
  Flow().JumpToState("mainmenu");
  EXPECT_FALSE(Run("the_end"));
  EXPECT_TRUE(TakeExecutedProbes().empty());
  EXPECT_TRUE(EndGameKeywords().empty());
  EXPECT_FALSE(TheAchievements().IsHeld());
  EXPECT_EQ(Flow().GetCurrentStateName(), MF2EndSceneState::kName);
}

TEST_F(MF2ActionsTest, EachEndOfGameAchievementHoldsOnlyUnderItsCondition) {
  struct Conditions {
    const char* what;
    // Only difficulty 2 earns the hardcore keyword; the rows with 0 and 1 go without it.
    int difficulty;
    int chapterHints;
    int totalHints;
    int plays;
    // Play time before the game screen's seconds are booked, and those seconds.
    int playTime;
    // Seconds the clock moves before the end of the game, to be added to the play time. The limit
    // is 6 * 3600 = 21600: with 21590 + 10 the total is 21600 and earns nothing, with 21590 + 9 it
    // is 21599 and still counts.
    int64_t session;
    bool developerCtrl;
    std::vector<std::string> earned;
  };
  const Conditions cases[] = {
      {"hard, no hints, one straight play, fast", 2, 0, 0, 1, 100, 10, false,
       {"achiev_endgame", "achiev_finish_hardcore", "achiev_nohint_chapter", "achiev_nohint_all", "achiev_all_straight",
        "achiev_finish_6hours"}},
      {"hints used, second play, six hours booked at the end", 1, 1, 4, 2, 21590, 10, false, {"achiev_endgame"}},
      {"one second short of six hours", 0, 0, 1, 1, 21590, 9, false,
       {"achiev_endgame", "achiev_nohint_chapter", "achiev_all_straight", "achiev_finish_6hours"}},
      {"a developer holding Ctrl", 1, 3, 3, 5, 30000, 0, true,
       {"achiev_endgame", "achiev_nohint_chapter", "achiev_nohint_all", "achiev_all_straight", "achiev_finish_6hours"}},
  };
  // Any start would do, as only the difference since the screen was entered, or since the last
  // booking, is counted.
  g_actionsNow = 5000;
  EnterGameScreen();
  for (const Conditions& c : cases) {
    SCOPED_TRACE(c.what);
    TheAchievements().ClearAll();
    // Only the first end of the game earns anything, so each row has to be made a first one again.
    SetProfileValue(profile::kMainFinished, 0);
    SetProfileValue(profile::kDifficulty, c.difficulty);
    SetProfileValue(profile::kChapterHints, c.chapterHints);
    SetProfileValue(profile::kTotalHints, c.totalHints);
    SetProfileValue(profile::kMainPlays, c.plays);
    SetProfileValue(profile::kPlayTime, c.playTime);
    // The developer's shortcut is set up with both the mode and the key. In its row hints, plays
    // and time all miss their conditions and the keywords are earned regardless, except hardcore,
    // which still needs its difficulty.
    options_.developer = c.developerCtrl;
    SDL_SetModState(c.developerCtrl ? KMOD_LCTRL : KMOD_NONE);
    g_actionsNow += c.session;
    // The row before left the flow in the end scene; going back lets the next run start that scene
    // afresh.
    Flow().JumpToState("mainmenu");
    EXPECT_FALSE(Run("the_end", nullptr, nullptr));
    // Just this row's seconds are added, though the clock has kept running since the screen was
    // entered. In the second row that is 21590 + 10 = 21600, not 21610: seconds booked by the
    // first row's end are not counted twice.
    EXPECT_EQ(GetProfileValue(profile::kPlayTime), c.playTime + static_cast<int>(c.session));
    EXPECT_EQ(EndGameKeywords(), c.earned);
  }
}

TEST_F(MF2ActionsTest, TheEpilogueEarnsNoAchievementAndKeepsItsOwnFinishedValue) {
  HOMProfileData::Instance().GetCurrent()->SetMode("epilogue");
  ASSERT_TRUE(IsEpilogueMode());
  ProbeJournal().clear();
  EXPECT_FALSE(Run("the_end"));
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"closing"});
  EXPECT_TRUE(EndGameKeywords().empty());
  // The notices are held even though the epilogue earned none, so holding does not depend on an
  // achievement being won.
  EXPECT_TRUE(TheAchievements().IsHeld());
  EXPECT_EQ(GetProfileValue(profile::kEpilogueFinished), 1);
  EXPECT_EQ(GetProfileValue(profile::kMainFinished), 0);
}

TEST_F(MF2ActionsTest, WithoutAchievementsTheEndOfTheGameSaysSoAndStillFinishes) {
  // The flow, the profile and the runner are all in place; only the achievements are gone. The
  // error is logged once and everything after the achievements still has to happen: the closing
  // actions, the finished value and the end scene.
  app_.AdoptAchievements(nullptr);
  ProbeJournal().clear();
  EXPECT_FALSE(Run("the_end"));
  EXPECT_EQ(ActionLines(log_), Line(MSG_ERROR, "Failed to get achievement system on End Game action!!"));
  EXPECT_EQ(TakeExecutedProbes(), std::vector<std::string>{"closing"});
  EXPECT_EQ(GetProfileValue(profile::kMainFinished), 1);
  EXPECT_EQ(Flow().GetCurrentStateName(), MF2EndSceneState::kName);
}

TEST_F(MF2ActionsTest, TheNpcHintAndTheHintButtonsStyleReachTheHud) {
  EXPECT_FALSE(Run("npc_says"));
  EXPECT_EQ(HudWidget(MF2GameUI::kNpcHintText)->GetSourceText(), "ASK_THE_COOK_TXT");
  // Only that time is left is checked, not how much, so the hint's length can change without
  // touching this test.
  EXPECT_GT(MF2GameUI::Instance().GetNpcHintTimeLeft(), 0.0f);

  EXPECT_FALSE(Run("hint_style_2"));
  EXPECT_EQ(GetProfileValue(profile::kHintButtonStyle), 2);
  // Style 2 gives the pictures ending in 3. Both the resting and the hovering picture are checked,
  // since they are set separately.
  EXPECT_EQ(ImageOf(MF2GameUI::kHintButton), "hint_btn_off_3");
  EXPECT_EQ(ui::UIWidget::GetImageName(HudWidget(MF2GameUI::kHintButton)->GetImage(ui::UIWidget::kImageOver)),
            "hint_btn_on_3");
}

// The companion widget under a plain parent over the pet fixture's world, a save store with a
// profile, and the game's keywords run from the table the test writes.
class MF2ActionsPellaTest : public PetTest {
 protected:
  // The member initialisers below have already run here: the save store, the action table and the
  // runner are ready before the widget is made. The pet's own actions are written first for the
  // same reason, with "wave" as the one the test can tell from the default.
  MF2ActionsPellaTest() {
    Write(pet::PetActionData::kFile, R"(pet_actions = {
      { Name = "default", PlayAnimation = "default" },
      { Name = "idle", PlayAnimation = "default" },
      { Name = "wave", PlayAnimation = "wave" },
    })");
    parent_ = std::make_unique<ui::UIWidget>(nullptr, "hint_button");
    parent_->Init("hint_button", Vec2(0.1f, 0.2f), Vec2(0.2f, 0.3f));
    auto widget = std::make_unique<MF2PellaWidget>(parent_.get());
    widget->Init(MF2PellaWidget::kName, Vec2(0.0f, 0.0f), parent_->GetSize());
    // AddChild takes the bare pointer, and the release below then leaves the widget to the parent.
    // From there on widget_ only refers to it and must not be used once parent_ is gone.
    EXPECT_TRUE(parent_->AddChild(widget.get()));
    widget_ = widget.release();
  }
  // The runner goes first, so no action can reach for a widget that is being destroyed; the parent
  // takes the widget with it, and the save store goes last. The action table is put back after
  // this body, when the members are destroyed.
  ~MF2ActionsPellaTest() override {
    keywords_run_.reset();
    parent_.reset();
    store_.reset();
  }

  // The companion's name as saved in the profile. It stays empty when nothing was saved, which
  // differs from "none", the name saved after the companion was sent away.
  std::string Stored() const {
    std::string name;
    HOMGameRMS::Instance()->GetStringData().GetString(MF2PellaWidget::kSaveSet, MF2PellaWidget::kSaveKey, name, nullptr,
                                                      nullptr, 2);
    return name;
  }
  // Falls back to a word that is no action's name, so a missing pet or action shows up as a failed
  // comparison instead of a crash.
  std::string ActionName() const {
    pet::Pet* pet = widget_->GetPet();
    return pet && pet->GetAction() ? pet->GetAction()->GetName() : std::string("(none)");
  }

  std::unique_ptr<ScopedKeywordStore> store_ = std::make_unique<ScopedKeywordStore>();
  // Stands above the runner because members are made in this order and destroyed in reverse.
  ActionTableScope table_{R"(Actions = {
    { Name = "pella_on", Action = "SET_PELLA", Var1 = "pella" },
    { Name = "pella_off", Action = "SET_PELLA", Var1 = "none" },
    { Name = "pella_waves", Action = "PELLA_ACTION", Var1 = "wave" },
  })"};
  std::unique_ptr<KeywordRunner> keywords_run_ = std::make_unique<KeywordRunner>();
  std::unique_ptr<ui::UIWidget> parent_;
  MF2PellaWidget* widget_ = nullptr;
};

TEST_F(MF2ActionsPellaTest, TheCompanionComesActsAndGoesAndWithoutOneAnActionDoesNothing) {
  // Run before any companion is set: the action has to end at once and must not bring a companion
  // in by itself.
  EXPECT_FALSE(keywords_run_->Run("pella_waves", nullptr, nullptr));
  EXPECT_EQ(widget_->GetPet(), nullptr) << "no companion to act";

  EXPECT_FALSE(keywords_run_->Run("pella_on", nullptr, nullptr));
  ASSERT_NE(widget_->GetPet(), nullptr);
  EXPECT_EQ(Stored(), "pella");
  EXPECT_FALSE(keywords_run_->Run("pella_waves", nullptr, nullptr));
  EXPECT_EQ(ActionName(), "wave");

  // Var1 "none" removes the pet but is saved like any other name, so the profile records that the
  // player has no companion.
  EXPECT_FALSE(keywords_run_->Run("pella_off", nullptr, nullptr));
  EXPECT_EQ(widget_->GetPet(), nullptr);
  EXPECT_EQ(Stored(), "none");
}

TEST_F(MF2ActionsPellaTest, WithoutTheCompanionWidgetTheKeywordsDoNothing) {
  // Destroying the parent destroys the companion widget, which then no longer reports itself as
  // the current one. The keywords must cope with that null.
  parent_.reset();
  ASSERT_EQ(MF2PellaWidget::GetCurrent(), nullptr);
  EXPECT_FALSE(keywords_run_->Run("pella_on", nullptr, nullptr));
  EXPECT_FALSE(keywords_run_->Run("pella_waves", nullptr, nullptr));
  // SET_PELLA without a widget saves nothing either: the name reaches the profile only when there
  // is a widget to hold the companion.
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
