// The link trace: a figure traced in one stroke by clicks, revisited nodes but never a link twice,
// the step back and the glows it keeps, the traced lines' image, the stuck stroke and its prompt,
// the hint effect along the hint path, the reset, a second round, and figures that are broken.
#include "minigames/links/hom_minigame_linktrace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/minigames/links/links_fixture.h"
#include "tests/support/popup_boxes.h"
#include "ui/ui_manager.h"

namespace links_test {
namespace {

// The game under test with two seams: its lines are recording ones, so a test can read their
// textures, and the closing of the no-moves prompt is counted.
class TraceGame : public hom::HOMMinigameLinkTrace {
 public:
  using HOMMinigameLinkTrace::HOMMinigameLinkTrace;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
  // The base handler is not called, so closing the prompt has no effect here beyond the count.
  void OnNoMovesClosed() override { ++closed; }
  int closed = 0;
};

// An effect that journals "<record> <params>" when it starts.
class RecordedEffect : public hom::HOMEffect {
 public:
  // The journal is borrowed, not owned: it must outlive every effect made with it, which the hint
  // fixture ensures by resetting the effect manager before its members go.
  RecordedEffect(const hom::EffectInfo* info, std::vector<std::string>* journal) : HOMEffect(info), journal_(journal) {}
  void Start() override {
    journal_->push_back(GetRecord()->Name + " " + GetParams());
    HOMEffect::Start();
  }

 private:
  std::vector<std::string>* journal_;
};

// The items A..E on the waypoints 1..5 of two figures.
//
// "house", traced in one stroke from a bottom corner:   "bowtie", four corners of three links:
//
//            5 (0.4, 0.15)                                 1 ───────── 3
//          /   \                                           │ \       / │
//   4 (0.2, 0.4) ── 3 (0.6, 0.4)                           │    5      │
//        │  \   /  │                                       │ /       \ │
//        │   ╳     │                                       2 ───────── 4
//        │  /   \  │
//   1 (0.2, 0.8) ── 2 (0.6, 0.8)
class LinkTraceTest : public LinksFixture {
 protected:
  // Nodes 1 and 2 have three links each, the others an even number, so a single stroke over all
  // eight links must start at one of these two and end at the other. The second-round test writes
  // the same figure again as the next layout.
  static constexpr const char* kTraceHouseFigure =
      "Waypoints = { { UID = 1, Pos = { 0.2, 0.8 }, Layer = 2 }, { UID = 2, Pos = { 0.6, 0.8 }, Layer = 2 },"
      "  { UID = 3, Pos = { 0.6, 0.4 }, Layer = 2 }, { UID = 4, Pos = { 0.2, 0.4 }, Layer = 2 },"
      "  { UID = 5, Pos = { 0.4, 0.15 }, Layer = 2 } }"
      "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }, { LinkFrom = 3, LinkTo = 4 },"
      "  { LinkFrom = 4, LinkTo = 1 }, { LinkFrom = 1, LinkTo = 3 }, { LinkFrom = 2, LinkTo = 4 },"
      "  { LinkFrom = 3, LinkTo = 5 }, { LinkFrom = 4, LinkTo = 5 } }";

