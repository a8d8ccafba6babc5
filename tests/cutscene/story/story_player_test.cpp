// The story players: the chain of pages and its navigation, the panel and its buttons, the texts
// and subtitles, the video story's fades and page ends, the stream story's quad and fades, and
// media or panels that cannot be had.
#include "cutscene/story/story_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/log.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/story/storyboard_data.h"
#include "cutscene/story/stream_story.h"
#include "cutscene/story/subtitle.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video/video.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// A story panel with its nine children, under a name of its own.
std::string StoryPanelFile(const std::string& name) {
  // The name is spliced in as the panel's own Name, while the nine children are called the same in
  // each panel built here. A child must therefore be looked up through its panel, as Widget()
  // does, once both panels are loaded.
  return "Panel = { Name = '" + name +
         "', Size = { 1, 1 }, Children = {"
         "  { Name = 'story_text_container', Pos = { 0.1, 0.6 }, Size = { 0.6, 0.3 } },"
         "  { Name = 'story_text', Pos = { 0.1, 0.7 }, Size = { 0.6, 0.1 } },"
         "  { Name = 'story_title', Pos = { 0.1, 0.6 }, Size = { 0.6, 0.05 } },"
         "  { Name = 'story_frame', Size = { 1, 1 } },"
         "  { Name = 'btn_right', Pos = { 0.95, 0.9 }, Size = { 0.05, 0.05 } },"
         "  { Name = 'btn_left', Pos = { 0.0, 0.9 }, Size = { 0.05, 0.05 } },"
         "  { Name = 'btn_skip', Pos = { 0.9, 0.9 }, Size = { 0.05, 0.05 } },"
         "  { Name = 'caption_bg', Pos = { 0.1, 0.8 }, Size = { 0.8, 0.05 } },"
         "  { Name = 'caption_text', Pos = { 0.1, 0.8 }, Size = { 0.8, 0.05 } } } }";
}

// Videos are three seconds long (30 frames of 0.1 s).
constexpr const char* kVideoPages =
    "VideoStoryboard = {"
    "  { Name = 'one', Next = 'two', Video = 'clip', Text = 'boat', Title = 'First', Caption = 'Cap', NavDelay = 2 },"
    "  { Name = 'two', Next = 'three', Title = 'Second', Text = 'Plain words' },"
    "  { Name = 'three', Video = 'clip2' },"
    "  { Name = 'self', Next = 'self', Video = 'clip' },"
    "  { Name = 'alt', UIPanel = 'story_alt', Video = 'clip' },"
    "  { Name = 'nopanel', UIPanel = 'nothing', Video = 'clip' },"
    "  { Name = 'escape', UIPanel = '../outside', Video = 'clip' },"
    "  { Name = 'timed', Video = 'clip', Duration = 3, Next = 'after' },"
    "  { Name = 'manual', Video = 'clip', FadeIn = 0, AutoAdvance = false, Next = 'after' },"
    "  { Name = 'after', Video = 'clip2', Title = 'After' } }";

// The Video names are the keys the fixture gives to the fake stream maker: 'small' and 'tall' get
// frame sizes, 'gone' is marked unplayable. A page with a new Video name needs an entry there too.
constexpr const char* kStreamPages =
    "StreamStoryboard = {"
    "  { Name = 'cover', Video = 'small', Next = 'tall' },"
    "  { Name = 'tall', Video = 'tall', Next = 'fit' },"
    "  { Name = 'fit', Video = 'small', FitToScreen = true },"
    "  { Name = 'fades', Video = 'small', FadeIn = true, FadeOut = true, Next = 'tall' },"
    "  { Name = 'broken', Video = 'gone', Title = 'Never', Next = 'tall' } }";

