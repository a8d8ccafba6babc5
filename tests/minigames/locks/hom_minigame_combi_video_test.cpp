// The video lock: the chain of clips chosen by the switch dials, the developer lines, switches
// that are no dials, the busy and ended states, reset and skip, the stuck chain that a reset
// now frees, and the bad entries.
#include "minigames/locks/hom_minigame_combi_video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/items/hom_item_registry.h"
#include "tests/minigames/locks/combi_lock_fixture.h"

namespace {

using Video = hom::HOMMinigameCombiVideo;

// System options whose developer mode the test switches.
class DeveloperOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return developer; }
  bool developer = true;
};

// The video items "v1" and "v2", the switch dials "s1" and "s2" (items "s1_001", "s2_001", two
// variations: each starts wrong and one click makes it correct), the starter "go", the lamp
// (no dial) and the plain item "plain".
class CombiVideoTest : public CombiLockTest {
 protected:
  CombiVideoTest() {
    for (const char* name : {"v1", "v2"}) videos_.push_back(VideoItem(name));
    for (const char* name : {"s1_001", "s2_001", "go", "lamp", "plain", "x_001"}) Item(name);
  }
  ~CombiVideoTest() override { game_.reset(); }

  FakeItem* VideoItem(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_, "Video");
    item->Init(name, "idle", 0, 400, 100, 100, 1, "");
    FakeItem* made = item.get();
    room_.AddItem(std::move(item));
    return made;
  }
  static std::string StepEntry(const std::string& video, const std::string& parts) {
    return Dial(video, "CustomData = \"video[" + parts + "]\"");
  }
  // The two dials, the two steps (with wrong clips when given) and the starter.
  static std::string Chain(const std::string& wrong1, const std::string& wrong2) {
    return Dial("s1", "VariationC = 2") + Dial("s2", "VariationC = 2") + StepEntry("v1", "s1_001:c1:" + wrong1) +
           StepEntry("v2", "s2_001 : c2 : " + wrong2) + Dial("go", R"(CustomData = "starter")");
  }
  Video& MakeVideo(const std::string& entries) {
    game_.reset();
    UseList(entries);
    game_ = std::make_unique<Video>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
    log_.Clear();
    return *game_;
  }
  void SetCorrect(const std::string& item) {
    ASSERT_EQ(game_->OnItemClicked(Find(item)), 1);
    ASSERT_EQ(DialOfGame(item).current, 0);
  }
  const Video::Dial& DialOfGame(const std::string& item) const { return *game_->FindDial(Find(item)); }
  static void End(hom::HOMItem* video) { hom::HOMItemRegistry::Instance().OnAnimationEnded.Notify(video); }
  // "v1 c1" for each video shown, with its clip.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (FakeItem* video : videos_) {
      if (video->IsVisible()) shown.push_back(video->GetName() + " " + video->GetImage());
    }
    return shown;
  }
  // The messages of the COMMENT lines, in order (a line reads "<place>> <message>  [<tag>]").
  std::vector<std::string> Comments() const {
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log_.Lines()) {
      const size_t start = line.text.find(")> ");
      const size_t end = line.text.rfind("  [");
      if (line.level != MSG_COMMENT || start == std::string::npos || end == std::string::npos || end < start) continue;
      lines.push_back(line.text.substr(start + 3, end - start - 3));
    }
    return lines;
  }

  DeveloperOptions developer_;
  std::vector<FakeItem*> videos_;
  std::unique_ptr<Video> game_;
};

using Lines = std::vector<std::string>;

