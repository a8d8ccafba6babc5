// What a room offers its actions, item kinds and developers: effect items made in the scene, item
// queries, effect items stopped, busy state, item lists, the room report and the editor keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_bg_scene.h"
#include "hom/items/hom_item_effect.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace {

using Names = std::vector<std::string>;

// Two rows matter to the inventory queries: gem5 is marked IsInventory and lamp names an
// AddInventory of "oil". The five gems share one group and the lamp is alone in the other, so a
// request for two lights must come up short.
constexpr const char* kServiceItems = R"({
  { Name = "gem1", IsActive = true, IsVisible = true, Group = "gems" },
  { Name = "gem2", IsActive = true, IsVisible = true, Group = "gems" },
  { Name = "gem3", IsActive = true, IsVisible = true, Group = "gems" },
  { Name = "gem4", IsActive = true, IsVisible = true, Group = "gems" },
  { Name = "gem5", IsActive = true, IsVisible = true, Group = "gems", IsInventory = true },
  { Name = "lamp", IsActive = true, IsVisible = true, Group = "lights", AddInventory = "oil" },
})";

// The room is never handed this object. SetUp builds it before the room, and TearDown destroys it
// after the room.
class DeveloperOptions : public hom::HOMSysOpt {
 public:
  // The field is read at each call, so a test can flip it between rooms without building new
  // options.
  bool IsDeveloperMode() override { return developer; }
  bool developer = true;
};

// Particle editors that keep the frames, keys and buttons they are given.
class FakeParticleEditors : public hom::HOMParticleEditorSlot {
 public:
  // Each call adds one line to a journal that belongs to the slot, not to the editor. The lines
  // therefore remain readable after the room has closed and dropped the editor, but the slot must
  // live longer than its editors.
  class Editor : public hom::HOMParticleEditor {
   public:
    explicit Editor(Names& journal) : journal_(journal) {}
    void Update(float) override { journal_.push_back("update"); }
    // std::to_string writes a float with six decimals, so a scale of 0.5 is noted as "render
    // 0.500000".
    void Render(const Vec2&, float scale) override { journal_.push_back("render " + std::to_string(scale)); }
    void OnKeyDown(int key) override { journal_.push_back("key " + std::to_string(key)); }
    void OnKeyHeld(int key) override { journal_.push_back("held " + std::to_string(key)); }
    void OnButtonDown(int button, const Vec2&) override { journal_.push_back("down " + std::to_string(button)); }
    void OnButtonHeld(int button, const Vec2&) override { journal_.push_back("held down " + std::to_string(button)); }
    void OnButtonUp(int button, const Vec2&) override { journal_.push_back("up " + std::to_string(button)); }
    void OnMove(const Vec2&, const Vec2&) override { journal_.push_back("move"); }
    void OnWheel(int step) override { journal_.push_back("wheel " + std::to_string(step)); }

   private:
    Names& journal_;
  };
  // The slot is installed for as long as this object lives. A test that declares it halfway
  // through can check both the uninstalled and the installed case.
  FakeParticleEditors() { Install(this); }
  ~FakeParticleEditors() override { Install(nullptr); }
  std::unique_ptr<hom::HOMParticleEditor> Create() override { return std::make_unique<Editor>(journal); }
  Names journal;
};

// Five gems and a lamp in a room of the reference screen's size, with probe effects and actions.
class HOMRoomServicesTest : public effecttest::EffectTest {
 protected:
  // The item table is in place before the first Add, because the items are given only a name and
  // get their group and inventory fields from the record of that name.
  void SetUp() override {
    EffectTest::SetUp();
    options_ = std::make_unique<DeveloperOptions>();
    items_ = WriteAndReadTable<hom::ItemData>(dir_, kServiceItems);
    hom::HOMItem::UseItemTable(items_.get());
    RegisterProbes(hom::HOMActionFactory::Instance());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(800, 600);
    for (const char* name : {"gem1", "gem2", "gem3", "gem4", "gem5", "lamp"}) Add(name);
  }
  // The room goes first, while the factory, the tables and the options that it and its items may
  // use are still there. Resetting the room tables also drops the pointer to an item list that was
  // local to a test and has already been destroyed.
  void TearDown() override {
    room_.reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::RoomTables::Reset();
    hom::HOMItem::UseItemTable(nullptr);
    options_.reset();
    EffectTest::TearDown();
  }

