// The selection base's entries, correct sets and their order, the custom sprites, the item
// states and the bad data it logs.
#include "minigames/sequences/hom_minigame_selectionbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "tests/minigames/sequences/selection_fixture.h"

namespace selection_test {
namespace {

using SelectionBaseTest = SelectionFixture;

// A count, not a search, lets a test tell an entry drawn once from one drawn twice or not at all.
int Occurrences(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST_F(SelectionBaseTest, ParametersAreReadWithTheirBounds) {
  ListItems({"a"});
  // The item count also serves as the lower bound of the maximum: MaxScaling[2] is below 4 and is
  // raised to 4, while MaxScaling[6.7] stays above it. With no parameters at all the maximum is
  // again 4.
  record_.ItemC = 4;
  Make("RoundScaling[-3],MaxScaling[2],ResetAllRounds,CustomSprite[0],EnableWrong");
  EXPECT_EQ(game_->GetRoundScaling(), 0);
  EXPECT_EQ(game_->GetMaxScaling(), 4);
  EXPECT_TRUE(game_->IsResetAllRounds());
  EXPECT_FALSE(game_->IsCustomSprite());
  EXPECT_TRUE(game_->IsEnableWrong());
  EXPECT_EQ(game_->GetTag(), hom::HOMMinigameSelectionBase::kFamily);
  EXPECT_EQ(game_->GetWalkFlags(), hom::kListThisRound);
  // Fractions are cut off, not rounded: 1.9 becomes 1 and 6.7 becomes 6.
  Make("RoundScaling[1.9],MaxScaling[6.7]");
  EXPECT_EQ(game_->GetRoundScaling(), 1);
  EXPECT_EQ(game_->GetMaxScaling(), 6);
  Make();
  EXPECT_EQ(game_->GetMaxScaling(), 4);
}

TEST_F(SelectionBaseTest, RoundValuesFollowTheCustomDataGrammar) {
  using RV = hom::HOMMinigameSelectionBase::ROUND_VALUE;
  // Rounds are written from one and kept from zero, so "2:7" gives round 1 with value 7. A part
  // without a colon, or with a round that is no number, gets round -1, and a value that is no
  // number becomes 0, as "abc" shows.
  const auto values = hom::HOMMinigameSelectionBase::ParseRoundValues("2:7, 5,x:3,abc");
  ASSERT_EQ(values.size(), 4u);
  const RV expected[] = {{1, 7}, {-1, 5}, {-1, 3}, {-1, 0}};
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].round, expected[i].round) << i;
    EXPECT_EQ(values[i].value, expected[i].value) << i;
  }
  EXPECT_TRUE(hom::HOMMinigameSelectionBase::ParseRoundValues("").empty());
}

TEST_F(SelectionBaseTest, EntriesAreBuiltShownAndActiveAndAMissingItemIsLogged) {
  // The item starts hidden and inactive, so the checks below can only pass if building the entries
  // switches both on.
  Find("c")->SetVisible(false);
  Find("c")->SetActive(false);
  ListItems({"a", "ghost", "c"});
  Make();
  // The unknown name takes no slot, so "c" stands at index 1 and not at 2.
  ASSERT_EQ(game_->GetEntries().size(), 2u);
  EXPECT_EQ(NameOf(game_->GetEntries()[1].get()), "c");
  EXPECT_TRUE(Find("c")->IsVisible());
  EXPECT_TRUE(Find("c")->IsActive());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item ghost in room!!!"));
}

TEST_F(SelectionBaseTest, AMissingItemListLeavesTheGameWithoutEntries) {
  ListItems({"a"});
  // The name is changed after the list is registered, so the record now points at a list that does
  // not exist.
  record_.ItemList = "nothing";
  Start();
  EXPECT_TRUE(game_->GetEntries().empty());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist nothing for minigame pick !!!"));
  EXPECT_EQ(Click("a"), 0);
}

TEST_F(SelectionBaseTest, SetSizesGrowPerRoundUpToTheMaximum) {
  ListItems({"a", "b", "c", "d", "e"});
  record_.ItemC = 2;
  Make("RoundScaling[1],MaxScaling[3]");
  // The size is the item count plus the scaling times the round index, capped at the maximum: 2,
  // then 2 + 1 = 3, then 2 + 2 = 4 cut to 3.
  const size_t sizes[] = {2, 3, 3};
  for (int round = 0; round < 3; ++round) {
    // The set is emptied before each draw, so the size measured is that of this round's draw
    // alone.
    game_->MutableCorrectSet().clear();
    game_->SetRoundIndex(round);
    game_->ChooseCorrectSet();
    const std::vector<std::string> names = Correct();
    EXPECT_EQ(names.size(), sizes[round]) << round;
    // A std::set drops repeats, so equal sizes mean that no entry was drawn twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << round;
  }
}

