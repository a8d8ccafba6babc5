#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"
#include "vfx/bones/biped_instance.h"

namespace ui {

// A widget that plays a skeletal animation over its images, text and children (kind "biped").
// The figure stands on the widget's bottom centre, or is centred in it ("CenterBiped"), at the
// scale "BipedScale", or at one derived from the widget's size when that is 0 or less. It is
// laid out at its first render and again after the widget moved or was resized. Fires no events.
// Main thread only.
class UIBipedWidget : public UIWidget {
 public:
  explicit UIBipedWidget(UIWidget* parent = nullptr, const std::string& name = "");
  ~UIBipedWidget() override;

  // The base keys, then "Biped", "BipedOffset", "BipedScale" and "CenterBiped" (an integer:
  // non-zero is on); then the animation is set.
  bool Load(const luaplus::LuaObject& table) override;
  // While shown: the base update, the animation, and a new layout when the widget moved or was
  // resized.
  bool Update(float dt) override;
  // The base drawing, then the figure over it.
  bool Render(bool force) override;
  // A biped widget with the base's fields, the offset, scale, centring and animation.
  std::unique_ptr<UIWidget> Clone() const override;
  // "Biped" (the current animation), "BipedOffset", "BipedScale" and "CenterBiped".
  bool SaveExtra(WriteLua& writer) const override;

  // An empty name clears the figure; otherwise the animation is played with its sprites. The
  // layout stays until the widget moves or is resized.
  void SetBiped(const std::string& name);

  BipedInstance& GetInstance() { return instance_; }
  const BipedInstance& GetInstance() const { return instance_; }
  Vec2 GetBipedOffset() const { return bipedOffset_; }
  void SetBipedOffset(Vec2 offset) { bipedOffset_ = offset; }
  float GetBipedScale() const { return bipedScale_; }
  void SetBipedScale(float scale) { bipedScale_ = scale; }
  bool GetCenterBiped() const { return centerBiped_; }
  void SetCenterBiped(bool on) { centerBiped_ = on; }
  bool IsLayoutPending() const { return layoutPending_; }

 private:
  // Scale and position of the figure for the widget's rectangle.
  void Layout();
  // The larger width and the larger height of the animation's bounds and the figure's box.
  Vec2 FigureExtent() const;

  BipedInstance instance_;
  Vec2 bipedOffset_;
  float bipedScale_ = 1.0f;
  bool centerBiped_ = false;
  bool layoutPending_ = true;
  Vec2 laidOutPos_;
  Vec2 laidOutSize_;
};

}  // namespace ui
