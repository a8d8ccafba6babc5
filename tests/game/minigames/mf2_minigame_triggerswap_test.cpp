// The game's trigger swap: triggers that cycle lists of pieces addressed by id, groups whose
// pieces stand in any of their slots, the warnings of its data, clicks, the one-move hint, the
// boss rule's random trigger and the debug view.
#include "game/minigames/mf2_minigame_triggerswap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "ui/fonts/font_manager.h"

namespace mf2_triggerswap_test {
namespace {

using Lines = std::vector<std::string>;
using TriggerSwapPiece = MF2MinigameTriggerSwap::Piece;

// What the recording item animation was asked, as "move <item> home|away" (the home answer of a
// move) and "show <item> <value>"; it takes every move over, placing the item at once, and
// calls the items in busy busy.
struct MoveBoard {
  Lines calls;
  std::set<std::string> busy;
};
MoveBoard& Moves() {
  static MoveBoard board;
  return board;
}

class RecordingMoveAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem* item, int) override { return Moves().busy.count(item->GetName()) != 0; }
  bool MoveItemPair(hom::HOMItem* item, hom::HOMItem*, int home, int, const Vec2& target, const Vec2&, int,
                    int) override {
    Moves().calls.push_back("move " + item->GetName() + (home ? " home" : " away"));
    item->SetPosition(target, hom::Placement::kRelative);
    return true;
  }
  bool ShowItem(hom::HOMItem* item, int value, int) override {
    Moves().calls.push_back("show " + item->GetName() + " " + std::to_string(value));
    return false;
  }
};

hom::HOMMinigameItemAnim* MakeRecordingMoveAnim(hom::HOMMinigameBase* game) { return new RecordingMoveAnim(game); }

// Journals the effects it starts as "effect <record>".
class JournaledEffect : public hom::HOMEffect {
 public:
  JournaledEffect(const hom::EffectInfo* info, Lines* journal) : HOMEffect(info), journal_(journal) {}
  void Start() override {
    journal_->push_back("effect " + GetRecord()->Name);
    HOMEffect::Start();
  }

 private:
  Lines* journal_;
};

// The game with its shuffling flag reachable, and the clicks a hint queues journaled (each one
// taken, so that every queued click is journaled once) while clicks are recorded.
class TriggerSwapGame : public MF2MinigameTriggerSwap {
 public:
  using MF2MinigameTriggerSwap::MF2MinigameTriggerSwap;
  using HOMMinigameSwapBase::SetShuffling;
  int OnItemClicked(hom::HOMItem* item) override {
    if (!recordClicks) return MF2MinigameTriggerSwap::OnItemClicked(item);
    clicks.push_back(item->GetName());
    return 1;
  }
  bool recordClicks = false;
  Lines clicks;
};

// The identity a piece record holds: its slot's entry, the slot, the group and the id.
struct Identity {
  std::string entry;
  int slot;
  std::string group;
  std::string id;
  bool operator==(const Identity& other) const {
    return entry == other.entry && slot == other.slot && group == other.group && id == other.id;
  }
};

// A row of six pieces p1 .. p6 (ids a .. f; a, b, c the group "reds", d and e "blues", f none)
// and three trigger buttons: t1 cycles a, d, f; t2 names b, e and the unknown id "nowhere"; t3
// cycles c and f. Listed in that order, so that the pieces' slots are 0 .. 5 and the triggers'
// 6 .. 8.
class TriggerSwapTest : public swap_test::SwapKindFixture {
 protected:
  static constexpr const char* kPieceNames[] = {"p1", "p2", "p3", "p4", "p5", "p6"};

  TriggerSwapTest() {
    int x = 40;
    for (const char* name : kPieceNames) {
      AddItem(name, x, 60, 80, 60);
      x += 120;
    }
    AddItem("t1", 100, 300, 40, 40);
    AddItem("t2", 220, 300, 40, 40);
    AddItem("t3", 340, 300, 40, 40);
    hom::HOMMinigameItemAnimFactory::Instance().Register(&MakeRecordingMoveAnim, "tsrecord", true);
    Moves() = MoveBoard();
  }
  ~TriggerSwapTest() override { Moves() = MoveBoard(); }

