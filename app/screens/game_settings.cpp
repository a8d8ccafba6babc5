/*
 * Ties the settings widgets to the GameRMS store, the audio backend, cursors, achievements, gamma
 * and the window. Init registers the popups and binds their handlers; ShowSettings later refreshes
 * the widgets without binding again. Handlers change the live system, the store or both, and check
 * boxes are then set from the resulting state instead of from the click. A display mode change
 * goes through ToggleDisplayMode, which either refuses and corrects the box and the store, or
 * passes on to SwitchDisplayMode and ApplyDisplayMode, where observers are notified.
 */
#include "app/screens/game_settings.h"

#include <algorithm>
#include <cmath>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/flow/game_state.h"
#include "app/screens/ui_popup.h"
#include "app/shell/window_cursor.h"
#include "app/shell/window_handler.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "graphics/graphics.h"
#include "ui/input/keyboard_manager.h"
#include "ui/text/lang_manager.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_slider.h"
#include "ui/ui_widget.h"

using gameflow::BackKey;
using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopup;
using ui::UIWidget;

namespace {

// One popup for Init to register. The level is used only when the popup manager is in level mode.
struct PanelInfo {
  const char* file;
  const char* closeButton;
  int level;
  PopupBlocking blocking;
  BackKey backKey;
};

constexpr PanelInfo kPanels[] = {
    {"ui/settings.ui", "Resume", 1, PopupBlocking::kBlocking, BackKey::kCloses},
    {"ui/language.ui", "", 1, PopupBlocking::kBlocking, BackKey::kCloses},
    {"ui/profile.ui", "", 1, PopupBlocking::kBlocking, BackKey::kCloses},
    {"ui/createprofile.ui", "", 2, PopupBlocking::kBlocking, BackKey::kIgnored},
    {"ui/prompt.ui", "btn_ok", 2, PopupBlocking::kNonBlocking, BackKey::kIgnored},
    {"ui/yesno.ui", "", 2, PopupBlocking::kNonBlocking, BackKey::kIgnored},
    {"ui/pause.ui", "", 0, PopupBlocking::kBlocking, BackKey::kCloses},
};

// Volumes below this count as off for the volume rows' check boxes.
constexpr float kAudibleVolume = 5.0f;

// The volume rows' widgets: name + "1" the box, name + "2" the slider; by channel.
constexpr const char* kVolumeRows[] = {"Music_volume", "Sound_volume", "vo_volume"};

audio::Audio& Backend() { return audio::BassAudio::Instance(); }
bool AudioAvailable() { return Backend().available; }

float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 100.0f); }

// Gives null both for a null widget and for a widget of another type, so callers need a single
// test.
ui::UISliderBase* AsSlider(UIWidget* widget) { return dynamic_cast<ui::UISliderBase*>(widget); }

// The slider's value as a whole volume 0–100, truncated.
int WholeVolume(float sliderValue) { return static_cast<int>(sliderValue * 100.0f); }

// Without a store nothing flips, and HasFlag then reports false; handlers therefore read the flag
// back before they set their box.
void ToggleFlag(uint32_t bit) {
  if (GameRMS* store = GameRMS::Instance()) store->GetHeader().flags ^= bit;
}

bool HasFlag(uint32_t bit) {
  GameRMS* store = GameRMS::Instance();
  return store && (store->GetHeader().flags & bit) != 0;
}

}  // namespace

GameSettings::GameSettings(gameflow::UIPopupManager& popups) : popups_(popups) {}

GameSettings::~GameSettings() = default;

// Ignores a null widget, so a panel may leave out optional controls. The handler is copied into
// the callback and must not refer to locals of the caller.
void GameSettings::OnRelease(UIWidget* widget, std::function<void()> handler) {
  if (!widget) return;
  widget->SetEventCallback(UIWidget::kEventLmbRelease, [handler](int, UIWidget*) { handler(); });
}

