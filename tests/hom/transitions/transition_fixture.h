#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"

// System options whose hide action is the probe "PROBE_NOW[hide]", so that a test sees it run.
class ProbeHideOptions : public hom::HOMSysOpt {
 public:
  std::string GetHideActionName() override { return "PROBE_NOW[hide]"; }
};

// Item transitions on a 1000 × 1000 screen over a 1000 × 1000 room whose images lie in "rooms":
// "rooms/cup.png" (100 × 50 pixels), the sprite-set icons "icon_cup_lg" and "icon_ring_lg_1"
// (80 × 40 and 40 × 40), the large picture "ui/huge.png" (1200 × 600). The item table holds
// "cup" (an inventory item), "key" (collected as "ring"), "ring" (indexed icons), "gem" (groups
// "gems" and "shiny") and "ghost" (no icon). The current inventory puts slots where the test
// says; the manager, the factory, the action probes and the popup count are put back afterwards.
class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() {
    ui::ResetUIState();
    graphics_.AddImage("rooms/cup.png", 100, 50);
    graphics_.AddImage("ui/cup_icon.png", 80, 40);
    graphics_.AddImage("ui/ring_icon.png", 40, 40);
    graphics_.AddImage("ui/huge.png", 1200, 600);
    for (const auto& [sprite, file] : {std::make_pair("icon_cup_lg", "ui/cup_icon.png"),
                                       std::make_pair("icon_ring_lg_1", "ui/ring_icon.png")}) {
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(sprite, file));
    }
    room_.SetPixelSize(1000, 1000);
    room_.SetBasePath("rooms");
    room_.SetName("hall");
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "cup", IsInventory = 1, IsVisible = 1, IsActive = 1, MaxQuantity = 20 },
      { Name = "key", IsInventory = 1, IsVisible = 1, IsActive = 1, AddInventory = "ring" },
      { Name = "ring", IsInventory = 1, UseIndexedIcon = 1, MaxQuantity = 3 },
      { Name = "gem", IsVisible = 1, IsActive = 1, Group = "gems, shiny" },
      { Name = "ghost", IsInventory = 1, IsVisible = 1, IsActive = 1 } })");
    hom::HOMItem::UseItemTable(table_.get());
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  ~TransitionTest() override {
    manager_.Reset();
    items_.clear();
    hom::HOMPopupManager::Instance().pendingPopups = 0;
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  const hom::ItemInfo* Record(const std::string& name) const { return table_->Find(name); }

  // A scene item of the room, placed in room pixels (also screen pixels here).
  FakeItem* Place(const std::string& name, const std::string& image, int x, int y, int width, int height,
                  const std::string& type = std::string()) {
    items_.push_back(std::make_unique<FakeItem>(&room_, type));
    items_.back()->Init(name, image, x, y, width, height, 1, "");
    return items_.back().get();
  }

  // Updates the manager in steps of dt for the number of frames.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) manager_.Update(dt);
  }

  ProbeHideOptions options_;
  LogCapture log_;
  RecordingGraphics graphics_{1000, 1000};
  RecordingItemStore store_;
  RecordingGlowFactory glows_;
  RecordingHotspotFactory hotspots_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  ArrivalRoom room_;
  SlotPositionInventory inventory_;
  std::vector<std::unique_ptr<FakeItem>> items_;
  hom::HOMItemTransitionManager& manager_ = hom::HOMItemTransitionManager::Instance();
};
