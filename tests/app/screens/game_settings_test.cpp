// The settings, language, profile-list and create-profile screens over a real save store.
#include "app/screens/game_settings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/shell/game_script.h"
#include "app/flow/game_state.h"
#include "app/flow/transition.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/strman.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/text/lang_manager.h"
#include "ui/sprite_set.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_slider.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::UIPopup;
using gameflow::UIPopupManager;
using ui::UIWidget;

// The children text is pasted in as it is, so it has to be valid Lua table elements already.
std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { " + children +
         " } }";
}

// The entry ends with a comma so that entries can simply be joined. The extra text lands inside
// the braces after Size and therefore has to begin with its own comma, as in ", Type = 'slider'".
std::string Child(const std::string& name, const std::string& extra = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }" + extra + " },";
}

std::string Children(const std::vector<std::string>& names, const std::string& extra = "") {
  std::string text;
  for (const std::string& name : names) text += Child(name, extra);
  return text;
}

// The application of the tests: its configuration and save store are made for real (the store
// in the temp folder); it has achievements unless told otherwise.
class SettingsApp : public FakeGameApp {
 public:
  explicit SettingsApp(FakeWindowHandler* handler) : FakeGameApp(handler) {}
  using GameApp::LoadConfig;
  // Both answers are read from the fields at each call, so a test can change them through app_.
  // What Start() already uses, such as withAchievements, has to be set before it.
  bool UsesAchievements() const override { return withAchievements; }
  bool AllowsFullscreen() const override { return allowsFullscreen; }

  bool withAchievements = true;
  bool allowsFullscreen = true;
};

// The seven panels, an application over a 1366 x 768 window on a 1920 x 1080 desktop, its save
// store in the temp folder, a popup manager in level mode without animations, and the settings
// initialised on them.
class SettingsTest : public WidgetTest {
 protected:
  // The panel files and the configuration text are put in place here, but nothing is loaded yet.
  // Start() is a separate step so that a test can still change the application, the graphics or
  // the files first.
  SettingsTest() {
    dir_.Write("ui/settings.ui",
               Panel("Settings", Children({"HintsOn", "FULLSCREEN_ON", "SYSTEMCURSOR_ON", "NOTIFICATION_ON",
                                           "Music_volume1", "Sound_volume1", "vo_volume1"},
                                          ", Type = 'checkbox'") +
                                     Children({"Music_volume2", "Sound_volume2", "vo_volume2", "gamma_level"},
                                              ", Type = 'slider'") +
                                     Children({"Credits", "Language", "Resume"})));
    dir_.Write("ui/language.ui", Panel("language", Children({"language_1", "flag_1", "language_2", "flag_2",
                                                             "OkBtn", "arrowup", "arrowdown"})));
    dir_.Write("ui/profile.ui", Panel("Profile", Children({"ProfileEntry1", "ProfileEntry2", "ProfileEntry3",
                                                           "arrowup", "arrowdown", "OkBtn", "NewProfile",
                                                           "DeleteProfile"})));
    dir_.Write("ui/createprofile.ui",
               Panel("CreateProfile", Children({"NAME", "LOC"}, ", CanEdit = true") +
                                          Children({"OKWidget", "CancelButton"})));
    dir_.Write("ui/prompt.ui", Panel("Prompt", Children({"namebox", "messagebox", "btn_ok"})));
    dir_.Write("ui/yesno.ui", Panel("YesNo", Children({"YesWidget", "NoWidget", "YesNoText"})));
    dir_.Write("ui/pause.ui", Panel("pause", ""));
    app::ResetRunState();

    // The handler is passed on to the application, and handler_ is kept to steer it. A test that
    // replaces app_ has to replace handler_ along with it.
    handler_ = new FakeWindowHandler(1366, 768, 1920, 1080);
    handler_->userFolder = dir_.Path() + "/";
    app_ = std::make_unique<SettingsApp>(handler_);
    app_->textConfig["CheatProfileName"] = "dev_";
    gameflow::UIPopupManager::SetLevelMode(true);
  }
  // The settings work on popups_ and on the application, so they go first, then the popups are
  // hidden and the application is destroyed. Level mode, run state and SDL's key modifiers are
  // process-wide; a Ctrl left down would change what deleting a profile does in the next test.
  ~SettingsTest() override {
    gameflow::UIPopupManager::SetLevelMode(false);
    settings_.reset();
    popups_.HideAll(gameflow::PopupTiming::kImmediate, nullptr);
    app_.reset();
    app::ResetRunState();
    SDL_SetModState(KMOD_NONE);
  }

  // Loads the configuration (the store, the achievements) and initialises the settings.
  void Start() {
    // The load makes the save store and the achievements, which the settings read while they
    // initialise. Swapping these steps would leave Init() without them.
    app_->LoadConfig("config.ini");
    settings_ = std::make_unique<GameSettings>(popups_);
    settings_->Init();
  }

  // The store exists once the configuration is loaded, so this may be used after Start() and not
  // before.
  GameRMS& Store() { return *app_->GetGameRMS(); }
  UIPopup* Popup(const char* name) { return popups_.FindPopup(name); }
  UIWidget* Widget(const char* popup, const std::string& name) { return Popup(popup)->FindWidget(name); }
  // Sends the release event straight to the widget, with no mouse position or hit test, so it
  // reaches hidden and inactive widgets too. The helper itself sets no tick. Its assertion ends
  // the helper alone, and the calling test runs on.
  static void Click(UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    widget->FireEvent(UIWidget::kEventLmbRelease);
  }
  // Showing and hiding are requests that the popup manager carries out in its update, so a
  // zero-length update runs first. Direct IsVisible() checks after this call rely on that same
  // update.
  bool Shown(const char* name) {
    popups_.Update(0.0f);
    return Popup(name)->IsVisible();
  }
  // The cast is not checked: the widget has to be one that the panel declares with Type =
  // 'checkbox'.
  static bool Checked(UIWidget* widget) { return static_cast<ui::UICheckBox*>(widget)->IsChecked(); }
  void AddProfiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) ASSERT_TRUE(Store().AddProfile(name, "english", ""));
  }
  // Entry names count from 1 while profile indices count from 0, so with the list at its top
  // ProfileEntry1 shows profile 0.
  std::vector<std::string> EntryTexts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 3; ++i) texts.push_back(Widget("Profile", "ProfileEntry" + std::to_string(i))->GetText());
    return texts;
  }
  std::vector<std::string> ProfileNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Store().GetProfileCount(); ++i) names.push_back(Store().GetProfileName(i));
    return names;
  }

  // Written by the game states a test adds to the process's game flow.
  FlowTrace trace_;
  FakeWindowHandler* handler_;
  std::unique_ptr<SettingsApp> app_;
  UIPopupManager popups_{&noAnimations_};
  gameflow::UIPopupAnimations noAnimations_{"infos/none.lua"};
  std::unique_ptr<GameSettings> settings_;
  LogCapture log_;
};

