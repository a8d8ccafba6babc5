// The potion swap: the bottle's entries and their faults, the pour (one record per potion, three
// at most, the weight of the place the potion stands in), the layers heaviest at the bottom,
// the reset, the bottle's clicks and a potion dragged onto the bottle.
#include "game/minigames/mf2_minigame_potionswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "hom/items/hom_drag_tracker.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"
#include "tests/support/fake_clock.h"

namespace swap_test {
namespace {

// An indicator without an argument names the bottle, "reset" the item that empties it and "layer1"
// to "layer3" the levels. The mixed capitals check that neither the word nor its argument depends
// on case.
const std::vector<std::string> kBottle = {
    "Item = \"bottle\", CustomData = \"indicator\"", "Item = \"reset\", CustomData = \"Indicator[RESET]\"",
    "Item = \"lvl1\", CustomData = \"indicator[layer1]\"", "Item = \"lvl2\", CustomData = \"indicator[Layer2]\"",
    "Item = \"lvl3\", CustomData = \"INDICATOR[layer3]\""};

// The potions a (2), b (5), c (3) and d (4) over the swap fixture's four pieces, the bottle beside
// them, its reset item and its three levels.
class MF2PotionSwapTest : public SwapKindFixture {
 protected:
  // The room items must exist before the game is opened, because the set-up looks up the items
  // named by the entries and only warns about one it cannot find. The levels lie within the
  // bottle's rectangle.
  MF2PotionSwapTest() {
    LayFour();
    AddItem("bottle", 560, 300, 120, 100, 1);
    AddItem("reset", 600, 40, 40, 40);
    for (const char* level : {"lvl1", "lvl2", "lvl3"}) AddItem(level, 580, 320, 80, 20, 1);
  }
  // The four potions with these CustomData, then the entries given.
  void List(const std::vector<std::string>& weights, const std::vector<std::string>& more = kBottle) {
    // Weights pair with the names by position, so two weights list only potions a and b, and more
    // than four would run past the names. An empty weight leaves CustomData out of the entry
    // altogether, which differs from giving an empty one.
    std::vector<std::string> entries;
    const char* names[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < weights.size(); ++i) {
      entries.push_back(std::string("Item = \"") + names[i] + "\"" +
                        (weights[i].empty() ? "" : ", CustomData = \"" + weights[i] + "\""));
    }
    entries.insert(entries.end(), more.begin(), more.end());
    ListEntries(entries);
  }
  MF2MinigamePotionSwap& Open(const std::string& parameters = std::string()) {
    Play(std::make_unique<MF2MinigamePotionSwap>(&room_), parameters);
    return Potions();
  }
  // The cast is unchecked, so this and the helpers built on it may be used only after Open has put
  // a potion swap in place.
  MF2MinigamePotionSwap& Potions() const { return static_cast<MF2MinigamePotionSwap&>(*kind_); }
  // The poured potions as "name weight", heaviest first.
  std::vector<std::string> Poured() const {
    std::vector<std::string> poured;
    for (const auto& potion : Potions().GetPoured()) {
      poured.push_back(potion->item.Get()->GetName() + " " + std::to_string(potion->weight));
    }
    return poured;
  }
  // Each level's image while shown, "-" while hidden, from level 1 to 3.
  std::vector<std::string> Levels() const {
    // Every level is dereferenced, so this works only for a game whose three levels were all set
    // up; a level that was not is null.
    std::vector<std::string> levels;
    for (int level = 1; level <= 3; ++level) {
      const hom::HOMItem* item = Potions().GetLevel(level);
      levels.push_back(item->IsVisible() ? item->GetImage() : "-");
    }
    return levels;
  }
  // Pouring changes the records and RefreshLayers brings the level items in line with them, so the
  // refresh comes once, after the last pour.
  void PourAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) Potions().Pour(Piece(name));
    Potions().RefreshLayers();
  }
};

