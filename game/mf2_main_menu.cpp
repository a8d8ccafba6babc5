/*
 * Runs the title screen and the two routes from it into play. A button press calls PlayMainGame or
 * PlayEpilogue with AfterVideo::kNo; where the intro video can run, that call starts it and
 * returns. The video's end (seen in Update) or a click then leads to PlayAfterVideo, which calls
 * the same function again with kYes. videoPending_ means a play request is held by the video, and
 * epiloguePending_ tells which of the two it is. Both functions switch the player's mode first and
 * change the play counters only on the call that starts play.
 */
#include "game/mf2_main_menu.h"

#include <strings.h>

#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "game/mf2_credit_state.h"
#include "game/mf2_game_rms.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/dev/console.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

constexpr const char* kMenuTopBar = "panel_top";
constexpr const char* kMenuBottomBar = "panel_bottom";
// Shown before the player's name, only while there is one.
constexpr const char* kMenuGreeting = "Welcome_txt";
constexpr float kMenuBarDistance = 1.0f;
// The bars keep their own slide time.
constexpr float kMenuBarDuration = -1.0f;
constexpr const char* kMenuDifficultyPopup = "difficulty";
constexpr const char* kMenuEpilogueMode = "epilogue";
constexpr const char* kMenuGameTimer = "game_timer";
constexpr const char* kMenuStraightTimer = "straight_timer";
constexpr const char* kMenuNoSkipKeyword = "achiev_text_noskip";
constexpr const char* kCreditsTransition = "fade";
constexpr const wchar_t* kMenuGameOverText = L"GAME_OVER_TXT";
constexpr const wchar_t* kMenuFinishFirstText = L"FINISH_MAIN_GAME_FIRST";
constexpr const wchar_t* kMenuOkText = L"OK_TXT";

Achievements* MenuAchievements() { return GameApp::CurrentAchievements(); }

// Without a save store the count is 0, so the menu behaves as it does for a store with no players.
int MenuProfileCount() {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetProfileCount() : 0;
}

void ShowMenuMessage(const wchar_t* text) {
  hom::HOMPopupManager::Instance().ShowPrompt(L"", text, kMenuOkText, nullptr, gameflow::PopupTiming::kAnimated,
                                              gameflow::PopupLayer::kNormal);
}

// The current player's mode of that name (made current); null without a player.
HOMProfileData::ProfileMode* SwitchPlayerMode(const std::string& name) {
  HOMProfileData::Profile* player = HOMProfileData::Instance().GetCurrent();
  return player ? player->SetMode(name) : nullptr;
}

// An empty room name means there is nothing to resume; both play functions then take their
// new-game branch.
bool HasSavedPlace(const HOMProfileData::ProfileMode* mode) { return mode && !mode->currentRoom.empty(); }

// The game timer gets a fixed false, so the flag concerns the straight timer alone: true for a new
// main game, and on a resume while kStraightTimerRunning is still 0.
void StartPlayTimers(bool restartStraight) {
  if (Achievements* achievements = MenuAchievements()) {
    achievements->StartTimer(kMenuGameTimer, false);
    achievements->StartTimer(kMenuStraightTimer, restartStraight);
  }
}

// The constructor hands this to the save code as a plain function. It looks the menu up on each
// call instead of keeping a pointer, so a call made when the flow has no such menu does nothing.
void RefreshMainMenuState() {
  if (MF2MainMenuState* menu = MF2MainMenuState::Find()) menu->Refresh();
}

