// Room transitions: the factory's kinds and pairs, the speed-up click, snapshots, the pan,
// natural pan and cross-fade.

#include "hom/transitions/hom_room_transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition_crossfade.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "tests/hom/transitions/room_transition_fixture.h"

namespace {

using hom::HOMRoomTransition;
using hom::HOMRoomTransitionFactory;

// A creator making halves named "<tag> <room>".
HOMRoomTransitionFactory::Creator MakerTagged(const std::string& tag) {
  // The tag is captured by value, so the creator stays usable after this function returns. Putting
  // the room into the name lets a test read back both which registration made the half and which
  // room it was given, as in "first hall".
  return [tag](const hom::TransitionInfo&, const std::string& room, HOMGameState*) {
    return std::make_unique<gameflow::GameTransition>(tag + " " + room);
  };
}

// Tests the factory through its shared instance rather than a fresh object, so whatever a test
// registers would still be there for the next one if the fixture did not clean up.
class HOMRoomTransitionFactoryTest : public ::testing::Test {
 protected:
  // Drops the kinds the test registered. The framework's own kinds survive this, so tests can run
  // in any order.
  ~HOMRoomTransitionFactoryTest() override { factory_.Clear(); }

  // The outgoing half's name for the record's kind, or "none" when nothing is made.
  std::string MakeFor(const std::string& kind) {
    // Only the kind is filled in; the rest of the record keeps its defaults.
    hom::TransitionInfo record;
    record.CustomTransitionName = kind;
    std::unique_ptr<gameflow::GameTransition> from;
    std::unique_ptr<gameflow::GameTransition> to;
    // A failed Create has to leave both halves null, not just one, so a caller never holds an
    // outgoing half without its partner.
    if (!factory_.Create(record, "hall", "attic", nullptr, &from, &to)) {
      EXPECT_EQ(from, nullptr);
      EXPECT_EQ(to, nullptr);
      return "none";
    }
    // A tagged creator builds both halves the same way, without knowing which is which, so marking
    // the second half and setting the black colour must come from Create itself.
    EXPECT_FALSE(from->IsSecondHalf());
    EXPECT_TRUE(to->IsSecondHalf());
    const gameflow::TransitionColour& colour = to->GetColour();
    EXPECT_EQ(colour.red + colour.green + colour.blue, 0);
    // The outgoing half is made for the first room passed in, so a tagged creator yields "<tag>
    // hall" here. The framework's kinds use the bare kind as their name.
    return from->GetName();
  }

  HOMRoomTransitionFactory& factory_ = HOMRoomTransitionFactory::Instance();
};

TEST_F(HOMRoomTransitionFactoryTest, ATakenKindChangesOnlyWhenReplacedAndAnEmptyKeyIsIgnored) {
  // The three spellings of the key address one entry, since kinds are matched without regard to
  // case. With kNo the second registration is dropped without disturbing the first.
  factory_.Register("probe", MakerTagged("first"), HOMRoomTransitionFactory::Replace::kNo);
  factory_.Register("PROBE", MakerTagged("second"), HOMRoomTransitionFactory::Replace::kNo);
  EXPECT_EQ(MakeFor("Probe"), "first hall");
  factory_.Register("probe", MakerTagged("third"), HOMRoomTransitionFactory::Replace::kYes);
  EXPECT_EQ(MakeFor("probe"), "third hall");
  // Even kYes does not get an empty key in.
  factory_.Register("", MakerTagged("empty"), HOMRoomTransitionFactory::Replace::kYes);
  EXPECT_FALSE(factory_.IsRegistered(""));
}

TEST_F(HOMRoomTransitionFactoryTest, AnUnknownKindOrACreatorThatMakesNothingGivesNoPair) {
  EXPECT_EQ(MakeFor("unknown"), "none");
  // This kind is registered, but its creator returns null. Create must treat that like an unknown
  // kind and report failure instead of handing out an empty pair.
  factory_.Register("broken",
                    [](const hom::TransitionInfo&, const std::string&, HOMGameState*) {
                      return std::unique_ptr<gameflow::GameTransition>();
                    },
                    HOMRoomTransitionFactory::Replace::kNo);
  EXPECT_EQ(MakeFor("broken"), "none");
}

// The framework's kinds are there from the start and stay when the run's kinds are cleared;
// a replaced framework kind comes back.
TEST_F(HOMRoomTransitionFactoryTest, TheFrameworkKindsOutliveAClear) {
  const char* kinds[] = {"crossfade",    "pan_left",     "pan_right",    "pan_up",      "pan_down",
                         "natural_panl", "natural_panr", "natural_panu", "natural_pand"};
  // One framework kind is overridden and one new kind is added, because Clear has to treat them
  // differently: the first gets its built-in creator back, the second disappears.
  factory_.Register("pan_left", MakerTagged("game"), HOMRoomTransitionFactory::Replace::kYes);
  factory_.Register("inkblot", MakerTagged("game"), HOMRoomTransitionFactory::Replace::kNo);
  EXPECT_EQ(MakeFor("pan_left"), "game hall");
  factory_.Clear();
  EXPECT_FALSE(factory_.IsRegistered("inkblot"));
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    // A framework half is named after its kind, so "pan_left" here instead of "game hall" proves
    // that the built-in creator is back in place.
    EXPECT_EQ(MakeFor(kind), kind);
  }
}

