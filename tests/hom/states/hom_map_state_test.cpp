// The map state: which map shows, the looks of its areas, the location text under the mouse,
// the camera on entering and on travelling, the back button and the input lock, and the faults
// of its data.

#include "hom/states/hom_map_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/map_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_effect.h"
#include "hom/items/hom_item_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_profile_data.h"
#include "hom/states/hom_map_camera_move.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMItem;
using hom::HOMMapState;
using hom::MapAreaInfo;
using Lines = std::vector<std::string>;

constexpr float kMapTolerance = 1e-4f;

constexpr const char* kMapRooms = R"({
  { Name = "Forest", File = "rooms/forest.lua" },
  { Name = "Harbour", File = "rooms/harbour.lua" },
  { Name = "WorldMap", File = "maps/world.lua" },
  { Name = "NightMap", File = "maps/night.lua" },
  { Name = "BrokenMap", File = "maps/missing.lua" },
})";

// The world map and, once it is night, the night map; a second default and maps of another
// subgame and another chapter that must never show.
constexpr const char* kMaps = R"({
  { Name = "world", Room = "WorldMap" },
  { Name = "spare", Room = "WorldMap" },
  { Name = "cave", Room = "NightMap", Subgame = "cave", Keywords = "always" },
  { Name = "late", Room = "NightMap", Chapter = "two", Keywords = "always" },
  { Name = "night", Room = "NightMap", Keywords = "night" },
  { Name = "broken", Room = "BrokenMap" , Keywords = "broken" },
})";

constexpr const char* kAreas = R"({
  { Name = "forest", Map = "world", Item = "forest_open", ItemLocked = "forest_locked",
    ItemCurrent = "forest_here", ItemTasks = "forest_tasks", ItemText = "forest_text",
    StartRoom = "Forest", Rooms = "Glade", ActiveText = "In the woods" },
  { Name = "harbour", Map = "World", Unlock = "ship_built", Item = "harbour_open",
    ItemLocked = "harbour_locked", ItemCurrent = "harbour_here", ItemTasks = "harbour_tasks",
    ItemText = "harbour_label", StartRoom = "Harbour", ActiveText = "The harbour",
    LockedText = "The harbour is closed" },
  { Name = "castle", Map = "world", Item = "castle_open", ItemLocked = "castle_locked" },
  { Name = "moon", Map = "night", Item = "moon_open", StartRoom = "Moon" },
})";

constexpr const char* kTasks = R"({
  { Name = "forest", ActiveKeyword = "find_axe", DoneKeyword = "axe_found" },
  { Name = "harbour", ActiveKeyword = "find_sail", DoneKeyword = "sail_found" },
})";

constexpr const char* kMapChapters = R"({
  { Name = "one" },
  { Name = "two", Keywords = "chapter_two" },
})";

// A layer of 200 × 100 reference pixels at (x, y).
std::string Layer(const std::string& name, int x, int y) {
  return "{ Name = '" + name + "', X = " + std::to_string(x) + ", Y = " + std::to_string(y) +
         ", Width = 200, Height = 100, LayerID = 2 },";
}

// The world map: each area's items lie in its own band; the harbour's text item is a sprite.
std::string WorldMapFile() {
  std::string layers = "{ Name = 'sea', X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 9 },";
  const struct {
    const char* area;
    int y;
  } bands[] = {{"forest", 0}, {"harbour", 200}, {"castle", 400}};
  for (const auto& band : bands) {
    const std::string area = band.area;
    layers += Layer(area + "_open", 0, band.y) + Layer(area + "_locked", 250, band.y) +
              Layer(area + "_here", 500, band.y) + Layer(area + "_tasks", 750, band.y);
  }
  layers += Layer("forest_text[text]", 1000, 0) + Layer("harbour_label", 1000, 200);
  return "Info = { Width = 1366, Height = 768 }\nLayers = {" + layers + "}";
}

// Every area item is active and shown until the map says otherwise, as the map's items are; the
// castle's describes itself.
std::string ItemTable() {
  std::string records = "{ Name = 'castle_open', IsActive = true, IsVisible = true, Description = 'Old walls' },";
  for (const char* area : {"forest", "harbour", "castle"}) {
    for (const char* suffix : {"_locked", "_here", "_tasks", "_text", "_label", "_open"}) {
      const std::string name = std::string(area) + suffix;
      if (name != "castle_open") records += "{ Name = '" + name + "', IsActive = true, IsVisible = true },";
    }
  }
  return "{" + records + "}";
}