// A widget of the menu's panels, or null; a missing one is no fault.
ui::UIWidget* FindMenuWidget(const std::vector<ui::UIWidget*>& panels, const char* name, int kind = -1) {
  // Panels are searched in order and the first match wins, so a widget of the same name in a later
  // panel is not reached. A negative kind accepts any widget.
  for (ui::UIWidget* panel : panels) {
    if (!panel) continue;
    ui::UIWidget* found = kind < 0 ? panel->FindWidget(name) : panel->FindWidgetOfKind(name, kind);
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

MF2MainMenuState::MF2MainMenuState(camera::AbstractCamera* camera) : UIState(camera, kPanelFile, "", "") {
  MF2GameRMS::SetMainMenuRefresh(&RefreshMainMenuState);
}

// The popup manager's hidden event may still hold this object as a listener, so it has to be taken
// out before the object goes.
MF2MainMenuState::~MF2MainMenuState() { WaitForPlayer(false); }

MF2MainMenuState* MF2MainMenuState::Find() {
  return dynamic_cast<MF2MainMenuState*>(gameflow::GameFlowManager::Instance().Find(kName));
}

// Runs once, on the first entry. Until then the widget references are empty, and the methods that
// use them check for that.
void MF2MainMenuState::Bind() {
  const std::vector<ui::UIWidget*> panels = GetPanels();
  topBar_.Attach(FindMenuWidget(panels, kMenuTopBar), ui::UIStdSlidingPanel::kUp, kMenuBarDistance, kMenuBarDuration);
  bottomBar_.Attach(FindMenuWidget(panels, kMenuBottomBar), ui::UIStdSlidingPanel::kDown, kMenuBarDistance,
                    kMenuBarDuration);
  playerName_ = FindMenuWidget(panels, kPlayerName);
  if (ui::UIWidget* name = playerName_.Get()) name->SetText("");
  introVideo_ = FindMenuWidget(panels, kIntroVideo, ui::UIWidget::kKindVideo);
  if (ui::UIVideoWidget* video = GetIntroVideo()) {
    // Update waits for the end of the video before it goes on to play, so the video must not loop.
    video->SetLooping(false);
    video->SetVisible(false);
  }
  // One row per button: the widget's name, the member that keeps it (null when no other method
  // needs it) and the handler for a press.
  struct Binding {
    const char* name;
    ui::WidgetRef* kept;
    void (MF2MainMenuState::*press)();
  };
  const Binding bindings[] = {{kPlayButton, nullptr, &MF2MainMenuState::OnPlayButton},
                              {kBonusButton, &bonus_, &MF2MainMenuState::OnBonusButton},
                              {kEpilogueButton, &epilogue_, &MF2MainMenuState::OnEpilogueButton}};
  for (const Binding& binding : bindings) {
    ui::UIWidget* button = FindMenuWidget(panels, binding.name);
    if (binding.kept) *binding.kept = button;
    if (!button) continue;
    // The callback outlives this function while the table is a local, so the callback captures its
    // own copy of the member pointer.
    const auto press = binding.press;
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, press](int, ui::UIWidget*) { (this->*press)(); });
  }
  // Kept so that Refresh can show or hide it; no press handler is set for it here.
  achievements_ = FindMenuWidget(panels, kAchievementsButton);
  // The extras are the collector's edition's: a standard edition has no menu for the button.
  const bool collectors = GameApp::Current && GameApp::Current->IsCollectorsEdition();
  if (ui::UIWidget* button = bonus_.Get()) button->SetVisible(collectors);
}

ui::UIVideoWidget* MF2MainMenuState::GetIntroVideo() const {
  return dynamic_cast<ui::UIVideoWidget*>(introVideo_.Get());
}

bool MF2MainMenuState::OnEnter() {
  UIState::OnEnter();
  // Copied before the flag is cleared below, because the credits check further down still needs to
  // know that this is the first entry.
  const bool programStart = firstEnter_;
  if (firstEnter_) {
    Bind();
    // The HUD exists before play starts.
    MF2GameUI::Instance();
    firstEnter_ = false;
  }
  for (ui::UIStdSlidingPanel* bar : {&topBar_, &bottomBar_}) {
    // Marked closed first, so that Open slides the bars in whatever state the last visit left them
    // in.
    bar->SetOpen(false);
    bar->Open();
  }
  Achievements* achievements = MenuAchievements();
  // The end of the game holds the notices back until the menu shows.
  if (achievements) achievements->SetHeld(false);
  if (MenuProfileCount() > 0) {
    if (achievements) {
      // Time spent in the menu must not count as play; StartPlayTimers sets both going again when
      // the main game starts.
      achievements->StopTimer(kMenuGameTimer, false);
      achievements->StopTimer(kMenuStraightTimer, false);
    }
    // Finishing the main game with no story skips earns the keyword once. The -1 marks it as
    // handled: the next entry finds -1 instead of 0 and passes this by, as it does for a count of
    // 1 or more.
    if (GetProfileValue(profile::kMainFinished) > 0 && GetProfileValue(profile::kStorySkips) == 0) {
      SetProfileValue(profile::kStorySkips, -1);
      if (achievements) achievements->SetKeyword(kMenuNoSkipKeyword);
    }
    Refresh();
    // The program ended during the end of the game's scene: the start shows its credits first.
    if (programStart && GetProfileValue(profile::kCreditsPending) > 0) {
      gameflow::GameFlowManager::Instance().SwitchState(kCreditsTransition, MF2CreditState::kName, "", nullptr);
    }
  } else {
    Refresh();
    if (GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr) {
      settings->ShowCreateProfile();
    }
  }
  HideIntroVideo();
  HOMAudioManager::Instance().PlayMusic(kMusic, "");
  return true;
}