void GameSettings::Init() {
  // All popups are added before any screen is set up, because the setup below looks them up by
  // name. One that cannot be added is skipped here, and the lookups below test for null.
  for (const PanelInfo& info : kPanels) {
    UIPopup* popup = popups_.AddPopup(info.file, info.closeButton);
    if (!popup) continue;
    if (popups_.IsLevelMode()) popup->SetLevel(info.level);
    popup->SetBlocking(info.blocking);
    popup->SetBackKey(info.backKey);
  }

  if (UIPopup* popup = popups_.FindPopup(kSettingsPopup)) InitSettingsScreen(popup, true);
  if (UIPopup* popup = popups_.FindPopup(kProfilePopup)) InitProfileScreen(popup, true);
  if (UIPopup* popup = popups_.FindPopup(kCreateProfilePopup)) InitCreateProfileScreen(popup, true);
  if (UIPopup* popup = popups_.FindPopup(kLanguagePopup)) InitLanguageScreen(popup, true, false);

  const std::string title = GetTitleText();
  if (!title.empty() && GameApp::Current) GameApp::Current->GetWindowTitle(title);
}

// --- Settings screen -------------------------------------------------------------------------

void GameSettings::InitSettingsScreen(UIPopup* popup, bool bind) {
  // With bind false only the displayed values change, so the screen can be refreshed on each
  // opening while the handlers from Init stay in place.
  if (!popup) return;
  GameApp* app = GameApp::Current;
  GameRMS* store = GameRMS::Instance();

  SetCheckBox(popup->FindWidget("HintsOn"), true, HasFlag(GameRMS::SETTING_HINTS));
  SetCheckBox(popup->FindWidget("FULLSCREEN_ON"), true, app && app->IsFullScreen());

  if (UIWidget* box = popup->FindWidget("SYSTEMCURSOR_ON")) {
    // With no cursor set to choose from, the box is disabled and unticked, and the stored flag
    // stays as it is.
    if (AreCursorsForced()) {
      SetCheckBox(box, false, false);
    } else {
      const bool systemCursor = HasFlag(GameRMS::SETTING_SYSTEM_CURSOR);
      SetCheckBox(box, true, systemCursor);
      // The flag means "system cursor", the call takes the opposite. Refreshing the screen thus
      // also applies the stored choice to the live cursor.
      WindowCursor::Instance().SetCustomCursors(!systemCursor);
    }
  }

  if (UIWidget* box = popup->FindWidget("NOTIFICATION_ON")) {
    Achievements* achievements = app ? app->GetAchievements() : nullptr;
    // Disabling this box also hides it, because ShowsDisabledCheckBox makes an exception for its
    // name.
    if (!achievements || achievements->IsSuspended()) {
      SetCheckBox(box, false, false);
    } else {
      const bool notifications = HasFlag(GameRMS::SETTING_NOTIFICATIONS);
      SetCheckBox(box, true, notifications);
      achievements->SetNotifications(notifications);
    }
  }

  const bool audio = AudioAvailable();
  const GameRMS::HEADER* header = store ? &store->GetHeader() : nullptr;
  // The order must match kVolumeRows and VolumeChannel, since one index serves them all. Without a
  // store each row shows 0.
  const float volumes[] = {header ? header->musicVolume : 0.0f, header ? header->soundVolume : 0.0f,
                           header ? header->voiceVolume : 0.0f};
  for (int row = 0; row < kVolumeChannels; ++row) ShowVolume(popup, kVolumeRows[row], volumes[row], audio);

  if (UIWidget* gamma = popup->FindWidget("gamma_level")) {
    Graphics* graphics = Graphics::Instance();
    ui::UISliderBase* slider = AsSlider(gamma);
    const bool supported = graphics && graphics->GammaSupported();
    // The slider has one value for three channels and shows red; OnGammaSliderChanged writes the
    // same value to all three. Where gamma is unsupported the slider rests at 0.5 and is inactive.
    float red = 0.5f, green = 0.5f, blue = 0.5f;
    if (supported) graphics->GetGamma(&red, &green, &blue);
    if (slider) slider->SetValue(red);
    gamma->SetActive(supported);
  }

  if (UIWidget* credits = popup->FindWidget("Credits")) credits->SetVisible(ShowsCreditsButton());
  ShowLanguageButton(popup->FindWidget("Language"));

  if (bind) BindSettingsHandlers(popup);
}

