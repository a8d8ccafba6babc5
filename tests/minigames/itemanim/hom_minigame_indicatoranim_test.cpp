// The indicator item animation: the groups of "infos/indicator_anim.lua", the flagged pieces and
// the occupied waypoints that light the lamps, the lamps' show and hide actions, the busy answers
// and the bad data.
#include "minigames/itemanim/hom_minigame_indicatoranim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/room_layout_file.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameIndicatorAnim;
using IndicatorLines = std::vector<std::string>;

// Every group of the process's table (it is read once per process, so every test writes the same).
// The layout's waypoints get the numbers 1 to 4.
constexpr const char* kIndicatorAnimFile = R"(IndicatorAnim = {
  { Name = "lamps", ShowDuration = 0, HideDuration = 2.5, Item = "lamp1", WaypointSet = "1", ItemSet = "set[cup]" },
  { Name = "lamps", ShowDuration = 7, BlockAll = true, Item = "lamp2", WaypointSet = "2|3, 9", ItemSet = "s[jug|ghost]" },
  { Name = "lamps", Item = "" },
  { Name = "lamps", Item = "nolamp" },
  { Name = "lamps_near", ProximityOnly = true, Item = "lamp1", WaypointSet = "1" },
  { Name = "lamps_all", BlockAll = true, Item = "lamp1", ItemSet = "set[cup]" },
  { Name = "lamps_all", Item = "lamp2", ItemSet = "set[jug]" },
  { Name = "lamps_items", BlockItems = true, Item = "lamp1", ItemSet = "set[cup]" },
  { Name = "lamps_items", Item = "lamp2", ItemSet = "set[jug]" },
  { Name = "lamps_empty", Item = "" },
})";

// What the lamps were asked: "<lamp> <action text>".
IndicatorLines& IndicatorJournal() {
  static IndicatorLines journal;
  return journal;
}

// "show_item" and "hide_item": show or hide their lamp at once and keep running until settled.
class IndicatorLampProbe : public hom::HOMAction {
 public:
  IndicatorLampProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, bool show)
      : HOMAction(target, record, room), show_(show) {}
  void Execute() override {
    IndicatorJournal().push_back((item ? item->GetName() : std::string("room")) + " " + name);
    if (item) item->SetVisible(show_);
  }
  void OnStop() override { done = true; }

 private:
  bool show_;
};

std::unique_ptr<hom::HOMAction> CreateShowProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<IndicatorLampProbe>(target, record, room, true);
}
std::unique_ptr<hom::HOMAction> CreateHideProbe(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<IndicatorLampProbe>(target, record, room, false);
}

// A piece hit where its rectangle covers the point.
class RectPiece : public FakeItem {
 public:
  using FakeItem::FakeItem;
  bool HitTest(const Vec2& point) override {
    const Vec2 at = GetPosition(hom::Placement::kAbsolute);
    return point.x >= at.x && point.y >= at.y && point.x <= at.x + GetSize().x && point.y <= at.y + GetSize().y;
  }
};

// A mini-game whose item states the test sets; the others have none.
class IndicatorGame : public FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  bool GetItemState(HOMItem* item, uint32_t* flags) const override {
    const auto it = states.find(item);
    if (it == states.end()) return false;
    *flags = it->second;
    return true;
  }
  std::map<const HOMItem*, uint32_t> states;
};

