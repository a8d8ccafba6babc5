/*
 * Shows and hides panels as popups, with scripted animations, an optional dimming backdrop and
 * shared yes/no and prompt boxes. ShowPopup and HidePopup put requests into two sets, and the
 * manager's Update carries them out, shows before hides, then corrects the order of the panels.
 * The manager owns the popups, while their panels are loaded into and removed through the UI
 * manager. Two orders exist side by side: the popup list, with recently requested popups moved to
 * its front, and the UI manager's panel order, which decides what lies on top. Widget callbacks
 * capture popups and the manager, so panels and bindings must be released before either goes away.
 */
#include "app/screens/ui_popup.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/random.h"
#include "ui/ui_manager.h"
#include "vfx/ui_part_mover.h"

namespace gameflow {

namespace {

constexpr const char* kRolloverSound = "button_rollover";
constexpr const char* kPressSound = "button_press";
// An "XFade" whose start alpha is not above this is no fade.
constexpr float kNoFade = -1.0f;

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

void PlayButtonSound(const char* name) { audio::BassAudio::Instance().PlaySound(name, 1.0f); }

ui::UIManager& UI() { return ui::UIManager::Instance(); }

bool IsPanelVisible(const ui::UIWidget* panel) { return panel && panel->IsVisible(); }

Vec4 UnpackColour(uint32_t argb) {
  // Alpha sits in the top byte but comes last in the result: 0x80FF0000 gives red 1, green 0, blue
  // 0 and alpha of about 0.5.
  auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
  return Vec4(channel(16), channel(8), channel(0), channel(24));
}

// The panel's colour with another alpha.
void SetPanelAlpha(ui::UIWidget& panel, float alpha) {
  const Vec4 colour = UnpackColour(panel.GetColor());
  panel.SetColorRGBA(colour.x, colour.y, colour.z, alpha);
}

std::string PickName(const std::vector<std::string>& names) {
  // The empty test also guards the remainder, which is undefined for a size of 0. Hide reads an
  // empty name as no animation.
  return names.empty() ? std::string() : names[static_cast<size_t>(CRand()) % names.size()];
}

// The file name a popup loads: "name" stands for "ui/name.ui".
std::string NormalisePanelFile(const std::string& file) {
  // "yesno", "yesno.ui" and "ui/yesno" all become "ui/yesno.ui". The dot is searched for in the
  // whole path, so a dot in a folder name also counts as an extension.
  std::string normalised = file;
  if (normalised.find('/') == std::string::npos) normalised = "ui/" + normalised;
  if (normalised.find('.') == std::string::npos) normalised += ".ui";
  return normalised;
}

}  // namespace

// ---- animations ----

UIPopupAnimations& UIPopupAnimations::Instance() {
  static UIPopupAnimations animations;
  return animations;
}

UIPopupAnimations::UIPopupAnimations(const std::string& file) {
  // A failed load leaves both lists empty, and popups without animations of their own then get an
  // empty name. The script state is not closed here, because Play looks up the animation tables in
  // it later.
  if (!Load(file)) return;
  startAnimations_ = ReadNames("StartAnimations");
  endAnimations_ = ReadNames("EndAnimations");
}

std::vector<std::string> UIPopupAnimations::ReadNames(const char* global) const {
  std::vector<std::string> names;
  const script::LuaObject list = FindObject(global);
  if (!list.IsTable()) return names;
  for (int i = 1;; ++i) {
    const script::LuaObject element = list.RawGetAt(i);
    // Reads from index 1 up to the first nil, so a gap in the script's list ends it.
    if (element.IsNil()) break;
    names.push_back(element.ToText());
  }
  return names;
}

std::string UIPopupAnimations::PickStartAnimation() const { return PickName(startAnimations_); }

std::string UIPopupAnimations::PickEndAnimation() const { return PickName(endAnimations_); }

// Turns the steps of a script table into movers queued on the panel. It does nothing, and leaves
// earlier movers running, if the panel, the script state or the named table is missing. Otherwise
// the earlier movers are stopped first, so that two animations do not pull at the same panel.
void UIPopupAnimations::Play(ui::UIWidget* panel, const std::string& name, float delay, AnimationEnd end,
                             const ui::UIMover::CompletionCallback& callback) const {
  if (!panel || !GetState()) return;
  const script::LuaObject steps = FindObject(name);
  if (!steps.IsTable()) return;
  panel->StopMovers();
  Vec2 position = panel->GetAbsolutePos();
  for (int i = 1;; ++i) {
    const script::LuaObject step = steps.RawGetAt(i);
    if (step.IsNil()) break;
    const float duration = script::GetFloat(step, "Duration", 1.0f);
    const std::string audio = script::GetString(step, "Audio", "");
    // The defaults form a chain: Pos falls back to where the last step ended, From to Pos, and To
    // to From. If step 1 ends at (0, 0) and step 2 names no position, step 2 stays there and gets
    // no move.
    const Vec2 pos = script::GetVec2(step, "Pos", position);
    Vec2 from = script::GetVec2(step, "From", pos);
    Vec2 to = script::GetVec2(step, "To", from);
    if (script::GetBool(step, "RelativePos", false)) {
      // Relative steps are offsets from the position the panel was loaded with, so one animation
      // can serve panels with different places on the screen.
      const Vec2 loaded = panel->GetLoadedPos(true, true);
      from = from + loaded;
      to = to + loaded;
    }
    position = to;
    // The default lies below kNoFade, so a step without "XFade" leaves the panel's alpha alone. A
    // start alpha of 0 is a real fade.
    const Vec2 fade = script::GetVec2(step, "XFade", Vec2(-2.0f, -2.0f));
    if (i == 1) {
      // Puts the panel at its start now instead of waiting for the first mover to run.
      panel->SetPos(from);
      // The fade's first value too, at once: the first frame drawn after the show would
      // otherwise show the panel as it was left (invisible after a fade-out, or whole) and the
      // fade start a frame later.
      if (fade.x > kNoFade) SetPanelAlpha(*panel, fade.x);
    }
    const std::string particles = script::GetString(step, "PartSys", "");
    if (!particles.empty()) vfx::UIPart::Create(panel, 0.0f, duration, particles);
    const std::string image = script::GetString(step, "Anim", "");
    if (!image.empty()) ui::UISetImage::Create(panel, delay, image);
    if (fade.x > kNoFade) ui::UIXFade::Create(fade, panel, delay, duration);
    if (from != to) {
      const Vec2 positions[2] = {from, to};
      ui::UIMove* move = ui::UIMove::Create(positions, panel, delay, duration);
      // The callback is attached to each step that moves. An animation with two moves carries it
      // twice, and one that merely fades does not carry it at all.
      if (callback) move->SetCompletionCallback(callback);
    }
    if (!audio.empty()) audio::AudioManager::Instance().PlaySound(audio, true);
  }
  // Queued last, so that the panel is hidden after the steps and not before them.
  if (end == AnimationEnd::kHide) ui::UIHide::Create(panel);
}

// ---- one popup ----

UIPopup::UIPopup(UIPopupManager& manager, const std::string& name, const std::string& closeWidgetName)
    : manager_(manager), name_(name), file_(name), closeWidgetName_(closeWidgetName) {
  // The requested name serves as both name and file until the panel is loaded; then the panel's
  // own name takes over. If loading fails the requested name stays, so the popup can still be
  // found.
  LoadPanel(file_);
  if (panel_) name_ = panel_->GetName();
}

// Replaces the popup's panel, removing the old one first. An empty file keeps the file name from
// before, which makes this a reload. A panel already known under the given name is adopted instead
// of loaded, and file_ then holds the name as given.
void UIPopup::LoadPanel(const std::string& file) {
  if (panel_) {
    ui::UIWidget* old = panel_;
    panel_ = nullptr;
    UI().RemovePanel(old, ui::PanelRemoval::kDelete);
  }
  if (!file.empty()) file_ = NormalisePanelFile(file);
  if (ui::UIWidget* loaded = UI().FindPanel(file)) {
    panel_ = loaded;
    file_ = file;
  } else {
    panel_ = UI().LoadPanel(file_);
  }
  if (panel_ && !closeWidgetName_.empty()) {
    if (ui::UIWidget* close = panel_->FindWidget(closeWidgetName_)) {
      // The callback captures this popup, so the panel must not outlive it with the callback set;
      // the manager's RemovePanels takes care of that order.
      close->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { Close(); });
    }
  }
  // A freshly loaded or adopted panel starts hidden, without a hidden event.
  HidePanel();
}

