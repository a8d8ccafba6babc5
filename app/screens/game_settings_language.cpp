// The language screen of the settings screens.
#include <strings.h>

#include <cctype>

#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_widget.h"

using gameflow::PopupTiming;
using gameflow::UIPopup;
using ui::UIWidget;

namespace {

// Pages the language list through the numbered widgets of the language popup and switches the
// language when one is released. A fill starts at firstLanguage_, records which language each
// shown widget stands for in languageEntries_ and stores the row count for the arrows. The arrows
// move firstLanguage_ and fill again without binding. A release looks its widget up in
// languageEntries_, so handlers bound once stay right while the rows change their languages.
bool SameLanguage(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string CurrentLanguage() {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetLanguage() : std::string();
}

// The language at the list position; empty past the end.
std::string LanguageAt(int index) {
  const lang::LangManager& languages = lang::LangManager::Instance();
  return index >= 0 && index < languages.GetCount() ? languages.GetLanguage(index).name : std::string();
}

// Case is ignored, so a stored "French" finds a listed "french"; -1 tells the caller that there is
// nothing to scroll to.
int IndexOfLanguage(const std::string& language) {
  const lang::LangManager& languages = lang::LangManager::Instance();
  for (int i = 0; i < languages.GetCount(); ++i) {
    if (SameLanguage(languages.GetLanguage(i).name, language)) return i;
  }
  return -1;
}

void SetGrey(UIWidget* widget, bool current) {
  const float shade = current ? 1.0f : 0.5f;
  widget->SetColorRGBA(shade, shade, shade, 1.0f);
}

}  // namespace

// Only the first byte changes, "french" to "French"; the cast to unsigned char is needed because
// toupper is undefined for negative values.
std::string GameSettings::GetLanguageDisplayName(const std::string& language) {
  std::string name = language;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// A language the manager does not know counts as not East Asian.
bool GameSettings::IsEastAsian(const std::string& language) const {
  const lang::LangManager::LangInfo* info = lang::LangManager::Instance().Find(language);
  return info && info->eastAsian;
}

void GameSettings::InitLanguageScreen(UIPopup* popup, bool bind, bool scrollToCurrent) {
  if (!popup) return;
  const std::string current = CurrentLanguage();
  const int count = lang::LangManager::Instance().GetCount();
  // Entries of the previous fill would link a widget to the language it showed before scrolling.
  languageEntries_.clear();
  ClampFirst(firstLanguage_, count);

  int rows = 0;
  // Numbering starts at 1 and ends at the first number with neither text nor flag, so a gap cuts
  // off the rows behind it. With firstLanguage_ 3, row 1 shows list position 3.
  for (int i = 1;; ++i) {
    UIWidget* text = popup->FindWidget("language_" + std::to_string(i));
    UIWidget* flag = popup->FindWidget("flag_" + std::to_string(i));
    if (!text && !flag) break;
    ++rows;
    const std::string language = LanguageAt(firstLanguage_ + i - 1);
    if (text) ShowLanguageEntry(text, language, current, bind);
    if (flag) {
      ShowLanguageFlag(flag, "flag_", language);
      // A row with both a text and a flag may get two entries for the same language, one per
      // widget; unused rows get none.
      if (!language.empty()) languageEntries_.push_back({language, flag});
      if (bind) OnRelease(flag, [this, flag] { OnLanguageClicked(flag); });
    }
    if (UsesLanguageImages()) {
      if (UIWidget* image = popup->FindWidget("loctext_" + std::to_string(i))) {
        ShowLanguageFlag(image, "language_", language);
        SetGrey(image, SameLanguage(language, current));
      }
    }
  }
  languagePageSize_ = rows;

  const int index = IndexOfLanguage(current);
  // Moves the page just far enough to show the current language: with 4 rows from 0 and index 6
  // the new first is 6 - 4 + 1 = 3, showing 3 to 6. The nested call does not ask for scrolling, so
  // it goes one level deep.
  if (scrollToCurrent && index >= 0 && rows > 0 && (index < firstLanguage_ || index >= firstLanguage_ + rows)) {
    firstLanguage_ = index < firstLanguage_ ? index : index - rows + 1;
    InitLanguageScreen(popup, false, false);
    return;
  }

  if (HidesUnusedLanguageEntries()) {
    if (UIWidget* up = popup->FindWidget("arrowup")) up->SetVisible(firstLanguage_ > 0);
    if (UIWidget* down = popup->FindWidget("arrowdown")) down->SetVisible(firstLanguage_ + rows - 1 < count - 1);
  }
  if (!bind) return;
  OnRelease(popup->FindWidget("OkBtn"), [this] { popups_.HidePopup(kLanguagePopup, nullptr, PopupTiming::kAnimated); });
  OnRelease(popup->FindWidget("arrowup"), [this] {
    if (firstLanguage_ <= 0) return;
    --firstLanguage_;
    RefreshLanguages(false);
  });
  OnRelease(popup->FindWidget("arrowdown"), [this] {
    const int languages = lang::LangManager::Instance().GetCount();
    // The page size is below 1 until rows have been found. With 10 languages and 4 rows the last
    // allowed first position is 6, as 6 + 4 - 1 = 9.
    if (languagePageSize_ < 1 || firstLanguage_ + languagePageSize_ - 1 >= languages - 1) return;
    ++firstLanguage_;
    RefreshLanguages(false);
  });
}

void GameSettings::ShowLanguageEntry(UIWidget* text, const std::string& language, const std::string& current,
                                     bool bind) {
  if (HidesUnusedLanguageEntries()) text->SetVisible(!language.empty());
  // Taken before the first SetFont below, while the widget still has its own font.
  if (defaultFontName_.empty()) defaultFontName_ = text->GetFontName();
  if (bind) OnRelease(text, [this, text] { OnLanguageClicked(text); });
  if (language.empty() || UsesLanguageImages()) {
    text->SetText(std::string());
    return;
  }
  const std::string eastAsianFont = GetLanguageFontName();
  // The default font is set again in the other cases, since scrolling may put another language
  // into a widget that had the East Asian font.
  const bool ownFont = !eastAsianFont.empty() && !IsEastAsian(current) && IsEastAsian(language);
  text->SetFont(ownFont ? eastAsianFont : defaultFontName_);
  text->SetText(GetLanguageDisplayName(language));
  const float shade = SameLanguage(language, current) ? 1.0f : 0.5f;
  text->SetTextColor(shade, shade, shade, 1.0f);
  languageEntries_.push_back({language, text});
}

// Tries the name as listed, then capitalised: "flag_french", then "flag_French". An unused row has
// its image cleared.
void GameSettings::ShowLanguageFlag(UIWidget* flag, const std::string& prefix, const std::string& language) {
  if (language.empty()) {
    flag->LoadStateImage(0, std::string());
    return;
  }
  flag->LoadStateImage(0, prefix + language);
  if (!flag->GetImage(0).HasImage()) flag->LoadStateImage(0, prefix + GetLanguageDisplayName(language));
}

void GameSettings::OnLanguageClicked(UIWidget* widget) {
  for (const LanguageEntry& entry : languageEntries_) {
    if (entry.widget != widget) continue;
    const std::string language = entry.language;
    // Choosing the current language again does no setup and no refresh.
    if (language.empty() || SameLanguage(language, CurrentLanguage())) return;
    gamescript::SetupLanguage(language);
    // Asked for after the setup, so that an override can answer in the new language.
    if (GameApp::Current) GameApp::Current->GetWindowTitle(GetTitleText());
    // The refresh clears the vector this loop walks through, so the function must return right
    // after it.
    RefreshLanguages(false);
    return;
  }
}

std::vector<UIWidget*> GameSettings::GetLanguageEntryWidgets() const {
  std::vector<UIWidget*> widgets;
  for (const LanguageEntry& entry : languageEntries_) {
    // A reference whose widget has been destroyed gives null and is skipped.
    if (UIWidget* widget = entry.widget) widgets.push_back(widget);
  }
  return widgets;
}

void GameSettings::RefreshLanguages(bool scrollToCurrent) {
  InitLanguageScreen(popups_.FindPopup(kLanguagePopup), false, scrollToCurrent);
}