// Both players run on real panel and table files in the test's folder, with faked videos and
// streams. The storyboards are shared instances that are read once, so the constructor writes the
// files before a test calls Start(), and the run reset drops what was read.
class StoryPlayerTest : public WidgetTest {
 protected:
  StoryPlayerTest() {
    dir_.Write("ui/story.ui", StoryPanelFile("story"));
    dir_.Write("ui/story_alt.ui", StoryPanelFile("story_alt"));
    dir_.Write(cutscene::VideoStoryboardData::kFile, kVideoPages);
    dir_.Write(cutscene::StreamStoryboardData::kFile, kStreamPages);
    // The two lines of 'boat' meet at 0.5: 'Row' holds from 0 until just before 0.5, 'Land' from
    // 0.5 on. The subtitle test steps the video's clock across that point.
    dir_.Write(cutscene::SubtitleData::kFile,
               "Subtitles = { { Name = 'boat', Text = 'Row', Start = 0, End = 0.5 },"
               "  { Name = 'boat', Text = 'Land', Start = 0.5, End = 1.0 } }");
    // This table belongs to the fixture and is not the shared instance, so it has to be read by
    // hand, after its file is written and before a page is started.
    subtitles_.Read();
    streams_.SetFrame("small", 500, 250, Vec2(0.5f, 0.25f));
    streams_.SetFrame("tall", 500, 500, Vec2(0.5f, 0.5f));
    streams_.unplayable.insert("gone");
    // A stream begins at time 0 with a length of 3 s. Tests that need another time set the clock
    // on the stream itself, after Start() has made it.
    streams_.onMade = [](FakeTheoraStream& stream) { stream.SetClock(0.0f, 3.0f); };
    // The players are given a pointer to subtitles_, which is declared before them and so is
    // destroyed after them.
    video_.UseSubtitleTable(&subtitles_);
    stream_.UseSubtitleTable(&subtitles_);
  }
  // Gives null while the panel is not loaded, since panels come in only when a page that names
  // them is started.
  static ui::UIWidget* Widget(const char* panel, const char* name) {
    ui::UIWidget* root = ui::UIManager::Instance().FindWidget(panel);
    return root ? root->FindWidget(name) : nullptr;
  }
  static ui::UIWidget* Widget(const char* name) { return Widget("story", name); }
  // Follows the pointer without a check, so a page on the 'story' panel must have been started
  // first. The same holds for Visible().
  static void Release(const char* name) { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }
  static bool Visible(const char* name) { return Widget(name)->IsVisible(); }
  // Needs a page whose stream could be made: the pointer is dereferenced at once, and the cast to
  // a reference throws if the stream is not the fake one.
  FakeTheoraStream& Stream() { return dynamic_cast<FakeTheoraStream&>(*stream_.GetStream()); }

  // Declared first, so that the run reset follows the players' own ends.
  struct RunReset {
    // Members are destroyed in reverse order of declaration: the players hand back their videos
    // and button handlers first, then the fakes go, and only then is the shared cutscene state
    // emptied.
    ~RunReset() { cutscene::ResetCutsceneState(); }
  } reset_;
  ScopedFakeVideoKind videoKind_{30, 0.1f};
  FakeStreamMaker streams_{graphics_};
  cutscene::SubtitleData subtitles_;
  cutscene::VideoStory video_;
  cutscene::StreamStory stream_;
};

TEST_F(StoryPlayerTest, TheChainFollowsNextAndEndsAtALoopOrAMissingPage) {
  ASSERT_TRUE(video_.Start("one"));
  // 'one' leads to 'two' and 'two' to 'three', which has no Next, so the chain is built in full at
  // the start and holds three pages.
  ASSERT_EQ(video_.GetPageCount(), 3);
  EXPECT_EQ(video_.GetPages()[2]->name, "three");
  EXPECT_EQ(video_.GetCurrentPage(), video_.GetPages()[0]);

  LogCapture log;
  ASSERT_TRUE(video_.Start("self"));
  // 'self' names itself as Next. The page is taken once and the chain is cut where it would
  // repeat; without that cut, building it would not end.
  EXPECT_EQ(video_.GetPageCount(), 1);
  EXPECT_EQ(log.Count(MSG_BADDATA, "SOMEONE MANAGED TO LOOP THE CUTSCENE ON self. CHECK THE DATA."), 1);

  // A failed start does not keep the previous chain. The player is left with no pages, which
  // counts as finished, and both directions of navigation report false.
  EXPECT_FALSE(video_.Start("missing"));
  EXPECT_EQ(log.Count(MSG_BADDATA, "Could not start cutscene 'missing' !!"), 1);
  EXPECT_TRUE(video_.IsFinished());
  EXPECT_FALSE(video_.Next()) << "an empty chain";
  EXPECT_FALSE(video_.Prev());
}

