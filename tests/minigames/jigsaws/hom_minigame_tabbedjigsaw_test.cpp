// The tabbed jigsaw over the jigsaw fixture: the tabs "drawer" and "flap", their triggers "knob"
// and "lever", the pieces p1 and p2 of the drawer and p3 and p4 of the flap, every item at home
// unless moved. The probe's PrepareTabs closes the tabs it is told to, 300 pixels down.
#include "minigames/jigsaws/hom_minigame_tabbedjigsaw.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_side_data.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

// Added to a tab's open position to get its closed one; the tests expect the same shift of
// whatever is attached to the tab.
const Vec2 kClosedOffset = Px(0, 300);

// The tabbed jigsaw whose tabs named in `closes` get a closed position below their open one and
// are closed at each start; tabs and triggers named in `itemless` are made without their item.
// Reports are journaled as the probe jigsaw does.
class ProbeTabbed : public hom::HOMMinigameTabbedJigsaw {
 public:
  // The journal is the fixture's and is not owned here.
  ProbeTabbed(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameTabbedJigsaw(room), journal_(journal) {}
  // Runs at each start of the game. The closed position has to be set before the tab is closed,
  // because an instant close puts the item there straight away. Names that match no tab are
  // skipped.
  void PrepareTabs() override {
    for (const std::string& name : closes) {
      hom::HOMJigsawTab* tab = FindTab(name);
      if (!tab) continue;
      tab->closedPosition = tab->openPosition + kClosedOffset;
      SetTabOpen(name, false, hom::TabMotion::kInstant);
    }
  }
  // Answers from a field that has to be set before the probe goes to MakeKind, since the drag
  // return is settled during set-up.
  bool ForcesDragReturn() override { return forcesDragReturn; }
  void AddTab(hom::HOMItem* item, const std::string& name, bool open) override {
    // The tab is still announced under its name but with a null item, which drives the base class
    // into its handling of a missing item.
    HOMMinigameTabbedJigsaw::AddTab(itemless.count(name) ? nullptr : item, name, open);
  }
  void AddTrigger(hom::HOMItem* item, const std::string& tabName) override {
    // A trigger is known by the tab it works, so the prefix keeps the two apart: "flap" drops the
    // tab's item and "trigger flap" the trigger's.
    HOMMinigameTabbedJigsaw::AddTrigger(itemless.count("trigger " + tabName) ? nullptr : item, tabName);
  }
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName());
    HOMMinigameTabbedJigsaw::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameTabbedJigsaw::OnItemWrong(item);
  }

  std::set<std::string> closes;
  std::set<std::string> itemless;
  bool forcesDragReturn = true;

 private:
  std::vector<std::string>* journal_;
};

