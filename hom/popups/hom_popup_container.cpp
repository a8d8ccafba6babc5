/*
 * Connects popup objects to the panels the popup manager shows, and keeps one record per popup
 * name with the open requests that wait for it. Register stores a popup and runs its Init, which
 * hooks the manager's update, open and close handlers and the shell's hidden event. OpenPopup
 * opens a closed popup or queues the request if the popup allows it. When an animated close has
 * hidden the panel, the popup clears its open flag and asks the container for the next request.
 * The flag decides between opening and queueing, so its timing matters throughout.
 */
#include "hom/popups/hom_popup_container.h"

#include <memory>
#include <utility>

#include "app/screens/ui_popup.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "hom/popups/hom_popup_manager.h"
#include "ui/ui_widget.h"

namespace hom {

// --- HOMUIPopup ----------------------------------------------------------------------------------

HOMUIPopup::~HOMUIPopup() {
  // The panel and its button outlive the popup in the shell: nothing of theirs may call back.
  if (ui::UIWidget* button = closeButton_) button->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  if (ui::UIWidget* panel = panel_) panel->SetEventCallback(ui::UIWidget::kEventMoversDone, nullptr);
  // A popup that never went through Init has no handlers or listener to take back.
  if (!manager_) return;
  manager_->ClearPopupHandlers(this);
  manager_->GetShell().GetHiddenEvent().RemoveListener(this);
}

void HOMUIPopup::Init(HOMPopupManager& manager, HOMPopupContainer& container) {
  // Stored first because RegisterHandlers calls through manager_.
  manager_ = &manager;
  container_ = &container;
  popup_ = RegisterHandlers();
  if (!popup_) {
    LOG_ERROR("ERROR!! Unable to load popup " << GetName() << " !!");
    return;
  }
  panel_ = popup_->GetPanel();
  if (!panel_) {
    LOG_ERROR("ERROR!! Popup " << GetName() << " does not have a valid panel!!");
    return;
  }
  if (IsBlocking()) popup_->SetBlocking(gameflow::PopupBlocking::kBlocking);
  popup_->SetBackKey(ClosesOnEscape() ? gameflow::BackKey::kCloses : gameflow::BackKey::kIgnored);
  closeButton_ = panel_->FindWidget(GetCloseButtonName());
  if (ui::UIWidget* button = closeButton_) {
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { Close(); });
  }
  BindWidgets(panel_);
  manager.GetShell().GetHiddenEvent().SetListener(this, &HOMUIPopup::OnPopupHidden, nullptr);
}

gameflow::UIPopup* HOMUIPopup::RegisterHandlers() {
  // A plain name such as "pause" becomes "ui/pause.ui"; a name that is already a path is used
  // unchanged.
  const std::string file = NameIsPath() ? GetName() : "ui/" + GetName() + ".ui";
  return manager_->SetPopupHandlers(file, &HOMUIPopup::OnUpdateHook, &HOMUIPopup::OnOpenHook,
                                    &HOMUIPopup::OnCloseHook, this);
}

void HOMUIPopup::OnUpdateHook(gameflow::UIPopup* /*popup*/, void* userData) {
  // The user data is the popup that RegisterHandlers passed as this, so the cast back holds for
  // all three hooks.
  static_cast<HOMUIPopup*>(userData)->Update(FrameTimer::Instance().GetDeltaTime());
}

void HOMUIPopup::OnOpenHook(gameflow::UIPopup* /*popup*/, void* userData) {
  static_cast<HOMUIPopup*>(userData)->OnOpened();
}

void HOMUIPopup::OnCloseHook(gameflow::UIPopup* /*popup*/, void* userData) {
  static_cast<HOMUIPopup*>(userData)->OnClosing();
}

void HOMUIPopup::OnPopupHidden(gameflow::UIPopup* popup, void* listener, void* /*userData*/) {
  auto* self = static_cast<HOMUIPopup*>(listener);
  // The shell's event is shared, so hides of other popups also arrive here and must not clear this
  // one's flag.
  if (popup != self->popup_) return;
  self->isOpen_ = false;
  self->OnHidden();
}

void HOMUIPopup::Open(const std::string& text, void* argument) {
  if (!manager_ || !CanOpen(text, argument)) return;
  const gameflow::PopupLayer layer = IsModal() ? gameflow::PopupLayer::kTopmost : gameflow::PopupLayer::kNormal;
  const gameflow::PopupTiming timing =
      OpensImmediately() ? gameflow::PopupTiming::kImmediate : gameflow::PopupTiming::kAnimated;
  // A failed open leaves the flag down, so the next request tries again instead of being queued.
  isOpen_ = manager_->OpenPopup(GetName(), layer, timing) != nullptr;
}