// --- Panels ------------------------------------------------------------------------------------

TEST_F(SettingsTest, InitRegistersTheSevenPanelsWithLevelsFlagsAndCloseButtons) {
  Start();
  struct Expected {
    const char* name;
    const char* close;
    int level;
    bool blocking;
    bool backKey;
  };
  // The level decides what may be open together. Prompt, at level 2, can stand over the profile
  // list at level 1 without closing it, as the test with seven profiles shows.
  const Expected table[] = {
      {"Settings", "Resume", 1, true, true},    {"language", "", 1, true, true},
      {"Profile", "", 1, true, true},           {"CreateProfile", "", 2, true, false},
      {"Prompt", "btn_ok", 2, false, false},    {"YesNo", "", 2, false, false},
      {"pause", "", 0, true, true},
  };
  for (const Expected& expected : table) {
    UIPopup* popup = Popup(expected.name);
    ASSERT_NE(popup, nullptr) << expected.name;
    EXPECT_EQ(popup->GetCloseWidgetName(), expected.close) << expected.name;
    EXPECT_EQ(popup->GetLevel(), expected.level) << expected.name;
    EXPECT_EQ(popup->IsBlocking(), expected.blocking) << expected.name;
    EXPECT_EQ(popup->GetBackKeyCloses(), expected.backKey) << expected.name;
  }
  // The widgets are bound: their releases and the sliders' changes reach the settings.
  for (const char* name : {"HintsOn", "FULLSCREEN_ON", "Language", "Sound_volume2", "gamma_level"}) {
    EXPECT_TRUE(Widget("Settings", name)->HasEventCallback(UIWidget::kEventLmbRelease)) << name;
  }
  EXPECT_TRUE(Widget("Settings", "Music_volume2")->HasEventCallback(UIWidget::kEventSliderChange));
  for (const char* name : {"ProfileEntry1", "arrowdown", "OkBtn", "NewProfile", "DeleteProfile"}) {
    EXPECT_TRUE(Widget("Profile", name)->HasEventCallback(UIWidget::kEventLmbRelease)) << name;
  }
  // Enter in the name box confirms the panel just as its OK button does.
  EXPECT_TRUE(Widget("CreateProfile", "NAME")->HasEventCallback(UIWidget::kEventTextEnter));
  EXPECT_TRUE(Widget("language", "flag_1")->HasEventCallback(UIWidget::kEventLmbRelease));
  // The page sizes follow from the numbered widgets in the panels: three ProfileEntry widgets, and
  // two pairs of language and flag.
  EXPECT_EQ(settings_->GetProfilePageSize(), 3);
  EXPECT_EQ(settings_->GetLanguagePageSize(), 2);
}

TEST_F(SettingsTest, TheBackKeyClosesTheSettingsButNotTheCreateProfilePanel) {
  Start();
  settings_->ShowSettings();
  ASSERT_TRUE(Shown("Settings"));
  popups_.HandleBack();
  EXPECT_FALSE(Shown("Settings"));

  settings_->ShowProfiles();  // no profile yet: the create-profile panel
  ASSERT_TRUE(Shown("CreateProfile"));
  // CreateProfile is registered with its back-key flag off, so the same call that closed the
  // settings leaves it open.
  popups_.HandleBack();
  EXPECT_TRUE(Shown("CreateProfile"));
}

// --- Settings widgets ------------------------------------------------------------------------------

TEST_F(SettingsTest, CheckBoxesFollowTheSettingsBits) {
  Start();
  const uint32_t cases[] = {0u, GameRMS::SETTING_HINTS, GameRMS::SETTING_NOTIFICATIONS,
                            GameRMS::SETTING_HINTS | GameRMS::SETTING_NOTIFICATIONS};
  for (uint32_t flags : cases) {
    Store().GetHeader().flags = flags;
    settings_->ShowSettings();
    popups_.Update(0.0f);
    // From the second case on the panel is already visible, so the widgets are filled again
    // directly instead of relying on the show request to do it.
    settings_->InitSettingsScreen(Popup("Settings"), false);
    EXPECT_EQ(Checked(Widget("Settings", "HintsOn")), (flags & GameRMS::SETTING_HINTS) != 0) << flags;
    EXPECT_EQ(Checked(Widget("Settings", "NOTIFICATION_ON")), (flags & GameRMS::SETTING_NOTIFICATIONS) != 0)
        << flags;
    // The notification bit is passed on to the achievements as well, so the store and the
    // achievements cannot disagree after the screen is filled.
    EXPECT_EQ(app_->GetAchievements()->GetNotifications(), (flags & GameRMS::SETTING_NOTIFICATIONS) != 0);
  }
  // The boxes still show both ticks from the last case while the store now holds 0. The click must
  // therefore flip the stored bit and then set the box from it; taking the tick as the wish would
  // go wrong here.
  Store().GetHeader().flags = 0;
  Click(Widget("Settings", "HintsOn"));
  EXPECT_EQ(Store().GetHeader().flags, GameRMS::SETTING_HINTS);
  EXPECT_TRUE(Checked(Widget("Settings", "HintsOn")));
  Click(Widget("Settings", "NOTIFICATION_ON"));
  EXPECT_EQ(Store().GetHeader().flags, GameRMS::SETTING_HINTS | GameRMS::SETTING_NOTIFICATIONS);
  EXPECT_TRUE(app_->GetAchievements()->GetNotifications());
  // Clearing one bit must leave the other alone: the value goes from both bits to notifications
  // alone.
  Click(Widget("Settings", "HintsOn"));
  EXPECT_EQ(Store().GetHeader().flags, GameRMS::SETTING_NOTIFICATIONS);
}

