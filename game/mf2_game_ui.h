#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/popups/hom_popup_container.h"
#include "ui/widget_ref.h"

class HOMGoalManager;
class MF2HintMeter;
class MF2PellaWidget;
class HOMStory;
class HOMStoryPlayer;
namespace audio {
class AudioVOHelper;
}
namespace hom {
class HOMMinigameBase;
class HOMOverlay;
struct ChapterInfo;
struct GoalInfo;
struct ItemInfo;
}
namespace ui {
class UIWidget;
class UIVideoWidget;
class UIPart2DWidget;
class UIProgress;
}  // namespace ui

// The game's HUD: the thirteen sliding panels of the screen "game_screen" (the top bar with the
// message tip, the bottom bar with its buttons, the strategy-guide tab, the inventory, the five
// mini-game list panels, the goals, global-hint, instructions and NPC-hint panels), the buttons
// of the bottom bar (menu, guide, journal, map, locket, goals, hint) with their glows, the hint
// meter with its orbs and progress bar, the companion in the hint button, the goal line, the message and inventory tips, the instructions and NPC-hint texts (the NPC's line
// spoken through a voice-over it owns), its own three tutorials and the statistics of the
// no-hint achievements, kept through the story, chapter and mini-game events it listens to
// while entered. The one HUD (Instance) is made on first use, runs its Setup once and lives
// until the game's run reset; the game state enters, updates and leaves it.
//
// A panel slides in or out over half a second between its shown position (as loaded) and its
// hidden one, off the screen's edge it stands at. Without "game_screen" the HUD keeps no widget
// and every operation does nothing. Main thread only.
class HOMGameState;

class MF2GameUI : public hom::HOMGameUI {
 public:
  static constexpr const char* kRoot = "game_screen";
  static constexpr const char* kRootFile = "ui/game_screen.ui";
  static constexpr const char* kMinigamePanels = "minigame_panels";
  static constexpr const char* kMenuButton = "MenuBtn";
  static constexpr const char* kGuideButton = "GuideBtn";
  static constexpr const char* kJournalButton = "JournalBtn";
  static constexpr const char* kJournalImage = "JournalBtn_image";
  static constexpr const char* kJournalEffect = "JournalBtn_fx";
  static constexpr const char* kJournalOpening = "JournalBtn_open";
  static constexpr const char* kMapButton = "MapBtn";
  static constexpr const char* kMapEffect = "MapBtn_fx";
  static constexpr const char* kLocketButton = "LocketBtn";
  static constexpr const char* kLocketEffect = "LocketBtn_fx";
  static constexpr const char* kGoalsButton = "GoalsBtn";
  static constexpr const char* kHintButton = "HintBtn";
  static constexpr const char* kHintPella = "HintPella";
  static constexpr const char* kHintProgress = "hint_progress";
  static constexpr const char* kHintReadyVideo = "HintBtn_fx";
  static constexpr const char* kHintUsedVideo = "HintBtn_fx2";
  // The hint button's images by style number (the profile's hint style + 1).
  static constexpr const char* kHintButtonOffImage = "hint_btn_off_%i";
  static constexpr const char* kHintButtonOnImage = "hint_btn_on_%i";
  static constexpr const char* kHintProgressEmptyImage = "hint_progress_empty_%i";
  static constexpr const char* kHintProgressFullImage = "hint_progress_full_%i";
  static constexpr const char* kNoHintsKey = "NO_HINTS_HERE";
  // What the companion does when the hint button finds nothing to hint.
  static constexpr const char* kNoHintAction = "nohint";
  // The hint button clears the message tip at a priority nothing else reaches.
  static constexpr int kHintClearPriority = 9999;
  static constexpr const char* kInstructionsButton = "InstructionsBtn";
  static constexpr const char* kInstructionsText = "instructions_txt";
  static constexpr const char* kGlobalHintText = "globalhint_text";
  static constexpr const char* kGoalText = "current_goal";
  // The goals panel's list of every goal in progress.
  static constexpr const char* kGoalsListText = "goals_text";
  static constexpr const char* kNoGoalsKey = "NO_GOALS_TXT";
  static constexpr const char* kGoalKeySuffix = "_shortdesc";
  static constexpr const char* kTipPanel = "panel_tooltip";
  static constexpr const char* kTipText = "tooltip_text";
  static constexpr const char* kMapOnImage = "ui_map_on";
  static constexpr const char* kMapOffImage = "ui_map_off";
  static constexpr const char* kJournalOnImage = "ui_journal_on";
  static constexpr const char* kJournalOffImage = "ui_journal_off";
  static constexpr const char* kLocketGame = "locket_game";
  static constexpr const char* kItemTipPanel = "panel_invtip";
  static constexpr const char* kItemTipText = "invtip_text";
  static constexpr const char* kNpcHintText = "npchint_text";
  static constexpr const char* kNpcHintPortrait = "npchint_portrait";
  static constexpr const char* kHintEffect = "vfx_hint_indirect";
  static constexpr const char* kMapTipKey = "MAP_TXT";
  static constexpr const char* kLocketTipKey = "LOCKET_TXT";
  static constexpr const char* kNoHelpKey = "no_specific_help_txt";
  static constexpr const char* kHelpKeySuffix = "_help";
  static constexpr const char* kHintWidgetAction = "hint_widget";
  static constexpr const char* kVoicePrefix = "vo_";
  static constexpr const char* kMapTutorial = "tutorial_map";
  static constexpr const char* kLocketTutorial = "tutorial_locket";
  static constexpr const char* kHelpTutorial = "tutorial_help";
  static constexpr const char* kNoHintMinigameCounter = "complete_without_hint";
  static constexpr const char* kNoHintSceneCounter = "ho_without_hint";
  static constexpr const char* kNoHintChapterKeyword = "achiev_nohint_chapter";
  // How long an item's or a button's tip stays once the mouse has left it.
  static constexpr float kItemTipTime = 1.0f;
  // The HUD tutorials are tried this often while one is armed.
  static constexpr float kTutorialPollTime = 1.0f;