  // Ownership moves to the room, and the returned pointer is good only until the room drops the
  // item. Every item gets the same rectangle and layer 5, so only the order of the Add calls tells
  // which one lies on top.
  FakeItem* Add(const std::string& name) {
    auto item = std::make_unique<FakeItem>(room_.get());
    FakeItem* raw = item.get();
    raw->Init(name, "", 80, 60, 160, 120, 5, "");
    raw->SetVisible(true);
    room_->AddItem(std::move(item));
    return raw;
  }
  hom::HOMItem* Item(const std::string& name) { return room_->FindItem(name, hom::NeighbourSearch::kThisRoom); }
  static Names NamesOf(const std::vector<hom::HOMItem*>& items) {
    Names names;
    for (const hom::HOMItem* item : items) names.push_back(item->GetName());
    return names;
  }

  RecordingItemStore store_;
  std::unique_ptr<DeveloperOptions> options_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::HOMRoom> room_;
};

// The position and size are given as fractions of the screen, and the item must give them back
// after the screen size has changed. The second half checks the layer, parent and source, and the
// calls that must make nothing.
TEST_F(HOMRoomServicesTest, CreateItemPlacesAnEffectItemWhereItIsAskedOnEveryScreen) {
  hom::HOMItem* lamp = Item("lamp");
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{1366, 768}, Screen{1920, 1080}, Screen{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_TRUE(graphics_.SetScreenSize(screen.width, screen.height));
    hom::HOMItem* made = room_->CreateItem("probe", Vec2(0.5f, 0.25f), Vec2(0.1f, 0.2f), -3, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    // Truncated to whole pixels of the screen the item is divided by.
    const Vec2 pixel(1.0f / screen.width, 1.0f / screen.height);
    const Vec2 position = made->GetPosition(hom::Placement::kAbsolute);
    EXPECT_NEAR(position.x, 0.5f, pixel.x);
    EXPECT_NEAR(position.y, 0.25f, pixel.y);
    // A width of 0.1 on a screen 1366 wide is 136.6 pixels. Truncated to 136 it reads back as
    // about 0.09956, which is off by less than the one pixel (about 0.00073) allowed here.
    EXPECT_NEAR(made->GetSize().x, 0.1f, pixel.x);
    EXPECT_NEAR(made->GetSize().y, 0.2f, pixel.y);
  }
  // The lamp is passed twice, as the parent that gets the new item as a child and as the item that
  // the effect follows.
  hom::HOMItem* item = room_->CreateItem("probe", Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f), -3, lamp, lamp);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetLayer(), -3);
  EXPECT_EQ(item->GetName(), "probe");
  EXPECT_TRUE(lamp->HasChild(item));
  EXPECT_EQ(static_cast<hom::HOMItemEffect*>(item)->GetFollowedItem(), lamp);
  // The new item's layer of -3 does not put it in its place at once: the room only notes that a
  // sort is due.
  EXPECT_TRUE(room_->IsSortPending());

  // An image the effect table lacks makes no item.
  const size_t count = room_->GetItems().size();
  EXPECT_EQ(room_->CreateItem("nothere", Vec2(), Vec2(0.1f, 0.1f), 0, nullptr, nullptr), nullptr);
  // The effect name is known here, and it is the missing source item that makes the call return
  // null.
  EXPECT_EQ(room_->CreateItemFromItem("probe", nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(room_->GetItems().size(), count);
}

TEST_F(HOMRoomServicesTest, GroupQueriesCountVisibleItemsAndPickDistinctOnes) {
  // gem4 is switched off for good and gem3 is only hidden, which gives the three counts: all 5
  // gems, 3 that can be seen now, and 4 once the hidden gem3 is let in again.
  Item("gem4")->SetVisible(false);
  Item("gem3")->SetHidden(true);
  Item("gem3")->UpdateVisibility(true);
  const struct {
    const char* name;
    hom::VisibleOnly visible;
    hom::HiddenToo hidden;
    int count;
  } cases[] = {{"all", hom::VisibleOnly::kNo, hom::HiddenToo::kNo, 5},
               {"visible", hom::VisibleOnly::kYes, hom::HiddenToo::kNo, 3},
               {"visible or hidden for a moment", hom::VisibleOnly::kYes, hom::HiddenToo::kYes, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "GEMS" finds the group written "gems" in the table, so case does not matter. With a null
    // list the query only counts.
    EXPECT_EQ(room_->FindItemsInGroup("GEMS", nullptr, c.visible, c.hidden, hom::HOMItem::GroupScope::kAny), c.count);
  }
  // One seed could give two different gems by luck. A picker that drew with repeats would pair a
  // gem with itself about one time in five, so several seeds are tried.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    CRandSeed(seed);
    std::vector<hom::HOMItem*> picked;
    EXPECT_EQ(room_->PickItemsInGroup("gems", &picked, 2, hom::VisibleOnly::kNo, hom::HOMItem::GroupScope::kAny), 2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_NE(picked[0], picked[1]);
  }
  std::vector<hom::HOMItem*> lights;
  // Two are asked for but the group holds one item, so the result is the number really picked and
  // not the number wanted.
  EXPECT_EQ(room_->PickItemsInGroup("lights", &lights, 2, hom::VisibleOnly::kYes, hom::HOMItem::GroupScope::kAny), 1);
  EXPECT_EQ(NamesOf(lights), Names{"lamp"});

  std::vector<hom::HOMItem*> yielding;
  // An empty name matches whatever yields something: gem5 because it is an inventory item itself,
  // lamp because it adds one. A given name, as in the next query, narrows the match to that yield
  // and ignores case.
  EXPECT_EQ(room_->CountItemsYielding("", &yielding, hom::VisibleOnly::kNo), 2);
  EXPECT_EQ(NamesOf(yielding), (Names{"gem5", "lamp"}));
  EXPECT_EQ(room_->CountItemsYielding("OIL"), 1);
  EXPECT_EQ(room_->FindItemsOfInfo(items_->Find("gem2"), nullptr, hom::VisibleOnly::kYes), 1);
}

// A null followed item is the sign that an effect item was stopped, both for an immediate end and
// for one that finishes first. The pointers are read after the stop, so this relies on the room
// keeping stopped items until later.
TEST_F(HOMRoomServicesTest, EffectItemsStopBySourceOrByEffectName) {
  hom::HOMItem* lamp = Item("lamp");
  hom::HOMItem* gem = Item("gem1");
  auto* onLamp = static_cast<hom::HOMItemEffect*>(room_->CreateItemFromItem("probe", lamp, lamp, 1));
  auto* onGem = static_cast<hom::HOMItemEffect*>(room_->CreateItemFromItem("probe", gem, gem, 9999));
  ASSERT_TRUE(onLamp && onGem);
  // The last argument is taken off the source item's layer. The gem is on layer 5, so an offset of
  // 9999 gives -9994.
  EXPECT_EQ(onGem->GetLayer(), 5 - 9999);
  // With neither a name nor a source there is nothing to match, and this must not be read as "stop
  // everything". The unknown name in the next call stops nothing either.
  room_->StopEffectItems("", nullptr, hom::EffectEnd::kNow);
  room_->StopEffectItems("other", nullptr, hom::EffectEnd::kNow);
  EXPECT_EQ(onLamp->GetFollowedItem(), lamp);
  // An empty name together with a source stops the effects of that source alone, so the gem's
  // effect goes on.
  room_->StopEffectItems("", lamp, hom::EffectEnd::kNow);
  EXPECT_EQ(onLamp->GetFollowedItem(), nullptr);
  EXPECT_EQ(onGem->GetFollowedItem(), gem);
  room_->StopEffectItems("probe", nullptr, hom::EffectEnd::kFinish);
  EXPECT_EQ(onGem->GetFollowedItem(), nullptr);
}

// The probe started here runs on until it is finished by its full text. That text includes the
// parameter in brackets, and case is ignored.
TEST_F(HOMRoomServicesTest, RunningActionsMakeTheRoomBusyUntilFinishedByName) {
  EXPECT_FALSE(room_->IsBusy(hom::BusyScope::kAny));
  EXPECT_FALSE(room_->IsBusy(hom::BusyScope::kBlockingOnly));
  room_->RunActions("PROBE[wait]", nullptr, hom::ActionTiming::kNow, "");
  EXPECT_TRUE(room_->IsBusy(hom::BusyScope::kAny));
  EXPECT_TRUE(room_->IsBusy(hom::BusyScope::kBlockingOnly));
  // Neither an empty name nor the same action with another parameter may finish the running one.
  room_->FinishActionsNamed("");
  room_->FinishActionsNamed("probe[other]");
  // An update of zero seconds lets the room deal with finished actions without passing any time,
  // so a change in the busy state can only come from the call by name.
  room_->UpdateActions(0.0f);
  EXPECT_TRUE(room_->IsBusy(hom::BusyScope::kAny));
  room_->FinishActionsNamed("probe[WAIT]");
  room_->UpdateActions(0.0f);
  EXPECT_FALSE(room_->IsBusy(hom::BusyScope::kAny));
}

// Rows that share a Name form one list, so "clear" takes out two items. "LAMP" removes lamp, since
// names are compared without regard to case.
TEST_F(HOMRoomServicesTest, AnItemListRemovesTheItemsItNames) {
  const auto lists = WriteAndReadTable<hom::ItemListData>(dir_, R"({
    { Name = "clear", Item = "gem1" }, { Name = "clear", Item = "LAMP" } })");
  hom::RoomTables::UseItemLists(lists.get());
  room_->ApplyBlackList("unknown");
  room_->ApplyBlackList("");
  // All six items of the fixture are still there after an unknown and an empty list name.
  EXPECT_EQ(room_->GetItems().size(), 6u);
  room_->ApplyBlackList("clear");
  EXPECT_EQ(NamesOf(room_->GetItems()), (Names{"gem2", "gem3", "gem4", "gem5"}));
  // The lamp has already left the room, so the answer comes from the list that was applied and not
  // from the items present.
  EXPECT_TRUE(room_->IsInItemList("lamp"));
}

TEST_F(HOMRoomServicesTest, TheRoomReportAndTheItemsAtAPointGoToTheLog) {
  // A new room replaces the one with six items, which keeps the report short enough to compare
  // line by line.
  room_ = std::make_unique<hom::HOMRoom>();
  hom::RoomInfo record;
  record.Name = "hall";
  room_->SetInfo(&record);
  Add("back");
  FakeItem* front = Add("front");
  // Capture starts once the room is filled, so that the first line caught is the report's own.
  LogCapture log;
  room_->DumpDebugInfo();
  room_->LogItemsAt(front->GetCenter(hom::Placement::kAbsolute));
  // The messages, without the item reports' detail lines.
  Names lines;
  for (const LogCapture::Line& line : log.Lines()) {
    // A log line has the form "...> message  [MSG_...]". The cut starts after the first "> " and
    // ends at the last level tag, which turns "...> ITEM: back  [MSG_COMMENT]" into "ITEM: back".
    const size_t begin = line.text.find("> ") + 2;
    const std::string message = line.text.substr(begin, line.text.rfind("  [MSG_") - begin);
    // Calling rfind with position 0 looks only at the start of the text. Lines indented by four
    // spaces and lines that begin with dashes are dropped, which is why the ruler is checked on
    // its own below.
    if (line.level == MSG_COMMENT && message.rfind("    ", 0) != 0 && message.rfind("-----", 0) != 0) {
      lines.push_back(message);
    }
  }
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().text.find("> " + std::string(80, '-') + "  [MSG_COMMENT]"), std::string::npos);
  // The title has 22 characters and is padded with 58 spaces to the ruler's width of 80. The
  // report lists the items in room order, back then front, while the query at a point lists the
  // topmost first.
  EXPECT_EQ(lines, (Names{" START ROOM DEBUG INFO" + std::string(58, ' '), " ", "ROOM INFO: hall", "ITEMS: 2", " ", " ",
                          "ITEM: back", " ", "ITEM: front", " ", "Items: ", " ", "ITEM: front", " ", "ITEM: back", " "}));
}

