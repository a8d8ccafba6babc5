// The profile list and the create-profile panel of the settings screens.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "core/localize.h"
#include "core/string_utils.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopup;
using ui::UIWidget;

namespace {

// Lists the save store's profiles in the profile popup and lets the player select, delete and
// create them. Names, count and current index are read from the store at each fill, so a change to
// the store is followed by a refresh instead of an update of copies. The profiles appear either in
// numbered widgets paged by firstProfile_ or in a scroll list whose items carry the index. The
// create panel takes the list's place when no profile is left. Deleting and creating save the
// store; selecting an entry does not.
int ProfileCount() {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetProfileCount() : 0;
}

// Without a store the -1 matches no entry, so none is shown as selected.
int CurrentProfile() {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetCurrentProfileIndex() : -1;
}

// The scroll list's items carry the profile index + 1, so that no item's data is null.
void* ItemData(int index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index + 1)); }
// Undoes ItemData: index 0 travels as 1 and comes back as 0.
int ItemIndex(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)) - 1; }

// An empty child name means the entry itself; a named child that is missing gives null, which the
// callers must test.
UIWidget* ChildOrSelf(UIWidget* entry, const std::string& child) {
  if (!entry || child.empty()) return entry;
  return entry->FindWidget(child);
}

// The allowed full-screen choice is kept per profile.
bool KeepsFullscreenPerProfile() {
  // True only when both the application and the store exist, so callers use them without a further
  // check after it.
  GameApp* app = GameApp::Current;
  GameRMS* store = GameRMS::Instance();
  return app && store && app->AllowsFullscreen() && store->UsesProfileSettings();
}

}  // namespace

// Keeps the last profile or language in view when the list has shrunk: first 5 with count 3
// becomes 2, and with count 0 becomes 0.
void GameSettings::ClampFirst(int& first, int count) {
  if (first > 0 && first >= count) first = std::max(count - 1, 0);
}

// --- Profile list --------------------------------------------------------------------------------

ui::UIScrollList* GameSettings::FindProfileList(UIPopup* popup) {
  // Null when the widget is missing or is not a scroll list; the popup itself must not be null.
  return dynamic_cast<ui::UIScrollList*>(popup->FindWidget(GetProfileListName()));
}

void GameSettings::InitProfileScreen(UIPopup* popup, bool bind) {
  if (!popup) return;
  ClampFirst(firstProfile_, ProfileCount());
  if (UsesProfileScrollList()) {
    FillProfileList(popup);
  } else {
    int found = 0;
    for (int i = 1;; ++i) {
      char name[64];
      // The format must take exactly one int. One that ignores the number would find the same
      // widget on each pass, and the loop would not end.
      std::snprintf(name, sizeof(name), GetProfileEntryFormat().c_str(), i);
      UIWidget* entry = popup->FindWidget(name);
      if (!entry) break;
      SetupProfileEntry(entry, firstProfile_ + i - 1, bind);
      ++found;
    }
    profilePageSize_ = found;
    ShowProfileArrows(popup);
  }
  if (bind) BindProfileHandlers(popup);
}

void GameSettings::FillProfileList(UIPopup* popup) {
  ui::UIScrollList* list = FindProfileList(popup);
  if (!list) return;
  // Refreshing fills the same list again; without this the items would be added twice.
  list->ClearItems();
  // The callbacks are captureless lambdas, so the object travels as their last argument. Cells are
  // not bound here, because choosing one arrives through the select callback.
  list->SetCallback(
      ui::UIScrollList::kCallbackFill,
      [](ui::UIScrollList*, UIWidget* cell, void* data, void* self) {
        static_cast<GameSettings*>(self)->SetupProfileEntry(cell, ItemIndex(data), false);
      },
      this);
  list->SetCallback(
      ui::UIScrollList::kCallbackSelect,
      [](ui::UIScrollList*, UIWidget* cell, void* data, void* self) {
        auto* settings = static_cast<GameSettings*>(self);
        // The click handler finds the profile by the cell's text and does not refresh in
        // scroll-list mode, so the selected look is applied separately here.
        settings->OnProfileEntryClicked(cell);
        settings->ShowProfileEntrySelected(cell, ItemIndex(data));
      },
      this);
  list->SetCallback(
      ui::UIScrollList::kCallbackDeselect,
      [](ui::UIScrollList*, UIWidget* cell, void* data, void* self) {
        static_cast<GameSettings*>(self)->ShowProfileEntryUnselected(cell, ItemIndex(data));
      },
      this);
  const int count = ProfileCount();
  for (int i = 0; i < count; ++i) list->AddItem(ItemData(i));
  list->SelectData(ItemData(0));
}

