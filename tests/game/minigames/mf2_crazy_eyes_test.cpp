// The crazy eyes: their parameters, the glances at the cursor without pieces, at the piece under
// the cursor, at random among the pieces and the cursor when it is far, between the nearest piece
// and the cursor when it is near; the pieces left out by "crazy_eyes_sel"; no mini-game.
#include "game/minigames/mf2_crazy_eyes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eye_behavior.h"
#include "vfx/effects/vfx_eyes.h"

namespace {

// A mini-game whose item states are the test's: flag 1 marks its pieces.
class FlaggingGame : public FakeMinigame {
 public:
  FlaggingGame(MinigameTrace* trace, hom::HOMRoom* room) : FakeMinigame("flagging", trace, room) {}
  bool GetItemState(hom::HOMItem* item, uint32_t* flags) const override {
    const auto it = states.find(item);
    if (it == states.end()) return false;
    *flags = it->second;
    return true;
  }
  std::map<const hom::HOMItem*, uint32_t> states;
};

// Four pieces of 0.1 × 0.1 in a row across the middle of a room, the eyes' behaviour made by
// name and given the game, the mouse moved by the test.
class MF2CrazyEyesTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 64.0f;

  MF2CrazyEyesTest() {
    MF2RegisterEyeBehaviors();
    for (int i = 0; i < 4; ++i) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->SetSize(Vec2(0.1f, 0.1f));
      item->SetPosition(Vec2(0.1f + 0.2f * i, 0.45f), hom::Placement::kAbsolute);
      pieces_.push_back(item.get());
      game_.states[item.get()] = 1;
      room_.AddItem(std::move(item));
    }
    Mouse(Vec2(0.5f, 0.95f));
  }
  ~MF2CrazyEyesTest() override {
    eyes_.reset();
    vfx::VFXEyeBehaviorFactory::Instance().Reset();
    Mouse(Vec2(0.0f, 0.0f));
  }

  static void Mouse(const Vec2& at) { input::MouseManager::Instance().MouseMove(0, at); }
  MF2CrazyEyes* Eyes(const std::string& behaviour) {
    eyes_->SetBehavior(behaviour);
    auto* made = dynamic_cast<MF2CrazyEyes*>(eyes_->GetBehavior());
    if (made) made->SetMinigame(&game_);
    return made;
  }
  // One frame of a followed game; answers whether the eyes glanced: the glance timer ran out
  // and was set anew.
  bool Frame(MF2CrazyEyes& behaviour, float dt) {
    const float before = behaviour.GetCounter().remaining;
    eyes_->Update(dt);
    return before - dt < 0.0f && behaviour.GetCounter().remaining >= 0.0f;
  }
  Vec2 CentreOf(int piece) const { return pieces_[piece]->GetCenter(hom::Placement::kAbsolute); }
  // The piece whose centre the eyes look at, -1 for the point given, -2 for anything else.
  int TargetIndex(const Vec2& other) const {
    const Vec2 target = eyes_->GetLastTarget();
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
      if ((target - CentreOf(i)).Length() < 1e-6f) return i;
    }
    return (target - other).Length() < 1e-6f ? -1 : -2;
  }
  // The times of the glances over the seconds, the mouse moved every frame so that each glance
  // at it has a target of its own.
  std::vector<float> GlanceTimes(MF2CrazyEyes& behaviour, float seconds, bool moveMouse) {
    std::vector<float> times;
    float time = 0.0f;
    for (int frame = 1; time < seconds; ++frame) {
      time = frame * kStep;
      const Vec2 mouse(0.01f + 0.0001f * static_cast<float>(frame % 5000), 0.95f);
      if (moveMouse) Mouse(mouse);
      if (!Frame(behaviour, kStep)) continue;
      times.push_back(time);
      if (moveMouse) {
        EXPECT_EQ(TargetIndex(mouse), -1) << "at " << time;
      }
    }
    return times;
  }
  static void ExpectEvery(const std::vector<float>& times, float interval) {
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], interval, 2 * kStep);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], interval, 2 * kStep) << i;
  }

  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom room_;
  FlaggingGame game_{&trace_, &room_};
  std::vector<FakeItem*> pieces_;
  std::unique_ptr<vfx::VFXEyes> eyes_ = std::make_unique<vfx::VFXEyes>();
};

