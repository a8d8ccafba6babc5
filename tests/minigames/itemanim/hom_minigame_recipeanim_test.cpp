// The recipe item animations: ingredients from placed pieces, from clicks and from switched
// groups; results and undos on their targets or in the room; the modes that only add or reset;
// the busy answers and the bad data.
#include "minigames/itemanim/hom_minigame_recipeanim.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_item_registry.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameRecipeAnim;
using Lines = std::vector<std::string>;

// Every record of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kRecipeFile = R"(Recipe = {
  { Name = "cauldron", Item1 = "red", Item2 = "blue", ResultAction = "OPEN", ResultTarget = "door1, door2|lamp",
    UndoAction = "SHUT", UndoTarget = "lamp" },
  { Name = "cauldron_exact", Item1 = "red", Item2 = "blue", ExactMatch = true, ResultAction = "OPEN",
    ResultTarget = "door1", UndoAction = "SHUT" },
  { Name = "cauldron_room", Item1 = "red", Item2 = "blue", ResultAction = "OPEN", UndoAction = "SHUT" },
  { Name = "sealed", Item1 = "red", Item2 = "blue", CompleteKeyword = "sealed_done", ResultAction = "OPEN",
    ResultTarget = "door1" },
  { Name = "elements", Item1 = "fire", Item2 = "water", ResultAction = "OPEN", ResultTarget = "lamp",
    UndoAction = "SHUT" },
  { Name = "haunted", Item1 = "red", ResultAction = "OPEN", ResultTarget = "door1:ghost", UndoAction = "SHUT" },
})";

// What the recipe actions did: "<target> OPEN" or "<target> SHUT" as they run ("room" for the
// room), "<target> settled" when a running one is brought to its end.
Lines& RecipeJournal() {
  // A journal shared by the whole process is used because the action creators are plain functions
  // and carry no pointer to the fixture. Tests must therefore clear it or take its lines before
  // they compare.
  static Lines journal;
  return journal;
}

// An action that keeps running (so its item is busy) until it is settled.
class RecipeProbeAction : public hom::HOMAction {
 public:
  // The target's name is copied at creation, so the later lines do not need the item. A null
  // target means that the room itself runs the action.
  RecipeProbeAction(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, std::string label)
      : HOMAction(target, record, room), who_(target ? target->GetName() : "room"), label_(std::move(label)) {}
  // The action is not marked done here, which is what keeps its target busy until somebody settles
  // it.
  void Execute() override { RecipeJournal().push_back(who_ + " " + label_); }
  // Stopping brings it to its end.
  void OnStop() override {
    // Setting done lets the item give the action up. The journal line makes visible that a result
    // was cut short before the next action began.
    done = true;
    RecipeJournal().push_back(who_ + " settled");
  }

 private:
  std::string who_;
  std::string label_;
};

std::unique_ptr<hom::HOMAction> CreateOpenProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<RecipeProbeAction>(target, record, room, "OPEN");
}
std::unique_ptr<hom::HOMAction> CreateShutProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<RecipeProbeAction>(target, record, room, "SHUT");
}

// A target that writes "reset <name>" when put back to its defaults.
class RecipeTarget : public FakeItem {
 public:
  using FakeItem::FakeItem;
  // The line is written before the base class does the real reset, so the journal shows the order
  // in which targets were reached.
  void ResetToDefaults() override {
    RecipeJournal().push_back("reset " + GetName());
    FakeItem::ResetToDefaults();
  }
};

// A mini-game whose item states the test sets; an item it has none for answers no state.
class StatefulMinigame : public FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  // When the item has no entry, the flags are left untouched and the answer is false, so a caller
  // must look at the result before it uses them.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override {
    const auto it = states.find(item);
    if (it == states.end()) return false;
    *flags = it->second;
    return true;
  }
  std::map<const HOMItem*, uint32_t> states;
};

// A recipe kind that writes "room <recipe result> applied|undone" as the room runs a result.
class RoomToldRecipeAnim : public HOMMinigameRecipeAnim {
 public:
  using HOMMinigameRecipeAnim::HOMMinigameRecipeAnim;
  void OnRoomResult(hom::HOMRoom* room, const hom::RecipeInfo*, bool applied) override {
    told.push_back(std::string(room ? "room " : "none ") + (applied ? "applied" : "undone"));
  }
  Lines told;
};