TEST_F(SettingsTest, NotificationBoxDisappearsWithoutAchievementsWhileOtherDisabledBoxesStayGreyed) {
  // This has to be set before Start(), where the achievements are made.
  app_->withAchievements = false;
  Start();
  UIWidget* notification = Widget("Settings", "NOTIFICATION_ON");
  EXPECT_FALSE(notification->IsVisible());
  EXPECT_FALSE(notification->IsActive());
  // No game cursors were loaded: the system cursor is forced, its box greyed but shown.
  UIWidget* cursor = Widget("Settings", "SYSTEMCURSOR_ON");
  EXPECT_TRUE(cursor->IsVisible());
  EXPECT_FALSE(cursor->IsActive());
  EXPECT_FALSE(Checked(cursor));
  // Without audio the volume boxes are greyed and the sliders inactive.
  EXPECT_TRUE(Widget("Settings", "Music_volume1")->IsVisible());
  EXPECT_FALSE(Widget("Settings", "Music_volume1")->IsActive());
  EXPECT_FALSE(Widget("Settings", "Sound_volume2")->IsActive());

  const uint32_t flags = Store().GetHeader().flags;
  // The event reaches the handler even though the widget is hidden, so the handler itself has to
  // leave the bit alone when there are no achievements.
  Click(notification);
  EXPECT_EQ(Store().GetHeader().flags, flags);
}

TEST_F(SettingsTest, SuspendedAchievementsHideTheNotificationBox) {
  Start();
  // Suspending does not touch the widgets by itself. The box follows when the screen is filled
  // again, and it has to come back the same way, so both directions are checked.
  app_->GetAchievements()->SetSuspended(true);
  settings_->InitSettingsScreen(Popup("Settings"), false);
  EXPECT_FALSE(Widget("Settings", "NOTIFICATION_ON")->IsVisible());
  app_->GetAchievements()->SetSuspended(false);
  settings_->InitSettingsScreen(Popup("Settings"), false);
  EXPECT_TRUE(Widget("Settings", "NOTIFICATION_ON")->IsVisible());
}

TEST_F(SettingsTest, GammaSliderShowsAndSetsTheRenderersGammaWhenSupported) {
  graphics_.gammaSupported = true;
  // Set before Start(), so that the slider's first value can be compared with something other than
  // its resting value of 0.5.
  graphics_.SetGamma(0.3f, 0.3f, 0.3f);
  Start();
  auto* slider = static_cast<ui::UISliderBase*>(Widget("Settings", "gamma_level"));
  EXPECT_TRUE(slider->IsActive());
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f);
  // Setting the value does not stand for a drag on its own; the change event after it is what
  // makes the settings pass the value to the renderer.
  slider->SetValue(0.8f);
  slider->FireEvent(UIWidget::kEventSliderChange);
  float red, green, blue;
  graphics_.GetGamma(&red, &green, &blue);
  EXPECT_FLOAT_EQ(red, 0.8f);
  EXPECT_FLOAT_EQ(blue, 0.8f);

  // Without support the slider rests in the middle at 0.5, although 0.8 was the last gamma set.
  graphics_.gammaSupported = false;
  settings_->InitSettingsScreen(Popup("Settings"), false);
  EXPECT_FALSE(slider->IsActive());
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
}

// --- Volumes ---------------------------------------------------------------------------------------

// The audio manager started on the dummy device with the test sounds as events, and a bank that
// records the sounds played with the sound volume at the time.
class SettingsAudioTest : public SettingsTest {
 protected:
  // The base constructor has already made the application. The audio is brought up here, ahead of
  // Start(), so that the settings find a working back end and both test sounds when they
  // initialise.
  SettingsAudioTest() {
    audiotest::ResetBackend();
    auto provider = std::make_unique<FakeAudioProvider>();
    provider->events = {"sound_test", "vo_test"};
    // From here on the manager deletes the provider, which is why the unique pointer gives it up.
    manager_.Init(provider.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {});
    // The back end owns the bank; bank_ is a plain pointer for reading what was played and must
    // not be deleted or used once the back end is reset.
    backend.soundBank.reset(bank_);
  }
  // The manager is released while its back end is still there. Audio is then marked unavailable,
  // because the other settings tests expect greyed volume boxes.
  ~SettingsAudioTest() override {
    manager_.Release();
    audiotest::ResetBackend();
    audio::BassAudio::Instance().available = false;
  }

  ui::UISliderBase* Slider(const char* name) { return static_cast<ui::UISliderBase*>(Widget("Settings", name)); }
  // Sliders run from 0 to 1 and volumes from 0 to 100, so a drag to 0.4 means a volume of 40.
  void Drag(const char* name, float value) {
    Slider(name)->SetValue(value);
    Slider(name)->FireEvent(UIWidget::kEventSliderChange);
  }
  audio::BassAudio& Backend() { return audio::BassAudio::Instance(); }

  FakeAudioHost host_;
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
  FakeAudioSet* bank_;
};

TEST_F(SettingsAudioTest, SlidersShowTheStoredVolumesAndTheTestsAreFound) {
  Start();
  // The volumes are written after Start(), since the load would have its own say about the header,
  // and the screen is then filled again to pick them up.
  Store().GetHeader().musicVolume = 40.0f;
  Store().GetHeader().soundVolume = 4.0f;
  settings_->InitSettingsScreen(Popup("Settings"), false);
  EXPECT_FLOAT_EQ(Slider("Music_volume2")->GetValue(), 0.4f);
  EXPECT_TRUE(Checked(Widget("Settings", "Music_volume1")));
  EXPECT_FALSE(Checked(Widget("Settings", "Sound_volume1")));  // 4 is not above 5
  EXPECT_TRUE(settings_->IsSoundTestAvailable());
  EXPECT_TRUE(settings_->IsVoiceTestAvailable());
  // The sound slider plays a test sound of its own, and a click sound would mix with it.
  EXPECT_TRUE(Slider("Sound_volume2")->GetDisableClickSound());
}

