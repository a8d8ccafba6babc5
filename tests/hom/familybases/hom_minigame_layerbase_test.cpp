// The layer base: sending a clicked piece down the stack and closing the stack up behind it, the
// hover glow on the topmost active piece, the pieces' state bits and list, bad item lists and
// names, and the end of a round.
#include "hom/familybases/hom_minigame_layerbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using LayerPiece = hom::HOMMinigameLayerBase::LayerEntry;

// A room that journals the messages it shows as "<text> <seconds>".
class LayerMessageRoom : public hom::HOMRoom {
 public:
  // The cast drops the fraction, so 4.9 seconds would be journalled as 4. The third argument is
  // ignored.
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  std::vector<std::string> messages;
};

// A layer family over its item list: one piece per entry, the layer range taken afterwards.
// Pieces named in `inactive` ignore the mouse, those in `correct` are in place; the solved
// answer is the test's.
class ProbeLayerGame : public hom::HOMMinigameLayerBase {
 public:
  // Setup runs in this constructor's body because by then the overrides below are in force and the
  // two sets are constructed. From a base constructor, a virtual call would not reach this class.
  ProbeLayerGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameLayerBase(room) { Setup(record); }

  void InitEntries() override {
    for (const hom::ItemListEntry& listEntry : GetItemList()->Entries) AddEntry(listEntry.Item, 0);
    // The range spans the layers of the pieces added above, so it is taken after the loop. If no
    // entry was made, it logs a warning and both ends stay 0.
    ComputeLayerRange();
  }
  void ShuffleLayers() override { ++shuffles; }
  bool IsEntryActive(const LayerPiece* entry) const override { return !inactive.count(NameOf(entry)); }
  int IsEntryCorrect(const LayerPiece* entry) const override { return correct.count(NameOf(entry)) ? 1 : 0; }
  bool IsSolved() override { return solved; }

  std::set<std::string> inactive;
  std::set<std::string> correct;
  bool solved = false;
  int shuffles = 0;

 private:
  // Pieces are matched by item name, so two pieces with one name would share their switches.
  static std::string NameOf(const LayerPiece* entry) { return entry->item.Get()->GetName(); }
};

// An 800 × 600 room whose pieces lie stacked over one rectangle (0.125–0.375 across, 0.1667–0.5
// down); the item list "stack" names them in the order given.
class LayerBaseTest : public ::testing::Test {
 protected:
  // The mouse manager is a singleton and keeps its position from one test to the next. Parking the
  // pointer near the far corner, outside the stacked rectangle, means a test starts with nothing
  // hovered.
  LayerBaseTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "layers";
    record_.ItemList = "stack";
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  // The game goes first, while the lists it was built from are still registered. The tables are
  // then cleared before lists_ is destroyed with the other members, because they hold a plain
  // pointer to it.
  ~LayerBaseTest() override {
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // The rectangle comes from pixels: 100/800 = 0.125 to 300/800 = 0.375 across, and 100/600 to
  // 300/600 down. The room owns the item, so the returned pointer is good until the item is
  // removed. Call this before Make, which looks the names up.
  hom::HOMItem* Piece(const std::string& name, int layer) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 100, 100, 200, 200, layer, "");
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }

  // The item list "stack" with these names, and the game over it.
  ProbeLayerGame& Make(const std::vector<std::string>& names) {
    // For {"a", "b"} this builds a Lua table with two rows, both named "stack". Lua accepts the
    // trailing comma.
    std::string table = "{";
    for (const std::string& name : names) table += " { Name = \"stack\", Item = \"" + name + "\" },";
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    room_.SortItems();
    // A second call replaces the game, so a reference returned by an earlier call must not be used
    // afterwards.
    game_ = std::make_unique<ProbeLayerGame>(&room_, &record_);
    return *game_;
  }

  // The layers come in item list order, not in depth order, so index i is the same piece before
  // and after a click.
  std::vector<int> Layers() const {
    std::vector<int> layers;
    for (const auto& entry : game_->GetEntries()) layers.push_back(entry->item.Get()->GetLayer());
    return layers;
  }

  // Moving the pointer is not enough by itself: the tick makes the game look again at what lies
  // under it.
  void Hover(const Vec2& at) {
    Mouse().MouseMove(0, at);
    game_->Tick(0.01f);
  }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  LayerMessageRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<ProbeLayerGame> game_;
};

