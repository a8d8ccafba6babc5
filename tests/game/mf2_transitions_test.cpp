// The game's item transitions: their registration over the framework's kinds; the icon flights to
// the HUD's map, locket and journal buttons (pulse, path, hidden item, default points, an item
// without a room, the journal's trail); the bowed, turning flights to the find list and the
// gem's shatter; the collectible's three phases, its action string, its skip and its bad input.
#include "game/mf2_transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/transitions/hom_transition_factory.h"
#include "tests/hom/transitions/transition_fixture.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/panel_text.h"
#include "tests/support/quad_bounds.h"
#include "ui/ui_manager.h"
#include "vfx/effects/shatter_fx.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace {

using hom::HOMItemTransition;
using hom::HOMItemTransitionFactory;
using FlightLines = std::vector<std::string>;

// The HUD's bottom bar holds the three buttons, each 0.05 × 0.1 of the screen.
const std::string kButtonsScreen = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, { Children = {
    W("JournalBtn", 0.8, 0.0, 0.05, 0.1),
    W("MapBtn", 0.7, 0.0, 0.05, 0.1),
    W("LocketBtn", 0.6, 0.0, 0.05, 0.1),
  } }),
} })
)");
// Panel origin plus button offset plus half the button: x is 0.8 + 0.025 = 0.825 and y is 0.85 +
// 0.05 = 0.9. A change to the layout above must be carried into these three points by hand.
const Vec2 kJournalButtonCentre(0.825f, 0.9f);
const Vec2 kMapButtonCentre(0.725f, 0.9f);
const Vec2 kLocketButtonCentre(0.625f, 0.9f);

// MaxC = 7 is the count behind the seven burst particles spoken of below. The same text serves as
// both the burst file and the shatter file.
constexpr const char* kCollectibleParticles =
    "Part2D = { { Image = 'spark.png', MaxC = 7, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } } }";

// Points are fractions of the screen, which is 1000 × 1000 pixels in these tests (an 80 × 40 icon
// measures 0.08 × 0.04), so the tolerance is a tenth of a pixel.
void ExpectAt(const Vec2& point, const Vec2& expected) {
  EXPECT_NEAR(point.x, expected.x, 1e-4f);
  EXPECT_NEAR(point.y, expected.y, 1e-4f);
}

// The game's kinds in the factory over the transition fixture's room and items; the trail
// "vfx_add_journal" is a sprite effect of the cup's icon; the collectible icon is 50 × 50 pixels.
class MF2ItemTransitionsTest : public TransitionTest {
 protected:
  // The order matters: the effects file is written before the table is read from the folder, and
  // the table is handed to the effect manager before a journal flight can ask for its trail.
  MF2ItemTransitionsTest() {
    ui::UIManager::Instance().SetUIActive(true);
    graphics_.AddImage("ui/collectible.png", 50, 50);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(MF2ItemTransitionCollectible::kIcon, "ui/collectible.png"));
    data_.Write("ui/game_screen.ui", kButtonsScreen);
    data_.Write("infos/effects.lua",
                "Effects = { { Name = 'vfx_add_journal', Type = 'sprite', File = 'ui/cup_icon.png', Duration = 9 } }");
    effectTable_ = DataFolder::Read<hom::EffectData>();
    // The manager gets a bare pointer, so the fixture has to keep effectTable_ alive for as long
    // as effects may be started.
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
    MF2RegisterItemTransitions();
    cup_ = Place("cup", "cup.png", 100, 200, 100, 50);
  }
  // The singletons outlive a test, so whatever was registered, cached or started has to be cleared
  // here. This body runs before the members are destroyed, so the running flights and the effect
  // manager are reset while effectTable_ still exists.
  ~MF2ItemTransitionsTest() override {
    manager_.Reset();
    hud_.reset();
    hom::HOMEffectManager::Instance().Reset();
    HOMItemTransitionFactory::Instance().Reset();
    part2d::Part2DCache::Instance().Clear();
  }

  // Not part of the constructor, because several tests need the flights to run without a HUD and
  // fall back on their default end points.
  void MakeHUD() { hud_ = std::make_unique<MF2GameUI>(); }
  // Called before the collectible starts, since a show started without these files has no bursts
  // at all.
  void WriteParticles() {
    data_.Write(MF2ItemTransitionCollectible::kBurstFile, kCollectibleParticles);
    data_.Write(MF2ItemTransitionCollectible::kShatterFile, kCollectibleParticles);
  }
  // The width in pixels of the copy drawn now; 0 when nothing is drawn.
  float DrawnWidth(HOMItemTransition& transition) {
    // Clearing first leaves just this call's draws in the list. The last of them is measured, so
    // the copy has to be the last thing the transition draws.
    graphics_.Clear();
    transition.Render(Vec2(), 1.0f);
    if (graphics_.Draws().empty()) return 0.0f;
    const QuadBox box = QuadBoundsOf(graphics_.Draws().back().vertices, 0, false);
    return box.right - box.left;
  }

  std::unique_ptr<hom::EffectData> effectTable_;
  std::unique_ptr<MF2GameUI> hud_;
  // Not owned here. The cases that place another "cup" keep the pointer to the new one in a local
  // variable instead.
  FakeItem* cup_;
};

