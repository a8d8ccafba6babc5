/*
 * Checks the services that the application offers to the UI: the visible area, the switch for the
 * version replacer and the loading panel. The services object is a singleton that works with or
 * without an application and is installed as the UI's host separately. The tests follow the
 * viewport from the window handler through to the position of an aligned panel, and the loading
 * panel from its file to its deletion. Since the services and the UI manager outlive each test,
 * changes to them are undone.
 */
#include "app/shell/game_ui_services.h"
#include "tests/support/widget_fixture.h"
#include "ui/widgets/ui_progress.h"
#include "ui/ui_widget.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/app_fakes.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// A window that shows only part of the game area (full screen with bars).
class BarredWindowHandler : public FakeWindowHandler {
 public:
  BarredWindowHandler() : FakeWindowHandler(800, 600, 1920, 1080) {}
  // Leaves an eighth of the width uncovered on each side, so the visible area runs from 0.125 to
  // 0.875 at full height.
  void GetViewport(float* left, float* top, float* right, float* bottom) override {
    *left = 0.125f;
    *top = 0.0f;
    *right = 0.875f;
    *bottom = 1.0f;
  }
};

class GameUIServicesTest : public ::testing::Test {
 protected:
  GameUIServicesTest() { ui::UIManager::Instance().Reset(); }
  ~GameUIServicesTest() override {
    // A test may end with the services still installed, so they are taken out here, before the
    // manager is reset.
    UninstallGameUIServices();
    ui::UIManager::Instance().Reset();
  }

  GameUIServices& services_ = GameUIServices::Instance();
  ui::UIManager& manager_ = ui::UIManager::Instance();
};

TEST_F(GameUIServicesTest, InstalledAsTheUIHost) {
  InstallGameUIServices();
  EXPECT_EQ(&services_, ui::UIHost::Current());
  UninstallGameUIServices();
  EXPECT_EQ(nullptr, ui::UIHost::Current());

  // Someone else's service stays installed.
  InstallGameUIServices();
  ui::UIHost* mine = ui::UIHost::Current();
  ui::UIHost::Install(nullptr);
  UninstallGameUIServices();
  ui::UIHost::Install(mine);
  UninstallGameUIServices();
  EXPECT_EQ(nullptr, ui::UIHost::Current());
}

TEST_F(GameUIServicesTest, TheViewportIsTheWindowHandlers) {
  Vec2 min, max;
  // Without an application there is no window to ask, and the whole area from 0 to 1 counts as
  // visible.
  services_.GetViewport(&min, &max);
  EXPECT_EQ(Vec2(0.0f, 0.0f), min);
  EXPECT_EQ(Vec2(1.0f, 1.0f), max);
  {
    FakeGameApp app(new BarredWindowHandler);
    services_.GetViewport(&min, &max);
    EXPECT_EQ(Vec2(0.125f, 0.0f), min);
    EXPECT_EQ(Vec2(0.875f, 1.0f), max);

    // Panels align inside it.
    InstallGameUIServices();
    ui::UIWidget* panel = manager_.CreatePanel("right");
    panel->SetSize(Vec2(0.25f, 0.5f));
    panel->SetSnap(3, 0);
    manager_.AlignPanels(nullptr, ui::PanelFilter::kAll);
    // The panel's right edge sits on the viewport's right edge: 0.875 - 0.25 = 0.625. Aligned to
    // the whole area it would be at 0.75.
    EXPECT_FLOAT_EQ(0.625f, panel->GetAbsolutePos().x);
  }
}

TEST_F(GameUIServicesTest, TheVersionReplacerIsUsedUntilTheApplicationSaysOtherwise) {
  EXPECT_TRUE(services_.UsesVersionReplacer());
  services_.SetUsesVersionReplacer(false);
  EXPECT_FALSE(services_.UsesVersionReplacer());
  // The switch lives in the singleton, so the default is restored for the tests that follow.
  services_.SetUsesVersionReplacer(true);
}

}  // namespace

// The application's loading panel: loaded once, its bar set and the panel drawn each loading
// frame, hidden when loading starts, and gone with the other panels at shutdown.
class LoadingPanelTest : public WidgetTest {
 protected:
  GameUIServices& services_ = GameUIServices::Instance();
};

TEST_F(LoadingPanelTest, TheLoadingPanelShowsProgressUntilThePanelsGo) {
  dir_.Write("ui/loading.ui",
             "Panel = { Name = 'loading', Children = { { Name = 'LoadingProgress', Type = 'progress' } } }");
  services_.DrawLoadingPanel(0.5f);  // nothing loaded yet
  services_.LoadLoadingPanel("ui/loading.ui");
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel("loading");
  ASSERT_NE(panel, nullptr);
  auto* bar = dynamic_cast<ui::UIProgress*>(panel->FindProgress("LoadingProgress"));
  ASSERT_NE(bar, nullptr);
  services_.HideLoadingPanel();
  EXPECT_FALSE(panel->IsVisible());
  // Drawing sets the bar and draws the panel directly, so it works although the panel was hidden
  // just before and no call made it visible again.
  services_.DrawLoadingPanel(0.25f);
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.25f);
  EXPECT_GT(manager.GetDrawnWidgetCount(), 0) << "drawn although hidden";

  // This deletes the panel, so panel and bar must not be used afterwards. The services also have
  // to forget it, because the two calls below would otherwise reach a deleted widget.
  services_.DeletePanels();
  EXPECT_EQ(manager.FindPanel("loading"), nullptr);
  services_.DrawLoadingPanel(0.75f);
  services_.HideLoadingPanel();
}