// The clicked piece takes the lowest layer number, and pieces that were below it move up by one.
// In {5, 4, 3, 2}, clicking the 4 makes it 2, while 3 becomes 4 and 2 becomes 3. A piece sharing
// the clicked layer was not passed and stays: {5, 4, 4, 3, 2} gives {5, 2, 4, 4, 3}. A piece
// already at the bottom answers 0 and moves nothing.
TEST_F(LayerBaseTest, AClickedPieceGoesToTheBottomLayerAndThePiecesItPassedCloseUp) {
  const struct {
    const char* what;
    std::vector<int> layers;
    size_t clicked;
    int answer;
    std::vector<int> after;
  } cases[] = {
      {"the second of four", {5, 4, 3, 2}, 1, 1, {5, 2, 4, 3}},
      {"the top one", {5, 4, 3, 2}, 0, 1, {2, 5, 4, 3}},
      {"one sharing its layer", {5, 4, 4, 3, 2}, 1, 1, {5, 2, 4, 4, 3}},
      {"the bottom one", {5, 4, 3, 2}, 3, 0, {5, 4, 3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> names;
    std::vector<hom::HOMItem*> items;
    for (size_t i = 0; i < c.layers.size(); ++i) {
      // The room keeps the items of earlier cases, so the case's text goes into each name to stop
      // a lookup from finding an older piece.
      names.push_back(std::string(c.what) + std::to_string(i));
      items.push_back(Piece(names.back(), c.layers[i]));
    }
    ProbeLayerGame& game = Make(names);
    EXPECT_EQ(game.GetTag(), 11);
    EXPECT_EQ(game.GetMinLayer(), 2);
    EXPECT_EQ(game.GetMaxLayer(), 5);
    // Adding items can leave a sort pending. Clearing it here ties the flag checked after the
    // click to the click itself.
    room_.SortItems();
    ASSERT_FALSE(room_.IsSortPending());
    EXPECT_EQ(game.OnItemClicked(items[c.clicked]), c.answer);
    EXPECT_EQ(Layers(), c.after);
    EXPECT_EQ(room_.IsSortPending(), c.answer == 1);
    // The click changes the item's layer, while the entry still remembers the one it started with.
    EXPECT_EQ(game.GetEntries()[c.clicked]->initialLayer, c.layers[c.clicked]);
  }
}

// A lower layer number lies nearer the viewer, so "front" on 4 covers "back" on 5 at the shared
// point.
TEST_F(LayerBaseTest, OnlyTheTopmostItemUnderTheMouseGlowsAndOnlyWhenItsPieceIsActive) {
  hom::HOMItem* back = Piece("back", 5);
  hom::HOMItem* front = Piece("front", 4);
  ProbeLayerGame& game = Make({"back", "front"});
  const Vec2 over(0.25f, 0.3f);
  Hover(over);
  EXPECT_EQ(game.GetHovered(), game.GetEntries()[1].get());
  EXPECT_TRUE(front->IsGlowing());
  EXPECT_FALSE(back->IsGlowing());

  // An inactive front piece hides the one behind it rather than passing the hover on.
  game.inactive = {"front"};
  Hover(over);
  EXPECT_EQ(game.GetHovered(), nullptr);
  EXPECT_FALSE(front->IsGlowing());
  EXPECT_FALSE(back->IsGlowing());
  EXPECT_EQ(game.OnItemClicked(front), 0);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 4}));

  // An item that is no piece covers them both.
  game.inactive.clear();
  // Layer 1 puts the cover in front of both pieces. It is not in the item list, so it has no entry
  // to hover. The sort that follows brings the new item into the room's order before the mouse is
  // tested.
  Piece("cover", 1)->SetActive(true);
  room_.SortItems();
  Hover(over);
  EXPECT_EQ(game.GetHovered(), nullptr);

  // A click takes the glow off.
  room_.RemoveItem(room_.FindItem("cover", hom::NeighbourSearch::kThisRoom));
  Hover(over);
  ASSERT_TRUE(front->IsGlowing());
  // The click lands on the back piece, yet the glow comes off the front one: whatever was hovered
  // is cleared, not just the piece clicked.
  game.OnItemClicked(back);
  EXPECT_EQ(game.GetHovered(), nullptr);
  EXPECT_FALSE(front->IsGlowing());
}

TEST_F(LayerBaseTest, ClicksAreRefusedWhileStoppedLockedOrByTheRules) {
  hom::HOMItem* top = Piece("top", 5);
  Piece("bottom", 2);
  ProbeLayerGame& game = Make({"top", "bottom"});
  // The lock lives in a singleton, so it is removed again before the test goes on. Left in place,
  // it would refuse clicks in later tests too.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(game.OnItemClicked(top), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 2}));
  EXPECT_EQ(game.OnItemClicked(nullptr), 0);
  EXPECT_EQ(game.OnItemClicked(top), 1);
  game.solved = true;
  game.CheckGameOver();
  ASSERT_TRUE(game.IsStopped());
  EXPECT_EQ(game.OnItemClicked(top), 0);
}