// --- the pair and the speed-up click -------------------------------------------------------------

TEST_F(RoomTransitionTest, CreateMakesBlackPartnersWithTheIncomingHalfReversed) {
  hom::TransitionInfo record = Record("pan_left");
  record.Duration = 2.0f;
  Pair pair = Make(record);
  auto* from = dynamic_cast<HOMRoomTransition*>(pair.from.get());
  HOMRoomTransition* to = pair.To();
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  // The halves point at each other, so whichever is destroyed first has to clear the other's
  // pointer. The outgoing half has no from-partner of its own.
  EXPECT_EQ(from->GetToPartner(), to);
  EXPECT_EQ(to->GetFromPartner(), from);
  EXPECT_EQ(from->GetFromPartner(), nullptr);
  EXPECT_FALSE(from->IsSecondHalf());
  EXPECT_TRUE(to->IsSecondHalf());
  EXPECT_EQ(from->GetRoomName(), "hall");
  EXPECT_EQ(to->GetRoomName(), "attic");
  EXPECT_EQ(to->GetName(), "pan_left");
  EXPECT_FLOAT_EQ(to->Motion().duration, 2.0f);
  for (HOMRoomTransition* half : {from, to}) {
    EXPECT_EQ(half->GetColour().red + half->GetColour().green + half->GetColour().blue, 0);
    EXPECT_FALSE(half->RunsDuringPopups());
    EXPECT_FALSE(half->IsEnabled());  // no "SpeedUp" in the record
  }
  // Deleting the outgoing half hands the incoming one the old room and unlinks them.
  pair.from.reset();
  EXPECT_EQ(to->GetFromPartner(), nullptr);
}

// A pair dropped incoming half first (as when a state drops both) leaves the outgoing half
// nothing to tell.
TEST_F(RoomTransitionTest, AnIncomingHalfDeletedFirstIsForgottenByItsPartner) {
  Pair pair = Make(Record("crossfade"));
  pair.to.reset();
  // Cleared after the incoming half is gone, so that only calls caused by deleting the outgoing
  // half would be recorded. With no partner left, it must not take a snapshot.
  calls_.clear();
  pair.from.reset();
  EXPECT_TRUE(calls_.empty());
}

// A release as the mouse manager delivers it: only to a listener that is enabled.
void Click(gameflow::GameTransition* half) {
  // A half that is not a HOMRoomTransition gives null here and the click is dropped.
  auto* listener = dynamic_cast<HOMRoomTransition*>(half);
  if (listener && listener->IsEnabled()) listener->OnButtonUp(input::ButtonState{}, input::PointerState{});
}

TEST_F(RoomTransitionTest, OneClickPerHalfSpeedsItUpToTheRecordsFactor) {
  hom::TransitionInfo record = Record("pan_up");
  record.SpeedUp = 3.0f;
  Pair pair = Make(record);
  Click(pair.to.get());  // the incoming half does not listen before the outgoing one ends
  EXPECT_FLOAT_EQ(pair.to->GetSpeed(), 1.0f);
  Click(pair.from.get());
  EXPECT_FLOAT_EQ(pair.from->GetSpeed(), 3.0f);
  // The speed is put back to 1 so that the next click would show if it still had an effect; it
  // stays at 1 because the first click used up the half's listening.
  pair.from->SetSpeed(1.0f);
  Click(pair.from.get());
  EXPECT_FLOAT_EQ(pair.from->GetSpeed(), 1.0f);
  // Completing the outgoing half is what makes the incoming one start to listen, so the same click
  // that was ignored above now gives 3.
  FinishOutgoing(&pair);
  Click(pair.to.get());
  EXPECT_FLOAT_EQ(pair.to->GetSpeed(), 3.0f);

  // A factor of 1 or below only lets the click stop the listening.
  record.SpeedUp = 0.5f;
  Pair slow = Make(record);
  EXPECT_TRUE(dynamic_cast<HOMRoomTransition*>(slow.from.get())->IsEnabled());
  Click(slow.from.get());
  EXPECT_FLOAT_EQ(slow.from->GetSpeed(), 1.0f);
  EXPECT_FALSE(dynamic_cast<HOMRoomTransition*>(slow.from.get())->IsEnabled());
}

