#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/flow/ui_state.h"
#include "core/notify_event.h"
#include "core/scrolling.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "hom/transitions/hom_scene_view.h"

namespace vfx {
class VFXGridSet;
}
namespace gameflow {
class GameTransition;
}
namespace tutorial {
class Tutorial;
}
namespace hom {
class HOMDevEditor;
class HOMGameUI;
class HOMLayout;
class HOMRoom;
class HOMTouchScroll;
class HOMTutorialTrigger;
class TransitionData;
class GlobalHintData;
struct ChapterInfo;
struct GlobalHintInfo;
struct RoomInfo;
enum class HintKind;
enum class PointerButton;
}  // namespace hom
namespace background {
class BGScene;
}

// The screen on which the hidden-object game is played: it owns the current main room, runs
// what lives in a room from frame to frame (tutorial, achievements, checkpoint events, item
// transitions, the held item, popups and overlays, room effects, room audio), changes rooms
// through room transitions, starts chapters, leaves for other states and applies the save
// policy. The game derives its in-game state from it and answers the hooks left open.
//
// One instance at a time is the current game state: Enter makes it current, Exit and the
// destructor (when it is current) clear it.
//
// Every mouse and key event reaches the room through the state, in a fixed order: the front
// overlay's scene, touch scrolling, the popup manager and last the room; a press that lands on
// the interface or that the state refuses never reaches the room, and neither do the moves and
// the release that follow it. Locks of the interaction manager (mouse 1, keys 2) and a busy
// state keep input from the room.
//
// Pending changes (GoToRoom, GoToState, GoToChapter) are applied by Update, one per frame, in
// the order state, chapter, room. A room change plays the pair of room transitions the
// transition table names for the two rooms (the shell's "fade" pair without one): the outgoing
// half over the frozen old room, then the change, then the incoming half over the new room.
//
// Main thread only.
class HOMGameState : public gameflow::UIState {
 public:
  // Why the room takes no input now; only kFree lets clicks, keys, moves and wheel turns in.
  enum class InputBlock : int {
    kFree = 0,
    // A change, transition, popup, editor or achievement popup is in progress.
    kBusy = 1,
    kTutorialPause = 2,
    // Entered, until the first free frame.
    kEntered = 3,
    kLeft = 4,
    kConstructed = 5,
  };

  // When the progress is written without the player asking (each level adds to those below).
  enum SaveLevel : int {
    kSaveNone = 0,
    // On leaving the state and after each main room load (the game's LoadRoom saves).
    kSavePerMainRoom = 1,
    kSavePerRoom = 2,
    kSaveMinigameCompletion = 3,
    kSavePerInventory = 4,
    kSaveParanoid = 5,
  };

  // Reference pixels of the normalised screen (1366 × 768) that InsetScreenBounds takes off.
  static constexpr float kReferenceWidth = 1366.0f;
  static constexpr float kReferenceHeight = 768.0f;
  static constexpr float kInsetSide = 80.0f;
  static constexpr float kInsetTop = 80.0f;
  static constexpr float kInsetBottom = 180.0f;

  enum class ClosePopups { kNo, kYes };

