#pragma once

#include <vector>

#include "editor/cutscene/video_editor.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

// The video editor as its brushes see it: the edited video, the objects reported as changed by
// a brush, and the timeline panel's refreshes.
class FakeVideoEditor : public cutscene::VideoEditor {
 public:
  struct Report {
    cutscene::VideoObject* object;
    cutscene::ObjectEdit edit;
  };

  explicit FakeVideoEditor(cutscene::Video* video) : VideoEditor(video) {}

  void ReportObjectChanged(cutscene::VideoObject& object, cutscene::ObjectEdit edit) override {
    reports.push_back({&object, edit});
  }
  bool IsTimelinePanelOpen() const override { return timelineOpen; }
  void RefreshTimelinePanel() override { ++timelineRefreshes; }

  std::vector<Report> reports;
  bool timelineOpen = true;
  int timelineRefreshes = 0;
};

// A text field holding the UI's keyboard focus for as long as it lives.
class ScopedTextFocus {
 public:
  ScopedTextFocus() {
    field_.GetTextBox().SetEditable(true);
    ui::UIManager::Instance().SetTextFocus(&field_);
  }
  ~ScopedTextFocus() { ui::UIManager::Instance().SetTextFocus(nullptr); }
  ScopedTextFocus(const ScopedTextFocus&) = delete;
  ScopedTextFocus& operator=(const ScopedTextFocus&) = delete;

 private:
  ui::UIWidget field_;
};
