#pragma once

#include <string>
#include <vector>

#include "app/screens/ui_popup.h"

// Writes what the process's popup manager is asked to show and hide while it lives, as
// "show NAME" and "hide NAME" (the popup's name), in order.
class RecordingPopups {
 public:
  RecordingPopups() {
    Shell().GetShowRequestedEvent().SetListener(this, &RecordingPopups::OnShow, nullptr);
    Shell().GetHideRequestedEvent().SetListener(this, &RecordingPopups::OnHide, nullptr);
  }
  ~RecordingPopups() {
    Shell().GetShowRequestedEvent().RemoveListener(this);
    Shell().GetHideRequestedEvent().RemoveListener(this);
  }
  RecordingPopups(const RecordingPopups&) = delete;
  RecordingPopups& operator=(const RecordingPopups&) = delete;

  // The requests since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(requests_);
    return taken;
  }

 private:
  static gameflow::UIPopupManager& Shell() { return gameflow::UIPopupManager::Instance(); }
  static void OnShow(gameflow::UIPopup* popup, void* self, void*) {
    static_cast<RecordingPopups*>(self)->requests_.push_back("show " + popup->GetName());
  }
  static void OnHide(gameflow::UIPopup* popup, void* self, void*) {
    static_cast<RecordingPopups*>(self)->requests_.push_back("hide " + popup->GetName());
  }

  std::vector<std::string> requests_;
};
