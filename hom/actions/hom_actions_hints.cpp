/*
 * Carries out the actions that speak to the player: hint texts, the room's message line, the
 * cursor, the held item, widget hints and popups. Most do their work within Execute and are
 * finished. The widget hint and the yes/no question outlive it: the first is ended by Tick or by a
 * widget notification, the second by the answer handler, and OnStop takes down what is still on
 * screen. Both hand the interface a way to call back into the action, so both must make sure that
 * no call reaches it after its destruction.
 */
#include "hom/actions/hom_actions_hints.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_actions.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/rooms/hom_room.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

// The message line's clearing call: an empty text with this number.
constexpr int kClearMessage = 9999;
constexpr const char* kDefaultHintEffect = "vfx_hint";
// The effect manager's pass over the interface (negative layers): a widget's effect drawn in the
// room's pass would lie under the bar that holds the widget, only its rim above the bar showing.
constexpr int kOverInterfaceLayer = -1;

// Whole seconds of the text; the options' message duration when it is empty.
float SecondsOrDefault(const std::string& text) {
  // atoi drops fractions and gives 0 for text that is no number: "2.5" becomes 2 and "abc" becomes
  // 0. Only empty text selects the default, which is 4 seconds when there are no options.
  if (!text.empty()) return static_cast<float>(std::atoi(text.c_str()));
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetMessageDuration() : 4.0f;
}

// The fallback stands in for empty text only; "x" gives 0 rather than the fallback.
int NumberOr(const std::string& text, int fallback) { return text.empty() ? fallback : std::atoi(text.c_str()); }

void ClearMessageLine(HOMRoom& room) { room.ShowMessage(std::string(), 0.0f, kClearMessage); }

}  // namespace

void HOMActionShowHint::Execute() {
  done = true;
  if (!item) {
    Complain(*this, " Show hint need a valid item!");
    return;
  }
  if (!room) {
    Complain(*this, " Show hint need a valid room!");
    return;
  }
  const ItemInfo* info = item->GetInfo();
  // An item without info or without a hint ID is an ordinary case and ends without a complaint.
  if (!info || info->HintID.empty()) return;
  const ActionInfo& record = ActionRecord(*this);
  room->ShowHintText(info->HintID, SecondsOrDefault(record.value1), NumberOr(record.value2, 0));
}

void HOMActionSetTooltip::Execute() {
  done = true;
  if (!room) {
    Complain(*this, " Set tooltip needs a valid room!");
    return;
  }
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " Set tooltip need at least Var1 set!");
    return;
  }
  // Clearing has to come first, as afterwards it would act on the message just shown.
  if (force) ClearMessageLine(*room);
  room->ShowMessage(record.value1, SecondsOrDefault(record.value2), NumberOr(record.value3, -1));
}

void HOMActionClearTooltip::Execute() {
  done = true;
  // A missing room is passed over silently, unlike in the tooltip action that sets text.
  if (room) ClearMessageLine(*room);
}

void HOMActionClearMouse::Execute() {
  done = true;
  HOMDragItem& held = HOMDragItem::Instance();
  // This local hides the action's own item member: what counts is the item in the player's hand,
  // not the record's target.
  const ItemInfo* item = held.GetItem();
  if (!item) {
    LogActionMessage(MSG_COMMENT, "Clear mouse item called but nothing to clear");
    return;
  }
  if (NumberOr(ActionRecord(*this).value1, 0) > 0) {
    // The name is read and the inventory told while the drag item still holds the record; Drop
    // comes last. A Var1 of "1" takes this branch, while empty, "0" and "-1" take the flight back.
    HOMInventory::Instance().ReleaseHeld(item->Name);
    held.Drop(DropFlight::kNone, FlightSpin::kNone);
  } else {
    held.Drop(DropFlight::kFlyBack, FlightSpin::kNone);
  }
}

void HOMActionSetCursor::Execute() {
  done = true;
  // Fetched before the item test because the complaint names the record's target item.
  const ActionInfo& record = ActionRecord(*this);
  if (!item) {
    Complain(*this, " Item " + record.targetItem + " doesn't exists");
    return;
  }
  if (record.value1.empty()) {
    Complain(*this, " SET_CURSOR action need Var1 for cursor name!");
    return;
  }
  item->SetCursor(record.value1);
}

