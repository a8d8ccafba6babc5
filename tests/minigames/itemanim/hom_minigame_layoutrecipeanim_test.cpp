// The layout recipe item animation: the recipes of "infos/layoutrecipes.lua", the slot commands
// and the share of correct slots that runs an entry's result or undo on its targets or in the room.
#include "minigames/itemanim/hom_minigame_layoutrecipeanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameLayoutRecipeAnim;
using LayoutJournalLines = std::vector<std::string>;
using LayoutSlot = HOMMinigameLayoutRecipeAnim::RecipeSlot;

// Every recipe of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kLayoutRecipeFile = R"(LayoutRecipes = {
  { Name = "lights", Type = 1, CorrectRatio = 0.5, ResultAction = "OPEN", ResultTarget = "lamp,door",
    UndoAction = "SHUT", UndoTarget = "lamp" },
  { Name = "", Type = 1, ResultAction = "OPEN" },
  { Name = "LIGHTS", Type = 2, ResultAction = "OPEN", UndoAction = "SHUT" },
  { Name = "haunted", Type = 1, ResultAction = "OPEN", ResultTarget = "ghost|lamp:door", UndoAction = "SHUT" },
})";

// What the recipe actions did: "<target> OPEN" or "<target> SHUT" as they run ("room" for the
// room), "<target> settled" when a running one is brought to its end.
LayoutJournalLines& LayoutRecipeJournal() {
  static LayoutJournalLines journal;
  return journal;
}

// An action that keeps running until it is settled.
class LayoutRecipeProbe : public hom::HOMAction {
 public:
  LayoutRecipeProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, std::string label)
      : HOMAction(target, record, room), who_(target ? target->GetName() : "room"), label_(std::move(label)) {}
  void Execute() override { LayoutRecipeJournal().push_back(who_ + " " + label_); }
  void OnStop() override {
    done = true;
    LayoutRecipeJournal().push_back(who_ + " settled");
  }

 private:
  std::string who_;
  std::string label_;
};

std::unique_ptr<hom::HOMAction> CreateLayoutOpen(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<LayoutRecipeProbe>(target, record, room, "OPEN");
}
std::unique_ptr<hom::HOMAction> CreateLayoutShut(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<LayoutRecipeProbe>(target, record, room, "SHUT");
}

// The puzzle's room also holds "lamp" and "door"; "OPEN" and "SHUT" are probes.
class LayoutRecipeAnimTest : public ItemAnimRoomTest {
 protected:
  LayoutRecipeAnimTest() {
    LayoutRecipeJournal().clear();
    hom::RegisterLayoutRecipeItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    hom::HOMActionFactory::Instance().Register("OPEN", &CreateLayoutOpen, hom::HOMActionFactory::Replace::kReplace);
    hom::HOMActionFactory::Instance().Register("SHUT", &CreateLayoutShut, hom::HOMActionFactory::Replace::kReplace);
    folder_.Write("infos/layoutrecipes.lua", kLayoutRecipeFile);
    for (const char* name : {"lamp", "door"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(name) + ".png", 0, 600, 50, 50, 1, "");
      room_.AddItem(std::move(item));
    }
    log_.Clear();
  }
  ~LayoutRecipeAnimTest() override {
    anim_.reset();
    hom::HOMActionFactory::Instance().Reset();
    LayoutRecipeJournal().clear();
  }

  HOMMinigameLayoutRecipeAnim& MakeRecipe(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameLayoutRecipeAnim&>(*anim_);
  }
  static LayoutJournalLines TakeJournal() {
    LayoutJournalLines lines;
    lines.swap(LayoutRecipeJournal());
    return lines;
  }
  HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // Brings the running actions of the room's targets to their end, out of the journal's sight.
  void SettleTargets() {
    for (const char* name : {"lamp", "door"}) Item(name)->SettleActions();
    LayoutRecipeJournal().clear();
  }
  bool Run(const std::string& command, LayoutSlot slot) { return anim_->Command(command, 0, &slot); }