  // The panels by number.
  static constexpr int kPanelCount = 13;
  static constexpr int kTopPanel = 0;
  static constexpr int kBottomPanel = 1;
  static constexpr int kGuidePanel = 2;
  static constexpr int kInventoryPanel = 3;
  static constexpr int kFirstMinigamePanel = 4;
  static constexpr int kLastMinigamePanel = 8;
  static constexpr int kGoalsPanel = 9;
  static constexpr int kGlobalHintPanel = 10;
  static constexpr int kInstructionsPanel = 11;
  static constexpr int kNpcHintPanel = 12;
  // The widget name of each panel, by number.
  static const char* const kPanelNames[kPanelCount];

  // A panel's slide states.
  static constexpr int32_t kHidden = 0;
  static constexpr int32_t kSlidingIn = 1;
  static constexpr int32_t kShown = 2;
  static constexpr int32_t kSlidingOut = 3;
  static constexpr float kSlideTime = 0.5f;
  // How long the goals panel stays before the first Enter reads the game's own time.
  static constexpr float kFirstShowGoalsTime = 10.0f;
  // The button zoom of a map or locket button that comes or goes.
  static constexpr float kButtonZoomTime = 1.0f;
  static constexpr float kButtonZoomDelay = 0.5f;

  // One sliding panel: its state, its half-second slide and its two positions relative to its
  // parent. The widget belongs to the HUD's panel tree.
  struct PANEL_SLIDE {
    int32_t state = kHidden;
    math::Counter slide{kSlideTime, 0.0f};
    Vec2 hidden;
    Vec2 shown;
    ui::WidgetRef widget;
  };

  // The game's one HUD, made (and set up) on the first call.
  static MF2GameUI& Instance();
  // Deletes the one HUD when it was made; the game's run reset.
  static void ResetInstance();

  // Registers the companion's pet class (keeping one registered before), then runs Setup.
  MF2GameUI();
  ~MF2GameUI() override;

  // Finds the HUD's tree and links its widgets, once.
  void Setup();
  // Puts the HUD in its starting look for the current profile.
  void Enter() override;
  // The frame: the panels' slides, the buttons' pending refreshes, the goals panel and the hint
  // meter (which, with the companion, stands still while a popup is open).
  void Update(float dt) override;
  // The HUD's own teardown when the game screen is left.
  void Exit() override;

  // --- Panels ----------------------------------------------------------------------------------

  // Starts panel i sliding in (out); a panel already on its way there or there stays as it is,
  // one on its way back turns round where it stands.
  void ShowPanel(int i);
  void HidePanel(int i);
  // Every panel 3–12 but i slides out; i slides in.
  void ShowOnlyPanel(int i);
  bool IsAnyPanelMoving() const;
  // The panel's position less its shown position; (0, 0) without the panel.
  Vec2 GetPanelOffset(int i) const;
  // The state of panel i; hidden outside 0–12.
  int32_t GetPanelState(int i) const;
  // Panel i's slide; an empty one, without a widget, outside 0–12.
  const PANEL_SLIDE& GetPanelSlide(int i) const;
  // Where an item flies to reach the button: its absolute position, plus half its size when
  // centre is asked. False without the button.
  bool GetJournalButtonTarget(Vec2& out, bool centre) const;
  bool GetMapButtonTarget(Vec2& out, bool centre) const;
  bool GetLocketButtonTarget(Vec2& out, bool centre) const;

