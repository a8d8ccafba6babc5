// The hidden-object game state's input routing, its two drawing passes, its hint requests and
// its global hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/transition_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/items/hom_drag_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/save/keyword_hooks.h"
#include "hom/states/hom_game_state.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_font.h"
#include "ui/dev/debug_menu.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_scene.h"

namespace {

using hom::HOMPopupManager;
using hom::PointerButton;

// Seconds of game time that the fixture and the tests give each Update call. The touch-time test
// counts frames with it, so another value would change how long its pauses last.
constexpr float kInputFrame = 0.1f;

// A journal room that also notes its clicks ("click <pointer>"), every release that reaches it
// ("release": each release path asks whether the room is being edited), its messages and its
// drawing.
class InputRoom : public JournalRoom {
 public:
  InputRoom(StateJournal& journal, const std::string& name) : JournalRoom(journal, name), journal_(journal) {}
  // Answers false so that the release goes on as in play. The method is const but can still write,
  // because journal_ is a reference to a journal owned elsewhere.
  bool IsEditing() const override {
    journal_.push_back("release");
    return false;
  }
  void OnClick(const Vec2& /*point*/, PointerButton /*button*/, int pointer) override {
    journal_.push_back("click " + std::to_string(pointer));
  }
  // The time is cut to its first three characters, not rounded: 4.0f becomes "4.000000" and then
  // "4.0". A time of ten seconds or more would lose its decimals, as in "10.".
  void ShowMessage(const std::string& text, float seconds, int arg) override {
    journal_.push_back("message " + text + " " + std::to_string(seconds).substr(0, 3) + " " + std::to_string(arg));
  }
  // The item is dereferenced without a check, so this overload needs a real item. The state uses
  // the plain ShowMessage when the player does not hold the hint's item.
  void ShowItemMessage(const std::string& text, const hom::ItemInfo* item, float seconds, int arg) override {
    journal_.push_back("item message " + text + " " + item->Name + " " + std::to_string(seconds).substr(0, 3) + " " +
                       std::to_string(arg));
  }
  void Render(const Vec2&, float) override { journal_.push_back("room"); }
  void OnMouseMove(const Vec2&, const Vec2&) override { journal_.push_back("room move"); }
  void OnMouseWheel(int step, const input::PointerState&) override {
    journal_.push_back("room wheel " + std::to_string(step));
  }
  void OnKeyHeld(const input::KeyState& key) override { journal_.push_back("room held " + std::to_string(key.code)); }
  void RenderOverlay(const Vec2&, float) override { journal_.push_back("room overlay"); }
  void RenderEditorInfo(const Vec2&, float) override { journal_.push_back("room info"); }

 private:
  StateJournal& journal_;
};

// A transition half that notes its two drawing passes and says whether the scene shows under it
// and how much a click speeds it up.
class DrawnHalf : public TimedHalf {
 public:
  // Both answers are fixed when the half is created. A test that wants other ones must set
  // speedUp_ or showsScene_ before it starts the room change.
  DrawnHalf(StateJournal& journal, float speedUp, bool showsScene)
      : TimedHalf(journal, "half", 1.0f, false), journal_(journal), speedUp_(speedUp), showsScene_(showsScene) {}
  void Render() override { journal_.push_back("half"); }
  void RenderSecondPass() override { journal_.push_back("half second"); }
  bool DrawsSceneUnder() const override { return showsScene_; }
  float GetSpeedUp() const override { return speedUp_; }

 private:
  StateJournal& journal_;
  float speedUp_;
  bool showsScene_;
};

// A tutorial that notes which of its drawing calls was made: Render comes in the pass under the
// interface, RenderOver in the pass over it, and RenderDebug there too, but only with debug
// rendering on.
class DrawnTutorial : public SwitchTutorial {
 public:
  DrawnTutorial(HOMGameState* state, const tutorial::TutorialData& data, StateJournal& journal)
      : SwitchTutorial(state, data), journal_(journal) {}
  void Render(const Vec2&, float) override { journal_.push_back("tutorial"); }
  void RenderOver(const Vec2&, float) override { journal_.push_back("tutorial over"); }
  void RenderDebug(const Vec2&, float) override { journal_.push_back("tutorial debug"); }

 private:
  StateJournal& journal_;
};

// Notes its drawing even though no test picks anything up, so "held" marks the place of the
// pointer's item in the drawing order.
class DrawnHeldItem : public hom::HOMDragItem {
 public:
  explicit DrawnHeldItem(StateJournal& journal) : journal_(journal) {}
  void Render(const Vec2&, float) override { journal_.push_back("held"); }

 private:
  StateJournal& journal_;
};

// Notes the zoom impulses the state gives.
class NotedTouchScroll : public hom::HOMTouchScroll {
 public:
  explicit NotedTouchScroll(StateJournal& journal) : journal_(journal) {}
  // The base call comes after the note, so the real scrolling still receives the impulse and the
  // journal shows what it was given.
  void ZoomAt(const Vec2& point, float velocity) override {
    journal_.push_back("zoom " + Number(point.x) + " " + Number(point.y) + " " + Number(velocity));
    HOMTouchScroll::ZoomAt(point, velocity);
  }

