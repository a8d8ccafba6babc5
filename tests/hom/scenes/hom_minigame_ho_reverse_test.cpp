// The reverse find-list game: selecting list entries, the icon at the cursor, placing items by a
// click (with the drop tolerance and the icon offset), the way back to the list on a miss, the
// hints over the places, the wins of both kinds and the warning of a UI without list clicks.
#include "hom/scenes/hom_minigame_ho_reverse.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/hom_minigame_ho_sprite_ui.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMMinigameHOReverse;

// A list UI that answers whether it offers list clicks and notes the game's calls to it.
class ReverseProbeUI : public hom::HOMMinigameUIBase {
 public:
  explicit ReverseProbeUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  bool ProvidesListClicks() const override { return listClicks; }
  bool IsEntryListed(const std::string& name) const override { return unlisted.count(name) == 0; }
  void LockButtons(bool locked) override { calls.push_back(locked ? "lock" : "unlock"); }
  void ShowEntry(const std::string& name) override { calls.push_back("show " + name); }
  void OnItemFound(hom::HOMItem* item, const std::string&) override { calls.push_back("found " + item->GetName()); }

  bool listClicks = true;
  std::set<std::string> unlisted;
  Lines calls;
};

constexpr const char* kReverseRecords = R"({
  { Name = "reverse", Type = "ho_reverse" },
  { Name = "returning", Type = "ho_reverse", Parameters = "ReturnOnFail" },
  { Name = "icons", Type = "ho_reverse", Parameters = "UseIcons" },
  { Name = "offset", Type = "ho_reverse", Parameters = "IconClickOffset" },
  { Name = "uiset", Type = "ho_reverse_uiset" },
  { Name = "hidden", Type = "ho_reverse", Parameters = "FindHidden" },
})";