  static std::string Entry(const std::string& item, const std::string& params) {
    return "Item = \"" + item + "\", Params = \"" + params + "\"";
  }
  static Lines PieceEntries() {
    return {Entry("p1", "id['a'], group['reds']"),  Entry("p2", "id['b'], group['reds']"),
            Entry("p3", "id['c'], group['Reds']"),  Entry("p4", "id['d'], group['blues']"),
            Entry("p5", "id['e'], group['blues']"), Entry("p6", "id['f']")};
  }
  TriggerSwapGame& Board(const std::string& parameters = "", const std::string& t1 = "trigger['a, d, f']") {
    Lines entries = PieceEntries();
    entries.push_back(Entry("t1", t1));
    entries.push_back(Entry("t2", "trigger['b, e, nowhere']"));
    entries.push_back(Entry("t3", "trigger['c, f']"));
    ListEntries(entries);
    return Game(parameters);
  }
  TriggerSwapGame& Game(const std::string& parameters = "") {
    return static_cast<TriggerSwapGame&>(Play(std::make_unique<TriggerSwapGame>(&room_), parameters));
  }
  TriggerSwapGame& game() const { return static_cast<TriggerSwapGame&>(*kind_); }
  TriggerSwapPiece* PieceOf(const std::string& name) const { return static_cast<TriggerSwapPiece*>(Piece(name)); }
  const MF2MinigameTriggerSwap::CycleTrigger* TriggerOf(const std::string& name) const {
    for (const auto& trigger : game().GetCycleTriggers()) {
      if (trigger.trigger->item.Get() == Find(name)) return &trigger;
    }
    return nullptr;
  }
  int Click(const std::string& name) { return game().OnItemClicked(Find(name)); }
  std::vector<Identity> Identities() const {
    std::vector<Identity> identities;
    for (const char* name : kPieceNames) {
      const TriggerSwapPiece* piece = PieceOf(name);
      identities.push_back({piece->entry->Item, piece->slot, piece->group, piece->id});
    }
    return identities;
  }
  std::vector<Vec2> Positions() const {
    std::vector<Vec2> positions;
    for (const char* name : kPieceNames) positions.push_back(Find(name)->GetPosition(hom::Placement::kRelative));
    return positions;
  }
  bool Home(const std::string& name) const { return game().IsPieceHome(Piece(name), -1); }
  Lines TakeMoves() {
    Lines calls;
    calls.swap(Moves().calls);
    return calls;
  }
};

void ExpectSamePositions(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].x, b[i].x) << i;
    EXPECT_FLOAT_EQ(a[i].y, b[i].y) << i;
  }
}

TEST_F(TriggerSwapTest, ATriggerCyclesItsPiecesOneStepPerClickAndThreeClicksRestoreTheStart) {
  record_.ItemAnim = "tsrecord";
  Board();
  ASSERT_EQ(game().GetCycleTriggers().size(), 3u);
  EXPECT_EQ(TriggerOf("t1")->targets, (std::vector<int>{0, 3, 5}));
  const std::vector<Identity> start = Identities();
  const std::vector<Vec2> places = Positions();

  EXPECT_EQ(Click("t1"), 1);
  // Each listed piece took the next one's identity and its item the next one's place; the last
  // took the first's.
  EXPECT_EQ(Identities()[0], start[3]);
  EXPECT_EQ(Identities()[3], start[5]);
  EXPECT_EQ(Identities()[5], start[0]);
  for (size_t untouched : {1, 2, 4}) EXPECT_EQ(Identities()[untouched], start[untouched]) << untouched;
  ExpectSamePositions({Positions()[0], Positions()[3], Positions()[5]}, {places[3], places[5], places[0]});
  EXPECT_EQ(TakeMoves(), (Lines{"move p1 away", "move p4 away", "move p6 away"}));
  EXPECT_FALSE(kind_->AreAllPiecesHome());

  EXPECT_EQ(Click("t1"), 1);
  TakeMoves();
  EXPECT_EQ(Click("t1"), 1);
  // The trigger moves whatever stands in its slots, in the slots' order.
  EXPECT_EQ(TakeMoves(), (Lines{"move p4 home", "move p6 home", "move p1 home"}));
  EXPECT_TRUE(Identities() == start);
  ExpectSamePositions(Positions(), places);
  EXPECT_TRUE(kind_->AreAllPiecesHome());
  // The buttons never move.
  EXPECT_EQ(Piece("t1")->slot, 6);
}

