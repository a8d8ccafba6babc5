// The inventory: adding and removing units with their limits, reuses, tentative removals and the
// lock; the slots it fills, pages and shows; its events; and its save record.
#include "hom/items/hom_inventory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory_slot.h"
#include "hom/items/hom_item.h"
#include "tests/support/byte_image.h"
#include "tests/support/fake_trigger_events.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"
#include "vfx/ui_bipedwidget.h"

namespace {

using hom::HOMInventory;
using hom::HOMInventorySlot;
using Arrival = HOMInventory::Arrival;
using Units = HOMInventory::Units;
using Reuse = HOMInventory::Reuse;

const std::string kLongName = std::string(248, 'n') + "\xC3\xA9" + std::string(50, 'x');  // 300 bytes
const std::string kFullFieldName(250, 'f');

std::string ItemsTable() {
  return "{\n"
         "  { Name = 'gear', MaxQuantity = 2 },\n"
         "  { Name = 'coins', IsMultiItem = true, MaxQuantity = 5 },\n"
         "  { Name = 'map', MaxQuantity = 4, CursorInvOk = 'ok', CursorInvNo = 'no' },\n"
         "  { Name = 'rope', ReuseQuantity = 3 },\n"
         "  { Name = 'key' },\n"
         "  { Name = 'film', IconType = 'video' },\n"
         "  { Name = 'dancer', IconType = 'biped' },\n"
         "  { Name = 'a1' }, { Name = 'a2' }, { Name = 'a3' }, { Name = 'a4' },\n"
         "  { Name = 'a5' }, { Name = 'a6' }, { Name = 'a7' }, { Name = 'a8' },\n"
         "  { Name = '" + kLongName + "' },\n"
         "  { Name = '" + kFullFieldName + "' },\n"
         "}";
}

// An inventory entry's record as the save writes it.
struct RecordEntry {
  std::string field;  // the 250 bytes, NUL padded
  int32_t count;
  int32_t uses;
  uint32_t reserved;
};

std::string RecordBytes(uint32_t tag, const std::vector<RecordEntry>& entries) {
  ByteImage bytes;
  bytes.U32(tag).U32(static_cast<uint32_t>(entries.size()));
  for (const RecordEntry& entry : entries) {
    bytes.Field(entry.field, HOMInventory::kNameFieldSize).I32(entry.count).I32(entry.uses).U32(entry.reserved);
  }
  return bytes.Bytes();
}

// The still image a widget shows; empty when it shows none.
std::string StillImage(const ui::UIWidget& widget) {
  const ui::UISprite& image = widget.GetImage(ui::UIWidget::kImageOff);
  return image.HasImage() ? ui::UIWidget::GetImageName(image) : std::string();
}

// The item table of the test with an icon for each short name, the default system options and a
// HUD panel of five slots (slot,
// quantity and icon widgets, the third without its quantity widget) with both page arrows; the
// action-trigger events are recorded.
class HOMInventoryTest : public WidgetTest {
 protected:
  HOMInventoryTest() {
    dir_.Write("infos/items.lua", "Items = " + ItemsTable());
    table_ = std::make_unique<hom::ItemData>();
    table_->Read();
    hom::HOMItem::UseItemTable(table_.get());
    HOMInventory::ResetProcessState();
    graphics_.AddImage("ui/icon.png", 16, 16);
    for (const char* item : {"gear", "coins", "map", "rope", "key", "film", "dancer", "a1", "a2", "a3", "a4", "a5",
                             "a6", "a7", "a8"}) {
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(std::string("icon_") + item + "_lg", "ui/icon.png"));
    }
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "hud");
    for (int i = 1; i <= 5; ++i) {
      Add<ui::UIWidget>("inv_slot" + std::to_string(i));
      if (i != 3) Add<ui::UIWidget>("inv_slot" + std::to_string(i) + "_quantity");
      Add<ui::UIWidget>("inv_slot" + std::to_string(i) + "_icon");
    }
    left_ = Add<ui::UIWidget>("inv_left_arrow");
    right_ = Add<ui::UIWidget>("inv_right_arrow");
  }
  ~HOMInventoryTest() override {
    inventory_.reset();
    HOMInventory::ResetProcessState();
    hom::HOMItem::UseItemTable(nullptr);
  }

  template <typename Kind>
  Kind* Add(const std::string& name) {
    auto widget = std::make_unique<Kind>(panel_.get(), name);
    Kind* added = widget.get();
    EXPECT_TRUE(panel_->AddChild(widget.release()));
    return added;
  }

  // The inventory set up on the panel.
  HOMInventory& Inventory() {
    if (!inventory_) {
      inventory_ = std::make_unique<HOMInventory>();
      inventory_->Setup(panel_.get(), 0);
    }
    return *inventory_;
  }

  // The names shown by the slots, "-" for an empty one.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int i = 0; i < Inventory().GetSlotCount(); ++i) {
      const hom::InventoryEntry* entry = Inventory().GetSlot(i)->GetEntry();
      names.push_back(entry ? entry->item->Name : "-");
    }
    return names;
  }

  hom::HOMSysOpt options_;
  std::unique_ptr<hom::ItemData> table_;
  FakeTriggerEvents triggers_;
  LogCapture log_;
  std::unique_ptr<ui::UIWidget> panel_;
  ui::UIWidget* left_ = nullptr;
  ui::UIWidget* right_ = nullptr;
  std::unique_ptr<HOMInventory> inventory_;
};