TEST_F(HOMRoomServicesTest, EditorKeysStepTheBackgroundIndexReadUnsigned) {
  // The index wraps by a remainder: 11 steps up over 3 backgrounds give 2, and 4 steps give 1. A
  // step down from 0 becomes 4294967295 when read unsigned, which leaves 0 when divided by 3 and 1
  // when divided by 2. Going down from the first of three therefore stays on the first.
  const struct {
    const char* name;
    int backgrounds;
    int key;
    int presses;
    bool developer;
    int selected;
  } cases[] = {
      {"eleven page ups over three", 3, hom::HOMRoom::kKeyPageUp, 11, true, 2},
      {"periods like page ups", 3, hom::HOMRoom::kKeyPeriod, 4, true, 1},
      {"one page down over three", 3, hom::HOMRoom::kKeyPageDown, 1, true, 0},
      {"one comma over two", 2, hom::HOMRoom::kKeyComma, 1, true, 1},
      {"not a developer", 3, hom::HOMRoom::kKeyPageUp, 2, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_->developer = c.developer;
    // A new room starts each case with the index at 0 and no backgrounds, for which the selection
    // is null.
    room_ = std::make_unique<hom::HOMRoom>();
    EXPECT_EQ(room_->GetSelectedBackground(), nullptr);
    std::vector<hom::HOMItemBGScene*> backgrounds;
    // The raw pointers are kept in the order of adding, so the expected index of a case can be
    // used on this vector directly.
    for (int i = 0; i < c.backgrounds; ++i) {
      auto background = std::make_unique<hom::HOMItemBGScene>(room_.get());
      backgrounds.push_back(background.get());
      room_->AddItem(std::move(background));
    }
    for (int i = 0; i < c.presses; ++i) room_->OnEditorKeyDown(c.key);
    EXPECT_EQ(room_->GetSelectedBackground(), backgrounds[c.selected]);
  }
}

TEST_F(HOMRoomServicesTest, F3OpensAndClosesTheInstalledParticleEditorWhichStopsTheStepping) {
  // Without an installed slot there is nothing to create an editor from, so the key leaves the
  // room without one.
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  EXPECT_EQ(room_->GetParticleEditor(), nullptr);  // none installed
  FakeParticleEditors editors;
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  ASSERT_NE(room_->GetParticleEditor(), nullptr);
  EXPECT_TRUE(room_->IsEditing());
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyPageUp);
  room_->OnButtonDown(hom::PointerButton::kPrimary, Vec2(0.5f, 0.5f));
  room_->OnButtonHeld(hom::PointerButton::kPrimary, Vec2(0.5f, 0.5f));
  room_->OnButtonUp(hom::PointerButton::kSecondary, Vec2(0.5f, 0.5f));
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  EXPECT_EQ(room_->GetParticleEditor(), nullptr);
  EXPECT_FALSE(room_->IsEditing());
  // The F3 that opens the editor is also passed on to it as key 114, while the F3 that closes it
  // is not. Page up arrives as key 33, and the primary and secondary buttons as 0 and 1.
  EXPECT_EQ(editors.journal, (Names{"key 114", "key 33", "down 0", "held down 0", "up 1"}));
}