TEST_F(StoryPlayerTest, NavigationMovesWithinTheChainAndFinishesPastItsEnd) {
  ASSERT_TRUE(video_.Start("one"));
  // Kept only to compare addresses: page 'two' has no Video, so the same object must still be
  // playing there.
  const cutscene::Video* first = video_.GetVideo();
  EXPECT_TRUE(video_.Prev()) << "the first page stays";
  EXPECT_EQ(video_.GetCurrentPageIndex(), 0);

  // A page without a Video keeps the previous one and still changes its texts.
  EXPECT_TRUE(video_.Next());
  EXPECT_EQ(video_.GetVideo(), first);
  EXPECT_EQ(Widget("story_title")->GetText(), "Second");
  EXPECT_EQ(Widget("story_text")->GetText(), "Plain words");

  EXPECT_TRUE(video_.Next());
  EXPECT_NE(video_.GetVideo()->GetName().find("clip2"), std::string::npos);
  EXPECT_TRUE(video_.Next());
  // The index may stand one past the last page: with three pages, 3 means finished. A further
  // Next() still returns true, unlike on an empty chain, and leaves the index at 3.
  EXPECT_EQ(video_.GetCurrentPageIndex(), 3);
  EXPECT_TRUE(video_.IsFinished());
  // Running off the end and skipping both finish the story, but only the skip button sets the
  // skipped flag, so a caller can tell the two apart.
  EXPECT_FALSE(video_.IsSkipped());
  EXPECT_TRUE(video_.Next()) << "past the end nothing changes";
  EXPECT_EQ(video_.GetCurrentPageIndex(), 3);

  // Starting again on the same player clears the finished state left by the run above.
  ASSERT_TRUE(video_.Start("one"));
  EXPECT_FALSE(video_.IsFinished());
  Release("btn_skip");
  EXPECT_TRUE(video_.IsSkipped());
  EXPECT_TRUE(video_.IsFinished());
}

TEST_F(StoryPlayerTest, ButtonsAppearAfterTheNavigationDelayAndFollowTheIndex) {
  ASSERT_TRUE(video_.Start("one"));  // NavDelay 2
  for (const char* button : {"btn_skip", "btn_right", "btn_left"}) EXPECT_FALSE(Visible(button)) << button;
  video_.Tick(1.0f);
  EXPECT_FALSE(Visible("btn_skip"));
  // 1.0 + 1.1 = 2.1 s, just past the page's delay of 2 s. The tick before stopped at 1.0 s, where
  // the buttons still had to be hidden.
  video_.Tick(1.1f);
  EXPECT_TRUE(Visible("btn_skip"));
  EXPECT_TRUE(Visible("btn_right"));
  EXPECT_FALSE(Visible("btn_left")) << "never on the first page";

  Release("btn_right");  // the next page has no delay
  EXPECT_EQ(video_.GetCurrentPageIndex(), 1);
  // No tick lies between the click and this check: without a delay the buttons are there as soon
  // as the page changes. The middle page of three has a neighbour on both sides, hence both
  // arrows.
  EXPECT_TRUE(Visible("btn_left") && Visible("btn_right") && Visible("btn_skip"));
  Release("btn_left");
  EXPECT_EQ(video_.GetCurrentPageIndex(), 0);
  EXPECT_FALSE(Visible("btn_skip")) << "the first page's delay starts again";
}

