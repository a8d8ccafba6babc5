/*
 * Fills the journal's tabs from the journal and the character table, and tells the HUD when its
 * journal button may need another look. On the characters tab, pointers to table records go into a
 * scroll list, which hands them back to static callbacks along with the tab. Selecting a character
 * fills the second list with that character's unlocked descriptions. The widgets outlive the tabs,
 * so whatever BindWidgets hooks up with a tab pointer, the destructors must unhook.
 */
#include "game/mf2_journal_ui.h"

#include <memory>

#include "game/mf2_data.h"
#include "game/mf2_game_ui.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_widget_events.h"
#include "hom/save/hom_game_rms.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

// The three image states a character's picture takes: normal, hovered, pressed.
constexpr int kCharacterImageStates[] = {ui::UIWidget::kImageOff, ui::UIWidget::kImageOver,
                                         ui::UIWidget::kImageClick};

// The HUD checks its journal button again once its bar stands still.
void RequestHudJournalRefresh() {
  // The cast gives null when there is no HUD or it is of another class, and the request is then
  // dropped.
  if (auto* hud = dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance())) hud->RequestJournalRefresh();
}

void OnJournalEntryAdded(const hom::JournalInfo& /*info*/, void* /*userData*/) { RequestHudJournalRefresh(); }

