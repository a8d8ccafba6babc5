// Effects that show one picture: the fading image and the shattering image.
#include <gtest/gtest.h>

#include <cmath>

#include "core/log.h"
#include "hom/effects/hom_effect_images.h"
#include "hom/effects/hom_effect_shatter.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/fake_items.h"
#include "vfx/effects/shatter_fx.h"

namespace {

// Room effects with a scene item ("rooms/cup.png") on an 800 × 600 room to take pictures from.
class PictureEffectTest : public effecttest::EffectTest {
 protected:
  // The base set-up runs first because the lines after it add to the picture store and room that
  // later tests read. With a base path of "rooms", the item's "cup.png" stands for the image
  // registered as "rooms/cup.png".
  void SetUp() override {
    EffectTest::SetUp();
    graphics_.AddImage("rooms/cup.png", 64, 64);
    room_.SetBasePath("rooms");
    room_.SetPixelSize(800, 600);
    item_.Init("cup", "cup.png", 0, 0, 100, 100, 1, "");
  }

  hom::HOMSysOpt options_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
  // Declared after room_ because its initialiser takes that room's address. Members are destroyed
  // in reverse order, so the item also goes before the room it points to.
  FakeItem item_{&room_};
};

TEST_F(PictureEffectTest, AFadingImageGrowsAboutItsCentreWhileItFadesOut) {
  // The cast is unchecked, so "fade" has to be a record of the fading image kind. A null result
  // passes through the cast unchanged and is caught by the assertion below.
  auto* fade = static_cast<hom::HOMFadeImageEffect*>(Create("fade", 0));
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->GetSprite().HasImage());
  Vec2 position, size;
  uint32_t alpha = 0;
  fade->GetFrame(&position, &size, &alpha);
  EXPECT_FLOAT_EQ(size.x, 0.5f);
  EXPECT_EQ(alpha, 255u);