TEST_F(StoryPlayerTest, SubtitleGroupsFollowTheVideosClockAndPlainTextsShowThemselves) {
  ASSERT_TRUE(video_.Start("one"));
  // 'boat' is the name of a subtitle group, so its line for time 0 is shown in place of the word
  // itself, and already by Start(), before a tick.
  EXPECT_EQ(Widget("story_text")->GetText(), "Row");
  EXPECT_EQ(video_.GetStoryText(), "Row");
  EXPECT_EQ(Widget("story_title")->GetText(), "First");
  EXPECT_EQ(Widget("caption_text")->GetText(), "Cap");
  EXPECT_TRUE(Visible("caption_bg"));

  video_.Tick(0.5f);  // the fade-in holds the first frame
  EXPECT_FLOAT_EQ(video_.GetVideo()->GetTime(), 0.0f);
  video_.Tick(0.3f);
  EXPECT_EQ(video_.GetStoryText(), "Row");
  // The clock has now run 0.3 + 0.3 = 0.6 s, past the change of lines at 0.5. The 0.5 s of the
  // fade-in do not count, as the subtitles go by the video's clock and not by the page's age.
  video_.Tick(0.3f);
  EXPECT_EQ(Widget("story_text")->GetText(), "Land");
  EXPECT_EQ(video_.GetStoryText(), "Land");

  // 'Plain words' names no group and is shown as it stands. Page 'two' has no Caption, so the
  // caption is emptied and its background hidden; otherwise 'Cap' would linger from page 'one'.
  ASSERT_TRUE(video_.Next());
  EXPECT_EQ(video_.GetStoryText(), "Plain words");
  EXPECT_EQ(Widget("caption_text")->GetText(), "");
  EXPECT_FALSE(Visible("caption_bg"));
}

TEST_F(StoryPlayerTest, AVideoPageRisesFromBlackAndMovesOnAfterItsDurationAndFadeOut) {
  ASSERT_TRUE(video_.Start("timed"));  // FadeIn 0.5, Duration 3, FadeOut 0.5
  video_.Tick(0.25f);
  // The fade is written to the video's colour by drawing, so Render() must come before the colour
  // is read. After 0.25 s of a 0.5 s fade the brightness is 0.25 / 0.5 = 0.5, while the alpha
  // stays 1: the page rises from black and is not see-through.
  video_.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(video_.GetVideo()->GetTime(), 0.0f) << "the first frame is held";
  EXPECT_FLOAT_EQ(video_.GetVideo()->color.x, 0.5f);
  EXPECT_FLOAT_EQ(video_.GetVideo()->color.w, 1.0f);

  // Steps of 0.25 s: the counters end once below zero, one step after reaching it.
  for (int step = 1; step < 15; ++step) video_.Tick(0.25f);  // 3.75 s
  // Fifteen steps make 3.75 s, short of the 4 s that fade-in, duration and fade-out add up to. The
  // two steps that follow bring it to 4.25 s.
  EXPECT_EQ(video_.GetCurrentPageIndex(), 0);
  video_.Tick(0.25f);
  video_.Tick(0.25f);
  EXPECT_EQ(video_.GetCurrentPageIndex(), 1) << "0.5 + 3 + 0.5 s";
  EXPECT_EQ(Widget("story_title")->GetText(), "After");
}

TEST_F(StoryPlayerTest, APageThatDoesNotAdvanceWaitsOnItsLastFrameForAButton) {
  ASSERT_TRUE(video_.Start("manual"));
  // 40 × 0.25 = 10 s, well past the 3 s of the clip, so an automatic page change would have shown
  // itself by now.
  for (int step = 0; step < 40; ++step) video_.Tick(0.25f);
  EXPECT_TRUE(video_.GetVideo()->IsAtEnd());
  EXPECT_EQ(video_.GetCurrentPageIndex(), 0);
  Release("btn_right");
  EXPECT_EQ(video_.GetCurrentPageIndex(), 1);
}

TEST_F(StoryPlayerTest, TheVideoGoesBackToTheFactoryWithTheStory) {
  {
    cutscene::VideoStory story;
    ASSERT_TRUE(story.Start("one"));
    // GetCounts() gives the cached entries first and the live ones second. While the story lives
    // its video is live; once the story is destroyed the same entry is cached for reuse, not
    // deleted.
    EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts().second, 1);
  }
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts(), std::make_pair(1, 0));
}