 private:
  // "%g" drops trailing zeros, which keeps the expected lines short: 0.5f gives "0.5" and -5.0f
  // gives "-5", where std::to_string would give "0.500000" and "-5.000000".
  static std::string Number(float value) {
    char text[32];
    snprintf(text, sizeof(text), "%g", value);
    return text;
  }
  StateJournal& journal_;
};

// Options making input rooms, drawn tutorials and held items; multi-touch, touch scrolling and
// the pointer-item copy are the test's to switch.
class InputOptions : public GameStateOptions {
 public:
  explicit InputOptions(StateJournal& journal) : GameStateOptions(journal), journal_(journal) {}
  std::unique_ptr<hom::HOMRoom> CreateRoom() override { return std::make_unique<InputRoom>(journal_, "room"); }
  std::unique_ptr<hom::HOMTutorial> CreateTutorial(HOMGameState* state) override {
    return std::make_unique<DrawnTutorial>(state, tutorialData, journal_);
  }
  std::unique_ptr<hom::HOMDragItem> CreateDragItem() override { return std::make_unique<DrawnHeldItem>(journal_); }
  std::unique_ptr<hom::HOMTouchScroll> CreateTouchScroll() override {
    return std::make_unique<NotedTouchScroll>(journal_);
  }
  bool UsesMultiTouch() override { return multiTouch; }
  bool UsesTouchScroll() override { return touchScroll; }
  // A press that reaches the room clears its pointer items.
  bool CopiesPointerItems() override { return true; }

  // Both start off. Tests switch them after the fixture has already entered the room, so they take
  // effect only because the state asks again when an event arrives.
  bool multiTouch = false;
  bool touchScroll = false;

 private:
  StateJournal& journal_;
};

// Puts switches in front of the recording state's decisions, so that one test can refuse input,
// count touch time, show the developer boxes or answer a hint without touching the rest.
class InputState : public RecordingGameState {
 public:
  explicit InputState(StateJournal& journal) : RecordingGameState(journal), journal_(journal) {}
  // With refuse set, each press is turned down whatever its kind, button or place. Otherwise the
  // base class decides as usual.
  bool IsInputRefused(int kind, PointerButton button, const Vec2& point) override {
    return refuse || RecordingGameState::IsInputRefused(kind, button, point);
  }
  bool CountsTouchTime() override { return countsTouchTime; }
  bool ShowsDebugBounds() override { return debugBounds; }
  // The note is made before the answer, so the journal shows that the game was asked even when it
  // gives no hint.
  bool ShowCustomHint(hom::HintKind) override {
    journal_.push_back("custom hint");
    return customHint;
  }

  bool refuse = false;
  bool countsTouchTime = false;
  bool debugBounds = false;
  bool customHint = false;

 private:
  StateJournal& journal_;
};

// A scene that notes the input it is given while its overlay is in front.
class NotedScene : public background::BGScene {
 public:
  explicit NotedScene(StateJournal& journal) : journal_(journal) {}
  void OnMouseDown(const input::ButtonState&, const input::PointerState&) override { journal_.push_back("scene down"); }
  void OnMouseClick(const input::ButtonState&, const input::PointerState&) override {
    journal_.push_back("scene click");
  }
  void OnMouseUp(const input::ButtonState&, const input::PointerState&) override { journal_.push_back("scene up"); }
  void OnMouseMove(const Vec2&, const Vec2&) override { journal_.push_back("scene move"); }
  // Wheel turns reach the front scene through this call. The step keeps its sign, so a turn back
  // is noted as "scene wheel -1".
  void ForwardEditorInput(int step, const input::PointerState&) override {
    journal_.push_back("scene wheel " + std::to_string(step));
  }
  void OnKeyDown(const input::KeyState&) override { journal_.push_back("scene key"); }

 private:
  StateJournal& journal_;
};

// An overlay that offers a background scene, which makes the popup manager report a front scene.
// The scene is borrowed: the test that creates it keeps it.
class SceneOverlay : public FakeOverlay {
 public:
  SceneOverlay(std::vector<std::string>* journal, background::BGScene* scene)
      : FakeOverlay("front", hom::kOverlayMinigame, journal), scene_(scene) {}
  background::BGScene* GetScene() const override { return scene_; }

