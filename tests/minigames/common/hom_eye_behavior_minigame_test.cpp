// The mini-game eye behaviours: eyes follow a mini-game started in their own room from its start
// to its close (or its deletion), and "minigame_items" glances at the game's pieces and the
// pointer at its rate.
#include "minigames/common/hom_eye_behavior_minigame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eyes.h"

namespace {

using hom::HOMEyeBehaviorMinigameBase;
using hom::HOMMinigameManager;

// A mini-game whose pieces are the items handed to it: they answer the piece state 1, every other
// item of the room none.
class ProbeGame : public FakeMinigame {
 public:
  ProbeGame(const std::string& name, MinigameTrace* trace, hom::HOMRoom* room) : FakeMinigame(name, trace, room) {}
  bool GetItemState(hom::HOMItem* item, uint32_t* flags) const override {
    if (!pieces.count(item)) return false;
    *flags = 1;
    return true;
  }
  std::set<const hom::HOMItem*> pieces;
};

void Fire(HOMMinigameManager::MinigameEvent event, hom::HOMMinigameBase* game) {
  HOMMinigameManager::Instance().GetEvent(event).Notify(game, nullptr);
}
void Start(hom::HOMMinigameBase* game) { Fire(HOMMinigameManager::kStarted, game); }
void Close(hom::HOMMinigameBase* game) { Fire(HOMMinigameManager::kClosed, game); }

// The room "cellar" with an "eyes" item showing the test's eyes and three pieces of a probe game
// at distinct centres; a second room "attic"; the pointer away from every piece.
class EyeBehaviorMinigameTest : public ::testing::Test {
 protected:
  static constexpr float kPointerX = 0.9f;

  EyeBehaviorMinigameTest() {
    hom::RegisterMinigameEyeBehaviors(vfx::VFXEyeBehaviorFactory::Instance());
    cellar_.SetName("cellar");
    attic_.SetName("attic");
    eyesItem_ = Place(cellar_, "eyes", Vec2(0.45f, 0.05f));
    eyesItem_->effectObject = eyes_.get();
    for (int i = 0; i < 3; ++i) pieces_.push_back(Place(cellar_, "", Vec2(0.1f + 0.3f * i, 0.5f)));
    input::MouseManager::Instance().MouseMove(0, Vec2(kPointerX, kPointerX));
  }
  ~EyeBehaviorMinigameTest() override {
    eyes_.reset();
    vfx::VFXEyeBehaviorFactory::Instance().Reset();
    input::MouseManager::Instance().MouseMove(0, Vec2(0.0f, 0.0f));
  }

