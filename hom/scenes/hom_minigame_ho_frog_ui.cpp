/*
 * Shows the find list on widgets the panel already holds, by swapping icons and running a video
 * for a completed group. Setup collects the groups and entries from the container's children;
 * SetEntries then compares each listed entry with the state its record last showed and swaps the
 * icon only on a change. After that it checks each group for completion. The widgets are held
 * weakly, so their pointers are tested before use.
 */
#include "hom/scenes/hom_minigame_ho_frog_ui.h"

#include <algorithm>

#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

ui::UIVideoWidget* FrogGroupVideo(const HOMHOFrogUI::Group& group) {
  // The cast relies on BuildGroup, which fills video only with the result of FindVideo.
  return static_cast<ui::UIVideoWidget*>(group.video.Get());
}

void ShowFrogIcon(HOMHOFrogUI::Entry& entry, const char* suffix) {
  ui::UIWidget* widget = entry.widget.Get();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!widget || !options) return;
  widget->LoadStateImage(ui::UIWidget::kImageOff, options->GetSmallIconName(widget->GetName()) + suffix);
}

}  // namespace

void HOMHOFrogUI::Setup() {
  HOMHOUI::Setup();
  firstFill_ = true;
  // A reset runs Setup again: the groups of the earlier Setup go, so lookups meet only these.
  groups_.clear();
  ui::UIWidget* container = GetPanel() ? FindGroupContainer() : nullptr;
  // Without a container there are no groups, so SetEntries later finds no entry to change.
  if (!container) return;
  std::vector<ui::UIWidget*> children;
  container->GetChildren(children);
  for (ui::UIWidget* child : children) BuildGroup(child);
}

void HOMHOFrogUI::BuildGroup(ui::UIWidget* groupWidget) {
  auto group = std::make_unique<Group>();
  group->widget = groupWidget;
  group->video = groupWidget->FindVideo("video");
  if (ui::UIVideoWidget* video = FrogGroupVideo(*group)) {
    // The video waits hidden and inactive until ShowGroupFound turns it on.
    video->SetVisible(false);
    video->SetActive(false);
    video->SetLooping(false);
  }
  std::vector<ui::UIWidget*> children;
  groupWidget->GetChildren(children);
  for (ui::UIWidget* child : children) {
    // Only plain widgets become entries. Any other child would have to be listed as found before
    // its group could complete.
    if (child->GetType() != ui::UIWidget::kKindWidget) continue;
    auto entry = std::make_unique<Entry>();
    entry->widget = child;
    ShowEntryNormal(*entry);
    // The widget's name is the key, so it must match the name of the listed entry.
    group->entries.Insert(child->GetName(), std::move(entry));
  }
  groups_.push_back(std::move(group));
}

ui::UIWidget* HOMHOFrogUI::FindGroupContainer() {
  const HOMMinigameBase* game = GetMinigame();
  const MinigameInfo* record = game ? game->GetInfo() : nullptr;
  if (!record || record->CustomData.empty() || !GetPanel()) return nullptr;
  return GetPanel()->FindWidget(record->CustomData);
}

void HOMHOFrogUI::Release() {
  for (const std::unique_ptr<Group>& group : groups_) {
    if (ui::UIVideoWidget* video = FrogGroupVideo(*group)) {
      video->SetActive(false);
      video->SetVisible(false);
    }
  }
  HOMHOUI::Release();
}

void HOMHOFrogUI::ShowEntryNormal(Entry& entry) { ShowFrogIcon(entry, ""); }

void HOMHOFrogUI::ShowEntryFound(Entry& entry) { ShowFrogIcon(entry, "_found"); }

// Runs again on later fills while the group stays complete, but seeks to the end only on the first
// one. A group completed during play thus shows its video running.
void HOMHOFrogUI::ShowGroupFound(Group& group) {
  if (ui::UIVideoWidget* video = FrogGroupVideo(group)) {
    video->SetActive(true);
    video->SetVisible(true);
    if (firstFill_) video->SeekToEnd();
  }
  for (auto slot : group.entries) {
    if (ui::UIWidget* widget = slot.second->widget.Get()) widget->SetVisible(false);
  }
}

HOMHOFrogUI::Entry* HOMHOFrogUI::FindEntry(const std::string& name) const {
  for (const std::unique_ptr<Group>& group : groups_) {
    if (Entry* entry = group->entries.Find(name)) return entry;
  }
  return nullptr;
}

void HOMHOFrogUI::SetEntries(std::vector<HOMMinigameListEntry>* entries, int count, bool /*scrollToTop*/) {
  if (IsRefillPending()) return;
  if (UpdatesAfterTransitions() && HOMItemTransitionManager::Instance().HasActive()) {
    // Returning here leaves firstFill_ set, so the put-off fill still counts as the first.
    SetRefillPending(true);
    return;
  }
  count = entries ? std::clamp(count, 0, static_cast<int>(entries->size())) : 0;
  for (int i = 0; i < count; ++i) {
    const HOMMinigameListEntry& listed = (*entries)[static_cast<size_t>(i)];
    Entry* entry = FindEntry(listed.name);
    if (!entry || !entry->widget.Get()) continue;
    // shownFound starts false, which matches the normal icon BuildGroup gave the entry.
    if (listed.found && !entry->shownFound) ShowEntryFound(*entry);
    if (!listed.found && entry->shownFound) ShowEntryNormal(*entry);
    entry->shownFound = listed.found;
  }
  for (const std::unique_ptr<Group>& group : groups_) {
    bool complete = true;
    for (auto slot : group->entries) complete = complete && slot.second->shownFound;
    if (complete) ShowGroupFound(*group);
  }
  firstFill_ = false;
}

bool HOMHOFrogUI::GetEntryPosition(const std::string& name, Vec2* position) const {
  const Entry* entry = FindEntry(name);
  if (!entry) return false;
  // A known name answers true even when its widget is gone; position then keeps the caller's
  // value.
  if (const ui::UIWidget* widget = entry->widget.Get()) *position = widget->GetAbsolutePos();
  return true;
}

}  // namespace hom