 private:
  background::BGScene* scene_;
};

// The state entered in the room "hall" with input free, an overlay over it that lets every
// event through (its calls go to the same journal), and the mouse at the screen's centre.
class HOMGameStateInputTest : public DataTableTest {
 protected:
  // The members, state_ among them, are already built when this body runs. The transition creator,
  // the transition table and the room records must be in place before GoToRoom and OnEnter, and
  // the journal is cleared last so that each test starts with an empty one.
  HOMGameStateInputTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMDragItem::ResetInstance();
    hom::HOMTouchScroll::ResetInstance();
    gameflow::GameFlowManager::Instance().SetTransitions(nullptr);
    // Coordinates in these tests are fractions of the screen. The inverse sizes of a 1366 by 768
    // screen let the state turn pixel distances into such fractions, and the destructor sets them
    // back to zero.
    g_screen.inverseWidth = 1.0f / 1366.0f;
    g_screen.inverseHeight = 1.0f / 768.0f;
    // The creator captures this fixture and reads speedUp_ and showsScene_ when a half is made,
    // not when it is registered. It must therefore be cleared from the factory before the fixture
    // goes away, which the destructor does.
    hom::HOMRoomTransitionFactory::Instance().Register(
        "drawn",
        [this](const hom::TransitionInfo&, const std::string&, HOMGameState*) {
          return std::make_unique<DrawnHalf>(journal_, speedUp_, showsScene_);
        },
        hom::HOMRoomTransitionFactory::Replace::kYes);
    // The custom transition is named for the way from "hall" to "attic" alone. The way back has no
    // entry here.
    transitions_ = data_.Read<hom::TransitionData>(R"({
      { RoomFrom = "hall", RoomTo = "attic", CustomTransitionName = "drawn" },
    })");
    state_->SetTransitionTable(transitions_.get());
    for (const char* name : {"hall", "attic"}) state_->records[name].Name = name;
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    state_->OnEnter();
    auto overlay = std::make_unique<FakeOverlay>("over", hom::kOverlayMinigame, &journal_);
    overlay->answers.pausesGame = false;
    overlay->answers.takesInput = false;
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // popup manager then owns the overlay, so overlay_ may be used only while the overlay has not
    // been closed.
    overlay_ = overlay.get();
    HOMPopupManager::Instance().QueuePopup(std::move(overlay), hom::OverlayPlace::kBack, "", "", "");
    // A queued popup is not in place until the state has run a frame. Without this update the
    // first events of a test would find no overlay.
    state_->Update(kInputFrame);
    mouse().MouseMove(0, Vec2(0.5f, 0.5f));
    journal_.clear();
  }

  // The state goes first, while the managers and tables it uses still exist. The rest puts
  // process-wide singletons back, since they outlive the fixture and would carry locks, popups or
  // a pointer to grabber_ into the next test.
  ~HOMGameStateInputTest() override {
    state_.reset();
    ui::UIManager::Instance().ReleaseCapture(&grabber_);
    // One removal takes away one lock, so each kind is unlocked in a loop until none is left. This
    // also clears up after a test that stopped at a failed ASSERT between adding a lock and
    // removing it.
    for (int i = 0; i < hom::kInputLockKinds; ++i) {
      while (hom::HOMInteractionManager::Instance().IsInputLocked(i)) {
        hom::HOMInteractionManager::Instance().RemoveInputLock(i);
      }
    }
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    hom::HOMDragItem::ResetInstance();
    hom::HOMTouchScroll::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMRoomTransitionFactory::Instance().Clear();
    HOMGameState::ResetGlobals();
    g_screen.inverseWidth = 0.0f;
    g_screen.inverseHeight = 0.0f;
  }

  static input::MouseManager& mouse() { return input::MouseManager::Instance(); }
  // The same value serves presses, holds and releases. Which of them it means follows from the
  // state method it is handed to.
  static input::ButtonState Left() { return input::ButtonState{0, true, true, -1.0f}; }
  static input::PointerState At(const Vec2& point) {
    input::PointerState pointer;
    pointer.position = point;
    return pointer;
  }

  // The room clears its pointer items when a press reaches it.
  bool PressReachesRoom(const Vec2& point) {
    // The item lives on the stack, so it is taken out of the room again before the function
    // returns, whether or not the press arrived. A room must exist; the test without a room calls
    // OnButtonDown directly for that reason.
    FakeItem item(state_->GetRoom());
    state_->GetRoom()->SetPointerItem(0, &item);
    state_->OnButtonDown(Left(), At(point));
    const bool reached = state_->GetRoom()->GetPointerItem(0) == nullptr;
    state_->GetRoom()->SetPointerItem(0, nullptr);
    return reached;
  }

  void Release(const Vec2& point) { state_->OnButtonUp(Left(), At(point)); }

  // The next transition half runs: the state changes from "hall" to "attic".
  gameflow::GameTransition* StartOutgoingHalf() {
    // GoToRoom only files the change and the following frame starts it. The journal is cleared
    // after that frame, so what a test reads afterwards comes from its own events.
    state_->GoToRoom("attic", -1.0f, HOMGameState::ClosePopups::kNo);
    state_->Update(kInputFrame);
    journal_.clear();
    return state_->GetFromTransition();
  }

  // Runs frames until no change is pending (at most a hundred), then one free frame.
  void SettleChanges() {
    // The limit of a hundred frames, ten seconds of game time, turns a change that never ends into
    // a failed check in the caller instead of a test that hangs.
    for (int i = 0; i < 100 && state_->IsChangePending(); ++i) state_->Update(kInputFrame);
    state_->Update(kInputFrame);
  }

  // While a widget holds the capture, a press counts as landing on the interface wherever it is.
  // This lets a test press "on a widget" without building a panel.
  void CaptureMouse() { ui::UIManager::Instance().SetCapture(&grabber_); }
  void ReleaseMouse() { ui::UIManager::Instance().ReleaseCapture(&grabber_); }

  // Declared before options_ and state_, which keep references to it: members are built in this
  // order and destroyed in the opposite one, so the journal outlives its writers.
  StateJournal journal_;
  InputOptions options_{journal_};
  std::unique_ptr<hom::TransitionData> transitions_;
  std::unique_ptr<InputState> state_ = std::make_unique<InputState>(journal_);
  FakeOverlay* overlay_ = nullptr;
  ui::UIWidget grabber_;
  // Copied into the next half that is created. The default of -1 leaves a half at its normal speed
  // when the player clicks.
  float speedUp_ = -1.0f;
  bool showsScene_ = true;
};

// ---- input ----

TEST_F(HOMGameStateInputTest, APressAwayFromTheInterfaceReachesTheRoomAndItsReleaseClicksIt) {
  // A press leaves no line in the journal, so its arrival is proved by the cleared pointer item.
  // The "over Click" and "click 0" expected below both come from the release.
  EXPECT_TRUE(PressReachesRoom(Vec2(0.4f, 0.4f)));
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  Release(Vec2(0.45f, 0.4f));
  EXPECT_EQ(journal_, (StateJournal{"over Move", "room move", "over Click", "release", "click 0"}));
}

TEST_F(HOMGameStateInputTest, APressOnAWidgetIsRememberedItsMovesIgnoredAndItsReleaseTakesTheInterfacePath) {
  // The capture is dropped again straight after the press. From then on nothing marks the pointer
  // as being over the interface, so the ignored move and the "over UIClick" can come only from the
  // remembered press.
  CaptureMouse();
  EXPECT_FALSE(PressReachesRoom(Vec2(0.4f, 0.4f)));
  ReleaseMouse();
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  // Released away from the interface, the press still decides: the room's inventory press, never
  // its click.
  Release(Vec2(0.45f, 0.4f));
  EXPECT_EQ(journal_, (StateJournal{"over UIClick", "release"}));

  // The release forgot the press: the next moves go on.
  journal_.clear();
  state_->OnMove(Vec2(0.45f, 0.4f), Vec2(0.5f, 0.4f));
  EXPECT_EQ(journal_, (StateJournal{"over Move", "room move"}));
}

