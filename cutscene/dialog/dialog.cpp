/*
 * Runs dialog scenes as a state machine stepped by Update: one scene is current, another may be
 * queued, and the actors on stage decide when that changes. StartScene fits the actors to a scene
 * and sets its texts, options and voice-over. A click or the end of the voice-over leads to
 * ChooseOption, which starts the next scene or calls End. End only sends the actors off;
 * SettleActors drops the current scene or starts the queued one once the stage is empty. The
 * widgets outlive the dialog, so its callbacks must be unbound and its layouts restored.
 */
#include "cutscene/dialog/dialog.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/actors/character.h"
#include "cutscene/dialog/dialog_panel_motion.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace cutscene {
namespace {

const DialogSettings& RunnerSettings() { return DialogData::Instance().GetSettings(); }

// Ignores case. Two empty names count as equal, so a caller for whom empty means "no character"
// has to test for that first.
bool SameDialogName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// ---- DialogActor ----

DialogActor::DialogActor(Dialog* dialog) : dialog_(dialog) {}

// Defined here because the header only declares Actor, and deleting the visual needs the complete
// type.
DialogActor::~DialogActor() = default;

void DialogActor::Setup(const DialogSceneInfo* scene, int slot) {
  slot_ = slot;
  scene_ = scene;
  leaving_ = false;
  name_ = scene->slotCharacters[slot];
  priority_ = scene->slotPriorities[slot];
  const std::string& type = scene->slotTypes[slot];
  // A visual of the same type is kept without setting its character again. That holds because
  // StartScene calls Setup on an existing actor only when the names match.
  if (!visual_ || !SameDialogName(type_, type)) {
    type_ = type;
    if (SameDialogName(type, "biped")) {
      visual_ = std::make_unique<BipedActor>(nullptr);
    } else {
      visual_ = std::make_unique<Character>(nullptr);
    }
    visual_->SetCharacter(name_);
  }
  visual_->PlayAnimation(scene->slotAnimations[slot]);
  visual_->SetTalking(false);
  visual_->Update(0.0f);
}

// A running animation is deleted without its End being called. An unknown kind leaves no animation
// at all, which SendOff uses to detect it.
void DialogActor::Animate(const std::string& kind) {
  animation_ = DialogAnimFactory::Instance().Create(kind, this);
  if (animation_) animation_->Start();
}

// Returns false in the very frame the animation finishes, so Update can settle the actors in that
// same frame.
bool DialogActor::UpdateAnimation(float dt) {
  if (!animation_) return false;
  animation_->Update(dt);
  if (!animation_->IsDone()) return true;
  animation_->End();
  animation_.reset();
  return false;
}

void DialogActor::SetTalking(bool talking, const std::string& suffix) {
  if (!scene_ || !visual_ || slot_ < 0) return;
  // Acting only on a change keeps the animation from restarting at every call. For a visual that
  // cannot talk by itself, slot animation "idle" becomes "idle_talk" with the dialog's suffix, and
  // "idle" again when the line ends.
  if (talking != talking_) {
    if (!visual_->CanTalk()) visual_->PlayAnimation(scene_->slotAnimations[slot_] + (talking ? suffix : ""));
    visual_->SetTalking(talking);
  }
  talking_ = talking;
}

void DialogActor::UpdateVisual(float dt) {
  if (visual_) visual_->Update(dt);
}

void DialogActor::Render() {
  // An actor marked as leaving is no longer drawn, though it stays in the list until SettleActors
  // erases it.
  if (leaving_ || !visual_) return;
  visual_->SetPos(position_);
  visual_->SetAlpha(colour_.w);
  visual_->SetFlipped(flip_);
  visual_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

Vec2 DialogActor::GetVisualSize() const { return visual_ ? visual_->GetSize() : Vec2(0.0f, 0.0f); }

Vec2 DialogActor::GetSlotPoint() const { return Dialog::GetSlotPoint(slot_); }

// ---- Dialog ----

Dialog::Dialog() { Init(); }

// The order matters: Stop unbinds the handlers that capture this dialog, and the layouts are
// restored before they are cleared. The panel stays with the UI manager, so without the restore
// the next dialog would record moved or grown widgets as the originals.
Dialog::~Dialog() {
  Stop();
  RestoreLayouts();
  motion_.reset();
  listener_.reset();
  layouts_.Clear();
}

void Dialog::Init() {
  const DialogSettings& settings = RunnerSettings();
  // With no panel named or found, the dialog has no widgets and no motion but still runs its
  // scenes, which is why the other methods test these members before use.
  if (settings.panel.empty()) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(settings.panel);
  if (!panel) panel = manager.LoadPanel("ui/" + settings.panel + ".ui");
  if (!panel) return;
  panel_ = panel;
  if (settings.clickAnywhere) {
    panel->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnPanelReleased(); });
  } else {
    panel->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }

