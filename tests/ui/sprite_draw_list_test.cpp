#include "ui/sprite_draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_sprite.h"

namespace {

// Per draw: its texture and its vertex count.
using BatchList = std::vector<std::pair<std::string, size_t>>;

// 1000 × 500 screen. Three textures, each on its own surface so that the list tells them apart.
class SpriteDrawListTest : public WidgetTest {
 protected:
  SpriteDrawListTest() {
    graphics_.AddImage("ui/a.png", 8, 8, &surfaceA_);
    graphics_.AddImage("ui/b.png", 8, 8, &surfaceB_);
    graphics_.AddImage("ui/c.png", 8, 8, &surfaceC_);
  }

  // A sprite of the image at the position, 0.1 × 0.1.
  ui::UISprite* MakeSprite(const std::string& image, Vec2 position) {
    sprites_.push_back(std::make_unique<ui::UISprite>());
    ui::UISprite* sprite = sprites_.back().get();
    if (!image.empty()) {
      EXPECT_TRUE(sprite->Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    }
    sprite->SetPosition(position);
    sprite->SetSize(Vec2(0.1f, 0.1f));
    return sprite;
  }

  BatchList Batches() const {
    BatchList batches;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      batches.emplace_back(draw.texture, draw.vertices.size());
    }
    return batches;
  }

  FakeSurface surfaceA_{8, 8};
  FakeSurface surfaceB_{8, 8};
  FakeSurface surfaceC_{8, 8};
  std::vector<std::unique_ptr<ui::UISprite>> sprites_;
  SpriteDrawList list_;
};


bool IsNear(float a, float b) { return std::fabs(a - b) < 0.01f; }

TEST_F(SpriteDrawListTest, AnEmptyListDrawsAndBindsNothing) {
  list_.Render(Vec2(), 1.0f, true);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(graphics_.Calls().empty());
}

// The list holds 1000 draws; more wait for the caller to draw it. Drawing empties it.
TEST_F(SpriteDrawListTest, TheThousandAndFirstAddIsIgnored) {
  ui::UISprite* sprite = MakeSprite("ui/a.png", Vec2(0.1f, 0.1f));
  for (int i = 0; i < SpriteDrawList::kCapacity; ++i) list_.Add(sprite, 0.0f);
  EXPECT_EQ(list_.GetCount(), 1000);
  list_.Add(sprite, 45.0f);
  list_.AddClipped(sprite, Vec2(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(list_.GetCount(), 1000);
  EXPECT_EQ(sprite->GetRotation(), 45.0f);  // the sprite is turned all the same
  list_.Render(Vec2(), 1.0f, false);
  EXPECT_EQ(Batches(), (BatchList{{"ui/a.png", 6000}}));
  for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) {
    EXPECT_TRUE(IsNear(vertex.x, 99.5f) || IsNear(vertex.x, 199.5f)) << vertex.x;  // all flat
  }
  EXPECT_EQ(list_.GetCount(), 0);
  graphics_.Clear();
  list_.Add(sprite, 0.0f);
  EXPECT_EQ(list_.GetCount(), 1);
}

// In queue order every change of texture starts a batch; sorted, each texture draws once.
TEST_F(SpriteDrawListTest, SortingDrawsOneBatchPerTexture) {
  const char* order[] = {"ui/a.png", "ui/b.png", "ui/a.png", "ui/c.png", "ui/b.png", "ui/a.png"};
  std::vector<ui::UISprite*> sprites;
  for (const char* image : order) sprites.push_back(MakeSprite(image, Vec2(0.2f, 0.2f)));

  for (ui::UISprite* sprite : sprites) list_.Add(sprite, 0.0f);
  list_.Render(Vec2(), 1.0f, false);
  EXPECT_EQ(graphics_.Draws().size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(graphics_.Draws()[i].texture, order[i]);

  graphics_.Clear();
  for (ui::UISprite* sprite : sprites) list_.Add(sprite, 0.0f);
  list_.Render(Vec2(), 1.0f, true);
  BatchList batches = Batches();
  std::sort(batches.begin(), batches.end());
  EXPECT_EQ(batches, (BatchList{{"ui/a.png", 18}, {"ui/b.png", 12}, {"ui/c.png", 6}}));
}

// A rotation of 0.1 degrees or less either way draws the sprite flat with its position as the
// top-left corner; a larger one turns it about its position.
TEST_F(SpriteDrawListTest, SmallRotationsDrawFlat) {
  ui::UISprite* sprite = MakeSprite("ui/a.png", Vec2(0.5f, 0.5f));
  for (const float rotation : {0.0f, 0.1f, -0.1f}) {
    SCOPED_TRACE(rotation);
    graphics_.Clear();
    list_.Add(sprite, rotation);
    list_.Render(Vec2(), 1.0f, false);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) {
      EXPECT_TRUE(IsNear(vertex.x, 499.5f) || IsNear(vertex.x, 599.5f)) << vertex.x;
      EXPECT_TRUE(IsNear(vertex.y, 249.5f) || IsNear(vertex.y, 299.5f)) << vertex.y;
    }
  }
  graphics_.Clear();
  list_.Add(sprite, 30.0f);
  list_.Render(Vec2(), 1.0f, false);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& turned = graphics_.Draws()[0].vertices;
  // The two triangles share a diagonal: the quad's corners are vertices 0, 1, 2 and 5. Turned,
  // no two of them line up.
  float x = 0.0f, y = 0.0f;
  std::vector<float> xs;
  for (int corner : {0, 1, 2, 5}) {
    x += turned[corner].x / 4.0f;
    y += turned[corner].y / 4.0f;
    xs.push_back(turned[corner].x);
  }
  EXPECT_NEAR(x, 500.0f, 1.0f);
  EXPECT_NEAR(y, 250.0f, 1.0f);
  std::sort(xs.begin(), xs.end());
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i] - xs[i - 1], 1.0f);
}

// A sprite without an image is left out; its neighbours of one texture stay one batch.
TEST_F(SpriteDrawListTest, SpritesWithoutAnImageAreSkipped) {
  list_.Add(MakeSprite("", Vec2()), 0.0f);
  list_.Add(MakeSprite("ui/a.png", Vec2()), 0.0f);
  list_.Add(MakeSprite("", Vec2()), 0.0f);
  list_.Add(MakeSprite("ui/a.png", Vec2()), 0.0f);
  list_.Render(Vec2(), 1.0f, false);
  EXPECT_EQ(Batches(), (BatchList{{"ui/a.png", 12}}));
}

// Positions are drawn relative to the origin, times the scale; a clipped sprite is drawn
// unscaled and cut to its clip rectangle.
TEST_F(SpriteDrawListTest, OriginScaleAndClipping) {
  list_.Add(MakeSprite("ui/a.png", Vec2(0.3f, 0.3f)), 0.0f);
  list_.AddClipped(MakeSprite("ui/b.png", Vec2(0.3f, 0.3f)), Vec2(0.0f, 0.0f), Vec2(0.25f, 0.25f));
  list_.Render(Vec2(0.1f, 0.1f), 2.0f, false);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  // (0.3 − 0.1) × 2 = 0.4, size 0.2; each edge half a pixel back.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 399.5f, 199.5f, 599.5f, 299.5f, 0.01f);
  // At 0.2 unscaled, 0.1 × 0.1, cut at 0.25.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[1].vertices, 0, false), 199.5f, 99.5f, 249.5f, 124.5f, 0.01f);
  EXPECT_EQ(graphics_.Draws()[1].texture, "ui/b.png");
}

}  // namespace
