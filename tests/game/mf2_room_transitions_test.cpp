// The game's ink-blot room transition over a room of two items: how long it runs, its fade, its
// blots placed at their delays (later-queued first) with their particles, its videos made at
// their delays and handed back with it, clicks that change nothing, and pairs or records that
// give it nothing to show.
#include "game/mf2_room_transitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_data.h"
#include "tests/hom/transitions/room_transition_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/log_capture.h"
#include "vfx/run_state.h"

namespace {

// Steps of a quarter second add up exactly.
constexpr float kStep = 0.25f;

// The ink-blot kind registered as the game registers it, over the room "hall" holding the door
// (at (0.2, 0.3), 0.1 × 0.2) and the window (at (0.6, 0.1), 0.2 × 0.2, scale 2); the blot
// picture "blot.png", the particles "effects/fire.p2d" and the fake video kind. The ink-blot
// table is written by each test before the incoming half takes it.
class MF2InkblotTest : public RoomTransitionTest {
 protected:
  // Game data is reset first so that the ink-blot table is read from this test's own file. The
  // pictures are added before the particle file that names one of them.
  MF2InkblotTest() {
    ResetGameData();
    graphics_.AddImage("blot.png", 100, 80);
    graphics_.AddImage("spark.png", 32, 32);
    data_.Write("effects/fire.p2d", "Part2D = { { Image = 'spark.png', MaxC = 20, GenRate = 0.01, "
                                    "Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } } }");
    hom::HOMRoomTransitionFactory::Instance().Register(MF2RoomTransitionInkblot::kKind, &MF2RoomTransitionInkblot::Make,
                                                       hom::HOMRoomTransitionFactory::Replace::kYes);
    AddItem("door", Vec2(0.2f, 0.3f), Vec2(0.1f, 0.2f), 1.0f);
    AddItem("window", Vec2(0.6f, 0.1f), Vec2(0.2f, 0.2f), 2.0f);
  }
  // The factory, the game data and the effects state outlive a single test, so each is emptied
  // here for the next one.
  ~MF2InkblotTest() override {
    hom::HOMRoomTransitionFactory::Instance().Clear();
    ResetGameData();
    vfx::ResetVfxState();
  }

  void AddItem(const std::string& name, const Vec2& position, const Vec2& size, float scale) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->SetName(name);
    item->SetPositionUnrecorded(position, hom::Placement::kAbsolute);
    item->SetSize(size);
    item->SetScale(scale);
    room_.AddItem(std::move(item));
  }
  // This replaces the whole file. A test that writes a second table calls ResetGameData first, so
  // that the new text is read and not the records already loaded.
  void WriteTable(const std::string& records) const {
    data_.Write(MF2InkblotTransitionData::kFile, "InkblotTransition = { " + records + " }");
  }
  // The incoming half of the pair "hall" to "attic" whose IntermediateSprite names the record,
  // after the outgoing half has gone.
  std::unique_ptr<gameflow::GameTransition> Incoming(const std::string& recordName, float speedUp = -1.0f) {
    hom::TransitionInfo record = Record(MF2RoomTransitionInkblot::kKind, recordName);
    record.RoomFrom = "hall";
    record.RoomTo = "attic";
    record.SpeedUp = speedUp;
    Pair pair = Make(record);
    // The outgoing half has no motion of its own: one short update is enough to finish it.
    pair.from->Update(0.01f);
    EXPECT_TRUE(pair.from->IsFinished());
    FinishOutgoing(&pair);
    // The caller becomes the only owner of the incoming half; the rest of the pair ends with this
    // function.
    return std::move(pair.to);
  }
  // A cast to a reference throws when the half is of another kind, so a wrong kind fails the test
  // at once.
  static MF2RoomTransitionInkblot& Ink(const std::unique_ptr<gameflow::GameTransition>& half) {
    return dynamic_cast<MF2RoomTransitionInkblot&>(*half);
  }
  // The list belongs to the splash inside the transition, so the reference is good only while the
  // half lives.
  static const std::vector<std::unique_ptr<vfx::VFXSplashPrimitive>>& Blots(
      const std::unique_ptr<gameflow::GameTransition>& half) {
    return Ink(half).GetSplash()->GetPrimitives();
  }

  DataFolder data_;
  LogCapture log_;
};

