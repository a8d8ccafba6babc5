/*
 * Checks which registered callback a key press runs, given the held modifiers and the current game
 * state. The fixture puts two states into the process-wide game flow; Bind registers Fire with a
 * number, and Press sets SDL's modifier state, sends the key and returns the numbers that Fire
 * appended. Modifier and flow state are shared by the process, so the destructor resets both.
 */
#include "hom/input/hom_key_bindings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/support/fake_game_flow.h"

namespace {

using hom::HOMKeyBindings;

// The process's game flow with the states "game" and "map", none current yet; bindings whose
// callbacks write their value into fired_.
class HOMKeyBindingsTest : public ::testing::Test {
 protected:
  HOMKeyBindingsTest() {
    app::ResetRunState();
    for (const char* name : {"game", "map"}) {
      gameflow::GameFlowManager::Instance().AddState(name, std::make_unique<FakeGameState>(&trace_));
    }
  }
  ~HOMKeyBindingsTest() override {
    SDL_SetModState(KMOD_NONE);
    // A destructor body runs before the members are destroyed, so the flow is reset while trace_,
    // whose address the states were given, still exists.
    app::ResetRunState();
  }

  static void Fire(void* userData, int value) { static_cast<std::vector<int>*>(userData)->push_back(value); }

  void Bind(int key, unsigned modifiers, const std::string& state, int value) {
    bindings_.Register(key, &Fire, modifiers, state, &fired_, value);
  }

  // The values fired by a press of the key with the modifiers held.
  std::vector<int> Press(int key, SDL_Keymod held) {
    // Cleared per press, so an empty result means that this press ran nothing.
    fired_.clear();
    SDL_SetModState(held);
    bindings_.OnKey(key);
    return fired_;
  }

  static void Enter(const char* state) { gameflow::GameFlowManager::Instance().JumpToState(state); }

  FlowTrace trace_;
  HOMKeyBindings bindings_;
  std::vector<int> fired_;
};

constexpr int kF5 = VK_F1 + 4;
using Fired = std::vector<int>;

TEST_F(HOMKeyBindingsTest, ABindingFiresOnlyForExactlyItsModifiers) {
  Bind(kF5, hom::kNoModifiers, "", 1);
  Bind(kF5, hom::kCtrl, "", 2);
  Bind(kF5, hom::kCtrl | hom::kShift, "", 3);
  Bind(kF5, hom::kAlt, "", 4);
  const struct {
    SDL_Keymod held;
    Fired fired;
  } cases[] = {
      {KMOD_NONE, {1}},
      {KMOD_LCTRL, {2}},
      {KMOD_RCTRL, {2}},
      {static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RSHIFT), {3}},
      {KMOD_LSHIFT, {}},  // Shift alone is bound to nothing
      {KMOD_RALT, {4}},
      {static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Press(kF5, c.held), c.fired) << c.held;
  EXPECT_EQ(Press(kF5 + 1, KMOD_NONE), Fired{});
}

TEST_F(HOMKeyBindingsTest, ABindingForEveryStateFiresAlwaysAndANamedOneOnlyInItsState) {
  Bind('A', hom::kNoModifiers, "", 1);
  // Registered as Game yet expected to fire in game: state names match without case.
  Bind('B', hom::kNoModifiers, "Game", 2);
  const struct {
    const char* state;  // null: no state current
    Fired a;
    Fired b;
  } cases[] = {{nullptr, {1}, {}}, {"game", {1}, {2}}, {"map", {1}, {}}};
  // The case without a state must be first, since no case leaves a state once one was entered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state ? c.state : "no state");
    if (c.state) Enter(c.state);
    EXPECT_EQ(Press('A', KMOD_NONE), c.a);
    EXPECT_EQ(Press('B', KMOD_NONE), c.b);
  }
}

TEST_F(HOMKeyBindingsTest, RegisteringAgainReplacesOnlyTheBindingOfTheSameKeyModifiersAndState) {
  Bind('K', hom::kNoModifiers, "", 1);
  Bind('K', hom::kNoModifiers, "", 2);
  EXPECT_EQ(bindings_.GetCount(), 1u);
  EXPECT_EQ(Press('K', KMOD_NONE), Fired{2});

  // A binding for one state comes after the one for every state, which it must not replace.
  Bind('K', hom::kNoModifiers, "map", 3);
  // MAP matches map, so value 4 replaces 3 and the count stays at 2.
  Bind('K', hom::kNoModifiers, "MAP", 4);
  EXPECT_EQ(bindings_.GetCount(), 2u);
  Enter("map");
  // Both bindings fit in map, but one press runs only the earlier registered one, hence 2 and not
  // 4.
  EXPECT_EQ(Press('K', KMOD_NONE), Fired{2});
  bindings_.Unregister('K', hom::kNoModifiers, "");
  EXPECT_EQ(Press('K', KMOD_NONE), Fired{4});
  Enter("game");
  EXPECT_EQ(Press('K', KMOD_NONE), Fired{});
  bindings_.Unregister('K', hom::kCtrl, "map");  // other modifiers: nothing
  bindings_.Unregister('K', hom::kNoModifiers, "Map");
  EXPECT_EQ(bindings_.GetCount(), 0u);
}

TEST_F(HOMKeyBindingsTest, ACallbackMayUnregisterItsOwnBindingAndABindingWithoutOneDoesNothing) {
  // The lambda captures nothing and its userData already carries fired_, so it reaches the
  // bindings through a static.
  static HOMKeyBindings* bindings = nullptr;
  bindings = &bindings_;
  bindings_.Register(
      'Q',
      [](void* userData, int value) {
        // The binding goes away while OnKey is still running its callback; 7 must still arrive.
        bindings->Unregister('Q', hom::kNoModifiers, "");
        Fire(userData, value);
      },
      hom::kNoModifiers, "", &fired_, 7);
  bindings_.Register('W', nullptr, hom::kNoModifiers, "", nullptr, 0);
  EXPECT_EQ(Press('Q', KMOD_NONE), Fired{7});
  EXPECT_EQ(Press('Q', KMOD_NONE), Fired{});
  EXPECT_EQ(Press('W', KMOD_NONE), Fired{});
  // Q is gone; W stays registered although it has no callback.
  EXPECT_EQ(bindings_.GetCount(), 1u);
}

}  // namespace
