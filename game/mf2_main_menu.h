#pragma once

#include <string>

#include "app/flow/ui_state.h"
#include "ui/ui_sliding_panel.h"
#include "ui/widget_ref.h"

namespace camera {
class AbstractCamera;
}
namespace gameflow {
class UIPopup;
}
namespace ui {
class UIVideoWidget;
}

// Whether a play request comes after the intro video (played or skipped) or from a button.
enum class AfterVideo { kNo, kYes };

// The title screen "mainmenu" over "ui/main_menu.ui": the player's name, two button bars
// ("panel_top", "panel_bottom") sliding in on each entry, play (the saved game, else a new one
// after the difficulty choice), the epilogue, the bonus menu and, when the panel has one, an
// intro video "StartVideo" played before play starts (a click skips it once the bars have slid
// out). Without a player the create-player screen opens on entry; Play without a player asks for
// one and goes on once there is one. The menu's music is "theme_main". The application binds the
// settings, player, quit and achievements buttons. Widgets the panel lacks are skipped. Main
// thread only.
class MF2MainMenuState : public gameflow::UIState {
 public:
  static constexpr const char* kName = "mainmenu";
  static constexpr const char* kPanelFile = "ui/main_menu.ui";
  static constexpr const char* kPlayButton = "PLAY_GAME";
  static constexpr const char* kEpilogueButton = "EPILOGUE";
  static constexpr const char* kBonusButton = "bonus";
  static constexpr const char* kAchievementsButton = "Achievements";
  static constexpr const char* kPlayerName = "PlayerName";
  static constexpr const char* kIntroVideo = "StartVideo";
  static constexpr const char* kMusic = "theme_main";
  static constexpr const char* kBonusPopup = "bonus_ce";

  explicit MF2MainMenuState(camera::AbstractCamera* camera);
  ~MF2MainMenuState() override;

  // The registered menu, or null.
  static MF2MainMenuState* Find();

  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;
  // While the intro video plays, a click skips it, unless a bar is still sliding.
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  // Escape closes the front popup (the extras' screens and the settings among them); other keys,
  // and Escape over the console or a text box, go on to the menu's widgets.
  void OnKeyDown(const input::KeyState& key) override;

  // The player's name, and the achievements button and object by whether the player plays with
  // achievements.
  void Refresh();
  // True while the intro video plays (started now or before); false without one.
  bool StartIntroVideo();
  void SetEpiloguePending(bool pending) { epiloguePending_ = pending; }
  bool IsVideoPending() const { return videoPending_; }
  bool IsEpiloguePending() const { return epiloguePending_; }
  const ui::UIStdSlidingPanel& GetTopBar() const { return topBar_; }
  const ui::UIStdSlidingPanel& GetBottomBar() const { return bottomBar_; }

 private:
  void Bind();
  void OnPlayButton();
  void OnEpilogueButton();
  void OnBonusButton();
  // The video ended or was skipped: the play it held back.
  void PlayAfterVideo();
  void HideIntroVideo();
  ui::UIVideoWidget* GetIntroVideo() const;
  // While Play waits for a player, the closing popups are watched.
  void WaitForPlayer(bool on);
  static void OnPopupHidden(gameflow::UIPopup* popup, void* listener, void* userData);
  void PlayOncePlayerChosen(const gameflow::UIPopup* closing);

  ui::UIStdSlidingPanel topBar_;
  ui::UIStdSlidingPanel bottomBar_;
  ui::WidgetRef playerName_;
  ui::WidgetRef bonus_;
  ui::WidgetRef epilogue_;
  ui::WidgetRef achievements_;
  ui::WidgetRef introVideo_;
  bool videoPending_ = false;
  bool epiloguePending_ = false;
  bool firstEnter_ = true;
  bool waitingForPlayer_ = false;
};

// The main game: a saved position resumes (after the intro video, when called from the button),
// else a new game starts, from the button through the difficulty popup and otherwise at the
// room table's start room. Nothing without a player.
void PlayMainGame(AfterVideo after);
// The epilogue: its saved position, else its start at the last chapter of the chapter table.
void PlayEpilogue(AfterVideo after);