// A selection kind that clears itself while the click is being told.
class ClearingSelAnim : public hom::HOMMinigameRecipeSelAnim {
 public:
  using HOMMinigameRecipeSelAnim::HOMMinigameRecipeSelAnim;
  // Clear runs while the registry is still in the middle of its OnClicked notification, which
  // tests that an animation can be cleared from inside its own handler.
  void OnItemClicked(HOMItem* item) override {
    HOMMinigameRecipeSelAnim::OnItemClicked(item);
    Clear();
  }
};

// The puzzle's room also holds the pieces "red", "blue" and "green" and the targets "door1",
// "door2" and "lamp"; "OPEN" and "SHUT" are recipe probes.
class RecipeAnimTest : public ItemAnimRoomTest {
 protected:
  // The recipe file is written before any animation is made, since the table is read once. Journal
  // and log are emptied at the end so that adding the items does not count in a test.
  RecipeAnimTest() {
    RecipeJournal().clear();
    hom::RegisterRecipeItemAnims(hom::HOMMinigameItemAnimFactory::Instance());
    hom::HOMActionFactory::Instance().Register("OPEN", &CreateOpenProbe, hom::HOMActionFactory::Replace::kReplace);
    hom::HOMActionFactory::Instance().Register("SHUT", &CreateShutProbe, hom::HOMActionFactory::Replace::kReplace);
    folder_.Write("infos/recipe.lua", kRecipeFile);
    for (const char* name : {"red", "blue", "green"}) pieces_[name] = Add<FakeItem>(name);
    for (const char* name : {"door1", "door2", "lamp"}) Add<RecipeTarget>(name);
    RecipeJournal().clear();
    log_.Clear();
  }
  // The animation goes first, while the action factory is still set up. The journal is cleared
  // last, so lines written during the teardown do not reach the next test.
  ~RecipeAnimTest() override {
    anim_.reset();
    hom::HOMActionFactory::Instance().Reset();
    RecipeJournal().clear();
  }