// --- snapshots -----------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, SnapshotsAreTheSmallestPowersOfTwoOverTheWindowWithTheUsedPartMapped) {
  struct Case {
    int width, height;
    uint32_t sideX, sideY;
    float u, v;
  };
  // Each side is rounded up on its own: 1366 × 768 gives 2048 × 1024, with 1366 / 2048 and 768 /
  // 1024 = 0.75 in use. An exact power such as 1024 × 512 is not enlarged, and a one-pixel window
  // still gets a side of 2, so half of it is used.
  const Case cases[] = {{1000, 800, 1024, 1024, 1000.0f / 1024.0f, 800.0f / 1024.0f},
                        {1366, 768, 2048, 1024, 1366.0f / 2048.0f, 0.75f},
                        {1024, 512, 1024, 512, 1.0f, 1.0f},
                        {1, 1, 2, 2, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.sideX) + "x" + std::to_string(c.sideY);
    SCOPED_TRACE(size);
    graphics_.SetScreenSize(c.width, c.height);
    hom::TransitionSnapshot snapshot;
    ASSERT_TRUE(snapshot.Acquire(32, "Test", 7));
    EXPECT_EQ(pool_->lastAcquire, size + "x32 hom_room_transition Test 7");
    // The cache is given the size just requested before the used part is read, so that the
    // fractions refer to a picture of the right size.
    cache_.Create(c.sideX, c.sideY, 32);
    EXPECT_FLOAT_EQ(snapshot.UsedPart().x, c.u);
    EXPECT_FLOAT_EQ(snapshot.UsedPart().y, c.v);
  }
}

// Without a render target every kind ends at once and draws nothing; the room change goes on.
TEST_F(RoomTransitionTest, WithoutAnImageCacheEveryKindEndsAtOnce) {
  // The pool now has nothing to lend, so each Acquire comes back without a picture.
  pool_->lent = nullptr;
  for (const char* kind : {"pan_left", "natural_pand", "crossfade", "sweep_right", "swirl", "vortex", "book_reverse"}) {
    SCOPED_TRACE(kind);
    // The kinds that can show a picture get one that loads elsewhere in these tests, so the empty
    // draw list below also shows that no overlay is drawn alone.
    Pair pair = Make(Record(kind, "ui/frame.png"));
    FinishOutgoing(&pair);
    // No time passes in this update, so the half can only be finished because it has no snapshot,
    // not because its motion ran out.
    pair.to->Update(0.0f);
    EXPECT_TRUE(pair.to->IsFinished());
    graphics_.Clear();
    pair.to->Render();
    EXPECT_TRUE(graphics_.Draws().empty());
  }
}

