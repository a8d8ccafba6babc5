// The framework's built-in console commands over a hidden-object state that is the flow's
// current state, in the room "hall": each line runs what its command names, developer-only
// commands only in developer mode, and bad arguments do nothing or say so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_console.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"
#include "tests/vfx/biped_fixture.h"
#include "tutorial/tutorial_data.h"
#include "ui/dev/ui_notify_panel.h"
#include "ui/fonts/font_manager.h"
#include "vfx/bones/biped_instance.h"

namespace {

using hom::HOMConsole;
using hom::HOMPopupManager;

constexpr const char* kConsoleRooms = R"({ { Name = "hall", File = "hall.lua" }, { Name = "study", File = "study.lua" } })";
// The limit of 9 lies above 7, the highest count a test here reaches, so it never affects the
// expected totals.
constexpr const char* kConsoleItems = R"({ { Name = "key", MaxQuantity = 9 } })";

// Notes "<keyword> <Var1>" of each story or dialog start it stands for (then its stop).
class StartProbe : public ProbeAction {
 public:
  using ProbeAction::ProbeAction;
  // Finishes within the one call, so nothing has to be updated before the journal is read. Without
  // a record the keyword is noted with an empty argument.
  void Execute() override {
    ProbeJournal().push_back(keyword + " " + (info ? info->value1 : std::string()));
    done = true;
  }
};

std::unique_ptr<hom::HOMAction> MakeStartProbe(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<StartProbe>(target, record, room);
}

// Journal rooms and tutorials, mini-games from the catalogue, developer mode switchable.
class ConsoleOptions : public GameStateOptions {
 public:
  explicit ConsoleOptions(StateJournal& journal) : GameStateOptions(journal) {}
  // The holder gets a pointer to the catalogue in these options, not a copy, so names added later
  // are seen and the options must outlive the holder.
  std::unique_ptr<hom::HOMMinigameHolder> CreateMinigameHolder(hom::HOMRoom* room) override {
    return std::make_unique<FakeMinigameHolder>(room, &catalogue);
  }
  MinigameCatalogue catalogue;
};

class HOMConsoleCommandsTest : public ::testing::Test {
 protected:
  // Process-wide state is reset first, and the room and item tables are installed before the state
  // is sent to "hall", because rooms are looked up by name in that table. The flow manager takes
  // over the state at the end; state_ only observes it.
  HOMConsoleCommandsTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMInventory::ResetProcessState();
    hom::HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    ProbeJournal().clear();
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    // Replaces the handlers for these keywords, so a story or dialog command leaves a journal line
    // instead of starting real content.
    factory.Register("START_STORY", &MakeStartProbe, hom::HOMActionFactory::Replace::kReplace);
    factory.Register("START_DIALOG", &MakeStartProbe, hom::HOMActionFactory::Replace::kReplace);
    options_.developerMode = true;
    options_.catalogue.Add("cabinet_scene");
    auto state = std::make_unique<RecordingGameState>(journal_);
    state_ = state.get();
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    gameflow::GameFlowManager::Instance().AddState("game", std::move(state));
    gameflow::GameFlowManager::Instance().JumpToState("game");
  }
  // Runs before the members are destroyed, so the singletons let go of the tables and the
  // registered probes while these still exist. Skipping a reset would leak state into the next
  // test.
  ~HOMConsoleCommandsTest() override {
    UINotifyPanel::Instance().Stop();
    BipedInstance::SetDebugDraw(false);
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMInventory::ResetProcessState();
    hom::HOMRoom::UseRoomTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
  }

  // The result says only that the line was taken as a command. It is true for unknown names and
  // refused commands as well, so each test also has to check the effect.
  bool Type(const std::string& line) { return table_.HandleCommand(line); }

  // The order matters, since members are initialised as declared: options_ uses journal_, and both
  // tables are read through data_.
  DataFolder data_;
  LogCapture log_;
  StateJournal journal_;
  ConsoleOptions options_{journal_};
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(kConsoleRooms);
  std::unique_ptr<hom::ItemData> items_ = data_.Read<hom::ItemData>(kConsoleItems);
  RecordingGameState* state_ = nullptr;
  HOMConsole table_;
};