// Acts at once, while ShowPopup on the manager queues. The shown event goes out as the animation
// starts, so listeners may find the panel still moving.
void UIPopup::Show(const Callback& /*callback*/, PopupTiming timing) {
  if (!panel_) return;
  panel_->SetVisible(true);
  panel_->SetBlockAll(blockAll_);
  UI().BringToFront(panel_);
  if (timing == PopupTiming::kImmediate) {
    // An earlier animation may have left the panel off its place, so an immediate show puts it at
    // the origin.
    panel_->SetPos(Vec2(0.0f, 0.0f));
  } else if (!RunHook(showHook_, showHookData_)) {
    manager_.Animations().Play(panel_, PickAnimation(showAnimations_, true), 0.0f, AnimationEnd::kStayShown, nullptr);
  }
  navigationIndex_ = 0;
  ClearHighlights();
  manager_.GetShownEvent().Notify(this);
}

// A hidden popup returns early and sends no event. Otherwise the hidden event goes out as soon as
// hiding has begun, so during an animated hide IsVisible can still be true for a listener.
void UIPopup::Hide(const Callback& /*callback*/, PopupTiming timing) {
  if (!IsVisible()) return;
  ClearHighlights();
  if (timing == PopupTiming::kImmediate) {
    HidePanel();
  } else if (!RunHook(hideHook_, hideHookData_)) {
    const std::string animation = PickAnimation(hideAnimations_, false);
    // With nothing to play, no mover would hide the panel later, so it is hidden here.
    if (animation.empty()) {
      HidePanel();
    } else {
      manager_.Animations().Play(panel_, animation, 0.0f, AnimationEnd::kHide, nullptr);
    }
  }
  manager_.GetHiddenEvent().Notify(this);
}

bool UIPopup::RunHook(Hook hook, uint32_t userData) {
  const GameApp* app = GameApp::Current;
  // Without a running application, or while it shuts down, the hook is not called and false sends
  // the caller on to the scripted animation.
  return hook && app && !app->IsShuttingDown() && hook(this, userData);
}

std::string UIPopup::PickAnimation(const std::vector<std::string>& own, bool start) const {
  // A popup's own list replaces the shared one completely; the two are not mixed.
  if (!own.empty()) return PickName(own);
  UIPopupAnimations& animations = manager_.Animations();
  return start ? animations.PickStartAnimation() : animations.PickEndAnimation();
}

void UIPopup::HidePanel() {
  if (IsPanelVisible(panel_)) panel_->SetVisible(false);
}

