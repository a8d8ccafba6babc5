// The study with bad input: the sample game packed again without "infos/book.lua" still plays,
// its ledger naming the missing entry and ignoring clicks; and a save whose ledger page is not a
// number opens the ledger on its first page.
#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/save/gen_string_data.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/data/book_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_water_fx.h"
#include "hom/items/kinds/hom_item_book.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/study_artwork.h"

namespace {

constexpr const char* kBookFile = "infos/book.lua";

std::string StudyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

hom::HOMItemBook* StudyLedger() { return dynamic_cast<hom::HOMItemBook*>(RoomItem("ledger")); }

Vec2 LedgerRight() {
  const sample::ItemPlace& place = sample::kLedgerPlace;
  return Vec2((place.x + place.width * 0.75f) / sample::kScreenWidth,
              (place.y + place.height * 0.5f) / sample::kScreenHeight);
}

// The process reads its book table once, at its first use: a game started again in the same
// process keeps it. This reads it again over the data on show, as a fresh start would, and on
// leaving reads it back from the sample game's own archive, for the runs that follow.
class BookTableReread {
 public:
  // Once the game has mounted the data it plays.
  void Reread() { hom::BookData::Instance().Read(); }
  // Once the game has gone.
  ~BookTableReread() {
    vfs::VFS& files = vfs::VFS::Instance();
    files.UnmountAll();
    files.Mount(StudyEnv("RVL_SAMPLE_GAME") + "/mf.arc", 0);
    hom::BookData::Instance().Read();
    files.UnmountAll();
  }
};

// The ledger found in the room and shown under the pointer, where the room would take a click.
hom::HOMItemBook* PointAtLedger(GameApp& app) {
  hom::HOMItemBook* ledger = StudyLedger();
  if (!ledger) return nullptr;
  EXPECT_TRUE(HoverOver(app, "ledger", LedgerRight()));
  return ledger;
}

class MF2StudyBadInputTest : public SampleGameFixture {};

TEST_F(MF2StudyBadInputTest, WithoutTheBookTableTheStudyPlaysAndTheLedgerIgnoresClicks) {
  if (!RepackedGame::SourcesNamed()) {
    GTEST_SKIP() << "RVL_SAMPLE_DATA and RVL_SAMPLE_MEDIA name no sample sources (run through CTest)";
  }
  // The game's data and pictures copied, the book table taken out, and packed over the copy's
  // archive.
  RepackedGame repacked;
  std::string error;
  ASSERT_TRUE(repacked.PackWithout({kBookFile}, &error)) << error;

  BookTableReread books;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    books.Reread();
    MF2GameState* screen = GameScreen();
    screen->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study")) << "the study plays";
    hom::HOMItemBook* ledger = PointAtLedger(*app);
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->GetBookInfo(), nullptr);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Cannot find \"ledger\" entry in infos/book.lua"));
    // A click on either half changes nothing: no turn, the page item keeps its picture.
    const std::string shown = RoomItem("ledger_page")->GetImage();
    ClickAt(*app, LedgerRight());
    EXPECT_EQ(ledger->GetEffectObject(), nullptr) << "no page-turn effect was made";
    EXPECT_EQ(ledger->GetCurrentPage(), 0);
    EXPECT_EQ(RoomItem("ledger_page")->GetImage(), shown);
    // The rest of the study goes on: its water still runs, the game still answers.
    auto* water = dynamic_cast<hom::HOMItemWaterFX*>(RoomItem("aquarium_water"));
    ASSERT_NE(water, nullptr);
    EXPECT_NE(water->GetEffectObject(), nullptr);
    screen->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "hall")) << "the game stays responsive";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
}

TEST_F(MF2StudyBadInputTest, ALedgerPageSavedAsTextOpensTheLedgerOnItsFirstPage) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    hom::HOMItemBook* ledger = PointAtLedger(*app);
    ASSERT_NE(ledger, nullptr);
    ClickAt(*app, LedgerRight());
    ASSERT_EQ(ledger->GetCurrentPage(), 1) << "the ledger is left on its second page";
    TickFrames(*app, 20);
    // The profile's value of the ledger's page damaged, as the game then saves it.
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    store->GetStringData().SetString(hom::HOMItemBook::kSaveSet, "ledger", "second page");
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    TickFrames(*app, 2);
    hom::HOMItemBook* ledger = StudyLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->GetCurrentPage(), 0) << "a page that is not a number opens the first";
    EXPECT_EQ(RoomItem("ledger_page")->GetImage(), "ledger_page001");
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

}  // namespace
