// The grouped colour drop: its groups from the record's CustomData, groups solved by their
// colour counts, the starting draws, the refresh of every grouped target, hints, resets, a
// restored game and the debug drawing.
#include "minigames/drops/hom_minigame_colordropper_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "tests/minigames/drops/drop_game_fixture.h"
#include "tests/support/keyword_store.h"
#include "ui/fonts/font_manager.h"

namespace drops_test {
namespace {

using hom::HOMMinigameColorDropperGroup;
using ColorGroup = HOMMinigameColorDropperGroup::ColorGroup;
using Game = Journaled<HOMMinigameColorDropperGroup>;

// Pots and vases bound by their own names ("PropertyAsImage"): the red and the blue pot, the
// vases "vase1" to "vase3" in the group "g" and "vase4" in "h", and the jug in no group.
class ColorDropperGroupTest : public DropGameTest {
 protected:
  ColorDropperGroupTest() {
    record_.Type = "colordropgroup";
    record_.ItemAnim = "droprecord";
    for (const char* name : {"redpot", "bluepot", "vase1", "vase2", "vase3", "vase4", "jug"}) Item(name);
    Parameters("PropertyAsImage");
  }

  static Piece Vase(const std::string& name, const std::string& group, const std::string& data = "red") {
    return {name, data, group.empty() ? std::string() : "GroupID['" + group + "']"};
  }
  // The pots, and the vases named, each needing red in the group g.
  Game& Grouped(const std::string& groups, const std::vector<std::string>& vases,
                const std::vector<Piece>& more = {}) {
    record_.CustomData = groups;
    std::vector<Piece> pieces = {{"redpot", "src[red]"}, {"bluepot", "src[blue]"}};
    for (const std::string& vase : vases) pieces.push_back(Vase(vase, "g"));
    pieces.insert(pieces.end(), more.begin(), more.end());
    Game& game = Make<HOMMinigameColorDropperGroup>(pieces);
    game.StartGame();
    Anims().calls.clear();
    game.reports.clear();
    return game;
  }
  // The solved flag of the group, checked against the correct flag of each of its targets.
  static bool Solved(const Game& game, const std::string& name) {
    const ColorGroup* group = game.GetGroups().Find(name);
    EXPECT_NE(group, nullptr) << name;
    if (!group) return false;
    for (const auto& entry : game.GetEntries()) {
      if (game.GroupOf(entry.get()) == group) {
        EXPECT_EQ(entry->correct, group->solved) << NameOf(entry->item.Get());
      }
    }
    return group->solved;
  }
  static int ImageChanges() {
    return static_cast<int>(std::count_if(Anims().calls.begin(), Anims().calls.end(),
                                          [](const std::string& call) { return call.rfind("image ", 0) == 0; }));
  }
  // The commands the animation got, in the group set's order with each group's state.
  static Lines GroupCommands(const Game& game) {
    Lines lines;
    for (const auto& [hash, group] : game.GetGroups()) {
      lines.push_back("command group " + std::to_string(group->solved ? 1 : 0) + " " + group->name);
    }
    return lines;
  }
  static Lines CallsStarting(const std::string& prefix) {
    Lines lines;
    for (const std::string& call : Anims().calls) {
      if (call.rfind(prefix, 0) == 0) lines.push_back(call);
    }
    return lines;
  }
};

TEST_F(ColorDropperGroupTest, GroupsComeFromTheRecordsCustomDataInTheirOrder) {
  Game& game = Grouped("left[red:2,blue:1]+right[green:3]", {});
  ASSERT_EQ(game.GetGroups().Count(), 2u);
  const ColorGroup* left = game.GetGroups().Find("LEFT");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->name, "left");
  EXPECT_EQ(left->counts, "red:2,blue:1");
  ASSERT_EQ(left->requirements.size(), 2u);
  EXPECT_EQ(left->requirements[0].colour, "red");
  EXPECT_EQ(left->requirements[0].needed, 2);
  EXPECT_EQ(left->requirements[1].colour, "blue");
  EXPECT_EQ(left->requirements[1].needed, 1);
  const ColorGroup* right = game.GetGroups().Find("right");
  ASSERT_NE(right, nullptr);
  ASSERT_EQ(right->requirements.size(), 1u);
  EXPECT_EQ(right->requirements[0].colour, "green");
  EXPECT_EQ(right->requirements[0].needed, 3);
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "No groups were found"));

  // A second group of a name taken is not added; good pieces beside a bad one are kept.
  Game& twice = Grouped("g[red:1]+G[blue:1]+h[red:x,blue:2]", {});
  ASSERT_EQ(twice.GetGroups().Count(), 2u);
  EXPECT_EQ(twice.GetGroups().Find("g")->requirements.at(0).colour, "red");
  ASSERT_EQ(twice.GetGroups().Find("h")->requirements.size(), 1u);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Group 'h' property 'red' is invalid!!"));
}

