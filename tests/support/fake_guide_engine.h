#pragma once

#include <string>
#include <vector>

#include "hom/hom_strategyguide.h"

// A guide engine holding the entries and image sets a test gives it, installed for its
// lifetime. It writes "show PANEL TEXT" for each text shown and answers an image page as
// "SET:IMAGE" for the sets it knows.
class FakeGuideEngine : public hom::HOMGuideEngine {
 public:
  FakeGuideEngine() { hom::HOMGuideEngine::Install(this); }
  ~FakeGuideEngine() override { hom::HOMGuideEngine::Install(nullptr); }

  const std::vector<hom::GuideEntryInfo>& GetEntries() const override { return entries; }
  bool BuildImagePage(const std::string& set, const std::string& image, std::string& page) override {
    for (const std::string& known : imageSets) {
      if (known == set) {
        page = set + ":" + image;
        return true;
      }
    }
    return false;
  }
  void ShowText(const std::string& panel, const std::string& text) override {
    shown.push_back("show " + panel + " " + text);
  }
  ui::UIWidget* OpenPanel(const std::string&) override { return nullptr; }
  void PanelShown(ui::UIWidget&) override {}
  void PanelHidden(ui::UIWidget&) override {}
  std::string GetPanelPage(const ui::UIWidget&) const override { return panelPage; }
  int GetOpenPageCount() const override { return openPages; }
  void Update(float dt) override { updated += dt; }
  void Init(hom::HOMStrategyGuide* guide) override { startedFor = guide; }
  void Shutdown() override { startedFor = nullptr; }

  // Adds an entry of the chapter "c1" unless given another.
  void Add(const std::string& name, const std::string& location, const std::string& condition,
           const std::string& chapter = "c1") {
    entries.push_back({name, chapter, location, condition});
  }
  // The texts shown since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(shown);
    return taken;
  }

  std::vector<hom::GuideEntryInfo> entries;
  std::vector<std::string> imageSets;
  std::vector<std::string> shown;
  std::string panelPage;
  int openPages = 0;
  // The time its updates were given, summed.
  float updated = 0.0f;
  // The guide of the last Init, until Shutdown.
  hom::HOMStrategyGuide* startedFor = nullptr;
};