// The lamp is active and correct, so both bits are set: 1 + 2 = 3. The plain piece is neither and
// reports 0. The flags are zeroed before each query so that no bits carry over.
TEST_F(LayerBaseTest, PiecesReportTheirStateAndListThemselvesWhenTheyHaveRecords) {
  hom::ItemInfo lampRecord;
  lampRecord.Name = "lamp_rec";
  hom::HOMItem* lamp = Piece("lamp", 5);
  hom::HOMItem* plain = Piece("plain", 3);
  // With a record, the lamp is listed under the record's name, "lamp_rec". The plain piece has
  // none and does not appear in the list.
  static_cast<FakeItem*>(lamp)->UseRecord(&lampRecord);
  ProbeLayerGame& game = Make({"lamp", "plain"});
  game.correct = {"lamp"};
  game.inactive = {"plain"};
  uint32_t flags = 0;
  ASSERT_TRUE(game.GetItemState(lamp, &flags));
  EXPECT_EQ(flags, 3u);
  flags = 0;
  ASSERT_TRUE(game.GetItemState(plain, &flags));
  EXPECT_EQ(flags, 0u);
  EXPECT_FALSE(game.GetItemState(nullptr, &flags));

  class ListUI : public RecordingMinigameUI {
   public:
    using RecordingMinigameUI::RecordingMinigameUI;
    void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
      for (int i = 0; i < count; ++i) {
        const hom::HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
        lines.push_back(entry.name + (entry.found ? " found" : " open") + " kind " + std::to_string(entry.kind));
      }
    }
    void RefreshNoList() override { lines.push_back("no list"); }
    std::vector<std::string> lines;
  };
  PartJournal journal;
  ListUI ui(&room_, &journal);
  // This switch decides which call InitUI makes: SetEntries with a find list, RefreshNoList
  // without one.
  ui.hasFindList = true;
  game.SetUI(&ui);
  game.InitUI();
  ui.hasFindList = false;
  game.InitUI();
  EXPECT_EQ(ui.lines, (std::vector<std::string>{"lamp_rec found kind 1", "no list"}));
  // The UI is a local and dies before the fixture's game does, so the game must let go of it here.
  game.SetUI(nullptr);
}

// A bad name costs just its own entry: "ghost" is logged, and "real" alone sets both ends of the
// range to 7.
TEST_F(LayerBaseTest, UnknownNamesAreLeftOutAndAStackWithoutItemsHasNoRange) {
  Piece("real", 7);
  ProbeLayerGame& some = Make({"ghost", "real"});
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find item ghost for minigame layers !!!"));
  ASSERT_EQ(some.GetEntries().size(), 1u);
  EXPECT_EQ(some.GetMinLayer(), 7);
  EXPECT_EQ(some.GetMaxLayer(), 7);

  ProbeLayerGame& none = Make({"ghost"});
  EXPECT_TRUE(none.GetEntries().empty());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Warning!!! No items or invalid layering of minigame layers !!!"));
  EXPECT_EQ(none.GetMinLayer(), 0);
  EXPECT_EQ(none.GetMaxLayer(), 0);

  // The list name is read while the game is being set up, so it is changed before Make. "real" is
  // still in the room but gets no piece, because no list names it.
  record_.ItemList = "missing";
  ProbeLayerGame& unlisted = Make({"real"});
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist missing for minigame layers !!!"));
  EXPECT_TRUE(unlisted.GetEntries().empty());
}

TEST_F(LayerBaseTest, AFreshStartShufflesAndTheSolvedRoundHidesThePiecesAndAsksForAClick) {
  RegisterProbeItemAnim("layerprobe");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "layerprobe";
  record_.ClickContinue = true;
  Piece("shown", 5);
  hom::HOMItem* hidden = Piece("hidden", 4);
  hidden->SetHidden(true);
  // This piece is already out of sight before the round ends, so the end sequence has just "shown"
  // to hide.
  hidden->UpdateVisibility(false);
  ProbeLayerGame& game = Make({"shown", "hidden"});
  // The pending sort is settled first, so the one seen after StartGame comes from the start
  // itself. The probe's shuffle moves no layer.
  room_.SortItems();
  game.StartGame();
  EXPECT_EQ(game.shuffles, 1);
  EXPECT_TRUE(room_.IsSortPending());

  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  ProbeItemAnims().calls.clear();
  game.solved = true;
  // The solved round stops the game at once, but the answer is still false: the end is not
  // complete while the player is asked for a click.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  EXPECT_EQ(ProbeItemAnims().calls, (std::vector<std::string>{"layerprobe busy", "layerprobe hide shown"}));
  EXPECT_EQ(room_.messages, std::vector<std::string>{"CLICK_TO_CONTINUE 4"});

  // Ended, the game lets its pieces go.
  game.EndGame();
  EXPECT_TRUE(game.GetEntries().empty());
  // The game is destroyed before the factory and the probe's journal are reset. Both are global,
  // and this fixture's destructor does not reset them.
  game_.reset();
  hom::HOMMinigameItemAnimFactory::Instance().Reset();
  ResetProbeItemAnims();
}

}  // namespace
