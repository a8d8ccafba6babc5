// The storyboard: its pages from the file, moving between them with fades, pan and zoom, the
// text box that fits its text, and the errors of a bad file.
#include "app/screens/storyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "core/vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::Storyboard;
using gameflow::StoryboardTransitionFade;

constexpr const char* kStoryPanel =
    "Panel = { Name = 'story', Size = { 1, 1 }, Children = {"
    "  { Name = 'story_text_container', Pos = { 0.1, 0.6 }, Size = { 0.6, 0.3 }, Children = {"
    "    { Name = 'story_text', Pos = { 0.05, 0.05 }, Size = { 0.5, 0.1 }, Font = 'Test' } } },"
    "  { Name = 'story_title', Size = { 0.5, 0.05 } },"
    "  { Name = 'story_frame', Size = { 1, 1 } },"
    "  { Name = 'story_controls', Size = { 1, 0.1 }, Children = {"
    "    { Name = 'btn_left' }, { Name = 'btn_skip' }, { Name = 'btn_right' } } } } }";

// Four pages: "one" pans over the hall, "two" stays in the hall with fades, "three" moves to the
// garden and advances by itself, "four" ends.
constexpr const char* kStoryFile =
    "Storyboard = {"
    "  { Name = 'one', Title = 'Chapter', BGScene = 'hall', Text = 'STORY_ONE', FromX = 500, FromY = 250,"
    "    ToX = 250, ToY = 0, PanDuration = 2, ScaleDuration = 0, ScaleFrom = 1, ScaleTo = 2, Next = 'two',"
    "    Voiceover = 'vo_one', Sound = 'wind', ShowUI = false },"
    "  { Name = 'two', BGScene = 'hall', Text = 'STORY_TWO', EnterEffect = 'FadeIn', ExitEffect = 'fadeout',"
    "    Prev = 'one', Next = 'three', PanDuration = -1 },"
    "  { Name = 'three', BGScene = 'garden', Next = 'four', AutoAdvance = 2, PanDuration = 0.5,"
    "    ScaleDuration = 0.5 },"
    "  { Name = 'four', BGScene = 'garden', AutoAdvance = 1, Next = 'End' },"
    "  'not a page' }";

class StoryboardTest : public WidgetTest {
 protected:
  StoryboardTest() {
    AddTestFont();
    dir_.Write("ui/story.ui", kStoryPanel);
    dir_.Write("infos/story.lua", kStoryFile);
    dir_.Write("storyboard/hall.lua", "BGScene = { Info = { Width = 4, Height = 4, TileSize = { 1, 1 } } }");
  }

  ui::UIWidget* Widget(const char* name) { return ui::UIManager::Instance().FindWidget(name); }

  LogCapture log_;
};

TEST_F(StoryboardTest, PagesReadTheirKeysWithPixelsTurnedIntoScreenUnits) {
  Storyboard story;
  story.Load("infos/story.lua");
  ASSERT_EQ(story.GetPages().size(), 4u);
  const Storyboard::Page& one = *story.GetPages()[0];
  // The recording screen is 1000 x 500 pixels.
  EXPECT_FLOAT_EQ(one.from.x, 0.5f);
  EXPECT_FLOAT_EQ(one.from.y, 0.5f);
  EXPECT_FLOAT_EQ(one.to.x, 0.25f);
  EXPECT_EQ(one.voiceover, "vo_one");
  EXPECT_FALSE(one.showUI);
  const Storyboard::Page& four = *story.GetPages()[3];
  EXPECT_EQ(four.enterEffect, "none");
  EXPECT_FLOAT_EQ(four.panDuration, 1.0f);
  EXPECT_FLOAT_EQ(four.scaleDuration, 0.5f);
  EXPECT_FLOAT_EQ(four.scaleFrom, 1.2f);
  EXPECT_TRUE(four.showUI);
  EXPECT_FALSE(story.GoToPage("five"));
}

