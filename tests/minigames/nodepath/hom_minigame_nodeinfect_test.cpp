// The node infection: the flood's steps and their timing, distance ranks against hops, the clicks
// and their answers, the uses shown by text, indicator and cursor, the no-moves prompt and the
// reset it asks for, the links drawn while a flood spreads, and the messages of bad data.
#include "minigames/nodepath/hom_minigame_nodeinfect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"
#include "tests/support/popup_boxes.h"

namespace {

using hom::HOMMinigameNodeInfect;
using hom::HOMNodeInfectPiece;
using nodepath_test::NodepathFixture;

// Every level it is given, as "name level immediate".
class RecordingIndicatorSet : public hom::HOMItemIndicatorSet {
 public:
  using HOMItemIndicatorSet::HOMItemIndicatorSet;
  void SetValue(const std::string& name, float value, bool immediate) override {
    char line[64];
    std::snprintf(line, sizeof(line), "%s %.3f %s", name.c_str(), value, immediate ? "now" : "animated");
    levels.push_back(line);
  }
  std::vector<std::string> levels;
};

// A game that sees the round filter, for infectors that sit a round out.
class RoundFilteredInfect : public HOMMinigameNodeInfect {
 public:
  using HOMMinigameNodeInfect::HOMMinigameNodeInfect;
  bool UsesRoundFilter() override { return true; }
};

// The beads' board, 1366 × 768: node 1 in the middle; 2 (right) and 3 (up, nearer once the screen's
// aspect is counted) a first distance group, 4 and 5 beyond them a second, 6 far right:
//
//        5 (0.5, 0.09)
//        │
//        3 (0.5, 0.31)
//        │
//        1 (0.5, 0.5) ── 2 (0.61) ── 4 (0.725) ── 6 (0.92)
//
// linked 1-2, 1-3, 2-4, 3-5, 4-6 and 4-5, which closes the cycle 1-2-4-5-3. Beads "bead_<uid>"
// take the values given; the infectors "red", "blue" and "ghost" are room items with the record
// of a "hand" cursor, "redcount" and "bluecount" text items, and "meters" the indicator set.
class NodeInfectTest : public NodepathFixture {
 protected:
  NodeInfectTest() {
    graphics_.AddImage("pics/bead.png", 40, 40);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("bead", "pics/bead.png"));
    WritePopupBoxes(data_.Dir());
    data_.Write("layouts/beads.lua",
                "Waypoints = { { UID = 1, Pos = { 0.5, 0.5 }, Layer = 3 }, { UID = 2, Pos = { 0.61, 0.5 }, Layer = 3 },"
                "  { UID = 3, Pos = { 0.5, 0.31 }, Layer = 3 }, { UID = 4, Pos = { 0.725, 0.5 }, Layer = 3 },"
                "  { UID = 5, Pos = { 0.5, 0.09 }, Layer = 3 }, { UID = 6, Pos = { 0.92, 0.5 }, Layer = 3 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 1, LinkTo = 3 }, { LinkFrom = 2, LinkTo = 4 },"
                "  { LinkFrom = 3, LinkTo = 5 }, { LinkFrom = 4, LinkTo = 6 }, { LinkFrom = 4, LinkTo = 5 } }");
    record_.Layout = "beads";
    record_.CustomData = "path";
    hand_.Cursors[0] = "hand";
    for (const char* name : {"red", "blue", "ghost"}) AddItem(name, "")->UseRecord(&hand_);
    for (const char* name : {"redcount", "bluecount"}) AddItem(name, "text");
    auto meters = std::make_unique<RecordingIndicatorSet>(&room_);
    meters->SetName("meters");
    meters_ = meters.get();
    room_.AddItem(std::move(meters));
  }
  ~NodeInfectTest() override {
    if (infect_) infect_->EndGame();
    infect_.reset();
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
  }