TEST_F(HOMGameStateInputTest, MovesWheelTurnsAndHeldKeysReachTheRoomUnlessLockedOrBusy) {
  const input::KeyState held{65, false, true, 0.5f};
  const auto send = [&] {
    // The journal is cleared first and returned by value, so each call yields just the lines of
    // its own three events and a later call cannot change an earlier result.
    journal_.clear();
    state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
    state_->OnWheel(2, At(Vec2(0.4f, 0.4f)));
    state_->OnKeyHeld(held);
    return journal_;
  };
  EXPECT_EQ(send(), (StateJournal{"over Move", "room move", "room wheel 2", "room held 65"}));

  hom::HOMInteractionManager& locks = hom::HOMInteractionManager::Instance();
  locks.AddInputLock(hom::kLockMouse);
  // The mouse lock stops moves before the popup manager as well, hence no "over Move", and it
  // stops the wheel. Held keys have their own lock and still arrive.
  EXPECT_EQ(send(), (StateJournal{"room held 65"}));
  locks.RemoveInputLock(hom::kLockMouse);
  locks.AddInputLock(hom::kLockKeys);
  EXPECT_EQ(send(), (StateJournal{"over Move", "room move", "room wheel 2"}));
  locks.RemoveInputLock(hom::kLockKeys);

  // While a room change is under way the room takes none of them.
  StartOutgoingHalf();
  // A room change differs from a lock here: the overlay still gets its move, and only the room is
  // left out.
  EXPECT_EQ(send(), (StateJournal{"over Move"}));
}

TEST_F(HOMGameStateInputTest, ARefusedPressReachesNobodyNorDoItsMovesAndItsRelease) {
  state_->refuse = true;
  EXPECT_FALSE(PressReachesRoom(Vec2(0.4f, 0.4f)));
  // The refusal is lifted before the move and the release. Their silence therefore shows that the
  // state remembers the refused press, not that it refuses these events one by one.
  state_->refuse = false;
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  Release(Vec2(0.45f, 0.4f));
  EXPECT_EQ(journal_, StateJournal{});
}

// A speed-up of 3 sets the half's speed to 3. With 1 or -1 the speed stays at 1, so the negative
// value is never taken over as a speed.
TEST_F(HOMGameStateInputTest, APressDuringTheOutgoingHalfReachesNobodyAndSpeedsTheHalfUpWhenItMay) {
  const struct {
    float speedUp;
    float speed;
  } cases[] = {{3.0f, 3.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedUp);
    // Must come before StartOutgoingHalf, because the creator copies the value into the new half.
    speedUp_ = c.speedUp;
    gameflow::GameTransition* half = StartOutgoingHalf();
    ASSERT_NE(half, nullptr);
    EXPECT_FALSE(PressReachesRoom(Vec2(0.4f, 0.4f)));
    EXPECT_EQ(half->GetSpeed(), c.speed);
    Release(Vec2(0.4f, 0.4f));
    EXPECT_EQ(journal_, StateJournal{});
    // Back to the hall for the next case.
    SettleChanges();
    // Each case needs a fresh change out of the hall, so the room must first travel back. The
    // first settling ends the change to the attic, the second the return, and the ASSERT stops the
    // test if either did not finish.
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    SettleChanges();
    ASSERT_EQ(state_->GetRoom()->GetName(), "hall");
    journal_.clear();
  }
}

TEST_F(HOMGameStateInputTest, TheMouseLockKeepsPressesAndReleasesFromPopupsAndRoomAndTheKeyLockKeys) {
  hom::HOMInteractionManager& locks = hom::HOMInteractionManager::Instance();
  locks.AddInputLock(hom::kLockMouse);
  EXPECT_FALSE(PressReachesRoom(Vec2(0.4f, 0.4f)));
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  Release(Vec2(0.45f, 0.4f));
  EXPECT_EQ(journal_, StateJournal{});
  // The key lock is a lock of its own.
  state_->OnKeyDown(input::KeyState{65, true, true, 0.0f});
  // The room may have received the key too, but InputRoom notes only held keys. The overlay's line
  // is what shows that a mouse lock leaves key presses alone.
  EXPECT_EQ(journal_, (StateJournal{"over Key"}));
  locks.RemoveInputLock(hom::kLockMouse);

  journal_.clear();
  locks.AddInputLock(hom::kLockKeys);
  state_->OnKeyDown(input::KeyState{65, true, true, 0.0f});
  EXPECT_EQ(journal_, StateJournal{});
  locks.RemoveInputLock(hom::kLockKeys);
}

TEST_F(HOMGameStateInputTest, ThePopupManagerTakesEventsBeforeTheRoom) {
  // The same move and release as in the free case now stop at the overlay: there is no "room
  // move", and neither "release" nor "click 0" follows "over Click".
  overlay_->answers.takesInput = true;
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  Release(Vec2(0.45f, 0.4f));
  EXPECT_EQ(journal_, (StateJournal{"over Move", "over Click"}));
}

TEST_F(HOMGameStateInputTest, AClickOnTheOpenDebugMenuIsTheMenusAloneAndReachesNeitherPopupsNorTheRoom) {
  FontManager::Instance().Insert("SmallFont", std::make_unique<RecordingFont>("SmallFont", 30));
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  menu.Open();
  // The menu is drawn before its first title's box is read. The middle of that box is then used as
  // the point on the menu, computed once so that it still holds after the menu has closed.
  menu.Render();
  FontManager::Instance().RenderPrints();
  const dd::DebugMenu::Box& title = menu.GetItems().front()->titleBox;
  const Vec2 onMenu((title.x0 + title.x1) * 0.5f, (title.y0 + title.y1) * 0.5f);
  EXPECT_FALSE(PressReachesRoom(onMenu));
  Release(onMenu);
  EXPECT_EQ(journal_, StateJournal{});
  // Pressed beside the menu and released on it: the release is the menu's too.
  EXPECT_TRUE(PressReachesRoom(Vec2(0.9f, 0.9f)));
  journal_.clear();
  Release(onMenu);
  EXPECT_EQ(journal_, StateJournal{});

  menu.Close();
  // The same point now reaches the room, which shows that the open menu, and not the position,
  // kept the earlier clicks away.
  EXPECT_TRUE(PressReachesRoom(onMenu));
  Release(onMenu);
  EXPECT_EQ(journal_, (StateJournal{"over Click", "release", "click 0"}));
}

