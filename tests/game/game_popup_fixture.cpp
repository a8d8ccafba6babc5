/*
 * Gives popup tests empty managers on top of the game's tables, with helpers that advance popups,
 * look them up and act on their widgets. The helpers are static because they work on the
 * singletons, which outlive a test and so are reset around it.
 */
#include "tests/game/game_popup_fixture.h"

#include "app/screens/ui_popup.h"
#include "graphics/texture_loading.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

void GamePopupTest::SetUp() {
  GameTablesTest::SetUp();
  // A skip in the base's SetUp returns only from that function, so it is checked again here.
  if (IsSkipped()) return;
  ui::UIManager::Instance().Reset();
  g_textureLoadingSuspended.dataCheck = true;
}

// gtest calls this after a skipped SetUp too, so the resets also run when nothing was set up.
void GamePopupTest::TearDown() {
  hom::HOMPopupContainer::ResetInstance();
  hom::HOMPopupManager::Instance().Reset();
  gameflow::UIPopupManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
  g_textureLoadingSuspended.dataCheck = false;
}

void GamePopupTest::Settle() {
  for (int frame = 0; frame < 10; ++frame) {
    // Ten rounds add up to 1.0 for the popup managers and 10.0 for the UI manager.
    gameflow::UIPopupManager::Instance().Update(0.1f);
    hom::HOMPopupManager::Instance().Update(0.1f);
    ui::UIManager::Instance().Update(1.0f);
  }
}

bool GamePopupTest::Shown(const char* popup) {
  const gameflow::UIPopup* found = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return found && found->IsVisible();
}

ui::UIWidget* GamePopupTest::Find(const char* popup, const char* widget) {
  const gameflow::UIPopup* found = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return found ? found->FindWidget(widget) : nullptr;
}

void GamePopupTest::Release(ui::UIWidget* widget) {
  ASSERT_NE(widget, nullptr);
  // The event is fired on the widget itself, so the pointer's position plays no part.
  widget->FireEvent(ui::UIWidget::kEventLmbRelease);
}

void GamePopupTest::PointAt(const ui::UIWidget* widget) {
  input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  ASSERT_NE(pointer, nullptr);
  pointer->position = widget ? widget->GetAbsolutePos() + widget->GetSize() * 0.5f : Vec2(-1.0f, -1.0f);
}