  // --- Buttons ---------------------------------------------------------------------------------

  // Visible and active while the map (locket) is enabled; unless quiet, the button zooms in or
  // out.
  void RefreshMapButton(bool quiet);
  void RefreshLocketButton(bool quiet);
  // "LocketBtn_fx" plays while the locket effect count is above 0.
  void RefreshLocketEffect();
  // The map button glows while an area of the first map is new.
  void RefreshMapGlow();
  // The journal button glows while the journal has unread pages; unless quiet, its opening
  // animation plays first.
  void RefreshJournalButton(bool quiet);
  // "current_goal": the first goal in progress + "_shortdesc", else "NO_GOALS_TXT".
  void RefreshGoalText();
  // The hint button's and the hint bar's images of the profile's hint style.
  void RefreshHintButtonImages();
  // The hint meter is ready for a hint.
  bool IsHintReady() const;
  MF2HintMeter& GetHintMeter() { return *hintMeter_; }
  const MF2HintMeter& GetHintMeter() const { return *hintMeter_; }
  // The companion widget in the hint button; null without one.
  MF2PellaWidget* GetPellaWidget() const;

  // Refreshes that wait for the bars to go and the bottom bar to stand still (the actions, the
  // journal and the room set them).
  void RequestJournalRefresh() { journalRefreshPending_ = true; }
  void RequestMapRefresh() { mapRefreshPending_ = true; }
  void RequestLocketRefresh() { locketRefreshPending_ = true; }
  bool IsJournalRefreshPending() const { return journalRefreshPending_; }
  bool IsMapRefreshPending() const { return mapRefreshPending_; }
  bool IsJournalOpening() const { return journalOpening_; }

  bool AreGoalsEnabled() const { return goalsEnabled_; }
  bool AreHintsEnabled() const { return hintsEnabled_; }
  // The goals panel's time left before it slides out by itself.
  float GetGoalsTimeLeft() const { return goalsCounter_.remaining; }

  // --- Message tip -----------------------------------------------------------------------------

  // Replaces the message when there is none, when it keeps no time (duration below 0), when 99 %
  // of its time has passed, or when the priority is at least its priority; otherwise ignored.
  // The text (a string-table key or a shown text) stays for the duration, or until replaced
  // when the duration is 0 or less; an empty text clears the message.
  void ShowMessage(const std::wstring& text, float duration, int priority);
  void ShowMessageUtf8(const std::string& text, float duration, int priority);
  // Whether a message is held (it may still be fading in).
  bool HasMessage() const { return !message_.text.empty(); }
  // The message's text as set; empty when none.
  const std::wstring& GetMessage() const { return message_.text; }

  // The key as a message for the global-hint time at priority 1, with the hint glow over the
  // message line.
  void ShowHintMessage(const std::string& key);

  // --- Inventory tip ---------------------------------------------------------------------------

  // The record's description for a second, over its inventory slot; the record already shown
  // only starts its second again. Null clears an item's tip (a button's stays).
  void ShowItemTip(const hom::ItemInfo* record);
  // The text (a key) over the widget's centre for a second; null clears a button's tip (an
  // item's stays).
  void ShowWidgetTip(ui::UIWidget* widget, const std::string& text);
  // The tip's text as shown; empty when none.
  const std::wstring& GetItemTip() const { return itemTip_.text; }

  // --- Instructions ----------------------------------------------------------------------------

  // The text in "instructions_txt", its panel sliding in for the help time.
  void ShowInstructionsText(const std::wstring& text);
  void ShowInstructionsKey(const std::string& key);
  // On (only while hints are enabled): the instructions button shows and the help tutorial may
  // arm. Off: the button hides and the instructions panel slides out.
  void ShowInstructionsButton(bool on);
  float GetInstructionsTimeLeft() const { return instructionsCounter_.remaining; }

  // --- NPC hint --------------------------------------------------------------------------------

