// Moving, placing, animating and clicking scene items, and the effects actions put into a room.
#include "hom/actions/hom_actions_movement.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "cutscene/actors/character.h"
#include "hom/items/hom_item_character.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "tests/hom/actions/item_actions_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/room_layout_file.h"
#include "vfx/bones/biped_instance.h"

namespace {

using hom::Placement;

// Positions are relative, with a whole screen as 1. The tolerance of 1e-4 absorbs the rounding of
// stepped moves.
void ExpectAt(const hom::HOMItem& item, float x, float y) {
  const Vec2 at = item.GetPosition(Placement::kRelative);
  EXPECT_NEAR(at.x, x, 1e-4f);
  EXPECT_NEAR(at.y, y, 1e-4f);
}

// A room effect that runs until stopped.
class StillFX : public hom::HOMRoomFX {
 public:
  using HOMRoomFX::HOMRoomFX;
  void OnStart() override {}
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
};

using HOMActionsMovementTest = ItemActionsTest;

// The expected places imply a screen of 1366 by 768: 683 / 1366 = 0.5 and 384 / 768 = 0.5.
// MOVE_ITEM names a place on it, MOVE_ITEM_RELATIVE an offset from where the item stands.
TEST_F(HOMActionsMovementTest, AMoveGoesToScreenPixelsOverVar3SecondsOrFour) {
  const struct {
    const char* token;
    float seconds;
    float x;
    float y;
  } cases[] = {
      {"MOVE_ITEM[$lamp|683|384|2]", 2.0f, 0.5f, 0.5f},
      {"MOVE_ITEM[$lamp|683|384]", 4.0f, 0.5f, 0.5f},
      {"MOVE_ITEM_RELATIVE[$lamp|683|-384|1]", 1.0f, 0.5f, -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // Each case must begin at the origin: the halfway check expects half of the end position, and
    // the relative move adds its offset to the start.
    lamp_->SetPosition(Vec2(), Placement::kRelative);
    Run(c.token);
    lamp_->UpdateActions(c.seconds * 0.5f);
    ExpectAt(*lamp_, c.x * 0.5f, c.y * 0.5f);
    // Brings the total to 0.99 of the duration, where the action must still be pending; the next
    // step takes it to 1.01. For the 2 s case that is 1.98 s and then 2.02 s, and the surplus must
    // not carry the lamp past its target.
    lamp_->UpdateActions(c.seconds * 0.49f);
    ASSERT_EQ(Pending(*lamp_), 1u);
    lamp_->UpdateActions(c.seconds * 0.02f);
    EXPECT_EQ(Pending(*lamp_), 0u);
    ExpectAt(*lamp_, c.x, c.y);
  }
}

TEST_F(HOMActionsMovementTest, AWaypointSetPicksAmongTheNamedTypesAndBlendsTheLayer) {
  const DataFolder folder;
  RoomLayoutFile file;
  // The UIDs 1, 2 and 3, of the types 0, 1 and 2, all on layer 15.
  file.layout.CreateWaypoint(Vec2(0.3f, 0.3f), 0, 0.0f, 15, -1);
  file.layout.CreateWaypoint(Vec2(0.6f, 0.6f), 1, 0.0f, 15, -1);
  file.layout.CreateWaypoint(Vec2(0.9f, 0.9f), 2, 0.0f, 15, -1);
  ASSERT_NE(file.LoadInto(*room_, "hall"), nullptr);
  // Holds exact floats, so a size of 2 also demands that the same waypoint gives the identical end
  // wherever the lamp started from.
  std::set<float> ends;
  // Fixed seeds make the draw repeatable, and twenty of them let both admitted waypoints come up.
  // The lamp isn't put back between runs.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    CRandSeed(seed);
    Run("MOVE_ITEM_WAYPOINTSET[$lamp|1,3,0,-2|1]");
    lamp_->UpdateActions(1.1f);
    // Centred on the waypoint: the half-screen lamp's top-left lies a quarter screen before it.
    ends.insert(lamp_->GetPosition(Placement::kRelative).x + 0.25f);
  }
  EXPECT_EQ(ends.size(), 2u);
  for (float end : ends) EXPECT_TRUE(std::abs(end - 0.3f) < 1e-4f || std::abs(end - 0.9f) < 1e-4f) << end;

  lamp_->SetLayer(5);
  Run("MOVE_ITEM_WAYPOINT[$lamp|2|2|yes]");
  // 0.9 s of 2 s is 0.45 of the way. Half a layer is added before the fraction is cut off, so 9.5
  // gives 10 where plain truncation would give 9.
  lamp_->UpdateActions(0.9f);  // 5 + 10 * 0.45 + 0.5 = 10.0
  EXPECT_EQ(lamp_->GetLayer(), 10);
  EXPECT_TRUE(room_->IsSortPending());
  // 2.1 s in all, so both blends have ended: the layer at 15 and the top-left at 0.6 - 0.25 = 0.35
  // on both axes.
  lamp_->UpdateActions(1.2f);
  EXPECT_EQ(lamp_->GetLayer(), 15);
  ExpectAt(*lamp_, 0.35f, 0.35f);
}

TEST_F(HOMActionsMovementTest, PlacingTakesTheOtherItemsDefaultOrCurrentPosition) {
  FakeItem* shelf = Add("shelf");
  // Moves only the current position; the default stays at the origin, which is what tells the two
  // forms of the keyword apart.
  shelf->SetPosition(Vec2(0.25f, 0.75f), Placement::kRelative);
  Run("PLACE_ITEM[$lamp|shelf|now]");
  ExpectAt(*lamp_, 0.25f, 0.75f);
  // The lamp now stands at (0.25, 0.75), so going back to the origin proves that the default
  // position was taken and not that nothing happened.
  Run("PLACE_ITEM[$lamp|shelf]");
  ExpectAt(*lamp_, 0.0f, 0.0f);
  EXPECT_EQ(Pending(*lamp_), 0u);
}

class HOMActionsAnimationTest : public ItemActionsTest {
 protected:
  void SetUp() override {
    ItemActionsTest::SetUp();
    hero_ = Add("hero", "biped");
    hero_->effectObject = &biped_;
  }
  // Plays the end of an animation cycle by calling what the action hooked into the biped, with the
  // action's own user data. Call it only while an action is pending, as the callback is null once
  // the action has ended.
  void EndCycle() { biped_.cycleCallback(&biped_, nullptr, biped_.cycleUserData); }