// Each volume row's box mutes its channel in the back end and the store; ticked again, the
// channel comes back at the volume it had, or at the store's default when it was muted before.
TEST_F(SettingsAudioTest, EachVolumeBoxMutesItsChannelAndBringsItBack) {
  Start();
  // Pointers to members let one loop check all three channels. In an expression such as
  // GetHeader().*row.stored, row.stored is evaluated first and then picks the field of the header.
  const struct {
    const char* box;
    const char* slider;
    float audio::Audio::*backend;
    float GameRMS::HEADER::*stored;
  } rows[] = {
      {"Music_volume1", "Music_volume2", &audio::Audio::musicVolume, &GameRMS::HEADER::musicVolume},
      {"Sound_volume1", "Sound_volume2", &audio::Audio::soundVolume, &GameRMS::HEADER::soundVolume},
      {"vo_volume1", "vo_volume2", &audio::Audio::voiceVolume, &GameRMS::HEADER::voiceVolume},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.box);
    // Muted when the screen opened, the tick brings the store's default volume.
    Store().GetHeader().*row.stored = 0.0f;
    settings_->InitSettingsScreen(Popup("Settings"), false);
    ASSERT_FALSE(Checked(Widget("Settings", row.box)));
    Click(Widget("Settings", row.box));
    EXPECT_TRUE(Checked(Widget("Settings", row.box)));
    // The store's default music volume is the expected value for all three channels, not just for
    // music.
    EXPECT_EQ(Store().GetHeader().*row.stored, Store().GetDefaultMusicVolume());
    EXPECT_EQ(Backend().*row.backend, Store().GetDefaultMusicVolume());

    // This gives the channel a volume of its own, 40, so that the return below can be told apart
    // from the default. The sequence is 40, then 0 when muted, then 40 again.
    Drag(row.slider, 0.4f);
    ASSERT_EQ(Backend().*row.backend, 40.0f);
    Click(Widget("Settings", row.box));
    EXPECT_FALSE(Checked(Widget("Settings", row.box)));
    EXPECT_EQ(Backend().*row.backend, 0.0f);
    EXPECT_EQ(Store().GetHeader().*row.stored, 0.0f);
    // Muting also pulls the slider to zero, so the row does not show a volume that is not heard.
    EXPECT_FLOAT_EQ(Slider(row.slider)->GetValue(), 0.0f);
    Click(Widget("Settings", row.box));
    EXPECT_TRUE(Checked(Widget("Settings", row.box)));
    EXPECT_EQ(Backend().*row.backend, 40.0f) << "back at the volume it had";
    EXPECT_EQ(Store().GetHeader().*row.stored, 40.0f);
    EXPECT_FLOAT_EQ(Slider(row.slider)->GetValue(), 0.4f);
  }
}

TEST_F(SettingsAudioTest, SoundVolumeChangesOnlyWhenTheWholeNumberChanges) {
  Start();
  // 0.753 is 75.3 on the volume scale and is cut to 75 for both the back end and the store.
  Drag("Sound_volume2", 0.753f);
  ASSERT_EQ(Backend().soundVolume, 75.0f);
  EXPECT_EQ(Store().GetHeader().soundVolume, 75.0f);
  // The sound test is queued, so the manager has to process its events before the bank sees it.
  manager_.ProcessSoundEvents();
  ASSERT_EQ(bank_->Played(), std::vector<std::string>{"sound_test"});

  Store().GetHeader().soundVolume = 12.0f;  // a change would overwrite it
  // The first test sound is stopped, so that the count below stays at 1 because nothing was
  // started and not because the sound was still playing.
  manager_.StopSound("sound_test");
  // 0.758 gives 75.8, which is 75 again as a whole number. The slider moved but the volume did
  // not, so neither the store is written nor the sound played.
  Drag("Sound_volume2", 0.758f);
  manager_.ProcessSoundEvents();
  EXPECT_EQ(Backend().soundVolume, 75.0f);
  EXPECT_EQ(Store().GetHeader().soundVolume, 12.0f);
  EXPECT_EQ(bank_->Played().size(), 1u);
}

TEST_F(SettingsAudioTest, MusicStoresTheFractionAndTheBackEndTheWholeNumber) {
  Start();
  // 75.8 reaches the back end as 75 but is stored with its fraction, unlike the sound volume,
  // which is cut in both places.
  Drag("Music_volume2", 0.758f);
  EXPECT_EQ(Backend().musicVolume, 75.0f);
  EXPECT_NEAR(Store().GetHeader().musicVolume, 75.8f, 1e-4f);
  manager_.ProcessSoundEvents();
  // The queue is processed first, so an empty list shows that dragging the music slider asks for
  // no test sound.
  EXPECT_TRUE(bank_->Played().empty());
}

TEST_F(SettingsAudioTest, TheVoiceTestPlaysAtTheVoiceVolumeAndPutsTheSoundVolumeBack) {
  Start();
  // The sound volume starts well away from the voice volume, so that both the temporary change and
  // the way back can be seen.
  Backend().soundVolume = 90.0f;
  Drag("vo_volume2", 0.3f);
  EXPECT_EQ(Backend().voiceVolume, 30.0f);
  EXPECT_EQ(Store().GetHeader().voiceVolume, 30.0f);
  // The voice test has been played by the time the drag returns, with no event processing in
  // between. It has to be: it borrows the sound volume, sets it to 30 and puts 90 back, and a
  // delayed start would play at 90.
  ASSERT_EQ(bank_->Played(), std::vector<std::string>{"vo_test"});
  EXPECT_EQ(bank_->PlayedAtSoundVolume(), std::vector<float>{30.0f});
  EXPECT_EQ(Backend().soundVolume, 90.0f);

  // The release plays it again at the back end's voice volume once it has stopped.
  manager_.StopSound("vo_test");
  Click(Slider("vo_volume2"));
  ASSERT_EQ(bank_->Played().size(), 2u);
  EXPECT_EQ(bank_->PlayedAtSoundVolume()[1], 30.0f);
  EXPECT_EQ(Backend().soundVolume, 90.0f);
}

// --- Display mode ------------------------------------------------------------------------------------

// A state that may refuse the display switch.
class RefusingState : public FakeGameState {
 public:
  explicit RefusingState(FlowTrace* trace) : FakeGameState(trace) {}
  bool CanChangeDisplayMode() override { return allows; }
  bool allows = false;
};

