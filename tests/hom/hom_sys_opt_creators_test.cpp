// The framework's objects the system options make: new ones for each caller, made for what the
// caller gives.
#include <gtest/gtest.h>

#include <memory>

#include "hom/hom_sys_opt.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/items/hom_cursor_effects.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_inventory_slot.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_test_hook.h"
#include "hom/story/hom_dialog_element.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_trigger.h"

namespace {

using hom::HOMSysOpt;

// Two calls give two objects, each the caller's.
template <typename T>
void ExpectFreshObjects(std::unique_ptr<T> (HOMSysOpt::*create)(), HOMSysOpt& options) {
  // The parentheses are needed because a call binds tighter than the member pointer operator. The
  // call is still virtual, so an override in the options passed in would be used.
  std::unique_ptr<T> first = (options.*create)();
  std::unique_ptr<T> second = (options.*create)();
  // A failed ASSERT leaves this helper but not the test that called it, so the remaining creators
  // are still checked.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both objects are still alive here, so equal addresses could not come from memory being reused.
  EXPECT_NE(first.get(), second.get());
}

TEST(HOMSysOptCreatorsTest, EachCallMakesANewObject) {
  HOMSysOpt options;
  // T is deduced from the creator's return type, so the helper fits creators that take no
  // arguments and return a unique_ptr.
  ExpectFreshObjects(&HOMSysOpt::CreateRoom, options);
  ExpectFreshObjects(&HOMSysOpt::CreateJournal, options);
  ExpectFreshObjects(&HOMSysOpt::CreateJournalUI, options);
  ExpectFreshObjects(&HOMSysOpt::CreateHelpScreen, options);
  ExpectFreshObjects(&HOMSysOpt::CreateGoalManager, options);
  ExpectFreshObjects(&HOMSysOpt::CreateInventory, options);
  ExpectFreshObjects(&HOMSysOpt::CreateDragItem, options);
  ExpectFreshObjects(&HOMSysOpt::CreateTouchScroll, options);
  ExpectFreshObjects(&HOMSysOpt::CreateRoomTestHook, options);
  ExpectFreshObjects(&HOMSysOpt::CreateAmbientPlayer, options);
  ExpectFreshObjects(&HOMSysOpt::CreateCursorEffects, options);
  EXPECT_EQ(options.GetVideoState(), nullptr);
}

TEST(HOMSysOptCreatorsTest, ObjectsAreMadeForWhatTheCallerGives) {
  HOMSysOpt options;
  std::unique_ptr<hom::HOMRoom> room = options.CreateRoom();
  // The dialog is declared after the room and so is destroyed first, which keeps its room pointer
  // valid for its whole life.
  std::unique_ptr<hom::HOMDialogElement> dialog = options.CreateDialogElement(room.get(), "SET_KEYWORD[done]");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRoom(), room.get());
  EXPECT_EQ(dialog->GetEndActions(), "SET_KEYWORD[done]");

  // The room's address serves as a recognisable non-null value. The tutorial and the trigger may
  // store it, but reading through it would be undefined behaviour.
  auto* state = reinterpret_cast<HOMGameState*>(room.get());  // only compared, never used
  std::unique_ptr<hom::HOMTutorial> tutorial = options.CreateTutorial(state);
  std::unique_ptr<hom::HOMTutorialTrigger> trigger = options.CreateTutorialTrigger(state);
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(tutorial->GetGameState(), state);
  EXPECT_EQ(trigger->GetGameState(), state);

  // An array the panel frees as one; a count below 0 makes none.
  std::unique_ptr<hom::HOMInventorySlot[]> slots = options.CreateSlotArray(7);
  EXPECT_NE(slots, nullptr);
  // Even for -2 the result is not null, so a null check does not tell a caller that there are no
  // slots.
  EXPECT_NE(options.CreateSlotArray(-2), nullptr);
}


// A game's goal manager kind made by options that are gone would be handed to the next options.
class GoalManagerKind : public HOMGoalManager {};
// GoalManagerKind adds no behaviour; its type alone lets dynamic_cast tell whose options made a
// manager.
class OptionsMakingGoalKind : public HOMSysOpt {
 public:
  std::unique_ptr<HOMGoalManager> CreateGoalManager() override { return std::make_unique<GoalManagerKind>(); }
};

TEST(HOMSysOptCreatorsTest, TheProcessGoalManagerGoesWithTheOptionsThatMadeIt) {
  {
    OptionsMakingGoalKind gameOptions;
    ASSERT_NE(dynamic_cast<GoalManagerKind*>(HOMGoalManager::Instance()), nullptr);
  }
  // Created after gameOptions has been destroyed, so these are the options the next manager is
  // made by.
  HOMSysOpt frameworkOptions;
  HOMGoalManager* manager = HOMGoalManager::Instance();
  // Checked before the cast, because dynamic_cast also gives null for a null pointer and the last
  // check would then pass without any manager.
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(dynamic_cast<GoalManagerKind*>(manager), nullptr);
}

}  // namespace