TEST_F(HOMConsoleCommandsTest, TheTwelveCommandsAreRegisteredWithTheTableAsUserData) {
  const struct {
    const char* name;
    HOMConsole::DeveloperOnly developerOnly;
  } commands[] = {
      {"action", HOMConsole::DeveloperOnly::kYes},  {"game", HOMConsole::DeveloperOnly::kYes},
      {"room", HOMConsole::DeveloperOnly::kYes},    {"item", HOMConsole::DeveloperOnly::kYes},
      {"story", HOMConsole::DeveloperOnly::kYes},   {"video", HOMConsole::DeveloperOnly::kYes},
      {"stream", HOMConsole::DeveloperOnly::kYes},  {"dialog", HOMConsole::DeveloperOnly::kYes},
      {"chapter", HOMConsole::DeveloperOnly::kYes}, {"debug", HOMConsole::DeveloperOnly::kNo},
      {"tutorial", HOMConsole::DeveloperOnly::kYes}, {"notify", HOMConsole::DeveloperOnly::kNo},
  };
  for (const auto& command : commands) {
    // Looked up by name, so a command missing from the table stops the test before its record is
    // used.
    const HOMConsole::CommandRecord* record = table_.FindCommand(command.name);
    ASSERT_NE(record, nullptr) << command.name;
    EXPECT_NE(record->handler, nullptr);
    EXPECT_EQ(record->userData, &table_) << command.name;
    EXPECT_EQ(record->developerOnly, command.developerOnly) << command.name;
  }
}

TEST_F(HOMConsoleCommandsTest, RoomGoesOnlyToRoomsTheTableKnows) {
  ASSERT_NE(state_->GetRoom(), nullptr);
  // The upper-case name shows that commands are matched without regard to case.
  EXPECT_TRUE(Type(":ROOM study"));
  EXPECT_EQ(state_->GetNextRoom(), "study");
  // The command only notes the next room; the change itself happens in the state's update.
  state_->Update(0.1f);
  ASSERT_NE(state_->GetRoom(), nullptr);
  EXPECT_EQ(state_->GetRoom()->GetName(), "study");
  EXPECT_TRUE(Type(":room nowhere"));
  // An unknown room leaves no request behind, so the state stays in the study.
  EXPECT_EQ(state_->GetNextRoom(), "");
}

TEST_F(HOMConsoleCommandsTest, StoriesVideosStreamsAndDialogsRunTheirStartActions) {
  const struct {
    const char* line;
    const char* ran;
  } cases[] = {
      {":story intro", "START_STORY intro"},
      {":video intro", "START_STORY intro[video]"},
      {":stream intro", "START_STORY intro[stream]"},
      {":dialog steward", "START_DIALOG steward"},
  };
  for (const auto& c : cases) {
    ProbeJournal().clear();
    EXPECT_TRUE(Type(c.line));
    ASSERT_FALSE(ProbeJournal().empty()) << c.line;
    // Only the first line is compared, as a stop may be journalled after the start.
    EXPECT_EQ(ProbeJournal().front(), c.ran);
  }
}

TEST_F(HOMConsoleCommandsTest, ItemGivesTheBracketCountOrOne) {
  const struct {
    const char* line;
    // The running count of keys after the line, not the number given by it. The first line adds 3;
    // a count of 0, x or -2, or none at all, adds one each, up to 7. Unknown names and a lone
    // bracket add nothing.
    int total;
  } cases[] = {
      {":item key[3]", 3}, {":item key[0]", 4}, {":item key[x]", 5}, {":item key", 6},
      {":item key[-2]", 7}, {":item nosuch", 7}, {":item nosuch[3]", 7}, {":item [", 7},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Type(c.line));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("key"), c.total) << c.line;
  }
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("nosuch"), 0);
}