// ---- HINT_WIDGET, HINT_WIDGET_TUTORIAL ----

HOMActionHintWidget::~HOMActionHintWidget() { Listen(false); }

// Each failed lookup sets done itself. On success done stays false, and Tick or a widget
// notification ends the hint later.
void HOMActionHintWidget::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty() || record.value2.empty()) {
    Complain(*this, " HINT_WIDGET action needs Var1 for panel name AND Var2 for widget name!");
    done = true;
    return;
  }
  ui::UIWidget* foundPanel = ui::UIManager::Instance().FindPanel(record.value1);
  if (!foundPanel) {
    Complain(*this, " HINT_WIDGET cannot find panel " + record.value1 + "!");
    done = true;
    return;
  }
  ui::UIWidget* foundWidget = foundPanel->FindWidget(record.value2);
  if (!foundWidget) {
    Complain(*this, " HINT_WIDGET cannot find widget " + record.value2 + "!");
    done = true;
    return;
  }
  // Refused here with a complaint; otherwise Tick would end the hint silently for a widget that is
  // not visible.
  if (!foundWidget->IsVisible()) {
    Complain(*this, " HINT_WIDGET - invisible widget " + record.value2 + "!");
    done = true;
    return;
  }
  // Stored before Listen, since the notification handler compares against widget and Tick reads
  // both references.
  panel = foundPanel;
  widget = foundWidget;
  // The conditional yields a temporary string in either case, and the const reference keeps it
  // alive to the end of the function.
  const std::string& name = record.value3.empty() ? std::string(kDefaultHintEffect) : record.value3;
  effect = HOMEffectManager::Instance().CreateEffectByName(name, foundWidget->GetAbsolutePos(),
                                                           foundWidget->GetSize(), kOverInterfaceLayer, nullptr);
  // Without an effect there is nothing to listen for, and Tick then finds nothing running and ends
  // the action.
  if (effect) Listen(true);
  // Null for the plain hint, and also when no tutorial effect is current. The spotlight does not
  // depend on the hint effect having been created.
  HOMTutorialFXBase* spotlight = tutorial ? HOMTutorial::CurrentEffect() : nullptr;
  if (spotlight) FocusOnWidget(*spotlight, *foundWidget);
}

void HOMActionHintWidget::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Before Execute the effect is null, so without the started test the action would be finished
  // before it began.
  if (!started || done) return;
  const bool shown = panel && panel->IsVisible() && widget && widget->IsVisible();
  // The manager may have dropped the effect already. HasEffect must therefore come before
  // IsFinished, which dereferences the pointer.
  const bool running = effect && HOMEffectManager::Instance().HasEffect(effect) && !effect->IsFinished();
  if (!shown || !running) done = true;
}

// Clearing the pointer makes a second call harmless to the effect, and Listen ignores a repeated
// request.
void HOMActionHintWidget::OnStop() {
  Listen(false);
  if (effect) HOMEffectManager::Instance().RemoveEffect(effect);
  effect = nullptr;
}

// Any event of the widget (the player used it) ends the hint.
void HOMActionHintWidget::Listen(bool on) {
  // Makes the call repeatable: after OnStop has switched listening off, the destructor's call
  // returns here.
  if (on == listening_) return;
  listening_ = on;
  ui::UIManager& manager = ui::UIManager::Instance();
  // Starts just past the destroyed notifier, so that one and any index below it are left out. An
  // index without a notifier is skipped.
  for (int index = ui::UIManager::kWidgetDestroyedNotifier + 1; index < ui::UIManager::kWidgetNotifierCount;
       ++index) {
    if (num::NotifyEvent<ui::UIWidget>* notifier = manager.GetWidgetNotifier(index)) {
      // The listener pointer is the key: passing a null handler for the same pointer withdraws the
      // registration.
      notifier->SetListener(this, on ? &HOMActionHintWidget::OnWidgetNotified : nullptr, nullptr);
    }
  }
}

void HOMActionHintWidget::OnWidgetNotified(ui::UIWidget* widget, void* listener, void*) {
  // The handler is static, so the action comes back through the listener pointer. Notifications
  // for other widgets arrive here too, hence the comparison. Only done is set; the listeners and
  // the effect are left for OnStop.
  auto* action = static_cast<HOMActionHintWidget*>(listener);
  if (widget && widget == action->widget.Get()) action->done = true;
}

