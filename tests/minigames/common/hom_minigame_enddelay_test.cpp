// The end-delay kinds that play something: a particle-grid set, a cutscene video or an animated
// item of the room; the factory that builds them by name; and the mask their passes draw under.
#include "minigames/common/hom_minigame_enddelay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/log.h"
#include "cutscene/vfx_entry_manager.h"
#include "graphics/graphics.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "tests/support/end_delay_fixture.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/vfx/biped_fixture.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/bones/biped_instance.h"

namespace {

using Lines = std::vector<std::string>;

// A particle system of one resting spark a second, for the grids to emit.
constexpr const char* kEndDelaySpark =
    "Part2D = { { Image = 'spark.png', MaxC = 4, Lifespan = { 5, 5 }, GenRate = 1, SizeFromMin = { 0.1, 0.1 }, "
    "SizeFromMax = { 0.1, 0.1 }, LockSize = true, MaxSpeed = { 0, 0 } } }";

// A grid set of one grid that runs its one-second pass at once, looping or not.
std::string EndDelayGridSet(bool looping) {
  return std::string("SFXGridData = { Looping = ") + (looping ? "1" : "0") +
         " }\nSFXGrid = { { ParticleSystem = 'spark.p2d', Delay = 0, Progress = 1, "
         "Lines = { { From = { 0.1, 0.1 }, To = { 0.5, 0.1 } } } } }";
}

// The end delays of a mini-game "lockbox" playing in the room "tower", with the kinds installed
// (which also fills the framework's creator slot), the particle fixture's renderer and folder,
// the grid sets "effects/sparkle.lua" (played once) and "effects/glow.lua" (looping), and the
// registry's end-delay events logged.
class EndDelayKindsTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    dir_.Write("spark.p2d", kEndDelaySpark);
    dir_.Write("effects/sparkle.lua", EndDelayGridSet(false));
    dir_.Write("effects/glow.lua", EndDelayGridSet(true));
    room_.SetName("tower");
    record_.Name = "lockbox";
    hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
    game_ = std::make_unique<FakeMinigame>("lockbox", &trace_, &room_, &record_);
    events_ = std::make_unique<EndDelayEventLog>(game_.get());
  }
  void TearDown() override {
    events_.reset();
    game_.reset();
    hom::HOMMinigamePresentation::Reset();
    hom::HOMMinigameEndDelayFactory::Instance().Reset();
    Part2DTest::TearDown();
  }

  std::unique_ptr<hom::HOMMinigameEndDelay> Make(const std::string& text) {
    return hom::HOMMinigameEndDelayFactory::Instance().Create(text, *game_);
  }
  // Updates the delay n times by dt; whether it answered done the last time.
  static bool Run(hom::HOMMinigameEndDelay& delay, int n, float dt) {
    bool done = false;
    for (int i = 0; i < n; ++i) done = delay.Update(dt);
    return done;
  }
  // The draws since the last call, by texture.
  Lines TakeDraws() {
    Lines textures;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) textures.push_back(draw.texture);
    graphics_.Clear();
    return textures;
  }
  // The item of that kind (type name) placed in the room.
  FakeItem* Place(const std::string& name, const std::string& type) {
    auto item = std::make_unique<FakeItem>(&room_, type);
    item->Init(name, "", 10, 10, 40, 40, 1, "");
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }

  MessageTimeOptions options_;
  MessageRoom room_;
  hom::MinigameInfo record_;
  MinigameTrace trace_;
  std::unique_ptr<FakeMinigame> game_;
  std::unique_ptr<EndDelayEventLog> events_;
};