TEST_F(ColorDropperGroupTest, BadRequirementsAndGroupsAreLoggedAndLeftOut) {
  const struct {
    const char* data;
    const char* property;
  } cases[] = {{"g[red:0]", "red"}, {"g[red:-1]", "red"}, {"g[red:x]", "red"}, {"g[red]", ""}, {"g[red:2:1]", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    log_.Clear();
    Game& game = Grouped(c.data, {"vase1"});
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("Group 'g' property '") + c.property + "' is invalid!!"));
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Group 'g' is empty!!"));
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No groups were found for minigame 'paints' !!"));
    EXPECT_TRUE(game.GetGroups().IsEmpty());
  }
  // No definition at all, or parts without brackets: nothing is added, and the game still plays
  // its targets as plain colour drops.
  for (const char* data : {"", "g", "g[]+[red:1]"}) {
    SCOPED_TRACE(data);
    log_.Clear();
    Game& game = Grouped(data, {"vase1"});
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No groups were found for minigame 'paints' !!"));
    EXPECT_TRUE(game.GetGroups().IsEmpty());
    Drop(game, "redpot", "vase1");
    EXPECT_TRUE(PieceOf(game, "vase1")->correct);
  }
}

TEST_F(ColorDropperGroupTest, AGroupIsSolvedExactlyWhenItsCountsAreMet) {
  // Every vase needs red and starts blue, the only other colour.
  Game& game = Grouped("g[red:2]", {"vase1", "vase2", "vase3"}, {Vase("jug", "nowhere", "blue")});
  ASSERT_FALSE(Solved(game, "g"));
  const struct {
    const char* source;
    const char* target;
    bool solved;
  } drops[] = {
      {"redpot", "vase1", false},  // one red
      {"redpot", "vase2", true},   // two red, whatever the third shows
      {"redpot", "vase3", false},  // three red are one too many
      {"bluepot", "vase1", true},  // two again
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(std::string(drop.source) + " on " + drop.target);
    Drop(game, drop.source, drop.target);
    EXPECT_EQ(Solved(game, "g"), drop.solved);
    EXPECT_EQ(game.GetSolvedCount(), drop.solved ? 1 : 0);
  }
  // The jug names no group: it is right with its own colour only.
  EXPECT_EQ(game.GroupOf(PieceOf(game, "jug")), nullptr);
  EXPECT_FALSE(PieceOf(game, "jug")->correct);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  Drop(game, "bluepot", "jug");
  EXPECT_TRUE(PieceOf(game, "jug")->correct);
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());

  // With two targets for red:2 both must be red.
  Game& pair = Grouped("g[red:2]", {"vase1", "vase2"});
  Drop(pair, "redpot", "vase1");
  EXPECT_FALSE(Solved(pair, "g"));
  Drop(pair, "redpot", "vase2");
  EXPECT_TRUE(Solved(pair, "g"));
}

TEST_F(ColorDropperGroupTest, StartingColoursAreDrawnAgainWhileAGroupStartsSolvedFiveTimesAtMost) {
  // The vases need "x", so every pot's colour is a wrong one for each of them alone.
  const std::vector<Piece> vases = {Vase("vase1", "g", "x"), Vase("vase2", "g", "x")};
  // Only red to draw: every draw solves the group, and the fifth one stands.
  record_.CustomData = "g[red:2]";
  Game& always = Make<HOMMinigameColorDropperGroup>(
      {{"redpot", "src[red]"}, Vase("vase1", "g", "x"), Vase("vase2", "g", "x")});
  Anims().calls.clear();
  always.StartGame();
  EXPECT_EQ(ImageChanges(), 2 * HOMMinigameColorDropperGroup::kScrambleAttempts);
  EXPECT_TRUE(Solved(always, "g"));

  // Red and blue to draw: a game never starts solved before its fifth draw.
  bool redrawn = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    Game& game = Make<HOMMinigameColorDropperGroup>({{"redpot", "src[red]"}, {"bluepot", "src[blue]"}, vases[0], vases[1]});
    Anims().calls.clear();
    game.StartGame();
    const int draws = ImageChanges() / 2;
    EXPECT_GE(draws, 1);
    EXPECT_LE(draws, HOMMinigameColorDropperGroup::kScrambleAttempts);
    if (draws < HOMMinigameColorDropperGroup::kScrambleAttempts) {
      EXPECT_FALSE(Solved(game, "g"));
    }
    redrawn = redrawn || draws > 1;
  }
  EXPECT_TRUE(redrawn);
}

