#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_queued_step.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_overlay_video.h"

// The parts a mini-game drives, each writing what it is asked into a journal shared with the
// test as "<part> <call>".
using PartJournal = std::vector<std::string>;

// An end-delay effect named by what it was made from; it runs from Start until Skip, Reset or
// the test says otherwise (EndNow), and is done once skipped. It draws while `visible` is set.
class FakeEndDelay : public hom::HOMMinigameEndDelay {
 public:
  FakeEndDelay(hom::HOMMinigameBase& owner, std::string name, PartJournal* journal)
      : HOMMinigameEndDelay(owner, std::string()), name_(std::move(name)), journal_(journal) {}
  bool HasVisual() const override { return visible; }
  void Start() override {
    Note("start");
    running_ = true;
  }
  void Reset() override {
    Note("reset");
    running_ = false;
    done_ = false;
  }
  bool Skip(bool force) override {
    Note(force ? "skip forced" : "skip");
    running_ = false;
    done_ = true;
    return true;
  }
  bool Update(float) override {
    Note("update");
    return done_;
  }
  void Render(const Vec2&, float) override { Note("render"); }
  void RenderOver(const Vec2&, float) override { Note("render over"); }
  // Done, without a journal line.
  void EndNow() { done_ = true; }

  bool visible = true;

 private:
  void Note(const std::string& call) { journal_->push_back("effect " + name_ + " " + call); }
  std::string name_;
  PartJournal* journal_;
};

// A layer item: it draws by calling what it was made with.
class FakeLayerItem : public hom::HOMItem {
 public:
  FakeLayerItem(hom::HOMRoom* room, hom::HOMMinigameLayerItemRequest request) : HOMItem(room), request(std::move(request)) {
    Init(this->request.name, std::string(), 0, 0, 0, 0, this->request.layer, std::string());
  }
  void Draw(const Vec2& origin, const Vec2&, float scale) override {
    if (request.draw) request.draw(*this, origin, scale);
  }

  hom::HOMMinigameLayerItemRequest request;
};

// Installs both presentation creators for its scope; each effect made is kept (not owned: the
// mini-game owns it) and each name asked for listed.
class ScopedPresentation {
 public:
  explicit ScopedPresentation(PartJournal* journal) {
    hom::HOMMinigamePresentation::SetEndDelayCreator([this, journal](const std::string& name, hom::HOMMinigameBase& owner) {
      names.push_back(name);
      auto effect = std::make_unique<FakeEndDelay>(owner, name, journal);
      effects.push_back(effect.get());
      return effect;
    });
    hom::HOMMinigamePresentation::SetLayerItemCreator(
        [this](hom::HOMRoom& room, const hom::HOMMinigameLayerItemRequest& request) {
          auto item = std::make_unique<FakeLayerItem>(&room, request);
          layerItems.push_back(item.get());
          return item;
        });
  }
  ~ScopedPresentation() { hom::HOMMinigamePresentation::Reset(); }
  ScopedPresentation(const ScopedPresentation&) = delete;
  ScopedPresentation& operator=(const ScopedPresentation&) = delete;

  std::vector<std::string> names;
  std::vector<FakeEndDelay*> effects;
  std::vector<FakeLayerItem*> layerItems;
};

// A mini-game UI that journals its calls as "ui <call>"; its find list lists only the names the
// test gives once hasFindList is set.
class RecordingMinigameUI : public hom::HOMMinigameUIBase {
 public:
  RecordingMinigameUI(hom::HOMRoom* room, PartJournal* journal) : HOMMinigameUIBase(room, nullptr), journal_(journal) {}
  bool LoadPanel() override { return true; }
  void Setup() override { Note("setup"); }
  void Release() override {
    Note("release");
    HOMMinigameUIBase::Release();
  }
  void Update(float) override { Note("update"); }
  void Render() override { Note("render"); }
  void RenderTop() override { Note("render top"); }
  bool HasFindList() const override { return hasFindList; }
  void OnGameFinished() override { Note("finished"); }
  bool IsEntryListed(const std::string& name) const override {
    for (const std::string& listed : listedNames) {
      if (listed == name) return true;
    }
    return false;
  }
  void OnItemCorrect(hom::HOMItem* item) override { Note("correct " + item->GetName()); }
  void OnItemWrong(hom::HOMItem* item) override { Note("wrong " + item->GetName()); }
  void OnItemPickup(hom::HOMItem* item) override { Note("pickup " + item->GetName()); }

  bool hasFindList = false;
  std::vector<std::string> listedNames;

 private:
  void Note(const std::string& call) { journal_->push_back("ui " + call); }
  PartJournal* journal_;
};

// A queued step that journals as "step <name> <call>" and is done at its first update with
// time once `finishes` is set.
class RecordingQueuedStep : public hom::HOMMinigameQueuedStep {
 public:
  RecordingQueuedStep(std::string name, PartJournal* journal) : name_(std::move(name)), journal_(journal) {}
  ~RecordingQueuedStep() override { Note("deleted"); }
  void Start() override { Note("start"); }
  void End() override { Note("end"); }
  bool Update(float) override {
    Note("update");
    return finishes;
  }
  void Render(const Vec2&, float) override { Note("render"); }
  void RenderOver(const Vec2&, float) override { Note("render over"); }
  bool UsesItem(const hom::HOMItem* item) const override { return item == usedItem; }

  bool finishes = true;
  const hom::HOMItem* usedItem = nullptr;

 private:
  void Note(const std::string& call) { journal_->push_back("step " + name_ + " " + call); }
  std::string name_;
  PartJournal* journal_;
};

// A video overlay that loads only while `loads` is set and keeps what it was asked; Finish plays
// it to its end.
class HintVideoOverlay : public hom::HOMOverlayVideo {
 public:
  bool Load(const std::string& name, const std::string& kind) override {
    loadedName = name;
    loadedKind = kind;
    return loads;
  }
  void SetRoom(hom::HOMRoom* room) override { shownOver = room; }
  void Render(const Vec2&, float) override {}
  void Finish() { NotifyFinished(); }

  bool loads = true;
  std::string loadedName;
  std::string loadedKind;
  hom::HOMRoom* shownOver = nullptr;
};
