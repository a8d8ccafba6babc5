// A room's load from the room table and its room file, its entering and leaving, its bounds,
// layout and frame, and its new language.

#include "hom/rooms/hom_room.h"
#include "hom/story/hom_goal_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/fake_trigger_events.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_room_seams.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using Lines = std::vector<std::string>;

// Each room stands for one way of loading. Hall uses nearly every field, Cellar has a file without
// a folder and Attic belongs to a subgame. Library is marked as localized but gets no English
// copy, and the file of Ghost is never written.
constexpr const char* kRoomTestRooms = R"({
  { Name = "Hall", File = "Rooms/hall.lua", Localized = true, EnterKeyword = "hall_visits",
    OnFirstEnter = "PROBE_NOW[first_enter]", OnFirstLoad = "PROBE_NOW[first_load]", OnEnter = "PROBE_NOW[enter]",
    Layout = "hall_layout", Frame = "gold", Ambient = "wind", Precache = "Attic, Cellar" },
  { Name = "Cellar", File = "cellar.lua" },
  { Name = "Attic", File = "Rooms/attic.lua", Subgame = "attic" },
  { Name = "Library", File = "Rooms/library.lua", Localized = true },
  { Name = "Ghost", File = "Rooms/ghost.lua" },
})";

// The hall's layout: one waypoint, UID 4.
constexpr const char* kHallLayoutFile = "Waypoints = { { UID = 4, Pos = { 0.5, 0.5 } } }";

// Two layers: the back one fills the room, the door is localised.
constexpr const char* kHallFile = R"(
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "back", Image = "back.png", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 9 },
  { Name = "door", Image = "door.png", X = 683, Y = 384, Width = 100, Height = 100, LayerID = 2, Localized = true },
})";

// The English copy is wider, so that the size tells which file was read.
constexpr const char* kEnglishHallFile = R"(
Info = { Width = 1600, Height = 768 }
Layers = {
  { Name = "back", Image = "back.png", X = 0, Y = 0, Width = 1600, Height = 768, LayerID = 9 },
  { Name = "door", Image = "door.png", X = 100, Y = 200, Width = 50, Height = 60, LayerID = 2, Localized = true },
})";

// Cellar, Library and Attic share this text. Its width of 800 differs from both Hall files, so the
// pixel width shows which file a load took.
constexpr const char* kPlainFile = R"(
Info = { Width = 800, Height = 600 }
Layers = { { Name = "floor", X = 0, Y = 0, Width = 800, Height = 600, LayerID = 1 } })";

// A scene item that notes its playback calls in the seams' journal.
class PlaybackItem : public FakeItem {
 public:
  // The seams are held by reference, so they must outlive every item made by the "sprite" kind.
  PlaybackItem(HOMRoom* room, RecordingRoomSeams& seams) : FakeItem(room), seams_(seams) {}
  // Returning false reports that no playback has finished, so the call leaves only its line in the
  // journal.
  bool TakeFinishedFlag() override {
    seams_.Note("finished " + GetName());
    return false;
  }
  void RestartPlayback() override { seams_.Note("restart " + GetName()); }

 private:
  RecordingRoomSeams& seams_;
};

// Kinds that refuse to widen the bounds, that come with a blend mode of their own, and that
// cannot be made.
class BoundlessItem : public FakeItem {
 public:
  using FakeItem::FakeItem;
  // A layer of this kind is loaded as usual but leaves the room's bounds as if it were not there.
  bool ContributesToBounds() override { return false; }
};

class RoomOptions : public hom::HOMSysOpt {
 public:
  // The ambient player comes from the same seams as the resource and frame notes. One journal
  // therefore shows the order of all these steps.
  explicit RoomOptions(RecordingRoomSeams& seams) : seams_(seams) {}
  std::unique_ptr<hom::HOMAmbientPlayer> CreateAmbientPlayer() override { return seams_.MakeAmbient(); }
  // Off unless a test turns it on, so loading a room with a Subgame does not touch the profiles
  // elsewhere.
  bool UsesRoomProfileModes() override { return profileModes; }

