// The hint-action table's choice of a record for an item: the first record whose test on the item,
// its state and the room's other items passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"

namespace {

// A safe, a dial and a lever in a room, each with a state of the test's own; the keyword store is
// there unless a case takes it away.
class HintActionCheckTest : public DataTableTest {
 protected:
  HintActionCheckTest() {
    hom::HOMItem::UseItemTable(&items_);
    for (const char* name : {"safe", "dial", "lever"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 10, 10, 40, 40, 1, "");
      auto state = std::make_unique<FakeItemState>(*item);
      states_.push_back(state.get());
      item->AdoptItemState(std::move(state));
      room_.AddItem(std::move(item));
    }
  }
  ~HintActionCheckTest() override { hom::HOMItem::UseItemTable(nullptr); }

  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // The safe's, the dial's and the lever's states.
  FakeItemState& State(size_t index) { return *states_[index]; }

  hom::ItemData items_;
  RecordingItemStore store_;
  std::unique_ptr<ScopedKeywordStore> keywords_ = std::make_unique<ScopedKeywordStore>();
  hom::HOMRoom room_;
  std::vector<FakeItemState*> states_;
};

TEST_F(HintActionCheckTest, TheFirstPassingRecordGivesItsActionsAndItsEffectSwitch) {
  const auto table = data_.Read<hom::HintActionData>(R"({
    { Item = "safe", Actions = "first", Keyword = "opened" },
    { Item = "safe", Actions = "second", State = "open" },
    { Item = "safe", Actions = "third", State = "CLOSED", DisableHintFX = true },
    { Item = "safe", Actions = "fourth" },
  })");
  State(0).record.Name = "closed";
  bool disabled = false;
  EXPECT_EQ(table->GetHintAction(Item("safe"), &disabled), "third");
  EXPECT_TRUE(disabled);

  keywords_->Set("opened");
  EXPECT_EQ(table->GetHintAction(Item("safe"), &disabled), "first");
  EXPECT_FALSE(disabled);
  // No item, no record of its name, or no keyword store: nothing, and the switch is cleared.
  disabled = true;
  EXPECT_EQ(table->GetHintAction(nullptr, &disabled), "");
  EXPECT_FALSE(disabled);
  EXPECT_EQ(table->GetHintAction(Item("dial"), &disabled), "");
  keywords_.reset();
  EXPECT_EQ(table->GetHintAction(Item("safe"), &disabled), "");
  EXPECT_FALSE(log_.Contains(MSG_WARNING, "custom hint"));
}

TEST_F(HintActionCheckTest, EachTestOfTheItemsOwnStateMustHold) {
  const auto table = data_.Read<hom::HintActionData>(R"({
    { Item = "safe", Actions = "zero", StateVolume = 0 },
    { Item = "dial", Actions = "two", StateVolume = 2 },
    { Item = "lever", Actions = "correct", CorrectState = true, CorrectVolume = true },
  })");
  const struct {
    const char* name;
    const char* item;
    std::vector<int> volumes;
    bool correct;
    bool inCorrectVolume;
    bool passes;
  } cases[] = {
      // Volume 0 is still tested: only an item lying in a volume 0 would pass.
      {"volume 0 tested", "safe", {1, 2}, false, false, false},
      {"in volume 0", "safe", {0}, false, false, true},
      {"in volume 2", "dial", {2}, false, false, true},
      {"outside volume 2", "dial", {1}, false, false, false},
      {"correct in its volume", "lever", {}, true, true, true},
      {"correct elsewhere", "lever", {}, true, false, false},
      {"wrong in its volume", "lever", {}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeItemState& state = static_cast<FakeItemState&>(*Item(c.item)->GetItemState());
    state.volumes = c.volumes;
    state.record.IsCorrect = c.correct;
    state.inCorrectVolume = c.inCorrectVolume;
    EXPECT_EQ(table->CheckHintAction(table->Find(c.item)->actions[0].get(), Item(c.item)), c.passes);
  }
  // Without a state every state test fails.
  FakeItem stateless(&room_);
  EXPECT_FALSE(table->CheckHintAction(table->Find("dial")->actions[0].get(), &stateless));
}

TEST_F(HintActionCheckTest, OtherItemsMustBeInTheRoomInTheirStateAndVolume) {
  const auto table = data_.Read<hom::HintActionData>(R"({
    { Item = "safe", Actions = "states", ItemStates = "dial[Left], chest[open]" },
    { Item = "safe", Actions = "volumes", ItemVolumes = "Lever[3]" },
    { Item = "dial", Actions = "present", ItemStates = "safe[closed]|lever[up]" },
  })");
  State(0).record.Name = "closed";
  State(1).record.Name = "left";
  State(2).record.Name = "up";
  State(2).volumes = {3};
  const hom::HintActionGroupInfo& safe = *table->Find("safe");
  log_.Clear();
  EXPECT_FALSE(table->CheckHintAction(safe.actions[0].get(), Item("safe")));
  EXPECT_EQ(log_.Count(MSG_WARNING, "custom hint cannot find chest in the room!"), 1);
  EXPECT_EQ(FaultLines(), 1);
  EXPECT_TRUE(table->CheckHintAction(safe.actions[1].get(), Item("safe")));
  EXPECT_TRUE(table->CheckHintAction(table->Find("dial")->actions[0].get(), Item("dial")));
  State(2).record.Name = "down";
  State(2).volumes = {2};
  EXPECT_FALSE(table->CheckHintAction(safe.actions[1].get(), Item("safe")));
  EXPECT_FALSE(table->CheckHintAction(table->Find("dial")->actions[0].get(), Item("dial")));
  // An item outside a room has no other items to look at.
  FakeItem loose(nullptr);
  EXPECT_FALSE(table->CheckHintAction(safe.actions[1].get(), &loose));
}

}  // namespace