// Takes a volume from 0 to 100 and shows it on a slider from 0 to 1, so 70 becomes 0.7. The box
// needs more than kAudibleVolume: exactly 5 is unticked, 5.5 is ticked. Without audio both widgets
// are disabled and the slider drops to 0, but the store is not touched.
void GameSettings::ShowVolume(UIPopup* popup, const char* name, float volume, bool audio) {
  const std::string base = name;
  SetCheckBox(popup->FindWidget(base + "1"), audio, volume > kAudibleVolume);
  UIWidget* widget = popup->FindWidget(base + "2");
  if (!widget) return;
  widget->SetActive(audio);
  if (ui::UISliderBase* slider = AsSlider(widget)) {
    slider->SetValue(audio ? volume * 0.01f : 0.0f);
    if (HidesDisabledSliders()) slider->SetHideDisabled(true);
  }
}

// Hiding and disabling are separate choices, and both matter only when there is at most one
// language. If neither is chosen, the button stays visible and active.
void GameSettings::ShowLanguageButton(UIWidget* button) {
  if (!button) return;
  const bool several = lang::LangManager::Instance().GetCount() > 1;
  button->SetVisible(!HidesLanguageButtonForOneLanguage() || several);
  button->SetActive(!DisablesLanguageButtonForOneLanguage() || several);
}

// The callbacks look their widget up again at click time instead of keeping its pointer. They do
// keep the popup pointer and this, so both must outlive the callbacks.
void GameSettings::BindSettingsHandlers(UIPopup* popup) {
  OnRelease(popup->FindWidget("HintsOn"), [this, popup] { OnHintsClicked(popup->FindWidget("HintsOn")); });
  OnRelease(popup->FindWidget("FULLSCREEN_ON"),
            [this, popup] { OnFullscreenClicked(popup->FindWidget("FULLSCREEN_ON")); });
  OnRelease(popup->FindWidget("SYSTEMCURSOR_ON"),
            [this, popup] { OnSystemCursorClicked(popup->FindWidget("SYSTEMCURSOR_ON")); });
  OnRelease(popup->FindWidget("NOTIFICATION_ON"),
            [this, popup] { OnNotificationClicked(popup->FindWidget("NOTIFICATION_ON")); });

  for (const VolumeChannel channel : {VolumeChannel::kMusic, VolumeChannel::kSound, VolumeChannel::kVoice}) {
    const std::string box = std::string(kVolumeRows[static_cast<int>(channel)]) + "1";
    OnRelease(popup->FindWidget(box), [this, popup, channel] { OnVolumeBoxClicked(popup, channel); });
  }

  // Returns the widget, or null if the panel lacks it, so the callers below can add further setup
  // only for a slider that exists.
  const auto bindSlider = [popup](const char* name, UIWidget::EventCallback change, UIWidget::EventCallback release) {
    UIWidget* slider = popup->FindWidget(name);
    if (!slider) return slider;
    slider->SetEventCallback(UIWidget::kEventSliderChange, std::move(change));
    slider->SetEventCallback(UIWidget::kEventLmbRelease, std::move(release));
    return slider;
  };
  audio::AudioManager& audioManager = audio::AudioManager::Instance();
  bindSlider(
      "Music_volume2", [this](int event, UIWidget* widget) { OnMusicSliderChanged(event, widget); },
      [this](int event, UIWidget* widget) { OnMusicSliderReleased(event, widget); });
  if (UIWidget* sound = bindSlider(
          "Sound_volume2", [this](int, UIWidget* widget) { OnSoundSliderChanged(widget); },
          [this](int event, UIWidget* widget) { PlaySoundTest(event, widget); })) {
    // Looked up once while binding; the slider handlers rely on this flag and do not ask the audio
    // manager again.
    soundTestAvailable_ = audioManager.HasSound("sound_test");
    // The test sound is feedback enough; a click on top of it would mask it.
    if (soundTestAvailable_) sound->SetDisableClickSound(true);
  }
  if (UIWidget* voice = bindSlider(
          "vo_volume2", [this](int event, UIWidget* widget) { OnVoiceSliderChanged(event, widget); },
          [this](int event, UIWidget* widget) { PlayVoiceTest(event, widget); })) {
    voiceTestAvailable_ = audioManager.HasSound("vo_test");
    if (voiceTestAvailable_) voice->SetDisableClickSound(true);
  }
  bindSlider(
      "gamma_level", [this](int event, UIWidget* widget) { OnGammaSliderChanged(event, widget); },
      [this](int event, UIWidget* widget) { OnGammaSliderReleased(event, widget); });

  if (popup->FindWidget("Credits")) popup->AttachTransition("Credits", "credits", nullptr);
  OnRelease(popup->FindWidget("Language"), [this] {
    // The language list is refreshed only if the popup really opened.
    if (popups_.ShowPopup(kLanguagePopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal)) {
      RefreshLanguages(true);
    }
  });
}