bool MF2MainMenuState::OnExit() {
  // Without this, a popup closing after the menu was left would still call back into it.
  WaitForPlayer(false);
  UIState::OnExit();
  HideIntroVideo();
  return true;
}

// Drops the held play request along with the picture. Entering and leaving both come through here,
// so a request from one visit cannot start play in the next.
void MF2MainMenuState::HideIntroVideo() {
  if (ui::UIVideoWidget* video = GetIntroVideo()) video->SetVisible(false);
  videoPending_ = false;
  epiloguePending_ = false;
}

bool MF2MainMenuState::Update(float dt) {
  hom::HOMPopupManager::Instance().Update(dt);
  HOMAudioManager::Instance().Update(dt);
  if (videoPending_) {
    const ui::UIVideoWidget* video = GetIntroVideo();
    // A missing video counts as ended, so a held request is not stuck. PlayAfterVideo clears
    // videoPending_, which keeps this from firing again on the next update.
    if (!video || video->IsAtEnd()) PlayAfterVideo();
  }
  topBar_.Update(dt);
  bottomBar_.Update(dt);
  if (MenuProfileCount() > 0) {
    if (Achievements* achievements = MenuAchievements()) achievements->Update(dt);
  }
  return UIState::Update(dt);
}

void MF2MainMenuState::OnKeyDown(const input::KeyState& key) {
  const bool typing = console::Console::IsConsoleOpen() || ui::UIManager::Instance().GetFocusedTextWidget();
  // HandleBack is tested last, so it is not called while the player types. When it returns false
  // there was nothing for it to handle, and Escape goes on to the widgets like other keys.
  if (key.code == VK_ESCAPE && !typing && gameflow::UIPopupManager::Instance().HandleBack()) return;
  UIState::OnKeyDown(key);
}

// While a request is held, releases are not passed on, so the menu's buttons cannot be pressed
// during the video. StartIntroVideo sets the bars closing, so clicks made during that slide are
// swallowed and do not skip.
void MF2MainMenuState::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!videoPending_) {
    UIState::OnButtonUp(button, pointer);
    return;
  }
  for (const ui::UIStdSlidingPanel* bar : {&topBar_, &bottomBar_}) {
    const int state = bar->GetState();
    if (state == ui::UIGenSlidingPanel::kOpening || state == ui::UIGenSlidingPanel::kClosing) return;
  }
  PlayAfterVideo();
}

void MF2MainMenuState::PlayAfterVideo() {
  // Copied and cleared before the call, so that the next update or another click does not start
  // play a second time.
  const bool epilogue = epiloguePending_;
  videoPending_ = false;
  epiloguePending_ = false;
  if (epilogue) {
    PlayEpilogue(AfterVideo::kYes);
  } else {
    PlayMainGame(AfterVideo::kYes);
  }
}

