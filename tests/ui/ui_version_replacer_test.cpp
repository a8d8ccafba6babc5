// The edition tags and the panel changes of "infos/ui_version.lua".
#include "ui/ui_version_replacer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIWidget;

// The tag list and the version data are singletons shared by the whole test program, so the
// fixture sets both on the way in and resets them on the way out. Each test starts with the tags
// "ce", "arc" and "pc".
class UIVersionReplacerTest : public WidgetTest {
 protected:
  UIVersionReplacerTest() {
    // The true throws away whatever tags were held before, so this call has to come first; the two
    // after it add to the list. With the order turned round, "arc" and "pc" would be lost again.
    replacer_.AddTag("ce", true);
    replacer_.AddTag("arc", false);
    replacer_.AddTag("pc", false);
    graphics_.AddImage("ui/ce_off.png", 100, 50);
    graphics_.AddImage("ui/ce_over.png", 100, 50);
    graphics_.AddImage("ui/plain.png", 100, 50);
  }
  ~UIVersionReplacerTest() override {
    // An empty table read back in takes the test's entries out of the singleton, which outlives
    // the fixture. The tag list is then cut down to "se" alone.
    dir_.Write(GameVersionData::kFile, "UIVersion = {}");
    GameVersionData::Instance().Reload();
    replacer_.AddTag("se", true);
  }

  // Puts the entries inside the UIVersion table and has the file read again. Each entry brings its
  // own trailing comma, which Lua also accepts after the last one.
  void WriteEntries(const std::string& entries) {
    dir_.Write(GameVersionData::kFile, "UIVersion = {\n" + entries + "\n}");
    GameVersionData::Instance().Reload();
  }

  // The panel "shop": "bonus", "extra", "teaser" and "other", each with the plain image and text.
  std::unique_ptr<UIWidget> Shop() {
    return Build(
        "{ Name = 'shop', Children = {"
        "  { Name = 'bonus', MouseOff = 'ui/plain.png', Text = 'PLAIN' },"
        "  { Name = 'extra', MouseOff = 'ui/plain.png', Text = 'PLAIN' },"
        "  { Name = 'teaser', MouseOff = 'ui/plain.png', Text = 'PLAIN' },"
        "  { Name = 'other', MouseOff = 'ui/plain.png', Text = 'PLAIN' } } }");
  }

  static std::string ImageName(const UIWidget* widget, int index) {
    return UIWidget::GetImageName(widget->GetImage(index));
  }

  UIVersionReplacer& replacer_ = UIVersionReplacer::Instance();
};