  LinkTraceTest() {
    // The fifth item needs an image and a sprite of its own before a game can place it.
    graphics_.AddImage("items/E.png", 50, 50);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("E", "items/E.png"));
    items_ = data_.Read<hom::ItemData>(
        R"({ { Name = "A" }, { Name = "B" }, { Name = "C" }, { Name = "D" }, { Name = "E" } })");
    // The items are given a bare pointer, so the new table is handed over as soon as items_ holds
    // it, and items_ must keep it while items are in use.
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("layouts/house.lua", kTraceHouseFigure);
    data_.Write("layouts/bowtie.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.2, 0.6 }, Layer = 2 },"
                "  { UID = 3, Pos = { 0.6, 0.2 }, Layer = 2 }, { UID = 4, Pos = { 0.6, 0.6 }, Layer = 2 },"
                "  { UID = 5, Pos = { 0.4, 0.4 }, Layer = 2 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 3, LinkTo = 4 }, { LinkFrom = 1, LinkTo = 3 },"
                "  { LinkFrom = 2, LinkTo = 4 }, { LinkFrom = 1, LinkTo = 5 }, { LinkFrom = 2, LinkTo = 5 },"
                "  { LinkFrom = 3, LinkTo = 5 }, { LinkFrom = 4, LinkTo = 5 } }");
    record_.Layout = "house";
    // One entry for each waypoint leaves nothing to chance: A stands on 1 and so on to E on 5,
    // which lets the tests read a node from the item name in the animation journal.
    ListEntries({"Item = \"A\", CustomData = \"1\"", "Item = \"B\", CustomData = \"2\"", "Item = \"C\", CustomData = \"3\"",
                 "Item = \"D\", CustomData = \"4\"", "Item = \"E\", CustomData = \"5\""});
    RegisterProbeItemAnim("links");
    record_.ItemAnim = "links";
  }
  ~LinkTraceTest() override {
    // The game goes first, while the popup managers and the animation factory it may still use are
    // intact; these singletons are then reset so that nothing reaches the next test. The check is
    // needed because some tests destroy the game themselves.
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
    // The panel manager remembers a panel file it could not load; the next test writes it.
    ui::UIManager::Instance().Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
  }

