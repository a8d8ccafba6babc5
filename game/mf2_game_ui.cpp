/*
 * Keeps one HUD object that slides its panels on and off the screen and answers clicks on its
 * buttons. Construction loads the widget tree, records where each found panel rests and hides, and
 * hooks the clicks; Enter then puts panels, glows, tips and goals back to their starting state.
 * Update runs the frame: ShowBars and the other steps ask for panels through ShowPanel and
 * HidePanel, and UpdateSlides does the moving. Events such as a goal change only raise pending
 * flags, which Update acts on once the bottom bar rests. Popups stop the timers through a zero
 * time step, while slides and the message fade run on.
 */
#include "game/mf2_game_ui.h"

#include <strings.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "audio/audio_vohelper.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_app.h"
#include "game/mf2_hint_meter.h"
#include "game/mf2_journal_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pause_ui.h"
#include "game/mf2_pella.h"
#include "game/mf2_profile.h"
#include "game/mf2_strategy_guide.h"
#include "game/mf2_tuning.h"
#include "game/pet/pet.h"
#include "hom/data/hint_data.h"
#include "hom/data/map_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_goal_manager.h"
#include "ui/panel_planting.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_videowidget.h"
#include "vfx/ui_part_mover.h"
#include "vfx/ui_particle_widget.h"

namespace {

// The slot is a function's static, so it is made on first use and can be tested for an existing
// HUD without building one.
std::unique_ptr<MF2GameUI>& InstanceSlot() {
  static std::unique_ptr<MF2GameUI> hud;
  return hud;
}

// The message ends once this share of its duration has passed.
constexpr float kMessageEndShare = 0.99f;
// Opacity per second of the message panel fading in and out.
constexpr float kMessageFadeIn = 1.0f;
// At 2.0 a full box fades out in half a second, while fading in at 1.0 takes a whole second.
constexpr float kMessageFadeOut = 2.0f;

// Looks the widget up by name on each call, so no tip pointer is kept that could go stale when
// panels are unloaded.
ui::UIWidget* FindTipWidget(const char* name) { return ui::UIManager::Instance().FindWidget(name); }

// A message of more lines than the message box was drawn for grows the box down to fit it, and a
// shorter one takes it back to its own size, so that no line stands over the box's edge.
void SetMessageLine(ui::UIWidget& line, const std::wstring& text) {
  // Without the box there is nothing to resize, and the line simply takes the text.
  ui::UIWidget* box = FindTipWidget(MF2GameUI::kTipPanel);
  if (!box) {
    line.SetTextW(text);
    return;
  }
  ui::UIAutoResize& fits = ui::UIAutoResize::Instance();
  // The box is registered with the resizer at the first message only. Its base is set right then,
  // before a long text has stretched it, so the later way back to its own size has the right
  // measure.
  if (!fits.Find(box->GetName()) && fits.AddPanel(box, ui::UIAutoResize::kDown)) fits.SetBase(box, box, &line);
  fits.SetText(box, WideToUtf8(text));
}

// Casting a null pointer gives null, so an empty reference and a widget of another kind look the
// same to callers, which test for null once.
ui::UIVideoWidget* AsVideo(const ui::WidgetRef& widget) { return dynamic_cast<ui::UIVideoWidget*>(widget.Get()); }
ui::UIPart2DWidget* AsParticles(const ui::WidgetRef& widget) {
  return dynamic_cast<ui::UIPart2DWidget*>(widget.Get());
}

// A video effect shown from its start, or hidden (hiding lets go of its clip, which stops it).
void PlayVideo(ui::UIVideoWidget* video, bool on) {
  if (!video) return;
  video->SetVisible(on);
  if (on) video->Restart();
}

// The first widget of that name and kind, depth first: a button's particle glow and its video
// glow share one name.
ui::UIWidget* FindOfKind(ui::UIWidget& root, const std::string& name, int kind) {
  // The root itself can match, and names compare without regard to case. The kind is tested too,
  // since a search by name alone would return whichever of the two glows comes first.
  if (root.GetType() == kind && strcasecmp(root.GetName().c_str(), name.c_str()) == 0) return &root;
  std::vector<ui::UIWidget*> children;
  root.GetChildren(children);
  for (ui::UIWidget* child : children) {
    if (ui::UIWidget* found = FindOfKind(*child, name, kind)) return found;
  }
  return nullptr;
}

void PauseParticles(ui::UIPart2DWidget* particles, bool paused) {
  if (particles) particles->emissionPaused = paused;
}

// The widget's absolute rectangle joined with its whole subtree's, as width and height; the
// widget's own size when that union is empty or inverted.
Vec2 BoundsSize(const ui::UIWidget& panel) {
  // The box starts inverted, its minimum above its maximum. If nothing grows it, the size comes
  // out negative and the widget's own size is used.
  constexpr float kFar = std::numeric_limits<float>::max();
  Vec2 min(kFar, kFar);
  Vec2 max(-kFar, -kFar);
  panel.GrowBounds(&min, &max);
  const Vec2 size = max - min;
  if (size.x <= 0.0f || size.y <= 0.0f) return panel.GetSize();
  return size;
}

// Where panel i waits off the screen, from where it shows.
Vec2 HiddenPosition(int i, const Vec2& shown, const Vec2& size) {
  // The direction follows from the panel's index, so the order of the panel constants matters: a
  // new one must go in the range whose direction it needs. The top panel leaves upwards, those up
  // to kLastMinigamePanel downwards by their own height, those up to kGlobalHintPanel to the left,
  // and the rest start at x = 1. A bottom panel shown at y 0.85 with height 0.15 hides at y 1.0.
  if (i == MF2GameUI::kTopPanel) return Vec2(shown.x, -size.y);
  if (i <= MF2GameUI::kLastMinigamePanel) return Vec2(shown.x, shown.y + size.y);
  if (i <= MF2GameUI::kGlobalHintPanel) return Vec2(-size.x, shown.y);
  return Vec2(1.0f, shown.y);
}

// Leaves out untouched when it returns false, so callers must test the result. With centre set, a
// button at (0.4, 0.9) of size (0.1, 0.06) gives (0.45, 0.93); otherwise its corner is returned.
bool ButtonTarget(const ui::WidgetRef& button, Vec2& out, bool centre) {
  const ui::UIWidget* widget = button.Get();
  if (!widget) return false;
  out = widget->GetAbsolutePos();
  if (centre) out += widget->GetSize() * 0.5f;
  return true;
}

// Without system options the answer is no, so the guide stays closed.
bool IsCollectorsEdition() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options && options->IsCollectorsEdition();
}