// One Add may take a multi-part item past its MaxQuantity; the entry counts as complete then (not
// only at the exact count), and only the next Add is refused.
TEST_F(HOMInventoryTest, AnAddMayOvershootTheLimitOnceAndTheOvershotEntryIsComplete) {
  HOMInventory& inventory = Inventory();
  ASSERT_TRUE(inventory.Add("gear", Arrival::kArrived, 1));
  EXPECT_FALSE(inventory.IsEntryComplete(0));
  EXPECT_TRUE(triggers_.fired.empty());
  ASSERT_TRUE(inventory.Add("GEAR", Arrival::kArrived, 3));
  EXPECT_EQ(inventory.GetCount("gear"), 4);
  EXPECT_TRUE(inventory.IsEntryComplete(0));
  EXPECT_TRUE(inventory.HasItem("gear", HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kComplete));
  EXPECT_EQ(triggers_.fired, std::vector<std::string>{"invitem:gear"});
  EXPECT_FALSE(inventory.CanAdd("gear"));

  EXPECT_FALSE(inventory.Add("gear", Arrival::kArrived, 1));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to add new Item gear. Already full!"));
  EXPECT_EQ(inventory.GetCount("gear"), 4);

  EXPECT_FALSE(inventory.Add("ghost", Arrival::kArrived, 1));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to add new Item ghost. Does not exist in data!"));
  EXPECT_EQ(inventory.GetEntryCount(), 1);
}

// What a slot shows of an entry: units on the cursor and in flight are not shown; a stack shows
// its count, a multi-part item its parts of the whole with the refusing cursor until complete.
TEST_F(HOMInventoryTest, SlotsShowTheUnitsNotHeldNorFlying) {
  HOMInventory& inventory = Inventory();
  const struct {
    const char* item;
    int count;
    bool held;
    Arrival arrival;
    const char* quantity;  // null: the slot shows nothing
    const char* cursor;    // null: the script constants' default, not looked at
  } cases[] = {
      {"coins", 1, true, Arrival::kArrived, nullptr, ""},
      {"coins", 3, true, Arrival::kArrived, "2", nullptr},
      {"coins", 3, false, Arrival::kArrived, "3", nullptr},
      {"coins", 3, false, Arrival::kFlying, "2", nullptr},
      {"map", 2, false, Arrival::kArrived, "2/4", "no"},
      {"map", 4, false, Arrival::kArrived, "4/4", "ok"},
      {"key", 1, true, Arrival::kArrived, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.count << (c.held ? " held" : ""));
    inventory.Clear(HOMInventory::SlotDisposal::kKeep);
    ASSERT_TRUE(inventory.Add(c.item, c.arrival, c.count));
    inventory.FindEntry(c.item)->held = c.held;
    inventory.Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
    const HOMInventorySlot& slot = *inventory.GetSlot(0);
    ASSERT_EQ(slot.GetEntry(), inventory.FindEntry(c.item));
    EXPECT_EQ(slot.GetQuantityWidget()->GetText(), c.quantity ? c.quantity : "");
    const std::string icon = StillImage(*slot.GetIconWidget());
    EXPECT_EQ(icon.empty(), c.quantity == nullptr) << icon;
    if (c.quantity) {
      EXPECT_NE(icon.find(c.item), std::string::npos) << icon;
    }
    if (c.cursor) {
      EXPECT_EQ(slot.GetSlotWidget()->GetCursor(), c.cursor);
    }
  }
  inventory.Clear(HOMInventory::SlotDisposal::kKeep);
  inventory.Add("map", Arrival::kArrived, 2);
  EXPECT_FALSE(inventory.HasItem("map", HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kComplete));
  EXPECT_TRUE(inventory.HasItem("map", HOMInventory::UnitCheck::kAtLeastOne, HOMInventory::CompleteCheck::kAny));
}

