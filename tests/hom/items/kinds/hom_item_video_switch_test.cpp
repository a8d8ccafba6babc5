// The video switch: a clip played once per trigger of the item queue, the queued use run at its
// end (or at once without a clip), "ReturnOnEnd", and the cycle abandoned when hidden.
#include "hom/items/kinds/hom_item_video_switch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_items.h"

namespace {

using hom::HOMItemQueue;
using hom::HOMItemVideoSwitch;
using hom::QueueForce;

// The two records differ in ReturnOnEnd alone, so any difference in how the items end comes from
// it.
constexpr const char* kSwitchItems = R"({
  { Name = "lever", IsActive = true, IsVisible = true },
  { Name = "wheel", IsActive = true, IsVisible = true, Properties = "ReturnOnEnd" },
})";

// Clips of 10 frames of 0.5 s in an 800 × 600 room; the clicks the queue delivers reach the
// item registry's click event, which the test keeps.
class HOMItemVideoSwitchTest : public ::testing::Test {
 protected:
  // The item and rule tables are set before any item is made. The rule table is empty, so no
  // prerequisite holds back a click. The fixture passes itself as the listener and gets itself
  // back in OnClicked.
  HOMItemVideoSwitchTest() {
    items_ = data_.Read<hom::ItemData>(kSwitchItems);
    rules_ = data_.Read<hom::PrerequisiteData>("{}");
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMItem::UsePrerequisiteTable(rules_.get());
    room_.SetPixelSize(800, 600);
    hom::HOMItemRegistry::Instance().OnClicked.SetListener(this, &OnClicked, nullptr);
  }
  // The listener goes first, so that nothing the shutdown does can reach the fixture. The queue is
  // emptied before the tables are taken away and before room_, destroyed after this body, takes
  // the items it might still refer to.
  ~HOMItemVideoSwitchTest() override {
    hom::HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
    queue_.Shutdown();
    hom::HOMItem::UsePrerequisiteTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }

  // Updated once, which makes its entry, unless told otherwise.
  HOMItemVideoSwitch& Add(const std::string& name, const std::string& clip, bool update = true) {
    auto item = std::make_unique<HOMItemVideoSwitch>(&room_);
    item->Init(name, "", 300, 200, 100, 100, 1, clip);
    HOMItemVideoSwitch& added = *item;
    room_.AddItem(std::move(item));
    // A zero update makes the entry without moving it. Leaving it out is how a test gets a switch
    // that has no clip yet.
    if (update) added.Update(0.0f);
    return added;
  }
  static void OnClicked(hom::HOMItem* item, void* listener, void*) {
    auto* test = static_cast<HOMItemVideoSwitchTest*>(listener);
    test->clicked.push_back(item->GetName());
  }
  // Needs an item whose entry has been made; it dereferences the pointer unchecked.
  static FakeVideo& Clip(HOMItemVideoSwitch& item) { return *static_cast<FakeVideo*>(item.GetEntry()); }
  // The position is the item's upper left corner, so half the size leads to its middle, a point
  // certain to lie inside the item.
  static Vec2 Centre(const hom::HOMItem& item) {
    return item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f;
  }
  // Asks the queue for a click and returns whether it was taken. The click is delivered later, by
  // queue_.Update, once the item is ready.
  bool Trigger(hom::HOMItem& item) { return queue_.EnqueueClick(&item, Centre(item), 0, QueueForce::kAsked); }

  hom::HOMSysOpt options_;
  DataFolder data_;
  ScopedFakeVideoKind videos_{10, 0.5f};
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  hom::HOMRoom room_;
  HOMItemQueue& queue_ = HOMItemQueue::Instance();
  std::vector<std::string> clicked;
};