class TabbedJigsawTest : public JigsawFixture {
 protected:
  // Builds one line for Lay: With("p1", "a:drawer") gives p1|CustomData = "a:drawer".
  static std::string With(const std::string& name, const std::string& data) {
    return name + "|CustomData = \"" + data + "\"";
  }
  // The names differ in case between entries, as in "tab:Flap" against "c:flap" or "tab:drawer"
  // against "b:DRAWER", and must still find each other. Both "trig" and "trigger" mark a trigger.
  void LayTabs(const std::string& drawerTrigger = "trig:Drawer") {
    Lay({With("drawer", "tab:drawer"), With("flap", "tab:Flap"), With("knob", drawerTrigger),
         With("lever", "trigger:flap"), With("p1", "a:drawer"), With("p2", "b:DRAWER"), With("p3", "c:flap"),
         With("p4", "d:flap")});
  }
  // The probe set up (not started) with the tabs to close at the start.
  ProbeTabbed& MakeTabbed(const std::set<std::string>& closes, const std::string& parameters = std::string(),
                          const std::set<std::string>& itemless = {}) {
    auto probe = std::make_unique<ProbeTabbed>(&room_, &journal_);
    probe->closes = closes;
    probe->itemless = itemless;
    // The plain pointer is taken before ownership moves into MakeKind. The returned reference is
    // good for as long as that game stays the current one.
    ProbeTabbed* made = probe.get();
    MakeKind(std::move(probe), parameters);
    return *made;
  }
  // Sets up and starts in one go. Tests that look at the state between the two use MakeTabbed
  // instead.
  ProbeTabbed& StartTabbed(const std::set<std::string>& closes, const std::string& parameters = std::string()) {
    ProbeTabbed& game = MakeTabbed(closes, parameters);
    game.StartGame();
    return game;
  }
  hom::HOMJigsawTab* Tab(const std::string& name) const {
    // Null for a name without a tab; the case of the name does not matter.
    return static_cast<hom::HOMMinigameTabbedJigsaw*>(Game())->FindTab(name);
  }
  void Away(const std::string& name, const Vec2& position) { Find(name)->SetPosition(position, hom::Placement::kAbsolute); }
  // The home is the place the data gave the item. It stays the same when the tab slides, so a
  // piece on a closed tab is expected at its home plus the offset.
  Vec2 Home(const std::string& name) const { return Find(name)->GetHomePosition(); }
  // Puts the piece's item at its home and drops it there; the report comes with the frame after.
  void DropHome(const std::string& name) {
    // Needed before every drop, because a wrong drop may have sent the item back to where it was
    // picked up.
    Away(name, Home(name));
    Game()->PlacePieceInSlot(PieceOf(name), 0);
    Idle();
  }
  void Idle(float seconds = 0.02f) { Frame(Vec2(0.99f, 0.99f), "", false, seconds); }
  static void ExpectAt(const hom::HOMItem* item, const Vec2& position) {
    // Positions here come from added offsets and from interpolation, so they are compared with a
    // small tolerance, not exactly.
    EXPECT_NEAR(Where(item).x, position.x, 1e-5f) << item->GetName();
    EXPECT_NEAR(Where(item).y, position.y, 1e-5f) << item->GetName();
  }
};

TEST_F(TabbedJigsawTest, TabNamesMatchIgnoringCaseAndADuplicateTabKeepsTheFirst) {
  Lay({With("drawer", "tab:drawer"), With("drawer2", "tab:drawer"), With("knob", "trig:Drawer"),
       With("p1", "a:drawer")});
  ProbeTabbed& game = StartTabbed({});
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_tabbedjigsaw", "Duplicate tab name drawer already exists!!!"));
  // The second "drawer" entry is used up with a message and adds no tab; the tab keeps the item of
  // the first.
  EXPECT_EQ(game.GetTabs().Count(), 1u);
  ASSERT_NE(Tab("DRAWER"), nullptr);
  EXPECT_EQ(Tab("DRAWER")->item.Get(), Find("drawer"));
  // Tab and trigger entries make no pieces.
  EXPECT_EQ(game.GetPieces().size(), 1u);
  EXPECT_EQ(PieceOf("drawer2"), nullptr);
  EXPECT_EQ(PieceOf("knob"), nullptr);

  // The trigger says "Drawer" and works the tab "drawer". In these tests a click the game takes
  // returns 3 and one it leaves alone returns 0.
  EXPECT_EQ(game.OnItemClicked(Find("knob")), 3);
  // The open flag changes as soon as the slide begins, not when it ends, so it has to be read
  // together with IsTabMoving.
  EXPECT_FALSE(Tab("drawer")->open);
  EXPECT_TRUE(game.IsTabMoving(Tab("drawer")));
}

TEST_F(TabbedJigsawTest, APieceIsPlacedOnlyOnAnOpenStillTabAndThenMovesWithIt) {
  LayTabs();
  ProbeTabbed& game = StartTabbed({"drawer"});
  ExpectAt(Find("drawer"), Home("drawer") + kClosedOffset);
  // p1 is dropped exactly at its home, so the closed drawer alone makes it wrong.
  DropHome("p1");
  EXPECT_EQ(journal_, std::vector<std::string>{"wrong p1"});
  EXPECT_FALSE(PieceOf("p1")->placed);

  ASSERT_EQ(game.OnItemClicked(Find("knob")), 3);
  // Half of the one-second slide. The tab already counts as open but is still moving, and the next
  // drop is wrong for that reason.
  Idle(0.5f);
  ASSERT_TRUE(game.IsTabMoving(Tab("drawer")));
  DropHome("p1");
  EXPECT_EQ(CountJournal("wrong p1"), 2);

  // 0.5 and 0.6 seconds plus the short frame of the drop come to 1.12, past the end of the slide.
  Idle(0.6f);
  ASSERT_FALSE(game.IsTabMoving(Tab("drawer")));
  DropHome("p1");
  EXPECT_EQ(CountJournal("correct p1"), 1);
  EXPECT_TRUE(PieceOf("p1")->placed);
  // Placing makes the piece a child of the tab's item, which is how it follows the tab below.
  EXPECT_EQ(Find("p1")->GetParent(), Find("drawer"));

  ASSERT_EQ(game.OnItemClicked(Find("knob")), 3);
  // Six frames of 0.25 seconds are 1.5 seconds, more than the slide takes.
  for (int i = 0; i < 6; ++i) Idle(0.25f);
  ExpectAt(Find("drawer"), Home("drawer") + kClosedOffset);
  ExpectAt(Find("p1"), Home("p1") + kClosedOffset);
  // The loose piece of the drawer stayed where it was.
  ExpectAt(Find("p2"), Home("p2"));
  EXPECT_EQ(Find("p2")->GetParent(), nullptr);
}

