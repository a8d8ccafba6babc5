// The slider base: the board from the pieces, grabbing and dragging with the mouse (the drag's
// start, its axis, the board's edge), blocking and pushing in cell mode, snapping, the pieces'
// state bits, the end of a round, and drags on a screen without size.
#include "hom/familybases/hom_minigame_sliderbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using Entry = hom::HOMMinigameSliderBase::SliderEntry;

// A room that journals the messages it shows as "message <text> <seconds>".
class MessageRoom : public hom::HOMRoom {
 public:
  // The seconds are cut to a whole number for the journal and the last argument is ignored, so a
  // message shown for 4.0 seconds ends in "4".
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back("message " + text + " " + std::to_string(static_cast<int>(seconds)));
  }
  std::vector<std::string> messages;
};

// A mini-game UI that also journals the list it is given ("entries <count>: name found|open, …")
// and its button locks ("lock on|off").
class SliderListUI : public RecordingMinigameUI {
 public:
  using RecordingMinigameUI::RecordingMinigameUI;
  // Reads the first count entries by unchecked index, so count must not exceed the vector's size.
  // The text is built at once, which lets the journal keep the state the list had at the time of
  // the call.
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    std::string line = "entries " + std::to_string(count) + ":";
    for (int i = 0; i < count; ++i) {
      const hom::HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
      line += " " + entry.name + (entry.found ? " found" : " open");
    }
    calls.push_back(line);
  }
  void RefreshNoList() override { calls.push_back("no list"); }
  void LockButtons(bool locked) override { calls.push_back(locked ? "lock on" : "lock off"); }
  std::vector<std::string> calls;
};

// An item animation that journals "hide <item> <value>" for every item it is asked to hide.
std::vector<std::string>* gSliderHides = nullptr;

// Writes through gSliderHides without a null check, so a test must point it at a live vector
// before a game with this animation can hide anything.
class HideRecordingAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool HideItem(hom::HOMItem* item, int value, int) override {
    gSliderHides->push_back("hide " + item->GetName() + " " + std::to_string(value));
    return true;
  }
};

// A plain function because the factory is given a function pointer; the new object is handed over
// as a raw pointer.
hom::HOMMinigameItemAnim* MakeHideRecordingAnim(hom::HOMMinigameBase* minigame) {
  return new HideRecordingAnim(minigame);
}

// A slider family over the items it is given (one piece each). With a board given it uses that
// board (for pieces spanning cells) instead of deriving one; pieces named "wide…" span two
// columns, the piece named "pusher" pushes, and free movement and the solved answer are the
// test's. Every released piece counts as correct.
class ProbeSlider : public hom::HOMMinigameSliderBase {
 public:
  // Holds only the cell counts. SetupGrid adds a fixed origin and cell size of 0.1 each, matching
  // where the fixture's Piece puts its items.
  struct Board {
    int columns;
    int rows;
  };

  // Setup runs in this constructor's body, when items_ and board_ are already set and virtual
  // calls reach the overrides below. Called from the base constructor, it would not reach them.
  // The board is kept by pointer and has to outlive the game.
  ProbeSlider(hom::HOMRoom* room, const hom::MinigameInfo* record, std::vector<hom::HOMItem*> items,
              const Board* board)
      : HOMMinigameSliderBase(room), items_(std::move(items)), board_(board) {
    Setup(record);
  }

  // A null item still gets an entry, which is how a test obtains a piece without an item; hence
  // the check before the name is read.
  void InitEntries() override {
    for (hom::HOMItem* item : items_) {
      Entry* entry = AddEntry(item, 0);
      if (item && item->GetName().rfind("wide", 0) == 0) entry->width = 2;
    }
  }
  // Left empty so that the pieces stay where the test placed them and positions can be checked
  // exactly.
  void ShuffleEntries() override {}
  bool IsSolved() override { return solved; }
  bool IsEntryCorrect(Entry*) override { return true; }
  bool CanPush(const Entry* entry) const override {
    const hom::HOMItem* item = entry->item.Get();
    return item && item->GetName() == "pusher";
  }
  bool AllowsFreeMovement() const override { return freeMovement; }
  void SetupGrid() override {
    if (!board_) {
      HOMMinigameSliderBase::SetupGrid();
      return;
    }
    // The board has to be set before the entries are assigned to cells, since a cell follows from
    // the origin and cell size: x = 0.4 is column (0.4 - 0.1) / 0.1 = 3.
    SetBoard(board_->columns, board_->rows, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f));
    for (const auto& entry : GetEntries()) UpdateEntryCell(entry.get(), true);
  }

  using HOMMinigameSliderBase::RemoveEntry;

  // Both switches are read when the overrides are called, so a test can flip them on a running
  // game.
  bool solved = false;
  bool freeMovement = false;

 private:
  std::vector<hom::HOMItem*> items_;
  const Board* board_;
};

