#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/scenes/hom_minigame_collection.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"

// A placed piece taking the mouse over its whole rectangle, whatever its picture holds.
class RectPiece : public FakeItem {
 public:
  using FakeItem::FakeItem;
  bool HitTest(const Vec2& point) override {
    const Vec2 at = GetPosition(hom::Placement::kAbsolute);
    const Vec2& size = GetSize();
    return point.x >= at.x && point.y >= at.y && point.x < at.x + size.x && point.y < at.y + size.y;
  }
};

// A collection variant matching by key: two entries match when their keys are equal, a single
// entry answers alone when its key is `singleKey`. Its deal places `pairs` pairs of "cup" (key
// 1, 2, ...) on the free waypoints, clearing the previous deal first.
class ProbeCollection : public hom::HOMMinigameCollection {
 public:
  using HOMMinigameCollection::HOMMinigameCollection;

  int GetItemCount() const override { return itemCount; }
  void Deal(bool nextRound) override {
    deals.push_back(nextRound);
    ClearLayoutItems();
    ClearEntries();
    std::vector<hom::HOMLayoutWaypoint*> free;
    GetFreeWaypoints(free);
    for (int pair = 1; pair <= pairs; ++pair) PlaceNamedItems("cup", pair, 2, free, {});
    SetNeededCount(pairs);
  }
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override {
    return b ? a->key == b->key : a->key == singleKey;
  }
  bool EndsRoundOnMatch() const override { return endsRoundOnMatch; }

  int itemCount = 0;
  int pairs = 2;
  int singleKey = -1000;
  bool endsRoundOnMatch = false;
  std::vector<bool> deals;
};

// A 1000 × 1000 room and the layout "board": eight type-0 waypoints in a row 0.1 apart along
// y = 0.5 (UID 1..8, x = 0.1 .. 0.8), two type-1 "found" slots at (0.2, 0.9) and (0.4, 0.9)
// (UID 9, 10) and one type-2 waypoint at (0.5, 0.1) (UID 11). The picture "cup" is 50 × 50
// pixels (a sprite-set entry over "items/cup.png") and has an item record; the items the layout makes are rectangle-hit fake items. The mouse rests in a
// corner.
class CollectionTest : public ::testing::Test {
 protected:
  CollectionTest() {
    for (const char* name : {"cup", "jug"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 50, 50);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
    }
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<RectPiece>(room); });
    items_ = data_.Read<hom::ItemData>(R"({ { Name = "cup" }, { Name = "jug" } })");
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("layouts/board.lua",
                "Waypoints = { { UID = 1, Pos = { 0.1, 0.5 } }, { UID = 2, Pos = { 0.2, 0.5 } },"
                "  { UID = 3, Pos = { 0.3, 0.5 } }, { UID = 4, Pos = { 0.4, 0.5 } }, { UID = 5, Pos = { 0.5, 0.5 } },"
                "  { UID = 6, Pos = { 0.6, 0.5 } }, { UID = 7, Pos = { 0.7, 0.5 } }, { UID = 8, Pos = { 0.8, 0.5 } },"
                "  { UID = 9, Pos = { 0.2, 0.9 }, Type = 1 }, { UID = 10, Pos = { 0.4, 0.9 }, Type = 1 },"
                "  { UID = 11, Pos = { 0.5, 0.1 }, Type = 2 } }");
    room_.SetPixelSize(1000, 1000);
    record_.Name = "pairs";
    record_.Layout = "board";
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  ~CollectionTest() override {
    game_.reset();
    hom::HOMInteractionManager::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // The game over the record with these parameters, set up.
  ProbeCollection& Make(const std::string& parameters) {
    if (!parameters.empty()) record_.Parameters.Parse(parameters, true);
    game_ = std::make_unique<ProbeCollection>(&room_);
    game_->Setup(&record_);
    return *game_;
  }

  // The game made and started with its deal of `pairs` pairs.
  ProbeCollection& Started(const std::string& parameters, int pairs) {
    Make(parameters);
    game_->pairs = pairs;
    game_->StartGame();
    return *game_;
  }

  hom::HOMItem* ItemOf(size_t entry) const { return game_->GetEntries().at(entry)->item.Get(); }
  std::vector<int> Uids(const std::vector<hom::HOMLayoutWaypoint*>& waypoints) const {
    std::vector<int> uids;
    for (const hom::HOMLayoutWaypoint* waypoint : waypoints) uids.push_back(waypoint->uid);
    return uids;
  }
  // The mouse over the item's centre, and a frame.
  void HoverOver(const hom::HOMItem* item, float dt = 0.01f) {
    Mouse().MouseMove(0, item ? item->GetCenter(hom::Placement::kAbsolute) : Vec2(0.999f, 0.999f));
    game_->Tick(dt);
  }

  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<ProbeCollection> game_;
};
