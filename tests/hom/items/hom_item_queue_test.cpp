// Scripted clicks: queued, delivered through the room's or the mini-game holder's click road,
// picked once, sent again until picked, and dropped with their item or their overlay.

#include "hom/items/hom_item_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"

namespace {

using hom::ClickEntry;
using hom::HOMItem;
using hom::HOMItemQueue;
using hom::QueueForce;

constexpr const char* kQueueItems = R"({
  { Name = "coin", IsActive = true, IsVisible = true },
  { Name = "lid", IsActive = true, IsVisible = true },
})";

// A room that turns clicks away while busy, and counts the clicks that reach it.
class BusyRoom : public hom::HOMRoom {
 public:
  void OnClick(const Vec2& point, hom::PointerButton button, int pointer) override {
    ++clicks;
    if (!busy) HOMRoom::OnClick(point, button, pointer);
  }
  bool busy = false;
  int clicks = 0;
};

// A holder that picks in its room at the point and writes which entry picked what.
class PickingHolder : public hom::HOMMinigameHolder {
 public:
  explicit PickingHolder(hom::HOMRoom* room, std::vector<std::string>* lines) : room_(room), lines_(lines) {}
  bool Open(const std::string&) override { return false; }
  void OnClick(const Vec2& point) override { Record("click", point); }
  void OnClickPointer(int pointer, const Vec2& point) override { Record("pointer " + std::to_string(pointer), point); }

 private:
  void Record(const std::string& entry, const Vec2& point) {
    HOMItem* item = hom::HOMDragItem::Instance().Pick(point, room_, hom::PickScope::kFull, hom::PickAnchor::kAtPoint);
    lines_->push_back(entry + " " + (item ? item->GetName() : "nothing"));
  }
  hom::HOMRoom* room_;
  std::vector<std::string>* lines_;
};

// A coin in an 800 × 600 room with a lid lying over it, no prerequisites, and the clicked items
// as the item registry reports them.
class HOMItemQueueTest : public ::testing::Test {
 protected:
  HOMItemQueueTest() {
    items_ = data_.Read<hom::ItemData>(kQueueItems);
    rules_ = data_.Read<hom::PrerequisiteData>("{}");
    HOMItem::UseItemTable(items_.get());
    HOMItem::UsePrerequisiteTable(rules_.get());
    room_.SetPixelSize(800, 600);
    coin_ = Place("coin");
    lid_ = Place("lid");
    hom::HOMItemRegistry::Instance().OnClicked.SetListener(this, &HOMItemQueueTest::OnClicked, nullptr);
  }
  ~HOMItemQueueTest() override {
    hom::HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
    queue_.Shutdown();
    hom::HOMDragItem::ResetInstance();
    HOMItem::UsePrerequisiteTable(nullptr);
    HOMItem::UseItemTable(nullptr);
  }

  HOMItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 300, 200, 100, 100, 1, "");
    HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  static void OnClicked(HOMItem* item, void* listener, void*) {
    auto* test = static_cast<HOMItemQueueTest*>(listener);
    test->clicked.push_back(item->GetName());
    // The room's click handling asks the queue before it uses the item.
    test->queuedAgain.push_back(test->queue_.EnqueueClick(item, Vec2(), 0, QueueForce::kAsked));
  }
  Vec2 Centre() const { return coin_->GetPosition(hom::Placement::kAbsolute) + coin_->GetSize() * 0.5f; }

  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  BusyRoom room_;
  HOMItem* coin_ = nullptr;
  HOMItem* lid_ = nullptr;
  HOMItemQueue& queue_ = HOMItemQueue::Instance();
  std::vector<std::string> clicked;
  std::vector<bool> queuedAgain;
};

TEST_F(HOMItemQueueTest, AQueuedItemUnderAnotherIsClickedOnceThroughTheRoom) {
  ASSERT_EQ(hom::HOMDragItem::Instance().Pick(Centre(), &room_, hom::PickScope::kFull, hom::PickAnchor::kAtPoint), lid_);
  EXPECT_TRUE(queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kForced));
  EXPECT_TRUE(queue_.IsQueued(coin_));
  queue_.Update();
  EXPECT_EQ(clicked, std::vector<std::string>{"coin"});
  // The room's own question about the item it is using answers false: the use goes ahead.
  EXPECT_EQ(queuedAgain, std::vector<bool>{false});
  EXPECT_FALSE(queue_.IsQueued(coin_));
  queue_.Update();
  EXPECT_EQ(room_.clicks, 1);
  EXPECT_EQ(hom::HOMDragItem::Instance().Pick(Centre(), &room_, hom::PickScope::kFull, hom::PickAnchor::kAtPoint), lid_);
}

