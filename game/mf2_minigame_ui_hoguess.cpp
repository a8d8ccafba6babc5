/*
 * Shows a single riddle and a two-digit count in place of the find list. SetEntries stages the
 * work: it picks the clue of the first open entry, notes whether the round is solved and rolls the
 * digits. Update then puts a staged clue on screen once no item transition is active, and reports
 * it through the virtual OnClueShown, where the voiced variant starts its line. The widget
 * references are filled in LoadPanel and may stay empty, so each use tests them first.
 */
#include "game/mf2_minigame_ui_hoguess.h"

#include <algorithm>

#include "audio/audio_vohelper.h"
#include "core/string_utils.h"
#include "game/mf2_minigame_ui.h"
#include "game/minigames/mf2_minigame_hoguess.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_roller_widget.h"

namespace {

// The framework's family number of the find-list scene.
constexpr int kGuessFindListKind = 1;
// Goes into both the widget names and the text key: "clue1", "clue1_text" and "<item>_clue_1".
constexpr int kGuessClueNumber = 1;
constexpr int kTensRoller = 1;
constexpr int kUnitsRoller = 2;
// Where a found item flies without the clue widget.
constexpr float kNoClueX = 0.5f;
constexpr float kNoClueY = 0.9f;

// Null for an empty reference as well as for a widget that is not a roller, so callers need just
// one test.
ui::UIRollerWidget* AsRoller(const ui::WidgetRef& widget) { return dynamic_cast<ui::UIRollerWidget*>(widget.Get()); }

void RollTo(const ui::WidgetRef& roller, int digit, bool immediate) {
  if (ui::UIRollerWidget* widget = AsRoller(roller)) widget->SetIndex(digit, immediate);
}

}  // namespace

MF2HOGuessUI::MF2HOGuessUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOUI(room, mf2screen::HudPanel(mf2screen::kGuessPanel)) {}

MF2HOGuessUI::~MF2HOGuessUI() = default;

bool MF2HOGuessUI::LoadPanel() {
  HOMHOUI::LoadPanel();
  ui::UIWidget* panel = GetPanel();
  // Still a success without a panel: the references stay empty and the later steps skip them.
  if (!panel) return true;
  if (ui::UIWidget* leave = panel->FindWidget(kLeave)) leave->SetVisible(false);
  clue_ = panel->FindWidget(FormatString(kClue, kGuessClueNumber));
  clueText_ = panel->FindWidget(FormatString(kClueText, kGuessClueNumber));
  // The panel belongs to the HUD and outlives this screen, so a clue from an earlier game could
  // still stand in it.
  if (ui::UIWidget* text = clueText_.Get()) text->SetTextW(std::wstring());
  tens_ = panel->FindRoller(FormatString(kRoller, kTensRoller));
  units_ = panel->FindRoller(FormatString(kRoller, kUnitsRoller));
  RollTo(tens_, 0, true);
  RollTo(units_, 0, true);
  return true;
}

void MF2HOGuessUI::Setup() {
  HOMHOUI::Setup();
  mf2screen::ShowScreen(mf2screen::kGuessPanel);
  roundSolved_ = false;
  firstRoll_ = true;
}

void MF2HOGuessUI::Release() {
  HOMHOUI::Release();
  mf2screen::HideScreen();
}

void MF2HOGuessUI::OnGameFinished() { mf2screen::ClearSkipTime(); }

void MF2HOGuessUI::SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  // The clamp keeps the search inside the vector: a count of 5 with 3 entries becomes 3, a
  // negative one 0.
  if (entries) TakeClue(*entries, std::clamp(count, 0, static_cast<int>(entries->size())));
  const hom::HOMMinigameBase* game = GetMinigame();
  roundSolved_ = game && game->GetTag() == kGuessFindListKind && game->IsRoundSolved();
  const hom::MinigameInfo* record = game ? game->GetInfo() : nullptr;
  if (record && ToLower(record->Type) == kGameType) RollCount();
}

// With every entry found, or an unnamed one first in line, the current clue stays as it is.
void MF2HOGuessUI::TakeClue(const std::vector<hom::HOMMinigameListEntry>& entries, int count) {
  const auto open = std::find_if(entries.begin(), entries.begin() + count,
                                 [](const hom::HOMMinigameListEntry& entry) { return !entry.found; });
  if (open == entries.begin() + count || open->name.empty()) return;
  // The list can be set again while the same item is open; without this test the clue would be
  // staged, and spoken, again.
  if (ToLower(open->name) == ToLower(clueItem_)) return;
  clueKey_ = FormatString(kClueKey, open->name.c_str(), kGuessClueNumber);
  cluePending_ = true;
  clueItem_ = open->name;
}