TEST_F(MF2PotionSwapTest, TheBottleEntriesAreNoPiecesAndTheLevelsStartHiddenInTheBottle) {
  List({"weight[2]", "weight[5]", "weight[3]", "weight[4]"});
  MF2MinigamePotionSwap& game = Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(game.GetBottle(), Find("bottle"));
  EXPECT_EQ(game.GetReset(), Find("reset"));
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(game.GetLevel(level), Find("lvl" + std::to_string(level)));
    EXPECT_FALSE(game.GetLevel(level)->IsVisible());
    EXPECT_EQ(game.GetLevel(level)->GetParent(), Find("bottle"));
  }
  EXPECT_EQ(log_.Count(MSG_WARNING, "was setup!!"), 0);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "potionswap"), 0);
}

TEST_F(MF2PotionSwapTest, PotionsSettleHeaviestAtTheBottomOnePerPotionAndThreeAtMost) {
  List({"weight[2]", "weight[5]", "weight[3]", "weight[4]"});
  Open();
  // Level 3 is the bottom. With 2 and 5 poured, the 5 takes level 3 and the 2 level 2, while level
  // 1 stays hidden. The image name joins the level and the weight, as in "lvl3_5".
  PourAll({"a", "b"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"b 5", "a 2"}));
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "lvl2_2", "lvl3_5"}));

  PourAll({"a"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"b 5", "a 2"})) << "the same potion twice keeps one record";
  // The 3 slips in between 5 and 2 and pushes the 2 up to level 1. That fills the bottle, so d is
  // turned away although its 4 outweighs two of the potions inside.
  PourAll({"c", "d"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"b 5", "c 3", "a 2"})) << "a fourth is refused";
  EXPECT_EQ(Levels(), (std::vector<std::string>{"lvl1_2", "lvl2_3", "lvl3_5"}));

  // The reset item empties the bottle and hides every level.
  EXPECT_EQ(Potions().OnItemClicked(Find("reset")), 1);
  EXPECT_TRUE(Poured().empty());
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "-", "-"}));
  // A single potion lands on level 3 whatever its weight, which also shows that pouring works
  // again after a reset.
  PourAll({"c"});
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "-", "lvl3_3"}));
}

TEST_F(MF2PotionSwapTest, APotionWeighsWhatThePlaceItStandsInSays) {
  List({"weight[2]", "weight[5]", "", "weight[4]"});
  MF2MinigamePotionSwap& game = Open();
  // The weight belongs to the place and not to the potion: after the swap a stands where b was
  // listed, so it pours as 5 and not as its own 2.
  game.SwapPair(Piece("a"), Piece("b"));
  PourAll({"a"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"a 5"}));
  // At the place of an entry without CustomData a potion weighs nothing.
  game.SwapPair(Piece("c"), Piece("d"));
  // After the second swap d stands at c's place, which has no weight. Pouring it adds no record,
  // not even one of 0.
  PourAll({"d"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"a 5"}));
  // A null piece is accepted and ignored.
  game.Pour(nullptr);

  struct Case {
    const char* text;
    bool plain;
    int weight;
  };
  // The flag marks text that is a plain number, yet "12" is read without it too. Empty brackets
  // and empty text give 0, and a sign is kept, so -3 comes back as it is.
  const Case cases[] = {{"weight[7]", false, 7}, {"7", true, 7}, {"weight[]", false, 0}, {"12", false, 12},
                        {"", false, 0},          {"", true, 0},  {"weight[-3]", false, -3}};
  for (const Case& c : cases) EXPECT_EQ(MF2MinigamePotionSwap::ParseWeight(c.text, c.plain), c.weight) << c.text;
}

TEST_F(MF2PotionSwapTest, ABottleClickPoursTheSelectedPotionAndWithoutOneChangesNothing) {
  List({"weight[2]", "weight[5]", "weight[3]", "weight[4]"});
  MF2MinigamePotionSwap& game = Open();
  // The bottle claims the click and returns 1 even when no potion is selected, so the return value
  // alone does not tell whether anything was poured.
  EXPECT_EQ(game.OnItemClicked(Find("bottle")), 1);
  EXPECT_TRUE(Poured().empty());
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "-", "-"}));

  // The first click selects c through the picture swap, and the click on the level then pours it
  // with its weight of 3.
  EXPECT_EQ(game.OnItemClicked(Find("c")), 1);
  ASSERT_EQ(game.GetSelected(), Piece("c"));
  EXPECT_EQ(game.OnItemClicked(Find("lvl3")), 1) << "a level is part of the bottle";
  EXPECT_EQ(Poured(), (std::vector<std::string>{"c 3"}));
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "-", "lvl3_3"}));
  // Other items go to the picture swap.
  EXPECT_EQ(game.OnBottleClicked(nullptr), false);
  // False means that the click is not the bottle's, which leaves a potion free to be selected or
  // swapped.
  EXPECT_EQ(game.OnBottleClicked(Find("a")), false);
}