TEST_F(HOMConsoleCommandsTest, DebugTogglesTheStatesDisplaysAndTheBipedSwitch) {
  EXPECT_TRUE(Type(":debug fps"));
  EXPECT_TRUE(state_->ShowsFrameRate());
  // The same word in capitals switches the display off again, which shows both the toggling and
  // that case is ignored.
  EXPECT_TRUE(Type(":debug FPS"));
  EXPECT_FALSE(state_->ShowsFrameRate());
  EXPECT_TRUE(Type(":debug mouse"));
  EXPECT_TRUE(state_->ShowsMouse());
  // A one-bone biped drawn while the switch is on queues the red origin box and the yellow line
  // along its bone; switched off again it queues nothing.
  RecordingGraphics graphics;
  // The image has to be registered before LoadSprites asks for it.
  graphics.AddImage("console_arm.png", 64, 128);
  BoneRecord arm{"arm", "console_arm.png", 0, 0, Hold(2, Pose(0, 0, 0))};
  arm.height = 100.0f;
  AddBipedAnimation("console_debug", {arm});
  BipedInstance biped;
  ASSERT_TRUE(biped.SetAnimation("console_debug", false));
  ASSERT_TRUE(biped.LoadSprites());
  dd::DDMan& queue = dd::DDMan::Instance();
  // Empties the shared queue, draws the biped once and returns the colours queued. Boxes are
  // listed before lines, so the expected order is red, then yellow, whatever order they were drawn
  // in.
  const auto drawnDebug = [&] {
    queue.Clear();
    biped.Render(Vec2());
    FontManager::Instance().RenderPrints();
    std::vector<uint32_t> colours;
    for (const dd::Box2D& box : queue.GetBoxes()) colours.push_back(box.colour);
    for (const dd::Line2D& line : queue.GetLines()) colours.push_back(line.colour);
    return colours;
  };
  EXPECT_TRUE(Type(":debug biped"));
  EXPECT_TRUE(BipedInstance::IsDebugDraw());
  EXPECT_EQ(drawnDebug(), (std::vector<uint32_t>{0xFFFF0000u, 0xFFFFFF00u}));
  // A second call flips the switch back, and the same biped must then queue nothing.
  EXPECT_TRUE(Type(":debug biped"));
  EXPECT_FALSE(BipedInstance::IsDebugDraw());
  EXPECT_TRUE(drawnDebug().empty());
  biped.Clear();
  EXPECT_TRUE(Type(":debug what"));
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Unrecognized debug console command parameter 'what'"), 1);
}

TEST_F(HOMConsoleCommandsTest, NotifyStartsAndStopsThePanelAndNamesAnythingElse) {
  FlowApp app;
  EXPECT_TRUE(Type(":notify on"));
  EXPECT_TRUE(UINotifyPanel::Instance().IsStarted());
  EXPECT_TRUE(Type(":notify 0"));
  EXPECT_FALSE(UINotifyPanel::Instance().IsStarted());
  EXPECT_TRUE(Type(":notify 1"));
  EXPECT_TRUE(UINotifyPanel::Instance().IsStarted());
  EXPECT_TRUE(Type(":notify OFF"));
  EXPECT_FALSE(UINotifyPanel::Instance().IsStarted());
  // Typed while the panel is stopped, so taking "yes" for "on" would show up as a started panel.
  EXPECT_TRUE(Type(":notify yes"));
  EXPECT_FALSE(UINotifyPanel::Instance().IsStarted());
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Unrecognized notify console command parameter 'yes', expected 'on' or 'off'"), 1);
}

TEST_F(HOMConsoleCommandsTest, TutorialRestartsTheStatesTutorialAndAnUnknownStepStartsNone) {
  // The tutorial file is written and read before the first command, since the step is looked up by
  // name in the loaded data.
  data_.Write(tutorial::TutorialData::kFile,
              std::string(tutorial::TutorialData::kTable) + R"( = { { Name = "first_steps", Type = "wait" } })");
  options_.tutorialData.Read();
  EXPECT_TRUE(Type(":tutorial first_steps"));
  ASSERT_NE(state_->GetTutorial(), nullptr);
  // Typed again while the tutorial runs, the command must leave one running and not toggle it off.
  EXPECT_TRUE(Type(":tutorial first_steps"));
  EXPECT_NE(state_->GetTutorial(), nullptr);
  // The unknown step also ends the tutorial that was running: afterwards the state has none.
  EXPECT_TRUE(Type(":tutorial no_such_step"));
  EXPECT_EQ(state_->GetTutorial(), nullptr);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "No tutorial step 'no_such_step'"), 1);
}