// --- pan -----------------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, PanLeftSlidesTheOldRoomTheStretchedDoorAndTheNewRoomTogether) {
  Pair pair = Make(Record("pan_left", "ui/door.png"));
  EXPECT_FALSE(pair.from->DrawsSceneUnder());
  EXPECT_TRUE(pair.from->AllowsStateUpdate());
  pair.from->Update(0.01f);
  EXPECT_TRUE(pair.from->IsFinished());  // the outgoing pan shows nothing
  EXPECT_EQ(Count("Acquire"), 0);

  FinishOutgoing(&pair);
  EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionPan::OnFromCompleted");
  // The picture is cleared to opaque black before the room is drawn into it, and the drawing stays
  // between begin and end.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear FF000000", "begin", "room hall 0.00 0.00 1.00", "end"}));
  const auto* pan = dynamic_cast<hom::HOMGameTransitionPan*>(pair.to.get());
  // Sizes are fractions of the screen. The door is stretched to the full height, 1.0, which makes
  // it 0.6 wide, and that width becomes the gap between the two rooms.
  EXPECT_NEAR(pan->GetSprite().GetSize().x, 0.6f, 1e-5f);
  EXPECT_NEAR(pan->GetSprite().GetSize().y, 1.0f, 1e-5f);
  EXPECT_NEAR(pan->GetGap().x, 0.6f, 1e-5f);

  room_.SetName("attic");
  calls_.clear();
  pair.to->Update(0.0f);  // the new room is drawn into its own snapshot every tick
  EXPECT_EQ(Count("room attic 0.00 0.00 1.00"), 1);
  EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionPan::Tick");

  struct Step {
    float q;
    float oldX, doorX, newX;
  };
  // The strip travels one screen plus the gap, 1.6 in all. At q = 0.5 the old room is at −0.8, the
  // door one screen further at 0.2 and the new room at −0.8 + 1.6 = 0.8, so the three stay edge to
  // edge.
  for (const Step& s : {Step{0.0f, 0.0f, 1.0f, 1.6f}, Step{0.5f, -0.8f, 0.2f, 0.8f}, Step{1.0f, -1.6f, -0.6f, 0.0f}}) {
    SCOPED_TRACE(s.q);
    SetMotion(pair.to.get(), s.q);
    graphics_.Clear();
    pair.to->Render();
    ASSERT_EQ(graphics_.Draws().size(), 3u);
    EXPECT_NEAR(Corner(graphics_.Draws()[0]).x, s.oldX, 0.002f);
    EXPECT_EQ(graphics_.Draws()[1].texture, "ui/door.png");
    EXPECT_NEAR(Corner(graphics_.Draws()[1]).x, s.doorX, 0.002f);
    EXPECT_NEAR(Corner(graphics_.Draws()[2]).x, s.newX, 0.002f);
    for (const auto& draw : graphics_.Draws()) EXPECT_NEAR(Corner(draw).y, 0.0f, 0.002f);
  }
}

TEST_F(RoomTransitionTest, PanDownWithoutAPictureMovesTheOldRoomDownAndTheNewInFromAbove) {
  Pair pair = Make(Record("pan_down", "ui/missing.png"));
  FinishOutgoing(&pair);
  pair.to->Update(0.0f);
  const auto* pan = dynamic_cast<hom::HOMGameTransitionPan*>(pair.to.get());
  // A picture that does not load leaves no gap, so the rooms touch and the travel is exactly one
  // screen.
  EXPECT_EQ(pan->GetGap().x + pan->GetGap().y, 0.0f);
  for (float q : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(q);
    SetMotion(pair.to.get(), q);
    graphics_.Clear();
    pair.to->Render();
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    // At q = 0.25 the old room's top is at 0.25 and the new room's at −0.75: one screen apart
    // throughout, with the new room's lower edge on the old room's upper one.
    EXPECT_NEAR(Corner(graphics_.Draws()[0]).y, q, 0.002f);
    EXPECT_NEAR(Corner(graphics_.Draws()[1]).y, q - 1.0f, 0.002f);
    EXPECT_NEAR(Corner(graphics_.Draws()[1]).x, 0.0f, 0.002f);
  }
}

// The eased pan: y = sin((1 − x)² × a quarter turn), e.g. sin(π / 8) at the middle.
TEST_F(RoomTransitionTest, TheNaturalPanEasesInAndOut) {
  Pair pair = Make(Record("natural_panr"));
  struct Step {
    float q, y;
  };
  // At q = 0.5 the square is 0.25, a quarter of a quarter turn, and its sine is 0.3827. The ends
  // give sin(π / 2) = 1 and sin(0) = 0.
  for (const Step& s : {Step{0.0f, 1.0f}, Step{0.5f, 0.3826834f}, Step{1.0f, 0.0f}}) {
    SCOPED_TRACE(s.q);
    SetMotion(pair.from.get(), s.q);
    SetMotion(pair.to.get(), s.q);
    // The two halves report opposite values: the outgoing one climbs from 0 to 1 while the
    // incoming one falls from 1 to 0.
    EXPECT_NEAR(pair.from->GetProgress(), 1.0f - s.y, 1e-5f);
    EXPECT_NEAR(pair.to->GetProgress(), s.y, 1e-5f);
  }
  // It starts gently: a tenth of the way in, the incoming pan has gone less than half as far as
  // a linear one.
  SetMotion(pair.to.get(), 0.1f);
  // (1 − 0.1)² = 0.81, and sin(0.81 × 1.570795) is about 0.956, so the pan has covered about 0.044
  // where a linear one would have covered 0.1.
  EXPECT_NEAR(1.0f - pair.to->GetProgress(), 1.0f - std::sin(0.81f * 1.570795f), 1e-5f);
  EXPECT_LT(1.0f - pair.to->GetProgress(), 0.05f);
}