  HOMGameState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
               const std::string& exitScript);
  ~HOMGameState() override;

  // The state entered last and not left since; null otherwise.
  static HOMGameState* GetCurrent() { return current_; }
  static int GetSaveLevel() { return saveLevel_; }
  // Levels outside 0..5 are refused with a log line; the level's name is logged.
  static bool SetSaveLevel(int level);
  // Back to no current state, save level 1 and screenshot numbers from 0 (a new run).
  static void ResetGlobals();

  // ---- game flow ----
  bool OnEnter() override;
  bool OnExit() override;
  // The panels' preparation, then one drawing of the state's two passes while the renderer can
  // draw, so that the first frame finds its caches warm.
  void PreEnter() override;
  // The state's picture for a screen transition's capture: the room shown, the room-transition
  // halves left out.
  void RenderContent(bool withUI, bool withFront) override;
  // The window lost the focus: the pause popup opens over the state while it is the current one.
  void OnFocusLost() override;
  // The popup opened when the window loses the focus; none here.
  virtual std::string GetPausePopupName() { return std::string(); }
  // Every room the state holds reads its layout again.
  virtual void ReloadRoomLayouts();
  // The room's items follow the keywords again, unless an editor is open or a popup or overlay
  // keeps the room as it is.
  virtual void RefreshRoom();
  // Unless the application is quitting: the free rooms, the asset catalogue, unused resources
  // and textures and the renderer's image caches go.
  virtual void FlushCaches();
  // Whether the state flushes the caches, and whether on leaving (else on entering).
  virtual bool FlushesCaches() { return false; }
  virtual bool FlushesOnExit() { return true; }
  // Whether entering the state starts the ambience afresh, without footsteps.
  virtual bool RestartsAmbience() { return true; }
  bool Update(float dt) override;
  // The update while a screen transition plays.
  bool UpdateInTransition(float dt) override;
  std::string GetTypeName() const override { return "hom_game_state"; }

  // ---- hooks in their fixed order ----
  // Stops and deletes the tutorial trigger, cancels the item transitions, gives the room back to
  // the room manager and deletes the tutorial.
  virtual void ReleaseRoom();
  // The game loads a main room by name: gives `room` back, acquires one, loads it and stores it
  // in `room`; false when loading failed.
  virtual bool LoadRoom(const std::string& name) = 0;
  // Called after starting a chapter has switched the profile to its room's mode; nothing here.
  virtual void OnProfileModeChanged() {}
  // A new tutorial started at the step; a trigger beside it when the options and data allow.
  virtual void StartTutorial(const std::string& name);
  // Continues the tutorial this state left in the save store.
  virtual void RestoreTutorial();
  virtual void StopTutorial();
  // Whether a navigation-blocking tutorial may cancel a pending switch to the state.
  virtual bool CanCancelStateChange(const std::string& stateName);
  virtual bool ShouldRestoreTutorial() { return false; }
  virtual bool IsBusy();
  // While true the room runs with zero time and the state counts as busy.
  virtual bool IsPaused() { return false; }
  // An overlay's scene runs in front of the room.
  virtual bool IsBlocked();
  virtual bool CountsTouchTime() { return false; }
  virtual std::string GetDefaultTransitionName() { return std::string(); }
  // The screen transition of a pending switch to the state.
  virtual std::string GetStateTransitionName(const std::string& stateName);
  // Moves min right and down by 80 reference pixels, max left by 80 and up by 180; true.
  virtual bool InsetScreenBounds(Vec2* min, Vec2* max);
  virtual bool UpdatesAchievements() { return true; }
  // Whether a popup (an achievement notice) may open now: not once the state was left, nor
  // while popups are up, an item flies that a popup would hold still, or a dialog, story,
  // tutorial or chapter overlay runs.
  virtual bool CanShowPopups();
  // The cutscene bars are drawn over this state's screen.
  virtual bool UsesCutsceneBars() { return true; }
  // The room gets the frame's time even while the window is unfocused.
  virtual bool RunsRoomWithoutFocus() { return true; }
  // The game's work on each free frame (after the room's update).
  virtual void OnFreeFrame(float dt, int flag) = 0;
  // Whether the room's idle counter may run; not in the framework's state.
  virtual bool CountsIdleTime() { return false; }
  // The room's idle counter ran out: a random item sparkles, unless an overlay is open or a popup
  // is shown.
  virtual void OnIdle();
  // A room change is asked for or under way.
  bool IsChangingRooms() const;
  // The room's slots that reach the current game state (idle counting, the settled state, room
  // changes, the precache, the touch scroller); filled at start-up.
  static void InstallRoomHooks();
  // Every frame that did not take the free path.
  virtual void OnBusyFrame(float /*dt*/) {}
  virtual void AddPlayTime(float dt);
  virtual void OnTutorialFinished() {}
  virtual void OnTutorialTriggerFinished() {}
  // Looks up the pair's room transition and starts it (the "fade" pair without one).
  virtual void StartRoomTransition(const hom::RoomInfo* roomRecord, const std::string& toName);
  virtual bool IsFree() { return !IsBlocked(); }
  // Whether the registered HUD goes with the state: entered at the end of its entry, updated
  // every frame and left first on its exit.
  virtual bool HasHUD() { return false; }

  // ---- input (listener operations) ----
  // Pointer 0's button events; the indexed forms take pointers 1 to 10 while the options use
  // multi-touch and ignore them otherwise.
  void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonDownN(int index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  // Every frame a button of pointer 0 is down, once its press was taken: the open editor's,
  // the front scene's or the room's particle editor's held-button event.
  void OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUpN(int index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMove(const Vec2& from, const Vec2& to) override;
  // Touch scrolling zooms by kWheelZoomStep × step about the screen centre before anyone else
  // sees the wheel.
  void OnWheel(int step, const input::PointerState& pointer) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyHeld(const input::KeyState& key) override;
  // A typed character goes where a key would: the front scene, else the free room's editors.
  void OnChar(int code) override;

  static constexpr float kWheelZoomStep = 5.0f;
  // Two releases of pointer 0 closer than this in time and in reference pixels zoom touch
  // scrolling back to 1 while CountsTouchTime.
  static constexpr float kDoubleReleaseSeconds = 0.5f;
  static constexpr float kDoubleReleasePixels = 20.0f;

  // Whether a press is refused before anyone sees it: while the outgoing room-transition half
  // exists or the game flow's screen transition runs.
  virtual bool IsInputRefused(int kind, hom::PointerButton button, const Vec2& point);

  // ---- drawing ----
  // The room's picture (its items and effects) while the scene is visible, the overlays, the
  // room effects' back pass, the tutorial and the transition half's first pass; hidden by a half
  // that does not let the scene show. The room lies under the panels, so that the HUD and the
  // popups' panels show over it.
  bool RenderUnderUI() override;
  // RenderRoom, the developer boxes and widget information, the transition half's second pass.
  bool RenderOverUI() override;
  // The journal screen under and over the room, what the room's pointers carry, the item
  // transitions, the overlays' interface, the tutorial's over pass, the held item and the room
  // effects' front pass.
  virtual void RenderRoom();
  // The developer's screen boxes: the 4:3 safe area and the inset of InsetScreenBounds.
  virtual bool ShowsDebugBounds() { return false; }
  static constexpr uint32_t kSafeAreaColour = 0xC80000FF;
  static constexpr uint32_t kInsetColour = 0x640000FF;
  static constexpr uint32_t kInputWidgetColour = 0xFFFFFF00;
  static constexpr uint32_t kVisibleWidgetColour = 0xA0FFFF00;
  // The developer's debug drawing: widget information over the screen, room editor information.
  bool IsDebugRendering() const { return debugRendering_; }
  void SetDebugRendering(bool on) { debugRendering_ = on; }
  // Seconds since the last counted release of pointer 0 (see kDoubleReleaseSeconds).
  float GetTouchTime() const { return touchTime_; }

  // ---- hints ----
  static constexpr float kGlobalHintSeconds = 4.0f;
  static constexpr int kGlobalHintPriority = 99;

  // A chapter's message, once the chapter's card has gone (HOMChapter::ShowChapterMessage; the
  // chapter's number, 1 for the first): a game that shows it itself answers true; on false the
  // room shows it, for kGlobalHintSeconds at kGlobalHintPriority.
  virtual bool ShowChapterMessage(const hom::ChapterInfo& /*chapter*/, int /*index*/, hom::HOMRoom* /*room*/) {
    return false;
  }
  // True when RequestHint gives one.
  virtual bool ShowHint(hom::HintKind kind);
  // 0 no hint, 1 hint given, 2 not now. Not now while a change or a screen transition is
  // pending; else the overlays, the room (not now while busy), the game's own hint and the
  // global hints are asked in turn.
  virtual int RequestHint(hom::HintKind kind);
  // The game's own hint; none here.
  virtual bool ShowCustomHint(hom::HintKind /*kind*/) { return false; }
  // The current global hint in the room (the state's room for null): its text, then its actions
  // when the room is one of its action rooms (any room without a list). False without a hint or
  // a room.
  virtual bool ShowGlobalHint(hom::HintKind kind, hom::HOMRoom* room);
  // The first usable global hint from the table's current one on, which becomes current; null
  // for none, and for a search started from inside another (logged FATAL).
  virtual const hom::GlobalHintInfo* FindGlobalHint();
  // False for no record; else the global-hint table's activity test.
  virtual bool CanUseGlobalHint(const hom::GlobalHintInfo* record);
  // A game that shows the global hint's text itself answers true; the room shows it otherwise.
  virtual bool ShowGlobalHintText(const hom::GlobalHintInfo& /*record*/, hom::HintKind /*kind*/,
                                  hom::HOMRoom* /*room*/) {
    return false;
  }
  // Set while a RequestHint runs: hint texts then prefer their active text.
  static bool IsHintRequestRunning() { return hintRequestRunning_; }

  // ---- music ----
  // Played as it is when not empty.
  virtual std::string GetOverrideMusicName() { return std::string(); }
  // The state's music and the sting played as it starts; none here.
  virtual std::string GetMusicName() { return std::string(); }
  virtual std::string GetSecondMusicName() { return std::string(); }
  // Whether PlayStateMusic leaves the sting out.
  enum class SecondMusic { kPlay, kLeaveOut };
  // The override music, else the state's music with its sting; nothing when both are empty.
  virtual void PlayStateMusic(SecondMusic second);

  // ---- pending changes ----
  void GoToRoom(const std::string& name, float delay, ClosePopups close);
  void GoToState(const std::string& stateName, float delay, ClosePopups close);
  void GoToChapter(const std::string& chapterName, float delay, ClosePopups close);
  bool IsChangePending() const;
  bool IsStateChangeQueued(bool own) const;

  // ---- scrolling ----
  // Allowed only outside screen transitions, with input free and a room that allows it.
  bool CanScroll() const;
  // The room's bounds, or (0, 0)–(1, 1) without a room.
  void GetScrollBounds(Vec2* min, Vec2* max) const;
  math::Scrolling& GetScrolling() { return scrolling_; }
  const math::Scrolling& GetScrolling() const { return scrolling_; }

  // The room position of a screen point (unchanged for a scale of 0 or less).
  static Vec2 ScreenToRoom(const Vec2& point, float scale);

  // ---- state ----
  hom::HOMRoom* GetRoom() const { return room_; }
  InputBlock GetInputBlock() const { return inputBlock_; }
  tutorial::Tutorial* GetTutorial() const { return tutorial_.get(); }
  hom::HOMTutorialTrigger* GetTutorialTrigger() const { return tutorialTrigger_.get(); }
  gameflow::GameTransition* GetFromTransition() const { return fromTransition_.get(); }
  gameflow::GameTransition* GetToTransition() const { return toTransition_.get(); }
  const std::string& GetNextRoom() const { return nextRoom_; }
  const std::string& GetNextState() const { return nextState_; }
  const std::string& GetNextChapter() const { return nextChapter_; }
  float GetChangeDelay() const { return changeDelay_; }
  float GetTimeInState() const { return timeInState_; }
  bool IsRoomVisible() const { return roomVisible_; }
  bool WasEntered() const { return entered_; }
  bool IsInScreenTransition() const { return inScreenTransition_; }
  // The table room changes look their transitions up in; the process's table by default.
  void SetTransitionTable(const hom::TransitionData* table) { transitionTable_ = table; }
  // The global-hint table hints are found in (not owned); the process's table by default.
  void SetGlobalHintTable(hom::GlobalHintData* table) { globalHints_ = table; }

  // ---- developer tools ----
  // Ctrl+Alt+'1'..'6' in developer mode set the save levels 0..5; true when the key was taken.
  bool HandleSaveLevelKey(int key);
  // Whether RegisterKeyBindings registers the developer bindings; none here.
  virtual bool UsesKeyBindings() { return false; }
  // Whether the run-all-rooms developer task may run on the state; the game's state answers true.
  virtual bool SupportsRoomRun() { return false; }
  // The developer bindings for the state's own name (Ctrl+Shift+A, Ctrl+K/J/T/P, Ctrl+Shift+P,
  // Ctrl+0..9), each with the state as user data; nothing unless UsesKeyBindings.
  void RegisterKeyBindings();
  void UnregisterKeyBindings();
  // The state's debug-menu entries 9001 to 9018 (9016 and 9017 only with achievements) and the
  // checkpoint tracker's entry.
  void BuildDebugMenu();
  void RemoveDebugMenu();
  // Reports in the log at level COMMENT, without level tags.
  void DumpInfo();
  void DumpMemoryReport();
  void LogPositionInfo();
  virtual void DumpExtraInfo() {}
  // Takes one screenshot at the next update ("screenshots/screenshot_<n>.bmp", the first free
  // number); ignored while one is under way. kScreenshotHideUI hides the interface until it is
  // taken.
  static constexpr int kScreenshotHideUI = 1;
  void RequestScreenshot(int flags);
  virtual void OnScreenshotTaken(const std::string& /*fileName*/) {}
  virtual void OnScreenshotDone() {}
  int GetScreenshotPhase() const { return screenshotPhase_; }
  // The global hint's blocking keywords are set and the table moves on to the next hint.
  void ForceGlobalHintUpdate();
  // Also the debug drawing of rooms and items while the state has a room.
  void ToggleDebugRendering();
  static constexpr int kGridEditorKey = 116;
  // The layout being edited (also after its editor closed, until the next update); null otherwise.
  hom::HOMLayout* GetEditedLayout() const { return editedLayout_.get(); }
  bool IsLayoutEditorOpen() const { return LayoutEditor() != nullptr; }
  bool IsGridEditorOpen() const { return gridEditor_ != nullptr; }
  // Puts a developer's editor in the place of the particle-grid editor (F5), deleting the one there.
  void OpenDevEditor(std::unique_ptr<hom::HOMDevEditor> editor);
  // The state's effect grids, which the particle-grid editor edits; they run and draw only while
  // the editor is open.
  vfx::VFXGridSet& GetGridSet() { return *gridSet_; }

  num::NotifyEvent<HOMGameState> onEnter;
  num::NotifyEvent<HOMGameState> onExit;
  num::NotifyEvent<HOMGameState> onFinished;

 protected:
  // Writes the whole save store; false without one or when the write failed. The started
  // overlays are asked first, from the top: the first that answers takes the save on itself, or
  // refuses it, which puts the save off to a later frame (never drops it).
  virtual bool SaveProgress();
  // Writes the whole save store; false without one or when the write failed.
  virtual bool WriteSave();
  bool IsSavePending() const { return savePending_; }
  // The game's LoadRoom stores the room it loaded here.
  void SetRoom(hom::HOMRoom* room) { room_ = room; }
  // The game's LoadRoom lets the state's room go with this: the room is left (unless it was
  // already) and given back to the room manager.
  void LeaveRoom();
  // Popups are visible or waiting to show.
  static bool PopupsUp();

 private:
  // Routing shared by pointer 0 and the indexed pointers.
  void HandleButtonDown(const input::ButtonState& button, const input::PointerState& pointer);
  void HandleButtonUp(int index, const input::ButtonState& button, const input::PointerState& pointer);
  // The touch scroller's frame, and the touch time while it is counted.
  void UpdateTouchScroll(float dt);
  // A release of pointer 0 for touch scrolling; true when it ended a drag (nothing else then).
  bool ReleaseTouchScroll(const Vec2& point);
  // Speeds a running half up when it allows it; true while a half keeps input from everyone.
  bool MeetTransitionHalf();
  // The touch scroller while the options use touch scrolling; null otherwise.
  static hom::HOMTouchScroll* ActiveTouchScroll();
  static background::BGScene* FrontScene();
  static bool IsLocked(int kind);
  hom::GlobalHintData& GlobalHints() const;
  void RenderDebugBounds();
  void RenderWidgetInfo();
  // The developer's key steps; each answers whether it took the key.
  bool HandleOpenEditorKey(int key);
  bool HandleDebugMenuKeys(int key);
  bool HandleDebugKeys(int key);
  bool OpenEditor(int key);
  bool OpenLayoutEditor();
  void CloseLayoutEditor();
  // The editor open on the edited layout; null for none.
  hom::HOMDevEditor* LayoutEditor() const;
  // Step 4 of the update: true while an editor runs (nothing else of the room runs then).
  bool UpdateEditors(float dt);
  void DeleteEditors();
  // The editor that takes the pointer and draws now: the layout editor, else the grid editor.
  hom::HOMDevEditor* OpenEditorNow() const;
  void AdvanceScreenshot();
  static void ResetScreenshotCounter();
  // The half that exists now, the outgoing one first; null for none.
  gameflow::GameTransition* CurrentHalf() const;

  // The state's zoom and scroll offset, for the item transitions that fly to the interface.
  class StateSceneView : public hom::HOMSceneView {
   public:
    explicit StateSceneView(const HOMGameState& state) : state_(state) {}
    float GetZoom() const override { return state_.scrolling_.GetZoom(); }
    Vec2 GetScrollOffset() const override { return state_.scrolling_.GetPosition(); }

   private:
    const HOMGameState& state_;
  };

  // The state's scroll position and zoom, with the state's permissions and bounds.
  class StateScrolling : public math::Scrolling {
   public:
    explicit StateScrolling(const HOMGameState& state) : state_(state) {}
    bool CanScroll() const override { return state_.CanScroll(); }
    void GetLimits(Vec2* min, Vec2* max) const override { state_.GetScrollBounds(min, max); }

   private:
    const HOMGameState& state_;
  };

  // Step 7 of the update: applies or waits for a pending change. Answers whether the frame
  // ended with a switch of state or room (nothing else runs then).
  enum class ChangeResult { kBusy, kFree, kSwitched };
  ChangeResult UpdateChanges(float dt);
  ChangeResult UpdateRoomChange(float dt);
  enum class TutorialPause { kRunning, kPaused };
  TutorialPause UpdateTutorial(float dt);
  void UpdateServices(float dt);
  void UpdateRoomTransitions(float dt);
  // Takes the room change at once (after the outgoing half, or without a transition).
  void ChangeRoomNow();
  // The application's developer task learns of the room entered.
  void TellTaskOfRoom();
  // In developer mode the other rooms' resources go as soon as a room is loaded, so that a
  // resource a room uses without listing it shows up at once.
  void FlushOtherRoomResources();
  void UpdateRoom(float seconds);
  // The registered HUD while the state has one; null otherwise.
  hom::HOMGameUI* RegisteredHUD();
  void ApplyPendingOnEnter();
  void MakeTutorialTrigger();
  void DeleteTutorialTrigger();
  void TakeFadePair();
  void SetPending(std::string* slot, const std::string& name, float delay, ClosePopups close);
  static void DropTemporaryKeywords();
  static bool HasWindowFocus();

  static HOMGameState* current_;
  static int saveLevel_;
  static bool hintRequestRunning_;

  StateScrolling scrolling_{*this};
  StateSceneView sceneView_{*this};
  // A save an overlay refused; tried again each frame until it is made.
  bool savePending_ = false;
  hom::RoomRef room_;
  std::unique_ptr<tutorial::Tutorial> tutorial_;
  std::unique_ptr<hom::HOMTutorialTrigger> tutorialTrigger_;
  bool pressOverWidget_ = false;
  bool pressRefused_ = false;
  bool inScreenTransition_ = false;
  std::unique_ptr<gameflow::GameTransition> fromTransition_;
  std::unique_ptr<gameflow::GameTransition> toTransition_;
  float timeInState_ = 0.0f;
  InputBlock inputBlock_ = InputBlock::kConstructed;
  std::string nextRoom_;
  std::string nextState_;
  std::string nextChapter_;
  float changeDelay_ = -1.0f;
  bool roomVisible_ = false;
  bool entered_ = false;
  bool debugRendering_ = false;
  float touchTime_ = 0.0f;
  // Where the last counted release of pointer 0 was.
  Vec2 lastRelease_;
  const hom::TransitionData* transitionTable_ = nullptr;
  hom::GlobalHintData* globalHints_ = nullptr;
  // The layout opened for editing, its editor (null once closed) and the room it was loaded in.
  std::unique_ptr<hom::HOMLayout> editedLayout_;
  std::string editedLayoutName_;
  hom::RoomRef editorRoom_;
  std::unique_ptr<hom::HOMDevEditor> gridEditor_;
  std::unique_ptr<vfx::VFXGridSet> gridSet_;
  // 0 none, 1 requested, 2 taken (the interface comes back and the phase ends next frame).
  int screenshotPhase_ = 0;
  int screenshotFlags_ = 0;
};
