#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "ui/widget_ref.h"

namespace gameflow {
class UIPopup;
class UIPopupManager;
}  // namespace gameflow
namespace ui {
class UIScrollList;
class UIWidget;
}  // namespace ui

// The settings, language, profile-list and create-profile screens: popups of the popup manager
// over the save store's header (volumes, settings bits, language) and its profiles. The
// application makes one object (GameApp::StartSettings) which registers the panels and binds
// their widgets once (Init); afterwards:
//   ShowSettings()       opens "Settings" (volumes, switches, gamma, language, credits),
//   ShowProfiles()       opens "Profile", or "CreateProfile" while there is no profile,
//   ShowCreateProfile()  opens "CreateProfile" (or the too-many-profiles prompt),
//   ConfirmQuit()        asks the quit question.
// Almost every decision is a virtual operation so that the framework and the game can change
// details. Changes go to the save store's memory; saving is left to the store's callers.
// Main thread only.
class GameSettings {
 public:
  // The panels Init registers, with the popup names they answer to afterwards.
  static constexpr const char* kSettingsPopup = "Settings";
  static constexpr const char* kLanguagePopup = "language";
  static constexpr const char* kProfilePopup = "Profile";
  static constexpr const char* kCreateProfilePopup = "CreateProfile";

  // The popups are those of the manager given (the application's, in the game).
  explicit GameSettings(gameflow::UIPopupManager& popups);
  virtual ~GameSettings();
  GameSettings(const GameSettings&) = delete;
  GameSettings& operator=(const GameSettings&) = delete;

  // Registers the seven panels with their levels and flags, binds the four screens and hands
  // the title text to the window.
  virtual void Init();
  virtual bool ShowsCreditsButton() { return true; }
  virtual bool PrefillsProfileName() { return false; }
  virtual bool FiltersProfileName() { return false; }
  virtual bool UsesLanguageImages() { return false; }
  virtual bool HidesUnusedLanguageEntries() { return false; }
  virtual bool HidesLanguageButtonForOneLanguage() { return false; }
  virtual bool DisablesLanguageButtonForOneLanguage() { return false; }
  virtual bool NamesProfileInDeleteQuestion() { return false; }
  // The bound sliders vanish while inactive.
  virtual bool HidesDisabledSliders() { return false; }
  // A refused switch to windowed mode asks whether to stay in full screen instead of telling.
  virtual bool OffersWindowedChoice() { return false; }
  // The font of East Asian language entries while the current language is not one; empty: none.
  virtual std::string GetLanguageFontName() { return std::string(); }
  virtual std::string GetDefaultProfileName() { return "DEFAULT_NAME"; }
  // Given to the window's title after Init and after a language change when not empty.
  virtual std::string GetTitleText() { return std::string(); }
  virtual int GetMaxProfiles() { return 7; }
  virtual bool HidesProfileArrows() { return false; }
  virtual bool DisablesProfileArrows() { return false; }
  virtual void OnSystemCursorChanged(bool /*on*/) {}
  virtual void OnFullscreenEntered() {}
  // The application runs, its window is active and allows the switch, no forced window size
  // keeps it windowed, start-up is over, the renderer's device is usable and settled, and the
  // game flow has no pending state and its current state agrees.
  virtual bool CanChangeDisplayMode();
  // Switches between full screen and windowed unless the desktop cannot hold the window (or a
  // portrait desktop cannot be served in full screen); a refusal sets the check box (may be
  // null) back and, with notices, tells the player.
  virtual void ToggleDisplayMode(ui::UIWidget* checkBox, bool showNotices);
  // Shows the settings in the popup's widgets; with bind the handlers are attached as well.
  virtual void InitSettingsScreen(gameflow::UIPopup* popup, bool bind);
  virtual void PlaySoundTest(int event, ui::UIWidget* widget);
  virtual void OnMusicSliderReleased(int /*event*/, ui::UIWidget* /*widget*/) {}
  virtual void OnMusicSliderChanged(int event, ui::UIWidget* widget);
  virtual void PlayVoiceTest(int event, ui::UIWidget* widget);
  virtual void OnVoiceSliderChanged(int event, ui::UIWidget* widget);
  virtual void OnGammaSliderReleased(int /*event*/, ui::UIWidget* /*widget*/) {}
  virtual void OnGammaSliderChanged(int event, ui::UIWidget* widget);
  virtual void OnQuitConfirmed();
  virtual void InitProfileScreen(gameflow::UIPopup* popup, bool bind);
  virtual void OnProfileEntryClicked(ui::UIWidget* entry);
  virtual void InitCreateProfileScreen(gameflow::UIPopup* popup, bool bind);
  virtual void ShowCreateProfile();
  virtual bool UsesProfileScrollList() { return false; }
  virtual void InitLanguageScreen(gameflow::UIPopup* popup, bool bind, bool scrollToCurrent);
  virtual void SetupProfileEntry(ui::UIWidget* entry, int index, bool bind);
  virtual void ShowProfileEntrySelected(ui::UIWidget* entry, int index);
  virtual void ShowProfileEntryUnselected(ui::UIWidget* entry, int index);
  virtual std::string GetProfileEntryFormat() { return "ProfileEntry%i"; }
  virtual std::string GetProfileListName() { return "profile_scrolllist"; }
  // Children of an entry; empty: the entry itself.
  virtual std::string GetProfileEntryColourChild() { return std::string(); }
  virtual std::string GetProfileEntryTextChild() { return std::string(); }
  virtual uint32_t GetSelectedEntryColour() { return 0xFFFFFFFF; }
  virtual uint32_t GetUnselectedEntryColour() { return 0xFFFFFFFF; }
  virtual uint32_t GetSelectedTextColour() { return 0xFFFFFFFF; }
  virtual uint32_t GetUnselectedTextColour() { return 0xFF808080; }
  // Enabled: active, visible, checked as given; disabled: inactive, unchecked, and visible only
  // when ShowsDisabledCheckBox agrees.
  virtual void SetCheckBox(ui::UIWidget* box, bool enabled, bool checked);
  virtual bool ShowsDisabledCheckBox(ui::UIWidget* box);
  // The name a language entry shows: the language's name with its first letter in capitals.
  virtual std::string GetLanguageDisplayName(const std::string& language);
  // The game's cursors cannot be chosen (none were loaded): the system cursor box is greyed.
  virtual bool AreCursorsForced();