TEST_F(TriggerSwapTest, PiecesOfOneGroupAreHomeInAnyOfItsSlots) {
  Board();
  kind_->SwapPair(Piece("p1"), Piece("p2"));
  EXPECT_TRUE(Home("p1"));
  EXPECT_TRUE(Home("p2"));
  // Every order of the three reds in their three slots is solved; group names ignore case.
  const std::vector<std::vector<const char*>> cycles = {{"p1", "p3"}, {"p1", "p2", "p3"}, {"p3", "p2"}, {"p2", "p1", "p3"}};
  std::set<std::vector<int>> orders;
  for (const auto& names : cycles) {
    std::vector<hom::HOMSwapPiece*> pieces;
    for (const char* name : names) pieces.push_back(Piece(name));
    game().CycleGroup(pieces);
    orders.insert({Piece("p1")->slot, Piece("p2")->slot, Piece("p3")->slot});
    EXPECT_TRUE(kind_->AreAllPiecesHome());
  }
  EXPECT_EQ(orders.size(), 4u);

  // Across groups, and for a piece without one, a foreign slot is no home.
  Board();
  kind_->SwapPair(Piece("p1"), Piece("p4"));
  kind_->SwapPair(Piece("p5"), Piece("p6"));
  for (const char* name : {"p1", "p4", "p5", "p6"}) EXPECT_FALSE(Home(name)) << name;
  EXPECT_TRUE(Home("p2"));
  EXPECT_FALSE(kind_->AreAllPiecesHome());
  ASSERT_NE(game().FindGroup("REDS"), nullptr);
  EXPECT_EQ(game().FindGroup("reds")->homes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(game().GetGroupCount(), 2u);
}

// The progress bar counts the pieces set right; the buttons, which never move, are no part of it.
TEST_F(TriggerSwapTest, TheProgressCountsThePiecesSetRightAndNotTheButtons) {
  Board();
  int done = -1, total = -1;
  EXPECT_FLOAT_EQ(kind_->GetProgress(&done, &total), 1.0f);
  EXPECT_EQ(total, 6) << "six pieces, no buttons";
  EXPECT_EQ(done, 6);

  // t1 moves a (a red) into d's slot, d (a blue) into f's and f into a's: three pieces wrong.
  ASSERT_EQ(Click("t1"), 1);
  EXPECT_FLOAT_EQ(kind_->GetProgress(&done, &total), 0.5f);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(total, 6);
  // t3 then swaps what stands in c's and f's slots: c (a red) leaves its own for f's, the blue
  // goes on into c's, no home of its own.
  ASSERT_EQ(Click("t3"), 1);
  EXPECT_FLOAT_EQ(kind_->GetProgress(&done, &total), 2.0f / 6.0f);
  EXPECT_EQ(done, 2);
  for (const char* button : {"t1", "t2", "t3"}) {
    uint32_t flags = 0;
    ASSERT_TRUE(kind_->GetItemState(Find(button), &flags)) << button;
    EXPECT_NE(flags & 4u, 0u) << button << " is left out of the count";
  }
}

TEST_F(TriggerSwapTest, WrongTriggerDataIsWarnedAndWhatIsUsableKept) {
  struct Case {
    const char* t1;
    const char* warning;
    std::vector<int> targets;  // empty: t1 is no trigger
  };
  const std::string invalid = "Warning! Trigger item t1 contains invalid CustomData!!!";
  const std::string incorrect = "Warning! Trigger item t1 contains incorrect parameters!!!";
  const Case cases[] = {
      {"trigger['a']", "invalid", {}},
      {"trigger['a, d, nowhere']", "incorrect", {0, 3}},
      {"trigger['a, A, d']", "incorrect", {0, 3}},
      {"id['t'], trigger['t, a, d']", "incorrect", {0, 3}},
      {"trigger[' a ,d ']", "", {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t1);
    log_.Clear();
    Board("", c.t1);
    const std::string warning = c.warning == std::string("invalid") ? invalid : incorrect;
    EXPECT_EQ(log_.Count(MSG_BADDATA, invalid) + log_.Count(MSG_BADDATA, incorrect), c.warning[0] ? 1 : 0);
    if (c.warning[0]) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "mf2_minigame_triggerswap", warning));
    }
    const auto* trigger = TriggerOf("t1");
    if (c.targets.empty()) {
      EXPECT_EQ(trigger, nullptr);
      EXPECT_EQ(Click("t1"), 0);
      continue;
    }
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->targets, c.targets);
    EXPECT_EQ(Click("t1"), 1);
    EXPECT_EQ(PieceOf("p1")->id, "d");
    EXPECT_EQ(PieceOf("p4")->id, "a");
  }
  // The fixed t2 knows b and e only, and moves them.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! Trigger item t2 contains incorrect parameters!!!"), 1);
  EXPECT_EQ(TriggerOf("t2")->targets, (std::vector<int>{1, 4}));
  EXPECT_EQ(Click("t2"), 1);
  EXPECT_EQ(PieceOf("p2")->id, "e");
  EXPECT_EQ(PieceOf("p5")->id, "b");
}