  ui::UIWidget* bubble = settings.textBubble.empty() ? nullptr : panel->FindWidget(settings.textBubble);
  textBubble_ = bubble;
  if (bubble) {
    bubble->SetText("");
    textWidget_ = bubble->FindWidget(settings.textBubble + "_text");
    if (textWidget_) textWidget_->SetText("");
  }
  // Falling back to the text bubble makes both refs equal; ResizeBubble reads that as the options
  // standing inside the text bubble.
  optionBubble_ = settings.optionBubble.empty() ? bubble : panel->FindWidget(settings.optionBubble);

  if (!SameDialogName(settings.optionType, "list")) {
    for (int i = 0; i < DialogSettings::kMaxOptions; ++i) {
      // Widget names count from 1, so "option" gives "option1", "option2" and so on. The first
      // missing name ends the search: without "option3", an "option4" is not found.
      ui::UIWidget* option = panel->FindWidgetF("%s%i", settings.optionWidget.c_str(), i + 1);
      if (!option) break;
      optionWidgets_[i] = option;
      std::vector<ui::UIWidget*> children;
      option->GetChildren(children);
      ui::UIWidget* text = children.empty() ? nullptr : children.front();
      optionTexts_[i] = text;
      (text ? text : option)->SetText("");
    }
  } else if (ui::UIWidget* list = panel->FindList(settings.optionWidget)) {
    // The list is emptied; nothing fills it or reports its choices.
    optionList_ = list;
    static_cast<ui::UIListWidget*>(list)->ClearRows();
  }
  panel->SetVisible(false);
  // Recorded before the motion is set up and not again by a later Init, so the layouts hold the
  // places from before this dialog moved anything.
  if (layouts_.IsEmpty()) RecordLayouts();

  motion_.reset();
  motion_ = DialogPanelMotionFactory::Instance().Create(settings.uiAnimation, this);
  motion_->Setup(panel, textBubble_, optionBubble_);
}

// Layouts are keyed by widget name, so of two widgets with the same name only the first is
// recorded. Null is accepted because each of the widgets is optional.
void Dialog::RecordLayout(ui::UIWidget* widget) {
  if (!widget || layouts_.HasEntry(widget->GetName())) return;
  auto layout = std::make_unique<DialogWidgetLayout>();
  layout->widget = widget;
  layout->position = widget->GetPos();
  layout->size = widget->GetSize();
  layouts_.Insert(widget->GetName(), std::move(layout));
}

void Dialog::RecordLayouts() {
  RecordLayout(textBubble_);
  RecordLayout(textWidget_);
  if (optionBubble_ != textBubble_) RecordLayout(optionBubble_);
  for (const ui::WidgetRef& option : optionWidgets_) RecordLayout(option);
}

void Dialog::RestoreLayouts() {
  for (const auto& entry : layouts_) {
    const DialogWidgetLayout& layout = *entry.second;
    if (!layout.widget) continue;
    layout.widget->SetPos(layout.position);
    layout.widget->SetSize(layout.size);
  }
}

const DialogWidgetLayout* Dialog::FindLayout(ui::UIWidget* widget) const {
  return widget ? layouts_.Find(widget->GetName()) : nullptr;
}