TEST_F(SettingsTest, DisplayModeMayChangeOnlyWhenEveryConditionHolds) {
  Start();
  // The check must pass before anything is broken, otherwise the refusals below would prove
  // nothing.
  ASSERT_TRUE(settings_->CanChangeDisplayMode());
  struct Case {
    const char* what;
    std::function<void()> break_;
    std::function<void()> mend;
  };
  // Each case breaks one condition and can undo it. The second argument of SetActive is the
  // minimised flag, so the second case is a window that is active and minimised at once.
  const std::vector<Case> cases = {
      {"inactive window", [&] { handler_->SetActive(false, false); }, [&] { handler_->SetActive(true, false); }},
      {"minimised window", [&] { handler_->SetActive(true, true); }, [&] { handler_->SetActive(true, false); }},
      {"forced window size", [&] { handler_->SetForcedSize(800, 600); }, [&] { handler_->SetForcedSize(0, 0); }},
      {"device unusable", [&] { graphics_.deviceUsable = false; }, [&] { graphics_.deviceUsable = true; }},
      {"reset failing", [&] { graphics_.resetFailing = true; }, [&] { graphics_.resetFailing = false; }},
      {"setting up window", [&] { graphics_.settingUpWindow = true; }, [&] { graphics_.settingUpWindow = false; }},
      {"resetting device", [&] { graphics_.resettingDevice = true; }, [&] { graphics_.resettingDevice = false; }},
  };
  for (const Case& c : cases) {
    c.break_();
    EXPECT_FALSE(settings_->CanChangeDisplayMode()) << c.what;
    // Mending and asking again shows that this one condition caused the refusal and that nothing
    // is carried into the next case.
    c.mend();
    EXPECT_TRUE(settings_->CanChangeDisplayMode()) << c.what;
  }
  // Only one forced side does not count.
  handler_->SetForcedSize(800, 0);
  EXPECT_TRUE(settings_->CanChangeDisplayMode());
  // In full screen the forced size does not matter.
  handler_->SetForcedSize(800, 600);
  // This puts the application in full screen without going through the window handler.
  app_->UpdateDrawOffsets(true);
  EXPECT_TRUE(settings_->CanChangeDisplayMode());
  app_->UpdateDrawOffsets(false);
  handler_->SetForcedSize(0, 0);

  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The flow owns the state after AddState; the cast gives back the test's own type so that its
  // answer can be changed later.
  auto* state = static_cast<RefusingState*>(flow.AddState("refusing", std::make_unique<RefusingState>(&trace_)));
  flow.EnterState(state);
  EXPECT_FALSE(settings_->CanChangeDisplayMode()) << "state refuses";
  state->allows = true;
  EXPECT_TRUE(settings_->CanChangeDisplayMode());
  // The current state still allows the switch at this point, so the refusal comes from the pending
  // change alone.
  flow.GoToState("refusing", 5.0f);
  EXPECT_FALSE(settings_->CanChangeDisplayMode()) << "pending state";
}

TEST_F(SettingsTest, NoApplicationOrAQuittingOneMayNotChangeTheDisplayMode) {
  Start();
  // An application whose window is gone counts as quitting.
  handler_->DestroyAppWindow();
  EXPECT_FALSE(settings_->CanChangeDisplayMode());
  // The current application is a process-wide pointer. It is saved and put back so that the
  // fixture's cleanup still finds it.
  GameApp* app = GameApp::Current;
  GameApp::Current = nullptr;
  EXPECT_FALSE(settings_->CanChangeDisplayMode());
  GameApp::Current = app;
}

TEST_F(SettingsTest, TheFullscreenBoxSwitchesBothWaysAndNotifiesTheSettingsEvent) {
  Start();
  int notified = 0;
  // The listener is the address of the counter, handed back to a lambda without captures, so each
  // notification adds one.
  settings_->GetSettingsEvent().SetListener(
      &notified, [](GameSettings*, void* listener, void*) { ++*static_cast<int*>(listener); }, nullptr);
  Click(Widget("Settings", "FULLSCREEN_ON"));
  EXPECT_TRUE(app_->IsFullScreen());
  EXPECT_TRUE(Store().IsFullscreen());
  // The handler's record shows that the window itself was switched, not just the application's
  // flag and the stored setting.
  EXPECT_EQ(handler_->calls.back(), "full screen");
  Click(Widget("Settings", "FULLSCREEN_ON"));
  EXPECT_FALSE(app_->IsFullScreen());
  EXPECT_FALSE(Store().IsFullscreen());
  EXPECT_EQ(handler_->calls.back(), "windowed");
  // One notification for each completed switch, the way there and the way back.
  EXPECT_EQ(notified, 2);

  // When the switch may not happen now the box shows the current mode again.
  graphics_.deviceUsable = false;
  auto* box = static_cast<ui::UICheckBox*>(Widget("Settings", "FULLSCREEN_ON"));
  // Sets the tick a player would see in the middle of a click. The refused switch has to take it
  // back, or the box would claim full screen while the game stays windowed.
  box->SetChecked(true);
  Click(box);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_FALSE(app_->IsFullScreen());
}

