/*
 * Feeds key, character and update calls into a KeyboardManager by hand and checks which listener
 * events come out, in what order and with what key state. Recorders append to one log shared
 * through the fixture, so its order shows both the events and which listener heard them first.
 * Take empties that log, so an expectation covers just the events since the previous Take. Time
 * comes from a fake clock read through a FrameTimer, which keeps key times exact. The last two
 * tests leave the manager aside and work on SDL's modifier state and clipboard.
 */
#include "ui/input/keyboard_manager.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "platform/win32/win32_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_input_host.h"

namespace {

using input::KeyboardManager;
using input::KeyState;

// Writes every event it receives to a shared log as "name:Event(code)".
class Recorder : public input::KeyboardListener {
 public:
  // Passing the manager to the base class is enough to be heard: the tests expect events without a
  // separate AddListener call.
  Recorder(KeyboardManager& manager, std::vector<std::string>& log, std::string name)
      : KeyboardListener(manager), log_(log), name_(std::move(name)) {}

  KeyState lastKey;
  std::function<void()> onKeyDown;

  void OnKeyDown(const KeyState& key) override {
    lastKey = key;
    Note("Down", key.code);
    // The hook stays the last statement because a test may destroy this recorder in it; no member
    // may be touched afterwards.
    if (onKeyDown) onKeyDown();
  }
  void OnKeyUp(const KeyState& key) override {
    lastKey = key;
    Note("Up", key.code);
  }
  void OnChar(int code) override { Note("Char", code); }
  void OnKeyHeld(const KeyState& key) override { Note("Held", key.code); }

 private:
  void Note(const char* event, int code) {
    log_.push_back(name_ + ":" + event + "(" + std::to_string(code) + ")");
  }

  // Held by reference, so the log has to outlive each recorder that writes to it.
  std::vector<std::string>& log_;
  std::string name_;
};

using Events = std::vector<std::string>;

class KeyboardManagerTest : public ::testing::Test {
 protected:
  Events Take() {
    Events taken;
    taken.swap(log_);
    return taken;
  }
  // The clock moves first, then the timer reads it; key times change only after that second step.
  void Advance(double seconds) {
    clock_.now += seconds;
    timer_.Update();
  }