// A disabled box is never left ticked, whatever the caller passes in checked. A widget that is not
// a check box still gets its active and visible state.
void GameSettings::SetCheckBox(UIWidget* box, bool enabled, bool checked) {
  if (!box) return;
  auto* checkBox = dynamic_cast<ui::UICheckBox*>(box);
  box->SetActive(enabled);
  box->SetVisible(enabled || ShowsDisabledCheckBox(box));
  if (checkBox) checkBox->SetChecked(enabled && checked);
}

bool GameSettings::ShowsDisabledCheckBox(UIWidget* box) { return box->GetName() != "NOTIFICATION_ON"; }

bool GameSettings::AreCursorsForced() {
  const WindowCursor& cursors = WindowCursor::Instance();
  return !cursors.IsLoaded() || cursors.GetCount() == 0;
}

void GameSettings::OnHintsClicked(UIWidget* box) {
  ToggleFlag(GameRMS::SETTING_HINTS);
  SetCheckBox(box, true, HasFlag(GameRMS::SETTING_HINTS));
}

void GameSettings::OnFullscreenClicked(UIWidget* box) {
  // This test comes before any change, as ToggleDisplayMode does not repeat it. When it fails, the
  // box is set back to the mode the app is really in, with no notice to the player.
  if (CanChangeDisplayMode()) {
    ToggleDisplayMode(box, true);
    return;
  }
  GameApp* app = GameApp::Current;
  SetCheckBox(box, true, app && app->IsFullScreen());
}

void GameSettings::OnSystemCursorClicked(UIWidget* box) {
  // Leaves the stored flag alone while there is no choice, so the preference is still there once
  // cursors are available.
  if (AreCursorsForced()) return;
  ToggleFlag(GameRMS::SETTING_SYSTEM_CURSOR);
  const bool systemCursor = HasFlag(GameRMS::SETTING_SYSTEM_CURSOR);
  SetCheckBox(box, true, systemCursor);
  WindowCursor::Instance().SetCustomCursors(!systemCursor);
  // Called last, when the store, the box and the live cursor already agree.
  OnSystemCursorChanged(systemCursor);
}

void GameSettings::OnNotificationClicked(UIWidget* box) {
  Achievements* achievements = GameApp::CurrentAchievements();
  // Without achievements the click is dropped before the flag flips, so store and live state
  // cannot drift apart.
  if (!achievements) return;
  ToggleFlag(GameRMS::SETTING_NOTIFICATIONS);
  const bool notifications = HasFlag(GameRMS::SETTING_NOTIFICATIONS);
  achievements->SetNotifications(notifications);
  SetCheckBox(box, true, notifications);
}

// --- Volumes and gamma ------------------------------------------------------------------------

