// Play-time groups: which member gives the group's time, which members take it, and when
// members leave.
#include "hom/rooms/hom_play_time_groups.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hom/items/hom_item_registry.h"
#include "tests/support/fake_items.h"

namespace {

using hom::HOMItem;

class HOMPlayTimeGroupsTest : public ::testing::Test {
 protected:
  FakeItem* Make(float time) {
    items_.push_back(std::make_unique<FakeItem>(nullptr));
    items_.back()->playTime = time;
    groups_.Add(items_.back().get(), "waves");
    return items_.back().get();
  }

  RecordingItemStore store_;
  std::vector<std::unique_ptr<FakeItem>> items_;
  hom::HOMPlayTimeGroups groups_;
};

TEST_F(HOMPlayTimeGroupsTest, VisibleMembersThatDriftedTakeTheFirstVisiblePlayingMembersTime) {
  FakeItem* first = Make(1.00f);
  FakeItem* close = Make(1.02f);
  FakeItem* far = Make(1.10f);
  groups_.Update(0.016f);
  EXPECT_FLOAT_EQ(first->playTime, 1.00f);
  EXPECT_FLOAT_EQ(close->playTime, 1.02f);
  EXPECT_EQ(close->playTimeSets, 0);
  EXPECT_FLOAT_EQ(far->playTime, 1.00f);

  // A hidden first member and a member with nothing playing give no time; the next one does.
  first->SetVisible(false);
  close->playing = false;
  far->playTime = 2.0f;
  FakeItem* late = Make(3.0f);
  groups_.Update(0.016f);
  EXPECT_FLOAT_EQ(first->playTime, 1.00f);
  EXPECT_FLOAT_EQ(close->playTime, 1.02f);
  EXPECT_FLOAT_EQ(late->playTime, 2.0f);

  // No time passing: nothing is set.
  late->playTime = 5.0f;
  groups_.Update(0.0f);
  EXPECT_FLOAT_EQ(late->playTime, 5.0f);
}

TEST_F(HOMPlayTimeGroupsTest, MembersJoinOnceAndLeaveWhenDestroyedOrRemoved) {
  FakeItem* a = Make(0.0f);
  groups_.Add(a, "WAVES");
  groups_.Add(a, "");
  groups_.Add(nullptr, "waves");
  FakeItem* b = Make(0.0f);
  FakeItem* c = Make(0.0f);
  EXPECT_EQ(groups_.GetItems("waves"), (std::vector<HOMItem*>{a, b, c}));

  hom::HOMItemRegistry::Instance().OnRemoved.Notify(b);
  items_.erase(items_.begin());  // destroys a
  EXPECT_EQ(groups_.GetItems("waves"), (std::vector<HOMItem*>{c}));
  EXPECT_TRUE(groups_.GetItems("other").empty());
}

}  // namespace