TEST_F(TriggerSwapTest, MissingDataAndMissingItemsAreLoggedAndPlayGoesOn) {
  // Pieces without "group", "id" or "trigger", an entry without a scene item, and no trigger.
  record_.Name = "board";
  ListEntries({Entry("p1", "id['a']"), Entry("ghost", "id['g'], group['reds']"), Entry("p2", ""), Entry("p3", "group['reds']")});
  Game();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item ghost does not exist in room!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! No triggers found in minigame board !!!"), 1);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "mf2_minigame_triggerswap", "Warning! No triggers found in minigame board !!!"));
  ASSERT_EQ(kind_->GetPieces().size(), 3u);
  EXPECT_EQ(Piece("p3")->slot, 2);
  EXPECT_EQ(game().FindGroup("reds")->homes, std::vector<int>{2});
  EXPECT_EQ(game().FindPieceById("A"), 0);
  EXPECT_EQ(game().FindPieceById("g"), -1);
  EXPECT_TRUE(PieceOf("p2")->group.empty() && PieceOf("p2")->id.empty());
  kind_->StartGame();
  EXPECT_TRUE(kind_->AreAllPiecesHome());
  EXPECT_EQ(Click("p1"), 0);
  EXPECT_EQ(game().ShowHint(nullptr), 0);

  // Without an item list nothing is read.
  log_.Clear();
  record_.ItemList = "nolist";
  Game();
  EXPECT_TRUE(kind_->GetPieces().empty());
  EXPECT_TRUE(game().GetCycleTriggers().empty());
  kind_->StartGame();
  EXPECT_EQ(game().FireRandomTriggerFor(Find("p1")), nullptr);
  EXPECT_EQ(game().ShowHint(nullptr), 0);
  EXPECT_EQ(log_.Count("No triggers found"), 0);
}

TEST_F(TriggerSwapTest, AFiringWaitsForItsPiecesToStopMovingExceptInTheShuffle) {
  Lines effects;
  hom::HOMEffectFactory::Instance().Register(
      "journaled",
      [&effects](const hom::EffectInfo* info) {
        return std::unique_ptr<hom::HOMEffect>(std::make_unique<JournaledEffect>(info, &effects));
      },
      hom::HOMEffectFactory::Present::kReplace);
  const auto table = data_.Read<hom::EffectData>(R"({ { Name = "swap_onswapstart", Type = "journaled" } })");
  hom::HOMEffectManager::Instance().UseEffectTable(table.get());
  record_.ItemAnim = "tsrecord";
  Board();
  const std::vector<Identity> start = Identities();
  const auto& t1 = *TriggerOf("t1");

  Moves().busy = {"p4"};
  EXPECT_EQ(game().FireTrigger(t1), 0);
  EXPECT_TRUE(Identities() == start);
  EXPECT_TRUE(TakeMoves().empty());

  // The shuffle moves busy pieces, at once, with no effect.
  game().SetShuffling(true);
  EXPECT_EQ(game().FireTrigger(t1), 1);
  game().SetShuffling(false);
  EXPECT_EQ(PieceOf("p1")->id, "d");
  EXPECT_TRUE(TakeMoves().empty());
  EXPECT_TRUE(effects.empty());

  Moves().busy.clear();
  EXPECT_EQ(game().FireTrigger(t1), 1);
  EXPECT_EQ(TakeMoves().size(), 3u);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect swap_onswapstart"), 3);

  Close();
  hom::HOMEffectManager::Instance().Reset();
  hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
  hom::HOMEffectFactory::Instance().Reset();
}