void Dialog::SetListener(std::unique_ptr<DialogListener> listener) {
  if (listener_) {
    listener_->OnRemoved();
    listener_.reset();
  }
  listener_ = std::move(listener);
  // A listener set in mid-scene gets the running text at once. It may finish while handling it,
  // hence the check that follows.
  if (listener_ && current_) listener_->OnText(current_->bubbleText);
  RemoveFinishedListener();
}

void Dialog::RemoveFinishedListener() {
  if (!listener_ || !listener_->IsFinished()) return;
  listener_->OnRemoved();
  listener_.reset();
}

void Dialog::Start(const std::string& name, StartMode mode) {
  const DialogSceneInfo* scene = DialogData::Instance().FindScene(name);
  if (!scene) {
    LOG_BADDATA("Unable to start dialog scene " << name << " !!!");
    // Cleared before End, so the dialog counts as idle at once while its actors are still on their
    // way out.
    current_ = queued_ = nullptr;
    End();
    return;
  }
  if (mode == StartMode::kNow) {
    queued_ = nullptr;
    StartScene(scene);
  } else if (current_) {
    // Queuing sends nobody off: the scene waits until the stage is empty, as it becomes after End.
    // A later queued scene replaces an earlier one.
    queued_ = scene;
  } else {
    StartScene(scene);
  }
}

void Dialog::SendOff(DialogActor& actor, const std::string& kind) {
  // The actor stays on stage until its leave animation marks it as leaving; a missing animation
  // here means the kind was unknown.
  actor.Animate(kind);
  if (actor.GetAnimation()) return;
  // Without a leave animation nothing would ever mark it leaving, and the dialog would stay open.
  LOG_BADDATA("Unknown dialog leave animation '" << kind << "' for character " << actor.GetName()
                                                 << ": it leaves at once");
  actor.SetLeaving();
}

void Dialog::StartScene(const DialogSceneInfo* scene) {
  voHelper_.Stop();
  // Must come before current_ changes, because SetTalking finds the speaker through the current
  // scene's voice-over slot.
  if (current_ && !current_->voiceOver.empty()) SetTalking(false);
  current_ = scene;
  paused_ = false;

  // Characters of the new scene not yet taken by an actor on stage.
  std::string newcomers[DialogSettings::kMaxSlots];
  std::copy(std::begin(scene->slotCharacters), std::end(scene->slotCharacters), std::begin(newcomers));
  DialogAnimData& anims = DialogAnimData::Instance();
  // Sorts the actors on stage into those that stay and those that go. If fox stands at slot 0 and
  // owl at slot 1, and the new scene has owl at 0 and bear at 1, then fox is sent off, owl slides
  // from 1 to 0, and bear is left for the loop below to bring in.
  for (size_t i = actors_.size(); i-- > 0;) {
    DialogActor& actor = *actors_[i];
    const auto match = std::find_if(std::begin(newcomers), std::end(newcomers), [&actor](const std::string& name) {
      return !name.empty() && SameDialogName(name, actor.GetName());
    });
    if (match == std::end(newcomers)) {
      SendOff(actor, anims.GetLeave(actor.GetName(), scene->name));
      continue;
    }
    const int slot = static_cast<int>(match - std::begin(newcomers));
    const bool moves = slot != actor.GetSlot();
    actor.Setup(scene, slot);
    if (moves) actor.Animate(anims.GetSlide(actor.GetName(), scene->name));
    // Marks the slot as taken, so that no second actor claims it and the next loop does not create
    // the character again.
    match->clear();
  }
  for (int slot = 0; slot < DialogSettings::kMaxSlots; ++slot) {
    if (newcomers[slot].empty()) continue;
    auto actor = std::make_unique<DialogActor>(this);
    actor->Setup(scene, slot);
    actor->Animate(anims.GetEnter(newcomers[slot], scene->name));
    actors_.push_back(std::move(actor));
  }
  // Render draws in list order, so the actor with the highest priority number is drawn last. The
  // stable sort keeps actors of equal priority in their order.
  std::stable_sort(actors_.begin(), actors_.end(),
                   [](const std::unique_ptr<DialogActor>& a, const std::unique_ptr<DialogActor>& b) {
                     return a->GetPriority() < b->GetPriority();
                   });

  // Undoes the offset and growth of the scene before, so that each scene is laid out from the
  // recorded places.
  RestoreLayouts();
  if (listener_) {
    // The listener needs the text before the bubble asks it for its own below. If it finishes here
    // it is removed, and the bubble shows the scene's text instead.
    listener_->OnText(scene->bubbleText);
    RemoveFinishedListener();
  }
  const DialogSettings& settings = RunnerSettings();
  if (textBubble_) {
    if (const DialogWidgetLayout* layout = FindLayout(textBubble_)) textBubble_->SetPos(layout->position + scene->offset);
    if (motion_) motion_->SetText(listener_ ? listener_->GetText() : scene->bubbleText, textWidget_);
    if (settings.resizeBubble) ResizeBubble();
  }
  ShowOptions(*scene);

  // A delayed voice-over is started by SettleActors once no actor is animating.
  waitingVO_ = settings.delayedVO;
  if (!waitingVO_ && !scene->voiceOver.empty()) {
    voHelper_.Play(scene->voiceOver);
    SetTalking(true);
  }
  if (motion_) motion_->OnSceneStarted();
}