// A blot counts with its delay plus its time. In the second case 1 + 1.5 = 2.5 beats the duration
// of 1; in the third the background video's delay of 4 beats both the duration and the blot.
TEST_F(MF2InkblotTest, TheMotionLastsTheLongestOfTheDelaysBlotsAndDuration) {
  const struct {
    const char* record;
    float total;
  } cases[] = {
      {"Name = 'n', Duration = 3, VideoDelay = 0.5, VideoBgDelay = 1, FadeDelay = 2, "
       "Inkblots = { { Item = 'door', Time = 1, Delay = 0.5 } }",
       3.0f},
      {"Name = 'n', Duration = 1, FadeDelay = 0.5, Inkblots = { { Item = 'door', Time = 1.5, Delay = 1 } }", 2.5f},
      {"Name = 'n', Duration = 0.5, VideoBgDelay = 4, Inkblots = { { Item = 'door', Time = 0.5 } }", 4.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // All the cases use the record name "n", so without the reset an earlier record could answer
    // for a later one.
    ResetGameData();
    WriteTable(std::string("{ ") + c.record + " }");
    auto to = Incoming("n");
    EXPECT_FLOAT_EQ(Ink(to).GetTotalTime(), c.total);
    EXPECT_FLOAT_EQ(to->Motion().duration, c.total);
    EXPECT_FLOAT_EQ(to->Motion().remaining, c.total);
  }
  // Run to its end, the first case's length exactly: 3 s of motion, then the hold.
  ResetGameData();
  WriteTable("{ Name = 'n', Duration = 3, Inkblots = { { Item = 'door', Time = 1 } } }");
  auto to = Incoming("n");
  float elapsed = 0.0f;
  // After twelve steps exactly 0 s remain, which does not yet count as done; the thirteenth step
  // ends it at 3.25 s. The limit of 10 s keeps a motion that never ends from hanging the test.
  while (!to->Motion().IsDone() && elapsed < 10.0f) {
    to->Update(kStep);
    elapsed += kStep;
  }
  EXPECT_FLOAT_EQ(elapsed, 3.0f + kStep) << "the motion ends in the step after its 3 s";
}

// After the delay the alpha is the time left over the length of the fade: at 1.5 s that is (3 -
// 1.5) / (3 - 1) = 0.75.
TEST_F(MF2InkblotTest, ThePictureStaysWholeUntilTheFadeDelayThenFadesLinearlyToTheEnd) {
  WriteTable("{ Name = 'fade', Duration = 3, FadeDelay = 1, Inkblots = { { Item = 'door', Time = 1 } } }");
  auto to = Incoming("fade");
  MF2RoomTransitionInkblot& ink = Ink(to);
  const struct {
    float at;
    float alpha;
  } steps[] = {{0.25f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.75f}, {2.0f, 0.5f}, {2.5f, 0.25f}, {3.0f, 0.0f}, {3.25f, 0.0f}};
  float elapsed = 0.0f;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    while (elapsed < step.at) {
      to->Update(kStep);
      elapsed += kStep;
    }
    EXPECT_NEAR(ink.GetSnapshotAlpha(), step.alpha, 1e-5f);
    // The scene below is needed only once the picture is no longer whole. At 1 s, the moment the
    // delay ends, the alpha is still 1 and nothing is drawn under it.
    EXPECT_EQ(to->DrawsSceneUnder(), step.alpha < 1.0f);
  }
}

TEST_F(MF2InkblotTest, AFadeDelayAtOrPastTheEndNeverFades) {
  // The delay equal to the duration is the edge case: it leaves a fade of no length, which must
  // not change the alpha.
  for (const char* fadeDelay : {"3", "5"}) {
    SCOPED_TRACE(fadeDelay);
    ResetGameData();
    WriteTable(std::string("{ Name = 'late', Duration = 3, FadeDelay = ") + fadeDelay +
               ", Inkblots = { { Item = 'door', Time = 1 } } }");
    auto to = Incoming("late");
    for (int i = 0; i < 40 && !to->IsFinished(); ++i) {
      to->Update(kStep);
      EXPECT_FLOAT_EQ(Ink(to).GetSnapshotAlpha(), 1.0f) << "step " << i;
    }
    // The loop also stops after 40 steps, so this tells a finished transition from one that merely
    // ran out of steps.
    EXPECT_TRUE(to->IsFinished());
    EXPECT_FALSE(to->DrawsSceneUnder());
  }
}

