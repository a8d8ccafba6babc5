// The game's room and held item: the hint and glint effects it adds (and leaves to an item's own),
// the glint's timer and its switch by difficulty, its answer to the HUD query and what a
// mini-game with a hint makes of it, the inventory tip, journal items flown to the journal
// button, and the wobble of an item let go.
#include "game/mf2_room.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "game/mf2_drag_item.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "game/mf2_transitions.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item_effect.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/game/hud_texts_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/panel_text.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"

namespace {

using EffectNames = std::vector<std::string>;

// The screen of the HUD fixture with the journal button added to its bottom bar.
const std::string kRoomScreen = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_topcenter", 0.25, 0.0, 0.5, 0.1, { Children = {
    W("panel_tooltip", 0, 0, 0.5, 0.1, { Children = { W("tooltip_text", 0.05, 0.02, 0.4, 0.06) } }),
  } }),
  W("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, { Children = {
    W("JournalBtn", 0.8, 0.0, 0.05, 0.1),
    W("MapBtn", 0.7, 0.0, 0.05, 0.1),
    W("LocketBtn", 0.6, 0.0, 0.05, 0.1),
  } }),
  W("panel_invtip", 0.0, 0.7, 0.3, 0.05, { Children = { W("invtip_text", 0.01, 0.01, 0.28, 0.03) } }),
} })
)");

// The effects the room makes, all of a kind that shows nothing.
constexpr const char* kRoomEffects = R"(Effects = {
  { Name = "vfx_hint", Type = "quiet" }, { Name = "vfx_hint_indirect", Type = "quiet" },
  { Name = "vfx_glint", Type = "quiet" }, { Name = "own_hint", Type = "quiet" },
  { Name = "own_sparkle", Type = "quiet" }, { Name = "vfx_add_journal", Type = "quiet" },
})";

// Options that keep the mini-game room hooks they hear.
class MinigameHookOptions : public HUDTextsOptions {
 public:
  // One entry is kept per call, so a test can check both how often the hook ran and which flag it
  // was given.
  void OnMinigameRoom(hom::HOMMinigameBase*, bool shown) override { calls.push_back(shown); }
  std::vector<bool> calls;
};

// The game's room of three items on layer 5: "hinted" names its own hint effect, "sparkly" its
// own sparkle, "plain" neither.
class MF2RoomTest : public HUDTextsTest {
 protected:
  // The base fixture runs first because it may skip the test. In that case nothing below is built
  // and room_ stays null, which TearDown has to accept.
  void SetUp() override {
    HUDTextsTest::SetUp();
    if (IsSkipped()) return;
    Write("ui/game_screen.ui", kRoomScreen);
    // Every entry of kRoomEffects has the type "quiet", so each is made as a bare HOMEffect from
    // its record.
    hom::HOMEffectFactory::Instance().Register(
        "quiet", [](const hom::EffectInfo* info) { return std::make_unique<hom::HOMEffect>(info); },
        hom::HOMEffectFactory::Present::kReplace);
    // The text goes to the very path the table reports as its source, and only then is the table
    // read. The manager is handed a raw pointer, so the fixture keeps the table alive until
    // TearDown has reset the manager.
    effectTable_ = std::make_unique<hom::EffectData>();
    Write(effectTable_->Source().file, kRoomEffects);
    effectTable_->Read();
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
    hinted_.Name = "hinted";
    hinted_.HintFX = "own_hint";
    sparkly_.Name = "sparkly";
    sparkly_.SparkleFX = "own_sparkle";
    plain_.Name = "plain";
    plain_.Description = "Plate";
    room_ = std::make_unique<MF2Room>();
    room_->SetName("hall");
    // All three items share one position, size and layer, so the cases differ only in the effects
    // their records name. Layer 5 is the base for every layer number expected below.
    for (const hom::ItemInfo* record : {&hinted_, &sparkly_, &plain_}) {
      auto item = std::make_unique<FakeItem>(room_.get());
      item->Init(record->Name, "", 80, 60, 160, 120, 5, "");
      item->SetVisible(true);
      item->UseRecord(record);
      room_->AddItem(std::move(item));
    }
  }
  void TearDown() override {
    // The order matters: flights go before the room whose items they may concern, and the room
    // goes before the effect manager and factory that its effect items depend on. The base fixture
    // is torn down last.
    hom::HOMItemTransitionManager::Instance().Reset();
    room_.reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
    HUDTextsTest::TearDown();
  }

