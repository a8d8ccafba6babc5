#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/widget_fixture.h"

// A shell popup manager without animations (shows and hides take effect on its next update) and
// the framework's popup manager over it, in a folder holding the panels of the popups "pause"
// (with a "close_btn"), "options" and the yes/no and prompt boxes. Fake overlays write their calls
// into the journal, which outlives them.
class PopupFixture : public WidgetTest {
 public:
  PopupFixture() {
    WritePanel("pause", Child("close_btn"));
    WritePanel("options", "");
    dir_.Write("ui/yesno.ui", Panel("YesNo", Child("YesWidget") + Child("NoWidget") + Child("YesNoText")));
    dir_.Write("ui/prompt.ui", Panel("Prompt", Child("namebox") + Child("messagebox") + Child("btn_ok")));
  }

  static std::string Panel(const std::string& name, const std::string& children) {
    return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { " + children + " } }";
  }
  static std::string Child(const std::string& name) {
    return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 } },";
  }
  void WritePanel(const std::string& name, const std::string& children) {
    dir_.Write("ui/" + name + ".ui", Panel(name, children));
  }

  // A fake overlay handed to the manager.
  FakeOverlay* Queue(const std::string& name, int type, hom::OverlayPlace place = hom::OverlayPlace::kBack) {
    auto overlay = std::make_unique<FakeOverlay>(name, type, &journal_);
    FakeOverlay* queued = overlay.get();
    manager_.QueuePopup(std::move(overlay), place, "", "", "");
    return queued;
  }
  // The journal's lines since the last call, which empties it.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    calls.swap(journal_);
    return calls;
  }
  int Deletions(const std::string& name) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), name + " deleted"));
  }
  // The names of the entries, front first.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& entry : manager_.GetEntries()) names.push_back(entry.overlay->GetName());
    return names;
  }

  std::vector<std::string> journal_;
  gameflow::UIPopupAnimations noAnimations_{"infos/none.lua"};
  gameflow::UIPopupManager shell_{&noAnimations_};
  hom::HOMPopupManager manager_{shell_};
};
