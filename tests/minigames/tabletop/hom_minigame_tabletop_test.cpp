// The table-top base and the tri-peaks game opened by their holder over a room: the board item,
// clicks over cards and over empty table, the win and its effects, the hint, the stock's deal
// and the re-deal when no move is left, the data check, and broken layouts.
#include "minigames/tabletop/hom_minigame_tabletop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "graphics/screen.h"
#include "hom/hom_verifier.h"
#include "minigames/minigame_editors.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/probe_table_board.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"

namespace holder_test {
namespace {

using hom::HOMMinigameHolder;
using hom::HOMMinigameTripeaks;
using hom::HOMTableTopCard;

// The same key is sent with and without developer mode and with and without a maker, so the editor
// test varies only those conditions.
constexpr int kEditorKey = 112;

// CustomData names the layout a tripeaks record looks up in kLayouts. "twice" has two rounds, so
// its first win is not its last. "bare" sets EndDelayFX itself, while records that leave it out
// play the effect named "default".
constexpr const char* kTableTopRecords = R"({
  { Name = "peaks", Type = "tripeaks", CustomData = "Hall", ClickContinue = true },
  { Name = "quiet", Type = "tripeaks", CustomData = "Hall" },
  { Name = "lost", Type = "tripeaks", CustomData = "Tower" },
  { Name = "broken", Type = "tripeaks", CustomData = "Broken" },
  { Name = "backless", Type = "tripeaks", CustomData = "Backless" },
  { Name = "listed", Type = "tripeaks", CustomData = "Hall", ItemList = "nolist" },
  { Name = "restored", Type = "probe_tabletop" },
  { Name = "bare", Type = "probe_tabletop", EndDelayFX = "" },
  { Name = "twice", Type = "probe_tabletop", Rounds = 2, WinRoundFX = "glow" },
})";

// "Tower" exists only as round 2, "Broken" names a board file that does not run, "Backless" a
// card back that does not load.
constexpr const char* kLayouts = R"({
  { Name = "Hall", File = "boards/three.lua", CardBack = "cards/back.png", Layer = 3 },
  { Name = "Tower", Round = 2, File = "boards/three.lua", CardBack = "cards/back.png" },
  { Name = "Broken", File = "boards/broken.lua", CardBack = "cards/back.png" },
  { Name = "Backless", File = "boards/three.lua", CardBack = "cards/none.png" },
})";

// The longest duration is 0.2 seconds, two of the 0.1 second frames that Frame and Settle run.
constexpr const char* kMovements = R"({
  { Name = "deal", Duration = 0.2, Delay = 0.1 },
  { Name = "undeal", Duration = 0.2, Delay = 0.05 },
  { Name = "deal_stack", Duration = 0.2 },
  { Name = "slide", Duration = 0.2 },
})";

// Three cards side by side in row 0 of one layer: none covers another.
constexpr const char* kThreeCards = R"(TableTop = {
  Layers = { { Tiles = { { X = 1, Y = 0, Name = "card" }, { X = 3, Y = 0, Name = "card" },
                         { X = 5, Y = 0, Name = "card" } } } },
})";

// A table-top game over a probe board that journals when its fresh start runs and can answer
// that its saved state was restored.
class ProbeTableTopGame : public hom::HOMMinigameTableTop {
 public:
  // Static because the factory builds the game from a room alone. A test must set it before it
  // opens the holder, and the fixture's constructor puts it back to false.
  inline static bool restores = false;
  // Points at the running fixture's journal. It has to be set before a game is made, since
  // CreateBoard passes it on to the probe board.
  inline static TableProbeJournal* boardJournal = nullptr;

  explicit ProbeTableTopGame(hom::HOMRoom* room) : HOMMinigameTableTop(room) {}
  // The maker registered under "probe_tabletop". It returns a bare pointer from new, so the caller
  // takes over the ownership.
  static hom::HOMMinigameBase* Make(hom::HOMRoom* room) { return new ProbeTableTopGame(room); }