TEST_F(TabbedJigsawTest, AWrongDropReturnsWhereThePieceWasPickedUp) {
  LayTabs();
  Away("p1", Px(600, 500));
  ProbeTabbed& game = StartTabbed({"drawer"});
  EXPECT_TRUE(game.IsEnableDragReturn());
  EXPECT_TRUE(game.IsSortOnTop());
  // Read after the start, so the comparison is with where the piece is when it is picked up, which
  // is not its home.
  const Vec2 start = Where(Find("p1"));
  Press("p1");
  ASSERT_EQ(game.GetDragSlot(0).held, PieceOf("p1"));
  // The drop is at the right place, but the drawer is closed. The piece goes back instead of lying
  // on the closed tab's place.
  DragTo("p1", Home("p1"));
  Idle();
  EXPECT_EQ(journal_, std::vector<std::string>{"wrong p1"});
  ExpectAt(Find("p1"), start);
}

TEST_F(TabbedJigsawTest, TheDragReturnIsForcedOnlyWhenTheKindSaysSo) {
  LayTabs();
  struct Case {
    bool forces;
    const char* parameters;
    // The drag return is on if either the kind forces it or the parameter asks for it. Sorting on
    // top is expected in every row.
    bool dragReturn;
  } const cases[] = {{true, "", true}, {false, "", false}, {false, "EnableDragReturn", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    auto probe = std::make_unique<ProbeTabbed>(&room_, &journal_);
    probe->forcesDragReturn = c.forces;
    hom::HOMMinigameJigsaw& game = MakeKind(std::move(probe), c.parameters);
    EXPECT_EQ(game.IsEnableDragReturn(), c.dragReturn);
    EXPECT_TRUE(game.IsSortOnTop());
  }
}

TEST_F(TabbedJigsawTest, ClicksToggleTabsThroughTriggersAndOpenTabsCloseThroughTheirFirstTrigger) {
  LayTabs();
  // Both tab items are made inactive first, so their being active after the start is the work of
  // the game, which needs them clickable when tabs may be clicked directly.
  Find("drawer")->SetActive(false);
  Find("flap")->SetActive(false);
  ProbeTabbed& game = StartTabbed({"flap"});
  EXPECT_TRUE(Find("drawer")->IsActive());
  EXPECT_TRUE(Find("flap")->IsActive());
  // A closed tab and a piece are not clicks of this game.
  EXPECT_EQ(game.OnItemClicked(Find("flap")), 0);
  EXPECT_FALSE(Tab("flap")->open);
  EXPECT_EQ(game.OnItemClicked(Find("p1")), 0);

  // A click on the open tab itself works like a click on its trigger "knob" and closes it.
  EXPECT_EQ(game.OnItemClicked(Find("drawer")), 3);
  EXPECT_FALSE(Tab("drawer")->open);
  // Still moving: a click on it does nothing.
  EXPECT_EQ(game.OnItemClicked(Find("drawer")), 0);
  EXPECT_FALSE(Tab("drawer")->open);
  // One moving tab is enough to stop interaction with the whole game until its slide is over.
  EXPECT_FALSE(game.CanInteract());
  Idle(1.1f);
  EXPECT_TRUE(game.CanInteract());

  // The closed flap ignored a click on itself, but its trigger opens it.
  EXPECT_EQ(game.OnItemClicked(Find("lever")), 3);
  EXPECT_TRUE(Tab("flap")->open);
}

TEST_F(TabbedJigsawTest, WithExclusiveTriggersOnlyTriggersToggleTabs) {
  LayTabs();
  Find("drawer")->SetActive(false);
  ProbeTabbed& game = StartTabbed({}, "ExclusiveTriggers");
  EXPECT_TRUE(game.IsExclusiveTriggers());
  // With exclusive triggers the start leaves the item inactive, as a tab is not to be clicked in
  // this mode.
  EXPECT_FALSE(Find("drawer")->IsActive());
  // The tab is open and still, so without the parameter this click would close it.
  EXPECT_EQ(game.OnItemClicked(Find("drawer")), 0);
  EXPECT_TRUE(Tab("drawer")->open);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));
  EXPECT_EQ(game.OnItemClicked(Find("knob")), 3);
  EXPECT_FALSE(Tab("drawer")->open);
}

