// Subtitles: the groups of the subtitle table, and the player showing their lines on text
// widgets by time, with the lines' fonts and scales, never re-showing a line that ended until it
// is cleared.
#include "cutscene/story/subtitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/working_folder.h"
#include "ui/ui_widget.h"

namespace {

using cutscene::SubtitleData;
using cutscene::SubtitleInfo;
using cutscene::SubtitlePlayer;

// The four spellings of one group mix two widget keys: lines without an ID belong to key 0,
// 'Lower' to key 2 and 'Nobody' to a key without a widget. 'Never' starts and ends at 3 and so has
// no time in which to show.
constexpr const char* kSubtitles = R"(Subtitles = {
  { Name = "intro", Text = "First", Start = 1, End = 2 },
  { Name = "INTRO", Text = "Second", Start = 2, End = 3, Font = "Big", Scale = 2 },
  { Name = "intro", Text = "Never", Start = 3, End = 3, Scale = 0 },
  { Name = "Intro", Text = "Lower", Start = 0, End = 4, ID = 2 },
  { Name = "intro", Text = "Nobody", Start = 0, End = 4, ID = 9 },
  "not a line",
  { Text = "No name", Start = 0, End = 9 },
  { Name = "outro", Text = "Bye" },
})";

// The table of kSubtitles and a player with three widgets: "top" under key 0 (font "Plain",
// scale 0.5), "bottom" under key 2 and "spare" under key 5, which no line uses.
class SubtitleTest : public WidgetTest {
 protected:
  SubtitleTest() {
    dir_.Write(SubtitleData::kFile, kSubtitles);
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(data_.Read());
    top_ = Build("{ Name = 'top', Font = 'Plain', FontScale = 0.5 }");
    bottom_ = Build("{ Name = 'bottom', Font = 'Plain' }");
    spare_ = Build("{ Name = 'spare', Font = 'Plain', FontScale = 0.75 }");
    // The key is matched with a line's ID. Text, font and scale of a matching line go to the
    // widget under that key.
    player_.RegisterWidget(0, top_.get());
    player_.RegisterWidget(2, bottom_.get());
    player_.RegisterWidget(5, spare_.get());
  }

  SubtitleData data_;
  // The player keeps a pointer to data_, which is declared before it and outlives it. The widgets
  // are declared after it and are destroyed first, so the player must bear losing them while they
  // are registered.
  SubtitlePlayer player_{&data_};
  std::unique_ptr<ui::UIWidget> top_;
  std::unique_ptr<ui::UIWidget> bottom_;
  std::unique_ptr<ui::UIWidget> spare_;
};