TEST_F(SettingsTest, WindowedModeIsRefusedWhenTheScreenCannotHoldTheWindow) {
  // The old application is destroyed before the new one is made, so two of them never exist at
  // once.
  app_.reset();  // replaced by one on a 1280 x 720 screen
  handler_ = new FakeWindowHandler(1366, 768, 1280, 720);
  handler_->userFolder = dir_.Path() + "/";
  // The frame comes on top of the window's 1366 x 768. Both sides are already larger than the 1280
  // x 720 screen, and the warnings below report the 8 and the 30.
  handler_->frameWidth = 8;
  handler_->frameHeight = 30;
  app_ = std::make_unique<SettingsApp>(handler_);
  Start();
  app_->UpdateDrawOffsets(true);
  // Earlier calls are forgotten, so the empty list after the click means that the window was never
  // touched.
  handler_->calls.clear();
  auto* box = static_cast<ui::UICheckBox*>(Widget("Settings", "FULLSCREEN_ON"));
  box->SetChecked(false);  // the player's click unchecked it

  // What Start() logged is cleared, so that the counts below cover the click alone.
  log_.Clear();
  Click(box);
  EXPECT_TRUE(app_->IsFullScreen());
  EXPECT_TRUE(handler_->calls.empty());
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(Store().IsFullscreen());
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "game_settings", " Width = 1366 X =  8 Height = 768 Y = 30"));
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "game_settings", " ScreenWidth = 1280 ScreenHeight = 720"));
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "game_settings",
                              "Computer unable to support windowed mode, resolution too low! Changing to fullscreen"));
  // This folder has no string table: the prompt's key is told as missing, once.
  EXPECT_EQ(log_.Count(MSG_WARNING, "No text for the string key RESOLUTION_TOO_SMALL_TXT"), 1);
  // The three warnings about the size and the one about the missing key make four; a repeated or
  // extra warning would fail here.
  EXPECT_EQ(log_.Count(MSG_WARNING, ""), 4);
  ASSERT_TRUE(Shown("Prompt"));
  // A key without a text is shown as the key itself, which is why the tests without a string table
  // compare with key names.
  EXPECT_EQ(Widget("Prompt", "messagebox")->GetText(), "RESOLUTION_TOO_SMALL_TXT");

  // The window's own key (busy) and a developer holding Ctrl switch anyway.
  settings_->ApplyFullscreenCheckBox();
  EXPECT_FALSE(app_->IsFullScreen());
}

TEST_F(SettingsTest, FullScreenIsRefusedOnAPortraitDesktopUnlessLargeTargetsServeIt) {
  Start();
  // Start() ran on a landscape desktop; the orientation is looked at when the box is clicked, so
  // changing it now is enough.
  handler_->SetPortrait(true);
  auto* box = static_cast<ui::UICheckBox*>(Widget("Settings", "FULLSCREEN_ON"));
  box->SetChecked(true);
  Click(box);
  EXPECT_FALSE(app_->IsFullScreen());
  // Box, mode and store must agree again after the refusal, otherwise the next start would open in
  // the refused mode.
  EXPECT_FALSE(box->IsChecked());
  EXPECT_FALSE(Store().IsFullscreen());
  ASSERT_TRUE(Shown("Prompt"));
  EXPECT_EQ(Widget("Prompt", "messagebox")->GetText(), "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT");

  graphics_.largeRenderTargets = true;
  // The box was left unticked by the refusal and is not ticked by hand here. The click still leads
  // to full screen, so the switch goes by the current mode.
  Click(box);
  EXPECT_TRUE(app_->IsFullScreen());
}

// --- Profiles -------------------------------------------------------------------------------------------

TEST_F(SettingsTest, FiveProfilesOnThreeEntriesPageToTheCurrentOne) {
  Start();
  AddProfiles({"ann", "bob", "cid", "dee", "eve"});
  Store().SelectProfile(4);
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("Profile"));
  // The page moves just far enough to show the current profile in its last entry: 4 - 3 + 1 = 2.
  // That is also the last possible start, as 5 profiles minus 3 entries is 2.
  EXPECT_EQ(settings_->GetFirstProfile(), 2);
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"cid", "dee", "eve"}));
  // ProfileEntry3 shows profile 2 + 2 = 4, the current one, in white. The others are grey.
  EXPECT_EQ(Widget("Profile", "ProfileEntry3")->GetTextBox().GetColour(), 0xFFFFFFFFu);
  EXPECT_EQ(Widget("Profile", "ProfileEntry1")->GetTextBox().GetColour(), 0xFF808080u);

  // The list is already at its last start, so the arrow must not scroll into empty entries.
  Click(Widget("Profile", "arrowdown"));
  EXPECT_EQ(settings_->GetFirstProfile(), 2);
  Click(Widget("Profile", "arrowup"));
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"bob", "cid", "dee"}));

  // A click on an entry selects its profile and moves the highlight.
  Click(Widget("Profile", "ProfileEntry1"));
  // The first shown profile is now 1, so the first entry selects profile 1 + 0, not profile 0.
  EXPECT_EQ(Store().GetCurrentProfileIndex(), 1);
  EXPECT_EQ(Widget("Profile", "ProfileEntry1")->GetTextBox().GetColour(), 0xFFFFFFFFu);
}

TEST_F(SettingsTest, DeletingTheLastOrTheFirstProfileSelectsItsNeighbour) {
  Start();
  struct Case {
    int deleted;
    std::vector<std::string> left;
    int current;
  };
  // The current index stays where it is, so the profile behind the deleted one moves into it:
  // deleting 1 leaves "cid" at 1. Deleting 2 leaves no index 2, so the selection steps back to 1.
  const Case cases[] = {{2, {"ann", "bob"}, 1}, {0, {"bob", "cid"}, 0}, {1, {"ann", "cid"}, 1}};
  for (const Case& c : cases) {
    while (Store().GetProfileCount() > 0) Store().DeleteProfile(0);
    AddProfiles({"ann", "bob", "cid"});
    Store().SelectProfile(c.deleted);
    settings_->ShowProfiles();
    // The list has to be open before its delete button is used, and the update carries out the
    // show request.
    popups_.Update(0.0f);
    Click(Widget("Profile", "DeleteProfile"));
    ASSERT_TRUE(Shown("YesNo"));
    EXPECT_EQ(Widget("YesNo", "YesNoText")->GetText(), "CONFIRM_DELETE_PROFILE");
    // Nothing is deleted until the question is answered with yes.
    Click(Widget("YesNo", "YesWidget"));
    EXPECT_EQ(ProfileNames(), c.left) << c.deleted;
    EXPECT_EQ(Store().GetCurrentProfileIndex(), c.current) << c.deleted;
    // Lets the question close, so that the next case starts without it.
    popups_.Update(0.0f);
  }
}

TEST_F(SettingsTest, DeletingTheOnlyProfileOpensTheCreatePanel) {
  Start();
  AddProfiles({"ann"});
  settings_->ShowProfiles();
  popups_.Update(0.0f);
  Click(Widget("Profile", "DeleteProfile"));
  popups_.Update(0.0f);
  Click(Widget("YesNo", "YesWidget"));
  EXPECT_EQ(Store().GetProfileCount(), 0);
  // An empty list is of no use to the player, so the create panel takes its place and the list is
  // hidden.
  EXPECT_TRUE(Shown("CreateProfile"));
  EXPECT_FALSE(Popup("Profile")->IsVisible());
}