  TraceGame& Open(const std::string& parameters = std::string()) { return Started<TraceGame>(parameters); }
  // Returns 1 when the game takes the click, whether as a step or a step back, and 0 when it
  // refuses it.
  int Click(int uid) { return game_->OnItemClicked(ItemAt(uid)); }
  // Clicks the nodes in order; false at the first click not taken.
  bool Stroke(const std::vector<int>& uids) {
    // Repeating the last node is taken too, but as a step back, so a list with the same UID twice
    // in a row shortens the trace and still returns true.
    for (int uid : uids) {
      if (Click(uid) != 1) return false;
    }
    return true;
  }
  // The trace as the UIDs of its nodes.
  std::vector<int> TracedUids() const {
    std::vector<int> uids;
    for (const hom::HOMLinkPiece* piece : Trace().GetTrace()) uids.push_back(piece->slotWaypoint->uid);
    return uids;
  }
  bool Glowing(int uid) const { return ItemAt(uid)->IsGlowing(); }
  static bool PromptRequested() {
    return gameflow::UIPopupManager::Instance().IsShowPending(gameflow::UIPopupManager::kPromptName);
  }
  // The cast is valid only after Open, which makes the game a TraceGame.
  TraceGame& Trace() const { return static_cast<TraceGame&>(*game_); }
};

// The house, 1 2 4 1 3 4 5 3 2: every node visited, 1, 2, 3 and 4 twice, each link once.
const std::vector<int> kHouseStroke = {1, 2, 4, 1, 3, 4, 5, 3, 2};
// The bow tie, 1 2 4 3 1 5 2: at 2 every link is traced and two links of the figure are left.
const std::vector<int> kBowTieStuck = {1, 2, 4, 3, 1, 5, 2};

TEST_F(LinkTraceTest, TheHouseTracedInOneStrokeWinsAndNoLinkIsTracedTwice) {
  TraceGame& game = Open();
  EXPECT_EQ(game.GetTypeName(), "linktrace");
  EXPECT_TRUE(game.IsResettable());
  ASSERT_EQ(game.GetLinks().size(), 8u);
  ASSERT_TRUE(Stroke({1, 2, 4, 1}));
  EXPECT_EQ(TracedUids(), (std::vector<int>{1, 2, 4, 1}));
  // Four nodes make three links, kept in the order they were traced. The layout lists the last one
  // as 4 to 1, and the stroke runs the same way.
  EXPECT_EQ(game.GetTracedLinks(), (std::vector<hom::HOMLink*>{LinkOf(1, 2), LinkOf(2, 4), LinkOf(4, 1)}));
  // From 1: back over a traced link (to 2 or 4), or to a node it has no link to, is no step.
  for (int uid : {2, 4, 5}) EXPECT_EQ(Click(uid), 0) << uid;
  EXPECT_EQ(TracedUids().size(), 4u);
  // Bit 0 of the flags marks an item that can be stepped to. The variable is cleared before each
  // call, so that a bit set for 3 cannot be mistaken for one set for 2.
  uint32_t flags = 0;
  EXPECT_TRUE(game.GetItemState(ItemAt(3), &flags));
  EXPECT_EQ(flags & 1u, 1u) << "3 is a legal step";
  flags = 0;
  game.GetItemState(ItemAt(2), &flags);
  EXPECT_EQ(flags & 1u, 0u);

  // These steps trace 1-3, 3-4, 4-5 and 5-3, making seven of the eight links; only 2-3 remains.
  // All nodes have been visited by now, so it is links that decide the win, not nodes.
  ASSERT_TRUE(Stroke({3, 4, 5, 3}));
  EXPECT_FALSE(game.IsRoundSolved()) << "one link is left";
  EXPECT_FALSE(game.IsSolved());
  EXPECT_EQ(Click(2), 1);
  EXPECT_TRUE(game.IsRoundSolved());
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(game.GetTracedLinks().size(), 8u);
  // The link animation plays on the node being left: the step from 4 back to 1 is journalled under
  // D, so A counts two although the stroke meets it three times over.
  EXPECT_EQ(CountAnim("links link A"), 2) << "the steps 1-2 and 1-3";
  // Solving the figure and ending the round are separate: this call ends the round, and from then
  // on clicks are refused.
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(Click(3), 0) << "the round is over";
}

TEST_F(LinkTraceTest, ClickingTheLastNodeTakesTheStepBackAndANodeMetEarlierKeepsItsGlow) {
  TraceGame& game = Open();
  ASSERT_TRUE(Stroke({1, 2, 4, 1}));
  for (int uid : {1, 2, 4}) EXPECT_TRUE(Glowing(uid)) << uid;
  EXPECT_FALSE(Glowing(3));

  // The trace is 1 2 4 1, so clicking 1 pops only its last entry. Its first entry remains, and a
  // node glows as long as it is anywhere in the trace.
  EXPECT_EQ(Click(1), 1);
  EXPECT_EQ(TracedUids(), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(Glowing(1)) << "1 still starts the stroke";
  // The undone step ran from 4 to 1, and the unlink animation plays on the node it started from,
  // D.
  EXPECT_EQ(CountAnim("links unlink D"), 1);
  EXPECT_EQ(Click(4), 1);
  EXPECT_FALSE(Glowing(4));
  EXPECT_EQ(game.GetTracedLinks(), (std::vector<hom::HOMLink*>{LinkOf(1, 2)}));
  EXPECT_EQ(Click(4), 1) << "the link untraced may be traced again";
  // The clicks from here unwind the stroke one node at a time: 4 goes, then 2, then 1, which had
  // no link behind it.
  EXPECT_EQ(Click(4), 1);
  EXPECT_EQ(Click(2), 1);
  EXPECT_EQ(Click(1), 1);
  EXPECT_TRUE(game.GetTrace().empty());
  EXPECT_FALSE(Glowing(1));
  EXPECT_TRUE(game.GetTracedLinks().empty());
  EXPECT_EQ(Click(5), 1) << "an empty trace starts anywhere";

  // An undo that does not match the stroke is refused and changes nothing.
  ASSERT_TRUE(Stroke({4, 1}));
  // Only the last node, 1, may be popped. Asking for 4 logs an assertion and must leave trace,
  // links and glow as they were.
  game.PopNode(PieceAt(4));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(TracedUids(), (std::vector<int>{5, 4, 1}));
  EXPECT_TRUE(Glowing(1));
  // PushNode checks for a joining link itself, so a call that does not come through a click cannot
  // break the trace either.
  game.PushNode(PieceAt(5));
  EXPECT_EQ(TracedUids(), (std::vector<int>{5, 4, 1})) << "no link joins 1 and 5";
  EXPECT_EQ(game.GetTracedLinks().size(), 2u);
}

TEST_F(LinkTraceTest, TracedLinksDrawWithTheAlternateImageAndEveryLineStaysWhite) {
  // Crossing lines would be darkened in other link games; here the diagonals cross untinted.
  TraceGame& game = Open("DarkenIntersect");
  EXPECT_TRUE(game.IsAltIntersectImage()) << "always on in this game";
  ASSERT_NE(game.GetLineItem()->GetAltLine(), nullptr);
  EXPECT_EQ(static_cast<RecordingLine*>(game.GetLineItem()->GetAltLine())->texture, "rope_alt");
  // A copy taken before the stroke, to compare with the points after it.
  const std::vector<Vec2> diagonal = LineOf(1, 3)->points;
  ASSERT_TRUE(Stroke({1, 3, 4}));
  const std::vector<std::pair<int, int>> all = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}, {3, 5}, {4, 5}};
  for (const auto& ends : all) {
    const hom::HOMItemLinks::LINK* line = LineOf(ends.first, ends.second);
    ASSERT_NE(line, nullptr);
    // Pairs compare in order, so these must be written just as they are in the list above: {3, 1}
    // would never match.
    const bool traced = (ends == std::pair<int, int>{1, 3}) || (ends == std::pair<int, int>{3, 4});
    EXPECT_EQ(line->alt, traced) << ends.first << "-" << ends.second;
    // The diagonals 1-3 and 2-4 cross and the DarkenIntersect option is given, yet both stay
    // white, as do traced lines, which differ by image alone.
    EXPECT_EQ(line->colour, 0xFFFFFFFFu) << ends.first << "-" << ends.second;
  }
  EXPECT_EQ(LineOf(1, 3)->points, diagonal) << "the nodes never move";
  EXPECT_EQ(Click(4), 1);
  EXPECT_FALSE(LineOf(3, 4)->alt) << "untraced again";
}

