// The video state: the player chosen by the video's kind and where it draws, the skip with and
// without a story summary, the return state, the music, the subtitles, and videos that cannot
// play.
#include "hom/states/hom_video_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/shell/run_state.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/story/subtitle.h"
#include "cutscene/vfx_entry_manager.h"
#include "graphics/theora_stream.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/reading_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMPopupManager;

constexpr float kVideoFrame = 0.1f;

constexpr const char* kVideoPanel =
    "Panel = { Name = 'video_panel', Size = { 1, 1 }, Children = {"
    "  { Name = 'video_area', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 } },"
    "  { Name = 'subtitles_text', Pos = { 0.1, 0.85 }, Size = { 0.8, 0.1 }, Text = 'placeholder' },"
    "  { Name = 'skip_btn', Pos = { 0.9, 0.9 }, Size = { 0.05, 0.05 } } } }";

class VideoStateTest : public WidgetTest {
 protected:
  VideoStateTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    dir_.Write("ui/video.ui", kVideoPanel);
    dir_.Write("infos/story_summary.lua", "StorySummary = { { Name = 'intro', Title = 'The beginning' } }");
    summaries_.Read();
    dir_.Write(cutscene::SubtitleData::kFile,
               "Subtitles = { { Name = 'boat', Text = 'Row', Start = 0, End = 0.5 },"
               "  { Name = 'boat', Text = 'Land', Start = 0.5, End = 0.8 } }");
    subtitleTable_.Read();
    streams_.SetFrame("intro", 640, 360, Vec2(1.0f, 1.0f));
    state_ = MakeState("ui/video.ui");
  }
  ~VideoStateTest() override {
    state_.reset();
    HOMPopupManager::ResetInstance();
    HOMGameState::ResetGlobals();
    app::ResetRunState();
  }

  std::unique_ptr<HOMVideoState> MakeState(const std::string& panel) {
    auto state = std::make_unique<HOMVideoState>(nullptr, panel, "", "");
    state->UseSummaryTable(&summaries_);
    state->UseSubtitleTable(&subtitleTable_);
    state->onFinished.SetListener(this, &VideoStateTest::CountAnnouncement, nullptr);
    return state;
  }
  const HOMTheoraPlayer& Theora() const { return dynamic_cast<const HOMTheoraPlayer&>(*state_->GetPlayer()); }
  FakeTheoraStream& Stream() const {
    return const_cast<FakeTheoraStream&>(dynamic_cast<const FakeTheoraStream&>(*Theora().GetStream()));
  }

  FakeStreamMaker streams_{graphics_};
  hom::StorySummaryData summaries_;
  cutscene::SubtitleData subtitleTable_;
  std::unique_ptr<HOMVideoState> state_;
  int announced_ = 0;

 private:
  static void CountAnnouncement(HOMGameState*, void* listener, void*) {
    ++static_cast<VideoStateTest*>(listener)->announced_;
  }
};

