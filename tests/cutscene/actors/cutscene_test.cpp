// The actor cutscene: loading and its failures, frames one per update, delays, moves, the end of
// a frame (events, custom actions, deletion), the drawing order and the decal actor.
#include "cutscene/actors/cutscene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_actor.h"
#include "tests/support/fake_clock.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

// The custom actions heard, as "action>target@actor".
struct HeardCustomActions {
  std::vector<std::string> calls;
};

void HearCustomAction(const std::string& action, const std::string& target, cutscene::CutsceneActor* actor,
                      void* userData) {
  static_cast<HeardCustomActions*>(userData)->calls.push_back(action + ">" + target + "@" + actor->name);
}

class ActorCutsceneTest : public ::testing::Test {
 protected:
  ActorCutsceneTest() : timer_(clock_) {
    timer_.SetSmoothing(0.0f);
    cutscene::ActorCutscene::UseFrameTimer(&timer_);
    scene_.SetCustomActionCallback(&HearCustomAction, &heard_);
  }
  ~ActorCutsceneTest() override { cutscene::ActorCutscene::UseFrameTimer(nullptr); }

  // Writes the file "cutscenes/<name>.lua" with the cutscene table listing the actors and the
  // actor tables, and loads it.
  bool Load(const std::string& actorNames, const std::string& actorTables) {
    data_.Write("cutscenes/test.lua", "Cutscene = { Music = 'theme', NextCutscene = 'after', Actors = {" +
                                          actorNames + "} }\n" + actorTables);
    return scene_.Load("cutscenes/test.lua");
  }
  // One frame of the frame timer, 1/16 s long (a length floats hold exactly).
  void Tick() {
    clock_.now += kTick;
    timer_.Update();
    scene_.Update(kTick);
  }
  // Ticks until a custom action is heard; the number of ticks, or -1 after 100.
  int TicksUntilHeard() {
    const size_t before = heard_.calls.size();
    for (int ticks = 1; ticks <= 100; ++ticks) {
      Tick();
      if (heard_.calls.size() > before) return ticks;
    }
    return -1;
  }
  cutscene::Actor& Visual(const char* name) { return *scene_.FindActor(name)->visual; }

  static constexpr float kTick = 0.0625f;
  RecordingGraphics graphics_{1024, 512};
  DataFolder data_;
  ScopedFakeActorKind kind_{"probe"};
  FakeClock clock_;
  FrameTimer timer_;
  HeardCustomActions heard_;
  cutscene::ActorCutscene scene_;
};

TEST_F(ActorCutsceneTest, EachLoadFailureLogsItsLineAndTheRemainingActorsStillPlay) {
  const struct {
    const char* source;
    const char* line;
  } files[] = {
      {"Cutscene = {", "Unable to load cutscene data cutscenes/test.lua!"},
      {"Other = {}", "Unable to parse cutscene data cutscenes/test.lua!"},
      {"Cutscene = { Music = 'x' }", "Unable to parse actor data cutscenes/test.lua!"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.source);
    data_.Write("cutscenes/test.lua", file.source);
    LogCapture log;
    EXPECT_FALSE(scene_.Load("cutscenes/test.lua"));
    EXPECT_TRUE(log.Contains(MSG_ERROR, file.line));
  }
  EXPECT_FALSE(scene_.Load("cutscenes/absent.lua"));

  LogCapture log;
  ASSERT_TRUE(Load("'Empty', 'Ghost', 'Keeper', 7, 'NotATable'",
                   "Empty = { Type = 'probe' }\n"
                   "Ghost = { Type = 'nosuchkind', Frames = {} }\n"
                   "Keeper = { Type = 'PROBE', FromData = 'keeper', Frames = { { CustomAction = 'A' }, 5 } }\n"
                   "NotATable = 'x'\n"));
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Actor contains no frames! Unable to load Empty"));
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Invalid Type/FromData: Unable to load actor Ghost"));
  ASSERT_EQ(scene_.GetActors().size(), 1u);
  const cutscene::CutsceneActor& keeper = *scene_.GetActors()[0];
  EXPECT_EQ(keeper.name, "Keeper");
  EXPECT_EQ(keeper.visual->GetName(), "Keeper");
  EXPECT_EQ(keeper.visual->GetOwner(), &scene_);
  EXPECT_EQ(keeper.frames.size(), 1u) << "the number among the frames is skipped";
  EXPECT_EQ(kind_.log.shown, std::vector<std::string>{"keeper"});
  EXPECT_EQ(scene_.GetMusic(), "theme");
  EXPECT_EQ(scene_.GetNextCutscene(), "after");
  Tick();
  EXPECT_EQ(heard_.calls, std::vector<std::string>{"A>@Keeper"});

  // A name leaving the game folder is refused.
  LogCapture refused;
  EXPECT_FALSE(scene_.Load("../secret.lua"));
  EXPECT_TRUE(refused.Contains("Refusing to read"));
  EXPECT_TRUE(scene_.GetActors().empty());
}

