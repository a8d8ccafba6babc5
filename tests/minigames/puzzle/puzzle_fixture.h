#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/minigame_editors.h"
#include "minigames/puzzle/puzobj_base.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/puzzle/puzzle_vis.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/input/mouse_manager.h"

// What the probes did, in order: "render <id>", "update <id>", "solve <id>",
// "path gone <path id>".
inline std::vector<std::string>& PuzzleProbeJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// An object kind of the tests' own: correct and solvable as the test sets it, with one key of
// its own ("Weight").
class PuzzleProbe : public PuzObjBase {
 public:
  explicit PuzzleProbe(PuzzleSystem* system) : PuzObjBase(system) {}
  void Render(const Vec2& origin, float scale) override {
    PuzzleProbeJournal().push_back("render " + std::to_string(GetID()));
    PuzObjBase::Render(origin, scale);
  }
  void Update(float dt) override {
    PuzzleProbeJournal().push_back("update " + std::to_string(GetID()));
    PuzObjBase::Update(dt);
  }
  bool IsCorrect() const override { return correct; }
  bool Solve() override {
    PuzzleProbeJournal().push_back("solve " + std::to_string(GetID()));
    if (solvable) correct = true;
    return solvable;
  }
  void OnPathRemoved(PuzzlePath* path) override {
    PuzzleProbeJournal().push_back("path gone " + std::to_string(path->GetID()));
  }
  void WriteExtra(WriteLua& writer) const override { writer.WriteInt("Weight", weight); }
  void ReadExtra(const luaplus::LuaObject& table) override { weight = script::GetInt(table, "Weight", 0); }

  bool correct = false;
  bool solvable = true;
  int weight = 0;
};

// A probe that takes no volumes.
class FixedPuzzleProbe : public PuzzleProbe {
 public:
  using PuzzleProbe::PuzzleProbe;
  bool AcceptsVolumes() const override { return false; }
};

// A visual answering hit tests as told and keeping the points it was asked about.
class PuzzleProbeVis : public PuzzleVis {
 public:
  explicit PuzzleProbeVis(PuzObjBase* owner) : PuzzleVis(owner) {}
  bool HitTest(const Vec2& point) override {
    asked.push_back(point);
    return answer;
  }
  void SetState(int state) override {
    if (IsState(state)) state_ = state;
  }
  std::vector<Vec2> asked;
  bool answer = false;
};

// An object editor counting its updates and draws; it asks to close when told, and tells its
// system when it goes, as the real one does.
class FakePuzzleObjectEditor : public PuzzleSystemEditor {
 public:
  FakePuzzleObjectEditor(PuzzleSystem& system, int& deletions) : system_(system), deletions_(deletions) {}
  ~FakePuzzleObjectEditor() override {
    ++deletions_;
    if (system_.GetEditor() == this) system_.CloseEditor();
  }
  void Update(float) override {
    ++updates;
    if (closeOnUpdate) system_.CloseEditor();
  }
  void Render() override { ++renders; }
  int updates = 0;
  int renders = 0;
  bool closeOnUpdate = false;

 private:
  PuzzleSystem& system_;
  int& deletions_;
};

// The probe kinds "probe" and "probe_fixed", the probe visual "probevis" and the library's three
// visuals, a temporary game folder and the captured log; the factories are emptied afterwards.
class PuzzleFixture : public ::testing::Test {
 protected:
  PuzzleFixture() {
    PuzzleProbeJournal().clear();
    PuzObjFactory::Instance().Register(&PuzObjFactory::Make<PuzzleProbe>, "probe");
    PuzObjFactory::Instance().Register(&PuzObjFactory::Make<FixedPuzzleProbe>, "probe_fixed");
    PuzzleVisFactory::RegisterKinds(PuzzleVisFactory::Instance());
    PuzzleVisFactory::Instance().Register(&PuzzleVisFactory::Make<PuzzleProbeVis>, "probevis");
  }
  ~PuzzleFixture() override {
    PuzObjFactory::Instance().Clear();
    PuzzleVisFactory::Instance().Clear();
    minigames::MinigameEditors::Reset();
  }

  // Writes "puzzle/<name>.lua" and loads it into the system.
  bool LoadText(PuzzleSystem& system, const std::string& name, const std::string& text) {
    dir_.Write("puzzle/" + name + ".lua", text);
    return system.Load("puzzle/" + name + ".lua");
  }
  static PuzzleProbe& Probe(const PuzzleSystem& system, size_t index) {
    return *static_cast<PuzzleProbe*>(system.GetObjects().Items().at(index));
  }
  // A probe placed and sized, appended to the system.
  static PuzzleProbe& AddProbe(PuzzleSystem& system, int id, const Vec2& position, const Vec2& size) {
    auto probe = std::make_unique<PuzzleProbe>(&system);
    probe->SetID(id);
    probe->SetPosition(position);
    probe->SetSize(size);
    PuzzleProbe& added = *probe;
    system.GetObjects().Add(probe.release());
    return added;
  }
  static std::vector<int> IDs(const PuzzleSystem& system) {
    std::vector<int> ids;
    for (const PuzObjBase* object : system.GetObjects()) ids.push_back(object->GetID());
    return ids;
  }

  LogCapture log_;
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  input::ButtonState left_;
};