TEST_F(MF2PotionSwapTest, BadBottleEntriesAreLoggedAndTheGamePlaysOn) {
  AddItem("bottle2", 500, 40, 40, 40);
  // Three of the four weights are faulty: no argument, zero, and no number. Only c is valid. The
  // bottle entries then repeat the bottle, the reset and level 1, name an item that is not in the
  // room for level 3, and use an unknown argument, so levels 2 and 3 end up missing.
  List({"weight", "weight[0]", "weight[3]", "Weight[x]"},
       {"Item = \"bottle\", CustomData = \"indicator\"", "Item = \"bottle2\", CustomData = \"indicator\"",
        "Item = \"reset\", CustomData = \"indicator[reset]\"", "Item = \"reset\", CustomData = \"indicator[reset]\"",
        "Item = \"lvl1\", CustomData = \"indicator[layer1]\"", "Item = \"lvl2\", CustomData = \"indicator[layer1]\"",
        "Item = \"nowhere\", CustomData = \"indicator[layer3]\"", "Item = \"lvl2\", CustomData = \"indicator[glass]\""});
  MF2MinigamePotionSwap& game = Open();
  const struct {
    int level;
    const char* line;
  } expected[] = {
      {MSG_BADDATA, "Potionswap item a contains invalid weight argument weight !!"},
      {MSG_BADDATA, "Potionswap item b contains invalid weight argument weight[0] !!"},
      {MSG_BADDATA, "Potionswap item d contains invalid weight argument Weight[x] !!"},
      {MSG_BADDATA, "Already one indicator base declared, ignoring additional bottle2 !!"},
      {MSG_BADDATA, "Already one indicator reset declared, ignoring additional reset !!"},
      {MSG_BADDATA, "Already one indicator (level 1) declared, ignoring additional lvl2 !!"},
      {MSG_WARNING, "Could not find item nowhere to use as indicator level!!"},
      {MSG_BADDATA, "Unrecognized custom appdata indicator[glass] in potionswap game!!"},
      {MSG_WARNING, "No indicator potion layer 2 was setup!!"},
      {MSG_WARNING, "No indicator potion layer 3 was setup!!"},
  };
  // Each message must appear exactly once, so a fault reported twice fails as well as one left
  // out.
  for (const auto& line : expected) EXPECT_EQ(log_.Count(line.level, line.line), 1) << line.line;
  EXPECT_EQ(log_.Count("potionswap item c"), 0);
  // "weight" entries still make pieces; those that weigh nothing pour nothing.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The potions a, b and d weigh 0 and take up none of the three places, so c is still accepted
  // although it is poured last.
  PourAll({"a", "b", "d", "c"});
  EXPECT_EQ(Poured(), (std::vector<std::string>{"c 3"}));
  // The only potion belongs on level 3, which was not set up, so nothing is shown. The levels are
  // checked one by one here because Levels() would dereference the missing ones.
  EXPECT_FALSE(game.GetLevel(1)->IsVisible()) << "level 1 holds nothing";
  EXPECT_EQ(game.GetLevel(2), nullptr);
  EXPECT_TRUE(Find("lvl2")->IsVisible()) << "a rejected level is left as it was";
}

TEST_F(MF2PotionSwapTest, WithoutBottleOrResetTheSetUpSaysSoAndNothingIsPoured) {
  // Both entries name an item that is not in the room, so each gives two warnings: one for the
  // failed lookup and one for the part that is still unset when the set-up ends.
  List({"weight[2]", "weight[5]"}, {"Item = \"ghost\", CustomData = \"indicator\"",
                                    "Item = \"ghost\", CustomData = \"indicator[reset]\""});
  MF2MinigamePotionSwap& game = Open();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Could not find item ghost to use as indicator base!!"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "Could not find item ghost to use as indicator reset!!"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "No base indicator item was setup!!"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "No indicator reset item was setup!!"), 1);
  // No layers were listed either, but without a bottle their absence is not reported.
  EXPECT_EQ(log_.Count(MSG_WARNING, "No indicator potion layer"), 0);
  EXPECT_EQ(game.OnItemClicked(Find("bottle")), 0) << "no bottle: the click is nobody's";
  EXPECT_TRUE(Poured().empty());
}