TEST_F(TabbedJigsawTest, ATabSlidesLinearlyOverOneSecondAndInstantMovesSetThePositionAtOnce) {
  LayTabs();
  ProbeTabbed& game = StartTabbed({"drawer"});
  const Vec2 open = Home("drawer");
  const Vec2 closed = open + kClosedOffset;
  ASSERT_FALSE(game.IsTabMoving(Tab("drawer")));

  game.SetTabOpen("drawer", true, hom::TabMotion::kAnimated);
  ExpectAt(Find("drawer"), closed);
  Idle(0.5f);
  // Halfway after half a second: of the 300 pixels, 150 are covered.
  ExpectAt(Find("drawer"), closed + (open - closed) * 0.5f);
  Idle(0.25f);
  ExpectAt(Find("drawer"), closed + (open - closed) * 0.75f);
  EXPECT_TRUE(game.IsTabMoving(Tab("drawer")));
  // The times add up to 1.05 seconds. The tab stops at its open position and does not run past it
  // by the extra 0.05.
  Idle(0.3f);
  ExpectAt(Find("drawer"), open);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));

  // Closing slides the other way.
  game.SetTabOpen("drawer", false, hom::TabMotion::kAnimated);
  Idle(0.25f);
  ExpectAt(Find("drawer"), open + (closed - open) * 0.25f);

  // The closing slide is a quarter through. An instant move replaces it, so the tab is neither
  // left moving nor carried on afterwards.
  game.SetTabOpen("drawer", true, hom::TabMotion::kInstant);
  ExpectAt(Find("drawer"), open);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));
  game.SetTabOpen("drawer", false, hom::TabMotion::kInstant);
  ExpectAt(Find("drawer"), closed);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));
  // Already closed: nothing happens.
  game.SetTabOpen("drawer", false, hom::TabMotion::kAnimated);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));
}