  hom::HOMItem* Item(const std::string& name) const { return room_->FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // The effect items of the room: "<name> <layer>", in list order.
  EffectNames EffectItems() const {
    // Name and layer are joined into one string, so a single comparison checks which effects were
    // added, on which layer and in what order.
    EffectNames found;
    for (const hom::HOMItem* item : room_->GetItems()) {
      if (!dynamic_cast<const hom::HOMItemEffect*>(item)) continue;
      found.push_back(item->GetName() + " " + std::to_string(item->GetLayer()));
    }
    return found;
  }
  // Removes the effect items, so that each case sees only its own.
  void ClearEffectItems() {
    // The effects are collected first and removed afterwards, because RemoveItem changes the list
    // that the first loop walks.
    std::vector<hom::HOMItem*> effects;
    for (hom::HOMItem* item : room_->GetItems()) {
      if (dynamic_cast<hom::HOMItemEffect*>(item)) effects.push_back(item);
    }
    for (hom::HOMItem* item : effects) room_->RemoveItem(item);
  }

  // These are declared before room_ and so destroyed after it: the items were given the addresses
  // of these records.
  hom::ItemInfo hinted_, sparkly_, plain_;
  std::unique_ptr<hom::EffectData> effectTable_;
  std::unique_ptr<MF2Room> room_;
};

// A hint lands 9999 layers in front of its item: 5 - 9999 = -9994. The item's own HintFX wins for
// direct and indirect hints alike, so in the last case "plain" gets the indirect effect while
// "hinted" keeps "own_hint".
TEST_F(MF2RoomTest, HintsGetTheGamesEffectsFarInFrontUnlessTheItemNamesItsOwn) {
  EnterAt(0);
  const struct {
    const char* what;
    std::vector<const char*> items;
    bool indirect;
    EffectNames effects;
  } cases[] = {
      {"a plain item's hint", {"plain"}, false, {"vfx_hint -9994"}},
      {"an item with its own hint effect", {"hinted"}, false, {"own_hint -9994"}},
      {"indirect hints", {"plain", "hinted"}, true, {"vfx_hint_indirect -9994", "own_hint -9994"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearEffectItems();
    std::vector<hom::HOMItem*> items;
    for (const char* name : c.items) items.push_back(Item(name));
    if (c.indirect) {
      room_->ShowHintOnItems(items);
    } else {
      // A direct hint concerns one item, so only the first of the case's list is used here.
      room_->ShowHintOnItem(items[0], 0);
    }
    EXPECT_EQ(EffectItems(), c.effects);
  }
  // Each hint effect hangs from its item and follows it.
  for (hom::HOMItem* item : room_->GetItems()) {
    // The effects still in the room are those of the last case, so this covers both the game's
    // indirect hint and an item's own.
    auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
    if (!effect) continue;
    EXPECT_NE(effect->GetParent(), nullptr);
    EXPECT_EQ(effect->GetFollowedItem(), effect->GetParent());
  }
}

// A smaller layer number is further in front, so a glint on an item of layer 5 is expected on
// layer 4.
TEST_F(MF2RoomTest, AGlintIsTheGamesOneLayerInFrontUnlessTheItemNamesItsOwnSparkle) {
  EnterAt(0);
  const struct {
    const char* item;
    EffectNames effects;
  } cases[] = {{"plain", {"vfx_glint 4"}}, {"sparkly", {"own_sparkle 4"}}, {"", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ClearEffectItems();
    // The empty name stands for no item: ShowSparkle then gets a null pointer and must add
    // nothing.
    room_->ShowSparkle(*c.item ? Item(c.item) : nullptr);
    EXPECT_EQ(EffectItems(), c.effects);
  }
  // A glint that cannot be made leaves the room as it was.
  ClearEffectItems();
  // Reading the emptied table takes "vfx_glint" away. The same item got its glint in the first
  // case, so only the missing record can make the difference.
  Write(effectTable_->Source().file, "Effects = { }");
  effectTable_->Read();
  room_->ShowSparkle(Item("plain"));
  EXPECT_TRUE(EffectItems().empty());
}

// Difficulty 0 takes the easy constant, 3 s, and difficulty 2 the hard one, 1 s. The timer's
// length is set in both cases, but only below hard does running out count as an idle.
TEST_F(MF2RoomTest, TheGlintRunsEveryGlintTimerIdleSecondsBelowHardOnly) {
  UseConstants("{ Name = 'GLINT_TIMER_EASY', Data = 3.0 }, { Name = 'GLINT_TIMER_HARD', Data = 1.0 }");
  MF2GameState state(nullptr);
  EXPECT_TRUE(state.CountsIdleTime()) << "the game's state lets the idle counter run";
  hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  // The hooks are shared by the whole process, and the one set below captures a local counter by
  // reference. They must be put back before this function returns.
  const hom::RoomHooks saved = hooks;
  int idles = 0;
  hooks.idleMayCount = [] { return true; };
  hooks.onIdle = [&idles] { ++idles; };
  hom::RoomInfo record;
  record.Name = "hall";
  room_->SetInfo(&record);
  for (const int difficulty : {0, 2}) {
    SCOPED_TRACE(difficulty);
    EnterAt(difficulty);
    idles = 0;
    // The same room is loaded twice, so the second load has to replace the 3 s timer of the first
    // pass with 1 s. EnterAt comes before it because the difficulty decides the result.
    room_->OnLoaded();
    EXPECT_EQ(room_->HasIdleHints(), difficulty == 0);
    EXPECT_FLOAT_EQ(room_->GetIdleCounter().duration, difficulty == 0 ? 3.0f : 1.0f);
    // Two seconds pass here. That is short of the easy timer's 3 s but already beyond the hard
    // one's 1 s, so the zero below also shows that hard stays silent.
    for (int second = 0; second < 2; ++second) room_->Update(1.0f);
    EXPECT_EQ(idles, 0) << "not before the glint timer";
    // The total is now 3.1 s, just past the easy timer, which must have fired exactly once.
    room_->Update(1.1f);
    EXPECT_EQ(idles, difficulty == 0 ? 1 : 0);
  }
  hooks = saved;
  // The record is a local, so the room must let go of it before it goes out of scope.
  room_->SetInfo(nullptr);
}

TEST_F(MF2RoomTest, TheRoomHasAHUDWhileItsStateShowsItAndAMinigameHintWaitsForItToGo) {
  EnterAt(0);
  // EnterAt has already made the HUD, so the answer depends on an entered game state and not on
  // the HUD object alone.
  EXPECT_FALSE(room_->HasHUD()) << "no game state holds the room";
  auto state = std::make_unique<MF2GameState>(nullptr);
  ASSERT_TRUE(state->OnEnter());
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.SetUIActive(true);
  EXPECT_TRUE(room_->HasHUD());
  {
    MinigameHookOptions options;
    hom::MinigameInfo record;
    record.Name = "hints";
    record.HintID = "HINT_TEXT";
    MinigameTrace trace;
    FakeMinigame minigame("hints", &trace, room_.get(), &record);
    // The mini-game has a HintID and is ticked three times, yet the hook stays silent as long as
    // the room reports a HUD.
    for (int frame = 0; frame < 3; ++frame) minigame.Tick(0.1f);
    EXPECT_TRUE(options.calls.empty()) << "no room hint while the HUD shows";
    // The cutscene bars take the interface away.
    manager.SetUIActive(false);
    EXPECT_FALSE(room_->HasHUD());
    for (int frame = 0; frame < 3; ++frame) minigame.Tick(0.1f);
    // There is one call per tick, each with false, so the mini-game asks about the HUD again every
    // frame and does not remember its first answer.
    EXPECT_EQ(options.calls, (std::vector<bool>{false, false, false}));
    manager.SetUIActive(true);
  }
  state->OnExit();
  // The interface is active again at this point, so it is leaving the state that takes the HUD
  // away.
  EXPECT_FALSE(room_->HasHUD());
}

TEST_F(MF2RoomTest, AnInventoryItemShowsOnlyTheHUDsTipWhileNothingIsHeld) {
  MF2GameUI& hud = EnterAt(0);
  const hom::ItemInfo* coin = hom::ItemData::Instance().Find("coin");
  ASSERT_NE(coin, nullptr);
  // The null second argument means that no scene item is under the pointer, as is the case for an
  // item in the inventory.
  room_->ShowHoverInfo(coin, nullptr);
  EXPECT_FALSE(hud.GetItemTip().empty());
  EXPECT_FALSE(hud.HasMessage()) << "no room message for an inventory item";
  // A scene item is described as the framework describes it, on the message line.
  room_->ShowHoverInfo(&plain_, Item("plain"));
  EXPECT_EQ(hud.GetMessage(), L"Plate");
}

TEST_F(MF2RoomTest, AJournalItemFliesToTheJournalButtonAndTheHUDRefreshesOnArrival) {
  MF2GameUI& hud = EnterAt(0);
  // The flight kinds have to be registered before OnJournalEntry, which needs the journal one to
  // start its flight.
  MF2RegisterItemTransitions();
  hom::HOMItemTransitionManager& transitions = hom::HOMItemTransitionManager::Instance();
  room_->OnJournalEntry("plain");
  ASSERT_EQ(transitions.GetTransitions().size(), 1u);
  const auto* flight = dynamic_cast<const MF2ItemTransitionGoToJournal*>(transitions.GetTransitions()[0]);
  ASSERT_NE(flight, nullptr);
  Vec2 button;
  // The target is asked from the HUD itself, so the check holds wherever the screen text puts
  // JournalBtn.
  ASSERT_TRUE(hud.GetJournalButtonTarget(button, true));
  EXPECT_NEAR(flight->GetEnd().x, button.x, 1e-3f);
  EXPECT_NEAR(flight->GetEnd().y, button.y, 1e-3f);
  for (int frame = 0; frame < 15 && transitions.HasActive(); ++frame) {
    // This is checked before each step, so a refresh requested by the step that ends the flight is
    // not taken for an early one.
    EXPECT_FALSE(hud.IsJournalRefreshPending());
    transitions.Update(0.1f);
  }
  // Up to ten more steps let a flight longer than 1.5 s arrive; one still active after 2.5 s in
  // all fails the next check.
  for (int frame = 0; frame < 10 && transitions.HasActive(); ++frame) transitions.Update(0.1f);
  EXPECT_FALSE(transitions.HasActive());
  EXPECT_TRUE(hud.IsJournalRefreshPending());

  // Entering again gives a HUD with no refresh pending, so the earlier arrival cannot hide a wrong
  // request for the unknown item.
  MF2GameUI& fresh = EnterAt(0);
  room_->OnJournalEntry("nobody");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item 'nobody' in room for journal page transition!!"));
  EXPECT_FALSE(transitions.HasActive());
  EXPECT_FALSE(fresh.IsJournalRefreshPending()) << "the journal has no new page";
}

TEST(MF2DragItemTest, ALetGoItemWobblesTwiceOnItsWayHomeInsteadOfSpinning) {
  MF2DragItem held;
  hom::HOMDragFlight flight;
  // The spin kind chooses the number of swings kept in flight.spins: none gives 0 and a spin gives
  // 2.
  held.OnFlightStarted(flight, hom::FlightSpin::kNone);
  EXPECT_EQ(flight.spins, 0);
  held.OnFlightStarted(flight, hom::FlightSpin::kSpin);
  EXPECT_EQ(flight.spins, 2);
  EXPECT_FLOAT_EQ(held.GetFlightTurn(), 360.0f);

  // RenderFlight writes its angle and colour into this picture, so the flight needs one before it
  // is drawn.
  flight.visual.picture = std::make_unique<ui::UISprite>();
  flight.timer = math::Counter(0.5f);
  // With a start alpha of 0 the alpha equals the progress: at 0.5 the top byte of the colour is
  // 127, which is 127.5 cut down.
  flight.startAlpha = 0.0f;
  // Progress, the angle of two swings, and of none (an item let go near home flies no flourish).
  const struct {
    float p;
    float angle;
  } cases[] = {{0.0f, 0.0f},     {0.125f, 15.0f}, {0.25f, 0.0f}, {0.375f, -15.0f}, {0.5f, 0.0f},
               {0.625f, 15.0f},  {0.75f, 0.0f},   {0.875f, -15.0f}, {1.0f, 0.0f}};
  // The angles follow a sine of 15 degrees with one full wave per swing. With two swings, progress
  // 0.125 is a quarter of the first wave and gives 15, while 0.375 is three quarters of it and
  // gives -15.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    // The timer counts down, so progress 0.25 of 0.5 s leaves 0.375 s.
    flight.timer.remaining = flight.timer.duration * (1.0f - c.p);
    flight.spins = 2;
    held.RenderFlight(flight, Vec2(), 1.0f);
    EXPECT_NEAR(flight.visual.picture->GetRotation(), c.angle, 0.01f);
    EXPECT_EQ(flight.visual.picture->GetColour() >> 24, static_cast<uint32_t>(c.p * 255.0f));
    // The same picture was just turned by the two-swing draw, so a flight without swings has to
    // write 0 and not leave the old angle.
    flight.spins = 0;
    held.RenderFlight(flight, Vec2(), 1.0f);
    EXPECT_EQ(flight.visual.picture->GetRotation(), 0.0f);
  }
  // One swing reaches its peak at a quarter of the way. A negative count is treated like none.
  EXPECT_FLOAT_EQ(MF2DragItem::WobbleAngle(1, 0.25f), 15.0f);
  EXPECT_FLOAT_EQ(MF2DragItem::WobbleAngle(-1, 0.25f), 0.0f);
}

}  // namespace
