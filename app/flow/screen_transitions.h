#pragma once

#include <functional>
#include <string>

namespace gameflow {

class GameTransition;

// Called with the covering transition once it has covered the screen; empty for none.
using TransitionCallback = std::function<void(GameTransition*)>;

// The screen transitions as the game-flow manager runs its state switches through them: a
// covering transition over the old screen, then the switch, then an uncovering one over the new
// screen. The transition manager implements it; the game-flow manager owns the one it is given.
// Main thread only.
class ScreenTransitions {
 public:
  virtual ~ScreenTransitions() = default;

  // Replaces whatever runs by the named transition (a random kind for an empty name). When it
  // has covered the screen the script runs in the console, the callback is called and the next
  // state becomes the game flow's pending state with no delay.
  virtual void Start(const std::string& transitionName, const std::string& nextState,
                     const std::string& script, const TransitionCallback& completion) = 0;
  // Ends the switch under way, if any: both halves are dropped, the next state is forgotten and
  // the UI takes input again.
  virtual void Stop() = 0;
  // Advances the covering transition, or the uncovering one when nothing covers.
  virtual void Update(float dt) = 0;
  // A covering or an uncovering transition exists.
  virtual bool IsRunning() const = 0;
  // A covering transition exists (the first half of a switch, before the state changes).
  virtual bool IsCovering() const = 0;
  // Whether the current state keeps the frame's delta: false only while the transition to
  // consult (the covering one, or the uncovering one when none covers or the covering one has
  // ended both phases) has not ended and does not let the state update.
  virtual bool AllowsStateUpdate() const = 0;
  // Draws the covering transition, or the uncovering one when none covers.
  virtual void Render() {}
};

}  // namespace gameflow
