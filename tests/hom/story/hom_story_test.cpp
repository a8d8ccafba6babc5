// The story manager: the player a request chooses, one story at a time, the edition's
// unlock keyword, the panel and its buttons, the summary after a skip, the keys, and the
// players' guard against a missing object.
#include "hom/story/hom_story.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/screens/storyboard.h"
#include "core/log.h"
#include "hom/data/reading_data.h"
#include "hom/save/hom_game_rms.h"
#include "tests/hom/story/story_fixture.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;

class HOMStoryTest : public StoryFixture {
 protected:
  // The base fixture has already written the summary file, so it can be read here. The tests use a
  // manager of their own, story_, instead of the process's instance.
  HOMStoryTest() {
    summaries_.Read();
    story_.UseSummaryTable(&summaries_);
  }
  // The popup container may still hold the address of probe_, a member that dies right after this
  // body, so it is emptied first.
  ~HOMStoryTest() override {
    story_.Release();
    hom::HOMPopupContainer::Instance().Reset();
  }

  // Counts every firing of the five events.
  void CountEvents() {
    for (num::NotifyEvent<HOMStoryPlayer>* event : {&story_.OnStoryStarted(), &story_.OnStoryStopped(),
                                                    &story_.OnStorySkipped(), &story_.OnStoryNext(),
                                                    &story_.OnStoryPrevious()}) {
      // The lambda captures nothing; the counter reaches it as the last argument. All five events
      // share that one counter, so a test reads totals and tells events apart by when it looks.
      event->SetListener(
          this, [](HOMStoryPlayer*, void*, void* fired) { ++*static_cast<int*>(fired); }, &fired_);
    }
  }
  // Fires the event on the widget itself, with no pointer position or visibility involved, so even
  // a hidden button reaches whatever callback the story bound to it.
  static void Release(const char* button) { Widget(button)->FireEvent(ui::UIWidget::kEventLmbRelease); }

  hom::StorySummaryData summaries_;
  SummaryProbe probe_;
  // Declared after the summary table it points to, so it is destroyed first.
  HOMStory story_;
  int fired_ = 0;
};

TEST_F(HOMStoryTest, TheRequestsTypeChoosesThePlayerAndABareOrUnknownTypePlaysTheStoryboard) {
  struct Case {
    const char* request;
    const std::type_info& player;
    const char* name;
    Names made;
  };
  // The type in brackets is matched without regard to case. Without a closing bracket there is no
  // type, and the whole text "intro[video" is the name. Storyboard rows expect an empty journal
  // because that player does not use the fake objects.
  const Case cases[] = {
      {"intro[video]", typeid(HOMVideoStoryPlayer), "intro", {"made video", "start intro", "show panel"}},
      {"intro[VIDEO]", typeid(HOMVideoStoryPlayer), "intro", {"made video", "start intro", "show panel"}},
      {"news[stream]", typeid(HOMStreamStoryPlayer), "news", {"made stream", "start news", "show panel"}},
      {"intro", typeid(HOMStoryboardPlayer), "intro", {}},
      {"intro[cartoon]", typeid(HOMStoryboardPlayer), "intro", {}},
      {"intro[video", typeid(HOMStoryboardPlayer), "intro[video", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    objects_.journal.clear();
    story_.Start(c.request, StoryUI::kWith);
    ASSERT_NE(story_.GetPlayer(), nullptr);
    // Applied to a reference, typeid gives the dynamic type of the player; applied to the pointer,
    // it would only give the pointer's static type.
    HOMStoryPlayer& player = *story_.GetPlayer();
    EXPECT_EQ(typeid(player), c.player);
    EXPECT_EQ(story_.GetStoryName(), c.name);
    EXPECT_EQ(objects_.journal, c.made);
    EXPECT_TRUE(story_.IsPlaying());
    EXPECT_FALSE(story_.IsFinished());
    // Stop has to come before the next case, since a Start during play is ignored; Release then
    // drops the player, so each row begins without one.
    story_.Stop();
    story_.Release();
  }
  // The storyboard player opened the storyboard on the named page.
  story_.Start("outro", StoryUI::kWith);
  story_.Update(0.1f);
  // The cast rests on the table above: a bare name makes a HOMStoryboardPlayer.
  auto* storyboard = static_cast<HOMStoryboardPlayer*>(story_.GetPlayer());
  EXPECT_TRUE(storyboard->GetObject()->IsPixelExactImages()) << "the story hosts it";
  ASSERT_NE(storyboard->GetObject()->GetCurrentPage(), nullptr);
  EXPECT_EQ(storyboard->GetObject()->GetCurrentPage()->name, "outro");
  EXPECT_EQ(storyboard->GetCaption(), "OUTRO");
  EXPECT_TRUE(storyboard->IsLastPage());
  EXPECT_NE(storyboard->GetScene(), nullptr);
}

TEST_F(HOMStoryTest, AStoryboardStoryWithoutItsPageLogsTheNameAndEndsAtOnce) {
  LogCapture log;
  story_.Start("nowhere", StoryUI::kWith);
  story_.Update(0.1f);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "'nowhere'"));
  // A missing page must still count as finished, or an overlay waiting for the story's end would
  // never close.
  EXPECT_TRUE(story_.IsFinished()) << "whoever waits for the story goes on";
}