TEST_F(ActorCutsceneTest, FramesAdvanceOnePerActorPerUpdateAndTheEndStays) {
  ASSERT_TRUE(Load("'One', 'Two'",
                   "One = { Type = 'probe', Frames = { { CustomAction = 'a1' }, { CustomAction = 'a2', "
                   "CustomTarget = 'room' } } }\n"
                   "Two = { Type = 'probe', Frames = { { CustomAction = 'b1' } } }\n"));
  Tick();
  // The actors run from the last to the first.
  EXPECT_EQ(heard_.calls, (std::vector<std::string>{"b1>@Two", "a1>@One"}));
  EXPECT_FALSE(scene_.IsFinished());
  Tick();
  EXPECT_EQ(heard_.calls.back(), "a2>room@One");
  EXPECT_FALSE(scene_.IsFinished());
  Tick();
  EXPECT_TRUE(scene_.IsFinished());
  EXPECT_EQ(heard_.calls.size(), 3u);

  // Without actors it is finished after its first update, for good.
  ASSERT_TRUE(Load("", ""));
  EXPECT_FALSE(scene_.IsFinished());
  Tick();
  Tick();
  EXPECT_TRUE(scene_.IsFinished());
}

TEST_F(ActorCutsceneTest, MovesTakeTheirDurationAndWaypointsAndZeroPointsAreNotPositions) {
  // The screen is 1024 × 512 pixels; every move ends with the custom action "end".
  const struct {
    const char* frame;
    int ticks;    // until the frame ends
    Vec2 at;      // the actor's position then
  } cases[] = {
      // Duration wins over MoveSpeed: 2 s are 32 ticks, and the end shows in the 33rd.
      {"From = {128, 64}, To = {640, 64}, Duration = 2, MoveSpeed = 5", 33, Vec2(0.625f, 0.125f)},
      // No Duration and no speed: one second.
      {"From = {128, 64}, To = {640, 64}, MoveSpeed = 0", 17, Vec2(0.625f, 0.125f)},
      // Distance 0.5 at 0.25 per second.
      {"From = {128, 64}, To = {640, 64}, MoveSpeed = 0.25", 33, Vec2(0.625f, 0.125f)},
      // {0, 0} is no position: the actor starts where the previous case left it.
      {"From = {0, 0}, To = {640, 256}, Duration = 1", 17, Vec2(0.625f, 0.5f)},
      // A waypoint index has no position: no jump to the corner, and no move.
      {"From = 3, To = 4, Duration = 1", 1, Vec2(0.625f, 0.5f)},
  };
  std::string frames;
  for (const auto& c : cases) frames += std::string("{ CustomAction = 'end', ") + c.frame + " },";
  LogCapture log;
  ASSERT_TRUE(Load("'Walker'", "Walker = { Type = 'probe', Frames = {" + frames + "} }"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(TicksUntilHeard(), c.ticks);
    EXPECT_NEAR(Visual("Walker").GetPos().x, c.at.x, 1e-5f);
    EXPECT_NEAR(Visual("Walker").GetPos().y, c.at.y, 1e-5f);
  }
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Walker names waypoint 3"));
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Walker names waypoint 4"));
}

TEST_F(ActorCutsceneTest, TheLastStepOfAMoveStaysWithoutASnapToItsEnd) {
  ASSERT_TRUE(Load("'Walker'",
                   "Walker = { Type = 'probe', Frames = { { From = {128, 128}, To = {1024, 128}, Duration = 0.3, "
                   "CustomAction = 'end' } } }"));
  // Steps of 1/16 s over 0.3 s: the last one inside the move is at 0.25 s.
  EXPECT_EQ(TicksUntilHeard(), 5);
  EXPECT_NEAR(Visual("Walker").GetPos().x, 0.125f + 0.875f * (0.25f / 0.3f), 1e-5f);
}

TEST_F(ActorCutsceneTest, DelaysCountFromTheEventAndTheFirstTriggerIsRecorded) {
  // Both Caller and Echo trigger "go"; Listener waits for it and one more second.
  ASSERT_TRUE(Load("'Listener', 'Echo', 'Caller'",
                   "Listener = { Type = 'probe', Frames = { { DelayEvent = 'go', DelayTime = 1, CustomAction = 'L' } } }\n"
                   "Echo = { Type = 'probe', Frames = { { DelayTime = 0.5, TriggerEvent = 'go' } } }\n"
                   "Caller = { Type = 'probe', Frames = { { DelayTime = 0.25, TriggerEvent = 'go' } } }\n"));
  EXPECT_FALSE(scene_.FindActor("Listener")->started);
  // Caller triggers at the 4th tick; the Listener counts that tick and 15 more.
  EXPECT_EQ(TicksUntilHeard(), 19);
  EXPECT_EQ(scene_.GetEventTrigger("GO"), scene_.FindActor("Caller"));
  EXPECT_EQ(scene_.GetEventTrigger("stop"), nullptr);
}

TEST_F(ActorCutsceneTest, AnAnimationDelayWaitsForTheVisualsLastFrame) {
  ASSERT_TRUE(Load("'Dancer'",
                   "Dancer = { Type = 'probe', Frames = { { DelayAnimation = true, SetAnimation = 'bow', Flip = true, "
                   "CustomAction = 'bowed' } } }"));
  auto& dancer = static_cast<FakeActor&>(Visual("Dancer"));
  dancer.SetFrames(2, 5);
  Tick();
  EXPECT_TRUE(heard_.calls.empty());
  EXPECT_TRUE(kind_.log.animations.empty());
  dancer.SetFrames(4, 5);
  Tick();
  EXPECT_EQ(heard_.calls, std::vector<std::string>{"bowed>@Dancer"});
  EXPECT_EQ(kind_.log.animations, std::vector<std::string>{"bow"});
  EXPECT_TRUE(dancer.IsFlipped());
}

TEST_F(ActorCutsceneTest, DrawingFollowsSortKeysStablyAndDeletedOrWaitingActorsStayOut) {
  ASSERT_TRUE(Load("'Back', 'Middle', 'Front', 'Late', 'Room'",
                   "Back = { Type = 'probe', Frames = { {}, { To = {500, 250}, Duration = 1, SetSort = 1000000 } } }\n"
                   "Middle = { Type = 'probe', Frames = { {}, { ToDelete = true }, {} } }\n"
                   "Front = { Type = 'probe', Frames = { {} } }\n"
                   "Late = { Type = 'probe', Frames = { { DelayEvent = 'never' } } }\n"
                   "Room = { Type = 'probe', FromData = 'external', Frames = { {} } }\n"));
  // By default the keys follow the creation order.
  EXPECT_LT(Visual("Back").GetSortKey(), Visual("Middle").GetSortKey());
  Tick();
  scene_.Render(Vec2(0.0f, 0.0f), 1.0f);
  // The waiting actor is not drawn; the one that updates itself is neither updated nor drawn.
  EXPECT_EQ(kind_.log.rendered, (std::vector<std::string>{"Back", "Middle", "Front"}));
  EXPECT_FLOAT_EQ(kind_.log.updated, 4 * kTick);

  // Equal keys keep their order: Front and Middle get Back's key.
  Visual("Front").SetSortKey(Visual("Back").GetSortKey());
  Visual("Middle").SetSortKey(Visual("Back").GetSortKey());
  kind_.log.rendered.clear();
  scene_.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(kind_.log.rendered, (std::vector<std::string>{"Back", "Middle", "Front"}));

  // Back's move applies its sort key while it moves; Middle's deletion ends its drawing and its
  // updates, and its last frame never runs.
  Tick();
  kind_.log.rendered.clear();
  kind_.log.updated = 0.0f;
  scene_.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Visual("Back").GetSortKey(), 1000000.0f);
  EXPECT_EQ(kind_.log.rendered, (std::vector<std::string>{"Front", "Back"}));
  Tick();
  EXPECT_FLOAT_EQ(kind_.log.updated, 3 * kTick);
  EXPECT_EQ(scene_.FindActor("Middle")->frameIndex, 2u);
  EXPECT_FALSE(scene_.IsFinished()) << "Late waits for an event that never comes";
}

