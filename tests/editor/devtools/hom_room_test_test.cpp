// The room test over a small game folder: every room and mini-game loaded with the switches on,
// the report in "test_room.log" beside the game's log, and everything as it was afterwards.
#include "editor/devtools/hom_room_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/devtools/hom_data_verifier.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_test_hook.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/working_folder.h"
#include "ui/skip_textures.h"
#include "ui/ui_sprite.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kRoomTestLayers = R"(
Info = { Width = 800, Height = 600 }
Layers = { { Name = "%s", Image = "%s.png", X = 0, Y = 0, Width = 800, Height = 600, LayerID = 1 } })";

// What the probe kinds and games saw while they loaded.
struct LoadProbe {
  int items = 0;
  int itemsWithMedia = 0;
  int games = 0;
  int gamesWithoutVerifier = 0;
};
LoadProbe* g_roomTestProbe = nullptr;

// The layers' kind: it would load its media unless light loading is on, and draws through a UI
// sprite of its image file.
class MediaProbeItem : public FakeItem {
 public:
  explicit MediaProbeItem(hom::HOMRoom* room) : FakeItem(room, "sprite") {}
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override {
    FakeItem::Init(name, image, x, y, width, height, layer, params);
    ++g_roomTestProbe->items;
    if (!hom::LightLoading::IsOn()) ++g_roomTestProbe->itemsWithMedia;
    picture_.Load("rooms/" + image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  }

 private:
  ui::UISprite picture_;
};

// A mini-game that reports one set-up problem to the verifier while it is checked.
class ProblemProbeGame : public hom::HOMMinigameBase {
 public:
  explicit ProblemProbeGame(hom::HOMRoom* room) : HOMMinigameBase(room) {}
  static hom::HOMMinigameBase* Make(hom::HOMRoom* room) { return new ProblemProbeGame(room); }
  void VerifyData() override {
    ++g_roomTestProbe->games;
    hom::HOMVerifier* verifier = hom::HOMVerifier::Instance();
    if (!verifier) {
      ++g_roomTestProbe->gamesWithoutVerifier;
      return;
    }
    verifier->ReportMinigameProblem(GetInfo()->Name + " has a probe problem");
  }
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The hook's step: it notes what the test's log held when it ran.
class ProbeRoomTestHook : public hom::HOMRoomTestHook {
 public:
  void OnRoomTestDone() override {
    ++calls;
    logFileThen = Log::Instance().GetFileName();
    reportThen = ReadWhole(logFileThen);
  }
  int calls = 0;
  std::string logFileThen;
  std::string reportThen;
};

// Three rooms (the third without its file), two mini-games, the layers' probe kind and the
// probe games, the game's log in a user folder of the game folder, and the editor tools.
class RoomTestTest : public ::testing::Test {
 protected:
  RoomTestTest() {
    g_roomTestProbe = &probe_;
    editor::ResetEditorState();
    Log& log = Log::Instance();
    earlierLog_ = log.GetFileName();
    earlierOpen_ = log.IsOpen();
    log.Close();
    data_.Write("user/readme.txt", "the player's folder");
    gameLog_ = data_.Dir().Path() + "/user/game.log";
    log.Open(gameLog_.c_str(), false);

    rooms_ = data_.Read<hom::RoomData>(R"({
      { Name = "foyer", File = "rooms/foyer.lua" },
      { Name = "hall", File = "rooms/hall.lua" },
      { Name = "missing", File = "rooms/missing.lua" },
    })");
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "foyer_bg" }, { Name = "lamp" } })");
    games_ = data_.Read<hom::MinigameData>(R"({ { Name = "safe", Type = "probe" }, { Name = "chest", Type = "probe" } })");
    hom::HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMMinigameHolder::UseMinigameTable(games_.get());
    char text[256];
    std::snprintf(text, sizeof text, kRoomTestLayers, "foyer_bg", "foyer_bg");
    data_.Write("rooms/foyer.lua", text);
    std::snprintf(text, sizeof text, kRoomTestLayers, "lamp", "lamp");
    data_.Write("rooms/hall.lua", text);
    for (const char* image : {"rooms/foyer_bg.png", "rooms/lamp.png"}) {
      data_.Write(image, "png");
      graphics_.AddImage(image, 16, 16);
    }
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMItemFactory::Instance().Register("sprite", [](hom::HOMRoom* room) { return std::make_unique<MediaProbeItem>(room); });
    hom::HOMMinigameFactory::Instance().Register("probe", &ProblemProbeGame::Make, true);
    editor::InstallEditorTools();
  }
  ~RoomTestTest() override {
    hom::HOMDevTools::Reset();
    hom::HOMRoomManager::Instance().Reset();
    editor::ResetEditorState();
    hom::HOMMinigameFactory::Instance().Reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMRoom::UseRoomTable(nullptr);
    Log& log = Log::Instance();
    log.Close();
    if (earlierOpen_) log.Open(earlierLog_.c_str(), true);
    g_roomTestProbe = nullptr;
  }

  int RunThroughTheTools() { return hom::HOMDevTools::Instance()->RunRoomDataTest(hook_); }
  std::string RoomLog() const { return ReadWhole(data_.Dir().Path() + "/user/test_room.log"); }
  static int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  LoadProbe probe_;
  DataFolder data_;
  RecordingGraphics graphics_;
  hom::HOMSysOpt options_;
  std::string earlierLog_;
  bool earlierOpen_ = false;
  std::string gameLog_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::MinigameData> games_;
  ProbeRoomTestHook hook_;
};

