#include "graphics/vfx_scroll_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using vfx::VFXScrollData;
using vfx::VFXScrollEntry;

// An image loaded through the renderer by name. When animated, an advance shows the top-right
// quarter of the texture. Counts the images alive.
class FakeScrollImage : public vfx::ScrollImage {
 public:
  FakeScrollImage() { ++alive; }
  ~FakeScrollImage() override { --alive; }

  bool Load(const std::string& name, Vec2 uvTopLeft, Vec2 uvBottomRight, bool) override {
    image.reset(Graphics::Instance()->LoadTexture(name));
    uv1 = uvTopLeft;
    uv2 = uvBottomRight;
    return image != nullptr;
  }
  bool UpdateFrame(float dt) override {
    if (animated && dt > 0.0f) {
      uv1 = Vec2(0.5f, 0.0f);
      uv2 = Vec2(1.0f, 0.5f);
    }
    return true;
  }
  bool HasImage() const override { return image != nullptr; }
  Image* GetImage() const override { return image.get(); }
  Vec2 GetUV1() const override { return uv1; }
  Vec2 GetUV2() const override { return uv2; }

  std::unique_ptr<Image> image;
  Vec2 uv1;
  Vec2 uv2;
  inline static int alive = 0;
  inline static bool animated = false;
};

std::unique_ptr<vfx::ScrollImage> MakeFakeImage() { return std::make_unique<FakeScrollImage>(); }

// A 1000 × 500 screen; entries 0.2 × 0.4 apart by 0.1 around the middle (0.5, 0.5), so a side
// entry is 0.1 wide with an inner edge 0.2 high; the reflection gap is 10 / 500 = 0.02.
class ScrollStripTest : public ::testing::Test {
 protected:
  ScrollStripTest() {
    g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
    FakeScrollImage::alive = 0;
    FakeScrollImage::animated = false;
    dd::DDMan::Instance().Render();
    graphics.Clear();
    strip.GetSettings().spacing = 0.1f;
    strip.GetSettings().itemSize = Vec2(0.2f, 0.4f);
  }

  // Entries "e0.png" … with images, laid out and settled at the position.
  void Fill(int count, float position) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "e" + std::to_string(i) + ".png";
      graphics.AddImage(name, 64, 64);
      strip.AddImageEntry(name);
    }
    strip.ScrollTo(position, true);
    strip.Update(1.0f);  // corners closer than one step (5 units) land on their targets
    graphics.Clear();
  }

  static void ExpectCorners(const VFXScrollEntry& entry, const Vec2 (&expected)[4]) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(entry.GetTargetCorner(k).x, expected[k].x, 1e-6f) << "entry " << entry.GetIndex() << " corner " << k;
      EXPECT_NEAR(entry.GetTargetCorner(k).y, expected[k].y, 1e-6f) << "entry " << entry.GetIndex() << " corner " << k;
    }
  }

  RecordingGraphics graphics{1000, 500};
  VFXScrollData strip{&MakeFakeImage};
};

TEST_F(ScrollStripTest, AnEmptyStripDrawsAndHitsNothing) {
  strip.Update(0.1f);
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  EXPECT_EQ(strip.HitTest(Vec2(0.5f, 0.5f)), -1);
  EXPECT_EQ(strip.GetCentreIndex(), -1);
}

TEST_F(ScrollStripTest, TheConstructionSettingsAreInPixelsOfTheScreen) {
  VFXScrollData fresh(&MakeFakeImage);
  EXPECT_FLOAT_EQ(fresh.GetSettings().spacing, 0.2f);
  EXPECT_FLOAT_EQ(fresh.GetSettings().itemSize.x, 0.512f);
  EXPECT_FLOAT_EQ(fresh.GetSettings().itemSize.y, 1.024f);
  EXPECT_FALSE(fresh.GetSettings().partialMovement);
}

TEST_F(ScrollStripTest, EntriesLeanAwayOnBothSidesOfTheMiddle) {
  Fill(5, 2.0f);
  EXPECT_EQ(strip.GetCentreIndex(), 2);
  const VFXScrollEntry::Side sides[5] = {VFXScrollEntry::kRight, VFXScrollEntry::kRight,
                                         VFXScrollEntry::kMiddle, VFXScrollEntry::kLeft,
                                         VFXScrollEntry::kLeft};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(strip.GetEntry(i)->GetSide(), sides[i]) << i;
  ExpectCorners(*strip.GetEntry(2), {{0.4f, 0.3f}, {0.4f, 0.7f}, {0.6f, 0.7f}, {0.6f, 0.3f}});
  // Left of the middle the outer (left) edge keeps the full height; right of it the inner does not.
  ExpectCorners(*strip.GetEntry(3), {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.4f, 0.6f}, {0.4f, 0.4f}});
  ExpectCorners(*strip.GetEntry(4), {{0.2f, 0.3f}, {0.2f, 0.7f}, {0.3f, 0.6f}, {0.3f, 0.4f}});
  ExpectCorners(*strip.GetEntry(1), {{0.6f, 0.4f}, {0.6f, 0.6f}, {0.7f, 0.7f}, {0.7f, 0.3f}});
  ExpectCorners(*strip.GetEntry(0), {{0.7f, 0.4f}, {0.7f, 0.6f}, {0.8f, 0.7f}, {0.8f, 0.3f}});
}

