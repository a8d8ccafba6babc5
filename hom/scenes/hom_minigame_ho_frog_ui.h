#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "ui/widget_ref.h"

namespace hom {

// A find-list UI whose entries are image widgets the panel already holds, grouped under the
// container the game's record names in "CustomData": each child of the container is a group,
// each plain child of a group an entry showing the item's small icon, or its "_found" icon once
// found. When every entry of a group is found its "video" plays (at its last frame when the list
// is first filled after Setup, as on a restored game). The game layer gives it a kind.
//
// Ownership: the group and entry records are the UI's, rebuilt at every Setup; the widgets are
// the panel's and held weakly. Main thread only.
class HOMHOFrogUI : public HOMHOUI {
 public:
  struct Entry {
    ui::WidgetRef widget;
    bool shownFound = false;
  };
  struct Group {
    ui::WidgetRef widget;
    ui::WidgetRef video;
    num::NamedSet<Entry> entries;
  };

  using HOMHOUI::HOMHOUI;

  void Setup() override;
  void Release() override;
  void SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
  bool IsEntryListed(const std::string& /*name*/) const override { return true; }
  bool GetEntryPosition(const std::string& name, Vec2* position) const override;
  bool AllowsTextList() const override { return false; }

  virtual void ShowEntryFound(Entry& entry);
  virtual void ShowEntryNormal(Entry& entry);
  virtual void ShowGroupFound(Group& group);
  // The panel widget the record's "CustomData" names; null without one.
  virtual ui::UIWidget* FindGroupContainer();

  const std::vector<std::unique_ptr<Group>>& GetGroups() const { return groups_; }
  bool IsFirstFill() const { return firstFill_; }

 private:
  // The first group's record of that entry name; null for none.
  Entry* FindEntry(const std::string& name) const;
  void BuildGroup(ui::UIWidget* groupWidget);

  std::vector<std::unique_ptr<Group>> groups_;
  bool firstFill_ = true;
};

}  // namespace hom