TEST_F(RoomTestTest, TheReportGoesToItsOwnLogAndTheGamesLogGoesOnAfterIt) {
  LOG_COMMENT("before the test");
  const int reported = RunThroughTheTools();
  const std::string report = RoomLog();
  ASSERT_FALSE(report.empty());
  // The log's start header, then the report; the unloadable room under its header.
  const size_t header = report.find("SESSION STARTING");
  const size_t started = report.find("-----------------------Testing started---------------------------");
  const size_t missingHeader = report.find(" * ERROR: MISSING ROOMS (UNUSED?):");
  const size_t missing = report.find(" *  * Cannot load rooms/missing.lua for room missing");
  const size_t finished = report.find("-----------------------Testing finished--------------------------");
  ASSERT_NE(header, std::string::npos);
  EXPECT_LT(header, started);
  EXPECT_LT(started, missingHeader);
  EXPECT_LT(missingHeader, missing);
  EXPECT_LT(missing, finished);
  // The mini-games' reports and the room checks are there; tags are off for the report.
  EXPECT_NE(report.find(" *  * safe has a probe problem"), std::string::npos);
  EXPECT_NE(report.find(" *  * Item lamp in the room hall"), std::string::npos);
  EXPECT_EQ(report.find("hom_verifier.cpp("), std::string::npos);
  EXPECT_EQ(reported, static_cast<int>(hom::HOMDataVerifier::Process().GetEntries().size()));
  EXPECT_EQ(reported, 4);
  // The hook ran once, with the report written and the test's log still open.
  EXPECT_EQ(hook_.calls, 1);
  EXPECT_EQ(hook_.logFileThen, data_.Dir().Path() + "/user/test_room.log");
  EXPECT_NE(hook_.reportThen.find("Testing finished"), std::string::npos);
  // The game's log goes on after a new start header, with its tags back on.
  EXPECT_EQ(Log::Instance().GetFileName(), gameLog_);
  LOG_WARNING("after the test");
  const std::string game = ReadWhole(gameLog_);
  EXPECT_LT(game.find("before the test"), game.rfind("SESSION STARTING"));
  EXPECT_NE(game.find("hom_room_test_test.cpp("), std::string::npos);
  EXPECT_NE(game.find("after the test  [MSG_WARNING]"), std::string::npos);
  EXPECT_EQ(game.find("Testing started"), std::string::npos);
}

