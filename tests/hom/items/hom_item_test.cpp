// The scene item: what its record gives it, where it is placed, what hits it, how the keyword
// hooks move its flags, which events its changes send, its image paths, its family
// and its dump.
#include "hom/items/hom_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/string_set.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItem;
using hom::Placement;

// Records are looked up by Name, so a test picks its setup by the name it gives Make; names not
// listed here, such as "nothing" and "grand", give an item without a record. "hooked" uses the
// same a and b for three pairs of hooks, so one run of keyword steps can check three flags
// together. "wide" spells one effect in two cases to test the comparison of glow names.
constexpr const char* kItemTestItems = R"({
  { Name = "prio2", Priority = 2, IsVisible = true, IsActive = true },
  { Name = "bag", IsInventory = true, IsVisible = true, IsActive = true },
  { Name = "wide", ClickTolerance = 0.5, IsVisible = true, IsActive = true, GlowFX = "shine", SelectedFX = "SHINE" },
  { Name = "hooked", IsVisible = false, IsActive = true, Keyword_Visible = "a", Keyword_Hide = "b",
    Keyword_Hint = "a", Keyword_Unhint = "b", Keyword_Sparkle = "a", Keyword_Unsparkle = "b" },
  { Name = "finishing", IsVisible = true, IsActive = true, ShowHint = true, Keyword_Done = "a" },
  { Name = "doomed", IsVisible = true, IsActive = true, Keyword_Delete = "a" },
  { Name = "shaped", IsVisible = true, IsActive = true, Hotspot = "circle", GlowFX = "g", SelectedFX = "s" },
})";

// Items of the test's own table in a room of 800 × 600 pixels on the reference screen (the test
// has no renderer), with the glow factory and the state store recording.
class HOMItemTest : public ::testing::Test {
 protected:
  // The table has to be in place before the first Make, because Init takes the item's record from
  // it.
  HOMItemTest() {
    table_ = data_.Read<hom::ItemData>(kItemTestItems);
    HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(800, 600);
  }
  // The item table is a static pointer that outlives the fixture. This body runs before the
  // members are destroyed, so the pointer is cleared while table_ still exists and never points at
  // a freed table.
  ~HOMItemTest() override { HOMItem::UseItemTable(nullptr); }

