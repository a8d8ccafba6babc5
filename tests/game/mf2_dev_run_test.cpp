// The developer's unattended tasks on a fake game, a fake clock and fake developer tools: the
// data tests' findings file and status, the soak's rounds and verdict, the time limits, and the
// command line that asks for a task; then the program itself with and without the developer
// switch.
#include "game/mf2_dev_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/shell/window_handler.h"
#include "core/log.h"
#include "core/random.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "game/mf2_app.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_sys_opt.h"
#include "hom/hom_dev_tools.h"
#include "tests/game/room_player.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// A game with a menu, a start room and a run of every room scripted round by round: each frame of
// a round shows the next room of the round's list; when the list is done the round's mini-games
// end and the run stops, in the game screen or (a round that completed the game) in the end
// scene. A room that "never loads" is one no round shows.
class FakeDevGame : public MF2DevRun::Game {
 public:
  struct Journal {
    Names calls;
    int quitStatus = -1;
    int quits = 0;
    // The first draw of the rand() source at each round's start.
    std::vector<int> roundDraws;
  };

  FakeDevGame(Journal& journal, std::string userFolder) : journal_(journal), userFolder_(std::move(userFolder)) {}

  enum class Screen { kMenu, kGame, kEndScene };

  // One frame of the fake game.
  void Frame() {
    if (screen_ == Screen::kGame && !settled_ && ++framesToSettle_ > settleFrames) settled_ = true;
    if (!running_) return;
    const Names& rooms = round_ < rounds.size() ? rounds[round_] : Names();
    if (step_ < rooms.size()) {
      room_ = rooms[step_++];
      return;
    }
    if (roundsEndless) return;
    for (const std::string& minigame : roundMinigames) ended_.push_back(minigame);
    running_ = false;
    if (roundsEndInEndScene.count(round_)) {
      screen_ = Screen::kEndScene;
      settled_ = false;
      framesToSettle_ = 0;
    }
    ++round_;
  }

  bool AtMainMenu() override { return screen_ == Screen::kMenu; }
  bool SelectPlayer(const std::string& name) override {
    journal_.calls.push_back("player " + name);
    return playerOk;
  }
  void Play() override {
    journal_.calls.push_back("play");
    screen_ = Screen::kGame;
    room_ = "hall";
  }
  std::string GetRoom() override { return screen_ == Screen::kGame && settled_ ? room_ : std::string(); }
  bool IsRoomSettled() override { return screen_ == Screen::kGame && settled_ && !running_; }
  bool InOtherScreen() override { return screen_ == Screen::kEndScene; }
  void LeaveToMenu() override {
    journal_.calls.push_back("menu");
    screen_ = Screen::kMenu;
  }
  std::string GetUserFolder() override { return userFolder_; }
  void StartRunAllRooms() override {
    journal_.calls.push_back("run all rooms");
    journal_.roundDraws.push_back(CRand());
    running_ = true;
    step_ = 0;
  }
  bool IsRunAllRoomsRunning() override { return running_; }
  Names GetTravelledRooms() override { return travelled; }
  Names GetPlayedMinigames() override { return minigames; }
  Names TakeEndedMinigames() override { return std::exchange(ended_, {}); }
  void Quit(int status) override {
    journal_.quitStatus = status;
    ++journal_.quits;
  }

  // The room table: three rooms travelled to, one mini-game played.
  Names travelled = {"hall", "study", "tower"};
  Names minigames = {"chest"};
  // The rooms each round enters, in order; the mini-games every round acts on.
  std::vector<Names> rounds;
  Names roundMinigames = {"chest"};
  // A round that never ends.
  bool roundsEndless = false;
  // The rounds (counted from 0) that end in the end scene.
  std::set<size_t> roundsEndInEndScene;
  // Frames from Play until the game screen has settled in its room; never with a huge number.
  int settleFrames = 2;
  bool playerOk = true;

 private:
  Journal& journal_;
  std::string userFolder_;
  Screen screen_ = Screen::kMenu;
  bool settled_ = false;
  int framesToSettle_ = 0;
  bool running_ = false;
  size_t round_ = 0;
  size_t step_ = 0;
  std::string room_;
  Names ended_;
};

