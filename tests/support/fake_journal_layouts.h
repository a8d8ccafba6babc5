#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/journal/hom_journal_layouts.h"
#include "ui/ui_widget.h"

// The registry's record; the fake knows its layouts by name alone.
struct hom::JournalLayoutPanel {
  std::string name;
};

// A journal layout registry installed for the length of a scope: it knows the layouts named at
// construction and writes every call into a journal of lines ("build journal",
// "show news", "show none", "fill news 0 Title" …), which tests compare.
class FakeJournalLayouts : public hom::HOMJournalLayouts {
 public:
  explicit FakeJournalLayouts(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      layouts_.push_back(std::make_unique<hom::JournalLayoutPanel>(hom::JournalLayoutPanel{name}));
    hom::HOMJournalLayouts::Install(this);
  }
  ~FakeJournalLayouts() override { hom::HOMJournalLayouts::Install(nullptr); }

  void Build(ui::UIWidget* journalPanel) override {
    calls.push_back("build " + (journalPanel ? journalPanel->GetName() : std::string("none")));
  }
  hom::JournalLayoutPanel* Find(const std::string& name) override {
    for (const auto& layout : layouts_) {
      if (layout->name == name) return layout.get();
    }
    return nullptr;
  }
  void ShowOnly(hom::JournalLayoutPanel* layout) override {
    calls.push_back("show " + (layout ? layout->name : std::string("none")));
  }
  void Fill(hom::JournalLayoutPanel* layout, hom::JournalSlot slot, const std::string& text) override {
    calls.push_back("fill " + layout->name + " " + std::to_string(static_cast<int>(slot)) + " " + text);
  }

  std::vector<std::string> calls;

 private:
  std::vector<std::unique_ptr<hom::JournalLayoutPanel>> layouts_;
};
