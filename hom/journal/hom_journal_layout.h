#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/journal/hom_journal_layouts.h"
#include "ui/widget_ref.h"

namespace hom {

// One page layout: a panel planted in the journal panel and its widgets of each slot. The widgets
// of a slot are named by the layout, "_", the slot's name ("title", "body", "caption", "image")
// and a number from 1 without gaps (news_title1, news_title2 …); without a first number the
// widget named without one is used when present. The panel belongs to the journal panel once
// planted: the record refers to it and its widgets weakly and forgets them when they die.
class JournalLayoutPanel : public HOMJournalLayouts::Layout {
 public:
  static constexpr int kSlotCount = 4;

  // Finds the widgets of the four slots in the panel (null: none).
  JournalLayoutPanel(const std::string& name, ui::UIWidget* panel);

  const std::string& GetName() const { return name_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  // The slot's widgets in number order; dead ones read null.
  const std::vector<ui::WidgetRef>& GetWidgets(JournalSlot slot) const { return widgets_[static_cast<int>(slot)]; }

 private:
  std::string name_;
  ui::WidgetRef panel_;
  std::vector<ui::WidgetRef> widgets_[kSlotCount];
};

// The journal's page layouts: every "Layout" the journal table names, loaded from "ui/" + name +
// ".ui" (or the panel of that name already loaded), taken out of the UI manager's panels and
// planted hidden in the journal panel's child "layouts" (else in the journal panel itself), once.
// The journal shows one layout at a time and fills its slots with a page's texts. Installed as
// the journal's layout registry at start-up; the system options' shutdown clears it and takes it
// out. Main thread only.
class HOMJournalLayout : public HOMJournalLayouts {
 public:
  // The process's layouts, built on first use.
  static HOMJournalLayout& Instance();

  HOMJournalLayout() = default;

  // The first call with a panel plants the layouts; later calls do nothing. A layout that is the
  // journal panel (or holds it) is refused with a BADDATA line; one whose file does not load is
  // skipped.
  void Build(ui::UIWidget* journalPanel) override;
  Layout* Find(const std::string& name) override { return layouts_.Find(name); }
  // Shows that layout's panel and hides the other layouts'; null hides them all.
  void ShowOnly(Layout* layout) override;
  // Splits the text at ",;|:" and gives the slot's i-th widget the i-th part (empty past the
  // last). A list widget takes every part as a row instead and ends the slot; an image widget
  // loads its part as its normal image. Nothing for a null layout or a slot without widgets.
  void Fill(Layout* layout, JournalSlot slot, const std::string& text) override;
  // Deletes every layout record (the planted panels stay with the journal panel); the next
  // Build plants the layouts again.
  void Clear();

  // The layouts in the order they were planted.
  const std::vector<JournalLayoutPanel*>& GetLayouts() const { return ordered_; }
  bool IsBuilt() const { return built_; }

 private:
  // Loads and plants one layout into the container; false when it is skipped.
  bool Plant(const std::string& name, ui::UIWidget* container);

  num::NamedSet<JournalLayoutPanel> layouts_;
  std::vector<JournalLayoutPanel*> ordered_;
  bool built_ = false;
};

}  // namespace hom
