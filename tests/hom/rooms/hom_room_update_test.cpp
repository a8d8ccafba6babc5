// A room's update and drawing: the order of its update against one journal, what an update
// without time leaves out, the room effects (updated from the last started, an opaque one
// freezing those before it, finished ones removed, one holding back the room's own work) and how
// they are drawn with the items, and the ambience brought along to the parent room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_play_time_groups.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/story/hom_goal_manager.h"
#include "ui/input/mouse_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using Lines = std::vector<std::string>;

void Note(const std::string& line) { ProbeJournal().push_back(line); }

// A room effect whose parameters say how it behaves: "o" opaque, "h" holds the room's work,
// "d" draws the room itself, "f" finishes at its next update; its name is its parameters' first
// word ("fx[a oh]" is "a", opaque and holding).
class JournalFX : public hom::HOMRoomFX {
 public:
  explicit JournalFX(HOMRoom* room) : HOMRoomFX(room) {}
  void OnStart() override {}
  void OnRemove() override { Note(Label() + " remove"); }
  void Update(float seconds) override {
    Note(Label() + " update " + std::to_string(seconds > 0.0f));
    if (Has('f')) SetFinished();
  }
  void Render(const Vec2&, float) override { Note(Label() + " draw"); }
  bool IsTransparent() const override { return !Has('o'); }
  bool LetsRoomDrawItems() const override { return !Has('d'); }
  bool HoldsRoomWork() const override { return Has('h'); }

 private:
  std::string Label() const { return GetParams().substr(0, GetParams().find(' ')); }
  bool Has(char flag) const {
    const size_t space = GetParams().find(' ');
    return space != std::string::npos && GetParams().find(flag, space) != std::string::npos;
  }
};

// A scene item that writes its updates and draws.
class JournalItem : public FakeItem {
 public:
  using FakeItem::FakeItem;
  void Update(float seconds) override {
    Note("item " + GetName() + " update " + std::to_string(seconds > 0.0f));
    FakeItem::Update(seconds);
  }
  void Draw(const Vec2&, const Vec2&, float) override { Note("item " + GetName() + " draw"); }
};

// An ambient player that writes its updates under the name it plays and may ask to bring its
// parent room's player along.
class JournalAmbient : public hom::HOMAmbientPlayer {
 public:
  void Update(float) override { Note("ambient " + GetName() + " update"); }
  void SkipFootsteps() override { Note("ambient " + GetName() + " skips footsteps"); }
  bool UpdatesParent() const override { return updatesParent; }
  bool updatesParent = false;
};

// A goal manager over tables of the test's that writes when it is asked to look again.
class JournalGoals : public HOMGoalManager {
 public:
  JournalGoals(hom::GoalData& goals, const hom::ChapterData& chapters)
      : HOMGoalManager(goals, chapters, hom::HOMActionTriggerEvents::Instance()) {}
  void Update() override { Note("goals"); }
};

class UpdateOptions : public hom::HOMSysOpt {
 public:
  UpdateOptions(hom::GoalData& goals, const hom::ChapterData& chapters) : goals_(goals), chapters_(chapters) {}
  std::unique_ptr<hom::HOMAmbientPlayer> CreateAmbientPlayer() override { return std::make_unique<JournalAmbient>(); }
  std::unique_ptr<HOMGoalManager> CreateGoalManager() override {
    return std::make_unique<JournalGoals>(goals_, chapters_);
  }

 private:
  hom::GoalData& goals_;
  const hom::ChapterData& chapters_;
};