  // Answers with the switch whatever the record is, so a test chooses between the restored and the
  // fresh path without a real save.
  bool RestoreSave(const hom::MinigameInfo*) override { return restores; }
  std::unique_ptr<TableBase> CreateBoard() override { return std::make_unique<ProbeTableBoard>(boardJournal); }
  // Counts the call and reports success without calling the base, so the probe records need no
  // layout or board file.
  bool LoadBoard() override {
    ++loads;
    return true;
  }
  void OnFreshStart() override { ++freshStarts; }
  // Counts first and then runs the base's finish, so a test sees both how often the game ended and
  // what the real ending does.
  void FinishGame() override {
    ++finishes;
    HOMMinigameTableTop::FinishGame();
  }
  // Never over by itself: a frame cannot win this game, so a win comes only when a test calls
  // OnWin.
  bool CheckBoardOver() override { return false; }
  bool ClickHovered() override { return true; }

  int loads = 0;
  int freshStarts = 0;
  int finishes = 0;
};

// The problems the data check was told.
class RecordingVerifier : public hom::HOMVerifier {
 public:
  // Installs itself for its own lifetime and leaves none installed afterwards. Two at once would
  // not work, as the second replaces the first and the first to go removes whichever is installed.
  RecordingVerifier() { Install(this); }
  ~RecordingVerifier() override { Install(nullptr); }
  void CheckRoom(const hom::RoomInfo&, const std::vector<hom::HOMItem*>&) override {}
  void ReportMinigameProblem(const std::string& text) override { problems.push_back(text); }
  std::vector<std::string> problems;
};

// A UI that can show messages and keeps them as "title / text".
class MessageUI : public RecordingMinigameUI {
 public:
  // The plain recording UI serves as the counterpart in the re-deal test; this one differs by
  // answering that it can show a message.
  MessageUI(hom::HOMRoom* room, PartJournal* journal) : RecordingMinigameUI(room, journal) {}
  bool CanShowMessage() const override { return true; }
  void ShowMessage(const std::string& title, const std::string& text) override {
    messages.push_back(title + " / " + text);
  }
  std::vector<std::string> messages;
};

// The holder's room on a 1000 × 1000 screen; the card back is 125 × 250 pixels, so the board is
// 15 × 7 cells of 0.0625 × 0.125.
class TableTopTest : public HolderTest {
 protected:
  TableTopTest() {
    // A fixed seed makes the random draws of the deal repeat from run to run.
    CRandSeed(11);
    // 125 / 1000 by 250 / 1000 gives cards of 0.125 × 0.25 of the screen. A card spans two cells
    // each way, so one in column 14 ends at 16 × 0.0625 = 1.0, the right edge.
    graphics_.AddImage("cards/back.png", 125, 250);
    // The factories and tables are shared by the whole process, so the tile factory is emptied
    // before the card types go in.
    TableTileFactory::Instance().Reset();
    hom::RegisterTableTopCards(TableTileFactory::Instance());
    hom::RegisterTripeaksGame(hom::HOMMinigameFactory::Instance());
    hom::HOMMinigameFactory::Instance().Register("probe_tabletop", &ProbeTableTopGame::Make, true);
    ProbeTableTopGame::restores = false;
    ProbeTableTopGame::boardJournal = &boardJournal_;
    tableTopRecords_ = data_.Read<hom::MinigameData>(kTableTopRecords);
    // The game classes get bare pointers here and below, while the tables stay owned by the
    // fixture's members, which must outlive the games.
    HOMMinigameHolder::UseMinigameTable(tableTopRecords_.get());
    layouts_ = data_.Read<TripeaksData>(kLayouts);
    HOMMinigameTripeaks::UseLayoutTable(layouts_.get());
    movements_ = data_.Read<TripeaksAnimData>(kMovements);
    HOMTableTopCard::UseMovementTable(movements_.get());
    data_.Write("boards/three.lua", kThreeCards);
    // The braces are never closed, so Lua cannot compile the file and the load fails.
    data_.Write("boards/broken.lua", "TableTop = { Layers = { ");
  }
  ~TableTopTest() override {
    // The holders go first: their games use the layouts, movements and tile types that the
    // following lines take away.
    holders_.clear();
    minigames::MinigameEditors::Reset();
    HOMMinigameTripeaks::UseLayoutTable(nullptr);
    HOMTableTopCard::UseMovementTable(nullptr);
    TableTileFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
    // The mouse manager outlives the test, so the pointer goes back to the corner and no card of
    // the next test starts out hovered by it.
    input::MouseManager::Instance().MouseMove(0, Vec2(0.0f, 0.0f));
  }

