// The cheat hidden-object scene: Begin makes the scene's "CHEAT_" copy record once, builds the
// hidden cheat panel with its list and closes the scene; only the scene's own removal opens the
// copy; a copy that cannot open leaves the record idle; the look into a slave game's room needs
// the game's room.
#include "editor/devtools/hom_cheat_minigame_ho.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/scenes/ho_slave_activator_data.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using hom::HOMCheatMinigameHO;

// One record has a room and the other has none. The item count of 5 differs from the copy's 999,
// so the change made for the copy can be seen.
constexpr const char* kCheatScenes =
    R"({ { Name = "cabinet_scene", Type = "ho_normal", Room = "cabinet_scene", UIType = "ui_ho", ItemC = 5 },
         { Name = "roomless_scene", Type = "ho_normal" } })";

// The cheat scene, the popups, the mini-game manager and the UI panels are singletons. The fixture
// resets them on both sides of a test, so that a cheat begun in one test is not still awaited in
// the next.
class HOMCheatMinigameHOTest : public ::testing::Test {
 protected:
  HOMCheatMinigameHOTest() {
    hom::HOMPopupManager::ResetInstance();
    // The members are already initialised when the constructor's body runs, so the table can be
    // handed over here. The holder class keeps only a pointer to it.
    hom::HOMMinigameHolder::UseMinigameTable(records_.get());
    editor::ResetEditorState();
  }
  ~HOMCheatMinigameHOTest() override {
    editor::ResetEditorState();
    hom::HOMPopupManager::ResetInstance();
    // The records are destroyed after this body, so the shared pointer to them has to be cleared
    // first.
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMMinigameManager::Instance().Reset();
    // The panel belongs to the UI manager and outlives the test. Tests that never began a cheat
    // have no panel, hence the check.
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName)) {
      ui::UIManager::Instance().RemovePanel(panel, ui::PanelRemoval::kDelete);
    }
    SDL_SetModState(KMOD_NONE);
  }

  // A find-list game on the cabinet scene's record.
  std::unique_ptr<hom::HOMMinigameHO> Scene() {
    // The caller owns the game, which refers to the fixture's room. It has no holder, which is
    // what makes the opening of a copy fail in the tests of this fixture.
    auto game = std::make_unique<hom::HOMMinigameHO>(&room_);
    game->Setup(records_->Find("cabinet_scene"));
    return game;
  }

  DataFolder data_;
  LogCapture log_;
  hom::HOMSysOpt options_;
  std::unique_ptr<hom::MinigameData> records_ = data_.Read<hom::MinigameData>(kCheatScenes);
  hom::HOMRoom room_;
  // A reference to the one shared instance, so its state has to be reset and cannot simply be
  // built anew.
  HOMCheatMinigameHO& cheat_ = HOMCheatMinigameHO::Instance();
};

TEST_F(HOMCheatMinigameHOTest, WithoutAGameBeginIsAProgrammingErrorAndDoesNothing) {
  cheat_.Begin(nullptr);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
  // A game that was never set up has no record to copy, and Begin treats it like a null game: one
  // more assertion in the log and no panel.
  hom::HOMMinigameHO unset(&room_);
  cheat_.Begin(&unset);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName), nullptr);
}

