#pragma once

#include <memory>

#include "tutorial/tutorial_event.h"

// The tutorial's own event kinds besides "wait" (the base event): "default" fires and is done,
// "prompt" shows a message box, "starter" asks whether the player wants the tutorial. The boxes
// are the process popup manager's; their callbacks hold a weak token of the event, so a box
// answered after its event is gone reaches nothing. Main thread only.
namespace tutorial {

// Done as soon as it fires.
class TutorialEventDefault : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override;
};

// Fires, then shows the prompt box (title: the step's name, text: its "Message", button:
// "OK_TXT"); done when the box is closed, at once without a message or when no box can show.
class TutorialPrompt : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override;
  // The box was closed.
  void OnClosed();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Asks the step's "Message" in the yes/no box ("YES_TXT", "NO_TXT") before it fires: yes fires
// the step (its action and the event-triggered notification) and calls the tutorial's
// OnAccepted, no stops the tutorial's chain; done either way, and at once without a message or
// when no box can show.
class TutorialStarter : public TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  // A starter whose question is still open empties the release handlers of the box's
  // "YesWidget" and "NoWidget".
  ~TutorialStarter() override;
  void Trigger() override;
  void OnYes();
  void OnNo();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tutorial
