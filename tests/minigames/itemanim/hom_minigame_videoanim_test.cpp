// The video item animation: segments of a room video earned piece by piece, the seek frame of a
// restored game, the busy answers and the records that end it.
#include "minigames/itemanim/hom_minigame_videoanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMMinigameVideoAnim;

// Every record of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kVideoAnimFile = R"(VideoAnim = {
  { Name = "clockwork", Video = "screen", Start = true, Frames = "40, 10|25" },
  { Name = "waiting", Video = "screen", Frames = "10|25" },
  { Name = "blocking", Video = "screen", Start = true, IsBlocking = true, Frames = "10" },
  { Name = "poster", Video = "poster", Frames = "10" },
  { Name = "absent", Video = "nowhere", Frames = "10" },
})";

// A video item without a video: its frame is what the test sets.
class SteppedVideoItem : public hom::HOMItemVideo {
 public:
  using HOMItemVideo::HOMItemVideo;
  int GetCurrentFrame() const override { return frame; }
  int frame = 0;
};

// The puzzle's room also holds the video item "screen" and the sprite "poster".
class HOMMinigameVideoAnimTest : public ItemAnimRoomTest {
 protected:
  HOMMinigameVideoAnimTest() {
    hom::RegisterVideoItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    folder_.Write("infos/videoanim.lua", kVideoAnimFile);
    auto video = std::make_unique<SteppedVideoItem>(&room_);
    video->Init("screen", "", 0, 500, 200, 200, 1, "");
    video_ = video.get();
    room_.AddItem(std::move(video));
    auto poster = std::make_unique<FakeItem>(&room_, "sprite");
    poster->Init("poster", "poster.png", 300, 500, 100, 100, 1, "");
    room_.AddItem(std::move(poster));
    log_.Clear();
  }

  HOMMinigameVideoAnim& MakeVideo(const std::string& record) {
    anim_ = Make("video[" + record + "]");
    return dynamic_cast<HOMMinigameVideoAnim&>(*anim_);
  }
  // Plays the video up to the frame (one update per frame, as the item would advance it) and
  // answers the frame where it stood paused, or -1 when it never paused.
  int PlayUntilPaused(int lastFrame) {
    for (; video_->frame <= lastFrame; ++video_->frame) {
      anim_->Update(0.1f);
      if (video_->IsPaused()) return video_->frame;
    }
    return -1;
  }

  DataFolder folder_;
  SteppedVideoItem* video_ = nullptr;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(HOMMinigameVideoAnimTest, TheTableSortsTheEndFrames) {
  const hom::VideoAnimInfo* info = hom::VideoAnimData::Instance().Find("CLOCKWORK");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Frames, (std::vector<int>{10, 25, 40}));
}

TEST_F(HOMMinigameVideoAnimTest, EachCorrectPieceLetsTheVideoRunToTheEndOfTheNextSegment) {
  HOMMinigameVideoAnim& video = MakeVideo("clockwork");
  anim_->SetAnimateMoves(1);
  EXPECT_FALSE(video.IsFinished());
  EXPECT_EQ(PlayUntilPaused(100), 10);
  EXPECT_FALSE(video.NotifyItem(items_[0], 0));
  EXPECT_EQ(PlayUntilPaused(100), 25);
  video.NotifyItem(items_[1], 0);
  EXPECT_EQ(PlayUntilPaused(100), 40);
  video.NotifyItem(items_[2], 0);
  EXPECT_EQ(video.GetSegment(), 3);
  // Past the last segment the video stays where it stopped.
  anim_->Update(0.1f);
  EXPECT_TRUE(video_->IsPaused());
  EXPECT_EQ(video_->GetPendingSeekFrame(), -1);
}

TEST_F(HOMMinigameVideoAnimTest, AVideoThatDoesNotStartWaitsForTheFirstPiece) {
  HOMMinigameVideoAnim& video = MakeVideo("waiting");
  anim_->SetAnimateMoves(1);
  for (int i = 0; i < 3; ++i) anim_->Update(0.1f);
  EXPECT_TRUE(video_->IsPaused());
  EXPECT_FALSE(video.IsBusy());
  video.NotifyItem(items_[0], 0);
  EXPECT_EQ(PlayUntilPaused(100), 10);
}

TEST_F(HOMMinigameVideoAnimTest, APieceCountsOnceAndPiecesBeforeTheStartSeekToTheirSegment) {
  HOMMinigameVideoAnim& video = MakeVideo("clockwork");
  // Announced while the game is restored: the video jumps to the end of the segments earned.
  video.NotifyItem(items_[0], 0);
  EXPECT_EQ(video_->GetPendingSeekFrame(), 25);
  video.NotifyItem(items_[0], 0);
  EXPECT_EQ(video.GetSegment(), 1);
  video.NotifyItem(items_[1], 0);
  EXPECT_EQ(video_->GetPendingSeekFrame(), 40);
  // After the start a piece already counted changes nothing; the video plays from where it is.
  anim_->SetAnimateMoves(1);
  video_->SetPendingSeekFrame(-1);
  video.NotifyItem(items_[1], 0);
  video.NotifyItem(items_[2], 0);
  EXPECT_EQ(video.GetSegment(), 3);
  EXPECT_EQ(video_->GetPendingSeekFrame(), -1);
  EXPECT_FALSE(video.NotifyItem(nullptr, 0));
}

TEST_F(HOMMinigameVideoAnimTest, ThePiecesAreBusyOnlyWhileABlockingVideoPlays) {
  for (const char* record : {"blocking", "clockwork"}) {
    SCOPED_TRACE(record);
    video_->frame = 0;
    HOMMinigameVideoAnim& video = MakeVideo(record);
    anim_->Update(0.1f);
    EXPECT_TRUE(video.IsBusy());
    EXPECT_EQ(video.IsItemBusy(items_[3], false), std::string(record) == "blocking");
    EXPECT_EQ(video.IsItemBusy(nullptr, false), std::string(record) == "blocking");
    video_->frame = 10;
    anim_->Update(0.1f);
    EXPECT_FALSE(video.IsBusy());
    EXPECT_FALSE(video.IsItemBusy(items_[3], false));
    EXPECT_FALSE(video.MoveItemPair(items_[0], items_[1], 0, 0, Vec2(), Vec2(), 0, 0));
  }
}

TEST_F(HOMMinigameVideoAnimTest, MissingDataEndsTheAnimationWithOneLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"video", "Need video item name for video ItemAnim!"},
      {"video[unknown]", "Cannot find data entry unknown for video ItemAnim!"},
      {"video[absent]", "Cannot find video item nowhere for video ItemAnim!"},
      {"video[poster]", "Item poster should have video type!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log_.Clear();
    video_->SetPaused(false);
    anim_ = Make(c.text);
    ASSERT_NE(anim_, nullptr);
    EXPECT_TRUE(anim_->IsFinished());
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    anim_->Update(0.1f);
    anim_->NotifyItem(items_[0], 0);
    EXPECT_FALSE(anim_->IsBusy());
    EXPECT_FALSE(video_->IsPaused());
  }
}

TEST_F(HOMMinigameVideoAnimTest, WithoutARoomTheAnimationEndsSilently) {
  FakeMinigame roomless{"roomless", &trace_, nullptr, &record_};
  std::unique_ptr<hom::HOMMinigameItemAnim> anim =
      hom::HOMMinigameItemAnimFactory::Instance().Create("video[clockwork]", &roomless);
  anim->Setup();
  EXPECT_TRUE(anim->IsFinished());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "video ItemAnim"), 0);
}

}  // namespace
