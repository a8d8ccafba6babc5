// The snow cutscene entry: its "SnowVFX" table read into the snow (nothing of it without layers,
// layers without a picture skipped, the speed clamped, the wind from its vector), written back
// in order and read again equal, the flakes of a pre-initialised layer, and the kind itself.
#include "cutscene/particles/snow_vfx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bounded_number.h"
#include "core/log.h"
#include "cutscene/vfx_entry_factory.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "vfx/effects/vfx_snow.h"

namespace {

using cutscene::SnowVFX;

// An 800 × 600 screen with the flake pictures "flake.png" and "big_flake.png", in a game folder
// of the test's own.
class SnowVFXTest : public ::testing::Test {
 protected:
  // Both pictures are registered before a test loads a table, because a layer whose picture can't
  // be found is dropped. The name "missing.png" is left out here for exactly that case.
  SnowVFXTest() {
    graphics_.AddImage("flake.png", 8, 8);
    graphics_.AddImage("big_flake.png", 16, 16);
  }

  // The entry loaded from a cutscene file of the text.
  std::unique_ptr<SnowVFX> Loaded(const std::string& text) {
    // Every call overwrites the same file, so a test can load one table after another in a loop,
    // and each entry reads only the text just written.
    data_.Write("cutscenes/snow.lua", text);
    auto entry = std::make_unique<SnowVFX>();
    // An EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
    // function that returns one. Load succeeds even for an empty file or one without a "SnowVFX"
    // table.
    EXPECT_TRUE(entry->Load("cutscenes/snow.lua"));
    return entry;
  }