  // Shows "Settings" and refreshes it.
  void ShowSettings();
  void ShowProfiles();
  // The yes/no box "QUIT_YES_NO"; yes calls OnQuitConfirmed.
  void ConfirmQuit();
  // The window's own full-screen key: toggles through the settings box without notices.
  void ApplyFullscreenCheckBox();
  // The desktop turned: switches to the current mode again at the new size.
  void ReapplyDisplayMode();
  // Gives the keyboard focus to the create-profile panel's "NAME" (or "LOC") box when it is shown.
  void FocusCreateProfileBox(bool nameFirst);

  // Notified after every display-mode switch.
  num::NotifyEvent<GameSettings>& GetSettingsEvent() { return settingsEvent_; }
  gameflow::UIPopupManager& GetPopups() const { return popups_; }
  // The language screen's entry widgets that live, in the order they were shown.
  std::vector<ui::UIWidget*> GetLanguageEntryWidgets() const;
  int GetProfilePageSize() const { return profilePageSize_; }
  int GetFirstProfile() const { return firstProfile_; }
  int GetLanguagePageSize() const { return languagePageSize_; }
  int GetFirstLanguage() const { return firstLanguage_; }
  bool IsSoundTestAvailable() const { return soundTestAvailable_; }
  bool IsVoiceTestAvailable() const { return voiceTestAvailable_; }

 protected:
  // Binds the widget's release to the handler; a missing widget is skipped.
  static void OnRelease(ui::UIWidget* widget, std::function<void()> handler);
  // Re-initialises a popup by name, without binding.
  void RefreshProfiles();
  void RefreshCreateProfile();
  void RefreshLanguages(bool scrollToCurrent);

