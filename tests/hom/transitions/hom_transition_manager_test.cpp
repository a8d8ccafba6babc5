// The item-transition manager: what runs and shows under popups and the cutscene bars, the same
// update for transitions started by callbacks, the deletion of finished ones, delivery at once
// without callbacks, single arrival, and the questions about what is still flying.
#include "hom/transitions/hom_transition_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/popups/hom_popup_manager.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "tests/hom/transitions/transition_fixture.h"

namespace {

using hom::HOMItemTransition;
using Lines = std::vector<std::string>;

class ManagerTest : public TransitionTest {
 public:
  // This is public because a completion callback further down calls it through a ManagerTest
  // pointer, which protected access would refuse. The name goes into the brackets, comes back from
  // GetParams and heads the probe's trace lines. Without a room the fixture's own is used.
  HOMItemTransition* Probe(const std::string& name, hom::HOMRoom* room = nullptr) {
    return manager_.StartForInfo("probe[" + name + "]", Record("cup"), room ? room : &room_, 0, 1);
  }

 protected:
  // Started from a scene item, so the transition can be found by that item, which one made by
  // Probe cannot.
  HOMItemTransition* ProbeFor(const std::string& name, hom::HOMItem* item) {
    return manager_.StartForItem("probe[" + name + "]", item, &room_, 0);
  }
  // The trace since the last call, which empties it.
  Lines Trace() {
    Lines lines;
    lines.swap(probes_.trace.lines);
    return lines;
  }

  ScopedProbeTransitions probes_;
  ScopedCutsceneBarClient bars_;
};

TEST_F(ManagerTest, PopupsHoldAndHideAllButKeepRunningTransitionsAndTheCutsceneBarsHideThem) {
  const struct {
    const char* what;
    int popups;
    bool barClients;
    Lines ticked;
    Lines drawn;
  } cases[] = {
      {"nothing open", 0, false, {"plain tick", "keeper tick"}, {"plain render", "keeper render", "paused render"}},
      {"a popup", 1, false, {"keeper tick"}, {"keeper render"}},
      {"a popup and the bars", 1, true, {"keeper tick"}, {"keeper render"}},
      {"the bars", 0, true, {"plain tick", "keeper tick"}, {"keeper render"}},
  };
  // The two conditions differ: a popup stops both ticking and drawing, the bars only drawing, so
  // under the bars "plain" moves on unseen. The paused one is never ticked, but it is drawn when
  // nothing is open.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Probe("plain");
    Probe("keeper")->SetKeepRunning(true);
    Probe("paused")->SetPaused(true);
    hom::HOMPopupManager::Instance().pendingPopups = c.popups;
    bars_.Set(c.barClients);
    // Drops the lines written by the three starts, so that the next call returns only the ticks.
    Trace();
    manager_.Update(0.1f);
    EXPECT_EQ(Trace(), c.ticked);
    manager_.Render(Vec2(), 1.0f);
    EXPECT_EQ(Trace(), c.drawn);
    manager_.Reset();
  }
}

// What a popup opened now would hold still: a plain transition, not a paused one nor one that
// keeps running under popups.
TEST_F(ManagerTest, OnlyAPlainTransitionUnderWayIsHeldByPopups) {
  EXPECT_FALSE(manager_.HasHeldByPopups());
  Probe("keeper")->SetKeepRunning(true);
  Probe("paused")->SetPaused(true);
  // Two transitions are active here, and neither counts: one would run on under a popup, the other
  // stands still already.
  EXPECT_FALSE(manager_.HasHeldByPopups());
  HOMItemTransition* plain = Probe("plain");
  EXPECT_TRUE(manager_.HasHeldByPopups());
  plain->SetPaused(true);
  EXPECT_FALSE(manager_.HasHeldByPopups());
  plain->SetPaused(false);
  // The step of 1.5 s is long enough for a probe to arrive, and so the transition no longer
  // counts.
  manager_.Update(1.5f);
  EXPECT_FALSE(manager_.HasHeldByPopups()) << "once it has arrived";
  manager_.Reset();
}