  // The key in "npchint_text" and, when given, the portrait's image; the panel slides in for the
  // NPC hint time and, once in, speaks the line "vo_" + the key.
  void ShowNPCHint(const std::string& key, const std::string& portrait);
  // The NPC line's voice while it exists; null otherwise.
  audio::AudioVOHelper* GetVoiceOver() const { return voiceOver_.get(); }
  float GetNpcHintTimeLeft() const { return npcCounter_.remaining; }

  // --- HUD tutorials ---------------------------------------------------------------------------

  bool IsMapTutorialArmed() const { return mapTutorialArmed_; }
  bool IsLocketTutorialArmed() const { return locketTutorialArmed_; }
  bool IsHelpTutorialArmed() const { return helpTutorialArmed_; }
  // The next instructions click ends the help tutorial's hint widgets.
  bool IsHintWidgetCleanupPending() const { return hintWidgetCleanup_; }

  // The HUD's tree while it is loaded; null otherwise.
  ui::UIWidget* GetRoot() const { return root_.Get(); }

 private:
  // A line of text on the screen for a while: empty text, priority, duration and elapsed time
  // of -1 when there is none; its panel's opacity follows it.
  struct TIP_INFO {
    std::wstring text;
    int priority = -1;
    float duration = -1.0f;
    float elapsed = -1.0f;
    float alpha = 0.0f;
  };
  // The inventory tip also knows what it is shown for: an item's record or a button.
  struct ITEM_TIP : TIP_INFO {
    const hom::ItemInfo* item = nullptr;
    ui::WidgetRef widget;
  };

  static void OnGoalsChanged(hom::GoalInfo* goal, void* user);
  static void OnShutdown();

  // Setup's steps.
  void CreateHintMeter();
  void PlantMinigamePanels(ui::UIWidget& root);
  void FindPanels(ui::UIWidget& root);
  void FindButtons(ui::UIWidget& root);
  void SetupHintWidgets(ui::UIWidget& root);
  // The companion widget under the hint button, made there when the tree has none.
  void SetupPellaWidget(ui::UIWidget& button);
  void SetupGoals(ui::UIWidget& root);
  void SetupInstructions(ui::UIWidget& root);
  void SetupNpcHint(ui::UIWidget& root);
  // Enter's steps.
  // Every panel at its hidden place, still.
  void HideEveryPanel();
  void PlacePanels();
  void HideSideWidgets(ui::UIWidget& root);
  void ResetHintWidgets();
  void ClearTips();
  void ResetGoals();
  void ArmTutorials();
  void ResetTextPanels();
  void RegisterListeners();
  // Update's steps.
  void ShowBars(bool hudAllowed);
  void UpdateSlides(float dt);
  void UpdateVoiceOver(float dt);
  // dt is the frame's time, timerDt the game's (still while a popup holds it).
  void UpdateTips(float dt, float timerDt);
  void UpdateJournal(bool still);
  void UpdateGoals(bool bars, bool hudAllowed, float timerDt);
  void UpdateTextPanels(bool bars, bool hudAllowed, float timerDt);
  void UpdateHintMeter(float dt);
  void UpdateTutorialPoll(float dt);
  // The message's time runs on the game's time (not while a popup holds the game); it ends after
  // 99 % of its duration, and its panel fades in at 1 and out at 2 per second of the frame's time.
  void UpdateMessage(float dt, float timerDt);
  // The NPC line's voice.
  void StartVoiceOver();
  void DeleteVoiceOver();
  void ClearInventoryTip();
  // Shows the text (a key) in the tip, sized to it, for a second; false without the tip's widgets.
  bool SetItemTip(const std::string& key);
  void PlaceItemTip(const Vec2& centre);
  // The tip of the button under the mouse; a button tip goes once the mouse has left, unless the
  // HUD's timers stand (timerDt 0).
  void UpdateButtonTips(float timerDt);
  void UpdateItemTip(float timerDt);
  void UpdateInstructions(bool bars, bool hudAllowed, float timerDt);
  void UpdateNpcHint(bool bars, bool hudAllowed, float timerDt);
  void OnInstructionsText();
  void OnInstructionsButton();
  void OnNpcHint();
  // The help tutorial's "hint_widget" actions in the current room finish, once.
  void FinishHintWidgets();
  // The HUD tutorials' arming by the buttons.
  void ArmMapTutorial();
  void ArmLocketTutorial();
  void ArmHelpTutorial();
  // A player who used the button needs no teaching of it: done, and no longer armed.
  void DisarmMapTutorial();
  void DisarmLocketTutorial();
  void TryMapTutorial();
  void TryLocketTutorial();
  void TryHelpTutorial();
  // Whether the state must take the player's input, or an overlay over it holds the input.
  enum class StateInput { kFree, kHeldByOverlay };
  // The current game state when it may start a HUD tutorial: it has a room, and no change,
  // tutorial or queued item or action is under way; null otherwise.
  HOMGameState* QuietGameState(StateInput input) const;
  // The popup conditions: no popup, and no overlay held.
  static bool NoPopups();
  static bool IsButtonStill(const ui::WidgetRef& button);
  // The listeners of the story, the chapters and the mini-games.
  static void OnStoryOpened(HOMStoryPlayer* player, void* listener, void* user);
  static void OnStoryClosed(HOMStoryPlayer* player, void* listener, void* user);
  static void OnStorySkipped(HOMStoryPlayer* player, void* listener, void* user);
  static void OnMinigameStarted(hom::HOMMinigameBase* minigame, hom::HOMMinigameBase* extra, void* listener,
                                void* user);
  static void OnMinigameCompleted(hom::HOMMinigameBase* minigame, hom::HOMMinigameBase* extra, void* listener,
                                  void* user);
  static void OnChapterCompleted(hom::HOMOverlay* card, const hom::ChapterInfo* chapter, void* listener,
                                 void* user);
  void StopEventListeners();