 private:
  // A language shown by a widget of the language screen (its text or its flag).
  struct LanguageEntry {
    std::string language;
    ui::WidgetRef widget;
  };

  // The three volume rows, in the order of their widgets' names and of unmutedVolumes_.
  enum class VolumeChannel { kMusic, kSound, kVoice };
  static constexpr int kVolumeChannels = 3;

  // Settings screen.
  void BindSettingsHandlers(gameflow::UIPopup* popup);
  void ShowVolume(gameflow::UIPopup* popup, const char* name, float volume, bool audio);
  // A volume row's box: unticked it mutes its channel, the volume it had kept for the tick that
  // brings it back (the store's default when none was kept); the store holds the muted volume, so
  // that the box stays unticked on reopening and after a restart.
  void OnVolumeBoxClicked(gameflow::UIPopup* popup, VolumeChannel channel);
  // The channel's volume (0-100) as the store holds it, and as a new save starts it.
  static float StoredVolume(VolumeChannel channel);
  static float DefaultVolume(VolumeChannel channel);
  // The volume set in the audio back end (whole) and kept in the store.
  static void ApplyVolume(VolumeChannel channel, float volume);
  void ShowLanguageButton(ui::UIWidget* button);
  void OnFullscreenClicked(ui::UIWidget* box);
  void OnSystemCursorClicked(ui::UIWidget* box);
  void OnNotificationClicked(ui::UIWidget* box);
  void OnHintsClicked(ui::UIWidget* box);
  void OnSoundSliderChanged(ui::UIWidget* widget);
  void RunVoiceTest(int volume);
  // Inverts the display mode and stores it.
  void SwitchDisplayMode();
  // Applies the application's full-screen state to the window.
  void ApplyDisplayMode(bool fullScreen);
  void RefuseWindowed(ui::UIWidget* checkBox, bool showNotices, int screenWidth, int screenHeight);
  bool IsBusyOrDeveloperCtrl() const;
  // Widgets are looked up through their popups each time, or held through weak references (the
  // language entries): the UI manager may destroy a panel at any time.
  ui::UIWidget* FindSettingsCheckBox(const std::string& name) const;
  ui::UIScrollList* FindProfileList(gameflow::UIPopup* popup);

  // Profiles.
  void BindProfileHandlers(gameflow::UIPopup* popup);
  void FillProfileList(gameflow::UIPopup* popup);
  void ShowProfileArrows(gameflow::UIPopup* popup);
  void OnProfilesOk(ui::UIWidget* button);
  void OnDeleteProfile();
  void DeleteCurrentProfile();
  // The create-profile panel replaces the profile list.
  void OpenCreateProfileInstead();
  void CreateProfile(ui::UIWidget* button);
  // The widget's text as the store keeps it; empty without widget.
  static std::string TextOf(ui::UIWidget* widget);
  void ApplyProfileEntryLook(ui::UIWidget* entry, const std::string& name, bool selected);
  // The first visible position kept inside 0 .. count - 1.
  static void ClampFirst(int& first, int count);

  // Languages.
  void ShowLanguageEntry(ui::UIWidget* text, const std::string& language, const std::string& current,
                         bool bind);
  void ShowLanguageFlag(ui::UIWidget* flag, const std::string& prefix, const std::string& language);
  void OnLanguageClicked(ui::UIWidget* widget);
  bool IsEastAsian(const std::string& language) const;

  gameflow::UIPopupManager& popups_;
  std::vector<LanguageEntry> languageEntries_;
  std::string defaultFontName_;
  int profilePageSize_ = -1;
  int firstProfile_ = 0;
  int languagePageSize_ = -1;
  int firstLanguage_ = 0;
  num::NotifyEvent<GameSettings> settingsEvent_;
  // Each channel's volume before its box muted it; negative while none was kept.
  float unmutedVolumes_[kVolumeChannels] = {-1.0f, -1.0f, -1.0f};
  bool soundTestAvailable_ = false;
  bool voiceTestAvailable_ = false;
  bool busy_ = false;
  // The too-many-profiles text, made once.
  std::wstring tooManyProfilesText_;
};