TEST_F(SubtitleTest, EntriesOfOneNameInAnyCaseAreOneGroupInFileOrder) {
  EXPECT_EQ(data_.Records().Count(), 2u) << "the entry without a name and the string are skipped";
  const SubtitleInfo* intro = data_.Find("iNtRo");
  ASSERT_NE(intro, nullptr);
  // The table keeps even the line of no length and the one whose ID has no widget. Sorting those
  // out is left to the player.
  ASSERT_EQ(intro->lines.size(), 5u);
  const char* texts[] = {"First", "Second", "Never", "Lower", "Nobody"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(intro->lines[i].text, texts[i]);
  EXPECT_EQ(intro->lines[1].font, "Big");
  EXPECT_FLOAT_EQ(intro->lines[1].scale, 2.0f);
  EXPECT_EQ(intro->lines[3].id, 2);
  const SubtitleInfo* outro = data_.Find("outro");
  ASSERT_NE(outro, nullptr);
  ASSERT_EQ(outro->lines.size(), 1u);
  const cutscene::SubtitleLine& bye = outro->lines[0];
  EXPECT_EQ(bye.font, "");
  EXPECT_EQ(bye.start, 0.0f);
  EXPECT_EQ(bye.end, 0.0f);
  // A scale of -1 marks a line that sets none; the player then leaves the widget its own scale.
  EXPECT_EQ(bye.scale, -1.0f);
  EXPECT_EQ(bye.id, 0);
}

TEST_F(SubtitleTest, LinesShowFromTheirStartUntilJustBeforeTheirEndInTheirFontAndScale) {
  player_.SetSubtitles("Intro");
  ASSERT_NE(player_.GetSubtitles(), nullptr);
  // At 2.0 'First' ends and 'Second' starts, and the new line must be the one left showing. At 3.0
  // 'Second' ends and the widget gets back the font 'Plain' and scale 0.5 that 'Big' and 2 had
  // replaced.
  const struct {
    float time;
    const char* top;
    const char* font;
    float scale;
    const char* bottom;
  } steps[] = {
      {0.5f, "", "Plain", 0.5f, "Lower"},
      {1.0f, "First", "Plain", 0.5f, "Lower"},  // no font and no scale: the widget's own
      {1.99f, "First", "Plain", 0.5f, "Lower"},
      {2.0f, "Second", "Big", 2.0f, "Lower"},
      {3.0f, "", "Plain", 0.5f, "Lower"},  // "Never" ends where it starts
      {4.0f, "", "Plain", 0.5f, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.time);
    player_.Update(step.time);
    EXPECT_EQ(top_->GetText(), step.top);
    // The player's own record of the line must agree with the widget, as callers without a widget
    // rely on the record alone.
    EXPECT_EQ(player_.GetCurrentText(0), step.top);
    EXPECT_EQ(top_->GetFontName(), step.font);
    EXPECT_FLOAT_EQ(top_->GetFontScale(), step.scale);
    EXPECT_EQ(bottom_->GetText(), step.bottom);
    EXPECT_EQ(player_.GetCurrentText(2), step.bottom);
    // No line names the spare widget; the line of ID 9 has no widget and is passed over.
    EXPECT_EQ(spare_->GetText(), "");
    EXPECT_EQ(spare_->GetFontName(), "Plain");
    EXPECT_FLOAT_EQ(spare_->GetFontScale(), 0.75f);
  }
}

TEST_F(SubtitleTest, AnEndedLineIsNotShownAgainUntilTheGroupIsSelectedAgain) {
  player_.SetSubtitles("intro");
  player_.Update(1.5f);
  // At 3.5 both 'First' and 'Second' are over and are marked as ended, so the step back to 1.5
  // finds nothing left to show under key 0.
  player_.Update(3.5f);
  player_.Update(1.5f);
  EXPECT_EQ(top_->GetText(), "") << "going back in time does not show an ended line again";
  // Selecting the group that is already selected is not skipped: it clears the widgets and the
  // marks of ended lines, and 'First' can show again.
  player_.SetSubtitles("intro");
  EXPECT_EQ(top_->GetText(), "");
  EXPECT_EQ(bottom_->GetText(), "") << "selecting a group clears every widget";
  player_.Update(1.5f);
  EXPECT_EQ(top_->GetText(), "First");
  player_.Clear();
  EXPECT_EQ(top_->GetText(), "");
  EXPECT_EQ(player_.GetCurrentText(0), "");
}

TEST_F(SubtitleTest, AnUnknownGroupSelectsNothingAndShowsNothing) {
  player_.SetSubtitles("intro");
  player_.Update(1.5f);
  player_.SetSubtitles("credits");
  EXPECT_EQ(player_.GetSubtitles(), nullptr);
  EXPECT_FALSE(player_.HasLines());
  // At 1.5 the old group would show 'First', so an empty widget proves that the unknown name
  // dropped it.
  player_.Update(1.5f);
  EXPECT_EQ(top_->GetText(), "");
  EXPECT_EQ(player_.GetCurrentText(0), "");
}

TEST_F(SubtitleTest, ASecondWidgetUnderOneKeyIsRefusedAndADestroyedWidgetIsLeftAlone) {
  LogCapture log;
  auto other = Build("{ Name = 'other' }");
  // Key 2 already belongs to the bottom widget. The call reports the programming error and
  // returns, leaving the first registration in place.
  player_.RegisterWidget(2, other.get());
  EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  player_.SetSubtitles("intro");
  player_.Update(1.0f);
  EXPECT_EQ(bottom_->GetText(), "Lower");
  EXPECT_EQ(other->GetText(), "");
  // The widget is destroyed while still registered. The update and the clear that follow must
  // notice this and not touch it.
  top_.reset();
  player_.Update(2.0f);
  EXPECT_EQ(player_.GetCurrentText(0), "Second") << "the record goes on without its widget";
  player_.Clear();
}

TEST(SubtitleDialogTest, AVoiceOverIsFollowedWithoutAWidget) {
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  dir.Write(SubtitleData::kFile, kSubtitles);
  SubtitleData data;
  ASSERT_TRUE(data.Read());
  SubtitlePlayer player(&data);
  player.Start("intro");
  EXPECT_TRUE(player.HasLines());
  // At 0.5 the line under ID 2 is running, yet the answer is empty: GetCurrentLine() follows only
  // the lines of ID 0.
  const struct {
    float time;
    const char* line;
  } steps[] = {{0.5f, ""}, {1.5f, "First"}, {2.5f, "Second"}, {3.5f, ""}};
  for (const auto& step : steps) {
    player.Update(step.time);
    EXPECT_EQ(player.GetCurrentLine(), step.line) << step.time;
  }
  player.Start("outro");
  // HasLines() tells whether the selected group has lines, not whether one is showing; the single
  // line of 'outro' starts and ends at 0.
  EXPECT_TRUE(player.HasLines());
  player.Start("missing");
  EXPECT_FALSE(player.HasLines());
}

TEST(SubtitleDataTest, ABrokenFileLeavesTheTableEmpty) {
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  // Two closing braces are missing, so the file does not parse as Lua and not even the entry that
  // looks complete is taken over.
  dir.Write(SubtitleData::kFile, "Subtitles = { { Name = 'intro', Text = 'cut off'");
  LogCapture log;
  SubtitleData data;
  EXPECT_FALSE(data.Read());
  EXPECT_EQ(data.Records().Count(), 0u);
  EXPECT_TRUE(log.Contains("infos/subtitles.lua"));
  SubtitlePlayer player(&data);
  // A player on an empty table stays usable; the group is simply unknown.
  player.Start("intro");
  EXPECT_FALSE(player.HasLines());
}

}  // namespace