  FakeItem* AddItem(const std::string& name, const std::string& kind) {
    auto item = std::make_unique<FakeItem>(&room_, kind);
    item->Init(name, "", 10, 10, 40, 40, 1, "");
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // One bead entry per value, on UIDs 1.., then the infector entries ("Item = ..." fields).
  void Board(const std::vector<int>& values, const std::vector<std::string>& infectors) {
    std::vector<std::string> entries;
    for (size_t i = 0; i < values.size(); ++i) {
      entries.push_back("Item = \"bead\", CustomData = \"uid[" + std::to_string(i + 1) + "], value[" +
                        std::to_string(values[i]) + "]\"");
    }
    entries.insert(entries.end(), infectors.begin(), infectors.end());
    ListEntries(entries);
  }
  template <typename Game = HOMMinigameNodeInfect>
  HOMMinigameNodeInfect& Play(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    if (infect_) infect_->EndGame();
    infect_ = std::make_unique<Game>(&room_);
    infect_->Setup(&record_);
    infect_->StartGame();
    return *infect_;
  }
  HOMNodeInfectPiece* Bead(int uid) const {
    return static_cast<HOMNodeInfectPiece*>(infect_->FindPieceOnNode(infect_->GetLayout()->FindWaypoint(uid)));
  }
  // The beads' values by UID, as digits.
  std::string Values() const {
    std::string values;
    for (int uid = 1; uid <= 6; ++uid) values += Bead(uid) ? std::to_string(Bead(uid)->value) : "-";
    return values;
  }
  hom::HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  int Click(const std::string& name) { return infect_->OnItemClicked(Item(name)); }
  hom::HOMNodeInfector* Infector(const std::string& name) const {
    for (const auto& infector : infect_->GetInfectors()) {
      if (infector->item.Get() == Item(name)) return infector.get();
    }
    return nullptr;
  }
  // Ticks until the flood is over; how many ticks changed a bead.
  int Flood(float dt) {
    int steps = 0;
    for (int tick = 0; tick < 200 && infect_->GetInfectionValue() >= 0; ++tick) {
      const std::string before = Values();
      infect_->Tick(dt);
      steps += Values() != before ? 1 : 0;
    }
    return steps;
  }
  // The queued step of each bead, by UID.
  std::map<int, int> QueuedSteps() const {
    std::map<int, int> steps;
    for (const hom::HOMNodeInfection& entry : infect_->GetQueue()) steps[entry.piece->node->uid] = entry.step;
    return steps;
  }
  int Flags() const {
    int flags = 0;
    infect_->GetStatusFlags(&flags);
    return flags;
  }
  bool PromptRequested() const {
    return gameflow::UIPopupManager::Instance().IsShowPending(gameflow::UIPopupManager::kPromptName);
  }

  hom::ItemInfo hand_;
  RecordingIndicatorSet* meters_ = nullptr;
  std::unique_ptr<HOMMinigameNodeInfect> infect_;
};

const char* const kRed = "Item = \"red\", CustomData = \"infector[uid[1], value[2]]\"";
const char* const kBlue = "Item = \"blue\", CustomData = \"infector[uid[2], value[3]]\"";

TEST_F(NodeInfectTest, TheFloodStepsAtItsStepTimeAndNeverMoreThanOneStepPerTick) {
  struct Case {
    const char* parameters;
    float stepTime;
  };
  // Four steps (ranks 0..3): the whole flood's time shared out, but at most 0.1 s a step.
  for (const Case& c : {Case{"", 0.1f}, Case{"InfectTime[0.2]", 0.05f}, Case{"InfectTime[0.0000001]", 0.1f},
                        Case{"VariableInfectTime, InfectTime[0.2]", 0.2f}, Case{"VariableInfectTime", 1.0f}}) {
    Board({1, 1, 1, 1, 1, 1}, {kRed});
    Play(c.parameters);
    ASSERT_EQ(Click("red"), 1) << c.parameters;
    EXPECT_FLOAT_EQ(infect_->GetStepTime(), c.stepTime) << c.parameters;
    EXPECT_TRUE(infect_->IsBusy());
    infect_->Tick(c.stepTime * 0.9f);
    EXPECT_EQ(Values(), "111111") << c.parameters;
    infect_->Tick(c.stepTime * 0.2f);
    EXPECT_EQ(Values(), "211111") << c.parameters;
    infect_->Tick(c.stepTime);
    EXPECT_EQ(Values(), "222111") << c.parameters;
  }
  // A long frame takes one step; the time it leaves over takes the next on the following tick.
  Board({1, 1, 1, 1, 1, 1}, {kRed});
  Play();
  Click("red");
  infect_->Tick(5.0f);
  EXPECT_EQ(Values(), "211111");
  infect_->Tick(0.0f);
  EXPECT_EQ(Values(), "222111");
  EXPECT_EQ(Flood(0.0f), 2);
  EXPECT_EQ(Values(), "222222");
  EXPECT_FALSE(infect_->IsBusy());
  for (int uid = 1; uid <= 6; ++uid) EXPECT_EQ(Bead(uid)->infectCount, 1) << uid;
}

TEST_F(NodeInfectTest, DistancesBecomeRanksWhileThePathSpreadCountsHopsThroughTheCycle) {
  Board({1, 1, 1, 1, 1, 1}, {kBlue});
  // From node 2 the distances are 6, 6, 8, 13 and 16 steps: one rank each, however far.
  Play();
  Click("blue");
  EXPECT_EQ(QueuedSteps(), (std::map<int, int>{{2, 0}, {1, 1}, {4, 1}, {3, 2}, {5, 3}, {6, 4}}));
  EXPECT_EQ(infect_->GetQueue().size(), 6u) << "the cycle queues no bead twice";
  EXPECT_EQ(Flood(0.1f), 5);
  // Hops along same-valued links: the cycle brings 5 in two hops, through 4.
  Play("UsePathSpread");
  Click("blue");
  EXPECT_EQ(QueuedSteps(), (std::map<int, int>{{2, 0}, {1, 1}, {4, 1}, {3, 2}, {5, 2}, {6, 2}}));
  EXPECT_FLOAT_EQ(infect_->GetStepTime(), 0.1f);
  EXPECT_EQ(Flood(0.1f), 3);
  EXPECT_EQ(Values(), "333333");
  // The screen's aspect counts: node 3, 0.19 up, is as near node 1 as node 2, 0.11 across.
  Board({1, 1, 1, 1, 1, 1}, {kRed});
  Play();
  Click("red");
  EXPECT_EQ(QueuedSteps(), (std::map<int, int>{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}));
}

TEST_F(NodeInfectTest, OnlyTheTargetsGroupChangesAndTheClicksAnswerAsTheyShould) {
  // Node 1 alone holds 1: it changes by itself, in one step, and the win follows.
  Board({1, 3, 3, 3, 3, 3}, {kRed, "Item = \"blue\", CustomData = \"infector[uid[2], value[3]]\""});
  Play();
  EXPECT_EQ(Click("blue"), 1) << "its node already shows 3";
  EXPECT_EQ(Infector("blue")->uses, 0);
  EXPECT_FALSE(infect_->IsBusy());
  EXPECT_EQ(Click("bead_2"), 0) << "a bead takes no click";
  EXPECT_EQ(Click("redcount"), 0) << "nor does another item";
  EXPECT_EQ(Click("red"), 1);
  EXPECT_EQ(infect_->GetQueue().size(), 1u);
  EXPECT_EQ(Click("blue"), 3) << "during the flood";
  EXPECT_EQ(Flood(0.1f), 1);
  EXPECT_EQ(Values(), "233333");
  Board({1, 3, 3, 3, 3, 3}, {"Item = \"red\", CustomData = \"infector[uid[1], value[3]]\""});
  Play();
  Click("red");
  Flood(0.1f);
  EXPECT_TRUE(infect_->IsPuzzleSolved());
  EXPECT_EQ(Click("red"), 3) << "once solved";
  // An infector that sits this round out is hidden and refuses its click.
  record_.Rounds = 2;
  ListEntries({"Item = \"bead\", CustomData = \"value[1]\"", kRed,
               "Item = \"blue\", CustomData = \"infector[uid[2], value[3]]\", RoundMin = 2, RoundMax = 2"});
  Play<RoundFilteredInfect>();
  EXPECT_FALSE(Infector("blue")->usable);
  EXPECT_TRUE(Item("blue")->IsHidden());
  EXPECT_EQ(Click("blue"), 3);
  EXPECT_EQ(infect_->GetValues(), (std::vector<int32_t>{2}));
}

TEST_F(NodeInfectTest, BeadImagesFollowTheirValuesThroughTheItemAnimationUnlessForced) {
  ListEntries({"Item = \"bead\", CustomData = \"uid[1], value[1], image['gem']\"", "Item = \"bead\", CustomData = \"uid['2-6']\"",
               kRed, kBlue, "Item = \"ghost\", CustomData = \"infector[uid[3], value[7], noninit]\""});
  Play();
  EXPECT_EQ(Bead(1)->image, "gem");
  EXPECT_EQ(Item("bead_1")->GetImage(), "gem1");
  // The rest drew their values at random from the infectors' that are offered.
  const std::set<int> offered = {2, 3};
  for (int uid = 2; uid <= 6; ++uid) {
    EXPECT_EQ(offered.count(Bead(uid)->value), 1u) << uid;
    EXPECT_EQ(Bead(uid)->startValue, Bead(uid)->value);
    EXPECT_EQ(Item("bead_" + std::to_string(uid))->GetImage(), "bead" + std::to_string(Bead(uid)->value));
  }
  EXPECT_EQ(CountAnim("probe image bead_1"), 0) << "set-up forces the image";
  Click("red");
  Flood(0.1f);
  EXPECT_EQ(CountAnim("probe image bead_1"), 1);
  EXPECT_EQ(Item("bead_1")->GetImage(), "gem2") << "the probe declined, so the image is set directly";
}

TEST_F(NodeInfectTest, UsesShowAsTextIndicatorAndCursorAndTheResetRestoresThem) {
  Board({1, 1, 1, 1, 1, 1},
        {"Item = \"red\", CustomData = \"infector[uid[1], value[2], maxuse[3], indicator['red'], text['redcount']]\"",
         "Item = \"blue\", CustomData = \"infector[uid[1], value[3], indicator['blue'], text['bluecount']]\""});
  Play("CorrectInfection[9], UsedCursor['used']");
  EXPECT_EQ(infect_->GetIndicatorSet(), meters_);
  std::vector<std::string> texts = {Item("redcount")->GetImage()};
  for (int use = 0; use < 3; ++use) {
    ASSERT_EQ(Click("red"), 1) << use;
    Flood(0.1f);
    texts.push_back(Item("redcount")->GetImage());
    EXPECT_EQ(Item("bluecount")->GetImage(), "") << "unlimited";
    if (use < 2) {
      EXPECT_EQ(Item("red")->GetCursor(), "hand");
      Click("blue");
      Flood(0.1f);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "0"}));
  std::vector<std::string> red;
  std::vector<std::string> blue;
  for (const std::string& level : meters_->levels) (level[0] == 'r' ? red : blue).push_back(level);
  EXPECT_EQ(red, (std::vector<std::string>{"red 1.000 animated", "red 0.667 animated", "red 0.333 animated",
                                           "red 0.000 animated"}));
  EXPECT_EQ(blue.size(), 3u);
  for (const std::string& level : blue) EXPECT_EQ(level, "blue 1.000 animated");
  EXPECT_EQ(Item("red")->GetCursor(), "used");
  EXPECT_EQ(Click("red"), 1);
  EXPECT_FALSE(infect_->IsBusy()) << "used up";
  // The reset gives the uses and the cursor back and the beads their start values.
  infect_->ResetGame(0);
  EXPECT_EQ(Values(), "111111");
  EXPECT_EQ(Infector("red")->uses, 0);
  EXPECT_EQ(Item("redcount")->GetImage(), "3");
  EXPECT_EQ(Item("red")->GetCursor(), "hand");
  // Used up again, the game goes and hands the cursor back as it goes.
  for (int use = 0; use < 3; ++use) {
    Click("red");
    Flood(0.1f);
    Click("blue");
    Flood(0.1f);
  }
  EXPECT_EQ(Item("red")->GetCursor(), "used");
  infect_->EndGame();
  infect_.reset();
  EXPECT_EQ(Item("red")->GetCursor(), "hand");