void GameSettings::OnMusicSliderChanged(int /*event*/, UIWidget* widget) {
  ui::UISliderBase* slider = AsSlider(widget);
  if (!slider || !AudioAvailable()) return;
  const float value = slider->GetValue();
  // The backend takes whole steps while the store below gets the exact position: a slider at 0.505
  // plays at 50 and is kept as about 50.5.
  Backend().SetMusicVolume(WholeVolume(value));
  // The store keeps the fraction: the slider shows the same place when the screen opens again.
  if (GameRMS* store = GameRMS::Instance()) store->SetMusicVolume(value * 100.0f);
}

void GameSettings::OnSoundSliderChanged(UIWidget* widget) {
  ui::UISliderBase* slider = AsSlider(widget);
  if (!slider || !AudioAvailable()) return;
  audio::Audio& backend = Backend();
  const int volume = WholeVolume(slider->GetValue());
  // Small drags within one whole step end here: 0.503 and 0.508 both give 50. This avoids
  // reapplying loop volumes and starting the test sound for no audible change.
  if (volume == static_cast<int>(backend.soundVolume)) return;
  backend.SetSoundVolume(volume);
  audio::AudioManager& manager = audio::AudioManager::Instance();
  // Has to follow SetSoundVolume, so that the loops pick up the new volume and not the old one.
  manager.ReapplyLoopVolumes();
  if (GameRMS* store = GameRMS::Instance()) store->GetHeader().soundVolume = ClampVolume(static_cast<float>(volume));
  // Dragging sends many changes; testing whether the sample is already playing keeps copies from
  // piling up.
  if (soundTestAvailable_ && !manager.IsSoundPlaying("sound_test")) manager.PlaySound("sound_test", false);
}

// Runs on release, so a click that leaves the volume unchanged, and is skipped by
// OnSoundSliderChanged, still gives a sample. One already started by the drag is left to finish.
void GameSettings::PlaySoundTest(int /*event*/, UIWidget* /*widget*/) {
  audio::AudioManager& manager = audio::AudioManager::Instance();
  if (AudioAvailable() && soundTestAvailable_ && !manager.IsSoundPlaying("sound_test")) {
    manager.PlaySound("sound_test", false);
  }
}

// Follows the same steps as the sound slider, except that no loops are reapplied and the sample
// goes through RunVoiceTest.
void GameSettings::OnVoiceSliderChanged(int /*event*/, UIWidget* widget) {
  ui::UISliderBase* slider = AsSlider(widget);
  if (!slider || !AudioAvailable()) return;
  audio::Audio& backend = Backend();
  const int volume = WholeVolume(slider->GetValue());
  if (volume == static_cast<int>(backend.voiceVolume)) return;
  backend.SetVoiceVolume(volume);
  if (GameRMS* store = GameRMS::Instance()) store->GetHeader().voiceVolume = ClampVolume(static_cast<float>(volume));
  if (voiceTestAvailable_ && !audio::AudioManager::Instance().IsSoundPlaying("vo_test")) RunVoiceTest(volume);
}

void GameSettings::PlayVoiceTest(int /*event*/, UIWidget* /*widget*/) {
  if (AudioAvailable() && voiceTestAvailable_ && !audio::AudioManager::Instance().IsSoundPlaying("vo_test")) {
    // Uses the backend's volume, which the change handler has already updated, so the slider need
    // not be read here.
    RunVoiceTest(static_cast<int>(Backend().voiceVolume));
  }
}

void GameSettings::RunVoiceTest(int volume) {
  // The test line is a sound event, played at once under the sound volume: lend it the voice
  // volume for that play.
  audio::Audio& backend = Backend();
  // Must be read before the next call overwrites it. With sound at 30 and voice at 80 the backend
  // goes to 80, plays the line, and returns to 30.
  const int soundVolume = static_cast<int>(backend.soundVolume);
  backend.SetSoundVolume(volume);
  audio::AudioManager::Instance().PlaySound("vo_test", true);
  backend.SetSoundVolume(soundVolume);
}

