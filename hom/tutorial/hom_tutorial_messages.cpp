/*
 * Turns tutorial steps into popups. Register makes the step kinds known to the event factory and
 * loads their panels hidden; when a step fires, its ShowMessage builds an overlay or dialog and
 * hands it to the popup manager. The step keeps no pointer to that popup: IsMessageOpen asks the
 * manager by overlay type instead. The variant that ends on a click also holds a handler on a
 * panel widget, which End removes.
 */
#include "hom/tutorial/hom_tutorial_messages.h"

#include <utility>

#include "core/log.h"
#include "core/vfs.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/story/hom_dialog_element.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "tutorial/tutorial_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

using tutorial::TutorialEventFactory;

void QueueInFront(std::unique_ptr<HOMOverlay> overlay) {
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kFront, std::string(), std::string(),
                                         std::string());
}

bool HasLive(int type) { return HOMPopupManager::Instance().FindPopup(std::string(), type, nullptr) != nullptr; }

}  // namespace

void HOMTutorialMessages::Register() {
  TutorialEventFactory& factory = TutorialEventFactory::Instance();
  factory.Register(&TutorialEventFactory::Make<HOMTutorialMessage>, "message");
  factory.Register(&TutorialEventFactory::Make<HOMTutorialMessageOver>, "message_over");
  factory.Register(&TutorialEventFactory::Make<HOMTutorialDialog>, "dialog");
  // A game whose tutorial shows no messages ships neither panel.
  ui::UIManager& manager = ui::UIManager::Instance();
  for (const char* name : {kPanel, kOverPanel}) {
    const std::string file = std::string("ui/") + name + ".ui";
    if (!vfs::VFS::Instance().FileExists(file)) continue;
    // Hidden at once, because loading happens at start-up, long before a step needs the panel.
    if (ui::UIWidget* panel = manager.LoadPanel(file)) panel->SetVisible(false);
  }
}

bool HOMTutorialMessage::QueueOverlay(const std::string& panel) {
  std::unique_ptr<HOMOverlay> overlay = HOMTutorialOverlays::Create(GetInfo(), panel);
  // Also the case when no overlay maker is installed.
  if (!overlay) {
    LOG_ERROR("Tutorial step '" << GetInfo()->name << "' has no overlay to show its message on panel " << panel);
    return false;
  }
  QueueInFront(std::move(overlay));
  return true;
}

void HOMTutorialMessage::ShowMessage(const std::string& /*text*/) { QueueOverlay(HOMTutorialMessages::kPanel); }

// The subclass for the other panel inherits this test, since both panels carry the same overlay
// type.
bool HOMTutorialMessage::IsMessageOpen() const { return HasLive(kOverlayTutorial); }

void HOMTutorialMessageOver::ShowMessage(const std::string& /*text*/) {
  // The click handler is attached only after an overlay was queued; a failed one leaves the
  // panel's widget untouched.
  if (!QueueOverlay(HOMTutorialMessages::kOverPanel)) return;
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMTutorialMessages::kOverPanel);
  ui::UIWidget* widget = panel ? panel->FindWidget(HOMTutorialMessages::kClickWidget) : nullptr;
  if (!widget) return;
  clickWidget_ = widget;
  // The widget belongs to the panel and can outlive this event. The weak token does not keep
  // alive_ going, so once the event is destroyed the lock fails and the captured this is not
  // touched.
  std::weak_ptr<bool> token = alive_;
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, token](int, ui::UIWidget*) {
    if (token.lock()) OnClicked();
  });
}

void HOMTutorialMessageOver::End() {
  // The reference may be empty, either because no handler was attached or because the widget has
  // gone.
  if (ui::UIWidget* widget = clickWidget_.Get()) widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  clickWidget_ = nullptr;
  if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMTutorialMessages::kOverPanel)) {
    panel->SetVisible(false);
  }
}

void HOMTutorialDialog::ShowMessage(const std::string& dialogName) {
  HOMRoom* room = HOMRoomManager::Instance().GetRoom(nullptr);
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Either may be missing, for instance between rooms; the step then queues nothing.
  if (!room || !options) return;
  std::unique_ptr<HOMDialogElement> dialog = options->CreateDialogElement(room, std::string());
  if (!dialog) return;
  // The dialog has to be set before the move below, which gives the overlay away and leaves this
  // pointer null.
  dialog->SetDialog(dialogName);
  QueueInFront(std::move(dialog));
}

bool HOMTutorialDialog::IsMessageOpen() const { return HasLive(kOverlayDialog); }

}  // namespace hom
