// The lose-focus and map-unlock popups over the sample's panels: when the lose-focus popup shows
// and what closes it, the unlock popup's message, icon and buttons, and both without their
// panels.
#include "game/mf2_popups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_game_state.h"
#include "game/mf2_map_state.h"
#include "graphics/texture_loading.h"
#include "tests/game/game_tables_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Fixture that starts its tests with an empty UI manager and with
// g_textureLoadingSuspended.dataCheck set. The popups and managers are singletons that outlive a
// test, so TearDown has to undo by hand what a test leaves in them.
class MF2PopupsTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to ask for
    // itself. TearDown still runs after a skip.
    if (IsSkipped()) return;
    ui::UIManager::Instance().Reset();
    g_textureLoadingSuspended.dataCheck = true;
  }
  void TearDown() override {
    // The two popups go first, while the managers they were registered with have not yet been
    // reset.
    MF2LoseFocusPopup::ResetInstance();
    MF2MapUnlockPopup::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    g_textureLoadingSuspended.dataCheck = false;
  }

  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  // A popup that was never registered answers false just as a hidden one does, so a test that
  // needs to tell them apart asks FindPopup itself.
  static bool Shown(const char* name) {
    const gameflow::UIPopup* popup = Popups().FindPopup(name);
    return popup && popup->IsVisible();
  }
  // The popups' requests are taken up, without their animations.
  static void Settle() {
    // Ten frames give the popups 1 second in all and the UI manager 10. In each frame the popup
    // manager goes first, then the UI manager.
    for (int frame = 0; frame < 10; ++frame) {
      Popups().Update(0.1f);
      ui::UIManager::Instance().Update(1.0f);
    }
  }
  static ui::UIWidget* Find(const char* popup, const char* widget) {
    const gameflow::UIPopup* found = Popups().FindPopup(popup);
    return found ? found->FindWidget(widget) : nullptr;
  }
  // The release event goes straight to the widget, with no pointer position or hit test, so this
  // does not show that a mouse could reach it.
  static void Click(ui::UIWidget* widget) { widget->FireEvent(ui::UIWidget::kEventLmbRelease); }
};

TEST_F(MF2PopupsTest, LosingTheFocusShowsThePopupUnlessAnotherIsOpenAndAnyClickClosesIt) {
  // Called for its side effect: the popup is registered when its instance is first asked for, and
  // the lookup below needs that.
  MF2LoseFocusPopup::Instance();
  gameflow::UIPopup* popup = Popups().FindPopup(MF2LoseFocusPopup::kName);
  ASSERT_NE(popup, nullptr) << "registered on first use";
  EXPECT_FALSE(Shown(MF2LoseFocusPopup::kName));
  ShowLoseFocusPopup();
  Settle();
  ASSERT_TRUE(Shown(MF2LoseFocusPopup::kName));
  Click(popup->GetPanel());
  Settle();
  EXPECT_FALSE(Shown(MF2LoseFocusPopup::kName)) << "a click anywhere on it";

  // The lose-focus popup was seen closed just above, so finding it hidden at the end means the
  // second request was turned down.
  MF2MapUnlockPopup::Instance().Show("tower_area", "MAP_UNLOCKED_TXT");
  Settle();
  ASSERT_TRUE(Shown(MF2MapUnlockPopup::kName));
  ShowLoseFocusPopup();
  Settle();
  EXPECT_FALSE(Shown(MF2LoseFocusPopup::kName)) << "not over another popup";
}

TEST_F(MF2PopupsTest, TheUnlockPopupShowsTheAreasIconAndEmptyForAnAreaWithoutARecord) {
  const struct {
    const char* area;
    // Both rows go through the same popup instance, so the empty name in the second also shows
    // that the tower's icon is not left over from the first.
    const char* icon;
  } rows[] = {{"tower_area", "ui_img/map_unlock_tower.png"}, {"nowhere", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.area);
    MF2MapUnlockPopup::Instance().Show(row.area, "MAP_UNLOCKED_TXT");
    Settle();
    EXPECT_TRUE(Shown(MF2MapUnlockPopup::kName));
    EXPECT_EQ(Find(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kMessageText)->GetSourceText(), "MAP_UNLOCKED_TXT");
    const ui::UIWidget* icon = Find(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kMapIcon);
    EXPECT_EQ(ui::UIWidget::GetImageName(icon->GetImage(ui::UIWidget::kImageOff)), row.icon);
    Click(Find(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kCancelButton));
    Settle();
    EXPECT_FALSE(Shown(MF2MapUnlockPopup::kName)) << "cancel closes it";
  }
}

TEST_F(MF2PopupsTest, TheMapButtonClosesThePopupAndOpensTheMap) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The map state has to be registered before the click, or the button would have no state to
  // open.
  ASSERT_NE(flow.AddState(MF2MapState::kName, std::make_unique<MF2MapState>(nullptr)), nullptr);
  MF2MapUnlockPopup::Instance().Show("tower_area", "MAP_UNLOCKED_TXT");
  Settle();
  Click(Find(MF2MapUnlockPopup::kName, MF2MapUnlockPopup::kGoMapButton));
  Settle();
  EXPECT_FALSE(Shown(MF2MapUnlockPopup::kName));
  EXPECT_EQ(flow.GetCurrentStateName(), MF2MapState::kName) << "the first state is entered at once";
  // The flow manager is a singleton too and the TearDown above does not name it, so the test takes
  // its map state out itself.
  flow.Shutdown();
}

TEST_F(MF2PopupsTest, WithoutTheirPanelsThePopupsKeepNoWidgetsAndShowSetsNothing) {
  // The panels' files have to be gone before the first Instance() call, so that neither popup can
  // have read its panel already.
  std::filesystem::remove(GameFolder() + "/" + MF2LoseFocusPopup::kFile);
  std::filesystem::remove(GameFolder() + "/" + MF2MapUnlockPopup::kFile);
  MF2LoseFocusPopup::Instance();
  ShowLoseFocusPopup();
  MF2MapUnlockPopup::Instance().Show("tower_area", "MAP_UNLOCKED_TXT");
  Settle();
  EXPECT_FALSE(Shown(MF2LoseFocusPopup::kName));
  EXPECT_FALSE(Shown(MF2MapUnlockPopup::kName));
  // The search covers the whole UI manager and not just the popup, so a message widget left under
  // another parent would be found as well.
  EXPECT_EQ(ui::UIManager::Instance().FindWidget(MF2MapUnlockPopup::kMessageText), nullptr);
}

}  // namespace
