/*
 * Loads a video widget from a script table, drives it with updates, mouse states and renders, and
 * compares what it did with what a fake player host recorded. Naming a clip makes the widget ask
 * the host for a player; a change of clip, a device refresh and destruction hand players back, and
 * the host keeps count of both sides. The fixture holds the host, the captured log and the fired
 * events, while the widget is a local of the test and so dies before them. Time moves by the steps
 * passed to Update, so frame numbers and clip ends can be worked out by hand.
 */
#include "ui/widgets/ui_videowidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "script/scripthelper.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"

namespace {

using ui::UIVideoWidget;
using ui::UIWidget;

// Clips of the fake host are 4 frames of 0.25 s: one second long.
class UIVideoWidgetTest : public WidgetTest {
 protected:
  UIVideoWidgetTest() {
    // Seeding makes a random pick, such as the one from an AnimSet, repeat from run to run.
    CRandSeed(7);
    graphics_.AddImage("ui/child.png", 100, 50);
  }

  std::unique_ptr<UIVideoWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIVideoWidget>();
    // The extra keys go in last, so an empty string leaves a trailing comma, which Lua accepts.
    // ASSERT macros cannot be used in a function that returns a value, so a failed load is
    // recorded and the widget is returned all the same.
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'video', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.3 }, " +
                                             keys + " }"));
    return widget;
  }

  // Records the events the widget fires, with whether it was visible at the time.
  void Watch(UIVideoWidget& widget) {
    // A clip started while Make loads the table comes before this call and leaves no entry in
    // events_.
    for (int event : {UIWidget::kEventClipStarted, UIWidget::kEventClipEnded}) {
      widget.SetEventCallback(event, [this](int fired, UIWidget* source) {
        events_.push_back({fired, source->IsVisible()});
      });
    }
  }

  // Visibility is sampled inside the callback, which lets a test tell an event fired before the
  // widget hides from one fired after.
  struct Fired {
    int event;
    bool visible;
  };

  FakeVideoPlayerHost host_;
  LogCapture log_;
  std::vector<Fired> events_;
};

TEST_F(UIVideoWidgetTest, OverAndPressedClipsDefaultToTheNormalOneAndHoveringKeepsTheSameClip) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'glow'");
  EXPECT_EQ(widget->GetVideoName(1), "glow");
  EXPECT_EQ(widget->GetVideoName(2), "glow");
  // The player is asked for while the table loads, before the first Update.
  ASSERT_EQ(host_.asked, std::vector<std::string>{"glow"});
  ui::VideoPlayer* first = widget->GetPlayer();

  // The three updates add up to 0.3 s, well inside the one second clip, so the clip's end plays no
  // part here.
  for (int state : {UIWidget::kMouseOver, UIWidget::kMousePressed, UIWidget::kMouseOff}) {
    widget->SetMouseState(state);
    widget->Update(0.1f);
  }
  EXPECT_EQ(widget->GetPlayer(), first);
  EXPECT_EQ(host_.asked.size(), 1u);
  EXPECT_EQ(host_.releases, 0);
}

TEST_F(UIVideoWidgetTest, AClipNamedWithAFolderOrOtherCaseIsNotMadeAgainEveryFrame) {
  for (const char* keys : {"Video = 'fx/glow'", "Video = 'glow', VideoMouseOver = 'GLOW'"}) {
    SCOPED_TRACE(keys);
    // The host's record outlives the widget of the previous round; emptying it makes the count
    // below belong to this widget, whose one request comes from loading.
    host_.asked.clear();
    std::unique_ptr<UIVideoWidget> widget = Make(keys);
    ASSERT_NE(widget->GetPlayer(), nullptr);
    widget->Update(0.1f);
    widget->SetMouseState(UIWidget::kMouseOver);
    widget->Update(0.1f);
    EXPECT_EQ(host_.asked.size(), 1u);
  }
}

TEST_F(UIVideoWidgetTest, EachMouseStatePlaysItsOwnClip) {
  std::unique_ptr<UIVideoWidget> widget =
      Make("Video = 'idle', VideoMouseOver = 'hover', VideoMouseClick = 'push'");
  Watch(*widget);
  widget->SetMouseState(UIWidget::kMouseOver);
  widget->Update(0.1f);
  widget->SetMouseState(UIWidget::kMousePressed);
  widget->Update(0.1f);
  EXPECT_EQ(host_.asked, (std::vector<std::string>{"idle", "hover", "push"}));
  // Idle is handed back when hover takes over and hover when push does, which leaves a single live
  // player.
  EXPECT_EQ(host_.releases, 2);
  ASSERT_EQ(host_.live.size(), 1u);
  EXPECT_EQ(host_.Latest()->fileName, "cutscenes/push.lua");
  EXPECT_EQ(events_.size(), 2u);  // clip_started for hover and push
}