  HOMMinigameHolder& Playing(const std::string& name) {
    HOMMinigameHolder& holder = MakeHolder();
    // An EXPECT, since the ASSERT macros need a function that returns void and this one returns a
    // reference.
    EXPECT_TRUE(holder.Open(name)) << name;
    holder.Start();
    return holder;
  }
  static HOMMinigameTripeaks& Tripeaks(const HOMMinigameHolder& holder) {
    // A cast to a reference throws on a game of another type, so a wrong record name stops the
    // test here.
    return dynamic_cast<HOMMinigameTripeaks&>(*holder.GetMinigame());
  }
  static ProbeTableTopGame& Probe(const HOMMinigameHolder& holder) {
    return dynamic_cast<ProbeTableTopGame&>(*holder.GetMinigame());
  }

  // The room runs the board item's frame, the holder the game's.
  static void Frame(HOMMinigameHolder& holder) {
    auto& game = dynamic_cast<hom::HOMMinigameTableTop&>(*holder.GetMinigame());
    // The board moves before the holder's tick, so the game's check in that tick sees the cards
    // where this frame put them.
    if (hom::HOMTableTopItem* item = game.GetBoardItem()) item->Update(0.1f);
    holder.Tick(0.1f);
  }
  // Board frames alone until no card flies and the moves are counted.
  static void Settle(HOMMinigameTripeaks& game) {
    // The state is tested before each update, so a settled board takes no extra frame. 100 frames
    // of 0.1 seconds allow 10 seconds of flight. The holder is not ticked, so a test decides with
    // Frame when the game checks the table.
    TripeaksBoard& board = *game.GetBoard();
    for (int frame = 0; frame < 100; ++frame) {
      if (board.IsIdle() && board.GetMoving().empty() && !board.IsRefreshPending()) return;
      game.GetBoardItem()->Update(0.1f);
    }
    // Records the failure and returns, so the test goes on with the board as it is.
    ADD_FAILURE() << "the board never settled";
  }
  // The three layout cards, left to right.
  static std::vector<HOMTableTopCard*> Layout(const HOMMinigameTripeaks& game) {
    std::vector<HOMTableTopCard*> cards;
    const TableLayer* layer = game.GetBoard()->GetLayer(0);
    // The columns match those in kThreeCards. A played card leaves a null entry in its place, so
    // the result keeps three entries and an index always means the same position.
    for (int col : {1, 3, 5}) cards.push_back(dynamic_cast<HOMTableTopCard*>(layer->TileAt(col, 0)));
    return cards;
  }
  // The pile takes the first value, the layout cards the others; the moves are counted again.
  static void Deal(HOMMinigameTripeaks& game, int pile, const std::vector<int>& cards) {
    TripeaksBoard& board = *game.GetBoard();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(board.GetPiles().size(), 1u);
    board.GetPiles()[0]->SetValue(pile);
    const std::vector<HOMTableTopCard*> layout = Layout(game);
    ASSERT_EQ(layout.size(), cards.size());
    // A card already played is skipped.
    for (size_t i = 0; i < cards.size(); ++i) {
      if (layout[i]) layout[i]->SetValue(cards[i]);
    }
    // Runs last, so that the count sees the pile's and all the layout cards' new values.
    board.RefreshMoves();
  }
  static Vec2 MiddleOf(const TripeaksBoard& board, const TableTile& card) {
    const Vec2 size = board.GetTileSize();
    // Columns and rows count half cards. The card in column 1, row 0 has its middle at (2 × 0.125
    // / 2, 1 × 0.25 / 2) = (0.125, 0.125); the ones in columns 3 and 5 lie at x 0.25 and 0.375.
    return Vec2((static_cast<float>(card.GetCol()) + 1.0f) * size.x * 0.5f,
                (static_cast<float>(card.GetRow()) + 1.0f) * size.y * 0.5f);
  }
  // The pointer moved there, the board item's frame, then the holder's click.
  static void ClickAt(HOMMinigameHolder& holder, const Vec2& point) {
    input::MouseManager::Instance().MouseMove(0, point);
    // A frame of zero seconds lets the board find the card under the moved pointer without
    // advancing any flight. It must come before the click, which acts on the hovered card.
    dynamic_cast<hom::HOMMinigameTableTop&>(*holder.GetMinigame()).GetBoardItem()->Update(0.0f);
    holder.OnClick(point, hom::ClickPhase::kRelease);
  }
  size_t CountJournal(const std::string& line) const {
    // Searches the catalogue's journal, where the click-to-continue message lands; effects are in
    // the presentation's journal, which the next helper reads.
    return static_cast<size_t>(std::count(catalogue_.journal.begin(), catalogue_.journal.end(), line));
  }
  bool EffectJournalHas(const std::string& line) const {
    return std::find(presentationJournal_.begin(), presentationJournal_.end(), line) != presentationJournal_.end();
  }