TEST_F(CombiVideoTest, EachClipEndPlaysTheNextStepByItsSwitchAndTellsTheDeveloper) {
  const struct {
    const char* what;
    const char* wrong1;
    const char* wrong2;
    bool s1;
    bool s2;
    Lines startShown;
    Lines afterFirst;
    Lines afterSecond;
    Lines lines;
  } cases[] = {
      {"all correct", "w1", "w2", true, true, {"v1 c1"}, {"v2 c2"}, {"v2 c2"},
       {"Starting video sequence, first switch 's1_001' is correct!!", "Next sequence 's2_001' correct!!",
        "Video sequence ended... WIN GAME!!"}},
      {"first wrong", "w1", "w2", false, true, {"v1 w1"}, {}, {},
       {"Starting video sequence, first switch 's1_001' is wrong!!", "Video sequence ended!!"}},
      {"second wrong without its clip", "w1", "", true, false, {"v1 c1"}, {}, {},
       {"Starting video sequence, first switch 's1_001' is correct!!", "Video sequence reset!!"}},
      {"second wrong", "", "w2", true, false, {"v1 c1"}, {"v2 w2"}, {},
       {"Starting video sequence, first switch 's1_001' is correct!!", "Next sequence 's2_001' wrong!!",
        "Video sequence ended!!"}},
  };
  for (bool developer : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (developer ? " developer" : ""));
      developer_.developer = developer;
      Video& game = MakeVideo(Chain(c.wrong1, c.wrong2));
      ASSERT_EQ(game.GetSteps().size(), 2u);
      EXPECT_TRUE(Shown().empty());
      if (c.s1) SetCorrect("s1_001");
      if (c.s2) SetCorrect("s2_001");
      EXPECT_EQ(game.OnItemClicked(Find("go")), 1);
      EXPECT_EQ(Shown(), c.startShown);
      EXPECT_EQ(game.GetStepIndex(), 0);
      EXPECT_EQ(game.IsPlayingWrong(), !c.s1);
      // Another item's end is not the chain's.
      End(Find("lamp"));
      EXPECT_EQ(Shown(), c.startShown);
      End(videos_[0]);
      EXPECT_EQ(Shown(), c.afterFirst);
      if (game.IsRunning()) End(videos_[1]);
      EXPECT_EQ(Shown(), c.afterSecond);
      EXPECT_FALSE(game.IsRunning());
      EXPECT_FALSE(game.IsPlayingWrong());
      const bool won = c.s1 && c.s2;
      EXPECT_EQ(game.IsEnded(), won);
      EXPECT_EQ(game.GetStepIndex(), won ? 2 : -1);
      EXPECT_EQ(Comments(), developer ? c.lines : Lines());
      // The round ends only after the whole correct chain.
      EXPECT_FALSE(game.CheckGameOver());
      EXPECT_EQ(game.IsStopped(), won);
      // Back at idle the dials take clicks again.
      if (!won) {
        EXPECT_EQ(game.OnItemClicked(Find("s1_001")), 1);
      }
    }
  }
}