  bool profileModes = false;

 private:
  RecordingRoomSeams& seams_;
};

// A room that counts the profile-mode switches Load makes.
class ModeCountingRoom : public HOMRoom {
 public:
  // The base method is not called, so the switch is counted and nothing more is done about it.
  void OnProfileModeChanged() override { ++modeChanges; }
  int modeChanges = 0;
};

// A game folder with the room table, room files in "Rooms/" and "english/" and the English
// language installed, the room seams recording, probe actions, a keyword store and item kinds of
// the test's own.
class HOMRoomTest : public ::testing::Test {
 protected:
  // The tables go in first, then the files, then the language scan. The scan must follow the
  // writing of "localization/english.bin", or English would not count as installed and Hall would
  // be read from its own folder.
  HOMRoomTest() {
    rooms_ = data_.Read<hom::RoomData>(kRoomTestRooms);
    items_ = data_.Read<hom::ItemData>("{}");
    HOMRoom::UseRoomTable(rooms_.get());
    HOMItem::UseItemTable(items_.get());
    data_.Write("Rooms/hall.lua", kHallFile);
    data_.Write("layouts/hall_layout.lua", kHallLayoutFile);
    data_.Write("english/hall.lua", kEnglishHallFile);
    data_.Write("Rooms/library.lua", kPlainFile);
    data_.Write("Rooms/attic.lua", kPlainFile);
    data_.Write("cellar.lua", kPlainFile);
    // An empty file is enough, since the tests need the language only to be found by the scan.
    data_.Write("localization/english.bin", "");
    lang::LangManager::Rescan();
    ui::UIManager::Instance().SetLanguage("English");
    // The journal is shared by all tests, so lines left by an earlier one are removed before the
    // probes are registered.
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
    // A kind registered first keeps its place, so the test's kinds go into an empty factory.
    factory.Reset();
    // Layers without a kind in brackets come out as this one, which is how "back" and "door" get
    // to note their playback calls. The function captures the fixture, so the factory must be
    // reset before the fixture is gone.
    factory.Register("sprite", [this](HOMRoom* room) { return std::make_unique<PlaybackItem>(room, seams_); });
    factory.Register("boundless", [](HOMRoom* room) { return std::make_unique<BoundlessItem>(room); });
    factory.Register("tinted", [](HOMRoom* room) {
      auto item = std::make_unique<FakeItem>(room);
      // A kind can bring its own blend mode. The value differs from the 0 and 1 that the known
      // texts set, so a mode left alone can be told from one that was changed.
      item->SetBlendMode(kTintedMode);
      return item;
    });
    // An empty pointer stands for a kind that cannot be made, and the load has to cope with it.
    factory.Register("broken", [](HOMRoom*) { return std::unique_ptr<HOMItem>(); });
  }
  ~HOMRoomTest() override {
    // Unloading comes first, while the factories, the tables and the options are still in place.
    // The later lines clear shared objects that would otherwise carry pointers or settings of this
    // fixture into the next test.
    room_.Unload();
    // The goal manager a keyword refresh of the room made goes with the test.
    HOMGoalManager::DestroyInstance();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    lang::LangManager::Forget();
    ui::UIManager::Instance().SetLanguage("English");
    HOMItem::UseItemTable(nullptr);
    HOMRoom::UseRoomTable(nullptr);
  }