void UIPopup::Close() {
  // With a backdrop the hide goes through the manager's queue, where PerformHide decides whether
  // the backdrop fades too. Without one there is nothing to coordinate, and the popup hides itself
  // at once.
  if (manager_.GetBackdrop()) {
    manager_.HidePopup(name_, nullptr, PopupTiming::kAnimated);
  } else {
    Hide(nullptr, PopupTiming::kAnimated);
  }
}

bool UIPopup::IsVisible() const { return IsPanelVisible(panel_); }

bool UIPopup::IsAnimating() const { return panel_ && panel_->IsAnimating(); }

ui::UIWidget* UIPopup::FindWidget(const std::string& name) const { return panel_ ? panel_->FindWidget(name) : nullptr; }

void UIPopup::SetWidgetCallback(const std::string& widgetName, void* /*userData*/,
                                ui::UIWidget::EventCallback callback, int event) {
  if (ui::UIWidget* widget = FindWidget(widgetName)) widget->SetEventCallback(event, std::move(callback));
}

void UIPopup::SetWidgetText(const std::string& widgetName, const std::wstring& text, const std::string& labelSuffix) {
  ui::UIWidget* widget = FindWidget(widgetName);
  if (!widget) return;
  // The label is found by name: "btn_ok" with the suffix "_txt" looks for "btn_ok_txt" inside the
  // button. When it exists, the button's own text is emptied so that the words do not appear
  // twice.
  ui::UIWidget* label = labelSuffix.empty() ? nullptr : widget->FindWidget(widgetName + labelSuffix);
  if (label) {
    label->SetTextW(text);
    widget->SetText("");
  } else {
    widget->SetTextW(text);
  }
}

void UIPopup::AddNavigationWidget(const std::string& widgetName) {
  // The order of these calls is the order in which the focus moves. Names the panel does not have
  // are skipped.
  if (ui::UIWidget* widget = FindWidget(widgetName)) navigation_.push_back(widget);
}

std::vector<ui::UIWidget*> UIPopup::GetNavigationWidgets() const { return ui::LiveTargets(navigation_); }

std::vector<ui::UIWidget*> UIPopup::GetHighlightedWidgets() const { return ui::LiveTargets(highlighted_); }

void UIPopup::ClearNavigationWidgets() {
  navigation_.clear();
  navigationIndex_ = 0;
}

void UIPopup::SetForcedOver(ui::UIWidget* widget, bool on) {
  // The mouse-over refresh is done just on a real change, so repeated calls cost nothing.
  if (widget->IsForcedOver() == on) return;
  widget->SetForcedOver(on);
  widget->RefreshMouseOver(false);
}

void UIPopup::ClearHighlights() { SetWidgetHighlight("", Highlight::kOff, OtherHighlights::kClear); }

// Clearing the others comes first, so a call with kClear and kOn leaves exactly the named widget
// highlighted. An unknown or empty name still clears. The list holds a widget once at most, and a
// widget not on it is not touched by kOff.
void UIPopup::SetWidgetHighlight(const std::string& widgetName, Highlight highlight, OtherHighlights others) {
  if (others == OtherHighlights::kClear) {
    for (ui::UIWidget* widget : highlighted_) {
      if (widget) SetForcedOver(widget, false);
    }
    highlighted_.clear();
  }
  ui::UIWidget* widget = widgetName.empty() ? nullptr : FindWidget(widgetName);
  if (!widget) return;
  // Dead references are removed before the search because erasing later would invalidate the
  // iterator found below.
  ui::EraseDead(highlighted_);
  const auto listed = std::find(highlighted_.begin(), highlighted_.end(), widget);
  const bool on = highlight == Highlight::kOn;
  if (on && listed == highlighted_.end()) {
    SetForcedOver(widget, true);
    highlighted_.push_back(widget);
  } else if (!on && listed != highlighted_.end()) {
    SetForcedOver(widget, false);
    highlighted_.erase(listed);
  }
}

void UIPopup::AttachTransition(const std::string& widgetName, const std::string& targetState,
                               const TransitionCallback& completion) {
  ui::UIWidget* widget = FindWidget(widgetName);
  if (!widget) {
    LOG_ERROR("No ui Widget " << widgetName << " exists in the pupup " << name_);
    return;
  }
  // If the flow manager's transitions are of another kind, the cast gives null and nothing is
  // attached.
  auto* transitions = dynamic_cast<TransitionManager*>(GameFlowManager::Instance().GetTransitions());
  if (transitions) transitions->AttachToWidget(widget, targetState, [this] { Close(); }, completion);
}

void UIPopup::NavigateFocus(int horizontal, int vertical, int action) {
  // Widgets may have been deleted since they were added, which can leave the index past the end of
  // the list.
  ui::EraseDead(navigation_);
  if (navigation_.empty()) return;
  const int count = static_cast<int>(navigation_.size());
  if (vertical != 0) {
    navigationIndex_ += vertical;
    // The focus wraps at both ends: with two widgets, 1 plus 1 gives 2 and goes to 0, and 0 minus
    // 1 goes to 1.
    if (navigationIndex_ < 0) navigationIndex_ = count - 1;
    PlayButtonSound(kRolloverSound);
  }
  // Stands outside the vertical branch so that it also corrects an index left too large by removed
  // widgets when the focus did not move.
  if (navigationIndex_ >= count) navigationIndex_ = 0;
  ui::UIWidget* focused = navigation_[static_cast<size_t>(navigationIndex_)];
  // All widgets lose the pointer look before the focused one gets it, which leaves one marked at a
  // time.
  for (ui::UIWidget* widget : navigation_) widget->SetMouseStateSilently(ui::UIWidget::kMouseOff);
  focused->SetMouseStateSilently(ui::UIWidget::kMouseOver);
  if (action == 1) {
    // Fires the event a mouse click would, so keys and controllers run the same callbacks as the
    // pointer.
    focused->FireEvent(ui::UIWidget::kEventLmbRelease);
    PlayButtonSound(kPressSound);
  }
  if (horizontal == -1 || horizontal == 1) {
    focused->FireEvent(horizontal == -1 ? ui::UIWidget::kEventLeftKey : ui::UIWidget::kEventRightKey);
    PlayButtonSound(kRolloverSound);
  }
}

