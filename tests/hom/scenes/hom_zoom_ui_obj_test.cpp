// The mouse zoom layer: which of the room's zoom items becomes the layer, how it follows the
// cursor inside the play area once the holder has started, and the zoom UI kinds around it.
#include "hom/scenes/hom_zoom_ui_obj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/scenes/hom_minigame_zoom_ui.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

class ZoomProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  bool IsFullScreenPlayArea() const override { return fullScreen; }
  bool fullScreen = false;
};

// A room named "garden" with a draggable zoom item, the 0.2 × 0.2 zoom layer and a third zoom
// item, all active; the game's play area is the unit square.
class ZoomUIObjTest : public WidgetTest {
 protected:
  // The order of the items matters: the layer is the first zoom item that cannot be dragged, so
  // layer_ must come before extra_, which is then one too many. dragged_ starts inactive so that
  // its waking shows.
  ZoomUIObjTest() {
    room_.SetName("garden");
    dragRecord_.Name = "drag";
    dragRecord_.CanDragX = true;
    dragged_ = AddZoomItem();
    dragged_->SetActive(false);
    auto state = std::make_unique<hom::HOMItemState>(*dragged_);
    state->SetState(&dragRecord_);
    dragged_->AdoptItemState(std::move(state));
    layer_ = AddZoomItem();
    layer_->SetSize(Vec2(0.2f, 0.2f));
    extra_ = AddZoomItem();
    game_ = std::make_unique<ZoomProbeGame>(&room_);
    game_->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "zoom_panel");
    panel_->Init("zoom_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    ui_ = std::make_unique<hom::HOMGenZoomUI>(&room_, panel_.get());
    ui_->SetMinigame(game_.get());
    ui_->SetHolder(&holder_);
    // Setup is left to the tests, since some first set the full-screen flag or scroll the room.
    ui_->LoadPanel();
  }
  // The UI is released while its panel, game and items still exist, and goes before the game it
  // points to. The shared manager is reset last.
  ~ZoomUIObjTest() override {
    ui_->Release();
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  // The room owns the item; the plain pointer stays valid for as long as the room keeps it.
  FakeItem* AddZoomItem() {
    auto item = std::make_unique<FakeItem>(&room_, "zoom");
    FakeItem* added = item.get();
    added->SetActive(true);
    room_.AddItem(std::move(item));
    return added;
  }

  static void MoveMouse(Vec2 to) {
    ui::UIManager& manager = ui::UIManager::Instance();
    // The manager wants the old and the new position, so the current one is passed as the start of
    // the move.
    manager.OnMove(manager.GetMousePosition(), to);
  }

  Vec2 LayerAt() const { return layer_->GetPosition(hom::Placement::kAbsolute); }

  LogCapture log_;
  hom::HOMSysOpt options_;
  // Outlives the room's items, whose state points at it.
  hom::ItemStateInfo dragRecord_;
  BoundedRoom room_;
  FakeItem* dragged_ = nullptr;
  FakeItem* layer_ = nullptr;
  FakeItem* extra_ = nullptr;
  hom::HOMMinigameHolder holder_;
  std::unique_ptr<ZoomProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<hom::HOMGenZoomUI> ui_;
};

TEST_F(ZoomUIObjTest, DraggableZoomItemsWakeAndTheFirstOtherOneIsTheLayer) {
  ui_->Setup();
  hom::HOMZoomUIObj& zoom = ui_->GetZoom();
  EXPECT_EQ(zoom.GetLayer(), layer_);
  EXPECT_EQ(zoom.GetItemCount(), 2u);
  EXPECT_TRUE(dragged_->IsActive());
  // The layer sleeps until the holder has started, while the surplus item stays active and is
  // merely reported in the log.
  EXPECT_FALSE(layer_->IsActive());
  EXPECT_TRUE(extra_->IsActive());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "More than one mouse zoom layer found in room 'garden' !!"), 1);
}