class MF2DevRunTest : public ::testing::Test {
 protected:
  ~MF2DevRunTest() override { hom::HOMDevTools::Reset(); }

  // The runner of the task over the fake game (made by the test beforehand, or a plain one).
  MF2DevRun& Start(const std::string& task) {
    if (!game_) MakeGame();
    // One runner at a time watches the log.
    run_.reset();
    run_ = std::make_unique<MF2DevRun>(task, std::move(game_), [this] { return now_; });
    return *run_;
  }
  FakeDevGame& MakeGame() {
    game_ = std::make_unique<FakeDevGame>(journal_, folder_.Path() + "/");
    gameView_ = game_.get();
    return *game_;
  }
  // Frames of a tenth of a second each until the runner is done, at most the given number.
  void RunFrames(int frames) {
    for (int frame = 0; frame < frames && !run_->IsDone(); ++frame) {
      gameView_->Frame();
      now_ += 0.1;
      run_->Tick();
    }
  }
  FakeDevTools& InstallTools() {
    auto tools = std::make_unique<FakeDevTools>(toolsJournal_);
    FakeDevTools& view = *tools;
    hom::HOMDevTools::Install(std::move(tools));
    return view;
  }
  std::string SoakVerdict() const {
    for (const std::string& line : log_.LinesAt(MSG_COMMENT)) {
      if (line.find("Developer task 'soak'") != std::string::npos) return line;
    }
    return std::string();
  }

  LogCapture log_;
  TempDir folder_;
  double now_ = 1000.0;
  FakeDevGame::Journal journal_;
  std::unique_ptr<FakeDevGame> game_;
  FakeDevGame* gameView_ = nullptr;
  std::unique_ptr<MF2DevRun> run_;
  std::vector<std::string> toolsJournal_;
};

TEST_F(MF2DevRunTest, TheDataTestWritesTheFindingsInReportOrderOnceTheGameScreenShowsARoomAndQuitsWith0) {
  FakeDevTools& tools = InstallTools();
  tools.findings = {"data: WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME: Item lamp in the room hall",
                    "assets: hall :: Orphaned assets = rooms/hall_old.png", "keywords: bell :: Unused keyword being tested"};
  MF2DevRun& run = Start(MF2DevRun::kDataTestTask);
  RunFrames(2);
  EXPECT_TRUE(toolsJournal_.empty()) << "not before the game screen has settled";
  RunFrames(100);
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(run.GetStatus(), MF2DevRun::kPassed);
  EXPECT_EQ(journal_.quitStatus, 0);
  EXPECT_EQ(journal_.quits, 1);
  EXPECT_EQ(journal_.calls, (Names{"player runallrooms", "play"}));
  EXPECT_EQ(toolsJournal_, (Names{"data tests"}));
  const std::string written = ReadFileBytes(folder_.File(MF2DevRun::kFindingsFile));
  EXPECT_EQ(written, tools.findings[0] + "\n" + tools.findings[1] + "\n" + tools.findings[2] + "\n");
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "3 findings written to " + folder_.File(MF2DevRun::kFindingsFile)));
}

