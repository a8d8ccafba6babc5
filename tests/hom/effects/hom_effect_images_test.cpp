#include "hom/effects/hom_effect_images.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/hom/effects/hom_effect_fixture.h"

namespace {

using effecttest::EffectTest;

// The "Items" indices the effect showed, each once in the order shown, stepping 0.05 s for at
// most the time given; -2 marks the effect gone.
std::vector<int> Sequence(hom::HOMEffectManager& manager, hom::HOMSpriteEffect* effect, float seconds) {
  std::vector<int> shown = {effect->GetItemIndex()};
  for (float t = 0.0f; t < seconds; t += 0.05f) {
    manager.Update(0.05f, 0.05f);
    if (!manager.HasEffect(effect)) {
      shown.push_back(-2);
      break;
    }
    if (effect->GetItemIndex() != shown.back()) shown.push_back(effect->GetItemIndex());
  }
  return shown;
}

TEST_F(EffectTest, ASpriteEffectShowsItsImageThenItsItemsInTurn) {
  auto* endless = static_cast<hom::HOMSpriteEffect*>(Create("sprite_seq", 0));
  ASSERT_NE(endless, nullptr);
  EXPECT_TRUE(endless->GetSprite().HasImage());
  EXPECT_EQ(Sequence(manager_, endless, 3.0f), (std::vector<int>{-1, 0, 1, -2}));

  // A timed one starts over until its timer ends.
  auto* timed = static_cast<hom::HOMSpriteEffect*>(Create("sprite_timed", 0));
  const std::vector<int> shown = Sequence(manager_, timed, 3.0f);
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{-1, 0, -1, 0}));
  EXPECT_EQ(shown.back(), -2);
}

TEST_F(EffectTest, ASpriteEffectWithoutImageOrSequenceEnds) {
  hom::HOMEffect* missing = Create("sprite_missing", 0);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->IsFinished());
  hom::HOMEffect* still = Create("sprite_still", 0);  // endless, a plain image and no items
  EXPECT_FALSE(still->IsFinished());
  manager_.Update(0.05f, 0.05f);
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
}

}  // namespace