TEST_F(HOMStoryTest, ASecondStartWhilePlayingIsIgnoredAndStopOnAnIdleManagerDoesNothing) {
  CountEvents();
  story_.Stop();
  EXPECT_EQ(fired_, 0);
  EXPECT_FALSE(story_.IsPlaying());
  EXPECT_FALSE(story_.IsFinished());

  story_.Start("intro[video]", StoryUI::kWith);
  HOMStoryPlayer* first = story_.GetPlayer();
  story_.Start("news[stream]", StoryUI::kWith);
  EXPECT_EQ(story_.GetPlayer(), first);
  EXPECT_EQ(story_.GetStoryName(), "intro");
  // Only the first start has fired; the ignored one is silent as well as without effect.
  EXPECT_EQ(fired_, 1);

  // Stopping fires once; the player and the panel outlive it.
  story_.Stop();
  story_.Stop();
  // One started plus one stopped event. The second Stop adds nothing, and skipping the unfinished
  // video inside Stop does not count as a skipped event.
  EXPECT_EQ(fired_, 2);
  EXPECT_FALSE(story_.IsPlaying());
  EXPECT_TRUE(story_.IsFinished());
  EXPECT_EQ(story_.GetPlayer(), first);
  EXPECT_EQ(objects_.journal.back(), "hide panel") << "the stop skips the unfinished video";
}

TEST_F(HOMStoryTest, ThePlayedStoryIsUnlockedInTheCollectorsEditionOnly) {
  ScopedKeywordStore store;
  StoryOptions options;
  story_.Start("intro[video]", StoryUI::kWith);
  story_.Stop();
  EXPECT_FALSE(store.Store().TestKeyword("intro_unlocked"));

  // The options answer from their fields, so the change holds from the next Start on.
  options.collectors = true;
  story_.Start("intro[video]", StoryUI::kWith);
  // Checked before any Stop: the keyword, the story name without its type plus "_unlocked", is set
  // when the story starts.
  EXPECT_TRUE(store.Store().TestKeyword("intro_unlocked"));
}