TEST_F(ColorDropperGroupTest, GlobalRefreshReportsEveryGroupedTargetWithTheSoundForTheDroppedOneOnly) {
  Parameters("PropertyAsImage, GlobalRefresh, ColorCorrectOnly, LockCorrect");
  Game& game = Grouped("g[red:2]", {"vase1", "vase2", "vase3"}, {Vase("jug", "", "blue")});
  EXPECT_TRUE(game.IsGlobalRefresh());
  EXPECT_FALSE(game.IsColorCorrectOnly());
  EXPECT_FALSE(game.IsLockCorrect());
  Drop(game, "redpot", "vase1");
  EXPECT_EQ(CallsStarting("wrong "), (Lines{"wrong vase1", "wrong vase2", "wrong vase3"}));
  EXPECT_EQ(CallsStarting("command "), GroupCommands(game));
  EXPECT_TRUE(game.reports.empty());

  Anims().calls.clear();
  Drop(game, "redpot", "vase2");
  EXPECT_EQ(game.reports, (Lines{"correct vase1 quiet", "correct vase2 sound", "correct vase3 quiet"}));
  EXPECT_EQ(CallsStarting("command "), (Lines{"command group 1 g"}));
  // Forced off, a correct target still takes a colour.
  Drop(game, "bluepot", "vase2");
  EXPECT_EQ(PieceOf(game, "vase2")->current, "blue");

  // An ungrouped target is reported alone.
  game.reports.clear();
  Anims().calls.clear();
  Drop(game, "bluepot", "jug");
  EXPECT_EQ(game.reports, Lines{"correct jug sound"});
  EXPECT_TRUE(CallsStarting("command ").empty());
}

TEST_F(ColorDropperGroupTest, RefreshGroupOnlyTellsTheAnimationEachGroupsStateAndReportsTheDroppedTarget) {
  Parameters("PropertyAsImage, RefreshGroupOnly");
  Game& game = Grouped("g[red:2]+h[red:1]", {"vase1", "vase2", "vase3"}, {Vase("vase4", "h")});
  EXPECT_TRUE(game.IsGlobalRefresh());
  Drop(game, "redpot", "vase1");
  EXPECT_EQ(CallsStarting("wrong "), Lines{"wrong vase1"});
  Lines expected = GroupCommands(game);
  EXPECT_EQ(CallsStarting("command "), expected);
  EXPECT_EQ(expected.size(), 2u);

  Anims().calls.clear();
  Drop(game, "redpot", "vase4");
  EXPECT_EQ(game.reports, Lines{"correct vase4 sound"});
  expected = GroupCommands(game);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "command group 1 h"), expected.end());
  EXPECT_EQ(CallsStarting("command "), expected);
}

TEST_F(ColorDropperGroupTest, TheHintPairsATargetTheCountsNeedWithTheFirstSourceOfTheColour) {
  Game& game = Grouped("g[red:2]", {"vase1", "vase2", "vase3"}, {Vase("jug", "", "blue")});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.journal.size(), 1u);
  const std::string& hint = room_.journal[0];
  EXPECT_EQ(hint.rfind("pair redpot vase", 0), 0u) << hint;
  EXPECT_EQ(game.GetSelected(), nullptr);

  // With an out place the target is handed back and nothing is shown.
  room_.journal.clear();
  Drop(game, "redpot", "vase1");
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(game.ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  // vase1 shows red, which the group still needs once more: all three are candidates.
  EXPECT_EQ(NameOf(target->item).rfind("vase", 0), 0u);
  EXPECT_TRUE(room_.journal.empty());

  // Nothing left to count: the base's hint takes the jug.
  Drop(game, "redpot", "vase2");
  ASSERT_TRUE(Solved(game, "g"));
  room_.journal.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.journal, Lines{"hint jug"});
  EXPECT_EQ(game.GetQueuedStepCount(), 1u);
}

TEST_F(ColorDropperGroupTest, TheHintFallsBackWhenNoSourceGivesTheColourNeeded) {
  Game& game = Grouped("g[green:1]", {"vase1"}, {Vase("jug", "", "blue")});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.journal, Lines{"hint jug"});
}