// A hall of 800 × 600 with a lamp over its whole floor, journal effects made by the keyword
// "fx", probe actions, and the game state's idle hooks; everything writes into the probe journal.
class HOMRoomUpdateTest : public ::testing::Test {
 protected:
  HOMRoomUpdateTest() {
    // The goal manager of an earlier test is not the journal's.
    HOMGoalManager::DestroyInstance();
    rooms_ = data_.Read<hom::RoomData>(R"({ { Name = "Hall", File = "hall.lua", Ambient = "wind" } })");
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "lamp", IsActive = true, IsVisible = true } })");
    HOMItem::UseItemTable(items_.get());
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMRoomFXFactory::Instance().Register(
        "fx", [](HOMRoom* room) { return std::make_unique<JournalFX>(room); }, hom::HOMRoomFXFactory::Present::kKeep);
    hom::RoomHooks& hooks = hom::RoomHooks::Instance();
    hooks.idleMayCount = [] { return true; };
    hooks.onIdle = [] { Note("idle"); };
    room_.SetInfo(rooms_->Find("Hall"));
    room_.SetPixelSize(800, 600);
    auto lamp = std::make_unique<JournalItem>(&room_);
    lamp->Init("lamp", "", 0, 0, 800, 600, 1, "");
    lamp_ = lamp.get();
    room_.AddItem(std::move(lamp));
  }
  ~HOMRoomUpdateTest() override {
    room_.Unload();
    HOMGoalManager::DestroyInstance();
    hom::RoomHooks::Reset();
    hom::HOMRoomFXFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    HOMItem::UseItemTable(nullptr);
    input::MouseManager::Instance().MouseMove(0, Vec2());
  }

  void Start(const std::string& request) { ASSERT_NE(room_.StartEffect(request), nullptr) << request; }
  Lines Take() {
    Lines taken;
    taken.swap(ProbeJournal());
    return taken;
  }

  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GoalData> goals_ = data_.Read<hom::GoalData>("{}");
  std::unique_ptr<hom::ChapterData> chapters_ = data_.Read<hom::ChapterData>("{}");
  UpdateOptions options_{*goals_, *chapters_};
  // The lamp's recorded changes stay with the test: an earlier test's lamp is not restored.
  RecordingItemStore store_;
  HOMRoom room_;
  HOMItem* lamp_ = nullptr;
};

TEST_F(HOMRoomUpdateTest, AnUpdateRunsItsStepsInOrderAndWithoutTimeOnlyWhatMoves) {
  room_.StartAmbient(hom::AmbientLoops::kWithout, hom::AmbientStart::kRestart);
  Start("fx[a]");
  room_.SetIdleHints(true);
  room_.OnKeywordsChanged(hom::KeywordRefresh::kLater);
  room_.RunActions("PROBE_NOW[request]", nullptr, hom::ActionTiming::kDeferred, "");
  room_.Update(HOMRoom::kIdleSeconds + 1.0f);
  EXPECT_EQ(Take(), (Lines{"goals", "a update 1", "execute request", "stop request", "item lamp update 1",
                           "ambient wind update", "idle"}));

  // Without time: no keyword refresh, request, ambience or idle count; the effect and the items
  // move by nothing.
  room_.OnKeywordsChanged(hom::KeywordRefresh::kLater);
  room_.RunActions("PROBE_NOW[later]", nullptr, hom::ActionTiming::kDeferred, "");
  room_.Update(0.0f);
  EXPECT_EQ(Take(), (Lines{"a update 0", "item lamp update 0"}));
  EXPECT_EQ(room_.GetIdleCounter().remaining, HOMRoom::kIdleSeconds);
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[later]"});
}

TEST_F(HOMRoomUpdateTest, AnItemSetAsideIsReportedAndLeavesItsPlayTimeGroup) {
  auto bell = std::make_unique<JournalItem>(&room_);
  bell->Init("bell", "", 0, 0, 100, 100, 2, "");
  HOMItem* setAside = bell.get();
  room_.AddItem(std::move(bell));
  room_.AddToPlayTimeGroup(lamp_, "chime");
  room_.AddToPlayTimeGroup(setAside, "chime");
  struct Heard {
    std::vector<HOMItem*> removed;
    static void OnRemoved(HOMItem* item, void* listener, void*) {
      static_cast<Heard*>(listener)->removed.push_back(item);
    }
  } heard;
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  // The play-time groups listen first; the test hears the event beside them.
  registry.OnRemoved.SetListener(&heard, &Heard::OnRemoved, nullptr);
  setAside->SetDeleted(true);
  room_.Update(0.1f);
  registry.OnRemoved.RemoveListener(&heard);
  EXPECT_EQ(heard.removed, std::vector<HOMItem*>{setAside});
  EXPECT_EQ(room_.GetPlayTimeGroups()->GetItems("chime"), std::vector<HOMItem*>{lamp_});
  EXPECT_EQ(room_.GetDeletedItems(), std::vector<HOMItem*>{setAside});
}

