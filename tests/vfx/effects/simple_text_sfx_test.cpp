// Floating texts from a fixed pool.
#include "vfx/simple_text_sfx.h"

#include <gtest/gtest.h>

#include "tests/support/bitmap_font_fixture.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

// The text tests' bitmap font registered as "Test".
class SimpleTextTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    AddTestBitmapFontImages(graphics_);
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
    ASSERT_NE(FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua"), nullptr);
  }
};

TEST_F(SimpleTextTest, AFullPoolDropsNewTextsUntilOneEnds) {
  vfx::SimpleTextSFX texts("Test", 1.0f, 2, vfx::SimpleTextSFX::Motion::kStill);
  texts.AddText("a", Vec2(0.1f, 0.1f), 0xFFFFFFFFu);
  texts.AddText("", Vec2(0.1f, 0.1f), 0xFFFFFFFFu);  // nothing
  texts.Update(0.5f);
  texts.AddText("b", Vec2(0.2f, 0.2f), 0xFFFFFFFFu);
  texts.AddText("ab", Vec2(0.3f, 0.3f), 0xFFFFFFFFu);  // dropped
  EXPECT_EQ(texts.GetActiveCount(), 2);
  EXPECT_EQ(texts.GetEntries()[1].text, L"a");
  EXPECT_EQ(texts.GetEntries()[0].text, L"b");
  EXPECT_GT(texts.GetEntries()[0].size.x, 0.0f);

  texts.Update(0.6f);  // "a" has had its second
  EXPECT_EQ(texts.GetActiveCount(), 1);
  texts.AddText("ab", Vec2(0.3f, 0.3f), 0xFFFFFFFFu);
  EXPECT_EQ(texts.GetEntries()[1].text, L"ab");
  EXPECT_EQ(texts.GetActiveCount(), 2);
}

TEST_F(SimpleTextTest, ARisingTextClimbsCentredOnItsPointAndFades) {
  vfx::SimpleTextSFX texts("Test", 2.0f, 1, vfx::SimpleTextSFX::Motion::kRising);
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFF102030u);
  texts.Update(1.0f);
  const vfx::SimpleTextSFX::ENTRY& entry = texts.GetEntries()[0];
  const Vec2 at = texts.GetTextPosition(entry, 1.0f);
  EXPECT_FLOAT_EQ(at.x, 0.5f - entry.size.x * 0.5f);
  EXPECT_FLOAT_EQ(at.y, 0.5f - 0.05f - entry.size.y * 0.5f);

  graphics_.Clear();
  texts.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  ASSERT_FALSE(graphics_.Draws()[0].vertices.empty());
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x7F102030u);
}

TEST_F(SimpleTextTest, AnUnknownFontShowsNothing) {
  vfx::SimpleTextSFX texts("Nothere", 1.0f, 2, vfx::SimpleTextSFX::Motion::kStill);
  EXPECT_FALSE(texts.HasFont());
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  EXPECT_EQ(texts.GetActiveCount(), 0);
}

}  // namespace