  DataFolder folder_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(LayoutRecipeAnimTest, SetupCollectsTheEntriesOfANameAndRunsEveryUndoInEntryOrder) {
  HOMMinigameLayoutRecipeAnim& anim = MakeRecipe("recipe_layout[Lights]");
  ASSERT_NE(anim.GetRecipe(), nullptr);
  ASSERT_EQ(anim.GetStates().size(), 2u);
  EXPECT_EQ(anim.GetStates()[0].entry->Type, 1);
  EXPECT_FLOAT_EQ(anim.GetStates()[0].entry->CorrectRatio, 0.5f);
  EXPECT_EQ(anim.GetStates()[1].entry->Type, 2);
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp SHUT", "room SHUT"}));
  EXPECT_EQ(hom::LayoutRecipeData::Instance().Count(), 2);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(LayoutRecipeAnimTest, TheResultRunsOnceTheShareOfCorrectSlotsPassesTheRatio) {
  HOMMinigameLayoutRecipeAnim& anim = MakeRecipe("recipe_layout[lights]");
  SettleTargets();
  ASSERT_TRUE(Run("add", {0.1f, 0.1f, 1}));
  ASSERT_TRUE(Run("add", {0.2f, 0.2f, 1}));
  ASSERT_TRUE(Run("correct", {0.1f, 0.1f, 1}));  // 1 of 2: not above 0.5
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_FALSE(anim.GetStates()[0].satisfied);
  ASSERT_TRUE(Run("correct", {0.2f, 0.2f, 1}));
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp OPEN", "door OPEN"}));
  ASSERT_TRUE(Run("correct", {0.2f, 0.2f, 1}));  // already correct
  EXPECT_TRUE(TakeJournal().empty());
  SettleTargets();
  // Only the satisfied entry takes its result back.
  ASSERT_TRUE(Run("reset_all", {}));
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp SHUT"}));
  EXPECT_FALSE(anim.GetStates()[0].satisfied);
  ASSERT_EQ(anim.GetStates()[0].slots.size(), 2u);
  EXPECT_FALSE(anim.GetStates()[0].slots[0].correct);
}

TEST_F(LayoutRecipeAnimTest, APositionIsAddedOnceAndAddingRunsNothing) {
  HOMMinigameLayoutRecipeAnim& anim = MakeRecipe("recipe_layout[lights]");
  SettleTargets();
  ASSERT_TRUE(Run("add", {0.1f, 0.1f, 1}));
  ASSERT_TRUE(Run("add_correct", {0.100005f, 0.099995f, 1}));  // the same position
  ASSERT_EQ(anim.GetStates()[0].slots.size(), 1u);
  EXPECT_FALSE(anim.GetStates()[0].slots[0].correct);
  ASSERT_TRUE(Run("add_correct", {0.3f, 0.3f, 1}));
  ASSERT_TRUE(Run("add_correct", {0.4f, 0.4f, 1}));
  ASSERT_TRUE(Run("add", {0.5f, 0.5f, 7}));  // no entry counts type 7
  EXPECT_EQ(anim.GetStates()[0].slots.size(), 3u);
  // Two of three correct: above the ratio, but adding evaluates nothing.
  EXPECT_TRUE(TakeJournal().empty());
  ASSERT_TRUE(Run("remove", {0.3f, 0.3f, 1}));  // 1 of 3: still unsatisfied, nothing runs
  EXPECT_TRUE(TakeJournal().empty());
  ASSERT_TRUE(Run("correct", {0.1f, 0.1f, 1}));  // 2 of 3
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp OPEN", "door OPEN"}));
  ASSERT_TRUE(Run("correct", {0.9f, 0.9f, 1}));  // no such slot
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LayoutRecipeAnimTest, ResultsSettleEachTargetFirstAndCommandsIgnoreLetterCase) {
  MakeRecipe("recipe_layout[lights]");
  TakeJournal();  // the set-up's undo still runs on the lamp
  ASSERT_TRUE(Run("ADD", {0.1f, 0.1f, 1}));
  ASSERT_TRUE(Run("Correct", {0.1f, 0.1f, 1}));
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp settled", "lamp OPEN", "door OPEN"}));
  ASSERT_TRUE(Run("RESET_ALL", {}));
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp settled", "lamp SHUT"}));
  EXPECT_FALSE(Run("open", {0.1f, 0.1f, 1}));
  EXPECT_FALSE(anim_->Command("add", 0, nullptr));
  EXPECT_FALSE(anim_->Command("remove", 0, nullptr));
}

TEST_F(LayoutRecipeAnimTest, AMissingTargetIsNamedAndTheOthersStillRun) {
  MakeRecipe("recipe_layout[haunted]");
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"room SHUT"}));  // its undo has no target
  ASSERT_TRUE(Run("add_correct", {0.1f, 0.1f, 1}));
  ASSERT_TRUE(Run("remove", {0.1f, 0.1f, 1}));
  ASSERT_TRUE(Run("correct", {0.1f, 0.1f, 1}));
  EXPECT_EQ(TakeJournal(), (LayoutJournalLines{"lamp OPEN", "door OPEN"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Layout recipe could not find ResultTarget item 'ghost' to apply Recipe result!!"),
            1);
}

TEST_F(LayoutRecipeAnimTest, WithoutItsRecipeTheAnimationSaysSoAndChangesNothing) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"recipe_layout", "Layout recipeanim doesn't have valid data!"},
      {"recipe_layout[nosuch]", "Layout recipeanim cannot find data: nosuch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.Clear();
    HOMMinigameLayoutRecipeAnim& anim = MakeRecipe(c.text);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    EXPECT_TRUE(anim.GetStates().empty());
    EXPECT_TRUE(Run("add", {0.1f, 0.1f, 1}));
    EXPECT_TRUE(Run("correct", {0.1f, 0.1f, 1}));
    EXPECT_TRUE(Run("reset_all", {}));
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(anim.IsFinished());
  }
}

}  // namespace
