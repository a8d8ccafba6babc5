// The icon and cursor names the system options give items: counted by the inventory, and the
// inventory cursors of the script constants unless the item names its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "script/script_constants.h"
#include "tests/support/data_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/fake_items.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMInventory;
using hom::HOMSysOpt;

// The default inventory holding 3 keys and an entry of no coins, with the item table to name them.
class HeldItems {
 public:
  HeldItems() : table_(data_.Read<hom::ItemData>("{ { Name = 'key', MaxQuantity = 5 }, { Name = 'coin' } }")) {
    hom::HOMItem::UseItemTable(table_.get());
    HOMInventory::Instance().Add("key", HOMInventory::Arrival::kArrived, 3);
    HOMInventory::Instance().Add("coin", HOMInventory::Arrival::kArrived, 0);
  }
  ~HeldItems() {
    HOMInventory::ResetProcessState();
    hom::HOMItem::UseItemTable(nullptr);
  }

 private:
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
};

class UncountedIcons : public HOMSysOpt {
 public:
  bool UsesInventoryCountIcons() override { return false; }
};

TEST(HOMSysOptIconsTest, CountedIconsAskTheInventoryForNegativeCounts) {
  HOMSysOpt options;
  auto held = std::make_unique<HeldItems>();
  UncountedIcons uncounted;
  const struct {
    const char* item;
    int count;
    const char* small;
    const char* large;
    const char* largeUncounted;
  } cases[] = {
      {"key", -1, "icon_key_sm_3", "icon_key_lg_3", "icon_key_lg"},
      {"gem", -1, "icon_gem_sm_1", "icon_gem_lg_1", "icon_gem_lg"},  // absent: the first icon
      {"coin", -1, "icon_coin_sm_1", "icon_coin_lg_1", "icon_coin_lg"},
      {"key", 0, "icon_key_sm", "icon_key_lg", "icon_key_lg"},
      {"key", 5, "icon_key_sm_5", "icon_key_lg_5", "icon_key_lg_5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.count);
    EXPECT_EQ(options.GetSmallIconNameCounted(c.item, c.count), c.small);
    EXPECT_EQ(options.GetIndexedIconName(c.item, c.count), c.large);
    EXPECT_EQ(uncounted.GetIndexedIconName(c.item, c.count), c.largeUncounted);
  }
  // Without an inventory an item counts as one.
  held.reset();
  EXPECT_EQ(options.GetSmallIconNameCounted("key", -1), "icon_key_sm_1");
}

// A record counts its icons only when it uses indexed icons; a scene item without a record of the
// item table shows the plain icons of its own name.
TEST(HOMSysOptIconsTest, RecordsAndItemsNameTheirIcons) {
  HOMSysOpt options;
  HeldItems held;
  UncountedIcons uncounted;
  hom::ItemInfo key;
  key.Name = "key";
  EXPECT_EQ(options.GetRecordSmallIconName(&key), "icon_key_sm");
  EXPECT_EQ(options.GetRecordLargeIconName(&key), "icon_key_lg");
  key.UseIndexedIcon = true;
  EXPECT_EQ(options.GetRecordSmallIconName(&key), "icon_key_sm_3");
  EXPECT_EQ(options.GetRecordLargeIconName(&key), "icon_key_lg_3");
  EXPECT_EQ(uncounted.GetRecordLargeIconName(&key), "icon_key_lg");
  EXPECT_EQ(options.GetRecordSmallIconName(nullptr), "");

  FakeItem lamp(nullptr);
  lamp.SetName("lamp");
  EXPECT_EQ(options.GetItemSmallIconName(&lamp), "icon_lamp_sm");
  EXPECT_EQ(options.GetItemIconName(&lamp), "icon_lamp_lg");
  // An item with a record shows the record's icons.
  lamp.UseRecord(&key);
  EXPECT_EQ(options.GetItemIconName(&lamp), "icon_key_lg_3");
  EXPECT_EQ(options.GetItemIconName(nullptr), "");
}

// The defaults are read from the constants on the first call of a run and kept;
// "ITEM_CURSOR_INV_NO" is missing and gives an empty name.
TEST(HOMSysOptIconsTest, InventoryCursorsComeFromTheConstantsOnceUnlessTheItemNamesItsOwn) {
  TempDir dir;
  ScopedWorkingFolder folder(dir.Path());
  dir.Write("infos/constants.lua",
            "Constants = {\n"
            "  { Name = 'ITEM_CURSOR_INV_OK', ValueStr = 'inv_ok' },\n"
            "  { Name = 'ITEM_CURSOR_INV_DRAG', ValueStr = 'inv_drag' },\n"
            "}\n");
  script::ScriptConstants::Instance().LoadData();
  HOMSysOpt::ForgetInventoryCursorDefaults();
  HOMSysOpt options;
  const struct {
    const char* own;
    int kind;
    const char* expected;
  } cases[] = {
      {"", 0, "inv_ok"}, {"", 1, ""},  {"", 2, "inv_drag"}, {"", 3, ""}, {"", -1, ""},
      {"hand", 0, "hand"}, {"stop", 1, "stop"}, {"drag", 2, "drag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.own << "' " << c.kind);
    hom::ItemInfo record;
    record.Cursors = {"plain", "", "", ""};
    if (c.kind >= 0 && c.kind < 3) record.Cursors[c.kind + 1] = c.own;
    EXPECT_EQ(options.GetInventoryCursorName(&record, c.kind), c.expected);
    if (*c.own == '\0') {
      EXPECT_EQ(options.GetInventoryCursorName(nullptr, c.kind), c.expected);
    }
  }

  dir.Write("infos/constants.lua", "Constants = { { Name = 'ITEM_CURSOR_INV_OK', ValueStr = 'changed' } }\n");
  script::ScriptConstants::Instance().LoadData();
  EXPECT_EQ(options.GetInventoryCursorName(nullptr, 0), "inv_ok");
  dir.Write("infos/constants.lua", "Constants = {}\n");
  script::ScriptConstants::Instance().LoadData();
  HOMSysOpt::ForgetInventoryCursorDefaults();
}

}  // namespace
