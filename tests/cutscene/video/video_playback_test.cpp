// The video players the library hands to the lower libraries: installed at start-up, each a
// video of the entry manager, handed back to it and revived from its cache.
#include "cutscene/video/video_playback.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video/video.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_video_vis.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/widget_tables.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

class VideoPlaybackTest : public ::testing::Test {
 protected:
  VideoPlaybackTest() {
    // The last keyframe is on frame 29 and counting starts at 0, so the clip has 30 frames and
    // lasts one second.
    data_.Write("cutscenes/clip.lua",
                "VideoObjects = { { Type = 'sprite', Vis = 'fake', Timeline = { { Frame = 0 }, { Frame = 29 } } } }\n");
    // The members are built before this body runs, so the graphics and the visual kind are already
    // in place at start-up.
    cutscene::StartUp();
  }
  // The reset runs before the members are destroyed, so the videos go while the graphics, the
  // visual kind and the data folder still exist.
  ~VideoPlaybackTest() override { cutscene::ResetCutsceneState(); }

  DataFolder data_;
  RecordingGraphics graphics_{1366, 768};
  ScopedFakeVideoVisKind visuals_;
};

TEST_F(VideoPlaybackTest, StartUpInstallsTheHostWhosePlayersPlayTheManagersVideos) {
  ui::VideoPlayerHost* host = ui::VideoPlayerHost::Current();
  ASSERT_EQ(host, &cutscene::VideoPlaybackHost::Instance());
  EXPECT_EQ(host->CreateVideo("absent"), nullptr);

  ui::VideoPlayer* player = host->CreateVideo("clip");
  ASSERT_NE(player, nullptr);
  // The cast is sound because the host was just shown to be the playback host. The address is kept
  // to recognise the same video later.
  cutscene::Video* video = &static_cast<cutscene::VideoPlayback*>(player)->GetVideo();
  EXPECT_EQ(video->GetName(), "cutscenes/clip.lua");
  player->Tick(0.1f, false);
  EXPECT_EQ(player->GetFrameCount(), 30);
  EXPECT_FLOAT_EQ(player->GetFrameDuration(), 1.0f / 30.0f);
  // Twenty ticks of 0.1 s are twice the clip's length, so a clip that fails to end stops the loop
  // instead of hanging the test.
  for (int i = 0; i < 20 && !player->IsAtEnd(); ++i) player->Tick(0.1f, false);
  EXPECT_TRUE(player->IsAtEnd());
  // At the end the index equals the frame count, one past the last frame, 29.
  EXPECT_EQ(player->GetFrameIndex(), 30);

  player->SetTime(5.0f);
  EXPECT_FLOAT_EQ(player->GetTime(), 1.0f) << "within the clip's length";
  player->SetLooping(true);
  EXPECT_TRUE(video->loop);
  player->Restart();
  EXPECT_FLOAT_EQ(player->GetTime(), 0.0f);

  // The player is gone after this and must not be used again, but its video stays with the manager
  // as a cached entry.
  host->ReleaseVideo(player);
  EXPECT_EQ(cutscene::VideoPlaybackHost::Instance().GetPlayerCount(), 0u);
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts(), std::make_pair(1, 0));
  ui::VideoPlayer* again = host->CreateVideo("clip");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(&static_cast<cutscene::VideoPlayback*>(again)->GetVideo(), video) << "revived from the cache";
  EXPECT_FLOAT_EQ(again->GetTime(), 0.0f);

  // The second player was not released, so the reset itself has to drop it. The fixture resets
  // again on the way out, so a repeated reset must do no harm.
  cutscene::ResetCutsceneState();
  EXPECT_EQ(ui::VideoPlayerHost::Current(), nullptr);
  EXPECT_EQ(cutscene::VideoPlaybackHost::Instance().GetPlayerCount(), 0u);
}

TEST_F(VideoPlaybackTest, TheUiVideoWidgetPlaysALayeredVideoToItsEndAndGivesItBack) {
  auto widget = std::make_unique<ui::UIVideoWidget>();
  ASSERT_TRUE(LoadWidgetTable(*widget, "{ Name = 'video', Size = { 0.3, 0.3 }, Video = 'clip', Looping = false }"));
  int ended = 0;
  widget->SetEventCallback(ui::UIWidget::kEventClipEnded, [&ended](int, ui::UIWidget*) { ++ended; });
  for (int i = 0; i < 20 && !widget->IsAtEnd(); ++i) widget->Update(0.1f);
  EXPECT_TRUE(widget->IsAtEnd());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(cutscene::VideoPlaybackHost::Instance().GetPlayerCount(), 1u);
  // Reaching the end does not give the player back; the widget holds it until it is destroyed.
  widget.reset();
  EXPECT_EQ(cutscene::VideoPlaybackHost::Instance().GetPlayerCount(), 0u);
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().GetCounts(), std::make_pair(1, 0)) << "cached for the next one";
}

}  // namespace