  template <typename Kind>
  HOMItem* Add(const std::string& name) {
    // The raw pointer is taken before the move, because the room owns the item afterwards and the
    // unique_ptr is empty.
    auto item = std::make_unique<Kind>(&room_);
    item->Init(name, name + ".png", 0, 600, 50, 50, 1, "");
    HOMItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  // Set up, with what its set-up did taken out of the journal.
  HOMMinigameRecipeAnim& MakeRecipe(const std::string& text) {
    // Making another animation destroys the one before it, so a reference returned earlier must
    // not be used after the next call.
    anim_ = Make(text);
    RecipeJournal().clear();
    return dynamic_cast<HOMMinigameRecipeAnim&>(*anim_);
  }
  HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // Swapping with an empty list hands over the lines and empties the journal in one step, so each
  // check sees just what happened since the last one.
  static Lines TakeJournal() {
    Lines lines;
    lines.swap(RecipeJournal());
    return lines;
  }
  // Brings every target's running actions to their end, out of the journal's sight.
  void SettleTargets() {
    for (const char* name : {"door1", "door2", "lamp"}) Item(name)->SettleActions();
    RecipeJournal().clear();
  }

  DataFolder folder_;
  ScopedKeywordStore keywords_;
  std::map<std::string, HOMItem*> pieces_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

// The target text is split at commas, bars and colons: "door1, door2|lamp" gives three targets,
// reset in that order, and "door1:ghost" gives two. A missing target is logged once and does not
// finish the animation.
TEST_F(RecipeAnimTest, SetupResetsTheTargetsOutsideAddModeAndNamesTheMissingOnes) {
  anim_ = Make("recipe[cauldron]");
  EXPECT_EQ(TakeJournal(), (Lines{"reset door1", "reset door2", "reset lamp"}));
  anim_ = Make("recipe_add[cauldron]");
  EXPECT_TRUE(TakeJournal().empty());
  anim_ = Make("recipe[haunted]");
  EXPECT_EQ(TakeJournal(), (Lines{"reset door1"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Recipe could not find ResultTarget item 'ghost' !!"), 1);
  EXPECT_FALSE(anim_->IsFinished());
}

TEST_F(RecipeAnimTest, BadDataIsNamedAndOnlyMissingDataEndsTheAnimation) {
  // This mini-game has a null room. The cases therefore go through the factory directly, where the
  // mini-game can be chosen.
  FakeMinigame roomless{"roomless", &trace_, nullptr, &record_};
  const struct {
    const char* text;
    hom::HOMMinigameBase* minigame;
    const char* line;
    bool finished;
  } cases[] = {
      {"recipe", &minigame_, "Recipe anim does not have any data to work with!!", true},
      {"recipe_sel[cauldron]", &roomless, "Recipe anim does not have any data to work with!!", true},
      {"recipe_group[nothing]", &minigame_, "Recipe anim could not load data 'nothing' !!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.Clear();
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = hom::HOMMinigameItemAnimFactory::Instance().Create(c.text, c.minigame);
    anim->Setup();
    EXPECT_EQ(anim->IsFinished(), c.finished);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
  }
}

// A notified piece becomes an ingredient although the answer is false, and nothing is applied
// until Update evaluates the recipes. The extra green piece neither breaks this recipe nor runs
// its result again, as it is not an exact one.
TEST_F(RecipeAnimTest, ARecipeCompletesOnceOnItsTargetsAndIsUndoneWhenItStopsMatching) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron]");
  EXPECT_FALSE(recipe.NotifyItem(pieces_["red"], 0));
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN", "door2 OPEN", "lamp OPEN"}));
  recipe.NotifyItem(pieces_["green"], 0);
  recipe.Update(0.1f);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(recipe.GetCompleted().size(), 1u);
  // Taking blue away undoes it on its own undo target, after the target's result has settled.
  EXPECT_FALSE(recipe.HideItemAt(pieces_["blue"], nullptr));
  recipe.Update(0.1f);
  // The recipe's UndoTarget names the lamp alone, so the two doors keep their running OPEN. The
  // lamp's own OPEN is settled before SHUT starts.
  EXPECT_EQ(TakeJournal(), (Lines{"lamp settled", "lamp SHUT"}));
  EXPECT_TRUE(recipe.GetCompleted().empty());
}

// This recipe has no UndoTarget, so the undo falls back to its ResultTarget, door1.
TEST_F(RecipeAnimTest, AnExactRecipeIsUndoneOnItsResultTargetsOnceAnExtraPieceComes) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron_exact]");
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  // The result is brought to its end first, so the later undo shows up as SHUT alone, without a
  // "door1 settled" line ahead of it.
  SettleTargets();
  recipe.NotifyItem(pieces_["green"], 0);
  EXPECT_TRUE(TakeJournal().empty());
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 SHUT"}));
  EXPECT_TRUE(recipe.GetCompleted().empty());
}

TEST_F(RecipeAnimTest, WithoutTargetsTheRoomRunsTheResultAndTheKindIsTold) {
  // The kind is built by hand because the factory does not know this subclass, so its parameter
  // text and Setup have to be given here as well.
  RoomToldRecipeAnim recipe(&minigame_, hom::RecipeMode::kNormal);
  recipe.SetParameterText("cauldron_room");
  recipe.Setup();
  recipe.ShowItem(pieces_["red"], 1, 0);
  recipe.ShowItem(pieces_["blue"], 1, 0);
  recipe.Update(0.1f);
  // The second argument decides the direction: 1 takes the piece as an ingredient and 0 takes it
  // away.
  recipe.ShowItem(pieces_["blue"], 0, 0);
  recipe.Update(0.1f);
  // Unlike on a target item, the room's running OPEN is not settled before SHUT is run.
  EXPECT_EQ(TakeJournal(), (Lines{"room OPEN", "room SHUT"}));
  EXPECT_EQ(recipe.told, (Lines{"room applied", "room undone"}));
}

TEST_F(RecipeAnimTest, AKeywordHeldRecipeNeverCompletesAndOneFrameEvaluatesOnce) {
  // The recipe's CompleteKeyword is set beforehand, so red and blue together do not complete it,
  // although they are all it asks for.
  keywords_.Set("sealed_done");
  HOMMinigameRecipeAnim& sealed = MakeRecipe("recipe[sealed]");
  sealed.NotifyItem(pieces_["red"], 0);
  sealed.NotifyItem(pieces_["blue"], 0);
  sealed.Update(0.1f);
  EXPECT_TRUE(sealed.GetCompleted().empty());
  EXPECT_TRUE(TakeJournal().empty());

  // This replaces the animation in anim_, so the reference to the sealed one is no longer valid
  // from here on.
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron_exact]");
  // Green comes and goes within the frame: the one evaluation sees red and blue alone.
  recipe.ShowItem(pieces_["red"], 1, 0);
  recipe.ShowItem(pieces_["green"], 1, 0);
  recipe.ShowItem(pieces_["blue"], 1, 0);
  recipe.OnItemWrong(pieces_["green"], 0);
  EXPECT_TRUE(recipe.IsDirty());
  recipe.Update(0.1f);
  // Nothing has changed since the first update, so the second one must not run the result again.
  // The single OPEN below covers both.
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));
}

