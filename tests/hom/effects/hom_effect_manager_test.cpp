/*
 * Follows effects through the manager, from creation by name or record, through updates and the
 * two drawing passes, to their end by timer, expiry, removal, clearing or the death of their
 * owner. Probe effects write starts, stops, steps and drawn layers into the fixture's trace, and
 * the tests compare that trace with what the manager should have called. Counts add up over a
 * test, so each expected number includes the earlier events.
 */
#include "hom/effects/hom_effect_manager.h"

#include <gtest/gtest.h>

#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/fake_items.h"

namespace {

using effecttest::EffectTest;

// Layers are created out of order, so the expected lists show sorting and not creation order. Zero
// belongs to the room pass: 2, -1, 0, -5 splits into -5, -1 for the overlay and 0, 2 for the room.
TEST_F(EffectTest, EffectsSortByLayerAndNegativeLayersDrawInTheOverlayPass) {
  const struct {
    const char* what;
    std::vector<int> layers;
    std::vector<int> overlay;
    std::vector<int> room;
  } cases[] = {
      {"mixed", {2, -1, 0, -5}, {-5, -1}, {0, 2}},
      {"only negative", {-3, -2}, {-3, -2}, {}},
      {"only room layers", {4, 0}, {}, {0, 4}},
      {"single room layer", {0}, {}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int layer : c.layers) ASSERT_NE(Create("probe", layer), nullptr);
    trace_.drawnLayers.clear();
    manager_.RenderOverlay(Vec2(), 1.0f);
    EXPECT_EQ(trace_.drawnLayers, c.overlay);
    trace_.drawnLayers.clear();
    manager_.RenderRoom(Vec2(), 1.0f);
    EXPECT_EQ(trace_.drawnLayers, c.room);
    // Effects left over from one case would be drawn in the next.
    manager_.Clear();
  }
}

// A room step of zero is a real step that holds room effects still, while a negative one means
// that none was given. The first update therefore gives 0.0 to layer 3 and 0.1 to layer -1, and
// the second gives 0.2 to both.
TEST_F(EffectTest, OverlayEffectsRunOnTheFrameStepAndRoomEffectsOnTheRoomStep) {
  Create("probe", -1);
  Create("probe", 3);
  manager_.Update(0.1f, 0.0f);  // a paused room
  manager_.Update(0.2f, -1.0f);  // no room step: the frame step for all
  // Walked from the back: the room effect (layer 3) first.
  EXPECT_EQ(trace_.steps, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.2f}));
}