void GameSettings::ShowProfileArrows(UIPopup* popup) {
  const int count = ProfileCount();
  const bool canGoUp = firstProfile_ > 0;
  // Compares the last visible position with the last profile: with 7 profiles and 5 rows from 2, 2
  // + 5 - 1 = 6 is not below 6, so there is nothing further down.
  const bool canGoDown = firstProfile_ + profilePageSize_ - 1 < count - 1;
  UIWidget* up = popup->FindWidget("arrowup");
  UIWidget* down = popup->FindWidget("arrowdown");
  if (HidesProfileArrows()) {
    if (up) up->SetVisible(canGoUp);
    if (down) down->SetVisible(canGoDown);
  }
  if (DisablesProfileArrows()) {
    if (up) up->SetActive(canGoUp);
    if (down) down->SetActive(canGoDown);
  }
}

void GameSettings::BindProfileHandlers(UIPopup* popup) {
  if (!UsesProfileScrollList()) {
    OnRelease(popup->FindWidget("arrowup"), [this] {
      if (firstProfile_ <= 0) return;
      --firstProfile_;
      RefreshProfiles();
    });
    OnRelease(popup->FindWidget("arrowdown"), [this] {
      // Checked here as well, because the arrows stay usable at the ends unless a subclass hides
      // or disables them.
      if (profilePageSize_ < 1 || firstProfile_ + profilePageSize_ - 1 >= ProfileCount() - 1) return;
      ++firstProfile_;
      RefreshProfiles();
    });
  }
  UIWidget* ok = popup->FindWidget("OkBtn");
  OnRelease(ok, [this, ok] { OnProfilesOk(ok); });
  OnRelease(popup->FindWidget("NewProfile"), [this] { ShowCreateProfile(); });
  OnRelease(popup->FindWidget("DeleteProfile"), [this] { OnDeleteProfile(); });
}

// An index outside the profiles gives an empty, unselected entry; its empty text is what makes a
// click on it open the create panel.
void GameSettings::SetupProfileEntry(UIWidget* entry, int index, bool bind) {
  if (!entry) return;
  if (index >= 0 && index < ProfileCount()) {
    if (index == CurrentProfile()) {
      ShowProfileEntrySelected(entry, index);
    } else {
      ShowProfileEntryUnselected(entry, index);
    }
  } else {
    ApplyProfileEntryLook(entry, std::string(), false);
  }
  // Unused entries are bound too: the handler reads the text at the time of the click, so it stays
  // right after paging.
  if (bind) OnRelease(entry, [this, entry] { OnProfileEntryClicked(entry); });
}

void GameSettings::ShowProfileEntrySelected(UIWidget* entry, int index) {
  GameRMS* store = GameRMS::Instance();
  ApplyProfileEntryLook(entry, store ? store->GetProfileName(index) : std::string(), true);
}

void GameSettings::ShowProfileEntryUnselected(UIWidget* entry, int index) {
  GameRMS* store = GameRMS::Instance();
  ApplyProfileEntryLook(entry, store ? store->GetProfileName(index) : std::string(), false);
}

// With both child names empty, the entry itself receives the text, the text colour and the entry
// colour.
void GameSettings::ApplyProfileEntryLook(UIWidget* entry, const std::string& name, bool selected) {
  if (UIWidget* text = ChildOrSelf(entry, GetProfileEntryTextChild())) {
    text->SetText(name);
    text->SetTextColorPacked(selected ? GetSelectedTextColour() : GetUnselectedTextColour());
  }
  if (UIWidget* colour = ChildOrSelf(entry, GetProfileEntryColourChild())) {
    colour->SetColor(selected ? GetSelectedEntryColour() : GetUnselectedEntryColour());
  }
}

std::string GameSettings::TextOf(UIWidget* widget) { return widget ? widget->GetText() : std::string(); }

// The profile is identified by the text on the entry, ignoring case, and the first match wins. An
// override that shows anything but the plain name must also change this lookup.
void GameSettings::OnProfileEntryClicked(UIWidget* entry) {
  const std::string name = TextOf(ChildOrSelf(entry, GetProfileEntryTextChild()));
  if (name.empty()) {
    ShowCreateProfile();
    return;
  }
  GameRMS* store = GameRMS::Instance();
  if (!store) return;
  for (int i = 0; i < store->GetProfileCount(); ++i) {
    if (strcasecmp(store->GetProfileName(i).c_str(), name.c_str()) != 0) continue;
    store->SelectProfile(i);
    // In scroll-list mode a refresh would refill the list from inside its own select callback and
    // select the first item instead of the chosen one.
    if (!UsesProfileScrollList()) RefreshProfiles();
    return;
  }
}