TEST_F(ZoomUIObjTest, TheLayerJumpsToTheCursorOnceStartedThenFollowsAtItsSpeed) {
  ASSERT_TRUE(ui::UIManager::Instance().IsUIActive());
  ui_->Setup();
  layer_->SetPosition(Vec2(0.0f, 0.0f), hom::Placement::kAbsolute);
  MoveMouse(Vec2(0.5f, 0.5f));
  ASSERT_EQ(ui::UIManager::Instance().GetMousePosition().x, 0.5f);
  ui_->Update(0.01f);
  EXPECT_FALSE(ui_->GetZoom().HasStarted()) << "waits for the holder";
  EXPECT_EQ(LayerAt().x, 0.0f);

  holder_.SetStarted(true);
  ui_->Update(0.01f);
  // The layer is placed by its corner and centred on the cursor: 0.5 less half its size of 0.2 is
  // 0.4.
  EXPECT_NEAR(LayerAt().x, 0.4f, 1e-5f) << "the first update snaps";
  EXPECT_NEAR(LayerAt().y, 0.4f, 1e-5f);

  MoveMouse(Vec2(0.8f, 0.5f));
  // The target is now 0.8 - 0.1 = 0.7. A step of 3 × 0.05 = 0.15 takes the layer from 0.4 to 0.55.
  ui_->Update(0.05f);
  EXPECT_NEAR(LayerAt().x, 0.55f, 1e-5f) << "3 units a second";
  // The step would be 0.18 with just 0.15 to go, so the layer lands on the target and does not
  // overshoot.
  ui_->Update(0.06f);
  EXPECT_NEAR(LayerAt().x, 0.7f, 1e-5f) << "snaps when closer than a step";

  // Windowed, the layer stays inside the play area by half its size.
  MoveMouse(Vec2(0.99f, 0.01f));
  // The centre is held between 0.1 and 0.9, so the cursor at (0.99, 0.01) puts the corner at (0.8,
  // 0.0). A whole second is more than enough to get there.
  ui_->Update(1.0f);
  EXPECT_NEAR(LayerAt().x, 0.8f, 1e-5f);
  EXPECT_NEAR(LayerAt().y, 0.0f, 1e-5f);

  game_->Stop();
  MoveMouse(Vec2(0.5f, 0.5f));
  ui_->Update(1.0f);
  EXPECT_NEAR(LayerAt().x, 0.8f, 1e-5f) << "still while the game is stopped";
}

TEST_F(ZoomUIObjTest, AFullScreenGameLetsTheLayerReachTheEdgesLessTheScroll) {
  game_->fullScreen = true;
  room_.SetPosition(Vec2(0.25f, 0.0f));
  ui_->Setup();
  holder_.SetStarted(true);
  MoveMouse(Vec2(0.95f, 0.05f));
  ui_->Update(0.01f);
  // The centre stops at the right edge less the scroll, 1 - 0.25 = 0.75, though the cursor is at
  // 0.95. Vertically nothing holds it back, so the corner goes to -0.05, outside the area a
  // windowed game keeps to.
  EXPECT_NEAR(LayerAt().x, 0.75f - 0.1f, 1e-5f);
  EXPECT_NEAR(LayerAt().y, 0.05f - 0.1f, 1e-5f);
  EXPECT_NEAR(ui_->GetZoom().GetTarget().x, 0.65f, 1e-5f);
}

TEST_F(ZoomUIObjTest, ARoomWithoutZoomItemsGivesNoLayer) {
  BoundedRoom empty;
  hom::HOMHOZoomUI ui(&empty, panel_.get());
  ui.SetMinigame(game_.get());
  ui.SetHolder(&holder_);
  ui.LoadPanel();
  ui.Setup();
  // Even with the holder started the zoom must not start, as there is no layer to move.
  holder_.SetStarted(true);
  ui.Update(0.1f);
  EXPECT_EQ(ui.GetZoom().GetLayer(), nullptr);
  EXPECT_FALSE(ui.GetZoom().HasStarted());
  // This UI shares panel_ with the one the test class made, so it lets go of the panel before both
  // it and its room leave scope.
  ui.Release();
}

TEST_F(ZoomUIObjTest, TheFactoryMakesTheZoomKinds) {
  // A local factory keeps the registration out of the shared instance, so there is nothing to
  // reset afterwards.
  hom::HOMMinigameUIFactory factory;
  hom::RegisterZoomUIs(factory);
  std::unique_ptr<hom::HOMMinigameUIBase> gen = factory.Create("ui_zoom", &room_, panel_.get());
  std::unique_ptr<hom::HOMMinigameUIBase> ho = factory.Create("ui_ho_zoom", &room_, panel_.get());
  EXPECT_NE(dynamic_cast<hom::HOMGenZoomUI*>(gen.get()), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMHOZoomUI*>(ho.get()), nullptr);
  EXPECT_TRUE(ho->HasFindList());
}

}  // namespace