TEST_F(StoryPlayerTest, AnotherPanelNameMovesTheButtonHandlersAndDestructionRemovesThem) {
  // Held by pointer so that the test can destroy the story while the panels are still there to be
  // looked at.
  auto story = std::make_unique<cutscene::VideoStory>();
  ASSERT_TRUE(story->Start("one"));
  ui::UIWidget* panel = story->GetPanel();
  ASSERT_EQ(panel, ui::UIManager::Instance().FindWidget("story"));
  EXPECT_TRUE(Widget("btn_right")->HasEventCallback(ui::UIWidget::kEventLmbRelease));

  ASSERT_TRUE(story->Start("self"));  // the same panel: kept
  EXPECT_EQ(story->GetPanel(), panel);
  EXPECT_TRUE(Widget("btn_right")->HasEventCallback(ui::UIWidget::kEventLmbRelease));

  ASSERT_TRUE(story->Start("alt"));
  EXPECT_EQ(story->GetPanel(), ui::UIManager::Instance().FindWidget("story_alt"));
  // The first panel stays loaded after the change. A handler left on it would let its buttons
  // steer a story that now shows another panel.
  EXPECT_FALSE(Widget("btn_right")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  EXPECT_TRUE(Widget("story_alt", "btn_skip")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  story->ShowPanel(false);
  EXPECT_FALSE(story->GetPanel()->IsVisible());
  story->ShowPanel(true);
  EXPECT_TRUE(story->GetPanel()->IsVisible());

  // The panel outlives the story, so the destructor has to take the handlers off; a later click
  // would otherwise call into a destroyed player.
  story.reset();
  EXPECT_FALSE(Widget("story_alt", "btn_skip")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
}

TEST_F(StoryPlayerTest, APanelThatCannotBeHadLeavesThePlayerWithoutOne) {
  for (const char* page : {"nopanel", "escape"}) {
    SCOPED_TRACE(page);
    // A new player for each page, so that no panel of an earlier start can stand in for the one
    // that is refused.
    cutscene::VideoStory story;
    LogCapture log;
    // A missing panel does not fail the start: the story goes on without buttons and texts, and
    // showing the panel, ticking and skipping must all work with a null panel.
    EXPECT_TRUE(story.Start(page));
    EXPECT_EQ(story.GetPanel(), nullptr);
    story.ShowPanel(true);
    EXPECT_TRUE(story.Tick(0.1f));
    story.Skip();
    EXPECT_TRUE(story.IsFinished());
  }
  EXPECT_EQ(ui::UIManager::Instance().FindWidget("outside"), nullptr);
}

TEST_F(StoryPlayerTest, AStreamSmallerThanTheScreenCoversItAndALargerOneKeepsItsSize) {
  // The position follows from the size: 'tall' takes 500 / 1000 = 0.5 of the width and is centred
  // at (1 - 0.5) / 2 = 0.25. 'fit' gets the full screen through FitToScreen, whatever its stream's
  // size.
  const struct {
    const char* page;
    Vec2 position;
    Vec2 size;
  } cases[] = {
      {"cover", {0.0f, 0.0f}, {1.0f, 1.0f}},  // 500 × 250 on 1000 × 500: twice as large
      {"tall", {0.25f, 0.0f}, {0.5f, 1.0f}},  // as high as the screen: its own size, centred
      {"fit", {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(stream_.Start(c.page));
    EXPECT_NEAR(stream_.GetPosition().x, c.position.x, 1e-5f);
    EXPECT_NEAR(stream_.GetPosition().y, c.position.y, 1e-5f);
    EXPECT_NEAR(stream_.GetSize().x, c.size.x, 1e-5f);
    EXPECT_NEAR(stream_.GetSize().y, c.size.y, 1e-5f);
    EXPECT_FALSE(Stream().IsLooping());
    EXPECT_EQ(Stream().pauses, std::vector<bool>{true}) << "paused after one update until the first tick";
    EXPECT_EQ(Stream().updates, 1);
  }
}

TEST_F(StoryPlayerTest, StreamFadesFollowItsTimeAndAShortStreamIsNeverOpaque) {
  ASSERT_TRUE(stream_.Start("fades"));  // FadeTime 2, length 3
  // The alpha is the smaller of time / 2 and (3 - time) / 2. At 0.5 s the fade-in gives 0.25, at
  // 1.5 s both give 0.75, and at 2.9 s the fade-out gives 0.1 / 2 = 0.05.
  const struct {
    float time;
    float alpha;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.5f, 0.75f}, {2.9f, 0.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // The alpha comes from the stream's own clock, not from the step handed to Tick(), so the
    // clock is set by hand before each tick.
    Stream().SetClock(c.time, 3.0f);
    ASSERT_TRUE(stream_.Tick(0.1f));
    EXPECT_NEAR(stream_.GetFadeAlpha(), c.alpha, 1e-5f);
  }
  float most = 0.0f;
  for (float time = 0.0f; time <= 3.0f; time += 0.05f) {
    Stream().SetClock(time, 3.0f);
    stream_.Tick(0.05f);
    most = std::max(most, stream_.GetFadeAlpha());
  }
  // The two fades need 2 + 2 = 4 s but the stream has 3, so they overlap and the peak lies at 1.5
  // s with 0.75.
  EXPECT_LT(most, 1.0f);

  stream_.SetPaused(true);
  stream_.Tick(0.1f);
  EXPECT_TRUE(Stream().pauses.back());
  stream_.SetPaused(false);
  stream_.Tick(0.1f);
  EXPECT_FALSE(Stream().pauses.back());

  // A stream page moves on when its stream reports the end; no duration is counted as for a video
  // page.
  Stream().finished = true;
  stream_.Tick(0.1f);
  EXPECT_EQ(stream_.GetCurrentPageIndex(), 1) << "a finished stream moves on";
}

TEST_F(StoryPlayerTest, AStreamThatCannotPlayLeavesThePageBareAndTheButtonsWorking) {
  LogCapture log;
  // The start succeeds because the page exists; the missing stream shows only in the log, in the
  // null stream and in Tick() returning false.
  EXPECT_TRUE(stream_.Start("broken"));
  EXPECT_EQ(log.Count(MSG_ERROR, "Next video isn't valid! : gone"), 1);
  EXPECT_EQ(stream_.GetStream(), nullptr);
  EXPECT_FALSE(stream_.Tick(0.1f));
  EXPECT_NE(Widget("story_title")->GetText(), "Never") << "the page's texts are not applied";
  // There is no result to check: drawing without a stream only has to get through.
  stream_.Render(Vec2(0.0f, 0.0f), 1.0f);
  Release("btn_skip");
  EXPECT_TRUE(stream_.IsFinished());
  EXPECT_TRUE(stream_.IsSkipped());
}

TEST_F(StoryPlayerTest, StartUpInstallsTheMakersOfBothKinds) {
  cutscene::StartUp();
  std::unique_ptr<cutscene::StoryPlayer> video = cutscene::StoryPlayerMakers::MakeVideoStory();
  std::unique_ptr<cutscene::StoryPlayer> stream = cutscene::StoryPlayerMakers::MakeStreamStory();
  // The check comes first because typeid on a dereferenced null pointer throws. With a real object
  // it gives the exact class, so a derived or swapped kind would be noticed.
  ASSERT_TRUE(video && stream);
  EXPECT_EQ(typeid(*video), typeid(cutscene::VideoStory));
  EXPECT_EQ(typeid(*stream), typeid(cutscene::StreamStory));
  // The reset takes the makers out again, and a maker that is not installed yields null. The two
  // players made above are still alive at this point.
  cutscene::ResetCutsceneState();
  EXPECT_EQ(cutscene::StoryPlayerMakers::MakeVideoStory(), nullptr);
}

}  // namespace
