// The timer game with reaction videos: the videos found by the game's name, each reaction played
// from its start, the game busy until both have ended, a video hidden by something else, and
// the missing or wrong-kind videos that leave a reaction silent.
#include "game/minigames/mf2_minigame_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "cutscene/video/video.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "tests/minigames/sequences/selection_fixture.h"
#include "tests/support/fake_cutscene_video.h"

namespace selection_test {
namespace {

// The record "clock" over the selectables "a" and "b"; the reaction videos are one second long
// (ten frames of 0.1 s).
class MF2TimerTest : public ::testing::Test {
 protected:
  // The list data names the items "a" and "b", both placed in the room before any game is made.
  // Videos are left to each test, which adds them before Start because that is when the game looks
  // them up.
  MF2TimerTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "clock";
    record_.Type = "mftiming";
    record_.ItemList = "clocks";
    record_.ItemC = 1;
    record_.Rounds = 1;
    CRandSeed(1);
    for (const char* name : {"a", "b"}) AddPlain(name);
    lists_ = data_.Read<hom::ItemListData>("{ { Name = \"clocks\", Item = \"a\" }, { Name = \"clocks\", Item = \"b\" } }");
    hom::RoomTables::UseItemLists(lists_.get());
  }
  // The body runs while all members still exist. The game is ended and freed first, and the
  // item-list table is then detached, so no pointer to lists_ is left behind when that member is
  // destroyed.
  ~MF2TimerTest() override {
    if (game_) {
      game_->SetUI(nullptr);
      game_->EndGame();
    }
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
  }
  hom::HOMItem* AddPlain(const std::string& name, const std::string& kind = std::string()) {
    auto item = std::make_unique<FakeItem>(&room_, kind);
    // Items are laid out in a row by how many the room already holds: "a" gets x = 20 and "b" x =
    // 100, leaving 20 pixels between the 60-pixel-wide items.
    item->Init(name, "", 20 + 80 * static_cast<int>(room_.GetItems().size()), 100, 60, 60, 2, "");
    item->SetActive(true);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; the room
    // owns the item.
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  hom::HOMItem* AddVideo(const std::string& name) {
    auto item = std::make_unique<hom::HOMItemVideo>(&room_);
    item->Init(name, "", 600, 300, 100, 100, 3, "");
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  MF2MinigameTimer& Start() {
    game_ = std::make_unique<MF2MinigameTimer>(&room_);
    holder_.game = game_.get();
    game_->SetHolder(&holder_);
    game_->SetUI(&ui_);
    game_->Setup(&record_);
    game_->StartGame();
    // A tick of zero seconds gives the game its first update without using up any play time.
    game_->Tick(0.0f);
    return *game_;
  }
  // One frame: the room's videos advance, then the game.
  void Frame(float seconds) {
    // A reaction without a video has a null pointer here. The videos advance before the game
    // ticks, so a video that ends in this frame is already at its end when the game looks.
    for (hom::HOMItem* video : {game_->GetCorrectVideo(), game_->GetWrongVideo()}) {
      if (video) video->Update(seconds);
    }
    game_->Tick(seconds);
  }
  static cutscene::Video* VideoOf(hom::HOMItem* item) {
    // The result is null both when the item has no effect object yet and when that object is not a
    // Video.
    return dynamic_cast<cutscene::Video*>(static_cast<cutscene::VFXEntry*>(item->GetEffectObject()));
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // Declared first, so it is destroyed last, after the room and its video items.
  ScopedFakeVideoKind videos_{10, 0.1f};
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  SelectionRoom room_;
  MessageUI ui_{&room_};
  RoundHolder holder_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<MF2MinigameTimer> game_;
};

TEST_F(MF2TimerTest, TheGamesNameNamesItsTwoVideosWhichStartHidden) {
  hom::HOMItem* correct = AddVideo("clock_correct");
  hom::HOMItem* wrong = AddVideo("clock_wrong");
  // A video with the right ending but another game's name, which must not be picked up.
  AddVideo("other_correct");
  MF2MinigameTimer& game = Start();
  EXPECT_EQ(game.GetCorrectVideo(), correct);
  EXPECT_EQ(game.GetWrongVideo(), wrong);
  EXPECT_FALSE(correct->IsVisible());
  EXPECT_FALSE(wrong->IsVisible());
  EXPECT_FALSE(game.IsBusy());
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!!"), 0);
}

TEST_F(MF2TimerTest, AReactionPlaysFromItsStartAndTheGameIsBusyUntilItEnds) {
  hom::HOMItem* correct = AddVideo("clock_correct");
  AddVideo("clock_wrong");
  MF2MinigameTimer& game = Start();
  game.ReportCorrect(Find("a"), false);
  EXPECT_TRUE(correct->IsVisible());
  EXPECT_TRUE(game.IsBusy());
  // The item makes its video with its first frame.
  Frame(0.0f);
  ASSERT_NE(VideoOf(correct), nullptr);
  EXPECT_FLOAT_EQ(VideoOf(correct)->GetTime(), 0.0f);
  // Eight frames reach 0.8 s of the one-second video; the three below pass its end at 1.1 s, so
  // rounding cannot decide the result.
  for (int frame = 0; frame < 8; ++frame) Frame(0.1f);
  EXPECT_TRUE(game.IsBusy());
  EXPECT_TRUE(correct->IsVisible());
  for (int frame = 0; frame < 3; ++frame) Frame(0.1f);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FALSE(correct->IsVisible());

  // Played again, it starts over.
  VideoOf(correct)->SetTime(0.7f);
  game.ReportCorrect(Find("a"), false);
  EXPECT_TRUE(correct->IsVisible());
  // No frame has run since the replay, so the rewind from 0.7 s to 0 must come from ReportCorrect
  // itself.
  EXPECT_FLOAT_EQ(VideoOf(correct)->GetTime(), 0.0f);
  EXPECT_TRUE(game.IsPlaying());
}

TEST_F(MF2TimerTest, ACorrectSelectionDuringTheWrongVideoLeavesItRunningAndBothMustEnd) {
  hom::HOMItem* correct = AddVideo("clock_correct");
  hom::HOMItem* wrong = AddVideo("clock_wrong");
  MF2MinigameTimer& game = Start();
  game.OnItemWrong(Find("b"));
  for (int frame = 0; frame < 5; ++frame) Frame(0.1f);
  const float wrongTime = VideoOf(wrong)->GetTime();
  EXPECT_GT(wrongTime, 0.0f);
  // The wrong video is now about half way through, so the two videos end at clearly different
  // times.
  game.ReportCorrect(Find("a"), false);
  EXPECT_FLOAT_EQ(VideoOf(wrong)->GetTime(), wrongTime) << "the wrong video is not restarted";
  EXPECT_TRUE(wrong->IsVisible());
  EXPECT_TRUE(correct->IsVisible());

  // The wrong one ends first; input returns only with the correct one's end.
  for (int frame = 0; frame < 7; ++frame) Frame(0.1f);
  EXPECT_FALSE(wrong->IsVisible());
  EXPECT_TRUE(correct->IsVisible());
  EXPECT_TRUE(game.IsBusy());
  for (int frame = 0; frame < 5; ++frame) Frame(0.1f);
  EXPECT_FALSE(correct->IsVisible());
  EXPECT_FALSE(game.IsBusy());
}

TEST_F(MF2TimerTest, AVideoHiddenBySomethingElseCountsAsFinishedAtOnce) {
  hom::HOMItem* wrong = AddVideo("clock_wrong");
  AddVideo("clock_correct");
  MF2MinigameTimer& game = Start();
  game.OnItemWrong(Find("b"));
  Frame(0.1f);
  ASSERT_TRUE(game.IsBusy());
  wrong->SetVisible(false);
  // With zero seconds passed the video cannot have run out, so only its being hidden can end the
  // busy state.
  Frame(0.0f);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_TRUE(game.FinishVideo(nullptr));
  // Nor has an item without a video of its own.
  EXPECT_TRUE(game.FinishVideo(Find("a")));
}

TEST_F(MF2TimerTest, AMissingOrWrongKindVideoIsWarnedOfAndLeavesItsReactionSilent) {
  AddVideo("clock_correct");
  // The name matches but the kind does not, so the lookup finds the item and then rejects it.
  AddPlain("clock_wrong", "sprite");
  MF2MinigameTimer& game = Start();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Item clock_wrong is not a video!!"), 1);
  EXPECT_EQ(game.GetWrongVideo(), nullptr);
  EXPECT_TRUE(Find("clock_wrong")->IsVisible()) << "left as it was";
  game.OnItemWrong(Find("b"));
  EXPECT_FALSE(game.IsBusy());

  // Neither video: both reactions silent.
  record_.Name = "dial";
  // Start replaces the earlier game, so the reference `game` must not be used from here on.
  MF2MinigameTimer& bare = Start();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Could not locate video 'dial_correct' !!"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Could not locate video 'dial_wrong' !!"), 1);
  bare.ReportCorrect(Find("a"), false);
  bare.OnItemWrong(Find("b"));
  EXPECT_FALSE(bare.IsBusy());

  // A game without a record reads no video.
  MF2MinigameTimer unset(&room_);
  // The games above have already logged warnings, so the count is compared with this value and not
  // with zero.
  const int warnings = log_.Count(MSG_WARNING, "Warning!!");
  unset.BuildEntries();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!!"), warnings);
  EXPECT_EQ(unset.GetCorrectVideo(), nullptr);
}

}  // namespace
}  // namespace selection_test