// ---- the manager ----

UIPopupManager& UIPopupManager::Instance() {
  static UIPopupManager manager;
  return manager;
}

UIPopupManager::UIPopupManager(UIPopupAnimations* animations) : animations_(animations) {
  // Built first, the UI manager outlives a process-wide popup manager, whose end removes panels.
  UI();
}

UIPopupManager::~UIPopupManager() { RemovePanels(); }

// Lets go of whatever could call back into the popups or this manager, but does not clear the
// lists; Reset does that afterwards, and the destructor needs no more.
void UIPopupManager::RemovePanels() {
  ui::UIManager& ui = UI();
  // The panels' callbacks point at the popups and at this manager: they go with them.
  for (const std::unique_ptr<PopupBinding>& binding : bindings_) {
    // Bound widgets can belong to other panels, which stay loaded. They lose their callback
    // instead of being removed.
    if (binding->widget) binding->widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }
  for (const std::unique_ptr<UIPopup>& popup : popups_) {
    if (ui::UIWidget* panel = popup->GetPanel()) ui.RemovePanel(panel, ui::PanelRemoval::kDelete);
  }
  if (backdrop_) ui.RemovePanel(backdrop_, ui::PanelRemoval::kDelete);
}

void UIPopupManager::Reset() {
  // Must come first, since it walks the bindings and popups cleared below. The pointers reset
  // afterwards refer to removed widgets or destroyed popups.
  RemovePanels();
  pendingShows_.Clear();
  pendingHides_.Clear();
  bindings_.clear();
  popups_.clear();
  yesButton_ = noButton_ = backdrop_ = nullptr;
  yesCallback_ = noCallback_ = promptCallback_ = nullptr;
  topmost_ = nullptr;
  levelMode_ = false;
}

UIPopupAnimations& UIPopupManager::Animations() {
  // The shared animations are fetched on first use, so their script is not read before a popup
  // animates. A set passed to the constructor takes precedence.
  if (!animations_) animations_ = &UIPopupAnimations::Instance();
  return *animations_;
}

// Returns the existing popup when name or file matches, so a second call creates no duplicate; its
// close widget name is then ignored. The result is not null even if the panel could not be loaded,
// so callers test GetPanel.
UIPopup* UIPopupManager::AddPopup(const std::string& file, const std::string& closeWidgetName) {
  if (UIPopup* found = FindPopup(file)) return found;
  popups_.push_back(std::make_unique<UIPopup>(*this, file, closeWidgetName));
  return popups_.back().get();
}

UIPopup* UIPopupManager::FindPopup(const std::string& name) const {
  for (const std::unique_ptr<UIPopup>& popup : popups_) {
    if (SameName(popup->GetName(), name) || SameName(popup->GetFile(), name)) return popup.get();
  }
  return nullptr;
}

