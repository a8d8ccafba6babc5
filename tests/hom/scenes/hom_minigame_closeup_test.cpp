// The close-up scene in a holder: closing by a click outside the play area unless
// "DisableClickClose", closing by the exit item, no skip and no completion of its own, and the
// release of its room's resources once its completion keyword holds.
#include "hom/scenes/hom_minigame_closeup.h"

#include <algorithm>
#include <string>

#include "hom/data/room_data.h"
#include "hom/rooms/hom_room_res_man.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/keyword_store.h"

namespace holder_test {
namespace {

using hom::ClickPhase;
using hom::HOMMinigameCloseUp;
using hom::HOMMinigameHolder;

constexpr const char* kCloseUpRecords = R"({
  { Name = "drawer", Type = "closeup", ExitItem = "door" },
  { Name = "bare", Type = "closeup", ExitItem = "door", Parameters = "DisableClickClose" },
  { Name = "two", Type = "closeup", ExitItem = "door", Param1 = "DisableClickClose", Value1 = 2 },
  { Name = "zero", Type = "closeup", ExitItem = "door", Param1 = "DisableClickClose", Value1 = 0 },
  { Name = "negative", Type = "closeup", ExitItem = "door", Param1 = "DisableClickClose", Value1 = -3 },
  { Name = "keyed", Type = "closeup", CompletionKeyword = "drawer_done" },
})";

// Close-ups opened by holders over the own room, whose only item in reach is the exit door.
class CloseUpTest : public HolderTest {
 protected:
  CloseUpTest() {
    hom::RegisterCloseUpGame(hom::HOMMinigameFactory::Instance());
    records_ = data_.Read<hom::MinigameData>(kCloseUpRecords);
    HOMMinigameHolder::UseMinigameTable(records_.get());
    FakeItem* door = own_->AddNamedItem("door");
    for (hom::HOMItem* item : own_->GetItems()) item->SetVisible(item == door);
    door->SetHomeRect(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
    door->SetActive(true);
    own_->SortItems();
  }

  // A started holder of the record whose play area leaves the corner of the door outside.
  HOMMinigameHolder& Playing(const std::string& record) {
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_TRUE(holder.Open(record));
    holder.Start();
    holder.GetMinigame()->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f));
    return holder;
  }

  const Vec2 kOnTheDoor{0.05f, 0.05f};
  const Vec2 kOutside{0.8f, 0.8f};
};

TEST_F(CloseUpTest, TheFactoryBuildsTheCloseUpAsFamilyTwo) {
  HOMMinigameHolder& holder = Playing("drawer");
  const auto* game = dynamic_cast<HOMMinigameCloseUp*>(holder.GetMinigame());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetTag(), 2);
  EXPECT_TRUE(game->IsCloseUp());
  EXPECT_TRUE(game->AllowsRoomHint());
  EXPECT_FALSE(game->TracksAchievementTime());
}

TEST_F(CloseUpTest, AClickOutsideClosesItUnlessDisableClickCloseIsAboveZeroAndTheExitItemAlwaysDoes) {
  const struct {
    const char* record;
    bool closesOutside;
  } cases[] = {{"drawer", true}, {"bare", false}, {"two", false}, {"zero", true}, {"negative", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    HOMMinigameHolder& holder = Playing(c.record);
    holder.OnClick(kOutside, ClickPhase::kRelease);
    EXPECT_EQ(holder.GetMinigame()->IsSkipRequested(), c.closesOutside);
    holder.OnClick(kOnTheDoor, ClickPhase::kRelease);
    EXPECT_TRUE(holder.GetMinigame()->IsSkipRequested());
    holders_.clear();
  }
}

// Neither the developer's skip key nor any number of frames ends it; a win asks it to close.
TEST_F(CloseUpTest, ItIsNeverSkippedNorCompletedByItselfAndAWinClosesIt) {
  options_.developer = true;
  HOMMinigameHolder& holder = Playing("drawer");
  HOMMinigameCloseUp* game = static_cast<HOMMinigameCloseUp*>(holder.GetMinigame());
  EXPECT_FALSE(game->CanInteract());
  holder.OnKeyDown(options_.GetMinigameSkipKey());
  for (int frame = 0; frame < 5; ++frame) holder.Tick(0.1f);
  EXPECT_FALSE(game->IsSkipRequested());
  EXPECT_FALSE(game->IsStopped());
  EXPECT_TRUE(std::none_of(events_.lines.begin(), events_.lines.end(),
                           [](const std::string& line) { return line.rfind("ended", 0) == 0; }));
  game->OnWin();
  EXPECT_TRUE(game->IsSkipRequested());
}

// Closing a close-up whose completion keyword holds releases its room's resources at the next
// room change; otherwise the manager's record keeps its count.
TEST_F(CloseUpTest, ClosingWithItsCompletionKeywordHeldFlushesItsRoomAtTheNextChange) {
  hom::HOMRoomResMan resources;
  hom::HOMRoomResMan::Install(&resources);
  hom::RoomInfo roomRecord;
  roomRecord.Name = "Hall";
  own_->SetInfo(&roomRecord);
  const struct {
    const char* record;
    bool keywordSet;
    int roomsSince;
  } cases[] = {{"keyed", true, hom::HOMRoomResMan::kFlushSoon}, {"keyed", false, 0}, {"drawer", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + (c.keywordSet ? " with" : " without") + " the keyword");
    ScopedKeywordStore store;
    resources.BeginRoom(*own_);
    HOMMinigameHolder& holder = Playing(c.record);
    // Set while it is open, as its items' actions would.
    if (c.keywordSet) store.Set("drawer_done");
    holder.Close();
    const hom::RoomResourceRecord* record = resources.FindRecord("Hall");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->roomsSince, c.roomsSince);
    holders_.clear();
  }
  own_->SetInfo(nullptr);
  hom::HOMRoomResMan::Install(nullptr);
}

}  // namespace
}  // namespace holder_test