  meters_->levels.clear();
  Play("CorrectInfection[9], ImmediateIndicator");
  Click("red");
  EXPECT_EQ(meters_->levels.back(), "red 0.667 now");
}

TEST_F(NodeInfectTest, TheRequiredValueUsedUpBringsThePromptAndConfirmingResets) {
  const std::vector<int> board = {1, 1, 1, 1, 1, 3};
  // A one-use infector of the required value, once used, leaves no way to win.
  Board(board, {"Item = \"red\", CustomData = \"infector[uid[1], value[2], maxuse[1], text['redcount']]\"", kBlue});
  Play("CorrectInfection[2], VisibleLinks");
  EXPECT_FALSE(infect_->NoMovesLeft());
  EXPECT_EQ(Flags() & hom::kMinigameStatusStuck, 0);
  Click("red");
  Flood(0.1f);
  EXPECT_EQ(Values(), "222223");
  EXPECT_TRUE(infect_->NoMovesLeft()) << "though blue could still change beads";
  EXPECT_EQ(Flags() & hom::kMinigameStatusStuck, hom::kMinigameStatusStuck);
  EXPECT_TRUE(PromptRequested());
  EXPECT_EQ(PromptTexts(), "nodeinfect_no_moves_header|nodeinfect_no_moves_txt|OK_TXT");
  EXPECT_EQ(Item("redcount")->GetImage(), "0");
  EXPECT_FALSE(infect_->GetCurrentPath()->segments.empty());
  ASSERT_TRUE(PressPromptButton());
  EXPECT_EQ(Values(), "111113");
  EXPECT_EQ(Infector("red")->uses, 0);
  EXPECT_EQ(Item("redcount")->GetImage(), "1") << "refreshed";
  EXPECT_TRUE(infect_->GetCurrentPath()->segments.empty());
  EXPECT_FALSE(infect_->NoMovesLeft());

  // Without "maxuse" it never ends the game by itself: blue can still change beads.
  Board(board, {kRed, kBlue});
  Play("CorrectInfection[2]");
  Click("red");
  Flood(0.1f);
  EXPECT_FALSE(infect_->NoMovesLeft());
  infect_->ShowNoMovesPopup();
  infect_.reset();
  EXPECT_TRUE(PressPromptButton()) << "an answer after the game has gone reaches nothing";
}