TEST_F(HOMCheatMinigameHOTest, BeginMakesOneCopyRecordAndTheHiddenPanelAndClosesTheScene) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  cheat_.Begin(scene.get());
  const hom::MinigameInfo* copy = cheat_.GetCheatInfo();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "CHEAT_cabinet_scene");
  // The copy keeps the scene's room but takes its own item count and its own UI type.
  EXPECT_EQ(copy->ItemC, 999);
  EXPECT_EQ(copy->UIType, "cheat_ho");
  EXPECT_EQ(copy->Room, "cabinet_scene");
  EXPECT_EQ(hom::MinigameData::Instance().Find("CHEAT_cabinet_scene"), copy);
  EXPECT_EQ(cheat_.GetSourceName(), "cabinet_scene");
  // Begin only asks the scene to close. The scene still exists here, and the copy waits until it
  // is really gone.
  EXPECT_TRUE(scene->IsSkipRequested()) << "the scene closes to make way for its copy";

  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(cheat_.GetPanel(), panel);
  EXPECT_FALSE(panel->IsVisible());
  // The cast gives null both for a missing child and for a widget of another type, so one
  // assertion covers the two.
  auto* list = dynamic_cast<ui::UIListWidget*>(panel->FindChild("ho_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDataFont(), "SmallFont");
  EXPECT_EQ(list->GetFlags(), 9u);

  // A second Begin while the copy is awaited changes nothing.
  cheat_.Begin(scene.get());
  EXPECT_EQ(cheat_.GetCheatInfo(), copy);
  // Counted with the first copy already in the table, so a second record under the same name would
  // show as one more.
  const int copies = static_cast<int>(hom::MinigameData::Instance().Records().Count());
  // The reset makes the cheat forget its state, but the copy's record stays in the table. The next
  // Begin must find it there by its name.
  editor::ResetEditorState();
  cheat_.Begin(scene.get());
  EXPECT_EQ(cheat_.GetCheatInfo(), copy) << "the copy's record is found again, not made twice";
  EXPECT_EQ(static_cast<int>(hom::MinigameData::Instance().Records().Count()), copies);
}

TEST_F(HOMCheatMinigameHOTest, OnlyTheScenesOwnRemovalOpensTheCopyAndAFailedOpeningLeavesItIdle) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  cheat_.Begin(scene.get());
  ASSERT_NE(cheat_.GetCheatInfo(), nullptr);
  {
    // Another mini-game going does not open a copy.
    MinigameTrace trace;
    // The fake leaves at the end of this block, and its destruction is the event under test. The
    // trace is declared before it because it must outlive the game that writes to it.
    FakeMinigame other("other", &trace, &room_, records_->Find("roomless_scene"));
  }
  // The copy is still awaited, since the game that went was not the one Begin was called with.
  EXPECT_NE(cheat_.GetCheatInfo(), nullptr);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  // The scene goes; without a holder's room the copy cannot open: the record is idle again.
  scene.reset();
  // The failed opening gives up the record instead of waiting on. Otherwise a later Begin would be
  // taken for a repeated one and change nothing.
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
  EXPECT_EQ(cheat_.GetGame(), nullptr);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  // Idle, Ctrl+A is no stop key, and no key ever starts the cheat.
  SDL_SetModState(KMOD_LCTRL);
  // Ctrl is really down here, so the answer comes from the idle state and not from a missing
  // modifier.
  EXPECT_FALSE(cheat_.IsStopKey('A'));
  for (int key : {int{'A'}, int{'C'}, 27}) EXPECT_FALSE(cheat_.IsStartKey(key));
}

TEST_F(HOMCheatMinigameHOTest, ARecordWithoutARoomHoldsNothingToFind) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  // Three ways to have no room to look into: a record without a room, a name without a record, and
  // a name of 5000 characters. Each has to answer false.
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("roomless_scene", *scene));
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("nosuch", *scene));
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem(std::string(5000, 'x'), *scene));
  // Light loading is a global switch, so the early answers must not leave it on.
  EXPECT_FALSE(hom::LightLoading::IsOn());
}

// A holder over its own room that opens the catalogue's mini-games as fake ones, noting
// "open <name>" in the catalogue's trace.
class OwnRoomHolder : public hom::HOMMinigameHolder {
 public:
  // The room and the catalogue are only borrowed and have to outlive the holder. The room is also
  // kept here so that Open can pass it to the games it makes.
  OwnRoomHolder(hom::HOMRoom* room, MinigameCatalogue* catalogue)
      : HOMMinigameHolder(room), room_(room), catalogue_(catalogue) {}
  // An unknown name returns false and leaves the current game and the trace untouched. For a known
  // one the line is noted before the game is made.
  bool Open(const std::string& name) override {
    const auto it = catalogue_->records.find(name);
    if (it == catalogue_->records.end()) return false;
    catalogue_->trace.lines.push_back("open " + name);
    // The game gets a pointer to the record inside the catalogue, so that entry must stay while
    // the game lives. The new game is complete before the assignment destroys the previous one.
    minigame_ = std::make_unique<FakeMinigame>(name, &catalogue_->trace, room_, &it->second);
    minigame_->SetHolder(this);
    return true;
  }
  void OnClick(const Vec2&) override {}
  void OnClickPointer(int, const Vec2&) override {}
  // Null until the first successful Open, and the holder keeps the ownership.
  hom::HOMMinigameBase* GetMinigame() const override { return minigame_.get(); }

