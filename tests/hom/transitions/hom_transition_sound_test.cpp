// The inventory sound of an arriving flight, through the room audio.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"

namespace {

using Sounds = std::vector<std::string>;

// The room audio started on the bank's "chime" and "bell"; the cup's inventory sound is "chime",
// the ring has none of its own and takes the generic one, "bell".
class TransitionSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    dir_.Write("sounds/soundbank.lua", R"(SoundBank = {
      { Name = "chime", Filename = "sounds/hum.wav" },
      { Name = "bell", Filename = "sounds/hum.wav" } })");
    Music({"theme_main"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = { { Name = "theme_main", Type = "music" } })");
    dir_.Write("infos/sounds.lua", R"(Sounds = {
      { Name = "cup", OnInventory = "chime" },
      { Name = "GENERIC_ITEM_INVENTORY", Type = "event", OnActivate = "bell" } })");
    dir_.Write("infos/items.lua", R"(Items = {
      { Name = "cup", IsInventory = 1 }, { Name = "key", IsInventory = 1, AddInventory = "ring" },
      { Name = "ring", IsInventory = 1 } })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    items_ = DataFolder::Read<hom::ItemData>();
    rooms_.UseSoundTable(sounds_.get());
    hom::HOMItem::UseItemTable(items_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    TakeSounds();
  }
  void TearDown() override {
    transitions_.Reset();
    rooms_.UseSoundTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    HOMAudioWorld::TearDown();
  }


  hom::HOMSysOpt options_;
  LogCapture log_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  hom::HOMItemTransitionManager& transitions_ = hom::HOMItemTransitionManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
  SlotPositionInventory inventory_;
  ArrivalRoom room_;
};

TEST_F(TransitionSoundTest, AnArrivingFlightPlaysTheInventorySoundOfWhatArrivesEvenWhenItFlewUnseen) {
  // No renderer here: no icon loads, so each flight runs its course unseen.
  transitions_.StartForInfo("go_inv", items_->Find("cup"), &room_, 0, 1);
  transitions_.StartForInfo("go_inv", items_->Find("key"), &room_, 0, 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "for transition fx!!"), 2);
  for (int i = 0; i < 5; ++i) transitions_.Update(0.25f);
  EXPECT_TRUE(TakeSounds().empty());
  transitions_.Update(0.25f);
  EXPECT_EQ(TakeSounds(), (Sounds{"chime", "bell"}));
  EXPECT_EQ(room_.arrived, (Sounds{"cup", "ring"}));
}

}  // namespace