void Dialog::BindRelease(ui::UIWidget* widget, bool bound) {
  if (bound) {
    widget->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                             [this](int, ui::UIWidget* released) { OnOptionReleased(released); });
  } else {
    widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }
}

void Dialog::ShowOptions(const DialogSceneInfo& scene) {
  const DialogSettings& settings = RunnerSettings();
  int shown = 0;
  if (!optionList_) {
    for (int i = 0; i < std::min(settings.optionCount, DialogSettings::kMaxOptions); ++i) {
      ui::UIWidget* option = optionWidgets_[i];
      if (!option) continue;
      const std::string& text = scene.optionTexts[i];
      if (!text.empty()) {
        ++shown;
        BindRelease(option, true);
        if (motion_) motion_->SetOption(option, true, optionTexts_[i], text);
      } else if (i > 0) {
        BindRelease(option, false);
        if (motion_) motion_->SetOption(option, false, optionTexts_[i], "");
      } else {
        // A scene without options can still be closed.
        BindRelease(option, true);
        if (motion_) motion_->SetOption(option, true, optionTexts_[i], "CLOSE");
      }
    }
  }
  autoAdvance_ = settings.autoAdvance && shown < 2 && !scene.voiceOver.empty();
}

void Dialog::ChooseOption(int index) {
  if (!current_ || index < 0 || index >= DialogSettings::kMaxOptions) return;
  // A copy: starting the next scene replaces the current one.
  const std::string action = current_->optionActions[index];
  if (action.empty() || SameDialogName(action, "_end")) {
    End();
    return;
  }
  const DialogSceneInfo* next = nullptr;
  bool sceneNamed = false;
  // An action is a comma-separated list run in order. A token without a bracketed kind names a
  // scene; one that splits into "give_key" and "action" goes to the callback at once, before the
  // next scene starts.
  for (const std::string& token : Tokenize(action, ",", true)) {
    std::pair<std::string, std::string> parts = SplitBrackets(token, '[', ']');
    const std::string kind = parts.second.empty() ? "scene" : parts.second;
    if (SameDialogName(kind, "scene")) {
      if (sceneNamed) {
        LOG_BADDATA("Warning!! Multiple instances of 'scene' parameter encountered!! Ignoring 2nd and subsequent "
                    "instances...");
        continue;
      }
      // Set even when the scene is not found, so a later scene token does not step in for an
      // unknown first one.
      sceneNamed = true;
      next = DialogData::Instance().FindScene(parts.first);
    } else if (SameDialogName(kind, "action") && callback_) {
      callback_(parts.first);
    }
  }
  if (next) {
    StartScene(next);
  } else {
    // The current scene stays with its options still bound, so the player can choose again.
    LOG_BADDATA("Warning!! Dialog option '" << action << "' did not result in any new scene!!");
  }
}