TEST_F(CombiVideoTest, StepsWithoutASwitchDialPlayStraightThroughAndAWrongStartWithoutItsClipShowsNothing) {
  Video& lamps = MakeVideo(StepEntry("v1", "lamp:c1:w1") + StepEntry("v2", "plain:c2:") +
                           Dial("go", R"(CustomData = "starter")") + Dial("x", "VariationC = 2"));
  // The lamp is no dial; the switch item gone, the step counts as correct too.
  ASSERT_TRUE(room_.RemoveItem(Find("plain")));
  EXPECT_EQ(lamps.GetSteps()[1].switchItem.Get(), nullptr);
  EXPECT_TRUE(lamps.IsStepSwitchCorrect(0));
  EXPECT_TRUE(lamps.IsStepSwitchCorrect(1));
  lamps.OnItemClicked(Find("go"));
  EXPECT_EQ(Shown(), Lines{"v1 c1"});
  End(videos_[0]);
  EXPECT_EQ(Shown(), Lines{"v2 c2"});
  End(videos_[1]);
  EXPECT_TRUE(lamps.IsEnded());
  ASSERT_FALSE(Comments().empty());
  EXPECT_EQ(Comments().back(), "Video sequence ended... WIN GAME!!");

  Video& silent = MakeVideo(Chain("", "w2"));
  EXPECT_EQ(silent.OnItemClicked(Find("go")), 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(silent.GetStepIndex(), -1);
  EXPECT_FALSE(silent.IsPlayingWrong());
  EXPECT_TRUE(Comments().empty());
}

TEST_F(CombiVideoTest, WhileTheChainRunsOrAfterItEndedClicksAndHintsAreRefused) {
  Video& game = MakeVideo(Chain("w1", "w2"));
  EXPECT_TRUE(game.CanResetNow());
  EXPECT_FALSE(game.IsBusy());
  SetCorrect("s1_001");
  SetCorrect("s2_001");
  game.OnItemClicked(Find("go"));
  for (int stage = 0; stage < 2; ++stage) {
    SCOPED_TRACE(stage == 0 ? "running" : "ended");
    EXPECT_EQ(game.OnItemClicked(Find("s1_001")), 3);
    EXPECT_EQ(game.OnItemClicked(Find("go")), 3);
    EXPECT_EQ(game.ShowHint(nullptr), 3);
    EXPECT_FALSE(game.CanResetNow());
    EXPECT_EQ(DialOfGame("s1_001").current, 0);
    if (stage == 0) {
      EXPECT_TRUE(game.IsBusy());
      EXPECT_TRUE(game.IsItemBusy(Find("s1_001"), false));
      End(videos_[0]);
      End(videos_[1]);
      ASSERT_TRUE(game.IsEnded());
    }
  }
  // Once ended the round may finish: the game is no longer busy.
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FALSE(game.IsItemBusy(Find("s1_001"), false));
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(CombiVideoTest, TheResetHidesTheVideosAndReshufflesAndTheSkipPlaysTheCorrectChain) {
  Video& game = MakeVideo(Chain("w1", "w2"));
  SetCorrect("s1_001");
  game.OnItemClicked(Find("go"));
  store_.lines.clear();
  End(videos_[0]);
  ASSERT_EQ(Shown(), Lines{"v2 w2"});
  // Each change of a video's visibility is told to the item-state store.
  EXPECT_EQ(store_.lines, (Lines{"record v1", "record v2"}));
  store_.lines.clear();
  game.ResetGame(0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(std::count(store_.lines.begin(), store_.lines.end(), "record v2"), 1);
  EXPECT_EQ(std::count(store_.lines.begin(), store_.lines.end(), "record v1"), 0);
  EXPECT_EQ(game.GetStepIndex(), -1);
  EXPECT_FALSE(game.IsPlayingWrong());
  EXPECT_EQ(DialOfGame("s1_001").current, 1);

  game.OnWin();
  EXPECT_EQ(DialOfGame("s1_001").current, 0);
  EXPECT_EQ(DialOfGame("s2_001").current, 0);
  EXPECT_EQ(Shown(), Lines{"v1 c1"});
  End(videos_[0]);
  End(videos_[1]);
  EXPECT_TRUE(game.IsEnded());

  // Without a starter only the skip starts the chain. (The last clip stays on show after the
  // chain: it is put away here.)
  videos_[1]->SetVisible(false);
  Video& bare = MakeVideo(Dial("s1", "VariationC = 2") + StepEntry("v1", "s1_001:c1:w1"));
  EXPECT_EQ(bare.GetStarter(), nullptr);
  EXPECT_EQ(bare.OnItemClicked(Find("go")), 0);
  EXPECT_TRUE(Shown().empty());
  bare.OnWin();
  EXPECT_EQ(Shown(), Lines{"v1 c1"});
}

TEST_F(CombiVideoTest, AChainEndedWithADialStillWrongCanBeResetAndThenPlaysAgain) {
  Video& game = MakeVideo(Chain("w1", "w2") + Dial("x", "VariationC = 2"));
  SetCorrect("s1_001");
  SetCorrect("s2_001");
  game.OnItemClicked(Find("go"));
  End(videos_[0]);
  End(videos_[1]);
  ASSERT_TRUE(game.IsEnded());
  EXPECT_EQ(game.OnItemClicked(Find("x_001")), 3);
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  // The dial x is wrong and takes no clicks: the reset is the way on.
  EXPECT_TRUE(game.CanResetNow());
  game.ResetGame(0);
  EXPECT_FALSE(game.IsEnded());
  EXPECT_EQ(game.GetStepIndex(), -1);
  EXPECT_TRUE(Shown().empty());
  for (const char* dial : {"s1_001", "s2_001", "x_001"}) EXPECT_EQ(DialOfGame(dial).current, 1) << dial;
  EXPECT_EQ(game.OnItemClicked(Find("go")), 1);
  EXPECT_EQ(Shown(), Lines{"v1 w1"});
  End(videos_[0]);

  // Every dial correct after the last clip: no reset, the round ends.
  SetCorrect("s1_001");
  SetCorrect("s2_001");
  SetCorrect("x_001");
  game.OnItemClicked(Find("go"));
  End(videos_[0]);
  End(videos_[1]);
  ASSERT_TRUE(game.IsEnded());
  EXPECT_FALSE(game.CanResetNow());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(CombiVideoTest, BadEntriesAreReportedAndLeftOut) {
  hom::HOMItem* v1 = videos_[0];
  const struct {
    std::string entry;
    const char* line;
  } cases[] = {
      {StepEntry("nov", "s1_001:c:w"), "Item 'nov' does not exist in room!!"},
      {StepEntry("plain", "s1_001:c:w"), "Item 'plain' is not a video layer!!"},
      {StepEntry("v1", "s1_001:c1"), "Error: parameters for combi video should be video[item:correct:wrong], not "
                                     "'video[s1_001:c1]' !!"},
      {StepEntry("v1", "s1_001:c1:w1:more"), "Error: parameters for combi video should be "
                                             "video[item:correct:wrong], not 'video[s1_001:c1:w1:more]' !!"},
      {StepEntry("v1", "nos:c1:w1"), "Could not find item in room 'nos' !!"},
      {Dial("nostart", R"(CustomData = "starter")"), "Could not find starter item 'nostart' in room!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log_.Clear();
    game_.reset();
    UseList(Dial("s1", "VariationC = 2") + c.entry);
    game_ = std::make_unique<Video>(&room_);
    game_->Setup(&record_);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.line));
    EXPECT_TRUE(game_->GetSteps().empty());
    EXPECT_EQ(game_->GetDials().size(), 1u);
    // A step left out keeps its video shown.
    EXPECT_TRUE(v1->IsVisible());
  }
  // The kinds are named in any case.
  log_.Clear();
  Video& game = MakeVideo(Dial("s1", "VariationC = 2") + Dial("v1", R"(CustomData = "VIDEO[s1_001:c1:w1]")") +
                          Dial("go", R"(CustomData = "Starter")"));
  EXPECT_EQ(game.GetSteps().size(), 1u);
  EXPECT_EQ(game.GetStarter(), Find("go"));
  EXPECT_FALSE(v1->IsVisible());
}

TEST_F(CombiVideoTest, AVideoItemDeletedWhileTheLockIsOpenIsNeverReached) {
  Video& game = MakeVideo(Chain("w1", "w2"));
  SetCorrect("s1_001");
  hom::HOMItem* gone = videos_[0];
  videos_.erase(videos_.begin());
  ASSERT_TRUE(room_.RemoveItem(gone));
  EXPECT_EQ(game.GetSteps()[0].video.Get(), nullptr);
  EXPECT_EQ(game.OnItemClicked(Find("go")), 1);
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(room_.RemoveItem(Find("s1_001")));
  game.OnStepEnded(0);
  EXPECT_EQ(Shown(), Lines{"v2 w2"});
  // The registry stays quiet after the end.
  game.EndGame();
  End(videos_[0]);
  EXPECT_TRUE(game.IsPlayingWrong());
}

}  // namespace