// The open flag is left alone here; the close hook, the end of the panel's animation or the hidden
// event clears it.
void HOMUIPopup::Close() {
  if (!manager_) return;
  manager_->ClosePopup(GetName(), ClosesImmediately() ? gameflow::PopupTiming::kImmediate
                                                      : gameflow::PopupTiming::kAnimated);
}

// An animated close keeps the popup counted as open until its panel is hidden, so requests made
// meanwhile can still queue.
void HOMUIPopup::OnClosing() {
  if (ClosesImmediately()) {
    isOpen_ = false;
    return;
  }
  if (ui::UIWidget* panel = panel_) {
    panel->SetEventCallback(ui::UIWidget::kEventMoversDone, [this](int, ui::UIWidget*) { OnPanelAnimationsEnded(); });
  }
}

void HOMUIPopup::OnPanelAnimationsEnded() {
  ui::UIWidget* panel = panel_;
  // A panel still shown has more to run: its hide comes with a later animation.
  if (!panel || panel->IsVisible()) return;
  // Unhooked first: the queued open below may close the popup again and hook anew.
  panel->SetEventCallback(ui::UIWidget::kEventMoversDone, nullptr);
  // Must come before the queue is asked: with the flag still up, OpenPopup would put the request
  // back at the end of the queue.
  isOpen_ = false;
  if (QueuesOpenRequests() && container_) container_->OpenNextQueued(GetName());
}

// --- HOMPopupContainer ---------------------------------------------------------------------------

namespace {
bool containerBuilt = false;
}  // namespace

HOMPopupContainer& HOMPopupContainer::Instance() {
  static HOMPopupContainer container(HOMPopupManager::Instance());
  containerBuilt = true;
  return container;
}

void HOMPopupContainer::ResetInstance() {
  // The check keeps a reset from building the container just to empty it.
  if (containerBuilt) Instance().Reset();
}

HOMPopupContainer::HOMPopupContainer(HOMPopupManager& manager) : manager_(manager) { manager_.AttachContainer(this); }

HOMPopupContainer::~HOMPopupContainer() { manager_.DetachContainer(this); }

void HOMPopupContainer::Register(HOMUIPopup* popup) {
  // The first popup of a name wins. A refused duplicate isn't initialised here, and without a
  // manager its Open and Close do nothing.
  if (!popup || records_.HasEntry(popup->GetName())) return;
  auto record = std::make_unique<Record>();
  record->popup = popup;
  records_.Insert(popup->GetName(), std::move(record));
  popup->Init(manager_, *this);
}

HOMUIPopup* HOMPopupContainer::Find(const std::string& name) const {
  const Record* record = records_.Find(name);
  return record ? record->popup : nullptr;
}

size_t HOMPopupContainer::GetQueuedCount(const std::string& name) const {
  const Record* record = records_.Find(name);
  return record ? record->queue.size() : 0;
}

// An open popup that doesn't queue drops the request. A queued argument is kept as a bare pointer,
// so it must stay valid until its turn.
void HOMPopupContainer::OpenPopup(const std::string& name, const std::string& text, void* argument) {
  Record* record = records_.Find(name);
  if (!record || !record->popup) {
    LOG_FATAL("Cannot find " << name << " popup!");
    return;
  }
  if (!record->popup->IsOpen()) {
    record->popup->Open(text, argument);
  } else if (record->popup->QueuesOpenRequests()) {
    record->queue.push_back({text, argument});
  }
}

bool HOMPopupContainer::OpenNextQueued(const std::string& name) {
  Record* record = records_.Find(name);
  if (!record || !record->popup || !record->popup->QueuesOpenRequests() || record->queue.empty()) return false;
  // Copied and removed before opening, because OpenPopup may touch the same queue. Requests run
  // oldest first: "A" then "B" open in that order.
  const OpenRequest request = record->queue.front();
  record->queue.pop_front();
  OpenPopup(name, request.text, request.argument);
  // True means a request was taken from the queue; the popup may still have refused it in CanOpen.
  return true;
}

// Tells the popups they are closed without going through the manager; queued requests stay.
void HOMPopupContainer::ResetOpenFlags() {
  for (const auto& [hash, record] : records_) record->popup->OnClosed();
}

void HOMPopupContainer::Reset() { records_.Clear(); }

// --- HOMGameUI -----------------------------------------------------------------------------------

HOMGameUI::HOMGameUI() { current_ = this; }

// An older HUD isn't restored: with A built before B, destroying B leaves no current HUD even
// while A lives.
HOMGameUI::~HOMGameUI() {
  // A newer HUD stays current when an older one goes.
  if (current_ == this) current_ = nullptr;
}

}  // namespace hom
