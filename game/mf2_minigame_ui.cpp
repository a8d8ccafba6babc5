/*
 * Provides the game's mini-game screens on top of the framework's and registers them with the
 * factory by name. The screens use panels of the shared HUD, which is why the constructors ignore
 * the panel passed in. Setup typically runs the framework's part and then brings up the screen's
 * HUD panel, while Release ends by putting the inventory panel back. The time owed for skipping is
 * kept in the player's profile: a skip on the generic screen adds to it, and an ordinary finish on
 * the generic and find-list screens clears it. The hint and zoom screens extend the generic one
 * and call its Setup and Update.
 */
#include "game/mf2_minigame_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/meta_factory.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_minigame_ui_hoguess.h"
#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_text.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kShowItemAction = "SHOW_ITEM";
constexpr const char* kHideItemAction = "HIDE_ITEM";
constexpr const char* kTextItemKind = "text";
constexpr const char* kZoomItemKind = "zoom";
// The drop image goes one layer below the text item.
constexpr int kDropLayerOffset = -1;
// A list cell drawn see-through.
constexpr uint32_t kUnseenCellColour = 0x00FFFFFFu;

// Read from the profile at each call, so the skip tests follow a changed difficulty at once.
// Values from kNoSkipDifficulty up forbid skipping.
bool SkipAllowed() { return GetProfileValue(profile::kDifficulty) < MF2GenUI::kNoSkipDifficulty; }

// The mini-game's record name; empty without a game or record.
std::string ScreenMinigameName(const hom::HOMMinigameBase* game) {
  const hom::MinigameInfo* record = game ? game->GetInfo() : nullptr;
  return record ? record->Name : std::string();
}

}  // namespace

namespace mf2screen {

ui::UIWidget* HudPanel(int panel) { return MF2GameUI::Instance().GetPanelSlide(panel).widget.Get(); }

void ShowScreen(int panel) {
  MF2GameUI& hud = MF2GameUI::Instance();
  hud.ShowOnlyPanel(panel);
  hud.ShowInstructionsButton(true);
}

// Goes back to the inventory panel instead of leaving the HUD without one.
void HideScreen() {
  MF2GameUI& hud = MF2GameUI::Instance();
  hud.ShowOnlyPanel(kInventoryPanel);
  hud.ShowInstructionsButton(false);
}

void ClearSkipTime() { SetProfileValue(profile::kMinigameSkipTime, 0); }

}  // namespace mf2screen

// --- Generic screen ----------------------------------------------------------------------------

MF2GenUI::MF2GenUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMGenUI2(room, mf2screen::HudPanel(mf2screen::kGenericPanel)) {}

// The widget belongs to the HUD's panel and can outlive this screen, while its callback holds this
// pointer. The destructor covers a screen that goes without Release.
MF2GenUI::~MF2GenUI() { UnhookNoSkip(); }

void MF2GenUI::Setup() {
  HOMGenUI2::Setup();
  ui::UIWidget* panel = GetPanel();
  noSkip_ = panel ? panel->FindWidget(kNoSkip) : nullptr;
  if (ui::UIWidget* noSkip = noSkip_.Get()) {
    // Shown only where skipping is forbidden. This is settled once per Setup, and clicks on it
    // feed an achievement counter.
    noSkip->SetVisible(!SkipAllowed());
    noSkip->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnNoSkipClicked(); });
  }
  mf2screen::ShowScreen(mf2screen::kGenericPanel);
}

void MF2GenUI::Release() {
  HOMGenUI2::Release();
  mf2screen::HideScreen();
  UnhookNoSkip();
}