// Leaves current_ set, so the dialog is not idle until SettleActors finds the stage empty. SendOff
// only animates or marks the actors, so the list does not change under the loop.
void Dialog::End() {
  DialogAnimData& anims = DialogAnimData::Instance();
  for (const std::unique_ptr<DialogActor>& actor : actors_) SendOff(*actor, anims.GetLeave(actor->GetName(), ""));
  voHelper_.Stop();
  if (current_ && !current_->voiceOver.empty()) SetTalking(false);
}

void Dialog::Stop() {
  if (panel_) {
    panel_->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
    panel_->SetVisible(false);
  }
  // The option widgets outlive the dialog in the UI manager: they must not call back into it.
  for (const ui::WidgetRef& option : optionWidgets_) {
    if (option) option->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }
  actors_.clear();
}

void Dialog::SetPaused(bool paused) {
  voHelper_.Pause(paused);
  paused_ = paused;
}

void Dialog::OnOptionReleased(ui::UIWidget* widget) {
  if (!current_ || (motion_ && motion_->IsBusy())) return;
  for (const std::unique_ptr<DialogActor>& actor : actors_) {
    // Clicks are ignored while an actor enters, slides or leaves, which also keeps a second click
    // from choosing again during the exit.
    if (!actor->IsLeaving() && actor->GetAnimation()) return;
  }
  for (int i = 0; i < DialogSettings::kMaxOptions; ++i) {
    if (!widget || optionWidgets_[i].Get() != widget) continue;
    // Told before ChooseOption, which may give the option widgets the next scene's texts.
    if (motion_) motion_->OnOptionChosen(widget, optionTexts_[i]);
    ChooseOption(i);
    return;
  }
}

void Dialog::OnPanelReleased() {
  // A click on the panel stands for option 0, so it counts only when the scene has at most one
  // option.
  if (!current_ || (motion_ && motion_->IsBusy()) || current_->optionCount > 1) return;
  if (motion_) motion_->OnOptionChosen(nullptr, nullptr);
  ChooseOption(0);
}

void Dialog::SetTalking(bool talking) {
  if (!current_ || current_->voiceOverSlot < 0) return;
  for (const std::unique_ptr<DialogActor>& actor : actors_) {
    if (actor->GetSlot() != current_->voiceOverSlot) continue;
    actor->SetTalking(talking, kTalkSuffix);
    return;
  }
}

void Dialog::Update(float dt) {
  const bool blocked = paused_ || (motion_ && motion_->IsBusy());
  const bool idleAtStart = IsIdle();
  // Applied every frame because StartScene clears paused_ and may start a voice-over without going
  // through SetPaused.
  voHelper_.Pause(paused_);
  voHelper_.Update();

  int animating = 0;
  for (const std::unique_ptr<DialogActor>& actor : actors_) {
    // A blocked frame passes zero time, so animations hold their place but still count as running,
    // which keeps SettleActors from being called.
    if (!actor->IsLeaving() && actor->UpdateAnimation(blocked ? 0.0f : dt)) ++animating;
  }
  bool advance = false;
  // True means the queued scene has just started; the rest of the frame is skipped and that scene
  // gets its first update in the next one.
  if (animating == 0 && SettleActors(dt, blocked, &advance)) return;

  // Only a pause stops the listener and the panel motion. A busy motion also blocks the actors,
  // but it must keep getting time itself or it could not finish.
  const float listenerDt = paused_ ? 0.0f : dt;
  if (listener_) {
    if (listener_->Update(listenerDt) && motion_) motion_->SetText(listener_->GetText(), textWidget_);
    RemoveFinishedListener();
  }
  if (motion_) {
    const bool idleNow = IsIdle();
    // Closes the panel once, in the frame where SettleActors drops the last scene.
    if (idleNow && !idleAtStart) {
      motion_->Close();
    } else if (!idleNow) {
      motion_->SetReady(animating == 0 && !actors_.empty());
    }
    motion_->Update(listenerDt);
  }
  // Left to the end so that the listener and motion finish this frame with the old scene before a
  // new one replaces it.
  if (advance) ChooseOption(0);
}