TEST_F(UIVideoWidgetTest, AFailedClipIsNotTriedAgainUntilItsNameChanges) {
  host_.missing = {"broken", "fixed_later"};
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'broken'");
  // The one request was made while loading; a retry per frame would add five more.
  for (int i = 0; i < 5; ++i) widget->Update(0.1f);
  EXPECT_EQ(host_.asked, std::vector<std::string>{"broken"});
  EXPECT_TRUE(widget->HasFailed(0));
  EXPECT_EQ(widget->GetPlayer(), nullptr);

  widget->SetVideo(0, "BROKEN");  // the same name, ignoring case
  widget->Update(0.1f);
  EXPECT_EQ(host_.asked.size(), 1u);

  widget->SetVideo(0, "fixed_later");  // a new name is tried at once, and only once
  widget->Update(0.1f);
  EXPECT_EQ(host_.asked, (std::vector<std::string>{"broken", "fixed_later"}));

  host_.missing.clear();
  // SetVideo makes the player itself, as no Update runs before the checks. The host's list of
  // missing clips has to be emptied first, or this attempt would fail like the earlier one.
  widget->SetVideo(0, "broken");  // a change of name clears the failure
  EXPECT_EQ(host_.asked.back(), "broken");
  EXPECT_NE(widget->GetPlayer(), nullptr);
  EXPECT_FALSE(widget->HasFailed(0));
}

TEST_F(UIVideoWidgetTest, AnAnimSetNeverLoopsAndWaitsTheDelayWhileNoClipPlays) {
  // The set wins over Looping = true given in the same table.
  std::unique_ptr<UIVideoWidget> widget =
      Make("Looping = true, AnimSet = { 'spark', 'flare' }, SetDelay = 0.5");
  EXPECT_FALSE(widget->IsLooping());
  EXPECT_EQ(widget->GetClipSet(), (std::vector<std::string>{"spark", "flare"}));

  // No clip yet: the delay runs from 0.5 and picks when it falls below zero.
  widget->Update(0.25f);
  // Remaining is now 0.5 - 0.25 - 0.25 = 0, which is not yet below zero, so nothing is asked for;
  // the third update takes it to -0.25 and picks.
  widget->Update(0.25f);
  EXPECT_TRUE(host_.asked.empty());
  widget->Update(0.25f);
  ASSERT_EQ(host_.asked.size(), 1u);
  FakeVideoPlayer* player = host_.Latest();
  EXPECT_FALSE(player->looping);
  // Which of the two names comes up is random, so the pick is compared with the host's request.
  // The delay is back at its full 0.5 as soon as the clip is made.
  EXPECT_EQ(widget->GetVideoName(0), host_.asked[0]);
  EXPECT_FLOAT_EQ(widget->GetDelay().remaining, 0.5f);

  // While the clip plays the delay stands still; it counts again from the update it ended in.
  for (int i = 0; i < 3; ++i) {
    widget->Update(0.25f);
    EXPECT_FLOAT_EQ(widget->GetDelay().remaining, 0.5f);
  }
  // The fourth quarter second ends the clip, and the same update already takes its 0.25 off the
  // delay: 0.5 - 0.25 = 0.25.
  widget->Update(0.25f);
  EXPECT_TRUE(player->IsAtEnd());
  EXPECT_FLOAT_EQ(widget->GetDelay().remaining, 0.25f);
  // Four ticks stand for the three updates of the loop and the last one; the update that picked
  // the clip did not tick it.
  EXPECT_EQ(player->tickForces, std::vector<bool>(4, false));
}