TEST_F(HOMRoomUpdateTest, MarkingTheRoomDirtyRefreshesAndSortsItsItemsAtOnceOrLeavesItToTheUpdate) {
  auto bell = std::make_unique<JournalItem>(&room_);
  bell->Init("bell", "", 0, 0, 100, 100, 9, "");
  HOMItem* back = bell.get();
  room_.AddItem(std::move(bell));
  room_.MarkDirty(hom::KeywordRefresh::kLater);
  EXPECT_TRUE(room_.IsVisibilityDirty());
  EXPECT_EQ(room_.GetItems().front(), lamp_);
  room_.MarkDirty(hom::KeywordRefresh::kNow);
  EXPECT_FALSE(room_.IsVisibilityDirty());
  EXPECT_EQ(room_.GetItems(), (std::vector<HOMItem*>{back, lamp_}));
}

// A find-list game that starts afresh: set-aside items come back, every item takes its data
// defaults again, and the items are sorted by layer.
TEST_F(HOMRoomUpdateTest, ResettingTheItemsBringsBackSetAsideItemsAtTheirDefaultsSorted) {
  auto bell = std::make_unique<JournalItem>(&room_);
  bell->Init("bell", "", 0, 0, 100, 100, 9, "");
  HOMItem* back = bell.get();
  room_.AddItem(std::move(bell));
  back->SetDeleted(true);
  room_.Update(0.1f);
  ASSERT_EQ(room_.GetDeletedItems(), std::vector<HOMItem*>{back});
  lamp_->SetHidden(true);
  const Vec2 home = lamp_->GetPosition(hom::Placement::kAbsolute);
  lamp_->SetPosition(home + Vec2(0.25f, 0.0f), hom::Placement::kAbsolute);

  room_.ResetItems();
  EXPECT_TRUE(room_.GetDeletedItems().empty());
  EXPECT_EQ(room_.GetItems(), (std::vector<HOMItem*>{back, lamp_}));
  EXPECT_FALSE(back->IsDeleted());
  EXPECT_EQ(back->GetDrawIndex(), 1);
  EXPECT_FALSE(lamp_->IsHidden());
  EXPECT_EQ(lamp_->GetPosition(hom::Placement::kAbsolute), home);
  EXPECT_FALSE(room_.IsSortPending());
}

TEST_F(HOMRoomUpdateTest, EffectsUpdateFromTheLastStartedAndAnOpaqueOneFreezesThoseBefore) {
  Start("fx[a]");
  Start("fx[b o]");
  Start("fx[c]");
  room_.Update(0.1f);
  EXPECT_EQ(Take(), (Lines{"c update 1", "b update 1", "item lamp update 1"}));

  // A finished effect goes after its removal; the one below it then updates again.
  Start("fx[d f]");
  room_.Update(0.1f);
  EXPECT_EQ(Take(), (Lines{"d update 1", "d remove", "c update 1", "b update 1", "item lamp update 1"}));
  EXPECT_TRUE(room_.HasChanged());
  EXPECT_EQ(room_.FindEffect("fx")->GetParams(), "c");
}

TEST_F(HOMRoomUpdateTest, AnEffectHoldingTheRoomsWorkKeepsItsItemsRequestsAndPointersStill) {
  input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.5f));
  room_.Update(0.1f);
  ASSERT_EQ(room_.GetPointerItem(0), lamp_);
  room_.SetIdleHints(true);
  Take();

  Start("fx[a h]");
  room_.RunActions("PROBE_NOW[request]", nullptr, hom::ActionTiming::kDeferred, "");
  room_.Update(HOMRoom::kIdleSeconds + 1.0f);
  EXPECT_EQ(Take(), Lines{"a update 1"});
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  EXPECT_EQ(room_.GetIdleCounter().remaining, HOMRoom::kIdleSeconds);

  // Below an opaque effect, a holding one is frozen and holds nothing.
  Start("fx[b o]");
  room_.Update(0.1f);
  EXPECT_EQ(Take(), (Lines{"b update 1", "execute request", "stop request", "item lamp update 1"}));
  EXPECT_EQ(room_.GetPointerItem(0), lamp_);
}