// A creator that marks what it made by its user value.
HOMItemTransitionFactory::ItemCreator MarkingCreator() {
  // Makes a plain HOMItemTransition, so both the value 7 and the failed cast to a game class can
  // tell which creator the factory called.
  return [](hom::HOMItem* item, hom::HOMRoom* room) {
    auto made = std::make_unique<HOMItemTransition>(item, room);
    made->SetUserValue(7);
    return made;
  };
}

// The first half checks the classes made from a factory that held just the game's registration.
// The second half registers a marking creator first and then the game's kinds, to see which of the
// two wins.
TEST_F(MF2ItemTransitionsTest, TheSixKindsMakeTheGameClassesAndLeaveKeysPresentElsewhereAlone) {
  HOMItemTransitionFactory& factory = HOMItemTransitionFactory::Instance();
  // Hands the new transition to the caller. In the checks below it is a temporary that dies at the
  // end of its statement, unstarted.
  const auto made = [&](const char* key) { return factory.CreateForItem(key, cup_, &room_); };
  EXPECT_NE(dynamic_cast<MF2ItemTransitionGoMap*>(made("go_map").get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2ItemTransitionGoLocket*>(made("go_locket").get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2ItemTransitionFoundGem*>(made("found_gem").get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2ItemTransitionCollectible*>(made("collectible").get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2ItemTransitionFoundToUI*>(made("found_item_ui").get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2ItemTransitionGoToJournal*>(made("go_to_journal").get()), nullptr);
  // The game's "found_item_ui" has no record creator: a record of no scene item makes nothing.
  EXPECT_EQ(factory.CreateForInfo("found_item_ui", Record("ring"), &room_), nullptr);

  // The factory is emptied for each key, so the marking creator is surely there before the game
  // registers. "found_item_ui" is left out because it behaves the other way and is checked after
  // the loop.
  for (const char* key : {"go_map", "go_locket", "found_gem", "collectible", "go_to_journal"}) {
    SCOPED_TRACE(key);
    factory.Reset();
    factory.Register(key, MarkingCreator(), nullptr, HOMItemTransitionFactory::Present::kKeep);
    MF2RegisterItemTransitions();
    EXPECT_EQ(made(key)->GetUserValue(), 7u) << "a key present already keeps its creator";
  }
  // The one kind that replaces what is present: the marking creator registered beforehand must be
  // gone once the game has registered, although it went in with kKeep itself.
  factory.Reset();
  factory.Register("found_item_ui", MarkingCreator(), nullptr, HOMItemTransitionFactory::Present::kKeep);
  MF2RegisterItemTransitions();
  EXPECT_NE(dynamic_cast<MF2ItemTransitionFoundToUI*>(made("found_item_ui").get()), nullptr);
}

// Three kinds, each with and without the HUD. With it the end is the centre of the kind's own
// button; without it, a fixed point that belongs to the kind.
TEST_F(MF2ItemTransitionsTest, TheIconPulsesWhereTheItemWasThenFliesToItsButtonOrItsDefaultPoint) {
  const struct {
    const char* key;
    bool hud;
    Vec2 end;
  } cases[] = {{"go_map", true, kMapButtonCentre},         {"go_map", false, Vec2(0.95f, 0.95f)},
               {"go_locket", true, kLocketButtonCentre},   {"go_locket", false, Vec2(0.5f, 0.95f)},
               {"go_to_journal", true, kJournalButtonCentre}, {"go_to_journal", false, Vec2(0.5f, 0.9f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.hud ? " with the HUD" : " without it"));
    // Drops the HUD of the case before. Otherwise the cases without one would still find the
    // buttons and end there.
    hud_.reset();
    if (c.hud) MakeHUD();
    // A new cup for each case, as the flight before may have left the last one hidden.
    FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
    HOMItemTransition* flight = manager_.StartForItem(c.key, cup, &room_, 0);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->BlocksInput());
    EXPECT_EQ(flight->GetTargetName(), "ui/cup_icon.png");
    const bool journal = std::string(c.key) == "go_to_journal";
    // The journal's flight hides its item by the item's own "HIDE_ITEM" action instead.
    if (!journal) {
      EXPECT_FALSE(cup->IsVisible()) << "the item is hidden while its copy flies";
    }
    // The centre of the cup: (100 + 50) / 1000 = 0.15 across and (200 + 25) / 1000 = 0.225 down.
    ExpectAt(flight->GetStart(), Vec2(0.15f, 0.225f));
    ExpectAt(flight->GetEnd(), c.end);
    // A tenth of the hold, which lasts 0.8 s for the journal and 0.7 s for the other two. Counting
    // in these steps lets the same frame numbers fit all three kinds.
    const float step = (journal ? 0.8f : 0.7f) / 10.0f;
    const auto* sprite = dynamic_cast<const hom::HOMItemTransitionGenSprite*>(flight);
    ASSERT_NE(sprite, nullptr);
    // The copy, the cup's icon 80 pixels wide, pulses by 1 + 0.6 × sin(π × progress) through the
    // hold and again through the flight.
    const auto pulsed = [](float progress) { return 80.0f * (1.0f + 0.6f * std::sin(3.14159f * progress)); };
    // Five of the hold's ten steps bring the delay timer to 0.5, the peak of the pulse: 80 × (1 +
    // 0.6 × 1) = 128 pixels.
    Run(5, step);
    EXPECT_NEAR(sprite->GetDelayTimer().GetProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(DrawnWidth(*flight), pulsed(0.5f), 1.0f);
    // Fifteen steps in, the hold is over and the flight's own timer runs. The width is worked out
    // from the progress read back, so the check doesn't depend on how the step in which the hold
    // ended was split.
    Run(10, step);
    const float t = flight->GetTimer().GetProgress();
    EXPECT_GT(t, 0.3f) << "in flight";
    EXPECT_NEAR(DrawnWidth(*flight), pulsed(t), 1.0f);
    ASSERT_TRUE(manager_.Contains(flight));
    // After 25 steps the manager has dropped the flight. From here its pointer may be compared but
    // no longer followed.
    Run(10, step);
    EXPECT_FALSE(manager_.Contains(flight)) << "gone after the hold and the flight";
  }
}

// The room passed to the manager doesn't make up for the item's own missing room: the flight is
// started and holds, but has nothing to draw and no path to fly.
TEST_F(MF2ItemTransitionsTest, AnItemWithoutARoomDrawsNothingStaysVisibleAndIsGoneAfterTheHold) {
  MakeHUD();
  for (const char* key : {"go_map", "go_locket"}) {
    SCOPED_TRACE(key);
    // Lives on the stack of this pass, so the flight that points to it must have ended before the
    // pass does. The check for its removal below covers that too.
    FakeItem roomless(nullptr);
    const bool visible = roomless.IsVisible();
    HOMItemTransition* flight = manager_.StartForItem(key, &roomless, &room_, 0);
    ASSERT_NE(flight, nullptr);
    // 0.6 s is still inside the 0.7 s hold, so the flight is there and simply draws nothing. Four
    // more steps make 1.0 s, when a flight with a room would still be under way.
    Run(6, 0.1f);
    EXPECT_EQ(DrawnWidth(*flight), 0.0f);
    ASSERT_TRUE(manager_.Contains(flight));
    Run(4, 0.1f);
    EXPECT_FALSE(manager_.Contains(flight));
    EXPECT_EQ(roomless.IsVisible(), visible) << "nothing is hidden";
  }
}

// The sprite name is built from the item's name, "icon_ghost_lg" for "ghost", and no such sprite
// is registered here. The missing picture costs a warning, not the flight's timing.
TEST_F(MF2ItemTransitionsTest, AnIconThatIsNoSpriteIsLoggedAndNothingIsDrawn) {
  FakeItem* ghost = Place("ghost", "cup.png", 100, 200, 100, 50);
  HOMItemTransition* flight = manager_.StartForItem("go_map", ghost, &room_, 0);
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Failed to create sprite 'icon_ghost_lg' for transition fx!!"));
  // 1.0 s lies past the 0.7 s hold, so the empty draw is checked in mid-flight. At 1.8 s the
  // flight is over.
  Run(10, 0.1f);
  EXPECT_EQ(DrawnWidth(*flight), 0.0f);
  Run(8, 0.1f);
  EXPECT_FALSE(manager_.HasActive()) << "it still ends";
}

// The trail is an effect of its own in the effect manager. The flight creates it, moves it along
// and has it removed on arrival through its owner, the cup.
TEST_F(MF2ItemTransitionsTest, TheJournalsTrailFollowsTheCopyAndGoesOnArrival) {
  MakeHUD();
  auto* flight = dynamic_cast<MF2ItemTransitionGoToJournal*>(manager_.StartForItem("go_to_journal", cup_, &room_, 0));
  ASSERT_NE(flight, nullptr);
  hom::HOMEffect* trail = flight->GetEffect();
  ASSERT_NE(trail, nullptr);
  hom::HOMEffectManager& effects = hom::HOMEffectManager::Instance();
  EXPECT_EQ(trail->GetOwnerItem(), cup_);
  EXPECT_EQ(trail->GetLayer(), 1);
  // At the start the trail sits on the cup's centre itself; half the copy's size is taken off once
  // it follows the flight, as checked further down.
  ExpectAt(trail->GetPosition(), Vec2(0.15f, 0.225f));
  // The icon's own 80 × 40 pixels.
  ExpectAt(trail->GetSize(), Vec2(0.08f, 0.04f));
  // Through the hold and into the flight: the trail on the path where the copy's progress puts
  // it, less half the copy's drawn size.
  for (int frame = 0; frame < 11; ++frame) {
    // Drawn and then updated, eleven times: 1.1 s, of which 0.8 s is the hold. Ending on an update
    // means the timer read next is the one that last placed the trail.
    manager_.Render(Vec2(), 1.0f);
    manager_.Update(0.1f);
  }
  const float t = flight->GetTimer().GetProgress();
  ASSERT_GT(t, 0.0f);
  // The path is a straight line between the two centres. At t = 0.5 it would be at (0.4875,
  // 0.5625).
  const Vec2 along = Vec2(0.15f, 0.225f) + (kJournalButtonCentre - Vec2(0.15f, 0.225f)) * t;
  ExpectAt(trail->GetPosition(), along - flight->GetSprite().GetSize() * 0.5f);
  Run(12, 0.1f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_FALSE(effects.HasEffectOf(cup_)) << "the item's effects went with the arrival";
}

TEST_F(MF2ItemTransitionsTest, WithoutAnItemTheJournalFlightStartsAtTheCornerAndLeavesItsTrailAlone) {
  MakeHUD();
  // The cast gives the null the type of an item pointer, which picks the constructor that takes an
  // item. The flight stays outside the manager, so the test starts and ticks it itself.
  MF2ItemTransitionGoToJournal flight(static_cast<hom::HOMItem*>(nullptr), &room_);
  flight.Start();
  ExpectAt(flight.GetStart(), Vec2(0.0f, 0.0f));
  ExpectAt(flight.GetEnd(), kJournalButtonCentre);
  EXPECT_TRUE(ProbeJournal().empty()) << "nothing is hidden";
  hom::HOMEffect* trail = flight.GetEffect();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->GetOwnerItem(), nullptr);
  // 1.2 s goes well past the 0.8 s hold. With an item the trail would have moved by now; without
  // one it stays in the corner and remains in the effect manager.
  for (int frame = 0; frame < 12; ++frame) flight.Tick(0.1f);
  ExpectAt(trail->GetPosition(), Vec2(0.0f, 0.0f));
  EXPECT_TRUE(hom::HOMEffectManager::Instance().HasEffect(trail));
}

// The item centres are at 0.5, 0.6, 0.25 and 0.95 of the width. Exactly 0.5 still counts as left
// and bows by -0.1; anything tested beyond it bows by 0.1.
TEST_F(MF2ItemTransitionsTest, AFindCurvesTowardsItsSideOfTheScreenAndTurnsOnce) {
  // Item pixels x and width; its centre decides the bow.
  const struct {
    int x;
    int width;
    float arc;
  } cases[] = {{400, 200, -0.1f}, {500, 200, 0.1f}, {200, 100, -0.1f}, {900, 100, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x + c.width / 2);
    FakeItem* item = Place("cup", "cup.png", c.x, 200, c.width, 50);
    MF2ItemTransitionFoundToUI found(*item, &room_);
    EXPECT_FLOAT_EQ(found.GetArcHeight(), c.arc);
    EXPECT_EQ(found.GetSpinCount(), 1);
    EXPECT_FALSE(found.BlocksInput());
  }
  // The cup's centre at 0.15 would give a find -0.1, yet the gem bows by 0.1.
  MF2ItemTransitionFoundGem gem(*cup_, &room_);
  EXPECT_FLOAT_EQ(gem.GetArcHeight(), 0.1f);
  EXPECT_EQ(gem.GetSpinCount(), 1);
  EXPECT_FALSE(gem.BlocksInput());
}

TEST_F(MF2ItemTransitionsTest, AFoundGemShattersWhereItLands) {
  FakeFindListPositions positions;
  MinigameTrace games;
  FakeMinigame minigame("gems", &games, &room_);
  // The landing point is looked up by minigame and item name. The entry is the icon's centre, so
  // the shatter's corner comes to 0.8 - 0.04 = 0.76 and 0.1 - 0.02 = 0.08.
  positions.entries[{&minigame, "cup"}] = Vec2(0.8f, 0.1f);
  RecordingShatterKind shatter;
  HOMItemTransition* gem = manager_.StartForItem("found_gem", cup_, &room_, 0);
  ASSERT_NE(gem, nullptr);
  // Nothing may shatter before the landing: at 0.8 s the record is empty, and by 1.3 s the gem has
  // landed and left the manager.
  Run(8, 0.1f);
  EXPECT_TRUE(shatter.made.empty());
  Run(5, 0.1f);
  EXPECT_FALSE(manager_.HasActive());
  // The icon's own size, 0.08 × 0.04, centred on the entry.
  EXPECT_EQ(shatter.made,
            FlightLines{"shatter shatter 1.000 at 0.760 0.080 size 0.080 0.040 params image['ui/cup_icon.png']"});
}

// The collectible over the cup, its particle files written unless a test leaves them out.
class MF2CollectibleTest : public MF2ItemTransitionsTest {
 protected:
  // The manager owns the show, so the pointer is good until the manager drops it. Null means that
  // nothing was started or that the factory made another class.
  MF2ItemTransitionCollectible* Start(const std::string& name) {
    return dynamic_cast<MF2ItemTransitionCollectible*>(manager_.StartForItem(name, cup_, &room_, 0));
  }
};

// Steps of 0.125 s are exact in binary, so the sums hit the phase borders without rounding. The
// glide takes the first 0.5 s, the burst and turns follow in the middle of the screen, and the
// rise ends the show.
TEST_F(MF2CollectibleTest, TheShowGlidesBurstsIntoTheIconRisesAndRunsItsActionOnce) {
  WriteParticles();
  // The outer brackets carry the parameters, here the action string PROBE_NOW[done], which the
  // show keeps until its end. The inner brackets belong to the action.
  MF2ItemTransitionCollectible* show = Start("collectible[PROBE_NOW[done]]");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->GetPhase(), 1);
  EXPECT_FALSE(cup_->IsVisible());
  ASSERT_NE(show->GetBursts(), nullptr);
  // Drops anything the start wrote, so that whatever appears later comes from the action.
  ProbeJournal().clear();
  // Seconds into the show: the phase, the size factor, the turn and the centre drawn.
  const struct {
    int frames;
    int phase;
    float factor;
    float angle;
    Vec2 centre;
  } moments[] = {
      {2, 1, 1.0f, 0.0f, Vec2(0.325f, 0.3625f)},  // 0.25 s: half way from the cup to the middle
      {7, 2, 0.625f, 360.0f, Vec2(0.5f, 0.5f)},   // 0.875 s: growing with its first turn
      {13, 2, 1.125f, 0.0f, Vec2(0.5f, 0.5f)},    // 1.625 s: settling
      {18, 3, 1.0f, 360.0f, Vec2(0.5f, 0.25f)},   // 2.25 s: half way up
  };
  int ticked = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.frames);
    // The table counts frames from the start of the show, so each pass runs the difference: 2, 5,
    // 6 and 5 frames.
    Run(m.frames - ticked, 0.125f);
    ticked = m.frames;
    ASSERT_EQ(show->GetPhase(), m.phase);
    // Drawn first, so that size, turn and position are read as they are on show at this moment.
    show->Render(Vec2(), 1.0f);
    Vec2 native;
    // The factor applies to the picture in use, which changes from the cup to the icon in phase 2.
    // At 0.875 s the 50-pixel icon is 0.05 × 0.625 = 0.03125 of the screen wide.
    show->GetSprite().GetNativeSize(&native, 1.0f);
    EXPECT_NEAR(show->GetSprite().GetSize().x, native.x * m.factor, 1e-4f);
    EXPECT_NEAR(show->GetSprite().GetRotation(), m.angle, 0.05f);
    ExpectAt(show->GetSprite().GetPosition(), m.centre);
    if (m.phase >= 2) {
      ASSERT_NE(show->GetShatter(), nullptr);
      EXPECT_EQ(show->GetShatter()->GetShards().size(), 9u);
      EXPECT_TRUE(show->GetShatter()->IsLaunched());
      EXPECT_EQ(show->GetSprite().GetFileName(), "ui/collectible.png");
    }
    EXPECT_TRUE(ProbeJournal().empty());
  }
  // The icon's outline sprayed the burst's seven particles.
  EXPECT_TRUE(show->GetBursts()->HasLiveParticles());
  // Frame 20 is 2.5 s and the show is still held; frame 21 removes it. The action has run exactly
  // once by then.
  Run(2, 0.125f);
  ASSERT_TRUE(manager_.Contains(show));
  Run(1, 0.125f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_EQ(ProbeJournal(), (FlightLines{"execute done", "stop done"}));
}

TEST_F(MF2CollectibleTest, WithoutActionsTheWholeShowPlaysAndEndsWithAWarning) {
  // No brackets, so there is no action string. The show runs its full length all the same and says
  // so at its end.
  MF2ItemTransitionCollectible* show = Start("collectible");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->GetBursts(), nullptr) << "no particle file, no bursts";
  // 19 frames are 2.375 s, in the rise. The warning must not come before the end, which two more
  // frames reach.
  Run(19, 0.125f);
  EXPECT_EQ(show->GetPhase(), 3);
  EXPECT_NE(show->GetShatter(), nullptr);
  EXPECT_FALSE(log_.Contains("Collectible item transition ended"));
  Run(2, 0.125f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_TRUE(log_.Contains(MSG_WARNING,
                            "Warning!! Collectible item transition ended without executing any achievement action!!"));
}

TEST_F(MF2CollectibleTest, ASkipInTheGlideRunsTheActionAtOnceAndShowsNoShatter) {
  WriteParticles();
  MF2ItemTransitionCollectible* show = Start("collectible[PROBE_NOW[done]]");
  ASSERT_NE(show, nullptr);
  Run(2, 0.125f);
  ProbeJournal().clear();
  // The action runs inside this call, before another frame passes. The skip comes 0.25 s into the
  // 0.5 s glide, so phase 2, which makes the shatter, is never entered.
  show->Finish();
  EXPECT_EQ(ProbeJournal(), (FlightLines{"execute done", "stop done"}));
  EXPECT_EQ(show->GetShatter(), nullptr);
  // The manager drops the finished show at its next update, and that removal must not run the
  // action a second time.
  Run(1, 0.125f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_EQ(ProbeJournal().size(), 2u) << "the action runs once";
}

TEST_F(MF2CollectibleTest, WithNoItemOrNoPictureItEndsAtOnceAndRunsNothing) {
  MF2ItemTransitionCollectible lone(nullptr, &room_);
  // Does by hand what the brackets in a started name do, so there is an action that could wrongly
  // run.
  lone.SetParams("PROBE_NOW[done]");
  lone.Start();
  EXPECT_TRUE(lone.IsFinished());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Collectible transition has no valid item!!"));

  // No picture can be made from "none.png", so the show fails before it hides the item, which
  // therefore stays visible.
  FakeItem* blank = Place("cup", "none.png", 100, 200, 100, 50);
  MF2ItemTransitionCollectible unseen(blank, &room_);
  unseen.SetParams("PROBE_NOW[done]");
  ProbeJournal().clear();
  unseen.Start();
  EXPECT_TRUE(unseen.IsFinished());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Collectible transition failed to create image cup"));
  // Longer than the whole 2.5 s show: a finished one must not wake up and run its action late.
  unseen.Tick(3.0f);
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_TRUE(blank->IsVisible());
}

TEST_F(MF2CollectibleTest, AnActionWithNeitherItemNorRoomIsLoggedFatal) {
  MF2ItemTransitionCollectible show(nullptr, nullptr);
  show.SetParams("PROBE_NOW[done]");
  // Called directly, because Start would already end the show for want of an item. The action
  // needs an item or a room to go to; with neither it is logged and dropped, and the call returns.
  show.OnArrive();
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "Unable to add action 'PROBE_NOW[done]' to either item or room!!"));
  EXPECT_TRUE(ProbeJournal().empty());
}

}  // namespace
