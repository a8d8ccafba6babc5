#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "editor/editor_brush.h"

namespace cutscene {

class VideoEditor;
class VideoObject;

// The base of the video editor's object tools: the object worked on (not owned, may be null) is
// drawn with its editor view and is the video's selection; a release takes the object under the
// pointer, whether its timeline row is enabled or not.
class VideoObjectBrush : public editor::EditorBrush {
 public:
  VideoObjectBrush(VideoEditor* editor, VideoObject* object);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;

  VideoObject* GetObject() const { return object_; }
  VideoEditor* GetVideoEditor() const { return videoEditor_; }

 protected:
  void SetObject(VideoObject* object) { object_ = object; }
  // The video's object under the pointer, front to back; null when none is.
  VideoObject* ObjectUnderPointer() const;
  // The video's panel shows the object's fields again; nothing without panel.
  void RefreshPanel() const;

 private:
  VideoEditor* videoEditor_;
  VideoObject* object_;
};

// Key 1: the object kinds in the side panel "Objects"; the one chosen is made at the pointer
// with a default image and a free ID and name, and the keyframe brush opens on it.
class VidCreateObjectBrush : public VideoObjectBrush {
 public:
  static constexpr const char* kPanelTitle = "Objects";

  explicit VidCreateObjectBrush(VideoEditor* editor);

  // The new object follows the pointer.
  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  // Makes an object of the kind; an unknown kind leaves the brush without one.
  void SetSelection(const std::string& kind) override;

  // The default image of a visual kind (letter case ignored), looked up while empty and kept
  // for the process; "" for other kinds or when nothing is there to take.
  static std::string DefaultImage(const std::string& visualKind);
  // Forgets the defaults (the editor library's run reset).
  static void ForgetDefaultImages();
};

// The keyframe tool on an object: arrows rotate, Shift with the pointer resizes, Ctrl moves the
// object and Ctrl+A drags every keyframe; F records a keyframe at the current frame, C opens the
// colour brush, I the image choice, A, L and M toggle, Q picks the keyframe's sound. An object
// left without keyframe gets one at the current frame when the brush goes.
class VideoKeyframeBrush : public VideoObjectBrush {
 public:
  static constexpr const char* kHelpWithVisual =
      "Setup Keyframe\nUP/DOWN: Rotate object\nI : Assign a sprite/animation/particle set\nC: Assign a color\nF: "
      "Create a keyframe\nA: Toggle additive on/off\nM: Toggle masking on/off \nL: Toggle Spline-following on/off "
      "\nQ: Load Sound FX from file\nhold SHIFT for resize\nhold CTRL to position (+A to move all nodes)\n";
  static constexpr const char* kHelpWithoutVisual =
      "Select an Object using the LMB. Note that bipeds can't be rotated.\n";
  static constexpr float kRotationPerSecond = 100.0f;
  static constexpr float kScalePerPointerUnit = 5.0f;

  VideoKeyframeBrush(VideoEditor* editor, VideoObject* object);
  ~VideoKeyframeBrush() override;

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override {}
  void MoveY(int step) override;
  bool OnKeyDown(int key) override;
  void OnMouseMove(const Vec2& delta) override;
  void SetSelection(const std::string& name) override;

  bool IsMovingAll() const { return movingAll_; }

 private:
  void OpenImageChoice();
  void PickSound();

  bool movingAll_ = false;
  std::vector<Vec2> storedPositions_;
  Vec2 reference_{0.0f, 0.0f};
};

}  // namespace cutscene
