/*
 * Creates text effects through the fixture's effect manager and checks the text they pass to the
 * text renderer, their duration and their removal. The params after the effect's name are either
 * shown as written or looked up as a key of the string tables. An effect that lacks a font or a
 * text logs a warning, is finished from the start and leaves the manager on the next update. The
 * font and the string entry live in shared managers, so both have to be registered before an
 * effect that needs them is created.
 */
#include "hom/effects/hom_effect_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/log.h"
#include "core/strman.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/bitmap_font_fixture.h"
#include "ui/fonts/font_manager.h"
#include "vfx/effects/simple_text_sfx.h"

namespace {

// Room effects with the text tests' bitmap font registered as "Test".
class TextEffectTest : public effecttest::EffectTest {
 protected:
  // The glyph images and the description file are put in place before the font that is built from
  // them. If the font cannot be made, the fatal assertion keeps the test body from running.
  void SetUp() override {
    EffectTest::SetUp();
    AddTestBitmapFontImages(graphics_);
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
    ASSERT_NE(FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua"), nullptr);
  }

  static const vfx::SimpleTextSFX* TextOf(hom::HOMEffect* effect) {
    return effect ? static_cast<hom::HOMTextEffect*>(effect)->GetText() : nullptr;
  }
};

TEST_F(TextEffectTest, ATextEffectShowsItsParamsAtTheCentreForItsDuration) {
  struct Case {
    const char* text;
    std::wstring shown;
    float duration;
  };
  // Has to be in the table before the effects are created. "GREETING" then shows as "ba ba", while
  // "ab", which is no key, shows unchanged.
  lang::StrMan::Instance().Insert("GREETING", std::make_unique<lang::StrEntry>(lang::StrEntry{L"ba ba", "GREETING"}));
  const Case cases[] = {
      {"text[ab]", L"ab", 2.0f},            // as written
      {"text[GREETING]", L"ba ba", 2.0f},   // a key of the string tables
      {"text_untimed[ab]", L"ab", 1.0f},    // no record duration: a second
  };
  for (const Case& c : cases) {
    hom::HOMEffect* effect = Create(c.text, 0);
    const vfx::SimpleTextSFX* text = TextOf(effect);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_FLOAT_EQ(effect->GetTimer().duration, c.duration) << c.text;
    // Each effect has its own text object, so one active entry is expected however many cases came
    // before.
    ASSERT_EQ(text->GetActiveCount(), 1) << c.text;
    const vfx::SimpleTextSFX::ENTRY& entry = text->GetEntries()[1];  // the first after the cursor
    EXPECT_EQ(entry.text, c.shown) << c.text;
    EXPECT_FLOAT_EQ(entry.position.x, 0.5f) << c.text;
    EXPECT_FLOAT_EQ(entry.position.y, 0.5f) << c.text;
    EXPECT_FLOAT_EQ(entry.life.duration, c.duration) << c.text;
  }
  // The string table is shared by the whole process, so the entry is removed before it can reach
  // another test.
  lang::StrMan::Instance().Clear();

  hom::HOMEffect* effect = Create("text[ab]", 0);
  graphics_.Clear();
  manager_.RenderRoom(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
  manager_.Update(2.1f, 2.1f);
  EXPECT_FALSE(manager_.HasEffect(effect));
}

TEST_F(TextEffectTest, ATextEffectWithoutFontOrTextIsLoggedAndEnds) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"text_nofont[ab]", "Effect text_nofont needs to have valid font!!"},
      {"text", "Effect text does not have any text to show!!"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the one expected warning belongs to the effect created next.
    log_.Clear();
    hom::HOMEffect* effect = Create(c.text, 0);
    ASSERT_NE(effect, nullptr) << c.text;
    EXPECT_TRUE(effect->IsFinished()) << c.text;
    ExpectLogEntries(c.message, MSG_WARNING, ".\\hom_effect", 1);
    manager_.Update(0.01f, 0.01f);
    EXPECT_FALSE(manager_.HasEffect(effect)) << c.text;
  }
}

}  // namespace