TEST_F(MF2DevRunTest, ATaskThatCannotRunQuitsWith2) {
  const struct {
    const char* name;
    const char* task;
    bool tools;
    int settleFrames;
    bool playerOk;
    const char* line;
  } cases[] = {
      {"no developer tools", MF2DevRun::kDataTestTask, false, 2, true, "the data tests need the developer tools"},
      {"no game screen within 120 s", MF2DevRun::kDataTestTask, true, 1 << 30, true,
       "no game screen within the time allowed"},
      {"the soak's game screen neither", MF2DevRun::kSoakTask, true, 1 << 30, true,
       "no game screen within the time allowed"},
      {"no player of its own", MF2DevRun::kSoakTask, true, 2, false, "cannot play as \"runallrooms\""},
      {"an unknown task", "dance", true, 2, true, "Unknown developer task 'dance'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    journal_ = FakeDevGame::Journal();
    toolsJournal_.clear();
    hom::HOMDevTools::Reset();
    if (c.tools) InstallTools();
    FakeDevGame& game = MakeGame();
    game.settleFrames = c.settleFrames;
    game.playerOk = c.playerOk;
    MF2DevRun& run = Start(c.task);
    // 119 s: still waiting.
    RunFrames(1190);
    if (c.settleFrames > 1000) {
      EXPECT_FALSE(run.IsDone());
    }
    RunFrames(20);
    ASSERT_TRUE(run.IsDone());
    EXPECT_EQ(run.GetStatus(), MF2DevRun::kNotRun);
    EXPECT_EQ(journal_.quitStatus, 2);
    EXPECT_TRUE(log_.Contains(c.line));
    EXPECT_TRUE(toolsJournal_.empty());
    EXPECT_TRUE(journal_.roundDraws.empty()) << "no soak started";
  }
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unknown developer task 'dance'"));
}

TEST_F(MF2DevRunTest, TheSoakStartsRoundsUntilEveryRoomWasEnteredAndQuitsWith0) {
  FakeDevGame& game = MakeGame();
  // The first round never reaches the study and ends in the end scene; the second reaches it.
  game.rounds = {{"hall", "tower", "hall"}, {"tower", "study"}, {"hall"}};
  game.roundsEndInEndScene = {0};
  MF2DevRun& run = Start(MF2DevRun::kSoakTask);
  RunFrames(200);
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(run.GetStatus(), MF2DevRun::kPassed) << SoakVerdict();
  EXPECT_EQ(journal_.quitStatus, 0);
  EXPECT_EQ(run.GetRounds(), 2);
  EXPECT_EQ(journal_.calls,
            (Names{"player runallrooms", "play", "run all rooms", "menu", "play", "run all rooms"}));
  // The rand() source was seeded for the first round.
  CRandSeed(MF2DevRun::kSoakSeed);
  ASSERT_EQ(journal_.roundDraws.size(), 2u);
  EXPECT_EQ(journal_.roundDraws[0], CRand());
  EXPECT_NE(SoakVerdict().find("soak passed in 2 rounds"), std::string::npos) << SoakVerdict();
}

TEST_F(MF2DevRunTest, TheSoakFailsWith1NamingWhatItNeverSawOrTheFirstError) {
  const struct {
    const char* name;
    std::vector<Names> rounds;
    Names minigames;  // what each round acts on
    const char* error;  // logged during the soak; null for none
    int status;
    int roundsRun;
    const char* verdict;
  } cases[] = {
      {"the study never loads", {}, {"chest"}, nullptr, 1, MF2DevRun::kMaxRounds,
       "rooms never entered: study; mini-games never played: none; first ERROR line: none"},
      {"the chest is never played", {{"hall", "study", "tower"}}, {}, nullptr, 1, MF2DevRun::kMaxRounds,
       "rooms never entered: none; mini-games never played: chest"},
      {"an ERROR line", {{"hall", "study", "tower"}}, {"chest"}, "The bell's sound is missing", 1, 1,
       "first ERROR line: "},
      {"the first start's new save", {{"hall", "study", "tower"}}, {"chest"},
       "Savegame doesn't exist. Recreating!: user/morrowfane2_kestrix.rms", 0, 1, "soak passed in 1 round:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    journal_ = FakeDevGame::Journal();
    FakeDevGame& game = MakeGame();
    game.rounds = c.rounds;
    // Without rounds of its own, every round enters the hall and the tower only.
    if (c.rounds.empty()) game.rounds.assign(MF2DevRun::kMaxRounds, Names{"hall", "tower"});
    game.roundMinigames = c.minigames;
    MF2DevRun& run = Start(MF2DevRun::kSoakTask);
    RunFrames(5);
    if (c.error) LOG_ERROR(c.error);
    RunFrames(1000);
    ASSERT_TRUE(run.IsDone());
    EXPECT_EQ(run.GetStatus(), c.status);
    EXPECT_EQ(journal_.quitStatus, c.status);
    EXPECT_EQ(run.GetRounds(), c.roundsRun);
    EXPECT_NE(SoakVerdict().find(c.verdict), std::string::npos) << SoakVerdict();
    if (c.error && c.status == 1) {
      EXPECT_NE(SoakVerdict().find(c.error), std::string::npos) << SoakVerdict();
    }
  }
}

TEST_F(MF2DevRunTest, TheSoakEndsWith1After600SecondsOfRealTime) {
  FakeDevGame& game = MakeGame();
  game.rounds = {{"hall", "study"}};
  game.roundsEndless = true;
  MF2DevRun& run = Start(MF2DevRun::kSoakTask);
  // Past the start-up, then ten minutes less a second.
  RunFrames(10);
  RunFrames(5990);
  EXPECT_FALSE(run.IsDone());
  RunFrames(20);
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(run.GetStatus(), MF2DevRun::kFailed);
  EXPECT_NE(SoakVerdict().find("(out of time); rooms never entered: tower; mini-games never played: chest"),
            std::string::npos)
      << SoakVerdict();
}

TEST(MF2DevTaskLineTest, TheTaskIsTakenOnlyTogetherWithTheDeveloperSwitch) {
  const struct {
    const char* line;
    const char* task;
    bool developer;
    bool warned;
  } cases[] = {
      {"-developer -devtask soak", "soak", true, false},
      {"-devtask datatest -developer", "datatest", true, false},
      {"-devtask soak", "", false, true},
      {"-developer", "", true, false},
      {"", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    MF2SysOpt options;
    FakeWindowHandler window(1366, 768, 1920, 1080);
    EXPECT_EQ(ApplyCommandLine(c.line, window, &options), c.task);
    EXPECT_EQ(options.IsDeveloperMode(), c.developer);
    EXPECT_EQ(log.Contains(MSG_WARNING, "-devtask needs -developer; ignored"), c.warned);
  }
}

// ---- the program, on a copy of the sample game ----

class MF2DevTaskGameTest : public SampleGameFixture {};

TEST_F(MF2DevTaskGameTest, WithoutTheDeveloperSwitchTheTaskIsIgnoredAndTheGameRunsAsUsual) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartToMenu({"-devtask", "soak"});
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "-devtask needs -developer; ignored"));
  EXPECT_EQ(app->GetDevRun(), nullptr);
  TickFrames(*app, 20);
  EXPECT_TRUE(Settled(MF2MainMenuState::kName)) << "the menu waits for the player";
  EXPECT_EQ(app->GetGameRMS()->GetProfileCount(), 0) << "no player was made for a task";
  EXPECT_FALSE(log.Contains("Developer task"));
  EndGame(*app);
  EXPECT_EQ(app->GetExitStatus(), 0);
}