// The game state's answer to a hint request that gave one.
constexpr int kHintGiven = 1;

// A video effect shown and played from its start to its end, then hidden.
void PlayVideoOnce(ui::UIVideoWidget* video) {
  if (video) video->PlayOnce(true);
}

}  // namespace

// Indexed by the panel constants: the names must stand in the same order as those, or a panel
// would slide in another's direction and answer to another's calls.
const char* const MF2GameUI::kPanelNames[kPanelCount] = {
    "panel_topcenter",       "panel_bottomcenter",    "panel_guide",        "panel_inventory",
    "panel_minigame",        "panel_minigame_ho",     "panel_minigame_ho2", "panel_minigame_hopair",
    "panel_minigame_hoguess", "panel_goals",          "panel_globalhint",   "panel_instructions",
    "panel_npchint"};

// The slot is filled only after the constructor returns. Nothing run by the constructor may call
// Instance, or it would find the slot empty and start building a second HUD.
MF2GameUI& MF2GameUI::Instance() {
  std::unique_ptr<MF2GameUI>& hud = InstanceSlot();
  if (!hud) hud = std::make_unique<MF2GameUI>();
  return *hud;
}

// The next call of Instance builds a new HUD and runs the whole setup again. It may then find the
// old widget tree still loaded, which Setup allows for.
void MF2GameUI::ResetInstance() { InstanceSlot().reset(); }

MF2GameUI::MF2GameUI() {
  pet::PetFactory::Instance().Register(&MF2Pella::Create, MF2Pella::kClassName);
  Setup();
}

// The callbacks registered elsewhere hold a pointer to this object or reach it through the slot,
// so each kind has to be undone here before the object goes.
MF2GameUI::~MF2GameUI() {
  StopListening();
  StopEventListeners();
  // The tree may outlive the HUD: its clicks must not reach a deleted one.
  for (const ui::WidgetRef& widget : hooked_) {
    // A reference whose widget has already gone yields null and is passed over.
    if (ui::UIWidget* hooked = widget.Get()) hooked->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }
  if (GameApp::Current) GameApp::Current->RemoveShutdownCallback(&OnShutdown);
}

// --- Setup -------------------------------------------------------------------------------------

void MF2GameUI::Setup() {
  // The meter must exist before SetupHintWidgets binds it to the tree, and it is made even when no
  // tree loads.
  CreateHintMeter();
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* root = manager.FindPanel(kRoot);
  // The file is loaded only if the panel is not in the manager yet, so a HUD made anew takes over
  // a tree that outlived the last one.
  if (!root) root = manager.LoadPanel(kRootFile);
  root_ = root;
  if (root) {
    // The list panels must be planted before FindPanels searches the tree, or their slots would
    // stay empty and they would never slide.
    PlantMinigamePanels(*root);
    Hook(root->FindWidget(kMenuButton), &MF2GameUI::OnMenu);
    Hook(root->FindWidget(kGuideButton), &MF2GameUI::OnGuide);
    FindPanels(*root);
    FindButtons(*root);
    SetupHintWidgets(*root);
    globalHintText_ = root->FindWidget(kGlobalHintText);
    // Blanked so that text from the loaded layout does not show before a hint is given.
    if (ui::UIWidget* text = globalHintText_.Get()) text->SetTextW(std::wstring());
    SetupGoals(*root);
    SetupInstructions(*root);
    SetupNpcHint(*root);
  } else {
    LOG_ERROR("The HUD has no panel " << kRoot << " and " << kRootFile << " does not load");
  }
  if (GameApp::Current) GameApp::Current->AddShutdownCallback(&OnShutdown, false);
}

void MF2GameUI::CreateHintMeter() { hintMeter_ = std::make_unique<MF2HintMeter>(); }

void MF2GameUI::PlantMinigamePanels(ui::UIWidget& root) {
  ui::UIWidget* container = root.FindWidget(kMinigamePanels);
  // Without the container no list panel is planted; FindPanels then leaves the slots of those it
  // can't find empty, and the slides skip them.
  if (!container) return;
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  const std::string activeArea = options ? options->GetActiveAreaName() : std::string("active_area");
  for (int i = kFirstMinigamePanel; i <= kLastMinigamePanel; ++i) {
    const ui::PlantResult planted = ui::PlantPanel(kPanelNames[i], *container);
    if (!planted.panel) {
      LOG_WARNING("The HUD's list panel " << kPanelNames[i] << " is missing");
      continue;
    }
    // Planting hides it; the list panel shows by its slide.
    planted.panel->SetVisible(true);
    // The play area stays where it is while its list slides.
    if (ui::UIWidget* area = planted.panel->FindWidget(activeArea)) area->SetFloating(true);
  }
}

// Takes the place each panel was loaded at as its shown place, so it has to run before anything
// moves a panel. Later slides use these two stored points and do not measure again.
void MF2GameUI::FindPanels(ui::UIWidget& root) {
  for (int i = 0; i < kPanelCount; ++i) {
    PANEL_SLIDE& panel = panels_[i];
    ui::UIWidget* widget = root.FindWidget(kPanelNames[i]);
    panel.widget = widget;
    // A missing panel keeps an empty reference. Its state can still change, but UpdateSlides does
    // not move it or finish its slide.
    if (!widget) continue;
    panel.shown = widget->GetPos();
    panel.hidden = HiddenPosition(i, panel.shown, BoundsSize(*widget));
  }
}

