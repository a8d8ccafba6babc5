#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/journal/hom_journal_layouts.h"
#include "ui/ui_widget.h"

// A journal layout registry installed for the length of a scope: it knows the layouts named at
// construction and writes every call into a journal of lines ("build journal", "show news",
// "show none", "fill news 0 Title" …), which tests compare.
class FakeJournalLayouts : public hom::HOMJournalLayouts {
 public:
  // A layout known by its name alone.
  struct NamedLayout : Layout {
    explicit NamedLayout(std::string layoutName) : name(std::move(layoutName)) {}
    std::string name;
  };

  explicit FakeJournalLayouts(const std::vector<std::string>& names) {
    for (const std::string& name : names) layouts_.push_back(std::make_unique<NamedLayout>(name));
    Install(this);
  }
  ~FakeJournalLayouts() override {
    if (Installed() == this) Install(nullptr);
  }

  void Build(ui::UIWidget* journalPanel) override {
    calls.push_back("build " + (journalPanel ? journalPanel->GetName() : std::string("none")));
  }
  Layout* Find(const std::string& name) override {
    for (const auto& layout : layouts_) {
      if (layout->name == name) return layout.get();
    }
    return nullptr;
  }
  void ShowOnly(Layout* layout) override { calls.push_back("show " + NameOf(layout)); }
  void Fill(Layout* layout, hom::JournalSlot slot, const std::string& text) override {
    calls.push_back("fill " + NameOf(layout) + " " + std::to_string(static_cast<int>(slot)) + " " + text);
  }

  std::vector<std::string> calls;

 private:
  static std::string NameOf(const Layout* layout) {
    return layout ? static_cast<const NamedLayout*>(layout)->name : std::string("none");
  }

  std::vector<std::unique_ptr<NamedLayout>> layouts_;
};