  // Loads a room file of that name and layers into the cellar's file and loads the cellar.
  bool LoadCellarWith(const std::string& layers) {
    // The text is set between the braces as it is, so the entries need their own commas. The file
    // replaces the plain cellar for the rest of the test.
    data_.Write("cellar.lua", "Info = { Width = 800, Height = 600 }\nLayers = {" + layers + "}");
    return room_.Load("Cellar");
  }
  HOMItem* Item(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  Lines ItemNames() const {
    Lines names;
    for (const HOMItem* item : room_.GetItems()) names.push_back(item->GetName());
    return names;
  }

  static constexpr int kTintedMode = 7;

  // The seams are declared first because the options and the items keep references to them. The
  // room is declared last, so it is destroyed first and never outlives what it uses.
  RecordingRoomSeams seams_;
  RoomOptions options_{seams_};
  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  ScopedKeywordStore keywords_;
  LogCapture log_;
  FakeTriggerEvents events_;
  HOMRoom room_;
};

// Hall's record sets most of the optional fields, so one load shows the items, the order of the
// steps, the layout and the event together.
TEST_F(HOMRoomTest, ALoadReadsTheLayersAsItemsAndRunsItsStepsInOrder) {
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_EQ(room_.GetName(), "Hall");
  // The room points to the table's own record and not to a copy, so the table must stay alive as
  // long as the room is loaded.
  EXPECT_EQ(room_.GetInfo(), rooms_->Find("Hall"));
  EXPECT_FALSE(room_.IsLoading());
  // The back layer (9) lies behind the door (2); the frame's item (-1) is in front.
  EXPECT_EQ(ItemNames(), (Lines{"back", "door", "gold_ROOM_FRAME_OBJ"}));
  EXPECT_TRUE(Item("door")->IsLocalised());
  // The bounds are computed before the frame exists; keywords changed since the room was made.
  EXPECT_EQ(seams_.Take(), (Lines{"resources begin Hall", "frame load gold", "resources end Hall", "ambient play wind"}));
  ASSERT_NE(room_.GetLayout(), nullptr);
  EXPECT_EQ(room_.GetLayout()->GetName(), "layouts/hall_layout.lua");
  EXPECT_NE(room_.GetLayout()->FindWaypoint(4), nullptr);
  // Exactly one event is fired for the load, and it carries the room's name.
  EXPECT_EQ(events_.fired, Lines{"room:Hall"});
}

TEST_F(HOMRoomTest, ABlackListedItemListTakesItsItemsOutOfTheNextLoadOnly) {
  const auto lists = data_.Read<hom::ItemListData>(R"({ { Name = "no_door", Item = "DOOR" } })");
  hom::RoomTables::UseItemLists(lists.get());
  // The list is named before the load and the door is gone when the load returns. Unload clears
  // the name, which is why the second load brings the door back.
  room_.SetBlackList("no_door");
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_EQ(ItemNames(), (Lines{"back", "gold_ROOM_FRAME_OBJ"}));
  room_.Unload();
  EXPECT_EQ(room_.GetBlackList(), "");
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_EQ(ItemNames(), (Lines{"back", "door", "gold_ROOM_FRAME_OBJ"}));
  // The lists are local to this test, so the shared pointer to them is dropped before they are
  // destroyed.
  hom::RoomTables::Reset();
}

TEST_F(HOMRoomTest, WithTheDeveloperInformationOnEachItemsLoadTimeIsLogged) {
  ASSERT_TRUE(room_.Load("Cellar"));
  // The first load runs with the option off and must log no item at all, which shows that the
  // later lines come from the option.
  EXPECT_EQ(log_.Count(" : Loaded item "), 0);
  room_.Unload();
  options_.developerInfo = true;
  ASSERT_TRUE(room_.Load("Hall"));
  // Hall's file has two layers, so there are two lines. The frame's item is in the room as well
  // but is not counted.
  EXPECT_EQ(log_.Count(" : Loaded item "), 2);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, " : Loaded item door"));
}