// The game's answers: the areas named open are open, those named fresh are new; travels are
// kept.
class TestMapState : public HOMMapState {
 public:
  explicit TestMapState(const std::string& panel) : HOMMapState(nullptr, panel) {}
  void GoToRoom(const std::string& room) override { travels.push_back(room); }
  bool IsAreaOpen(const MapAreaInfo& area) override { return open.count(area.name) != 0; }
  bool IsAreaNew(const MapAreaInfo& area) override { return fresh.count(area.name) != 0; }

  std::set<std::string> open{"forest", "harbour", "castle", "moon"};
  std::set<std::string> fresh;
  Lines travels;
};

class HOMMapStateTest : public WidgetTest {
 protected:
  HOMMapStateTest() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    dir_.Write("ui/map.ui", "Panel = { Name = 'map', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
                            " { Name = 'back_btn', Pos = { 0.9, 0.9 }, Size = { 0.1, 0.1 } },"
                            " { Name = 'location_text', Pos = { 0.4, 0.9 }, Size = { 0.2, 0.1 } } } }");
    dir_.Write("maps/world.lua", WorldMapFile());
    dir_.Write("maps/night.lua", "Layers = {" + Layer("moon_open", 0, 0) + "}");
    rooms_ = Read<hom::RoomData>(kMapRooms);
    items_ = Read<hom::ItemData>(ItemTable());
    hom::HOMRoom::UseRoomTable(rooms_.get());
    HOMItem::UseItemTable(items_.get());
    maps_ = Read<hom::MapData>(kMaps);
    areas_ = Read<hom::MapAreaData>(kAreas);
    tasks_ = Read<hom::MapTaskData>(kTasks);
    chapters_ = Read<hom::ChapterData>(kMapChapters);
    hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
    factory.Register("sprite", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "sprite"); });
    factory.Register("text", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "text"); });
    hom::RegisterEffectItemKind(factory);
    // The glow of a new area is a plain effect.
    hom::HOMEffectFactory::Instance().Register(
        "plain", [](const hom::EffectInfo* record) { return std::make_unique<hom::HOMEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    effects_ = Read<hom::EffectData>("{ { Name = 'vfx_newarea', Type = 'plain' } }");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
    state_ = std::make_unique<TestMapState>("ui/map.ui");
    state_->SetTables({maps_.get(), areas_.get(), tasks_.get(), chapters_.get()});
  }

  ~HOMMapStateTest() override {
    state_.reset();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMInteractionManager::Instance().Reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
    hom::HOMMapCameraMoveFactory::Instance().Reset();
    HOMProfileData::Instance().Clear();
    HOMItem::UseItemTable(nullptr);
    hom::HOMRoom::UseRoomTable(nullptr);
    hom::HOMPopupManager::ResetInstance();
    HOMGameState::ResetGlobals();
    app::ResetRunState();
  }

  template <typename Table>
  std::unique_ptr<Table> Read(const std::string& lua) {
    auto table = std::make_unique<Table>();
    dir_.Write(table->Source().file, std::string(table->Source().table) + " = " + lua);
    table->Read();
    return table;
  }

  void SetCurrentRoom(const std::string& room) {
    HOMProfileData::Instance().GetCurrent()->GetCurrentMode()->currentRoom = room;
  }
  HOMItem* Item(const std::string& name) const {
    return state_->GetRoom() ? state_->GetRoom()->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
  }
  bool Shown(const std::string& name) const {
    HOMItem* item = Item(name);
    EXPECT_NE(item, nullptr) << name;
    return item && item->IsVisible();
  }
  // The looks of an area as "open locked here tasks" flags, 1 shown and 0 hidden.
  std::string Looks(const std::string& area) const {
    std::string looks;
    for (const char* suffix : {"_open", "_locked", "_here", "_tasks"}) looks += Shown(area + suffix) ? "1" : "0";
    return looks;
  }
  const HOMMapState::AreaEntry* Entry(const std::string& area) const {
    for (const HOMMapState::AreaEntry& entry : state_->GetAreaEntries()) {
      if (entry.area->name == area) return &entry;
    }
    return nullptr;
  }
  ui::UIWidget* Widget(const std::string& name) const { return state_->GetFirstPanel()->FindWidget(name); }
  std::string LocationText() const { return Widget("location_text")->GetText(); }
  // The mouse over the middle of the item.
  void Hover(const std::string& item) {
    HOMItem* target = Item(item);
    ASSERT_NE(target, nullptr) << item;
    const hom::HOMRoom& room = *state_->GetRoom();
    const Vec2 centre = target->GetPosition(hom::Placement::kAbsolute) + target->GetSize() * 0.5f;
    MovePointer((centre - room.GetPosition()) * room.GetZoom());
    state_->UpdateHover(0.0f);
  }
  std::string MapName() const { return state_->GetCurrentMap() ? state_->GetCurrentMap()->name : "(none)"; }

  ScopedKeywordStore keywords_;
  hom::HOMSysOpt options_;
  LogCapture log_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::MapData> maps_;
  std::unique_ptr<hom::MapAreaData> areas_;
  std::unique_ptr<hom::MapTaskData> tasks_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::EffectData> effects_;
  std::unique_ptr<TestMapState> state_;
};