// A flying unit lands with AdjustPending and shows from then on.
TEST_F(HOMInventoryTest, AFlyingUnitShowsOnceItLands) {
  HOMInventory& inventory = Inventory();
  inventory.Add("key", Arrival::kFlying, 1);
  EXPECT_EQ(inventory.GetSlot(0)->GetEntry(), inventory.FindEntry("key"));
  EXPECT_EQ(StillImage(*inventory.GetSlot(0)->GetIconWidget()), "");
  EXPECT_EQ(inventory.PickEntry(Vec2(0.0f, 0.0f)), nullptr);
  inventory.AdjustPending("key", HOMInventory::PendingChange::kArrive, Units::kOne);
  EXPECT_EQ(inventory.FindEntry("key")->pending, 0);
  EXPECT_NE(StillImage(*inventory.GetSlot(0)->GetIconWidget()), "");
}

// The unit taken onto the cursor is not shown and cannot be picked until it is released; a new
// flight starts only while a unit is left in the slot.
TEST_F(HOMInventoryTest, AHeldUnitIsNeitherShownNorPickedUntilReleased) {
  HOMInventory& inventory = Inventory();
  ui::UIWidget& icon = *panel_->FindWidget("inv_slot1_icon");
  icon.SetAbsolutePos(Vec2(100.0f, 50.0f));
  icon.SetSize(Vec2(40.0f, 40.0f));
  ui::UIWidget& slotWidget = *panel_->FindWidget("inv_slot1");
  slotWidget.SetAbsolutePos(Vec2(96.0f, 46.0f));
  slotWidget.SetSize(Vec2(48.0f, 48.0f));
  inventory.Add("key", Arrival::kArrived, 1);
  hom::InventoryEntry* key = inventory.FindEntry("key");
  EXPECT_EQ(inventory.PickEntry(Vec2(120.0f, 70.0f)), key);
  EXPECT_EQ(inventory.PickEntry(Vec2(10.0f, 10.0f)), nullptr);
  EXPECT_EQ(inventory.GetEntrySlotWidget(key), &slotWidget);
  Vec2 position;
  Vec2 size;
  ASSERT_TRUE(inventory.GetItemSlotPosition(position, key->item, hom::IconAnchor::kCentre, &size));
  EXPECT_EQ(position, Vec2(120.0f, 70.0f));
  EXPECT_EQ(size, Vec2(48.0f, 48.0f));

  key->held = true;
  inventory.AdjustPending("key", HOMInventory::PendingChange::kDepart, Units::kOne);
  EXPECT_EQ(key->pending, 0);
  EXPECT_EQ(StillImage(icon), "");
  EXPECT_EQ(inventory.PickEntry(Vec2(120.0f, 70.0f)), nullptr);
  EXPECT_TRUE(inventory.ReleaseHeld("key"));
  EXPECT_EQ(StillImage(icon), "icon_key_lg");
  inventory.AdjustPending("key", HOMInventory::PendingChange::kDepart, Units::kOne);
  EXPECT_EQ(key->pending, 1);
  EXPECT_FALSE(inventory.ReleaseHeld("ghost"));
}