  RecordingGraphics graphics_{800, 600};
  DataFolder data_;
  LogCapture log_;
};

// The values in the tables differ from the defaults, so a key that slipped through would show:
// Speed 0.2 against a density of 1, PreInit 0 against a prefilled snow, and a wind of { 3, 4 }.
// "Layers = 7" covers a key that is present but isn't a table.
TEST_F(SnowVFXTest, WithoutLayersNothingOfTheTableApplies) {
  for (const char* text : {"SnowVFX = { Speed = 0.2, PreInit = 0, WindDir = { 3, 4 } }",
                           "SnowVFX = { Speed = 0.2, PreInit = 0, Layers = 7 }", "Other = { }", ""}) {
    SCOPED_TRACE(text);
    auto entry = Loaded(text);
    vfx::VFXSnow* snow = entry->GetSnow();
    ASSERT_NE(snow, nullptr);
    EXPECT_FLOAT_EQ(snow->GetDensity(), 1.0f);
    EXPECT_TRUE(snow->GetLayers().empty());
    EXPECT_TRUE(snow->IsPrefill());
    // Compared with a freshly constructed wind instead of a number, so the test holds if the
    // default strength changes.
    EXPECT_FLOAT_EQ(snow->GetWind().GetBaseStrength(), vfx::VFXSnowWind().GetBaseStrength());
  }
}

TEST_F(SnowVFXTest, LayersNeedAPictureAndTheSpeedAndWindAreApplied) {
  struct Case {
    float speed;
    float density;
  };
  // One speed above the range, one below and one inside: 3 is cut to 1, -1 is raised to 0, and
  // 0.25 passes unchanged.
  for (const Case& c : {Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    SCOPED_TRACE(c.speed);
    auto entry = Loaded("SnowVFX = { Speed = " + std::to_string(c.speed) +
                        ", WindDir = { 3, 4 }, WindRand = 0.4, WindBaseForce = 9, Layers = {"
                        " { Max = 0, Texture = 'flake.png', Distance = { 0.4, 0.9 } },"
                        " { Max = 50, Distance = { 0.5, 0.6 } }, 'not a layer',"
                        " { Max = 20, Texture = 'missing.png' },"
                        " { Texture = 'big_flake.png' } } }");
    vfx::VFXSnow* snow = entry->GetSnow();
    // Of the five list items two remain, in file order: the second has no Texture, the third is a
    // string and the fourth names a picture that isn't there. Skipped items leave no gap, so the
    // fifth item becomes index 1. The assertion also guards the indexing below.
    ASSERT_EQ(snow->GetLayers().size(), 2u);
    const vfx::VFXSnowPart& first = *snow->GetLayers()[0];
    EXPECT_EQ(first.GetParticleCount(), vfx::VFXSnow::kDefaultFlakeCount) << "Max 0 takes the default count";
    EXPECT_EQ(first.GetImageName(), "flake.png");
    EXPECT_FLOAT_EQ(first.GetMinSize(), 0.4f);
    EXPECT_FLOAT_EQ(first.GetMaxSize(), 0.9f);
    const vfx::VFXSnowPart& second = *snow->GetLayers()[1];
    // This layer gives only a Texture, so the count of 100 and the sizes 0.5 to 1.0 are what
    // absent Max and Distance keys fall back to.
    EXPECT_EQ(second.GetParticleCount(), 100);
    EXPECT_FLOAT_EQ(second.GetMinSize(), 0.5f);
    EXPECT_FLOAT_EQ(second.GetMaxSize(), 1.0f);
    EXPECT_FLOAT_EQ(snow->GetDensity(), c.density);
    EXPECT_FLOAT_EQ(first.GetDensity(), c.density) << "every layer takes the speed";

    const vfx::VFXSnowWind& wind = snow->GetWind();
    // The strength is the length of WindDir, the square root of 9 + 16, which is 5. The direction
    // is the vector divided by that length, 3/5 and 4/5. The calm strength comes out as half of 5,
    // whatever WindBaseForce says; the 9 in the table has no effect.
    EXPECT_FLOAT_EQ(wind.GetBaseStrength(), 5.0f);
    EXPECT_FLOAT_EQ(wind.GetCalmStrength(), 2.5f) << "the base force follows from the wind, not the file";
    EXPECT_FLOAT_EQ(wind.GetBaseDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(wind.GetBaseDirection().y, 0.8f);
    EXPECT_FLOAT_EQ(wind.GetAngleSpread(), 0.4f);
  }
}

TEST_F(SnowVFXTest, WrittenInOrderAndReadAgainTheEntryComparesEqual) {
  // The three layers differ in count and size range, so swapped or merged layers would be noticed
  // after the round trip. WindBaseForce isn't given here, yet the saved text must contain it.
  auto entry = Loaded(
      "SnowVFX = { Speed = 0.5, PreInit = 0, WindDir = { 3, 4 }, WindRand = 0.1, Layers = {"
      " { Max = 30, Texture = 'flake.png', Distance = { 0.3, 0.5 } },"
      " { Max = 20, Texture = 'big_flake.png', Distance = { 0.6, 0.8 } },"
      " { Max = 10, Texture = 'flake.png', Distance = { 0.9, 1.0 } } } }");
  ASSERT_TRUE(entry->Save("cutscenes/saved.lua"));
  const std::string text = ReadFileBytes("cutscenes/saved.lua");
  size_t last = 0;
  for (const char* key : {"Speed", "PreInit", "WindDir", "WindRand", "WindBaseForce", "Layers", "Max", "Texture",
                          "Distance"}) {
    // Each search begins where the previous key was found, so a key written too early isn't found
    // and the test fails. The last three keys are looked for after "Layers", which places them
    // inside the layer list.
    const size_t at = text.find(key, last);
    ASSERT_NE(at, std::string::npos) << key << " in order in\n" << text;
    last = at;
  }
  // The file must keep the vector itself and not the unit direction 0.6, 0.8, or the strength of 5
  // would be lost on the next load.
  EXPECT_NE(text.find("3.000000, 4.000000"), std::string::npos) << "the wind vector as read";

  SnowVFX again;
  ASSERT_TRUE(again.Load("cutscenes/saved.lua"));
  const vfx::VFXSnow& before = *entry->GetSnow();
  const vfx::VFXSnow& after = *again.GetSnow();
  EXPECT_FLOAT_EQ(after.GetDensity(), before.GetDensity());
  EXPECT_EQ(after.IsPrefill(), before.IsPrefill());
  // Equality alone would also hold if both entries had ignored PreInit and stayed at the default
  // of true.
  EXPECT_FALSE(after.IsPrefill());
  EXPECT_FLOAT_EQ(after.GetWind().GetBaseStrength(), before.GetWind().GetBaseStrength());
  EXPECT_FLOAT_EQ(after.GetWind().GetBaseDirection().x, before.GetWind().GetBaseDirection().x);
  EXPECT_FLOAT_EQ(after.GetWind().GetAngleSpread(), before.GetWind().GetAngleSpread());
  ASSERT_EQ(after.GetLayers().size(), 3u);
  for (size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    const vfx::VFXSnowPart& a = *before.GetLayers()[index];
    const vfx::VFXSnowPart& b = *after.GetLayers()[index];
    EXPECT_EQ(b.GetParticleCount(), a.GetParticleCount());
    EXPECT_EQ(b.GetImageName(), a.GetImageName());
    EXPECT_FLOAT_EQ(b.GetMinSize(), a.GetMinSize());
    EXPECT_FLOAT_EQ(b.GetMaxSize(), a.GetMaxSize());
  }
}

TEST_F(SnowVFXTest, AHostileLayerMaximumIsHeldToAParticlePoolWithOneLine) {
  const struct {
    // Kept as text because 1e12 doesn't fit an int; it reaches the table exactly as spelled here.
    const char* max;
    int flakes;
    int lines;
  } cases[] = {{"2147483647", num::kMaxParticles, 1}, {"1e12", num::kMaxParticles, 1}, {"40", 40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    // A new capture for each case, so the counts below cover this load alone and don't add up over
    // the loop.
    LogCapture log;
    auto entry = Loaded(std::string("SnowVFX = { PreInit = 0, Layers = { { Texture = 'flake.png', Max = ") + c.max +
                        " } } }");
    ASSERT_EQ(entry->GetSnow()->GetLayers().size(), 1u);
    EXPECT_EQ(entry->GetSnow()->GetLayers()[0]->GetParticleCount(), c.flakes);
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), c.lines);
    // The message numbers layers from 1, while the same layer is index 0 in GetLayers(). The
    // ordinary maximum of 40 must produce no line.
    EXPECT_EQ(log.Count(MSG_BADDATA, "cutscenes/snow.lua: layer 1: \"Max\""), c.lines);
  }
}

TEST_F(SnowVFXTest, APreInitialisedLayerHasItsFlakesOnScreenFromTheFirstFrame) {
  auto entry = Loaded("SnowVFX = { Layers = { { Max = 40, Texture = 'flake.png' } } }");
  // PreInit is left out, so the default prefill applies. A single short tick has to be enough for
  // all 40 flakes to be alive.
  entry->Tick(0.016f, false);
  const vfx::VFXSnowPart& layer = *entry->GetSnow()->GetLayers()[0];
  EXPECT_EQ(layer.GetLiveCount(), 40);
  // Drops whatever was recorded earlier, so the draws checked below can only come from this Render
  // call.
  graphics_.Clear();
  entry->Render(Vec2(), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
}

TEST_F(SnowVFXTest, TheKindIsRegisteredCoversTheScreenAndHitsNothing) {
  // The unique_ptr takes ownership of the created entry. The lookup uses the lower-case "snowvfx",
  // while the entry reports its key as "SnowVFX".
  std::unique_ptr<cutscene::VFXEntry> made(cutscene::VFXEntryFactory::Instance().Create("snowvfx"));
  ASSERT_NE(dynamic_cast<SnowVFX*>(made.get()), nullptr);
  EXPECT_EQ(made->GetTypeKey(), "SnowVFX");
  // Starts away from zero, so a GetBounds that left min untouched would fail the check.
  Vec2 min(5.0f, 5.0f);
  Vec2 max;
  made->GetBounds(&min, &max);
  EXPECT_EQ(min, Vec2(0.0f, 0.0f));
  EXPECT_EQ(max, Vec2(1.0f, 1.0f));
  // The point is the middle of the bounds just reported, so the miss isn't a matter of position.
  EXPECT_FALSE(made->HitTest(Vec2(0.5f, 0.5f), true));
  EXPECT_FALSE(made->IsEditing());
  // An entry that never loaded a table must also get through a tick.
  made->Tick(0.1f, false);
}

}  // namespace