TEST_F(ManagerTest, ATransitionStartedByACompletionCallbackIsTickedInTheSameUpdate) {
  struct Chain {
    ManagerTest* test;
    Lines finishedSeen;
    // The callback adds to the manager's list while the manager is going through it, which is the
    // case under test: the update has to stand a list that grows under it.
    static void StartNext(HOMItemTransition*, void* data) { static_cast<Chain*>(data)->test->Probe("second"); }
    static void OnFinished(HOMItemTransition* transition, void* listener, void*) {
      static_cast<Chain*>(listener)->finishedSeen.push_back(transition->GetParams());
    }
  } chain{this, {}};
  manager_.finished.SetListener(&chain, &Chain::OnFinished, nullptr);
  HOMItemTransition* first = Probe("first");
  first->SetCallback(&Chain::StartNext, &chain);
  Trace();

  // The second probe gets the whole 1.5 s although it began during this update, so it arrives in
  // it as well.
  manager_.Update(1.5f);
  manager_.finished.RemoveListener(&chain);
  // The first arrives, its callback starts the second, which is ticked before the update ends;
  // the first is deleted at the end of the update.
  EXPECT_EQ(Trace(), (Lines{"first tick", "first arrive", "second start", "second tick", "second arrive",
                            "second deleted", "first deleted"}));
  EXPECT_EQ(chain.finishedSeen, (Lines{"first", "second"}));
  // The first is deleted by now. Contains is asked about the address only, and the pointer must
  // not be followed.
  EXPECT_FALSE(manager_.Contains(first));
  EXPECT_FALSE(manager_.HasActive());
}

TEST_F(ManagerTest, FinishAllDeliversTheTransitionsOfARoomOrItemAtOnceWithoutTheirCallbacks) {
  int callbacks = 0;
  // The lambda captures nothing and gets its counter through the data pointer, because SetCallback
  // takes a plain function with its data.
  const auto count = [](HOMItemTransition*, void* data) { ++*static_cast<int*>(data); };
  hom::HOMRoom other;
  FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
  Probe("hall")->SetCallback(count, &callbacks);
  ProbeFor("cup", cup)->SetCallback(count, &callbacks);
  HOMItemTransition* away = Probe("away", &other);
  Trace();

  // With a room and no item, the filter takes every transition of that room, whether started from
  // a record or from a scene item. Arrivals come in the order of starting, deletions in the
  // reverse order.
  manager_.FinishAll(&room_, nullptr);
  EXPECT_EQ(Trace(), (Lines{"hall arrive", "cup arrive", "cup deleted", "hall deleted"}));
  EXPECT_EQ(callbacks, 0);
  // The one in the other room is neither finished nor deleted.
  EXPECT_EQ(manager_.GetTransitions(), (std::vector<HOMItemTransition*>{away}));

  ProbeFor("cup again", cup);
  Trace();
  manager_.FinishAll(nullptr, cup);
  EXPECT_EQ(Trace(), (Lines{"cup again arrive", "cup again deleted"}));
  // With neither a room nor an item there is no filter, and whatever is left is finished.
  manager_.FinishAll(nullptr, nullptr);
  EXPECT_EQ(Trace(), (Lines{"away arrive", "away deleted"}));
}

TEST_F(ManagerTest, ATransitionArrivesOnceHoweverItIsFinished) {
  // Finished by its starter, then reached by FinishAll and by the next update.
  HOMItemTransition* early = Probe("early");
  // Finishing from outside marks the transition as arrived but leaves it in the manager's list, so
  // it is still there for the second call and for FinishAll. Only FinishAll deletes it, as the
  // order of the trace shows.
  early->Finish();
  early->Finish();
  manager_.FinishAll(nullptr, nullptr);
  EXPECT_EQ(Trace(), (Lines{"early start", "early arrive", "early deleted"}));

  // A callback that finishes everything while the update is under way: the transitions still to
  // tick arrive once, and all are deleted (last first) when the update ends, not under their own
  // tick.
  struct Sweep {
    static void FinishEverything(HOMItemTransition*, void*) {
      hom::HOMItemTransitionManager::Instance().FinishAll(nullptr, nullptr);
    }
  };
  Probe("sweeper")->SetCallback(&Sweep::FinishEverything, nullptr);
  Probe("swept");
  // This one has arrived before the update begins. It is not ticked and does not arrive again, but
  // the update still deletes it.
  HOMItemTransition* stopped = Probe("finished before");
  stopped->Finish();
  Trace();
  // The step would be long enough for "swept" to arrive by its own tick. There is no "swept tick"
  // in the trace, because the sweeper's callback has finished it first.
  manager_.Update(2.0f);
  EXPECT_EQ(Trace(), (Lines{"sweeper tick", "sweeper arrive", "swept arrive", "finished before deleted",
                            "swept deleted", "sweeper deleted"}));
}