TEST_F(HOMInventoryTest, AReusableItemLosesItsUnitOnTheLastUseOrAtOnceWhenForced) {
  HOMInventory& inventory = Inventory();
  inventory.Add("rope", Arrival::kArrived, 1);
  EXPECT_FALSE(inventory.Remove("rope", Units::kOne, Reuse::kCounted));
  EXPECT_FALSE(inventory.Remove("rope", Units::kOne, Reuse::kCounted));
  EXPECT_EQ(inventory.GetCount("rope"), 1);
  EXPECT_TRUE(inventory.Remove("rope", Units::kOne, Reuse::kCounted));
  EXPECT_EQ(inventory.GetCount("rope"), 0);
  EXPECT_EQ(inventory.FindEntry("rope")->uses, 0);

  inventory.Clear(HOMInventory::SlotDisposal::kKeep);
  inventory.Add("rope", Arrival::kArrived, 1);
  EXPECT_TRUE(inventory.Remove("rope", Units::kOne, Reuse::kForced));
  EXPECT_EQ(inventory.GetCount("rope"), 0);
}

// A stack loses one unit at a time, or all of them; any other item all at once.
TEST_F(HOMInventoryTest, RemoveTakesOneUnitOfAStackOrAll) {
  HOMInventory& inventory = Inventory();
  inventory.Add("coins", Arrival::kArrived, 3);
  EXPECT_FALSE(inventory.Remove("coins", Units::kOne, Reuse::kCounted));
  EXPECT_EQ(inventory.GetCount("coins"), 2);
  EXPECT_TRUE(inventory.Remove("coins", Units::kAll, Reuse::kCounted));
  EXPECT_EQ(inventory.GetCount("coins"), 0);
  // The entry stays at count 0; removing more still answers true.
  EXPECT_EQ(inventory.GetEntryCount(), 1);
  EXPECT_TRUE(inventory.Remove("coins", Units::kOne, Reuse::kCounted));
  EXPECT_FALSE(inventory.Remove("ghost", Units::kOne, Reuse::kCounted));
}

TEST_F(HOMInventoryTest, ATentativeRemovalIsUndoneBySavingUnlessARemoveConfirmedIt) {
  HOMInventory& inventory = Inventory();
  inventory.Add("coins", Arrival::kArrived, 3);
  inventory.Add("key", Arrival::kArrived, 1);
  EXPECT_FALSE(inventory.RemoveTentatively("coins", Units::kOne));
  EXPECT_TRUE(inventory.RemoveTentatively("key", Units::kOne));
  EXPECT_EQ(inventory.GetCount("coins"), 2);
  EXPECT_EQ(inventory.GetCount("key"), 0);
  // The plain Remove confirms the coin taken; it takes no second one.
  EXPECT_TRUE(inventory.Remove("coins", Units::kOne, Reuse::kCounted));
  EXPECT_EQ(inventory.GetCount("coins"), 2);

  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(inventory.Save(file));
  EXPECT_EQ(inventory.GetCount("coins"), 2);
  EXPECT_EQ(inventory.GetCount("key"), 1);
  vfs::FileData data;
  FillFileData(data, WrittenBytes(file));
  HOMInventory loaded;
  ASSERT_TRUE(loaded.Load(data));
  EXPECT_EQ(loaded.GetCount("coins"), 2);
  EXPECT_EQ(loaded.GetCount("key"), 1);
}

// The profile data's inventory is the current one while it is in place; the default serves
// otherwise, and the run's end empties it.
TEST_F(HOMInventoryTest, InstanceIsTheProfileModesInventoryElseTheDefault) {
  HOMInventory& fallback = HOMInventory::Instance();
  fallback.Add("key", Arrival::kArrived, 1);
  HOMInventory mode;
  HOMInventory::SetCurrent(&mode);
  EXPECT_EQ(&HOMInventory::Instance(), &mode);
  EXPECT_EQ(HOMInventory::Instance().GetCount("key"), 0);
  HOMInventory::SetCurrent(nullptr);
  EXPECT_EQ(&HOMInventory::Instance(), &fallback);
  EXPECT_EQ(HOMInventory::Instance().GetCount("key"), 1);
  HOMInventory::SetCurrent(&mode);
  HOMInventory::ResetProcessState();
  EXPECT_EQ(&HOMInventory::Instance(), &fallback);
  EXPECT_EQ(fallback.GetEntryCount(), 0);
  // A mode's inventory deleted while current leaves the default current.
  auto doomed = std::make_unique<HOMInventory>();
  HOMInventory::SetCurrent(doomed.get());
  doomed.reset();
  EXPECT_EQ(&HOMInventory::Instance(), &fallback);
}