  RecordingGraphics graphics_{1000, 1000};
  TableProbeJournal boardJournal_;
  // The owners of the tables handed out as bare pointers. Members are destroyed after the
  // destructor's body, so they still exist while the holders are cleared there.
  std::unique_ptr<hom::MinigameData> tableTopRecords_;
  std::unique_ptr<TripeaksData> layouts_;
  std::unique_ptr<TripeaksAnimData> movements_;
};

TEST_F(TableTopTest, AThreeCardLayoutIsWonInThreeClicksOnItsPlayableCards) {
  HOMMinigameHolder& holder = Playing("peaks");
  HOMMinigameTripeaks& game = Tripeaks(holder);
  EXPECT_EQ(game.GetTag(), hom::HOMMinigameTableTop::kFamilyKind);
  hom::HOMTableTopItem* item = game.GetBoardItem();
  ASSERT_NE(item, nullptr);
  // The game puts its board item into the room's own item list, which is how the room comes to run
  // its frames.
  EXPECT_NE(std::find(own_->GetItems().begin(), own_->GetItems().end(), item), own_->GetItems().end());
  EXPECT_EQ(item->GetName(), "peaks");
  // The layout's Layer replaced the board item's -1.
  EXPECT_EQ(item->GetLayer(), 3);
  Vec2 position;
  Vec2 size;
  item->GetRect(&position, &size);
  EXPECT_FLOAT_EQ(size.x, 1.0f);
  EXPECT_FLOAT_EQ(size.y, 1.0f);
  ASSERT_NE(game.GetBoard(), nullptr);
  EXPECT_FLOAT_EQ(game.GetBoard()->GetTileSize().x, 0.125f);
  EXPECT_FLOAT_EQ(game.GetBoard()->GetTileSize().y, 0.25f);
  EXPECT_TRUE(game.HasEditor());

  Settle(game);
  // Each value is one above the one before, so every card is playable in turn from left to right:
  // 6 on 5, 7 on 6, 8 on 7.
  Deal(game, 5, {6, 7, 8});
  TripeaksBoard& board = *game.GetBoard();
  EXPECT_EQ(board.GetCardsLeft(), 3);

  // Empty table takes no click: the board is as it was.
  const Vec2 emptyTable(0.9f, 0.2f);
  // The card in column 5 ends at 7 × 0.0625 = 0.4375, so a point at x 0.9 is well to the right of
  // the layout, though still level with its row.
  input::MouseManager::Instance().MouseMove(0, emptyTable);
  item->Update(0.0f);
  EXPECT_FALSE(item->HitTest(emptyTable));
  ClickAt(holder, emptyTable);
  EXPECT_EQ(board.GetPiles()[0]->GetValue(), 5);

  for (HOMTableTopCard* card : Layout(game)) {
    // Read before the click, because the card then leaves the layout for the pile.
    const int value = card->GetValue();
    ClickAt(holder, MiddleOf(board, *card));
    // The card still lies there: the frame inside ClickAt ran before the click, and none has run
    // since.
    EXPECT_TRUE(item->HitTest(MiddleOf(board, *card)));
    EXPECT_FALSE(game.IsStopped());
    // Eight frames make 0.8 seconds, more than the 0.2 second slide, so the card has landed before
    // the pile is compared.
    for (int frame = 0; frame < 8; ++frame) Frame(holder);
    ASSERT_EQ(board.GetPiles()[0]->GetValue(), value);
  }
  for (int frame = 0; frame < 3; ++frame) Frame(holder);
  EXPECT_EQ(board.GetCardsLeft(), 0);
  EXPECT_TRUE(game.IsStopped());
  EXPECT_TRUE(EffectJournalHas("effect default start"));
  EXPECT_EQ(CountJournal("Hall message 'CLICK_TO_CONTINUE' 4 0"), 1u);
}