void UIPopupManager::BringForward(size_t index) {
  // Moves one entry to the front and shifts those before it by one: index 2 of A, B, C, D gives C,
  // A, B, D. The popups themselves stay at their addresses. This is the list order that
  // FirstVisiblePopup follows, not the order of drawing.
  std::rotate(popups_.begin(), popups_.begin() + static_cast<std::ptrdiff_t>(index),
              popups_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

UIPopup* UIPopupManager::GetPopup(const std::string& name, PopupOrder order, MissingPopup missing) {
  for (size_t i = 0; i < popups_.size(); ++i) {
    UIPopup* popup = popups_[i].get();
    if (!SameName(popup->GetName(), name) && !SameName(popup->GetFile(), name)) continue;
    if (order == PopupOrder::kBringForward) BringForward(i);
    return popup;
  }
  if (missing == MissingPopup::kNull) return nullptr;
  // A missing popup is named after its file: "Prompt" asks for "ui/Prompt.ui", without a close
  // widget.
  UIPopup* popup = AddPopup("ui/" + name + ".ui", "");
  if (order == PopupOrder::kBringForward) popup->Show(nullptr, PopupTiming::kAnimated);
  return popup;
}

// Goes by the UI manager's panel order, whereas FirstVisiblePopup goes by the popup list; the two
// can name different popups.
UIPopup* UIPopupManager::HighestVisiblePopup() const {
  UIPopup* highest = nullptr;
  int highestIndex = -1;
  for (const std::unique_ptr<UIPopup>& popup : popups_) {
    if (!popup->IsVisible()) continue;
    const int index = UI().IndexOfPanel(popup->GetPanel());
    if (index > highestIndex) {
      highest = popup.get();
      highestIndex = index;
    }
  }
  return highest;
}

UIPopup* UIPopupManager::FirstVisiblePopup() const {
  for (const std::unique_ptr<UIPopup>& popup : popups_) {
    if (popup->IsVisible()) return popup.get();
  }
  return nullptr;
}

// A popup shown on the topmost layer wins over whatever the panel order says.
UIPopup* UIPopupManager::GetTopPopup() const { return topmost_ ? topmost_ : HighestVisiblePopup(); }

UIPopup* UIPopupManager::FindPopupByPanel(const ui::UIWidget* panel) const {
  if (!panel) return nullptr;
  for (const std::unique_ptr<UIPopup>& popup : popups_) {
    if (popup->GetPanel() == panel) return popup.get();
  }
  return nullptr;
}

int UIPopupManager::GetVisibleCount(PendingShows pending) const {
  const auto visible = std::count_if(popups_.begin(), popups_.end(),
                                     [](const std::unique_ptr<UIPopup>& popup) { return popup->IsVisible(); });
  return static_cast<int>(visible) + (pending == PendingShows::kInclude ? static_cast<int>(pendingShows_.Count()) : 0);
}

int UIPopupManager::GetAnimatingCount(PendingShows pending) const {
  const auto animating = std::count_if(popups_.begin(), popups_.end(),
                                       [](const std::unique_ptr<UIPopup>& popup) { return popup->IsAnimating(); });
  return static_cast<int>(animating) +
         (pending == PendingShows::kInclude ? static_cast<int>(pendingShows_.Count()) : 0);
}

// ---- requests ----

bool UIPopupManager::IsFlowSwitching() {
  // True while a state change is waiting or a screen transition covers the view. New popups are
  // refused then unless they allow it.
  const GameFlowManager& flow = GameFlowManager::Instance();
  const ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetPendingState() || (transitions && transitions->IsCovering());
}

void UIPopupManager::AddRequest(num::NamedSet<PopupData>& set, const std::string& name,
                                const UIPopup::Callback& callback, PopupTiming timing, PopupLayer layer,
                                const UIPopup& popup) {
  auto request = std::make_unique<PopupData>();
  request->name = name;
  request->callback = callback;
  request->timing = timing;
  request->layer = layer;
  // The set has its own iteration order, so the number of requests already waiting is stored to
  // let KeysInOrder restore the order of arrival.
  request->order = static_cast<int>(set.Count());
  // Level and mode are copied now; changing them on the popup later does not affect a request that
  // is already waiting.
  request->level = popup.GetLevel();
  request->mode = popup.GetMode();
  set.Insert(name, std::move(request));
}

UIPopup* UIPopupManager::ShowPopup(const std::string& name, const UIPopup::Callback& callback, PopupTiming timing,
                                   PopupLayer layer) {
  UIPopup* popup = GetPopup(name, PopupOrder::kBringForward, MissingPopup::kCreate);
  if (!popup || !popup->GetPanel()) return nullptr;
  // Null tells the caller that the request was refused, not delayed: nothing is queued for after
  // the switch.
  if (IsFlowSwitching() && !popup->ShowsDuringSwitch()) return nullptr;
  // A popup that is visible or already waiting is returned without a new request, so the callback,
  // timing and layer of this call are dropped.
  if (popup->IsVisible() || pendingShows_.HasEntry(name)) return popup;
  AddRequest(pendingShows_, name, callback, timing, layer, *popup);
  showRequestedEvent_.Notify(popup);
  return popup;
}

// Queues a hide for the next ProcessRequests. It is ignored for a popup that is not visible, is
// blocked by a mover or already has a hide waiting, and it does not cancel a show still waiting in
// the other set.
void UIPopupManager::HidePopup(const std::string& name, const UIPopup::Callback& callback, PopupTiming timing) {
  UIPopup* popup = GetPopup(name, PopupOrder::kKeep, MissingPopup::kNull);
  if (popup && popup->IsVisible() && !popup->GetPanel()->IsBlockedByMover() && !pendingHides_.HasEntry(name)) {
    AddRequest(pendingHides_, name, callback, timing, PopupLayer::kNormal, *popup);
    hideRequestedEvent_.Notify(popup);
  }
  // The topmost place is given up at once, so Update stops raising a popup that is about to leave.
  if (popup && popup == topmost_) topmost_ = nullptr;
}

// Works directly on the popups, past the queue, and leaves waiting requests in place, so a waiting
// show still comes up afterwards. The immediate form sends no hidden events, because HidePanel
// sends none.
void UIPopupManager::HideAll(PopupTiming timing, const UIPopup::Callback& callback) {
  if (timing == PopupTiming::kAnimated) {
    for (const std::unique_ptr<UIPopup>& popup : popups_) {
      // A popup already animating is left to finish; starting again would cut its movers short.
      if (popup->IsVisible() && !popup->IsAnimating()) popup->Hide(callback, PopupTiming::kAnimated);
    }
    if (IsBackdropShown()) FadeBackdropOut();
  } else {
    for (const std::unique_ptr<UIPopup>& popup : popups_) popup->HidePanel();
    if (backdrop_) {
      // A queued fade or hide would otherwise go on working on the hidden backdrop.
      backdrop_->ClearMovers();
      backdrop_->SetVisible(false);
    }
  }
  topmost_ = nullptr;
  UI().ReleaseCapture(nullptr);
}

namespace {

// The keys of the set's requests in ascending order of their order numbers.
std::vector<uint32_t> KeysInOrder(const num::NamedSet<UIPopupManager::PopupData>& set) {
  std::vector<std::pair<int, uint32_t>> ordered;
  for (const auto& [hash, request] : set) ordered.emplace_back(request->order, hash);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<uint32_t> keys;
  for (const auto& entry : ordered) keys.push_back(entry.second);
  return keys;
}

}  // namespace

void UIPopupManager::ProcessRequests() {
  // Shows run first so that a popup replacing another in the same frame is already visible when
  // PerformHide counts, and the backdrop stays up instead of fading out.
  ProcessShowRequests();
  ProcessHideRequests();
}

// Requests are taken out one at a time, so that a request a shown event adds while this runs
// waits for the next frame instead of being emptied with the others.
void UIPopupManager::ProcessShowRequests() {
  int topLevel = -1;
  // In level mode a request below the highest visible level is held back. With a visible popup of
  // level 1, a request of level 0 waits or is dropped, while one of level 1 is shown.
  if (levelMode_) {
    for (const std::unique_ptr<UIPopup>& popup : popups_) {
      if (topLevel >= 2) break;
      if (popup->IsVisible()) topLevel = std::max(topLevel, popup->GetLevel());
    }
  }
  for (uint32_t key : KeysInOrder(pendingShows_)) {
    const PopupData* pending = pendingShows_.FindHash(key);
    if (!pending) continue;
    if (levelMode_ && pending->mode != UIPopup::kModeIgnoreLevels && pending->level < topLevel) {
      // Left in the set, so it is tried again on the next frame.
      if (pending->mode == UIPopup::kModeWait) continue;
      std::unique_ptr<PopupData> dropped(pendingShows_.TakeHash(key));
      UIPopup* popup = GetPopup(dropped->name, PopupOrder::kKeep, MissingPopup::kCreate);
      // The dropped popup was never shown, but the event tells those waiting for its end that it
      // will not come.
      if (popup) hiddenEvent_.Notify(popup);
      continue;
    }
    std::unique_ptr<PopupData> request(pendingShows_.TakeHash(key));
    // A popup shown in this pass raises the bar for the later ones: after a level 2 request, a
    // level 1 request in the same frame is held back too.
    topLevel = std::max(topLevel, request->level);
    PerformShow(*request);
  }
}

void UIPopupManager::ProcessHideRequests() {
  for (uint32_t key : KeysInOrder(pendingHides_)) {
    std::unique_ptr<PopupData> request(pendingHides_.TakeHash(key));
    if (request) PerformHide(*request);
  }
}

bool UIPopupManager::IsBackdropShown() const { return IsPanelVisible(backdrop_); }

void UIPopupManager::FadeBackdropIn(PopupTiming timing) {
  // A steady backdrop needs no new fade and just moves up, below the popup that Show then brings
  // to the front.
  if (IsBackdropShown() && !backdrop_->IsAnimating()) {
    UI().BringToFront(backdrop_);
    return;
  }
  // A backdrop caught in mid-fade continues from its present alpha: at 0.3 it goes from 0.3 to its
  // full value instead of blinking to 0.
  const float startAlpha = IsBackdropShown() ? UnpackColour(backdrop_->GetColor()).w : 0.0f;
  // Also removes the hide that FadeBackdropOut queued, which would otherwise make the backdrop
  // vanish again.
  backdrop_->ClearMovers();
  backdrop_->SetVisible(true);
  const Vec4& colour = backdropColour_;
  if (timing == PopupTiming::kImmediate) {
    backdrop_->SetColorRGBA(colour.x, colour.y, colour.z, colour.w);
  } else {
    backdrop_->SetColorRGBA(colour.x, colour.y, colour.z, startAlpha);
    ui::UIXFade::Create(Vec2(startAlpha, colour.w), backdrop_, 0.0f, kBackdropFadeSeconds);
  }
  backdrop_->RebindImages();
  UI().BringToFront(backdrop_);
}

void UIPopupManager::FadeBackdropOut() {
  const Vec4& colour = backdropColour_;
  backdrop_->ClearMovers();
  backdrop_->SetColorRGBA(colour.x, colour.y, colour.z, colour.w);
  ui::UIXFade::Create(Vec2(colour.w, 0.0f), backdrop_, 0.0f, kBackdropFadeSeconds);
  // Queued behind the fade, so the backdrop disappears after it has become transparent.
  ui::UIHide::Create(backdrop_);
}

void UIPopupManager::PerformShow(const PopupData& request) {
  UIPopup* popup = GetPopup(request.name, PopupOrder::kKeep, MissingPopup::kCreate);
  if (!popup) return;
  // The backdrop comes forward before the popup's Show brings its panel to the front; the other
  // way round it would cover the popup.
  if (backdrop_) FadeBackdropIn(request.timing);
  if (ui::UIWidget* panel = popup->GetPanel()) panel->RebindImages();
  popup->Show(request.callback, request.timing);
  if (request.layer == PopupLayer::kTopmost) topmost_ = popup;
  UI().ReleaseCapture(nullptr);
}

void UIPopupManager::PerformHide(const PopupData& request) {
  UIPopup* popup = GetPopup(request.name, PopupOrder::kKeep, MissingPopup::kNull);
  // Checked again because the popup may have been hidden, or a mover may have blocked it, since
  // the request was made.
  if (!popup || !popup->IsVisible() || popup->GetPanel()->IsBlockedByMover()) return;
  if (IsBackdropShown()) {
    // The count is taken before the hide and includes this popup, so 1 means that it is the last
    // one and the backdrop leaves with it.
    if (GetVisibleCount(PendingShows::kExclude) <= 1) {
      FadeBackdropOut();
    } else if (FirstVisiblePopup() == popup) {
      // Found for certain, as GetPopup has just returned this popup from the same list.
      const auto self = std::find_if(popups_.begin(), popups_.end(),
                                     [popup](const std::unique_ptr<UIPopup>& entry) { return entry.get() == popup; });
      const auto later = std::find_if(self + 1, popups_.end(),
                                      [](const std::unique_ptr<UIPopup>& entry) { return entry->IsVisible(); });
      if (later != popups_.end()) {
        // The leaving popup stays on top of the dimmed screen while the next one comes up under it.
        UI().BringToFront(backdrop_);
        UI().BringToFront((*later)->GetPanel());
        UI().BringToFront(popup->GetPanel());
      }
    }
  }
  popup->Hide(request.callback, request.timing);
  if (popup == topmost_) topmost_ = nullptr;
  UI().ReleaseCapture(nullptr);
}

// ---- per frame and input ----

void UIPopupManager::Update(float /*dt*/) {
  ProcessRequests();
  if (topmost_ && topmost_->GetPanel() && UI().GetTopPanel(ui::PanelFilter::kVisibleOnly) != topmost_->GetPanel()) {
    UI().BringToFront(topmost_->GetPanel());
  }
  if (!IsBackdropShown()) return;
  if (GetVisibleCount(PendingShows::kExclude) > 0) {
    UIPopup* target = topmost_ && topmost_->GetPanel() ? topmost_ : HighestVisiblePopup();
    // Puts the backdrop directly beneath the leading popup, so the other popups are dimmed along
    // with the screen.
    UI().MovePanelBefore(backdrop_, target->GetPanel());
  } else if (!backdrop_->IsAnimating()) {
    FadeBackdropOut();
  }
}

// Tells whether the key was used. A closable popup gets a queued hide; otherwise the key is still
// swallowed while a popup animates or a show is waiting, so that it does not reach the screen
// behind in between.
bool UIPopupManager::HandleBack() {
  UIPopup* candidate = topmost_ ? topmost_ : GetTopPopup();
  if (candidate && candidate->GetBackKeyCloses() && !candidate->IsAnimating()) {
    HidePopup(candidate->GetName(), nullptr, PopupTiming::kAnimated);
    return true;
  }
  return GetAnimatingCount(PendingShows::kInclude) > 0;
}

void UIPopupManager::RaisePopups() {
  ui::UIManager& ui = UI();
  // Gathered first, because BringToFront reorders the list being walked. Raising them in the order
  // found keeps their order among themselves.
  std::vector<ui::UIWidget*> raised;
  for (ui::UIWidget* panel : ui.GetPanels()) {
    if (panel->IsVisible()) {
      if (panel == backdrop_ || FindPopupByPanel(panel)) raised.push_back(panel);
    } else if (!pendingShows_.IsEmpty()) {
      const std::string& name = panel->GetName();
      // A waiting request may be stored under the plain name or under the file name, so both are
      // tried.
      if (pendingShows_.HasEntry(name) || pendingShows_.HasEntry("ui/" + name + ".ui")) raised.push_back(panel);
    }
  }
  for (ui::UIWidget* panel : raised) ui.BringToFront(panel);
}

void UIPopupManager::Navigate(int horizontal, int vertical, int action) {
  if (UIPopup* popup = FirstVisiblePopup()) popup->NavigateFocus(horizontal, vertical, action);
}

// ---- backdrop ----

void UIPopupManager::SetBackdrop(const std::string& panelFile) {
  // The first backdrop stays until Reset; later calls change nothing.
  if (backdrop_) return;
  backdrop_ = UI().LoadPanel(panelFile);
  if (!backdrop_) return;
  // The colour from the panel file, with its alpha, is remembered as the target of the fades,
  // since they overwrite the panel's own colour.
  backdropColour_ = UnpackColour(backdrop_->GetColor());
  backdrop_->SetVisible(false);
}

// ---- boxes ----

UIPopup* UIPopupManager::ShowYesNo(const std::wstring& text, WidgetCallback yes, WidgetCallback no, PopupTiming timing,
                                   const std::wstring& yesText, const std::wstring& noText, PopupLayer layer,
                                   PopupBlocking blocking) {
  UIPopup* popup = GetPopup("Yesno", PopupOrder::kKeep, MissingPopup::kCreate);
  if (!popup || !popup->GetPanel()) {
    LOG_ERROR("No valid yes/no box created!");
    return nullptr;
  }
  // Tested before texts and callbacks change, so a refused call leaves a box that is already on
  // screen as it was.
  if (IsFlowSwitching()) return nullptr;
  ui::UIWidget* noButton = popup->FindWidget("NoWidget");
  ui::UIWidget* yesButton = popup->FindWidget("YesWidget");
  // All three widgets are checked before anything is modified, for the same reason.
  if (!noButton || !yesButton || !popup->FindWidget("YesNoText")) {
    LOG_ERROR("The Yes/No box is missing required widgets!");
    return nullptr;
  }
  noButton_ = noButton;
  yesButton_ = yesButton;
  popup->SetWidgetText("NoWidget", noText, "_txt");
  popup->SetWidgetText("YesWidget", yesText, "_txt");
  auto released = [this](int event, ui::UIWidget* widget) { OnYesNoReleased(widget, event); };
  yesButton_->SetEventCallback(ui::UIWidget::kEventLmbRelease, released);
  noButton_->SetEventCallback(ui::UIWidget::kEventLmbRelease, released);
  // There is one box for all callers. A second call while it is shown replaces the texts and
  // callbacks of the first, whose answer is then never reported.
  yesCallback_ = std::move(yes);
  noCallback_ = std::move(no);
  popup->SetWidgetText("YesNoText", text, "");
  popup->ClearNavigationWidgets();
  // "Yes" is added first and so has index 0: an action key pressed without moving the focus
  // answers yes.
  popup->AddNavigationWidget("YesWidget");
  popup->AddNavigationWidget("NoWidget");
  popup->SetBlocking(blocking);
  ShowPopup(kYesNoName, nullptr, timing, layer);
  return popup;
}

void UIPopupManager::OnYesNoReleased(ui::UIWidget* widget, int event) {
  // The callbacks may show another box, which replaces them: run copies.
  if (widget == yesButton_ && yesCallback_) {
    WidgetCallback yes = yesCallback_;
    yes(event, widget);
  } else if (widget == noButton_ && noCallback_) {
    WidgetCallback no = noCallback_;
    no(event, widget);
  }
  // Either button closes the box, whether or not a callback was given for it.
  HidePopup(kYesNoName, nullptr, PopupTiming::kAnimated);
}

UIPopup* UIPopupManager::ShowPrompt(const std::wstring& name, const std::wstring& message, const std::wstring& button,
                                    WidgetCallback callback, PopupTiming timing, PopupLayer layer,
                                    PopupBlocking blocking) {
  UIPopup* popup = GetPopup("Prompt", PopupOrder::kKeep, MissingPopup::kCreate);
  if (!popup || !popup->GetPanel()) {
    LOG_ERROR("No valid prompt box created!");
    return nullptr;
  }
  if (IsFlowSwitching()) return nullptr;
  popup->SetWidgetText("namebox", name, "");
  popup->SetWidgetText("messagebox", message, "");
  popup->SetWidgetText("btn_ok", button, "_txt");
  popup->ClearNavigationWidgets();
  // Without this button the prompt is still shown, just without a way to confirm it, whereas the
  // yes/no box is refused when a button is missing.
  if (ui::UIWidget* ok = popup->FindWidget("btn_ok")) {
    ok->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                         [this](int event, ui::UIWidget* widget) { OnPromptReleased(widget, event); });
    popup->AddNavigationWidget("btn_ok");
  }
  popup->SetBlocking(blocking);
  ShowPopup(kPromptName, nullptr, timing, layer);
  promptCallback_ = std::move(callback);
  return popup;
}

void UIPopupManager::OnPromptReleased(ui::UIWidget* widget, int event) {
  if (promptCallback_) {
    WidgetCallback callback = promptCallback_;
    callback(event, widget);
  }
  HidePopup(kPromptName, nullptr, PopupTiming::kAnimated);
}

// ---- bindings ----

const std::vector<std::unique_ptr<UIPopupManager::PopupBinding>>& UIPopupManager::GetBindings() {
  // Drops bindings whose widgets have been deleted. AttachPopupToWidget goes through here so that
  // a dead entry cannot count as an existing binding.
  ui::EraseDead(bindings_, [](const std::unique_ptr<PopupBinding>& binding) { return binding->widget.Get(); });
  return bindings_;
}

void UIPopupManager::AttachPopupToWidget(const std::string& popupName, ClickCallback click,
                                         UIPopup::Callback popupCallback, ui::UIWidget* widget) {
  if (!widget) return;
  const auto& bindings = GetBindings();
  const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                 [widget](const std::unique_ptr<PopupBinding>& binding) { return binding->widget == widget; });
  // A widget opens one popup at most; the earlier binding and its callback stay in force.
  if (bound) {
    LOG_ERROR("There's already a popup registered for " << widget->GetName());
    return;
  }
  bindings_.push_back(std::make_unique<PopupBinding>(
      PopupBinding{popupName, widget, std::move(click), std::move(popupCallback)}));
  // Takes over the widget's release event, which is why the caller's own click action is passed in
  // and run from the binding.
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                           [this](int, ui::UIWidget* released) { OnBoundWidgetReleased(released); });
}