bool Dialog::SettleActors(float dt, bool blocked, bool* advance) {
  // The helper's name is empty when no voice-over is playing. It is read before a delayed one
  // starts below, so auto-advance waits for a later frame to judge that line.
  const bool lineOver = voHelper_.GetName().empty();
  // Runs backwards because erasing an actor shifts only those already visited.
  for (size_t i = actors_.size(); i-- > 0;) {
    DialogActor& actor = *actors_[i];
    if (actor.IsTalking() && (!current_ || current_->voiceOver.empty() || lineOver)) actor.SetTalking(false, kTalkSuffix);
    if (!actor.IsLeaving()) actor.UpdateVisual(blocked ? 0.0f : dt);
    if (actor.IsLeaving()) actors_.erase(actors_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!actors_.empty()) {
    if (waitingVO_ && !blocked) {
      if (current_ && !current_->voiceOver.empty()) {
        voHelper_.Play(current_->voiceOver);
        SetTalking(true);
      }
      waitingVO_ = false;
    } else if (autoAdvance_ && !waitingVO_ && !blocked && lineOver) {
      // Cleared so that one scene advances only once; Update makes the choice after this returns.
      autoAdvance_ = false;
      *advance = true;
    }
    return false;
  }
  if (queued_) {
    const DialogSceneInfo* next = queued_;
    queued_ = nullptr;
    StartScene(next);
    return true;
  }
  // The stage is empty and nothing is queued, so the dialog becomes idle. A scene without
  // characters therefore ends at its first update.
  current_ = nullptr;
  return false;
}

void Dialog::Render(const Vec2& /*position*/, float /*scale*/) {
  for (const std::unique_ptr<DialogActor>& actor : actors_) actor->Render();
}

void Dialog::ResizeBubble() {
  if (layouts_.IsEmpty()) RecordLayouts();
  ui::UIWidget* bubble = textBubble_;
  ui::UIWidget* fitted = textWidget_ ? textWidget_.Get() : bubble;
  const DialogWidgetLayout* fittedLayout = FindLayout(fitted);
  if (!fittedLayout) return;
  fitted->FitText(true);
  // Text that needs less room gives zero, so the bubble never gets smaller than recorded. With a
  // recorded text height of 60 and a fitted one of 95, growth is 35: a bubble of height 120
  // becomes 155, and options at y 200 move to 235.
  const Vec2 growth(0.0f, std::max(0.0f, fitted->GetSize().y - fittedLayout->size.y));
  // Built from the recorded size, so the width stays as recorded whatever the fit made of it.
  fitted->SetSize(fittedLayout->size + growth);
  if (fitted != bubble && bubble) {
    if (const DialogWidgetLayout* layout = FindLayout(bubble)) bubble->SetSize(layout->size + growth);
  }
  if (optionBubble_ == textBubble_) {
    for (const ui::WidgetRef& option : optionWidgets_) {
      if (const DialogWidgetLayout* layout = FindLayout(option)) option->SetPos(layout->position + growth);
    }
  } else if (bubble && optionBubble_ && bubble->FindWidget(optionBubble_->GetName()) == optionBubble_.Get()) {
    // An option bubble inside the text bubble is moved as a whole; one elsewhere on the panel
    // stays where it is.
    if (const DialogWidgetLayout* layout = FindLayout(optionBubble_)) optionBubble_->SetPos(layout->position + growth);
  }
}

// Slots are stored as fractions of the viewport. With left 100 and right 1100, x = 0.25 gives 100
// + 1000 * 0.25 = 350. Without a window the fractions are returned as they are, and an actor not
// yet set up, at slot -1, gets (0, 0).
Vec2 Dialog::GetSlotPoint(int slot) {
  const DialogSettings& settings = RunnerSettings();
  if (slot < 0 || slot >= settings.slotCount) return Vec2(0.0f, 0.0f);
  const Vec2 point = settings.slots[slot];
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (!window) return point;
  float left = 0.0f;
  float top = 0.0f;
  float right = 1.0f;
  float bottom = 1.0f;
  window->GetViewport(&left, &top, &right, &bottom);
  return Vec2(left + (right - left) * point.x, top + (bottom - top) * point.y);
}

}  // namespace cutscene