// Both loads return false and leave an empty room that is no longer loading. They differ only in
// the log: a name missing from the table is an error, while a record whose file is missing passes
// silently.
TEST_F(HOMRoomTest, AnUnknownRoomIsLoggedAndAMissingRoomFileIsNot) {
  EXPECT_FALSE(room_.Load("Nowhere"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load room Nowhere"));
  EXPECT_EQ(room_.GetInfo(), nullptr);
  EXPECT_TRUE(room_.GetItems().empty());
  EXPECT_FALSE(room_.IsLoading());

  // The error about the first room is removed, so that the count below speaks for the second load
  // alone.
  log_.Clear();
  EXPECT_FALSE(room_.Load("Ghost"));
  EXPECT_TRUE(room_.GetItems().empty());
  EXPECT_FALSE(room_.IsLoading());
  EXPECT_EQ(log_.Count("Unable to load room") + log_.Count("Failed to load localized room"), 0);
}

// A "File" without "/" was opened as "/" + name, a path from the file system's root: it is read
// from the game folder now.
TEST_F(HOMRoomTest, AFileWithoutAFolderIsReadFromTheGameFolder) {
  ASSERT_TRUE(room_.Load("Cellar"));
  // With no folder in the record's "File", the base path is empty and not "/".
  EXPECT_EQ(room_.GetBasePath(), "");
  EXPECT_EQ(ItemNames(), Lines{"floor"});
  EXPECT_EQ(room_.GetPixelWidth(), 800);
}

// The language name was taken as a folder as it stood: only an installed language that is a
// plain folder name is one now; any other takes the record's folder, as a missing file does.
TEST_F(HOMRoomTest, ALocalizedRoomIsReadFromTheLanguageFolderElseFromItsOwn) {
  // The width proves which file was read: 1600 for the English hall, 1366 for the hall's own and
  // 800 for the library. The last two languages lead to existing folders but are not plain folder
  // names, so they fall back like the unknown one.
  const struct Case {
    const char* room;
    const char* language;
    const char* basePath;
    int width;
    bool fallback;
  } cases[] = {
      {"Hall", "English", "english", 1600, false},
      {"Library", "English", "Rooms", 800, true},
      {"Hall", "Klingon", "Rooms", 1366, true},
      {"Hall", "../english", "Rooms", 1366, true},
      {"Hall", "english/..", "Rooms", 1366, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " in " + c.language);
    ui::UIManager::Instance().SetLanguage(c.language);
    // Cleared for each case, since a fallback message left from an earlier case would satisfy the
    // check below.
    log_.Clear();
    ASSERT_TRUE(room_.Load(c.room));
    EXPECT_EQ(room_.GetBasePath(), c.basePath);
    EXPECT_EQ(room_.GetPixelWidth(), c.width);
    EXPECT_EQ(log_.Contains(MSG_ERROR, "Failed to load localized room, falling back to original base path 'Rooms'..."),
              c.fallback);
    room_.Unload();
  }
}

// A layer called "a[tinted]" gives an item named "a" of the kind "tinted". The tinted kind starts
// at mode 7, so a mode of 7 after the load means that the layer's text was ignored or absent.
TEST_F(HOMRoomTest, OnlyTheTwoKnownBlendTextsChangeTheKindsBlendMode) {
  ASSERT_TRUE(LoadCellarWith(
      "{ Name = 'a[tinted]', BlendMode = 'BlendMode.MULTIPLY' }, { Name = 'b[tinted]', BlendMode = 'blendmode.Multiply' },"
      "{ Name = 'c[tinted]', BlendMode = 'BLENDMODE.NORMAL' }, { Name = 'd[tinted]', BlendMode = 'BlendMode.ADD' },"
      "{ Name = 'e[tinted]' }, { Name = 'f[broken]', BlendMode = 'BlendMode.NORMAL' }"));
  const struct {
    const char* item;
    int mode;
  } expected[] = {{"a", 1}, {"b", 1}, {"c", 0}, {"d", kTintedMode}, {"e", kTintedMode}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.item);
    ASSERT_NE(Item(e.item), nullptr);
    EXPECT_EQ(Item(e.item)->GetBlendMode(), e.mode);
  }
  // The layer whose kind cannot be made is left out without a word.
  EXPECT_EQ(room_.GetItems().size(), 5u);
  EXPECT_EQ(log_.Count(MSG_WARNING, ""), 0);
}

// The keyword's level is the visit counter that tells a first visit from a later one. It lives in
// the keyword store and not in the room, so it survives the unload.
TEST_F(HOMRoomTest, TheEnterKeywordCountsVisitsAndOnlyTheFirstQueuesAndRunsItsActions) {
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_EQ(keywords_.Store().GetKeywordLevel("hall_visits"), 1);
  // The enter actions wait in a queue, the first-visit ones ahead of the regular ones. The
  // first-load action does not wait: it has already run and stopped when Load returns, as the
  // journal shows.
  EXPECT_EQ(room_.GetDeferredActions(), (Lines{"PROBE_NOW[first_enter]", "PROBE_NOW[enter]"}));
  EXPECT_EQ(ProbeJournal(), (Lines{"execute first_load", "stop first_load"}));

  room_.Unload();
  ProbeJournal().clear();
  ASSERT_TRUE(room_.Load("Hall"));
  // The level is now 2, so only the regular enter action is queued and the first-load action does
  // not run again.
  EXPECT_EQ(keywords_.Store().GetKeywordLevel("hall_visits"), 2);
  EXPECT_EQ(room_.GetDeferredActions(), Lines{"PROBE_NOW[enter]"});
  EXPECT_TRUE(ProbeJournal().empty());
}

TEST_F(HOMRoomTest, AStandaloneRoomSetsNoKeywordQueuesNoActionsAndSavesNothing) {
  // A normal load would save at this level, so the unchanged count below is due to the room being
  // standalone.
  keywords_.Hooks().autosaveLevel = 2;
  const int saves = keywords_.SaveCount();
  room_.SetStandalone(hom::Standalone::kViewOnly);
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_EQ(keywords_.Store().GetKeywordLevel("hall_visits"), 0);
  EXPECT_TRUE(room_.GetDeferredActions().empty());
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_EQ(keywords_.SaveCount(), saves);
  // No ambient starts.
  EXPECT_EQ(seams_.Take(), (Lines{"resources begin Hall", "frame load gold", "resources end Hall"}));
  EXPECT_TRUE(events_.fired.empty());
}

TEST_F(HOMRoomTest, ALoadSavesFromAutosaveLevelTwo) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    keywords_.Hooks().autosaveLevel = level;
    // The number of saves goes on growing through the loop, so each level is judged by the
    // difference: 0 at level 1, and 1 at levels 2 and 3.
    const int before = keywords_.SaveCount();
    ASSERT_TRUE(room_.Load("Cellar"));
    EXPECT_EQ(keywords_.SaveCount() - before, level >= 2 ? 1 : 0);
    room_.Unload();
  }
}