void UIPopupManager::OnBoundWidgetReleased(ui::UIWidget* widget) {
  const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                  [widget](const std::unique_ptr<PopupBinding>& binding) { return binding->widget == widget; });
  if (found == bindings_.end()) return;
  // The click callback may change the bindings: keep what the request needs.
  const std::string popupName = (*found)->popupName;
  const UIPopup::Callback popupCallback = (*found)->popupCallback;
  // The click action runs before the popup is requested, from a copy, so it may remove its own
  // binding without destroying the function being run.
  if (ClickCallback click = (*found)->click) click(0);
  ShowPopup(popupName, popupCallback, PopupTiming::kAnimated, PopupLayer::kNormal);
}

// ---- the shell's short forms ----

bool UIPopupManager::IsBlockingPopupShown() {
  // Looks at visible popups alone; a blocking popup still waiting to be shown does not count.
  return std::any_of(popups_.begin(), popups_.end(),
                     [](const std::unique_ptr<UIPopup>& popup) { return popup->IsVisible() && popup->IsBlocking(); });
}

void UIPopupManager::ShowPrompt(const std::wstring& title, const std::wstring& message, const std::wstring& button) {
  ShowPrompt(title, message, button, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal,
             PopupBlocking::kNonBlocking);
}

bool UIPopupManager::ShowYesNo(const std::wstring& message, const std::wstring& yes, const std::wstring& no,
                               std::function<void()> onYes) {
  WidgetCallback yesCallback;
  // An empty onYes must not be wrapped: the lambda would count as a valid callback, and calling
  // the empty function inside it throws.
  if (onYes) yesCallback = [onYes](int, ui::UIWidget*) { onYes(); };
  // The result tells whether the box could be set up, not which button was pressed; a "no" is not
  // reported by this form.
  return ShowYesNo(message, yesCallback, nullptr, PopupTiming::kAnimated, yes, no, PopupLayer::kNormal,
                   PopupBlocking::kNonBlocking) != nullptr;
}

}  // namespace gameflow
