/*
 * Shows one tutorial step on a UI panel and decides when the step is over. Start fits the panel's
 * widgets to the step, after saving the geometry of text and bubble that Close puts back. While it
 * is open, Update watches the keyword conditions and the mouse handlers watch clicks; each of them
 * ends the step through RequestClose. Callbacks given to the abort button and its popup hold a
 * weak reference to self_, so they do nothing once the overlay is gone.
 */
#include "minigames/overlays/hom_overlay_tutorial.h"

#include <utility>

#include "app/screens/ui_popup.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/tutorial/hom_tutorial.h"
#include "tutorial/tutorial_data.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

// The growth direction an auto-resize rule names; any other name grows down.
int TutorialResizeMode(const std::string& rule) {
  const std::string direction = ToLower(rule);
  if (direction == "up") return ui::UIAutoResize::kUp;
  if (direction == "right") return ui::UIAutoResize::kRight;
  if (direction == "left") return ui::UIAutoResize::kLeft;
  return ui::UIAutoResize::kDown;
}

bool TutorialPopupShown() { return HOMPopupManager::Instance().visiblePopups > 0; }

// While the tutorial disables the game, or a popup is up, clicks are not the step's to judge.
bool TutorialInputHeld() {
  const HOMTutorial* tutorial = HOMTutorial::GetCurrent();
  return (tutorial && tutorial->IsGameDisabled()) || TutorialPopupShown();
}

}  // namespace

std::unique_ptr<HOMOverlay> HOMOverlayTutorial::Make(const tutorial::TutorialInfo* step, const std::string& panel) {
  return std::make_unique<HOMOverlayTutorial>(step, panel);
}

// The step may be null: the name is then empty and the set-up skips what it would read from it.
// self_ owns just a pointer to this object; its lifetime, which ends with the overlay, is what the
// callbacks test.
HOMOverlayTutorial::HOMOverlayTutorial(const tutorial::TutorialInfo* step, const std::string& panel)
    : HOMOverlay(step ? step->name : std::string(), ui::UIManager::Instance().FindPanel(panel)),
      step_(step),
      self_(std::make_shared<HOMOverlayTutorial*>(this)) {
  SetType(kOverlayTutorial);
}

HOMOverlayTutorial::~HOMOverlayTutorial() {
  // The widget is not owned here and may live on, so its callback is taken away.
  if (ui::UIWidget* abort = abortButton_.Get()) abort->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

bool HOMOverlayTutorial::Start(const std::string& /*openAnimation*/, const std::string& effect) {
  const bool answer = HOMOverlay::Start(std::string(), effect);
  ui::UIWidget* panel = GetPanel();
  if (!panel) return answer;
  // The text widget comes first: SetUpBubble reads textWidget_ and autoResize_, which are set
  // there.
  SetUpTextWidget(*panel);
  SetUpPortrait(*panel);
  SetUpBubble(*panel);
  SetUpAbortButton(*panel);
  panel->SetVisible(true);
  ui::UIManager::Instance().BringToFront(panel);
  return answer;
}

void HOMOverlayTutorial::SetUpTextWidget(ui::UIWidget& panel) {
  ui::UIWidget* text = panel.FindWidget(kTextWidget);
  textWidget_ = text;
  if (!text) return;
  // Saved before the move below, or Close would restore the step's position instead of the
  // panel's.
  savedTextPos_ = text->GetAbsolutePos();
  savedTextSize_ = text->GetSize();
  // A negative coordinate on either axis leaves the text where the panel has it: (0.5, -1) does
  // not move it, (0, 0) does.
  if (step_ && step_->messageX >= 0.0f && step_->messageY >= 0.0f) {
    text->SetAbsolutePos(ScreenPixels(step_->messageX, step_->messageY));
  }
  autoResize_ = !text->GetAutoResize().empty();
}

void HOMOverlayTutorial::SetUpPortrait(ui::UIWidget& panel) {
  ui::UIWidget* portrait = panel.FindWidget(kPortraitWidget);
  portraitWidget_ = portrait;
  if (portrait && step_ && !step_->image.empty()) portrait->SetStateImageForState(0, step_->image);
}

void HOMOverlayTutorial::SetUpBubble(ui::UIWidget& panel) {
  ui::UIWidget* bubble = panel.FindWidget(kBubbleWidget);
  bubbleWidget_ = bubble;
  if (!bubble) return;
  savedBubbleSize_ = bubble->GetSize();
  HOMSysOpt* options = HOMSysOpt::Instance();
  const std::wstring text = step_ && options ? options->GetTutorialText(*step_) : std::wstring();
  ui::UIWidget* frame = textWidget_.Get();
  if (!autoResize_ || !frame) {
    bubble->SetTextW(text);
    return;
  }
  ui::UIAutoResize& rules = ui::UIAutoResize::Instance();
  // The rule is added when the panel has none, so one that exists already keeps its growth
  // direction.
  if (!rules.Find(panel.GetName())) rules.AddPanel(&panel, TutorialResizeMode(frame->GetAutoResize()));
  // Linked again at every start: the rule grows the widgets from where this step placed them,
  // not from where an earlier step did.
  rules.SetBase(&panel, frame, bubble);
  rules.SetText(&panel, WideToUtf8(text));
}

void HOMOverlayTutorial::SetUpAbortButton(ui::UIWidget& panel) {
  ui::UIWidget* abort = panel.FindWidget(kAbortWidget);
  abortButton_ = abort;
  if (!abort) return;
  // The callback is cleared as well as the button hidden, since an earlier step on the same panel
  // may have set one.
  if (!step_ || step_->disableAbort) {
    abort->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
    abort->SetVisible(false);
    return;
  }
  std::weak_ptr<HOMOverlayTutorial*> self = self_;
  abort->SetEventCallback(ui::UIWidget::kEventLmbRelease, [self](int event, ui::UIWidget* widget) {
    if (const auto alive = self.lock()) (*alive)->OnAbortButton(event, widget);
  });
  abort->SetVisible(true);
}

void HOMOverlayTutorial::Close(const std::string& /*closeAnimation*/) {
  HOMOverlay::Close(std::string());
  ui::UIWidget* panel = GetPanel();
  if (!panel) return;
  if (ui::UIWidget* text = textWidget_.Get()) {
    text->SetAbsolutePos(savedTextPos_);
    text->SetSize(savedTextSize_);
  }
  if (ui::UIWidget* bubble = bubbleWidget_.Get()) bubble->SetSize(savedBubbleSize_);
  if (ui::UIWidget* abort = abortButton_.Get()) abort->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  panel->SetVisible(false);
}

void HOMOverlayTutorial::Update(float dt) {
  HOMOverlay::Update(dt);
  // Once closing is requested the panel's visibility is left alone and the conditions are not
  // tested again.
  if (IsCloseRequested()) return;
  if (ui::UIWidget* panel = GetPanel()) panel->SetVisible(!TutorialPopupShown());
  if (KeywordConditionHolds()) RequestClose();
}

bool HOMOverlayTutorial::KeywordConditionHolds() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!step_ || !store) return false;
  // One keyword condition that tests true is enough; conditions of other types are passed over, so
  // a step without keyword conditions is not ended here.
  for (const tutorial::TutorialInfo::Condition& condition : step_->endConditions) {
    if (ToLower(condition.type) == kKeywordCondition &&
        store->TestKeywords(condition.data, HOMGameRMS::KeywordMatch::All, nullptr)) {
      return true;
    }
  }
  return false;
}