  // Declaration order matters: each object is built from ones above it, and destruction runs
  // backwards, so the recorder goes before the manager and the log.
  FakeClock clock_;
  FrameTimer timer_{clock_};
  KeyboardManager keys_{timer_};
  Events log_;
  Recorder a_{keys_, log_, "A"};
};

TEST_F(KeyboardManagerTest, AHeldKeyGoesDownOnceIsHeldEveryUpdateAndGoesUpOnce) {
  Advance(2.5);
  keys_.KeyDown(65);
  EXPECT_EQ(Take(), Events{"A:Down(65)"});
  EXPECT_TRUE(a_.lastKey.changed);
  EXPECT_TRUE(a_.lastKey.down);
  // 2.5 and the later 3.0 have exact float forms, so plain equality works.
  EXPECT_EQ(a_.lastKey.time, 2.5f);
  // The system's auto-repeat sends more key-down messages: they raise nothing.
  Advance(0.5);
  keys_.KeyDown(65);
  keys_.KeyDown(65);
  EXPECT_EQ(Take(), Events{});
  EXPECT_FALSE(keys_.GetKey(65)->changed);
  // The clock stands at 3.0 by now, but a repeat leaves the time of the first press in place.
  EXPECT_EQ(keys_.GetKey(65)->time, 2.5f);
  for (int update = 0; update < 3; ++update) {
    EXPECT_TRUE(keys_.Update());
    EXPECT_EQ(Take(), Events{"A:Held(65)"});
  }
  keys_.KeyUp(65);
  EXPECT_EQ(Take(), Events{"A:Up(65)"});
  EXPECT_TRUE(a_.lastKey.changed);
  EXPECT_FALSE(a_.lastKey.down);
  EXPECT_EQ(a_.lastKey.time, 3.0f);
  // A second release finds the key already up and raises nothing.
  keys_.KeyUp(65);
  keys_.Update();
  EXPECT_EQ(Take(), Events{});
  EXPECT_FALSE(keys_.IsKeyDown(65));
}

TEST_F(KeyboardManagerTest, HeldKeysComeInCodeOrder) {
  // Pressed out of order on purpose; 511 is the highest code the table takes.
  keys_.KeyDown(121);
  keys_.KeyDown(8);
  keys_.KeyDown(511);
  Take();
  keys_.Update();
  EXPECT_EQ(Take(), (Events{"A:Held(8)", "A:Held(121)", "A:Held(511)"}));
}

TEST_F(KeyboardManagerTest, CodesOutsideTheTableAndControlCharactersAreIgnored) {
  for (const int code : {512, 600, -1}) {
    keys_.KeyDown(code);
    keys_.KeyUp(code);
    EXPECT_EQ(keys_.GetKey(code), nullptr) << code;
    EXPECT_FALSE(keys_.IsKeyDown(code)) << code;
  }
  for (const int code : {0, 8, 9, 13, 27, 31}) keys_.CharInput(code);
  EXPECT_EQ(Take(), Events{});
  keys_.CharInput(32);
  // Characters are not bound by the key table's limit: 0xE9 is logged as 233 and 0x1F600 as
  // 128512.
  keys_.CharInput(0xE9);
  keys_.CharInput(0x1F600);
  EXPECT_EQ(Take(), (Events{"A:Char(32)", "A:Char(233)", "A:Char(128512)"}));
  ASSERT_NE(keys_.GetKey(511), nullptr);
  EXPECT_EQ(keys_.GetKey(511)->code, 511);
}

TEST_F(KeyboardManagerTest, SleepingInTheBackgroundClearsEveryKeySilently) {
  // The host is never passed to the manager; creating it is what makes it take effect.
  FakeInputHost host;
  keys_.KeyDown(17);
  keys_.KeyDown(65);
  Take();
  host.sleeping = true;
  EXPECT_FALSE(keys_.Update());
  EXPECT_EQ(Take(), Events{});
  EXPECT_FALSE(keys_.IsKeyDown(17));
  EXPECT_FALSE(keys_.GetKey(65)->changed);
  host.sleeping = false;
  EXPECT_TRUE(keys_.Update());
  EXPECT_EQ(Take(), Events{});
  // The key's next press is a change again.
  keys_.KeyDown(65);
  EXPECT_EQ(Take(), Events{"A:Down(65)"});
}

TEST_F(KeyboardManagerTest, ListenersHearEventsInTheOrderTheyRegistered) {
  Recorder b(keys_, log_, "B");
  // A is registered already, so this must neither double its events nor move it behind B.
  keys_.AddListener(&a_);
  keys_.KeyDown(13);
  EXPECT_EQ(Take(), (Events{"A:Down(13)", "B:Down(13)"}));
  a_.SetEnabled(false);
  keys_.KeyUp(13);
  EXPECT_EQ(Take(), Events{"B:Up(13)"});
}

TEST_F(KeyboardManagerTest, AListenerRemovedDuringAnEventDoesNotMakeTheNextOneMissIt) {
  auto b = std::make_unique<Recorder>(keys_, log_, "B");
  auto c = std::make_unique<Recorder>(keys_, log_, "C");
  Recorder d(keys_, log_, "D");
  // B goes away in its own handler; C, which followed it, still hears the key.
  b->onKeyDown = [&] { b.reset(); };
  keys_.KeyDown(37);
  EXPECT_EQ(Take(), (Events{"A:Down(37)", "B:Down(37)", "C:Down(37)", "D:Down(37)"}));
  // A handler that removes a later listener skips that one only.
  a_.onKeyDown = [&] { c.reset(); };
  // A's hook destroys C before its turn comes, and B is gone since the previous key.
  keys_.KeyDown(38);
  EXPECT_EQ(Take(), (Events{"A:Down(38)", "D:Down(38)"}));
  a_.onKeyDown = nullptr;
  keys_.KeyDown(39);
  EXPECT_EQ(Take(), (Events{"A:Down(39)", "D:Down(39)"}));
}

TEST_F(KeyboardManagerTest, AListenerAddedDuringAnEventHearsTheNextOne) {
  std::unique_ptr<Recorder> late;
  keys_.EnableLock(true);
  a_.onKeyDown = [&] {
    // The check keeps later presses from replacing the recorder.
    if (!late) late = std::make_unique<Recorder>(keys_, log_, "L");
  };
  keys_.KeyDown(40);
  EXPECT_EQ(Take(), Events{"A:Down(40)"});
  keys_.KeyUp(40);
  EXPECT_EQ(Take(), (Events{"A:Up(40)", "L:Up(40)"}));
  keys_.EnableLock(false);
  EXPECT_FALSE(keys_.HasLock());
}

TEST(InputModifiersTest, ModifierQueriesReadTheSystemState) {
  SDL_SetModState(KMOD_RCTRL);
  EXPECT_TRUE(input::IsCtrlDown());
  EXPECT_FALSE(input::IsShiftDown());
  EXPECT_FALSE(input::IsAltDown());
  // Left and right keys count alike. OR-ing the enum values gives an int, hence the cast.
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_LALT));
  EXPECT_FALSE(input::IsCtrlDown());
  EXPECT_TRUE(input::IsShiftDown());
  EXPECT_TRUE(input::IsAltDown());
  // SDL keeps this state for the whole process, so it is cleared for the tests that follow.
  SDL_SetModState(KMOD_NONE);
}

TEST(InputClipboardTest, WideTextTravelsThroughTheClipboardAsUtf8) {
  if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  ASSERT_TRUE(input::SetClipboardText(L"Gr\u00fc\u00dfe \u2713 \U0001F600"));
  std::string text;
  EXPECT_TRUE(input::GetClipboardText(text));
  // The literal is split after \x9F because a hex escape swallows each hex digit that follows, and
  // the letter e is one.
  EXPECT_EQ(text, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80");
  // Storing empty text succeeds, yet reading it back reports that there is no text.
  ASSERT_TRUE(input::SetClipboardText(L""));
  text.clear();
  EXPECT_FALSE(input::GetClipboardText(text));
}

}  // namespace