TEST_F(HOMGameStateInputTest, IndexedPointersCountOnlyWithMultiTouch) {
  for (bool multiTouch : {false, true}) {
    SCOPED_TRACE(multiTouch);
    options_.multiTouch = multiTouch;
    journal_.clear();
    FakeItem item(state_->GetRoom());
    state_->GetRoom()->SetPointerItem(0, &item);
    state_->OnButtonDownN(2, Left(), At(Vec2(0.3f, 0.3f)));
    // The press comes from pointer 2, yet the item of pointer 0 is cleared as well, so the check
    // works for indexed presses. Without multi-touch the item stays where it was.
    EXPECT_EQ(state_->GetRoom()->GetPointerItem(0) == nullptr, multiTouch);
    state_->GetRoom()->SetPointerItem(0, nullptr);
    state_->OnButtonUpN(2, Left(), At(Vec2(0.3f, 0.3f)));
    // Pointer 0's indexed release is its plain release, which comes on its own.
    state_->OnButtonUpN(0, Left(), At(Vec2(0.3f, 0.3f)));
    EXPECT_EQ(journal_, multiTouch ? (StateJournal{"over ClickIndexed", "release", "click 2"}) : StateJournal{});
  }
}

TEST_F(HOMGameStateInputTest, TheWheelZoomsTouchScrollingAboutTheCentreBeforeTheFrontSceneSeesIt) {
  options_.touchScroll = true;
  NotedScene scene(journal_);
  auto front = std::make_unique<SceneOverlay>(&journal_, &scene);
  front->answers.pausesGame = false;
  HOMPopupManager::Instance().QueuePopup(std::move(front), hom::OverlayPlace::kFront, "", "", "");
  state_->Update(kInputFrame);
  // Everything after this relies on the front scene taking the room's place, so the test stops
  // here if the overlay did not arrive.
  ASSERT_EQ(HOMPopupManager::Instance().GetFrontScene(), &scene);
  journal_.clear();
  state_->OnWheel(1, At(Vec2(0.2f, 0.2f)));
  state_->OnWheel(-1, At(Vec2(0.2f, 0.2f)));
  // The wheel events carry the position (0.2, 0.2), but the zoom is given at (0.5, 0.5), with a
  // velocity of 5 for one step forward and -5 for one step back. The scene gets each turn after
  // the zoom.
  EXPECT_EQ(journal_, (StateJournal{"zoom 0.5 0.5 5", "scene wheel 1", "zoom 0.5 0.5 -5", "scene wheel -1"}));

  // The front scene takes the other events in the room's place: a press as its click, the
  // frames the button is held as its button-down event.
  journal_.clear();
  // The room's pointer item survives, so the press did not get there. The overlay "over" is not
  // called for these events either, as the expected journal shows.
  EXPECT_FALSE(PressReachesRoom(Vec2(0.4f, 0.4f)));
  state_->OnButtonHeld(Left(), At(Vec2(0.4f, 0.4f)));
  state_->OnMove(Vec2(0.4f, 0.4f), Vec2(0.45f, 0.4f));
  Release(Vec2(0.45f, 0.4f));
  state_->OnKeyDown(input::KeyState{65, true, true, 0.0f});
  EXPECT_EQ(journal_, (StateJournal{"scene click", "scene down", "scene move", "scene up", "scene key"}));
}

TEST_F(HOMGameStateInputTest, ASecondReleaseSoonAndNearZoomsTouchScrollingBackAndRestartsTheTouchTime) {
  options_.touchScroll = true;
  // The fixture's own frames ran with this off. From here on the frames add to the touch time,
  // which is how the state can tell a quick second release from a late one.
  state_->countsTouchTime = true;
  hom::HOMTouchScroll* scroll = hom::HOMTouchScroll::Instance();
  ASSERT_NE(scroll, nullptr);
  const float pixel = 1.0f / 1366.0f;
  // Each failing case breaks one condition: 0.6 seconds at 5 pixels is near but late, 0.2 seconds
  // at 21 pixels is soon but far. Together with 19 pixels passing, this puts the distance limit
  // between 19 and 21 pixels.
  const struct {
    const char* what;
    float seconds;
    float pixels;
    bool zooms;
  } cases[] = {{"soon and near", 0.3f, 19.0f, true},
               {"too late", 0.6f, 5.0f, false},
               {"too far", 0.2f, 21.0f, false}};
  float y = 0.1f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case's first release lies far from the last case's releases.
    y += 0.2f;
    scroll->Reset();
    // Starts each case from a zoom of 2, so that a zoom back has somewhere to go. The check after
    // the first release makes sure that a single release does not start one.
    scroll->ZoomTo(2.0f, true, false);
    Release(Vec2(0.3f, y));
    EXPECT_NE(scroll->GetState(), TouchScroll::kZoomToTarget);
    EXPECT_EQ(state_->GetTouchTime(), 0.0f);
    // The extra half frame keeps rounding from changing the number of frames. For 0.3 seconds t
    // takes the values 0, 0.1 and 0.2, which gives three updates; 0.6 seconds gives six and 0.2
    // gives two.
    for (float t = 0.0f; t + 0.05f < c.seconds; t += kInputFrame) state_->Update(kInputFrame);
    EXPECT_GT(state_->GetTouchTime(), 0.0f);
    Release(Vec2(0.3f + c.pixels * pixel, y));
    EXPECT_EQ(scroll->GetState() == TouchScroll::kZoomToTarget, c.zooms);
    EXPECT_EQ(state_->GetTouchTime(), 0.0f);
  }
}

