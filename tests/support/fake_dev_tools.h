#pragma once

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hom/hom_dev_tools.h"

// An editor noting "<name> key <code>", "<name> held <code>", "<name> press", "<name> release",
// "<name> move", "<name> wheel <step>", "<name> render", "<name> update" and "<name> closed".
class FakeDevEditor : public hom::HOMDevEditor {
 public:
  FakeDevEditor(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  ~FakeDevEditor() override { journal_.push_back(name_ + " closed"); }
  void Update(float) override { journal_.push_back(name_ + " update"); }
  void OnKeyDown(int key) override { journal_.push_back(name_ + " key " + std::to_string(key)); }
  void OnKeyHeld(int key) override { journal_.push_back(name_ + " held " + std::to_string(key)); }
  void OnButtonDown(int, const Vec2&) override { journal_.push_back(name_ + " press"); }
  void OnButtonHeld(int, const Vec2&) override { journal_.push_back(name_ + " held down"); }
  void OnButtonUp(int, const Vec2&) override { journal_.push_back(name_ + " release"); }
  void OnMove(const Vec2&, const Vec2&) override { journal_.push_back(name_ + " move"); }
  void OnWheel(int step) override { journal_.push_back(name_ + " wheel " + std::to_string(step)); }
  void Render() override { journal_.push_back(name_ + " render"); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

// Developer tools whose editors are fake editors ("layout editor", "grid editor", each opening
// noted as "open <name>"), whose checks answer the error counts set, and whose find-list cheat
// panel notes "cheat ho begin" and "cheat ho stop". The room test of a slave game's room notes
// "room test <minigame>" and answers yes for the mini-games listed. The data tests note "data
// tests" and write the findings set, one line each, into the file they are given.
class FakeDevTools : public hom::HOMDevTools {
 public:
  explicit FakeDevTools(std::vector<std::string>& journal) : journal_(journal) {}
  std::unique_ptr<hom::HOMDevEditor> OpenLayoutEditor(hom::HOMLayout&) override { return Open("layout editor"); }
  std::unique_ptr<hom::HOMDevEditor> OpenGridEditor(HOMGameState&) override { return Open("grid editor"); }
  int RunRoomDataTest(hom::HOMRoomTestHook&) override {
    journal_.push_back("room data test");
    return 0;
  }
  int RunAssetCheck() override {
    journal_.push_back("asset check");
    return assetErrors;
  }
  int RunKeywordsCheck() override {
    journal_.push_back("keywords check");
    return keywordErrors;
  }

  int RunDataTests(const std::string& findingsFile) override {
    journal_.push_back("data tests");
    std::ofstream file(findingsFile, std::ios::out | std::ios::trunc);
    if (!file) return -1;
    for (const std::string& finding : findings) file << finding << '\n';
    return static_cast<int>(findings.size());
  }

  void BeginCheatHO(hom::HOMMinigameHO&) override { journal_.push_back("cheat ho begin"); }
  void RequestCheatHOStop() override { journal_.push_back("cheat ho stop"); }
  bool IsCheatHOStartKey(int key) override { return key == cheatStartKey; }
  bool IsCheatHOStopKey(int key) override { return key == cheatStopKey; }
  bool SlaveRoomHoldsNeededItem(const std::string& minigame, const hom::HOMMinigameHO&) override {
    journal_.push_back("room test " + minigame);
    return slaveRoomsWithNeeds.count(minigame) > 0;
  }

  int assetErrors = 0;
  int keywordErrors = 0;
  // The keys the cheat panel takes; -1 for none.
  int cheatStartKey = -1;
  int cheatStopKey = -1;
  std::set<std::string> slaveRoomsWithNeeds;
  std::vector<std::string> findings;

 private:
  std::unique_ptr<hom::HOMDevEditor> Open(const std::string& name) {
    journal_.push_back("open " + name);
    return std::make_unique<FakeDevEditor>(journal_, name);
  }
  std::vector<std::string>& journal_;
};