TEST_F(TableTopTest, TheHintPlaysAPlayableCardAndWithoutOneTheStockDealsAtTheNextCheck) {
  HOMMinigameHolder& holder = Playing("quiet");
  HOMMinigameTripeaks& game = Tripeaks(holder);
  Settle(game);
  TripeaksBoard& board = *game.GetBoard();
  // Only the 6 is next to the pile's 5, so the hint has just one card to play.
  Deal(game, 5, {10, 6, 12});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  Settle(game);
  EXPECT_EQ(board.GetPiles()[0]->GetValue(), 6);
  EXPECT_EQ(board.GetCardsLeft(), 2);

  // The middle card was played by the hint, so its 7 is skipped. The 5 and 9 that remain are not
  // next to 1, which leaves no move.
  Deal(game, 1, {5, 7, 9});
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  // Taken after the hint and before the frame, so the one card missing afterwards was dealt by the
  // game's check.
  const int64_t stock = board.GetStock()->CardsLeft();
  Frame(holder);
  EXPECT_EQ(board.GetStock()->CardsLeft(), stock - 1);
  EXPECT_FALSE(game.IsStopped());
}

TEST_F(TableTopTest, WithTheStockEmptyAndNoMoveTheMessageShowsAndTheCardsAreDealtAnew) {
  for (const bool messages : {true, false}) {
    SCOPED_TRACE(messages);
    // Drops the first pass's holder and game, so the second begins with a new deal.
    holders_.clear();
    HOMMinigameHolder& holder = Playing("quiet");
    HOMMinigameTripeaks& game = Tripeaks(holder);
    MessageUI messageUI(own_, &presentationJournal_);
    RecordingMinigameUI plainUI(own_, &presentationJournal_);
    game.SetUI(messages ? &messageUI : &plainUI);
    Settle(game);
    TripeaksBoard& board = *game.GetBoard();
    // Each dealt card lands before the next is drawn. The holder is not ticked meanwhile, so the
    // game cannot deal anew before the test has set up its cards.
    while (board.GetStock()->CardsLeft() > 0) {
      board.DealFromStock();
      Settle(game);
    }
    Deal(game, 1, {5, 7, 9});
    Frame(holder);
    // The cards are dealt anew in both passes; only the message depends on whether the UI can show
    // one.
    EXPECT_EQ(messageUI.messages,
              messages ? std::vector<std::string>{"TRIPEAKS_NO_MORE_MOVES_TITLE / TRIPEAKS_NO_MORE_MOVES"}
                       : std::vector<std::string>());
    EXPECT_FALSE(board.IsIdle()) << "the cards fly back";
    Settle(game);
    EXPECT_EQ(board.GetCardsLeft(), 3);
    // The stock is fetched again, since the new deal may have replaced it.
    ASSERT_NE(board.GetStock(), nullptr);
    EXPECT_GT(board.GetStock()->CardsLeft(), 0);
    // Both UIs are locals of this pass, while the game lives until the holders are cleared, so it
    // must let go of the pointer first.
    game.SetUI(nullptr);
  }
}