  FakeItem* Place(hom::HOMRoom& room, const std::string& kind, const Vec2& position) {
    auto item = std::make_unique<FakeItem>(&room, kind);
    item->SetSize(Vec2(0.1f, 0.1f));
    item->SetPosition(position, hom::Placement::kAbsolute);
    FakeItem* raw = item.get();
    room.AddItem(std::move(item));
    return raw;
  }
  std::unique_ptr<ProbeGame> MakeGame(const std::string& name, hom::HOMRoom* room) {
    auto game = std::make_unique<ProbeGame>(name, &trace_, room);
    if (room == &cellar_) game->pieces.insert(pieces_.begin(), pieces_.end());
    return game;
  }
  HOMEyeBehaviorMinigameBase* Behavior() const {
    return dynamic_cast<HOMEyeBehaviorMinigameBase*>(eyes_ ? eyes_->GetBehavior() : nullptr);
  }
  std::string Followed() const {
    HOMEyeBehaviorMinigameBase* behavior = Behavior();
    return trace_.NameOf(behavior ? behavior->GetMinigame() : nullptr);
  }

  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom cellar_;
  hom::HOMRoom attic_;
  std::unique_ptr<vfx::VFXEyes> eyes_ = std::make_unique<vfx::VFXEyes>();
  FakeItem* eyesItem_ = nullptr;
  std::vector<FakeItem*> pieces_;
};

TEST_F(EyeBehaviorMinigameTest, TheEyesFollowAGameOfTheirRoomFromItsStartToItsCloseOrDeletion) {
  eyes_->SetBehavior("minigame_items");
  ASSERT_NE(Behavior(), nullptr);
  EXPECT_EQ(Followed(), "none");

  std::unique_ptr<ProbeGame> elsewhere = MakeGame("elsewhere", &attic_);
  Start(elsewhere.get());
  EXPECT_EQ(Followed(), "none") << "a game of another room";
  std::unique_ptr<ProbeGame> roomless = MakeGame("roomless", nullptr);
  Start(roomless.get());
  EXPECT_EQ(Followed(), "none") << "a game without a room";

  std::unique_ptr<ProbeGame> first = MakeGame("first", &cellar_);
  std::unique_ptr<ProbeGame> second = MakeGame("second", &cellar_);
  Start(first.get());
  EXPECT_EQ(Followed(), "first");
  Start(second.get());
  EXPECT_EQ(Followed(), "first") << "a second start while one is followed";
  Close(second.get());
  EXPECT_EQ(Followed(), "first") << "another game's close";
  Close(first.get());
  EXPECT_EQ(Followed(), "none");

  // Deleted without closing: the registry's removal lets it go before it is gone.
  Start(second.get());
  EXPECT_EQ(Followed(), "second");
  second.reset();
  EXPECT_EQ(Followed(), "none");
  Start(first.get());
  EXPECT_EQ(Followed(), "first");
}

// Only an "eyes" item whose effect object is these very eyes makes the room theirs.
TEST_F(EyeBehaviorMinigameTest, OnlyAnEyesItemShowingTheseEyesMakesTheRoomTheirs) {
  eyes_->SetBehavior("minigame_items");
  vfx::VFXEyes otherEyes;
  FakeItem* other = Place(attic_, "eyes", Vec2(0.2f, 0.2f));
  other->effectObject = &otherEyes;
  FakeItem* wrongKind = Place(attic_, "image", Vec2(0.4f, 0.2f));
  wrongKind->effectObject = eyes_.get();
  std::unique_ptr<ProbeGame> game = MakeGame("attic game", &attic_);
  Start(game.get());
  EXPECT_EQ(Followed(), "none");
  // The kind's name is matched whatever its case.
  FakeItem* shown = Place(attic_, "EYES", Vec2(0.6f, 0.2f));
  shown->effectObject = eyes_.get();
  Start(game.get());
  EXPECT_EQ(Followed(), "attic game");
}

// Over 400 glances at a game of three pieces, the pointer gets about one in four; every other
// glance goes to a piece's centre, each piece getting its share.
TEST_F(EyeBehaviorMinigameTest, TheGlancesGoToThePiecesAndAboutOneInFourToThePointer) {
  CRandSeed(20261219);
  eyes_->SetBehavior("minigame_items");
  std::unique_ptr<ProbeGame> game = MakeGame("game", &cellar_);
  Start(game.get());
  math::Counter& counter = Behavior()->GetCounter();
  int pointer = 0;
  int pieces[3] = {};
  int glances = 0;
  for (int frame = 0; frame < 100000 && glances < 400; ++frame) {
    const float before = counter.remaining;
    eyes_->Update(0.5f);
    if (counter.remaining <= before) continue;
    ++glances;
    const Vec2 target = eyes_->GetLastTarget();
    if (target.x == kPointerX && target.y == kPointerX) {
      ++pointer;
      continue;
    }
    bool atPiece = false;
    for (int i = 0; i < 3; ++i) {
      const Vec2 centre = pieces_[i]->GetCenter(hom::Placement::kAbsolute);
      if (target.x == centre.x && target.y == centre.y) {
        ++pieces[i];
        atPiece = true;
      }
    }
    EXPECT_TRUE(atPiece) << "glance " << glances << " at " << target.x << ", " << target.y;
  }
  ASSERT_EQ(glances, 400);
  EXPECT_GE(pointer, 70);
  EXPECT_LE(pointer, 130);
  for (int count : pieces) EXPECT_GT(count, 50);
}

// The glances come every interval: 2 s by default and for an empty parameter text, else "rate";
// none while no game is followed.
TEST_F(EyeBehaviorMinigameTest, TheGlancesComeAtTheRateAndOnlyWhileAGameIsFollowed) {
  const struct {
    const char* behavior;
    float interval;
  } cases[] = {{"minigame_items", 2.0f}, {"minigame_items[]", 2.0f}, {"minigame_items[rate[0.5]]", 0.5f},
               {"MINIGAME_ITEMS[rate[3]]", 3.0f}};
  constexpr float kStep = 0.05f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behavior);
    eyes_->SetBehavior(c.behavior);
    ASSERT_NE(Behavior(), nullptr);
    math::Counter& counter = Behavior()->GetCounter();
    EXPECT_FLOAT_EQ(counter.duration, c.interval);
    EXPECT_FLOAT_EQ(counter.remaining, c.interval);
    // Idle: the counter stands still and the eyes look nowhere new.
    const Vec2 looked = eyes_->GetLastTarget();
    for (int frame = 0; frame < 200; ++frame) eyes_->Update(kStep);
    EXPECT_FLOAT_EQ(counter.remaining, c.interval);
    EXPECT_EQ(eyes_->GetLastTarget().x, looked.x);
    EXPECT_EQ(eyes_->GetLastTarget().y, looked.y);