void MF2MainMenuState::Refresh() {
  GameRMS* store = GameRMS::Instance();
  const std::string name = store ? store->GetCurrentProfileName() : std::string();
  // The save code's hook may run before the first entry; the kept references are then empty and
  // are passed over.
  if (ui::UIWidget* widget = playerName_.Get()) widget->SetText(name);
  if (ui::UIWidget* greeting = FindMenuWidget(GetPanels(), kMenuGreeting)) greeting->SetVisible(!name.empty());
  // The profile stores the switch the other way round: 0 or less means achievements are on, above
  // 0 hides the button and suspends the achievements object.
  const bool withAchievements = GetProfileValue(profile::kAchievementsOff) <= 0;
  if (ui::UIWidget* button = achievements_.Get()) button->SetVisible(withAchievements);
  if (Achievements* achievements = MenuAchievements()) achievements->SetSuspended(!withAchievements);
}

bool MF2MainMenuState::StartIntroVideo() {
  ui::UIVideoWidget* video = GetIntroVideo();
  // A repeated request while the video shows reports success without restarting it.
  if (videoPending_ && video && video->IsVisible()) return true;
  // False tells the caller that nothing will hold play back, so it has to go on by itself.
  if (!video) return false;
  video->SetVisible(true);
  video->Restart();
  videoPending_ = true;
  topBar_.Close();
  bottomBar_.Close();
  return true;
}

void MF2MainMenuState::OnPlayButton() {
  GameRMS* store = GameRMS::Instance();
  if (store && !store->GetCurrentProfile()) {
    // Progress belongs to a player: without one the player is asked for a name first.
    if (GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr) {
      settings->ShowProfiles();
      // The wait begins only when the player list was really opened, since it is the closing of a
      // popup that ends it.
      WaitForPlayer(true);
    }
    return;
  }
  if (GetProfileValue(profile::kMainFinished) < 1) {
    PlayMainGame(AfterVideo::kNo);
  } else {
    ShowMenuMessage(kMenuGameOverText);
  }
}

void MF2MainMenuState::OnEpilogueButton() {
  // The finished epilogue is tested first, as the main game is normally finished by then too. With
  // main 1 and epilogue 0 the epilogue plays; with both at 0 the player is told to finish the main
  // game.
  if (GetProfileValue(profile::kEpilogueFinished) >= 1) {
    ShowMenuMessage(kMenuGameOverText);
  } else if (GetProfileValue(profile::kMainFinished) > 0) {
    PlayEpilogue(AfterVideo::kNo);
  } else {
    ShowMenuMessage(kMenuFinishFirstText);
  }
}

void MF2MainMenuState::OnBonusButton() { hom::HOMPopupContainer::Instance().OpenPopup(kBonusPopup, "", nullptr); }

void MF2MainMenuState::WaitForPlayer(bool on) {
  // Keeps adding and removing the listener in pairs: OnExit and the destructor can both ask for
  // false, and the second call does nothing.
  if (on == waitingForPlayer_) return;
  waitingForPlayer_ = on;
  num::NotifyEvent<gameflow::UIPopup>& hidden = gameflow::UIPopupManager::Instance().GetHiddenEvent();
  if (on) {
    hidden.SetListener(this, &MF2MainMenuState::OnPopupHidden, nullptr);
  } else {
    hidden.RemoveListener(this);
  }
}

void MF2MainMenuState::OnPopupHidden(gameflow::UIPopup* popup, void* listener, void* /*userData*/) {
  static_cast<MF2MainMenuState*>(listener)->PlayOncePlayerChosen(popup);
}

// Called for each popup that closes while Play waits, not just for the player screens.
void MF2MainMenuState::PlayOncePlayerChosen(const gameflow::UIPopup* closing) {
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The list hands over to the new-player box, and a refused name's notice closes over the box:
  // the player is still choosing while either screen stays up or is about to show.
  for (const char* name : {GameSettings::kProfilePopup, GameSettings::kCreateProfilePopup}) {
    const gameflow::UIPopup* screen = popups.FindPopup(name);
    // The popup that is closing is left out, since it may still report itself visible during the
    // event.
    if ((screen && screen != closing && screen->IsVisible()) || popups.IsShowPending(name)) return;
  }
  // The wait ends here even when no player was chosen. Closing the list without a choice therefore
  // leaves the menu as it was, and Play has to be pressed again.
  WaitForPlayer(false);
  GameRMS* store = GameRMS::Instance();
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // Play must not start over a state change that is already under way, or once another state is
  // current.
  if (!store || !store->GetCurrentProfile() || flow.GetPendingState() || flow.GetCurrentState() != this) return;
  PlayMainGame(AfterVideo::kNo);
}

