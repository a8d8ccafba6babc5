#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/bg_brush.h"

namespace background {
class BGDropFX;
class BGEditor;
class BGScene;
}  // namespace background

namespace vfx {
class VFXDrops;
}

namespace editor {

// The background editor's tool for drop effects: the wheel picks a template of the collection,
// and three clicks place a new drop element in the scene: its origin, its destination (Shift
// snaps it to an axis through the origin), then frequency and gravity from the pointer (Ctrl
// and Shift accelerate them). It works only for the background editor, whose scene it edits.
// Main thread only.
class VFXDropBrush : public background::BGBrush {
 public:
  static constexpr const char* kCollectionFile = "infos/vfx_drops.lua";

  // The scene is the editor's when the editor is the background editor.
  explicit VFXDropBrush(EditorMain* editor);
  // Takes the element being placed out of the scene.
  ~VFXDropBrush() override;

  // Runs the file and makes a template of every table in its "VFXDropCollection", then starts
  // an element of the first; an ERROR line and no template when the file does not run.
  void LoadCollection(const std::string& file);
  // Drops the element being placed and starts a new one of the next (delta > 0), previous
  // (delta < 0, wrapping) or same template at step 0. Nothing without templates or scene.
  void SelectTemplate(int delta);
  // Ends the step: the last one leaves the element in the scene and starts the next.
  void Confirm();
  // Deletes the scene's topmost other element under the point; whether one went.
  bool DeleteAt(const Vec2& point);
  // Moves the element being placed between layers by delta (its sort value).
  void ChangeLayer(int delta);

  void Render(const Vec2& origin, float scale) override;
  // The current step follows the editor's pointer.
  void Update(float dt) override;
  void OnRelease() override { Confirm(); }
  bool OnRightClick(const Vec2& position) override { return DeleteAt(position); }
  void MoveY(int step) override { ChangeLayer(step); }
  void MoveX(int step) override { SelectTemplate(step); }
  background::BGElement* GetHeldElement() const override;

  int GetStep() const { return step_; }
  const Vec2& GetDropOrigin() const { return origin_; }
  const Vec2& GetDestination() const { return destination_; }
  float GetFrequency() const { return frequency_; }
  float GetGravity() const { return gravity_; }
  float GetLayer() const { return layer_; }
  int GetTemplateIndex() const { return templateIndex_; }
  int GetTemplateCount() const { return static_cast<int>(templates_.size()); }
  background::BGDropFX* GetElement() const { return element_; }
  background::BGScene* GetScene() const { return scene_; }

 private:
  void UpdateHelpText();
  // The element takes the path (values of 0 or less keep its own) and its box follows.
  void ApplyPath();
  // The element being placed leaves the scene and is deleted.
  void DiscardElement();
  Vec2 EditorMouse() const;

  int step_ = 0;
  Vec2 origin_;
  Vec2 destination_;
  float frequency_ = 1.0f;
  float gravity_ = 1.0f;
  float layer_ = 1.0f;
  std::vector<std::unique_ptr<vfx::VFXDrops>> templates_;
  background::BGDropFX* element_ = nullptr;
  int templateIndex_ = 0;
  background::BGScene* scene_ = nullptr;
};

// The "VFXDrop" kind's brush creator: a drop brush with the collection loaded, for a background
// editor that is an editor; null otherwise. The editor adopts it.
background::BGBrushPtr CreateVFXDropBrush(background::BGEditor* editor);

}  // namespace editor