// With 37 waiting the rollers go to 3 and 7. The first call after Setup jumps there at once, later
// ones roll. A game of another class counts as 0.
void MF2HOGuessUI::RollCount() {
  const auto* game = dynamic_cast<const MF2MinigameHOGuess*>(GetMinigame());
  // Two digits: a longer queue shows as 99 rather than a tens digit the roller does not have.
  const int waiting = game ? std::clamp(game->GetRemainingCount(), 0, kMaxShown) : 0;
  RollTo(tens_, waiting / 10, firstRoll_);
  RollTo(units_, waiting % 10, firstRoll_);
  firstRoll_ = false;
}

void MF2HOGuessUI::Update(float dt) {
  // A clue staged during a flight waits here; if another replaces it meanwhile, only the latest is
  // shown.
  if (cluePending_ && !hom::HOMItemTransitionManager::Instance().HasActive()) ShowPendingClue();
  if (roundSolved_) CloseGameAbove();
  HOMHOUI::Update(dt);
}

void MF2HOGuessUI::ShowPendingClue() {
  if (ui::UIWidget* text = clueText_.Get()) text->SetTextW(Utf8ToWide(clueKey_));
  cluePending_ = false;
  OnClueShown(clueKey_, false);
}

// Runs on every frame after the round is solved, so a game that has ended, was already asked to
// skip or is closing is left alone. The scene's own game is never skipped.
void MF2HOGuessUI::CloseGameAbove() {
  hom::HOMMinigameBase* above = hom::HOMMinigameManager::Instance().GetActive();
  if (!above || above == GetMinigame()) return;
  if (above->IsRoundEnded() || above->IsSkipRequested()) return;
  const hom::HOMMinigameHolder* holder = above->GetHolder();
  if (holder && (holder->IsCloseRequested() || holder->IsClosed())) return;
  above->RequestSkip();
}

bool MF2HOGuessUI::GetEntryPosition(const std::string& /*name*/, Vec2* position) const {
  const ui::UIWidget* clue = clue_.Get();
  if (!clue) {
    if (position) *position = Vec2(kNoClueX, kNoClueY);
    return false;
  }
  // Found items share this one target whatever their name: a clue at (0.4, 0.8) sized (0.2, 0.1)
  // gives (0.5, 0.85).
  if (position) *position = clue->GetAbsolutePos() + clue->GetSize() * 0.5f;
  return true;
}

void MF2HOGuessUI::OnClueShown(const std::string& /*key*/, bool /*repeated*/) {}

// --- Spoken clues ------------------------------------------------------------------------------

MF2HOGuessVOUI::MF2HOGuessVOUI(hom::HOMRoom* room, ui::UIWidget* recordPanel)
    : MF2HOGuessUI(room, recordPanel), voiceOver_(std::make_unique<audio::AudioVOHelper>()) {}

// Defined here because the header only forward-declares AudioVOHelper, and unique_ptr needs the
// complete type to delete it.
MF2HOGuessVOUI::~MF2HOGuessVOUI() = default;

void MF2HOGuessVOUI::StopLine() {
  if (voiceOver_) voiceOver_->Stop();
}

void MF2HOGuessVOUI::Release() {
  StopLine();
  MF2HOGuessUI::Release();
  // The other methods test this pointer, so calls arriving after the release leave the voice out.
  voiceOver_.reset();
}

void MF2HOGuessVOUI::Update(float dt) {
  if (voiceOver_) {
    // A paused game ticks with no time: the line waits where it is.
    voiceOver_->Pause(dt <= 0.0f);
    voiceOver_->Update();
  }
  // Runs after the voice update, so a line started by a clue shown here gets its first update on
  // the next frame.
  MF2HOGuessUI::Update(dt);
}

void MF2HOGuessVOUI::OnGameFinished() {
  StopLine();
  MF2HOGuessUI::OnGameFinished();
}

void MF2HOGuessVOUI::OnClueShown(const std::string& key, bool repeated) {
  if (repeated || key.empty() || !voiceOver_) return;
  // Cuts off the previous clue's line so that two never overlap; the key "apple_clue_1" then plays
  // "vo_apple_clue_1".
  voiceOver_->Stop();
  voiceOver_->Play(kVoicePrefix + key);
}