TEST_F(StoryboardTest, BadFilesAreReportedAndLeaveNoPages) {
  const struct {
    const char* contents;
    const char* message;
  } cases[] = {
      {"Storyboard = 3", "storyboard.cpp(131)> unable to load Storyboard objects from infos/bad.lua"},
      {"Storyboard = {}", "storyboard.cpp(137)> Storyboard object file empty (infos/bad.lua"},
      {"Storyboard = {", "storyboard.cpp(137)> Storyboard object file empty (infos/bad.lua"},
  };
  for (const auto& c : cases) {
    dir_.Write("infos/bad.lua", c.contents);
    Storyboard story;
    log_.Clear();
    story.Load("infos/bad.lua");
    EXPECT_TRUE(log_.Contains(MSG_ERROR, c.message)) << c.contents;
    EXPECT_TRUE(story.GetPages().empty());
    EXPECT_FALSE(story.GoToPage("one"));
  }
}

// The blank ground shows before a page's scene has loaded. The game ships it, and the file
// system takes data names in lower case only: any other spelling logs an error on every read.
TEST_F(StoryboardTest, TheBlankGroundIsReadFromTheDataWithoutAnError) {
  dir_.Write("ui_img/blank_storyboard.jpg", "ground");
  graphics_.AddImage("ui_img/blank_storyboard.jpg", 8, 8);
  Storyboard story;
  story.Start();
  EXPECT_NE(story.GetScene().GetTile(0, 0), nullptr) << "the blank picture is the scene's ground";
  log_.Clear();
  vfs::FileData file;
  EXPECT_TRUE(vfs::VFS::Instance().ReadFile(story.GetBlankImage(), file));
  for (const LogCapture::Line& line : log_.Lines()) EXPECT_GT(line.level, MSG_ERROR) << line.text;
}

// When the storyboard goes its panel hides, unless an exit animation queued on it is still under
// way (a story's letterbox bars sliding out): then the animation runs and hides it at its end.
TEST_F(StoryboardTest, GoingAwayHidesThePanelUnlessItsExitAnimationStillRuns) {
  {
    Storyboard story;
    story.Update(0.0f);
    ASSERT_TRUE(Widget("story")->IsVisible());
  }
  EXPECT_FALSE(Widget("story")->IsVisible());
  ui::UIWidget* bar = Widget("story_controls");
  {
    Storyboard story;
    story.Update(0.0f);
    ui::UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f)}, bar, 0.0f, 0.5f);
    ui::UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f)}, Widget("story"), 0.0f, 0.6f);
    ui::UIHide::Create(Widget("story"));
  }
  ui::UIWidget* panel = Widget("story");
  EXPECT_TRUE(panel->IsVisible()) << "the exit animation goes on";
  for (int i = 0; i < 20 && panel->IsVisible(); ++i) panel->Update(0.1f);
  EXPECT_FLOAT_EQ(bar->GetPos().y, 1.0f) << "the bar has left";
  EXPECT_FALSE(panel->IsVisible()) << "and the animation's end hid the panel";
}