// An 800 × 600 screen and room; pieces are 80 × 60 pixels (0.1 × 0.1), placed in cells of a board
// from (0.1, 0.1). The mouse is released and rests in a corner.
class SliderBaseTest : public ::testing::Test {
 protected:
  // The mouse manager is a singleton whose state carries over from test to test. Moving the
  // pointer to the corner and releasing the button keeps a new game from starting with a hovered
  // or held piece.
  SliderBaseTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "slide";
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    Mouse().ButtonUp(0, 0);
  }
  ~SliderBaseTest() override {
    game_.reset();
    Mouse().ButtonUp(0, 0);
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // A piece in the cell (or at a fraction of one), its size in cells.
  hom::HOMItem* Piece(const std::string& name, float column, float row, float width = 1.0f, float height = 1.0f) {
    auto item = std::make_unique<FakeItem>(&room_);
    // Cells become pixels, with the 0.5 rounding to the nearest one: column 2 gives 80 × 3 = 240
    // pixels, which is 0.3 of the screen. Without it, a product just under a whole number would
    // lose a pixel in the cast.
    item->Init(name, "", static_cast<int>(80.0f * (1.0f + column) + 0.5f), static_cast<int>(60.0f * (1.0f + row) + 0.5f),
               static_cast<int>(80.0f * width + 0.5f), static_cast<int>(60.0f * height + 0.5f), 1, "");
    item->SetActive(true);
    // The raw pointer is taken before the item is moved into the room, which then owns it. Pieces
    // are not removed between games, so those of earlier cases stay in the room.
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }

  ProbeSlider& Make(std::vector<hom::HOMItem*> items, const ProbeSlider::Board* board = nullptr) {
    // The new game is built, Setup included, before the old one is destroyed. Whatever Setup reads
    // from record_ must therefore be filled in first, and references returned by earlier calls are
    // dead afterwards.
    game_ = std::make_unique<ProbeSlider>(&room_, &record_, std::move(items), board);
    return *game_;
  }

  // Searches the current game only and returns null for an item that has no piece in it.
  Entry* EntryOf(const hom::HOMItem* item) const {
    for (const auto& entry : game_->GetEntries()) {
      if (entry->item.Get() == item) return entry.get();
    }
    return nullptr;
  }

  // One frame with the mouse at the point and the button as given.
  void Frame(const Vec2& mouse, bool down) {
    // The pointer moves before the button changes, so a press or release takes place at the given
    // point and not at that of the previous frame.
    Mouse().MouseMove(0, mouse);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    game_->Tick(0.01f);
  }

  static Vec2 At(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }

  // Members are destroyed in reverse order, so game_, declared last, goes before the room and
  // record it points to. The size here has to agree with the room's 800 × 600, or pixels and
  // screen fractions would no longer match.
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  MessageRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<ProbeSlider> game_;
};