TEST_F(TabbedJigsawTest, TheFinishPutsThePiecesHomeOnOpenedTabsAndClosesThemAgainAtOnce) {
  LayTabs();
  // Names an item animation, so a piece moved through it would be counted; none must be, as the
  // finish sets positions directly.
  record_.ItemAnim = "jigsawrec";
  for (const char* name : {"p2", "p3", "p4"}) Away(name, Px(900, 600));
  ProbeTabbed& game = StartTabbed({"flap"});
  DropHome("p1");
  ASSERT_TRUE(PieceOf("p1")->placed);
  Anim().calls.clear();

  // p3 and p4 can be placed only on an open tab, so the win opens the flap for them, puts them
  // home and closes it again, all in this one call. The drawer was open and stays so.
  game.OnWin();
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_EQ(CountAnim("move p3"), 0);
  EXPECT_FALSE(Tab("flap")->open);
  EXPECT_TRUE(Tab("drawer")->open);
  ExpectAt(Find("flap"), Home("flap") + kClosedOffset);
  for (const char* name : {"p1", "p2", "p3", "p4"}) EXPECT_TRUE(PieceOf(name)->placed) << name;
  EXPECT_EQ(Find("p2")->GetParent(), Find("drawer"));
  ExpectAt(Find("p2"), Home("p2"));
  for (const char* name : {"p3", "p4"}) {
    EXPECT_EQ(Find(name)->GetParent(), Find("flap")) << name;
    // Placed at home while the flap was open, then carried down with it as its children, so they
    // end one closed offset below their homes.
    ExpectAt(Find(name), Home(name) + kClosedOffset);
  }
  // False although the round is over: the win has already ended it, so IsRoundEnded is the one to
  // ask.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(TabbedJigsawTest, AHintGlidesAPieceFirstAndOtherwiseOpensAClosedTabThroughItsTrigger) {
  LayTabs();
  for (const char* name : {"p2", "p3", "p4"}) Away(name, Px(900, 600));
  ProbeTabbed& game = StartTabbed({"flap"});
  // p2 is the one loose piece on an open tab. p3 and p4 lie under the closed flap and cannot be
  // hinted, and a piece is preferred to opening a tab.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint p2"});
  EXPECT_FALSE(Tab("flap")->open);
  // Runs the glide to its end, for at most 100 frames or 5 seconds.
  for (int i = 0; i < 100 && game.GetQueuedStepCount() > 0; ++i) Idle(0.05f);
  ASSERT_TRUE(PieceOf("p2")->placed);

  room_.journal.clear();
  // No piece is left to glide, so the hint opens the flap and points at its trigger, the lever,
  // not at the tab.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint lever"});
  EXPECT_TRUE(Tab("flap")->open);
  EXPECT_TRUE(game.IsTabMoving(Tab("flap")));
  // Its pieces cannot be hinted while the tab moves, and no tab is left to open.
  room_.journal.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.journal.empty());
  Idle(1.1f);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.journal.size(), 1u);
  // Both pieces of the flap are loose and either is a valid hint, so the test accepts both.
  EXPECT_TRUE(room_.journal[0] == "hint p3" || room_.journal[0] == "hint p4") << room_.journal[0];
}

TEST_F(TabbedJigsawTest, AClosedTabWhosePiecesAreAllPlacedIsNoHint) {
  LayTabs();
  ProbeTabbed& game = StartTabbed({});
  for (const char* name : {"p1", "p2", "p3", "p4"}) DropHome(name);
  game.SetTabOpen("flap", false, hom::TabMotion::kInstant);
  // The flap is closed, but its pieces are all placed, so opening it would bring the player
  // nothing and there is no hint left.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_FALSE(Tab("flap")->open);
  EXPECT_TRUE(room_.journal.empty());
}

TEST_F(TabbedJigsawTest, SlaveTriggersKeepTheirDataOffsetFromTheTabAndMoveWithIt) {
  LayTabs();
  for (const bool slave : {false, true}) {
    SCOPED_TRACE(slave);
    // The room shows the drawer moved from where the data laid it out.
    Away("drawer", Home("drawer") + Px(0, 100));
    // Set up without being started, so that the trigger can be checked before PrepareTabs closes
    // the drawer.
    ProbeTabbed& game = MakeTabbed({"drawer"}, slave ? "SlaveTriggers" : "");
    EXPECT_EQ(game.IsSlaveTriggers(), slave);
    const Vec2 knob = Home("knob");
    EXPECT_EQ(Find("knob")->GetParent(), slave ? Find("drawer") : nullptr);
    // As a slave the knob keeps its distance from the drawer as the data laid them out. The drawer
    // stands 100 pixels lower, so the knob is moved 100 down too. Otherwise it stays at its home.
    ExpectAt(Find("knob"), slave ? knob + Px(0, 100) : knob);
    game.StartGame();
    // Closing is measured from the drawer's open position, not from where the room showed it, so
    // the knob ends 300 pixels below its home and not 400.
    ExpectAt(Find("knob"), slave ? knob + kClosedOffset : knob);
    game.OnItemClicked(Find("knob"));
    Idle(1.1f);
    // Once the drawer is open the knob is at its home in both passes: carried back there as a
    // slave, or not moved at all.
    ExpectAt(Find("knob"), knob);
    // Ends this pass's game before the next one moves the drawer again and builds its own.
    EndCurrent();
  }
}