  // The default rectangle gives round numbers in the 800 × 600 room: 320 / 800 = 0.4 and 240 / 600
  // = 0.4 for the position, 160 / 800 = 0.2 and 60 / 600 = 0.1 for the size. The returned
  // reference stays valid when later calls grow items_, since the vector moves the pointers and
  // not the items. A repeated name makes another item.
  FakeItem& Make(const std::string& name, int x = 320, int y = 240, int width = 160, int height = 60) {
    items_.push_back(std::make_unique<FakeItem>(&room_));
    items_.back()->Init(name, "", x, y, width, height, 5, "");
    return *items_.back();
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  RecordingGlowFactory glows_;
  RecordingHotspotFactory hotspots_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
  // Declared after room_ so that the items are destroyed first, while the room they were built
  // with still exists.
  std::vector<std::unique_ptr<FakeItem>> items_;
};

TEST_F(HOMItemTest, InitTakesTheRecordOrMakesAPlainInactiveItem) {
  FakeItem& prio = Make("prio2");
  EXPECT_EQ(prio.GetHintPriority(), 2);
  EXPECT_EQ(prio.GetType(), 0);
  EXPECT_TRUE(prio.IsActive());
  // The record of "bag" sets no Priority; the 3 comes with its being an inventory item.
  EXPECT_EQ(Make("bag").GetHintPriority(), 3);
  EXPECT_EQ(store_.lines, (std::vector<std::string>{"restore prio2", "restore bag"}));

  // Cleared so that the next check sees only the glows this one item asks for.
  glows_.names.clear();
  FakeItem& plain = Make("nothing");
  EXPECT_EQ(plain.GetInfo(), nullptr);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_EQ(plain.GetType(), 1);
  EXPECT_EQ(plain.GetHintPriority(), 1);
  EXPECT_EQ(glows_.names, (std::vector<std::string>{""}));
  EXPECT_EQ(plain.GetCurrentGlow(), plain.GetDefaultGlow());
  EXPECT_EQ(plain.GetSelectedGlow(), nullptr);
  EXPECT_EQ(plain.GetHotspot(), nullptr);

  // A selected glow only when it differs from the default, ignoring case; a hotspot when named.
  glows_.names.clear();
  EXPECT_EQ(Make("wide").GetSelectedGlow(), nullptr);
  FakeItem& shaped = Make("shaped");
  EXPECT_NE(shaped.GetSelectedGlow(), nullptr);
  // The list covers both items: "wide" asks for one glow because its two names match, while
  // "shaped" asks for the default glow first and the selected one second.
  EXPECT_EQ(glows_.names, (std::vector<std::string>{"shine", "g", "s"}));
  // This recorder is not cleared in the test, so a single entry also proves that the four items
  // made before "shaped" asked for no hotspot.
  EXPECT_EQ(hotspots_.names, (std::vector<std::string>{"circle"}));
}

TEST_F(HOMItemTest, TheDeveloperOverlayDescribesTheItemBesideTheMouseAndBoxesIt) {
  FontManager& fonts = FontManager::Instance();
  fonts.Shutdown();
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.Clear();
  // An inverse size of 0.001 makes 16 pixels equal 0.016. The text's y is then 0.1 + 0.016 =
  // 0.116, while its x would be 0.9 + 0.016 = 0.916 and is cut to 0.67.
  g_screen.inverseWidth = 0.001f;
  g_screen.inverseHeight = 0.001f;
  input::MouseManager::Instance().MouseMove(0, Vec2(0.9f, 0.1f));
  // At (0.4, 0.4), 0.2 × 0.1 in the 800 × 600 room.
  FakeItem& prio = Make("prio2");
  prio.RenderDebugInfo(Vec2(0.1f, 0.0f), 2.0f, HOMItem::DebugDetail::kBrief);
  EXPECT_TRUE(fonts.GetPrints().empty());
  EXPECT_TRUE(shapes.GetBoxes().empty());

  prio.RenderDebugInfo(Vec2(0.1f, 0.0f), 2.0f, HOMItem::DebugDetail::kFull);
  ASSERT_EQ(fonts.GetPrints().size(), 1u);
  EXPECT_EQ(fonts.GetPrints()[0].text,
            "Name : prio2\nType : \nImage : \nRotation : 0\nScale : 100\nActive : 1\nLayer : 5");
  // 16 pixels right of and below the mouse, kept within 0.67.
  EXPECT_FLOAT_EQ(fonts.GetPrints()[0].position.x, 0.67f);
  EXPECT_FLOAT_EQ(fonts.GetPrints()[0].position.y, 0.116f);
  ASSERT_EQ(shapes.GetBoxes().size(), 1u);
  const dd::Box2D& box = shapes.GetBoxes()[0];
  EXPECT_EQ(box.colour, HOMItem::kDebugBoxColour);
  // The offset is subtracted before the scale is applied: left is (0.4 - 0.1) * 2 = 0.6 and right
  // is (0.6 - 0.1) * 2 = 1.0. With no vertical offset, top is 0.4 * 2 = 0.8 and bottom is 0.5 * 2
  // = 1.0.
  EXPECT_NEAR(box.a.x, 0.6f, 1e-5f);
  EXPECT_NEAR(box.a.y, 0.8f, 1e-5f);
  EXPECT_NEAR(box.b.x, 1.0f, 1e-5f);
  EXPECT_NEAR(box.b.y, 1.0f, 1e-5f);
  // The font manager, the shapes, the screen and the mouse are global and outlive the fixture, so
  // what this test changed is put back for the tests that follow.
  fonts.Shutdown();
  shapes.Clear();
  g_screen.inverseWidth = 0.0f;
  g_screen.inverseHeight = 0.0f;
  input::MouseManager::Instance().MouseMove(0, Vec2());
}

TEST_F(HOMItemTest, PlacingNormalisesByTheLoadingRoomOrTheScreenAndFitsOtherAspects) {
  struct Case {
    const char* what;
    int roomWidth;
    int roomHeight;
    bool loading;
    Vec2 position;
    Vec2 size;
  };
  // Each case places the same rectangle, (100, 60) with size 80 × 60. Not loading, x is 100 / 800
  // = 0.125 whatever the room's size; loading, it is 100 / 400 = 0.25. In the 500 pixel room x is
  // 100 / 500 = 0.2 of a strip that starts (800 - 500) / 2 = 150 pixels in, which gives (150 +
  // 100) / 800 = 0.3125.
  const Case cases[] = {
      {"the screen's pixels when not loading", 400, 300, false, Vec2(0.125f, 0.1f), Vec2(0.1f, 0.1f)},
      {"the room's pixels while loading", 400, 300, true, Vec2(0.25f, 0.2f), Vec2(0.2f, 0.2f)},
      // Aspect 5:3 against 4:3: x is fitted into the centred room width.
      {"a wider room while loading", 500, 300, true, Vec2((150.0f + 500.0f * 0.2f) / 800.0f, 0.2f),
       Vec2(0.16f * 500.0f / 800.0f, 0.2f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Size and loading state must be set before Make, because the pixels are turned into fractions
    // during Init.
    room_.SetPixelSize(c.roomWidth, c.roomHeight);
    room_.SetLoading(c.loading);
    FakeItem& item = Make("prio2", 100, 60, 80, 60);
    EXPECT_NEAR(item.GetPosition(Placement::kAbsolute).x, c.position.x, 1e-6f);
    EXPECT_NEAR(item.GetPosition(Placement::kAbsolute).y, c.position.y, 1e-6f);
    EXPECT_NEAR(item.GetSize().x, c.size.x, 1e-6f);
    EXPECT_NEAR(item.GetSize().y, c.size.y, 1e-6f);
  }
  // The room still measures 500 × 300 from the last case, but outside loading the 800 pixel screen
  // is the measure again. The position is rounded to the nearest pixel and the width is rounded
  // up.
  room_.SetLoading(false);
  FakeItem relative(&room_);
  relative.InitRelative("prio2", "", Vec2(0.1001f, 0.2f), Vec2(0.1001f, 0.1f), 1, "");
  // x = floor(80.08 + 0.5) = 80 and width = ceil(80.08) = 81 pixels.
  EXPECT_FLOAT_EQ(relative.GetPosition(Placement::kAbsolute).x, 80.0f / 800.0f);
  EXPECT_FLOAT_EQ(relative.GetSize().x, 81.0f / 800.0f);
}

TEST_F(HOMItemTest, TheHitTestWidensByTheToleranceAndRefusesHiddenFadedAndRoomlessItems) {
  // At (0.4, 0.4) with size (0.2, 0.1): tolerance 0.5 widens by 0.05 left and 0.025 above.
  FakeItem& wide = Make("wide");
  // The tolerance is a share of the size, split between the two sides: 0.2 * 0.5 / 2 = 0.05. The
  // box becomes 0.35 to 0.65 across and 0.375 to 0.525 down, and the points lie 0.0001 to either
  // side of those edges.
  const struct {
    Vec2 point;
    bool hit;
  } cases[] = {
      {Vec2(0.3501f, 0.45f), true},  {Vec2(0.3499f, 0.45f), false}, {Vec2(0.45f, 0.3751f), true},
      {Vec2(0.45f, 0.3749f), false}, {Vec2(0.6499f, 0.5249f), true}, {Vec2(0.6501f, 0.45f), false},
  };
  // A rotation this close to zero has to give the same answers as none at all.
  for (float rotation : {0.0f, 0.000005f}) {
    wide.SetRotation(rotation, hom::RotationTarget::kItem);
    for (const auto& c : cases) {
      EXPECT_EQ(wide.HitTest(c.point), c.hit) << rotation << " " << c.point.x << "," << c.point.y;
    }
  }
  FakeItem& plain = Make("prio2");
  // Without a tolerance the top left corner itself still counts as a hit.
  EXPECT_TRUE(plain.HitTest(Vec2(0.4f, 0.4f)));
  EXPECT_FALSE(plain.HitTest(Vec2(0.3999f, 0.4f)));
  plain.SetAlpha(0.0005f);
  EXPECT_FALSE(plain.HitTest(Vec2(0.5f, 0.45f)));
  // The raw test looks past the alpha that made HitTest refuse the same point.
  EXPECT_TRUE(plain.HitTestRaw(Vec2(0.5f, 0.45f)));
  // Alpha goes back to full so that the hidden parent is the only reason left for the refusal
  // below.
  plain.SetAlpha(1.0f);
  FakeItem& parent = Make("bag");
  parent.AddChild(&plain);
  parent.SetVisible(false);
  EXPECT_FALSE(plain.IsVisible());
  EXPECT_FALSE(plain.HitTest(Vec2(0.5f, 0.45f)));

  LogCapture log;
  // An item without a room reports an assertion and returns false instead of going on, so the
  // capture has to be running before the call.
  FakeItem roomless(nullptr);
  EXPECT_FALSE(roomless.HitTest(Vec2(0.0f, 0.0f)));
  EXPECT_TRUE(log.HasMessage(MSG_FATAL, "hom_item", "--- PROGRAMMER ASSERT!!! ---"));
}

// Visible a and Hide b, and the same pair for hint and sparkle: off until a, on with a, off again
// with b; with either level at 2 or more, on exactly when b's level is below a's.
TEST_F(HOMItemTest, KeywordHooksMoveVisibilityHintAndSparkle) {
  ScopedKeywordStore keywords;
  FakeItem& item = Make("hooked");
  const std::vector<std::pair<const char*, std::function<bool()>>> flags = {
      {"visible", [&] { return item.IsVisible(); }},
      {"hint", [&] { return item.HasHint(); }},
      {"sparkle", [&] { return item.IsSparkling(); }},
  };
  const struct {
    const char* keywords;
    bool on;
  } steps[] = {{"", false}, {"a", true}, {"a, b", false}, {"a[3], b[2]", true}, {"a[2], b[3]", false}};
  // The flags carry over from step to step, and each expected value is the opposite of the one
  // before. A hook that did nothing would therefore fail at the next step. For example, "a[3],
  // b[2]" has to switch on what "a, b" switched off, since 2 is below 3.
  for (const auto& step : steps) {
    // Levels from the previous step must not mix with those of this one.
    keywords.Clear();
    if (*step.keywords) keywords.Set(step.keywords);
    ASSERT_TRUE(item.RefreshFromKeywords());
    for (const auto& flag : flags) EXPECT_EQ(flag.second(), step.on) << flag.first << " with " << step.keywords;
  }

  FakeItem& finishing = Make("finishing");
  FakeItem& doomed = Make("doomed");
  keywords.Clear();
  EXPECT_TRUE(finishing.RefreshFromKeywords());
  EXPECT_TRUE(doomed.RefreshFromKeywords());
  EXPECT_TRUE(finishing.IsActive());
  EXPECT_FALSE(doomed.IsDeleted());
  keywords.Set("a");
  // Drops the lines written by Init and by the earlier steps, so that only the effects of keyword
  // a are compared.
  store_.lines.clear();
  EXPECT_TRUE(finishing.RefreshFromKeywords());
  // False tells the caller that the item is deleted. The object itself lives on in items_, which
  // is why it can still be asked below.
  EXPECT_FALSE(doomed.RefreshFromKeywords());
  EXPECT_FALSE(finishing.IsActive());
  EXPECT_FALSE(finishing.HasHint());
  EXPECT_TRUE(doomed.IsDeleted());
  // Done: inactive, then hint, sparkle and hover glow cleared, each recorded; deleted: recorded.
  EXPECT_EQ(store_.lines, (std::vector<std::string>{"record finishing", "record finishing", "record finishing",
                                                    "record finishing", "record doomed"}));
}

TEST_F(HOMItemTest, ImagePathsComeFromTheRoomOrTheUserInterfaceFolder) {
  ui::UIManager::Instance().SetImageFolder("ui_img");
  room_.SetBasePath("rooms/hall");
  FakeItem& item = Make("prio2");
  EXPECT_EQ(item.ResolveImagePath("x.png"), "rooms/hall/x.png");
  // A path that already names a folder is kept as written, and so is a name without an extension.
  // Under the user interface folder the same path loses its own folder and is put in lower case.
  EXPECT_EQ(item.ResolveImagePath("Rooms/A.PNG"), "Rooms/A.PNG");
  EXPECT_EQ(item.ResolveImagePath("plain"), "plain");
  item.SetUsesUiImageFolder(true);
  EXPECT_EQ(item.ResolveImagePath("x.png"), "ui_img/x.png");
  EXPECT_EQ(item.ResolveImagePath("Rooms/A.PNG"), "ui_img/a.png");
  // The folder is held by a singleton, so it must not leak into later tests.
  ui::UIManager::Instance().SetImageFolder("");
}

TEST_F(HOMItemTest, AnImageSetGivesTheStatesImageOrItsDefaultUnlessTheItemShowsItAlready) {
  FakeItem& item = Make("prio2");
  // The entry without a state is the default, and %BASE% stands for that default: "close" gives
  // "plain_lit" even though the item shows "ok" at that moment.
  const num::StringSet set("plain, ok[correct], %BASE%_lit[close]");
  const struct {
    const char* state;
    hom::ImageRefresh refresh;
    bool changed;
    const char* image;
  } steps[] = {
      {"correct", hom::ImageRefresh::kIfChanged, true, "ok"},
      {"correct", hom::ImageRefresh::kIfChanged, false, "ok"},
      {"correct", hom::ImageRefresh::kForce, true, "ok"},
      {"close", hom::ImageRefresh::kIfChanged, true, "plain_lit"},
      {"wrong", hom::ImageRefresh::kIfChanged, true, "plain"},
      {"", hom::ImageRefresh::kIfChanged, false, "plain"},
  };
  // The steps build on each other, because kIfChanged compares with the image the previous step
  // left. The second "correct" returns false for that reason, and kForce returns true with the
  // same image.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.state);
    EXPECT_EQ(item.SetImageFromSet(set, step.state, step.refresh), step.changed);
    EXPECT_EQ(item.GetImage(), step.image);
  }
  // A set without the state's image and without a default has none to give.
  EXPECT_FALSE(item.SetImageFromSet(num::StringSet("ok[correct]"), "wrong", hom::ImageRefresh::kForce));
  EXPECT_FALSE(item.SetImageFromSet(num::StringSet(), "", hom::ImageRefresh::kForce));
  // A failed call leaves the image as it was, even under kForce.
  EXPECT_EQ(item.GetImage(), "plain");
}

TEST_F(HOMItemTest, AddingAChildRefusesLoopsAndMovesWithinOneTree) {
  FakeItem& grand = Make("grand");
  FakeItem& parent = Make("parent");
  FakeItem& first = Make("first");
  FakeItem& second = Make("second");
  FakeItem& child = Make("child");
  // Builds grand > parent > (first > child, second). Items without a record are enough here, as
  // only the links and positions matter.
  grand.AddChild(&parent);
  parent.AddChild(&first);
  parent.AddChild(&second);
  first.AddChild(&child);
  LogCapture log;
  parent.AddChild(&grand);
  // This would not close a loop, but child already belongs to the same tree under first, so it is
  // refused with the same message and keeps its parent.
  second.AddChild(&child);
  EXPECT_EQ(log.Count(MSG_ERROR, "Circular referencing in parent-child hierarchy detected"), 2);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Circular referencing in parent-child hierarchy detected, parent 'parent', "
                                      "child 'grand' !!"));
  EXPECT_EQ(grand.GetParent(), nullptr);
  EXPECT_EQ(child.GetParent(), &first);
  EXPECT_FALSE(second.HasChild(&child));