TEST_F(HOMInventoryTest, WhileLockedNothingIsAddedOrRemoved) {
  HOMInventory& inventory = Inventory();
  inventory.Add("key", Arrival::kArrived, 1);
  HOMInventory::SetLocked(true);
  EXPECT_FALSE(inventory.CanAdd("gear"));
  EXPECT_FALSE(inventory.Add("gear", Arrival::kArrived, 1));
  EXPECT_FALSE(inventory.Remove("key", Units::kAll, Reuse::kForced));
  EXPECT_FALSE(inventory.RemoveTentatively("key", Units::kAll));
  EXPECT_EQ(inventory.GetEntryCount(), 1);
  EXPECT_EQ(inventory.GetCount("key"), 1);
  HOMInventory::SetLocked(false);
  EXPECT_TRUE(inventory.CanAdd("gear"));
}

// Seven entries over five slots: each addition brings the newest onto the last page.
TEST_F(HOMInventoryTest, PagingKeepsTheLastPageFullAndScrollsToTheNewestItem) {
  HOMInventory& inventory = Inventory();
  ASSERT_EQ(inventory.GetSlotCount(), 5);
  for (const char* name : {"a1", "a2", "a3", "a4", "a5", "a6", "a7"}) inventory.Add(name, Arrival::kArrived, 1);
  EXPECT_EQ(inventory.GetPageOffset(), 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a3", "a4", "a5", "a6", "a7"}));
  EXPECT_FALSE(right_->IsVisible());
  EXPECT_TRUE(left_->IsVisible());
  inventory.PageForward();
  EXPECT_EQ(inventory.GetPageOffset(), 2);

  std::vector<std::string> shownEvents;
  inventory.itemShown.SetListener(
      &shownEvents,
      [](const hom::ItemInfo* item, void* listener, void*) {
        static_cast<std::vector<std::string>*>(listener)->push_back(item->Name);
      },
      nullptr);
  left_->FireEvent(ui::UIWidget::kEventLmbRelease);
  left_->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(inventory.GetPageOffset(), 0);
  EXPECT_FALSE(left_->IsVisible());
  EXPECT_TRUE(right_->IsVisible());
  EXPECT_EQ(shownEvents, (std::vector<std::string>{"a2", "a3", "a4", "a5", "a6", "a1", "a2", "a3", "a4", "a5"}));
  inventory.PageBack();
  EXPECT_EQ(inventory.GetPageOffset(), 0);

  inventory.Add("a8", Arrival::kArrived, 1);
  EXPECT_EQ(inventory.GetPageOffset(), 3);
  EXPECT_EQ(Shown().back(), "a8");

  // An emptied entry leaves the pages at the next refresh.
  inventory.Remove("a8", Units::kAll, Reuse::kCounted);
  EXPECT_TRUE(inventory.IsDirty());
  inventory.Update(0.0f);
  EXPECT_EQ(inventory.GetPageOffset(), 2);
  EXPECT_EQ(Shown().back(), "a7");

  // Hidden contents show no item and no arrow.
  inventory.SetContentsShown(false);
  inventory.Update(0.0f);
  EXPECT_EQ(StillImage(*inventory.GetSlot(0)->GetIconWidget()), "");
  EXPECT_FALSE(left_->IsVisible());
  inventory.SetContentsShown(true);
}

TEST_F(HOMInventoryTest, AddingAndRemovingTellTheListenersAndRemovingSavesFromLevelFour) {
  ScopedKeywordStore store;
  HOMInventory& inventory = Inventory();
  std::vector<std::string> events;
  inventory.itemAdded.SetListener(
      &events,
      [](const hom::ItemInfo* item, void* listener, void*) {
        static_cast<std::vector<std::string>*>(listener)->push_back("added " + item->Name);
      },
      nullptr);
  inventory.itemRemoved.SetListener(
      &events,
      [](const hom::ItemInfo* item, void* listener, void*) {
        static_cast<std::vector<std::string>*>(listener)->push_back("removed " + item->Name);
      },
      nullptr);
  inventory.Add("coins", Arrival::kArrived, 3);
  const int saves = store.SaveCount();
  store.Hooks().autosaveLevel = 3;
  inventory.Remove("coins", Units::kOne, Reuse::kCounted);
  EXPECT_EQ(store.SaveCount(), saves);
  store.Hooks().autosaveLevel = 4;
  inventory.Remove("coins", Units::kOne, Reuse::kCounted);
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_EQ(events, (std::vector<std::string>{"added coins", "removed coins", "removed coins"}));
}

// The slot widgets are counted once per process; a slot whose widget is missing skips it.
TEST_F(HOMInventoryTest, SlotWidgetsAreFoundByNumberAndCountedOnce) {
  EXPECT_EQ(HOMInventory::CountSlotWidgets(panel_.get()), 5);
  Add<ui::UIWidget>("inv_slot6");
  EXPECT_EQ(HOMInventory::CountSlotWidgets(panel_.get()), 5);
  EXPECT_EQ(HOMInventory::CountSlotWidgets(nullptr), 0);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));

  HOMInventory& inventory = Inventory();
  ASSERT_EQ(inventory.GetSlotCount(), 5);
  const HOMInventorySlot& third = *inventory.GetSlot(2);
  EXPECT_EQ(third.GetSlotWidget(), panel_->FindWidget("inv_slot3"));
  EXPECT_EQ(third.GetIconWidget(), panel_->FindWidget("inv_slot3_icon"));
  EXPECT_EQ(third.GetQuantityWidget(), nullptr);
  EXPECT_TRUE(third.OwnsWidget(panel_->FindWidget("inv_slot3_icon")));
  EXPECT_FALSE(third.OwnsWidget(panel_->FindWidget("inv_slot2_icon")));
  for (const char* name : {"a1", "a2", "a3"}) inventory.Add(name, Arrival::kArrived, 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a1", "a2", "a3", "-", "-"}));

  // A panel set up again with a given count starts at the same page offset.
  inventory.Setup(panel_.get(), 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(right_->IsVisible());
  inventory.Setup(nullptr, 0);
  EXPECT_EQ(inventory.GetSlotCount(), 0);
}

// A video icon widget plays video items' icons, a biped one biped items' animations; each shows
// any other item as its still image.
TEST_F(HOMInventoryTest, SetIconPicksTheVideoTheAnimationOrTheStillImageByTheItemsIconType) {
  FakeVideoPlayerHost videos;
  HOMInventory& inventory = Inventory();
  inventory.Add("film", Arrival::kArrived, 1);
  inventory.Add("dancer", Arrival::kArrived, 1);
  inventory.Add("key", Arrival::kArrived, 1);
  ui::UIVideoWidget video(nullptr, "video");
  ui::UIBipedWidget biped(nullptr, "biped");
  const struct {
    int slot;
    const char* video;
    const char* biped;
  } cases[] = {{0, "icon_film_lg", ""}, {1, "", "icon_dancer_lg"}, {2, "", ""}};
  for (const auto& c : cases) {
    HOMInventorySlot& slot = *inventory.GetSlot(c.slot);
    SCOPED_TRACE(slot.GetEntry()->item->Name);
    const std::string icon = "icon_" + slot.GetEntry()->item->Name + "_lg";
    slot.SetIcon(&video, icon);
    slot.SetIcon(&biped, icon);
    EXPECT_EQ(video.GetVideoName(0), c.video);
    EXPECT_EQ(biped.GetInstance().GetAnimationName(), c.biped);
    EXPECT_EQ(StillImage(video).empty(), *c.video != '\0');
    EXPECT_EQ(StillImage(biped).empty(), *c.biped != '\0');
  }
  // The playing video is not made again for the same name.
  HOMInventorySlot& film = *inventory.GetSlot(0);
  film.SetIcon(&video, "icon_film_lg");
  const size_t asked = videos.asked.size();
  film.SetIcon(&video, "ICON_FILM_LG");
  EXPECT_EQ(videos.asked.size(), asked);
  EXPECT_TRUE(video.IsLooping());
}

TEST_F(HOMInventoryTest, TheRecordRoundTripsWithFixedSizeEntries) {
  HOMInventory& inventory = Inventory();
  inventory.Add("coins", Arrival::kArrived, 3);
  inventory.Add("rope", Arrival::kArrived, 1);
  inventory.Remove("rope", Units::kOne, Reuse::kCounted);
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(inventory.Save(file));
  const std::string bytes = WrittenBytes(file);
  EXPECT_EQ(bytes, RecordBytes(HOMInventory::kRecordTag, {{"coins", 3, 0, 0}, {"rope", 1, 1, 0}}));
  EXPECT_EQ(bytes.size(), 8u + 2u * 262u);

  vfs::FileData data;
  FillFileData(data, bytes);
  HOMInventory loaded;
  ASSERT_TRUE(loaded.Load(data));
  ASSERT_EQ(loaded.GetEntryCount(), 2);
  EXPECT_EQ(loaded.GetCount("coins"), 3);
  EXPECT_EQ(loaded.FindEntry("rope")->uses, 1);
}

// Loading drops names the table no longer holds, reads a name filling its whole field, and
// refuses foreign and short records.
TEST_F(HOMInventoryTest, LoadingDropsUnknownNamesAndRefusesForeignOrShortRecords) {
  HOMInventory inventory;
  vfs::FileData data;
  FillFileData(data, RecordBytes(HOMInventory::kRecordTag,
                         {{"ghost", 1, 0, 0}, {kFullFieldName, 2, 0, 1}, {"key", 1, 0, 0}}));
  ASSERT_TRUE(inventory.Load(data));
  ASSERT_EQ(inventory.GetEntryCount(), 2);
  EXPECT_EQ(inventory.GetCount(kFullFieldName), 2);
  EXPECT_TRUE(inventory.FindEntry(kFullFieldName)->hasReservedSlot);
  EXPECT_EQ(inventory.GetEntry(1)->item->Name, "key");

  const std::string foreign = RecordBytes(0x12345678, {{"gear", 1, 0, 0}});
  const std::string full = RecordBytes(HOMInventory::kRecordTag, {{"gear", 1, 0, 0}});
  // Cut in the tag, in the name field and in the flag: the reader ends up at the end.
  for (const std::string& bytes : {full.substr(0, 3), full.substr(0, 100), full.substr(0, full.size() - 2)}) {
    SCOPED_TRACE(bytes.size());
    vfs::FileData shortData;
    FillFileData(shortData, bytes);
    HOMInventory target;
    EXPECT_FALSE(target.Load(shortData));
    EXPECT_EQ(shortData.Remaining(), 0u);
  }
  vfs::FileData foreignData;
  FillFileData(foreignData, foreign);
  EXPECT_FALSE(inventory.Load(foreignData));
  EXPECT_EQ(inventory.GetEntryCount(), 2);
}

// A use count outside 0 to the item's reuse quantity marks the record damaged: the save store
// then turns to its backup rather than keeping a count that overflows on the next use.
TEST_F(HOMInventoryTest, AUseCountOutsideTheReuseQuantityRefusesTheRecordWithALogLine) {
  const struct {
    int32_t uses;
    bool loads;
  } cases[] = {{INT32_MAX, false}, {INT32_MIN, false}, {-1, false}, {4, false}, {0, true}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uses);
    LogCapture log;
    vfs::FileData data;
    FillFileData(data, RecordBytes(HOMInventory::kRecordTag, {{"key", 1, 0, 0}, {"rope", 1, c.uses, 0}}));
    HOMInventory inventory;
    EXPECT_EQ(inventory.Load(data), c.loads);
    EXPECT_EQ(log.Count(MSG_BADDATA, "Inventory entry rope: use count " + std::to_string(c.uses) +
                                         " lies outside 0-3; record damaged"),
              c.loads ? 0 : 1);
    if (!c.loads) continue;
    // A counted use of a loaded entry stays within the quantity: the last one takes the unit.
    const bool gone = inventory.Remove("rope", Units::kOne, Reuse::kCounted);
    EXPECT_EQ(gone, c.uses + 1 >= 3);
  }
}

// A name past the field is cut at 249 bytes, before a character it would split, with a warning.
TEST_F(HOMInventoryTest, ANameTooLongForItsFieldIsCutWithAWarning) {
  HOMInventory inventory;
  ASSERT_TRUE(inventory.Add(kLongName, Arrival::kArrived, 1));
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(inventory.Save(file));
  ASSERT_EQ(file.GetSize(), 8u + 262u);
  const std::string field(reinterpret_cast<const char*>(file.GetBuffer()) + 8, HOMInventory::kNameFieldSize);
  EXPECT_EQ(field, std::string(248, 'n') + std::string(2, '\0'));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, kLongName));
}

}  // namespace