TEST_F(ScrollStripTest, PartialMovementShiftsEveryEntryByTheFraction) {
  struct Case {
    bool partial;
    float position;
    int middle;
    float shift;  // of every entry, in screen units
  };
  const Case cases[] = {
      {false, 2.4f, 2, 0.0f},
      {true, 2.4f, 2, 0.04f},   // 0.4 of the spacing to the right
      {true, 2.7f, 3, -0.03f},  // 2.7 + 0.33 truncates to 3
  };
  for (const Case& c : cases) {
    strip.Clear();
    strip.GetSettings().partialMovement = c.partial;
    Fill(5, c.position);
    EXPECT_EQ(strip.GetCentreIndex(), c.middle) << c.position;
    EXPECT_NEAR(strip.GetEntry(c.middle)->GetTargetCorner(0).x, 0.4f + c.shift, 1e-6f) << c.position;
    const float right = 0.5f + static_cast<float>(c.middle) * 0.1f + c.shift;  // entry 0
    EXPECT_NEAR(strip.GetEntry(0)->GetTargetCorner(0).x, right, 1e-6f) << c.position;
  }
}

TEST_F(ScrollStripTest, ScrollToRoundsUpUnlessMovementIsPartialOrItJumps) {
  struct Case {
    bool partial, jump;
    float target, position;
  };
  const Case cases[] = {{false, false, 3.0f, 0.0f}, {true, false, 2.2f, 0.0f}, {false, true, 2.2f, 2.2f}};
  for (const Case& c : cases) {
    VFXScrollData fresh(&MakeFakeImage);
    fresh.GetSettings().partialMovement = c.partial;
    fresh.ScrollTo(2.2f, c.jump);
    EXPECT_FLOAT_EQ(fresh.GetTarget(), c.target);
    EXPECT_FLOAT_EQ(fresh.GetPosition(), c.position);
  }
}

TEST_F(ScrollStripTest, ThePositionFollowsTheTargetAtTheScrollSpeed) {
  strip.ScrollTo(3.0f, false);
  strip.Update(0.0f);
  EXPECT_EQ(strip.GetPosition(), 0.0f);
  strip.Update(0.1f);
  EXPECT_FLOAT_EQ(strip.GetPosition(), 0.5f);  // 5 entries per second
  strip.Update(1.0f);
  EXPECT_EQ(strip.GetPosition(), 3.0f);  // closer than a step: lands on it
  strip.ScrollTo(2.0f, false);
  strip.Update(0.1f);
  EXPECT_FLOAT_EQ(strip.GetPosition(), 2.5f);
}

TEST_F(ScrollStripTest, CornersMoveAtTheCornerSpeedAndSnapWhenClose) {
  graphics.AddImage("e0.png", 64, 64);
  strip.AddImageEntry("e0.png");  // flies in from (0, 0) towards (0.4, 0.3), 0.5 away
  const VFXScrollEntry& entry = *strip.GetEntry(0);
  strip.Update(0.02f);
  EXPECT_NEAR(entry.GetCorner(0).x, 0.08f, 1e-6f);  // 5 × 0.02 = 0.1 along the way
  EXPECT_NEAR(entry.GetCorner(0).y, 0.06f, 1e-6f);
  strip.Update(0.0f);
  EXPECT_NEAR(entry.GetCorner(0).x, 0.08f, 1e-6f);
  strip.Update(0.1f);  // 0.4 left, a step of 0.5
  EXPECT_EQ(entry.GetCorner(0).x, entry.GetTargetCorner(0).x);
  EXPECT_EQ(entry.GetCorner(0).y, entry.GetTargetCorner(0).y);
}

