#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/itemanims/hom_minigame_action_anims.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/itemanims/hom_minigame_rotscale_anim.h"
#include "hom/itemanims/hom_minigame_toggle_sprite_anim.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"

// The item actions the action-string kinds run, each recorded as "<token> on <item>" as it is
// made (the token as written, brackets and all), and done at once.
inline std::vector<std::string>& ItemAnimActionJournal() {
  static std::vector<std::string> journal;
  return journal;
}

inline std::unique_ptr<hom::HOMAction> CreateRecordedItemAnimAction(hom::HOMItem* target,
                                                                    const hom::ActionInfo* record,
                                                                    hom::HOMRoom* room) {
  const std::string on = target ? target->GetName() : std::string("none");
  ItemAnimActionJournal().push_back(record->name + " on " + on);
  return CreateProbeNow(target, record, room);
}

// On a 1000 × 1000 screen, a fake mini-game over a 1000 × 1000 room of two items: "lamp" at
// (100, 200) pixels, 100 × 50, and "bell" at (500, 600), 200 × 100. The framework's item
// animations are registered; the item actions they run are recorded in place of the real ones.
// The real actions come back and the item-animation factory is emptied afterwards.
class ItemActionAnimTest : public ::testing::Test {
 protected:
  ItemActionAnimTest() {
    ItemAnimActionJournal().clear();
    // The items read their records from an empty table of the test's own, never from a file an
    // earlier test may have left the process's table to load.
    hom::HOMItem::UseItemTable(&noItemRecords_);
    hom::HOMActionFactory& actions = hom::HOMActionFactory::Instance();
    for (const char* keyword : {"GROW_ITEM", "SHRINK_ITEM", "SHOW_ITEM", "HIDE_ITEM"}) {
      actions.Register(keyword, &CreateRecordedItemAnimAction, hom::HOMActionFactory::Replace::kReplace);
    }
    hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
    hom::RegisterActionItemAnims(anims);
    hom::RegisterRotScaleItemAnim(anims);
    hom::RegisterToggleSpriteItemAnim(anims);
    room_.SetPixelSize(1000, 1000);
    lamp_ = Place("lamp", 100, 200, 100, 50);
    bell_ = Place("bell", 500, 600, 200, 100);
  }
  ~ItemActionAnimTest() override {
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    ItemAnimActionJournal().clear();
  }

  // The kind a name ("key" or "key[parameter]") gives; the test fails without one.
  std::unique_ptr<hom::HOMMinigameItemAnim> Make(const std::string& name) {
    std::unique_ptr<hom::HOMMinigameItemAnim> anim =
        hom::HOMMinigameItemAnimFactory::Instance().Create(name, &minigame_);
    EXPECT_NE(anim, nullptr) << name;
    return anim;
  }

  // The item actions run since the last call.
  std::vector<std::string> TakeRunActions() {
    std::vector<std::string> ran;
    ran.swap(ItemAnimActionJournal());
    return ran;
  }

  hom::ItemData noItemRecords_;
  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom room_;
  FakeMinigame minigame_{"puzzle", &trace_, &room_};
  FakeItem* lamp_ = nullptr;
  FakeItem* bell_ = nullptr;

 private:
  FakeItem* Place(const char* name, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(name) + ".png", x, y, width, height, 1, "");
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
};