TEST_F(LinkTraceTest, AStuckStrokeBringsThePromptOnceAndNoClickCountsUntilItIsShown) {
  // The box files must exist before the prompt is first asked for; without them the popup manager
  // can only log an error.
  WritePopupBoxes(data_.Dir());
  record_.Layout = "bowtie";
  TraceGame& game = Open("AlertNoMoves[1]");
  EXPECT_TRUE(game.IsAlertNoMoves());
  // At 5 the link to 2 is still free, so there is a move left and no alert.
  ASSERT_TRUE(Stroke({1, 2, 4, 3, 1, 5}));
  EXPECT_FALSE(game.IsAlertPending());
  // Node 2 has links to 1, 4 and 5, all traced now, so the stroke is stuck at once. The click only
  // marks the alert as pending; the prompt is raised by the next tick.
  EXPECT_EQ(Click(2), 1);
  EXPECT_TRUE(game.IsStuck());
  EXPECT_TRUE(game.IsAlertPending());
  for (int uid : {2, 1, 3}) EXPECT_EQ(Click(uid), 0) << uid << ": even the step back waits for the prompt";
  EXPECT_FALSE(PromptRequested());

  game.Tick(0.02f);
  EXPECT_TRUE(PromptRequested());
  EXPECT_EQ(PromptTexts(), "linktrace_no_moves_header|linktrace_no_moves_txt|OK_TXT");
  // The pending mark is dropped when the prompt is requested, not when it is answered.
  EXPECT_FALSE(game.IsAlertPending());
  // The popup manager's update takes up the request, so a further request by the ticks that follow
  // would be seen as a new one.
  gameflow::UIPopupManager::Instance().Update(0.0f);
  for (int i = 0; i < 3; ++i) game.Tick(0.02f);
  EXPECT_FALSE(PromptRequested()) << "shown once";
  ASSERT_TRUE(PressPromptButton());
  EXPECT_EQ(game.closed, 1);
  EXPECT_EQ(TracedUids().size(), 7u) << "the button itself changes nothing";
  // Stepping back from 2 to 5 frees the link 5-2, which ends the stuck state and allows it to
  // arise again.
  EXPECT_EQ(Click(2), 1);
  EXPECT_EQ(TracedUids(), (std::vector<int>{1, 2, 4, 3, 1, 5}));
  EXPECT_FALSE(game.IsStuck());
  // Stuck again: a new stuck state, a new prompt.
  EXPECT_EQ(Click(2), 1);
  EXPECT_TRUE(game.IsAlertPending());
  EXPECT_FALSE(game.IsRoundSolved());

  // An answer that comes after its game has gone reaches nothing.
  game.Tick(0.02f);
  // The second prompt has just been raised when its game is destroyed. The button must still work,
  // and its answer must not touch the dead game.
  game_->EndGame();
  game_.reset();
  EXPECT_TRUE(PressPromptButton());
}