// The journal and map buttons start inactive. RefreshJournalButton wakes the first once there is a
// journal, and Enter or RefreshMapButton the second when the map is enabled.
void MF2GameUI::FindButtons(ui::UIWidget& root) {
  journalButton_ = root.FindWidget(kJournalButton);
  Hook(journalButton_.Get(), &MF2GameUI::OnJournal);
  if (ui::UIWidget* button = journalButton_.Get()) button->SetActive(false);
  journalImage_ = root.FindWidget(kJournalImage);
  journalParticles_ = FindOfKind(root, kJournalEffect, ui::UIWidget::kKindPart2D);
  journalVideo_ = FindOfKind(root, kJournalEffect, ui::UIWidget::kKindVideo);
  journalOpenVideo_ = FindOfKind(root, kJournalOpening, ui::UIWidget::kKindVideo);
  mapButton_ = root.FindWidget(kMapButton);
  Hook(mapButton_.Get(), &MF2GameUI::OnMap);
  if (ui::UIWidget* button = mapButton_.Get()) button->SetActive(false);
  mapParticles_ = FindOfKind(root, kMapEffect, ui::UIWidget::kKindPart2D);
  mapVideo_ = FindOfKind(root, kMapEffect, ui::UIWidget::kKindVideo);
  locketButton_ = root.FindWidget(kLocketButton);
  Hook(locketButton_.Get(), &MF2GameUI::OnLocket);
  locketVideo_ = FindOfKind(root, kLocketEffect, ui::UIWidget::kKindVideo);
  // The glows stay over their buttons' loaded place while the bar slides.
  for (const ui::WidgetRef* video : {&journalVideo_, &journalOpenVideo_, &mapVideo_, &locketVideo_}) {
    if (ui::UIVideoWidget* widget = AsVideo(*video)) widget->Pin(true);
  }
}

void MF2GameUI::SetupHintWidgets(ui::UIWidget& root) {
  // The meter looks up what it needs in the tree first; the lookups below are for the effects and
  // images the HUD handles itself.
  hintMeter_->Bind(root);
  hintButton_ = root.FindWidget(kHintButton);
  Hook(hintButton_.Get(), &MF2GameUI::OnHint);
  hintProgress_ = dynamic_cast<ui::UIProgress*>(root.FindProgress(kHintProgress));
  hintReadyVideo_ = root.FindVideo(kHintReadyVideo);
  hintUsedVideo_ = root.FindVideo(kHintUsedVideo);
  // The effects stay over the button's loaded place while the bar slides.
  for (const ui::WidgetRef* video : {&hintReadyVideo_, &hintUsedVideo_}) {
    if (ui::UIVideoWidget* widget = AsVideo(*video)) {
      widget->Pin(true);
      widget->SetVisible(false);
    }
  }
  if (ui::UIWidget* button = hintButton_.Get()) SetupPellaWidget(*button);
}

void MF2GameUI::SetupPellaWidget(ui::UIWidget& button) {
  // A companion already in the tree, for example under a HUD made anew, is taken over instead of
  // adding a second one.
  if (auto* found = dynamic_cast<MF2PellaWidget*>(button.FindWidget(MF2PellaWidget::kName))) {
    pellaWidget_ = found;
    return;
  }
  ui::UIWidget* holder = button.FindWidget(kHintPella);
  // A layout with no holder of its own gets the companion directly on the button, at the button's
  // size.
  if (!holder) holder = &button;
  auto widget = std::make_unique<MF2PellaWidget>(holder, MF2PellaWidget::kName);
  widget->Init(MF2PellaWidget::kName, Vec2(0.0f, 0.0f), holder->GetSize());
  // A widget of that name that is no companion widget keeps its place, and the button has none.
  if (!holder->AddChild(widget.get())) {
    LOG_WARNING("The hint button's " << holder->GetName() << " holds a " << MF2PellaWidget::kName
                                     << " that is no companion widget");
    return;
  }
  // The unique pointer gives the widget up only once the holder has accepted it. On the refused
  // path above it still owns the widget and deletes it.
  pellaWidget_ = widget.release();
}

void MF2GameUI::SetupGoals(ui::UIWidget& root) {
  goalsButton_ = root.FindWidget(kGoalsButton);
  // Without a goals button the HUD does not listen to the goal manager at all, so goal changes
  // raise neither the goals flag nor the journal flag.
  if (!goalsButton_) return;
  Hook(goalsButton_.Get(), &MF2GameUI::OnGoals);
  goalText_ = root.FindWidget(kGoalText);
  Hook(goalText_.Get(), &MF2GameUI::OnGoalLine);
  if (ui::UIWidget* text = goalText_.Get()) text->SetTextW(std::wstring());
  goalsListText_ = root.FindWidget(kGoalsListText);
  if (ui::UIWidget* text = goalsListText_.Get()) text->SetTextW(std::wstring());
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) {
    goals->SetGoalStartedCallback(&OnGoalsChanged, this);
    goals->SetGoalCompletedCallback(&OnGoalsChanged, this);
    // Remembers which manager was told, so that StopListening clears the callbacks of that one
    // only.
    listening_ = goals;
  }
}

void MF2GameUI::OnShutdown() {
  // Tests the slot instead of calling Instance, which would build a whole HUD during shutdown if
  // none exists.
  if (InstanceSlot()) InstanceSlot()->DeleteVoiceOver();
}

// The callback captures this object, so each hooked widget is also recorded for the destructor to
// unhook. A null widget is ignored, which lets callers pass lookup results straight in.
void MF2GameUI::Hook(ui::UIWidget* widget, void (MF2GameUI::*handler)()) {
  if (!widget) return;
  hooked_.emplace_back(widget);
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, handler](int, ui::UIWidget*) { (this->*handler)(); });
}

// --- Enter -------------------------------------------------------------------------------------