TEST_F(StoryboardTest, APageChangeFadesOutAppliesThePageAndFadesIn) {
  Storyboard story;
  story.Start();
  story.Load("infos/story.lua");
  ASSERT_TRUE(story.GoToPage("one"));
  story.Update(0.0f);
  ASSERT_EQ(story.GetCurrentPage(), story.GetPages()[0].get());
  EXPECT_EQ(Widget("story_text")->GetText(), "STORY_ONE");
  EXPECT_EQ(Widget("story_title")->GetText(), "Chapter");
  EXPECT_FALSE(Widget("btn_left")->IsVisible());
  EXPECT_FALSE(Widget("story_frame")->IsVisible());
  EXPECT_FALSE(story.IsBusy());

  // Pan over 2 s; a zoom duration of 0 lasts 1 s.
  story.Update(1.0f);
  EXPECT_FLOAT_EQ(story.GetScene().GetCamera().x, 0.375f);
  EXPECT_FLOAT_EQ(story.GetBackZoom(), 2.0f);

  // "one" has no exit effect; "two" fades in.
  ASSERT_TRUE(story.NextPage());
  EXPECT_EQ(story.GetExitTransition(), nullptr);
  ASSERT_NE(story.GetEnterTransition(), nullptr);
  story.Update(0.0f);
  EXPECT_EQ(story.GetCurrentPage(), story.GetPages()[1].get());
  EXPECT_TRUE(Widget("btn_left")->IsVisible());
  story.Update(0.41f);
  EXPECT_EQ(story.GetEnterTransition(), nullptr);
  EXPECT_TRUE(Widget("story_controls")->IsActive());

  // "two" fades out: controls off and text hidden until the fade ends; requests are ignored.
  ASSERT_TRUE(story.NextPage());
  ASSERT_NE(story.GetExitTransition(), nullptr);
  EXPECT_TRUE(story.GoToPage("four"));
  story.Update(0.2f);
  EXPECT_FALSE(Widget("story_controls")->IsActive());
  EXPECT_FALSE(Widget("story_text_container")->IsVisible());
  story.Update(0.25f);
  EXPECT_EQ(story.GetExitTransition(), nullptr);
  EXPECT_EQ(story.GetCurrentPage(), story.GetPages()[1].get()) << "applied on the next update";
  story.Update(0.0f);
  EXPECT_EQ(story.GetCurrentPage(), story.GetPages()[2].get());
}