TEST_F(SelectionBaseTest, FewerCandidatesThanTheSizeTakesEachOnce) {
  ListItems({"a", "b"});
  record_.ItemC = 3;
  Make();
  game_->ChooseCorrectSet();
  std::vector<std::string> names = Correct();
  // The draw fixes no order for entries without values, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SelectionBaseTest, AStaticEntryOfRoundTwoStandsOnlyInRoundTwo) {
  ListEntries({"Item = \"a\", IsStatic = true, CustomData = \"2:1\"", "Item = \"b\"", "Item = \"c\"", "Item = \"d\""});
  record_.ItemC = 2;
  Make();
  // Several seeds are tried because a single draw could leave "a" out of the other rounds by luck.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    CRandSeed(seed);
    for (int round = 0; round < 3; ++round) {
      game_->MutableCorrectSet().clear();
      game_->SetRoundIndex(round);
      game_->ChooseCorrectSet();
      // "2:1" names round two, which is round index 1. In the other rounds the static entry is not
      // even drawn as an ordinary candidate, and the set is filled to two from b, c and d.
      EXPECT_EQ(Occurrences(Correct(), "a"), round == 1 ? 1 : 0) << seed << " " << round;
      EXPECT_EQ(Correct().size(), 2u);
    }
  }
}

TEST_F(SelectionBaseTest, AStaticEntryIsAddedOnceEvenWithASizeOfZero) {
  ListEntries({"Item = \"a\", IsStatic = true", "Item = \"b\""});
  // With a size of zero nothing is drawn, so "b" stays out and only the static entry remains.
  record_.ItemC = 0;
  Make();
  game_->ChooseCorrectSet();
  EXPECT_EQ(Correct(), (std::vector<std::string>{"a"}));
}

TEST_F(SelectionBaseTest, ADecoyIsNeverInTheSetAndReportsFour) {
  ListEntries({"Item = \"a\", Params = \"decoy\"", "Item = \"b\"", "Item = \"c\""});
  // Three are asked for and only two are not decoys, so the draw is short by one and still must
  // not fall back on the decoy.
  record_.ItemC = 3;
  Make();
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    CRandSeed(seed);
    game_->MutableCorrectSet().clear();
    game_->ChooseCorrectSet();
    EXPECT_EQ(Occurrences(Correct(), "a"), 0);
  }
  uint32_t flags = 0;
  ASSERT_TRUE(game_->GetItemState(Find("a"), &flags));
  // The 4 marks the decoy and comes on top of the 1 that an unselected item reports.
  EXPECT_EQ(flags, 1u + 4u);
  EXPECT_TRUE(EntryOf("a")->decoy);
}

TEST_F(SelectionBaseTest, ItemStatesTellSelectedCorrectAndToggleMode) {
  ListItems({"a", "b", "c"});
  Make();
  SetCorrect({"a"});
  game_->SelectItem(EntryOf("a"));
  // "b" is selected without being in the correct set, which separates the flag for selected from
  // the flag for correct.
  game_->SelectItem(EntryOf("b"));
  // Selected adds 8 and correct adds 2, so "a" gives 10 and "b" gives 8. The 1 is dropped once an
  // item is selected, unless the game toggles, which makes them 11 and 9. The unselected "c"
  // reports 1 either way.
  const struct {
    const char* name;
    bool toggles;
    uint32_t flags;
  } cases[] = {{"a", false, 10}, {"b", false, 8}, {"c", false, 1}, {"a", true, 11}, {"b", true, 9}, {"c", true, 1}};
  for (const auto& c : cases) {
    game_->toggles = c.toggles;
    uint32_t flags = 0;
    ASSERT_TRUE(game_->GetItemState(Find(c.name), &flags));
    EXPECT_EQ(flags, c.flags) << c.name << " " << c.toggles;
  }
  // An item without an entry gives false, and the null pointer shows that no flags are written in
  // that case.
  EXPECT_FALSE(game_->GetItemState(Find("d"), nullptr));
}

TEST_F(SelectionBaseTest, DuplicatesRepeatAnEntryWithoutValuesAndBoundOneWithValues) {
  ListEntries({"Item = \"a\""});
  record_.ItemC = 4;
  Make("AllowDuplicates");
  game_->ChooseCorrectSet();
  EXPECT_EQ(Correct(), (std::vector<std::string>(4, "a")));

  // In round one "a" has two values and may stand twice, and "b" has one value and stands once.
  // The set therefore stops at three members although six are asked for.
  ListEntries({"Item = \"a\", CustomData = \"1:1,1:2\"", "Item = \"b\", CustomData = \"3\""});
  record_.ItemC = 6;
  Make("AllowDuplicates");
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    CRandSeed(seed);
    game_->MutableCorrectSet().clear();
    game_->ChooseCorrectSet();
    EXPECT_EQ(Occurrences(Correct(), "a"), 2) << seed;
    EXPECT_EQ(Occurrences(Correct(), "b"), 1) << seed;
  }
}