    std::unique_ptr<ProbeGame> game = MakeGame("game", &cellar_);
    Start(game.get());
    std::vector<float> times;
    float time = 0.0f;
    for (int frame = 0; times.size() < 4 && frame < 10000; ++frame) {
      const float before = counter.remaining;
      eyes_->Update(kStep);
      time += kStep;
      if (counter.remaining > before) times.push_back(time);
    }
    ASSERT_EQ(times.size(), 4u);
    float last = 0.0f;
    for (float at : times) {
      EXPECT_GE(at - last, c.interval - 0.01f);
      EXPECT_LE(at - last, c.interval + kStep + 0.01f);
      last = at;
    }
    Close(game.get());
  }
}

// A start listener before the behaviour deletes the eyes, and with them the behaviour, which the
// rest of that notification must neither reach nor upset; one after it deletes them once they
// have followed the game. Either way every other listener runs once.
TEST_F(EyeBehaviorMinigameTest, DeletingTheEyesDuringAStartLeavesThatNotificationWhole) {
  struct Probe {
    std::unique_ptr<vfx::VFXEyes>* eyes;
    bool deletes;
    int calls = 0;
  };
  HOMMinigameManager::Notify& started = HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kStarted);
  // Listener keys are compared as addresses: these sort before and after every heap object.
  void* const lowKey = reinterpret_cast<void*>(uintptr_t{1});
  void* const highKey = reinterpret_cast<void*>(uintptr_t{INTPTR_MAX});
  const auto onStart = [](hom::HOMMinigameBase*, void*, void* data) {
    auto* probe = static_cast<Probe*>(data);
    ++probe->calls;
    if (probe->deletes) probe->eyes->reset();
  };
  for (bool deleterFirst : {true, false}) {
    SCOPED_TRACE(deleterFirst ? "deleted before its turn" : "deleted after its turn");
    eyes_ = std::make_unique<vfx::VFXEyes>();
    eyesItem_->effectObject = eyes_.get();
    eyes_->SetBehavior("minigame_items");
    const size_t listenersBefore = started.ListenerCount();
    Probe low{&eyes_, deleterFirst};
    Probe high{&eyes_, !deleterFirst};
    started.SetListener(lowKey, onStart, &low);
    started.SetListener(highKey, onStart, &high);
    std::unique_ptr<ProbeGame> game = MakeGame("game", &cellar_);
    Start(game.get());
    EXPECT_EQ(eyes_, nullptr);
    EXPECT_EQ(low.calls, 1);
    EXPECT_EQ(high.calls, 1);
    started.RemoveListener(lowKey);
    started.RemoveListener(highKey);
    EXPECT_EQ(started.ListenerCount(), listenersBefore - 1) << "the behaviour left after the notification";
    // The registry's later events reach no behaviour.
    Close(game.get());
    game.reset();
  }
}

}  // namespace