// Acts as a mute switch that remembers. From 70, the first click stores 70 in unmutedVolumes_ and
// applies 0; the second finds 0 and brings 70 back.
void GameSettings::OnVolumeBoxClicked(UIPopup* popup, VolumeChannel channel) {
  if (!AudioAvailable() || !GameRMS::Instance()) return;
  float& unmuted = unmutedVolumes_[static_cast<int>(channel)];
  const float volume = StoredVolume(channel);
  if (volume > kAudibleVolume) {
    unmuted = volume;
    ApplyVolume(channel, 0.0f);
  } else {
    // Only volumes above the threshold are ever remembered in this method, so a lower value means
    // there is nothing to restore. The channel's default is used then, for instance when the
    // player dragged the slider down to 3 and never muted by the box.
    ApplyVolume(channel, unmuted > kAudibleVolume ? unmuted : DefaultVolume(channel));
  }
  // Reads the store again so that the slider moves along with the box. Audio is known to be
  // available from the test at the top.
  ShowVolume(popup, kVolumeRows[static_cast<int>(channel)], StoredVolume(channel), true);
}

// Returns 0 without a store, which callers cannot tell from a muted channel; OnVolumeBoxClicked
// therefore tests for the store first.
float GameSettings::StoredVolume(VolumeChannel channel) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return 0.0f;
  const GameRMS::HEADER& header = store->GetHeader();
  switch (channel) {
    case VolumeChannel::kMusic:
      return header.musicVolume;
    case VolumeChannel::kSound:
      return header.soundVolume;
    case VolumeChannel::kVoice:
      return header.voiceVolume;
  }
  return 0.0f;
}

float GameSettings::DefaultVolume(VolumeChannel channel) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return 0.0f;
  switch (channel) {
    case VolumeChannel::kMusic:
      return store->GetDefaultMusicVolume();
    case VolumeChannel::kSound:
      return store->GetDefaultSoundVolume();
    case VolumeChannel::kVoice:
      return store->GetDefaultVoiceVolume();
  }
  return 0.0f;
}

// Sets backend and store together, so neither can be changed without the other. Without a store
// the backend is left alone too.
void GameSettings::ApplyVolume(VolumeChannel channel, float volume) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return;
  audio::Audio& backend = Backend();
  const float kept = ClampVolume(volume);
  // Truncates for the backend only: 70.6 plays at 70 and is stored as 70.6, so unmuting returns
  // the slider to its exact place.
  const int whole = static_cast<int>(kept);
  switch (channel) {
    case VolumeChannel::kMusic:
      backend.SetMusicVolume(whole);
      store->SetMusicVolume(kept);
      break;
    case VolumeChannel::kSound:
      backend.SetSoundVolume(whole);
      audio::AudioManager::Instance().ReapplyLoopVolumes();
      store->GetHeader().soundVolume = kept;
      break;
    case VolumeChannel::kVoice:
      backend.SetVoiceVolume(whole);
      store->GetHeader().voiceVolume = kept;
      break;
  }
}

// Takes effect during the drag and writes nothing to the store. The single slider value goes to
// all three channels, which removes any difference between them.
void GameSettings::OnGammaSliderChanged(int /*event*/, UIWidget* widget) {
  ui::UISliderBase* slider = AsSlider(widget);
  Graphics* graphics = Graphics::Instance();
  if (!slider || !graphics) return;
  const float value = slider->GetValue();
  graphics->SetGamma(value, value, value);
}

// --- Display mode ------------------------------------------------------------------------------

bool GameSettings::CanChangeDisplayMode() {
  // Each pointer is tested before the checks that use it, so keep the order when adding a
  // condition.
  GameApp* app = GameApp::Current;
  if (!app || app->IsQuitting()) return false;
  WindowHandler* window = app->GetWindowHandler();
  if (!window || !window->CanToggleFullscreen() || !window->IsActive()) return false;
  // Blocks only the way into full screen, and only if both forced sizes are set: 800 by 0 does not
  // block. Leaving full screen stays possible.
  if (!app->IsFullScreen() && window->GetForcedWidth() != 0 && window->GetForcedHeight() != 0) return false;
  if (app->IsInitialising()) return false;
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !graphics->IsDeviceUsable()) return false;
  if (graphics->HasResetIssues() || graphics->IsInitializing() || graphics->IsResetting()) return false;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // While a state change is pending, the answer of the current state would soon be out of date, so
  // the toggle is refused.
  if (flow.GetPendingState()) return false;
  gameflow::GameState* current = flow.GetCurrentState();
  // With no current state there is nobody to object, and the change is allowed.
  return !current || current->CanChangeDisplayMode();
}