TEST_F(TriggerSwapTest, TheShufflePlacesAtOnceAndShowsEveryPieceWithItsHomeAnswer) {
  record_.ItemAnim = "tsrecord";
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    Board();
    kind_->StartGame();
    EXPECT_EQ(std::count_if(Moves().calls.begin(), Moves().calls.end(),
                            [](const std::string& call) { return call.rfind("move", 0) == 0; }),
              0);
    // Every piece is shown once, told whether it stands home.
    int shown = 0;
    for (const std::string& call : TakeMoves()) {
      const std::string name = call.substr(5, call.find(' ', 5) - 5);
      EXPECT_EQ(call, "show " + name + (Home(name) ? " 1" : " 0"));
      ++shown;
    }
    EXPECT_EQ(shown, 9);
  }
  // Without a trigger nothing moves.
  ListEntries(PieceEntries());
  Game();
  const std::vector<Identity> start = Identities();
  kind_->StartGame();
  EXPECT_TRUE(Identities() == start);
}

TEST_F(TriggerSwapTest, ClicksAreScreenedFirstAndOnlyTriggersTakeThem) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  Board();
  EXPECT_TRUE(kind_->IsPlayable());
  EXPECT_EQ(Click("p1"), 0);
  kind_->PlayWinEffect(false);
  ASSERT_TRUE(kind_->IsEffectRunning(false));
  const std::vector<Identity> start = Identities();
  // The click only skips the end effect.
  EXPECT_EQ(Click("t1"), 3);
  EXPECT_TRUE(Identities() == start);

  Board();
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(Click("t1"), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  EXPECT_EQ(Click("t1"), 1);
  kind_->Stop();
  EXPECT_FALSE(kind_->IsPlayable());
  EXPECT_EQ(Click("t1"), 0);
  Board();
  kind_->SetSetupFailed();
  EXPECT_FALSE(kind_->IsPlayable());
  EXPECT_EQ(Click("t1"), 0);
  Close();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(TriggerSwapTest, AHintOnAPieceHomeButTurnedClicksItRoundAndOnAMisplacedOneSwapsItHome) {
  struct Case {
    int step;
    size_t clicks;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 3}, Case{3, 2}}) {
    SCOPED_TRACE(c.step);
    TriggerSwapGame& game = Board("EnableRotate[4]");
    Piece("p2")->rotationStep = c.step;
    EXPECT_FALSE(Home("p2"));
    room_.journal.clear();
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    EXPECT_EQ(room_.journal, Lines{"hint p2"});
    ASSERT_EQ(game.GetQueuedStepCount(), 1u);
    game.recordClicks = true;
    for (int tick = 0; tick < 10; ++tick) game.Tick(0.01f);
    EXPECT_EQ(game.clicks, Lines(c.clicks, "p2"));
  }

  // A misplaced piece is exchanged with a partner, and both stand home.
  Board();
  kind_->SwapPair(Piece("p4"), Piece("p6"));
  room_.journal.clear();
  EXPECT_EQ(game().ShowHint(nullptr), 2);
  EXPECT_TRUE(Home("p4") && Home("p6"));
  EXPECT_EQ(std::set<std::string>(room_.journal.begin(), room_.journal.end()),
            (std::set<std::string>{"hint p4", "hint p6"}));
  EXPECT_EQ(game().ShowHint(nullptr), 0);
}