// The mode to switch to is the record's Subgame. The switch happens only if the current profile is
// in another mode, compared without regard to case.
TEST_F(HOMRoomTest, ARoomOfAnotherSubgameSwitchesTheProfileMode) {
  options_.profileModes = true;
  HOMProfileData& profiles = HOMProfileData::Instance();
  // The profile store is shared, so it is emptied first. The one profile put into slot 0 is then
  // the current one and starts in mode "main".
  profiles.Clear();
  profiles.Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
  ModeCountingRoom room;

  ASSERT_TRUE(room.Load("Attic"));
  EXPECT_EQ(profiles.GetCurrent()->GetCurrentMode()->name, "attic");
  EXPECT_EQ(room.modeChanges, 1);
  EXPECT_TRUE(log_.Contains(
      MSG_COMMENT, "Changing profile mode from 'main' to 'attic' when entering room 'Attic' ..."));

  // The same mode in another case changes nothing.
  room.Unload();
  // Changing the mode's case by hand makes the next load compare "ATTIC" with "attic". The counter
  // staying at 1 shows that they are taken as equal.
  profiles.GetCurrent()->SetMode("ATTIC");
  log_.Clear();
  ASSERT_TRUE(room.Load("Attic"));
  EXPECT_EQ(room.modeChanges, 1);
  EXPECT_EQ(log_.Count("Changing profile mode"), 0);

  // The room is unloaded before the profiles go. The profile store and the current inventory are
  // shared, so both are emptied for the tests that follow.
  room.Unload();
  profiles.Clear();
  hom::HOMInventory::SetCurrent(nullptr);
}

