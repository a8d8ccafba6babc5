#pragma once

#include <memory>
#include <string>

#include "hom/actions/hom_action.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMEffect;

// The keywords that talk to the player through the interface: the room's hint and tooltip
// messages, an item's cursor, the held item, hint effects on interface widgets, prompts, yes/no
// questions and the framework's general popups. HINT_WIDGET and START_YESNO stay pending until
// their widget or question is gone; the others do their work in Execute and are done at once.
// Complaints are BADDATA lines beginning with the record's name. Main thread only.

// SHOW_HINT: the room shows the hint text of the target item's "HintID" for Var1 seconds (the
// options' message duration when empty) with the number Var2.
class HOMActionShowHint : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_TOOLTIP and FORCE_TOOLTIP: the room's message line shows Var1 for Var2 whole seconds (the
// options' message duration when empty) with the number Var3 (-1 when empty); the forced one
// clears the line first.
class HOMActionSetTooltip : public HOMAction {
 public:
  enum class Force { kNo, kYes };
  HOMActionSetTooltip(HOMItem* target, const ActionInfo* record, HOMRoom* room, Force forced)
      : HOMAction(target, record, room), force(forced == Force::kYes) {}
  void Execute() override;

  bool force;
};

// CLEAR_TOOLTIP: the room's message line is cleared.
class HOMActionClearTooltip : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// CLEAR_MOUSE: the held item goes back to its slot, at once with a positive Var1, else flying.
class HOMActionClearMouse : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_CURSOR: the target item's cursor becomes Var1.
class HOMActionSetCursor : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
  bool BlocksPlayer() const override { return false; }
};

// HINT_WIDGET and HINT_WIDGET_TUTORIAL: the effect Var3 ("vfx_hint" when empty) over the widget
// Var2 of the panel Var1, until the panel or the widget hides, the effect ends or the widget is
// used; the effect goes with the action. HINT_WIDGET_TUTORIAL also points the running tutorial's
// spotlight at the widget.
class HOMActionHintWidget : public HOMAction {
 public:
  enum class Tutorial { kNo, kYes };
  HOMActionHintWidget(HOMItem* target, const ActionInfo* record, HOMRoom* room, Tutorial forTutorial)
      : HOMAction(target, record, room), tutorial(forTutorial == Tutorial::kYes) {}
  ~HOMActionHintWidget() override;
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;
  bool BlocksPlayer() const override { return false; }

  // Null until created, and again once removed.
  HOMEffect* effect = nullptr;
  ui::WidgetRef widget;
  ui::WidgetRef panel;
  bool tutorial;

 private:
  void Listen(bool on);
  static void OnWidgetNotified(ui::UIWidget* widget, void* listener, void* userData);
  bool listening_ = false;
};

// START_PROMPT: the "Prompt" popup shows Var1 (a heading in square brackets at its end goes to
// the name box) with the button "OK_TXT"; the action does not wait for the button.
class HOMActionStartPrompt : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_YESNO: the yes/no popup asks Var1 and runs Var2 on yes, Var3 on no; stopped before an
// answer (the room left), it hides the question and runs neither.
class HOMActionStartYesNo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
  void OnStop() override;
  // Waits for the answer however long the player takes, rather than the run timer's seconds.
  bool IsDone() const override { return done; }

  bool shown = false;

 private:
  void Answer(const std::string& actions);
  // The popup manager keeps the answer handlers after the action is gone; they reach the action
  // through this while it lives.
  std::shared_ptr<HOMActionStartYesNo*> self_;
};

// START_GENPOPUP: the popup container opens the popup Var1 with the text Var2.
class HOMActionStartGenPopup : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

std::unique_ptr<HOMAction> CreateShowHintAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateForceTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateClearTooltipAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateClearMouseAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetCursorAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateHintWidgetAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateHintWidgetTutorialAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartPromptAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartYesNoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartGenPopupAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
