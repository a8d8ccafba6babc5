// The walkthrough of the sample chapter (docs/walkthrough.md), played by a new player's mouse in
// its order, every step: the coin, the amulet's pieces and the key taken in the hall, the key on the
// box and its gem, the lever turned, the door into the study, the letter, the map to the tower and
// the bell, whose scene ends in the "Chapter Two" card. The key taken first and the lever tried
// before the box (stuck then) lead there as well. Neither the box nor the lever may make the bell count as rung before
// it is: the tower's goal asks for the bell and the bell takes the click. Each walk is played in a
// window of each size a player's screen is checked at; its key frames are kept as pictures when
// asked for (tests/game/kept_shots.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/achievements.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "hom/data/hint_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_map_camera_move.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/ui_particle_widget.h"

namespace {

enum class Order { kReadme, kLeverFirst };

// Seconds of game time any one step of the walk is given.
constexpr float kStepBound = 30.0f;

// The hall's coin, the amulet's pieces and the key; the first-find achievement goes to whichever is
// taken first.
void CollectTheHall(GameApp& app, Order order) {
  const bool keyFirst = order == Order::kLeverFirst;
  if (keyFirst) {
    ASSERT_NO_FATAL_FAILURE(Collect(app, "key", sample::kKeyPlace));
  }
  ASSERT_NO_FATAL_FAILURE(Collect(app, "coin", sample::kCoinPlace));
  ASSERT_TRUE(WaitForFlights(app));
  EXPECT_TRUE(app.GetAchievements()->IsAwarded("achiev_first_find", 1)) << "the first find is noted";
  const char* pieces[] = {"amulet_part1", "amulet_part2", "amulet_part3"};
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Collect(app, pieces[i], sample::kAmuletPlaces[i]));
  if (!keyFirst) {
    ASSERT_NO_FATAL_FAILURE(Collect(app, "key", sample::kKeyPlace));
  }
  ASSERT_TRUE(WaitForFlights(app));
  EXPECT_TRUE(hom::HOMInventory::Instance().HasItem("amulet", hom::HOMInventory::UnitCheck::kAtLeastOne,
                                                    hom::HOMInventory::CompleteCheck::kComplete))
      << "the amulet is whole";
}

void OpenTheBoxForItsGem(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenTheBox(app));
  ASSERT_TRUE(TickUntilWithin(app, kStepBound, [] { return ItemStateName("box") == "box_open"; }))
      << "the key opens the box";
  EXPECT_EQ(hom::HOMInventory::Instance().GetCount("gem"), 1) << "and the box gives its gem";
}

void TurnTheLeverInto(GameApp& app, const char* expected) {
  ASSERT_NO_FATAL_FAILURE(TurnTheLever(app));
  TickFrames(app, 30);
  EXPECT_EQ(ItemStateName("lever"), expected);
}

// The journal button's sparks run: a page is unread.
bool JournalGlows() {
  auto* sparks = dynamic_cast<ui::UIPart2DWidget*>(
      ui::UIManager::Instance().FindWidget(MF2GameUI::kJournalEffect));
  return sparks && sparks->IsVisibleInTree() && !sparks->emissionPaused;
}

// From the hall through the study's letter and the map to the tower, where the bell still waits.
void GoToTheTower(GameApp& app, KeptShots& shots) {
  EXPECT_FALSE(JournalGlows()) << "no page is unread yet";
  ASSERT_NO_FATAL_FAILURE(TakeTheLetterInTheStudy(app));
  ASSERT_NO_FATAL_FAILURE(shots.Keep(app, "study"));
  ASSERT_NO_FATAL_FAILURE(TravelFromTheStudyToTheTower(app));
  EXPECT_TRUE(TickUntilWithin(app, kStepBound, [] { return JournalGlows(); })) << "the letter's page is unread";
  EXPECT_FALSE(Holds("bell_rung")) << "nothing but the bell rings it";
  ASSERT_TRUE(TickUntilWithin(app, kStepBound, [] { return GoalText() == "Ring the bell"; })) << "the tower's goal: " << GoalText();
  ASSERT_NO_FATAL_FAILURE(shots.Keep(app, "tower"));
}

class MF2WalkthroughTest : public SampleGameAtSizeFixture {
 protected:
  void PlayTheWalkthrough(Order order) {
    LogCapture log;
    {
      std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
      ASSERT_NE(app, nullptr);
      KeptShots shots(order == Order::kReadme ? "walkthrough" : "walkthrough_lever_first", SizeName());
      ASSERT_NO_FATAL_FAILURE(shots.Keep(*app, "hall"));
      ASSERT_NO_FATAL_FAILURE(CollectTheHall(*app, order));
      if (order == Order::kLeverFirst) {
        ASSERT_NO_FATAL_FAILURE(TurnTheLeverInto(*app, "lever_up"));
        EXPECT_NE(ItemStateName("box"), "box_open") << "the lever opens nothing";
        EXPECT_EQ(hom::HOMInventory::Instance().GetCount("gem"), 0);
      }
      ASSERT_NO_FATAL_FAILURE(shots.Keep(*app, "hall_collected"));
      ASSERT_NO_FATAL_FAILURE(OpenTheBoxForItsGem(*app));
      ASSERT_NO_FATAL_FAILURE(TurnTheLeverInto(*app, "lever_down"));
      EXPECT_FALSE(Holds("bell_rung")) << "the box and the lever leave the bell alone";
      ASSERT_NO_FATAL_FAILURE(shots.Keep(*app, "hall_opened"));
      ASSERT_NO_FATAL_FAILURE(GoToTheTower(*app, shots));
      ASSERT_NO_FATAL_FAILURE(RingTheBellIntoChapterTwo(*app));
      ASSERT_NO_FATAL_FAILURE(shots.Keep(*app, "chapter_two"));
      ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    }
    ExpectNoErrors(log);
  }
};

TEST_P(MF2WalkthroughTest, TheReadmesStepsInItsOrderReachTheChapterTwoCard) { PlayTheWalkthrough(Order::kReadme); }

TEST_P(MF2WalkthroughTest, WithTheKeyFirstAndTheLeverTriedBeforeTheBoxTheWalkStillReachesTheChapterTwoCard) {
  PlayTheWalkthrough(Order::kLeverFirst);
}

RVL_AT_EACH_WINDOW_SIZE(MF2WalkthroughTest);

}  // namespace