TEST_F(SettingsTest, CreateFlowChecksAndTrimsTheName) {
  Start();
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("CreateProfile"));
  UIWidget* name = Widget("CreateProfile", "NAME");
  // The name box has the focus as soon as the panel opens, so the player can type without clicking
  // it.
  EXPECT_EQ(ui::UIManager::Instance().GetFocusedWidget(), name);
  EXPECT_EQ(Widget("CreateProfile", "LOC")->GetText(), "DEFAULT_LOC");

  // Refused names leave the panel open and add nothing.
  for (const char* refused : {"", "   "}) {
    name->SetText(refused);
    Click(Widget("CreateProfile", "OKWidget"));
    EXPECT_EQ(Store().GetProfileCount(), 0) << '"' << refused << '"';
  }
  name->SetText("  Kim  ");
  // This takes the Enter path, while the refused names went through the OK button. The spaces
  // around the name are removed before it is stored.
  name->FireEvent(UIWidget::kEventTextEnter);
  ASSERT_EQ(ProfileNames(), std::vector<std::string>{"Kim"});
  EXPECT_EQ(Store().GetCurrentProfileIndex(), 0);
  EXPECT_FALSE(Shown("CreateProfile"));

  // The same name again, in other case and spacing, is refused.
  settings_->ShowCreateProfile();
  popups_.Update(0.0f);
  // Trimmed and compared without regard to case, " kim" equals the stored "Kim".
  name->SetText(" kim");
  Click(Widget("CreateProfile", "OKWidget"));
  EXPECT_EQ(Store().GetProfileCount(), 1);
  EXPECT_TRUE(Shown("CreateProfile"));
}

// A new player, or one removed, reaches the disk at once: a crash or a kill before the next save
// point keeps the choice.
TEST_F(SettingsTest, AddingOrRemovingAPlayerIsSavedAtOnce) {
  Start();
  // A second store is made on the same folder and file name and loaded from disk, so it sees what
  // was written and nothing that exists in the running store's memory alone. The message box sink
  // keeps the load from opening real dialogs.
  const auto onDisk = [this] {
    GameRMS stored(Store().GetUserFolder(), app_->GetSaveFileName());
    FakeMessageBox boxes;
    stored.SetMessageBoxSink(&boxes);
    stored.Load();
    std::vector<std::string> names;
    for (int i = 0; i < stored.GetProfileCount(); ++i) names.push_back(stored.GetProfileName(i));
    return names;
  };
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("CreateProfile"));
  for (const char* name : {"ann", "bob"}) {
    // A successful creation closes the panel, so it is opened again for each name.
    settings_->ShowCreateProfile();
    popups_.Update(0.0f);
    Widget("CreateProfile", "NAME")->SetText(name);
    Click(Widget("CreateProfile", "OKWidget"));
  }
  EXPECT_EQ(onDisk(), (std::vector<std::string>{"ann", "bob"}));
  settings_->ShowProfiles();
  popups_.Update(0.0f);
  Click(Widget("Profile", "DeleteProfile"));
  popups_.Update(0.0f);
  Click(Widget("YesNo", "YesWidget"));
  // The player created last is the current one, so the delete removes "bob".
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"ann"});
  EXPECT_EQ(onDisk(), std::vector<std::string>{"ann"});
}

TEST_F(SettingsTest, CancelKeepsTheCreatePanelOpenWhileThereIsNoProfile) {
  Start();
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("CreateProfile"));
  // Without a profile there is nothing to return to, so cancelling must not close the panel or
  // bring up the empty list.
  Click(Widget("CreateProfile", "CancelButton"));
  EXPECT_TRUE(Shown("CreateProfile"));
  EXPECT_FALSE(Popup("Profile")->IsVisible());
  // The list's OK does nothing without profiles either.
  Click(Widget("Profile", "OkBtn"));

  // The profile is added behind the panel's back. The cancel button asks the store when it is
  // clicked, so the same button now closes the panel.
  AddProfiles({"ann"});
  Click(Widget("CreateProfile", "CancelButton"));
  EXPECT_FALSE(Shown("CreateProfile"));
}

TEST_F(SettingsTest, SevenProfilesGiveTheTooManyPrompt) {
  dir_.Write("localization/readme.txt", "");
  ASSERT_TRUE(lang::WriteStringTable("localization/english.bin",
                                     {{"TOO_MANY_PROFILES_TXT", L"No more than %PARAM% players"}}));
  // The table is loaded here by the test itself, so the prompt shows a real text instead of its
  // key and the replaced parameter can be checked.
  ASSERT_TRUE(lang::StrMan::Instance().Load("localization/english.bin"));
  Start();
  // Seven is the limit itself: they can all be added, and the request for an eighth is refused.
  AddProfiles({"a", "b", "c", "d", "e", "f", "g"});
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("Profile"));
  Click(Widget("Profile", "NewProfile"));
  ASSERT_TRUE(Shown("Prompt"));
  // %PARAM% is replaced with the limit, so the text and the rule cannot drift apart.
  EXPECT_EQ(Widget("Prompt", "messagebox")->GetText(), "No more than 7 players");
  EXPECT_FALSE(Popup("CreateProfile")->IsVisible());
  EXPECT_TRUE(Popup("Profile")->IsVisible());
}

TEST_F(SettingsTest, ANewProfileReplacesTheListAndAnEmptyEntryOpensCreation) {
  Start();
  AddProfiles({"ann"});
  settings_->ShowProfiles();
  ASSERT_TRUE(Shown("Profile"));
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"ann", "", ""}));
  // The second entry would be profile 1, but the store has a single profile at index 0. An entry
  // past the end means creating a player.
  Click(Widget("Profile", "ProfileEntry2"));
  EXPECT_TRUE(Shown("CreateProfile"));
  EXPECT_FALSE(Popup("Profile")->IsVisible());
}