void MF2GameUI::Enter() {
  ui::UIWidget* root = root_.Get();
  if (!root) return;
  // Off while a bonus replay runs: the screen shows the replayed game's own panel only.
  if (suspended) {
    HideEveryPanel();
    return;
  }
  const int difficulty = GetProfileValue(profile::kDifficulty);
  // The goals are every player's: the harder difficulties take hints and skips away, not the
  // goal line or the panel that lists the goals.
  goalsEnabled_ = static_cast<bool>(panels_[kGoalsPanel].widget);
  // Difficulties 0 and 1 have hints; from 2 up the meter is disabled and OnHint ignores clicks.
  hintsEnabled_ = difficulty < 2;
  hom::HOMInventory::Instance().Setup(root, 0);
  PlacePanels();
  HideSideWidgets(*root);
  journalRefreshPending_ = journalOpening_ = false;
  // Quiet: the button takes its state without the opening video, which is kept for pages that
  // arrive during play.
  RefreshJournalButton(true);
  ResetHintWidgets();
  ClearTips();
  if (ui::UIWidget* button = mapButton_.Get()) {
    button->SetVisible(IsMapEnabled());
    button->SetActive(IsMapEnabled());
  }
  if (ui::UIWidget* button = locketButton_.Get()) {
    button->SetVisible(GetProfileValue(profile::kLocketEnabled) >= 1 && !IsEpilogueMode());
  }
  RefreshMapGlow();
  PlayVideo(AsVideo(locketVideo_), GetProfileValue(profile::kLocketEffects) >= 1);
  ResetGoals();
  ArmTutorials();
  ResetTextPanels();
  RegisterListeners();
}

// Writes the state directly instead of calling HidePanel, so the panels jump to their hidden
// places without a slide and no voice-over is touched.
void MF2GameUI::HideEveryPanel() {
  for (PANEL_SLIDE& panel : panels_) {
    panel.state = kHidden;
    panel.slide = math::Counter(kSlideTime, 0.0f);
    if (ui::UIWidget* widget = panel.widget.Get()) widget->SetPos(panel.hidden);
  }
}

void MF2GameUI::PlacePanels() {
  HideEveryPanel();
  PANEL_SLIDE& inventory = panels_[kInventoryPanel];
  // The inventory is set in place at once, while the top and bottom bars start hidden and slide
  // in.
  inventory.state = kShown;
  if (ui::UIWidget* widget = inventory.widget.Get()) widget->SetPos(inventory.shown);
  ShowPanel(kTopPanel);
  ShowPanel(kBottomPanel);
  if (IsCollectorsEdition()) {
    ShowPanel(kGuidePanel);
  } else {
    HidePanel(kGuidePanel);
  }
}

void MF2GameUI::HideSideWidgets(ui::UIWidget& root) {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  // Two names are fixed and two come from the options; a name that matches no widget is skipped.
  std::vector<std::string> names = {"ho_leave_4", "ho_leave_5"};
  if (options) {
    names.push_back(options->GetHOLeaveName());
    names.push_back(options->GetHOLeave2Name());
  }
  for (const std::string& name : names) {
    if (ui::UIWidget* widget = root.FindWidget(name)) widget->SetVisible(false);
  }
  // Visibility is separate from the slide state. UpdateGoals turns the goals panel visible again
  // when nothing forbids it, and the slide then decides whether it is on screen.
  for (int i : {kGoalsPanel, kGlobalHintPanel}) {
    if (ui::UIWidget* widget = panels_[i].widget.Get()) widget->SetVisible(false);
  }
  // The guide's tab opens the collector's edition's guide; without it the tab never shows.
  if (ui::UIWidget* guide = panels_[kGuidePanel].widget.Get(); guide && !IsCollectorsEdition()) {
    guide->SetVisible(false);
  }
}

void MF2GameUI::ResetHintWidgets() {
  hintMeter_->SetEnabled(hintsEnabled_);
  hintMeter_->Reset();
  if (MF2PellaWidget* pella = pellaWidget_.Get()) pella->Restore(hintsEnabled_);
  if (ui::UIProgress* progress = hintProgress_.Get()) progress->SetVisible(false);
  PlayVideo(AsVideo(hintReadyVideo_), false);
  PlayVideo(AsVideo(hintUsedVideo_), false);
  RefreshHintButtonImages();
}

void MF2GameUI::ClearTips() {
  ShowMessage(std::wstring(), -1.0f, -1);
  UpdateMessage(0.0f, 0.0f);
  ClearInventoryTip();
  UpdateItemTip(0.0f);
}

void MF2GameUI::ResetGoals() {
  goalsCounter_ = math::Counter(GetShowGoalsTime());
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) goals->Reset();
  // Cleared after the manager's reset, so a change reported during it does not cause a second
  // refresh; the text is read afresh just below.
  goalsChanged_ = false;
  if (ui::UIWidget* button = goalsButton_.Get()) button->SetVisible(goalsEnabled_);
  RefreshGoalText();
}

// --- Update ------------------------------------------------------------------------------------

void MF2GameUI::Update(float dt) {
  // Off, the HUD only moves the panels the replayed game asks for.
  if (suspended) {
    if (root_) UpdateSlides(dt);
    return;
  }
  hom::HOMInventory::Instance().Update(dt);
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  const hom::HOMCutsceneBars& cutsceneBars = hom::HOMCutsceneBars::Instance();
  // The bars count as active until they have fully withdrawn, not just until they are told to
  // leave.
  const bool bars = cutsceneBars.IsActive() || cutsceneBars.GetAmount() > 0.0f;
  const bool hudAllowed = popups.ShowsHUD();
  // Countdowns use this step and stand still while a popup is up. The slides take dt, since the
  // panels must still move away for a popup that hides the HUD.
  const float timerDt = popups.PopupsUp() ? 0.0f : dt;
  if (root_) {
    // Asked before UpdateSlides, so a panel told to move starts in this very frame.
    ShowBars(hudAllowed);
    UpdateSlides(dt);
    UpdateVoiceOver(timerDt);
  }
  // The tips are updated even without the HUD's tree; the steps after the next line need it.
  UpdateTips(dt, timerDt);
  if (!root_) return;
  // The pinned glows do not move with the bar. Started during a slide, they would play away from
  // their buttons, so refreshes wait until the bar rests.
  const bool still = !bars && IsPanelStill(kBottomPanel);
  UpdateJournal(still);
  if (mapRefreshPending_ && still) {
    mapRefreshPending_ = false;
    RefreshMapGlow();
  }
  if (locketRefreshPending_ && still) {
    locketRefreshPending_ = false;
    RefreshLocketEffect();
  }
  UpdateGoals(bars, hudAllowed, timerDt);
  UpdateTextPanels(bars, hudAllowed, timerDt);
  UpdateHintMeter(timerDt);
  UpdateTutorialPoll(dt);
}

