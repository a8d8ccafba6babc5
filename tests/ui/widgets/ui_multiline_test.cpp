/*
 * Checks how multi-line text goes from a string table key to translated, wrapped lines and then to
 * glyph quads. The fixture sets the language, the font and one table entry before a widget is
 * loaded, because loading already translates and lays out the text. The tests then change one of
 * these inputs, or the text itself, and read back the shown text, the line count or the recorded
 * draws.
 */
#include "ui/widgets/ui_multiline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/strman.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/text/lang_rules.h"

namespace {

using ui::UIMultiLine;
using ui::UIWidget;

// A 0.5 × 0.4 multi-line text (500 × 200 pixels, 490 × 190 inside the margins) in the test
// font, drawn red.
constexpr const char* kMultiLine =
    "{ Name = 'story', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.4 }, Font = 'Test',"
    "  Color = { 1, 0, 0, 1 }, TextColor = { 0, 0, 1, 1 }, Text = 'intro_txt' }";

class MultiLineTest : public WidgetTest {
 protected:
  MultiLineTest() {
    lang::Rules::Instance().SetLanguage("english");
    AddTestFont();
    // The entry is stored in upper case while the widget asks for intro_txt, so finding it depends
    // on a lookup that ignores case.
    lang::StrMan::Instance().Insert("INTRO_TXT",
                                    std::make_unique<lang::StrEntry>(lang::StrEntry{L"ab b", "INTRO_TXT"}));
  }
};

// Each word is four letters and a space, the last one included: Words(2) is "aaaa aaaa ", 10
// characters with 8 letters.
std::wstring Words(int count) {
  std::wstring text;
  for (int i = 0; i < count; ++i) text += L"aaaa ";
  return text;
}

TEST_F(MultiLineTest, AStringTableKeyShowsItsTranslationAndFollowsTheLanguage) {
  UIMultiLine text;
  ASSERT_TRUE(LoadInto(text, kMultiLine));
  EXPECT_EQ(text.GetType(), UIWidget::kKindMultiLine);
  EXPECT_EQ(text.GetSourceTextW(), L"intro_txt");
  EXPECT_EQ(text.GetShownText(), L"ab b");
  EXPECT_EQ(text.GetLineCount(), 1);
  EXPECT_EQ(text.GetCharCount(), 4);
  // The text element keeps what the widget base put there.
  EXPECT_EQ(text.GetText(), "");

  lang::StrMan::Instance().Clear();
  lang::StrMan::Instance().Insert("INTRO_TXT", std::make_unique<lang::StrEntry>(lang::StrEntry{L"ba", "INTRO_TXT"}));
  // The widget keeps the key as its source text, which is what lets it look up the new translation
  // here.
  text.RefreshText();
  EXPECT_EQ(text.GetShownText(), L"ba");

  text.SetText("not a key");
  EXPECT_EQ(text.GetShownText(), L"not a key");
}

TEST_F(MultiLineTest, DrawsEveryCharacterOfATextLongerThan1024InTheWidgetsColour) {
  UIMultiLine text;
  ASSERT_TRUE(LoadInto(text, kMultiLine));
  const std::wstring longText = Words(300);  // 1,500 characters, 1,200 of them letters
  text.SetTextW(longText);
  ASSERT_GT(text.GetLineCount(), 1);
  // Staying below 99 lines shows that the line limit did not cut the text, so the letter count
  // further down covers all of it.
  EXPECT_LT(text.GetLineCount(), 99);
  EXPECT_EQ(text.GetCharCount(), 1500);
  const auto& lines = text.GetLines();
  EXPECT_EQ(lines[0].start, 0);
  for (int i = 0; i < text.GetLineCount(); ++i) EXPECT_LE(lines[i].width, 490.0f) << i;
  // The last letter has index 1498 and the closing space 1499, so the last line reaches the end of
  // the text.
  EXPECT_GE(lines[text.GetLineCount() - 1].end, 1499);

  graphics_.Clear();
  ASSERT_TRUE(text.Render(false));
  // Every "a" (10 pixels wide; spaces are 8) is drawn, in the widget's colour.
  const std::vector<GlyphQuad> quads = QuadsOf(graphics_.Draws());
  const auto letters = std::count_if(quads.begin(), quads.end(), [](const GlyphQuad& quad) {
    return quad.right - quad.left == 10.0f;
  });
  EXPECT_EQ(letters, 1200);
  // Color is red and TextColor blue in the table; opaque red here means that Color decides.
  for (const GlyphQuad& quad : quads) ASSERT_EQ(quad.colour, 0xFFFF0000u);
  EXPECT_NEAR(quads.front().left, 100.0f, 0.5f);
}

TEST_F(MultiLineTest, AnOverlongTextStopsAt99Lines) {
  UIMultiLine text;
  ASSERT_TRUE(LoadInto(text, kMultiLine));
  std::wstring manyLines;
  for (int i = 0; i < 150; ++i) manyLines += L"b\n";
  // The text has 150 line breaks, and the lines beyond the limit are dropped.
  text.SetTextW(manyLines);
  EXPECT_EQ(text.GetLineCount(), 99);
}

TEST_F(MultiLineTest, WithoutAFontNothingIsLaidOutOrDrawn) {
  // This takes away the font the fixture added, and has to come before the load, which does the
  // layout. Translation still works without a font.
  FontManager::Instance().Shutdown();
  UIMultiLine text;
  ASSERT_TRUE(LoadInto(text, kMultiLine));
  EXPECT_EQ(text.GetShownText(), L"ab b");
  EXPECT_EQ(text.GetLineCount(), 0);
  EXPECT_FALSE(text.Render(false));
}

TEST_F(MultiLineTest, ClonesAndSavesCarryTheText) {
  UIMultiLine text;
  ASSERT_TRUE(LoadInto(text, kMultiLine));
  std::unique_ptr<UIWidget> clone = text.Clone();
  auto* copy = dynamic_cast<UIMultiLine*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetShownText(), L"ab b");
  // The clone is already laid out, with no call to RefreshText.
  EXPECT_EQ(copy->GetLineCount(), 1);

  const std::unique_ptr<UIWidget> built = Reload(SaveText(text));
  const auto* reloaded = dynamic_cast<UIMultiLine*>(built.get());
  ASSERT_NE(reloaded, nullptr);
  // The save holds the key and not its translation, so a reloaded widget can still follow a change
  // of language.
  EXPECT_EQ(reloaded->GetSourceTextW(), L"intro_txt");
  EXPECT_EQ(reloaded->GetShownText(), L"ab b");
}

}  // namespace