TEST_F(NodeInfectTest, AnInfectorThatCanChangeNothingIsNoMoveSoTheStuckPlayerGetsThePrompt) {
  // The ghost's waypoint is missing: clicking it does nothing, so with red used up no move is left.
  Board({1, 1, 1, 1, 1, 3},
        {"Item = \"ghost\", CustomData = \"infector[uid[9], value[1]]\"",
         "Item = \"red\", CustomData = \"infector[uid[1], value[2], maxuse[1]]\""});
  Play();
  Click("red");
  Flood(0.1f);
  EXPECT_EQ(Values(), "222223");
  EXPECT_EQ(Click("ghost"), 1);
  EXPECT_FALSE(infect_->IsBusy());
  EXPECT_TRUE(infect_->NoMovesLeft());
  EXPECT_EQ(Flags() & hom::kMinigameStatusStuck, hom::kMinigameStatusStuck);
  EXPECT_TRUE(PromptRequested());
}

TEST_F(NodeInfectTest, VisibleLinksJoinSameValuedNeighboursWhileTheFloodSpreads) {
  Board({1, 1, 1, 1, 1, 1}, {kRed});
  Play("VisibleLinks");
  ASSERT_NE(infect_->GetRenderHelper(), nullptr);
  auto recording = std::make_unique<nodepath_test::RecordingLine>();
  nodepath_test::RecordingLine& line = *recording;
  infect_->GetCurrentPath()->line = std::move(recording);
  Click("red");
  infect_->Tick(0.1f);
  EXPECT_TRUE(infect_->GetCurrentPath()->segments.empty()) << "node 1 has no neighbour of its new value yet";
  infect_->Tick(0.1f);
  EXPECT_EQ(infect_->GetCurrentPath()->segments.size(), 2u);
  Flood(0.1f);
  // Every link of the board joins two beads of value 2, each once.
  EXPECT_EQ(infect_->GetCurrentPath()->segments.size(), 6u);
  infect_->RenderPaths(Vec2(), 1.0f);
  EXPECT_EQ(line.drawn.size(), 6u);
  EXPECT_TRUE(infect_->IsPuzzleSolved());
  // Without the option nothing draws: no helper, no segments.
  Board({1, 1, 1, 1, 1, 1}, {kRed});
  Play();
  EXPECT_EQ(infect_->GetRenderHelper(), nullptr);
  Click("red");
  Flood(0.1f);
  EXPECT_TRUE(infect_->GetCurrentPath()->segments.empty());
}