// Called each frame. This costs nothing for a panel already shown or on its way, as ShowPanel and
// HidePanel act only on a change. The instructions and the NPC hint are sent away here but not
// called back.
void MF2GameUI::ShowBars(bool hudAllowed) {
  if (hudAllowed) {
    ShowPanel(kTopPanel);
    ShowPanel(kBottomPanel);
    if (IsCollectorsEdition()) ShowPanel(kGuidePanel);
    return;
  }
  for (int i : {kTopPanel, kBottomPanel, kGuidePanel, kInstructionsPanel, kNpcHintPanel}) HidePanel(i);
}

void MF2GameUI::UpdateSlides(float dt) {
  for (int i = 0; i < kPanelCount; ++i) {
    PANEL_SLIDE& panel = panels_[i];
    ui::UIWidget* widget = panel.widget.Get();
    if (!widget || (panel.state != kSlidingIn && panel.state != kSlidingOut)) continue;
    const bool in = panel.state == kSlidingIn;
    // Both directions run from 0 to 1 between two fixed points. Sliding in from y 1.0 to 0.8, a
    // progress of 0.25 puts the panel at 0.95.
    const Vec2& from = in ? panel.hidden : panel.shown;
    const Vec2& to = in ? panel.shown : panel.hidden;
    panel.slide.Update(dt);
    if (panel.slide.IsDone()) {
      // The end point is set exactly, so no rounding remains and GetPanelOffset gives zero at
      // rest.
      widget->SetPos(to);
      panel.state = in ? kShown : kHidden;
      // The voice begins once the NPC hint panel has fully arrived; HidePanel ends it as soon as
      // the panel starts to leave.
      if (i == kNpcHintPanel && in) StartVoiceOver();
      continue;
    }
    widget->SetPos(from + (to - from) * panel.slide.GetProgress());
  }
}

// The message tip keeps its own clock (the blocking popups hold it).
void MF2GameUI::UpdateTips(float dt, float timerDt) {
  UpdateMessage(dt, timerDt);
  UpdateButtonTips(timerDt);
  UpdateItemTip(timerDt);
}

// Runs in two stages: while the opening video plays nothing else happens, and a refresh asked for
// meanwhile stays pending. When the video ends, the steady glow takes over and the button image,
// hidden by RefreshJournalButton, returns.
void MF2GameUI::UpdateJournal(bool still) {
  if (journalOpening_) {
    ui::UIVideoWidget* opening = AsVideo(journalOpenVideo_);
    // If the opening video's widget has gone, the code falls through, so the image is brought back
    // instead of waiting forever.
    if (opening && !opening->IsAtEnd()) return;
    PlayVideo(opening, false);
    PlayVideo(AsVideo(journalVideo_), true);
    if (ui::UIWidget* image = journalImage_.Get()) image->SetVisible(true);
    journalOpening_ = false;
    return;
  }
  if (!journalRefreshPending_ || !still) return;
  journalRefreshPending_ = false;
  RefreshJournalButton(false);
}

void MF2GameUI::UpdateGoals(bool bars, bool hudAllowed, float timerDt) {
  if (!goalsEnabled_) return;
  const bool hide = bars || !hudAllowed || !hom::HOMPopupManager::Instance().AllowsGoalsPanel();
  if (ui::UIWidget* panel = panels_[kGoalsPanel].widget.Get()) panel->SetVisible(!hide);
  if (ui::UIWidget* button = goalsButton_.Get()) button->SetVisible(!hide);
  const int32_t state = panels_[kGoalsPanel].state;
  if (hide) {
    // The panel is also slid away, not just made invisible, so it does not reappear when the
    // cutscene or popup ends.
    if (state == kShown || state == kSlidingIn) HidePanel(kGoalsPanel);
    return;
  }
  // While the goals are held hidden this point is not reached, so the change stays pending and the
  // text is refreshed afterwards. The panel itself is not opened here; if it is open, it gets its
  // full time again to be read.
  if (goalsChanged_ && IsPanelStill(kBottomPanel)) {
    RefreshGoalText();
    RestartGoalsCounter();
    goalsChanged_ = false;
    return;
  }
  // The countdown runs only while the panel is out. When it is done HidePanel is called each
  // frame, which does nothing once the panel is sliding out.
  if (state == kHidden) return;
  goalsCounter_.Update(timerDt);
  if (goalsCounter_.IsDone()) HidePanel(kGoalsPanel);
}

// The meter's time stands while a popup is open, and the companion with it.
void MF2GameUI::UpdateHintMeter(float timerDt) {
  // The state is read on both sides of the update so that the ready video plays once, on the frame
  // the meter fills, and not on each frame it stays full.
  const bool wasReady = hintMeter_->IsReady();
  hintMeter_->Update(timerDt);
  if (MF2PellaWidget* pella = pellaWidget_.Get()) pella->SetFrozen(timerDt == 0.0f);
  const bool ready = hintMeter_->IsReady();
  if (ready && !wasReady) PlayVideoOnce(AsVideo(hintReadyVideo_));
  ui::UIProgress* progress = hintProgress_.Get();
  if (!progress) return;
  // Shown and hidden only when that changes: hiding a widget lets go of what it holds.
  if (progress->IsVisible() == ready) progress->SetVisible(!ready);
  // The charge is drawn only while filling; a full meter hides the bar.
  if (!ready) progress->SetProgress(hintMeter_->GetCharge(), false);
}

void MF2GameUI::Exit() { DeleteVoiceOver(); }

// --- Panels ------------------------------------------------------------------------------------

void MF2GameUI::ShowPanel(int i) {
  if (i < 0 || i >= kPanelCount) return;
  PANEL_SLIDE& panel = panels_[i];
  if (panel.state == kHidden) {
    panel.state = kSlidingIn;
    panel.slide = math::Counter(kSlideTime);
  } else if (panel.state == kSlidingOut) {
    panel.state = kSlidingIn;
    // Turns the slide round where it is. With a duration of 0.5 and 0.2 left on the way out, 0.3
    // has passed, so 0.3 remains for the way back. A fresh counter would make the panel jump to
    // its hidden place.
    panel.slide.remaining = panel.slide.duration - panel.slide.remaining;
  }
}