// The arrows show where there is a page to turn to: the left one by "Prev", the right one by a
// "Next" that names a page. On the last page ("END" in any case, or no "Next") the right arrow
// goes, so that a click there cannot end the story unasked.
TEST_F(StoryboardTest, TheArrowsShowOnlyWhereThereIsAPageToTurnTo) {
  dir_.Write("infos/arrows.lua",
             "Storyboard = {"
             "  { Name = 'first', Next = 'middle' },"
             "  { Name = 'middle', Prev = 'first', Next = 'last' },"
             "  { Name = 'last', Prev = 'middle', Next = 'END' },"
             "  { Name = 'shouted', Prev = 'middle', Next = 'eNd' },"
             "  { Name = 'alone' } }");
  Storyboard story;
  story.Start();
  story.Load("infos/arrows.lua");
  const struct {
    const char* page;
    bool left;
    bool right;
  } cases[] = {{"middle", true, true}, {"last", true, false}, {"first", false, true},
               {"shouted", true, false}, {"alone", false, false}, {"middle", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(story.GoToPage(c.page));
    story.Update(0.0f);
    EXPECT_EQ(Widget("btn_left")->IsVisible(), c.left);
    EXPECT_EQ(Widget("btn_right")->IsVisible(), c.right);
  }
}

// A reload replaces the pages a page change was waiting to show; the change is forgotten with
// them, and the next update shows nothing from the old list.
TEST_F(StoryboardTest, AReloadForgetsThePendingPage) {
  Storyboard story;
  story.Start();
  story.Load("infos/story.lua");
  ASSERT_TRUE(story.GoToPage("two"));
  story.Load("infos/story.lua");
  story.Update(0.0f);
  EXPECT_EQ(story.GetCurrentPage(), nullptr);
  EXPECT_EQ(Widget("story_text")->GetText(), "");
  ASSERT_TRUE(story.GoToPage("one"));
  story.Update(0.0f);
  EXPECT_EQ(story.GetCurrentPage(), story.GetPages()[0].get());
}

TEST_F(StoryboardTest, TheSameSceneIsKeptAndAnotherIsLoaded) {
  Storyboard story;
  story.Load("infos/story.lua");
  story.GoToPage("one");
  story.Update(0.0f);
  story.GetScene().AddWaypoint(Vec2(0.1f, 0.1f), 7);
  story.GoToPage("two");
  story.Update(0.0f);
  story.Update(0.0f);
  EXPECT_EQ(story.GetScene().GetWaypoints().size(), 1u) << "same scene: not reloaded";
  // A pan duration of 0 or less lasts 1 s: the camera restarts from the page's start.
  story.Update(0.5f);
  EXPECT_FLOAT_EQ(story.GetScene().GetCamera().x, 0.0f);
  story.Update(0.5f);
  story.GoToPage("three");
  for (int i = 0; i < 4; ++i) story.Update(0.21f);
  EXPECT_TRUE(story.GetScene().GetWaypoints().empty()) << "another scene: loaded";
}

TEST_F(StoryboardTest, AutoAdvanceOneDisablesTheControlsTwoKeepsThem) {
  Storyboard story;
  story.Load("infos/story.lua");
  story.GoToPage("three");
  story.Update(0.0f);
  EXPECT_TRUE(Widget("story_controls")->IsActive());
  story.Update(0.5f);  // pan and zoom complete: on to "four" in the same update
  ASSERT_EQ(story.GetCurrentPage(), story.GetPages()[3].get());
  EXPECT_FALSE(Widget("story_controls")->IsActive());
}

TEST_F(StoryboardTest, NextPastEndFinishesAndAnEmptyNextDoesNot) {
  dir_.Write("infos/short.lua", "Storyboard = { { Name = 'a', Next = 'eNd' }, { Name = 'b' } }");
  Storyboard story;
  story.Load("infos/short.lua");
  story.GoToPage("b");
  story.Update(0.0f);
  EXPECT_FALSE(story.NextPage());
  EXPECT_FALSE(story.IsFinished()) << "an empty Next goes nowhere";
  EXPECT_FALSE(story.PrevPage());
  story.GoToPage("a");
  story.Update(0.0f);
  EXPECT_FALSE(story.NextPage());
  EXPECT_TRUE(story.IsFinished());
  EXPECT_FALSE(Widget("story_controls")->IsActive());
}

TEST_F(StoryboardTest, FadesLastFourTenthsOfASecond) {
  EXPECT_EQ(Storyboard::MakeTransition("none"), nullptr);
  EXPECT_EQ(Storyboard::MakeTransition("swirl"), nullptr);
  auto in = Storyboard::MakeTransition("FADEIN");
  auto out = Storyboard::MakeTransition("fadeout");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_FLOAT_EQ(in->GetCounter().duration, 0.4f);
  EXPECT_TRUE(in->IsReverse());
  EXPECT_FALSE(out->IsReverse());
  in->Update(0.1f);
  out->Update(0.1f);
  EXPECT_EQ(static_cast<StoryboardTransitionFade*>(in.get())->GetAlpha(), 191);
  EXPECT_EQ(static_cast<StoryboardTransitionFade*>(out.get())->GetAlpha(), 63);
  EXPECT_FALSE(out->Update(0.29f));
  EXPECT_TRUE(out->Update(0.02f));
}

TEST_F(StoryboardTest, TheTextBoxFitsItsTextAndAnEmptyTextHidesIt) {
  Storyboard story;
  ui::UIWidget* text = Widget("story_text");
  ui::UIWidget* container = Widget("story_text_container");
  story.SetPageText("Short", "");
  const float shortHeight = text->GetSize().y;
  EXPECT_FALSE(Widget("story_title")->IsVisible());
  EXPECT_TRUE(container->IsVisible());
  EXPECT_NEAR(container->GetSize().y - shortHeight, 0.2f, 1e-5f) << "the container keeps its margin";
  story.SetPageText("A much longer text that needs several lines to fit in the story box, and then some more "
                    "words to be sure that it wraps again and again",
                    "Title");
  EXPECT_GT(text->GetSize().y, shortHeight);
  EXPECT_NEAR(container->GetSize().y - text->GetSize().y, 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(text->GetSize().x, 0.5f);
  EXPECT_TRUE(Widget("story_title")->IsVisible());
  story.SetPageText("", "");
  EXPECT_FALSE(container->IsVisible());
}

}  // namespace