// The room also holds the lamps "lamp1" and "lamp2" and the piece "knob" (200 × 200 pixels, a
// quarter of the screen's width); the layout "lamps" has
// waypoints 1 (0.2, 0.5) and 2 (0.5, 0.5) of type 0, 3 (0.8, 0.5) and 4 (0.5, 0.8) of type 1.
class IndicatorAnimTest : public ItemAnimRoomTest {
 protected:
  IndicatorAnimTest() {
    IndicatorJournal().clear();
    hom::RegisterIndicatorItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    hom::HOMActionFactory::Instance().Register("show_item", &CreateShowProbe, hom::HOMActionFactory::Replace::kReplace);
    hom::HOMActionFactory::Instance().Register("hide_item", &CreateHideProbe, hom::HOMActionFactory::Replace::kReplace);
    folder_.Write("infos/indicator_anim.lua", kIndicatorAnimFile);
    for (const char* name : {"lamp1", "lamp2", "knob"}) {
      const int side = std::string(name) == "knob" ? 200 : 50;
      auto item = std::make_unique<RectPiece>(&room_);
      item->Init(name, std::string(name) + ".png", 0, 500, side, side, 1, "");
      room_.AddItem(std::move(item));
    }
    RoomLayoutFile file;
    file.layout.CreateWaypoint(Vec2(0.2f, 0.5f), 0, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.5f, 0.5f), 0, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.8f, 0.5f), 1, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.5f, 0.8f), 1, 0.0f, -1, -1);
    std::filesystem::create_directories("layouts");
    EXPECT_TRUE(file.layout.Save("layouts/lamps.lua"));
    game_.LoadLayout("lamps");
    log_.Clear();
  }
  ~IndicatorAnimTest() override {
    anim_.reset();
    hom::HOMActionFactory::Instance().Reset();
    IndicatorJournal().clear();
  }

  HOMMinigameIndicatorAnim& MakeFor(const std::string& group) {
    record_.Name = group;
    anim_ = hom::HOMMinigameItemAnimFactory::Instance().Create("indicatoranim", &game_);
    anim_->Setup();
    return dynamic_cast<HOMMinigameIndicatorAnim&>(*anim_);
  }
  HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  static IndicatorLines TakeJournal() {
    IndicatorLines lines;
    lines.swap(IndicatorJournal());
    return lines;
  }
  // Ends the lamps' running actions.
  void SettleLamps() {
    for (const char* name : {"lamp1", "lamp2"}) Item(name)->SettleActions();
  }
  hom::HOMLayoutWaypoint* Waypoint(int uid) const { return game_.GetLayout()->FindWaypoint(uid); }
  // The piece counted by the game, its top-left the offset away from where it stands on the waypoint.
  void StandNear(HOMItem* piece, int uid, const Vec2& offset, uint32_t state = 1) {
    game_.states[piece] = state;
    piece->SetPosition(Waypoint(uid)->GetAlignedPos(piece->GetSize()) + offset, hom::Placement::kAbsolute);
  }

  DataFolder folder_;
  IndicatorGame game_{"lamps", &trace_, &room_, &record_};
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(IndicatorAnimTest, TheGroupTakesItsKeysFromItsFirstEntryAndResolvesItsNames) {
  HOMMinigameIndicatorAnim& anim = MakeFor("lamps");
  const hom::IndicatorAnimInfo* info = anim.GetInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_FLOAT_EQ(info->ShowDuration, 0.0f);
  EXPECT_FLOAT_EQ(info->HideDuration, 2.5f);
  EXPECT_FALSE(info->BlockAll);
  ASSERT_EQ(info->entries.size(), 3u);  // the entry without "Item" is dropped
  EXPECT_EQ(info->entries[1].waypoints, (std::vector<int>{2, 3, 9}));
  EXPECT_EQ(info->entries[1].items, (std::vector<std::string>{"jug", "ghost"}));
  // "nolamp", "ghost" and waypoint 9 are named and skipped.
  ASSERT_EQ(anim.GetIndicators().size(), 2u);
  EXPECT_EQ(anim.GetIndicators()[1].items.size(), 1u);
  EXPECT_EQ(anim.GetIndicators()[1].waypoints.size(), 2u);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Could not find item 'nolamp' for indicator anim 'lamps' !!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Could not find item 'ghost' for indicator anim 'lamps' !!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Could not find waypoint 9 for indicator anim 'lamps' !!"), 1);
  // The lamps start dark.
  EXPECT_FALSE(Item("lamp1")->IsVisible());
  EXPECT_FALSE(anim.IsFinished());
}

TEST_F(IndicatorAnimTest, AFlaggedSetPieceLightsItsLampAndFlaggingIsASet) {
  HOMMinigameIndicatorAnim& anim = MakeFor("lamps");
  HOMItem* cup = items_[0];
  EXPECT_FALSE(anim.NotifyItem(cup, 0));
  EXPECT_FALSE(anim.NotifyItem(cup, 0));
  anim.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (IndicatorLines{"lamp1 show_item[ 1.00]"}));
  EXPECT_TRUE(Item("lamp1")->IsVisible());
  SettleLamps();
  // Flagged twice, unflagged once: unflagged.
  EXPECT_FALSE(anim.HideItemAt(cup, nullptr));
  EXPECT_FALSE(anim.IsFlagged(cup));
  anim.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (IndicatorLines{"lamp1 hide_item[ 2.50]"}));
  SettleLamps();
  // ShowItem and HideItem flag by their value alike.
  const struct {
    bool show;
    int value;
    bool flagged;
  } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, true}, {false, 0, false}};
  for (const auto& c : cases) {
    EXPECT_FALSE(c.show ? anim.ShowItem(cup, c.value, 0) : anim.HideItem(cup, c.value, 0));
    EXPECT_EQ(anim.IsFlagged(cup), c.flagged);
  }
  EXPECT_FALSE(anim.MoveItemPair(cup, items_[1], 1, 0, Vec2(), Vec2(), 0, 0));
  EXPECT_TRUE(anim.IsFlagged(cup));
  EXPECT_FALSE(anim.OnItemWrong(cup, 0));
  EXPECT_FALSE(anim.IsFlagged(cup));
  anim.NotifyItem(cup, 0);
  std::vector<HOMItem*> list{cup};
  anim.SetItemList(list);
  EXPECT_FALSE(anim.IsFlagged(cup));
  EXPECT_FALSE(anim.NotifyItem(nullptr, 0));
}