TEST_F(HOMConsoleCommandsTest, GameOpensTheMiniGameOverTheRoomAndLeavesNothingForAnUnknownOne) {
  EXPECT_TRUE(Type(":game nosuch"));
  // The unknown game must not leave a request behind, or the count of one expected for the next
  // command would be wrong.
  EXPECT_EQ(HOMPopupManager::Instance().GetRequestCount(), 0u);
  EXPECT_TRUE(Type(":game cabinet_scene"));
  ASSERT_EQ(HOMPopupManager::Instance().GetRequestCount(), 1u);
  // The command only queues the request; the overlay exists after the manager's update.
  HOMPopupManager::Instance().Update(0.1f);
  hom::HOMOverlay* overlay = HOMPopupManager::Instance().FindPopup("", hom::kOverlayMinigame, nullptr);
  EXPECT_NE(overlay, nullptr);
}

// Typed while another mini-game is open, the two holders hand over as the transition table says.
TEST_F(HOMConsoleCommandsTest, GameOverAnOpenMiniGameTakesTheTransitionOfThePair) {
  std::unique_ptr<hom::MinigameTransitionData> transitions = data_.Read<hom::MinigameTransitionData>(
      R"({ { From = "cards", To = "cabinet_scene", StartAnim = "slide_in", CloseAnim = "fade_out" } })");
  // The holders use this table through a raw pointer to a local, so it is taken away again at the
  // end of the test.
  hom::HOMMinigameHolder::UseTransitionTable(transitions.get());
  options_.catalogue.Add("cards");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  EXPECT_TRUE(Type(":game cards"));
  // The first game has to be open before the second command is typed, or there would be no pair to
  // look up.
  popups.Update(0.1f);
  auto* cards = dynamic_cast<hom::HOMOverlayMinigame*>(popups.FindPopup("", hom::kOverlayMinigame, nullptr));
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(Type(":game cabinet_scene"));
  popups.Update(0.1f);
  hom::HOMOverlayMinigame* scene = nullptr;
  // Both overlays are of the same kind, so the new one is found as the entry that is not the cards
  // overlay.
  for (const HOMPopupManager::OverlayEntry& entry : popups.GetEntries()) {
    if (entry.overlay.get() != cards) scene = dynamic_cast<hom::HOMOverlayMinigame*>(entry.overlay.get());
  }
  ASSERT_NE(scene, nullptr);
  // The row for cards to cabinet_scene is split between the two: the arriving game gets its
  // StartAnim and the leaving one its CloseAnim.
  EXPECT_EQ(scene->GetHolder()->GetStartAnim(), "slide_in");
  EXPECT_EQ(cards->GetHolder()->GetCloseAnim(), "fade_out");
  hom::HOMMinigameHolder::UseTransitionTable(nullptr);
}

TEST_F(HOMConsoleCommandsTest, OutsideDeveloperModeOnlyDebugAndNotifyRun) {
  // Switched off after the commands were registered, so the mode must be checked when a command is
  // typed.
  options_.developerMode = false;
  EXPECT_TRUE(Type(":room study"));
  EXPECT_EQ(state_->GetNextRoom(), "");
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Console command 'room' runs only in developer mode"), 1);
  EXPECT_TRUE(Type(":item key"));
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("key"), 0);
  EXPECT_TRUE(Type(":debug fps"));
  EXPECT_TRUE(state_->ShowsFrameRate());
}

// Without a current hidden-object state the commands that need one do nothing; an item is
// still given straight to the inventory.
TEST_F(HOMConsoleCommandsTest, WithoutAPlayingStateTheRoomCommandsDoNothing) {
  // The flow manager owned the state, so state_ must not be used from here on.
  gameflow::GameFlowManager::Instance().Shutdown();
  ASSERT_EQ(HOMGameState::GetCurrent(), nullptr);
  // Long enough to overrun any modest fixed buffer; such arguments have to pass through the
  // parsing and the lookups without effect.
  const std::string longArgument(20000, 'q');
  for (const std::string& line : std::vector<std::string>{":room study", ":action PROBE", ":game cabinet_scene", ":story intro",
                                 ":debug fps", ":debug mouse", ":tutorial t", ":chapter " + longArgument,
                                 ":room " + longArgument, ":item " + longArgument + "[" + longArgument + "]"}) {
    // Only the start of the line is shown on failure, which keeps the long arguments out of the
    // output.
    EXPECT_TRUE(Type(line)) << line.substr(0, 30);
  }
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_EQ(HOMPopupManager::Instance().GetRequestCount(), 0u);
  // Giving an item needs the item table and the inventory but no state, so the count goes from 0
  // to 2.
  EXPECT_TRUE(Type(":item key[2]"));
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("key"), 2);
}

}  // namespace