void MF2GameUI::HidePanel(int i) {
  if (i < 0 || i >= kPanelCount) return;
  PANEL_SLIDE& panel = panels_[i];
  if (panel.state == kShown) {
    panel.state = kSlidingOut;
    panel.slide = math::Counter(kSlideTime);
  } else if (panel.state == kSlidingIn) {
    panel.state = kSlidingOut;
    // The same turn as in ShowPanel: the time already spent sliding in is the time needed to slide
    // out.
    panel.slide.remaining = panel.slide.duration - panel.slide.remaining;
  } else {
    // Already hidden or leaving: returning here also keeps repeated calls from deleting the
    // voice-over each frame.
    return;
  }
  if (i == kNpcHintPanel) DeleteVoiceOver();
}

void MF2GameUI::ShowOnlyPanel(int i) {
  // Indices below kInventoryPanel are left as they are, so the top and bottom bars stay while the
  // area's panel changes.
  for (int other = kInventoryPanel; other < kPanelCount; ++other) {
    if (other != i) HidePanel(other);
  }
  ShowPanel(i);
  if (i != kInventoryPanel) ClearInventoryTip();
}

bool MF2GameUI::IsAnyPanelMoving() const {
  return std::any_of(std::begin(panels_), std::end(panels_), [](const PANEL_SLIDE& panel) {
    return panel.state == kSlidingIn || panel.state == kSlidingOut;
  });
}

Vec2 MF2GameUI::GetPanelOffset(int i) const {
  if (i < 0 || i >= kPanelCount) return Vec2(0.0f, 0.0f);
  const ui::UIWidget* widget = panels_[i].widget.Get();
  return widget ? widget->GetPos() - panels_[i].shown : Vec2(0.0f, 0.0f);
}

const MF2GameUI::PANEL_SLIDE& MF2GameUI::GetPanelSlide(int i) const {
  // An index out of range gets a static default, so the returned reference stays valid.
  static const PANEL_SLIDE kNone;
  return i >= 0 && i < kPanelCount ? panels_[i] : kNone;
}

int32_t MF2GameUI::GetPanelState(int i) const { return i >= 0 && i < kPanelCount ? panels_[i].state : kHidden; }

// Still means not sliding: a hidden panel counts as still, and so does an index out of range.
// Callers that need the panel on screen must check its state as well.
bool MF2GameUI::IsPanelStill(int i) const {
  const int32_t state = GetPanelState(i);
  return state != kSlidingIn && state != kSlidingOut;
}

bool MF2GameUI::GetJournalButtonTarget(Vec2& out, bool centre) const { return ButtonTarget(journalButton_, out, centre); }
bool MF2GameUI::GetMapButtonTarget(Vec2& out, bool centre) const { return ButtonTarget(mapButton_, out, centre); }
bool MF2GameUI::GetLocketButtonTarget(Vec2& out, bool centre) const { return ButtonTarget(locketButton_, out, centre); }

// --- Button states -----------------------------------------------------------------------------

bool MF2GameUI::IsMapEnabled() const {
  // The epilogue has its own map flag, so a map won in the main game does not open there by
  // itself. The locket has none and is off throughout the epilogue.
  return GetProfileValue(IsEpilogueMode() ? profile::kEpilogueMapEnabled : profile::kMapEnabled) > 0;
}

bool MF2GameUI::IsLocketEnabled() const { return GetProfileValue(profile::kLocketEnabled) > 0 && !IsEpilogueMode(); }

void MF2GameUI::ZoomButton(ui::UIWidget& button, bool visible) {
  // A button that goes is given zero zoom time; only one that appears takes kButtonZoomTime.
  vfx::UIPartZoom::Create(&button, kButtonZoomDelay, visible ? kButtonZoomTime : 0.0f, visible, std::string());
}

void MF2GameUI::RefreshMapButton(bool quiet) {
  ui::UIWidget* button = mapButton_.Get();
  if (!button) return;
  const bool enabled = IsMapEnabled();
  button->SetVisible(enabled);
  button->SetActive(enabled);
  // The quiet form only sets the button's state; the zoom and the tutorial are for a change the
  // player should notice.
  if (quiet) return;
  ZoomButton(*button, enabled);
  ArmMapTutorial();
}

void MF2GameUI::RefreshLocketButton(bool quiet) {
  ui::UIWidget* button = locketButton_.Get();
  if (!button) return;
  const bool enabled = IsLocketEnabled();
  // Only visibility changes here; OnLocket tests IsLocketEnabled itself before it acts.
  button->SetVisible(enabled);
  if (quiet) return;
  ZoomButton(*button, enabled);
  ArmLocketTutorial();
}

void MF2GameUI::RefreshLocketEffect() { PlayVideo(AsVideo(locketVideo_), GetProfileValue(profile::kLocketEffects) > 0); }

void MF2GameUI::RefreshMapGlow() {
  bool anyNew = false;
  const std::vector<const hom::MapInfo*>& maps = hom::MapData::Instance().InFileOrder();
  // Only the first map in file order is examined. One new area in it is enough to light the
  // button, and without maps it stays dark.
  if (!maps.empty()) {
    std::vector<const hom::MapAreaInfo*> areas;
    hom::MapAreaData::Instance().CollectByMap(maps.front()->name, areas);
    anyNew = std::any_of(areas.begin(), areas.end(), [](const hom::MapAreaInfo* area) { return IsMapAreaNew(area->name); });
  }
  if (ui::UIWidget* button = mapButton_.Get()) {
    const char* image = anyNew ? kMapOnImage : kMapOffImage;
    // The same image goes to each state from off to click, so hovering or pressing does not hide
    // the glow. The loop relies on those constants being consecutive.
    for (int state = ui::UIWidget::kImageOff; state <= ui::UIWidget::kImageClick; ++state) {
      button->SetStateImageForState(state, image);
    }
  }
  PauseParticles(AsParticles(mapParticles_), !anyNew);
  PlayVideo(AsVideo(mapVideo_), anyNew);
}