void HOMOverlayTutorial::OnAbortButton(int event, ui::UIWidget* /*widget*/) {
  if (event != ui::UIWidget::kEventLmbRelease) return;
  // Builds a popup callback for the method it is given. The weak reference is needed because the
  // overlay may be gone by the time the player answers.
  const auto answer = [self = std::weak_ptr<HOMOverlayTutorial*>(self_)](void (HOMOverlayTutorial::*reply)()) {
    return [self, reply](int, ui::UIWidget*) {
      if (const auto alive = self.lock()) ((*alive)->*reply)();
    };
  };
  HOMPopupManager::Instance().ShowYesNo(Utf8ToWide(kConfirmAbortText), answer(&HOMOverlayTutorial::OnAbortConfirmed),
                                        answer(&HOMOverlayTutorial::OnAbortDeclined),
                                        gameflow::PopupTiming::kAnimated, L"YES_TXT", L"NO_TXT",
                                        gameflow::PopupLayer::kNormal);
}

void HOMOverlayTutorial::OnAbortConfirmed() {
  HOMTutorial* tutorial = HOMTutorial::GetCurrent();
  if (!tutorial) return;
  // The close is requested before Abort, and nothing of this object is touched after it.
  RequestClose();
  tutorial->Abort();
}

bool HOMOverlayTutorial::IsOnPanel(const Vec2& position) const {
  ui::UIWidget* panel = GetPanel();
  return panel && panel->IsVisible() && panel->FindWidgetAt(position, false) != nullptr;
}

bool HOMOverlayTutorial::HasTargets() const { return step_ && !step_->whiteList.empty(); }

bool HOMOverlayTutorial::IsTarget(const std::string& name) const {
  return HasTargets() && step_->IsWhiteListed(name);
}

// Unless input is held, a press closes a step without targets even beside the panel, and the
// answer tells whether it was on the panel. With targets, it closes the step if the room item
// under the mouse is one of them, and the answer is false either way.
bool HOMOverlayTutorial::OnMouseDown(const Vec2& position, PointerButton /*button*/) {
  if (TutorialInputHeld()) return IsOnPanel(position);
  if (HasTargets()) {
    const HOMRoom* room = HOMRoomManager::Instance().GetRoom(nullptr);
    const HOMItem* item = room ? room->GetItemUnderMouse() : nullptr;
    if (item && IsTarget(item->GetName())) RequestClose();
    return false;
  }
  RequestClose();
  return IsOnPanel(position);
}

bool HOMOverlayTutorial::OnMouseUp(const Vec2& position) {
  if (TutorialInputHeld()) return true;
  ui::UIWidget* abort = abortButton_.Get();
  // Tested before the closing rules, so a release on the abort button does not end the step as an
  // ordinary click.
  if (abort && abort->IsVisibleInTree() && abort->HitTest(position)) return true;
  if (!IsOnPanel(position)) return false;
  if (!HasTargets()) {
    RequestClose();
    return true;
  }
  // A target can be an inventory item, a widget of this panel or a widget found through the UI
  // manager, so all three are looked up; more than one may match the same click and request the
  // close again.
  const InventoryEntry* entry = HOMInventory::Instance().PickEntry(position);
  if (entry && entry->item && IsTarget(entry->item->Name)) RequestClose();
  // GetPanel is not null here, since IsOnPanel has passed.
  const ui::UIWidget* deepest = GetPanel()->FindWidgetAt(position, false);
  if (deepest && IsTarget(deepest->GetName())) RequestClose();
  const ui::UIWidget* widget = ui::UIManager::Instance().FindWidgetAt(position, false, nullptr);
  if (widget && IsTarget(widget->GetName())) RequestClose();
  return true;
}

}  // namespace hom