// --- cross-fade ----------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, TheCrossfadeTakesAShortOutgoingHalfAndThreeSecondsInIgnoringDuration) {
  hom::TransitionInfo record = Record("crossfade");
  record.Duration = 2.0f;
  Pair pair = Make(record);
  EXPECT_FALSE(pair.to->AllowsStateUpdate());
  EXPECT_TRUE(pair.to->DrawsSceneUnder());
  int frames = 0;
  // The cap keeps a half that does not finish from hanging the test. It also lies below the 200
  // frames that the record's two seconds would need, so obeying Duration would show up as 100.
  while (!pair.from->IsFinished() && frames < 100) {
    pair.from->Update(0.01f);
    ++frames;
  }
  // About 20 frames of 0.01 make 0.2 seconds; the tolerance of one frame allows for rounding in
  // the summed steps.
  EXPECT_NEAR(frames, 20, 1);
  graphics_.Clear();
  pair.from->Render();
  EXPECT_TRUE(graphics_.Draws().empty());
  FinishOutgoing(&pair);
  EXPECT_FLOAT_EQ(pair.to->Motion().duration, 3.0f);
  // The full three seconds are still left, so the incoming motion has not used up any time while
  // the outgoing half ran.
  EXPECT_FLOAT_EQ(pair.to->Motion().remaining, 3.0f);
}

// At 1366 × 768 the old scene's picture is 2048 × 1024 and its used part covers the whole
// screen: a fixed 1024 × 1024 picture would leave the right quarter of the old room out.
TEST_F(RoomTransitionTest, TheCrossfadeShowsTheWholeOldSceneOnAWideWindow) {
  graphics_.SetScreenSize(1366, 768);
  cache_.Create(2048, 1024, 32);
  Pair pair = Make(Record("crossfade", "ui/frame.png"));
  FinishOutgoing(&pair);
  EXPECT_EQ(LastAcquire(), "2048x1024x32 hom_room_transition HOMGameTransitionCrossfade::OnFromCompleted");
  // Unlike the pan, which draws the room itself, the cross-fade records "content", a single
  // capture on opaque black.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear FF000000", "begin", "content", "end"}));

  struct Step {
    float q;
    uint32_t sceneAlpha, spriteAlpha;
  };
  // The old scene fades linearly: 255 × (1 − 0.5) = 127.5 and 255 × 0.25 = 63.75, cut to 127 and
  // 63. The overlay starts invisible, matches the scene at the middle and fades out with it, so it
  // does not pop in or out.
  for (const Step& s : {Step{0.0f, 255, 0}, Step{0.5f, 127, 127}, Step{0.75f, 63, 63}}) {
    SCOPED_TRACE(s.q);
    SetMotion(pair.to.get(), s.q);
    graphics_.Clear();
    pair.to->Render();
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    const RecordingGraphics::Draw& scene = graphics_.Draws()[0];
    EXPECT_NEAR(Corner(scene).x, 0.0f, 0.002f);
    float right = 0.0f;
    // The rightmost vertex, in pixels, has to reach the window's edge, while the texture stops at
    // 1366 / 2048 so that the unused part of the picture is not stretched into view.
    for (const ScreenVertex& v : scene.vertices) right = std::max(right, v.x);
    EXPECT_NEAR(right, 1366.0f, 1.0f);
    EXPECT_NEAR(FarUV(scene).x, 1366.0f / 2048.0f, 1e-4f);
    EXPECT_NEAR(FarUV(scene).y, 0.75f, 1e-4f);
    EXPECT_NEAR(Alpha(scene), s.sceneAlpha, 1u);
    EXPECT_EQ(graphics_.Draws()[1].texture, "ui/frame.png");
    EXPECT_NEAR(Alpha(graphics_.Draws()[1]), s.spriteAlpha, 1u);
  }
}

TEST_F(RoomTransitionTest, ACrossfadeWhosePictureDoesNotLoadFadesWithoutOverlay) {
  Pair pair = Make(Record("crossfade", "ui/missing.png"));
  FinishOutgoing(&pair);
  // The failed load leaves a null sprite, which Render has to skip: only the old scene is drawn,
  // and the fade itself still runs.
  EXPECT_EQ(dynamic_cast<hom::HOMGameTransitionCrossfade*>(pair.to.get())->GetSprite(), nullptr);
  graphics_.Clear();
  pair.to->Render();
  EXPECT_EQ(graphics_.Draws().size(), 1u);
}

}  // namespace
