// The gems scene: whatever its record's "FoundTransition" says, found gems fly with "found_gem",
// where the framework's scene takes the record's.
#include "game/minigames/mf2_minigame_hogems.h"

#include <gtest/gtest.h>

#include <memory>

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace mf2_hogems_test {
namespace {

TEST(MF2HOGemsTest, FoundGemsFlyWithTheGemTransitionWhateverTheRecordSays) {
  LogCapture log;
  RecordingItemStore store;
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  // The framework's own scene goes under the gems' type name first, to show what this record gives
  // without the gems class.
  factory.Register(MF2MinigameHOGems::kTypeName, &hom::HOMMinigameFactory::Make<hom::HOMMinigameHO>, true);
  hom::HOMRoom room;
  hom::MinigameInfo record;
  record.Name = "gems";
  record.Type = MF2MinigameHOGems::kTypeName;
  record.Parameters.Parse("FoundTransition['probe']", true);
  // Lower case here and upper case below: both spellings have to reach the same registered type.
  const std::unique_ptr<hom::HOMMinigameBase> framework = factory.Create("mf_hogems", &record, &room, nullptr);
  // A null result ends the test here, before the static_cast below is dereferenced.
  ASSERT_NE(dynamic_cast<hom::HOMMinigameHO*>(framework.get()), nullptr);
  EXPECT_EQ(static_cast<hom::HOMMinigameHO*>(framework.get())->GetFoundTransitionName(), "probe");

  // Has to follow the first Create, since from here the same type name must yield the gems scene.
  MF2RegisterHOGems(factory);
  const std::unique_ptr<hom::HOMMinigameBase> gems = factory.Create("MF_HOGEMS", &record, &room, nullptr);
  auto* scene = dynamic_cast<MF2MinigameHOGems*>(gems.get());
  ASSERT_NE(scene, nullptr);
  // Both scenes were created from the one record naming "probe", so the differing name comes from
  // the class.
  EXPECT_EQ(scene->GetFoundTransitionName(), "found_gem");
}

}  // namespace
}  // namespace mf2_hogems_test
