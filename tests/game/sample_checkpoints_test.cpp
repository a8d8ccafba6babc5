// The sample game's checkpoint table read as the tracker reads it: an entry's events are a
// parameter set, in which only the first event of a kind counts, so an entry listing one kind
// twice waits in vain for the second.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/param_set.h"
#include "core/string_utils.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using SampleCheckpointsTest = GameTablesTest;

// The kinds of the entry's events in the order written, the same kind as often as it is written.
std::multiset<std::string> EventKinds(const std::string& events) {
  std::multiset<std::string> kinds;
  std::string kind;
  int depth = 0;
  for (const char c : events + ",") {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (depth == 0 && (c == ',' || c == ':' || c == '|')) {
      const std::string trimmed = Trim(kind.substr(0, kind.find('[')));
      if (!trimmed.empty()) kinds.insert(ToLower(trimmed));
      kind.clear();
    } else {
      kind += c;
    }
  }
  return kinds;
}

TEST_F(SampleCheckpointsTest, EveryEventOfEveryCheckpointCanReachIt) {
  hom::CheckpointManager table;
  table.Read();
  ASSERT_FALSE(table.Checkpoints().empty()) << "the sample's table lists its checkpoints";
  for (const hom::CheckpointInfo* checkpoint : table.Checkpoints()) {
    const std::multiset<std::string> kinds = EventKinds(checkpoint->events);
    for (const std::string& kind : kinds) EXPECT_EQ(kinds.count(kind), 1u) << checkpoint->name << ": " << kind;
  }
}

// The first-find achievement goes to whatever the player takes first, a mini-game's reward too.
TEST_F(SampleCheckpointsTest, TakingAnyOfTheChaptersItemsFirstNotesTheFirstFind) {
  hom::CheckpointManager table;
  table.Read();
  for (const char* item : {"coin", "key", "amulet", "gem", "letter", "lantern", "medal", "loom_shuttle", "glass_roundel",
                           "amber_bead", "silver_bell", "playing_card", "brooch", "brass_key"}) {
    bool noted = false;
    for (const hom::CheckpointInfo* checkpoint : table.Checkpoints()) {
      num::ParamSet events;
      events.ParseStrings(checkpoint->events, true);
      const num::ParamSet::ParamSetData* taken = events.FindTyped("invitem", num::ParamSet::TYPE_STRING);
      if (taken && taken->text == item && checkpoint->actions.find("SET_ACHIEV_KEYWORD[first_find]") != std::string::npos) {
        noted = true;
      }
    }
    EXPECT_TRUE(noted) << item;
  }
}

}  // namespace