TEST_F(RecipeAnimTest, AddModeNeverTakesAnIngredientAwayNorUndoes) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe_add[cauldron_exact]");
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  // Four ways of taking a piece away are tried in turn: hiding, a wrong placement, a pair with
  // both flags at 0, and a release. None of them marks the recipes for a new evaluation.
  EXPECT_FALSE(recipe.HideItemAt(pieces_["red"], nullptr));
  EXPECT_FALSE(recipe.OnItemWrong(pieces_["blue"], 0));
  EXPECT_FALSE(recipe.MoveItemPair(pieces_["red"], pieces_["blue"], 0, 0, Vec2(), Vec2(), 0, 0));
  recipe.ReleaseItem(pieces_["red"], false);
  EXPECT_FALSE(recipe.IsDirty());
  EXPECT_EQ(recipe.GetIngredients().size(), 2u);
  // An extra piece that breaks the exact recipe undoes nothing either.
  recipe.NotifyItem(pieces_["green"], 0);
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));
  EXPECT_EQ(recipe.GetCompleted().size(), 1u);
}

TEST_F(RecipeAnimTest, PairsTakeOrDropBothPiecesByTheirFlags) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron_exact]");
  EXPECT_FALSE(recipe.MoveItemPair(pieces_["red"], pieces_["blue"], 1, 1, Vec2(), Vec2(), 0, 0));
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));
  // Blue has flag 0 and leaves, green has flag 1 and joins. The ingredients become red and green,
  // which no longer fulfils the exact recipe, so its result is undone.
  recipe.MoveItemPair(pieces_["blue"], pieces_["green"], 0, 1, Vec2(), Vec2(), 0, 0);
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 settled", "door1 SHUT"}));
  ASSERT_EQ(recipe.GetIngredients().size(), 2u);
  // Green was added at the end of the list, so it stands behind red, which moved up or stayed when
  // blue went.
  EXPECT_EQ(recipe.GetIngredients()[1].name, "green");
}

TEST_F(RecipeAnimTest, ResetModeReappliesTheRecipesOfAPieceReportedAgain) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe_reset[cauldron_exact]");
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  // Green comes and goes before the next update, so the evaluation finds red and blue as before,
  // and the completed recipe is neither undone nor applied again.
  recipe.NotifyItem(pieces_["green"], 0);
  recipe.HideItemAt(pieces_["green"], nullptr);
  recipe.Update(0.1f);
  SettleTargets();
  // Red is already an ingredient. Reporting it again drops its recipe from the completed ones at
  // once, while the new application waits for the update.
  recipe.NotifyItem(pieces_["red"], 0);
  EXPECT_TRUE(recipe.GetCompleted().empty());
  recipe.Update(0.1f);
  // Dropped without its undo, then applied again.
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));
  EXPECT_EQ(recipe.GetCompleted().size(), 1u);
}

TEST_F(RecipeAnimTest, TargetsAndListedPiecesStayBusyWhileAResultRunsButTheKindNever) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron]");
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  EXPECT_FALSE(recipe.IsBusy());
  // One pending entry is kept for each target of the result. The pieces of that recipe count as
  // busy through these entries, even though the action runs on the targets and not on them.
  EXPECT_EQ(recipe.GetPending().size(), 3u);
  EXPECT_TRUE(recipe.IsItemBusy(Item("door2"), false));
  EXPECT_TRUE(recipe.IsItemBusy(pieces_["red"], false));
  EXPECT_FALSE(recipe.IsItemBusy(pieces_["green"], false));
  // Settling the actions is not enough by itself: the finished entries leave the pending list in
  // the update that follows.
  SettleTargets();
  recipe.Update(0.1f);
  EXPECT_TRUE(recipe.GetPending().empty());
  EXPECT_FALSE(recipe.IsItemBusy(Item("door2"), false));
  EXPECT_FALSE(recipe.IsItemBusy(pieces_["red"], false));
}