TEST_F(SettingsTest, DeleteAllOnlyForTheConfiguredDeveloperProfileWithCtrl) {
  Start();
  AddProfiles({"ann", "dev_tom", "bob"});
  // Ctrl stays down for the whole test, so the selected profile is the one thing that differs
  // between the two deletes.
  SDL_SetModState(KMOD_LCTRL);
  Store().SelectProfile(0);
  settings_->ShowProfiles();
  popups_.Update(0.0f);
  Click(Widget("Profile", "DeleteProfile"));  // not a developer: the question
  EXPECT_TRUE(Shown("YesNo"));
  EXPECT_EQ(Store().GetProfileCount(), 3);
  Click(Widget("YesNo", "NoWidget"));
  popups_.Update(0.0f);

  // "dev_tom" begins with the configured "dev_", which makes it a developer profile.
  Store().SelectProfile(1);
  ASSERT_TRUE(Store().IsCheatProfile());
  Click(Widget("Profile", "DeleteProfile"));
  // No question is asked this time, and the two ordinary profiles go along with the developer's.
  EXPECT_EQ(Store().GetProfileCount(), 0);
  EXPECT_TRUE(Shown("CreateProfile"));
  EXPECT_FALSE(Popup("Profile")->IsVisible());
}

TEST_F(SettingsTest, TheDeveloperNameComesFromTheConfiguration) {
  // The configuration is read in Start(), so the name has to be changed before it.
  app_->textConfig["CheatProfileName"] = "";  // developer profiles off
  Start();
  AddProfiles({"dev_tom", "ann"});
  Store().SelectProfile(0);
  SDL_SetModState(KMOD_LCTRL);
  settings_->ShowProfiles();
  popups_.Update(0.0f);
  // Ctrl is down and the profile is called "dev_tom", as in the test before, yet the ordinary
  // question comes up and both profiles stay.
  Click(Widget("Profile", "DeleteProfile"));
  EXPECT_EQ(Store().GetProfileCount(), 2);
  EXPECT_TRUE(Shown("YesNo"));
}

// --- Language screen ------------------------------------------------------------------------------

class SettingsLanguageTest : public SettingsTest {
 protected:
  // Three languages on a page of two rows make the list scroll. English gets a flag under its file
  // name, French under its display name and German none, which covers both ways of finding a flag.
  SettingsLanguageTest() {
    dir_.Write("localization/readme.txt", "");
    EXPECT_TRUE(lang::WriteStringTable("localization/english.bin", {{"GAME_TITLE", L"Quest"}}));
    EXPECT_TRUE(lang::WriteStringTable("localization/german.bin", {{"GAME_TITLE", L"Suche"}}));
    EXPECT_TRUE(lang::WriteStringTable("localization/french.bin", {{"GAME_TITLE", L"Quete"}}));
    // The language manager is a singleton that may know other languages from before, so it has to
    // look at the folder again after the tables are written.
    lang::LangManager::Rescan();
    for (const char* flag : {"flag_english", "flag_French"}) {
      graphics_.AddImage(std::string(flag) + ".png", 8, 8);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(flag, std::string(flag) + ".png"));
    }
  }

  // The row of the language's text widget, 0 when it is not on the page.
  int RowOf(const std::string& display) {
    // Searches the two rows of the visible page, not the whole list, so the answer is out of date
    // after a click on an arrow.
    for (int i = 1; i <= 2; ++i) {
      if (Widget("language", "language_" + std::to_string(i))->GetText() == display) return i;
    }
    return 0;
  }
};

TEST_F(SettingsLanguageTest, EntriesShowColoursAndFlagsWithTheDisplayNameFallback) {
  Start();
  Store().SetLanguage("english");
  settings_->ShowSettings();
  popups_.Update(0.0f);
  Click(Widget("Settings", "Language"));
  ASSERT_TRUE(Shown("language"));
  const int english = RowOf("English");
  ASSERT_NE(english, 0);
  const std::string row = std::to_string(english);
  EXPECT_EQ(Widget("language", "language_" + row)->GetTextBox().GetColour(), 0xFFFFFFFFu);
  EXPECT_EQ(UIWidget::GetImageName(Widget("language", "flag_" + row)->GetImage(0)), "flag_english");
  // The rows are 1 and 2, so 3 minus one of them gives the other.
  const std::string other = std::to_string(3 - english);
  EXPECT_EQ(Widget("language", "language_" + other)->GetTextBox().GetColour(), 0xFF7F7F7Fu);

  // French has a flag only under its display name.
  for (int i = 0; i < 3 && !RowOf("French"); ++i) Click(Widget("language", "arrowdown"));
  ASSERT_NE(RowOf("French"), 0);
  EXPECT_EQ(UIWidget::GetImageName(Widget("language", "flag_" + std::to_string(RowOf("French")))->GetImage(0)),
            "flag_French");
}

TEST_F(SettingsLanguageTest, ChoosingAnotherLanguageRetitlesTheWindowAndTheSameOneDoesNothing) {
  Start();
  gamescript::SetupLanguage("english");
  settings_->ShowSettings();
  popups_.Update(0.0f);
  Click(Widget("Settings", "Language"));
  ASSERT_TRUE(Shown("language"));
  // A title no language would set serves as a marker: if choosing the current language applied it
  // again, the marker would be overwritten.
  handler_->SetTitle("unchanged");
  Click(Widget("language", "language_" + std::to_string(RowOf("English"))));
  EXPECT_EQ(handler_->GetTitle(), "unchanged");

  // Page to german wherever it is, then choose it.
  for (int i = 0; i < 3 && !RowOf("German"); ++i) Click(Widget("language", "arrowdown"));
  ASSERT_NE(RowOf("German"), 0);
  // The flag is clicked here and the text above, so both widgets of a row are shown to choose its
  // language.
  Click(Widget("language", "flag_" + std::to_string(RowOf("German"))));
  EXPECT_EQ(Store().GetLanguage(), "german");
  // The title is the GAME_TITLE text of the German table, so the new table was loaded and not just
  // the setting stored.
  EXPECT_EQ(handler_->GetTitle(), "Suche");
  // The row is looked up again, because choosing a language may fill the page anew.
  EXPECT_EQ(Widget("language", "language_" + std::to_string(RowOf("German")))->GetTextBox().GetColour(),
            0xFFFFFFFFu);
}

}  // namespace