  // The size has grown from 0.5 to 0.625 by half time. For the centre to stay at 0.5, the corner
  // has to move to 0.5 - 0.3125 = 0.1875, which is why position and size are checked together.
  manager_.Update(1.0f, 1.0f);  // half of the record's 2 s
  fade->GetFrame(&position, &size, &alpha);
  EXPECT_FLOAT_EQ(size.x, 0.625f);
  EXPECT_FLOAT_EQ(size.y, 0.625f);
  EXPECT_FLOAT_EQ(position.x + size.x * 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(position.y + size.y * 0.5f, 0.5f);
  // Half of 255 is 127.5, cut down to 127. The same value is the 0x7F in the top byte of the
  // vertex colour drawn below.
  EXPECT_EQ(alpha, 127u);
  graphics_.Clear();
  manager_.RenderRoom(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  ASSERT_FALSE(graphics_.Draws()[0].vertices.empty());
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x7FFFFFFFu);  // white at half alpha

  // Together with the first second this makes 2.1 s, past the 2 s of the record. The update drops
  // the effect, so from here the pointer is only compared and not followed.
  manager_.Update(1.1f, 1.1f);
  EXPECT_FALSE(manager_.HasEffect(fade));
}

TEST_F(PictureEffectTest, AFadingImageTakesItsImageAndDurationFromTheParams) {
  struct Case {
    const char* text;
    float duration;
  };
  const Case cases[] = {
      {"fade", 2.0f},                               // the record's
      {"fade[duration[0.5]]", 0.5f},                // the params'
      {"fade[duration[0]]", 0.01f},                 // never below a hundredth of a second
      {"fade_owner[image['spark_anim']]", 1.0f},      // no record duration: a second
  };
  // No update runs between the cases, so the effects made earlier stay in the manager without
  // running down. The duration read is the one set at creation.
  for (const Case& c : cases) {
    hom::HOMEffect* effect = Create(c.text, 0);
    ASSERT_NE(effect, nullptr) << c.text;
    EXPECT_FALSE(effect->IsFinished()) << c.text;
    EXPECT_FLOAT_EQ(effect->GetTimer().duration, c.duration) << c.text;
  }
}

TEST_F(PictureEffectTest, AFadingImageWithoutImageShowsItsOwnerItemOrEnds) {
  // The third argument is the owner. The record "fade_owner" brings no image of its own, so the
  // picture has to come from this item.
  auto* owned = static_cast<hom::HOMFadeImageEffect*>(Create("fade_owner", 0, &item_));
  ASSERT_NE(owned, nullptr);
  EXPECT_FALSE(owned->IsFinished());
  EXPECT_TRUE(owned->GetSprite().HasImage());

  log_.Clear();
  hom::HOMEffect* orphan = Create("fade_owner", 0);
  // An effect that cannot start is already finished when it is returned, yet it stays in the
  // manager until the next update. That is why it can still be queried here.
  EXPECT_TRUE(orphan->IsFinished());
  ExpectLogEntries("Effect fade_owner needs to have valid image or target item!!", MSG_WARNING, ".\\hom_effect", 1);
  // The step is short on purpose: it clears out the orphan but uses only 0.01 s of the one second
  // that the owned effect lasts.
  manager_.Update(0.01f, 0.01f);
  EXPECT_FALSE(manager_.HasEffect(orphan));
  EXPECT_TRUE(manager_.HasEffect(owned));
}

// Null means either that there is no effect or that the effect has no shatter. Where the
// difference matters, a test has to check the effect itself first. The cast is unchecked, so pass
// shatter effects only.
const vfx::VFXShatterFXBase* ShatterOf(hom::HOMEffect* effect) {
  return effect ? static_cast<hom::HOMShatterEffect*>(effect)->GetShatter() : nullptr;
}

TEST_F(PictureEffectTest, AShatterCutsItsGridIntoRectanglesOrTriangles) {
  struct Case {
    const char* text;
    unsigned columns, rows;
    size_t shards;
  };
  const Case cases[] = {
      {"shatter", 4, 4, 32},                       // triangles, two a cell
      {"shatter[type['rect']]", 4, 4, 16},           // rectangles
      {"shatter[type['rect'], width[1], height[3]]", 2, 3, 6},  // never fewer than two a side
      // Each cell is cut at the start: the product of the largest ints would wrap.
      {"shatter[type['rect'], width[2147483647], height[2147483647]]", 100, 100, 10000},
  };
  // The shard count follows from the grid: 4 × 4 cells give 16 rectangles or 32 triangles. A width
  // of 1 is raised to 2, so with a height of 3 there are 2 × 3 = 6 shards.
  for (const Case& c : cases) {
    const vfx::VFXShatterFXBase* shatter = ShatterOf(Create(c.text, 0));
    ASSERT_NE(shatter, nullptr) << c.text;
    EXPECT_EQ(shatter->GetColumns(), c.columns) << c.text;
    EXPECT_EQ(shatter->GetRows(), c.rows) << c.text;
    EXPECT_EQ(shatter->GetShards().size(), c.shards) << c.text;
    EXPECT_TRUE(shatter->IsLaunched()) << c.text;
    EXPECT_FLOAT_EQ(shatter->GetPosition().x, 0.25f) << c.text;
  }
  // One entry for each side: both values are cut to 100 before any shards are made, which gives
  // 100 × 100 = 10000 of them.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "\"width\" 2147483647 is outside 2 to 100; using 100"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "\"height\" 2147483647 is outside 2 to 100; using 100"), 1);
}

TEST_F(PictureEffectTest, AShatterLaunchesItsShardsWithinTheParamsRanges) {
  const vfx::VFXShatterFXBase* shatter = ShatterOf(Create("shatter[minspeed[2], maxspeed[1], nofade]", 0));
  ASSERT_NE(shatter, nullptr);
  EXPECT_FALSE(shatter->IsFading());
  for (const vfx::VFXShatterFXBase::SHARD& shard : shatter->GetShards()) {
    // With a minimum of 2 and a maximum of 1 the range is empty, and each shard gets the maximum,
    // 1. The length of the velocity is compared with a tolerance because it is computed from two
    // rounded components.
    EXPECT_NEAR(std::hypot(shard.velocity.x, shard.velocity.y), 1.0f, 1e-5f);  // a minimum above its maximum
    EXPECT_GE(shard.life.duration, 1.0f);  // half to all of the record's 2 s
    EXPECT_LE(shard.life.duration, 2.0f);
    // Shards may spin either way, so the limits of 30 and 180 apply to the size of the rotation
    // speed and not to its sign.
    EXPECT_GE(std::fabs(shard.rotationSpeed), 30.0f);
    EXPECT_LE(std::fabs(shard.rotationSpeed), 180.0f);
  }
  EXPECT_TRUE(ShatterOf(Create("shatter", 0))->IsFading());
}

TEST_F(PictureEffectTest, AShatterWithoutPictureShattersNothingOrEnds) {
  const vfx::VFXShatterFXBase* owned = ShatterOf(Create("shatter_owner", 0, &item_));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->GetShards().size(), 32u);

  // The params name an image, so this is not the case of having no picture at all: the effect
  // starts and runs although the file cannot be loaded. Only its shatter is null.
  hom::HOMEffect* unloadable = Create("shatter_owner[image['nothere.png']]", 0);
  EXPECT_FALSE(unloadable->IsFinished());  // lasts its time, with nothing to draw
  EXPECT_EQ(ShatterOf(unloadable), nullptr);

  // Emptied so that the single expected entry can come only from the orphan and not from the image
  // that failed to load.
  log_.Clear();
  hom::HOMEffect* orphan = Create("shatter_owner", 0);
  EXPECT_TRUE(orphan->IsFinished());
  ExpectLogEntries("Effect shatter_owner needs to have valid image or target item!!", MSG_WARNING, ".\\hom_effect", 1);
}

}  // namespace