TEST_F(SliderBaseTest, TheBoardIsCutIntoCellsOfTheLargestPieceOrTheGameFails) {
  // The pieces reach from 0.1 to 0.4 across and from 0.1 to 0.3 down. With a largest piece of 0.1
  // × 0.1 that makes 3 columns and 2 rows.
  ProbeSlider& good = Make({Piece("a", 0, 0), Piece("b", 2, 0), Piece("c", 0, 1)});
  EXPECT_FALSE(good.IsSetupFailed());
  EXPECT_EQ(good.GetTag(), 10);
  EXPECT_EQ(good.GetColumns(), 3);
  EXPECT_EQ(good.GetRows(), 2);
  EXPECT_NEAR(good.GetOrigin().x, 0.1f, 1e-5f);
  EXPECT_NEAR(good.GetCellSize().y, 0.1f, 1e-5f);

  // In the first case both pieces have width 0, so there is no cell width to divide by. In the
  // second the board is 3 cells wide and so is its first piece, which leaves no column to slide
  // into.
  const struct {
    const char* what;
    std::vector<float> pieces;  // column, row, width, height of each
    const char* error;
  } cases[] = {
      {"no area", {0, 0, 0, 1, 1, 0, 0, 1}, "Error setting up grid for minigame slide !!!"},
      {"as wide as the board", {0, 0, 3, 1, 0, 1, 1, 1}, "Error, some items are larger than the grid for minigame slide !!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<hom::HOMItem*> items;
    // Each piece takes four numbers; the bound i + 3 keeps an incomplete last group from being
    // read.
    for (size_t i = 0; i + 3 < c.pieces.size(); i += 4) {
      items.push_back(Piece("p", c.pieces[i], c.pieces[i + 1], c.pieces[i + 2], c.pieces[i + 3]));
    }
    ProbeSlider& failed = Make(items);
    EXPECT_TRUE(failed.IsSetupFailed());
    EXPECT_TRUE(log_.Contains(MSG_ERROR, c.error));
  }
}

TEST_F(SliderBaseTest, ADragWithinFourPixelWidthsMovesNothingButTheReleaseStillSnapsAndJudges) {
  hom::HOMItem* a = Piece("a", 0, 0);
  ProbeSlider& game = Make({a, Piece("b", 2, 2)});
  // The point is the middle of a, which covers 0.1 to 0.2 both ways.
  Frame(Vec2(0.15f, 0.15f), true);
  ASSERT_EQ(game.GetHeld(), EntryOf(a));
  uint32_t flags = 0;
  ASSERT_TRUE(game.GetItemState(a, &flags));
  EXPECT_EQ(flags, 1u | 8u);
  // Four pixel widths are 0.005.
  Frame(Vec2(0.154f, 0.15f), true);
  // The pointer is 0.004 from where it was pressed, short of the 0.005, so the piece is held but
  // not dragged.
  EXPECT_FALSE(game.IsDragging());
  EXPECT_NEAR(At(a).x, 0.1f, 1e-5f);
  // A held piece keeps the game open.
  game.RequestExit();
  EXPECT_FALSE(game.IsSkipRequested());
  EXPECT_FALSE(game.CheckGameOver());
  Frame(Vec2(0.154f, 0.15f), false);
  EXPECT_EQ(game.GetHeld(), nullptr);
  EXPECT_TRUE(EntryOf(a)->correct);
  // Cleared so that the bits read while the piece was held cannot carry over. After the release
  // bit 8 is gone and bit 2 has joined bit 1.
  flags = 0;
  game.GetItemState(a, &flags);
  EXPECT_EQ(flags, 1u | 2u);
  EXPECT_FALSE(game.GetItemState(nullptr, &flags));
}

TEST_F(SliderBaseTest, EachDragStepMovesAlongOneAxisChosenAgainUnlessMovementIsFree) {
  hom::HOMItem* a = Piece("a", 0, 0);
  ProbeSlider& game = Make({a, Piece("b", 2, 2)});
  Frame(Vec2(0.15f, 0.15f), true);
  Frame(Vec2(0.156f, 0.15f), true);
  ASSERT_TRUE(game.IsDragging());
  // The step that starts the drag counts in full: 0.006 passes the 0.005 and the piece moves from
  // 0.1 to 0.106, with nothing deducted for the threshold.
  EXPECT_NEAR(At(a).x, 0.106f, 1e-5f);
  // 0.008 × 800 / 600 is not below 0.01: a vertical step.
  Frame(Vec2(0.166f, 0.158f), true);
  // The step is (0.010, 0.008). Scaled by the screen's shape the vertical part is about 0.0107,
  // the larger one, so only y changes.
  EXPECT_NEAR(At(a).x, 0.106f, 1e-5f);
  EXPECT_NEAR(At(a).y, 0.108f, 1e-5f);
  // 0.007 × 800 / 600 is: a horizontal one.
  Frame(Vec2(0.176f, 0.165f), true);
  // Here the step is (0.010, 0.007) and the scaled vertical part is about 0.0093, so x moves on
  // from 0.106 while y keeps its 0.108.
  EXPECT_NEAR(At(a).x, 0.116f, 1e-5f);
  EXPECT_NEAR(At(a).y, 0.108f, 1e-5f);
  // Steps under half a pixel width are skipped.
  Frame(Vec2(0.1765f, 0.165f), true);
  // The step is 0.0005, and half a pixel width is 0.5 / 800 = 0.000625.
  EXPECT_NEAR(At(a).x, 0.116f, 1e-5f);

  // Released, the piece is back in its cell; a new drag with free movement takes both axes.
  Frame(Vec2(0.1765f, 0.165f), false);
  EXPECT_NEAR(At(a).x, 0.1f, 1e-5f);
  EXPECT_NEAR(At(a).y, 0.1f, 1e-5f);
  game.freeMovement = true;
  Frame(Vec2(0.15f, 0.15f), true);
  Frame(Vec2(0.156f, 0.15f), true);
  Frame(Vec2(0.166f, 0.158f), true);
  EXPECT_NEAR(At(a).x, 0.116f, 1e-5f);
  EXPECT_NEAR(At(a).y, 0.108f, 1e-5f);
}

TEST_F(SliderBaseTest, APieceDraggedAgainstTheEdgeStopsWithItsFarSideThere) {
  hom::HOMItem* a = Piece("a", 1, 1);
  // The other two pieces stretch the board to 3 × 3 but leave the middle row empty, so nothing
  // except the edge can stop a.
  Make({a, Piece("b", 0, 0), Piece("c", 2, 2)});
  Frame(Vec2(0.25f, 0.25f), true);
  Frame(Vec2(0.26f, 0.25f), true);
  // The pointer jumps far past the board in one step. The piece's left side ends at 0.4 - 0.1 =
  // 0.3 instead of following it.
  Frame(Vec2(0.9f, 0.25f), true);
  // The board runs to 0.4; a is 0.1 wide.
  EXPECT_NEAR(At(a).x, 0.3f, 1e-5f);
}

TEST_F(SliderBaseTest, InCellModeAWidePieceIsBlockedByAPieceOnTheColumnsItWouldCover) {
  // The board is given because one derived from the pieces would take the two-column piece as its
  // cell size.
  const ProbeSlider::Board board{6, 3};
  const struct {
    float other;
    // The wide piece covers columns 3 and 4, from 0.4 to 0.6. A piece in column 5 touches its
    // right side and stops the move; one in column 2 lies behind it, so the piece gets to 0.42.
    bool blocked;
  } cases[] = {{5.0f, true}, {2.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other);
    hom::HOMItem* wide = Piece("wide", 3, 1, 2, 1);
    ProbeSlider& game = Make({wide, Piece("other", c.other, 1)}, &board);
    game.MoveEntry(EntryOf(wide), Vec2(0.02f, 0.0f), false, false);
    EXPECT_NEAR(At(wide).x, c.blocked ? 0.4f : 0.42f, 1e-5f);
  }
}

TEST_F(SliderBaseTest, APusherShovesTheNextPieceUnlessThatOneWouldHitAThird) {
  const ProbeSlider::Board board{6, 3};
  hom::HOMItem* pusher = Piece("pusher", 0, 0);
  hom::HOMItem* next = Piece("next", 1, 0);
  ProbeSlider& free = Make({pusher, next}, &board);
  free.MoveEntry(EntryOf(pusher), Vec2(0.06f, 0.0f), false, false);
  EXPECT_NEAR(At(pusher).x, 0.16f, 1e-5f);
  // The pusher's right side reaches 0.16 + 0.1 = 0.26, and the next piece is moved on to exactly
  // there.
  EXPECT_NEAR(At(next).x, 0.26f, 1e-5f);

  hom::HOMItem* pusher2 = Piece("pusher", 0, 1);
  hom::HOMItem* next2 = Piece("next", 1, 1);
  ProbeSlider& blocked = Make({pusher2, next2, Piece("third", 2, 1)}, &board);
  blocked.MoveEntry(EntryOf(pusher2), Vec2(0.06f, 0.0f), false, false);
  // Only the shove is refused: the pusher still takes its step of 0.06, while the piece before it
  // keeps its 0.2 because the third one starts at 0.3.
  EXPECT_NEAR(At(pusher2).x, 0.16f, 1e-5f);
  EXPECT_NEAR(At(next2).x, 0.2f, 1e-5f);
}

TEST_F(SliderBaseTest, AReleasedPieceSnapsToTheNearestCell) {
  // A given board keeps its origin at 0.1, whereas one cut from the pieces would depend on the
  // off-cell position under test.
  const ProbeSlider::Board board{3, 3};
  const struct {
    float fraction;
    int column;
  } cases[] = {{0.6f, 1}, {0.4f, 0}};
  // A fraction of 0.6 puts the piece at 0.16, nearer to column 1 at 0.2; 0.4 puts it at 0.14,
  // nearer to column 0 at 0.1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    hom::HOMItem* a = Piece("a", c.fraction, 0);
    ProbeSlider& game = Make({a, Piece("b", 2, 2)}, &board);
    game.SnapEntry(EntryOf(a), true);
    EXPECT_EQ(EntryOf(a)->column, c.column);
    EXPECT_NEAR(At(a).x, 0.1f + 0.1f * static_cast<float>(c.column), 1e-5f);
  }
}

