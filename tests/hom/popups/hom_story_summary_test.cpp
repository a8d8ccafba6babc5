// The story summary popup: a summary's parts on the panel's widgets, a list of paragraphs or the
// first one alone, and what happens without a summary.
#include "hom/popups/hom_story_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/reading_data.h"
#include "tests/hom/popups/popup_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using hom::HOMStorySummaryPopup;

// "letter" has three paragraphs over three entries.
constexpr const char* kSummaries =
    "StorySummary = {"
    "  { Name = 'letter', Image = 'pics/letter.png', Title = 'The letter', Text = 'One.' },"
    "  { Name = 'letter', Image = 'pics/other.png', Title = 'Other', Text = 'Two.' },"
    "  { Name = 'letter', Text = 'Three.' } }";

class HOMStorySummaryTest : public PopupFixture {
 protected:
  HOMStorySummaryTest() : table_(ReadSummaries(dir_)), popup_(*table_) {}

  static std::unique_ptr<hom::StorySummaryData> ReadSummaries(const TempDir& dir) {
    dir.Write("infos/story_summary.lua", kSummaries);
    return DataFolder::Read<hom::StorySummaryData>();
  }

  // The panel with the given kind of "text" widget, and the popup registered over it.
  void Register(const char* textType) {
    WritePanel(HOMStorySummaryPopup::kName, Child("title") + Child("image") + Child("close_btn") +
                                                "{ Name = 'text', Type = '" + textType +
                                                "', Pos = { 0.1, 0.4 }, Size = { 0.5, 0.3 } },");
    container_.Register(&popup_);
  }
  ui::UIWidget* Widget(const char* name) const { return popup_.GetPanel()->FindWidget(name); }
  hom::StorySummaryInfo* Summary(const char* name) const { return table_->Find(name); }

  std::unique_ptr<hom::StorySummaryData> table_;
  hom::HOMPopupContainer container_{manager_};
  HOMStorySummaryPopup popup_;
};

TEST_F(HOMStorySummaryTest, EntriesOfOneNameShowAsOneSummaryWithAParagraphPerRow) {
  Register("list");
  ASSERT_NE(popup_.GetPanel(), nullptr);
  container_.OpenPopup(HOMStorySummaryPopup::kName, "", Summary("letter"));
  EXPECT_TRUE(popup_.IsOpen());
  EXPECT_EQ(popup_.GetRecord(), Summary("letter"));
  EXPECT_EQ(Widget("title")->GetText(), "The letter") << "the first entry's title";
  auto* list = dynamic_cast<ui::UIListWidget*>(Widget("text"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetRowCount(), 3);
  // Shown again, the rows are replaced, not added to.
  EXPECT_TRUE(popup_.Show("letter", nullptr));
  EXPECT_EQ(list->GetRowCount(), 3);
}

TEST_F(HOMStorySummaryTest, APlainTextWidgetShowsTheFirstParagraphAndSaysSo) {
  Register("text");
  LogCapture log;
  EXPECT_TRUE(popup_.Show("LETTER", nullptr)) << "found by name, ignoring case";
  EXPECT_EQ(Widget("text")->GetText(), "One.");
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Story summary's text widget is not a list!! Only displaying first text entry..."));

  // A record made without paragraphs (the table gives every entry one, empty or not).
  hom::StorySummaryInfo bare;
  bare.name = "bare";
  EXPECT_TRUE(popup_.Show("", &bare));
  EXPECT_EQ(Widget("text")->GetText(), "");
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Warning!! Story summary 'bare' does not contain any text!!"));
}

TEST_F(HOMStorySummaryTest, WithoutASummaryNothingOpens) {
  Register("text");
  LogCapture log;
  container_.OpenPopup(HOMStorySummaryPopup::kName, "prologue", nullptr);
  EXPECT_FALSE(popup_.IsOpen());
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Could not open story summary 'prologue', no data!!"));
  EXPECT_EQ(popup_.GetRecord(), nullptr);
}

}  // namespace