TEST_F(MF2DevTaskGameTest, TheDataTestPlaysAsItsOwnPlayerWritesTheFindingsAndQuitsWith0) {
  // The task shows none of its frames; the later tests draw as the test run says.
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::GameFlowManager::FrameDrawing drawing = flow.GetFrameDrawing();
  std::string name = "morrowfane2", developer = "-developer", option = "-devtask", task = "datatest";
  char* argv[] = {name.data(), developer.data(), option.data(), task.data()};
  std::unique_ptr<MF2App> app =
      StartMorrowfane(4, argv, &NoSleep, &editor::InstallEditorTools, &editor::ResetEditorState);
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->GetDevRun(), nullptr);
  ASSERT_TRUE(app->Init());
  // Loading, the menu, the way into the hall and the tests, well within this.
  constexpr int kFrameBound = 3000;
  int frames = 0;
  while (app->Tick() && ++frames < kFrameBound) {
  }
  ASSERT_TRUE(app->GetDevRun()->IsDone()) << "after " << frames << " frames";
  EXPECT_EQ(app->GetExitStatus(), 0);
  EXPECT_EQ(app->GetGameRMS()->GetCurrentProfileName(), MF2DevRun::kPlayerName);
  const std::string path = app->GetWindowHandler()->GetUserFolder() + MF2DevRun::kFindingsFile;
  std::istringstream findings(ReadFileBytes(path));
  int count = 0;
  for (std::string line; std::getline(findings, line); ++count) {
    const bool known = line.rfind("data: ", 0) == 0 || line.rfind("assets: ", 0) == 0 || line.rfind("keywords: ", 0) == 0;
    EXPECT_TRUE(known) << line;
  }
  EXPECT_EQ(app->GetDevRun()->GetVerdict(), std::to_string(count) + " findings written to " + path);
  EXPECT_GT(count, 0);
  EXPECT_EQ(flow.GetFrameDrawing(), gameflow::GameFlowManager::FrameDrawing::kWhenAsked);
  EndGame(*app);
  flow.SetFrameDrawing(drawing);
}

}  // namespace