TEST_F(SliderBaseTest, ARemovedPieceIsLetGoOfFirstAndTheDragEnds) {
  hom::HOMItem* a = Piece("a", 0, 0);
  hom::HOMItem* b = Piece("b", 2, 2);
  ProbeSlider& game = Make({a, b});
  Frame(Vec2(0.15f, 0.15f), true);
  Frame(Vec2(0.16f, 0.15f), true);
  ASSERT_TRUE(game.IsDragging());
  // The drag is under way, so the held piece itself is removed. Only its entry goes: the item
  // stays in the room, under the pointer, for the check below.
  game.RemoveEntry(EntryOf(a));
  EXPECT_EQ(game.GetHeld(), nullptr);
  EXPECT_FALSE(game.IsDragging());
  ASSERT_EQ(game.GetEntries().size(), 1u);
  EXPECT_EQ(game.GetEntries()[0]->item.Get(), b);
  // The pointer still down over the removed piece's item grabs nothing.
  Frame(Vec2(0.17f, 0.15f), true);
  EXPECT_EQ(game.GetHeld(), nullptr);
  Frame(Vec2(0.17f, 0.15f), false);
}

TEST_F(SliderBaseTest, WithLockCorrectACorrectPieceCanNeitherGlowNorBeGrabbed) {
  // Parsed before Make, because the game is set up there.
  record_.Parameters.Parse("LockCorrect", true);
  hom::HOMItem* a = Piece("a", 0, 0);
  ProbeSlider& game = Make({a, Piece("b", 2, 2)});
  ASSERT_TRUE(game.IsLockCorrect());
  Frame(Vec2(0.15f, 0.15f), false);
  // Proves that the pointer is on the piece, so the nulls that follow can only come from the lock.
  EXPECT_EQ(game.GetHovered(), EntryOf(a));
  // Set by hand, as no piece has been released and judged yet.
  EntryOf(a)->correct = true;
  Frame(Vec2(0.15f, 0.15f), false);
  EXPECT_EQ(game.GetHovered(), nullptr);
  Frame(Vec2(0.15f, 0.15f), true);
  EXPECT_EQ(game.GetHeld(), nullptr);
}