 private:
  hom::HOMRoom* room_;
  MinigameCatalogue* catalogue_;
  std::unique_ptr<FakeMinigame> minigame_;
};

// Each holder created through these options shares one catalogue. The trace therefore collects the
// openings of all of them and can still be read after the holders have gone.
class CheatHolderOptions : public hom::HOMSysOpt {
 public:
  std::unique_ptr<hom::HOMMinigameHolder> CreateMinigameHolder(hom::HOMRoom* room) override {
    return std::make_unique<OwnRoomHolder>(room, &catalogue);
  }
  MinigameCatalogue catalogue;
};

// The cabinet scene running over the room in a holder of its own, its copy and the scene itself
// openable again.
class HOMCheatFlowTest : public ::testing::Test {
 protected:
  HOMCheatFlowTest() {
    hom::HOMPopupManager::ResetInstance();
    hom::HOMMinigameHolder::UseMinigameTable(records_.get());
    editor::ResetEditorState();
    // Both names have to be known: the copy opens when the scene goes, and the scene itself opens
    // again after a stop.
    options_.catalogue.Add("cabinet_scene");
    options_.catalogue.Add("CHEAT_cabinet_scene");
    // The scene gets a holder with a room here, which the opening of its copy depends on.
    scene_->SetHolder(&sceneHolder_);
    scene_->Setup(records_->Find("cabinet_scene"));
  }
  ~HOMCheatFlowTest() override {
    // The scene goes first, while the record table, the popups and the cheat are all still in
    // place, because its removal may call on them. Anything it opens then falls to the resets that
    // follow.
    scene_.reset();
    hom::HOMPopupManager::ResetInstance();
    editor::ResetEditorState();
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMMinigameManager::Instance().Reset();
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName)) {
      ui::UIManager::Instance().RemovePanel(panel, ui::PanelRemoval::kDelete);
    }
  }

  std::vector<std::string> Opened() const {
    std::vector<std::string> opened;
    for (const std::string& line : options_.catalogue.trace.lines) {
      // rfind with position 0 is a test for the beginning of the line. The 5 is the length of
      // "open ", so "open cabinet_scene" gives "cabinet_scene", and other lines of the trace are
      // left out.
      if (line.rfind("open ", 0) == 0) opened.push_back(line.substr(5));
    }
    return opened;
  }
  // The queued overlays run, then every overlay closes and goes.
  void CloseTheOverlays() {
    hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
    popups.Update(0.1f);
    popups.CloseAll(hom::CloseMode::kImmediate);
    popups.Update(0.1f);
  }

  DataFolder data_;
  LogCapture log_;
  CheatHolderOptions options_;
  std::unique_ptr<hom::MinigameData> records_ = data_.Read<hom::MinigameData>(kCheatScenes);
  hom::HOMRoom room_;
  // Takes the address of the room, so it has to be declared after the room and is destroyed before
  // it.
  hom::HOMMinigameHolder sceneHolder_{&room_};
  std::unique_ptr<hom::HOMMinigameHO> scene_ = std::make_unique<hom::HOMMinigameHO>(&room_);
  HOMCheatMinigameHO& cheat_ = HOMCheatMinigameHO::Instance();
};

TEST_F(HOMCheatFlowTest, TheScenesRemovalOpensTheCopyAndStoppingBringsTheSceneBack) {
  cheat_.Begin(scene_.get());
  // The copy opens from within the scene's destruction. No update is needed in between, and its
  // overlay is counted as one request right away.
  scene_.reset();
  EXPECT_EQ(Opened(), std::vector<std::string>{"CHEAT_cabinet_scene"});
  ASSERT_NE(cheat_.GetGame(), nullptr);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 1u);
  // The stop key is Ctrl together with A. The checks leave out one half at a time: B with Ctrl,
  // then A without it.
  SDL_SetModState(KMOD_LCTRL);
  EXPECT_TRUE(cheat_.IsStopKey('A'));
  EXPECT_FALSE(cheat_.IsStopKey('B'));
  SDL_SetModState(KMOD_NONE);
  EXPECT_FALSE(cheat_.IsStopKey('A'));
  {
    // A third mini-game going while the copy runs opens nothing.
    MinigameTrace trace;
    // Its destruction must be mistaken neither for the scene's removal nor for the copy's.
    FakeMinigame other("other", &trace, &room_, records_->Find("roomless_scene"));
  }
  EXPECT_EQ(Opened().size(), 1u);

  // The stop is remembered, and the copy is only asked to close. The scene comes back when the
  // copy has really gone, which the closing of the overlays brings about.
  cheat_.RequestStop();
  EXPECT_TRUE(cheat_.GetGame()->IsSkipRequested());
  CloseTheOverlays();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"CHEAT_cabinet_scene", "cabinet_scene"}));
  // The scene is open again as an ordinary game, and the cheat is idle and could begin anew.
  EXPECT_EQ(cheat_.GetGame(), nullptr);
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
}