void MF2GameUI::RefreshJournalButton(bool quiet) {
  ui::UIWidget* button = journalButton_.Get();
  ui::UIWidget* image = journalImage_.Get();
  const HOMJournal* journal = HOMJournal::GetCurrent();
  // With no journal the button keeps the inactive state FindButtons gave it.
  if (!button || !image || !journal) return;
  button->SetActive(true);
  ui::UIVideoWidget* video = AsVideo(journalVideo_);
  ui::UIVideoWidget* opening = AsVideo(journalOpenVideo_);
  if (!journal->HasNewPages(HOMJournal::InGroup::kAny)) {
    image->SetStateImageForState(ui::UIWidget::kImageClick, kJournalOffImage);
    PauseParticles(AsParticles(journalParticles_), true);
    PlayVideo(video, false);
    PlayVideo(opening, false);
    return;
  }
  image->SetStateImageForState(ui::UIWidget::kImageClick, kJournalOnImage);
  PauseParticles(AsParticles(journalParticles_), false);
  if (quiet) {
    PlayVideo(video, false);
  } else if ((video && video->IsVisible()) || !opening) {
    PlayVideo(video, true);
  } else {
    PlayVideo(opening, true);
    image->SetVisible(false);
    journalOpening_ = true;
  }
}

void MF2GameUI::RefreshGoalText() {
  HOMGoalManager* goals = HOMGoalManager::Instance();
  // A named empty list stands in when there is no manager, so the code below needs no separate
  // case.
  const std::vector<hom::GoalInfo*> none;
  const std::vector<hom::GoalInfo*>& inProgress = goals ? goals->GetGoalsInProgress() : none;
  lang::StrMan& strings = lang::StrMan::Instance();
  const std::wstring noGoals = strings.GetShownText(kNoGoalsKey);
  if (ui::UIWidget* text = goalText_.Get()) {
    // The single line shows the first goal in progress only; the list further down has them all.
    text->SetTextW(inProgress.empty() ? noGoals : strings.GetShownText(inProgress.front()->name + kGoalKeySuffix));
  }
  ui::UIWidget* list = goalsListText_.Get();
  if (!list) return;
  std::wstring lines;
  for (const hom::GoalInfo* goal : inProgress) {
    // The break goes before each goal but the first, so two goals give two lines with no empty one
    // at the end.
    if (!lines.empty()) lines += L'\n';
    lines += strings.GetShownText(goal->name + kGoalKeySuffix);
  }
  list->SetTextW(lines.empty() ? noGoals : lines);
}

void MF2GameUI::RefreshHintButtonImages() {
  // The profile counts styles from 0 and the image names from 1, so a stored 0 loads the images
  // numbered 1.
  const int style = GetProfileValue(profile::kHintButtonStyle) + 1;
  if (ui::UIWidget* button = hintButton_.Get()) {
    const std::string on = FormatString(kHintButtonOnImage, style);
    button->SetStateImageForState(ui::UIWidget::kImageOff, FormatString(kHintButtonOffImage, style));
    // Hover and click share the lit image.
    button->SetStateImageForState(ui::UIWidget::kImageOver, on);
    button->SetStateImageForState(ui::UIWidget::kImageClick, on);
    button->ResetImages(false);
  }
  if (ui::UIProgress* progress = hintProgress_.Get()) {
    progress->LoadStateImage(ui::UIProgress::kImageEmpty, FormatString(kHintProgressEmptyImage, style));
    progress->LoadStateImage(ui::UIProgress::kImageFull, FormatString(kHintProgressFullImage, style));
    progress->ResetImages(false);
  }
}

bool MF2GameUI::IsHintReady() const { return hintMeter_ && hintMeter_->IsReady(); }

MF2PellaWidget* MF2GameUI::GetPellaWidget() const { return pellaWidget_.Get(); }

void MF2GameUI::RestartGoalsCounter() { goalsCounter_.remaining = goalsCounter_.duration; }

// Only raises flags, because the bar may be sliding or covered when a goal changes. Update rereads
// the whole list later, so several changes at once need one refresh, and which goal changed does
// not matter.
void MF2GameUI::OnGoalsChanged(hom::GoalInfo* /*goal*/, void* user) {
  auto* hud = static_cast<MF2GameUI*>(user);
  if (!hud->goalsEnabled_) return;
  hud->goalsChanged_ = true;
  hud->journalRefreshPending_ = true;
}

void MF2GameUI::StopListening() {
  // A manager that outlives the HUD must not call a deleted one; one made since is not ours.
  const HOMGoalManager* told = listening_;
  // Forgotten first, so a second call does nothing. The remembered pointer is only compared, never
  // followed, since its manager may be gone.
  listening_ = nullptr;
  HOMGoalManager* goals = HOMGoalManager::Existing();
  if (!told || goals != told) return;
  goals->SetGoalStartedCallback(nullptr, nullptr);
  goals->SetGoalCompletedCallback(nullptr, nullptr);
}

// --- Button handlers ---------------------------------------------------------------------------

void MF2GameUI::OnMenu() {
  // Clicks are ignored while the bar slides, as in the other button handlers.
  if (!IsPanelStill(kBottomPanel)) return;
  hom::HOMPopupContainer::Instance().OpenPopup(MF2PauseUI::kName, std::string(), nullptr);
}

void MF2GameUI::OnGuide() {
  if (!IsPanelStill(kBottomPanel) || !IsPanelStill(kGuidePanel) || !IsCollectorsEdition()) return;
  // Empty names: the guide opens on the page that fits where the player is.
  MF2StrategyGuide::Instance().ShowPage(std::string(), std::string());
}

void MF2GameUI::OnJournal() {
  if (!IsPanelStill(kBottomPanel)) return;
  if (hom::HOMJournalUI* journal = GetJournalUI()) journal->Open(std::string(), -1);
}

