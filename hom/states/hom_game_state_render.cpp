// The hidden-object game state's drawing: the pass under the interface, the pass over it, and
// the room with everything that lives in it.

#include <algorithm>

#include "app/flow/transition.h"
#include "graphics/dd_man.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tutorial/tutorial.h"
#include "ui/dev/debug_menu.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "vfx/effects/vfx_partgrid.h"

using hom::HOMPopupManager;

namespace {

// The room draws itself at its own scroll position and zoom; the layers over it share its
// screen.
const Vec2 kOrigin(0.0f, 0.0f);
constexpr float kScale = 1.0f;

// The 4:3 part of the 16:9 reference screen.
const Vec2 kSafeAreaMin(0.125f, 0.0f);
// A 4:3 picture takes 0.75 of the width of a 16:9 one, (4/3) / (16/9), which leaves 0.125 on each
// side: 0.125 to 0.875 across, at full height.
const Vec2 kSafeAreaMax(0.875f, 1.0f);

float Clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

}  // namespace

// The calls run back to front, so their order is the layering: room, popups, the effects' room
// layer, tutorial, then the transition half over them all. An open editor replaces the whole pass.
bool HOMGameState::RenderUnderUI() {
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->Render();
    if (editor == gridEditor_.get()) gridSet_->Render(kOrigin, kScale);
    return true;
  }
  gameflow::GameTransition* half = CurrentHalf();
  const bool transitionVisible = DrawsTransition();
  // The scene is left out only when a visible transition has a half that refuses it. A visible
  // transition with no half still gets the scene here and adds nothing of its own below.
  if (!transitionVisible || !half || half->DrawsSceneUnder()) {
    // roomVisible_ hides the room alone; popups, effects and tutorial are still drawn.
    if (room_ && roomVisible_) room_->Render(kOrigin, kScale);
    HOMPopupManager::Instance().Render(kOrigin, kScale);
    hom::HOMEffectManager::Instance().RenderRoom(kOrigin, kScale);
    if (tutorial_) tutorial_->Render(kOrigin, kScale);
  }
  if (transitionVisible && half) half->Render();
  return true;
}

bool HOMGameState::RenderOverUI() {
  // An open editor draws alone.
  if (OpenEditorNow()) return true;
  // Only the layers above the room come from here; the room itself was painted by RenderUnderUI.
  RenderRoom();
  // The developer's menu over the room and its interface; it draws only while open.
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  if (options && options->ShowsDebugMenus()) dd::DebugMenu::Instance().Render();
  if (ShowsDebugBounds()) RenderDebugBounds();
  if (debugRendering_) RenderWidgetInfo();
  if (UsesCutsceneBars()) hom::HOMCutsceneBars::Instance().Render();
  gameflow::GameTransition* half = CurrentHalf();
  // The half's second pass comes last so that it lies over the cutscene bars and the debug drawing
  // too.
  if (DrawsTransition() && half) half->RenderSecondPass();
  return true;
}

void HOMGameState::RenderRoom() {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
  // The journal has two layers: this one goes below the room's overlay and the popups, and
  // RenderOver below goes above both.
  if (journal) journal->Render(kOrigin, kScale);
  if (room_) {
    room_->RenderOverlay(kOrigin, kScale);
    if (debugRendering_ && popups.overlayCount <= 0) room_->RenderEditorInfo(kOrigin, kScale);
  }
  hom::HOMItemTransitionManager::Instance().Render(kOrigin, kScale);
  popups.RenderUI(kOrigin, kScale);
  if (debugRendering_) popups.RenderDebug(kOrigin, kScale);
  if (journal) journal->RenderOver(kOrigin, kScale);
  if (tutorial_) {
    tutorial_->RenderOver(kOrigin, kScale);
    if (debugRendering_) tutorial_->RenderDebug(kOrigin, kScale);
  }
  hom::HOMDragItem& held = hom::HOMDragItem::Instance();
  const bool popupsShown = popups.pendingPopups > 0 || popups.visiblePopups > 0;
  // The held item gives way to popups and cutscene bars unless it asks to be drawn over popups. A
  // popup that is still pending counts as well: with pendingPopups 1 and visiblePopups 0 the item
  // is already hidden.
  if (held.DrawsOverPopups() || !(popupsShown || hom::HOMCutsceneBars::Instance().HasClients())) {
    held.Render(kOrigin, kScale);
  }
  hom::HOMEffectManager::Instance().RenderOverlay(kOrigin, kScale);
}

void HOMGameState::RenderDebugBounds() {
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.AddBox2D(kSafeAreaMin, kSafeAreaMax, kSafeAreaColour, false);
  Vec2 min(0.0f, 0.0f);
  Vec2 max(1.0f, 1.0f);
  if (InsetScreenBounds(&min, &max)) shapes.AddBox2D(min, max, kInsetColour, false);
}

void HOMGameState::RenderWidgetInfo() {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.GetTopPanel(ui::PanelFilter::kVisibleOnly);
  if (!panel) return;
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  uint32_t colour = kInputWidgetColour;
  // Two searches, told apart by the colour of the box: first the whole interface, then, if that
  // finds nothing, the top visible panel with the flag off.
  ui::UIWidget* widget = ui.FindWidgetAt(mouse, true, nullptr);
  if (!widget) {
    colour = kVisibleWidgetColour;
    widget = panel->FindWidgetAt(mouse, false);
    // A hit on the panel itself counts as no widget, so no box is drawn around the whole panel.
    if (widget == panel) widget = nullptr;
  }
  if (!widget) return;
  const Vec2 min = widget->GetAbsolutePos();
  const Vec2 max = min + widget->GetSize();
  dd::DDMan::Instance().AddBox2D(min, max, colour, false);
  // The label is clamped to the screen: a widget that begins at x = -0.2 gets its text at x = 0.
  FontManager::Instance().Print(Vec2(Clamp01(min.x), Clamp01(min.y)), "Panel : %s\nWidget : %s",
                                panel->GetName().c_str(), widget->GetName().c_str());
}