TEST_F(HOMCheatFlowTest, ACopyClosedWithoutAStopLeavesTheSceneClosed) {
  cheat_.Begin(scene_.get());
  scene_.reset();
  ASSERT_NE(cheat_.GetGame(), nullptr);
  // The same closing as after a stop, but without the request. The cheat goes idle and the list of
  // openings does not grow, so the request alone decides whether the scene returns.
  CloseTheOverlays();
  EXPECT_EQ(Opened(), std::vector<std::string>{"CHEAT_cabinet_scene"});
  EXPECT_EQ(cheat_.GetGame(), nullptr);
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
}

// The editor library's tools answer the find-list games' cheat calls through the cheat scene.
TEST_F(HOMCheatMinigameHOTest, TheInstalledToolsAnswerThroughTheCheatScene) {
  editor::InstallEditorTools();
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  ASSERT_NE(tools, nullptr);
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  // The call passes through the installed tools to the same shared instance, so its effect can be
  // read from the cheat scene.
  tools->BeginCheatHO(*scene);
  EXPECT_NE(cheat_.GetCheatInfo(), nullptr);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Cheat hidden-object scene is not built yet"));
  // No copy is running at this moment, as the scene has not gone yet. The request has to be
  // accepted all the same.
  tools->RequestCheatHOStop();
  EXPECT_FALSE(tools->SlaveRoomHoldsNeededItem("roomless_scene", *scene));
  EXPECT_NE(tools->CreateRunAllRoomsTest(), nullptr);
  // The installed tools are global as well, and a later test would otherwise find them in place.
  hom::HOMDevTools::Reset();
}

// The desk's find list needs the cup, which lies in the drawer's room file; the stool in the
// desk's room is the way into the drawer. With the editor library's tools installed the stool
// qualifies as long as the cup is still to find.
class SlaveRoomLookTest : public HOMCheatMinigameHOTest {
 protected:
  SlaveRoomLookTest() {
    // Both layers use one picture. They are told apart by their names, which match the records in
    // the item table.
    data_.Write("rooms/drawer.lua", R"(
Info = { Width = 800, Height = 600 }
Layers = { { Name = "drawer_cup", Image = "drawer_cup.png", X = 100, Y = 100, Width = 50, Height = 50, LayerID = 1 },
           { Name = "drawer_key", Image = "drawer_cup.png", X = 200, Y = 100, Width = 50, Height = 50, LayerID = 1 } })");
    data_.Write("rooms/drawer_cup.png", "png");
    graphics_.AddImage("rooms/drawer_cup.png", 16, 16);
    hom::HOMItemFactory::Instance().Reset();
    // The drawer's layers are made through this factory, so they turn into fakes and the look
    // inside needs no real sprite items.
    hom::HOMItemFactory::Instance().Register("sprite", [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room, "sprite"); });
    hom::HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    // Replaces the table set by the base fixture, because these tests need the desk and the drawer
    // scene as their games.
    hom::HOMMinigameHolder::UseMinigameTable(games_.get());
    activators_.UseTable(data_.Read<hom::SlaveActivatorData>(
        R"({ { Name = "desk", Item = "stool", Minigame = "drawer_scene", HintID = "DRAWER_HINT" } })"));
    auto stool = std::make_unique<FakeItem>(&room_);
    // The name must equal the Item of the activator's record, as this is how the way into the
    // drawer is found in the desk's room.
    stool->Init("stool", std::string(), 0, 0, 10, 10, 0, std::string());
    stool->UseRecord(items_->Find("stool"));
    // The room takes ownership, and the local pointer is empty afterwards.
    room_.AddItem(std::move(stool));
    desk_->Setup(games_->Find("desk"));
    // The entry belongs to the desk, so the pointer is good only as long as the desk lives. Tests
    // use it to mark the cup as found.
    cupEntry_ = &desk_->AddItemEntry(nullptr, items_->Find("drawer_cup"));
    editor::InstallEditorTools();
  }
  ~SlaveRoomLookTest() override {
    // The desk's entries point to item records, so it goes before the tables are taken away. Those
    // tables are members destroyed after this body, which is why their shared pointers are cleared
    // here.
    desk_.reset();
    hom::HOMDevTools::Reset();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMRoom::UseRoomTable(nullptr);
  }

  // Gives one text per activator, the item's name and then its hint, such as "stool DRAWER_HINT".
  // The search asks the installed tools whether the close-up still holds something the desk needs.
  std::vector<std::string> Offered() {
    std::vector<hom::SlaveActivatorHint> found;
    EXPECT_TRUE(activators_.FindSlaveActivators(*desk_, &found));
    std::vector<std::string> offered;
    for (const hom::SlaveActivatorHint& hint : found) offered.push_back(hint.item->GetName() + " " + hint.hintText);
    return offered;
  }

  RecordingGraphics graphics_;
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(R"({ { Name = "drawer", File = "rooms/drawer.lua" } })");
  // The cup is visible and active, while the key is visible but not active. The tests rely on this
  // one difference, and the cup's group gives it a second name for the find list.
  std::unique_ptr<hom::ItemData> items_ = data_.Read<hom::ItemData>(
      R"({ { Name = "drawer_cup", IsVisible = true, IsActive = true, Group = "crockery" },
           { Name = "drawer_key", IsVisible = true, IsActive = false },
           { Name = "stool", IsVisible = true, IsActive = true } })");
  std::unique_ptr<hom::MinigameData> games_ = data_.Read<hom::MinigameData>(
      R"({ { Name = "desk", Type = "ho_normal", Parameters = "HintSlaveHO" }, { Name = "drawer_scene", Type = "ho_slave", Room = "drawer" } })");
  hom::SlaveActivators activators_;
  std::unique_ptr<hom::HOMMinigameHO> desk_ = std::make_unique<hom::HOMMinigameHO>(&room_);
  hom::HOFindEntry* cupEntry_ = nullptr;
};