TEST_F(ActorCutsceneTest, TheCutsceneDeletesEveryActorItMadeWithItself) {
  {
    cutscene::ActorCutscene scene;
    data_.Write("cutscenes/two.lua",
                "Cutscene = { Actors = { 'A', 'B' } }\nA = { Type = 'probe', Frames = {} }\n"
                "B = { Type = 'probe', FromData = 'external', Frames = {} }\n");
    ASSERT_TRUE(scene.Load("cutscenes/two.lua"));
    EXPECT_TRUE(scene.FindActor("b")->updatesItself);
    EXPECT_EQ(kind_.log.deleted, 0);
  }
  // The handle of what updates itself goes too: what it stands for is its owner's.
  EXPECT_EQ(kind_.log.deleted, 2);
}

TEST(ActorFactoryTest, TheLibrarysKindsComeWithTheFactoryAndAFirstRegistrationStays) {
  cutscene::ActorFactory& factory = cutscene::ActorFactory::Instance();
  const struct {
    const char* kind;
    int number;
  } kinds[] = {{"character", 0}, {"BIPED", 1}, {"decal", 2}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    std::unique_ptr<cutscene::Actor> actor(factory.Create(k.kind, nullptr));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetKind(), k.number);
  }
  ScopedFakeActorKind probe("probe");
  factory.Register([](cutscene::ActorCutscene*) -> cutscene::Actor* { return nullptr; }, "probe");
  std::unique_ptr<cutscene::Actor> kept(factory.Create("probe", nullptr));
  EXPECT_NE(kept, nullptr);
  // Each actor's default key is one more than the one made before it.
  std::unique_ptr<cutscene::Actor> next(factory.Create("decal", nullptr));
  EXPECT_FLOAT_EQ(next->GetSortKey(), kept->GetSortKey() + 1.0f);
}

TEST(DecalActorTest, DrawsItsPictureAtNativeSizeTimesItsScaleAndEndsWithIt) {
  RecordingGraphics graphics(1024, 512);
  graphics.AddImage("seal.png", 128, 64);
  cutscene::DecalActor decal(nullptr);
  decal.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty()) << "nothing without a picture";

  decal.SetCharacter("seal.png");
  decal.SetPos(Vec2(0.5f, 0.5f));
  decal.SetScale(2.0f);
  decal.Render(Vec2(0.25f, 0.0f), 0.5f);
  ASSERT_EQ(graphics.Draws().size(), 1u);
  EXPECT_NEAR(decal.GetSize().x, 0.125f, 1e-6f);
  EXPECT_NEAR(decal.GetSprite().GetSize().y, 0.125f, 1e-6f) << "native 0.125 × view 0.5 × actor 2";
  EXPECT_NEAR(decal.GetSprite().GetPosition().x, 0.125f, 1e-6f);
  EXPECT_NEAR(decal.GetSprite().GetPosition().y, 0.25f, 1e-6f);
}

}  // namespace