TEST_F(EndDelayKindsTest, TheFactoryBuildsKindsByNameAndFallsBackToThePlainOne) {
  const struct {
    const char* text;
    std::type_index kind;
    const char* parameter;
  } cases[] = {
      {"default", typeid(hom::HOMMinigameEndDelay), ""},
      {"GRAPHFX", typeid(hom::HOMMinigameEndDelayGraphFX), ""},
      {"video", typeid(hom::HOMMinigameEndDelayVideo), ""},
      {"animobj", typeid(hom::HOMMinigameEndDelayAnimObj), ""},
      {"graphfx[sparkle:win_chime]", typeid(hom::HOMMinigameEndDelayGraphFX), "sparkle:win_chime"},
      {"AnimObj[statue]", typeid(hom::HOMMinigameEndDelayAnimObj), "statue"},
      {"sparkle", typeid(hom::HOMMinigameEndDelay), ""},
      {"sparkle[gold]", typeid(hom::HOMMinigameEndDelay), ""},
      {"", typeid(hom::HOMMinigameEndDelay), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Through the slot the framework's mini-games create their delays with.
    std::unique_ptr<hom::HOMMinigameEndDelay> delay = hom::HOMMinigamePresentation::CreateEndDelay(c.text, *game_);
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(std::type_index(typeid(*delay)), c.kind);
    EXPECT_EQ(delay->GetParameterText(), c.parameter);
    EXPECT_EQ(&delay->GetOwner(), game_.get());
    EXPECT_EQ(delay->HasVisual(), c.kind != std::type_index(typeid(hom::HOMMinigameEndDelay)));
  }
}

TEST_F(EndDelayKindsTest, AGridSetPlayedOnceEndsWhenItsGridsHaveRunOrWhenForced) {
  std::unique_ptr<hom::HOMMinigameEndDelay> delay = Make("graphfx[sparkle:win_chime]");
  delay->Start();
  const auto& effect = static_cast<hom::HOMMinigameEndDelayGraphFX&>(*delay).GetEffect();
  EXPECT_EQ(effect.GetGridCount(), 1);
  EXPECT_FALSE(effect.IsLooping());
  EXPECT_TRUE(delay->IsRunning());
  EXPECT_FALSE(Run(*delay, 5, 0.1f));
  delay->RenderOver(Vec2(), 1.0f);
  EXPECT_FALSE(TakeDraws().empty());
  // A set played once goes on through a click.
  EXPECT_FALSE(delay->Skip(false));
  EXPECT_FALSE(delay->Update(0.1f));
  EXPECT_TRUE(Run(*delay, 5, 0.1f));
  // Done, it stays done on every update but tells the registry once.
  EXPECT_TRUE(Run(*delay, 10, 0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
  // Reset clears the set: nothing is drawn until the next start.
  delay->Reset();
  EXPECT_EQ(effect.GetGridCount(), 0);
  EXPECT_FALSE(delay->IsRunning());
  delay->RenderOver(Vec2(), 1.0f);
  EXPECT_TRUE(TakeDraws().empty());
  // The next round ends early when forced, and tells the registry again.
  delay->Start();
  EXPECT_FALSE(delay->Update(0.1f));
  EXPECT_TRUE(delay->Skip(true));
  EXPECT_TRUE(Run(*delay, 3, 0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
}

TEST_F(EndDelayKindsTest, ALoopingGridSetEndsAtAnySkip) {
  std::unique_ptr<hom::HOMMinigameEndDelay> delay = Make("graphfx[glow]");
  delay->Start();
  EXPECT_FALSE(Run(*delay, 30, 0.1f)) << "a loop never runs out";
  EXPECT_TRUE(delay->Skip(false));
  EXPECT_TRUE(delay->Update(0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
}

TEST_F(EndDelayKindsTest, TheGamesColourOnlyPassMasksAGridSetButNotThePlainDelay) {
  const auto masks = [this] {
    Lines calls;
    for (const std::string& call : graphics_.Calls()) {
      if (call.rfind("state " + std::to_string(kRenderColourWrite) + " ", 0) == 0) calls.push_back(call);
    }
    graphics_.Clear();
    return calls;
  };
  const struct {
    const char* endDelayFX;
    Lines masks;
  } cases[] = {{"graphfx[sparkle]", {"state 10 7", "state 10 255", "state 10 7", "state 10 255"}},
               {"default", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endDelayFX);
    record_.EndDelayFX = c.endDelayFX;
    FakeMinigame game("lockbox", &trace_, &room_, &record_);
    game.PlayWinEffect(false);
    ASSERT_NE(game.GetEndDelayEffect(), nullptr);
    game.Tick(0.1f);
    game.SetEffectsColourOnly(true);
    graphics_.Clear();
    game.Render(Vec2(), 1.0f);
    game.RenderOver(Vec2(), 1.0f);
    EXPECT_EQ(masks(), c.masks);
  }
}

TEST_F(EndDelayKindsTest, AVideoPlaysToItsEndAndARoundAgainHoldsOneVideo) {
  // 30 frames of 1/30 s: one second.
  ScopedFakeVideoKind kind(30, 1.0f / 30.0f);
  const size_t liveBefore = cutscene::VFXEntryManager::Instance().GetLiveCount();
  std::unique_ptr<hom::HOMMinigameEndDelay> delay = Make("video[finale]");
  auto& video = static_cast<hom::HOMMinigameEndDelayVideo&>(*delay);
  delay->Start();
  ASSERT_NE(video.GetVideo(), nullptr);
  EXPECT_EQ(video.GetVideo()->GetName(), "cutscenes/finale.lua");
  EXPECT_FALSE(Run(*delay, 9, 0.1f));
  EXPECT_FALSE(delay->Skip(false)) << "a click does not cut a video short";
  EXPECT_TRUE(Run(*delay, 2, 0.1f));
  EXPECT_TRUE(Run(*delay, 5, 0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
  // Reset rewinds it; the next round gives the old video back before taking a new one.
  delay->Reset();
  EXPECT_FLOAT_EQ(video.GetVideo()->GetTime(), 0.0f);
  delay->Start();
  delay->Reset();
  delay->Start();
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetLiveCount(), liveBefore + 1);
  EXPECT_FALSE(delay->Update(0.1f));
  EXPECT_TRUE(delay->Skip(true));
  EXPECT_TRUE(delay->Update(0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
  delay.reset();
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetLiveCount(), liveBefore);
}

TEST_F(EndDelayKindsTest, AnAnimatedItemIsShownRestartedAndPlayedOnce) {
  // A video item: its video restarts and the delay ends at the video's end.
  FakeVideo clip(30, 1.0f / 30.0f);
  FakeItem* screen = Place("screen", "video");
  screen->effectObject = static_cast<cutscene::VFXEntry*>(&clip);
  screen->SetVisible(false);
  clip.SetTime(0.5f);
  std::unique_ptr<hom::HOMMinigameEndDelay> video = Make("animobj[screen]");
  video->Start();
  EXPECT_TRUE(screen->IsVisibleFlagSet());
  EXPECT_FLOAT_EQ(clip.GetTime(), 0.0f);
  EXPECT_FALSE(Run(*video, 9, 0.1f));
  EXPECT_TRUE(Run(*video, 2, 0.1f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));

  // A biped item: rewound, and done when its ten frames (a third of a second) wrap round.
  AddBipedAnimation("bow", {{"arm", "", 0, 0, Hold(10, Pose(0, 0, 0))}});
  BipedInstance biped;
  ASSERT_TRUE(biped.SetAnimation("bow", true));
  biped.SetSeconds(0.2f);
  FakeItem* dancer = Place("dancer", "biped");
  dancer->effectObject = &biped;
  std::unique_ptr<hom::HOMMinigameEndDelay> bow = Make("animobj[dancer]");
  bow->Start();
  EXPECT_EQ(biped.GetFrame(), 0);
  EXPECT_FALSE(bow->Update(0.2f));
  EXPECT_TRUE(bow->Update(0.2f));
  EXPECT_EQ(events_->Take(), (Lines{"finished"}));
}

TEST_F(EndDelayKindsTest, MissingDataEndsTheDelayAtOnceWithItsMessage) {
  Place("lamp", "sprite");
  const struct {
    const char* text;
    int level;  // -1: no message of the delay's own
    const char* message;
  } cases[] = {
      {"graphfx", MSG_BADDATA, "No graphfx file specified for minigame lockbox !!!"},
      {"graphfx[../secrets]", MSG_BADDATA, "Invalid graphfx file '../secrets' for minigame lockbox !!!"},
      {"video", MSG_BADDATA, "No video file specified for minigame lockbox !!!"},
      {"video[nowhere]", -1, ""},
      {"animobj", MSG_BADDATA, "No item specified for minigame lockbox !!!"},
      {"animobj[ghost]", MSG_WARNING, "Could not find item ghost in minigame room tower !!"},
      {"animobj[lamp]", MSG_WARNING, "Item lamp is not a valid animation object!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.Clear();
    std::unique_ptr<hom::HOMMinigameEndDelay> delay = Make(c.text);
    // Twice, as a game replaying the delay each round does: a failed start leaves nothing to
    // rewind or update.
    for (int round = 0; round < 2; ++round) {
      delay->Reset();
      delay->Start();
      EXPECT_TRUE(delay->IsDone());
      EXPECT_FALSE(delay->IsRunning());
      EXPECT_TRUE(delay->Update(0.1f));
    }
    if (c.level >= 0) {
      EXPECT_EQ(log_.Count(c.level, c.message), 2) << c.message;
    } else {
      EXPECT_FALSE(log_.Contains(MSG_BADDATA, "minigame"));
    }
  }
  EXPECT_TRUE(events_->Take().empty());
}

}  // namespace