// Both Release and the destructor come here; clearing the callback a second time changes nothing.
void MF2GenUI::UnhookNoSkip() {
  if (ui::UIWidget* noSkip = noSkip_.Get()) noSkip->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

void MF2GenUI::OnNoSkipClicked() {
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->IncCounter(kNoSkipCounter);
}

void MF2GenUI::OnGameFinished() {
  mf2screen::ClearSkipTime();
  HOMGenUI2::OnGameFinished();
}

void MF2GenUI::OnSkip() {
  // The skip is paid for in time owed; the timer then stops as at a finish, ready. (The tuned
  // time, not the base's counter of the same name.)
  const int owed = static_cast<int>(::GetSkipTimer());
  // The time owed so far comes from the save: the sum is held at the int's end.
  const int64_t total = static_cast<int64_t>(GetProfileValue(profile::kMinigameSkipTime)) + owed;
  // With 2147483640 already owed and 30 more, an int sum would overflow. The 64-bit sum is
  // 2147483670, and 2147483647 is stored.
  SetProfileValue(profile::kMinigameSkipTime,
                  static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
  // Calls the framework's finish directly: this class's own OnGameFinished would clear the time
  // that was just added.
  HOMGenUI2::OnGameFinished();
}

bool MF2GenUI::CanSkip() const { return SkipAllowed() && HOMGenUI2::CanSkip(); }

// The tuned time, not the base's counter of the same name.
float MF2GenUI::GetSkipDelay() const { return 2.0f * ::GetSkipTimer(); }

// Where skipping is forbidden there is nothing to count towards, so the timer stands still.
bool MF2GenUI::SkipTimerRuns() const { return SkipAllowed(); }

// --- Instructions screen -----------------------------------------------------------------------

void MF2GenInstructionUI::ShowMessage(const std::string& /*title*/, const std::string& text) {
  if (text.empty()) return;
  const std::string name = ScreenMinigameName(GetMinigame());
  // The text is a key local to the mini-game: START in a game named lock is looked up as
  // lock_START. Without a record name the text itself is the key.
  const std::string key = name.empty() ? text : name + "_" + text;
  // A key without an entry is dropped, which leaves the instructions as they are.
  if (!lang::StrMan::Instance().HasEntry(key)) return;
  MF2GameUI::Instance().ShowInstructionsText(Utf8ToWide(key));
}

// --- Prompt screen -----------------------------------------------------------------------------

void MF2GenPromptUI::ShowMessage(const std::string& title, const std::string& text) {
  gameflow::UIPopupManager::Instance().ShowPrompt(Utf8ToWide(title), Utf8ToWide(text), L"OK_TXT");
}

// --- Hint-text screen --------------------------------------------------------------------------

void MF2GenHintUI::Setup() {
  MF2GenUI::Setup();
  // Cleared first, so that a repeated Setup does not keep the item or a waiting message of the
  // earlier one.
  textItem_.Reset();
  dropImage_.clear();
  pending_.clear();
  const hom::MinigameInfo* record = GetMinigame() ? GetMinigame()->GetInfo() : nullptr;
  hom::HOMRoom* room = GetRoom();
  if (record && room) {
    // The record's custom data names the text item and, in square brackets, the image to drop:
    // note[paper] gives the item note and the image paper.
    const auto [itemName, image] = SplitBrackets(record->CustomData, '[', ']');
    hom::HOMItem* item = itemName.empty() ? nullptr : room->FindItem(itemName, hom::NeighbourSearch::kThisRoom);
    // An item of another kind counts as not found. The screen then still works as a generic one,
    // but its messages are not shown.
    if (item && item->GetTypeName() == kTextItemKind) {
      textItem_ = item;
      dropImage_ = image;
    }
  }
  if (!textItem_.Get()) LOG_BADDATA("no text item found for mf_hint ui.");
}

// The first message is written straight into the empty item. A later one runs the hide action and
// waits in pending_, and Update puts it in once the hiding is over.
void MF2GenHintUI::ShowMessage(const std::string& /*title*/, const std::string& text) {
  auto* item = dynamic_cast<hom::HOMItemText*>(textItem_.Get());
  if (!item) return;
  const std::wstring key = Utf8ToWide(text);
  const std::wstring& current = item->GetTextBox().GetSourceText();
  if (current.empty()) {
    item->SetTextW(key);
    return;
  }
  // There is room for one waiting message: others that arrive meanwhile are dropped, as is a
  // repeat of the text already shown.
  if (!pending_.empty() || key == current) return;
  hom::HOMRoom* room = GetRoom();
  // Made before the hide action starts, so the item is still in place as the model for the dropped
  // image.
  if (room && !dropImage_.empty()) room->CreateItemFromItem(dropImage_, item, nullptr, kDropLayerOffset);
  item->RunActions(kHideItemAction);
  pending_ = key;
}

void MF2GenHintUI::Update(float dt) {
  auto* item = dynamic_cast<hom::HOMItemText*>(textItem_.Get());
  // The old text has to stay until the hide actions have run out. An item that has none passes
  // this test on the next update.
  if (item && !pending_.empty() && item->GetActionRunner().GetPending().empty()) {
    item->RunActions(kShowItemAction);
    item->SetTextW(pending_);
    pending_.clear();
  }
  MF2GenUI::Update(dt);
}

// --- Zoom screen -------------------------------------------------------------------------------

void MF2GenZoomUI::Setup() {
  MF2GenUI::Setup();
  setupMouse_ = ui::UIManager::Instance().GetMousePosition();
  if (ui::UIWidget* area = GetActiveArea()) {
    // Update keeps the zoom's middle within these corners.
    areaMin_ = area->GetAbsolutePos();
    areaMax_ = areaMin_ + area->GetSize();
  }
  zoomItem_.Reset();
  hom::HOMRoom* room = GetRoom();
  std::vector<hom::HOMItem*> found;
  if (room) room->FindItemsOfKind(kZoomItemKind, &found, hom::VisibleOnly::kNo);
  if (found.empty()) return;
  // Only the first zoom item of the room is used; hidden ones count as well.
  hom::HOMItem* zoom = found.front();
  zoomItem_ = zoom;
  // It only shows; clicks go through it to the game.
  zoom->SetActive(false);
  zoom->SetPosition(setupMouse_, hom::Placement::kAbsolute);
  target_ = setupMouse_;
}

void MF2GenZoomUI::Update(float dt) {
  MF2GenUI::Update(dt);
  hom::HOMItem* zoom = zoomItem_.Get();
  if (!zoom) return;
  const Vec2 mouse = ui::UIManager::Instance().GetMousePosition();
  // std::clamp needs its upper bound not to be below the lower one; the inner max ensures that for
  // an area of odd size.
  const Vec2 inside(std::clamp(mouse.x, areaMin_.x, std::max(areaMin_.x, areaMax_.x)),
                    std::clamp(mouse.y, areaMin_.y, std::max(areaMin_.y, areaMax_.y)));
  // Half the size is taken off so that the item's middle follows the mouse: a mouse at 400, 300
  // and an item of 100 by 80 give the target 350, 260.
  target_ = inside - zoom->GetSize() * 0.5f;
  const Vec2 position = zoom->GetPosition(hom::Placement::kAbsolute);
  const Vec2 d = target_ - position;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const float step = kSpeed * dt;
  // The item moves at a steady speed and does not overshoot. With 50 left to go, a step of 10
  // covers a fifth of the way, and a step of 60 lands on the target.
  if (step > length) {
    zoom->SetPosition(target_, hom::Placement::kAbsolute);
  } else {
    zoom->SetPosition(position + d * (step / length), hom::Placement::kAbsolute);
  }
}

// --- Close-up zoom screen ----------------------------------------------------------------------

MF2CloseUpZoomUI::MF2CloseUpZoomUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMMinigameUIBase(room, mf2screen::HudPanel(mf2screen::kInventoryPanel)) {}

MF2CloseUpZoomUI::~MF2CloseUpZoomUI() = default;

void MF2CloseUpZoomUI::Setup() {
  // This screen has no panel of its own: HideScreen brings up the inventory panel it was built on
  // and takes the instructions button away.
  mf2screen::HideScreen();
  zoom_.Setup(this);
}

void MF2CloseUpZoomUI::Release() {
  HOMMinigameUIBase::Release();
  mf2screen::HideScreen();
}

void MF2CloseUpZoomUI::Update(float dt) {
  HOMMinigameUIBase::Update(dt);
  zoom_.Update(dt);
}

// --- Find-list screens -------------------------------------------------------------------------

MF2HOUI::MF2HOUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOUI(room, mf2screen::HudPanel(mf2screen::kFindListPanel)) {}

MF2HOUI::~MF2HOUI() = default;

void MF2HOUI::Setup() {
  HOMHOUI::Setup();
  mf2screen::ShowScreen(mf2screen::kFindListPanel);
}

void MF2HOUI::Release() {
  HOMHOUI::Release();
  mf2screen::HideScreen();
}

void MF2HOUI::OnGameFinished() {
  // Cleared before the framework's finish runs, so whatever that sets off already finds no time
  // owed.
  mf2screen::ClearSkipTime();
  HOMHOUI::OnGameFinished();
}

void MF2HOUI::FillListWidget(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool scrollToTop) {
  // The framework's fill sizes the rows; one column scrolls through the entries as it lists them.
  HOMHOUI::FillListWidget(entries, count, scrollToTop);
  ui::UIListWidget* list = GetListWidget();
  const int columns = list ? list->GetColumnCount() : 0;
  // With a single column the framework's result stands; with two or more, the rows are thrown away
  // below and laid out again as a grid.
  if (columns < 2 || !entries) return;
  // Keeps the loop within the vector when the caller asks for more entries than there are, or for
  // a negative number.
  count = std::clamp(count, 0, static_cast<int>(entries->size()));
  list->ClearRows();
  int cell = 0;
  for (int i = 0; i < count; ++i) {
    hom::HOMMinigameListEntry& entry = (*entries)[static_cast<size_t>(i)];
    // A hidden entry takes no cell, so the entries after it move up. That is why cell is counted
    // apart from i.
    if (!IsEntryShown(entry)) continue;
    // Cells fill row by row: with three columns, the fifth shown entry is cell 4 and goes to row
    // 1, column 1.
    const int row = cell / columns;
    const int column = cell % columns;
    ++cell;
    // A row must exist before its cells are set, so it is added when its first column comes up.
    if (column == 0) list->AddRowW(std::wstring(), row);
    list->SetCellText(row, column, entry.text);
    if (!IsListedNow(entry, false)) {
      // Unseen, the found entry's text still holds its column's width, which the list measures
      // from the widest text in it: the other columns keep their places too.
      list->SetCellColor(row, column, kUnseenCellColour);
      continue;
    }
    // Reached only for entries still to be found; an unseen cell is given no entry to refer to.
    list->SetCellData(row, column, &entry);
    list->SetCellColor(row, column, EntryColour(entry, entry.found));
  }
}

MF2HOSpriteUI::MF2HOSpriteUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOSpriteUI(room, mf2screen::HudPanel(mf2screen::kFindListPanel)) {}

MF2HOSpriteUI::~MF2HOSpriteUI() = default;

void MF2HOSpriteUI::Setup() {
  HOMHOSpriteUI::Setup();
  mf2screen::ShowScreen(mf2screen::kFindListPanel);
}

void MF2HOSpriteUI::Release() {
  HOMHOSpriteUI::Release();
  mf2screen::HideScreen();
}

void MF2HOSpriteUI::OnGameFinished() {
  mf2screen::ClearSkipTime();
  HOMHOSpriteUI::OnGameFinished();
}

MF2HOReverseUI::MF2HOReverseUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOReverseUI(room, mf2screen::HudPanel(mf2screen::kFindListPanel)) {}

MF2HOReverseUI::~MF2HOReverseUI() = default;

void MF2HOReverseUI::Setup() {
  HOMHOReverseUI::Setup();
  mf2screen::ShowScreen(mf2screen::kFindListPanel);
}

void MF2HOReverseUI::Release() {
  HOMHOReverseUI::Release();
  mf2screen::HideScreen();
}

void MF2HOReverseUI::OnGameFinished() {
  mf2screen::ClearSkipTime();
  HOMHOReverseUI::OnGameFinished();
}

MF2HOFrogUI::MF2HOFrogUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOFrogUI(room, mf2screen::HudPanel(mf2screen::kFindListPanel)) {}

// The sub-panel hangs in the HUD's shared panel, so it must be taken out here or it would stay
// there after this screen is gone.
MF2HOFrogUI::~MF2HOFrogUI() {
  ui::UIWidget* sub = subPanel_.Get();
  ui::UIWidget* parent = sub ? sub->GetParent() : nullptr;
  if (parent) parent->RemoveChild(sub, true);
}

void MF2HOFrogUI::Setup() {
  HOMHOFrogUI::Setup();
  mf2screen::ShowScreen(mf2screen::kFindListPanel);
}

void MF2HOFrogUI::Release() {
  HOMHOFrogUI::Release();
  mf2screen::HideScreen();
}

// The mini-game's own panel has to be attached before the framework searches, so that the search
// can find containers inside it.
ui::UIWidget* MF2HOFrogUI::FindGroupContainer() {
  AddSubPanel();
  return HOMHOFrogUI::FindGroupContainer();
}

void MF2HOFrogUI::AddSubPanel() {
  ui::UIWidget* panel = GetPanel();
  const std::string name = ScreenMinigameName(GetMinigame());
  // An attached sub-panel ends the call here, so repeated searches do not load it twice. The name
  // is needed for the path: a game named frog loads ui/frog.ui.
  if (subPanel_.Get() || !panel || name.empty()) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* loaded = manager.LoadPanel("ui/" + name + ".ui");
  if (!loaded) {
    LOG_ERROR("Failed to setup HO FrOG widgets for minigame " << name << " !!");
    return;
  }
  // Ownership passes from the manager to the unique_ptr, and from there to the parent. If AddChild
  // refuses, the unique_ptr deletes the widget on return.
  manager.RemovePanel(loaded, ui::PanelRemoval::kRelease);
  std::unique_ptr<ui::UIWidget> adopted(loaded);
  if (!panel->AddChild(adopted.get())) {
    LOG_ERROR("Failed to setup HO FrOG widgets for minigame " << name << " !!");
    return;
  }
  // Given up only after AddChild has succeeded, since from then on the parent owns the widget.
  ui::UIWidget* sub = adopted.release();
  MF2GameUI& hud = MF2GameUI::Instance();
  // The two offsets add up: a bottom panel at 0, 600 and a find-list panel at 20, 10 place it at
  // 20, 610.
  sub->SetPos(hud.GetPanelOffset(MF2GameUI::kBottomPanel) + hud.GetPanelOffset(mf2screen::kFindListPanel));
  sub->SetVisible(true);
  sub->SetActive(true);
  subPanel_ = sub;
}

MF2HOCompositeUI::MF2HOCompositeUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOCompositeUI(room, mf2screen::HudPanel(mf2screen::kCompositePanel)) {}

MF2HOCompositeUI::~MF2HOCompositeUI() = default;

void MF2HOCompositeUI::Setup() {
  HOMHOCompositeUI::Setup();
  mf2screen::ShowScreen(mf2screen::kCompositePanel);
}

void MF2HOCompositeUI::Release() {
  HOMHOCompositeUI::Release();
  mf2screen::HideScreen();
}

void MF2HOCompositeUI::OnGameFinished() {
  mf2screen::ClearSkipTime();
  HOMHOCompositeUI::OnGameFinished();
}

MF2HOPairUI::MF2HOPairUI(hom::HOMRoom* room, ui::UIWidget* /*recordPanel*/)
    : HOMHOPairUI(room, mf2screen::HudPanel(mf2screen::kPairPanel)) {}

MF2HOPairUI::~MF2HOPairUI() = default;

bool MF2HOPairUI::LoadPanel() {
  // The framework's result is not used: this returns true even when there is no panel.
  HOMHOPairUI::LoadPanel();
  ui::UIWidget* panel = GetPanel();
  if (!panel) return true;
  ui::UIWidget* leave = panel->FindWidget(kLeave);
  // The framework is told of the button even when it is null; a button that exists starts out
  // hidden.
  SetLeaveButton(leave);
  if (leave) leave->SetVisible(false);
  return true;
}

void MF2HOPairUI::Setup() {
  HOMHOPairUI::Setup();
  mf2screen::ShowScreen(mf2screen::kPairPanel);
}

void MF2HOPairUI::Release() {
  HOMHOPairUI::Release();
  mf2screen::HideScreen();
}

void MF2HOPairUI::OnGameFinished() {
  mf2screen::ClearSkipTime();
  HOMHOPairUI::OnGameFinished();
}

ui::UIWidget* MF2HOPairUI::GetCounterWidget() {
  ui::UIWidget* panel = GetPanel();
  return panel ? panel->FindWidget(kCounter) : nullptr;
}

// --- Registration ------------------------------------------------------------------------------

void MF2RegisterMinigameUIs(hom::HOMMinigameUIFactory& factory) {
  using Maker = num::MetaFactory2<hom::HOMMinigameUIBase, hom::HOMRoom*, ui::UIWidget*>;
  // Lets these makers take over names that already have one, so records that use such a name get
  // this game's screen.
  constexpr bool kReplace = true;
  factory.Register("ui_generic", &Maker::Make<MF2GenUI>, kReplace);
  factory.Register("ui_ho", &Maker::Make<MF2HOUI>, kReplace);
  factory.Register("ui_hosprite", &Maker::Make<MF2HOSpriteUI>, kReplace);
  factory.Register("ui_horeverse", &Maker::Make<MF2HOReverseUI>, kReplace);
  factory.Register("ui_hofrog", &Maker::Make<MF2HOFrogUI>, kReplace);
  factory.Register("ui_hocomposite", &Maker::Make<MF2HOCompositeUI>, kReplace);
  factory.Register("ui_hopair", &Maker::Make<MF2HOPairUI>, kReplace);
  factory.Register("ui_zoom", &Maker::Make<MF2GenZoomUI>, kReplace);
  factory.Register("ui_pickycustomer", &Maker::Make<MF2HOGuessUI>, kReplace);
  factory.Register("ui_pickycustomer_vo", &Maker::Make<MF2HOGuessVOUI>, kReplace);
  factory.Register("ui_hint", &Maker::Make<MF2GenHintUI>, kReplace);
  factory.Register("ui_instruction", &Maker::Make<MF2GenInstructionUI>, kReplace);
  factory.Register("ui_prompt", &Maker::Make<MF2GenPromptUI>, kReplace);
  factory.Register("ui_zoom_cu", &Maker::Make<MF2CloseUpZoomUI>, kReplace);
}
