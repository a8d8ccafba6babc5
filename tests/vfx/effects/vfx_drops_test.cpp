// Drops: spawning by period and extra delay, falling onto the target exactly, the splash with its
// image time and particles, reused records, the settings keys written and read, drawing only
// sprite-set images, and the drop element of a background scene.
#include "vfx/effects/vfx_drops.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/background/bg_scene.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using vfx::VFXDrops;

// A splash burst of five resting particles living the seconds given.
std::string SplashSystem(const std::string& life) {
  // Both ends of Lifespan get the same text, so there is no spread and the tests can expect a
  // particle to die at a known time.
  return "Part2D = { { Image = 'spark.png', MaxC = 5, Lifespan = { " + life + ", " + life +
         " }, MaxSpeed = { 0, 0 }, GenRate = 100 } }";
}

// The sprite-set images "drop" (4 frames of drops.png) and "splash" (8 frames at 16 a second of
// splashes.png), a plain picture "plain.png", and the splash particle files.
class DropsTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    graphics_.AddImage("drops.png", 64, 16);
    graphics_.AddImage("splashes.png", 256, 32);
    graphics_.AddImage("plain.png", 16, 16);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("drop", "drops.png", 4));
    ui::SpriteDesc splash = MakeSpriteDesc("splash", "splashes.png", 8);
    // Eight frames at 16 a second make a splash of 0.5 seconds, the duration the reuse test relies
    // on.
    splash.frameRate = 16;
    ui::SpriteSet::Instance().AddSprite(splash);
    dir_.Write("short.p2d", SplashSystem("0.25"));
    dir_.Write("long.p2d", SplashSystem("1"));
  }

  // Reads the drops from a Lua table text.
  static void ReadDrops(VFXDrops& drops, const std::string& table) {
    // The table is read in a Lua state of its own that is gone when this returns, so the drops
    // have to work without it afterwards. The text is put behind "D = " to make it a global that
    // can be fetched.
    script::LuaState* state = script::CreateState(false);
    ASSERT_TRUE(state->DoString(("D = " + table).c_str())) << table;
    drops.Read(script::GetGlobal(state, "D"));
    script::DestroyState(state);
  }
  std::string Written(const VFXDrops& drops) {
    {
      // The inner block ends the writer's life before the file is read back, so the text compared
      // is the finished one.
      WriteLua writer;
      EXPECT_TRUE(writer.Open(dir_.File("drops.lua")));
      writer.BeginTable("D");
      drops.Write(writer);
      writer.EndTable(false);
    }
    return ReadFileBytes(dir_.File("drops.lua"));
  }
};

TEST_F(DropsTest, ADropSpawnsOncePastEachPeriod) {
  VFXDrops drops;
  drops.SetVisuals("drop", "splash", "", "");
  // SetPath takes the target first and the start second, then the acceleration and the period. The
  // tiny acceleration keeps every drop in the air for the two seconds run here, so no record is
  // freed and the count only grows.
  drops.SetPath(Vec2(0.5f, 1.0f), Vec2(0.5f, 0.0f), 0.01f, 0.5f);
  std::vector<int> active;
  for (int frame = 1; frame <= 8; ++frame) {
    drops.Update(0.25f);
    active.push_back(drops.GetActiveCount());
  }
  // With a period of 0.5 the time stands at 0.25, 0.5 and 0.75 on the first three frames, and only
  // the third is past it. The 0.25 left over is carried on, so the next drop comes two frames
  // later, on the fifth, and not three.
  EXPECT_EQ(active, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3})) << "reaching the period is not enough";
  EXPECT_EQ(drops.GetDrops().size(), 3u);

  // Neither SetPath nor SetFrequency is called here, so 2.5 seconds bring nothing. A table read
  // without Frequency behaves differently: it gets a period of 1, as the settings test shows.
  VFXDrops idle;
  idle.SetVisuals("drop", "", "", "");
  for (int frame = 0; frame < 10; ++frame) idle.Update(0.25f);
  EXPECT_EQ(idle.GetActiveCount(), 0) << "no frequency: no drops";
}