TEST_F(TableTopTest, InDeveloperModeTheEditorKeyOpensTheEditorThroughTheSlotAndToggleClosesIt) {
  HOMMinigameHolder& holder = Playing("quiet");
  HOMMinigameTripeaks& game = Tripeaks(holder);
  holder.OnKeyDown(kEditorKey);
  EXPECT_FALSE(game.IsEditorOpen()) << "not in developer mode";
  {
    // The maker is registered for this block alone. With it in place and the option still off, the
    // key must do nothing, which shows that the maker by itself is not enough.
    ScopedFakeEditorMaker maker(HOMMinigameTripeaks::kTypeKey);
    holder.OnKeyDown(kEditorKey);
    EXPECT_FALSE(game.IsEditorOpen()) << "not in developer mode";
    options_.developer = true;
    holder.OnKeyDown(kEditorKey);
    ASSERT_TRUE(game.IsEditorOpen());
    EXPECT_EQ(maker.journal, std::vector<std::string>{"made tripeaks"});
    // A second opening keeps the editor.
    game.ToggleEditor(true);
    // The journal is compared after a frame and holds a single "made", so the repeated opening
    // built no second editor.
    game.ToggleEditor(false);
    Frame(holder);
    EXPECT_FALSE(game.IsEditorOpen());
    EXPECT_EQ(maker.journal, (std::vector<std::string>{"made tripeaks", "close", "deleted"}));
  }
  // Without a maker nothing opens.
  holder.OnKeyDown(kEditorKey);
  EXPECT_FALSE(game.IsEditorOpen());
}

TEST_F(TableTopTest, ALayoutOnlyInRoundTwoIsNotFoundReportedAndWonAtTheFirstCheck) {
  RecordingVerifier verifier;
  HOMMinigameHolder& holder = Playing("lost");
  HOMMinigameTripeaks& game = Tripeaks(holder);
  // The game is in its first round and "Tower" is listed for round 2 alone, so the lookup finds
  // nothing.
  EXPECT_EQ(game.GetTripeaksInfo(), nullptr);
  game.VerifyData();
  EXPECT_EQ(verifier.problems, std::vector<std::string>{"lost has no valid tripeaks layout in custom data"});
  // A board without layers has no cards left to play, which the game's check takes as a win.
  EXPECT_EQ(game.GetBoard()->GetLayerCount(), 0);
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  Frame(holder);
  Frame(holder);
  EXPECT_TRUE(game.IsStopped());
  holder.Close();
}

TEST_F(TableTopTest, BrokenLayoutsAndMissingListsAreLoggedAndTheGameStillEnds) {
  {
    HOMMinigameHolder& holder = Playing("broken");
    HOMMinigameTripeaks& game = Tripeaks(holder);
    RecordingVerifier verifier;
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to load board from boards/broken.lua!"));
    EXPECT_EQ(game.GetBoard()->GetLayerCount(), 0);
    // The check looks for the layout record, not at the board file it names, so a file that fails
    // to run is only logged.
    game.VerifyData();
    EXPECT_TRUE(verifier.problems.empty()) << "the record exists";
    Frame(holder);
    Frame(holder);
    EXPECT_TRUE(game.IsStopped());
    holder.Close();
  }
  {
    HOMMinigameHolder& holder = Playing("backless");
    HOMMinigameTripeaks& game = Tripeaks(holder);
    // No card size: the board keeps its default grid.
    EXPECT_EQ(game.GetBoard()->GetWidth(), 10);
    EXPECT_FLOAT_EQ(game.GetBoard()->GetTileSize().x, 0.0f);
    // With a tile size of zero no point lies on a card, so picking must answer null.
    EXPECT_EQ(game.GetBoard()->PickTile(Vec2(0.1f, 0.1f)), nullptr);
    Frame(holder);
    holder.Close();
  }
  {
    Playing("listed");
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist nolist for minigame listed !!!"));
  }
}

