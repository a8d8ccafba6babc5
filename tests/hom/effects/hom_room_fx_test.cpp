/*
 * Drives room effects through a room and the shared effect factory: a request string becomes a
 * started effect, which is then found or stopped by name or owner. The fixture registers three
 * keywords that build the same probe class and differ in the owner and in whether the start fails.
 * The tests keep raw pointers to effects the room owns and read them after a stop, so a finished
 * effect must stay alive until the room is updated or unloaded.
 */
#include "hom/effects/hom_room_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/log_capture.h"

namespace {

// A room effect whose start may fail, that fades out when stopped gracefully, and that shares an
// owner object with others when told to.
class ProbeFX : public hom::HOMRoomFX {
 public:
  ProbeFX(hom::HOMRoom* room, const void* owner, bool startFails)
      : HOMRoomFX(room), owner_(owner), startFails_(startFails) {}
  void OnStart() override {
    // Finishing during the start is how the probe signals failure; StartEffect then answers null.
    if (startFails_) SetFinished();
  }
  // Raises a flag without finishing, so a graceful stop can be told from an immediate one.
  void Stop() override { fading = true; }
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
  const void* GetEffectObject() const override { return owner_; }

  bool fading = false;

 private:
  const void* owner_;
  bool startFails_;
};

class HOMRoomFXTest : public ::testing::Test {
 protected:
  HOMRoomFXTest() {
    auto& factory = hom::HOMRoomFXFactory::Instance();
    factory.Register("probe", [](hom::HOMRoom* room) { return std::make_unique<ProbeFX>(room, nullptr, false); },
                     hom::HOMRoomFXFactory::Present::kKeep);
    // The lambda captures the fixture, so this registration must not outlive it.
    factory.Register("owned", [this](hom::HOMRoom* room) { return std::make_unique<ProbeFX>(room, &owner_, false); },
                     hom::HOMRoomFXFactory::Present::kKeep);
    factory.Register("broken", [](hom::HOMRoom* room) { return std::make_unique<ProbeFX>(room, nullptr, true); },
                     hom::HOMRoomFXFactory::Present::kKeep);
  }
  ~HOMRoomFXTest() override {
    room_.Unload();
    hom::HOMRoomFXFactory::Instance().Reset();
  }

  // The cast is unchecked; it holds because each keyword registered here builds a ProbeFX.
  static ProbeFX* AsProbe(hom::HOMRoomFX* effect) { return static_cast<ProbeFX*>(effect); }

  // Its address alone serves as the owner; the value is not read.
  int owner_ = 0;
  LogCapture log_;
  hom::HOMRoom room_;
};

TEST_F(HOMRoomFXTest, TheFactorySplitsTheRequestAndKnowsKeywordsWithoutCase) {
  auto& factory = hom::HOMRoomFXFactory::Instance();
  std::unique_ptr<hom::HOMRoomFX> effect = factory.Create("PROBE[name=a;time=2]", &room_);
  ASSERT_NE(effect, nullptr);
  // The name keeps the spelling of the request, while the lookup found "probe" regardless of case.
  EXPECT_EQ(effect->GetName(), "PROBE");
  EXPECT_EQ(effect->GetParams(), "name=a;time=2");
  EXPECT_EQ(effect->GetRoom(), &room_);
  EXPECT_TRUE(effect->IsEnabled());
  EXPECT_FALSE(effect->IsFinished());
  EXPECT_EQ(factory.Create("", &room_), nullptr);
  EXPECT_EQ(factory.Create("rain[3]", &room_), nullptr);
}

TEST_F(HOMRoomFXTest, AnEffectThatCannotStartIsLoggedAndNotKept) {
  EXPECT_EQ(room_.StartEffect("broken[x]"), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to start room effect broken[x]"));
  EXPECT_EQ(room_.FindEffect(""), nullptr);
  EXPECT_EQ(room_.StartEffect("unknown"), nullptr);
}

TEST_F(HOMRoomFXTest, FindEffectAnswersTheLastStartedRunningOneOfNameAndOwner) {
  hom::HOMRoomFX* first = room_.StartEffect("probe");
  hom::HOMRoomFX* owned = room_.StartEffect("owned");
  hom::HOMRoomFX* last = room_.StartEffect("probe");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(room_.FindEffect(""), last);
  EXPECT_EQ(room_.FindEffect("probe"), last);
  EXPECT_EQ(room_.FindEffect("", &owner_), owned);
  EXPECT_EQ(room_.FindEffect("probe", &owner_), nullptr);
  // A finished effect is passed over, so the search falls back from the third effect to the first.
  last->SetFinished();
  EXPECT_EQ(room_.FindEffect("probe"), first);
}

TEST_F(HOMRoomFXTest, StoppingEndsAtOnceOrLetsTheEffectFinishItsWay) {
  hom::HOMRoomFX* a = room_.StartEffect("probe");
  hom::HOMRoomFX* b = room_.StartEffect("probe");
  hom::HOMRoomFX* other = room_.StartEffect("owned");
  // kFinish goes through Stop, which the probe answers by fading; kNow below finishes the same
  // effects directly.
  room_.StopEffectsNamed("probe", hom::EffectEnd::kFinish);
  EXPECT_TRUE(AsProbe(a)->fading && AsProbe(b)->fading);
  EXPECT_FALSE(a->IsFinished() || b->IsFinished());
  room_.StopEffectsNamed("probe", hom::EffectEnd::kNow);
  EXPECT_TRUE(a->IsFinished() && b->IsFinished());
  EXPECT_FALSE(other->IsFinished());
}

TEST_F(HOMRoomFXTest, StoppingByOwnerEndsOnlyTheFirstOfThatOwner) {
  hom::HOMRoomFX* first = room_.StartEffect("owned");
  hom::HOMRoomFX* second = room_.StartEffect("owned");
  room_.StopEffectsOfOwner(&owner_, hom::EffectEnd::kNow);
  EXPECT_TRUE(first->IsFinished());
  EXPECT_FALSE(second->IsFinished());
  // The first effect is already finished, so the same call now reaches the second one.
  room_.StopEffectsOfOwner(&owner_, hom::EffectEnd::kNow);
  EXPECT_TRUE(second->IsFinished());
}

}  // namespace