TEST_F(ManagerTest, TheQuestionsNameWhatIsStillFlying) {
  // The key is the item that is collected under the alias "ring", which is why its flight answers
  // to two records below.
  FakeItem* key = Place("key", "cup.png", 100, 200, 100, 50);
  FakeItem* gem = Place("gem", "cup.png", 300, 200, 100, 50);
  HOMItemTransition* keyFlight = ProbeFor("key", key);
  // Made from the record alone, so this flight has no scene item and can be found only through the
  // record.
  HOMItemTransition* ringFlight = manager_.StartForInfo("probe[ring]", Record("ring"), &room_, 0, 1);
  HOMItemTransition* gemFlight = ProbeFor("gem", gem);
  // It matters only at the end of the test, where a popup is open.
  keyFlight->SetKeepRunning(true);

  using Found = std::vector<HOMItemTransition*>;
  const struct {
    const char* what;
    const hom::HOMItem* item;
    const hom::ItemInfo* info;
    std::string group;
    Found found;
  } cases[] = {
      {"the scene item", key, nullptr, "", {keyFlight}},
      {"the record, directly and as the key's inventory alias", nullptr, Record("ring"), "", {keyFlight, ringFlight}},
      {"the alias's own record", nullptr, Record("key"), "", {keyFlight}},
      {"a record nothing carries", nullptr, Record("ghost"), "", {}},
      {"a group, case ignored", nullptr, nullptr, "SHINY", {gemFlight}},
      {"the item decides before the group", gem, nullptr, "nothing", {gemFlight}},
      {"no key at all", nullptr, nullptr, "", {}},
  };
  // The alias works in one direction: the ring's record finds the flights of both key and ring,
  // the key's record only its own. A given item settles the question, so the gem is found in spite
  // of a group that matches nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Found found;
    EXPECT_EQ(manager_.FindTransitions(c.item, c.info, c.group, &found), !c.found.empty());
    EXPECT_EQ(found, c.found);
    // The output list is optional; with null the return value alone tells whether something was
    // found.
    EXPECT_EQ(manager_.FindTransitions(c.item, c.info, c.group, nullptr), !c.found.empty());
  }

  using hom::EntryNameMatch;
  using hom::FindListEntryKind;
  const struct {
    const char* what;
    hom::FindListEntry entry;
    EntryNameMatch match;
    bool flying;
  } entries[] = {
      {"no target", {"key", FindListEntryKind::kItem, nullptr, ""}, EntryNameMatch::kByName, false},
      {"by name", {"GEM", FindListEntryKind::kItem, Record("cup"), ""}, EntryNameMatch::kByName, true},
      {"by the record's name", {"Ring", FindListEntryKind::kItem, Record("cup"), ""}, EntryNameMatch::kByName, true},
      {"name not asked", {"GEM", FindListEntryKind::kItem, Record("cup"), ""}, EntryNameMatch::kTargetOnly, false},
      {"alias target", {"x", FindListEntryKind::kItem, Record("ring"), ""}, EntryNameMatch::kTargetOnly, true},
      {"group target", {"x", FindListEntryKind::kGroup, nullptr, "gems"}, EntryNameMatch::kTargetOnly, true},
      {"empty group", {"gem", FindListEntryKind::kGroup, nullptr, ""}, EntryNameMatch::kByName, false},
      {"other group", {"x", FindListEntryKind::kGroup, nullptr, "keys"}, EntryNameMatch::kTargetOnly, false},
  };
  // Where a name is to match, the target is the cup, which is not flying, so only the name can
  // give the answer, case ignored. An entry without a record or with an empty group is not in
  // flight, even though "key" and "gem" are names of flying items.
  for (const auto& c : entries) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(manager_.IsEntryInFlight(c.entry, c.match), c.flying);
  }

  EXPECT_TRUE(manager_.Contains(ringFlight));
  EXPECT_FALSE(manager_.HasBlocking());
  // The cast holds because the "probe" kind makes ProbeTransition objects. One blocking transition
  // among the three is enough for the manager to report it.
  static_cast<ProbeTransition*>(gemFlight)->blocks = true;
  EXPECT_TRUE(manager_.HasBlocking());
  // With a popup open only the key's flight runs on; the others stay listed.
  hom::HOMPopupManager::Instance().pendingPopups = 1;
  // The step of 2 s would let all three arrive, but the popup holds the ring's and the gem's
  // flights. The key's flight is deleted, so its pointer is only compared below.
  manager_.Update(2.0f);
  EXPECT_FALSE(manager_.Contains(keyFlight));
  EXPECT_TRUE(manager_.Contains(ringFlight));
  EXPECT_TRUE(manager_.HasActive());
}

}  // namespace