TEST_F(IndicatorAnimTest, APieceStandingOnAWaypointLightsItsLamp) {
  HOMItem* knob = Item("knob");
  const struct {
    const char* group;
    Vec2 offset;
    uint32_t state;
    bool lit;
  } cases[] = {
      {"lamps", {0.03f, 0.0f}, 1, true},         // 0.0009 squared
      {"lamps", {0.0f, 0.04f}, 1, false},        // 0.0016
      {"lamps", {0.1f, 0.0f}, 1, false},         // it covers the waypoint's point, but stands off it
      {"lamps", {0.0f, 0.0f}, 0, false},         // not counted by the game
      {"lamps", {0.0f, 0.0f}, 4 | 1, false},     // ignored by the game
      {"lamps", {0.0f, 0.0f}, 8, true},
      {"lamps_near", {0.1f, 0.0f}, 1, true},     // its rectangle covers the point
      {"lamps_near", {0.2f, 0.0f}, 1, false},    // its left edge is past the point
      {"lamps_near", {0.0f, 0.0f}, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
    HOMMinigameIndicatorAnim& anim = MakeFor(c.group);
    SettleLamps();
    TakeJournal();
    StandNear(knob, 1, c.offset, c.state);
    anim.Update(0.1f);
    EXPECT_EQ(anim.GetIndicators()[0].shown, c.lit);
    EXPECT_EQ(Item("lamp1")->IsVisible(), c.lit);
    game_.states.clear();
    Item("lamp1")->SetVisible(false);
  }
}

TEST_F(IndicatorAnimTest, ALampStillPlayingIsAskedAgainOnlyWhenItsActionsHaveEnded) {
  HOMMinigameIndicatorAnim& anim = MakeFor("lamps");
  HOMItem* cup = items_[0];
  anim.NotifyItem(cup, 0);
  anim.Update(0.1f);
  anim.HideItemAt(cup, nullptr);
  for (int update = 0; update < 3; ++update) anim.Update(0.1f);
  // Still showing: its show action runs.
  EXPECT_EQ(TakeJournal(), (IndicatorLines{"lamp1 show_item[ 1.00]"}));
  SettleLamps();
  anim.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (IndicatorLines{"lamp1 hide_item[ 2.50]"}));
}

TEST_F(IndicatorAnimTest, BlockingHoldsTheGameOrTheListedPiecesWhileALampPlays) {
  HOMItem* cup = items_[0];
  HOMItem* jug = items_[1];
  {
    HOMMinigameIndicatorAnim& anim = MakeFor("lamps_all");
    EXPECT_FALSE(anim.IsBusy());
    anim.NotifyItem(jug, 0);
    anim.Update(0.1f);
    EXPECT_TRUE(anim.IsBusy());
    // Every piece, listed or not.
    EXPECT_TRUE(anim.IsItemBusy(cup, false));
    EXPECT_TRUE(anim.IsItemBusy(items_[3], false));
    SettleLamps();
    EXPECT_FALSE(anim.IsBusy());
    EXPECT_FALSE(anim.IsItemBusy(cup, false));
  }
  {
    HOMMinigameIndicatorAnim& anim = MakeFor("lamps_items");
    Item("lamp2")->SetVisible(false);
    anim.NotifyItem(jug, 0);
    anim.Update(0.1f);
    EXPECT_FALSE(anim.IsBusy());
    EXPECT_TRUE(anim.IsItemBusy(jug, false));
    EXPECT_FALSE(anim.IsItemBusy(cup, false));
    ASSERT_EQ(anim.FindIndicators(jug).size(), 1u);
    // Letting go of a lamp drops its indicator; letting go of a piece takes it out of the others.
    anim.CancelItem(Item("lamp2"), false);
    EXPECT_EQ(anim.GetIndicators().size(), 1u);
    EXPECT_FALSE(anim.IsItemBusy(jug, false));
    anim.CancelItem(cup, false);
    EXPECT_TRUE(anim.GetIndicators()[0].items.empty());
    SettleLamps();
  }
}

TEST_F(IndicatorAnimTest, WithoutItsGroupTheAnimationFinishes) {
  const struct {
    const char* group;
    const char* line;
  } cases[] = {
      {"nosuch", "Indicator anim data for minigame 'unknown' does not exist!!"},
      {"lamps_empty", "Indicator anim data for minigame 'lamps_empty' does not exist!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    log_.Clear();
    HOMMinigameIndicatorAnim& anim = MakeFor(c.group);
    EXPECT_TRUE(anim.IsFinished());
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
  }
  // A mini-game without its record: silently.
  log_.Clear();
  FakeMinigame recordless{"bare", &trace_, &room_, nullptr};
  std::unique_ptr<hom::HOMMinigameItemAnim> anim = hom::HOMMinigameItemAnimFactory::Instance().Create("indicatoranim", &recordless);
  anim->Setup();
  EXPECT_TRUE(anim->IsFinished());
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