// Inner brackets stay in the parameters, and text after the last closing bracket is dropped. The
// text stays whole as the name when nothing precedes the opening bracket or no closing bracket
// follows it, as in sp]ark[x.
TEST_F(EffectTest, NamesSplitAtTheFirstOpeningAndTheLastClosingBracket) {
  const struct {
    const char* text;
    const char* name;
    const char* params;
  } cases[] = {
      {"spark[a[1], b[2]]", "spark", "a[1], b[2]"},
      {"spark[x]tail", "spark", "x"},
      {"[spark]", "[spark]", ""},
      {"spark", "spark", ""},
      {"spark[open", "spark[open", ""},
      {"sp]ark[x", "sp]ark[x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name, params;
    hom::HOMEffectManager::SplitNameAndParams(c.text, &name, &params);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(params, c.params);
  }
}

TEST_F(EffectTest, CreatingByNameTakesTheRecordsDefaultsAndMissesSilently) {
  // Parameters given in the name replace the record's DefaultParams; the plain creation below gets
  // the defaults.
  hom::HOMEffect* given = Create("probe[speed[2]]", 0);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->GetParams(), "speed[2]");
  EXPECT_EQ(trace_.starts, 1);
  EXPECT_EQ(given->GetLayer(), 0);
  EXPECT_EQ(given->GetRecord(), table_.Find("probe"));

  hom::HOMEffect* plain = Create("PROBE", 1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetParams(), "plain");
  // Offsets are pixels of an 800 × 600 screen.
  EXPECT_FLOAT_EQ(plain->GetOffset().x, 0.5f);
  EXPECT_FLOAT_EQ(plain->GetOffset().y, 0.25f);
  EXPECT_FLOAT_EQ(plain->GetPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(plain->GetSize().y, 0.5f);

  log_.Clear();
  // Three different misses: no such record, a record whose kind the factory does not know, and a
  // bracketed text that is looked up whole because it has no name before the bracket.
  for (const char* missing : {"nosuch", "nokind", "[probe]"}) EXPECT_EQ(Create(missing, 0), nullptr) << missing;
  EXPECT_EQ(manager_.CreateEffect(nullptr, Vec2(), Vec2(), "", 0, nullptr), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(manager_.GetEffectCount(), 2u);
}

// The caller holds the only ownership here. The manager does not list the effect, so its updates
// and drawing passes never reach it, and Start has not been called.
TEST_F(EffectTest, AnUnstartedEffectIsLeftToItsCaller) {
  std::unique_ptr<hom::HOMEffect> own = manager_.CreateUnstartedEffectByName("probe", Vec2(), Vec2(), nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(trace_.starts, 0);
  EXPECT_FALSE(manager_.HasEffect(own.get()));
  manager_.Update(0.1f, 0.1f);
  manager_.RenderOverlay(Vec2(), 1.0f);
  manager_.RenderRoom(Vec2(), 1.0f);
  EXPECT_TRUE(trace_.steps.empty());
  EXPECT_TRUE(trace_.drawnLayers.empty());
}

TEST_F(EffectTest, AnEffectThatFinishesInsideItsUpdateIsStoppedOnce) {
  // The base timer (1 s) runs out inside the effect's update, which stops it; the manager stops
  // finished effects as well.
  hom::HOMEffect* effect = Create("probe", 0);
  // The probe record sets no Duration, so the 1 s timer applies: 0.5 s leaves the effect running
  // and 1.1 s is past the end.
  manager_.Update(0.5f, 0.5f);
  EXPECT_TRUE(manager_.HasEffect(effect));
  manager_.Update(0.6f, 0.6f);
  EXPECT_FALSE(manager_.HasEffect(effect));
  EXPECT_EQ(trace_.stops, 1);

  // An effect expired by its owner is stopped and deleted on its next update.
  effect = Create("probe", -2);
  effect->Expire();
  manager_.Update(0.01f, 0.01f);
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
  EXPECT_EQ(trace_.stops, 2);
}

// The stop count tells the ways out apart. Removing one effect and then the owner's remaining one
// gives two stops; taking an effect out and clearing the manager add none.
TEST_F(EffectTest, RemovingStopsTheEffectAndClearingDoesNot) {
  FakeItem owner(nullptr), other(nullptr);
  hom::HOMEffect* first = Create("probe", 0, &owner);
  Create("probe", -1, &owner);
  hom::HOMEffect* others = Create("probe", 1, &other);
  hom::HOMEffect* loose = Create("probe", 2);
  EXPECT_TRUE(manager_.HasEffectOf(&owner));

  manager_.RemoveEffect(first);
  EXPECT_EQ(trace_.stops, 1);
  // The effect is already deleted, so its old address must be treated as unknown and change
  // nothing.
  manager_.RemoveEffect(first);  // no longer ours
  manager_.RemoveEffect(nullptr);
  EXPECT_EQ(trace_.stops, 1);

  manager_.RemoveEffectsOf(&owner);
  EXPECT_FALSE(manager_.HasEffectOf(&owner));
  EXPECT_EQ(trace_.stops, 2);

  // Taking hands ownership to the caller without a stop, so the effect lives on outside the
  // manager until this pointer goes out of scope.
  std::unique_ptr<hom::HOMEffect> taken = manager_.TakeEffect(others);
  EXPECT_EQ(taken.get(), others);
  EXPECT_EQ(trace_.stops, 2);
  EXPECT_TRUE(manager_.HasEffect(loose));

  // After removals the room pass still finds its effects.
  trace_.drawnLayers.clear();
  manager_.RenderRoom(Vec2(), 1.0f);
  EXPECT_EQ(trace_.drawnLayers, std::vector<int>{2});

  Create("probe", -4);
  // Clearing also deletes the effects before the two items on this test's stack are destroyed.
  manager_.Clear();
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
  EXPECT_EQ(trace_.stops, 2);
}

// The item an effect follows dies: the effect lets go of it and ends at the manager's next
// update, while an effect of a living item keeps following it.
TEST_F(EffectTest, AnEffectWhoseOwnerItemDiesEndsAtTheManagersNextUpdate) {
  // Held by pointer so that the item can be destroyed in the middle of the test while the other
  // one lives on.
  auto doomed = std::make_unique<FakeItem>(nullptr);
  FakeItem stays(nullptr);
  hom::HOMEffect* gone = Create("probe", 0, doomed.get());
  hom::HOMEffect* kept = Create("probe", 1, &stays);
  for (hom::HOMEffect* effect : {gone, kept}) effect->SetFollowOwner(true);
  manager_.Update(0.01f, 0.01f);
  ASSERT_EQ(trace_.stops, 0);

  doomed.reset();
  // The owner pointer is cleared as soon as the item dies, before any update, so the effect cannot
  // follow a deleted item.
  EXPECT_EQ(gone->GetOwnerItem(), nullptr);
  manager_.Update(0.01f, 0.01f);
  EXPECT_FALSE(manager_.HasEffect(gone));
  EXPECT_EQ(trace_.stops, 1);
  ASSERT_TRUE(manager_.HasEffect(kept));
  EXPECT_EQ(kept->GetOwnerItem(), &stays);
  Vec2 at, size;
  stays.GetRect(&at, &size);
  // The effect was created at (0.25, 0.25), so matching the item's corner shows that following
  // moved it there.
  EXPECT_FLOAT_EQ(kept->GetPosition().x, at.x);
  EXPECT_FLOAT_EQ(kept->GetPosition().y, at.y);
}

TEST_F(EffectTest, AnAdoptedRecordLivesAsLongAsItsEffect) {
  auto record = std::make_unique<hom::EffectInfo>();
  record->Name = "made";
  record->Type = "probe";
  // Taken before the move, since the unique pointer is empty afterwards; the address shows that
  // the effect uses this very record and not a copy.
  const hom::EffectInfo* raw = record.get();
  hom::HOMEffect* effect = manager_.CreateEffect(std::move(record), Vec2(), Vec2(), "", 0, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetRecord(), raw);
  effect->Expire();
  manager_.Update(0.1f, 0.1f);  // the sanitizer build sees the record deleted once, with the effect
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
}

}  // namespace