TEST_F(SliderBaseTest, TheRoundEndsOnlyWhenSolvedAndNoPieceIsHeld) {
  hom::HOMItem* a = Piece("a", 0, 0);
  ProbeSlider& game = Make({a, Piece("b", 2, 2)});
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  game.solved = true;
  // CheckGameOver returns false even on the call that ends the round; the end shows in IsStopped.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(SliderBaseTest, PiecesWithoutItemsBoardsWithoutCellsAndScreensWithoutSizeMoveNothing) {
  hom::HOMItem* a = Piece("a", 0, 0);
  ProbeSlider& game = Make({a, nullptr, Piece("b", 2, 2)});
  // For the entry without an item, the check is that these calls get through without touching one.
  game.MoveEntry(game.GetEntries()[1].get(), Vec2(0.1f, 0.0f), true, false);
  game.SnapEntry(game.GetEntries()[1].get(), true);
  Vec2 apart;
  EXPECT_FALSE(game.PiecesOverlap(game.GetEntries()[0].get(), game.GetEntries()[1].get(), &apart));

  const ProbeSlider::Board none{0, 0};
  hom::HOMItem* lone = Piece("lone", 0, 0);
  ProbeSlider& empty = Make({lone}, &none);
  empty.MoveEntry(EntryOf(lone), Vec2(0.05f, 0.0f), false, false);
  EXPECT_NEAR(At(lone).x, 0.1f, 1e-5f);

  hom::HOMItem* c = Piece("c", 0, 0);
  Make({c, Piece("d", 2, 2)});
  Frame(Vec2(0.15f, 0.15f), true);
  // The size vanishes while the piece is held. The pointer's jump of 0.1 would otherwise be far
  // beyond the 0.005 that starts a drag, but without a size there is no pixel width to measure it
  // by.
  UpdateScreenGlobals(0, 0);
  Frame(Vec2(0.25f, 0.15f), true);
  // The screen size is global, so it is put back before it can affect anything later.
  UpdateScreenGlobals(800, 600);
  EXPECT_NEAR(At(c).x, 0.1f, 1e-5f);
  EXPECT_FALSE(game_->IsDragging());
}

