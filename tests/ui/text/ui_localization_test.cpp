/*
 * The tests load a Lua table of per-language font overrides into the UILocalization singleton,
 * which groups the entries by widget name and then by language. A widget that finishes loading is
 * tied to the record of its name, and Apply then sets its font and scale for a language, falling
 * back to the design values.
 */
#include "ui/text/ui_localization.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UILocalization;
using ui::UILocSet;
using ui::UIWidget;

// The six entries reduce to two records, since names are matched regardless of case and the
// nameless entry is dropped.
constexpr const char* kLocalisationFile = R"(
UILocalization = {
  { Name = "title", Language = "German", Font = "Big", Scale = 0.8 },
  { Name = "TITLE", Language = "French", Scale = 1.25 },
  { Name = "title", Language = "", Font = "Ignored", Scale = 3 },
  { Name = "title", Language = "GERMAN", Font = "Second" },
  { Language = "German", Font = "Nameless" },
  { Name = "button", Language = "German", Font = "Big" },
}
)";

class UILocalizationTest : public WidgetTest {
 protected:
  UILocalizationTest() {
    dir_.Write(UILocalization::kFile, kLocalisationFile);
    // EXPECT is used because a googletest ASSERT returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(UILocalization::Instance().Reload());
  }
};

TEST_F(UILocalizationTest, EntriesOfOneNameMergeAndEmptyOrRepeatedLanguagesAreIgnored) {
  UILocalization& table = UILocalization::Instance();
  EXPECT_EQ(table.Records().Count(), 2u);
  const UILocSet* title = table.Find("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->widget, nullptr);
  EXPECT_EQ(title->designScale, -1.0f);
  ASSERT_EQ(title->languages.Count(), 2u);
  const ui::UILocInfo* german = title->languages.Find("german");
  ASSERT_NE(german, nullptr);
  // The first German entry wins: the later "GERMAN" one, with font "Second", changes nothing.
  EXPECT_EQ(german->font, "Big");
  EXPECT_FLOAT_EQ(german->scale, 0.8f);
  const ui::UILocInfo* french = title->languages.Find("French");
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->font, "");
  EXPECT_FLOAT_EQ(french->scale, 1.25f);
  EXPECT_NE(table.Find("button"), nullptr);
}

TEST_F(UILocalizationTest, ApplyGivesTheLanguagesFontAndScaleOrTheDesignOnes) {
  std::unique_ptr<UIWidget> widget = Build("{ Name = 'title', Font = 'Test', FontScale = 0.5 }");
  // PostLoad ties the widget to its record and keeps the font and scale it was designed with.
  widget->PostLoad();
  UILocalization& table = UILocalization::Instance();
  const UILocSet& title = *table.Find("title");
  ASSERT_EQ(title.widget, widget.get());
  EXPECT_EQ(title.designFont, "Test");

  struct Case {
    const char* language;
    const char* font;
    float scale;
  };
  const Case cases[] = {
      {"German", "Big", 0.8f},
      {"French", "Test", 1.25f},  // no font in the record: the design font
      {"Spanish", "Test", 0.5f},  // no record: the design font and scale
  };
  for (const Case& c : cases) {
    // The order matters: French follows German on the same widget, so its missing font has to
    // bring back "Test" and not leave "Big" in place.
    table.Apply(title, c.language);
    EXPECT_EQ(widget->GetFontName(), c.font) << c.language;
    EXPECT_FLOAT_EQ(widget->GetFontScale(), c.scale) << c.language;
  }

  widget.reset();
  // The destroyed widget clears the pointer in its record, so Apply has no dangling address to
  // follow.
  EXPECT_EQ(title.widget, nullptr);
  table.Apply(title, "German");  // no widget: nothing to reach
}

TEST_F(UILocalizationTest, AnUnreadableFileLeavesTheTableEmpty) {
  // The unclosed table makes the reload fail, and the two records loaded by the fixture must be
  // gone as well.
  dir_.Write(UILocalization::kFile, "UILocalization = {");
  LogCapture log;
  EXPECT_FALSE(UILocalization::Instance().Reload());
  EXPECT_EQ(UILocalization::Instance().Records().Count(), 0u);
  EXPECT_TRUE(log.Contains(MSG_ERROR, UILocalization::kFile));
}

}  // namespace