TEST_F(UIVersionReplacerTest, HasTagNegatesWithAnExclamationMark) {
  // The fixture holds "ce", "arc" and "pc". "!se" is true because "se" is not held, while an empty
  // tag is false.
  const struct {
    const char* tag;
    bool answer;
  } cases[] = {
      {"ce", true}, {"CE", true}, {"pc", true}, {"se", false}, {"deluxe", false},
      {"!ce", false}, {"!se", true}, {"!", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, replacer_.HasTag(c.tag)) << c.tag;
  // A lone exclamation mark is an ordinary name and not the negation of an empty one: it is false
  // above because it is not held, and true once it is added.
  replacer_.AddTag("!", false);
  EXPECT_TRUE(replacer_.HasTag("!"));
}

TEST_F(UIVersionReplacerTest, AddTagReplacesAllOnlyWhenAsked) {
  replacer_.AddTag("deluxe", true);
  EXPECT_TRUE(replacer_.HasTag("deluxe"));
  EXPECT_FALSE(replacer_.HasTag("ce"));
  EXPECT_FALSE(replacer_.HasTag("pc"));
  replacer_.AddTag("pc", false);
  // Adding a held tag again in another case does no harm, and neither of these calls drops
  // "deluxe".
  replacer_.AddTag("PC", false);
  EXPECT_TRUE(replacer_.HasTag("deluxe"));
  EXPECT_TRUE(replacer_.HasTag("pc"));
}

TEST_F(UIVersionReplacerTest, MatchVersionTakesAnyPart) {
  // One matching part is enough, and a part may be negated. "!ce|!pc" fails because both tags are
  // held; a text of nothing but separators has no part that could match.
  const struct {
    const char* versions;
    bool answer;
  } cases[] = {
      {"deluxe|ce", true}, {"deluxe|se", false}, {"a+ce", true}, {"ce+a", true}, {"a+b", false},
      {"x,y;pc", true},    {"!se", true},        {"!ce|!pc", false}, {"", false}, {"|,;+", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, replacer_.MatchVersion(c.versions)) << c.versions;
  // Every separator means "or".
  replacer_.AddTag("b", true);
  // Only "b" is held now, so this would be false if the plus sign asked for both parts.
  EXPECT_TRUE(replacer_.MatchVersion("a+b"));
}

TEST_F(UIVersionReplacerTest, ApplySetsVisibilityAndOnlyWhenVisibleImagesAndText) {
  WriteEntries(
      "{ Version = 'ce', UIPanel = 'shop', Widget = 'bonus', IsVisible = true,"
      "  ImageOff = 'ui/ce_off.png', ImageOver = 'ui/ce_over.png', Text = 'CE_BONUS' },"
      "{ Version = 'ce', UIPanel = 'shop', Widget = 'extra', IsVisible = false,"
      "  ImageOff = 'ui/ce_off.png', Text = 'CE_EXTRA' },"
      "{ Version = '!ce', UIPanel = 'shop', Widget = 'teaser', IsVisible = false },"
      "{ Version = 'pc', UIPanel = 'shop', Widget = 'missing_widget', IsVisible = false },"
      "{ Version = 'ce', UIPanel = 'other_panel', Widget = 'other', IsVisible = false },");
  std::unique_ptr<UIWidget> shop = Shop();
  // Hidden beforehand, so that the entry's IsVisible = true has something to change.
  shop->FindWidget("bonus")->SetVisible(false);
  replacer_.Apply(shop.get());

  const UIWidget* bonus = shop->FindWidget("bonus");
  EXPECT_TRUE(bonus->IsVisible());
  EXPECT_EQ("ui/ce_off.png", ImageName(bonus, UIWidget::kImageOff));
  EXPECT_EQ("ui/ce_over.png", ImageName(bonus, UIWidget::kImageOver));
  EXPECT_EQ("CE_BONUS", bonus->GetSourceText());

  // The entry matches but hides the widget, so its image and text are left alone.
  const UIWidget* extra = shop->FindWidget("extra");
  EXPECT_FALSE(extra->IsVisible());
  EXPECT_EQ("ui/plain.png", ImageName(extra, UIWidget::kImageOff));
  EXPECT_EQ("PLAIN", extra->GetSourceText());

  // "teaser" has an entry for "!ce", which fails while "ce" is held, and the entry for "other"
  // belongs to a different panel. The "pc" entry names a widget that this panel does not have, and
  // Apply passes over it.
  EXPECT_TRUE(shop->FindWidget("teaser")->IsVisible());
  EXPECT_TRUE(shop->FindWidget("other")->IsVisible());

  // In the standard edition only the negated entry applies.
  replacer_.AddTag("se", true);
  // Apply changes the widgets in place, so the second edition needs a fresh panel.
  std::unique_ptr<UIWidget> standard = Shop();
  replacer_.Apply(standard.get());
  EXPECT_FALSE(standard->FindWidget("teaser")->IsVisible());
  EXPECT_TRUE(standard->FindWidget("extra")->IsVisible());
  EXPECT_EQ("PLAIN", standard->FindWidget("bonus")->GetSourceText());

  // Without a panel there is nothing to change; the call just has to return.
  replacer_.Apply(nullptr);
}

TEST_F(UIVersionReplacerTest, ALaterEntryForTheSameWidgetIsIgnored) {
  WriteEntries(
      "{ Version = 'ce', UIPanel = 'shop', Widget = 'bonus', IsVisible = true, Text = 'FIRST' },"
      "{ Version = 'CE', UIPanel = 'SHOP', Widget = 'Bonus', IsVisible = false },"
      "{ Version = 'ce', UIPanel = 'shop', Widget = 'bonus', IsVisible = true, Text = 'THIRD' },"
      "{ Version = 'pc', UIPanel = 'shop', Widget = 'bonus', IsVisible = true, Text = 'BY_PLATFORM' },");
  const UIVersionPanelInfo* info = GameVersionData::Instance().Find("shop");
  ASSERT_NE(nullptr, info);
  // Four entries give two versions, "ce" and "pc". The second and third repeat the version, panel
  // and widget of the first, compared without regard to case, so "ce" keeps one widget.
  ASSERT_EQ(2u, info->versions.size());
  EXPECT_EQ(1u, info->versions[0]->widgets.size());

  // Versions apply in the order the file first names them: "pc" comes after "ce".
  std::unique_ptr<UIWidget> shop = Shop();
  replacer_.Apply(shop.get());
  EXPECT_TRUE(shop->FindWidget("bonus")->IsVisible());
  EXPECT_EQ("BY_PLATFORM", shop->FindWidget("bonus")->GetSourceText());
  // With "pc" gone the last entry no longer matches, which shows that the text "FIRST" was the one
  // kept for "ce".
  replacer_.AddTag("ce", true);
  std::unique_ptr<UIWidget> collectors = Shop();
  replacer_.Apply(collectors.get());
  EXPECT_EQ("FIRST", collectors->FindWidget("bonus")->GetSourceText());
}

TEST_F(UIVersionReplacerTest, AnEntryWithoutAWidgetIsAssertedAndTheWalkGoesOn) {
  WriteEntries(
      "{ Version = 'ce', UIPanel = 'shop', IsVisible = false },"
      "{ Version = 'ce', UIPanel = 'shop', Widget = 'extra', IsVisible = false },");
  std::unique_ptr<UIWidget> shop = Shop();
  // The capture must exist before Apply, since the assertion is logged during that call.
  LogCapture log;
  replacer_.Apply(shop.get());
  EXPECT_TRUE(log.HasMessage(MSG_FATAL, "ui_version_replacer", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_FALSE(shop->FindWidget("extra")->IsVisible());
}

TEST_F(UIVersionReplacerTest, AnUnreadableFileLeavesNoEntries) {
  WriteEntries("{ Version = 'ce', UIPanel = 'shop', Widget = 'extra', IsVisible = false },");
  // Proves that the entry was loaded, so that the null after the second Reload means it was
  // dropped.
  ASSERT_NE(nullptr, GameVersionData::Instance().Find("shop"));
  // The assignment has no value, which Lua cannot parse. The old entries must not survive such a
  // read.
  dir_.Write(GameVersionData::kFile, "UIVersion = ");
  GameVersionData::Instance().Reload();
  EXPECT_EQ(nullptr, GameVersionData::Instance().Find("shop"));
  std::unique_ptr<UIWidget> shop = Shop();
  replacer_.Apply(shop.get());
  EXPECT_TRUE(shop->FindWidget("extra")->IsVisible());
}

}  // namespace
