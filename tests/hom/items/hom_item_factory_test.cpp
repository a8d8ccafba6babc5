// The item-kind factory: how a descriptor names an item and its kind, which descriptors give no item, and
// which creator a kind name finds.
#include "hom/items/hom_item_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "ui/ui_version_replacer.h"

namespace {

using hom::HOMItemFactory;
using hom::ItemDescriptor;

// A factory of its own whose sprite and background kinds are fake items telling their kind.
class HOMItemFactoryTest : public ::testing::Test {
 protected:
  // The table goes in through a static call as a raw pointer while table_ keeps the ownership, so
  // the destructor has to take it out again before the members die.
  HOMItemFactoryTest() {
    // The two rows carry opposite version conditions, so for either edition one lamp can be made
    // and the other is refused.
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "ce_lamp", Version = "ce" }, { Name = "plain_lamp", Version = "!ce" } })");
    hom::HOMItem::UseItemTable(table_.get());
    factory_.Register("sprite", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "sprite"); });
    factory_.Register("bgscene", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "bgscene"); });
  }
  ~HOMItemFactoryTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    // The replacer is a single instance that outlives the fixture, and a test here adds "ce" to
    // it; the tags are set again so that this does not reach the next test.
    UIVersionReplacer::Instance().AddTag("", true);
  }

  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  HOMItemFactory factory_;
  hom::HOMRoom room_;
};

// The kind runs from the first "[" to the last "]", so "a[b]c[d]" gives the name "a" and the kind
// "b]c[d". A bracket pair also wins over a prefix: "$hall" is a bgscene called "hall", but
// "$x[bgscene]" keeps its "$" in the name.
TEST_F(HOMItemFactoryTest, ADescriptorNamesTheItemItsKindAndItsParameters) {
  const struct {
    const char* descriptor;
    const char* name;
    const char* kind;
    const char* params;
    const char* made;
  } cases[] = {
      {"door[sprite]", "door", "sprite", "", "sprite"},
      {"door[bgscene:hall]", "door", "bgscene", "hall", "bgscene"},
      // A colon at the start of the kind is part of it; no such kind exists.
      {"door[:x]", "door", ":x", "", "sprite"},
      {"$hall", "hall", "bgscene", "", "bgscene"},
      {"#lamp", "lamp", "sprite", "", "sprite"},
      // A bracket at the very start is no kind.
      {"[x]lamp", "[x]lamp", "sprite", "", "sprite"},
      {"lamp[SPRITE]", "lamp", "SPRITE", "", "sprite"},
      {"a[b]c[d]", "a", "b]c[d", "", "sprite"},
      {"$x[bgscene]", "$x", "bgscene", "", "bgscene"},
      {"lamp[", "lamp[", "sprite", "", "sprite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    ItemDescriptor descriptor;
    std::unique_ptr<hom::HOMItem> item = factory_.CreateItem(c.descriptor, &room_, &descriptor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(descriptor.name, c.name);
    // The descriptor keeps the kind as written, even one no creator has, while c.made tells which
    // creator really ran: ":x" stays ":x" but yields a sprite.
    EXPECT_EQ(descriptor.kind, c.kind);
    EXPECT_EQ(descriptor.params, c.params);
    EXPECT_EQ(item->GetTypeName(), c.made);
    EXPECT_EQ(item->GetRoom(), &room_);
  }
}

TEST_F(HOMItemFactoryTest, EmptyDescriptorsListedNamesAndOtherEditionsGiveNoItem) {
  ItemDescriptor descriptor;
  EXPECT_EQ(factory_.CreateItem("", &room_, &descriptor), nullptr);

  hom::ItemListInfo list;
  list.Entries.resize(1);
  list.Entries[0].Item = "vase";
  room_.SelectItemList(&list);
  // The list names "vase", which is enough to refuse it even with a valid kind; "jar" is on no
  // list and is made.
  EXPECT_EQ(factory_.CreateItem("vase[sprite]", &room_, &descriptor), nullptr);
  EXPECT_NE(factory_.CreateItem("jar[sprite]", &room_, &descriptor), nullptr);

  UIVersionReplacer::Instance().AddTag("", true);
  EXPECT_EQ(factory_.CreateItem("ce_lamp", &room_, &descriptor), nullptr);
  EXPECT_NE(factory_.CreateItem("plain_lamp", &room_, &descriptor), nullptr);
  UIVersionReplacer::Instance().AddTag("ce", true);
  EXPECT_NE(factory_.CreateItem("ce_lamp", &room_, &descriptor), nullptr);
  // The "#" is stripped before the name is looked up in the table, so the "!ce" condition of
  // plain_lamp still applies.
  EXPECT_EQ(factory_.CreateItem("#plain_lamp", &room_, &descriptor), nullptr);
}

// Kind names are compared without case, both when registering and when looking up: "SPRITE" counts
// as a second "sprite" and is dropped, and "Snow" finds "snow".
TEST_F(HOMItemFactoryTest, TheFirstCreatorOfAKindStaysAndArgumentsReachTheirCreator) {
  factory_.Register("SPRITE", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "second"); });
  // This form of Register stores an argument beside the creator; the fake item reports it as its
  // type name, which shows that it was passed on.
  factory_.Register("snow", "SnowVFX", [](hom::HOMRoom* room, const std::string& argument) {
    return std::make_unique<FakeItem>(room, argument);
  });
  factory_.Register("", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "nameless"); });
  // An empty std::function would throw when called, so such a kind is not registered at all.
  factory_.Register("broken", HOMItemFactory::Creator());
  EXPECT_FALSE(factory_.HasKind("broken"));
  ItemDescriptor descriptor;
  EXPECT_EQ(factory_.CreateItem("a[sprite]", &room_, &descriptor)->GetTypeName(), "sprite");
  EXPECT_EQ(factory_.CreateItem("a[Snow]", &room_, &descriptor)->GetTypeName(), "SnowVFX");
  // Without a sprite kind an unknown kind has nothing to fall back to.
  factory_.Reset();
  EXPECT_EQ(factory_.CreateItem("a[unknown]", &room_, &descriptor), nullptr);
}

}  // namespace