TEST_F(TableTopTest, ARestoredGameStartsWithoutItsFreshStartAndARestartRunsIt) {
  // Set before the holder opens, because the game asks for its save on the way to its start.
  ProbeTableTopGame::restores = true;
  HOMMinigameHolder& restored = Playing("restored");
  EXPECT_EQ(Probe(restored).loads, 0);
  EXPECT_EQ(Probe(restored).freshStarts, 0);
  EXPECT_FALSE(Probe(restored).IsInactive());
  // A restart does not go back to the save: it runs the fresh start although the switch is still
  // true.
  Probe(restored).RestartGame();
  EXPECT_EQ(Probe(restored).freshStarts, 1);
  restored.Close();
  holders_.clear();

  ProbeTableTopGame::restores = false;
  // The same record as before, so the load and the fresh start come from the switch alone.
  HOMMinigameHolder& fresh = Playing("restored");
  EXPECT_EQ(Probe(fresh).loads, 1);
  EXPECT_EQ(Probe(fresh).freshStarts, 1);
}

TEST_F(TableTopTest, AnEmptyEndDelayNameStillMakesTheEffectBeforeTheStart) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("bare"));
  // Only Open has run, so the effect is made before the game starts.
  EXPECT_EQ(presentation_.names, std::vector<std::string>{""});
  ASSERT_NE(Probe(holder).GetEndDelayEffect(), nullptr);
  // Emptied so that the first entry is the first thing Start does to an effect.
  presentationJournal_.clear();
  holder.Start();
  ASSERT_FALSE(presentationJournal_.empty());
  EXPECT_EQ(presentationJournal_.front(), "effect  reset");
}

TEST_F(TableTopTest, AWinWhileItsEffectRunsFinishesTheEffectAndNothingMore) {
  HOMMinigameHolder& holder = Playing("twice");
  ProbeTableTopGame& game = Probe(holder);
  // A round before the last plays the round effect.
  game.OnWin();
  // "twice" has two rounds, so this win ends the round but must not finish the game.
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(game.finishes, 0);
  EXPECT_TRUE(EffectJournalHas("effect glow start"));
  ASSERT_NE(game.GetWinRoundEffect(), nullptr);
  // Compared after the second win to show that no further effect was made; the running one is only
  // skipped.
  const size_t made = presentation_.names.size();
  presentationJournal_.clear();
  game.OnWin();
  EXPECT_EQ(presentationJournal_, std::vector<std::string>{"effect glow skip forced"});
  EXPECT_EQ(presentation_.names.size(), made);

  // On the last round the game finishes and the end delay starts.
  holders_.clear();
  presentationJournal_.clear();
  HOMMinigameHolder& single = Playing("restored");
  ProbeTableTopGame& last = Probe(single);
  // Opening and starting the game write to the journal too, so it is cleared again to leave just
  // what the win adds.
  presentationJournal_.clear();
  last.OnWin();
  EXPECT_TRUE(last.IsRoundEnded());
  EXPECT_EQ(last.finishes, 1);
  EXPECT_EQ(presentationJournal_, std::vector<std::string>{"effect default start"});
  presentationJournal_.clear();
  last.OnWin();
  EXPECT_EQ(presentationJournal_, std::vector<std::string>{"effect default skip forced"});
  // The second win only cuts the end delay short; finishing again would count 2.
  EXPECT_EQ(last.finishes, 1);
}

}  // namespace
}  // namespace holder_test
