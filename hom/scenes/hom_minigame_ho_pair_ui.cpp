/*
 * Shows the progress of a pair game as a count of complete pairs over known pairs, and runs the
 * leave button of a full-screen game. LoadPanel looks the widgets up, Setup arms the button and
 * Release disarms it, so Setup relies on LoadPanel having run. Each SetEntries call recounts from
 * the entries' found flags and passes the result through ShowPairCount and FormatPairCount to the
 * counter text.
 */
#include "hom/scenes/hom_minigame_ho_pair_ui.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// The leave button's "down" cursor.
constexpr int kPairUILeaveCursor = 4;

// Letter case is ignored, so "Cup" and "cup" bind two items into one pair.
bool PairKeysMatch(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

}  // namespace

bool HOMHOPairUI::LoadPanel() {
  HOMGenUI::LoadPanel();
  ui::UIWidget* panel = GetPanel();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!panel) return true;
  // The button's name comes from the system options; without them no button is looked up, and the
  // methods that use it test for null.
  if (options) leaveButton_ = panel->FindWidget(options->GetHOLeaveName());
  if (ui::UIWidget* leave = GetLeaveButton()) leave->SetVisible(false);
  counterText_ = GetCounterWidget();
  return true;
}

void HOMHOPairUI::Setup() {
  HOMGenUI::Setup();
  ui::UIWidget* leave = GetLeaveButton();
  if (!leave) return;
  HOMMinigameBase* game = GetMinigame();
  const bool shown = game && game->IsFullScreenPlayArea();
  // A game that is not full-screen gets an empty callback, which also replaces one set by an
  // earlier Setup.
  leave->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                          shown ? ui::UIWidget::EventCallback([this](int, ui::UIWidget*) { OnPairLeaveClicked(); })
                                : ui::UIWidget::EventCallback());
  leave->SetVisible(shown);
}

void HOMHOPairUI::Release() {
  HOMGenUI::Release();
  if (ui::UIWidget* leave = GetLeaveButton()) {
    // The callback holds a raw pointer to this object while the widget belongs to the panel, so it
    // must not outlive the release.
    leave->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
    leave->SetVisible(false);
  }
}

void HOMHOPairUI::OnPairLeaveClicked() {
  HOMMinigameBase* game = GetMinigame();
  if (!game || game->IsTutorialBlocking()) return;
  if (game->IsRoundSolved() || game->IsEffectRunning(false)) return;
  game->RequestSkip();
}

void HOMHOPairUI::Update(float dt) {
  HOMGenUI::Update(dt);
  ui::UIWidget* leave = GetLeaveButton();
  if (!leave || !leave->HitTest(ui::UIManager::Instance().GetMousePosition())) return;
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  if (cursors.GetInputLockCount(kLockHover) <= 0) cursors.RequestCursor(kPairUILeaveCursor, false, false);
}

void HOMHOPairUI::SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  const HOMMinigameBase* game = GetMinigame();
  if (!game) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // Pairs stay known between calls and only their counts restart, so the total does not shrink
  // when entries leave the list.
  for (Pair& pair : pairs_) pair.count = 0;
  int done = 0;
  // Null entries or a negative count become 0, and a count past the end is cut to the list's size.
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  for (int i = 0; i < count; ++i) {
    const HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    const ItemListEntry* info = nullptr;
    if (!game->FindItemListInfo(entry.name, &info) || !info || info->CustomData.empty()) continue;
    const auto pair = std::find_if(pairs_.begin(), pairs_.end(),
                                   [info](const Pair& known) { return PairKeysMatch(known.key, info->CustomData); });
    if (pair == pairs_.end()) {
      pairs_.push_back({info->CustomData, entry.found ? 1 : 0});
    } else if (entry.found) {
      // The second found item completes the pair.
      if (pair->count++ == 1) ++done;
    }
  }
  ShowPairCount(done, static_cast<int>(pairs_.size()));
}

void HOMHOPairUI::ShowPairCount(int done, int total) {
  if (ui::UIWidget* counter = GetCounterText()) counter->SetTextW(FormatPairCount(done, total));
}

std::wstring HOMHOPairUI::FormatPairCount(int done, int total) const {
  // Two ints take at most 11 characters each, so with the separator and the terminator 26 of the
  // 32 bytes are used.
  char text[32];
  std::snprintf(text, sizeof(text), "%d / %d", done, total);
  return Utf8ToWide(text);
}

}  // namespace hom
