// The background-scene item: the file its descriptor names, the scene's run-ahead, clicks only
// where its record allows them, the editor showing a hidden item, and an unloadable scene.
#include "hom/items/hom_item_bg_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/keyboard_manager.h"
#include "tests/support/fake_items.h"
#include "tests/vfx/bg_fixture.h"
#include "vfx/background/bg_editor.h"

namespace {

using hom::HOMItem;
using hom::HOMItemBGScene;

// A decal covering the top left quarter of the screen.
constexpr const char* kScene =
    "BGScene = { Info = { Min = { 0, 0 }, Max = { 1, 1 } }, Background = { "
    "{ Type = 'decal', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, SpriteImg = 'front.png' } } }";

// Background scenes under "backgrounds/" made through a factory of the test's own, in a room,
// with an item table giving "clicky" CanClick (the others have no record).
class HOMItemBGSceneTest : public BGTest {
 protected:
  // The base comes first because it prepares the folder and the graphics. All files are written
  // before the item table is read, and the table is in place before any item is made.
  void SetUp() override {
    BGTest::SetUp();
    for (const char* name : {"forest", "forest_night", "clicky"}) {
      dir_.Write(std::string("backgrounds/") + name + ".lua", kScene);
    }
    dir_.Write("infos/items.lua", "Items = { { Name = 'clicky', IsVisible = 1, IsActive = 1, "
                                  "Properties = 'CanClick' } }");
    graphics_.AddImage("ui_img/black_bg.png", 16, 16);
    items_.Read();
    HOMItem::UseItemTable(&items_);
    hom::RegisterBGSceneItemKind(factory_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  // Runs against the order of SetUp: the items go before the room they were made in, and the item
  // class drops the table before the base clears up.
  void TearDown() override {
    made_.clear();
    room_.reset();
    HOMItem::UseItemTable(nullptr);
    BGTest::TearDown();
  }

  // Goes the way a room description would: the factory splits the descriptor into parts, and the
  // item is then initialised with them over the full 1366 by 768 room. The fixture keeps
  // ownership, so the returned pointer is good until made_ is cleared.
  HOMItemBGScene* Make(const std::string& descriptor) {
    hom::ItemDescriptor parts;
    std::unique_ptr<HOMItem> item = factory_.CreateItem(descriptor, room_.get(), &parts);
    // ASSERT_NE is not possible in a function that returns a value, so the failure is recorded
    // here and null handed back.
    EXPECT_NE(item, nullptr) << descriptor;
    if (!item) return nullptr;
    item->Init(parts.name, "", 0, 0, 1366, 768, 0, parts.params);
    made_.push_back(std::move(item));
    // The cast holds because the test's own factory has only the background-scene kind registered.
    return static_cast<HOMItemBGScene*>(made_.back().get());
  }

  hom::ItemData items_;
  RecordingItemStore store_;
  hom::HOMItemFactory factory_;
  std::unique_ptr<hom::HOMRoom> room_;
  std::vector<std::unique_ptr<HOMItem>> made_;
};

TEST_F(HOMItemBGSceneTest, TheDescriptorNamesTheSceneFile) {
  // With "$forest" the name also picks the file. In the bracketed form the part after "bgscene:"
  // picks it, so the item keeps the name "forest" while loading forest_night.lua.
  const struct {
    const char* descriptor;
    const char* name;
    const char* file;
  } cases[] = {
      {"$forest", "forest", "backgrounds/forest.lua"},
      {"forest[bgscene:forest_night]", "forest", "backgrounds/forest_night.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    HOMItemBGScene* item = Make(c.descriptor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), c.name);
    ASSERT_NE(item->GetScene(), nullptr);
    EXPECT_EQ(item->GetScene()->GetFileName(), c.file);
    EXPECT_EQ(item->GetEffectObject(), item->GetScene());
    // Picked after the items of the other classes.
    EXPECT_EQ(item->GetType(), 2);
    std::vector<std::string> resources;
    item->CollectResources(resources);
    // The resource is the scene file with the kind added in brackets, as in
    // "backgrounds/forest.lua[bgscene]".
    EXPECT_EQ(resources, (std::vector<std::string>{std::string(c.file) + "[bgscene]"}));
  }
}

TEST_F(HOMItemBGSceneTest, ThePreTickRunsStepsOfATenthCountedInSinglePrecision) {
  // A begun tenth counts as a full step, so 0.25 takes 3, and zero or negative time takes none.
  // For 1.0 the precision matters: ten float additions of 0.1f end just above 1, while ten of the
  // double 0.1 end just below it, and a loop running until 1 is reached would then need an
  // eleventh step.
  const struct {
    float seconds;
    int steps;
  } cases[] = {{1.0f, 10}, {0.25f, 3}, {0.1f, 1}, {0.0f, 0}, {-1.0f, 0}};
  for (const auto& c : cases) {
    int steps = 0;
    HOMItemBGScene::ForEachPreTickStep(c.seconds, [&steps](float step) {
      EXPECT_FLOAT_EQ(step, 0.1f);
      ++steps;
    });
    EXPECT_EQ(steps, c.steps) << c.seconds;
  }
}

TEST_F(HOMItemBGSceneTest, OnlyCanClickLetsTheSceneBeHit) {
  HOMItemBGScene* clicky = Make("$clicky");
  HOMItemBGScene* forest = Make("$forest");
  ASSERT_NE(clicky->GetScene(), nullptr);
  ASSERT_NE(forest->GetScene(), nullptr);
  // The decal reaches from 0 to 0.5 on both axes, so (0.25, 0.25) lies on it and (0.75, 0.75) does
  // not. The forest is tested at the same covered point and still refuses, as it has no record
  // that allows clicks.
  EXPECT_TRUE(clicky->HitTest(Vec2(0.25f, 0.25f)));
  EXPECT_FALSE(clicky->HitTest(Vec2(0.75f, 0.75f)));
  EXPECT_FALSE(forest->HitTest(Vec2(0.25f, 0.25f)));
}

TEST_F(HOMItemBGSceneTest, AnUnloadableSceneDrawsAndHitsNothing) {
  HOMItemBGScene* item = Make("lost[bgscene:nothere]");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetScene(), nullptr);
  EXPECT_FALSE(item->HitTest(Vec2(0.25f, 0.25f)));
  // The item itself exists and gets its frames like any other, so update and render have to cope
  // with the missing scene.
  item->Update(0.1f);
  item->Render(Vec2(), 1.0f);
  std::vector<std::string> resources;
  item->CollectResources(resources);
  EXPECT_TRUE(resources.empty());
}

TEST_F(HOMItemBGSceneTest, TheRoomListsTheScenesItsItemsHold) {
  HOMItemBGScene* forest = Make("$forest");
  Make("lost[bgscene:nothere]");
  {
    // While the scope lives, items are made without loading their scene. Such an item, like the
    // unloadable one, must not put a null entry into the room's list.
    hom::LightLoading::Scope light;
    EXPECT_EQ(Make("$forest_night")->GetScene(), nullptr);
  }
  EXPECT_EQ(room_->GetBackgroundScenes(), (std::vector<background::BGScene*>{forest->GetScene()}));
  // Destroying the items must also empty the room's list, otherwise the room would hand out
  // pointers to scenes that are gone.
  made_.clear();
  EXPECT_TRUE(room_->GetBackgroundScenes().empty());
}

TEST_F(HOMItemBGSceneTest, TheOpenEditorShowsAHiddenItemUntilItCloses) {
  HOMItemBGScene* item = Make("$forest");
  item->SetVisible(false);
  // Set before the key press, which is expected to open the editor.
  editorHost_.cheat = true;
  input::KeyState key;
  key.code = background::BGScene::kEditorKey;
  key.down = true;
  item->GetScene()->OnKeyDown(key);
  ASSERT_NE(item->GetScene()->GetEditor(), nullptr);
  // The key alone does not show the item; the update notices the open editor and makes it visible.
  item->Update(0.1f);
  EXPECT_TRUE(item->IsVisible());
  // Forgets the earlier draws, so that the first one recorded comes from this Render.
  graphics_.Clear();
  item->Render(Vec2(), 1.0f);
  // The dim backdrop comes first, over the whole screen.
  ASSERT_FALSE(graphics_.Draws().empty());
  const RecordingGraphics::Draw& backdrop = graphics_.Draws().front();
  EXPECT_EQ(backdrop.texture, "ui_img/black_bg.png");
  ASSERT_FALSE(backdrop.vertices.empty());
  EXPECT_EQ(backdrop.vertices.front().colour, 0x96141414u);
  // The same key closes the editor again, and the following update gives the item back its hidden
  // state.
  item->GetScene()->OnKeyDown(key);
  ASSERT_EQ(item->GetScene()->GetEditor(), nullptr);
  item->Update(0.1f);
  EXPECT_FALSE(item->IsVisible());
}

// Options whose developer mode a test switches.
class BackgroundDeveloperOptions : public hom::HOMSysOpt {
 public:
  // Reads the flag on each call, so a test can change the mode between two typed characters
  // without making new options.
  bool IsDeveloperMode() override { return developer; }
  bool developer = false;
};

TEST_F(HOMItemBGSceneTest, TypedCharactersReachTheSelectedBackgroundsEditorOnlyInDeveloperMode) {
  BackgroundDeveloperOptions options;
  hom::ItemDescriptor parts;
  std::unique_ptr<HOMItem> made = factory_.CreateItem("$forest", room_.get(), &parts);
  ASSERT_NE(made, nullptr);
  made->Init(parts.name, "", 0, 0, 1366, 768, 0, parts.params);
  // The pointer is taken before the item moves into the room. Make is not used here because the
  // room must own the item to pass characters on to it.
  auto* item = static_cast<HOMItemBGScene*>(made.get());
  room_->AddItem(std::move(made));
  editorHost_.cheat = true;
  input::KeyState key;
  key.code = background::BGScene::kEditorKey;
  key.down = true;
  item->GetScene()->OnKeyDown(key);
  FakeBGEditor* editor = editorHost_.Editor();
  ASSERT_NE(editor, nullptr);
  // Drops whatever was recorded while the editor opened, leaving only the typed characters.
  editor->calls.clear();

  // The character typed before developer mode is lost, not kept for later: only 'b', code 98,
  // arrives.
  room_->OnEditorChar('a');
  options.developer = true;
  room_->OnEditorChar('b');
  EXPECT_EQ(editor->calls, std::vector<std::string>{"char 98"});
}

}  // namespace
