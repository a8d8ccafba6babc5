#pragma once

#include <memory>
#include <string>

#include "tutorial/tutorial_event.h"
#include "ui/widget_ref.h"

namespace hom {

// The framework's message steps. Each shows its step's message when it fires and is done once
// what it showed has been seen open and has gone again:
//   "message"       a tutorial overlay on the panel "tutorial", queued in front of the others;
//   "message_over"  the same on the panel "tutorial_over", also done when the player releases
//                   the mouse button over its "main_panel";
//   "dialog"        the dialog scene named by the message, over the current room (nothing
//                   without a room).
// Main thread only.
class HOMTutorialMessages {
 public:
  static constexpr const char* kPanel = "tutorial";
  static constexpr const char* kOverPanel = "tutorial_over";
  static constexpr const char* kClickWidget = "main_panel";

  // Adds the three kinds whose names are free to the event factory (start-up phase 3), then
  // loads the two panels ("ui/<name>.ui") that the game ships and hides them.
  static void Register();
};

class HOMTutorialMessage : public tutorial::TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override { TriggerWithMessage(); }
  void Update(float dt) override { UpdateWithMessage(dt); }
  // The text is the overlay's to show: it reads the step's record.
  void ShowMessage(const std::string& text) override;
  // A live tutorial overlay is in the popup manager.
  bool IsMessageOpen() const override;

 protected:
  // Queues a tutorial overlay on the panel in front; false (logged) when none could be made.
  bool QueueOverlay(const std::string& panel);
};

class HOMTutorialMessageOver : public HOMTutorialMessage {
 public:
  using HOMTutorialMessage::HOMTutorialMessage;
  void ShowMessage(const std::string& text) override;
  // Lets go of "main_panel" and hides the panel.
  void End() override;
  // The player released the button over "main_panel".
  void OnClicked() { SetDone(); }

 private:
  ui::WidgetRef clickWidget_;
  // The click handler runs only while the event lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class HOMTutorialDialog : public tutorial::TutorialEvent {
 public:
  using TutorialEvent::TutorialEvent;
  void Trigger() override { TriggerWithMessage(); }
  void Update(float dt) override { UpdateWithMessage(dt); }
  // The dialog of that name over the current room, queued in front.
  void ShowMessage(const std::string& dialogName) override;
  // A live dialog is in the popup manager.
  bool IsMessageOpen() const override;
};

}  // namespace hom