void GameSettings::OnProfilesOk(UIWidget* button) {
  // The list stays open until there is a profile to play with.
  if (ProfileCount() == 0) return;
  popups_.HidePopup(kProfilePopup, nullptr, PopupTiming::kAnimated);
  GameApp* app = GameApp::Current;
  // The chosen profile may want another display mode than the one in use; the switch happens only
  // when the two differ.
  if (KeepsFullscreenPerProfile() && app->IsFullScreen() != GameRMS::Instance()->IsFullscreen()) {
    ToggleDisplayMode(button, false);
  }
}

void GameSettings::OnDeleteProfile() {
  GameRMS* store = GameRMS::Instance();
  if (!store) return;
  // On a cheat profile, holding Ctrl deletes all profiles without a question.
  if (store->IsCheatProfile() && input::IsCtrlDown()) {
    while (store->GetProfileCount() > 0) store->DeleteProfile(0);
    store->Save();
    OpenCreateProfileInstead();
    return;
  }
  if (!store->GetCurrentProfile()) return;
  const std::wstring question = NamesProfileInDeleteQuestion()
                                    ? LocalizeParam("CONFIRM_DELETE_PROFILE", store->GetCurrentProfileName())
                                    : std::wstring(L"CONFIRM_DELETE_PROFILE");
  // Deletion happens in the yes handler, which reads the current index again; answering no changes
  // nothing.
  popups_.ShowYesNo(
      question, [this](int, UIWidget*) { DeleteCurrentProfile(); }, nullptr, PopupTiming::kAnimated, L"YES_TXT",
      L"NO_TXT", PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
}

void GameSettings::DeleteCurrentProfile() {
  GameRMS* store = GameRMS::Instance();
  if (!store) return;
  const int index = store->GetCurrentProfileIndex();
  if (index < 0 || index >= store->GetProfileCount()) return;
  store->DeleteProfile(index);
  const int count = store->GetProfileCount();
  // The profile that moved into the gap is selected, or the last one when the end was deleted: of
  // 4 profiles, deleting index 1 selects 1, deleting index 3 selects 2.
  if (count > 0) store->SelectProfile(index < count ? index : count - 1);
  // Who plays is the player's own choice: it reaches the disk at once, not with the next save.
  store->Save();
  if (count == 0) {
    OpenCreateProfileInstead();
    return;
  }
  RefreshProfiles();
}

void GameSettings::OpenCreateProfileInstead() {
  popups_.ShowPopup(kCreateProfilePopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  RefreshCreateProfile();
  popups_.HidePopup(kProfilePopup, nullptr, PopupTiming::kAnimated);
}

void GameSettings::ShowProfiles() {
  const int count = ProfileCount();
  if (count == 0) {
    popups_.ShowPopup(kCreateProfilePopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    RefreshCreateProfile();
    return;
  }
  UIPopup* popup = popups_.ShowPopup(kProfilePopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  if (!popup) popup = popups_.FindPopup(kProfilePopup);
  if (!popup) return;
  // Read before the fill, because FillProfileList selects the first item and the select callback
  // selects a profile in the store; the real one is selected again afterwards.
  const int current = CurrentProfile();
  if (UsesProfileScrollList()) {
    InitProfileScreen(popup, false);
    if (ui::UIScrollList* list = FindProfileList(popup)) {
      list->ScrollToData(ItemData(current), true);
      list->SelectData(ItemData(current));
    }
    return;
  }
  // Brings the current profile onto the page: with 5 rows from 0 and current 6, the first becomes
  // 6 - 5 + 1 = 2. The page size is unknown until the entries have been counted once.
  if (profilePageSize_ > 0) {
    if (current < firstProfile_) firstProfile_ = current;
    if (current >= firstProfile_ + profilePageSize_) firstProfile_ = current - profilePageSize_ + 1;
  }
  InitProfileScreen(popup, false);
}

// Handlers stay as they were bound, and a missing popup is ignored by InitProfileScreen.
void GameSettings::RefreshProfiles() { InitProfileScreen(popups_.FindPopup(kProfilePopup), false); }

// --- Create-profile panel --------------------------------------------------------------------------

void GameSettings::InitCreateProfileScreen(UIPopup* popup, bool bind) {
  if (!popup) return;
  const auto prepare = [this](UIWidget* box, const std::string& text) {
    ui::UITextBox& element = box->GetTextBox();
    // Editing is off while the text is set, so that the caret and the typed-input checks leave
    // the preset text alone.
    element.SetEditable(false);
    box->SetText(text);
    element.SetEditable(true);
    if (FiltersProfileName()) element.SetCharacterFilter(&ui::UITextBox::AlphaNumericFilter);
  };
  if (UIWidget* name = popup->FindWidget("NAME")) {
    // Runs on each refresh, so whatever was typed before is replaced when the panel opens again.
    prepare(name, PrefillsProfileName() ? GetDefaultProfileName() : std::string());
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.SetFocusedWidget(name);
    manager.SetTextFocus(name);
  }
  if (UIWidget* loc = popup->FindWidget("LOC")) prepare(loc, "DEFAULT_LOC");
  if (!bind) return;
  UIWidget* ok = popup->FindWidget("OKWidget");
  OnRelease(ok, [this, ok] { CreateProfile(ok); });
  if (UIWidget* name = popup->FindWidget("NAME")) {
    // Enter in the name box does the same as the OK button.
    name->SetEventCallback(UIWidget::kEventTextEnter, [this, ok](int, UIWidget*) { CreateProfile(ok); });
  }
  OnRelease(popup->FindWidget("CancelButton"), [this] {
    // Without a profile there is nothing to go back to: the panel stays.
    if (ProfileCount() > 0) popups_.HidePopup(kCreateProfilePopup, nullptr, PopupTiming::kAnimated);
  });
}

void GameSettings::CreateProfile(UIWidget* button) {
  UIPopup* popup = popups_.FindPopup(kCreateProfilePopup);
  GameRMS* store = GameRMS::Instance();
  // The limit is checked here too, since the panel can also be opened by ways that do not compare
  // with it.
  if (!popup || !store || store->GetProfileCount() >= GetMaxProfiles()) return;
  const std::string name = TextOf(popup->FindWidget("NAME"));
  const std::string loc = TextOf(popup->FindWidget("LOC"));
  // A refused name leaves the panel open with the typed text, so the player can correct it.
  if (!store->CheckProfileName(name)) return;
  if (!store->AddProfile(Trim(name), store->GetLanguage(), loc)) return;
  popups_.HidePopup(kCreateProfilePopup, nullptr, PopupTiming::kAnimated);
  if (KeepsFullscreenPerProfile()) {
    // A new profile starts in full screen: the choice is stored first, then the window is switched
    // if it is not there yet.
    store->SetFullscreen(true);
    if (!GameApp::Current->IsFullScreen()) ToggleDisplayMode(button, false);
  }
  // Saved last, so that the full-screen choice is written together with the new profile.
  store->Save();
}

void GameSettings::ShowCreateProfile() {
  const int maximum = GetMaxProfiles();
  // With the default maximum of 7, the panel opens at 6 profiles and the prompt appears at 7.
  if (ProfileCount() < maximum) {
    popups_.ShowPopup(kCreateProfilePopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    RefreshCreateProfile();
    popups_.HidePopup(kProfilePopup, nullptr, PopupTiming::kAnimated);
    return;
  }
  if (tooManyProfilesText_.empty()) tooManyProfilesText_ = LocalizeParam("TOO_MANY_PROFILES_TXT", std::to_string(maximum));
  popups_.ShowPrompt(L"TOO_MANY_PROFILES", tooManyProfilesText_, L"OK_TXT", nullptr, PopupTiming::kAnimated,
                     PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
}

// Also resets both boxes and moves the focus to "NAME", so it suits opening the panel, not
// updating it while the player types.
void GameSettings::RefreshCreateProfile() { InitCreateProfileScreen(popups_.FindPopup(kCreateProfilePopup), false); }

void GameSettings::FocusCreateProfileBox(bool nameFirst) {
  UIPopup* popup = popups_.FindPopup(kCreateProfilePopup);
  if (!popup || !popup->IsVisible()) return;
  UIWidget* box = popup->FindWidget(nameFirst ? "NAME" : "LOC");
  // A missing box, or one whose editing is off, leaves the focus where it is.
  if (!box || !box->GetTextBox().IsEditable()) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.SetFocusedWidget(box);
  manager.SetTextFocus(box);
}