  BipedInstance biped_;
  FakeItem* hero_ = nullptr;
};

TEST_F(HOMActionsAnimationTest, ABipedPlaysOnceRunsVar2AtItsEndAndSetAnimationRestoresTheImage) {
  const struct {
    const char* token;
    const char* imageAfter;
  } cases[] = {
      {"SET_ANIMATION[$hero|walk|PROBE_NOW[ended]]", "hero.png"},
      {"CHANGE_ANIMATION[$hero|walk|PROBE_NOW[ended]]", "walk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    hero_->SetImage("hero.png");
    biped_.loop = true;
    ProbeJournal().clear();
    Run(c.token);
    EXPECT_EQ(hero_->GetImage(), "walk");
    EXPECT_FALSE(biped_.loop);
    hero_->UpdateActions(3.9f);  // the run timer's 4 s bound the animation
    ASSERT_EQ(Pending(*hero_), 1u);
    EndCycle();
    // With no time passing, the end can only come from the callback and not from the 4 s timer,
    // which stands at 3.9 s.
    hero_->UpdateActions(0.0f);
    EXPECT_EQ(Pending(*hero_), 0u);
    EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute ended", "stop ended"}));
    EXPECT_EQ(hero_->GetImage(), c.imageAfter);
    // The biped outlives the action, so a callback left behind would point to an action that is
    // gone.
    EXPECT_EQ(biped_.cycleCallback, nullptr);
  }
}

TEST_F(HOMActionsAnimationTest, AnImageChangedByOthersEndsTheActionWithoutRestoring) {
  Run("SET_ANIMATION[$hero|walk|PROBE_NOW[ended]]");
  hero_->SetImage("jump");
  // The action finds a name other than walk on the item and gives up. Var2 still runs, but jump
  // must not be overwritten with the earlier hero.png.
  hero_->UpdateActions(0.01f);
  EXPECT_EQ(Pending(*hero_), 0u);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute ended", "stop ended"}));
  EXPECT_EQ(hero_->GetImage(), "jump");
}

TEST_F(HOMActionsAnimationTest, AVideoPlaysOnceUntilItsEndEventAndLetsGoOfIt) {
  FakeTheoraStream stream;
  stream.SetLooping(true);
  FakeItem* screen = Add("screen", "video");
  screen->effectObject = &stream;
  Run("SET_ANIMATION[$screen|intro|PROBE_NOW[ended]]");
  EXPECT_EQ(screen->GetImage(), "intro");
  EXPECT_FALSE(stream.IsLooping());
  ASSERT_EQ(Pending(*screen), 1u);
  ASSERT_EQ(stream.onEnd.ListenerCount(), 1u);
  stream.onEnd.Notify(&stream);
  screen->UpdateActions(0.0f);
  EXPECT_EQ(Pending(*screen), 0u);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute ended", "stop ended"}));
  EXPECT_EQ(screen->GetImage(), "screen.png");
  EXPECT_EQ(stream.onEnd.ListenerCount(), 0u);
}

TEST_F(HOMActionsAnimationTest, ARoomCharactersAnimationEndsTheWaitAndTheOldAnimationComesBack) {
  // The character data is shared by the whole process. It is emptied here so the script below is
  // read, and again at the end so no later test sees this guide.
  cutscene::CharacterData::ResetInstance();
  for (const char* name : {"rest.png", "wave0.png", "wave1.png"}) graphics_.AddImage(name, 64, 64);
  dir_.Write("character/guide.lua",
             "Character = { Idle = { 'Rest' }, Animations = { 'Rest', 'Wave' } }\n"
             "Rest = { Layers = { { Frames = { 'rest.png', 'rest.png', 'rest.png', 'rest.png' } } } }\n"
             "Wave = { Layers = { { Frames = { 'wave0.png', 'wave1.png' } } } }");
  auto owned = std::make_unique<hom::HOMItemCharacter>(room_.get());
  owned->Init("guide", "", 0, 0, 100, 100, 5, "guide");
  hom::HOMItemCharacter* guide = owned.get();
  room_->AddItem(std::move(owned));
  auto* character = static_cast<cutscene::Character*>(guide->GetEffectObject());
  guide->SetImage("Rest");
  Run("SET_ANIMATION[$guide|Wave|PROBE_NOW[ended]]");
  ASSERT_EQ(Pending(*guide), 1u);
  EXPECT_EQ(character->GetCurrentAnimation()->name, "Wave");
  // Update advances the frames and may raise the finished event; UpdateActions then lets the
  // action react to it, hence this order. Wave's two frames take two updates of 0.1 s, so the
  // action is still pending after the first.
  guide->Update(0.1f);
  guide->UpdateActions(0.0f);
  EXPECT_EQ(Pending(*guide), 1u);
  guide->Update(0.1f);
  guide->UpdateActions(0.0f);
  EXPECT_EQ(Pending(*guide), 0u);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute ended", "stop ended"}));
  EXPECT_EQ(guide->GetImage(), "Rest");
  EXPECT_EQ(character->GetCurrentAnimation()->name, "Rest");
  EXPECT_EQ(character->GetEvent(cutscene::Character::kAnimationFinished).ListenerCount(), 0u);
  // Deletes the guide before the shared data it was made from is reset.
  room_.reset();
  cutscene::CharacterData::ResetInstance();
}

TEST_F(HOMActionsAnimationTest, ACharacterPlaysUntilItsAnimationEndsAndLetsGoOfIt) {
  cutscene::Character character(nullptr);
  FakeItem* guide = Add("guide", "character");
  guide->effectObject = &character;
  guide->SetImage("idle");
  Run("SET_ANIMATION[$guide|wave|PROBE_NOW[ended]]");
  EXPECT_EQ(guide->GetImage(), "wave");
  ASSERT_EQ(Pending(*guide), 1u);
  character.OnAnimationFinished();
  guide->UpdateActions(0.0f);
  EXPECT_EQ(Pending(*guide), 0u);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute ended", "stop ended"}));
  EXPECT_EQ(guide->GetImage(), "idle");
  EXPECT_EQ(character.GetEvent(cutscene::Character::kAnimationFinished).ListenerCount(), 0u);
}

TEST_F(HOMActionsAnimationTest, OtherKindsTakeTheImageOrNotAndEndAtOnce) {
  const struct {
    const char* kind;
    const char* imageAfter;
  } cases[] = {{"smoke", "puff"}, {"text", "puff"}, {"sprite", "item.png"}, {"biped", "item.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    FakeItem* item = Add("item", c.kind);  // a biped without its animation object
    Run("CHANGE_ANIMATION[$item|puff]");
    EXPECT_EQ(Pending(*item), 0u);
    EXPECT_EQ(item->GetImage(), c.imageAfter);
    // The items of all cases stay in the same room. Renaming frees the name, so the next $item
    // finds the new one and not this.
    item->SetName("used");
  }
}

TEST_F(HOMActionsMovementTest, TriggerItemRunsVar2OnTheClickAndVar3WhenTheQueueLetsItGo) {
  FakeItem* door = Add("door");
  door->SetActive(true);
  hom::HOMItemQueue& queue = hom::HOMItemQueue::Instance();
  Run("TRIGGER_ITEM[door|PROBE_NOW[yes]|PROBE_NOW[no]]");
  ASSERT_TRUE(queue.IsQueued(door));
  hom::HOMItemRegistry::Instance().OnClicked.Notify(door);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute yes", "stop yes"}));

  ProbeJournal().clear();
  // Leaves no old entry for door, since an item already queued can't be set up for triggering
  // again.
  queue.Clear();
  Run("TRIGGER_ITEM[door|PROBE_NOW[yes]|PROBE_NOW[no]]");
  // Taking door out of the queue without a click is noticed when the room's runner updates next,
  // which then runs var3.
  queue.Remove(door);
  room_->UpdateActions(0.01f);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute no", "stop no"}));
  EXPECT_TRUE(room_->GetActionRunner().GetPending().empty());

  ProbeJournal().clear();
  door->SetActive(false);
  Run("TRIGGER_ITEM[door|PROBE_NOW[yes]|PROBE_NOW[no]]");
  room_->UpdateActions(5.0f);
  EXPECT_TRUE(ProbeJournal().empty());
}

// A runner other than the target's own (here the room's) holds an action on an item the room
// then deletes: the action takes no further step on it and stops at the runner's next update.
TEST_F(HOMActionsMovementTest, AnActionWhoseTargetIsDeletedStopsAtItsRunnersNextUpdate) {
  const struct {
    const char* token;
    std::vector<std::string> journal;
  } cases[] = {
      {"MOVE_ITEM[$door|683|384|2]", {}},
      {"PROBE[door]", {"stop door"}},
  };
  hom::HOMActionRunner& runner = room_->GetActionRunner();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    FakeItem* door = Add("door");
    hom::ActionList built;
    // Built by hand instead of through Run so the action can be given to the room's runner while
    // door remains its target.
    hom::HOMActionFactory::Instance().CreateActions(built, c.token, room_.get(), door);
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(runner.Run(std::move(built.front()), hom::ActionStart::kNow, hom::RoomPresence::kStaying));
    room_->UpdateActions(0.5f);
    ASSERT_EQ(runner.GetPending().size(), 1u);
    ProbeJournal().clear();
    const size_t logged = log_.Lines().size();
    ASSERT_TRUE(room_->RemoveItem(door));
    // The loss is known as soon as the item is deleted, while the action still waits in the
    // runner's list.
    EXPECT_TRUE(runner.GetPending().front()->LostTarget());
    room_->UpdateActions(0.5f);
    EXPECT_TRUE(runner.GetPending().empty());
    EXPECT_EQ(ProbeJournal(), c.journal);
    EXPECT_EQ(log_.Lines().size(), logged);
  }
}

TEST_F(HOMActionsMovementTest, EffectsAreMadeOneOr9999LayersBehindTheTarget) {
  const struct {
    const char* token;
    int layer;
    Vec2 position;
  } cases[] = {
      {"CREATE_EFFECT[$lamp|probe]", 4, Vec2(0.0f, 0.0f)},
      {"CREATE_EFFECT[$lamp|probe|lamp|far]", 5 - 9999, Vec2(0.0f, 0.0f)},
      // At the mouse, which lies at (0, 0) here, less half the lamp's size.
      {"CREATE_EFFECT_CURSOR[$lamp|probe]", 4, Vec2(-0.25f, -0.25f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    const size_t before = room_->GetItems().size();
    Run(c.token);
    room_->Update(0.0f);
    ASSERT_EQ(room_->GetItems().size(), before + 1);
    hom::HOMItem* made = nullptr;
    for (hom::HOMItem* item : room_->GetItems()) {
      // No pointer comes back from the keyword, so the new effect is found by its type and layer:
      // 5 - 1 = 4 without far, 5 - 9999 = -9994 with it.
      if (item->GetTypeName() == "effect" && item->GetLayer() == c.layer) made = item;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetPosition(Placement::kAbsolute).x, c.position.x, 2e-3f);
    EXPECT_NEAR(made->GetPosition(Placement::kAbsolute).y, c.position.y, 2e-3f);
    made->SetLayer(c.layer + 100000);  // told apart from the next case's
  }
}

TEST_F(HOMActionsMovementTest, RoomEffectsStartOnceWithTheirParametersAndStopByName) {
  // The factory outlives the test, so kReplace lets the registration succeed even if fog is
  // already known from another test.
  hom::HOMRoomFXFactory::Instance().Register(
      "fog", [](hom::HOMRoom* room) { return std::make_unique<StillFX>(room); }, hom::HOMRoomFXFactory::Present::kReplace);
  Run("ADD_ROOMFX[fog|thick]");
  hom::HOMRoomFX* fog = room_->FindEffect("fog");
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->GetParams(), "thick");
  Run("ADD_ROOMFX[fog]");
  EXPECT_TRUE(log_.HasMessage(MSG_COMMENT, "hom_actions", "Room effect fog already exists!!!"));
  EXPECT_EQ(room_->FindEffect("fog"), fog);
  Run("REMOVE_ROOMFX[fog|thick]");
  // The stopped effect still exists here, so the pointer may be read, but a search by name already
  // passes it over.
  EXPECT_TRUE(fog->IsFinished());
  EXPECT_EQ(room_->FindEffect("fog"), nullptr);
}

}  // namespace