TEST_F(RecipeAnimTest, ACancelledPieceLeavesItsNameAsTheIngredient) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[cauldron]");
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.NotifyItem(pieces_["blue"], 0);
  recipe.Update(0.1f);
  // Cancelling empties the ingredient's item but keeps its name, so the recipe still counts as
  // having red.
  recipe.CancelItem(pieces_["red"], false);
  ASSERT_EQ(recipe.GetIngredients().size(), 2u);
  EXPECT_EQ(recipe.GetIngredients()[0].item.Get(), nullptr);
  EXPECT_EQ(recipe.GetIngredients()[0].name, "red");
  // Red's recipe is no longer pending anywhere.
  EXPECT_TRUE(recipe.GetPending().empty());
  // Another item of that name is that ingredient.
  FakeItem otherRed(&room_);
  // Names are compared without regard to case, so "RED" stands for the listed "red". It adds no
  // second entry, and hiding it removes the one that is there.
  otherRed.Init("RED", "", 0, 0, 10, 10, 1, "");
  recipe.NotifyItem(&otherRed, 0);
  EXPECT_EQ(recipe.GetIngredients().size(), 2u);
  recipe.HideItemAt(&otherRed, nullptr);
  EXPECT_EQ(recipe.GetIngredients().size(), 1u);
}

TEST_F(RecipeAnimTest, AMissingTargetIsNamedAndTheOthersStillRun) {
  HOMMinigameRecipeAnim& recipe = MakeRecipe("recipe[haunted]");
  // The set-up has already complained about the ghost in its own words, so the log is emptied to
  // leave just what applying and undoing report.
  log_.Clear();
  recipe.NotifyItem(pieces_["red"], 0);
  recipe.Update(0.1f);
  SettleTargets();
  // This recipe needs red alone, so hiding it is enough to undo the result. The undo uses the
  // result targets again, which is why the ghost is reported a second time, with the undo wording.
  recipe.HideItemAt(pieces_["red"], nullptr);
  recipe.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 SHUT"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Recipe could not find ResultTarget item 'ghost' to apply Correct Recipe result!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Recipe could not find ResultTarget item 'ghost' to apply Undo result!!"), 1);
}

// ---- selection ----

class RecipeSelAnimTest : public RecipeAnimTest {
 protected:
  // The animation is made for game_ instead of the fixture's usual mini-game, because the
  // selection kind asks its mini-game for the state of a clicked piece.
  hom::HOMMinigameRecipeSelAnim& MakeSel(const std::string& text) {
    anim_ = hom::HOMMinigameItemAnimFactory::Instance().Create(text, &game_);
    anim_->Setup();
    RecipeJournal().clear();
    return dynamic_cast<hom::HOMMinigameRecipeSelAnim&>(*anim_);
  }
  // The state is stored before the click is told, so the flags are in place whenever the animation
  // asks for them. In these tests a state containing 8 is a selected piece, whatever other bits
  // are set.
  void Click(const std::string& name, uint32_t state) {
    game_.states[pieces_[name]] = state;
    hom::HOMItemRegistry::Instance().OnClicked.Notify(pieces_[name]);
  }

  StatefulMinigame game_{"selector", &trace_, &room_, &record_};
};

TEST_F(RecipeSelAnimTest, ASelectedClickAddsAnIngredientAndAnUnselectedOneTakesItAway) {
  hom::HOMMinigameRecipeSelAnim& sel = MakeSel("recipe_sel[cauldron]");
  Click("red", 8);
  Click("blue", 8 | 1);
  // Clicks are just collected at first; the next update turns them into ingredients and evaluates
  // the recipes.
  EXPECT_TRUE(sel.GetIngredients().empty());
  sel.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN", "door2 OPEN", "lamp OPEN"}));
  // The state 1 lacks the 8, so this click takes blue away and the recipe is undone on the lamp.
  Click("blue", 1);
  sel.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"lamp settled", "lamp SHUT"}));
  EXPECT_EQ(sel.GetIngredients().size(), 1u);
  // Items the game gives no state are skipped; the piece notifications feed nothing here.
  game_.states.erase(pieces_["red"]);
  hom::HOMItemRegistry::Instance().OnClicked.Notify(pieces_["red"]);
  EXPECT_FALSE(sel.NotifyItem(pieces_["green"], 0));
  EXPECT_FALSE(sel.ShowItem(pieces_["green"], 1, 0));
  sel.Update(0.1f);
  EXPECT_EQ(sel.GetIngredients().size(), 1u);
  // The update empties the click list even when a click was skipped for want of a state, so it is
  // not tried again later.
  EXPECT_TRUE(sel.GetClicks().empty());
}

