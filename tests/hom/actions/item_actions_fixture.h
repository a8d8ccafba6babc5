#pragma once

#include <memory>
#include <string>

#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_item_queue.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

// The room "Hall" on a 1366 x 768 screen with the item "lamp" (layer 5, at (0, 0), half the screen wide and high),
// the effect table of the effect fixture (the "probe" effect), the probe actions, and every
// process-wide registry the item actions touch put back afterwards.
class ItemActionsTest : public effecttest::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMItem::UseItemTable(&items_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetName("Hall");
    lamp_ = Add("lamp");
  }
  void TearDown() override {
    room_.reset();
    hom::HOMItemQueue::Instance().Clear();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMRoomFXFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    EffectTest::TearDown();
  }

  FakeItem* Add(const std::string& name, const std::string& type = std::string()) {
    auto item = std::make_unique<FakeItem>(room_.get(), type);
    item->Init(name, name + ".png", 0, 0, 683, 384, 5, "");
    FakeItem* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }
  void Run(const std::string& text) { room_->RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  size_t Pending(hom::HOMItem& item) { return item.GetActionRunner().GetPending().size(); }

  hom::ItemData items_;
  RecordingItemStore store_;
  LogCapture log_;
  std::unique_ptr<hom::HOMRoom> room_;
  FakeItem* lamp_ = nullptr;
};