TEST_F(DropsTest, DropsLandExactlyOnTheirTarget) {
  VFXDrops still;
  still.SetVisuals("drop", "splash", "", "");
  // Start and target coincide, so the path has no length to take a direction from; it falls back
  // to straight down, (0, 1).
  still.SetPath(Vec2(0.3f, 0.3f), Vec2(0.3f, 0.3f), 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(still.GetDirection().x, 0.0f);
  EXPECT_FLOAT_EQ(still.GetDirection().y, 1.0f);
  still.Update(0.15f);
  ASSERT_EQ(still.GetActiveCount(), 1);
  EXPECT_TRUE(still.GetDrops()[0].landed) << "on its first step";

  VFXDrops falling;
  falling.SetVisuals("drop", "splash", "", "");
  falling.SetPath(Vec2(0.7f, 0.5f), Vec2(0.1f, 0.1f), 3.0f, 0.2f);
  // The zone is zero in y, which is why the target's y can be checked against exactly 0.5 while
  // its x may vary.
  falling.SetWiggleZone(Vec2(0.05f, 0.0f));
  int landings = 0;
  for (int frame = 0; frame < 100; ++frame) {
    falling.Update(0.05f);
    for (const VFXDrops::DROP& drop : falling.GetDrops()) {
      if (!drop.active) continue;
      const Vec2 left = drop.target - drop.position;
      // The dot product is the way still to go, measured along the fall; it would turn negative as
      // soon as a step overshot the target.
      EXPECT_GE(Vec2::Dot(left, falling.GetDirection()), 0.0f) << "never beyond the target";
      EXPECT_FLOAT_EQ(drop.target.y, 0.5f);
      EXPECT_NEAR(drop.target.x - drop.start.x, 0.6f, 1e-5f) << "one offset for both ends";
      if (!drop.landed) continue;
      // A landed record stays active during its splash, so one drop is counted on several frames.
      // The sum only proves that landings were seen at all.
      ++landings;
      // Compared without tolerance: landing has to put the drop on the target itself, not merely
      // near it.
      EXPECT_EQ(drop.position.x, drop.target.x);
      EXPECT_EQ(drop.position.y, drop.target.y);
    }
  }
  EXPECT_GT(landings, 0);
}

TEST_F(DropsTest, ARecordReturnsOnceItsSplashIsOverAndItsParticlesDied) {
  // The later of the two ends decides: particles of 0.25 seconds are outlasted by the 0.5 second
  // splash, while those of 1 second hold the record until 1.0.
  const struct {
    const char* particles;
    float freeAfter;  // seconds after landing
  } cases[] = {{"", 0.5f}, {"short.p2d", 0.5f}, {"long.p2d", 1.0f}};
  for (const auto& c : cases) {
    VFXDrops drops;
    drops.SetVisuals("drop", "splash", "", c.particles);
    drops.SetPath(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 1.0f, 100.0f);
    // The short period lets a single step of 0.0625 spawn one drop; the period of 100 set after it
    // keeps further drops from disturbing the count while this one is timed.
    drops.SetFrequency(0.05f);
    drops.Update(0.0625f);  // spawns and lands at once
    drops.SetFrequency(100.0f);
    ASSERT_EQ(drops.GetActiveCount(), 1) << c.particles;
    const VFXDrops::DROP& drop = drops.GetDrops()[0];
    EXPECT_FLOAT_EQ(drop.splashTimer.duration, 0.5f) << "8 frames at 16 a second";
    if (drop.splash) {
      EXPECT_EQ(drop.splash->GetGroup(0)->GetLiveCount(), 5) << "a burst of the group's MaxC";
    }
    float freed = 0.0f;
    // The limit of 5 seconds ends the loop if the record is never freed, and the check below then
    // fails instead of the test hanging.
    while (drops.GetActiveCount() > 0 && freed < 5.0f) {
      drops.Update(0.0625f);
      freed += 0.0625f;
    }
    // The tolerance is a little over one step of 0.0625, as the release may be noticed a frame
    // late.
    EXPECT_NEAR(freed, c.freeAfter, 0.07f) << c.particles;
  }
}

TEST_F(DropsTest, RecordsAreReusedAndOnlySpriteSetImagesAreDrawn) {
  VFXDrops drops;
  drops.SetVisuals("drop", "splash", "", "");
  drops.SetPath(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.1f), 1.0f, 0.2f);
  // Ten seconds at one drop per 0.2 make about fifty spawns, so staying within ten records is only
  // possible if they are reused.
  for (int frame = 0; frame < 200; ++frame) drops.Update(0.05f);
  const size_t records = drops.GetDrops().size();
  EXPECT_LE(records, 10u) << "landed records come back";
  EXPECT_GT(drops.GetActiveCount(), 0);

  graphics_.Clear();
  drops.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  size_t quads = 0;
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
    EXPECT_TRUE(draw.texture == "drops.png" || draw.texture == "splashes.png") << draw.texture;
    // A quad is six vertices, two triangles. Quads are summed over the draws because one draw may
    // hold several of them.
    quads += draw.vertices.size() / 6;
  }
  EXPECT_EQ(quads, static_cast<size_t>(drops.GetActiveCount())) << "each drop or splash once";

  VFXDrops plain;
  plain.SetVisuals("plain.png", "plain.png", "", "");
  plain.SetPath(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.1f), 1.0f, 0.2f);
  for (int frame = 0; frame < 40; ++frame) plain.Update(0.05f);
  // Drops with a plain picture still spawn and count as active; without this check the empty draw
  // list below would prove nothing.
  ASSERT_GT(plain.GetActiveCount(), 0);
  graphics_.Clear();
  plain.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(DropsTest, TheSettingsAreWrittenInOrderWithTheConditionalKeysOnlyWhenSet) {
  const std::string full = R"({ VFXName = "Drip", DropSprite = "drop", SplashSprite = "splash",
      DropPart = "short.p2d", SplashPart = "long.p2d", From = { 0.1, 0.2 }, To = { 0.3, 0.9 },
      Acceleration = 2, Frequency = 0.75, RandomDelay = 0.5, WiggleZone = { 0, 0.25 } })";
  VFXDrops drops;
  ReadDrops(drops, full);
  EXPECT_EQ(Written(drops), R"(D = 
{ 
   VFXName = "Drip",
   DropSprite = "drop",
   SplashSprite = "splash",
   DropPart = "short.p2d",
   SplashPart = "long.p2d",
   From = { 0.100000, 0.200000 },
   To = { 0.300000, 0.900000 },
   Acceleration = 2.000000,
   Frequency = 0.750000,
   RandomDelay = 0.500000,
   WiggleZone = { 0.000000, 0.250000 },
}

)");
  VFXDrops again;
  // The first four characters, "D = ", are cut off because ReadDrops puts its own in front.
  ReadDrops(again, Written(drops).substr(4));
  EXPECT_EQ(Written(again), Written(drops));
  ASSERT_NE(again.GetTrailSystem(), nullptr);

  VFXDrops plain;
  // A sprite name the set doesn't know is not written back, nor is a zero wiggle zone. The path,
  // acceleration and frequency appear even when the table leaves them out, with their defaults.
  ReadDrops(plain, "{ DropSprite = 'missing', WiggleZone = { 0, 0 } }");
  EXPECT_EQ(Written(plain), R"(D = 
{ 
   VFXName = "VFXDrop",
   From = { 0.500000, 0.000000 },
   To = { 0.500000, 1.000000 },
   Acceleration = 1.000000,
   Frequency = 1.000000,
}

)");
}