TEST_F(HOMItemQueueTest, TheQueueRefusesNullItemsUnforcedItemsAndDuplicates) {
  EXPECT_FALSE(queue_.EnqueueClick(nullptr, Centre(), 0, QueueForce::kForced));
  EXPECT_FALSE(queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kAsked));
  EXPECT_TRUE(queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kForced));
  EXPECT_FALSE(queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kForced));
  // Being delivered: the busy room does not pick it, and a second trigger is still refused.
  room_.busy = true;
  queue_.Update();
  ASSERT_NE(queue_.GetCurrent(), nullptr);
  EXPECT_FALSE(queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kForced));
  EXPECT_EQ(queue_.GetWaitingCount(), 0u);
}

TEST_F(HOMItemQueueTest, AReceiverThatReturnsBeforePickingGetsTheClickAgainNextFrame) {
  room_.busy = true;
  queue_.EnqueueClick(coin_, Centre(), 0, QueueForce::kForced);
  queue_.Update();
  queue_.Update();
  EXPECT_EQ(room_.clicks, 2);
  EXPECT_TRUE(clicked.empty());
  room_.busy = false;
  queue_.Update();
  EXPECT_EQ(clicked, std::vector<std::string>{"coin"});
  queue_.Update();
  EXPECT_EQ(room_.clicks, 3);
}

TEST_F(HOMItemQueueTest, ClicksGoWithTheirItemOrTheirMinigameOverlay) {
  std::vector<std::string> holderLines;
  hom::HOMOverlayMinigame overlay(std::make_unique<PickingHolder>(&room_, &holderLines));
  hom::HOMMinigameHolder* holder = overlay.GetHolder();
  const struct Case {
    const char* what;
    bool toHolder;
    std::function<void(std::unique_ptr<FakeItem>& item)> remove;
  } cases[] = {
      {"destroyed", false, [](std::unique_ptr<FakeItem>& item) { item.reset(); }},
      {"flagged for removal", false, [](std::unique_ptr<FakeItem>& item) { item->SetRemoved(true); }},
      {"its overlay closing", true,
       [&](std::unique_ptr<FakeItem>&) { hom::HOMPopupManager::Instance().OnClosing.Notify(&overlay); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init("coin", "", 300, 200, 100, 100, 1, "");
    ASSERT_TRUE(queue_.Enqueue(item.get(), c.toHolder ? holder : nullptr, Centre(), 0, ClickEntry::kPoint,
                               QueueForce::kForced));
    c.remove(item);
    queue_.Update();
    EXPECT_EQ(queue_.GetCurrent(), nullptr);
    EXPECT_EQ(queue_.GetWaitingCount(), 0u);
  }
  // No click reached the room or the holder.
  EXPECT_EQ(room_.clicks, 0);
  EXPECT_TRUE(holderLines.empty());
}

// The room deletes the item while its click is being delivered (the busy room did not pick it):
// the click is not sent again, and the item's name is free for a new click.
TEST_F(HOMItemQueueTest, AClickWhoseItemIsDeletedWhileDeliveredIsNotSentAgain) {
  const Vec2 centre = Centre();
  room_.busy = true;
  ASSERT_TRUE(queue_.EnqueueClick(coin_, centre, 0, QueueForce::kForced));
  queue_.Update();
  ASSERT_NE(queue_.GetCurrent(), nullptr);
  EXPECT_EQ(room_.clicks, 1);
  ASSERT_TRUE(room_.RemoveItem(coin_));
  EXPECT_FALSE(queue_.IsQueued(coin_));
  queue_.Update();
  EXPECT_EQ(queue_.GetCurrent(), nullptr);
  EXPECT_EQ(room_.clicks, 1);
  room_.busy = false;
  HOMItem* coin = Place("coin");
  EXPECT_TRUE(queue_.EnqueueClick(coin, centre, 0, QueueForce::kForced));
  queue_.Update();
  EXPECT_EQ(clicked, std::vector<std::string>{"coin"});
}

TEST_F(HOMItemQueueTest, AClickAimedAtAHolderReachesTheEntryItAsks) {
  std::vector<std::string> lines;
  PickingHolder holder(&room_, &lines);
  queue_.Enqueue(coin_, &holder, Centre(), 3, ClickEntry::kWithPointer, QueueForce::kForced);
  queue_.Update();
  queue_.Enqueue(coin_, &holder, Centre(), 3, ClickEntry::kPoint, QueueForce::kForced);
  queue_.Update();
  EXPECT_EQ(lines, (std::vector<std::string>{"pointer 3 coin", "click coin"}));
  EXPECT_EQ(room_.clicks, 0);
}

}  // namespace