TEST_F(ScrollStripTest, HitTestIsInclusiveAndTriesTheMiddleFirst) {
  Fill(5, 2.0f);
  struct Case {
    Vec2 point;
    int index;
  };
  const Case cases[] = {
      {{0.4f, 0.3f}, 2},        // the middle's corner
      {{0.6f, 0.7f}, 2},        // and the opposite one
      {{0.4f, 0.5f}, 2},        // entry 3 reaches here too, but the middle is tried first
      {{0.3999f, 0.5f}, 3},     //
      {{0.65f, 0.3f}, 1},       // the top of a right entry comes from its taller edge
      {{0.6001f, 0.7001f}, -1},  //
      {{0.85f, 0.5f}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strip.HitTest(c.point), c.index) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(ScrollStripTest, AHitSpansWhereTheEntryGoesAcrossAndWhereItIsDown) {
  graphics.AddImage("e0.png", 64, 64);
  strip.AddImageEntry("e0.png");  // targets (0.4, 0.3)-(0.6, 0.7); corners still all at (0, 0)
  EXPECT_EQ(strip.HitTest(Vec2(0.5f, 0.0f)), 0);
  EXPECT_EQ(strip.HitTest(Vec2(0.5f, 0.5f)), -1);
  EXPECT_EQ(strip.HitTest(Vec2(0.0f, 0.0f)), -1);
}

TEST_F(ScrollStripTest, DrawsTheSidesFromTheOutsideInAndTheMiddleLast) {
  Fill(5, 2.0f);
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  std::vector<std::string> order;
  for (const RecordingGraphics::Draw& draw : graphics.Draws()) order.push_back(draw.texture);
  const std::vector<std::string> expected = {"e0.png", "e0.png", "e1.png", "e1.png", "e4.png",
                                             "e4.png", "e3.png", "e3.png", "e2.png", "e2.png"};
  EXPECT_EQ(order, expected);
}

TEST_F(ScrollStripTest, AnImageIsAGridOfFortyVerticesAndItsReflectionAGreyMirror) {
  Fill(1, 0.0f);  // the middle entry: (0.4, 0.3)-(0.6, 0.7)
  g_screen.drawOffsetX = 7;
  strip.Render(Vec2(0.1f, 0.1f), 2.0f);
  ASSERT_EQ(graphics.Draws().size(), 2u);
  for (const RecordingGraphics::Draw& draw : graphics.Draws()) {
    EXPECT_EQ(draw.vertices.size(), 40u);
    ASSERT_EQ(draw.indices.size(), 162u);
    EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
    EXPECT_EQ(draw.texture, "e0.png");
    const std::vector<uint16_t> first(draw.indices.begin(), draw.indices.begin() + 6);
    EXPECT_EQ(first, (std::vector<uint16_t>{0, 5, 4, 0, 1, 5}));
    const std::vector<uint16_t> last(draw.indices.end() - 6, draw.indices.end());
    EXPECT_EQ(last, (std::vector<uint16_t>{34, 39, 38, 34, 35, 39}));
  }
  // The image: corners at (corner − offset) × scale in pixels, plus the draw offset.
  const std::vector<ScreenVertex>& image = graphics.Draws()[0].vertices;
  const int cornerVertex[4] = {0, 36, 39, 3};
  const float cornerPixels[4][2] = {{607, 200}, {607, 600}, {1007, 600}, {1007, 200}};
  const float cornerUV[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    const ScreenVertex& v = image[cornerVertex[k]];
    EXPECT_NEAR(v.x, cornerPixels[k][0], 0.01f) << k;
    EXPECT_NEAR(v.y, cornerPixels[k][1], 0.01f) << k;
    EXPECT_NEAR(v.u, cornerUV[k][0], 1e-6f) << k;
    EXPECT_NEAR(v.v, cornerUV[k][1], 1e-6f) << k;
    EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    EXPECT_EQ(v.rhw, 1.0f);
  }
  // The reflection: from the far edge (an image height below the gap) up to the image, showing
  // the image's top at the far edge, in greys darkening towards the image.
  const std::vector<ScreenVertex>& mirror = graphics.Draws()[1].vertices;
  EXPECT_NEAR(mirror[0].y, (1.12f - 0.1f) * 1000.0f, 0.01f);
  EXPECT_NEAR(mirror[36].y, (0.72f - 0.1f) * 1000.0f, 0.05f);
  EXPECT_NEAR(mirror[0].v, 0.0f, 1e-6f);
  EXPECT_NEAR(mirror[36].v, 1.0f, 1e-6f);
  const uint32_t greys[10] = {127, 114, 102, 89, 76, 63, 51, 38, 25, 12};
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(mirror[row * 4 + column].colour, 0xFF000000u | greys[row] * 0x010101u) << row;
    }
  }
}