TEST_F(DropsTest, ASceneDropElementFallsAndFitsItsBoxToTheDrops) {
  // This has to come before the load, which builds the scene's elements from their Type.
  vfx::InstallDropElement();
  dir_.Write("scene.lua", R"(BGScene = {
    Info = { Min = { 0, 0 }, Max = { 1, 1 }, Width = 1, Height = 1, TileSize = { 1, 1 },
             OrigWidth = 1366, OrigHeight = 768 },
    Background = {
      { Type = "VFXDrop", Sort = 1, DropSprite = "drop", SplashSprite = "splash",
        From = { 0.2, 0.1 }, To = { 0.2, 0.6 }, Frequency = 0.1, Acceleration = 4 },
    },
  })");
  background::BGScene scene;
  ASSERT_TRUE(scene.Load("scene.lua"));
  ASSERT_EQ(scene.GetFrontElements().size(), 1u);
  auto* element = dynamic_cast<background::BGDropFX*>(scene.GetFrontElements()[0].get());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetKind(), 10);
  EXPECT_EQ(element->GetTypeName(), "VFXDrop");

  // UpdateRadius takes the element's position and size from the drops' bounds, which the checks
  // below compare with GetBounds.
  element->UpdateRadius();
  Vec2 topLeft;
  Vec2 bottomRight;
  element->GetDrops().GetBounds(&topLeft, &bottomRight);
  EXPECT_FLOAT_EQ(element->GetPos().x, topLeft.x);
  EXPECT_FLOAT_EQ(element->GetSize().y, bottomRight.y - topLeft.y);
  EXPECT_LT(topLeft.y, 0.1f) << "grown by half the drop image";

  // Half a second at a period of 0.1 is enough for several drops.
  for (int frame = 0; frame < 10; ++frame) element->Update(0.05f);
  EXPECT_GT(element->GetDrops().GetActiveCount(), 0);
  graphics_.Clear();
  element->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
  // Releasing empties the active drops, yet the element still answers with its resource name.
  element->ReleaseResources();
  EXPECT_EQ(element->GetDrops().GetActiveCount(), 0);
  EXPECT_EQ(element->GetResourceName(), "VFXDrop");
}

}  // namespace