  // A child moves with its parent; a child set free stays where it is.
  const Vec2 before = child.GetPosition(Placement::kAbsolute);
  grand.SetPosition(grand.GetPosition(Placement::kAbsolute) + Vec2(0.1f, 0.0f), Placement::kAbsolute);
  EXPECT_FLOAT_EQ(child.GetPosition(Placement::kAbsolute).x, before.x + 0.1f);
  // Make appended grand first, so index 1 is parent. Erasing it destroys the item, which must
  // unlink itself both ways: first loses its parent and grand loses its child. The reference
  // parent must not be read from here on.
  items_.erase(items_.begin() + 1);  // parent
  EXPECT_EQ(first.GetParent(), nullptr);
  EXPECT_FALSE(grand.HasChild(&parent));
}

TEST_F(HOMItemTest, ARecordlessItemDumpsNoDataAndNoStateAndKeysWithoutARoomByName) {
  LogCapture log;
  Make("nothing").LogInfo();
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "hom_item", "    Has Data?    : NO"));
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "hom_item", "    State        : NONE"));
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "hom_item", "ITEM: nothing"));

  FakeItem roomless(nullptr);
  roomless.SetName("lamp");
  EXPECT_EQ(roomless.GetSaveKey(), "lamp");
  // A room without info adds nothing to the key; once the info is set, its Name and an underscore
  // come before the item's name.
  EXPECT_EQ(Make("prio2").GetSaveKey(), "prio2");
  hom::RoomInfo hall;
  hall.Name = "Hall";
  room_.SetInfo(&hall);
  EXPECT_EQ(Make("prio2").GetSaveKey(), "Hall_prio2");
}

}  // namespace