TEST_F(HOMItemVideoSwitchTest, TheFactoryBuildsItAndItStandsStillUntilTriggered) {
  hom::HOMItemFactory factory;
  hom::RegisterVideoSwitchItemKind(factory);
  hom::ItemDescriptor descriptor;
  std::unique_ptr<hom::HOMItem> made = factory.CreateItem("x[videoswitch:clip]", &room_, &descriptor);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeName(), "videoswitch");

  HOMItemVideoSwitch& lever = Add("lever", "pull");
  ASSERT_NE(lever.GetEntry(), nullptr);
  EXPECT_FALSE(lever.GetEntry()->loop);
  EXPECT_FALSE(lever.GetEntry()->canSkip);
  // A whole second passes and the clip stays at 0: time is withheld until a trigger starts it.
  lever.Update(1.0f);
  EXPECT_FLOAT_EQ(lever.GetEntry()->GetTime(), 0.0f);
}

TEST_F(HOMItemVideoSwitchTest, ATriggerPlaysTheClipAndTheQueuedUseRunsAtItsEnd) {
  HOMItemVideoSwitch& lever = Add("lever", "pull");
  lever.Update(0.0f);
  // Queueing the click is what starts the clip; no update is needed for IsPlaying to hold.
  ASSERT_TRUE(Trigger(lever));
  EXPECT_TRUE(lever.IsPlaying());
  // A second trigger while it plays is refused.
  EXPECT_FALSE(lever.QueuesClicks());
  lever.Update(1.5f);
  EXPECT_FLOAT_EQ(Clip(lever).GetTime(), 1.5f);
  // The queue looks at the item but finds it not ready, so the click stays queued and nobody hears
  // of it.
  queue_.Update();
  EXPECT_TRUE(clicked.empty());

  // The clip's end turns playing into ready, and the next queue update delivers the click.
  Clip(lever).End();
  EXPECT_FALSE(lever.IsPlaying());
  EXPECT_TRUE(lever.IsReady());
  queue_.Update();
  EXPECT_EQ(clicked, std::vector<std::string>{"lever"});
  // Delivering the click uses up the ready state, so another use needs a new trigger and a new run
  // of the clip.
  EXPECT_FALSE(lever.IsReady());
  // Without "ReturnOnEnd" the clip stays on its last picture.
  EXPECT_FLOAT_EQ(Clip(lever).GetTime(), 1.5f);
}

TEST_F(HOMItemVideoSwitchTest, ReturnOnEndShowsTheFirstFrameAgain) {
  HOMItemVideoSwitch& wheel = Add("wheel", "spin");
  ASSERT_TRUE(Trigger(wheel));
  // Moves the clip away from 0, so that the 0 expected after its end can come from nothing but the
  // return.
  wheel.Update(2.0f);
  Clip(wheel).End();
  EXPECT_FLOAT_EQ(Clip(wheel).GetTime(), 0.0f);
  EXPECT_TRUE(wheel.IsReady());
}

TEST_F(HOMItemVideoSwitchTest, WithoutAClipTheQueuedUseRunsAtOnce) {
  HOMItemVideoSwitch& lever = Add("lever", "pull", false);
  ASSERT_EQ(lever.GetEntry(), nullptr);
  // With no entry to wait for, the trigger makes the item ready straight away, and a single queue
  // update delivers the click.
  ASSERT_TRUE(Trigger(lever));
  queue_.Update();
  EXPECT_EQ(clicked, std::vector<std::string>{"lever"});
}

TEST_F(HOMItemVideoSwitchTest, HidingOrReapplyingTheOptionsAbandonsTheCycle) {
  // The first pass hides the item, the second applies its options again. Each uses an item of its
  // own, so the second starts from a fresh state.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    HOMItemVideoSwitch& lever = Add(way ? "wheel" : "lever", "pull");
    ASSERT_TRUE(Trigger(lever));
    EXPECT_TRUE(queue_.IsQueued(&lever));
    if (way == 0) {
      lever.SetHidden(true);
      lever.UpdateVisibility(true);
    } else {
      lever.ApplyEntryOptions();
    }
    // The queued click has to go together with the cycle; left behind, it would wait for an end
    // that no longer comes.
    EXPECT_FALSE(queue_.IsQueued(&lever));
    EXPECT_FALSE(lever.IsPlaying());
    EXPECT_FALSE(lever.IsReady());
  }
}

}  // namespace