TEST_F(HOMRoomTest, LayoutNamesBecomePaths) {
  // A name without a slash is looked for in "layouts/", and ".lua" is added if it is missing. The
  // two rules are independent, so "maps/hall" keeps its folder and gets only the ending.
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"hall", "layouts/hall.lua"},
      {"hall.lua", "layouts/hall.lua"},
      {"maps/hall.lua", "maps/hall.lua"},
      {"maps/hall", "maps/hall.lua"},
  };
  for (const auto& c : cases) {
    data_.Write(c.path, kHallLayoutFile);
    room_.LoadLayout(c.name);
    ASSERT_NE(room_.GetLayout(), nullptr) << c.name;
    EXPECT_EQ(room_.GetLayout()->GetName(), c.path);
    // An empty name drops the layout. Without this step, a failed load in the next case could pass
    // on the layout left by the previous one.
    room_.LoadLayout("");
    EXPECT_EQ(room_.GetLayout(), nullptr);
  }
  // A layout name from data never reaches outside the game folder.
  for (const char* name : {"../hall", "/tmp/hall", "maps/../../hall"}) {
    room_.LoadLayout(name);
    EXPECT_EQ(room_.GetLayout(), nullptr) << name;
  }
}

TEST_F(HOMRoomTest, AFailedLayoutOrFrameIsLoggedAndTheRoomLoadsWithout) {
  // The path is relative, so the test counts on the game folder being the current directory, where
  // the fixture wrote this file.
  std::filesystem::remove("layouts/hall_layout.lua");
  seams_.framesLoad = false;
  // The load still returns true: a layout or a frame that cannot be had costs only itself, and the
  // two layers are kept.
  ASSERT_TRUE(room_.Load("Hall"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Room could not load layout hall_layout from layouts/hall_layout.lua !!"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Failed to load room frame gold"));
  EXPECT_EQ(room_.GetLayout(), nullptr);
  EXPECT_EQ(room_.GetRoomFrame(), nullptr);
  EXPECT_EQ(ItemNames(), (Lines{"back", "door"}));
}