TEST_F(TabbedJigsawTest, AtSetUpPiecesAreMeasuredAsIfTheirTabStoodAtItsHome) {
  LayTabs();
  // The room shows the drawer closed with p1 on it and p2 left behind, and p3 out of place.
  Away("drawer", Home("drawer") + kClosedOffset);
  Away("p1", Home("p1") + kClosedOffset);
  Away("p3", Px(900, 600));
  // A piece the room left on a tab's item is freed of it.
  Find("flap")->AddChild(Find("p4"));
  ProbeTabbed& game = StartTabbed({"drawer"});
  // p1 and the drawer are both 300 pixels down. Measured as if the drawer stood at its home, p1 is
  // at its own home and counts as placed.
  EXPECT_TRUE(PieceOf("p1")->placed);
  EXPECT_EQ(Find("p1")->GetParent(), Find("drawer"));
  // p2 stands at its home while the drawer is 300 pixels lower, so relative to the drawer it is
  // 300 too high and not placed.
  EXPECT_FALSE(PieceOf("p2")->placed);
  EXPECT_FALSE(PieceOf("p3")->placed);
  // Freed of the flap for the measuring, p4 is found at its home, counted as placed and attached
  // to the flap again by the game itself.
  EXPECT_TRUE(PieceOf("p4")->placed);
  EXPECT_EQ(Find("p4")->GetParent(), Find("flap"));
  ExpectAt(Find("p3"), Px(900, 600));
  EXPECT_FALSE(game.IsSetupMode());

  game.OnItemClicked(Find("knob"));
  Idle(1.1f);
  // The drawer slides up by the 300 pixels it was closed by and takes p1 along.
  ExpectAt(Find("p1"), Home("p1"));
}

TEST_F(TabbedJigsawTest, EntriesAreReadFromTheWorkingText) {
  LayTabs();
  // One entry text with what must come of it: used up as a tab or trigger, or left for a piece
  // with its tab and sprite. With CustomCorrectSprite the working text is what stands inside the
  // brackets and the outer name is the sprite; a text without brackets is then read whole and
  // gives no sprite. Without the option "_done[a:box]" is improper. In "a:box:x" the third part is
  // ignored.
  struct Case {
    const char* data;
    const char* parameters;
    bool consumed;
    const char* tab;
    const char* sprite;
    const char* message;
  } const cases[] = {
      {"tab:box", "", true, "", "", ""},
      {"Trigger:box", "", true, "", "", ""},
      {"TRIG:box", "", true, "", "", ""},
      {"a:box", "", false, "box", "", ""},
      {"a:box:x", "", false, "box", "", ""},
      {"_done[tab:box]", "CustomCorrectSprite", true, "", "", ""},
      {"_done[a:box]", "CustomCorrectSprite", false, "box", "_done", ""},
      {"a:box", "CustomCorrectSprite", false, "box", "", ""},
      {"_done[a:box]", "", false, "", "", "Improper settings in CustomData of item q !!!"},
      {"[tab:box]", "", false, "", "", "Could not find proper settings in CustomData of item q !!!"},
      {"tab", "", false, "", "", "Improper settings in CustomData of item q !!!"},
      {"tab:", "", false, "", "", "Improper settings in CustomData of item q !!!"},
      {":box", "", false, "", "", "Improper settings in CustomData of item q !!!"},
      {"", "", false, "", "", "Minigame item q does not contain valid CustomData!!!"},
  };
  hom::HOMItem* item = AddItem("q", 600, 600, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " " + c.parameters);
    auto& game = static_cast<hom::HOMMinigameTabbedJigsaw&>(MakeKind(std::make_unique<ProbeTabbed>(&room_, &journal_),
                                                                     c.parameters));
    // Setting up without any tab or trigger logs messages of its own, so the log is emptied before
    // the entry is read.
    log_.Clear();
    hom::ItemListEntry entry;
    entry.Item = "q";
    entry.CustomData = c.data;
    const size_t tabs = game.GetTabs().Count();
    const size_t triggers = game.GetTriggers().size();
    const bool consumed = game.ConsumeEntry(item, &entry);
    EXPECT_EQ(consumed, c.consumed);
    std::unique_ptr<hom::HOMJigsawPiece> piece = game.CreatePiece();
    piece->entry = &entry;
    // An empty text is not split or read as piece data, so its message has to come from the calls
    // above.
    if (!consumed && !entry.CustomData.empty()) {
      std::string name;
      std::string inner;
      hom::SplitCustomData(entry.CustomData, &name, &inner);
      game.ReadPieceData(piece.get(), name, inner);
    }
    EXPECT_EQ(piece->tab, c.tab);
    EXPECT_EQ(piece->correctSprite, c.sprite);
    EXPECT_FALSE(piece->decoy);
    // A used entry adds exactly one tab or trigger; any other entry, even a faulty one, adds
    // neither.
    EXPECT_EQ(game.GetTabs().Count() + game.GetTriggers().size(), tabs + triggers + (c.consumed ? 1 : 0));
    if (*c.message) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_tabbedjigsaw", c.message));
    } else {
      // Rows without a message must not log bad data at all.
      EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);
    }
  }
}