TEST_F(ScrollStripTest, TheGridShowsTheImagesCurrentFrame) {
  FakeScrollImage::animated = true;
  Fill(1, 0.0f);  // updated once: the animation shows the top-right quarter
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics.Draws().empty());
  const std::vector<ScreenVertex>& image = graphics.Draws()[0].vertices;
  EXPECT_NEAR(image[0].u, 0.5f, 1e-6f);
  EXPECT_NEAR(image[0].v, 0.0f, 1e-6f);
  EXPECT_NEAR(image[39].u, 1.0f, 1e-6f);
  EXPECT_NEAR(image[39].v, 0.5f, 1e-6f);
}

TEST_F(ScrollStripTest, OnlyEntriesOnScreenOrAcrossItsLeftEdgeAreDrawn) {
  Fill(1, 0.0f);
  const auto& entry = static_cast<const vfx::VFXScrollImageEntry&>(*strip.GetEntry(0));
  struct Case {
    Vec2 offset;
    float scale;
    bool visible;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, 1.0f, true},
      {{-1.0f, 0.0f}, 1.0f, false},  // wholly right of the screen
      {{0.5f, 0.5f}, 6.0f, true},    // every corner outside, but across the left edge
      {{0.7f, 0.5f}, 6.0f, false},   // wholly left of it
      {{0.3f, 0.5f}, 6.0f, false},   // across the right edge only
      {{0.5f, -0.2f}, 1.0f, true},   // partly on screen
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entry.IsOnScreen(c.offset, c.scale), c.visible) << c.offset.x << " × " << c.scale;
    graphics.Clear();
    strip.Render(c.offset, c.scale);
    EXPECT_EQ(graphics.Draws().size(), c.visible ? 2u : 0u) << c.offset.x << " × " << c.scale;
  }
}

TEST_F(ScrollStripTest, EntriesWithoutImagesDrawNothing) {
  Fill(1, 0.0f);
  strip.AddImageEntry("missing.png");  // the renderer has no such image
  VFXScrollData blind(nullptr);
  LogCapture log;
  blind.AddImageEntry("e0.png");
  EXPECT_TRUE(log.Contains("Scroll strip has no image source for \"e0.png\""));
  EXPECT_EQ(blind.GetEntryCount(), 1);
  blind.ScrollTo(1.0f, true);
  blind.Update(1.0f);
  strip.ScrollTo(1.0f, true);
  strip.Update(1.0f);
  graphics.Clear();
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  blind.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics.Draws().size(), 2u);  // entry 0 of the first strip alone
  EXPECT_EQ(graphics.Draws()[0].texture, "e0.png");
}

TEST_F(ScrollStripTest, APlainEntryDrawsItsOutlinesAsDebugLines) {
  strip.GetSettings().itemSize = Vec2(0.2f, 0.2f);  // (0.4, 0.4)-(0.6, 0.6), reflection to 0.82
  auto entry = std::make_unique<VFXScrollEntry>(&strip);
  strip.AddEntry(std::move(entry));
  strip.Update(1.0f);
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  dd::DDMan& debug = dd::DDMan::Instance();
  ASSERT_EQ(debug.GetLines().size(), 8u);
  debug.Render();
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const std::vector<ScreenVertex>& lines = graphics.Draws()[0].vertices;
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].colour, 0xFFFFFFFFu);   // the middle entry in white
  EXPECT_EQ(lines[15].colour, 0x32FFFFFFu);  // its reflection faintly
  EXPECT_NEAR(lines[0].x, 400.0f, 0.01f);
  EXPECT_NEAR(lines[1].y, 300.0f, 0.01f);  // corner 0 to corner 1

  strip.ScrollTo(-1.0f, true);  // now the entry lies left of the middle
  strip.Update(1.0f);
  strip.Render(Vec2(0.0f, 0.0f), 1.0f);
  graphics.Clear();
  debug.Render();
  ASSERT_EQ(graphics.Draws().size(), 1u);
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour, 0xFFFF0000u);
}

TEST_F(ScrollStripTest, ClearDestroysTheEntriesAndTheirImages) {
  Fill(3, 1.0f);
  EXPECT_EQ(FakeScrollImage::alive, 3);
  strip.Clear();
  EXPECT_EQ(FakeScrollImage::alive, 0);
  EXPECT_EQ(strip.GetEntryCount(), 0);
  EXPECT_EQ(strip.GetCentreIndex(), -1);
}

TEST(NearestEntryFraction, SnapsToWholeEntriesAndNeedsTwoOfThem) {
  struct Case {
    float fraction;
    int count;
    float expected;
  };
  const Case cases[] = {
      {0.3f, 5, 0.25f}, {0.4f, 5, 0.5f}, {1.0f, 5, 1.0f}, {0.74f, 2, 1.0f},
      {0.7f, 1, 0.0f},  {0.7f, 0, 0.0f},  // no step to divide by
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(vfx::NearestEntryFraction(c.fraction, c.count), c.expected) << c.count;
  }
}

}  // namespace