TEST_F(HOMRoomServicesTest, TheRoomTicksAndDrawsItsOpenParticleEditorEachFrame) {
  FakeParticleEditors editors;
  // With the slot installed but no editor open, neither the update nor the overlay may reach it.
  room_->Update(0.1f);
  room_->RenderOverlay(Vec2(), 1.0f);
  EXPECT_TRUE(editors.journal.empty());
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  room_->Update(0.1f);
  room_->RenderOverlay(Vec2(), 0.5f);
  EXPECT_EQ(editors.journal, (Names{"key 114", "update", "render 0.500000"}));
  // Closing the editor makes the room let go of it while the slot and its journal still exist. The
  // slot is local and is destroyed before the room.
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
}

TEST_F(HOMRoomServicesTest, MovesWheelTurnsAndHeldKeysGoToTheOpenParticleEditor) {
  FakeParticleEditors editors;
  const input::PointerState pointer;
  // The move and the wheel step sent before F3 must leave no trace, so the journal below starts
  // with the opening key. The wheel step of -2 shows that the sign is kept.
  room_->OnMouseMove(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
  room_->OnMouseWheel(1, pointer);
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
  room_->OnMouseMove(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
  room_->OnMouseWheel(-2, pointer);
  room_->OnKeyHeld(input::KeyState{65, false, true, 0.0f});
  EXPECT_EQ(editors.journal, (Names{"key 114", "move", "wheel -2", "held 65"}));
  room_->OnEditorKeyDown(hom::HOMRoom::kKeyF3);
}

}  // namespace

namespace {

TEST_F(HOMRoomServicesTest, LookupsFindItemsByKindHitAndNameInRelatedRooms) {
  hom::HOMItem* lamp = Item("lamp");
  int index = -1;
  EXPECT_TRUE(room_->ContainsItem(lamp, &index));
  // The lamp was added last of six, so its index counted from 0 is 5.
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(room_->ContainsItem(nullptr, nullptr));
  const Vec2 centre = lamp->GetCenter(hom::Placement::kAbsolute);
  Item("gem1")->SetActive(true);
  // Every item lies at the same place: the topmost is the last one, the bottom one the first.
  EXPECT_EQ(room_->HitTestItems(centre, hom::HitOrder::kTopmostFirst), lamp);
  EXPECT_EQ(room_->HitTestItems(centre, hom::HitOrder::kBottomFirst), Item("gem1"));
  EXPECT_EQ(room_->HitTestItems(Vec2(-5.0f, -5.0f), hom::HitOrder::kTopmostFirst), nullptr);

  // The key lives only in the child room, and its kind is "Sprite", unlike the items of the
  // fixture. A search that finds it from the parent must have crossed the link between the two
  // rooms.
  hom::HOMRoom child;
  child.SetParentRoom(room_.get());
  auto key = std::make_unique<FakeItem>(&child, "Sprite");
  key->Init("key", "", 10, 10, 20, 20, 1, "");
  child.AddItem(std::move(key));
  EXPECT_EQ(room_->FindItemByNameRecursive("key", hom::RoomSearch::kThisRoom, nullptr), nullptr);
  ASSERT_NE(room_->FindItemByNameRecursive("KEY", hom::RoomSearch::kRelatives, nullptr), nullptr);
  // The search through relatives works in both directions: down from the parent to the key, and up
  // from the child to the lamp. The last argument names a room to leave out, so passing the parent
  // hides the lamp.
  EXPECT_EQ(child.FindItemByNameRecursive("lamp", hom::RoomSearch::kRelatives, nullptr), lamp);
  EXPECT_EQ(child.FindItemByNameRecursive("lamp", hom::RoomSearch::kRelatives, room_.get()), nullptr);
  EXPECT_EQ(child.FindItemsOfKind("sprite", nullptr, hom::VisibleOnly::kNo), 1);
  EXPECT_EQ(room_->FindItemsOfKind("sprite", nullptr, hom::VisibleOnly::kNo), 0);
  // The child is local and is destroyed before the fixture's room, so the link is cut first and
  // the parent keeps no pointer to it.
  child.SetParentRoom(nullptr);
}

TEST_F(HOMRoomServicesTest, TheEditorInformationNamesTheRoomAndTheSelectedBackground) {
  FontManager& fonts = FontManager::Instance();
  // The print queue belongs to the shared font manager, so it is emptied before anything is
  // counted.
  fonts.Shutdown();
  hom::RoomInfo record;
  record.Name = "hall";
  room_->SetInfo(&record);
  room_->RenderEditorInfo(Vec2(), 1.0f);
  ASSERT_EQ(fonts.GetPrints().size(), 1u);
  EXPECT_EQ(fonts.GetPrints()[0].text, "Current room: hall");
  EXPECT_EQ(fonts.GetPrints()[0].position, Vec2(0.01f, 0.1f));
  auto background = std::make_unique<hom::HOMItemBGScene>(room_.get());
  background->SetName("sky");
  room_->AddItem(std::move(background));
  room_->RenderEditorInfo(Vec2(), 1.0f);
  // The queue keeps the first call's line. The second call adds the room line again and then the
  // background line, which makes three, with the background at index 2.
  ASSERT_EQ(fonts.GetPrints().size(), 3u);
  EXPECT_EQ(fonts.GetPrints()[2].text, "BG sky selected\nChange BG: [PgUp/PgDown] or [Comma(.)/Period(,)]");
  EXPECT_EQ(fonts.GetPrints()[2].position, Vec2(0.01f, 0.05f));
  // The record is local and the room outlives it, so the room gives up the pointer before the test
  // returns.
  room_->SetInfo(nullptr);
  // The queue is emptied for the tests that follow.
  fonts.Shutdown();
}

}  // namespace
