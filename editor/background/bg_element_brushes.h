#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "editor/bg_brush.h"

namespace background {

class BGBiped;
class BGDecal;
class BGEditorMain;
class BGElement;
class BGPartSys;
class BGScene;
class BGSoftbody;

// The base of the brushes that place scene elements. The brush holds one element, already in the
// scene, that follows the pointer; a release puts it down and a fresh one of the same resource
// takes its place. Kinds that move are put down with two releases: the first fixes the position,
// the second (or Enter) the direction. Up and Down change the layer (the elements' Sort) by one,
// PgUp and PgDown by ten; Left and Right turn by quarters, the wheel by single degrees. A right
// click deletes the topmost other element at the pointer. The held element is deleted with the
// brush or when replaced. Main thread only.
class ElementBrush : public BGBrush {
 public:
  explicit ElementBrush(BGEditorMain* editor);
  ~ElementBrush() override;

  // The held element at the pointer (centred on it unless the editor snaps); the position is
  // remembered as the last placement.
  virtual void Place(const Vec2& position);
  // The held element sorted into the list its Sort calls for.
  virtual void Resort();
  // A new held element of the resource; the base only places the one it has.
  virtual void CreateElement(const std::string& resource);
  // The held element (if any) deleted, the new one held and added to the scene.
  virtual void SetElement(std::unique_ptr<BGElement> element);
  virtual bool DirFollowsMotion() const { return false; }
  virtual bool NeedsMotion() const { return false; }

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  void OnEnterKey() override { OnRelease(); }
  bool OnRightClick(const Vec2& position) override;
  bool OnKeyDown(int key) override;
  void MoveY(int step) override;
  void RotateBy(int step) override { RotateQuarter(step); }
  // Steps below 2 (the held arrows) are ignored; others turn one degree their way.
  void MoveX(int step) override;
  BGElement* GetHeldElement() const override { return element_; }

  // The rotation to the nearest quarter after adding the step, kept within 0..360.
  void RotateQuarter(int step);

  float GetRotation() const { return rotation_; }
  float GetLayer() const { return layer_; }
  bool IsInMotion() const { return motion_; }
  Vec2 GetLastPlacement() const { return lastPlacement_; }

 protected:
  BGScene* GetScene() const { return scene_; }
  BGEditorMain* GetBGEditor() const { return bgEditor_; }
  Vec2 GetMotionVector() const { return motionVector_; }
  // The held element takes the rotation.
  void ApplyRotation();
  // Motion mode ends without placing.
  void EndMotion() { motion_ = false; }
  // The held element leaves the scene and is deleted.
  void DiscardElement();
  // The new element at the pointer, as every kind starts it.
  void PutAtPointer(BGElement& element) const;

 private:
  // The second release of a moving element (or the only one of a still one).
  void FinishPlacement();

  BGEditorMain* bgEditor_;
  BGScene* scene_;
  BGElement* element_ = nullptr;
  float rotation_ = 0.0f;
  float layer_ = 1.0f;
  Vec2 lastPlacement_;
  Vec2 motionAnchor_;
  Vec2 motionVector_;
  bool motion_ = false;
};

// Places sprite decals of six kinds (Ctrl cycles them, keeping the size): plain, transient,
// rotating, bobbing, UV and glowing; Shift toggles additive drawing, Shift with the pointer grows
// the decal, Insert and Delete its opacity.
class DecalBrush : public ElementBrush {
 public:
  static constexpr int kKindCount = 6;

  explicit DecalBrush(BGEditorMain* editor);

  void CreateElement(const std::string& resource) override;
  bool DirFollowsMotion() const override;
  bool NeedsMotion() const override;
  void OnCtrlKey() override;
  void OnShiftKey() override;
  void OnMouseMove(const Vec2& delta) override;
  void AdjustValue(float delta) override;
  void SetSelection(const std::string& name) override { CreateElement(name); }

  int GetKind() const { return kind_; }
  bool IsAdditive() const { return additive_; }
  // "Plain", "transient", "Rotating", "Bobbing", "UV", "GLOW".
  static const char* KindName(int kind);

 private:
  BGDecal* HeldDecal() const;

  int kind_ = 0;
  bool additive_ = false;
};

// Places particle systems from ".p2d" files; Insert and Delete move their start time.
class PartBrush : public ElementBrush {
 public:
  explicit PartBrush(BGEditorMain* editor);

  void CreateElement(const std::string& resource) override;
  void Render(const Vec2& origin, float scale) override;
  void OnMouseMove(const Vec2& delta) override;
  void AdjustValue(float delta) override;
  void SetSelection(const std::string& name) override;

 private:
  BGPartSys* HeldSystem() const;
  void UpdateHelpText();
};

// Places soft bodies from ".sbd" files; Shift toggles additive drawing, Insert and Delete the
// opacity.
class SoftbodyBrush : public ElementBrush {
 public:
  explicit SoftbodyBrush(BGEditorMain* editor);

  void CreateElement(const std::string& resource) override;
  void OnShiftKey() override;
  void OnMouseMove(const Vec2& delta) override;
  void AdjustValue(float delta) override;
  void SetSelection(const std::string& name) override;

  bool IsAdditive() const { return additive_; }

 private:
  BGSoftbody* HeldSoftbody() const;
  void UpdateHelpText();

  bool additive_ = false;
};

// Places skeletal animations by their file titles; Ctrl mirrors the held one.
class BipedBrush : public ElementBrush {
 public:
  explicit BipedBrush(BGEditorMain* editor);

  void CreateElement(const std::string& resource) override;
  void OnCtrlKey() override;
  void SetSelection(const std::string& name) override;

 private:
  BGBiped* HeldBiped() const;
};

}  // namespace background