// ---- drawing ----

// The room's picture lies under the panels, so that the HUD and the popups' panels show over it;
// over them only what its pointers carry.
TEST_F(HOMGameStateInputTest, BothPassesDrawInTheirOrderWithTheRoomUnderThePanels) {
  // The tutorial and the running half are started so that both passes have these layers to draw;
  // without them their lines would be missing from the journal.
  state_->StartTutorial("");
  StartOutgoingHalf();
  ASSERT_NE(state_->GetFromTransition(), nullptr);
  const struct {
    bool debug;
    StateJournal under;
    StateJournal over;
  } cases[] = {
      {false,
       {"room", "over Effect", "over Render", "tutorial", "half"},
       {"room overlay", "over RenderUI", "tutorial over", "held", "half second"}},
      {true,
       {"room", "over Effect", "over Render", "tutorial", "half"},
       {"room overlay", "over RenderUI", "tutorial over", "tutorial debug", "held", "half second"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.debug);
    state_->SetDebugRendering(c.debug);
    journal_.clear();
    state_->RenderUnderUI();
    EXPECT_EQ(journal_, c.under);
    journal_.clear();
    state_->RenderOverUI();
    EXPECT_EQ(journal_, c.over);
  }
  // The room's editor information shows only while no overlay is there.
  HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  state_->Update(kInputFrame);
  ASSERT_EQ(HOMPopupManager::Instance().overlayCount, 0);
  journal_.clear();
  // Debug rendering is still on from the last case, which is why "tutorial debug" appears. "room
  // info" is new compared with the lists above, where the overlay kept it away.
  state_->RenderRoom();
  EXPECT_EQ(journal_, (StateJournal{"room overlay", "room info", "tutorial over", "tutorial debug", "held"}));
}

TEST_F(HOMGameStateInputTest, AHalfThatHidesTheSceneDrawsAloneUnderTheInterface) {
  showsScene_ = false;
  StartOutgoingHalf();
  state_->RenderUnderUI();
  EXPECT_EQ(journal_, (StateJournal{"half"}));
  // Without the transition drawn the scene shows.
  journal_.clear();
  // The half still says that it hides the scene. With its drawing switched off that answer no
  // longer counts, and the lower layers come back.
  state_->SetDrawTransition(false);
  state_->RenderUnderUI();
  EXPECT_EQ(journal_, (StateJournal{"room", "over Effect", "over Render"}));
}

TEST_F(HOMGameStateInputTest, AScreenTransitionsCaptureShowsTheRoomWithoutTheRoomTransition) {
  showsScene_ = false;
  StartOutgoingHalf();
  // This one call draws the layers of both passes in order and leaves out the half and its second
  // pass, although a change is running and hides the scene.
  state_->RenderContent(false, true);
  EXPECT_EQ(journal_, (StateJournal{"room", "over Effect", "over Render", "room overlay", "over RenderUI", "held"}));
  // The state draws as before once the capture is over.
  EXPECT_TRUE(state_->DrawsTransition());
  journal_.clear();
  state_->RenderUnderUI();
  EXPECT_EQ(journal_, (StateJournal{"half"}));
}

TEST_F(HOMGameStateInputTest, DeveloperBoxesMarkTheSafeAreaTheInsetAndTheWidgetUnderTheMouse) {
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.Clear();
  state_->debugBounds = true;
  state_->RenderOverUI();
  ASSERT_EQ(shapes.GetBoxes().size(), 2u);
  EXPECT_EQ(shapes.GetBoxes()[0].colour, 0xC80000FFu);
  // The first box spans the middle three quarters of the width, from 0.125 to 0.875, over the full
  // height. On a screen 1366 pixels wide that is about 1024 pixels.
  EXPECT_EQ(shapes.GetBoxes()[0].a, Vec2(0.125f, 0.0f));
  EXPECT_EQ(shapes.GetBoxes()[0].b, Vec2(0.875f, 1.0f));
  EXPECT_EQ(shapes.GetBoxes()[1].colour, 0x640000FFu);
  // The second box starts 80 pixels from the left, about 0.0586, and ends 180 pixels above the
  // bottom, at 0.765625. The tolerance allows for rounding between dividing by the size and
  // multiplying by its inverse.
  EXPECT_NEAR(shapes.GetBoxes()[1].a.x, 80.0f / 1366.0f, 1e-6f);
  EXPECT_NEAR(shapes.GetBoxes()[1].b.y, 1.0f - 180.0f / 768.0f, 1e-6f);
  shapes.Clear();
  state_->debugBounds = false;

  // A panel with a button: the button is found by the input search, the panel's plain picture
  // only as a visible widget.
  ui::UIManager& ui = ui::UIManager::Instance();
  // The panel covers the whole screen, the picture spans 0.6 to 0.8 and the button 0.1 to 0.3 on
  // both axes. The interface manager is not reset by the fixture, so the test must remove the
  // panel itself at the end.
  auto panel = std::make_unique<ui::UIWidget>(nullptr, "hud");
  panel->SetAbsolutePos(Vec2(0.0f, 0.0f));
  panel->SetSize(Vec2(1.0f, 1.0f));
  auto* picture = new ui::UIWidget(nullptr, "picture");
  picture->SetAbsolutePos(Vec2(0.6f, 0.6f));
  picture->SetSize(Vec2(0.2f, 0.2f));
  auto* button = new ui::UIWidget(nullptr, "button");
  button->SetAbsolutePos(Vec2(0.1f, 0.1f));
  button->SetSize(Vec2(0.2f, 0.2f));
  // This is what sets the two children apart: the button blocks input and is found by the input
  // search, while the picture is left to the search for visible widgets.
  button->SetBlockAll(true);
  panel->AddChild(picture);
  panel->AddChild(button);
  ui::UIWidget* hud = ui.AddPanel(std::move(panel));
  state_->SetDebugRendering(true);
  FontManager& fonts = FontManager::Instance();
  // The colour tells which search found the widget: 0xFFFFFF00 for the button that takes input,
  // 0xA0FFFF00 for the picture that is merely visible.
  const struct {
    Vec2 mouse;
    uint32_t colour;
    const char* text;
  } cases[] = {{Vec2(0.2f, 0.2f), 0xFFFFFF00u, "Panel : hud\nWidget : button"},
               {Vec2(0.7f, 0.7f), 0xA0FFFF00u, "Panel : hud\nWidget : picture"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mouse().MouseMove(0, c.mouse);
    // The font manager keeps earlier prints, so the count is taken first and exactly one more is
    // expected. The boxes are cleared after each case instead.
    const size_t prints = fonts.GetPrints().size();
    state_->RenderOverUI();
    ASSERT_EQ(shapes.GetBoxes().size(), 1u);
    EXPECT_EQ(shapes.GetBoxes()[0].colour, c.colour);
    ASSERT_EQ(fonts.GetPrints().size(), prints + 1);
    EXPECT_EQ(fonts.GetPrints().back().text, c.text);
    shapes.Clear();
  }
  // Over the panel alone there is no widget to mark.
  mouse().MouseMove(0, Vec2(0.5f, 0.9f));
  state_->RenderOverUI();
  EXPECT_TRUE(shapes.GetBoxes().empty());
  ui.RemovePanel(hud, ui::PanelRemoval::kDelete);
}

// ---- hints ----

TEST_F(HOMGameStateInputTest, AHintRequestDuringAPendingChangeAsksNobody) {
  overlay_->answers.hint = 1;
  state_->customHint = true;
  state_->GoToRoom("attic", 5.0f, HOMGameState::ClosePopups::kNo);
  // The answer is 2 although both the overlay and the game have a hint ready, and the empty
  // journal shows that the game was not asked. ShowHint refuses in the same situation.
  EXPECT_EQ(state_->RequestHint(hom::HintKind::kAny), 2);
  EXPECT_FALSE(state_->ShowHint(hom::HintKind::kAny));
  EXPECT_EQ(journal_, StateJournal{});
  // The early way out must not leave the request marked as running.
  EXPECT_FALSE(HOMGameState::IsHintRequestRunning());
}

TEST_F(HOMGameStateInputTest, TheOverlaysAreAskedFirstThenTheRoomThenTheGame) {
  // An overlay's answer other than 0 is final and returned as it is, so 1 and 2 leave the game
  // unasked. With 0 the request goes on, and the game's own answer decides between 1 and 0.
  const struct {
    int overlays;
    bool custom;
    int answer;
    StateJournal asked;
  } cases[] = {{1, true, 1, {}}, {2, true, 2, {}}, {0, true, 1, {"custom hint"}}, {0, false, 0, {"custom hint"}}};
  // An empty global-hint table gives no global hint.
  const auto hints = data_.Read<hom::GlobalHintData>("{}");
  state_->SetGlobalHintTable(hints.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlays);
    journal_.clear();
    overlay_->answers.hint = c.overlays;
    state_->customHint = c.custom;
    EXPECT_EQ(state_->RequestHint(hom::HintKind::kAny), c.answer);
    EXPECT_EQ(journal_, c.asked);
  }
}

// A global-hint table of the test's own, with probe actions and a keyword store.
class HOMGameStateGlobalHintTest : public HOMGameStateInputTest {
 protected:
  // The probe journal, the registry and the factory are shared by the whole process, so leftovers
  // are dropped before the probe actions are registered.
  HOMGameStateGlobalHintTest() {
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  // The state must go here and not in the base destructor: store_ and hints_ are members of this
  // class and are destroyed before the base destructor runs. The base's own state_.reset() then
  // finds nothing to do.
  ~HOMGameStateGlobalHintTest() override {
    state_.reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // The state only borrows the table, which hints_ keeps alive. Replacing it frees the old one, so
  // the new pointer is handed over at once, before the state can search again.
  void UseHints(const std::string& table) {
    hints_ = data_.Read<hom::GlobalHintData>(table, chapters_);
    state_->SetGlobalHintTable(hints_.get());
  }

  // Turns a null result into "none", so that a search that finds nothing fails as a readable
  // string comparison and not as a crash.
  static std::string Name(const hom::GlobalHintInfo* hint) { return hint ? hint->hint : "none"; }

  ScopedKeywordStore store_;
  hom::ChapterData chapters_;
  std::unique_ptr<hom::GlobalHintData> hints_;
};

// The indices run from 0 for "find_key" to 3 for "leave". The search starts at the table's cursor,
// which is why the checks follow the cursor as well as the hint that was found.
TEST_F(HOMGameStateGlobalHintTest, RequiredAndBlockingKeywordsDecideAndABlockedCurrentHintMovesTheIndexOn) {
  UseHints(R"({
    { Hint = "find_key", ExcludeKeywords = "has_key" },
    { Hint = "open_door", IncludeKeywords = "has_key", ExcludeKeywords = "door_open" },
    { Hint = "look_closer", Condition = "lamp_lit" },
    { Hint = "leave" },
  })");
  EXPECT_EQ(Name(state_->FindGlobalHint()), "find_key");
  EXPECT_FALSE(state_->CanUseGlobalHint(nullptr));
  EXPECT_FALSE(state_->CanUseGlobalHint(hints_->GetByIndex(1)));  // "has_key" is required
  store_.Set("has_key");
  // The current hint is ruled out by a keyword that is now set, and this check alone moves the
  // cursor from 0 to 1. The earlier refusal of hint 1, for a missing keyword, moved nothing.
  EXPECT_FALSE(state_->CanUseGlobalHint(hints_->GetByIndex(0)));
  EXPECT_EQ(hints_->GetCursor(), 1);
  EXPECT_EQ(Name(state_->FindGlobalHint()), "open_door");
  store_.Set("door_open");
  // A logic expression that does not hold for the room skips the hint without moving on.
  store_.Hooks().complexAnswer = false;
  EXPECT_EQ(Name(state_->FindGlobalHint()), "leave");
  // "open_door" is blocked by "door_open" and "look_closer" fails its condition, so the search
  // ends on index 3.
  EXPECT_EQ(hints_->GetCursor(), 3);
  // The search does not go back by itself. The cursor is set to 2 by hand to show that
  // "look_closer" is found once its condition holds.
  hints_->SetCursor(2);
  store_.Hooks().complexAnswer = true;
  EXPECT_EQ(Name(state_->FindGlobalHint()), "look_closer");
}

TEST_F(HOMGameStateGlobalHintTest, AGlobalHintShowsItsTextForFourSecondsAndRunsItsActionsOnlyInItsRooms) {
  // An empty room list lets the actions run anywhere. "HALL|cellar" matches the room "hall"
  // despite the capitals, and "attic|cellar" does not, which stops the actions but not the text.
  const struct {
    const char* rooms;
    StateJournal actions;
  } cases[] = {{"", {"execute go", "stop go"}}, {"HALL|cellar", {"execute go", "stop go"}}, {"attic|cellar", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rooms);
    UseHints(std::string("{ { Hint = \"look_around\", Actions = \"PROBE_NOW[go]\", ActionRooms = \"") + c.rooms +
             "\" } }");
    journal_.clear();
    ProbeJournal().clear();
    EXPECT_TRUE(state_->ShowGlobalHint(hom::HintKind::kAny, nullptr));
    EXPECT_EQ(journal_, (StateJournal{"message look_around 4.0 99"}));
    EXPECT_EQ(ProbeJournal(), c.actions);
  }
  // The request reaches the global hint once nobody else gave one.
  journal_.clear();
  // The table of the last case is still in use. "custom hint" comes first because the game is
  // asked before the global hint is shown.
  EXPECT_EQ(state_->RequestHint(hom::HintKind::kAny), 1);
  EXPECT_EQ(journal_, (StateJournal{"custom hint", "message look_around 4.0 99"}));
}

TEST_F(HOMGameStateGlobalHintTest, AHintNamingAnItemThePlayerHoldsShowsTheTextOfItsKindWithTheItem) {
  auto items = data_.Read<hom::ItemData>(R"({ { Name = "key", IsInventory = true, MaxQuantity = 1 } })");
  hom::HOMItem::UseItemTable(items.get());
  FakeInventory inventory;
  UseHints(R"({ { Hint = "use_key", Item = "key" } })");
  journal_.clear();
  EXPECT_TRUE(state_->ShowGlobalHint(hom::HintKind::kExplicit, nullptr));
  inventory.Add("key", hom::HOMInventory::Arrival::kArrived, 1);
  EXPECT_TRUE(state_->ShowGlobalHint(hom::HintKind::kExplicit, nullptr));
  EXPECT_TRUE(state_->ShowGlobalHint(hom::HintKind::kAny, nullptr));
  // Without the key the plain text "use_key" is shown. Once it is held, a digit for the kind of
  // hint is added, 1 for kExplicit and 0 for kAny, and the message carries the item.
  EXPECT_EQ(journal_, (StateJournal{"message use_key 4.0 99", "item message use_key1 key 4.0 99",
                                    "item message use_key0 key 4.0 99"}));
  // The item table is local to this test, so the shared pointer to it is cleared before it is
  // destroyed.
  hom::HOMItem::UseItemTable(nullptr);
}

TEST_F(HOMGameStateGlobalHintTest, WithoutARoomOrAHintNothingIsShown) {
  UseHints("{}");
  EXPECT_EQ(state_->FindGlobalHint(), nullptr);
  EXPECT_FALSE(state_->ShowGlobalHint(hom::HintKind::kAny, nullptr));
  UseHints(R"({ { Hint = "look_around" } })");
  // The table now has a usable hint, so the refusals that follow come from the missing room alone.
  state_->ReleaseRoom();
  journal_.clear();
  EXPECT_FALSE(state_->ShowGlobalHint(hom::HintKind::kAny, nullptr));
  EXPECT_EQ(state_->RequestHint(hom::HintKind::kAny), 0);
  EXPECT_EQ(journal_, (StateJournal{"custom hint"}));
  // Input goes nowhere, silently.
  log_.Clear();
  state_->OnButtonDown(Left(), At(Vec2(0.4f, 0.4f)));
  Release(Vec2(0.4f, 0.4f));
  state_->OnKeyDown(input::KeyState{65, true, true, 0.0f});
  // The journal was not cleared since the hint request, hence its first line. The overlay still
  // gets the click and the key; what is missing is the room's part.
  EXPECT_EQ(journal_, (StateJournal{"custom hint", "over Click", "over Key"}));
  EXPECT_EQ(FaultLines(), 0);
}

TEST_F(HOMGameStateGlobalHintTest, ASearchStartedInsideAnotherLogsAFatalLineAndFindsNothing) {
  UseHints(R"({ { Hint = "look_around", Condition = "nested" } })");
  // The condition's evaluation is where a game's code could search again.
  std::vector<std::string> nested;
  // The condition calls the search without any end of its own. If the inner search evaluated the
  // condition again, the two would call each other forever, so it has to return before it looks at
  // a hint.
  hom::KeywordHooks::Instance().evaluateComplexLogic = [&](const std::string&, hom::HOMRoom*) {
    nested.push_back(Name(state_->FindGlobalHint()));
    return true;
  };
  EXPECT_EQ(Name(state_->FindGlobalHint()), "look_around");
  // A single entry shows that the condition was evaluated once. The inner search gave null, and
  // the outer one still finished with its hint.
  EXPECT_EQ(nested, (std::vector<std::string>{"none"}));
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
}

}  // namespace