TEST_F(MF2InkblotTest, BlotsLandAtTheirItemsWhenTheirDelaysRunOutTheLaterQueuedFirst) {
  WriteTable(R"({ Name = 'blots', Duration = 2, Inkblots = {
    { Item = 'door', Type = 'sprite', Inkblot = 'blot.png', Scale = { 0.5, 1.5 }, Time = 0.75, Delay = 0.5 },
    { Item = 'window', Type = 'inkblot2', Inkblot = 'blot.png', Effect = 'fire', Time = 1, Delay = 0.5 },
    { Item = 'cellar_key', Type = 'sprite', Inkblot = 'blot.png' },
    { Item = 'door', Type = 'star', Inkblot = 'blot.png' },
  } })");
  auto to = Incoming("blots");
  MF2RoomTransitionInkblot& ink = Ink(to);
  // All four records are queued, including the two that will never show anything; they are judged
  // only when they fall due.
  EXPECT_EQ(ink.GetPendingBlotCount(), 4u);
  EXPECT_TRUE(Blots(to).empty()) << "the record's blots, not the base's random zones";

  // The blots due at once: one names no item of the room, the other a kind the splash lacks.
  to->Update(kStep);
  // The two blots without a Delay leave the queue at the first step although neither could be
  // made, so a bad record is not tried again.
  EXPECT_EQ(ink.GetPendingBlotCount(), 2u);
  EXPECT_TRUE(Blots(to).empty());
  to->Update(kStep);  // both at exactly 0.5 s: not yet run out
  EXPECT_TRUE(Blots(to).empty());
  // At 0.75 s both delays of 0.5 s have run out, and the two blots are made in the same update.
  to->Update(kStep);
  EXPECT_EQ(ink.GetPendingBlotCount(), 0u);
  const auto& blots = Blots(to);
  ASSERT_EQ(blots.size(), 2u);
  // A centre is the item's position plus half its scaled size. The window gives 0.6 + 0.2 * 2 / 2
  // = 0.8 and 0.1 + 0.2 * 2 / 2 = 0.3; the door gives 0.25 and 0.4. The window's record has no
  // Scale, so it stays at 1 throughout.
  const struct {
    const char* item;
    Vec2 centre;
    float startScale, endScale, time;
  } expected[] = {{"window", Vec2(0.8f, 0.3f), 1.0f, 1.0f, 1.0f}, {"door", Vec2(0.25f, 0.4f), 0.5f, 1.5f, 0.75f}};
  for (size_t i = 0; i < blots.size(); ++i) {
    SCOPED_TRACE(expected[i].item);
    const vfx::VFXSplashPrimitive& blot = *blots[i];
    EXPECT_NEAR(blot.GetPosition().x, expected[i].centre.x, 1e-5f);
    EXPECT_NEAR(blot.GetPosition().y, expected[i].centre.y, 1e-5f);
    EXPECT_FLOAT_EQ(blot.GetStartScale(), expected[i].startScale);
    EXPECT_FLOAT_EQ(blot.GetEndScale(), expected[i].endScale);
    EXPECT_FLOAT_EQ(blot.GetCounter().duration, expected[i].time);
    EXPECT_EQ(ui::UIWidget::GetImageName(dynamic_cast<const vfx::VFXSplashSprite&>(blot).GetSprite()), "blot.png");
  }
  // The first blot is the window's, whose type "inkblot2" makes this kind.
  EXPECT_NE(dynamic_cast<const vfx::VFXSplashInkBlob*>(blots[0].get()), nullptr);
  EXPECT_EQ(ink.GetSplash()->GetEmitterCount(), 1u) << "the window's blot sheds particles";
}