// ---- choosing the map ----

TEST_F(HOMMapStateTest, TheFirstDefaultMapIsChosenAndEveryFurtherDefaultIsReportedAndIgnored) {
  EXPECT_EQ(state_->SelectMap(), maps_->Find("world"));
  EXPECT_TRUE(log_.Contains(
      MSG_BADDATA, "Warning!! More than one map is default (has empty Keywords)!! Ignoring entry 'spare' !!"));
  EXPECT_EQ(log_.Count("More than one map is default"), 1);
}

TEST_F(HOMMapStateTest, AMapWhoseKeywordsHoldBeatsAnEarlierDefaultButNeverOneOfAnotherModeOrChapter) {
  keywords_.Set("always");
  EXPECT_EQ(state_->SelectMap(), maps_->Find("world"));
  keywords_.Set("night");
  EXPECT_EQ(state_->SelectMap(), maps_->Find("night"));

  // In the cave mode and the second chapter, the maps of that mode and chapter come first.
  keywords_.Set("chapter_two");
  EXPECT_EQ(state_->SelectMap(), maps_->Find("late"));
  HOMProfileData::Instance().GetCurrent()->SetMode("Cave");
  EXPECT_EQ(state_->SelectMap(), maps_->Find("cave"));

  // A table of maps of other modes and chapters alone shows none of them.
  auto others = Read<hom::MapData>(R"({ { Name = "cave", Room = "NightMap", Subgame = "cave" },
                                        { Name = "late", Room = "NightMap", Chapter = "two" } })");
  state_->SetTables({others.get(), areas_.get(), tasks_.get(), chapters_.get()});
  HOMProfileData::Instance().GetCurrent()->SetMode(HOMProfileData::MainModeName());
  keywords_.Clear();
  EXPECT_EQ(state_->SelectMap(), nullptr);
  state_->SetTables({maps_.get(), areas_.get(), tasks_.get(), chapters_.get()});
}