TEST_F(SlaveRoomLookTest, ASlaveActivatorQualifiesWhileItsCloseUpStillHoldsANeededItem) {
  // The look goes from the game's record to its room "drawer", loads that room's items and
  // compares them with what the desk still has to find.
  EXPECT_TRUE(HOMCheatMinigameHO::RoomHasFindItem("drawer_scene", *desk_));
  EXPECT_FALSE(hom::LightLoading::IsOn()) << "the look loads lightly only while it looks";
  EXPECT_EQ(Offered(), std::vector<std::string>{"stool DRAWER_HINT"});
  // Once the cup is found the drawer holds nothing the desk needs.
  cupEntry_->found = true;
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("drawer_scene", *desk_));
  EXPECT_TRUE(Offered().empty());
}

// Only an item the player can take now counts: the key lies in the drawer, visible and still to
// find, but it is not active.
TEST_F(SlaveRoomLookTest, AnItemWhoseStateDoesNotLetThePlayerTakeItIsNoReasonToLookInside) {
  // With the cup out of the way, the key is the only entry still open. A true answer could then
  // come only from the inactive item.
  cupEntry_->found = true;
  desk_->AddItemEntry(nullptr, items_->Find("drawer_key"));
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("drawer_scene", *desk_));
}

// The desk's find list may name the cup by its group rather than its own name.
TEST_F(SlaveRoomLookTest, TheFindListNamesTheItemByItsNameOrByOneOfItsGroups) {
  PartJournal journal;
  RecordingMinigameUI list(&room_, &journal);
  // With a UI set, the names it lists decide what is needed. The list is a local, while the desk
  // belongs to the fixture.
  desk_->SetUI(&list);
  const struct {
    const char* listed;
    bool found;
  } cases[] = {{"drawer_cup", true}, {"crockery", true}, {"saucer", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    // The names are replaced for each case, so "crockery" must match through the cup's group alone
    // and "saucer" through nothing.
    list.listedNames = {c.listed};
    EXPECT_EQ(HOMCheatMinigameHO::RoomHasFindItem("drawer_scene", *desk_), c.found);
  }
  // The desk outlives this test's body, so it has to drop the pointer before the local list is
  // destroyed.
  desk_->SetUI(nullptr);
}

}  // namespace
