// The reward popup on a real "ui/gain_item.ui": showing a reward, the queue behind OK, leaving the
// game state, ADD_REWARD, and unknown items or rooms gone.
#include "hom/popups/hom_reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_rooms.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMItemTransition;
using hom::HOMRewardPopup;
using Lines = std::vector<std::string>;

constexpr const char* kItems = R"(Items = {
  { Name = "medal", Description = "A medal", IsInventory = 1, FlyInFX = "fly" },
  { Name = "ring", IsInventory = 1, MaxQuantity = 9 },
  { Name = "coin", IsInventory = 1, MaxQuantity = 9 },
})";

std::string Child(const std::string& name, const std::string& extra = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }" + extra + " },";
}

// "ui/gain_item.ui" with its four widgets (the text widget saying "Well done"), the items above,
// two stacked rooms, an empty inventory, and flights: the medal's "fly" makes probes, "go_inv"
// none, so that the ring and the coin arrive at once.
class HOMRewardPopupTest : public WidgetTest {
 protected:
  HOMRewardPopupTest() {
    dir_.Write("ui/gain_item.ui", "Panel = { Name = 'gain_item', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, "
                                  "Children = { " +
                                      Child("Prompt2", ", Text = 'Well done'") + Child("PromptText") +
                                      Child("PromptIcon") + Child("PromptOK") + " } }");
    dir_.Write("infos/items.lua", kItems);
    items_ = DataFolder::Read<hom::ItemData>();
    hom::HOMItem::UseItemTable(items_.get());
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    HOMRewardPopup::ResetInstance();
    hom::HOMItemTransitionFactory& flights = hom::HOMItemTransitionFactory::Instance();
    flights.Register(
        "fly", nullptr,
        [this](const hom::ItemInfo* info, hom::HOMRoom* room) {
          return std::make_unique<ProbeTransition>(info, room, &trace_);
        },
        hom::HOMItemTransitionFactory::Present::kReplace);
    flights.Register(HOMRewardPopup::kDefaultFlight, nullptr, nullptr, hom::HOMItemTransitionFactory::Present::kReplace);
    hall_ = rooms_.AcquireRoom(FakeState(0), hom::RoomPlacement::kStacked);
    attic_ = rooms_.AcquireRoom(FakeState(0), hom::RoomPlacement::kStacked);
  }
  ~HOMRewardPopupTest() override {
    HOMRewardPopup::ResetInstance();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    rooms_.Reset();
    hom::HOMPopupManager::ResetInstance();
    app::ResetRunState();
    hom::HOMItem::UseItemTable(nullptr);
  }

  HOMRewardPopup& Popup() { return HOMRewardPopup::Instance(); }
  ui::UIWidget* Widget(const std::string& name) {
    const hom::HOMPopupManager::PopupHandlers* record = hom::HOMPopupManager::Instance().FindHandlers("gain_item");
    ui::UIWidget* panel = record && record->popup ? record->popup->GetPanel() : nullptr;
    return panel ? panel->FindWidget(name) : nullptr;
  }
  std::string Text(const std::string& name) {
    ui::UIWidget* widget = Widget(name);
    return widget ? widget->GetText() : "(missing)";
  }
  void PressOk() {
    ui::UIWidget* ok = Widget("PromptOK");
    ASSERT_NE(ok, nullptr);
    ok->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  int Count(const std::string& name) const { return inventory_.GetCount(name); }

  std::unique_ptr<hom::ItemData> items_;
  LogCapture log_;
  RoomMakingOptions options_;
  hom::HOMRoomManager& rooms_ = hom::HOMRoomManager::Instance();
  FakeInventory inventory_;
  TransitionTrace trace_;
  hom::HOMRoom* hall_ = nullptr;
  hom::HOMRoom* attic_ = nullptr;
};

TEST_F(HOMRewardPopupTest, ASecondRewardInTheSameFrameWaitsForOkAndTheLastOkCloses) {
  HOMItemTransition* flight = nullptr;
  EXPECT_TRUE(Popup().AddReward("medal", "", 1, hall_, &flight));
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(trace_.lines, Lines{" start"});
  EXPECT_EQ(Text("Prompt2"), "Well done");  // the text the widget was bound with
  EXPECT_EQ(Text("PromptText"), "A medal");
  // The medal flies out of the icon's centre.
  EXPECT_FLOAT_EQ(flight->GetStart().x, Widget("PromptIcon")->GetPos().x + Widget("PromptIcon")->GetSize().x * 0.5f);

  HOMItemTransition* queued = flight;
  EXPECT_TRUE(Popup().AddReward("ring", "Yours", 2, hall_, &queued));
  EXPECT_EQ(queued, nullptr);
  EXPECT_EQ(Popup().QueuedCount(), 1u);
  EXPECT_EQ(Count("ring"), 0);

  PressOk();
  EXPECT_TRUE(flight->KeepsRunning());  // it flies on over the popup
  EXPECT_TRUE(Popup().IsShowing());
  EXPECT_EQ(Count("ring"), 2);  // no flight for the ring: it arrives at once
  EXPECT_EQ(Text("Prompt2"), "Yours");
  EXPECT_EQ(Text("PromptText"), "ring");  // no description: its name

  PressOk();
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Popup().QueuedCount(), 0u);
}