TEST_F(NodeInfectTest, BadInfectorsAndBeadsAreLoggedAndTheGamePlaysWhatIsLeft) {
  const std::string source = "hom_minigame_nodeinfect";
  Board({1, 1, 1, 1, 1, 1},
        {"Item = \"red\", CustomData = \"infector[]\"",
         "Item = \"red\", CustomData = \"infector[uid[1], value[2], text['nowhere']]\"",
         "Item = \"blue\", CustomData = \"infector[uid[2], value[3], text['ghost']]\"",
         "Item = \"lost\", CustomData = \"infector[uid[1], value[2]]\"",
         "Item = \"blue\", CustomData = \"INFECTOR[uid[2]]\"",
         "Item = \"ghost\", CustomData = \"infector[uid[9], value[1]]\""});
  Play();
  for (const char* message :
       {"Infector item 'red' does not contain any valid parameters!!", "Could not find item 'nowhere' in room!!",
        "Item 'ghost' is not a valid text layer!!", "Could not find item 'lost' in room!!",
        "Undefined infector value for item 'blue' !!", "Could not find waypoint UID 9 for infection trigger 'ghost' !!"}) {
    EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, source, message)) << message;
  }
  // red, blue and ghost remain, without text items.
  ASSERT_EQ(infect_->GetInfectors().size(), 3u);
  EXPECT_EQ(Infector("red")->textItem.Get(), nullptr);
  EXPECT_EQ(Click("ghost"), 1);
  EXPECT_EQ(Click("red"), 1);
  Flood(0.1f);
  EXPECT_EQ(Values(), "222222");

  // No values to offer: the beads without one keep -1 and no image.
  ListEntries({"Item = \"bead\"", "Item = \"red\", CustomData = \"infector[uid[1], value[2], noninit]\""});
  Play();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, source, "No valid infector values found for this round (1) !!"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, source, "Could not setup starting Value for itemlist entry 'bead' !!"));
  EXPECT_EQ(Values(), "-1-1-1-1-1-1");
  EXPECT_EQ(Item("bead_1")->GetImage(), "bead");
  Click("red");
  Flood(0.1f);
  EXPECT_EQ(Values(), "222222");
  infect_->ResetGame(0);
  EXPECT_EQ(Item("bead_3")->GetImage(), "bead2") << "no start value to go back to";
  infect_->EndGame();
}

}  // namespace