TEST_F(UIVideoWidgetTest, PlayOnceFiresClipEndedThenHidesTheWidget) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro', Looping = 1, Visible = 0");
  Watch(*widget);
  FakeVideoPlayer* player = host_.Latest();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->looping);

  // One call shows the hidden widget, turns off the looping asked for in the table and restarts
  // the clip.
  widget->PlayOnce(false);
  EXPECT_TRUE(widget->IsVisible());
  EXPECT_FALSE(player->looping);
  EXPECT_EQ(player->restarts, 1);
  widget->PlayOnce(false);  // already playing once
  EXPECT_EQ(player->restarts, 1);

  // Three updates reach 0.75 s of the one second clip, so neither the event nor the hiding may
  // have happened yet.
  for (int i = 0; i < 3; ++i) widget->Update(0.25f);
  EXPECT_TRUE(widget->IsVisible());
  EXPECT_TRUE(events_.empty());
  widget->Update(0.25f);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].event, UIWidget::kEventClipEnded);
  // The event comes before the hiding, so a callback still sees a visible widget.
  EXPECT_TRUE(events_[0].visible);
  EXPECT_FALSE(widget->IsVisible());
  EXPECT_FALSE(widget->IsHidingWhenEnded());
  EXPECT_GE(player->resourceReleases, 1);

  // The ended clip keeps its player: the same one is restarted and the widget shown again.
  widget->PlayOnce(true);
  EXPECT_EQ(player->restarts, 2);
  EXPECT_TRUE(widget->IsVisible());
}

TEST_F(UIVideoWidgetTest, ADeviceRefreshMakesTheClipAgainAtTheSameFrame) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro'");
  widget->Update(0.25f);
  widget->Update(0.25f);
  ASSERT_EQ(widget->GetPlayer()->GetFrameIndex(), 2);

  // The old player is handed back and a second one is asked for by the same name, then moved to
  // frame 2, where two updates of 0.25 s had brought the first.
  widget->PropagateRefresh();
  EXPECT_EQ(host_.asked, (std::vector<std::string>{"intro", "intro"}));
  EXPECT_EQ(host_.releases, 1);
  ASSERT_EQ(host_.live.size(), 1u);
  EXPECT_EQ(widget->GetPlayer(), host_.Latest());
  EXPECT_EQ(host_.Latest()->GetFrameIndex(), 2);
}

TEST_F(UIVideoWidgetTest, AClipIndexOutsideTheMouseStatesIsAProgrammingError) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro'");
  // Valid indices run from 0 to 2, so these are the nearest values on either side.
  for (int index : {3, -1}) {
    log_.Clear();
    widget->SetVideo(index, "other");
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, MSG_FATAL);
    // The text pins the place of the assert inside ui_videowidget.cpp, so moving code there means
    // updating this string.
    EXPECT_NE(log_.Lines()[0].text.find("ui_videowidget.cpp(212)> --- PROGRAMMER ASSERT!!! ---"),
              std::string::npos)
        << log_.Lines()[0].text;
  }
  for (int index = 0; index < UIVideoWidget::kClipCount; ++index) EXPECT_EQ(widget->GetVideoName(index), "intro");
  EXPECT_EQ(host_.asked.size(), 1u);
}

TEST_F(UIVideoWidgetTest, TheClipIsDrawnOverTheImageWithTheChildrenDrawnAgainOverIt) {
  std::unique_ptr<UIVideoWidget> widget =
      Make("Video = 'intro', Children = { { Name = 'child', MouseOff = 'ui/child.png' } }");
  widget->SetRenderOrigin(Vec2(0.05f, 0.0f), 2.0f);
  ASSERT_TRUE(widget->Render(false));
  // The child appears once from the widget's normal drawing and once more after the clip. The clip
  // itself is recorded by the fake player and not among these textures.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/child.png", "ui/child.png"}));
  ASSERT_EQ(host_.Latest()->renders.size(), 1u);
  EXPECT_EQ(host_.Latest()->renders[0].offset, Vec2(0.05f, 0.0f));
  EXPECT_FLOAT_EQ(host_.Latest()->renders[0].scale, 2.0f);
}