TEST_F(HOMRewardPopupTest, LeavingTheGameStateFinishesTheFlightAndDeliversTheQueue) {
  EXPECT_TRUE(Popup().AddReward("medal", "", 1, hall_, nullptr));
  EXPECT_TRUE(Popup().AddReward("ring", "", 2, hall_, nullptr));
  EXPECT_TRUE(Popup().AddReward("coin", "", 0, hall_, nullptr));
  Popup().CloseAll();
  EXPECT_EQ(trace_.lines, (Lines{" start", " arrive"}));
  EXPECT_EQ(Count("ring"), 2);
  EXPECT_EQ(inventory_.FindEntry("coin"), nullptr);  // a count of 0 adds nothing
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Popup().QueuedCount(), 0u);
}

TEST_F(HOMRewardPopupTest, UnknownItemsAreLoggedAndRewardsOfRoomsGoneAreDroppedSilently) {
  EXPECT_FALSE(Popup().AddReward("ghost", "", 1, hall_, nullptr));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "RewardPopup could not find item ghost !!!"), 1);
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_FALSE(Popup().AddReward("ring", "", 1, nullptr, nullptr));

  EXPECT_TRUE(Popup().AddReward("medal", "", 1, hall_, nullptr));
  EXPECT_TRUE(Popup().AddReward("ghost", "", 1, hall_, nullptr));  // queued: no complaint yet
  EXPECT_TRUE(Popup().AddReward("ring", "", 1, attic_, nullptr));
  EXPECT_TRUE(Popup().AddReward("coin", "Last", 1, hall_, nullptr));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "could not find item ghost"), 1);
  rooms_.ReleaseRoom(attic_);
  log_.Clear();

  PressOk();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "RewardPopup could not find item ghost !!!"), 1);
  EXPECT_EQ(Count("ring"), 0);
  EXPECT_EQ(Count("coin"), 1);
  EXPECT_EQ(Text("Prompt2"), "Last");
  EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
}

TEST_F(HOMRewardPopupTest, AddRewardGivesVar1Var2TimesWithTheTextVar3) {
  // Shown at once, a count of 0 without a flight adds nothing.
  hall_->RunActions("ADD_REWARD[coin|0]", nullptr, hom::ActionTiming::kNow, std::string());
  EXPECT_TRUE(Popup().IsShowing());
  EXPECT_EQ(inventory_.FindEntry("coin"), nullptr);
  hall_->RunActions("ADD_REWARD[ring|3|Yours]", nullptr, hom::ActionTiming::kNow, std::string());
  EXPECT_EQ(Popup().QueuedCount(), 1u);
  PressOk();
  EXPECT_EQ(Count("ring"), 3);
  EXPECT_EQ(Text("Prompt2"), "Yours");
  hall_->RunActions("ADD_REWARD[coin]", nullptr, hom::ActionTiming::kNow, std::string());
  PressOk();
  EXPECT_EQ(Count("coin"), 1);  // one unless Var2 says otherwise
}

}  // namespace