// The notice panel and a soak listen to the game's log; the test closing and opening it again
// must not leave them deaf for the rest of the run.
TEST_F(RoomTestTest, TheGamesLogListenersHearItsLinesAgainAfterTheTest) {
  LogCapture listener;
  RunThroughTheTools();
  listener.Clear();
  LOG_BADDATA("a data fault after the room test");
  EXPECT_EQ(listener.Count(MSG_BADDATA, "a data fault after the room test"), 1);
}

TEST_F(RoomTestTest, NothingLoadsItsTexturesOrMediaAndTheSwitchesComeBack) {
  auto installed = std::make_unique<hom::HOMDataVerifier>();
  hom::HOMVerifier::Install(installed.get());
  {
    hom::LightLoading::Scope alreadyOn;
    hom::RunRoomTest(hook_);
    EXPECT_TRUE(hom::LightLoading::IsOn()) << "on before, on after";
  }
  EXPECT_FALSE(hom::LightLoading::IsOn());
  EXPECT_FALSE(ui::SkipTextures::IsOn());
  EXPECT_EQ(hom::HOMVerifier::Instance(), installed.get());
  hom::HOMVerifier::Install(nullptr);
  EXPECT_TRUE(installed->GetEntries().empty()) << "the process's verifier took the findings";
  // Two layers and two games were loaded, with light loading on and no texture made.
  EXPECT_EQ(probe_.items, 2);
  EXPECT_EQ(probe_.itemsWithMedia, 0);
  EXPECT_EQ(probe_.games, 2);
  EXPECT_EQ(probe_.gamesWithoutVerifier, 0);
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  // The same sprite outside the test makes its texture.
  ui::UISprite control;
  control.Load("rooms/lamp.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  EXPECT_EQ(graphics_.LoadRequests().size(), 1u);
}

TEST_F(RoomTestTest, ASecondTestReportsTheFirstOnesFindingsAgainButChecksEachRoomOnce) {
  const int first = RunThroughTheTools();
  const int second = RunThroughTheTools();
  const std::string report = RoomLog();
  EXPECT_EQ(Occurrences(report, "Cannot load rooms/missing.lua for room missing"), 2);
  EXPECT_EQ(Occurrences(report, "safe has a probe problem"), 2);
  EXPECT_EQ(Occurrences(report, "Item lamp in the room hall"), 1);
  EXPECT_EQ(second, 2 * first - 1);
  EXPECT_EQ(hook_.calls, 2);
  // The run reset empties the findings.
  editor::ResetEditorState();
  EXPECT_TRUE(hom::HOMDataVerifier::Process().GetEntries().empty());
}

// Every finding of the three data tests, one line each in the order the reports give them, and
// how many lines.
TEST_F(RoomTestTest, TheToolsDataTestsWriteEveryFindingInReportOrderIntoTheFindingsFile) {
  // The asset check reads the loose files of the game folder.
  ScopedWorkingFolder gameFolder(data_.Dir().Path());
  const std::string path = data_.Dir().Path() + "/user/dev_checks.txt";
  const int written = hom::HOMDevTools::Instance()->RunDataTests(path);
  std::ifstream file(path);
  Lines lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  const Lines expected = {
      "data: ERROR: MISSING ROOMS (UNUSED?): Cannot load rooms/missing.lua for room missing",
      "data: ERROR: MINIGAME CHECK: chest has a probe problem",
      "data: ERROR: MINIGAME CHECK: safe has a probe problem",
      "data: WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME: Item lamp in the room hall",
      // The asset check goes through the room table in its own order.
      "assets: missing :: Failed to load file",
      "assets: hall :: Unconventional name for Image = lamp.png",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(written, static_cast<int>(lines.size()));
}

TEST_F(RoomTestTest, TheDataTestsCannotRunWithoutAFindingsFileTheyMayWrite) {
  LogCapture log;
  const std::string path = data_.Dir().Path() + "/no_such_folder/dev_checks.txt";
  EXPECT_EQ(hom::HOMDevTools::Instance()->RunDataTests(path), -1);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to write the data tests' findings to " + path));
  EXPECT_TRUE(RoomLog().empty()) << "no test ran";
}

}  // namespace
