/*
 * Checks that action text filed under a room's name waits until that room loads and then runs
 * once. The tests file requests with Add and load the crypt with Run, which hands the text to the
 * room; nothing executes until the room's next action update. Probe actions write to a shared
 * journal, emptied for each test, so the order in which they execute and stop can be compared.
 */
#include "hom/actions/hom_deferred_room_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"

namespace {

using AddMode = hom::HOMStrKeywordSets::AddMode;
using RunMode = hom::HOMStrKeywordSets::RunMode;

// A store of its own and a crypt room that runs probe actions.
class HOMStrKeywordSetsTest : public ::testing::Test {
 protected:
  HOMStrKeywordSetsTest() {
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    crypt_.SetName("crypt");
    lamp_.SetName("lamp");
  }
  ~HOMStrKeywordSetsTest() override { hom::HOMActionFactory::Instance().Reset(); }

  // The crypt's load: its requests are handed over and run at its next update.
  bool Load() {
    // The answer is kept from before the update, since it tells whether requests were waiting and
    // not whether they have run.
    const bool had = sets_.Run(crypt_.GetName(), &crypt_, RunMode::kRemove);
    crypt_.UpdateActions(0.0f);
    return had;
  }

  hom::HOMStrKeywordSets sets_;
  hom::HOMRoom crypt_;
  // Declared after crypt_ because it is built on that room, and therefore destroyed before it.
  FakeItem lamp_{&crypt_};
};

TEST_F(HOMStrKeywordSetsTest, RequestsRunInRequestOrderOnTheRoomsFirstLoadOnly) {
  // "Crypt" and "CRYPT" both reach the room named "crypt", so names are matched without regard to
  // case.
  sets_.Add("Crypt", "PROBE_NOW[one]", "", AddMode::kAppend);
  sets_.Add("CRYPT", "PROBE_NOW[two] PROBE_NOW[three]", "", AddMode::kAppend);
  EXPECT_TRUE(sets_.Run("crypt", &crypt_, RunMode::kRemove));
  EXPECT_TRUE(ProbeJournal().empty());  // handed to the room for its next update
  crypt_.UpdateActions(0.0f);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute one", "stop one", "execute two",
                                                      "stop two", "execute three", "stop three"}));
  ProbeJournal().clear();
  EXPECT_FALSE(Load());
  EXPECT_TRUE(ProbeJournal().empty());
}

TEST_F(HOMStrKeywordSetsTest, ARequestRunsOnItsTargetItem) {
  sets_.Add("crypt", "PROBE[lit]", "Lamp", AddMode::kAppend);
  EXPECT_TRUE(Load());
  // PROBE stays pending after the update, unlike PROBE_NOW, so the runner that holds it shows
  // where it went.
  ASSERT_EQ(lamp_.GetActionRunner().GetPending().size(), 1u);
  EXPECT_TRUE(crypt_.GetActionRunner().GetPending().empty());
}

TEST_F(HOMStrKeywordSetsTest, ReplacingKeepsOnlyTheLastRequestAndEmptyRequestsAreIgnored) {
  sets_.Add("crypt", "PROBE_NOW[old]", "", AddMode::kAppend);
  sets_.Add("crypt", "PROBE_NOW[new]", "", AddMode::kReplace);
  // This request has no action text and the next has no room name; neither may leave a trace.
  sets_.Add("crypt", "", "lamp", AddMode::kAppend);
  sets_.Add("", "PROBE_NOW[nowhere]", "", AddMode::kAppend);
  EXPECT_TRUE(Load());
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute new", "stop new"}));
}

TEST_F(HOMStrKeywordSetsTest, ClearingDropsEveryRequest) {
  sets_.Add("crypt", "PROBE_NOW[a]", "", AddMode::kAppend);
  sets_.Add("tower", "PROBE_NOW[b]", "", AddMode::kAppend);
  sets_.Clear();  // another profile selected
  EXPECT_FALSE(Load());
  EXPECT_FALSE(sets_.Run("tower", nullptr, RunMode::kRemove));
  EXPECT_TRUE(ProbeJournal().empty());
}

TEST_F(HOMStrKeywordSetsTest, RunWithoutARoomOrWithoutRemovingKeepsWhatItShould) {
  sets_.Add("crypt", "PROBE_NOW[kept]", "", AddMode::kAppend);
  // Keeping leaves the request for the second call, which removes it although there is no room to
  // run it, so the third finds nothing. The journal shows one run, from the first call.
  EXPECT_TRUE(sets_.Run("crypt", &crypt_, RunMode::kKeep));
  EXPECT_TRUE(sets_.Run("crypt", nullptr, RunMode::kRemove));
  EXPECT_FALSE(sets_.Run("crypt", nullptr, RunMode::kRemove));
  crypt_.UpdateActions(0.0f);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute kept", "stop kept"}));
}

}  // namespace