TEST_F(RecipeSelAnimTest, AddModeIgnoresUnselectedClicksAndResetModeReappliesAtOnce) {
  hom::HOMMinigameRecipeSelAnim& adding = MakeSel("recipe_sel_add[cauldron_exact]");
  Click("red", 8);
  Click("blue", 8);
  adding.Update(0.1f);
  // The state 0 means unselected. Add mode passes over such a click, so both ingredients stay and
  // the result is not undone.
  Click("blue", 0);
  adding.Update(0.1f);
  EXPECT_EQ(adding.GetIngredients().size(), 2u);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));

  hom::HOMMinigameRecipeSelAnim& resetting = MakeSel("recipe_sel_reset[cauldron_exact]");
  Click("red", 8);
  Click("blue", 8);
  resetting.Update(0.1f);
  SettleTargets();
  // Red is still selected and is clicked again. One update both drops the recipe and applies it
  // anew, so OPEN is written once and the recipe counts as completed afterwards.
  Click("red", 8);
  resetting.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"door1 OPEN"}));
  EXPECT_EQ(resetting.GetCompleted().size(), 1u);
}

TEST_F(RecipeSelAnimTest, AfterClearClicksChangeNothingEvenWhenClearedDuringTheClick) {
  hom::HOMMinigameRecipeSelAnim& sel = MakeSel("recipe_sel[cauldron]");
  sel.Clear();
  Click("red", 8);
  EXPECT_TRUE(sel.GetClicks().empty());

  // Setup is not called on this one, yet it notes the red click, so it listens for clicks without
  // it.
  auto clearing = std::make_unique<ClearingSelAnim>(&game_, hom::RecipeMode::kNormal);
  clearing->SetParameterText("cauldron");
  Click("red", 8);
  EXPECT_EQ(clearing->GetClicks(), (Lines{"red"}));
  Click("blue", 8);
  // The animation cleared itself during the red click, so blue is not added, while the click noted
  // then is still in the list.
  EXPECT_EQ(clearing->GetClicks(), (Lines{"red"}));
  // No check follows the last click: the point is that a destroyed animation is not reached by the
  // registry any more.
  clearing.reset();
  Click("blue", 8);
}

// ---- groups ----

using RecipeGroupAnimTest = RecipeAnimTest;

TEST_F(RecipeGroupAnimTest, GroupsSwitchedOnAndOffApplyAndUndoTheirRecipes) {
  anim_ = Make("recipe_group[elements]");
  EXPECT_EQ(TakeJournal(), (Lines{"reset lamp"}));
  auto& groups = dynamic_cast<hom::HOMMinigameRecipeGroupAnim&>(*anim_);
  EXPECT_TRUE(groups.ItemCommand("group", "fire", true, 0));
  // The command and the group name are both matched without regard to case, so this switches on a
  // group that is already listed and adds no second entry.
  EXPECT_TRUE(groups.ItemCommand("GROUP", "Fire", true, 0));
  EXPECT_EQ(groups.GetGroups(), (Lines{"fire"}));
  EXPECT_TRUE(groups.ItemCommand("group", "", true, 0));
  // A command other than "group" is refused with false and leaves the list as it was.
  EXPECT_FALSE(groups.ItemCommand("light", "water", true, 0));
  EXPECT_EQ(groups.GetGroups(), (Lines{"fire"}));
  groups.Update(0.1f);
  // Fire alone completes nothing, but the evaluation has been done, so the animation is no longer
  // marked as changed.
  EXPECT_FALSE(groups.IsDirty());
  EXPECT_TRUE(groups.PairCommand("group", "water", "fire", true, true, 0, 0));
  groups.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"lamp OPEN"}));
  // The lamp's OPEN is still running, as the "lamp settled" line further down shows. The group
  // kind nevertheless does not report the target as busy, unlike the plain recipe kind.
  EXPECT_FALSE(groups.IsItemBusy(Item("lamp"), false));
  // A then B: water goes off and comes back, fire goes off.
  EXPECT_TRUE(groups.PairCommand("group", "water", "fire", false, false, 0, 0));
  EXPECT_FALSE(groups.PairCommand("other", "water", "fire", true, true, 0, 0));
  groups.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"lamp settled", "lamp SHUT"}));
  EXPECT_TRUE(groups.GetCompleted().empty());
}

}  // namespace
