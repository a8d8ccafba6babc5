#pragma once

#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/story/hom_story.h"
#include "tests/support/fake_story_object.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

// The story panel with its six children and the two letterbox bars.
inline constexpr const char* kStoryPanel =
    "Panel = { Name = 'story', Size = { 1, 1 }, Children = {"
    "  { Name = 'story_main_frame', Size = { 1, 1 } },"
    "  { Name = 'story_text2', Pos = { 0.1, 0.8 }, Size = { 0.8, 0.05 } },"
    "  { Name = 'story_text_container', Pos = { 0.1, 0.6 }, Size = { 0.6, 0.3 } },"
    "  { Name = 'btn_skip', Pos = { 0.9, 0.9 }, Size = { 0.05, 0.05 } },"
    "  { Name = 'btn_left', Pos = { 0.0, 0.9 }, Size = { 0.05, 0.05 } },"
    "  { Name = 'btn_right', Pos = { 0.95, 0.9 }, Size = { 0.05, 0.05 } },"
    "  { Name = 'panel_top', Pos = { 0, 0 }, Size = { 1, 0.1 } },"
    "  { Name = 'panel_bottom', Pos = { 0, 0.9 }, Size = { 1, 0.1 } } } }";

// The engine's storyboard data: "intro" fades in and leads to its second page, which ends the
// storyboard; "outro" is one page.
inline constexpr const char* kStoryboardFile =
    "Storyboard = {"
    "  { Name = 'intro', Text = 'INTRO_ONE', EnterEffect = 'fadein', Next = 'intro2' },"
    "  { Name = 'intro2', Prev = 'intro', Next = 'END' },"
    "  { Name = 'outro', Text = 'OUTRO', Next = 'END' } }";

// The story summaries: "intro" has one.
inline constexpr const char* kStorySummaries =
    "StorySummary = { { Name = 'intro', Title = 'The beginning', Text = 'It began.' } }";

// System options whose edition and developer switch a test sets.
class StoryOptions : public hom::HOMSysOpt {
 public:
  bool IsCollectorsEdition() override { return collectors; }
  bool IsDeveloperMode() override { return developer; }
  bool collectors = false;
  bool developer = false;
};

// The "story_summary" popup: it notes what it is opened with instead of opening.
class SummaryProbe : public hom::HOMUIPopup {
 public:
  std::string GetName() const override { return HOMStory::kSummaryPopup; }
  void Open(const std::string& /*text*/, void* argument) override { opened.push_back(argument); }
  void BindWidgets(ui::UIWidget* /*panel*/) override {}
  bool CanOpen(const std::string& /*text*/, void* /*argument*/) override { return true; }
  std::vector<void*> opened;
};

// Widgets in a folder holding the story panel, the storyboard data and the summaries, with the
// fake story objects installed. The process's story manager is dropped afterwards.
class StoryFixture : public WidgetTest {
 protected:
  StoryFixture() {
    dir_.Write("ui/story.ui", kStoryPanel);
    dir_.Write("infos/cutscene.lua", kStoryboardFile);
    dir_.Write("infos/story_summary.lua", kStorySummaries);
  }
  ~StoryFixture() override {
    HOMStory::ResetInstance();
    hom::HOMStorySummaryPopup::ResetInstance();
    hom::HOMPopupContainer::ResetInstance();
    // The popups hooked here hold panels of this test's UI manager.
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
  }

  // A child of the loaded story panel.
  static ui::UIWidget* Widget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindWidget(HOMStory::kPanelName);
    return panel ? panel->FindWidget(name) : nullptr;
  }

  ScopedFakeStoryObjects objects_;
};
