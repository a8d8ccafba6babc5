#pragma once

#include <string>

#include "core/vec.h"

namespace editor {

class EditorMain;

// A tool of an editor: at most one is current, chosen by its key in the editor's brush table.
// The editor hands it the pointer and the keys; a brush that reports finished is dropped in the
// editor's next Update. Positions are in the edited object's normalised units. Main thread only.
class EditorBrush {
 public:
  explicit EditorBrush(EditorMain* editor) : editor_(editor) {}
  virtual ~EditorBrush() = default;
  EditorBrush(const EditorBrush&) = delete;
  EditorBrush& operator=(const EditorBrush&) = delete;

  virtual void Render(const Vec2& origin, float scale) = 0;
  virtual void Update(float /*dt*/) {}
  // The left button pressed, then released.
  virtual void Apply() {}
  virtual void OnRelease() {}
  // The right button released; true when the brush handled it.
  virtual bool OnRightClick(const Vec2& /*position*/) { return false; }
  // Up arrow −1, Down arrow +1 (held).
  virtual void MoveY(int /*step*/) {}
  virtual void OnCtrlKey() {}
  virtual void OnShiftKey() {}
  virtual void OnEnterKey() {}
  // Every key press reaches the brush first; true consumes it.
  virtual bool OnKeyDown(int /*key*/) { return false; }
  // True: the editor hands the brush every frame a button is held (Apply, and OnRightClick for
  // the right button), so that dragging works.
  virtual bool WantsHeldInput() const { return false; }
  // The pointer's movement, sent while Shift is held.
  virtual void OnMouseMove(const Vec2& /*delta*/) {}
  // Passes its step on to MoveX (a brush's template or rotation step).
  virtual void RotateBy(int step) { MoveX(step); }
  // Left arrow −1, Right arrow +1 (held); the wheel 5 × its step.
  virtual void MoveX(int /*step*/) {}
  // Adds delta to the value, kept within [0, 1].
  virtual void AdjustValue(float delta);
  bool IsFinished() const { return finished_; }
  // The help text at (0.01, 0.5).
  virtual void RenderHelp();
  // The editor's render origin; (0, 0) without editor.
  virtual Vec2 GetOrigin() const;
  // The editor's pointer in the edited object's coordinates; (0, 0) without editor.
  virtual Vec2 GetMousePosition() const;
  // The entry chosen in the editor's side panel.
  virtual void SetSelection(const std::string& /*name*/) {}
  // The frame an editor with a timeline moved to.
  virtual void OnFrameChanged(int /*frame*/) {}

  void SetFinished() { finished_ = true; }
  float GetValue() const { return value_; }
  // A number free for the subclass (a waypoint brush keeps its rotation here).
  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetHelpText() const { return helpText_; }
  EditorMain* GetEditor() const { return editor_; }
  float GetScale() const;

  // Either key of the pair held (the keyboard's modifier state); every editor and brush asks
  // these.
  static bool IsShiftDown();
  static bool IsCtrlDown();
  static bool IsAltDown();

 protected:
  void SetHelpText(const std::string& text) { helpText_ = text; }

 private:
  EditorMain* editor_;
  std::string name_;
  int number_ = 0;
  float value_ = 1.0f;
  bool finished_ = false;
  std::string helpText_;
};

}  // namespace editor
