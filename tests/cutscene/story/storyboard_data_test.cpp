// The storyboard tables: their page records, the pages they keep, and the run reset.
#include "cutscene/story/storyboard_data.h"

#include <gtest/gtest.h>

#include "cutscene/cutscene_startup.h"
#include "tests/support/data_folder.h"

namespace {

// Both tables are shared instances that read their file on first access. A test therefore writes
// its file before it calls Instance(), and the reset in the destructor keeps its pages from
// reaching the next test.
class StoryboardDataTest : public ::testing::Test {
 protected:
  ~StoryboardDataTest() override { cutscene::ResetCutsceneState(); }

  DataFolder data_;
};

TEST_F(StoryboardDataTest, VideoPagesTakeTheirDefaultsAndTheFirstPageOfANameCounts) {
  data_.Write(cutscene::VideoStoryboardData::kFile,
              "VideoStoryboard = {\n"
              "  { Name = 'intro', Next = 'hall', Video = 'v_intro' },\n"
              "  { Text = 'no name' },\n"
              "  { Name = 'INTRO', Video = 'other' },\n"
              "  'not a page',\n"
              "  { Name = 'hall', UIPanel = 'story_wide', NavDelay = 2, ShowUI = false, LoopSound = true,\n"
              "    FadeIn = 1, FadeOut = 0, Duration = 4, AutoAdvance = false, Caption = 'The hall',\n"
              "    Voiceover = 'vo_hall', Sound = 'wind', Music = 'theme', SyncSound = 'steps', Title = 'Hall' },\n"
              "}\n");
  const cutscene::VideoStoryboardData& data = cutscene::VideoStoryboardData::Instance();
  // Of the five entries two stay: the one without a name and the bare string are passed over, and
  // 'INTRO' is the same name as 'intro' in another case, so it is dropped as a duplicate.
  EXPECT_EQ(data.Records().Count(), 2u);
  const cutscene::VideoPageInfo* intro = data.Find("Intro");
  ASSERT_NE(intro, nullptr);
  // 'v_intro' and not 'other': the later page neither replaces the first one nor is merged into
  // it.
  EXPECT_EQ(intro->video, "v_intro");
  EXPECT_EQ(intro->next, "hall");
  EXPECT_EQ(intro->uiPanel, "story");
  // A delay of -1 stands for a page that sets none, as does the duration of -1 below; 0 would be a
  // value of its own, as FadeOut = 0 on the next page is.
  EXPECT_FLOAT_EQ(intro->navDelay, -1.0f);
  EXPECT_TRUE(intro->showUI && intro->autoAdvance);
  EXPECT_FALSE(intro->loopSound);
  EXPECT_FLOAT_EQ(intro->fadeIn, 0.5f);
  EXPECT_FLOAT_EQ(intro->fadeOut, 0.5f);
  EXPECT_FLOAT_EQ(intro->duration, -1.0f);

  const cutscene::VideoPageInfo* hall = data.Find("hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->uiPanel, "story_wide");
  EXPECT_FLOAT_EQ(hall->navDelay, 2.0f);
  // Expecting the "or" to be false demands that both flags are false.
  EXPECT_FALSE(hall->showUI || hall->autoAdvance);
  EXPECT_TRUE(hall->loopSound);
  EXPECT_FLOAT_EQ(hall->fadeIn, 1.0f);
  EXPECT_FLOAT_EQ(hall->fadeOut, 0.0f);
  EXPECT_FLOAT_EQ(hall->duration, 4.0f);
  // The six texts are joined in a fixed order, so one comparison also catches two fields that were
  // swapped while reading.
  EXPECT_EQ(hall->caption + hall->voiceover + hall->sound + hall->music + hall->syncSound + hall->title,
            "The hallvo_hallwindthemestepsHall");
}

TEST_F(StoryboardDataTest, StreamPagesTakeVoiceAndSubtitleOnlyInPlaceOfMissingOnes) {
  data_.Write(cutscene::StreamStoryboardData::kFile,
              "StreamStoryboard = {\n"
              "  { Name = 'a', Voice = 'vo_a', Subtitle = 'sub_a' },\n"
              "  { Name = 'b', Voice = 'vo_b', Voiceover = 'vo_main', Subtitle = 'sub_b', Text = 'text_b' },\n"
              "  { Name = 'c', FadeTime = 1.5, FitToScreen = true, FadeIn = true, FadeOut = true },\n"
              "}\n");
  const cutscene::StreamStoryboardData& data = cutscene::StreamStoryboardData::Instance();
  // 'a' has only Voice and Subtitle, which fill in for Voiceover and Text. 'b' has both spellings,
  // and Voiceover and Text win. 'c' has neither and both fields stay empty.
  const struct {
    const char* name;
    const char* voiceover;
    const char* text;
  } cases[] = {{"a", "vo_a", "sub_a"}, {"b", "vo_main", "text_b"}, {"c", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cutscene::StreamPageInfo* page = data.Find(c.name);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->voiceover, c.voiceover);
    EXPECT_EQ(page->text, c.text);
  }
  // 'a' sets none of these, so it shows the defaults: a fade time of 2 with both fades and the
  // fitting switched off. 'c' then shows that each can be set.
  EXPECT_FLOAT_EQ(data.Find("a")->fadeTime, 2.0f);
  EXPECT_FALSE(data.Find("a")->fitToScreen || data.Find("a")->fadeIn || data.Find("a")->fadeOut);
  EXPECT_FLOAT_EQ(data.Find("c")->fadeTime, 1.5f);
  EXPECT_TRUE(data.Find("c")->fitToScreen && data.Find("c")->fadeIn && data.Find("c")->fadeOut);
}

TEST_F(StoryboardDataTest, TheTablesAreReadOnceAndTheRunResetEmptiesThem) {
  // This first access counts as the one read although there is no file. That is why the pages
  // written next are not found until the reset.
  EXPECT_TRUE(cutscene::VideoStoryboardData::Instance().Records().IsEmpty()) << "no file: no pages";
  EXPECT_TRUE(cutscene::StreamStoryboardData::Instance().Records().IsEmpty());
  data_.Write(cutscene::VideoStoryboardData::kFile, "VideoStoryboard = { { Name = 'late' } }\n");
  data_.Write(cutscene::StreamStoryboardData::kFile, "StreamStoryboard = { { Name = 'late' } }\n");
  EXPECT_EQ(cutscene::VideoStoryboardData::Instance().Find("late"), nullptr) << "read once";
  // After the reset the next Instance() call reads the files anew, so the pages that were ignored
  // a moment ago are there.
  cutscene::ResetCutsceneState();
  EXPECT_NE(cutscene::VideoStoryboardData::Instance().Find("late"), nullptr);
  EXPECT_NE(cutscene::StreamStoryboardData::Instance().Find("late"), nullptr);
}

}  // namespace