TEST_F(TabbedJigsawTest, NoTabsOrNoTriggersAreFatal) {
  Lay({With("p1", "a:drawer")});
  // Both messages come during set-up, before any start. A single piece naming a tab does not
  // create that tab.
  MakeTabbed({});
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_tabbedjigsaw", "Error!!! No tabs loaded for minigame puzzle !!!"));
  EXPECT_TRUE(
      log_.HasMessage(MSG_FATAL, "hom_minigame_tabbedjigsaw", "Error!!! No triggers loaded for minigame puzzle !!!"));
}

TEST_F(TabbedJigsawTest, PlacedReportsNameAMissingOrUnknownTab) {
  Lay({With("drawer", "tab:drawer"), With("knob", "trig:drawer"), "q", With("r", "a:ghost")});
  ProbeTabbed& game = StartTabbed({});
  log_.Clear();
  // Called directly, past the check that would refuse such pieces. "q" has no data and therefore
  // no tab.
  game.ReportCorrect(Find("q"), false);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_tabbedjigsaw", "Warning!!! Placing nonhierarchical item q !!!"));
  game.ReportCorrect(Find("r"), false);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_tabbedjigsaw",
                              "Warning!!! Could not find tab ghost for placed item r !!!"));
  // The tab is not found, so the piece is not attached to anything.
  EXPECT_EQ(Find("r")->GetParent(), nullptr);
  // The knob is a trigger and not a piece, which the report treats as an error in the program, not
  // in the data.
  game.ReportCorrect(Find("knob"), false);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_tabbedjigsaw", "--- PROGRAMMER ASSERT!!! ---"));
}

TEST_F(TabbedJigsawTest, APieceOfAnUnknownTabIsNeverPlacedAndATriggerOfOneDoesNothing) {
  Lay({With("drawer", "tab:drawer"), With("knob", "trig:drawer"), With("bell", "trig:ghost"), With("p1", "a:drawer"),
       With("r", "a:ghost")});
  ProbeTabbed& game = StartTabbed({});
  // r is at its home, but a piece needs an open tab of its name to be placed, and "ghost" is not
  // one.
  DropHome("r");
  EXPECT_EQ(journal_, std::vector<std::string>{"wrong r"});
  EXPECT_FALSE(PieceOf("r")->placed);
  // The click on a trigger counts as taken even when its tab does not exist; the other tabs are
  // left as they are.
  EXPECT_EQ(game.OnItemClicked(Find("bell")), 3);
  EXPECT_TRUE(Tab("drawer")->open);
  EXPECT_FALSE(game.IsTabMoving(Tab("drawer")));
  game.OnWin();
  // The win runs through without attaching r to any tab.
  EXPECT_EQ(Find("r")->GetParent(), nullptr);
  game.EndGame();
  // Ending the game empties both lists, so no tab or trigger outlasts it.
  EXPECT_EQ(game.GetTabs().Count(), 0u);
  EXPECT_TRUE(game.GetTriggers().empty());
}

TEST_F(TabbedJigsawTest, ATabOrTriggerWithoutItemIsSkippedWhenTriggersAreAttached) {
  Lay({With("drawer", "tab:drawer"), With("knob", "trig:drawer"), With("flap", "tab:flap"), With("lever", "trig:flap")});
  // The drawer tab and the flap's trigger are added without items, one assert for each. Attaching
  // triggers then has one pair without a parent and one without a child, and both are skipped.
  ProbeTabbed& game = MakeTabbed({}, "SlaveTriggers", {"drawer", "trigger flap"});
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(Find("knob")->GetParent(), nullptr);
  EXPECT_EQ(Find("lever")->GetParent(), nullptr);
  game.StartGame();
  // The flap's trigger has no item, so a click on the lever matches no trigger and is not taken.
  EXPECT_EQ(game.OnItemClicked(Find("lever")), 0);
  game.EndGame();
}

}  // namespace
}  // namespace jigsaw_test