bool EntryUnlocked(HOMGameRMS& store, const JournalCharacterEntry& entry) {
  return store.TestKeywords(entry.keyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

void SetCharacterImage(ui::UIWidget* cell, const std::string& image) {
  ui::UIWidget* picture = cell ? cell->FindWidget(MF2JournalCharacterTabUI::kImage) : nullptr;
  if (!picture) return;
  // All three states get the same image, so hovering or pressing does not bring back the picture
  // of a character shown in this cell before.
  for (int state : kCharacterImageStates) picture->LoadStateImage(state, image);
}

// The list outlives the tab in the journal panel: it forgets the tab and the records it was
// handed, which the run's reset deletes, so that a later tab over the same panel is never handed
// them.
void UnhookList(ui::UIScrollList* list) {
  if (!list) return;
  // The callbacks go before the items, so that clearing the list cannot call into a tab that is
  // being destroyed.
  for (int slot : {ui::UIScrollList::kCallbackFill, ui::UIScrollList::kCallbackSelect,
                   ui::UIScrollList::kCallbackDeselect}) {
    list->SetCallback(slot, nullptr, nullptr);
  }
  list->SetSortFunction(nullptr, nullptr);
  list->ClearItems();
}

}  // namespace

// ---- MF2JournalUI ----

void MF2JournalUI::Open(const std::string& /*id*/, int /*page*/) {
  HOMAudioManager::Instance().PlaySound(kOpenSound, 1.0f);
  HOMJournalUI::Open(std::string(), -1);
}

void MF2JournalUI::Close() {
  // While a page is unread the button glows again.
  RequestHudJournalRefresh();
  HOMAudioManager::Instance().PlaySound(kCloseSound, 1.0f);
  HOMJournalUI::Close();
}

void MF2JournalUI::Init() {
  HOMJournalUI::Init();
  // The listener is a free function with no user data, so it holds no pointer to this screen.
  HOMJournal::AddListener(kUpdateListener, &OnJournalEntryAdded, nullptr, HOMJournal::ListenerReplace::kReplace);
}

void MF2JournalUI::CreateTabs() {
  AddTab(std::make_unique<MF2JournalStoryTabUI>(*this, GetRoot()));
  AddTab(std::make_unique<MF2JournalGoalsTabUI>(*this, GetRoot()));
  AddTab(std::make_unique<MF2JournalCharacterTabUI>(*this, GetRoot()));
}

// ---- MF2JournalStoryTabUI ----

MF2JournalStoryTabUI::~MF2JournalStoryTabUI() {
  hom::ForgetWidgetRelease(nextButton2_);
  hom::ForgetWidgetRelease(previousButton2_);
}

void MF2JournalStoryTabUI::BindWidgets() {
  HOMJournalStoryTabFlipUI::BindWidgets();
  ui::UIWidget* root = GetRoot();
  if (!root) return;
  nextButton2_ = root->FindWidget("right_arrow1");
  previousButton2_ = root->FindWidget("left_arrow1");
  // The handlers capture this tab as a raw pointer, which is why the destructor has to make the
  // arrows forget them.
  hom::OnWidgetRelease(nextButton2_, [this] { NextPage(); });
  hom::OnWidgetRelease(previousButton2_, [this] { PreviousPage(); });
}

void MF2JournalStoryTabUI::RefreshPageControls() {
  // The framework goes first so that the visibility set below is the one that stands. Without a
  // current journal its result is kept.
  HOMJournalStoryTabFlipUI::RefreshPageControls();
  const HOMJournal* journal = HOMJournal::GetCurrent();
  if (!journal) return;
  hom::SetWidgetVisible(GetPreviousButton(), !journal->IsAtFirstPage());
  hom::SetWidgetVisible(GetNextButton(), !journal->IsAtLastPage());
}

// ---- MF2JournalCharacterTabUI ----

MF2JournalCharacterTabUI::~MF2JournalCharacterTabUI() {
  UnhookList(characters_);
  UnhookList(descriptions_);
}

void MF2JournalCharacterTabUI::BindWidgets() {
  HOMJournalTabUI::BindWidgets();
  ui::UIWidget* root = GetRoot();
  if (!root) return;
  // The result is null when the widget is missing or is not a scroll list; the tab then works with
  // whichever list it has.
  characters_ = dynamic_cast<ui::UIScrollList*>(root->FindWidgetOfKind(kCharacterList, ui::UIWidget::kKindScrollList));
  descriptions_ =
      dynamic_cast<ui::UIScrollList*>(root->FindWidgetOfKind(kDescriptionList, ui::UIWidget::kKindScrollList));
  if (ui::UIScrollList* list = characters_) {
    list->SetCallback(ui::UIScrollList::kCallbackFill, &OnCharacterShown, this);
    list->SetCallback(ui::UIScrollList::kCallbackSelect, &OnCharacterSelected, this);
    list->SetCallback(ui::UIScrollList::kCallbackDeselect, &OnCharacterDeselected, this);
    list->SetSortFunction(&CharacterAfter, this);
  }
  if (ui::UIScrollList* list = descriptions_) {
    list->SetCallback(ui::UIScrollList::kCallbackFill, &OnDescriptionShown, this);
    list->SetSortFunction(&DescriptionAfter, this);
    // Needed because OnDescriptionShown gives every cell its own height.
    list->SetFlag(ui::UIScrollList::kResizableVert);
  }
}

void MF2JournalCharacterTabUI::Show(const std::string& id, int page) {
  HOMJournalTabUI::Show(id, page);
  FillCharacters();
}

void MF2JournalCharacterTabUI::FillCharacters() {
  ui::UIScrollList* characters = characters_;
  ui::UIScrollList* descriptions = descriptions_;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a profile store the method leaves before clearing, so the lists keep what they held.
  if ((!characters && !descriptions) || !store) return;
  if (characters) characters->ClearItems();
  if (descriptions) descriptions->ClearItems();
  for (const JournalCharactersInfo* character : JournalCharactersData::Instance().InOrder()) {
    for (const JournalCharacterEntry& entry : character->entries) {
      if (!EntryUnlocked(*store, entry)) continue;
      if (characters) characters->AddItem(const_cast<JournalCharactersInfo*>(character));
      // One unlocked entry is enough, and stopping here keeps a character from being listed twice:
      // with the second and third of three entries unlocked, it is added once. The const_cast is
      // there because the list carries plain void pointers; the callbacks cast them back to const.
      break;
    }
  }
  // Raised once the items are in. The descriptions stay empty until the selection made by
  // OnCharacterShown leads to ShowDescriptions.
  filled_ = true;
}

void MF2JournalCharacterTabUI::ShowDescriptions(const JournalCharactersInfo& character) {
  if (ui::UIScrollList* list = descriptions_) {
    list->ClearItems();
    HOMGameRMS* store = HOMGameRMS::Instance();
    for (const JournalCharacterEntry& entry : character.entries) {
      // The list receives pointers into the character's own entries, so those must stay in place
      // while the list holds them.
      if (store && EntryUnlocked(*store, entry)) list->AddItem(const_cast<JournalCharacterEntry*>(&entry));
    }
  }
  ui::UIWidget* root = GetRoot();
  // The name is set even when there is no description list or no store.
  if (ui::UIWidget* name = root ? root->FindWidget(kName) : nullptr) name->SetText(character.name);
}

void MF2JournalCharacterTabUI::OnCharacterShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab) {
  auto* self = static_cast<MF2JournalCharacterTabUI*>(tab);
  const auto* character = static_cast<const JournalCharactersInfo*>(data);
  if (!self || !character) return;
  // Decided afresh at every fill, by comparing record pointers, so a selected character that is
  // shown again keeps its selected image: "c1" becomes "c1b".
  const bool selected = list && list->GetSelectedData() == data;
  SetCharacterImage(cell, selected ? character->image + kSelectedSuffix : character->image);
  if (!self->filled_ || !list) return;
  // Every showing of the tab opens on the first character.
  self->filled_ = false;
  // The flag is lowered before this call because selecting may show cells again and re-enter this
  // callback, which would otherwise select once more.
  list->SelectIndex(0);
}