TEST_F(LinkTraceTest, WithoutAlertNoMovesAStuckStrokeOnlyWaitsForTheStepBack) {
  WritePopupBoxes(data_.Dir());
  record_.Layout = "bowtie";
  TraceGame& game = Open();
  ASSERT_TRUE(Stroke(kBowTieStuck));
  // Being stuck is worked out whether or not the option is set; the option only decides if an
  // alert follows.
  EXPECT_TRUE(game.IsStuck());
  EXPECT_FALSE(game.IsAlertPending());
  game.Tick(0.02f);
  EXPECT_FALSE(PromptRequested());
  // From 2 the links to 1 and 4 are traced, and none leads to 3.
  for (int uid : {1, 3, 4}) EXPECT_EQ(Click(uid), 0) << uid;
  EXPECT_EQ(Click(2), 1);
}

TEST_F(LinkTraceTest, AMissingPromptBoxIsThePopupManagersErrorAndPlayGoesOn) {
  record_.Layout = "bowtie";
  // The option without a value switches the alert on just as AlertNoMoves[1] does.
  TraceGame& game = Open("AlertNoMoves");
  ASSERT_TRUE(Stroke(kBowTieStuck));
  game.Tick(0.02f);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "No valid prompt box created!"));
  // The alert is dropped even though no box could be made. Were it kept, every click would go on
  // being refused and the game could not continue.
  EXPECT_FALSE(game.IsAlertPending());
  EXPECT_EQ(Click(2), 1);
}

class LinkTraceHintTest : public LinkTraceTest {
 protected:
  LinkTraceHintTest() {
    // The factory keeps a function that captures this fixture, so the registration must be removed
    // before the fixture goes. Replacing allows the name to be registered already.
    hom::HOMEffectFactory::Instance().Register(
        "recorded",
        [this](const hom::EffectInfo* info) {
          return std::unique_ptr<hom::HOMEffect>(std::make_unique<RecordedEffect>(info, &effects_));
        },
        hom::HOMEffectFactory::Present::kReplace);
    effectTable_ = data_.Read<hom::EffectData>(R"({ { Name = "knot_hint", Type = "recorded" } })");
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
  }
  ~LinkTraceHintTest() override {
    // The order matters: the game first, then the manager with any running effects, which use the
    // table and the journal, then the table pointer, then the factory. The members themselves are
    // destroyed only after this body, and the base destructor then finds no game left.
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
    hom::HOMEffectFactory::Instance().Reset();
  }

  std::unique_ptr<hom::EffectData> effectTable_;
  std::vector<std::string> effects_;
};