void PlayMainGame(AfterVideo after) {
  MF2MainMenuState* menu = MF2MainMenuState::Find();
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  HOMProfileData::ProfileMode* mode = SwitchPlayerMode(options ? options->GetMainModeName() : "main");
  if (!mode) return;
  if (HasSavedPlace(mode)) {
    // From the button, the video takes over and calls back with kYes. When there is no video,
    // StartIntroVideo returns false and play resumes at once. Without a menu nothing starts.
    if (after == AfterVideo::kNo && (!menu || menu->StartIntroVideo())) return;
    StartPlayTimers(GetProfileValue(profile::kStraightTimerRunning) == 0);
    SetProfileValue(profile::kStraightTimerRunning, 1);
    // Counts a resumed game once while the flag stands: the first resume takes kMainPlays from 4
    // to 5 and sets the flag, and a second one leaves it at 5.
    if (GetProfileValue(profile::kMainCountedThisRun) == 0) {
      AddProfileValue(profile::kMainPlays, 1);
      SetProfileValue(profile::kMainCountedThisRun, 1);
    }
    StartGame(mode->currentRoom, nullptr, OpeningTutorial::kNo);
    return;
  }
  // Nothing has been booked at this point, so closing the difficulty popup leaves counters and
  // timers untouched.
  if (after == AfterVideo::kNo) {
    hom::HOMPopupContainer::Instance().OpenPopup(kMenuDifficultyPopup, "", nullptr);
    return;
  }
  const hom::RoomInfo* start = hom::HOMRoom::GetRoomTable().GetDefaultRoom();
  // Tested before any counter changes, so a table without a start room leaves the profile's
  // numbers alone.
  if (!start) return;
  StartPlayTimers(true);
  // A new game counts whatever the flag says; setting the flag then keeps a later resume from
  // counting it again.
  AddProfileValue(profile::kMainPlays, 1);
  SetProfileValue(profile::kMainCountedThisRun, 1);
  SetProfileValue(profile::kStraightTimerRunning, 1);
  const bool tutorial = GetProfileValue(profile::kTutorialStage) == 0;
  StartGame(start->Name, nullptr, tutorial ? OpeningTutorial::kPending : OpeningTutorial::kNo);
}

void PlayEpilogue(AfterVideo after) {
  MF2MainMenuState* menu = MF2MainMenuState::Find();
  HOMProfileData::ProfileMode* mode = SwitchPlayerMode(kMenuEpilogueMode);
  if (!mode) return;
  if (HasSavedPlace(mode)) {
    if (after == AfterVideo::kNo) {
      if (!menu) return;
      if (menu->StartIntroVideo()) {
        // Set only once the video has started. Without it PlayAfterVideo would go to the main
        // game.
        menu->SetEpiloguePending(true);
        return;
      }
    }
    if (GetProfileValue(profile::kEpilogueCountedThisRun) == 0) {
      AddProfileValue(profile::kEpiloguePlays, 1);
      SetProfileValue(profile::kEpilogueCountedThisRun, 1);
    }
    StartGame(mode->currentRoom, nullptr, OpeningTutorial::kNo);
    return;
  }
  if (after == AfterVideo::kYes) {
    const std::vector<const hom::ChapterInfo*>& chapters = hom::ChapterData::Instance().InFileOrder();
    // back() on an empty table is undefined, and returning here also leaves the play count
    // unchanged.
    if (chapters.empty()) return;
    AddProfileValue(profile::kEpiloguePlays, 1);
    SetProfileValue(profile::kEpilogueCountedThisRun, 1);
    StartEpilogueGame(chapters.back()->name, nullptr);
    return;
  }
  if (menu && menu->StartIntroVideo()) {
    menu->SetEpiloguePending(true);
  } else {
    // With no video to wait for, the function calls itself once; kYes ends in one of the branches
    // above, so it goes no deeper.
    PlayEpilogue(AfterVideo::kYes);
  }
}