void MF2JournalCharacterTabUI::OnCharacterSelected(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data,
                                                   void* tab) {
  auto* self = static_cast<MF2JournalCharacterTabUI*>(tab);
  const auto* character = static_cast<const JournalCharactersInfo*>(data);
  if (!self || !character) return;
  SetCharacterImage(cell, character->image + kSelectedSuffix);
  // Runs even if the cell has no picture, since SetCharacterImage just returns in that case.
  self->ShowDescriptions(*character);
}

void MF2JournalCharacterTabUI::OnCharacterDeselected(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data,
                                                     void* /*tab*/) {
  if (const auto* character = static_cast<const JournalCharactersInfo*>(data)) SetCharacterImage(cell, character->image);
}

void MF2JournalCharacterTabUI::OnDescriptionShown(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data,
                                                  void* /*tab*/) {
  const auto* entry = static_cast<const JournalCharacterEntry*>(data);
  ui::UIWidget* text = cell && entry ? cell->FindWidget(kDescription) : nullptr;
  if (!text) return;
  text->SetText(entry->description);
  // The text has to be fitted before it is measured below, or the cell would take the height of
  // the text it held before.
  text->FitText(true);
  // The cell ends where its text does, taller or shorter than before.
  if (ui::UIWidget* parent = text->GetParent()) {
    // Measured in absolute positions, so the gap above the text is included: with the parent at y
    // 100 and the text at y 110, 40 high, the bottom is 150 and the parent becomes 50 high. Its
    // width is unchanged.
    const float bottom = text->GetAbsolutePos().y + text->GetSize().y;
    parent->SetSize(Vec2(parent->GetSize().x, bottom - parent->GetAbsolutePos().y));
  }
}

// True when a belongs after b: orders 3 and 1 give true, 1 and 3 give false, and equal orders give
// false both ways.
bool MF2JournalCharacterTabUI::CharacterAfter(void* a, void* b, void* /*userData*/) {
  return static_cast<const JournalCharactersInfo*>(a)->order > static_cast<const JournalCharactersInfo*>(b)->order;
}

bool MF2JournalCharacterTabUI::DescriptionAfter(void* a, void* b, void* /*userData*/) {
  // The items here are entries, not characters, so this list needs its own cast and cannot share
  // CharacterAfter.
  return static_cast<const JournalCharacterEntry*>(a)->order > static_cast<const JournalCharacterEntry*>(b)->order;
}

hom::HOMJournalUI* GetJournalUI() { return hom::HOMJournalUI::Instance(); }