// ---- prompts and popups ----

void HOMActionStartPrompt::Execute() {
  done = true;
  const std::string& text = ActionRecord(*this).value1;
  if (text.empty()) {
    Complain(*this, " Start Prompt requires at least Var1 set!!");
    return;
  }
  // The split returns the message first, whereas ShowPrompt takes the heading first. "Take the
  // key[Guide]" gives the message "Take the key" and the heading "Guide".
  const auto [message, heading] = SplitBrackets(text, '[', ']');
  gameflow::UIPopupManager::Instance().ShowPrompt(Utf8ToWide(heading), Utf8ToWide(message), L"OK_TXT", nullptr,
                                                  gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal,
                                                  gameflow::PopupBlocking::kNonBlocking);
}

void HOMActionStartYesNo::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " Start Prompt requires at least Var1 set!!");
    done = true;
    return;
  }
  // Must exist before the handlers are built. The action holds the lasting strong reference and
  // the handlers hold weak ones, so lock fails once the action is destroyed and a late answer does
  // nothing.
  self_ = std::make_shared<HOMActionStartYesNo*>(this);
  const std::weak_ptr<HOMActionStartYesNo*> self = self_;
  // Takes a pointer to a field rather than its text, so one lambda serves both buttons and the
  // record is read only when the player answers.
  const auto answer = [self](std::string ActionInfo::*actions) {
    return [self, actions](int, ui::UIWidget*) {
      if (const auto alive = self.lock()) (*alive)->Answer(ActionRecord(**alive).*actions);
    };
  };
  gameflow::UIPopupManager::Instance().ShowYesNo(
      Utf8ToWide(record.value1), answer(&ActionInfo::value2), answer(&ActionInfo::value3),
      gameflow::PopupTiming::kAnimated, L"YES_TXT", L"NO_TXT", gameflow::PopupLayer::kNormal,
      gameflow::PopupBlocking::kNonBlocking);
  shown = true;
}

void HOMActionStartYesNo::Answer(const std::string& actions) {
  // Cleared before any actions run: a second answer is ignored, and an OnStop caused by those
  // actions no longer tries to hide the popup.
  if (!shown) return;
  shown = false;
  done = true;
  // A button without actions is a valid choice; the question simply ends.
  if (actions.empty()) return;
  if (item) {
    item->RunActions(actions);
  } else if (room) {
    room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
}

void HOMActionStartYesNo::OnStop() {
  if (!shown) return;
  // Reset before hiding, so that an answer arriving through the closing popup would be turned away
  // by Answer.
  shown = false;
  gameflow::UIPopupManager::Instance().HidePopup("yesno", nullptr, gameflow::PopupTiming::kAnimated);
}

void HOMActionStartGenPopup::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " start gen popup requires at least VAR1 set!!");
    return;
  }
  HOMPopupContainer::Instance().OpenPopup(record.value1, record.value2, nullptr);
}

std::unique_ptr<HOMAction> CreateShowHintAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionShowHint>(target, record, room);
}

// The plain and the forced tooltip share one class; only the flag for clearing first differs.
std::unique_ptr<HOMAction> CreateSetTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetTooltip>(target, record, room, HOMActionSetTooltip::Force::kNo);
}

std::unique_ptr<HOMAction> CreateForceTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetTooltip>(target, record, room, HOMActionSetTooltip::Force::kYes);
}

std::unique_ptr<HOMAction> CreateClearTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionClearTooltip>(target, record, room);
}

std::unique_ptr<HOMAction> CreateClearMouseAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionClearMouse>(target, record, room);
}

std::unique_ptr<HOMAction> CreateSetCursorAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetCursor>(target, record, room);
}

// As with the tooltips, one class serves two keywords, and the flag decides whether Execute looks
// for a tutorial spotlight.
std::unique_ptr<HOMAction> CreateHintWidgetAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionHintWidget>(target, record, room, HOMActionHintWidget::Tutorial::kNo);
}

std::unique_ptr<HOMAction> CreateHintWidgetTutorialAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionHintWidget>(target, record, room, HOMActionHintWidget::Tutorial::kYes);
}

std::unique_ptr<HOMAction> CreateStartPromptAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartPrompt>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartYesNoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartYesNo>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartGenPopupAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartGenPopup>(target, record, room);
}

}  // namespace hom