TEST_F(HOMRoomTest, BoundsComeFromTheItemsThatTakePartAndTheCamera) {
  // In the first case "wide" starts at 400 and is 800 wide, so it ends at 1200 / 800 = 1.5, and
  // likewise at 900 / 600 = 1.5 down. This widens the scroll limits, while the layer bounds follow
  // the back layer and stay at 1. With no item taking part, both are the room itself, 0 to 1.
  const struct Case {
    const char* what;
    const char* layers;
    bool camera;
    Vec2 scrollMin, scrollMax, layerMin, layerMax;
  } cases[] = {
      {"the back layer sets the layer bounds",
       "{ Name = 'back', X = 0, Y = 0, Width = 800, Height = 600, LayerID = 9 },"
       "{ Name = 'wide', X = 400, Y = 300, Width = 800, Height = 600, LayerID = 2 }",
       false, {0.0f, 0.0f}, {1.5f, 1.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
      {"no item takes part", "{ Name = 'a[boundless]', X = 400, Y = 300, Width = 800, Height = 600 }", false,
       {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
      {"the camera clamps the layer bounds only", "{ Name = 'a[boundless]', X = 400, Y = 300, Width = 800, Height = 600 }",
       true, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.0f}, {0.75f, 1.0f}},
  };
  // The camera is narrower than the room across and taller than it down. Clamping therefore moves
  // x to 0.25 and 0.75 but leaves y at 0 and 1.
  seams_.cameraMin = Vec2(0.25f, -1.0f);
  seams_.cameraMax = Vec2(0.75f, 2.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seams_.hasCamera = c.camera;
    ASSERT_TRUE(LoadCellarWith(c.layers));
    // The same two vectors are filled twice, so the scroll limits must be checked before the layer
    // bounds overwrite them.
    Vec2 min, max;
    room_.GetLimits(&min, &max);
    EXPECT_FLOAT_EQ(min.x, c.scrollMin.x);
    EXPECT_FLOAT_EQ(min.y, c.scrollMin.y);
    EXPECT_FLOAT_EQ(max.x, c.scrollMax.x);
    EXPECT_FLOAT_EQ(max.y, c.scrollMax.y);
    room_.GetLayerBounds(&min, &max);
    EXPECT_FLOAT_EQ(min.x, c.layerMin.x);
    EXPECT_FLOAT_EQ(min.y, c.layerMin.y);
    EXPECT_FLOAT_EQ(max.x, c.layerMax.x);
    EXPECT_FLOAT_EQ(max.y, c.layerMax.y);
    // The next case writes a new cellar file, and the room has to be empty before it is loaded
    // again.
    room_.Unload();
  }
}

TEST_F(HOMRoomTest, LeavingComingBackSuspendingAndUnloadingRunTheirStepsInOrder) {
  ASSERT_TRUE(room_.Load("Hall"));
  // The journal is emptied after the load, so each Take below returns just the steps of the call
  // before it.
  seams_.Take();
  ScopedProbeTransitions transitions;
  // The door is put in flight so that leaving has something to cut short. The trace then shows it
  // arriving and being deleted without any frame being run.
  ASSERT_NE(room_.StartItemTransition(Item("door"), "probe[door]"), nullptr);
  room_.Deactivate();
  EXPECT_TRUE(room_.IsInactive());
  // The room and its items read the one flag: what runs now in them completes at once.
  EXPECT_EQ(room_.GetPresence(), hom::RoomPresence::kLeaving);
  // The enter actions queued by the load were never run, and leaving discards them.
  EXPECT_TRUE(room_.GetDeferredActions().empty());
  EXPECT_EQ(seams_.Take(), (Lines{"ambient stop"}));
  // The door's flight is delivered at once.
  EXPECT_EQ(transitions.trace.lines, (Lines{"door start", "door arrive", "door deleted"}));

  room_.Activate();
  EXPECT_FALSE(room_.IsInactive());
  EXPECT_EQ(room_.GetPresence(), hom::RoomPresence::kStaying);
  // Coming back asks each playback item for its finished flag before the ambient sound starts
  // again.
  EXPECT_EQ(seams_.Take(), (Lines{"finished back", "finished door", "ambient play wind"}));

  room_.Suspend();
  // Suspending stops the sound first and then restarts the items' playback, so it touches the
  // items where Deactivate noted only the sound.
  EXPECT_EQ(seams_.Take(), (Lines{"ambient stop", "restart back", "restart door"}));

  // The door glows; unloading puts it out, with the event.
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  registry.SetGlowing(Item("door"), true);
  struct Heard {
    int glowOffs = 0;
    // The registry calls a plain function, so the listener pointer is turned back into the counter
    // it was registered with.
    static void OnGlowOff(HOMItem*, void* listener, void*) { ++static_cast<Heard*>(listener)->glowOffs; }
  } heard;
  registry.OnGlowOff.SetListener(&heard, &Heard::OnGlowOff, nullptr);
  room_.Unload();
  // The counter is local, so it must be taken off the shared registry before the test ends.
  registry.OnGlowOff.RemoveListener(&heard);
  EXPECT_EQ(heard.glowOffs, 1);
  EXPECT_TRUE(registry.GetGlowingItems().empty());
  // The sound was already stopped by Suspend, so unloading adds only the removal of the frame's
  // items.
  EXPECT_EQ(seams_.Take(), (Lines{"frame remove items"}));
  EXPECT_EQ(room_.GetLayout(), nullptr);
  EXPECT_TRUE(room_.GetItems().empty());
}

// A parent has room for one child, and the last one set wins, though the earlier child goes on
// pointing to the parent. Unloading must therefore clear the parent's link only if it still points
// to the room being unloaded.
TEST_F(HOMRoomTest, UnloadingClearsTheLinksOfParentAndChild) {
  HOMRoom parent;
  HOMRoom child;
  child.SetParentRoom(&parent);
  EXPECT_EQ(parent.GetChildRoom(), &child);
  room_.SetParentRoom(&parent);
  EXPECT_EQ(child.GetParentRoom(), &parent);
  EXPECT_EQ(parent.GetChildRoom(), &room_);
  child.Unload();
  // The parent's link belongs to the other room by now, so the first child's unload leaves it
  // alone.
  EXPECT_EQ(parent.GetChildRoom(), &room_);
  room_.Unload();
  EXPECT_EQ(parent.GetChildRoom(), nullptr);
  EXPECT_EQ(room_.GetParentRoom(), nullptr);
}

TEST_F(HOMRoomTest, ANewLanguageReappliesTheLayerRectanglesOfTheLocalizedFile) {
  ASSERT_TRUE(room_.Load("Hall"));
  // Taken before the language changes, as the value that "back" must still have afterwards.
  const Vec2 backBefore = Item("back")->GetPosition(hom::Placement::kAbsolute);
  data_.Write("localization/german.bin", "");
  // The German file lists the door before the back layer, the reverse of the loaded file, so
  // rectangles have to be matched by name and not by position. It has no Info block and gives only
  // rectangles.
  data_.Write("german/hall.lua", R"(
Layers = { { Name = "door", X = 300, Y = 310, Width = 40, Height = 30 },
           { Name = "back", X = 5, Y = 5, Width = 0, Height = 768 } })");
  // The new language counts as installed only after this scan. It has to come before the switch,
  // or the room would fall back to its own folder.
  lang::LangManager::Rescan();
  ui::UIManager::Instance().SetLanguage("German");
  room_.OnLanguageChanged();
  EXPECT_EQ(room_.GetBasePath(), "german");

  // A separate item is given the same rectangle, and its results serve as the expected values.
  // This spares the test from repeating how pixels are turned into positions.
  FakeItem expected(&room_);
  expected.SetInitialRect(300, 310, 40, 30);
  const Vec2 door = Item("door")->GetPosition(hom::Placement::kAbsolute);
  EXPECT_FLOAT_EQ(door.x, expected.GetPosition(hom::Placement::kAbsolute).x);
  EXPECT_FLOAT_EQ(door.y, expected.GetPosition(hom::Placement::kAbsolute).y);
  EXPECT_FLOAT_EQ(Item("door")->GetSize().x, expected.GetSize().x);
  // A rectangle with a side of 0 is not taken.
  EXPECT_FLOAT_EQ(Item("back")->GetPosition(hom::Placement::kAbsolute).x, backBefore.x);
}

TEST_F(HOMRoomTest, ThePrecacheListIsTheRecordsNamesThenTheLinkedRooms) {
  // The link is given by names only: Hall has one exit, which leads to Library. The file must
  // exist before the manager is told to read the links.
  data_.Write("precache/room_links.lua", "RoomLinks = { { Name = 'Hall', Exits = { { Name = 'Library' } } } }");
  hom::HOMRoomManager& manager = hom::HOMRoomManager::Instance();
  manager.LoadRoomLinks(*rooms_, *items_);
  std::vector<std::string> names;
  room_.GetPrecacheList(names);
  // Before a load the room has no record, so the list stays empty.
  EXPECT_TRUE(names.empty());
  ASSERT_TRUE(room_.Load("Hall"));
  room_.GetPrecacheList(names);
  // The manager is shared and its links were read with this fixture's tables, so it is reset as
  // soon as the list has been taken.
  manager.Reset();
  // The record's text "Attic, Cellar" is split at the comma and the space is dropped. The linked
  // room is added at the end.
  EXPECT_EQ(names, (Lines{"Attic", "Cellar", "Library"}));
}

}  // namespace