TEST_F(LinkTraceHintTest, TheHintEffectRunsThroughTheHintWaypointsInTheirOrder) {
  TraceGame& game = Open("HintFX['3|1,2']");
  // Both separators split the list, and each number is stored less one: 3, 1, 2 become 2, 0, 1.
  EXPECT_EQ(game.GetHintWaypoints(), (std::vector<int>{2, 0, 1}));
  // A layout file cannot keep UID 0 (its loader numbers such waypoints anew): given here.
  game.GetLayout()->FindWaypoint(5)->uid = 0;
  EXPECT_EQ(game.ShowHint(nullptr), 1);
  // The stored values are looked up as UIDs: 2 is the node at (0.6, 0.8), 0 the roof node
  // renumbered above, and 1 the node at (0.2, 0.8). The effect receives them as numbered x and y
  // pairs in the order of the path.
  EXPECT_EQ(effects_, (std::vector<std::string>{
                          "knot_hint |x0[0.60000]|y0[0.80000]|x1[0.40000]|y1[0.15000]|x2[0.20000]|y2[0.80000]"}));

  // 0 and what is no number name no waypoint; a UID the layout lacks is passed over.
  effects_.clear();
  Open("HintFX['0|x,2|9']");
  // 2 and 9 are kept as 1 and 8, while 0 and x are dropped. The house has no UID 8, so only the
  // point of UID 1 reaches the effect.
  EXPECT_EQ(Trace().GetHintWaypoints(), (std::vector<int>{1, 8}));
  EXPECT_EQ(Trace().ShowHint(nullptr), 1);
  EXPECT_EQ(effects_, (std::vector<std::string>{"knot_hint |x0[0.20000]|y0[0.80000]"}));
}

TEST_F(LinkTraceHintTest, WithoutTheEffectRecordAHintPathOrALayoutThereIsNoHint) {
  // Each case takes away one thing a hint needs: the path, a path with any usable number, the
  // effect record, and the layout. The last names no message, and then nothing about a hint effect
  // may be logged.
  const struct {
    const char* layout;
    const char* parameters;
    const char* effectName;
    const char* logged;
  } cases[] = {
      {"house", "", "knot_hint", "Please specify waypoints number to create hint effect"},
      {"house", "HintFX['0|x']", "knot_hint", "Please specify waypoints number to create hint effect"},
      {"house", "HintFX['2']", "other_hint", "Cannot find effect knot_hint"},
      {"", "HintFX['2']", "knot_hint", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.parameters + " " + c.effectName);
    log_.Clear();
    auto table = data_.Read<hom::EffectData>(std::string("{ { Name = \"") + c.effectName + "\", Type = \"recorded\" } }");
    // The table lives only for this pass of the loop and the manager holds a bare pointer to it,
    // so the fixture's own table is put back below, once the game is gone.
    hom::HOMEffectManager::Instance().UseEffectTable(table.get());
    record_.Layout = c.layout;
    TraceGame& game = Open(c.parameters);
    EXPECT_EQ(game.ShowHint(nullptr), 0);
    if (c.logged) {
      EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.logged));
    } else {
      EXPECT_FALSE(log_.Contains("hint effect"));
    }
    game_->EndGame();
    game_.reset();
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
  }
  // Checked once for all cases: a refused hint starts no effect at all.
  EXPECT_TRUE(effects_.empty());
}

TEST_F(LinkTraceTest, ResetClearsTheStrokeAndRebuildsTheFigureFromTheLayout) {
  TraceGame& game = Open();
  ASSERT_TRUE(Stroke({1, 2, 4}));
  game.ResetGame(0);
  EXPECT_TRUE(game.GetTrace().empty());
  EXPECT_TRUE(game.GetTracedLinks().empty());
  EXPECT_FALSE(game.IsAlertPending());
  ASSERT_EQ(game.GetLinks().size(), 8u);
  for (int uid = 1; uid <= 5; ++uid) {
    ASSERT_NE(ItemAt(uid), nullptr) << uid;
    EXPECT_FALSE(Glowing(uid)) << uid;
  }
  // The lines are looked up through the links as they are after the reset, so each rebuilt link
  // must own a line that exists and shows the plain image.
  for (const auto& link : game.GetLinks()) {
    const hom::HOMItemLinks::LINK* line = game.GetLineItem()->FindLink(link->lineId);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->alt);
  }
  EXPECT_TRUE(game.GetLineItem()->IsVisible()) << "the figure shows again";
  // The whole stroke succeeds again only if no link is still marked as traced from before the
  // reset.
  EXPECT_TRUE(Stroke(kHouseStroke));
  EXPECT_TRUE(game.IsSolved());
}