TEST_F(UIVideoWidgetTest, TheDrawingOffsetFollowsThePinOrTheWidgetsPosition) {
  struct Case {
    const char* name;
    bool renderAtPos;
    bool pin;
    Vec2 offset;
  };
  // The widget stands at (0.1, 0.2); pinned there, it then moves to (0.4, 0.5).
  const Case cases[] = {
      {"plain", false, false, Vec2(0.0f, 0.0f)},
      {"at position", true, false, Vec2(-0.4f, -0.5f)},
      {"pinned", false, true, Vec2(-0.3f, -0.3f)},
      {"pinned wins", true, true, Vec2(-0.3f, -0.3f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro'");
    widget->SetRenderAtPos(c.renderAtPos);
    // Pinning has to come before the move, as it keeps the position of that moment: (0.1, 0.2) -
    // (0.4, 0.5) gives (-0.3, -0.3). Without a pin, drawing at the position gives the negated
    // position itself.
    if (c.pin) widget->Pin(true);
    widget->SetPos(Vec2(0.4f, 0.5f));
    widget->Render(false);
    ASSERT_EQ(host_.Latest()->renders.size(), 1u);
    EXPECT_EQ(host_.Latest()->renders[0].offset, c.offset);
  }
}

TEST_F(UIVideoWidgetTest, AHiddenOrInactiveWidgetNeitherAdvancesNorDrawsItsClip) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro', Active = 0");
  widget->Update(0.25f);
  EXPECT_TRUE(host_.Latest()->tickForces.empty());
  // From here the widget is active but hidden, so the second half tests visibility apart from
  // activity.
  widget->SetActive(true);
  widget->SetVisible(false);
  widget->Update(0.25f);
  EXPECT_FALSE(widget->Render(false));
  EXPECT_TRUE(host_.Latest()->tickForces.empty());
  EXPECT_TRUE(host_.Latest()->renders.empty());
}

TEST_F(UIVideoWidgetTest, SavedKeysLoadBackIntoTheSameWidget) {
  std::unique_ptr<UIVideoWidget> widget = Make(
      "Video = 'idle', VideoMouseOver = 'hover', Looping = false, RenderAtPos = true,"
      " AnimSet = { 'a', 'b' }, SetDelay = 2.5");
  const std::string saved = SaveWidgetText(*widget, dir_.File("video.lua"));
  EXPECT_NE(saved.find("Looping = 0,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("RenderAtPos = 1,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"a\",\"b\","), std::string::npos) << saved;

  auto reloaded = std::make_unique<UIVideoWidget>();
  // The saved text has something before the table, so the part from the first brace on is what
  // gets loaded.
  ASSERT_TRUE(LoadWidgetTable(*reloaded, saved.substr(saved.find('{'))));
  EXPECT_EQ(reloaded->GetVideoName(0), "idle");
  EXPECT_EQ(reloaded->GetVideoName(1), "hover");
  // No pressed clip was named, so after loading it falls back to the normal one again.
  EXPECT_EQ(reloaded->GetVideoName(2), "idle");
  EXPECT_FALSE(reloaded->IsLooping());
  EXPECT_TRUE(reloaded->GetRenderAtPos());
  EXPECT_EQ(reloaded->GetClipSet(), widget->GetClipSet());
  EXPECT_FLOAT_EQ(reloaded->GetDelay().duration, 2.5f);

  std::unique_ptr<UIVideoWidget> plain = Make("");
  const std::string plainText = SaveWidgetText(*plain, dir_.File("plain.lua"));
  // Values left at their defaults are not written. The search is case-sensitive, so the widget's
  // name 'video' does not count as the key, while a hit on Video would also reveal the longer keys
  // that begin with it.
  for (const char* key : {"Video", "Looping", "RenderAtPos", "AnimSet", "SetDelay"}) {
    EXPECT_EQ(plainText.find(key), std::string::npos) << key;
  }
}

TEST_F(UIVideoWidgetTest, AClonePlaysNothingUntilItsClipsAreNamed) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro', AnimSet = { 'a' }, SetDelay = 3");
  widget->SetRenderAtPos(true);
  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIVideoWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindVideo);
  // The settings are copied but the clip names and the player are not, so a clone asks the host
  // for nothing by itself.
  EXPECT_EQ(copy->GetVideoName(0), "");
  EXPECT_EQ(copy->GetPlayer(), nullptr);
  EXPECT_TRUE(copy->GetRenderAtPos());
  EXPECT_EQ(copy->GetClipSet(), std::vector<std::string>{"a"});
  EXPECT_FLOAT_EQ(copy->GetDelay().duration, 3.0f);
}

TEST_F(UIVideoWidgetTest, ReleasingTheCacheReleasesTheClipsResourcesAndDestructionGivesItBack) {
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro'");
  widget->ReleaseCache(true);
  // Releasing the cache leaves the player with the widget; handing it back to the host happens on
  // destruction.
  EXPECT_EQ(host_.Latest()->resourceReleases, 1);
  widget.reset();
  EXPECT_TRUE(host_.live.empty());
  EXPECT_EQ(host_.releases, 1);
}

TEST_F(UIVideoWidgetTest, WithoutAHostNoClipIsMade) {
  ui::VideoPlayerHost::Install(nullptr);
  std::unique_ptr<UIVideoWidget> widget = Make("Video = 'intro'");
  EXPECT_EQ(widget->GetPlayer(), nullptr);
  EXPECT_TRUE(widget->HasFailed(0));
  // A widget without a player counts as being at its end.
  EXPECT_TRUE(widget->IsAtEnd());
  // The host is installed again before the widget, a local, is destroyed.
  ui::VideoPlayerHost::Install(&host_);
}

}  // namespace
