// The framework's keywords: every one listed in its registration order, and each whose family is
// built makes its own action.
#include "hom/actions/hom_action_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/data/action_data.h"
#include "hom/rooms/hom_room.h"

namespace {

using hom::HOMActionFactory;
using KeywordList = std::vector<std::string>;

// The eighty-six keywords of the framework's families, in registration order.
const KeywordList kFamilyKeywords = {
    "GO_ROOM", "SHOW_ITEM", "HIDE_ITEM", "DELETE_ITEM", "GLOW_ITEM", "DEMO_GLOW", "HINT_ITEM",
    "HINT_ITEM_TUTORIAL", "START_MINIGAME", "SET_KEYWORD", "COMMIT_KEYWORDS", "CLEAR_KEYWORDS",
    "ADD_INVENTORY", "ADD_INVENTORY_INSTANT", "REMOVE_INVENTORY", "TEMP_REMOVE_INVENTORY", "SHOW_HINT",
    "CLOSE_MINIGAME", "SET_ANIMATION", "CHANGE_ANIMATION", "START_DIALOG", "START_DIALOG_HIDE", "END_DIALOG",
    "START_STORY", "START_STORY_FADE", "ADD_JOURNAL", "SHOW_JOURNAL", "SET_ACTIVE", "SET_VISIBLE", "KILL_ITEM",
    "ENABLE_HINTING", "ENABLE_SPARKLING", "ENABLE_GLOWING", "RANDOM_ACTION", "SET_TOOLTIP", "FORCE_TOOLTIP",
    "CREATE_EFFECT", "CREATE_EFFECT_CURSOR", "ADD_ROOMFX", "REMOVE_ROOMFX", "TRIGGER_SOUND", "START_CUTSCENE",
    "CLEAR_MOUSE", "ROOM_ACTION", "GROW_ITEM", "SHRINK_ITEM", "CLEAR_TOOLTIP", "MOVE_ITEM",
    "MOVE_ITEM_RELATIVE", "MOVE_ITEM_WAYPOINT", "MOVE_ITEM_WAYPOINTSET", "ADD_REWARD", "SET_CURSOR",
    "HINT_WIDGET", "HINT_WIDGET_TUTORIAL", "PLACE_ITEM", "START_SCROLL", "STOP_SCROLL", "RESET_SCROLL",
    "START_PROMPT", "START_YESNO", "SET_STATE", "START_GENPOPUP", "SET_ACHIEV_KEYWORD", "DROP_ACHIEV_KEYWORD",
    "START_ACHIEV_TIMER", "STOP_ACHIEV_TIMER", "INC_ACHIEV_COUNTER", "DEC_ACHIEV_COUNTER",
    "SET_ACHIEV_COUNTER", "START_CHAPTER", "ADD_TRIGGER", "REMOVE_TRIGGER", "FORCE_TRIGGER",
    "SEND_STATE_SIGNAL", "PLAY_VIDEO", "SYNC_TO_VIDEO", "START_VIDEO_OVERLAY", "TRIGGER_ITEM",
    "SET_CHECKPOINT", "COMPLEX_LIGHT", "COMPLEX_GEARS", "START_GEAR", "STOP_GEAR", "GEN_FX", "ADD_SEQUENCE",
};

// Then the logic tests, the version test (not built) and complex logic.
const KeywordList kLogicKeywords = {
    "TEST_KEYWORD", "TEST_KEYWORD_OR", "TEST_ITEM", "TEST_ITEM_OR", "TEST_INVENTORY", "TEST_INVENTORY_OR",
    "TEST_PUZZLE", "TEST_STATE", "TEST_STATE_VOLUME", "TEST_VOLUME", "TEST_ACHIEV", "TEST_VISIBLE",
    "TEST_VISIBLE_OR", "TEST_ROTATION", "TEST_CE", "TEST_TUTORIAL", "TEST_CHECKPOINT_DONE",
    "TEST_CHECKPOINT_COMPLETE", "TEST_VERSION", "COMPLEX_LOGIC",
};

TEST(HOMActionFactoryKeywordsTest, TheFrameworkKeywordsComeInRegistrationOrderTheLogicTestsLast) {
  // Guards the list above against an accidental edit, and stops before a long comparison that
  // would then say little.
  ASSERT_EQ(kFamilyKeywords.size(), 86u);
  KeywordList expected = kFamilyKeywords;
  expected.insert(expected.end(), kLogicKeywords.begin(), kLogicKeywords.end());
  // Vectors compare by length and position, so a keyword that is missing, added or moved fails
  // here. The full list is 86 + 20 = 106 names.
  EXPECT_EQ(HOMActionFactory::FrameworkKeywords(), expected);
}

// Only the family keywords are walked, as the logic list holds one that is not built. The actions
// are created but never executed, so this shows that a creator is registered, not what its action
// does.
TEST(HOMActionFactoryKeywordsTest, EveryFamilyKeywordBuildsItsOwnAction) {
  // With no named lists in the table, a bare keyword can only be taken as an inline action without
  // target or parameters. The factory keeps using this table, so it is declared first and outlives
  // it.
  const hom::ActionData noLists;
  HOMActionFactory factory(&noLists);
  hom::HOMRoom room;
  for (const std::string& keyword : kFamilyKeywords) {
    SCOPED_TRACE(keyword);
    EXPECT_TRUE(factory.HasKeyword(keyword));
    // A new list for each keyword, so that the size check counts this keyword's action alone.
    hom::ActionList actions;
    factory.CreateActions(actions, keyword, &room, nullptr);
    // Protects the index below; a failure ends the whole test, leaving the later keywords
    // unchecked.
    ASSERT_EQ(actions.size(), 1u);
    // Catches a creator registered under the wrong name, which the size alone would miss.
    EXPECT_EQ(actions[0]->keyword, keyword);
  }
}

}  // namespace