TEST_F(MF2InkblotTest, TheVideosComeAtTheirDelaysPlayInFrontAndInsideAndGoBackWithTheTransition) {
  // This is declared before the transition and so outlives it, because the videos the transition
  // holds are of this fake kind.
  ScopedFakeVFXKind videos("Video");
  WriteTable("{ Name = 'films', Duration = 2, Video = 'ink_front', VideoDelay = 0.5, VideoBg = 'ink_back', "
             "VideoBgDelay = 0.25, Inkblots = { { Item = 'door', Time = 1 } } }");
  auto to = Incoming("films");
  MF2RoomTransitionInkblot& ink = Ink(to);
  // After this step exactly 0.25 s have passed, the background video's whole delay, and as with
  // the blots that is not yet past it.
  to->Update(kStep);
  EXPECT_TRUE(videos.log.loaded.empty());
  to->Update(kStep);
  EXPECT_EQ(videos.log.loaded, (std::vector<std::string>{"cutscenes/ink_back.lua"}));
  ASSERT_NE(ink.GetBackgroundVideo(), nullptr);
  EXPECT_EQ(ink.GetVideo(), nullptr);
  EXPECT_EQ(videos.log.ticks, 1) << "ticked in the update that made it";
  to->Update(kStep);
  EXPECT_EQ(videos.log.loaded, (std::vector<std::string>{"cutscenes/ink_back.lua", "cutscenes/ink_front.lua"}));
  ASSERT_NE(ink.GetVideo(), nullptr);
  // The background video has been ticked twice and the front one once, each by a full step.
  EXPECT_EQ(videos.log.ticks, 3);
  EXPECT_FLOAT_EQ(videos.log.ticked, 3.0f * kStep);

  // The background video is drawn after the room, inside the blots, as the splash paints; the
  // front one after the whole splash.
  const size_t drawn = videos.log.origins.size();
  // The background video has already been drawn during the updates, before the transition itself
  // is rendered.
  EXPECT_GE(drawn, 1u);
  to->Render();
  // Rendering adds a single draw, the front video's, at the screen's origin and at full scale.
  ASSERT_EQ(videos.log.origins.size(), drawn + 1);
  EXPECT_FLOAT_EQ(videos.log.origins.back().x, 0.0f);
  EXPECT_FLOAT_EQ(videos.log.origins.back().y, 0.0f);
  EXPECT_FLOAT_EQ(videos.log.scales.back(), 1.0f);

  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetLiveCount(), 2u);
  // Destroying the transition must stop both videos and give them back to the entry manager, which
  // the two checks below count.
  to.reset();
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetLiveCount(), 0u);
  EXPECT_EQ(videos.log.stops, 2);
}

TEST_F(MF2InkblotTest, EmptyOrMissingVideosMakeNothingAndAreAskedForOnce) {
  ScopedFakeVFXKind videos("Video");
  WriteTable("{ Name = 'quiet', Duration = 2, Video = 'missing', Inkblots = { { Item = 'door', Time = 1 } } }");
  auto to = Incoming("quiet");
  for (int i = 0; i < 4; ++i) to->Update(kStep);
  // Four updates lead to one request, so a video that cannot be made is not asked for again. The
  // record has no VideoBg, and nothing is requested for it.
  EXPECT_EQ(videos.log.loaded, (std::vector<std::string>{"cutscenes/missing.lua"}));
  EXPECT_EQ(Ink(to).GetVideo(), nullptr);
  EXPECT_EQ(Ink(to).GetBackgroundVideo(), nullptr);
}

TEST_F(MF2InkblotTest, AClickNeverSpeedsItUpWhateverThePairAsks) {
  WriteTable("{ Name = 'n', Duration = 2, Inkblots = { { Item = 'door', Time = 1 } } }");
  // The pair asks for a speed-up of 4, which the transition must ignore and answer with -1.
  auto to = Incoming("n", 4.0f);
  MF2RoomTransitionInkblot& ink = Ink(to);
  EXPECT_EQ(ink.GetSpeedUp(), -1.0f);
  input::PointerState pointer;
  ink.OnButtonUp(pointer.buttons[0], pointer);
  to->Update(kStep);
  EXPECT_FLOAT_EQ(to->GetSpeed(), 1.0f);
  // One step at normal speed leaves 1.75 s; at four times the speed only 1 s would be left.
  EXPECT_FLOAT_EQ(to->Motion().remaining, 2.0f - kStep);
}

TEST_F(MF2InkblotTest, APairNamingNoRecordSaysSoAndRunsTheBasesTimeWithNothingOfItsOwn) {
  ScopedFakeVFXKind videos("Video");
  // The table holds a valid record under another name, so nothing of it, neither video nor blot,
  // may turn up in this transition.
  WriteTable("{ Name = 'other', Video = 'ink_front', Inkblots = { { Item = 'door', Time = 1 } } }");
  auto to = Incoming("nothing");
  MF2RoomTransitionInkblot& ink = Ink(to);
  // The name in the message is RoomFrom and RoomTo joined without a separator: "hall" and "attic".
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "mf2_room_transitions",
                              "Error!! MF2 inkblot transition 'hallattic' does not have valid inkblot data!!"));
  EXPECT_EQ(ink.GetInfo(), nullptr);
  EXPECT_FLOAT_EQ(to->Motion().duration, gameflow::GameTransition::kMotionSeconds);
  for (int i = 0; i < 10 && !to->IsFinished(); ++i) {
    to->Update(kStep);
    // Without a record there is no fade either, so the picture stays whole to the end.
    EXPECT_FLOAT_EQ(ink.GetSnapshotAlpha(), 1.0f);
  }
  EXPECT_TRUE(to->IsFinished());
  EXPECT_TRUE(Blots(to).empty());
  EXPECT_TRUE(videos.log.loaded.empty());
}

}  // namespace