TEST_F(LinkTraceTest, ASolvedFigureLetsTheNextRoundsLayoutLoad) {
  record_.Rounds = 2;
  // The second round loads the layout named after the first with _2 added, so this file has to
  // exist before the first figure is solved.
  data_.Write("layouts/house_2.lua", kTraceHouseFigure);
  TraceGame& game = Open();
  ASSERT_TRUE(Stroke(kHouseStroke));
  EXPECT_FALSE(game.IsSolved()) << "a round is left";
  EXPECT_TRUE(game.HasMoreRounds());
  for (int uid = 1; uid <= 5; ++uid) EXPECT_FALSE(Glowing(uid)) << uid << ": the finished figure stops glowing";
  // The next round starts some ticks after the win, not at once. The loop gives it at most 60
  // ticks of 0.05, three seconds, so a round that never comes fails the check below and does not
  // hang the test.
  for (int i = 0; i < 60 && game.HasMoreRounds(); ++i) game.Tick(0.05f);
  EXPECT_FALSE(game.HasMoreRounds()) << "the second round has begun";
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_TRUE(game.GetTrace().empty()) << "the stroke went with the first figure";
  // Another second and a half passes before the first click on the new figure.
  for (int i = 0; i < 30; ++i) game.Tick(0.05f);
  ASSERT_TRUE(Stroke({1, 2}));
  // The reset comes in the middle of a stroke in round 2: it must clear that stroke without going
  // back to the first layout.
  game.ResetGame(0);
  EXPECT_EQ(game.GetRound(), 2) << "the reset stays in its round";
  EXPECT_FLOAT_EQ(game.GetLineItem()->GetAlpha(), 1.0f) << "and its lines show";
  EXPECT_TRUE(game.GetTrace().empty());
  EXPECT_TRUE(Stroke(kHouseStroke));
  EXPECT_TRUE(game.IsSolved());
}

TEST_F(LinkTraceTest, BrokenFiguresAreLoggedAndPlayedWithoutACrash) {
  // A layout without links: no warning in this game; any node starts, no step follows.
  data_.Write("layouts/dots.lua",
              "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.6, 0.2 }, Layer = 2 } }");
  record_.Layout = "dots";
  TraceGame& dots = Open("AlertNoMoves");
  EXPECT_FALSE(log_.Contains("No links were found"));
  EXPECT_EQ(Click(1), 1);
  EXPECT_EQ(Click(2), 0);
  // With no links at all there is none left untraced, but that must not count as a win.
  EXPECT_FALSE(dots.IsRoundSolved());
  EXPECT_TRUE(dots.IsAlertPending()) << "nothing follows from 1";

  // Waypoints naming no items: their links cannot be made and the figure cannot be finished.
  record_.Layout = "house";
  // E is left out, so waypoint 5 stays empty and the two roof links 3-5 and 4-5 have an end
  // missing: six of eight are made.
  ListEntries({"Item = \"A\", CustomData = \"1\"", "Item = \"B\", CustomData = \"2\"", "Item = \"C\", CustomData = \"3\"",
               "Item = \"D\", CustomData = \"4\""});
  TraceGame& house = Open();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find items to link 3, 5 !!!"));
  EXPECT_EQ(house.GetLinks().size(), 6u);
  // This traces five of the six links that exist; 2-3 is still open when the stroke stops at 4.
  EXPECT_TRUE(Stroke({1, 2, 4, 1, 3, 4}));
  EXPECT_EQ(Click(3), 0) << "the step 4-3 is traced";
  EXPECT_FALSE(house.IsRoundSolved()) << "the layout's roof links were never traced";
  // A click that hits no item arrives as null and is refused like any other illegal step.
  EXPECT_EQ(house.OnItemClicked(nullptr), 0);
}

}  // namespace
}  // namespace links_test
