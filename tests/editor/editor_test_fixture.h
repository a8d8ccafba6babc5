#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/run_state.h"
#include "editor/sub_editor.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_game_base.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "vfx/run_state.h"

// What the probes were asked, one line each.
using ProbeJournal = std::vector<std::string>;

// A brush that journals what reaches it ("apply", "release", "right", "movex <step>",
// "key <code>", "selection <name>", "deleted"); it takes the key it is told to and answers right
// clicks as told.
class ProbeBrush : public editor::EditorBrush {
 public:
  ProbeBrush(editor::EditorMain* editor, ProbeJournal* journal) : EditorBrush(editor), journal_(journal) {}
  ~ProbeBrush() override { journal_->push_back("deleted"); }
  void Render(const Vec2&, float) override { journal_->push_back("render"); }
  void Apply() override { journal_->push_back("apply"); }
  void OnRelease() override { journal_->push_back("release"); }
  bool OnRightClick(const Vec2&) override {
    journal_->push_back("right");
    return takesRightClick;
  }
  void MoveX(int step) override { journal_->push_back("movex " + std::to_string(step)); }
  bool OnKeyDown(int key) override {
    journal_->push_back("key " + std::to_string(key));
    return key == takenKey;
  }
  bool WantsHeldInput() const override { return wantsHeld; }
  void SetSelection(const std::string& name) override { journal_->push_back("selection " + name); }

  int takenKey = -1;
  bool takesRightClick = true;
  bool wantsHeld = false;

 private:
  ProbeJournal* journal_;
};

// An editor that journals its own operations ("handle <key>", "cleared selection",
// "right click", "left click", "content", "saved", "spline <nodes>"), answers HandleKey for one
// key and opens with its own autosave name.
class ProbeEditor : public editor::EditorMain {
 public:
  ProbeEditor(editor::GameBase* edited, ProbeJournal* journal, const std::string& name = "probe")
      : EditorMain(edited), journal_(journal) {
    SetAutosaveName(name);
  }
  bool HandleKey(int key) override {
    journal_->push_back("handle " + std::to_string(key));
    return key == handledKey;
  }
  void ClearSelection() override { journal_->push_back("cleared selection"); }
  bool OnRightClick(const Vec2&) override {
    journal_->push_back("right click");
    return true;
  }
  bool OnLeftClick(const Vec2&) override {
    journal_->push_back("left click");
    return true;
  }
  void RenderContent(const Vec2&, float) override { journal_->push_back("content"); }
  void OnFileSaved() override { journal_->push_back("saved"); }
  void OnClose() override { journal_->push_back("editor closed"); }
  float GetKeyRepeatInterval() const override { return repeatInterval; }
  using EditorMain::SetAutosaveAfterBrush;

  int handledKey = -1;
  float repeatInterval = -1.0f;

 private:
  ProbeJournal* journal_;
};

// A child editor with every switch settable; it journals "child <what>" lines.
class ProbeChild : public editor::SubEditor {
 public:
  ProbeChild(editor::EditorMain* owner, editor::GameBase* edited, ProbeJournal* journal)
      : SubEditor(owner, edited), journal_(journal) {}
  ~ProbeChild() override { journal_->push_back("child deleted"); }
  void Update(float) override { journal_->push_back("child update"); }
  void Render(const Vec2&, float) override { journal_->push_back("child render"); }
  void OnKeyDown(int key) override { journal_->push_back("child key " + std::to_string(key)); }
  void OnMouseClick(int button, const Vec2&) override { journal_->push_back("child press " + std::to_string(button)); }
  void OnMouseUp(int button, const Vec2&) override { journal_->push_back("child release " + std::to_string(button)); }
  void OnMouseWheel(int delta, const Vec2&) override { journal_->push_back("child wheel " + std::to_string(delta)); }
  void SaveFile() override { journal_->push_back("child save"); }
  void OnClose() override { journal_->push_back("child closed"); }
  void OnOpen() override { journal_->push_back("child opened"); }
  bool IsExclusiveUpdate() const override { return exclusiveUpdate; }
  bool IsExclusiveRender() const override { return exclusiveRender; }
  bool ConsumesInput() const override { return consumes; }
  bool HandlesFiles() const override { return handlesFiles; }
  bool IgnoresMouse() const override { return ignoresMouse; }
  bool IgnoresKeys() const override { return ignoresKeys; }

  bool exclusiveUpdate = false;
  bool exclusiveRender = false;
  bool consumes = true;
  bool handlesFiles = false;
  bool ignoresMouse = false;
  bool ignoresKeys = false;

 private:
  ProbeJournal* journal_;
};

// A 1000 × 500 screen, a temporary game folder as the working folder (snapshots land in its
// "autosave"), no modifier keys, and every library's run state empty before and after.
class EditorTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1000;
  static constexpr int kScreenHeight = 500;

  EditorTest() : folder_(dir_.Path()) {
    vfx::ResetVfxState();
    editor::ResetEditorState();
    SDL_SetModState(KMOD_NONE);
  }
  ~EditorTest() override {
    SDL_SetModState(KMOD_NONE);
    FontManager::Instance().Shutdown();
    editor::ResetEditorState();
    vfx::ResetVfxState();
  }

  // The editor's dialogs answer the paths queued, "" once they run out, and note their titles.
  void UseDialogs(editor::EditorMain& editor) {
    const auto dialog = [this](const std::string&, const std::string& title, const std::string&) {
      titles_.push_back(title);
      if (answers_.empty()) return std::string();
      const std::string answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    editor.SetFileDialogs(dialog, dialog);
  }

  static std::string Snapshot(const std::string& name, int index) {
    char path[64];
    std::snprintf(path, sizeof(path), "autosave/%s_%03i", name.c_str(), index);
    return path;
  }

  ProbeJournal TakeJournal() {
    ProbeJournal taken;
    taken.swap(journal_);
    return taken;
  }

  RecordingGraphics graphics_{kScreenWidth, kScreenHeight};
  TempDir dir_;
  ScopedWorkingFolder folder_;
  LogCapture log_;
  RecordingGameBase object_;
  ProbeJournal journal_;
  std::vector<std::string> answers_;
  std::vector<std::string> titles_;
};