TEST_F(SliderBaseTest, TheWinHandsThePiecesToTheAnimationAndShowsTheContinueTextEveryFrame) {
  std::vector<std::string> hides;
  gSliderHides = &hides;
  hom::HOMMinigameItemAnimFactory::Instance().Register(&MakeHideRecordingAnim, "hiderec", true);
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "hiderec";
  record_.ClickContinue = true;
  const struct {
    const char* parameters;
    std::vector<std::string> hidden;
  } cases[] = {{"", {"hide a 1", "hide b 1"}}, {"NoLastRoundAnim", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    record_.Parameters.Parse(c.parameters, true);
    // Both journals are emptied so that each case sees only what its own game did.
    hides.clear();
    room_.messages.clear();
    ProbeSlider& game = Make({Piece("a", 0, 0), Piece("b", 2, 2)});
    game.solved = true;
    EXPECT_FALSE(game.CheckGameOver());
    // The only round is the last one.
    EXPECT_EQ(hides, c.hidden);
    EXPECT_EQ(room_.messages, std::vector<std::string>{"message CLICK_TO_CONTINUE 4"});
    // A second check of the same finished game adds a second message, which is how the text stays
    // up for as long as the game waits.
    EXPECT_FALSE(game.CheckGameOver());
    EXPECT_EQ(room_.messages.size(), 2u);
  }
  // The game goes first, since its animation writes through gSliderHides. The pointer is cleared
  // last because the vector behind it is local to this test.
  game_.reset();
  hom::HOMMinigameItemAnimFactory::Instance().Reset();
  gSliderHides = nullptr;
}

TEST_F(SliderBaseTest, TheListHoldsThePiecesWithRecordsAndTheButtonsLockWhileOneIsHeld) {
  hom::ItemInfo lampRecord;
  lampRecord.Name = "lamp";
  hom::ItemInfo bellRecord;
  bellRecord.Name = "bell";
  hom::HOMItem* lamp = Piece("lamp", 0, 0);
  hom::HOMItem* bell = Piece("bell", 2, 2);
  static_cast<FakeItem*>(lamp)->UseRecord(&lampRecord);
  static_cast<FakeItem*>(bell)->UseRecord(&bellRecord);
  // The middle piece has no record and is left out, so three pieces make a list of two.
  ProbeSlider& game = Make({lamp, Piece("plain", 1, 1), bell});
  PartJournal journal;
  SliderListUI ui(&room_, &journal);
  ui.hasFindList = true;
  game.SetUI(&ui);
  EntryOf(bell)->correct = true;
  game.InitUI();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"entries 2: lamp open bell found", "lock off"}));
  ui.calls.clear();
  // The press grabs the lamp, which sends the list again and locks the buttons; the release below
  // unlocks them.
  Frame(Vec2(0.15f, 0.15f), true);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"entries 2: lamp open bell found", "lock on"}));
  ui.hasFindList = false;
  ui.calls.clear();
  Frame(Vec2(0.15f, 0.15f), false);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"no list", "lock off"}));
  // The UI is a local while the game lives on in the fixture, so the game must let go of it here.
  game.SetUI(nullptr);
}

TEST_F(SliderBaseTest, TheDebugDrawingBoxesEachPieceEachCellAndTheBoard) {
  // Pieces in columns 0 and 2 and rows 0 and 1 give a board of 3 × 2, hence the six cell boxes
  // below.
  ProbeSlider& game = Make({Piece("a", 0, 0), Piece("b", 2, 1)});
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  int pieces = 0;
  int cells = 0;
  int boards = 0;
  // The queue holds all boxes together, and only the colour tells which kind each one is.
  for (const dd::Box2D& box : dd.GetBoxes()) {
    pieces += box.colour == 0x80FFFF00u ? 1 : 0;
    cells += box.colour == 0xC8FF00FFu ? 1 : 0;
    boards += box.colour == 0xC80000FFu ? 1 : 0;
  }
  EXPECT_EQ(pieces, 2);
  EXPECT_EQ(cells, 6);
  EXPECT_EQ(boards, 1);
  dd.Clear();
}

}  // namespace
