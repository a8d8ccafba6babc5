// A room's find texts after an item was collected, and its popups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using Lines = std::vector<std::string>;

// The three items differ in what the find texts look at. A gem asks for texts and is complete at
// 3. The pouch is no gem itself but yields one through AddInventory, so it counts towards the gems
// still to be found. The key goes into the inventory without asking for texts, so it must stay
// silent.
constexpr const char* kItems = R"({
  { Name = "gem", IsActive = true, IsVisible = true, IsInventory = true, ShowFindMessage = true, MaxQuantity = 3 },
  { Name = "pouch", IsActive = true, IsVisible = true, AddInventory = "gem" },
  { Name = "key", IsActive = true, IsVisible = true, IsInventory = true },
})";

// Records messages instead of showing them. The seconds are cut to a whole number, so an entry
// such as "FIND_MORE_gem 4" pins both the text key and the display time; the last argument is
// ignored.
class MessageRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  Lines messages;
};

// A gem and a pouch holding a gem lie in the room; the profile's inventory is the test's.
class HOMRoomTextsTest : public ::testing::Test {
 protected:
  HOMRoomTextsTest() {
    items_ = data_.Read<hom::ItemData>(kItems);
    hom::HOMItem::UseItemTable(items_.get());
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    room_.SetPixelSize(800, 600);
    for (const char* name : {"gem", "pouch"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 10, 10, 40, 40, 1, "");
      item->SetVisible(true);
      room_.AddItem(std::move(item));
    }
  }
  // The body runs before the members are destroyed, so the item table is taken out of use while
  // items_ still exists. room_ is declared last and therefore goes first of the members, before
  // the inventory and the table its items were made under.
  ~HOMRoomTextsTest() override {
    // The framework's popup records point into the shell's popups: they go first.
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
    // The manager remembers panel files that failed to load; the next test writes them.
    ui::UIManager::Instance().Reset();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    hom::HOMItem::UseItemTable(nullptr);
  }

  void Collect(const std::string& name, int count) { inventory_->Add(name, hom::HOMInventory::Arrival::kArrived, count); }
  // A hidden item no longer counts as yielding anything, which is how the tests stand in for
  // taking it out of the room. The name must be "gem" or "pouch", because the found item is used
  // without a check.
  void Hide(const std::string& name) { room_.FindItem(name, hom::NeighbourSearch::kThisRoom)->SetVisible(false); }

  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<FakeInventory> inventory_;
  MessageRoom room_;
};

// Nothing is said for a gem before one is collected. With 1 of 3 collected, the gem and the pouch
// make two sources; hiding the gem leaves the pouch, so the text is still FIND_MORE. With both
// hidden and 1 of 3 held it becomes FOUND_PARTIAL, and 1 + 2 = 3 reaches MaxQuantity for
// FOUND_ALL.
TEST_F(HOMRoomTextsTest, FindTextsTellWhetherMoreAreHereNoneAreLeftOrAllAreFound) {
  room_.ShowFindText("gem");
  Collect("key", 1);
  room_.ShowFindText("key");
  EXPECT_TRUE(room_.messages.empty());

  Collect("gem", 1);
  EXPECT_EQ(room_.CountItemsYielding("gem"), 2);
  room_.ShowFindText("gem");
  Hide("gem");
  room_.ShowFindText("gem");
  Hide("pouch");
  EXPECT_EQ(room_.CountItemsYielding("gem"), 0);
  room_.ShowFindText("gem");
  Collect("gem", 2);
  room_.ShowFindText("gem");
  EXPECT_EQ(room_.messages, (Lines{"FIND_MORE_gem 4", "FIND_MORE_gem 4", "FOUND_PARTIAL_gem 4", "FOUND_ALL_gem 4"}));
}

// The room hears of every copy reaching its slot, whoever delivered it: that is when the find
// text shows.
TEST_F(HOMRoomTextsTest, AnItemReachingItsSlotShowsItsFindText) {
  // Collect only fills the inventory; the message comes from the arrival call that follows it.
  // Three gem arrivals therefore give exactly three messages.
  Collect("key", 1);
  room_.OnInventoryItemArrived("key");
  EXPECT_TRUE(room_.messages.empty()) << "an item without find texts says nothing";
  Collect("gem", 1);
  Hide("gem");
  room_.OnInventoryItemArrived("gem");
  // Now 2 of 3 gems are held and no source is left in the room, so this arrival reports a partial
  // find.
  Hide("pouch");
  Collect("gem", 1);
  room_.OnInventoryItemArrived("gem");
  Collect("gem", 1);
  room_.OnInventoryItemArrived("gem");
  EXPECT_EQ(room_.messages, (Lines{"FIND_MORE_gem 4", "FOUND_PARTIAL_gem 4", "FOUND_ALL_gem 4"}));
}

TEST_F(HOMRoomTextsTest, APopupWithAnImageIsTheImagePopupElseTheBasicOne) {
  for (const char* panel : {"basic_popup", "image_popup"}) {
    data_.Write(std::string("ui/") + panel + ".ui",
                std::string("Panel = { Name = '") + panel +
                    "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { "
                    "{ Name = 'Title', Pos = { 0, 0 }, Size = { 0.1, 0.1 } }, "
                    "{ Name = 'Body', Pos = { 0, 0 }, Size = { 0.1, 0.1 } }, "
                    "{ Name = 'Image', Pos = { 0, 0 }, Size = { 0.1, 0.1 } } } }");
  }
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // Gives "-" when the popup does not exist or has no panel. Title and Body are used unchecked, so
  // the panel files written above must contain both.
  const auto texts = [&popups](const char* panel) {
    const gameflow::UIPopup* popup = popups.FindPopup(panel);
    if (!popup || !popup->GetPanel()) return std::string("-");
    return popup->FindWidget("Title")->GetText() + "|" + popup->FindWidget("Body")->GetText();
  };
  room_.ShowRoomPopup("HELLO", "THERE", "");
  EXPECT_EQ(texts("basic_popup"), "HELLO|THERE");
  EXPECT_EQ(texts("image_popup"), "-");
  room_.ShowRoomPopup("MAP", "FOUND", "pictures/map.png");
  EXPECT_EQ(texts("image_popup"), "MAP|FOUND");
}

// This test writes no panel files, so both kinds of popup fail to load, and each must be logged
// under its own panel name.
TEST_F(HOMRoomTextsTest, AMissingPopupPanelIsLoggedByItsName) {
  LogCapture log;
  room_.ShowRoomPopup("Title", "Body", "");
  room_.ShowRoomPopup("Title", "Body", "pictures/map.png");
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Unable to find popup UI basic_popup"));
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Unable to find popup UI image_popup"));
}

}  // namespace