TEST_F(SelectionBaseTest, KeyedMembersComeOutByValueAndTheOthersAreScattered) {
  ListEntries({"Item = \"a\", CustomData = \"3\"", "Item = \"b\", CustomData = \"1\"", "Item = \"c\", CustomData = \"2\"",
               "Item = \"d\"", "Item = \"e\""});
  record_.ItemC = 5;
  Make();
  // Collects the places where "d" lands over the seeds, which shows whether members without a
  // value are really spread.
  std::set<size_t> positionsOfD;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    CRandSeed(seed);
    game_->MutableCorrectSet().clear();
    game_->ChooseCorrectSet();
    std::vector<std::string> keyed = Correct();
    ASSERT_EQ(keyed.size(), 5u);
    const auto d = std::find(keyed.begin(), keyed.end(), "d");
    positionsOfD.insert(static_cast<size_t>(d - keyed.begin()));
    // The two members without a value are taken out, so that the order of the keyed ones can be
    // compared whatever lies between them. By value 1, 2, 3 they read b, c, a.
    keyed.erase(std::remove_if(keyed.begin(), keyed.end(), [](const std::string& n) { return n == "d" || n == "e"; }),
                keyed.end());
    EXPECT_EQ(keyed, (std::vector<std::string>{"b", "c", "a"})) << seed;
  }
  // More than two different places in twelve draws rules out that "d" is simply put at the front
  // or at the end.
  EXPECT_GT(positionsOfD.size(), 2u);
}

TEST_F(SelectionBaseTest, EqualKeysKeepTheirOrderOfArrival) {
  ListEntries({"Item = \"a\", CustomData = \"2\"", "Item = \"b\", CustomData = \"1\"", "Item = \"c\", CustomData = \"2\""});
  Make();
  // "c" and "a" share the key 2 and are handed over in the reverse of their list order. The result
  // b, c, a shows that the order in the set decides between equal keys, not the order in the list.
  SetCorrect({"c", "b", "a"});
  game_->OrderCorrectSet();
  EXPECT_EQ(Correct(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(SelectionBaseTest, AnEmptyCorrectSetIsLoggedAndPlayGoesOn) {
  ListEntries({"Item = \"a\", Params = \"decoy\""});
  Start();
  EXPECT_TRUE(game_->GetCorrectSet().empty());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Correct set is empty!!!"));
  // The drawn set holds nothing, so the test names the correct item by hand to see that a click is
  // still handled.
  game_->correct = {"a"};
  EXPECT_EQ(Click("a"), 1);
}

TEST_F(SelectionBaseTest, CustomSpritesSwitchTheImageAndAnEntryWithoutSuffixIsLogged) {
  // The text before the bracket is the image suffix and the text inside follows the round value
  // grammar, so [1:2] becomes round index 0 with value 2.
  ListEntries({"Item = \"a\", CustomData = \"_lit[1:2]\"", "Item = \"b\""});
  Make("CustomSprite");
  Entry* a = EntryOf("a");
  EXPECT_EQ(a->spriteSuffix, "_lit");
  ASSERT_EQ(a->roundValues.size(), 1u);
  EXPECT_EQ(a->roundValues[0].round, 0);
  EXPECT_EQ(a->roundValues[0].value, 2);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "CustomSprite is ON, but item b does not have valid CustomData!!!"));
  // The bad entry is logged but kept. It can still be selected, and its image then stays as it
  // was.
  ASSERT_NE(EntryOf("b"), nullptr);
  game_->SelectItem(a);
  EXPECT_EQ(Find("a")->GetImage(), "a_lit");
  game_->DeselectItem(a);
  EXPECT_EQ(Find("a")->GetImage(), "a");
  const std::string before = Find("b")->GetImage();
  game_->SelectItem(EntryOf("b"));
  EXPECT_EQ(Find("b")->GetImage(), before);
}

TEST_F(SelectionBaseTest, CustomSpritesGoThroughTheItemAnimationWhenItTakesThem) {
  ListEntries({"Item = \"a\", CustomData = \"_lit\""});
  UseItemAnim();
  // The probe animation answers that it has taken the image change for "a", so the game must leave
  // the item's own image alone and ask the animation just once.
  ProbeItemAnims().answersTrue.insert("probe imageex a");
  Make("CustomSprite");
  const std::string before = Find("a")->GetImage();
  game_->SelectItem(EntryOf("a"));
  EXPECT_EQ(Find("a")->GetImage(), before);
  EXPECT_EQ(std::count(ProbeItemAnims().calls.begin(), ProbeItemAnims().calls.end(), "probe imageex a"), 1);
}

TEST_F(SelectionBaseTest, WithoutASuffixSelectionGlows) {
  ListItems({"a"});
  Make("UseSelectedFX");
  game_->SelectItem(EntryOf("a"));
  EXPECT_TRUE(Find("a")->IsGlowForced());
  game_->DeselectItem(EntryOf("a"));
  EXPECT_FALSE(Find("a")->IsGlowForced());
}

}  // namespace
}  // namespace selection_test