TEST_F(VideoStateTest, TheKindChoosesThePlayerAndTheVideoAreaPlacesAFittedVideo) {
  // 1000 × 500 screen; the area is 0.8 × 0.8 at (0.1, 0.1), twice as wide as high in pixels.
  streams_.SetFrame("wide", 1000, 360, Vec2(1.0f, 1.0f));
  streams_.SetFrame("square", 500, 250, Vec2(1.0f, 1.0f));
  const struct {
    const char* request;
    const char* asked;
    Vec2 position;
    Vec2 size;
    float textureMinX;
  } cases[] = {
      {"intro[theora_s]", "intro", {0.0f, 0.0f}, {0.64f, 0.72f}, 0.0f},  // the pixels' own size
      {"intro", "intro", {0.1f + (0.8f - 0.64f * 0.8f / 0.72f) * 0.5f, 0.1f}, {0.64f * 0.8f / 0.72f, 0.8f}, 0.0f},
      {"intro[theora]", "intro", {0.1f + (0.8f - 0.64f * 0.8f / 0.72f) * 0.5f, 0.1f}, {0.64f * 0.8f / 0.72f, 0.8f}, 0.0f},
      {"square[Theora]", "square", {0.1f, 0.1f}, {0.8f, 0.8f}, 0.0f},  // within the tolerance: stretched
      {"wide", "wide", {0.1f, 0.1f}, {0.8f, 0.8f}, (0.8f / 0.72f - 0.8f) / (0.8f / 0.72f) * 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    streams_.asked.clear();
    ASSERT_TRUE(state_->LoadRoom(c.request));
    EXPECT_EQ(streams_.asked, std::vector<std::string>{c.asked});
    EXPECT_EQ(state_->GetVideoName(), c.asked);
    EXPECT_NEAR(Theora().position.x, c.position.x, 1e-4f);
    EXPECT_NEAR(Theora().position.y, c.position.y, 1e-4f);
    EXPECT_NEAR(Theora().size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(Theora().size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(Theora().textureMin.x, c.textureMinX, 1e-4f);
    EXPECT_NEAR(Theora().textureMax.x, 1.0f - c.textureMinX, 1e-4f);
    EXPECT_FALSE(Stream().IsLooping());
  }
  ui::UIWidget* area = state_->GetVideoArea();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->IsFloating());
  EXPECT_FALSE(area->IsVisible());
}

TEST_F(VideoStateTest, AVideoThatCannotPlayEndsOnTheNextFreeFrameAndStillReturns) {
  streams_.unplayable.insert("broken");
  for (const char* request : {"intro[nokind]", "broken", "missing[video]"}) {
    SCOPED_TRACE(request);
    FakeVideoPlayerHost host;
    host.missing.insert("cutscenes/missing.lua");
    announced_ = 0;
    state_ = MakeState("ui/video.ui");
    state_->SetReturnState("map");
    EXPECT_FALSE(state_->LoadRoom(request));
    EXPECT_EQ(state_->GetPlayer(), nullptr);
    EXPECT_EQ(announced_, 0);
    state_->OnFreeFrame(kVideoFrame, 0);
    EXPECT_EQ(announced_, 1);
    EXPECT_TRUE(state_->IsFinished());
    EXPECT_TRUE(state_->GetReturnState().empty()) << "the return state was applied";
  }
}

TEST_F(VideoStateTest, ASkipWithASummaryEndsOnlyAfterTheSummaryClosesWithoutOneAtOnce) {
  streams_.SetFrame("outro", 640, 360, Vec2(1.0f, 1.0f));
  for (const char* name : {"intro", "outro"}) {
    SCOPED_TRACE(name);
    announced_ = 0;
    state_ = MakeState("ui/video.ui");
    ASSERT_TRUE(state_->LoadRoom(name));
    state_->OnFreeFrame(kVideoFrame, 0);
    EXPECT_EQ(announced_, 0) << "still playing";
    ASSERT_NE(state_->GetSkipButton(), nullptr);
    state_->OnSkipButton(ui::UIWidget::kEventLmbRelease, state_->GetSkipButton());
    state_->OnFreeFrame(kVideoFrame, 0);
    const bool summary = std::string(name) == "intro";
    EXPECT_EQ(state_->IsSummaryShown(), summary);
    EXPECT_EQ(announced_, summary ? 0 : 1);
    if (!summary) continue;
    HOMPopupManager::Instance().visiblePopups = 1;
    state_->OnFreeFrame(kVideoFrame, 0);
    EXPECT_EQ(announced_, 0) << "the summary is open";
    HOMPopupManager::Instance().visiblePopups = 0;
    state_->OnFreeFrame(kVideoFrame, 0);
    EXPECT_EQ(announced_, 1);
    state_->OnFreeFrame(kVideoFrame, 0);
    EXPECT_EQ(announced_, 1);
  }
}

TEST_F(VideoStateTest, TheVideoPlaysToItsEndAndOtherEventsOfTheSkipButtonDoNothing) {
  ASSERT_TRUE(state_->LoadRoom("intro"));
  state_->OnSkipButton(ui::UIWidget::kEventLmbRelease - 1, nullptr);
  state_->OnFreeFrame(kVideoFrame, 0);
  EXPECT_EQ(announced_, 0);
  Stream().finished = true;
  state_->OnFreeFrame(kVideoFrame, 0);
  EXPECT_EQ(announced_, 1);
  EXPECT_FALSE(state_->IsSummaryShown()) << "an unskipped video has no summary";
}

TEST_F(VideoStateTest, ACutsceneVideoReportsItsTimeAndEndsWithTheClip) {
  FakeVideoPlayerHost host;
  host.frameCount = 4;
  host.frameDuration = 0.25f;
  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  EXPECT_EQ(host.asked, std::vector<std::string>{"cutscenes/boat.lua"});
  float duration = 0.0f;
  float progress = 0.0f;
  state_->OnFreeFrame(0.5f, 0);
  EXPECT_FLOAT_EQ(state_->GetVideoTime(), 0.5f);
  EXPECT_FLOAT_EQ(state_->GetPlayer()->GetTime(&duration, &progress), 0.5f);
  EXPECT_FLOAT_EQ(duration, 1.0f);
  EXPECT_FLOAT_EQ(progress, 0.5f);
  state_->OnFreeFrame(0.6f, 0);
  EXPECT_EQ(announced_, 1);
  state_.reset();
  EXPECT_EQ(host.releases, 1) << "the clip went back to its host";
}

TEST_F(VideoStateTest, TheCutsceneLibrarysVideosPlayToTheirEndAndGoBackToItsCache) {
  dir_.Write("cutscenes/boat.lua",
             "VideoObjects = { { Type = 'sprite', Timeline = { { Frame = 0 }, { Frame = 14 } } } }\n");
  cutscene::StartUp();
  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  float duration = 0.0f;
  float progress = 0.0f;
  state_->OnFreeFrame(0.1f, 0);
  state_->GetPlayer()->GetTime(&duration, &progress);
  EXPECT_FLOAT_EQ(duration, 0.5f) << "15 frames of 1/30 s";
  for (int i = 0; i < 10 && announced_ == 0; ++i) state_->OnFreeFrame(0.1f, 0);
  EXPECT_EQ(announced_, 1);
  state_.reset();
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts(), std::make_pair(1, 0)) << "cached, none held";
  cutscene::ResetCutsceneState();
}

TEST_F(VideoStateTest, MusicIsMutedWhileTheStateRunsAndLeavingMidVideoUnloadsThePlayer) {
  ASSERT_TRUE(state_->LoadRoom("intro"));
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_TRUE(HOMAudioManager::Instance().IsMusicMuted());
  ASSERT_TRUE(state_->OnExit());
  EXPECT_FALSE(HOMAudioManager::Instance().IsMusicMuted());
  EXPECT_EQ(state_->GetPlayer(), nullptr);
  EXPECT_EQ(state_->GetVideoTime(), -1.0f);
}

TEST_F(VideoStateTest, WithoutTheWidgetsTheVideoCoversTheScreenAndCannotBeSkipped) {
  dir_.Write("ui/bare.ui", "Panel = { Name = 'bare', Size = { 1, 1 } }");
  state_ = MakeState("ui/bare.ui");
  ASSERT_TRUE(state_->LoadRoom("intro"));
  EXPECT_EQ(state_->GetSkipButton(), nullptr);
  EXPECT_EQ(Theora().position, Vec2(0.0f, 0.0f));
  EXPECT_EQ(Theora().size, Vec2(1.0f, 1.0f));
}

TEST_F(VideoStateTest, SubtitlesFollowTheVideoTimeAndAreGoneWhenItEndsOrIsSkipped) {
  FakeVideoPlayerHost host;
  host.frameCount = 5;  // of 0.25 s: at its end from 1 s on
  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  ui::UIWidget* text = state_->GetSubtitlesText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Row") << "started at 0";
  const struct {
    float dt;
    const char* line;
    int announced;
  } frames[] = {{0.3f, "Row", 0}, {0.3f, "Land", 0}, {0.3f, "", 0}, {0.3f, "", 1}};
  for (const auto& frame : frames) {
    state_->OnFreeFrame(frame.dt, 0);
    SCOPED_TRACE(state_->GetVideoTime());
    EXPECT_EQ(text->GetText(), frame.line);
    EXPECT_EQ(announced_, frame.announced);
  }

  ASSERT_TRUE(state_->OnEnter());  // a new video of the state
  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  state_->OnFreeFrame(0.6f, 0);
  EXPECT_EQ(text->GetText(), "Land");
  state_->OnSkipButton(ui::UIWidget::kEventLmbRelease, state_->GetSkipButton());
  state_->OnFreeFrame(kVideoFrame, 0);
  EXPECT_EQ(announced_, 2);
  EXPECT_EQ(text->GetText(), "") << "a skipped video leaves no line behind";
  state_.reset();
}

TEST_F(VideoStateTest, AVideoWithoutLinesEmptiesTheWidgetAndLeavingMidLineClearsIt) {
  FakeVideoPlayerHost host;
  ASSERT_TRUE(state_->LoadRoom("intro"));
  ui::UIWidget* text = state_->GetSubtitlesText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "") << "the panel's text goes when the widget is bound";
  text->SetText("left over");
  ASSERT_TRUE(state_->LoadRoom("intro"));
  EXPECT_EQ(text->GetText(), "");
  ASSERT_NE(state_->GetSubtitles(), nullptr);
  EXPECT_FALSE(state_->GetSubtitles()->HasLines());

  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(text->GetText(), "Row");
  ASSERT_TRUE(state_->OnExit());
  EXPECT_EQ(state_->GetSubtitles(), nullptr);
  EXPECT_EQ(text->GetText(), "") << "the next video starts from an empty widget";
  state_.reset();
}

TEST_F(VideoStateTest, WithoutASubtitleWidgetNoSubtitlesAreMade) {
  FakeVideoPlayerHost host;
  dir_.Write("ui/bare.ui", "Panel = { Name = 'bare', Size = { 1, 1 } }");
  state_ = MakeState("ui/bare.ui");
  ASSERT_TRUE(state_->LoadRoom("boat[video]"));
  EXPECT_FALSE(state_->ShowsSubtitles());
  state_->OnFreeFrame(0.3f, 0);
  EXPECT_EQ(state_->GetSubtitles(), nullptr);
  state_.reset();
}

}  // namespace
