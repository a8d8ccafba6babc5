/*
 * Plays a skeletal figure on top of an ordinary widget. Load and SetBiped choose the animation,
 * Update advances it and compares the widget's rectangle with the one last laid out, and Render
 * does a pending layout just before drawing. Scale and origin live in the animation instance
 * between frames and are recomputed only when the pending flag is set.
 */
#include "vfx/ui_bipedwidget.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace ui {

UIBipedWidget::UIBipedWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindBiped);
}

UIBipedWidget::~UIBipedWidget() = default;

bool UIBipedWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  const std::string biped = script::GetString(table, "Biped", "");
  bipedOffset_ = script::GetVec2(table, "BipedOffset", Vec2(0.0f, 0.0f));
  bipedScale_ = script::GetFloat(table, "BipedScale", 1.0f);
  // Read as an integer: a Lua boolean is not a number and gives the default, off.
  centerBiped_ = script::GetInt(table, "CenterBiped", 0) != 0;
  SetBiped(biped);
  return true;
}

bool UIBipedWidget::SaveExtra(WriteLua& writer) const {
  writer.WriteString("Biped", instance_.GetAnimationName());
  writer.WriteVec2("BipedOffset", bipedOffset_);
  writer.WriteFloat("BipedScale", bipedScale_);
  // An integer, since Load reads this key with GetInt.
  writer.WriteInt("CenterBiped", centerBiped_ ? 1 : 0);
  return true;
}

std::unique_ptr<UIWidget> UIBipedWidget::Clone() const {
  auto copy = std::make_unique<UIBipedWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  copy->bipedOffset_ = bipedOffset_;
  copy->bipedScale_ = bipedScale_;
  copy->centerBiped_ = centerBiped_;
  // Goes through SetBiped so that the copy's own instance loads the sprites; the copy's layout
  // flag still has its initial true, so nothing of this layout is carried over.
  copy->SetBiped(instance_.GetAnimationName());
  return copy;
}

void UIBipedWidget::SetBiped(const std::string& name) {
  if (name.empty()) {
    instance_.Clear();
    return;
  }
  instance_.SetAnimation(name, false);
  instance_.LoadSprites();
}

bool UIBipedWidget::Update(float dt) {
  if (!UIWidget::Update(dt)) return false;
  instance_.Update(dt);
  if (!layoutPending_ && (GetAbsolutePos() != laidOutPos_ || GetSize() != laidOutSize_)) {
    layoutPending_ = true;
  }
  return true;
}

Vec2 UIBipedWidget::FigureExtent() const {
  Vec2 animationMin, animationMax, boxMin, boxMax;
  instance_.GetAnimationBounds(&animationMin, &animationMax);
  instance_.GetBoundingBox(&boxMin, &boxMax);
  const Vec2 animation = animationMax - animationMin;
  const Vec2 box = boxMax - boxMin;
  return Vec2(std::max(animation.x, box.x), std::max(animation.y, box.y));
}

void UIBipedWidget::Layout() {
  const Vec2 size = GetSize();
  const Vec2 position = GetAbsolutePos();
  const bool hasArea = size.x > 0.0f && size.y > 0.0f;
  if (bipedScale_ > 0.0f) {
    instance_.scale = bipedScale_;
  } else {
    // Reset first, because the figure's box is measured at the instance's current scale; an
    // earlier fitted scale would otherwise distort the new one.
    instance_.scale = 1.0f;
    // The largest scale at which the figure fits inside the widget; a figure without extent
    // keeps scale 1.
    const Vec2 extent = FigureExtent();
    if (hasArea && extent.x > 0.0f && extent.y > 0.0f) {
      // A 200 by 100 widget and a 50 by 50 figure give min(4, 2) = 2.
      instance_.scale = std::min(size.x / extent.x, size.y / extent.y);
    }
  }
  if (!centerBiped_) {
    instance_.origin = position + Vec2(size.x * 0.5f, size.y);
  } else if (hasArea) {
    // The figure's origin is at its feet: half its height below the centre. The box is measured
    // at the scale just set.
    const float height = FigureExtent().y;
    // With a widget 100 high and a figure 60 tall the feet go 80 below the top, leaving 20 free
    // above and below.
    instance_.origin = position + Vec2(size.x * 0.5f, (size.y + height) * 0.5f);
  }
  laidOutPos_ = position;
  laidOutSize_ = size;
  layoutPending_ = false;
}

bool UIBipedWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (layoutPending_) Layout();
  const float scale = instance_.scale;
  // The render scale applies to this draw only. The laid-out scale is put back afterwards, or the
  // factor would multiply in again on each frame.
  instance_.scale = scale * GetRenderScale();
  instance_.Render(bipedOffset_ + GetRenderOrigin());
  instance_.scale = scale;
  return true;
}

}  // namespace ui