  // The button handlers.
  void OnMenu();
  void OnGuide();
  void OnJournal();
  void OnMap();
  void OnLocket();
  void OnGoals();
  void OnGoalLine();
  // A hint from the game state while the meter is ready, or the no-hint message.
  void OnHint();
  // Hooks the widget's click to the handler; nothing without the widget.
  void Hook(ui::UIWidget* widget, void (MF2GameUI::*handler)());

  void ZoomButton(ui::UIWidget& button, bool visible);
  void RestartGoalsCounter();
  bool IsPanelStill(int i) const;
  bool IsMapEnabled() const;
  bool IsLocketEnabled() const;
  void StopListening();

  ui::WidgetRef root_;
  PANEL_SLIDE panels_[kPanelCount];
  ui::WidgetRef menuButton_;
  ui::WidgetRef guideButton_;
  ui::WidgetRef journalButton_;
  ui::WidgetRef journalImage_;
  ui::WidgetRef journalParticles_;
  ui::WidgetRef journalVideo_;
  ui::WidgetRef journalOpenVideo_;
  ui::WidgetRef mapButton_;
  ui::WidgetRef mapParticles_;
  ui::WidgetRef mapVideo_;
  ui::WidgetRef locketButton_;
  ui::WidgetRef locketVideo_;
  ui::WidgetRef goalsButton_;
  ui::WidgetRef goalText_;
  ui::WidgetRef goalsListText_;
  ui::WidgetRef instructionsButton_;
  ui::WidgetRef instructionsText_;
  ui::WidgetRef globalHintText_;
  ui::WidgetRef npcHintText_;
  ui::WidgetRef npcHintPortrait_;
  ui::WidgetRef hintButton_;
  ui::WeakRef<ui::UIProgress> hintProgress_;
  ui::WidgetRef hintReadyVideo_;
  ui::WidgetRef hintUsedVideo_;
  ui::WeakRef<MF2PellaWidget> pellaWidget_;
  std::unique_ptr<MF2HintMeter> hintMeter_;
  // The widgets whose clicks reach this HUD.
  std::vector<ui::WidgetRef> hooked_;

  bool journalRefreshPending_ = false;
  bool journalOpening_ = false;
  bool mapRefreshPending_ = false;
  bool locketRefreshPending_ = false;
  bool goalsChanged_ = false;
  bool goalsEnabled_ = false;
  bool hintsEnabled_ = true;
  math::Counter goalsCounter_{kFirstShowGoalsTime};

  // The goal manager told of this HUD, to be untold; compared only, never called through.
  const HOMGoalManager* listening_ = nullptr;
  TIP_INFO message_;
  ITEM_TIP itemTip_;

  math::Counter instructionsCounter_{0.0f};
  math::Counter npcCounter_{0.0f};
  std::unique_ptr<audio::AudioVOHelper> voiceOver_;

  bool mapTutorialArmed_ = false;
  bool locketTutorialArmed_ = false;
  bool helpTutorialArmed_ = false;
  bool hintWidgetCleanup_ = false;
  // The name of the room the locket tutorial was armed in; it starts in another.
  std::string locketTutorialRoom_;
  math::Counter tutorialPoll_{kTutorialPollTime};
  // The story manager told of this HUD, to be untold; compared only, never called through.
  const HOMStory* listenedStory_ = nullptr;
};
