#include "tutorial/tutorial_event_kinds.h"

#include <functional>
#include <string>

#include "app/screens/ui_popup.h"
#include "core/string_utils.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_data.h"
#include "ui/ui_widget.h"

namespace tutorial {

namespace {

using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopupManager;

// A box callback that runs the handler only while the event that showed the box lives.
UIPopupManager::WidgetCallback Guarded(const std::shared_ptr<bool>& alive, std::function<void()> handler) {
  std::weak_ptr<bool> token = alive;
  return [token, handler = std::move(handler)](int, ui::UIWidget*) {
    if (token.lock()) handler();
  };
}

}  // namespace

void TutorialEventDefault::Trigger() {
  TutorialEvent::Trigger();
  SetDone();
}

void TutorialPrompt::Trigger() {
  TutorialEvent::Trigger();
  const TutorialInfo& info = *GetInfo();
  if (info.message.empty()) {
    SetDone();
    return;
  }
  // A box that cannot show would never be closed: the step ends instead of holding the chain.
  if (!UIPopupManager::Instance().ShowPrompt(Utf8ToWide(info.name), Utf8ToWide(info.message), L"OK_TXT",
                                             Guarded(alive_, [this] { OnClosed(); }), PopupTiming::kAnimated,
                                             PopupLayer::kNormal, PopupBlocking::kNonBlocking)) {
    SetDone();
  }
}

void TutorialPrompt::OnClosed() { SetDone(); }

TutorialStarter::~TutorialStarter() {
  // Once answered, the box may already ask someone else's question: its buttons stay theirs.
  if (!IsTriggered() || IsDone()) return;
  gameflow::UIPopup* box = UIPopupManager::Instance().FindPopup(UIPopupManager::kYesNoName);
  if (!box) return;
  for (const char* button : {"YesWidget", "NoWidget"}) {
    box->SetWidgetCallback(button, nullptr, [](int, ui::UIWidget*) {}, ui::UIWidget::kEventLmbRelease);
  }
}

void TutorialStarter::Trigger() {
  SetTriggered();
  const TutorialInfo& info = *GetInfo();
  if (info.message.empty()) {
    SetDone();
    return;
  }
  // A box that cannot show would never be answered: the step ends instead of holding the chain.
  if (!UIPopupManager::Instance().ShowYesNo(Utf8ToWide(info.message), Guarded(alive_, [this] { OnYes(); }),
                                            Guarded(alive_, [this] { OnNo(); }), PopupTiming::kAnimated, L"YES_TXT",
                                            L"NO_TXT", PopupLayer::kNormal, PopupBlocking::kNonBlocking)) {
    SetDone();
  }
}

void TutorialStarter::OnYes() {
  TutorialEvent::Trigger();
  GetTutorial()->OnAccepted();
  SetDone();
}

void TutorialStarter::OnNo() {
  GetTutorial()->SetStopped();
  SetDone();
}

void RegisterDefaultEvents(TutorialEventFactory& factory) {
  factory.Register(&TutorialEventFactory::Make<TutorialEventDefault>, "default");
  factory.Register(&TutorialEventFactory::Make<TutorialPrompt>, "prompt");
  factory.Register(&TutorialEventFactory::Make<TutorialStarter>, "starter");
  factory.Register(&TutorialEventFactory::Make<TutorialEvent>, "wait");
  TutorialData::Instance();
}

}  // namespace tutorial