// True lets ToggleDisplayMode skip the check that a window fits the screen. busy_ is set while
// ApplyFullscreenCheckBox runs; holding Ctrl has the same effect on a cheat profile.
bool GameSettings::IsBusyOrDeveloperCtrl() const {
  if (busy_) return true;
  GameRMS* store = GameRMS::Instance();
  return store && store->IsCheatProfile() && input::IsCtrlDown();
}

// Flips the current mode instead of reading the box, which is passed in only to be corrected on
// refusal. A null box is fine, as SetCheckBox ignores it.
void GameSettings::ToggleDisplayMode(UIWidget* checkBox, bool showNotices) {
  GameApp* app = GameApp::Current;
  WindowHandler* window = app ? app->GetWindowHandler() : nullptr;
  if (!window) return;
  int screenWidth = 0, screenHeight = 0, bits = 0;
  window->GetFullscreenMode(&screenWidth, &screenHeight, &bits);
  const bool allowed = app->AllowsFullscreen();

  if (app->IsFullScreen()) {
    // If the app does not allow full screen, the size check is skipped and the switch to a window
    // goes ahead even on a small screen.
    if (allowed && !IsBusyOrDeveloperCtrl()) {
      int frameWidth = 0, frameHeight = 0;
      window->GetFrameSize(&frameWidth, &frameHeight);
      // The frame counts as well as the content. A base size of 1024 by 768 with a frame of 16 by
      // 39 needs 1040 by 807, so a 1366 by 768 screen refuses it on height alone.
      if (window->GetBaseWidth() + frameWidth > screenWidth || window->GetBaseHeight() + frameHeight > screenHeight) {
        RefuseWindowed(checkBox, showNotices, screenWidth, screenHeight);
        return;
      }
    }
    SwitchDisplayMode();
    return;
  }

  Graphics* graphics = Graphics::Instance();
  // Entering full screen is refused only on a portrait desktop without large render targets. A
  // missing Graphics counts as having none.
  if ((graphics && graphics->AllowLargeRenderTargets()) || !window->IsPortraitDesktop()) {
    SwitchDisplayMode();
    return;
  }
  if (showNotices) {
    popups_.ShowPrompt(L"", L"PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT", L"OK", nullptr, PopupTiming::kAnimated,
                       PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
  }
  // The app is still windowed at this point, so the box and the store are set to match that.
  SetCheckBox(checkBox, true, false);
  if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(false);
}

// Expects the caller to have checked the app and its window, as ToggleDisplayMode does; neither is
// tested here.
void GameSettings::RefuseWindowed(UIWidget* checkBox, bool showNotices, int screenWidth, int screenHeight) {
  WindowHandler* window = GameApp::Current->GetWindowHandler();
  int frameWidth = 0, frameHeight = 0;
  window->GetFrameSize(&frameWidth, &frameHeight);
  LOG_WARNING(" Width = " << window->GetBaseWidth() << " X =  " << frameWidth << " Height = "
                          << window->GetBaseHeight() << " Y = " << frameHeight);
  LOG_WARNING(" ScreenWidth = " << screenWidth << " ScreenHeight = " << screenHeight);
  LOG_WARNING("Computer unable to support windowed mode, resolution too low! Changing to fullscreen");
  if (showNotices) {
    if (OffersWindowedChoice()) {
      // Yes calls ApplyFullscreenCheckBox, which toggles again with busy_ set, so the size check
      // that led here is skipped and the window is used anyway. No has no handler and leaves full
      // screen on. The callback keeps this, so the object must live until the popup is answered.
      popups_.ShowYesNo(
          L"RESOLUTION_TOO_SMALL_TXT", [this](int, UIWidget*) { ApplyFullscreenCheckBox(); }, nullptr,
          PopupTiming::kAnimated, L"YES_TXT", L"NO_TXT", PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
    } else {
      popups_.ShowPrompt(L"", L"RESOLUTION_TOO_SMALL_TXT", L"OK", nullptr, PopupTiming::kAnimated,
                         PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
    }
  }
  // Runs without waiting for the answer: the app is still in full screen, and box and store say so
  // until a Yes changes the mode.
  SetCheckBox(checkBox, true, true);
  if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(true);
}

void GameSettings::SwitchDisplayMode() {
  GameApp* app = GameApp::Current;
  // Works out the target before anything changes; after ApplyDisplayMode the same expression could
  // give the opposite. GameApp::Current must not be null.
  const bool fullScreen = !app->IsFullScreen();
  app->UpdateDrawOffsets(fullScreen);
  ApplyDisplayMode(fullScreen);
  if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(fullScreen);
  if (fullScreen) OnFullscreenEntered();
}

// Sets the window mode without touching the store or calling OnFullscreenEntered, so
// ReapplyDisplayMode can use it to set the present mode again.
void GameSettings::ApplyDisplayMode(bool fullScreen) {
  WindowHandler* window = GameApp::Current->GetWindowHandler();
  if (fullScreen) {
    window->SetFullscreen(window->GetWindowWidth(), window->GetWindowHeight());
  } else {
    window->SetWindowed(window->GetWindowWidth(), window->GetWindowHeight());
  }
  // Panels are aligned before the event goes out, so observers find the layout already adjusted to
  // the new mode.
  ui::UIManager::Instance().AlignPanels(nullptr, ui::PanelFilter::kAll);
  settingsEvent_.Notify(this);
}

void GameSettings::ReapplyDisplayMode() {
  GameApp* app = GameApp::Current;
  if (app && app->GetWindowHandler()) ApplyDisplayMode(app->IsFullScreen());
}

// Returns null if the popup, its panel or the box is missing, so callers need only one test.
ui::UIWidget* GameSettings::FindSettingsCheckBox(const std::string& name) const {
  UIPopup* popup = popups_.FindPopup(kSettingsPopup);
  UIWidget* panel = popup ? popup->GetPanel() : nullptr;
  return panel ? panel->FindCheckBox(name) : nullptr;
}

void GameSettings::ApplyFullscreenCheckBox() {
  UIWidget* box = FindSettingsCheckBox("FULLSCREEN_ON");
  // Without the box the mode is not changed at all, even though the switch itself could work
  // without it.
  if (!box) return;
  // The old value is put back instead of false, so a call made while busy_ is already set does not
  // clear it for the outer caller.
  const bool wasBusy = busy_;
  busy_ = true;
  // Notices are off, so an accepted question cannot lead to another popup.
  ToggleDisplayMode(box, false);
  busy_ = wasBusy;
}

// --- Opening the screens -----------------------------------------------------------------------

void GameSettings::ShowSettings() {
  UIPopup* popup = popups_.ShowPopup(kSettingsPopup, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  // Settings may have changed while the screen was closed, the display mode for example, so the
  // widgets are filled again. Passing false keeps the handlers that Init has bound.
  if (popup) InitSettingsScreen(popup, false);
}

void GameSettings::ConfirmQuit() {
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  // The window supplies the question; the fixed text key is used only when there is no app or no
  // window.
  const std::wstring question = window ? window->GetQuitText() : L"QUIT_YES_NO";
  popups_.ShowYesNo(
      question, [this](int, UIWidget*) { OnQuitConfirmed(); }, nullptr, PopupTiming::kAnimated, L"YES_TXT",
      L"NO_TXT", PopupLayer::kTopmost, PopupBlocking::kNonBlocking);
}

void GameSettings::OnQuitConfirmed() {
  // The answer arrives some time after the question was shown, so the app is tested again here.
  if (GameApp::Current) GameApp::Current->Quit();
}