TEST_F(ColorDropperGroupTest, ResetPutsEveryTargetBackToItsStartingColourAndCountsAgain) {
  Game& game = Grouped("g[red:2]", {"vase1", "vase2", "vase3"});
  Drop(game, "redpot", "vase1");
  Drop(game, "redpot", "vase2");
  ASSERT_TRUE(Solved(game, "g"));
  game.ResetGame(0);
  for (const char* vase : {"vase1", "vase2", "vase3"}) EXPECT_EQ(PieceOf(game, vase)->current, "blue") << vase;
  EXPECT_FALSE(Solved(game, "g"));
  EXPECT_EQ(game.GetSolvedCount(), 0);
  EXPECT_EQ(game.GetGroups().Find("g")->requirements[0].current, 0);
}

TEST_F(ColorDropperGroupTest, ARestoredGameCountsItsGroupsAndWithGlobalRefreshReportsThemQuietly) {
  ScopedKeywordStore keywords;
  hom::HOMMinigameSaveStore& saves = hom::HOMMinigameSaveStore::Instance();
  saves.Register("colordropgroup", &hom::HOMColorDropSaveData::Create, &hom::HOMColorDropSaveData::Read,
                 &hom::HOMColorDropSaveData::Write, hom::HOMMinigameSaveStore::RegisterMode::kKeep);
  Parameters("PropertyAsImage, GlobalRefresh");
  Game& played = Grouped("g[red:2]", {"vase1", "vase2", "vase3"});
  Drop(played, "redpot", "vase1");
  Drop(played, "redpot", "vase3");
  ASSERT_TRUE(played.CaptureSave(&record_));

  Anims().calls.clear();
  Game& restored = Make<HOMMinigameColorDropperGroup>(
      {{"redpot", "src[red]"}, {"bluepot", "src[blue]"}, Vase("vase1", "g"), Vase("vase2", "g"), Vase("vase3", "g")});
  EXPECT_FALSE(restored.IsInactive());
  EXPECT_TRUE(Solved(restored, "g"));
  EXPECT_EQ(restored.GetSolvedCount(), 1);
  EXPECT_EQ(PieceOf(restored, "vase2")->current, "blue");
  EXPECT_EQ(restored.reports, (Lines{"correct vase1 quiet", "correct vase2 quiet", "correct vase3 quiet"}));
  EXPECT_EQ(CallsStarting("command "), Lines{"command group 1 g"});
  saves.Reset();
}

TEST_F(ColorDropperGroupTest, TheDebugDrawingBoxesTheGroupUnderTheMouseAndNamesIt) {
  Game& game = Grouped("g[red:2]+h[red:1]", {"vase1", "vase2", "vase3"}, {Vase("vase4", "h")});
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  // No fonts here: the queue is only emptied by a shutdown.
  FontManager::Instance().Shutdown();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(dd.GetBoxes().empty());

  hom::HOMItem* vase2 = Find("vase2");
  room_.SetPointerItem(0, vase2);
  const Vec2 offset(0.05f, 0.1f);
  game.RenderDebug(offset, 2.0f);
  std::vector<float> lefts;
  for (const dd::Box2D& box : dd.GetBoxes()) {
    EXPECT_EQ(box.colour, 0xFFFF8080u);
    lefts.push_back(box.a.x);
  }
  std::vector<float> expected;
  for (const char* vase : {"vase1", "vase2", "vase3"}) {
    expected.push_back((Find(vase)->GetPosition(hom::Placement::kAbsolute).x - offset.x) * 2.0f);
  }
  ASSERT_EQ(lefts.size(), expected.size());
  for (size_t i = 0; i < lefts.size(); ++i) EXPECT_FLOAT_EQ(lefts[i], expected[i]);
  const auto& prints = FontManager::Instance().GetPrints();
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].text, "GROUP ID : g (o)");
  EXPECT_EQ(prints[1].text, "    ( red:2 )");
  const Vec2 at = vase2->GetPosition(hom::Placement::kAbsolute);
  EXPECT_FLOAT_EQ(prints[0].position.x, at.x);
  EXPECT_FLOAT_EQ(prints[1].position.y, at.y + 0.03f);
  // A solved group is marked so.
  Drop(game, "redpot", "vase1");
  Drop(game, "redpot", "vase3");
  FontManager::Instance().Shutdown();
  game.RenderDebug(offset, 2.0f);
  ASSERT_FALSE(FontManager::Instance().GetPrints().empty());
  EXPECT_EQ(FontManager::Instance().GetPrints()[0].text, "GROUP ID : g (x)");
  dd.Clear();
  FontManager::Instance().Shutdown();
  room_.SetPointerItem(0, nullptr);
}

}  // namespace
}  // namespace drops_test