TEST_F(HOMStoryTest, ThePanelBindsItsSixChildrenAndWithoutUINothingIsBoundYetTheStoryPlaysAndDraws) {
  story_.Start("intro[video]", StoryUI::kWith);
  ASSERT_NE(story_.GetPanel(), nullptr);
  EXPECT_EQ(story_.GetPanel()->GetName(), "story");
  EXPECT_EQ(story_.GetMainFrame(), Widget("story_main_frame"));
  EXPECT_EQ(story_.GetCaption(), Widget("story_text2"));
  EXPECT_EQ(story_.GetTextContainer(), Widget("story_text_container"));
  EXPECT_EQ(story_.GetSkipButton(), Widget("btn_skip"));
  EXPECT_EQ(story_.GetLeftButton(), Widget("btn_left"));
  EXPECT_EQ(story_.GetRightButton(), Widget("btn_right"));
  EXPECT_TRUE(Widget("btn_skip")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  story_.Stop();
  // Stop takes the callbacks off while the panel stays loaded, so a later click on it no longer
  // reaches the manager.
  EXPECT_FALSE(Widget("btn_skip")->HasEventCallback(ui::UIWidget::kEventLmbRelease));

  story_.Start("intro[video]", StoryUI::kWithout);
  EXPECT_EQ(story_.GetPanel(), nullptr);
  EXPECT_EQ(story_.GetMainFrame(), nullptr);
  // Widget still finds the button, since the panel from the first story is loaded. A story without
  // UI must leave it unbound.
  EXPECT_FALSE(Widget("btn_skip")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  objects_.journal.clear();
  story_.Update(0.1f);
  EXPECT_TRUE(story_.Render(StoryRender::kWhilePlaying));
  EXPECT_EQ(objects_.journal, (Names{"update", "render"}));
}

TEST_F(HOMStoryTest, APlayersOwnPanelReplacesTheStoryPanel) {
  ui::UIWidget* own = ui::UIManager::Instance().LoadPanel("ui/story.ui");
  ASSERT_NE(own, nullptr);
  objects_.panel = own;
  story_.Start("intro[video]", StoryUI::kWith);
  EXPECT_EQ(story_.GetPanel(), own);
  // The children are looked up inside the player's own panel, so the expected button is taken from
  // that panel and not through Widget, which searches by panel name.
  EXPECT_EQ(story_.GetRightButton(), own->FindWidget("btn_right"));
}

TEST_F(HOMStoryTest, TheNextButtonTurnsOnePageWithinHalfASecond) {
  story_.Start("intro[video]", StoryUI::kWith);
  FakeStoryObject& video = *objects_.lastVideo;
  // Set after Start, so the started event is not in the count.
  CountEvents();
  story_.Update(0.1f);
  Release("btn_right");  // the delay has not run out since the start
  EXPECT_EQ(video.index, 0);
  // 0.1 + 0.45 = 0.55 s since the start, past the half second, so this press turns the page and
  // the delay begins again.
  story_.Update(0.45f);
  Release("btn_right");
  EXPECT_EQ(video.index, 1);
  story_.Update(0.3f);
  Release("btn_right");
  EXPECT_EQ(video.index, 1);
  // 0.3 + 0.25 = 0.55 s since the last turn. The press refused at 0.3 s did not restart the delay,
  // or this one would be refused too.
  story_.Update(0.25f);
  Release("btn_right");
  EXPECT_EQ(video.index, 2);
  EXPECT_EQ(fired_, 2) << "one next event per page turned";
  // No time has passed since the last turn, yet the page goes back: the delay holds for the next
  // button only.
  Release("btn_left");
  EXPECT_EQ(video.index, 1);
  EXPECT_EQ(fired_, 3);
}

TEST_F(HOMStoryTest, ASkippedStoryWithASummaryOpensItOnceWhenItHasEnded) {
  SummaryProbe& probe = probe_;
  // Registered under the summary's popup name, so the manager finds this probe and does not fall
  // back on the framework's popup.
  hom::HOMPopupContainer::Instance().Register(&probe);

  // Skipped: the storyboard fades its page in after the skip, so it ends only once that is
  // done; the summary opens then, once.
  story_.Start("intro", StoryUI::kWith);
  CountEvents();
  Release("btn_skip");
  EXPECT_EQ(fired_, 1);
  story_.Update(0.1f);
  EXPECT_FALSE(story_.IsFinished()) << "done but still fading";
  story_.Update(0.1f);
  EXPECT_TRUE(probe.opened.empty());
  // Brings the time since the skip to 0.7 s, by which the page's fade-in is over and the story can
  // count as finished.
  story_.Update(0.5f);
  EXPECT_TRUE(story_.IsFinished());
  // One more update after the end; a manager that opened the summary on every finished frame would
  // show more than one entry here.
  story_.Update(0.1f);
  ASSERT_EQ(probe.opened.size(), 1u);
  EXPECT_EQ(probe.opened[0], summaries_.Find("intro"));
  story_.Stop();

  // Run to its end, or ended by a key: nothing opens.
  probe.opened.clear();
  story_.Start("intro[video]", StoryUI::kWith);
  // The fake has three pages: two presses lead to the last page and the third ends the story. The
  // 0.6 s before each press lets the delay run out.
  for (int page = 0; page < 3; ++page) {
    story_.Update(0.6f);
    Release("btn_right");
  }
  story_.Update(0.1f);
  EXPECT_TRUE(story_.IsFinished());
  story_.Stop();
  story_.Start("intro[video]", StoryUI::kWith);
  story_.OnKey(65);
  story_.Update(0.1f);
  EXPECT_TRUE(probe.opened.empty());
  // A skipped story without a summary opens nothing either.
  story_.Start("outro[video]", StoryUI::kWith);
  Release("btn_skip");
  story_.Update(0.1f);
  EXPECT_TRUE(story_.IsFinished());
  EXPECT_TRUE(probe.opened.empty());
}

TEST_F(HOMStoryTest, WithoutAPopupOfTheGamesTheFrameworksSummaryShowsASkippedStory) {
  dir_.Write("ui/story_summary.ui", "Panel = { Name = 'story_summary', Size = { 0.5, 0.5 }, Children = {"
                                    "  { Name = 'title', Size = { 0.4, 0.1 } } } }");
  story_.Start("intro[video]", StoryUI::kWith);
  Release("btn_skip");
  story_.Update(0.1f);
  ASSERT_TRUE(story_.IsFinished());
  hom::HOMUIPopup* popup = hom::HOMPopupContainer::Instance().Find(HOMStory::kSummaryPopup);
  ASSERT_EQ(popup, &hom::HOMStorySummaryPopup::Instance()) << "registered when first wanted";
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(hom::HOMStorySummaryPopup::Instance().GetRecord(), summaries_.Find("intro"));
  EXPECT_EQ(popup->GetPanel()->FindWidget("title")->GetText(), "The beginning");
}

TEST_F(HOMStoryTest, DeveloperKeysRebuildThePlayerAndToggleDebugAndAnyOtherKeyStops) {
  StoryOptions options;
  options.developer = true;
  story_.Start("intro[video]", StoryUI::kWith);
  objects_.journal.clear();
  story_.OnKey(HOMStory::kKeyRebuildPlayer);
  // The old player goes before the new one is made, and no "start" line follows, although the
  // manager still counts as playing.
  EXPECT_EQ(objects_.journal, (Names{"hide panel", "deleted", "made video"})) << "a fresh player, not started";
  EXPECT_TRUE(story_.IsPlaying());
  story_.OnKey(HOMStory::kKeyToggleDebug);
  EXPECT_TRUE(story_.GetPlayer()->IsDrawingDebug());
  objects_.journal.clear();
  story_.Render(StoryRender::kWhilePlaying);
  EXPECT_EQ(objects_.journal, (Names{"render", "debug"}));
  story_.OnKey(65);
  EXPECT_FALSE(story_.IsPlaying());

  // Outside developer mode F8 is a key like any other.
  options.developer = false;
  story_.Start("intro[video]", StoryUI::kWith);
  story_.OnKey(HOMStory::kKeyRebuildPlayer);
  EXPECT_FALSE(story_.IsPlaying());
}

TEST_F(HOMStoryTest, TextFramePagesShowTheContainerAndOtherPagesHideTheNextButtonOnTheLastPage) {
  story_.Start("intro[video]", StoryUI::kWith);
  struct Case {
    int page;
    bool frame, caption, container, next;
  };
  // Page 0: plain; page 1: text frame; page 2: plain and last.
  const Case cases[] = {{0, false, true, false, true}, {1, true, false, true, true}, {2, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Sets the page directly, past the delay and the events, so only the refresh done by Render is
    // under test.
    objects_.lastVideo->index = c.page;
    story_.Render(StoryRender::kWhilePlaying);
    EXPECT_EQ(Widget("story_main_frame")->IsVisible(), c.frame);
    // Caption and text container exclude each other: a text frame page shows the container, any
    // other page the caption. The caption's text is set on every page, even while it is hidden.
    EXPECT_EQ(Widget("story_text2")->IsVisible(), c.caption);
    EXPECT_EQ(Widget("story_text_container")->IsVisible(), c.container);
    EXPECT_EQ(Widget("btn_right")->IsVisible(), c.next);
    EXPECT_EQ(Widget("story_text2")->GetText(), objects_.pages[static_cast<size_t>(c.page)].caption);
  }
  story_.Stop();
  // A stream story's pages answer the same way.
  story_.Start("news[stream]", StoryUI::kWith);
  objects_.lastStream->pages[2].caption = "breaking";
  objects_.lastStream->index = 1;
  story_.RefreshUI();
  EXPECT_TRUE(Widget("story_main_frame")->IsVisible());
  objects_.lastStream->index = 2;
  story_.RefreshUI();
  EXPECT_EQ(Widget("story_text2")->GetText(), "breaking");
  EXPECT_FALSE(Widget("btn_right")->IsVisible()) << "the chain's last page";
}

TEST_F(HOMStoryTest, PlayerOperationsWithoutTheirObjectLogTheAssertAndDoNothingElse) {
  // With no makers installed, CreateObject leaves the player without an object, which is the state
  // under test.
  cutscene::StoryPlayerMakers::Install(nullptr, nullptr);
  LogCapture log;
  HOMVideoStoryPlayer video(story_);
  video.CreateObject();
  const std::vector<std::function<void()>> operations = {
      [&] { video.Start("intro"); }, [&] { video.Stop(); },     [&] { video.Update(0.1f); },
      [&] { video.Render(Vec2(0, 0), 1.0f); }, [&] { video.Skip(); }, [&] { video.Previous(); },
      [&] { video.Next(); }};
  for (const auto& operation : operations) operation();
  // One assert for each of the seven operations, so CreateObject itself logs nothing.
  EXPECT_EQ(log.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 7);
  EXPECT_FALSE(video.IsDone());
  EXPECT_FALSE(video.WasSkipped());
  EXPECT_FALSE(video.HasTextFrame());
  EXPECT_EQ(video.GetCaption(), "");
  EXPECT_EQ(video.GetPanel(), nullptr);

  HOMStoryboardPlayer storyboard(story_);
  storyboard.Start("intro");
  storyboard.Skip();
  // The seven from before plus Start and Skip here. The queries on the video player in between
  // added none: they answer with false, empty or null instead of asserting.
  EXPECT_EQ(log.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 9);
  EXPECT_FALSE(storyboard.WasSkipped());
  EXPECT_EQ(storyboard.GetScene(), nullptr);
}

TEST_F(HOMStoryTest, MissingChildrenAreSkippedAndAPanelThatFailsToLoadLeavesTheStoryWithoutUI) {
  // Replaces the fixture's panel file before anything has loaded it, leaving the skip button as
  // the only child.
  dir_.Write("ui/story.ui", "Panel = { Name = 'story', Size = { 1, 1 }, Children = { { Name = 'btn_skip' } } }");
  story_.Start("intro[video]", StoryUI::kWith);
  ASSERT_NE(story_.GetPanel(), nullptr);
  EXPECT_NE(story_.GetSkipButton(), nullptr);
  EXPECT_EQ(story_.GetMainFrame(), nullptr);
  EXPECT_EQ(story_.GetRightButton(), nullptr);
  // Next and the render after it have to cope with null pointers for the frame, the caption and
  // the other buttons.
  story_.Next();
  EXPECT_TRUE(story_.Render(StoryRender::kWhilePlaying));
  story_.Stop();
  // The panel stays loaded after Stop, so it must be removed, and its file deleted below, before
  // the next Start has to load it and fail.
  ui::UIManager::Instance().RemovePanel(story_.GetPanel(), ui::PanelRemoval::kDelete);

  std::remove(dir_.File("ui/story.ui").c_str());
  story_.Start("intro[video]", StoryUI::kWith);
  EXPECT_EQ(story_.GetPanel(), nullptr);
  // A failed load ends up like a story started without UI: no panel, but the story plays and
  // draws.
  EXPECT_TRUE(story_.IsPlaying());
  EXPECT_TRUE(story_.Render(StoryRender::kWhilePlaying));
}

}  // namespace