TEST_F(HOMMapStateTest, AnUnknownMapIsReportedAndTheOldMapStays) {
  ASSERT_TRUE(state_->OnEnter());
  ASSERT_EQ(MapName(), "world");
  hom::HOMRoom* room = state_->GetRoom();
  log_.Clear();
  EXPECT_FALSE(state_->LoadMap("atlantis"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Warning: Could not load map atlantis !!"));
  EXPECT_EQ(MapName(), "world");
  EXPECT_EQ(state_->GetRoom(), room);
  EXPECT_TRUE(state_->OnExit());
}

TEST_F(HOMMapStateTest, AMapRoomThatDoesNotLoadLeavesTheMapUnshownUntilALoadSucceeds) {
  keywords_.Set("broken");
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(MapName(), "broken");
  EXPECT_EQ(state_->GetRoom(), nullptr);
  EXPECT_TRUE(state_->GetAreaEntries().empty());
  EXPECT_TRUE(state_->OnExit());

  keywords_.Clear();
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(MapName(), "world");
  ASSERT_NE(state_->GetRoom(), nullptr);
  EXPECT_EQ(state_->GetAreaEntries().size(), 3u);
  EXPECT_TRUE(state_->OnExit());
}

TEST_F(HOMMapStateTest, AnEmptyMapTableShowsNoMap) {
  auto none = Read<hom::MapData>("{}");
  state_->SetTables({none.get(), areas_.get(), tasks_.get(), chapters_.get()});
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(state_->GetCurrentMap(), nullptr);
  EXPECT_EQ(state_->GetRoom(), nullptr);
  EXPECT_EQ(log_.Count("Could not load map"), 0);
  state_->UpdateHover(0.1f);
  EXPECT_TRUE(state_->OnExit());
}

// ---- the areas ----

TEST_F(HOMMapStateTest, EachAreaShowsTheLookOfItsStateAndTheCurrentAreaIsNeverLocked) {
  SetCurrentRoom("Glade");
  keywords_.Set("find_axe, find_sail");
  state_->open.erase("forest");
  ASSERT_TRUE(state_->OnEnter());
  ASSERT_EQ(state_->GetAreaEntries().size(), 3u);
  // The forest holds the current room through its Rooms: here, not locked though not open,
  // with its open task.
  EXPECT_EQ(Looks("forest"), "0011");
  EXPECT_TRUE(Entry("forest")->current);
  EXPECT_FALSE(Entry("forest")->locked);
  // The harbour is open but its Unlock fails: locked, and its task is hidden.
  EXPECT_EQ(Looks("harbour"), "0100");
  EXPECT_TRUE(Entry("harbour")->locked);
  // The castle is open: its item shows.
  EXPECT_TRUE(Shown("castle_open"));
  EXPECT_FALSE(Shown("castle_locked"));
  EXPECT_TRUE(state_->OnExit());

  // Built and travelled elsewhere: the harbour opens and is current; the forest is locked now.
  keywords_.Set("ship_built");
  SetCurrentRoom("Harbour");
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(Looks("harbour"), "0011");
  EXPECT_EQ(Looks("forest"), "0100");
  EXPECT_TRUE(state_->OnExit());
}

// The refresh looks the current global hint up, which moves the hints' cursor past a finished
// one: a task tied to the hint now current shows.
TEST_F(HOMMapStateTest, TheRefreshMovesTheGlobalHintOnAndATaskOfTheHintNowCurrentShows) {
  std::unique_ptr<hom::GlobalHintData> hints =
      Read<hom::GlobalHintData>(R"({ { Hint = "find_key", ExcludeKeywords = "has_key" }, { Hint = "sail_out" } })");
  auto tasks = std::make_unique<hom::MapTaskData>(*hints);
  dir_.Write(tasks->Source().file,
             std::string(tasks->Source().table) + R"( = { { Name = "forest", GlobalHint = "sail_out" } })");
  tasks->Read();
  state_->SetTables({maps_.get(), areas_.get(), tasks.get(), chapters_.get()});
  state_->SetGlobalHintTable(hints.get());
  SetCurrentRoom("Glade");
  keywords_.Set("has_key");
  ASSERT_EQ(hints->GetCursor(), 0);
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(hints->GetCursor(), 1);
  EXPECT_TRUE(Shown("forest_tasks"));
  EXPECT_TRUE(state_->OnExit());
  state_->SetGlobalHintTable(nullptr);
  state_->SetTables({maps_.get(), areas_.get(), tasks_.get(), chapters_.get()});
}

TEST_F(HOMMapStateTest, WithoutACurrentRoomTheRoomTablesFirstRoomIsWhereThePlayerIs) {
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_TRUE(Entry("forest")->current);
  EXPECT_FALSE(Entry("harbour")->current);
  EXPECT_TRUE(state_->OnExit());
}

TEST_F(HOMMapStateTest, TheAreasNameGoesToItsTextItemAndAWrongKindIsReportedWhileTheAreaShows) {
  keywords_.Set("ship_built");
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(Item("forest_text")->GetImage(), "forest");
  EXPECT_NE(Item("harbour_label")->GetImage(), "harbour");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! Map item harbour_label is not a valid text item!!"));
  EXPECT_EQ(Looks("harbour"), "1000");
  EXPECT_TRUE(state_->OnExit());
}

TEST_F(HOMMapStateTest, ANewOpenAreaGlowsBehindItsItemUntilTheMapIsLeft) {
  keywords_.Set("ship_built");
  state_->fresh = {"castle", "harbour"};
  state_->open.erase("harbour");
  ASSERT_TRUE(state_->OnEnter());
  // Only the open one of the new areas glows, one layer behind its item.
  std::vector<HOMItem*> glows;
  for (HOMItem* item : state_->GetRoom()->GetItems()) {
    if (item->GetTypeName() == "effect") glows.push_back(item);
  }
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(glows[0]->GetLayer(), Item("castle_open")->GetLayer() + 1);
  EXPECT_EQ(static_cast<hom::HOMItemEffect*>(glows[0])->GetFollowedItem(), Item("castle_open"));
  EXPECT_FALSE(glows[0]->IsRemoved());
  EXPECT_TRUE(state_->OnExit());
  EXPECT_TRUE(glows[0]->IsRemoved());
}

// ---- hover ----

TEST_F(HOMMapStateTest, TheLocationTextNamesTheHoveredAreaOnceAndEmptiesOutsideEveryArea) {
  SetCurrentRoom("Harbour");
  ASSERT_TRUE(state_->OnEnter());
  Hover("forest_open");
  EXPECT_EQ(LocationText(), "In the woods");
  EXPECT_EQ(state_->GetHoveredArea(), 0);

  // Within the same area the text is not written again.
  Widget("location_text")->SetText("kept");
  Hover("forest_text");
  EXPECT_EQ(LocationText(), "kept");

  // A hidden item is not hovered: the sea beneath it is, outside every area.
  Hover("harbour_locked");
  EXPECT_EQ(LocationText(), "");
  state_->OnExit();
  keywords_.Set("ship_built");
  SetCurrentRoom("Forest");
  state_->open.erase("harbour");
  ASSERT_TRUE(state_->OnEnter());
  Hover("harbour_locked");
  EXPECT_EQ(LocationText(), "The harbour is closed");
  EXPECT_EQ(state_->GetHoveredArea(), 1);
  Hover("castle_open");
  EXPECT_EQ(LocationText(), "Old walls");

  // Over the sea, outside every area.
  Hover("sea");
  EXPECT_EQ(LocationText(), "");
  EXPECT_EQ(state_->GetHoveredArea(), -1);
  EXPECT_TRUE(state_->OnExit());
}

// The room deletes an area's item while the map shows: the area's entry reads null and the hover
// over where it lay finds no area there.
TEST_F(HOMMapStateTest, AnAreaItemTheRoomDeletesIsForgottenByItsAreaAndTheHover) {
  SetCurrentRoom("Harbour");
  ASSERT_TRUE(state_->OnEnter());
  Hover("forest_open");
  ASSERT_EQ(state_->GetHoveredArea(), 0);
  const size_t logged = log_.Lines().size();
  ASSERT_TRUE(state_->GetRoom()->RemoveItem(Item("forest_open")));
  ASSERT_NE(Entry("forest"), nullptr);
  EXPECT_EQ(Entry("forest")->item.Get(), nullptr);
  EXPECT_NE(Entry("forest")->textItem.Get(), nullptr);
  state_->UpdateHover(0.0f);
  EXPECT_EQ(state_->GetHoveredArea(), -1);
  EXPECT_EQ(LocationText(), "");
  EXPECT_EQ(log_.Lines().size(), logged);
  EXPECT_TRUE(state_->OnExit());
}

// ---- the camera ----

TEST_F(HOMMapStateTest, EnteringWithTheZoomOutFlagZoomsFromTheCurrentAreaToTheWholeMap) {
  state_->RequestZoomOut();
  ASSERT_TRUE(state_->OnEnter());
  hom::HOMMapCameraMove* move = state_->GetCameraMove();
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->IsRunning());
  HOMItem* here = Item("forest_here");
  const Vec2 centre = here->GetPosition(hom::Placement::kRelative) + here->GetSize() * 0.5f;
  EXPECT_NEAR(move->GetStartCentre().x, centre.x, kMapTolerance);
  EXPECT_NEAR(move->GetStartCentre().y, centre.y, kMapTolerance);
  EXPECT_EQ(move->GetStartZoom(), 1.5f);
  EXPECT_NEAR(move->GetTargetCentre().x, 0.5f, kMapTolerance);
  EXPECT_NEAR(move->GetTargetCentre().y, 0.5f, kMapTolerance);
  EXPECT_EQ(move->GetEndZoom(), 1.0f);
  EXPECT_EQ(state_->GetRoom()->GetZoom(), 1.5f);
  EXPECT_TRUE(state_->IsInputRefused(0, 0, Vec2()));

  state_->UpdateHover(1.0f);
  EXPECT_FALSE(move->IsRunning());
  EXPECT_FALSE(state_->IsInputRefused(0, 0, Vec2()));
  EXPECT_EQ(state_->GetRoom()->GetZoom(), 1.0f);
  EXPECT_NEAR(state_->GetRoom()->GetPosition().x, 0.0f, kMapTolerance);
  EXPECT_TRUE(state_->OnExit());
}

// The map room is wider than the 2:1 test screen, so its limits begin left of 0: the view was
// placed from the width of the limits alone, off centre by their low corner. It is centred where
// the zoom-out ends now.
TEST_F(HOMMapStateTest, WithoutTheFlagTheViewIsCentredAtOnceOnlyOnTheFirstFullRefresh) {
  ASSERT_TRUE(state_->OnEnter());
  hom::HOMRoom* room = state_->GetRoom();
  Vec2 low;
  Vec2 high;
  room->GetScrollLimits(&low, &high);
  ASSERT_LT(low.x, 0.0f);
  EXPECT_EQ(state_->GetCameraMove(), nullptr);
  EXPECT_EQ(room->GetZoom(), 1.0f);
  const Vec2 centre = room->GetPosition() + Vec2(0.5f, 0.5f);
  EXPECT_NEAR(centre.x, (low.x + high.x) * 0.5f, kMapTolerance);
  EXPECT_NEAR(centre.y, (low.y + high.y) * 0.5f, kMapTolerance);
  EXPECT_TRUE(state_->OnExit());

  // The next entry keeps the map and its view.
  room->SetPosition(Vec2(0.2f, 0.1f));
  room->SetZoom(1.25f);
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(state_->GetRoom(), room);
  EXPECT_EQ(room->GetZoom(), 1.25f);
  EXPECT_EQ(room->GetPosition().x, 0.2f);
  EXPECT_EQ(state_->GetCameraMove(), nullptr);
  EXPECT_TRUE(state_->OnExit());
}

TEST_F(HOMMapStateTest, StartingAnAreaZoomsIntoItsItemAndThenTravelsToItsStartRoom) {
  ASSERT_TRUE(state_->OnEnter());
  HOMItem* castle = Item("castle_open");
  auto zoomed = std::make_unique<hom::MapAreaInfo>(*areas_->Find("harbour"));
  state_->StartArea(zoomed.get(), castle);
  hom::HOMMapCameraMove* move = state_->GetCameraMove();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->GetEndZoom(), 1.5f);
  EXPECT_NEAR(move->GetTargetCentre().x, castle->GetPosition(hom::Placement::kRelative).x + castle->GetSize().x / 2,
              kMapTolerance);
  EXPECT_TRUE(state_->travels.empty());
  // The StartRoom is read on arrival.
  zoomed->startRoom.Parse("Castle", hom::HOMStrKeywordSet::ParseMode::Replace);
  state_->UpdateHover(hom::HOMMapCameraMove::kDuration);
  EXPECT_EQ(state_->travels, Lines{"Castle"});

  // Without an item the travel is at once; an empty StartRoom is reported and goes nowhere.
  state_->StartArea(areas_->Find("forest"), nullptr);
  EXPECT_EQ(state_->travels, (Lines{"Castle", "Forest"}));
  state_->StartArea(areas_->Find("castle"), Item("castle_open"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Cannot start area castle, StartRoom is empty!!"));
  EXPECT_FALSE(move->IsRunning());
  state_->StartArea(nullptr, nullptr);
  EXPECT_EQ(state_->travels.size(), 2u);
  EXPECT_TRUE(state_->OnExit());
}

// ---- back button and input lock ----

TEST_F(HOMMapStateTest, TheBackButtonLeavesForTheCurrentRoomAndSetsTheBackFlag) {
  hom::HOMInteractionManager& interaction = hom::HOMInteractionManager::Instance();
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(interaction.GetInputLockCount(hom::kLockInventoryTake), 1);
  // Without a current room the button does nothing.
  Widget("back_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(state_->TakeBackFlag(HOMMapState::BackFlag::kKeep));
  EXPECT_TRUE(state_->travels.empty());

  SetCurrentRoom("Harbour");
  Widget("back_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(state_->travels, Lines{"Harbour"});
  EXPECT_TRUE(state_->TakeBackFlag(HOMMapState::BackFlag::kKeep));
  EXPECT_TRUE(state_->TakeBackFlag(HOMMapState::BackFlag::kClear));
  EXPECT_FALSE(state_->TakeBackFlag(HOMMapState::BackFlag::kClear));

  EXPECT_TRUE(state_->OnExit());
  EXPECT_EQ(interaction.GetInputLockCount(hom::kLockInventoryTake), 0);
  // One lock per stay, however often the state is entered.
  ASSERT_TRUE(state_->OnEnter());
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(interaction.GetInputLockCount(hom::kLockInventoryTake), 1);
  EXPECT_TRUE(state_->OnExit());
  EXPECT_EQ(interaction.GetInputLockCount(hom::kLockInventoryTake), 0);
}

}  // namespace