TEST_F(HOMRoomUpdateTest, EffectsAreDrawnOverTheItemsFromTheLowestOneStillSeen) {
  const struct Case {
    const char* what;
    Lines requests;
    bool lastDisabled;
    Lines drawn;
  } cases[] = {
      {"transparent effects", {"fx[a]", "fx[b]"}, false, {"item lamp draw", "a draw", "b draw"}},
      {"one drawing the room itself", {"fx[a]", "fx[b d]", "fx[c]"}, false, {"b draw", "c draw"}},
      {"an opaque one", {"fx[a]", "fx[b o]", "fx[c]"}, false, {"item lamp draw", "b draw", "c draw"}},
      {"a disabled one drawing the room", {"fx[a]", "fx[b]", "fx[c d]"}, true, {"item lamp draw", "a draw", "b draw"}},
  };
  lamp_->SetVisible(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& request : c.requests) Start(request);
    if (c.lastDisabled) room_.FindEffect("fx")->SetEnabled(false);
    room_.Render(Vec2(), 1.0f);
    EXPECT_EQ(Take(), c.drawn);
    room_.StopEffectsNamed("fx", hom::EffectEnd::kNow);
    room_.Update(0.0f);
    Take();
  }
}

TEST_F(HOMRoomUpdateTest, TheAmbienceBringsAlongAParentPlayingTheSameAmbient) {
  HOMRoom parent;
  parent.SetInfo(rooms_->Find("Hall"));
  parent.StartAmbient(hom::AmbientLoops::kWithout, hom::AmbientStart::kRestart);
  room_.SetParentRoom(&parent);
  room_.StartAmbient(hom::AmbientLoops::kWithout, hom::AmbientStart::kRestart);
  auto* own = static_cast<JournalAmbient*>(room_.GetAmbientPlayer());
  const struct Case {
    const char* what;
    bool updatesParent;
    const char* parentAmbient;
    bool parentStopped;
    Lines ambience;
  } cases[] = {
      {"asked, same ambient", true, "WIND", false,
       {"ambient wind update", "ambient WIND skips footsteps", "ambient WIND update"}},
      {"not asked", false, "wind", false, {"ambient wind update"}},
      {"another ambient", true, "rain", false, {"ambient wind update"}},
      {"the parent's stopped", true, "wind", true, {"ambient wind update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own->updatesParent = c.updatesParent;
    parent.GetAmbientPlayer()->Play(c.parentAmbient, hom::AmbientStart::kRestart);
    if (c.parentStopped) parent.StopAmbient(hom::AmbientLoops::kWithout);
    Take();
    room_.Update(0.1f);
    Lines ambience;
    for (const std::string& line : Take()) {
      if (line.rfind("ambient", 0) == 0) ambience.push_back(line);
    }
    EXPECT_EQ(ambience, c.ambience);
  }
  room_.SetParentRoom(nullptr);
  parent.Unload();
}

TEST_F(HOMRoomUpdateTest, TheAmbiencePlaysInTheGameStatesRoomAndElsewhereUntilTheFindListIsDone) {
  HOMRoom other;
  hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  const struct Case {
    const char* what;
    bool changingRooms;
    HOMRoom* stateRoom;
    bool findListDone;
    bool plays;
  } cases[] = {
      {"another room, list open", false, &other, false, true},
      {"another room, list done", false, &other, true, false},
      {"the state's room, list done", false, &room_, true, true},
      {"changing rooms", true, &room_, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.gameStateChangingRooms = [&c] { return c.changingRooms; };
    hooks.gameStateRoom = [&c] { return c.stateRoom; };
    hooks.findListDone = [&](const HOMRoom* room) { return room == &room_ && c.findListDone; };
    EXPECT_EQ(room_.CanAmbientPlay(), c.plays);
  }
}

}  // namespace