TEST_F(TriggerSwapTest, NoHintAtGroupKeepsItsPiecesOutOfTheHint) {
  // Only the blues are wrong (turned): naming their group leaves nothing to hint.
  for (const char* group : {"blues", "BLUES", "reds"}) {
    SCOPED_TRACE(group);
    Board(std::string("EnableRotate[4], NoHintAtGroup['") + group + "']");
    EXPECT_EQ(game().GetNoHintGroup(), group);
    Piece("p4")->rotationStep = 1;
    Piece("p5")->rotationStep = 3;
    EXPECT_EQ(game().ShowHint(nullptr), std::string(group) == "reds" ? 2 : 0);
  }
  // Of p4 and p6 exchanged, only the one standing outside the blues' slots may be picked: p4,
  // whose exchange puts both home.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    CRandSeed(seed);
    Board("NoHintAtGroup['blues']");
    kind_->SwapPair(Piece("p4"), Piece("p6"));
    room_.journal.clear();
    EXPECT_EQ(game().ShowHint(nullptr), 2);
    EXPECT_TRUE(kind_->AreAllPiecesHome());
  }
  Board();
  EXPECT_EQ(game().GetNoHintGroup(), "");
}

TEST_F(TriggerSwapTest, TheBossRuleFiresOneOfTheTriggersThatMoveAnItem) {
  Board();
  EXPECT_EQ(game().FireRandomTriggerFor(nullptr), nullptr);
  // No trigger moves a button.
  EXPECT_EQ(game().FireRandomTriggerFor(Find("t1")), nullptr);
  EXPECT_TRUE(kind_->AreAllPiecesHome());
  // p1 is moved by t1 alone.
  EXPECT_EQ(game().FireRandomTriggerFor(Find("p1")), Find("t1"));
  EXPECT_EQ(PieceOf("p1")->id, "d");

  // p6 by t1 and t3: each seed fires one of them, and both come up.
  std::set<std::string> fired;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    CRandSeed(seed);
    Board();
    hom::HOMItem* button = game().FireRandomTriggerFor(Find("p6"));
    ASSERT_TRUE(button == Find("t1") || button == Find("t3")) << seed;
    EXPECT_EQ(PieceOf("p6")->id, button == Find("t1") ? "a" : "c") << seed;
    fired.insert(button->GetName());
  }
  EXPECT_EQ(fired, (std::set<std::string>{"t1", "t3"}));

  // A refused firing answers null.
  record_.ItemAnim = "tsrecord";
  Board();
  Moves().busy = {"p6"};
  EXPECT_EQ(game().FireRandomTriggerFor(Find("p6")), nullptr);
  EXPECT_EQ(PieceOf("p6")->id, "f");
}

TEST_F(TriggerSwapTest, TheDebugViewLinksEachTargetToItsTriggerAndNamesIt) {
  Board();
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  FontManager::Instance().Shutdown();
  kind_->RenderDebug(Vec2(), 1.0f);
  // t1 three targets, t2 two, t3 two.
  ASSERT_EQ(dd.GetLines().size(), 7u);
  for (const dd::Line2D& line : dd.GetLines()) {
    EXPECT_EQ(line.colour, 0xFFFF00FFu);
    EXPECT_FALSE(line.arrow);
  }
  const Vec2 from = Find("p1")->GetCenter(hom::Placement::kAbsolute);
  const Vec2 to = Find("t1")->GetCenter(hom::Placement::kAbsolute);
  EXPECT_FLOAT_EQ(dd.GetLines()[0].from.x, from.x);
  EXPECT_FLOAT_EQ(dd.GetLines()[0].to.y, to.y);
  const auto& prints = FontManager::Instance().GetPrints();
  ASSERT_EQ(prints.size(), 14u);
  EXPECT_EQ(prints[0].text, "reds");
  EXPECT_FLOAT_EQ(prints[0].position.y, from.y + 0.01f);
  EXPECT_EQ(prints[1].text, "a");
  EXPECT_FLOAT_EQ(prints[1].position.x, from.x);
  EXPECT_EQ(prints[5].text, "f");
  dd.Clear();
  FontManager::Instance().Shutdown();
}

TEST(MF2TriggerSwapRegistrationTest, TheGameReplacesAKindOfTheSameName) {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  factory.Register(MF2MinigameTriggerSwap::kTypeName, &hom::HOMMinigameFactory::Make<hom::HOMMinigameTriggerSwap>,
                   true);
  MF2RegisterTriggerSwap(factory);
  hom::HOMRoom room;
  const std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("MF_TRIGGERSWAP", nullptr, &room, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<MF2MinigameTriggerSwap*>(made.get()), nullptr);
}

}  // namespace
}  // namespace mf2_triggerswap_test
