#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/data/minigame_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/rooms/hom_room.h"
#include "minigames/drawing/hom_minigame_drawbase.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"
#include "vfx/particles/particle_cache.h"

// What a probe drawing family was asked, shared with the test so that it outlives the game.
struct DrawJournal {
  int checks = 0;
  int solvedCalls = 0;
  std::vector<std::string> reports;
  // The largest point count the list had when a point was added.
  size_t mostPoints = 0;
  std::vector<Vec2> added;
};

// A drawing family whose answers the test sets and whose hooks write into the journal.
class ProbeDrawGame : public hom::HOMMinigameDrawBase {
 public:
  ProbeDrawGame(hom::HOMRoom* room, DrawJournal* journal) : HOMMinigameDrawBase(room), journal_(journal) {}

  void BuildTargets() override {
    for (hom::HOMItem* item : targetItems) AddTarget(item, 1, 2);
  }
  int GetMaxPoints() const override { return maxPoints; }
  float GetPointInterval() const override { return interval; }
  uint32_t GetStrokeColour(int stroke) const override { return 0xFF102030u + static_cast<uint32_t>(stroke); }
  std::string GetLoopSoundName() const override { return loopSound; }
  bool JoinsStrokes() const override { return joins; }
  bool KeepsLonePoint() const override { return keepsLonePoint; }
  bool AcceptsPoint(const Vec2&) override { return accepts; }
  bool EmitsWhenRejected() const override { return emitsWhenRejected; }
  bool CheckSolved() override {
    ++journal_->checks;
    return solvedAnswer;
  }
  void OnSolved() override { ++journal_->solvedCalls; }
  void OnPointAdded(DrawPoint& point) override {
    journal_->added.push_back(point.position);
    journal_->mostPoints = std::max(journal_->mostPoints, GetPoints().size());
  }
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->reports.push_back(std::string(item ? "item" : "none") + (playSound ? " with sound" : " silent"));
    HOMMinigameDrawBase::ReportCorrect(item, playSound);
  }

  std::vector<hom::HOMItem*> targetItems;
  int maxPoints = kDefaultMaxPoints;
  float interval = -1.0f;
  bool joins = false;
  bool keepsLonePoint = false;
  bool accepts = true;
  bool emitsWhenRejected = false;
  bool solvedAnswer = false;
  std::string loopSound;

 private:
  DrawJournal* journal_;
};

// A room that journals the messages it shows as "<text> <seconds>".
class DrawMessageRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  std::vector<std::string> messages;
};

// A 1366 × 768 screen (one reference pixel a pixel) with the line image "lines/ink.png" and the
// default "ui_img/cursor.png", the record "draw1" drawing with "lines/ink.png", and a scripted
// mouse: each press, move and release is followed by one tick of the game.
class DrawGameTest : public ::testing::Test {
 protected:
  static constexpr float kPixel = 1.0f / 1366.0f;

  DrawGameTest() {
    graphics_.AddImage("lines/ink.png", 16, 16);
    graphics_.AddImage("ui_img/cursor.png", 32, 32);
    graphics_.AddImage("spark.png", 8, 8);
    record_.Name = "draw1";
    record_.CustomData = "lines/ink.png";
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
    // The cache remembers files that did not load; each test writes its own.
    part2d::Part2DCache::Instance().Clear();
  }
  ~DrawGameTest() override {
    game_.reset();
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(-1.0f, -1.0f));
    hom::HOMDragItem::ResetInstance();
    part2d::Part2DCache::Instance().Clear();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }
  static int UILocks() { return hom::HOMInteractionManager::Instance().GetInputLockCount(hom::kLockUI); }

  // The game made and set up with the record (not started); the probe's answers are set first.
  ProbeDrawGame& Make() {
    game_ = std::make_unique<ProbeDrawGame>(&room_, &journal_);
    playing_ = game_.get();
    // A room without items leaves the play area empty; the whole screen is played here.
    game_->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    if (configure_) configure_(*game_);
    game_->Setup(&record_);
    return *game_;
  }
  ProbeDrawGame& Start() {
    ProbeDrawGame& game = Make();
    game.StartGame();
    return game;
  }
  void SetParameters(const std::string& text) { record_.Parameters.Parse(text, true); }

  // The mouse acts on the game playing: the probe once made, or the family game a derived
  // fixture makes.
  void Press(const Vec2& at, float dt = 0.01f) {
    Mouse().MouseMove(0, at);
    Mouse().ButtonDown(0, 0);
    playing_->Tick(dt);
  }
  void MoveTo(const Vec2& at, float dt = 0.01f) {
    Mouse().MouseMove(0, at);
    playing_->Tick(dt);
  }
  void Release(float dt = 0.01f) {
    Mouse().ButtonUp(0, 0);
    playing_->Tick(dt);
  }
  // A stroke of count points drawn straight through the game's operations, zigzagging 20 pixels
  // apart around x so that the play area holds any number of them.
  void DrawStroke(int count, float x, float y) {
    playing_->StartStroke(Vec2(x, y));
    for (int i = 1; i < count; ++i) playing_->AddPoint(Vec2(x + (i % 2 == 1 ? 20.0f * kPixel : 0.0f), y), 0.0f);
  }

  RecordingGraphics graphics_{1366, 768};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  DrawMessageRoom room_;
  hom::MinigameInfo record_;
  DrawJournal journal_;
  std::function<void(ProbeDrawGame&)> configure_;
  std::unique_ptr<ProbeDrawGame> game_;
  hom::HOMMinigameDrawBase* playing_ = nullptr;
};
