#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace input {
struct ButtonState;
struct KeyState;
struct PointerState;
}  // namespace input

namespace background {

class BGEditor;
class BGScene;
// A brush of the background editor. The editor library defines it (an editor brush) and the
// editor owns its brushes.
class BGBrush;

// Deletes a brush for whoever holds it. The brush's class is the editor library's, which the
// scenes never see whole: the editor library that makes a brush gives its deletion with it.
struct BGBrushDeleter {
  void (*destroy)(BGBrush* brush) = nullptr;
  void operator()(BGBrush* brush) const { destroy(brush); }
};
using BGBrushPtr = std::unique_ptr<BGBrush, BGBrushDeleter>;

// Makes the editor brush that places one kind of custom component; the editor adopts it. Null
// when the creator cannot work for that editor.
using BrushCreator = BGBrushPtr (*)(BGEditor* editor);

// The background editor as the scene it edits drives it. The editors module implements it; the
// scene owns the open editor, forwards its input and frame calls to it and deletes it when it
// closes. Main thread only.
class BGEditor {
 public:
  virtual ~BGEditor() = default;

  // The scene the editor works on.
  virtual BGScene* GetScene() const = 0;
  virtual void Update(float dt) = 0;
  // Draws the editor over the scene's front elements.
  virtual void Render(Vec2 camera, float zoom) = 0;
  virtual void OnMouseDown(const input::ButtonState& button,
                           const input::PointerState& pointer) = 0;
  virtual void OnMouseClick(const input::ButtonState& button,
                            const input::PointerState& pointer) = 0;
  virtual void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) = 0;
  virtual void OnMouseMove(const Vec2& from, const Vec2& to) = 0;
  virtual void OnWheel(int step, const input::PointerState& pointer) = 0;
  virtual void OnKeyDown(const input::KeyState& key) = 0;
  virtual void OnKeyRepeat(const input::KeyState& key) = 0;
  // A typed character (names typed into the editor's fields); an editor without text fields
  // ignores it.
  virtual void OnChar(int /*code*/) {}
  // While true the scene leaves its front elements undrawn.
  virtual bool HidesFrontElements() const = 0;
  // While true the scene draws its debug view after the editor.
  virtual bool IsDebugView() const = 0;
  // Lets go of the current brush (before the scene's contents change or it is saved).
  virtual void DropBrush() = 0;
  // Offers a brush for a registered custom component under its editor key.
  virtual void AddCustomBrush(const std::string& name, int key, BrushCreator creator) = 0;
};

// What a scene asks of the application before it opens its editor: whether the developer
// (cheat) profile is active, and a new editor on the scene. The editors module installs its host
// at start-up; while none is installed the editor key does nothing. Main thread only.
class BGEditorHost {
 public:
  virtual ~BGEditorHost() = default;

  virtual bool IsCheatProfile() = 0;
  // A new editor on the scene; null when none can be made.
  virtual std::unique_ptr<BGEditor> OpenEditor(BGScene* scene) = 0;

  // The installed host, or null.
  static BGEditorHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(BGEditorHost* host) { current_ = host; }

 private:
  inline static BGEditorHost* current_ = nullptr;
};

}  // namespace background
