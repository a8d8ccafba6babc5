#pragma once

#include "editor/editor_main.h"

namespace editor {

// A child editor that an object opens for itself inside its parent editor. The parent forwards
// its frame, drawing, input and files to the child as the six switches say, and closes the
// child once its closing flag is set. Main thread only.
class SubEditor : public EditorMain {
 public:
  // The owner is the editor that opened it (not owned).
  SubEditor(EditorMain* owner, GameBase* edited) : EditorMain(edited), owner_(owner) {}

  // True: the parent does nothing more in its Update after the child's.
  virtual bool IsExclusiveUpdate() const { return false; }
  // True: the parent draws nothing more after the child.
  virtual bool IsExclusiveRender() const { return false; }
  // True: the parent's own handling of an event stops after the child had it.
  virtual bool ConsumesInput() const { return true; }
  // True: the parent's SaveFile and LoadFile go to the child's.
  virtual bool HandlesFiles() const { return false; }
  // True: the parent does not forward mouse (or key) events to the child.
  virtual bool IgnoresMouse() const { return false; }
  virtual bool IgnoresKeys() const { return false; }
  // The sub-editor became a child.
  virtual void OnOpen() {}

  void RequestClose() { closing_ = true; }
  bool IsClosing() const { return closing_; }
  EditorMain* GetOwner() const { return owner_; }

 private:
  EditorMain* owner_;
  bool closing_ = false;
};

}  // namespace editor