// Drag mode over the real drag tracker.
class MF2PotionDragTest : public MF2PotionSwapTest {
 protected:
  // The tracker is given the test's timer before it starts up, so drags run on the fake clock and
  // not on real time.
  MF2PotionDragTest() {
    timer_.SetSmoothing(0.0f);
    hom::HOMDragTracker::UseFrameTimer(&timer_);
    hom::HOMDragTracker::Instance().Startup();
    room_.SetDetached(true);
  }
  // The game is closed while the tracker still runs. The timer pointer is cleared last and has to
  // be, since the timer is a member and is destroyed once this body ends.
  ~MF2PotionDragTest() override {
    Close();
    hom::HOMDragTracker::Instance().Shutdown();
    hom::HOMDragTracker::UseFrameTimer(nullptr);
  }
  // One frame of play: the pointer, the button and the item under the pointer are set before the
  // clock advances and the game ticks, so the tick sees them all together. An empty name means
  // that nothing is under the pointer.
  void Frame(const Vec2& point, const std::string& over, bool down) {
    Mouse().MouseMove(0, point);
    if (down) {
      Mouse().ButtonDown(0, 0);
    } else {
      Mouse().ButtonUp(0, 0);
    }
    room_.SetPointerItem(0, over.empty() ? nullptr : Find(over));
    clock_.now += 0.02f;
    timer_.Update();
    kind_->Tick(0.02f);
  }
  Vec2 On(const std::string& name) const { return Where(Find(name)) + Vec2(0.04f, 0.04f); }
  // Picks the piece up and lets it go at the point, over the item named.
  void DragOnto(const std::string& name, const Vec2& point, const std::string& over) {
    // The frames hover, press, hold, move away by 0.1 and carry the piece to the target with the
    // button down. Only the last one lets go, and there the item under the pointer changes from
    // the dragged piece to the target.
    Frame(On(name), name, false);
    Frame(On(name), name, true);
    Frame(On(name), name, true);
    Frame(On(name) + Vec2(0.1f, 0.1f), name, true);
    Frame(point, name, true);
    Frame(point, over, false);
  }

  FakeClock clock_;
  // The timer takes a reference to the clock, so it must stay declared after it: members are built
  // in the order of declaration.
  FrameTimer timer_{clock_};
};

TEST_F(MF2PotionDragTest, APotionDroppedOnTheBottlePoursAndStillDropsAsUsual) {
  List({"weight[2]", "weight[5]", "weight[3]", "weight[4]"});
  MF2MinigamePotionSwap& game = Open("DragItems");
  const Vec2 startA = Where(Find("a"));
  // The drop does two things: it pours a with its weight of 2, and it still ends as an ordinary
  // drop, which the checks on slot, position and selection confirm.
  DragOnto("a", On("bottle"), "bottle");
  EXPECT_EQ(Poured(), (std::vector<std::string>{"a 2"}));
  EXPECT_EQ(Levels(), (std::vector<std::string>{"-", "-", "lvl3_2"}));
  // Over no other piece it goes back, as any dropped piece does.
  EXPECT_EQ(Piece("a")->slot, 0);
  EXPECT_NEAR(Where(Find("a")).x, startA.x, 1e-5f);
  EXPECT_EQ(game.GetSelected(), nullptr);

  // Let go away from the bottle, a potion pours nothing.
  DragOnto("c", On("d"), "d");
  EXPECT_EQ(Poured(), (std::vector<std::string>{"a 2"}));
  // Slots count from 0, so c has moved from 2 to 3, the place of d, by an ordinary picture swap
  // that leaves the bottle's contents alone.
  EXPECT_EQ(Piece("c")->slot, 3);
  EXPECT_EQ(game.GetSelected(), nullptr);
}

}  // namespace
}  // namespace swap_test