// Four items to place side by side in a row on the 1000 × 500 screen (the lamp's prerequisite
// fails while the wall does not show), large icons for each, and the transitions "found_item"
// and "found_item_ui" noted in their traces.
class ReverseGameTest : public WidgetTest {
 protected:
  ReverseGameTest() {
    records_ = data_.Read<hom::MinigameData>(kReverseRecords);
    rules_ = data_.Read<hom::PrerequisiteData>(R"({ { Item = "lamp", ItemVisible = "wall" } })");
    hom::HOMItem::UsePrerequisiteTable(rules_.get());
    hom::RegisterReverseFindListGames(hom::HOMMinigameFactory::Instance());
    graphics_.AddImage("icons/large.png", 50, 50);
    float x = 0.1f;
    for (const char* name : {"cup", "coin", "key", "lamp"}) {
      hom::ItemInfo& info = Record(name);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_" + info.Name + "_lg", "icons/large.png"));
      AddItem(name, &info, Vec2(x, 0.1f));
      x += 0.2f;
    }
    hom::ItemInfo& wall = Record("wall");
    wall.IsVisible = false;
    AddItem("wall", &wall, Vec2(0.1f, 0.7f))->SetVisible(false);
    RegisterTransition("found_item", &flights_);
    RegisterTransition("found_item_ui", &returns_);
  }
  ~ReverseGameTest() override {
    if (game_) game_->SetUI(nullptr);
    game_.reset();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    hom::HOMMinigameManager::Instance().Reset();
    hom::HOMMinigameFactory::Instance().Reset();
    hom::HOMDragItem::ResetInstance();
    hom::HOMItem::UsePrerequisiteTable(nullptr);
    room_.RemoveItem(Item("vfx_hint"));
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  hom::ItemInfo& Record(const std::string& name) {
    infos_.push_back(std::make_unique<hom::ItemInfo>());
    infos_.back()->Name = name;
    infos_.back()->IsVisible = true;
    infos_.back()->IsActive = true;
    return *infos_.back();
  }
  FakeItem* AddItem(const std::string& name, const hom::ItemInfo* info, const Vec2& at) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(info);
    item->SetHomeRect(at, Vec2(0.1f, 0.1f));
    FakeItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  void RegisterTransition(const std::string& key, TransitionTrace* trace) {
    hom::HOMItemTransitionFactory::Instance().Register(
        key, [trace](hom::HOMItem* item, hom::HOMRoom* room) { return std::make_unique<ProbeTransition>(item, room, trace); },
        [trace](const hom::ItemInfo* info, hom::HOMRoom* room) {
          return std::make_unique<ProbeTransition>(info, room, trace);
        },
        hom::HOMItemTransitionFactory::Present::kReplace);
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  const hom::ItemInfo* Info(const std::string& name) { return Item(name)->GetInfo(); }
  // The game of the record built by the factory with the probe UI, its four entries started.
  HOMMinigameHOReverse& Start(const char* record = "reverse", hom::HOMMinigameUIBase* ui = nullptr) {
    std::unique_ptr<hom::HOMMinigameBase> made =
        hom::HOMMinigameFactory::Instance().Create(records_->Find(record)->Type, records_->Find(record), &room_, nullptr);
    game_.reset(static_cast<HOMMinigameHOReverse*>(made.release()));
    if (!ui) ui = &ui_;
    ui->SetMinigame(game_.get());
    game_->SetUI(ui);
    for (const char* name : {"cup", "coin", "key", "lamp"}) game_->AddItemEntry(Item(name), Info(name));
    game_->StartGame();
    ui_.calls.clear();
    return *game_;
  }
  bool Found(const std::string& name) {
    for (const auto& entry : game_->GetItemEntries()) {
      if (entry->info && entry->info->Name == name) return entry->found;
    }
    return false;
  }
  // A click at the point that picks no item.
  void ClickAt(const Vec2& point) {
    MovePointer(point);
    game_->SkipEffects();
  }

  LogCapture log_;
  // The framework's answers: the icon names and the placement tolerance.
  hom::HOMSysOpt options_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  std::vector<std::unique_ptr<hom::ItemInfo>> infos_;
  std::unique_ptr<hom::EffectData> effects_;
  hom::HOMRoom room_;
  ReverseProbeUI ui_{&room_};
  TransitionTrace flights_;
  TransitionTrace returns_;
  std::unique_ptr<HOMMinigameHOReverse> game_;
};

TEST_F(ReverseGameTest, TheItemsToPlaceStartInPlayButHidden) {
  HOMMinigameHOReverse& game = Start();
  for (const char* name : {"cup", "coin", "key", "lamp"}) {
    EXPECT_TRUE(Item(name)->IsHidden()) << name;
    EXPECT_TRUE(Item(name)->IsVisibleFlagSet()) << name;
    EXPECT_FALSE(Item(name)->IsVisible()) << name;
  }
  EXPECT_EQ(game.GetCurrentItem(), nullptr);
  EXPECT_FALSE(game.IsRoundSolved());
}

TEST_F(ReverseGameTest, AListClickSelectsTheEntryASecondDeselectsItAndAnUnknownNameClearsTheSelection) {
  HOMMinigameHOReverse& game = Start();
  EXPECT_EQ(game.SelectEntryByName("CUP"), 1);
  EXPECT_EQ(game.GetCurrentItem(), Info("cup"));
  EXPECT_EQ(game.SelectEntryByName("cup"), 1);
  EXPECT_EQ(game.GetCurrentItem(), nullptr);
  EXPECT_EQ(game.SelectEntryByName("coin"), 1);
  EXPECT_EQ(game.SelectEntryByName("key"), 1);
  EXPECT_EQ(game.GetCurrentItem(), Info("key"));
  EXPECT_EQ(game.SelectEntryByName("teapot"), 0);
  EXPECT_EQ(game.GetCurrentItem(), nullptr);
  EXPECT_EQ(ui_.calls, (Lines{"lock", "unlock", "lock", "lock", "unlock"}));
}

// Picked from an entry with a scene item the icon is that item's own picture, unless "UseIcons"
// asks for the record's large icon; it follows the cursor only while nothing else is on it.
TEST_F(ReverseGameTest, TheIconIsTheScenePictureOrWithUseIconsTheLargeIconDrawnCentredAtTheCursor) {
  HOMMinigameHOReverse& plain = Start();
  plain.SelectEntryByName("coin");
  EXPECT_TRUE(plain.IsIconFromItem());

  HOMMinigameHOReverse& icons = Start("icons");
  ASSERT_TRUE(icons.UsesIcons());
  icons.SelectEntryByName("coin");
  EXPECT_FALSE(icons.IsIconFromItem());
  EXPECT_EQ(icons.GetIcon().GetFileName(), "icons/large.png");
  graphics_.Clear();
  MovePointer(Vec2(0.5f, 0.5f));
  icons.RenderUI(Vec2(), 2.0f);
  ASSERT_EQ(DrawnTextures(), Lines{"icons/large.png"});
  // 50 × 50 pixels at twice the size, centred on the cursor at (500, 250).
  EXPECT_NEAR(icons.GetIcon().GetPosition().x, 0.45f, 1e-5f);
  EXPECT_NEAR(icons.GetIcon().GetPosition().y, 0.4f, 1e-5f);

  graphics_.Clear();
  icons.SelectEntryByName("coin");
  icons.RenderUI(Vec2(), 1.0f);
  EXPECT_TRUE(DrawnTextures().empty());
}

TEST_F(ReverseGameTest, AClickOnTheItemsPlacePlacesItAtOnceInactiveWithoutAFlight) {
  HOMMinigameHOReverse& game = Start();
  game.SelectEntryByName("coin");
  ui_.calls.clear();
  ClickAt(Vec2(0.35f, 0.15f));
  EXPECT_TRUE(Found("coin"));
  EXPECT_TRUE(Item("coin")->IsVisible());
  EXPECT_FALSE(Item("coin")->IsActive());
  EXPECT_TRUE(Item("coin")->AreKeywordsFrozen());
  EXPECT_EQ(game.GetCurrentItem(), nullptr);
  EXPECT_EQ(ui_.calls, (Lines{"found coin", "unlock"}));
  EXPECT_TRUE(flights_.lines.empty());
  EXPECT_TRUE(returns_.lines.empty());
  // The others are still to place and stay hidden.
  EXPECT_FALSE(Item("cup")->IsVisible());
  EXPECT_FALSE(Item("key")->IsVisible());
}

TEST_F(ReverseGameTest, AnItemWhosePrerequisitesFailThereIsHiddenAgainAndNothingIsPlaced) {
  HOMMinigameHOReverse& game = Start();
  game.SelectEntryByName("lamp");
  ClickAt(Vec2(0.75f, 0.15f));
  EXPECT_FALSE(Found("lamp"));
  EXPECT_TRUE(Item("lamp")->IsHidden());
  EXPECT_EQ(game.GetCurrentItem(), Info("lamp"));

  Item("wall")->SetVisible(true);
  ClickAt(Vec2(0.75f, 0.15f));
  EXPECT_TRUE(Found("lamp"));
}

// An answer of 3 (here the game's end effect being hurried) hides the item again.
TEST_F(ReverseGameTest, ARefusedClickHidesTheItemAgain) {
  HOMMinigameHOReverse& game = Start();
  game.SelectEntryByName("cup");
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  ClickAt(Vec2(0.15f, 0.15f));
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  EXPECT_FALSE(Found("cup"));
  EXPECT_TRUE(Item("cup")->IsHidden());
  Item("cup")->SetActive(false);
  ClickAt(Vec2(0.15f, 0.15f));
  EXPECT_FALSE(Found("cup"));
  EXPECT_TRUE(Item("cup")->IsHidden());
}

TEST_F(ReverseGameTest, AMissKeepsTheSelectionUnlessReturnOnFailFliesTheItemBackToTheList) {
  HOMMinigameHOReverse& keeping = Start();
  keeping.SelectEntryByName("cup");
  // On the coin's place: only the current item is tried.
  ClickAt(Vec2(0.35f, 0.15f));
  EXPECT_FALSE(Found("coin"));
  EXPECT_FALSE(Found("cup"));
  EXPECT_EQ(keeping.GetCurrentItem(), Info("cup"));
  EXPECT_TRUE(returns_.lines.empty());

  HOMMinigameHOReverse& returning = Start("returning");
  returning.SelectEntryByName("cup");
  ClickAt(Vec2(0.35f, 0.15f));
  EXPECT_EQ(returning.GetCurrentItem(), nullptr);
  EXPECT_EQ(returns_.lines, Lines{" start"});
  EXPECT_FALSE(Item("cup")->IsVisible());
}

// With the icon taken from the scene item, a drop near the item's place (its top-left corner,
// where the icon's corner lands) counts though the cursor misses the item.
TEST_F(ReverseGameTest, ADropWithinTenPixelsOfThePlaceCountsAsAHit) {
  const struct {
    const char* name;
    Vec2 offsetPixels;
    bool placed;
  } cases[] = {
      {"nine pixels up and left", Vec2(-9.0f, -9.0f), true},
      {"nine pixels left only", Vec2(-9.0f, 0.0f), true},
      {"eleven pixels up", Vec2(0.0f, -11.0f), false},
      {"eleven pixels left", Vec2(-11.0f, -1.0f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HOMMinigameHOReverse& game = Start();
    game.SelectEntryByName("cup");
    ASSERT_TRUE(game.IsIconFromItem());
    ClickAt(Vec2(0.1f + c.offsetPixels.x / 1000.0f, 0.1f + c.offsetPixels.y / 500.0f));
    EXPECT_EQ(Found("cup"), c.placed);
  }
  // With the large icon the item's own hit test alone decides.
  HOMMinigameHOReverse& icons = Start("icons");
  icons.SelectEntryByName("cup");
  ClickAt(Vec2(0.1f - 0.009f, 0.1f - 0.018f));
  EXPECT_FALSE(Found("cup"));
}

TEST_F(ReverseGameTest, IconClickOffsetMovesTheClickByTheRecordsIconOffsetInPixels) {
  for (const char* name : {"cup", "coin", "key", "lamp"}) {
    hom::ItemInfo* info = const_cast<hom::ItemInfo*>(Info(name));
    info->IconOffsetX = 100.0f;
    info->IconOffsetY = 50.0f;
  }
  // (0.25, 0.25) lies off the cup; 100 and 50 pixels back it is on it.
  HOMMinigameHOReverse& plain = Start("icons");
  plain.SelectEntryByName("cup");
  ClickAt(Vec2(0.25f, 0.25f));
  EXPECT_FALSE(Found("cup"));

  HOMMinigameHOReverse& offset = Start("offset");
  ASSERT_TRUE(offset.OffsetsIconClicks());
  offset.SelectEntryByName("cup");
  ClickAt(Vec2(0.25f, 0.25f));
  EXPECT_TRUE(Found("cup"));
}

// Without a selection the carried item is the target; with none at all every entry may take the
// click, unless the game requires a selection.
TEST_F(ReverseGameTest, WithoutASelectionAnyItemMayBePlacedUnlessTheGameRequiresOne) {
  Start();
  ClickAt(Vec2(0.55f, 0.15f));
  EXPECT_TRUE(Found("key"));

  Start("uiset");
  ClickAt(Vec2(0.55f, 0.15f));
  EXPECT_FALSE(Found("key"));
  EXPECT_TRUE(Item("key")->IsHidden());
}

TEST_F(ReverseGameTest, AHintPutsThePictureOverAPlaceTheCurrentItemsFirst) {
  // The hint picture is an effect item: its record and a plain effect kind.
  effects_ = data_.Read<hom::EffectData>(R"({ { Name = "vfx_hint", Type = "still" } })");
  hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
  hom::HOMEffectFactory::Instance().Register(
      "still", [](const hom::EffectInfo* record) { return std::make_unique<hom::HOMEffect>(record); },
      hom::HOMEffectFactory::Present::kReplace);
  HOMMinigameHOReverse& game = Start();
  ui_.unlisted = {"cup", "coin", "lamp"};
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(ui_.calls, Lines{"show key"});
  const hom::HOMItem* hint = Item("vfx_hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetTypeName(), "effect");

  ui_.unlisted.clear();
  ui_.calls.clear();
  game.SelectEntryByName("coin");
  std::unique_ptr<hom::HOMGameItem> target;
  for (int hint = 0; hint < 8; ++hint) {
    ASSERT_EQ(game.ShowHint(&target), 2);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->item, Item("coin"));
  }
  // The item in hand cannot be hinted while its prerequisites fail, and no other is tried.
  game.SelectEntryByName("lamp");
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  game.SelectEntryByName("lamp");
  ASSERT_EQ(game.GetCurrentItem(), nullptr);
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockHoverCursor);
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockHoverCursor);
  ui_.unlisted = {"cup", "coin", "key"};
  EXPECT_EQ(game.ShowHint(nullptr), 0);
}

TEST_F(ReverseGameTest, WinningPlacesEveryItemOrWithARequiredSelectionCountsTheRoundSolved) {
  HOMMinigameHOReverse& game = Start();
  game.SelectEntryByName("cup");
  game.OnWin();
  EXPECT_EQ(game.GetCurrentItem(), nullptr);
  for (const char* name : {"cup", "coin", "key"}) {
    EXPECT_TRUE(Found(name)) << name;
    EXPECT_TRUE(Item(name)->IsVisible()) << name;
  }
  EXPECT_TRUE(game.IsRoundSolved());

  HOMMinigameHOReverse& uiset = Start("uiset");
  uiset.OnWin();
  EXPECT_TRUE(uiset.IsSolved());
  EXPECT_TRUE(uiset.IsRoundSolved());
  EXPECT_FALSE(Found("cup"));
  EXPECT_TRUE(Item("cup")->IsHidden());
}

TEST_F(ReverseGameTest, AGameRequiringASelectionWarnsOfAUIWithoutListClicksAndGoesOn) {
  ui_.listClicks = false;
  HOMMinigameHOReverse& game = Start("uiset");
  EXPECT_EQ(log_.Count(MSG_WARNING,
                       "Minigame 'uiset' requires current item selection, but UI does not provide list item clicks!!"),
            1);
  EXPECT_EQ(game.SelectEntryByName("cup"), 1);
  log_.Clear();
  Start("reverse");
  ui_.listClicks = true;
  Start("uiset");
  EXPECT_EQ(log_.Count(MSG_WARNING, "requires current item selection"), 0);
}

// With "FindHidden" only the items of the item in hand are revealed around a click.
TEST_F(ReverseGameTest, FindHiddenRevealsOnlyTheTargetsItemsForAClick) {
  HOMMinigameHOReverse& game = Start("hidden");
  game.ShowHiddenItems();
  EXPECT_TRUE(Item("cup")->IsHidden());
  game.SelectEntryByName("cup");
  game.ShowHiddenItems();
  EXPECT_TRUE(Item("cup")->IsVisible());
  EXPECT_TRUE(Item("coin")->IsHidden());
  game.HideFindItems();
  EXPECT_TRUE(Item("cup")->IsHidden());
}

// The reverse list UI reports its clicks: no warning, and a click on an entry selects its item.
TEST_F(ReverseGameTest, TheReverseListUIsClicksSelectTheItemToPlace) {
  ui::UIWidget panel(nullptr, "reverse_panel");
  panel.Init("reverse_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  auto* list = new ui::UIListWidget(nullptr, "ho_list");
  list->Init("ho_list", Vec2(0.1f, 0.8f), Vec2(0.6f, 0.1f));
  for (int column = 0; column < 4; ++column) list->AddColumn(std::wstring());
  panel.AddChild(list);
  hom::HOMHOReverseUI ui(&room_, &panel);
  ui.LoadPanel();
  HOMMinigameHOReverse& game = Start("uiset", &ui);
  EXPECT_EQ(log_.Count(MSG_WARNING, "requires current item selection"), 0);
  ASSERT_EQ(game.GetCellCount(), 4);
  ui.OnEntryClicked(&game.GetCells()[1]);
  EXPECT_EQ(game.GetCurrentItem(), Info("coin"));
  ClickAt(Vec2(0.35f, 0.15f));
  EXPECT_TRUE(Found("coin"));
  EXPECT_TRUE(Item("coin")->IsVisible());
  ui.Release();
  game_->SetUI(nullptr);
  game_.reset();
}

TEST_F(ReverseGameTest, EndingUnlocksTheButtonsAndBadInputChangesNothing) {
  HOMMinigameHOReverse& game = Start();
  game.SelectEntryByName("cup");
  // An entry without a record, and one whose item left the room.
  game.AddItemEntry(nullptr, nullptr);
  hom::HOMItem* key = Item("key");
  room_.RemoveItem(key);
  ClickAt(Vec2(0.55f, 0.15f));
  EXPECT_EQ(game.SelectEntryByName(""), 0);
  game.SelectEntryByName("key");
  ClickAt(Vec2(0.55f, 0.15f));
  EXPECT_FALSE(Found("key"));
  ui_.calls.clear();
  game.EndGame();
  EXPECT_EQ(ui_.calls.back(), "unlock");
}

}  // namespace