// A text that is no parameter set reads the defaults; a rate not above 0.00001 is 2.
TEST_F(MF2CrazyEyesTest, TheParametersAreReadWithTheirDefaults) {
  const struct {
    const char* behaviour;
    float rate, threshold;
  } cases[] = {{"crazy_eyes", 2.0f, 0.1f},
               {"crazy_eyes[rate[0.5], threshold[0.3]]", 0.5f, 0.3f},
               {"crazy_eyes_sel[rate[0]]", 2.0f, 0.1f},
               {"CRAZY_EYES[rate[-1]]", 2.0f, 0.1f},
               {"crazy_eyes[not, a parameter set]", 2.0f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    MF2CrazyEyes* behaviour = Eyes(c.behaviour);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FLOAT_EQ(behaviour->GetRate(), c.rate);
    EXPECT_FLOAT_EQ(behaviour->GetThreshold(), c.threshold);
    EXPECT_FLOAT_EQ(behaviour->GetCounter().remaining, c.rate) << "the first glance after one rate";
  }
}

TEST_F(MF2CrazyEyesTest, WithoutPiecesTheEyesLookAtTheCursorEveryTwoSeconds) {
  game_.states.clear();
  MF2CrazyEyes* behaviour = Eyes("crazy_eyes[rate[0]]");
  ASSERT_NE(behaviour, nullptr);
  ExpectEvery(GlanceTimes(*behaviour, 9.0f, true), 2.0f);
}

TEST_F(MF2CrazyEyesTest, WithTheCursorOnAPieceTheEyesFixItEveryRateSeconds) {
  MF2CrazyEyes* behaviour = Eyes("crazy_eyes[rate[0.5]]");
  ASSERT_NE(behaviour, nullptr);
  // Off the piece's centre, on its edge side: the hit decides, not the distance.
  Mouse(CentreOf(2) + Vec2(0.04f, 0.04f));
  std::vector<float> times;
  for (int frame = 1; frame <= 64 * 3; ++frame) {
    if (!Frame(*behaviour, kStep)) continue;
    times.push_back(frame * kStep);
    EXPECT_EQ(TargetIndex(Vec2(-1.0f, -1.0f)), 2);
  }
  ExpectEvery(times, 0.5f);
}

// Far from every piece, each glance goes to one of the pieces or the cursor, each as likely;
// "crazy_eyes_sel" leaves out the piece flagged 4, and hidden pieces are never watched.
TEST_F(MF2CrazyEyesTest, FarFromThePiecesEachOfThemAndTheCursorGetsAnEqualShareOfGlances) {
  game_.states[pieces_[1]] = 1 | 4;
  const struct {
    const char* behaviour;
    bool hideLast;
    std::vector<int> targets;
  } cases[] = {{"crazy_eyes[rate[0.001]]", false, {-1, 0, 1, 2, 3}},
               {"crazy_eyes_sel[rate[0.001]]", false, {-1, 0, 2, 3}},
               {"crazy_eyes[rate[0.001]]", true, {-1, 0, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    pieces_[3]->SetVisible(!c.hideLast);
    CRandSeed(20261219);
    MF2CrazyEyes* behaviour = Eyes(c.behaviour);
    ASSERT_NE(behaviour, nullptr);
    const Vec2 mouse(0.5f, 0.95f);
    Mouse(mouse);
    std::map<int, int> counts;
    constexpr int kGlances = 3000;
    for (int glance = 0; glance < kGlances; ++glance) {
      // A second is far longer than any wait here (distance × rate).
      ASSERT_TRUE(Frame(*behaviour, 1.0f));
      ++counts[TargetIndex(mouse)];
      EXPECT_LT(behaviour->GetCounter().remaining, 0.001f);
    }
    ASSERT_EQ(counts.size(), c.targets.size());
    const float share = 1.0f / static_cast<float>(c.targets.size());
    for (int target : c.targets) {
      SCOPED_TRACE(target);
      EXPECT_NEAR(static_cast<float>(counts[target]) / kGlances, share, 0.03f);
    }
  }
}

// Near the nearest piece but not on it, the eyes look at that piece or at the cursor, waiting
// the distance × rate.
TEST_F(MF2CrazyEyesTest, NearAPieceTheEyesLookAtItOrAtTheCursor) {
  CRandSeed(7);
  MF2CrazyEyes* behaviour = Eyes("crazy_eyes[rate[1], threshold[0.2]]");
  ASSERT_NE(behaviour, nullptr);
  const Vec2 mouse = CentreOf(0) + Vec2(0.0f, 0.12f);
  Mouse(mouse);
  int atPiece = 0;
  int atMouse = 0;
  for (int glance = 0; glance < 200; ++glance) {
    ASSERT_TRUE(Frame(*behaviour, 1.5f));
    const int target = TargetIndex(mouse);
    ASSERT_TRUE(target == 0 || target == -1) << target;
    ++(target == 0 ? atPiece : atMouse);
    EXPECT_NEAR(behaviour->GetCounter().remaining, 0.12f, 1e-4f);
  }
  EXPECT_GT(atPiece, 60);
  EXPECT_GT(atMouse, 60);
}

TEST_F(MF2CrazyEyesTest, WithoutAMinigameTheEyesKeepTheirLastTarget) {
  MF2CrazyEyes* behaviour = Eyes("crazy_eyes[rate[0.25]]");
  ASSERT_NE(behaviour, nullptr);
  Mouse(CentreOf(1));
  for (int frame = 0; frame < 64; ++frame) Frame(*behaviour, kStep);
  ASSERT_EQ(TargetIndex(Vec2(-1.0f, -1.0f)), 1);
  behaviour->SetMinigame(nullptr);
  Mouse(Vec2(0.9f, 0.95f));
  const float waiting = behaviour->GetCounter().remaining;
  for (int frame = 0; frame < 64 * 5; ++frame) eyes_->Update(kStep);
  EXPECT_EQ(TargetIndex(Vec2(-1.0f, -1.0f)), 1);
  EXPECT_FLOAT_EQ(behaviour->GetCounter().remaining, waiting) << "the glance timer stands still";
}

}  // namespace