void MF2GameUI::OnMap() {
  if (!IsPanelStill(kBottomPanel) || !IsPanelStill(kInventoryPanel) || !IsMapEnabled()) return;
  DisarmMapTutorial();
  // The first use of the map is recorded once, and only in tutorial mode outside the epilogue.
  if (!IsEpilogueMode() && GetProfileValue(profile::kTutorialMode) > 0 && GetProfileValue(profile::kMapButtonUsed) == 0) {
    SetProfileValue(profile::kMapButtonUsed, 1);
  }
  GoToMap(nullptr, MapEntry::kZoomOut);
}

void MF2GameUI::OnLocket() {
  if (!IsPanelStill(kBottomPanel) || !IsPanelStill(kInventoryPanel) || !IsLocketEnabled()) return;
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state) return;
  DisarmLocketTutorial();
  // The button is a toggle. If the locket's game is already running, a click asks it to leave,
  // provided it can, and a second overlay is never queued.
  if (hom::HOMMinigameBase* running = hom::HOMMinigameManager::Instance().FindByName(kLocketGame)) {
    if (running->CanExit(false)) running->RequestExit();
    return;
  }
  auto overlay = std::make_unique<hom::HOMOverlayMinigame>(state->GetRoom());
  // A locket that cannot open goes with its holder.
  if (!overlay->OpenMinigame(kLocketGame)) return;
  // The queue takes ownership of the overlay, which must not be touched after this.
  hom::HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kFront, std::string(),
                                              std::string(), std::string());
}

void MF2GameUI::OnGoals() {
  if (!IsPanelStill(kBottomPanel)) return;
  // A panel on its way in is sent back too; one already leaving is left to finish. Closing is
  // allowed even when a popup forbids opening.
  if (GetPanelState(kGoalsPanel) != kHidden) {
    HidePanel(kGoalsPanel);
    return;
  }
  if (!hom::HOMPopupManager::Instance().AllowsGoalsPanel()) return;
  // Refilled before the panel opens, or time left over from its last showing would close it early.
  RestartGoalsCounter();
  ShowPanel(kGoalsPanel);
}

void MF2GameUI::OnGoalLine() {
  if (!IsPanelStill(kBottomPanel)) return;
  // Clicking the line closes the panel only when it is fully out, so a click during the slide does
  // not turn it round.
  if (GetPanelState(kGoalsPanel) == kShown && HOMGameState::GetCurrent()) HidePanel(kGoalsPanel);
}

void MF2GameUI::OnHint() {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!hintsEnabled_ || !IsPanelStill(kBottomPanel) || !hintMeter_->IsReady() || !state) return;
  // Cleared before the request: done afterwards, it would wipe any text the hint itself had put in
  // the line.
  ShowMessage(std::wstring(), 0.0f, kHintClearPriority);
  MF2PellaWidget* pella = pellaWidget_.Get();
  // When no hint is given the handler leaves before the counters and the meter, so the player
  // loses no charge and can try again at once.
  if (state->RequestHint(hom::HintKind::kAny) != kHintGiven) {
    ShowMessageUtf8(kNoHintsKey, GetGlobalHintTime(), 0);
    if (pella) pella->PerformAction(kNoHintAction);
    return;
  }
  for (int counted : {profile::kChapterHints, profile::kTotalHints, profile::kMinigameHints}) {
    AddProfileValue(counted, 1);
  }
  hintMeter_->Use();
  if (pella) pella->SetMode(MF2PellaWidget::kCasting);
  PlayVideoOnce(AsVideo(hintUsedVideo_));
}

// --- Message tip -------------------------------------------------------------------------------

void MF2GameUI::ShowMessage(const std::wstring& text, float duration, int priority) {
  // A running message gives way only to equal or higher priority. With duration 4 and priority 2,
  // a priority 1 message is dropped until 3.96 seconds have passed. A message of duration 0 does
  // not expire and holds off lower priorities, while one with a negative duration gives way to
  // anything.
  const bool replaces = message_.text.empty() || message_.duration < 0.0f ||
                        message_.elapsed > kMessageEndShare * message_.duration || priority >= message_.priority;
  if (!replaces) return;
  message_.text = text;
  message_.priority = priority;
  // An empty text leaves both times at -1, so no clock runs until the next real message.
  message_.duration = message_.elapsed = -1.0f;
  ui::UIWidget* line = FindTipWidget(kTipText);
  if (text.empty()) {
    if (line) line->SetTextW(std::wstring());
    return;
  }
  if (line) SetMessageLine(*line, text);
  message_.duration = duration;
  message_.elapsed = 0.0f;
}

void MF2GameUI::ShowMessageUtf8(const std::string& text, float duration, int priority) {
  ShowMessage(Utf8ToWide(text), duration, priority);
}

// Takes two steps because two clocks run: timerDt ages the message, and dt drives the fade of the
// box.
void MF2GameUI::UpdateMessage(float dt, float timerDt) {
  // The message's time stands still while a popup holds the game.
  const float held = gameflow::UIPopupManager::Instance().IsBlockingPopupShown() ? 0.0f : timerDt;
  if (!message_.text.empty() && message_.duration > 0.0f) {
    message_.elapsed += held;
    // The low priority of -1 is accepted here only because the time test in ShowMessage has just
    // been met. The text goes at once and the box fades out empty.
    if (message_.elapsed > kMessageEndShare * message_.duration) ShowMessage(std::wstring(), -1.0f, -1);
  }
  // The fade runs on while a popup holds the game, or an emptied line would leave its box faint
  // over the popup.
  if (!message_.text.empty()) {
    // Clamped at both ends, so a long frame cannot push the opacity past 1 or below 0. A new
    // message during the fade-out picks up from the current opacity instead of blinking.
    message_.alpha = std::min(1.0f, message_.alpha + kMessageFadeIn * dt);
  } else {
    message_.alpha = std::max(0.0f, message_.alpha - kMessageFadeOut * dt);
  }
  ui::UIWidget* panel = FindTipWidget(kTipPanel);
  if (!panel) return;
  // Shown and hidden only when that changes: hiding a widget lets go of what it holds.
  const bool shown = message_.alpha > 0.0f;
  if (panel->IsVisible() != shown) panel->SetVisible(shown);
  if (shown) panel->SetColorRGBA(1.0f, 1.0f, 1.0f, message_.alpha);
}
